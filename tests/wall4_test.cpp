// Routes on wall 4: the table, the door's arrow dials, the back room and the bed box, played by
// taps from saved games.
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

constexpr int32_t kCoin = 6;

// Takes the entries by value and adds the seven slots, so a test can combine a full inventory with
// progress such as hako4kai.
Saved fullInventory(Saved s = {}) {
    testing::fillSaveSlots(s, kCoin);
    return s;
}

class Wall4 : public ::testing::Test, protected testing::House {
protected:
    // Null until launch, which points it at the director anew each time; tests that continue
    // several saves in a loop rely on that.
    GameDirector* d = nullptr;

    // Continues a saved game and turns right from wall 1 to wall 4.
    void launch(Saved saved) {
        continueGame(std::move(saved), 2100);
        d = &game->director();
        ASSERT_TRUE(unlocked(*d));
        tap("xboR");
        ASSERT_EQ(d->viewIDO, 4);
        markLog();
    }
    void inBackRoom(Saved saved) {
        // An already open door makes the knob lead straight into the back room, so no dials need
        // turning.
        saved["door4kai"] = 1;
        launch(saved);
        tap("door4");
        tap("doornobu4");
        ASSERT_EQ(view(), "ga5zen");
        markLog();
    }
    bool closeUpMode() const { return !d->boL->shown() && !d->boR->shown() && d->boS->shown(); }
    int positions() const {
        // Packs the five dials, each 1 to 4, into one decimal number with U1 first: all up is
        // 11111, and U1 down with the rest up is 31111. One comparison then covers them all.
        return d->nezi4U1m * 10000 + d->nezi4U2m * 1000 + d->nezi4S1m * 100 + d->nezi4S2m * 10 + d->nezi4S3m;
    }
    // Door dial taps U1, U2, S1, S2, S3.
    void turnDials(const std::vector<int>& taps) {
        // taps needs five entries in this order. A dial starts at 1 and wraps after 4, so n taps
        // leave it at n % 4 + 1.
        const char* dials[5] = {"Nbo4U1", "Nbo4U2", "Nbo4S1", "Nbo4S2", "Nbo4S3"};
        for (size_t k = 0; k < 5; ++k)
            for (int n = 0; n < taps[k]; ++n) tap(dials[k]);
    }
    // Bed box presses by arrow: U R S L.
    void press(const std::string& arrows) {
        for (char a : arrows) tap(std::string("Hbo") + a + "4");
    }
};

TEST_F(Wall4, TableOffersTheBookAndButtonThree) {
    launch({{"HINT1", 4}});
    EXPECT_TRUE(shown("GABLUEboZ"));
    tap("teble4");
    EXPECT_EQ(view(), "ga4teA");
    EXPECT_TRUE(closeUpMode());
    // With boSjo at 0 the back arrow goes straight to the wall. The book close-up keeps 0 as well,
    // so leaving it skips the table.
    EXPECT_EQ(d->boSjo, 0);
    EXPECT_FALSE(shown("GABLUEboZ"));
    for (const char* s : {"book4", "BLUEbo", "GABLUEbo"}) EXPECT_TRUE(shown(s)) << s;
    EXPECT_EQ(heard("idoaudio"), 1);

    tap("BLUEbo");
    EXPECT_EQ(d->box[0], "ボタン３");
    EXPECT_EQ(d->item22[2], 1);
    EXPECT_EQ(d->onitem, "ボタン３");
    EXPECT_TRUE(shown("itemgazou"));
    EXPECT_FALSE(shown("BLUEbo"));
    EXPECT_FALSE(shown("GABLUEbo"));
    EXPECT_EQ(d->HINT1, 4);
    tap("xbatu");

    // The book close-up; its buttons hand over to the guide book.
    markLog();
    tap("book4");
    EXPECT_EQ(view(), "ga4book");
    EXPECT_TRUE(shown("bookON"));
    EXPECT_TRUE(shown("bookOFF"));
    EXPECT_FALSE(shown("book4"));
    EXPECT_EQ(picture(d->nameG), "TENname");
    EXPECT_EQ(heard("book2audio"), 1);
    EXPECT_EQ(d->boSjo, 0);

    tap("xboS");
    EXPECT_EQ(view(), "ga4");
    EXPECT_FALSE(shown("GABLUEboZ"));
    tap("teble4");
    EXPECT_FALSE(shown("BLUEbo"));
    EXPECT_FALSE(shown("GABLUEbo"));
    EXPECT_EQ(savedValues(*game)["boxIN0"], 3);
}

