// The host on a save file, run as a program with its input through a pipe: the log beside the
// save under lines that come without a pause, and a limit on file sizes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sqlite_preferences.h"
#include "tests/play_support.h"

extern char** environ;

namespace fs = std::filesystem;

namespace mansion {
namespace {

#ifdef MANSION_HOST

using testing::PlayStep;
using testing::scriptOf;

PlayStep tapOn(const char* name) { return {name, 0}; }
PlayStep waitFor(int64_t ms) { return {"", ms}; }

// A new game through the how-to pages to wall 1, then round after round of button 1 picked up,
// the menu back to the title and a new game over it: every round saves a dozen changed keys.
std::vector<PlayStep> savingRounds(int rounds) {
    const std::vector<PlayStep> pages = {waitFor(2500), tapOn("TBKr"), waitFor(1000), tapOn("TBKr"),
                                         waitFor(1000), tapOn("TBKr"), waitFor(1000)};
    std::vector<PlayStep> steps = {tapOn("hazimekara")};
    steps.insert(steps.end(), pages.begin(), pages.end());
    const std::vector<PlayStep> round = {tapOn("isu1"), tapOn("isuRa1"),     tapOn("isuRa1"), tapOn("batu"),
                                         tapOn("menu"), waitFor(500),        tapOn("menuT"),  tapOn("Ral"),
                                         waitFor(2000), tapOn("hazimekara"), tapOn("Ral")};
    for (int r = 0; r < rounds; ++r) {
        steps.insert(steps.end(), round.begin(), round.end());
        steps.insert(steps.end(), pages.begin(), pages.end());
    }
    return steps;
}

struct HostRun {
    std::string out, err;
    int status = -1;  // the exit status, or 128 + the signal that ended it
};

// Runs the host with `input` written to its standard input through a pipe as fast as it reads,
// its output read through pipes, under a limit of `fileLimit` bytes on the files it writes (0:
// none). `watch` runs every time the host has written something, and at least every 50 ms.
HostRun runPiped(
    const std::vector<std::string>& args, const std::string& input, const fs::path& dataHome, rlim_t fileLimit = 0,
    const std::function<void()>& watch = [] {}) {
    std::vector<std::string> argText{MANSION_HOST};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argText) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText{"XDG_DATA_HOME=" + dataHome.string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) envText.push_back(*e);
    std::vector<char*> envp;
    for (auto& s : envText) envp.push_back(s.data());
    envp.push_back(nullptr);

    HostRun r;
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return r;
    }
    // A host that stops reading must not take this process with it.
    struct sigaction ignore {
    }, was{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &was);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
        // As a shell leaves them for the program it starts.
        ::signal(SIGPIPE, SIG_DFL);
        ::signal(SIGXFSZ, SIG_DFL);
        if (fileLimit != 0) {
            const rlimit limit{fileLimit, fileLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    for (int fd : {in[0], out[1], err[1]}) ::close(fd);
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        for (int fd : {in[1], out[0], err[0]}) ::close(fd);
        ::sigaction(SIGPIPE, &was, nullptr);
        return r;
    }
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    int writeFd = in[1];
    int readFds[2] = {out[0], err[0]};
    std::string* into[2] = {&r.out, &r.err};
    size_t written = 0;
    if (input.empty()) ::close(std::exchange(writeFd, -1));
    while (readFds[0] >= 0 || readFds[1] >= 0) {
        pollfd p[3] = {{writeFd, POLLOUT, 0}, {readFds[0], POLLIN, 0}, {readFds[1], POLLIN, 0}};
        if (::poll(p, 3, 50) < 0 && errno != EINTR) break;
        watch();
        if (writeFd >= 0 && (p[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(writeFd, input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                ::close(std::exchange(writeFd, -1));
        }
        for (int k = 0; k < 2; ++k) {
            if (readFds[k] < 0 || !(p[k + 1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[65536];
            const ssize_t n = ::read(readFds[k], buf, sizeof buf);
            if (n > 0)
                into[k]->append(buf, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                ::close(std::exchange(readFds[k], -1));
        }
    }
    if (writeFd >= 0) ::close(writeFd);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    ::sigaction(SIGPIPE, &was, nullptr);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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
    const HostRun r = runPiped({"--save", file_.string()}, scriptOf(steps), dir_ / "data", 0, [&] {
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

    const HostRun r = runPiped({"--save", file_.string(), "--script", "-"}, scriptOf(steps), dir_ / "data", 64 << 10);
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
