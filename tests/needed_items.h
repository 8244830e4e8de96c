#pragma once
// The items the way out of the house needs, with where each is picked up and what shows that its
// last use is done. A game can still be finished while every one of them is in a slot, still where
// it is picked up, or used for good; random play checks this after every relaunch.
#include <string>
#include <string_view>

#include "director/game_director.h"

namespace mansion::testing {

struct NeededItem {
    int number;                           // item number: its taken flag in `item22`
    const char* inSlot[3];                // what a slot holding it reads (the bottle has three); unused ones null
    const char* pickedUpBy;               // the hotspot that picks it up
    bool (*usedUp)(const GameDirector&);  // its last use is done: the game needs it no more
};

// clang-format off
inline const NeededItem kNeededItems[] = {
    {0,  {"ボタン１"},             "isuRa1",  [](const GameDirector& d) { return d.hakoLbo1set != 0; }},
    {1,  {"ボタン２"},             "kiroBO",  [](const GameDirector& d) { return d.hakoLbo2set != 0; }},
    {2,  {"ボタン３"},             "BLUEbo",  [](const GameDirector& d) { return d.hakoLbo3set != 0; }},
    // The lid, device Q and the fire: the fire is its last.
    {3,  {"瓶１", "瓶２", "瓶３"}, "bin2",    [](const GameDirector& d) { return d.danroFIREkesi != 0; }},
    // The lid and device Q's screws.
    {5,  {"コイン"},               "coin1",   [](const GameDirector& d) { return d.Qdou != 0 && d.repGetX[1] != 0; }},
    {7,  {"りんご"},               "apple4",  [](const GameDirector& d) { return d.hebiKAI != 0; }},
    {11, {"剣"},                   "sod1",    [](const GameDirector& d) { return d.meduKO != 0; }},
    // The statue's report and the lever behind the gate.
    {14, {"マジックハンド"},       "mjh4",    [](const GameDirector& d) { return d.sakuKAI != 0 && d.repGetX[5] != 0; }},
    {16, {"鏡"},                   "mirror",  [](const GameDirector& d) { return d.meduKO != 0; }},
    {17, {"鍵"},                   "Lkey",    [](const GameDirector& d) { return d.KIROpoiYOU36 != 0; }},
};
// clang-format on

inline bool inASlot(const GameDirector& d, const NeededItem& item) {
    for (size_t k = 0; k < 7; ++k)
        for (const char* name : item.inSlot)
            if (name && d.box[k] == name) return true;
    return false;
}

// The first item the game still needs that is nowhere: taken, in no slot, its use not done.
// Null when the game can still be finished.
inline const NeededItem* lostItem(const GameDirector& d) {
    for (const NeededItem& item : kNeededItems)
        if (d.item22[static_cast<size_t>(item.number)] != 0 && !inASlot(d, item) && !item.usedUp(d)) return &item;
    return nullptr;
}

inline std::string lostItemText(const NeededItem& item) {
    return std::string(item.inSlot[0]) + " (picked up at " + item.pickedUpBy +
           ") is in no slot and its use is not done";
}

}  // namespace mansion::testing
