/* Bursts (smoke, ring, flash and sparks, several at once over a body), the dash sparks
   that trail a dashing fighter, and the crash with its chips. */
#include "game/disp.h"
#include "game/ef_dust.h"
#include "game/obj_sub.h"
#include "game/obj_uv.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
// Runs three short-lived fight effects as Work objects: each setter fills one in and its main
// routine steps it until it calls work_free. burst_set and burst_pos_set reserve places in the
// shared burst count, then burst_one offers each burst to the smoke, ring, flash and spark
// setters, which pick by flag and index. The smoke alone gives the place back, at its end or at
// once if it can't start. A dash emitter follows its fighter and counts its live sparks in lw[0].
// A crash starts its ring on call 6 and turns into nine chips on call 16.
enum {
    BURST_MAX = 6, /* bursts alive at once */
    SMOKE_STEPS = 16,
    SMOKE_FIRST = 85,  /* shown while the smoke waits */
    SMOKE_MODEL = 167, /* the animated smoke, its UVs rewritten before each put */
    SMOKE_UV = 168,    /* 167's UVs as built */
    RING_MODEL = 182,
    FLASH_MODEL = 183,
    SPARKS = 16,
    // Also used by the ring, which fades through trnsl as the smoke does. The flash and the dash
    // sparks fade through fade_col and take FLASH_DISP.
    SMOKE_DISP = DF_TRANS | DF_SCALE | DF_TRNSL,           /* 0x31 */
    FLASH_DISP = DF_TRANS | DF_SCALE | DF_FADE,            /* 0x411 */
    SPARK_DISP = DF_TRANS | DF_SCALE | DF_TRNSL | DF_FADE, /* 0x431 */
};

// Calls spent on each step: 8 x 1 + 8 x 2 = 24, after the 3 calls of step 0. Indexed by step - 1,
// like the fade and UV tables, so the three must stay SMOKE_STEPS long.
static const u16 burst_smoke_time[SMOKE_STEPS] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
static const f32 burst_smoke_fade[SMOKE_STEPS] = {
    1.0f, 1.0f, 1.0f,  1.0f,        1.0f,        1.0f,        1.0f,        1.0f,
    1.0f, 1.0f, 0.87f, 0.74000001f, 0.61000001f, 0.47999999f, 0.34999999f, 0.2f};
/* The 4 x 4 picture grid, row by row. */
static const f32 burst_smoke_uv[SMOKE_STEPS][2] = {
    {0.0f, 0.0f},  {0.25f, 0.0f},  {0.5f, 0.0f},  {0.75f, 0.0f}, {0.0f, 0.25f}, {0.25f, 0.25f},
    {0.5f, 0.25f}, {0.75f, 0.25f}, {0.0f, 0.5f},  {0.25f, 0.5f}, {0.5f, 0.5f},  {0.75f, 0.5f},
    {0.0f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.75f}, {0.75f, 0.75f}};
// Four sparks per model: sparks 0-3 take 96, 12-15 take 100. SPARKS / 4 must not exceed the
// entries here.
static const s32 burst_spark_obj[4] = {96, 97, 98, 100};
// One entry per call of a dash spark, indexed by its timer from 0 to 9.
static const f32 dash_fade_tbl[10] = {0.5f, 1.0f, 1.0f,        1.0f,        1.0f,
                                      1.0f, 1.0f, 0.66000003f, 0.33000001f, 0.0f};
static const f32 crash_scale[3] = {1.0f, 1.0f, 1.0f};
static const f32 crash_acc[3] = {0.0f, -2.0f, 0.0f};
static const MotionKey crash_x_key[] = {{0, 0.2f}, {9, 1.2f}};
// Rises to 1.2 by frame 2, then sinks: frame 1 gives 0.7, and frame 8 gives 6 x -1.2 / 7 + 1.2,
// about 0.17. The key at 9 is only an end point to interpolate towards, as the ring stops after
// counter 8.
static const MotionKey crash_y_key[] = {{0, 0.2f}, {2, 1.2f}, {9, 0.0f}};
static const MotionKey crash_z_key[] = {{0, 0.2f}, {9, 1.2f}};

