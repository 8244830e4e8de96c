#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace mansion {

// Delayed calls by name on the game's own clock (milliseconds). Calls run in order of due time,
// then of issue; a call issued by a running step counts from that step's due time, so chains stay
// exact whatever the host's real clock does.
class Scheduler {
public:
    using Dispatch = std::function<void(const std::string&)>;

    void setDispatch(Dispatch d) { dispatch_ = std::move(d); }

    void later(std::string_view name, double seconds);
    void laterMs(std::string_view name, int64_t delayMs);
    // Removes every pending call of the name, those due right now included; never the running step.
    void cancel(std::string_view name);

    // The clock's last millisecond; time never passes it, and a call due later is never queued.
    static constexpr int64_t kEndMs = std::numeric_limits<int64_t>::max();

    // Runs everything due up to and including `t`, then sets the clock to `t`.
    void advanceTo(int64_t t);
    // Whether `ms` more of game time stays within the clock's range.
    bool canAdvanceBy(int64_t ms) const { return ms <= kEndMs - now_; }
    // Room a wait leaves at the clock's end for what the steps then due schedule: the game's longest
    // delay is a timeline's last cue, some 12 s, so five minutes is ample and no step issued after
    // a wait ever falls due past the end.
    static constexpr int64_t kEndRoomMs = 5 * 60 * 1000;
    // Whether a wait of `ms` leaves that room.
    bool canWait(int64_t ms) const { return ms <= kEndMs - kEndRoomMs - now_; }
    // False, and nothing runs, when `ms` would carry the clock past its end.
    bool advanceBy(int64_t ms) {
        if (!canAdvanceBy(ms)) return false;
        advanceTo(now_ + ms);
        return true;
    }

    int64_t now() const { return now_; }
    std::optional<int64_t> nextDue() const;
    size_t pending() const { return queue_.size(); }
    size_t pending(std::string_view name) const;
    // Due time of each pending call, in run order (tests).
    std::multimap<int64_t, std::string> snapshot() const;

private:
    using Key = std::pair<int64_t, uint64_t>;  // due, issue order
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::map<Key, std::string> queue_;
    std::unordered_map<std::string, std::set<Key>, Hash, std::equal_to<>> byName_;
    int64_t now_ = 0;
    uint64_t seq_ = 0;
    Dispatch dispatch_;
};

}  // namespace mansion
