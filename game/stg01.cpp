/* The background objects of stage design 01 (stages 0x01 and 0x0A): running water (its
   texture coordinates shift), a prop that leaps and spins when a player lands heavily, a
   flier that circles the stage and ripples as it goes, two plants that sway in gusts, two
   props that hop on heavy landings, and a sack that swells in the wind and bounces. */
#include "game/stage.h"

#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

#include <cmath>

namespace GAME_NS {
// The heights 439 here and 290 in _set01_05_pos are repeated as literals in the objects' main
// routines, so a change of rest height must be made in both places.
static const f32 _set01_01_pos[3] = {596.0f, 439.0f, -1168.0f};
static const f32 _set01_03_pos[3] = {940.0f, 270.0f, -752.0f};
static const f32 _set01_05_pos[3] = {840.0f, 290.0f, -860.0f};
static const f32 _set01_04_pos_tbl[2][3] = {
    {-1240.0f, 10.0f, -420.0f},
    {-1090.0f, 10.0f, -300.0f},
};
// Launch speeds, picked by param. With 10, the next frames give speeds 6, 2, -2 and heights 16,
// 18, 16, a peak 8 above rest; with 15 the peak is 31, which is 21 above rest.
static const f32 _set01_04_jump_tbl[2] = {10.0f, 15.0f};

/* The flier's lap: in from the left, three turns of a loop behind the stage at falling
   heights, then out over the camera; it repeats from key 1. Time; x, y, z; x, y, z angles
   in degrees. */
static const StgKey _set01_02_key_tbl[34] = {
    {0.0f, {-6000.0f, 1000.0f, -4500.0f}, {10.0f, 45.0f, 0.0f}},        /* 0 */
    {150.0f, {-2840.0f, 900.0f, -3460.0f}, {25.0f, 55.0f, 28.0f}},      /* 1 */
    {300.0f, {310.0f, 900.0f, -2950.0f}, {10.0f, 75.0f, 0.0f}},         /* 2 */
    {450.0f, {3470.0f, 900.0f, -2620.0f}, {90.0f, 99.0f, 75.0f}},       /* 3 */
    {600.0f, {6220.0f, 910.0f, -3320.0f}, {0.0f, 90.0f, 0.0f}},         /* 4 */
    {700.0f, {4200.0f, 1100.0f, -4200.0f}, {0.0f, 20.0f, 0.0f}},        /* 5 */
    {800.0f, {1500.0f, 1400.0f, -4700.0f}, {-10.0f, -50.0f, 0.0f}},     /* 6 */
    {900.0f, {-950.0f, 1500.0f, -4990.0f}, {-10.0f, -110.0f, 15.0f}},   /* 7 */
    {1000.0f, {-2020.0f, 1500.0f, -7050.0f}, {-10.0f, -169.0f, 15.0f}}, /* 8 */
    {1100.0f, {-1030.0f, 1500.0f, -8420.0f}, {-10.0f, -229.0f, 15.0f}}, /* 9 */
    {1200.0f, {940.0f, 1500.0f, -8740.0f}, {-10.0f, -288.0f, 15.0f}},   /* 10 */
    {1300.0f, {2470.0f, 1500.0f, -6990.0f}, {-10.0f, -348.0f, 15.0f}},  /* 11 */
    {1400.0f, {1640.0f, 1500.0f, -5130.0f}, {-10.0f, -407.0f, 15.0f}},  /* 12 */
    {1500.0f, {-950.0f, 1440.0f, -4990.0f}, {-10.0f, -466.0f, 15.0f}},  /* 13 */
    {1600.0f, {-2020.0f, 1440.0f, -7050.0f}, {-10.0f, -526.0f, 15.0f}}, /* 14 */
    {1700.0f, {-1030.0f, 1440.0f, -8420.0f}, {-10.0f, -585.0f, 15.0f}}, /* 15 */
    {1800.0f, {940.0f, 1440.0f, -8740.0f}, {-10.0f, -645.0f, 15.0f}},   /* 16 */
    {1900.0f, {2470.0f, 1440.0f, -6990.0f}, {-10.0f, -704.0f, 15.0f}},  /* 17 */
    {2000.0f, {1640.0f, 1440.0f, -5130.0f}, {-10.0f, -764.0f, 15.0f}},  /* 18 */
    {2100.0f, {-950.0f, 1400.0f, -4990.0f}, {-10.0f, -823.0f, 15.0f}},  /* 19 */
    {2200.0f, {-2020.0f, 1400.0f, -7050.0f}, {-10.0f, -882.0f, 15.0f}}, /* 20 */
    {2300.0f, {-1030.0f, 1400.0f, -8420.0f}, {-10.0f, -942.0f, 15.0f}}, /* 21 */
    {2400.0f, {940.0f, 1400.0f, -8740.0f}, {-10.0f, -1001.0f, 15.0f}},  /* 22 */
    {2500.0f, {2470.0f, 1400.0f, -6990.0f}, {-10.0f, -1061.0f, 15.0f}}, /* 23 */
    {2600.0f, {1640.0f, 1400.0f, -5130.0f}, {-10.0f, -1120.0f, 15.0f}}, /* 24 */
    {2700.0f, {-950.0f, 1410.0f, -4990.0f}, {-12.0f, -977.0f, 10.0f}},  /* 25 */
    {2800.0f, {-2020.0f, 1420.0f, -3800.0f}, {-14.0f, -835.0f, 5.0f}},  /* 26 */
    {2900.0f, {-1900.0f, 1440.0f, -2200.0f}, {-16.0f, -692.0f, 0.0f}},  /* 27 */
    {3000.0f, {-1200.0f, 1460.0f, -1000.0f}, {-18.0f, -550.0f, 0.0f}},  /* 28 */
    {3080.0f, {-700.0f, 1480.0f, -400.0f}, {-19.0f, -407.0f, 0.0f}},    /* 29 */
    {3160.0f, {-350.0f, 1490.0f, -100.0f}, {-20.0f, -265.0f, 0.0f}},    /* 30 */
    {3240.0f, {-150.0f, 1500.0f, 100.0f}, {-21.0f, -122.0f, 0.0f}},     /* 31 */
    {3320.0f, {0.0f, 1500.0f, 200.0f}, {-22.0f, 20.0f, 0.0f}},          /* 32 */
    {3400.0f, {1250.0f, 1600.0f, 2200.0f}, {-30.0f, 20.0f, 0.0f}},      /* 33 */
};

static f32 deg_sin(s32 deg)
{
    return nlSin(stg_deg_ang((f32)deg));
}

/* ---- the water ---- */

static void set01_00_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    wk->timer++;
    // 500 steps of 0.002 add up to 1.0, one whole repeat of the texture, so going from 0.998 back
    // to 0 continues the same motion.
    if (wk->timer >= 500) wk->timer = 0;
    const f32 d = (f32)wk->timer * 0.002f;
    // d is the whole shift for this timer value, not one frame's step, so it must be added to
    // unshifted coordinates or the water would speed up.
    stg_uv_walk(stg_obj(2), wk->model, [d](s32, f32*, f32* v) { *v += d; });
}

