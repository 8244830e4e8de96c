// After the battle: the key room and the escape key, the clear screen with its review question and
// completion rate, the game-over screen with its buttons, the game-over talk's hand-over and the
// fade transition.
#include <gtest/gtest.h>

#include <string>

#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::dueTimes;
using testing::storeOf;
using testing::unlocked;

// A continued game in play (wall 1 drawn, input unlocked) with the given saved values.
class EndScreens : public ::testing::Test, protected testing::House {
protected:
    void begin(testing::Saved saved = {}) {
        continueGame(std::move(saved), 2500);
        d = &game->director();
        markLog();
    }
    int ads() const {
        return countIf([](const EventLog::Entry& e) {
            return e.kind == EventLog::Kind::Ad && e.text.rfind("interstitial ", 0) == 0;
        });
    }
    // The room after the battle, as the victory leaves it.
    void afterVictory() {
        d->idoRLkesi();
        d->boSjo = 10;
        d->ga001->image().setPicture(d->gaLSODb33);
        d->Loku00->show();
    }
    void fillSlots() {
        for (int k = 0; k < 7; ++k) d->box[static_cast<size_t>(k)] = "コイン";
    }
    // The clear screen as the escape ending leaves it: the picture up, the two steps pending.
    void clearScreen() {
        d->clearG->image().setPicture(d->GOga);  // any picture: the escape ending sets its own
        d->clearG->show();
        d->later(Step::rebixyu, 1.2);
        d->later(Step::CLbo, 1.3);
        game->advance(1300);
    }
    // The game-over screen as a petrification leaves it, buttons up.
    void gameOver() {
        d->later(Step::BAmonitaonxZ02, 0.0);
        d->later(Step::BAmonitaonxZ03, 1.1);
        game->advance(1100 + 1300);
    }

    // From the game-over screen: the hint button, the talk's three pages, the hint offer up.
    void toHintOffer() {
        gameOver();
        ASSERT_TRUE(takes("boGOz"));
        game->advance(2300 + 1710);
        tap("TAP");
        game->advance(1720);
        ASSERT_EQ(d->S1count, 2);
        tap("TAP");
        ASSERT_TRUE(d->mbookQyes->shown());
    }
    // The offer's Yes and the whole hint, each page read to its end, up to the close button.
    void readHintToTheClose() {
        tap("mbookQyes");
        game->advance(3700);
        for (int k = 0; k < 10 && d->SHcount != 999; ++k) {
            tap("TAP");
            game->advance(2000);
        }
        ASSERT_EQ(d->SHcount, 999);
        game->advance(3100);
        ASSERT_TRUE(d->mbookNO4->shown() && d->xmbookNO4->interactable());
    }

    GameDirector* d = nullptr;
};

TEST_F(EndScreens, KeyRoomAndTheEscapeKey) {
    begin({{"meduKO", 1}});
    afterVictory();
    ASSERT_TRUE(takes("Loku00"));
    EXPECT_EQ(d->boSjo, 12);
    EXPECT_EQ(picture(d->ga001), "gaLkey");
    EXPECT_TRUE(d->GALkey->shown() && d->Lkey->shown());
    EXPECT_FALSE(d->Loku00->shown());

    ASSERT_TRUE(takes("Lkey"));
    EXPECT_FALSE(d->GALkey->shown());
    EXPECT_FALSE(d->Lkey->shown());
    EXPECT_EQ(d->box[0], "鍵");
    EXPECT_EQ(d->item22[17], 1);
    EXPECT_EQ(d->HINT1, 20);
    EXPECT_EQ(d->KIROpoiYOU7, 5);
    EXPECT_EQ(d->onitem, "鍵");
    EXPECT_TRUE(d->itemgazou->shown());
    EXPECT_EQ(picture(d->itemgazou), "image17");
    ASSERT_TRUE(takes("batu"));

    // Back: the room after the battle with its hotspot (the move sound twice), then the door.
    ASSERT_TRUE(takes("boS"));
    EXPECT_EQ(picture(d->ga001), "gaLSODb33");
    EXPECT_TRUE(d->Loku00->shown());
    EXPECT_EQ(d->boSjo, 10);
    // Once taken, the key room shows only its picture.
    ASSERT_TRUE(takes("Loku00"));
    EXPECT_EQ(picture(d->ga001), "gaLkey");
    EXPECT_FALSE(d->GALkey->shown());
    EXPECT_FALSE(d->Lkey->shown());
}

