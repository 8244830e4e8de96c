// Behind wall 1's door: the corridor, device Q with its screws, hole and can, the snake at the
// gate, and room Z with statue D, the sword, the lever and the fence before the last door.
#include "world/views.h"

namespace mansion {

namespace {

constexpr Cue kWater[] = {
    {1000, Step::QinW2},
    {1800, Step::QinW3},
    {2400, Step::QinW4},
    {3100, Step::QinW5},
};

constexpr Cue kCan[] = {
    {700, Step::TbdOP1},
    {1200, Step::TbdOP2},
    {2000, Step::TbdOP3},
};

constexpr Cue kApple[] = {
    {1000, Step::HAtime1},
    {2500, Step::HAtime2},
    {3300, Step::HAtime3},
    {4100, Step::HAtime4},
};

constexpr Cue kThreat[] = {
    {100, Step::HACtime1},
    {300, Step::HACtime2},
    {500, Step::HACtime3},
    {700, Step::HACtime4},
};

constexpr Cue kLever[] = {
    {100, Step::TrebaOP1},  {1000, Step::TrebaOP2}, {1800, Step::TrebaOP3},
    {2600, Step::TrebaOP4}, {3400, Step::TrebaOP5}, {3600, Step::TrebaOP6},
};

// clang-format off
constexpr BackRow kBackRows[] = {
    {1, 5, [](GameDirector& d) { d.drawCorridor(); }, 2},
    {1, 6, [](GameDirector& d) { d.drawGate(); }, 5},
    {1, 7, [](GameDirector& d) { d.drawRoomZ(); }, 6},
    {1, 8, [](GameDirector& d) { d.drawDeviceQ(); }, 5},
    {1, 9, [](GameDirector& d) { d.drawOpenFence(); }, 7},
};
// clang-format on

}  // namespace

std::span<const BackRow> corridorBackRows() { return kBackRows; }

// ---- the views ----

void GameDirector::drawCorridor() {
    ga001->image().setPicture(ga1roukaA);
    roukaXXdraw();
    roukaL1->show();
    roukaS1->show();
}

void GameDirector::drawDeviceQ() {
    ga001->image().setPicture(Qdou == 2 ? ga1QzenB : ga1QzenA);
    Qsita1->show();
    Que1->show();
}

void GameDirector::drawGate() {
    if (sakuKAI != 0)
        ga001->image().setPicture(ga1monC);
    else if (hebiKAI != 0)
        ga001->image().setPicture(ga1monB);
    else
        ga001->image().setPicture(ga1monH1);
    hebi1->show();
    if (sakuKAI == 0 && hebiKAI != 0 && item22[11] == 0) GAsss->show();
}

void GameDirector::drawRoomZ() {
    ga001->image().setPicture(ga1ZsituB);
    heisiD1->show();
    if (sakuKAI == 1) {
        GAsakuOP1->image().setPicture(ga1sakuOP3);
        GAsakuOP1->show();
    } else {
        reba1->show();
    }
    if (item22[11] == 0) {
        sod1->show();
        GAsod1->show();
    }
    saku1->show();
}

void GameDirector::drawOpenFence() {
    ga001->image().setPicture(ga1LASTt);
    Ltobira->show();  // the way to the last door
}

// ---- the corridor ----

void GameDirector::roukaXXdraw() {
    if (sakuKAI != 0) {
        GAroukaXX->hide();
        return;
    }
    if (hebiKAI == 0)
        GAroukaXX->image().setPicture(GroukaH);
    else if (item22[11] == 0)
        GAroukaXX->image().setPicture(GroukaA);
    else
        GAroukaXX->image().setPicture(GroukaB);
    GAroukaXX->show();
}

// The door opens onto the corridor: its own two door sounds, no move sound, the arrows as they are.
void GameDirector::OtobiraKAI() {
    bokesi();
    drawCorridor();
    playOnce(MONsimeaudio);
    playOnce(MONakeaudio);
    boSjo = 2;
}

void GameDirector::wroukaL1() {
    playOnce(idoaudio);
    GAroukaXX->hide();
    bokesi();
    drawDeviceQ();
    boSjo = 5;
}

void GameDirector::wroukaS1() {
    playOnce(idoaudio);
    GAroukaXX->hide();
    bokesi();
    drawGate();
    boSjo = 5;
}

// ---- device Q ----

void GameDirector::wQue1() {
    playOnce(idoaudio);
    bokesi();
    switch (Qdou) {
    case 0:
        ga001->image().setPicture(ga1QueA);
        if (QneziRkai == 0) {
            GAneziR1->show();
            QneziR1->show();
        }
        if (QneziLkai == 0) {
            GAneziL1->show();
            QneziL1->show();
        }
        break;
    case 1:
        ga001->image().setPicture(ga1QueC);
        Qana1->show();
        break;
    case 2:
        // Only report 3 and the final key set flag 10, so the can stays until it is taken.
        if (item22[10] == 1) {
            ga001->image().setPicture(ga1QueE);
        } else {
            ga001->image().setPicture(ga1QueD);
            Qana1->show();
        }
        break;
    default:
        break;
    }
    boSjo = 8;
}

void GameDirector::Qsita() {
    playOnce(idoaudio);
    bokesi();
    ga001->image().setPicture(Qdou == 2 ? ga1QsitaW2 : ga1QsitaA);
    boSjo = 8;
}

void GameDirector::Qnezi(SceneObject* overlay, SceneObject* hotspot, int32_t& removed, SceneObject* otherOverlay) {
    if (onitem != "コイン") return;  // the coin is not used up
    playOnce(neziaudio);
    overlay->hide();
    hotspot->hide();
    removed = 1;
    // What is on screen decides: the other screw is in while its overlay shows.
    if (otherOverlay->shown()) return;
    bokesi();
    Qana1->show();
    ga001->image().setPicture(ga1QueC);
    Qdou = 1;
}

void GameDirector::wQneziR1() { Qnezi(GAneziR1, QneziR1, QneziRkai, GAneziL1); }

void GameDirector::wQneziL1() { Qnezi(GAneziL1, QneziL1, QneziLkai, GAneziR1); }

void GameDirector::wQana1() {
    if (samePicture(ga001->image().picture(), ga1QueC)) {
        if (onitem != "瓶３") return;
        bokesi();
        boOFF();
        QinW1();
        issueLocked(kWater);  // the back target stays 8: back returns to device Q
        return;
    }
    // The water is in: the can comes out whatever is selected.
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    ga001->image().setPicture(ga1QueE);
    boOFF();
    itemgazou->show();
    waku->show();
    itemgazou->image().setPicture(ga1kan1);
    playOnce(KANkaaudio);
    HINT1 = 9;
    issueLocked(kCan);
    Qana1->hide();
}

void GameDirector::QinW1() {
    ga001->image().setPicture(ga1QtoW);
    playOnce(coinOTaudio);
}

void GameDirector::QinW2() {
    ga001->image().setPicture(ga1QsitaA);
    playOnce(wBINaudio);
}

// The slot turns into bottle 2, but the selection still reads "瓶３"; intended, the game has it so.
// The water is in the device as it leaves the bottle: a save never holds one without the other.
void GameDirector::QinW3() {
    ga001->image().setPicture(ga1QsitaW1);
    itemireBIN2(4, simage4);
    Qdou = 2;
}

void GameDirector::QinW4() { ga001->image().setPicture(ga1QsitaW2); }

void GameDirector::QinW5() {
    ga001->image().setPicture(ga1QueD);
    boON();
    Qana1->show();
}

void GameDirector::TbdOP1() {
    itemgazou->image().setPicture(ga1kan2);
    playOnce(Papaudio);
}

void GameDirector::TbdOP2() {
    itemgazou->image().setPicture(repX1);
    repGA->show();
    repGA->image().setPicture(repMOZI3);
    playOnce(Papaudio);
}

// ---- the snake at the gate ----

void GameDirector::whebi1() {
    if (hebiKAI != 0) {  // the snake is gone: straight into room Z
        playOnce(idoaudio);
        bokesi();
        gazouKESI();
        drawRoomZ();
        boSjo = 6;
        return;
    }
    boOFF();
    if (onitem == "りんご") {
        ga001->image().setPicture(ga1monHA1);
        playOnce(hebiAaudio);
        // The apple and the open gate reach the store together; the gate shows at the end.
        itemgousei();
        hebiKAI = 1;
        HINT1 = 11;
        issueLocked(kApple);
    } else {
        issueLocked(kThreat);
    }
}

void GameDirector::HAtime1() {
    GAhhkao->show();
    playOnce(hebiXXaudio);
}

void GameDirector::HAtime2() {
    ga001->image().setPicture(ga1monHA3);
    GAhhkao->hide();
}

void GameDirector::HAtime3() { ga001->image().setPicture(ga1monHA4); }

void GameDirector::HAtime4() {
    ga001->image().setPicture(ga1monB);
    GAsss->show();
    boON();
}

void GameDirector::HACtime1() {
    ga001->image().setPicture(ga1monH2);
    playOnce(hebi1audio);
}

void GameDirector::HACtime2() { ga001->image().setPicture(ga1monH1); }

void GameDirector::HACtime3() {
    ga001->image().setPicture(ga1monH3);
    playOnce(hebi1audio);
}

void GameDirector::HACtime4() {
    ga001->image().setPicture(ga1monH1);
    boON();
}

// ---- room Z ----

void GameDirector::wsaku1() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    if (sakuKAI == 1) {
        drawOpenFence();
    } else {
        ga001->image().setPicture(ga1sakuM);
    }
    boSjo = 7;
}