// A pickup with seven full slots only runs the notice; the item stays for a later tap.
TEST_F(Wall4, PickupsWithAFullInventoryLeaveTheItem) {
    launch(fullInventory());
    tap("teble4");
    tap("BLUEbo");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(lockedOut(*d));
    EXPECT_TRUE(shown("BLUEbo"));
    EXPECT_EQ(d->item22[2], 0);
    game->advance(1300);
    EXPECT_TRUE(unlocked(*d));
    EXPECT_FALSE(shown("motuNG"));
    // The slot is freed by writing to the director directly, not by play. It is the last one, so
    // the pickup has to reach the seventh slot.
    d->box[6] = "空";
    tap("BLUEbo");
    EXPECT_EQ(d->box[6], "ボタン３");
    EXPECT_EQ(d->item22[2], 1);
}

TEST_F(Wall4, DoorDialsOpenOnlyDownRightUpLeftUp) {
    struct Case {
        std::vector<int> taps;  // per dial U1, U2, S1, S2, S3
        bool opens;
    };
    // The right end positions are 3, 2, 1, 4, 1 for U1 to S3. The third row gets there the long
    // way: 6, 5, 4, 7 and 8 taps leave the same remainders by 4 as 2, 1, 0, 3 and 0. The last
    // three rows miss by S3 one tap too far, by U1 and U2 swapped, and by S2 stopping at down
    // instead of left.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0, 0}, false}, {{2, 1, 0, 3, 0}, true},  {{6, 5, 4, 7, 8}, true},  // four taps bring a dial round
        {{2, 1, 0, 3, 1}, false}, {{1, 2, 0, 3, 0}, false}, {{2, 1, 4, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.taps));
        launch({{"HINT1", 12}});
        tap("door4");
        EXPECT_EQ(view(), "ga4door");
        EXPECT_TRUE(closeUpMode());
        tap("doornobu4");
        EXPECT_EQ(view(), "ga4nobu1");
        EXPECT_EQ(d->boSjo, 1);
        for (const char* s : {"nezi4U1", "nezi4U2", "nezi4S1", "nezi4S2", "nezi4S3"}) {
            EXPECT_TRUE(shown(s)) << s;
            EXPECT_EQ(picture(s), "yaziU");
        }
        turnDials(c.taps);
        // Index 0 is blank because positions count from 1; 7 taps give 7 % 4 + 1 = 4, yaziL.
        const char* arrows[5] = {"", "yaziU", "yaziR", "yaziS", "yaziL"};
        const char* displays[5] = {"nezi4U1", "nezi4U2", "nezi4S1", "nezi4S2", "nezi4S3"};
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(picture(displays[k]), arrows[c.taps[k] % 4 + 1]) << displays[k];
        const int before = positions();
        markLog();
        // The knob locks input at once for both outcomes, for 400 ms on a wrong setting and 700 ms
        // on the opening. The checks at 390 and 690 pin the moment of release down to 10 ms.
        tap("nobuKAI");
        EXPECT_TRUE(lockedOut(*d));
        EXPECT_FALSE(takes("nobuKAI"));
        if (!c.opens) {
            EXPECT_EQ(view(), "ga4nobu2");
            EXPECT_EQ(heard("sinTgaaudio"), 1);
            game->advance(390);
            EXPECT_TRUE(lockedOut(*d));
            game->advance(10);
            EXPECT_EQ(view(), "ga4nobu1");
            EXPECT_TRUE(unlocked(*d));
            // A wrong try keeps the dials, so the player can correct one instead of starting over.
            EXPECT_EQ(positions(), before);
            EXPECT_EQ(d->door4kai, 0);
            EXPECT_EQ(d->HINT1, 12);
            // Another try is allowed at once.
            EXPECT_TRUE(takes("nobuKAI"));
            continue;
        }
        EXPECT_EQ(view(), "ga4nobu3");
        EXPECT_EQ(heard("sinTopenaudio"), 1);
        EXPECT_EQ(d->door4kai, 1);
        EXPECT_EQ(d->HINT1, 5);  // set, not raised
        EXPECT_EQ(d->KIROpoiYOU10, 5);
        game->advance(690);
        EXPECT_TRUE(lockedOut(*d));
        game->advance(10);
        EXPECT_EQ(view(), "ga5zen");
        EXPECT_TRUE(unlocked(*d));
        EXPECT_EQ(d->boSjo, 1);
        for (const char* s : {"bed4", "cup4", "tenjo4", "danro4"}) EXPECT_TRUE(shown(s)) << s;
        for (const char* s : {"nezi4U1", "nezi4U2", "nezi4S1", "nezi4S2", "nezi4S3"}) EXPECT_FALSE(shown(s)) << s;
        Saved after = savedValues(*game);
        EXPECT_EQ(after["door4kai"], 1);
        EXPECT_EQ(after["HINT1"], 5);
        EXPECT_EQ(after["KIROpoiYOU10"], 5);
    }
}

