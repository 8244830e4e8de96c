#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "director/game_director.h"
#include "platform/engine.h"
#include "scene/scene_loader.h"

namespace mansion {

// The engine's side of the game: creates the director with the scene, starts it, and delivers
// taps, time and pause/resume the way a device would. Every delivered event ends with a flush of
// the store, so a crash between events never loses a save.
class Game {
public:
    Game(std::unique_ptr<PreferenceStore> store, Settings settings = {},
         const std::vector<std::filesystem::path>& sceneFiles = defaultSceneFiles());
    Game(std::unique_ptr<PreferenceStore> store, Settings settings, const std::vector<SceneSource>& scene);

    Engine& engine() { return engine_; }
    GameDirector& director() { return director_; }

    // The start routine (once).
    void start();

    struct TapResult {
        bool delivered = false;
        std::string message;  // why a tap was refused
    };
    // NAME is the scene object carrying the button, the button field, or the handler bound to it.
    // A hidden object or a non-interactable button refuses the tap and nothing happens, and so
    // does every tap while the game is paused.
    TapResult tap(std::string_view name);
    // Advances the game clock, running every delayed step that falls due; a paused game keeps
    // still and its clock does not move.
    void advance(int64_t ms);
    // The app goes to the background (the store folds its log into the file there) and comes back.
    void pause();
    void resume();
    bool paused() const { return paused_; }
    // A moment between events, when no tap waits: the store's checkpoint runs here once it is due.
    // True from idleWorkDue() means a host should give the game such a moment soon.
    void idle();
    bool idleWorkDue() const { return engine_.store->checkpointDue(); }

    // True when NAME names something `tap` understands (whether or not it would take the tap now).
    bool isTapTarget(std::string_view name) const;

    // The buttons a person could tap right now, by their objects' names.
    std::vector<const Button*> tappable() const;

private:
    struct Bare {};
    Game(Bare, std::unique_ptr<PreferenceStore> store, Settings settings);
    void flush();
    const Button* findButton(std::string_view name, std::string& why) const;

    Engine engine_;
    GameDirector director_;
    bool paused_ = false;
};

}  // namespace mansion
