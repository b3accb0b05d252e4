/* Boss form 0x19's shard: thrown fast from its place on the storm's ring in its direction; it
   strikes for its first 20 frames wherever it is, then until it leaves the screen, and flies
   on through what it strikes. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl19.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl19 {
/* The start's offset by direction, design units (x forward, y up). */
static const s16 shl19_02_pos_tbl[32][2] = {
    {-4, 140}, {13, 146},  {24, 143},  {50, 136}, {51, 134}, {58, 130}, {69, 126}, {79, 121},
    {92, 116}, {111, 110}, {121, 102}, {135, 90}, {147, 83}, {163, 70}, {172, 61}, {175, 53},
    {180, 42}, {165, 35},  {149, 37},  {136, 40}, {114, 47}, {105, 52}, {91, 58},  {87, 61},
    {84, 63},  {72, 70},   {58, 77},   {47, 85},  {26, 96},  {16, 105}, {6, 114},  {0, 123},
};

Work* shl19_02_set(PlayerWork* p, u8 value, u8 dir)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl19_02_main, OBJ_SHARD, value);
    if (wk) wk->dir = dir;
    return wk;
}

/* The drawn tilt of direction d. */
s32 shl19_02_rot(u8 d)
{
    return static_cast<s16>(-(d + 8) * 2048);
}

static void shl19_02_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 8;
    wk->facing = 0;
    wk->box_top = wk->box_bottom = 16;
    wk->box_front = wk->box_back = 4;
    wk->timer = 20;
    const s16* t = CHR_ROW(shl19_02_pos_tbl, wk->dir);
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, t[0] * 1.6666666f);
    wk->pos[1] = o->pos[1] + t[1] * 2.142857f;
    wk->pos[2] = o->pos[2];
    if (o->facing) wk->dir = static_cast<u8>((32 - wk->dir) & 31);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    chr_arm(wk, PL19_ATCK_STORM);
    pl_char_set(wk, PL19_SET_SHOT, PL19_SH_SHARD);
}

static void shl19_02_move(Work* wk, PlayerWork*)
{
    dir_move(wk, 1800);
    pl_char_move(wk);
    if (wk->timer > 0)
        wk->timer--;
    else if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    wk->rot[2] = shl19_02_rot(wk->dir);
    hit_work_set(wk);
}

void shl19_02_main(Work* wk)
{
    chr_obj_run(wk, shl19_02_init, shl19_02_move, OBJ_RUN_FIGHT);
}
} /* namespace pl19 */
} /* namespace GAME_NS */
