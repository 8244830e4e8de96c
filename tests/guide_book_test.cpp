#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "director/fields.h"
#include "tables/text_tables.h"
#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::lockedOut;
using testing::storeOf;
using testing::unlocked;

using Line = StringArray GameDirector::*;

// A continued game standing at wall 4's table with the book close-up's two buttons up, as the
// table close-up's book leaves them.
class Book : public ::testing::Test, protected testing::House {
protected:
    GameDirector* dp = nullptr;

    void launch(testing::Saved saved = {}) {
        saved.emplace("bookHHH", 999);
        continueGame(std::move(saved), 1000);
        dp = &game->director();
        ASSERT_TRUE(unlocked(*dp));
        dp->bookON->show();
        dp->bookOFF->show();
    }
    GameDirector& d() { return *dp; }
    // Due times of a name, counted from now.
    std::vector<int64_t> due(const std::string& name) {
        std::vector<int64_t> out;
        for (int64_t t : testing::dueTimes(*game, name)) out.push_back(t - now());
        return out;
    }
    // Names pending at exactly `ms` from now, in the order they run.
    std::vector<std::string> dueAt(int64_t ms) {
        std::vector<std::string> out;
        for (const auto& [t, n] : game->engine().scheduler.snapshot())
            if (t - now() == ms) out.push_back(n);
        return out;
    }
    // Opened and waited until the menu is complete.
    void openToMenu() {
        tap("xbookON");
        game->advance(3200);
    }
    bool same(const StringArray& a, Line b) { return a.sameArray(d().*b); }
    std::vector<Button*> menuButtons() { return {d().xmbookNO1, d().xmbookNO2, d().xmbookNO3, d().xmbookNO4}; }
    std::vector<SceneObject*> menuItems() { return {d().mbookNO1, d().mbookNO2, d().mbookNO3, d().mbookNO4}; }
    std::vector<SceneObject*> talkScreen() {
        return {d().SSS,  d().SSSmoni, d().TAP,    d().labelA, d().labelB,
                d().MGMG, d().TNTN,    d().TNhane, d().wing,   d().nameG};
    }
    void setRate(int rate) {
        for (int r = 1; r <= 36; ++r) d().recordField(r) = 0;
        d().KIROpoiYOU1 = 3;
        d().KIROpoiYOU36 = rate - 3;
    }
};

// ---- opening ----

TEST_F(Book, LaterOpeningBootsUpThenGreetsWithTheMenu) {
    launch();
    d().KIROpoiYOU1 = 0;
    tap("xbookON");
    EXPECT_EQ(d().KIROpoiYOU1, 3);
    EXPECT_FALSE(d().bookON->shown());
    EXPECT_FALSE(d().bookOFF->shown());
    EXPECT_EQ(heard("lightByesaudio"), 1);
    EXPECT_TRUE(samePicture(d().MGMG->image().picture(), d().MG01A));
    EXPECT_TRUE(samePicture(d().TNTN->image().picture(), d().TN02));
    EXPECT_EQ(due("bookGO1"), std::vector<int64_t>{10});
    EXPECT_EQ(due("bookGO2"), std::vector<int64_t>{500});
    EXPECT_EQ(due("bookGO4"), std::vector<int64_t>{2300});
    EXPECT_EQ(dueAt(2800), (std::vector<std::string>{"bookGO5a", "bookHATU2"}));
    EXPECT_EQ(due("bookGO5b"), std::vector<int64_t>{2900});
    EXPECT_EQ(due("bookGO5c"), std::vector<int64_t>{3000});
    EXPECT_EQ(due("bookGO5d"), std::vector<int64_t>{3100});
    EXPECT_TRUE(due("bookHATU").empty());
    EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS1Ex));
    EXPECT_TRUE(same(d().SSS2, &GameDirector::SSS2Ex));

    // The record is stored by the lock's save 10 ms later.
    game->advance(10);
    EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU1"), 3);
    EXPECT_TRUE(lockedOut(d()));
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d().slotButton(k)->interactable()) << k;
    EXPECT_TRUE(samePicture(d().ga001->image().picture(), d().bookON1));
    EXPECT_TRUE(samePicture(d().KIDOUyou->image().picture(), d().bookON3));

    game->advance(490);
    EXPECT_TRUE(samePicture(d().KIDOUyou->image().picture(), d().bookON2));
    EXPECT_EQ(heard("one09audio"), 1);
    game->advance(1799);
    for (SceneObject* o : talkScreen()) EXPECT_FALSE(o->shown()) << o->name();
    game->advance(1);
    for (SceneObject* o : talkScreen()) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_TRUE(d().SA1audio->playing());

    // The menu items come one by one, 0.1 s apart, from 2.8 s on.
    game->advance(400);
    for (SceneObject* item : menuItems()) {
        game->advance(99);
        EXPECT_FALSE(item->shown()) << item->name();
        game->advance(1);
        EXPECT_TRUE(item->shown()) << item->name();
    }
    for (Button* b : menuButtons()) EXPECT_TRUE(b->interactable());
    EXPECT_TRUE(d().KIDOUyou->shown());
    EXPECT_TRUE(lockedOut(d()));
}

TEST_F(Book, FirstOpeningGivesTheIntroductionInsteadOfTheGreeting) {
    launch({{"bookHHH", 0}});
    d().xTAP->setInteractable(true);
    tap("xbookON");
    // The box takes taps from its first page on.
    EXPECT_FALSE(d().xTAP->interactable());
    EXPECT_EQ(dueAt(2600), (std::vector<std::string>{"bookHATU", "tugiON"}));
    for (const char* n : {"bookHATU2", "bookGO5a", "bookGO5b", "bookGO5c", "bookGO5d"})
        EXPECT_TRUE(due(n).empty()) << n;
    EXPECT_EQ(d().KIROpoiYOU1, 3);
}

