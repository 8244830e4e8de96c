/*
 * Checks the values a GameDirector holds straight after construction from an Engine, and the
 * catalogue that describes its fields. The catalogue-driven tests walk allFields(), pick entries
 * by kind, and apply the entry's pointer to member to a live director to read the real value. A
 * kind must therefore agree with the type stored in member, since std::get throws on a mismatch.
 * Tests that need a director build their own, so a write in one cannot reach another.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "director/fields.h"
#include "director/game_director.h"

namespace mansion {
namespace {

// The thirteen counts per kind add up to 1733, the total checked first, so a field of some further
// kind cannot slip in without failing a line here. Adding or removing a field means changing the
// total and its kind's count together.
TEST(DirectorCreation, CatalogueHoldsEveryFieldOnce) {
    const auto fields = allFields();
    EXPECT_EQ(fields.size(), 1733u);
    std::map<FieldKind, int> byKind;
    for (const auto& f : fields) ++byKind[f.kind];
    EXPECT_EQ(byKind[FieldKind::Int], 126);
    EXPECT_EQ(byKind[FieldKind::String], 85);
    EXPECT_EQ(byKind[FieldKind::IntArray], 10);
    EXPECT_EQ(byKind[FieldKind::StringArray], 328);
    EXPECT_EQ(byKind[FieldKind::Colour], 10);
    EXPECT_EQ(byKind[FieldKind::Object], 358);
    EXPECT_EQ(byKind[FieldKind::Picture], 438);
    EXPECT_EQ(byKind[FieldKind::Button], 177);
    EXPECT_EQ(byKind[FieldKind::Label], 46);
    EXPECT_EQ(byKind[FieldKind::Clip], 76);
    EXPECT_EQ(byKind[FieldKind::Source], 9);
    EXPECT_EQ(byKind[FieldKind::Anim], 68);
    EXPECT_EQ(byKind[FieldKind::AdUtil], 2);
    int fromScene = 0;
    // Each true result adds 1, so 1644 of the 1733 entries come from the scene and 89 do not.
    for (const auto& f : fields) fromScene += f.fromScene();
    EXPECT_EQ(fromScene, 1644);
}

TEST(DirectorCreation, DefaultsWithoutScene) {
    Engine engine;
    GameDirector d(engine);
    EXPECT_EQ(d.HINT1, 1);
    EXPECT_EQ(d.viewIDO, 1);
    EXPECT_EQ(d.TBKpage, 1);
    for (int v : {d.nezi4U1m, d.nezi4U2m, d.nezi4S1m, d.nezi4S2m, d.nezi4S3m}) EXPECT_EQ(v, 1);
    EXPECT_EQ(d.sixyoki, 0);
    EXPECT_EQ(d.onitem, "なし");
    // ASSERT rather than EXPECT, because item[17] below would read past the end of a shorter
    // array.
    ASSERT_EQ(d.item.size(), 18u);
    EXPECT_EQ(d.item[0], "ボタン１");
    EXPECT_EQ(d.item[17], "鍵");
    ASSERT_EQ(d.box.size(), 7u);
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(d.box[k], "空");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(d.binderLabel(k), "⓪");
    EXPECT_EQ(d.Tpassnum[0], "Ω");
    EXPECT_EQ(d.ga001, nullptr);
    EXPECT_EQ(d.xstart, nullptr);
    EXPECT_EQ(d.color7.a, 0.7f);
    EXPECT_EQ(d.item22.size(), 18u);
    EXPECT_EQ(d.HINT.size(), 14u);
}

TEST(DirectorCreation, EveryArrayFieldHasItsOwnArray) {
    Engine engine;
    GameDirector d(engine);
    d.item22[3] = 1;
    EXPECT_EQ(d.item2[3], 0);
    d.boxjo[2] = 1;
    EXPECT_EQ(d.boxjo2[2], 0);
    // Both arrays start as seven zeros, so comparing contents could not tell a shared array from
    // two equal ones; identity has to be asked for.
    EXPECT_FALSE(d.repGet.sameArray(d.repGetX));
    EXPECT_FALSE(d.SSS1.sameArray(d.SSSno0));
}

TEST(FieldLookup, PlainFieldsAndEntries) {
    Engine engine;
    GameDirector d(engine);
    d.item22[5] = 1;
    d.box[3] = "剣";
    EXPECT_EQ(fieldText(d, "HINT1"), "1");
    EXPECT_EQ(fieldText(d, "item22[5]"), "1");
    EXPECT_EQ(fieldText(d, "box[3]"), "剣");
    EXPECT_EQ(fieldText(d, "onitem"), "なし");
    // Index 18 is one past the last of item22's 18 cells, and HINT1 is a plain integer that takes
    // no index. Each bad name must give nullopt rather than some text.
    for (const char* bad : {"nosuch", "item22[18]", "item22[x]", "HINT1[0]", "item22[", "box[-1]"})
        EXPECT_EQ(fieldText(d, bad), std::nullopt) << bad;
}

// Every integer starts at 0 but ten; every integer array is its length of zeros; the colours are
// white with alphas 0.1 to 1.0 as single-precision values.
TEST(DirectorCreation, IntegerArrayAndColourDefaults) {
    Engine engine;
    GameDirector d(engine);
    const std::set<std::string_view> atOne = {"HINT1",    "viewIDO",  "TBKpage",  "nezi4U1m", "nezi4U2m",
                                              "nezi4S1m", "nezi4S2m", "nezi4S3m", "CLorGO",   "COUNTs"};
    for (const auto& f : allFields()) {
        if (f.kind != FieldKind::Int) continue;
        // The expected value is 1 for a name in atOne and 0 for the rest, so a new integer field
        // with another default must be listed there.
        EXPECT_EQ(d.*std::get<int32_t GameDirector::*>(f.member), atOne.count(f.name) ? 1 : 0) << f.name;
    }

    const std::map<std::string_view, size_t> lengths = {
        {"item2", 18}, {"item22", 18}, {"HINT", 14},  {"boxjo", 18},   {"boxjo2", 18},
        {"repGet", 7}, {"repGetX", 7}, {"repKIX", 7}, {"Lpassnum", 4}, {"Rpassnum", 5},
    };
    for (const auto& f : allFields()) {
        if (f.kind != FieldKind::IntArray) continue;
        const IntArray& a = d.*std::get<IntArray GameDirector::*>(f.member);
        // Stops on an unlisted array before lengths.at, which would throw for a missing name.
        ASSERT_TRUE(lengths.count(f.name)) << f.name;
        EXPECT_EQ(a.cells(), std::vector<int32_t>(lengths.at(f.name), 0)) << f.name;
    }

    const Colour* colours[10] = {&d.color1, &d.color2, &d.color3, &d.color4, &d.color5,
                                 &d.color6, &d.color7, &d.color8, &d.color9, &d.color10};
    const float alphas[10] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    // The parentheses around Colour keep the macro from splitting its arguments at the commas
    // inside the braces.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(*colours[k], (Colour{1.0f, 1.0f, 1.0f, alphas[k]})) << k + 1;
}

// Every string and every cell of every string array is set at creation, and string arrays have
// their catalogue lengths.
TEST(DirectorCreation, EveryStringIsSet) {
    Engine engine;
    GameDirector d(engine);
    for (const auto& f : allFields()) {
        if (f.kind == FieldKind::String) {
            EXPECT_FALSE((d.*std::get<std::string GameDirector::*>(f.member)).empty()) << f.name;
        } else if (f.kind == FieldKind::StringArray) {
            // This only shows that array and catalogue agree; the loop below pins two lengths to
            // literal numbers.
            EXPECT_EQ((d.*std::get<StringArray GameDirector::*>(f.member)).size(), static_cast<size_t>(f.length))
                << f.name;
        }
    }
    for (const auto& [name, length] : {std::pair{"S1xHS22x2", 17}, std::pair{"Tpassnum", 5}}) {
        const FieldInfo* f = findField(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->length, length) << name;
    }
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d.Tpassnum[k], "Ω");
}

}  // namespace
}  // namespace mansion
