#include "app/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <histedit.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "app/commands.h"
#include "app/screen.h"

namespace mansion {

namespace {

// Signals reach the loop through a pipe, so that nothing but a write happens in the handler.
int signalPipe[2] = {-1, -1};

void onSignal(int sig) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

constexpr int kSignals[] = {SIGWINCH, SIGTSTP, SIGINT, SIGTERM, SIGHUP};

void handleSignals(void (*handler)(int)) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    // The editor's reads go on across a signal; poll() still wakes up.
    sa.sa_flags = SA_RESTART;
    for (int sig : kSignals) sigaction(sig, &sa, nullptr);
}

constexpr const char* kPrompt = "> ";

const char* promptText(EditLine*) { return kPrompt; }

}  // namespace

Terminal::Terminal(int in, int out, Completion complete)
    : in_(in), outFd_(out), complete_(std::move(complete)), out_(*this, out), err_(*this, STDERR_FILENO) {
    haveFound_ = ::tcgetattr(in_, &found_) == 0;
    if (signalPipe[0] < 0 && ::pipe(signalPipe) == 0) {
        for (int fd : signalPipe) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        for (int fd : signalPipe) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    handleSignals(onSignal);
    readSize();

    // The game's texts are UTF-8, and the editor reads keys in the character set of the locale.
    std::setlocale(LC_CTYPE, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
    el_ = el_init_fd("mansion", stdin, stdout, stderr, in_, outFd_, STDERR_FILENO);
    history_ = history_init();
    if (!el_ || !history_) {
        if (el_) el_end(el_);
        if (history_) history_end(history_);
        handleSignals(SIG_DFL);
        throw TerminalError("the line editor cannot start");
    }
    HistEvent ev;
    history(history_, &ev, H_SETSIZE, 500);
    history(history_, &ev, H_SETUNIQUE, 1);
    el_set(el_, EL_CLIENTDATA, this);
    el_set(el_, EL_EDITOR, "emacs");
    el_set(el_, EL_SIGNAL, 0);
    el_set(el_, EL_HIST, history, history_);
    el_set(el_, EL_PROMPT, promptText);
    // The editor takes its keys from ours: a paste is read in large pieces, not a byte at a time,
    // and the keys of a line too long for any command are dropped before they reach it.
    el_set(el_, EL_GETCFN, readKey);
    // The wide form keeps our names as they are; the narrow one copies them and never frees the copies.
    el_wset(el_, EL_ADDFN, L"mansion-complete", L"complete a command or a name that takes a tap", completeKey);
    el_set(el_, EL_BIND, "^I", "mansion-complete", nullptr);
    // The player's own ~/.editrc may bind keys as in other programs.
    el_source(el_, nullptr);
}

Terminal::~Terminal() {
    out_.finish();
    err_.finish();
    hide();
    if (el_) el_end(el_);
    if (history_) history_end(history_);
    if (haveFound_) ::tcsetattr(in_, TCSADRAIN, &found_);
    handleSignals(SIG_DFL);
}

int Terminal::signalFd() const { return signalPipe[0]; }

void Terminal::readSize() {
    winsize ws{};
    if (::ioctl(outFd_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0) columns_ = ws.ws_col;
}

void Terminal::resize() {
    readSize();
    el_resize(el_);
}

size_t Terminal::rowsOf(size_t width) const { return width == 0 ? 1 : (width + columns_ - 1) / columns_; }

void Terminal::write(int fd, const std::string& text) const {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Takes the live line and the input line off the screen, leaving the cursor where the first began.
void Terminal::hide() {
    if (!editing_ && !liveShown_) return;
    size_t up = 0;
    if (editing_) {
        const LineInfo* li = el_line(el_);
        const size_t before =
            displayWidth(kPrompt) + displayWidth(std::string_view(li->buffer, li->cursor - li->buffer));
        up += before / columns_;
    }
    if (liveShown_) up += rowsOf(displayWidth(liveText_));
    std::string seq = "\r";
    if (up) seq += "\033[" + std::to_string(up) + "A";
    seq += "\033[J";
    write(outFd_, seq);
    liveShown_ = false;
    if (editing_) editing_ = false, wasEditing_ = true;
}

void Terminal::draw() {
    if (!liveText_.empty() && !liveShown_) {
        write(outFd_, liveText_ + "\n");
        liveShown_ = true;
    }
    if (wasEditing_) {
        wasEditing_ = false;
        editing_ = true;
        el_set(el_, EL_REFRESH);
    }
}

void Terminal::print(int fd, std::string text) {
    if (text.empty()) return;
    if (text.back() != '\n') text += '\n';
    hide();
    write(fd, text);
    draw();
}

void Terminal::live(const std::string& key, const std::string& text) {
    if (key != liveKey_) commitLive();
    hide();
    liveKey_ = key;
    liveText_ = text;
    draw();
}

void Terminal::commitLive() {
    if (liveText_.empty()) return;
    hide();
    write(outFd_, liveText_ + "\n");
    liveKey_.clear();
    liveText_.clear();
    draw();
}

void Terminal::prompt() {
    // Leaving and entering the editor's per-key mode starts a fresh line and draws the prompt.
    el_set(el_, EL_UNBUFFERED, 0);
    el_set(el_, EL_UNBUFFERED, 1);
    editing_ = true;
    wasEditing_ = false;
}

bool Terminal::fill(bool wait) {
    if (taken_ == keys_.size()) keys_.clear(), taken_ = 0;
    for (;;) {
        pollfd p{in_, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait ? -1 : 0);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return ready == 0;
        char buf[65536];
        const ssize_t n = ::read(in_, buf, sizeof buf);
        if (n > 0) {
            keys_.append(buf, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n == 0) errno = 0;  // the end of the input, not an error
        return false;
    }
}

int Terminal::readKey(EditLine* el, wchar_t* key) {
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return self ? static_cast<Terminal*>(self)->nextKey(key) : -1;
}

// One character for the editor, in the locale's encoding (UTF-8); a byte that starts no character
// is dropped, as the editor's own reader does.
int Terminal::nextKey(wchar_t* key) {
    for (;;) {
        if (!buffered() && !fill(true)) return errno && errno != EINTR ? -1 : 0;
        const size_t left = keys_.size() - taken_;
        const size_t n = std::mbrtowc(key, keys_.data() + taken_, left, &decoding_);
        if (n == static_cast<size_t>(-2)) {
            // The rest of the character is still to come.
            const std::string part = keys_.substr(taken_);
            keys_ = part, taken_ = 0;
            decoding_ = {};
            if (!fill(true)) return 0;
            continue;
        }
        if (n == static_cast<size_t>(-1)) {
            decoding_ = {};
            ++taken_;
            continue;
        }
        taken_ += n ? n : 1;
        return 1;
    }
}

bool Terminal::skipOverlong() {
    for (;;) {
        const size_t end = keys_.find_first_of("\r\n", taken_);
        if (end != std::string::npos) {
            taken_ = end;
            overlong_ = false;
            return true;
        }
        keys_.clear(), taken_ = 0;
        decoding_ = {};
        if (!fill(false) || keys_.empty()) return false;
    }
}

Terminal::Input Terminal::read(std::string& line) {
    // The keys that came go to the editor one at a time, and the line is turned into text once,
    // when it is entered: the narrow el_gets turned the whole line into text again after every
    // key, so a long paste took time in the square of its length. A paste's lines come out one
    // by one, the rest waiting in keys_.
    for (;;) {
        if (overlong_ && !skipOverlong()) return Input::None;
        int count = 0;
        errno = 0;
        const wchar_t* got = el_wgets(el_, &count);
        // An edit that leaves the line empty reads as nothing with a count of -1 but no error.
        if (!got || count <= 0) {
            if (errno && errno != EINTR && errno != EAGAIN) return Input::End;
            if (buffered()) continue;
            return Input::None;
        }
        if (count == 1 && got[0] == L'\x04') {
            editing_ = false;
            write(outFd_, "\n");
            return Input::End;
        }
        if (got[count - 1] != L'\n') {
            // Past the longest command the line takes no more keys: the editor keeps what it
            // shows, and the line's end comes next.
            if (static_cast<size_t>(count) > kLongestLine) overlong_ = true;
            if (overlong_ || buffered()) continue;
            return Input::None;
        }
        std::string text;
        mbstate_t state{};
        char bytes[MB_LEN_MAX];
        for (int k = 0; k + 1 < count; ++k) {
            const size_t n = std::wcrtomb(bytes, got[k], &state);
            if (n != static_cast<size_t>(-1)) text.append(bytes, n);
        }
        // The entered line stays on the screen above its output; a live line above it stays too.
        editing_ = false;
        liveShown_ = false;
        liveKey_.clear();
        liveText_.clear();
        if (text.size() <= kLongestLine && mansion::commandWords(text).size()) {
            HistEvent ev;
            history(history_, &ev, H_ENTER, text.c_str());
        }
        line = std::move(text);
        return Input::Line;
    }
}

Terminal::Signal Terminal::takeSignal() {
    unsigned char sig = 0;
    while (::read(signalPipe[0], &sig, 1) == 1) {
        switch (sig) {
        case SIGWINCH:
            return Signal::Resize;
        case SIGTSTP:
            return Signal::Stop;
        default:
            return Signal::Quit;
        }
    }
    return Signal::None;
}

void Terminal::stopProcess() {
    hide();
    termios editing{};
    const bool haveEditing = ::tcgetattr(in_, &editing) == 0;
    if (haveFound_) ::tcsetattr(in_, TCSADRAIN, &found_);
    // Stop as the shell expects, with the default action, then catch Ctrl-Z again.
    struct sigaction dfl {
    }, ours{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(SIGTSTP, &dfl, &ours);
    ::raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
    if (haveEditing) ::tcsetattr(in_, TCSADRAIN, &editing);
    resize();
    draw();
}

unsigned char Terminal::completeKey(EditLine* el, int) {
    void* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return self ? static_cast<Terminal*>(self)->complete() : CC_ERROR;
}

unsigned char Terminal::complete() {
    const LineInfo* li = el_line(el_);
    const std::string before(li->buffer, static_cast<size_t>(li->cursor - li->buffer));
    const size_t start = before.find_last_of(" \t") == std::string::npos ? 0 : before.find_last_of(" \t") + 1;
    const std::string word = before.substr(start);
    std::vector<std::string> matches;
    for (auto& c : complete_(mansion::commandWords(before.substr(0, start))))
        if (c.compare(0, word.size(), word) == 0) matches.push_back(std::move(c));
    std::sort(matches.begin(), matches.end());
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    if (matches.empty()) return CC_REFRESH_BEEP;

    std::string common = matches[0];
    for (const auto& m : matches) {
        size_t n = 0;
        while (n < common.size() && n < m.size() && common[n] == m[n]) ++n;
        common.resize(n);
    }
    if (matches.size() == 1) common += ' ';
    if (common.size() > word.size()) {
        el_insertstr(el_, common.c_str() + word.size());
        return CC_REFRESH;
    }
    // Nothing more to add: list what the word may be.
    std::string list;
    for (const auto& m : matches) list += (list.empty() ? "" : " ") + m;
    std::string text;
    for (const auto& l : wrapNames(list, columns_)) text += l + "\n";
    print(outFd_, text);
    return CC_REFRESH;
}

Terminal::Sink::int_type Terminal::Sink::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending_ += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize Terminal::Sink::xsputn(const char* s, std::streamsize n) {
    pending_.append(s, static_cast<size_t>(n));
    return n;
}

int Terminal::Sink::sync() {
    // Only whole lines go above the input line: a stream that flushes at every insertion (the
    // error stream does) would otherwise print each piece of a line as a line of its own.
    const size_t end = pending_.rfind('\n');
    if (end == std::string::npos) return 0;
    std::string text = pending_.substr(0, end + 1);
    pending_.erase(0, end + 1);
    term_.print(fd_, std::move(text));
    return 0;
}

void Terminal::Sink::finish() {
    std::string text;
    text.swap(pending_);
    term_.print(fd_, std::move(text));
}

}  // namespace mansion
