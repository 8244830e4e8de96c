// Cost of one save: the game flushes after every event, so this is paid per tap. The store's
// flush of one changed key is set against the plain alternative of rewriting the 109 keys as a
// file and renaming it over the old one, with and without fsync. Each benchmark reports the
// median and the 99th percentile of single iterations (p50_us, p99_us).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "director/save_keys.h"
#include "platform/sqlite_preferences.h"
#include "scene/game.h"

namespace fs = std::filesystem;
using namespace mansion;

namespace {

using Clock = std::chrono::steady_clock;

// Per-iteration times, reported as percentiles.
class Samples {
public:
    explicit Samples(benchmark::State& state) : state_(state) { times_.reserve(1 << 16); }
    ~Samples() {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        auto at = [&](double q) { return times_[static_cast<size_t>(q * static_cast<double>(times_.size() - 1))]; };
        state_.counters["p50_us"] = at(0.50);
        state_.counters["p99_us"] = at(0.99);
    }
    template <class F>
    void time(F&& f) {
        const auto start = Clock::now();
        f();
        times_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }

private:
    benchmark::State& state_;
    std::vector<double> times_;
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
    }
}
BENCHMARK(BM_StoreFlushOneChangedKey)->Unit(benchmark::kMicrosecond);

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

// A whole tap as the host delivers it on a file store: the handler, its save and the flush.
// Arg 1: each tap changes one saved key; arg 0: a plain wall turn that changes none.
void BM_TapWithFlush(benchmark::State& state) {
    const bool changes = state.range(0) != 0;
    TempDir dir;
    {
        auto store = SqlitePreferences::open((dir.path / "progress.db").string());
        store->setInt("sixyoki", 1);
    }
    Game game(SqlitePreferences::open((dir.path / "progress.db").string()), Settings{},
              readSceneFiles(defaultSceneFiles()));
    game.start();
    game.tap("start");
    game.advance(3000);
    GameDirector& d = game.director();
    Samples samples(state);
    for (auto _ : state) {
        if (changes) ++d.HINT4;
        samples.time([&] { benchmark::DoNotOptimize(game.tap("boR")); });
        game.advance(50);
        game.engine().log.take();
    }
}
BENCHMARK(BM_TapWithFlush)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapWithFlush)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
