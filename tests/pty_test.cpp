// The host as a player meets it: at a terminal (a pseudo-terminal), typing while the game prints.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sqlite_preferences.h"
#include "platform/text.h"
#include "tests/child_process.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

#ifdef MANSION_HOST

// Generous: a loaded machine may be slow, and nothing here measures speed.
constexpr auto kPatience = std::chrono::seconds(30);

// What a terminal shows for the bytes the host writes: the few cursor moves and erases a line
// editor uses on an xterm, on lines that never scroll away.
class ScreenModel {
public:
    explicit ScreenModel(size_t columns) : columns_(columns), lines_(1) {}

    void feed(const std::string& bytes) {
        for (unsigned char c : bytes) take(c);
    }
    std::string line(size_t row) const {
        std::string out;
        for (const auto& cell : lines_[row]) out += cell;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    }
    std::string cursorLine() const { return line(row_); }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (size_t r = 0; r < lines_.size(); ++r) out.push_back(line(r));
        return out;
    }
    bool hasLine(const std::string& text) const {
        for (size_t r = 0; r < lines_.size(); ++r)
            if (line(r) == text) return true;
        return false;
    }
    std::string text() const {
        std::string out;
        for (size_t r = 0; r < lines_.size(); ++r) out += line(r) + "\n";
        return out;
    }

private:
    // Each cell holds one character; the cell after a wide one holds "".
    using Row = std::vector<std::string>;

    void take(unsigned char c) {
        if (!utf8_.empty() || c >= 0x80) {
            utf8_ += static_cast<char>(c);
            const unsigned char lead = static_cast<unsigned char>(utf8_[0]);
            const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
            if (utf8_.size() == len) {
                put(utf8_, len >= 3 ? 2 : 1);  // the game's three-byte characters are the wide ones
                utf8_.clear();
            }
            return;
        }
        if (escape_) return escape(c);
        switch (c) {
        case '\r':
            col_ = 0;
            break;
        case '\n':
            down(1);
            break;
        case '\b':
            col_ = col_ ? col_ - 1 : 0;
            break;
        case 0x1b:
            escape_ = true, params_.clear();
            break;
        default:
            if (c >= 0x20) put(std::string(1, static_cast<char>(c)), 1);
        }
    }

    void escape(unsigned char c) {
        if (params_.empty()) {
            if (c == '[' || (c >= 0x20 && c < 0x30)) {
                params_ = static_cast<char>(c);
                return;
            }
            escape_ = false;  // ESC and one character (keypad modes and the like)
            return;
        }
        if (params_[0] != '[') {
            escape_ = false;  // ESC, an intermediate and one character (character sets)
            return;
        }
        if (c >= 0x20 && c < 0x40) {
            params_ += static_cast<char>(c);
            return;
        }
        escape_ = false;
        const bool privateMode = params_.size() > 1 && params_[1] == '?';
        const size_t n = privateMode ? 0 : std::strtoul(params_.c_str() + 1, nullptr, 10);
        const size_t k = n ? n : 1;
        Row& row = lines_[row_];
        switch (c) {
        case 'A':
            row_ = row_ >= k ? row_ - k : 0;
            break;
        case 'B':
            down(k);
            break;
        case 'C':
            col_ = std::min(columns_ - 1, col_ + k);
            break;
        case 'D':
            col_ = col_ >= k ? col_ - k : 0;
            break;
        case 'G':
            col_ = std::min(columns_ - 1, k - 1);
            break;
        case 'K':
            if (row.size() > col_) row.resize(col_);
            break;
        case 'J':
            if (row.size() > col_) row.resize(col_);
            lines_.resize(row_ + 1);
            break;
        case '@':
            if (row.size() > col_) row.insert(row.begin() + static_cast<long>(col_), k, " ");
            break;
        case 'P':
            if (row.size() > col_)
                row.erase(row.begin() + static_cast<long>(col_),
                          row.begin() + static_cast<long>(std::min(row.size(), col_ + k)));
            break;
        default:
            break;  // colours, modes
        }
    }

    void down(size_t k) {
        row_ += k;
        if (lines_.size() <= row_) lines_.resize(row_ + 1);
    }

    void put(const std::string& ch, size_t width) {
        if (col_ + width > columns_) {
            down(1);
            col_ = 0;
        }
        Row& row = lines_[row_];
        if (row.size() < col_ + width) row.resize(col_ + width, " ");
        row[col_] = ch;
        if (width == 2) row[col_ + 1] = "";
        col_ += width;
    }

    size_t columns_;
    std::vector<Row> lines_;
    size_t row_ = 0, col_ = 0;
    bool escape_ = false;
    std::string params_;
    std::string utf8_;
};

