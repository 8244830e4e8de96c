// Walls 2 and 3: the desk and bottle 1, statue A, the exit door and the escape ending, played
// through real taps from saved games.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::dueTimes;
using testing::lockedOut;
using testing::storeOf;
using testing::unlocked;

using testing::Saved;

// A save stores each slot as an item code under a boxIN key, while the running game keeps the
// item's name in d.box: 18 under boxIN2 comes back as "鍵" in box[2].
constexpr int32_t kKeyCode = 18;       // "鍵"
constexpr int32_t kFinalKeyCode = 11;  // "最終鍵"
constexpr int32_t kBottle1Code = 4;    // "瓶１"

// A saved game in progress, continued from the title and turned to wall 2 or 3.
struct Walls : testing::House {
    GameDirector& d;

    // A continued game starts at wall 1 and each boL tap goes one wall on, so wall 3 takes two
    // taps. Emptying the log afterwards keeps the sounds of these turns out of a test's first
    // events().
    Walls(int wall, Saved saved = {}) : d(continued(std::move(saved))) {
        for (int w = 1; w < wall; ++w) tap("boL");
        EXPECT_EQ(d.viewIDO, wall);
        forgetLog();
    }

    GameDirector& continued(Saved saved) {
        continueGame(std::move(saved), 1000);
        return game->director();
    }

    // One live slot is enough for true, so false is the stronger result: all seven refuse input.
    bool slotsTakeTaps() const {
        for (int k = 0; k < 7; ++k)
            if (d.slotButton(k)->interactable()) return true;
        return false;
    }
    // Exit door, knob, then the held slot selected.
    void toKeyhole(int slot = -1) {
        tap("tobira3");
        tap("nobu3");
        // The default of -1 selects nothing. Reading the log also empties it, so after the
        // events() call below the caller sees only what its next tap causes.
        if (slot >= 0) tap("box" + std::to_string(slot));
        events();
    }
};

// ---- wall 2 ----

TEST(Desk, Bottle1RouteAndTheDeskWithoutIt) {
    Walls w(2);
    EXPECT_TRUE(w.shown("GAbin2"));
    w.tap("tukue2");
    EXPECT_EQ(w.view(), "ga2tukueA");
    EXPECT_TRUE(w.shown("bin2") && w.shown("boS"));
    EXPECT_FALSE(w.shown("GAbin2") || w.shown("boL") || w.shown("heisiA2"));
    EXPECT_EQ(w.events(), (std::vector<std::string>{"sound audioSource idoaudio"}));

    w.tap("bin2");
    EXPECT_EQ(w.d.box[0], "瓶１");
    EXPECT_EQ(w.d.onitem, "瓶１");
    // A pickup leaves two separate traces, the name in the slot and a taken flag; the flag is what
    // the escape record reads later.
    EXPECT_EQ(w.d.item22[3], 1);
    EXPECT_EQ(w.d.KIROpoiYOU3, 5);
    EXPECT_EQ(w.d.HINT1, 0);
    EXPECT_EQ(w.view(), "ga2tukueB");
    EXPECT_FALSE(w.shown("bin2"));
    EXPECT_TRUE(w.shown("itemgazou"));
    w.tap("batu");

    // Wall 2 has the same picture ga2B with the bottle or without it, so only the hidden GAbin2
    // shows that it is gone.
    w.tap("boS");
    EXPECT_EQ(w.view(), "ga2B");
    EXPECT_FALSE(w.shown("GAbin2"));
    w.tap("tukue2");
    EXPECT_EQ(w.view(), "ga2tukueB");
    EXPECT_FALSE(w.shown("bin2"));
}

TEST(Desk, FullInventoryLeavesTheBottle) {
    Saved full;
    // With no free slot the pickup must leave the game as it was. Were the flag set here, the
    // bottle would vanish without ever reaching a slot.
    testing::fillSaveSlots(full, 2);
    Walls w(2, full);
    w.tap("tukue2");
    w.tap("bin2");
    EXPECT_TRUE(w.shown("bin2") && w.shown("motuNG"));
    EXPECT_EQ(w.d.item22[3], 0);
    EXPECT_EQ(w.d.KIROpoiYOU3, 0);
    EXPECT_TRUE(lockedOut(w.d));
    w.game->advance(1300);
    EXPECT_FALSE(w.shown("motuNG"));
    EXPECT_TRUE(unlocked(w.d));
    EXPECT_EQ(w.view(), "ga2tukueA");
}

