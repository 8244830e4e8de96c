// The vases on wall 1 and the pedestal boxes, played through real taps from saved games.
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

using testing::Saved;

// Slot save codes of the three buttons.
constexpr int32_t kButton1 = 1, kButton2 = 2, kButton3 = 3;

// A saved game in progress, continued from the title and standing on wall 1.
struct Vases : testing::House {
    // Refers into the game that the House base owns, so it must not outlive this object; a
    // relaunch within a test needs a second Vases.
    GameDirector& d;

    // The House base is complete before members are initialised, which lets continued() start the
    // game and hand back the director that d is bound to.
    explicit Vases(Saved saved = {}) : d(continued(std::move(saved))) {}

    // Drops whatever was logged while the game was being continued, so the first events() in a
    // test holds just the sounds of that test's own taps.
    GameDirector& continued(Saved saved) {
        continueGame(std::move(saved), 1000);
        forgetLog();
        return game->director();
    }

    std::string text(TextLabel* label) const { return label->text(); }
    // Reads what has been written to the store, as opposed to the live fields in d. Comparing the
    // two tells whether a change has been saved yet.
    int32_t stored(const std::string& key) { return storeOf(*game).getInt(key); }

    // Vases close-up, then one box.
    void openBox(const std::string& box) {
        // The box hotspots are on screen only in the vases close-up, so kabin1 has to come first.
        // A test that is already at the vases taps the box directly instead.
        tap("kabin1");
        tap(box);
    }
    // Key value 1-9 of the keypad.
    void press(int v) {
        // Keys run row by row, three to a row. Key 6 gives row (6-1)/3+1 = 2 and column (6-1)%3+1
        // = 3, hence hakoSbo2no3; key 8 gives hakoSbo3no2. Values outside 1-9 would name no key of
        // the pad.
        const int row = (v - 1) / 3 + 1, column = (v - 1) % 3 + 1;
        tap("hakoSbo" + std::to_string(row) + "no" + std::to_string(column));
    }
    // Clicks the right box's dials from 0 to the given digits.
    void dialRight(const std::vector<int>& digits) {
        // One tap is one step of a dial, so a digit is a click count and 0 leaves the dial alone.
        // Counts above 9 go round: 11 clicks end on 1. The dials are named from 1 while k starts
        // at 0. The count is relative, so the result is the given digit only for a dial still at
        // 0.
        for (size_t k = 0; k < digits.size(); ++k) taps("hakoRm" + std::to_string(k + 1), digits[k]);
    }
};

// ---- the vases close-up ----

TEST(VasesCloseUp, OpensFromWall1WithTheSetButtonsAndBackReturnsToTheWall) {
    // Sockets 1 and 3 are filled and 2 is left empty, so each view must show the A and C buttons
    // without B.
    Vases v({{"hakoLbo1set", 1}, {"hakoLbo3set", 1}});
    EXPECT_TRUE(v.shown("bo1A"));
    v.tap("kabin1");
    EXPECT_EQ(v.view(), "ga1kabinA");
    for (const char* spot : {"kabinL1", "kabinS1", "kabinR1", "bo2A", "bo2C", "boS"})
        EXPECT_TRUE(v.shown(spot)) << spot;
    // The wall's own buttons and arrows have to go as well, or they could be tapped through the
    // close-up.
    for (const char* gone : {"bo2B", "bo1A", "bo1C", "kabin1", "boL", "boR"}) EXPECT_FALSE(v.shown(gone)) << gone;
    EXPECT_EQ(v.d.boSjo, 0);
    // events() empties the log as it reads it, so this also clears the way for whatever is checked
    // next.
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource idoaudio"}));

    v.tap("boS");
    EXPECT_EQ(v.view(), "ga1A");
    EXPECT_TRUE(v.shown("bo1A") && v.shown("bo1C") && v.shown("boL"));
}

