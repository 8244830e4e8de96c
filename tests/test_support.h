#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "director/save_keys.h"
#include "director/stage_sets.h"
#include "scene/game.h"
#include "tables/text_tables.h"

namespace mansion::testing {

// A fresh folder under the system's temporary folder, removed with all it holds, read-only
// sub-folders included, when the test is done with it.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix) {
        std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~ScratchDir() {
        if (path_.empty()) return;
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (const auto& e : fs::recursive_directory_iterator(path_, ec))
            if (e.is_directory(ec)) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // Empty when the folder could not be made.
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A file's bytes, and a file made to hold exactly `bytes`.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Every file under `dir`, by its path below it, with its bytes (folders as a marker): two of them
// equal show that nothing was changed or left beside a file.
inline std::map<std::string, std::string> folderBytes(const std::filesystem::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        out[e.path().lexically_relative(dir).string()] = e.is_regular_file() ? readBytes(e.path()) : "<folder>";
    return out;
}

// The game's own scene files as text, with optional extra scene lines loaded last.
inline std::vector<SceneSource> sceneSources(const std::string& extra = {}) {
    std::vector<SceneSource> out = readSceneFiles(defaultSceneFiles());
    if (!extra.empty()) out.push_back({"extra.scene", extra});
    return out;
}

// A game on an in-memory store holding `saved`, created with the scene but not started.
inline std::unique_ptr<Game> newGame(const std::map<std::string, int32_t>& saved = {},
                                     const std::string& extraScene = {}) {
    auto store = std::make_unique<MemoryPreferences>();
    for (const auto& [k, v] : saved) store->setInt(k, v);
    return std::make_unique<Game>(std::move(store), Settings{}, sceneSources(extraScene));
}

inline std::unique_ptr<Game> startedGame(const std::map<std::string, int32_t>& saved = {},
                                         const std::string& extraScene = {}) {
    auto g = newGame(saved, extraScene);
    g->start();
    return g;
}

// Every one of the seven slots of a save holds an item: the item of save code `code` in the first,
// other items in the rest (a save that names one item twice reads the later slots as empty).
inline void fillSaveSlots(std::map<std::string, int32_t>& saved, int32_t code) {
    saved["boxIN0"] = code;
    int k = 1;
    for (int32_t other : {1, 2, 3, 4, 5, 8, 17})
        if (other != code && k < 7) saved["boxIN" + std::to_string(k++)] = other;
}

// Points of record n as the catalogue gives them: what the saved record reads back as once earned.
inline int32_t recordPoints(int n) {
    const std::string key = "KIROpoiYOU" + std::to_string(n);
    for (const SavedValue& v : mansion::savedValues())
        if (*v.key == key) return v.intoRange(1);
    return 0;
}

// Hint nn's name for line 1 or 2 of page k, as the hint table has it ("S1xHS07x3").
inline std::string hintLineName(int line, int hint, int page) {
    return "S" + std::to_string(line) + "xHS" + (hint < 10 ? "0" : "") + std::to_string(hint) + "x" +
           std::to_string(page);
}

// The pages of hint nn in the hint table: its lines 1 of pages 0, 1, ... as far as they go.
inline int hintPages(int hint) {
    int pages = 0;
    while (tables::textTable(hintLineName(1, hint, pages))) ++pages;
    return pages;
}

inline MemoryPreferences& storeOf(Game& g) { return static_cast<MemoryPreferences&>(*g.engine().store); }

// What the store holds now, to start a second launch from.
inline std::map<std::string, int32_t> savedValues(Game& g) { return storeOf(g).values(); }

// Due times of the pending calls of one name, in run order.
inline std::vector<int64_t> dueTimes(Game& g, const std::string& name) {
    std::vector<int64_t> out;
    for (const auto& [due, n] : g.engine().scheduler.snapshot())
        if (n == name) out.push_back(due);
    return out;
}

inline std::vector<int64_t> at(int64_t ms) { return {ms}; }

// Every button of the input lock set off, or every one on.
inline bool lockedOut(GameDirector& d) {
    for (Button* b : lockSet(d))
        if (b->interactable()) return false;
    return true;
}

inline bool unlocked(GameDirector& d) {
    for (Button* b : lockSet(d))
        if (!b->interactable()) return false;
    return true;
}

}  // namespace mansion::testing
