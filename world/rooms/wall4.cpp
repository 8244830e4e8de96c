// Wall 4: the table with the guide book and button 3, the door with its five arrow dials, and
// the back room with the bed, statue C, the bed box holding the apple, and the cup.
#include "world/views.h"

namespace mansion {

namespace {

constexpr Cue kDoorStaysShut[] = {{400, Step::d4time2}};
constexpr Cue kDoorOpens[] = {{700, Step::d4time1}};

constexpr Cue kBoxOpens[] = {
    {400, Step::H4passkai1},
    {1200, Step::H4passkai2},
    {2200, Step::H4passkai3},
};

// Down, right, up, left, up for U1, U2, S1, S2, S3.
bool dialsRight(const GameDirector& d) {
    return d.nezi4U1m == 3 && d.nezi4U2m == 2 && d.nezi4S1m == 1 && d.nezi4S2m == 4 && d.nezi4S3m == 1;
}

void hideDialDisplays(GameDirector& d) {
    for (SceneObject* dial : {d.nezi4U1, d.nezi4U2, d.nezi4S1, d.nezi4S2, d.nezi4S3}) dial->hide();
}

// Right, down, up, up, left, down; the seventh press (right) opens the box.
constexpr int32_t kBoxFirstSix = 231143;
constexpr int kBoxLastKey = 2;

// Back to the door: the door closes behind the player once it is open.
void backToDoor(GameDirector& d) {
    d.drawDoor4();
    if (d.door4kai == 1) d.playOnce(d.sinTcloseaudio);
}

// Back from the statue by the bed the move sound plays a second time, on purpose.
void backToStatueC(GameDirector& d) {
    d.drawStatueC();
    d.playOnce(d.idoaudio);
}

constexpr BackRow kBackRows[] = {
    {4, 1, backToDoor, 0},
    {4, 2, [](GameDirector& d) { d.drawBackRoom(); }, 1},
    {4, 3, [](GameDirector& d) { d.drawBed(); }, 2},
    {4, 4, [](GameDirector& d) { d.drawBedTop(); }, 3},
    {4, 5, backToStatueC, 3},
};

}  // namespace

std::span<const BackRow> wall4BackRows() { return kBackRows; }

// ---- the views ----

void GameDirector::drawDoor4() {
    // The dials start over every time the door comes into view.
    nezi4U1m = nezi4U2m = nezi4S1m = nezi4S2m = nezi4S3m = 1;
    hideDialDisplays(*this);
    ga001->image().setPicture(ga4door);
    doornobu4->show();
}

void GameDirector::drawBackRoom() {
    ga001->image().setPicture(ga5zen);
    bed4->show();
    cup4->show();
    danro4->show();
    if (tenKAI != 0) {
        hasigo4->show();
        GAhasigo->show();
    } else {
        tenjo4->show();
    }
}

void GameDirector::drawBed() {
    ga001->image().setPicture(ga5bed);
    bedonL4->show();
    heisiC4->show();
}

void GameDirector::drawBedTop() {
    ga001->image().setPicture(ga5hakoA);
    e4->show();
    hako4->show();
}

void GameDirector::drawStatueC() {
    ga001->image().setPicture(ga4heisiC);
    smk4->show();
}

// ---- the table ----

void GameDirector::wteble4() {
    teAGE = 0;
    teDOU = 0;
    bokesi();
    idoRLkesi();
    gazouKESI();
    drawTable();
    playOnce(idoaudio);
}

void GameDirector::drawTable() {
    ga001->image().setPicture(ga4teA);
    book4->show();
    // Button 3 is drawn on the table only until it is taken.
    const bool onTable = item22[2] == 0;
    GABLUEbo->setShown(onTable);
    BLUEbo->setShown(onTable);
}

// The book lying open; its two buttons belong to the guide book.
void GameDirector::wbook4() {
    bokesi();
    GABLUEbo->hide();
    teAGE = 0;
    teDOU = 0;
    ga001->image().setPicture(ga4book);
    bookON->show();
    bookOFF->show();
    nameG->image().setPicture(TENname);
    playOnce(book2audio);
}

void GameDirector::wBLUEbo() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    onitem = "ボタン３";
    itemhiyo();
    itemireR(2, simage2);
    item22[2] = 1;
    BLUEbo->hide();
    GABLUEbo->hide();
}

