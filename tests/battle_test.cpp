// The final confrontation: the last door, the prompt, the opening, the item window, the two taps,
// their windows and outcomes, and the stop lists against the timelines.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/house_fixture.h"
#include "world/battle/timelines.h"

namespace mansion {
namespace {

using testing::dueTimes;
using testing::savedValues;
using testing::startedGame;
using testing::storeOf;
using testing::unlocked;

constexpr const char* kSword = "剣";
constexpr const char* kMirror = "鏡";

std::map<std::string, int32_t> lastDoorSave(int32_t meduKO = 0) {
    return {{"sixyoki", 1},
            {"boxIN0", GameDirector::boxINhe(kSword)},
            {"boxIN1", GameDirector::boxINhe(kMirror)},
            {"boxIN2", GameDirector::boxINhe("コイン")},
            {"sakuKAI", 1},
            {"hebiKAI", 1},
            {"item22[11]", 1},
            {"item22[16]", 1},
            {"meduKO", meduKO}};
}

// A continued game standing in the view beyond the fence, with the sword, the mirror and the coin
// in slots 0 to 2, after the tap on the last door: its view is on screen.
class Battle : public ::testing::Test, protected testing::House {
protected:
    explicit Battle(int32_t meduKO = 0) : d(continued(meduKO)) {
        // The fence and room Z are drawn by their own room; here the view beyond the fence is set
        // up directly, in close-up mode as the player would stand there.
        d.idoRLkesi();
        d.ga001->image().setPicture(d.ga1LASTt);
        d.Ltobira->show();
        d.boSjo = 7;
        EXPECT_TRUE(takes("Ltobira"));
        // Log lines are counted from the view of the last door on.
        markLog();
    }
    GameDirector& continued(int32_t meduKO) {
        continueGame(lastDoorSave(meduKO), 2500);
        return game->director();
    }

    int started(const std::string& source) const {
        return countIf([&](const EventLog::Entry& e) { return e.line().rfind("sound " + source + " play", 0) == 0; });
    }

    // Prompt, Yes, the whole opening, OK: returns T0, the time of OK.
    int64_t toItemWindow() {
        EXPECT_TRUE(takes("Loku"));
        EXPECT_TRUE(takes("LbaOK"));
        game->advance(14100);
        EXPECT_TRUE(d.BAok->shown());
        EXPECT_TRUE(takes("BAok"));
        return now();
    }
    // The slot holding the item (selects it), then the first action button. Returns T1.
    int64_t firstTap(const std::string& slot) {
        if (!slot.empty()) {
            EXPECT_TRUE(takes(slot));
        }
        EXPECT_TRUE(takes("LBAbo"));
        return now();
    }
    bool gameOverScreen() const { return d.clearG->shown() && d.clearG->image().picture() == d.GOga; }
    bool gameOverButtons() const {
        return d.boTAI->shown() && d.boGOCONTE->shown() && d.boGOs->shown() && d.boGOz->shown();
    }

    GameDirector& d;
};

class AfterVictory : public Battle {
protected:
    AfterVictory() : Battle(1) {}
};

TEST_F(Battle, LastDoorViewAndPromptWithoutInputLock) {
    EXPECT_EQ(picture(d.ga001), "gaLmaeA");
    EXPECT_TRUE(d.Loku->shown());
    EXPECT_EQ(d.boSjo, 9);
    EXPECT_TRUE(d.boS->shown());

    ASSERT_TRUE(takes("Loku"));
    EXPECT_FALSE(d.Loku->shown());
    for (SceneObject* o : {d.LbaCOMEw, d.NOda, d.LbaOK}) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_EQ(started("lightBELLaudio"), 1);
    EXPECT_EQ(d.ALbaCOMEw->lastClip(), "www1");
    EXPECT_EQ(d.boSjo, 9);
    EXPECT_EQ(picture(d.ga001), "gaLmaeA");
    // Slots, back arrow and menu are off while the prompt is open; nothing else is locked.
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable());
    EXPECT_FALSE(d.xboS->interactable());
    EXPECT_FALSE(d.xmenu->interactable());
    EXPECT_FALSE(takes("boS"));
    EXPECT_TRUE(d.xLoku->interactable());

