/*
 * Holds the table of commands, the functions its rows point to, and the word splitting and
 * wrapping that the help shares. Host::execute splits a line with commandWords, finds the row for
 * its first word with findCommand, checks the argument count against that row and only then calls
 * the function. The functions therefore read a[0] unchecked wherever their row demands one
 * argument. A failure goes through h.error or h.refuse, both of which mark the line refused, so
 * that interactive mode draws nothing after it.
 */
#include "app/commands.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>

#include "app/host.h"
#include "app/screen.h"
#include "director/fields.h"
#include "scene/game.h"

namespace mansion {

namespace {

using Args = std::vector<std::string>;

// The two failures count differently: an unknown name is an error and makes a script exit with 2,
// while a tap the game turns down is an ordinary answer on the output and leaves the exit status
// alone.
void tapCommand(Host& h, const Args& a) {
    const std::string& name = a[0];
    if (!h.game().isTapTarget(name)) return h.error("unknown object \"" + excerpt(name) + "\"");
    Game::TapResult r = h.game().tap(name);
    if (!r.delivered) h.refuse(r.message);
}

// Seconds with an optional fraction ("2.5"), rounded to the millisecond; `ms` stays empty when the
// count of milliseconds is beyond what any clock holds.
bool parseSeconds(const std::string& text, std::optional<int64_t>& ms) {
    double s = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, s, std::chars_format::fixed);
    // The test on p rejects trailing text, as in "2.5s". from_chars also reads "inf" and "nan", so
    // a finite value has to be asked for separately.
    if (ec != std::errc() || p != end || !std::isfinite(s) || s < 0) return false;
    const double rounded = std::round(s * 1000.0);
    // 2^63 is the first double too big for int64_t, and converting it or more would be undefined.
    // "2.5" gives 2500.
    if (rounded < 0x1p63) ms = static_cast<int64_t>(rounded);
    return true;
}

void waitCommand(Host& h, const Args& a) {
    std::optional<int64_t> ms;
    if (!parseSeconds(a[0], ms))
        return h.error("wait takes a number of seconds such as 2.5, not \"" + excerpt(a[0]) + "\"");
    // An empty ms is tested first, since canWait needs the value. Both cases share one message
    // because both mean more time than the clock has left.
    if (!ms || !h.game().engine().scheduler.canWait(*ms))
        return h.error("wait " + excerpt(a[0]) + ": the game clock would come within " +
                       std::to_string(Scheduler::kEndRoomMs / 60000) + " minutes of its end; nothing was run");
    h.letTimePass(*ms);
}

void showCommand(Host& h, const Args&) { h.printScreen(); }

void getCommand(Host& h, const Args& a) {
    auto value = fieldText(h.game().director(), a[0]);
    if (!value) return h.error("unknown field \"" + excerpt(a[0]) + "\"");
    h.out() << a[0] << "=" << *value << "\n";
}

void lookCommand(Host& h, const Args& a) {
    // A button, label or animation field whose pointer is null also comes back as null here, so it
    // is reported like a name nobody knows.
    const SceneObject* o = h.objectNamed(a[0]);
    if (!o) return h.error("unknown object \"" + excerpt(a[0]) + "\"");
    h.out() << lookLine(a[0], *o) << "\n";
}

void logCommand(Host& h, const Args&) {
    // Taking the entries empties the log, so a second log prints only what came after. Interactive
    // play takes them after each accepted command too, which leaves little for this one to list
    // there.
    EventLog& log = h.game().engine().log;
    if (log.dropped()) h.out() << log.droppedLine() << "\n";
    for (const auto& e : log.take()) h.out() << e.line() << "\n";
}

// The phone never sends an app to the background twice, nor brings back one that is not away.
void pauseCommand(Host& h, const Args&) {
    if (h.game().paused()) return h.error("pause: the game is paused already");
    h.game().pause();
}

void resumeCommand(Host& h, const Args&) {
    if (!h.game().paused()) return h.error("resume: the game is not paused");
    h.game().resume();
}

void netCommand(Host& h, const Args& a) {
    // Left unset because each branch below either assigns it or returns before it is used.
    Reachability r;
    if (a[0] == "off")
        r = Reachability::NotReachable;
    else if (a[0] == "carrier")
        r = Reachability::ViaCarrier;
    else if (a[0] == "local")
        r = Reachability::ViaLocalNetwork;
    else
        return h.error("net takes off, carrier or local, not \"" + excerpt(a[0]) + "\"");
    h.game().engine().network.set(r);
}

// Only sets a flag: execute returns false once this command has finished, and the reading loops
// stop on that.
void quitCommand(Host& h, const Args&) { h.quit(); }

void helpCommand(Host& h, const Args&) { h.out() << commandHelp(); }

}  // namespace

