#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "director/stage_sets.h"
#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::dueTimes;
using testing::lockedOut;
using testing::savedValues;
using testing::startedGame;
using testing::unlocked;

using testing::Saved;

// Save codes of the items these tests carry.
constexpr int32_t kBottle2 = 5, kMemo = 7, kBottle3 = 10, kSword = 12, kHand = 15, kCoin = 6;

// A continued game standing in wall 4's back room. The door and the back room are wall 4's own
// handlers; the test puts up the back room with the back arrow from one of its children.
class Attic : public testing::House {
public:
    explicit Attic(Saved saved) {
        continueGame(std::move(saved), 2500);
        d = &game->director();
        EXPECT_TRUE(unlocked(*d));
        tap("boR");
        EXPECT_EQ(d->viewIDO, 4);
        d->boSjo = 2;
        d->idoRLkesi();
        tap("boS");
        EXPECT_TRUE(samePicture(d->ga001->image().picture(), d->ga5zen));
        forgetLog();
    }

    void advance(int64_t ms) { game->advance(ms); }
    std::vector<int64_t> due(const std::string& step) { return dueTimes(*game, step); }
    std::vector<int64_t> in(int64_t ms) const { return {now() + ms}; }
    bool main(Picture* p) const { return samePicture(d->ga001->image().picture(), p); }
    bool pictureOf(SceneObject* o, Picture* p) const { return samePicture(o->image().picture(), p); }
    // Every hotspot and overlay on screen, by name.
    std::vector<std::string> onScreen() const {
        std::vector<std::string> out;
        for (SceneObject* o : hotspotClearingSet(*d))
            if (o->shown()) out.push_back(o->name());
        for (SceneObject* o : overlayClearingSet(*d))
            if (o->shown()) out.push_back(o->name());
        std::sort(out.begin(), out.end());
        return out;
    }
    void closeCloseUp() {
        tap("batu");
        EXPECT_TRUE(unlocked(*d));
    }
    // From the back room (tenKAI 1) up the ladder and into the panel close-up.
    void toPanel() {
        tap("hasigo4");
        tap("ten4");
        tap("tenPASS4");
    }

    GameDirector* d = nullptr;
};

