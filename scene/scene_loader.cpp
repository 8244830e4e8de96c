#include "scene/scene_loader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>

#include "director/fields.h"
#include "platform/text.h"
#include "director/game_director.h"

// Where an installed game keeps its scene, relative to the folder of its binary.
#ifndef MANSION_INSTALLED_SCENE
#define MANSION_INSTALLED_SCENE "../share/mansion/scene"
#endif

namespace mansion {

namespace {

// A line of the scene, for messages that name two of them.
struct Site {
    const std::string* file;
    int line;
};

std::string siteText(const Site& s) { return visible(*s.file) + ":" + std::to_string(s.line); }

// What the scene has supplied across its files, for the checks once every file is read.
struct Supplied {
    std::vector<const std::string*> playerFiles;           // the file of each `source` line, in order
    std::set<const FieldInfo*> animated;                   // animation fields bound by an `animated` line
    std::unordered_map<const Button*, Site> bound;         // the line that bound each button
    std::unordered_map<const AudioSource*, Site> clipped;  // the line that gave each player its clip
    const std::vector<const FieldInfo*> players = fieldsOf(FieldKind::Source);
};

// Button and label fields carry the name of their object after the first letter, but for the
// network notice's button.
std::string carrierOf(std::string_view field) {
    if (field == "netwakubo") return "netwaku";
    return std::string(field.substr(1));
}

// A scene line as tokens: words, `[`, `]` and `,` alone, and quoted texts kept with their leading
// quote, which marks a string token; nothing from a `#` on. A text left open is put in `open`.
std::vector<std::string> tokenize(std::string_view line, std::string& open) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            std::string tok = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '\\' && i < line.size()) {
                    tok += line[i++];
                    continue;
                }
                if (q == '"') {
                    closed = true;
                    break;
                }
                tok += q;
            }
            if (!closed) {
                open = tok;
                return out;
            }
            out.push_back(std::move(tok));
            continue;
        }
        if (c == '[' || c == ']' || c == ',') {
            out.emplace_back(1, c);
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '[' && line[j] != ']' &&
               line[j] != ',' && line[j] != '#' && line[j] != '"')
            ++j;
        out.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A damaged or malformed line: the file, the line, a short piece of the item and why.
SceneError lineError(const std::string& file, int line, std::string_view item, const std::string& why) {
    return SceneError(visible(file) + ":" + std::to_string(line) + ": " + excerpt(item) + ": " + why);
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// An editor may put a byte-order mark before the first line; it would be read as part of the
// first word and shown as nothing, so it is named.
void refuseByteOrderMark(const SceneSource& source) {
    if (std::string_view(source.text).starts_with(kByteOrderMark))
        throw SceneError(visible(source.name) +
                         ":1: a byte-order mark (U+FEFF) before the first line; scene files are plain UTF-8");
}

// Calls `each(number, line)` for every line of the text, without its line end.
template <class Each>
void forEachLine(std::string_view text, Each each) {
    int number = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        each(++number, line);
    }
}

std::string_view trimmed(std::string_view line) {
    const size_t from = line.find_first_not_of(" \t");
    if (from == std::string_view::npos) return {};
    return line.substr(from, line.find_last_not_of(" \t") - from + 1);
}

// A scene file's lines as tokens, comments and blank lines aside.
struct SceneLine {
    int number;
    std::string_view text;  // without its outer blanks, in the file's own text
    std::vector<std::string> tokens;
};

std::vector<SceneLine> sceneLines(const SceneSource& source) {
    refuseByteOrderMark(source);
    std::vector<SceneLine> lines;
    lines.reserve(static_cast<size_t>(std::count(source.text.begin(), source.text.end(), '\n')) + 1);
    forEachLine(source.text, [&](int number, std::string_view line) {
        std::string open;
        std::vector<std::string> tokens = tokenize(line, open);
        if (!open.empty()) throw lineError(source.name, number, open, "unterminated string");
        if (!tokens.empty()) lines.push_back({number, trimmed(line), std::move(tokens)});
    });
    return lines;
}

class Parser {
public:
    Parser(GameDirector& d, Supplied& supplied) : d_(d), scene_(d.engine().scene), supplied_(supplied) {}

