// Start-up cost: the director created with the scene, then its start routine.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "platform/preferences.h"
#include "scene/game.h"

using namespace mansion;

namespace {

using bench::sceneText;

void BM_CreateWithScene(benchmark::State& state) {
    for (auto _ : state) {
        Game game(std::make_unique<MemoryPreferences>(), Settings{}, sceneText());
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_CreateWithScene)->Unit(benchmark::kMicrosecond);

// What a launch costs: creation, scene, and the start routine reading a first-launch store.
void BM_CreateAndStart(benchmark::State& state) {
    for (auto _ : state) {
        Game game(std::make_unique<MemoryPreferences>(), Settings{}, sceneText());
        game.start();
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_CreateAndStart)->Unit(benchmark::kMicrosecond);

// The same with a game in progress: slots and reports restored from saved codes.
void BM_CreateAndStartWithProgress(benchmark::State& state) {
    for (auto _ : state) {
        auto store = std::make_unique<MemoryPreferences>();
        for (int k = 0; k < 7; ++k) store->setInt("boxIN" + std::to_string(k), k + 1);
        for (int k = 1; k < 7; ++k) store->setInt("repKIX[" + std::to_string(k) + "]", k);
        store->setInt("sixyoki", 1);
        store->setInt("HINT1", 5);
        Game game(std::move(store), Settings{}, sceneText());
        game.start();
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_CreateAndStartWithProgress)->Unit(benchmark::kMicrosecond);

// A launch as the host makes it: the scene folder listed and read, checked whole against its
// manifest, and the start routine.
void BM_CreateFromFilesAndStart(benchmark::State& state) {
    for (auto _ : state) {
        Game game(std::make_unique<MemoryPreferences>());
        game.start();
        benchmark::DoNotOptimize(&game);
    }
}
BENCHMARK(BM_CreateFromFilesAndStart)->Unit(benchmark::kMicrosecond);

}  // namespace
