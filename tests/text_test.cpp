#include "platform/text.h"

#include <gtest/gtest.h>

namespace mansion {
namespace {

// Outside bytes that a terminal would act on, or that are no UTF-8, are shown as escapes; the
// game's own Japanese passes as it is.
TEST(Text, VisibleEscapesControlsAndBrokenUtf8) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"tap ga0", "tap ga0"},
        {"はじめから", "はじめから"},
        {"\x1b]2;PWNED\x07", "\\x1b]2;PWNED\\x07"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"a\rb\x7f", "a\\x0db\\x7f"},
        {"\xc2\x9b"
         "2J",
         "\\xc2\\x9b2J"},                     // C1 CSI
        {"\xe3\x81", "\\xe3\\x81"},           // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},           // overlong
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // surrogate
        {"\xff"
         "あ",
         "\\xffあ"},
    };
    for (const auto& c : cases) EXPECT_EQ(visible(c.in), c.out) << c.out;
}

TEST(Text, ExcerptCutsAtDisplayColumns) {
    std::string kana;
    for (int k = 0; k < 20; ++k) kana += "あ";
    EXPECT_EQ(excerpt(std::string(32, 'a')), std::string(32, 'a'));
    EXPECT_EQ(excerpt(std::string(33, 'a')), std::string(32, 'a') + "…");
    EXPECT_EQ(excerpt(kana), kana.substr(0, 16 * 3) + "…");
    EXPECT_EQ(excerpt(std::string(31, 'a') + "あ"), std::string(31, 'a') + "…");
    // An escape is never cut in half, and counts the columns it takes.
    EXPECT_EQ(excerpt(std::string(30, 'a') + "\x1b"), std::string(30, 'a') + "…");
    EXPECT_EQ(excerpt(std::string(28, 'a') + "\x1b"), std::string(28, 'a') + "\\x1b");
    EXPECT_EQ(displayWidth(excerpt(std::string(1 << 20, '\x07'))), 32u + 1);
}

TEST(Text, DisplayWidth) {
    EXPECT_EQ(displayWidth("abc"), 3u);
    EXPECT_EQ(displayWidth("はじめから"), 10u);
    EXPECT_EQ(displayWidth("ｶﾀｶﾅ"), 4u);  // halfwidth forms
    EXPECT_EQ(displayWidth("a\x1b"), 1u);
}

}  // namespace
}  // namespace mansion
