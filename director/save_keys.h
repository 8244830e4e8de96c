#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "director/shared_array.h"

namespace mansion {

class GameDirector;

inline constexpr size_t kSavedKeyCount = 109;

// How a saved value is read back into the range the game uses it in (the catalogue's
// GD_SAVE, GD_SAVE_ELSE, GD_SAVE_RECORD and GD_SAVE_ANY); `order` 0 is a field not saved.
struct SaveRule {
    enum Kind : uint8_t { Clamp, Else, Record, Any };
    int order = 0;  // position 1..109 among the saved keys
    Kind kind = Any;
    int32_t lo = 0, hi = 0, otherwise = 0;
    int32_t intoRange(int32_t stored) const;
};

// The 109 keys of the saved progress, in the order they are written.
const std::vector<std::string>& saveKeys();

// The director's integer behind each saved key, resolved once, in key order.
struct SavedValue {
    const std::string* key;
    int32_t GameDirector::*field;   // a plain integer, or
    IntArray GameDirector::*array;  // an entry of an integer array
    size_t index;
    SaveRule rule;
    int32_t& in(GameDirector& d) const;
    int32_t intoRange(int32_t stored) const { return rule.intoRange(stored); }
};
const std::vector<SavedValue>& savedValues();

// What SAVE last handed to the store, by key position, so that a save writes only what changed.
struct SavedMirror {
    std::array<int32_t, kSavedKeyCount> values{};
    bool valid = false;  // the first save of a launch hands over every key
};

}  // namespace mansion
