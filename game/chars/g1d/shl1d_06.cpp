/* Character 0x1D's hyper missiles, and the routine character 0x1C's straight and dropping
   missiles run with rows of their own: made at an offset from the owner by their row, the
   straight ones and the dropping one hold still (striking) until their animation's first
   frame with a clear flag, then fly on through every contact until they leave the screen; the
   dropping one falls to the owner's floor and slides along it; the short ones fly at once.
   Every missile ends when its owner's fight is over. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1d.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl1d {
constexpr s32 FX = 65536;
const MslRow shl1d_06_data[MISSILE_KINDS] = {
    /* speed x, speed y, x, y offsets, animation, attack, kind */
    {-10 * FX, 0, -13, 34, PL1D_SH_MISSILE_0, PL1D_ATCK_MISSILE, MSL_STRAIGHT, 0},      /* 0 */
    {-10 * FX, 0, 7, 81, PL1D_SH_MISSILE_1, PL1D_ATCK_MISSILE + 1, MSL_STRAIGHT, 0},    /* 1 */
    {-10 * FX, 0, 23, 31, PL1D_SH_MISSILE_2, PL1D_ATCK_MISSILE + 2, MSL_DROP, 0},       /* 2 */
    {-15 * FX / 2, 0, -7, 96, PL1D_SH_MISSILE_S, PL1D_ATCK_MISSILE + 3, MSL_SHORT, 0},  /* 3 */
    {-15 * FX / 2, 0, -20, 99, PL1D_SH_MISSILE_S, PL1D_ATCK_MISSILE + 3, MSL_SHORT, 0}, /* 4 */
};
/* The phases by routine byte 1. */
enum { MS_START, MS_FLY, MS_SLIDE };
constexpr f32 DROP_G = -1.0714285f;

Work* shl1d_06_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl1d_06_main, OBJ_SHL1D_06, variant);
}

static void box_set(Work* wk, u8 top, u8 bottom, u8 front, u8 back)
{
    wk->box_top = top;
    wk->box_bottom = bottom;
    wk->box_front = front;
    wk->box_back = back;
}

static void missile_init(Work* wk, const MslRow* r)
{
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 8;
    const f32 m = wk->facing ? -1.0f : 1.0f;
    wk->pos[0] = o->pos[0] + m * (r->x * KX);
    wk->pos[1] = o->pos[1] + r->y * KY;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = m * (static_cast<f32>(r->spd_x) * KX / 65536.0f);
    wk->spd[1] = static_cast<f32>(r->spd_y) * KY / 65536.0f;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, r->atck);
    pl_char_set(wk, PL1D_SET_SHOT, r->no);
    switch (r->kind) {
    case MSL_DROP:
        box_set(wk, 24, 24, 16, 16);
        wk->acc[1] = DROP_G;
        break;
    case MSL_SHORT:
        box_set(wk, 16, 16, 32, 32);
        break;
    default:
        box_set(wk, 16, 16, 16, 16);
        break;
    }
}

static void out_or_strike(Work* wk)
{
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    hit_work_set(wk);
}

/* Straight and dropping: striking where they were made until their animation shows a clear
   flag (its end lets them go), then off; a connected attack is not armed again. */
static void missile_start(Work* wk, const MslRow* r)
{
    const u8 moved = pl_char_move(wk);
    if (!chr_flag_held(wk, moved)) {
        wk->routine_no[1] = MS_FLY;
        if (r->kind == MSL_DROP)
            chr_motion(wk);
        else
            chr_motion_x(wk);
    }
    hit_work_set(wk);
}
static void missile_fly(Work* wk, const MslRow* r)
{
    if (r->kind == MSL_STRAIGHT) {
        chr_motion_x(wk);
        out_or_strike(wk);
        return;
    }
    if (r->kind == MSL_SHORT) {
        chr_motion(wk);
        out_or_strike(wk);
        return;
    }
    const f32 floor_y = static_cast<PlayerWork*>(wk->owner.get())->floor_y;
    chr_motion(wk);
    if (chr_obj_land(wk, floor_y)) wk->routine_no[1] = MS_SLIDE;
    pl_char_move(wk);
    hit_work_set(wk);
}

void missile_main(Work* wk, const MslRow* r)
{
    if (wk->routine_no[0] > 1 || wk->owner->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        missile_init(wk, r);
        if (r->kind == MSL_SHORT) wk->routine_no[1] = MS_FLY;
    }
    switch (wk->routine_no[1]) {
    case MS_START:
        missile_start(wk, r);
        return;
    case MS_FLY:
        missile_fly(wk, r);
        return;
    default: /* the slide along the floor */
        chr_motion_x(wk);
        out_or_strike(wk);
        return;
    }
}

void shl1d_06_main(Work* wk)
{
    missile_main(wk, &CHR_ROW(shl1d_06_data, wk->param));
}
} /* namespace pl1d */
} /* namespace GAME_NS */
