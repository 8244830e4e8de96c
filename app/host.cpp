#include "app/host.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "app/commands.h"
#include "app/terminal.h"
#include "director/fields.h"
#include "scene/game.h"

namespace mansion {

namespace {

int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string timeText(int64_t ms) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    return buf;
}

}  // namespace

Host::Host(Game& game, Mode mode, std::ostream& out, std::ostream& err)
    : game_(game), mode_(mode), out_(out), err_(err) {}

void Host::refuse(const std::string& why) {
    refused_ = true;
    out_ << "refused: " << why << "\n";
}

void Host::error(const std::string& what) {
    ++errors_;
    refused_ = true;
    out_.flush();
    // A script's line has a number worth naming; a typed one does not. One piece, so that a
    // stream that flushes at every insertion still prints one line.
    const std::string text = (mode_ == Mode::Script ? "line " + std::to_string(lineNo_) + ": " : "") + what + "\n";
    err_ << text << std::flush;
}

void Host::letTimePass(int64_t ms) {
    if (ms > 0) game_.advance(ms);
}

const SceneObject* Host::objectNamed(std::string_view name) const {
    const GameDirector& d = game_.director();
    if (const SceneObject* o = d.engine().scene.object(name)) return o;
    const FieldInfo* f = findField(name);
    if (!f) return nullptr;
    switch (f->kind) {
    case FieldKind::Object:
        return d.*std::get<SceneObject * GameDirector::*>(f->member);
    case FieldKind::Button: {
        const Button* b = d.*std::get<Button * GameDirector::*>(f->member);
        return b ? &b->owner() : nullptr;
    }
    case FieldKind::Label: {
        const TextLabel* l = d.*std::get<TextLabel * GameDirector::*>(f->member);
        return l ? &l->owner() : nullptr;
    }
    case FieldKind::Anim: {
        const Animation* a = d.*std::get<Animation * GameDirector::*>(f->member);
        return a ? &a->owner() : nullptr;
    }
    default:
        return nullptr;
    }
}

void Host::printScreen() {
    out_ << "time " << timeText(game_.engine().scheduler.now()) << (game_.paused() ? " (paused)" : "") << "\n";
    Screen s = captureScreen(game_);
    for (const auto& l : s) out_ << printed(l) << "\n";
    drawn_ = std::move(s);
}

std::string Host::printed(const ScreenLine& line) const {
    if (!terminal_ || line.kind != ScreenLine::Kind::Names) return line.text;
    std::string out;
    for (const auto& l : wrapNames(line.text, terminal_->columns())) out += (out.empty() ? "" : "\n") + l;
    return out;
}

bool Host::execute(std::string_view line, int lineNo) {
    lineNo_ = lineNo;
    // Blank lines and comments are skipped, however long.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') return true;
    if (line.size() > kLongestLine) {
        error("line too long: no command is longer than " + std::to_string(kLongestLine) + " bytes (\"" +
              excerpt(line.substr(first)) + "\")");
        return true;
    }
    std::vector<std::string> w = commandWords(line);
    const Command* c = findCommand(w[0]);
    if (!c) {
        error("unknown command \"" + excerpt(w[0]) + "\"");
        return true;
    }
    std::vector<std::string> args(w.begin() + 1, w.end());
    if (args.size() < c->minArgs || args.size() > c->maxArgs) {
        std::string usage = std::string(c->name) + (c->usage.empty() ? "" : " " + std::string(c->usage));
        error("usage: " + usage);
        return true;
    }
    perform(*c, args);
    return !quitting_;
}

void Host::perform(const Command& c, const std::vector<std::string>& args) {
    refused_ = false;
    c.run(*this, args);
    // A refused line changed nothing: its reason is all there is to show.
    if (mode_ == Mode::Interactive && !refused_) {
        printNewEvents();
        if (c.changesGame && !quitting_) printScreen();
    }
}

std::vector<std::string> Host::completions(const std::vector<std::string>& before) const {
    std::vector<std::string> out;
    if (before.empty()) {
        for (const Command& c : commands()) out.emplace_back(c.name);
    } else if (before.size() == 1 && before[0] == "tap") {
        for (const Button* b : game_.tappable()) out.push_back(b->owner().name());
    }
    return out;
}

