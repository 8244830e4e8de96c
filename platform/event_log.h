#pragma once
#include <string>
#include <vector>

namespace mansion {

// Everything the player would hear or see outside the pictures: sounds, animation clips,
// opened URLs and ad requests. Tests and the host read it. It keeps only what has not been
// read yet, so a long game does not grow it without bound.
class EventLog {
public:
    enum class Kind { Sound, Clip, Url, Ad };
    struct Entry {
        Kind kind;
        std::string text;  // without the kind word
        long long timeMs;
        std::string line() const;  // "sound audioSource Papaudio"
    };

    void record(Kind kind, std::string text) { entries_.push_back({kind, std::move(text), nowMs_}); }
    void setNow(long long ms) { nowMs_ = ms; }
    // The entries not read yet, oldest first.
    const std::vector<Entry>& entries() const { return entries_; }
    // Hands over the entries not read yet and forgets them.
    std::vector<Entry> take();
    bool contains(const std::string& line) const;
    int count(const std::string& line) const;

private:
    std::vector<Entry> entries_;
    long long nowMs_ = 0;
};

const char* kindWord(EventLog::Kind kind);

}  // namespace mansion