// The tap area comes up with the box at 2.3 s, the introduction's first page only at 2.6 s. The box
// takes no tap before that page has begun: taps in one frame there used to run the counter ahead,
// and the late first page then ended the introduction at 999 with no menu and nothing to tap.
TEST_F(Book, TapsBeforeTheIntroductionsFirstPageTurnNothing) {
    // `frames` frames 20 ms apart from `atMs` on, each with `taps` taps.
    struct Case {
        int64_t atMs;
        int frames;
        int taps;
    };
    const Case cases[] = {{2300, 1, 1}, {2300, 1, 2}, {2300, 8, 2}, {2450, 3, 2}, {2590, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames of " + std::to_string(c.taps) + " taps from " +
                     std::to_string(c.atMs) + " ms");
        launch({{"bookHHH", 0}});
        tap("xbookON");
        const int64_t opened = now();
        game->advance(c.atMs);
        ASSERT_TRUE(d().TAP->shown());
        for (int f = 0; f < c.frames; ++f) {
            if (f > 0) game->advance(20);
            for (int k = 0; k < c.taps; ++k) takes("xTAP");
        }
        ASSERT_LT(now() - opened, 2600);
        EXPECT_EQ(d().bookHHH, 0);
        // The first page types out and turns the counter; then one tap a page, each read to its end.
        advanceTo(opened + 2600 + 1710);
        EXPECT_EQ(d().xlabelA->text(), "迷えるあなたに救いを与えましょう・・・");
        EXPECT_EQ(d().bookHHH, 1);
        for (int page = 2; page <= 8; ++page) {
            tap("xTAP");
            game->advance(2000);
            EXPECT_EQ(d().bookHHH, page == 8 ? 999 : page);
        }
        EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS1Ex)) << "the greeting ends the introduction";
        for (Button* b : menuButtons()) EXPECT_TRUE(b->interactable()) << b->owner().name();
        for (SceneObject* o : menuItems()) EXPECT_TRUE(o->shown()) << o->name();
    }
}

TEST_F(Book, PutBackDrawsTheTableWithButtonThreeOnlyWhileItLiesThere) {
    for (int taken : {0, 1}) {
        SCOPED_TRACE(taken);
        launch({{"item22[2]", taken}});
        d().teAGE = 1;
        d().teDOU = 1;
        d().gaLS->show();
        tap("xbookOFF");
        EXPECT_EQ(d().teAGE, 0);
        EXPECT_EQ(d().teDOU, 0);
        EXPECT_FALSE(d().bookON->shown());
        EXPECT_FALSE(d().gaLS->shown());
        EXPECT_EQ(d().GABLUEbo->shown(), taken == 0);
        EXPECT_EQ(d().BLUEbo->shown(), taken == 0);
        EXPECT_TRUE(d().book4->shown());
        EXPECT_TRUE(samePicture(d().ga001->image().picture(), d().ga4teA));
        EXPECT_TRUE(d().boS->shown());
        EXPECT_FALSE(d().boL->shown());
        EXPECT_EQ(heard("book2audio"), 1);
    }
}

TEST_F(Book, HotspotOnTheBookOffersBothButtonsAgainOverTheSamePicture) {
    launch();
    d().ga001->image().setPicture(d().ga4teA);
    d().bookON->hide();
    d().bookOFF->hide();
    d().book->show();
    tap("xbook");
    EXPECT_TRUE(d().bookON->shown());
    EXPECT_TRUE(d().bookOFF->shown());
    EXPECT_FALSE(d().book->shown());
    EXPECT_TRUE(samePicture(d().ga001->image().picture(), d().ga4teA));
    EXPECT_EQ(heard("book2audio"), 1);
}

// ---- menu ----

// The back arrow or the menu tapped in the frame of the opening once left the room, and the
// boot-up went on over wherever they led, the title included.
TEST_F(Book, OpeningTakesTheRoomAndTheSlotsOutOfPlayAtTheTap) {
    launch({{"boxIN0", 1}, {"item22[0]", 1}});
    d().boS->show();  // the table close-up's back arrow
    tap("xbookON");
    for (const char* other : {"boS", "menu", "box0"}) EXPECT_FALSE(takes(other)) << other;
    EXPECT_TRUE(lockedOut(d()));
    // The pictures keep their times.
    EXPECT_FALSE(d().KIDOUyou->shown());
    game->advance(3200);
    for (SceneObject* item : menuItems()) EXPECT_TRUE(item->shown()) << item->name();
    EXPECT_TRUE(takes("xmbookNO4"));
}

struct Choice {
    const char* button;
    int own;  // index of the chosen item
};

TEST_F(Book, EachChoiceTakesAllFourItemsOutOfPlayAtOnce) {
    for (Choice c : {Choice{"xmbookNO1", 0}, Choice{"xmbookNO2", 1}, Choice{"xmbookNO3", 2}}) {
        SCOPED_TRACE(c.button);
        launch();
        openToMenu();
        tap(c.button);
        for (Button* b : menuButtons()) EXPECT_FALSE(b->interactable());
        // The others are still on screen for 0.9 s, but a second choice is refused.
        for (const char* other : {"xmbookNO1", "xmbookNO2", "xmbookNO3", "xmbookNO4"})
            EXPECT_FALSE(takes(other)) << other;
        game->advance(900);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(menuItems()[i]->shown(), i == c.own) << i;
        EXPECT_TRUE(d().mbookm->shown());
        Picture* pages[3] = {d().mbookm1, d().mbookm2, d().mbookm3};
        EXPECT_TRUE(samePicture(d().mbookm->image().picture(), pages[c.own]));
    }
}

