// No include guard: undoes the field macros after each expansion of the catalogue.
#undef GD_INT
#undef GD_STR
#undef GD_INTARR
#undef GD_STRARR
#undef GD_COLOUR
#undef GD_OBJ
#undef GD_PIC
#undef GD_BTN
#undef GD_LABEL
#undef GD_CLIP
#undef GD_SOURCE
#undef GD_ANIM
#undef GD_ADUTIL
