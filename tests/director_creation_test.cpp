#include <gtest/gtest.h>

#include "director/fields.h"
#include "director/game_director.h"

namespace mansion {
namespace {

TEST(DirectorCreation, CatalogueHoldsEveryFieldOnce) {
    const auto& fields = allFields();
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
    for (const char* bad : {"nosuch", "item22[18]", "item22[x]", "HINT1[0]", "item22[", "box[-1]"})
        EXPECT_EQ(fieldText(d, bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace mansion
