#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::dueTimes;
using testing::startedGame;

// A paused game keeps still: its clock stands, its delayed steps wait, and every tap is refused
// with the reason. Resumed, it goes on where it stood.
TEST(GamePause, KeepsStillAndRefusesTaps) {
    auto g = startedGame({}, "set ST00 1\n");  // the white fade leaves two delayed steps pending
    GameDirector& d = g->director();
    ASSERT_EQ(dueTimes(*g, "ST001"), std::vector<int64_t>{1000});
    g->pause();
    EXPECT_TRUE(g->paused());
    g->advance(5000);
    EXPECT_EQ(g->engine().scheduler.now(), 0);
    EXPECT_TRUE(d.white00->shown());
    const Game::TapResult r = g->tap("hazimekara");
    EXPECT_FALSE(r.delivered);
    EXPECT_EQ(r.message, "the game is paused");
    EXPECT_EQ(d.sixyoki, 0);
    EXPECT_TRUE(d.hazimekara->shown());

    g->resume();
    EXPECT_FALSE(g->paused());
    g->advance(1000);
    EXPECT_EQ(g->engine().scheduler.now(), 1000);
    EXPECT_FALSE(d.white00->shown());
    EXPECT_TRUE(g->tap("hazimekara").delivered);
}

}  // namespace
}  // namespace mansion