Work* set01_00_set()
{
    Work* wk = stg_work_get(set01_00_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 1, 0x801, nullptr);
    return wk;
}

/* ---- the leaping prop: the spin step in lw[0], its decrement in lw[1] ---- */

static void set01_01_main(Work* wk)
{
    f32& y = wk->pos[1];
    f32& spd = wk->spd[1];
    // State 0 waits for the landing flag, 1 leaps and falls to 50 above rest, and the last drops
    // from there to rest. The flag is read in state 0 alone, so landings during a leap are
    // ignored.
    switch (wk->routine_no[0]) {
    case 0:
        if (!side_flag_get(0)) break;
        wk->routine_no[0] = 1;
        spd = 20.0f;
        // The spin step is 0 to 4 whole degrees, so one roll in five leaps without turning. The
        // angle is not reset afterwards, and the next leap turns on from it.
        wk->lw[0] = stg_deg_ang((f32)(nlRand() % 5));
        wk->lw[1] = wk->lw[0] / 30;
        break;
    case 1: {
        const f32 was = spd;
        y += was;
        // Rising takes ten frames, 20 + 18 + ... + 2 = 110, up to 549. The spin step loses a
        // thirtieth on each of them, so it is still about two thirds of its start when the turning
        // stops at the top.
        if (was > 0.0f) {
            spd -= 2.0f;
            wk->rot[1] = (wk->rot[1] + wk->lw[0]) & 0xFFFF;
            wk->lw[0] -= wk->lw[1];
        } else {
            spd -= 0.4f;
        }
        // The speed test is needed because the first rising frame is at 459, already under 489;
        // without it the leap would end at once.
        if (y < 439.0f + 50.0f && spd < 0.0f) {
            wk->routine_no[0] = 2;
            y = 489.0f;
            spd = 0.0f;
        }
        break;
    }
    default:
        y += spd;
        spd -= 0.4f;
        // The fall overshoots by a few units and is cut back to 439. The speed left over does not
        // matter, since state 0 does not move the prop and the next leap sets 20.
        if (y < 439.0f) {
            y = 439.0f;
            wk->routine_no[0] = 0;
        }
        break;
    }
}

