// Walls 2 and 3 of the first room: the desk with bottle 1, statue A, and the exit door whose
// keyhole takes the key and plays the escape ending up to the clear screen.
#include "world/views.h"

namespace mansion {

namespace {

constexpr Cue kEscapeEnding[] = {
    {500, Step::OPmonitaon1},  {1500, Step::OPmonitaon2}, {2500, Step::OPmonitaon25},
    {3000, Step::OPmonitaon3}, {4000, Step::OPmonitaon4}, {5000, Step::OPmonitaon5},
    {6000, Step::OPmonitaon6}, {7000, Step::OPmonitaon7}, {12000, Step::OPlast},
};

// Taken flags of bottles 1 to 3, the coin and the six reports (report 3's flag is also the final
// key's).
constexpr int kCleanEscapeFlags[] = {3, 4, 5, 6, 8, 9, 10, 12, 13, 15};

// Targets 2 and 4 of wall 2 and 4 of wall 3 are set by nothing of these walls; a back tap there
// draws nothing and the next one draws the wall.
// clang-format off
constexpr BackRow kBackRows[] = {
    {2, 1, [](GameDirector& d) { d.drawStatueA(); }, 0},
    {2, 2, nullptr, 0},
    {2, 4, nullptr, 0},
    {3, 1, [](GameDirector& d) { d.drawExitDoor(); }, 0},
    {3, 4, nullptr, 0},
};
// clang-format on

}  // namespace

std::span<const BackRow> wall23BackRows() { return kBackRows; }

// ---- wall 2 ----

void GameDirector::wtukue2() {
    bokesi();
    idoRLkesi();
    gazouKESI();
    playOnce(idoaudio);
    if (item22[3] == 1) {
        ga001->image().setPicture(ga2tukueB);
    } else {
        ga001->image().setPicture(ga2tukueA);
        bin2->show();
    }
}

void GameDirector::wbin2() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    onitem = "瓶１";
    itemhiyo();
    itemireR(3, simage3);
    item22[3] = 1;
    bin2->hide();
    ga001->image().setPicture(ga2tukueB);
    earnRecord(3);
}

void GameDirector::wheisiA2() {
    bokesi();
    gazouKESI();
    idoRLkesi();
    playOnce(idoaudio);
    drawStatueA();
}

void GameDirector::drawStatueA() {
    smkA2->show();
    ga001->image().setPicture(ga2heiseiA);
}

void GameDirector::wsmkA2() {
    bokesi();
    playOnce(idoaudio);
    ga001->image().setPicture(ga2smkA);
    boSjo = 1;
}

// ---- wall 3 ----

void GameDirector::wtobira3() {
    idoRLkesi();
    playOnce(idoaudio);
    bokesi();
    drawExitDoor();
}

void GameDirector::drawExitDoor() {
    ga001->image().setPicture(ga3no1);
    nobu3->show();
}

void GameDirector::wnobu3() {
    playOnce(idoaudio);
    bokesi();
    ga001->image().setPicture(ga3no1no1);
    nobuKAGI3->show();
    boSjo = 1;
}

bool GameDirector::escapedWithoutListedItems() const {
    for (int n : kCleanEscapeFlags)
        if (item22[n] != 0) return false;
    return true;
}

void GameDirector::wnobuKAGI3() {
    if (onitem != "鍵") {
        // Every other item, the final key included, only rattles the knob.
        ga001->image().setPicture(ga3no1no2);
        playOnce(nobuaudio);
        later(Step::nobumonitaon1, 0.2);
        return;
    }
    boOFF();
    leaveCloseUpBehind();
    // The slots go too: a close-up opened from a slot would unlock input in the middle of the ending.
    boxEN();
    // Kept at once: the ending takes twelve seconds.
    earnRecord(36);
    if (escapedWithoutListedItems()) earnRecord(35);
    issueLocked(kEscapeEnding);
}

void GameDirector::nobumonitaon1() { ga001->image().setPicture(ga3no1no1); }

// ---- the escape ending (never unlocks input: the clear screen's buttons take over) ----

void GameDirector::OPmonitaon1() {
    ga001->image().setPicture(nobuG3);
    playOnce(ka1audio);
}

void GameDirector::OPmonitaon2() {
    ga001->image().setPicture(nobuG4);
    playOnce(key02audio);
}

void GameDirector::OPmonitaon25() { ga001->image().setPicture(OP1); }

void GameDirector::OPmonitaon3() {
    playOnce(nobuaudio);
    ga001->image().setPicture(OP2);
}

void GameDirector::OPmonitaon4() { ga001->image().setPicture(OP25); }
void GameDirector::OPmonitaon5() { ga001->image().setPicture(OP3); }
void GameDirector::OPmonitaon6() { ga001->image().setPicture(OP4); }

void GameDirector::OPmonitaon7() {
    last->show();
    playOnce(last01audio);
    Alast->play("www00");
}

void GameDirector::OPlast() {
    boxEN();
    CCC();
}

void GameDirector::CCC() {
    // The ending's records are in the store by the time the clear screen is up.
    SAVE();
    playOnce(CLsaudio);
    clearG->image().setPicture(CLga);
    clearG->show();
    AclearG->play("CA");
    later(Step::rebixyu, 1.2);
    later(Step::CLbo, 1.3);
}

void GameDirector::OPmonitaon8() { last->image().setColour(color2); }
void GameDirector::OPmonitaon9() { last->image().setColour(color3); }
void GameDirector::OPmonitaon10() { last->image().setColour(color4); }
void GameDirector::OPmonitaon11() { last->image().setColour(color5); }
void GameDirector::OPmonitaon12() { last->image().setColour(color6); }
void GameDirector::OPmonitaon13() { last->image().setColour(color7); }
void GameDirector::OPmonitaon14() { last->image().setColour(color8); }
void GameDirector::OPmonitaon15() { last->image().setColour(color9); }
void GameDirector::OPmonitaon16() { last->image().setColour(color10); }

}  // namespace mansion
