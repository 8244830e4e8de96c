// The battle's frame steps: each draws its picture on its layer and starts or stops its sound.
// None tests anything; only TBK001timekou schedules a step.
#include "director/game_director.h"

namespace mansion {

// A frame step that only sets a picture.
#define GD_FRAME(step, layer, pic) \
    void GameDirector::step() { layer->image().setPicture(pic); }

// Sword frames (first tap with the sword).
GD_FRAME(LBAsod2, ga003, gaLSOD2)
GD_FRAME(LBAsod3, ga003, gaLSOD3)
GD_FRAME(LBAsod5, ga003, gaLSOD5)
GD_FRAME(LBAsodB2, ga003, gaLSODb2)
GD_FRAME(LBAsodB5, ga003, gaLSODb5)
GD_FRAME(LBAsodB6, ga003, gaLSODb6)
GD_FRAME(LBAsodB7, ga003, gaLSODb7)
GD_FRAME(LBAsodB8, ga003, gaLSODb8)
GD_FRAME(LBAsodB9, ga003, gaLSODb9)
GD_FRAME(LBAsodB10, ga003, gaLSODb10)
GD_FRAME(LBAsodB11, ga003, gaLSODb11)
GD_FRAME(LBAsodB12, ga003, gaLSODb12)
GD_FRAME(LBAsodB13, ga003, gaLSODb13)
GD_FRAME(LBAsodB16, ga003, gaLSODb16)
GD_FRAME(LBAsodB20, ga003, gaLSODb20)
GD_FRAME(LBAsodB21, ga003, gaLSODb21)
GD_FRAME(LBAsodB22, ga003, gaLSODb22)
GD_FRAME(LBAsodB6x1, ga003, gaLSODb6x1)
GD_FRAME(LBAsodB6x2, ga003, gaLSODb6x2)
GD_FRAME(LBAsodB22Y2, ga003, gaLSODb22Y2)
GD_FRAME(LBAsodB24, ga003, gaLSODb24)
GD_FRAME(LBAsodB24S, ga003, gaLSODb24S)
GD_FRAME(LBAsodB25, ga003, gaLSODb25)
GD_FRAME(LBAsodB26, ga003, gaLSODb26)
GD_FRAME(LBAsodB29, ga003, gaLSODb29)

void GameDirector::LBAsod1() {
    ga003->image().setPicture(gaLSOD1);
    playOnce(kenJaudio);
}

void GameDirector::LBAsod4() {
    ga003->image().setPicture(gaLSOD4);
    playOnce(ken0audio);
}

void GameDirector::LBAsodB1() {
    ga003->image().setPicture(gaLSODb1);
    playOnce(ken1audio);
}

void GameDirector::LBAsodB3() {
    ga003->image().setPicture(gaLSODb3);
    playOnce(ken2audio);
}

// Only shows the overlay; its picture is the EFEken that wLBAbo set before issuing timeline 1,
// since no step before this one changes it.
void GameDirector::LBAsodB4() {
    ga003->image().setPicture(gaLSODb4);
    LbaEF->show();
    ALbaEF->play("www1");
}

// Starts the closing clip 10 ms before LBAsodB6x3 hides the overlay, at 830 and 840 ms. The hide
// is what takes the overlay off the screen, so the two steps belong together.
void GameDirector::LBAsodB6x25() {
    ga003->image().setPicture(gaLSODb6x25);
    ALbaEF->play("www2");
}

void GameDirector::LBAsodB6x3() {
    ga003->image().setPicture(gaLSODb6x3);
    LbaEF->hide();
}

void GameDirector::LBAsodB14() {
    ga003->image().setPicture(gaLSODb14);
    playOnce(ken3audio);
}

void GameDirector::LBAsodB15() {
    ga003->image().setPicture(gaLSODb15);
    LbaEF->show();
    ALbaEF->play("www1");
}

// The overlay is already up from LBAsodB15, 100 ms earlier, so the effect of this step is to play
// the www1 clip again.
void GameDirector::LBAsodB17() {
    ga003->image().setPicture(gaLSODb17);
    LbaEF->show();
    ALbaEF->play("www1");
}

void GameDirector::LBAsodB18() {
    ga003->image().setPicture(gaLSODb18);
    ALbaEF->play("www2");
}

void GameDirector::LBAsodB19() {
    ga003->image().setPicture(gaLSODb19);
    LbaEF->hide();
}

// This sound runs until another step stops it. Without a second tap that is LBAsodB28x, at 11530
// ms; a tap cancels that step, and LBAkou14Lxx in timelines 4, 5 and 6 stops the sound instead.
void GameDirector::LBAsodB27() {
    ga003->image().setPicture(gaLSODb27);
    MEtameaudio->play();
}

// The second decision window closes.
void GameDirector::LBAsodB28() {
    // Reached only if the player has not tapped: wLBAbo2 cancels this step and hides LBAbo2
    // itself. The window lasts 4.95 s, from 6500 to 11450 ms.
    ga003->image().setPicture(gaLSODb28);
    LBAbo2->hide();
}

// Sets the picture of LBAsodB28 again because siro turned the layer white 20 ms earlier.
void GameDirector::LBAsodB28x() {
    ga003->image().setPicture(gaLSODb28);
    MEtameaudio->stop();
    playOnce(sekikaaudio);
}

// Effect-overlay frames.
GD_FRAME(nEFEme1, LbaEF, EFEme1)
GD_FRAME(nEFEme2, LbaEF, EFEme2)
GD_FRAME(nEFEme3, LbaEF, EFEme3)
GD_FRAME(nEFEme4, LbaEF, EFEme4)
GD_FRAME(nEFEme5, LbaEF, EFEme5)
GD_FRAME(nEFEmeM1, LbaEF, EFEmeM1)
GD_FRAME(nEFEmeM2, LbaEF, EFEmeM2)
GD_FRAME(nEFEmeM3, LbaEF, EFEmeM3)
GD_FRAME(nEFEmeM4, LbaEF, EFEmeM4)
GD_FRAME(nEFEmeM5, LbaEF, EFEmeM5)
GD_FRAME(nEFEh1, LbaEF, EFEh1)
GD_FRAME(nEFEh2, LbaEF, EFEh2)

void GameDirector::nEFEme6() {
    // Begins a countdown from 6 to 1, one picture every 100 ms, run twice. The show matters in
    // timelines 4 and 5, where LBACs1 or LBACn1 hid the overlay at 530 ms, just before the first
    // picture at 600 ms.
    LbaEF->image().setPicture(EFEme6);
    LbaEF->show();
}

// The same countdown for the mirror's second tap; LBACm1 hid the overlay 70 ms before.
void GameDirector::nEFEmeM6() {
    LbaEF->image().setPicture(EFEmeM6);
    LbaEF->show();
}

// The second decision window opens, and Medusa's speech window closes.
void GameDirector::nEFEh0() {
    // Starts on the picture of nEFEh2, so the blink that follows alternates from nEFEh1 at 6800 ms
    // to nEFEh2 at 7000 ms, and so on up to 11400 ms.
    LbaEF->image().setPicture(EFEh2);
    LBAbo2->show();
    LbaEF->show();
    ALbaEF->play("www1");
    LBAop2xxx();
}

void GameDirector::EFEkesi() { LbaEF->hide(); }

// Sets the picture again although wLBAbo already did: in the mirror timeline LBAti1B replaced it
// 570 ms earlier. No later step of the gaze hides the overlay; GGG does so at the game over.
void GameDirector::LBAti1A() {
    LbaEF->image().setPicture(gaLKOUti);
    LbaEF->show();
}

void GameDirector::LBAti1B() {
    LbaEF->image().setPicture(gaLMIRAkai1);
    LbaEF->show();
    ALbaEF->play("kaikai");
}

// Kept as an empty step: the timelines still issue it.
void GameDirector::LBAti2() {}

// Mirror frames (first tap with the mirror).
GD_FRAME(LBAmira1, ga003, gaLMIR1)
GD_FRAME(LBAmira2, ga003, gaLMIR2)
GD_FRAME(LBAmira3, ga003, gaLMIR3)
GD_FRAME(LBAmira4, ga003, gaLMIR4)
GD_FRAME(LBAmira5, ga003, gaLMIR5)
GD_FRAME(LBAmira7, ga003, gaLMIR7)
GD_FRAME(LBAmira7A, ga003, gaLMIR7A)

void GameDirector::LBAmira6() {
    ga003->image().setPicture(gaLMIR6);
    playOnce(MIRAwareaudio);
}

// Attack frames. LBAkou15 is issued by no timeline.
GD_FRAME(LBAkou0, ga003, gaLKOU0)
GD_FRAME(LBAkou1, ga003, gaLKOU1)
GD_FRAME(LBAkou2, ga003, gaLKOU2)
GD_FRAME(LBAkou3, ga003, gaLKOU3)
GD_FRAME(LBAkou4, ga003, gaLKOU4)
GD_FRAME(LBAkou5, ga003, gaLKOU5)
GD_FRAME(LBAkou6, ga003, gaLKOU6)
GD_FRAME(LBAkou7, ga003, gaLKOU7)
GD_FRAME(LBAkou8, ga003, gaLKOU8)
GD_FRAME(LBAkou9, ga003, gaLKOU9)
GD_FRAME(LBAkou10, ga003, gaLKOU10)
GD_FRAME(LBAkou11, ga003, gaLKOU11)
GD_FRAME(LBAkou12, ga003, gaLKOU12)
GD_FRAME(LBAkou13, ga003, gaLKOU13)
GD_FRAME(LBAkou15, ga003, gaLKOU15)
GD_FRAME(LBAkou13L, ga003, gaLKOU13L)
GD_FRAME(LBAkou15L, ga003, gaLKOU15L)
GD_FRAME(LBAkou15L2, ga003, gaLKOU15L2)
GD_FRAME(LBAkou14, ga003, gaLKOU14)

void GameDirector::LBAkou7A() {
    ga003->image().setPicture(gaLKOU7A);
    playOnce(hebiAAaudio);
}

void GameDirector::LBAkou10A() {
    ga003->image().setPicture(gaLKOU10A);
    playOnce(hebiA2audio);
}

// Timeline 6 also issues this step, at 2000 ms, for its sound alone: wLBAbo2 has hidden ga003, so
// the picture is not seen there. In the gaze tables LBAkou14L ends the sound 1.15 s later.
void GameDirector::LBAkou13L2() {
    ga003->image().setPicture(gaLKOU13L2);
    MEtameaudio->play();
}

void GameDirector::LBAkou14L() {
    ga003->image().setPicture(gaLKOU14L);
    MEtameaudio->stop();
    playOnce(sekikaaudio);
}

// The petrification sound of the second tap, without a picture.
void GameDirector::LBAkou14Lxx() {
    // Timeline 6 issues this twice: at 520 ms it ends the sound begun by LBAsodB27, at 8450 ms the
    // one begun by LBAkou13L2.
    MEtameaudio->stop();
    playOnce(sekikaaudio);
}

// Eye frames and the stone pictures.
GD_FRAME(LBAme1, ga003, gaLME1)
GD_FRAME(LBAme2, ga003, gaLME2)
GD_FRAME(LBAme3, ga003, gaLME3)
GD_FRAME(LBAme4, ga003, gaLME4)
GD_FRAME(LBAme5, ga003, gaLME5)
GD_FRAME(LBAme6, ga003, gaLME6)
GD_FRAME(LBAme99, ga003, gaLME99)
GD_FRAME(LBAmeue1, ga003, gaLMEue1)
GD_FRAME(LBAmeue2, ga003, gaLMEue2)
GD_FRAME(LBAme99s, ga004, gaLsekiS)

void GameDirector::LBAme99n() {
    // Sets both layers because timeline 1 ends with ga003 on screen and timeline 5 with ga004.
    ga003->image().setPicture(gaLsekiN);
    ga004->image().setPicture(gaLsekiN);
}

// White on both first- and second-tap layers; whichever is shown turns white.
void GameDirector::siro() {
    ga004->image().setPicture(Gsiro);
    ga003->image().setPicture(Gsiro);
}

// The hit overlay of a wrong item.
void GameDirector::TBK001timekou() {
    playOnce(DRkouaudio);
    DBkougeki->show();
    ADBkougeki->play("ADBkougekizoomIn");
    // Timeline 3 calls this at 110 ms, so the overlay goes at 1610 ms. For the second tap wLBAbo2
    // shows the overlay itself and timeline 5 carries the hide at 1500 ms, so a change to one
    // delay leaves the other as it is.
    later(Step::TBK001timekou2, 1.5);
}

void GameDirector::TBK001timekou2() { DBkougeki->hide(); }

#undef GD_FRAME

}  // namespace mansion
