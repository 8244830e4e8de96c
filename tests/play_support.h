#pragma once
// Playing the game the way a person would, for random play and the search for traps: a step is a
// tap on something that takes a tap now, or a wait. Steps print as host script lines, so a
// failing run can be replayed with `mansion --script`.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "director/save_keys.h"
#include "director/stage_sets.h"
#include "tests/needed_items.h"
#include "tests/test_support.h"

namespace mansion::testing {

struct PlayStep {
    std::string tap;  // object name; empty for a wait
    int64_t waitMs = 0;
    size_t replayLine = 0;  // where a step read from a replay stands in it

    std::string line() const {
        if (!tap.empty()) return "tap " + tap;
        std::ostringstream out;
        out << "wait " << waitMs / 1000 << "." << (waitMs % 1000) / 100 << (waitMs % 100) / 10 << waitMs % 10;
        return out.str();
    }
};

// The taps and waits of a replay's first launch (up to its #relaunch); its queries and expected
// lines are left out.
inline std::vector<PlayStep> replaySteps(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<PlayStep> steps;
    size_t n = 0;
    for (std::string l; std::getline(in, l);) {
        ++n;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l == "#relaunch") break;
        if (l.rfind("tap ", 0) == 0) steps.push_back({l.substr(4), 0, n});
        if (l.rfind("wait ", 0) == 0) steps.push_back({"", std::llround(std::stod(l.substr(5)) * 1000), n});
    }
    return steps;
}

inline std::vector<PlayStep> replayFile(const char* name) {
    return replaySteps(std::filesystem::path(MANSION_SOURCE_DIR) / "tests" / "replays" / name);
}

// The steps before the last tap on `name`; all of them when there is none.
inline std::vector<PlayStep> beforeLastTap(std::vector<PlayStep> steps, const std::string& name) {
    for (size_t k = steps.size(); k-- > 0;)
        if (steps[k].tap == name) {
            steps.resize(k);
            break;
        }
    return steps;
}

inline std::string scriptOf(const std::vector<PlayStep>& steps) {
    std::string out;
    for (const auto& s : steps) out += s.line() + "\n";
    return out;
}

// Names of the objects whose buttons take a tap now, in scene order.
inline std::vector<std::string> tappableNames(Game& g) {
    std::vector<std::string> out;
    for (const Button* b : g.tappable()) out.push_back(b->owner().name());
    return out;
}

// Plays the steps; a tap the game refuses does nothing, as on the phone. False when one was refused.
inline bool replay(Game& g, const std::vector<PlayStep>& steps) {
    bool all = true;
    for (const auto& s : steps) {
        if (!s.tap.empty())
            all = g.tap(s.tap).delivered && all;
        else
            g.advance(s.waitMs);
    }
    return all;
}

inline std::unique_ptr<Game> replayed(const std::map<std::string, int32_t>& saved, const std::vector<PlayStep>& steps) {
    auto g = startedGame(saved);
    replay(*g, steps);
    return g;
}

// Where the player is not stuck: the title, the in-game menu or its button, or an end screen's title
// button takes a tap.
inline bool canLeave(Game& g) {
    GameDirector& d = g.director();
    for (const Button* b : g.tappable())
        if (b == d.xhazimekara || b == d.xmenu || b == d.xmenuT || b == d.xboTAI || b == d.xboTAI2) return true;
    return false;
}