std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The developers' walk through the fireplace, the hatch and the attic, from a saved game holding
// bottle 3 and the sword, and what a relaunch finds.
TEST(AtticRoute, FromTheBackRoomToReportSixAndTheMagicHand) {
    Attic a({{"boxIN0", kBottle3}, {"boxIN1", kSword}, {"HINT1", 15}, {"item22[9]", 1}, {"item22[11]", 1}});
    GameDirector& d = *a.d;
    EXPECT_EQ(sorted({"bed4", "cup4", "danro4", "tenjo4"}), sorted(a.onScreen()));

    // The fireplace, burning.
    a.tap("danro4");
    EXPECT_TRUE(a.main(d.ga5danroA));
    EXPECT_EQ(a.onScreen(), std::vector<std::string>{"fire4"});
    EXPECT_EQ(d.boSjo, 2);
    EXPECT_EQ(a.events(), std::vector<std::string>{"sound audioSource idoaudio"});

    // Bottle 3 on the fire.
    a.tap("xbox0");
    ASSERT_EQ(d.onitem, "瓶３");
    a.tap("fire4");
    EXPECT_EQ(d.HINT1, 7);  // set, not raised
    EXPECT_TRUE(lockedOut(d));
    EXPECT_EQ(a.due("Twater1"), a.in(200));
    EXPECT_EQ(a.due("Twater15"), a.in(500));
    EXPECT_EQ(a.due("Twater2"), a.in(700));
    EXPECT_EQ(a.due("Twater3"), a.in(900));
    EXPECT_EQ(a.due("Twater4"), a.in(1300));
    a.events();
    a.advance(200);
    EXPECT_TRUE(a.main(d.ga5danroW15));
    EXPECT_EQ(a.events(), std::vector<std::string>{"sound audioSource wBaudio"});
    EXPECT_EQ(d.danroFIREkesi, 0);
    a.advance(300);
    EXPECT_TRUE(a.main(d.ga5danroW1));
    EXPECT_EQ(d.box[0], "瓶２");
    // The fire counts as out with the water gone from the bottle; it shows out at the end.
    EXPECT_EQ(d.danroFIREkesi, 1);
    EXPECT_TRUE(a.pictureOf(d.box0, d.simage4));
    EXPECT_TRUE(d.www->shown());
    EXPECT_EQ(a.events(), std::vector<std::string>{"clip www www1"});
    a.advance(200);
    EXPECT_TRUE(a.main(d.ga5danroW2));
    a.advance(200);
    EXPECT_EQ(a.events(), std::vector<std::string>{"clip www www2"});
    a.advance(399);
    EXPECT_TRUE(lockedOut(d));
    EXPECT_FALSE(d.GAfire->shown());
    a.advance(1);
    EXPECT_TRUE(unlocked(d));
    EXPECT_FALSE(d.www->shown());
    EXPECT_TRUE(a.main(d.ga5danroC));
    EXPECT_EQ(sorted({"GAfire", "fire4"}), a.onScreen());
    // The selection still names bottle 3 although the slot holds bottle 2 (the game's own).
    EXPECT_EQ(d.onitem, "瓶３");

    // The same spot now opens the box with report 2.
    a.tap("fire4");
    EXPECT_TRUE(lockedOut(d));
    EXPECT_TRUE(d.itemgazou->shown());
    EXPECT_TRUE(d.waku->shown());
    EXPECT_TRUE(a.pictureOf(d.itemgazou, d.ga5danroOP1));
    EXPECT_EQ(a.heard("KANkaaudio"), 1);
    EXPECT_TRUE(a.onScreen().empty());
    EXPECT_EQ(a.due("TdOP1"), a.in(700));
    EXPECT_EQ(a.due("TdOP2"), a.in(1200));
    EXPECT_EQ(a.due("TdOP3"), a.in(1800));
    a.advance(700);
    EXPECT_TRUE(a.pictureOf(d.itemgazou, d.ga5danroOP2));
    a.advance(500);
    EXPECT_TRUE(a.pictureOf(d.itemgazou, d.repX1));
    EXPECT_TRUE(d.repGA->shown());
    EXPECT_TRUE(a.pictureOf(d.repGA, d.repMOZI2));
    EXPECT_EQ(a.heard("Papaudio"), 2);
    EXPECT_EQ(d.repN, 0);
    a.advance(600);
    EXPECT_EQ(d.repN, 1);
    EXPECT_EQ(d.item22[8], 1);
    EXPECT_EQ(d.repGetX[2], 1);
    EXPECT_EQ(d.box[2], "メモ");
    EXPECT_TRUE(lockedOut(d));
    a.closeCloseUp();

    // Back in the back room and into the fireplace again: nothing left there.
    a.tap("boS");
    a.tap("danro4");
    EXPECT_TRUE(a.main(d.ga5danroC));
    EXPECT_TRUE(a.onScreen().empty());
    a.tap("boS");

    // The ceiling, and the sword on the hatch.
    a.tap("tenjo4");
    EXPECT_TRUE(a.main(d.ga5tenA));
    EXPECT_EQ(a.onScreen(), std::vector<std::string>{"ten4"});
    EXPECT_EQ(d.boSjo, 2);
    a.tap("xbox1");
    ASSERT_EQ(d.onitem, "剣");
    a.tap("ten4");
    EXPECT_EQ(d.KIROpoiYOU11, 5);
    EXPECT_EQ(d.HINT1, 13);
    EXPECT_TRUE(lockedOut(d));
    EXPECT_EQ(a.due("TtenOP4"), a.in(1800));
    a.advance(100);
    EXPECT_TRUE(d.GAten->shown());
    EXPECT_TRUE(a.pictureOf(d.GAten, d.ga4tenOP1));
    a.advance(700);
    EXPECT_TRUE(a.pictureOf(d.GAten, d.ga4tenOP2));
    EXPECT_EQ(a.heard("TENkaiaudio"), 1);
    a.advance(799);
    EXPECT_EQ(d.tenKAI, 0);
    a.advance(1);
    EXPECT_EQ(d.tenKAI, 1);
    EXPECT_TRUE(a.pictureOf(d.GAten, d.ga4tenOP3));
    EXPECT_EQ(a.heard("rebaON1audio"), 1);
    EXPECT_TRUE(lockedOut(d));
    a.advance(200);
    EXPECT_TRUE(unlocked(d));
    EXPECT_EQ(d.box[1], "剣");  // the sword is kept

    // Up into the attic.
    a.tap("ten4");
    EXPECT_TRUE(a.main(d.ga4tenueA));
    EXPECT_EQ(sorted({"GAtenMEMO4", "tenMEMO4", "tenPASS4"}), a.onScreen());
    EXPECT_EQ(d.boSjo, 6);

    // The floor memo: report 4, input locked until its close-up is closed.
    a.tap("tenMEMO4");
    EXPECT_TRUE(lockedOut(d));
    EXPECT_EQ(a.onScreen(), std::vector<std::string>{"tenPASS4"});
    EXPECT_TRUE(a.pictureOf(d.itemgazou, d.repX1));
    EXPECT_TRUE(a.pictureOf(d.repGA, d.repMOZI4));
    EXPECT_TRUE(d.repGA->shown() && d.waku->shown() && d.itemgazou->shown());
    EXPECT_EQ(a.due("ten4time"), a.in(800));
    a.advance(800);
    EXPECT_EQ(d.repN, 2);
    EXPECT_EQ(d.item22[12], 1);
    EXPECT_TRUE(lockedOut(d));
    a.closeCloseUp();

    // The panel, solved; the memo taken first is not shown again by the opening.
    a.tap("tenPASS4");
    EXPECT_TRUE(a.main(d.ga4tenpassA));
    EXPECT_EQ(d.boSjo, 7);
    for (SceneObject* o : {d.TPlaUR, d.TPlaUL, d.TPlaSR, d.TPlaSL}) EXPECT_TRUE(a.pictureOf(o, d.GRM1)) << o->name();
    EXPECT_EQ(sorted({"TPboSL", "TPboSR", "TPboUL", "TPboUR", "TPlaSL", "TPlaSR", "TPlaUL", "TPlaUR"}), a.onScreen());
    a.taps("TPboSL", 9);
    a.taps("TPboUR", 4);
    a.taps("TPboSR", 5);
    EXPECT_TRUE(lockedOut(d));
    EXPECT_EQ(a.due("Tpasskai1"), a.in(800));
    EXPECT_EQ(a.due("Tpasskai5"), a.in(4500));
    a.advance(800);
    for (SceneObject* o : {d.TPlaUR, d.TPlaUL, d.TPlaSR, d.TPlaSL}) EXPECT_TRUE(a.pictureOf(o, d.GRMok)) << o->name();
    EXPECT_EQ(d.tenTkai, 1);
    EXPECT_EQ(a.heard("TENokaudio"), 1);
    a.advance(1200);
    EXPECT_TRUE(a.main(d.ga4tenpassB));
    EXPECT_EQ(d.boSjo, 6);
    a.advance(1000);
    EXPECT_TRUE(a.main(d.ga4tenueA));
    EXPECT_TRUE(a.onScreen().empty());
    a.advance(1300);
    EXPECT_TRUE(a.main(d.ga4tenueB));
    EXPECT_EQ(a.heard("TENtobiraaudio"), 1);
    EXPECT_TRUE(lockedOut(d));
    a.advance(200);
    EXPECT_EQ(a.onScreen(), std::vector<std::string>{"tenTOBIRA4"});
    EXPECT_TRUE(unlocked(d));

    // The inner attic: the magic hand, then the board and its memo.
    a.tap("tenTOBIRA4");
    EXPECT_TRUE(a.main(d.ga4tenoku));
    EXPECT_EQ(sorted({"GAbord4", "GAtenMJH4", "bord4", "mjh4"}), a.onScreen());
    EXPECT_EQ(d.boSjo, 7);
    const int32_t hint = d.HINT1;
    a.tap("mjh4");
    EXPECT_EQ(d.KIROpoiYOU5, 5);
    EXPECT_EQ(d.item22[14], 1);
    EXPECT_EQ(d.onitem, "マジックハンド");
    EXPECT_EQ(d.box[3], "マジックハンド");
    EXPECT_TRUE(a.pictureOf(d.box3, d.simage14));
    EXPECT_TRUE(a.pictureOf(d.itemgazou, d.image14));
    EXPECT_EQ(d.HINT1, hint);
    EXPECT_EQ(sorted({"GAbord4", "bord4"}), a.onScreen());
    a.closeCloseUp();

    a.tap("bord4");
    EXPECT_TRUE(a.main(d.ga4bordMEMOz));
    EXPECT_EQ(sorted({"GAbordMEMO4", "bordMEMO4"}), a.onScreen());
    EXPECT_EQ(d.boSjo, 8);
    a.tap("bordMEMO4");
    EXPECT_TRUE(a.onScreen().empty());
    EXPECT_TRUE(a.pictureOf(d.repGA, d.repMOZI6));
    EXPECT_TRUE(unlocked(d));  // the board memo leaves input open
    EXPECT_EQ(a.due("bord6time"), a.in(800));
    a.advance(800);
    EXPECT_EQ(d.repN, 3);
    EXPECT_EQ(d.item22[13], 1);
    EXPECT_TRUE(lockedOut(d));
    a.closeCloseUp();

    // Back down: each view redrawn in its solved state.
    a.tap("boS");
    EXPECT_TRUE(a.main(d.ga4tenoku));
    EXPECT_EQ(a.onScreen(), std::vector<std::string>{"bord4"});
    a.tap("boS");
    EXPECT_TRUE(a.main(d.ga4tenueB));
    EXPECT_EQ(a.onScreen(), std::vector<std::string>{"tenTOBIRA4"});
    a.tap("boS");
    EXPECT_TRUE(a.main(d.ga5tenA));
    EXPECT_EQ(sorted({"GAten", "ten4"}), a.onScreen());
    a.tap("boS");
    EXPECT_TRUE(a.main(d.ga5zen));
    EXPECT_EQ(sorted({"GAhasigo", "bed4", "cup4", "danro4", "hasigo4"}), a.onScreen());

    // A relaunch finds what was found and opened.
    auto again = startedGame(savedValues(*a.game));
    GameDirector& e = again->director();
    for (const char* flag : {"danroFIREkesi", "tenKAI", "tenTkai"})
        EXPECT_EQ(again->engine().store->getInt(flag), 1) << flag;
    EXPECT_EQ(e.danroFIREkesi, 1);
    EXPECT_EQ(e.tenKAI, 1);
    EXPECT_EQ(e.tenTkai, 1);
    EXPECT_EQ(e.repN, 3);
    for (size_t n : {8u, 12u, 13u, 14u}) EXPECT_EQ(e.item22[n], 1) << n;
    EXPECT_EQ(e.KIROpoiYOU5, 5);
    EXPECT_EQ(e.KIROpoiYOU11, 5);
    EXPECT_EQ(e.HINT1, 13);
    EXPECT_EQ(e.box[0], "瓶２");
    EXPECT_EQ(e.box[1], "剣");
    EXPECT_EQ(e.box[2], "メモ");
    EXPECT_EQ(e.box[3], "マジックハンド");
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(e.Tpassnum[k], "Ω");
}

