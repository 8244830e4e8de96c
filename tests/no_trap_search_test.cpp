// The search for traps in timed sequences: random play that stops at every step of a room's, the
// book's, the battle's or an end screen's timed sequence and tries the ways out from there (a
// slot's close-up, the menu, the title, the back arrow). Where a close-up opens, the game is saved
// by it; the save is relaunched and must still hold every item the way out needs. A probe that
// leaves no way back to the title or the menu is searched from; a trap fails with its script.
#include <gtest/gtest.h>

#include <set>

#include "tests/play_support.h"

namespace mansion {
namespace {

using namespace testing;

// Far fewer runs than plain random play: every step of every sequence replays the run up to it
// once per probe.
constexpr uint64_t kDefaultRuns = kSanitized ? 10 : 60;
constexpr int kStepsPerRun = 120;
constexpr int64_t kSettleMs = 30000;

bool onlyRoomsAndSlots(Game& g) {
    GameDirector& d = g.director();
    std::set<const Button*> rooms(lockSet(d).begin(), lockSet(d).end());
    for (int k = 0; k < 7; ++k) rooms.insert(d.slotButton(k));
    for (const Button* b : g.tappable())
        if (!rooms.count(b)) return false;
    return true;
}

struct ProbeVerdict {
    std::string what;  // empty: the probe found nothing
    std::vector<PlayStep> steps;
};

// Replays `prefix`, then the probe; checks the relaunch of the save the probe's close-up forced,
// then what the probe left once every sequence has ended. `freed` holds the states, once every
// sequence has ended, that a way out was found from before: they are not searched again.
ProbeVerdict probe(const Saved& saved, const std::vector<PlayStep>& prefix, const WayOutProbe& p,
                   std::set<size_t>* freed = nullptr) {
    auto trial = prefix;
    auto g = replayed(saved, prefix);
    for (size_t i = 0; i < p.steps.size(); ++i) {
        const PlayStep& s = p.steps[i];
        if (!s.tap.empty())
            g->tap(s.tap);
        else
            g->advance(s.waitMs);
        trial.push_back(s);
        if (p.forcedSaveAt != 0 && i + 1 == p.forcedSaveAt) {
            auto relaunched = startedGame(savedValues(*g));
            const NeededItem* lost = lostItem(relaunched->director());
            if (lost)
                return {"after the save " + std::string(p.what) + " forced and a relaunch, " + lostItemText(*lost),
                        trial};
        }
        if (std::string why = broken(*g); !why.empty()) return {std::string(p.what) + ": " + why, trial};
    }
    g->advance(kSettleMs);
    trial.push_back({"", kSettleMs});
    if (std::string why = broken(*g); !why.empty()) return {std::string(p.what) + ", then a wait: " + why, trial};
    // Every sequence over and only the rooms and the slots taking taps: the menu must be one of them.
    if (g->engine().scheduler.pending() == 0 && !canLeave(*g) && onlyRoomsAndSlots(*g))
        return {std::string(p.what) + " left the house up without its menu", trial};
    if (canLeave(*g)) return {};
    const size_t settled = fingerprint(*g);
    if (freed && freed->count(settled)) return {};
    std::string fault;
    if (!wayOut(saved, trial, kSearchDepth, 3000, &fault))
        return {
            std::string(p.what) + (fault.empty() ? " left no way back to the title or the menu" : ", then " + fault),
            trial};
    if (freed) freed->insert(settled);
    return {};
}

// What a person can do in one frame here: a tap that closes a screen, then 0 to 15 ms later a tap
// that opens one (the state picks which and how long); and, the moment the dialogue box begins to
// take taps, two fingers on it.
std::vector<WayOutProbe> framePairs(const Saved& saved, const std::vector<PlayStep>& prefix, Game& g, size_t state,
                                    bool boxJustOpened) {
    std::vector<WayOutProbe> out;
    // Where the box's counter ends up depends on how many pages the fingers turn: each count.
    if (boxJustOpened)
        for (int rounds = 2; rounds <= 8; ++rounds) {
            std::vector<PlayStep> drum;
            for (int round = 0; round < rounds; ++round) drum = then(drum, {{"TAP", 0}, {"TAP", 0}, {"", 20}});
            out.push_back({"two fingers on the dialogue box", drum});
        }
    const auto closes = tappableOf(g, closingTaps());
    if (closes.empty()) return out;
    const std::vector<PlayStep> head = {{closes[state % closes.size()], 0}, {"", static_cast<int64_t>(state / 7 % 16)}};
    const auto opens = tappableOf(*replayed(saved, then(prefix, head)), openingTaps());
    if (!opens.empty())
        out.push_back({"a close and an opening in one frame", then(head, {{opens[state / 113 % opens.size()], 0}})});
    return out;
}

// Probes every state it is handed once; the first fault found stops it.
struct Prober {
    const Saved& saved;
    std::set<size_t> probed;  // states already probed
    ProbeVerdict found;
    std::vector<WayOutProbe> extra = {};  // tried after the ways out
    bool waysOut = true;                  // false: the extra probes only

