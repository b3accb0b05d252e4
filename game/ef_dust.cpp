/* The dust family: the cloud of a heavy landing, the landing puffs, single dust sprites,
   the dust of a slide, the burst and star on a screen edge, and two rising-particle
   spawners. Also the record set-up all of these effects share. */
#include "game/ef_dust.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
// Creates short-lived dust objects that run until they free themselves. A creator takes a record
// through ef_work and fills in place, scale, speed or colours; the record's routine then steps
// timer, moves, fades or re-pictures the object and ends in work_free. The creators, but for the
// first rising particle's, leave timer alone, so the routines count on a fresh record holding 0.
// When the pool refuses a piece, its creator skips it and still makes the others. Landings and
// wall hits also leave flags in vs_sys_work, and the rising particles come from hidden spawners
// that make one a call.
Work* ef_work(u8 list, WorkFn* fn, u32 flags, void* model)
{
    Work* wk = ef_work_get(list, fn);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->disp_flags = flags;
    wk->model = model;
    return wk;
}

/* Models 1-9: the dust pictures, one a frame. */
static const s32 dust_obj_no0[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Units a step, by size. A speed of 15 carries a puff 135 units in the 9 steps of land_ef_main,
// but 540 in the 36 steps of land_big_ef_main.
static const f32 land_spd_tbl[3] = {15.0f, 30.0f, 15.0f};
static const f32 land_scale_tbl[3][3] = {
    {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {0.30000001f, 0.30000001f, 0.30000001f}};
static const f32 land_dust_scale[3] = {1.0f, 1.0f, 1.0f};
static const f32 wall_dust2_fade_tbl[7] = {1.0f, 1.0f, 1.0f, 1.0f, 0.5f, 0.2f, 1.0f};

// A record field reaches the screen through its flag: STAR_DISP has no scale flag, so wall_pair
// gives the star no scale.
enum {
    DUST_DISP = DF_TRANS | DF_SCALE,             /* 0x11 */
    LAND_DISP = DF_TRANS | DF_SCALE | DF_TRNSL,  /* 0x31 */
    LAND_DISP_Z = LAND_DISP | DF_ROT_Z,          /* 0x39 */
    PUFF_DISP = DF_TRANS | DF_ROT_Z | DF_FACE_Y, /* 0x109 */
    PUFF_DISP_S = PUFF_DISP | DF_SCALE,          /* 0x119 */
    WALL_DISP = DF_TRANS | DF_SCALE | DF_FADE,   /* 0x411 */
    STAR_DISP = DF_TRANS | DF_ROT_Y | DF_FADE,   /* 0x405 */
    LAND_DUST_LIFE = 20,
};

/* ---- landing dust --------------------------------------------------------------------- */

/* A change of delta a frame over frames from-to (frame d counted from 1). */
struct DustSeg {
    u8 from, to;
    f32 delta;
};
// One picture of the cloud with its three curves. A second segment left empty has the range 0-0,
// which cannot match because frames count from 1.
struct LandDust {
    s32 model;
    u32 flags;
    DustSeg width[2], height[2], trnsl[2];
};
// The steps add up to whole moves. Model 62 gains 0.25 of trnsl in frames 1-4 to reach 1.0, holds
// through 5-10, then loses 0.1 a frame in 11-20 and ends at 0.
static const LandDust land_dust_tbl[4] = {
    {62,
     LAND_DISP,
     {{1, 16, 0.025f}, {}},
     {{1, 6, 0.083f}, {7, 20, -0.036f}},
     {{1, 4, 0.25f}, {11, 20, -0.1f}}},
    {63,
     LAND_DISP_Z,
     {{8, 20, 0.046f}, {}},
     {{1, 7, 0.571f}, {8, 20, -0.308f}},
     {{1, 6, 0.16f}, {7, 18, -0.083f}}},
    {64,
     LAND_DISP_Z,
     {{1, 20, 0.05f}, {}},
     {{1, 8, 0.1875f}, {9, 20, -0.125f}},
     {{1, 7, 0.14285715f}, {18, 20, -0.33333334f}}},
    {65,
     LAND_DISP_Z,
     {{1, 20, 0.05f}, {}},
     {{1, 20, -0.025f}, {}},
     {{1, 10, 0.1f}, {14, 20, -0.14285715f}}},
};

// The first segment holding d wins, so ranges should not overlap. A frame in no segment gives 0,
// which holds the value where it is.
static f32 seg_delta(const DustSeg (&s)[2], s32 d)
{
    for (const DustSeg& g : s)
        if (d >= g.from && d <= g.to) return g.delta;
    return 0.0f;
}

static void land_dust_main(Work* wk)
{
    // Stepping before use makes the first call frame 1, as the segments expect; call 21 frees the
    // record.
    const s32 d = ++wk->timer;
    if (d > LAND_DUST_LIFE) {
        work_free(wk);
        return;
    }
    const LandDust& t = land_dust_tbl[wk->param];
    const f32 w = seg_delta(t.width, d);
    wk->scale[0] += w;
    wk->scale[2] += w;
    wk->scale[1] += seg_delta(t.height, d);
    const f32 a = seg_delta(t.trnsl, d);
    wk->trnsl += a;
    for (f32& c : wk->fade_col) c += a; /* not drawn: no fade flag */
}

// All four pictures start at the same place with trnsl 0, so they fade in from nothing. param ties
// each record to its row of land_dust_tbl and must stay within 0-3.
void land_dust_set(const f32* pos, s32 side)
{
    for (s32 i = 0; i < 4; i++) {
        const LandDust& t = land_dust_tbl[i];
        Work* wk = ef_work(7, land_dust_main, t.flags, efky_obj(t.model));
        if (!wk) continue;
        wk->param = (u8)i;
        for (s32 k = 0; k < 3; k++) {
            wk->pos[k] = pos[k];
            wk->scale[k] = land_dust_scale[k];
        }
        wk->trnsl = 0.0f;
    }
    // A negative side means no player to answer for: the cloud appears, but neither the landing
    // flag nor the vibration is raised.
    if (side < 0) return;
    vs_sys_work.land_flag = 1;
    vib_req(side, 4);
}

/* ---- landing puffs -------------------------------------------------------------------- */

static void land_ef_main(Work* wk)
{
    // The picture is read before timer steps, so the index runs 0-8 and the ninth call frees the
    // record.
    wk->model = efky_obj(dust_obj_no0[wk->timer]);
    wk->pos[0] += wk->spd[0];
    wk->pos[2] += wk->spd[2];
    if (++wk->timer >= 9) work_free(wk);
}

// The slow form of land_ef_main: timer2 counts calls and timer the pictures, each picture lasting
// four calls.
static void land_big_ef_main(Work* wk)
{
    wk->pos[0] += wk->spd[0];
    wk->pos[2] += wk->spd[2];
    // The second test runs on each fourth call alone, so timer steps once per four. Call 36 brings
    // it to 9, and the return keeps that index from reaching the 9-entry table.
    if (++wk->timer2 % 4 == 0 && ++wk->timer >= 9) {
        work_free(wk);
        return;
    }
    wk->model = efky_obj(dust_obj_no0[wk->timer]);
}

// Shared by both puff sizes. size indexes land_spd_tbl directly, so callers check it first with
// land_size_ok.
static Work* land_puff(const f32* pos, s32 size, s32 i, u8 list, WorkFn* fn, u32 flags)
{
    Work* wk = ef_work(list, fn, flags, efky_obj(dust_obj_no0[0]));
    if (!wk) return nullptr;
    for (s32 k = 0; k < 3; k++) wk->pos[k] = pos[k];
    wk->rot[2] = nlRand() % 0x4000;
    // Six puffs 60 degrees apart form a ring on the ground plane. With speed 15, i = 0 moves 15
    // along z, and i = 1 moves about 13 along x and 7.5 along z.
    const s32 a = ef_deg_ang((f32)(60 * i));
    wk->spd[0] = land_spd_tbl[size] * nlSin(a);
    wk->spd[2] = land_spd_tbl[size] * nlCos(a);
    return wk;
}

/* The size is a signed byte: only 0-2 have table rows. */
static bool land_size_ok(s32 size)
{
    // The low byte alone counts: 0x102 passes as 2, while 0xFF becomes -1 and is refused. Callers
    // must index with the same cast, or the checked value and the used one differ.
    const s8 s = (s8)size;
    return s >= 0 && s <= 2;
}

void land_ef_set(const f32* pos, s32 size)
{
    if (!land_size_ok(size)) return;
    for (s32 i = 0; i < 6; i++) land_puff(pos, (s8)size, i, 7, land_ef_main, PUFF_DISP);
}

void land_big_ef_set(const f32* pos, s32 size)
{
    if (!land_size_ok(size)) return;
    const s32 s = (s8)size;
    for (s32 i = 0; i < 6; i++) {
        Work* wk = land_puff(pos, s, i, 5, land_big_ef_main, PUFF_DISP_S);
        if (!wk) continue;
        for (s32 k = 0; k < 3; k++) wk->scale[k] = land_scale_tbl[s][k];
        // Width and height are enlarged after the table row is copied: sizes 0 and 1 end at 50,
        // size 2 at 15. Depth keeps the table's value.
        wk->scale[0] *= 50.0f;
        wk->scale[1] *= 50.0f;
    }
}

/* ---- dust sprites --------------------------------------------------------------------- */

static void dust_main(Work* wk)
{
    wk->model = efky_obj(dust_obj_no0[wk->timer]);
    if (++wk->timer >= 9) work_free(wk);
}

static Work* dust_at(f32 x, f32 y, f32 sx, f32 sy)
{
    Work* wk = ef_work(7, dust_main, DUST_DISP, efky_obj(dust_obj_no0[0]));
    if (!wk) return nullptr;
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = 0.0f;
    wk->scale[0] = sx;
    wk->scale[1] = sy;
    wk->scale[2] = 0.0f;
    return wk;
}

// The x offset is mirrored by facing, the y offset is not. With the object at x 100 and an offset
// of 20, the dust lands at 120 for a nonzero facing and at 80 for 0. Two values of ofs are read.
Work* dust_ofs_set(Work* obj, const f32* ofs, f32 sx, f32 sy)
{
    if (!obj) return nullptr;
    const f32 x = obj->facing ? obj->pos[0] + ofs[0] : obj->pos[0] - ofs[0];
    return dust_at(x, obj->pos[1] + ofs[1], sx, sy);
}

// The offsets are unsigned bytes, so this form reaches 0-255; a negative offset needs
// dust_ofs_set.
Work* dust_set(Work* obj, u8 dx, u8 dy, f32 sx, f32 sy)
{
    const f32 ofs[2] = {(f32)dx, (f32)dy};
    return dust_ofs_set(obj, ofs, sx, sy);
}

void slide_dust_set(PlayerWork* p)
{
    if (!p) return;
    // Placed 32 units to the side opposite a positive dust_ofs_set offset, and on floor_y rather
    // than at the player's own height.
    dust_at(p->facing ? p->pos[0] - 32.0f : p->pos[0] + 32.0f, p->floor_y, 1.0f, 1.0f);
}

/* ---- wall dust ------------------------------------------------------------------------ */

static void wall_dust_a_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0: /* wait: no delay */
        if (wk->lw[0] > 0) {
            wk->lw[0]--;
            return;
        }
        wk->routine_no[0] = 1;
        [[fallthrough]];
    case 1: /* dim */
        for (f32& c : wk->fade_col) c -= 0.16666667f;
        if (++wk->timer >= 7) wk->routine_no[0] = 2;
        return;
    case 2:
        wk->disp_on = 0;
        wk->routine_no[0] = 3;
        return;
    default:
        work_free(wk);
        return;
    }
}

