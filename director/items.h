#pragma once
#include <cstdint>
#include <string_view>

#include "director/game_director.h"

namespace mansion {

// What the item close-up offers besides its picture.
enum class CloseUpControl { None, Turn, BottleBottom, Lid, Blade, Binder };

// One row per item name: what the slots, the save codes and the close-up know of it.
struct ItemInfo {
    std::string_view name;
    int32_t saveCode;
    Picture* GameDirector::*slotIcon;  // nullptr: the binder, whose icon follows the report count
    Picture* GameDirector::*closeUp;
    CloseUpControl control;
    int32_t kind;  // close-up kind for the front control (itemDOO); -1 leaves it as it was
};

// Rows in the order names are matched when saving. "空" saves as 0 and has no row.
const ItemInfo* findItem(std::string_view name);
const ItemInfo* itemBySaveCode(int32_t code);

// Save code of a name that is no item.
inline constexpr int32_t kUnknownItemCode = 99;

}  // namespace mansion