int Host::runScript(std::istream& in) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!execute(line, ++lineNo)) break;
        game_.idle();  // between two lines, so no tap waits for it
    }
    out_.flush();
    return errors_ ? 2 : 0;
}

// Sounds, clips, URLs and ads as they happen; what is shown here is read, so `log` lists only
// what came after.
void Host::printNewEvents() {
    EventLog& log = game_.engine().log;
    if (log.dropped()) out_ << "* " << log.droppedLine() << "\n";
    for (const auto& e : log.take()) out_ << "* " << e.line() << "\n";
}

bool Host::drawChanges() {
    const bool events = !game_.engine().log.entries().empty();
    Screen now = captureScreen(game_);
    Screen changes = screenChanges(drawn_, now);
    if (changes.empty() && !events) return false;
    // At a terminal a label that only gains text (the dialogue box typing) is written over in place:
    // the last such label of the batch goes on the live line.
    std::vector<char> grew(changes.size(), 0);
    const ScreenLine* grown = nullptr;
    const std::string live = terminal_ ? terminal_->liveKey() : std::string();
    bool liveChanges = false;
    for (size_t i = 0; terminal_ && i < changes.size(); ++i) {
        const ScreenLine& c = changes[i];
        liveChanges = liveChanges || c.key == live;
        if (c.kind != ScreenLine::Kind::Label || c.text.rfind("+ ", 0) != 0) continue;
        for (const auto& old : drawn_)
            if (old.key == c.key && grows("+ " + old.text, c.text)) grew[i] = 1, grown = &c;
    }
    // A live line that something else takes over stays where it stands, before this batch.
    if (grown && grown->key != live && !liveChanges) terminal_->commitLive();
    std::string block;
    for (size_t i = 0; i < changes.size(); ++i) {
        const ScreenLine& c = changes[i];
        if (&c == grown) continue;
        if (terminal_ && !live.empty() && c.key == live) {
            // The live line's last text stays in its place.
            if (grew[i]) {
                terminal_->live(c.key, c.text);
                terminal_->commitLive();
                continue;
            }
            terminal_->commitLive();
        }
        block += printed(c) + "\n";
    }
    if (events || !block.empty()) {
        out_ << "[" << timeText(game_.engine().scheduler.now()) << "]\n";
        printNewEvents();
        out_ << block;
        out_.flush();
    }
    if (grown) terminal_->live(grown->key, grown->text);
    drawn_ = std::move(now);
    return true;
}

void Host::catchUp() {
    const int64_t real = steadyMs() - realBase_;
    const int64_t delta = real - realSeen_;
    realSeen_ = real;
    letTimePass(delta);
}

int Host::msToNextDue() const {
    // The store's upkeep waits for a quiet moment; there is always one soon.
    constexpr int kQuietMs = 200;
    int timeout = -1;
    if (!game_.paused()) {
        if (auto due = game_.engine().scheduler.nextDue()) {
            const int64_t wait = *due - game_.engine().scheduler.now();
            timeout = wait < 0 ? 0 : wait > INT_MAX ? INT_MAX : static_cast<int>(wait);
        }
    }
    if (game_.idleWorkDue() && (timeout < 0 || timeout > kQuietMs)) timeout = kQuietMs;
    return timeout;
}

int Host::runInteractive(int fd) {
    realBase_ = steadyMs();
    realSeen_ = 0;
    if (::isatty(fd) == 1 && ::isatty(STDOUT_FILENO) == 1) {
        try {
            return runTerminal(fd);
        } catch (const TerminalError& e) {
            err_ << "mansion: " << e.what() << "; reading plain lines\n";
        }
    }
    return runLines(fd);
}

