// The twelve rows of a records list page: caption, mark and colour by whether the record is earned.
#include "director/game_director.h"

namespace mansion {

namespace {

// Pointers to members, so the table holds no scene object itself: this->* reads whatever the
// director's field holds at the moment of use.
struct Row {
    SceneObject* GameDirector::*object;
    TextLabel* GameDirector::*label;
    SceneObject* GameDirector::*mark;
};

// clang-format off
#define ROW(i) {&GameDirector::KIROw##i, &GameDirector::xKIROw##i, &GameDirector::KIROc##i}
const Row kRows[12] = {ROW(1), ROW(2), ROW(3), ROW(4), ROW(5), ROW(6),
                       ROW(7), ROW(8), ROW(9), ROW(10), ROW(11), ROW(12)};
#undef ROW
// clang-format on

// Record n's two captions at index n - 1: before and after it is earned.
struct Caption {
    std::string GameDirector::*notEarned;
    std::string GameDirector::*earned;
};

// clang-format off
#define CAPTION(n) {&GameDirector::eKIROw##n##A, &GameDirector::eKIROw##n##B}
const Caption kCaptions[36] = {
    CAPTION(1),  CAPTION(2),  CAPTION(3),  CAPTION(4),  CAPTION(5),  CAPTION(6),
    CAPTION(7),  CAPTION(8),  CAPTION(9),  CAPTION(10), CAPTION(11), CAPTION(12),
    CAPTION(13), CAPTION(14), CAPTION(15), CAPTION(16), CAPTION(17), CAPTION(18),
    CAPTION(19), CAPTION(20), CAPTION(21), CAPTION(22), CAPTION(23), CAPTION(24),
    CAPTION(25), CAPTION(26), CAPTION(27), CAPTION(28), CAPTION(29), CAPTION(30),
    CAPTION(31), CAPTION(32), CAPTION(33), CAPTION(34), CAPTION(35), CAPTION(36),
};
#undef CAPTION
// clang-format on

const std::string& caption(const GameDirector& d, int record, bool earned) {
    // No range check: record must be 1 to 36. fillRecordsPage calls recordField first, and that
    // throws on a number outside 0 to 36.
    const Caption& c = kCaptions[record - 1];
    return d.*(earned ? c.earned : c.notEarned);
}

}  // namespace

void GameDirector::fillRecordsPage(int page) {
    for (int i = 1; i <= 12; ++i) {
        const Row& row = kRows[i - 1];
        // Page 2, row 5 gives 12 * 1 + 5 = 17; page 3 ends at 36, the last record. Page 4 would
        // start at 37 and throw on the next line.
        int r = 12 * (page - 1) + i;
        bool earned = recordField(r) != 0;
        TextLabel* label = this->*row.label;
        // Caption, mark and colour are written for both outcomes, so nothing remains from the page
        // these same twelve rows showed before.
        label->setText(caption(*this, r, earned));
        (this->*row.mark)->image().setPicture(earned ? KIROcheYES : KIROcheNO);
        label->setColour(earned ? kYellow : kWhite);
    }
    // Shown only after the loop, so hidden rows never appear with the previous page's content.
    KIROrisDASI();
}

void GameDirector::KIROrisH01() { fillRecordsPage(1); }
void GameDirector::KIROrisH02() { fillRecordsPage(2); }
void GameDirector::KIROrisH03() { fillRecordsPage(3); }

void GameDirector::KIROrisDASI() {
    for (const Row& row : kRows) (this->*row.object)->show();
    for (const Row& row : kRows) (this->*row.mark)->show();
}

// Hides without clearing: captions and colours stay in the labels until the next fillRecordsPage.
void GameDirector::KIROrisKESI() {
    for (const Row& row : kRows) (this->*row.object)->hide();
    for (const Row& row : kRows) (this->*row.mark)->hide();
}

}  // namespace mansion
