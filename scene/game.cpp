/*
 * Turns outside events into calls on the director by handler name. A tap is resolved to a button
 * and refused with a reason or dispatched at once; passing time goes to the scheduler, whose due
 * steps come back through the callback set in the constructor. Both routes give the log the
 * scheduler's time before the director runs.
 */
#include "scene/game.h"

#include "director/fields.h"

namespace mansion {

Game::Game(Bare, std::unique_ptr<PreferenceStore> store, Settings settings)
    : engine_(std::move(store), std::move(settings)), director_(engine_) {
    // The callback captures this, so the Game must stay at one address while the scheduler can
    // still call it.
    engine_.scheduler.setDispatch([this](const std::string& name) {
        engine_.log.setNow(engine_.scheduler.now());
        director_.call(name);
    });
}

Game::Game(std::unique_ptr<PreferenceStore> store, Settings settings,
           const std::vector<std::filesystem::path>& sceneFiles)
    : Game(Bare{}, std::move(store), std::move(settings)) {
    // A bad scene throws SceneError out of the constructor, so no half-loaded Game is left.
    loadScene(director_, sceneFiles);
}

Game::Game(std::unique_ptr<PreferenceStore> store, Settings settings, const std::vector<SceneSource>& scene)
    : Game(Bare{}, std::move(store), std::move(settings)) {
    loadScene(director_, scene);
}

void Game::flush() { engine_.store->flush(); }

void Game::start() {
    director_.onStart();
    flush();
}

// Tries an object name, then a button field, then a handler. An object without a button ends the
// search there, even if a handler shares its name.
const Button* Game::findButton(std::string_view name, std::string& why) const {
    if (SceneObject* o = engine_.scene.object(name)) {
        if (!o->button()) {
            why = std::string(name) + " has no button";
            return nullptr;
        }
        return o->button();
    }
    if (const FieldInfo* f = findField(name); f && f->kind == FieldKind::Button)
        return director_.*std::get<Button * GameDirector::*>(f->member);
    // A handler name: prefer a button that can take the tap now.
    const Button* first = nullptr;
    for (SceneObject* o : engine_.scene.objects()) {
        const Button* b = o->button();
        if (!b || b->handler() != name) continue;
        if (o->shown() && b->interactable()) return b;
        // Kept as a fallback: if two buttons share the handler and both are hidden, the first is
        // returned and tap can say why it refuses.
        if (!first) first = b;
    }
    if (!first) why = "no object or handler named " + std::string(name);
    return first;
}

bool Game::isTapTarget(std::string_view name) const {
    std::string why;
    return engine_.scene.object(name) != nullptr || findButton(name, why) != nullptr;
}

Game::TapResult Game::tap(std::string_view name) {
    if (paused_) return {false, "the game is paused"};
    std::string why;
    const Button* b = findButton(name, why);
    if (!b) return {false, why};
    const SceneObject& o = b->owner();
    if (!o.shown()) return {false, o.name() + " is hidden"};
    if (!b->interactable()) return {false, o.name() + " is not interactable"};
    if (b->handler().empty()) return {false, o.name() + " does nothing yet"};
    engine_.log.setNow(engine_.scheduler.now());
    director_.call(b->handler());
    flush();
    return {true, {}};
}

void Game::advance(int64_t ms) {
    if (paused_) return;
    engine_.scheduler.advanceBy(ms);
    // Steps set the log's time only when they run, so it is brought up to the clock's final value
    // here.
    engine_.log.setNow(engine_.scheduler.now());
    flush();
}

void Game::pause() {
    paused_ = true;
    director_.onPause(true);
    flush();
    // Follows the flush, so saves made in onPause are written before the checkpoint.
    engine_.store->checkpoint();
}

void Game::resume() {
    paused_ = false;
    engine_.log.setNow(engine_.scheduler.now());
    director_.onPause(false);
    flush();
}

void Game::idle() {
    if (engine_.store->checkpointDue()) engine_.store->checkpoint();
}

std::vector<const Button*> Game::tappable() const {
    std::vector<const Button*> out;
    // These tests mirror tap's refusals for a button; change them together.
    for (SceneObject* o : engine_.scene.objects())
        if (o->shown() && o->button() && o->button()->interactable() && !o->button()->handler().empty())
            out.push_back(o->button());
    return out;
}

}  // namespace mansion