TEST_F(EndScreens, EscapeKeyWithAFullInventoryOnlyShowsTheNotice) {
    begin({{"meduKO", 1}});
    afterVictory();
    ASSERT_TRUE(takes("Loku00"));
    fillSlots();
    ASSERT_TRUE(takes("Lkey"));
    EXPECT_TRUE(d->motuNG->shown());
    EXPECT_TRUE(d->Lkey->shown() && d->GALkey->shown());
    EXPECT_EQ(d->item22[17], 0);
    EXPECT_EQ(d->KIROpoiYOU7, 0);
    EXPECT_NE(d->HINT1, 20);
    game->advance(1300);
    EXPECT_FALSE(d->motuNG->shown());
    EXPECT_TRUE(unlocked(*d));
}

TEST_F(EndScreens, FinalKeyIsGivenEvenWithAFullInventory) {
    begin();
    d->wSkeybo();
    EXPECT_EQ(d->HINT1, 22);
    EXPECT_EQ(d->KIROpoiYOU8, 4);
    EXPECT_EQ(d->item22[10], 1);
    EXPECT_EQ(d->box[0], "メモ");  // the item table's name at index 10, as the game has it
    EXPECT_EQ(picture(d->itemgazou), "image10");
    d->wbatu();
    fillSlots();
    d->item22[10] = 0;
    d->wSkeybo();
    EXPECT_EQ(d->item22[10], 1);
    EXPECT_TRUE(d->itemgazou->shown());
    for (int k = 0; k < 7; ++k) EXPECT_EQ(d->box[static_cast<size_t>(k)], "コイン");
}

struct Rate {
    int records;  // records 1 up to this one earned, the others not
    const char* text;
    bool comment;
};

class ClearRate : public EndScreens, public ::testing::WithParamInterface<Rate> {};

TEST_P(ClearRate, CompletionLineAndTheFullMarksComment) {
    std::map<std::string, int32_t> saved;
    for (int n = 1; n <= GetParam().records; ++n) saved["KIROpoiYOU" + std::to_string(n)] = testing::recordPoints(n);
    begin(saved);
    clearScreen();
    EXPECT_EQ(d->xCLPsen->text(), GetParam().text);
    EXPECT_TRUE(d->CLPsen->shown());
    EXPECT_EQ(d->CLcome->shown(), GetParam().comment);
}

INSTANTIATE_TEST_SUITE_P(EndScreens, ClearRate,
                         ::testing::Values(Rate{0, "やりこみ達成率：0 % ", false},
                                           Rate{35, "やりこみ達成率：85 % ", false},
                                           Rate{36, "やりこみ達成率：100 % ", true}));

TEST_F(EndScreens, ReviewQuestionComesFirstAndItsAnswersFreeTheButtons) {
    begin();
    d->clearG->show();
    d->later(Step::rebixyu, 1.2);
    d->later(Step::CLbo, 1.3);
    game->advance(1200);
    EXPECT_EQ(d->alYOU, 3);
    EXPECT_EQ(d->xalT1->text(), "脱出おめでとうございます!");
    EXPECT_EQ(d->xalT2->text(), "よろしければレビューを書いて頂けませんか？");
    EXPECT_EQ(d->xalT3->text(), "今後の開発の参考に致します。");
    EXPECT_FALSE(d->boTAI2->shown());
    game->advance(100);
    for (SceneObject* o : {d->boTAI2, d->boCma, d->boCre}) EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_EQ(d->AboCre->lastClip(), "AbofadeInUp");
    EXPECT_FALSE(takes("boTAI2"));
    EXPECT_FALSE(takes("boCre"));

    // Yes: the store page and record 33; the buttons take taps again.
    ASSERT_TRUE(takes("Ral"));
    EXPECT_EQ(d->KIROpoiYOU33, 3);
    EXPECT_EQ(count("url " + d->reviewPageUrl()), 1);
    EXPECT_EQ(d->alYOU, 0);
    for (Button* b : {d->xboTAI2, d->xboCma, d->xboCre}) EXPECT_TRUE(b->interactable());
}