TEST_F(Book, ClosingTakesTheOtherItemsOutOfPlayBeforeTheyLeave) {
    launch();
    openToMenu();
    tap("xmbookNO4");
    for (const char* other : {"xmbookNO1", "xmbookNO2", "xmbookNO3"}) EXPECT_FALSE(takes(other)) << other;
    // So no hint question can pop up over the room.
    game->advance(3000);
    EXPECT_FALSE(d().mbookQ->shown());
    EXPECT_TRUE(due("bookGO1x2").empty());
}

// The tap area stays on screen until the book comes down 0.5 s after the close: a tap on it then
// typed a page whose end brought the close item back, over the title when the menu led there.
TEST_F(Book, ClosingTakesTheTapAreaOutOfPlayAtOnce) {
    launch();
    openToMenu();
    tap("xmbookNO4");
    EXPECT_TRUE(d().TAP->shown());
    EXPECT_FALSE(takes("TAP"));
    game->advance(3000);
    EXPECT_FALSE(d().mbookNO4->shown());
    EXPECT_FALSE(d().TAP->shown());
    EXPECT_TRUE(unlocked(d()));
}

// The close gives the book hotspot back at its tap, while the book still comes down: the book
// opened again then, and its close item tapped in the same frame, left the close's steps to take
// the new opening down, and no way out of the book.
TEST_F(Book, OpeningAgainWhileTheCloseComesDownEndsTheCloseFirst) {
    launch();
    openToMenu();
    d().book->show();  // as the back to the menu leaves it
    tap("xmbookNO4");
    tap("book");
    tap("bookON");
    EXPECT_FALSE(takes("xmbookNO4"));
    EXPECT_FALSE(d().mbookNO4->shown());
    game->advance(3200);
    for (SceneObject* item : menuItems()) EXPECT_TRUE(item->shown()) << item->name();
    for (SceneObject* o : talkScreen()) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_TRUE(samePicture(d().ga001->image().picture(), d().bookON1));
    tap("xmbookNO4");
    game->advance(1000);
    EXPECT_TRUE(unlocked(d()));
    EXPECT_TRUE(d().book4->shown());
}

TEST_F(Book, RecordsCommentFollowsTheRateBands) {
    struct Band {
        int rate;
        Line line1;
        Line line2;
    };
    const Band bands[] = {
        {3, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1A},
        {14, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1A},
        {15, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1B},
        {49, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1B},
        {50, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1C},
        {99, &GameDirector::SSS1m2no1, &GameDirector::SSS2m2no1C},
        {100, &GameDirector::SSS2m1no1D, &GameDirector::SSS2m2no2D},
    };
    for (const Band& b : bands) {
        SCOPED_TRACE(b.rate);
        launch();
        openToMenu();
        setRate(b.rate);
        d().KOROpoi = 0;  // summed again by the item
        tap("xmbookNO2");
        EXPECT_EQ(d().KOROpoi, b.rate);
        EXPECT_TRUE(same(d().SSS1, b.line1));
        EXPECT_TRUE(same(d().SSS2, b.line2));
        EXPECT_EQ(due("bookSSSx1"), std::vector<int64_t>{300});
    }
}

TEST_F(Book, HintItemSaysNoAdvertisementOnlyAtTheRateLastSummedAtHundred) {
    struct Case {
        int summedRate;
        int records;
        Line line2;
    };
    // The item reads the rate as last summed, not the records. Intended.
    const Case cases[] = {
        {100, 100, &GameDirector::SSS2m1no1XX},
        {99, 99, &GameDirector::SSS2m1no1},
        {40, 100, &GameDirector::SSS2m1no1},
        {100, 40, &GameDirector::SSS2m1no1XX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summedRate);
        launch();
        openToMenu();
        setRate(c.records);
        d().KOROpoi = c.summedRate;
        tap("xmbookNO1");
        EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS1m1no1));
        EXPECT_TRUE(same(d().SSS2, c.line2));
        EXPECT_EQ(d().mbookNOnani, 1);
        EXPECT_EQ(due("bookSSSx1"), std::vector<int64_t>{300});
        EXPECT_EQ(due("bookGO1x1"), std::vector<int64_t>{900});
        EXPECT_EQ(due("bookGO1x2"), std::vector<int64_t>{2300});
    }
}

TEST_F(Book, ChangeOfMoodOpensTheOtherAppsWindowAndBringsTheCloseItemBack) {
    launch();
    openToMenu();
    tap("xmbookNO3");
    EXPECT_EQ(d().KIROpoiYOU33, 3);
    EXPECT_EQ(d().HintoOWARI, 1);
    EXPECT_EQ(d().mbookNO3xx, 2);
    EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS1m3no1));
    EXPECT_EQ(due("bookSSSx1NO3"), std::vector<int64_t>{300});
    game->advance(1800);
    EXPECT_TRUE(d().KIBUNw->shown());
    EXPECT_FALSE(d().mbookNO4->shown());
    game->advance(100);
    EXPECT_TRUE(d().mbookNO4->shown());
    EXPECT_TRUE(d().xmbookNO4->interactable());

    // The close item now goes back to the menu; the speaker takes her pose 1.2 s later.
    tap("xmbookNO4");
    EXPECT_EQ(d().HintoOWARI, 0);
    EXPECT_EQ(d().mbookNO3xx, 0);
    EXPECT_EQ(due("NO3HHH"), std::vector<int64_t>{1200});
    game->advance(500);
    EXPECT_FALSE(d().KIBUNw->shown());
    EXPECT_TRUE(d().book->shown());
    d().MGMG->image().setPicture(d().MG03);
    game->advance(700);
    EXPECT_TRUE(samePicture(d().MGMG->image().picture(), d().MG01A));
    EXPECT_EQ(d().AMGMG->lastClip(), "MGMGpop");
    EXPECT_EQ(d().Awing->lastClip(), "wingpop");
}

