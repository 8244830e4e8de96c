// Which hint the book gives, and the hint's first page: the stage table, the page buffers pointed
// at the hint's lines, the hint's picture and record.
#include <span>
#include <stdexcept>
#include <string>

#include "director/game_director.h"

namespace mansion {

namespace {

using Line = StringArray GameDirector::*;

struct PageLines {
    Line line1;
    Line line2;
};

// clang-format off
#define PAGE(h, k) {&GameDirector::S1xHS##h##x##k, &GameDirector::S2xHS##h##x##k}
constexpr PageLines kHint01[] = {PAGE(01, 0), PAGE(01, 1), PAGE(01, 2), PAGE(01, 3), PAGE(01, 4), PAGE(01, 5)};
constexpr PageLines kHint02[] = {PAGE(02, 0), PAGE(02, 1), PAGE(02, 2), PAGE(02, 3), PAGE(02, 4)};
constexpr PageLines kHint03[] = {PAGE(03, 0), PAGE(03, 1), PAGE(03, 2), PAGE(03, 3), PAGE(03, 4), PAGE(03, 5)};
constexpr PageLines kHint04[] = {PAGE(04, 0), PAGE(04, 1), PAGE(04, 2), PAGE(04, 3), PAGE(04, 4), PAGE(04, 5)};
constexpr PageLines kHint05[] = {PAGE(05, 0), PAGE(05, 1), PAGE(05, 2), PAGE(05, 3), PAGE(05, 4)};
constexpr PageLines kHint06[] = {PAGE(06, 0), PAGE(06, 1), PAGE(06, 2), PAGE(06, 3), PAGE(06, 4)};
constexpr PageLines kHint07[] = {PAGE(07, 0), PAGE(07, 1), PAGE(07, 2), PAGE(07, 3), PAGE(07, 4), PAGE(07, 5)};
constexpr PageLines kHint08[] = {PAGE(08, 0), PAGE(08, 1), PAGE(08, 2), PAGE(08, 3)};
constexpr PageLines kHint09[] = {PAGE(09, 0), PAGE(09, 1), PAGE(09, 2), PAGE(09, 3), PAGE(09, 4), PAGE(09, 5), PAGE(09, 6)};
constexpr PageLines kHint10[] = {PAGE(10, 0), PAGE(10, 1), PAGE(10, 2), PAGE(10, 3)};
constexpr PageLines kHint11[] = {PAGE(11, 0), PAGE(11, 1), PAGE(11, 2), PAGE(11, 3), PAGE(11, 4), PAGE(11, 5), PAGE(11, 6)};
constexpr PageLines kHint12[] = {PAGE(12, 0), PAGE(12, 1), PAGE(12, 2), PAGE(12, 3), PAGE(12, 4), PAGE(12, 5), PAGE(12, 6)};
constexpr PageLines kHint13[] = {PAGE(13, 0), PAGE(13, 1), PAGE(13, 2), PAGE(13, 3), PAGE(13, 4)};
constexpr PageLines kHint14[] = {PAGE(14, 0), PAGE(14, 1), PAGE(14, 2), PAGE(14, 3), PAGE(14, 4), PAGE(14, 5)};
constexpr PageLines kHint15[] = {PAGE(15, 0), PAGE(15, 1), PAGE(15, 2), PAGE(15, 3), PAGE(15, 4), PAGE(15, 5)};
constexpr PageLines kHint16[] = {PAGE(16, 0), PAGE(16, 1), PAGE(16, 2), PAGE(16, 3), PAGE(16, 4), PAGE(16, 5), PAGE(16, 6)};
constexpr PageLines kHint17[] = {PAGE(17, 0), PAGE(17, 1), PAGE(17, 2), PAGE(17, 3), PAGE(17, 4)};
constexpr PageLines kHint18[] = {PAGE(18, 0), PAGE(18, 1), PAGE(18, 2), PAGE(18, 3), PAGE(18, 4), PAGE(18, 5)};
constexpr PageLines kHint19[] = {PAGE(19, 0), PAGE(19, 1), PAGE(19, 2), PAGE(19, 3), PAGE(19, 4)};
constexpr PageLines kHint20[] = {PAGE(20, 0), PAGE(20, 1), PAGE(20, 2), PAGE(20, 3), PAGE(20, 4), PAGE(20, 5), PAGE(20, 6)};
#undef PAGE
// clang-format on

struct Hint {
    std::span<const PageLines> pages;
    Picture* GameDirector::*picture;
};

// Hint n at index n - 1; its record is 12 + n.
const Hint kHints[20] = {
    {kHint01, &GameDirector::hintoG01}, {kHint02, &GameDirector::hintoG02}, {kHint03, &GameDirector::hintoG03},
    {kHint04, &GameDirector::hintoG04}, {kHint05, &GameDirector::hintoG05}, {kHint06, &GameDirector::hintoG06},
    {kHint07, &GameDirector::hintoG07}, {kHint08, &GameDirector::hintoG08}, {kHint09, &GameDirector::hintoG09},
    {kHint10, &GameDirector::hintoG10}, {kHint11, &GameDirector::hintoG11}, {kHint12, &GameDirector::hintoG12},
    {kHint13, &GameDirector::hintoG13}, {kHint14, &GameDirector::hintoG14}, {kHint15, &GameDirector::hintoG15},
    {kHint16, &GameDirector::hintoG16}, {kHint17, &GameDirector::hintoG17}, {kHint18, &GameDirector::hintoG18},
    {kHint19, &GameDirector::hintoG19}, {kHint20, &GameDirector::hintoG20},
};

bool taken(const GameDirector& d, size_t item) { return d.item22[item] != 0; }

bool always(const GameDirector&) { return true; }
bool allButtonsInSockets(const GameDirector& d) {
    return d.hakoLbo1set == 1 && d.hakoLbo2set == 1 && d.hakoLbo3set == 1;
}
bool firstReportTaken(const GameDirector& d) { return taken(d, 6); }
bool appleTaken(const GameDirector& d) { return taken(d, 7); }
bool swordTaken(const GameDirector& d) { return taken(d, 11); }
bool longArmTaken(const GameDirector& d) { return taken(d, 14); }
bool mirrorTaken(const GameDirector& d) { return taken(d, 16); }
bool fifthReportAndMirror(const GameDirector& d) { return d.HINT3 != 0 && taken(d, 16); }
bool fifthReportFound(const GameDirector& d) { return d.HINT3 != 0; }

// One row per case, tested in order; the first row of the stage whose condition holds gives the
// hint. After a game over only the two game-over rows count, whatever the stage.
struct HintRow {
    bool afterGameOver;
    int stage;
    bool (*holds)(const GameDirector&);
    int hint;
};

constexpr HintRow kHintRows[] = {
    {true, 0, mirrorTaken, 19},
    {true, 0, always, 18},
    {false, 1, allButtonsInSockets, 2},
    {false, 1, always, 1},
    {false, 3, firstReportTaken, 4},
    {false, 3, always, 3},
    {false, 5, always, 5},
    {false, 6, always, 6},
    {false, 7, always, 7},
    {false, 8, always, 8},
    {false, 9, appleTaken, 10},
    {false, 9, always, 9},
    {false, 11, swordTaken, 12},
    {false, 11, always, 11},
    {false, 13, longArmTaken, 14},
    {false, 13, always, 13},
    {false, 15, fifthReportAndMirror, 17},
    {false, 15, fifthReportFound, 16},
    {false, 15, always, 15},
    {false, 20, always, 20},
};

}  // namespace

int GameDirector::chosenHint() const {
    const bool afterGameOver = Ghinto == 1;
    for (const HintRow& row : kHintRows) {
        if (row.afterGameOver != afterGameOver) continue;
        if (!afterGameOver && row.stage != HINT1) continue;
        if (row.holds(*this)) return row.hint;
    }
    return 0;
}

StringArray& GameDirector::pageBuffer(int line, int k) {
    StringArray* const line1[8] = {&SSS1H00, &SSS1H01, &SSS1H02, &SSS1H03, &SSS1H04, &SSS1H05, &SSS1H06, &SSS1H07};
    StringArray* const line2[8] = {&SSS2H00, &SSS2H01, &SSS2H02, &SSS2H03, &SSS2H04, &SSS2H05, &SSS2H06, &SSS2H07};
    if (k < 0 || k > 7 || (line != 1 && line != 2)) throw std::out_of_range("page buffer");
    return *(line == 1 ? line1 : line2)[k];
}

void GameDirector::chooseHint() {
    // A stage without a hint leaves the buffers, the page count and the picture as the last
    // chosen hint left them.
    const int n = chosenHint();
    if (n != 0) pointAtHint(n);
}

void GameDirector::pointAtHint(int n) {
    const Hint& hint = kHints[n - 1];
    hintoG->image().setPicture(this->*hint.picture);
    SHnagasa = static_cast<int32_t>(hint.pages.size());
    // Pointed at the hint's own lines, never copied; buffers past the hint's pages keep what
    // they held and are not read.
    for (size_t k = 0; k < hint.pages.size(); ++k) {
        pageBuffer(1, static_cast<int>(k)) = this->*hint.pages[k].line1;
        pageBuffer(2, static_cast<int>(k)) = this->*hint.pages[k].line2;
    }
}

void GameDirector::hintoDORE() {
    xTAP->setInteractable(true);
    const int n = chosenHint();
    if (n == 0) return;
    hintoG->image().setPicture(this->*kHints[n - 1].picture);
    // The rate is summed where it is shown.
    earnRecord(12 + n);
}

void GameDirector::startHintPage0() {
    hintoDORE();
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    TAPw = 0;
    SHcount = 0;
    SSS2 = SSS2H00;
    SSS1 = SSS1H00;
    if (SHnagasa < 1) {
        // No hint was chosen since the app started: the buffers hold placeholders and no page
        // count would ever reach the closing page, so the reading goes straight to it.
        SHcount = 100;
        SSS2 = SSS2H100;
        SSS1 = SSS1H100;
    }
    // "SSS1:" shows TAPw, always 0 here. Intended.
    xKKKyou->setText("ヒント：" + std::to_string(HINT1) + ",長さ：" + std::to_string(SHnagasa) +
                     ",GnST:" + std::to_string(GnoST) + ",SSS1:" + std::to_string(TAPw));
    SERIHUtap();
}

void GameDirector::bookNO2yes() {
    startHintPage0();
    hintoG->show();
    AhintoG->play("www1");
}

// Without a caller in the director; the scene may bind them.
void GameDirector::bookNO2yesXX() {
    startHintPage0();
    AhintoG->play("www1");
}

void GameDirector::hintgDASI() { hintoDORE(); }

void GameDirector::bookNO3yes() {
    mbookNO4->show();
    xmbookNO4->setInteractable(true);
    AmbookNO4->play("www1");
}

}  // namespace mansion
