/* Boss form 0x1A's effects, five kinds of one file: the stomp's afterimage, the hit sparks the
   damage code makes when the boss is struck (at most six live, counted in the local area), the
   landing shock, the sink's ripple and a ring no move makes. Each plays an effect animation of
   set 27 on the owner's drawing state. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1a.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl1a {
/* An effect's own words. */
struct EfWords { /* 16 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ f32 fade, step; /* the afterimage's fade */
    /*0xC*/ f32 grow;       /* the ripple's and the ring's growth a frame */
};
static_assert(sizeof(EfWords) == 16);

Work* pls1a_00_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls1a_00_main, OBJ_EFFECT, kind);
    if (wk) wk->timer2 = p->anim_no;
    return wk;
}

static void at_owner(Work* wk, const Work* o)
{
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
}

typedef void EfFn(Work* wk, PlayerWork* o);

/* 0: the afterimage of the stomp's leap, gone once the owner's animation changes. */
static void after_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o);
    wk->prio_bucket = 7;
}
static void after_move(Work* wk, PlayerWork* o)
{
    EfWords* w = chr_lw<EfWords>(wk);
    wk->disp_on = 0;
    wk->spr.alpha = 1.0f;
    if (o->anim_no != static_cast<u8>(wk->timer2)) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = 1;
    switch (wk->routine_no[1]) {
    case 0:
        wk->routine_no[1] = 1;
        ef_char_set(wk, PL1A_SET_EFFECT, PL1A_EF_AFTER);
        return;
    case 1:
        ef_char_move(wk);
        if (!chr_sig(wk)) return;
        wk->routine_no[1] = 2;
        w->fade = 1.0f;
        w->step = 0.0625f;
        return;
    default:
        w->fade -= w->step;
        wk->spr.alpha = w->fade;
        if (w->fade < 0.0f) chr_obj_end(wk);
        return;
    }
}

/* 1: the hit spark by the hit's size. */
static void spark_init(Work* wk, PlayerWork*)
{
    wk->disp_on = 1;
    const f32 s = wk->param2 == 0 ? 0.8f : wk->param2 == 1 ? 1.0f : 1.2f;
    wk->scale[0] *= s;
    wk->scale[1] *= s;
    wk->prio_bucket = 8;
    ef_char_set(wk, PL1A_SET_EFFECT, PL1A_EF_SPARK);
}
static void spark_move(Work* wk, PlayerWork*)
{
    if (ef_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* 2: the landing shock on the owner's floor, the second of a pair mirrored. */
static void land_init(Work* wk, PlayerWork* o)
{
    at_owner(wk, o);
    wk->prio_bucket = 0;
    ef_char_set(wk, PL1A_SET_EFFECT, PL1A_EF_LAND);
    if (wk->param2) wk->facing = wk->facing ? 0 : 1;
    wk->scale[0] *= 0.8f;
    wk->scale[1] *= 0.8f;
}
static void land_move(Work* wk, PlayerWork* o)
{
    const u8 moved = ef_char_move(wk);
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->floor_y;
    wk->pos[2] = o->pos[2];
    if (moved & 0x80) chr_obj_end(wk);
}

/* 3, 4: the ripple and the ring at the body's core. */
static void core_place(Work* wk, PlayerWork* o, f32 scale, f32 to, s16 frames)
{
    at_owner(wk, o);
    wk->prio_bucket = 0;
    ef_char_set(wk, PL1A_SET_EFFECT, PL1A_EF_SINK);
    wk->pos[0] += (o->facing ? 40.0f : -40.0f) * o->scale[0];
    wk->pos[1] += 205.71428f * o->scale[1];
    wk->scale[0] = scale * o->scale[0];
    wk->scale[1] = scale * o->scale[1];
    chr_lw<EfWords>(wk)->grow = (to - scale) * o->scale[0] / static_cast<f32>(frames);
    wk->timer = frames;
    wk->spr.alpha = 1.0f;
}
static void sink_init(Work* wk, PlayerWork* o)
{
    core_place(wk, o, 0.4f, 1.5f, 20);
}
static void sink_move(Work* wk, PlayerWork*)
{
    if (wk->routine_no[1] == 0) {
        const f32 g = chr_lw<EfWords>(wk)->grow;
        wk->scale[0] += g;
        wk->scale[1] += g;
        wk->spr.alpha -= 0.04f;
        if (--wk->timer <= 0) {
            wk->routine_no[1] = 1;
            wk->timer = 19;
        }
        return;
    }
    wk->scale[0] *= 1.5f;
    wk->scale[1] *= 0.9f;
    wk->spr.alpha -= 0.032f;
    if (--wk->timer <= 0) chr_obj_end(wk);
}
static void ring_init(Work* wk, PlayerWork* o)
{
    core_place(wk, o, 0.015f, 10.0f, 30);
}
static void ring_move(Work* wk, PlayerWork*)
{
    wk->scale[0] += chr_lw<EfWords>(wk)->grow;
    wk->scale[1] *= 0.75f;
    wk->spr.alpha -= 0.033333335f;
    if (--wk->timer < 0) chr_obj_end(wk);
}

static EfFn* const pls1a_00_init_jmp[EF_KINDS] = {after_init, spark_init, land_init, sink_init,
                                                  ring_init};
static EfFn* const pls1a_00_move_jmp[EF_KINDS] = {after_move, spark_move, land_move, sink_move,
                                                  ring_move};
static void ef_none(Work* wk, PlayerWork*)
{
    chr_obj_end(wk);
}
/* Only the afterimage takes its first move in its init's frame. */
static s32 pls1a_00_init(Work* wk, PlayerWork* o)
{
    chr_obj_init(wk);
    wk->spr.alpha = 1.0f;
    CHR_PICK(pls1a_00_init_jmp, wk->param, ef_none)(wk, o);
    return wk->param == EF_AFTER;
}
static void pls1a_00_move(Work* wk, PlayerWork* o)
{
    CHR_PICK(pls1a_00_move_jmp, wk->param, ef_none)(wk, o);
}

void pls1a_00_main(Work* wk)
{
    chr_obj_run(wk, pls1a_00_init, pls1a_00_move, 0);
}
} /* namespace pl1a */

/* The damage code's spark at the contact point, of size 0-2: none while six live. */
Work* pls1a_00_set2(PlayerWork* p, const f32* pos, s32 size)
{
    using namespace pl1a;
    if (local(p)->spark_cnt > 5) return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 4, 0, pls1a_00_main, OBJ_EFFECT, EF_SPARK);
    if (!wk) return nullptr;
    wk->param2 = static_cast<u8>(size >= 0 && size <= 2 ? size : 2);
    wk->disp_on = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
    chr_count_set(wk, offsetof(Local, spark_cnt));
    return wk;
}
} /* namespace GAME_NS */
