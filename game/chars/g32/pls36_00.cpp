/* Character 0x36's debris and pieces: the pillars throw up debris where they stand and burst
   into pieces when they stop; a debris block drops to the floor and breaks into three pieces,
   which fly up, fall and blink until they reach the floor. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl36.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
namespace pl36 {
enum { K_DEBRIS = 0, K_PIECE = 1 };

Work* pls36_00_set(Work* parent, u32 x_bits, u32 y_bits, s32 code)
{
    if (!parent || !parent->owner) return nullptr;
    Work* wk = chr_obj_set(parent->owner, parent, 3, 0, pls36_00_main, OBJ_DEBRIS,
                           static_cast<u8>(code >> 8));
    if (!wk) return nullptr;
    f32 x, y;
    memcpy(&x, &x_bits, sizeof x);
    memcpy(&y, &y_bits, sizeof y);
    wk->kind = parent->kind;
    wk->param2 = static_cast<u8>(code);
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = parent->pos[2];
    wk->dir = parent->dir;
    parent->dir ^= 1;
    return wk;
}

static f32 rnd_spd(s32 scale)
{
    return static_cast<f32>(((Rnd() & 0xFF) - 128) * scale) / 65536.0f * (5.0f / 3.0f);
}
/* The floor of the fighter the record belongs to, or its own height when it has none. */
static f32 floor_of(const Work* wk)
{
    const PlayerWork* p = chr_fighter(wk->owner);
    return p ? p->floor_y : wk->pos[1];
}
static void take_on(Work* wk)
{
    const f32 x = wk->pos[0], y = wk->pos[1];
    chr_obj_init(wk);
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->prio_bucket = 8;
    chr_speeds_clr(wk);
}

static void piece_move(Work* wk)
{
    ef_char_move(wk);
    move_pos_spd(wk);
    wk->disp_on = ((wk->dir + Sys->frame_cnt) & 1) ? 1 : 0;
    if (wk->pos[1] <= floor_of(wk)) chr_obj_end(wk);
}
static void debris_move(Work* wk)
{
    ef_char_move(wk);
    move_pos_spd(wk);
    if (wk->pos[1] > floor_of(wk)) return;
    const u32 x = f32_bits(wk->pos[0]), y = f32_bits(wk->pos[1] + 8.571428f);
    for (int i = 0; i < 3; i++) pls36_00_set(wk, x, y, wk->param2 + 0x100);
    chr_obj_end(wk);
}

static void pls36_00_init(Work* wk)
{
    take_on(wk);
    if (wk->param == K_DEBRIS) {
        wk->dir = 0;
        wk->spd[0] = rnd_spd(512);
        wk->acc[1] = -0.4017857f;
        ef_char_set(wk, PL36_SET_EF, PL36_EF_DEBRIS + (Rnd() & 3));
        debris_move(wk);
        return;
    }
    wk->spd[0] = rnd_spd(128);
    wk->spd[1] = static_cast<f32>(((Rnd() & 0xFF) + 96) * 1024) / 65536.0f * (15.0f / 7.0f);
    wk->acc[1] = -0.4017857f;
    ef_char_set(wk, PL36_SET_EF, PL36_EF_PIECE + (Rnd() & 3));
    piece_move(wk);
}

static void pls36_00_move(Work* wk)
{
    if (wk->param == K_DEBRIS)
        debris_move(wk);
    else
        piece_move(wk);
}

void pls36_00_main(Work* wk)
{
    static WorkFn* const pls36_00_jmp[] = {pls36_00_init, pls36_00_move, chr_obj_end, chr_obj_free};
    if (wk->routine_no[0] == 0 && wk->param != K_DEBRIS && wk->param != K_PIECE) {
        chr_obj_end(wk); /* a kind no caller makes */
        return;
    }
    CHR_PICK(pls36_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl36 */
} /* namespace GAME_NS */