int Host::runLines(int fd) {
    printNewEvents();
    printScreen();
    out_.flush();

    std::string pending;
    size_t scanned = 0;  // bytes of `pending` known to hold no line end
    int lineNo = 0;
    char buf[4096];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, msToNextDue());
        if (ready < 0 && errno != EINTR) {
            error(std::string("cannot read the input: ") + std::strerror(errno));
            return 1;
        }
        catchUp();
        if (ready <= 0) {
            game_.idle();  // nothing was typed
            // Only the clock moved: draw what the delayed calls changed.
            if (drawChanges()) out_.flush();
            continue;
        }
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error(std::string("cannot read the input: ") + std::strerror(errno));
            return 1;
        }
        if (n == 0) {
            if (!pending.empty()) execute(pending, ++lineNo);
            out_.flush();
            return 0;
        }
        pending.append(buf, static_cast<size_t>(n));
        for (;;) {
            const size_t nl = pending.find('\n', scanned);
            if (nl == std::string::npos) {
                // A line longer than any command is kept only as far as its refusal needs.
                if (pending.size() > kLongestLine + 1) pending.resize(kLongestLine + 1);
                scanned = pending.size();
                break;
            }
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            scanned = 0;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!execute(line, ++lineNo)) {
                out_.flush();
                return 0;
            }
            // Lines that come without a pause never leave the poll idle: the log is folded here.
            game_.idle();
            // Each command sees the clock as it stands when it is read.
            catchUp();
        }
        out_.flush();
    }
}

namespace {

// Points a stream at another buffer for as long as it lives.
class Redirect {
public:
    Redirect(std::ostream& s, std::streambuf& to) : s_(s), was_(s.rdbuf(&to)) {}
    ~Redirect() {
        s_.flush();
        s_.rdbuf(was_);
    }
    Redirect(const Redirect&) = delete;
    Redirect& operator=(const Redirect&) = delete;

private:
    std::ostream& s_;
    std::streambuf* was_;
};

}  // namespace

int Host::runTerminal(int fd) {
    Terminal terminal(fd, STDOUT_FILENO,
                      [this](const std::vector<std::string>& before) { return completions(before); });
    terminal_ = &terminal;
    struct Leave {
        Terminal*& t;
        ~Leave() { t = nullptr; }
    } leave{terminal_};
    Redirect out(out_, terminal.out()), err(err_, terminal.err());

    printNewEvents();
    printScreen();
    out_.flush();
    terminal.prompt();

    int lineNo = 0;
    for (;;) {
        pollfd p[2] = {{terminal.inputFd(), POLLIN, 0}, {terminal.signalFd(), POLLIN, 0}};
        // The rest of a paste is taken at once, as a pipe's lines are.
        const bool buffered = terminal.buffered();
        int ready = ::poll(p, 2, buffered ? 0 : msToNextDue());
        if (ready < 0 && errno != EINTR) {
            error(std::string("cannot read the terminal: ") + std::strerror(errno));
            return 1;
        }
        catchUp();
        drawChanges();
        switch (terminal.takeSignal()) {
        case Terminal::Signal::Resize:
            terminal.resize();
            break;
        case Terminal::Signal::Stop:
            background();
            break;
        case Terminal::Signal::Quit:
            return 0;
        case Terminal::Signal::None:
            break;
        }
        if (ready == 0 && !buffered) game_.idle();  // nothing was typed
        if (!buffered && (ready <= 0 || !(p[0].revents & (POLLIN | POLLHUP | POLLERR)))) continue;
        std::string line;
        switch (terminal.read(line)) {
        case Terminal::Input::End:
            return 0;
        case Terminal::Input::None:
            // A terminal that hung up reads as nothing for ever.
            if (ready > 0 && (p[0].revents & (POLLHUP | POLLERR))) return 0;
            break;
        case Terminal::Input::Line:
            if (!execute(line, ++lineNo)) return 0;
            out_.flush();
            game_.idle();  // a paste comes without a pause, as a pipe does
            // Each command sees the clock as it stands when it is read.
            catchUp();
            terminal.prompt();
            break;
        }
    }
}

void Host::background() {
    // A game the player paused stays paused when it comes back.
    const bool running = !game_.paused();
    const Command* pause = findCommand("pause");
    const Command* resume = findCommand("resume");
    if (running && pause) perform(*pause, {});
    out_.flush();
    terminal_->stopProcess();
    // The time spent stopped reaches a paused game, which lets none of it pass.
    catchUp();
    if (running && resume) perform(*resume, {});
    out_.flush();
}

}  // namespace mansion
