// Which page follows which: the opening guidance (talk mode 0), the game-over talk (1) and hint
// reading (10). A page ends when it types itself out (Sxxx) or when a tap completes it; the next
// tap opens the page its counter names.
#include <stdexcept>

#include "director/game_director.h"

namespace mansion {

namespace {

constexpr int kOpeningGuidance = 0;
constexpr int kGameOverTalk = 1;
constexpr int kHintReading = 10;
constexpr int kClosingPage = 100;
constexpr int kFinished = 999;

// Delay before the close button after a hint's closing page, by the hint's page count and by who
// ended the page. The uneven values are the game's own: intended.
int32_t endOfHintDelayMs(int pages, bool byTap) {
    switch (pages) {
    case 5:
        return 800;
    case 6:
        return byTap ? 3080 : 1000;
    case 7:
        return byTap ? 800 : 1000;
    default:
        return 1000;  // 4, and a count no hint has
    }
}

}  // namespace

StringArray& GameDirector::openingLine1(int k) {
    StringArray* const lines[7] = {&S1xHS00x0, &S1xHS00x1, &S1xHS00x2, &S1xHS00x3, &S1xHS00x4, &S1xHS00x5, &S1xHS00x6};
    if (k < 0 || k > 6) throw std::out_of_range("opening guidance page");
    return *lines[k];
}

StringArray& GameDirector::openingLine2(int k) {
    StringArray* const lines[7] = {&S2xHS00x0, &S2xHS00x1, &S2xHS00x2, &S2xHS00x3, &S2xHS00x4, &S2xHS00x5, &S2xHS00x6};
    if (k < 0 || k > 6) throw std::out_of_range("opening guidance page");
    return *lines[k];
}

StringArray& GameDirector::hintBufferLine1(int k) {
    StringArray* const lines[8] = {&SSS1H00, &SSS1H01, &SSS1H02, &SSS1H03, &SSS1H04, &SSS1H05, &SSS1H06, &SSS1H07};
    if (k < 0 || k > 7) throw std::out_of_range("hint page buffer");
    return *lines[k];
}

StringArray& GameDirector::hintBufferLine2(int k) {
    StringArray* const lines[8] = {&SSS2H00, &SSS2H01, &SSS2H02, &SSS2H03, &SSS2H04, &SSS2H05, &SSS2H06, &SSS2H07};
    if (k < 0 || k > 7) throw std::out_of_range("hint page buffer");
    return *lines[k];
}

void GameDirector::advancePageCounter(bool byTap) {
    if (GnoST == kOpeningGuidance) {
        if (bookHHH >= 0 && bookHHH <= 6) {
            bookHHH += 1;
        } else if (bookHHH == 7) {
            bookHHH = kFinished;
            xTAP->setInteractable(false);
            // Only the tap saves; after Sxxx the next action that saves writes it.
            if (byTap) SAVE();
        }
    } else if (GnoST == kGameOverTalk) {
        if (S1count == 0 || S1count == 1) {
            S1count += 1;
        } else if (S1count == 2) {
            S1count = kFinished;
            xTAP->setInteractable(false);
        }
    } else if (GnoST == kHintReading) {
        const int pages = SHnagasa;
        if (pages < 1 && SHcount >= 0 && SHcount <= 7) {
            // No hint was chosen since the app started, so there are no pages to read: go on to
            // the closing page, or the book would never offer its close button.
            SHcount = kClosingPage;
        } else if (SHcount >= 0 && SHcount <= pages - 2) {
            SHcount += 1;
        } else if (SHcount == pages - 1) {
            SHcount = kClosingPage;
        } else if (SHcount == kClosingPage) {
            SHcount = kFinished;
            laterMs(Step::bookNO3yes, endOfHintDelayMs(pages, byTap));
            xTAP->setInteractable(false);
        }
    }
}

void GameDirector::Sxxx() { advancePageCounter(false); }

void GameDirector::openPage(const StringArray& line1, const StringArray& line2) {
    SSS1 = line1;
    SSS2 = line2;
    laterMs(Step::SERIHUtap, 10);
    pageStarting = true;
}

void GameDirector::wTAP() {
    // Two taps in one frame: the second would end the page the first opened before it has begun,
    // and its starter would then turn the page once more.
    if (pageStarting) return;
    if (SHhazi == 1) {
        bookNO2yes();
        SHhazi = 0;
        return;
    }
    if (hintgDASIno == 1) {
        hintoDORE();
        hintgDASIno = 0;
    }
    if (GnoST != kOpeningGuidance && GnoST != kGameOverTalk && GnoST != kHintReading) return;

    if (TAPw == 0) {
        // The page is typing: show it whole and end it; STOPonS took its Sxxx, so the counter
        // moves once.
        TAPw = 1;
        STOPonS();
        STOPonMa();
        S015();
        S2015();
        if (GnoST == kHintReading) MGaction2();
        advancePageCounter(true);
        return;
    }
    if (TAPw != 1) return;

    TAPw = 0;
    STOPonS();
    // Hint reading leaves the portrait's frames running: intended.
    if (GnoST != kHintReading) STOPonMa();
    blankLines();

    // A counter that names no page leaves the box blank.
    if (GnoST == kOpeningGuidance) {
        if (bookHHH >= 1 && bookHHH <= 6) {
            if (bookHHH == 1) {
                ZUKAI->show();
                AZUKAI->play("www1");
            } else if (bookHHH == 6) {
                AZUKAI->play("www2");
                M1siyo->show();
                AM1siyo->play("www1");
            }
            openPage(openingLine1(bookHHH), openingLine2(bookHHH));
        } else if (bookHHH == 7) {
            // The greeting that ends the introduction; the menu pops in around it.
            ZUKAI->hide();
            AM1siyo->play("www2");
            M1siyo->hide();
            laterMs(Step::bookGO5a, 300);
            openPage(SSS1Ex, SSS2Ex);
            laterMs(Step::bookGO5b, 400);
            laterMs(Step::bookGO5c, 500);
            laterMs(Step::bookGO5d, 600);
        }
    } else if (GnoST == kGameOverTalk) {
        if (S1count == 1) {
            openPage(SSS1SmGno2, SSS2SmGno2);
        } else if (S1count == 2) {
            // The hint offer comes up while the last page types.
            openPage(SSS1SmGno3, SSS2SmGno3);
            bookGO1x2();
        }
    } else {
        if (SHcount >= 1 && SHcount <= 7) {
            openPage(hintBufferLine1(SHcount), hintBufferLine2(SHcount));
        } else if (SHcount == kClosingPage) {
            openPage(SSS1H100, SSS2H100);
        } else if (SHcount == kFinished) {
            bookNO3yes();
        }
    }
}

void GameDirector::Sowari() {
    tugiOFF();
    S1count = 0;
}

}  // namespace mansion
