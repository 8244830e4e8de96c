#pragma once
#include <string>
#include <vector>

namespace mansion {

class Game;
class SceneObject;

// What a person would see, as lines of text. Each line has a key so that two screens can be
// compared line by line and only what changed is drawn again.
struct ScreenLine {
    std::string key;
    std::string text;
};
using Screen = std::vector<ScreenLine>;

// The pictures on shown images ("ga0: F01"), the texts of shown labels ("Tpasen: \"0%\""),
// the seven slots with the selection, the objects that take a tap now and the shown buttons
// that do not.
Screen captureScreen(Game& game);

// Lines of `now` that are new or differ from `before` ("+ ..."), then lines that went away
// ("- ..."), in screen order.
std::vector<std::string> screenChanges(const Screen& before, const Screen& now);

// One line about one object: "NAME shown=1 picture=F01 interactable=0 colour=1,1,1,1 text=\"0%\"".
std::string lookLine(const std::string& name, const SceneObject& object);

// A label text on one line: quotes, backslashes and line breaks escaped.
std::string quoted(const std::string& text);

}  // namespace mansion
