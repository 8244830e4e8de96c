// The vases on wall 1 and the three pedestal boxes they stand on: the left box takes the three
// buttons and opens with its dials, the middle box with its keypad, the right box with its dials.
// The coin in the left box is taken here; the other contents belong to the chairs and faucet.
#include <string>

#include "world/views.h"

namespace mansion {

namespace {

// Times are in milliseconds from the start of the run. Each run begins after boOFF, and its last
// step calls boON, so a run that lost that step would leave input off.
constexpr Cue kLeftOpening[] = {{1000, Step::Lpasskai1}, {2000, Step::Lpasskai2}};
constexpr Cue kMiddleOpening[] = {{400, Step::Spasskai1}, {2400, Step::Spasskai2}};
constexpr Cue kRightOpening[] = {{1000, Step::Rpasskai1}, {3000, Step::Rpasskai2}};

// The check also compares index 0, so Lpassnum[0] has to stay 0; the dial hotspots pass only 1 to
// 3.
constexpr int kLeftCode[4] = {0, 8, 2, 5};      // element 0 has no dial
constexpr int kRightCode[5] = {0, 1, 6, 8, 9};  // element 0 has no dial
// The first five keys are packed as decimal digits in the order pressed: 5, 3, 8, 7, 1.
constexpr int kKeypadFirstFive = 53871;         // the sixth key must be 2
constexpr int kKeypadLastKey = 2;

// A dial steps from 9 back to 0.
int clicked(int digit) { return digit == 9 ? 0 : digit + 1; }

void hideAll(std::initializer_list<SceneObject*> objects) {
    for (SceneObject* o : objects) o->hide();
}

void showAll(std::initializer_list<SceneObject*> objects) {
    for (SceneObject* o : objects) o->show();
}

// Keys and lit images are both in row order, so one index, 0 to 8, finds a key, its lit image and
// its entry in kKeyFlashOff.
struct Keypad {
    SceneObject* keys[9];
    SceneObject* lit[9];
    SceneObject* lamps[6];  // entry lamps 1-5, then the result lamp
};

Keypad keypadOf(GameDirector& d) {
    return {{d.hakoSbo1no1, d.hakoSbo1no2, d.hakoSbo1no3, d.hakoSbo2no1, d.hakoSbo2no2, d.hakoSbo2no3, d.hakoSbo3no1,
             d.hakoSbo3no2, d.hakoSbo3no3},
            {d.hakoS1no1, d.hakoS1no2, d.hakoS1no3, d.hakoS2no1, d.hakoS2no2, d.hakoS2no3, d.hakoS3no1, d.hakoS3no2,
             d.hakoS3no3},
            {d.hakoSm1, d.hakoSm2, d.hakoSm3, d.hakoSm4, d.hakoSm5, d.hakoSm6}};
}

// Has to keep the order of Keypad::lit, or a press would light one key and put out another.
constexpr Step kKeyFlashOff[9] = {Step::SxH1no1, Step::SxH1no2, Step::SxH1no3, Step::SxH2no1, Step::SxH2no2,
                                  Step::SxH2no3, Step::SxH3no1, Step::SxH3no2, Step::SxH3no3};

// Back from a box: the faucet and the keypad stop, and a box that was opened closes.
void backToVases(GameDirector& d) {
    d.drawVases();
    // A half-typed keypad code is dropped here, while the dial digits of the left and right boxes
    // are left as they stand.
    d.Jdou = 0;
    d.hakoSdoko = 0;
    d.hakoSnum = 0;
    if (d.aketaZO == 1) {
        d.playOnce(d.hakoCLaudio);
        d.wwwaudio->stop();
    }
    // Cleared only after the test above, which needs it to tell an opened box from a closed one.
    d.aketaZO = 0;
}

// Target 3 is the boSjo value that all three box close-ups set, so they share this one way back.
constexpr BackRow kBackRows[] = {{1, 3, backToVases, 0}};

}  // namespace

std::span<const BackRow> vasesBackRows() { return kBackRows; }

// ---- the vases and the box close-ups ----

void GameDirector::drawVases() {
    ga001->image().setPicture(ga1kabinA);
    showAll({kabinL1, kabinR1, kabinS1});
    // Buttons already placed in the left box also show in this wider view; the close-ups hide
    // these small pictures again.
    if (hakoLbo1set == 1) bo2A->show();
    if (hakoLbo2set == 1) bo2B->show();
    if (hakoLbo3set == 1) bo2C->show();
}

void GameDirector::wkabin1() {
    playOnce(idoaudio);
    // Clearing has to come before drawing, or it would take away the hotspots that drawVases
    // shows.
    bokesi();
    drawVases();
    idoRLkesi();
}

void GameDirector::wkabinL1() {
    // Records which box is in view (1 left, 2 middle, 3 right), because the hotspot hako1OPyou is
    // shared and whako1OPyou picks the contents by this number.
    donohako1 = 1;
    gazouKESI();
    playOnce(idoaudio);
    bokesi();
    boSjo = 3;
    hideAll({bo2A, bo2B, bo2C});
    // Once solved, the box offers only its lid: no sockets or dials are shown, so the code cannot
    // be entered again.
    if (hakoLkai == 1) {
        showAll({bo3A, bo3B, bo3C});
        ga001->image().setPicture(ga1hako1A);
        hako1OPyou->show();
        return;
    }
    // A dial's hotspot appears only with its button in place, so all three buttons are needed
    // before every dial can be turned.
    if (hakoLbo1set == 1) showAll({bo3A, hakoLm1, hakoLboA1});
    if (hakoLbo2set == 1) showAll({bo3B, hakoLm2, hakoLboB1});
    if (hakoLbo3set == 1) showAll({bo3C, hakoLm3, hakoLboC1});
    ga001->image().setPicture(ga1hako1A);
    showAll({hakoLboSET, hakoNOBU});
}

void GameDirector::wkabinS1() {
    donohako1 = 2;
    playOnce(idoaudio);
    bokesi();
    boSjo = 3;
    hideAll({bo2A, bo2B, bo2C});
    ga001->image().setPicture(ga1hako2A);
    if (hakoSkai != 0) {
        hako1OPyou->show();
        return;
    }
    const Keypad pad = keypadOf(*this);
    for (SceneObject* key : pad.keys) key->show();
    hakoNOBU->show();
}

void GameDirector::wkabinR1() {
    donohako1 = 3;
    playOnce(idoaudio);
    bokesi();
    boSjo = 3;
    hideAll({bo2A, bo2B, bo2C});
    ga001->image().setPicture(ga1hako3A);
    if (hakoRkai == 0) {
        showAll({hakoNOBU, hakoRm1, hakoRm2, hakoRm3, hakoRm4, hakoRbo1, hakoRbo2, hakoRbo3, hakoRbo4});
    } else {
        hako1OPyou->show();
    }
}

// The knob of a closed box is only there to be tried.
void GameDirector::whakoNOBU() {}

// An opened box shows its lid first; this draws what is inside.
void GameDirector::whako1OPyou() {
    playOnce(hakoOPaudio);
    // Tells backToVases to play the closing sound and stop wwwaudio on the way out.
    aketaZO = 1;
    bokesi();
    hideAll({bo3A, bo3B, bo3C, hakoLm1, hakoLm2, hakoLm3, hakoRbo1, hakoRbo2, hakoRbo3, hakoRbo4});
    const Keypad pad = keypadOf(*this);
    for (SceneObject* lamp : pad.lamps) lamp->hide();
    switch (donohako1) {
    case 3:
        // The faucet starts over at each opening, whatever state it was left in.
        Jdou = 0;
        GAsuido->hide();
        ga001->image().setPicture(ga1hako3X);
        jiyagu1->show();
        suiZEN1->hide();
        break;
    case 2:
        drawMirrorBox();
        break;
    case 1:
        // The coin's hotspot is shown only while its taken flag is clear, so it cannot be picked
        // up twice.
        if (item22[5] == 1) {
            ga001->image().setPicture(ga1hako1X2);
        } else {
            coin1->show();
            ga001->image().setPicture(ga1hako1X1);
        }
        break;
    default:
        break;
    }
    donohako1 = 0;
}

void GameDirector::drawMirrorCard() {
    Mcard->show();
    ga001->image().setPicture(ga1mirrorB);
}

void GameDirector::drawMirrorBox() {
    // Shared by the first opening and later visits, so flag 16 decides both times between the
    // mirror and the card.
    if (item22[16] == 1) {
        drawMirrorCard();
    } else {
        mirror->show();
        ga001->image().setPicture(ga1mirrorA);
    }
}

// ---- left box ----

void GameDirector::whakoLboSET() {
    // Each socket takes only its own button; a filled socket takes nothing more.
    if (hakoLbo1set == 0 && onitem == "ボタン１") {
        playOnce(boSETaudio);
        // This flag outlives the close-up: wkabinL1 and drawVases redraw the button from it.
        hakoLbo1set = 1;
        showAll({bo3A, hakoLm1, hakoLboA1});
        itemgousei();
    }
    if (hakoLbo2set == 0 && onitem == "ボタン２") {
        playOnce(boSETaudio);
        hakoLbo2set = 1;
        showAll({bo3B, hakoLm2, hakoLboB1});
        itemgousei();
    }
    if (hakoLbo3set == 0 && onitem == "ボタン３") {
        playOnce(boSETaudio);
        hakoLbo3set = 1;
        showAll({bo3C, hakoLm3, hakoLboC1});
        itemgousei();
    }
}

void GameDirector::whakoLboA1() { hakoLpass(1); }
void GameDirector::whakoLboB1() { hakoLpass(2); }
void GameDirector::whakoLboC1() { hakoLpass(3); }

void GameDirector::hakoLpass(int suzi) {
    playOnce(caudio);
    // The code is tested after every turn, with no confirming press. With the dials at 8, 2, 4, a
    // press on the third gives 5 and opens the box; one press too many means going round through 9
    // and 0.
    Lpassnum[suzi] = clicked(Lpassnum[suzi]);
    xhakoLm1->setText(std::to_string(Lpassnum[1]));
    xhakoLm2->setText(std::to_string(Lpassnum[2]));
    xhakoLm3->setText(std::to_string(Lpassnum[3]));
    for (int k = 0; k < 4; ++k)
        if (Lpassnum[k] != kLeftCode[k]) return;
    bokesi();
    boOFF();
    issueLocked(kLeftOpening);
}

void GameDirector::Lpasskai1() {
    ga001->image().setPicture(ga1hako1B);
    playOnce(boseikaiaudio);
}

void GameDirector::Lpasskai2() {
    boON();
    // Set only at the end of the run, whereas the middle box sets its flag at the sixth key.
    hakoLkai = 1;
    playOnce(hakoOPaudio);
    ga001->image().setPicture(ga1hako1X1);
    coin1->show();
    gazouKESI();
    aketaZO = 1;
}

// ---- middle box ----

void GameDirector::keypadKey(int row, int column) {
    // Row and column count from 1: row 2, column 3 gives index 5, and the counter receives key 6.
    const int at = 3 * (row - 1) + (column - 1);
    // The counter runs first because a correct sixth key clears the stage; the flash is shown
    // after that. It goes out at 0.2 s, before Spasskai1 lights the whole pad at 0.4 s.
    hakoSCounter(at + 1);
    const Keypad pad = keypadOf(*this);
    pad.lit[at]->show();
    later(kKeyFlashOff[at], 0.2);
}

void GameDirector::whakoSbo1no1() { keypadKey(1, 1); }
void GameDirector::whakoSbo1no2() { keypadKey(1, 2); }
void GameDirector::whakoSbo1no3() { keypadKey(1, 3); }
void GameDirector::whakoSbo2no1() { keypadKey(2, 1); }
void GameDirector::whakoSbo2no2() { keypadKey(2, 2); }
void GameDirector::whakoSbo2no3() { keypadKey(2, 3); }
void GameDirector::whakoSbo3no1() { keypadKey(3, 1); }
void GameDirector::whakoSbo3no2() { keypadKey(3, 2); }
void GameDirector::whakoSbo3no3() { keypadKey(3, 3); }

void GameDirector::SxH1no1() { hakoS1no1->hide(); }
void GameDirector::SxH1no2() { hakoS1no2->hide(); }
void GameDirector::SxH1no3() { hakoS1no3->hide(); }
void GameDirector::SxH2no1() { hakoS2no1->hide(); }
void GameDirector::SxH2no2() { hakoS2no2->hide(); }
void GameDirector::SxH2no3() { hakoS2no3->hide(); }
void GameDirector::SxH3no1() { hakoS3no1->hide(); }
void GameDirector::SxH3no2() { hakoS3no2->hide(); }
void GameDirector::SxH3no3() { hakoS3no3->hide(); }

void GameDirector::hakoSCounter(int suzi) {
    playOnce(monPIaudio);
    const Keypad pad = keypadOf(*this);
    if (hakoSdoko == 0) {
        // The first key replaces the old number and puts out the result lamp and lamps 2 to 5 of
        // the last attempt.
        hakoSnum = suzi;
        hakoSdoko = 1;
        hakoSm6->hide();
        hakoSm1->show();
        hideAll({hakoSm2, hakoSm3, hakoSm4, hakoSm5});
    } else if (hakoSdoko >= 1 && hakoSdoko <= 4) {
        // Appends a decimal digit: 5, then 3 gives 53, then 8 gives 538, up to 53871 at the fifth
        // key.
        hakoSnum = hakoSnum * 10 + suzi;
        hakoSdoko += 1;
        // The count has already gone up, so the second key makes it 2 and lights lamps[1], the
        // second lamp.
        pad.lamps[hakoSdoko - 1]->show();
    } else if (hakoSdoko == 5) {
        // Only the sixth press is judged.
        if (hakoSnum == kKeypadFirstFive && suzi == kKeypadLastKey) {
            bokesi();
            hakoSkai = 1;
            boOFF();
            // Only the picture is set now; Spasskai1 shows the lamp together with the lit keys.
            hakoSm6->image().setPicture(hakoSmOK);
            issueLocked(kMiddleOpening);
        } else {
            // The lamps of presses 1-5 stay lit beside the NG lamp until the next first press.
            playOnce(hazure2audio);
            hakoSdoko = 0;
            hakoSnum = 0;
            hakoSm6->image().setPicture(hakoSmNG);
            hakoSm6->show();
        }
    }
}

void GameDirector::Spasskai1() {
    const Keypad pad = keypadOf(*this);
    for (SceneObject* lit : pad.lit) lit->show();
    hakoSm6->show();
    playOnce(boseikaiaudio);
}

void GameDirector::Spasskai2() {
    playOnce(hakoOPaudio);
    // The box interior is drawn first, then the keypad's keys, lit images and lamps are hidden so
    // that none stay over it.
    drawMirrorBox();
    const Keypad pad = keypadOf(*this);
    for (SceneObject* key : pad.keys) key->hide();
    hakoNOBU->hide();
    for (SceneObject* lit : pad.lit) lit->hide();
    for (SceneObject* lamp : pad.lamps) lamp->hide();
    aketaZO = 1;
    boON();
}

// ---- right box ----

void GameDirector::whakoRm1() { hakoRpass(1); }
void GameDirector::whakoRm2() { hakoRpass(2); }
void GameDirector::whakoRm3() { hakoRpass(3); }
void GameDirector::whakoRm4() { hakoRpass(4); }

void GameDirector::hakoRpass(int suzi) {
    playOnce(caudio);
    // The last turn can be on any dial: 1, 6, 8, 8 becomes 1, 6, 8, 9 with one press on the
    // fourth.
    Rpassnum[suzi] = clicked(Rpassnum[suzi]);
    xhakoRbo1->setText(std::to_string(Rpassnum[1]));
    xhakoRbo2->setText(std::to_string(Rpassnum[2]));
    xhakoRbo3->setText(std::to_string(Rpassnum[3]));
    xhakoRbo4->setText(std::to_string(Rpassnum[4]));
    for (int k = 0; k < 5; ++k)
        if (Rpassnum[k] != kRightCode[k]) return;
    bokesi();
    boOFF();
    HINT1 = 6;
    // The dials stay in view under the lock while the digits go with the clearing.
    showAll({hakoRm1, hakoRm2, hakoRm3, hakoRm4});
    issueLocked(kRightOpening);
}

void GameDirector::Rpasskai1() {
    playOnce(boseikaiaudio);
    ga001->image().setPicture(ga1hako3B);
}

void GameDirector::Rpasskai2() {
    playOnce(hakoOPaudio);
    // From here the scene matches case 3 of whako1OPyou, which draws this box on later visits; a
    // change to one belongs in the other too.
    Jdou = 0;
    aketaZO = 1;
    GAsuido->hide();
    ga001->image().setPicture(ga1hako3X);
    suiZEN1->hide();
    jiyagu1->show();
    // The dials were kept in view for the run and have to go now that the inside is drawn.
    hideAll({hakoRm1, hakoRm2, hakoRm3, hakoRm4, hakoRbo1, hakoRbo2, hakoRbo3, hakoRbo4});
    boON();
    hakoRkai = 1;
}

}  // namespace mansion
