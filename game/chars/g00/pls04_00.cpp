/* Character 0x04's effects of set 27 (list 3): the ring pieces of the judgement shot (kind
   0) and of the magic shots (2), which fly to their shot and circle it while it flies; the
   mummy wraps (1), which reach out with the grab while the player's frame keeps them; the
   two overlay frames of every member (3), which hold the frame the player's frame names; and
   the grab effect (4), shown on the grab's strong frames. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl04.h"

namespace GAME_NS {
namespace pl04 {
/* A ring's entries, one a frame: design-space offsets from the shot, the bucket (12 in
   front, 10 behind) and the frame of 27/5 shown. */
struct RingRow { /* 8 bytes */
    /*0x0*/ s16 dx, dy;
    /*0x4*/ s16 bucket;
    /*0x6*/ s16 frame;
};
static_assert(sizeof(RingRow) == 8);
static const RingRow pls04_00_judgement_ring_tbl[32] = {
    {-27, 1, 12, 6},   {-24, 1, 12, 22}, {-22, 2, 12, 7},   {-18, 2, 12, 23}, {-14, 3, 12, 8},
    {-9, 4, 12, 24},   {-4, 4, 12, 9},   {0, 4, 12, 25},    {4, 4, 12, 10},   {9, 4, 12, 26},
    {14, 3, 12, 11},   {18, 2, 12, 27},  {22, 2, 12, 13},   {24, 1, 12, 29},  {27, 1, 12, 14},
    {28, 0, 12, 30},   {27, -1, 10, 15}, {25, -2, 10, 31},  {23, -3, 10, 0},  {19, -3, 10, 16},
    {15, -4, 10, 0},   {10, -5, 10, 16}, {5, -5, 10, 1},    {0, -5, 10, 17},  {-5, -5, 10, 2},
    {-10, -5, 10, 18}, {-15, -4, 10, 3}, {-19, -3, 10, 19}, {-23, -3, 10, 4}, {-25, -2, 10, 20},
    {-27, -1, 10, 5},  {-28, 0, 10, 21},
};
static const RingRow pls04_00_magic_ring_tbl[32] = {
    {-16, -27, 12, 0}, {-17, -24, 12, 0}, {-17, -22, 12, 1}, {-16, -18, 12, 1}, {-14, -14, 12, 1},
    {-13, -9, 12, 2},  {-10, -4, 12, 2},  {-8, 0, 12, 2},    {-4, 4, 12, 3},    {-1, 9, 12, 3},
    {2, 14, 12, 3},    {6, 18, 12, 4},    {9, 22, 12, 4},    {11, 24, 12, 4},   {14, 27, 12, 5},
    {16, 28, 12, 5},   {16, 27, 10, 0},   {17, 25, 10, 0},   {17, 23, 10, 1},   {16, 19, 10, 1},
    {14, 15, 10, 1},   {13, 10, 10, 2},   {10, 5, 10, 2},    {8, 0, 10, 2},     {4, -5, 10, 3},
    {1, -10, 10, 3},   {-2, -15, 10, 3},  {-6, -19, 10, 4},  {-9, -23, 10, 4},  {-11, -25, 10, 4},
    {-14, -27, 10, 5}, {-16, -28, 10, 5},
};

/* The object's own words after the kit's. */
struct Pls04Words {        /* 12 bytes */
    /*0x0*/ ChrObjWords k; /* the kit's */
    /*0x4*/ ChrLink shot;  /* a ring piece's shot */
};
static_assert(sizeof(Pls04Words) == 12);
static Pls04Words* words(Work* wk)
{
    return chr_lw<Pls04Words>(wk);
}

static void pls04_00_init(Work* wk);
static void pls04_00_move(Work* wk);
static void pls04_00_end(Work* wk);
static void (*const pls04_00_jmp[])(Work*) = {
    pls04_00_init, /* 0 */
    pls04_00_move, /* 1 */
    pls04_00_end,  /* 2 */
    chr_obj_free,  /* 3 */
};

void pls04_00_main(Work* wk)
{
    CHR_PICK(pls04_00_jmp, wk->routine_no[0], pls04_00_end)(wk);
}

