#pragma once
// The map of the house for the back arrow. Each room lists, beside the views it draws, the rows
// of the views a back tap can return to; navigation.cpp combines the lists.
#include <span>

#include "director/game_director.h"

namespace mansion {

// On wall `wall`, a close-up whose back target is `target` is a child of the view that `back`
// draws (together with whatever else going back there does); `parent` is that view's own back
// target. A row without `back` draws nothing: the old picture stays.
struct BackRow {
    int wall;
    int target;
    void (*back)(GameDirector&);
    int parent;
};

std::span<const BackRow> wallBackRows();      // world/views.cpp
std::span<const BackRow> stairsBackRows();    // world/rooms/stairs.cpp
std::span<const BackRow> vasesBackRows();     // world/rooms/vases.cpp
std::span<const BackRow> chairsBackRows();    // world/rooms/chairs.cpp
std::span<const BackRow> corridorBackRows();  // world/rooms/corridor.cpp
std::span<const BackRow> lastDoorBackRows();  // world/battle/prompt.cpp
std::span<const BackRow> wall23BackRows();    // world/rooms/wall23.cpp
std::span<const BackRow> wall4BackRows();     // world/rooms/wall4.cpp
std::span<const BackRow> atticBackRows();     // world/rooms/attic.cpp

// The row for a back tap on `wall` with back target `target`; nullptr when no row names it.
const BackRow* findBackRow(int wall, int target);

}  // namespace mansion