TEST(StatueA, NearerLookAndBackTwice) {
    Walls w(2);
    w.tap("heisiA2");
    EXPECT_EQ(w.view(), "ga2heiseiA");
    EXPECT_TRUE(w.shown("smkA2") && w.shown("boS"));
    EXPECT_FALSE(w.shown("GAbin2") || w.shown("tukue2"));
    w.tap("smkA2");
    EXPECT_EQ(w.view(), "ga2smkA");
    EXPECT_FALSE(w.shown("smkA2"));
    // With boSjo at 1 the back arrow returns to the nearer view of the statue; only the tap after
    // that reaches the wall.
    EXPECT_EQ(w.d.boSjo, 1);
    EXPECT_EQ(w.events(), (std::vector<std::string>{"sound audioSource idoaudio", "sound audioSource idoaudio"}));

    w.tap("boS");
    EXPECT_EQ(w.view(), "ga2heiseiA");
    EXPECT_TRUE(w.shown("smkA2"));
    w.tap("boS");
    EXPECT_EQ(w.view(), "ga2B");
    EXPECT_TRUE(w.shown("tukue2") && w.shown("heisiA2") && w.shown("GAbin2") && w.shown("boL"));
}

// ---- wall 3 ----

TEST(ExitDoor, KnobAndBack) {
    Walls w(3);
    w.tap("tobira3");
    EXPECT_EQ(w.view(), "ga3no1");
    EXPECT_TRUE(w.shown("nobu3") && w.shown("boS"));
    EXPECT_FALSE(w.shown("tobira3") || w.shown("boR"));
    w.tap("nobu3");
    EXPECT_EQ(w.view(), "ga3no1no1");
    EXPECT_TRUE(w.shown("nobuKAGI3"));
    EXPECT_EQ(w.d.boSjo, 1);
    w.tap("boS");
    EXPECT_EQ(w.view(), "ga3no1");
    EXPECT_TRUE(w.shown("nobu3"));
    EXPECT_FALSE(w.shown("nobuKAGI3"));
    w.tap("boS");
    EXPECT_EQ(w.view(), "ga3");
    EXPECT_TRUE(w.shown("tobira3") && w.shown("boR"));
}

struct RattleCase {
    const char* name;
    Saved saved;  // slot 0's item, selected when there is one
};

void PrintTo(const RattleCase& c, std::ostream* os) { *os << c.name; }

class KeyholeRattle : public ::testing::TestWithParam<RattleCase> {};

