// Every record is in the store the moment it is earned, by itself: a quit right after the tap
// (or the step) that earns it keeps it, and no other key reaches the store earlier than the
// game's own saves put it there.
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
constexpr int32_t kSword = 12, kHand = 15, kMirror = 17, kKey = 18;

constexpr int32_t kPoints[37] = {0, 3, 5, 5, 5, 5, 5, 5, 4, 4, 5, 5, 5, 1, 1, 1, 1, 1, 1,
                                 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 15};

enum class From { Wall1, BackRoom, Corridor };

// What else the earning moment may put in the store.
enum class Early {
    Nothing,      // the store changes by the record alone
    NotThisKey,   // the earning step saves what came before it, not this key set after it
    SavesItself,  // the earning step ends with a save of its own
};

struct Earned {
    const char* name;
    int record;
    Saved saved;
    From from;
    // Taps; "!step" calls a step straight, "=field=value" sets a field, "@ms" lets time pass.
    // The last one earns the record.
    std::vector<std::string> steps;
    Early early;
    const char* notYet = nullptr;
};

void PrintTo(const Earned& c, std::ostream* os) { *os << c.name; }

class RecordsKept : public ::testing::TestWithParam<Earned>, protected testing::House {
protected:
    GameDirector* d = nullptr;

    void launch(Saved saved, From from) {
        continueGame(std::move(saved), 2100);
        d = &game->director();
        ASSERT_TRUE(unlocked(*d));
        if (from == From::BackRoom) {
            tap("boR");
            d->boSjo = 2;
            d->idoRLkesi();
            tap("boS");
        } else if (from == From::Corridor) {
            d->idoRLkesi();
            d->boSjo = 2;
            tap("boS");
            tap("OtobiraKAI1");
        }
    }
    void run(const std::string& step) {
        if (step[0] == '!') {
            EXPECT_TRUE(d->call(step.substr(1))) << step;
        } else if (step[0] == '@') {
            game->advance(std::stoll(step.substr(1)));
        } else if (step[0] == '=') {
            const size_t at = step.find('=', 1);
            int32_t* field = intSlot(*d, step.substr(1, at - 1));
            ASSERT_NE(field, nullptr) << step;
            *field = std::stoi(step.substr(at + 1));
        } else {
            tap(step);
        }
    }
};

TEST_P(RecordsKept, TheRecordAloneIsInTheStoreAtOnce) {
    const Earned& c = GetParam();
    launch(c.saved, c.from);
    for (size_t i = 0; i + 1 < c.steps.size(); ++i) run(c.steps[i]);
    const std::string key = "KIROpoiYOU" + std::to_string(c.record);
    Saved before = savedValues(*game);
    ASSERT_EQ(before[key], 0);
    run(c.steps.back());
    ASSERT_EQ(d->recordField(c.record), kPoints[c.record]);
    Saved after = savedValues(*game);
    EXPECT_EQ(after[key], kPoints[c.record]);
    switch (c.early) {
    case Early::Nothing:
        for (auto& [k, v] : after) {
            // The escape earns two records in one tap, each kept alone.
            const bool alsoEarned = k.starts_with("KIROpoiYOU") && v == *intSlot(*d, k);
            if (k != key && !alsoEarned) {
                EXPECT_EQ(v, before[k]) << k << " saved early";
            }
        }
        break;
    case Early::NotThisKey: {
        ASSERT_NE(c.notYet, nullptr);
        EXPECT_EQ(after[c.notYet], before[c.notYet]) << c.notYet << " saved early";
        const int32_t* now = intSlot(*d, c.notYet);
        ASSERT_NE(now, nullptr);
        EXPECT_NE(*now, before[c.notYet]) << c.notYet << " was not changed: the case proves nothing";
        break;
    }
    case Early::SavesItself:
        break;
    }

    // A quit now, and a second launch.
    continueGame(after, 2100);
    EXPECT_EQ(game->director().recordField(c.record), kPoints[c.record]);
}