// Must run exactly once for each burst counted in. Missing it would leave a place taken for good,
// and after enough of those burst_set would start nothing.
static void burst_uncount()
{
    burst_cnt_add(-1);
}

static u8 burst_list(u32 flags)
{
    return flags & BURST_HUGE ? 5 : 7;
}

/* The delay word: each burst of a call goes off 8 frames after the one before. */
static bool burst_wait(Work* wk)
{
    // A delay of 8 returns true on 8 calls and lets the ninth through. At zero it stays there, so
    // the callers can ask again on every call.
    if (wk->lw[0] <= 0) return false;
    wk->lw[0]--;
    return true;
}

/* ---- smoke ---------------------------------------------------------------------------- */

/* The picture of the step being shown: model 167 takes 168's UVs moved to the step's cell
   of the grid just before it is put; the display list keeps each put's UVs. */
static void burst_smoke_disp(Work* wk)
{
    const s32 step = wk->param2;
    // Step 0 still shows SMOKE_FIRST, which has no cell in the grid.
    if (step < 1) return;
    void* dst = efky_obj(SMOKE_MODEL);
    void* src = efky_obj(SMOKE_UV);
    // Either lookup gives null if the model table check refused the entry, or if 167 and 168
    // differ in layout, since the walk steps through both together.
    if (!dst || !src) return;
    const f32* d = burst_smoke_uv[step - 1];
    obj_uv_begin(src, dst);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        u += d[0];
        // Rows further down the grid have lower v, hence the minus. The start is 168's UVs each
        // time, so shifts never add up from one put to the next.
        v -= d[1];
        obj_uv_put(&u, &v);
    }
}

static void burst_smoke_main(Work* wk)
{
    // State 0 loads a step and falls through to the countdown in the same call, so a step with
    // time 1 lasts one call. The delay is spent before step 0 and is zero from then on.
    if (wk->routine_no[0] == 0) { /* next */
        if (burst_wait(wk)) return;
        const s32 step = wk->timer;
        if (step >= 1) {
            wk->model = efky_obj(SMOKE_MODEL);
            wk->timer2 = (s16)burst_smoke_time[step - 1];
            wk->trnsl = burst_smoke_fade[step - 1];
            wk->param2 = (u8)step;
        }
        wk->routine_no[0] = 1;
    }
    if (--wk->timer2 > 0) return; /* wait */
    wk->routine_no[0] = 0;
    // timer is the step to load next. After step 16 it becomes 17 and the smoke ends, which keeps
    // step - 1 inside the tables.
    if (++wk->timer <= SMOKE_STEPS) return;
    burst_uncount();
    work_free(wk);
}

static Work* burst_smoke_set(Work*, const f32* pt, f32 size, s32, s32 i, u32 flags)
{
    Work* wk = flags & BURST_SMOKE
                   ? ef_work(burst_list(flags), burst_smoke_main, SMOKE_DISP, efky_obj(SMOKE_FIRST))
                   : nullptr;
    // No smoke, by flag or because no work was free, means nothing would give the place back
    // later, so it is given back here. The other parts of the burst may still run.
    if (!wk) {
        burst_uncount();
        return nullptr;
    }
    // Keeps the waiting smoke at zero trnsl through the delay and the three calls of step 0, where
    // the ring and flash use disp_on instead.
    wk->trnsl = 0.0f;
    for (s32 k = 0; k < 3; k++) {
        wk->pos[k] = pt[k];
        wk->scale[k] = size;
    }
    wk->timer = 0;
    wk->timer2 = 3;
    wk->param3 = (u8)i;
    wk->lw[0] = 8 * i;
    obj_func_set(wk, burst_smoke_disp);
    return wk;
}

/* ---- ring and flash ------------------------------------------------------------------- */

static void burst_ring_main(Work* wk)
{
    if (burst_wait(wk)) return;
    wk->disp_on = 1;
    const f32 g = (f32)wk->lw[1] * 0.46666667f;
    wk->scale[0] += g;
    wk->scale[1] += g;
    // Eight calls only count timer from 9 to 1. From the ninth on trnsl drops by a twelfth, so six
    // drops take 0.5 to 0 by call 14, and call 15 frees the work.
    if (wk->timer > 1)
        wk->timer--;
    else
        wk->trnsl -= 0.083333336f;
    if (--wk->timer2 <= 0) work_free(wk);
}

