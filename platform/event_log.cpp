/*
 * Appends timestamped events to a bounded queue that a reader empties with take(). An entry gets
 * the time last given to setNow(), so the clock must be set before recording. Searches compare the
 * whole line, kind word included, and see only what is still unread.
 */
#include "platform/event_log.h"

#include <iterator>

namespace mansion {

const char* kindWord(EventLog::Kind kind) {
    switch (kind) {
    case EventLog::Kind::Sound:
        return "sound";
    case EventLog::Kind::Clip:
        return "clip";
    case EventLog::Kind::Url:
        return "url";
    case EventLog::Kind::Ad:
        return "ad";
    }
    return "?";
}

std::string EventLog::Entry::line() const { return std::string(kindWord(kind)) + " " + text; }

void EventLog::record(Kind kind, std::string text) {
    // With 10000 entries waiting, the next one pushes out the oldest: the size stays at 10000 and
    // dropped_ goes up by 1.
    if (entries_.size() == kMaxUnread) {
        entries_.pop_front();
        ++dropped_;
    }
    entries_.push_back({kind, std::move(text), nowMs_});
}

std::string EventLog::droppedLine() const {
    return dropped_ ? "dropped " + std::to_string(dropped_) + " older events" : std::string();
}

std::vector<EventLog::Entry> EventLog::take() {
    std::vector<Entry> out(std::make_move_iterator(entries_.begin()), std::make_move_iterator(entries_.end()));
    entries_.clear();
    dropped_ = 0;
    return out;
}

bool EventLog::contains(const std::string& line) const { return count(line) > 0; }

int EventLog::count(const std::string& line) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.line() == line) ++n;
    return n;
}

}  // namespace mansion
