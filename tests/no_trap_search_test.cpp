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
constexpr uint64_t kDefaultRuns = kSanitized ? 12 : 90;
constexpr int kStepsPerRun = 120;
constexpr int64_t kSettleMs = 30000;

struct ProbeVerdict {
    std::string what;  // empty: the probe found nothing
    std::vector<PlayStep> steps;
};

// Replays `prefix`, then the probe; checks the relaunch of the save the probe's close-up forced,
// then what the probe left once every sequence has ended.
inline ProbeVerdict probe(const Saved& saved, const std::vector<PlayStep>& prefix, const WayOutProbe& p) {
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
            if (lost && !(kAwaitingMends.appleUsedBeforeItsRecord && lost->number == 7))
                return {"after the save " + std::string(p.what) + " forced and a relaunch, " + lostItemText(*lost),
                        trial};
        }
        if (std::string why = broken(*g); !why.empty()) return {std::string(p.what) + ": " + why, trial};
    }
    g->advance(kSettleMs);
    trial.push_back({"", kSettleMs});
    if (std::string why = broken(*g); !why.empty()) return {std::string(p.what) + ", then a wait: " + why, trial};
    if (!canLeave(*g) && !wayOut(saved, trial, kSearchDepth))
        return {std::string(p.what) + " left no way back to the title or the menu", trial};
    return {};
}

std::vector<PlayStep> then(std::vector<PlayStep> steps, const std::vector<PlayStep>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST(NoTrapSearch, WaysOutAtEveryStepOfTimedSequences) {
    const PlaySetting seed = playSettingOr("MANSION_PLAY_SEED", 20261230);
    const PlaySetting runs = playSettingOr("MANSION_PLAY_RUNS", kDefaultRuns);
    ASSERT_EQ(seed.error, "");
    ASSERT_EQ(runs.error, "");
    std::set<size_t> probed;  // states already probed, in any run
    for (uint64_t r = 0; r < runs.value; ++r) {
        const auto& [from, saved] = startStates()[r % startStates().size()];
        PlayRun run{seed.value + r, from, saved, {}};
        std::mt19937_64 rng(run.seed);
        ProbeVerdict found;
        PlayStyle style{true, midSequenceTrapAwaitingMend, sameFrameTrapAwaitingMend, {}};
        style.atSequenceStep = [&](Game& g, const std::vector<PlayStep>& steps) {
            if (!probed.insert(fingerprint(g)).second) return true;
            for (const WayOutProbe& p : wayOutProbes(g.director())) {
                if (kAwaitingMends.leavingMidSequence && p.forcedSaveAt != 0 && p.steps.size() > p.forcedSaveAt + 2 &&
                    lockedOut(g.director()) && g.engine().scheduler.pending() > 0)
                    continue;  // a close-up closed mid-sequence, then away: awaiting its mend
                found = probe(saved, steps, p);
                if (!found.what.empty()) return false;
            }
            return true;
        };
        auto g = startedGame(saved);
        for (int s = 0; s < kStepsPerRun; ++s) {
            const bool played = playRandomStep(*g, rng, run.steps, style);
            if (!found.what.empty()) {
                run.steps = found.steps;
                FAIL() << run.report(found.what);
            }
            ASSERT_TRUE(played) << run.report("a tappable object refused");
        }
    }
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

}  // namespace
}  // namespace mansion