// With the delay of 3 from wall_pair, three calls wait and the fourth falls through to show the
// first picture. Seven steps follow, models 88 to 94, then one call hides the object and the next
// frees it.
static void wall_dust_b_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0: /* wait */
        if (wk->lw[0] > 0) {
            wk->lw[0]--;
            return;
        }
        wk->routine_no[0] = 1;
        [[fallthrough]];
    case 1: { /* step */
        const s32 s = wk->timer;
        wk->model = efky_obj(88 + s);
        for (f32& c : wk->fade_col) c = wall_dust2_fade_tbl[s];
        if (++wk->timer >= 7) wk->routine_no[0] = 2;
        return;
    }
    case 2:
        wk->disp_on = 0;
        wk->routine_no[0] = 3;
        return;
    default:
        work_free(wk);
        return;
    }
}

// Makes the burst and the star independently, so one can appear without the other. Returns the
// star if it was made, else the burst, else null.
static Work* wall_pair(const f32* pos, bool face)
{
    Work* last = nullptr;
    if (Work* wk = ef_work(7, wall_dust_a_main, WALL_DISP, efky_obj(85))) {
        for (s32 k = 0; k < 3; k++) {
            wk->pos[k] = pos[k];
            wk->scale[k] = 1.0f;
            wk->fade_col[k] = 1.0f;
        }
        last = wk;
    }
    // The star starts without a model and so draws nothing until its wait is over.
    if (Work* wk = ef_work(7, wall_dust_b_main, STAR_DISP, nullptr)) {
        for (s32 k = 0; k < 3; k++) {
            wk->pos[k] = pos[k];
            wk->fade_col[k] = 1.0f;
        }
        wk->rot[1] = face ? 0x4000 : 0xC001;
        wk->lw[0] = 3;
        last = wk;
    }
    return last;
}

