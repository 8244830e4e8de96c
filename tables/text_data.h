#pragma once
// The raw lines behind text_tables.h, one list per source file.
#include <string>
#include <string_view>
#include <vector>

namespace mansion::tables::data {

struct TextLine {
    std::string_view name;
    std::vector<std::string> cells;
};

struct RecordCaption {
    std::string_view notEarned;  // eKIROwnA
    std::string_view earned;     // eKIROwnB
    int points;
};

// Guide book, game-over talk, page pointers and page buffers, in declaration order.
const std::vector<TextLine>& dialogueLines();
// Medusa's two voice lines (line 1 and line 2 of each).
const std::vector<TextLine>& medusaLines();
// Hints 00 to 22, page by page, line 1 before line 2.
const std::vector<TextLine>& hintLines();

// Records 1 to 36.
const std::vector<RecordCaption>& recordCaptions();
// s1 to s6.
const std::vector<std::string_view>& greetings();

}  // namespace mansion::tables::data