    void run(const std::string& file, const std::vector<SceneLine>& lines) {
        file_ = &file;
        for (const SceneLine& line : lines) {
            lineNo_ = line.number;
            tokens_ = line.tokens;
            command();
        }
    }

private:
    [[noreturn]] void fail(const std::string& item, const std::string& why) const {
        throw lineError(*file_, lineNo_, item, why);
    }

    Site here() const { return {file_, lineNo_}; }

    void expectArgs(size_t n) const {
        if (tokens_.size() != n + 1) fail(tokens_[0], "takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
    }

    static bool isString(const std::string& t) { return !t.empty() && t[0] == '"'; }

    SceneObject& objectArg(const std::string& name) const {
        SceneObject* o = scene_.object(name);
        if (!o) fail(name, "no such scene object");
        return *o;
    }

    // A label field, or an object whose words only the scene gives (the network notice): it
    // gets a label of its own.
    TextLabel& labelArg(const std::string& name) const {
        if (const FieldInfo* f = findField(name); f && f->kind == FieldKind::Label)
            return *(d_.*std::get<TextLabel * GameDirector::*>(f->member));
        SceneObject* o = scene_.object(name);
        if (!o) fail(name, "not a text label field or a scene object");
        return o->label() ? *o->label() : o->addLabel();
    }

    template <class T>
    T* fieldRef(const std::string& name, FieldKind kind, const char* what) const {
        const FieldInfo* f = findField(name);
        if (!f || f->kind != kind) fail(name, std::string("not a ") + what + " field");
        return d_.*std::get<T * GameDirector::*>(f->member);
    }

    int32_t intValue(const std::string& t) const {
        int32_t v = 0;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc{} || end != t.data() + t.size()) fail(t, "not a 32-bit integer");
        return v;
    }

    float floatValue(const std::string& t) const {
        try {
            size_t used = 0;
            float v = std::stof(t, &used);
            if (used == t.size()) return v;
        } catch (const std::exception&) {
        }
        fail(t, "not a number");
    }

    template <class T, class Conv>
    std::vector<T> listValue(size_t from, Conv conv) const {
        std::vector<T> out;
        if (from >= tokens_.size() || tokens_[from] != "[") fail(tokens_[1], "expected [");
        size_t i = from + 1;
        bool wantValue = true;
        for (; i < tokens_.size() && tokens_[i] != "]"; ++i) {
            if (wantValue) {
                out.push_back(conv(tokens_[i]));
                wantValue = false;
            } else {
                if (tokens_[i] != ",") fail(tokens_[i], "expected , or ]");
                wantValue = true;
            }
        }
        if (i != tokens_.size() - 1) fail(tokens_[1], "expected ] at the end of the line");
        return out;
    }

