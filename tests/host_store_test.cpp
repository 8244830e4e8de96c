// The host on a save file, run as a program with its input through a pipe: the log beside the
// save under lines that come without a pause, and a limit on file sizes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sqlite_preferences.h"
#include "tests/host_pipe.h"

namespace fs = std::filesystem;

namespace mansion {
namespace {

#ifdef MANSION_HOST

using testing::PipedRun;
using testing::PlayStep;
using testing::savingRounds;
using testing::scriptOf;

PipedRun runPiped(
    const std::vector<std::string>& args, const std::string& input, const fs::path& dataHome, rlim_t fileLimit = 0,
    const std::function<void()>& watch = [] {}) {
    PipedRun r = testing::runPiped(MANSION_HOST, args, input, dataHome, fileLimit, watch);
    if (!r.failure.empty()) ADD_FAILURE() << r.failure;
    return r;
}

class HostStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }

    mansion::testing::ScratchDir scratch_{"mansion-host-store"};
    fs::path dir_ = scratch_.path();
    fs::path file_ = dir_ / "progress.db";
};

// Thousands of saving lines with no pause between them, as a pipe or a long paste brings them:
// the log is folded between lines once it is due, so it never grows far past that.
TEST_F(HostStore, TheLogStaysShortWhileLinesComeWithoutAPause) {
    const std::vector<PlayStep> steps = savingRounds(400);
    const fs::path log = file_.string() + "-wal";
    std::uintmax_t longest = 0;
    const PipedRun r = runPiped({"--save", file_.string()}, scriptOf(steps), dir_ / "data", 0, [&] {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(log, ec);
        if (!ec && size > longest) longest = size;
    });
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_GT(longest, 0u) << "the log was never seen";
    EXPECT_LT(longest, std::uintmax_t{1} << 20);
    EXPECT_FALSE(fs::exists(log));  // a clean exit folds what is left and removes it
    auto store = SqlitePreferences::open(file_.string());
    EXPECT_EQ(store->getInt("sixyoki"), 1);
    EXPECT_EQ(store->getInt("item22[0]"), 0);  // the last round's new game took button 1 away
}

// A save that would pass the limit on file sizes (ulimit -f) is reported as a full disk is,
// and the game leaves; the file keeps the last save that was completed, whole.
TEST_F(HostStore, AFileSizeLimitIsReportedAndTheSaveStaysWhole) {
    const std::vector<PlayStep> steps = savingRounds(40);
    // What the store holds after each step, played on a memory store.
    std::vector<std::map<std::string, int32_t>> after;
    {
        Game game(std::make_unique<MemoryPreferences>(), Settings{}, testing::sceneSources());
        game.start();
        after.push_back(testing::savedValues(game));
        for (const PlayStep& s : steps) {
            if (s.tap.empty())
                game.advance(s.waitMs);
            else
                ASSERT_TRUE(game.tap(s.tap).delivered) << s.line();
            after.push_back(testing::savedValues(game));
        }
    }

    const PipedRun r = runPiped({"--save", file_.string(), "--script", "-"}, scriptOf(steps), dir_ / "data", 64 << 10);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string said = "mansion: " + file_.string() + ": cannot save progress: ";
    EXPECT_EQ(r.err.rfind(said, 0), 0u) << r.err;
    EXPECT_NE(r.err.find(std::strerror(EFBIG)), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");

    std::map<std::string, int32_t> held;
    try {
        auto store = SqlitePreferences::open(file_.string());
        for (const auto& [key, value] : after.front()) held[key] = store->getInt(key);
    } catch (const StoreError& e) {
        FAIL() << e.what();
    }
    EXPECT_NE(std::find(after.begin(), after.end(), held), after.end()) << "the file holds no save the game made";
}

#else

TEST(HostStore, HostIsBuilt) { GTEST_SKIP() << "the mansion host is not part of this build"; }

#endif

}  // namespace
}  // namespace mansion