    // No: back at the door with everything given back; the prompt opens again as often as asked.
    ASSERT_TRUE(takes("NOda"));
    EXPECT_FALSE(d.LbaCOMEw->shown());
    EXPECT_FALSE(d.NOda->shown());
    EXPECT_FALSE(d.LbaOK->shown());
    EXPECT_TRUE(d.Loku->shown());
    EXPECT_EQ(count("sound audioSource Tnoaudio"), 1);
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d.slotButton(k)->interactable());
    EXPECT_TRUE(d.xboS->interactable());
    EXPECT_TRUE(d.xmenu->interactable());
    ASSERT_TRUE(takes("Loku"));
    EXPECT_TRUE(d.LbaOK->shown());
    EXPECT_EQ(game->engine().scheduler.pending(), 0u);
}

TEST_F(AfterVictory, DoorLeadsStraightIntoTheRoomBehindIt) {
    EXPECT_EQ(picture(d.ga001), "gaLlastB");
    const bool slot0 = d.slotButton(0)->interactable();
    ASSERT_TRUE(takes("Loku"));
    EXPECT_EQ(picture(d.ga001), "gaLSODb33");
    EXPECT_TRUE(d.Loku00->shown());
    EXPECT_FALSE(d.LbaCOMEw->shown());
    EXPECT_EQ(d.boSjo, 10);
    EXPECT_EQ(started("lightBELLaudio"), 0);
    EXPECT_EQ(count("sound audioSource idoaudio"), 1);
    EXPECT_EQ(d.slotButton(0)->interactable(), slot0);
    // Back from there draws the door after the victory.
    ASSERT_TRUE(takes("boS"));
    EXPECT_EQ(picture(d.ga001), "gaLlastB");
    EXPECT_TRUE(d.Loku->shown());
}

TEST_F(Battle, OpeningRunsItsTimelineAndTypesMedusasPages) {
    ASSERT_TRUE(takes("Loku"));
    ASSERT_TRUE(takes("LbaOK"));
    const int64_t y = now();
    EXPECT_FALSE(takes("LbaOK"));
    EXPECT_FALSE(d.xmenu->interactable());
    EXPECT_FALSE(d.xboS->interactable());
    EXPECT_EQ(picture(d.ga001), "gaLBm1");
    EXPECT_TRUE(d.labelA->shown() && d.labelB->shown());
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable());
    for (const auto& c : battle::kOpening) {
        const auto due = dueTimes(*game, std::string(GameDirector::stepName(c.step)));
        EXPECT_NE(std::find(due.begin(), due.end(), y + c.ms), due.end()) << GameDirector::stepName(c.step);
    }

    // The first page: typed from 1.2 s to 2.8 s on the guide's timetable with S2000M.
    advanceTo(y + 1100);
    EXPECT_TRUE(d.SSS1.sameArray(d.SSS1MEx1));
    EXPECT_TRUE(d.SSS2.sameArray(d.SSS2MEx1));
    EXPECT_EQ(dueTimes(*game, "S000"), testing::at(y + 1200));
    EXPECT_EQ(dueTimes(*game, "S2000M"), testing::at(y + 2000));
    EXPECT_EQ(dueTimes(*game, "S2004"), testing::at(y + 2250));
    EXPECT_EQ(dueTimes(*game, "S2015"), testing::at(y + 2800));
    EXPECT_TRUE(dueTimes(*game, "S2000").empty());
    advanceTo(y + 4500);
    EXPECT_TRUE(d.SSS1.sameArray(d.SSS1MEx2));
    EXPECT_TRUE(d.SSS2.sameArray(d.SSS2MEx2));
    EXPECT_EQ(dueTimes(*game, "DAMI"), testing::at(y + 6200));

    advanceTo(y + 4700);
    EXPECT_EQ(picture(d.ga001), "kuro");
    advanceTo(y + 4750);
    EXPECT_EQ(picture(d.ga001), "ga4heisiC");
    advanceTo(y + 9100);
    EXPECT_FALSE(d.nameG->shown());
    EXPECT_FALSE(d.labelA->shown());
    EXPECT_EQ(picture(d.nameG), "TENname");
    EXPECT_TRUE(d.HHaudio->playing());
    advanceTo(y + 13100);
    EXPECT_FALSE(d.HHaudio->playing());
    EXPECT_TRUE(d.LbaMIYUaudio->playing());
    EXPECT_TRUE(d.TBK000->shown());
    advanceTo(y + 14090);
    EXPECT_FALSE(d.BAok->shown());
    advanceTo(y + 14100);
    EXPECT_TRUE(d.BAok->shown() && d.BAmae->shown());
    EXPECT_FLOAT_EQ(d.lightBELLaudio->volume(), 1.2f);
    // The start panel waits as long as it takes.
    game->advance(60000);
    EXPECT_TRUE(d.BAok->shown());
    EXPECT_EQ(game->engine().scheduler.pending(), 0u);
}

