// The last door, the battle prompt, the opening with Medusa's two pages, the start panel and the
// item window with its timeout.
#include "world/battle/timelines.h"
#include "world/views.h"

namespace mansion {

using namespace battle;

namespace {

// Back from the escape key's view the handle's own opening runs once more after the back
// arrow's, so the move sound plays twice; as the game has it.
constexpr BackRow kBackRows[] = {
    {1, 10, [](GameDirector& d) { d.drawLastDoor(); }, 9},
    {1, 12, [](GameDirector& d) { d.openRoomBehindLastDoor(); }, 10},
};

}  // namespace

std::span<const BackRow> lastDoorBackRows() { return kBackRows; }

void GameDirector::drawLastDoor() {
    ga001->image().setPicture(meduKO == 0 ? gaLmaeA : gaLlastB);
    Loku->show();
}

void GameDirector::openRoomBehindLastDoor() {
    boSjo = 10;
    bokesi();
    gazouKESI();
    playOnce(idoaudio);
    ga001->image().setPicture(gaLSODb33);
    Loku00->show();
}

void GameDirector::wLtobira() {
    bokesi();
    playOnce(idoaudio);
    drawLastDoor();
    boSjo = 9;
}

void GameDirector::wLoku() {
    if (meduKO != 0) {
        openRoomBehindLastDoor();
        return;
    }
    leaveCloseUpBehind();
    boxEN();
    // The back arrow and the menu stay off while the prompt is open: either would leave it half
    // closed with the slots still off.
    xboS->setInteractable(false);
    xmenu->setInteractable(false);
    bokesi();
    lightBELLaudio->play();
    LbaCOMEw->show();
    NOda->show();
    LbaOK->show();
    ALbaCOMEw->play("www1");
    ALbaOK->play("www1");
    ANOda->play("www1");
}

void GameDirector::wNOda() {
    bokesi();
    LbaCOMEw->hide();
    playOnce(Tnoaudio);
    boxENon();
    xboS->setInteractable(true);
    xmenu->setInteractable(true);
    Loku->show();
}

void GameDirector::wLbaOK() {
    xmenu->setInteractable(false);
    xboS->setInteractable(false);
    battleSlotGuard = true;
    for (SceneObject* o : {NOda, LbaOK, BAmae, LbaCOMEw}) o->hide();
    ga001->image().setPicture(gaLBm1);
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    labelA->show();
    labelB->show();
    playOnce(Tpiaudio);
    boxEN();
    issue(kOpening);
}

void GameDirector::LBAop1() {
    nameG->image().setPicture(MEDUname);
    nameG->show();
    AnameG->play("www1");
    SSSmoni->show();
    ASSSmoni->play("www1");
    playOnce(MEDUkoeaudio);
}

void GameDirector::LBAop2() {
    GAeye->show();
    AGAeye->play("www1");
}

void GameDirector::LBAop3() {
    GAeye->hide();
    ga001->image().setPicture(ga1heisiD);
}

void GameDirector::LBAop4() { ga001->image().setPicture(ga4heisiC); }
void GameDirector::LBAop5() { ga001->image().setPicture(ga2heiseiA); }
void GameDirector::LBAop6() { ga001->image().setPicture(ga1heisi2A); }

void GameDirector::LBAopEYE1() {
    playOnce(MEugokiaudio);
    ga001->image().setPicture(gaLBm2A);
}

void GameDirector::LBAopEYE2() { ga001->image().setPicture(gaLBm2B); }
void GameDirector::LBAopEYE3() { ga001->image().setPicture(gaLBm2C); }

void GameDirector::LBAopKURO() {
    ga001->image().setPicture(kuro);
    ga002->image().setPicture(kuro);
}

void GameDirector::LBAop7() {
    HHaudio->play();
    ga001->image().setPicture(gaLBm3);
    nameG->hide();
    SSSmoni->hide();
    nameG->image().setPicture(TENname);
    labelA->hide();
    labelB->hide();
}

void GameDirector::LBAop8() { ga001->image().setPicture(gaLBm4); }
void GameDirector::LBAop9() { ga001->image().setPicture(gaLBm5); }

void GameDirector::LBAop10() {
    HHaudio->stop();
    ga001->image().setPicture(gaLA2);
}

void GameDirector::LBAop11() {
    ga001->image().setPicture(gaLA1);
    LbaMIYUaudio->play();
    showDimmer();
    later(Step::LBAop12, 1.0);
}

void GameDirector::LBAop12() {
    lightBELLaudio->setVolume(1.2f);
    lightBELLaudio->play();
    BAmae->show();
    ABAmae->play("ABAmaezoomIn");
    BAok->show();
}

// Medusa's pages are typed on the guide's timetable, but no talk mode turns them: the opening
// replaces the first with the second and closes the window itself.
void GameDirector::MEDUkoeX1() {
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    SSS1 = SSS1MEx1;
    SSS2 = SSS2MEx1;
    issue(kMedusaPage);
}

void GameDirector::MEDUkoeX2() {
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    SSS1 = SSS1MEx2;
    SSS2 = SSS2MEx2;
    issue(kMedusaPage);
}

void GameDirector::wBAok() {
    TBK000->hide();
    ga002->image().setPicture(gaLA1);
    for (SceneObject* o : {NOda, BAok, BAmae, ga001}) o->hide();
    ga002->show();
    playOnce(Tpiaudio);
    LBAbo->show();
    boxENon();
    issue(kItemWindow);
}

void GameDirector::LBAtaiki1() { ga002->image().setPicture(gaLA1); }
void GameDirector::LBAtaiki2() { ga002->image().setPicture(gaLA2); }
void GameDirector::LBAtaiki3() { ga002->image().setPicture(gaLA3); }

void GameDirector::STOPonA0() { cancelEach(std::span(kStopA0.names().data(), kStopA0.count)); }

void GameDirector::AnoLAST() {
    STOPonA0();
    ga003->image().setPicture(gaLA1);
    LBAbo->hide();
    ga002->hide();
    ga003->show();
    LbaEF->image().setPicture(gaLKOUti);
    issue(kTimeout);
}

// Nothing starts it: the item window without the idle loop and without the timeout.
void GameDirector::LBAstart1() {
    LbaOK->hide();
    LbaCOMEw->hide();
    ga001->hide();
    ga002->image().setPicture(gaLA1);
    ga002->show();
    LBAbo->show();
}

void GameDirector::LBAop1xxx() {
    ga003->image().setPicture(gaLSODb24);
    LBAop1();
}

void GameDirector::LBAop2xxx() {
    AnameG->play("www2");
    ASSSmoni->play("www2");
    AlabelC->play("www2");
    labelC->hide();
    nameG->hide();
    SSSmoni->hide();
}

void GameDirector::komeCa1() {
    xlabelC->setText("！！・・・小癪な真似を・・");
    labelC->show();
    AlabelC->play("POPPOP");
}

void GameDirector::komeCa2() {
    xlabelC->setText("今すぐ石像にしてやるっ！");
    AlabelC->play("POPPOP");
}

void GameDirector::komeCb() {
    xlabelC->setText("石像となれっ！！！！！");
    labelC->show();
    AlabelC->play("POPPOP");
}

void GameDirector::siroC() {
    ga004->image().setPicture(Gsiro);
    LbaEF->hide();
}

}  // namespace mansion
