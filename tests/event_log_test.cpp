#include "platform/event_log.h"

#include <gtest/gtest.h>

namespace mansion {
namespace {

// What has been read is forgotten, so a long game does not grow the log.
TEST(EventLog, KeepsOnlyWhatHasNotBeenRead) {
    EventLog log;
    log.record(EventLog::Kind::Sound, "audioSource a");
    log.setNow(5);
    log.record(EventLog::Kind::Url, "https://x");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_TRUE(log.contains("url https://x"));
    auto first = log.take();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].timeMs, 5);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_FALSE(log.contains("sound audioSource a"));
    for (int i = 0; i < 100000; ++i) {
        log.record(EventLog::Kind::Clip, "Awhite00 fadeOut");
        if (i % 10 == 9) {
            EXPECT_EQ(log.take().size(), 10u);
        }
    }
    EXPECT_TRUE(log.entries().empty());
}

// Unread, the log keeps only its newest entries and counts the ones it dropped until it is read.
TEST(EventLog, KeepsTheNewestUnreadEntriesAndCountsTheDropped) {
    EventLog log;
    const size_t keep = EventLog::kMaxUnread;
    for (size_t i = 0; i < keep + 3; ++i) log.record(EventLog::Kind::Sound, "audioSource " + std::to_string(i));
    ASSERT_EQ(log.entries().size(), keep);
    EXPECT_EQ(log.entries().front().text, "audioSource 3");
    EXPECT_EQ(log.entries().back().text, "audioSource " + std::to_string(keep + 2));
    EXPECT_EQ(log.dropped(), 3u);
    EXPECT_EQ(log.droppedLine(), "dropped 3 older events");

    EXPECT_EQ(log.take().size(), keep);
    EXPECT_EQ(log.dropped(), 0u);
    EXPECT_EQ(log.droppedLine(), "");
    log.record(EventLog::Kind::Url, "https://x");
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.dropped(), 0u);
}

}  // namespace
}  // namespace mansion