inline std::vector<PlayStep> then(std::vector<PlayStep> steps, const std::vector<PlayStep>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// The screens the player sees, each with the buttons that are its own: the rooms (the input
// lock's buttons: hotspots, arrows, the menu button), the title, the in-game menu, the alert, the
// paged viewer (how-to pages, records list, report reader), the item close-up, the guide book, the
// end screens and the battle. The slots are no screen's: the rooms, a close-up and the battle all
// take them.
struct Screen {
    const char* name;
    std::vector<const char*> controls;  // none for the rooms: theirs are the lock set
};

inline const std::vector<Screen>& screens() {
    // clang-format off
    static const std::vector<Screen> all = {
        {"the rooms", {}},
        {"the title", {"start", "hazimekara", "TBK", "hKOUKOU", "ReviewBO", "SNS", "Fsns", "Tsns", "SNStozi"}},
        {"the menu", {"menuT", "menuA", "menuK", "menuOFF"}},
        {"the alert", {"Ral", "Lal"}},
        {"the paged viewer", {"TBKr", "TBKl"}},
        {"the item close-up", {"batu", "ITzen", "ITbinU", "IThuta", "sodS", "repYOMU"}},
        {"the guide book", {"TAP", "mbookNO1", "mbookNO2", "mbookNO3", "mbookNO4", "mbookQyes", "mbookQno", "KIRObo",
                            "KIROrese", "KIBUNbo", "netwakubo"}},
        {"the end screens", {"boTAI", "boTAI2", "boCma", "boCre", "boGOCONTE", "boGOs", "boGOz"}},
        {"the battle", {"LbaOK", "NOda", "BAok", "LBAbo", "LBAbo2"}},
    };
    // clang-format on
    return all;
}

// Taps that close a screen or leave it for the next, and taps that open one: random play and the
// search put one of each in a frame.
inline const std::vector<std::string>& closingTaps() {
    static const std::vector<std::string> taps = {"TBKr",      "batu",     "menuOFF", "Ral",   "Lal",
                                                  "mbookNO4",  "mbookQno", "NOda",    "boTAI", "boTAI2",
                                                  "boGOCONTE", "boGOz",    "boGOs",   "boCma", "start"};
    return taps;
}
inline const std::vector<std::string>& openingTaps() {
    static const std::vector<std::string> taps = {
        "menu",       "menuA",   "menuT",  "menuK",    "TBK",      "hKOUKOU",  "ReviewBO", "SNS",
        "hazimekara", "start",   "box0",   "box1",     "box2",     "box3",     "box4",     "box5",
        "box6",       "repYOMU", "bookON", "mbookNO1", "mbookNO2", "mbookNO3", "KIRObo",   "KIROrese",
        "boGOz",      "boGOs",   "boCma",  "boCre",    "Loku",     "LbaOK"};
    return taps;
}

// One screen's controls taking taps while another screen's do: the two are on screen together and
// the player can work both. A close-up under the rooms' buttons, the menu, its question and its
// how-to pages is the game's own: a room's sequence that ends under a close-up gives the rooms and
// the menu back over it, and closing the close-up there gives back nothing they hold. The fade's
// cover gives the rooms and the menu back only once the screen it fades to is up. Empty when
// nothing overlaps.
inline std::string screensOverlap(Game& g) {
    static const std::map<std::string, size_t> screenOf = [] {
        std::map<std::string, size_t> m;
        for (size_t k = 0; k < screens().size(); ++k)
            for (const char* name : screens()[k].controls) m[name] = k;
        return m;
    }();
    constexpr size_t kRooms = 0, kMenu = 2, kAlert = 3, kViewer = 4, kCloseUp = 5;
    GameDirector& d = g.director();
    const std::set<const Button*> rooms(lockSet(d).begin(), lockSet(d).end());
    std::vector<const Button*> first(screens().size(), nullptr);
    for (const Button* b : g.tappable()) {
        size_t k = kRooms;
        if (!rooms.count(b)) {
            const auto it = screenOf.find(b->owner().name());
            if (it == screenOf.end()) continue;  // a slot
            // The report reader is the binder's close-up read page by page.
            k = it->second == kViewer && d.repDA == 1 ? kCloseUp : it->second;
        }
        if (!first[k]) first[k] = b;
    }
    auto overCloseUp = [&](size_t k) {
        return k == kRooms || k == kMenu || (k == kAlert && (d.alYOU == 5 || d.alYOU == 6)) ||
               (k == kViewer && d.menuKARA == 1);
    };
    for (size_t a = 0; a < first.size(); ++a)
        for (size_t b = a + 1; b < first.size(); ++b) {
            if (!first[a] || !first[b]) continue;
            if ((a == kCloseUp && overCloseUp(b)) || (b == kCloseUp && overCloseUp(a))) continue;
            return first[a]->owner().name() + " of " + screens()[a].name + " takes a tap with " +
                   first[b]->owner().name() + " of " + screens()[b].name;
        }
    // The cover of a fade, before what it fades to is drawn.
    const bool covered = d.www->shown() && (d.isPending(Step::ST2C) || d.isPending(Step::ST2G) ||
                                            d.isPending(Step::ST2GnoS) || d.isPending(Step::GGGxx));
    if (covered)
        for (size_t k : {kRooms, kMenu})
            if (first[k]) return first[k]->owner().name() + " takes a tap under the fade's cover";
    // The alert and the how-to pages, and the title's records list, come up on their dimmer, which
    // also keeps the binder's reader from taking the pages' arrows.
    if (!d.TBK000->shown()) {
        if (first[kAlert]) return "the alert is up without its dimmer";
        if (first[kViewer] && d.repDA == 0 && (d.KIROde == 0 || d.TAIkiroDE == 1))
            return std::string(d.KIROde == 1 ? "the records list" : "the how-to pages") +
                   " are up without their dimmer";
    }
    return {};
}

// What must hold after every step; empty when it does.
inline std::string broken(Game& g) {
    GameDirector& d = g.director();
    std::map<std::string, int> inSlots;
    for (size_t k = 0; k < 7; ++k) ++inSlots[d.box[k]];
    for (const auto& [name, count] : inSlots)
        // Every report files into the one binder, but the final key goes in under the binder's name.
        if (count > 1 && name != "空" && name != "メモ") return name + " is in " + std::to_string(count) + " slots";
    int64_t rate = 0;
    for (int n = 1; n <= 36; ++n) rate += d.recordField(n);
    if (rate < 0 || rate > 100) return "completion rate " + std::to_string(rate);
    if (d.repN < 0 || d.repN > 6) return "repN " + std::to_string(d.repN);
    int found = 0;
    for (size_t r = 1; r <= 6; ++r) found += d.repGetX[r] == 1;
    if (d.repN != found) return "repN " + std::to_string(d.repN) + " for " + std::to_string(found) + " reports found";
    // The return to the title under way, its cover up: the house takes no tap under it.
    if (d.www->shown() && g.engine().scheduler.pending(GameDirector::stepName(Step::ST2C)) > 0)
        for (const Button* b : g.tappable())
            for (const Button* room : lockSet(d))
                if (b == room) return b->owner().name() + " takes a tap under the cover of the return to the title";
    // The title up with the house still taking taps under it: room hotspots, arrows or the menu.
    if (d.hazimekara->shown())
        for (const Button* b : g.tappable())
            for (const Button* room : lockSet(d))
                if (b == room) return b->owner().name() + " takes a tap on the title";
    return screensOverlap(g);
}

// What the store holds at the start and after each of `steps`, played once from a first launch on
// a memory store. It stops at a tap that is refused, so fewer than steps.size() + 1 entries
// means step size() - 1 was refused.
inline std::vector<std::map<std::string, int32_t>> savedAfterEachStep(const std::vector<PlayStep>& steps) {
    std::vector<std::map<std::string, int32_t>> after;
    Game game(std::make_unique<MemoryPreferences>(), Settings{}, sceneSources());
    game.start();
    after.push_back(savedValues(game));
    for (const PlayStep& s : steps) {
        if (s.tap.empty())
            game.advance(s.waitMs);
        else if (!game.tap(s.tap).delivered)
            break;
        after.push_back(savedValues(game));
    }
    return after;
}

// A record earned that the store does not hold yet: a quit now would lose it.
inline std::string unsavedRecord(Game& g) {
    const auto& stored = storeOf(g).values();
    for (const SavedValue& v : mansion::savedValues()) {
        if (v.rule.kind != SaveRule::Record) continue;
        const int32_t now = v.in(g.director());
        const auto it = stored.find(*v.key);
        if (now != 0 && (it == stored.end() || it->second != now))
            return *v.key + " = " + std::to_string(now) + " is not saved yet";
    }
    return {};
}

// The ways a person tries to get out of whatever is going on, each a few taps: a slot's close-up
// opened and closed, the menu, the return to the title, the back arrow, the last three from under
// a close-up just closed, and the back arrow in the return's cover. The close-up's opening is the save a person can
// force at any moment; `forcedSaveAt` is the number of steps after which it stands open.
struct WayOutProbe {
    const char* what;
    std::vector<PlayStep> steps;
    size_t forcedSaveAt = 0;  // 0: no close-up in this probe
};

inline std::vector<WayOutProbe> wayOutProbes(const GameDirector& d) {
    const PlayStep gap{"", 40};
    std::vector<PlayStep> closeUp;
    for (int k = 0; k < 7; ++k)
        if (d.box[static_cast<size_t>(k)] != "空") {
            const std::string slot = "box" + std::to_string(k);
            // A selected slot opens its close-up at the first tap, another at the second.
            closeUp = {{slot, 0}, gap, {"batu", 0}, gap};
            if (d.boxjo[static_cast<size_t>(k)] == 0) closeUp.insert(closeUp.begin(), {{slot, 0}, gap});
            break;
        }
    const std::vector<PlayStep> menu = {{"menu", 0}, gap};
    const std::vector<PlayStep> title = {{"menu", 0}, gap, {"menuT", 0}, gap, {"Ral", 0}, gap};
    const std::vector<PlayStep> back = {{"boS", 0}, gap};
    std::vector<WayOutProbe> out = {{"the menu", menu}, {"the title", title}, {"the back arrow", back}};
    if (!closeUp.empty()) {
        auto after = [&](const std::vector<PlayStep>& more) {
            auto s = closeUp;
            s.insert(s.end(), more.begin(), more.end());
            return s;
        };
        const size_t open = closeUp.size() - 2;
        out.push_back({"a close-up", closeUp, open});
        out.push_back({"a close-up, then the menu", after(menu), open});
        out.push_back({"a close-up, then the title", after(title), open});
        out.push_back({"a close-up, then the back arrow", after(back), open});
        // The room's taps during the return's cover.
        out.push_back(
            {"a close-up, the title, then the back arrow", after(then(then(title, {{"", 300}}), back)), open});
    }
    return out;
}

// How random play plays. A burst is two to seven taps that land together, at the same instant or
// 10 ms apart (two fingers, or lines pasted into the terminal), each on what takes a tap then. A
// pair is a tap that closes a screen and, 0 to 15 ms later, one that opens the next. And the
// moment the dialogue box begins to take taps, a wait stops there and now and then drums on it.
struct PlayStyle {
    bool bursts = true;
    // Called after a tap that leaves steps pending, and after every step of a timed sequence
    // that a wait runs (the wait is cut at each due step). False stops the run.
    std::function<bool(Game&, const std::vector<PlayStep>&)> atSequenceStep;
    // When set, half the single taps go to what this run has tapped least, to get deeper into the
    // house than taps at random do.
    std::map<std::string, int>* tapped = nullptr;
};

inline bool takesTap(Game& g, const std::string& name) {
    for (const Button* b : g.tappable())
        if (b->owner().name() == name) return true;
    return false;
}

// The names of `among` that take a tap now.
inline std::vector<std::string> tappableOf(Game& g, const std::vector<std::string>& among) {
    std::vector<std::string> out;
    for (const auto& n : tappableNames(g))
        if (std::find(among.begin(), among.end(), n) != among.end()) out.push_back(n);
    return out;
}

// Lets time pass up to the next step due within `ms`, or all of `ms` when none is; takes the wait
// off `ms` and adds it to `steps`. True when a step came due.
inline bool waitToNextDue(Game& g, int64_t& ms, std::vector<PlayStep>& steps) {
    Scheduler& clock = g.engine().scheduler;
    const auto due = clock.nextDue();
    const int64_t step = due ? std::clamp<int64_t>(*due - clock.now(), 0, ms) : ms;
    steps.push_back({"", step});
    g.advance(step);
    ms -= step;
    return due && *due <= clock.now();
}

// Two fingers drumming on the dialogue box: two to eight rounds of one or two taps, 10 to 60 ms
// apart.
inline bool drumOnTheBox(Game& g, std::mt19937_64& rng, std::vector<PlayStep>& steps) {
    const int rounds = 2 + static_cast<int>(rng() % 7);
    for (int r = 0; r < rounds && takesTap(g, "TAP"); ++r) {
        for (int t = 1 + static_cast<int>(rng() % 2); t > 0 && takesTap(g, "TAP"); --t) {
            steps.push_back({"TAP", 0});
            if (!g.tap("TAP").delivered) return false;
        }
        const int64_t apart = 10 * (1 + static_cast<int64_t>(rng() % 6));
        steps.push_back({"", apart});
        g.advance(apart);
    }
    return true;
}

// Plays one random step on `g` (a tap, a burst, a pair or a wait) and adds it to `steps`. False
// when a tappable object refused, or `atSequenceStep` stopped the run.
inline bool playRandomStep(Game& g, std::mt19937_64& rng, std::vector<PlayStep>& steps, const PlayStyle& style) {
    // No finger taps twice within a frame or two: a single tap is followed by 40 ms.
    constexpr int64_t kTapGapMs = 40;
    constexpr int64_t kWaits[] = {100, 300, 700, 1500, 4000};
    const std::vector<std::string> names = tappableNames(g);
    if (names.empty() || rng() % 4 == 0) {
        int64_t left = kWaits[rng() % std::size(kWaits)];
        // The wait is cut at each due step where a sequence is probed, or where the dialogue box may
        // begin to take taps.
        const bool boxTook = takesTap(g, "TAP");
        if (!style.atSequenceStep && boxTook) {
            steps.push_back({"", left});
            g.advance(left);
            return true;
        }
        while (left > 0) {
            if (!waitToNextDue(g, left, steps)) continue;
            if (style.atSequenceStep && !style.atSequenceStep(g, steps)) return false;
            if (!boxTook && takesTap(g, "TAP")) return rng() % 2 == 0 || drumOnTheBox(g, rng, steps);
        }
        return true;
    }
    if (style.bursts && rng() % 8 == 0) {
        const auto closes = tappableOf(g, closingTaps());
        if (!closes.empty() && rng() % 2 == 0) {
            steps.push_back({closes[rng() % closes.size()], 0});
            if (!g.tap(steps.back().tap).delivered) return false;
            const int64_t apart = static_cast<int64_t>(rng() % 16);
            steps.push_back({"", apart});
            g.advance(apart);
            auto opens = tappableOf(g, openingTaps());
            if (opens.empty()) opens = tappableNames(g);
            if (!opens.empty()) {
                steps.push_back({opens[rng() % opens.size()], 0});
                if (!g.tap(steps.back().tap).delivered) return false;
            }
        } else {
            const int taps = 2 + static_cast<int>(rng() % 6);
            const int64_t apart = rng() % 2 ? 0 : 10;
            for (int t = 0; t < taps; ++t) {
                const std::vector<std::string> open = tappableNames(g);
                if (open.empty()) break;
                steps.push_back({open[rng() % open.size()], 0});
                if (!g.tap(steps.back().tap).delivered) return false;
                if (apart) {
                    steps.push_back({"", apart});
                    g.advance(apart);
                }
            }
        }
        steps.push_back({"", kTapGapMs});
        g.advance(kTapGapMs);
        return true;
    }
    std::string pick = names[rng() % names.size()];
    if (style.tapped && rng() % 2 == 0) {
        std::vector<std::string> least;
        int fewest = INT32_MAX;
        for (const auto& n : names) {
            const int c = (*style.tapped)[n];
            if (c < fewest) least.clear();
            if (c <= fewest) least.push_back(n), fewest = c;
        }
        pick = least[rng() % least.size()];
    }
    if (style.tapped) ++(*style.tapped)[pick];
    steps.push_back({pick, 0});
    if (!g.tap(steps.back().tap).delivered) return false;
    // The tap that starts a sequence is its first step.
    if (style.atSequenceStep && g.engine().scheduler.pending() > 0 && !style.atSequenceStep(g, steps)) return false;
    steps.push_back({"", kTapGapMs});
    g.advance(kTapGapMs);
    return true;
}

// Lets `ms` pass, stopping at every step due in it, and checks what must hold after each; adds the
// waits to `steps`. What broke, or empty.
inline std::string waitChecked(Game& g, int64_t ms, std::vector<PlayStep>& steps) {
    while (ms > 0) {
        waitToNextDue(g, ms, steps);
        if (std::string why = broken(g); !why.empty()) return why;
    }
    return {};
}

// A run length or seed from the environment: digits only, within range. A value that is no
// number would otherwise play nothing, never end, or quietly become seed 0.
inline std::optional<uint64_t> playSetting(const char* text) {
    if (!text || !*text) return std::nullopt;
    uint64_t v = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (v > (UINT64_MAX - digit) / 10) return std::nullopt;
        v = v * 10 + digit;
    }
    return v;
}