TEST_F(Book, BackToTheMenuAsksTheQuestionLineAgainAndBringsTheItemsBack) {
    launch();
    openToMenu();
    tap("xmbookNO2");
    game->advance(3000);
    tap("xmbookNO4");
    EXPECT_FALSE(d().xmbookNO4->interactable());
    for (Button* b : {d().xmbookNO1, d().xmbookNO2, d().xmbookNO3}) EXPECT_TRUE(b->interactable());
    EXPECT_EQ(d().HintoOWARI, 0);
    EXPECT_EQ(d().mbookNO3xx, 0);
    EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS2Ex));
    EXPECT_TRUE(same(d().SSS2, &GameDirector::SSSnasi));
    EXPECT_EQ(due("bookGO5xEX"), std::vector<int64_t>{500});
    EXPECT_EQ(dueAt(2000), (std::vector<std::string>{"bookGO5a", "bookHATU2"}));
    EXPECT_EQ(due("bookGO5d"), std::vector<int64_t>{2300});
    EXPECT_TRUE(due("bookGO5x").empty());
    game->advance(2300);
    for (SceneObject* o : menuItems()) EXPECT_TRUE(o->shown()) << o->name();
    for (SceneObject* o : {d().KIROwaku, d().KIRObo, d().KIROrese, d().Psen, d().Psen2})
        EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_TRUE(lockedOut(d()));
    // The second close item closes the book.
    tap("xmbookNO4");
    EXPECT_EQ(due("bookGO5x"), std::vector<int64_t>{500});
}

TEST_F(Book, CloseItemInTheMenuClosesTheBookAndGivesInputBack) {
    launch();
    openToMenu();
    tap("xmbookNO4");
    EXPECT_TRUE(unlocked(d()));
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d().slotButton(k)->interactable()) << k;
    EXPECT_FALSE(d().KIDOUyou->shown());
    EXPECT_TRUE(samePicture(d().ga001->image().picture(), d().ga4teA));
    EXPECT_TRUE(samePicture(d().MGMG->image().picture(), d().MG02A));
    EXPECT_TRUE(samePicture(d().TNTN->image().picture(), d().TN01));
    EXPECT_EQ(heard("mm01Naudio"), 1);
    EXPECT_EQ(due("bookGO5x"), std::vector<int64_t>{500});
    EXPECT_EQ(due("bookGO5x2"), std::vector<int64_t>{900});
    EXPECT_TRUE(due("ST1G").empty());
    game->advance(500);
    for (SceneObject* o : {d().MGMG, d().TNTN, d().TNhane, d().wing, d().nameG, d().TAP, d().SSSmoni, d().mbookNO1})
        EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_TRUE(d().book4->shown());
    EXPECT_TRUE(d().SSS->shown());
    game->advance(400);
    EXPECT_FALSE(d().SSS->shown());
    EXPECT_FALSE(d().mbookNO4->shown());
}

// A step that gives input back under a close-up (report 5's, which opens the binder) leaves the
// book in reach with the close-up open. The book takes the close-up away without giving anything
// back: its controls would take taps with the book's, and closing it under the book once gave the
// menu and the arrows back over the book's screens. The item stays in hand; the book's close
// gives the house back.
TEST_F(Book, ACloseUpLeftUnderTheRoomsGoesWithTheBook) {
    for (bool reading : {false, true})
        for (int64_t at : {0, 40, 1000, 2600, 3200}) {
            SCOPED_TRACE(std::to_string(at) + " ms after the book's tap" + (reading ? ", the reader open" : ""));
            launch();
            d().Theisi3();
            ASSERT_TRUE(d().batu->shown());
            if (reading) {
                ASSERT_TRUE(takes("xrepYOMU"));
            }
            ASSERT_TRUE(takes("xbookON"));
            game->advance(at);
            for (SceneObject* o : {d().itemgazou, d().batu, d().repYOMU, d().TBKr, d().GArYOMU})
                EXPECT_FALSE(o->shown()) << o->name();
            EXPECT_EQ(d().repDA, 0);
            EXPECT_EQ(d().onitem, "メモ");  // still in hand
            EXPECT_TRUE(refused("xbatu"));
            EXPECT_TRUE(lockedOut(d()));
            for (int k = 0; k < 7; ++k) EXPECT_FALSE(d().slotButton(k)->interactable()) << k;
            game->advance(3200);
            EXPECT_TRUE(lockedOut(d()));
            ASSERT_TRUE(takes("xmbookNO4"));
            EXPECT_TRUE(unlocked(d()));
            for (int k = 0; k < 7; ++k) EXPECT_TRUE(d().slotButton(k)->interactable()) << k;
        }
}

TEST_F(Book, CloseItemAfterAGameOverHintFadesBackToTheGameOverScreen) {
    launch();
    openToMenu();
    d().Ghinto = 1;
    d().HintoOWARI = 1;  // a hint was accepted: still a close, not a return to the menu
    d().GnoST = 10;
    tap("xmbookNO4");
    EXPECT_EQ(d().HintoOWARI, 0);
    EXPECT_TRUE(d().TAIm01audio->playing());
    EXPECT_TRUE(d().TAIm02audio->playing());
    const std::pair<const char*, int64_t> steps[] = {{"ST1G", 100},  {"GGGxx", 900}, {"GnoSTT", 1000},
                                                     {"ST3G", 1200}, {"ST4G", 2000}, {"bookGO5x", 500}};
    for (const auto& [name, ms] : steps) EXPECT_EQ(due(name), std::vector<int64_t>{ms}) << name;
    game->advance(1000);
    EXPECT_EQ(d().Ghinto, 0);
    EXPECT_EQ(d().GnoST, 0);
}

