#include "platform/event_log.h"

namespace mansion {

const char* kindWord(EventLog::Kind kind) {
    switch (kind) {
    case EventLog::Kind::Sound: return "sound";
    case EventLog::Kind::Clip: return "clip";
    case EventLog::Kind::Url: return "url";
    case EventLog::Kind::Ad: return "ad";
    }
    return "?";
}

std::string EventLog::Entry::line() const { return std::string(kindWord(kind)) + " " + text; }

std::vector<EventLog::Entry> EventLog::take() {
    std::vector<Entry> out;
    out.swap(entries_);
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
