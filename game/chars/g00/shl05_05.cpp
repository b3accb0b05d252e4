/* Character 0x05's leapers: the three allies of the leap off the screen and the dive. The
   jumping-away kind leaps off with the fighter; the diving kind waits above the fighter's
   mark and dives on it. They never strike. The kind is param, the leaper's index its own
   byte. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl05.h"

namespace GAME_NS {
namespace pl05 {
struct LeapWords { /* 16 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ u8 index; /* 0, 1 or 3: its row of the speed and place tables */
    /*0x5*/ u8 pad[11];
};
static_assert(sizeof(LeapWords) == 16 && offsetof(LeapWords, index) == 4);

struct Vec2 {
    f32 x, y;
};
enum { LEAP_ROWS = 4 };
static const Vec2 shl05_05_up_spd[LEAP_ROWS] = {{16.666666f, 8.571428f},
                                                {6.6666665f, 21.42857f},
                                                {-6.6666665f, 21.42857f},
                                                {-16.666666f, 8.571428f}};
/* Where a diver starts, from the fighter's place. */
static const Vec2 shl05_05_pos[LEAP_ROWS] = {
    {320.0f, 274.2857f}, {133.33333f, 342.85712f}, {-133.33333f, 342.85712f}, {-320.0f, 274.2857f}};
/* The three rows in use. */
static const u8 shl05_05_rows[LEAPERS] = {0, 1, 3};

static void shl05_05_init(Work* wk);
static void shl05_05_move(Work* wk);
static void (*const shl05_05_jmp[])(Work*) = {
    shl05_05_init, /* 0 */
    shl05_05_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

static LeapWords* words(Work* wk)
{
    return chr_lw<LeapWords>(wk);
}
static u8 row(Work* wk)
{
    const u8 i = words(wk)->index;
    return i < LEAP_ROWS ? i : 0;
}

void shl05_05_set(PlayerWork* p, s32 variant)
{
    for (u8 k = 0; k < LEAPERS; k++) {
        Work* wk = chr_obj_set(p, nullptr, 1, 0, shl05_05_main, OBJ_SHL05_05,
                               variant == LEAP_DIVE ? LEAP_DIVE : LEAP_UP);
        if (!wk) return;
        words(wk)->index = shl05_05_rows[k];
        wk->pos[0] = p->pos[0];
        wk->pos[1] = p->pos[1];
    }
}

void shl05_05_main(Work* wk)
{
    CHR_PICK(shl05_05_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static void shl05_05_init(Work* wk)
{
    chr_obj_init(wk);
    const u8 i = row(wk);
    wk->facing = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner))->face;
    wk->acc[0] = wk->acc[1] = 0.0f;
    wk->prio_bucket = 11;
    if (wk->param == LEAP_UP) {
        wk->disp_on = 1;
        wk->timer = 8;
        wk->spd[0] = chr_obj_fwd(wk, shl05_05_up_spd[i].x);
        wk->spd[1] = shl05_05_up_spd[i].y;
        pl_char_set(wk, PL05_SET_SPEC, 29 + i);
    } else {
        wk->pos[0] += chr_obj_fwd(wk, shl05_05_pos[i].x);
        wk->pos[1] += shl05_05_pos[i].y;
        wk->spd[0] = wk->spd[1] = 0.0f;
        pl_char_set(wk, PL05_SET_SPEC, 45 + i);
    }
}

static void up_leap(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    if (--wk->timer > 0) return;
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL05_SET_SPEC, 33 + row(wk));
}
static void up_fly(Work* wk)
{
    chr_motion(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void down_wait(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    const u8 i = row(wk);
    wk->routine_no[1] = 1;
    wk->spd[0] = chr_obj_fwd(wk, -shl05_05_up_spd[i].x);
    wk->spd[1] = -shl05_05_up_spd[i].y;
    pl_char_set(wk, PL05_SET_SPEC, 41 + i);
}
static void down_dive(Work* wk)
{
    chr_motion(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}
static void (*const shl05_05_up_jmp[])(Work*) = {up_leap, up_fly};
static void (*const shl05_05_down_jmp[])(Work*) = {down_wait, down_dive};

/* They go as soon as their fighter's move is cut short. */
static void shl05_05_move(Work* wk)
{
    if (static_cast<Work*>(wk->owner)->routine_no[1]) {
        chr_obj_end(wk);
        return;
    }
    if (wk->param == LEAP_UP)
        CHR_PICK(shl05_05_up_jmp, wk->routine_no[1], chr_obj_end)(wk);
    else
        CHR_PICK(shl05_05_down_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
} /* namespace pl05 */
} /* namespace GAME_NS */
