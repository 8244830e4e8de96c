#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "director/fields.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

std::string loadError(const std::string& text) {
    try {
        auto sources = testing::sceneSources();
        sources.push_back({"bad.scene", text});
        Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
    } catch (const SceneError& e) {
        return e.what();
    }
    return "";
}

TEST(SceneLoader, ReferencesPointAtTheItemsOfTheirOwnNames) {
    Game g(std::make_unique<MemoryPreferences>(), Settings{}, testing::sceneSources());
    GameDirector& d = g.director();
    Scene& scene = g.engine().scene;
    EXPECT_EQ(d.ga001, scene.object("ga001"));
    EXPECT_EQ(d.ga1A, scene.picture("ga1A"));
    EXPECT_EQ(d.Papaudio, scene.clip("Papaudio"));
    for (const char* name : {"start", "netwaku", "HboL4", "TBK000"}) ASSERT_NE(scene.object(name), nullptr) << name;
    EXPECT_EQ(d.xstart, scene.object("start")->button());
    EXPECT_EQ(d.netwakubo, scene.object("netwaku")->button());
    EXPECT_EQ(d.tHboL4, scene.object("HboL4")->label());
    ASSERT_NE(d.xHboL4, nullptr);
    EXPECT_EQ(&d.xHboL4->owner(), scene.object("HboL4"));
    EXPECT_NE(scene.object("TBK000")->animation(), nullptr);
    EXPECT_EQ(d.ATBK000, nullptr);  // bound by the start routine, not by the scene
    EXPECT_EQ(scene.directorSources().size(), 9u);
    // Every reference field the scene covers is set.
    for (const FieldInfo& f : allFields()) {
        if (!f.isReference() || !f.fromScene()) continue;
        EXPECT_NE(fieldText(d, f.name), "none") << f.name;
    }
}

// The game's scene without the manifest and without one line, which an extra file may then give
// otherwise.
std::vector<SceneSource> sceneWithout(const std::string& file, const std::string& line, const std::string& extra) {
    std::vector<SceneSource> sources = testing::sceneSources(extra);
    std::erase_if(sources, isSceneManifest);
    auto at = std::find_if(sources.begin(), sources.end(),
                           [&](const SceneSource& s) { return std::filesystem::path(s.name).filename() == file; });
    EXPECT_NE(at, sources.end()) << file;
    const size_t place = at == sources.end() ? std::string::npos : at->text.find(line + "\n");
    EXPECT_NE(place, std::string::npos) << line;
    if (place != std::string::npos) at->text.erase(place, line.size() + 1);
    return sources;
}

TEST(SceneLoader, ValuesFlagsBindingsAndRefs) {
    Game g(std::make_unique<MemoryPreferences>(), Settings{},
           sceneWithout("title.scene", "bind xmenu wmenu",
                        "set ST00 2\n"
                        "set onitem \"剣 \\\"x\\\"\"\n"
                        "set item22 [1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5]\n"
                        // a speech line may be shorter: its missing cells read as ""
                        "set SSSno0 [\"a\", \" \", \"\"]  # a comment\n"
                        "show menu\n"
                        "disable xmenu\n"
                        "bind xmenu boOFF\n"
                        "picture ga001 ga4\n"
                        "text xTpasen \"50%\"\n"
                        "colour xTpasen 1 0.5 0 1\n"
                        "ref kara simage3\n"));
    GameDirector& d = g.director();
    EXPECT_EQ(d.ST00, 2);
    EXPECT_EQ(d.onitem, "剣 \"x\"");
    EXPECT_EQ(d.item22.size(), 19u);
    EXPECT_EQ(d.item22[18], 5);
    EXPECT_EQ(d.SSSno0.cells(), (std::vector<std::string>{"a", " ", ""}));
    EXPECT_TRUE(d.menu->shown());
    EXPECT_FALSE(d.xmenu->interactable());
    EXPECT_EQ(d.xmenu->handler(), "boOFF");
    EXPECT_TRUE(samePicture(d.ga001->image().picture(), d.ga4));
    EXPECT_EQ(d.xTpasen->text(), "50%");
    EXPECT_EQ(d.xTpasen->colour(), (Colour{1, 0.5f, 0, 1}));
    EXPECT_EQ(d.kara, d.simage3);
}

