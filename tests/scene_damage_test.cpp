// The built scene folder damaged as a bad copy or a broken install leaves it: files gone, lines
// taken out, files cut short. Each damaged folder is refused with a message naming a damaged file,
// or the whole game still plays from a first launch to the escape.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/play_support.h"

namespace mansion::testing {
namespace {

namespace fs = std::filesystem;

struct Edit {
    enum Kind { Remove, DeleteLine, CutShort } kind;
    std::string file;  // relative to the folder
    size_t at = 0;     // DeleteLine: the line (from 0); CutShort: the bytes kept
};

std::string describe(const std::vector<Edit>& edits) {
    std::string out;
    for (const Edit& e : edits)
        out += (e.kind == Edit::Remove       ? "remove "
                : e.kind == Edit::DeleteLine ? "delete line " + std::to_string(e.at + 1) + " of "
                                             : "cut to " + std::to_string(e.at) + " bytes ") +
               e.file + "; ";
    return out;
}

// The built folder as it is: each file's path relative to it and its bytes.
const std::map<std::string, std::string>& builtFolder() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> out;
        const fs::path dir = defaultSceneDir();
        for (const SceneSource& s : readSceneFiles(sceneFilesIn(dir)))
            out[fs::path(s.name).lexically_relative(dir).string()] = s.text;
        return out;
    }();
    return files;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

size_t lineOf(const std::string& file, const std::string& line) {
    const auto lines = linesOf(builtFolder().at(file));
    for (size_t k = 0; k < lines.size(); ++k)
        if (lines[k] == line) return k;
    ADD_FAILURE() << file << " has no line " << line;
    return lines.size();
}

void writeFolder(const fs::path& dir, const std::vector<Edit>& edits) {
    std::map<std::string, std::string> files = builtFolder();
    for (const Edit& e : edits) {
        std::string& text = files.at(e.file);
        if (e.kind == Edit::Remove) {
            files.erase(e.file);
        } else if (e.kind == Edit::CutShort) {
            text.resize(e.at);
        } else {
            std::vector<std::string> lines = linesOf(text);
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(e.at));
            text.clear();
            for (const auto& l : lines) text += l + "\n";
        }
    }
    fs::remove_all(dir);
    for (const auto& [name, text] : files) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
}

// Empty when the folder plays the whole route to the clear screen; otherwise the loader's message,
// or what went wrong on the way.
std::string playOrRefusal(const fs::path& dir) {
    static const std::vector<PlayStep> route = replayFile("whole_game.replay");
    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>(std::make_unique<MemoryPreferences>(), Settings{},
                                      readSceneFiles(sceneFilesIn(dir)));
    } catch (const SceneError& e) {
        return e.what();
    }
    game->start();
    if (!replay(*game, route)) return "loaded, but a tap of the route was refused";
    if (game->director().KIROpoiYOU36 != 15 || !game->director().clearG->shown())
        return "loaded, but the route does not reach the clear screen";
    return "";
}

// Refused naming one of the damaged files, or played to the end.
void expectRefusedOrPlayed(const fs::path& dir, const std::vector<Edit>& edits) {
    SCOPED_TRACE(describe(edits));
    writeFolder(dir, edits);
    const std::string got = playOrRefusal(dir);
    if (got.empty()) return;
    bool named = false;
    for (const Edit& e : edits) named = named || got.find((dir / e.file).string()) != std::string::npos;
    EXPECT_TRUE(named) << got;
}

class SceneDamage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(scratch.path().empty()); }
    ScratchDir scratch{"mansion-scene-damage"};
    const fs::path dir = scratch.path() / "scene";
};