TEST_F(EndScreens, ReviewQuestionNoSavesAndFreesTheButtons) {
    begin();
    clearScreen();
    d->KIROpoiYOU35 = 3;  // earned by the escape, not yet stored
    ASSERT_TRUE(takes("Lal"));
    EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU35"), 3);
    EXPECT_EQ(d->KIROpoiYOU33, 0);
    for (Button* b : {d->xboTAI2, d->xboCma, d->xboCre}) EXPECT_TRUE(b->interactable());
}

TEST_F(EndScreens, ClearScreenButtons) {
    begin();
    clearScreen();
    ASSERT_TRUE(takes("Lal"));
    // Review: the store page and record 33 each time; the screen stays.
    ASSERT_TRUE(takes("boCre"));
    ASSERT_TRUE(takes("boCre"));
    EXPECT_EQ(count("url " + d->reviewPageUrl()), 2);
    EXPECT_EQ(d->KIROpoiYOU33, 3);
    EXPECT_TRUE(d->clearG->shown());

    // Change of mood: the other-apps window over the dimmer.
    ASSERT_TRUE(takes("boCma"));
    const int64_t m = now();
    EXPECT_EQ(d->MkaraIKINUKI, 2);
    for (Button* b : {d->xboTAI2, d->xboCma, d->xboCre}) EXPECT_FALSE(b->interactable());
    EXPECT_TRUE(d->TBK000->shown());
    EXPECT_EQ(dueTimes(*game, "KIBUNgogo"), testing::at(m + 800));
    EXPECT_EQ(dueTimes(*game, "bookNO3yes"), testing::at(m + 900));
}

// The clear screen's title button is bound to the same fade as the game-over one, so the player can leave.
TEST_F(EndScreens, ClearScreenTitleButtonFadesToTheTitle) {
    begin();
    clearScreen();
    ASSERT_TRUE(takes("Lal"));
    ASSERT_TRUE(takes("boTAI2"));
    const int64_t t = now();
    EXPECT_FALSE(d->menu->shown());
    EXPECT_EQ(dueTimes(*game, "ST1G"), testing::at(t + 100));
    EXPECT_EQ(dueTimes(*game, "ST2C"), testing::at(t + 900));
    EXPECT_EQ(dueTimes(*game, "ST3G"), testing::at(t + 1200));
    EXPECT_EQ(dueTimes(*game, "ST4G"), testing::at(t + 2000));
    advanceTo(t + 100);
    for (SceneObject* o : {d->boTAI2, d->boCma, d->boCre, d->CLPsen}) EXPECT_FALSE(o->shown()) << o->name();
    advanceTo(t + 900);
    EXPECT_FALSE(d->clearG->shown());
    EXPECT_TRUE(d->ga0->shown());
    EXPECT_TRUE(d->start->shown());
}

TEST_F(EndScreens, ReviewRecordIsKeptTheMomentItIsEarned) {
    begin();
    clearScreen();
    ASSERT_TRUE(takes("Lal"));
    ASSERT_TRUE(takes("boCre"));
    EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU33"), 3);
    ASSERT_TRUE(takes("boTAI2"));
    game->advance(900);
    EXPECT_EQ(storeOf(*game).getInt("KIROpoiYOU33"), 3);
}

TEST_F(EndScreens, GameOverSequence) {
    begin();
    d->ga003->show();
    d->LbaMIYUaudio->play();
    d->later(Step::BAmonitaonxZ02, 0.0);
    d->later(Step::BAmonitaonxZ03, 1.1);
    const int64_t t = now();
    game->advance(0);
    EXPECT_EQ(picture(d->clearG), "GO1");
    EXPECT_TRUE(d->clearG->shown());
    EXPECT_EQ(count("sound audioSource sekika2audio"), 1);
    EXPECT_EQ(d->AclearG->lastClip(), "wwwXX");
    EXPECT_FALSE(d->LbaMIYUaudio->playing());
    EXPECT_TRUE(d->ga003->shown());
    advanceTo(t + 1100);
    EXPECT_EQ(picture(d->clearG), "GOga");
    EXPECT_FALSE(d->ga003->shown());
    EXPECT_TRUE(testing::lockedOut(*d));
    EXPECT_EQ(dueTimes(*game, "GObo"), testing::at(t + 2400));
    EXPECT_EQ(dueTimes(*game, "BANAzenZZ"), testing::at(t + 3100));
    advanceTo(t + 3100);
    EXPECT_EQ(ads(), 1);
}