TEST(SceneLoader, MalformedLinesNameTheFileTheLineAndTheItem) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"show nosuch\n", "bad.scene:1: nosuch: no such scene object"},
        {"\n# fine\nfrobnicate ga0\n", "bad.scene:3: frobnicate: unknown scene command"},
        {"bind xbox0 NoSuchHandler\n", "bad.scene:1: NoSuchHandler: the director has no such method"},
        {"bind ga0 boOFF\n", "bad.scene:1: ga0: not a button field"},
        {"set ST00 abc\n", "bad.scene:1: abc: not a 32-bit integer"},
        {"set ST00 99999999999\n", "bad.scene:1: 99999999999: not a 32-bit integer"},
        {"set onitem \"open\n", "bad.scene:1: \"open: unterminated string"},
        {"set color1 1\n", "bad.scene:1: color1: not a value the scene can set"},
        {"set ga0 1\n", "bad.scene:1: ga0: not a value the scene can set"},
        {"set item22 [0, 0, 0]\n", "bad.scene:1: item22: array of 3 entries; the game uses 18"},
        {"set box [\"空\"]\n", "bad.scene:1: box: array of 1 entries; the game uses 7"},
        {"set boxjo [1 2]\n", "bad.scene:1: 2: expected , or ]"},
        {"picture ga0 nosuchpicture\n", "bad.scene:1: nosuchpicture: no such picture"},
        {"ref ga0 nosuchobject\n", "bad.scene:1: nosuchobject: no such scene object"},
        {"show\n", "bad.scene:1: show: takes 1 argument"},
        {"lock ga0\n", "bad.scene:1: ga0: not a button field"},
        {"hotspot nosuch\n", "bad.scene:1: nosuch: no such scene object"},
        {"animated ga001\n", "bad.scene:1: ga001: has no animation component field"},
        {"overlay GAbin2 extra\n", "bad.scene:1: overlay: takes 1 argument"},
        {"source wwwaudio\n", "bad.scene:1: wwwaudio: the director already has this sound player"},
        // Bytes a damaged file may hold show as escapes, so the reason still follows them.
        {"show ga0\n\0\0\0\0\n"s, "bad.scene:2: \\x00\\x00\\x00\\x00: unknown scene command"},
        {"bind xbox0 Bo\0x0\r\n"s, "bad.scene:1: Bo\\x00x0: the director has no such method"},
        {"text xTpasen \"\x1b[2J\n", "bad.scene:1: \"\\x1b[2J: unterminated string"},
        // An editor's byte-order mark would otherwise be shown as nothing before the first word.
        {"\xEF\xBB\xBFshow ga0\n",
         "bad.scene:1: a byte-order mark (U+FEFF) before the first line; scene files are plain UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(loadError(c.text), c.message) << c.text;
}

// The build's manifest names every file and line it shipped that a folder lacks; lines may differ
// in spacing and comments, and files or lines it does not list load as well.
TEST(SceneLoader, TheManifestNamesWhatTheFolderLacks) {
    struct Case {
        const char* listed;   // added to the manifest
        const char* added;    // added.scene beside it, when not null
        const char* message;  // after the folder's path; "" when the scene loads
    };
    const Case cases[] = {
        {"[added.scene]\nshow menu\n", "\t show   menu # the menu button\nshow menuX\n", ""},
        {"", "show menu\n", ""},
        {"[added.scene]\nshow menu\n", "hide menu\n", "/added.scene: show menu: no such line; "},
        {"[added.scene]\nshow menu\n", nullptr, "/added.scene: missing; "},
        {"[rooms/gone.scene]\n", nullptr, "/rooms/gone.scene: missing; "},
    };
    const std::string folder = defaultSceneDir().string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        std::vector<SceneSource> sources = testing::sceneSources();
        auto manifest = std::find_if(sources.begin(), sources.end(), isSceneManifest);
        ASSERT_NE(manifest, sources.end());
        manifest->text.insert(manifest->text.rfind("[end]"), c.listed);
        const std::string manifestName = manifest->name;
        if (c.added) sources.push_back({folder + "/added.scene", c.added});
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
            EXPECT_STREQ(c.message, "");
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(folder + c.message, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(manifestName), std::string::npos) << e.what();
        }
    }
}

