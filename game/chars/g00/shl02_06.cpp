/* Character 0x02's kick wave: thrown up and ahead from a kick, it flies on through whatever
   it hits until another attack box touches it, it leaves the screen or it comes down to the
   fighter's floor; a stopped wave stays where it is, hitting nothing, until its animation has
   run out. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl02.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl02 {
/* By variant: the attack by sw_lv and the animation of set 20. */
struct WaveRow { /* 3 bytes */
    /*0x0*/ u8 atck[2];
    /*0x2*/ u8 anim;
};
static_assert(sizeof(WaveRow) == 3);
static const WaveRow wave_tbl[3] = {
    {{PL02_ATCK_WAVE_L, PL02_ATCK_WAVE_H}, PL02_CMD_WAVE},                  /* 0 somersaults */
    {{PL02_ATCK_WAVE_STRIKE, PL02_ATCK_WAVE_STRIKE}, PL02_CMD_WAVE_STRIKE}, /* 1 the rush */
    {{PL02_ATCK_CF_KICK, PL02_ATCK_CF_KICK}, PL02_CMD_WAVE},                /* 2 the air grab */
};
/* Speeds by sw_lv for a wave flying toward +x: x, y. */
static const f32 shl02_06_spd[2][2] = {
    {6.6666665f, 9.642857f},  /* light */
    {13.333333f, 18.214285f}, /* heavy */
};

static void shl02_06_init(Work* wk);
static void shl02_06_move(Work* wk);
static void shl02_06_end(Work* wk);
static void (*const shl02_06_jmp[])(Work*) = {
    shl02_06_init, /* 0 */
    shl02_06_move, /* 1 */
    shl02_06_end,  /* 2 */
    chr_obj_end,   /* 3 free */
};

Work* shl02_06_set(PlayerWork* p, u8 variant)
{
    return chr_obj_set(p, nullptr, 1, 0, shl02_06_main, 0x0206, variant);
}

void shl02_06_main(Work* wk)
{
    CHR_PICK(shl02_06_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl02_06_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* o = static_cast<const PlayerWork*>(wk->owner.get());
    wk->pos[2] = o->pos[2];
    wk->facing = o->facing;
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->pos[0] = o->pos[0] + (o->face ? 160.0f : -160.0f);
    wk->pos[1] = o->pos[1] + 137.14285f;
    wk->box_front = wk->box_back = 64;
    wk->prio_bucket = 0;
    const WaveRow& r = CHR_ROW(wave_tbl, wk->param);
    const u8 lv = chr_sw_lv(wk);
    const bool vcounter = o->team_move == 3;
    chr_arm(wk, vcounter ? (u8)PL02_ATCK_WAVE_VC : r.atck[lv]);
    pl_char_set(wk, PL02_SET_CMD, vcounter ? (u8)PL02_CMD_WAVE : r.anim);
    wk->spd[0] = wk->facing ? shl02_06_spd[lv][0] : -shl02_06_spd[lv][0];
    wk->spd[1] = shl02_06_spd[lv][1];
    for (int i = 0; i < 3; i++) wk->acc[i] = 0.0f;
    shl02_06_move(wk);
}

static void shl02_06_move(Work* wk)
{
    if (wk->struck || !scr_in_x_ck(wk)) {
        shl02_06_end(wk);
        return;
    }
    wk->prio_bucket = 0;
    if (static_cast<const PlayerWork*>(wk->owner.get())->floor_y >= wk->pos[1]) {
        shl02_06_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion(wk);
    hit_work_set(wk);
}

static void shl02_06_end(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->disp_on = 0;
    wk->routine_no[0]++;
}
} /* namespace pl02 */
} /* namespace GAME_NS */
