/* Character 0x35's entrance creatures: hoppers that jump up, hover and fly off, and risers
   that climb out of the floor, each on its own random speeds, until they leave the screen. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

#include <cmath>

namespace GAME_NS {
namespace pl35 {
enum { VAR_FIRST = 4, VARIANTS = 4 };

/* By variant - 4 (hoppers 4, 5; risers 6, 7). */
static const f32 pls35_02_x_tbl[VARIANTS][4] = {
    {80.0f, 66.666664f, 53.333332f, 40.0f},
    {-80.0f, -66.666664f, -53.333332f, -40.0f},
    {-13.333333f, 13.333333f, -66.666664f, 33.333332f},
    {26.666666f, 13.333333f, -13.333333f, -30.0f},
};
// Start depth below the floor, subtracted once in pls35_02_init; the next table instead sets the
// reference point for pls35_02_time16.
static const f32 pls35_02_y2_tbl[VARIANTS] = {102.857140f, 102.857140f, 85.714279f, 51.428570f};
static const f32 pls35_02_y_tbl[VARIANTS] = {102.857140f, 102.857140f, 68.571426f, 68.571426f};
// The step at which pls35_02_char_set clamps the timer and lets the creature go to its free stage.
static const u8 pls35_02_end_tbl[VARIANTS] = {6, 6, 3, 3};
static const u8 pls35_02_char_tbl[VARIANTS] = {PL35_AP_BAT2, PL35_AP_BAT3, PL35_AP_BAT5,
                                               PL35_AP_BAT4};
static const s8 pls35_02_prio_tbl[VARIANTS] = {0, 0, 12, 12};
static const bool pls35_02_riser[VARIANTS] = {false, false, true, true};

/* Speed and acceleration pairs, screen axes. */
static const f32 pls35_02_up_tbl[4][2] = {{6.428571f, 0.133929f},
                                          {6.428571f, 0.401786f},
                                          {10.714285f, 0.267857f},
                                          {12.857142f, 0.401786f}};
static const f32 pls35_02_spd_x_tbl[8] = {1.666667f, 0.833333f,  0.416667f,  0.0f,
                                          0.0f,      -0.416667f, -0.833333f, -1.666667f};
static const f32 pls35_02_spd_y_tbl[8] = {17.142857f, 15.0f,      13.928571f, 10.714285f,
                                          17.142857f, 12.857142f, 17.142857f, 21.428570f};
static const u8 pls35_02_wait_tbl[4] = {5, 6, 8, 10};
static const f32 pls35_02_fly_x_tbl[8] = {5.0f, 4.166667f,  3.333333f,  0.0f,
                                          0.0f, -3.333333f, -4.166667f, -5.0f};
static const f32 pls35_02_fly_y_tbl[8][2] = {
    {4.285714f, 0.535714f}, {4.285714f, 0.535714f}, {4.285714f, 1.071429f}, {4.285714f, 1.339286f},
    {8.571428f, 1.607143f}, {8.571428f, 1.875f},    {8.571428f, 2.142857f}, {8.571428f, 2.410714f}};

Work* pls35_02_set(PlayerWork* p)
{
    const u8 variant = static_cast<u8>(VAR_FIRST + (Rnd() & 3));
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls35_02_main, OBJ_CREATURE, variant);
    if (!wk) return nullptr;
    wk->param2 = 0;
    wk->pos[0] = p->pos[0];
    wk->pos[1] = p->pos[1];
    wk->pos[2] = p->pos[2];
    return wk;
}

static u32 var_of(const Work* wk)
{
    // The subtraction is made unsigned, so a param below 4 wraps to a huge value and the single
    // upper test in pls35_02_init rejects it too.
    return static_cast<u32>(wk->param - VAR_FIRST);
}

/* Enters the variant's animation at the frame its action flag names, the time left kept; the
   last step passes it to its free stage. */
static void pls35_02_char_set(Work* wk)
{
    // Here timer is the height step reached, not a countdown, and timer2 is the saved time of the
    // current frame. Both must be set before the call.
    const u32 v = var_of(wk);
    const u8 last = CHR_ROW(pls35_02_end_tbl, v);
    if (wk->timer >= last) {
        wk->timer = last;
        wk->routine_no[1]++;
    }
    chr_char_set2(wk, PL35_SET_APPEAR, CHR_ROW(pls35_02_char_tbl, v), wk->frame.flag & 0x7F);
    wk->frame.time = static_cast<u8>(wk->timer2);
}

static void pls35_02_anim(Work* wk)
{
    pl_char_move(wk);
    // Saved for pls35_02_char_set, which writes it back through a u8 cast, so a time above 127
    // survives the sign change: 200 is kept as -56 and returns as 200.
    wk->timer2 = static_cast<s8>(wk->frame.time);
    wk->disp_on = (wk->frame.flag & 0x80) ? 0 : 1;
}

