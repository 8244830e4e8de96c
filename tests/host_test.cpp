// The terminal host, run as a program: scripts in, output lines and exit codes out.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/event_log.h"
#include "platform/sqlite_preferences.h"
#include "platform/text.h"
#include "tests/child_process.h"
#include "tests/test_support.h"

namespace fs = std::filesystem;

namespace {

#ifdef MANSION_HOST

struct HostRun {
    std::string out;
    std::string err;
    int status = -1;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Whether `want` appears in `got` in this order (other lines may come between).
::testing::AssertionResult inOrder(const std::vector<std::string>& want, const std::string& got) {
    std::vector<std::string> have = lines(got);
    size_t at = 0;
    for (const auto& w : want) {
        while (at < have.size() && have[at] != w) ++at;
        if (at == have.size()) return ::testing::AssertionFailure() << "missing line " << w << "\nin:\n" << got;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

using mansion::testing::Env;

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()); }

    // Runs the host with `input` on standard input. Nothing reaches the real home: the data
    // folder points into the test's own directory unless `env` says otherwise.
    HostRun run(const std::vector<std::string>& args, const std::string& input, Env env = {},
                const fs::path& program = MANSION_HOST) {
        const fs::path in = dir_ / "stdin", out = dir_ / "stdout", err = dir_ / "stderr";
        writeFile(in, input);
        if (!env.count("XDG_DATA_HOME")) env["XDG_DATA_HOME"] = (dir_ / "data").string();

        mansion::testing::CStrings envp(mansion::testing::childEnvironment(env));
        std::vector<std::string> argText{program.string()};
        argText.insert(argText.end(), args.begin(), args.end());
        mansion::testing::CStrings argv(std::move(argText));

        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        HostRun r;
        int rc = posix_spawn(&pid, argv.data()[0], &fa, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) {
            ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(rc);
            return r;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readFile(out);
        r.err = readFile(err);
        return r;
    }

    HostRun script(const std::string& input, std::vector<std::string> more = {"--memory"}) {
        more.insert(more.begin(), {"--script", "-"});
        return run(more, input);
    }

    mansion::testing::ScratchDir scratch_{"mansion-host"};
    fs::path dir_ = scratch_.path();
};

// ---- scripts on a fresh game ----

struct ScriptCase {
    const char* name;
    const char* script;
    std::vector<std::string> out;  // lines that must appear in this order
    bool exact;                    // ... and nothing else
    std::vector<std::string> err;  // the whole of standard error
    int status;
};

void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class HostScript : public HostTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(HostScript, PrintsWhatTheCommandsAsk) {
    const ScriptCase& c = GetParam();
    HostRun r = script(c.script);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(lines(r.err), c.err);
    if (c.exact)
        EXPECT_EQ(lines(r.out), c.out);
    else
        EXPECT_TRUE(inOrder(c.out, r.out));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, HostScript, ::testing::Values(
    ScriptCase{"TitleOnFirstLaunch",
        "show\nlook hazimekara\nlook start\nget sixyoki\nget HINT1\n",
        {"time 0.000", "ga0: F01", "Tlogo: Tpsen02", "Tpasen: \"0%\"",
         "slots: box[0]=空 box[1]=空 box[2]=空 box[3]=空 box[4]=空 box[5]=空 box[6]=空",
         "selection: onitem=なし boxjo=0,0,0,0,0,0,0",
         "hazimekara shown=1 interactable=1", "start shown=1 interactable=0", "sixyoki=0", "HINT1=0"},
        false, {}, 0},
    // Field values print bare; objects print shown, picture, interactable, colour, text in that order.
    ScriptCase{"QueriesPrintOneLineEach",
        "get box[3]\nget onitem\nget item22[5]\nlook Tlogo\nlook Tpasen\nlook xTpasen\nlook xhazimekara\nlook ga001\n",
        {"box[3]=空", "onitem=なし", "item22[5]=0", "Tlogo shown=1 picture=Tpsen02",
         "Tpasen shown=1 colour=1,1,1,1 text=\"0%\"", "xTpasen shown=1 colour=1,1,1,1 text=\"0%\"",
         "xhazimekara shown=1 interactable=1", "ga001 shown=0 picture=ga1A"},
        true, {}, 0},
    // Each bad line is reported with its number; the lines after it still run.
    ScriptCase{"ErrorsNameTheLineAndTheRunGoesOn",
        "foo bar\n# a comment\n\nget nope\nlook nope\ntap nope\nwait soon\nwait -1\nwait 1e3\nnet wifi\nget\n"
        "get box[7]\nget sixyoki\n",
        {"sixyoki=0"}, true,
        {"line 1: unknown command \"foo\"", "line 4: unknown field \"nope\"", "line 5: unknown object \"nope\"",
         "line 6: unknown object \"nope\"", "line 7: wait takes a number of seconds such as 2.5, not \"soon\"",
         "line 8: wait takes a number of seconds such as 2.5, not \"-1\"",
         "line 9: wait takes a number of seconds such as 2.5, not \"1e3\"",
         "line 10: net takes off, carrier or local, not \"wifi\"", "line 11: usage: get FIELD",
         "line 12: unknown field \"box[7]\""},
        2},
    // A refused tap is an answer, not an error.
    ScriptCase{"RefusedTapsSayWhy",
        "tap start\ntap xstart\ntap wstart\ntap TBKr\ntap ga0\nget sixyoki\n",
        {"refused: start is not interactable", "refused: start is not interactable",
         "refused: start is not interactable", "refused: TBKr is hidden", "refused: ga0 has no button",
         "sixyoki=0"},
        true, {}, 0},
    // Decimal seconds, rounded to the millisecond.
    ScriptCase{"WaitTakesDecimalSeconds",
        "wait 2.5\nshow\nwait 0.0016\nshow\nwait 0\nshow\n",
        {"time 2.500", "time 2.502", "time 2.502"}, false, {}, 0},
    // A backgrounded app: its clock stands still and it takes no taps.
    ScriptCase{"PausedGameStandsStill",
        "pause\nwait 5\nshow\ntap hazimekara\nget sixyoki\nresume\nwait 1\nshow\n",
        {"time 0.000 (paused)", "refused: the game is paused", "sixyoki=0", "time 1.000"}, false, {}, 0},
    // The clock holds a little over 9.2e15 seconds: a wait past its end is refused and nothing runs.
    ScriptCase{"WaitPastTheClocksEndIsRefused",
        "wait 9000000000000000\nshow\nwait 300000000000000\nshow\nwait 99999999999999999999\n"
        "wait 200000000000000\nshow\n",
        {"time 9000000000000000.000", "time 9000000000000000.000", "time 9200000000000000.000"}, false,
        {"line 3: wait 300000000000000: the game clock would come within 5 minutes of its end; nothing was run",
         "line 5: wait 99999999999999999999: the game clock would come within 5 minutes of its end; nothing was run"},
        2},
    // A wait keeps five minutes of clock for the steps the game issues next: a new game started
    // at the last moment a wait may reach still comes up, and a wait past it is refused.
    ScriptCase{"WaitLeavesRoomAtTheClocksEnd",
        "wait 9223372036854774\ntap hazimekara\nwait 3\nlook TBKr\nwait 9223372036854500\nshow\n",
        {"TBKr shown=1 picture=TBKor interactable=1", "time 3.000"}, false,
        {"line 1: wait 9223372036854774: the game clock would come within 5 minutes of its end; nothing was run",
         "line 5: wait 9223372036854500: the game clock would come within 5 minutes of its end; nothing was run"},
        2},
    ScriptCase{"NewGameAtTheLastWaitComesUp",
        "wait 9223372036854470\ntap hazimekara\nwait 3\nlook TBKr\nwait 60\n",
        {"TBKr shown=1 picture=TBKor interactable=1"}, true,
        {"line 5: wait 60: the game clock would come within 5 minutes of its end; nothing was run"}, 2},
    ScriptCase{"LogEmptiesAsItIsRead",
        "tap hazimekara\nlog\nlog\nget sixyoki\n",
        {"sound TAIm01audio play TAIm01audio", "sound TAIm02audio play TAIm02audio", "sixyoki=0"}, true, {}, 0},
    ScriptCase{"NetTakesTheThreeAnswers",
        "net off\nnet carrier\nnet local\n", {}, true, {}, 0},
    // Nothing after quit runs, not even a bad line.
    ScriptCase{"QuitEndsTheScript",
        "get sixyoki\nquit\nfoo\nget HINT1\n", {"sixyoki=0"}, true, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HostTest, ResumeAsksForOneInterstitialAndPauseForNone) {
    // The get line marks the moment between the pause's log and the resume.
    HostRun r = script("log\npause\nlog\nget sixyoki\nresume\nlog\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> beforeResume, afterResume;
    bool resumed = false;
    for (const auto& l : lines(r.out)) {
        if (l == "sixyoki=0") {
            resumed = true;
        } else if (l.rfind("ad ", 0) == 0) {
            (resumed ? afterResume : beforeResume).push_back(l);
        }
    }
    EXPECT_TRUE(resumed) << r.out;
    EXPECT_EQ(beforeResume, std::vector<std::string>{}) << "the start or the pause asked for an ad";
    ASSERT_EQ(afterResume.size(), 1u) << r.out;
    EXPECT_EQ(afterResume[0].rfind("ad interstitial ", 0), 0u) << afterResume[0];
}

// A script that never reads the log keeps only its newest events; `log` says how many went.
TEST_F(HostTest, UnreadLogStaysBounded) {
    const size_t keep = mansion::EventLog::kMaxUnread;
    std::string input = "tap hazimekara\nwait 10\n";
    for (int k = 0; k < 3; ++k) input += "tap TBKr\nwait 3\n";  // through the how-to pages
    input += "log\n";
    for (size_t k = 0; k < keep + 5; ++k) input += "tap boR\n";  // one sound each
    input += "log\n";
    HostRun r = script(input);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> out = lines(r.out);
    auto dropped = std::find(out.begin(), out.end(), "dropped 5 older events");
    ASSERT_NE(dropped, out.end()) << r.out.substr(0, 2000);
    EXPECT_EQ(out.end() - dropped - 1, static_cast<std::ptrdiff_t>(keep));
    EXPECT_EQ(std::count(dropped + 1, out.end(), "sound audioSource idoaudio"), static_cast<std::ptrdiff_t>(keep));
}

TEST_F(HostTest, ScriptFromAFile) {
    writeFile(dir_ / "route.txt", "get sixyoki\r\nfoo\r\n");
    HostRun r = run({"--memory", "--script", (dir_ / "route.txt").string()}, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "sixyoki=0\n");
    EXPECT_EQ(r.err, "line 2: unknown command \"foo\"\n");
}

// Interactive mode on a pipe: the screen is drawn at the start and after a tap, queries answer alone.
TEST_F(HostTest, InteractiveDrawsTheScreen) {
    HostRun r = run({"--memory"}, "tap start\nget sixyoki\nquit\nget HINT1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    // The first screen comes before the clock is read; later ones show whatever time it is.
    EXPECT_TRUE(inOrder({"time 0.000", "ga0: F01", "tappable: hKOUKOU hazimekara SNS ReviewBO TBK",
                         "refused: start is not interactable", "sixyoki=0"},
                        r.out));
    EXPECT_EQ(r.out.find("HINT1="), std::string::npos);
    // The refused tap changed nothing: no screen after it.
    EXPECT_NE(r.out.find("refused: start is not interactable\nsixyoki=0\n"), std::string::npos) << r.out;
}

// Typed lines have no number worth naming: a refusal gives its reason alone, on one line.
TEST_F(HostTest, TypedRefusalsGiveTheReasonAlone) {
    HostRun r = run({"--memory"}, "get zzz\nfoo\nget sixyoki\nwait soon\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.err), (std::vector<std::string>{"unknown field \"zzz\"", "unknown command \"foo\"",
                                                      "wait takes a number of seconds such as 2.5, not \"soon\""}));
    EXPECT_TRUE(inOrder({"sixyoki=0"}, r.out));
}

// A refusal quotes a short piece of a long word, at most 32 columns cut between characters, with a
// mark that it was cut; a word of the piece's width is quoted whole.
TEST_F(HostTest, RefusalsQuoteAShortPiece) {
    const std::string a32(32, 'a');
    std::string kana;  // 40 three-byte characters
    for (int k = 0; k < 40; ++k) kana += "あ";
    const std::string kana16 = kana.substr(0, 16 * 3);             // two columns each
    const std::string emoji = std::string(31, 'b') + "😀" + "ccc";  // a wide character past column 32
    struct Case {
        std::string line;
        std::string err;
    };
    const std::vector<Case> cases = {
        {"get " + std::string(1000, 'a'), "unknown field \"" + a32 + "…\""},
        {"get " + a32, "unknown field \"" + a32 + "\""},
        // Longer than any command: refused whole, quoting its beginning.
        {"get " + std::string(10 << 20, 'a'),
         "line too long: no command is longer than 1024 bytes (\"get " + std::string(28, 'a') + "…\")"},
        {"look " + kana, "unknown object \"" + kana16 + "…\""},
        {"tap " + emoji, "unknown object \"" + emoji.substr(0, 31) + "…\""},
        {std::string(100, 'x'), "unknown command \"" + std::string(32, 'x') + "…\""},
        {"net " + kana, "net takes off, carrier or local, not \"" + kana16 + "…\""},
        {"wait " + a32 + "b", "wait takes a number of seconds such as 2.5, not \"" + a32 + "…\""},
        {"wait " + std::string(40, '9'),
         "wait " + std::string(32, '9') + "…: the game clock would come within 5 minutes of its end; nothing was run"},
    };
    std::string input;
    std::vector<std::string> want;
    for (size_t k = 0; k < cases.size(); ++k) {
        input += cases[k].line + "\n";
        want.push_back("line " + std::to_string(k + 1) + ": " + cases[k].err);
    }
    HostRun r = script(input);
    EXPECT_EQ(r.status, 2);
    // A quote left whole would fill the screen (and this report).
    ASSERT_LT(r.err.size(), 4096u) << r.err.substr(0, 4096);
    EXPECT_EQ(lines(r.err), want);
    EXPECT_EQ(r.out, "");
}

// A refused line changes nothing and prints only its reason (on standard error, or a refused
// tap's answer on the output): no screen after it, no step, no ad.
struct Refusal {
    std::string setup;  // the line before it
    std::string line;
    std::string err;  // the reason, without a script's "line N: "
    std::string out;  // what the output shows for it
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.setup << " / " << mansion::excerpt(r.line); }

const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> rows = {
        {"", "tap start", "", "refused: start is not interactable\n"},
        {"", "tap TBKr", "", "refused: TBKr is hidden\n"},
        {"pause", "tap hazimekara", "", "refused: the game is paused\n"},
        {"", "tap nope", "unknown object \"nope\"", ""},
        {"", "tap", "usage: tap NAME", ""},
        {"", "wait soon", "wait takes a number of seconds such as 2.5, not \"soon\"", ""},
        {"", "wait 9223372036854774",
         "wait 9223372036854774: the game clock would come within 5 minutes of its end; nothing was run", ""},
        {"", "resume", "resume: the game is not paused", ""},
        {"pause", "pause", "pause: the game is paused already", ""},
        {"pause", "resume now", "usage: resume", ""},
        {"", "foo", "unknown command \"foo\"", ""},
        {"", "net wifi", "net takes off, carrier or local, not \"wifi\"", ""},
        {"", "tap " + std::string(2000, 'x'),
         "line too long: no command is longer than 1024 bytes (\"tap " + std::string(28, 'x') + "…\")", ""},
    };
    return rows;
}

class HostRefusal : public HostTest, public ::testing::WithParamInterface<Refusal> {};

// In a script the screen and the log after the line are as they were before it.
TEST_P(HostRefusal, InAScriptChangesNothing) {
    const Refusal& c = GetParam();
    HostRun r = script(c.setup + "\nlog\nget sixyoki\nshow\n" + c.line + "\nshow\nlog\n");
    EXPECT_EQ(r.status, c.err.empty() ? 0 : 2);
    EXPECT_EQ(r.err, c.err.empty() ? "" : "line 5: " + c.err + "\n");
    const size_t marker = r.out.find("sixyoki=0\n");
    ASSERT_NE(marker, std::string::npos) << r.out;
    const std::string rest = r.out.substr(marker + 10);
    ASSERT_GE(rest.size(), c.out.size());
    const size_t screen = (rest.size() - c.out.size()) / 2;
    EXPECT_EQ(rest.substr(0, 5), "time ") << rest;
    EXPECT_EQ(rest.substr(screen, c.out.size()), c.out) << rest;
    EXPECT_EQ(rest.substr(0, screen), rest.substr(screen + c.out.size())) << "the screen or the log changed:\n" << rest;
}

// Played line by line, nothing follows the reason: no screen, no event.
TEST_P(HostRefusal, WhilePlayingPrintsOnlyTheReason) {
    const Refusal& c = GetParam();
    HostRun r = run({"--memory"}, c.setup + "\nget sixyoki\n" + c.line + "\nget HINT1\nquit\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, c.err.empty() ? "" : c.err + "\n");
    const size_t from = r.out.find("sixyoki=0\n"), to = r.out.find("HINT1=0\n");
    ASSERT_NE(from, std::string::npos) << r.out;
    ASSERT_NE(to, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(from + 10, to - from - 10), c.out) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Lines, HostRefusal, ::testing::ValuesIn(refusals()));

// Whether every line of `text` shows as it is: no control byte, no broken UTF-8.
::testing::AssertionResult printable(const std::string& text) {
    for (const auto& l : lines(text))
        if (mansion::visible(l) != l) return ::testing::AssertionFailure() << "raw bytes in " << mansion::visible(l);
    return ::testing::AssertionSuccess();
}

// Lines that would drive the terminal (retitle it, clear it, ring it) are quoted with their bytes
// shown as escapes, from a script and from a pipe alike.
TEST_F(HostTest, RefusalsShowControlBytesAsEscapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap \x1b]2;PWNED\x07", "unknown object \"\\x1b]2;PWNED\\x07\""},
        {"\x1b[2J\x1b[H", "unknown command \"\\x1b[2J\\x1b[H\""},
        {"get a\rb", "unknown field \"a\\x0db\""},
        {std::string("look a\0b", 8), "unknown object \"a\\x00b\""},
        {"net \x7f", "net takes off, carrier or local, not \"\\x7f\""},
        {"wait 1\x08\x08", "wait takes a number of seconds such as 2.5, not \"1\\x08\\x08\""},
        {"tap \xff\xc3(", "unknown object \"\\xff\\xc3(\""},
        {"tap \xc2\x9b"
         "2J",
         "unknown object \"\\xc2\\x9b2J\""},
    };
    std::string input;
    std::vector<std::string> typed, scripted;
    for (const auto& [line, err] : cases) {
        input += line + "\n";
        typed.push_back(err);
        scripted.push_back("line " + std::to_string(scripted.size() + 1) + ": " + err);
    }
    HostRun fromScript = script(input);
    EXPECT_EQ(lines(fromScript.err), scripted);
    EXPECT_EQ(fromScript.out, "");
    HostRun fromPipe = run({"--memory"}, input);
    EXPECT_EQ(lines(fromPipe.err), typed);
    EXPECT_TRUE(printable(fromPipe.out));
}

// File names and option values are outside input too.
TEST_F(HostTest, CommandLineQuotesShowControlBytesAsEscapes) {
    writeFile(dir_ / "file", "");
    const std::string bad = "x\x1b]2;PWNED\x07";
    struct Case {
        std::vector<std::string> args;
        std::string errHas;
        int status;
    };
    const std::vector<Case> cases = {
        {{"--" + bad}, "unknown argument \"--x\\x1b]2;PWNED\\x07\"", 2},
        {{"--memory", "--script", (dir_ / bad).string()}, (dir_ / "x\\x1b]2;PWNED\\x07").string() + ": cannot read", 1},
        {{"--save", (dir_ / "file" / bad).string(), "--script", "-"},
         (dir_ / "file" / "x\\x1b]2;PWNED\\x07").string(),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errHas);
        HostRun r = run(c.args, "");
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << mansion::visible(r.err);
        EXPECT_TRUE(printable(r.err));
    }
}

// --help and help fit a terminal of 80 columns, row by row.
TEST_F(HostTest, HelpFitsEightyColumns) {
    HostRun options = run({"--help"}, "");
    HostRun commands = script("help\n");
    for (const HostRun* r : {&options, &commands}) {
        EXPECT_EQ(r->status, 0) << r->err;
        EXPECT_GT(lines(r->out).size(), 10u) << r->out;
        for (const auto& l : lines(r->out)) EXPECT_LE(mansion::displayWidth(l), 80u) << l;
    }
    // The commands' rows are the same in both.
    EXPECT_NE(options.out.find(commands.out), std::string::npos) << options.out;
}

// A comment or a blank line is no command, however long; a long line with a command is refused
// whole, from a script and from a pipe alike.
TEST_F(HostTest, LongLinesOfNoCommandAreSkipped) {
    const std::string input = "# " + std::string(5000, 'x') + "\n" + std::string(5000, ' ') + "\nget sixyoki\n  tap " +
                              std::string(5000, 'y') + "\n";
    const std::string refusal =
        "line too long: no command is longer than 1024 bytes (\"tap " + std::string(28, 'y') + "…\")";
    HostRun fromScript = script(input);
    EXPECT_EQ(fromScript.out, "sixyoki=0\n");
    EXPECT_EQ(fromScript.err, "line 4: " + refusal + "\n");
    HostRun fromPipe = run({"--memory"}, input);
    EXPECT_TRUE(inOrder({"sixyoki=0"}, fromPipe.out));
    EXPECT_EQ(fromPipe.err, refusal + "\n");
}

// ---- the command line ----

struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::vector<std::string> out;  // in order
    const char* errHas;
};