void wall_dust_set(PlayerWork* p)
{
    if (!p) return;
    f32 pos[3] = {0.0f, 0.0f, 0.0f};
    // With wall_hit neither 1 nor 2, x stays at 0.
    if (p->wall_hit == 1)
        pos[0] = scr_work.right;
    else if (p->wall_hit == 2)
        pos[0] = scr_work.left;
    // Half the box height, scaled to world units: box_top 80 at scale 1 puts the burst 40 x
    // 2.142857, about 85.7, above the player's origin.
    pos[1] = p->pos[1] + (f32)(p->box_top >> 1) * p->scale[1] * 2.142857f;
    wall_pair(pos, p->facing != 0);
    /* A screen-shaking blow that drives the fighter into the edge: the stage's breakable
       wall listens for it. */
    if (p->stage_end_flag && p->wall_hit) vs_sys_work.wall_flag = p->wall_hit;
}

Work* wall_dust_pos_set(const f32* pos, s32 dir)
{
    return wall_pair(pos, (u8)dir != 0);
}

/* ---- rising particles ----------------------------------------------------------------- */

static void rise_a_main(Work* wk)
{
    wk->pos[1] += 50.0f;
    if (++wk->timer >= 60) work_free(wk);
}

// Call n places a particle 50 x (n + 1) units in front of the eye, so the 60 calls reach from 50
// to 3000 units deep. The spawner's own pos is just scratch space for the point.
static void rise_a_spawn_main(Work* wk)
{
    const s32 n = wk->timer;
    const f32 d = (f32)(50 * n + 50);
    const f32 cz = scr_work.eye[2];
    // The spread widens with depth to match the view. With the eye at z 1280 and d 500, it is 500
    // x 0.5 = 250 units, or 125 to either side of the eye.
    wk->pos[0] = scr_work.eye[0] + d * (640.0f / cz) * (nlRandom() - 0.5f);
    wk->pos[1] = -50.0f;
    wk->pos[2] = cz - d;
    if (Work* r = ef_work(8, rise_a_main, DF_TRANS, efky_obj(10))) {
        for (s32 k = 0; k < 3; k++) r->pos[k] = wk->pos[k];
        // Starting at n instead of 0 leaves the particle 60 - n steps, so late, distant ones live
        // shorter and the whole group ends at about the same time.
        r->timer = (s16)n;
    }
    if (++wk->timer >= 60) work_free(wk);
}