struct Start {
    bool shell = false;
    unsigned short columns = 80;
    std::map<std::string, int32_t> saved;  // keys of a save file to play on, instead of memory
};

class PtyHost : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }

    void TearDown() override {
        if (master_ >= 0) ::close(master_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    // Starts the host on a new 80-column pseudo-terminal; it plays in memory, with a home of its own.
    // With `shell` a small job-control shell runs it in a process group of its own, as a login
    // shell would: a Ctrl-Z stops it, the shell prints "[stopped]", and after a second it brings
    // the host back to the foreground and continues it.
    void start(const Start& how = Start()) {
        const bool shell = how.shell;
        mansion::testing::CStrings envp(
            mansion::testing::childEnvironment(mansion::testing::terminalEnv(dir_.string())));
        std::string exe = MANSION_HOST, store = "--memory", file = (dir_ / "progress.db").string();
        if (!how.saved.empty()) {
            auto prefs = mansion::SqlitePreferences::open(file);
            for (const auto& [k, v] : how.saved) prefs->setInt(k, v);
            prefs->flush();
            store = "--save";
        }
        char* argv[] = {exe.data(), store.data(), how.saved.empty() ? nullptr : file.data(), nullptr};
        screen_ = ScreenModel(how.columns);

        winsize ws{};
        ws.ws_row = 40;
        ws.ws_col = how.columns;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
        ASSERT_GE(pid_, 0) << std::strerror(errno);
        if (pid_ == 0) {
            if (shell) runShell(exe, argv, envp.data());
            ::execve(exe.c_str(), argv, envp.data());
            ::_exit(127);
        }
        ASSERT_TRUE(waitFor("tappable:")) << seen_;
        ASSERT_TRUE(waitFor("> ", seen_.find("tappable:"))) << seen_;
    }

    [[noreturn]] static void runShell(const std::string& exe, char** argv, char** envp) {
        ::signal(SIGTTOU, SIG_IGN);
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            ::tcsetpgrp(STDIN_FILENO, ::getpid());
            ::signal(SIGTTOU, SIG_DFL);
            ::execve(exe.c_str(), argv, envp);
            ::_exit(127);
        }
        ::setpgid(job, job);
        ::tcsetpgrp(STDIN_FILENO, job);
        for (;;) {
            int status = 0;
            if (::waitpid(job, &status, WUNTRACED) < 0) ::_exit(126);
            if (WIFSTOPPED(status)) {
                ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
                const char note[] = "[stopped]\r\n";
                [[maybe_unused]] ssize_t n = ::write(STDOUT_FILENO, note, sizeof note - 1);
                ::sleep(1);
                ::tcsetpgrp(STDIN_FILENO, job);
                ::kill(-job, SIGCONT);
                continue;
            }
            ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
    }

    // Reads what the host prints until `done` holds (line ends lose their \r in `seen_`).
    template <class Done>
    bool waitUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            if (!takeOutput()) return done();
        }
        return true;
    }
    // Reads what the host has printed into the screen and `seen_`; false once it prints no more.
    bool takeOutput() {
        char buf[4096];
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) return false;
        screen_.feed(std::string(buf, static_cast<size_t>(n)));
        for (ssize_t i = 0; i < n; ++i)
            if (buf[i] != '\r') seen_ += buf[i];
        return true;
    }
    bool waitFor(const std::string& text, size_t from = 0) {
        return waitUntil([&] { return seen_.find(text, from) != std::string::npos; });
    }
    // Until the line with the cursor (the input line) reads `text`.
    bool waitForInputLine(const std::string& text) {
        return waitUntil([&] { return screen_.cursorLine() == text; });
    }
    bool waitForLine(const std::string& text) {
        return waitUntil([&] { return screen_.hasLine(text); });
    }

    void type(const std::string& keys) {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Keys too many for the terminal to hold at once, as a paste brings them: written as the host
    // takes them, reading what it prints meanwhile. False if the host stops taking them.
    bool paste(const std::string& keys) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        size_t written = 0;
        while (written < keys.size()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd p{master_, POLLIN | POLLOUT, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            if ((p.revents & POLLIN) && !takeOutput()) return false;
            if (p.revents & POLLOUT) {
                // A little at a time, so that the write never waits for the host.
                const ssize_t n = ::write(master_, keys.data() + written, std::min<size_t>(keys.size() - written, 256));
                if (n > 0) written += static_cast<size_t>(n);
            }
        }
        return true;
    }

    // The header of a block the game's timed steps print ("[0.901]"), after `from`.
    bool waitForTimedBlock(size_t from) {
        return waitUntil([&] {
            for (size_t at = seen_.find('[', from); at != std::string::npos; at = seen_.find('[', at + 1)) {
                const size_t end = seen_.find_first_not_of("0123456789.", at + 1);
                if (end != std::string::npos && end > at + 1 && seen_.compare(end, 2, "]\n") == 0) return true;
            }
            return false;
        });
    }

    mansion::testing::ScratchDir scratch_{"mansion-pty"};
    fs::path dir_ = scratch_.path();
    pid_t pid_ = -1;
    int master_ = -1;
    std::string seen_;
    ScreenModel screen_{80};
};

