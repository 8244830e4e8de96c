/*
 * Tests the shared pair of page arrows in its three uses: the how-to pages, the records list and
 * the binder's report reader. The first tests set the director's fields directly or tap the title,
 * turn pages by tapping, and compare pictures, flags and engine log lines. The later fixture tests
 * reach the same screens through taps from saved games and open another screen before the clock
 * moves on from a close. Time passes only where a test advances it, so a check straight after a
 * tap sees the state before the close's 10 ms step has run.
 */
#include <gtest/gtest.h>

#include "director/fields.h"
#include "scene/game.h"
#include "tests/house_fixture.h"
#include "tests/play_support.h"

namespace mansion {
namespace {

struct Viewer {
    std::unique_ptr<Game> game = std::make_unique<Game>(std::make_unique<MemoryPreferences>());
    // Members are initialised in the order they are declared, so this must stay below game, which
    // it refers into.
    GameDirector& d = game->director();
    Viewer() { game->start(); }
    std::string pictureOf(SceneObject* o) const {
        Picture* p = o->image().picture();
        return p ? p->name : "none";
    }
    // True when the game delivered the tap. The tests assert on it, since a refused tap would
    // otherwise leave the old state to be checked as if it were new.
    bool tap(const char* name) { return game->tap(name).delivered; }
    int storedInt(const std::string& key) const { return game->engine().store->getInt(key); }
    // Empties the engine's log into plain text. Tests take the log just before a tap, so that the
    // comparison holds what that tap caused and nothing from earlier.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& e : game->engine().log.take()) out.push_back(e.line());
        return out;
    }
};

TEST(PagedViewer, HowToPagesFromTheTitleTurnBothWaysAndClose) {
    Viewer v;
    GameDirector& d = v.d;
    // Set to 1 beforehand so that the 0 expected below proves the tap on the title button cleared
    // it.
    d.TBKOR = 1;
    ASSERT_TRUE(v.tap("TBK"));
    EXPECT_EQ(d.TBKOR, 0);
    EXPECT_FALSE(d.TBK->shown());
    EXPECT_TRUE(d.TBK000->shown());
    EXPECT_FALSE(d.TBK001->shown());
    // The tap brings up only TBK000; the page itself follows from a timed step, which this wait
    // lets run.
    v.game->advance(1000);
    EXPECT_TRUE(d.TBK001->shown());
    EXPECT_TRUE(d.lightBELLaudio->playing());
    EXPECT_FLOAT_EQ(d.lightBELLaudio->volume(), 1.2f);

    struct Step {
        const char* arrow;
        const char* page;
        const char* rightFace;
        bool leftShown;
    };
    // The walk goes 1, 2, 3, 2, 1, 2, 3. It crosses each page boundary in both directions and ends
    // on page 3, where the right arrow has its closing face TBKo. A null arrow checks the page as
    // it opened, without a tap.
    const Step steps[] = {
        {nullptr, "TBKg1", "TBKor", false}, {"TBKr", "TBKg2", "TBKor", true},  {"TBKr", "TBKg3", "TBKo", true},
        {"TBKl", "TBKg2", "TBKor", true},   {"TBKl", "TBKg1", "TBKor", false}, {"TBKr", "TBKg2", "TBKor", true},
        {"TBKr", "TBKg3", "TBKo", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.arrow ? s.arrow : "open") + " to " + s.page);
        if (s.arrow) {
            v.game->engine().log.take();
            ASSERT_TRUE(v.tap(s.arrow));
            EXPECT_EQ(v.lines(), std::vector<std::string>{"sound audioSource Tpiaudio"});
        }
        EXPECT_EQ(v.pictureOf(d.TBK001), s.page);
        EXPECT_EQ(v.pictureOf(d.TBKr), s.rightFace);
        EXPECT_TRUE(d.TBKr->shown());
        EXPECT_EQ(d.TBKl->shown(), s.leftShown);
    }
    EXPECT_EQ(d.TBKpage, 3);