    void command() {
        // Compared as a view: by length first, so most commands are passed over without reading them.
        const std::string_view cmd = tokens_[0];
        if (cmd == "show" || cmd == "hide") {
            expectArgs(1);
            objectArg(tokens_[1]).setShown(cmd == "show");
        } else if (cmd == "enable" || cmd == "disable") {
            expectArgs(1);
            fieldRef<Button>(tokens_[1], FieldKind::Button, "button")->setInteractable(cmd == "enable");
        } else if (cmd == "bind") {
            expectArgs(2);
            Button* b = fieldRef<Button>(tokens_[1], FieldKind::Button, "button");
            if (!GameDirector::hasStep(tokens_[2])) fail(tokens_[2], "the director has no such method");
            // A second handler would silently replace the first, and its puzzle could not be solved.
            if (auto [at, first] = supplied_.bound.try_emplace(b, here()); !first && b->handler() != tokens_[2])
                fail(tokens_[1], "bound to " + excerpt(tokens_[2]) + " here, but " + siteText(at->second) +
                                     " binds it to " + b->handler() + "; a button calls one handler");
            b->bind(tokens_[2]);
        } else if (cmd == "picture") {
            expectArgs(2);
            SceneObject& o = objectArg(tokens_[1]);
            Picture* p = scene_.picture(tokens_[2]);
            if (!p) fail(tokens_[2], "no such picture");
            o.image().setPicture(p);
        } else if (cmd == "text") {
            expectArgs(2);
            if (!isString(tokens_[2])) fail(tokens_[2], "expected a quoted text");
            labelArg(tokens_[1]).setText(tokens_[2].substr(1));
        } else if (cmd == "colour") {
            expectArgs(5);
            Colour c{floatValue(tokens_[2]), floatValue(tokens_[3]), floatValue(tokens_[4]), floatValue(tokens_[5])};
            if (const FieldInfo* f = findField(tokens_[1]); f && f->kind == FieldKind::Label)
                (d_.*std::get<TextLabel * GameDirector::*>(f->member))->setColour(c);
            else
                objectArg(tokens_[1]).image().setColour(c);
        } else if (cmd == "clip") {
            expectArgs(2);
            AudioSource* s = scene_.source(tokens_[1]);
            if (!s) fail(tokens_[1], "no such audio source");
            SoundClip* clip = &scene_.addClip(tokens_[2]);
            if (auto [at, first] = supplied_.clipped.try_emplace(s, here()); !first && s->clip() != clip)
                fail(tokens_[1], "given the clip " + excerpt(tokens_[2]) + " here, but " + siteText(at->second) +
                                     " gives it " + s->clip()->name + "; a sound player has one clip");
            s->setClip(clip);
        } else if (cmd == "source") {
            expectArgs(1);
            if (scene_.source(tokens_[1])) fail(tokens_[1], "the director already has this sound player");
            // The start routine binds the players by their place, so each one must sit in its own.
            const auto& players = supplied_.players;
            const size_t place = scene_.directorSources().size();
            if (place >= players.size())
                fail(tokens_[1], "the director has only " + std::to_string(players.size()) + " sound players");
            if (players[place]->name != tokens_[1])
                fail(tokens_[1], "out of place: the director's sound player " + std::to_string(place) + " is " +
                                     std::string(players[place]->name));
            scene_.addDirectorSource(tokens_[1]);
            supplied_.playerFiles.push_back(file_);
        } else if (cmd == "object") {
            expectArgs(1);
            scene_.addObject(tokens_[1]);
        } else if (cmd == "lock") {
            expectArgs(1);
            Button* b = fieldRef<Button>(tokens_[1], FieldKind::Button, "button");
            scene_.addToSet(SceneSet::Lock, b->owner());
        } else if (cmd == "hotspot" || cmd == "overlay" || cmd == "titlehide") {
            expectArgs(1);
            SceneObject& o = objectArg(tokens_[1]);
            scene_.addToSet(cmd == "hotspot"   ? SceneSet::Hotspots
                            : cmd == "overlay" ? SceneSet::Overlays
                                               : SceneSet::TitleHide,
                            o);
        } else if (cmd == "animated") {
            expectArgs(1);
            SceneObject& o = objectArg(tokens_[1]);
            const FieldInfo* f = findField("A" + tokens_[1]);
            if (!f || f->kind != FieldKind::Anim || !o.animation())
                fail(tokens_[1], "has no animation component field");
            d_.addAnimationBinding({std::get<Animation * GameDirector::*>(f->member), &o});
            supplied_.animated.insert(f);
        } else if (cmd == "set") {
            setField();
        } else if (cmd == "ref") {
            expectArgs(2);
            refField();
        } else {
            fail(tokens_[0], "unknown scene command");
        }
    }

