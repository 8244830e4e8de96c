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

// The records list or the reset question opened in the 0.2 s before this took the close item
// out of play; it comes back with them, or a close under the list would leave it over the room.
void GameDirector::bookGO2x22() {
    mbookNO4->show();
    xmbookNO4->setInteractable(xKIRObo->interactable());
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

// The page's two buttons stay on screen for 2 s after the close item has gone back to the menu
// (or closed the book); they act only while the records page is the book's open view, or the
// list or the reset would come up over the menu, the room or the title.
bool GameDirector::recordsPageOpen() const { return HintoOWARI == 1 && mbookNO3xx == 1; }

void GameDirector::wKIRObo() {
    if (!recordsPageOpen()) return;
    endViewerClose();
    // The dimmer's clip plays on its hidden object; the list comes up without it. Intended.
    ATBK000->play("ATBK000fadeIn");
    xKIRObo->setInteractable(false);
    AKIRObo->play("pop");
    playOnce(mm01audio);
    for (Button* b : {xKIRObo, xKIROrese, xmbookNO4}) b->setInteractable(false);
    later(Step::TBK001time001, 0.5);
    later(Step::KIROrisH01, 0.7);
}

void GameDirector::KIROrise() {
    if (!recordsPageOpen()) return;
    playOnce(lightByesaudio);
    alYOU = 2;
    for (Button* b : {xKIRObo, xKIROrese, xmbookNO4}) b->setInteractable(false);
    ALartOP();
}

}  // namespace mansion