    v.game->engine().log.take();
    ASSERT_TRUE(v.tap("TBKr"));
    // The page number is back at 1 at once, before the page is hidden, so the next opening starts
    // from the first page.
    EXPECT_EQ(d.TBKpage, 1);
    EXPECT_TRUE(d.TBK->shown());
    EXPECT_EQ(d.sixyoki, 0);
    EXPECT_TRUE(d.TBK001->shown());  // the page goes 10 ms later
    v.game->advance(10);
    for (SceneObject* o : {d.TBK001, d.TBK000, d.TBKr, d.TBKl}) EXPECT_FALSE(o->shown()) << o->name();
    // The tap's sound and the closing clips come in this order. The left arrow is hidden too, but
    // no clip is expected for it.
    EXPECT_EQ(v.lines(), (std::vector<std::string>{"sound audioSource Tnoaudio", "clip TBK001 ATBK001zoomOut",
                                                   "clip TBKr ATBKrzoomOut"}));
}

// What closing restores depends on where the viewer was opened from; exactly one restore runs.
TEST(PagedViewer, ClosingRestoresOnlyWhatItsOpenerLeft) {
    struct Case {
        const char* from;
        // The flags an opener leaves behind, which together select the restore when the viewer
        // closes.
        int kiroDe, taiKiroDe, tbkor, menuKara;
        // expected afterwards
        int sixyoki;
        bool inputUnlocked, slotsOn, titleButtons, menuShown, bookButtons;
    };
    // KIROde is decisive first: at 1 the records list is closing, and TAIkiroDE tells the title
    // (1) from the book (0). With KIROde at 0, menuKARA 1 means the menu, even though TBKOR is 1
    // as well; otherwise TBKOR tells a new game (1) from the title (0).
    const Case cases[] = {
        {"title how-to", 0, 0, 0, 0, 0, false, true, true, false, false},
        {"new game how-to", 0, 0, 1, 0, 1, true, true, false, false, false},
        {"menu how-to", 0, 0, 1, 1, 1, false, false, false, true, false},
        // After a records reset the game is gone but TBKOR still says 1.
        {"title records", 1, 1, 1, 0, 0, false, true, true, false, false},
        {"book records", 1, 0, 1, 0, 0, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Viewer v;
        GameDirector& d = v.d;
        // Everything the cases look at starts switched off, so a button found on after the tap was
        // restored by the close, and one that belongs to another opener shows up as a failure.
        d.boOFF();
        d.boxENon();
        d.TAIboOFF();
        for (Button* b : {d.xKIRObo, d.xKIROrese, d.xmbookNO4}) b->setInteractable(false);
        d.sixyoki = 0;
        d.KIROde = c.kiroDe;
        d.TAIkiroDE = c.taiKiroDe;
        d.TBKOR = c.tbkor;
        d.menuKARA = c.menuKara;
        if (c.kiroDe) {
            // The opening steps are called directly instead of waiting for their timers, so the
            // flags set above are the ones the close reads.
            d.TBK001time001();
            d.KIROrisH01();
        } else {
            d.TBK001time();
        }
        // Jumps to the last page, so the single right tap below closes the viewer instead of
        // turning a page.
        d.TBKpage = 3;

        ASSERT_TRUE(v.tap("TBKr"));
        EXPECT_EQ(d.sixyoki, c.sixyoki);
        EXPECT_EQ(v.storedInt("sixyoki"), c.sixyoki);
        EXPECT_EQ(d.xboL->interactable(), c.inputUnlocked);
        EXPECT_EQ(d.xmenu->interactable(), c.inputUnlocked);
        EXPECT_EQ(d.xbox0->interactable(), c.slotsOn);
        EXPECT_EQ(d.hazimekara->shown(), c.titleButtons);
        EXPECT_EQ(d.menuX->shown(), c.menuShown);
        EXPECT_EQ(d.menuK->shown(), c.menuShown);
        EXPECT_EQ(d.xKIRObo->interactable(), c.bookButtons);
        EXPECT_EQ(d.xmbookNO4->interactable(), c.bookButtons);
        // The opener's flags must be cleared by the close, or the next viewer would be restored as
        // if it had been opened from the old place.
        EXPECT_EQ(d.KIROde, 0);
        EXPECT_EQ(d.TAIkiroDE, 0);
        EXPECT_EQ(d.menuKARA, 0);
        EXPECT_EQ(d.TBKpage, 1);
        EXPECT_FALSE(d.KIROw1->shown());
        EXPECT_FALSE(d.KIROc12->shown());
    }
}

TEST(PagedViewer, RecordsListFillsEachPageFromTheCurrentRecords) {
    Viewer v;
    GameDirector& d = v.d;
    // Twelve records fill a page, so record 14 is row 2 of page 2 (14 - 12) and record 36 is row
    // 12 of page 3 (36 - 24). The values 3, 1 and 15 differ because any of them counts as earned.
    d.KIROpoiYOU1 = 3;
    d.KIROpoiYOU14 = 1;
    d.KIROpoiYOU36 = 15;
    d.TBK001time001();
    EXPECT_EQ(d.KIROde, 1);
    EXPECT_EQ(v.pictureOf(d.TBK001), "KIROris");
    d.KIROrisH01();

    struct Row {
        TextLabel* label;
        SceneObject* mark;
        std::string text;
        bool earned;
    };
    // Checks the given rows for text, colour and mark together, then the first and last rows of
    // the page for being on screen.
    auto check = [&](const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.text);
            EXPECT_EQ(r.label->text(), r.text);
            EXPECT_EQ(r.label->colour(), r.earned ? kYellow : kWhite);
            EXPECT_EQ(v.pictureOf(r.mark), r.earned ? "KIROcheYES" : "KIROcheNO");
        }
        for (SceneObject* o : {d.KIROw1, d.KIROw12, d.KIROc1, d.KIROc12}) EXPECT_TRUE(o->shown()) << o->name();
    };
    check({{d.xKIROw1, d.KIROc1, "：導きの書を開く", true},
           {d.xKIROw2, d.KIROc2, "：アイテム①", false},
           {d.xKIROw12, d.KIROc12, "：閉ざされた道を開け", false}});

    ASSERT_TRUE(v.tap("TBKr"));
    // A hint not yet earned is listed under a plain number, and its real title appears once it is
    // earned. The numbering runs on across pages: row 12 here is hint 12 and row 1 of the next
    // page is hint 13.
    check({{d.xKIROw1, d.KIROc1, "：助言その１", false},
           {d.xKIROw2, d.KIROc2, "：助言(３つのボタン編)を聞く", true},
           {d.xKIROw12, d.KIROc12, "：助言その１２", false}});

    ASSERT_TRUE(v.tap("TBKr"));
    EXPECT_EQ(v.pictureOf(d.TBKr), "TBKo");
    check({{d.xKIROw1, d.KIROc1, "：助言その１３", false}, {d.xKIROw12, d.KIROc12, "：無事に脱出成功！！", true}});

    // Turning back refills from the values as they are now.
    d.KIROpoiYOU14 = 0;
    d.KIROpoiYOU13 = 1;
    ASSERT_TRUE(v.tap("TBKl"));
    EXPECT_EQ(v.pictureOf(d.TBK001), "KIROris");
    // Rows 1 and 2 have swapped state since page 2 was last shown: record 13 has gained its title,
    // and record 14 is back to its number.
    check({{d.xKIROw1, d.KIROc1, "：助言(赤花瓶の台座編)を聞く", true}, {d.xKIROw2, d.KIROc2, "：助言その２", false}});
    ASSERT_TRUE(v.tap("TBKl"));
    EXPECT_FALSE(d.TBKl->shown());
    check({{d.xKIROw1, d.KIROc1, "：導きの書を開く", true}});
}