    void setField() {
        if (tokens_.size() < 3) fail(tokens_[0], "takes a field and a value");
        const std::string& name = tokens_[1];
        const FieldInfo* f = findField(name);
        if (!f) fail(name, "no such field");
        if (!f->fromScene() || f->isReference()) fail(name, "not a value the scene can set");
        std::visit(
            [&](auto member) {
                auto& value = d_.*member;
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, int32_t>) {
                    expectArgs(2);
                    value = intValue(tokens_[2]);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    expectArgs(2);
                    if (!isString(tokens_[2])) fail(tokens_[2], "expected a quoted text");
                    value = tokens_[2].substr(1);
                } else if constexpr (std::is_same_v<V, IntArray>) {
                    value = IntArray(listValue<int32_t>(2, [&](const std::string& t) { return intValue(t); }));
                } else if constexpr (std::is_same_v<V, StringArray>) {
                    value = StringArray(listValue<std::string>(2, [&](const std::string& t) {
                        if (!isString(t)) fail(t, "expected a quoted text");
                        return t.substr(1);
                    }));
                }
            },
            f->member);
        checkLength(*f);
    }

    void checkLength(const FieldInfo& f) const {
        if ((f.kind != FieldKind::IntArray && f.kind != FieldKind::StringArray) || f.readsPastEnd) return;
        size_t have = f.kind == FieldKind::IntArray ? (d_.*std::get<IntArray GameDirector::*>(f.member)).size()
                                                    : (d_.*std::get<StringArray GameDirector::*>(f.member)).size();
        if (have < static_cast<size_t>(f.length))
            fail(std::string(f.name),
                 "array of " + std::to_string(have) + " entries; the game uses " + std::to_string(f.length));
    }

    void refField() {
        const std::string& name = tokens_[1];
        const std::string& item = tokens_[2];
        const FieldInfo* f = findField(name);
        if (!f || !f->isReference() || !f->fromScene()) fail(name, "not a scene reference field");
        auto need = [&](auto* p) {
            if (!p) fail(item, std::string("no such ") + fieldKindName(f->kind));
            return p;
        };
        switch (f->kind) {
        case FieldKind::Object:
            d_.*std::get<SceneObject * GameDirector::*>(f->member) = need(scene_.object(item));
            break;
        case FieldKind::Picture:
            d_.*std::get<Picture * GameDirector::*>(f->member) = need(scene_.picture(item));
            break;
        case FieldKind::Clip:
            d_.*std::get<SoundClip * GameDirector::*>(f->member) = need(scene_.clip(item));
            break;
        case FieldKind::Button:
            d_.*std::get<Button * GameDirector::*>(f->member) = need(need(scene_.object(item))->button());
            break;
        case FieldKind::Label:
            d_.*std::get<TextLabel * GameDirector::*>(f->member) = need(need(scene_.object(item))->label());
            break;
        default:
            fail(name, "not a scene reference field");
        }
    }

    GameDirector& d_;
    Scene& scene_;
    Supplied& supplied_;
    const std::string* file_ = nullptr;
    int lineNo_ = 0;
    std::span<const std::string> tokens_;
};

// One item per reference field, and every field pointed at the item of its own name.
void buildItems(GameDirector& d) {
    Scene& scene = d.engine().scene;
    scene.addObject(GameDirector::kDirectorObject);
    for (const FieldInfo& f : allFields()) {
        std::string name(f.name);
        switch (f.kind) {
        case FieldKind::Object:
            d.*std::get<SceneObject * GameDirector::*>(f.member) = &scene.addObject(name);
            break;
        case FieldKind::Picture:
            d.*std::get<Picture * GameDirector::*>(f.member) = &scene.addPicture(name);
            break;
        case FieldKind::Clip:
            d.*std::get<SoundClip * GameDirector::*>(f.member) = &scene.addClip(name);
            break;
        default:
            break;
        }
    }
    for (const FieldInfo& f : allFields()) {
        if (f.kind == FieldKind::Button || f.kind == FieldKind::Label) {
            SceneObject* owner = scene.object(carrierOf(f.name));
            if (!owner) throw SceneError("scene: " + std::string(f.name) + ": no object " + carrierOf(f.name));
            if (f.kind == FieldKind::Button)
                d.*std::get<Button * GameDirector::*>(f.member) = &owner->addButton();
            else
                d.*std::get<TextLabel * GameDirector::*>(f.member) = &owner->addLabel();
        } else if (const FieldInfo* carrier = animatedObjectOf(f)) {
            // Only animation fields named after an object field have a component to bind.
            scene.object(carrier->name)->addAnimation(scene.log());
        }
    }
}