Work* set01_01_set()
{
    Work* wk = stg_work_get(set01_01_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 3, 0x805, _set01_01_pos);
    return wk;
}

/* ---- the flier ---- */

static void set01_02_wave(Work* wk)
{
    const s32 f = wk->timer;
    stg_bend_walk(stg_obj(15), wk->model, [f](s32, f32* p) {
        const f32 l = sqrtf(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // Only the outer rear vertices ripple, by 2% of their distance from the model's origin: 20
        // units at 1000. Thirty degrees a count makes a cycle of 12 counts, and adding the
        // distance as degrees makes the wave run along the model.
        if ((p[0] < -350.0f || p[0] > 350.0f) && p[2] < -100.0f)
            p[1] += deg_sin(f * 30 + (s32)l) * l * 0.02f;
    });
}

static void set01_02_main(Work* wk)
{
    // The path is stepped every frame, before the ripple. timer2 + 1 has to stay a valid key, and
    // 33 is the last, so on reaching 33 it returns to 1 and key 0 is used for no later lap.
    if (stg_path_move(wk, _set01_02_key_tbl) == 1 && wk->timer2 + 1 > 33) wk->timer2 = 1;
    set01_02_wave(wk);
}

Work* set01_02_set()
{
    Work* wk = stg_work_get(set01_02_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 14, 0x80F, nullptr);
    wk->timer2 = 1;
    return wk;
}

/* ---- the swaying plants: the phase in lw[0], the gust strength and rate in acc[0..1] ---- */

static void set01_03_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    s32& phase = wk->lw[0];
    f32 &g = wk->acc[0], &r = wk->acc[1];
    phase += 5;
    if (phase >= 360) phase = 0;
    // The gust grows while its rate is positive, then sinks slowly on the small negative
    // remainder. A rate of 0.00008 adds 0.00008 + 0.000075 + ... and peaks near 0.00068. At
    // 0.00005 or less the gust is cleared and a new rate drawn, so a weak draw is simply redrawn
    // next frame.
    g += r;
    if (r > 0.0f) r -= 0.000005f;
    if (g <= 0.00005f) {
        g = 0.0f;
        const f32 a = nlRandom();
        const f32 b = nlRandom();
        // Two draws are folded about their middle: 0.9 and 0.9 give 0.00008, while 0.5 and 0.5
        // give 0.
        r = fabsf(a * 0.0001f + b * 0.0001f - 0.0001f);
    }
    const f32 k = wk->param == 1 ? 3.0f : 1.0f;
    const s32 ph = phase;
    const f32 gust = g;
    stg_bend_walk(stg_obj(9 + 2 * wk->param), wk->model, [ph, gust, k](s32, f32* p) {
        const f32 y = p[1];
        // The sine plus one runs from 0 to 2, so the plant leans to one side only. The square of y
        // keeps the bend smooth from the fixed origin: at y -100 and gust 0.00068 the furthest
        // lean is 13.6, or three times that for plant 1.
        if (y < 0.0f) p[2] -= (deg_sin((s32)y + ph) + 1.0f) * y * y * gust * k;
    });
}

static Work* set01_03_make(s32 i)
{
    Work* wk = stg_work_get(set01_03_main);
    if (!wk) return nullptr;
    // The model number here and the one bent in set01_03_main go in pairs, 8 with 9 and 10 with
    // 11, so both formulas must change together.
    stg_obj_init(wk, 8 + 2 * i, 0x805, _set01_03_pos);
    wk->rot[1] = 56617;
    wk->param = (u8)i;
    return wk;
}

Work* set01_03_set()
{
    Work* a = set01_03_make(0);
    Work* b = set01_03_make(1);
    // Both plants are attempted even if the first fails, and the answer is null only when neither
    // was made.
    return a ? a : b;
}

/* ---- the hopping props ---- */

