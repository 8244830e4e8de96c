// The two-line dialogue box: a page is typed one display cell at a time by 32 frames, each
// rewriting its line with a longer prefix of the speech line the page pointer refers to.
#include "director/game_director.h"

namespace mansion {

namespace {

// Line 1 every 50 ms from 100 ms; line 2 from 900 ms, with nothing at 1100 ms.
constexpr Cue kFrames[] = {
    {100, Step::S000},   {150, Step::S001},   {200, Step::S002},   {250, Step::S003},   {300, Step::S004},
    {350, Step::S005},   {400, Step::S006},   {450, Step::S007},   {500, Step::S008},   {550, Step::S009},
    {600, Step::S010},   {650, Step::S011},   {700, Step::S012},   {750, Step::S013},   {800, Step::S014},
    {850, Step::S015},   {900, Step::S2000},  {950, Step::S2001},  {1000, Step::S2002}, {1050, Step::S2003},
    {1150, Step::S2004}, {1200, Step::S2005}, {1250, Step::S2006}, {1300, Step::S2007}, {1350, Step::S2008},
    {1400, Step::S2009}, {1450, Step::S2010}, {1500, Step::S2011}, {1550, Step::S2012}, {1600, Step::S2013},
    {1650, Step::S2014}, {1700, Step::S2015},
};
static_assert(kFrames[31].ms == GameDirector::kPageEndMs);

// The whole prefix every time, so a missed frame leaves no gap and a repointed line replaces the
// old text. An empty cell adds nothing; a blank one adds a space.
std::string prefix(const StringArray& line, int k) {
    std::string out;
    for (int i = 0; i <= k; ++i) out += cellOf(line, static_cast<size_t>(i));
    return out;
}

}  // namespace

void GameDirector::typeLine1(int k) { xlabelA->setText(prefix(SSS1, k)); }
void GameDirector::typeLine2(int k) { xlabelB->setText(prefix(SSS2, k)); }

void GameDirector::blankLines() {
    xlabelA->setText(" ");
    xlabelB->setText(" ");
}

void GameDirector::scheduleFrames(Step line2First) {
    for (const Cue& c : kFrames) laterMs(c.step == Step::S2000 ? line2First : c.step, c.ms);
}

// The click plays even when the line is blank.
void GameDirector::S000() {
    playOnce(S2audio);
    typeLine1(0);
}
void GameDirector::S001() { typeLine1(1); }
void GameDirector::S002() { typeLine1(2); }
void GameDirector::S003() { typeLine1(3); }
void GameDirector::S004() { typeLine1(4); }
void GameDirector::S005() { typeLine1(5); }
void GameDirector::S006() { typeLine1(6); }
void GameDirector::S007() { typeLine1(7); }
void GameDirector::S008() { typeLine1(8); }
void GameDirector::S009() { typeLine1(9); }
void GameDirector::S010() { typeLine1(10); }
void GameDirector::S011() { typeLine1(11); }
void GameDirector::S012() { typeLine1(12); }
void GameDirector::S013() { typeLine1(13); }
void GameDirector::S014() { typeLine1(14); }
void GameDirector::S015() { typeLine1(15); }

void GameDirector::S2000() {
    typeLine2(0);
    MGaction2();
}
void GameDirector::S2001() { typeLine2(1); }
void GameDirector::S2002() { typeLine2(2); }
void GameDirector::S2003() { typeLine2(3); }
void GameDirector::S2004() { typeLine2(4); }
void GameDirector::S2005() { typeLine2(5); }
void GameDirector::S2006() { typeLine2(6); }
void GameDirector::S2007() { typeLine2(7); }
void GameDirector::S2008() { typeLine2(8); }
void GameDirector::S2009() { typeLine2(9); }
void GameDirector::S2010() { typeLine2(10); }
void GameDirector::S2011() { typeLine2(11); }
void GameDirector::S2012() { typeLine2(12); }
void GameDirector::S2013() { typeLine2(13); }
void GameDirector::S2014() { typeLine2(14); }
void GameDirector::S2015() {
    TAPw = 1;
    typeLine2(15);
}

void GameDirector::S2000M() { typeLine2(0); }

// Stops the typing and leaves the half-typed page on screen. S2000M is not on the list, so
// Medusa's line 2 still starts after a stop: intended.
void GameDirector::STOPonS() {
    for (const Cue& c : kFrames) cancel(c.step);
    cancel(Step::Sxxx);
    cancel(Step::DAMI);
}

void GameDirector::DAMI() {}

// Leaves pending frames alone and the tap button live over the hidden lines, as the game does.
void GameDirector::labelKESI() {
    SA1audio->stop();
    blankLines();
    labelA->hide();
    labelB->hide();
    S1count = 0;
    SSS1 = SSSno0;
    SSS2 = SSS2no0;
    xTAP->setInteractable(true);
}

void GameDirector::tugiOFF() { xTAP->setInteractable(false); }
void GameDirector::tugiON() { xTAP->setInteractable(true); }

void GameDirector::S2015x() { bookHHH = 1; }

}  // namespace mansion
