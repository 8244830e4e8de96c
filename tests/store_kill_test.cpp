// The game on a file store, killed at many points of a long route of saving taps: every
// relaunch opens the file and goes on from one completed save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "platform/sqlite_preferences.h"
#include "tests/play_support.h"

namespace fs = std::filesystem;

namespace mansion {
namespace {

// What the child tells the parent, one whole message per write.
struct Message {
    enum Kind : int32_t { Launched, Saved, Failed } kind;
    int32_t a = 0, b = 0, c = 0;
};

// The generation is written into keys far apart in the saved order: HINT4 and KIROpoiYOU0
// (read by nothing) and, bit by bit, the taken flags item22[0..17].
void stamp(GameDirector& d, int32_t gen) {
    d.HINT4 = gen;
    d.KIROpoiYOU0 = gen;
    for (int k = 0; k < 18; ++k) d.item22[k] = (gen >> k) & 1;
}

int32_t flagBits(GameDirector& d) {
    int32_t bits = 0;
    for (int k = 0; k < 18; ++k) bits |= (d.item22[k] & 1) << k;
    return bits;
}

void send(int fd, Message m) {
    if (::write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) ::_exit(3);
}

// The child: launch on the file, report what the launch read, then turn the walls for ever,
// each turn with a new generation and each reported once its tap (and so its save) is done.
// Every other turn is followed by a checkpoint, so that kills also land inside them.
[[noreturn]] void runRoute(const fs::path& file, const std::vector<SceneSource>& scene, int fd) {
    try {
        Game game(SqlitePreferences::open(file.string()), Settings{}, scene);
        game.start();
        GameDirector& d = game.director();
        send(fd, {Message::Launched, d.HINT4, d.KIROpoiYOU0, flagBits(d)});
        if (!game.tap("start").delivered) send(fd, {Message::Failed});
        game.advance(3000);
        for (int32_t gen = d.HINT4 + 1; gen < (1 << 18); ++gen) {
            stamp(d, gen);
            if (!game.tap(gen % 3 ? "boR" : "boL").delivered) send(fd, {Message::Failed});
            send(fd, {Message::Saved, gen});
            if (gen % 2 == 0) game.engine().store->checkpoint();
            game.advance(50);
        }
    } catch (...) {
        send(fd, {Message::Failed});
    }
    ::_exit(0);
}

// A save of a game in progress, so that continue takes the tap.
void writeGameInProgress(const fs::path& file) { SqlitePreferences::open(file.string())->setInt("sixyoki", 1); }

TEST(StoreKill, EveryRelaunchContinuesFromACompletedSave) {
    const mansion::testing::ScratchDir scratch("mansion-kill");
    const fs::path& dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    const fs::path file = dir / "progress.db";
    writeGameInProgress(file);
    const std::vector<SceneSource> scene = testing::sceneSources();

    std::mt19937 rng(20261229);
    int32_t completed = 0;  // the newest generation whose save the child reported done
    int relaunches = 0;
    constexpr int kKills = 220;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            runRoute(file, scene, fds[1]);
        }
        ::close(fds[1]);

        auto receive = [&](Message& m) { return ::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m); };
        auto check = [&](const Message& m) {
            if (m.kind == Message::Launched) {
                ++relaunches;
                // Every key from one save, and none older than the last completed one.
                EXPECT_EQ(m.a, m.b);
                EXPECT_EQ(m.a & ((1 << 18) - 1), m.c);
                EXPECT_GE(m.a, completed);
                EXPECT_LE(m.a, completed + 1);  // the save after it may have finished unreported
                completed = m.a;
            } else if (m.kind == Message::Saved) {
                EXPECT_EQ(m.a, completed + 1);
                completed = m.a;
            } else {
                ADD_FAILURE() << "the child failed";
            }
        };

        Message m{};
        ASSERT_TRUE(receive(m)) << "the child died before it launched";
        check(m);
        for (int saves = static_cast<int>(rng() % 4); saves > 0 && receive(m);) {
            check(m);
            if (m.kind == Message::Saved) --saves;
        }
        // Somewhere inside the next tap, its save or the wait after it.
        ::usleep(static_cast<useconds_t>(rng() % 300));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        while (receive(m)) check(m);
        ::close(fds[0]);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(relaunches, kKills);
    EXPECT_GT(completed, kKills);  // the route went on past every kill

    // A last, clean launch reads the newest completed save.
    auto store = SqlitePreferences::open(file.string());
    EXPECT_GE(store->getInt("HINT4"), completed);
    EXPECT_LE(store->getInt("HINT4"), completed + 1);
    store.reset();
}