static Work* burst_ring_set(Work*, const f32* pt, f32 size, s32 n, s32 i, u32 flags)
{
    // One ring for the whole call, with its last burst. n is the count after clipping, so the last
    // burst that really starts has it.
    if (!(flags & BURST_RING) || i != n - 1) return nullptr;
    Work* wk = ef_work(burst_list(flags), burst_ring_main, SMOKE_DISP, efky_obj(RING_MODEL));
    if (!wk) return nullptr;
    wk->disp_on = 0;
    wk->trnsl = 0.5f;
    for (s32 k = 0; k < 3; k++) {
        wk->pos[k] = pt[k];
        wk->scale[k] = size;
    }
    wk->timer = 9;
    wk->timer2 = 15;
    wk->lw[0] = 8 * i;
    // Only the whole part of the size sets the growth: 1.0 and 1.5 both add 0.4667 a call, 10 adds
    // 4.667, and 0.6 adds nothing. At size 1 the 15 calls take the scale from 1 to 8.
    wk->lw[1] = (s32)size;
    return wk;
}

static void burst_flash_main(Work* wk)
{
    if (burst_wait(wk)) return;
    wk->disp_on = 1;
    const f32 g = (f32)wk->lw[1] * 0.2777778f;
    wk->scale[0] += g;
    wk->scale[2] += g;
    // Thirteen calls at full colour, then a quarter off per call: zero on call 17, freed on call
    // 18.
    if (wk->timer > 1)
        wk->timer--;
    else
        for (f32& c : wk->fade_col) c -= 0.25f;
    if (--wk->timer2 <= 0) work_free(wk);
}

static Work* burst_flash_set(Work* owner, const f32* pt, f32 size, s32 n, s32 i, u32 flags)
{
    if (!(flags & BURST_FLASH) || i != n - 1) return nullptr;
    Work* wk = ef_work(burst_list(flags), burst_flash_main, FLASH_DISP, efky_obj(FLASH_MODEL));
    if (!wk) return nullptr;
    wk->disp_on = 0;
    for (s32 k = 0; k < 3; k++) {
        wk->fade_col[k] = 1.0f;
        wk->scale[k] = size;
        wk->pos[k] = pt[k];
    }
    // With an owner the flash ignores the random point in pt and sits low on the body, an eighth
    // of box_top up. The shift drops the remainder: 100 >> 3 is 12.
    if (flags & BURST_BOX && owner) {
        wk->pos[0] = owner->pos[0];
        wk->pos[1] = owner->pos[1] + (f32)(owner->box_top >> 3) * owner->scale[1] * 2.142857f;
        wk->pos[2] = 0.0f;
    }
    wk->timer = 14;
    wk->timer2 = 18;
    wk->lw[0] = 8 * i;
    wk->lw[1] = (s32)size;
    return wk;
}

/* ---- sparks --------------------------------------------------------------------------- */

static void burst_spark_step(Work* wk)
{
    // Position moves before speed changes, so the first step uses the full starting speed. Only x
    // and y move.
    for (s32 k = 0; k < 2; k++) {
        wk->pos[k] += wk->spd[k];
        wk->spd[k] += wk->acc[k];
    }
}

static void burst_spark_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0: /* wait: the delay, then 4 frames */
        if (burst_wait(wk)) return;
        if (--wk->timer > 0) return;
        wk->disp_on = 1;
        wk->timer = 4;
        wk->routine_no[0] = 1;
        return;
    // The three moving states last 4, 8 and 2 calls, 14 steps in all. trnsl climbs to 1 in the
    // first and returns to 0 in the last. The divisor 14 in burst_spark_set depends on this sum.
    case 1: /* in */
        wk->trnsl += 0.25f;
        burst_spark_step(wk);
        if (--wk->timer > 0) return;
        wk->timer = 8;
        wk->routine_no[0] = 2;
        return;
    case 2: /* move */
        burst_spark_step(wk);
        if (--wk->timer > 0) return;
        wk->timer = 2;
        wk->routine_no[0] = 3;
        return;
    default: /* out */
        wk->trnsl -= 0.5f;
        burst_spark_step(wk);
        if (--wk->timer <= 0) work_free(wk);
        return;
    }
}

