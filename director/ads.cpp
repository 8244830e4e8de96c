// Advertisement points and the pause callback. The game never waits for an advertisement and
// nothing depends on whether it was shown.
#include "director/game_director.h"

namespace mansion {

void GameDirector::BANAzenXX() {
    if (rewardUtility) rewardUtility->play();
}

void GameDirector::BANAzenYY() {
    if (interstitialUtility) interstitialUtility->play();
}

void GameDirector::BANAzenZZ() { ShowIntersAd(0); }

void GameDirector::ShowIntersAd(int index) {
    AdSdk& ads = engine_.ads;
    if (!ads.hasGeneralUtility(engine_.settings.generalUtilityObject)) return;
    ads.showInterstitial(engine_.scene.object(kDirectorObject), index);
}

void GameDirector::onPause(bool paused) {
    if (!paused) ShowIntersAd(0);
}

}  // namespace mansion
