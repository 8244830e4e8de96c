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

void tapCommand(Host& h, const Args& a) {
    const std::string& name = a[0];
    if (!h.game().isTapTarget(name)) return h.error("unknown object \"" + excerpt(name) + "\"");
    Game::TapResult r = h.game().tap(name);
    if (!r.delivered) h.out() << "refused: " << r.message << "\n";
}

// Seconds with an optional fraction ("2.5"), rounded to the millisecond; `ms` stays empty when the
// count of milliseconds is beyond what any clock holds.
bool parseSeconds(const std::string& text, std::optional<int64_t>& ms) {
    double s = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, s, std::chars_format::fixed);
    if (ec != std::errc() || p != end || !std::isfinite(s) || s < 0) return false;
    const double rounded = std::round(s * 1000.0);
    if (rounded < 0x1p63) ms = static_cast<int64_t>(rounded);
    return true;
}

void waitCommand(Host& h, const Args& a) {
    std::optional<int64_t> ms;
    if (!parseSeconds(a[0], ms))
        return h.error("wait takes a number of seconds such as 2.5, not \"" + excerpt(a[0]) + "\"");
    if (!ms || !h.game().engine().scheduler.canAdvanceBy(*ms))
        return h.error("wait " + excerpt(a[0]) + ": the game clock would pass its end; nothing was run");
    h.letTimePass(*ms);
}

void showCommand(Host& h, const Args&) { h.printScreen(); }

void getCommand(Host& h, const Args& a) {
    auto value = fieldText(h.game().director(), a[0]);
    if (!value) return h.error("unknown field \"" + excerpt(a[0]) + "\"");
    h.out() << a[0] << "=" << *value << "\n";
}

void lookCommand(Host& h, const Args& a) {
    const SceneObject* o = h.objectNamed(a[0]);
    if (!o) return h.error("unknown object \"" + excerpt(a[0]) + "\"");
    h.out() << lookLine(a[0], *o) << "\n";
}

void logCommand(Host& h, const Args&) {
    EventLog& log = h.game().engine().log;
    if (log.dropped()) h.out() << log.droppedLine() << "\n";
    for (const auto& e : log.take()) h.out() << e.line() << "\n";
}

void pauseCommand(Host& h, const Args&) { h.game().pause(); }

void resumeCommand(Host& h, const Args&) { h.game().resume(); }

void netCommand(Host& h, const Args& a) {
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

void quitCommand(Host& h, const Args&) { h.quit(); }

void helpCommand(Host& h, const Args&) { h.out() << commandHelp(); }

}  // namespace

const std::vector<Command>& commands() {
    // clang-format off
    static const std::vector<Command> table = {
        {"tap", "NAME", "tap the object NAME (or the button field, or the handler its button calls);\n"
                        "a hidden object or a button that takes no taps is refused with the reason", 1, 1, true, tapCommand},
        {"wait", "SECONDS", "let SECONDS of game time pass at once (decimals allowed: 2.5)", 1, 1, true, waitCommand},
        {"show", "", "draw the screen", 0, 0, false, showCommand},
        {"get", "FIELD", "print FIELD=VALUE for a field or array entry (HINT1, item22[5], box[3])", 1, 1, false, getCommand},
        {"look", "OBJECT", "one line about a scene object: OBJECT shown=0|1, then where it has them\n"
                           "picture=NAME interactable=0|1 colour=R,G,B,A text=\"TEXT\"", 1, 1, false, lookCommand},
        {"log", "", "the sounds, clips, URLs and ad requests since the last log, one a line", 0, 0, false, logCommand},
        {"pause", "", "send the app to the background (game time stands still until resume)", 0, 0, true, pauseCommand},
        {"resume", "", "bring the app back to the foreground", 0, 0, true, resumeCommand},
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

std::vector<std::string> commandWords(std::string_view line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string commandHelp() {
    std::string out;
    for (const Command& c : commands()) {
        std::string head = "  " + std::string(c.name);
        if (!c.usage.empty()) head += " " + std::string(c.usage);
        if (head.size() < 26)
            head.resize(26, ' ');
        else
            head += "\n" + std::string(26, ' ');
        out += head;
        for (char ch : c.help) {
            out += ch;
            if (ch == '\n') out += std::string(26, ' ');
        }
        out += "\n";
    }
    return out;
}

}  // namespace mansion