TEST_F(Battle, ItemWindowIdlesThenTimesOutIntoTheGameOverScreen) {
    const int64_t t0 = toItemWindow();
    EXPECT_FALSE(takes("BAok"));
    EXPECT_FALSE(d.TBK000->shown());
    EXPECT_FALSE(d.ga001->shown());
    EXPECT_TRUE(d.ga002->shown() && d.LBAbo->shown());
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d.slotButton(k)->interactable());
    EXPECT_EQ(dueTimes(*game, "LBAtaiki2").size(), 15u);
    EXPECT_EQ(dueTimes(*game, "LBAtaiki3").size(), 8u);
    EXPECT_EQ(dueTimes(*game, "LBAtaiki1").size(), 7u);
    EXPECT_EQ(dueTimes(*game, "AnoLAST"), testing::at(t0 + 15050));
    // Medusa cycles 2, 3, 2, 1 every half second.
    const std::vector<std::string> cycle = {"gaLA2", "gaLA3", "gaLA2", "gaLA1"};
    for (int k = 1; k <= 8; ++k) {
        advanceTo(t0 + 500 * k);
        EXPECT_EQ(picture(d.ga002), cycle[static_cast<size_t>((k - 1) % 4)]) << k;
    }
    // Selecting an item changes nothing.
    ASSERT_TRUE(takes("box1"));
    advanceTo(t0 + 15000);
    EXPECT_EQ(picture(d.ga002), "gaLA3");
    advanceTo(t0 + 15050);
    EXPECT_FALSE(d.LBAbo->shown());
    EXPECT_FALSE(d.ga002->shown());
    EXPECT_TRUE(d.ga003->shown());
    EXPECT_EQ(picture(d.LbaEF), "gaLKOUti");
    EXPECT_FALSE(d.LbaEF->shown());
    advanceTo(t0 + 15050 + 1780);
    EXPECT_TRUE(d.LbaEF->shown());
    advanceTo(t0 + 15050 + 3280);
    EXPECT_EQ(d.xlabelC->text(), "石像となれっ！！！！！");
    EXPECT_TRUE(d.labelC->shown());
    advanceTo(t0 + 22640);
    EXPECT_FALSE(gameOverScreen());
    EXPECT_TRUE(d.clearG->shown());
    EXPECT_EQ(picture(d.clearG), "GO1");
    advanceTo(t0 + 22650);
    EXPECT_TRUE(gameOverScreen());
    // The effect overlay would otherwise stay over the game-over screen.
    EXPECT_FALSE(d.LbaEF->shown());
    EXPECT_FALSE(d.labelC->shown());
}

// Taps just inside and just outside each window.
TEST_F(Battle, FirstWindowClosesAtTheTimeout) {
    const int64_t t0 = toItemWindow();
    advanceTo(t0 + 15040);
    EXPECT_TRUE(d.LBAbo->shown());
    advanceTo(t0 + 15050);
    EXPECT_FALSE(takes("LBAbo"));
}

