#include "director/game_director.h"
#include "tables/defaults.h"

namespace mansion {

GameDirector::GameDirector(Engine& engine) : engine_(engine) {
    // Integers, colours and references got their creation values in the declarations.
#define GD_INT(n, d)
#define GD_STR(n) n = tables::defaultString(#n);
#define GD_INTARR(n, len) n = IntArray(std::vector<int32_t>(len, 0));
#define GD_STRARR(n, len) n = StringArray(tables::defaultCells(#n, len));
#define GD_COLOUR(n, alpha)
#define GD_OBJ(n)
#define GD_PIC(n)
#define GD_BTN(n)
#define GD_LABEL(n)
#define GD_CLIP(n)
#define GD_SOURCE(n)
#define GD_ANIM(n)
#define GD_ADUTIL(n)
#include "tables/fields.def"
#include "director/field_macros_undef.h"
}

void GameDirector::onStartPlaying(const std::string&, const std::string&) {
    // The game takes no action when a video starts.
}

}  // namespace mansion
