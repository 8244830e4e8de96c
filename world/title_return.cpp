// The fade back to the title: cover at 0.1 s, the title drawn at 0.9 s, uncover at 2.0 s.
#include "director/game_director.h"

namespace mansion {

void GameDirector::fadeTo(Step destination) {
    later(Step::ST1G, 0.1);
    later(destination, 0.9);
    later(Step::ST3G, 1.2);
    later(Step::ST4G, 2.0);
}

void GameDirector::fadeToTitle() {
    // The menu's how-to pages go with the menu: left open, when a room's step gave input back
    // under them and the menu was reached again, their close during the fade would bring the
    // menu back, and it would stay over the title.
    if (menuKARA == 1) {
        cancel(Step::TBK001time);
        menuKARA = 0;
        TBKpage = 1;
        TBK002time();
    }
    fadeTo(Step::ST2C);
}

void GameDirector::ST1G() {
    www->show();
    Awww->play("www3");
    start->hide();
    hazimekara->hide();
    TAIboOFF();
    // Nor the house: a close-up closed under the alert unlocks the rooms, and a tap during the
    // cover would open the guide book over the title. Where the fade goes, input comes back.
    boOFF();
    // No end-screen button may take a tap while the cover is up.
    for (SceneObject* o : {boTAI, boTAI2, boCma, boCre, boGOCONTE, boGOs, boGOz, CLcome, CLPsen}) o->hide();
    for (Animation* a : {AboTAI, AboTAI2, AboCma, AboCre, AboGOCONTE, AboGOz, AboGOs}) a->play("AbofadeOut");
    TAInoPsenKESI();
}

void GameDirector::ST2C() {
    // The title takes no arrow, and a close-up left open would unlock the arrows under the title
    // when closed; both go without unlocking input.
    for (SceneObject* o : {boL, boR, boS}) o->hide();
    closeItemCloseUp();
    hutaOPstop();
    // The in-game menu's how-to pages, left open when a close-up's close unlocked the rooms under
    // them, never bring the menu back over the title when they close.
    menuKARA = 0;
    // Nor a slot: the reader closed during the cover gives the slots back, and a close-up opened
    // on the title would let the reader take the title's how-to or records arrows.
    boxEN();
    // The binder's report reader goes with its close-up: left open, its arrows would take the
    // how-to pages' taps on the title and never give the title back.
    if (repDA == 1) closeReportReader();
    clearG->hide();
    AclearG->play("www2");
    bokesi();
    ga0->show();
    ga001->hide();
    start->show();
    hazimekara->show();
    TAIboON();
    // Continue took them out of play when the game was entered.
    titleButtonsInteractable(true);
    ga0->image().setPicture(F01);
    TAInoPsen();
    xstart->setInteractable(sixyoki != 0);
}

// Kept as an empty step: the transition still issues it at 1.2 s.
void GameDirector::ST3G() {}

void GameDirector::ST4G() {
    last->hide();
    Alast->play("www2");
    www->hide();
    gazouKESI();
}

}  // namespace mansion
