// Routes behind wall 1's door: the corridor, device Q, the snake gate and room Z, played by taps
// from saved games.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::lockedOut;
using testing::Saved;
using testing::savedValues;
using testing::unlocked;

// Slot save codes.
constexpr int32_t kCoin = 6, kMemo = 7, kApple = 8, kBottle3 = 10, kSword = 12, kHand = 15;

class Corridor : public ::testing::Test, protected testing::House {
protected:
    // Points into the current game and is set by launch. A test that relaunches gets the new
    // director here, so no other copy of the pointer should be kept across a launch.
    GameDirector* d = nullptr;

    // Continues a saved game; wall 1 is on screen and input unlocked.
    void launch(Saved saved) {
        // Set here so that each test's map needs to name only the progress it is about; a value
        // given by the caller is overwritten.
        saved["OTPkai"] = 1;  // the lamp lock of wall 1's door is solved
        continueGame(std::move(saved), 2100);
        d = &game->director();
        ASSERT_TRUE(unlocked(*d));
        // heard() counts from the last mark, so the sounds of the start stay out of the tests'
        // counts.
        markLog();
    }
    // Stands before the opened door. The way up the stairs is wall 1's; the back arrow from a
    // child of the door draws the door, as it does from the corridor.
    void atDoor(Saved saved) {
        launch(std::move(saved));
        d->idoRLkesi();
        // Depth 2 is that of the corridor, one step behind the door, so the arrow tapped next
        // draws the opened door.
        d->boSjo = 2;
        tap("xboS");
        ASSERT_TRUE(d->OtobiraKAI1->shown());
    }
    void inCorridor(Saved saved) {
        atDoor(std::move(saved));
        tap("OtobiraKAI1");
        markLog();
    }
    // Advances to each time (ms after the tap) and checks the main picture there.
    void expectPictures(const std::vector<std::pair<int64_t, std::string>>& frames) {
        // Counts from this call, so a second call in one test starts again at zero. Times must
        // ascend, because the clock is moved by the difference to the previous entry: 0, 990, 1000
        // advances by 0, 990 and 10 ms.
        int64_t now = 0;
        for (const auto& [t, name] : frames) {
            game->advance(t - now);
            now = t;
            EXPECT_EQ(view(), name) << "at " << t << " ms";
        }
    }
};

// Progress picks the overlay step by step: GroukaH while the snake gate is shut, GroukaA once it
// is open, GroukaB when the sword (item 11) is taken as well, and none after the fence has opened.
TEST_F(Corridor, DoorOpensOntoTheCorridorWithItsOverlayByProgress) {
    struct Case {
        Saved flags;
        bool overlay;
        std::string picture;
    };
    const std::vector<Case> cases = {
        {{}, true, "GroukaH"},
        {{{"hebiKAI", 1}}, true, "GroukaA"},
        {{{"hebiKAI", 1}, {"item22[11]", 1}}, true, "GroukaB"},
        {{{"hebiKAI", 1}, {"item22[11]", 1}, {"sakuKAI", 1}}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flags));
        atDoor(c.flags);
        markLog();
        tap("OtobiraKAI1");
        EXPECT_EQ(view(), "ga1roukaA");
        EXPECT_TRUE(shown("roukaL1"));
        EXPECT_TRUE(shown("roukaS1"));
        EXPECT_FALSE(shown("OtobiraKAI1"));
        EXPECT_EQ(d->GAroukaXX->shown(), c.overlay);
        if (c.overlay) {
            EXPECT_EQ(picture(d->GAroukaXX), c.picture);
        }
        EXPECT_EQ(d->boSjo, 2);
        // The door's own two sounds, no move sound; the arrows stay as they were.
        EXPECT_EQ(heard("MONsimeaudio"), 1);
        EXPECT_EQ(heard("MONakeaudio"), 1);
        EXPECT_EQ(heard("idoaudio"), 0);
        EXPECT_TRUE(d->boS->shown());
        EXPECT_FALSE(d->boL->shown());
        // Back leads to the door again.
        tap("xboS");
        EXPECT_EQ(view(), "ga1no1no1");
    }
}

