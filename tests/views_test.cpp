/*
 * Checks what the back arrow, the turn arrows and the fade to the title leave on screen, by
 * putting the director straight into a state and comparing pictures, visible objects, fields and
 * logged sounds afterwards. Two fields carry the position: viewIDO is the wall and boSjo the view
 * the back arrow leads to, with 0 for the wall itself. Most checks first show every view object or
 * set stale values, so a view that forgets to clear something fails. Reading the log empties it,
 * so it has to be drained just before the action under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "director/fields.h"
#include "director/stage_sets.h"
#include "scene/game.h"

namespace mansion {
namespace {

using Flags = std::vector<std::pair<std::string, int32_t>>;

// A started game standing in the house: input unlocked, wall mode, nothing else on screen.
struct House {
    // Declared before d, because members are initialised in order and d is taken from this game.
    // The preferences are new and in memory, so no test sees another one's saves.
    std::unique_ptr<Game> game = std::make_unique<Game>(std::make_unique<MemoryPreferences>());
    GameDirector& d = game->director();
    // Skips the title by swapping its picture ga0 for the house picture ga001, then unlocks input
    // and puts up the wall arrows. The log is emptied last, so that none of this shows up in a
    // test.
    House() {
        game->start();
        d.ga001->show();
        d.ga0->hide();
        d.boON();
        d.viewIDO = 1;
        d.idoSkesi();
        game->engine().log.take();
    }
    // Sets fields by name, array elements included, as in "item22[11]". An unknown name fails the
    // test instead of being ignored, since a mistyped flag would otherwise leave a case running
    // without its condition.
    void set(const Flags& flags) {
        for (const auto& [path, value] : flags) {
            int32_t* slot = intSlot(d, path);
            if (slot)
                *slot = value;
            else
                ADD_FAILURE() << "no integer field " << path;
        }
    }
    // Takes the entries out of the log, so each call returns only what happened since the one
    // before.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& e : game->engine().log.take()) out.push_back(e.line());
        return out;
    }
    // Every hotspot and overlay of every view that is on screen, by name.
    std::set<std::string> shownViewObjects() const {
        // A set, so neither drawing order nor an object present in both clearing sets affects the
        // comparison.
        std::set<std::string> out;
        for (SceneObject* o : hotspotClearingSet(d))
            if (o->shown()) out.insert(o->name());
        for (SceneObject* o : overlayClearingSet(d))
            if (o->shown()) out.insert(o->name());
        return out;
    }
    // The worst case for a view change: whatever the new view does not clear stays visible and
    // shows up in shownViewObjects().
    void showEveryViewObject() {
        for (SceneObject* o : hotspotClearingSet(d)) o->show();
        for (SceneObject* o : overlayClearingSet(d)) o->show();
    }
    std::string mainPicture() const {
        Picture* p = d.ga001->image().picture();
        // An image may have no picture; the word "none" keeps the comparison readable and avoids a
        // null access.
        return p ? p->name : "none";
    }
    std::string pictureOf(const std::string& object) const {
        SceneObject* o = game->engine().scene.object(object);
        // Returns text in place of failing, so a wrong object name appears in the message of the
        // comparison.
        if (!o) return "no object " + object;
        Picture* p = o->image().picture();
        return p ? p->name : "none";
    }
    // Not simply the opposite of closeUpMode(): with all three arrows shown or hidden both are
    // false, so a half-switched state passes as neither.
    bool wallMode() const { return d.boL->shown() && d.boR->shown() && !d.boS->shown(); }
    bool closeUpMode() const { return !d.boL->shown() && !d.boR->shown() && d.boS->shown(); }
};

// The sound of a move, which is logged even when the target is unknown and nothing is drawn.
const std::string kMove = "sound audioSource idoaudio";

// One tap on the back arrow, from wall and back target to the view it must build. wall goes into
// viewIDO and back into boSjo before the tap, and flags are the game fields that change how the
// view looks.
struct BackCase {
    int wall;
    int back;
    Flags flags;
    std::string picture;  // "" when nothing is drawn (the old picture stays)
    std::set<std::string> shown;
    // The next target up, which makes the views a chain: on wall 1, 5 leads to 2, 2 to 1 and 1 to
    // 0. Targets that a wall does not know, such as 13 on wall 1 or 9 on wall 4, stay as they are.
    int newBack;
    // True only for back target 0 on walls 1 to 4. Wall 5 stays in close-up mode even with target
    // 0.
    bool toWall;
    // In the order they are played. Two rows, target 12 on wall 1 and target 5 on wall 4, have the
    // move sound twice.
    std::vector<std::string> sounds;
    // Checked only when the object name is set; the default lets the other rows leave it out.
    std::pair<std::string, std::string> overlayPicture{};  // object, picture
};

// clang-format off
const std::vector<BackCase> kBackTable = {
    // wall 1
    {1, 0, {}, "ga1A", {"kaidan1", "kabin1", "isu1"}, 0, true, {kMove}},
    {1, 0, {{"hakoLbo1set", 1}, {"hakoLbo3set", 1}}, "ga1A", {"kaidan1", "kabin1", "isu1", "bo1A", "bo1C"}, 0, true, {kMove}},
    {1, 1, {}, "ga1no1", {"kaiL1", "kaiRbo", "tobira1"}, 0, false, {kMove}},
    {1, 2, {}, "ga1no1no1", {"Ktobira1", "nobu1"}, 1, false, {kMove, "sound audioSource MONsimeaudio"}},
    {1, 2, {{"OTPkai", 1}}, "ga1no1no1", {"OtobiraKAI1"}, 1, false, {kMove, "sound audioSource MONsimeaudio"}},
    {1, 3, {{"hakoLbo2set", 1}}, "ga1kabinA", {"kabinL1", "kabinR1", "kabinS1", "bo2B"}, 0, false, {kMove}},
    {1, 3, {{"aketaZO", 1}}, "ga1kabinA", {"kabinL1", "kabinR1", "kabinS1"}, 0, false,
        {kMove, "sound audioSource hakoCLaudio", "sound wwwaudio stop"}},
    {1, 4, {}, "ga1isu0", {"isuRa1", "isuLa1", "isuSbo"}, 0, false, {kMove}},
    {1, 5, {}, "ga1roukaA", {"roukaL1", "roukaS1", "GAroukaXX"}, 2, false, {kMove}, {"GAroukaXX", "GroukaH"}},
    {1, 5, {{"hebiKAI", 1}}, "ga1roukaA", {"roukaL1", "roukaS1", "GAroukaXX"}, 2, false, {kMove}, {"GAroukaXX", "GroukaA"}},
    {1, 5, {{"hebiKAI", 1}, {"item22[11]", 1}}, "ga1roukaA", {"roukaL1", "roukaS1", "GAroukaXX"}, 2, false, {kMove},
        {"GAroukaXX", "GroukaB"}},
    {1, 5, {{"hebiKAI", 1}, {"sakuKAI", 1}}, "ga1roukaA", {"roukaL1", "roukaS1"}, 2, false, {kMove}},
    {1, 6, {}, "ga1monH1", {"hebi1"}, 5, false, {kMove}},
    {1, 6, {{"hebiKAI", 1}}, "ga1monB", {"hebi1", "GAsss"}, 5, false, {kMove}},
    {1, 6, {{"hebiKAI", 1}, {"item22[11]", 1}}, "ga1monB", {"hebi1"}, 5, false, {kMove}},
    {1, 6, {{"hebiKAI", 1}, {"sakuKAI", 1}}, "ga1monC", {"hebi1"}, 5, false, {kMove}},
    {1, 7, {}, "ga1ZsituB", {"reba1", "sod1", "saku1", "heisiD1", "GAsod1"}, 6, false, {kMove}},
    {1, 7, {{"sakuKAI", 1}, {"item22[11]", 1}}, "ga1ZsituB", {"saku1", "heisiD1", "GAsakuOP1"}, 6, false, {kMove},
        {"GAsakuOP1", "ga1sakuOP3"}},
    {1, 8, {}, "ga1QzenA", {"Qsita1", "Que1"}, 5, false, {kMove}},
    {1, 8, {{"Qdou", 2}}, "ga1QzenB", {"Qsita1", "Que1"}, 5, false, {kMove}},
    {1, 9, {}, "ga1LASTt", {"Ltobira"}, 7, false, {kMove}},
    {1, 10, {}, "gaLmaeA", {"Loku"}, 9, false, {kMove}},
    {1, 10, {{"meduKO", 1}}, "gaLlastB", {"Loku"}, 9, false, {kMove}},
    {1, 11, {}, "ga1heisi2A", {"heisi2MARK", "heisi2MHbo"}, 1, false, {kMove}},
    {1, 12, {}, "gaLSODb33", {"Loku00"}, 10, false, {kMove, kMove}},
    {1, 13, {}, "", {}, 13, false, {kMove}},
    // wall 2
    {2, 0, {}, "ga2B", {"tukue2", "heisiA2", "GAbin2"}, 0, true, {kMove}},
    {2, 0, {{"item22[3]", 1}}, "ga2B", {"tukue2", "heisiA2"}, 0, true, {kMove}},
    {2, 1, {}, "ga2heiseiA", {"smkA2"}, 0, false, {kMove}},
    {2, 2, {}, "", {}, 0, false, {kMove}},
    {2, 4, {}, "", {}, 0, false, {kMove}},
    {2, 3, {}, "", {}, 3, false, {kMove}},
    // wall 3
    {3, 0, {}, "ga3", {"tobira3"}, 0, true, {kMove}},
    {3, 1, {}, "ga3no1", {"nobu3"}, 0, false, {kMove}},
    {3, 4, {}, "", {}, 0, false, {kMove}},
    {3, 2, {}, "", {}, 2, false, {kMove}},
    // wall 4
    {4, 0, {}, "ga4", {"door4", "teble4", "GABLUEboZ"}, 0, true, {kMove}},
    {4, 0, {{"item22[2]", 1}}, "ga4", {"door4", "teble4"}, 0, true, {kMove}},
    {4, 1, {}, "ga4door", {"doornobu4"}, 0, false, {kMove}},
    {4, 1, {{"door4kai", 1}}, "ga4door", {"doornobu4"}, 0, false, {kMove, "sound audioSource sinTcloseaudio"}},
    {4, 2, {}, "ga5zen", {"bed4", "cup4", "danro4", "tenjo4"}, 1, false, {kMove}},
    {4, 2, {{"tenKAI", 1}}, "ga5zen", {"bed4", "cup4", "danro4", "hasigo4", "GAhasigo"}, 1, false, {kMove}},
    {4, 3, {}, "ga5bed", {"bedonL4", "heisiC4"}, 2, false, {kMove}},
    {4, 4, {}, "ga5hakoA", {"e4", "hako4"}, 3, false, {kMove}},
    {4, 5, {}, "ga4heisiC", {"smk4"}, 3, false, {kMove, kMove}},
    {4, 6, {}, "ga5tenA", {"ten4", "GAten"}, 2, false, {kMove}, {"GAten", "ga4tenOP3"}},
    {4, 7, {}, "ga4tenueA", {"tenPASS4", "tenMEMO4", "GAtenMEMO4"}, 6, false, {kMove}},
    {4, 7, {{"tenTkai", 1}, {"item22[12]", 1}}, "ga4tenueB", {"tenTOBIRA4"}, 6, false, {kMove}},
    {4, 8, {}, "ga4tenoku", {"bord4", "mjh4", "GAtenMJH4", "GAbord4"}, 7, false, {kMove}},
    {4, 8, {{"item22[13]", 1}, {"item22[14]", 1}}, "ga4tenoku", {"bord4"}, 7, false, {kMove}},
    {4, 9, {}, "", {}, 9, false, {kMove}},
    // no such wall
    {5, 0, {}, "", {}, 0, false, {kMove}},
};
// clang-format on

std::string describe(const BackCase& c) {
    // Gives labels such as "wall 1 back 3 aketaZO=1", which name the failing row, as the table has
    // no case names.
    std::string s = "wall " + std::to_string(c.wall) + " back " + std::to_string(c.back);
    for (const auto& [k, v] : c.flags) s += " " + k + "=" + std::to_string(v);
    return s;
}

// Runs each row in a new game and starts it from a cluttered screen. Rows with no picture matter
// too: they show that the view objects are cleared even if nothing is drawn in their place.
TEST(BackArrow, RebuildsTheParentOfEveryBackTarget) {
    for (const BackCase& c : kBackTable) {
        SCOPED_TRACE(describe(c));
        House h;
        GameDirector& d = h.d;
        // The wall has to be set before idoRLkesi(), which treats wall 1 differently from the
        // others.
        d.viewIDO = c.wall;
        d.idoRLkesi();
        d.boSjo = c.back;
        h.set(c.flags);
        // gaLkey serves as a marker. If it is still there after the tap, no new picture was drawn,
        // which is what an empty picture in the table stands for.
        d.ga001->image().setPicture(d.gaLkey);  // whatever close-up was on screen
        h.showEveryViewObject();
        h.lines();

        // Goes through the real input path, so a back arrow that is hidden or locked stops the row
        // here and not in the comparisons below.
        ASSERT_TRUE(h.game->tap("boS").delivered);

        EXPECT_EQ(h.mainPicture(), c.picture.empty() ? "gaLkey" : c.picture);
        // Compared as a whole, so a leftover object fails the row just as a missing one does.
        EXPECT_EQ(h.shownViewObjects(), c.shown);
        EXPECT_EQ(d.boSjo, c.newBack);
        EXPECT_TRUE(c.toWall ? h.wallMode() : h.closeUpMode());
        EXPECT_EQ(h.lines(), c.sounds);
        if (!c.overlayPicture.first.empty()) {
            EXPECT_EQ(h.pictureOf(c.overlayPicture.first), c.overlayPicture.second);
        }
    }
}

TEST(BackArrow, ForgetsHalfEnteredCodes) {
    House h;
    GameDirector& d = h.d;
    // Target 7 exists on both walls, so the two passes differ in the wall alone. The values are
    // set again in each pass because the first one clears them.
    for (int wall : {1, 4}) {
        d.viewIDO = wall;
        d.boSjo = 7;
        h.set({{"hako4num", 3}, {"hako4doko", 2}, {"OTPdoko", 4}, {"OTPnum", 5}});
        // Any text other than the reset value "Ω" would do; it makes it visible whether the panel
        // was touched.
        for (size_t k = 0; k < 5; ++k) d.Tpassnum[k] = "Σ";
        d.idoS();
        EXPECT_EQ(d.hako4num, 0);
        EXPECT_EQ(d.hako4doko, 0);
        EXPECT_EQ(d.OTPdoko, 0);
        EXPECT_EQ(d.OTPnum, 0);
        // Only the back arrow of wall 4 resets the attic panel.
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(d.Tpassnum[k], wall == 4 ? "Ω" : "Σ") << wall << " " << k;
    }
}

TEST(BackArrow, ResetsTheStateOfTheViewItReturnsTo) {
    House h;
    GameDirector& d = h.d;

    // Back to the vases: the faucet and keypad stop, and an opened box closes once.
    d.viewIDO = 1;
    d.boSjo = 3;
    // All non-zero, so each of the four has to be cleared by the move and none can pass by having
    // been 0 already.
    h.set({{"Jdou", 2}, {"hakoSdoko", 3}, {"hakoSnum", 4}, {"aketaZO", 1}});
    d.idoS();
    EXPECT_EQ(d.Jdou, 0);
    EXPECT_EQ(d.hakoSdoko, 0);
    EXPECT_EQ(d.hakoSnum, 0);
    EXPECT_EQ(d.aketaZO, 0);

    // Back to the chair.
    d.boSjo = 4;
    // viewIDO is still 1 from above, where target 4 is the chair; on wall 4 the same number means
    // another view.
    d.isuBOTANyou = 1;
    d.idoS();
    EXPECT_EQ(d.isuBOTANyou, 0);

    // Back to the wall-4 door: every dial to position 1, the dial pictures gone.
    d.viewIDO = 4;
    d.boSjo = 1;
    // None of the dials starts at 1, so each has to be reset to pass.
    h.set({{"nezi4U1m", 2}, {"nezi4U2m", 3}, {"nezi4S1m", 4}, {"nezi4S2m", 2}, {"nezi4S3m", 3}});
    for (SceneObject* dial : {d.nezi4U1, d.nezi4U2, d.nezi4S1, d.nezi4S2, d.nezi4S3}) dial->show();
    d.idoS();
    for (int32_t m : {d.nezi4U1m, d.nezi4U2m, d.nezi4S1m, d.nezi4S2m, d.nezi4S3m}) EXPECT_EQ(m, 1);
    for (SceneObject* dial : {d.nezi4U1, d.nezi4U2, d.nezi4S1, d.nezi4S2, d.nezi4S3}) EXPECT_FALSE(dial->shown());
}

// Sets only the starting target and then taps the back arrow again and again. Unlike the table,
// each step relies on the boSjo left by the one before, so a wrong link sends the rest of the walk
// astray. From 12 the targets run 12, 10, 9, 7, 6, 5, 2, 1, 0.
TEST(BackArrow, WalksBackFromDeepInTheHouseToTheWall) {
    struct Walk {
        int wall;
        int start;
        // One picture per tap, ending with the wall itself.
        std::vector<std::string> pictures;
    };
    const Walk walks[] = {
        {1,
         12,
         {"gaLSODb33", "gaLmaeA", "ga1LASTt", "ga1ZsituB", "ga1monH1", "ga1roukaA", "ga1no1no1", "ga1no1", "ga1A"}},
        {1, 11, {"ga1heisi2A", "ga1no1", "ga1A"}},
        {4, 8, {"ga4tenoku", "ga4tenueA", "ga5tenA", "ga5zen", "ga4door", "ga4"}},
        {4, 5, {"ga4heisiC", "ga5bed", "ga5zen", "ga4door", "ga4"}},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE("wall " + std::to_string(w.wall) + " from " + std::to_string(w.start));
        House h;
        h.d.viewIDO = w.wall;
        h.d.idoRLkesi();
        h.d.boSjo = w.start;
        for (const std::string& picture : w.pictures) {
            ASSERT_TRUE(h.game->tap("boS").delivered);
            EXPECT_EQ(h.mainPicture(), picture);
        }
        // Only the last tap, made with target 0, may bring the turn arrows back.
        EXPECT_TRUE(h.wallMode());
        EXPECT_EQ(h.d.boSjo, 0);
    }
}

TEST(TurnArrows, VisitTheFourWallsInTurn) {
    struct Wall {
        std::string picture;
        std::set<std::string> shown;
    };
    // What each wall shows in a new game, apart from bo1B on wall 1, which is there because the
    // test fills socket 2.
    const std::map<int, Wall> walls = {
        {1, {"ga1A", {"kaidan1", "kabin1", "isu1", "bo1B"}}},
        {2, {"ga2B", {"tukue2", "heisiA2", "GAbin2"}}},
        {3, {"ga3", {"tobira3"}}},
        {4, {"ga4", {"door4", "teble4", "GABLUEboZ"}}},
    };
    for (const char* arrow : {"boL", "boR"}) {
        SCOPED_TRACE(arrow);
        House h;
        h.d.hakoLbo2set = 1;
        // Starting at wall 1, boL counts up and boR counts down, both wrapping between 4 and 1.
        // Four taps visit each wall once and end where they began.
        const std::vector<int> order =
            std::string(arrow) == "boL" ? std::vector<int>{2, 3, 4, 1} : std::vector<int>{4, 3, 2, 1};
        for (int expected : order) {
            // A stale back target; turning must set it to 0, or the next back arrow would lead
            // into a close-up of another wall.
            h.d.boSjo = 5;
            h.showEveryViewObject();
            ASSERT_TRUE(h.game->tap(arrow).delivered);
            EXPECT_EQ(h.d.viewIDO, expected);
            EXPECT_EQ(h.d.boSjo, 0);
            EXPECT_EQ(h.mainPicture(), walls.at(expected).picture);
            EXPECT_EQ(h.shownViewObjects(), walls.at(expected).shown);
            EXPECT_TRUE(h.wallMode());
            EXPECT_EQ(h.lines(), std::vector<std::string>{kMove});
        }
    }
}

TEST(TurnArrows, LeaveAnUnknownWallAlone) {
    for (const char* arrow : {"boL", "boR"}) {
        House h;
        // No wall has this number, so the arrows have nothing to turn to.
        h.d.viewIDO = 0;
        h.d.ga001->image().setPicture(h.d.gaLkey);
        h.d.GAbin2->show();
        ASSERT_TRUE(h.game->tap(arrow).delivered);
        EXPECT_EQ(h.d.viewIDO, 0);
        EXPECT_EQ(h.mainPicture(), "gaLkey");
        // The clearing still happens, although the wall number and the picture are left as they
        // were.
        EXPECT_FALSE(h.d.GAbin2->shown());
    }
}

TEST(ArrowModes, CloseUpModeHidesWallOneButtonsOnlyOnWallOne) {
    for (int wall : {1, 2}) {
        House h;
        h.d.viewIDO = wall;
        for (SceneObject* o : {h.d.bo1A, h.d.bo1B, h.d.bo1C}) o->show();
        h.d.idoRLkesi();
        EXPECT_TRUE(h.closeUpMode());
        // Wall 2 is the counter-check: there the same call leaves the buttons shown.
        EXPECT_EQ(h.d.bo1A->shown(), wall != 1);
        EXPECT_EQ(h.d.bo1C->shown(), wall != 1);
    }
}

// The fade back to the title, issued the way the alert's Yes issues it.
TEST(TitleReturn, FadesFromTheHouseBackToTheTitle) {
    // The fade is the same with and without a game in progress; only whether the start button can
    // be tapped afterwards differs.
    for (int32_t inProgress : {0, 1}) {
        SCOPED_TRACE(inProgress);
        House h;
        GameDirector& d = h.d;
        d.sixyoki = inProgress;
        // Set to the opposite of what is expected later, so the check passes only if the return to
        // the title really updates it.
        d.xstart->setInteractable(!inProgress);
        // Two leftovers of the house that go at different moments: kaidan1 with the step at 900
        // ms, GAbin2 by the end of the sequence.
        d.GAbin2->show();
        d.kaidan1->show();
        for (SceneObject* o : {d.boTAI, d.boGOz, d.CLPsen, d.last, d.clearG}) o->show();
        h.game->engine().log.take();
        // Delays are in seconds, the clock below in milliseconds: the steps fall at 100, 900, 1200
        // and 2000 ms from here.
        d.later(Step::ST1G, 0.1);
        d.later(Step::ST2C, 0.9);
        d.later(Step::ST3G, 1.2);
        d.later(Step::ST4G, 2.0);

        // Reaches the first step. The fade begins and the menu objects go, while the house picture
        // stays visible beneath it.
        h.game->advance(100);
        EXPECT_TRUE(d.www->shown());
        EXPECT_TRUE(h.game->engine().log.contains("clip www www3"));
        EXPECT_TRUE(h.game->engine().log.contains("clip boGOz AbofadeOut"));
        for (SceneObject* o : {d.start, d.hazimekara, d.TBK, d.boTAI, d.boGOz, d.CLPsen, d.Tlogo})
            EXPECT_FALSE(o->shown()) << o->name();
        EXPECT_TRUE(d.ga001->shown());

        // Now at 900 ms. The picture changes to the title while www is still shown, so the swap
        // happens during the fade.
        h.game->advance(800);
        EXPECT_FALSE(d.clearG->shown());
        EXPECT_TRUE(h.game->engine().log.contains("clip clearG www2"));
        EXPECT_TRUE(d.ga0->shown());
        EXPECT_TRUE(samePicture(d.ga0->image().picture(), d.F01));
        EXPECT_FALSE(d.ga001->shown());
        for (SceneObject* o : {d.start, d.hazimekara, d.TBK, d.Tlogo}) EXPECT_TRUE(o->shown()) << o->name();
        EXPECT_FALSE(d.kaidan1->shown());
        EXPECT_EQ(d.xstart->interactable(), inProgress != 0);
        EXPECT_TRUE(d.www->shown());
        EXPECT_TRUE(d.GAbin2->shown());

        // Passes the last two steps and ends exactly at 2000 ms, when the cover is taken away.
        h.game->advance(1100);
        EXPECT_FALSE(d.www->shown());
        EXPECT_FALSE(d.last->shown());
        EXPECT_TRUE(h.game->engine().log.contains("clip last www2"));
        EXPECT_FALSE(d.GAbin2->shown());
    }
}

// An item close-up still open when the menu goes back to the title (input unlocked under it, as
// the full-inventory notice or the lid sequence leave it) must not follow the player there: its
// close button would unlock the arrows over the title, and one arrow tap would hide the title.
TEST(TitleReturn, LeavesNoCloseUpOrArrowOverTheTitle) {
    auto game = std::make_unique<Game>(std::make_unique<MemoryPreferences>());
    GameDirector& d = game->director();
    // Written before start() so that the title finds a game in progress and an item in slot 0.
    game->engine().store->setInt("sixyoki", 1);
    game->engine().store->setInt("boxIN0", 1);
    game->start();
    ASSERT_TRUE(game->tap("wstart").delivered);
    game->advance(2100);
    // The first tap selects the slot, the second opens the close-up of the selected item.
    ASSERT_TRUE(game->tap("box0").delivered);
    ASSERT_TRUE(game->tap("box0").delivered);
    ASSERT_TRUE(d.itemgazou->shown());
    d.boON();  // what the notice's end does under the close-up
    // The way a player leaves: the menu, its entry for the title, and Yes in the alert.
    ASSERT_TRUE(game->tap("wmenu").delivered);
    ASSERT_TRUE(game->tap("wmenuT").delivered);
    ASSERT_TRUE(game->tap("wRal").delivered);
    // Longer than the 2000 ms of the return, so every delayed step has run before the checks.
    game->advance(2500);

    for (SceneObject* o : {d.boL, d.boR, d.boS, d.itemgazou, d.batu, d.waku, d.ITzen, d.boxha0})
        EXPECT_FALSE(o->shown()) << o->name();
    // "なし" means that no item is selected. The selection has to end with the close-up, or the next
    // game would begin with an item in hand.
    EXPECT_EQ(d.onitem, "なし");
    EXPECT_EQ(d.boxjo[0], 0);
    EXPECT_FALSE(d.xboL->interactable()) << "input stays locked until the game starts again";
    // Hidden buttons must refuse the tap as well, since the harm would come from the tap and not
    // from the picture.
    EXPECT_FALSE(game->tap("wbatu").delivered);
    EXPECT_FALSE(game->tap("wboL").delivered);
    for (SceneObject* o : {d.start, d.hazimekara}) EXPECT_TRUE(o->shown()) << o->name();
    // Starting again brings back the arrows and unlocks them, so the lock left on the title is not
    // a dead end.
    ASSERT_TRUE(game->tap("wstart").delivered);
    game->advance(2100);
    EXPECT_TRUE(d.boL->shown());
    EXPECT_TRUE(d.xboL->interactable());
}

}  // namespace
}  // namespace mansion