// The setting NAME, its fallback when unset; `error` says why a value set is refused.
struct PlaySetting {
    uint64_t value = 0;
    std::string error;
};
inline PlaySetting playSettingOr(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text) return {fallback, {}};
    if (const auto v = playSetting(text)) return {*v, {}};
    return {0, std::string(name) + " must be a whole number of 0 or more, not \"" + text + "\""};
}

// Deep enough to read a whole hint page by page.
inline constexpr int kSearchDepth = 12;

// The sanitizer build runs some 25 times slower; it plays fewer runs.
#if defined(__SANITIZE_ADDRESS__)
#define MANSION_PLAY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MANSION_PLAY_SANITIZED 1
#endif
#endif
#ifdef MANSION_PLAY_SANITIZED
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

using Saved = std::map<std::string, int32_t>;

// The binder in slot 0 with report 1 filed.
inline const Saved kBinderSaved = {{"sixyoki", 1},    {"bookHHH", 999}, {"boxIN0", 7},   {"repN", 1},
                                   {"repGetX[1]", 1}, {"item22[6]", 1}, {"repKIX[1]", 1}};

// The guide book opened on wall 4's table with its introduction read, the menu up.
inline const Saved kBookSaved = {{"sixyoki", 1}, {"bookHHH", 999}};
inline const std::vector<PlayStep> kBookMenu = {{"start", 0}, {"", 2100},   {"boR", 0}, {"", 40},      {"teble4", 0},
                                                {"", 40},     {"book4", 0}, {"", 40},   {"bookON", 0}, {"", 4000}};

