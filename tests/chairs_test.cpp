/*
 * Plays the seat cipher, the two chairs, the coin and mirror boxes and the faucet by tapping named
 * objects, then compares pictures, director fields, sounds and saved values. A test launches from
 * a map of saved values, which also empties the event log, and after its taps reads events(),
 * which hands over what was logged since the last read. Tests of a box's contents call inBox after
 * the launch to set up the opened box by hand, and the faucet tests build on the same fixture.
 * Delays are checked by advancing the game's clock to just before their end and then onto it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::dueTimes;
using testing::lockedOut;
using testing::savedValues;
using testing::storeOf;
using testing::unlocked;

// Log entries are compared whole and in order, so an extra, missing or swapped sound fails a test.
const std::string kChair = "sound audioSource kusiaudio";
const std::string kHandle = "sound audioSource wKaudio";
const std::string kWaterOn = "sound wwwaudio play wwwaudio";
const std::string kWaterOff = "sound wwwaudio stop";
const std::string kPour = "sound audioSource cupOTaudio";
const std::string kFill = "sound audioSource wBINaudio";
const std::string kCard = "sound audioSource hako01OPaudio";

// Seven items in the seven slots.
const std::map<std::string, int32_t> kFullSlots = {{"boxIN0", 4},  {"boxIN1", 5},  {"boxIN2", 6}, {"boxIN3", 8},
                                                   {"boxIN4", 12}, {"boxIN5", 15}, {"boxIN6", 17}};

// A game continued from a save, standing on wall 1 with input unlocked.
class Chairs : public ::testing::Test, protected testing::House {
protected:
    // The log of the start itself is dropped, so the first events() after a launch holds only what
    // the test did.
    void launch(testing::Saved saved) {
        continueGame(std::move(saved), 1000);
        forgetLog();
    }
    // Asked of the current game at each call, so that a relaunch in mid-test leaves no reference
    // to the old director.
    GameDirector& d() { return game->director(); }

    // The inside of an opened box as its opening leaves it (the boxes themselves are drawn elsewhere):
    // the vases close-up is the parent, and the inside stays until the back arrow.
    void inBox(Picture* inside, std::initializer_list<SceneObject*> spots) {
        d().bokesi();
        d().idoRLkesi();
        d().ga001->image().setPicture(inside);
        for (SceneObject* o : spots) o->show();
        // These two fields stand for the tap that would have opened the box. From this state the
        // back arrow leads to the picture ga1kabinA, which the mirror and faucet tests rely on.
        d().boSjo = 3;
        d().aketaZO = 1;
        forgetLog();
    }
};

// The clear picture ga1isuS2 needs both conditions at once: the memo selected and report 1 found.
// The other three rows drop one condition each and must stay on ga1isuS1.
TEST_F(Chairs, SeatCipherReadsInClearWithReportOneOnly) {
    struct Case {
        const char* name;
        int32_t slot0;  // save code of the held item, 0 for none
        int32_t report1;
        const char* picture;
    };
    const Case cases[] = {
        {"memo with report 1", 7, 1, "ga1isuS2"},
        {"memo before report 1", 7, 0, "ga1isuS1"},
        {"another item after report 1", 6, 1, "ga1isuS1"},
        {"nothing held after report 1", 0, 1, "ga1isuS1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // repN counts the reports found, so it gets the same 0 or 1 as the flag of report 1 to
        // keep the saved state consistent.
        launch({{"boxIN0", c.slot0}, {"repGetX[1]", c.report1}, {"repN", c.report1}});
        tap("isu1");
        EXPECT_EQ(picture("ga001"), "ga1isu0");
        for (const char* n : {"isuRa1", "isuLa1", "isuSbo"}) EXPECT_TRUE(shown(n)) << n;
        EXPECT_FALSE(shown("isu1"));
        EXPECT_TRUE(shown("boS"));
        EXPECT_FALSE(shown("boL"));
        EXPECT_EQ(d().boSjo, 0);
        // The left chair is left out on purpose: the seat close-up must hide both its picture and
        // its push-back spot, and the way back must find it in place again.
        tap("isuLa1");  // a chair pulled out is hidden in the seat close-up
        tap("isuSbo");
        EXPECT_EQ(picture("ga001"), "ga1isuS1");
        EXPECT_TRUE(shown("isuANGO"));
        EXPECT_FALSE(shown("isuL"));
        EXPECT_FALSE(shown("isuLb1"));
        EXPECT_EQ(d().boSjo, 4);
        // Having the item in a slot is not enough, it has to be selected by a tap. With code 0 the
        // slot is empty and nothing is tapped.
        if (c.slot0 != 0) tap("box0");
        // Read only to empty the log, so that the check after the next tap proves that looking at
        // the cipher makes no sound.
        events();
        tap("isuANGO");
        EXPECT_EQ(picture("ga001"), c.picture);
        EXPECT_TRUE(events().empty());
        EXPECT_TRUE(shown("isuANGO"));
        EXPECT_EQ(d().boSjo, 4);
        // Back to the chairs, both in place, then to the wall.
        tap("boS");
        EXPECT_EQ(picture("ga001"), "ga1isu0");
        EXPECT_FALSE(shown("isuL"));
        EXPECT_TRUE(shown("isuLa1"));
        tap("boS");
        EXPECT_EQ(picture("ga001"), "ga1A");
    }
}

// Each chair pulled out is drawn: the left one with its own picture, the right one with button 1
// behind it until the button is taken.
TEST_F(Chairs, AChairPulledOutShowsItsPicture) {
    launch({});
    tap("isu1");
    tap("isuLa1");
    EXPECT_TRUE(shown("isuL"));
    EXPECT_EQ(picture("isuL"), "ga1isuL");
    tap("isuRa1");
    EXPECT_EQ(picture("isuR"), "ga1isuRx");
    tap("isuLa1");
    EXPECT_EQ(picture("isuL"), "ga1isuL");
}

// Follows the spots through a full cycle. A spot ending in a1 pulls a chair out and its b1 partner
// pushes it back, but isuRa1 has a second use: while button 1 is behind the chair it stays on
// screen, and another tap on it takes the button.
TEST_F(Chairs, OneChairOutAtATimeAndButtonOneBehindTheRight) {
    launch({});
    tap("isu1");
    events();

    tap("isuRa1");
    EXPECT_EQ(events(), std::vector<std::string>{kChair});
    EXPECT_TRUE(shown("isuR"));
    EXPECT_EQ(picture("isuR"), "ga1isuRx");
    EXPECT_TRUE(shown("isuRa1"));
    EXPECT_TRUE(shown("isuRb1"));
    // Set to 1 when the right chair comes out with the button behind it, and back to 0 when the
    // chair goes in. Were it left at 1, the next tap on isuRa1 could be taken for a grab at the
    // button instead of a pull.
    EXPECT_EQ(d().isuBOTANyou, 1);

    // The left chair puts the right one back, and the right one the left.
    tap("isuLa1");
    EXPECT_EQ(events(), std::vector<std::string>{kChair});
    EXPECT_TRUE(shown("isuL"));
    EXPECT_TRUE(shown("isuLb1"));
    EXPECT_FALSE(shown("isuLa1"));
    EXPECT_FALSE(shown("isuR"));
    EXPECT_FALSE(shown("isuRb1"));
    EXPECT_TRUE(shown("isuRa1"));
    EXPECT_EQ(d().isuBOTANyou, 0);
    tap("isuRa1");
    EXPECT_FALSE(shown("isuL"));
    EXPECT_FALSE(shown("isuLb1"));
    EXPECT_TRUE(shown("isuLa1"));
    EXPECT_TRUE(shown("isuR"));
    events();

    // The same spot again takes the button.
    tap("isuRa1");
    EXPECT_EQ(d().box[0], "ボタン１");
    EXPECT_EQ(d().item22[0], 1);
    EXPECT_EQ(d().onitem, "ボタン１");
    EXPECT_EQ(picture("box0"), "simage0");
    EXPECT_EQ(picture("itemgazou"), "image0");
    EXPECT_EQ(picture("isuR"), "ga1isuR");
    // With the button gone the spot has nothing left to do while the chair is out, so only isuRb1
    // remains to push it back.
    EXPECT_FALSE(shown("isuRa1"));
    EXPECT_TRUE(shown("isuRb1"));
    EXPECT_TRUE(lockedOut(d()));
    EXPECT_EQ(events(), std::vector<std::string>{"sound audioSource itemAaudio"});
    // Shuts the item close-up, which holds input locked; the taps that follow need it open again.
    tap("batu");

    // Pushed back and pulled out again, the chair has nothing behind it.
    tap("isuRb1");
    EXPECT_FALSE(shown("isuR"));
    EXPECT_FALSE(shown("isuRb1"));
    EXPECT_TRUE(shown("isuRa1"));
    EXPECT_EQ(d().isuBOTANyou, 0);
    tap("isuRa1");
    EXPECT_EQ(picture("isuR"), "ga1isuR");
    EXPECT_FALSE(shown("isuRa1"));
    EXPECT_TRUE(shown("isuRb1"));

    // The left chair pushed back by its own spot.
    tap("isuLa1");
    events();
    tap("isuLb1");
    EXPECT_EQ(events(), std::vector<std::string>{kChair});
    EXPECT_FALSE(shown("isuL"));
    EXPECT_FALSE(shown("isuLb1"));
    EXPECT_TRUE(shown("isuLa1"));

    // A relaunch keeps the button taken.
    launch(savedValues(*game));
    EXPECT_EQ(d().box[0], "ボタン１");
    tap("isu1");
    tap("isuRa1");
    EXPECT_EQ(picture("isuR"), "ga1isuR");
    EXPECT_FALSE(shown("isuRa1"));
}

TEST_F(Chairs, ButtonOneWithFullSlotsShowsTheNoticeAndStillPutsTheLeftChairBack) {
    launch(kFullSlots);
    tap("isu1");
    tap("isuRa1");
    // Taps cannot lead here, since pulling out one chair puts the other back, so the left chair is
    // shown directly on the objects.
    d().isuL->show();  // a left chair left out in the same instant
    d().isuLb1->show();
    events();
    tap("isuRa1");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(lockedOut(d()));
    // The notice brings its bell and its clip and nothing else: the left chair goes back without
    // the chair sound.
    EXPECT_EQ(events(), (std::vector<std::string>{"sound lightBELLaudio play lightBELLaudio", "clip motuNG www1"}));
    EXPECT_FALSE(shown("isuL"));
    EXPECT_FALSE(shown("isuLb1"));
    EXPECT_TRUE(shown("isuLa1"));
    game->advance(1300);
    EXPECT_TRUE(unlocked(d()));
    // The failed take changes nothing: the button is still behind the chair and its spot still on
    // screen, so the player can try again after freeing a slot.
    EXPECT_EQ(d().item22[0], 0);
    EXPECT_EQ(picture("isuR"), "ga1isuRx");
    EXPECT_TRUE(shown("isuRa1"));
}

TEST_F(Chairs, CoinSetsHintStageThreeAndRecordTwo) {
    // Starts above the expected stage, so the test can tell a plain assignment of 3 from a rule
    // that only ever raises the stage.
    launch({{"HINT1", 5}});
    inBox(d().ga1hako1X1, {d().coin1});
    tap("coin1");
    EXPECT_FALSE(shown("coin1"));
    EXPECT_EQ(d().onitem, "コイン");
    EXPECT_EQ(d().box[0], "コイン");
    EXPECT_EQ(d().item22[5], 1);
    EXPECT_EQ(picture("box0"), "simage5");
    EXPECT_EQ(picture("ga001"), "ga1hako1X2");
    EXPECT_TRUE(shown("itemgazou"));
    EXPECT_TRUE(lockedOut(d()));
    EXPECT_EQ(d().boSjo, 3);
    // The stage is set (down from 5 here) before the close-up saves; the record is kept at once,
    // the coin's slot with the next save.
    EXPECT_EQ(d().HINT1, 3);
    EXPECT_EQ(storeOf(*game).getInt("HINT1"), 3);
    EXPECT_EQ(d().KIROpoiYOU2, 5);
    EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU2"), 5);
    EXPECT_EQ(storeOf(*game).getInt("boxIN0"), 0);
    tap("batu");
    // A slot is saved as the item's index plus one, leaving 0 for an empty slot: the coin is item
    // 5, so 6 is stored.
    EXPECT_EQ(storeOf(*game).getInt("boxIN0"), 6);

    // The saved values are read from the old game before launch starts the new one from them.
    launch(savedValues(*game));
    EXPECT_EQ(d().box[0], "コイン");
    EXPECT_EQ(picture("box0"), "simage5");
    EXPECT_EQ(d().item22[5], 1);
}

TEST_F(Chairs, CoinWithFullSlotsStaysInTheBox) {
    launch(kFullSlots);
    inBox(d().ga1hako1X1, {d().coin1});
    tap("coin1");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(shown("coin1"));
    // The refusal has to come before any progress is noted: neither the hint stage nor, further
    // down, the item flag and the record may move while the coin stays in the box.
    EXPECT_EQ(d().HINT1, 0);
    EXPECT_EQ(picture("ga001"), "ga1hako1X1");
    game->advance(1300);
    EXPECT_TRUE(unlocked(d()));
    EXPECT_EQ(d().item22[5], 0);
    EXPECT_EQ(d().KIROpoiYOU2, 0);
    tap("coin1");  // still full: the notice again
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(shown("coin1"));
}

// Taking the mirror uncovers the card, whose two sides are two spots shown in turn: Mcard goes
// with ga1mirrorB and McardD with ga1mirrorC. Turning it is no step deeper, so boSjo stays 3 and
// the back arrow leaves the box at once.
TEST_F(Chairs, MirrorLeavesTheCardWhichTurnsBothWays) {
    launch({});
    inBox(d().ga1mirrorA, {d().mirror});
    tap("mirror");
    EXPECT_FALSE(shown("mirror"));
    EXPECT_TRUE(shown("Mcard"));
    EXPECT_EQ(picture("ga001"), "ga1mirrorB");
    EXPECT_EQ(d().box[0], "鏡");
    EXPECT_EQ(d().item22[16], 1);
    EXPECT_EQ(d().onitem, "鏡");
    EXPECT_EQ(picture("itemgazou"), "image16");
    EXPECT_EQ(d().KIROpoiYOU6, 5);
    EXPECT_EQ(d().boSjo, 3);
    tap("batu");
    EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU6"), 5);
    events();

    tap("Mcard");
    EXPECT_EQ(events(), std::vector<std::string>{kCard});
    EXPECT_FALSE(shown("Mcard"));
    EXPECT_TRUE(shown("McardD"));
    EXPECT_EQ(picture("ga001"), "ga1mirrorC");
    tap("McardD");
    EXPECT_EQ(events(), std::vector<std::string>{kCard});
    EXPECT_TRUE(shown("Mcard"));
    EXPECT_FALSE(shown("McardD"));
    EXPECT_EQ(picture("ga001"), "ga1mirrorB");
    EXPECT_EQ(d().boSjo, 3);
    tap("boS");
    EXPECT_EQ(picture("ga001"), "ga1kabinA");
}

// The card is uncovered only by a successful take, so Mcard must stay hidden along with the old
// picture.
TEST_F(Chairs, MirrorWithFullSlotsStaysInTheBox) {
    launch(kFullSlots);
    inBox(d().ga1mirrorA, {d().mirror});
    tap("mirror");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(shown("mirror"));
    EXPECT_FALSE(shown("Mcard"));
    EXPECT_EQ(picture("ga001"), "ga1mirrorA");
    EXPECT_EQ(d().KIROpoiYOU6, 0);
}

// ---- the faucet ----

class Faucet : public Chairs {
protected:
    // Bottle 2 (item 4, saved as 5) in slot 2 when asked.
    void open(bool bottle) {
        // Slot 1 is left empty between the coin and the bottle. A filled bottle that went to the
        // first free slot would land there, so finding it in slot 2 proves that it is exchanged in
        // place.
        launch(bottle ? std::map<std::string, int32_t>{{"boxIN0", 6}, {"boxIN2", 5}}
                      : std::map<std::string, int32_t>{});
        inBox(d().ga1hako3X, {d().jiyagu1});
    }
    // The picture is compared only while the overlay is shown; hidden, it may still hold the last
    // one, and callers pass an empty name.
    void water(bool running, const char* pic) {
        EXPECT_EQ(shown("GAsuido"), running);
        if (running) {
            EXPECT_EQ(picture("GAsuido"), pic);
        }
    }
};

// Jdou goes from 0 (off) to 1 (running) to 2 (stopping) and back to 0. The last step is the timer
// Tsui2, due 90 ms after the turn: at 80 ms the field is still 2, at 90 ms it is 0 and the overlay
// is gone.
TEST_F(Faucet, HandleTurnsTheWaterOnAndOff) {
    open(false);
    tap("jiyagu1");
    EXPECT_EQ(events(), (std::vector<std::string>{kHandle, kWaterOn}));
    EXPECT_EQ(d().Jdou, 1);
    EXPECT_TRUE(shown("suiZEN1"));
    water(true, "ga1hako3Y");

    const int64_t t = now();
    tap("jiyagu1");
    EXPECT_EQ(events(), (std::vector<std::string>{kHandle, kWaterOff}));
    EXPECT_EQ(d().Jdou, 2);
    EXPECT_FALSE(shown("suiZEN1"));
    water(true, "ga1hako3Z");
    EXPECT_EQ(dueTimes(*game, "Tsui2"), testing::at(t + 90));
    game->advance(80);
    EXPECT_EQ(d().Jdou, 2);
    game->advance(10);
    EXPECT_EQ(d().Jdou, 0);
    water(false, "");
    EXPECT_TRUE(unlocked(d()));

    tap("jiyagu1");
    EXPECT_EQ(d().Jdou, 1);
    water(true, "ga1hako3Y");
}

TEST_F(Faucet, TwoTurnsWithinTheStopLeaveTheWaterRunning) {
    open(false);
    tap("jiyagu1");
    tap("jiyagu1");
    game->advance(50);
    events();
    tap("jiyagu1");
    EXPECT_EQ(events(), (std::vector<std::string>{kHandle, kWaterOn}));
    // The third turn comes 50 ms into the stop and must cancel the timer. Left pending, it would
    // fire 40 ms later and shut off water that is running again; the 500 ms below go well past
    // that moment.
    EXPECT_TRUE(dueTimes(*game, "Tsui2").empty());
    EXPECT_EQ(d().Jdou, 1);
    EXPECT_TRUE(shown("suiZEN1"));
    water(true, "ga1hako3Y");
    game->advance(500);
    EXPECT_EQ(d().Jdou, 1);
    water(true, "ga1hako3Y");
}

struct FillCase {
    const char* name;
    const char* spot;
    int64_t ms;
};

TEST_F(Faucet, BottleTwoBecomesBottleThreeFromTheHandleOrTheWater) {
    // The same filling starts from either spot and differs only in the delay before Tsui1
    // exchanges the bottle.
    const FillCase cases[] = {{"handle", "jiyagu1", 2000}, {"water", "suiZEN1", 1500}};
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(true);
        tap("jiyagu1");
        tap("box2");
        ASSERT_EQ(d().onitem, "瓶２");
        events();
        const int64_t t = now();
        tap(c.spot);
        // With bottle 2 selected a tap on the handle fills instead of turning, so the handle's own
        // sound is absent in both cases.
        EXPECT_EQ(events(), (std::vector<std::string>{kWaterOff, kPour, kFill}));
        EXPECT_TRUE(lockedOut(d()));
        water(true, "ga1hako3bin");
        EXPECT_EQ(dueTimes(*game, "Tsui1"), testing::at(t + c.ms));
        EXPECT_EQ(d().Jdou, 1);
        // Stops 10 ms short of the exchange, at 1990 ms for the handle and 1490 ms for the water.
        game->advance(c.ms - 10);
        EXPECT_EQ(d().box[2], "瓶２");
        game->advance(10);
        EXPECT_EQ(d().box[2], "瓶３");
        EXPECT_EQ(d().box[0], "コイン");
        EXPECT_EQ(picture("box2"), "simage9");
        EXPECT_EQ(d().item22[9], 1);
        EXPECT_EQ(d().onitem, "瓶３");
        EXPECT_TRUE(shown("itemgazou"));
        EXPECT_EQ(picture("itemgazou"), "image9");
        EXPECT_EQ(events(), std::vector<std::string>{"sound audioSource itemAaudio"});
        EXPECT_TRUE(lockedOut(d()));  // until the close-up is shut
        water(false, "");
        // The filling hides the water but does not turn the faucet off: Jdou and the water's spot
        // stay as they were, which explains the turns at the end of the loop.
        EXPECT_EQ(d().Jdou, 1);
        EXPECT_TRUE(shown("suiZEN1"));
        tap("batu");
        EXPECT_TRUE(unlocked(d()));
        EXPECT_EQ(storeOf(*game).getInt("boxIN2"), 10);
        EXPECT_EQ(storeOf(*game).getInt("item22[9]"), 1);

        // The faucet still counts as running: the next turn only stops it, the one after starts it.
        events();
        tap("jiyagu1");
        EXPECT_EQ(events(), (std::vector<std::string>{kHandle, kWaterOff}));
        EXPECT_EQ(d().Jdou, 2);
        game->advance(90);
        tap("jiyagu1");
        EXPECT_EQ(events(), (std::vector<std::string>{kHandle, kWaterOn}));
        water(true, "ga1hako3Y");
    }
}

TEST_F(Faucet, WaterIgnoresAnyOtherItemAndNoItem) {
    open(true);
    tap("jiyagu1");
    // The empty name stands for no selection and is skipped by the check on its first character.
    // It has to run first, since box0 leaves the coin selected for the tap on the handle after the
    // loop.
    for (const char* slot : {"", "box0"}) {
        SCOPED_TRACE(slot);
        if (*slot) tap(slot);
        events();
        tap("suiZEN1");
        EXPECT_TRUE(events().empty());
        EXPECT_TRUE(unlocked(d()));
        EXPECT_TRUE(dueTimes(*game, "Tsui1").empty());
        water(true, "ga1hako3Y");
    }
    // On the handle any other item turns the water off.
    tap("jiyagu1");
    EXPECT_EQ(d().Jdou, 2);
    EXPECT_TRUE(dueTimes(*game, "Tsui1").empty());
}

TEST_F(Faucet, BackArrowStopsTheWaterAndTurnsTheFaucetOff) {
    open(false);
    tap("jiyagu1");
    events();
    tap("boS");
    EXPECT_EQ(events(),
              (std::vector<std::string>{"sound audioSource idoaudio", "sound audioSource hakoCLaudio", kWaterOff}));
    // Leaving goes straight to 0 without passing through the stopping state, so an opened faucet
    // is not found half shut later.
    EXPECT_EQ(d().Jdou, 0);
    water(false, "");
    EXPECT_FALSE(shown("suiZEN1"));
    EXPECT_EQ(picture("ga001"), "ga1kabinA");
}

TEST_F(Faucet, BackArrowDuringTheStopLeavesTheFaucetOff) {
    open(false);
    tap("jiyagu1");
    tap("jiyagu1");
    // Leaves while Tsui2 is still pending. Whether the timer is dropped or fires at 90 ms, the
    // faucet must end at 0 with no water on screen.
    tap("boS");
    EXPECT_EQ(d().Jdou, 0);
    game->advance(90);
    EXPECT_EQ(d().Jdou, 0);
    water(false, "");
}

}  // namespace
}  // namespace mansion
