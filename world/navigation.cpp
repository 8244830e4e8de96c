// The turn arrows and the back arrow. The back arrow looks the view on screen up in the rooms'
// back rows, redraws its parent and hands on the parent's own back target.
#include "director/game_director.h"
#include "tables/defaults.h"
#include "world/views.h"

namespace mansion {

namespace {

// Left turns go 1, 2, 3, 4, 1; right turns the other way.
struct Turn {
    int left;
    int right;
};
constexpr Turn kTurns[] = {{2, 4}, {3, 1}, {4, 2}, {1, 3}};

int turned(GameDirector& d, bool left) {
    if (d.viewIDO < 1 || d.viewIDO > 4) return d.viewIDO;
    // Wall 1's button overlays go with it.
    if (d.viewIDO == 1) {
        d.bo1A->hide();
        d.bo1B->hide();
        d.bo1C->hide();
    }
    const Turn& turn = kTurns[d.viewIDO - 1];
    return left ? turn.left : turn.right;
}

using Rows = std::span<const BackRow> (*)();
constexpr Rows kRooms[] = {
    wallBackRows,     stairsBackRows, vasesBackRows, chairsBackRows, corridorBackRows,
    lastDoorBackRows, wall23BackRows, wall4BackRows, atticBackRows,
};

}  // namespace

const BackRow* findBackRow(int wall, int target) {
    for (Rows rows : kRooms)
        for (const BackRow& row : rows())
            if (row.wall == wall && row.target == target) return &row;
    return nullptr;
}

void GameDirector::wboL() {
    playOnce(idoaudio);
    bokesi();
    boSjo = 0;
    viewIDO = turned(*this, true);
    boRLseniGO();
}

void GameDirector::wboR() {
    bokesi();
    playOnce(idoaudio);
    boSjo = 0;
    viewIDO = turned(*this, false);
    boRLseniGO();
}

void GameDirector::idoS() {
    bokesi();
    playOnce(idoaudio);
    gazouKESI();
    // A half-entered code is forgotten whenever the player steps back.
    hako4num = 0;
    hako4doko = 0;
    OTPdoko = 0;
    OTPnum = 0;
    if (viewIDO == 4)
        for (size_t k = 0; k < 5; ++k) Tpassnum[k] = tables::kStartSymbol;
    const BackRow* row = findBackRow(viewIDO, boSjo);
    if (!row) return;
    if (row->back) row->back(*this);
    boSjo = row->parent;
}

}  // namespace mansion
