// The rooms' timed sequences that run under the input lock, and an item close-up opened and
// closed while one runs: the close gives back the slots only, the sequence gives back the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::lockedOut;
using testing::Saved;
using testing::unlocked;

// Slot save codes.
constexpr int32_t kBottle2 = 5, kCoin = 6, kApple = 8, kBottle3 = 10, kSword = 12, kHand = 15, kMirror = 17;

// The mirror in slot 6 is the close-up opened during the sequences.
Saved withMirror(Saved s) {
    s["boxIN6"] = kMirror;
    return s;
}

class LockedSequence : public ::testing::Test, protected testing::House {
protected:
    GameDirector* d = nullptr;

    void launch(Saved saved) {
        continueGame(withMirror(std::move(saved)), 2100);
        d = &game->director();
        ASSERT_TRUE(unlocked(*d));
    }
    void taps(const std::vector<std::string>& names) {
        for (const std::string& n : names) tap(n);
    }
    // Wall 4's back room, put up by the back arrow from one of its children.
    void toBackRoom() {
        tap("boR");
        d->boSjo = 2;
        d->idoRLkesi();
        tap("boS");
    }
    // Through wall 1's opened door into the corridor.
    void toCorridor() {
        d->idoRLkesi();
        d->boSjo = 2;
        tap("boS");
        tap("OtobiraKAI1");
    }
    void openMirror() {
        tap("Box6");
        tap("Box6");
        ASSERT_TRUE(shown("itemgazou"));
        ASSERT_TRUE(shown("batu"));
    }
};

enum class From { Wall1, BackRoom, Corridor };

