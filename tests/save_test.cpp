#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <map>

#include "director/fields.h"
#include "director/save_keys.h"
#include "platform/sqlite_preferences.h"
#include "tables/defaults.h"
#include "tests/test_support.h"

namespace mansion {
namespace {

using testing::newGame;
using testing::savedValues;
using testing::startedGame;
using testing::storeOf;

// The keys of files already saved, in the order they have always been written.
std::vector<std::string> keysOfExistingSaves() {
    std::vector<std::string> keys;
    auto each = [&](const std::string& base, int count) {
        for (int i = 0; i < count; ++i) keys.push_back(base + "[" + std::to_string(i) + "]");
    };
    keys.push_back("bookHHH");
    each("item22", 18);
    for (const char* k : {"sixyoki", "hakoLbo1set", "hakoLbo2set", "hakoLbo3set", "hakoLkai", "hakoRkai", "hakoSkai"})
        keys.push_back(k);
    for (int i = 0; i < 7; ++i) keys.push_back("boxIN" + std::to_string(i));
    for (const char* k :
         {"door4kai", "hako4kai", "danroFIREkesi", "OTPkai", "HINT1", "HINT2", "HINT3", "HINT4", "Qdou", "QneziRkai",
          "QneziLkai", "sakuKAI", "tenKAI", "tenTkai", "hebiKAI", "meduKO", "repN", "repGetNOW"})
        keys.push_back(k);
    each("repGet", 7);
    each("repGetX", 7);
    each("repKIX", 7);
    for (int i = 0; i <= 36; ++i) keys.push_back("KIROpoiYOU" + std::to_string(i));
    return keys;
}

TEST(SaveFormat, KeysInWritingOrder) {
    const auto& keys = saveKeys();
    ASSERT_EQ(keys.size(), 109u);
    EXPECT_EQ(keys, keysOfExistingSaves());
    EXPECT_EQ(keys[0], "bookHHH");
    EXPECT_EQ(keys[1], "item22[0]");
    EXPECT_EQ(keys[18], "item22[17]");
    EXPECT_EQ(keys[19], "sixyoki");
    EXPECT_EQ(keys[26], "boxIN0");
    EXPECT_EQ(keys[33], "door4kai");
    EXPECT_EQ(keys[37], "HINT1");
    EXPECT_EQ(keys[48], "meduKO");
    EXPECT_EQ(keys[51], "repGet[0]");
    EXPECT_EQ(keys[65], "repKIX[0]");
    EXPECT_EQ(keys[72], "KIROpoiYOU0");
    EXPECT_EQ(keys[108], "KIROpoiYOU36");
    Engine engine;
    GameDirector d(engine);
    for (const auto& k : keys) EXPECT_NE(intSlot(d, k), nullptr) << k;
}

// Each saved key resolves to the field or entry of its name.
TEST(SaveFormat, EachKeyIsItsField) {
    Engine engine;
    GameDirector d(engine);
    for (const auto& v : mansion::savedValues()) EXPECT_EQ(&v.in(d), intSlot(d, *v.key)) << *v.key;
}

// A saved record reads back as its points once earned: 100 in all, one for each hint heard.
TEST(SaveFormat, RecordsReadBackAsTheirPoints) {
    // clang-format off
    const int points[37] = {0,
        3, 5, 5, 5, 5, 5, 5, 4, 4, 5, 5, 5,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        3, 3, 3, 15};
    // clang-format on
    int records = 0, sum = 0;
    for (const auto& v : mansion::savedValues()) {
        const std::string& key = *v.key;
        if (key.rfind("KIROpoiYOU", 0) != 0 || key == "KIROpoiYOU0") continue;
        const int n = std::stoi(key.substr(10));
        ASSERT_GE(n, 1) << key;
        ASSERT_LE(n, 36) << key;
        ++records;
        sum += v.intoRange(1);
        EXPECT_EQ(v.intoRange(1), points[n]) << key;
        EXPECT_EQ(v.intoRange(7), points[n]) << key;
        EXPECT_EQ(v.intoRange(0), 0) << key;
    }
    EXPECT_EQ(records, 36);
    EXPECT_EQ(sum, 100);
}

struct CodeCase {
    const char* name;
    int32_t code;
    const char* loaded;
};

TEST(SaveFormat, ItemNamesRoundTripThroughTheirCodes) {
    const CodeCase cases[] = {
        {"空", 0, "空"},
        {"ボタン１", 1, "ボタン１"},
        {"ボタン２", 2, "ボタン２"},
        {"ボタン３", 3, "ボタン３"},
        {"瓶１", 4, "瓶１"},
        {"瓶２", 5, "瓶２"},
        {"コイン", 6, "コイン"},
        {"メモ", 7, "メモ"},
        {"りんご", 8, "りんご"},
        {"瓶３", 10, "瓶３"},
        {"最終鍵", 11, "最終鍵"},
        {"剣", 12, "剣"},
        {"マジックハンド", 15, "マジックハンド"},
        {"鏡", 17, "鏡"},
        {"鍵", 18, "鍵"},
        {"なし", 99, "空"},
        {"ボタン1", 99, "空"},  // half-width digit is another name
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GameDirector::boxINhe(c.name), c.code) << c.name;
        EXPECT_EQ(GameDirector::boxINkara(c.code), c.loaded) << c.code;
    }
    for (int32_t code : {9, 13, 14, 16, 19, 99, -1, INT32_MIN, INT32_MAX})
        EXPECT_EQ(GameDirector::boxINkara(code), "空") << code;
}

TEST(SaveFormat, ProgressSurvivesARelaunch) {
    auto first = startedGame();
    GameDirector& d = first->director();
    d.box[0] = "コイン";
    d.box[4] = "最終鍵";
    d.box[6] = "なし";
    d.item22[5] = 1;
    d.repKI2 = "⑤";
    d.repKI4 = "not a label";
    d.repKIX[4] = 3;
    d.HINT1 = 9;
    d.KIROpoiYOU36 = 15;
    d.meduKO = 1;
    d.SAVE();

    auto second = startedGame(savedValues(*first));
    GameDirector& e = second->director();
    EXPECT_EQ(e.box[0], "コイン");
    EXPECT_EQ(e.box[4], "最終鍵");
    EXPECT_EQ(e.box[6], "空");  // saved as 99
    EXPECT_EQ(e.item22[5], 1);
    EXPECT_EQ(e.repKI2, "⑤");
    EXPECT_EQ(e.repKI4, "③");  // an unknown label left its number alone
    EXPECT_EQ(e.HINT1, 9);
    EXPECT_EQ(e.KIROpoiYOU36, 15);
    EXPECT_EQ(e.meduKO, 1);
    EXPECT_EQ(e.onitem, "なし");  // not saved
}

// Every saved key, set to a value in its range that neither its creation value nor a key never
// written (0) gives, comes back after a save and a relaunch on the save file. The slot codes and
// the binder's page numbers are saved from the slots' items and the page labels, so those are set.
TEST(SaveFormat, EveryKeySurvivesASaveAndARelaunch) {
    const testing::ScratchDir scratch("mansion-every-key");
    ASSERT_FALSE(scratch.path().empty());
    const std::string file = (scratch.path() / "progress.db").string();
    const auto& values = mansion::savedValues();
    const std::array<const char*, 7> items = {"ボタン２", "瓶１", "コイン", "りんご", "剣", "鏡", "鍵"};
    std::vector<int32_t> want(values.size());
    {
        Game game(SqlitePreferences::open(file), Settings{}, testing::sceneSources());
        game.start();
        GameDirector& d = game.director();
        Engine bare;
        GameDirector created(bare);
        for (size_t i = 0; i < values.size(); ++i) {
            const SavedValue& v = values[i];
            int32_t& field = v.in(d);
            const int32_t initial = v.in(created);
            int32_t value = 0;
            switch (v.rule.kind) {
            case SaveRule::Any:
                value = 1000 + static_cast<int32_t>(i);
                break;
            case SaveRule::Record:
                value = v.rule.hi;
                break;
            default: {
                // Spread over the range, so that two keys that trade places show.
                const int32_t span = v.rule.hi - v.rule.lo + 1;
                value = v.rule.lo + static_cast<int32_t>(i) % span;
                for (int tries = 0; tries < span && (value == 0 || value == initial); ++tries)
                    value = v.rule.lo + (value - v.rule.lo + 1) % span;
            }
            }
            ASSERT_NE(value, 0) << *v.key;
            ASSERT_NE(value, initial) << *v.key;
            ASSERT_EQ(v.intoRange(value), value) << *v.key;
            field = value;
            for (int k = 0; k < 7; ++k)
                if (&field == &d.slotCode(k)) {
                    d.box[static_cast<size_t>(k)] = items[static_cast<size_t>(k)];
                    value = GameDirector::boxINhe(items[static_cast<size_t>(k)]);
                }
            for (int k = 1; k <= 6; ++k)
                if (&field == &d.repKIX[static_cast<size_t>(k)]) {
                    value = k % 6 + 1;
                    d.binderLabel(k) = tables::kCircled[value];
                }
            want[i] = value;
        }
        d.SAVE();
        game.engine().store->flush();
    }
    Game game(SqlitePreferences::open(file), Settings{}, testing::sceneSources());
    game.start();
    GameDirector& e = game.director();
    for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].in(e), want[i]) << *values[i].key;
    for (size_t k = 0; k < 7; ++k) EXPECT_EQ(e.box[k], items[k]) << "slot " << k;
}

