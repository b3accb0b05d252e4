/* Character 0x03's shower bats on list 4: fifteen gathering bats that swarm toward spots
   around their owner while it gathers, then tint its palette as they follow it; and two
   gunner bats that orbit it through the flash and fire the small beams. They end with the
   hyper. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl03.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl03 {
/* A shower bat's own words. */
struct SwarmWords {           /* 32 bytes over lw */
    /*0x00*/ ChrObjWords kit; /* set and number: the owner's animation it follows */
    /*0x04*/ s32 heading;     /* 65536 to a turn, kept as a plain integer */
    /*0x08*/ s32 target_dir;  /* the last angle toward the target */
    /*0x0C*/ s16 turn_step;   /* gunner: the orbit's step */
    /*0x0E*/ s16 hold;        /* frames to the next turn (gunner: to the next orbit step) */
    /*0x10*/ f32 rel[2];      /* gathering: the place from the owner */
    /*0x18*/ f32 to[2];       /* gathering: the spot near the owner it steers for */
};
static_assert(sizeof(SwarmWords) == 32 && offsetof(SwarmWords, rel) == 0x10);
static SwarmWords* sw(Work* wk)
{
    return chr_lw<SwarmWords>(wk);
}
/* The speed exponent: flights go 2^exponent x 0.5 a frame. */
static u8& exponent(Work* wk)
{
    return wk->param3;
}

/* Target spots of the fifteen (design units x 256: x, y). */
static const s16 _pls03_00_to[15][2] = {
    {16 * 256, 32 * 256},  {32 * 256, 32 * 256},  {48 * 256, 32 * 256},  {32 * 256, 48 * 256},
    {48 * 256, 48 * 256},  {64 * 256, 48 * 256},  {0 * 256, 64 * 256},   {16 * 256, 64 * 256},
    {32 * 256, 64 * 256},  {-64 * 256, 48 * 256}, {-80 * 256, 48 * 256}, {-16 * 256, 120 * 256},
    {16 * 256, 120 * 256}, {-16 * 256, 24 * 256}, {16 * 256, 24 * 256},
};
/* Start places (design units x 256: x, y) and headings. */
static const s32 _pls03_00_spd[15][3] = {
    {0 * 256, 16 * 256, 0x4000},   {16 * 256, 16 * 256, 0x4000},   {32 * 256, 16 * 256, 0x4000},
    {16 * 256, 32 * 256, 0x4000},  {32 * 256, 32 * 256, 0x4000},   {48 * 256, 32 * 256, 0x4000},
    {-16 * 256, 48 * 256, 0x4000}, {0 * 256, 48 * 256, 0x4000},    {16 * 256, 48 * 256, 0x4000},
    {-48 * 256, 32 * 256, 0x4000}, {-64 * 256, 32 * 256, 0x4000},  {-16 * 256, 104 * 256, 0x4000},
    {16 * 256, 104 * 256, 0x4000}, {-16 * 256, 16 * 256, -0x4000}, {16 * 256, 16 * 256, -0x4000},
};
/* Frames between turns by the speed exponent 0-4. */
static const u8 _pls03_00_time[5] = {16, 16, 12, 10, 0};
/* The owner's palette row 2 at the start, and the base of its glow, by its colour number. */
static const u8 _pls03_00_col[6] = {50, 53, 56, 59, 62, 65};
static const u8 _pls03_00_col2[6] = {48, 51, 54, 57, 60, 63};

/* The owner's animation the bat follows: the one it plays when the bat's first frame runs. */
static void anim_keep(Work* wk)
{
    ChrObjWords& k = sw(wk)->kit;
    k.set = wk->owner->anim_set;
    k.no = wk->owner->anim_no;
}

static void swarm_end(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}

/* ---- gathering bats ------------------------------------------------------------------- */