// The dial and knob spots stay over the back room after the opening, as the game has it: a dial
// turns unseen and the knob plays the opening again.
TEST_F(Wall4, DialSpotsStayOverTheBackRoomAndTheKnobReplaysTheOpening) {
    launch({});
    tap("door4");
    tap("doornobu4");
    turnDials({2, 1, 0, 3, 0});
    tap("nobuKAI");
    game->advance(700);
    ASSERT_EQ(view(), "ga5zen");
    // Only the number moves, from 1 to 2; the arrow display stays hidden. Three more taps take S1
    // through 3 and 4 back to 1, which restores the opening combination before the knob is tapped.
    tap("Nbo4S1");
    EXPECT_EQ(d->nezi4S1m, 2);
    EXPECT_FALSE(shown("nezi4S1"));
    tap("Nbo4S1");
    tap("Nbo4S1");
    tap("Nbo4S1");
    markLog();
    tap("nobuKAI");
    EXPECT_EQ(view(), "ga4nobu3");
    EXPECT_EQ(heard("sinTopenaudio"), 1);
    game->advance(700);
    EXPECT_EQ(view(), "ga5zen");
    EXPECT_TRUE(unlocked(*d));
    // The next view clears them.
    tap("bed4");
    EXPECT_FALSE(shown("nobuKAI"));
    EXPECT_FALSE(shown("Nbo4U1"));
}

