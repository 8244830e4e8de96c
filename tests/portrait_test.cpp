// The guide's portrait: frame steps, the reaction scripts' timelines, the stop list, and which
// script each page gets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/house_fixture.h"

namespace mansion {
namespace {

// Times in these tests are milliseconds counted from begin(), even for steps added later: a script
// called at 100 whose first frame comes 300 later shows up in due() as 400. until(t) includes the
// steps due at t itself, which is why checks come in pairs such as 299 and 300.
class Portrait : public ::testing::Test, protected testing::Timeline {
protected:
    // Borrowed from the game and read again by each fresh(), so don't keep a copy of it across
    // that call.
    GameDirector* d = nullptr;

    void SetUp() override { fresh(); }
    // Tests that loop over scripts call this again for each case. The order matters: d is fetched
    // after atTitle(), leftover steps are cancelled before any due() check can count them, and the
    // log is emptied last so clips() reports only what the script under test did. With the three
    // pictures cleared, "none" means that nothing has set one since.
    void fresh() {
        atTitle();
        d = &game->director();
        clearPending();
        d->MGMG->image().setPicture(nullptr);
        d->TNTN->image().setPicture(nullptr);
        d->hintoG->image().setPicture(nullptr);
        forgetLog();
    }
    // Cancelling goes by name, so the due time in each snapshot entry is ignored.
    void clearPending() {
        for (const auto& [due, name] : game->engine().scheduler.snapshot()) game->engine().scheduler.cancel(name);
    }
    std::vector<std::string> clips() {
        std::vector<std::string> out;
        for (const auto& e : game->engine().log.take())
            if (e.kind == EventLog::Kind::Clip) out.push_back(e.text);
        return out;
    }
    // Which script a chooser started, told by what it left behind on a cleared stage.
    std::string started() {
        // Must come before the general pose rule below: MGac2x sets MG02A at the call and also
        // queues talking frames, and the number in "MG02A" alone would be read as MGac2.
        std::string pose = picture(d->MGMG);
        if (pose == "MG02A" && pending("MGkuti1b")) return "MGac2x";
        // Drops "MG" and lets stoi skip leading zeros, so "MG03" gives "MGac3" and "MG10" gives
        // "MGac10". A picture name without digits after its first two letters would make stoi
        // throw.
        if (pose != "none") return "MGac" + std::to_string(std::stoi(pose.substr(2)));
        // The three plain talking scripts leave the picture alone at the call, so only the name of
        // their queued open-mouth frame tells them apart.
        if (pending("MGkuti1")) return "MGac1";
        if (pending("MGkuti1b")) return "MGac2";
        if (pending("MGkuti1c")) return "MGac0001";
        return "none";
    }
    // Runs a chooser by name and reads its result at once, without moving the clock. Steps and
    // pose are cleared first because started() would otherwise report the script left by the
    // previous case.
    std::string choose(const char* chooser) {
        clearPending();
        d->MGMG->image().setPicture(nullptr);
        d->call(chooser);
        return started();
    }
};

// Six talking frames 0.2 s apart, a feather flap, and the filler steps; nothing at the call.
TEST_F(Portrait, TalkingScriptsAlternateTheirPairAndFlapTheFeathers) {
    struct Case {
        const char* script;
        const char* open;
        const char* closed;
    };
    const Case cases[] = {{"MGac1", "MG01B", "MG01A"}, {"MGac2", "MG02B", "MG02A"}, {"MGac0001", "MG0002", "MG0001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fresh();
        // MG05 belongs to none of the three scripts, so seeing it still in place at 299 proves
        // that neither the call nor the wait touched the picture.
        d->MGMG->image().setPicture(d->MG05);
        begin(c.script);
        EXPECT_EQ(due("dami"), (std::vector<int64_t>{300, 1200, 2100}));
        EXPECT_EQ(picture(d->MGMG), "MG05");
        until(299);
        EXPECT_EQ(picture(d->MGMG), "MG05");
        for (int64_t t = 300; t <= 1300; t += 200) {
            // Integer division numbers the frames: 300 gives 0 (open), 500 gives 1 (closed), and
            // 1300 gives 5 (closed), so the script ends with the mouth shut.
            const char* expected = (t - 300) / 200 % 2 == 0 ? c.open : c.closed;
            until(t);
            EXPECT_EQ(picture(d->MGMG), expected) << t;
            // The last millisecond before the next frame, for example 499 after 300, shows that
            // the picture holds for its whole slot.
            until(t + 199);
            EXPECT_EQ(picture(d->MGMG), expected) << t + 199;
        }
        until(1500);
        EXPECT_EQ(picture(d->TNhane), "TNhaneS");
        until(1700);
        EXPECT_EQ(picture(d->TNhane), "TNhaneU");
        // The last filler step is also the last step of the script, so the queue must be empty
        // once it has run.
        until(2100);
        EXPECT_EQ(d->MGdami, 1);
        EXPECT_EQ(game->engine().scheduler.pending(), 0u);
    }
}

TEST_F(Portrait, MotionScriptsFlapFeathersAndWingsOnTheirTimes) {
    struct Case {
        const char* script;
        bool showsFeathers;
        std::vector<int64_t> featherUp, featherDown, wingUp, wingDown;
    };
    // MGac002 is the odd one: it flaps the feathers twice and doesn't show them, so a pose script
    // that uses it has to set their visibility itself.
    const Case cases[] = {
        {"MGac00", true, {700}, {900}, {1500}, {1700}},
        {"MGac001", true, {1500}, {1700}, {1100}, {1300}},
        {"MGac002", false, {900, 1700}, {1100, 1900}, {500}, {700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fresh();
        // Starting hidden makes shown() tell whether the script itself brought the feathers up.
        d->TNhane->hide();
        begin(c.script);
        EXPECT_EQ(d->TNhane->shown(), c.showsFeathers);
        EXPECT_EQ(due("TNhaneAA"), c.featherUp);
        EXPECT_EQ(due("TNhaneBB"), c.featherDown);
        EXPECT_EQ(due("WingA"), c.wingUp);
        EXPECT_EQ(due("WingB"), c.wingDown);
        EXPECT_EQ(due("dami"), (std::vector<int64_t>{300, 1200, 2100}));
        until(c.wingUp[0]);
        EXPECT_EQ(picture(d->wing), "WingS");
        until(c.wingDown[0]);
        EXPECT_EQ(picture(d->wing), "WingU");
    }
}

// Each pose: stop list (where it has one), the pose, the pop, the companion, the feathers, then
// its motion script.
TEST_F(Portrait, PoseScriptsSetTheirPoseAndStartTheirMotion) {
    struct Case {
        const char* script;
        bool stops;
        const char* pose;
        bool pops;
        const char* companion;
        bool feathersShown;  // after the call, from hidden (and from shown for the hiding poses)
        int64_t firstWing;   // tells the motion script: 1500 MGac00, 1100 MGac001, 500 MGac002
    };
    const Case cases[] = {
        {"MGac3", false, "MG03", false, "TN03", true, 1500}, {"MGac4", false, "MG04", false, "TN02", true, 1100},
        {"MGac5", false, "MG05", false, "TN05", true, 500},  {"MGac6", false, "MG06", false, "TN05", true, 1500},
        {"MGac7", false, "MG07", false, "TN03", true, 1100}, {"MGac8", false, "MG08", false, "TN01", true, 500},
        {"MGac9", false, "MG09", false, "TN04", true, 1500}, {"MGac10", false, "MG10", false, "TN02", true, 1100},
        {"MGac11", false, "MG11", true, "TN07", false, 500}, {"MGac12", true, "MG12", true, "TN07", false, 500},
        {"MGac13", true, "MG13", true, "TN07", false, 500},  {"MGac14", false, "MG14", false, "TN05", true, 500},
        {"MGac15", true, "MG15", true, "TN07", false, 500},  {"MGac16", false, "MG16", false, "TN05", true, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fresh();
        // Starts from the opposite of the expected state, so the check fails if the script leaves
        // the feathers untouched.
        d->TNhane->setShown(!c.feathersShown);
        d->laterMs(Step::MGkuti1, 200);  // an earlier script's frame
        begin(c.script);
        EXPECT_EQ(picture(d->MGMG), c.pose);
        EXPECT_EQ(picture(d->TNTN), c.companion);
        EXPECT_EQ(d->TNhane->shown(), c.feathersShown);
        EXPECT_EQ(pending("MGkuti1"), c.stops ? 0u : 1u);
        const std::vector<int64_t> wing = due("WingA");
        // front() on an empty vector is undefined, so this has to be a fatal check; a failure here
        // also ends the loop for the remaining poses.
        ASSERT_FALSE(wing.empty());
        EXPECT_EQ(wing.front(), c.firstWing);
        EXPECT_EQ(clips(),
                  c.pops ? (std::vector<std::string>{"MGMG MGMGpop", "wing wingpop"}) : std::vector<std::string>{});
        // No talking frames of its own: the pose stays unless the earlier frame was left running.
        until(2100);
        // The planted frame at 200 draws MG01B, and no closing frame was queued to follow it, so
        // without a stop that picture is still there at 2100.
        EXPECT_EQ(picture(d->MGMG), c.stops ? c.pose : "MG01B");
    }
}

// The hiding poses still flap the feathers on the hidden layer.
TEST_F(Portrait, HiddenFeathersStillChangeTheirPicture) {
    begin("MGac12");
    // MGac12 moves with MGac002's times, whose first feather step is at 900.
    until(900);
    EXPECT_FALSE(d->TNhane->shown());
    EXPECT_EQ(picture(d->TNhane), "TNhaneS");
}

// The stop list takes its nine names and no other: the closed-mouth frames, the third talking
// pair, MGkb01, the companion's hide-and-show and other parts' steps stay pending.
TEST_F(Portrait, StopListLeavesItsSurvivorsPending) {
    const std::vector<std::string> stopped = {"MGkuti1", "MGkuti1b", "MGkb02",   "MGkb03", "WingA",
                                              "WingB",   "TNhaneAA", "TNhaneBB", "dami"};
    const std::vector<std::string> survivors = {"MGkuti0", "MGkuti0b", "MGkuti0c", "MGkuti1c", "MGkb01",
                                                "TNnoS",   "TNnoU",    "S000",     "Sxxx"};
    // The clock doesn't move in this test, so a name that is no longer pending was cancelled and
    // can't simply have run.
    for (const auto& n : stopped) game->engine().scheduler.later(n, 0.5);
    for (const auto& n : survivors) game->engine().scheduler.later(n, 0.5);
    // Any pose would do here; it shows that stopping leaves the current picture as it is.
    d->MGMG->image().setPicture(d->MG07);
    d->STOPonMa();
    for (const auto& n : stopped) EXPECT_EQ(pending(n), 0u) << n;
    for (const auto& n : survivors) EXPECT_EQ(pending(n), 1u) << n;
    EXPECT_EQ(picture(d->MGMG), "MG07");
}

// A talking script cut short still closes the mouth on its own times, over the next script.
TEST_F(Portrait, ACutShortTalkingScriptStillClosesTheMouth) {
    begin("MGac1");
    // By now only the opening at 300 has run. The stop removes the openings at 700 and 1100, but
    // the closings at 500, 900 and 1300 remain and replace the pose that MGac4 sets.
    until(400);
    d->STOPonMa();
    d->MGac4();
    for (int64_t t : {500, 900, 1300}) {
        until(t);
        EXPECT_EQ(picture(d->MGMG), "MG01A") << t;
    }
    EXPECT_EQ(pending("MGkuti1"), 0u);
}

TEST_F(Portrait, TheBowAndItsUnusedVariant) {
    // Planted to show that the bow runs the stop list: if it didn't, due("WingA") would hold 100
    // as well as 1700.
    d->laterMs(Step::WingA, 100);
    begin("MGac1KB");
    EXPECT_EQ(picture(d->MGMG), "none");
    EXPECT_EQ(due("MGkuti1"), (std::vector<int64_t>{500, 1350}));
    EXPECT_EQ(due("WingB"), std::vector<int64_t>{500});
    EXPECT_EQ(due("MGkb02"), std::vector<int64_t>{900});
    EXPECT_EQ(due("MGkb03"), std::vector<int64_t>{1050});
    EXPECT_EQ(due("WingA"), std::vector<int64_t>{1700});  // the earlier flap was stopped
    EXPECT_EQ(pending("dami"), 0u);
    until(899);
    EXPECT_EQ(picture(d->MGMG), "MG01B");
    until(1050);
    EXPECT_EQ(picture(d->MGMG), "MG1B3");

    fresh();
    begin("MGac1KB2");
    // The variant keeps the 150 ms between the two MGkb frames but puts them before the talking
    // frames, where the bow has them between its two.
    EXPECT_EQ(due("MGkb02"), std::vector<int64_t>{500});
    EXPECT_EQ(due("MGkb03"), std::vector<int64_t>{650});
    EXPECT_EQ(due("MGkuti1"), (std::vector<int64_t>{900, 1300}));
}

TEST_F(Portrait, MGac2xPopsInAndTalksLikeMGac2) {
    // Must be gone after the call, which shows that this script stops earlier ones before it
    // starts its own.
    d->laterMs(Step::MGkuti1, 200);
    begin("MGac2x");
    EXPECT_EQ(pending("MGkuti1"), 0u);
    EXPECT_EQ(picture(d->MGMG), "MG02A");
    EXPECT_EQ(clips(), (std::vector<std::string>{"MGMG MGMGpop", "wing wingpop"}));
    EXPECT_EQ(due("MGkuti1b"), (std::vector<int64_t>{300, 700, 1100}));
    EXPECT_EQ(due("MGkuti0b"), (std::vector<int64_t>{500, 900, 1300}));
    EXPECT_EQ(due("TNhaneAA"), std::vector<int64_t>{1500});
}

// The companion's hide-and-show is never stopped: a pose that hides the feathers right after it
// sees them shown again.
TEST_F(Portrait, TheCompanionsHideAndShowOutlivesTheStopList) {
    d->TNhane->show();
    // Hides the feathers and shows TN06 at 100, then shows them again with TN02 at 400. MGac12 is
    // called between those two steps.
    begin("TNnoUS");
    until(100);
    EXPECT_FALSE(d->TNhane->shown());
    EXPECT_EQ(picture(d->TNTN), "TN06");
    until(200);
    d->MGac12();  // stops, hides the feathers
    EXPECT_FALSE(d->TNhane->shown());
    // The surviving second step undoes both halves of the pose: the feathers return and TN02
    // replaces the TN07 that MGac12 had set.
    until(400);
    EXPECT_TRUE(d->TNhane->shown());
    EXPECT_EQ(picture(d->TNTN), "TN02");
}

TEST_F(Portrait, TwoCallsOfOneScriptLeaveBothSetsPending) {
    begin("MGac2");
    until(100);
    d->MGac2();
    // Two sets of six frames: queuing a name that is already pending adds a second entry instead
    // of replacing the first. The second set runs 100 later, hence the pairs 300 and 400, 700 and
    // 800.
    EXPECT_EQ(due("MGkuti1b").size() + due("MGkuti0b").size(), 12u);
    EXPECT_EQ(due("MGkuti1b"), (std::vector<int64_t>{300, 400, 700, 800, 1100, 1200}));
}

// ---- the reaction choice ----

TEST_F(Portrait, PageStartReactionInTheIntroductionAndTheGameOverTalk) {
    struct Case {
        int mode;
        // Read as bookHHH in mode 0 and as S1count in mode 1.
        int counter;
        const char* script;
    };
    const Case cases[] = {
        {0, 0, "MGac10"}, {0, 1, "MGac10"}, {0, 2, "MGac2"},  {0, 3, "MGac8"},  {0, 4, "MGac0001"},
        {0, 5, "MGac2x"}, {0, 6, "MGac9"},  {0, 7, "MGac1"},  {0, 999, "none"}, {1, 0, "MGac1"},
        {1, 1, "MGac2"},  {1, 2, "MGac10"}, {1, 999, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.counter));
        d->GnoST = c.mode;
        // The counter not in use gets a fixed value. In mode 1 bookHHH is 3, whose introduction
        // answer, MGac8, is expected by no mode 1 case, so reading the wrong counter would fail.
        d->bookHHH = c.mode == 0 ? c.counter : 3;
        d->S1count = c.mode == 1 ? c.counter : 2;
        EXPECT_EQ(choose("MGaction"), c.script);
    }
}

// Hint reading: the hint picture's row (in the compared order) and the page's column.
TEST_F(Portrait, PageStartReactionWhileAHintIsRead) {
    struct Case {
        const char* name;
        // A pointer to the member, not to a picture, so the table needs no director and the lookup
        // happens on d when the case runs. Null stands for no hint picture.
        Picture* GameDirector::*picture;
        int page;
        const char* script;
    };
    // Page 100 answers MGac3 whatever the picture, and 999 answers nothing. A picture that matches
    // no hint gives MGac9 without regard to the page, as pages 0 and 5 show.
    const Case cases[] = {
        {"hint 01 page 0", &GameDirector::hintoG01, 0, "MGac2"},
        {"hint 01 page 5", &GameDirector::hintoG01, 5, "MGac8"},
        {"hint 01 page 6 (empty)", &GameDirector::hintoG01, 6, "none"},
        {"hint 02 page 5 (empty)", &GameDirector::hintoG02, 5, "none"},
        {"hint 03 page 1", &GameDirector::hintoG03, 1, "MGac15"},
        {"hint 06 page 0", &GameDirector::hintoG06, 0, "MGac15"},
        {"hint 07 page 0", &GameDirector::hintoG07, 0, "MGac10"},
        {"hint 08 page 5", &GameDirector::hintoG08, 5, "MGac9"},
        {"hint 11 page 2", &GameDirector::hintoG11, 2, "MGac0001"},
        {"hint 19 page 4", &GameDirector::hintoG19, 4, "MGac16"},
        {"hint 20 page 1", &GameDirector::hintoG20, 1, "MGac0001"},
        {"hint 22 page 7", &GameDirector::hintoG22, 7, "MGac2"},
        {"hint 22 page 1", &GameDirector::hintoG22, 1, "MGac7"},
        {"closing page of hint 02", &GameDirector::hintoG02, 100, "MGac3"},
        {"closing page, no hint picture", nullptr, 100, "MGac3"},
        {"no hint picture", nullptr, 0, "MGac9"},
        {"no hint picture, page 5", nullptr, 5, "MGac9"},
        {"page past the table", &GameDirector::hintoG22, 8, "none"},
        {"finished", &GameDirector::hintoG05, 999, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->GnoST = 10;
        d->SHcount = c.page;
        // The no-hint case shows MG00, a real picture that matches no hint, rather than clearing
        // the layer.
        d->hintoG->image().setPicture(c.picture ? d->*c.picture : d->MG00);
        EXPECT_EQ(choose("MGaction"), c.script);
    }
    // Any talk mode but 0 and 1 counts as hint reading.
    d->GnoST = 7;
    // The last case left 999 here, which would answer "none" in any event, so a page with a known
    // reaction is needed.
    d->SHcount = 100;
    EXPECT_EQ(choose("MGaction"), "MGac3");
}

// One picture given to two hints: the first compared wins, and 07 and 08 come before 06.
TEST_F(Portrait, APictureSharedByTwoHintsTakesTheFirstComparedRow) {
    d->GnoST = 10;
    d->SHcount = 0;
    // Hints are told apart by picture, so pointing 06 at 07's picture makes both rows match and
    // leaves the order of comparison to decide.
    d->hintoG06 = d->hintoG07;
    d->hintoG->image().setPicture(d->hintoG07);
    EXPECT_EQ(choose("MGaction"), "MGac10");  // row 07; row 06 would say MGac15
    d->hintoG06 = d->hintoG08;
    d->hintoG->image().setPicture(d->hintoG08);
    EXPECT_EQ(choose("MGaction"), "MGac2");  // row 08
    // Row 03 now competes with 05 and 06 at once and still wins on page 0.
    d->hintoG05 = d->hintoG06 = d->hintoG03;
    d->hintoG->image().setPicture(d->hintoG03);
    EXPECT_EQ(choose("MGaction"), "MGac5");  // row 03
}

TEST_F(Portrait, LineTwoReactionOnItsFewPages) {
    struct Case {
        const char* name;
        int mode;
        int bookPage;
        Picture* GameDirector::*picture;
        int page;
        const char* script;
    };
    // Mode 0 looks only at the introduction page: the second row has hint 11 on page 6, which
    // gives MGac3 in mode 10, yet expects nothing. Mode 1 does go by the hint picture and page
    // still set from before, so it can react as hint reading does.
    const Case cases[] = {
        {"first introduction page", 0, 0, nullptr, 0, "MGac2"},
        {"second introduction page", 0, 1, &GameDirector::hintoG11, 6, "none"},
        {"hint 11 page 6", 10, 0, &GameDirector::hintoG11, 6, "MGac3"},
        {"hint 11 page 5", 10, 0, &GameDirector::hintoG11, 5, "none"},
        {"hint 18 page 5", 10, 0, &GameDirector::hintoG18, 5, "MGac2"},
        {"hint 19 page 3", 10, 0, &GameDirector::hintoG19, 3, "MGac11"},
        {"hint 20 page 4", 10, 0, &GameDirector::hintoG20, 4, "MGac2"},
        {"hint 20 page 3", 10, 0, &GameDirector::hintoG20, 3, "none"},
        {"hint 01 page 0", 10, 0, &GameDirector::hintoG01, 0, "none"},
        {"game-over talk on hint 19's page 3", 1, 0, &GameDirector::hintoG19, 3, "MGac11"},
        {"game-over talk after a finished hint", 1, 0, &GameDirector::hintoG19, 999, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d->GnoST = c.mode;
        d->bookHHH = c.bookPage;
        d->SHcount = c.page;
        // Unlike the page-start test, no picture here means an empty layer.
        d->hintoG->image().setPicture(c.picture ? d->*c.picture : nullptr);
        EXPECT_EQ(choose("MGaction2"), c.script);
    }
    // The first of the four pictures that matches decides, even when its page is not this one.
    d->GnoST = 10;
    // On page 5 hint 18 alone would give MGac2, while hint 11 has no reaction there. Sharing the
    // picture makes 11 match first, and the search doesn't go on to 18.
    d->SHcount = 5;
    d->hintoG18 = d->hintoG11;
    d->hintoG->image().setPicture(d->hintoG11);
    EXPECT_EQ(choose("MGaction2"), "none");
}

// The line-2 reaction stops what is running first; the closed-mouth frames survive it.
TEST_F(Portrait, TheFirstIntroductionPageSwitchesToMGac2AtLineTwo) {
    d->GnoST = 0;
    d->bookHHH = 0;
    begin("bookHATU");
    until(899);
    EXPECT_EQ(picture(d->MGMG), "MG01B");  // MGac1 at 0.7 s
    until(900);
    // The opening due at 1100 was stopped at 900. MGac2's own openings count from that moment, so
    // its first comes at 900 + 300 = 1200.
    EXPECT_EQ(due("MGkuti1"), std::vector<int64_t>{});
    EXPECT_EQ(due("MGkuti1b"), (std::vector<int64_t>{1200, 1600, 2000}));
    EXPECT_EQ(due("MGkuti0"), std::vector<int64_t>{1300});
    until(1200);
    EXPECT_EQ(picture(d->MGMG), "MG02B");
    // MGac1's last closing frame survived the stop and cuts into MGac2's open mouth for 100 ms,
    // until MGac2's own closing frame at 1400.
    until(1300);
    EXPECT_EQ(picture(d->MGMG), "MG01A");
    until(1400);
    EXPECT_EQ(picture(d->MGMG), "MG02A");
}

}  // namespace
}  // namespace mansion