// A command typed in pieces while the title's timed steps print reaches the game whole, and the
// input line is drawn again with what was typed below each block of output.
TEST_F(PtyHost, TypingSurvivesTheGamesOutput) {
    start();
    type("tap hazimekara\r");
    ASSERT_TRUE(waitFor("* sound TAIm01audio")) << seen_;
    size_t mark = seen_.size();
    ASSERT_TRUE(waitForTimedBlock(mark)) << seen_;

    type("get six");
    ASSERT_TRUE(waitForInputLine("> get six")) << screen_.text();
    mark = seen_.size();
    ASSERT_TRUE(waitForTimedBlock(mark)) << seen_;
    EXPECT_TRUE(waitForInputLine("> get six")) << "the line is not drawn again after the output\n" << screen_.text();
    type("yoki\r");
    EXPECT_TRUE(waitFor("sixyoki=0\n")) << seen_;
    EXPECT_TRUE(waitForLine("> get sixyoki")) << screen_.text();
    EXPECT_EQ(seen_.find("line "), std::string::npos) << seen_;
    // Above the line only whole lines of output: no typed text among them.
    const std::string shown = screen_.text();
    for (const char* piece : {"\nget", "> g\n", "> get\n", "> get s\n"})
        EXPECT_EQ(shown.find(piece), std::string::npos) << piece << " in\n" << shown;
}

// A refusal comes out as one line under the typed one, with no line number and no screen after
// it, and the next line is typed as usual.
TEST_F(PtyHost, RefusalIsOneLine) {
    start();
    const std::pair<std::string, std::string> refusals[] = {{"get zzz", "unknown field \"zzz\""},
                                                            {"tap start", "refused: start is not interactable"},
                                                            {"resume", "resume: the game is not paused"}};
    for (const auto& [line, reason] : refusals) {
        type(line + "\r");
        ASSERT_TRUE(waitForLine(reason)) << screen_.text();
    }
    type("get sixyoki\r");
    ASSERT_TRUE(waitForLine("sixyoki=0")) << screen_.text();
    const std::vector<std::string> shown = screen_.lines();
    for (size_t k = 0; k < std::size(refusals); ++k) {
        const auto typed = std::find(shown.begin(), shown.end(), "> " + refusals[k].first);
        ASSERT_NE(typed, shown.end()) << screen_.text();
        ASSERT_LT(typed + 2, shown.end()) << screen_.text();
        EXPECT_EQ(typed[1], refusals[k].second) << screen_.text();
        const std::string next = k + 1 < std::size(refusals) ? refusals[k + 1].first : "get sixyoki";
        EXPECT_EQ(typed[2], "> " + next) << screen_.text();
    }
    EXPECT_EQ(seen_.find("line "), std::string::npos) << seen_;
}