// Nothing shows this spot (stage clearing hides it and no view brings it back); kept as the game has it.
void GameDirector::wteS4() {
    if (teDOU == 1) {
        if (!hasEmptySlot()) {
            fullInventoryNotice();
            return;
        }
        onitem = "ボタン３";
        itemhiyo();
        itemireR(2, simage2);
        item22[2] = 1;
        teDOU = 0;
        gaLS->image().setPicture(ga4teB);
    } else if (teAGE == 0) {
        if (item22[2] == 1) {
            gaLS->image().setPicture(ga4teB);
        } else {
            gaLS->image().setPicture(ga4teX);
            teDOU = 1;
        }
        teAGE = 1;
        gaLS->show();
    } else {
        gaLS->hide();
        teAGE = 0;
    }
}

// ---- the door and its dials ----

void GameDirector::wdoor4() {
    bokesi();
    gazouKESI();
    idoRLkesi();
    drawDoor4();
    playOnce(idoaudio);
}

void GameDirector::wdoornobu4() {
    bokesi();
    gazouKESI();
    if (door4kai == 0) {
        ga001->image().setPicture(ga4nobu1);
        for (SceneObject* dial : {nezi4U1, nezi4U2, nezi4S1, nezi4S2, nezi4S3}) {
            dial->image().setPicture(yaziU);
            dial->show();
        }
        Nbo4S1->show();
        Nbo4S2->show();
        Nbo4S3->show();
        Nbo4U1->show();
        Nbo4U2->show();
        nobuKAI->show();
        boSjo = 1;
        playOnce(idoaudio);
        return;
    }
    drawBackRoom();
    boSjo = 1;
    playOnce(sinTopenaudio);
}

void GameDirector::nezi4Turn(int32_t& position, SceneObject* display) {
    playOnce(neziaudio);
    Picture* next = nullptr;
    switch (position) {
    case 1:
        next = yaziR;
        break;
    case 2:
        next = yaziS;
        break;
    case 3:
        next = yaziL;
        break;
    case 4:
        next = yaziU;
        break;
    default:
        return;  // out of range: left alone
    }
    position = position % 4 + 1;
    display->image().setPicture(next);
}

void GameDirector::wNbo4U1() { nezi4Turn(nezi4U1m, nezi4U1); }
void GameDirector::wNbo4U2() { nezi4Turn(nezi4U2m, nezi4U2); }
void GameDirector::wNbo4S1() { nezi4Turn(nezi4S1m, nezi4S1); }
void GameDirector::wNbo4S2() { nezi4Turn(nezi4S2m, nezi4S2); }
void GameDirector::wNbo4S3() { nezi4Turn(nezi4S3m, nezi4S3); }

void GameDirector::wnobuKAI() {
    if (!dialsRight(*this)) {
        playOnce(sinTgaaudio);
        boOFF();
        ga001->image().setPicture(ga4nobu2);
        issueLocked(kDoorStaysShut);
        return;
    }
    boOFF();
    playOnce(sinTopenaudio);
    door4kai = 1;
    HINT1 = 5;
    ga001->image().setPicture(ga4nobu3);
    boSjo = 1;
    earnRecord(10);
    issueLocked(kDoorOpens);
}

// Draws the back room over the dial close-up without clearing it: the dial and knob spots stay
// until the next view, and the knob replays the opening. Intended, the game has it so.
void GameDirector::d4time1() {
    ga001->image().setPicture(ga5zen);
    bed4->show();
    cup4->show();
    tenjo4->show();
    danro4->show();
    hideDialDisplays(*this);
    boON();
    boSjo = 1;
}

void GameDirector::d4time2() {
    ga001->image().setPicture(ga4nobu1);
    boON();
}

// ---- the bed and statue C ----

void GameDirector::wbed4() {
    bokesi();
    gazouKESI();
    drawBed();
    boSjo = 2;
    playOnce(idoaudio);
}

void GameDirector::wheisiC4() {
    bokesi();
    drawStatueC();
    boSjo = 3;
    playOnce(idoaudio);
}

void GameDirector::smkC4() {
    bokesi();
    ga001->image().setPicture(ga4smkC);
    boSjo = 5;
    playOnce(idoaudio);
}