void PrintTo(const ArgsCase& c, std::ostream* os) { *os << c.name; }

class HostArgs : public HostTest, public ::testing::WithParamInterface<ArgsCase> {};

TEST_P(HostArgs, Options) {
    const ArgsCase& c = GetParam();
    HostRun r = run(c.args, "");
    EXPECT_EQ(r.status, c.status) << r.err;
    for (const auto& w : c.out) EXPECT_NE(r.out.find(w), std::string::npos) << w << " in\n" << r.out;
    EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, HostArgs, ::testing::Values(
    ArgsCase{"HelpListsOptionsAndCommands", {"--help"}, 0,
        {"--script FILE|-", "--save PATH", "--memory", "XDG_DATA_HOME", "\n  tap NAME", "\n  wait SECONDS",
         "\n  show", "\n  get FIELD", "\n  look OBJECT", "\n  log", "\n  pause", "\n  resume",
         "\n  net off|carrier|local", "\n  quit"}, ""},
    ArgsCase{"UnknownOption", {"--fast"}, 2, {}, "unknown argument \"--fast\""},
    ArgsCase{"ScriptWithoutFile", {"--script"}, 2, {}, "--script takes one FILE"},
    ArgsCase{"SaveAndMemory", {"--memory", "--save", "x.db"}, 2, {}, "exclude each other"},
    ArgsCase{"MissingScript", {"--memory", "--script", "/nonexistent/route.txt"}, 1, {},
        "/nonexistent/route.txt: cannot read the script"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(HostTest, MalformedSceneStopsTheStart) {
    fs::create_directories(dir_ / "scene");
    writeFile(dir_ / "scene" / "broken.scene", "# first line\nshow noSuchThing\n");
    HostRun r = run({"--memory", "--script", "-"}, "get sixyoki\n", {{"MANSION_SCENE_DIR", (dir_ / "scene").string()}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("broken.scene:2: noSuchThing"), std::string::npos) << r.err;
}

// ---- where the game runs ----

// A copy of the build's binary finds the scene beside it; without one it names where it looked
// rather than reading the folder it was built in.
TEST_F(HostTest, MovedBuildStartsFromItsOwnFolder) {
    const fs::path moved = dir_ / "moved";
    fs::create_directories(moved);
    fs::copy_file(MANSION_HOST, moved / "mansion");
    const Env noOverride{{"MANSION_SCENE_DIR", std::nullopt}};
    HostRun bare = run({"--memory", "--script", "-"}, "get sixyoki\n", noOverride, moved / "mansion");
    EXPECT_EQ(bare.status, 1);
    EXPECT_EQ(bare.out, "");
    EXPECT_NE(bare.err.find((moved / "scene").string()), std::string::npos) << bare.err;

    fs::copy(fs::path(MANSION_HOST).parent_path() / "scene", moved / "scene", fs::copy_options::recursive);
    HostRun r = run({"--memory", "--script", "-"}, "get sixyoki\nlook ga0\n", noOverride, moved / "mansion");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"sixyoki=0", "ga0 shown=1 picture=F01"}));
}

// `cmake --install` gives a prefix with bin/mansion and the scene files and their manifest (only
// they) in its data folder, and the game starts from there.
TEST_F(HostTest, InstalledGameStartsFromItsPrefix) {
    const fs::path prefix = dir_ / "prefix";
    HostRun install = run({"--install", MANSION_BUILD_DIR, "--prefix", prefix.string()}, "", {}, MANSION_CMAKE);
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    const fs::path scene = prefix / "share" / "mansion" / "scene";
    EXPECT_TRUE(fs::is_regular_file(scene / "core.scene"));
    EXPECT_TRUE(fs::is_regular_file(scene / "rooms" / "attic.scene"));
    EXPECT_TRUE(fs::is_regular_file(scene / mansion::kSceneManifest));
    for (const auto& e : fs::recursive_directory_iterator(scene))
        if (e.is_regular_file() && e.path() != scene / mansion::kSceneManifest) {
            EXPECT_EQ(e.path().extension(), ".scene") << e.path();
        }

    HostRun r = run({"--memory", "--script", "-"}, "tap hazimekara\nwait 3\nlook TBKr\n",
                    {{"MANSION_SCENE_DIR", std::nullopt}}, prefix / "bin" / "mansion");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{"TBKr shown=1 picture=TBKor interactable=1"}));
}