static Work* burst_spark_set(Work*, const f32* pt, f32 size, s32 n, s32 i, u32 flags)
{
    // A single burst has sparks; among several only the odd-numbered ones do, so four bursts give
    // two sets.
    if (!(flags & BURST_SPARK) || (n > 1 && !(i & 1))) return nullptr;
    Work* last = nullptr;
    for (s32 s = 0; s < SPARKS; s++) {
        Work* wk = ef_work(burst_list(flags), burst_spark_main, SPARK_DISP,
                           efky_obj(burst_spark_obj[s / 4]));
        // Sparks already made keep running; the set is just smaller.
        if (!wk) break;
        wk->disp_on = 0;
        wk->trnsl = 0.0f;
        wk->fade_col[0] = 1.0f;
        for (s32 k = 0; k < 3; k++) {
            wk->pos[k] = pt[k];
            wk->scale[k] = size;
        }
        wk->param3 = (u8)i;
        wk->lw[0] = 8 * i;
        wk->timer = 4;
        wk->spd[0] = (nlRandom() - 0.5f) * 30.0f;
        wk->spd[1] = (nlRandom() - 0.5f) * 30.0f;
        // Brings the speed to zero at the end of the 14 steps. A speed of 14 gets -1 and covers 14
        // + 13 + ... + 1 = 105.
        wk->acc[0] = -wk->spd[0] / 14.0f;
        wk->acc[1] = -wk->spd[1] / 14.0f;
        last = wk;
    }
    return last;
}

/* ---- starting bursts ------------------------------------------------------------------ */

/* x +/- (r1 mod w) and y + (r2 mod h) of the owner's box; a zero extent gives no offset. */
static void box_point(const Work* o, u32 r1, u32 r2, f32* pt)
{
    const s32 w = (s32)((f32)o->box_front * o->scale[0] * 1.6666666f);
    const s32 h = (s32)((f32)o->box_top * o->scale[1] * 2.142857f);
    // Bit 0 of r1 also picks the side: with w = 50, r1 = 123 gives +23 and r1 = 124 gives -24. The
    // offset stays below w either way.
    const s32 dx = w > 0 ? (s32)(r1 % (u32)w) : 0;
    const s32 dy = h > 0 ? (s32)(r2 % (u32)h) : 0;
    pt[0] = o->pos[0] + (f32)(r1 & 1 ? dx : -dx);
    pt[1] = o->pos[1] + (f32)dy;
    pt[2] = o->pos[2];
}

// Call once for each burst added to the count, since the smoke setter takes care of giving that
// place back.
static void burst_one(Work* owner, const f32* pt, f32 size, s32 n, s32 i, u32 flags)
{
    burst_smoke_set(owner, pt, size, n, i, flags);
    burst_ring_set(owner, pt, size, n, i, flags);
    burst_flash_set(owner, pt, size, n, i, flags);
    burst_spark_set(owner, pt, size, n, i, flags);
}

void burst_set(Work* owner, const f32* pos, s32 count, u32 flags)
{
    const s32 live = burst_cnt_get();
    if (live > BURST_MAX) return;
    s32 n = count & 0xFF;
    // With 4 live and 5 asked for, 2 start. With 6 live n becomes 0 and the loop doesn't run.
    if (live + n > BURST_MAX) n = BURST_MAX - live;
    // Counted before the loop, because a smoke that can't start takes its place off again at once.
    burst_cnt_add(n);
    for (s32 i = 0; i < n; i++) {
        f32 pt[3] = {pos[0], pos[1], pos[2]};
        if (flags & BURST_BOX && owner) {
            // Two statements fix the order of the draws; as arguments of one call their order
            // would be up to the compiler.
            const u32 r1 = (u32)nlRand();
            const u32 r2 = (u32)nlRand();
            box_point(owner, r1, r2, pt);
        }
        f32 size = 1.0f;
        // The first matching flag wins, random size before big before small. BURST_HUGE then
        // multiplies the result, so 1.5 becomes 15.
        if (flags & BURST_RSIZE)
            size = nlRand() & 1 ? 1.0f : 1.5f;
        else if (flags & BURST_BIG)
            size = 1.5f;
        else if (flags & BURST_SMALL)
            size = 0.60000002f;
        if (flags & BURST_HUGE) size *= 10.0f;
        burst_one(owner, pt, size, n, i, flags);
    }
}