void GameDirector::wreba1() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    ga001->image().setPicture(ga1rebaA);
    rebaON1->show();
    boSjo = 7;
}

void GameDirector::wheisiD1() {
    playOnce(idoaudio);
    bokesi();
    gazouKESI();
    ga001->image().setPicture(ga1heisiD);
    boSjo = 7;
}

void GameDirector::wsod1() {
    if (!hasEmptySlot()) {
        fullInventoryNotice();
        return;
    }
    sod1->hide();
    GAsod1->hide();
    onitem = "剣";
    itemhiyo();
    itemireR(11, simage11);
    item22[11] = 1;
    earnRecord(4);
}

void GameDirector::wrebaON1() {
    if (onitem != "マジックハンド") return;  // the hand is not used up
    boOFF();
    earnRecord(12);
    HINT1 = 15;
    rebaON1->hide();
    issueLocked(kLever);
}

void GameDirector::TrebaOP1() {
    ga001->image().setPicture(ga1sakuOP1A);
    playOnce(rebaON0audio);
}

void GameDirector::TrebaOP2() {
    ga001->image().setPicture(ga1sakuOP2B);
    playOnce(rebaON1audio);
    boSjo = 6;
}

void GameDirector::TrebaOP3() {
    playOnce(sakuKAIHOUaudio);
    ga001->image().setPicture(ga1ZsituB);
    GAsakuOP1->image().setPicture(ga1sakuOP1);
    GAsakuOP1->show();
}

void GameDirector::TrebaOP4() {
    playOnce(sakuKAIHOUaudio);
    GAsakuOP1->image().setPicture(ga1sakuOP2);
}

void GameDirector::TrebaOP5() {
    playOnce(sakuKAIHOUaudio);
    GAsakuOP1->image().setPicture(ga1sakuOP3);
    sakuKAI = 1;
}

// Room Z comes back without the sword's spot; it returns the next time room Z is drawn. Intended.
void GameDirector::TrebaOP6() {
    boON();
    heisiD1->show();
    saku1->show();
}

}  // namespace mansion