// The folder the scene comes from, which a message about a line that no file has names.
std::string sceneFolder(const std::vector<SceneSource>& sources) {
    std::string folder;
    for (const auto& s : sources) {
        std::string parent = std::filesystem::path(s.name).parent_path().string();
        if (!parent.empty() && (folder.empty() || parent.size() < folder.size())) folder = parent;
    }
    return folder.empty() ? "scene" : visible(folder);
}

// The build's list of the scene it ships, at the top of the scene folder: each file as `[path]`
// (relative to the folder) followed by its lines, comments and blank lines aside, and `[end]`.
struct Manifest {
    struct Line {
        int number;
        std::string_view text;  // without its outer blanks, in the manifest's own text
    };
    struct File {
        std::string_view path;
        int number;
        std::vector<Line> lines;
    };
    const SceneSource* source = nullptr;
    std::vector<File> files;
};

constexpr std::string_view kManifestEnd = "[end]";

// A relative path with no empty, `.` or `..` part: one that names a file one way only.
bool plainPath(std::string_view path) {
    for (std::string_view rest = path;;) {
        const size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

// The build lists each scene file once, by its plain path inside the folder; anything else could
// point the check at another file than the one that loads, or at none.
void checkListedPath(const SceneSource& source, int number, std::string_view line, std::string_view path,
                     const std::vector<Manifest::File>& files) {
    auto bad = [&](const std::string& why) { throw lineError(source.name, number, line, why); };
    if (path.empty()) bad("a [file] line without a file");
    if (path == kSceneManifest) bad("the manifest lists itself among the scene files");
    if (!plainPath(path)) bad("not a plain path inside the scene folder");
    if (std::filesystem::path(path).extension() != ".scene") bad("not a scene file (.scene)");
    for (const auto& f : files)
        if (f.path == path) bad("listed twice; line " + std::to_string(f.number) + " lists it first");
}

Manifest readManifest(const SceneSource& source) {
    refuseByteOrderMark(source);
    Manifest m;
    m.source = &source;
    bool ended = false;
    forEachLine(source.text, [&](int n, std::string_view raw) {
        auto bad = [&](std::string_view item, const std::string& why) { throw lineError(source.name, n, item, why); };
        const std::string_view line = trimmed(raw);
        if (ended) {
            if (!line.empty()) bad(line, "a line after the manifest's [end]");
            return;
        }
        if (line == kManifestEnd) {
            ended = true;
            return;
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view path = line.substr(1, line.size() - 2);
            checkListedPath(source, n, line, path, m.files);
            m.files.push_back({path, n, {}});
            return;
        }
        // Read as tokens only when it is not a file's line word for word (checkLinesPresent).
        if (line.empty() || line.front() == '#') return;
        // No scene line begins with a bracket.
        if (line.front() == '[') bad(line, "not a [file] line: the build writes [path]");
        if (m.files.empty()) bad(line, "a line before the first [file] of the manifest");
        m.files.back().lines.push_back({n, line});
    });
    // Cut short, it would list only some of what shipped, and the rest would go unchecked.
    if (!ended)
        throw SceneError(visible(source.name) + ": cut short; the build ends it with " + std::string(kManifestEnd));
    return m;
}

// The scene files by their paths relative to the manifest's folder. The files of a folder are
// named after it, so the path is what follows the folder's name; a name that does not begin with
// it is compared the long way.
std::vector<std::pair<std::string, size_t>> relativePaths(const SceneSource& manifest,
                                                          const std::vector<SceneSource>& sources) {
    namespace fs = std::filesystem;
    const std::string folder = fs::path(manifest.name).parent_path().string();
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    std::optional<fs::path> normalFolder;
    std::vector<std::pair<std::string, size_t>> out;
    out.reserve(sources.size());
    for (size_t k = 0; k < sources.size(); ++k) {
        const std::string& name = sources[k].name;
        if (&sources[k] == &manifest) continue;
        if (std::string_view(name).starts_with(prefix) && plainPath(std::string_view(name).substr(prefix.size()))) {
            out.emplace_back(name.substr(prefix.size()), k);
            continue;
        }
        if (!normalFolder) normalFolder = fs::path(folder.empty() ? "." : folder).lexically_normal();
        const fs::path rel = fs::path(name).lexically_normal().lexically_relative(*normalFolder);
        if (!rel.empty() && *rel.begin() != "..") out.emplace_back(rel.string(), k);
    }
    return out;
}

// Every file the build shipped is there: the place of each listed file among the sources. Files it
// did not ship load as well: they can only add.
std::vector<size_t> listedFiles(const Manifest& m, const std::vector<SceneSource>& sources) {
    const auto paths = relativePaths(*m.source, sources);
    std::vector<size_t> found;
    found.reserve(m.files.size());
    for (const auto& f : m.files) {
        auto at = std::find_if(paths.begin(), paths.end(), [&](const auto& p) { return p.first == f.path; });
        if (at == paths.end()) {
            const std::string folder = std::filesystem::path(m.source->name).parent_path().string();
            throw SceneError(visible(folder.empty() ? std::string() : folder + "/") + excerpt(f.path) + ": missing; " +
                             visible(m.source->name) + " lists it among the game's scene files");
        }
        found.push_back(at->second);
    }
    return found;
}

// Every line the build shipped is still in its file. A line cut short or taken out would leave a
// button unbound or a list short, which the game cannot tell from a puzzle not yet solved. The
// lines are looked for in their order first, which is how the build lists them, and by their text
// before their tokens: a line the build copied is the same text.
void checkLinesPresent(const Manifest& m, const std::vector<size_t>& listed, const std::vector<SceneSource>& sources,
                       const std::vector<std::vector<SceneLine>>& read) {
    for (size_t k = 0; k < m.files.size(); ++k) {
        const std::vector<SceneLine>& have = read[listed[k]];
        size_t next = 0;
        for (const auto& want : m.files[k].lines) {
            if (next < have.size() && have[next].text == want.text) {
                ++next;
                continue;
            }
            std::string open;
            const std::vector<std::string> tokens = tokenize(want.text, open);
            if (!open.empty()) throw lineError(m.source->name, want.number, open, "unterminated string");
            // A comment after the line's last word.
            if (tokens.empty()) continue;
            auto same = [&](const SceneLine& l) { return l.tokens == tokens; };
            auto at = std::find_if(have.begin() + static_cast<std::ptrdiff_t>(next), have.end(), same);
            if (at != have.end()) {
                next = static_cast<size_t>(at - have.begin()) + 1;
                continue;
            }
            if (std::none_of(have.begin(), have.end(), same))
                throw SceneError(visible(sources[listed[k]].name) + ": " + excerpt(want.text) + ": no such line; " +
                                 visible(m.source->name) + " lists it at line " + std::to_string(want.number));
        }
    }
}

// What the director's code takes from the scene without looking: every sound player in its place,
// each with its own clip but the one-shot player, every animation component it plays, and every
// button bound to a tap handler (the game has one for each).
void checkSupplied(GameDirector& director, const Supplied& supplied, const std::vector<SceneSource>& sources) {
    const Scene& scene = director.engine().scene;
    const auto& players = supplied.players;
    const auto& have = scene.directorSources();
    if (have.size() < players.size())
        throw SceneError((supplied.playerFiles.empty() ? sceneFolder(sources) : visible(*supplied.playerFiles.back())) +
                         ": " + std::string(players[have.size()]->name) +
                         ": no source line; the director's object carries " + std::to_string(have.size()) +
                         " sound players and the game uses " + std::to_string(players.size()));
    // The first player plays one-shots with the clip it is handed; the others play their own.
    for (size_t k = 1; k < have.size(); ++k)
        if (!have[k]->clip())
            throw SceneError(visible(*supplied.playerFiles[k]) + ": " + have[k]->name() +
                             ": no clip line; the game plays this sound player's own clip");
    for (const FieldInfo* anim : fieldsOf(FieldKind::Anim)) {
        const FieldInfo* carrier = animatedObjectOf(*anim);
        if (carrier && !supplied.animated.count(anim))
            throw SceneError(sceneFolder(sources) + ": " + std::string(carrier->name) +
                             ": no animated line in any scene file; the game plays " + std::string(anim->name));
    }
    for (const FieldInfo* f : fieldsOf(FieldKind::Button))
        if ((director.*std::get<Button * GameDirector::*>(f->member))->handler().empty())
            throw SceneError(sceneFolder(sources) + ": " + std::string(f->name) +
                             ": no bind line in any scene file; a tap on it would do nothing");
}

}  // namespace

void loadScene(GameDirector& director, const std::vector<SceneSource>& sources) {
    auto listed = std::find_if(sources.begin(), sources.end(), isSceneManifest);
    std::optional<Manifest> manifest;
    std::vector<size_t> listedPlaces;
    if (listed != sources.end()) {
        manifest = readManifest(*listed);
        listedPlaces = listedFiles(*manifest, sources);
    }
    // Every file is read before any line runs, so that what the manifest finds missing is named
    // before what its absence breaks further on.
    std::vector<std::vector<SceneLine>> read(sources.size());
    for (size_t k = 0; k < sources.size(); ++k)
        if (sources.begin() + static_cast<std::ptrdiff_t>(k) != listed) read[k] = sceneLines(sources[k]);
    if (manifest) checkLinesPresent(*manifest, listedPlaces, sources, read);
    buildItems(director);
    Supplied supplied;
    Parser parser(director, supplied);
    for (size_t k = 0; k < sources.size(); ++k) parser.run(sources[k].name, read[k]);
    checkSupplied(director, supplied, sources);
}

std::vector<SceneSource> readSceneFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<SceneSource> sources;
    for (const auto& path : files) {
        // A folder opens as a stream too, of no sensible length.
        std::error_code ec;
        if (const auto st = std::filesystem::status(path, ec);
            std::filesystem::exists(st) && !std::filesystem::is_regular_file(st))
            throw SceneError(visible(path.string()) + ": cannot read the scene file (not a file)");
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) throw SceneError(visible(path.string()) + ": cannot read the scene file");
        std::string text(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
        in.seekg(0);
        if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
            throw SceneError(visible(path.string()) + ": cannot read the scene file");
        sources.push_back({path.string(), std::move(text)});
    }
    return sources;
}