// A manifest cut short would check only the files and lines it still lists: it is refused by name.
TEST(SceneLoader, AManifestCutShortOrWithMoreAfterItsEndIsRefused) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* message;  // after the manifest's path
    };
    const Case cases[] = {
        {"its end taken off", [](std::string& t) { t.erase(t.rfind("[end]")); }, ": cut short; "},
        {"cut in its last file", [](std::string& t) { t.resize(t.rfind("[end]") - 20); }, ": cut short; "},
        {"a line after its end", [](std::string& t) { t += "show menu\n"; }, ":"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SceneSource> sources = testing::sceneSources();
        auto manifest = std::find_if(sources.begin(), sources.end(), isSceneManifest);
        ASSERT_NE(manifest, sources.end());
        c.damage(manifest->text);
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(manifest->name + c.message, 0), 0u) << e.what();
        }
    }
}

// The scene with `text` added to the file of `file`'s name (the manifest kept: it cannot see
// added lines), and the added line's number there.
std::pair<std::vector<SceneSource>, std::string> sceneWithAdded(const std::string& file, const std::string& text) {
    std::vector<SceneSource> sources = testing::sceneSources();
    auto at = std::find_if(sources.begin(), sources.end(),
                           [&](const SceneSource& s) { return std::filesystem::path(s.name).filename() == file; });
    if (at == sources.end()) return {sources, "no file " + file};
    if (!at->text.empty() && at->text.back() != '\n') at->text += '\n';
    const std::string where = at->name + ":" + std::to_string(std::count(at->text.begin(), at->text.end(), '\n') + 1);
    at->text += text;
    return {sources, where};
}

// Where the line of that text is in the game's scene file of that name.
std::string placeOf(const std::string& file, const std::string& line) {
    for (const SceneSource& s : testing::sceneSources()) {
        if (std::filesystem::path(s.name).filename() != file) continue;
        std::istringstream in(s.text);
        int n = 0;
        for (std::string l; std::getline(in, l);)
            if (++n, l == line) return s.name + ":" + std::to_string(n);
    }
    return "no line " + line + " in " + file;
}

// Across the folder a button calls one handler and a sound player has one clip: a line that gives
// another is refused naming both lines. A line repeated, or a value set again, loads.
TEST(SceneLoader, AButtonHasOneHandlerAndASoundPlayerOneClip) {
    struct Case {
        const char* file;
        const char* added;
        const char* message;  // after the added line's place, with @ for the first line's; "" when it loads
        const char* firstFile;
        const char* firstLine;
    };
    const Case cases[] = {
        {"vases.scene", "bind xkabinL1 wkabin1\n",
         ": xkabinL1: bound to wkabin1 here, but @ binds it to wkabinL1; a button calls one handler", "vases.scene",
         "bind xkabinL1 wkabinL1"},
        {"world.scene", "bind xmenu boOFF\n",
         ": xmenu: bound to boOFF here, but @ binds it to wmenu; a button calls one handler", "title.scene",
         "bind xmenu wmenu"},
        {"world.scene", "clip SA1audio wwwaudio\n",
         ": SA1audio: given the clip wwwaudio here, but @ gives it SA1audio; a sound player has one clip", "core.scene",
         "clip SA1audio SA1audio"},
        {"vases.scene", "bind xkabinL1 wkabinL1\n", "", "", ""},
        {"core.scene", "clip SA1audio SA1audio\n", "", "", ""},
        {"core.scene", "set ST00 3\nset ST00 5\n", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.added);
        auto [sources, where] = sceneWithAdded(c.file, c.added);
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
            EXPECT_STREQ(c.message, "");
            if (std::string(c.added).starts_with("set")) {
                EXPECT_EQ(g.director().ST00, 5);  // the later stands
            }
        } catch (const SceneError& e) {
            std::string message = c.message;
            if (auto at = message.find('@'); at != std::string::npos)
                message.replace(at, 1, placeOf(c.firstFile, c.firstLine));
            EXPECT_EQ(e.what(), where + message);
        }
    }
}

