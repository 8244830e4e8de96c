// The title screen's buttons and completion badge, and the completion rate.
#include "director/stage_sets.h"

namespace mansion {

namespace {
// clang-format off
const ObjectField kTitleCleanup[] = {
    &GameDirector::bo3A, &GameDirector::bo3B, &GameDirector::bo3C, &GameDirector::bo2A, &GameDirector::bo2B,
    &GameDirector::bo2C, &GameDirector::bo1A, &GameDirector::bo1B, &GameDirector::bo1C, &GameDirector::gaLS,
    &GameDirector::isuR, &GameDirector::isuL, &GameDirector::nezi4U1, &GameDirector::nezi4U2,
    &GameDirector::nezi4S1, &GameDirector::nezi4S2, &GameDirector::nezi4S3, &GameDirector::hakoSm6,
    &GameDirector::hakoSm1, &GameDirector::hakoSm2, &GameDirector::hakoSm3, &GameDirector::hakoSm4,
    &GameDirector::hakoSm5, &GameDirector::hakoLm1, &GameDirector::hakoLm2, &GameDirector::hakoLm3,
    &GameDirector::hakoRbo1, &GameDirector::hakoRbo2, &GameDirector::hakoRbo3, &GameDirector::hakoRbo4,
    &GameDirector::GAsuido,
};
// clang-format on
}  // namespace

std::span<const ObjectField> titleCleanupSet() { return kTitleCleanup; }

void GameDirector::TAIboON() {
    for (SceneObject* o : {SNS, start, hazimekara, TBK, hKOUKOU, ReviewBO}) o->show();
    for (ObjectField o : kTitleCleanup) (this->*o)->hide();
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
