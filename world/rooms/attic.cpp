// The back room's fireplace and ceiling, and the attic above it: the fire put out with bottle 3,
// the box with report 2, the hatch opened with the sword, the symbol panel on the attic door,
// the memos with reports 4 and 6 and the magic hand.
#include <span>
#include <string_view>

#include "world/views.h"

namespace mansion {

namespace {

// One delayed step of a timeline, with its delay from the tap that starts it.
constexpr Cue kPutOutFire[] = {
    {200, Step::Twater1}, {500, Step::Twater15}, {700, Step::Twater2}, {900, Step::Twater3}, {1300, Step::Twater4},
};
constexpr Cue kOpenFireplaceBox[] = {{700, Step::TdOP1}, {1200, Step::TdOP2}, {1800, Step::TdOP3}};
constexpr Cue kOpenHatch[] = {
    {100, Step::TtenOP1},
    {800, Step::TtenOP2},
    {1600, Step::TtenOP3},
    {1800, Step::TtenOP4},
};
constexpr Cue kOpenAtticDoor[] = {
    {800, Step::Tpasskai1},  {2000, Step::Tpasskai2}, {3000, Step::Tpasskai3},
    {4300, Step::Tpasskai4}, {4500, Step::Tpasskai5},
};

constexpr Cue kFileFloorMemo[] = {{800, Step::ten4time}};

// The panel's symbols in turning order; after the last comes the first again.
constexpr std::string_view kSymbols[10] = {"Ω", "Δ", "Γ", "Ξ", "Σ", "Φ", "Π", "Θ", "Λ", "Ψ"};
// Element 0 has no button and never leaves "Ω".
constexpr std::string_view kPanelAnswer[5] = {"Ω", "Σ", "Ω", "Φ", "Ψ"};

// Back targets 6 to 8 are set only up the ladder, so the ceiling comes back with its hatch open.
constexpr BackRow kBackRows[] = {
    {4, 6, [](GameDirector& d) { d.drawCeiling(true); }, 2},
    {4, 7, [](GameDirector& d) { d.drawAttic(); }, 6},
    {4, 8, [](GameDirector& d) { d.drawInnerAttic(); }, 7},
};

}  // namespace

std::span<const BackRow> atticBackRows() { return kBackRows; }

// ---- the views ----

void GameDirector::drawCeiling(bool hatchOpen) {
    ga001->image().setPicture(ga5tenA);
    if (hatchOpen) {
        GAten->image().setPicture(ga4tenOP3);
        GAten->show();
    }
    ten4->show();
}

void GameDirector::drawAttic() {
    if (tenTkai == 0) {
        ga001->image().setPicture(ga4tenueA);
        tenPASS4->show();
    } else {
        ga001->image().setPicture(ga4tenueB);
        tenTOBIRA4->show();
    }
    if (item22[12] == 0) {
        GAtenMEMO4->show();
        tenMEMO4->show();
    }
}

void GameDirector::drawInnerAttic() {
    ga001->image().setPicture(ga4tenoku);
    if (item22[14] == 0) {
        GAtenMJH4->show();
        mjh4->show();
    }
    if (item22[13] == 0) GAbord4->show();
    bord4->show();
}

// ---- the fireplace ----

void GameDirector::wdanro4() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    if (danroFIREkesi == 0) {
        ga001->image().setPicture(ga5danroA);
        fire4->show();
    } else {
        ga001->image().setPicture(ga5danroC);
        if (repGetX[2] == 0) {
            GAbox->show();
            fire4->show();
        }
    }
    boSjo = 2;
}

void GameDirector::wfire4() {
    if (danroFIREkesi == 0) {
        if (onitem != "瓶３") return;
        HINT1 = 7;
        boOFF();
        issueLocked(kPutOutFire);
        return;
    }
    // The fire is out: the same spot now opens the box.
    if (item22[8] == 1) return;
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    boOFF();
    itemgazou->show();
    waku->show();
    itemgazou->image().setPicture(ga5danroOP1);
    playOnce(KANkaaudio);
    GAbox->hide();
    gazouKESI();
    ga001->image().setPicture(ga5danroC);
    fire4->hide();
    issueLocked(kOpenFireplaceBox);
}

void GameDirector::Twater1() {
    ga001->image().setPicture(ga5danroW15);
    playOnce(wBaudio);
}

void GameDirector::Twater15() {
    ga001->image().setPicture(ga5danroW1);
    // The selection still reads "瓶３" after the slot turns back into bottle 2; intended.
    itemireBIN2(4, simage4);
    // The fire is out as the water leaves the bottle, so no save holds the one without the other.
    danroFIREkesi = 1;
    www->show();
    Awww->play("www1");
}

void GameDirector::Twater2() { ga001->image().setPicture(ga5danroW2); }

void GameDirector::Twater3() { Awww->play("www2"); }

void GameDirector::Twater4() {
    boON();
    www->hide();
    ga001->image().setPicture(ga5danroC);
    GAfire->show();
}

void GameDirector::TdOP1() {
    itemgazou->image().setPicture(ga5danroOP2);
    playOnce(Papaudio);
}