// The manifest is the build's: each scene file once as [path] and its lines, [end] last. One made
// otherwise is refused by the line where it goes wrong, never read as far as it can be.
TEST(SceneLoader, AManifestNotAsTheBuildWritesItIsRefusedByItsLine) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
        const char* message;  // after "manifest:N: ", N the first line the edit changed
    };
    auto before = [](std::string added) { return [added](std::string& t) { t.insert(t.rfind("[end]"), added); }; };
    const Case cases[] = {
        {"itself listed", before("[manifest]\n"), "[manifest]: the manifest lists itself among the scene files"},
        {"an empty path", before("[]\n"), "[]: a [file] line without a file"},
        {"a path out of the folder", before("[../core.scene]\n"),
         "[../core.scene]: not a plain path inside the scene folder"},
        {"an absolute path", before("[/etc/core.scene]\n"),
         "[/etc/core.scene]: not a plain path inside the scene folder"},
        {"a doubled slash", before("[rooms//vases.scene]\n"),
         "[rooms//vases.scene]: not a plain path inside the scene folder"},
        {"a dot", before("[./core.scene]\n"), "[./core.scene]: not a plain path inside the scene folder"},
        {"not a scene file", before("[notes.txt]\n"), "[notes.txt]: not a scene file (.scene)"},
        {"a file twice", before("[core.scene]\n"), "[core.scene]: listed twice; line @ lists it first"},
        {"a comment after a path", before("[added.scene] # new\n"),
         "[added.scene] # new: not a [file] line: the build writes [path]"},
        {"a bracket left open", before("[added.scene\n"), "[added.scene: not a [file] line: the build writes [path]"},
        {"an open string", before("set onitem \"open\n"), "\"open: unterminated string"},
        {"a line before the first file", [](std::string& t) { t.insert(t.find("\n[") + 1, "show menu\n"); },
         "show menu: a line before the first [file] of the manifest"},
        {"a byte-order mark", [](std::string& t) { t.insert(0, "\xEF\xBB\xBF"); },
         "a byte-order mark (U+FEFF) before the first line; scene files are plain UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SceneSource> sources = testing::sceneSources();
        auto manifest = std::find_if(sources.begin(), sources.end(), isSceneManifest);
        ASSERT_NE(manifest, sources.end());
        const std::string original = manifest->text;
        c.edit(manifest->text);
        size_t changed = 0;
        while (changed < original.size() && original[changed] == manifest->text[changed]) ++changed;
        const int line = static_cast<int>(std::count(original.begin(), original.begin() + changed, '\n')) + 1;
        std::string message = manifest->name + ":" + std::to_string(line) + ": " + c.message;
        if (auto at = message.find('@'); at != std::string::npos) {
            const size_t first = original.find("\n[core.scene]\n");
            message.replace(at, 1, std::to_string(std::count(original.begin(), original.begin() + first, '\n') + 2));
        }
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
            ADD_FAILURE() << "loaded";
        } catch (const SceneError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
}

// A manifest damaged at random, by bytes changed, lines moved, doubled or cut, and files listed
// that the folder has (the manifest among them), loads or is refused: never anything else.
TEST(SceneLoader, AManifestDamagedAtRandomLoadsOrIsRefused) {
    const std::vector<SceneSource> shipped = testing::sceneSources();
    auto manifest = std::find_if(shipped.begin(), shipped.end(), isSceneManifest);
    ASSERT_NE(manifest, shipped.end());
    const std::string folder = std::filesystem::path(manifest->name).parent_path().string();
    std::vector<std::string> listable;
    for (const SceneSource& s : shipped) listable.push_back("[" + s.name.substr(folder.size() + 1) + "]\n");
    std::mt19937_64 rng(43);
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const char bytes[] = {'[', ']', '\n', '\r', ' ', '"', '#', '/', '.', '\0', '\xEF'};
    int refused = 0;
    for (int run = 0; run < 300; ++run) {
        std::vector<SceneSource> sources = shipped;
        std::string& text = sources[static_cast<size_t>(manifest - shipped.begin())].text;
        for (size_t n = 1 + below(3); n > 0; --n) {
            const size_t at = below(text.size());
            const size_t lineStart = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
            const size_t lineEnd = std::min(text.find('\n', at), text.size() - 1) + 1;
            switch (below(5)) {
            case 0:
                text[at] = bytes[below(sizeof bytes)];
                break;
            case 1:
                text.insert(at, 1, bytes[below(sizeof bytes)]);
                break;
            case 2:
                text.insert(lineStart, text.substr(lineStart, lineEnd - lineStart));
                break;
            case 3:
                text.resize(at);
                break;
            default:
                text.insert(lineStart, listable[below(listable.size())]);
            }
            if (text.empty()) text = "[end]\n";
        }
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
        } catch (const SceneError& e) {
            ++refused;
            EXPECT_LT(std::string(e.what()).size(), 400u) << e.what();
        }
    }
    EXPECT_GT(refused, 100);
}

