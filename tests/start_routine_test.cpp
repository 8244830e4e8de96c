#include <gtest/gtest.h>


#include "director/fields.h"
#include "director/save_keys.h"
#include "scene/game.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::startedGame;
using testing::storeOf;

TEST(StartRoutine, FirstLaunchShowsTheTitle) {
    auto g = startedGame();
    GameDirector& d = g->director();
    EXPECT_TRUE(d.ga0->shown());
    EXPECT_TRUE(samePicture(d.ga0->image().picture(), d.F01));
    EXPECT_FALSE(d.ga001->shown());
    EXPECT_TRUE(samePicture(d.ga001->image().picture(), d.ga1A));
    EXPECT_TRUE(d.hazimekara->shown());
    EXPECT_TRUE(d.start->shown());
    EXPECT_FALSE(d.xstart->interactable());
    EXPECT_EQ(d.xTpasen->text(), "0%");
    EXPECT_TRUE(samePicture(d.Tlogo->image().picture(), d.Tpsen02));
    EXPECT_EQ(d.HINT1, 0);
    EXPECT_EQ(d.sixyoki, 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(d.box[static_cast<size_t>(k)], "空");
        EXPECT_FALSE(d.slotButton(k)->interactable());
    }
    EXPECT_EQ(storeOf(*g).values().size(), saveKeys().size());
    EXPECT_EQ(saveKeys().size(), 109u);
}

TEST(StartRoutine, RestoresSlotsAndNormalisesBadCodes) {
    auto g = startedGame({{"boxIN3", 12}, {"boxIN2", 13}, {"repKIX[3]", 7}, {"sixyoki", 1}});
    GameDirector& d = g->director();
    EXPECT_EQ(d.box[3], "剣");
    EXPECT_TRUE(samePicture(d.box3->image().picture(), d.simage11));
    EXPECT_EQ(d.box[2], "空");
    EXPECT_EQ(d.repKI3, "⓪");
    EXPECT_EQ(storeOf(*g).getInt("boxIN2"), 0);
    EXPECT_EQ(storeOf(*g).getInt("repKIX[3]"), 0);
    EXPECT_EQ(storeOf(*g).getInt("boxIN3"), 12);
    EXPECT_TRUE(d.xstart->interactable());
}

TEST(StartRoutine, WhiteFadeInStartModeOne) {
    auto g = startedGame({}, "set ST00 1\n");
    GameDirector& d = g->director();
    EXPECT_EQ(d.ST00, 0);
    EXPECT_TRUE(d.white00->shown());
    EXPECT_FALSE(samePicture(d.ga001->image().picture(), d.ga1A));
    g->advance(100);
    EXPECT_TRUE(g->engine().log.contains("clip white00 fadeOut"));
    EXPECT_TRUE(d.white00->shown());
    g->advance(900);
    EXPECT_FALSE(d.white00->shown());
}

}  // namespace
}  // namespace mansion
