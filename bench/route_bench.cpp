// The whole game as a player goes through it, on virtual time: the route of the whole-game replay
// played in-process from a first launch to the clear screen, and a first launch to the title.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/bench_support.h"
#include "platform/preferences.h"
#include "platform/sqlite_preferences.h"
#include "scene/game.h"
#include "tests/play_support.h"

using namespace mansion;

namespace fs = std::filesystem;

namespace {

using bench::sceneText;

std::vector<testing::PlayStep> routeSteps() { return testing::replayFile("whole_game.replay"); }

// New game, every room, the battle, the escape ending and the clear screen's buttons.
void BM_WholeRoute(benchmark::State& state) {
    const std::vector<testing::PlayStep> steps = routeSteps();
    if (steps.empty()) {
        state.SkipWithError("the whole-game replay is missing");
        return;
    }
    for (auto _ : state) {
        Game game(std::make_unique<MemoryPreferences>(), Settings{}, sceneText());
        game.start();
        int refused = 0;
        for (const testing::PlayStep& s : steps) {
            if (!s.tap.empty())
                refused += !game.tap(s.tap).delivered;
            else
                game.advance(s.waitMs);
        }
        if (refused || game.director().KIROpoiYOU36 != 15) {
            state.SkipWithError("the route no longer reaches the clear screen");
            return;
        }
    }
    state.counters["steps"] = static_cast<double>(steps.size());
}
BENCHMARK(BM_WholeRoute)->Unit(benchmark::kMillisecond);

// A first launch as the host makes it: a new save file, the scene read from its files, the start
// routine, up to the title screen taking taps.
void BM_FirstLaunchToTitle(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("mansion-route-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int64_t n = 0;
    for (auto _ : state) {
        const fs::path save = dir / ("progress" + std::to_string(n++) + ".db");
        Game game(SqlitePreferences::open(save.string()));
        game.start();
        if (!game.director().xhazimekara->interactable()) {
            state.SkipWithError("the title does not take a new game");
            break;
        }
        state.PauseTiming();
        fs::remove(save);
        state.ResumeTiming();
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_FirstLaunchToTitle)->Unit(benchmark::kMillisecond);

}  // namespace