// The game-over screen: Medusa's window run out, the sword, the mirror and the coin in hand.
inline const Saved kBattleSaved = {{"sixyoki", 1},    {"HINT1", 19},    {"boxIN0", 12}, {"boxIN1", 17},
                                   {"boxIN2", 6},     {"OTPkai", 1},    {"hebiKAI", 1}, {"sakuKAI", 1},
                                   {"item22[11]", 1}, {"item22[16]", 1}};
inline const std::vector<PlayStep> kGameOver = {
    {"start", 0}, {"", 3000},     {"kaidan1", 0}, {"tobira1", 0}, {"OtobiraKAI1", 0}, {"roukaS1", 0}, {"hebi1", 0},
    {"saku1", 0}, {"Ltobira", 0}, {"Loku", 0},    {"LbaOK", 0},   {"", 14100},        {"BAok", 0},    {"", 26000},
};

// The states runs start from: a first launch, and saved games further into the house, some with
// the first taps of a route played already.
struct StartState {
    const char* name;
    Saved saved;
    std::vector<PlayStep> route;
};

inline const std::vector<StartState>& startStates() {
    // clang-format off
    static const std::vector<StartState> states = {
        {"first launch", {}, {}},
        {"buttons in hand", {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 1}, {"boxIN1", 2}, {"boxIN3", 3},
                             {"item22[0]", 1}, {"item22[1]", 1}, {"item22[2]", 1}}, {}},
        {"bottle and coin", {{"sixyoki", 1}, {"boxIN0", 4}, {"boxIN1", 6}, {"item22[3]", 1}, {"item22[5]", 1},
                             {"HINT1", 3}, {"KIROpoiYOU2", 5}, {"KIROpoiYOU3", 5}}, {}},
        {"deep in the house", {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 12}, {"boxIN1", 17}, {"boxIN2", 15},
                               {"boxIN3", 7}, {"item22[11]", 1}, {"item22[16]", 1}, {"item22[14]", 1},
                               {"OTPkai", 1}, {"hebiKAI", 1}, {"sakuKAI", 1}, {"HINT1", 15}, {"repN", 2},
                               {"repGetX[1]", 1}, {"repGetX[2]", 1}, {"repKIX[1]", 1}, {"repKIX[2]", 2}}, {}},
        // Medusa beaten, the final key in hand: the exit door and the clear screen are near.
        {"key in hand", {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 18}, {"item22[17]", 1}, {"meduKO", 1},
                         {"sakuKAI", 1}, {"hebiKAI", 1}, {"HINT1", 20}}, {}},
        // The apple and the coin in hand, at the snake gate.
        {"apple at the gate", {{"sixyoki", 1}, {"bookHHH", 999}, {"boxIN0", 8}, {"boxIN1", 6}, {"item22[7]", 1},
                               {"item22[5]", 1}, {"OTPkai", 1}, {"HINT1", 9}, {"hakoLbo1set", 1},
                               {"hakoLbo2set", 1}, {"hakoLbo3set", 1}, {"item22[0]", 1}, {"item22[1]", 1},
                               {"item22[2]", 1}},
         {{"start", 0}, {"", 2100}, {"kaidan1", 0}, {"", 40}, {"tobira1", 0}, {"", 40}, {"OtobiraKAI1", 0},
          {"", 40}, {"roukaS1", 0}, {"", 40}}},
        // The game-over screen, its hint and its guide book a few taps away.
        {"game over", kBattleSaved, kGameOver},
    };
    // clang-format on
    return states;
}