static void pls04_00_end(Work* wk)
{
    chr_obj_end(wk);
}

/* ---- ring pieces (kinds 0 and 2) ------------------------------------------------------------ */

/* The piece's shot, null once it has ended or left its flight. */
static Work* ring_shot(Work* wk)
{
    Work* s = chr_link_get(&words(wk)->shot);
    if (!s || s->routine_no[0] >= 2 || s->routine_no[1] != 0) return nullptr;
    return s;
}
static void ring_end_set(Work* wk)
{
    wk->routine_no[1] = 3;
    ef_char_set(wk, PL04_SET_EFFECT, PL04_EF_RING_END);
}
static void ring_place(Work* wk, const Work* s, const RingRow* tbl)
{
    u8 i = (u8)((wk->dir + 4) & 0x7C);
    wk->dir = i;
    const RingRow& e = tbl[i / 4];
    const f32 dx = e.dx * 1.6666666f;
    wk->pos[0] = s->pos[0] + (s->facing ? -dx : dx);
    wk->pos[1] = s->pos[1] + e.dy * 2.142857f;
    wk->prio_bucket = (s8)e.bucket;
    ef_char_set2(wk, PL04_SET_EFFECT, PL04_EF_RING,
                 anim_frame_in(wk, PL04_SET_EFFECT, PL04_EF_RING, (u32)e.frame, true));
}
static void ring_wait(Work* wk)
{
    Work* s = ring_shot(wk);
    if (!s) {
        ring_end_set(wk);
        return;
    }
    if (--wk->timer > 0) return;
    wk->routine_no[1] = 1;
    wk->disp_on = 1;
    wk->timer = 6;
    wk->acc[0] = wk->acc[1] = wk->acc[2] = 0.0f;
    wk->spd[0] = (s->pos[0] - wk->pos[0]) * 0.125f;
    wk->spd[1] = (s->pos[1] - wk->pos[1]) * 0.125f;
    ef_char_set(wk, PL04_SET_EFFECT, PL04_EF_RING_FLY);
}
static void ring_fly(Work* wk)
{
    if (!ring_shot(wk)) {
        ring_end_set(wk);
        return;
    }
    if (--wk->timer <= 0) {
        wk->routine_no[1] = 2;
        wk->dir = 96;
        return;
    }
    chr_motion(wk);
    ef_char_move(wk);
}
static void ring_turn(Work* wk)
{
    Work* s = ring_shot(wk);
    if (!s) {
        ring_end_set(wk);
        return;
    }
    ring_place(wk, s,
               wk->param == PLS_MAGIC_RING ? pls04_00_magic_ring_tbl : pls04_00_judgement_ring_tbl);
}
static void ring_end(Work* wk)
{
    if (ef_char_move(wk) & 0x80) wk->routine_no[0] = 2;
}
static void (*const ring_jmp[])(Work*) = {ring_wait, ring_fly, ring_turn, ring_end};

/* The magic's pieces start on the ring at once, a quarter apart. */
static void magic_ring(Work* wk)
{
    if (wk->routine_no[1] == 0) wk->routine_no[1] = 2;
    CHR_PICK(ring_jmp, wk->routine_no[1], ring_end)(wk);
}

/* ---- the mummy wraps (kind 1) --------------------------------------------------------------- */

static void wrap_place(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    wk->pos[0] = p->pos[0] + p->spd[2];
    wk->pos[1] = p->pos[1];
}
static void wrap_init(Work* wk)
{
    wrap_place(wk);
    const u8 lv = chr_sw_lv(chr_owner(wk));
    const bool front = wk->dir == 1;
    wk->prio_bucket = front ? 12 : 10;
    ef_char_set(wk, PL04_SET_EFFECT, front ? PL04_EF_WRAP_FRONT + lv : PL04_EF_WRAP + lv);
}
static void wrap_move(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    if ((u8)p->frame.hold[1] != PL04_HOLD_WRAP) {
        wk->routine_no[0] = 2;
        wk->disp_on = 0;
        return;
    }
    ef_char_move(wk);
    wrap_place(wk);
    if (wk->routine_no[1] == 0 && p->dir == 1) {
        wk->routine_no[1] = 1;
        ef_char_set(wk, PL04_SET_EFFECT,
                    wk->dir == 1 ? PL04_EF_WRAP_FRONT_CAUGHT : PL04_EF_WRAP_CAUGHT);
    }
}