// Damage a copy or an install can do, and damage that does no harm: what each one must come to.
TEST_F(SceneDamage, NamedCasesAreRefusedOrPlay) {
    struct Case {
        std::vector<Edit> edits;
        const char* refusal;  // the message after the damaged file's path; "" when the game plays
    };
    const size_t bindRa1 = lineOf("rooms/chairs.scene", "bind xisuRa1 wisuRa1");
    const std::string& wall4 = builtFolder().at("rooms/wall4.scene");
    const size_t wall4LastLine = wall4.rfind('\n', wall4.size() - 2) + 1;
    const std::string manifest = kSceneManifest;
    const Case cases[] = {
        {{{Edit::Remove, "rooms/chairs.scene"}}, ": missing; "},
        {{{Edit::Remove, "rooms/stairs.scene"}}, ": missing; "},
        {{{Edit::Remove, "rooms/vases.scene"}}, ": missing; "},
        {{{Edit::Remove, "rooms/wall4.scene"}}, ": missing; "},
        {{{Edit::Remove, "world.scene"}}, ": missing; "},
        {{{Edit::DeleteLine, "rooms/chairs.scene", bindRa1}}, ": bind xisuRa1 wisuRa1: no such line; "},
        {{{Edit::DeleteLine, "rooms/chairs.scene", lineOf("rooms/chairs.scene", "lock xisuRa1")}},
         ": lock xisuRa1: no such line; "},
        {{{Edit::CutShort, "rooms/wall4.scene", wall4LastLine}}, ": titlehide nezi4S3: no such line; "},
        // A comment taken out, the manifest gone or short of a line only loses what names the damage.
        {{{Edit::DeleteLine, "rooms/chairs.scene", 0}}, ""},
        {{{Edit::Remove, manifest}}, ""},
        {{{Edit::DeleteLine, manifest, lineOf(manifest, "bind xisuRa1 wisuRa1")}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.edits));
        writeFolder(dir, c.edits);
        const std::string got = playOrRefusal(dir);
        if (!*c.refusal)
            EXPECT_EQ(got, "");
        else
            EXPECT_EQ(got.rfind((dir / c.edits[0].file).string() + c.refusal, 0), 0u) << got;
    }
}

// Whatever a line does, the manifest misses it when it is taken out: one line of each kind the
// scene holds, the first that its file has once, is named as missing.
TEST_F(SceneDamage, EachKindOfLineTakenOutIsNamed) {
    const char* const kinds[] = {"show",   "hide", "enable",  "bind",    "picture",   "text",     "colour", "clip",
                                 "source", "lock", "hotspot", "overlay", "titlehide", "animated", "set"};
    std::set<std::string> held;
    for (const auto& [name, text] : builtFolder())
        if (name != kSceneManifest)
            for (const std::string& l : linesOf(text)) {
                std::istringstream words(l);
                std::string first;
                if (words >> first && first[0] != '#') held.insert(first);
            }
    EXPECT_EQ(held, std::set<std::string>(std::begin(kinds), std::end(kinds)));
    for (const std::string kind : kinds) {
        SCOPED_TRACE(kind);
        std::string file, line;
        for (const auto& [name, text] : builtFolder()) {
            if (name == kSceneManifest) continue;
            const auto lines = linesOf(text);
            for (const std::string& l : lines)
                if (l.starts_with(kind + " ") && std::count(lines.begin(), lines.end(), l) == 1) {
                    file = name, line = l;
                    break;
                }
            if (!file.empty()) break;
        }
        ASSERT_FALSE(file.empty());
        writeFolder(dir, {{Edit::DeleteLine, file, lineOf(file, line)}});
        const std::string got = playOrRefusal(dir);
        EXPECT_EQ(got.rfind((dir / file).string() + ": " + excerpt(line) + ": no such line; ", 0), 0u) << got;
    }
}

// Every file of the folder taken out in turn.
TEST_F(SceneDamage, EachFileRemoved) {
    ASSERT_GT(builtFolder().size(), 10u);
    for (const auto& [name, text] : builtFolder()) expectRefusedOrPlayed(dir, {{Edit::Remove, name}});
}

// Seeded random damage: one to three lines taken out or files cut short, in any files.
TEST_F(SceneDamage, SeededLinesDeletedAndFilesCutShort) {
    std::vector<std::string> names;
    for (const auto& [name, text] : builtFolder()) names.push_back(name);
    std::mt19937_64 rng(19);
    auto below = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    for (int run = 0; run < 150; ++run) {
        std::vector<Edit> edits;
        std::map<std::string, bool> touched;
        for (size_t n = 1 + below(3); edits.size() < n;) {
            const std::string& file = names[below(names.size())];
            const std::string& text = builtFolder().at(file);
            if (touched[file] || text.empty()) continue;
            touched[file] = true;
            if (below(2) == 0)
                edits.push_back({Edit::DeleteLine, file, below(linesOf(text).size())});
            else
                edits.push_back({Edit::CutShort, file, below(text.size())});
        }
        expectRefusedOrPlayed(dir, edits);
    }
}

}  // namespace
}  // namespace mansion::testing
