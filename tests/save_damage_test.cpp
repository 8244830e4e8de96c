// A save with progress, damaged as copies, disks and editors damage files: cut short, a key's
// text changed, a sector zeroed or overwritten. Each damaged file is refused and left exactly as
// it was, or opens holding every value the game saved; never read with some keys lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "director/save_keys.h"
#include "platform/sqlite_preferences.h"
#include "tests/play_support.h"

namespace fs = std::filesystem;

namespace mansion {
namespace {

using testing::folderBytes;
using testing::readBytes;
using testing::writeBytes;

class SaveDamage : public ::testing::Test {
protected:
    // A save the game wrote two thirds of the way along the whole route, with the two keys read
    // by nothing set to values of several bytes, closed as a normal exit closes it.
    static void SetUpTestSuite() {
        scratch_ = new testing::ScratchDir("mansion-save-damage");
        ASSERT_FALSE(scratch_->path().empty());
        const fs::path file = scratch_->path() / "progress.db";
        const std::vector<testing::PlayStep> route = testing::replayFile("whole_game.replay");
        ASSERT_GT(route.size(), 100u);
        {
            Game game(SqlitePreferences::open(file.string()), Settings{}, testing::sceneSources());
            game.start();
            for (size_t k = 0; k < route.size() * 2 / 3; ++k) {
                if (route[k].tap.empty())
                    game.advance(route[k].waitMs);
                else
                    ASSERT_TRUE(game.tap(route[k].tap).delivered) << "replay line " << route[k].replayLine;
            }
            game.director().HINT4 = 70000;
            game.director().KIROpoiYOU0 = -300;
            game.director().SAVE();
            game.engine().store->flush();
        }
        saved_ = new std::string(readBytes(file));
        auto store = SqlitePreferences::open(file.string());
        values_ = new std::map<std::string, int32_t>;
        for (const auto& key : saveKeys()) (*values_)[key] = store->getInt(key);
    }
    static void TearDownTestSuite() {
        delete saved_;
        delete values_;
        delete scratch_;
        saved_ = nullptr;
        values_ = nullptr;
        scratch_ = nullptr;
    }

    // Puts the damaged save in a folder of its own, opens it, and holds it to the rule.
    void judge(const std::string& name, const std::string& bytes) {
        SCOPED_TRACE(name);
        const fs::path dir = scratch_->path() / ("case-" + std::to_string(cases_++));
        fs::create_directory(dir);
        const fs::path file = dir / "progress.db";
        writeBytes(file, bytes);
        const auto before = folderBytes(dir);
        try {
            auto store = SqlitePreferences::open(file.string());
            ++opened_;
            for (const auto& [key, value] : *values_) EXPECT_EQ(store->getInt(key), value) << key;
        } catch (const StoreError& e) {
            ++refused_;
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(file.string() + ": ", 0), 0u) << msg;
            EXPECT_EQ(folderBytes(dir), before) << msg;  // not a byte changed, nothing new beside it
        }
        fs::remove_all(dir);
    }

    static const std::string& saved() { return *saved_; }

    static inline testing::ScratchDir* scratch_ = nullptr;
    static inline std::string* saved_ = nullptr;
    static inline std::map<std::string, int32_t>* values_ = nullptr;
    int cases_ = 0, opened_ = 0, refused_ = 0;
};

TEST_F(SaveDamage, TheSaveHasProgress) {
    int set = 0;
    for (const auto& [key, value] : *values_) set += value != 0;
    EXPECT_GT(set, 40);
    EXPECT_EQ(values_->at("HINT4"), 70000);
    EXPECT_EQ(values_->at("sixyoki"), 1);
    judge("undamaged", saved());
    EXPECT_EQ(opened_, 1);
}

// Every case is refused untouched or opens whole; those the game cannot tell from a sound save
// (a byte of no row, or of a value alone) are the ones that may open.
TEST_F(SaveDamage, EachDamageIsRefusedUntouchedOrLosesNothing) {
    const std::string& whole = saved();
    const size_t size = whole.size();
    ASSERT_GE(size, 4096u);

    // Cut short by any length, down to a first byte; an empty file is a first launch's own.
    std::vector<size_t> cuts{1, 2, 7, 100, 511, 512, 513, 1023, 1024, 1025, 2047, 2048, 2049};
    for (size_t kept : {size_t{1}, size_t{16}, size_t{99}, size_t{100}, size_t{101}, size_t{512}, size_t{1024}})
        cuts.push_back(size - kept);
    for (size_t cut : cuts) judge("cut by " + std::to_string(cut), whole.substr(0, size - cut));
    EXPECT_EQ(refused_, static_cast<int>(cuts.size())) << "a save cut short opened";

    // Every key's text, wherever the file holds it, a byte changed at its start, middle and end.
    // A record's text comes after its serial type, 13 + twice its length, and the serial type of
    // its value: that tells "KIROpoiYOU1" from the start of "KIROpoiYOU12".
    const int refusedBefore = refused_;
    for (const auto& key : saveKeys()) {
        int found = 0;
        for (size_t at = whole.find(key); at != std::string::npos; at = whole.find(key, at + 1)) {
            if (at < 2 || static_cast<unsigned char>(whole[at - 2]) != 13 + 2 * key.size()) continue;
            ++found;
            for (size_t within : {size_t{0}, key.size() / 2, key.size() - 1}) {
                std::string bytes = whole;
                bytes[at + within] = static_cast<char>(bytes[at + within] ^ 0x01);
                judge(key + " at " + std::to_string(at) + "+" + std::to_string(within), bytes);
            }
        }
        EXPECT_GE(found, 1) << key;
    }
    EXPECT_GT(refused_, refusedBefore) << "no changed key was refused";

    // Each 512-byte sector zeroed, and overwritten with noise of three seeds.
    std::mt19937 rng(20270104);
    for (size_t at = 0; at < size; at += 512) {
        const size_t length = std::min<size_t>(512, size - at);
        std::string bytes = whole;
        bytes.replace(at, length, std::string(length, '\0'));
        judge("sector at " + std::to_string(at) + " zeroed", bytes);
        for (int seed = 0; seed < 3; ++seed) {
            bytes = whole;
            for (size_t k = at; k < at + length; ++k) bytes[k] = static_cast<char>(rng());
            judge("sector at " + std::to_string(at) + " noise " + std::to_string(seed), bytes);
        }
    }
}

}  // namespace
}  // namespace mansion
