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

// Runs the host's commands against one started game. Script mode runs them on virtual time and
// prints only what they ask for; interactive mode lets the real clock drive the delayed calls
// between commands and keeps the screen drawn.
class Host {
public:
    enum class Mode { Interactive, Script };

    Host(Game& game, Mode mode, std::ostream& out, std::ostream& err);

    // Runs every line of `in` (script mode). Exit status: 0, or 2 when any line was an error.
    int runScript(std::istream& in);
    // Reads lines from `fd` with poll(), advancing the game from a steady clock while waiting.
    int runInteractive(int fd);

    // One line of input; false once the player has quit.
    bool execute(std::string_view line, int lineNo);

    // ---- for the commands ----
    Game& game() { return game_; }
    std::ostream& out() { return out_; }
    Mode mode() const { return mode_; }
    // Reports an error about the current line ("line 3: ...") and counts it.
    void error(const std::string& what);
    int errors() const { return errors_; }
    // Real or scripted time reaching the game (a paused game lets none of it pass).
    void letTimePass(int64_t ms);
    void quit() { quitting_ = true; }
    // The scene object a name stands for: the object itself, or the object that carries the
    // button, label or animation field of that name.
    const SceneObject* objectNamed(std::string_view name) const;
    void printScreen();

private:
    // Draws what changed since the screen was last drawn; false when nothing did.
    bool drawChanges(const char* lead);
    void printNewEvents();

    Game& game_;
    Mode mode_;
    std::ostream& out_;
    std::ostream& err_;
    int lineNo_ = 0;
    int errors_ = 0;
    bool quitting_ = false;
    Screen drawn_;
};

}  // namespace mansion
