// The host on a save file, run as a program with its input through a pipe: the log beside the
// save under lines that come without a pause, and a limit on file sizes.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite_preferences.h"
#include "tests/host_pipe.h"

namespace fs = std::filesystem;

namespace mansion {
namespace {

using testing::folderBytes;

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

// The same lines pasted at a terminal: the line editor hands them over one after another, with
// no pause between them either.
TEST_F(HostStore, TheLogStaysShortUnderALongPasteAtATerminal) {
    std::string paste;
    for (const PlayStep& s : savingRounds(250)) paste += s.line() + "\r";
    paste += "quit\r";
    testing::CStrings envp(testing::childEnvironment(testing::terminalEnv(dir_.string())));
    const std::string exe = MANSION_HOST;
    testing::CStrings argv({exe, "--save", file_.string()});
    winsize ws{};
    ws.ws_row = 40;
    ws.ws_col = 80;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    ASSERT_GE(pid, 0) << std::strerror(errno);
    if (pid == 0) {
        ::execve(exe.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    const fs::path log = file_.string() + "-wal";
    std::uintmax_t longest = 0;
    std::string seen;  // the newest of what the terminal showed
    bool prompted = false;
    size_t written = 0;
    // Generous: a loaded machine may be slow, and nothing here measures speed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        const bool typing = prompted && written < paste.size();
        pollfd p{master, static_cast<short>(POLLIN | (typing ? POLLOUT : 0)), 0};
        ::poll(&p, 1, 50);
        std::error_code ec;
        if (const auto size = fs::file_size(log, ec); !ec) longest = std::max(longest, size);
        char buf[65536];
        const ssize_t n = ::read(master, buf, sizeof buf);
        if (n > 0) {
            seen.append(buf, static_cast<size_t>(n));
            // The line editor sets the terminal up before its first prompt; a paste waits for it.
            prompted = prompted || seen.find("> ") != std::string::npos;
            if (seen.size() > 4096) seen.erase(0, seen.size() - 4096);
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            break;  // the host has gone, and the terminal with it
        }
        if (typing && (p.revents & POLLOUT)) {
            const ssize_t w = ::write(master, paste.data() + written, std::min<size_t>(paste.size() - written, 1024));
            if (w > 0) written += static_cast<size_t>(w);
        }
    }
    ::close(master);
    // The terminal closes as the host exits, a moment before its exit can be collected (longer
    // under the sanitizers, which tear the process down slowly).
    int status = 0;
    pid_t exited = 0;
    while ((exited = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (exited == 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the host did not finish the paste; it showed last:\n" << seen;
    }
    EXPECT_EQ(written, paste.size());
    // Exited cleanly; under the leak checker this also holds the line editor to freeing what it took.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
    EXPECT_GT(longest, 0u) << "the log was never seen";
    EXPECT_LT(longest, std::uintmax_t{1} << 20);
    EXPECT_EQ(SqlitePreferences::open(file_.string())->getInt("sixyoki"), 1);
}

// A save that would pass the limit on file sizes (ulimit -f) is reported as a full disk is,
// and the game leaves; the file keeps the last save that was completed, whole.
TEST_F(HostStore, AFileSizeLimitIsReportedAndTheSaveStaysWhole) {
    const std::vector<PlayStep> steps = savingRounds(40);
    const auto after = testing::savedAfterEachStep(steps);
    ASSERT_EQ(after.size(), steps.size() + 1) << "refused: " << steps[after.size() - 1].line();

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

// The first save of a first launch is refused by the same limit: it says so as every failed save
// does, and the half-made file it leaves opens as a first launch.
TEST_F(HostStore, AFirstSaveThatCannotBeMadeIsReportedAsAFailedSave) {
    const PipedRun r = runPiped({"--save", file_.string(), "--script", "-"}, "tap hazimekara\n", dir_ / "data", 1024);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err.rfind("mansion: " + file_.string() + ": cannot save progress: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(std::strerror(EFBIG)), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NO_THROW(SqlitePreferences::open(file_.string()));
}

// A save with progress, cut short by a byte as a partial copy leaves it, or with a byte of a key
// changed as a failing disk leaves it: the game names the file and the damage, and stops; the
// file and its folder stay as they were.
TEST_F(HostStore, ADamagedSaveIsRefusedAndLeftAlone) {
    const PipedRun made =
        runPiped({"--save", file_.string(), "--script", "-"}, scriptOf(savingRounds(2)), dir_ / "data");
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string whole = folderBytes(dir_).at("progress.db");
    const size_t key = whole.find("sixyoki");
    ASSERT_NE(key, std::string::npos);
    std::string garbled = whole;
    garbled[key + 6] = 'j';
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"cut short by a byte", whole.substr(0, whole.size() - 1), "it is cut short"},
        {"a key's text changed", garbled, "the database is damaged: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.bytes;
        const auto before = folderBytes(dir_);
        const PipedRun r = runPiped({"--save", file_.string(), "--script", "-"}, "get sixyoki\n", dir_ / "data");
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("mansion: " + file_.string() + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(folderBytes(dir_), before);
    }
}

#else

TEST(HostStore, HostIsBuilt) { GTEST_SKIP() << "the mansion host is not part of this build"; }

#endif

}  // namespace
}  // namespace mansion