static void rise_b_main(Work* wk)
{
    wk->pos[1] += 50.0f;
    // Twenty steps of 50 cancel one drop of 1000, so the climb repeats. From -175 the first call
    // goes to -1125, call 20 is back at -175, and call 21 drops again.
    if (wk->timer % 20 == 0) wk->pos[1] -= 1000.0f;
    if (++wk->timer >= 60) work_free(wk);
}

static void rise_b_spawn_main(Work* wk)
{
    const s32 n = wk->timer;
    // A band 3200 units wide centred on the eye's x; the ten particles sit one unit apart in
    // depth, from -2560 to -2551.
    wk->pos[0] = scr_work.eye[0] + (f32)(nlRand() % 3200) - 1600.0f;
    wk->pos[1] = -175.0f;
    wk->pos[2] = (f32)(n - 2560);
    if (Work* r = ef_work(8, rise_b_main, DF_TRANS, efky_obj(28)))
        for (s32 k = 0; k < 3; k++) r->pos[k] = wk->pos[k];
    if (++wk->timer >= 10) work_free(wk);
}

static Work* rise_spawn(Work* obj, WorkFn* fn)
{
    Work* wk = ef_work(8, fn, 0, nullptr);
    if (!wk) return nullptr;
    // ef_work shows what it makes, so the spawner has to be hidden again here.
    wk->disp_on = 0;
    wk->owner = obj;
    return wk;
}

Work* rise_a_spawn_set(Work* obj)
{
    return rise_spawn(obj, rise_a_spawn_main);
}

Work* rise_b_spawn_set(Work* obj)
{
    return rise_spawn(obj, rise_b_spawn_main);
}

} /* namespace GAME_NS */
