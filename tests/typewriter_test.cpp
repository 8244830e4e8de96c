// The dialogue box: the frame timetable, prefix writes, the stop list, the starters and the page
// progression of the three talks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::storeOf;

const std::vector<std::string> kLine1Frames = {"S000", "S001", "S002", "S003", "S004", "S005", "S006", "S007",
                                               "S008", "S009", "S010", "S011", "S012", "S013", "S014", "S015"};
const std::vector<std::string> kLine2Frames = {"S2000", "S2001", "S2002", "S2003", "S2004", "S2005", "S2006", "S2007",
                                               "S2008", "S2009", "S2010", "S2011", "S2012", "S2013", "S2014", "S2015"};

std::string whole(const StringArray& line) {
    std::string out;
    for (size_t i = 0; i < 16; ++i) out += cellOf(line, i);
    return out;
}

class Box : public ::testing::Test, protected testing::Timeline {
protected:
    GameDirector* d = nullptr;

    void SetUp() override { fresh(); }
    // A new game for each case of a table; the box's objects shown, as the book's boot-up leaves them.
    void fresh() {
        atTitle("show TAP\nshow labelA\nshow labelB\n");
        d = &game->director();
        forgetLog();
    }
    bool tap() { return game->tap("TAP").delivered; }
    std::string line1() { return d->xlabelA->text(); }
    std::string line2() { return d->xlabelB->text(); }
    // Counts a clip's plays and forgets what the log held.
    int sounds(const std::string& clip) {
        const int n = heard(clip);
        forgetLog();
        return n;
    }
    int rewardVideos() {
        return countIf([](const EventLog::Entry& e) {
            return e.kind == EventLog::Kind::Ad && e.text.rfind("reward-video", 0) == 0;
        });
    }
};

