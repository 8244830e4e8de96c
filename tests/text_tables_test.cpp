#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tables/text_tables.h"

namespace {

using mansion::tables::captionText;
using mansion::tables::hintPageCount;
using mansion::tables::recordPoints;
using mansion::tables::textTable;
using mansion::tables::textTableNames;

// ---- helpers -------------------------------------------------------------------------------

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
        {"SSS2m2no1A", 8, "頑"},  // the doubled kanji stays doubled
        {"SSS2m2no2D", 14, "\xE2\x9D\xA4\xEF\xB8\x8E"},  // heart + text-presentation selector, one cell
        {"SSS2m1no1XX", 14, "\xE2\x9D\xA4\xEF\xB8\x8E"},
        {"SSS2m2no2D", 15, ""},
        {"SSS1Ex", 10, " "},   // blank, not empty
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
    for (std::string_view name : {"", "eKIROw0A", "eKIROw37A", "eKIROw1C", "s0", "s7", "SSS1"})
        EXPECT_EQ(captionText(name), nullptr) << name;
}

// ---- speech lines outside the hints --------------------------------------------------------

TEST(TextTables, EveryLineFillsTheDialogueBox) {
    // The typewriter reads cells 0..15 of whatever it is pointed at.
    for (std::string_view name : textTableNames()) {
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

// ---- records ---------------------------------------------------------------------------------

TEST(RecordCaptions, PointsMakeAFullHundred) {
    int sum = 0;
    for (int n = 1; n <= 36; ++n) {
        EXPECT_GT(recordPoints(n), 0) << n;
        sum += recordPoints(n);
    }
    EXPECT_EQ(sum, 100);
    for (int n : {-1, 0, 37}) EXPECT_EQ(recordPoints(n), 0) << n;
    // Each hint heard is worth one point, records 13..32.
    for (int n = 13; n <= 32; ++n) EXPECT_EQ(recordPoints(n), 1) << n;
}

TEST(RecordCaptions, EveryRecordHasBothCaptions) {
    for (int n = 1; n <= 36; ++n) {
        for (const char* which : {"A", "B"}) {
            const std::string name = "eKIROw" + std::to_string(n) + which;
            SCOPED_TRACE(name);
            const std::string* text = captionText(name);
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
        EXPECT_EQ(*captionText("eKIROw" + std::to_string(12 + n) + "A"), "：助言その" + num);
    }
}

TEST(RecordCaptions, GreetingsArePresent) {
    for (int n = 1; n <= 6; ++n) {
        const std::string* text = captionText("s" + std::to_string(n));
        ASSERT_NE(text, nullptr) << n;
        EXPECT_FALSE(text->empty()) << n;
    }
}

}  // namespace
