// Binder pages: each filed report gets a page, labelled in ascending report order.
#include "director/game_director.h"
#include "tables/defaults.h"

namespace mansion {

// Only raises flags in repGet and never lowers them; repKIire does that as it hands out pages.
// Cell 0 is unused, so reports are numbered from 1.
void GameDirector::repKIkaku() {
    for (size_t r = 1; r <= 6; ++r)
        if (repGetX[r] == 1) repGet[r] = 1;
}

// Takes the lowest flagged report and clears its flag, so successive calls walk upwards: with 2
// and 5 flagged, page 1 gets 2 and page 2 gets 5. With none flagged the label stays as it was.
void GameDirector::repKIire(int suzi) {
    for (size_t r = 1; r <= 6; ++r) {
        if (repGet[r] != 1) continue;
        if (suzi >= 1 && suzi <= 6) binderLabel(suzi) = tables::kCircled[r];
        repGet[r] = 0;
        return;
    }
}

void GameDirector::binderLayout(int n) {
    if (n < 1 || n > 6) return;
    for (int k = 1; k <= n; ++k) repKIire(k);
    Picture* const pictures[6] = {repX1, repX2, repX3, repX4, repX5, repX6};
    itemgazou->image().setPicture(pictures[n - 1]);
    SceneObject* const pageLabels[6] = {repLa1, repLa2, repLa3, repLa4, repLa5, repLa6};
    // Page 1 has no mark, so the loop below starts at 2 and never touches the null entry.
    SceneObject* const pageMarks[6] = {nullptr, repTEN2, repTEN3, repTEN4, repTEN5, repTEN6};
    repLa1->show();
    for (int k = 2; k <= n; ++k) {
        pageMarks[k - 1]->show();
        pageLabels[k - 1]->show();
    }
    TextLabel* const texts[6] = {xrepLa1, xrepLa2, xrepLa3, xrepLa4, xrepLa5, xrepLa6};
    for (int k = 1; k <= n; ++k) texts[k - 1]->setText(binderLabel(k));
}

Picture* GameDirector::binderIcon(int n) const {
    if (n < 1 || n > 6) return nullptr;
    Picture* const icons[6] = {rep1Xs, rep2Xs, rep3Xs, rep4Xs, rep5Xs, rep6Xs};
    return icons[n - 1];
}

}  // namespace mansion