TEST_F(Wall4, BackArrowResetsTheDialsAndTheOpenDoorLeadsStraightIn) {
    launch({});
    tap("door4");
    tap("doornobu4");
    // Each dial now stands at 2. The back arrow has to reset the numbers, and the next visit has
    // to show the arrows up again, or pictures and positions would disagree.
    turnDials({1, 1, 1, 1, 1});
    tap("xboS");
    EXPECT_EQ(view(), "ga4door");
    EXPECT_EQ(positions(), 11111);
    EXPECT_FALSE(shown("nezi4U1"));
    EXPECT_EQ(d->boSjo, 0);
    tap("doornobu4");
    for (const char* s : {"nezi4U1", "nezi4S3"}) EXPECT_EQ(picture(s), "yaziU");
    turnDials({2, 1, 0, 3, 0});
    tap("nobuKAI");
    game->advance(700);

    // Back from the back room draws the door with its closing sound; the knob leads straight in.
    markLog();
    // Leaving the room plays the closing sound on top of the usual idoaudio; going in again plays
    // the opening sound without it.
    tap("xboS");
    EXPECT_EQ(view(), "ga4door");
    EXPECT_EQ(heard("sinTcloseaudio"), 1);
    EXPECT_EQ(heard("idoaudio"), 1);
    markLog();
    tap("doornobu4");
    EXPECT_EQ(view(), "ga5zen");
    EXPECT_EQ(heard("sinTopenaudio"), 1);
    EXPECT_EQ(heard("idoaudio"), 0);
    EXPECT_EQ(d->boSjo, 1);
    EXPECT_TRUE(shown("tenjo4"));
    EXPECT_FALSE(shown("nobuKAI"));
    tap("xboS");
    tap("xboS");
    EXPECT_EQ(view(), "ga4");
}

TEST_F(Wall4, BackRoomWithTheLadderAfterTheHatch) {
    inBackRoom({{"tenKAI", 1}});
    EXPECT_TRUE(shown("hasigo4"));
    EXPECT_TRUE(shown("GAhasigo"));
    EXPECT_FALSE(shown("tenjo4"));
}

TEST_F(Wall4, BackRoomCloseUpsAndTheirWayBack) {
    // Each row is one tap made from the view the row before left, so the order of rows matters.
    // back is the boSjo expected after the tap, and one value can serve several views: 3 belongs
    // to ga4heisiC, ga5hakoA and ga5e.
    struct Hop {
        const char* tap;
        const char* picture;
        std::vector<const char*> spots;
        int back;
        const char* sound;
        int sounds;  // times the sound plays
    };
    // clang-format off
    const std::vector<Hop> route = {
        {"bed4",     "ga5bed",    {"bedonL4", "heisiC4"}, 2, "idoaudio", 1},
        {"heisiC4",  "ga4heisiC", {"smk4"},               3, "idoaudio", 1},
        {"smk4",     "ga4smkC",   {},                     5, "idoaudio", 1},
        {"xboS",     "ga4heisiC", {"smk4"},               3, "idoaudio", 2},
        {"xboS",     "ga5bed",    {"bedonL4", "heisiC4"}, 2, "idoaudio", 1},
        {"bedonL4",  "ga5hakoA",  {"e4", "hako4"},        3, "idoaudio", 1},
        {"e4",       "ga5e",      {"eURA4"},              3, "KANkaaudio", 1},
        {"eURA4",    "ga5hakoA",  {"e4", "hako4"},        3, "KANkaaudio", 1},
        {"xboS",     "ga5bed",    {"bedonL4", "heisiC4"}, 2, "idoaudio", 1},
        {"xboS",     "ga5zen",    {"bed4", "cup4", "danro4", "tenjo4"}, 1, "idoaudio", 1},
        {"cup4",     "ga5cup1",   {"cupON4"},             2, "idoaudio", 1},
        {"cupON4",   "ga5cup2",   {"cupOFF4"},            2, "cupOTaudio", 1},
        {"cupOFF4",  "ga5cup1",   {"cupON4"},             2, "cupOFFaudio", 1},
        {"xboS",     "ga5zen",    {"bed4", "cup4", "danro4", "tenjo4"}, 1, "idoaudio", 1},
    };
    // clang-format on
    inBackRoom({});
    for (const Hop& s : route) {
        SCOPED_TRACE(std::string(s.tap) + " to " + s.picture);
        // Marking the log before each tap makes the sound count cover this tap alone; leaving
        // ga4smkC is the one step that plays idoaudio twice.
        markLog();
        tap(s.tap);
        EXPECT_EQ(view(), s.picture);
        for (const char* spot : s.spots) EXPECT_TRUE(shown(spot)) << spot;
        EXPECT_EQ(d->boSjo, s.back);
        EXPECT_EQ(heard(s.sound), s.sounds);
        EXPECT_TRUE(closeUpMode());
    }
}

