#pragma once
#include <span>

#include "director/game_director.h"

namespace mansion {

using ButtonField = Button* GameDirector::*;
using ObjectField = SceneObject* GameDirector::*;

// The menu button, the three arrows and every hotspot button: what the input lock switches.
std::span<const ButtonField> lockSet();
// Every hotspot object of every view, hidden by stage clearing.
std::span<const ObjectField> hotspotClearingSet();
// Every state overlay of every view.
std::span<const ObjectField> overlayClearingSet();
// Overlays that the title screen hides again when it comes up.
std::span<const ObjectField> titleCleanupSet();

}  // namespace mansion
