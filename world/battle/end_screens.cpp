// After the battle: the room with the escape key, the clear screen, the game-over sequence with
// its screen and buttons, and the fade transition's destinations.
#include <string>

#include "director/game_director.h"

namespace mansion {

void GameDirector::fadeBackToGameOver() {
    TAIm02audio->play();
    TAIm01audio->play();
    fadeTo(Step::GGGxx);
    later(Step::GnoSTT, 1.0);
}

void GameDirector::wLoku00() {
    boSjo = 12;
    bokesi();
    gazouKESI();
    playOnce(idoaudio);
    ga001->image().setPicture(gaLkey);
    if (item22[17] == 0) {
        GALkey->show();
        Lkey->show();
    }
}

void GameDirector::wLkey() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    bokesi();
    HINT1 = 20;
    GALkey->hide();
    onitem = "鍵";
    itemhiyo();
    itemireR(17, simage17);
    item22[17] = 1;
    earnRecord(7);
}

// No button calls it. With the default item table, index 10 is "メモ": the slot gets that name
// with the final key's icon while the close-up shows the key. Kept as the game has it.
void GameDirector::wSkeybo() {
    HINT1 = 22;
    onitem = "最終鍵";
    earnRecord(8);
    item22[10] = 1;
    itemhiyo();
    itemire(10, simage10);
}

void GameDirector::clearScreenButtonsInteractable(bool on) {
    for (Button* b : {xboTAI2, xboCma, xboCre}) b->setInteractable(on);
}

void GameDirector::gameOverButtonsInteractable(bool on) {
    for (Button* b : {xboTAI, xboGOCONTE, xboGOs, xboGOz}) b->setInteractable(on);
}

// The fade hides all seven end-screen buttons only at 0.1 s; a second tap before then, in the same
// frame as the first, would start a second fade over it. So the tap takes them out of play at once
// and their pictures still go with the cover.
void GameDirector::leaveEndScreen(Step destination) {
    clearScreenButtonsInteractable(false);
    gameOverButtonsInteractable(false);
    TAIm02audio->play();
    TAIm01audio->play();
    fadeTo(destination);
}

void GameDirector::rebixyu() {
    alYOU = 3;
    clearScreenButtonsInteractable(false);
    ALartOP();
}

void GameDirector::CLbo() {
    boTAI2->show();
    AboTAI2->play("AbofadeInUp");
    boCma->show();
    AboCma->play("AbofadeInUp");
    boCre->show();
    AboCre->play("AbofadeInUp");
    KIROpoint();
    xCLPsen->setText("やりこみ達成率：" + std::to_string(KOROpoi) + " % ");
    if (KOROpoi == 100) CLcome->show();
    CLPsen->show();
}

void GameDirector::wboCma() {
    MkaraIKINUKI = 2;
    clearScreenButtonsInteractable(false);
    showDimmer();
    later(Step::KIBUNgogo, 0.8);
    later(Step::bookNO3yes, 0.9);
}

void GameDirector::wboCre() {
    openReviewPage();
    earnRecord(33);
}

void GameDirector::BAmonitaonxZ02() {
    labelC->hide();
    nameG->hide();
    nameG->image().setPicture(TENname);
    SSSmoni->hide();
    labelC->hide();
    clearG->image().setPicture(GO1);
    playOnce(sekika2audio);
    clearG->show();
    AclearG->play("wwwXX");
    LbaMIYUaudio->stop();
}

void GameDirector::BAmonitaonxZ03() {
    if (GG1 != 0) return;
    labelC->hide();
    nameG->hide();
    nameG->image().setPicture(TENname);
    xboS->setInteractable(true);
    for (SceneObject* o : {SSSmoni, labelC, ga003, ga004, ga002}) o->hide();
    LbaMIYUaudio->stop();
    GGG();
}

void GameDirector::GGG() {
    clearG->image().setPicture(GOga);
    clearG->show();
    boOFF();
    boxEN();
    battleSlotGuard = false;
    // The effect overlay would otherwise stay over the game-over screen and the last door.
    LbaEF->hide();
    later(Step::GObo, 1.3);
    later(Step::BANAzenZZ, 2.0);
    for (SceneObject* o : {labelA, labelB, TAP, MGMG, wing, TNTN, TNhane, SSSmoni}) o->hide();
}

// Back from the game-over talk: the same screen without a second advertisement.
void GameDirector::GGGxx() {
    clearG->image().setPicture(GOga);
    clearG->show();
    AclearG->play("wwwXX");
    boOFF();
    boxEN();
    later(Step::GObo, 1.3);
    for (SceneObject* o : {labelA, labelB, TAP, nameG, SSSmoni, TNTN, TNhane, MGMG, wing}) o->hide();
}

// The buttons come back into play with the screen: the tap that left it last took them out.
void GameDirector::GObo() {
    gameOverButtonsInteractable(true);
    boTAI->show();
    boGOCONTE->show();
    boGOs->show();
    boGOz->show();
    for (Animation* a : {AboTAI, AboGOCONTE, AboGOz, AboGOs}) a->play("AbofadeInUp");
}

void GameDirector::wboTAI() {
    menu->hide();
    leaveEndScreen(Step::ST2C);
}

void GameDirector::wboGOCONTE() { leaveEndScreen(Step::ST2G); }

void GameDirector::wboGOs() {
    MkaraIKINUKI = 1;
    gameOverButtonsInteractable(false);
    showDimmer();
    later(Step::KIBUNgogo, 0.8);
    later(Step::bookNO3yes, 0.9);
}

// The game-over talk: the guide's three pages in talk mode 1, then the hint offer.
void GameDirector::wboGOz() {
    Ghinto = 1;
    GnoST = 1;
    mbookNOnani = 1;
    S1count = 0;
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    xTAP->setInteractable(false);
    SSS1 = SSS1SmGno1;
    SSS2 = SSS2SmGno1;
    MGMG->image().setPicture(MG01A);
    leaveEndScreen(Step::ST2GnoS);
    later(Step::SERIHUtap, 2.3);
    later(Step::TAPon, 2.3);
}

void GameDirector::TAPon() { xTAP->setInteractable(true); }

// Continue after a game over: in front of the last door, nothing else restored.
void GameDirector::ST2G() {
    clearG->hide();
    AclearG->play("www2");
    bokesi();
    ga001->show();
    ga0->hide();
    Loku->show();
    ga001->image().setPicture(gaLmaeA);
    boSjo = 9;
    boON();
    boxENon();
}

void GameDirector::ST2GnoS() {
    clearG->image().setPicture(GOga);
    labelA->show();
    labelB->show();
    TAP->show();
    xTAP->setInteractable(false);
    nameG->show();
    AnameG->play("www1");
    MGMG->show();
    AMGMG->play("www1");
    TNTN->show();
    ATNTN->play("www1");
    TNhane->show();
    ATNhane->play("www1");
    wing->show();
    Awing->play("www1");
    SSSmoni->show();
    ASSSmoni->play("www1");
    ATAP->play("www1");
    bokesi();
}

}  // namespace mansion