// The benchmarks are built with the tests: a folder configured with both, then without the
// tests, no longer asks for Google Benchmark, and turning the tests on again brings them back.
TEST_F(HostTest, BenchmarksFollowTheTestsSwitch) {
    const fs::path build = dir_ / "configured";
    auto configure = [&](std::vector<std::string> more) {
        more.insert(more.begin(), {"-S", MANSION_SOURCE_DIR, "-B", build.string()});
        return run(more, "", {}, MANSION_CMAKE);
    };
    auto benchInCache = [&] {
        const std::string cache = readFile(build / "CMakeCache.txt");
        return cache.find("\nMANSION_BENCH:BOOL=ON\n") != std::string::npos;
    };
    HostRun both = configure({"-DBUILD_TESTING=ON", "-DMANSION_BENCH=ON"});
    ASSERT_EQ(both.status, 0) << both.out << both.err;
    EXPECT_TRUE(benchInCache());
    HostRun game = configure({"-DBUILD_TESTING=OFF", "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"});
    EXPECT_EQ(game.status, 0) << game.out << game.err;
    EXPECT_FALSE(benchInCache());
    HostRun again = configure({"-DBUILD_TESTING=ON", "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=OFF"});
    EXPECT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_TRUE(benchInCache());
}

// ---- the save file ----

