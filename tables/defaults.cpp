/*
 * Picks a field's starting value from its name alone: special names are tested first, then the
 * text lookups, and any other name gets empty text.
 */
#include "tables/defaults.h"

#include "tables/text_tables.h"

namespace mansion::tables {

std::string defaultString(std::string_view field) {
    if (field == "onitem") return kNoItem;
    // Matches repKI plus exactly one more character; repKI alone falls through to the caption
    // lookup.
    if (field.size() == 6 && field.substr(0, 5) == "repKI") return kNoReport;
    if (const std::string* text = captionText(field)) return *text;
    return {};
}

std::vector<std::string> defaultCells(std::string_view field, int length) {
    const auto n = static_cast<size_t>(length);
    if (field == "item") return {std::begin(kItemNames), std::end(kItemNames)};
    if (field == "box") return std::vector<std::string>(n, kEmptySlot);
    if (field == "Tpassnum") return std::vector<std::string>(n, kStartSymbol);
    if (const auto* cells = textTable(field)) return *cells;
    return std::vector<std::string>(n);
}

}  // namespace mansion::tables