// A scene that sets GG1 keeps the petrified picture over the battle: the game-over screen never comes.
TEST_F(EndScreens, GameOverScreenWaitsWhileTheSceneSetsGG1) {
    begin();
    d->GG1 = 1;
    d->ga003->show();
    gameOver();
    EXPECT_EQ(picture(d->clearG), "GO1");
    EXPECT_TRUE(d->ga003->shown());
    EXPECT_FALSE(d->boTAI->shown());
    EXPECT_EQ(ads(), 0);
}

TEST_F(EndScreens, GameOverTitleButton) {
    begin();
    gameOver();
    ASSERT_TRUE(takes("boTAI"));
    EXPECT_FALSE(d->menu->shown());
    EXPECT_EQ(dueTimes(*game, "ST2C"), testing::at(now() + 900));
    game->advance(2000);
    EXPECT_TRUE(d->ga0->shown());
    EXPECT_FALSE(d->clearG->shown());
    EXPECT_TRUE(d->xstart->interactable());
}

TEST_F(EndScreens, GameOverChangeOfMood) {
    begin();
    gameOver();
    ASSERT_TRUE(takes("boGOs"));
    EXPECT_EQ(d->MkaraIKINUKI, 1);
    for (Button* b : {d->xboTAI, d->xboGOCONTE, d->xboGOs, d->xboGOz}) EXPECT_FALSE(b->interactable());
    EXPECT_TRUE(d->TBK000->shown());
    game->advance(800);
    EXPECT_TRUE(d->KIBUNw->shown());
}

// Two fingers, or lines pasted into the terminal, tap in the same frame. The first button that
// starts a fade takes every end-screen button out of play at once, so only its fade runs; the
// pictures still go with the cover at 0.1 s.
TEST_F(EndScreens, ButtonsTappedInTheSameFrameRunOneFade) {
    enum class Screen { GameOver, Clear };
    enum class Lands { Title, LastDoor, Talk };
    struct Case {
        Screen screen;
        std::vector<std::string> taps;  // the first is taken, the others refused
        Lands lands;
    };
    const Case cases[] = {
        {Screen::GameOver, {"boTAI", "boGOCONTE"}, Lands::Title},
        {Screen::GameOver, {"boTAI", "boGOz"}, Lands::Title},
        {Screen::GameOver, {"boTAI", "boGOs"}, Lands::Title},
        {Screen::GameOver, {"boTAI", "boTAI"}, Lands::Title},
        {Screen::GameOver, {"boGOCONTE", "boTAI"}, Lands::LastDoor},
        {Screen::GameOver, {"boGOCONTE", "boGOz"}, Lands::LastDoor},
        {Screen::GameOver, {"boGOCONTE", "boGOs", "boGOCONTE"}, Lands::LastDoor},
        {Screen::GameOver, {"boGOz", "boTAI"}, Lands::Talk},
        {Screen::GameOver, {"boGOz", "boGOCONTE"}, Lands::Talk},
        {Screen::GameOver, {"boGOz", "boGOs"}, Lands::Talk},
        {Screen::GameOver, {"boGOz", "boGOz", "boGOz"}, Lands::Talk},
        {Screen::Clear, {"boTAI2", "boCma"}, Lands::Title},
        {Screen::Clear, {"boTAI2", "boCre"}, Lands::Title},
        {Screen::Clear, {"boTAI2", "boTAI2"}, Lands::Title},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const std::string& t : c.taps) name += t + " ";
        SCOPED_TRACE(name);
        begin();
        if (c.screen == Screen::GameOver) {
            gameOver();
        } else {
            clearScreen();
            ASSERT_TRUE(takes("Lal"));
        }
        markLog();
        const int64_t t = now();
        ASSERT_TRUE(takes(c.taps[0]));
        for (size_t k = 1; k < c.taps.size(); ++k) EXPECT_TRUE(refused(c.taps[k])) << c.taps[k];
        EXPECT_EQ(dueTimes(*game, "ST1G").size(), 1u);
        EXPECT_EQ(count("url " + d->reviewPageUrl()), 0);
        EXPECT_TRUE(shown(c.taps[0]));
        advanceTo(t + 100);
        EXPECT_FALSE(shown(c.taps[0]));

        advanceTo(t + 2300);
        EXPECT_FALSE(d->TBK000->shown());
        EXPECT_EQ(d->ga0->shown(), c.lands == Lands::Title);
        EXPECT_EQ(d->start->shown(), c.lands == Lands::Title);
        EXPECT_EQ(d->Loku->shown(), c.lands == Lands::LastDoor);
        EXPECT_EQ(unlocked(*d), c.lands == Lands::LastDoor);
        EXPECT_EQ(d->MGMG->shown(), c.lands == Lands::Talk);
        EXPECT_EQ(d->GnoST, c.lands == Lands::Talk ? 1 : 0);
        EXPECT_FALSE(c.lands == Lands::Title && d->menu->shown());
        if (c.lands == Lands::Talk) {
            // One first page, typed once: its end moves the talk's counter once.
            EXPECT_EQ(count("sound audioSource S2audio"), 0);
            advanceTo(t + 2300 + 1700);
            EXPECT_EQ(count("sound audioSource S2audio"), 1);
            EXPECT_EQ(d->S1count, 1);
        }
    }
}