// The reader as the binder's read button leaves it, reports on binder pages in `labels`.
void openReader(Viewer& v, int repN, const std::vector<const char*>& labels) {
    GameDirector& d = v.d;
    d.repN = repN;
    // Binder pages count from 1 and the vector from 0, hence the added one.
    for (size_t k = 0; k < labels.size(); ++k) d.binderLabel(static_cast<int>(k) + 1) = labels[k];
    // Locks the slots and the close-up's two buttons as reading does, which gives
    // expectReaderClosed something to see unlocked.
    d.boxEN();
    d.xrepYOMU->setInteractable(false);
    d.xbatu->setInteractable(false);
    // The arrows are shared with the how-to pages and the records list; this flag at 1 makes their
    // taps turn reports instead.
    d.repDA = 1;
    d.repNOpage = 1;
    // With a single report the first page is also the last, so the right arrow starts with its
    // closing face.
    d.TBKr->image().setPicture(repN == 1 ? d.TBKo : d.TBKor);
    if (Picture* p = d.reportPicture(d.repKI1)) d.GArYOMU->image().setPicture(p);
    for (SceneObject* o : {d.TBKr, d.GArYOMU, d.GArYOMUx}) o->show();
}

// Call it straight after the closing tap: the reader is expected to be gone at once, unlike the
// how-to pages, which are hidden 10 ms later.
void expectReaderClosed(Viewer& v) {
    GameDirector& d = v.d;
    for (SceneObject* o : {d.TBKr, d.TBKl, d.GArYOMU, d.GArYOMUx}) EXPECT_FALSE(o->shown()) << o->name();
    EXPECT_EQ(d.repDA, 0);
    EXPECT_EQ(d.repNOpage, 0);
    EXPECT_TRUE(d.xbox3->interactable());
    EXPECT_TRUE(d.xrepYOMU->interactable());
    EXPECT_TRUE(d.xbatu->interactable());
}

