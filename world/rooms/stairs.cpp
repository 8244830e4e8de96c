// Wall 1's stairs: the left side with button 2, soldier statue 2 and the report inside it, and the
// door with its knob and the colour-lamp lock that opens the way to the corridor.
#include "world/views.h"

namespace mansion {

namespace {

// The lamp code: white, white, yellow, red, blue, then red. Only the sixth press is judged.
constexpr int kFirstFive = 44231;
constexpr int kLast = 3;

// The hand pulls the report out of the statue; from the mark close-up the statue is put back in
// view first, so that run is a second longer.
constexpr Cue kHandFromStatue[] = {{1500, Step::Theisi1}, {2500, Step::Theisi2}, {3800, Step::Theisi3}};
constexpr Cue kHandFromMark[] = {
    {1000, Step::Theisi0}, {2500, Step::Theisi1}, {3500, Step::Theisi2}, {4800, Step::Theisi3}};

constexpr Cue kLockOpens[] = {{900, Step::TOTPkai1}, {1500, Step::TOTPkai2}};

Picture* lampPicture(const GameDirector& d, int suzi) {
    switch (suzi) {
    case 1:
        return d.ga1litB;
    case 2:
        return d.ga1litY;
    case 3:
        return d.ga1litR;
    case 4:
        return d.ga1litW;
    default:
        return nullptr;
    }
}

// The lamps lit by presses 2 to 5.
SceneObject* pressLamp(const GameDirector& d, int press) {
    switch (press) {
    case 2:
        return d.OTPm2;
    case 3:
        return d.OTPm3;
    case 4:
        return d.OTPm4;
    default:
        return d.OTPm5;
    }
}

// Back from the lamp panel or the corridor the door is heard closing.
void backToDoor(GameDirector& d) {
    d.drawStairsDoor();
    d.playOnce(d.MONsimeaudio);
}

constexpr BackRow kBackRows[] = {
    {1, 1, [](GameDirector& d) { d.drawStairs(); }, 0},
    {1, 2, backToDoor, 1},
    {1, 11, [](GameDirector& d) { d.drawStatue2(); }, 1},
};

}  // namespace

std::span<const BackRow> stairsBackRows() { return kBackRows; }

// ---- the stairs and their three children ----

void GameDirector::drawStairs() {
    ga001->image().setPicture(ga1no1);
    tobira1->show();
    kaiRbo->show();
    kaiL1->show();
}

void GameDirector::drawStairsDoor() {
    ga001->image().setPicture(ga1no1no1);
    if (OTPkai == 1) {
        OtobiraKAI1->show();
    } else {
        Ktobira1->show();
        nobu1->show();
    }
}

void GameDirector::drawStatue2() {
    ga001->image().setPicture(ga1heisi2A);
    heisi2MARK->show();
    heisi2MHbo->show();
}

void GameDirector::wkaidan1() {
    playOnce(idoaudio);
    bokesi();
    drawStairs();
    idoRLkesi();
}

void GameDirector::wkaiL1() {
    playOnce(idoaudio);
    bokesi();
    ga001->image().setPicture(ga1kaiL);
    if (item22[1] == 0) {
        kiroBO->show();
        gaLS->image().setPicture(ga1kaiLX);
        gaLS->show();
    }
    boSjo = 1;
}

void GameDirector::wkaiRbo() {
    playOnce(idoaudio);
    bokesi();
    drawStatue2();
    boSjo = 1;
}

void GameDirector::wheisi2MARK() {
    playOnce(idoaudio);
    bokesi();
    ga001->image().setPicture(ga1heisi2M);
    heisi2MHbo->show();
    boSjo = 11;
}

void GameDirector::wtobira1() {
    playOnce(idoaudio);
    bokesi();
    drawStairsDoor();
    boSjo = 1;
}

// ---- button 2 ----

void GameDirector::wkiroBO() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    onitem = "ボタン２";
    itemhiyo();
    itemireR(1, simage1);
    gaLS->hide();
    kiroBO->hide();
}

// ---- statue 2 and the magic hand ----