// Control bytes typed into the line (quoted with Ctrl-V, so that the editor takes them as text)
// come back in the refusal as visible escapes: nothing the line holds can retitle, clear or ring
// the terminal. Bytes that start no character never reach the line. Enter and Ctrl-@ are the
// editor's own keys here, so a CR or a NUL cannot be typed into a line.
TEST_F(PtyHost, TypedControlBytesShowAsEscapes) {
    start();
    const size_t mark = seen_.size();
    const std::pair<const char*, const char*> cases[] = {
        {"tap \x16\x1b]2;PWNED\x16\x07\r", "unknown object \"\\x1b]2;PWNED\\x07\""},
        {"get a\x16\x7f"
         "b\x16\x01\r",
         "unknown field \"a\\x7fb\\x01\""},
        {"\x16\x1b[2J\r", "unknown command \"\\x1b[2J\""},
        {"look \xff\xc3(x\r", "unknown object \"(x\""},
    };
    for (const auto& [keys, refusal] : cases) {
        type(keys);
        EXPECT_TRUE(waitForLine(refusal)) << refusal << " in\n" << screen_.text();
    }
    // What the host wrote: the editor's cursor moves and erases, and nothing else of its own.
    const std::string written = seen_.substr(mark);
    for (size_t at = written.find('\x1b'); at != std::string::npos; at = written.find('\x1b', at + 1))
        EXPECT_EQ(written.compare(at, 2, "\x1b["), 0) << mansion::visible(written.substr(at, 16));
    EXPECT_EQ(written.find('\x07'), std::string::npos) << mansion::visible(written);
    EXPECT_EQ(written.find('\xff'), std::string::npos) << mansion::visible(written);
}

// A line of a megabyte pasted by mistake is refused as too long, and the game goes on taking lines.
TEST_F(PtyHost, LongPasteIsRefusedAndTheGameGoesOn) {
    start();
    ASSERT_TRUE(paste("tap " + std::string(1 << 20, 'a') + "\r")) << "the host stopped taking keys";
    EXPECT_TRUE(
        waitFor("\nline too long: no command is longer than 1024 bytes (\"tap " + std::string(28, 'a') + "…\")\n"))
        << screen_.text().substr(0, 4000);
    type("get sixyoki\r");
    EXPECT_TRUE(waitForLine("sixyoki=0")) << screen_.text().substr(0, 4000);
}

// A paste of many lines runs them all, one after another, as a pipe's lines run.
TEST_F(PtyHost, PastedLinesRunInTurn) {
    start();
    ASSERT_TRUE(paste("get sixyoki\rget HINT1\rfoo\rget HINT2\r"));
    EXPECT_TRUE(waitForLine("HINT2=0")) << screen_.text();
    const std::vector<std::string> shown = screen_.lines();
    const auto first = std::find(shown.begin(), shown.end(), "sixyoki=0");
    ASSERT_NE(first, shown.end()) << screen_.text();
    EXPECT_NE(std::find(first, shown.end(), "HINT1=0"), shown.end()) << screen_.text();
    EXPECT_NE(std::find(first, shown.end(), "unknown command \"foo\""), shown.end()) << screen_.text();
}

// Arrow keys move in the line and walk the history instead of reaching the game as text.
TEST_F(PtyHost, ArrowKeysEditAndRecall) {
    start();
    // Typed without its I, which goes in three steps to the left.
    type("get HNT1\x1b[D\x1b[D\x1b[DI\r");
    ASSERT_TRUE(waitFor("HINT1=0\n")) << seen_;
    const size_t mark = seen_.size();
    type("\x1b[A");
    EXPECT_TRUE(waitForInputLine("> get HINT1")) << screen_.text();
    type("\r");
    EXPECT_TRUE(waitFor("HINT1=0\n", mark)) << seen_;
    EXPECT_EQ(seen_.find("line "), std::string::npos) << seen_;
}

// Tab completes a command, lists the commands a prefix leaves open, and after tap completes a
// name that takes a tap now.
TEST_F(PtyHost, TabCompletes) {
    start();
    type("sh\t");
    ASSERT_TRUE(waitForInputLine("> show")) << screen_.text();
    size_t mark = seen_.size();
    type("\r");
    ASSERT_TRUE(waitFor("time ", mark)) << seen_;

    type("lo\t");
    EXPECT_TRUE(waitForLine("log look")) << screen_.text();
    EXPECT_TRUE(waitForInputLine("> lo")) << screen_.text();
    type("\x15");  // Ctrl-U: an empty line again
    EXPECT_TRUE(waitForInputLine(">")) << screen_.text();

    type("tap hazi\t");
    EXPECT_TRUE(waitForInputLine("> tap hazimekara")) << screen_.text();
    mark = seen_.size();
    type("\r");
    EXPECT_TRUE(waitFor("* sound TAIm01audio", mark)) << seen_;
    EXPECT_EQ(seen_.find("line "), std::string::npos) << seen_;
}

