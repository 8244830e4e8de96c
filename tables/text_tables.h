#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mansion::tables {

// Default cells of a text-table string-array field (speech lines, page pointers SSS1/SSS2,
// page buffers SSS1H00.., hint pages S1xHS00x0..S2xHS22x7, Medusa lines); nullptr for any other name.
const std::vector<std::string>* textTable(std::string_view field);

}  // namespace mansion::tables