void burst_pos_set(const f32* pos, s32 big)
{
    if (burst_cnt_get() > BURST_MAX - 1) return;
    burst_cnt_add(1);
    const f32 pt[3] = {pos[0], pos[1], pos[2]};
    // As burst 0 of 1 it meets the index tests for ring, flash and sparks. Without an owner the
    // flash stays at pos. Only the low byte of big is looked at.
    burst_one(nullptr, pt, (u8)big ? 1.5f : 1.0f, 1, 0, 0x79);
}

void burst_none() {}

/* ---- dash sparks ---------------------------------------------------------------------- */

enum { DASH_SPARK_MODEL = 22, DASH_SPARK_LIVE = 3 };

static void dash_spark_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0: {
        const s32 c = wk->timer;
        for (f32& f : wk->fade_col) f = dash_fade_tbl[c];
        wk->scale[0] += 0.029999996f;
        wk->scale[1] -= 0.08f;
        // Ten calls use entries 0 to 9, and the scale goes from 1 to about 1.3 in x and 0.2 in y.
        if (++wk->timer <= 9) return;
        // Taken off the emitter's count as soon as the fade is done, two calls before the work
        // itself is freed.
        if (Work* em = wk->parent) em->lw[0]--;
        wk->routine_no[0] = 1;
        return;
    }
    case 1:
        wk->disp_on = 0;
        wk->routine_no[0] = 2;
        return;
    default:
        work_free(wk);
        return;
    }
}

static Work* dash_spark_set(Work* em, PlayerWork* p)
{
    Work* wk = ef_work(7, dash_spark_main, FLASH_DISP, efky_obj(DASH_SPARK_MODEL));
    if (!wk) return nullptr;
    wk->scale[0] = wk->scale[1] = 1.0f;
    wk->facing = p->facing;
    wk->parent = em;
    wk->owner = p;
    // Only after the work was obtained, so that each increase has a spark that will undo it.
    em->lw[0]++;
    const s32 w = (s32)((f32)p->box_front * p->scale[0] * 1.6666666f);
    const s32 h = (s32)((f32)p->box_top * p->scale[1] * 2.142857f);
    const u8 ra = Rnd();
    const u8 rb = Rnd();
    /* A zero extent gives no offset (the modulo would divide by zero). */
    s32 a = w > 0 ? ra % w : 0;
    const s32 b = h > 0 ? rb % h : 0;
    // The offset runs to one side of the fighter only, and facing picks which.
    if (p->facing) a = -a;
    wk->pos[0] = p->pos[0] + (f32)a;
    wk->pos[1] = p->pos[1] + (f32)b;
    wk->pos[2] = p->pos[2];
    return wk;
}

static void dash_ef_main(Work* wk)
{
    PlayerWork* p = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    switch (wk->routine_no[0]) {
    case 0:
        if (!p) {
            wk->routine_no[0] = 1;
            return;
        }
        for (s32 k = 0; k < 3; k++) wk->pos[k] = p->pos[k];
        if (p->routine_no[1] == 0 && p->act == ACT_DASH) {
            // timer2 allows 120 dashing calls in all and isn't refilled. At one spark every 8
            // calls that is at most 15.
            if (wk->timer2 > 0) {
                wk->timer2--;
                // The && stops timer too while more than DASH_SPARK_LIVE sparks live, so the
                // interval is held, not skipped. The old value is compared: from 8, the eighth
                // call makes a spark.
                if (wk->lw[0] <= DASH_SPARK_LIVE && wk->timer-- == 1) {
                    wk->timer = 8;
                    dash_spark_set(wk, p);
                }
            }
        } else if (wk->lw[0] <= 0) {
            // Once the dash is over the emitter waits for its sparks to finish, as they still
            // count down its lw[0].
            wk->routine_no[0] = 1;
        }
        return;
    case 1:
        wk->disp_on = 0;
        wk->routine_no[0] = 2;
        return;
    default:
        work_free(wk);
        return;
    }
}