TEST_F(Book, CloseItemOverTheEndScreensClosesOnlyTheOtherAppsWindow) {
    for (int from : {1, 2}) {
        SCOPED_TRACE(from);
        launch();
        std::vector<Button*> buttons = from == 2
                                           ? std::vector<Button*>{d().xboTAI2, d().xboCma, d().xboCre}
                                           : std::vector<Button*>{d().xboTAI, d().xboGOCONTE, d().xboGOs, d().xboGOz};
        for (Button* b : buttons) b->setInteractable(false);
        d().MkaraIKINUKI = from;
        d().HintoOWARI = 1;
        d().KIBUNgogo();
        d().TBK000->show();
        d().mbookNO4->show();
        tap("xmbookNO4");
        for (Button* b : buttons) EXPECT_TRUE(b->interactable());
        EXPECT_FALSE(d().TBK000->shown());
        EXPECT_FALSE(d().KIBUNw->shown());
        EXPECT_FALSE(d().mbookNO4->shown());
        EXPECT_EQ(d().MkaraIKINUKI, 0);
        EXPECT_EQ(d().HintoOWARI, 1);  // the book is left as it was
        EXPECT_TRUE(due("bookGO5x").empty());
        EXPECT_TRUE(due("bookGO5xEX").empty());
    }
}

// ---- hint question ----

class HintOffer : public Book {
protected:
    // The book opened at the menu, the hint item chosen and its question up.
    void askForHint(std::map<std::string, int32_t> saved = {}) {
        launch(std::move(saved));
        openToMenu();
        tap("xmbookNO1");
        game->advance(2300);
        ASSERT_TRUE(d().mbookQ->shown());
    }
};

TEST_F(HintOffer, QuestionComesUpOverTheHintItem) {
    askForHint();
    EXPECT_FALSE(d().mbookNO1->shown());
    for (SceneObject* o : {d().mbookQ, d().mbookQyes, d().mbookQno}) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_TRUE(d().xmbookQyes->interactable());
    EXPECT_TRUE(d().xmbookQno->interactable());
    EXPECT_EQ(d().AmbookQ->lastClip(), "www1");
    EXPECT_TRUE(d().lightBELLaudio->playing());
}

TEST_F(HintOffer, OnlyAnUnreachableNetworkRefusesTheYes) {
    struct Case {
        const char* name;
        Reachability net;
    };
    for (Case c : {Case{"not reachable", Reachability::NotReachable}, Case{"carrier", Reachability::ViaCarrier},
                   Case{"local", Reachability::ViaLocalNetwork}}) {
        SCOPED_TRACE(c.name);
        askForHint({{"HINT1", 5}});
        game->engine().network.set(c.net);
        const size_t pendingBefore = game->engine().scheduler.pending();
        tap("xmbookQyes");
        if (c.net == Reachability::NotReachable) {
            EXPECT_TRUE(d().netwaku->shown());
            EXPECT_FALSE(d().xmbookQyes->interactable());
            EXPECT_FALSE(d().xmbookQno->interactable());
            // Nothing else: no talk mode, no hint, no page, nothing scheduled.
            EXPECT_EQ(d().GnoST, 0);
            EXPECT_EQ(d().HintoOWARI, 0);
            EXPECT_EQ(d().mbookNOnani, 1);
            EXPECT_EQ(d().SHhazi, 0);
            EXPECT_EQ(d().SHnagasa, 0);
            EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS1m1no1));
            EXPECT_TRUE(d().mbookQno->shown());
            EXPECT_EQ(game->engine().scheduler.pending(), pendingBefore);
            EXPECT_EQ(heard("mm01Yaudio"), 0);
            // The notice away, the question can be answered again.
            tap("netwakubo");
            EXPECT_FALSE(d().netwaku->shown());
            EXPECT_TRUE(d().xmbookQyes->interactable());
            game->engine().network.set(Reachability::ViaCarrier);
            tap("xmbookQyes");
        }
        EXPECT_FALSE(d().netwaku->shown());
        EXPECT_EQ(d().GnoST, 10);
        EXPECT_EQ(d().HintoOWARI, 1);
        EXPECT_EQ(d().mbookNOnani, 0);
        EXPECT_EQ(d().SHhazi, 1);
        EXPECT_EQ(d().SHnagasa, 5);
        EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS1m1no2));
        EXPECT_TRUE(same(d().SSS2, &GameDirector::SSS2m1no2));
        EXPECT_FALSE(d().mbookQno->shown());
        EXPECT_FALSE(d().xmbookQyes->interactable());
        EXPECT_EQ(heard("mm01Yaudio"), 1);
        // The shaking starter first, then the one that arms the hint.
        EXPECT_EQ(dueAt(500), (std::vector<std::string>{"bookSSSx1KB", "SERIHUtapXXX"}));
        EXPECT_EQ(due("bookNO1yes"), std::vector<int64_t>{800});
        EXPECT_EQ(due("xxbookNO2"), std::vector<int64_t>{1800});
        game->advance(1800);
        EXPECT_FALSE(d().mbookQ->shown());
        EXPECT_FALSE(d().mbookQyes->shown());
        EXPECT_TRUE(d().xmbookQyes->interactable());
        EXPECT_TRUE(d().mbookm->shown());  // the Yes leaves the page picture up
    }
}

TEST_F(HintOffer, YesAnsweringTheRecordsChoiceBringsOnlyTheCloseItem) {
    askForHint();
    d().mbookNOnani = 2;
    d().SHnagasa = 0;
    tap("xmbookQyes");
    EXPECT_EQ(d().GnoST, 10);
    EXPECT_EQ(d().HintoOWARI, 1);
    EXPECT_EQ(d().SHhazi, 0);
    EXPECT_EQ(d().SHnagasa, 0);
    EXPECT_EQ(due("bookNO3yes"), std::vector<int64_t>{1500});
    EXPECT_TRUE(due("SERIHUtapXXX").empty());
    game->advance(1500);
    EXPECT_TRUE(d().mbookNO4->shown());
    EXPECT_TRUE(d().xmbookNO4->interactable());
}

