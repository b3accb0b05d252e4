/* Boss form 0x18's homing balls: fired straight, up and down, each turns one step toward the
   opponent every 5 frames for its first 100 steps, flies on until it leaves the screen, and
   swells and fades out on touching anything. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl18 {
/* By direction: the direction byte for display facing 0, the start's offset (design units,
   forward and up), animation, attack. */
struct BallRow {
    u8 dir;
    s16 x, y;
    u8 no, atck;
};
static const BallRow shl18_01_tbl[3] = {
    {24, 132, 138, PL18_SH_BALL, PL18_ATCK_BALL}, /* 0 straight forward */
    {28, 132, 138, PL18_SH_BALL, PL18_ATCK_BALL}, /* 1 forward and up */
    {20, 132, 138, PL18_SH_BALL, PL18_ATCK_BALL}, /* 2 forward and down */
};

Work* shl18_01_set(PlayerWork* p, u8 dir)
{
    return chr_obj_set(p, nullptr, 1, 0, shl18_01_main, OBJ_BALL, dir);
}

/* One step toward the wanted direction: +1 when it lies 0-15 steps ahead, else -1. */
u8 shl18_01_turn(u8 dir, u8 want)
{
    const u8 d = static_cast<u8>((want - dir) & 31);
    if (!d) return dir;
    return static_cast<u8>((dir + ((d & 16) ? -1 : 1)) & 31);
}

enum { BALL_FLY, BALL_VANISH };

static void shl18_01_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    const BallRow& r = CHR_ROW(shl18_01_tbl, wk->param);
    wk->prio_bucket = o->prio_bucket;
    wk->facing = 0;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 16;
    wk->timer = 1;
    wk->timer2 = 100;
    wk->dir = o->facing ? static_cast<u8>((32 - r.dir) & 31) : r.dir;
    const f32 dx = r.x * 1.6666666f;
    wk->pos[0] = o->pos[0] + (o->facing ? dx : -dx);
    wk->pos[1] = o->pos[1] + r.y * 2.142857f;
    wk->pos[2] = o->pos[2];
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, r.atck);
    pl_char_set(wk, PL18_SET_SHOT, r.no);
}

/* Every 5 frames one step toward the opponent, for 100 steps; then no more aiming. */
static void shl18_01_aim(Work* wk, PlayerWork* o)
{
    u16 t = static_cast<u16>(wk->timer);
    t--;
    wk->timer = static_cast<s16>(t);
    if (t) return;
    if (o->opp) {
        const s32 want = caldir_pos_256(wk->pos, o->opp->pos) / 8;
        wk->dir = shl18_01_turn(wk->dir, static_cast<u8>(want & 31));
    }
    wk->timer2--;
    wk->timer = static_cast<s16>(wk->timer2 > 0 ? 5 : 0xFFFF);
}

static void shl18_01_fly(Work* wk, PlayerWork* o)
{
    if (wk->hit_flag || wk->struck) {
        wk->routine_no[1] = BALL_VANISH;
        wk->routine_no[2] = 0;
        return;
    }
    pl_char_move(wk);
    shl18_01_aim(wk, o);
    dir_spd_move(wk, 300);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

/* It swells to 3.0 and fades out in 9 frames. */
static void shl18_01_vanish(Work* wk)
{
    if (wk->routine_no[2] == 0) {
        wk->routine_no[2] = 1;
        wk->scale[0] = wk->scale[1] = 1.2f;
        wk->spr.alpha = 0.9f;
        wk->timer = 9;
        return;
    }
    const f32 t = static_cast<f32>(wk->timer);
    for (int i = 0; i < 2; i++) wk->scale[i] += (3.0f - wk->scale[i]) / t;
    wk->spr.alpha += (0.0f - wk->spr.alpha) / t;
    if (--wk->timer <= 0) chr_obj_end(wk);
}

static void shl18_01_move(Work* wk, PlayerWork* o)
{
    if (wk->routine_no[1] == BALL_FLY)
        shl18_01_fly(wk, o);
    else
        shl18_01_vanish(wk);
}

void shl18_01_main(Work* wk)
{
    chr_obj_run(wk, shl18_01_init, shl18_01_move, OBJ_RUN_FIGHT);
}
} /* namespace pl18 */
} /* namespace GAME_NS */
