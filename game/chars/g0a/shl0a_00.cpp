/* Character 0x0A's drifting shot: 32 frames along a direction that steps round by one
   thirty-second every third frame, from the facing's side or (the drains' particles) from a
   random one at twice the speed. The taunt's kind hits; the win pose's and the drains' do
   not. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0a.h"
#include "game/hit.h"
#include "game/obj_sub.h"

namespace GAME_NS {
namespace pl0a {
struct ShotWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ f32 life;  /* frames left */
    /*0x8*/ f32 steps; /* frames to the direction's next step */
};
static_assert(sizeof(ShotWords) == 12);

/* By kind: a random start at twice the speed, harmless. */
struct ShotKind {
    u8 random, harmless;
};
static const ShotKind shl0a_00_kind[SHOT_KINDS] = {{0, 0}, {0, 1}, {1, 1}, {0, 0}};
enum { SHOT_LIFE = 32, SHOT_STEPS = 2, SHOT_SPEED = 100 };

static void shl0a_00_init(Work* wk);
static void shl0a_00_move(Work* wk);
static void (*const shl0a_00_jmp[])(Work*) = {
    shl0a_00_init, /* 0 */
    shl0a_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

Work* shl0a_00_set(PlayerWork* p, f32 ox, f32 oy, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl0a_00_main, OBJ_SHL0A_00, 0);
    if (!wk) return nullptr;
    wk->pos[0] = p->pos[0] + (p->facing ? -ox : ox) * 1.6666666f;
    wk->pos[1] = p->pos[1] + oy * 2.142857f;
    wk->pos[2] = p->pos[2];
    wk->param2 = static_cast<u8>(kind);
    return wk;
}

void shl0a_00_main(Work* wk)
{
    CHR_PICK(shl0a_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl0a_00_init(Work* wk)
{
    const Work* o = wk->owner;
    const f32 pos[3] = {wk->pos[0], wk->pos[1], wk->pos[2]};
    chr_obj_init(wk);
    for (int i = 0; i < 3; i++) wk->pos[i] = pos[i];
    wk->prio_bucket = 0;
    wk->param = o->facing ? 0 : 24;
    wk->param3 = 4;
    const ShotKind& k = CHR_ROW(shl0a_00_kind, wk->param2);
    wk->timer = SHOT_SPEED;
    if (k.random) {
        wk->param = static_cast<u8>(Rnd() & 31);
        wk->timer = 2 * SHOT_SPEED;
    }
    wk->param2 = k.harmless;
    wk->dir = static_cast<u8>(wk->param + wk->param3);
    ShotWords* w = chr_lw<ShotWords>(wk);
    w->life = SHOT_LIFE;
    w->steps = SHOT_STEPS;
    wk->hit_class[0] = wk->hit_class[1] = 0;
    if (!k.harmless) {
        wk->hit_class[0] = wk->hit_class[1] = 0x42;
        chr_arm(wk, PL0A_ATCK_SHOT);
    }
    pl_char_set(wk, PL0A_SET_SHOT, 0);
}

static void shl0a_00_move(Work* wk)
{
    ShotWords* w = chr_lw<ShotWords>(wk);
    w->steps -= 1.0f;
    if (w->steps < 0.0f) {
        w->steps = SHOT_STEPS;
        wk->param3 = static_cast<u8>((wk->param3 + 1) & 7);
        wk->dir = static_cast<u8>(wk->param + wk->param3);
    }
    w->life -= 1.0f;
    if (w->life == 0.0f) {
        chr_obj_end(wk);
        return;
    }
    dir_spd_move(wk, wk->timer);
    pl_char_move(wk);
    if (!wk->param2) hit_work_set(wk);
}
} /* namespace pl0a */
} /* namespace GAME_NS */
