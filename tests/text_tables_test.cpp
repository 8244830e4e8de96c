#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "director/fields.h"
#include "tables/text_tables.h"
#include "tests/test_support.h"

namespace {

using mansion::tables::textTable;
using mansion::testing::hintPages;
using mansion::testing::recordPoints;

// ---- helpers -------------------------------------------------------------------------------

std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : 4;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// What a code point may be in a hint cell.
enum class Glyph { Letter, Mark, Open, Close, Equiv, Other };

Glyph glyphOf(char32_t c) {
    if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC)  // kana, ー
        return Glyph::Letter;
    if ((c >= 0x4E00 && c <= 0x9FFF) || c == 0x3005) return Glyph::Letter;  // kanji, 々
    if (c >= 0xFF11 && c <= 0xFF16) return Glyph::Letter;                   // １..６
    if (c == 0x00D7 || c == 0x266A) return Glyph::Letter;                   // ×, ♪
    if (c == 0x3001 || c == 0x3002 || c == 0xFF01 || c == 0xFF1F || c == 0x30FB) return Glyph::Mark;
    if (c == 0x300C || c == 0xFF62) return Glyph::Open;   // 「 ｢
    if (c == 0x300D || c == 0xFF63) return Glyph::Close;  // 」 ｣
    if (c == 0x2261) return Glyph::Equiv;                 // ≡, only right after an opening bracket
    return Glyph::Other;
}

// A filled hint cell is typed in one step: one character, or a few that belong together.
bool isHintCell(std::string_view cell) {
    const auto cps = codePoints(cell);
    std::vector<Glyph> g;
    for (char32_t c : cps) g.push_back(glyphOf(c));
    for (Glyph k : g)
        if (k == Glyph::Other) return false;
    using G = Glyph;
    switch (g.size()) {
    case 1:
        return g[0] != G::Equiv;
    case 2:
        if (g[0] == G::Open) return g[1] == G::Letter || g[1] == G::Equiv;
        if (g[1] == G::Close) return g[0] == G::Letter;
        if (g[0] == G::Mark) return g[1] == G::Mark && cps[0] != 0x3001 && cps[0] != 0x3002;
        return g[0] == G::Letter && (g[1] == G::Letter || g[1] == G::Mark);
    case 3:  // "ん！！" and "「花」"
        return (g[0] == G::Letter && g[1] == G::Mark && g[2] == G::Mark) ||
               (g[0] == G::Open && g[1] == G::Letter && g[2] == G::Close);
    default:
        return false;
    }
}

std::string hintField(int line, int hint, int page) { return mansion::testing::hintLineName(line, hint, page); }

// The catalogue's fields of one kind, in declaration order.
std::vector<const mansion::FieldInfo*> catalogueFields(mansion::FieldKind kind) {
    std::vector<const mansion::FieldInfo*> out;
    for (const auto& f : mansion::allFields())
        if (f.kind == kind) out.push_back(&f);
    return out;
}

// The string arrays of the catalogue that take their cells from a text table.
std::vector<std::string_view> textTableFields() {
    std::vector<std::string_view> out;
    for (const auto* f : catalogueFields(mansion::FieldKind::StringArray))
        if (textTable(f->name)) out.push_back(f->name);
    return out;
}

// A string field's creation value in the catalogue; nullptr for a name that is not a string field.
const std::string* catalogueText(const std::string& name) {
    static mansion::Engine engine;
    static const mansion::GameDirector d(engine);
    const mansion::FieldInfo* f = mansion::findField(name);
    if (!f || f->kind != mansion::FieldKind::String) return nullptr;
    return &(d.*std::get<std::string mansion::GameDirector::*>(f->member));
}

std::string typed(const std::vector<std::string>& line, std::size_t cells) {
    std::string s;
    for (std::size_t i = 0; i < cells && i < line.size(); ++i) s += line[i];
    return s;
}

// ---- the sample cells and the cells that are easy to get wrong ---------------------