// Ctrl-Z sends the app to the background as pause does and stops the host; continued, it comes
// back as resume does, with its clock where it stood and the typed line as it was.
TEST_F(PtyHost, CtrlZStopsTheGameUntilItComesBack) {
    Start how;
    how.shell = true;
    start(how);
    type("tap hazi");
    ASSERT_TRUE(waitForInputLine("> tap hazi")) << screen_.text();
    type("\x1a");
    ASSERT_TRUE(waitFor("[stopped]")) << seen_;
    const size_t stopped = seen_.find("[stopped]");
    const size_t paused = seen_.rfind(" (paused)\n", stopped);
    ASSERT_NE(paused, std::string::npos) << seen_;
    const size_t pausedAt = seen_.rfind("time ", paused);
    ASSERT_NE(pausedAt, std::string::npos);
    const std::string before = seen_.substr(pausedAt + 5, paused - pausedAt - 5);

    ASSERT_TRUE(waitFor("* ad interstitial", stopped)) << seen_;
    ASSERT_TRUE(waitFor("disabled:", seen_.find("* ad interstitial", stopped))) << seen_;
    const size_t back = seen_.find("\ntime ", stopped);
    ASSERT_NE(back, std::string::npos) << seen_;
    EXPECT_EQ(seen_.substr(back + 6, seen_.find('\n', back + 1) - back - 6), before) << seen_;
    EXPECT_TRUE(waitForInputLine("> tap hazi")) << screen_.text();

    const size_t mark = seen_.size();
    type("mekara\r");
    EXPECT_TRUE(waitFor("* sound TAIm01audio", mark)) << seen_;
}

// On a narrow terminal the lines of names wrap between names, the rest indented under the first.
TEST_F(PtyHost, NamesWrapAtTheTerminalsWidth) {
    Start how;
    how.columns = 40;
    start(how);
    for (const char* line : {"slots: box[0]=空 box[1]=空 box[2]=空", "       box[3]=空 box[4]=空 box[5]=空",
                             "       box[6]=空", "tappable: hKOUKOU hazimekara SNS", "          ReviewBO TBK",
                             "disabled: start box0 box1 box2 box3 box4", "          box5 box6"})
        EXPECT_TRUE(screen_.hasLine(line)) << line << " in\n" << screen_.text();
}

// The dialogue box types its page on one line that grows in place, not on a line per frame.
TEST_F(PtyHost, TypedLineGrowsInPlace) {
    Start how;
    how.saved = {{"sixyoki", 1}};
    start(how);
    // Continue, turn right to wall 4, the table, the book on it, opened.
    const std::pair<const char*, const char*> route[] = {
        {"start", " boR"}, {"boR", " teble4"}, {"teble4", " book4"}, {"book4", " bookON"}, {"bookON", nullptr}};
    for (const auto& [tap, next] : route) {
        // Each tap once the room takes it.
        ASSERT_TRUE(waitUntil([&] {
            for (size_t at = seen_.find("tappable:"); at != std::string::npos; at = seen_.find("tappable:", at + 1)) {
                const std::string line = seen_.substr(at, seen_.find('\n', at) - at) + " ";
                if (line.find(std::string(" ") + tap + " ") != std::string::npos) return true;
            }
            return false;
        })) << tap
            << "\n"
            << seen_;
        type(std::string("tap ") + tap + "\r");
        ASSERT_TRUE(waitFor(std::string("> tap ") + tap + "\n")) << seen_;
        if (next) seen_.erase(0, seen_.rfind("> tap "));
    }
    const std::string page = "+ labelA: \"迷えるあなたに救いを与えましょう・・・\"";
    ASSERT_TRUE(waitForLine(page)) << screen_.text();
    size_t typed = 0;
    for (const std::string& l : screen_.lines())
        if (l.rfind("+ labelA: \"迷", 0) == 0) ++typed;
    EXPECT_EQ(typed, 1u) << screen_.text();
}

#endif

}  // namespace
