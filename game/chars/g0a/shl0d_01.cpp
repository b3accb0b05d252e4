/* Character 0x0D's floor shots: the hidden emitters of the slam and the wave, which run
   forward along the floor and raise a rock pillar at a fixed beat, and the pillars, which
   strike while they rise out of the floor and sink back harmless. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0d.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0d {
enum { PH_INIT, PH_MOVE };
enum { PILLAR_RISE, PILLAR_FALL };

/* An emitter's row: speed forward, the beat, the pillar kind it raises. */
struct Emitter {
    f32 spd;
    s16 beat;
    u8 pillar;
};
static const Emitter slam_emitter = {10.0f, 12, SHL0D_01_SLAM_ROCK};
static const Emitter wave_emitter = {15.0f, 10, SHL0D_01_WAVE_ROCK};
/* A pillar's row: its attack, rise and fall and animation. */
struct Pillar {
    u8 atck;
    f32 spd, acc, fall;
    u8 set, no;
};
static const Pillar slam_pillar = {PL0D_ATCK_SLAM, 10.714285f,    -0.6696428f,
                                   -0.5357143f,    PL0D_SET_SPEC, PL0D_SP_SLAM_ROCK};
static const Pillar wave_pillar = {PL0D_ATCK_WAVE, 25.714285f,     -1.3392856f,
                                   -2.142857f,     PL0D_SET_HYPER, PL0D_HY_WAVE_ROCK};

Work* shl0d_01_set(PlayerWork* p, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0d_01_main, OBJ_SHL0D_01, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    return wk;
}
/* A pillar after its emitter; it takes the emitter's place at its making. */
static Work* shl0d_01_part_set(Work* parent, u8 kind, u8 variant)
{
    Work* wk = chr_obj_set(parent->owner, parent, 1, 2, shl0d_01_main, OBJ_SHL0D_01, kind);
    if (!wk) return nullptr;
    wk->param2 = variant;
    for (int i = 0; i < 3; i++) wk->pos[i] = parent->pos[i];
    return wk;
}

/* ---- the emitters --------------------------------------------------------------------------- */

static void emitter_move(Work* wk, const Emitter& e)
{
    chr_motion_x(wk);
    if (--wk->timer <= 0) {
        wk->timer = e.beat;
        shl0d_01_part_set(wk, e.pillar, 0);
    }
    if (wk->param == SHL0D_01_SLAM) {
        if (--wk->timer2 <= 0) chr_obj_end(wk);
    } else if (!scr_in_x_ck(wk)) {
        chr_obj_end(wk);
    }
}
static void emitter_init(Work* wk, PlayerWork* o, const Emitter& e)
{
    chr_obj_init(wk);
    wk->disp_on = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->spd[1] = wk->acc[0] = wk->acc[1] = 0.0f;
    wk->pos[0] += chr_fwd(o, 80.0f);
    wk->spd[0] = chr_fwd(o, e.spd);
    wk->timer = 1;
    if (wk->param == SHL0D_01_SLAM)
        wk->timer2 = chr_sw_lv(o) ? 48 : 24;
    else
        wk->box_front = wk->box_back = 53;
    emitter_move(wk, e);
}

/* ---- the pillars ---------------------------------------------------------------------------- */

/* The rise strikes until its frame flag (its animation's end stands for one), the fall sinks
   until the animation ends. */
static void pillar_move(Work* wk, PlayerWork* o, const Pillar& r)
{
    wk->prio_bucket = o->prio_bucket;
    chr_motion_y(wk);
    const u8 moved = pl_char_move(wk);
    if (wk->routine_no[1] == PILLAR_RISE) {
        hit_work_set(wk);
        if (!wk->frame.flag && !(moved & 0x80)) return;
        wk->routine_no[1] = PILLAR_FALL;
        wk->spd[1] = r.fall;
        wk->acc[1] = 0.0f;
        return;
    }
    if (moved & 0x80) chr_obj_end(wk);
}
static void pillar_init(Work* wk, PlayerWork* o, const Pillar& r)
{
    const f32 at[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
    chr_obj_init(wk);
    for (int i = 0; i < 3; i++) wk->pos[i] = at[i];
    wk->sort_key = -1;
    chr_arm(wk, r.atck);
    wk->hit_class[0] = wk->hit_class[1] = 0x42;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = r.spd;
    wk->acc[1] = r.acc;
    pl_char_set(wk, r.set, r.no);
    pillar_move(wk, o, r);
}

void shl0d_01_main(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (!o || wk->routine_no[0] > PH_MOVE) {
        chr_obj_end(wk);
        return;
    }
    const bool init = wk->routine_no[0] == PH_INIT;
    switch (wk->param) {
    case SHL0D_01_SLAM:
    case SHL0D_01_WAVE: {
        const Emitter& e = wk->param == SHL0D_01_SLAM ? slam_emitter : wave_emitter;
        if (init)
            emitter_init(wk, o, e);
        else
            emitter_move(wk, e);
        return;
    }
    case SHL0D_01_SLAM_ROCK:
    case SHL0D_01_WAVE_ROCK: {
        const Pillar& r = wk->param == SHL0D_01_SLAM_ROCK ? slam_pillar : wave_pillar;
        if (init)
            pillar_init(wk, o, r);
        else
            pillar_move(wk, o, r);
        return;
    }
    default:
        chr_index_fault("shl0d_01_jmp", wk->param, 4, true);
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl0d */
} /* namespace GAME_NS */
