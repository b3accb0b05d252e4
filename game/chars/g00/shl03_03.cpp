/* Character 0x03's illusion image on list 1: the fighter mirrored across the opponent its
   illusion holds, facing the fighter and striking with it, on the ground (kind 0) or in the
   air (kind 1). Its appearance tells the fighter to start the hits (local byte image_ready),
   which its end also sets; it ends with the hyper. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g00/pl03.h"
#include "game/pl_act.h"
#include "game/shadow.h"

namespace GAME_NS {
namespace pl03 {

/* At 2 x the opponent's x - the owner's, the owner's height; without a held fighter (never
   set by a grab) the image stays where it is. */
static void shl03_03_pos_set(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    const PlayerWork* v = chr_fighter(local(const_cast<PlayerWork*>(o))->held);
    if (!v) return;
    wk->pos[0] = 2.0f * v->pos[0] - o->pos[0];
    wk->pos[1] = o->pos[1];
}
static void ready(Work* wk)
{
    local(chr_owner(wk))->image_ready = 1;
}
/* The one exit: the fighter is told the image is gone. */
static void shl03_03_end(Work* wk)
{
    Local* l = local(chr_owner(wk));
    l->image_ready = 1;
    if (l->image.get() == wk) l->image = nullptr;
    chr_obj_end(wk);
}
static void anim(Work* wk, u8 no)
{
    pl_char_set(wk, PL03_SET_HYPER, no);
}
/* One phase on when the animation ends. */
static bool anim_end(Work* wk, u8 next_no)
{
    if (!(pl_char_move(wk) & 0x80)) return false;
    wk->routine_no[1]++;
    anim(wk, next_no);
    return true;
}

/* ---- on the ground ----------------------------------------------------------------------- */

static void g_appear(Work* wk)
{
    shl03_03_pos_set(wk);
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1]++;
    wk->timer = 1;
    ready(wk);
    anim(wk, PL03_HY_ILL_HITS);
}
static void wait_one(Work* wk)
{
    shl03_03_pos_set(wk);
    if (--wk->timer <= 0) wk->routine_no[1]++;
}
static void g_hit(Work* wk)
{
    shl03_03_pos_set(wk);
    const u8 moved = pl_char_move(wk);
    if (const u8 f = wk->frame.flag) {
        wk->frame.flag = 0;
        if (f == PL03_ATCK_ILL_LAUNCH) pls03_04_double_set(wk, 1);
    }
    if (!(moved & 0x80)) return;
    wk->routine_no[1]++;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 34.285713f;
    wk->acc[1] = -0.5357143f;
    anim(wk, PL03_HY_ILL_RISE);
}
static void g_rise(Work* wk)
{
    chr_motion(wk);
    const f32 top = chr_owner(wk)->floor_y + 548.5714f;
    if (wk->pos[1] >= top) {
        wk->pos[1] = top;
        wk->routine_no[1]++;
    }
    pl_char_move(wk);
}
static void g_hold(Work* wk)
{
    if (!local(chr_owner(wk))->catch_up) {
        pl_char_move(wk);
        return;
    }
    wk->routine_no[1]++;
    anim(wk, PL03_HY_ILL_CATCH);
}
static void g_drop(Work* wk)
{
    pl_char_move(wk);
    const u8 f = wk->frame.flag;
    if (!f) return;
    wk->frame.flag = 0;
    if (f != PL03_ATCK_ILL_DROP) return;
    wk->routine_no[1]++;
    pls03_04_double_set(wk, 3);
    anim(wk, PL03_HY_ILL_DROP);
}
static void g_land(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->timer = 30;
    wk->routine_no[1]++;
    anim(wk, PL03_HY_ILL_FALL);
}
static void g_leave(Work* wk)
{
    if (--wk->timer <= 0) shl03_03_end(wk);
}
static void (*const ground_jmp[])(Work*) = {g_appear, wait_one, g_hit,  g_rise,
                                            g_hold,   g_drop,   g_land, g_leave};

/* ---- in the air -------------------------------------------------------------------------- */

static void a_appear(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1]++;
    wk->timer = 1;
    ready(wk);
    anim(wk, PL03_HY_ILL_AIR_HITS);
}
static void a_hit(Work* wk)
{
    if (anim_end(wk, PL03_HY_ILL_AIR_TURN)) return;
    if (const u8 f = wk->frame.flag) {
        wk->frame.flag = 0;
        if (f == PL03_ATCK_ILL_AIR_LAUNCH) pls03_04_double_set(wk, 1);
    }
    shl03_03_pos_set(wk);
}
static void a_turn(Work* wk)
{
    shl03_03_pos_set(wk);
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->facing ^= 1;
    wk->routine_no[1]++;
    anim(wk, PL03_HY_ILL_AIR_FINISH);
}
static void a_land(Work* wk)
{
    if (anim_end(wk, PL03_HY_ILL_FALL)) return;
    if (chr_sig(wk)) pls03_04_double_set(wk, 3);
}
static void a_leave(Work* wk)
{
    if (pl_char_move(wk) & 0x80) shl03_03_end(wk);
}
static void (*const air_jmp[])(Work*) = {a_appear, wait_one, a_hit, a_turn, a_land, a_leave};

/* ---- the object ------------------------------------------------------------------------ */

static void shl03_03_move(Work* wk)
{
    if (wk->param)
        CHR_PICK(air_jmp, wk->routine_no[1], shl03_03_end)(wk);
    else
        CHR_PICK(ground_jmp, wk->routine_no[1], shl03_03_end)(wk);
}
static void shl03_03_init(Work* wk)
{
    chr_obj_init(wk);
    local(chr_owner(wk))->image = wk;
    wk->box_top = wk->box_bottom = 48;
    wk->box_front = 64;
    wk->box_back = 128;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->facing ^= 1;
    shl03_03_pos_set(wk);
    anim(wk, wk->param ? PL03_HY_IMAGE + 1 : PL03_HY_IMAGE);
    pl_shadow_set(wk);
    wk->be_flag = 1;
    shl03_03_move(wk);
}
static void (*const shl03_03_jmp[])(Work*) = {
    shl03_03_init, /* 0 */
    shl03_03_move, /* 1 */
    shl03_03_end,  /* 2 */
    chr_obj_free,  /* 3 */
};

void shl03_03_main(Work* wk)
{
    if (wk->routine_no[0] <= 1 && chr_owner(wk)->act != ACT_HYPER) {
        shl03_03_end(wk);
        return;
    }
    CHR_PICK(shl03_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* shl03_03_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 1, 0, shl03_03_main, OBJ_FIGURE, kind ? 1 : 0);
}
} /* namespace pl03 */
} /* namespace GAME_NS */
