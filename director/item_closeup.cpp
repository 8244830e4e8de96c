// The item close-up: one item enlarged over the view, its inspect controls, the binder view and
// the bottle-lid sequence that uncovers report 1.
#include "director/game_director.h"
#include "director/items.h"
#include "tables/defaults.h"

namespace mansion {

namespace {

// Picture of report r's text layer or reader page by a circled digit; nullptr for any other text.
Picture* byLabel(const std::string& label, Picture* const (&pictures)[6]) {
    for (int r = 1; r <= 6; ++r)
        if (label == tables::kCircled[r]) return pictures[r - 1];
    return nullptr;
}

// The bottle lid coming off, report 1 filed at its end.
constexpr Cue kLidSequence[] = {
    {100, Step::hutaOPt1},  {1100, Step::hutaOPt2}, {2500, Step::hutaOPt3}, {3500, Step::hutaOPt4},
    {4500, Step::hutaOPt5}, {5500, Step::hutaOPt6}, {6000, Step::hutaOPt7},
};

}  // namespace

// The return to the title stops the lid with the close-up it belongs to: its end would open the
// binder over the title. Nothing is lost: bottle 1 and the coin stay in their slots until the end.
void GameDirector::hutaOPstop() {
    for (const Cue& c : kLidSequence) cancel(c.step);
}

void GameDirector::showReportPage(Picture* text) {
    itemgazou->image().setPicture(repX1);
    itemgazou->show();
    waku->show();
    repGA->image().setPicture(text);
    repGA->show();
    playOnce(Papaudio);
}

void GameDirector::itemhiyo() {
    SAVE();
    for (SceneObject* o : {repGA, repYOMU, ITzen, IThuta, sodS, ITbinU, repLa1, repLa2, repLa3, repLa4, repLa5, repLa6,
                           repTEN2, repTEN3, repTEN4, repTEN5, repTEN6, repWAKU})
        o->hide();
    itemgazou->show();

    if (const ItemInfo* item = findItem(onitem)) {
        itemgazou->image().setPicture(this->*item->closeUp);
        switch (item->control) {
        case CloseUpControl::Turn:
            ITzen->show();
            break;
        case CloseUpControl::BottleBottom:
            ITbinU->show();
            break;
        case CloseUpControl::Lid:
            IThuta->show();
            break;
        case CloseUpControl::Blade:
            sodS->show();
            break;
        case CloseUpControl::Binder: {
            // The text layer belongs to the binder alone.
            repGA->show();
            repYOMU->show();
            repWAKU->show();
            binderLayout(repN);
            Picture* const texts[6] = {repMOZI1, repMOZI2, repMOZI3, repMOZI4, repMOZI5, repMOZI6};
            if (Picture* p = byLabel(repKI1, texts)) repGA->image().setPicture(p);
            break;
        }
        case CloseUpControl::None:
            break;
        }
        if (item->kind >= 0) itemDOO = item->kind;
    }

    waku->show();
    batu->show();
    batuG->show();
    boOFF();
}

void GameDirector::wITbinU() {
    itemgazou->image().setPicture(image3U);
    ITbinU->hide();
    ITzen->show();
}

void GameDirector::wIThuta() {
    Image& picture = itemgazou->image();
    picture.setPicture(samePicture(picture.picture(), image4) ? image4S : image9S);
    ITzen->show();
    IThuta->hide();
}

void GameDirector::wsodS() {
    sodS->hide();
    ITzen->show();
    itemgazou->image().setPicture(image11Sita);
}

void GameDirector::wITzen() {
    ITzen->hide();
    Image& picture = itemgazou->image();
    auto turn = [&](Picture* front, Picture* back) {
        picture.setPicture(samePicture(picture.picture(), front) ? back : front);
    };
    switch (itemDOO) {
    case 100:
        ITzen->show();
        turn(image0, image0ura);
        break;
    case 1:
        ITzen->show();
        turn(image1, image0ura);
        break;
    case 2:
        ITzen->show();
        turn(image2, image0ura);
        break;
    case 5:
        ITzen->show();
        playOnce(coinOTaudio);
        turn(image5, image5ura);
        break;
    case 4:
        picture.setPicture(image4);
        IThuta->show();
        break;
    case 9:
        picture.setPicture(image9);
        IThuta->show();
        break;
    case 11:
        ITzen->hide();
        sodS->show();
        picture.setPicture(image11);
        break;
    case 3:
        ITzen->show();
        if (onitem != "コイン") break;
        // Report 1 needs a slot for the binder.
        if (!hasEmptySlot()) {
            fullInventoryNotice();
            break;
        }
        ITzen->hide();
        batu->hide();
        batuG->hide();
        // Under the close-up's lock: a slot's close-up closed while the lid comes off gives back
        // the slots only, or the menu could leave the lid to open the binder over the title.
        issueLocked(kLidSequence);
        break;
    default:
        break;
    }
}

void GameDirector::hutaOPt1() {
    itemgazou->image().setPicture(image3OP1);
    playOnce(coinOTaudio);
}

void GameDirector::hutaOPt2() { itemgazou->image().setPicture(image3OP2); }

void GameDirector::hutaOPt3() {
    itemgazou->image().setPicture(image3OP3);
    playOnce(ponaudio);
}

void GameDirector::hutaOPt4() { itemgazou->image().setPicture(image3OP4); }

void GameDirector::hutaOPt5() {
    itemgazou->image().setPicture(image3OP5);
    playOnce(Papaudio);
}

void GameDirector::hutaOPt6() {
    itemgazou->image().setPicture(repX1);
    repGA->show();
    repGA->image().setPicture(repMOZI1);
    playOnce(Papaudio);
}

void GameDirector::wrepYOMU() {
    // The reader shares the paged viewer's arrows: not while the viewer's dimmer is up for other
    // pages. (A report sequence still running when the player went back to the title opens the
    // binder there, and the reader would take the arrows of the title's pages for good.)
    // A close of those pages still coming down is no longer up for them.
    endViewerClose();
    if (TBK000->shown()) return;
    boxEN();
    xrepYOMU->setInteractable(false);
    xbatu->setInteractable(false);
    repDA = 1;
    TBKr->image().setPicture(TBKor);
    playOnce(Papaudio);
    repNOpage = 1;
    Picture* const pages[6] = {GArYOMU1, GArYOMU2, GArYOMU3, GArYOMU4, GArYOMU5, GArYOMU6};
    if (Picture* p = byLabel(repKI1, pages)) GArYOMU->image().setPicture(p);
    if (repN == 1) TBKr->image().setPicture(TBKo);  // one page: the arrow closes at once
    TBKr->show();
    ATBKr->play("ATBKrzoomIn");
    GArYOMU->show();
    GArYOMUx->show();
}

}  // namespace mansion