TEST_P(KeyholeRattle, AnythingButTheKeyOnlyRattles) {
    Walls w(3, GetParam().saved);
    // "空" marks an empty slot, so NothingHeld taps the knob with nothing selected, while the other
    // cases select slot 0's item first.
    w.toKeyhole(w.d.box[0] == "空" ? -1 : 0);
    const int64_t t0 = w.now();
    w.tap("nobuKAGI3");
    EXPECT_EQ(w.view(), "ga3no1no2");
    EXPECT_EQ(w.events(), (std::vector<std::string>{"sound audioSource nobuaudio"}));
    EXPECT_TRUE(unlocked(w.d));
    EXPECT_TRUE(w.slotsTakeTaps());
    EXPECT_TRUE(dueTimes(*w.game, "OPmonitaon1").empty());
    // Each rattle sets the knob back after 0.2 s.
    w.game->advance(100);
    // Tapped again at t0 + 100, while the first reset is still waiting. The second tap adds its
    // own reset and leaves the first alone, hence 200 and 300; the later one finds the knob
    // already at rest.
    w.tap("nobuKAGI3");
    EXPECT_EQ(dueTimes(*w.game, "nobumonitaon1"), (std::vector<int64_t>{t0 + 200, t0 + 300}));
    w.game->advance(100);
    EXPECT_EQ(w.view(), "ga3no1no1");
    w.game->advance(100);
    EXPECT_EQ(w.view(), "ga3no1no1");
    EXPECT_EQ(w.d.KIROpoiYOU36, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, KeyholeRattle, ::testing::Values(
    RattleCase{"NothingHeld", {}},
    RattleCase{"FinalKey", {{"boxIN0", kFinalKeyCode}}},
    RattleCase{"Bottle1", {{"boxIN0", kBottle1Code}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// ---- the escape ending ----

TEST(EscapeEnding, RunsToTheClearScreen) {
    // The key lies in slot 2 with the slots before it empty, so the ending has to start from the
    // selected item and not from a fixed slot.
    Walls w(3, {{"boxIN2", kKeyCode}});
    w.toKeyhole(2);
    ASSERT_EQ(w.d.onitem, "鍵");
    const int64_t t0 = w.now();
    w.tap("nobuKAGI3");
    EXPECT_TRUE(lockedOut(w.d));
    EXPECT_FALSE(w.slotsTakeTaps());
    EXPECT_EQ(w.d.KIROpoiYOU36, 15);
    EXPECT_EQ(w.d.box[2], "鍵");  // the key is not used up

    // One step of the ending: milliseconds after the keyhole tap, the picture from then on, and
    // the exact log entries of that moment. An empty list demands silence.
    struct Frame {
        int64_t at;
        const char* picture;
        std::vector<std::string> sounds;
    };
    const std::vector<Frame> frames = {
        {500, "nobuG3", {"sound audioSource ka1audio"}},
        {1500, "nobuG4", {"sound audioSource key02audio"}},
        {2500, "OP1", {}},
        {3000, "OP2", {"sound audioSource nobuaudio"}},
        {4000, "OP25", {}},
        {5000, "OP3", {}},
        {6000, "OP4", {}},
        {7000, "OP4", {"sound audioSource last01audio", "clip last www00"}},
    };
    std::string previous = w.view();
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.at);
        // Stops 10 ms before the step, where the previous picture must still show, then crosses
        // it. From the 500 step to the 1500 step that is 1500 - 10 - 500 = 990, then 10.
        w.game->advance(t0 + f.at - 10 - w.now());
        EXPECT_EQ(w.view(), previous);
        previous = f.picture;
        // Drops what was logged up to here, so the comparison covers the step's own 10 ms.
        w.events();
        w.game->advance(10);
        EXPECT_EQ(w.view(), f.picture);
        EXPECT_EQ(w.events(), f.sounds);
        EXPECT_TRUE(lockedOut(w.d));
    }
    EXPECT_TRUE(w.shown("last"));

    // The loop ended at t0 + 7000, so this advances 4990 and the next 10 reach t0 + 12000, where
    // the clear screen must appear.
    w.game->advance(t0 + 11990 - w.now());
    EXPECT_FALSE(w.shown("clearG"));
    w.game->advance(10);
    EXPECT_TRUE(w.shown("clearG"));
    EXPECT_EQ(w.picture("clearG"), "CLga");
    EXPECT_EQ(w.events(), (std::vector<std::string>{"sound audioSource CLsaudio", "clip clearG CA"}));
    EXPECT_EQ(storeOf(*w.game).getInt("KIROpoiYOU36"), 15);
    EXPECT_EQ(dueTimes(*w.game, "rebixyu"), testing::at(t0 + 13200));
    EXPECT_EQ(dueTimes(*w.game, "CLbo"), testing::at(t0 + 13300));
    EXPECT_TRUE(lockedOut(w.d));
    EXPECT_FALSE(w.slotsTakeTaps());
}

// Without the slots switched off at the tap, the key's close-up would unlock input mid-ending.
TEST(EscapeEnding, SlotsRefuseTapsFromTheKeyholeTapOn) {
    // Slot 0 holds the selected key and slot 1 an item that is not selected, so both kinds of slot
    // are tried.
    Walls w(3, {{"boxIN0", kKeyCode}, {"boxIN1", kBottle1Code}});
    w.toKeyhole(0);
    w.tap("nobuKAGI3");
    for (int64_t t : {0, 300, 6000, 11000}) {
        w.game->advance(t == 0 ? 0 : 300);
        EXPECT_TRUE(w.refused("box0")) << t;
        EXPECT_TRUE(w.refused("box1")) << t;
        EXPECT_FALSE(w.shown("itemgazou"));
        EXPECT_TRUE(lockedOut(w.d));
    }
}

// Report 5's step gives the rooms back with the binder open; the key selected over it and used on
// the keyhole: the ending takes the close-up away, or its close button took taps over the ending
// and the clear screen.
TEST(EscapeEnding, TakesACloseUpLeftUnderTheRoomsAway) {
    Walls w(3, {{"boxIN0", kKeyCode}});
    w.toKeyhole();
    // Called directly instead of being reached by play. The ASSERTs around the slot tap make sure
    // that the close-up is up and survives the selection; otherwise the checks after the keyhole
    // tap would prove nothing.
    w.d.Theisi3();
    ASSERT_TRUE(w.shown("batu"));
    w.tap("box0");
    ASSERT_EQ(w.d.onitem, "鍵");
    ASSERT_TRUE(w.shown("batu"));
    w.tap("nobuKAGI3");
    for (int64_t t : {0, 6000, 14000}) {
        w.game->advance(t == 0 ? 0 : 7000);
        SCOPED_TRACE(t);
        for (const char* o : {"itemgazou", "batu", "repYOMU", "repGA"}) EXPECT_FALSE(w.shown(o)) << o;
        EXPECT_TRUE(w.refused("batu"));
        EXPECT_TRUE(lockedOut(w.d));
    }
    EXPECT_TRUE(w.shown("clearG"));
}

// A kill during the twelve seconds keeps the escape.
TEST(EscapeEnding, RecordsAreInTheStoreBeforeTheClearScreen) {
    Walls w(3, {{"boxIN0", kKeyCode}});
    w.toKeyhole(0);
    w.tap("nobuKAGI3");
    // Nothing advances the clock after the tap, so both values must have been stored by the tap
    // itself. KIROpoiYOU35 is 3 because no counted item was taken.
    EXPECT_EQ(storeOf(*w.game).getInt("KIROpoiYOU36"), 15);
    EXPECT_EQ(storeOf(*w.game).getInt("KIROpoiYOU35"), 3);
}

// record35 has two outcomes here: 3 when none of the counted flags is set, 0 as soon as one is.
struct CleanCase {
    const char* name;
    std::vector<int> taken;  // taken flags set in the save
    int record35;
};

void PrintTo(const CleanCase& c, std::ostream* os) { *os << c.name; }

class CleanEscape : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanEscape, Record35FromTheTakenFlags) {
    const CleanCase& c = GetParam();
    Saved saved = {{"boxIN0", kKeyCode}};
    // Sets the flag under a key such as item22[3] without putting the item in a slot; the key in
    // slot 0 is the only item held.
    for (int n : c.taken) saved["item22[" + std::to_string(n) + "]"] = 1;
    Walls w(3, saved);
    w.toKeyhole(0);
    w.tap("nobuKAGI3");
    EXPECT_EQ(w.d.KIROpoiYOU36, 15);
    EXPECT_EQ(w.d.KIROpoiYOU35, c.record35);
}

std::vector<CleanCase> cleanCases() {
    std::vector<CleanCase> out = {
        {"NothingTaken", {}, 3},
        // Buttons, apple, sword, magic hand, mirror and the key itself do not count.
        {"OnlyUnlistedItems", {0, 1, 2, 7, 11, 14, 16, 17}, 3},
        {"EverythingTaken", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}, 0},
    };
    static const char* const names[] = {"Flag3", "Flag4",  "Flag5",  "Flag6",  "Flag8",
                                        "Flag9", "Flag10", "Flag12", "Flag13", "Flag15"};
    // Runs parallel to names, so a new entry needs both arrays and the loop's 10. Each counted
    // flag gets a case of its own; these ten and the eight of OnlyUnlistedItems cover 0 to 17.
    const int flags[] = {3, 4, 5, 6, 8, 9, 10, 12, 13, 15};
    for (int k = 0; k < 10; ++k) out.push_back({names[k], {flags[k]}, 0});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, CleanEscape, ::testing::ValuesIn(cleanCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The record reads what was taken, not what the slots hold: a poured-out bottle still counts.
TEST(CleanEscape, ItemsNoLongerInTheSlotsStillCount) {
    Walls w(3, {{"boxIN0", kKeyCode}, {"item22[9]", 1}});
    // Checks the premise first: no slot but the key's holds anything, so the 0 below can come only
    // from flag 9.
    for (int k = 1; k < 7; ++k) EXPECT_EQ(w.d.box[k], "空");
    w.toKeyhole(0);
    w.tap("nobuKAGI3");
    EXPECT_EQ(w.d.KIROpoiYOU35, 0);
}

// The fades of the ending overlay exist, though nothing schedules them.
TEST(EscapeEnding, OverlayFadeSteps) {
    Walls w(3);
    const char* steps[] = {"OPmonitaon8",  "OPmonitaon9",  "OPmonitaon10", "OPmonitaon11", "OPmonitaon12",
                           "OPmonitaon13", "OPmonitaon14", "OPmonitaon15", "OPmonitaon16"};
    // The steps are called by name, with no time passing. Each sets the alpha of last, from 0.2 at
    // k = 0 to 1.0 at k = 8; the float comparison allows for the rounding of 0.1f * k.
    for (int k = 0; k < 9; ++k) {
        ASSERT_TRUE(w.d.call(steps[k]));
        EXPECT_FLOAT_EQ(w.d.last->image().colour().a, 0.2f + 0.1f * static_cast<float>(k)) << steps[k];
    }
}

}  // namespace
}  // namespace mansion
