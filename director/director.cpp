#include <vector>

#include "director/game_director.h"
#include "tables/defaults.h"
#include "tables/text_tables.h"

namespace mansion {

namespace {

// The creation values the catalogue gives, as constant tables that one loop each applies.
struct TextDefault {
    std::string GameDirector::*field;
    const char* text;
};

constexpr TextDefault kTexts[] = {
#include "director/field_macros_empty.h"
#undef GD_STR
#define GD_STR(n, text) {&GameDirector::n, text},
#include "tables/fields.def"
#include "director/field_macros_undef.h"
};

struct ArrayDefault {
    IntArray GameDirector::*field;
    int length;
};

constexpr ArrayDefault kIntArrays[] = {
#include "director/field_macros_empty.h"
#undef GD_INTARR
#define GD_INTARR(n, len, saved) {&GameDirector::n, len},
#include "tables/fields.def"
#include "director/field_macros_undef.h"
};

enum class Cells : uint8_t { Text, Table, Fill };

struct CellsDefault {
    StringArray GameDirector::*field;
    const char* name;
    int length;
    Cells kind;
    const char* const* table;  // Table: `length` cells
    const char* fill;          // Fill: every cell
};

constexpr CellsDefault kCellArrays[] = {
#define GD_TEXT Cells::Text, nullptr, nullptr
#define GD_CELLS(t) Cells::Table, t, nullptr
#define GD_FILL(text) Cells::Fill, nullptr, text
#include "director/field_macros_empty.h"
#undef GD_STRARR
#define GD_STRARR(n, len, cells) {&GameDirector::n, #n, len, cells},
#include "tables/fields.def"
#include "director/field_macros_undef.h"
#undef GD_TEXT
#undef GD_CELLS
#undef GD_FILL
};

std::vector<std::string> cellsOf(const CellsDefault& c) {
    const auto n = static_cast<size_t>(c.length);
    switch (c.kind) {
    case Cells::Table:
        return std::vector<std::string>(c.table, c.table + n);
    case Cells::Fill:
        return std::vector<std::string>(n, c.fill);
    case Cells::Text:
        if (const auto* cells = tables::textTable(c.name)) return *cells;
        break;
    }
    return std::vector<std::string>(n);
}

}  // namespace

GameDirector::GameDirector(Engine& engine) : engine_(engine) {
    // Integers, colours and references get their creation values in the declarations.
    for (const auto& t : kTexts) this->*t.field = t.text;
    // Every array field gets an array of its own.
    for (const auto& a : kIntArrays) this->*a.field = IntArray(std::vector<int32_t>(static_cast<size_t>(a.length), 0));
    for (const auto& c : kCellArrays) this->*c.field = StringArray(cellsOf(c));
}

GameDirector::~GameDirector() = default;

void GameDirector::onStartPlaying(const std::string&, const std::string&) {
    // The game takes no action when a video starts.
}

}  // namespace mansion
