// Inventory slots, the selection, the close button and the full-inventory notice.
#include "director/game_director.h"
#include "tables/defaults.h"

namespace mansion {

namespace {
// Entries of the marker arrays the selection writes; 7-17 belong to no slot and are only cleared.
constexpr size_t kMarkerWidth = 18;

constexpr Cue kNotice[] = {{1000, Step::motiNGtime1}, {1300, Step::motiNGtime2}};
}  // namespace

// The tap sound goes by the icon's picture, not the name: a slot emptied in play is silent, one
// that never held an item sounds unless the scene gave it the empty icon. Kept as the game has it.
void GameDirector::slotTap(int k) {
    if (!samePicture(slotIcon(k)->image().picture(), kara)) playOnce(itemBaudio);
    itemsentaku(k);
}

void GameDirector::Box0() { slotTap(0); }
void GameDirector::Box1() { slotTap(1); }
void GameDirector::Box2() { slotTap(2); }
void GameDirector::Box3() { slotTap(3); }
void GameDirector::Box4() { slotTap(4); }
void GameDirector::Box5() { slotTap(5); }
void GameDirector::Box6() { slotTap(6); }

void GameDirector::itemsentaku(int su) {
    const auto s = static_cast<size_t>(su);
    if (boxjo[s] == 0) {
        if (box[s] == tables::kEmptySlot) return;
        for (size_t i = 0; i < kMarkerWidth; ++i) boxjo[i] = 0;
        boxjo[s] = 1;
        boxsentakuC();
        slotFrame(su)->show();
        // An open close-up stays on screen: that is how the item in hand is used on it.
        onitem = box[s];
    } else if (boxjo[s] == 1 && boxjo2[s] == 0) {
        // In the battle the close-up stays shut: its close would unlock input mid-timeline.
        if (battleSlotGuard) return;
        itemkesi();
        itemhiyo();
        for (size_t i = 0; i < kMarkerWidth; ++i) boxjo2[i] = 0;
        boxjo2[s] = 1;
    }
}

void GameDirector::itemkesi() { itemgazou->hide(); }

void GameDirector::boxsentakuC() {
    for (int k = 0; k < 7; ++k) slotFrame(k)->hide();
}

void GameDirector::boxONOFF() {
    for (int k = 0; k < 7; ++k) slotIcon(k)->setShown(box[static_cast<size_t>(k)] != tables::kEmptySlot);
}

void GameDirector::wbatu() {
    closeItemCloseUp();
    // A room's sequence, the menu (its questions and how-to pages too), the guide book or the fade
    // to the title gives input back itself: the close leaves the rooms, the arrows and the menu to
    // it, or the menu could leave a sequence running under the title, or the rooms take taps under
    // the menu, the book or the fade's cover.
    if (inputHeldElsewhere())
        SAVE();
    else
        boON();
    playOnce(itemCaudio);
}

void GameDirector::closeItemCloseUp() {
    hideItemCloseUp();
    for (size_t k = 0; k < 7; ++k) boxjo[k] = 0;
    boxsentakuC();
    onitem = tables::kNoItem;
}

void GameDirector::hideItemCloseUp() {
    for (SceneObject* o :
         {batu,    batuG,  waku,    itemgazou, repWAKU, repGA,  repLa1,  repTEN2, repLa2, repTEN3, repLa3,
          repTEN4, repLa4, repTEN5, repLa5,    repTEN6, repLa6, repYOMU, ITzen,   IThuta, ITbinU,  sodS})
        o->hide();
    itemDOO = 0;
    for (size_t k = 0; k < 7; ++k) boxjo2[k] = 0;
}

// A step that gives the rooms back while a close-up is open (report 5's, a room's sequence that
// ends under a slot's close-up) leaves the close-up live under them, as the game has it. A screen
// the rooms open over the whole house (the guide book, the battle's prompt, the escape ending)
// takes it away with its report reader, without giving input back: left open, their controls
// would take taps with the new screen's, and the close-up or the reader would go along into it.
// The item in hand stays selected, as it would over the close-up.
void GameDirector::leaveCloseUpBehind() {
    if (!itemgazou->shown() && repDA == 0) return;
    if (repDA == 1) closeReportReader();
    hideItemCloseUp();
}

void GameDirector::itemgousei() {
    boxsentakuC();
    for (int k = 0; k < 7; ++k) {
        const auto s = static_cast<size_t>(k);
        if (boxjo[s] == 1) {
            box[s] = tables::kEmptySlot;
            slotIcon(k)->image().setPicture(kara);
            break;
        }
    }
    // The close-up marker stays where it was: only the selection goes.
    for (size_t k = 0; k < 7; ++k) boxjo[k] = 0;
    boxONOFF();
}

bool GameDirector::hasEmptySlot() const { return firstSlotHolding(tables::kEmptySlot) >= 0; }

void GameDirector::fullInventoryNotice() {
    boOFF();
    lightBELLaudio->play();
    motuNG->show();
    AmotuNG->play("www1");
    issueLocked(kNotice);
}

void GameDirector::motiNGtime1() { AmotuNG->play("www2"); }

void GameDirector::motiNGtime2() {
    boON();
    motuNG->hide();
}

}  // namespace mansion