static void set01_04_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    f32& y = wk->pos[1];
    f32& spd = wk->spd[1];
    spd -= 4.0f;
    y += spd;
    if (y < 10.0f) {
        y = 10.0f;
        spd = 0.0f;
    }
    // The flag is read after the floor clamp, so the launch speed is kept for the next frame.
    // There is no test for being on the ground: a landing during a hop launches the prop again
    // from where it is.
    if (side_flag_get(0)) spd = _set01_04_jump_tbl[wk->param & 1];
}

static Work* set01_04_make(s32 i)
{
    Work* wk = stg_work_get(set01_04_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 12 + i, 0x801, _set01_04_pos_tbl[i]);
    wk->param = (u8)i;
    return wk;
}

Work* set01_04_set()
{
    Work* a = set01_04_make(0);
    Work* b = set01_04_make(1);
    return a ? a : b;
}

/* ---- the sack: the phase in lw[0], the gust in acc[0..1], the bounce counter q in timer ---- */

static void set01_05_swell(Work* wk)
{
    s32& phase = wk->lw[0];
    f32 &g = wk->acc[0], &r = wk->acc[1];
    phase += 2;
    if (phase >= 360) phase = 0;
    g += r;
    if (r > 0.0f) r -= 0.0000005f;
    if (g <= 0.000005f) {
        g = 0.0f;
        r = nlRandom() * 0.00002f;
    }
    const s32 ph = phase;
    const f32 gust = g;
    // The bend starts from model 6 each frame, so the swell does not pile up. Half of x goes into
    // the phase, which makes the wave also cross the sack sideways.
    stg_bend_walk(stg_obj(6), wk->model, [ph, gust](s32, f32* p) {
        const f32 y = p[1];
        if (y < 0.0f) p[2] -= (deg_sin((s32)(p[0] * 0.5f) + (s32)y + ph) + 1.0f) * y * y * gust;
    });
}

/* The sack pressed down by q: its lower part lower and wider. */
static void set01_05_squash(Work* wk, s32 q)
{
    void* m = wk->model;
    stg_bend_walk(m, m, [q](s32, f32* p) {
        if (p[1] < -50.0f) {
            // q 0 leaves the shape alone; q 19 scales y to 90.5% and z to 195%, so a vertex at y
            // -100, z 40 goes to -90.5, 78.
            p[1] = (100.0f - 0.5f * (f32)q) * p[1] / 100.0f;
            p[2] = (100.0f + 5.0f * (f32)q) * p[2] / 100.0f;
        }
    });
}

static void set01_05_squash_a(Work* wk, s32 q)
{
    set01_05_squash(wk, q);
}

static void set01_05_squash_b(Work* wk, s32 q)
{
    set01_05_squash(wk, q);
}

static void set01_05_main(Work* wk)
{
    // The swell must come first: it rewrites the model that the squash then scales in place.
    // Without it the squash would multiply up frame after frame.
    set01_05_swell(wk);
    s16& q = wk->timer;
    f32& y = wk->pos[1];
    switch (wk->routine_no[0]) {
    case 0:
        // After a bounce q arrives as 20, so the squash eases from 19 down to 0; at rest it is
        // held at 0. A new landing cuts this short.
        q--;
        if (q < 0)
            q = 0;
        else
            set01_05_squash_a(wk, q);
        if (side_flag_get(0)) {
            wk->routine_no[0] = 1;
            q = 0;
        }
        break;
    case 1:
        // The rise slows from 290 to 339.875 at q 19, and the fall takes over from 340.
        y = 290.0f + (10.0f - 0.25f * (f32)q) * (f32)q * 0.5f;
        q++;
        if (q > 19) {
            wk->routine_no[0] = 2;
            q = 0;
        }
        break;
    default:
        set01_05_squash_b(wk, q);
        y = 290.0f - 0.125f * (f32)q * (f32)q + 50.0f;
        q++;
        if (q > 19) {
            // q is left at 20 on purpose, as state 0 counts it down to release the squash. The
            // height is set outright because the curve ends at 294.875.
            wk->routine_no[0] = 0;
            y = 290.0f;
        }
        break;
    }
}

Work* set01_05_set()
{
    Work* wk = stg_work_get(set01_05_main);
    if (!wk) return nullptr;
    stg_obj_init(wk, 5, 0x805, _set01_05_pos);
    wk->rot[1] = 56617;
    return wk;
}
} /* namespace GAME_NS */