TEST_F(HintOffer, NoInTheBookBringsTheMenuBack) {
    askForHint();
    d().TAPw = 1;
    tap("xmbookQno");
    EXPECT_EQ(d().TAPw, 0);
    EXPECT_FALSE(d().mbookQyes->shown());
    EXPECT_FALSE(d().xmbookQno->interactable());
    for (Button* b : menuButtons()) EXPECT_TRUE(b->interactable());
    EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS2Ex));
    EXPECT_TRUE(same(d().SSS2, &GameDirector::SSSnasi));
    EXPECT_EQ(dueAt(2000), (std::vector<std::string>{"bookGO5a", "bookHATU2"}));
    EXPECT_TRUE(due("ST1G").empty());
    game->advance(1800);
    for (SceneObject* o : {d().mbookm, d().mbookQ, d().mbookQyes, d().mbookQno}) EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_TRUE(d().xmbookQno->interactable());
    game->advance(500);
    for (SceneObject* o : menuItems()) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_EQ(d().GnoST, 0);
}

TEST_F(HintOffer, NoAfterTheGameOverTalkReturnsToTheGameOverScreen) {
    launch();
    for (Button* b : menuButtons()) b->setInteractable(false);
    d().GnoST = 1;
    d().Ghinto = 1;
    d().mbookNOnani = 1;
    d().bookGO1x2();
    tap("xmbookQno");
    for (Button* b : menuButtons()) EXPECT_FALSE(b->interactable());
    EXPECT_TRUE(due("bookGO5a").empty());
    const std::pair<const char*, int64_t> steps[] = {{"ST1G", 100},  {"GGGxx", 900}, {"GnoSTT", 1000},
                                                     {"ST3G", 1200}, {"ST4G", 2000}, {"bookNO2", 1800}};
    for (const auto& [name, ms] : steps) EXPECT_EQ(due(name), std::vector<int64_t>{ms}) << name;
    game->advance(1000);
    EXPECT_EQ(d().GnoST, 0);
    EXPECT_EQ(d().Ghinto, 0);
}

// ---- hint choice ----

struct StageCase {
    const char* name;
    std::map<std::string, int32_t> flags;
    int hint;  // 0: none
};

// Every row of the hint table, and the stages that have none.
const StageCase kStages[] = {
    {"game over, mirror taken", {{"Ghinto", 1}, {"HINT1", 5}, {"item22[16]", 1}}, 19},
    {"game over", {{"Ghinto", 1}, {"HINT1", 15}, {"HINT3", 1}}, 18},
    {"game over at a stage without a hint", {{"Ghinto", 1}, {"HINT1", 22}}, 18},
    {"1, three buttons set", {{"HINT1", 1}, {"hakoLbo1set", 1}, {"hakoLbo2set", 1}, {"hakoLbo3set", 1}}, 2},
    {"1, two buttons set", {{"HINT1", 1}, {"hakoLbo1set", 1}, {"hakoLbo2set", 1}}, 1},
    {"3, report 1 taken", {{"HINT1", 3}, {"item22[6]", 1}}, 4},
    {"3", {{"HINT1", 3}}, 3},
    {"5", {{"HINT1", 5}}, 5},
    {"6", {{"HINT1", 6}}, 6},
    {"7", {{"HINT1", 7}}, 7},
    {"8", {{"HINT1", 8}}, 8},
    {"9, apple taken", {{"HINT1", 9}, {"item22[7]", 1}}, 10},
    {"9", {{"HINT1", 9}}, 9},
    {"11, sword taken", {{"HINT1", 11}, {"item22[11]", 1}}, 12},
    {"11", {{"HINT1", 11}}, 11},
    {"13, long arm taken", {{"HINT1", 13}, {"item22[14]", 1}}, 14},
    {"13", {{"HINT1", 13}}, 13},
    {"15, report 5 and mirror", {{"HINT1", 15}, {"HINT3", 1}, {"item22[16]", 1}}, 17},
    {"15, report 5", {{"HINT1", 15}, {"HINT3", 1}}, 16},
    {"15, mirror without report 5", {{"HINT1", 15}, {"item22[16]", 1}}, 15},
    {"20", {{"HINT1", 20}}, 20},
    {"0", {{"HINT1", 0}}, 0},
    {"2", {{"HINT1", 2}}, 0},
    {"4", {{"HINT1", 4}}, 0},
    {"10", {{"HINT1", 10}}, 0},
    {"12", {{"HINT1", 12}}, 0},
    {"14", {{"HINT1", 14}}, 0},
    {"16", {{"HINT1", 16}}, 0},
    {"19", {{"HINT1", 19}}, 0},
    {"21", {{"HINT1", 21}}, 0},
    {"22", {{"HINT1", 22}}, 0},
    {"-1", {{"HINT1", -1}}, 0},
    {"23", {{"HINT1", 23}}, 0},
};

// Line 1 or 2 of page k of hint n, looked up by name: the test's own cross-check of the choice's table.
Line hintLine(int line, int hint, int page) {
    std::string name =
        "S" + std::to_string(line) + "xHS" + (hint < 10 ? "0" : "") + std::to_string(hint) + "x" + std::to_string(page);
    const FieldInfo* f = findField(name);
    if (!f || !std::holds_alternative<Line>(f->member)) return nullptr;
    return std::get<Line>(f->member);
}