// What the tap took away comes back with the screen: the talk's way back shows the four buttons
// ready to take taps again, and so does a later game over.
TEST_F(EndScreens, GameOverButtonsComeBackIntoPlayWithTheScreen) {
    begin();
    gameOver();
    ASSERT_TRUE(takes("boGOz"));
    game->advance(2300);
    for (Button* b : {d->xboTAI, d->xboGOCONTE, d->xboGOs, d->xboGOz}) EXPECT_FALSE(b->interactable());
    d->fadeTo(Step::GGGxx);
    game->advance(900 + 1300);
    for (Button* b : {d->xboTAI, d->xboGOCONTE, d->xboGOs, d->xboGOz}) EXPECT_TRUE(b->interactable());
    ASSERT_TRUE(takes("boGOCONTE"));
    game->advance(2000);
    EXPECT_TRUE(d->Loku->shown());
    gameOver();
    for (Button* b : {d->xboTAI, d->xboGOCONTE, d->xboGOs, d->xboGOz}) EXPECT_TRUE(b->interactable());
    EXPECT_TRUE(takes("boTAI"));
}

// The hint button hands over to the guide's game-over talk; its end comes back here without a
// second advertisement.
TEST_F(EndScreens, GameOverTalkAndTheWayBack) {
    begin();
    gameOver();
    game->advance(1000);
    ASSERT_EQ(ads(), 1);
    ASSERT_TRUE(takes("boGOz"));
    const int64_t t = now();
    EXPECT_EQ(d->Ghinto, 1);
    EXPECT_EQ(d->GnoST, 1);
    EXPECT_EQ(d->mbookNOnani, 1);
    EXPECT_EQ(d->S1count, 0);
    EXPECT_TRUE(d->SSS1.sameArray(d->SSS1SmGno1));
    EXPECT_TRUE(d->SSS2.sameArray(d->SSS2SmGno1));
    EXPECT_EQ(picture(d->MGMG), "MG01A");
    EXPECT_EQ(dueTimes(*game, "ST2GnoS"), testing::at(t + 900));
    EXPECT_EQ(dueTimes(*game, "SERIHUtap"), testing::at(t + 2300));
    advanceTo(t + 100);
    EXPECT_FALSE(d->boGOz->shown());
    advanceTo(t + 900);
    EXPECT_TRUE(d->clearG->shown());
    for (SceneObject* o : {d->labelA, d->labelB, d->TAP, d->nameG, d->MGMG, d->TNTN, d->TNhane, d->wing, d->SSSmoni})
        EXPECT_TRUE(o->shown()) << o->name();
    EXPECT_FALSE(d->xTAP->interactable());
    advanceTo(t + 2300);
    EXPECT_TRUE(d->xTAP->interactable());

    // The talk's end issues the transition back to the game-over screen.
    d->fadeTo(Step::GGGxx);
    const int64_t b = now();
    advanceTo(b + 900);
    EXPECT_EQ(picture(d->clearG), "GOga");
    EXPECT_EQ(d->AclearG->lastClip(), "wwwXX");
    for (SceneObject* o : {d->labelA, d->labelB, d->TAP, d->nameG, d->MGMG, d->SSSmoni}) EXPECT_FALSE(o->shown());
    EXPECT_TRUE(testing::lockedOut(*d));
    advanceTo(b + 900 + 1290);
    EXPECT_FALSE(d->boGOCONTE->shown());
    advanceTo(b + 900 + 1300);
    EXPECT_TRUE(d->boGOCONTE->shown() && d->boGOz->shown());
    game->advance(10000);
    EXPECT_EQ(ads(), 1);
}

