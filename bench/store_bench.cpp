// Cost of one save: the host flushes after every event, so this is paid per tap.
#include "platform/sqlite_preferences.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using mansion::SqlitePreferences;

namespace {

// 109 keys shaped like the game's own.
std::vector<std::string> progressKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 18; ++i) keys.push_back("item22[" + std::to_string(i) + "]");
    for (int i = 0; i < 7; ++i) keys.push_back("repGet[" + std::to_string(i) + "]");
    for (int i = 0; i < 7; ++i) keys.push_back("repKIX[" + std::to_string(i) + "]");
    for (int i = 0; i < 37; ++i) keys.push_back("KIROpoiYOU" + std::to_string(i));
    for (int i = 0; i < 7; ++i) keys.push_back("boxIN" + std::to_string(i));
    for (const char* k : {"bookHHH", "HINT1", "hazi", "meduKO", "sixyoki", "ST00", "boxjo", "boxjo2"})
        keys.push_back(k);
    for (int i = 0; keys.size() < 109; ++i) keys.push_back("flag" + std::to_string(i));
    return keys;
}

class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        std::string tmpl = (fs::temp_directory_path() / "mansion-bench-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = tmpl;
        keys_ = progressKeys();
        store_ = SqlitePreferences::open((dir_ / "progress.db").string());
        for (std::size_t i = 0; i < keys_.size(); ++i) store_->setInt(keys_[i], static_cast<int32_t>(i));
        store_->flush();
    }
    void TearDown(benchmark::State&) override {
        store_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

protected:
    fs::path dir_;
    std::vector<std::string> keys_;
    std::unique_ptr<SqlitePreferences> store_;
};

BENCHMARK_DEFINE_F(StoreFixture, FlushOneChanged)(benchmark::State& state) {
    int32_t v = 1000;
    for (auto _ : state) {
        store_->setInt(keys_[37], ++v);
        store_->flush();
    }
}
BENCHMARK_REGISTER_F(StoreFixture, FlushOneChanged)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(StoreFixture, FlushAllChanged)(benchmark::State& state) {
    int32_t v = 1000;
    for (auto _ : state) {
        ++v;
        for (const auto& k : keys_) store_->setInt(k, v);
        store_->flush();
    }
}
BENCHMARK_REGISTER_F(StoreFixture, FlushAllChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
