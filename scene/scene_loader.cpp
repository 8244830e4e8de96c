#include "scene/scene_loader.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "director/fields.h"
#include "platform/text.h"
#include "director/game_director.h"

// Where an installed game keeps its scene, relative to the folder of its binary.
#ifndef MANSION_INSTALLED_SCENE
#define MANSION_INSTALLED_SCENE "../share/mansion/scene"
#endif

namespace mansion {

namespace {

// What the scene has supplied across its files, for the checks once every file is read.
struct Supplied {
    std::vector<std::string> playerFiles;  // the file of each `source` line, in order
    std::set<const FieldInfo*> animated;   // animation fields bound by an `animated` line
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
std::vector<std::string> tokenize(const std::string& line, std::string& open) {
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
            out.push_back(tok);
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
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// A damaged or malformed line: the file, the line, the item and why.
SceneError lineError(const std::string& file, int line, const std::string& item, const std::string& why) {
    return SceneError(file + ":" + std::to_string(line) + ": " + visible(item) + ": " + why);
}

class Parser {
public:
    Parser(GameDirector& d, Supplied& supplied, std::string file)
        : d_(d), scene_(d.engine().scene), supplied_(supplied), file_(std::move(file)) {}

    void run(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::string open;
            tokens_ = tokenize(line, open);
            if (!open.empty()) fail(open, "unterminated string");
            if (tokens_.empty()) continue;
            command();
            lines_.insert(tokens_);
        }
    }

    // The lines read, as tokens, handed over once the file is read.
    std::set<std::vector<std::string>> takeLines() { return std::move(lines_); }

private:
    [[noreturn]] void fail(const std::string& item, const std::string& why) const {
        throw lineError(file_, lineNo_, item, why);
    }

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
        const std::string& cmd = tokens_[0];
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
            s->setClip(&scene_.addClip(tokens_[2]));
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
            fail(cmd, "unknown scene command");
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
    std::string file_;
    int lineNo_ = 0;
    std::vector<std::string> tokens_;
    std::set<std::vector<std::string>> lines_;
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
    return folder.empty() ? "scene" : folder;
}

// The build's list of the scene it ships, at the top of the scene folder: each file as `[path]`
// (relative to the folder) followed by its lines, comments and blank lines aside, and `[end]`.
struct Manifest {
    struct Line {
        std::string text;
        std::vector<std::string> tokens;
    };
    struct File {
        std::string path;
        std::vector<Line> lines;
    };
    std::string name;  // the manifest's own path, for messages
    std::filesystem::path folder;
    std::vector<File> files;
};

constexpr const char* kManifestEnd = "[end]";

Manifest readManifest(const SceneSource& source) {
    Manifest m;
    m.name = source.name;
    m.folder = std::filesystem::path(source.name).parent_path();
    std::istringstream in(source.text);
    int n = 0;
    bool ended = false;
    for (std::string line; std::getline(in, line);) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto bad = [&](const std::string& item, const std::string& why) { throw lineError(source.name, n, item, why); };
        if (ended) {
            if (line.find_first_not_of(" \t") != std::string::npos) bad(line, "a line after the manifest's [end]");
            continue;
        }
        if (line == kManifestEnd) {
            ended = true;
            continue;
        }
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            m.files.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        std::string open;
        std::vector<std::string> tokens = tokenize(line, open);
        if (!open.empty()) bad(open, "unterminated string");
        if (tokens.empty()) continue;
        if (m.files.empty()) bad(tokens[0], "a line before the first [file] of the manifest");
        const size_t from = line.find_first_not_of(" \t"), to = line.find_last_not_of(" \t");
        m.files.back().lines.push_back({line.substr(from, to - from + 1), std::move(tokens)});
    }
    // Cut short, it would list only some of what shipped, and the rest would go unchecked.
    if (!ended) throw SceneError(source.name + ": cut short; the build ends it with " + kManifestEnd);
    return m;
}

// The source of a file the manifest lists, or none.
const SceneSource* sourceOf(const Manifest& m, const Manifest::File& f, const std::vector<SceneSource>& sources) {
    const std::filesystem::path want = (m.folder / f.path).lexically_normal();
    for (const auto& s : sources)
        if (std::filesystem::path(s.name).lexically_normal() == want) return &s;
    return nullptr;
}

// Every file the build shipped is there. Files it did not ship load as well: they can only add.
void checkFilesPresent(const Manifest& m, const std::vector<SceneSource>& sources) {
    for (const auto& f : m.files)
        if (!sourceOf(m, f, sources))
            throw SceneError(visible((m.folder / f.path).string()) + ": missing; " + m.name +
                             " lists it among the game's scene files");
}

// Every line the build shipped is still in its file. A line cut short or taken out would leave a
// button unbound or a list short, which the game cannot tell from a puzzle not yet solved.
void checkLinesPresent(const Manifest& m, const std::vector<SceneSource>& sources,
                       const std::map<const SceneSource*, std::set<std::vector<std::string>>>& read) {
    for (const auto& f : m.files) {
        const SceneSource* s = sourceOf(m, f, sources);
        const auto& have = read.at(s);
        for (const auto& line : f.lines)
            if (!have.count(line.tokens))
                throw SceneError(s->name + ": " + visible(line.text) + ": no such line; " + m.name + " lists it");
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
        throw SceneError((supplied.playerFiles.empty() ? sceneFolder(sources) : supplied.playerFiles.back()) + ": " +
                         std::string(players[have.size()]->name) + ": no source line; the director's object carries " +
                         std::to_string(have.size()) + " sound players and the game uses " +
                         std::to_string(players.size()));
    // The first player plays one-shots with the clip it is handed; the others play their own.
    for (size_t k = 1; k < have.size(); ++k)
        if (!have[k]->clip())
            throw SceneError(supplied.playerFiles[k] + ": " + have[k]->name() +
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
    const SceneSource* listed = nullptr;
    for (const auto& s : sources)
        if (!listed && isSceneManifest(s)) listed = &s;
    std::optional<Manifest> manifest;
    if (listed) {
        manifest = readManifest(*listed);
        checkFilesPresent(*manifest, sources);
    }
    buildItems(director);
    Supplied supplied;
    std::map<const SceneSource*, std::set<std::vector<std::string>>> read;
    for (const auto& s : sources) {
        if (&s == listed) continue;
        Parser p(director, supplied, s.name);
        p.run(s.text);
        read[&s] = p.takeLines();
    }
    if (manifest) checkLinesPresent(*manifest, sources, read);
    checkSupplied(director, supplied, sources);
}

std::vector<SceneSource> readSceneFiles(const std::vector<std::filesystem::path>& files) {
    std::vector<SceneSource> sources;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw SceneError(path.string() + ": cannot read the scene file");
        std::ostringstream text;
        text << in.rdbuf();
        sources.push_back({path.string(), text.str()});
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
    throw SceneError("no scene folder at " + installed.string() + " or " + built.string() +
                     " (MANSION_SCENE_DIR names another)");
}

std::vector<std::filesystem::path> sceneFilesIn(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // Rooms keep their scene files in sub-folders (scene/rooms/).
    for (const auto& e : fs::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".scene") files.push_back(e.path());
    if (ec) throw SceneError(dir.string() + ": cannot read the scene folder (" + ec.message() + ")");
    if (files.empty()) throw SceneError(dir.string() + ": no scene files in the scene folder");
    std::sort(files.begin(), files.end());
    if (fs::is_regular_file(dir / kSceneManifest, ec)) files.insert(files.begin(), dir / kSceneManifest);
    return files;
}

std::vector<std::filesystem::path> defaultSceneFiles() { return sceneFilesIn(defaultSceneDir()); }

}  // namespace mansion
