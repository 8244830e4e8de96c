/*
 * A map-backed store whose write count rises on every set, even when the value is unchanged.
 */
#include "platform/preferences.h"

namespace mansion {

int32_t MemoryPreferences::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void MemoryPreferences::setInt(const std::string& key, int32_t value) {
    values_[key] = value;
    ++writes_;
}

}  // namespace mansion