// Sets keys in a progress file the way the game would have left them.
void seed(const fs::path& file, const std::map<std::string, int32_t>& values) {
    auto store = mansion::SqlitePreferences::open(file.string());
    for (const auto& [k, v] : values) store->setInt(k, v);
    store->flush();
}

void rawExec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << msg;
    sqlite3_free(msg);
    sqlite3_close(db);
}

TEST_F(HostTest, UnusableSaveFileIsRefusedAndLeftAlone) {
    const fs::path garbage = dir_ / "garbage.db";
    std::string bytes = "not a database at all\n";
    for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 37);
    writeFile(garbage, bytes);
    const fs::path foreign = dir_ / "foreign.db";
    rawExec(foreign, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine');");

    for (const fs::path& file : {garbage, foreign}) {
        SCOPED_TRACE(file.string());
        const std::string before = readFile(file);
        HostRun r = run({"--save", file.string(), "--script", "-"}, "tap hazimekara\nwait 3\nget sixyoki\n");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lines(r.err).size(), 1u) << r.err;
        EXPECT_NE(r.err.find(file.string()), std::string::npos) << r.err;
        EXPECT_EQ(readFile(file), before);
    }
}

// A game already running on the save holds it: a second copy says so, names it and stops.
TEST_F(HostTest, SecondCopyOnTheSameSaveIsRefused) {
    const fs::path file = dir_ / "progress.db";
    mansion::SqlitePreferences::open(file.string())->setInt("sixyoki", 1);  // a save with progress
    // The first copy holds the file from its open on: before it has written anything, and after.
    for (const bool written : {false, true}) {
        auto running = mansion::SqlitePreferences::open(file.string());
        if (written) {
            running->setInt("HINT1", 5);
            running->flush();
        }
        HostRun r = run({"--save", file.string(), "--script", "-"}, "tap hazimekara\n");
        EXPECT_EQ(r.status, 1) << "written=" << written;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(file.string() + ": the file is in use by another copy of the game"), std::string::npos)
            << r.err;
        running->setInt("sixyoki", 0);
        EXPECT_NO_THROW(running->flush());
        running->setInt("sixyoki", 1);
    }
}

