/*
 * Plays the seven-slot inventory through taps and through direct calls to the director's item
 * routines. A tap on an occupied slot selects it, a second tap opens its close-up, and the close
 * button ends both. The state is spread over slot names in box, icon pictures, frames, the item in
 * hand in onitem, and two marker arrays: boxjo marks the selected slot and boxjo2 the slot whose
 * close-up was opened. These can disagree, so the tests set and check them separately. A slot
 * counts as empty when its name is 空.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::startedGame;

// A started game in play: slot buttons on, input unlocked, slots filled as asked.
class Inventory : public ::testing::Test {
protected:
    void SetUp() override {
        d.boxENon();
        d.boON();
    }
    // Writes each name before calling sitem for that slot, then lets boxONOFF show or hide the
    // icons by content. It does not itself reset markers, frames or onitem, so a test that fills
    // again has to clear an earlier selection itself.
    void fill(const std::array<const char*, 7>& names) {
        for (int k = 0; k < 7; ++k) {
            d.box[static_cast<size_t>(k)] = names[static_cast<size_t>(k)];
            d.sitem(k, d.slotIcon(k));
        }
        d.boxONOFF();
    }
    // Only the first seven cells stand for slots; the arrays run on to 18 entries, which have a
    // test of their own.
    std::vector<int> markers(const IntArray& a) const {
        return std::vector<int>(a.cells().begin(), a.cells().begin() + 7);
    }
    std::vector<bool> frames() const {
        std::vector<bool> out;
        for (int k = 0; k < 7; ++k) out.push_back(d.slotFrame(k)->shown());
        return out;
    }
    // A k of -1 gives seven zeros, meaning no slot is marked; oneHot(3) gives 0,0,0,1,0,0,0.
    static std::vector<int> oneHot(int k) {
        std::vector<int> v(7, 0);
        if (k >= 0) v[static_cast<size_t>(k)] = 1;
        return v;
    }
    static std::vector<bool> frameAt(int k) {
        std::vector<bool> v(7, false);
        if (k >= 0) v[static_cast<size_t>(k)] = true;
        return v;
    }
    int count(const std::string& line) const { return game->engine().log.count(line); }
    bool tap(const std::string& name) { return game->tap(name).delivered; }

    std::unique_ptr<Game> game = startedGame();
    GameDirector& d = game->director();
};

TEST_F(Inventory, FirstTapSelectsSecondOpensThirdDoesNothing) {
    fill({"空", "鍵", "空", "コイン", "空", "空", "空"});
    // Selecting the key first gives the next tap a selection to take over, so the checks after it
    // also show that slot 1 lost its marker and frame.
    ASSERT_TRUE(tap("box1"));
    d.boxjo2[5] = 1;  // a close-up marker left elsewhere stays put on a first tap
    ASSERT_TRUE(tap("box3"));
    EXPECT_EQ(markers(d.boxjo), oneHot(3));
    EXPECT_EQ(frames(), frameAt(3));
    EXPECT_EQ(d.onitem, "コイン");
    EXPECT_EQ(markers(d.boxjo2), oneHot(5));
    EXPECT_FALSE(d.itemgazou->shown());
    EXPECT_TRUE(d.xmenu->interactable());

    // Slot 3 is already selected, so this tap opens its close-up: boxjo2 moves from the stray 5 to
    // 3, and the menu button stays locked while the close-up is open.
    ASSERT_TRUE(tap("box3"));
    EXPECT_TRUE(d.itemgazou->shown());
    EXPECT_TRUE(samePicture(d.itemgazou->image().picture(), d.image5));
    EXPECT_EQ(markers(d.boxjo2), oneHot(3));
    EXPECT_FALSE(d.xmenu->interactable());
    EXPECT_EQ(d.itemDOO, 5);

    const auto before = game->engine().log.entries().size();
    // Puts the coin's back on the close-up before the third tap. Had the tap opened the close-up
    // again, the front, image5, would have returned.
    d.itemgazou->image().setPicture(d.image5ura);
    ASSERT_TRUE(tap("box3"));
    EXPECT_TRUE(samePicture(d.itemgazou->image().picture(), d.image5ura));
    EXPECT_EQ(markers(d.boxjo), oneHot(3));
    EXPECT_EQ(markers(d.boxjo2), oneHot(3));
    EXPECT_EQ(game->engine().log.entries().size(), before + 1);  // only the tap sound
    // Four taps, four sounds: one on box1 and three on box3.
    EXPECT_EQ(count("sound audioSource itemBaudio"), 4);
}

TEST_F(Inventory, SelectionWritesAllEighteenMarkerEntries) {
    fill({"コイン", "鍵", "空", "空", "空", "空", "空"});
    // Sets the entries beyond the slots to 1, so zeros afterwards must come from the taps. It
    // takes two taps, because a selecting tap leaves boxjo2 alone and only the opening one
    // rewrites it.
    for (size_t i = 7; i < 18; ++i) d.boxjo[i] = d.boxjo2[i] = 1;
    ASSERT_TRUE(tap("box0"));
    ASSERT_TRUE(tap("box0"));
    for (size_t i = 7; i < 18; ++i) {
        EXPECT_EQ(d.boxjo[i], 0) << i;
        EXPECT_EQ(d.boxjo2[i], 0) << i;
    }
}

TEST_F(Inventory, EmptySlotTapSoundFollowsTheIconNotTheName) {
    struct Case {
        const char* icon;  // picture field on the icon, "" for unset
        bool sound;
    };
    // The names are all empty, so only the picture on the icon differs. kara is silent, while
    // simage5 and even a null picture give the sound; nothing gets selected in any of the three
    // cases, since selection needs a name.
    const Case cases[] = {{"kara", false}, {"simage5", true}, {"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        fill({"空", "空", "空", "空", "空", "空", "空"});
        // fill hides the icon of an empty slot, and a hidden icon would not take the tap.
        d.box2->show();
        Picture* p = nullptr;
        if (std::string(c.icon) == "kara") p = d.kara;
        if (std::string(c.icon) == "simage5") p = d.simage5;
        d.box2->image().setPicture(p);
        // One game runs all the cases and its log keeps growing, so only the difference is
        // compared.
        const int before = count("sound audioSource itemBaudio");
        ASSERT_TRUE(tap("box2"));
        EXPECT_EQ(count("sound audioSource itemBaudio") - before, c.sound ? 1 : 0);
        EXPECT_EQ(markers(d.boxjo), oneHot(-1));
        EXPECT_EQ(d.onitem, "なし");
        EXPECT_EQ(frames(), frameAt(-1));
    }
}

TEST_F(Inventory, SelectingAnotherSlotKeepsTheOpenCloseUp) {
    fill({"瓶１", "空", "コイン", "空", "空", "空", "空"});
    ASSERT_TRUE(tap("box0"));
    ASSERT_TRUE(tap("box0"));
    ASSERT_TRUE(tap("ITbinU"));
    ASSERT_TRUE(tap("box2"));
    EXPECT_EQ(d.onitem, "コイン");
    // Selection and close-up part here: boxjo, the frame and onitem move to slot 2, while boxjo2,
    // the picture and itemDOO (3 for bottle 1) stay with slot 0. Using the coin in hand on an open
    // bottle relies on this.
    EXPECT_TRUE(d.itemgazou->shown());
    EXPECT_TRUE(samePicture(d.itemgazou->image().picture(), d.image3U));
    EXPECT_EQ(d.itemDOO, 3);
    EXPECT_EQ(markers(d.boxjo), oneHot(2));
    EXPECT_EQ(markers(d.boxjo2), oneHot(0));
    EXPECT_EQ(frames(), frameAt(2));
}

TEST_F(Inventory, CloseButtonEndsTheSelection) {
    fill({"空", "空", "空", "メモ", "空", "空", "空"});
    d.repN = 2;
    // Reports 1 and 4 are held, matching the count of 2, so the binder close-up has two labels and
    // a text for the close button to hide.
    d.repGetX[1] = d.repGetX[4] = 1;
    d.repKIkaku();
    d.binderLayout(2);
    ASSERT_TRUE(tap("box3"));
    ASSERT_TRUE(tap("box3"));
    // Without these two checks, the hidden checks after closing could pass on objects that were
    // never shown.
    ASSERT_TRUE(d.repLa2->shown());
    ASSERT_TRUE(d.repGA->shown());
    ASSERT_TRUE(tap("batu"));
    for (SceneObject* o : {d.batu, d.batuG, d.waku, d.itemgazou, d.repWAKU, d.repGA, d.repYOMU, d.repLa1, d.repLa2,
                           d.repTEN2, d.ITzen, d.IThuta, d.ITbinU, d.sodS})
        EXPECT_FALSE(o->shown()) << o->name();
    // Closing resets both marker arrays, the frame, the item in hand and the kind, and unlocks
    // input. The item itself stays in its slot, as the last check shows.
    EXPECT_EQ(d.itemDOO, 0);
    EXPECT_EQ(markers(d.boxjo), oneHot(-1));
    EXPECT_EQ(markers(d.boxjo2), oneHot(-1));
    EXPECT_EQ(frames(), frameAt(-1));
    EXPECT_EQ(d.onitem, "なし");
    EXPECT_TRUE(d.xmenu->interactable());
    EXPECT_TRUE(d.xboL->interactable());
    EXPECT_EQ(count("sound audioSource itemCaudio"), 1);
    EXPECT_EQ(d.box[3], "メモ");
}

TEST_F(Inventory, UsingUpClearsTheSelectionButNotTheCloseUpMarker) {
    fill({"空", "空", "空", "空", "ボタン２", "空", "空"});
    ASSERT_TRUE(tap("box4"));
    ASSERT_TRUE(tap("box4"));
    // Uses up the item in the selected slot: its name becomes 空, its icon turns to kara and is
    // hidden, and its marker and frame go. boxjo2 and onitem still refer to the used item
    // afterwards, so code that runs next must not take them as proof that the slot is filled.
    d.itemgousei();
    EXPECT_EQ(d.box[4], "空");
    EXPECT_TRUE(samePicture(d.box4->image().picture(), d.kara));
    EXPECT_FALSE(d.box4->shown());
    EXPECT_EQ(markers(d.boxjo), oneHot(-1));
    EXPECT_EQ(markers(d.boxjo2), oneHot(4));
    EXPECT_EQ(frames(), frameAt(-1));
    EXPECT_EQ(d.onitem, "ボタン２");

    // The emptied slot: its icon is hidden, so show it to tap it; it stays silent and selects nothing.
    d.box4->show();
    const int sounds = count("sound audioSource itemBaudio");
    ASSERT_TRUE(tap("box4"));
    EXPECT_EQ(count("sound audioSource itemBaudio"), sounds);
    EXPECT_EQ(markers(d.boxjo), oneHot(-1));
}

TEST_F(Inventory, UsingUpWithNothingSelectedChangesNoSlot) {
    fill({"コイン", "空", "鍵", "空", "空", "空", "空"});
    // Shows a frame with no slot selected. The call must not take the frame for a selection, so
    // slot 2 keeps its key, but it still turns the frame off.
    d.boxha2->show();
    d.itemgousei();
    EXPECT_EQ(d.box[0], "コイン");
    EXPECT_EQ(d.box[2], "鍵");
    EXPECT_EQ(frames(), frameAt(-1));
}

TEST_F(Inventory, IconsShownByContent) {
    fill({"空", "コイン", "空", "鍵", "空", "空", "メモ"});
    // Starts from icons that disagree with the contents: 0, 2 and 4 are shown though empty, 1 and
    // 3 hidden though filled. boxONOFF therefore has to both show and hide.
    for (int k = 0; k < 7; ++k) d.slotIcon(k)->setShown(k % 2 == 0);
    d.boxONOFF();
    const std::vector<bool> expected = {false, true, false, true, false, false, true};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(d.slotIcon(k)->shown(), expected[static_cast<size_t>(k)]) << k;
}

TEST_F(Inventory, FullInventoryNoticeTimings) {
    fill({"コイン", "鍵", "剣", "鏡", "りんご", "瓶２", "メモ"});
    ASSERT_FALSE(d.hasEmptySlot());
    d.fullInventoryNotice();
    EXPECT_FALSE(d.xmenu->interactable());
    EXPECT_TRUE(d.motuNG->shown());
    EXPECT_TRUE(d.lightBELLaudio->playing());
    EXPECT_EQ(d.AmotuNG->lastClip(), "www1");
    // Each change is checked 10 ms before it is due and again when due: the second clip at 990 +
    // 10 = 1000 ms, the end of the notice at 1000 + 290 + 10 = 1300 ms. Input stays locked until
    // that end, and the slots are not changed.
    game->advance(990);
    EXPECT_EQ(d.AmotuNG->lastClip(), "www1");
    game->advance(10);
    EXPECT_EQ(d.AmotuNG->lastClip(), "www2");
    game->advance(290);
    EXPECT_TRUE(d.motuNG->shown());
    EXPECT_FALSE(d.xmenu->interactable());
    game->advance(10);
    EXPECT_FALSE(d.motuNG->shown());
    EXPECT_TRUE(d.xmenu->interactable());
    EXPECT_EQ(d.box[0], "コイン");
    EXPECT_EQ(d.box[6], "メモ");
    fill({"コイン", "空", "剣", "鏡", "りんご", "瓶２", "メモ"});
    EXPECT_TRUE(d.hasEmptySlot());
}

// ---- putting items in ----

TEST_F(Inventory, PutInTakesTheFirstEmptySlot) {
    fill({"ボタン１", "空", "空", "空", "空", "空", "空"});
    // Leaves a frame on slot 0 and hides the icon of slot 1, so the routine has to move the frame
    // and show the icon itself.
    d.boxha0->show();
    d.box1->hide();
    d.itemireR(5, d.simage5);
    EXPECT_EQ(d.box[1], "コイン");
    EXPECT_TRUE(samePicture(d.box1->image().picture(), d.simage5));
    EXPECT_EQ(markers(d.boxjo), oneHot(1));
    EXPECT_EQ(markers(d.boxjo2), oneHot(1));
    EXPECT_EQ(frames(), frameAt(1));
    EXPECT_TRUE(d.box1->shown());
    // item22 is indexed by item number, not by slot: the coin is item 5 and lies in slot 1.
    EXPECT_EQ(d.item22[5], 1);
    EXPECT_EQ(count("sound audioSource itemAaudio"), 1);
    EXPECT_EQ(d.onitem, "なし");  // the routines never touch the item in hand

    // The coin now fills slot 1, so the key goes to slot 2 and the selection moves with it.
    d.itemire(17, d.simage17);
    EXPECT_EQ(d.box[2], "鍵");
    EXPECT_EQ(markers(d.boxjo), oneHot(2));
}

TEST_F(Inventory, PutInStoresTheTableNameNotTheCallers) {
    fill({"空", "空", "空", "空", "空", "空", "空"});
    // Changes the table entry for item 7. The slot takes its name from the table by number, while
    // the icon picture comes from the caller.
    d.item[7] = "金のりんご";
    d.itemireR(7, d.simage7);
    EXPECT_EQ(d.box[0], "金のりんご");
}

TEST_F(Inventory, PutInWithFullSlotsOnlySetsTheFlag) {
    const std::array<const char*, 7> full = {"コイン", "鍵", "剣", "鏡", "りんご", "瓶２", "メモ"};
    fill(full);
    // With no free slot nothing is stored or marked, yet the flag is set and the sound plays as on
    // success. Neither tells a caller that the item was stored; hasEmptySlot has to be asked
    // beforehand.
    d.itemireR(14, d.simage14);
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(d.box[k], full[k]);
    EXPECT_EQ(markers(d.boxjo), oneHot(-1));
    EXPECT_EQ(d.item22[14], 1);
    EXPECT_EQ(count("sound audioSource itemAaudio"), 1);
}

TEST_F(Inventory, BottleChanges) {
    struct Case {
        const char* routine;
        std::array<const char*, 7> before;
        int item;
        int slot;  // -1: no slot matches
        const char* after;
        bool sound;
    };
    // itemireR2 turns bottle 2 into bottle 3, itemireBIN turns 1 into 2, and itemireBIN2 turns 3
    // into 2. Only the first match changes: the first row holds bottle 2 in slots 2 and 6, and
    // slot 6 keeps it. itemireR2 gives its sound even when no slot matches.
    const Case cases[] = {
        {"itemireR2", {"空", "コイン", "瓶２", "空", "空", "空", "瓶２"}, 9, 2, "瓶３", true},
        {"itemireR2", {"空", "コイン", "瓶１", "空", "空", "空", "空"}, 9, -1, "", true},
        {"itemireBIN", {"コイン", "瓶１", "空", "空", "空", "空", "空"}, 4, 1, "瓶２", false},
        {"itemireBIN2", {"瓶３", "空", "空", "空", "空", "空", "空"}, 4, 0, "瓶２", false},
        {"itemireBIN2", {"瓶２", "空", "空", "空", "空", "空", "空"}, 4, -1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.routine) + " slot " + std::to_string(c.slot));
        fill(c.before);
        // Clears the markers left by the case before, since fill does not, and then puts slot 5 in
        // hand.
        for (int k = 0; k < 7; ++k) d.boxjo[static_cast<size_t>(k)] = d.boxjo2[static_cast<size_t>(k)] = 0;
        d.boxsentakuC();
        d.boxjo[5] = 1;  // another item is in hand, its frame shown
        d.boxha5->show();
        d.item22[static_cast<size_t>(c.item)] = 0;
        Picture* icon = c.item == 9 ? d.simage9 : d.simage4;
        const int sounds = count("sound audioSource itemAaudio");
        std::string r = c.routine;
        if (r == "itemireR2") d.itemireR2(c.item, icon);
        if (r == "itemireBIN") d.itemireBIN(c.item, icon);
        if (r == "itemireBIN2") d.itemireBIN2(c.item, icon);

        EXPECT_EQ(d.item22[static_cast<size_t>(c.item)], 1);
        EXPECT_EQ(count("sound audioSource itemAaudio") - sounds, c.sound ? 1 : 0);
        EXPECT_EQ(frames(), frameAt(5));  // frames stay on the slot selected before
        for (int k = 0; k < 7; ++k) {
            const auto s = static_cast<size_t>(k);
            EXPECT_EQ(d.box[s], k == c.slot ? std::string(c.after) : std::string(c.before[s])) << k;
        }
        // A match moves both markers to the changed slot, although the frame stays on 5. Without a
        // match slot 5 remains selected and no close-up is marked.
        if (c.slot >= 0) {
            EXPECT_TRUE(samePicture(d.slotIcon(c.slot)->image().picture(), icon));
            EXPECT_EQ(markers(d.boxjo), oneHot(c.slot));
            EXPECT_EQ(markers(d.boxjo2), oneHot(c.slot));
        } else {
            std::vector<int> inHand = oneHot(5);
            EXPECT_EQ(markers(d.boxjo), inHand);
            EXPECT_EQ(markers(d.boxjo2), oneHot(-1));
        }
    }
}

TEST_F(Inventory, RoutinesWithoutCallers) {
    fill({"空", "空", "空", "コイン", "空", "空", "空"});
    // Returns the slot marked in boxjo2, or 10 when none is, and plays the sound either way. Since
    // 10 is no slot, a caller must test for it before using the result as an index.
    EXPECT_EQ(d.itemhenka(), 10);
    d.boxjo2[3] = 1;
    EXPECT_EQ(d.itemhenka(), 3);
    EXPECT_EQ(count("sound audioSource itemAaudio"), 2);

    d.itemhenka2(3, d.simage16);
    EXPECT_TRUE(samePicture(d.box3->image().picture(), d.simage16));
    // 7 and -1 lie just outside the slots 0 to 6; these calls only have to return without
    // crashing.
    d.itemhenka2(7, d.simage17);
    d.itemhenka2(-1, d.simage17);

    // Slot 6 is not restored.
    fill({"空", "空", "空", "空", "空", "コイン", "鍵"});
    // Blanks both icons but keeps the names, so a picture that returns was drawn again from the
    // slot's name.
    d.box5->image().setPicture(d.kara);
    d.box6->image().setPicture(d.kara);
    d.itemireA();
    EXPECT_TRUE(samePicture(d.box5->image().picture(), d.simage5));
    EXPECT_TRUE(samePicture(d.box6->image().picture(), d.kara));

    // No item carries these names, so nothing changes but the flag.
    d.dorasentaku(2, d.simage2);
    EXPECT_EQ(d.box[5], "コイン");
    EXPECT_EQ(d.item22[2], 1);
    // Plants a name the routine does look for. It is replaced by the name of item 2, and slot 1
    // becomes the selected one.
    d.box[1] = "プラスドラ";
    d.dorasentaku(2, d.simage2);
    EXPECT_EQ(d.box[1], "ボタン３");
    EXPECT_EQ(markers(d.boxjo), oneHot(1));
    EXPECT_EQ(frames(), frameAt(1));
}

}  // namespace
}  // namespace mansion
