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
#include "director/fields.h"
#include "scene/game.h"

namespace mansion {

namespace {

std::vector<std::string> words(std::string_view line) {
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

std::string timeText(int64_t ms) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
    return buf;
}

}  // namespace

Host::Host(Game& game, Mode mode, std::ostream& out, std::ostream& err)
    : game_(game), mode_(mode), out_(out), err_(err) {}

void Host::error(const std::string& what) {
    ++errors_;
    out_.flush();
    err_ << "line " << lineNo_ << ": " << what << std::endl;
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
    case FieldKind::Object: return d.*std::get<SceneObject* GameDirector::*>(f->member);
    case FieldKind::Button: {
        const Button* b = d.*std::get<Button* GameDirector::*>(f->member);
        return b ? &b->owner() : nullptr;
    }
    case FieldKind::Label: {
        const TextLabel* l = d.*std::get<TextLabel* GameDirector::*>(f->member);
        return l ? &l->owner() : nullptr;
    }
    case FieldKind::Anim: {
        const Animation* a = d.*std::get<Animation* GameDirector::*>(f->member);
        return a ? &a->owner() : nullptr;
    }
    default: return nullptr;
    }
}

void Host::printScreen() {
    out_ << "time " << timeText(game_.engine().scheduler.now()) << (game_.paused() ? " (paused)" : "") << "\n";
    Screen s = captureScreen(game_);
    for (const auto& l : s) out_ << l.text << "\n";
    drawn_ = std::move(s);
}

bool Host::execute(std::string_view line, int lineNo) {
    lineNo_ = lineNo;
    std::vector<std::string> w = words(line);
    if (w.empty() || w[0][0] == '#') return true;
    const Command* c = findCommand(w[0]);
    if (!c) {
        error("unknown command \"" + w[0] + "\"");
        return true;
    }
    std::vector<std::string> args(w.begin() + 1, w.end());
    if (args.size() < c->minArgs || args.size() > c->maxArgs) {
        std::string usage = std::string(c->name) + (c->usage.empty() ? "" : " " + std::string(c->usage));
        error("usage: " + usage);
        return true;
    }
    c->run(*this, args);
    if (mode_ == Mode::Interactive) {
        printNewEvents();
        if (c->changesGame && !quitting_) printScreen();
    }
    return !quitting_;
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
    for (const auto& e : game_.engine().log.take()) out_ << "* " << e.line() << "\n";
}

bool Host::drawChanges(const char* lead) {
    const bool events = !game_.engine().log.entries().empty();
    Screen now = captureScreen(game_);
    std::vector<std::string> changes = screenChanges(drawn_, now);
    if (changes.empty() && !events) return false;
    out_ << lead << "[" << timeText(game_.engine().scheduler.now()) << "]\n";
    printNewEvents();
    for (const auto& c : changes) out_ << c << "\n";
    drawn_ = std::move(now);
    return true;
}

int Host::runInteractive(int fd) {
    using Clock = std::chrono::steady_clock;
    constexpr int kQuietMs = 200;
    const bool prompt = ::isatty(fd) == 1;
    const Clock::time_point base = Clock::now();
    int64_t realSeen = 0;
    // Feeds the real time since the last look into the game (a paused game keeps still).
    auto catchUp = [&] {
        int64_t real = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - base).count();
        int64_t delta = real - realSeen;
        realSeen = real;
        letTimePass(delta);
    };
    auto showPrompt = [&] {
        if (prompt) out_ << "> ";
        out_.flush();
    };

    printNewEvents();
    printScreen();
    showPrompt();

    std::string pending;
    int lineNo = 0;
    char buf[4096];
    for (;;) {
        int timeout = -1;
        if (!game_.paused()) {
            if (auto due = game_.engine().scheduler.nextDue()) {
                int64_t wait = *due - game_.engine().scheduler.now();
                timeout = wait < 0 ? 0 : wait > INT_MAX ? INT_MAX : static_cast<int>(wait);
            }
        }
        // The store's upkeep waits for a quiet moment; there is always one soon.
        if (game_.idleWorkDue() && (timeout < 0 || timeout > kQuietMs)) timeout = kQuietMs;
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, timeout);
        if (ready < 0 && errno != EINTR) {
            error(std::string("cannot read the terminal: ") + std::strerror(errno));
            return 1;
        }
        catchUp();
        if (ready <= 0) {
            game_.idle();  // nothing was typed
            // Only the clock moved: draw what the delayed calls changed.
            if (drawChanges(prompt ? "\n" : "")) showPrompt();
            continue;
        }
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error(std::string("cannot read the terminal: ") + std::strerror(errno));
            return 1;
        }
        if (n == 0) {
            if (!pending.empty()) execute(pending, ++lineNo);
            out_.flush();
            return 0;
        }
        pending.append(buf, static_cast<size_t>(n));
        size_t nl;
        while ((nl = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, nl);
            pending.erase(0, nl + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!execute(line, ++lineNo)) {
                out_.flush();
                return 0;
            }
            // Each command sees the clock as it stands when it is read.
            catchUp();
        }
        showPrompt();
    }
}

}  // namespace mansion
