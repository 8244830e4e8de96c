/*
 * Each test builds a fresh game on an in-memory store, runs start-up and compares the director's
 * fields, pictures and store with what should result. Input comes in two ways: saved keys, which
 * start-up restores, and extra scene lines, loaded after the game's own scene so that their values
 * win. Simulated time moves only through advance, so anything start-up schedules stays pending
 * until a test steps to it.
 */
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
    // Wall 1 is already set up here but stays hidden while the title is up.
    EXPECT_FALSE(d.ga001->shown());
    EXPECT_TRUE(samePicture(d.ga001->image().picture(), d.ga1A));
    EXPECT_TRUE(d.hazimekara->shown());
    EXPECT_TRUE(d.start->shown());
    // This button depends on saved progress: it is off with sixyoki at 0, and the next test finds
    // it on with sixyoki at 1.
    EXPECT_FALSE(d.xstart->interactable());
    EXPECT_EQ(d.xTpasen->text(), "0%");
    EXPECT_TRUE(samePicture(d.Tlogo->image().picture(), d.Tpsen02));
    EXPECT_EQ(d.HINT1, 0);
    EXPECT_EQ(d.sixyoki, 0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(d.box[static_cast<size_t>(k)], "空");
        EXPECT_FALSE(d.slotButton(k)->interactable());
    }
    // Even from an empty store, start-up leaves a value under every save key. The literal count
    // below must change whenever a key is added or removed.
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
    // Bad codes are also replaced in the store, not just in the fields, while the valid 12 is left
    // as it was.
    EXPECT_EQ(storeOf(*g).getInt("boxIN2"), 0);
    EXPECT_EQ(storeOf(*g).getInt("repKIX[3]"), 0);
    EXPECT_EQ(storeOf(*g).getInt("boxIN3"), 12);
    EXPECT_TRUE(d.xstart->interactable());
}

TEST(StartRoutine, WhiteFadeInStartModeOne) {
    auto g = startedGame({}, "set ST00 1\n");
    GameDirector& d = g->director();
    // Start-up resets the mode after acting on it, so the fade has to be judged by its effects.
    EXPECT_EQ(d.ST00, 0);
    EXPECT_TRUE(d.white00->shown());
    EXPECT_FALSE(samePicture(d.ga001->image().picture(), d.ga1A));
    // The fade clip starts at 100 ms, but the object is hidden only by the later step at 1000 ms,
    // hence 100 + 900.
    g->advance(100);
    EXPECT_TRUE(g->engine().log.contains("clip white00 fadeOut"));
    EXPECT_TRUE(d.white00->shown());
    g->advance(900);
    EXPECT_FALSE(d.white00->shown());
}

// What the end of start-up does by the scene's start mode: wall 1 under the title, the white fade,
// or neither.
TEST(StartRoutine, StartModeDecidesWallOneOrTheFade) {
    struct Case {
        const char* mode;
        bool wallOne;
        bool fade;
    };
    for (const auto& c : {Case{"0", true, false}, Case{"1", false, true}, Case{"2", false, false}}) {
        // The saved hakoLbo2set of 1 makes bo1B the expected box picture, which shows whether wall
        // 1 was really set up from the save.
        auto g = startedGame({{"hakoLbo2set", 1}}, std::string("set ST00 ") + c.mode + "\n");
        GameDirector& d = g->director();
        EXPECT_FALSE(d.ga001->shown()) << c.mode;
        EXPECT_EQ(samePicture(d.ga001->image().picture(), d.ga1A), c.wallOne) << c.mode;
        EXPECT_EQ(d.bo1B->shown(), c.wallOne) << c.mode;
        EXPECT_FALSE(d.bo1A->shown()) << c.mode;
        EXPECT_FALSE(d.bo1C->shown()) << c.mode;
        EXPECT_EQ(d.white00->shown(), c.fade) << c.mode;
        EXPECT_EQ(testing::dueTimes(*g, "ST000"), c.fade ? testing::at(100) : std::vector<int64_t>{}) << c.mode;
        EXPECT_EQ(testing::dueTimes(*g, "ST001"), c.fade ? testing::at(1000) : std::vector<int64_t>{}) << c.mode;
    }
}

// The slot icon shows the restored item; a name without an icon, or the binder without a page
// count, leaves the scene's picture.
TEST(StartRoutine, SlotIconsShowTheRestoredItems) {
    struct Case {
        int32_t code;
        int32_t repN;
        Picture* GameDirector::*icon;
    };
    // Item code n uses simage(n-1), so 12 gives simage11. Code 7 instead picks its picture by
    // repN, and kara is what remains when no icon applies.
    const Case cases[] = {
        {1, 0, &GameDirector::simage0},   {4, 0, &GameDirector::simage3},   {6, 0, &GameDirector::simage5},
        {8, 0, &GameDirector::simage7},   {10, 0, &GameDirector::simage9},  {12, 0, &GameDirector::simage11},
        {15, 0, &GameDirector::simage14}, {17, 0, &GameDirector::simage16}, {18, 0, &GameDirector::simage17},
        {7, 3, &GameDirector::rep3Xs},    {7, 6, &GameDirector::rep6Xs},    {7, 0, &GameDirector::kara},
        {7, 7, &GameDirector::rep6Xs},  // a count above six reads as six
        {11, 0, &GameDirector::kara},     {0, 0, &GameDirector::kara},
    };
    for (const auto& c : cases) {
        auto g = startedGame({{"boxIN5", c.code}, {"repN", c.repN}});
        GameDirector& d = g->director();
        EXPECT_TRUE(samePicture(d.box5->image().picture(), d.*c.icon)) << c.code << " " << c.repN;
        EXPECT_TRUE(d.box5->shown());
    }
}

// The selection is not saved: only the scene's markers show a highlight frame after start-up.
TEST(StartRoutine, HighlightFramesComeFromTheScenesSelection) {
    // Slots 2 and 4 both hold items, but only index 4 is marked, so a frame on slot 2 would mean
    // that filling a slot selects it.
    auto g = startedGame({{"boxIN2", 12}, {"boxIN4", 6}},
                         "set boxjo [0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]\n");
    GameDirector& d = g->director();
    for (int k = 0; k < 7; ++k) EXPECT_EQ(d.slotFrame(k)->shown(), k == 4) << k;
    auto fresh = startedGame({{"boxIN2", 12}});
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(fresh->director().slotFrame(k)->shown()) << k;
}

}  // namespace
}  // namespace mansion