// Codes from an earlier run: a known one restores its item, unknown ones are wiped in the file.
TEST_F(HostTest, SavedSlotsComeBack) {
    const fs::path file = dir_ / "progress.db";
    seed(file, {{"boxIN3", 12}, {"boxIN2", 13}, {"repKIX[3]", 7}});
    HostRun r = run({"--save", file.string(), "--script", "-"}, "get box[3]\nlook box3\nget box[2]\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lines(r.out),
              (std::vector<std::string>{"box[3]=剣", "box3 shown=1 picture=simage11 interactable=0", "box[2]=空"}));
    auto store = mansion::SqlitePreferences::open(file.string());
    EXPECT_EQ(store->getInt("boxIN3"), 12);
    EXPECT_EQ(store->getInt("boxIN2"), 0);
    EXPECT_EQ(store->getInt("repKIX[3]"), 0);
}

// A new game played through the how-to pages; the next launch continues it.
TEST_F(HostTest, SecondRunContinuesTheFirst) {
    const std::vector<std::string> args{"--save", (dir_ / "progress.db").string(), "--script", "-"};
    HostRun first = run(args,
                        "tap hazimekara\nwait 2.5\ntap TBKr\nwait 1\ntap TBKr\nwait 1\ntap TBKr\nwait 1\n"
                        "get sixyoki\n");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "sixyoki=1\n");

    HostRun second = run(args, "get sixyoki\nlook start\ntap start\nwait 3\nget viewIDO\nlook ga001\nlook TBKr\n");
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(lines(second.out),
              (std::vector<std::string>{"sixyoki=1", "start shown=1 interactable=1", "viewIDO=1",
                                        "ga001 shown=1 picture=ga1A", "TBKr shown=0 interactable=1"}));
}