struct PlayRun {
    uint64_t seed;
    const char* from;
    const Saved& saved;
    std::vector<PlayStep> steps;

    std::string report(const std::string& what) const {
        return what + "\nseed " + std::to_string(seed) + " from " + from + "; steps to replay:\n" + scriptOf(steps);
    }
};

// What a person sees, and what is saved: two states alike in this are one state to the search.
inline size_t fingerprint(Game& g) {
    size_t h = 1469598103934665603ull;
    auto mix = [&](size_t v) { h = (h ^ v) * 1099511628211ull; };
    for (SceneObject* o : g.engine().scene.objects()) {
        mix(o->shown());
        mix(reinterpret_cast<size_t>(o->image().picture()));
        if (o->button()) mix(o->button()->interactable());
        if (o->label()) mix(std::hash<std::string>{}(o->label()->text()));
    }
    for (const auto& [k, v] : savedValues(g)) mix(std::hash<std::string>{}(k) ^ static_cast<size_t>(v));
    mix(std::hash<std::string>{}(g.director().onitem));
    return h;
}

// A bounded search from the state the steps reach for a way to the title or the menu: every
// sequence of up to `depth` taps, each followed by a long wait (timed sequences end by themselves),
// breadth first, a state seen before not searched twice, at most `budget` tries. Replays from the
// start for every try. Returns the way found, or nullopt for a trap.
inline std::optional<std::vector<PlayStep>> wayOut(const std::map<std::string, int32_t>& saved,
                                                   const std::vector<PlayStep>& steps, int depth, size_t budget = 3000,
                                                   std::string* fault = nullptr) {
    size_t tries = 0;
    const PlayStep settle{"", 30000};
    std::vector<std::vector<PlayStep>> frontier{{}};
    std::set<size_t> seen;
    for (int level = 0; level <= depth; ++level) {
        std::vector<std::vector<PlayStep>> next;
        for (const auto& path : frontier) {
            if (++tries > budget) return std::nullopt;
            auto trial = steps;
            trial.insert(trial.end(), path.begin(), path.end());
            auto g = replayed(saved, trial);
            // A state that breaks a rule on the way is no way out: the fault names the path.
            auto faulty = [&](const std::vector<PlayStep>& at) {
                const std::string why = broken(*g);
                if (why.empty() || !fault) return false;
                *fault = why + " on the way out, after:\n" + scriptOf(at);
                return true;
            };
            if (faulty(path)) return std::nullopt;
            if (canLeave(*g)) return path;
            g->advance(settle.waitMs);
            if (faulty(then(path, {settle}))) return std::nullopt;
            if (canLeave(*g)) {
                auto way = path;
                way.push_back(settle);
                return way;
            }
            if (level == depth || !seen.insert(fingerprint(*g)).second) continue;
            for (const auto& name : tappableNames(*g)) {
                auto longer = path;
                longer.push_back(settle);
                longer.push_back({name, 0});
                next.push_back(std::move(longer));
            }
        }
        frontier = std::move(next);
    }
    return std::nullopt;
}

}  // namespace mansion::testing