struct Case {
    const char* name;
    Saved saved;
    From from;
    std::vector<std::string> start;  // the taps that start it, the last one included
    int64_t lastStepMs;              // from that last tap
    bool closeUpAtEnd;               // the last step opens a close-up of its own
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Sequences : public LockedSequence, public ::testing::WithParamInterface<Case> {};

std::vector<std::string> repeat(const std::string& name, int times) { return std::vector<std::string>(times, name); }
std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_P(Sequences, ACloseUpClosedMidwayGivesBackTheSlotsOnly) {
    const Case& c = GetParam();
    launch(c.saved);
    if (c.from == From::BackRoom) toBackRoom();
    if (c.from == From::Corridor) toCorridor();
    taps(c.start);
    const int64_t t0 = now();
    ASSERT_TRUE(lockedOut(*d));
    ASSERT_TRUE(d->lockedTimelineRunning());

    openMirror();
    tap("batu");
    EXPECT_FALSE(shown("itemgazou"));
    EXPECT_TRUE(lockedOut(*d));
    EXPECT_FALSE(d->xmenu->interactable());
    EXPECT_TRUE(refused("menu"));
    for (int k = 0; k < 6; ++k) EXPECT_TRUE(d->slotButton(k)->interactable()) << k;
    // A close-up opened and closed again changes nothing until the end.
    openMirror();
    tap("batu");

    advanceTo(t0 + c.lastStepMs - 10);
    EXPECT_TRUE(lockedOut(*d));
    EXPECT_TRUE(d->lockedTimelineRunning());
    advanceTo(t0 + c.lastStepMs);
    EXPECT_FALSE(d->lockedTimelineRunning());
    if (c.closeUpAtEnd) {
        ASSERT_TRUE(shown("batu"));
        tap("batu");
    }
    EXPECT_TRUE(unlocked(*d));
    // Over: a close-up closes as before.
    openMirror();
    tap("batu");
    EXPECT_TRUE(unlocked(*d));
}

// clang-format off
const Case kCases[] = {
    {"LampLock", {}, From::Wall1,
     {"kaidan1", "tobira1", "Ktobira1", "KtobiraOP1", "litWbo", "litWbo", "litYbo", "litRbo", "litBbo", "litRbo"},
     1500, false},
    {"HandFromStatue", {{"boxIN0", kHand}}, From::Wall1, {"kaidan1", "kaiRbo", "Box0", "heisi2MHbo"}, 3800, false},
    {"HandFromMark", {{"boxIN0", kHand}}, From::Wall1, {"kaidan1", "kaiRbo", "heisi2MARK", "Box0", "heisi2MHbo"}, 4800,
     false},
    {"LeftBox", {{"hakoLbo1set", 1}, {"hakoLbo2set", 1}, {"hakoLbo3set", 1}}, From::Wall1,
     join({{"kabin1", "kabinL1"}, repeat("hakoLboA1", 8), repeat("hakoLboB1", 2), repeat("hakoLboC1", 5)}), 2000,
     false},
    {"MiddleBox", {}, From::Wall1,
     {"kabin1", "kabinS1", "hakoSbo2no2", "hakoSbo1no3", "hakoSbo3no2", "hakoSbo3no1", "hakoSbo1no1", "hakoSbo1no2"},
     2400, false},
    {"RightBox", {}, From::Wall1,
     join({{"kabin1", "kabinR1"}, repeat("hakoRm1", 1), repeat("hakoRm2", 6), repeat("hakoRm3", 8),
           repeat("hakoRm4", 9)}),
     3000, false},
    {"FaucetHandle", {{"hakoRkai", 1}, {"boxIN0", kBottle2}}, From::Wall1,
     {"kabin1", "kabinR1", "hako1OPyou", "jiyagu1", "Box0", "jiyagu1"}, 2000, true},
    {"FaucetWater", {{"hakoRkai", 1}, {"boxIN0", kBottle2}}, From::Wall1,
     {"kabin1", "kabinR1", "hako1OPyou", "jiyagu1", "Box0", "suiZEN1"}, 1500, true},
    {"DoorDialsWrong", {}, From::Wall1, {"boR", "door4", "doornobu4", "nobuKAI"}, 400, false},
    {"DoorDialsRight", {}, From::Wall1,
     {"boR", "door4", "doornobu4", "Nbo4U1", "Nbo4U1", "Nbo4U2", "Nbo4S2", "Nbo4S2", "Nbo4S2", "nobuKAI"}, 700,
     false},
    {"BedBox", {}, From::BackRoom,
     {"bed4", "bedonL4", "hako4", "HboR4", "HboS4", "HboU4", "HboU4", "HboL4", "HboS4", "HboR4"}, 2200, false},
    {"Fire", {{"boxIN0", kBottle3}}, From::BackRoom, {"danro4", "Box0", "fire4"}, 1300, false},
    {"FireplaceBox", {{"danroFIREkesi", 1}}, From::BackRoom, {"danro4", "fire4"}, 1800, true},
    {"Hatch", {{"boxIN0", kSword}}, From::BackRoom, {"tenjo4", "Box0", "ten4"}, 1800, false},
    {"AtticPanel", {{"tenKAI", 1}}, From::BackRoom,
     join({{"hasigo4", "ten4", "tenPASS4"}, repeat("TPboUR", 4), repeat("TPboSR", 5), repeat("TPboSL", 9)}), 4500,
     false},
    {"FloorMemo", {{"tenKAI", 1}}, From::BackRoom, {"hasigo4", "ten4", "tenMEMO4"}, 800, true},
    {"DeviceQWater", {{"OTPkai", 1}, {"Qdou", 1}, {"boxIN0", kBottle3}}, From::Corridor,
     {"roukaL1", "Que1", "Box0", "Qana1"}, 3100, false},
    {"DeviceQCan", {{"OTPkai", 1}, {"Qdou", 2}}, From::Corridor, {"roukaL1", "Que1", "Qana1"}, 2000, true},
    {"SnakeApple", {{"OTPkai", 1}, {"boxIN0", kApple}}, From::Corridor, {"roukaS1", "Box0", "hebi1"}, 4100,
     false},
    {"SnakeThreat", {{"OTPkai", 1}}, From::Corridor, {"roukaS1", "hebi1"}, 700, false},
    {"Lever", {{"OTPkai", 1}, {"hebiKAI", 1}, {"boxIN0", kHand}}, From::Corridor,
     {"roukaS1", "hebi1", "reba1", "Box0", "rebaON1"}, 3600, false},
    {"FullInventoryNotice",
     {{"boxIN0", kBottle2}, {"boxIN1", kApple}, {"boxIN2", kBottle3}, {"boxIN3", kSword}, {"boxIN4", kHand},
      {"boxIN5", kCoin}},
     From::Wall1, {"kaidan1", "kaiL1", "kiroBO"}, 1300, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rooms, Sequences, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The way the lock was reached before: a close-up closed after the lamp lock's sixth press gave
// the menu back, the return to the title left the lock's last steps running, and they put the
// corridor door's hotspot over the title.
TEST_F(LockedSequence, TheMenuStaysShutUntilTheLampLockHasOpened) {
    launch({});
    taps({"kaidan1", "tobira1", "Ktobira1", "KtobiraOP1", "litWbo", "litWbo", "litYbo", "litRbo", "litBbo", "litRbo"});
    tap("Box6");
    tap("Box6");
    tap("wbatu");
    EXPECT_TRUE(refused("wmenu"));
    game->advance(1500);
    EXPECT_TRUE(shown("OtobiraKAI1"));
    EXPECT_TRUE(unlocked(*d));
    tap("wmenu");
    tap("wmenuT");
    tap("wRal");
    game->advance(3000);
    EXPECT_FALSE(shown("OtobiraKAI1"));
    EXPECT_TRUE(shown("hazimekara"));
}

// A sequence's steps cancelled before their end hold nothing either.
TEST_F(LockedSequence, CancelledStepsHoldNoLock) {
    launch({{"boxIN0", kApple}});
    d->issueLocked(std::span<const Cue>());
    EXPECT_FALSE(d->lockedTimelineRunning());
    taps({"kaidan1", "tobira1", "Ktobira1", "KtobiraOP1", "litWbo", "litWbo", "litYbo", "litRbo", "litBbo", "litRbo"});
    EXPECT_TRUE(d->lockedTimelineRunning());
    d->cancel(Step::TOTPkai1);
    EXPECT_TRUE(d->lockedTimelineRunning());
    d->cancel(Step::TOTPkai2);
    EXPECT_FALSE(d->lockedTimelineRunning());
    openMirror();
    tap("batu");
    EXPECT_TRUE(unlocked(*d));
}

}  // namespace
}  // namespace mansion
