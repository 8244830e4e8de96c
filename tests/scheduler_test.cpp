#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scheduler.h"

namespace mansion {
namespace {

// A scheduler whose steps write "name@time" into a trace and may run a hook.
struct Traced {
    Scheduler s;
    std::vector<std::string> trace;
    std::map<std::string, std::function<void()>> hooks;
    Traced() {
        s.setDispatch([this](const std::string& n) {
            trace.push_back(n + "@" + std::to_string(s.now()));
            if (auto it = hooks.find(n); it != hooks.end()) it->second();
        });
    }
};

TEST(Scheduler, DueTimeThenIssueOrder) {
    Traced t;
    t.s.later("b", 0.2);
    t.s.later("a", 0.1);
    t.s.later("c", 0.1);
    t.s.later("a", 0.2);  // the same name may be pending several times
    t.s.advanceTo(1000);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"a@100", "c@100", "b@200", "a@200"}));
    EXPECT_EQ(t.s.now(), 1000);
}

TEST(Scheduler, ChainedCallsCountFromTheStepsDueTimeAndRunInTheSameAdvance) {
    Traced t;
    t.hooks["first"] = [&] { t.s.later("second", 0.3); };
    t.hooks["second"] = [&] { t.s.later("third", 0.0); };
    t.s.later("first", 0.1);
    t.s.advanceBy(5000);  // one big step, as the host does after a long wait
    EXPECT_EQ(t.trace, (std::vector<std::string>{"first@100", "second@400", "third@400"}));
}

TEST(Scheduler, CancelRemovesEveryPendingCallIncludingThoseDueNow) {
    Traced t;
    t.hooks["stop"] = [&] {
        t.s.cancel("x");
        t.s.cancel("stop");
    };
    t.s.later("x", 0.5);
    t.s.later("stop", 0.5);
    t.s.later("x", 0.5);  // due at the same instant, issued after the stop list: still removed
    t.s.later("x", 2.0);
    t.s.later("y", 0.5);
    t.s.advanceTo(3000);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"x@500", "stop@500", "y@500"}));
    EXPECT_EQ(t.s.pending(), 0u);
}

TEST(Scheduler, CancelInsideAStepNeverStopsTheRunningStep) {
    Traced t;
    int ran = 0;
    t.hooks["self"] = [&] {
        ++ran;
        t.s.cancel("self");
        t.s.later("after", 0.1);
    };
    t.s.later("self", 0.1);
    t.s.advanceTo(1000);
    EXPECT_EQ(ran, 1);
    ASSERT_FALSE(t.trace.empty());
    EXPECT_EQ(t.trace.back(), "after@200");
}

TEST(Scheduler, DelaysRoundToWholeMilliseconds) {
    Traced t;
    t.s.later("a", 0.1f);  // single-precision delays as the game writes them
    t.s.later("b", 2.3f);
    EXPECT_EQ(t.s.snapshot(), (std::multimap<int64_t, std::string>{{100, "a"}, {2300, "b"}}));
    t.s.advanceTo(2299);
    EXPECT_EQ(t.trace, std::vector<std::string>{"a@100"});
    t.s.advanceTo(2300);
    ASSERT_FALSE(t.trace.empty());
    EXPECT_EQ(t.trace.back(), "b@2300");
}

TEST(Scheduler, PendingCountsByName) {
    Scheduler s;
    s.later("a", 1);
    s.later("a", 2);
    s.later("b", 1);
    EXPECT_EQ(s.pending("a"), 2u);
    s.cancel("a");
    s.cancel("nosuch");
    EXPECT_EQ(s.pending("a"), 0u);
    EXPECT_EQ(s.pending(), 1u);
    EXPECT_EQ(s.nextDue(), 1000);
}

// The clock ends at its last millisecond: time that would carry it past is refused whole and
// nothing runs; a call that would fall due past the end is never queued.
TEST(Scheduler, TimePastTheClocksEndIsRefusedAndNothingRuns) {
    constexpr int64_t end = Scheduler::kEndMs;
    Traced t;
    t.s.advanceTo(end - 10);
    t.s.laterMs("soon", 5);
    t.s.laterMs("beyond", 100);
    t.s.laterMs("last", 10);
    EXPECT_EQ(t.s.snapshot(), (std::multimap<int64_t, std::string>{{end - 5, "soon"}, {end, "last"}}));

    for (int64_t ms : {int64_t{11}, int64_t{1000}, end}) {
        EXPECT_FALSE(t.s.canAdvanceBy(ms)) << ms;
        EXPECT_FALSE(t.s.advanceBy(ms)) << ms;
    }
    EXPECT_TRUE(t.trace.empty());
    EXPECT_EQ(t.s.now(), end - 10);
    EXPECT_EQ(t.s.pending(), 2u);

    EXPECT_TRUE(t.s.advanceBy(10));
    EXPECT_EQ(t.trace, (std::vector<std::string>{"soon@" + std::to_string(end - 5), "last@" + std::to_string(end)}));
    EXPECT_EQ(t.s.now(), end);
    EXPECT_FALSE(t.s.advanceBy(1));
    EXPECT_TRUE(t.s.advanceBy(0));
    EXPECT_EQ(t.s.now(), end);
}

// A wait keeps room at the clock's end: the longest it may be leaves kEndRoomMs, so a step the
// steps then due issue still falls due within the clock and runs.
TEST(Scheduler, WaitsLeaveRoomAtTheClocksEnd) {
    constexpr int64_t last = Scheduler::kEndMs - Scheduler::kEndRoomMs;
    Traced t;
    t.s.advanceTo(1000);
    EXPECT_TRUE(t.s.canWait(last - 1000));
    EXPECT_FALSE(t.s.canWait(last - 999));
    EXPECT_FALSE(t.s.canWait(Scheduler::kEndMs));
    t.hooks["first"] = [&] { t.s.laterMs("next", Scheduler::kEndRoomMs - 1); };
    t.s.laterMs("first", last - 1000);
    ASSERT_TRUE(t.s.advanceBy(last - 1000));
    EXPECT_EQ(t.s.snapshot(), (std::multimap<int64_t, std::string>{{Scheduler::kEndMs - 1, "next"}}));
    EXPECT_FALSE(t.s.canWait(1));
    EXPECT_TRUE(t.s.canWait(0));
    // Time itself may still run on to the end, and what was issued runs there.
    EXPECT_TRUE(t.s.advanceBy(Scheduler::kEndRoomMs));
    EXPECT_EQ(t.trace, (std::vector<std::string>{"first@" + std::to_string(last),
                                                 "next@" + std::to_string(Scheduler::kEndMs - 1)}));
}

}  // namespace
}  // namespace mansion
