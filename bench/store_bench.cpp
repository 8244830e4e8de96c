// Cost of one save: the game flushes after every event, so this is paid per tap. The store's
// flush of one changed key is set against the plain alternative of rewriting the 109 keys as a
// file and renaming it over the old one, with and without fsync. Each benchmark reports the
// median, the 99th percentile and the slowest of single iterations (p50_us, p99_us, max_us).
// The store's checkpoint runs between iterations, untimed, where the host runs it: no tap
// waits for it. The last two run taps and host lines that come without a pause, and report how
// long the log beside the save grows (log_max_kb) and how many flushes took over 1 ms.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "bench/bench_support.h"
#include "director/save_keys.h"
#include "platform/sqlite_preferences.h"
#include "scene/game.h"
#include "tests/host_pipe.h"

namespace fs = std::filesystem;
using namespace mansion;

namespace {

using Clock = std::chrono::steady_clock;

// Per-iteration times, reported as percentiles under `prefix`.
class Samples {
public:
    Samples(benchmark::State& state, std::string prefix = {}) : state_(state), prefix_(std::move(prefix)) {
        times_.reserve(1 << 16);
    }
    ~Samples() {
        if (times_.empty()) return;
        state_.counters[prefix_ + "p50_us"] = at(0.50);
        state_.counters[prefix_ + "p99_us"] = at(0.99);
        state_.counters[prefix_ + "max_us"] = at(1.0);
    }
    template <class F>
    void time(F&& f) {
        const auto start = Clock::now();
        f();
        times_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        sorted_ = false;
    }
    double at(double q) {
        if (!sorted_) std::sort(times_.begin(), times_.end());
        sorted_ = true;
        return times_[static_cast<size_t>(q * static_cast<double>(times_.size() - 1))];
    }
    size_t countAbove(double us) const {
        return static_cast<size_t>(std::count_if(times_.begin(), times_.end(), [&](double t) { return t > us; }));
    }

private:
    benchmark::State& state_;
    std::string prefix_;
    std::vector<double> times_;
    bool sorted_ = false;
};

struct TempDir {
    fs::path path;
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "mansion-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_StoreFlushOneChangedKey(benchmark::State& state) {
    TempDir dir;
    auto store = SqlitePreferences::open((dir.path / "progress.db").string());
    const auto& keys = saveKeys();
    for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int32_t>(i));
    store->flush();
    int32_t v = 1000;
    Samples samples(state);
    for (auto _ : state) {
        samples.time([&] {
            store->setInt(keys[37], ++v);
            store->flush();
        });
        if (store->checkpointDue()) store->checkpoint();
    }
}
BENCHMARK(BM_StoreFlushOneChangedKey)->Unit(benchmark::kMicrosecond);

// Opening a save with every key set and closing it, as a launch and a normal exit do: the checks
// of the whole file (its keys, its length against its header, SQLite's integrity check) are paid
// here, once a launch, and never by a save.
void BM_StoreOpenAndClose(benchmark::State& state) {
    TempDir dir;
    const std::string file = (dir.path / "progress.db").string();
    {
        auto store = SqlitePreferences::open(file);
        const auto& keys = saveKeys();
        for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int32_t>(i) * 37);
    }
    Samples samples(state);
    for (auto _ : state) samples.time([&] { SqlitePreferences::open(file).reset(); });
}
BENCHMARK(BM_StoreOpenAndClose)->Unit(benchmark::kMicrosecond);

// The checkpoint itself, after the log pages that make it due.
void BM_StoreCheckpoint(benchmark::State& state) {
    TempDir dir;
    auto store = SqlitePreferences::open((dir.path / "progress.db").string());
    const auto& keys = saveKeys();
    for (size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int32_t>(i));
    int32_t v = 0;
    Samples samples(state);
    for (auto _ : state) {
        while (!store->checkpointDue()) {
            ++v;
            store->setInt(keys[static_cast<size_t>(v) % keys.size()], v);
            store->flush();
        }
        samples.time([&] { store->checkpoint(); });
    }
}
BENCHMARK(BM_StoreCheckpoint)->Unit(benchmark::kMicrosecond)->Iterations(40);

// The naive save: every key written out as text, then renamed over the previous file.
void rewriteAndRename(const fs::path& target, const std::vector<int32_t>& values, bool sync) {
    const auto& keys = saveKeys();
    std::string text;
    text.reserve(2048);
    for (size_t i = 0; i < keys.size(); ++i) text += keys[i] + "=" + std::to_string(values[i]) + "\n";
    const std::string tmp = target.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("write failed");
    if (sync && ::fsync(fd) != 0) throw std::runtime_error("fsync failed");
    ::close(fd);
    if (std::rename(tmp.c_str(), target.c_str()) != 0) throw std::runtime_error("rename failed");
}

void BM_RewriteAndRename(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    TempDir dir;
    std::vector<int32_t> values(kSavedKeyCount);
    Samples samples(state);
    for (auto _ : state) {
        samples.time([&] {
            ++values[37];
            rewriteAndRename(dir.path / "progress.txt", values, sync);
        });
    }
}
BENCHMARK(BM_RewriteAndRename)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RewriteAndRename)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(300);

