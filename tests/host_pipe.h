#pragma once
// The host run as a program with its standard input and output through pipes, for the tests and
// the benchmarks: lines go in as fast as it reads them, as from a pipe or a long paste.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/child_process.h"
#include "tests/play_support.h"

namespace mansion::testing {

inline PlayStep tapOn(const char* name) { return {name, 0}; }
inline PlayStep waitFor(int64_t ms) { return {"", ms}; }

// A new game through the how-to pages to wall 1, then round after round of button 1 picked up,
// the menu back to the title and a new game over it: every round saves a dozen changed keys.
inline std::vector<PlayStep> savingRounds(int rounds) {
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

struct PipedRun {
    std::string out, err;
    int status = -1;      // the exit status, or 128 + the signal that ended it
    std::string failure;  // why the host could not be run, if it could not
};

// Runs the host with `input` written to its standard input through a pipe as fast as it reads,
// its output read through pipes, under a limit of `fileLimit` bytes on the files it writes (0:
// none). `watch` runs every time the host has written something, and at least every 50 ms.
inline PipedRun runPiped(
    const std::string& program, const std::vector<std::string>& args, const std::string& input,
    const std::filesystem::path& dataHome, rlim_t fileLimit = 0, const std::function<void()>& watch = [] {}) {
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    CStrings argv(std::move(argText));
    CStrings envp(childEnvironment({{"XDG_DATA_HOME", dataHome.string()}}));

    PipedRun r;
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) {
        r.failure = std::string("pipe: ") + std::strerror(errno);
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
        ::execve(argv.data()[0], argv.data(), envp.data());
        ::_exit(127);
    }
    for (int fd : {in[0], out[1], err[1]}) ::close(fd);
    if (pid < 0) {
        r.failure = std::string("fork: ") + std::strerror(errno);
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

}  // namespace mansion::testing