// The whole-game route on a file store, killed at random points of it: after every kill the file
// opens and holds exactly what one completed flush of the route left, never a mix of two.
TEST(StoreKill, AlongTheWholeRouteTheFileHoldsOneCompletedSave) {
    const std::vector<testing::PlayStep> route = testing::replayFile("whole_game.replay");
    ASSERT_GT(route.size(), 100u);
    const std::vector<SceneSource> scene = testing::sceneSources();

    const auto after = testing::savedAfterEachStep(route);
    ASSERT_EQ(after.size(), route.size() + 1) << "refused: replay line " << route[after.size() - 1].replayLine;

    const mansion::testing::ScratchDir scratch("mansion-route-kill");
    const fs::path& dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    const fs::path file = dir / "progress.db";
    std::mt19937 rng(20261230);
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directory(dir);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            try {
                Game game(SqlitePreferences::open(file.string()), Settings{}, scene);
                game.start();
                int32_t done = 0;
                send(fds[1], {Message::Saved, done});
                for (const auto& step : route) {
                    if (step.tap.empty())
                        game.advance(step.waitMs);
                    else
                        game.tap(step.tap);
                    send(fds[1], {Message::Saved, ++done});
                    game.idle();  // as the host does between two lines
                }
            } catch (...) {
                send(fds[1], {Message::Failed});
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // Let the route run for a random part of its course, then kill it mid-step.
        const int wantSteps = static_cast<int>(rng() % route.size());
        Message m{};
        int32_t completed = -1;
        while (completed < wantSteps && ::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
            ASSERT_NE(m.kind, Message::Failed);
            completed = m.a;
        }
        ::usleep(static_cast<useconds_t>(rng() % 200));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) completed = m.a;
        ::close(fds[0]);
        if (completed < 0) continue;  // killed before the first save was reported: nothing to hold

        // The next launch: the file opens, and holds the save of the last completed step or of
        // the one the kill interrupted after its flush.
        auto store = SqlitePreferences::open(file.string());
        std::map<std::string, int32_t> held;
        for (const auto& [key, value] : after.front()) held[key] = store->getInt(key);
        store.reset();
        const auto k = static_cast<size_t>(completed);
        const bool one = held == after[k] || (k + 1 < after.size() && held == after[k + 1]);
        ASSERT_TRUE(one) << "after step " << completed << " of " << route.size();
    }
}

// The log reaches the file at a pause and in the host's idle moments, never inside a tap.
TEST(StoreKill, PausesAndIdleMomentsFoldTheLogAndTapsDoNot) {
    const mansion::testing::ScratchDir scratch("mansion-fold");
    const fs::path& dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    const fs::path file = dir / "progress.db";
    writeGameInProgress(file);
    // What the file holds without its log.
    auto inTheFile = [&](const std::string& key) {
        const fs::path copy = dir / "copy.db";
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        auto held = SqlitePreferences::open(copy.string())->getInt(key);
        fs::remove(copy);
        return held;
    };
    Game game(SqlitePreferences::open(file.string()), Settings{}, testing::sceneSources());
    game.start();
    ASSERT_TRUE(game.tap("start").delivered);
    game.advance(3000);
    GameDirector& d = game.director();
    const int32_t before = inTheFile("HINT4");
    for (int turn = 0; turn < 1200; ++turn) {
        ++d.HINT4;
        ASSERT_TRUE(game.tap(turn % 2 ? "boR" : "boL").delivered);
    }
    EXPECT_EQ(inTheFile("HINT4"), before);
    EXPECT_TRUE(game.idleWorkDue());
    game.idle();
    EXPECT_FALSE(game.idleWorkDue());
    EXPECT_EQ(inTheFile("HINT4"), d.HINT4);

    ++d.HINT4;
    ASSERT_TRUE(game.tap("boR").delivered);
    game.idle();  // not due yet after one tap
    EXPECT_EQ(inTheFile("HINT4"), d.HINT4 - 1);
    game.pause();
    EXPECT_EQ(inTheFile("HINT4"), d.HINT4);
}

// First launches killed in their first moments, most of them while the file is being created:
// every later launch opens what was left, as a first launch or as the save the kill left.
TEST(StoreKill, AFirstLaunchKilledAtAnyMomentLeavesASaveThatOpens) {
    const mansion::testing::ScratchDir scratch("mansion-first-kill");
    const fs::path& dir = scratch.path();
    ASSERT_FALSE(dir.empty());
    const fs::path file = dir / "progress.db";
    const std::vector<SceneSource> scene = testing::sceneSources();
    std::mt19937 rng(20261231);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    constexpr int kKills = 200;
    for (int kill = 0; kill < kKills; ++kill) {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directory(dir);
        // Up to 50 ms, crowded towards the start, where the file is made.
        const auto delayUs = static_cast<useconds_t>(50000.0 * std::pow(unit(rng), 4.0));
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delayUs) + " us");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            send(fds[1], {Message::Launched});
            try {
                Game game(SqlitePreferences::open(file.string()), Settings{}, scene);
                game.start();
                for (int32_t gen = 1;; ++gen) {
                    stamp(game.director(), gen);
                    game.advance(10);
                }
            } catch (...) {
                send(fds[1], {Message::Failed});
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        Message m{};
        ASSERT_EQ(::read(fds[0], &m, sizeof m), static_cast<ssize_t>(sizeof m));
        ::usleep(delayUs);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const bool failed = ::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m);
        ::close(fds[0]);
        ASSERT_FALSE(failed) << "the first launch failed";

        // Twice: the first relaunch must leave nothing that the next one refuses.
        for (int launch = 0; launch < 2; ++launch) {
            try {
                auto store = SqlitePreferences::open(file.string());
                EXPECT_EQ(store->getInt("HINT4"), store->getInt("KIROpoiYOU0"));
            } catch (const StoreError& e) {
                FAIL() << "relaunch " << launch << ": " << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace mansion
