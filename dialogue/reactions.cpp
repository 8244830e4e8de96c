// Which reaction script the guide plays on a page: MGaction at the page's start, MGaction2 when
// its second line begins. A fixed table; nothing is random.
#include <array>
#include <optional>

#include "director/game_director.h"

namespace mansion {

namespace {

using Script = std::optional<Step>;

constexpr Script no = std::nullopt;
constexpr Script m1 = Step::MGac1, m2 = Step::MGac2, m0001 = Step::MGac0001, m3 = Step::MGac3, m4 = Step::MGac4,
                 m5 = Step::MGac5, m6 = Step::MGac6, m7 = Step::MGac7, m8 = Step::MGac8, m9 = Step::MGac9,
                 m10 = Step::MGac10, m14 = Step::MGac14, m15 = Step::MGac15, m16 = Step::MGac16;

// By the page counter: the introduction's pages 0..7 (7 is the greeting), the game-over talk's 0..2.
constexpr Script kIntroduction[8] = {m10, m10, m2, m8, m0001, Step::MGac2x, m9, m1};
constexpr Script kGameOverTalk[3] = {m1, m2, m10};

struct HintRow {
    int picture;                  // hintoG01..hintoG22
    std::array<Script, 8> pages;  // by the hint page counter 0..7
};

// In the order the pictures are compared: 06 comes after 07 and 08.
// clang-format off
constexpr HintRow kHintRows[] = {
    {1,  {m2,  m10,   m1,    m6,  m1,  m8,  no,  no}},
    {2,  {m2,  m4,    m1,    m2,  m10, no,  no,  no}},
    {3,  {m5,  m15,   m1,    m2,  m1,  m10, no,  no}},
    {4,  {m5,  m14,   m5,    m6,  m1,  m2,  no,  no}},
    {5,  {m3,  m8,    m6,    m1,  m10, no,  no,  no}},
    {7,  {m10, m1,    m6,    m4,  m10, m2,  no,  no}},
    {8,  {m2,  m6,    m9,    m10, m8,  m9,  no,  no}},
    {6,  {m15, m9,    m4,    m2,  m1,  no,  no,  no}},
    {9,  {m6,  m14,   m5,    m10, m4,  m1,  m2,  no}},
    {10, {m3,  m1,    m10,   m9,  no,  no,  no,  no}},
    {11, {m6,  m14,   m0001, m2,  m1,  m6,  m6,  no}},
    {12, {m5,  m2,    m6,    m4,  m8,  m2,  m1,  no}},
    {13, {m4,  m1,    m10,   m1,  m8,  no,  no,  no}},
    {14, {m8,  m6,    m14,   m5,  m2,  m1,  no,  no}},
    {15, {m2,  m6,    m1,    m4,  m2,  m8,  no,  no}},
    {16, {m14, m5,    m10,   m6,  m5,  m9,  m1,  no}},
    {17, {m8,  m9,    m10,   m8,  m2,  no,  no,  no}},
    {18, {m2,  m6,    m10,   m2,  m1,  m8,  no,  no}},
    {19, {m9,  m8,    m5,    m10, m16, no,  no,  no}},
    {20, {m16, m0001, m1,    m9,  m2,  m8,  m2,  no}},
    {21, {m5,  m10,   m6,    m1,  m2,  no,  no,  no}},
    {22, {m2,  m7,    m10,   m1,  m2,  m1,  m8,  m2}},
};
// clang-format on
static_assert(std::size(kHintRows) == 22);

// The pages on which the second line brings its own reaction, tested in this order.
struct LineTwoCase {
    int picture;
    int page;
    Step script;
};
constexpr LineTwoCase kLineTwoCases[] = {
    {11, 6, Step::MGac3},
    {18, 5, Step::MGac2},
    {19, 3, Step::MGac11},
    {20, 4, Step::MGac2},
};

// The hint picture n (1..22) as the scene gives it.
Picture* hintPictureOf(const GameDirector& d, int n) {
    Picture* const pictures[22] = {
        d.hintoG01, d.hintoG02, d.hintoG03, d.hintoG04, d.hintoG05, d.hintoG06, d.hintoG07, d.hintoG08,
        d.hintoG09, d.hintoG10, d.hintoG11, d.hintoG12, d.hintoG13, d.hintoG14, d.hintoG15, d.hintoG16,
        d.hintoG17, d.hintoG18, d.hintoG19, d.hintoG20, d.hintoG21, d.hintoG22,
    };
    return pictures[n - 1];
}

}  // namespace

void GameDirector::MGaction() {
    if (GnoST == 1) {
        if (S1count >= 0 && S1count <= 2) call(*kGameOverTalk[static_cast<size_t>(S1count)]);
        return;
    }
    if (GnoST == 0) {
        // The finished introduction (999) gets nothing.
        if (bookHHH >= 0 && bookHHH <= 7) call(*kIntroduction[static_cast<size_t>(bookHHH)]);
        return;
    }
    if (SHcount == 100) {
        MGac3();
        return;
    }
    Picture* shown = hintoG->image().picture();
    for (const HintRow& row : kHintRows) {
        if (!samePicture(shown, hintPictureOf(*this, row.picture))) continue;
        if (SHcount >= 0 && SHcount <= 7)
            if (const Script& s = row.pages[static_cast<size_t>(SHcount)]) call(*s);
        return;
    }
    MGac9();
}

void GameDirector::MGaction2() {
    if (GnoST == 0) {
        if (bookHHH == 0) {
            STOPonMa();
            MGac2();
        }
        return;
    }
    // The game-over talk tests the hint picture too; a finished hint never leaves a matching page.
    Picture* shown = hintoG->image().picture();
    for (const LineTwoCase& c : kLineTwoCases) {
        if (!samePicture(shown, hintPictureOf(*this, c.picture))) continue;
        if (SHcount == c.page) {
            STOPonMa();
            call(c.script);
        }
        return;
    }
}

}  // namespace mansion
