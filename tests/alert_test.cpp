/*
 * Exercises the yes/no alert: alYOU holds the mode, ALartOP puts up that mode's question, and a
 * tap on Ral (yes) or Lal (no) runs the answer. The fixture continues a game with saved progress,
 * records and an item, so a test can tell what an answer wipes from what it keeps. Delayed steps
 * are checked by their due times on the scheduler or by advancing the clock, and animations and
 * opened pages through the engine's log. Tests that loop over modes share one game, so each pass
 * first puts back the state it is about to check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::at;
using testing::dueTimes;
using testing::startedGame;
using testing::storeOf;

class Alert : public ::testing::Test {
protected:
    // The parts that appear and vanish with the alert. The dimmer TBK000 is checked apart from
    // them, since some branches hide parts and leave it up.
    std::vector<SceneObject*> pieces() { return {d.Ral, d.Lal, d.WAKUal, d.alT1, d.alT2, d.alT3}; }
    std::vector<SceneObject*> menuItems() { return {d.menuX, d.menuT, d.menuA, d.menuK, d.menuOFF}; }
    std::vector<SceneObject*> titleButtons() { return {d.SNS, d.start, d.hazimekara, d.TBK, d.hKOUKOU, d.ReviewBO}; }
    // The mode has to be set before the call, because ALartOP chooses its lines from alYOU.
    void open(int mode) {
        d.alYOU = mode;
        d.ALartOP();
    }
    // Closed means mode 0, every part hidden and each line holding a single space rather than an
    // empty string. The dimmer must be hidden as well as having its fade-out as the last clip.
    void expectClosed() {
        EXPECT_EQ(d.alYOU, 0);
        EXPECT_FALSE(d.TBK000->shown());
        EXPECT_EQ(d.ATBK000->lastClip(), "ATBK000fadeOut");
        for (SceneObject* o : pieces()) EXPECT_FALSE(o->shown()) << o->name();
        for (TextLabel* l : {d.xalT1, d.xalT2, d.xalT3}) EXPECT_EQ(l->text(), " ");
    }
    // Reads the log without emptying it, so in a loop it covers everything since the last take(),
    // earlier passes included.
    std::vector<std::string> urls() {
        std::vector<std::string> out;
        for (const auto& e : game->engine().log.entries())
            if (e.kind == EventLog::Kind::Url) out.push_back(e.text);
        return out;
    }

    // Save code 6 in slot 0 is the coin. The two records, 5 and 1, are the only nonzero ones
    // loaded, which the totals further down rely on.
    std::unique_ptr<Game> game = startedGame({{"sixyoki", 1},
                                              {"HINT1", 5},
                                              {"KIROpoiYOU2", 5},
                                              {"KIROpoiYOU13", 1},
                                              {"item22[5]", 1},
                                              {"boxIN0", 6},
                                              {"repN", 2}});
    // Must stay below game: members are initialised in declaration order, and this reference is
    // taken from it.
    GameDirector& d = game->director();
};

// Modes 0, 8 and -1 have no question, yet the alert still opens with all its parts and three blank
// lines.
TEST_F(Alert, EachModeAsksItsQuestionAndClosingBlanksIt) {
    struct Case {
        int mode;
        const char *l1, *l2, *l3;
    };
    const Case cases[] = {
        {0, " ", " ", " "},
        {1, "初めから遊びますか？", "現在のセーブデータは消去されます。", "※達成記録は消えません。"},
        {2, "達成記録をリセットしますか？", "達成率を０％にし、", "タイトル画面に戻ります。"},
        {3, "脱出おめでとうございます!", "よろしければレビューを書いて頂けませんか？", "今後の開発の参考に致します。"},
        {4, "レビュー画面に飛びますか？？", "ご意見・ご感想", "いただけると嬉しいです。"},
        {5, "レビュー画面に飛びますか？？", "ご意見・ご感想", "いただけると嬉しいです。"},
        {6, "タイトルへ戻りますか？", "データは自動保存されています。", " "},
        {7, "ストアに移動しますか？", "他の作成アプリをご紹介", " "},
        {8, " ", " ", " "},
        {-1, " ", " ", " "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Drops the fade-out left by the previous pass, so the single entry expected below can
        // only come from this opening.
        game->engine().log.take();
        open(c.mode);
        EXPECT_EQ(d.xalT1->text(), c.l1);
        EXPECT_EQ(d.xalT2->text(), c.l2);
        EXPECT_EQ(d.xalT3->text(), c.l3);
        EXPECT_TRUE(d.TBK000->shown());
        for (SceneObject* o : pieces()) EXPECT_TRUE(o->shown()) << o->name();
        auto log = game->engine().log.take();
        ASSERT_EQ(log.size(), 1u);  // the opener plays its own sound; the alert only fades the dimmer
        EXPECT_EQ(log[0].line(), "clip TBK000 ATBK000fadeIn");
        d.ALartCL();
        expectClosed();
    }
}

// The store the developer-page question names is a setting, like the publisher's names.
TEST(AlertStoreName, TheDeveloperPageQuestionNamesTheConfiguredStore) {
    Settings settings;
    settings.storeName = "アプリ市場";
    // Settings go in at construction, so this test builds its own game instead of using the
    // fixture's, where mode 7 says ストア.
    Game game(std::make_unique<MemoryPreferences>(), settings, testing::sceneSources());
    game.start();
    GameDirector& d = game.director();
    d.alYOU = 7;
    d.ALartOP();
    EXPECT_EQ(d.xalT1->text(), "アプリ市場に移動しますか？");
}

TEST_F(Alert, StorePageModesOpenTheirPageEarnRecord33AndGiveTheButtonsBack) {
    const std::string review = "market://details?id=com.example.mansion";
    const std::string developer = "https://play.example.com/store/apps/developer?id=example-developer";
    struct Case {
        int mode;
        std::string url;
        int record33;
    };
    for (const Case& c : {Case{3, review, 3}, Case{4, review, 3}, Case{5, review, 3}, Case{7, developer, 0}}) {
        SCOPED_TRACE(c.mode);
        // Zeroes the record in both the director and the store, so a 3 found after the tap was
        // earned in this pass and mode 7 is seen to earn nothing.
        d.KIROpoiYOU33 = 0;
        d.SAVE();
        // Everything an answer might give back is taken away first. What returns then depends on
        // the mode alone: xboTAI2 for 3, the menu for 5, the title buttons for 4 and 7.
        for (Button* b : {d.xboTAI2, d.xboCma, d.xboCre}) b->setInteractable(false);
        d.TAIboOFF();
        d.showMenuItems(false);
        // Leaves only what the opening and the tap log, so the page list must hold exactly one
        // address.
        game->engine().log.take();
        open(c.mode);
        ASSERT_TRUE(game->tap("Ral").delivered);
        std::vector<std::string> opened;
        for (const auto& e : game->engine().log.take())
            if (e.kind == EventLog::Kind::Url) opened.push_back(e.text);
        EXPECT_EQ(opened, std::vector<std::string>{c.url});
        EXPECT_EQ(d.KIROpoiYOU33, c.record33);
        EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU33"), c.record33);  // kept at once
        EXPECT_EQ(d.xboTAI2->interactable(), c.mode == 3);
        EXPECT_EQ(d.menuX->shown(), c.mode == 5);
        EXPECT_EQ(d.hKOUKOU->shown(), c.mode == 4 || c.mode == 7);
        expectClosed();
    }
}

// Each mode's No restores the buttons of the screen its question belongs to: the title for 1, 4
// and 7, the book for 2, the menu for 5 and 6. Mode 0 restores nothing.
TEST_F(Alert, NoGivesBackWhatTheOpenerTookAway) {
    struct Case {
        int mode;
        bool saves;
    };
    for (Case c : {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, false}, Case{5, true}, Case{6, true},
                   Case{7, false}, Case{0, false}}) {
        SCOPED_TRACE(c.mode);
        for (Button* b : {d.xKIRObo, d.xKIROrese, d.xmbookNO4, d.xboTAI2, d.xboCma, d.xboCre})
            b->setInteractable(false);
        d.TAIboOFF();
        d.showMenuItems(false);
        // A save writes what changed since the last one: change a saved field to see it.
        storeOf(*game).setInt("HINT1", 0);
        // A different value for each mode, never 0: after mode 2 the store must hold 12, while
        // after mode 1, which does not save, it still holds the 0 written above.
        d.HINT1 = 10 + c.mode;
        open(c.mode);
        ASSERT_TRUE(game->tap("Lal").delivered);
        EXPECT_EQ(storeOf(*game).getInt("HINT1"), c.saves ? 10 + c.mode : 0);
        EXPECT_EQ(d.hazimekara->shown(), c.mode == 1 || c.mode == 4 || c.mode == 7);
        EXPECT_EQ(d.start->shown(), c.mode == 1 || c.mode == 4 || c.mode == 7);
        EXPECT_EQ(d.xKIROrese->interactable(), c.mode == 2);
        EXPECT_EQ(d.xmbookNO4->interactable(), c.mode == 2);
        EXPECT_EQ(d.xboCre->interactable(), c.mode == 3);
        EXPECT_EQ(d.menuOFF->shown(), c.mode == 5 || c.mode == 6);
        // The log is not emptied inside this loop, so this also covers the passes before.
        EXPECT_TRUE(urls().empty());
        expectClosed();
        // The game itself is untouched.
        EXPECT_EQ(d.sixyoki, 1);
        EXPECT_EQ(d.HINT1, 10 + c.mode);
    }
}

TEST_F(Alert, YesOnANewGameKeepsTheRecordsAndStartsTheTransition) {
    // Goes through the title's own button instead of open(), which also checks that the button
    // selects mode 1.
    ASSERT_TRUE(game->tap("hazimekara").delivered);
    ASSERT_EQ(d.alYOU, 1);
    // Any nonzero value will do; it makes the reset to 0 visible.
    d.boSjo = 4;
    ASSERT_TRUE(game->tap("Ral").delivered);
    expectClosed();
    EXPECT_EQ(d.sixyoki, 0);
    EXPECT_EQ(d.boSjo, 0);
    EXPECT_EQ(d.TBKOR, 1);
    // The hint stage restarts at 1, not 0; the save had it at 5.
    EXPECT_EQ(d.HINT1, 1);
    EXPECT_EQ(d.box[0], "空");
    EXPECT_EQ(d.item22[5], 0);
    EXPECT_EQ(d.KIROpoiYOU2, 5);
    EXPECT_EQ(d.KIROpoiYOU13, 1);
    EXPECT_TRUE(d.TAIm01audio->playing());
    EXPECT_EQ(dueTimes(*game, "ST1"), at(100));
    EXPECT_EQ(dueTimes(*game, "ST2"), at(900));
    EXPECT_EQ(dueTimes(*game, "ST3"), at(1200));
    EXPECT_EQ(dueTimes(*game, "ST4"), at(2000));
    game->advance(900);
    // A new game: the how-to pages follow.
    EXPECT_TRUE(d.ga001->shown());
    EXPECT_EQ(dueTimes(*game, "TBK001time"), at(2400));
    d.KIROpoint();
    // The total is worked out from the surviving records: 5 + 1 = 6.
    EXPECT_EQ(d.KOROpoi, 6);
}

TEST_F(Alert, YesOnTheRecordsResetWipesRecordsAndGameAndReturnsToTheTitle) {
    // Fills the first and last records, 0 and 36, besides the two from the save, so a wipe that
    // stops short at either end fails the loop below.
    d.KIROpoiYOU0 = 9;
    d.KIROpoiYOU36 = 15;
    d.KOROpoi = 21;
    d.menu->show();
    d.showMenuItems(true);
    d.xstart->setInteractable(false);
    open(2);
    ASSERT_TRUE(game->tap("Ral").delivered);
    expectClosed();
    EXPECT_EQ(d.KOROpoi, 0);
    // All 37 records must be zero in memory and in the store; otherwise a relaunch would bring
    // them back.
    for (int r = 0; r <= 36; ++r) {
        EXPECT_EQ(d.recordField(r), 0) << r;
        EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU" + std::to_string(r)), 0) << r;
    }
    EXPECT_EQ(d.xPsen->text(), "0%");
    EXPECT_EQ(d.sixyoki, 0);
    EXPECT_EQ(storeOf(*game).getInt("sixyoki"), 0);
    EXPECT_EQ(storeOf(*game).getInt("boxIN0"), 0);
    EXPECT_EQ(storeOf(*game).getInt("repN"), 0);
    EXPECT_EQ(d.HINT1, 1);
    EXPECT_EQ(d.TBKOR, 1);
    EXPECT_FALSE(d.menu->shown());
    for (SceneObject* o : menuItems()) EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_TRUE(d.xstart->interactable());  // until the title is drawn again
    EXPECT_EQ(dueTimes(*game, "ST1G"), at(100));
    EXPECT_EQ(dueTimes(*game, "bookGO5xKESI"), at(400));
    EXPECT_EQ(dueTimes(*game, "ST2C"), at(900));
    EXPECT_EQ(dueTimes(*game, "ST3G"), at(1200));
    EXPECT_EQ(dueTimes(*game, "ST4G"), at(2000));
    EXPECT_EQ(dueTimes(*game, "BANAzenYY"), at(2300));

    game->engine().log.take();
    // Stops exactly on the due time of BANAzenYY. The video must already be logged, once, and
    // stamped 2300.
    game->advance(2300);
    int videos = 0;
    for (const auto& e : game->engine().log.entries())
        if (e.line() == "ad interstitial-video interstitial-app-id") {
            ++videos;
            EXPECT_EQ(e.timeMs, 2300);
        }
    EXPECT_EQ(videos, 1);
}

TEST_F(Alert, YesOnBackToTitleKeepsTheGameAndSchedulesTheVideoLater) {
    d.menu->show();
    d.showMenuItems(true);
    open(6);
    // The store is overwritten behind the director's back, so finding 7 there after the tap proves
    // that this answer saved.
    storeOf(*game).setInt("HINT1", 0);
    d.HINT1 = 7;  // a save writes what changed since the last one
    ASSERT_TRUE(game->tap("Ral").delivered);
    expectClosed();
    EXPECT_EQ(storeOf(*game).getInt("HINT1"), 7);
    EXPECT_EQ(d.sixyoki, 1);
    EXPECT_EQ(d.box[0], "コイン");
    EXPECT_FALSE(d.menu->shown());
    for (SceneObject* o : menuItems()) EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_TRUE(d.xstart->interactable());
    EXPECT_TRUE(d.TAIm01audio->playing());
    EXPECT_EQ(dueTimes(*game, "ST1G"), at(100));
    EXPECT_EQ(dueTimes(*game, "ST2C"), at(900));
    EXPECT_EQ(dueTimes(*game, "ST3G"), at(1200));
    EXPECT_EQ(dueTimes(*game, "ST4G"), at(2000));
    // 200 ms earlier than after a records reset, where the same step is due at 2300.
    EXPECT_EQ(dueTimes(*game, "BANAzenYY"), at(2100));
    // This step belongs to the records reset, which puts it at 400; a plain return to the title
    // must not schedule it.
    EXPECT_EQ(game->engine().scheduler.pending("bookGO5xKESI"), 0u);
}

TEST_F(Alert, HintReplayBranchPointsTheBuffersAtTheHintPages) {
    // These two values divert the Yes: instead of mode 6's return to the title, it replays hint 9.
    d.GSnandazo = 1;
    d.GSdore = 9;
    // A buffer still pointing at a page of an earlier hint: that page must keep its cells.
    d.SSS1H00 = d.S1xHS01x0;
    // Copies the cells before the tap. SSS1H00 shares its array with this page, so filling the
    // buffer cell by cell instead of repointing it would overwrite hint 1.
    const std::vector<std::string> earlier = d.S1xHS01x0.cells();
    open(6);
    ASSERT_TRUE(game->tap("Ral").delivered);
    EXPECT_EQ(d.S1xHS01x0.cells(), earlier);
    // sameArray asks whether both names refer to one array, not whether the texts match. Pages 0,
    // 3 and 6 are sampled across the two lines.
    EXPECT_TRUE(d.SSS1H00.sameArray(d.S1xHS09x0));
    EXPECT_TRUE(d.SSS2H03.sameArray(d.S2xHS09x3));
    EXPECT_TRUE(d.SSS1H06.sameArray(d.S1xHS09x6));
    EXPECT_TRUE(d.SSS2H06.sameArray(d.S2xHS09x6));
    EXPECT_TRUE(d.SSS1.sameArray(d.SSS1m1no2));
    EXPECT_TRUE(d.SSS2.sameArray(d.SSS2m1no2));
    EXPECT_EQ(d.SHnagasa, 7);
    EXPECT_EQ(d.GnoST, 10);
    EXPECT_TRUE(samePicture(d.hintoG->image().picture(), d.hintoG09));
    EXPECT_TRUE(samePicture(d.MGMG->image().picture(), d.MG01A));
    EXPECT_TRUE(d.TNhane->shown());
    EXPECT_TRUE(d.wing->shown());
    for (SceneObject* o : pieces()) EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_FALSE(d.TBK000->shown());
    // Not closed: the mode and its lines stay, and the mode's own action does not run.
    EXPECT_EQ(d.alYOU, 6);
    EXPECT_EQ(d.xalT1->text(), "タイトルへ戻りますか？");
    // ST1G is the first step of the return to the title, due at 100 when mode 6 runs its own
    // action.
    EXPECT_EQ(game->engine().scheduler.pending("ST1G"), 0u);
    EXPECT_EQ(dueTimes(*game, "bookSSSx1KB"), at(500));
    EXPECT_EQ(dueTimes(*game, "bookNO2yes"), at(3000));
}

// Uses mode 4 throughout because its own Yes would open the review page: an empty address list
// shows that the branch replaced that action.
TEST_F(Alert, OtherAlternativeBranchesOnlyHideParts) {
    struct Case {
        const char* name;
        int gsNandazo, gsDore, noThree;
        const char* answer;
        bool dimmer, noButton, bookButtons;
    };
    const Case cases[] = {
        {"replay without a hint", 1, 0, 0, "Ral", false, false, false},
        {"replay, No", 1, 9, 0, "Lal", true, false, false},
        {"back to the book menu", 0, 0, 1, "Ral", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.GSnandazo = c.gsNandazo;
        d.GSdore = c.gsDore;
        d.mbookNO3poi = c.noThree;
        d.xmbookNO3->setInteractable(false);
        d.xmbookNO4->setInteractable(false);
        // Kept for comparison, since the full hint replay sets this field and these branches must
        // leave it alone.
        const int shStage = d.SHnagasa;
        open(4);
        ASSERT_TRUE(game->tap(c.answer).delivered);
        EXPECT_EQ(d.TBK000->shown(), c.dimmer);
        EXPECT_EQ(d.Lal->shown(), c.noButton);
        EXPECT_FALSE(d.Ral->shown());
        EXPECT_FALSE(d.WAKUal->shown());
        EXPECT_EQ(d.xmbookNO4->interactable(), c.bookButtons);
        EXPECT_EQ(d.alYOU, 4);
        EXPECT_EQ(d.SHnagasa, shStage);
        EXPECT_TRUE(urls().empty());
        // Without a name, pending() counts every scheduled step, so these branches may start
        // nothing delayed.
        EXPECT_EQ(game->engine().scheduler.pending(), 0u);
        // The branches leave the mode set and may leave parts on screen, so the alert is closed
        // here before the next case opens it.
        d.ALartCL();
    }
}

}  // namespace
}  // namespace mansion