Work* dash_ef_set(PlayerWork* p)
{
    if (!p) return nullptr;
    Work* wk = ef_work(7, dash_ef_main, 0, nullptr);
    if (!wk) return nullptr;
    wk->disp_on = 0;
    wk->owner = p;
    wk->timer = 8;
    wk->timer2 = 120;
    for (s32 k = 0; k < 3; k++) wk->pos[k] = p->pos[k];
    return wk;
}

/* ---- crash ---------------------------------------------------------------------------- */

/* Counters 0-8 are each drawn once; the ring goes in the frame after the last. */
static void crash_ring_main(Work* wk)
{
    const s32 c = wk->timer;
    if (c > 8) {
        work_free(wk);
        return;
    }
    // Here routine_no holds three key cursors, not states. Each axis needs its own because the
    // tables turn at different frames, and get_motion moves a cursor by at most one key a call, so
    // the counter must rise one at a time.
    wk->scale[0] = get_motion(crash_x_key, &wk->routine_no[0], c);
    wk->scale[1] = get_motion(crash_y_key, &wk->routine_no[1], c);
    wk->scale[2] = get_motion(crash_z_key, &wk->routine_no[2], c);
    wk->timer++;
}

/* A chip is drawn for 60 frames, then goes. */
static void crash_chip_main(Work* wk)
{
    if (wk->timer >= 60) {
        work_free(wk);
        return;
    }
    move_pos_spd(wk);
    if (wk->pos[1] < 0.0f) { /* a bounce at half the falling speed */
        wk->pos[1] = 0.0f;
        wk->spd[1] = -0.5f * wk->spd[1];
    }
    wk->timer++;
}

static void crash_main(Work* wk)
{
    const s32 f = ++wk->timer;
    if (f == 6) {
        if (Work* r = ef_work(7, crash_ring_main, DF_TRANS | DF_SCALE, efky_obj(81))) {
            for (s32 k = 0; k < 3; k++) r->pos[k] = wk->pos[k];
            // The same value as the keys at frame 0, so the ring has its starting size before its
            // first call.
            r->scale[0] = r->scale[1] = r->scale[2] = 0.2f;
        }
    }
    if (f < 16) return;
    for (s32 i = 0; i < 9; i++) {
        Work* c = ef_work(7, crash_chip_main, DF_TRANS, efky_obj(72 + i));
        // A chip that gets no work leaves a gap; the others keep their directions, as the angle
        // comes from i.
        if (!c) continue;
        // Nine directions 40 degrees apart, from 20 to 340. 20 degrees becomes 3641 of the 65536
        // units in a full turn.
        const s32 b = ef_deg_ang((f32)(40 * i + 20));
        for (s32 k = 0; k < 3; k++) {
            c->pos[k] = wk->pos[k];
            c->acc[k] = crash_acc[k];
        }
        c->spd[0] = nlSin(b) * 10.0f;
        c->spd[1] = nlRandom() * 20.0f + 10.0f;
        c->spd[2] = nlCos(b) * 10.0f;
    }
    work_free(wk);
}

Work* crash_set(Work* obj)
{
    if (!obj) return nullptr;
    Work* wk = ef_work(7, crash_main, DF_TRANS | DF_SCALE, efky_obj(71));
    if (!wk) return nullptr;
    for (s32 k = 0; k < 3; k++) {
        wk->scale[k] = crash_scale[k];
        wk->pos[k] = obj->pos[k];
    }
    // The ring and chips copy this position later, so they start at the raised height too, and the
    // chips have room to fall before they bounce at y = 0.
    wk->pos[1] += 100.0f;
    return wk;
}
} /* namespace GAME_NS */
