#pragma once
#include <cstdint>
#include <string>

#include "director/shared_array.h"
#include <vector>

namespace mansion {
// The 109 keys of the saved progress, in the order they are written.
const std::vector<std::string>& saveKeys();

class GameDirector;
// The director's integer behind each saved key, resolved once, in key order.
struct SavedValue {
    const std::string* key;
    int32_t GameDirector::*field;  // a plain integer, or
    IntArray GameDirector::*array;  // an entry of an integer array
    size_t index;
    int32_t& in(GameDirector& d) const;
};
const std::vector<SavedValue>& savedValues();
}  // namespace mansion