// The file holds every saved key from the transaction that makes it, before the game's first
// save: a launch stopped at any moment leaves no save that lacks one. A first launch still reads
// HINT1 as 0 from it.
TEST(SaveFormat, ASaveFileHoldsEveryKeyFromItsCreation) {
    const testing::ScratchDir scratch("mansion-created");
    ASSERT_FALSE(scratch.path().empty());
    const std::string file = (scratch.path() / "progress.db").string();
    SqlitePreferences::open(file).reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM progress", -1, &s, nullptr), SQLITE_OK);
    std::map<std::string, int64_t> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] = sqlite3_column_int64(s, 1);
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::map<std::string, int64_t> zeros;
    for (const auto& key : saveKeys()) zeros[key] = 0;
    EXPECT_EQ(rows, zeros);

    Game game(SqlitePreferences::open(file), Settings{}, testing::sceneSources());
    game.start();
    EXPECT_EQ(game.director().HINT1, 0);
}

// The slots hold each item at most once. A save that names one item in two or more of them
// (the game never writes one) is read with the item in the first, the later ones empty; the next
// save writes them as empty.
TEST(SaveFormat, AnItemSavedInTwoSlotsIsHeldInTheFirstOnly) {
    struct Case {
        const char* name;
        std::array<int32_t, 7> codes;
        std::array<const char*, 7> read;
    };
    const Case cases[] = {
        {"two slots", {6, 0, 0, 6, 0, 0, 0}, {"コイン", "空", "空", "空", "空", "空", "空"}},
        {"three slots after an empty one", {0, 12, 12, 0, 0, 12, 0}, {"空", "剣", "空", "空", "空", "空", "空"}},
        {"two items twice each", {6, 12, 6, 12, 17, 0, 17}, {"コイン", "剣", "空", "空", "鏡", "空", "空"}},
        {"every slot the same", {7, 7, 7, 7, 7, 7, 7}, {"メモ", "空", "空", "空", "空", "空", "空"}},
        {"codes of no item", {99, 9, 99, 6, 9, 6, 0}, {"空", "空", "空", "コイン", "空", "空", "空"}},
        {"seven items", {1, 2, 3, 4, 5, 6, 18}, {"ボタン１", "ボタン２", "ボタン３", "瓶１", "瓶２", "コイン", "鍵"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int32_t> saved;
        for (size_t k = 0; k < 7; ++k) saved["boxIN" + std::to_string(k)] = c.codes[k];
        auto g = startedGame(saved);
        GameDirector& d = g->director();
        for (int k = 0; k < 7; ++k) {
            const auto at = static_cast<size_t>(k);
            EXPECT_EQ(d.box[at], c.read[at]) << "slot " << k;
            if (d.box[at] == tables::kEmptySlot) {
                EXPECT_TRUE(samePicture(d.slotIcon(k)->image().picture(), d.kara)) << "slot " << k;
            }
        }
        d.SAVE();
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(storeOf(*g).getInt("boxIN" + std::to_string(k)),
                      GameDirector::boxINhe(c.read[static_cast<size_t>(k)]))
                << "slot " << k;
    }
}

TEST(SaveFormat, TwoSavesInARowWriteTheSameValues) {
    auto g = startedGame({{"HINT1", 5}, {"repN", 2}});
    g->director().SAVE();
    auto once = savedValues(*g);
    g->director().SAVE();
    EXPECT_EQ(savedValues(*g), once);
}

// A save compares with what the last one handed over: only changed keys reach the store.
TEST(SaveFormat, ASaveHandsOverOnlyWhatChanged) {
    auto g = startedGame({{"HINT1", 5}, {"sixyoki", 1}});
    const int afterStart = storeOf(*g).writes();
    EXPECT_EQ(storeOf(*g).values().size(), 109u);  // the first save of a launch writes every key
    GameDirector& d = g->director();
    d.SAVE();
    EXPECT_EQ(storeOf(*g).writes(), afterStart);
    d.KIROpoiYOU36 = 15;
    d.item22[4] = 1;
    d.box[2] = "鍵";  // saved as its code in boxIN2
    d.SAVE();
    EXPECT_EQ(storeOf(*g).writes(), afterStart + 3);
    EXPECT_EQ(storeOf(*g).getInt("KIROpoiYOU36"), 15);
    EXPECT_EQ(storeOf(*g).getInt("item22[4]"), 1);
    EXPECT_EQ(storeOf(*g).getInt("boxIN2"), 18);
    // Turning to the next walls saves at every tap and changes no saved key: nothing is written.
    ASSERT_TRUE(g->tap("start").delivered);
    g->advance(5000);
    const int before = storeOf(*g).writes();
    for (const char* arrow : {"boR", "boR", "boL"}) {
        ASSERT_TRUE(g->tap(arrow).delivered) << arrow;
        g->advance(1000);
    }
    EXPECT_EQ(storeOf(*g).writes(), before);
}

// Saved values are read back into the range the game uses them in, so a damaged or edited
// save cannot overflow a count or show a record above its points.
TEST(SaveFormat, SavedValuesAreReadIntoTheirRange) {
    struct Case {
        const char* key;
        int32_t stored;
        int32_t read;
    };
    const Case cases[] = {
        {"repN", INT32_MAX, 6},
        {"repN", -5, 0},
        {"repN", 4, 4},
        {"repGetNOW", 9, 6},
        {"KIROpoiYOU36", 1000, 15},
        {"KIROpoiYOU2", -3, 5},
        {"KIROpoiYOU13", 1, 1},
        {"KIROpoiYOU13", 0, 0},
        {"KIROpoiYOU0", 77, 77},
        {"bookHHH", 500, 999},
        {"bookHHH", -1, 999},
        {"bookHHH", 7, 7},
        {"bookHHH", 999, 999},
        {"repKIX[2]", 9, 0},
        {"repKIX[2]", 4, 4},
        {"HINT1", 99, 22},
        {"HINT1", 15, 15},
        {"HINT2", 10, 10},
        {"HINT4", 12345, 12345},
        {"Qdou", 5, 2},
        {"item22[3]", 7, 1},
        {"repGetX[1]", -2, 0},
        {"meduKO", 3, 1},
        {"boxIN0", 99, 0},  // no item has that code: an empty slot, saved again as 0
    };
    for (const auto& c : cases) {
        auto g = newGame({{c.key, c.stored}});
        GameDirector& d = g->director();
        d.onStart();
        const int32_t* slot = intSlot(d, c.key);
        ASSERT_NE(slot, nullptr) << c.key;
        EXPECT_EQ(*slot, c.read) << c.key << "=" << c.stored;
    }
    // The completion rate stays within 100 whatever the file held.
    std::map<std::string, int32_t> all;
    for (int n = 0; n <= 36; ++n) all["KIROpoiYOU" + std::to_string(n)] = INT32_MAX;
    EXPECT_EQ(startedGame(all)->director().xTpasen->text(), "100%");
}

TEST(ProgressReset, ClearsTheGameButKeepsRecordsAndLabels) {
    auto g = startedGame({{"KIROpoiYOU2", 5},
                          {"HINT4", 3},
                          {"repKIX[1]", 1},
                          {"repN", 1},
                          {"repGetX[1]", 1},
                          {"boxIN0", 7},
                          {"hakoLbo2set", 1},
                          {"meduKO", 1},
                          {"sixyoki", 1},
                          {"bookHHH", 999}});
    GameDirector& d = g->director();
    d.Lpassnum[2] = 7;
    d.Tpassnum[3] = "x";
    d.viewIDO = 3;
    d.hazi();
    EXPECT_EQ(d.sixyoki, 0);
    EXPECT_EQ(d.bookHHH, 0);
    EXPECT_EQ(d.box[0], "空");
    EXPECT_TRUE(samePicture(d.box0->image().picture(), d.kara));
    EXPECT_EQ(d.onitem, "なし");
    EXPECT_EQ(d.HINT1, 1);
    EXPECT_EQ(d.repN, 0);
    EXPECT_EQ(d.repGetX[1], 0);
    EXPECT_EQ(d.repKIX[1], 0);
    EXPECT_EQ(d.hakoLbo2set, 0);
    EXPECT_EQ(d.meduKO, 0);
    EXPECT_EQ(d.Lpassnum[2], 0);
    EXPECT_EQ(d.xhakoLm2->text(), "0");
    EXPECT_EQ(d.Tpassnum[3], "Ω");
    EXPECT_TRUE(samePicture(d.TPlaSL->image().picture(), d.GRM1));
    EXPECT_EQ(d.xlabelA->text(), " ");
    // Left alone: records, HINT4, the page labels, the view.
    EXPECT_EQ(d.KIROpoiYOU2, 5);
    EXPECT_EQ(d.HINT4, 3);
    EXPECT_EQ(d.repKI1, "①");
    EXPECT_EQ(d.viewIDO, 3);
    // The labels outlive the reset, so the next save writes their numbers back.
    d.SAVE();
    EXPECT_EQ(storeOf(*g).getInt("repKIX[1]"), 1);
}

}  // namespace
}  // namespace mansion