// A whole tap as the host delivers it on a file store: the handler, its save and the flush, with
// the host's idle moment between taps. Arg 1: 10,000 taps that each change one saved key, then as
// many naive saves of the same keys (rewrite_*); `speedup` is the rewrite's median over the
// tap's, `over_1ms` counts taps slower than a millisecond. Arg 0: a plain wall turn that changes
// no saved key.
void BM_TapWithFlush(benchmark::State& state) {
    const bool changes = state.range(0) != 0;
    TempDir dir;
    {
        auto store = SqlitePreferences::open((dir.path / "progress.db").string());
        store->setInt("sixyoki", 1);
    }
    Game game(SqlitePreferences::open((dir.path / "progress.db").string()), Settings{}, bench::sceneText());
    game.start();
    game.tap("start");
    game.advance(3000);
    GameDirector& d = game.director();
    Samples taps(state);
    for (auto _ : state) {
        if (changes) ++d.HINT4;
        taps.time([&] { benchmark::DoNotOptimize(game.tap("boR")); });
        game.idle();
        game.advance(50);
        game.engine().log.take();
    }
    if (!changes) return;
    state.counters["over_1ms"] = static_cast<double>(taps.countAbove(1000.0));
    Samples rewrites(state, "rewrite_");
    std::vector<int32_t> values(kSavedKeyCount);
    for (int64_t i = 0; i < state.iterations(); ++i) {
        ++values[37];
        rewrites.time([&] { rewriteAndRename(dir.path / "progress.txt", values, false); });
    }
    state.counters["speedup"] = rewrites.at(0.5) / taps.at(0.5);
}
BENCHMARK(BM_TapWithFlush)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(10000);
BENCHMARK(BM_TapWithFlush)->Arg(0)->Unit(benchmark::kMicrosecond);

// The file store with each flush timed and the log's size looked at after it (untimed).
class WatchedStore final : public PreferenceStore {
public:
    explicit WatchedStore(const fs::path& file) : store_(SqlitePreferences::open(file.string())), log_(file) {
        log_ += "-wal";
    }
    int32_t getInt(const std::string& key) const override { return store_->getInt(key); }
    void setInt(const std::string& key, int32_t value) override { store_->setInt(key, value); }
    void flush() override {
        const auto start = Clock::now();
        store_->flush();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        maxFlushUs = std::max(maxFlushUs, us);
        flushesOver1ms += us > 1000.0;
        std::error_code ec;
        if (const auto size = fs::file_size(log_, ec); !ec) {
            folds += size < lastLog;
            lastLog = size;
            maxLog = std::max(maxLog, size);
        }
    }
    void checkpoint() override { store_->checkpoint(); }
    bool checkpointDue() const override { return store_->checkpointDue(); }

    double maxFlushUs = 0;
    size_t flushesOver1ms = 0, folds = 0;
    std::uintmax_t maxLog = 0, lastLog = 0;

private:
    std::unique_ptr<SqlitePreferences> store_;
    fs::path log_;
};

// Taps with no pause between them, as lines from a pipe or a long paste reach the game: 10,000
// taps that each change a saved key, with only the host's moment between two lines. Counters:
// flush_over_1ms (taps whose flush took longer than a millisecond), flush_max_us, log_max_kb (the
// longest the log beside the save grew) and log_folds.
void BM_TapsWithoutAPause(benchmark::State& state) {
    TempDir dir;
    const fs::path file = dir.path / "progress.db";
    SqlitePreferences::open(file.string())->setInt("sixyoki", 1);
    auto watched = std::make_unique<WatchedStore>(file);
    WatchedStore& store = *watched;
    Game game(std::move(watched), Settings{}, bench::sceneText());
    game.start();
    game.tap("start");
    game.advance(3000);
    store.maxFlushUs = 0;
    store.flushesOver1ms = 0;
    GameDirector& d = game.director();
    bool left = false;
    for (auto _ : state) {
        ++d.HINT4;
        benchmark::DoNotOptimize(game.tap((left = !left) ? "boL" : "boR"));
        game.idle();  // between two lines
        game.engine().log.take();
    }
    state.counters["flush_over_1ms"] = static_cast<double>(store.flushesOver1ms);
    state.counters["flush_max_us"] = store.maxFlushUs;
    state.counters["log_max_kb"] = static_cast<double>(store.maxLog) / 1024.0;
    state.counters["log_folds"] = static_cast<double>(store.folds);
}
BENCHMARK(BM_TapsWithoutAPause)->Unit(benchmark::kMicrosecond)->Iterations(10000);

// The host itself (the `mansion` built beside this benchmark) on a save file, its input a pipe
// filled faster than it reads: some 11,000 lines of new games, pickups and returns to the title.
// log_max_kb is the longest the log beside the save was seen, looked at whenever the host wrote.
void BM_HostLinesWithoutAPause(benchmark::State& state) {
    std::error_code ec;
    const fs::path host = fs::read_symlink("/proc/self/exe", ec).parent_path() / "mansion";
    if (ec || !fs::exists(host)) {
        state.SkipWithError("the mansion host is not built beside the benchmark");
        return;
    }
    const std::vector<testing::PlayStep> steps = testing::savingRounds(600);
    const std::string input = testing::scriptOf(steps);
    std::uintmax_t longest = 0;
    for (auto _ : state) {
        TempDir dir;
        const fs::path file = dir.path / "progress.db";
        const fs::path log = file.string() + "-wal";
        const testing::PipedRun r =
            testing::runPiped(host.string(), {"--save", file.string()}, input, dir.path, 0, [&] {
                std::error_code missing;
                if (const auto size = fs::file_size(log, missing); !missing) longest = std::max(longest, size);
            });
        if (!r.failure.empty() || r.status != 0) {
            state.SkipWithError(("the host failed: " + r.failure + r.err).c_str());
            return;
        }
    }
    state.counters["lines"] = static_cast<double>(steps.size());
    state.counters["log_max_kb"] = static_cast<double>(longest) / 1024.0;
}
BENCHMARK(BM_HostLinesWithoutAPause)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
