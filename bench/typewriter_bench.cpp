// The dialogue box's cost: typing one page (33 delayed calls per starter), and the stop list
// with a whole page pending.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "platform/preferences.h"
#include "scene/game.h"

using namespace mansion;

namespace {

using bench::sceneText;

std::unique_ptr<Game> startedGame() {
    auto game = std::make_unique<Game>(std::make_unique<MemoryPreferences>(), Settings{}, sceneText());
    game->start();
    game->advance(10000);
    return game;
}

// The hint offer's Yes: the accepted page typed by two starters at once, to its end.
void BM_TypeOnePageTwoStarters(benchmark::State& state) {
    auto game = startedGame();
    GameDirector& d = game->director();
    d.GnoST = 10;
    d.KOROpoi = 100;  // no reward video: the ad stand-in's log would grow with every page
    for (auto _ : state) {
        d.SSS1 = d.SSS1m1no2;
        d.SSS2 = d.SSS2m1no2;
        d.bookSSSx1KB();
        d.SERIHUtapXXX();
        game->advance(3200);
        game->engine().log.take();
        benchmark::DoNotOptimize(d.xlabelB->text().data());
    }
}
BENCHMARK(BM_TypeOnePageTwoStarters)->Unit(benchmark::kMicrosecond);

// One page of a talk, as a page turn starts it.
void BM_TypeOnePage(benchmark::State& state) {
    auto game = startedGame();
    GameDirector& d = game->director();
    d.GnoST = 1;
    d.S1count = 1;
    for (auto _ : state) {
        d.SSS1 = d.SSS1SmGno2;
        d.SSS2 = d.SSS2SmGno2;
        d.S1count = 1;
        d.SERIHUtap();
        game->advance(2200);
        game->engine().log.take();
        benchmark::DoNotOptimize(d.xlabelB->text().data());
    }
}
BENCHMARK(BM_TypeOnePage)->Unit(benchmark::kMicrosecond);

// Scheduling a full page, then stopping it: the stop list cancels its 34 names.
void BM_StopOnSWithAFullPagePending(benchmark::State& state) {
    auto game = startedGame();
    GameDirector& d = game->director();
    for (auto _ : state) {
        d.scheduleFrames();
        d.laterMs(Step::Sxxx, GameDirector::kPageEndMs);
        d.STOPonS();
        benchmark::DoNotOptimize(game->engine().scheduler.pending());
    }
}
BENCHMARK(BM_StopOnSWithAFullPagePending);

// The scheduling alone, for comparison with the one above.
void BM_ScheduleAFullPage(benchmark::State& state) {
    auto game = startedGame();
    GameDirector& d = game->director();
    for (auto _ : state) {
        d.scheduleFrames();
        d.laterMs(Step::Sxxx, GameDirector::kPageEndMs);
        state.PauseTiming();
        d.STOPonS();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScheduleAFullPage);

}  // namespace
