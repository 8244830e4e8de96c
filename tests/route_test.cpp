// The whole-game route of tests/replays/whole_game.replay played in-process from a first launch.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/play_support.h"

namespace mansion::testing {
namespace {

// The taps and waits of the replay's first launch.
std::vector<PlayStep> wholeRoute() { return replayFile("whole_game.replay"); }

// A hotspot the player can tap on the way must answer: every button that takes a tap at any step
// of the route is bound to a handler, and every tap of the route is delivered.
TEST(WholeRoute, EveryButtonThatTakesATapOnTheWayIsBound) {
    const std::vector<PlayStep> steps = wholeRoute();
    ASSERT_GT(steps.size(), 100u);
    auto game = startedGame();
    std::set<std::string> unbound;
    for (const PlayStep& s : steps) {
        for (const Button* b : game->tappable())
            if (b->handler().empty())
                unbound.insert(b->owner().name() + " (replay line " + std::to_string(s.replayLine) + ")");
        if (s.tap.empty()) {
            game->advance(s.waitMs);
            continue;
        }
        const auto r = game->tap(s.tap);
        ASSERT_TRUE(r.delivered) << "replay line " << s.replayLine << ": tap " << s.tap << ": " << r.message;
    }
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
    GameDirector& d = game->director();
    EXPECT_TRUE(d.clearG->shown());
    EXPECT_EQ(d.KIROpoiYOU36, 15);
    EXPECT_EQ(d.repN, 6);
}

}  // namespace
}  // namespace mansion::testing