TEST_F(Battle, FirstTapJustBeforeTheTimeoutCancelsIt) {
    const int64_t t0 = toItemWindow();
    advanceTo(t0 + 15040);
    const int64_t t1 = firstTap("box0");
    EXPECT_FALSE(takes("LBAbo"));  // a quick second tap finds the button gone
    EXPECT_TRUE(dueTimes(*game, "AnoLAST").empty());
    for (const char* idle : {"LBAtaiki1", "LBAtaiki3"}) EXPECT_TRUE(dueTimes(*game, idle).empty());
    EXPECT_EQ(picture(d.ga002), "gaLA3");
    EXPECT_EQ(picture(d.ga003), "gaLA1");
    EXPECT_EQ(picture(d.LbaEF), "EFEken");
    EXPECT_FALSE(d.LbaEF->shown());
    advanceTo(t1 + 6490);
    EXPECT_FALSE(takes("LBAbo2"));
    advanceTo(t1 + 6500);
    EXPECT_TRUE(d.LBAbo2->shown());
    EXPECT_FALSE(d.nameG->shown());
}

struct SecondWindowEdge {
    int64_t at;  // ms after the first tap
    bool taken;
};

class SecondWindow : public Battle, public ::testing::WithParamInterface<SecondWindowEdge> {};

