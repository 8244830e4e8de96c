// The title screen's buttons and completion badge, and the completion rate.
#include "director/stage_sets.h"

namespace mansion {

std::span<SceneObject* const> titleCleanupSet(const GameDirector& d) {
    return d.engine().scene.set(SceneSet::TitleHide);
}

void GameDirector::TAIboON() {
    for (SceneObject* o : {SNS, start, hazimekara, TBK, hKOUKOU, ReviewBO}) o->show();
    for (SceneObject* o : titleCleanupSet(*this)) o->hide();
}

void GameDirector::titleButtonsInteractable(bool on) {
    for (Button* b : {xSNS, xstart, xhazimekara, xTBK, xhKOUKOU, xReviewBO}) b->setInteractable(on);
}

void GameDirector::TAInoPsen() {
    KIROpoint();
    xTpasen->setText(std::to_string(KOROpoi) + "%");
    if (KOROpoi == 100) {
        Tlogo->image().setPicture(Tpsen01);
        Tpasen->hide();
    } else {
        Tlogo->image().setPicture(Tpsen02);
        Tpasen->show();
    }
    Tlogo->show();
}

void GameDirector::TAInoPsenKESI() {
    Tpasen->hide();
    Tlogo->hide();
}

void GameDirector::KIROpoint() {
    // Summed wide and clamped back into range: a doctored save must not overflow the sum.
    int64_t sum = 0;
    for (int n = 1; n <= 36; ++n) sum += recordField(n);
    if (sum > INT32_MAX) sum = INT32_MAX;
    if (sum < INT32_MIN) sum = INT32_MIN;
    KOROpoi = static_cast<int32_t>(sum);
}

}  // namespace mansion