// Built on the first call and kept until the program ends, so the pointers findCommand hands out
// stay valid. The row order is also the order of the help and of the completions. The two numbers
// in a row are the fewest and most arguments; a function that reads a[0] needs a minimum of 1.
const std::vector<Command>& commands() {
    // clang-format off
    static const std::vector<Command> table = {
        {"tap", "NAME", "tap the object NAME (or the button field, or the handler its button calls); "
                        "a hidden object or a button that takes no taps is refused with the reason", 1, 1, true, tapCommand},
        {"wait", "SECONDS", "let SECONDS of game time pass at once (decimals allowed: 2.5)", 1, 1, true, waitCommand},
        {"show", "", "draw the screen", 0, 0, false, showCommand},
        {"get", "FIELD", "print FIELD=VALUE for a field or array entry (HINT1, item22[5], box[3])", 1, 1, false, getCommand},
        {"look", "OBJECT", "one line about a scene object: OBJECT shown=0|1, then where it has them "
                           "picture=NAME interactable=0|1 colour=R,G,B,A text=\"TEXT\"", 1, 1, false, lookCommand},
        {"log", "", "the sounds, clips, URLs and ad requests since the last log, one a line", 0, 0, false, logCommand},
        {"pause", "", "send the app to the background (game time stands still until resume)", 0, 0, true, pauseCommand},
        {"resume", "", "bring the paused app back to the foreground", 0, 0, true, resumeCommand},
        {"net", "off|carrier|local", "set the network reachability", 1, 1, false, netCommand},
        {"help", "", "list the commands", 0, 0, false, helpCommand},
        {"quit", "", "leave the game", 0, 0, false, quitCommand},
    };
    // clang-format on
    return table;
}

const Command* findCommand(std::string_view name) {
    for (const Command& c : commands())
        if (c.name == name) return &c;
    return nullptr;
}

// There is no quoting, so a word can't contain a blank. The result is empty for a blank line;
// execute skips those first, using the same two separators, and can then rely on w[0].
std::vector<std::string> commandWords(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        // After trailing blanks i stands at the end and j equals it; without this test an empty
        // word would be added and counted as an argument.
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string wrapWords(std::string_view text, size_t width, size_t indent) {
    std::string out(indent, ' ');
    // Counts display columns, indent included, not bytes. With width 10 and no indent, "abcd
    // efghi" fills 4 + 1 + 5 = 10 columns and stays on one line; one more letter would wrap the
    // second word. A word wider than the line is not cut but overruns it.
    size_t used = indent;
    bool first = true;
    for (const std::string& word : commandWords(text)) {
        const size_t w = displayWidth(word);
        if (first) {
            first = false;
        } else if (used + 1 + w > width) {
            out += "\n" + std::string(indent, ' ');
            used = indent;
        } else {
            out += ' ';
            ++used;
        }
        out += word;
        used += w;
    }
    return out;
}

std::string helpEntry(std::string_view head, std::string_view help) {
    // The help column; a head that reaches it has its help on the next line.
    constexpr size_t kColumn = 26;
    std::string out = "  " + std::string(head);
    // The padding is worked out in columns but added to the byte length, so a head with multi-byte
    // characters still lines up. "  tap NAME" is 10 columns wide and gets 16 blanks.
    if (displayWidth(out) < kColumn)
        out.resize(out.size() + kColumn - displayWidth(out), ' ');
    else
        out += "\n" + std::string(kColumn, ' ');
    // The first line's indent is cut off because the head or the fresh line already fills those 26
    // columns; later lines keep theirs.
    return out + wrapWords(help, kHelpWidth, kColumn).substr(kColumn) + "\n";
}

std::string commandHelp() {
    std::string out;
    for (const Command& c : commands())
        out += helpEntry(std::string(c.name) + (c.usage.empty() ? "" : " " + std::string(c.usage)), c.help);
    return out;
}

}  // namespace mansion