TEST_F(HostTest, DefaultSaveFileUnderTheDataFolder) {
    struct Row {
        Env env;
        fs::path file;
    };
    const std::vector<Row> rows = {
        {{{"XDG_DATA_HOME", (dir_ / "xdg").string()}, {"HOME", (dir_ / "home").string()}},
         dir_ / "xdg" / "mansion" / "progress.db"},
        {{{"XDG_DATA_HOME", std::nullopt}, {"HOME", (dir_ / "home").string()}},
         dir_ / "home" / ".local" / "share" / "mansion" / "progress.db"},
        // A relative folder is not a data folder.
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", (dir_ / "home2").string()}},
         dir_ / "home2" / ".local" / "share" / "mansion" / "progress.db"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file.string());
        HostRun r = run({"--script", "-"}, "get sixyoki\n", row.env);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::is_regular_file(row.file));
    }
}

// ---- replays: scripted routes whose expected output sits in the script ----

// One expected line of a replay, or (no text) a "#..." that stands for any run of lines.
struct Want {
    std::optional<std::string> text;
    size_t line;  // in the replay file
};

// Matches `have` against `want` and, when they differ, says where: the first expected line that
// no way of spending the "#..." lines can reach, with what the host printed there.
std::optional<std::string> divergence(const std::vector<Want>& want, const std::vector<std::string>& have) {
    const size_t W = want.size(), H = have.size();
    // reach[w][h]: the first w expected lines can account for the first h printed ones.
    std::vector<std::vector<char>> reach(W + 1, std::vector<char>(H + 1, 0));
    reach[0][0] = 1;
    for (size_t w = 0; w < W; ++w)
        for (size_t h = 0; h <= H; ++h) {
            if (!reach[w][h]) continue;
            if (!want[w].text) {
                for (size_t k = h; k <= H; ++k) reach[w + 1][k] = 1;
                break;
            }
            if (h < H && have[h] == *want[w].text) reach[w + 1][h + 1] = 1;
        }
    if (reach[W][H]) return std::nullopt;
    size_t w = W;
    while (std::find(reach[w].begin(), reach[w].end(), 1) == reach[w].end()) --w;
    const size_t h = static_cast<size_t>(std::find(reach[w].begin(), reach[w].end(), 1) - reach[w].begin());
    std::ostringstream msg;
    if (w == W)
        msg << "output line " << h + 1 << " was not expected: \"" << have[h] << "\"";
    else if (h == H)
        msg << "replay line " << want[w].line << " expects \"" << *want[w].text << "\" but the output ended";
    else
        msg << "replay line " << want[w].line << " expects \"" << *want[w].text << "\" but output line " << h + 1
            << " is \"" << have[h] << "\"";
    return msg.str();
}