void GameDirector::wbedonL4() {
    bokesi();
    drawBedTop();
    boSjo = 3;
    playOnce(idoaudio);
}

// Overlays are left alone, so the open box's apple shows over the picture; intended, the game has it so.
void GameDirector::we4() {
    bokesi();
    ga001->image().setPicture(ga5e);
    eURA4->show();
    playOnce(KANkaaudio);
}

void GameDirector::weURA4() {
    bokesi();
    drawBedTop();
    playOnce(KANkaaudio);
}

// ---- the bed box ----

// The count is not reset here: presses made before the box was left stay counted. Intended.
void GameDirector::whako4() {
    bokesi();
    if (hako4kai == 0) {
        ga001->image().setPicture(ga5hakoTEx);
        for (SceneObject* o : {HboR4, HboL4, HboS4, HboU4, YYL, YYS, YYU, YYR}) o->show();
        boSjo = 4;
        playOnce(idoaudio);
        return;
    }
    ga001->image().setPicture(ga5hakoC);
    e4->show();
    if (item22[7] == 0) {
        apple4->show();
        GAapple->show();
    }
    playOnce(idoaudio);
    playOnce(reiKAIaudio);
}

void GameDirector::hako4Counter(int key) {
    playOnce(select05audio);
    if (hako4doko == 0) {
        hako4num = key;
        hako4doko = 1;
    } else if (hako4doko >= 1 && hako4doko <= 5) {
        hako4num = hako4num * 10 + key;
        hako4doko += 1;
    } else if (hako4doko == 6) {
        if (hako4num == kBoxFirstSix && key == kBoxLastKey) {
            hako4kai = 1;
            boOFF();
            boSjo = 3;
            issueLocked(kBoxOpens);
        } else {
            hako4doko = 7;
        }
    } else {
        // Jammed until the back arrow clears the count.
        hako4doko = 100;
    }
}

void GameDirector::wHboU4() {
    hako4Counter(1);
    tHboU4->setColour(kYellow);
    later(Step::YYXXU, 0.2);
}

void GameDirector::wHboR4() {
    hako4Counter(2);
    tHboR4->setColour(kYellow);
    later(Step::YYXXR, 0.2);
}

void GameDirector::wHboS4() {
    hako4Counter(3);
    tHboS4->setColour(kYellow);
    later(Step::YYXXS, 0.2);
}

void GameDirector::wHboL4() {
    hako4Counter(4);
    tHboL4->setColour(kYellow);
    later(Step::YYXXL, 0.2);
}

void GameDirector::YYXXU() { tHboU4->setColour(kGreen); }
void GameDirector::YYXXR() { tHboR4->setColour(kGreen); }
void GameDirector::YYXXS() { tHboS4->setColour(kGreen); }
void GameDirector::YYXXL() { tHboL4->setColour(kGreen); }

void GameDirector::H4passkai1() {
    playOnce(one11audio);
    for (TextLabel* l : {tHboU4, tHboR4, tHboS4, tHboL4}) l->setColour(kYellow);
}

void GameDirector::H4passkai2() {
    for (SceneObject* o : {YYL, YYS, YYU, YYR, HboR4, HboL4, HboS4, HboU4}) o->hide();
    ga001->image().setPicture(ga5hakoA);
}

void GameDirector::H4passkai3() {
    boON();
    e4->show();
    playOnce(reiKAIaudio);
    apple4->show();
    GAapple->show();
    ga001->image().setPicture(ga5hakoC);
}

void GameDirector::wapple4() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    onitem = "りんご";
    itemhiyo();
    itemireR(7, simage7);
    item22[7] = 1;
    apple4->hide();
    GAapple->hide();
}

// ---- the cup ----

void GameDirector::drawCup() {
    ga001->image().setPicture(ga5cup1);
    cupON4->show();
}

void GameDirector::wcup4() {
    bokesi();
    gazouKESI();
    drawCup();
    boSjo = 2;
    playOnce(idoaudio);
}

void GameDirector::wcupON4() {
    bokesi();
    ga001->image().setPicture(ga5cup2);
    cupOFF4->show();
    playOnce(cupOTaudio);
}

void GameDirector::wcupOFF4() {
    bokesi();
    drawCup();
    boSjo = 2;
    playOnce(cupOFFaudio);
}

}  // namespace mansion