TEST_P(SecondWindow, EdgesOfTheSecondDecisionWindow) {
    toItemWindow();
    const int64_t t1 = firstTap("box0");
    advanceTo(t1 + GetParam().at);
    EXPECT_EQ(takes("LBAbo2"), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Battle, SecondWindow,
                         ::testing::Values(SecondWindowEdge{6490, false}, SecondWindowEdge{6500, true},
                                           SecondWindowEdge{11440, true}, SecondWindowEdge{11450, false}));

// The five ways to lose, and the sword with another item: the game-over screen at its time, the
// buttons 1.3 s later, one interstitial 2 s after the screen, nothing consumed.
struct Loss {
    const char* name;
    const char* first;  // slot tapped before LBAbo; "" for none (the timeout when no tap at all)
    bool firstTap;
    const char* second;  // slot tapped before LBAbo2; nullptr for no second tap
    int64_t secondAt;    // ms after the first tap
    int64_t gameOver;    // ms after the deciding moment (OK, the first or the second tap)
};

class Losing : public Battle, public ::testing::WithParamInterface<Loss> {};

TEST_P(Losing, EndsOnTheGameOverScreenOnTime) {
    const Loss& c = GetParam();
    const int64_t t0 = toItemWindow();
    int64_t from = t0;
    if (c.firstTap) {
        advanceTo(t0 + 3000);
        from = firstTap(c.first);
    }
    if (c.second) {
        advanceTo(from + c.secondAt);
        if (*c.second) {
            ASSERT_TRUE(takes(c.second));
        }
        ASSERT_TRUE(takes("LBAbo2"));
        from = now();
    }
    advanceTo(from + c.gameOver - 1110);
    EXPECT_FALSE(d.clearG->shown());
    advanceTo(from + c.gameOver - 1100);
    EXPECT_EQ(picture(d.clearG), "GO1");
    EXPECT_FALSE(d.LbaMIYUaudio->playing());
    advanceTo(from + c.gameOver - 10);
    EXPECT_FALSE(gameOverScreen());
    advanceTo(from + c.gameOver);
    EXPECT_TRUE(gameOverScreen());
    EXPECT_FALSE(d.ga002->shown() || d.ga003->shown() || d.ga004->shown());
    EXPECT_FALSE(d.LbaEF->shown());
    EXPECT_TRUE(testing::lockedOut(d));
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable());
    advanceTo(from + c.gameOver + 1290);
    EXPECT_FALSE(gameOverButtons());
    advanceTo(from + c.gameOver + 1300);
    EXPECT_TRUE(gameOverButtons());
    EXPECT_EQ(d.AboGOz->lastClip(), "AbofadeInUp");
    game->advance(30000);
    int ads = 0;
    for (const auto& e : game->engine().log.entries())
        if (e.kind == EventLog::Kind::Ad && e.text.rfind("interstitial ", 0) == 0) {
            ++ads;
            EXPECT_EQ(e.timeMs, from + c.gameOver + 2000);
        }
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(d.meduKO, 0);
    EXPECT_EQ(d.box[0], kSword);
    EXPECT_EQ(d.box[1], kMirror);
    EXPECT_EQ(game->engine().scheduler.pending(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Battle, Losing,
                         ::testing::Values(Loss{"MirrorFirst", "box1", true, nullptr, 0, 7600},
                                           Loss{"Timeout", "", false, nullptr, 0, 22650},
                                           Loss{"SwordWithoutSecondTap", "box0", true, nullptr, 0, 15900},
                                           Loss{"SwordTwice", "box0", true, "", 8000, 4900},
                                           Loss{"OtherItemFirst", "box2", true, nullptr, 0, 7600},
                                           Loss{"NothingSelectedFirst", "", true, nullptr, 0, 7600},
                                           Loss{"SwordThenCoin", "box0", true, "box2", 8000, 4900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Battle, MirrorFirstEarnsRecord34AndItStaysAfterALaterWin) {
    toItemWindow();
    firstTap("box1");
    EXPECT_EQ(d.KIROpoiYOU34, 3);
    EXPECT_EQ(count("sound audioSource KANkaaudio"), 1);
    EXPECT_EQ(picture(d.LbaEF), "gaLKOUti");
    game->advance(7600 + 1300);
    ASSERT_TRUE(takes("boGOCONTE"));
    game->advance(2000);
    toItemWindow();
    firstTap("box0");
    game->advance(8000);
    ASSERT_TRUE(takes("box1"));
    ASSERT_TRUE(takes("LBAbo2"));
    game->advance(14000);
    EXPECT_EQ(d.meduKO, 1);
    EXPECT_EQ(d.KIROpoiYOU34, 3);
}

TEST_F(Battle, OtherItemFirstStrikesWithTheHitOverlay) {
    toItemWindow();
    const int64_t t1 = firstTap("box2");
    EXPECT_EQ(d.KIROpoiYOU34, 0);
    advanceTo(t1 + 110);
    EXPECT_TRUE(d.DBkougeki->shown());
    EXPECT_EQ(count("sound audioSource DRkouaudio"), 1);
    advanceTo(t1 + 1600);
    EXPECT_TRUE(d.DBkougeki->shown());
    advanceTo(t1 + 1610);
    EXPECT_FALSE(d.DBkougeki->shown());
}

// The route: OK at T0, the sword at T1, the mirror and the second tap at T1+8 s.
TEST_F(Battle, VictoryWithTheReflectedGaze) {
    const int64_t t0 = toItemWindow();
    advanceTo(t0 + 4000);
    const int64_t t1 = firstTap("box0");
    advanceTo(t1 + 8000);
    ASSERT_TRUE(takes("box1"));
    EXPECT_EQ(d.onitem, kMirror);
    ASSERT_TRUE(takes("LBAbo2"));
    const int64_t t2 = now();
    EXPECT_FALSE(takes("LBAbo2"));
    EXPECT_TRUE(d.ga004->shown());
    EXPECT_FALSE(d.ga003->shown());
    EXPECT_EQ(picture(d.ga004), "gaLSODb27m");
    // Nothing of timeline 1 is left: every pending call belongs to timeline 6.
    std::multiset<std::pair<int64_t, std::string>> expected, pending;
    for (const auto& c : battle::kTimeline6) expected.insert({t2 + c.ms, std::string(GameDirector::stepName(c.step))});
    for (const auto& [due, name] : game->engine().scheduler.snapshot()) pending.insert({due, name});
    EXPECT_EQ(pending, expected);

    advanceTo(t2 + 1780);
    EXPECT_TRUE(d.nameG->shown() && d.SSSmoni->shown());
    EXPECT_EQ(picture(d.LbaEF), "EFEmiraMMx1");
    advanceTo(t2 + 4000);
    EXPECT_EQ(d.xlabelC->text(), "・・・ま、まさか！！");
    advanceTo(t2 + 9290);
    EXPECT_EQ(d.meduKO, 0);
    advanceTo(t2 + 9300);
    EXPECT_EQ(d.meduKO, 1);
    EXPECT_EQ(storeOf(*game).getInt("meduKO"), 1);  // saved when earned
    advanceTo(t2 + 12500);
    EXPECT_TRUE(d.ga001->shown());
    EXPECT_EQ(picture(d.ga001), "gaLSODb33");
    EXPECT_FALSE(d.ga002->shown() || d.ga003->shown() || d.ga004->shown() || d.LbaEF2->shown());
    // The mirror's glare fades out with its clip and is not left over the room.
    EXPECT_EQ(d.ALbaEF->lastClip(), "www2");
    EXPECT_FALSE(d.LbaEF->shown());
    EXPECT_FALSE(d.nameG->shown() || d.SSSmoni->shown() || d.labelC->shown());
    EXPECT_FALSE(d.LbaMIYUaudio->playing());
    EXPECT_FALSE(d.xboS->interactable());
    advanceTo(t2 + 12990);
    EXPECT_FALSE(d.Loku00->shown());
    advanceTo(t2 + 13000);
    EXPECT_TRUE(d.Loku00->shown());
    EXPECT_TRUE(d.xboS->interactable());
    EXPECT_TRUE(d.xmenu->interactable());
    EXPECT_EQ(d.boSjo, 9);
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d.slotButton(k)->interactable());

    // Nothing else happens: no game-over screen, no frame on the battle layers.
    EXPECT_EQ(game->engine().scheduler.pending(), 0u);
    Picture* p3 = d.ga003->image().picture();
    Picture* p4 = d.ga004->image().picture();
    game->engine().log.take();
    game->advance(30000);
    EXPECT_FALSE(d.clearG->shown());
    EXPECT_EQ(d.ga003->image().picture(), p3);
    EXPECT_EQ(d.ga004->image().picture(), p4);
    EXPECT_EQ(d.meduKO, 1);
    EXPECT_TRUE(game->engine().log.take().empty());
    // A second launch remembers the victory.
    auto again = startedGame(savedValues(*game));
    EXPECT_EQ(again->director().meduKO, 1);
}

TEST_F(Battle, ContinueDrawsTheLastDoorUnlockedWithTheSelectionKept) {
    toItemWindow();
    const int64_t t1 = firstTap("box1");
    advanceTo(t1 + 7600 + 1300);
    ASSERT_TRUE(takes("boGOCONTE"));
    const int64_t c = now();
    EXPECT_EQ(started("TAIm01audio"), 1);
    advanceTo(c + 100);
    EXPECT_TRUE(d.www->shown());
    EXPECT_FALSE(d.boGOCONTE->shown());
    advanceTo(c + 900);
    EXPECT_FALSE(d.clearG->shown());
    EXPECT_TRUE(d.ga001->shown());
    EXPECT_EQ(picture(d.ga001), "gaLmaeA");
    EXPECT_TRUE(d.Loku->shown());
    EXPECT_EQ(d.boSjo, 9);
    EXPECT_TRUE(unlocked(d));
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d.slotButton(k)->interactable());
    EXPECT_EQ(d.onitem, kMirror);
    EXPECT_EQ(d.boxjo[1], 1);
    advanceTo(c + 2000);
    EXPECT_FALSE(d.www->shown());
    // The door offers the battle again, and the back arrow leads out beyond the fence.
    ASSERT_TRUE(takes("Loku"));
    EXPECT_TRUE(d.LbaOK->shown());
    // Outside the battle a second tap on the selected slot opens its close-up again.
    ASSERT_TRUE(takes("NOda"));
    ASSERT_TRUE(takes("box1"));
    EXPECT_TRUE(d.itemgazou->shown());
    ASSERT_TRUE(takes("batu"));
    ASSERT_TRUE(takes("boS"));
    EXPECT_EQ(picture(d.ga001), "ga1LASTt");
    EXPECT_TRUE(d.Ltobira->shown());
}

TEST_F(Battle, SelectedSlotOpensNoCloseUpDuringTheBattle) {
    toItemWindow();
    ASSERT_TRUE(takes("box0"));
    ASSERT_TRUE(takes("box0"));
    EXPECT_FALSE(d.itemgazou->shown());
    EXPECT_EQ(d.onitem, kSword);
    EXPECT_FALSE(d.xmenu->interactable());
    EXPECT_FALSE(d.xboS->interactable());
    // Choosing another slot still works: that is how the mirror is chosen.
    ASSERT_TRUE(takes("box1"));
    EXPECT_EQ(d.onitem, kMirror);
    EXPECT_EQ(d.boxjo[1], 1);
    const int64_t t1 = firstTap("box0");
    advanceTo(t1 + 7000);
    ASSERT_TRUE(takes("box0"));
    EXPECT_FALSE(d.itemgazou->shown());
    EXPECT_FALSE(d.xboS->interactable());
}

TEST_F(Battle, SecondTapWithTheSwordIsNotEnough) {
    toItemWindow();
    const int64_t t1 = firstTap("box0");
    advanceTo(t1 + 8000);
    ASSERT_TRUE(takes("LBAbo2"));
    EXPECT_EQ(picture(d.ga004), "gaLSODb27s");
    EXPECT_TRUE(d.LbaEF2->shown());
    EXPECT_EQ(picture(d.LbaEF2), "EFEsod");
    EXPECT_EQ(d.ALbaEF2->lastClip(), "ggg");
    game->advance(100);
    EXPECT_FALSE(d.LbaEF2->shown());
    game->advance(420);  // 0.52 s: the charging sound stops
    EXPECT_FALSE(d.MEtameaudio->playing());
    game->advance(1380);  // 1.9 s
    EXPECT_EQ(picture(d.ga004), "gaLsekiS");
}

TEST_F(Battle, SwordTimelineFramesAndTheSecondWindow) {
    toItemWindow();
    const int64_t t1 = firstTap("box0");
    advanceTo(t1 + 700);
    EXPECT_TRUE(d.LbaEF->shown());
    advanceTo(t1 + 840);
    EXPECT_FALSE(d.LbaEF->shown());
    advanceTo(t1 + 1750);
    EXPECT_EQ(picture(d.ga003), "gaLSODb24");
    EXPECT_TRUE(d.nameG->shown());
    advanceTo(t1 + 4500);
    EXPECT_EQ(d.xlabelC->text(), "今すぐ石像にしてやるっ！");
    advanceTo(t1 + 6480);
    EXPECT_TRUE(d.MEtameaudio->playing());
    advanceTo(t1 + 6500);
    EXPECT_TRUE(d.LBAbo2->shown() && d.LbaEF->shown());
    EXPECT_FALSE(d.labelC->shown() || d.nameG->shown() || d.SSSmoni->shown());
    advanceTo(t1 + 11450);
    EXPECT_FALSE(d.LBAbo2->shown());
    advanceTo(t1 + 11530);
    EXPECT_FALSE(d.MEtameaudio->playing());
    advanceTo(t1 + 12900);
    EXPECT_EQ(picture(d.ga003), "gaLsekiN");
    EXPECT_FALSE(d.LbaEF->shown());
}

// siro turns whichever layer is shown white, without showing or hiding either.
TEST_F(Battle, WhiteFrameTouchesBothLayers) {
    d.ga003->show();
    d.ga004->hide();
    d.siro();
    EXPECT_EQ(picture(d.ga003), "Gsiro");
    EXPECT_EQ(picture(d.ga004), "Gsiro");
    EXPECT_TRUE(d.ga003->shown());
    EXPECT_FALSE(d.ga004->shown());
}

// The stop lists against the timelines they stand for.
TEST(BattleStopLists, SecondTapStopsEveryFirstTapTimeline) {
    auto game = startedGame();
    GameDirector& d = game->director();
    auto issueAll = [&](auto&... tables) { (d.issue(tables), ...); };
    issueAll(battle::kTimeout, battle::kOpening, battle::kTimeline1, battle::kTimeline2, battle::kTimeline3);
    EXPECT_EQ(game->engine().scheduler.pending(), 357u);
    std::set<std::string> names;
    for (const auto& [due, name] : game->engine().scheduler.snapshot()) names.insert(name);
    EXPECT_EQ(names.size(), 120u);
    d.STOPonB0();
    EXPECT_EQ(game->engine().scheduler.pending(), 0u);
    EXPECT_EQ(battle::kStopB0.cancels, 357u);
    EXPECT_EQ(battle::kStopB0.count, 120u);
}

TEST(BattleStopLists, UnusedSecondTapStopListKeepsItsTwoDifferences) {
    auto game = startedGame();
    GameDirector& d = game->director();
    for (const auto* t : {battle::kTimeline4.data(), battle::kTimeline5.data()}) d.issue(std::span(t, 31));
    d.issue(battle::kTimeline6);
    EXPECT_EQ(game->engine().scheduler.pending(), 127u);
    d.STOPonC0();
    std::vector<std::string> left;
    for (const auto& [due, name] : game->engine().scheduler.snapshot()) left.push_back(name);
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"LBACs0X", "TBK001timekou2"}));
    EXPECT_EQ(battle::kStopC0.cancels, 126u);
    EXPECT_EQ(battle::kStopC0.count, 52u);
    EXPECT_TRUE(battle::kStopC0.contains(Step::LBACs0));
    EXPECT_FALSE(battle::kStopC0.contains(Step::LBACs0X));
}