TEST_F(Corridor, ScrewsComeOutWithTheCoinInEitherOrder) {
    // Both orders are played because the second screw, whichever it is, has to open the hole.
    const std::vector<std::pair<std::string, std::string>> orders = {{"QneziR1", "QneziL1"}, {"QneziL1", "QneziR1"}};
    for (const auto& [first, second] : orders) {
        SCOPED_TRACE(first);
        // Bottle 3 is there as the wrong item: it has a use on device Q, but on the open hole and
        // not on the screws.
        inCorridor({{"boxIN0", kCoin}, {"item22[5]", 1}, {"boxIN1", kBottle3}, {"item22[9]", 1}});
        tap("roukaL1");
        EXPECT_EQ(view(), "ga1QzenA");
        EXPECT_FALSE(d->GAroukaXX->shown());
        tap("Que1");
        EXPECT_EQ(view(), "ga1QueA");
        EXPECT_EQ(d->boSjo, 8);
        for (const char* s : {"QneziR1", "QneziL1", "GAneziR1", "GAneziL1"}) EXPECT_TRUE(shown(s)) << s;

        // Nothing, then the wrong item: no effect.
        tap(first);
        tap("xbox1");
        tap(first);
        EXPECT_TRUE(shown(first));
        // Either flag set would make the sum nonzero, so one check covers both screws.
        EXPECT_EQ(d->QneziRkai + d->QneziLkai, 0);

        tap("xbox0");
        ASSERT_EQ(d->onitem, "コイン");
        markLog();
        tap(first);
        EXPECT_FALSE(shown(first));
        // The overlay's name is the spot's with GA in place of its first letter: QneziR1 gives
        // GAneziR1.
        EXPECT_FALSE(shown("GA" + first.substr(1)));
        EXPECT_TRUE(shown(second));
        // One screw out is not enough. Qdou stays 0 until the second is out, then becomes 1 for
        // the open, empty hole.
        EXPECT_EQ(d->Qdou, 0);
        EXPECT_EQ(view(), "ga1QueA");
        EXPECT_EQ(heard("neziaudio"), 1);
        EXPECT_EQ(first == "QneziR1" ? d->QneziRkai : d->QneziLkai, 1);

        // Leaving with one screw out and coming back shows only the other.
        tap("xboS");
        EXPECT_EQ(view(), "ga1QzenA");
        tap("Que1");
        EXPECT_FALSE(shown(first));
        EXPECT_TRUE(shown(second));

        tap(second);
        EXPECT_EQ(d->Qdou, 1);
        EXPECT_EQ(view(), "ga1QueC");
        EXPECT_TRUE(shown("Qana1"));
        EXPECT_FALSE(shown(second));
        EXPECT_EQ(d->box[0], "コイン");  // the coin is not used up
        EXPECT_TRUE(unlocked(*d));

        // The open hole is what the top shows from now on, also after a relaunch.
        tap("xboS");
        Saved after = savedValues(*game);
        EXPECT_EQ(after["Qdou"], 1);
        EXPECT_EQ(after["QneziRkai"], 1);
        EXPECT_EQ(after["QneziLkai"], 1);
        // Starts a new game from the saved values, so what the device shows next comes from the
        // save and not from objects left on screen.
        inCorridor(after);
        tap("roukaL1");
        tap("Que1");
        EXPECT_EQ(view(), "ga1QueC");
        EXPECT_TRUE(shown("Qana1"));
        EXPECT_FALSE(shown("GAneziR1"));
        EXPECT_FALSE(shown("GAneziL1"));
    }
}

// The other screw's overlay on screen decides, not its flag.
TEST_F(Corridor, HoleOpensByWhatIsOnScreen) {
    // Flag and overlay are made to disagree. With the overlay shown the flag says the left screw
    // is out, and the hole must stay shut; with it hidden the flag says the screw is in, and the
    // hole must open.
    for (bool overlayShown : {true, false}) {
        SCOPED_TRACE(overlayShown);
        inCorridor({{"boxIN0", kCoin}, {"QneziLkai", 1}});
        tap("roukaL1");
        tap("Que1");
        ASSERT_FALSE(shown("GAneziL1"));
        d->GAneziL1->setShown(overlayShown);
        d->QneziLkai = overlayShown ? 1 : 0;
        tap("xbox0");
        tap("QneziR1");
        EXPECT_EQ(d->Qdou, overlayShown ? 0 : 1);
        EXPECT_EQ(shown("Qana1"), !overlayShown);
    }
}