// Blanks after a path or [end], and a manifest with CRLF line ends, read as the build's own.
TEST(SceneLoader, BlanksAndLineEndsAroundTheManifestsLinesLoad) {
    for (const char* blanks : {" ", "\t \t", "\r"}) {
        SCOPED_TRACE(::testing::PrintToString(blanks));
        std::vector<SceneSource> sources = testing::sceneSources();
        auto manifest = std::find_if(sources.begin(), sources.end(), isSceneManifest);
        ASSERT_NE(manifest, sources.end());
        std::string text;
        std::istringstream in(manifest->text);
        for (std::string l; std::getline(in, l);) text += l + blanks + "\n";
        manifest->text = text;
        EXPECT_NO_THROW(Game(std::make_unique<MemoryPreferences>(), Settings{}, sources));
    }
}

// A message quotes a short piece of a line, however long the line: a pasted megabyte gives a line
// of a message.
TEST(SceneLoader, AMessageQuotesAShortPieceOfALongLine) {
    const std::string longWord(2 << 20, 'A');
    auto refusal = [](std::vector<SceneSource> sources) {
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
        } catch (const SceneError& e) {
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    std::vector<std::string> messages = {
        loadError("show " + longWord + "\n"),
        loadError("set onitem \"" + longWord + "\n"),
        refusal(sceneWithAdded("title.scene", "bind xmenu " + longWord + "\n").first),
    };
    std::vector<SceneSource> listed = testing::sceneSources();
    auto manifest = std::find_if(listed.begin(), listed.end(), isSceneManifest);
    ASSERT_NE(manifest, listed.end());
    manifest->text.insert(manifest->text.rfind("[end]"), "show " + longWord + "\n");
    messages.push_back(refusal(listed));
    manifest->text = "[" + longWord + ".scene]\n[end]\n";
    messages.push_back(refusal(listed));
    for (const std::string& m : messages) {
        EXPECT_LT(m.size(), 300u) << m.substr(0, 300);
        EXPECT_NE(m.find("AAAAAAAAAAAAAAAAAAAAAAAA…"), std::string::npos) << m.substr(0, 300);
    }
}

#ifdef MANSION_CMAKE
// A scene file edited after the build does not reach an install of that build: the install takes
// the folder the build made, whose files match its manifest, so the installed game still starts.
TEST(SceneInstall, ASceneFileEditedAfterTheBuildInstallsAsTheBuildMadeIt) {
    namespace fs = std::filesystem;
    testing::ScratchDir scratch("mansion-scene-install");
    ASSERT_FALSE(scratch.path().empty());
    const fs::path src = scratch.path() / "src", build = scratch.path() / "build", prefix = scratch.path() / "prefix";
    // The build's scene part alone: no host, tests or benchmarks to compile.
    fs::create_directories(src);
    fs::copy_file(fs::path(MANSION_SOURCE_DIR) / "CMakeLists.txt", src / "CMakeLists.txt");
    fs::copy(fs::path(MANSION_SOURCE_DIR) / "scene", src / "scene", fs::copy_options::recursive);
    const std::string cmake = std::string("'") + MANSION_CMAKE + "'", log = (scratch.path() / "log").string();
    auto run = [&](const std::string& args) {
        return std::system((cmake + " " + args + " >>'" + log + "' 2>&1").c_str());
    };
    const auto read = testing::readBytes;
    ASSERT_EQ(run("-S '" + src.string() + "' -B '" + build.string() + "' -DBUILD_TESTING=OFF -DMANSION_BENCH=OFF"), 0)
        << read(log);

    const fs::path vases = src / "scene" / "rooms" / "vases.scene";
    std::string edited = read(vases);
    const std::string line = "bind xkabinL1 wkabinL1\n";
    ASSERT_NE(edited.find(line), std::string::npos);
    edited.erase(edited.find(line), line.size());
    std::ofstream(vases, std::ios::binary | std::ios::trunc) << edited;

    ASSERT_EQ(run("--install '" + build.string() + "' --prefix '" + prefix.string() + "'"), 0) << read(log);
    const fs::path installed = prefix / "share" / "mansion" / "scene";
    EXPECT_TRUE(read(installed / "rooms" / "vases.scene") == read(build / "scene" / "rooms" / "vases.scene"))
        << "the installed vases.scene is not the build's";
    EXPECT_NO_THROW(Game(std::make_unique<MemoryPreferences>(), Settings{}, sceneFilesIn(installed)));
}
#endif

// An empty scene folder is named by its path.
TEST(SceneLoader, AnEmptyFolderIsNamed) {
    testing::ScratchDir dir("mansion-empty-scene");
    ASSERT_FALSE(dir.path().empty());
    const char* before = std::getenv("MANSION_SCENE_DIR");
    const std::string saved = before ? before : "";
    ::setenv("MANSION_SCENE_DIR", dir.path().c_str(), 1);
    std::string message;
    try {
        Game g(std::make_unique<MemoryPreferences>());
    } catch (const SceneError& e) {
        message = e.what();
    }
    if (before)
        ::setenv("MANSION_SCENE_DIR", saved.c_str(), 1);
    else
        ::unsetenv("MANSION_SCENE_DIR");
    EXPECT_EQ(message, dir.path().string() + ": no scene files in the scene folder");
}

// The game's scene with one file changed: a line taken out, two lines swapped, or a line added
// at its end, and no manifest to name what was taken out. The message names where the fault lies:
// the file and line, the file, or (for a line that no file has) the scene folder.
TEST(SceneLoader, WhatTheCodeTakesUnlookedIsCheckedWhenTheSceneLoads) {
    enum class Edit { Remove, Swap, Append };
    enum class At { Line, File, Folder };
    struct Case {
        const char* file;
        Edit edit;
        const char* line;
        const char* other;  // Swap: the second line; Remove: a second line to take out, or ""
        At at;
        const char* atLine;  // At::Line: the line the message points at, after the edit
        const char* message;
    };
    const Case cases[] = {
        // The how-to pages and the return to the title play these animations.
        {"viewer.scene", Edit::Remove, "animated TBK000", "", At::Folder, "",
         "TBK000: no animated line in any scene file; the game plays ATBK000"},
        {"title.scene", Edit::Remove, "animated white00", "", At::Folder, "",
         "white00: no animated line in any scene file; the game plays Awhite00"},
        // The sound players are bound by their place.
        {"core.scene", Edit::Swap, "source TAIm01audio", "source TAIm02audio", At::Line, "source TAIm02audio",
         "TAIm02audio: out of place: the director's sound player 1 is TAIm01audio"},
        {"core.scene", Edit::Swap, "source audioSource", "source LbaMIYUaudio", At::Line, "source LbaMIYUaudio",
         "LbaMIYUaudio: out of place: the director's sound player 0 is audioSource"},
        {"core.scene", Edit::Remove, "source SA1audio", "", At::Line, "source HHaudio",
         "HHaudio: out of place: the director's sound player 4 is SA1audio"},
        {"core.scene", Edit::Remove, "source LbaMIYUaudio", "clip LbaMIYUaudio LbaMIYUaudio", At::File, "",
         "LbaMIYUaudio: no source line; the director's object carries 8 sound players and the game uses 9"},
        {"core.scene", Edit::Append, "source Papaudio", "", At::Line, "source Papaudio",
         "Papaudio: the director has only 9 sound players"},
        {"core.scene", Edit::Remove, "clip HHaudio HHaudio", "", At::File, "",
         "HHaudio: no clip line; the game plays this sound player's own clip"},
        // Arrays shorter than the entries the game reads, by the catalogue's lengths.
        {"core.scene", Edit::Append, "set Lpassnum [0, 0, 0]", "", At::Line, "set Lpassnum [0, 0, 0]",
         "Lpassnum: array of 3 entries; the game uses 4"},
        {"core.scene", Edit::Append, "set Tpassnum [\"Ω\"]", "", At::Line, "set Tpassnum [\"Ω\"]",
         "Tpassnum: array of 1 entries; the game uses 5"},
        {"core.scene", Edit::Append, "set HINT [0]", "", At::Line, "set HINT [0]",
         "HINT: array of 1 entries; the game uses 14"},
        // Every button has a tap handler: one left unbound would never answer.
        {"chairs.scene", Edit::Remove, "bind xisuRa1 wisuRa1", "", At::Folder, "",
         "xisuRa1: no bind line in any scene file; a tap on it would do nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.line);
        std::vector<SceneSource> sources = testing::sceneSources();
        std::erase_if(sources, isSceneManifest);
        auto file = std::find_if(sources.begin(), sources.end(), [&](const SceneSource& s) {
            return std::filesystem::path(s.name).filename() == c.file;
        });
        ASSERT_NE(file, sources.end());
        std::vector<std::string> lines;
        std::istringstream in(file->text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        auto find = [&](const std::string& text) { return std::find(lines.begin(), lines.end(), text); };
        if (c.edit == Edit::Append) {
            lines.push_back(c.line);
        } else {
            auto first = find(c.line);
            ASSERT_NE(first, lines.end());
            if (c.edit == Edit::Remove) {
                lines.erase(first);
                if (*c.other) {
                    auto second = find(c.other);
                    ASSERT_NE(second, lines.end());
                    lines.erase(second);
                }
            } else {
                auto second = find(c.other);
                ASSERT_NE(second, lines.end());
                std::iter_swap(first, second);
            }
        }
        file->text.clear();
        for (const auto& l : lines) file->text += l + "\n";

        std::string where = c.at == At::Folder ? defaultSceneDir().string() : file->name;
        if (c.at == At::Line) {
            auto at = find(c.atLine);
            ASSERT_NE(at, lines.end());
            where += ":" + std::to_string(at - lines.begin() + 1);
        }
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, sources);
            ADD_FAILURE() << "the scene loaded";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), where + ": " + c.message);
        }
    }
}

