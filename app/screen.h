#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace mansion {

class Game;
class SceneObject;

// What a person would see, as lines of text. Each line has a key so that two screens can be
// compared line by line and only what changed is drawn again.
struct ScreenLine {
    enum class Kind { Picture, Label, Names };
    std::string key;
    std::string text;
    Kind kind = Kind::Picture;
};
using Screen = std::vector<ScreenLine>;

// The pictures on shown images ("ga0: F01"), the texts of shown labels ("Tpasen: \"0%\""),
// the seven slots with the selection, the objects that take a tap now and the shown buttons
// that do not.
Screen captureScreen(Game& game);

// Lines of `now` that are new or differ from `before` ("+ ..."), then lines that went away
// ("- ..."), in screen order; each keeps its key and kind.
Screen screenChanges(const Screen& before, const Screen& now);

// Whether a label's change only adds to its text (the dialogue box typing): `now` begins with
// `before` less its closing quote and trailing blanks. Both are lines of the same label.
bool grows(const std::string& before, const std::string& now);

// A line of names split between names into lines of at most `width` columns where it can be;
// the lines after the first are indented to the first name after the line's "NAME:".
std::vector<std::string> wrapNames(const std::string& line, size_t width);

// One line about one object: "NAME shown=1 picture=F01 interactable=0 colour=1,1,1,1 text=\"0%\"".
std::string lookLine(const std::string& name, const SceneObject& object);

// A label text on one line: quotes, backslashes and line breaks escaped.
std::string quoted(const std::string& text);

}  // namespace mansion