void loadScene(GameDirector& director, const std::vector<std::filesystem::path>& files) {
    loadScene(director, readSceneFiles(files));
}

std::filesystem::path defaultSceneDir() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("MANSION_SCENE_DIR"); env && *env) return env;
    // Found from the running binary, so that a moved build or an installed copy still starts:
    // an install keeps the scene in its data folder, a build tree beside its binaries.
    std::error_code ec;
    const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) throw SceneError("cannot find the game's own binary to look for its scene (" + ec.message() + ")");
    const fs::path installed = (bin / MANSION_INSTALLED_SCENE).lexically_normal(), built = bin / "scene";
    for (const fs::path& dir : {installed, built})
        if (fs::is_directory(dir, ec)) return dir;
    throw SceneError("no scene folder at " + visible(installed.string()) + " or " + visible(built.string()) +
                     " (MANSION_SCENE_DIR names another)");
}

std::vector<std::filesystem::path> sceneFilesIn(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // Rooms keep their scene files in sub-folders (scene/rooms/).
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (e.path().extension() != ".scene") continue;
        // A link that leads nowhere, or round in a loop, is a scene file that cannot be read.
        std::error_code fe;
        if (e.is_regular_file(fe)) files.push_back(e.path());
        if (fe) throw SceneError(visible(e.path().string()) + ": cannot read the scene file (" + fe.message() + ")");
    }
    if (ec) throw SceneError(visible(dir.string()) + ": cannot read the scene folder (" + ec.message() + ")");
    if (files.empty()) throw SceneError(visible(dir.string()) + ": no scene files in the scene folder");
    std::sort(files.begin(), files.end());
    // Anything by the manifest's name is taken for it, so that one in the wrong shape is refused
    // rather than read as none.
    const fs::path manifest = dir / kSceneManifest;
    if (fs::exists(fs::symlink_status(manifest, ec))) files.insert(files.begin(), manifest);
    return files;
}

std::vector<std::filesystem::path> defaultSceneFiles() { return sceneFilesIn(defaultSceneDir()); }

}  // namespace mansion