// Every starter puts the 32 frames on the one timetable; they differ in the end step, the
// blanking, the reaction and the tap button.
TEST_F(Box, EveryStarterSchedulesTheTimetableAndItsOwnEnd) {
    std::vector<int64_t> line1Times, line2Times;
    for (int k = 0; k < 16; ++k) line1Times.push_back(100 + 50 * k);
    line2Times = {900, 950, 1000, 1050};
    for (int k = 4; k < 16; ++k) line2Times.push_back(1150 + 50 * (k - 4));

    struct Case {
        const char* starter;
        const char* end;  // nullptr: no end step
        bool blanks;
        bool tapAfter;
        const char* reaction;  // a step the guide's reaction puts at 0.3 s (nullptr: none)
    };
    const Case cases[] = {
        {"SERIHUtap", "Sxxx", true, true, "MGkuti1b"},    {"HINTsss", "Sxxx", true, true, nullptr},
        {"bookHATU", "Sxxx", false, true, "MGkuti1"},     {"bookSSSx1KB", nullptr, true, false, nullptr},
        {"bookSSSx1", "DAMI", true, false, "MGkuti1b"},   {"bookSSSx1NO3", "DAMI", true, false, nullptr},
        {"SERIHUtapXXX", "Sxxx", true, true, "MGkuti1b"}, {"bookHATU2", "DAMI", true, false, "MGkuti1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starter);
        fresh();
        GameDirector& dd = *d;
        dd.GnoST = 1;  // the game-over talk's page 2: MGaction starts MGac2
        dd.S1count = 1;
        dd.xlabelA->setText("old 1");
        dd.xlabelB->setText("old 2");
        dd.xTAP->setInteractable(true);
        t0 = now();
        ASSERT_TRUE(dd.call(c.starter));
        for (int k = 0; k < 16; ++k) {
            EXPECT_EQ(due(kLine1Frames[k]), std::vector<int64_t>{line1Times[k]}) << kLine1Frames[k];
            EXPECT_EQ(due(kLine2Frames[k]), std::vector<int64_t>{line2Times[k]}) << kLine2Frames[k];
        }
        EXPECT_EQ(pending("S2000M"), 0u);
        for (const char* end : {"Sxxx", "DAMI"})
            EXPECT_EQ(due(end),
                      (c.end && std::string(c.end) == end ? std::vector<int64_t>{1700} : std::vector<int64_t>{}))
                << end;
        EXPECT_EQ(dd.xlabelA->text(), c.blanks ? " " : "old 1");
        EXPECT_EQ(dd.xlabelB->text(), c.blanks ? " " : "old 2");
        EXPECT_EQ(dd.xTAP->interactable(), c.tapAfter);
        if (c.reaction) {
            const std::vector<int64_t> reaction = due(c.reaction);
            ASSERT_FALSE(reaction.empty()) << c.reaction;
            EXPECT_EQ(reaction.front(), 300);
        }
        const bool accepted = std::string(c.starter) == "SERIHUtapXXX";
        EXPECT_EQ(due("BANAzenXX"), accepted ? std::vector<int64_t>{1900} : std::vector<int64_t>{});
        EXPECT_EQ(due("tapDASI"), accepted ? std::vector<int64_t>{3200} : std::vector<int64_t>{});
        EXPECT_EQ(dd.hintgDASIno, accepted ? 1 : 0);
    }
}

TEST_F(Box, BookHatuPointsAtTheFirstPageOfTheIntroduction) {
    d->SSS1 = d->SSS1Ex;
    begin("bookHATU");
    EXPECT_TRUE(d->SSS1.sameArray(d->S1xHS00x0));
    EXPECT_TRUE(d->SSS2.sameArray(d->S2xHS00x0));
}

// Each frame writes the whole prefix of the line the pointer refers to when it runs: an empty cell
// adds nothing, a blank adds a space, a 17th cell is never shown.
TEST_F(Box, FramesWriteWholePrefixesOfTheLineOnScreen) {
    d->SSS1 =
        StringArray({"あ", "", "い", " ", "う", "", "", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "X"});
    d->SSS2 = StringArray({"1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d", "e", "f", "g"});
    d->GnoST = 99;
    begin("SERIHUtap");
    const std::map<int64_t, std::string> line1At = {
        {99, " "},        {100, "あ"},      {150, "あ"},      {200, "あい"},      {250, "あい "},
        {300, "あい う"}, {350, "あい う"}, {400, "あい う"}, {450, "あい うえ"}, {850, "あい うえおかきくけこさし"},
    };
    for (const auto& [t, text] : line1At) {
        until(t);
        EXPECT_EQ(line1(), text) << t;
    }
    const std::map<int64_t, std::string> line2At = {
        {899, " "},
        {900, "1"},
        {1050, "1234"},
        {1100, "1234"},
        {1149, "1234"},
        {1150, "12345"},
        {1700, "123456789abcdefg"},
    };
    for (const auto& [t, text] : line2At) {
        until(t);
        EXPECT_EQ(line2(), text) << t;
    }
    EXPECT_EQ(d->TAPw, 1);
}

TEST_F(Box, EmptyCellsAddNothingAndBlankCellsAddSpaces) {
    d->SSS1 = d->SSSnasi;  // sixteen empty cells
    d->SSS2 = StringArray(std::vector<std::string>(16, " "));
    begin("bookSSSx1");
    until(1700);
    EXPECT_EQ(line1(), "");
    EXPECT_EQ(line2(), std::string(16, ' '));
    EXPECT_EQ(sounds("S2audio"), 1);  // the click plays on a line that shows nothing
}

// A line repointed while it types: the next frame writes a prefix of the new line over the old.
TEST_F(Box, RepointingALineMidwayReplacesItsText) {
    d->SSS1 = d->SSS1Ex;
    d->GnoST = 99;
    begin("SERIHUtap");
    until(400);
    EXPECT_EQ(line1(), "導きの書へよう");
    d->SSS1 = d->SSS1m3no1;
    until(450);
    EXPECT_EQ(line1(), "時には気分転換も");
    until(900);
    EXPECT_EQ(line1(), whole(d->SSS1m3no1));
}

// A line shorter than sixteen cells (only a scene can give one) shows what it has.
TEST_F(Box, AShortLineShowsItsCellsOnly) {
    d->SSS1 = StringArray({"短", "い"});
    d->SSS2 = StringArray(std::vector<std::string>{});
    begin("bookHATU2");
    d->SSS1 = StringArray({"短", "い"});
    d->SSS2 = StringArray(std::vector<std::string>{});
    until(1700);
    EXPECT_EQ(line1(), "短い");
    EXPECT_EQ(line2(), "");
    EXPECT_EQ(d->TAPw, 1);
}

// The stop list takes the 32 frames, Sxxx and DAMI, and nothing else; the page stays as typed.
TEST_F(Box, StopListLeavesMedusasFrameAndOtherStepsPending) {
    d->SSS1 = d->SSS1Ex;
    d->SSS2 = d->SSS2Ex;
    d->GnoST = 99;
    begin("SERIHUtap");
    d->laterMs(Step::DAMI, 1700);
    d->laterMs(Step::S2000M, 900);
    d->laterMs(Step::MGkuti0, 500);
    d->laterMs(Step::bookNO3yes, 500);
    until(300);
    const std::string typed = line1();
    d->TAPw = 0;
    d->STOPonS();
    for (const auto& name : kLine1Frames) EXPECT_EQ(pending(name), 0u) << name;
    for (const auto& name : kLine2Frames) EXPECT_EQ(pending(name), 0u) << name;
    EXPECT_EQ(pending("Sxxx"), 0u);
    EXPECT_EQ(pending("DAMI"), 0u);
    EXPECT_EQ(due("S2000M"), std::vector<int64_t>{900});
    EXPECT_EQ(pending("MGkuti0"), 1u);
    EXPECT_EQ(pending("bookNO3yes"), 1u);
    EXPECT_EQ(line1(), typed);
    EXPECT_EQ(d->TAPw, 0);
    until(900);
    EXPECT_EQ(line1(), typed);
    EXPECT_EQ(line2(), "何");  // Medusa's first frame still runs
}

// Medusa's pages: S2000M in place of S2000, so the guide does not react to line 2.
TEST_F(Box, MedusasFramesTypeWithoutTheGuidesReaction) {
    d->SSS1 = d->SSS1MEx1;
    d->SSS2 = d->SSS2MEx1;
    d->GnoST = 0;
    d->bookHHH = 0;  // the one page where line 2 would start MGac2
    t0 = now();
    d->scheduleFrames(Step::S2000M);
    EXPECT_EQ(pending("S2000"), 0u);
    EXPECT_EQ(due("S2000M"), std::vector<int64_t>{900});
    until(1700);
    EXPECT_EQ(line1(), whole(d->SSS1MEx1));
    EXPECT_EQ(line2(), whole(d->SSS2MEx1));
    EXPECT_EQ(pending("MGkuti1b"), 0u);
}

// The hint offer's Yes starts two starters at once: every frame twice, the click twice, the tap
// button off until 3.2 s.
TEST_F(Box, TwoStartersAtOnceTypeTheSamePageTwice) {
    d->GnoST = 10;
    d->SSS1 = d->SSS1m1no2;
    d->SSS2 = d->SSS2m1no2;
    d->KOROpoi = 40;
    begin("bookSSSx1KB");
    ASSERT_TRUE(d->call("SERIHUtapXXX"));
    EXPECT_EQ(due("S000"), (std::vector<int64_t>{100, 100}));
    EXPECT_EQ(due("S2015"), (std::vector<int64_t>{1700, 1700}));
    EXPECT_FALSE(d->xTAP->interactable());
    until(100);
    EXPECT_EQ(sounds("S2audio"), 2);
    EXPECT_EQ(line1(), "承");
    until(1700);
    EXPECT_EQ(line1(), "承りました。");
    EXPECT_EQ(line2(), whole(d->SSS2m1no2));
    until(3199);
    EXPECT_FALSE(d->xTAP->interactable());
    EXPECT_FALSE(tap());
    until(3200);
    EXPECT_TRUE(d->xTAP->interactable());
}

// The reward video comes 1.9 s after the accepted page starts unless the rate is 100 then.
TEST_F(Box, RewardVideoUnlessTheCompletionRateIsFull) {
    struct Case {
        int rateAtStart;
        int rateLater;
        int videos;
    };
    const Case cases[] = {{0, 0, 1}, {99, 99, 1}, {100, 100, 0}, {99, 100, 1}, {100, 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rateAtStart);
        fresh();
        const int before = rewardVideos();
        d->GnoST = 10;
        d->KOROpoi = c.rateAtStart;
        begin("SERIHUtapXXX");
        d->KOROpoi = c.rateLater;
        until(1899);
        EXPECT_EQ(rewardVideos(), before);
        until(1900);
        EXPECT_EQ(rewardVideos(), before + c.videos);
        until(3200);
        EXPECT_TRUE(d->xTAP->interactable());
    }
}

TEST_F(Box, ClearingTheBoxPointsAtThePlaceholderPage) {
    d->SA1audio->play();
    d->SSS1 = d->SSS1Ex;
    d->S1count = 2;
    d->TAPw = 0;
    d->xTAP->setInteractable(false);
    d->GnoST = 99;
    begin("SERIHUtap");
    until(500);
    d->labelKESI();
    EXPECT_FALSE(d->SA1audio->playing());
    EXPECT_EQ(line1(), " ");
    EXPECT_EQ(line2(), " ");
    EXPECT_FALSE(d->labelA->shown());
    EXPECT_FALSE(d->labelB->shown());
    EXPECT_EQ(d->S1count, 0);
    EXPECT_TRUE(d->SSS1.sameArray(d->SSSno0));
    EXPECT_TRUE(d->SSS2.sameArray(d->SSS2no0));
    EXPECT_TRUE(d->xTAP->interactable());
    EXPECT_EQ(d->TAPw, 0);
    // Pending frames go on and type the placeholder page: intended.
    until(1700);
    EXPECT_EQ(line1(), whole(d->SSSno0));
    EXPECT_EQ(d->TAPw, 1);
}

// ---- page progression ----

struct Talk {
    const char* name;
    int mode;
    int counter;
    int after;  // the counter once the page has ended
};

int& counterOf(GameDirector& d, int mode) { return mode == 0 ? d.bookHHH : mode == 1 ? d.S1count : d.SHcount; }

// A tap on a typing page completes both lines at once and moves the counter once; the frames
// that would have come later change nothing.
TEST_F(Box, ATapCompletesTheTypingPageInEachTalkMode) {
    const Talk talks[] = {
        {"opening guidance", 0, 3, 4},  {"game-over talk", 1, 1, 2},           {"hint reading", 10, 2, 3},
        {"last hint page", 10, 4, 100}, {"last introduction page", 0, 7, 999}, {"last game-over page", 1, 2, 999},
    };
    for (const Talk& t : talks) {
        SCOPED_TRACE(t.name);
        fresh();
        d->GnoST = t.mode;
        counterOf(*d, t.mode) = t.counter;
        d->SHnagasa = 5;
        d->SSS1 = d->SSS1SmGno2;
        d->SSS2 = d->SSS2SmGno2;
        d->xTAP->setInteractable(true);
        d->TAPw = 0;
        begin("SERIHUtap");
        until(500);
        ASSERT_TRUE(tap());
        EXPECT_EQ(line1(), whole(d->SSS1SmGno2));
        EXPECT_EQ(line2(), whole(d->SSS2SmGno2));
        EXPECT_EQ(d->TAPw, 1);
        EXPECT_EQ(counterOf(*d, t.mode), t.after);
        until(3000);
        EXPECT_EQ(counterOf(*d, t.mode), t.after);
        EXPECT_EQ(line1(), whole(d->SSS1SmGno2));
        EXPECT_EQ(line2(), whole(d->SSS2SmGno2));
        EXPECT_EQ(d->xTAP->interactable(), t.after != 999);
    }
}

// The same pages left to type themselves out: Sxxx moves the counter by the same rule.
TEST_F(Box, APageThatTypesItselfOutMovesTheCounterOnce) {
    const Talk talks[] = {
        {"opening guidance", 0, 0, 1},  {"opening guidance", 0, 6, 7},      {"last introduction page", 0, 7, 999},
        {"game-over talk", 1, 0, 1},    {"last game-over page", 1, 2, 999}, {"hint reading", 10, 0, 1},
        {"last hint page", 10, 4, 100}, {"closing page", 10, 100, 999},     {"finished", 10, 999, 999},
        {"no talk", 5, 3, 3},
    };
    for (const Talk& t : talks) {
        SCOPED_TRACE(t.name + std::string(" ") + std::to_string(t.counter));
        fresh();
        d->GnoST = t.mode;
        counterOf(*d, t.mode) = t.counter;
        d->SHnagasa = 5;
        d->xTAP->setInteractable(true);
        begin("HINTsss");
        until(1699);
        EXPECT_EQ(counterOf(*d, t.mode), t.counter);
        until(1700);
        EXPECT_EQ(counterOf(*d, t.mode), t.after);
        EXPECT_EQ(d->xTAP->interactable(), !(t.after == 999 && t.counter != 999));
    }
}

// The introduction turned by taps from its first page to the greeting; the tap that finishes it
// saves at once.
TEST_F(Box, TheIntroductionTurnsItsEightPagesAndItsLastTapSaves) {
    d->GnoST = 0;
    d->bookHHH = 0;
    begin("bookHATU");
    until(1700);
    EXPECT_EQ(line1(), whole(d->S1xHS00x0));
    EXPECT_EQ(d->bookHHH, 1);
    for (int page = 1; page <= 7; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(tap());
        t0 = now();
        EXPECT_EQ(line1(), " ");
        EXPECT_EQ(line2(), " ");
        EXPECT_EQ(d->TAPw, 0);
        EXPECT_EQ(due("SERIHUtap"), std::vector<int64_t>{10});
        const StringArray& l1 = page <= 6 ? d->openingLine1(page) : d->SSS1Ex;
        const StringArray& l2 = page <= 6 ? d->openingLine2(page) : d->SSS2Ex;
        EXPECT_TRUE(d->SSS1.sameArray(l1));
        EXPECT_TRUE(d->SSS2.sameArray(l2));
        EXPECT_EQ(d->ZUKAI->shown(), page >= 1 && page <= 6);
        EXPECT_EQ(d->M1siyo->shown(), page == 6);
        if (page == 7) {
            EXPECT_EQ(due("bookGO5a"), std::vector<int64_t>{300});
            EXPECT_EQ(due("bookGO5d"), std::vector<int64_t>{600});
            EXPECT_EQ(d->AM1siyo->lastClip(), "www2");
        }
        if (page < 7) {
            until(10 + 1700);
            EXPECT_EQ(line1(), whole(l1));
            EXPECT_EQ(line2(), whole(l2));
            EXPECT_EQ(d->bookHHH, page + 1);
        } else {
            until(10 + 1000);
            EXPECT_NE(storeOf(*game).getInt("bookHHH"), 999);
            ASSERT_TRUE(tap());
            EXPECT_EQ(d->bookHHH, 999);
            EXPECT_EQ(storeOf(*game).getInt("bookHHH"), 999);
            EXPECT_FALSE(d->xTAP->interactable());
            EXPECT_EQ(line2(), whole(d->SSS2Ex));
        }
    }
}

// Finished by its own end step, the introduction is not saved until something else saves.
TEST_F(Box, AnIntroductionThatTypesItselfOutIsSavedByTheNextSave) {
    d->GnoST = 0;
    d->bookHHH = 7;
    d->SSS1 = d->SSS1Ex;
    d->SSS2 = d->SSS2Ex;
    begin("SERIHUtap");
    until(1700);
    EXPECT_EQ(d->bookHHH, 999);
    EXPECT_NE(storeOf(*game).getInt("bookHHH"), 999);
    d->boOFF();
    EXPECT_EQ(storeOf(*game).getInt("bookHHH"), 999);
}

TEST_F(Box, TheGameOverTalkRunsThreePagesAndBringsTheHintOffer) {
    d->GnoST = 1;
    d->S1count = 0;
    d->SSS1 = d->SSS1SmGno1;
    d->SSS2 = d->SSS2SmGno1;
    begin("SERIHUtap");
    until(1700);
    EXPECT_EQ(d->S1count, 1);
    ASSERT_TRUE(tap());
    EXPECT_TRUE(d->SSS1.sameArray(d->SSS1SmGno2));
    t0 = now();
    until(10 + 800);
    ASSERT_TRUE(tap());  // completes page 2
    EXPECT_EQ(d->S1count, 2);
    ASSERT_TRUE(tap());
    EXPECT_TRUE(d->SSS1.sameArray(d->SSS1SmGno3));
    EXPECT_TRUE(d->SSS2.sameArray(d->SSS2SmGno3));
    t0 = now();
    until(10 + 1700);
    EXPECT_EQ(d->S1count, 999);
    EXPECT_FALSE(d->xTAP->interactable());
    EXPECT_EQ(line2(), whole(d->SSS2SmGno3));
}

// Hint reading: the buffers page by page, then the closing page, then the close button after the
// delay that belongs to the hint's length and to who ended the closing page.
TEST_F(Box, EndOfHintDelayByPageCountAndByWhoEndsTheClosingPage) {
    struct Case {
        int pages;
        bool byTap;
        int64_t delay;
    };
    const Case cases[] = {{4, false, 1000}, {4, true, 1000}, {5, false, 800},  {5, true, 800},
                          {6, false, 1000}, {6, true, 3080}, {7, false, 1000}, {7, true, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + (c.byTap ? " by tap" : " typed out"));
        fresh();
        d->GnoST = 10;
        d->SHnagasa = c.pages;
        d->SHcount = 0;
        d->SSS1 = d->hintBufferLine1(0);
        d->SSS2 = d->hintBufferLine2(0);
        begin("SERIHUtap");
        until(1700);
        for (int k = 1; k < c.pages; ++k) {
            ASSERT_EQ(d->SHcount, k);
            ASSERT_TRUE(tap());
            EXPECT_TRUE(d->SSS1.sameArray(d->hintBufferLine1(k)));
            EXPECT_TRUE(d->SSS2.sameArray(d->hintBufferLine2(k)));
            t0 = now();
            until(1710);
        }
        ASSERT_EQ(d->SHcount, 100);
        ASSERT_TRUE(tap());
        EXPECT_TRUE(d->SSS1.sameArray(d->SSS1H100));
        EXPECT_TRUE(d->SSS2.sameArray(d->SSS2H100));
        t0 = now();
        if (c.byTap) {
            until(1000);
            ASSERT_TRUE(tap());
        } else {
            until(1710);
        }
        EXPECT_EQ(d->SHcount, 999);
        EXPECT_FALSE(d->xTAP->interactable());
        const int64_t ended = now() - t0;
        EXPECT_EQ(due("bookNO3yes"), std::vector<int64_t>{ended + c.delay});
    }
}

// Two or three taps in one frame on a complete page (two fingers, or lines pasted together): the
// first opens the next page and the others do not count until that page's starter has run.
// Otherwise the second ended the page before it began and its starter then turned the page again:
// the introduction lost its greeting and never brought the menu, the game-over talk lost its last
// page and the hint question, and hint reading skipped a page.
TEST_F(Box, TapsInTheSameFrameTurnOnePage) {
    using Line = StringArray GameDirector::*;
    using Object = SceneObject* GameDirector::*;
    struct Case {
        const char* name;
        int mode;
        int counter;  // the page on screen is complete; the counter names the one the taps open
        int taps;
        Line opens;
        int after;       // the counter once that page has typed itself out
        Line next;       // the page the tap after it opens; nullptr: the talk is over
        Object comesUp;  // shown within 3 s of that tap (of the taps when the talk is over)
    };
    const Case cases[] = {
        {"introduction page 6", 0, 6, 2, &GameDirector::S1xHS00x6, 7, &GameDirector::SSS1Ex, &GameDirector::mbookNO4},
        {"introduction greeting", 0, 7, 2, &GameDirector::SSS1Ex, 999, nullptr, &GameDirector::mbookNO4},
        {"game-over page 2", 1, 1, 2, &GameDirector::SSS1SmGno2, 2, &GameDirector::SSS1SmGno3, &GameDirector::mbookQ},
        {"game-over page 3", 1, 2, 2, &GameDirector::SSS1SmGno3, 999, nullptr, &GameDirector::mbookQ},
        {"hint page 1", 10, 1, 3, &GameDirector::SSS1H01, 2, &GameDirector::SSS1H02, nullptr},
        {"last hint page", 10, 4, 2, &GameDirector::SSS1H04, 100, &GameDirector::SSS1H100, nullptr},
        {"closing page", 10, 100, 2, &GameDirector::SSS1H100, 999, nullptr, &GameDirector::mbookNO4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        d->GnoST = c.mode;
        counterOf(*d, c.mode) = c.counter;
        d->SHnagasa = 5;
        d->TAPw = 1;
        d->xTAP->setInteractable(true);
        for (int k = 0; k < c.taps; ++k) ASSERT_TRUE(tap()) << k;
        t0 = now();
        EXPECT_TRUE(d->SSS1.sameArray(d->*c.opens));
        EXPECT_EQ(counterOf(*d, c.mode), c.counter);
        EXPECT_EQ(d->TAPw, 0);
        EXPECT_EQ(due("SERIHUtap"), std::vector<int64_t>{10});

        until(10 + 1700);
        EXPECT_EQ(line1(), whole(d->*c.opens));
        EXPECT_EQ(counterOf(*d, c.mode), c.after);
        EXPECT_EQ(d->xTAP->interactable(), c.after != 999);
        if (c.next) {
            // The next page comes, as with single taps.
            EXPECT_TRUE(tap());
            EXPECT_TRUE(d->SSS1.sameArray(d->*c.next));
            t0 = now();
        }
        until(3000);
        if (c.comesUp) {
            EXPECT_TRUE((d->*c.comesUp)->shown());
        }
    }
}

// No hint chosen since the app started (no page count): the reading goes on to the closing page
// instead of turning between a blank box and the placeholder page for ever.
TEST_F(Box, AHintReadingWithoutAHintReachesTheClosingPage) {
    ASSERT_EQ(d->SHnagasa, 0);
    d->GnoST = 10;
    d->SHcount = 0;
    d->SSS1 = d->SSS1H00;
    d->SSS2 = d->SSS2H00;
    begin("SERIHUtap");
    until(1700);
    EXPECT_EQ(d->SHcount, 100);
    ASSERT_TRUE(tap());
    EXPECT_TRUE(d->SSS1.sameArray(d->SSS1H100));
    t0 = now();
    until(1710);
    EXPECT_EQ(d->SHcount, 999);
    EXPECT_EQ(due("bookNO3yes"), std::vector<int64_t>{2710});
    EXPECT_FALSE(d->xTAP->interactable());
}

// A tap on a complete page whose counter names no page: the box goes blank, nothing opens.
TEST_F(Box, ATapOnACompletePageWithNoNextPageBlanksTheBox) {
    const Talk talks[] = {{"introduction not begun", 0, 0, 0},
                          {"introduction finished", 0, 999, 999},
                          {"game-over talk", 1, 0, 0},
                          {"game-over talk finished", 1, 999, 999},
                          {"hint page 0", 10, 0, 0}};
    for (const Talk& t : talks) {
        SCOPED_TRACE(t.name);
        fresh();
        d->GnoST = t.mode;
        counterOf(*d, t.mode) = t.counter;
        d->TAPw = 1;
        d->xTAP->setInteractable(true);
        d->xlabelA->setText("line 1");
        d->xlabelB->setText("line 2");
        begin("bookHATU2");
        d->xTAP->setInteractable(true);
        ASSERT_TRUE(tap());
        EXPECT_EQ(line1(), " ");
        EXPECT_EQ(line2(), " ");
        EXPECT_EQ(d->TAPw, 0);
        EXPECT_EQ(pending("S000"), 0u);
        EXPECT_EQ(pending("SERIHUtap"), 0u);
        EXPECT_EQ(counterOf(*d, t.mode), t.counter);
    }
}

// Before the introduction's first page has started, a tap completes whatever the box points at:
// after the book was last closed that is the placeholder page, and the counter runs one page ahead.
// The game's own behaviour: kept.
TEST_F(Box, ATapBeforeTheFirstPageCompletesThePlaceholderPage) {
    d->labelKESI();
    d->GnoST = 0;
    d->bookHHH = 0;
    d->TAPw = 0;
    ASSERT_TRUE(tap());
    EXPECT_EQ(line1(), whole(d->SSSno0));
    EXPECT_EQ(line1().substr(0, 3), "1-0");
    EXPECT_EQ(line2(), whole(d->SSS2no0));
    EXPECT_EQ(d->bookHHH, 1);
}

// A talk mode of none of the three: the tap does nothing after its two flag tests.
TEST_F(Box, ATapOutsideTheThreeTalksDoesNothing) {
    d->GnoST = 2;
    d->TAPw = 0;
    d->hintgDASIno = 1;
    d->SSS1 = d->SSS1Ex;
    begin("SERIHUtap");
    until(300);
    const std::string typed = line1();
    ASSERT_TRUE(tap());
    EXPECT_EQ(d->hintgDASIno, 0);
    EXPECT_EQ(d->TAPw, 0);
    EXPECT_EQ(line1(), typed);
    EXPECT_EQ(pending("S015"), 1u);
}

// The first tap after the accepted page starts hint page 0 whatever the page and the mode; the
// tap after it shows the hint picture again and then turns the page.
TEST_F(Box, TheAcceptedPagesFlagsComeBeforeThePageRules) {
    d->GnoST = 10;
    d->SHnagasa = 5;
    d->SHhazi = 1;
    d->KOROpoi = 100;
    d->SSS1 = d->SSS1m1no2;
    d->SSS2 = d->SSS2m1no2;
    begin("SERIHUtapXXX");
    until(3200);
    EXPECT_EQ(d->SHcount, 1);  // the accepted page's own end step moved it
    d->TAPw = 0;
    ASSERT_TRUE(tap());
    EXPECT_EQ(d->SHhazi, 0);
    EXPECT_EQ(d->hintgDASIno, 1);
    // The hint choice now types hint page 0; once it is out, the next tap turns to page 1.
    EXPECT_TRUE(d->SSS1.sameArray(d->SSS1H00));
    t0 = now();
    until(3000);
    ASSERT_TRUE(tap());
    EXPECT_EQ(d->hintgDASIno, 0);
    EXPECT_TRUE(d->SSS1.sameArray(d->SSS1H01));
}

// Hint reading runs the line-2 reaction on a completing tap; the other talks do not.
TEST_F(Box, ACompletingTapRunsTheLineTwoReactionOnlyInHintReading) {
    for (int mode : {10, 1}) {
        SCOPED_TRACE(mode);
        fresh();
        d->GnoST = mode;
        d->SHcount = 3;
        d->SHnagasa = 5;
        d->hintoG->image().setPicture(d->hintoG19);
        d->MGMG->image().setPicture(d->MG01A);
        d->TAPw = 0;
        begin("HINTsss");
        until(500);
        ASSERT_TRUE(tap());
        EXPECT_EQ(d->MGMG->image().picture(), mode == 10 ? d->MG11 : d->MG01A);
    }
}

TEST_F(Box, TheUnusedSwitches) {
    d->xTAP->setInteractable(true);
    d->S1count = 2;
    d->Sowari();
    EXPECT_FALSE(d->xTAP->interactable());
    EXPECT_EQ(d->S1count, 0);
    d->tugiON();
    EXPECT_TRUE(d->xTAP->interactable());
    d->tugiOFF();
    EXPECT_FALSE(d->xTAP->interactable());
    d->S2015x();
    EXPECT_EQ(d->bookHHH, 1);
}

}  // namespace
}  // namespace mansion