TEST_F(Book, HintChoiceFollowsTheStageTable) {
    launch();
    GameDirector& g = d();
    Picture* const pictures[20] = {g.hintoG01, g.hintoG02, g.hintoG03, g.hintoG04, g.hintoG05, g.hintoG06, g.hintoG07,
                                   g.hintoG08, g.hintoG09, g.hintoG10, g.hintoG11, g.hintoG12, g.hintoG13, g.hintoG14,
                                   g.hintoG15, g.hintoG16, g.hintoG17, g.hintoG18, g.hintoG19, g.hintoG20};
    for (const StageCase& c : kStages) {
        SCOPED_TRACE(c.name);
        // Left from an earlier hint: hint 22's eight pages are read by no stage.
        g.hintoG->image().setPicture(g.hintoG22);
        g.SHnagasa = 8;
        for (int k = 0; k < 8; ++k) {
            g.pageBuffer(1, k) = g.S1xHS22x0;
            g.pageBuffer(2, k) = g.S2xHS22x0;
        }
        g.Ghinto = 0;
        g.HINT3 = 0;
        g.hakoLbo1set = g.hakoLbo2set = g.hakoLbo3set = 0;
        for (size_t i = 0; i < 18; ++i) g.item22[i] = 0;
        for (int r = 13; r <= 32; ++r) g.recordField(r) = 0;
        for (const auto& [name, value] : c.flags) {
            int32_t* slot = intSlot(g, name);
            ASSERT_NE(slot, nullptr) << name;
            *slot = value;
        }
        EXPECT_EQ(g.chosenHint(), c.hint);
        g.chooseHint();
        const int pages = c.hint ? testing::hintPages(c.hint) : 8;
        EXPECT_EQ(g.SHnagasa, pages);
        EXPECT_TRUE(samePicture(g.hintoG->image().picture(), c.hint ? pictures[c.hint - 1] : g.hintoG22));
        for (int k = 0; k < 8; ++k) {
            SCOPED_TRACE(k);
            // The buffers refer to the hint's own lines; the ones past its pages keep what they held.
            if (c.hint && k < pages) {
                const Line line1 = hintLine(1, c.hint, k), line2 = hintLine(2, c.hint, k);
                ASSERT_NE(line1, nullptr);
                ASSERT_NE(line2, nullptr);
                EXPECT_TRUE(g.pageBuffer(1, k).sameArray(g.*line1));
                EXPECT_TRUE(g.pageBuffer(2, k).sameArray(g.*line2));
            } else {
                EXPECT_TRUE(g.pageBuffer(1, k).sameArray(g.S1xHS22x0));
                EXPECT_TRUE(g.pageBuffer(2, k).sameArray(g.S2xHS22x0));
            }
        }
        // Choosing earns nothing; the first page does.
        for (int r = 13; r <= 32; ++r) EXPECT_EQ(g.recordField(r), 0) << r;
        g.xTAP->setInteractable(false);
        g.hintoDORE();
        EXPECT_TRUE(g.xTAP->interactable());
        for (int r = 13; r <= 32; ++r) EXPECT_EQ(g.recordField(r), r == 12 + c.hint ? 1 : 0) << r;
    }
}

TEST_F(HintOffer, GrantedHintStartsOnTheFirstTapWithItsRecordAndStatusLine) {
    askForHint({{"HINT1", 15}, {"HINT3", 1}, {"item22[16]", 1}});
    tap("xmbookQyes");
    EXPECT_EQ(d().SHnagasa, 5);
    EXPECT_TRUE(samePicture(d().hintoG->image().picture(), d().hintoG17));
    EXPECT_FALSE(d().hintoG->shown());
    EXPECT_EQ(d().KIROpoiYOU29, 0);
    game->advance(3700);
    // What the dialogue box's tap does while SHhazi is 1.
    d().TAPw = 1;
    d().SHcount = 1;
    d().bookNO2yes();
    EXPECT_EQ(d().KIROpoiYOU29, 1);
    EXPECT_TRUE(d().xTAP->interactable());
    EXPECT_TRUE(d().hintoG->shown());
    EXPECT_EQ(d().AhintoG->lastClip(), "www1");
    EXPECT_EQ(d().TAPw, 0);
    EXPECT_EQ(d().SHcount, 0);
    EXPECT_TRUE(same(d().SSS1, &GameDirector::S1xHS17x0));
    EXPECT_TRUE(same(d().SSS2, &GameDirector::S2xHS17x0));
    EXPECT_EQ(d().xKKKyou->text(), "ヒント：15,長さ：5,GnST:10,SSS1:0");
    EXPECT_EQ(d().xlabelA->text(), " ");
}

TEST_F(HintOffer, StageWithoutAHintOnAFreshRunGoesStraightToTheClosingPage) {
    askForHint({{"HINT1", 22}});
    tap("xmbookQyes");
    EXPECT_EQ(d().SHnagasa, 0);
    game->advance(3700);
    d().bookNO2yes();
    EXPECT_EQ(d().SHcount, 100);
    EXPECT_TRUE(same(d().SSS1, &GameDirector::SSS1H100));
    EXPECT_TRUE(same(d().SSS2, &GameDirector::SSS2H100));
    EXPECT_EQ(d().xKKKyou->text(), "ヒント：22,長さ：0,GnST:10,SSS1:0");
    for (int r = 13; r <= 32; ++r) EXPECT_EQ(d().recordField(r), 0) << r;
}

TEST_F(HintOffer, StageWithoutAHintLaterInTheRunGivesTheLastChosenHintAgain) {
    askForHint({{"HINT1", 20}});
    tap("xmbookQyes");
    d().HINT1 = 22;
    d().KIROpoiYOU32 = 0;
    d().bookNO2yes();
    EXPECT_EQ(d().SHcount, 0);
    EXPECT_TRUE(same(d().SSS1, &GameDirector::S1xHS20x0));
    EXPECT_TRUE(samePicture(d().hintoG->image().picture(), d().hintoG20));
    EXPECT_EQ(d().KIROpoiYOU32, 0);  // no record for a stage without a hint
}

TEST_F(Book, CloseItemBroughtBackAtTheEndOfAHint) {
    launch();
    d().bookNO3yes();
    EXPECT_TRUE(d().mbookNO4->shown());
    EXPECT_TRUE(d().xmbookNO4->interactable());
    EXPECT_EQ(d().AmbookNO4->lastClip(), "www1");
}

