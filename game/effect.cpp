/* The battle effects as the engine calls them, for the creators whose objects do not exist
   yet: each makes nothing (creators that give an object give null), keeps the effect it has
   on the engine's own state, and records the call for the tests. */
#include "game/effect.h"

#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"

namespace GAME_NS {
GAME_VAR EfCall ef_calls[EF_CALL_MAX];
GAME_VAR s32 ef_call_cnt;

static void ef_rec(const char* name, s32 a = 0, s32 b = 0, s32 c = 0, s32 d = 0)
{
    if (ef_call_cnt >= EF_CALL_MAX) return;
    ef_calls[ef_call_cnt++] = EfCall{name, {a, b, c, d}};
}

void ef_calls_clear()
{
    ef_call_cnt = 0;
}

Work* hyper_bg_set()
{
    ef_rec("hyper_bg_set", Sys->hyper_bg);
    return nullptr;
}

/* The music fades with the finish, unless the final boss has a further form to come. */
void finish_ef_set()
{
    ef_rec("finish_ef_set");
    if (vs_sys_work.stage == 8 && Sys->vs_play == 0 && vs_sys_work.round_no != 2) return;
    s3l_fade_out_set(1);
}

/* The super-move effect: a bare object on list 4 that follows its fighter and ends after
   a fixed time. The starts that froze the fight end the freeze then; the ending effect
   lines up the winning team. */
enum { HYPER_EF_TIME = 40 };

static void hyper_ef_move(Work* wk)
{
    PlayerWork* o = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    if (o)
        for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    if (--wk->timer > 0) return;
    const u8 kind = wk->param;
    wk->owner = nullptr;
    work_free(wk);
    if (kind == 7)
        pl_win_team_set();
    else if (kind != 3 && o)
        pl_hyper_stop_clr(o);
}

Work* hyper_ef_set(PlayerWork* p, s32 kind)
{
    ef_rec("hyper_ef_set", p ? p->slot : -1, kind);
    Work* wk = work_get2(nullptr, 4, 0);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->param = (u8)kind;
    wk->timer = HYPER_EF_TIME;
    wk->owner = p;
    if (p) {
        wk->side = p->side;
        wk->pl_slot = p->slot;
        for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    }
    wk->routine = hyper_ef_move;
    return wk;
}

void hyper_flash_set(const f32*)
{
    ef_rec("hyper_flash_set");
}

void hyper_wave_start(Work*, const f32*)
{
    ef_rec("hyper_wave_start");
}

/* The weights of the uniform quadratic B-spline at t (0 <= t < 1). */
void spline_weight(f32* a, f32* b, f32* c, f32 t)
{
    const f32 u = 1.0f - t;
    *a = u * u / 2.0f;
    *b = u * t + 0.5f;
    *c = t * t / 2.0f;
}

void pls28_00_set(PlayerWork* p)
{
    ef_rec("pls28_00_set", p ? p->slot : -1);
}

void shl04_04_set(PlayerWork* p)
{
    ef_rec("shl04_04_set", p ? p->slot : -1);
}
} /* namespace GAME_NS */
