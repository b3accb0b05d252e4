/* Character 0x06's sparkle layer: one object per fighter on list 3 that glitters over the
   spot its current frame names (frame byte 17, 1-28), every other frame, and leaves a
   fading copy there every fourth frame. It lives as long as its record. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl06.h"
#include "game/system.h"

namespace GAME_NS {
namespace pl06 {
/* Design offsets from the fighter by overlay number; 0 names none. */
static const s8 pls06_00_ofs_tbl[29][2] = {
    {0, 0},   {8, 100}, {8, 101}, {29, 99}, {27, 101}, {27, 102}, {27, 100}, {29, 98},
    {27, 97}, {27, 96}, {3, 97},  {3, 98},  {3, 99},   {3, 100},  {6, 60},   {6, 61},
    {6, 62},  {8, 58},  {8, 56},  {8, 57},  {7, 59},   {16, 80},  {9, 71},   {2, 53},
    {6, 60},  {18, 52}, {22, 70}, {7, 104}, {8, 101},
};
enum { OFS_COUNT = sizeof pls06_00_ofs_tbl / sizeof pls06_00_ofs_tbl[0] };

static void pls06_00_init(Work* wk);
static void pls06_00_move(Work* wk);
static void (*const pls06_00_jmp[])(Work*) = {
    pls06_00_init, /* 0 */
    pls06_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls06_00_main(Work* wk)
{
    CHR_PICK(pls06_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void pls06_00_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = wk->owner->prio_bucket;
    wk->timer = 0;
    wk->sort_key = -1;
    ef_char_set(wk, PL06_SET_EFFECT, wk->param != 0);
    pls06_00_move(wk);
}

/* The copy a layer leaves where it stood: plays its animation once. */
static void pls06_00_copy(Work* wk)
{
    if (ef_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = Sys->frame_cnt & 1;
}

static void pls06_00_move(Work* wk)
{
    wk->disp_on = 0;
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    if (wk->param) {
        pls06_00_copy(wk);
        return;
    }
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    /* a number past the table (bad data) names no spot: hidden that frame */
    const u8 n = (u8)o->frame.hold[1];
    if (!o->disp_on || n == 0 || n >= OFS_COUNT) return;
    wk->facing = o->facing;
    const f32 dx = pls06_00_ofs_tbl[n][0] * PL_X_UNIT;
    wk->pos[0] += o->facing ? dx : -dx;
    wk->pos[1] += pls06_00_ofs_tbl[n][1] * PL_Y_UNIT;
    if (--wk->timer < 0) {
        wk->timer = 3;
        if (Work* c = chr_obj_set(wk->owner, wk, 3, 2, pls06_00_main, 0x0600, 1)) {
            c->pos[0] = wk->pos[0];
            c->pos[1] = wk->pos[1];
        }
    }
    ef_char_move(wk);
    wk->disp_on = Sys->frame_cnt & 1;
}
} /* namespace pl06 */

/* A member set up again (the demo's start sets records 0 and 1 up twice) keeps the layer it
   has: none is made while one lives. */
Work* pls06_00_set(PlayerWork* p, s32)
{
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (wk->routine.get() == pl06::pls06_00_main && wk->owner.get() == p && wk->param == 0)
            return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl06::pls06_00_main, 0x0600, 0);
}
} /* namespace GAME_NS */