TEST(ReportReader, PagesThroughTheFoundReportsInBinderOrder) {
    Viewer v;
    GameDirector& d = v.d;
    // Three reports are filed on pages 1 to 3, and ⓪ marks a page without one. Page 2 must show
    // report 3, because the reader follows the binder's pages and not the report numbers.
    openReader(v, 3, {"①", "③", "⑤", "⓪", "⓪", "⓪"});
    struct Step {
        const char* arrow;
        const char* page;
        const char* rightFace;
        bool leftShown;
        int pageNo;
        bool leftArrowZooms;  // leaving page 1 brings the left arrow in with its clip
    };
    const Step steps[] = {
        {nullptr, "GArYOMU1", "TBKor", false, 1, false}, {"TBKr", "GArYOMU3", "TBKor", true, 2, true},
        {"TBKr", "GArYOMU5", "TBKo", true, 3, false},    {"TBKl", "GArYOMU3", "TBKor", true, 2, false},
        {"TBKl", "GArYOMU1", "TBKor", false, 1, false},  {"TBKr", "GArYOMU3", "TBKor", true, 2, true},
        {"TBKr", "GArYOMU5", "TBKo", true, 3, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.arrow ? s.arrow : "open") + " to " + s.page);
        // Taken on every round, including the opening one, so that lines logged during setup do
        // not reach the first tap's comparison.
        v.game->engine().log.take();
        if (s.arrow) {
            ASSERT_TRUE(v.tap(s.arrow));
            std::vector<std::string> expected{"sound audioSource Papaudio"};
            if (s.leftArrowZooms) expected.push_back("clip TBKl ATBKrzoomIn");
            EXPECT_EQ(v.lines(), expected);
        }
        EXPECT_EQ(v.pictureOf(d.GArYOMU), s.page);
        EXPECT_EQ(v.pictureOf(d.TBKr), s.rightFace);
        EXPECT_EQ(d.TBKl->shown(), s.leftShown);
        EXPECT_EQ(d.repNOpage, s.pageNo);
    }
    ASSERT_TRUE(v.tap("TBKr"));
    expectReaderClosed(v);
    EXPECT_FALSE(d.TBK000->shown());
}

TEST(ReportReader, PageWithoutAReportKeepsThePictureBeforeIt) {
    Viewer v;
    // The count says three pages but the middle one holds no report. The page number still moves
    // to 2 while report 2's picture stays, and the next tap goes on to report 6.
    openReader(v, 3, {"②", "⓪", "⑥"});
    ASSERT_TRUE(v.tap("TBKr"));
    EXPECT_EQ(v.pictureOf(v.d.GArYOMU), "GArYOMU2");
    EXPECT_EQ(v.d.repNOpage, 2);
    ASSERT_TRUE(v.tap("TBKr"));
    EXPECT_EQ(v.pictureOf(v.d.GArYOMU), "GArYOMU6");
}