TEST(BattleStopLists, ItemWindowStopListTakesTheIdleLoopAndTheTimeout) {
    auto game = startedGame();
    GameDirector& d = game->director();
    d.issue(battle::kItemWindow);
    d.ga002->image().setPicture(d.gaLA3);
    d.STOPonA0();
    EXPECT_EQ(game->engine().scheduler.pending(), 0u);
    EXPECT_EQ(d.ga002->image().picture(), d.gaLA3);
}

// The timelines hold what they are meant to: the times of a few steps named in them.
TEST(BattleTimelines, KeyStepsAtTheirTimes) {
    auto timesOf = [](const auto& table, Step s) {
        std::vector<int32_t> out;
        for (const auto& c : table)
            if (c.step == s) out.push_back(c.ms);
        std::sort(out.begin(), out.end());
        return out;
    };
    using V = std::vector<int32_t>;
    EXPECT_EQ(timesOf(battle::kTimeline1, Step::nEFEh0), V{6500});
    EXPECT_EQ(timesOf(battle::kTimeline1, Step::LBAsodB28), V{11450});
    EXPECT_EQ(timesOf(battle::kTimeline1, Step::BAmonitaonxZ03), V{15900});
    EXPECT_EQ(timesOf(battle::kTimeline6, Step::LBAgaWWW), (V{9300, 9900, 10400}));
    EXPECT_EQ(timesOf(battle::kTimeline6, Step::XXowari), V{13000});
    EXPECT_EQ(timesOf(battle::kTimeline3, Step::TBK001timekou), V{110});
    EXPECT_TRUE(timesOf(battle::kTimeout, Step::TBK001timekou).empty());
    EXPECT_EQ(timesOf(battle::kTimeout, Step::DAMI), (V{50, 100, 110, 150, 800, 6350}));
    for (const auto* t : {&battle::kTimeout, &battle::kTimeline2, &battle::kTimeline3}) {
        EXPECT_EQ(timesOf(*t, Step::BAmonitaonxZ02), V{6500});
        EXPECT_EQ(timesOf(*t, Step::BAmonitaonxZ03), V{7600});
    }
    for (const auto* t : {&battle::kTimeline4, &battle::kTimeline5}) {
        EXPECT_EQ(timesOf(*t, Step::BAmonitaonxZ02), V{3800});
        EXPECT_EQ(timesOf(*t, Step::BAmonitaonxZ03), V{4900});
    }
}

}  // namespace
}  // namespace mansion
