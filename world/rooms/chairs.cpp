// Wall 1's chairs with the cipher on the seat and button 1 behind the right chair, and what the
// opened pedestal boxes hold: the coin, the hand mirror with the message card, and the faucet
// that fills bottle 2 into bottle 3.
#include "world/views.h"

namespace mansion {

namespace {

void putLeftChairBack(GameDirector& d) {
    d.isuL->hide();
    d.isuLb1->hide();
    d.isuLa1->show();
}

void putRightChairBack(GameDirector& d) {
    d.isuR->hide();
    d.isuRb1->hide();
    d.isuRa1->show();
}

// Bottle 2 held under the running water: the water sound stops and the bottle fills under the
// input lock; Tsui1 hands over bottle 3.
constexpr Cue kFillFromHandle[] = {{2000, Step::Tsui1}};
constexpr Cue kFillUnderTap[] = {{1500, Step::Tsui1}};

void fillBottle(GameDirector& d, std::span<const Cue> filling) {
    d.wwwaudio->stop();
    d.playOnce(d.cupOTaudio);
    d.playOnce(d.wBINaudio);
    d.boOFF();
    d.GAsuido->image().setPicture(d.ga1hako3bin);
    d.issueLocked(filling);
}

void waterOn(GameDirector& d) {
    d.wwwaudio->play();
    d.Jdou = 1;
    d.GAsuido->image().setPicture(d.ga1hako3Y);
    d.GAsuido->show();
}

// Back from the seat: the chairs stand pushed in, in close-up mode.
void backToChairs(GameDirector& d) {
    d.drawChairs();
    d.idoRLkesi();
    d.isuBOTANyou = 0;
}

constexpr BackRow kBackRows[] = {{1, 4, backToChairs, 0}};

}  // namespace

std::span<const BackRow> chairsBackRows() { return kBackRows; }

// ---- the chair close-up and its seat ----

void GameDirector::drawChairs() {
    ga001->image().setPicture(ga1isu0);
    isuRa1->show();
    isuLa1->show();
    isuSbo->show();
}

void GameDirector::wisu1() {
    playOnce(idoaudio);
    bokesi();
    drawChairs();
    idoRLkesi();
    isuBOTANyou = 0;
}

void GameDirector::wisuSbo() {
    playOnce(idoaudio);
    bokesi();
    ga001->image().setPicture(ga1isuS1);
    isuANGO->show();
    isuR->hide();
    isuL->hide();
    boSjo = 4;
}

// With report 1 in the binder the seat's cipher reads in clear.
void GameDirector::wisuANGO() {
    if (onitem == "メモ" && repGetX[1] == 1) ga001->image().setPicture(ga1isuS2);
}

// ---- the chairs: only one is pulled out at a time ----

void GameDirector::wisuRa1() {
    if (isuBOTANyou == 0) {
        playOnce(kusiaudio);
        if (item22[0] == 0) {
            isuR->image().setPicture(ga1isuRx);
            isuRa1->show();
        } else {
            isuR->image().setPicture(ga1isuR);
            isuRa1->hide();
        }
        isuR->show();
        isuBOTANyou = 1;
        isuRb1->show();
    } else if (!hasEmptySlot()) {
        fullInventoryNotice();
    } else {
        // Button 1 behind the pulled-out chair.
        isuR->image().setPicture(ga1isuR);
        isuRa1->hide();
        onitem = "ボタン１";
        itemhiyo();
        itemireR(0, simage0);
    }
    putLeftChairBack(*this);
}

void GameDirector::wisuRb1() {
    isuR->hide();
    isuRb1->hide();
    isuRa1->show();
    isuBOTANyou = 0;
    playOnce(kusiaudio);
}

void GameDirector::wisuLa1() {
    isuL->show();
    playOnce(kusiaudio);
    isuBOTANyou = 0;
    isuLb1->show();
    isuLa1->hide();
    putRightChairBack(*this);
}

void GameDirector::wisuLb1() {
    playOnce(kusiaudio);
    isuL->hide();
    isuLb1->hide();
    isuLa1->show();
    isuBOTANyou = 0;
}

// ---- the opened boxes ----

void GameDirector::wcoin1() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    // Set, not raised: taking the coin late puts the hint stage back to 3, as the game has it.
    HINT1 = 3;
    coin1->hide();
    onitem = "コイン";
    itemhiyo();
    itemireR(5, simage5);
    earnRecord(2);
    ga001->image().setPicture(ga1hako1X2);
}

void GameDirector::wmirror() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    bokesi();
    drawMirrorCard();
    onitem = "鏡";
    itemhiyo();
    itemireR(16, simage16);
    earnRecord(6);
}

void GameDirector::wMcard() {
    bokesi();
    playOnce(hako01OPaudio);
    McardD->show();
    ga001->image().setPicture(ga1mirrorC);
}

void GameDirector::wMcardD() {
    bokesi();
    drawMirrorCard();
    playOnce(hako01OPaudio);
}

// ---- the faucet: Jdou 0 off, 1 running, 2 turning off for 0.09 s ----

void GameDirector::wjiyagu1() {
    switch (Jdou) {
    case 0:
        playOnce(wKaudio);
        waterOn(*this);
        suiZEN1->show();
        break;
    case 1:
        if (onitem == "瓶２") {
            // The faucet stays "running" while the bottle fills.
            fillBottle(*this, kFillFromHandle);
        } else {
            Jdou = 2;
            playOnce(wKaudio);
            wwwaudio->stop();
            GAsuido->image().setPicture(ga1hako3Z);
            suiZEN1->hide();
            later(Step::Tsui2, 0.09);
        }
        break;
    default:
        // Turned back on before the water has stopped.
        cancel(Step::Tsui2);
        suiZEN1->show();
        playOnce(wKaudio);
        waterOn(*this);
        break;
    }
}

void GameDirector::wsuiZEN1() {
    if (onitem == "瓶２") fillBottle(*this, kFillUnderTap);
}

// Bottle 3 in place of bottle 2. The faucet is left "running" with the water gone and silent, so
// the next turn of the handle turns it off: as the game has it.
void GameDirector::Tsui1() {
    boON();
    onitem = "瓶３";
    itemhiyo();
    itemireR2(9, simage9);
    GAsuido->hide();
}

void GameDirector::Tsui2() {
    Jdou = 0;
    GAsuido->hide();
}

// Starts the water sound; nothing calls it.
void GameDirector::TsuiWWW() { wwwaudio->play(); }

}  // namespace mansion