/* ---- the overlay frames (kind 3) ------------------------------------------------------------ */

static void overlay_move(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    u8 n = (u8)p->frame.hold[1];
    if (n == 0) {
        wk->disp_on = 0;
        wk->timer = 0;
        return;
    }
    wk->disp_on = 1;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->facing = p->facing;
    for (int i = 0; i < 3; i++) wk->scale[i] = p->scale[i];
    if (n & 0x80) {
        wk->pos[1] = p->floor_y;
        n &= 0x7F;
    }
    if (n == (u8)wk->timer) return;
    const u32 no = PL04_EF_OVERLAY + (wk->dir ? 1 : 0);
    ef_char_set2(wk, PL04_SET_EFFECT, no, anim_frame_in(wk, PL04_SET_EFFECT, no, n, true));
    wk->timer = n;
}

/* ---- the grab effect (kind 4) --------------------------------------------------------------- */

static void grab_move(Work* wk)
{
    const PlayerWork* p = chr_owner(wk);
    if (p->frame.hold[0] == 0) {
        wk->routine_no[0] = 2;
        return;
    }
    wk->disp_on = 0;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    if (p->frame.flag >= 64) {
        wk->disp_on = 1;
        ef_char_set(wk, PL04_SET_EFFECT, PL04_EF_GRAB + p->frame.flag / 64);
    }
}

static void pls04_00_init(Work* wk)
{
    chr_obj_init(wk);
    const PlayerWork* p = chr_owner(wk);
    switch (wk->param) {
    case PLS_RING:
        wk->pos[0] = p->pos[0] + chr_fwd(p, 106.666664f);
        wk->pos[1] = p->pos[1] + 205.71428f;
        wk->prio_bucket = 10;
        wk->disp_on = 0;
        break;
    case PLS_WRAP:
        wrap_init(wk);
        break;
    case PLS_OVERLAY:
        wk->prio_bucket = 13;
        wk->timer = 0;
        wk->disp_on = 0;
        break;
    case PLS_GRAB:
        wk->disp_on = 0;
        wk->prio_bucket = 11;
        break;
    default:
        break;
    }
    pls04_00_move(wk);
}

static void pls04_00_move(Work* wk)
{
    switch (wk->param) {
    case PLS_RING:
        CHR_PICK(ring_jmp, wk->routine_no[1], ring_end)(wk);
        break;
    case PLS_WRAP:
        wrap_move(wk);
        break;
    case PLS_MAGIC_RING:
        magic_ring(wk);
        break;
    case PLS_OVERLAY:
        overlay_move(wk);
        break;
    case PLS_GRAB:
        grab_move(wk);
        break;
    default:
        wk->routine_no[0] = 2;
        break;
    }
}

Work* pls04_00_set2(Work* shot, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(shot->owner, shot, 3, 0, pls04_00_main, OBJ_PLS04_00, (u8)kind);
    if (!wk) return nullptr;
    wk->dir = (u8)variant;
    chr_link_set(&words(wk)->shot, shot);
    return wk;
}
} /* namespace pl04 */

/* A member set up again keeps the overlay frames it has: none is made twice. */
Work* pls04_00_set(PlayerWork* p, s32 kind, s32 variant)
{
    if (kind == pl04::PLS_OVERLAY)
        for (Work* o = work_top[3]; o; o = o->next)
            if (o->routine.get() == pl04::pls04_00_main && o->owner.get() == p &&
                o->param == kind && o->dir == (u8)variant && o->routine_no[0] < 2)
                return nullptr;
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pl04::pls04_00_main, pl04::OBJ_PLS04_00, (u8)kind);
    if (wk) wk->dir = (u8)variant;
    return wk;
}
} /* namespace GAME_NS */
