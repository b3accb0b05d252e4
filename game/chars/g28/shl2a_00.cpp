/* Character 0x2A's typhoon gusts: eight made at once in front of the fighter at 64-unit steps
   from 88 to 536, each waking 8 frames after the one before it, then shown and striking until
   it is struck or its animation ends. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2a.h"
#include "game/hit.h"

namespace GAME_NS {
namespace pl2a {
static void shl2a_00_init(Work* wk);
static void shl2a_00_move(Work* wk);
static void (*const shl2a_00_jmp[])(Work*) = {
    shl2a_00_init, /* 0 */
    shl2a_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void shl2a_00_main(Work* wk)
{
    CHR_PICK(shl2a_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* The gust's place in the line is param2 (7 down to 0). */
Work* shl2a_00_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (s32 k = 7; k >= 0; k--)
        if (Work* wk = chr_obj_set(p, nullptr, 1, 0, shl2a_00_main, OBJ_GUST, 0)) {
            wk->param2 = static_cast<u8>(k);
            last = wk;
        }
    return last;
}

static void shl2a_00_init(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->disp_on = 0;
    const s32 k = wk->param2 & 7;
    wk->pos[0] = o->pos[0] + chr_fwd(o, (88 + 64 * k) * UX);
    wk->pos[1] = o->pos[1];
    wk->pos[2] = o->pos[2];
    wk->prio_bucket = 8;
    wk->timer = static_cast<s16>(8 * k + 1);
    wk->routine_no[2] = 0;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, static_cast<u8>(PL2A_ATCK_TYPHOON + chr_sw_lv(o)));
    pl_char_set(wk, PL2A_SET_SPEC, PL2A_SP_GUST);
}

static void shl2a_00_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[2] == 0) {
        if (--wk->timer > 0) return;
        wk->routine_no[2] = 1;
        wk->timer = 28;
    }
    wk->disp_on = 1;
    if (wk->struck || (pl_char_move(wk) & 0x80)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}
} /* namespace pl2a */
} /* namespace GAME_NS */