// Each box close-up is a child of the vases: the back arrow draws them again.
TEST(VasesCloseUp, EveryBoxCloseUpLeadsBackToTheVases) {
    // A new game for each box, so that no state of one close-up can help the next one pass.
    for (const char* box : {"kabinL1", "kabinS1", "kabinR1"}) {
        SCOPED_TRACE(box);
        Vases v({{"hakoLbo2set", 1}});
        v.openBox(box);
        // All three boxes share back target 3, the vases, which is why a single back rule serves
        // them. The first boS below turns it to 0, the wall, and the second one goes there.
        EXPECT_EQ(v.d.boSjo, 3);
        EXPECT_FALSE(v.shown("bo2B"));
        EXPECT_FALSE(v.shown("kabinL1"));
        v.tap("boS");
        EXPECT_EQ(v.view(), "ga1kabinA");
        EXPECT_TRUE(v.shown("kabinS1") && v.shown("bo2B"));
        EXPECT_EQ(v.d.boSjo, 0);
        v.tap("boS");
        EXPECT_EQ(v.view(), "ga1A");
    }
}

// ---- left box ----

// The whole left box from a save with the three buttons in slots 0, 1 and 3, and the coin kept
// across a relaunch.
TEST(LeftBox, ButtonsDialsCoinAndRelaunch) {
    // Slot 2 is left empty on purpose: the buttons are found by the slot tapped, not by their
    // position in a packed row.
    Vases v({{"boxIN0", kButton1}, {"boxIN1", kButton2}, {"boxIN3", kButton3}});
    v.openBox("kabinL1");
    EXPECT_EQ(v.view(), "ga1hako1A");
    EXPECT_TRUE(v.shown("hakoLboSET") && v.shown("hakoNOBU"));
    EXPECT_FALSE(v.shown("hakoLboA1"));

    // For each slot, the three objects that appear when its button goes in: the button, its digit
    // and the dial to click.
    const std::vector<std::pair<std::string, std::vector<std::string>>> sockets = {
        {"box0", {"bo3A", "hakoLm1", "hakoLboA1"}},
        {"box1", {"bo3B", "hakoLm2", "hakoLboB1"}},
        {"box3", {"bo3C", "hakoLm3", "hakoLboC1"}},
    };
    // The same hotspot, hakoLboSET, serves all three sockets, and the item selected beforehand
    // decides which one is filled. The log is emptied between the two taps so that the sound of
    // selecting does not count.
    for (const auto& [slot, brought] : sockets) {
        v.tap(slot);
        v.events();
        v.tap("hakoLboSET");
        for (const auto& o : brought) EXPECT_TRUE(v.shown(o)) << o;
        EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource boSETaudio"}));
    }
    EXPECT_EQ(v.d.hakoLbo1set + v.d.hakoLbo2set + v.d.hakoLbo3set, 3);
    // "空" is the text of an empty slot. All seven are checked, so a used button must leave its
    // slot and nothing may move into another.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(v.d.box[k], "空") << k;

    // The third dial stops one click short of the code. At 8-2-4 input must still be free, which
    // shows that the click to 5, and not the last dial being touched, sets off the opening.
    v.taps("hakoLboA1", 8);
    v.taps("hakoLboB1", 2);
    v.taps("hakoLboC1", 4);
    EXPECT_EQ(v.text(v.d.xhakoLm3), "4");
    EXPECT_TRUE(unlocked(v.d));
    v.tap("hakoLboC1");  // 8-2-5
    EXPECT_EQ(v.text(v.d.xhakoLm3), "5");
    EXPECT_TRUE(lockedOut(v.d));
    EXPECT_FALSE(v.shown("hakoLboSET"));
    // Both steps are counted from the click that completed the code, so the second comes 1000 ms
    // after the first.
    EXPECT_EQ(dueTimes(*v.game, "Lpasskai1"), testing::at(v.game->engine().scheduler.now() + 1000));
    EXPECT_EQ(dueTimes(*v.game, "Lpasskai2"), testing::at(v.game->engine().scheduler.now() + 2000));

    v.events();
    v.game->advance(1000);
    EXPECT_EQ(v.view(), "ga1hako1B");
    // Stops 1 ms before the second step. The box counts as opened, and the coin appears, only when
    // that step runs at 2000 ms; until then hakoLkai is still 0, unlike the middle box, whose flag
    // is set at the tap.
    v.game->advance(999);
    EXPECT_FALSE(v.shown("coin1"));
    EXPECT_EQ(v.d.hakoLkai, 0);
    v.game->advance(1);
    EXPECT_EQ(v.view(), "ga1hako1X1");
    EXPECT_TRUE(v.shown("coin1"));
    EXPECT_FALSE(v.shown("bo3A") || v.shown("hakoLm1"));
    EXPECT_EQ(v.d.hakoLkai, 1);
    // Marks that an opened inside is on screen. The back arrow reads it to decide on the lid sound
    // and clears it again.
    EXPECT_EQ(v.d.aketaZO, 1);
    EXPECT_TRUE(unlocked(v.d));
    // The log was last emptied before the first step, so this covers both: the success sound at
    // 1000 ms, then the lid at 2000 ms.
    EXPECT_EQ(v.events(),
              (std::vector<std::string>{"sound audioSource boseikaiaudio", "sound audioSource hakoOPaudio"}));

    // The coin lands in slot 0, which the first button left empty, and taking it selects it and
    // opens its close-up straight away.
    v.tap("coin1");
    EXPECT_EQ(v.d.HINT1, 3);
    EXPECT_EQ(v.d.KIROpoiYOU2, 5);
    EXPECT_EQ(v.d.item22[5], 1);
    EXPECT_EQ(v.d.box[0], "コイン");
    EXPECT_EQ(v.d.onitem, "コイン");
    EXPECT_EQ(v.view(), "ga1hako1X2");
    EXPECT_FALSE(v.shown("coin1"));
    EXPECT_TRUE(v.shown("itemgazou"));
    // The hint stage is set before the close-up saves; the record is kept at once.
    EXPECT_EQ(v.stored("HINT1"), 3);
    EXPECT_EQ(v.stored("KIROpoiYOU2"), 5);
    v.tap("batu");
    EXPECT_EQ(v.stored("KIROpoiYOU2"), 5);

    // A second, separate game started from the values the first one saved. Only what reached the
    // store can pass over, so these checks cover saving and loading together.
    Vases again(savedValues(*v.game));
    EXPECT_EQ(again.d.box[0], "コイン");
    EXPECT_EQ(again.picture("box0"), "simage5");
    EXPECT_EQ(again.d.HINT1, 3);
    EXPECT_EQ(again.d.hakoLkai, 1);
}