// Every object with an animation field has its component bound by the start routine.
TEST(SceneLoader, TheStartRoutineBindsEveryAnimationAndSoundPlayer) {
    auto g = testing::startedGame();
    GameDirector& d = g->director();
    for (const FieldInfo* f : fieldsOf(FieldKind::Anim)) {
        const FieldInfo* carrier = animatedObjectOf(*f);
        const Animation* a = d.*std::get<Animation * GameDirector::*>(f->member);
        if (!carrier) {
            EXPECT_EQ(a, nullptr) << f->name;
            continue;
        }
        ASSERT_NE(a, nullptr) << f->name;
        EXPECT_EQ(&a->owner(), d.*std::get<SceneObject * GameDirector::*>(carrier->member)) << f->name;
    }
    size_t place = 0;
    for (const FieldInfo* f : fieldsOf(FieldKind::Source)) {
        const AudioSource* s = d.*std::get<AudioSource * GameDirector::*>(f->member);
        ASSERT_NE(s, nullptr) << f->name;
        EXPECT_EQ(s->name(), f->name);
        EXPECT_EQ(s, g->engine().scene.directorSources().at(place++));
    }
    EXPECT_EQ(place, 9u);
}

// A scene folder may hold links and folders where files should be: each is refused by its path,
// never a crash, and a manifest in the wrong shape is not read as none.
TEST(SceneLoader, WhatIsNoFileIsRefusedByItsPath) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* named;
        const char* why;
    };
    const Case cases[] = {
        {"a link round in a loop", [](const fs::path& d) { fs::create_symlink("x.scene", d / "x.scene"); }, "x.scene",
         "cannot read the scene file (Too many levels of symbolic links)"},
        {"a link to nothing", [](const fs::path& d) { fs::create_symlink("/nonexistent", d / "y.scene"); }, "y.scene",
         "cannot read the scene file (No such file or directory)"},
        {"a folder for the manifest",
         [](const fs::path& d) {
             fs::remove(d / "manifest");
             fs::create_directory(d / "manifest");
         },
         "manifest", "cannot read the scene file (not a file)"},
        {"a manifest linked to itself",
         [](const fs::path& d) {
             fs::remove(d / "manifest");
             fs::create_symlink("manifest", d / "manifest");
         },
         "manifest", "cannot read the scene file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchDir scratch("mansion-scene-links");
        const fs::path dir = scratch.path() / "scene";
        fs::copy(defaultSceneDir(), dir, fs::copy_options::recursive);
        c.make(dir);
        std::string message;
        try {
            Game g(std::make_unique<MemoryPreferences>(), Settings{}, readSceneFiles(sceneFilesIn(dir)));
        } catch (const SceneError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, (dir / c.named).string() + ": " + c.why);
    }
}

