/* Character 0x1E's air volley shots. Each is a launcher flash on list 1 at a random place
   about a point before the fighter, one of two looks, that lets its shot go on its flag: the
   shot flies forward and down, flickering between two palette rows, until it connects, is
   cancelled or reaches the floor (still registered for hits on that frame), then plays its
   burst. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1e.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl1e {
enum { VOLLEY_FLASH = 0, VOLLEY_SHOT = 1 };

Work* shl1e_02_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1e_02_main, OBJ_VOLLEY, VOLLEY_FLASH);
}

/* ---- the launcher flash --------------------------------------------------------------------- */

/* The shot at the flash's place, after it on its list; the fighter its owner. */
static Work* shl1e_02_spark_set(Work* flash)
{
    Work* wk = chr_obj_set(flash->owner, flash, 1, 1, shl1e_02_main, OBJ_VOLLEY, VOLLEY_SHOT);
    if (!wk) return nullptr;
    for (int i = 0; i < 3; i++) wk->pos[i] = flash->pos[i];
    return wk;
}

/* 98.333328 before the fighter and 98.57143 up, then up to 63 x 31 design units either way;
   the look (param2) by one more number. */
static void flash_init(Work* wk)
{
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, 98.333328f);
    wk->pos[1] = o->pos[1] + 98.57143f;
    wk->pos[2] = o->pos[2];
    f32 dx = static_cast<f32>(Rnd() & 63) * (5.0f / 3.0f);
    f32 dy = static_cast<f32>(Rnd() & 31) * (15.0f / 7.0f);
    if (Rnd() & 1) dx = -dx;
    if (Rnd() & 1) dy = -dy;
    wk->pos[0] += dx;
    wk->pos[1] += dy;
    wk->param2 = Rnd() & 1;
    pl_char_set(wk, PL1E_SET_EFFECT, PL1E_EF_FLASH + wk->param2);
    wk->prio_bucket = wk->param2 ? 13 : 11;
}
static void flash_move(Work* wk)
{
    const u8 moved = pl_char_move(wk);
    if (chr_sig(wk)) shl1e_02_spark_set(wk);
    if (moved & 0x80) chr_obj_end(wk);
}

/* ---- the shot ------------------------------------------------------------------------------- */

static void shot_init(Work* wk)
{
    chr_obj_init(wk);
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 48;
    wk->prio_bucket = 10;
    chr_arm(wk, static_cast<u8>(PL1E_ATCK_TENMA + (Rnd() & 1)));
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->timer = 0;
    wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
    wk->spd[1] = -10.714285f;
    wk->spd[2] = 0.0f;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    pl_char_set(wk, PL1E_SET_SPEC, PL1E_SP_JSHOT);
}
static void shot_hit(Work* wk)
{
    wk->routine_no[1] = 1;
    wk->pal_no = wk->owner->pal_no;
    pl_char_set(wk, PL1E_SET_SPEC, PL1E_SP_JSHOT_END);
}
static void shot_move(Work* wk)
{
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    if (wk->hit_flag || wk->struck) {
        wk->struck = 0;
        shot_hit(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    wk->timer ^= 1;
    wk->pal_no = static_cast<s16>(wk->owner->pal_no + wk->timer);
    const PlayerWork* o = chr_owner(wk);
    if (o && chr_obj_land(wk, o->floor_y, OBJ_LAND_BARE)) shot_hit(wk);
    hit_work_set(wk);
}

static void (*const flash_jmp[])(Work*) = {
    flash_init,   /* 0 */
    flash_move,   /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};
static void (*const shot_jmp[])(Work*) = {
    shot_init,    /* 0 */
    shot_move,    /* 1 */
    chr_obj_end,  /* 2 */
    chr_obj_free, /* 3 */
};

void shl1e_02_main(Work* wk)
{
    if (wk->param == VOLLEY_FLASH)
        CHR_PICK(flash_jmp, wk->routine_no[0], chr_obj_end)(wk);
    else
        CHR_PICK(shot_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