// One tap on the socket hotspot with a given item and a given set of sockets already filled.
struct SocketCase {
    const char* name;
    Saved saved;              // slot 0's item and the sockets already filled
    std::vector<int> filled;  // sockets 1-3 filled after the tap
    bool usedUp;              // slot 0's item used up
};

// Makes a failing case print its name in place of the raw bytes of the struct.
void PrintTo(const SocketCase& c, std::ostream* os) { *os << c.name; }

class Sockets : public ::testing::TestWithParam<SocketCase> {};

// Selects slot 0 if it holds something, taps the socket hotspot once and compares both sides of
// the exchange: which sockets are filled and whether the item is gone. FilledSocketTakesNoMore
// shows why both are needed, since socket 2 reads filled either way and only the kept button tells
// that nothing was used up.
TEST_P(Sockets, TakeOnlyTheirOwnButtonOnce) {
    const SocketCase& c = GetParam();
    Vases v(c.saved);
    v.openBox("kabinL1");
    // Copied before the taps, because the slot itself may be emptied by them.
    const std::string held = v.d.box[0];
    if (held != "空") v.tap("box0");
    v.tap("hakoLboSET");
    const int flags[3] = {v.d.hakoLbo1set, v.d.hakoLbo2set, v.d.hakoLbo3set};
    std::vector<int> filled;
    // Turns the three flags into socket numbers counted from 1, so flags 1, 0, 1 become {1, 3}.
    for (int k = 0; k < 3; ++k)
        if (flags[k] == 1) filled.push_back(k + 1);
    EXPECT_EQ(filled, c.filled);
    // An item is used up only if there was one to begin with; the first half keeps NothingHeld,
    // whose slot is empty before and after, from counting.
    EXPECT_EQ(held != "空" && v.d.box[0] == "空", c.usedUp);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, Sockets, ::testing::Values(
    SocketCase{"Button1", {{"boxIN0", kButton1}}, {1}, true},
    SocketCase{"Button2", {{"boxIN0", kButton2}}, {2}, true},
    SocketCase{"Button3NextToTheOthers", {{"boxIN0", kButton3}, {"hakoLbo1set", 1}, {"hakoLbo2set", 1}}, {1, 2, 3}, true},
    SocketCase{"NothingHeld", {}, {}, false},
    SocketCase{"AnotherItem", {{"boxIN0", 6}}, {}, false},
    SocketCase{"FilledSocketTakesNoMore", {{"boxIN0", kButton2}, {"hakoLbo2set", 1}}, {2}, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A dial exists only for a set button, so two buttons cannot open the box.
TEST(LeftBox, NoDialWithoutItsButton) {
    Vases v({{"hakoLbo1set", 1}, {"hakoLbo2set", 1}});
    v.openBox("kabinL1");
    EXPECT_TRUE(v.shown("hakoLboA1") && v.shown("hakoLboB1"));
    EXPECT_FALSE(v.shown("hakoLboC1") || v.shown("hakoLm3") || v.shown("bo3C"));
    // Being hidden must also mean that the dial takes no tap, otherwise its digit could be turned
    // unseen.
    EXPECT_TRUE(v.refused("hakoLboC1"));
}

// Dials wrap from 9 to 0 and keep their digits when the close-up is left and entered again.
TEST(LeftBox, DialsWrapAndKeepTheirDigits) {
    Vases v({{"hakoLbo1set", 1}, {"hakoLbo2set", 1}, {"hakoLbo3set", 1}});
    v.openBox("kabinL1");
    v.taps("hakoLboA1", 9);
    EXPECT_EQ(v.text(v.d.xhakoLm1), "9");
    v.events();
    v.tap("hakoLboA1");
    // Lpassnum is indexed by dial number, so dial 1 is at index 1. The field and its label are
    // checked apart, as either could fail to wrap.
    EXPECT_EQ(v.d.Lpassnum[1], 0);
    EXPECT_EQ(v.text(v.d.xhakoLm1), "0");
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource caudio"}));
    v.taps("hakoLboA1", 8);
    v.taps("hakoLboB1", 2);

    // Two steps back, to the vases and then to the wall, because openBox starts from the wall.
    v.tap("boS");
    v.tap("boS");
    v.openBox("kabinL1");
    EXPECT_EQ(v.text(v.d.xhakoLm1), "8");
    EXPECT_EQ(v.text(v.d.xhakoLm2), "2");
    // Five clicks complete 8-2-5 only if the kept digits are still in the fields that are judged,
    // not merely drawn on the labels.
    v.taps("hakoLboC1", 5);
    EXPECT_TRUE(lockedOut(v.d));
    v.game->advance(2000);
    EXPECT_EQ(v.d.hakoLkai, 1);
}

// A wrong setting is never reported; the dials just keep turning.
TEST(LeftBox, WrongCodesStayShut) {
    // One click short, two reorderings, untouched dials, and a first dial one too far. The dials
    // are turned from first to last, and none of these passes through 8-2-5 on its way, which
    // would open the box early.
    const std::vector<std::vector<int>> wrong = {{8, 2, 4}, {8, 5, 2}, {2, 8, 5}, {0, 0, 0}, {9, 2, 5}};
    for (const auto& code : wrong) {
        Vases v({{"hakoLbo1set", 1}, {"hakoLbo2set", 1}, {"hakoLbo3set", 1}});
        v.openBox("kabinL1");
        v.taps("hakoLboA1", code[0]);
        v.taps("hakoLboB1", code[1]);
        v.taps("hakoLboC1", code[2]);
        // Longer than the 2000 ms the opening takes, so a late success would be seen here.
        v.game->advance(5000);
        EXPECT_EQ(v.d.hakoLkai, 0) << code[0] << code[1] << code[2];
        EXPECT_TRUE(unlocked(v.d));
        EXPECT_TRUE(dueTimes(*v.game, "Lpasskai2").empty());
    }
}

TEST(LeftBox, FullInventoryLeavesTheCoin) {
    // The box is opened in the save, which leaves the inventory as the one obstacle to taking the
    // coin.
    Saved full = {{"hakoLkai", 1}};
    testing::fillSaveSlots(full, 4);
    Vases v(full);
    v.openBox("kabinL1");
    v.tap("hako1OPyou");
    v.tap("coin1");
    EXPECT_TRUE(v.shown("coin1"));
    EXPECT_TRUE(v.shown("motuNG"));
    // A refused item must leave no trace: with the taken flag set the coin would be lost, and with
    // the hint raised the game would be ahead of the player.
    EXPECT_EQ(v.d.item22[5], 0);
    EXPECT_EQ(v.d.HINT1, 0);
    EXPECT_EQ(v.d.KIROpoiYOU2, 0);
    // The notice has to go by itself and give the input back, or the player would be stuck in
    // front of the coin.
    v.game->advance(1300);
    EXPECT_FALSE(v.shown("motuNG"));
    EXPECT_TRUE(unlocked(v.d));
}

// ---- middle box ----

struct KeypadCase {
    // A run of keypad presses and its outcome, with the number of times the wrong-entry sound is
    // heard over the whole run.
    const char* name;
    std::vector<int> keys;
    bool opens;
    int buzzers;
};

void PrintTo(const KeypadCase& c, std::ostream* os) { *os << c.name; }

class KeypadRoute : public ::testing::TestWithParam<KeypadCase> {};

// Entries are cut into blocks of six with no sliding window. ShiftedByOne shows it: 2-5-3-8-7-1 is
// judged and buzzes, and the final 2 merely begins a new entry, although the last six keys are the
// code. CodeAfterAWrongEntry shows the other side: after six wrong keys the next six start afresh
// and open the box.
TEST_P(KeypadRoute, JudgesOnlyTheSixthPress) {
    const KeypadCase& c = GetParam();
    Vases v;
    v.openBox("kabinS1");
    int buzzers = 0;
    for (int key : c.keys) {
        v.press(key);
        // 200 ms is as long as a pressed key stays lit, so each press is finished before the next
        // one.
        v.game->advance(200);
        for (const auto& s : v.events()) buzzers += s == "sound audioSource hazure2audio";
        if (v.d.hakoSkai == 1) break;
    }
    EXPECT_EQ(buzzers, c.buzzers);
    EXPECT_EQ(v.d.hakoSkai == 1, c.opens);
    // Covers the 2400 ms of the opening sequence; in the cases that fail it gives a wrongly
    // started one time to show.
    v.game->advance(3000);
    EXPECT_EQ(v.shown("mirror"), c.opens);
    EXPECT_TRUE(unlocked(v.d));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, KeypadRoute, ::testing::Values(
    KeypadCase{"Code", {5, 3, 8, 7, 1, 2}, true, 0},
    KeypadCase{"LastKeyWrong", {5, 3, 8, 7, 1, 3}, false, 1},
    KeypadCase{"FirstKeyWrongStillTakesSix", {4, 3, 8, 7, 1}, false, 0},
    KeypadCase{"FirstKeyWrongBuzzesAtTheSixth", {4, 3, 8, 7, 1, 2}, false, 1},
    KeypadCase{"CodeAfterAWrongEntry", {1, 1, 1, 1, 1, 1, 5, 3, 8, 7, 1, 2}, true, 1},
    KeypadCase{"ShiftedByOne", {2, 5, 3, 8, 7, 1, 2}, false, 1},
    KeypadCase{"RightKeysWrongOrder", {3, 5, 8, 7, 1, 2}, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(MiddleBox, KeysFlashLampsCountAndTheWrongEntryLeavesThemLit) {
    Vases v;
    v.openBox("kabinS1");
    EXPECT_EQ(v.view(), "ga1hako2A");
    EXPECT_TRUE(v.shown("hakoSbo3no3") && v.shown("hakoNOBU"));

    v.press(6);  // row 2, column 3
    EXPECT_TRUE(v.shown("hakoS2no3"));
    EXPECT_EQ(dueTimes(*v.game, "SxH2no3"), testing::at(v.game->engine().scheduler.now() + 200));
    v.game->advance(199);
    EXPECT_TRUE(v.shown("hakoS2no3"));
    v.game->advance(1);
    EXPECT_FALSE(v.shown("hakoS2no3"));
    EXPECT_TRUE(v.shown("hakoSm1"));
    EXPECT_FALSE(v.shown("hakoSm2"));

    // Pressed without any time passing, so quick presses must count in full. Each key is appended
    // as a decimal digit: 6 followed by four 1s gives 61111 with hakoSdoko at 5.
    for (int key : {1, 1, 1, 1}) v.press(key);
    EXPECT_EQ(v.d.hakoSdoko, 5);
    EXPECT_EQ(v.d.hakoSnum, 61111);
    for (const char* lamp : {"hakoSm1", "hakoSm2", "hakoSm3", "hakoSm4", "hakoSm5"}) EXPECT_TRUE(v.shown(lamp)) << lamp;
    // The sixth key is judged at once. Count and number return to 0, yet the lamps stay on so that
    // the player can see the failed entry.
    v.press(1);
    EXPECT_EQ(v.d.hakoSdoko, 0);
    EXPECT_EQ(v.d.hakoSnum, 0);
    EXPECT_TRUE(v.shown("hakoSm6"));
    EXPECT_EQ(v.picture("hakoSm6"), "hakoSmNG");
    EXPECT_TRUE(v.shown("hakoSm5"));

    // The first key of the next entry puts out the lamps of the old one and lights lamp 1 again.
    v.press(5);
    EXPECT_FALSE(v.shown("hakoSm6"));
    EXPECT_TRUE(v.shown("hakoSm1"));
    for (const char* lamp : {"hakoSm2", "hakoSm3", "hakoSm4", "hakoSm5"}) EXPECT_FALSE(v.shown(lamp)) << lamp;
}

TEST(MiddleBox, OpeningSequence) {
    Vases v;
    v.openBox("kabinS1");
    for (int key : {5, 3, 8, 7, 1}) v.press(key);
    v.events();
    // Read before the last key, since both steps are due relative to that press.
    const int64_t t0 = v.game->engine().scheduler.now();
    v.press(2);
    // Solved at the tap, and saved by the lock that follows.
    EXPECT_EQ(v.stored("hakoSkai"), 1);
    EXPECT_TRUE(lockedOut(v.d));
    // The keys disappear with the tap itself, not with the first step 400 ms later.
    EXPECT_FALSE(v.shown("hakoSbo1no1"));
    EXPECT_EQ(v.picture("hakoSm6"), "hakoSmOK");
    EXPECT_EQ(dueTimes(*v.game, "Spasskai1"), testing::at(t0 + 400));
    EXPECT_EQ(dueTimes(*v.game, "Spasskai2"), testing::at(t0 + 2400));
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource monPIaudio"}));

    v.game->advance(400);
    for (const char* lit : {"hakoS1no1", "hakoS2no2", "hakoS3no3", "hakoSm6"}) EXPECT_TRUE(v.shown(lit)) << lit;
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource boseikaiaudio"}));
    // Brings the clock to 2399 ms after the tap, 1 ms before the second step, where input must
    // still be locked.
    v.game->advance(1999);
    EXPECT_TRUE(lockedOut(v.d));
    v.game->advance(1);
    EXPECT_EQ(v.view(), "ga1mirrorA");
    EXPECT_TRUE(v.shown("mirror"));
    for (const char* gone : {"hakoS1no1", "hakoSm6", "hakoSm1", "hakoSbo2no2", "hakoNOBU"})
        EXPECT_FALSE(v.shown(gone)) << gone;
    EXPECT_EQ(v.d.aketaZO, 1);
    EXPECT_TRUE(unlocked(v.d));
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource hakoOPaudio"}));
}

// The back arrow forgets a half-entered code: without that the third press here would be judged.
TEST(MiddleBox, BackArrowRestartsTheCount) {
    Vases v;
    v.openBox("kabinS1");
    for (int key : {9, 9, 9}) v.press(key);
    v.tap("boS");
    EXPECT_EQ(v.d.hakoSdoko, 0);
    EXPECT_EQ(v.d.hakoSnum, 0);
    // The back arrow ended at the vases, so the box is tapped directly; openBox would look for
    // kabin1, which is not on screen here.
    v.tap("kabinS1");
    for (int key : {5, 3, 8, 7, 1, 2}) v.press(key);
    EXPECT_EQ(v.d.hakoSkai, 1);
}

// ---- right box ----

struct RightCase {
    // Click counts for the four dials, and whether they open the box.
    const char* name;
    std::vector<int> digits;
    bool opens;
};

void PrintTo(const RightCase& c, std::ostream* os) { *os << c.name; }

class RightBoxRoute : public ::testing::TestWithParam<RightCase> {};

// The code is 1-6-8-9. CodeAfterAFullTurn reaches it with 11, 16 and 18 clicks, so only where a
// dial ends matters. ThreeDialsOnly leaves the fourth at 0. The hint stage and jiyagu1 are checked
// along with the flag, so a box that stays shut must change none of them.
TEST_P(RightBoxRoute, OpensOnlyWithItsCode) {
    const RightCase& c = GetParam();
    Vases v;
    v.openBox("kabinR1");
    v.dialRight(c.digits);
    v.game->advance(3000);
    EXPECT_EQ(v.d.hakoRkai == 1, c.opens);
    EXPECT_EQ(v.d.HINT1 == 6, c.opens);
    EXPECT_EQ(v.shown("jiyagu1"), c.opens);
    EXPECT_TRUE(unlocked(v.d));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, RightBoxRoute, ::testing::Values(
    RightCase{"Code", {1, 6, 8, 9}, true},
    RightCase{"CodeAfterAFullTurn", {11, 16, 18, 9}, true},
    RightCase{"LastDialShort", {1, 6, 8, 8}, false},
    RightCase{"Swapped", {1, 6, 9, 8}, false},
    RightCase{"ThreeDialsOnly", {1, 6, 8}, false},
    RightCase{"LeftBoxCode", {8, 2, 5, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(RightBox, OpeningSequenceRaisesTheHintAtOnce) {
    Vases v;
    v.openBox("kabinR1");
    EXPECT_EQ(v.view(), "ga1hako3A");
    // Clicks go to hakoRm1-4 and the digits are read from xhakoRbo1-4. The left box has it the
    // other way round, with hakoLbo objects clicked and hakoLm labels read.
    v.dialRight({1, 6, 8, 8});
    EXPECT_EQ(v.text(v.d.xhakoRbo4), "8");
    const int64_t t0 = v.game->engine().scheduler.now();
    v.tap("hakoRm4");
    // The hint stage is raised by the click itself, whereas hakoRkai is checked only after the
    // sequence, 3000 ms later.
    EXPECT_EQ(v.d.HINT1, 6);
    EXPECT_TRUE(lockedOut(v.d));
    EXPECT_TRUE(v.shown("hakoRm1") && v.shown("hakoRm4"));
    EXPECT_FALSE(v.shown("hakoRbo1") || v.shown("hakoNOBU"));
    EXPECT_EQ(dueTimes(*v.game, "Rpasskai1"), testing::at(t0 + 1000));
    EXPECT_EQ(dueTimes(*v.game, "Rpasskai2"), testing::at(t0 + 3000));
    v.game->advance(1000);
    EXPECT_EQ(v.view(), "ga1hako3B");
    v.game->advance(2000);
    EXPECT_EQ(v.view(), "ga1hako3X");
    EXPECT_TRUE(v.shown("jiyagu1"));
    EXPECT_FALSE(v.shown("hakoRm1") || v.shown("suiZEN1") || v.shown("GAsuido"));
    EXPECT_EQ(v.d.hakoRkai, 1);
    EXPECT_EQ(v.d.aketaZO, 1);
    EXPECT_TRUE(unlocked(v.d));
}

TEST(RightBox, DialsKeepTheirDigitsAcrossTheBackArrow) {
    Vases v;
    v.openBox("kabinR1");
    // The second dial is never touched and the third goes all the way round, so both must read 0
    // for different reasons.
    v.dialRight({3, 0, 10, 9});
    EXPECT_EQ(v.text(v.d.xhakoRbo3), "0");
    v.tap("boS");
    v.tap("kabinR1");
    EXPECT_TRUE(v.shown("hakoRbo1"));
    EXPECT_EQ(v.text(v.d.xhakoRbo1), "3");
    EXPECT_EQ(v.text(v.d.xhakoRbo4), "9");
    EXPECT_EQ(v.d.Rpassnum[3], 0);
}

// ---- an opened box, visited again ----

struct InsideCase {
    // A box already opened in the save, with what its inside must and must not show. The item22
    // flags mark contents that were taken.
    const char* name;
    Saved saved;
    const char* box;
    const char* picture;
    std::vector<std::string> shown;
    std::vector<std::string> hidden;
};

void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.name; }

class LookInside : public ::testing::TestWithParam<InsideCase> {};

// An opened box still shows its closed lid first. One hotspot, hako1OPyou, stands for the lid of
// all three boxes, and tapping it must lead to the inside of the box that was entered.
TEST_P(LookInside, LidFirstThenTheInside) {
    const InsideCase& c = GetParam();
    Vases v(c.saved);
    v.openBox(c.box);
    EXPECT_TRUE(v.shown("hako1OPyou"));
    EXPECT_FALSE(v.shown("hakoNOBU"));
    v.events();
    v.tap("hako1OPyou");
    EXPECT_EQ(v.view(), c.picture);
    for (const auto& o : c.shown) EXPECT_TRUE(v.shown(o)) << o;
    for (const auto& o : c.hidden) EXPECT_FALSE(v.shown(o)) << o;
    EXPECT_FALSE(v.shown("hako1OPyou"));
    EXPECT_EQ(v.d.aketaZO, 1);
    EXPECT_EQ(v.d.donohako1, 0);
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource hakoOPaudio"}));

    // Back from an opened inside: the lid sound and the water stopped.
    v.tap("boS");
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource idoaudio", "sound audioSource hakoCLaudio",
                                                    "sound wwwaudio stop"}));
    // Cleared on the way out, so that the next back tap does not play the lid sound a second time.
    EXPECT_EQ(v.d.aketaZO, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LookInside, ::testing::Values(
    InsideCase{"LeftWithCoin", {{"hakoLkai", 1}, {"hakoLbo1set", 1}, {"hakoLbo2set", 1}, {"hakoLbo3set", 1}},
        "kabinL1", "ga1hako1X1", {"coin1"}, {"bo3A", "bo3B", "bo3C", "hakoLm1"}},
    InsideCase{"LeftCoinTaken", {{"hakoLkai", 1}, {"item22[5]", 1}}, "kabinL1", "ga1hako1X2", {}, {"coin1"}},
    InsideCase{"MiddleWithMirror", {{"hakoSkai", 1}}, "kabinS1", "ga1mirrorA", {"mirror"}, {"Mcard", "hakoSm6"}},
    InsideCase{"MiddleMirrorTaken", {{"hakoSkai", 1}, {"item22[16]", 1}}, "kabinS1", "ga1mirrorB", {"Mcard"}, {"mirror"}},
    InsideCase{"RightFaucet", {{"hakoRkai", 1}}, "kabinR1", "ga1hako3X", {"jiyagu1"},
        {"suiZEN1", "GAsuido", "hakoRbo1", "hakoRm1"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The lid of an opened left box shows the three set buttons, not the dials.
TEST(LookInside, OpenedLeftBoxShowsItsButtonsWithoutDials) {
    Vases v({{"hakoLkai", 1}, {"hakoLbo1set", 1}, {"hakoLbo2set", 1}, {"hakoLbo3set", 1}});
    v.openBox("kabinL1");
    // The same picture as for a shut box; what tells them apart is the objects drawn over it.
    EXPECT_EQ(v.view(), "ga1hako1A");
    EXPECT_TRUE(v.shown("bo3A") && v.shown("bo3B") && v.shown("bo3C"));
    EXPECT_FALSE(v.shown("hakoLboA1") || v.shown("hakoLm1") || v.shown("hakoLboSET"));
}

// Leaving a box that was never opened plays no lid sound.
TEST(LookInside, BackFromAClosedBoxIsQuiet) {
    Vases v;
    // aketaZO is still 0 here, so the back arrow has no lid to close.
    v.openBox("kabinR1");
    v.events();
    v.tap("boS");
    EXPECT_EQ(v.events(), (std::vector<std::string>{"sound audioSource idoaudio"}));
}

TEST(LookInside, KnobDoesNothing) {
    Vases v;
    v.openBox("kabinS1");
    v.events();
    // A copy of the picture name from before the tap, to show that the view has not moved.
    const std::string before = v.view();
    v.tap("hakoNOBU");
    EXPECT_TRUE(v.events().empty());
    EXPECT_EQ(v.view(), before);
    EXPECT_TRUE(v.shown("hakoNOBU"));
}

}  // namespace
}  // namespace mansion