/* The height step: how far the creature stands above its reference, in steps of 16. */
static void pls35_02_time16(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    const f32 floor = o ? o->floor_y : 0.0f;
    // The distance to a point above the floor, so it shrinks as the creature climbs and grows
    // again once it has passed. At variant 4's start height it is 102.86 + 102.86 + 17.14 =
    // 222.86; divided by 2.142857 that is 104, which gives step 6.
    const f32 h = std::fabs(floor + CHR_ROW(pls35_02_y_tbl, var_of(wk)) - wk->pos[1] + 17.142857f);
    const s32 step = static_cast<s32>(h / 2.142857f) / 16;
    // The timer holds the highest step so far and does not fall back. While the step equals or
    // passes it, the animation is entered again with its time held; below it, the animation runs
    // on normally.
    if (wk->timer <= step) {
        wk->timer = static_cast<s16>(step);
        pls35_02_char_set(wk);
    } else {
        pls35_02_anim(wk);
    }
}

static void pls35_02_init(Work* wk)
{
    const u32 v = var_of(wk);
    if (v >= VARIANTS) {
        chr_obj_end(wk);
        return;
    }
    const PlayerWork* o = chr_owner(wk);
    chr_obj_init(wk);
    wk->pos[0] = wk->owner->pos[0];
    // Creatures start from the fighter's floor even if it is in the air; the owner's own height
    // serves only when no fighter is found.
    wk->pos[1] = o ? o->floor_y : wk->owner->pos[1];
    wk->prio_bucket = pls35_02_prio_tbl[v];
    const f32 x = pls35_02_x_tbl[v][Rnd() & 3];
    wk->pos[0] += wk->facing ? -x : x;
    wk->pos[1] -= pls35_02_y2_tbl[v];
    // Must come before the riser's speeds are loaded. Hoppers stay at zero here and draw theirs on
    // the first call of pls35_02_mv.
    chr_speeds_clr(wk);
    if (pls35_02_riser[v]) {
        const f32* u = pls35_02_up_tbl[Rnd() & 3];
        wk->spd[1] = u[0];
        wk->acc[1] = u[1];
    }
    wk->timer = 0;
    // Flag 0 and time 1 are inputs to pls35_02_char_set: the animation starts at frame 0 with one
    // count left.
    wk->frame.flag = 0;
    wk->timer2 = 1;
    pls35_02_char_set(wk);
    wk->routine_no[2] = 0;
    // Cleared after pls35_02_char_set because that call can advance it.
    wk->routine_no[1] = 0;
}

/* The hop: up, a hover, then away for ever. */
static void pls35_02_mv(Work* wk)
{
    switch (wk->routine_no[2]) {
    case 0:
        wk->routine_no[2] = 1;
        wk->spd[0] = pls35_02_spd_x_tbl[Rnd() & 7];
        wk->acc[0] = 0.0f;
        wk->spd[1] = pls35_02_spd_y_tbl[Rnd() & 7];
        wk->acc[1] = -0.267857f;
        [[fallthrough]];
    case 1:
        chr_motion(wk);
        // The hop ends when the upward speed turns negative; from 15, losing 0.267857 a frame,
        // that takes about 56 frames.
        if (wk->spd[1] < 0.0f) {
            wk->routine_no[2] = 2;
            wk->routine_no[3] = pls35_02_wait_tbl[Rnd() & 3];
        }
        return;
    case 2:
        // Nothing moves the creature during the hover, though its old speeds remain. A count of 5
        // returns four times and the fifth call loads the new speeds; motion resumes on the call
        // after. The first test keeps a zero count from wrapping.
        if (wk->routine_no[3] && --wk->routine_no[3]) return;
        wk->routine_no[2] = 3;
        wk->spd[0] = pls35_02_fly_x_tbl[Rnd() & 7];
        wk->acc[0] = 0.0f;
        {
            const f32* f = pls35_02_fly_y_tbl[Rnd() & 7];
            wk->spd[1] = f[0];
            wk->acc[1] = f[1];
        }
        return;
    default:
        chr_motion(wk);
        return;
    }
}

static void pls35_02_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    const bool riser = pls35_02_riser[var_of(wk) & 3];
    // Until the last height step is reached there is no screen test, so a creature still below the
    // floor is not ended for being out of view.
    if (wk->routine_no[1] == 0) {
        if (riser)
            chr_motion(wk);
        else
            pls35_02_mv(wk);
        pls35_02_time16(wk);
        return;
    }
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (riser)
        chr_motion(wk);
    else
        pls35_02_mv(wk);
    // The free stage no longer measures height, so the animation simply plays on until the screen
    // test above ends the creature.
    pls35_02_anim(wk);
}
static WorkFn* const pls35_02_jmp[] = {pls35_02_init, pls35_02_move};

void pls35_02_main(Work* wk)
{
    CHR_PICK(pls35_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl35 */
} /* namespace GAME_NS */
