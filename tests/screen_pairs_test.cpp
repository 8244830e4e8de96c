// Every screen's close against every tap that can meet it in the same frame: the close, then 0, 1,
// 5 or 9 ms later each tap that takes one then. A screen whose close runs in steps after its tap
// must not let what opens in that frame come up broken: after each pair no two screens take taps
// together, nothing comes up without its dimmer, and the player still has a way out.
#include <gtest/gtest.h>

#include "tests/play_support.h"

namespace mansion {
namespace {

using namespace testing;

// A slot tapped once only selects its item; a second tap opens the close-up.
void tapToOpen(Game& g, const std::string& name, std::vector<PlayStep>& steps) {
    steps.push_back({name, 0});
    g.tap(name);
    if (name.rfind("box", 0) == 0 && !g.director().batu->shown()) {
        steps.push_back({name, 0});
        g.tap(name);
    }
}

// A screen up with its controls live, and the taps that close it (or leave it for the next).
struct OpenScreen {
    const char* what;
    Saved saved;
    std::vector<PlayStep> route;
    std::vector<const char*> closes;
};

const std::vector<PlayStep> kInHouse = {{"start", 0}, {"", 2100}};
// The how-to pages' arrow twice: the next tap is on their last page.
const std::vector<PlayStep> kToLastPage = {{"TBKr", 0}, {"", 300}, {"TBKr", 0}, {"", 300}};
// The key in hand at the exit door; the escape ends on the clear screen with its review question.
const Saved kKeySaved = {{"sixyoki", 1}, {"boxIN0", 18}};
const std::vector<PlayStep> kClearScreen = {{"start", 0}, {"", 1000},     {"boL", 0},       {"", 40},     {"boL", 0},
                                            {"", 40},     {"tobira3", 0}, {"", 40},         {"nobu3", 0}, {"", 40},
                                            {"box0", 0},  {"", 40},       {"nobuKAGI3", 0}, {"", 20000}};
// The snake's threat ends under the coin's close-up and gives the menu back over it.
const StartState& kApple = startStates()[5];
const std::vector<PlayStep> kMenuOverCloseUp =
    then(kApple.route, {{"hebi1", 0}, {"", 40}, {"box1", 0}, {"", 40}, {"box1", 0}, {"", 4000}, {"menu", 0}, {"", 40}});

std::vector<OpenScreen> openScreens() {
    const auto hint = replayFile("game_over_hint.replay");
    return {
        {"how-to pages from the title", kBinderSaved, then({{"TBK", 0}, {"", 1500}}, kToLastPage), {"TBKr", "TBKl"}},
        {"how-to pages of a first launch", {}, then({{"hazimekara", 0}, {"", 3000}}, kToLastPage), {"TBKr"}},
        {"how-to pages from the menu",
         kBinderSaved,
         then(kInHouse, then({{"menu", 0}, {"", 40}, {"menuA", 0}, {"", 1500}}, kToLastPage)),
         {"TBKr"}},
        {"how-to pages from the menu over a close-up",
         kApple.saved,
         then(kMenuOverCloseUp, then({{"menuA", 0}, {"", 1500}}, kToLastPage)),
         {"TBKr", "batu"}},
        {"records list from the title", kBinderSaved, then({{"hKOUKOU", 0}, {"", 1500}}, kToLastPage), {"TBKr"}},
        {"records list from the book",
         kBookSaved,
         then(kBookMenu, then({{"mbookNO2", 0}, {"", 3000}, {"KIRObo", 0}, {"", 1500}}, kToLastPage)),
         {"TBKr"}},
        {"report reader",
         kBinderSaved,
         then(kInHouse, {{"box0", 0}, {"", 40}, {"box0", 0}, {"", 40}, {"repYOMU", 0}, {"", 300}}),
         {"TBKr"}},
        {"guide book in the room", kBookSaved, kBookMenu, {"mbookNO4"}},
        {"guide book's records page", kBookSaved, then(kBookMenu, {{"mbookNO2", 0}, {"", 3000}}), {"mbookNO4"}},
        {"guide book's first opening, its first page begun",
         {{"sixyoki", 1}},
         then(beforeLastTap(kBookMenu, "bookON"), {{"bookON", 0}, {"", 2600}}),
         {"TAP"}},
        {"guide book after the game-over hint", kBattleSaved, beforeLastTap(hint, "mbookNO4"), {"mbookNO4"}},
        {"game-over hint offer", kBattleSaved, beforeLastTap(hint, "mbookQyes"), {"mbookQno"}},
        {"menu", kBinderSaved, then(kInHouse, {{"menu", 0}, {"", 40}}), {"menuOFF", "menuA", "menuT", "menuK"}},
        {"menu over a close-up", kApple.saved, kMenuOverCloseUp, {"menuOFF", "batu"}},
        {"menu's question to the title",
         kBinderSaved,
         then(kInHouse, {{"menu", 0}, {"", 40}, {"menuT", 0}, {"", 40}}),
         {"Ral", "Lal"}},
        {"menu's question to the review",
         kBinderSaved,
         then(kInHouse, {{"menu", 0}, {"", 40}, {"menuK", 0}, {"", 40}}),
         {"Ral", "Lal"}},
        {"title's alert for a new game", kBinderSaved, {{"hazimekara", 0}, {"", 40}}, {"Ral", "Lal"}},
        {"title's alert for the review", kBinderSaved, {{"ReviewBO", 0}, {"", 40}}, {"Ral", "Lal"}},
        {"records reset question",
         kBookSaved,
         then(kBookMenu, {{"mbookNO2", 0}, {"", 3000}, {"KIROrese", 0}, {"", 40}}),
         {"Ral", "Lal"}},
        {"title", kBinderSaved, {{"", 100}}, {"start", "hazimekara", "TBK", "hKOUKOU", "ReviewBO", "SNS"}},
        {"item close-up",
         kBinderSaved,
         then(kInHouse, {{"box0", 0}, {"", 40}, {"box0", 0}, {"", 40}}),
         {"batu", "repYOMU"}},
        {"game-over screen", kBattleSaved, kGameOver, {"boTAI", "boGOCONTE", "boGOs", "boGOz"}},
        {"other-apps window over the game-over screen",
         kBattleSaved,
         then(kGameOver, {{"boGOs", 0}, {"", 2000}}),
         {"mbookNO4"}},
        {"clear screen's review question", kKeySaved, kClearScreen, {"Ral", "Lal"}},
        {"clear screen", kKeySaved, then(kClearScreen, {{"Lal", 0}, {"", 40}}), {"boTAI2", "boCma", "boCre"}},
        {"other-apps window over the clear screen",
         kKeySaved,
         then(kClearScreen, {{"Lal", 0}, {"", 40}, {"boCma", 0}, {"", 2000}}),
         {"mbookNO4"}},
        {"battle prompt",
         kBattleSaved,
         std::vector<PlayStep>(kGameOver.begin(), kGameOver.begin() + 10),
         {"NOda", "LbaOK"}},
    };
}

TEST(ScreenPairs, ACloseAndWhatOpensInTheSameFrame) {
    for (const OpenScreen& s : openScreens()) {
        SCOPED_TRACE(s.what);
        {
            auto g = replayed(s.saved, s.route);
            ASSERT_EQ(broken(*g), "") << scriptOf(s.route);
            for (const char* close : s.closes) {
                const auto live = tappableNames(*g);
                ASSERT_TRUE(std::count(live.begin(), live.end(), close)) << close << " after:\n" << scriptOf(s.route);
            }
        }
        for (const char* close : s.closes)
            for (int64_t apart : {0, 1, 5, 9}) {
                auto head = then(s.route, {{close, 0}, {"", apart}});
                std::vector<std::string> openings = {""};  // the close alone
                for (const auto& name : tappableNames(*replayed(s.saved, head))) openings.push_back(name);
                for (const std::string& opening : openings) {
                    auto steps = head;
                    auto g = replayed(s.saved, steps);
                    if (!opening.empty()) tapToOpen(*g, opening, steps);
                    std::string why = broken(*g);
                    if (why.empty()) why = waitChecked(*g, 3000, steps);
                    if (why.empty()) why = waitChecked(*g, 30000, steps);
                    std::string fault;
                    if (why.empty() && !wayOut(s.saved, steps, kSearchDepth, 3000, &fault))
                        why = fault.empty() ? "no way back to the title or the menu" : fault;
                    EXPECT_EQ(why, "") << close << ", " << apart << " ms, " << (opening.empty() ? "alone" : opening)
                                       << "; steps:\n"
                                       << scriptOf(steps);
                }
            }
    }
}

}  // namespace
}  // namespace mansion