// Once out, the fireplace shows the box (not the put-out fire's overlay) until report 2 is found.
TEST(AtticFireplace, RedrawnAfterTheFireShowsTheBox) {
    Attic a({{"danroFIREkesi", 1}});
    GameDirector& d = *a.d;
    a.tap("danro4");
    EXPECT_TRUE(a.main(d.ga5danroC));
    EXPECT_EQ(sorted({"GAbox", "fire4"}), a.onScreen());
}

// The burning fire takes bottle 3 only and the closed hatch the sword only; anything else, or
// nothing selected, is not even heard.
TEST(AtticWrongItems, FireAndHatchIgnoreEveryOtherSelection) {
    struct Case {
        const char* spot;
        const char* view;  // the back room's spot that opens the close-up
        int32_t code;      // save code of the item selected; 0 for no selection
    };
    const Case cases[] = {
        {"fire4", "danro4", 0}, {"fire4", "danro4", kBottle2}, {"fire4", "danro4", kSword}, {"fire4", "danro4", kMemo},
        {"ten4", "tenjo4", 0},  {"ten4", "tenjo4", kBottle3},  {"ten4", "tenjo4", kHand},   {"ten4", "tenjo4", kCoin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spot) + " with code " + std::to_string(c.code));
        Attic a(c.code ? Saved{{"boxIN0", c.code}, {"HINT1", 4}} : Saved{{"HINT1", 4}});
        GameDirector& d = *a.d;
        a.tap(c.view);
        if (c.code) a.tap("xbox0");
        a.events();
        Picture* before = d.ga001->image().picture();
        const auto shownBefore = a.onScreen();
        a.tap(c.spot);
        a.advance(3000);
        EXPECT_TRUE(a.events().empty());
        EXPECT_EQ(a.game->engine().scheduler.pending(), 0u);
        EXPECT_TRUE(unlocked(d));
        EXPECT_EQ(d.ga001->image().picture(), before);
        EXPECT_EQ(a.onScreen(), shownBefore);
        EXPECT_EQ(d.danroFIREkesi, 0);
        EXPECT_EQ(d.tenKAI, 0);
        EXPECT_EQ(d.HINT1, 4);
        EXPECT_EQ(d.KIROpoiYOU11, 0);
        EXPECT_EQ(d.box[0], c.code ? GameDirector::boxINkara(c.code) : "空");
    }
}

