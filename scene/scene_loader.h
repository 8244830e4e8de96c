#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mansion {

class GameDirector;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Builds the scene around a freshly created director: one item for every reference field (each
// refers by default to the item of its own name), then the scene files in order, which bind
// buttons, set the objects' first flags and pictures and replace public fields' defaults.
// Throws SceneError naming the file, the line and the item.
void loadScene(GameDirector& director, const std::vector<std::filesystem::path>& files);

// The same from text already in memory (tests); `name` stands for the file in messages.
struct SceneSource {
    std::string name;
    std::string text;
};
void loadScene(GameDirector& director, const std::vector<SceneSource>& sources);

// Reads scene files into memory; SceneError when one cannot be read.
std::vector<SceneSource> readSceneFiles(const std::vector<std::filesystem::path>& files);

// The folder of the game's own scene: MANSION_SCENE_DIR, else the one found from the running
// binary (<bin>/../share/mansion/scene for an install, <bin>/scene for a build tree).
std::filesystem::path defaultSceneDir();

// The game's own scene files, in load order.
std::vector<std::filesystem::path> defaultSceneFiles();

}  // namespace mansion
