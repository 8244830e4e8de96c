/*
 * Checks what the director's bulk switches touch and what they leave alone: boOFF and boON over
 * lockSet, bokesi over hotspotClearingSet, gazouKESI over overlayClearingSet, and which steps also
 * write to the store. Each fixture test starts a fresh game and calls the director directly,
 * without taps. The last test stands apart: it starts one game per map of saved records and reads
 * the completion badge.
 */
#include <gtest/gtest.h>

#include <set>

#include "director/stage_sets.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::startedGame;
using testing::storeOf;

class InputLock : public ::testing::Test {
protected:
    std::unique_ptr<Game> game = startedGame();
    // Refers to the object that game owns, so it must stay declared after game: members are
    // initialised in declaration order.
    GameDirector& d = game->director();

    std::vector<Button*> lockButtons() {
        std::vector<Button*> out;
        for (Button* b : lockSet(d)) out.push_back(b);
        return out;
    }
};

TEST_F(InputLock, SetsHaveTheirSizesAndNoRepeats) {
    EXPECT_EQ(lockSet(d).size(), 124u);
    EXPECT_EQ(hotspotClearingSet(d).size(), 146u);
    EXPECT_EQ(overlayClearingSet(d).size(), 62u);
    // Sets of addresses drop repeats, so sizes equal to the list sizes mean that nothing is listed
    // twice.
    std::set<const void*> buttons, hotspots, overlays;
    for (Button* b : lockSet(d)) buttons.insert(b);
    for (SceneObject* o : hotspotClearingSet(d)) hotspots.insert(o);
    for (SceneObject* o : overlayClearingSet(d)) overlays.insert(o);
    EXPECT_EQ(buttons.size(), 124u);
    EXPECT_EQ(hotspots.size(), 146u);
    EXPECT_EQ(overlays.size(), 62u);
}

TEST_F(InputLock, LocksDoNotNest) {
    d.boOFF();
    d.boOFF();
    for (Button* b : lockButtons()) EXPECT_FALSE(b->interactable());
    // One unlock after two locks frees every button in the set: the lock is a state, not a
    // counter, so whoever unlocks first unlocks for all.
    d.boON();
    for (Button* b : lockButtons()) EXPECT_TRUE(b->interactable());
}

TEST_F(InputLock, LeavesTheButtonsOutsideTheSetAlone) {
    d.xstart->setInteractable(true);
    d.boxENon();
    d.boOFF();
    EXPECT_TRUE(d.xstart->interactable());
    EXPECT_TRUE(d.xTAP->interactable());
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d.slotButton(k)->interactable());
    // The slot buttons have their own pair of switches, boxENon and boxEN. boOFF left them on
    // above, and boON leaves them off below.
    d.boxEN();
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable());
    d.boON();
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable());
}

TEST_F(InputLock, LockUnlockAndHotspotClearingSaveButOverlayClearingDoesNot) {
    struct Case {
        const char* step;
        bool saves;
    };
    for (auto c : {Case{"boOFF", true}, Case{"boON", true}, Case{"bokesi", true}, Case{"gazouKESI", false},
                   Case{"TAIboOFF", false}, Case{"boxEN", false}}) {
        // A save writes what changed since the last one, so each step gets a new value.
        const int32_t hint = ++d.HINT1;
        // The store goes back to 0 while the director holds the new hint, so finding the hint
        // there afterwards proves a save.
        storeOf(*game).setInt("HINT1", 0);
        d.call(c.step);
        EXPECT_EQ(storeOf(*game).getInt("HINT1"), c.saves ? hint : 0) << c.step;
    }
}

TEST_F(InputLock, ClearingHidesItsSetsAndNothingElse) {
    // Showing everything first means that an object found hidden was hidden by the call.
    for (SceneObject* o : game->engine().scene.objects()) o->show();
    d.bokesi();
    for (SceneObject* o : hotspotClearingSet(d)) EXPECT_FALSE(o->shown()) << o->name();
    for (SceneObject* o : {d.hazimekara, d.SNS, d.start, d.TBK, d.hKOUKOU, d.ReviewBO}) EXPECT_FALSE(o->shown());
    for (SceneObject* o : {d.boL, d.boR, d.boS, d.menu, d.ga001, d.box0, d.boxha0, d.bo1A})
        EXPECT_TRUE(o->shown()) << o->name();

    for (SceneObject* o : game->engine().scene.objects()) o->show();
    d.gazouKESI();
    for (SceneObject* o : overlayClearingSet(d)) EXPECT_FALSE(o->shown()) << o->name();
    for (SceneObject* o : {d.kaidan1, d.boL, d.hazimekara, d.box0}) EXPECT_TRUE(o->shown()) << o->name();
}

// The badge reads the sum of the 36 records; record 0 never counts.
TEST(CompletionRate, BadgeFollowsTheSumOfTheRecords) {
    struct Case {
        std::map<std::string, int32_t> saved;
        const char* label;
        bool full;
    };
    std::map<std::string, int32_t> all;
    // Points by record number: 3 + 6x5 + 2x4 + 3x5 + 20x1 + 3x3 + 15 = 100, so the sum is the
    // percentage. Record 13 is worth 1, which makes the almost case 99.
    const int points[37] = {0, 3, 5, 5, 5, 5, 5, 5, 4, 4, 5, 5, 5, 1, 1, 1, 1, 1, 1,
                            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 15};
    for (int n = 1; n <= 36; ++n) all["KIROpoiYOU" + std::to_string(n)] = points[n];
    auto almost = all;
    almost["KIROpoiYOU13"] = 0;
    const Case cases[] = {
        {{}, "0%", false},
        {{{"KIROpoiYOU0", 50}}, "0%", false},
        {almost, "99%", false},
        {all, "100%", true},
        // A saved record out of its range reads as earned: its points.
        {{{"KIROpoiYOU1", 250}}, "3%", false},
        {{{"KIROpoiYOU1", INT32_MAX}, {"KIROpoiYOU2", -1}}, "8%", false},
    };
    for (const auto& c : cases) {
        auto g = startedGame(c.saved);
        GameDirector& d = g->director();
        EXPECT_EQ(d.xTpasen->text(), c.label);
        EXPECT_TRUE(d.Tlogo->shown());
        EXPECT_TRUE(samePicture(d.Tlogo->image().picture(), c.full ? d.Tpsen01 : d.Tpsen02)) << c.label;
        // At 100 the label text is still set, but its object is hidden and the logo picture
        // changes instead.
        EXPECT_EQ(d.Tpasen->shown(), !c.full) << c.label;
    }
}

}  // namespace
}  // namespace mansion
