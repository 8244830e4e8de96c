/*
 * Runs the six report-found steps by name and checks how each one files its report in a binder
 * that takes a single item slot. A filed report raises the count repN and its own flag in repGetX,
 * and the page labels are then laid out again so that they ascend by report number, not by order
 * of finding. The tests compare the director's fields, the pictures and texts on screen, the log
 * and the store. Filing accumulates within a game, so tests that need each report to be the first
 * start a new game per report, while the others build up reports in the fixture's game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "director/stage_sets.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::savedValues;
using testing::startedGame;

struct Report {
    int number;        // 1-6
    const char* step;  // its report-found step
    int item;          // its item number
};
// Row order matters: find() reads row report - 1, so report n has to stay in row n. The item
// numbers follow no such order: report 5 is item 15, report 6 is item 13.
const Report kReports[] = {
    {1, "hutaOPt7", 6},  {2, "TdOP3", 8},    {3, "TbdOP3", 10},
    {4, "ten4time", 12}, {5, "Theisi3", 15}, {6, "bord6time", 13},
};
// Indexed by report number with no offset. Entry 0 is the mark of a page that holds no report,
// which is what repKI2 reads after a single filing.
const char* const kCircled[7] = {"⓪", "①", "②", "③", "④", "⑤", "⑥"};

class Reports : public ::testing::Test {
protected:
    // Has to be declared before d: members are initialised in declaration order, and d refers to
    // the director inside this game.
    std::unique_ptr<Game> game = startedGame();
    GameDirector& d = game->director();

    // Every slot gets the empty name, so a report filed with nothing else held puts the binder in
    // slot 0. Tests that want it elsewhere fill slots first.
    void SetUp() override {
        d.boxENon();
        for (size_t k = 0; k < 7; ++k) d.box[k] = "空";
    }
    // Takes a report number from 1 to 6, not an index.
    void find(int report) { ASSERT_TRUE(d.call(kReports[report - 1].step)); }
    // The labels as the director reports them for pages 1 to the given count; labelTexts() reads
    // the same pages from the drawn text objects. Comparing the two shows that the screen follows
    // the state.
    std::vector<std::string> labels(int pages) {
        std::vector<std::string> out;
        for (int k = 1; k <= pages; ++k) out.push_back(d.binderLabel(k));
        return out;
    }
    std::vector<std::string> labelTexts(int pages) {
        TextLabel* texts[6] = {d.xrepLa1, d.xrepLa2, d.xrepLa3, d.xrepLa4, d.xrepLa5, d.xrepLa6};
        std::vector<std::string> out;
        for (int k = 1; k <= pages; ++k) out.push_back(texts[k - 1]->text());
        return out;
    }
    bool locked() { return testing::lockedOut(d); }
    bool unlocked() { return testing::unlocked(d); }
    // Counts over the whole life of the fixture's game. A restart through hazi() does not clear
    // the log, so expected counts include what came before it.
    int count(const std::string& line) { return game->engine().log.count(line); }
};

// With slot 0 taken by the bottle, the binder must go to slot 1. Report 1 also marks item 4 as
// found, so its run ends with items 4 and 6 set and the other sixteen at 0; the other reports set
// just their own item.
TEST_F(Reports, EachStepFilesItsReport) {
    for (const Report& r : kReports) {
        SCOPED_TRACE(r.step);
        auto g = startedGame();
        GameDirector& e = g->director();
        Picture* texts[6] = {e.repMOZI1, e.repMOZI2, e.repMOZI3, e.repMOZI4, e.repMOZI5, e.repMOZI6};
        for (size_t k = 0; k < 7; ++k) e.box[k] = "空";
        e.box[0] = "瓶１";  // the lid step changes it
        ASSERT_TRUE(e.call(r.step));
        EXPECT_EQ(e.repN, 1);
        EXPECT_EQ(e.repGetX[static_cast<size_t>(r.number)], 1);
        for (size_t n = 0; n < 18; ++n)
            EXPECT_EQ(e.item22[n], n == static_cast<size_t>(r.item) || (r.number == 1 && n == 4) ? 1 : 0) << n;
        EXPECT_EQ(e.box[1], "メモ");
        EXPECT_TRUE(samePicture(e.box1->image().picture(), e.rep1Xs));
        EXPECT_EQ(e.onitem, "メモ");
        EXPECT_EQ(e.repKI1, kCircled[r.number]);
        EXPECT_EQ(e.xrepLa1->text(), kCircled[r.number]);
        // The binder picture goes by how many reports are held, here one, while the text layer on
        // the next line goes by which report was found. After report 4 alone that means repX1 with
        // repMOZI4.
        EXPECT_TRUE(samePicture(e.itemgazou->image().picture(), e.repX1));
        EXPECT_TRUE(samePicture(e.repGA->image().picture(), texts[r.number - 1]));
        for (SceneObject* o : {e.itemgazou, e.repGA, e.repYOMU, e.repWAKU, e.repLa1, e.batu, e.waku})
            EXPECT_TRUE(o->shown()) << o->name();
        // The highlight marker and the list of reports waiting for a page are both back to 0 once
        // the step ends, so nothing carries over into the next filing.
        EXPECT_EQ(e.repGetNOW, 0);
        for (size_t k = 1; k <= 6; ++k) EXPECT_EQ(e.repGet[k], 0);
        EXPECT_EQ(e.HINT3, r.number == 5 ? 1 : 0);
        EXPECT_EQ(g->engine().log.count(r.number == 1 ? "clip repLa1 www1" : "clip repLa1 pop"), 1);
        EXPECT_EQ(e.box[0], r.number == 1 ? "瓶２" : "瓶１");
    }
}

// Five of the steps leave every button of the lock set disabled while the binder is up; report 5
// leaves them all enabled, though its binder is shown too.
TEST_F(Reports, OnlyStatueStepLeavesInputUnlocked) {
    for (const Report& r : kReports) {
        SCOPED_TRACE(r.step);
        auto g = startedGame();
        GameDirector& e = g->director();
        for (size_t k = 0; k < 7; ++k) e.box[k] = "空";
        ASSERT_TRUE(e.call(r.step));
        for (Button* b : lockSet(e)) EXPECT_EQ(b->interactable(), r.number == 5);
        EXPECT_TRUE(e.itemgazou->shown());
    }
}

// The sorted list held is the model to match. In the order 3, 6, 1 the pages read ③, then ③⑥, then
// ①③⑥, so a late low number moves the earlier ones along.
TEST_F(Reports, EveryOrderKeepsThePagesAscending) {
    const std::vector<std::vector<int>> orders = {
        {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, {3, 6, 1, 5, 2, 4}, {5, 1, 6, 2, 4, 3}, {2, 4, 6, 1, 3, 5},
    };
    for (const auto& order : orders) {
        auto g = startedGame();
        GameDirector& e = g->director();
        for (size_t k = 0; k < 7; ++k) e.box[k] = "空";
        Picture* icons[6] = {e.rep1Xs, e.rep2Xs, e.rep3Xs, e.rep4Xs, e.rep5Xs, e.rep6Xs};
        Picture* binders[6] = {e.repX1, e.repX2, e.repX3, e.repX4, e.repX5, e.repX6};
        TextLabel* texts[6] = {e.xrepLa1, e.xrepLa2, e.xrepLa3, e.xrepLa4, e.xrepLa5, e.xrepLa6};
        std::vector<int> held;
        for (int r : order) {
            SCOPED_TRACE("order from " + std::to_string(order[0]) + ", report " + std::to_string(r));
            ASSERT_TRUE(e.call(kReports[r - 1].step));
            held.push_back(r);
            std::sort(held.begin(), held.end());
            const int n = static_cast<int>(held.size());
            EXPECT_EQ(e.repN, n);
            for (int k = 1; k <= n; ++k) {
                EXPECT_EQ(e.binderLabel(k), kCircled[held[static_cast<size_t>(k - 1)]]) << k;
                EXPECT_EQ(texts[k - 1]->text(), kCircled[held[static_cast<size_t>(k - 1)]]) << k;
            }
            // Binder picture and slot icon depend on the count alone: any three reports give repX3
            // and rep3Xs.
            EXPECT_TRUE(samePicture(e.itemgazou->image().picture(), binders[n - 1]));
            EXPECT_TRUE(samePicture(e.box0->image().picture(), icons[n - 1]));
            // Record 8 is worth 4 from the third report on and record 9 is worth 4 from the sixth,
            // whichever reports they are.
            EXPECT_EQ(e.KIROpoiYOU8, n >= 3 ? 4 : 0);
            EXPECT_EQ(e.KIROpoiYOU9, n == 6 ? 4 : 0);
            for (size_t k = 1; k <= 6; ++k) EXPECT_EQ(e.repGet[k], 0);
            // What the store holds equals what is on screen.
            for (int k = 1; k <= n; ++k)
                EXPECT_EQ(g->engine().store->getInt("repKIX[" + std::to_string(k) + "]"),
                          held[static_cast<size_t>(k - 1)]);
        }
    }
}

// Finds 4, 1, 6, 3, 5, 2, which land on pages 1, 1, 3, 2, 4, 2. The highlight clip plays on the
// page where the new report lands, and report 1 has a clip of its own, www1, in place of pop.
TEST_F(Reports, AnyOrderLabelsPagesAscending) {
    find(4);
    EXPECT_EQ(labels(1), (std::vector<std::string>{"④"}));
    find(1);
    EXPECT_EQ(labels(2), (std::vector<std::string>{"①", "④"}));
    EXPECT_EQ(count("clip repLa1 www1"), 1);
    find(6);
    EXPECT_EQ(labels(3), (std::vector<std::string>{"①", "④", "⑥"}));
    EXPECT_EQ(labelTexts(3), labels(3));
    EXPECT_EQ(count("clip repLa3 pop"), 1);
    EXPECT_TRUE(samePicture(d.itemgazou->image().picture(), d.repX3));
    // The text layer shows the report just filed, not page 1's.
    EXPECT_TRUE(samePicture(d.repGA->image().picture(), d.repMOZI6));
    find(3);
    find(5);
    find(2);
    EXPECT_EQ(labels(6), (std::vector<std::string>{"①", "②", "③", "④", "⑤", "⑥"}));
    EXPECT_EQ(labelTexts(6), labels(6));
    EXPECT_EQ(count("clip repLa2 pop"), 2);  // report 3 landed on page 2, then report 2
    EXPECT_EQ(d.repN, 6);
    for (SceneObject* o : {d.repLa1, d.repTEN2, d.repLa2, d.repTEN3, d.repLa3, d.repTEN4, d.repLa4, d.repTEN5, d.repLa5,
                           d.repTEN6, d.repLa6})
        EXPECT_TRUE(o->shown()) << o->name();
}

// Slots 0 and 3 are taken, so the binder goes to slot 1, the first free one, and slot 2 must stay
// empty through all six filings.
TEST_F(Reports, BinderTakesOneSlotAndItsIconCountsTheReports) {
    d.box[0] = "剣";
    d.box[3] = "鍵";
    d.boxha0->show();
    Picture* icons[6] = {d.rep1Xs, d.rep2Xs, d.rep3Xs, d.rep4Xs, d.rep5Xs, d.rep6Xs};
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        // Between the reports the player closes the binder and takes the sword in hand.
        if (k > 1) {
            d.wbatu();
            d.itemsentaku(0);
        }
        find(k);
        EXPECT_EQ(d.box[1], "メモ");
        EXPECT_EQ(d.box[2], "空");
        EXPECT_TRUE(samePicture(d.box1->image().picture(), icons[k - 1]));
        for (size_t j = 0; j < 7; ++j) {
            // Slot 1 alone is marked in boxjo after every filing; boxjo2 is held to the same
            // pattern from the second report on.
            EXPECT_EQ(d.boxjo[j], j == 1 ? 1 : 0);
            if (k > 1) {
                EXPECT_EQ(d.boxjo2[j], j == 1 ? 1 : 0);
            }
        }
        // The first filing moves the frame to the binder; later ones leave the frames alone.
        EXPECT_EQ(d.boxha1->shown(), k == 1);
        EXPECT_EQ(d.boxha0->shown(), k > 1);
        EXPECT_TRUE(d.box1->shown());
    }
    EXPECT_EQ(count("sound audioSource itemAaudio"), 6);
}

// KIROpoint() adds up the records earned: 4 for the third report and 4 for the sixth make 8.
TEST_F(Reports, RecordsEightAndNine) {
    for (int k = 1; k <= 6; ++k) {
        find(k);
        EXPECT_EQ(d.KIROpoiYOU8, k >= 3 ? 4 : 0) << k;
        EXPECT_EQ(d.KIROpoiYOU9, k >= 6 ? 4 : 0) << k;
    }
    d.KIROpoint();
    EXPECT_EQ(d.KOROpoi, 8);
}

// Item 10 belongs to report 3, so it must stay 0 here, both in memory and in the store.
TEST_F(Reports, ReportFiveIsItemFifteen) {
    d.call("Theisi3");
    EXPECT_EQ(d.item22[15], 1);
    EXPECT_EQ(d.item22[10], 0);  // report 3's can and the final key stay to be found
    EXPECT_EQ(d.HINT3, 1);
    EXPECT_EQ(game->engine().store->getInt("item22[15]"), 1);
    EXPECT_EQ(game->engine().store->getInt("item22[10]"), 0);
}

TEST_F(Reports, EveryStepSavesWhatItFiled) {
    // Killed with the binder on screen: the next launch must know the report.
    for (const Report& r : kReports) {
        SCOPED_TRACE(r.step);
        auto g = startedGame();
        GameDirector& e = g->director();
        for (size_t k = 0; k < 7; ++k) e.box[k] = "空";
        ASSERT_TRUE(e.call(r.step));
        // No save is called by the test, so whatever the second game knows was put in the store by
        // the step itself.
        auto again = startedGame(savedValues(*g));
        GameDirector& f = again->director();
        EXPECT_EQ(f.repN, 1);
        EXPECT_EQ(f.repGetX[static_cast<size_t>(r.number)], 1);
        EXPECT_EQ(f.repKI1, kCircled[r.number]);
        EXPECT_EQ(f.box[0], "メモ");
    }
}

// The repeated call still succeeds, but adds no count, no second slot, no second label and no
// second pick-up sound.
TEST_F(Reports, SecondRunOfAStepFilesNothing) {
    for (const Report& r : kReports) {
        SCOPED_TRACE(r.step);
        auto g = startedGame();
        GameDirector& e = g->director();
        for (size_t k = 0; k < 7; ++k) e.box[k] = "空";
        e.box[5] = "剣";
        ASSERT_TRUE(e.call(r.step));
        ASSERT_TRUE(e.call(r.step));
        EXPECT_EQ(e.repN, 1);
        EXPECT_EQ(e.box[0], "メモ");
        EXPECT_EQ(e.box[1], "空");
        EXPECT_TRUE(samePicture(e.box0->image().picture(), e.rep1Xs));
        EXPECT_EQ(e.repKI1, kCircled[r.number]);
        EXPECT_EQ(e.repKI2, "⓪");
        EXPECT_EQ(g->engine().log.count("sound audioSource itemAaudio"), 1);
        // The binder is still drawn and can be closed.
        EXPECT_TRUE(samePicture(e.itemgazou->image().picture(), e.repX1));
        EXPECT_TRUE(e.batu->shown());
    }
}

// The two steps fall due at 800 ms and 900 ms, and the clock stops at 1100 ms, so both have run
// before the count is checked. Reports 3 and 2 then bring it to exactly three, the point where
// record 8 is earned.
TEST_F(Reports, AtticBoardMemoTappedTwiceCountsOnce) {
    // Its tap schedules the step 0.8 s later without locking input; two quick taps, two steps.
    d.later(Step::bord6time, 0.8);
    game->advance(100);
    d.later(Step::bord6time, 0.8);
    game->advance(1000);
    EXPECT_EQ(d.repN, 1);
    find(3);
    find(2);
    EXPECT_EQ(d.repN, 3);
    EXPECT_EQ(d.KIROpoiYOU8, 4);
    EXPECT_EQ(labels(3), (std::vector<std::string>{"②", "③", "⑥"}));
}

TEST_F(Reports, RestartedBottleLidSequenceFilesReportOneOnce) {
    d.box[0] = "瓶１";
    d.box0->image().setPicture(d.simage3);
    d.box[1] = "コイン";
    d.box1->image().setPicture(d.simage5);
    auto tap = [&](const char* name) { ASSERT_TRUE(game->tap(name).delivered) << name; };
    tap("xbox0");
    tap("xbox0");
    tap("xITbinU");
    tap("xbox1");
    tap("xITzen");
    game->advance(2000);
    // Slot taps stay live during the sequence: open the coin, reopen the bottle, start again.
    tap("xbox1");
    tap("xbox0");
    tap("xbox0");
    tap("xITbinU");
    tap("xbox1");
    tap("xITzen");
    // The first run's last step is still waiting when the second run queues its own. The 7 seconds
    // that follow let both fire, and the later one must find the report already filed.
    EXPECT_EQ(game->engine().scheduler.pending("hutaOPt7"), 2u);
    game->advance(7000);
    EXPECT_EQ(d.repN, 1);
    EXPECT_EQ(d.box[0], "瓶２");
    // The bottle stays in slot 0 under its new name and slot 1 was still occupied, so the binder
    // takes slot 2. An empty slot 3 shows that the second firing added no other.
    EXPECT_EQ(d.box[2], "メモ");
    EXPECT_EQ(d.box[3], "空");
    EXPECT_EQ(d.repKI1, "①");
    EXPECT_EQ(d.repKI2, "⓪");
    EXPECT_TRUE(samePicture(d.itemgazou->image().picture(), d.repX1));
    EXPECT_TRUE(d.batu->shown());
    EXPECT_TRUE(game->tap("xbatu").delivered);
    EXPECT_TRUE(unlocked());
}

// Filed as 5, 2, 4 and read back as ②④⑤, with the sword still in slot 0 and the binder in slot 1.
TEST_F(Reports, BinderRestoredAfterARelaunch) {
    d.box[0] = "剣";
    find(5);
    find(2);
    find(4);
    d.wbatu();
    auto again = startedGame(savedValues(*game));
    GameDirector& e = again->director();
    e.boxENon();
    EXPECT_EQ(e.box[0], "剣");
    EXPECT_EQ(e.box[1], "メモ");
    EXPECT_TRUE(samePicture(e.box1->image().picture(), e.rep3Xs));
    EXPECT_EQ(e.repN, 3);
    EXPECT_EQ(e.repKI1, "②");
    EXPECT_EQ(e.repKI2, "④");
    EXPECT_EQ(e.repKI3, "⑤");
    // And the binder opens with those pages.
    ASSERT_TRUE(again->tap("xbox1").delivered);
    ASSERT_TRUE(again->tap("xbox1").delivered);
    EXPECT_TRUE(samePicture(e.itemgazou->image().picture(), e.repX3));
    TextLabel* texts[3] = {e.xrepLa1, e.xrepLa2, e.xrepLa3};
    EXPECT_EQ(texts[0]->text(), "②");
    EXPECT_EQ(texts[1]->text(), "④");
    EXPECT_EQ(texts[2]->text(), "⑤");
    // Reopening starts from page 1, report 2, whereas filing had left the text of report 4, the
    // last one found, on view.
    EXPECT_TRUE(samePicture(e.repGA->image().picture(), e.repMOZI2));
    // A fourth report after the relaunch joins in order.
    ASSERT_TRUE(e.call("hutaOPt7"));
    // Report 1 goes in front and the rest move up one page, giving ①②④⑤, so ⑤ is now on page 4.
    EXPECT_EQ(e.repKI1, "①");
    EXPECT_EQ(e.repKI4, "⑤");
    EXPECT_TRUE(samePicture(e.box1->image().picture(), e.rep4Xs));
}

// hazi() must drop the earlier reports, or report 4 would land between 2 and 5 instead of on page
// 1. The two pops on page 1 are report 2 before the restart and report 4 after it; 5 and 6 landed
// on pages 2 and 3.
TEST_F(Reports, NewGameRelabelsFromPageOne) {
    find(2);
    find(5);
    find(6);
    d.hazi();
    for (size_t k = 0; k < 7; ++k) d.box[k] = "空";
    find(4);
    EXPECT_EQ(d.repN, 1);
    EXPECT_EQ(d.repKI1, "④");
    EXPECT_EQ(count("clip repLa1 pop"), 2);
    EXPECT_TRUE(samePicture(d.box0->image().picture(), d.rep1Xs));
}

// repKIkaku() fills the waiting list repGet from the found flags in repGetX, and each
// repKIire(page) takes the lowest waiting report off it and labels that page. With 1, 4 and 6
// found, pages 1 to 3 get them in that order and the list ends empty.
TEST_F(Reports, PageLabelling) {
    d.repGetX[4] = d.repGetX[1] = d.repGetX[6] = 1;
    d.repKIkaku();
    d.repKIire(1);
    d.repKIire(2);
    d.repKIire(3);
    EXPECT_EQ(labels(3), (std::vector<std::string>{"①", "④", "⑥"}));
    for (size_t r = 0; r < 7; ++r) EXPECT_EQ(d.repGet[r], 0);
    d.repKIire(4);  // nothing pending
    EXPECT_EQ(d.repKI4, "⓪");
    // Refills the list with 1, 4 and 6. The two calls with page numbers out of range use up 1 and
    // 4, leaving 6 waiting, and the labels already set stay as they were.
    d.repKIkaku();
    d.repKIire(7);  // labels no page, still takes report 1 off the list
    d.repKIire(-1);
    EXPECT_EQ(d.repGet[1], 0);
    EXPECT_EQ(d.repGet[4], 0);
    EXPECT_EQ(d.repGet[6], 1);
    EXPECT_EQ(labels(3), (std::vector<std::string>{"①", "④", "⑥"}));
}

TEST_F(Reports, BinderLayoutOutsideOneToSixChangesNothing) {
    // A picture that is no binder picture, so that any change made by binderLayout() would show.
    d.itemgazou->image().setPicture(d.image6);
    for (int n : {0, 7, -2}) {
        d.binderLayout(n);
        EXPECT_TRUE(samePicture(d.itemgazou->image().picture(), d.image6));
        EXPECT_FALSE(d.repLa1->shown());
    }
    // A page label naming no report gets no highlight.
    d.repGetNOW = 3;
    d.repKIaku();
    d.repGetNOW = 9;
    d.repKIaku();
    EXPECT_EQ(count("clip repLa1 pop"), 0);
}

}  // namespace
}  // namespace mansion
