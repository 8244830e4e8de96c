// The title screen's buttons, the share panel and the start transition into wall 1.
#include "director/game_director.h"

namespace mansion {

void GameDirector::resetForNewGame() {
    boxsentakuC();
    // The reset leaves the selection alone; a new game must not start with a slot marked.
    for (size_t k = 0; k < boxjo.size(); ++k) boxjo[k] = 0;
    for (size_t k = 0; k < boxjo2.size(); ++k) boxjo2[k] = 0;
    hazi();
}

void GameDirector::startTransition() {
    later(Step::ST1, 0.1);
    later(Step::ST2, 0.9);
    later(Step::ST3, 1.2);
    later(Step::ST4, 2.0);
}

void GameDirector::whazimekara() {
    bokesi();
    hazimekara->hide();
    start->hide();
    TAIboOFF();
    if (sixyoki == 1) {
        playOnce(lightByesaudio);
        alYOU = 1;
        ALartOP();
        return;
    }
    TAIm01audio->play();
    TAIm02audio->play();
    TBKOR = 1;
    SAVE();
    resetForNewGame();
    startTransition();
}

void GameDirector::wstart() {
    boSjo = 0;
    sixyoki = 1;
    gazouKESI();
    if (repN >= 1 && repN <= 6) {
        // Relabels from the loaded scratch only; the labels themselves came back with the save.
        for (int k = 1; k <= repN; ++k) repKIire(k);
        Picture* binder[6] = {repX1, repX2, repX3, repX4, repX5, repX6};
        itemgazou->image().setPicture(binder[repN - 1]);
        TextLabel* labels[6] = {xrepLa1, xrepLa2, xrepLa3, xrepLa4, xrepLa5, xrepLa6};
        for (int k = 1; k <= repN; ++k) labels[k - 1]->setText(binderLabel(k));
    }
    TAIm01audio->setVolume(0.5f);
    TAIm02audio->setVolume(0.5f);
    TAIm02audio->play();
    TAIm01audio->play();
    // The title's buttons go out of play at the tap (their pictures go with the cover): one tapped
    // before then would open the records list over the house, whose close then puts the title
    // buttons over the rooms.
    titleButtonsInteractable(false);
    startTransition();
}

void GameDirector::ST1() {
    www->show();
    start->hide();
    hazimekara->hide();
    TAInoPsenKESI();
    TAIboOFF();
    Awww->play("www3");
}

void GameDirector::ST2() {
    bokesi();
    // The wall must be set before the arrows' wall mode reads it, or the hotspots of the wall
    // shown before the title would come back.
    viewIDO = 1;
    idoSkesi();
    boxONOFF();
    boxENon();

    ga001->show();
    ga0->hide();
    boON();

    kaidan1->show();
    kabin1->show();
    isu1->show();
    ga001->image().setPicture(ga1A);

    if (hakoLbo1set == 1) bo1A->show();
    if (hakoLbo2set == 1) bo1B->show();
    if (hakoLbo3set == 1) bo1C->show();

    if (sixyoki != 0) return;
    boOFF();
    showDimmer();
    later(Step::TBK001time, 1.5);
}

void GameDirector::ST3() { menu->show(); }

void GameDirector::ST4() { www->hide(); }

void GameDirector::whKOUKOU() {
    // Not over the binder's reader, which would take the list's arrows (see wrepYOMU).
    if (repDA == 1) return;
    KIROde = 1;
    TAIkiroDE = 1;
    TAIboOFF();
    showDimmer();
    later(Step::TBK001time001, 0.5);
    later(Step::KIROrisH01, 0.7);
}

void GameDirector::wReviewBO() {
    playOnce(lightByesaudio);
    TAIboOFF();
    alYOU = 4;
    ALartOP();
}

void GameDirector::wSNS() {
    playOnce(lightByesaudio);
    TAIboOFF();
    alYOU = 7;
    ALartOP();
}

// Nothing ever shows the share panel; its buttons are kept for a scene that starts with it up.
void GameDirector::wSNStozi() {
    TAIboON();
    Fsns->hide();
    Tsns->hide();
    SNSmenu->hide();
    SNStozi->hide();
}

void GameDirector::wFsns() {}

void GameDirector::wTsns() {}

}  // namespace mansion
