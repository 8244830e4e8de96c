#pragma once
#include <span>

#include "director/game_director.h"

namespace mansion {

// The lists the scene files name (lock, hotspot, overlay, titlehide lines).
// The menu button, the three arrows and every hotspot button: what the input lock switches.
std::span<Button* const> lockSet(const GameDirector& d);
// Every hotspot object of every view, hidden by stage clearing.
std::span<SceneObject* const> hotspotClearingSet(const GameDirector& d);
// Every state overlay of every view.
std::span<SceneObject* const> overlayClearingSet(const GameDirector& d);
// Overlays that the title screen hides again when it comes up.
std::span<SceneObject* const> titleCleanupSet(const GameDirector& d);

}  // namespace mansion
