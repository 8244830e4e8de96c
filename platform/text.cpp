#include "platform/text.h"

namespace mansion {

namespace {

// The length of the well-formed UTF-8 sequence at `i` and its code point, or 0 when the byte
// there does not start one (a stray continuation, a cut sequence, an overlong form, a surrogate).
size_t sequenceAt(std::string_view s, size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    size_t n;
    char32_t min;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2, min = 0x80, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3, min = 0x800, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4, min = 0x10000, c = b & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return 0;
        c = (c << 6) | (t & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The East Asian wide and fullwidth ranges (the kana, the ideographs and the fullwidth forms the
// game's texts use among them).
bool isWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// Columns a character that is no control takes.
size_t columnsOf(char32_t c) {
    if ((c >= 0x300 && c <= 0x36F) || c == 0x200B) return 0;
    return isWide(c) ? 2 : 1;
}

void appendHex(std::string& out, unsigned char b) {
    static const char hex[] = "0123456789abcdef";
    out += "\\x";
    out += hex[b >> 4];
    out += hex[b & 0xf];
}

}  // namespace

size_t displayWidth(std::string_view text) {
    size_t width = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        const size_t n = sequenceAt(text, i, c);
        i += n ? n : 1;
        if (n != 0 && !isControl(c)) width += columnsOf(c);
    }
    return width;
}

std::string visible(std::string_view text) { return excerpt(text, std::string_view::npos); }

std::string excerpt(std::string_view text, size_t columns) {
    std::string out;
    size_t used = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t c;
        const size_t n = sequenceAt(text, i, c);
        const bool escaped = n == 0 || isControl(c);
        const size_t len = escaped ? (n ? n : 1) : n;
        const size_t width = escaped ? 4 * len : columnsOf(c);
        if (columns != std::string_view::npos && used + width > columns) return out + "…";
        if (escaped) {
            for (size_t k = 0; k < len; ++k) appendHex(out, static_cast<unsigned char>(text[i + k]));
        } else {
            out.append(text.substr(i, n));
        }
        used += width;
        i += len;
    }
    return out;
}

}  // namespace mansion
