#pragma once
#include <string>
#include <vector>

namespace mansion {

// Everything the player would hear or see outside the pictures: sounds, animation clips,
// opened URLs and ad requests. Tests and the host's `log` command read it.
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
    const std::vector<Entry>& entries() const { return entries_; }
    // Entries since the last take.
    std::vector<Entry> take();
    bool contains(const std::string& line) const;
    int count(const std::string& line) const;

private:
    std::vector<Entry> entries_;
    size_t taken_ = 0;
    long long nowMs_ = 0;
};

const char* kindWord(EventLog::Kind kind);

}  // namespace mansion