TEST_F(Wall4, BedBoxOpensOnRightDownUpUpLeftDownRight) {
    inBackRoom({{"HINT1", 6}});
    tap("bed4");
    tap("bedonL4");
    tap("hako4");
    EXPECT_EQ(view(), "ga5hakoTEx");
    EXPECT_EQ(d->boSjo, 4);
    for (const char* s : {"HboU4", "HboR4", "HboS4", "HboL4", "YYU", "YYR", "YYS", "YYL"}) EXPECT_TRUE(shown(s)) << s;

    markLog();
    // Presses are counted in hako4doko and collected in hako4num as decimal digits, with U as 1, R
    // as 2, S as 3 and L as 4: R S U U L S gives 231143. The seventh press, R, completes the code.
    press("RSUULS");
    EXPECT_EQ(d->hako4doko, 6);
    EXPECT_EQ(d->hako4num, 231143);
    game->advance(200);
    tap("HboR4");
    // The flag is set at the press, while the opening is still to play. From here the clock runs
    // 200 ms to the green label, 400 to all labels yellow, 1200 to ga5hakoA and 2200 to the open
    // box, with input locked until then.
    EXPECT_EQ(d->hako4kai, 1);
    EXPECT_TRUE(lockedOut(*d));
    EXPECT_FALSE(takes("HboU4"));
    // Down from 4 to the value ga5hakoA uses, so the back arrow of the open box leads to the bed
    // and not to the closed box.
    EXPECT_EQ(d->boSjo, 3);
    EXPECT_EQ(heard("select05audio"), 7);
    EXPECT_EQ(d->tHboR4->colour(), kYellow);
    game->advance(200);
    EXPECT_EQ(d->tHboR4->colour(), kGreen);
    game->advance(200);
    EXPECT_EQ(heard("one11audio"), 1);
    for (TextLabel* l : {d->tHboU4, d->tHboR4, d->tHboS4, d->tHboL4}) EXPECT_EQ(l->colour(), kYellow);
    game->advance(800);
    EXPECT_EQ(view(), "ga5hakoA");
    for (const char* s : {"HboU4", "HboR4", "YYU", "YYL"}) EXPECT_FALSE(shown(s)) << s;
    game->advance(990);
    EXPECT_TRUE(lockedOut(*d));
    game->advance(10);
    EXPECT_TRUE(unlocked(*d));
    EXPECT_EQ(view(), "ga5hakoC");
    EXPECT_EQ(heard("reiKAIaudio"), 1);
    for (const char* s : {"e4", "apple4", "GAapple"}) EXPECT_TRUE(shown(s)) << s;
    EXPECT_EQ(d->HINT1, 6);

    tap("apple4");
    EXPECT_EQ(d->box[0], "りんご");
    EXPECT_EQ(d->item22[7], 1);
    EXPECT_FALSE(shown("apple4"));
    EXPECT_FALSE(shown("GAapple"));
    tap("xbatu");

    // Back goes to the bed; the box stays open, now empty, also after a relaunch.
    tap("xboS");
    EXPECT_EQ(view(), "ga5bed");
    Saved after = savedValues(*game);
    EXPECT_EQ(after["hako4kai"], 1);
    EXPECT_EQ(after["item22[7]"], 1);
    EXPECT_EQ(after["boxIN0"], 8);
    // Continues from the values the game itself saved, so the open box and the taken apple are
    // tested as stored. No code is needed this time.
    inBackRoom(after);
    tap("bed4");
    tap("bedonL4");
    markLog();
    tap("hako4");
    EXPECT_EQ(view(), "ga5hakoC");
    EXPECT_EQ(heard("idoaudio"), 1);
    EXPECT_EQ(heard("reiKAIaudio"), 1);
    EXPECT_FALSE(shown("apple4"));
    EXPECT_TRUE(shown("e4"));
    EXPECT_EQ(d->boSjo, 3);
}