// The hint offer comes up as the talk's last page starts to type, while the box still takes taps.
// Its Yes switches the box to the hint, whose first page begins 0.5 s later: a tap on the box
// before then turns nothing, and the hint is read from its first page on, one page a tap.
TEST_F(EndScreens, GameOverHintTakesNoTapBeforeItsFirstPage) {
    for (int64_t apartMs : {0, 10, 250, 490}) {
        SCOPED_TRACE(std::to_string(apartMs) + " ms between Yes and the tap");
        begin();
        toHintOffer();
        tap("mbookQyes");
        const int64_t yes = now();
        game->advance(apartMs);
        takes("TAP");
        EXPECT_EQ(d->SHhazi, 1) << "the reading started before its first page";
        // The accepted page, then the hint from its page 0, each page read to its end.
        advanceTo(yes + 3700);
        tap("TAP");
        const int pages = d->SHnagasa;
        ASSERT_GT(pages, 0);
        std::vector<int> seen{d->SHcount};
        for (int k = 0; k <= pages && d->SHcount != 999; ++k) {
            game->advance(2000);
            seen.push_back(d->SHcount);
            takes("TAP");
        }
        std::vector<int> expected;
        for (int k = 0; k < pages; ++k) expected.push_back(k);
        expected.insert(expected.end(), {100, 999});
        EXPECT_EQ(seen, expected);
    }
}

// The book closed after the game-over hint fades back to the game-over screen. Input stays off
// until that screen is up with its four buttons: the menu tapped with the close came up over the
// game-over screen, and a slot's close-up opened in the fade unlocked the house under it.
TEST_F(EndScreens, GameOverHintClosedGivesNoInputBackUntilTheScreenIsUp) {
    const std::vector<const char*> sameFrame[] = {{}, {"menu"}, {"box0"}, {"box0", "box0"}, {"boS"}};
    for (const auto& taps : sameFrame) {
        SCOPED_TRACE(taps.empty() ? "the close alone" : "the close and " + std::string(taps[0]));
        begin({{"boxIN0", 6}});
        toHintOffer();
        readHintToTheClose();
        tap("mbookNO4");
        const int64_t closed = now();
        for (const char* name : taps) takes(name);
        for (int64_t ms : {0, 10, 100, 500, 900, 1000, 2190, 2200, 4000}) {
            SCOPED_TRACE(std::to_string(ms) + " ms after the close");
            advanceTo(closed + ms);
            EXPECT_TRUE(testing::lockedOut(*d));
            for (int k = 0; k < 7; ++k) EXPECT_FALSE(d->slotButton(k)->interactable()) << "slot " << k;
            EXPECT_FALSE(d->menuOFF->shown()) << "the menu over the game-over screen";
            EXPECT_FALSE(d->itemgazou->shown()) << "a close-up over the game-over screen";
            EXPECT_FALSE(takes("box0"));
        }
        EXPECT_EQ(picture(d->clearG), "GOga");
        for (Button* b : {d->xboTAI, d->xboGOCONTE, d->xboGOs, d->xboGOz})
            EXPECT_TRUE(b->owner().shown() && b->interactable()) << b->owner().name();
        // Continue gives the house back, at the last door.
        tap("boGOCONTE");
        game->advance(2000);
        EXPECT_TRUE(unlocked(*d));
        EXPECT_TRUE(d->xbox0->interactable());
    }
}

}  // namespace
}  // namespace mansion