// ---- records page ----

TEST_F(Book, RecordsPageShowsTheRateAndItsButtons) {
    launch({{"KIROpoiYOU2", 5}, {"KIROpoiYOU13", 1}});
    openToMenu();
    d().xKIRObo->setInteractable(false);
    tap("xmbookNO2");
    game->advance(2300);
    EXPECT_FALSE(d().mbookNO2->shown());
    for (SceneObject* o : {d().KIROwaku, d().KIRObo, d().KIROrese}) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_TRUE(d().xKIRObo->interactable());
    EXPECT_TRUE(d().lightBELLaudio->playing());
    game->advance(200);
    EXPECT_TRUE(d().mbookNO4->shown());
    EXPECT_TRUE(d().xmbookNO4->interactable());
    d().KIROpoiYOU3 = 5;  // summed when the rate comes up
    game->advance(399);
    EXPECT_FALSE(d().Psen->shown());
    game->advance(1);
    EXPECT_TRUE(d().Psen->shown());
    EXPECT_TRUE(d().Psen2->shown());
    EXPECT_EQ(d().xPsen->text(), "14%");
    EXPECT_EQ(d().APsen->lastClip(), "Twww1");
}

TEST_F(Book, RecordsListShowsEarnedRowsInYellowWithTheYesMark) {
    launch({{"KIROpoiYOU2", 5}, {"KIROpoiYOU12", 5}});
    openToMenu();
    tap("xmbookNO2");
    game->advance(3000);
    tap("xKIRObo");
    for (Button* b : {d().xKIRObo, d().xKIROrese, d().xmbookNO4}) EXPECT_FALSE(b->interactable());
    EXPECT_EQ(d().ATBK000->lastClip(), "ATBK000fadeIn");
    EXPECT_EQ(d().AKIRObo->lastClip(), "pop");
    EXPECT_EQ(due("TBK001time001"), std::vector<int64_t>{500});
    EXPECT_EQ(due("KIROrisH01"), std::vector<int64_t>{700});
    game->advance(700);
    EXPECT_EQ(d().KIROde, 1);
    SceneObject* const marks[12] = {d().KIROc1, d().KIROc2, d().KIROc3, d().KIROc4,  d().KIROc5,  d().KIROc6,
                                    d().KIROc7, d().KIROc8, d().KIROc9, d().KIROc10, d().KIROc11, d().KIROc12};
    TextLabel* const rows[12] = {d().xKIROw1, d().xKIROw2, d().xKIROw3, d().xKIROw4,  d().xKIROw5,  d().xKIROw6,
                                 d().xKIROw7, d().xKIROw8, d().xKIROw9, d().xKIROw10, d().xKIROw11, d().xKIROw12};
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        const bool earned = i == 1 || i == 2 || i == 12;  // record 1: the opening itself
        EXPECT_EQ(rows[i - 1]->colour(), earned ? kYellow : kWhite);
        EXPECT_TRUE(samePicture(marks[i - 1]->image().picture(), earned ? d().KIROcheYES : d().KIROcheNO));
        EXPECT_TRUE(marks[i - 1]->shown());
    }
    EXPECT_EQ(kYellow, (Colour{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
    EXPECT_EQ(d().xKIROw2->text(), d().eKIROw2B);
    EXPECT_EQ(d().xKIROw3->text(), d().eKIROw3A);
    // Closing the list gives the page its buttons back; the book stays locked.
    tap("TBKr");
    tap("TBKr");
    tap("TBKr");
    for (Button* b : {d().xKIRObo, d().xKIROrese, d().xmbookNO4}) EXPECT_TRUE(b->interactable());
    EXPECT_TRUE(lockedOut(d()));
}

TEST_F(Book, ResetButtonAsksFirstAndDecliningBringsTheButtonsBack) {
    launch();
    openToMenu();
    tap("xmbookNO2");
    game->advance(3000);
    tap("xKIROrese");
    EXPECT_EQ(d().alYOU, 2);
    EXPECT_EQ(heard("lightByesaudio"), 2);  // the opening's and the reset button's
    for (Button* b : {d().xKIRObo, d().xKIROrese, d().xmbookNO4}) EXPECT_FALSE(b->interactable());
    EXPECT_TRUE(d().Ral->shown());
    tap("Lal");
    for (Button* b : {d().xKIRObo, d().xKIROrese, d().xmbookNO4}) EXPECT_TRUE(b->interactable());
}

TEST_F(Book, ConfirmedResetTakesTheWholeBookScreenDown) {
    launch();
    openToMenu();
    tap("xmbookNO2");
    game->advance(3000);
    tap("xKIROrese");
    d().SHcount = 3;
    d().TAPw = 1;
    d().MGMG->image().setPicture(d().MG03);
    tap("Ral");
    EXPECT_EQ(due("bookGO5xKESI"), std::vector<int64_t>{400});
    game->advance(400);
    for (SceneObject* o : talkScreen()) {
        if (o != d().labelA && o != d().labelB) {
            EXPECT_FALSE(o->shown()) << o->name();
        }
    }
    for (SceneObject* o : {d().KIROwaku, d().KIRObo, d().KIROrese, d().Psen, d().Psen2, d().mbookNO4, d().mbookm,
                           d().hintoG, d().KIDOUyou})
        EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_EQ(d().SHcount, 0);
    EXPECT_EQ(d().TAPw, 0);
    EXPECT_TRUE(samePicture(d().MGMG->image().picture(), d().MG01A));
    // Not saved and not reset: the next opening's first close item returns to the menu. Intended.
    EXPECT_EQ(d().HintoOWARI, 1);
    EXPECT_EQ(d().mbookNO3xx, 1);
    // The reset button stays dead until the records list is closed once. Intended.
    EXPECT_FALSE(d().xKIROrese->interactable());
}

}  // namespace
}  // namespace mansion
