#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/screen.h"

namespace mansion {

class Game;
class SceneObject;
class Terminal;
struct Command;

// Runs the host's commands against one started game. Script mode runs them on virtual time and
// prints only what they ask for; interactive mode lets the real clock drive the delayed calls
// between commands and keeps the screen drawn.
class Host {
public:
    enum class Mode { Interactive, Script };

    Host(Game& game, Mode mode, std::ostream& out, std::ostream& err);

    // Runs every line of `in` (script mode). Exit status: 0, or 2 when any line was an error.
    int runScript(std::istream& in);
    // Reads lines from `fd` with poll(), advancing the game from a steady clock while waiting. On a
    // terminal the player types in a line editor that keeps the line whole under the game's output.
    int runInteractive(int fd);

    // One line of input; false once the player has quit.
    bool execute(std::string_view line, int lineNo);

    // ---- for the commands ----
    Game& game() { return game_; }
    std::ostream& out() { return out_; }
    Mode mode() const { return mode_; }
    // Reports an error about the current line and counts it (in a script "line 3: ...").
    void error(const std::string& what);
    // A tap the game did not take: its reason, as an answer on the output.
    void refuse(const std::string& why);
    int errors() const { return errors_; }
    // Real or scripted time reaching the game (a paused game lets none of it pass).
    void letTimePass(int64_t ms);
    void quit() { quitting_ = true; }
    // The scene object a name stands for: the object itself, or the object that carries the
    // button, label or animation field of that name.
    const SceneObject* objectNamed(std::string_view name) const;
    void printScreen();

    // What the word after `before` may be: a command, or after tap a name that takes a tap now.
    std::vector<std::string> completions(const std::vector<std::string>& before) const;

private:
    // Lines from a pipe or a file, drawn as they come.
    int runLines(int fd);
    // The player at a terminal.
    int runTerminal(int fd);
    // Runs a command whose arguments were checked, and draws what it changed.
    void perform(const Command& c, const std::vector<std::string>& args);
    // Ctrl-Z: the app goes to the background as with pause, and comes back as with resume.
    void background();
    // Real time since the last look, into the game (a paused game keeps still).
    void catchUp();
    // Milliseconds until the next delayed call is due, -1 when none is (or the game is paused).
    int msToNextDue() const;
    // Draws what changed since the screen was last drawn; false when nothing did.
    bool drawChanges();
    void printNewEvents();
    // A screen line as printed: in the terminal a line of names wraps between names.
    std::string printed(const ScreenLine& line) const;

    Game& game_;
    Mode mode_;
    std::ostream& out_;
    std::ostream& err_;
    int lineNo_ = 0;
    int errors_ = 0;
    bool quitting_ = false;
    bool refused_ = false;  // the line being run was refused
    Screen drawn_;
    Terminal* terminal_ = nullptr;  // while the player is at a terminal
    int64_t realBase_ = 0;          // steady clock, ms, at the start of interactive play
    int64_t realSeen_ = 0;          // real time already given to the game
};

}  // namespace mansion
