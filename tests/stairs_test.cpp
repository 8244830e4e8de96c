/*
 * Plays the staircase of wall 1 through simulated taps and checks the pictures, sounds, timers,
 * input lock and stored values that result. The fixture starts a game from a map of saved values;
 * its helpers tap along a fixed path or type a lamp code as letters. Tests read a step's due time
 * from the scheduler, then move time with advance() to reach it exactly. They follow the branches
 * off the stairs: the left steps with an item to take, the statue that needs the magic hand, and
 * the door with its knob and lamp panel. Sounds are checked by draining events() or by count(), so
 * where a test drains the log matters.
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

// Whole log lines, compared exactly with what events() returns. kDoor is expected in two places:
// when the solved door opens and when the knob is tried.
const std::string kMove = "sound audioSource idoaudio";
const std::string kPress = "sound audioSource monPIaudio";
const std::string kWrong = "sound audioSource hazure2audio";
const std::string kRight = "sound audioSource monOKaudio";
const std::string kDoor = "sound audioSource MONsimeaudio";

// A game continued from a save, standing on wall 1 with input unlocked.
class Stairs : public ::testing::Test, protected testing::House {
protected:
    // Can be called again within one test, which the loops use to start each case afresh. Clearing
    // the log last keeps sounds from starting the game out of the first check.
    void launch(testing::Saved saved) {
        continueGame(std::move(saved), 1000);
        forgetLog();
    }
    GameDirector& d() { return game->director(); }
    // True while at least one of the hand's timed steps is still scheduled, so a false result
    // shows that a tap on the statue started nothing.
    bool handPending() {
        for (const char* s : {"Theisi0", "Theisi1", "Theisi2", "Theisi3"})
            if (!dueTimes(*game, s).empty()) return true;
        return false;
    }
    bool closeUpMode() { return !shown("boL") && !shown("boR") && shown("boS"); }
    // Must start on wall 1, where kaidan1 is shown, because each tap reveals the spot for the next
    // one. It ends on the lamp panel, two views below the stairs.
    void openPanel() {
        tap("kaidan1");
        tap("tobira1");
        tap("Ktobira1");
        tap("KtobiraOP1");
    }
    // One letter is one lamp button, pressed in string order. FAIL() returns from the function it
    // stands in, so this must stay void, and a bad letter ends the pressing but not the calling
    // test.
    void press(const std::string& lamps) {
        for (char c : lamps) {
            switch (c) {
            case 'B':
                tap("litBbo");
                break;
            case 'Y':
                tap("litYbo");
                break;
            case 'R':
                tap("litRbo");
                break;
            case 'W':
                tap("litWbo");
                break;
            default:
                FAIL() << c;
            }
        }
    }
    // Index 0 to 5 are the lamps in press order and index 6 is the answer lamp, so five correct
    // presses read as five true and two false.
    std::vector<bool> lampsShown() {
        std::vector<bool> out;
        for (const char* n : {"OTPm1", "OTPm2", "OTPm3", "OTPm4", "OTPm5", "OTPm6", "OTPans"}) out.push_back(shown(n));
        return out;
    }
};

// boSjo holds where the back arrow leads: 0 to the wall, 1 to the stairs, 11 from the mark to the
// statue. Each step back must also set the value for the view it lands on, or the next tap on the
// arrow would go astray.
TEST_F(Stairs, CloseUpAndItsChildrenWithTheirBackTargets) {
    launch({});
    tap("kaidan1");
    EXPECT_EQ(picture("ga001"), "ga1no1");
    for (const char* n : {"tobira1", "kaiRbo", "kaiL1"}) EXPECT_TRUE(shown(n)) << n;
    EXPECT_FALSE(shown("kaidan1"));
    EXPECT_TRUE(closeUpMode());
    EXPECT_EQ(d().boSjo, 0);
    EXPECT_EQ(events(), std::vector<std::string>{kMove});

    struct Child {
        const char* spot;
        const char* picture;
        std::vector<const char*> spots;
        int back;
    };
    const Child children[] = {
        {"kaiL1", "ga1kaiL", {"kiroBO", "gaLS"}, 1},
        {"kaiRbo", "ga1heisi2A", {"heisi2MARK", "heisi2MHbo"}, 1},
        {"tobira1", "ga1no1no1", {"Ktobira1", "nobu1"}, 1},
    };
    // The children's spots exist on the stairs picture, so every pass has to return there.
    // Draining the log at the end drops the sound of going back, leaving exactly one move sound
    // for the next child.
    for (const Child& c : children) {
        SCOPED_TRACE(c.spot);
        tap(c.spot);
        EXPECT_EQ(picture("ga001"), c.picture);
        for (const char* n : c.spots) EXPECT_TRUE(shown(n)) << n;
        EXPECT_FALSE(shown("kaidan1"));
        EXPECT_EQ(d().boSjo, c.back);
        EXPECT_TRUE(closeUpMode());
        EXPECT_EQ(events(), std::vector<std::string>{kMove});
        // Back to the stairs, then the next child.
        tap("boS");
        EXPECT_EQ(picture("ga001"), "ga1no1");
        EXPECT_EQ(d().boSjo, 0);
        events();
    }
    EXPECT_EQ(picture("gaLS"), "ga1kaiLX");

    // Statue 2's mark is a child of the statue.
    tap("kaiRbo");
    tap("heisi2MARK");
    EXPECT_EQ(picture("ga001"), "ga1heisi2M");
    EXPECT_TRUE(shown("heisi2MHbo"));
    EXPECT_FALSE(shown("heisi2MARK"));
    EXPECT_EQ(d().boSjo, 11);
    tap("boS");
    EXPECT_EQ(picture("ga001"), "ga1heisi2A");
    // From the statue the arrow leads to the stairs, and from there to the wall.
    tap("boS");
    tap("boS");
    EXPECT_EQ(picture("ga001"), "ga1A");
    EXPECT_TRUE(shown("kaidan1"));
}

// Taking the item also selects it and opens its large picture, which holds the input lock until
// batu closes it. The view behind stays the left stairs, so boSjo remains 1.
TEST_F(Stairs, LeftStairsShowButtonTwoUntilItIsTaken) {
    launch({});
    tap("kaidan1");
    tap("kaiL1");
    tap("kiroBO");
    EXPECT_EQ(d().box[0], "ボタン２");
    EXPECT_EQ(d().item22[1], 1);
    EXPECT_EQ(d().onitem, "ボタン２");
    EXPECT_TRUE(shown("itemgazou"));
    EXPECT_EQ(picture("itemgazou"), "image1");
    EXPECT_EQ(picture("box0"), "simage1");
    EXPECT_FALSE(shown("kiroBO"));
    EXPECT_FALSE(shown("gaLS"));
    EXPECT_TRUE(lockedOut(d()));
    EXPECT_EQ(d().boSjo, 1);
    tap("batu");
    EXPECT_TRUE(unlocked(d()));
    EXPECT_EQ(storeOf(*game).getInt("item22[1]"), 1);
    // A slot is saved as the item number plus one, which leaves 0 for an empty slot: button 2 is
    // item 1 and is stored as 2.
    EXPECT_EQ(storeOf(*game).getInt("boxIN0"), 2);

    tap("boS");
    tap("kaiL1");
    EXPECT_EQ(picture("ga001"), "ga1kaiL");
    EXPECT_FALSE(shown("kiroBO"));
    EXPECT_FALSE(shown("gaLS"));
}

// Seven items in the seven slots.
const std::map<std::string, int32_t> kFullSlots = {{"boxIN0", 4},  {"boxIN1", 5},  {"boxIN2", 6}, {"boxIN3", 8},
                                                   {"boxIN4", 12}, {"boxIN5", 15}, {"boxIN6", 17}};

// No slot holds 2, the saved form of button 2, so the item is still there to be found. The refusal
// must change nothing: after 1300 ms the notice and the lock go, and the button can be tapped
// again.
TEST_F(Stairs, ButtonTwoWithFullSlotsShowsTheNoticeAndStays) {
    launch(kFullSlots);
    tap("kaidan1");
    tap("kaiL1");
    events();
    tap("kiroBO");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_TRUE(lockedOut(d()));
    EXPECT_EQ(events(), (std::vector<std::string>{"sound lightBELLaudio play lightBELLaudio", "clip motuNG www1"}));
    EXPECT_EQ(dueTimes(*game, "motiNGtime2"), testing::at(game->engine().scheduler.now() + 1300));
    game->advance(1300);
    EXPECT_FALSE(shown("motuNG"));
    EXPECT_TRUE(unlocked(d()));
    EXPECT_TRUE(shown("kiroBO"));
    EXPECT_TRUE(shown("gaLS"));
    EXPECT_EQ(d().item22[1], 0);
    EXPECT_FALSE(shown("itemgazou"));
}

// The sixth press records the solution at once, but the view follows in two timed steps with input
// locked throughout: the panel closes at 900 ms and the door opens at 1500 ms.
TEST_F(Stairs, LampCodeOpensTheWayToTheCorridor) {
    launch({});
    openPanel();
    EXPECT_EQ(picture("ga001"), "ga1no1no1no2");
    for (const char* n : {"litBbo", "litYbo", "litRbo", "litWbo"}) EXPECT_TRUE(shown(n)) << n;
    EXPECT_EQ(d().boSjo, 2);
    EXPECT_EQ(d().HINT2, 10);
    EXPECT_EQ(count("sound audioSource caudio"), 1);
    events();

    press("WWYRB");
    EXPECT_EQ(d().OTPdoko, 5);
    // Each colour adds a decimal digit in press order, with B as 1, Y as 2, R as 3 and W as 4, so
    // W W Y R B gives 44231.
    EXPECT_EQ(d().OTPnum, 44231);
    EXPECT_EQ(lampsShown(), (std::vector<bool>{true, true, true, true, true, false, false}));
    EXPECT_EQ(picture("OTPm1"), "ga1litW");
    EXPECT_EQ(picture("OTPm3"), "ga1litY");
    EXPECT_EQ(picture("OTPm5"), "ga1litB");
    // Taken before the final press, because both steps are due relative to that press.
    const int64_t t0 = game->engine().scheduler.now();
    press("R");
    EXPECT_EQ(count(kPress), 6);
    EXPECT_EQ(count(kRight), 1);
    EXPECT_EQ(count(kWrong), 0);
    EXPECT_EQ(d().OTPkai, 1);
    EXPECT_EQ(d().HINT1, 8);
    // Already stored before the door has visibly opened, so progress does not depend on the two
    // timers having run.
    EXPECT_EQ(storeOf(*game).getInt("OTPkai"), 1);
    EXPECT_EQ(storeOf(*game).getInt("HINT1"), 8);
    EXPECT_TRUE(lockedOut(d()));
    EXPECT_EQ(picture("OTPm6"), "ga1litR");
    EXPECT_EQ(picture("OTPans"), "ga1litOK");
    EXPECT_TRUE(shown("OTPm6"));
    EXPECT_TRUE(shown("OTPans"));
    for (const char* n : {"litBbo", "litYbo", "litRbo", "litWbo"}) EXPECT_FALSE(shown(n)) << n;
    EXPECT_EQ(dueTimes(*game, "TOTPkai1"), testing::at(t0 + 900));
    EXPECT_EQ(dueTimes(*game, "TOTPkai2"), testing::at(t0 + 1500));
    EXPECT_EQ(d().OTPdoko, 5);  // kept until the back arrow
    EXPECT_EQ(d().OTPnum, 44231);

    game->advance(900);
    EXPECT_EQ(lampsShown(), std::vector<bool>(7, false));
    EXPECT_EQ(picture("ga001"), "ga1no1no1");
    EXPECT_EQ(d().boSjo, 1);
    EXPECT_TRUE(lockedOut(d()));
    events();
    // 900 and 600 make 1500 ms, the moment of the second step. The log was drained just before, so
    // the door sound must come from this step alone.
    game->advance(600);
    EXPECT_EQ(events(), std::vector<std::string>{kDoor});
    EXPECT_EQ(picture("ga001"), "ga1no1no2");
    EXPECT_TRUE(shown("OtobiraKAI1"));
    EXPECT_FALSE(shown("Ktobira1"));
    EXPECT_FALSE(shown("nobu1"));
    EXPECT_TRUE(unlocked(d()));

    // Back to the stairs and in again: the door stays open, and so it does after a relaunch.
    tap("boS");
    EXPECT_EQ(d().OTPdoko, 0);
    EXPECT_EQ(d().OTPnum, 0);
    tap("tobira1");
    EXPECT_TRUE(shown("OtobiraKAI1"));
    EXPECT_FALSE(shown("Ktobira1"));
    EXPECT_FALSE(shown("nobu1"));
    // The saved values are passed by value, so they are read out of the running game before
    // continueGame() starts the next one.
    launch(savedValues(*game));
    tap("kaidan1");
    tap("tobira1");
    EXPECT_TRUE(shown("OtobiraKAI1"));
    EXPECT_FALSE(shown("Ktobira1"));
}

// The codes put the error in different places: the first three fail at the last press, BWYRBR at
// the first and WWYRRR at the fifth. An early error must stay silent until six lamps are lit, or
// the player could find the code one colour at a time.
TEST_F(Stairs, WrongLampCodesFailOnlyAtTheSixthPress) {
    // The code is W W Y R B R.
    const char* const wrong[] = {"WWYRBY", "WWYRBB", "WWYRBW", "BWYRBR", "WWYRRR", "RRRRRR", "WWYRBYW"};
    for (const char* code : wrong) {
        SCOPED_TRACE(code);
        launch({});
        openPanel();
        events();
        const std::string entry(code);
        press(entry.substr(0, 5));
        EXPECT_EQ(count(kWrong), 0);
        EXPECT_FALSE(shown("OTPans"));
        press(entry.substr(5, 1));
        EXPECT_EQ(count(kPress), 6);
        EXPECT_EQ(count(kWrong), 1);
        EXPECT_EQ(count(kRight), 0);
        EXPECT_EQ(d().OTPkai, 0);
        EXPECT_EQ(d().OTPdoko, 0);
        EXPECT_EQ(d().OTPnum, 0);
        EXPECT_TRUE(unlocked(d()));
        // After a failure the lamps stay lit although the entry is already reset to 0. The next
        // press clears them and lights the first one again.
        EXPECT_EQ(lampsShown(), std::vector<bool>(7, true));
        const char* sixth = entry[5] == 'R'   ? "ga1litR"
                            : entry[5] == 'Y' ? "ga1litY"
                            : entry[5] == 'B' ? "ga1litB"
                                              : "ga1litW";
        EXPECT_EQ(picture("OTPm6"), sixth);
        EXPECT_EQ(picture("OTPans"), "ga1litER");
        EXPECT_TRUE(dueTimes(*game, "TOTPkai1").empty());
        // The next press starts again from the first lamp.
        if (entry.size() == 7) {
            press(entry.substr(6));
            EXPECT_EQ(lampsShown(), (std::vector<bool>{true, false, false, false, false, false, false}));
            EXPECT_EQ(d().OTPdoko, 1);
        }
    }
}

// Both codes are entered without leaving the panel, so the second succeeds only if the failed
// sixth press cleared the digits and the position.
TEST_F(Stairs, AFailedAttemptIsFollowedByAFreshOne) {
    launch({});
    openPanel();
    press("WWYRBY");
    press("WWYRBR");
    EXPECT_EQ(d().OTPkai, 1);
    EXPECT_EQ(count(kWrong), 1);
    EXPECT_EQ(count(kRight), 1);
}

TEST_F(Stairs, BackArrowForgetsAHalfEnteredCode) {
    launch({});
    openPanel();
    press("WWYRB");
    tap("boS");
    EXPECT_EQ(picture("ga001"), "ga1no1no1");
    EXPECT_EQ(d().boSjo, 1);
    EXPECT_EQ(lampsShown(), std::vector<bool>(7, false));
    EXPECT_EQ(d().OTPdoko, 0);
    EXPECT_EQ(d().OTPnum, 0);
    tap("Ktobira1");
    tap("KtobiraOP1");
    // R is the missing sixth colour of the code entered before. Had the first five presses been
    // kept, this one would open the door; instead it lights lamp 1.
    press("R");
    EXPECT_EQ(d().OTPkai, 0);
    EXPECT_EQ(d().OTPdoko, 1);
    EXPECT_EQ(lampsShown(), (std::vector<bool>{true, false, false, false, false, false, false}));
    EXPECT_EQ(picture("OTPm1"), "ga1litR");
}

// The knob borrows the open door's picture for 200 ms, checked at 190 and again 10 ms later.
// OTPkai plays no part here: the closed door and its spots come back.
TEST_F(Stairs, KnobRattlesForAFifthOfASecondWithoutTheLock) {
    launch({});
    tap("kaidan1");
    tap("tobira1");
    events();
    tap("nobu1");
    EXPECT_EQ(picture("ga001"), "ga1no1no2");
    EXPECT_EQ(events(), std::vector<std::string>{kDoor});
    EXPECT_TRUE(unlocked(d()));
    EXPECT_EQ(d().boSjo, 1);
    game->advance(190);
    EXPECT_EQ(picture("ga001"), "ga1no1no2");
    game->advance(10);
    EXPECT_EQ(picture("ga001"), "ga1no1no1");
    EXPECT_TRUE(shown("nobu1"));
    EXPECT_TRUE(shown("Ktobira1"));
}

// The magic hand is item 14, saved as 15.
struct HandCase {
    const char* name;
    bool fromMark;
    // Listed by rising delay and ending with Theisi1, Theisi2 and Theisi3, since the test finds
    // Theisi1 by counting three from the end.
    std::vector<std::pair<const char*, int64_t>> steps;  // step and its delay in ms
};

// A pull started at the mark first returns to the whole statue, with the hand's picture still
// hidden. That adds the step Theisi0 and moves the others back by 1000 ms, for example Theisi1
// from 1500 to 2500.
TEST_F(Stairs, MagicHandPullsReportFiveOutOfTheStatue) {
    const HandCase cases[] = {
        {"from the statue", false, {{"Theisi1", 1500}, {"Theisi2", 2500}, {"Theisi3", 3800}}},
        {"from the mark", true, {{"Theisi0", 1000}, {"Theisi1", 2500}, {"Theisi2", 3500}, {"Theisi3", 4800}}},
    };
    for (const HandCase& c : cases) {
        SCOPED_TRACE(c.name);
        launch({{"boxIN0", 15}});
        tap("kaidan1");
        tap("kaiRbo");
        if (c.fromMark) tap("heisi2MARK");
        tap("box0");
        ASSERT_EQ(d().onitem, "マジックハンド");
        events();
        const int64_t t0 = game->engine().scheduler.now();
        tap("heisi2MHbo");
        EXPECT_TRUE(lockedOut(d()));
        EXPECT_EQ(d().boSjo, 1);
        EXPECT_EQ(picture("ga001"), "ga1heisi2A");
        EXPECT_EQ(shown("GAheis2MH"), !c.fromMark);
        for (const auto& [step, ms] : c.steps) EXPECT_EQ(dueTimes(*game, step), testing::at(t0 + ms)) << step;
        EXPECT_TRUE(events().empty());

        // Index 0 of three steps or index 1 of four. From here both cases share the same gaps:
        // 1000 ms to Theisi2 and 1300 ms to Theisi3.
        const int64_t theisi1 = c.steps[c.steps.size() - 3].second;
        game->advance(theisi1);
        EXPECT_TRUE(shown("GAheis2MH"));
        EXPECT_EQ(picture("GAheis2MH"), "ga1heisi2C");
        EXPECT_EQ(count("sound audioSource Papaudio"), 1);
        game->advance(1000);
        EXPECT_FALSE(shown("GAheis2MH"));
        EXPECT_TRUE(shown("itemgazou"));
        EXPECT_EQ(picture("itemgazou"), "repX1");
        EXPECT_EQ(picture("repGA"), "repMOZI5");
        // The report is on screen from Theisi2, but counts as owned, and releases the lock, only
        // at Theisi3.
        EXPECT_EQ(d().repGetX[5], 0);
        EXPECT_TRUE(lockedOut(d()));
        game->advance(1300);
        EXPECT_EQ(d().repGetX[5], 1);
        EXPECT_EQ(d().HINT3, 1);
        EXPECT_EQ(d().item22[15], 1);
        EXPECT_EQ(d().box[0], "マジックハンド");  // the hand stays
        EXPECT_EQ(d().box[1], "メモ");
        EXPECT_TRUE(unlocked(d()));
        EXPECT_EQ(storeOf(*game).getInt("repGetX[5]"), 1);

        // Once the report is out the statue takes the hand no more.
        tap("batu");
        tap("box0");
        events();
        tap("heisi2MHbo");
        EXPECT_TRUE(events().empty());
        EXPECT_TRUE(unlocked(d()));
        EXPECT_FALSE(handPending());
    }
}

// The saved numbers are one above the item numbers, and 0 leaves the slot empty, so that case has
// nothing to select.
TEST_F(Stairs, StatueIgnoresAnyOtherItemAndNoItem) {
    // Nothing selected, button 1, the mirror.
    for (int32_t held : {0, 1, 17}) {
        SCOPED_TRACE(held);
        launch({{"boxIN0", held}});
        tap("kaidan1");
        tap("kaiRbo");
        if (held != 0) tap("box0");
        events();
        tap("heisi2MHbo");
        EXPECT_TRUE(events().empty());
        EXPECT_TRUE(unlocked(d()));
        EXPECT_FALSE(shown("GAheis2MH"));
        EXPECT_FALSE(handPending());
    }
}

// The hand is not used up by the pull, so it frees no slot for the memo. The refusal therefore has
// to come before any step is scheduled.
TEST_F(Stairs, StatueWithFullSlotsShowsOnlyTheNotice) {
    std::map<std::string, int32_t> saved = kFullSlots;
    saved["boxIN5"] = 15;  // the hand among them
    launch(saved);
    tap("kaidan1");
    tap("kaiRbo");
    tap("box5");
    ASSERT_EQ(d().onitem, "マジックハンド");
    tap("heisi2MHbo");
    EXPECT_TRUE(shown("motuNG"));
    EXPECT_FALSE(shown("GAheis2MH"));
    EXPECT_FALSE(handPending());
    // Longer than the 3800 ms a pull from the statue takes, so a step started by mistake would
    // have handed out the report by now.
    game->advance(5000);
    EXPECT_EQ(d().repGetX[5], 0);
    EXPECT_TRUE(unlocked(d()));
}

}  // namespace
}  // namespace mansion