TEST_F(Wall4, BedBoxJamsOnAWrongSeventhPressUntilTheBackArrow) {
    struct Case {
        const char* first;  // presses before the right sequence
        bool jams;
    };
    // The first three fill all seven places wrongly, two of them by the last press alone; the
    // fourth stops after four right presses.
    for (const Case c : {Case{"RSUULSU", true}, Case{"RSUULSS", true}, Case{"SSSSSSS", true}, Case{"RSUU", false}}) {
        SCOPED_TRACE(c.first);
        inBackRoom({});
        tap("bed4");
        tap("bedonL4");
        tap("hako4");
        press(c.first);
        if (c.jams) {
            EXPECT_EQ(d->hako4doko, 7);
            // Even the right code is ignored once seven wrong presses are in: further presses take
            // hako4doko to 100, and the box stays shut.
            press("RSUULSR");
            EXPECT_EQ(d->hako4doko, 100);
            EXPECT_EQ(d->hako4kai, 0);
            EXPECT_TRUE(unlocked(*d));
            // Drawing the box again does not clear the jam; the back arrow does.
            tap("xboS");
            EXPECT_EQ(view(), "ga5hakoA");
            EXPECT_EQ(d->hako4doko, 0);
            EXPECT_EQ(d->hako4num, 0);
            tap("hako4");
        } else {
            // A half-entered code is forgotten by the back arrow.
            tap("xboS");
            tap("hako4");
        }
        press("RSUULSR");
        EXPECT_EQ(d->hako4kai, 1);
        game->advance(2200);
        EXPECT_EQ(view(), "ga5hakoC");
        EXPECT_TRUE(unlocked(*d));
    }
}

// Leaving the box by the menu and continue keeps the count, as the game has it.
TEST_F(Wall4, BedBoxCountSurvivesLeavingWithoutTheBackArrow) {
    inBackRoom({});
    tap("bed4");
    tap("bedonL4");
    tap("hako4");
    press("RSUULS");
    // Reaches the title and returns by taps instead of launch, so the same game keeps running and
    // d stays valid. The door was opened before, so doornobu4 again leads straight in.
    tap("xmenu");
    tap("xmenuT");
    tap("xRal");
    game->advance(2500);
    tap("xstart");
    game->advance(2100);
    tap("xboR");
    tap("door4");
    tap("doornobu4");
    tap("bed4");
    tap("bedonL4");
    tap("hako4");
    EXPECT_EQ(d->hako4doko, 6);
    // One press is enough, since the six from before the menu still count.
    tap("HboR4");
    EXPECT_EQ(d->hako4kai, 1);
}

TEST_F(Wall4, LabelPressedTwiceTurnsGreenAfterTheFirstPress) {
    inBackRoom({});
    tap("bed4");
    tap("bedonL4");
    tap("hako4");
    tap("HboU4");
    game->advance(100);
    tap("HboU4");
    EXPECT_EQ(d->tHboU4->colour(), kYellow);
    // This is 200 ms after the first press but only 100 after the second: pressing again does not
    // put off the change back to green.
    game->advance(100);
    EXPECT_EQ(d->tHboU4->colour(), kGreen);
    EXPECT_EQ(d->tHboR4->colour(), kGreen);  // the scene's colour before any press
}

TEST_F(Wall4, AppleWithAFullInventoryStaysInTheBox) {
    // The saved hako4kai opens the box without the code, so hako4 leads to the apple at once.
    inBackRoom(fullInventory({{"hako4kai", 1}}));
    tap("bed4");
    tap("bedonL4");
    tap("hako4");
    tap("apple4");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(shown("apple4"));
    EXPECT_EQ(d->item22[7], 0);
    game->advance(1300);
    EXPECT_TRUE(unlocked(*d));
}

}  // namespace
}  // namespace mansion
