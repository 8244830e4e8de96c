#pragma once
// The raw lines behind text_tables.h, one list per source file.
#include <span>

namespace mansion::tables::data {

// Plain constant data, so the tables cost nothing until first used. A line has 16 cells, or 17;
// the cells after the last one given stay null.
struct TextLine {
    const char* name;
    const char* cells[17];
};

// Guide book, game-over talk, page pointers and page buffers, in declaration order.
std::span<const TextLine> dialogueLines();
// Medusa's two voice lines (line 1 and line 2 of each).
std::span<const TextLine> medusaLines();
// Hints 00 to 22, page by page, line 1 before line 2.
std::span<const TextLine> hintLines();

}  // namespace mansion::tables::data
