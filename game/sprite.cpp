/* The sprite layer and the palette store; no cell is drawn yet. */
#include "game/sprite.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR ColWork col_work[COL_WORK_MAX];
GAME_VAR u8 sprite_keep_flag, tex_req_flag, tex_req_no;
GAME_VAR u8 spr_layer_b[3];

void sprite_init() {}

void col_set(const u16* colours, s32 first, s32 n)
{
    for (s32 i = 0; i < n && first + i < COL_WORK_MAX; i++) {
        if (first + i < 0) continue;
        memcpy(col_work[first + i].col, colours + 16 * i, sizeof col_work[0].col);
        col_work[first + i].flag = 1;
    }
}

void col_send() {}

s32 sprite_tex_set(Work*)
{
    return 0;
}

s32 sprite_disp(Work*)
{
    return 0;
}

void tex_req_send() {}
} /* namespace GAME_NS */