// Each of the four pickups with all seven slots taken runs the full-inventory notice only.
TEST(AtticFullInventory, PickupsRunTheNoticeAndTakeNothing) {
    struct Case {
        const char* name;
        Saved progress;
        std::vector<const char*> route;  // taps from the back room to the view
        const char* pickup;
    };
    const Case cases[] = {
        {"fireplace box", {{"danroFIREkesi", 1}}, {"danro4"}, "fire4"},
        {"floor memo", {{"tenKAI", 1}}, {"hasigo4", "ten4"}, "tenMEMO4"},
        {"board memo", {{"tenKAI", 1}, {"tenTkai", 1}}, {"hasigo4", "ten4", "tenTOBIRA4", "bord4"}, "bordMEMO4"},
        {"magic hand", {{"tenKAI", 1}, {"tenTkai", 1}}, {"hasigo4", "ten4", "tenTOBIRA4"}, "mjh4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saved saved = c.progress;
        testing::fillSaveSlots(saved, kCoin);
        Attic a(saved);
        GameDirector& d = *a.d;
        for (const char* t : c.route) a.tap(t);
        const auto shownBefore = a.onScreen();
        a.events();
        a.tap(c.pickup);
        EXPECT_TRUE(d.motuNG->shown());
        EXPECT_TRUE(lockedOut(d));
        EXPECT_EQ(a.events(),
                  (std::vector<std::string>{"sound lightBELLaudio play lightBELLaudio", "clip motuNG www1"}));
        EXPECT_EQ(a.game->engine().scheduler.pending(), 2u);
        a.advance(1300);
        EXPECT_TRUE(unlocked(d));
        EXPECT_FALSE(d.motuNG->shown());
        EXPECT_EQ(a.onScreen(), shownBefore);
        EXPECT_FALSE(d.itemgazou->shown());
        EXPECT_EQ(d.repN, 0);
        EXPECT_EQ(d.KIROpoiYOU5, 0);
        for (size_t n : {8u, 12u, 13u, 14u}) EXPECT_EQ(d.item22[n], 0) << n;
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(d.box[static_cast<size_t>(k)], GameDirector::boxINkara(saved["boxIN" + std::to_string(k)]));
    }
}

// The panel opens on Σ, Ω, Φ, Ψ (upper right, upper left, lower right, lower left), whatever the
// order of the presses and whichever press completes it; any other arrangement gives no sign.
TEST(AtticPanel, SolutionsOpenTheDoorAndWrongAnswersStayQuiet) {
    struct Case {
        std::vector<std::pair<const char*, int>> presses;
        bool opens;
    };
    const Case cases[] = {
        {{{"TPboUR", 4}, {"TPboSR", 5}, {"TPboSL", 9}}, true},
        {{{"TPboSL", 9}, {"TPboSR", 5}, {"TPboUR", 4}}, true},
        // Opened by the first three; the lock refuses the presses after them.
        {{{"TPboUR", 4}, {"TPboSR", 5}, {"TPboSL", 9}, {"TPboUL", 10}}, true},
        // Completed by the upper left coming round to Ω again.
        {{{"TPboUL", 3}, {"TPboUR", 4}, {"TPboSR", 5}, {"TPboSL", 9}, {"TPboUL", 7}}, true},
        {{{"TPboUR", 14}, {"TPboSR", 15}, {"TPboSL", 19}}, true},
        {{{"TPboUR", 4}, {"TPboSR", 5}, {"TPboSL", 8}}, false},
        {{{"TPboUR", 3}, {"TPboSR", 5}, {"TPboSL", 9}}, false},
        {{{"TPboUR", 4}, {"TPboUL", 1}, {"TPboSR", 5}, {"TPboSL", 9}}, false},
        {{{"TPboUR", 4}, {"TPboSR", 6}, {"TPboSL", 9}}, false},
        {{{"TPboUR", 5}, {"TPboSR", 4}, {"TPboSL", 9}}, false},
        {{}, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        Attic a({{"tenKAI", 1}});
        GameDirector& d = *a.d;
        a.toPanel();
        a.events();
        int total = 0;
        for (const auto& [button, times] : c.presses)
            for (int k = 0; k < times; ++k)
                if (a.takes(button)) ++total;
        const bool opens = c.opens;
        if (i == 2) {
            EXPECT_EQ(total, 18);
        }
        EXPECT_EQ(lockedOut(d), opens);
        EXPECT_EQ(a.heard("caudio"), total);
        if (opens) {
            EXPECT_EQ(a.due("Tpasskai1"), a.in(800));
            EXPECT_EQ(a.due("Tpasskai2"), a.in(2000));
            EXPECT_EQ(a.due("Tpasskai3"), a.in(3000));
            EXPECT_EQ(a.due("Tpasskai4"), a.in(4300));
            EXPECT_EQ(a.due("Tpasskai5"), a.in(4500));
            a.advance(3000);
            // Report 4 still lies on the floor: the opening shows it again.
            EXPECT_EQ(a.onScreen(), std::vector<std::string>{"GAtenMEMO4"});
            a.advance(1500);
            EXPECT_EQ(sorted({"GAtenMEMO4", "tenMEMO4", "tenTOBIRA4"}), a.onScreen());
            EXPECT_EQ(d.tenTkai, 1);
            EXPECT_TRUE(unlocked(d));
        } else {
            // No feedback at all: only the press sounds, and every button still turns.
            EXPECT_EQ(a.events().size(), static_cast<size_t>(total));
            EXPECT_EQ(a.game->engine().scheduler.pending(), 0u);
            EXPECT_EQ(d.tenTkai, 0);
            EXPECT_TRUE(a.main(d.ga4tenpassA));
            a.tap("TPboUR");
        }
    }
}

// Each press turns one element through the ten symbols and back to Ω, showing each one's picture.
TEST(AtticPanel, SymbolCycleWrapsAfterPsi) {
    Attic a({{"tenKAI", 1}});
    GameDirector& d = *a.d;
    a.toPanel();
    Picture* const pictures[10] = {d.GRM1, d.GRM2, d.GRM3, d.GRM4, d.GRM5, d.GRM6, d.GRM7, d.GRM8, d.GRM9, d.GRM10};
    const char* const symbols[10] = {"Ω", "Δ", "Γ", "Ξ", "Σ", "Φ", "Π", "Θ", "Λ", "Ψ"};
    for (int k = 1; k <= 20; ++k) {
        a.tap("TPboSR");
        EXPECT_EQ(d.Tpassnum[3], symbols[k % 10]) << k;
        EXPECT_TRUE(a.pictureOf(d.TPlaSR, pictures[k % 10])) << k;
    }
    // The other displays and elements are untouched.
    for (size_t k : {0u, 1u, 2u, 4u}) EXPECT_EQ(d.Tpassnum[k], "Ω");
    for (SceneObject* o : {d.TPlaUR, d.TPlaUL, d.TPlaSL}) EXPECT_TRUE(a.pictureOf(o, d.GRM1));
    // A symbol outside the cycle stays as it is and the display keeps its picture.
    d.Tpassnum[4] = "A";
    a.tap("TPboSL");
    EXPECT_EQ(d.Tpassnum[4], "A");
    EXPECT_TRUE(a.pictureOf(d.TPlaSL, d.GRM1));
    EXPECT_EQ(a.heard("caudio"), 21);
}

// The back arrow puts every symbol back to Ω; leaving by the menu and continuing keeps them
// while the displays show Ω again (the game's own).
TEST(AtticPanel, BackArrowResetsTheSymbolsTheMenuDoesNot) {
    Attic a({{"tenKAI", 1}});
    GameDirector& d = *a.d;
    a.toPanel();
    a.taps("TPboUR", 2);
    a.taps("TPboSL", 1);
    a.tap("boS");
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d.Tpassnum[k], "Ω");
    a.tap("tenPASS4");
    a.tap("TPboUR");
    EXPECT_EQ(d.Tpassnum[1], "Δ");
    EXPECT_TRUE(a.pictureOf(d.TPlaUR, d.GRM2));

    // To the title by the menu, and back in by continue.
    a.tap("TPboUR");
    ASSERT_EQ(d.Tpassnum[1], "Γ");
    a.tap("menu");
    a.tap("menuT");
    a.tap("Ral");
    a.advance(3000);
    a.tap("start");
    a.advance(2500);
    ASSERT_TRUE(unlocked(d));
    ASSERT_EQ(d.viewIDO, 1);
    EXPECT_EQ(d.Tpassnum[1], "Γ");
    // Into the attic again without a back-arrow tap: the right turn to wall 4, then the ladder
    // and the back arrow put up here as the door and the back room would.
    a.tap("boR");
    d.idoRLkesi();
    d.hasigo4->show();
    a.toPanel();
    for (SceneObject* o : {d.TPlaUR, d.TPlaUL, d.TPlaSR, d.TPlaSL}) EXPECT_TRUE(a.pictureOf(o, d.GRM1)) << o->name();
    EXPECT_EQ(d.Tpassnum[1], "Γ");
    a.tap("TPboUR");
    EXPECT_EQ(d.Tpassnum[1], "Ξ");
    EXPECT_TRUE(a.pictureOf(d.TPlaUR, d.GRM4));

    // A back tap anywhere on wall 4 resets them, far from the attic too.
    d.boSjo = 3;
    a.tap("boS");
    EXPECT_TRUE(a.main(d.ga5bed));
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d.Tpassnum[k], "Ω");
}

