// The item table, and the save codes the slots are stored as.
#include "director/items.h"

#include "tables/defaults.h"

namespace mansion {

namespace {

using G = GameDirector;
using C = CloseUpControl;

// clang-format off
constexpr ItemInfo kItems[] = {
    {"ボタン１",       1,  &G::simage0,  &G::image0,  C::Turn,         100},  // 100, not 0: 0 is the closed state
    {"ボタン２",       2,  &G::simage1,  &G::image1,  C::Turn,         1},
    {"ボタン３",       3,  &G::simage2,  &G::image2,  C::Turn,         2},
    {"瓶１",           4,  &G::simage3,  &G::image3,  C::BottleBottom, 3},
    {"瓶２",           5,  &G::simage4,  &G::image4,  C::Lid,          4},
    {"コイン",         6,  &G::simage5,  &G::image5,  C::Turn,         5},
    {"メモ",           7,  nullptr,      &G::image6,  C::Binder,       6},
    {"りんご",         8,  &G::simage7,  &G::image7,  C::None,         -1},
    {"瓶３",           10, &G::simage9,  &G::image9,  C::Lid,          9},
    {"最終鍵",         11, nullptr,      &G::image10, C::None,         -1},
    {"剣",             12, &G::simage11, &G::image11, C::Blade,        11},
    {"マジックハンド", 15, &G::simage14, &G::image14, C::None,         -1},
    // A kind of its own that the front control has no action for, so it never acts on the kind
    // of the item shown before.
    {"鏡",             17, &G::simage16, &G::image16, C::Turn,         16},
    {"鍵",             18, &G::simage17, &G::image17, C::None,         -1},
};
// clang-format on

}  // namespace

const ItemInfo* findItem(std::string_view name) {
    for (const ItemInfo& item : kItems)
        if (item.name == name) return &item;
    return nullptr;
}

const ItemInfo* itemBySaveCode(int32_t code) {
    for (const ItemInfo& item : kItems)
        if (item.saveCode == code) return &item;
    return nullptr;
}

int32_t GameDirector::boxINhe(const std::string& boxNKAMI) {
    if (boxNKAMI == tables::kEmptySlot) return 0;
    const ItemInfo* item = findItem(boxNKAMI);
    return item ? item->saveCode : kUnknownItemCode;
}

std::string GameDirector::boxINkara(int32_t boxINdore) {
    const ItemInfo* item = boxINdore == 0 ? nullptr : itemBySaveCode(boxINdore);
    return item ? std::string(item->name) : std::string(tables::kEmptySlot);
}

}  // namespace mansion
