// Items used up on the house: whenever the game saves, the store holds either the item still in
// its slot without what it was used for, or what it did with the item gone, never the item gone
// without its effect. A save forced at each moment of the sequence, then a relaunch from it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "director/fields.h"
#include "tests/house_fixture.h"

namespace mansion {
namespace {

using testing::Saved;
using testing::savedValues;
using testing::unlocked;

// Slot save codes.
constexpr int32_t kEmpty = 0, kButton1 = 1, kButton2 = 2, kButton3 = 3, kBottle1 = 4, kBottle2 = 5, kCoin = 6,
                  kApple = 8, kBottle3 = 10;

enum class From { Wall1, BackRoom, Corridor };

struct UseUp {
    const char* name;
    Saved saved;  // the item in slot 0
    From from;
    std::vector<std::string> taps;  // the last one uses the item
    int64_t endMs;                  // the sequence's last step, from that tap
    int32_t held, used;             // slot 0's code before and after
    const char* effect;             // the saved key that records what the item did
    int32_t before, after;
};

void PrintTo(const UseUp& c, std::ostream* os) { *os << c.name; }

class UsedItems : public ::testing::TestWithParam<UseUp>, protected testing::House {
protected:
    GameDirector* d = nullptr;

    void launch(Saved saved) {
        continueGame(std::move(saved), 2100);
        d = &game->director();
        ASSERT_TRUE(unlocked(*d));
        switch (GetParam().from) {
        case From::Wall1:
            break;
        case From::BackRoom:
            tap("boR");
            d->boSjo = 2;
            d->idoRLkesi();
            tap("boS");
            break;
        case From::Corridor:
            d->idoRLkesi();
            d->boSjo = 2;
            tap("boS");
            tap("OtobiraKAI1");
            break;
        }
    }
};

TEST_P(UsedItems, EverySaveHoldsTheItemOrItsEffect) {
    const UseUp& c = GetParam();
    launch(c.saved);
    for (const std::string& t : c.taps) tap(t);
    std::vector<Saved> saves;
    for (int64_t t = 0;; t += 10) {
        d->SAVE();
        saves.push_back(savedValues(*game));
        if (t >= c.endMs) break;
        game->advance(10);
    }
    bool sawUsed = false;
    Saved midway;
    for (size_t i = 0; i < saves.size(); ++i) {
        Saved& s = saves[i];
        const bool held = s["boxIN0"] == c.held;
        const bool consistent = held ? s[c.effect] == c.before : s["boxIN0"] == c.used && s[c.effect] == c.after;
        ASSERT_TRUE(consistent) << "save at " << i * 10 << " ms: boxIN0=" << s["boxIN0"] << " " << c.effect << "="
                                << s[c.effect];
        if (!held && !sawUsed) {
            sawUsed = true;
            midway = s;
        }
    }
    ASSERT_TRUE(sawUsed);
    EXPECT_EQ(saves.back()[c.effect], c.after);

    // A kill right after the item went, and a second launch from what was saved.
    continueGame(midway, 2100);
    GameDirector& again = game->director();
    EXPECT_EQ(again.boxINhe(again.box[0]), c.used);
    const int32_t* effect = intSlot(again, c.effect);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(*effect, c.after);
}

// clang-format off
const UseUp kUseUps[] = {
    {"AppleAtTheSnake", {{"OTPkai", 1}, {"boxIN0", kApple}}, From::Corridor, {"roukaS1", "Box0", "hebi1"}, 4100,
     kApple, kEmpty, "hebiKAI", 0, 1},
    {"BottleAtTheFire", {{"boxIN0", kBottle3}}, From::BackRoom, {"danro4", "Box0", "fire4"}, 1300,
     kBottle3, kBottle2, "danroFIREkesi", 0, 1},
    {"BottleAtDeviceQ", {{"OTPkai", 1}, {"Qdou", 1}, {"boxIN0", kBottle3}}, From::Corridor,
     {"roukaL1", "Que1", "Box0", "Qana1"}, 3100, kBottle3, kBottle2, "Qdou", 1, 2},
    {"ButtonOneInItsSocket", {{"boxIN0", kButton1}}, From::Wall1, {"kabin1", "kabinL1", "Box0", "hakoLboSET"}, 0,
     kButton1, kEmpty, "hakoLbo1set", 0, 1},
    {"ButtonTwoInItsSocket", {{"boxIN0", kButton2}}, From::Wall1, {"kabin1", "kabinL1", "Box0", "hakoLboSET"}, 0,
     kButton2, kEmpty, "hakoLbo2set", 0, 1},
    {"ButtonThreeInItsSocket", {{"boxIN0", kButton3}}, From::Wall1, {"kabin1", "kabinL1", "Box0", "hakoLboSET"}, 0,
     kButton3, kEmpty, "hakoLbo3set", 0, 1},
    // Bottle 1 becomes bottle 2 as report 1 comes out of its lid.
    {"BottleLid", {{"boxIN0", kBottle1}, {"boxIN1", kCoin}}, From::Wall1, {"Box0", "Box0", "ITbinU", "Box1", "ITzen"},
     6000, kBottle1, kBottle2, "repGetX[1]", 0, 1},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(House, UsedItems, ::testing::ValuesIn(kUseUps),
                         [](const ::testing::TestParamInfo<UseUp>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mansion
