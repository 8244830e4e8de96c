// Saved progress: the 109 keys, their reading back and the progress reset.
#include <array>
#include <stdexcept>

#include "director/fields.h"
#include "director/game_director.h"
#include "director/save_keys.h"
#include "platform/sqlite_preferences.h"
#include "tables/defaults.h"

namespace mansion {

namespace {

struct SavedField {
    const char* name;
    int32_t GameDirector::*field;
    IntArray GameDirector::*array;
    int length;
    SaveRule rule;
};

constexpr SavedField kSavedFields[] = {
#define GD_LOCAL \
    SaveRule {}
#define GD_SAVE(o, lo, hi) \
    SaveRule { o, SaveRule::Clamp, lo, hi, 0 }
#define GD_SAVE_ELSE(o, lo, hi, v) \
    SaveRule { o, SaveRule::Else, lo, hi, v }
#define GD_SAVE_RECORD(o, points) \
    SaveRule { o, SaveRule::Record, 0, points, points }
#define GD_SAVE_ANY(o) \
    SaveRule { o, SaveRule::Any, 0, 0, 0 }
#include "director/field_macros_empty.h"
#undef GD_INT
#define GD_INT(n, d, saved) {#n, &GameDirector::n, nullptr, 0, saved},
#undef GD_INTARR
#define GD_INTARR(n, len, saved) {#n, nullptr, &GameDirector::n, len, saved},
#include "tables/fields.def"
#include "director/field_macros_undef.h"
#undef GD_LOCAL
#undef GD_SAVE
#undef GD_SAVE_ELSE
#undef GD_SAVE_RECORD
#undef GD_SAVE_ANY
};

// The saved keys in writing order, from the catalogue's positions.
struct SaveTable {
    std::vector<std::string> keys;
    std::vector<SavedValue> values;

