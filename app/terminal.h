#pragma once
#include <termios.h>

#include <cwchar>

#include <functional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

typedef struct editline EditLine;
typedef struct history History;

namespace mansion {

class TerminalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The player's terminal while playing. The line being typed is edited by libedit and stays whole
// at the bottom: whatever the game prints goes above it, and the line is drawn again with what was
// typed. Just above the input line a "live" line can be written over in place (the dialogue box
// typing its text); it stays on the screen as a normal line once something else takes its place.
class Terminal {
public:
    // The words before the one being completed; the answer lists what that word may be.
    using Completion = std::function<std::vector<std::string>(const std::vector<std::string>& before)>;

    Terminal(int in, int out, Completion complete);
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // For poll(): the player's keys, and a descriptor that is readable once a signal came.
    int inputFd() const { return in_; }
    int signalFd() const;

    enum class Input { None, Line, End };
    // Takes the keys that came. Line: a line was entered (in `line`); End: Ctrl-D on an empty line.
    // A line longer than any command takes no more keys until its end: `line` then holds its
    // beginning, longer than kLongestLine.
    Input read(std::string& line);
    // Keys read from the terminal but not handed to the editor yet (more lines of a paste): read()
    // takes them without the input being readable.
    bool buffered() const { return taken_ < keys_.size(); }
    // The prompt for the next line, once the entered line's output is out.
    void prompt();

    // Print above the input line; what was written is drawn at each flush.
    std::streambuf& out() { return out_; }
    std::streambuf& err() { return err_; }

    // Shows `text` on the live line; a live line of another key stays as a normal line.
    void live(const std::string& key, const std::string& text);
    const std::string& liveKey() const { return liveKey_; }
    // Leaves the live line on the screen as a normal line.
    void commitLive();

    // Width of the terminal in columns.
    size_t columns() const { return columns_; }

    enum class Signal { None, Resize, Stop, Quit };
    // The next signal that came (SIGWINCH, SIGTSTP, SIGINT/SIGTERM/SIGHUP), or None.
    Signal takeSignal();
    // After a resize: the line editor and the width learn the new size.
    void resize();
    // Ctrl-Z: gives the terminal back as it was found, stops the process until it is continued,
    // then takes the terminal again and draws the line.
    void stopProcess();

private:
    class Sink : public std::streambuf {
    public:
        Sink(Terminal& t, int fd) : term_(t), fd_(fd) {}
        // Prints what is left of an unfinished line.
        void finish();

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        Terminal& term_;
        int fd_;
        std::string pending_;
    };

    static unsigned char completeKey(EditLine* el, int ch);
    static int readKey(EditLine* el, wchar_t* key);
    int nextKey(wchar_t* key);
    // Adds to keys_ what the terminal has: with `wait` at least one byte, else only what is there
    // now. False at the input's end or on an error.
    bool fill(bool wait);
    // Drops the keys of an overlong line up to its end; true once the end is next.
    bool skipOverlong();
    unsigned char complete();
    void print(int fd, std::string text);
    void hide();
    void draw();
    void write(int fd, const std::string& text) const;
    void readSize();
    size_t rowsOf(size_t width) const;

    int in_;
    int outFd_;
    Completion complete_;
    EditLine* el_ = nullptr;
    History* history_ = nullptr;
    termios found_{};  // the terminal's modes before the editor took it
    bool haveFound_ = false;
    bool editing_ = false;     // the prompt and the typed line are on the screen
    bool wasEditing_ = false;  // ... and come back once the output is out
    std::string keys_;         // bytes from the terminal; the editor has taken those before taken_
    size_t taken_ = 0;
    mbstate_t decoding_{};
    bool overlong_ = false;  // the line is longer than any command; its keys are dropped
    std::string liveKey_;
    std::string liveText_;
    bool liveShown_ = false;
    size_t columns_ = 80;
    Sink out_;
    Sink err_;
};

}  // namespace mansion
