// The twelve rows of a records list page: caption, mark and colour by whether the record is earned.
#include "director/fields.h"

namespace mansion {

namespace {

struct Row {
    SceneObject* GameDirector::* object;
    TextLabel* GameDirector::* label;
    SceneObject* GameDirector::* mark;
};

// clang-format off
#define ROW(i) {&GameDirector::KIROw##i, &GameDirector::xKIROw##i, &GameDirector::KIROc##i}
const Row kRows[12] = {ROW(1), ROW(2), ROW(3), ROW(4), ROW(5), ROW(6),
                       ROW(7), ROW(8), ROW(9), ROW(10), ROW(11), ROW(12)};
#undef ROW
// clang-format on

const std::string& caption(const GameDirector& d, int record, bool earned) {
    std::string name = "eKIROw" + std::to_string(record) + (earned ? "B" : "A");
    return d.*std::get<std::string GameDirector::*>(findField(name)->member);
}

}  // namespace

void GameDirector::fillRecordsPage(int page) {
    for (int i = 1; i <= 12; ++i) {
        const Row& row = kRows[i - 1];
        int r = 12 * (page - 1) + i;
        bool earned = recordField(r) != 0;
        TextLabel* label = this->*row.label;
        label->setText(caption(*this, r, earned));
        (this->*row.mark)->image().setPicture(earned ? KIROcheYES : KIROcheNO);
        label->setColour(earned ? kYellow : kWhite);
    }
    KIROrisDASI();
}

void GameDirector::KIROrisH01() { fillRecordsPage(1); }
void GameDirector::KIROrisH02() { fillRecordsPage(2); }
void GameDirector::KIROrisH03() { fillRecordsPage(3); }

void GameDirector::KIROrisDASI() {
    for (const Row& row : kRows) (this->*row.object)->show();
    for (const Row& row : kRows) (this->*row.mark)->show();
}

void GameDirector::KIROrisKESI() {
    for (const Row& row : kRows) (this->*row.object)->hide();
    for (const Row& row : kRows) (this->*row.mark)->hide();
}

}  // namespace mansion
