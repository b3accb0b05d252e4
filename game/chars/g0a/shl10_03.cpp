/* Character 0x10's lunch runners: each enters from off screen behind its owner, runs in
   (counted by the companion group it reaches, or on reaching the screen), crosses the screen
   and leaves it; a runner lives at most 299 frames. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl10.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl10 {
enum { PH_INIT, PH_MOVE };
enum { RN_RUN_IN, RN_RUN };

/* By runner number: the attack, and 1 for a voice at the start. */
struct RunnerRow {
    u8 atck, voice;
};
static constexpr u32 RUNNERS = 40;
static constexpr RunnerRow runner_row(u32 n)
{
    constexpr u8 atck[4] = {53, 52, 51, 52};
    const bool voice = n == 4 || n == 13 || n == 18 || n == 23 || n == 30 || n == 39;
    return {static_cast<u8>(n == RUNNERS - 1 ? 62 : atck[n & 3]), static_cast<u8>(voice)};
}

/* The owner's runner count: one more for a runner made. */
Work* shl10_03_set(PlayerWork* p, s32 kind, s32 index)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl10_03_main, OBJ_SHL10_03, static_cast<u8>(kind));
    if (!wk) return nullptr;
    wk->param3 = static_cast<u8>(index);
    if (u8* b = chr_owner_local(wk, LOC_LUNCH_SHOT_CNT)) ++*b;
    return wk;
}

/* The kind's animations (a kind past the table runs as kind 0). */
static u8 runner_no(const Work* wk, u32 run)
{
    const u32 k = wk->param < PL10_SH_RUNNER_KINDS ? wk->param : 0;
    return static_cast<u8>(PL10_SH_RUNNER + 2 * k + run);
}

static void runner_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->prio_bucket = 10;
    wk->timer = 300;
    wk->pos[0] = o->pos[0] - chr_obj_fwd(wk, 613.33331f);
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    wk->spd[0] = chr_obj_fwd(wk, 13.333333f);
    wk->acc[0] = 0.0f;
    const RunnerRow r = runner_row(wk->param3 < RUNNERS ? wk->param3 : 0);
    if (r.voice) pl_voice_req(wk, 26);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    chr_arm(wk, r.atck);
    pl_char_set(wk, PL10_SET_SHOT, runner_no(wk, 0));
    pl_shadow_set(wk);
}

/* The group the runner counts itself in: the owner's, while its link holds. */
static Work* runner_group(PlayerWork* o)
{
    if (!local(o)->group_on) return nullptr;
    Work* g = group_get(o);
    return g && g->list_no == 4 && g->obj_id == OBJ_PLS10_03 ? g : nullptr;
}

static void runner_move(Work* wk, PlayerWork* o)
{
    if (--wk->timer <= 0) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
    chr_motion_x(wk);
    if (wk->routine_no[1] == RN_RUN_IN) {
        bool in;
        if (Work* g = runner_group(o)) {
            in = chr_obj_fwd(wk, wk->pos[0] - g->pos[0]) >= 0.0f;
            if (in) g->timer2++;
        } else {
            in = scr_in_x_ck(wk) != 0;
        }
        if (in) {
            wk->routine_no[1] = RN_RUN;
            pl_char_set(wk, PL10_SET_SHOT, runner_no(wk, 1));
        }
    } else if (wk->timer <= 210 && !scr_in_x_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
}

void shl10_03_main(Work* wk)
{
    PlayerWork* o = chr_obj_owner(wk, OWNER_FIGHT);
    if (!o) return;
    if (wk->routine_no[0] == PH_INIT) runner_init(wk, o);
    runner_move(wk, o);
}
} /* namespace pl10 */
} /* namespace GAME_NS */
