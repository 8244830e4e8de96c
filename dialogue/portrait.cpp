// The guide's portrait: four layers (speaker, companion, the companion's feathers, the speaker's
// wings) animated by short scripts of frame steps, one script per page.
#include "director/game_director.h"

namespace mansion {

namespace {

// clang-format off
// Every talking and motion script also runs the filler step three times.
constexpr Cue kFiller[] = {{300, Step::dami}, {1200, Step::dami}, {2100, Step::dami}};

// The delays are milliseconds from the start of the script, not gaps between cues. The mouth opens
// at 300, 700 and 1100 and closes 200 ms after each, so the talking ends on the closed frame
// before the feathers flap once.
constexpr Cue kTalk1[] = {
    {300, Step::MGkuti1}, {500, Step::MGkuti0}, {700, Step::MGkuti1}, {900, Step::MGkuti0},
    {1100, Step::MGkuti1}, {1300, Step::MGkuti0}, {1500, Step::TNhaneAA}, {1700, Step::TNhaneBB}};
constexpr Cue kTalk2[] = {
    {300, Step::MGkuti1b}, {500, Step::MGkuti0b}, {700, Step::MGkuti1b}, {900, Step::MGkuti0b},
    {1100, Step::MGkuti1b}, {1300, Step::MGkuti0b}, {1500, Step::TNhaneAA}, {1700, Step::TNhaneBB}};
constexpr Cue kTalk0001[] = {
    {300, Step::MGkuti1c}, {500, Step::MGkuti0c}, {700, Step::MGkuti1c}, {900, Step::MGkuti0c},
    {1100, Step::MGkuti1c}, {1300, Step::MGkuti0c}, {1500, Step::TNhaneAA}, {1700, Step::TNhaneBB}};

// The three motion scripts touch only the feathers and the wings, never the speaker's layer, so
// the picture pose() has set stays up while they run.
constexpr Cue kMotion00[] = {
    {700, Step::TNhaneAA}, {900, Step::TNhaneBB}, {1500, Step::WingA}, {1700, Step::WingB}};
constexpr Cue kMotion001[] = {
    {1100, Step::WingA}, {1300, Step::WingB}, {1500, Step::TNhaneAA}, {1700, Step::TNhaneBB}};
constexpr Cue kMotion002[] = {
    {500, Step::WingA}, {700, Step::WingB}, {900, Step::TNhaneAA}, {1100, Step::TNhaneBB},
    {1700, Step::TNhaneAA}, {1900, Step::TNhaneBB}};

// Nothing between 0.5 s and 0.9 s: intended.
constexpr Cue kBow[] = {
    {500, Step::MGkuti1}, {500, Step::WingB}, {900, Step::MGkb02}, {1050, Step::MGkb03},
    {1350, Step::MGkuti1}, {1700, Step::WingA}};
constexpr Cue kBow2[] = {
    {500, Step::MGkb02}, {650, Step::MGkb03}, {900, Step::MGkuti1}, {1300, Step::MGkuti1}};

// Both steps stay off the stop list: a STOPonMa() between 100 and 400 ms would otherwise leave the
// feathers hidden and the companion on TN06.
constexpr Cue kCompanionHideAndShow[] = {{100, Step::TNnoS}, {400, Step::TNnoU}};
// clang-format on

// The closed-mouth frames, the third talking pair and the companion's hide-and-show are left
// running by the stop list: intended, they finish what a cut-short script began.
constexpr Step kPortraitStopList[] = {
    Step::MGkuti1, Step::MGkuti1b, Step::MGkb02,   Step::MGkb03, Step::WingA,
    Step::WingB,   Step::TNhaneAA, Step::TNhaneBB, Step::dami,
};

}  // namespace

void GameDirector::MGkuti0() { MGMG->image().setPicture(MG01A); }
void GameDirector::MGkuti1() { MGMG->image().setPicture(MG01B); }
void GameDirector::MGkuti0b() { MGMG->image().setPicture(MG02A); }
void GameDirector::MGkuti1b() { MGMG->image().setPicture(MG02B); }
void GameDirector::MGkuti0c() { MGMG->image().setPicture(MG0001); }
void GameDirector::MGkuti1c() { MGMG->image().setPicture(MG0002); }
void GameDirector::MGkb01() { MGMG->image().setPicture(MG1B1); }
void GameDirector::MGkb02() { MGMG->image().setPicture(MG1B2); }
void GameDirector::MGkb03() { MGMG->image().setPicture(MG1B3); }
// The feathers change also while their layer is hidden.
void GameDirector::TNhaneAA() { TNhane->image().setPicture(TNhaneS); }
void GameDirector::TNhaneBB() { TNhane->image().setPicture(TNhaneU); }
void GameDirector::WingA() { wing->image().setPicture(WingS); }
void GameDirector::WingB() { wing->image().setPicture(WingU); }

void GameDirector::TNnoS() {
    TNhane->hide();
    TNTN->image().setPicture(TN06);
}

// Goes back to TN02 whatever the companion showed before TNnoS; MGac10, the script of the
// game-over talk's last page, uses that same picture.
void GameDirector::TNnoU() {
    TNTN->image().setPicture(TN02);
    TNhane->show();
}

void GameDirector::dami() { MGdami = 1; }

// Stops nothing and sets no picture at once: what the speaker's layer shows stays until the first
// cue at 300 ms.
void GameDirector::MGac1() {
    issue(kTalk1);
    issue(kFiller);
}

void GameDirector::MGac2() {
    issue(kTalk2);
    issue(kFiller);
}

void GameDirector::MGac0001() {
    issue(kTalk0001);
    issue(kFiller);
}

void GameDirector::MGac00() {
    TNhane->show();
    issue(kMotion00);
    issue(kFiller);
}

void GameDirector::MGac001() {
    TNhane->show();
    issue(kMotion001);
    issue(kFiller);
}

// Unlike MGac00 and MGac001 this does not show the feathers, so poses that hide them must use this
// motion.
void GameDirector::MGac002() {
    issue(kMotion002);
    issue(kFiller);
}

void GameDirector::portraitPop() {
    AMGMG->play("MGMGpop");
    Awing->play("wingpop");
}

// The order matters: stopping comes first so that listed frames of an earlier script cannot land
// on the new picture, and the motion comes last, so a motion that shows the feathers overrides
// Feathers::hide. Without stopFirst the earlier cues keep running unless the caller has stopped
// them.
void GameDirector::pose(bool stopFirst, Picture* speaker, bool popIn, Picture* companion, Feathers feathers,
                        Step motion) {
    if (stopFirst) STOPonMa();
    MGMG->image().setPicture(speaker);
    if (popIn) portraitPop();
    TNTN->image().setPicture(companion);
    if (feathers == Feathers::show) TNhane->show();
    if (feathers == Feathers::hide) TNhane->hide();
    call(motion);
}

// The poses that hide the feathers still flap them on the hidden layer: intended.
// clang-format off
void GameDirector::MGac3()  { pose(false, MG03, false, TN03, Feathers::show, Step::MGac00); }
// Feathers::keep leaves the layer alone here, but MGac001 shows it anyway, so the feathers end up
// visible.
void GameDirector::MGac4()  { pose(false, MG04, false, TN02, Feathers::keep, Step::MGac001); }
void GameDirector::MGac5()  { pose(false, MG05, false, TN05, Feathers::show, Step::MGac002); }
void GameDirector::MGac6()  { pose(false, MG06, false, TN05, Feathers::show, Step::MGac00); }
void GameDirector::MGac7()  { pose(false, MG07, false, TN03, Feathers::show, Step::MGac001); }
void GameDirector::MGac8()  { pose(false, MG08, false, TN01, Feathers::show, Step::MGac002); }
void GameDirector::MGac9()  { pose(false, MG09, false, TN04, Feathers::show, Step::MGac00); }
void GameDirector::MGac10() { pose(false, MG10, false, TN02, Feathers::show, Step::MGac001); }
// Needs no stop of its own when MGaction2 starts it, since that calls STOPonMa() just before.
void GameDirector::MGac11() { pose(false, MG11, true,  TN07, Feathers::hide, Step::MGac002); }
void GameDirector::MGac12() { pose(true,  MG12, true,  TN07, Feathers::hide, Step::MGac002); }
void GameDirector::MGac13() { pose(true,  MG13, true,  TN07, Feathers::hide, Step::MGac002); }
void GameDirector::MGac14() { pose(false, MG14, false, TN05, Feathers::show, Step::MGac002); }
void GameDirector::MGac15() { pose(true,  MG15, true,  TN07, Feathers::hide, Step::MGac002); }
void GameDirector::MGac16() { pose(false, MG16, false, TN05, Feathers::show, Step::MGac002); }
// clang-format on

void GameDirector::MGac2x() {
    STOPonMa();
    // Puts up the closed frame of the second talking pair right away; MGac2 alone would leave the
    // previous picture until its first cue at 300 ms.
    MGMG->image().setPicture(MG02A);
    portraitPop();
    MGac2();
}

// After a Yes this starts at 0.8 s through bookNO1yes, so the bow's cues fall between 1.3 s and
// 2.5 s after the tap.
void GameDirector::MGac1KB() {
    STOPonMa();
    issue(kBow);
}

// Nothing starts this one; kept with the others.
void GameDirector::MGac1KB2() {
    STOPonMa();
    issue(kBow2);
}

// Does not call STOPonMa(), so a page's talking script goes on beside it.
void GameDirector::TNnoUS() { issue(kCompanionHideAndShow); }

// Cancels by step, not by script, and resets no picture. If kTalk1 is cut at 400 ms, the openings
// at 700 and 1100 are dropped, while MGkuti0 at 500 still closes the mouth. A new step used in a
// script outlives this call unless it is added to the list.
void GameDirector::STOPonMa() {
    for (Step s : kPortraitStopList) cancel(s);
}

}  // namespace mansion