TEST(TextTables, CellsReadBackByteForByte) {
    struct Case {
        const char* field;
        std::size_t index;
        std::string_view cell;
    };
    const Case cases[] = {
        {"S1xHS00x0", 13, "しょ"},
        {"SSS2m2no1A", 7, "頑"},
        {"SSS2m2no1A", 8, "頑"},                         // the doubled kanji stays doubled
        {"SSS2m2no2D", 14, "\xE2\x9D\xA4\xEF\xB8\x8E"},  // heart + text-presentation selector, one cell
        {"SSS2m1no1XX", 14, "\xE2\x9D\xA4\xEF\xB8\x8E"},
        {"SSS2m2no2D", 15, ""},
        {"SSS1Ex", 10, " "},  // blank, not empty
        {"SSSnasi", 0, ""},
        {"SSS2m1no1D", 15, "!!"},  // ASCII marks
        {"S1xHS00x5", 15, "ん！！"},
        {"S2xHS02x3", 6, "「花」"},
        {"S1xHS07x3", 0, "「≡"},
        {"S1xHS07x3", 1, "｣"},
        {"S1xHS07x3", 3, ""},
        {"S1xHS07x3", 4, "｢白"},
        {"S1xHS16x2", 16, "、"},
        {"SSS1H00", 0, "100"},
        {"SSS2H07", 0, "205"},
        {"SSS1H03", 6, ""},
        {"SSS1H03", 7, " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + "[" + std::to_string(c.index) + "]");
        const auto* line = textTable(c.field);
        ASSERT_NE(line, nullptr);
        ASSERT_LT(c.index, line->size());
        EXPECT_EQ((*line)[c.index], c.cell);
    }
}

TEST(TextTables, UnknownNamesGiveNothing) {
    for (std::string_view name : {"", "SSS3", "S1xHS00x7", "S1xHS23x0", "S3xHS00x0", "sss1", "item", "eKIROw1A"})
        EXPECT_EQ(textTable(name), nullptr) << name;
}

// ---- speech lines outside the hints --------------------------------------------------------

TEST(TextTables, EveryLineFillsTheDialogueBox) {
    // The typewriter reads cells 0..15 of whatever it is pointed at.
    for (std::string_view name : textTableFields()) {
        const auto* line = textTable(name);
        ASSERT_NE(line, nullptr) << name;
        EXPECT_GE(line->size(), 16u) << name;
        EXPECT_LE(line->size(), 17u) << name;
    }
}

TEST(TextTables, PageBuffersStartAsTheirOwnPlaceholders) {
    // Each buffer is a distinct array, typed as its marker followed by nothing but spaces.
    std::set<const std::vector<std::string>*> seen;
    for (int k = 0; k < 8; ++k) {
        for (int lineNo : {1, 2}) {
            const std::string name = "SSS" + std::to_string(lineNo) + "H0" + std::to_string(k);
            SCOPED_TRACE(name);
            const auto* line = textTable(name);
            ASSERT_NE(line, nullptr);
            EXPECT_TRUE(seen.insert(line).second);
            const std::string marker = std::to_string(lineNo * 100 + (k < 5 ? k : 5));
            EXPECT_EQ(typed(*line, 16), marker + std::string(9, ' '));
        }
    }
}

// ---- the hint table -------------------------------------------------------------------------

bool isLongLine(std::string_view name) {
    // These four keep a seventeenth cell that the dialogue box never reaches.
    return name == "S2xHS02x4" || name == "S1xHS07x3" || name == "S1xHS16x2" || name == "S1xHS22x2";
}

TEST(HintTable, EveryHintHasItsPagesAndNoMore) {
    const int expected[] = {7, 6, 5, 6, 6, 5, 5, 6, 4, 7, 4, 7, 7, 5, 6, 6, 7, 5, 6, 5, 7, 5, 8};
    for (int hint = 0; hint <= 22; ++hint) {
        SCOPED_TRACE("hint " + std::to_string(hint));
        EXPECT_EQ(hintPages(hint), expected[hint]);
        for (int page = 0; page < 8; ++page)
            for (int line : {1, 2})
                EXPECT_EQ(textTable(hintField(line, hint, page)) != nullptr, page < expected[hint])
                    << hintField(line, hint, page);
    }
    // The buffers hold eight pages; hints 01..20 must fit in the seven that are ever typed.
    for (int hint = 1; hint <= 20; ++hint) EXPECT_LE(expected[hint], 7) << hint;
    EXPECT_EQ(hintPages(23), 0);
}

TEST(HintTable, EveryLineKeepsTheCellFormat) {
    int lines = 0;
    for (int hint = 0; hint <= 22; ++hint) {
        for (int page = 0; page < hintPages(hint); ++page) {
            for (int lineNo : {1, 2}) {
                const std::string name = hintField(lineNo, hint, page);
                SCOPED_TRACE(name);
                const auto* line = textTable(name);
                ASSERT_NE(line, nullptr);
                ++lines;
                ASSERT_EQ(line->size(), isLongLine(name) ? 17u : 16u);

                std::size_t lastFilled = 0, emptyShown = 0, charsShown = 0;
                for (std::size_t i = 0; i < line->size(); ++i) {
                    const std::string& cell = (*line)[i];
                    if (cell.empty()) {
                        if (i < 16) ++emptyShown;
                        continue;
                    }
                    EXPECT_TRUE(isHintCell(cell)) << "cell " << i << " \"" << cell << "\"";
                    if (i < 16) {
                        lastFilled = i;
                        charsShown += codePoints(cell).size();
                    }
                }
                // Empty cells only trail the text, except the deliberate pause in this one line.
                for (std::size_t i = 0; i < lastFilled; ++i) {
                    if ((*line)[i].empty()) {
                        EXPECT_TRUE(name == "S1xHS07x3" && i == 3) << "gap at cell " << i;
                    }
                }
                EXPECT_FALSE((*line)[0].empty());
                if (hint <= 20) {
                    EXPECT_LE(emptyShown, 6u);
                    EXPECT_GE(charsShown, 11u);
                    EXPECT_LE(charsShown, 20u);
                }
            }
        }
    }
    EXPECT_EQ(lines, 270);
}

TEST(HintTable, CellCheckerRejectsWhatDoesNotBelong) {
    // Guards the checker above: speech-line cells that the hint table must never hold.
    for (std::string_view cell :
         {" ", "!!", "E1", "\xE2\x9D\xA4\xEF\xB8\x8E", "％", "０", "７", "≡", "、あ", "」あ", "あ「", "しょう", "。。"})
        EXPECT_FALSE(isHintCell(cell)) << cell;
    for (std::string_view cell : {"あ", "々", "しょ", "デュ", "は、", "「≡", "｢白", "屋」", "１枚", "！？", "・・",
                                  "ん！！", "「花」", "×", "♪"})
        EXPECT_TRUE(isHintCell(cell)) << cell;
}

// ---- agreement with the field catalogue -----------------------------------------------------

TEST(TextTables, NamesFollowTheCatalogue) {
    // Every string array of the catalogue with text-table content has the table's length: the 51
    // dialogue arrays, the 270 hint lines and Medusa's 4.
    std::size_t hintLines = 0;
    for (std::string_view name : textTableFields()) {
        const mansion::FieldInfo* f = mansion::findField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(textTable(name)->size(), static_cast<std::size_t>(f->length)) << name;
        if (name.size() == 9 && name.substr(2, 3) == "xHS") ++hintLines;
    }
    EXPECT_EQ(textTableFields().size(), 325u);
    EXPECT_EQ(hintLines, 270u);
}

// ---- records ---------------------------------------------------------------------------------

TEST(RecordCaptions, PointsMakeAFullHundred) {
    int sum = 0;
    for (int n = 1; n <= 36; ++n) {
        EXPECT_GT(recordPoints(n), 0) << n;
        sum += recordPoints(n);
    }
    EXPECT_EQ(sum, 100);
    // Each hint heard is worth one point, records 13..32.
    for (int n = 13; n <= 32; ++n) EXPECT_EQ(recordPoints(n), 1) << n;
}

TEST(RecordCaptions, EveryRecordHasBothCaptions) {
    for (int n = 1; n <= 36; ++n) {
        for (const char* which : {"A", "B"}) {
            const std::string name = "eKIROw" + std::to_string(n) + which;
            SCOPED_TRACE(name);
            const std::string* text = catalogueText(name);
            ASSERT_NE(text, nullptr);
            // Captions lead with the full-width colon and say something after it.
            EXPECT_EQ(text->rfind("：", 0), 0u);
            EXPECT_GT(text->size(), std::string_view("：").size());
        }
    }
}

TEST(RecordCaptions, HintRecordsAreNumberedInHintOrder) {
    // Record 12 + n stands for hint n; a shifted row would credit the wrong hint.
    const char* digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    for (int n = 1; n <= 20; ++n) {
        std::string num = n < 10 ? digits[n] : std::string(digits[n / 10]) + digits[n % 10];
        const std::string* text = catalogueText("eKIROw" + std::to_string(12 + n) + "A");
        ASSERT_NE(text, nullptr) << n;
        EXPECT_EQ(*text, "：助言その" + num);
    }
}

TEST(RecordCaptions, GreetingsArePresent) {
    for (int n = 1; n <= 6; ++n) {
        const std::string* text = catalogueText("s" + std::to_string(n));
        ASSERT_NE(text, nullptr) << n;
        EXPECT_FALSE(text->empty()) << n;
    }
}

}  // namespace
