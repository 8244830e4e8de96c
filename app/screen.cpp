/*
 * Turns the state of a game into keyed lines of text and works out what to draw when it changes.
 * Picture and label lines come first, in the scene's object order, then the slots, the selection
 * and the two button lists. A second capture is compared with the first by key, so a key has to
 * stay the same while its text changes. The remaining functions work on finished strings or on one
 * object and keep no state between calls.
 */
#include "app/screen.h"

#include <map>
#include <set>

#include "director/fields.h"
#include "scene/game.h"

namespace mansion {

namespace {

// A path that gives no value shows as "?", so one unreadable field does not stop the capture.
std::string field(const GameDirector& d, const std::string& path) { return fieldText(d, path).value_or("?"); }

}  // namespace

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

Screen captureScreen(Game& game) {
    Screen s;
    const Scene& scene = game.engine().scene;
    for (const SceneObject* o : scene.objects()) {
        if (!o->shown()) continue;
        // An object with both a picture and a label gives two lines; the prefixes "p " and "t "
        // keep their keys apart.
        if (const Picture* p = o->image().picture())
            s.push_back({"p " + o->name(), o->name() + ": " + p->name, ScreenLine::Kind::Picture});
        if (const TextLabel* l = o->label())
            s.push_back({"t " + o->name(), o->name() + ": " + quoted(l->text()), ScreenLine::Kind::Label});
    }

    const GameDirector& d = game.director();
    std::string slots = "slots:";
    std::string markers;
    for (int k = 0; k < 7; ++k) {
        std::string idx = "[" + std::to_string(k) + "]";
        slots += " box" + idx + "=" + field(d, "box" + idx);
        markers += (k ? "," : "") + field(d, "boxjo" + idx);
    }
    s.push_back({"slots", slots, ScreenLine::Kind::Names});
    s.push_back(
        {"selection", "selection: onitem=" + field(d, "onitem") + " boxjo=" + markers, ScreenLine::Kind::Names});

    std::string tappable = "tappable:";
    std::set<const Button*> takesTaps;
    for (const Button* b : game.tappable()) {
        tappable += " " + b->owner().name();
        takesTaps.insert(b);
    }
    s.push_back({"tappable", tappable, ScreenLine::Kind::Names});
    // Buttons on screen that a tap would not reach (input locked, not yet enabled).
    std::string disabled = "disabled:";
    for (const SceneObject* o : scene.objects())
        if (o->shown() && o->button() && !takesTaps.count(o->button())) disabled += " " + o->name();
    s.push_back({"disabled", disabled, ScreenLine::Kind::Names});
    return s;
}

Screen screenChanges(const Screen& before, const Screen& now) {
    std::map<std::string, const std::string*> old;
    // Points into `before` rather than copying its texts. If two lines share a key, the later one
    // is the one compared.
    for (const auto& l : before) old[l.key] = &l.text;
    std::set<std::string> present;
    Screen out;
    for (const auto& l : now) {
        present.insert(l.key);
        auto it = old.find(l.key);
        if (it == old.end() || *it->second != l.text) out.push_back({l.key, "+ " + l.text, l.kind});
    }
    for (const auto& l : before)
        if (!present.count(l.key)) out.push_back({l.key, "- " + l.text, l.kind});
    return out;
}

bool grows(const std::string& before, const std::string& now) {
    std::string_view stem = before;
    // With T: "ab " before, the stem is T: "ab, so T: "abc" counts as growth and T: "b" does not.
    if (!stem.empty() && stem.back() == '"') stem.remove_suffix(1);
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    return now != before && now.size() > stem.size() && now.compare(0, stem.size(), stem) == 0;
}

std::vector<std::string> wrapNames(const std::string& line, size_t width) {
    if (width == 0 || displayWidth(line) <= width) return {line};
    const size_t colon = line.find(": ");
    size_t indent = colon == std::string::npos ? 0 : displayWidth(std::string_view(line).substr(0, colon + 2));
    // A deep indent would leave little room for names: "tappable: " is 10 columns, kept at width
    // 40 but cut to 2 at width 15.
    if (indent * 2 > width) indent = 2;
    std::vector<std::string> out;
    std::string current;
    size_t used = 0;
    size_t i = 0;
    while (i < line.size()) {
        // A name, with the blanks before it.
        size_t j = i;
        while (j < line.size() && line[j] == ' ') ++j;
        while (j < line.size() && line[j] != ' ') ++j;
        std::string piece = line.substr(i, j - i);
        const size_t w = displayWidth(piece);
        // At width 12, "slots: aa bb cc" has indent 2; " bb" ends exactly at column 12 and stays,
        // while " cc" would reach 15 and starts a new line. Requiring more than the indent means a
        // name wider than the line is placed whole and overflows, instead of leaving a blank line
        // before it.
        if (used > indent && used + w > width) {
            out.push_back(current);
            piece.erase(0, piece.find_first_not_of(' '));
            current = std::string(indent, ' ');
            used = indent;
        }
        current += piece;
        used += displayWidth(piece);
        i = j;
    }
    out.push_back(current);
    return out;
}

// Unlike the screen capture this also describes hidden objects. A part missing from the line means
// that the object has no such picture, button or label.
std::string lookLine(const std::string& name, const SceneObject& o) {
    std::string out = name + " shown=" + (o.shown() ? "1" : "0");
    if (const Picture* p = o.image().picture()) out += " picture=" + p->name;
    if (const Button* b = o.button()) out += std::string(" interactable=") + (b->interactable() ? "1" : "0");
    if (const TextLabel* l = o.label()) {
        out += " colour=" + colourText(l->colour());
        out += " text=" + quoted(l->text());
    }
    return out;
}

}  // namespace mansion
