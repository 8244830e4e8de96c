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

// The build's list of the scene files it ships and their lines, at the top of the scene folder.
inline constexpr const char* kSceneManifest = "manifest";

// Builds the scene around a freshly created director: one item for every reference field (each
// refers by default to the item of its own name), then the scene files in order, which bind
// buttons, set the objects' first flags and pictures and replace public fields' defaults.
// Given the manifest among the files, every file and line it lists must be there, before any line
// runs. A button is bound to one handler and a sound player given one clip across the files; the
// scene is then checked for what the code takes from it (sound players, animations, every button
// bound). Throws SceneError naming the file, the line and a short piece of the item.
void loadScene(GameDirector& director, const std::vector<std::filesystem::path>& files);

// The same from text already in memory (tests); `name` stands for the file in messages.
struct SceneSource {
    std::string name;
    std::string text;
};
void loadScene(GameDirector& director, const std::vector<SceneSource>& sources);

// Whether the source is a folder's manifest rather than a scene file.
inline bool isSceneManifest(const SceneSource& source) {
    return std::filesystem::path(source.name).filename() == kSceneManifest;
}

// Reads scene files into memory; SceneError when one cannot be read.
std::vector<SceneSource> readSceneFiles(const std::vector<std::filesystem::path>& files);

// The folder of the game's own scene: MANSION_SCENE_DIR, else the one found from the running
// binary (<bin>/../share/mansion/scene for an install, <bin>/scene for a build tree).
std::filesystem::path defaultSceneDir();

// The scene files of a folder and its sub-folders, in load order, after the folder's manifest when
// it has one; SceneError when the folder cannot be read or holds no scene file.
std::vector<std::filesystem::path> sceneFilesIn(const std::filesystem::path& dir);

// The game's own scene files: those of defaultSceneDir().
std::vector<std::filesystem::path> defaultSceneFiles();

}  // namespace mansion
