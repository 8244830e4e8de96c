// Saved progress: the 109 keys and the progress reset.
#include <array>

#include "director/fields.h"
#include "director/game_director.h"
#include "director/save_keys.h"
#include "tables/defaults.h"

namespace mansion {

namespace {

std::vector<std::string> buildSaveKeys() {
    std::vector<std::string> keys;
    auto each = [&](const std::string& base, int count) {
        for (int i = 0; i < count; ++i) keys.push_back(base + "[" + std::to_string(i) + "]");
    };
    keys.push_back("bookHHH");
    each("item22", 18);
    for (const char* k : {"sixyoki", "hakoLbo1set", "hakoLbo2set", "hakoLbo3set", "hakoLkai", "hakoRkai", "hakoSkai"})
        keys.push_back(k);
    for (int i = 0; i < 7; ++i) keys.push_back("boxIN" + std::to_string(i));
    for (const char* k : {"door4kai", "hako4kai", "danroFIREkesi", "OTPkai", "HINT1", "HINT2", "HINT3", "HINT4", "Qdou",
                          "QneziRkai", "QneziLkai", "sakuKAI", "tenKAI", "tenTkai", "hebiKAI", "meduKO", "repN",
                          "repGetNOW"})
        keys.push_back(k);
    each("repGet", 7);
    each("repGetX", 7);
    each("repKIX", 7);
    for (int i = 0; i <= 36; ++i) keys.push_back("KIROpoiYOU" + std::to_string(i));
    return keys;
}

}  // namespace

const std::vector<std::string>& saveKeys() {
    static const std::vector<std::string> keys = buildSaveKeys();
    return keys;
}

int32_t& SavedValue::in(GameDirector& d) const { return field ? d.*field : (d.*array)[index]; }

const std::vector<SavedValue>& savedValues() {
    static const std::vector<SavedValue> values = [] {
        std::vector<SavedValue> out;
        for (const auto& key : saveKeys()) {
            FieldPath path = *parseFieldPath(key);
            if (path.index)
                out.push_back({&key, nullptr, std::get<IntArray GameDirector::*>(path.field->member), *path.index});
            else
                out.push_back({&key, std::get<int32_t GameDirector::*>(path.field->member), nullptr, 0});
        }
        return out;
    }();
    return values;
}

void GameDirector::SAVE() {
    for (int k = 0; k < 7; ++k) slotCode(k) = boxINhe(box[static_cast<size_t>(k)]);
    for (int k = 1; k <= 6; ++k)
        for (int32_t n = 0; n <= 6; ++n)
            if (binderLabel(k) == tables::kCircled[n]) {
                repKIX[k] = n;
                break;
            }
    PreferenceStore& store = *engine().store;
    for (const auto& v : savedValues()) store.setInt(*v.key, v.in(*this));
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