// Plays the rest of device Q in one go: bottle 3 takes Qdou from 1 to 2 and comes back as bottle
// 2, then the can gives report 3 and the memo. HINT1 starts at 8 so that the can's step to 9 can
// be seen.
TEST_F(Corridor, BottleThreeFillsTheHoleThenTheCanGivesReportThree) {
    inCorridor({{"Qdou", 1},
                {"QneziRkai", 1},
                {"QneziLkai", 1},
                {"boxIN0", kCoin},
                {"boxIN1", kBottle3},
                {"item22[9]", 1},
                {"HINT1", 8}});
    tap("roukaL1");
    tap("Que1");
    // Any other item, or none, does nothing on the open hole.
    tap("Qana1");
    tap("xbox0");
    tap("Qana1");
    EXPECT_EQ(d->Qdou, 1);
    EXPECT_TRUE(unlocked(*d));

    tap("xbox1");
    ASSERT_EQ(d->onitem, "瓶３");
    markLog();
    tap("Qana1");
    EXPECT_TRUE(lockedOut(*d));
    EXPECT_FALSE(takes("xboS"));
    // Qdou changes together with the bottle at 1800 ms. Were it set at the tap, a save made during
    // the animation could hold the filled hole and the full bottle at once.
    EXPECT_EQ(d->Qdou, 1);  // the water is in when it leaves the bottle
    EXPECT_FALSE(shown("Qana1"));
    EXPECT_EQ(heard("coinOTaudio"), 1);
    expectPictures({{0, "ga1QtoW"}, {990, "ga1QtoW"}, {1000, "ga1QsitaA"}, {1790, "ga1QsitaA"}});
    EXPECT_EQ(d->box[1], "瓶３");
    game->advance(10);
    EXPECT_EQ(view(), "ga1QsitaW1");
    // Exchanged in the bottle's own slot; the coin in slot 0 is not touched.
    EXPECT_EQ(d->box[1], "瓶２");
    EXPECT_EQ(d->Qdou, 2);
    EXPECT_EQ(picture(d->box1), "simage4");
    EXPECT_EQ(d->item22[4], 1);
    EXPECT_EQ(d->onitem, "瓶３");  // the selection still names the old bottle, as the game has it
    EXPECT_EQ(heard("wBINaudio"), 1);
    // These times count on from 1800 ms, so the last picture is due 3100 ms after the tap, when
    // the spot returns and input opens.
    expectPictures({{600, "ga1QsitaW2"}, {1290, "ga1QsitaW2"}});
    EXPECT_TRUE(lockedOut(*d));
    game->advance(10);
    EXPECT_EQ(view(), "ga1QueD");
    EXPECT_TRUE(shown("Qana1"));
    EXPECT_TRUE(unlocked(*d));
    EXPECT_EQ(d->boSjo, 8);

    // The can comes out whatever is selected.
    tap("xbox0");
    markLog();
    tap("Qana1");
    EXPECT_EQ(view(), "ga1QueE");
    EXPECT_TRUE(lockedOut(*d));
    EXPECT_FALSE(shown("Qana1"));
    EXPECT_TRUE(shown("itemgazou"));
    EXPECT_TRUE(shown("waku"));
    EXPECT_EQ(picture(d->itemgazou), "ga1kan1");
    EXPECT_EQ(heard("KANkaaudio"), 1);
    EXPECT_EQ(d->HINT1, 9);
    game->advance(700);
    EXPECT_EQ(picture(d->itemgazou), "ga1kan2");
    game->advance(500);
    EXPECT_EQ(picture(d->itemgazou), "repX1");
    EXPECT_TRUE(shown("repGA"));
    EXPECT_EQ(picture(d->repGA), "repMOZI3");
    EXPECT_EQ(heard("Papaudio"), 2);
    // The report is not counted when its text appears at 1200 ms, only 800 ms later, 2000 ms after
    // the tap.
    EXPECT_EQ(d->repN, 0);
    game->advance(800);
    EXPECT_EQ(d->repN, 1);
    EXPECT_EQ(d->repGetX[3], 1);
    EXPECT_EQ(d->item22[10], 1);
    EXPECT_EQ(d->onitem, "メモ");
    // The memo goes to the first free slot, after the coin and the bottle.
    EXPECT_EQ(d->box[2], "メモ");

    tap("xbatu");
    EXPECT_TRUE(unlocked(*d));
    tap("xboS");
    EXPECT_EQ(view(), "ga1QzenB");
    tap("Qsita1");
    EXPECT_EQ(view(), "ga1QsitaW2");
    tap("xboS");
    tap("Que1");
    EXPECT_EQ(view(), "ga1QueE");
    EXPECT_FALSE(shown("Qana1"));

    Saved after = savedValues(*game);
    // Slots hold the item's index plus one, so bottle 2, item 4, is saved as 5.
    const Saved expected = {{"Qdou", 2},  {"item22[10]", 1}, {"repN", 1},      {"repGetX[3]", 1},
                            {"HINT1", 9}, {"boxIN1", 5},     {"boxIN2", kMemo}};
    for (const auto& [key, value] : expected) EXPECT_EQ(after[key], value) << key;
}