TEST(ReplayMatch, NamesTheFirstLineThatDiverges) {
    const std::vector<Want> want = {{"a", 3}, {std::nullopt, 4}, {"c", 6}, {"d", 8}};
    EXPECT_EQ(divergence(want, {"a", "x", "y", "c", "d"}), std::nullopt);
    EXPECT_EQ(divergence(want, {"a", "c", "d"}), std::nullopt);
    EXPECT_EQ(divergence(want, {"b", "c", "d"}), "replay line 3 expects \"a\" but output line 1 is \"b\"");
    EXPECT_EQ(divergence(want, {"a", "c", "e"}), "replay line 8 expects \"d\" but output line 3 is \"e\"");
    EXPECT_EQ(divergence(want, {"a", "c"}), "replay line 8 expects \"d\" but the output ended");
    EXPECT_EQ(divergence({{"a", 1}}, {"a", "b"}), "output line 2 was not expected: \"b\"");
}

// A replay is a host script; each "#> " line is a line the commands before it print, and a
// "#..." line lets the commands before it print anything (a log whose sounds are not the point).
// A "#! " line is a line the commands before it print on standard error (the run then ends with 2).
// "#save KEY VALUE" lines seed a save file that the replay then plays on instead of memory, and a
// "#relaunch" line starts the game again on that save (its expected lines follow it). A replay
// with a relaunch and no seeded keys starts from no save file at all: a first launch.
TEST_F(HostTest, Replays) {
    const fs::path folder = fs::path(MANSION_SOURCE_DIR) / "tests" / "replays";
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".replay") files.push_back(e.path());
    ASSERT_FALSE(files.empty());
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.filename().string());
        struct Launch {
            std::string script;
            std::vector<Want> want;
            std::vector<std::string> errors;
        };
        std::vector<Launch> launches(1);
        std::map<std::string, int32_t> saved;
        size_t number = 0;
        for (const auto& l : lines(readFile(f))) {
            ++number;
            if (l == "#relaunch") {
                launches.emplace_back();
                continue;
            }
            if (l.rfind("#save ", 0) == 0) {
                std::istringstream kv(l.substr(6));
                std::string key;
                int32_t value = 0;
                ASSERT_TRUE(kv >> key >> value) << l;
                saved[key] = value;
            }
            if (l.rfind("#> ", 0) == 0) launches.back().want.push_back({l.substr(3), number});
            if (l == "#...") launches.back().want.push_back({std::nullopt, number});
            if (l.rfind("#! ", 0) == 0) launches.back().errors.push_back(l.substr(3));
            launches.back().script += l + "\n";
        }
        std::vector<std::string> args{"--memory"};
        if (!saved.empty() || launches.size() > 1) {
            const fs::path save = dir_ / (f.stem().string() + ".db");
            if (!saved.empty()) seed(save, saved);
            args = {"--save", save.string()};
        }
        for (size_t n = 0; n < launches.size(); ++n) {
            SCOPED_TRACE("launch " + std::to_string(n + 1));
            HostRun r = script(launches[n].script, args);
            EXPECT_EQ(r.status, launches[n].errors.empty() ? 0 : 2);
            EXPECT_EQ(lines(r.err), launches[n].errors);
            const auto diverges = divergence(launches[n].want, lines(r.out));
            EXPECT_FALSE(diverges) << *diverges << "\noutput:\n" << r.out;
        }
    }
}

#else
TEST(HostTest, HostIsBuilt) { GTEST_SKIP() << "the mansion host is not part of this build"; }
#endif

}  // namespace
