// Input lock and stage clearing. The lock is nothing but the buttons' interactable flags and the
// clearing nothing but the objects' shown flags: no counter, whichever call ran last decides.
// Which buttons and objects they take is scene data (lock, hotspot and overlay lines).
#include "director/stage_sets.h"

namespace mansion {

std::span<Button* const> lockSet(const GameDirector& d) { return d.engine().scene.lockButtons(); }
std::span<SceneObject* const> hotspotClearingSet(const GameDirector& d) {
    return d.engine().scene.set(SceneSet::Hotspots);
}
std::span<SceneObject* const> overlayClearingSet(const GameDirector& d) {
    return d.engine().scene.set(SceneSet::Overlays);
}

void GameDirector::lockInteractable(bool on) {
    for (Button* b : lockSet(*this)) b->setInteractable(on);
}

void GameDirector::boOFF() {
    SAVE();
    lockInteractable(false);
}

void GameDirector::boON() {
    SAVE();
    lockInteractable(true);
}

void GameDirector::bokesi() {
    SAVE();
    hazimekara->hide();
    TAIboOFF();
    for (SceneObject* o : hotspotClearingSet(*this)) o->hide();
}

void GameDirector::gazouKESI() {
    for (SceneObject* o : overlayClearingSet(*this)) o->hide();
}

void GameDirector::TAIboOFF() {
    for (SceneObject* o : {SNS, start, hazimekara, TBK, hKOUKOU, ReviewBO}) o->hide();
}

namespace {

bool stillToRun(const GameDirector& d, std::span<const Cue> timeline) {
    for (const Cue& c : timeline)
        if (d.isPending(c.step)) return true;
    return false;
}

}  // namespace

// Nothing but the scheduler decides whether a timeline still runs: once its last step has run, or
// its steps are cancelled, it holds no lock, so nothing can keep input locked for good.
bool GameDirector::lockedTimelineRunning() const {
    for (std::span<const Cue> timeline : lockedTimelines_)
        if (stillToRun(*this, timeline)) return true;
    return false;
}

// Whatever locked input and is still on screen gives it back itself: a room's sequence still
// running, the in-game menu (its items, its questions, its how-to pages) or the fade back to the
// title. A close-up closed under one of them must not unlock the rooms there. All of it is read
// off the scheduler and the screen, so it cannot outlive what holds the lock.
bool GameDirector::inputHeldElsewhere() const {
    // Only what can still give input back counts: the menu's how-to pages hold input while their
    // arrows are up or coming; without them (the report reader's close takes them) they hold nothing.
    const bool menuUp = (menuOFF->shown() && xmenuOFF->interactable()) ||
                        (menuKARA == 1 && (TBKr->shown() || isPending(Step::TBK001time))) ||
                        (Ral->shown() && (alYOU == 5 || alYOU == 6));
    const bool fadingToTitle = isPending(Step::ST2C);
    // The guide book gives input back when it is closed; a close-up left open under it must not
    // hand the menu and the arrows out over the book.
    const bool bookUp = KIDOUyou->shown() || isPending(Step::bookGO1);
    return lockedTimelineRunning() || menuUp || fadingToTitle || bookUp;
}

void GameDirector::issueLocked(std::span<const Cue> timeline) {
    std::erase_if(lockedTimelines_,
                  [&](std::span<const Cue> t) { return t.data() == timeline.data() || !stillToRun(*this, t); });
    lockedTimelines_.push_back(timeline);
    issue(timeline);
}

void GameDirector::boxEN() {
    for (int k = 0; k < 7; ++k) slotButton(k)->setInteractable(false);
}

void GameDirector::boxENon() {
    for (int k = 0; k < 7; ++k) slotButton(k)->setInteractable(true);
}

}  // namespace mansion
