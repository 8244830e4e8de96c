#pragma once
#include <string>
#include <vector>

namespace mansion {
// The 109 keys of the saved progress, in the order they are written.
const std::vector<std::string>& saveKeys();
}  // namespace mansion
