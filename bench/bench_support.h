#pragma once
// What the benchmarks share.
#include <vector>

#include "scene/game.h"

namespace mansion::bench {

// The scene files read once, so the loops measure the game and not the disk.
inline const std::vector<SceneSource>& sceneText() {
    static const std::vector<SceneSource> text = readSceneFiles(defaultSceneFiles());
    return text;
}

}  // namespace mansion::bench
