/* Character 0x10's win-scene runners: ten small robots that wait their turn beside the
   screen, run across it and stop; a runner still waiting when the pose ends removes itself. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/scr.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };
enum { RN_WAIT, RN_RUN, RN_STOP };

/* By index: the display bucket, the x speed, the frames waited and the frames run. */
struct RunnerRow { /* 12 bytes */
    /*0x0*/ u8 bucket;
    /*0x1*/ u8 pad[3];
    /*0x4*/ f32 spd;
    /*0x8*/ s16 wait, run;
};
static_assert(sizeof(RunnerRow) == 12);
static const RunnerRow pls10_04_tbl[10] = {
    {0, {}, -6.666667f, 0, 92},   {0, {}, -6.666667f, 8, 96},  {0, {}, -6.666667f, 12, 88},
    {0, {}, -6.666667f, 20, 100}, {0, {}, -6.666667f, 25, 94}, {0, {}, -6.666667f, 27, 98},
    {0, {}, -6.666667f, 32, 90},  {0, {}, -6.666667f, 36, 84}, {0, {}, -6.666667f, 42, 86},
    {0, {}, -6.666667f, 50, 104},
};

static void pls10_04_main(Work* wk);

Work* pls10_04_set(PlayerWork* p, s32 index)
{
    if (index < 0 || index >= 10) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pls10_04_main, OBJ_PLS10_04, static_cast<u8>(index));
}

static void runner_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    wk->facing = o->facing ? 0 : 1;
    const RunnerRow& r = pls10_04_tbl[wk->param];
    wk->prio_bucket = static_cast<s8>(r.bucket);
    wk->timer = r.wait;
    wk->timer2 = r.run;
    if (o->facing) {
        wk->pos[0] = scr_work.right + 53.333332f;
        wk->spd[0] = r.spd;
    } else {
        wk->pos[0] = scr_work.left - 53.333332f;
        wk->spd[0] = -r.spd;
    }
    wk->acc[0] = 0.0f;
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    pl_char_set(wk, PL10_SET_SHOT, PL10_SH_SCENE_RUN);
}

static void runner_move(Work* wk, PlayerWork* o)
{
    switch (wk->routine_no[1]) {
    case RN_WAIT:
        if (o->act != ACT_WIN) {
            chr_obj_end(wk);
            return;
        }
        if (wk->timer > 0) {
            wk->timer--;
            return;
        }
        wk->routine_no[1] = RN_RUN;
        wk->disp_on = 1;
        return;
    case RN_RUN:
        pl_char_move(wk);
        chr_motion_x(wk);
        if (--wk->timer2 > 0) return;
        wk->routine_no[1] = RN_STOP;
        pl_char_set(wk, PL10_SET_SHOT, PL10_SH_SCENE_STOP);
        return;
    default:
        pl_char_move(wk);
        return;
    }
}

static void pls10_04_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) runner_init(wk, o);
    runner_move(wk, o);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