/* The heading steps by 1024 once the difference to the target's angle exceeds 1023.
   quirk: the step goes against the difference (away from the target), so the swarm wheels
   about its spots rather than settling on them; kept, as the game's swarm flies so. */
static void pls03_00_turn(Work* wk)
{
    SwarmWords* s = sw(wk);
    const Work* o = wk->owner;
    s->target_dir = nlArcTan2(o->pos[1] + s->to[1] - wk->pos[1], o->pos[0] + s->to[0] - wk->pos[0]);
    const s32 d = s->target_dir - s->heading;
    if (d > 1023 || d < -1023) s->heading += d > 0 ? -1024 : 1024;
}
static void pls03_00_fly(Work* wk)
{
    SwarmWords* s = sw(wk);
    const f32 v = (f32)(1u << (exponent(wk) & 15)) * 0.5f;
    wk->spd[0] = nlCos(s->heading) * v;
    wk->spd[1] = nlSin(s->heading) * v;
    s->rel[0] += wk->spd[0];
    s->rel[1] += wk->spd[1];
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + s->rel[0];
    wk->pos[1] = o->pos[1] + s->rel[1];
}
static void pls03_00_a_init(Work* wk)
{
    chr_obj_init(wk);
    SwarmWords* s = sw(wk);
    PlayerWork* o = chr_owner(wk);
    const u8 i = wk->param2 < 15 ? wk->param2 : 0;
    anim_keep(wk);
    exponent(wk) = 3;
    wk->timer = 4;
    s->hold = 8;
    wk->sort_key = -2;
    ef_char_set(wk, PL03_SET_EF, PL03_EF_GATHER);
    if (i == 0) pal_row_set(o, 2, CHR_ROW(_pls03_00_col, col_no(o)));
    const f32 mx = wk->facing ? 1.0f : -1.0f;
    s->to[0] = mx * _pls03_00_to[i][0] * (PL_X_UNIT / 256.0f);
    s->to[1] = _pls03_00_to[i][1] * (PL_Y_UNIT / 256.0f);
    s->rel[0] = mx * _pls03_00_spd[i][0] * (PL_X_UNIT / 256.0f);
    s->rel[1] = _pls03_00_spd[i][1] * (PL_Y_UNIT / 256.0f);
    s->heading = _pls03_00_spd[i][2];
    wk->pos[0] = o->pos[0] + s->rel[0];
    wk->pos[1] = o->pos[1] + s->rel[1];
}
/* While the owner gathers: they slow down by steps, turning now and then. */
static void pls03_00_a_fly(Work* wk)
{
    SwarmWords* s = sw(wk);
    if (chr_obj_same_anim(wk)) {
        if (--wk->timer <= 0) {
            if (s->hold == 1) {
                s->hold = CHR_ROW(_pls03_00_time, exponent(wk));
                if (exponent(wk) > 0) {
                    exponent(wk)--;
                    wk->timer = 4;
                } else {
                    wk->timer = 1;
                }
            } else {
                s->hold--;
                wk->timer = 1;
            }
            pls03_00_turn(wk);
        }
    } else {
        wk->routine_no[1] = 1;
        exponent(wk) = 0;
        pls03_00_turn(wk);
    }
    pls03_00_fly(wk);
    ef_char_move(wk);
}
/* Then they follow it slowly, glowing in its palette, until its frame byte 11 dismisses
   them. */
static void pls03_00_a_follow(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (o->frame.trigger) {
        swarm_end(wk);
        return;
    }
    pal_row_set(o, 2, CHR_ROW(_pls03_00_col2, col_no(o)) + o->frame.jump);
    pls03_00_turn(wk);
    pls03_00_fly(wk);
    ef_char_move(wk);
}
static void (*const pls03_00_a_move_jmp[])(Work*) = {pls03_00_a_fly, pls03_00_a_follow};
static void pls03_00_a_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] || o->act != ACT_HYPER) {
        swarm_end(wk);
        return;
    }
    CHR_PICK(pls03_00_a_move_jmp, wk->routine_no[1], swarm_end)(wk);
}