// The board memo leaves input open for 0.8 s; stepping back, opening the board and tapping the
// memo again in that time still files report 6 only once.
TEST(AtticBoardMemo, FiledOnceWhateverIsTappedBeforeItsCloseUp) {
    Attic a({{"tenKAI", 1},
             {"tenTkai", 1},
             {"repN", 2},
             {"repGetX[1]", 1},
             {"repGetX[3]", 1},
             {"boxIN0", kMemo},
             {"repKIX[1]", 1},
             {"repKIX[2]", 3}});
    GameDirector& d = *a.d;
    for (const char* t : {"hasigo4", "ten4", "tenTOBIRA4", "bord4"}) a.tap(t);
    a.tap("bordMEMO4");
    ASSERT_NE(d.boS->button(), nullptr);
    EXPECT_TRUE(d.boS->button()->interactable());
    EXPECT_TRUE(d.xmenu->interactable());
    a.advance(300);
    a.tap("boS");
    EXPECT_TRUE(a.main(d.ga4tenoku));
    EXPECT_EQ(sorted({"GAbord4", "GAtenMJH4", "bord4", "mjh4"}), a.onScreen());
    a.advance(200);
    a.tap("bord4");
    a.tap("bordMEMO4");
    EXPECT_EQ(a.due("bord6time").size(), 2u);
    EXPECT_EQ(d.repN, 2);
    a.advance(300);
    EXPECT_EQ(d.repN, 3);
    EXPECT_TRUE(lockedOut(d));
    a.advance(1000);
    EXPECT_EQ(d.repN, 3);
    EXPECT_EQ(d.item22[13], 1);
    EXPECT_EQ(d.repGetX[6], 1);
    EXPECT_EQ(d.box[0], "メモ");
    EXPECT_EQ(d.binderLabel(3), "⑥");
    EXPECT_EQ(d.binderLabel(4), "⓪");
    a.closeCloseUp();
    EXPECT_EQ(a.game->engine().store->getInt("repN"), 3);
}

}  // namespace
}  // namespace mansion