    SaveTable() : keys(kSavedKeyCount), values(kSavedKeyCount) {
        std::vector<bool> filled(kSavedKeyCount);
        auto place = [&](size_t at, std::string key, SavedValue v) {
            if (at >= kSavedKeyCount || filled[at]) throw std::logic_error("saved key position clash at " + key);
            filled[at] = true;
            keys[at] = std::move(key);
            values[at] = v;
        };
        for (const SavedField& f : kSavedFields) {
            if (f.rule.order == 0) continue;
            const auto first = static_cast<size_t>(f.rule.order - 1);
            if (f.field) {
                place(first, f.name, {nullptr, f.field, nullptr, 0, f.rule});
                continue;
            }
            for (int i = 0; i < f.length; ++i)
                place(first + static_cast<size_t>(i), std::string(f.name) + "[" + std::to_string(i) + "]",
                      {nullptr, nullptr, f.array, static_cast<size_t>(i), f.rule});
        }
        for (size_t i = 0; i < kSavedKeyCount; ++i) {
            if (!filled[i]) throw std::logic_error("saved key " + std::to_string(i + 1) + " missing");
            values[i].key = &keys[i];
        }
    }
};

const SaveTable& saveTable() {
    static const SaveTable table;
    return table;
}

}  // namespace

int32_t SaveRule::intoRange(int32_t stored) const {
    switch (kind) {
    case Clamp:
        return stored < lo ? lo : stored > hi ? hi : stored;
    case Else:
        return stored >= lo && stored <= hi ? stored : otherwise;
    // A record counts as earned whenever it is not 0; earned, it is worth its points.
    case Record:
        return stored == 0 ? 0 : hi;
    case Any:
        break;
    }
    return stored;
}

const std::vector<std::string>& saveKeys() { return saveTable().keys; }

// The save file holds these keys and no others.
std::unique_ptr<SqlitePreferences> SqlitePreferences::open(const std::string& path) { return open(path, saveKeys()); }

int32_t& SavedValue::in(GameDirector& d) const { return field ? d.*field : (d.*array)[index]; }

const std::vector<SavedValue>& savedValues() { return saveTable().values; }

void GameDirector::readSave(const PreferenceStore& store) {
    for (const auto& v : savedValues()) v.in(*this) = v.intoRange(store.getInt(*v.key));
    for (int k = 0; k < 7; ++k) {
        std::string& slot = box[static_cast<size_t>(k)];
        slot = boxINkara(slotCode(k));
        // The slots hold each item at most once: an item a save names twice stays in the first
        // of its slots, and the later ones are empty.
        for (int j = 0; j < k && slot != tables::kEmptySlot; ++j)
            if (box[static_cast<size_t>(j)] == slot) {
                slot = tables::kEmptySlot;
                slotCode(k) = 0;
            }
    }
}

void GameDirector::SAVE() {
    for (int k = 0; k < 7; ++k) slotCode(k) = boxINhe(box[static_cast<size_t>(k)]);
    for (int k = 1; k <= 6; ++k)
        for (int32_t n = 0; n <= 6; ++n)
            if (binderLabel(k) == tables::kCircled[n]) {
                repKIX[k] = n;
                break;
            }
    // Compared by position with what the last save handed over: a tap that changes no saved
    // key costs no string lookup and no write.
    PreferenceStore& store = *engine().store;
    const auto& values = savedValues();
    for (size_t i = 0; i < values.size(); ++i) {
        const int32_t v = values[i].in(*this);
        if (savedMirror_.valid && savedMirror_.values[i] == v) continue;
        savedMirror_.values[i] = v;
        store.setInt(*values[i].key, v);
    }
    savedMirror_.valid = true;
}

// A record is kept the moment it is earned: its key alone goes to the store, and the mirror
// learns it, so the next save neither misses it nor writes it again. Nothing else is saved early.
void GameDirector::earnRecord(int n) {
    if (n < 1 || n > 36) throw std::out_of_range("record number");
    int32_t& record = recordField(n);
    const auto& values = savedValues();
    for (size_t i = 0; i < values.size(); ++i) {
        if (&values[i].in(*this) != &record) continue;
        record = values[i].rule.hi;  // a record's points
        if (savedMirror_.valid && savedMirror_.values[i] == record) return;
        engine().store->setInt(*values[i].key, record);
        if (savedMirror_.valid) savedMirror_.values[i] = record;
        return;
    }
}

void GameDirector::hazi() {
    sixyoki = 0;
    bookHHH = 0;
    for (int k = 0; k < 18; ++k) item22[k] = 0;
    for (int k = 0; k < 7; ++k) slotCode(k) = 0;
    xlabelA->setText(" ");
    xlabelB->setText(" ");
    GnoST = 0;
    SHcount = 0;
    TAPw = 0;
    for (int k = 0; k < 7; ++k) box[k] = tables::kEmptySlot;
    onitem = tables::kNoItem;
    HINT1 = 1;
    HINT2 = 0;
    HINT3 = 0;
    for (int k = 0; k < 7; ++k) repKIX[k] = 0;
    for (int k = 0; k < 7; ++k) slotIcon(k)->image().setPicture(kara);

    hakoLbo2set = hakoLbo1set = hakoLbo3set = 0;
    for (int k = 0; k < 4; ++k) Lpassnum[k] = 0;
    xhakoLm1->setText(std::to_string(Lpassnum[1]));
    xhakoLm2->setText(std::to_string(Lpassnum[2]));
    xhakoLm3->setText(std::to_string(Lpassnum[3]));

    hakoRkai = hakoLkai = 0;
    for (int k = 0; k < 5; ++k) Rpassnum[k] = 0;
    xhakoRbo1->setText(std::to_string(Rpassnum[1]));
    xhakoRbo2->setText(std::to_string(Rpassnum[2]));
    xhakoRbo3->setText(std::to_string(Rpassnum[3]));
    xhakoRbo4->setText(std::to_string(Rpassnum[4]));

    hakoSkai = door4kai = hako4kai = danroFIREkesi = OTPkai = Qdou = QneziRkai = QneziLkai = 0;
    sakuKAI = tenKAI = tenTkai = hebiKAI = meduKO = repN = repGetNOW = 0;
    for (int k = 0; k < 7; ++k) repGet[k] = 0;
    for (int k = 0; k < 7; ++k) repGetX[k] = 0;
    hako4num = hako4doko = Jdou = hakoSdoko = hakoSnum = 0;
    for (SceneObject* tile : {TPlaUR, TPlaUL, TPlaSR, TPlaSL}) tile->image().setPicture(GRM1);
    for (int k = 0; k < 5; ++k) Tpassnum[k] = tables::kStartSymbol;
}

}  // namespace mansion
