// Random play: seeded runs of taps on whatever takes a tap now and waits, checking after every step
// what must always hold, and at the end of every run that the player can still get out.
// MANSION_PLAY_SEED and MANSION_PLAY_RUNS change the seed and the number of runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "tests/play_support.h"

namespace mansion {
namespace {

using namespace testing;

// About 6 ms a run in the optimised build, some 25 times that under the sanitizers.
constexpr uint64_t kDefaultRuns = kSanitized ? 400 : 2000;

// Buttons that are bound but do not take a tap now: a tap on them must reach no handler.
std::vector<std::string> refusingNames(Game& g) {
    std::set<const Button*> live;
    for (const Button* b : g.tappable()) live.insert(b);
    std::vector<std::string> out;
    for (SceneObject* o : g.engine().scene.objects())
        if (o->button() && !o->button()->handler().empty() && !live.count(o->button())) out.push_back(o->name());
    return out;
}

TEST(RandomPlay, NothingBreaksAndThePlayerCanAlwaysGetOut) {
    const PlaySetting seed = playSettingOr("MANSION_PLAY_SEED", 20261229);
    const PlaySetting runs = playSettingOr("MANSION_PLAY_RUNS", kDefaultRuns);
    ASSERT_EQ(seed.error, "");
    ASSERT_EQ(runs.error, "");
    constexpr int kStepsPerRun = 160;
    const PlayStyle style{true, {}};
    for (uint64_t r = 0; r < runs.value; ++r) {
        const StartState& from = startStates()[r % startStates().size()];
        const Saved& saved = from.saved;
        PlayRun run{seed.value + r, from.name, saved, from.route};
        std::mt19937_64 rng(run.seed);
        auto g = replayed(saved, from.route);
        for (int s = 0; s < kStepsPerRun; ++s) {
            if (rng() % 5 == 0) {
                auto refusing = refusingNames(*g);
                if (!refusing.empty()) {
                    const std::string& name = refusing[rng() % refusing.size()];
                    const size_t pending = g->engine().scheduler.pending();
                    const auto before = savedValues(*g);
                    ASSERT_FALSE(g->tap(name).delivered) << run.report(name + " took a tap it should refuse");
                    ASSERT_EQ(g->engine().scheduler.pending(), pending) << run.report("refused " + name);
                    ASSERT_EQ(savedValues(*g), before) << run.report("refused " + name);
                }
            }
            ASSERT_TRUE(playRandomStep(*g, rng, run.steps, style)) << run.report("a tappable object refused");
            const std::string why = broken(*g);
            ASSERT_TRUE(why.empty()) << run.report(why);
            const std::string unsaved = unsavedRecord(*g);
            ASSERT_TRUE(unsaved.empty()) << run.report(unsaved);
        }
        if (!wayOut(saved, run.steps, kSearchDepth)) {
            // A trap keeps the player for good: find the step that sprang it.
            size_t lo = 0, hi = run.steps.size();
            while (lo + 1 < hi) {
                const size_t mid = (lo + hi) / 2;
                const std::vector<PlayStep> prefix(run.steps.begin(), run.steps.begin() + static_cast<long>(mid));
                (wayOut(saved, prefix, kSearchDepth) ? lo : hi) = mid;
            }
            run.steps.resize(hi);
            FAIL() << run.report("no way back to the title or the menu after step " + std::to_string(hi) + " (" +
                                 run.steps.back().line() + ")");
        }
    }
}

// Settings that are no number are refused, not read as 0 (no runs, seed 0) or wrapped round.
TEST(RandomPlay, SettingsMustBeNumbers) {
    struct Case {
        const char* text;
        std::optional<uint64_t> read;
    };
    const Case cases[] = {
        {"0", 0},
        {"2000", 2000},
        {"18446744073709551615", UINT64_MAX},
        {"abc", std::nullopt},
        {"-1", std::nullopt},
        {"12abc", std::nullopt},
        {" 5", std::nullopt},
        {"+5", std::nullopt},
        {"", std::nullopt},
        {"18446744073709551616", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(playSetting(c.text), c.read) << '"' << c.text << '"';
}
// The trap the return to the title once left: the full-inventory notice unlocks input under an
// item close-up, the menu goes back to the title, the close-up's close button then unlocks the
// arrows there, and one arrow tap hides the title buttons with no menu to come back by.
TEST(NoTrap, ReturnToTheTitleFromUnderAnOpenCloseUp) {
    const Saved saved = {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 4}, {"boxIN1", 6}, {"boxIN2", 1},
                         {"boxIN3", 2},  {"boxIN4", 3},    {"boxIN5", 8}, {"boxIN6", 12}};
    const std::vector<PlayStep> steps = {
        {"start", 0}, {"", 2100},   {"box0", 0}, {"box0", 0}, {"ITbinU", 0}, {"box1", 0}, {"ITzen", 0}, {"", 1500},
        {"menu", 0},  {"menuT", 0}, {"Ral", 0},  {"", 2500},  {"batu", 0},   {"boL", 0},  {"", 1000},
    };
    auto way = wayOut(saved, steps, kSearchDepth);
    EXPECT_TRUE(way.has_value()) << "trapped after:\n" << scriptOf(steps);
}

// Continue's fade into the house must not take a second title button: the records list opened
// there would come up over the house, and closing it would put the title's buttons over the rooms.
TEST(NoTrap, ContinueTakesNoSecondTitleButton) {
    const Saved saved = {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 1}};
    auto g = startedGame(saved);
    ASSERT_TRUE(g->tap("start").delivered);
    g->advance(40);
    for (const char* button : {"hKOUKOU", "TBK", "hazimekara", "ReviewBO", "SNS", "start"})
        EXPECT_FALSE(g->tap(button).delivered) << button;
    g->advance(2100);
    EXPECT_TRUE(canLeave(*g));
    EXPECT_FALSE(g->director().TBK001->shown());
}

// The report reader is part of the binder's close-up: the return to the title takes it away too,
// or its arrows would answer the how-to pages' taps and never give the title back.
TEST(NoTrap, ReturnToTheTitleFromTheReportReader) {
    const Saved& saved = kBinderSaved;
    auto g = replayed(saved, {{"start", 0}, {"", 2100}, {"box0", 0}, {"", 40}, {"box0", 0}, {"", 40}});
    GameDirector& d = g->director();
    d.boON();  // a sequence's end under the close-up, as the statue's hand leaves it
    ASSERT_TRUE(
        replay(*g, {{"menu", 0}, {"", 40}, {"repYOMU", 0}, {"", 300}, {"menuT", 0}, {"", 40}, {"Ral", 0}, {"", 2500}}));
    EXPECT_EQ(d.repDA, 0);
    for (SceneObject* o : {d.TBKr, d.TBKl, d.GArYOMU}) EXPECT_FALSE(o->shown()) << o->name();
    // The how-to pages from the title turn and close as they should, and give the title back.
    ASSERT_TRUE(
        replay(*g, {{"TBK", 0}, {"", 2000}, {"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 1000}}));
    EXPECT_TRUE(canLeave(*g));
}

bool anyShown(std::initializer_list<SceneObject*> objects) {
    for (SceneObject* o : objects)
        if (o->shown()) return true;
    return false;
}

// Taps into the book's overlapping timelines that once left a page of the book over the room or
// the title: each route must still have a way out, and end as its check says.
TEST(NoTrap, GuideBookTimelinesDoNotOverlap) {
    struct Case {
        const char* what;
        std::vector<PlayStep> steps;
        bool (*holds)(GameDirector&);
    };
    const std::vector<Case> cases = {
        // The records list from the records page in the 2 s its buttons stay after the close item
        // went back to the menu; then the book closed over it, the list in the room: its close
        // locked the room for good.
        {"records list after the back to the menu",
         then(kBookMenu, {{"mbookNO2", 0},
                          {"", 3000},
                          {"mbookNO4", 0},
                          {"", 100},
                          {"KIRObo", 0},
                          {"", 3000},
                          {"mbookNO4", 0},
                          {"", 2000},
                          {"TBKr", 0},
                          {"", 40},
                          {"TBKr", 0},
                          {"", 40},
                          {"TBKr", 0},
                          {"", 1000}}),
         [](GameDirector& d) { return d.KIROde == 0 && !d.TBKr->shown() && d.xmenu->interactable(); }},
        // The reset asked in the same 2 s and confirmed: the menu came up over the title.
        {"records reset after the back to the menu",
         then(kBookMenu, {{"mbookNO2", 0},
                          {"", 3000},
                          {"mbookNO4", 0},
                          {"", 100},
                          {"KIROrese", 0},
                          {"", 40},
                          {"Ral", 0},
                          {"", 4000}}),
         [](GameDirector& d) {
             return !anyShown({d.Ral, d.Lal, d.hazimekara}) && d.mbookNO4->shown() && d.xmbookNO4->interactable();
         }},
        // The records list opened 0.2 s before the close item comes in: the close item came in
        // live under the list, and closing the book left the list in the room.
        {"records list as the close item comes in",
         then(kBookMenu, {{"mbookNO2", 0},
                          {"", 2350},
                          {"KIRObo", 0},
                          {"", 200},
                          {"mbookNO4", 0},
                          {"", 3000},
                          {"mbookNO4", 0},
                          {"", 2000},
                          {"TBKr", 0},
                          {"", 40},
                          {"TBKr", 0},
                          {"", 40},
                          {"TBKr", 0},
                          {"", 1000}}),
         [](GameDirector& d) { return d.KIROde == 0 && d.KIROwaku->shown() && d.xmbookNO4->interactable(); }},
        // A hint chosen in the 0.3 s before the menu's close item pops in: the pop-in made the close
        // item live again, and the hint question came up over the room.
        {"hint chosen as the menu pops in",
         then(kBookMenu, {{"mbookNO2", 0},
                          {"", 3000},
                          {"mbookNO4", 0},
                          {"", 2050},
                          {"mbookNO1", 0},
                          {"", 300},
                          {"mbookNO4", 0},
                          {"", 3000}}),
         [](GameDirector& d) { return d.mbookQyes->shown() && !d.xmenu->interactable(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = replayed(kBookSaved, c.steps);
        EXPECT_TRUE(c.holds(g->director())) << scriptOf(c.steps);
        EXPECT_TRUE(wayOut(kBookSaved, c.steps, kSearchDepth).has_value()) << "trapped after:\n" << scriptOf(c.steps);
    }
}

// The menu's how-to pages opened over an open close-up and the menu left for the title: their
// flag once made their own close on the title, or the title's how-to pages later, bring the
// in-game menu up over the title.
TEST(NoTrap, TitleHowToPagesAfterTheMenusWereLeftOpen) {
    const Saved saved = {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 17}};
    const std::vector<PlayStep> toTitle = {
        {"start", 0},
        {"", 2100},
        {"boR", 0},
        {"", 40},
        {"door4", 0},
        {"", 40},
        {"doornobu4", 0},
        {"", 40},
        // The knob's rattle locks the room but not the slots: a close-up opened now outlives it.
        {"nobuKAI", 0},
        {"", 40},
        {"box0", 0},
        {"", 40},
        {"box0", 0},
        {"", 4000},
        {"menu", 0},
        {"", 40},
        {"menuA", 0},
        {"", 1100},
        // The close-up's close no longer gives the room back under the pages: they close back
        // to the menu.
        {"batu", 0},
        {"", 40},
        {"TBKr", 0},
        {"", 300},
        {"TBKr", 0},
        {"", 300},
        {"TBKr", 0},
        {"", 1000},
        {"menuT", 0},
        {"", 40},
        {"Ral", 0},
        {"", 2500},
    };
    const std::vector<PlayStep> pages = {{"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 1000}};
    for (bool titlePages : {false, true}) {
        auto steps = titlePages ? then(then(toTitle, pages), {{"TBK", 0}, {"", 1500}}) : toTitle;
        steps = then(steps, pages);
        auto g = replayed(saved, steps);
        GameDirector& d = g->director();
        EXPECT_FALSE(anyShown({d.menuX, d.menuT, d.menuA, d.menuK, d.menuOFF})) << scriptOf(steps);
        EXPECT_TRUE(d.hazimekara->shown() && d.xhazimekara->interactable());
        EXPECT_TRUE(wayOut(saved, steps, kSearchDepth).has_value()) << "trapped after:\n" << scriptOf(steps);
    }
}

// Bottle 1 in slot 0 and the coin in slot 1: the lid comes off with the coin, report 1 inside.
const Saved kBottleSaved = {{"sixyoki", 1}, {"boxIN0", 4}, {"boxIN1", 6}, {"item22[3]", 1}, {"item22[5]", 1}};
// The lid started under the door knob's rattle, whose end gives the room and the menu back while
// the lid still comes off; the menu open over the room.
const std::vector<PlayStep> kLidUnderTheMenu = {
    {"start", 0},   {"", 2100}, {"boR", 0},   {"", 40},   {"door4", 0}, {"", 40}, {"doornobu4", 0}, {"", 40},
    {"nobuKAI", 0}, {"", 40},   {"box0", 0},  {"", 40},   {"box0", 0},  {"", 40}, {"ITbinU", 0},    {"", 40},
    {"box1", 0},    {"", 40},   {"ITzen", 0}, {"", 1500}, {"menu", 0},  {"", 40},
};

// A slot's close-up opened and closed while the lid comes off gave the room and the menu back, and
// the menu left the lid to open the binder under the return's cover: it gives back the slots only.
TEST(NoTrap, AClosedCloseUpLeavesTheLidItsLock) {
    const std::vector<PlayStep> steps = {{"start", 0},  {"", 2100}, {"box0", 0}, {"", 40}, {"box0", 0},  {"", 40},
                                         {"ITbinU", 0}, {"", 40},   {"box1", 0}, {"", 40}, {"ITzen", 0}, {"", 40},
                                         {"box1", 0},   {"", 40},   {"batu", 0}, {"", 40}};
    auto g = replayed(kBottleSaved, steps);
    GameDirector& d = g->director();
    EXPECT_TRUE(lockedOut(d));
    for (const char* other : {"menu", "boL"}) EXPECT_FALSE(g->tap(other).delivered) << other;
    EXPECT_TRUE(d.slotButton(0)->interactable());
    // The binder comes with report 1, and its close gives the room back.
    g->advance(7000);
    ASSERT_EQ(d.repN, 1);
    ASSERT_TRUE(replay(*g, {{"batu", 0}, {"", 40}, {"menu", 0}, {"", 40}}));
    EXPECT_TRUE(d.menuT->shown());
}

// Back to the title while the lid is still coming off: its end opened the binder over the title,
// and the reader there took the how-to pages' arrows, the title never coming back.
TEST(NoTrap, ReturnToTheTitleStopsTheBottleLid) {
    const auto steps = then(kLidUnderTheMenu, {{"menuT", 0}, {"", 40}, {"Ral", 0}, {"", 7000}});
    auto g = replayed(kBottleSaved, steps);
    GameDirector& d = g->director();
    EXPECT_FALSE(anyShown({d.itemgazou, d.batu, d.repYOMU, d.repGA}));
    // Nothing is lost: the lid can come off again after continue.
    EXPECT_EQ(d.repN, 0);
    EXPECT_EQ(d.box[0], "瓶１");
    EXPECT_EQ(d.box[1], "コイン");
    ASSERT_TRUE(
        replay(*g, {{"TBK", 0}, {"", 1500}, {"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 1000}}));
    EXPECT_TRUE(canLeave(*g));
}

// The lid's end opens the binder over the menu; its reader closed during the cover of the return
// to the title gave the slots back there, and a slot's close-up on the title let the reader take
// the records list's arrows.
TEST(NoTrap, ReturnToTheTitleTakesTheSlotsAway) {
    const auto steps = then(kLidUnderTheMenu, {{"", 7000},
                                               {"repYOMU", 0},
                                               {"", 300},
                                               {"menuT", 0},
                                               {"", 40},
                                               {"Ral", 0},
                                               {"", 300},
                                               {"TBKr", 0},
                                               {"", 3000}});
    auto g = replayed(kBottleSaved, steps);
    GameDirector& d = g->director();
    ASSERT_EQ(d.repN, 1);
    ASSERT_TRUE(d.hazimekara->shown());
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable()) << "slot " << k;
    EXPECT_TRUE(wayOut(kBottleSaved, steps, kSearchDepth).has_value()) << "trapped after:\n" << scriptOf(steps);
}

// A report sequence left running when the player went back to the title files its report there
// and opens the binder over the title; its reader and the title's how-to or records pages would
// share the viewer's arrows, and the first close left the other without them for good.
TEST(NoTrap, BinderOpenedOnTheTitleKeepsTheTitlesPages) {
    const Saved& saved = kBinderSaved;
    const std::vector<PlayStep> toTitle = {{"start", 0}, {"", 2100}, {"menu", 0}, {"", 40},
                                           {"menuT", 0}, {"", 40},   {"Ral", 0},  {"", 2500}};
    for (const char* pages : {"TBK", "hKOUKOU"}) {
        SCOPED_TRACE(pages);
        for (bool readerFirst : {false, true}) {
            auto g = replayed(saved, toTitle);
            GameDirector& d = g->director();
            d.TdOP3();  // the fireplace box's report, its sequence started in the house
            ASSERT_TRUE(d.repYOMU->shown());
            if (readerFirst) {
                ASSERT_TRUE(replay(*g, {{"repYOMU", 0}, {"", 300}, {pages, 0}, {"", 2000}}));
                EXPECT_FALSE(d.TBK000->shown());
                ASSERT_TRUE(replay(*g, {{"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 300}, {"batu", 0}, {"", 300}}));
            } else {
                ASSERT_TRUE(replay(*g, {{pages, 0}, {"", 300}, {"repYOMU", 0}, {"", 2000}}));
                EXPECT_EQ(d.repDA, 0);
                ASSERT_TRUE(replay(
                    *g,
                    {{"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 1000}, {"batu", 0}, {"", 300}}));
            }
            EXPECT_TRUE(d.hazimekara->shown() && canLeave(*g)) << (readerFirst ? "reader first" : "pages first");
        }
    }
}

// The rooms unlocked under the back-to-the-title question (a close-up's close does that) still
// took taps during the fade's cover: the guide book opened then came up over the title.
TEST(NoTrap, NoRoomTapDuringTheCoverOfTheReturnToTheTitle) {
    const Saved saved = {{"sixyoki", 1}, {"bookHHH", 999}};
    auto g = replayed(saved, {{"start", 0},
                              {"", 2100},
                              {"boR", 0},
                              {"", 40},
                              {"teble4", 0},
                              {"", 40},
                              {"book4", 0},
                              {"", 40},
                              {"menu", 0},
                              {"", 40},
                              {"menuT", 0},
                              {"", 40}});
    GameDirector& d = g->director();
    d.boON();  // a close-up closed under the question, as the bottle lid's binder leaves it
    ASSERT_TRUE(replay(*g, {{"Ral", 0}, {"", 200}}));
    EXPECT_FALSE(g->tap("bookON").delivered);
    g->advance(5000);
    EXPECT_FALSE(anyShown({d.TAP, d.mbookNO1, d.mbookNO4, d.bookON}));
    EXPECT_TRUE(d.hazimekara->shown() && canLeave(*g));
}

}  // namespace
}  // namespace mansion
