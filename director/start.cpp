// Start routine and lifecycle.
#include "director/fields.h"
#include "director/items.h"
#include "director/save_keys.h"
#include "tables/defaults.h"

namespace mansion {

// Order matters here: sound players and animations are bound first, then readSave fills the fields
// that the labels, slots and title below are drawn from.
void GameDirector::onStart() {
    Settings& settings = engine_.settings;
    auto callback = [this](const std::string& a, const std::string& b) { onStartPlaying(a, b); };
    rewardUtility = engine_.ads.findUtility(settings.rewardUtilityObject);
    rewardUtility->setStartPlaying(callback);
    rewardUtility->initialise();
    interstitialUtility = engine_.ads.findUtility(settings.interstitialUtilityObject);
    interstitialUtility->setStartPlaying(callback);
    interstitialUtility->initialise();

    // The sound players by their place on the director's object, in the catalogue's order; the
    // scene loader has checked that each sits in its own.
    const auto& onObject = engine_.scene.directorSources();
    // Pairs the nth Source field with the nth player; at() throws if the scene has fewer players
    // than there are fields.
    size_t place = 0;
    for (const FieldInfo* f : fieldsOf(FieldKind::Source))
        this->*std::get<AudioSource * GameDirector::*>(f->member) = onObject.at(place++);
    for (const AnimationBinding& b : animationBindings_) this->*b.field = b.object->animation();

    readSave(*engine_.store);
    // Undoes the mapping SAVE makes from label to number: repKIX[2] == 3 gives label 2 the text
    // kCircled[3]. A number outside 0..6 leaves the label as it was.
    for (int k = 1; k <= 6; ++k) {
        int32_t n = repKIX[k];
        if (n >= 0 && n <= 6) binderLabel(k) = tables::kCircled[n];
    }

    bokesi();
    boxEN();
    gazouKESI();
    for (SceneObject* o :
         {bo3A,    bo3B,    bo3C,    bo2A,    bo2B,     bo2C,     bo1A,     bo1B,     bo1C,    gaLS,    isuR,
          isuL,    nezi4U1, nezi4U2, nezi4S1, nezi4S2,  nezi4S3,  hakoSm6,  hakoSm1,  hakoSm2, hakoSm3, hakoSm4,
          hakoSm5, hakoLm1, hakoLm2, hakoLm3, hakoRbo1, hakoRbo2, hakoRbo3, hakoRbo4, GAapple, OTPm1,   OTPm2,
          OTPm3,   OTPm4,   OTPm5,   OTPm6,   OTPans,   boS,      boR,      boL})
        o->hide();
    ga0->show();
    titleSetUp();

    // Needs the slot names that readSave rebuilt in box from the slot codes.
    for (int k = 0; k < 7; ++k) sitem(k, slotIcon(k));

    bokesi();
    boxEN();
    boS->hide();
    boR->hide();
    boL->hide();
    ga0->show();
    titleSetUp();

    for (int k = 0; k < 7; ++k)
        if (boxjo[k] == 1) slotFrame(k)->show();

    lightBELLaudio->setVolume(1.2f);
    TAIm01audio->setVolume(0.5f);
    TAIm02audio->setVolume(0.5f);

    if (ST00 == 0) {
        ga001->image().setPicture(ga1A);
        if (hakoLbo1set == 1) bo1A->show();
        if (hakoLbo2set == 1) bo1B->show();
        if (hakoLbo3set == 1) bo1C->show();
    }
    // Tested after the ST00 == 0 block, so clearing the flag here does not also run that block in
    // this start. The cover starts fading at 0.1 and is hidden at 1.0.
    if (ST00 == 1) {
        ST00 = 0;
        white00->show();
        later(Step::ST000, 0.1);
        later(Step::ST001, 1.0);
    }
}

// Needs the save loaded: sixyoki decides whether xstart can be tapped, and TAInoPsen sums the
// records into the percentage.
void GameDirector::titleSetUp() {
    ga001->hide();
    start->show();
    hazimekara->show();
    TAIboON();
    ga0->image().setPicture(F01);
    if (sixyoki == 0) xstart->setInteractable(false);
    TAInoPsen();
}

void GameDirector::ST000() { Awhite00->play("fadeOut"); }

void GameDirector::ST001() { white00->hide(); }

// The memo's picture follows the report count, not the item table: repN == 3 picks binder[2],
// rep3Xs. With repN outside 1..6, an unknown name or an item without a slotIcon, the slot keeps
// its picture.
void GameDirector::sitem(int suu, SceneObject* boxz) {
    const std::string& name = box[static_cast<size_t>(suu)];
    if (name == "メモ") {
        Picture* binder[6] = {rep1Xs, rep2Xs, rep3Xs, rep4Xs, rep5Xs, rep6Xs};
        if (repN >= 1 && repN <= 6) boxz->image().setPicture(binder[repN - 1]);
        return;
    }
    if (const ItemInfo* item = findItem(name); item && item->slotIcon) boxz->image().setPicture(this->*item->slotIcon);
}

}  // namespace mansion
