/*
 * Checks the item close-up: which picture and control each item gets, how the controls turn it,
 * the bottle lid sequence, and the binder with its report reader. itemhiyo opens the item named in
 * onitem; after that the view keeps its own state, the picture on itemgazou and the kind in
 * itemDOO, while onitem may change to another item. The lid sequence needs exactly that: bottle 1
 * open and turned, the coin in hand. Many tests call handlers such as wITzen directly; where
 * locking or delivery matters, they tap instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "director/stage_sets.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::startedGame;

class ItemCloseUp : public ::testing::Test {
protected:
    std::unique_ptr<Game> game = startedGame();
    GameDirector& d = game->director();

    void SetUp() override {
        d.boxENon();
        // Empties only the names; a test that depends on an icon's picture sets it itself.
        for (size_t k = 0; k < 7; ++k) d.box[k] = "空";
    }
    // Opens by name alone, so the item does not have to lie in any slot.
    void open(const char* name) {
        d.onitem = name;
        d.itemhiyo();
    }
    Picture* shown() { return d.itemgazou->image().picture(); }
    bool locked() { return testing::lockedOut(d); }
    int sounds(const std::string& clip) { return game->engine().log.count("sound audioSource " + clip); }

    // Bottle 1 in slot 0 and the coin in slot 1; bottle 1's close-up open and turned over, the coin in hand.
    void bottleTurnedWithCoinInHand() {
        d.box[0] = "瓶１";
        d.box0->image().setPicture(d.simage3);
        d.box[1] = "コイン";
        d.box1->image().setPicture(d.simage5);
        // The first tap selects the bottle, the second opens it, and the control turns it over.
        // The tap on slot 1 then changes only the item in hand, because an open close-up survives
        // a new selection.
        ASSERT_TRUE(game->tap("xbox0").delivered);
        ASSERT_TRUE(game->tap("xbox0").delivered);
        ASSERT_TRUE(game->tap("xITbinU").delivered);
        ASSERT_TRUE(game->tap("xbox1").delivered);
        ASSERT_EQ(d.onitem, "コイン");
    }
};

TEST_F(ItemCloseUp, EachItemItsPictureControlAndKind) {
    // Pointers to members let the table name the director's fields, which d.*r.picture then reads.
    // A null control means that none of the four controls may be shown.
    struct Row {
        const char* name;
        Picture* GameDirector::*picture;
        SceneObject* GameDirector::*control;
        int kind;  // -1: left as it was
    };
    const Row rows[] = {
        {"ボタン１", &GameDirector::image0, &GameDirector::ITzen, 100},
        {"ボタン２", &GameDirector::image1, &GameDirector::ITzen, 1},
        {"ボタン３", &GameDirector::image2, &GameDirector::ITzen, 2},
        {"瓶１", &GameDirector::image3, &GameDirector::ITbinU, 3},
        {"瓶２", &GameDirector::image4, &GameDirector::IThuta, 4},
        {"コイン", &GameDirector::image5, &GameDirector::ITzen, 5},
        {"りんご", &GameDirector::image7, nullptr, -1},
        {"瓶３", &GameDirector::image9, &GameDirector::IThuta, 9},
        {"最終鍵", &GameDirector::image10, nullptr, -1},
        {"剣", &GameDirector::image11, &GameDirector::sodS, 11},
        {"マジックハンド", &GameDirector::image14, nullptr, -1},
        {"鏡", &GameDirector::image16, &GameDirector::ITzen, 16},
        {"鍵", &GameDirector::image17, nullptr, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // 77 is no item's kind, so finding it afterwards proves that opening left itemDOO alone.
        // The text layer and ITzen are shown beforehand so that opening has to hide them where
        // they do not belong.
        d.itemDOO = 77;
        d.repGA->show();
        d.ITzen->show();
        open(r.name);
        EXPECT_TRUE(samePicture(shown(), d.*r.picture));
        EXPECT_EQ(d.itemDOO, r.kind < 0 ? 77 : r.kind);
        for (SceneObject* c : {d.ITzen, d.ITbinU, d.IThuta, d.sodS})
            EXPECT_EQ(c->shown(), r.control && c == d.*r.control) << c->name();
        // The text layer belongs to the binder alone.
        EXPECT_FALSE(d.repGA->shown());
        EXPECT_FALSE(d.repYOMU->shown());
        for (SceneObject* o : {d.itemgazou, d.waku, d.batu, d.batuG}) EXPECT_TRUE(o->shown()) << o->name();
        EXPECT_TRUE(locked());
    }
    // A name without a row keeps the picture.
    open("なし");
    // image17 is the key's picture, left by the last row of the table.
    EXPECT_TRUE(samePicture(shown(), d.image17));
}

TEST_F(ItemCloseUp, OpeningSavesFirst) {
    // Changes the value in the director only, so it can reach the store only if opening saves.
    d.HINT1 = 7;
    open("鍵");
    EXPECT_EQ(game->engine().store->getInt("HINT1"), 7);
}

TEST_F(ItemCloseUp, InspectControlsTurnTheItem) {
    open("ボタン１");
    // ITzen turns a button over and back again and stays shown throughout.
    d.wITzen();
    EXPECT_TRUE(samePicture(shown(), d.image0ura));
    EXPECT_TRUE(d.ITzen->shown());
    d.wITzen();
    EXPECT_TRUE(samePicture(shown(), d.image0));

    open("ボタン３");
    d.wITzen();
    EXPECT_TRUE(samePicture(shown(), d.image0ura));  // all three buttons share the back

    open("コイン");
    d.wITzen();
    EXPECT_TRUE(samePicture(shown(), d.image5ura));
    d.wITzen();
    EXPECT_TRUE(samePicture(shown(), d.image5));
    // The coin sounds on each turn, so turning it over and back gives two.
    EXPECT_EQ(sounds("coinOTaudio"), 2);

    // These bottles swap between two controls: IThuta leads to the side picture and gives way to
    // ITzen, which leads back and gives way to IThuta. The sword below does the same with sodS.
    for (auto [name, front, side] :
         {std::tuple{"瓶２", d.image4, d.image4S}, std::tuple{"瓶３", d.image9, d.image9S}}) {
        SCOPED_TRACE(name);
        open(name);
        d.wIThuta();
        EXPECT_TRUE(samePicture(shown(), side));
        EXPECT_TRUE(d.ITzen->shown());
        EXPECT_FALSE(d.IThuta->shown());
        d.wITzen();
        EXPECT_TRUE(samePicture(shown(), front));
        EXPECT_FALSE(d.ITzen->shown());
        EXPECT_TRUE(d.IThuta->shown());
    }

    open("剣");
    d.wsodS();
    EXPECT_TRUE(samePicture(shown(), d.image11Sita));
    EXPECT_FALSE(d.sodS->shown());
    d.wITzen();
    EXPECT_TRUE(samePicture(shown(), d.image11));
    EXPECT_FALSE(d.ITzen->shown());
    EXPECT_TRUE(d.sodS->shown());

    // Reopened: the front again.
    open("コイン");
    EXPECT_TRUE(samePicture(shown(), d.image5));
}

TEST_F(ItemCloseUp, MirrorControlNeverActsOnTheItemShownBefore) {
    // A button turned over, then the mirror opened without closing: the control must not turn
    // the mirror's picture into the button's back.
    open("ボタン２");
    open("鏡");
    d.wITzen();
    EXPECT_TRUE(samePicture(shown(), d.image16));

    // Bottle 1 shown before the mirror, and the coin in hand: no lid sequence on the mirror.
    d.box[0] = "瓶１";
    open("瓶１");
    d.wITbinU();
    open("鏡");
    d.onitem = "コイン";
    d.wITzen();
    // A pending hutaOPt7 would mean that the lid sequence had started; so would a hidden batu, as
    // the sequence hides it at once.
    EXPECT_EQ(game->engine().scheduler.pending("hutaOPt7"), 0u);
    EXPECT_TRUE(d.batu->shown());
}

TEST_F(ItemCloseUp, BottleOneWithoutTheCoinDoesNothing) {
    open("瓶１");
    EXPECT_FALSE(d.ITzen->shown());
    d.wITbinU();
    EXPECT_TRUE(samePicture(shown(), d.image3U));
    EXPECT_FALSE(d.ITbinU->shown());
    EXPECT_TRUE(d.ITzen->shown());
    // The bottle itself is still in hand, not the coin, so the control stays and nothing is
    // scheduled.
    d.wITzen();
    EXPECT_TRUE(d.ITzen->shown());
    EXPECT_EQ(game->engine().scheduler.pending(), 0u);
}

TEST_F(ItemCloseUp, BottleLidSequenceEndsWithReportOneInTheBinder) {
    bottleTurnedWithCoinInHand();
    // With the coin in hand this starts the lid sequence. The close button goes at once, so the
    // view cannot be closed while the steps run.
    ASSERT_TRUE(game->tap("xITzen").delivered);
    EXPECT_FALSE(d.ITzen->shown());
    EXPECT_FALSE(d.batu->shown());
    EXPECT_FALSE(game->tap("xbatu").delivered);
    struct Frame {
        int64_t atMs;
        Picture* GameDirector::*picture;
    };
    const Frame frames[] = {{100, &GameDirector::image3OP1},  {1100, &GameDirector::image3OP2},
                            {2500, &GameDirector::image3OP3}, {3500, &GameDirector::image3OP4},
                            {4500, &GameDirector::image3OP5}, {5500, &GameDirector::repX1}};
    int64_t now = 0;
    for (const Frame& f : frames) {
        // Times count from the tap, and each picture is checked 10 ms early and then on time. For
        // 1100 that means advancing 1100 - 10 - 100 = 990, then 10.
        game->advance(f.atMs - 10 - now);
        EXPECT_FALSE(samePicture(shown(), d.*f.picture)) << f.atMs;
        game->advance(10);
        now = f.atMs;
        EXPECT_TRUE(samePicture(shown(), d.*f.picture)) << f.atMs;
    }
    EXPECT_TRUE(d.repGA->shown());
    EXPECT_TRUE(samePicture(d.repGA->image().picture(), d.repMOZI1));
    EXPECT_EQ(sounds("coinOTaudio"), 1);
    EXPECT_EQ(sounds("ponaudio"), 1);
    EXPECT_EQ(sounds("Papaudio"), 2);
    EXPECT_FALSE(d.batu->shown());
    EXPECT_EQ(d.repN, 0);

    // The report's picture is up from 5500 ms, but the report is counted and the slots change only
    // at 5500 + 500 = 6000 ms.
    game->advance(490);
    EXPECT_EQ(d.repN, 0);
    game->advance(10);
    EXPECT_EQ(d.repN, 1);
    EXPECT_TRUE(d.batu->shown());
    EXPECT_TRUE(d.batuG->shown());
    // The bottle changes in place, and the binder goes to slot 2, the first free one after the
    // bottle and the coin. It also becomes the item in hand and the open close-up.
    EXPECT_EQ(d.box[0], "瓶２");
    EXPECT_TRUE(samePicture(d.box0->image().picture(), d.simage4));
    EXPECT_EQ(d.box[2], "メモ");
    EXPECT_EQ(d.onitem, "メモ");
    EXPECT_EQ(d.itemDOO, 6);
    EXPECT_TRUE(samePicture(shown(), d.repX1));
    EXPECT_EQ(d.repKI1, "①");
    EXPECT_EQ(d.xrepLa1->text(), "①");
    EXPECT_TRUE(d.repLa1->shown());
    EXPECT_TRUE(game->engine().log.contains("clip repLa1 www1"));
    EXPECT_EQ(d.item22[6], 1);
    // Input stays locked because the binder's close-up is now open, but the close button works
    // again.
    EXPECT_TRUE(locked());
    EXPECT_TRUE(game->tap("xbatu").delivered);
}

TEST_F(ItemCloseUp, BottleLidWithEverySlotFullShowsTheNotice) {
    const char* full[7] = {"瓶１", "コイン", "剣", "鏡", "鍵", "りんご", "ボタン１"};
    for (size_t k = 0; k < 7; ++k) d.box[k] = full[k];
    open("瓶１");
    d.wITbinU();
    d.onitem = "コイン";
    d.wITzen();
    // The report needs a free slot, so the notice comes up before any step is scheduled. Bottle,
    // controls and report count stay as they were, and the notice ends after 1300 ms.
    EXPECT_TRUE(d.motuNG->shown());
    EXPECT_TRUE(d.ITzen->shown());
    EXPECT_TRUE(d.batu->shown());
    EXPECT_TRUE(samePicture(shown(), d.image3U));
    EXPECT_EQ(game->engine().scheduler.pending("hutaOPt1"), 0u);
    game->advance(1300);
    EXPECT_FALSE(d.motuNG->shown());
    EXPECT_EQ(d.box[0], "瓶１");
    EXPECT_EQ(d.repN, 0);
}

TEST_F(ItemCloseUp, BinderShowsItsPagesAndTheFirstPagesText) {
    d.box[3] = "メモ";
    d.repN = 3;
    // Held reports are packed in number order: 2, 4 and 5 take places 1, 2 and 3, with separators
    // between them, and the later places stay hidden. repN has to match the number of flags set.
    d.repGetX[2] = d.repGetX[4] = d.repGetX[5] = 1;
    d.repKIkaku();  // scratch as left by a launch; the binder view consumes it
    d.repKI1 = "⓪";
    open("メモ");
    EXPECT_TRUE(samePicture(shown(), d.repX3));
    EXPECT_EQ(d.repKI1, "②");
    EXPECT_EQ(d.repKI2, "④");
    EXPECT_EQ(d.repKI3, "⑤");
    EXPECT_EQ(d.xrepLa1->text(), "②");
    EXPECT_EQ(d.xrepLa3->text(), "⑤");
    for (SceneObject* o : {d.repLa1, d.repTEN2, d.repLa2, d.repTEN3, d.repLa3, d.repGA, d.repYOMU, d.repWAKU})
        EXPECT_TRUE(o->shown()) << o->name();
    for (SceneObject* o : {d.repLa4, d.repTEN4, d.repLa5, d.repLa6}) EXPECT_FALSE(o->shown()) << o->name();
    // The text shown is that of the report in first place, here 2.
    EXPECT_TRUE(samePicture(d.repGA->image().picture(), d.repMOZI2));
    EXPECT_EQ(d.itemDOO, 6);

    // No reports (the final key's slot holds the binder's name): the memo picture, no pages.
    d.repN = 0;
    // Puts up a text picture that must survive: without reports, opening leaves the text alone.
    d.repGA->image().setPicture(d.repMOZI4);
    d.repKI1 = "⓪";
    open("メモ");
    EXPECT_TRUE(samePicture(shown(), d.image6));
    EXPECT_FALSE(d.repLa1->shown());
    EXPECT_TRUE(samePicture(d.repGA->image().picture(), d.repMOZI4));
}

TEST_F(ItemCloseUp, ReportReaderOpensOnPageOne) {
    d.repN = 1;
    // The label in first place decides what page one shows: ③ gives GArYOMU3.
    d.repKI1 = "③";
    d.box[0] = "メモ";
    open("メモ");
    ASSERT_TRUE(game->tap("xrepYOMU").delivered);
    EXPECT_EQ(d.repDA, 1);
    EXPECT_EQ(d.repNOpage, 1);
    EXPECT_TRUE(samePicture(d.GArYOMU->image().picture(), d.GArYOMU3));
    EXPECT_TRUE(samePicture(d.TBKr->image().picture(), d.TBKo));  // one page: the arrow closes at once
    EXPECT_TRUE(d.TBKr->shown());
    EXPECT_TRUE(d.GArYOMU->shown());
    EXPECT_TRUE(d.GArYOMUx->shown());
    EXPECT_FALSE(d.TBKl->shown());
    EXPECT_TRUE(game->engine().log.contains("clip TBKr ATBKrzoomIn"));
    // While the reader is open, its own button, the close button and the slots are off, so the
    // view beneath it cannot change.
    EXPECT_FALSE(d.xrepYOMU->interactable());
    EXPECT_FALSE(d.xbatu->interactable());
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(d.slotButton(k)->interactable());

    // With four reports there is a page after the first, so the arrow gets TBKor instead of the
    // closing picture TBKo. The handler is called directly because its button is off by now.
    d.repN = 4;
    d.repDA = 0;
    d.wrepYOMU();
    EXPECT_TRUE(samePicture(d.TBKr->image().picture(), d.TBKor));
}

}  // namespace
}  // namespace mansion
