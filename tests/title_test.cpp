/*
 * Plays the game from its title screen by tapping scene objects by name, moving the engine's clock
 * with advance() and comparing the director's fields, the scheduler's due times, the stored values
 * and the event log. A tap acts at once or queues timed steps, so a check holds only for the clock
 * position reached before it. The tests start from a map of saved values or from none, and the
 * TitleMenu fixture first continues a saved game as far as wall one. The last group needs no game:
 * it lets DesktopUrlOpener start a real script and waits for that script's output in real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "director/stage_sets.h"
#include "platform/desktop_url_opener.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::at;
using testing::dueTimes;
using testing::lockedOut;
using testing::savedValues;
using testing::sceneSources;
using testing::startedGame;
using testing::storeOf;
using testing::unlocked;

// Looks at visibility only. After a tap on continue the six pictures are still shown while their
// buttons already refuse taps, so a test that cares about input must check interactable() as well.
bool titleButtonsShown(GameDirector& d) {
    for (SceneObject* o : {d.SNS, d.start, d.hazimekara, d.TBK, d.hKOUKOU, d.ReviewBO})
        if (!o->shown()) return false;
    return true;
}

// Takes the director as an argument because some tests run a game of their own beside the
// fixture's.
std::vector<SceneObject*> menuItems(GameDirector& d) { return {d.menuX, d.menuT, d.menuA, d.menuK, d.menuOFF}; }

// A saved game in progress with some state a new game must wipe.
const std::map<std::string, int32_t> kGameInProgress = {
    {"sixyoki", 1}, {"HINT1", 5}, {"item22[5]", 1}, {"boxIN0", 6}, {"KIROpoiYOU2", 5}, {"hakoLbo2set", 1},
};

// The advances land on the queued due times one by one: 100, 100 + 800 = 900, 900 + 300 = 1200 and
// 1200 + 800 = 2000. Each group of checks so sees the scene between two steps, and a changed delay
// has to be followed in the advances too.
TEST(TitleNewGame, FirstLaunchResetsAndRunsTheTransitionIntoWallOne) {
    auto g = startedGame();
    GameDirector& d = g->director();
    ASSERT_TRUE(g->tap("hazimekara").delivered);
    EXPECT_FALSE(d.hazimekara->shown());
    EXPECT_FALSE(d.start->shown());
    EXPECT_EQ(d.HINT1, 1);
    EXPECT_EQ(d.TBKOR, 1);
    EXPECT_EQ(d.alYOU, 0);
    EXPECT_TRUE(d.TAIm01audio->playing());
    EXPECT_TRUE(d.TAIm02audio->playing());
    EXPECT_EQ(storeOf(*g).getInt("HINT1"), 0);  // saved before the reset, as the game does
    // Due times are absolute. The clock still stands at 0 at this tap, so they equal the delays.
    EXPECT_EQ(dueTimes(*g, "ST1"), at(100));
    EXPECT_EQ(dueTimes(*g, "ST2"), at(900));
    EXPECT_EQ(dueTimes(*g, "ST3"), at(1200));
    EXPECT_EQ(dueTimes(*g, "ST4"), at(2000));

    g->advance(100);
    EXPECT_TRUE(d.www->shown());
    EXPECT_TRUE(g->engine().log.contains("clip www www3"));
    EXPECT_FALSE(d.Tlogo->shown());

    g->advance(800);
    EXPECT_EQ(d.viewIDO, 1);
    EXPECT_TRUE(d.ga001->shown());
    EXPECT_FALSE(d.ga0->shown());
    EXPECT_TRUE(samePicture(d.ga001->image().picture(), d.ga1A));
    for (SceneObject* o : {d.kaidan1, d.kabin1, d.isu1}) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_FALSE(d.bo1B->shown());
    EXPECT_FALSE(d.menu->shown());
    // A new game: the how-to pages come up over a locked wall.
    EXPECT_TRUE(lockedOut(d));
    // The how-to pages lock the walls but leave the seven slot buttons live, whereas the open menu
    // turns the slots off too.
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d.slotButton(k)->interactable());
    EXPECT_TRUE(d.TBK000->shown());
    EXPECT_TRUE(g->engine().log.contains("clip TBK000 ATBK000fadeIn"));
    // The clock is at 900 here, so this step waits another 1500 ms. Opened from the menu, the same
    // step waits only 1000 ms.
    EXPECT_EQ(dueTimes(*g, "TBK001time"), at(2400));

    // The menu comes back at 1200 while the cover www is still up; the cover itself goes at 2000.
    g->advance(300);
    EXPECT_TRUE(d.menu->shown());
    EXPECT_TRUE(d.www->shown());
    g->advance(800);
    EXPECT_FALSE(d.www->shown());
}

// The tap may only put the question: alYOU = 1 records which one is open, and the reset has to
// wait for the answer.
TEST(TitleNewGame, WithAGameInProgressAsksFirstAndChangesNoProgress) {
    auto g = startedGame(kGameInProgress);
    GameDirector& d = g->director();
    ASSERT_TRUE(g->tap("hazimekara").delivered);
    EXPECT_EQ(d.alYOU, 1);
    EXPECT_EQ(d.xalT1->text(), "初めから遊びますか？");
    EXPECT_TRUE(d.Ral->shown());
    EXPECT_TRUE(g->engine().log.contains("sound audioSource lightByesaudio"));
    EXPECT_FALSE(d.hazimekara->shown());
    EXPECT_FALSE(d.start->shown());
    EXPECT_EQ(d.HINT1, 5);
    // The coin came with the saved values, so finding it still in slot 0 shows that asking wiped
    // nothing.
    EXPECT_EQ(d.box[0], "コイン");
    EXPECT_EQ(d.sixyoki, 1);
    // A transition step queued here would carry the player into wall one before the question was
    // answered.
    EXPECT_EQ(g->engine().scheduler.pending(), 0u);
    EXPECT_FALSE(d.TAIm01audio->playing());
}

// Both the title's new game and the alert's new game and records reset must leave no slot
// selected: the reset itself keeps the markers.
TEST(TitleNewGame, NewGameAndRecordsResetClearTheSelectionMarkers) {
    // For the two alert cases, mode is also the number written to alYOU before ALartOP() puts up
    // the question: 1 asks about a new game, 2 about resetting the records.
    struct Case {
        const char* name;
        std::map<std::string, int32_t> saved;
        int mode;  // 0: the title's new game without a game in progress
    };
    const Case cases[] = {
        {"new game", {}, 0},
        {"new game over a game", kGameInProgress, 1},
        {"records reset", kGameInProgress, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = startedGame(c.saved);
        GameDirector& d = g->director();
        // The markers are set by hand in both arrays. Index 12 lies beyond the seven slot buttons,
        // so a reset that cleared only the first seven entries would leave it at 1 and fail the
        // loop over 18 below.
        d.boxjo[3] = 1;
        d.boxjo2[3] = 1;
        d.boxjo2[12] = 1;
        if (c.mode == 0) {
            ASSERT_TRUE(g->tap("hazimekara").delivered);
        } else {
            d.alYOU = c.mode;
            d.ALartOP();
            ASSERT_TRUE(g->tap("Ral").delivered);
        }
        for (size_t k = 0; k < 18; ++k) {
            EXPECT_EQ(d.boxjo[k], 0) << k;
            EXPECT_EQ(d.boxjo2[k], 0) << k;
        }
        // The markers and the name of the selected item are separate state and have to be cleared
        // together; "なし" means none.
        EXPECT_EQ(d.onitem, "なし");
    }
}

// Wall 3 is set up by hand, as the wall number and two of its objects, to stand for a player who
// left the game there. Entering has to set the number back to 1 and also hide what the old wall
// had put up.
TEST(TitleNewGame, EnteringTheGameShowsWallOneWhicheverWallCameBefore) {
    auto g = startedGame(kGameInProgress);
    GameDirector& d = g->director();
    d.viewIDO = 3;
    d.tobira3->show();
    d.tukue2->show();
    ASSERT_TRUE(g->tap("start").delivered);
    // 900 ms is the due time of ST2, the point at which wall one appears.
    g->advance(900);
    EXPECT_EQ(d.viewIDO, 1);
    // The arrows' wall mode runs on wall 1, so wall 3's door does not come back.
    EXPECT_FALSE(d.tobira3->shown());
    EXPECT_FALSE(d.tukue2->shown());
    for (SceneObject* o : {d.kaidan1, d.kabin1, d.isu1, d.boR, d.boL}) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_FALSE(d.boS->shown());
    // At the same 900 ms a first launch still hides bo1B; a continued game already shows it.
    EXPECT_TRUE(d.bo1B->shown());
    EXPECT_FALSE(d.bo1A->shown());
}

TEST(TitleContinue, EntersWallOneUnlockedWithoutTheHowToPages) {
    auto g = startedGame(kGameInProgress);
    GameDirector& d = g->director();
    ASSERT_TRUE(d.xstart->interactable());
    d.sixyoki = 0;  // continue sets it at the tap, whatever it was
    d.GAapple->show();
    ASSERT_TRUE(g->tap("start").delivered);
    EXPECT_EQ(d.sixyoki, 1);
    EXPECT_EQ(d.boSjo, 0);
    EXPECT_FALSE(d.GAapple->shown());
    EXPECT_FLOAT_EQ(d.TAIm01audio->volume(), 0.5f);
    EXPECT_TRUE(d.TAIm02audio->playing());
    // 2000 ms is the due time of the last transition step, so the wall has settled and the lock is
    // gone.
    g->advance(2000);
    EXPECT_TRUE(d.ga001->shown());
    EXPECT_TRUE(unlocked(d));
    EXPECT_FALSE(d.TBK000->shown());
    // In a new game TBK001time is still waiting at this point, due at 2400. Looking in the queue
    // therefore catches pages that would come up later, which the hidden TBK000 alone would not.
    EXPECT_EQ(g->engine().scheduler.pending("TBK001time"), 0u);
    EXPECT_TRUE(d.menu->shown());
    EXPECT_EQ(d.box[0], "コイン");
    EXPECT_TRUE(d.box0->shown());
    EXPECT_FALSE(d.box1->shown());
}

// Continue writes one label for each report counted in repN, up to six, and changes the close-up's
// picture to the one for that count. Labels past the count keep their text.
TEST(TitleContinue, WritesTheBinderLabelsUpToTheReportCount) {
    struct Case {
        const char* name;
        std::map<std::string, int32_t> saved;
        std::vector<std::string> labels;  // xrepLa1 to xrepLa4 after the tap
        Picture* GameDirector::*binder;   // nullptr: the close-up keeps its picture
    };
    // repKIX[k] is the number written on label k, so 1, 4 and 6 become ①, ④ and ⑥. Nothing is
    // saved for label 4, which is why it reads ⓪ once the count reaches it. In the last case the
    // waiting reports 3 and 5 take the place of the saved 1 and 4.
    const std::map<std::string, int32_t> threeLabels = {{"repKIX[1]", 1}, {"repKIX[2]", 4}, {"repKIX[3]", 6}};
    // insert() leaves a key alone that is already in the map, so a case's own values win over the
    // shared labels. sixyoki is assigned, not inserted, and is 1 whatever the case passed in.
    auto with = [&](std::map<std::string, int32_t> m) {
        m.insert(threeLabels.begin(), threeLabels.end());
        m["sixyoki"] = 1;
        return m;
    };
    const Case cases[] = {
        {"no report", with({{"repN", 0}}), {"a", " ", " ", "d"}, nullptr},
        {"three reports", with({{"repN", 3}}), {"①", "④", "⑥", "d"}, &GameDirector::repX3},
        {"count above six reads as six", with({{"repN", 7}}), {"①", "④", "⑥", "⓪"}, &GameDirector::repX6},
        // Reports still waiting in the saved scratch are labelled in ascending order.
        {"pending labels",
         with({{"repN", 2}, {"repGet[5]", 1}, {"repGet[3]", 1}}),
         {"③", "⑤", " ", "d"},
         &GameDirector::repX2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Labels 1 and 4 begin as "a" and "d", so a label left alone can be told from one that was
        // written: with three reports label 4 still reads "d".
        auto g = startedGame(c.saved, "text xrepLa1 \"a\"\ntext xrepLa4 \"d\"\n");
        GameDirector& d = g->director();
        // Taken before the tap, because the case without reports has no expected picture and
        // compares against this pointer.
        Picture* before = d.itemgazou->image().picture();
        ASSERT_TRUE(g->tap("start").delivered);
        EXPECT_EQ(
            (std::vector<std::string>{d.xrepLa1->text(), d.xrepLa2->text(), d.xrepLa3->text(), d.xrepLa4->text()}),
            c.labels);
        if (c.binder)
            EXPECT_TRUE(samePicture(d.itemgazou->image().picture(), d.*c.binder));
        else
            EXPECT_EQ(d.itemgazou->image().picture(), before);
    }
}

// Continue and another title button in the same frame (two fingers, or lines pasted together):
// continue takes the six buttons out of play at once, and their pictures go with the cover at
// 0.1 s. The return to the title gives them back.
TEST(TitleContinue, TakesTheTitleButtonsOutOfPlayAtOnceAndTheirPicturesGoWithTheCover) {
    // The list includes "start" itself, so a double tap on continue is covered as well.
    for (const char* second : {"start", "hazimekara", "hKOUKOU", "ReviewBO", "SNS", "TBK"}) {
        SCOPED_TRACE(second);
        auto g = startedGame(kGameInProgress);
        GameDirector& d = g->director();
        ASSERT_TRUE(g->tap("start").delivered);
        EXPECT_FALSE(g->tap(second).delivered);
        EXPECT_TRUE(titleButtonsShown(d));
        // A single due time shows that the second tap did not queue the transition again. The two
        // zeros below show that it opened neither a question nor the records list.
        EXPECT_EQ(dueTimes(*g, "ST1"), at(100));
        EXPECT_EQ(d.alYOU, 0);
        EXPECT_EQ(d.KIROde, 0);
        g->advance(100);
        for (SceneObject* o : {d.SNS, d.start, d.hazimekara, d.TBK, d.hKOUKOU, d.ReviewBO})
            EXPECT_FALSE(o->shown()) << o->name();
        // Brings the clock to 3000, past the last transition step, so that the menu can be tapped.
        g->advance(2900);
        EXPECT_TRUE(unlocked(d));
        EXPECT_FALSE(d.TBK000->shown());

        // The way back to the title: open the menu, choose its title item, answer yes. The six
        // buttons must then be both visible and live again, since continue took away the two at
        // different times.
        ASSERT_TRUE(g->tap("menu").delivered);
        ASSERT_TRUE(g->tap("menuT").delivered);
        ASSERT_TRUE(g->tap("Ral").delivered);
        g->advance(2000);
        ASSERT_TRUE(titleButtonsShown(d));
        for (Button* b : {d.xSNS, d.xstart, d.xhazimekara, d.xTBK, d.xhKOUKOU, d.xReviewBO})
            EXPECT_TRUE(b->interactable()) << b->owner().name();
    }
}

// Continues a saved game before each test, so the test body begins on wall one with the rooms
// unlocked, the clock run forward by 2000 ms and an empty log.
class TitleMenu : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game->tap("start").delivered);
        game->advance(2000);
        // Drops what the entry logged, so that a later contains() can match only what the test
        // itself set off.
        game->engine().log.take();
    }
    // Must be declared before d, which is initialised from it. d stays bound to this first game's
    // director, so a test that swaps another game in has to take a new reference.
    std::unique_ptr<Game> game = startedGame(kGameInProgress);
    GameDirector& d = game->director();
};

TEST_F(TitleMenu, OpensLockedAndClosesUnlocked) {
    ASSERT_TRUE(game->tap("menu").delivered);
    for (SceneObject* o : menuItems(d)) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_TRUE(lockedOut(d));
    // The slots need their own check, since the walls can be locked while the slots stay live, as
    // they are under a new game's how-to pages.
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable());
    EXPECT_TRUE(game->engine().log.contains("sound audioSource itemBaudio"));

    ASSERT_TRUE(game->tap("menuOFF").delivered);
    for (SceneObject* o : menuItems(d)) EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_TRUE(unlocked(d));
    for (int k = 0; k < 7; ++k) EXPECT_TRUE(d.slotButton(k)->interactable());
    EXPECT_TRUE(game->engine().log.contains("sound audioSource caudio"));
}

TEST_F(TitleMenu, TitleAndReviewItemsAskTheAlertAndKeepInputLocked) {
    struct Case {
        const char* item;
        int mode;
        const char* line1;
    };
    for (Case c : {Case{"menuT", 6, "タイトルへ戻りますか？"}, Case{"menuK", 5, "レビュー画面に飛びますか？？"}}) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(game->tap("menu").delivered);
        ASSERT_TRUE(game->tap(c.item).delivered);
        EXPECT_EQ(d.alYOU, c.mode);
        EXPECT_EQ(d.xalT1->text(), c.line1);
        for (SceneObject* o : menuItems(d)) EXPECT_FALSE(o->shown()) << o->name();
        EXPECT_TRUE(lockedOut(d));
        // No: the menu comes back, still locked, and the progress is written.
        storeOf(*game).setInt("HINT1", 0);
        // The stored value has just been set to 0, so the comparison after the tap can hold only
        // if answering no really saved.
        const int32_t hint = ++d.HINT1;  // a save writes what changed since the last one
        ASSERT_TRUE(game->tap("Lal").delivered);
        EXPECT_EQ(d.alYOU, 0);
        for (SceneObject* o : menuItems(d)) EXPECT_TRUE(o->shown()) << o->name();
        EXPECT_TRUE(lockedOut(d));
        EXPECT_EQ(storeOf(*game).getInt("HINT1"), hint);
        // Closes the menu so that the next case can open it; under the lock the menu button takes
        // no tap.
        ASSERT_TRUE(game->tap("menuOFF").delivered);
    }
}

TEST_F(TitleMenu, HowToItemShowsTheViewerOverTheLockedGame) {
    ASSERT_TRUE(game->tap("menu").delivered);
    ASSERT_TRUE(game->tap("menuA").delivered);
    for (SceneObject* o : menuItems(d)) EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_EQ(d.menuKARA, 1);
    EXPECT_EQ(d.TBKOR, 1);
    EXPECT_TRUE(lockedOut(d));
    EXPECT_TRUE(d.TBK000->shown());
    EXPECT_TRUE(d.TBK001->shown());
    // The fixture has already moved the clock, so the 1000 ms are counted from now() and not from
    // 0.
    EXPECT_EQ(dueTimes(*game, "TBK001time"), at(game->engine().scheduler.now() + 1000));
}

// The menu reached over an open close-up (report 5's step gives input back under its binder):
// closing the close-up under the menu, its questions, its how-to pages or the fade to the title
// gives the rooms nothing back, since what holds the lock gives it back itself.
TEST_F(TitleMenu, ACloseUpClosedUnderTheMenuOrTheFadeLeavesTheRoomsLocked) {
    // thenMs is the extra wait after the last tap and picks the moment at which the close-up is
    // closed. After menuA the pages' step is due at 1000 ms: 40 + 300 = 340 falls before it, 40 +
    // 1500 = 1540 after it. For the title, 340 ms after the yes is still inside the fade.
    struct Case {
        const char* what;
        std::vector<const char*> taps;
        int64_t thenMs;
    };
    const Case cases[] = {
        {"the menu's items", {"menu"}, 40},
        {"the review question", {"menu", "menuK"}, 40},
        {"the title question", {"menu", "menuT"}, 40},
        {"the how-to pages coming in", {"menu", "menuA"}, 300},
        {"the how-to pages", {"menu", "menuA"}, 1500},
        {"the fade to the title", {"menu", "menuT", "Ral"}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new game, because the previous one ends locked and in a different
        // place.
        auto fresh = startedGame(kGameInProgress);
        GameDirector& g = fresh->director();
        ASSERT_TRUE(fresh->tap("start").delivered);
        fresh->advance(2000);
        // Opens the close-up, with batu as its close button, and leaves the menu within reach,
        // which the first tap of each case needs.
        g.Theisi3();
        ASSERT_TRUE(g.batu->shown());
        for (const char* n : c.taps) {
            ASSERT_TRUE(fresh->tap(n).delivered) << n;
            fresh->advance(40);
        }
        fresh->advance(c.thenMs);
        ASSERT_TRUE(fresh->tap("batu").delivered);
        EXPECT_TRUE(lockedOut(g));
        // The menu button is checked by itself because a close that gave it back would let the
        // player open the menu a second time over whatever holds the lock.
        EXPECT_FALSE(g.xmenu->interactable());
    }
}

// A room's step that gives input back while a close-up is open leaves the menu in reach over the
// close-up; the menu's how-to pages over it, the close-up closed under them, the menu reached
// again and left for the title: the pages closed during the fade once brought the menu back over
// the title, and its close button then left nothing but the slots.
TEST_F(TitleMenu, LeavingForTheTitleTakesTheHowToPagesLeftOpenUnderTheMenu) {
    // Captures game by reference and reads it at each call, so after the swap below the taps go to
    // the new game. The 40 ms after each tap let time pass between them, as between a player's
    // taps.
    const auto taps = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            EXPECT_TRUE(game->tap(n).delivered) << n;
            game->advance(40);
        }
    };
    struct Way {
        const char* what;
        std::function<void()> reachMenuOverCloseUp;
    };
    const Way ways[] = {
        {"the wrong door dials' rattle ends under a close-up",
         [&] {
             // The close-up is already open when the taps end; the further 400 ms let the rattle
             // finish under it and give the menu back.
             taps({"boR", "door4", "doornobu4", "nobuKAI", "box0", "box0"});
             game->advance(400);
         }},
        {"report 5 opens the binder and unlocks the room", [&] { game->director().Theisi3(); }},
    };
    for (const Way& way : ways)
        for (int64_t pagesUpMs : {1500, 0}) {
            SCOPED_TRACE(std::string(way.what) + (pagesUpMs ? "" : ", pages still coming up"));
            auto fresh = startedGame(kGameInProgress);
            // The earlier game moves into fresh and is destroyed at the end of the pass. From here
            // on only g and game may be used, not the fixture's d.
            game.swap(fresh);
            GameDirector& g = game->director();
            ASSERT_TRUE(game->tap("start").delivered);
            game->advance(2000);
            way.reachMenuOverCloseUp();
            ASSERT_TRUE(g.batu->shown());
            ASSERT_TRUE(g.xmenu->interactable());
            taps({"menu", "menuA", "batu"});
            // The close leaves the rooms to the pages; a room's step giving input back under
            // them still puts the menu in reach.
            EXPECT_FALSE(g.xmenu->interactable());
            g.boON();
            game->advance(pagesUpMs);
            taps({"menu", "menuT", "Ral"});
            // Three turns are what it takes to page through to the end in the new game test.
            // Whether they are delivered here is left open; what counts is the state once the fade
            // is over.
            for (const char* n : {"TBKr", "TBKr", "TBKr"}) {
                game->tap(n);
                game->advance(40);
            }
            // Runs well past the 2000 ms the return to the title takes, so that a late step would
            // have shown its effect.
            game->advance(4000);
            for (SceneObject* o : menuItems(g)) EXPECT_FALSE(o->shown()) << o->name();
            for (SceneObject* o : {g.TBK000, g.TBK001, g.TBKr, g.TBKl}) EXPECT_FALSE(o->shown()) << o->name();
            EXPECT_TRUE(titleButtonsShown(g));
            EXPECT_TRUE(g.xhazimekara->interactable());
            // menuKARA is 1 while the pages were opened from the menu, and TBKpage holds the page.
            // Both must be back at their start, or the next opening would carry on from this one.
            EXPECT_EQ(g.menuKARA, 0);
            EXPECT_EQ(g.TBKpage, 1);
        }
}

// The title buttons disappear at the tap itself here, while continue keeps their pictures up until
// 100 ms.
TEST(TitleRecords, OpensTheRecordsListFromTheTitle) {
    auto g = startedGame();
    GameDirector& d = g->director();
    ASSERT_TRUE(g->tap("hKOUKOU").delivered);
    EXPECT_EQ(d.KIROde, 1);
    EXPECT_EQ(d.TAIkiroDE, 1);
    for (SceneObject* o : {d.SNS, d.start, d.hazimekara, d.TBK, d.hKOUKOU, d.ReviewBO})
        EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_TRUE(d.TBK000->shown());
    EXPECT_EQ(dueTimes(*g, "TBK001time001"), at(500));
    EXPECT_EQ(dueTimes(*g, "KIROrisH01"), at(700));
}

TEST(TitleOtherApps, PanelOpensWithTheCommentLaterAndLinksToTheDeveloperPage) {
    auto g = startedGame();
    GameDirector& d = g->director();
    d.KIBUNgogo();
    EXPECT_TRUE(d.KIBUNw->shown());
    EXPECT_TRUE(d.KIBUNbo->shown());
    EXPECT_TRUE(d.lightBELLaudio->playing());
    // Brackets the delay of the comment: still hidden at 300 ms, shown by 400 ms.
    g->advance(300);
    EXPECT_FALSE(d.KIBUNkome->shown());
    g->advance(100);
    EXPECT_TRUE(d.KIBUNkome->shown());
    ASSERT_TRUE(g->tap("KIBUNbo").delivered);
    EXPECT_TRUE(g->engine().log.contains("url https://play.example.com/store/apps/developer?id=example-developer"));
    // Following the link leaves the panel open; only KIBUNkesi() takes it away.
    EXPECT_TRUE(d.KIBUNw->shown());
    d.KIBUNkesi();
    for (SceneObject* o : {d.KIBUNw, d.KIBUNbo, d.KIBUNkome}) EXPECT_FALSE(o->shown()) << o->name();
}

TEST(TitleSharePanel, CloseButtonGivesTheTitleBack) {
    // The scene lines put the panel's four pieces up at the start, so finding them hidden at the
    // end proves that the close button removed them.
    auto g = startedGame({}, "show SNSmenu\nshow Fsns\nshow Tsns\nshow SNStozi\n");
    GameDirector& d = g->director();
    d.TAIboOFF();
    ASSERT_TRUE(g->tap("SNStozi").delivered);
    EXPECT_TRUE(titleButtonsShown(d));
    for (SceneObject* o : {d.SNSmenu, d.Fsns, d.Tsns, d.SNStozi}) EXPECT_FALSE(o->shown()) << o->name();
}

TEST(StoreLinks, BuiltFromTheSettingsWithEncodedIds) {
    struct Case {
        std::string package, account, host;
        std::string review, developer;
    };
    // The ids are percent-encoded byte by byte in UTF-8, while letters, dots and hyphens stay as
    // they are. "a b&c=d" gives a%20b%26c%3Dd, and the three characters of "ゲーム" give nine
    // escapes, three bytes each. The quote and the brackets are escaped too. A host ending in a
    // slash must not lead to a double slash before "store".
    const Case cases[] = {
        {"com.example.mansion", "example-developer", "https://play.example.com",
         "market://details?id=com.example.mansion",
         "https://play.example.com/store/apps/developer?id=example-developer"},
        {"a b&c=d", "Maker Inc.; rm -rf /", "https://store.test/", "market://details?id=a%20b%26c%3Dd",
         "https://store.test/store/apps/developer?id=Maker%20Inc.%3B%20rm%20-rf%20%2F"},
        {"ゲーム", "'$(x)'", "http://h", "market://details?id=%E3%82%B2%E3%83%BC%E3%83%A0",
         "http://h/store/apps/developer?id=%27%24%28x%29%27"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        Settings s;
        s.packageName = c.package;
        s.developerAccount = c.account;
        s.storeWebHost = c.host;
        // Built by hand in order to pass in the case's own Settings; the in-memory store starts
        // empty.
        Game g(std::make_unique<MemoryPreferences>(), s, sceneSources());
        g.start();
        EXPECT_EQ(g.director().reviewPageUrl(), c.review);
        EXPECT_EQ(g.director().developerPageUrl(), c.developer);
        g.director().openReviewPage();
        g.director().openDeveloperPage();
        EXPECT_TRUE(g.engine().log.contains("url " + c.review));
        EXPECT_TRUE(g.engine().log.contains("url " + c.developer));
    }
}

TEST(TitleLifecycle, ResumeRequestsOneInterstitialAndPauseNone) {
    auto g = startedGame();
    // Empties the log of what starting the game wrote, so that the counts below belong to pause
    // and resume alone.
    g->engine().log.take();
    g->pause();
    EXPECT_TRUE(g->engine().log.take().empty());
    g->resume();
    auto entries = g->engine().log.take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].line(), "ad interstitial GameDirector 0");
}

// Each advertisement point asks for its own kind of advertisement; a missing utility makes it
// ask for nothing, and the step still runs.
TEST(TitleLifecycle, AdvertisementPointsRequestOnlyThroughTheUtilitiesThere) {
    struct Case {
        const char* name;
        const char* step;  // nullptr: the app is resumed
        bool generalUtility;
        bool videoUtilities;
        std::vector<std::string> ads;
    };
    const Case cases[] = {
        {"reward video", "BANAzenXX", true, true, {"reward-video reward-app-id"}},
        {"interstitial video", "BANAzenYY", true, true, {"interstitial-video interstitial-app-id"}},
        {"interstitial advertisement", "BANAzenZZ", true, true, {"interstitial GameDirector 0"}},
        {"interstitial advertisement, no general utility", "BANAzenZZ", false, true, {}},
        {"resume, no general utility", nullptr, false, true, {}},
        {"reward video, utility unbound", "BANAzenXX", true, false, {}},
        {"interstitial video, utility unbound", "BANAzenYY", true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = startedGame();
        GameDirector& d = g->director();
        if (!c.generalUtility) g->engine().ads.removeGeneralUtility();
        if (!c.videoUtilities) {
            // Unbinds both video utilities at once, so neither step can fall back on the other
            // one's utility.
            d.rewardUtility = nullptr;
            d.interstitialUtility = nullptr;
        }
        g->engine().log.take();
        if (c.step)
            EXPECT_TRUE(d.call(c.step));
        else
            g->resume();
        // Gathers the text without its kind: the entry whose line() reads "ad interstitial
        // GameDirector 0" has the text "interstitial GameDirector 0". Other log entries that a
        // step makes are left out.
        std::vector<std::string> ads;
        for (const auto& e : g->engine().log.take())
            if (e.kind == EventLog::Kind::Ad) ads.push_back(e.text);
        EXPECT_EQ(ads, c.ads);
    }
}

// The whole road from a first launch to the game, back to the title and into a second launch.
TEST(TitleRoad, NewGameHowToPagesBackToTitleAndContinueAfterARelaunch) {
    auto g = startedGame();
    GameDirector& d = g->director();
    ASSERT_TRUE(g->tap("hazimekara").delivered);
    // 2500 is just past 2400, when the first page is due.
    g->advance(2500);
    EXPECT_TRUE(d.TBK001->shown());
    EXPECT_TRUE(samePicture(d.TBK001->image().picture(), d.TBKg1));
    EXPECT_FALSE(g->tap("menu").delivered);  // locked under the pages
    // The third turn leaves the last page and ends the tutorial. It also stores sixyoki = 1, which
    // the relaunch at the end depends on.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(g->tap("TBKr").delivered) << i;
    EXPECT_EQ(storeOf(*g).getInt("sixyoki"), 1);
    EXPECT_TRUE(samePicture(d.ga001->image().picture(), d.ga1A));

    ASSERT_TRUE(g->tap("menu").delivered);
    ASSERT_TRUE(g->tap("menuT").delivered);
    ASSERT_EQ(d.alYOU, 6);
    // The video's time is measured from the yes, so the clock is read just before that tap. The
    // log is emptied too, which keeps earlier advertisements out of the list.
    const int64_t t0 = g->engine().scheduler.now();
    g->engine().log.take();
    ASSERT_TRUE(g->tap("Ral").delivered);
    g->advance(2000);
    EXPECT_TRUE(d.ga0->shown());
    EXPECT_FALSE(d.ga001->shown());
    EXPECT_FALSE(d.www->shown());
    EXPECT_TRUE(titleButtonsShown(d));
    EXPECT_TRUE(d.xstart->interactable());
    // The video comes at 2100, shortly after the title is back, so the first 2000 ms do not reach
    // it. Comparing the whole list with at(2100) also fails on a second request.
    g->advance(1000);
    std::vector<int64_t> videos;
    for (const auto& e : g->engine().log.entries())
        if (e.line() == "ad interstitial-video interstitial-app-id") videos.push_back(e.timeMs - t0);
    EXPECT_EQ(videos, at(2100));

    // A second launch on what the first one saved continues on wall 1 without the pages.
    auto second = startedGame(savedValues(*g));
    // The new director knows only what the first game wrote to its store, as after closing and
    // reopening the app.
    GameDirector& d2 = second->director();
    ASSERT_TRUE(d2.xstart->interactable());
    ASSERT_TRUE(second->tap("start").delivered);
    second->advance(2500);
    EXPECT_TRUE(d2.ga001->shown());
    EXPECT_EQ(d2.viewIDO, 1);
    EXPECT_FALSE(d2.TBK001->shown());
    EXPECT_FALSE(d2.TBK000->shown());
    EXPECT_TRUE(second->tap("menu").delivered);
}

TEST(TitleRoad, RecordsResetEndsOnATitleWithoutContinue) {
    auto g = startedGame(kGameInProgress);
    GameDirector& d = g->director();
    d.alYOU = 2;
    d.ALartOP();
    ASSERT_TRUE(g->tap("Ral").delivered);
    // 2300 ms covers both the return to the title and the video that follows it at 2100.
    g->advance(2300);
    EXPECT_TRUE(d.ga0->shown());
    // The picture of continue stays on the title; with no game left to continue, only its button
    // is dead.
    EXPECT_TRUE(d.start->shown());
    EXPECT_FALSE(d.xstart->interactable());
    EXPECT_EQ(d.xTpasen->text(), "0%");
    EXPECT_EQ(g->engine().log.count("ad interstitial-video interstitial-app-id"), 1);
}

// A scratch folder with a stand-in `xdg-open` that writes its argument count and arguments to a file.
class DesktopOpener : public ::testing::Test {
protected:
    // With an empty dir, dir / name would be a relative path and the scripts would land in the
    // working directory, so the test stops here first.
    void SetUp() override { ASSERT_FALSE(dir.empty()); }

    // The script writes to args.tmp and then renames it to args, so a reader that waits for args
    // never finds it half written. The argument follows its count without a trailing newline: one
    // argument "u" gives "1\nu".
    void writeProgram(const std::string& name, bool executable) {
        std::ofstream(dir / name) << "#!/bin/sh\n"
                                  << "echo noise\n"
                                  << "{ printf '%s\\n' \"$#\"; printf '%s' \"$1\"; } > '" << (dir / "args.tmp").string()
                                  << "'\nmv '" << (dir / "args.tmp").string() << "' '" << (dir / "args").string()
                                  << "'\n";
        // Read permission alone leaves a file that exists but cannot be run, which the search has
        // to treat as no opener.
        std::filesystem::permissions(
            dir / name, executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
    }

    // The stand-in runs detached; wait for what it wrote.
    std::string argsWritten() {
        // Polls for at most 1000 × 10 ms = 10 s. If the file never appears, the stream does not
        // open and the result is an empty string, so the comparison in the test fails instead of
        // hanging.
        for (int i = 0; i < 1000 && !std::filesystem::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Must be declared before dir, which is initialised from it.
    mansion::testing::ScratchDir scratch{"mansion-opener"};
    std::filesystem::path dir = scratch.path();
    EventLog log;
    std::ostringstream out;
};

TEST_F(DesktopOpener, HandsTheUrlOverAsOneArgumentWithoutAShell) {
    writeProgram("xdg-open", true);
    // The two colons put two empty entries ahead of the folder, which the search has to pass over.
    DesktopUrlOpener opener(log, &out, "::" + dir.string());
    // A shell would split this at the space and the semicolon and expand the $(id). Arriving
    // whole, with a count of 1, shows that no shell came between.
    const std::string url = "https://store.test/store/apps/developer?id=a b;touch x&$(id)'\"`";
    opener.open(url);
    EXPECT_EQ(argsWritten(), "1\n" + url);
    EXPECT_EQ(out.str(), "");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].line(), "url " + url);
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST_F(DesktopOpener, PrintsTheUrlWhenThereIsNoOpener) {
    struct Case {
        const char* name;
        std::string path;
        std::string url;
    };
    writeProgram("not-executable", false);
    // Leaves a file with the right name that can be read but not run. Renaming needs write
    // permission on the folder, not on the file.
    std::filesystem::rename(dir / "not-executable", dir / "xdg-open");
    const Case cases[] = {
        {"nothing on the path", "/nonexistent-dir", "market://details?id=com.example.mansion"},
        {"empty path", "", "market://details?id=x"},
        {"not executable", dir.string(), "market://details?id=y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is shared by the cases, so it is cleared to keep the previous case's message
        // out of the comparison.
        out.str("");
        DesktopUrlOpener opener(log, &out, c.path);
        opener.open(c.url);
        EXPECT_EQ(out.str(), "open this page: " + c.url + "\n");
        // The url is logged whether or not a program could be started, so the log alone does not
        // tell which of the two happened.
        EXPECT_TRUE(log.contains("url " + c.url));
    }
}

// A url beginning with a dash would be read by xdg-open as one of its options. It takes the
// printed way instead, although a working opener is on the path.
TEST_F(DesktopOpener, NeverStartsTheOpenerOnAnOptionLikeUrl) {
    writeProgram("xdg-open", true);
    DesktopUrlOpener opener(log, &out, dir.string());
    opener.open("--help");
    EXPECT_EQ(out.str(), "open this page: --help\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "args"));
}

TEST_F(DesktopOpener, FindsOnlyExecutablesAndSkipsEmptyEntries) {
    writeProgram("xdg-open", true);
    EXPECT_EQ(DesktopUrlOpener::findProgram("xdg-open", "/nonexistent:" + dir.string()), (dir / "xdg-open").string());
    EXPECT_EQ(DesktopUrlOpener::findProgram("other", dir.string()), "");
    const auto here = std::filesystem::current_path();
    // By POSIX custom an empty path entry means the current folder. Moving to the folder that
    // holds xdg-open makes the check count: a search that followed the custom would find it.
    std::filesystem::current_path(dir);
    EXPECT_EQ(DesktopUrlOpener::findProgram("xdg-open", ":"), "");
    // The working directory belongs to the whole process, so it is put back for the tests that
    // follow. EXPECT_EQ does not leave the function, so this line is reached even when the check
    // fails.
    std::filesystem::current_path(here);
}

}  // namespace
}  // namespace mansion