const std::vector<Earned> kEarned = [] {
    std::vector<Earned> out = {
        {"GuideBookOpened", 1, {}, From::Wall1, {"boR", "teble4", "book4", "bookON"}, Early::Nothing},
        {"Coin",
         2,
         {{"hakoLkai", 1}},
         From::Wall1,
         {"kabin1", "kabinL1", "hako1OPyou", "coin1"},
         Early::NotThisKey,
         "item22[5]"},
        {"BottleOne", 3, {}, From::Wall1, {"boL", "tukue2", "bin2"}, Early::NotThisKey, "item22[3]"},
        {"Sword",
         4,
         {{"OTPkai", 1}, {"hebiKAI", 1}},
         From::Corridor,
         {"roukaS1", "hebi1", "sod1"},
         Early::NotThisKey,
         "item22[11]"},
        {"MagicHand",
         5,
         {{"tenKAI", 1}, {"tenTkai", 1}},
         From::BackRoom,
         {"hasigo4", "ten4", "tenTOBIRA4", "mjh4"},
         Early::NotThisKey,
         "item22[14]"},
        {"Mirror",
         6,
         {{"hakoSkai", 1}},
         From::Wall1,
         {"kabin1", "kabinS1", "hako1OPyou", "mirror"},
         Early::NotThisKey,
         "item22[16]"},
        {"EscapeKey", 7, {}, From::Wall1, {"!wLoku00", "Lkey"}, Early::NotThisKey, "item22[17]"},
        {"ThirdReport",
         8,
         {{"tenKAI", 1}, {"repN", 2}},
         From::BackRoom,
         {"hasigo4", "ten4", "tenMEMO4", "@800"},
         Early::SavesItself},
        {"SixthReport",
         9,
         {{"tenKAI", 1}, {"repN", 5}},
         From::BackRoom,
         {"hasigo4", "ten4", "tenMEMO4", "@800"},
         Early::SavesItself},
        {"DoorDials",
         10,
         {},
         From::Wall1,
         {"boR", "door4", "doornobu4", "Nbo4U1", "Nbo4U1", "Nbo4U2", "Nbo4S2", "Nbo4S2", "Nbo4S2", "nobuKAI"},
         Early::NotThisKey,
         "door4kai"},
        {"Hatch", 11, {{"boxIN0", kSword}}, From::BackRoom, {"tenjo4", "Box0", "ten4"}, Early::SavesItself},
        {"Lever",
         12,
         {{"OTPkai", 1}, {"hebiKAI", 1}, {"boxIN0", kHand}},
         From::Corridor,
         {"roukaS1", "hebi1", "reba1", "Box0", "rebaON1"},
         Early::NotThisKey,
         "HINT1"},
        {"ReviewFromTheClearScreen", 33, {}, From::Wall1, {"!wboCre"}, Early::Nothing},
        {"ReviewFromTheMenu", 33, {}, From::Wall1, {"=alYOU=5", "!wRal"}, Early::Nothing},
        {"ReviewFromTheTitle", 33, {}, From::Wall1, {"=alYOU=4", "!wRal"}, Early::Nothing},
        {"ReviewFromTheBook", 33, {}, From::Wall1, {"!wmbookNO3"}, Early::Nothing},
        {"MirrorFirstInTheBattle", 34, {{"boxIN0", kMirror}}, From::Wall1, {"Box0", "!wLBAbo"}, Early::Nothing},
        {"EscapedWithoutTheListedItems", 35, {{"boxIN0", kKey}}, From::Wall1, {"Box0", "!wnobuKAGI3"}, Early::Nothing},
        {"Escaped", 36, {{"boxIN0", kKey}}, From::Wall1, {"Box0", "!wnobuKAGI3"}, Early::Nothing},
    };
    // The hint records: hint n is record 12 + n, given at its stage when its condition holds.
    const Saved hints[21] = {
        {},
        {{"HINT1", 1}},
        {{"HINT1", 1}, {"hakoLbo1set", 1}, {"hakoLbo2set", 1}, {"hakoLbo3set", 1}},
        {{"HINT1", 3}},
        {{"HINT1", 3}, {"item22[6]", 1}},
        {{"HINT1", 5}},
        {{"HINT1", 6}},
        {{"HINT1", 7}},
        {{"HINT1", 8}},
        {{"HINT1", 9}},
        {{"HINT1", 9}, {"item22[7]", 1}},
        {{"HINT1", 11}},
        {{"HINT1", 11}, {"item22[11]", 1}},
        {{"HINT1", 13}},
        {{"HINT1", 13}, {"item22[14]", 1}},
        {{"HINT1", 15}},
        {{"HINT1", 15}, {"HINT3", 1}},
        {{"HINT1", 15}, {"HINT3", 1}, {"item22[16]", 1}},
        {},
        {{"item22[16]", 1}},
        {{"HINT1", 20}},
    };
    static const std::string names[21] = {"",       "Hint1",  "Hint2",  "Hint3",  "Hint4",  "Hint5",  "Hint6",
                                          "Hint7",  "Hint8",  "Hint9",  "Hint10", "Hint11", "Hint12", "Hint13",
                                          "Hint14", "Hint15", "Hint16", "Hint17", "Hint18", "Hint19", "Hint20"};
    for (int n = 1; n <= 20; ++n) {
        std::vector<std::string> steps = {"!hintoDORE"};
        // The two game-over hints, whatever the stage.
        if (n == 18 || n == 19) steps.insert(steps.begin(), "=Ghinto=1");
        out.push_back({names[n].c_str(), 12 + n, hints[n], From::Wall1, steps, Early::Nothing});
    }
    return out;
}();

INSTANTIATE_TEST_SUITE_P(All, RecordsKept, ::testing::ValuesIn(kEarned),
                         [](const ::testing::TestParamInfo<Earned>& info) { return std::string(info.param.name); });

// Every record from 1 to 36 is among the cases.
TEST(RecordsKeptCases, CoverEveryRecord) {
    bool seen[37] = {};
    for (const Earned& c : kEarned) seen[c.record] = true;
    for (int n = 1; n <= 36; ++n) EXPECT_TRUE(seen[n]) << n;
}

// The next save after a record kept alone writes it no second time, and writes what it owes.
TEST(RecordsKeptAlone, TheNextSaveNeitherMissesNorRewritesIt) {
    auto game = testing::startedGame({{"sixyoki", 1}});
    GameDirector& d = game->director();
    d.SAVE();
    const int writes = testing::storeOf(*game).writes();
    d.HINT1 = 7;
    d.earnRecord(34);
    EXPECT_EQ(testing::storeOf(*game).writes(), writes + 1);
    EXPECT_EQ(testing::storeOf(*game).getInt("HINT1"), 0);
    d.SAVE();
    EXPECT_EQ(testing::storeOf(*game).writes(), writes + 2);
    EXPECT_EQ(testing::storeOf(*game).getInt("HINT1"), 7);
    EXPECT_EQ(testing::storeOf(*game).getInt("KIROpoiYOU34"), 3);
    // Earned again, it is already there.
    d.earnRecord(34);
    EXPECT_EQ(testing::storeOf(*game).writes(), writes + 2);
    // A record put back to 0 by the game's reset and saved is written again when earned again.
    d.KIROpoiYOU34 = 0;
    d.SAVE();
    d.earnRecord(34);
    EXPECT_EQ(testing::storeOf(*game).getInt("KIROpoiYOU34"), 3);
}

}  // namespace
}  // namespace mansion
