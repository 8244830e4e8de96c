// The in-game menu and the other-apps panel.
#include "director/game_director.h"

namespace mansion {

void GameDirector::showMenuItems(bool on) {
    for (SceneObject* o : {menuX, menuT, menuA, menuK, menuOFF}) o->setShown(on);
}

void GameDirector::wmenu() {
    boOFF();
    xmenu->setInteractable(false);
    boxEN();
    showMenuItems(true);
    playOnce(itemBaudio);
}

void GameDirector::wmenuOFF() {
    boON();
    boxENon();
    xmenu->setInteractable(true);
    showMenuItems(false);
    playOnce(caudio);
}

// Back to the title and review leave input locked as the menu left it: the alert's answers
// either leave the game or show the menu again.
void GameDirector::wmenuT() {
    playOnce(lightByesaudio);
    alYOU = 6;
    ALartOP();
    showMenuItems(false);
}

void GameDirector::wmenuK() {
    playOnce(lightByesaudio);
    alYOU = 5;
    ALartOP();
    showMenuItems(false);
}

void GameDirector::wmenuA() {
    showMenuItems(false);
    menuKARA = 1;
    TBKOR = 1;
    boOFF();
    showDimmer();
    // Shows whatever page it last had until the first page is put on it.
    TBK001->show();
    later(Step::TBK001time, 1.0);
}

void GameDirector::KIBUNgogo() {
    KIBUNw->show();
    KIBUNbo->show();
    lightBELLaudio->play();
    later(Step::GFF, 0.3);
    later(Step::GFF2, 0.4);
}

void GameDirector::GFF() {}

void GameDirector::GFF2() { KIBUNkome->show(); }

// No reachability test and no look at the outcome; the panel stays open.
void GameDirector::wKIBUNbo() { openDeveloperPage(); }

// A GFF2 still pending shows the comment again on a closed panel; intended.
void GameDirector::KIBUNkesi() {
    KIBUNbo->hide();
    KIBUNw->hide();
    KIBUNkome->hide();
}

}  // namespace mansion