// A report count the binder cannot hold (a damaged save) must not keep the reader on screen:
// above six it reads as six, with the closing face on the sixth page.
TEST(ReportReader, ClosesAtTheLastReportWhateverTheCount) {
    for (int repN : {0, -2, 1, 2, 6, 8, 2147483647}) {
        SCOPED_TRACE(repN);
        Viewer v;
        openReader(v, repN, {"①", "②", "③", "④", "⑤", "⑥"});
        // The number of right taps needed to close: 0 and -2 give 1, 2 gives 2, and 8 and the
        // largest int give 6. All taps but the last must leave the reader open.
        const int taps = std::clamp(repN, 1, 6);
        for (int t = 1; t < taps; ++t) {
            ASSERT_TRUE(v.tap("TBKr"));
            EXPECT_EQ(v.d.repDA, 1) << "closed early at tap " << t;
        }
        if (taps == 6) {
            EXPECT_EQ(v.pictureOf(v.d.TBKr), "TBKo");
        }
        ASSERT_TRUE(v.tap("TBKr"));
        expectReaderClosed(v);
    }
}

// A new game opens the how-to pages by itself; closing them hands the house to the player.
TEST(PagedViewer, NewGameHowToPagesLeadIntoWallOne) {
    Viewer v;
    GameDirector& d = v.d;
    ASSERT_TRUE(v.tap("hazimekara"));
    v.game->advance(2500);
    EXPECT_EQ(v.pictureOf(d.TBK001), "TBKg1");
    // Two taps turn to page 3 and the third closes.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(v.tap("TBKr")) << k;
    EXPECT_EQ(v.storedInt("sixyoki"), 1);
    EXPECT_EQ(v.pictureOf(d.ga001), "ga1A");
    EXPECT_TRUE(d.ga001->shown());
    v.game->advance(10);
    EXPECT_FALSE(d.TBK000->shown());
    ASSERT_TRUE(v.tap("boR"));
    // Right from wall 1 wraps round to wall 4; the two left taps then pass wall 1 and end on wall
    // 2.
    EXPECT_EQ(d.viewIDO, 4);
    ASSERT_TRUE(v.tap("boL"));
    ASSERT_TRUE(v.tap("boL"));
    EXPECT_EQ(d.viewIDO, 2);
    EXPECT_TRUE(v.tap("menu"));
}

// The viewer's close hides its dimmer, page and arrows 10 ms after the tap. Whatever shows them
// again in that frame ends the close first, or the late step takes them from under the new screen.
class ViewerClosing : public ::testing::Test, protected testing::House {
public:
    GameDirector& d() { return game->director(); }
    void settle(int64_t ms) { game->advance(ms); }
    // Pages from page 1 to page 3, where the right arrow closes.
    void toLastPage() {
        tap("TBKr");
        tap("TBKr");
        // A failed assertion here returns from this helper only, and the calling test carries on.
        ASSERT_EQ(picture("TBKr"), "TBKo");
    }
    // The binder in slot 0 with report ① filed, at wall 1.
    void continueWithBinder() { continueGame(testing::kBinderSaved, 2100); }
    void atTitle() {
        game = testing::startedGame({{"sixyoki", 1}});
        settle(10000);
    }
    // Walks from wall 1 to the guide book and on to its records list, with waits between the taps
    // for the timed openings to finish.
    void openBookRecords() {
        continueWithBinder();
        for (const char* name : {"boR", "teble4", "book4", "bookON"}) {
            tap(name);
            settle(1000);
        }
        settle(2500);
        tap("mbookNO2");
        settle(3000);
        tap("KIRObo");
        settle(1000);
    }
};

