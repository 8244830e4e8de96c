#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace mansion {

// Everything the player would hear or see outside the pictures: sounds, animation clips,
// opened URLs and ad requests. Tests and the host read it. It keeps only what has not been
// read yet, and of that only the newest kMaxUnread entries, so a long game that never reads it
// does not grow it without bound; the older ones are counted as dropped.
class EventLog {
public:
    enum class Kind { Sound, Clip, Url, Ad };
    struct Entry {
        Kind kind;
        std::string text;  // without the kind word
        long long timeMs;
        std::string line() const;  // "sound audioSource Papaudio"
    };
    static constexpr size_t kMaxUnread = 10000;

    void record(Kind kind, std::string text);
    void setNow(long long ms) { nowMs_ = ms; }
    // The entries not read yet, oldest first.
    const std::deque<Entry>& entries() const { return entries_; }
    // How many entries were dropped unread since the log was last read, and the line that says
    // so ("" when none were).
    size_t dropped() const { return dropped_; }
    std::string droppedLine() const;
    // Hands over the entries not read yet and forgets them and the count of dropped ones.
    std::vector<Entry> take();
    bool contains(const std::string& line) const;
    int count(const std::string& line) const;

private:
    std::deque<Entry> entries_;
    size_t dropped_ = 0;
    long long nowMs_ = 0;
};

const char* kindWord(EventLog::Kind kind);

}  // namespace mansion
