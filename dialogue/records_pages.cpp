// The guide book's records page: its frame, the button to the records list, the reset button and
// the completion rate.
#include <string>

#include "director/game_director.h"

namespace mansion {

// Nothing on this page makes the reset button interactable: it stays as the records list's close
// or the alert's No left it, so after a confirmed reset it stays dead until the list is closed
// once. Intended.
void GameDirector::bookGO2x20() {
    mbookNO2->hide();
    lightBELLaudio->play();
    KIROwaku->show();
    AKIROwaku->play("www1");
    KIRObo->show();
    AKIRObo->play("www1");
    xKIRObo->setInteractable(true);
    KIROrese->show();
    AKIROrese->play("www1");
}

void GameDirector::bookGO2x21() {
    KIROrese->show();
    AKIROrese->play("www1");
}

void GameDirector::bookGO2x22() {
    mbookNO4->show();
    xmbookNO4->setInteractable(true);
    AmbookNO4->play("www1");
}

void GameDirector::bookGO2x23() {
    KIROpoint();
    Psen2->show();
    APsen2->play("Twww1");
    xPsen->setText(std::to_string(KOROpoi) + "%");
    Psen->show();
    APsen->play("Twww1");
}

void GameDirector::wKIRObo() {
    // The dimmer's clip plays on its hidden object; the list comes up without it. Intended.
    ATBK000->play("ATBK000fadeIn");
    xKIRObo->setInteractable(false);
    AKIRObo->play("pop");
    playOnce(mm01audio);
    for (Button* b : {xKIRObo, xKIROrese, xmbookNO4}) b->setInteractable(false);
    Invoke(Step::TBK001time001, 0.5);
    Invoke(Step::KIROrisH01, 0.7);
}

void GameDirector::KIROrise() {
    playOnce(lightByesaudio);
    alYOU = 2;
    for (Button* b : {xKIRObo, xKIROrese, xmbookNO4}) b->setInteractable(false);
    ALartOP();
}

}  // namespace mansion
