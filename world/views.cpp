// The walls of the first room and the two arrow modes.
#include "world/views.h"

namespace mansion {

namespace {

// Back to the wall itself: its picture, hotspots and overlays, and the arrows' wall mode.
template <int wall>
void backToWall(GameDirector& d) {
    d.drawWall(wall);
    d.idoSkesi();
}

constexpr BackRow kWallRows[] = {
    {1, 0, backToWall<1>, 0},
    {2, 0, backToWall<2>, 0},
    {3, 0, backToWall<3>, 0},
    {4, 0, backToWall<4>, 0},
};

}  // namespace

std::span<const BackRow> wallBackRows() { return kWallRows; }

void GameDirector::idoSkesi() {
    boR->show();
    boL->show();
    boS->hide();
    // Walls 2 and 4 get their hotspots from whoever draws them.
    if (viewIDO == 3) tobira3->show();
    if (viewIDO == 1) {
        kaidan1->show();
        kabin1->show();
        isu1->show();
    }
}

void GameDirector::idoRLkesi() {
    boR->hide();
    boL->hide();
    boS->show();
    if (viewIDO == 1) {
        bo1A->hide();
        bo1B->hide();
        bo1C->hide();
    }
}

void GameDirector::drawWall(int wall) {
    switch (wall) {
    case 1:
        ga001->image().setPicture(ga1A);
        kaidan1->show();
        kabin1->show();
        isu1->show();
        if (hakoLbo1set == 1) bo1A->show();
        if (hakoLbo2set == 1) bo1B->show();
        if (hakoLbo3set == 1) bo1C->show();
        break;
    case 2:
        ga001->image().setPicture(ga2B);
        tukue2->show();
        heisiA2->show();
        if (item22[3] == 0) GAbin2->show();
        break;
    case 3:
        ga001->image().setPicture(ga3);
        tobira3->show();
        break;
    case 4:
        ga001->image().setPicture(ga4);
        door4->show();
        teble4->show();
        if (item22[2] == 0) GABLUEboZ->show();
        break;
    default:
        break;
    }
}

void GameDirector::boRLseniGO() {
    gazouKESI();
    if (viewIDO < 1 || viewIDO > 4) return;
    idoSkesi();
    drawWall(viewIDO);
}

}  // namespace mansion
