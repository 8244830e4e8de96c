// The guide book's menu: hint, records, change of mood and close/back.
#include <climits>

#include "director/game_director.h"

namespace mansion {

namespace {

using Line = StringArray GameDirector::*;

// The records item's comment by completion rate: the first band whose upper bound the rate does
// not pass. A rate outside 0..100 can only come from a doctored save; it takes the nearest band.
struct CommentBand {
    int upTo;
    Line line1;
    Line line2;
};

constexpr CommentBand kRecordComments[] = {
    {14, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1A},
    {49, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1B},
    {99, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1C},
    {INT_MAX, &GameDirector::SSS2m1no1D, &GameDirector::SSS2m2no2D},
};

}  // namespace

// Every choice takes all four items out of play at once, so that a second choice cannot start in
// the 0.9 s before the others leave; each path gives them back itself.
// A choice made while the menu is still popping in also drops the pending step that would make
// the close item interactable again: a close then would leave the choice's page to come up over
// the room.
void GameDirector::menuItemsInteractable(bool on) {
    for (Button* b : {xmbookNO1, xmbookNO2, xmbookNO3, xmbookNO4}) b->setInteractable(on);
    if (!on) cancel(Step::bookGO5d);
}

void GameDirector::wmbookNO1() {
    STOPonS();
    mbookNOnani = 1;
    menuItemsInteractable(false);
    AmbookNO1->play("popB");
    playOnce(mm01audio);
    for (Animation* a : {AmbookNO2, AmbookNO3, AmbookNO4}) a->play("www2");
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    SSS1 = SSS1m1no1;
    // The rate as last summed (title, records page, clear screen); not summed again here. Intended.
    SSS2 = KOROpoi == 100 ? SSS2m1no1XX : SSS2m1no1;
    later(Step::bookSSSx1, 0.3);
    later(Step::bookGO1x1, 0.9);
    later(Step::bookGO1x2, 2.3);
}

void GameDirector::wmbookNO2() {
    STOPonS();
    mbookNO3xx = 1;
    mbookNOnani = 2;
    HintoOWARI = 1;
    menuItemsInteractable(false);
    AmbookNO2->play("popB");
    playOnce(mm01audio);
    for (Animation* a : {AmbookNO1, AmbookNO3, AmbookNO4}) a->play("www2");
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    KIROpoint();
    for (const CommentBand& band : kRecordComments) {
        if (KOROpoi <= band.upTo) {
            SSS1 = this->*band.line1;
            SSS2 = this->*band.line2;
            break;
        }
    }
    later(Step::bookSSSx1, 0.3);
    later(Step::bookGO2x1, 0.9);
    later(Step::bookGO2x20, 2.3);
    later(Step::bookGO2x21, 2.4);
    later(Step::bookGO2x22, 2.5);
    later(Step::bookGO2x23, 2.9);
}

void GameDirector::wmbookNO3() {
    STOPonS();
    mbookNO3xx = 2;
    HintoOWARI = 1;
    earnRecord(33);
    menuItemsInteractable(false);
    AmbookNO3->play("popB2");
    playOnce(mm01audio);
    for (Animation* a : {AmbookNO1, AmbookNO2, AmbookNO4}) a->play("www2");
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    SSS1 = SSS1m3no1;
    SSS2 = SSS2m3no1;
    later(Step::bookSSSx1NO3, 0.3);
    later(Step::bookGO3x1, 0.9);
    later(Step::KIBUNgogo, 1.8);
    later(Step::bookNO3yes, 1.9);
}

// ---- page pictures ----

void GameDirector::showMenuPage(SceneObject* own, Animation* ownClip, Picture* page) {
    for (SceneObject* o : {mbookNO4, mbookNO1, mbookNO2, mbookNO3})
        if (o != own) o->hide();
    ownClip->play("www2");
    mbookm->image().setPicture(page);
    mbookm->show();
    Ambookm->play("bookM");
}

void GameDirector::bookGO1x1() { showMenuPage(mbookNO1, AmbookNO1, mbookm1); }
void GameDirector::bookGO2x1() { showMenuPage(mbookNO2, AmbookNO2, mbookm2); }
void GameDirector::bookGO3x1() { showMenuPage(mbookNO3, AmbookNO3, mbookm3); }

// The hint question opened over the records or change-of-mood item; nothing schedules these.
void GameDirector::bookGO2x2() { openHintQuestion(mbookNO2); }
void GameDirector::bookGO3x2() { openHintQuestion(mbookNO3); }

void GameDirector::NO3HHH() {
    MGMG->image().setPicture(MG01A);
    AMGMG->play("MGMGpop");
    Awing->play("wingpop");
}

// ---- close / back ----

void GameDirector::wmbookNO4() {
    if (MkaraIKINUKI == 2 || MkaraIKINUKI == 1) {
        // The other-apps window over the clear or the game-over screen; the book is not involved.
        ATBK000->play("ATBK000fadeOut");
        TBK000->hide();
        if (MkaraIKINUKI == 2)
            clearScreenButtonsInteractable(true);
        else
            gameOverButtonsInteractable(true);
        playOnce(mm01Naudio);
        AmbookNO4->play("popB4");
        mbookNO4->hide();
        KIBUNkesi();
        MkaraIKINUKI = 0;
        return;
    }
    if (HintoOWARI == 1 && Ghinto == 0)
        backToBookMenu();
    else
        closeBook();
}

void GameDirector::backToBookMenu() {
    xmbookNO4->setInteractable(false);
    playOnce(mm01Naudio);
    AmbookNO4->play("popB4");
    if (mbookNO3xx == 0) {
        AhintoG->play("www2");
        mbookm->hide();
    } else if (mbookNO3xx == 1) {
        mbookNO3xx = 0;
    } else if (mbookNO3xx == 2) {
        mbookNO3xx = 0;
        later(Step::NO3HHH, 1.2);
    }
    SHcount = 0;
    TAPw = 0;
    later(Step::bookGO5xEX, 0.5);
    HintoOWARI = 0;
    for (Button* b : {xmbookNO1, xmbookNO2, xmbookNO3}) b->setInteractable(true);
    menuComesBack();
}

void GameDirector::menuPopsIn(const StringArray& line1, const StringArray& line2, int32_t atMs) {
    SSS1 = line1;
    SSS2 = line2;
    laterMs(Step::bookGO5a, atMs);
    laterMs(Step::bookHATU2, atMs);
    laterMs(Step::bookGO5b, atMs + 100);
    laterMs(Step::bookGO5c, atMs + 200);
    laterMs(Step::bookGO5d, atMs + 300);
}

void GameDirector::menuComesBack() { menuPopsIn(SSS2Ex, SSSnasi, 2000); }

void GameDirector::closeBook() {
    STOPonS();
    HintoOWARI = 0;
    // All four, not the close item alone: the others stay on screen until bookGO5x hides them,
    // and a tap on one then would start its page over the room.
    menuItemsInteractable(false);
    if (Ghinto == 1) {
        // Back to the game-over screen, which gives its own four buttons back once it is up: the
        // house stays locked under it, or the menu or a slot tapped in the fade would come up
        // over the game-over screen and unlock the rooms there.
        SAVE();
    } else {
        boON();
        boxENon();
    }
    playOnce(mm01Naudio);
    labelKESI();
    // The tap area goes with the book at 0.5 s: a tap on it before then would type a page whose
    // end brings the close item back, over the room or over the title the menu leads to.
    tugiOFF();
    AmbookNO4->play("popB4");
    for (Animation* a : {AmbookNO1, AmbookNO2, AmbookNO3, Ambookm, AnameG, ASSSmoni, ATAP, AhintoG}) a->play("www2");
    KIDOUyou->hide();
    ga001->image().setPicture(ga4teA);
    SHcount = 0;
    TAPw = 0;
    STOPonMa();
    MGMG->image().setPicture(MG02A);
    TNTN->image().setPicture(TN01);
    later(Step::bookGO5x, 0.5);
    later(Step::bookGO5x2, 0.9);
    if (Ghinto == 1) {
        // Opened from the game-over screen: fade back to it.
        fadeBackToGameOver();
    }
}

}  // namespace mansion