// Reports can be found in either order, and one memo serves them all. Neither a count of 1 nor a
// memo already in a slot may make the can look taken.
TEST_F(Corridor, CanIsStillThereAfterReportFiveWasFoundFirst) {
    inCorridor({{"Qdou", 2},
                {"QneziRkai", 1},
                {"QneziLkai", 1},
                {"boxIN0", kMemo},
                {"item22[15]", 1},
                {"repN", 1},
                {"repGetX[5]", 1},
                {"repKIX[1]", 5}});
    tap("roukaL1");
    EXPECT_EQ(view(), "ga1QzenB");
    tap("Que1");
    EXPECT_EQ(view(), "ga1QueD");
    ASSERT_TRUE(shown("Qana1"));
    tap("Qana1");
    // Covers the whole run of the can: 700, 500 and 800 ms up to the moment the report is counted.
    game->advance(2000);
    EXPECT_EQ(d->repN, 2);
    EXPECT_EQ(d->repGetX[3], 1);
    EXPECT_EQ(d->repGetX[5], 1);
    EXPECT_EQ(d->box[0], "メモ");
}

// No memo is held yet, so the can needs a slot of its own. With none free, the notice has to come
// before the can leaves the hole, or report 3 would be lost.
TEST_F(Corridor, CanWithAFullInventoryOnlyRunsTheNotice) {
    Saved full = {{"Qdou", 2}, {"QneziRkai", 1}, {"QneziLkai", 1}};
    testing::fillSaveSlots(full, kCoin);
    inCorridor(full);
    tap("roukaL1");
    tap("Que1");
    tap("Qana1");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_EQ(view(), "ga1QueD");
    EXPECT_TRUE(shown("Qana1"));
    EXPECT_NE(d->HINT1, 9);
    game->advance(1300);
    EXPECT_TRUE(unlocked(*d));
    EXPECT_FALSE(shown("motuNG"));
    EXPECT_EQ(d->item22[10], 0);
    EXPECT_EQ(d->repN, 0);
}

