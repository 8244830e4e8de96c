// The scheduler under a heavy load: 10,000 pending calls, as a long chain of sequences would leave.
#include "platform/scheduler.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using mansion::Scheduler;

namespace {

constexpr int kPending = 10000;
constexpr int kNames = 100;

const std::vector<std::string>& names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> out;
        for (int i = 0; i < kNames; ++i) out.push_back("S" + std::to_string(i) + "step");
        return out;
    }();
    return n;
}

// 10,000 calls over 100 names, due every 10 ms over 100 s in an order that is not the issue order.
void fill(Scheduler& s) {
    const auto& n = names();
    for (int i = 0; i < kPending; ++i) s.laterMs(n[static_cast<size_t>(i % kNames)], (i * 7919 % kPending) * 10);
}

void BM_Issue10000(benchmark::State& state) {
    for (auto _ : state) {
        Scheduler s;
        fill(s);
        benchmark::DoNotOptimize(s.pending());
    }
    state.SetItemsProcessed(state.iterations() * kPending);
}
BENCHMARK(BM_Issue10000)->Unit(benchmark::kMicrosecond);

// One more call and its cancellation with 10,000 others pending.
void BM_IssueAndCancelOne(benchmark::State& state) {
    Scheduler s;
    fill(s);
    for (auto _ : state) {
        s.later("GFF", 0.3);
        s.cancel("GFF");
    }
}
BENCHMARK(BM_IssueAndCancelOne);

// A stop list's cancel: a name pending 100 times among 10,000.
void BM_CancelNameOf100(benchmark::State& state) {
    Scheduler s;
    fill(s);
    for (auto _ : state) {
        for (int i = 0; i < kPending / kNames; ++i) s.laterMs("S015", i * 10);
        s.cancel("S015");
    }
}
BENCHMARK(BM_CancelNameOf100)->Unit(benchmark::kMicrosecond);

// Cancelling names that have nothing pending, as stop lists mostly do.
void BM_CancelAbsentName(benchmark::State& state) {
    Scheduler s;
    fill(s);
    for (auto _ : state) s.cancel("S2015");
}
BENCHMARK(BM_CancelAbsentName);

// Running all 10,000 in one advance.
void BM_AdvanceThrough10000(benchmark::State& state) {
    int64_t ran = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Scheduler s;
        s.setDispatch([&ran](const std::string&) { ++ran; });
        fill(s);
        state.ResumeTiming();
        s.advanceTo(kPending * 10);
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * kPending);
}
BENCHMARK(BM_AdvanceThrough10000)->Unit(benchmark::kMicrosecond);

// The interactive host's way: 10 ms at a time, each step issuing its successor, so the queue
// stays at 10,000 while it runs.
void BM_AdvanceInStepsWithChains(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Scheduler s;
        s.setDispatch([&s](const std::string& name) { s.laterMs(name, 100000); });
        fill(s);
        state.ResumeTiming();
        for (int64_t t = 10; t <= kPending * 10; t += 10) s.advanceTo(t);
        benchmark::DoNotOptimize(s.pending());
    }
    state.SetItemsProcessed(state.iterations() * kPending);
}
BENCHMARK(BM_AdvanceInStepsWithChains)->Unit(benchmark::kMicrosecond);

}  // namespace
