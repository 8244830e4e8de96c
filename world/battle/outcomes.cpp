// The two taps that decide the battle, their second-tap frames, the victory and the stop lists.
#include "world/battle/timelines.h"

namespace mansion {

using namespace battle;

void GameDirector::wLBAbo() {
    STOPonA0();
    ga003->image().setPicture(gaLA1);
    LBAbo->hide();
    ga002->hide();
    ga003->show();
    if (onitem == "剣") {
        LbaEF->image().setPicture(EFEken);
        issue(kTimeline1);
        return;
    }
    LbaEF->image().setPicture(gaLKOUti);
    if (onitem == "鏡") {
        earnRecord(34);
        playOnce(KANkaaudio);
        issue(kTimeline2);
    } else {
        issue(kTimeline3);
    }
}

void GameDirector::wLBAbo2() {
    STOPonB0();
    LBAbo2->hide();
    ga004->image().setPicture(gaLSODb27);
    ga004->show();
    ga003->hide();
    if (onitem == "剣") {
        ga004->image().setPicture(gaLSODb27s);
        LbaEF2->image().setPicture(EFEsod);
        LbaEF2->show();
        playOnce(kenJaudio);
        ALbaEF2->play("ggg");
        issue(kTimeline4);
    } else if (onitem == "鏡") {
        ga004->image().setPicture(gaLSODb27m);
        issue(kTimeline6);
    } else {
        playOnce(DRkouaudio);
        DBkougeki->show();
        ADBkougeki->play("ADBkougekizoomIn");
        issue(kTimeline5);
    }
}

void GameDirector::STOPonB0() { cancelEach(std::span(kStopB0.names().data(), kStopB0.count)); }

// Nothing calls it: the second tap's timelines always run to their end.
void GameDirector::STOPonC0() { cancelEach(std::span(kStopC0.names().data(), kStopC0.count)); }

void GameDirector::LBACs0() { LbaEF2->hide(); }

// Kept as an empty step: timeline 4 still issues it.
void GameDirector::LBACs0X() {}

void GameDirector::LBACs1() {
    ga004->image().setPicture(gaLSODb28s);
    LbaEF->hide();
}

void GameDirector::LBACs2() { ga004->image().setPicture(gaLSODb29s); }
void GameDirector::LBACs00() { ga004->image().setPicture(gaLSODb27s); }
void GameDirector::LBACn0() { ga004->image().setPicture(gaLSODb27); }

void GameDirector::LBACn1() {
    ga004->image().setPicture(gaLSODb28);
    LbaEF->hide();
}

void GameDirector::LBACn2() { ga004->image().setPicture(gaLSODb29); }

void GameDirector::LBACm1() {
    ga004->image().setPicture(gaLSODb28m);
    LbaEF->hide();
}

void GameDirector::LBACm2() { ga004->image().setPicture(gaLSODb29m); }

void GameDirector::LBAxxxL() {
    ga004->image().setPicture(gaLSODb29LN);
    LbaEF->hide();
    nameG->image().setPicture(MEDUname);
    nameG->show();
    AnameG->play("www1");
    SSSmoni->show();
    EFEmiraMM1();
    ASSSmoni->play("www1");
}

void GameDirector::EFEmiraMM1() {
    LbaEF->image().setPicture(EFEmiraMMx1);
    LbaEF->show();
}

void GameDirector::EFEmiraMM2() { LbaEF->image().setPicture(EFEmiraMMx2); }

void GameDirector::EFEmiraLL1() {
    LbaEF2->image().setPicture(EFEmiraL1);
    ALbaEF2->play("www1");
    LbaEF2->show();
}

void GameDirector::EFEmiraLL2() {
    LbaEF2->image().setPicture(EFEmiraL2);
    LbaEF2->show();
}

void GameDirector::EFEmiraLL3() {
    LbaEF2->image().setPicture(EFEmiraL3);
    LbaEF2->show();
}

void GameDirector::LLL1XX() { playOnce(LLL1audio); }
void GameDirector::LLL2XX() { playOnce(LLL2audio); }
void GameDirector::LLL3XX() { playOnce(LLL3audio); }

void GameDirector::komeCa3A() {
    ga004->image().setPicture(gaLSODb29LN);
    xlabelC->setText("・");
    labelC->show();
    AlabelC->play("www1");
}

void GameDirector::komeCa3B() {
    xlabelC->setText("・・");
    labelC->show();
}

void GameDirector::komeCa3C() {
    xlabelC->setText("・・・");
    labelC->show();
}

void GameDirector::komeCa3D() {
    ga004->image().setPicture(gaLSODb28m);
    xlabelC->setText("・・・ま、まさか！！");
    labelC->show();
    AlabelC->play("POPPOP");
}

void GameDirector::komeCa4() {
    xlabelC->setText("跳ね返すのっ！？？？");
    labelC->show();
    AlabelC->play("POPPOP");
}

void GameDirector::komeCa5() {
    xlabelC->setText("ぎゃああああぁぁっ！！！");
    labelC->show();
    AlabelC->play("POPPOP");
}

void GameDirector::LBAga030() {
    ga004->image().setPicture(gaLSODb30);
    ALbaEF->play("www2");
}

void GameDirector::LBAga031() { ga004->image().setPicture(gaLSODb31); }
void GameDirector::LBAga032() { ga004->image().setPicture(gaLSODb32); }

// Medusa is stone. Saved at once, so closing the app now keeps the victory.
void GameDirector::LBAgaWWW() {
    ga004->image().setPicture(gaLWWW);
    meduKO = 1;
    SAVE();
}

void GameDirector::LBAgaWWWm() { ALbaEF2->play("www2"); }

// Nothing issues it.
void GameDirector::LBAgaWWWz() {
    ga004->image().setPicture(gaLWWW);
    LbaEF->image().setPicture(gaLWWW);
    LbaEF->show();
    ALbaEF->play("www1");
}

// The room after the battle. LbaEF stays up with its last picture, as the game has it.
void GameDirector::LBAowari() {
    LBAop2xxx();
    LbaMIYUaudio->stop();
    ga002->hide();
    ga003->hide();
    ga001->image().setPicture(gaLSODb33);
    ga001->show();
    ga004->hide();
    LbaEF2->hide();
    // The clip fades the mirror's glare out; we draw no clips, so the overlay goes with it rather
    // than staying over the rooms for the rest of the game.
    ALbaEF->play("www2");
    LbaEF->hide();
}

void GameDirector::XXowari() {
    xboS->setInteractable(true);
    Loku00->show();
    xmenu->setInteractable(true);
    battleSlotGuard = false;
}

}  // namespace mansion