void GameDirector::TdOP2() {
    itemgazou->image().setPicture(repX1);
    repGA->image().setPicture(repMOZI2);
    repGA->show();
    playOnce(Papaudio);
}

// ---- the ceiling ----

void GameDirector::wtenjo4() {
    playOnce(idoaudio);
    bokesi();
    drawCeiling(false);
    boSjo = 2;
}

void GameDirector::whasigo4() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    drawCeiling(true);
    boSjo = 2;
}

void GameDirector::wten4() {
    if (tenKAI == 0) {
        if (onitem != "剣") return;
        earnRecord(11);
        HINT1 = 13;
        boOFF();
        // The sword is not used up.
        issueLocked(kOpenHatch);
        return;
    }
    // Up the ladder into the attic.
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    drawAttic();
    boSjo = 6;
}

void GameDirector::TtenOP1() {
    GAten->image().setPicture(ga4tenOP1);
    GAten->show();
}

void GameDirector::TtenOP2() {
    GAten->image().setPicture(ga4tenOP2);
    playOnce(TENkaiaudio);
}

void GameDirector::TtenOP3() {
    GAten->image().setPicture(ga4tenOP3);
    playOnce(rebaON1audio);
    tenKAI = 1;
}

void GameDirector::TtenOP4() { boON(); }

// ---- the attic and its panel ----

void GameDirector::wtenPASS4() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    ga001->image().setPicture(ga4tenpassA);
    // The displays start at Ω but the symbols are only reset by the back arrow: after leaving by
    // the menu the next press turns on from the symbol kept; intended.
    for (SceneObject* display : {TPlaUR, TPlaUL, TPlaSR, TPlaSL}) {
        display->image().setPicture(GRM1);
        display->show();
    }
    for (SceneObject* button : {TPboSL, TPboSR, TPboUR, TPboUL}) button->show();
    boSjo = 7;
}

void GameDirector::wTPboUR() { TpassGO(1, TPlaUR); }
void GameDirector::wTPboUL() { TpassGO(2, TPlaUL); }
void GameDirector::wTPboSR() { TpassGO(3, TPlaSR); }
void GameDirector::wTPboSL() { TpassGO(4, TPlaSL); }

void GameDirector::TpassGO(int index, SceneObject* display) {
    playOnce(caudio);
    Picture* const pictures[10] = {GRM1, GRM2, GRM3, GRM4, GRM5, GRM6, GRM7, GRM8, GRM9, GRM10};
    std::string& symbol = Tpassnum[static_cast<size_t>(index)];
    for (size_t k = 0; k < 10; ++k) {
        if (symbol != kSymbols[k]) continue;
        const size_t next = (k + 1) % 10;
        symbol = kSymbols[next];
        display->image().setPicture(pictures[next]);
        break;
    }
    for (size_t k = 0; k < 5; ++k)
        if (Tpassnum[k] != kPanelAnswer[k]) return;
    boOFF();
    issueLocked(kOpenAtticDoor);
}

void GameDirector::Tpasskai1() {
    for (SceneObject* display : {TPlaUR, TPlaUL, TPlaSR, TPlaSL}) display->image().setPicture(GRMok);
    tenTkai = 1;
    playOnce(TENokaudio);
}

void GameDirector::Tpasskai2() {
    playOnce(cupOFFaudio);
    boSjo = 6;
    ga001->image().setPicture(ga4tenpassB);
}

void GameDirector::Tpasskai3() {
    bokesi();
    if (item22[12] == 0) GAtenMEMO4->show();
    ga001->image().setPicture(ga4tenueA);
}

void GameDirector::Tpasskai4() {
    ga001->image().setPicture(ga4tenueB);
    playOnce(TENtobiraaudio);
}

void GameDirector::Tpasskai5() {
    tenTOBIRA4->show();
    if (item22[12] == 0) tenMEMO4->show();
    boON();
}

void GameDirector::wtenMEMO4() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    tenMEMO4->hide();
    boOFF();
    gazouKESI();
    GAtenMEMO4->hide();
    showReportPage(repMOZI4);
    issueLocked(kFileFloorMemo);
}

// ---- the inner attic ----

void GameDirector::wtenTOBIRA4() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    drawInnerAttic();
    boSjo = 7;
}

void GameDirector::wbord4() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    ga001->image().setPicture(ga4bordMEMOz);
    if (item22[13] == 0) {
        GAbordMEMO4->show();
        bordMEMO4->show();
    }
    boSjo = 8;
}

// Input stays open for the 0.8 s before the report is filed, so the memo can be reached and
// tapped again; the report-found step files a report only once.
void GameDirector::wbordMEMO4() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    bokesi();
    gazouKESI();
    GAbordMEMO4->hide();
    showReportPage(repMOZI6);
    later(Step::bord6time, 0.8);
}

void GameDirector::wmjh4() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    earnRecord(5);
    onitem = "マジックハンド";
    itemhiyo();
    itemireR(14, simage14);
    item22[14] = 1;
    mjh4->hide();
    GAtenMJH4->hide();
}

}  // namespace mansion
