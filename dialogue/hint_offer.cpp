// The hint question: Yes checks the network, switches the box to hint reading and has the hint
// chosen; No goes back to the book's menu, or to the game-over screen after the game-over talk.
#include "director/game_director.h"

namespace mansion {

void GameDirector::openHintQuestion(SceneObject* item) {
    item->hide();
    for (SceneObject* o : {mbookQ, mbookQyes, mbookQno}) o->show();
    xmbookQno->setInteractable(true);
    xmbookQyes->setInteractable(true);
    for (Animation* a : {AmbookQ, AmbookQno, AmbookQyes}) a->play("www1");
    lightBELLaudio->play();
    TNnoUS();
}

void GameDirector::bookGO1x2() { openHintQuestion(mbookNO1); }

void GameDirector::mbookmQyes() {
    // Only "not reachable" refuses; a carrier's network and a local one both pass.
    if (engine().network.reachability() == Reachability::NotReachable) {
        netwaku->show();
        xmbookQno->setInteractable(false);
        xmbookQyes->setInteractable(false);
        return;
    }
    HintoOWARI = 1;
    GnoST = 10;
    AmbookQyes->play("boL5pop");
    playOnce(mm01Yaudio);
    mbookQno->hide();
    xmbookQyes->setInteractable(false);
    later(Step::bookNO1yes, 0.8);
    later(Step::xxbookNO2, 1.8);
    if (mbookNOnani == 2) {
        later(Step::bookNO3yes, 1.5);
        return;
    }
    if (mbookNOnani != 1) return;
    mbookNOnani = 0;
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    chooseHint();
    SSS1 = SSS1m1no2;
    SSS2 = SSS2m1no2;
    STOPonS();
    SHhazi = 1;
    // The box takes no tap until the accepted page begins (tapDASI gives it back after that page):
    // asked at the end of the game-over talk it still takes taps, and one before then would start
    // the reading under the accepted page, whose end steps then skip the hint's first pages.
    tugiOFF();
    // Both type the accepted page; the first turns the tap area off until tapDASI, the second
    // brings the reward video and arms the next tap.
    later(Step::bookSSSx1KB, 0.5);
    later(Step::SERIHUtapXXX, 0.5);
}

void GameDirector::mbookmQno() {
    TAPw = 0;
    AmbookQno->play("boL5pop");
    playOnce(mm01Naudio);
    mbookQyes->hide();
    xmbookQno->setInteractable(false);
    later(Step::bookNO1, 0.8);
    later(Step::bookNO2, 1.8);
    if (GnoST == 1) {
        // Asked at the end of the game-over talk: back to the game-over screen.
        fadeBackToGameOver();
        return;
    }
    menuItemsInteractable(true);
    menuComesBack();
}

void GameDirector::wnetwakubo() {
    netwaku->hide();
    xmbookQno->setInteractable(true);
    xmbookQyes->setInteractable(true);
}

// ---- the question goes away ----

void GameDirector::bookNO1() {
    Ambookm->play("www2");
    STOPonMa();
    for (Animation* a : {AmbookQ, AmbookQno, AmbookQyes}) a->play("www2");
}

void GameDirector::bookNO2() {
    mbookm->hide();
    mbookQ->hide();
    xmbookQyes->setInteractable(true);
    xmbookQno->setInteractable(true);
    mbookQyes->hide();
    mbookQno->hide();
}

void GameDirector::bookNO1yes() {
    AmbookQ->play("www2");
    STOPonMa();
    MGac1KB();
    AmbookQno->play("www2");
    AmbookQyes->play("www2");
}

// The Yes leaves the item's page picture up; the No takes it away with the question.
void GameDirector::xxbookNO2() {
    mbookQ->hide();
    xmbookQyes->setInteractable(true);
    xmbookQno->setInteractable(true);
    mbookQyes->hide();
    mbookQno->hide();
}

void GameDirector::GnoSTT() {
    Ghinto = 0;
    GnoST = 0;
}

}  // namespace mansion