void GameDirector::wheisi2MHbo() {
    if (repGetX[5] != 0 || onitem != "マジックハンド") return;
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    boOFF();
    // The hand stays in its slot.
    if (boSjo == 1) {
        GAheis2MH->image().setPicture(ga1heisi2B);
        GAheis2MH->show();
        issueLocked(kHandFromStatue);
    } else {
        // The mark's hotspots are not redrawn over the statue: as the game has it.
        ga001->image().setPicture(ga1heisi2A);
        boSjo = 1;
        issueLocked(kHandFromMark);
    }
}

void GameDirector::Theisi0() {
    GAheis2MH->image().setPicture(ga1heisi2B);
    GAheis2MH->show();
}

void GameDirector::Theisi1() {
    GAheis2MH->image().setPicture(ga1heisi2C);
    playOnce(Papaudio);
}

void GameDirector::Theisi2() {
    showReportPage(repMOZI5);
    GAheis2MH->hide();
}

// ---- the door ----

// Input stays open while the knob rattles: a view opened within the 0.2 s gets the door picture
// back under its own hotspots for a moment. Kept as the game has it; the back arrow still works.
void GameDirector::wnobu1() {
    ga001->image().setPicture(ga1no1no2);
    playOnce(MONsimeaudio);
    later(Step::nobumonitaon00, 0.2);
}

void GameDirector::nobumonitaon00() { ga001->image().setPicture(ga1no1no1); }

void GameDirector::wKtobira1() {
    playOnce(idoaudio);
    bokesi();
    ga001->image().setPicture(ga1no1no1no1);
    KtobiraOP1->show();
    boSjo = 2;
}

// The open panel keeps the door's back target, so the back arrow returns straight to the door.
void GameDirector::wKtobiraOP1() {
    playOnce(caudio);
    bokesi();
    ga001->image().setPicture(ga1no1no1no2);
    litBbo->show();
    litYbo->show();
    litRbo->show();
    litWbo->show();
    HINT2 = 10;
}

void GameDirector::wlitBbo() { OTPCounter(1); }
void GameDirector::wlitYbo() { OTPCounter(2); }
void GameDirector::wlitRbo() { OTPCounter(3); }
void GameDirector::wlitWbo() { OTPCounter(4); }

void GameDirector::OTPCounter(int suzi) {
    playOnce(monPIaudio);
    switch (OTPdoko) {
    case 0:
        // A new attempt wipes the lamps of the last one.
        OTPnum = suzi;
        OTPdoko = 1;
        OTPm1->image().setPicture(lampPicture(*this, suzi));
        OTPans->hide();
        OTPm6->hide();
        OTPm1->show();
        for (SceneObject* lamp : {OTPm2, OTPm3, OTPm4, OTPm5}) lamp->hide();
        break;
    case 1:
    case 2:
    case 3:
    case 4: {
        OTPnum = OTPnum * 10 + suzi;
        OTPdoko += 1;
        SceneObject* lamp = pressLamp(*this, OTPdoko);
        lamp->image().setPicture(lampPicture(*this, suzi));
        lamp->show();
        break;
    }
    case 5:
        if (OTPnum == kFirstFive && suzi == kLast) {
            // The hint stage is set, not raised, as everywhere in the house.
            HINT1 = 8;
            bokesi();
            OTPkai = 1;
            boOFF();
            OTPm6->image().setPicture(ga1litR);
            OTPans->image().setPicture(ga1litOK);
            OTPm6->show();
            OTPans->show();
            playOnce(monOKaudio);
            // The counters stay at the solution until the back arrow clears them.
            issueLocked(kLockOpens);
        } else {
            OTPdoko = 0;
            OTPnum = 0;
            playOnce(hazure2audio);
            OTPm6->image().setPicture(lampPicture(*this, suzi));
            OTPm6->show();
            OTPans->image().setPicture(ga1litER);
            OTPans->show();
        }
        break;
    default:
        OTPdoko = 0;
        OTPnum = 0;
        break;
    }
}

void GameDirector::TOTPkai1() {
    bokesi();
    for (SceneObject* lamp : {OTPm1, OTPm2, OTPm3, OTPm4, OTPm5, OTPm6, OTPans}) lamp->hide();
    ga001->image().setPicture(ga1no1no1);
    boSjo = 1;
}

void GameDirector::TOTPkai2() {
    playOnce(MONsimeaudio);
    ga001->image().setPicture(ga1no1no2);
    OtobiraKAI1->show();
    boON();
}

}  // namespace mansion
