// Putting items into slots: new items into the first empty slot, bottle changes in place.
#include "director/game_director.h"
#include "tables/defaults.h"

namespace mansion {

int GameDirector::firstSlotHolding(std::string_view name) const {
    for (int k = 0; k < 7; ++k)
        if (box[static_cast<size_t>(k)] == name) return k;
    return -1;
}

void GameDirector::markOnly(IntArray& markers, int k) {
    for (int i = 0; i < 7; ++i) markers[static_cast<size_t>(i)] = (i == k) ? 1 : 0;
}

namespace {

// Stores item suzi in slot k with its icon and moves both markers there.
void store(GameDirector& d, int k, int suzi, Picture* itemban) {
    d.box[static_cast<size_t>(k)] = d.item[static_cast<size_t>(suzi)];
    d.slotIcon(k)->image().setPicture(itemban);
    GameDirector::markOnly(d.boxjo, k);
    GameDirector::markOnly(d.boxjo2, k);
}

}  // namespace

void GameDirector::itemire(int suzi, Picture* itemban) { itemireR(suzi, itemban); }

void GameDirector::itemireR(int suzi, Picture* itemban) {
    if (int k = firstSlotHolding(tables::kEmptySlot); k >= 0) {
        store(*this, k, suzi, itemban);
        boxsentakuC();
        slotFrame(k)->show();
        slotIcon(k)->show();
    }
    // A full inventory swallows the item; the pickups check for a free slot first.
    item22[static_cast<size_t>(suzi)] = 1;
    playOnce(itemAaudio);
}

// The bottle changes leave the highlight frames alone: the markers move, the frame stays.
void GameDirector::itemireBIN(int suzi, Picture* itemban) {
    if (int k = firstSlotHolding("瓶１"); k >= 0) store(*this, k, suzi, itemban);
    item22[static_cast<size_t>(suzi)] = 1;
}

void GameDirector::itemireR2(int suzi, Picture* itemban) {
    if (int k = firstSlotHolding("瓶２"); k >= 0) store(*this, k, suzi, itemban);
    item22[static_cast<size_t>(suzi)] = 1;
    playOnce(itemAaudio);
}

void GameDirector::itemireBIN2(int suzi, Picture* itemban) {
    if (int k = firstSlotHolding("瓶３"); k >= 0) store(*this, k, suzi, itemban);
    item22[static_cast<size_t>(suzi)] = 1;
}

// No item of the game carries these names, so this never finds a slot; kept as the game has it.
void GameDirector::dorasentaku(int suzi, Picture* itemban) {
    int k = firstSlotHolding("マイナスドラ");
    if (int plus = firstSlotHolding("プラスドラ"); plus >= 0 && (k < 0 || plus < k)) k = plus;
    if (k >= 0) {
        box[static_cast<size_t>(k)] = item[static_cast<size_t>(suzi)];
        slotIcon(k)->image().setPicture(itemban);
        markOnly(boxjo, k);
        boxsentakuC();
        slotFrame(k)->show();
    }
    item22[static_cast<size_t>(suzi)] = 1;
    playOnce(itemAaudio);
}

// Slot 6 is left out, as the game has it; nothing calls this.
void GameDirector::itemireA() {
    for (int k = 0; k < 6; ++k) sitem(k, slotIcon(k));
}

int GameDirector::itemhenka() {
    playOnce(itemAaudio);
    for (int k = 0; k < 7; ++k)
        if (boxjo2[static_cast<size_t>(k)] == 1) return k;
    return 10;
}

void GameDirector::itemhenka2(int dore, Picture* r) {
    if (dore >= 0 && dore <= 6) slotIcon(dore)->image().setPicture(r);
}

}  // namespace mansion
