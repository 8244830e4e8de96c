#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace mansion {

// Columns a UTF-8 text takes on a terminal (East Asian wide characters take two, controls none).
size_t displayWidth(std::string_view text);

// Outside input as it may be shown: control bytes (C0, DEL, C1) and bytes that are not part of
// well-formed UTF-8 become \xNN, so that a line can neither drive the terminal nor cut a message.
std::string visible(std::string_view text);

// What a message quotes of outside input: `visible(text)`, or when that is wider than `columns`
// its first columns, cut between characters and escapes, and "…".
std::string excerpt(std::string_view text, size_t columns = 32);

}  // namespace mansion