    std::set<size_t> freed = {};  // settled states with a way out
    bool boxTookTaps = false;     // at the state probed last

    bool at(Game& g, const std::vector<PlayStep>& steps) {
        const bool boxTakesTaps = takesTap(g, "TAP");
        const bool boxJustOpened = boxTakesTaps && !boxTookTaps;
        boxTookTaps = boxTakesTaps;
        const size_t state = fingerprint(g);
        if (!probed.insert(state).second) return true;
        auto probes = waysOut ? wayOutProbes(g.director()) : std::vector<WayOutProbe>{};
        if (waysOut) {
            const auto pairs = framePairs(saved, steps, g, state, boxJustOpened);
            probes.insert(probes.end(), pairs.begin(), pairs.end());
        }
        probes.insert(probes.end(), extra.begin(), extra.end());
        for (const WayOutProbe& p : probes) {
            found = probe(saved, steps, p, &freed);
            if (!found.what.empty()) return false;
        }
        return true;
    }
};

// Plays a script, probing after every tap that leaves steps pending and at every step its waits
// run, with no trap class held back; `extra` probes are tried after the ways out, or alone. The
// fault found, if any.
ProbeVerdict probeAlong(const Saved& saved, const std::vector<PlayStep>& script, std::vector<WayOutProbe> extra = {},
                        bool waysOut = true) {
    Prober prober{saved, {}, {}, std::move(extra), waysOut};
    auto g = startedGame(saved);
    std::vector<PlayStep> steps;
    Scheduler& clock = g->engine().scheduler;
    for (const PlayStep& s : script) {
        if (!s.tap.empty()) {
            g->tap(s.tap);
            steps.push_back(s);
            if (clock.pending() > 0 && !prober.at(*g, steps)) return prober.found;
            continue;
        }
        for (int64_t left = s.waitMs; left > 0;) {
            const auto due = clock.nextDue();
            const int64_t step = due ? std::clamp<int64_t>(*due - clock.now(), 0, left) : left;
            steps.push_back({"", step});
            g->advance(step);
            left -= step;
            if (due && *due <= clock.now() && !prober.at(*g, steps)) return prober.found;
        }
    }
    return {};
}

TEST(NoTrapSearch, WaysOutAtEveryStepOfTimedSequences) {
    const PlaySetting seed = playSettingOr("MANSION_PLAY_SEED", 20261230);
    const PlaySetting runs = playSettingOr("MANSION_PLAY_RUNS", kDefaultRuns);
    ASSERT_EQ(seed.error, "");
    ASSERT_EQ(runs.error, "");
    for (uint64_t r = 0; r < runs.value; ++r) {
        const StartState& from = startStates()[r % startStates().size()];
        const Saved& saved = from.saved;
        PlayRun run{seed.value + r, from.name, saved, from.route};
        std::mt19937_64 rng(run.seed);
        Prober prober{saved, {}, {}};
        PlayStyle style{true, {}};
        style.atSequenceStep = [&](Game& g, const std::vector<PlayStep>& steps) { return prober.at(g, steps); };
        std::map<std::string, int> tapped;
        style.tapped = &tapped;
        auto g = replayed(saved, from.route);
        for (int s = 0; s < kStepsPerRun; ++s) {
            const bool played = playRandomStep(*g, rng, run.steps, style);
            if (!prober.found.what.empty()) {
                run.steps = prober.found.steps;
                FAIL() << run.report(prober.found.what);
            }
            ASSERT_TRUE(played) << run.report("a tappable object refused");
        }
    }
}

// Traps the search found by itself, each mended: the search must keep finding none of them.
const Saved kLampSaved = {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 6}, {"item22[5]", 1}};
const std::vector<PlayStep> kLampSixthPress = {
    {"start", 0},      {"", 2100}, {"kaidan1", 0}, {"", 40}, {"tobira1", 0}, {"", 40},   {"Ktobira1", 0}, {"", 40},
    {"KtobiraOP1", 0}, {"", 40},   {"litWbo", 0},  {"", 40}, {"litWbo", 0},  {"", 40},   {"litYbo", 0},   {"", 40},
    {"litRbo", 0},     {"", 40},   {"litBbo", 0},  {"", 40}, {"litRbo", 0},  {"", 4000},
};

// A close-up closed in the middle of a room's sequence gives back the slots only. After the
// colour lamps' sixth press the lock's last step put the door's hotspot over the title; after
// the knob's rattle the room took taps under the return's cover.
TEST(NoTrapSearch, LeavingARoomsSequenceHalfWay) {
    const std::vector<PlayStep> knob = {{"start", 0}, {"", 2100},       {"boR", 0}, {"", 40},       {"door4", 0},
                                        {"", 40},     {"doornobu4", 0}, {"", 40},   {"nobuKAI", 0}, {"", 4000}};
    for (const auto& [saved, steps] : {std::pair{kLampSaved, kLampSixthPress},
                                       std::pair{Saved{{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 17}}, knob}}) {
        const ProbeVerdict v = probeAlong(saved, steps);
        EXPECT_EQ(v.what, "") << scriptOf(v.steps);
    }
}

// The route to the snake gate, the apple selected and given to the snake.
const StartState& kApple = startStates()[5];
const std::vector<PlayStep> kAppleToTheSnake = then(kApple.route, {{"box0", 0}, {"", 40}, {"hebi1", 0}, {"", 6000}});

// The apple's use and the snake's record reach the store together: a save between them once lost
// both.
TEST(NoTrapSearch, TheAppleAndItsRecordAreSavedTogether) {
    const ProbeVerdict v = probeAlong(kApple.saved, kAppleToTheSnake);
    EXPECT_EQ(v.what, "") << scriptOf(v.steps);
}

// Found by bursts: the how-to pages' last arrow tap gave the title back at once while the arrows
// lived on for their 10 ms; a second arrow tap and the title's how-to button in the same frame
// opened the pages again, their arrows came in over the title, lived on into the house after
// continue, and their close put the title's buttons over the rooms.
TEST(NoTrap, HowToPagesCloseOnceInOneFrame) {
    const Saved saved = {{"sixyoki", 1}, {"boxIN0", 4}};
    const std::vector<PlayStep> burst = {
        {"TBK", 0},
        {"", 1500},
        {"TBKr", 0},
        {"", 40},
        {"TBKr", 0},
        {"", 40},
        // One frame: the close, then the other arrow, the how-to button and the arrow again.
        {"TBKr", 0},
        {"TBKl", 0},
        {"TBK", 0},
        {"TBKr", 0},
        {"TBKr", 0},
    };
    auto g = replayed(saved, burst);
    GameDirector& d = g->director();
    // Only the close and the how-to button took their taps: the pages open once more.
    EXPECT_EQ(d.TBKpage, 1);
    EXPECT_TRUE(tappableNames(*g).empty());
    const std::vector<PlayStep> after = {{"", 1500}, {"TBKr", 0},  {"", 40},   {"TBKr", 0}, {"", 40}, {"TBKr", 0},
                                         {"", 100},  {"start", 0}, {"", 4000}, {"boR", 0},  {"", 40}};
    ASSERT_TRUE(replay(*g, after)) << scriptOf(then(burst, after));
    EXPECT_FALSE(d.TBKr->shown());
    EXPECT_FALSE(g->tap("TBKr").delivered);
    EXPECT_EQ(broken(*g), "");
    EXPECT_TRUE(canLeave(*g));
}

// One tap turns at most one page of the dialogue box. Two taps at the instant the introduction's page 6 opens skipped
// page 7, and the menu never came.
TEST(NoTrapSearch, TwoTapsOnTheDialogueBoxTurnOnePage) {
    const Saved saved = {{"sixyoki", 1}};
    std::vector<PlayStep> script = {{"start", 0}, {"", 2100},   {"boR", 0}, {"", 40},     {"teble4", 0},
                                    {"", 40},     {"book4", 0}, {"", 40},   {"bookON", 0}};
    for (int page = 0; page < 8; ++page) script = then(script, {{"", 3000}, {"TAP", 0}});
    script.push_back({"", 5000});
    const ProbeVerdict v =
        probeAlong(saved, script, {{"two taps on the dialogue box", {{"TAP", 0}, {"TAP", 0}}}}, false);
    EXPECT_EQ(v.what, "") << scriptOf(v.steps);
}

// A tap that starts an end screen's transition takes the other buttons at once: to the title and
// continue, or to the title and the hint, once both ran.
TEST(NoTrapSearch, GameOverButtonsStartOneTransition) {
    for (const auto& p : std::vector<WayOutProbe>{
             {"to the title, then continue 50 ms later", {{"boTAI", 0}, {"", 50}, {"boGOCONTE", 0}}},
             {"to the title and the hint at once", {{"boTAI", 0}, {"boGOz", 0}}},
             {"to the title, then the hint 50 ms later", {{"boTAI", 0}, {"", 50}, {"boGOz", 0}}},
             {"the hint, then to the title 50 ms later", {{"boGOz", 0}, {"", 50}, {"boTAI", 0}}}}) {
        SCOPED_TRACE(p.what);
        auto g = replayed(kBattleSaved, kGameOver);
        ASSERT_TRUE(g->director().xboTAI->interactable() && g->director().boTAI->shown());
        const ProbeVerdict v = probe(kBattleSaved, kGameOver, p);
        EXPECT_EQ(v.what, "") << scriptOf(v.steps);
    }
}

// The title's buttons and its question's, every pair at one instant and 10 ms apart, on a first
// launch and with a game in progress.
TEST(NoTrapSearch, TitleButtonsTappedTogether) {
    const char* buttons[] = {"start", "hazimekara", "TBK", "hKOUKOU", "ReviewBO", "SNS", "Ral", "Lal"};
    for (const Saved& saved : {Saved{}, Saved{{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 6}, {"item22[5]", 1}}})
        for (const char* first : buttons)
            for (const char* second : buttons)
                for (int64_t apart : {0, 10}) {
                    const WayOutProbe p{"title buttons together", {{first, 0}, {"", apart}, {second, 0}}};
                    const ProbeVerdict v = probe(saved, {}, p);
                    EXPECT_EQ(v.what, "") << scriptOf(v.steps);
                }
}

// Every record is saved the moment it is earned. A quit right after once lost the review answer's record, and the
// mirror's in the battle.
TEST(NoTrapSearch, RecordsAreSavedTheMomentTheyAreEarned) {
    struct Case {
        const char* what;
        Saved saved;
        std::vector<PlayStep> steps;
    };
    const Case cases[] = {
        {"the review answered", {{"sixyoki", 1}}, {{"ReviewBO", 0}, {"", 40}, {"Ral", 0}, {"", 40}}},
        {"the mirror held up to Medusa", kBattleSaved,
         then(std::vector<PlayStep>(kGameOver.begin(), kGameOver.end() - 1), {{"box1", 0}, {"LBAbo", 0}, {"", 40}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = startedGame(c.saved);
        for (const PlayStep& s : c.steps) {
            ASSERT_TRUE(replay(*g, {s})) << s.line();
            EXPECT_EQ(unsavedRecord(*g), "") << s.line();
        }
    }
}

// The snake's threat ends under the coin's close-up and gives the menu back over it; the menu's
// how-to pages are opened there and the close-up closed while they come in. The close once gave
// the room back under the pages, their arrows and the room taking taps together; a room sequence
// started then could outlive a return to the title.
TEST(NoTrapSearch, HowToPagesFromTheMenuOverAnOpenCloseUp) {
    const std::vector<PlayStep> steps = then(kApple.route, {{"hebi1", 0},
                                                            {"", 40},
                                                            {"box1", 0},
                                                            {"", 40},
                                                            {"box1", 0},
                                                            {"", 4000},
                                                            {"menu", 0},
                                                            {"", 40},
                                                            {"menuA", 0},
                                                            {"", 700},
                                                            {"batu", 0},
                                                            {"", 1000}});
    auto g = replayed(kApple.saved, steps);
    const auto live = tappableNames(*g);
    const bool pagesLive = std::count(live.begin(), live.end(), "TBKr") > 0;
    const bool roomLive = std::count(live.begin(), live.end(), "boS") > 0;
    EXPECT_FALSE(pagesLive && roomLive) << scriptOf(steps);
}

// Plays the steps, checking what must hold after every tap and every step its waits run; the first
// fault found, with `played` the steps up to it.
// A trap once found: the save it starts from, the route that sprang it, and what must hold at its end.
struct TrapRoute {
    const char* what;
    const Saved& saved;
    std::vector<PlayStep> steps;
    bool (*holds)(GameDirector&);
};

std::string playChecked(Game& g, const std::vector<PlayStep>& steps, std::vector<PlayStep>& played) {
    for (const PlayStep& s : steps) {
        std::string why;
        if (!s.tap.empty()) {
            played.push_back(s);
            g.tap(s.tap);
            why = broken(g);
        } else {
            why = waitChecked(g, s.waitMs, played);
        }
        if (!why.empty()) return why;
    }
    return {};
}

// A screen's close still coming down when the next screen opens in the same frame. The how-to
// pages from the menu closed and opened again at once came up without their dimmer (the close's
// step 10 ms on hid it), and the report reader opened in the frame of their next close lost its
// arrow to that step: nothing to tap. Two fingers on the dialogue box of the book's first opening
// before its first page began ran the introduction's counter past its greeting: no menu. The book
// closed after the game-over hint gave input back while it faded to the game-over screen: the
// menu tapped with the close stayed over that screen, and a slot's close-up opened in the fade and
// closed after it unlocked the rooms under it.
TEST(NoTrapSearch, ALateCloseMeetsWhatOpensInTheSameFrame) {
    const std::vector<PlayStep> pagesFromTheMenu = {{"start", 0}, {"", 2100},  {"menu", 0}, {"", 40},    {"menuA", 0},
                                                    {"", 1500},   {"TBKr", 0}, {"", 300},   {"TBKr", 0}, {"", 300}};
    std::vector<PlayStep> drum = then(beforeLastTap(kBookMenu, "bookON"), {{"bookON", 0}, {"", 2300}});
    for (int round = 0; round < 6; ++round) drum = then(drum, {{"TAP", 0}, {"TAP", 0}, {"", 20}});
    const auto bookAfterTheHint = beforeLastTap(replayFile("game_over_hint.replay"), "mbookNO4");
    static const Saved kFirstBook = {{"sixyoki", 1}};
    const std::vector<TrapRoute> cases = {
        {"the how-to pages closed and opened again in one frame", kBinderSaved,
         then(pagesFromTheMenu, {{"TBKr", 0}, {"menuA", 0}, {"", 1500}}),
         [](GameDirector& d) { return d.TBK000->shown() && d.TBKr->shown() && d.xTBKr->interactable(); }},
        {"then the report reader opened in the frame of their next close", kBinderSaved,
         then(pagesFromTheMenu, {{"TBKr", 0},
                                 {"menuA", 0},
                                 {"", 1500},
                                 {"TBKr", 0},
                                 {"", 300},
                                 {"TBKr", 0},
                                 {"", 300},
                                 {"TBKr", 0},
                                 {"menuOFF", 0},
                                 {"box0", 0},
                                 {"box0", 0},
                                 {"repYOMU", 0},
                                 {"", 1000}}),
         [](GameDirector& d) { return d.repDA == 0 || (d.TBKr->shown() && d.xTBKr->interactable()); }},
        {"two fingers on the dialogue box before its first page", kFirstBook, then(drum, {{"", 30000}}),
         [](GameDirector& d) { return d.bookHHH != 999 || (d.mbookNO4->shown() && d.xmbookNO4->interactable()); }},
        {"the menu in the frame of the book's close after the game-over hint", kBattleSaved,
         then(bookAfterTheHint, {{"mbookNO4", 0}, {"menu", 0}, {"", 5000}}),
         [](GameDirector& d) { return !d.menuT->shown() && d.xboTAI->interactable(); }},
        {"a slot's close-up opened in the fade back to the game-over screen", kBattleSaved,
         then(bookAfterTheHint,
              {{"mbookNO4", 0}, {"", 40}, {"box0", 0}, {"", 40}, {"box0", 0}, {"", 5000}, {"batu", 0}, {"", 1000}}),
         [](GameDirector& d) { return lockedOut(d) && d.xboTAI->interactable(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = startedGame(c.saved);
        std::vector<PlayStep> played;
        EXPECT_EQ(playChecked(*g, c.steps, played), "") << scriptOf(played);
        EXPECT_TRUE(c.holds(g->director())) << scriptOf(c.steps);
        EXPECT_TRUE(wayOut(c.saved, c.steps, kSearchDepth).has_value()) << "trapped after:\n" << scriptOf(c.steps);
    }
}

// A step that gives the rooms back while an item close-up is open (a room's sequence ending under
// a slot's close-up, report 5's step that opens the binder itself) leaves the close-up live under
// them. The book was opened there with the close-up's controls taking taps, and the binder, or the
// report reader opened from it, went along into the battle. The screen the rooms open takes the
// close-up away, and gives the rooms back when it is done.
TEST(NoTrapSearch, AScreenOpenedOverACloseUpLeftUnderTheRooms) {
    const Saved& deep = startStates()[3].saved;
    const std::vector<PlayStep> handOnStatue2 = {{"start", 0}, {"", 1100},        {"kaidan1", 0}, {"kaiRbo", 0},
                                                 {"box2", 0},  {"heisi2MHbo", 0}, {"", 3960}};
    const std::vector<PlayStep> toTheBattle = {{"boS", 0},     {"tobira1", 0}, {"OtobiraKAI1", 0}, {"roukaS1", 0},
                                               {"hebi1", 0},   {"heisiD1", 0}, {"boS", 0},         {"saku1", 0},
                                               {"Ltobira", 0}, {"Loku", 0}};
    const std::vector<PlayStep> knobThenBook = {{"start", 0}, {"", 2100},       {"boR", 0},     {"door4", 0},
                                                {"box1", 0},  {"doornobu4", 0}, {"nobuKAI", 0}, {"box1", 0},
                                                {"", 3680},   {"boS", 0},       {"boS", 0},     {"teble4", 0},
                                                {"book4", 0}, {"bookON", 0},    {"", 2300}};
    const std::vector<TrapRoute> cases = {
        {"the knob's rattle ends under the coin's close-up, then the book", kApple.saved,
         then(knobThenBook, {{"", 3000}}),
         [](GameDirector& d) { return d.KIDOUyou->shown() && !d.itemgazou->shown() && !d.ITzen->shown(); }},
        {"then the book closed", kApple.saved, then(knobThenBook, {{"", 3000}, {"mbookNO4", 0}, {"", 3000}}),
         [](GameDirector& d) { return unlocked(d) && !d.itemgazou->shown() && d.xbox0->interactable(); }},
        {"report 5's binder, its reader opened, then a walk to the battle", deep,
         then(then(handOnStatue2, {{"repYOMU", 0}}), then(toTheBattle, {{"LbaOK", 0}, {"", 30000}})),
         [](GameDirector& d) { return d.repDA == 0 && !d.TBKr->shown() && !d.GArYOMU->shown() && !d.batu->shown(); }},
        {"report 5's binder, then a walk to the battle", deep,
         then(handOnStatue2, then(toTheBattle, {{"LbaOK", 0}, {"", 30000}})),
         [](GameDirector& d) { return !d.itemgazou->shown() && !d.batu->shown(); }},
        {"report 5's binder, the battle's prompt, and no", deep,
         then(handOnStatue2, then(toTheBattle, {{"NOda", 0}, {"", 1000}})),
         [](GameDirector& d) { return unlocked(d) && !d.itemgazou->shown() && d.xbox0->interactable(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = startedGame(c.saved);
        std::vector<PlayStep> played;
        EXPECT_EQ(playChecked(*g, c.steps, played), "") << scriptOf(played);
        EXPECT_TRUE(c.holds(g->director())) << scriptOf(c.steps);
        EXPECT_TRUE(wayOut(c.saved, c.steps, kSearchDepth).has_value()) << "trapped after:\n" << scriptOf(c.steps);
    }
}

}  // namespace
}  // namespace mansion