TEST_F(Corridor, SnakeEatsTheAppleAndThreatensOtherwise) {
    struct Case {
        int32_t slot0;  // -1: nothing selected
        bool fed;
    };
    for (const Case c : {Case{kApple, true}, Case{kCoin, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.slot0);
        // The case of -1 still puts the coin in slot 0 but never taps it, so it shows that an item
        // merely carried counts for nothing.
        inCorridor({{"boxIN0", c.slot0 < 0 ? kCoin : c.slot0}, {"HINT1", 10}});
        tap("roukaS1");
        EXPECT_EQ(view(), "ga1monH1");
        EXPECT_EQ(d->boSjo, 5);
        if (c.slot0 >= 0) tap("xbox0");
        markLog();
        tap("hebi1");
        EXPECT_TRUE(lockedOut(*d));
        EXPECT_TRUE(shown("hebi1"));  // the hotspots are not cleared
        // Input is refused by the lock and not by removing the spot, so a second tap cannot start
        // the scene twice.
        EXPECT_FALSE(takes("hebi1"));
        if (c.fed) {
            EXPECT_EQ(d->box[0], "空");
            // The apple is used up and the gate noted as open in the same tap, so a game left
            // during the scene cannot lose the one without gaining the other.
            EXPECT_EQ(d->hebiKAI, 1);  // with the apple; the gate shows open at the end
            EXPECT_EQ(d->HINT1, 11);
            EXPECT_EQ(heard("hebiAaudio"), 1);
            expectPictures({{0, "ga1monHA1"}, {1000, "ga1monHA1"}});
            EXPECT_TRUE(shown("GAhhkao"));
            EXPECT_EQ(heard("hebiXXaudio"), 1);
            // Counted from 1000 ms after the tap, where the call above stopped: the gate opens at
            // 1000 + 3090 + 10 = 4100 ms.
            expectPictures({{1500, "ga1monHA3"}, {2300, "ga1monHA4"}, {3090, "ga1monHA4"}});
            EXPECT_FALSE(shown("GAhhkao"));
            EXPECT_FALSE(shown("GAsss"));
            EXPECT_TRUE(lockedOut(*d));
            game->advance(10);
            EXPECT_EQ(view(), "ga1monB");
            EXPECT_TRUE(shown("GAsss"));
            EXPECT_EQ(d->hebiKAI, 1);
        } else {
            // The threat lasts 700 ms and ends on the picture it began with, changing no item,
            // flag or hint stage.
            expectPictures({{100, "ga1monH2"}, {300, "ga1monH1"}, {500, "ga1monH3"}, {690, "ga1monH3"}});
            EXPECT_TRUE(lockedOut(*d));
            game->advance(10);
            EXPECT_EQ(view(), "ga1monH1");
            EXPECT_EQ(heard("hebi1audio"), 2);
            EXPECT_EQ(d->hebiKAI, 0);
            EXPECT_EQ(d->HINT1, 10);
            EXPECT_EQ(d->box[0], "コイン");
        }
        EXPECT_TRUE(unlocked(*d));
        EXPECT_EQ(savedValues(*game)["hebiKAI"], c.fed ? 1 : 0);
    }
}

TEST_F(Corridor, RoomZTheSwordTheLeverAndTheFence) {
    // The snake gate is already open, so hebi1 leads through to room Z. The magic hand and the
    // coin fill slots 0 and 1, which puts the sword in slot 2.
    inCorridor({{"hebiKAI", 1}, {"boxIN0", kHand}, {"item22[14]", 1}, {"boxIN1", kCoin}, {"HINT1", 13}});
    tap("roukaS1");
    EXPECT_EQ(view(), "ga1monB");
    EXPECT_TRUE(shown("GAsss"));
    tap("hebi1");
    EXPECT_EQ(view(), "ga1ZsituB");
    EXPECT_EQ(d->boSjo, 6);
    for (const char* s : {"heisiD1", "reba1", "sod1", "GAsod1", "saku1"}) EXPECT_TRUE(shown(s)) << s;
    EXPECT_FALSE(shown("GAsss"));

    struct Look {
        const char* spot;
        const char* picture;
    };
    // While the fence is shut both spots are plain views one step deeper, at depth 7, without the
    // last door's spot.
    for (const Look& l : {Look{"heisiD1", "ga1heisiD"}, Look{"saku1", "ga1sakuM"}}) {
        tap(l.spot);
        EXPECT_EQ(view(), l.picture);
        EXPECT_EQ(d->boSjo, 7);
        EXPECT_FALSE(shown("Ltobira"));
        tap("xboS");
        EXPECT_EQ(view(), "ga1ZsituB");
    }

    // The sword.
    tap("sod1");
    EXPECT_EQ(d->box[2], "剣");
    EXPECT_EQ(d->item22[11], 1);
    EXPECT_EQ(d->KIROpoiYOU4, 5);
    // Taking the sword leaves the hint stage alone; the lever moves it from 13 to 15.
    EXPECT_EQ(d->HINT1, 13);
    EXPECT_FALSE(shown("sod1"));
    EXPECT_FALSE(shown("GAsod1"));
    tap("xbatu");

    // The lever: nothing but the magic hand pulls it.
    tap("reba1");
    EXPECT_EQ(view(), "ga1rebaA");
    // Tried first with nothing selected and then with the coin; neither may lock input or use up
    // the lever's spot.
    tap("rebaON1");
    tap("xbox1");
    tap("rebaON1");
    EXPECT_TRUE(unlocked(*d));
    EXPECT_TRUE(shown("rebaON1"));
    tap("xbox0");
    ASSERT_EQ(d->onitem, "マジックハンド");
    markLog();
    tap("rebaON1");
    EXPECT_TRUE(lockedOut(*d));
    EXPECT_FALSE(takes("xboS"));
    EXPECT_EQ(d->KIROpoiYOU12, 5);
    // The record and the hint stage change at the tap, while the fence's own flag waits for the
    // end of the scene.
    EXPECT_EQ(d->HINT1, 15);
    // From the tap the scene runs: the room returns by 1800 ms, the second fence picture is up by
    // 2600 ms, the fence counts as open at 3400 ms and input returns at 3600 ms.
    expectPictures({{100, "ga1sakuOP1A"}, {1000, "ga1sakuOP2B"}});
    EXPECT_EQ(d->boSjo, 6);
    game->advance(800);
    EXPECT_EQ(view(), "ga1ZsituB");
    EXPECT_EQ(picture(d->GAsakuOP1), "ga1sakuOP1");
    EXPECT_TRUE(shown("GAsakuOP1"));
    game->advance(800);
    EXPECT_EQ(picture(d->GAsakuOP1), "ga1sakuOP2");
    game->advance(790);
    // Ten milliseconds before the last fence picture the flag is still 0, so it changes with that
    // picture and not earlier.
    EXPECT_EQ(d->sakuKAI, 0);
    game->advance(10);
    EXPECT_EQ(d->sakuKAI, 1);
    EXPECT_EQ(picture(d->GAsakuOP1), "ga1sakuOP3");
    game->advance(190);
    EXPECT_TRUE(lockedOut(*d));
    game->advance(10);
    EXPECT_TRUE(unlocked(*d));
    EXPECT_EQ(heard("sakuKAIHOUaudio"), 3);
    EXPECT_TRUE(shown("heisiD1"));
    EXPECT_TRUE(shown("saku1"));
    // The lever has done its work and its spot does not come back, not even on a later return to
    // the room.
    EXPECT_FALSE(shown("reba1"));
    EXPECT_EQ(d->box[0], "マジックハンド");  // the hand is not used up

    // The fence now shows the way to the last door; back goes to the open gate.
    tap("saku1");
    // The same spot now leads to another picture, chosen by sakuKAI, and shows the last door's
    // spot with it.
    EXPECT_EQ(view(), "ga1LASTt");
    EXPECT_TRUE(shown("Ltobira"));
    tap("xboS");
    EXPECT_EQ(view(), "ga1ZsituB");
    EXPECT_FALSE(shown("reba1"));
    tap("xboS");
    // The gate is drawn without the sword's overlay now that the sword is gone, and the corridor
    // behind it has no overlay since the fence is open.
    EXPECT_EQ(view(), "ga1monC");
    EXPECT_FALSE(shown("GAsss"));
    tap("xboS");
    EXPECT_EQ(view(), "ga1roukaA");
    EXPECT_FALSE(d->GAroukaXX->shown());

    Saved after = savedValues(*game);
    EXPECT_EQ(after["sakuKAI"], 1);
    EXPECT_EQ(after["item22[11]"], 1);
    EXPECT_EQ(after["KIROpoiYOU4"], 5);
    EXPECT_EQ(after["KIROpoiYOU12"], 5);
    EXPECT_EQ(after["HINT1"], 15);
    EXPECT_EQ(after["boxIN2"], kSword);
}

TEST_F(Corridor, SwordStaysWithAFullInventory) {
    // The gate must be open for hebi1 to lead into the room rather than wake the snake.
    Saved full = {{"hebiKAI", 1}};
    testing::fillSaveSlots(full, kCoin);
    inCorridor(full);
    tap("roukaS1");
    tap("hebi1");
    tap("sod1");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(shown("sod1"));
    // The sword's spot and its overlay have to stay together: with only one of them left, the
    // sword would be visible but out of reach, or the other way round.
    EXPECT_TRUE(shown("GAsod1"));
    EXPECT_EQ(d->item22[11], 0);
    EXPECT_EQ(d->KIROpoiYOU4, 0);
    game->advance(1300);
    EXPECT_TRUE(unlocked(*d));
}

}  // namespace
}  // namespace mansion
