// The guide book on wall 4's table: opening it, putting it back, the boot-up, the menu popping in
// and the steps that take the book screen down again.
#include "director/game_director.h"

namespace mansion {

void GameDirector::wbookON() {
    // Opened again while the last close still comes down (the close gives the book hotspot back at
    // its tap): that close ends first, or its steps would take the new opening's screen down.
    for (Step down : {Step::bookGO5x, Step::bookGO5x2}) runPendingNow(down);
    leaveCloseUpBehind();
    bokesi();
    playOnce(lightByesaudio);
    MGMG->image().setPicture(MG01A);
    TNTN->image().setPicture(TN02);
    // Earned again on every opening.
    earnRecord(1);
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    // The items are still hidden; the pop-in steps show them.
    menuItemsInteractable(true);
    // The boot-up locks input and the slots 0.01 s from now; a back arrow or the menu tapped in
    // the same frame would leave the book booting up over wherever they went. The pictures keep
    // their times.
    lockInteractable(false);
    boxEN();
    later(Step::bookGO1, 0.01);
    later(Step::bookGO2, 0.5);
    later(Step::bookGO4, 2.3);
    if (bookHHH != 0) {
        menuPopsIn(SSS1Ex, SSS2Ex, 2800);
    } else {
        // First opening: the introduction, whose last page brings the menu in. The box comes up
        // at 2.3 s but takes taps only once the first page has begun, as after the game-over
        // screen: one tapped before would turn the counter ahead of the pages, and a few in one
        // frame end the introduction before its first page, with no menu.
        tugiOFF();
        later(Step::bookHATU, 2.6);
        later(Step::tugiON, 2.6);
    }
}

void GameDirector::wbookOFF() {
    teAGE = 0;
    teDOU = 0;
    bokesi();
    idoRLkesi();
    gaLS->hide();
    drawTable();
    playOnce(book2audio);
}

void GameDirector::wbook() {
    bokesi();
    bookOFF->show();
    bookON->show();
    playOnce(book2audio);
}

// ---- boot-up ----

void GameDirector::bookGO1() {
    ga001->image().setPicture(bookON1);
    KIDOUyou->image().setPicture(bookON3);
    KIDOUyou->show();
    AKIDOUyou->play("AKIDOUyoufadeOut");
    // Input and slots stay off until the book is closed.
    boOFF();
    boxEN();
}

void GameDirector::bookGO2() {
    playOnce(one09audio);
    KIDOUyou->image().setPicture(bookON2);
    KIDOUyou->show();
    AKIDOUyou->play("AKIDOUyouflash");
}

void GameDirector::bookGO25() {
    KIDOUyou->image().setPicture(bookON2);
    KIDOUyou->show();
}

void GameDirector::bookGO3() {
    ga001->image().setPicture(bookON3);
    bookOFF->show();
}

void GameDirector::bookGO4() {
    SA1audio->play();
    SSS->show();
    ASSS->play("www1");
    SSSmoni->show();
    ASSSmoni->play("www1");
    TAP->show();
    ATAP->play("www1");
    labelA->show();
    labelB->show();
    struct Layer {
        SceneObject* object;
        Animation* clip;
    };
    for (const Layer& l :
         {Layer{MGMG, AMGMG}, Layer{TNTN, ATNTN}, Layer{TNhane, ATNhane}, Layer{wing, Awing}, Layer{nameG, AnameG}}) {
        l.object->show();
        l.clip->play("www1");
    }
}

// ---- the menu pops in ----
// None of these makes the first three items interactable: whoever schedules them has done so.

void GameDirector::bookGO5a() {
    for (SceneObject* o : {KIROwaku, Psen, Psen2, KIROrese, KIRObo}) o->hide();
    lightBELLaudio->play();
    TNnoUS();
    mbookNO1->show();
    AmbookNO1->play("www1");
}

void GameDirector::bookGO5b() {
    mbookNO2->show();
    AmbookNO2->play("www1");
}

void GameDirector::bookGO5c() {
    mbookNO3->show();
    AmbookNO3->play("www1");
}

void GameDirector::bookGO5d() {
    mbookNO4->show();
    xmbookNO4->setInteractable(true);
    AmbookNO4->play("www1");
}

// ---- the book screen comes down ----

void GameDirector::bookGO5x() {
    gaLS->hide();
    drawTable();
    for (SceneObject* o : {mbookNO1, mbookNO2, hintoG, mbookNO3, mbookm, TAP, SSSmoni}) o->hide();
    MGMG->hide();
    AMGMG->play("www2");
    TNTN->hide();
    ATNTN->play("www2");
    TNhane->hide();
    ATNhane->play("www2");
    wing->hide();
    Awing->play("www2");
    nameG->hide();
    AmbookNO4->play("www2");
    ASSS->play("www2");
}

void GameDirector::bookGO5x2() {
    SSS->hide();
    mbookNO4->hide();
}

// The hotspot `book` stays up from here on, also after the book is closed, until the next
// stage clearing: tapping it over the table offers open and put back again. Intended.
void GameDirector::bookGO5xEX() {
    book->show();
    AmbookNO4->play("www2");
    Ambookm->play("www2");
    hintoG->hide();
    AKIROwaku->play("www2");
    APsen->play("Twww2");
    APsen2->play("Twww2");
    AKIROrese->play("www2");
    AKIRObo->play("www2");
    KIBUNkesi();
}

// After a confirmed records reset: the title takes over, so the lock stays as it is.
void GameDirector::bookGO5xKESI() {
    for (SceneObject* o :
         {mbookNO1, mbookNO2, hintoG,   mbookNO3, mbookm, TAP,      SSSmoni, MGMG,     TNTN,  TNhane,
          wing,     SSS,      KIROwaku, Psen,     Psen2,  KIROrese, KIRObo,  mbookNO4, nameG, KIDOUyou})
        o->hide();
    SHcount = 0;
    TAPw = 0;
    STOPonMa();
    labelKESI();
    MGMG->image().setPicture(MG01A);
}

}  // namespace mansion
