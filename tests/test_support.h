#pragma once
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "scene/game.h"

namespace mansion::testing {

// The game's own scene files as text, with optional extra scene lines loaded last.
inline std::vector<SceneSource> sceneSources(const std::string& extra = {}) {
    std::vector<SceneSource> out;
    for (const auto& f : defaultSceneFiles()) {
        std::ifstream in(f, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out.push_back({f.string(), s.str()});
    }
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

inline MemoryPreferences& storeOf(Game& g) { return static_cast<MemoryPreferences&>(*g.engine().store); }

// What the store holds now, to start a second launch from.
inline std::map<std::string, int32_t> savedValues(Game& g) { return storeOf(g).values(); }

}  // namespace mansion::testing