TEST_F(ViewerClosing, AnOpeningInTheCloseFrameKeepsItsScreen) {
    enum class From { TitleHowTo, TitleRecords, MenuHowTo, BookRecords };
    enum class Comes { HowTo, Records, Alert };
    struct Case {
        const char* name;
        From from;
        std::vector<const char*> taps;  // in the same frame as the close
        Comes comes;
    };
    const Case cases[] = {
        {"title how-to, how-to again", From::TitleHowTo, {"TBK"}, Comes::HowTo},
        {"title how-to, records", From::TitleHowTo, {"hKOUKOU"}, Comes::Records},
        {"title how-to, new game question", From::TitleHowTo, {"hazimekara"}, Comes::Alert},
        {"title records, how-to", From::TitleRecords, {"TBK"}, Comes::HowTo},
        {"title records, records again", From::TitleRecords, {"hKOUKOU"}, Comes::Records},
        {"menu how-to, how-to again", From::MenuHowTo, {"menuA"}, Comes::HowTo},
        {"menu how-to, back to the title question", From::MenuHowTo, {"menuT"}, Comes::Alert},
        {"menu how-to, other apps question", From::MenuHowTo, {"menuK"}, Comes::Alert},
        {"book records, records again", From::BookRecords, {"KIRObo"}, Comes::Records},
        {"book records, reset question", From::BookRecords, {"KIROrese"}, Comes::Alert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.from) {
        case From::TitleHowTo:
        case From::TitleRecords:
            atTitle();
            tap(c.from == From::TitleHowTo ? "TBK" : "hKOUKOU");
            settle(1000);
            break;
        case From::MenuHowTo:
            continueWithBinder();
            tap("menu");
            tap("menuA");
            settle(1000);
            break;
        case From::BookRecords:
            openBookRecords();
            break;
        }
        ASSERT_TRUE(shown("TBKr"));
        toLastPage();
        // No time passes between this tap and those in the loop below, so the close's 10 ms step
        // is still pending when the new screen opens. The wait after them is far longer than 10
        // ms, so a late hide would have done its damage before the checks.
        tap("TBKr");
        for (const char* name : c.taps) tap(name);
        settle(1500);
        // A question has no pages of its own, so only its button and its dimmer are checked.
        if (c.comes == Comes::Alert) {
            EXPECT_TRUE(shown("Ral"));
            EXPECT_TRUE(shown("TBK000")) << "the question's dimmer";
            continue;
        }
        // The records list from the book keeps its dimmer hidden, as the game has it.
        EXPECT_EQ(shown("TBK000"), c.from != From::BookRecords) << "the pages' dimmer";
        EXPECT_TRUE(shown("TBK001"));
        EXPECT_EQ(picture("TBK001"), c.comes == Comes::HowTo ? "TBKg1" : "KIROris");
        // Being visible is not enough: an arrow that takes no tap would leave the player stuck
        // just the same.
        EXPECT_TRUE(shown("TBKr") && d().xTBKr->interactable()) << "the pages' arrow";
    }
}

// The menu's how-to pages opened again in their close frame came up without their dimmer; closed
// with the menu and the binder's reader opened in the next frame, the close hid the reader's arrow
// and nothing was left to tap.
TEST_F(ViewerClosing, ReaderOpenedInTheCloseFrameKeepsItsArrow) {
    continueWithBinder();
    tap("menu");
    tap("menuA");
    settle(1000);
    toLastPage();
    tap("TBKr");
    tap("menuA");
    settle(1000);
    EXPECT_TRUE(shown("TBK000"));
    toLastPage();
    tap("TBKr");
    // The first tap on box0 selects the slot and the second opens its close-up, from which the
    // reader opens. All four taps fall before the pending close step.
    for (const char* name : {"menuOFF", "box0", "box0", "repYOMU"}) tap(name);
    settle(1000);
    ASSERT_EQ(d().repDA, 1);
    EXPECT_TRUE(shown("TBKr") && d().xTBKr->interactable()) << "the reader's arrow";
    EXPECT_TRUE(shown("GArYOMU"));
    // The saved binder holds one report, so the first right tap already closes the reader.
    tap("TBKr");
    EXPECT_EQ(d().repDA, 0);
    // With the reader closed, the close-up under it must still close and give the house back to
    // the player.
    tap("batu");
    EXPECT_TRUE(d().xmenu->interactable());
    EXPECT_TRUE(testing::unlocked(d()));
}

}  // namespace
}  // namespace mansion