/* ---- gunner bats ---------------------------------------------------------------------- */

static void orbit_place(Work* wk)
{
    const SwarmWords* s = sw(wk);
    const Work* o = wk->owner;
    wk->pos[0] = o->pos[0] + nlCos(s->heading) * 128.0f;
    wk->pos[1] = o->pos[1] + nlSin(s->heading) * 128.0f + 137.14285f;
}
static void pls03_00_b_init(Work* wk)
{
    chr_obj_init(wk);
    SwarmWords* s = sw(wk);
    anim_keep(wk);
    exponent(wk) = 8;
    s->hold = 1;
    wk->sort_key = -4;
    ef_char_set(wk, PL03_SET_EF, PL03_EF_GUNNER);
    s->heading = wk->param2 ? 0xC000 : 0x4000;
    s->turn_step = wk->facing == 1 ? -1024 : 1024;
    orbit_place(wk);
}
/* Until the owner's next animation (the flash's end): the wing beats while the owner's move
   is early. */
static void pls03_00_b_wait(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        anim_keep(wk);
        wk->routine_no[1] = 1;
        wk->timer = 1;
        return;
    }
    if (chr_owner(wk)->routine_no[2] <= 2 && wk->frame.jump == 2) ef_char_move(wk);
}
/* The orbit: a step on the frames its animation allows (two when the owner shakes the
   lever); a small beam on its own signal. */
static void pls03_00_b_turn(Work* wk)
{
    if (!chr_obj_same_anim(wk)) {
        wk->routine_no[1] = 2;
        wk->timer = 8;
        return;
    }
    if (chr_sig(wk)) {
        shl03_01_ef_set(wk);
    }
    if (chr_slow_hold()) return;
    SwarmWords* s = sw(wk);
    if (!vs_sys_work.freeze) {
        ef_char_move(wk);
        if (s->hold) {
            s->hold--;
        } else if (wk->frame.jump == 0) {
            s->hold = 1;
            s->heading += s->turn_step;
            if (local(chr_owner(wk))->steer) s->heading += s->turn_step;
        }
    }
    orbit_place(wk);
}
static void pls03_00_b_end(Work* wk)
{
    if (wk->timer-- <= 0) swarm_end(wk);
}
static void (*const pls03_00_b_move_jmp[])(Work*) = {pls03_00_b_wait, pls03_00_b_turn,
                                                     pls03_00_b_end};
static void pls03_00_b_move(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[1] || (o->act != ACT_HYPER && !vs_sys_work.freeze)) {
        swarm_end(wk);
        return;
    }
    CHR_PICK(pls03_00_b_move_jmp, wk->routine_no[1], swarm_end)(wk);
}

/* By param: the gathering bats, the gunner bats. */
static void pls03_00_init(Work* wk)
{
    wk->param ? pls03_00_b_init(wk) : pls03_00_a_init(wk);
}
static void pls03_00_move(Work* wk)
{
    wk->param ? pls03_00_b_move(wk) : pls03_00_a_move(wk);
}
static void (*const pls03_00_jmp[])(Work*) = {
    pls03_00_init, /* 0 */
    pls03_00_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls03_00_main(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(pls03_00_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static Work* swarm_set(PlayerWork* p, u8 kind, u8 n)
{
    Work* wk = nullptr;
    for (u8 i = 0; i < n; i++) {
        wk = chr_obj_set(p, nullptr, 4, 1, pls03_00_main, OBJ_GATHER, kind);
        if (wk) wk->param2 = i;
    }
    return wk;
}

Work* pls03_00_set(PlayerWork* p)
{
    return swarm_set(p, 0, 15);
}

Work* pls03_00_set2(PlayerWork* p)
{
    return swarm_set(p, 1, 2);
}
} /* namespace pl03 */
} /* namespace GAME_NS */