TEST(SceneLoader, MissingFileIsReported) {
    try {
        Game g(std::make_unique<MemoryPreferences>(), Settings{},
               std::vector<std::filesystem::path>{"/nonexistent/x.scene"});
        FAIL();
    } catch (const SceneError& e) {
        EXPECT_STREQ(e.what(), "/nonexistent/x.scene: cannot read the scene file");
    }
}

// The text tables are reachable cell by cell through the lookup by name.
TEST(TextLookup, CellsByName) {
    Engine engine;
    GameDirector d(engine);
    EXPECT_EQ(fieldText(d, "S1xHS00x0[13]"), "しょ");
    EXPECT_EQ(fieldText(d, "SSS2m2no1A[8]"), "頑");
    EXPECT_EQ(fieldText(d, "SSS2m2no2D[14]"), "\xE2\x9D\xA4\xEF\xB8\x8E");
    EXPECT_EQ(d.S2xHS02x4.size(), 17u);
    EXPECT_EQ(d.eKIROw1A.empty(), false);
}

// Pointing a page pointer at a line shares the line: a later change is seen through the pointer.
TEST(TextLookup, PagePointersShareTheLinesTheyPointAt) {
    Engine engine;
    GameDirector d(engine);
    d.SSS1 = d.S1xHS03x2;
    d.SSS1H00 = d.S1xHS05x0;
    EXPECT_TRUE(d.SSS1.sameArray(d.S1xHS03x2));
    d.S1xHS03x2[0] = "変";
    EXPECT_EQ(d.SSS1[0], "変");
    d.SSS1 = d.SSS1H00;
    EXPECT_TRUE(d.SSS1.sameArray(d.S1xHS05x0));
    EXPECT_EQ(cellOf(d.SSS1, 40), "");  // a missing cell reads as empty
}

// Every hotspot and arrow the input lock switches answers a tap: a scene line binds it to a
// handler that exists (a binding to a missing handler does not load at all).
TEST(SceneLoader, EveryLockedButtonIsBound) {
    auto g = testing::newGame();
    for (Button* b : lockSet(g->director())) EXPECT_FALSE(b->handler().empty()) << b->owner().name();
}

}  // namespace
}  // namespace mansion
