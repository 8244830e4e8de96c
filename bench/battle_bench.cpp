// The battle's heaviest moments: the first tap issuing the sword timeline over the pending item
// window, and the second tap's stop list cancelling every first-tap name.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "platform/preferences.h"
#include "scene/game.h"
#include "world/battle/timelines.h"

using namespace mansion;

namespace {

using bench::sceneText;

struct Started {
    Game game{std::make_unique<MemoryPreferences>(), Settings{}, sceneText()};
    GameDirector& d = game.director();
    Started() {
        game.start();
        d.onitem = "剣";
    }
};

// First tap with the sword while the idle loop and the timeout are pending: STOPonA0, the layer
// swap and the 107 calls of timeline 1.
void BM_FirstTapWithTheSword(benchmark::State& state) {
    Started s;
    const auto& w = battle::kItemWindow;
    for (auto _ : state) {
        state.PauseTiming();
        s.d.issue(w);
        state.ResumeTiming();
        s.d.wLBAbo();
        state.PauseTiming();
        s.d.STOPonB0();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstTapWithTheSword)->Unit(benchmark::kMicrosecond);

// STOPonB0 with timeline 1 pending: 120 names cancelled.
void BM_StopListWithTimeline1Pending(benchmark::State& state) {
    Started s;
    const auto& t = battle::kTimeline1;
    for (auto _ : state) {
        state.PauseTiming();
        s.d.issue(t);
        state.ResumeTiming();
        s.d.STOPonB0();
    }
    if (s.game.engine().scheduler.pending() != 0) state.SkipWithError("timeline 1 left calls pending");
}
BENCHMARK(BM_StopListWithTimeline1Pending)->Unit(benchmark::kMicrosecond);

// The whole first and second tap as the player makes them: sword, then mirror in the window.
void BM_FirstTapThenSecondTap(benchmark::State& state) {
    Started s;
    const auto& w = battle::kItemWindow;
    for (auto _ : state) {
        s.d.issue(w);
        s.d.onitem = "剣";
        s.d.wLBAbo();
        s.d.onitem = "鏡";
        s.d.wLBAbo2();
        state.PauseTiming();
        s.d.STOPonC0();
        s.d.cancel(Step::LBACs0X);
        s.d.cancel(Step::TBK001timekou2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstTapThenSecondTap)->Unit(benchmark::kMicrosecond);

}  // namespace
