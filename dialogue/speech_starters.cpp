// The speech starters: each begins one page of the dialogue box with the guide's reaction and the
// 32 frames. All but bookHATU type whatever page SSS1 and SSS2 point at.
#include "director/game_director.h"

namespace mansion {

namespace {
constexpr int32_t kRewardVideoMs = 1900;
constexpr int32_t kTapBackMs = 3200;
}  // namespace

void GameDirector::SERIHUtap() {
    pageStarting = false;
    blankLines();
    MGaction();
    scheduleFrames();
    laterMs(Step::Sxxx, kPageEndMs);
}

void GameDirector::HINTsss() {
    blankLines();
    STOPonS();
    scheduleFrames();
    laterMs(Step::Sxxx, kPageEndMs);
}

// The first page of the introduction keeps the old texts until its frames replace them: intended.
void GameDirector::bookHATU() {
    MGac1();
    SSS1 = S1xHS00x0;
    SSS2 = S2xHS00x0;
    scheduleFrames();
    laterMs(Step::Sxxx, kPageEndMs);
}

void GameDirector::bookSSSx1KB() {
    blankLines();
    MGac1KB();
    scheduleFrames();
    xTAP->setInteractable(false);
}

void GameDirector::bookSSSx1() {
    blankLines();
    MGac2();
    scheduleFrames();
    laterMs(Step::DAMI, kPageEndMs);
    xTAP->setInteractable(false);
}

void GameDirector::bookSSSx1NO3() {
    blankLines();
    MGac12();
    scheduleFrames();
    laterMs(Step::DAMI, kPageEndMs);
    xTAP->setInteractable(false);
}

// The accepted hint page. The reward video is asked for and never waited on: the tap button comes
// back at 3.2 s whatever the video does.
void GameDirector::SERIHUtapXXX() {
    hintgDASIno = 1;
    blankLines();
    MGaction();
    scheduleFrames();
    laterMs(Step::Sxxx, kPageEndMs);
    if (KOROpoi != 100) laterMs(Step::BANAzenXX, kRewardVideoMs);
    laterMs(Step::tapDASI, kTapBackMs);
}

void GameDirector::bookHATU2() {
    blankLines();
    MGac1();
    scheduleFrames();
    laterMs(Step::DAMI, kPageEndMs);
    xTAP->setInteractable(false);
}

void GameDirector::tapDASI() { xTAP->setInteractable(true); }

}  // namespace mansion
