#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mansion::tables {

// Default cells of a text-table string-array field (speech lines, page pointers SSS1/SSS2,
// page buffers SSS1H00.., hint pages S1xHS00x0..S2xHS22x7, Medusa lines); nullptr for any other name.
const std::vector<std::string>* textTable(std::string_view field);

// Default of a string field given by the text tables: the 72 record captions eKIROw1A..eKIROw36B and
// the greeting strings s1..s6; nullptr for any other name.
const std::string* captionText(std::string_view field);

// Points of record n (1..36) as listed with the captions; index 0 is 0.
int recordPoints(int n);

// Names of all text-table array fields, in catalogue order (the 325: 51 dialogue arrays, 270 hint
// pages, 4 Medusa lines).
const std::vector<std::string_view>& textTableNames();

// Page count of hint nn (0..22): 7,6,5,6,6,5,5,6,4,7,4,7,7,5,6,6,7,5,6,5,7,5,8.
int hintPageCount(int hint);

}  // namespace mansion::tables
