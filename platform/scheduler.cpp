/*
 * Keeps pending calls in a map ordered by due time and issue number, with a second index from name
 * to keys so that cancel() need not scan the queue. The two must change together.
 */
#include "platform/scheduler.h"

#include <cmath>

namespace mansion {

void Scheduler::later(std::string_view name, double seconds) {
    // Rounds to the nearest millisecond, halves away from zero: 0.0625 s is 62.5 ms and becomes
    // 63.
    laterMs(name, static_cast<int64_t>(std::llround(seconds * 1000.0)));
}

void Scheduler::laterMs(std::string_view name, int64_t delayMs) {
    if (delayMs < 0) delayMs = 0;
    // Time never passes the clock's end, so a call due after it would never run.
    if (!canAdvanceBy(delayMs)) return;
    Key key{now_ + delayMs, seq_++};
    auto it = queue_.emplace(key, std::string(name)).first;
    auto found = byName_.find(name);
    if (found == byName_.end()) found = byName_.emplace(it->second, std::set<Key>{}).first;
    found->second.insert(key);
}

void Scheduler::cancel(std::string_view name) {
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    for (const Key& k : found->second) queue_.erase(k);
    byName_.erase(found);
}

void Scheduler::advanceTo(int64_t t) {
    while (!queue_.empty() && queue_.begin()->first.first <= t) {
        auto it = queue_.begin();
        Key key = it->first;
        std::string name = std::move(it->second);
        // The entry leaves both indexes before the dispatch, so a step can schedule or cancel its
        // own name without touching the call being run.
        queue_.erase(it);
        auto found = byName_.find(name);
        if (found != byName_.end()) {
            found->second.erase(key);
            if (found->second.empty()) byName_.erase(found);
        }
        // A step due at 40 that asks for 30 ms more is queued for 70, and advanceTo(100) still
        // runs it in this loop.
        if (key.first > now_) now_ = key.first;
        if (dispatch_) dispatch_(name);
    }
    if (t > now_) now_ = t;
}

std::optional<int64_t> Scheduler::nextDue() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.begin()->first.first;
}

size_t Scheduler::pending(std::string_view name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? 0 : found->second.size();
}

std::multimap<int64_t, std::string> Scheduler::snapshot() const {
    std::multimap<int64_t, std::string> out;
    // Calls due at the same time stay in issue order, since a multimap keeps equal keys as
    // inserted.
    for (const auto& [k, n] : queue_) out.emplace(k.first, n);
    return out;
}

}  // namespace mansion
