/* The shock rings and sparks of a super jump, the orbs, the snapback flash, the special
   start (flash, ring and three bursts) and the electric sparks that ride on a fighter. */
#include "game/disp.h"
#include "game/ef_dust.h"
#include "game/obj_sub.h"
#include "game/obj_uv.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
// A set function makes a group of short-lived objects at a point or on a fighter and then leaves
// them alone. From there each object's main function counts its own calls, works out or looks up
// its scale, fade, picture and place, and frees the object when the count runs out. Where a main
// reads a table by that count, the table's length and the limit tested in the main must change
// together. The pieces of one effect do not signal each other; waits counted in their own timers
// keep them in step. The electric sparks go through a list of states instead, as they wait, play
// and shut down in turn.
static const f32 shock_scale[3] = {1.0f, 1.0f, 1.0f};

/* The scale tracks of rings 1-4 (x, y, z); the keys give slopes, not scales. */
struct ShockTrack {
    const MotionKey* key;
    s32 cnt;
};
static const MotionKey shock_a1_key[] = {{0, 1.0f}, {4, 1.0f}, {15, 0.0f}};
static const MotionKey shock_b1_key[] = {{0, 0.0f}, {5, 4.0f}, {15, 4.0f}};
static const MotionKey shock_c1_key[] = {{0, 1.0f}, {4, 1.0f}, {15, 0.0f}};
static const MotionKey shock_a2_key[] = {{0, 1.0f}, {15, 1.0f}};
static const MotionKey shock_b2_key[] = {{0, 0.0f}, {4, 2.5f}, {8, 2.0f}, {15, 0.0f}};
static const MotionKey shock_c2_key[] = {{0, 1.0f}, {15, 1.0f}};
static const MotionKey shock_a3_key[] = {{0, 1.0f}, {15, 3.0f}};
static const MotionKey shock_b3_key[] = {{0, 1.0f}, {15, 1.0f}};
static const MotionKey shock_c3_key[] = {{0, 1.0f}, {15, 3.0f}};
static const MotionKey shock_a4_key[] = {{0, 1.0f}, {15, 1.5f}};
static const MotionKey shock_b4_key[] = {{0, 0.0f}, {4, 1.0f}, {6, 1.5f}, {8, 1.2f}, {15, 0.0f}};
static const MotionKey shock_c4_key[] = {{0, 1.0f}, {15, 1.5f}};
#define TRACK(t)                                                                                   \
    {                                                                                              \
        t, (s32)(sizeof(t) / sizeof(t[0]))                                                         \
    }
static const ShockTrack shock_tbl[4][3] = {
    {TRACK(shock_a1_key), TRACK(shock_b1_key), TRACK(shock_c1_key)},
    {TRACK(shock_a2_key), TRACK(shock_b2_key), TRACK(shock_c2_key)},
    {TRACK(shock_a3_key), TRACK(shock_b3_key), TRACK(shock_c3_key)},
    {TRACK(shock_a4_key), TRACK(shock_b4_key), TRACK(shock_c4_key)},
};
#undef TRACK

static const f32 snap_flash0_alpha[41] = {
    0, 0,           0,           0,           0,           0,    0,    0, 0, 0, 0, 0, 0, 0,
    0, 0,           0,           0,           0,           0,    0,    0, 1, 1, 1, 1, 1, 1,
    1, 0.80000001f, 0.60000002f, 0.40000001f, 0.30000001f, 0.2f, 0.1f, 0, 0, 0, 0, 0, 0};
// Starts to show at step 23, one step after snap_flash0_alpha does, and holds 1 from step 26 to
// 36.
static const f32 snap_flash1_alpha[41] = {
    0, 0, 0,    0,    0,           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,           0,    0,    0, 0,
    0, 0, 0.2f, 0.5f, 0.69999999f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.69999999f, 0.5f, 0.2f, 0};
static const s32 snap_flash2_obj_tbl[22] = {222, 222, 222, 223, 223, 223, 224, 224, 225, 225, 226,
                                            226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236};
static const f32 snap_flash2_alpha[22] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                          1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
static const f32 sp_flash_tbl[21] = {
    0, 0, 0, 0, 0.1f, 0.30000001f, 0.5f, 0.5f, 0.30000001f, 0.1f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
static const f32 sp_ring_tbl[11] = {0, 0.5f,        1,           1,           1,   1,
                                    1, 0.80000001f, 0.60000002f, 0.40000001f, 0.2f};
static const f32 sp_fade_tbl[11] = {0.5f,        0.80000001f, 1,           1,    1,   1,
                                    0.80000001f, 0.40000001f, 0.40000001f, 0.2f, 0.2f};
static const s32 sp_obj_tbl[3][11] = {
    {171, 172, 173, 174, 175, 176, 177, 178, 178, 179, 179},
    {180, 181, 198, 199, 200, 201, 202, 203, 203, 204, 204},
    {205, 206, 207, 208, 209, 210, 211, 212, 212, 213, 213},
};
/* The 4 x 4 picture grid, row by row. */
static const f32 elem3_uv_tbl[16][2] = {
    {0.0f, 0.0f},  {0.25f, 0.0f},  {0.5f, 0.0f},  {0.75f, 0.0f}, {0.0f, 0.25f}, {0.25f, 0.25f},
    {0.5f, 0.25f}, {0.75f, 0.25f}, {0.0f, 0.5f},  {0.25f, 0.5f}, {0.5f, 0.5f},  {0.75f, 0.5f},
    {0.0f, 0.75f}, {0.25f, 0.75f}, {0.5f, 0.75f}, {0.75f, 0.75f}};
static const u16 elem3_time_tbl[16] = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
static const f32 elem3_alpha_tbl[16] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

enum {
    SHOCK_DISP = DF_TRANS | DF_SCALE,                                 /* 0x11 */
    SPARK_DISP = DF_TRANS | DF_TRNSL,                                 /* 0x21 */
    SNAP_DISP = DF_TRANS | DF_ROT_Y | DF_TRNSL,                       /* 0x25 */
    SNAP_DISP_S = SNAP_DISP | DF_SCALE,                               /* 0x35 */
    SP_FLASH_DISP = DF_TRANS | DF_ROT_Y | DF_FADE,                    /* 0x405 */
    SP_RING_DISP = SP_FLASH_DISP | DF_SCALE,                          /* 0x415 */
    ELEM_DISP = DF_TRANS | DF_ROT_X | DF_ROT_Y | DF_ROT_Z | DF_TRNSL, /* 0x2F */
    ELEM_WAIT = 0,
    ELEM_INIT,
    ELEM_MOVE,
    ELEM_OFF,
    ELEM_END,
};

static void copy3(f32* d, const f32* s)
{
    for (s32 k = 0; k < 3; k++) d[k] = s[k];
}

/* ---- super-jump shock ----------------------------------------------------------------- */

static void shock_main(Work* wk)
{
    const s32 a = ++wk->timer;
    if (a >= 16) {
        work_free(wk);
        return;
    }
    for (s32 k = 0; k < 3; k++) {
        const ShockTrack& t = shock_tbl[wk->param][k];
        u8& cur = wk->routine_no[k];
        // routine_no[0] to [2] hold one key cursor for each axis. At most one key is passed in a
        // call, which is enough while keys lie at least a frame apart.
        if (cur + 1 < t.cnt && a >= t.key[cur + 1].frame) cur++;
        // No segment follows the last key, so the axis keeps its scale until the ring is freed on
        // call 16.
        if (cur + 1 >= t.cnt) continue;
        const MotionKey& k0 = t.key[cur];
        const MotionKey& k1 = t.key[cur + 1];
        // The slope is added once a call to a starting scale of 1. Ring 1's y gains 4 / 5 = 0.8 on
        // calls 1 to 4, and call 5 moves on to the flat segment, so it settles at 4.2 and not at
        // the key's 4.
        wk->scale[k] += (k1.value - k0.value) / (f32)(k1.frame - k0.frame);
    }
}

static void shock_spark_main(Work* wk)
{
    if (++wk->timer > 30) {
        work_free(wk);
        return;
    }
    move_pos_spd(wk);
    // Thirty calls of 1/30 take trnsl from 1 to 0 just as the spark's life ends.
    wk->trnsl -= 0.033333335f;
}

void shock_set(const f32* pos)
{
    for (s32 r = 0; r < 4; r++) {
        Work* wk = ef_work(7, shock_main, SHOCK_DISP, efky_obj(66 + r));
        if (!wk) continue;
        wk->param = (u8)r;
        copy3(wk->pos, pos);
        copy3(wk->scale, shock_scale);
    }
    for (s32 i = 0; i < 10; i++) {
        Work* wk = ef_work(7, shock_spark_main, SPARK_DISP, efky_obj(70));
        if (!wk) continue;
        copy3(wk->pos, pos);
        copy3(wk->scale, shock_scale);
        wk->trnsl = 1.0f;
        // Ten sparks 36 degrees apart make a full circle, each with a speed of 10 outward and 30
        // to 49 upward.
        const s32 b = ef_deg_ang((f32)(36 * i));
        wk->spd[0] = nlSin(b) * 10.0f;
        wk->spd[1] = (f32)(nlRand() % 20 + 30);
        wk->spd[2] = nlCos(b) * 10.0f;
        // Sized to cancel the starting speed over the 30 calls that a spark lives.
        for (s32 k = 0; k < 3; k++) wk->acc[k] = -wk->spd[k] / 30.0f;
    }
}

/* ---- orbs ----------------------------------------------------------------------------- */

static void shock_orb_main(Work* wk)
{
    Work* o = wk->parent;
    s32 n = wk->timer + 1;
    // Forty steps of 9 degrees make one turn, so going from 39 back to 0 leaves no jump. param
    // sets the four orbs 90 degrees apart on the circle.
    if (n > 39) n = 0;
    wk->timer = (s16)n;
    if (o) {
        const s32 a = ef_deg_ang((f32)(90 * wk->param + 9 * n));
        wk->pos[0] = o->pos[0] + nlSin(a) * 50.0f;
        wk->pos[1] = o->pos[1] + 250.0f;
        wk->pos[2] = o->pos[2] + nlCos(a) * 50.0f;
    }
    wk->rot[1] += 3277;
    if (++wk->timer2 > 300) work_free(wk);
}

void shock_orbs_set(Work* obj)
{
    if (!obj) return;
    for (s32 i = 0; i < 4; i++) {
        Work* wk = ef_work(5, shock_orb_main, DF_TRANS | DF_ROT_Y, efky_obj(41));
        if (!wk) continue;
        wk->parent = obj;
        wk->param = (u8)i;
        copy3(wk->pos, obj->pos);
    }
}

/* ---- snapback flash ------------------------------------------------------------------- */

static void snap_flash0_main(Work* wk)
{
    const s32 c = wk->timer++;
    // The limit is tested before the table is read, which keeps c within the 41 entries, 0 to 40.
    if (c > 40) {
        work_free(wk);
        return;
    }
    wk->trnsl = snap_flash0_alpha[c];
}

static void snap_flash1_main(Work* wk)
{
    const s32 c = wk->timer++;
    if (c > 40) {
        work_free(wk);
        return;
    }
    if (c > 27) {
        wk->scale[0] += 0.41666666f;
        wk->scale[1] -= 0.16333334f;
        // Six steps bring y from 1 to about 0.02, and the floor holds it there; the seventh would
        // make it negative. x grows through all 13 calls, to about 6.4.
        if (wk->scale[1] < 0.02f) wk->scale[1] = 0.02f;
    }
    wk->trnsl = snap_flash1_alpha[c];
}

static void snap_flash2_main(Work* wk)
{
    const s32 c = wk->timer++;
    if (c > 21) {
        work_free(wk);
        return;
    }
    wk->model = efky_obj(snap_flash2_obj_tbl[c]);
    wk->trnsl = snap_flash2_alpha[c];
}

void snap_flash_set(const f32* pos)
{
    if (Work* wk = ef_work(8, snap_flash0_main, SNAP_DISP, efky_obj(220))) copy3(wk->pos, pos);
    if (Work* wk = ef_work(8, snap_flash1_main, SNAP_DISP_S, efky_obj(221))) {
        copy3(wk->pos, pos);
        copy3(wk->scale, shock_scale);
    }
    if (Work* wk = ef_work(8, snap_flash2_main, SNAP_DISP, efky_obj(snap_flash2_obj_tbl[0]))) {
        copy3(wk->pos, pos);
        wk->trnsl = 1.0f;
    }
}

/* ---- special start -------------------------------------------------------------------- */

static void sp_flash_main(Work* wk)
{
    const s32 c = wk->timer++;
    if (c > 20) {
        work_free(wk);
        return;
    }
    // Eight drops of 6 move the flash down 48. sp_ef_set starts it 10 above the given point, so it
    // comes to rest 38 below.
    if (c <= 7) wk->pos[1] -= 6.0f;
    for (f32& f : wk->fade_col) f = sp_flash_tbl[c];
}

static void sp_ring_main(Work* wk)
{
    // The ring is made with a null model and gets its picture only after this wait of seven calls.
    if (wk->timer < 7) {
        wk->timer++;
        return;
    }
    const s32 s = wk->timer2++;
    if (s > 10) {
        work_free(wk);
        return;
    }
    wk->model = efky_obj(170);
    for (f32& f : wk->fade_col) f = sp_ring_tbl[s];
    // Eleven steps take x and z from 1 to 2.5 and y from 1 to 0.5, while 11 x 2979 adds up to
    // about half a turn.
    wk->scale[0] += 0.13636364f;
    wk->scale[2] += 0.13636364f;
    wk->scale[1] -= 0.045454547f;
    wk->rot[1] -= 2979;
}

static void sp_burst_main(Work* wk)
{
    // Nine calls of waiting put the bursts two calls behind the ring.
    if (wk->timer < 9) {
        wk->timer++;
        return;
    }
    const s32 s = wk->timer2++;
    if (s > 10) {
        work_free(wk);
        return;
    }
    // param is the row and must stay within 0 to 2; the test above keeps s within the 11 columns.
    wk->model = efky_obj(sp_obj_tbl[wk->param][s]);
    wk->trnsl = sp_fade_tbl[s];
}

static Work* sp_part(const f32* pos, s32 dir, WorkFn* fn, u32 flags, void* model)
{
    Work* wk = ef_work(7, fn, flags, model);
    if (!wk) return nullptr;
    copy3(wk->pos, pos);
    wk->facing = (s16)dir;
    if (dir) wk->rot[1] += 0x8000;
    return wk;
}

void sp_ef_set(const f32* pos, s32 dir)
{
    if (Work* wk = sp_part(pos, dir, sp_flash_main, SP_FLASH_DISP, efky_obj(169))) {
        wk->pos[1] += 10.0f;
        wk->trnsl = 1.0f;
    }
    if (Work* wk = sp_part(pos, dir, sp_ring_main, SP_RING_DISP, nullptr)) {
        wk->trnsl = 1.0f;
        copy3(wk->scale, shock_scale);
    }
    for (s32 b = 0; b < 3; b++)
        if (Work* wk = sp_part(pos, dir, sp_burst_main, SNAP_DISP, nullptr)) wk->param = (u8)b;
}

/* ---- electric sparks ------------------------------------------------------------------ */

/* The spark's picture: its model (86 or 80) takes the UVs of the copy after it moved to the
   step's cell of the grid. */
static void elem3_ef_disp(Work* wk)
{
    const s32 m = wk->param ? 80 : 86;
    void* dst = efky_obj(m);
    void* src = efky_obj(m + 1);
    if (!dst || !src) return;
    const f32* d = elem3_uv_tbl[wk->timer & 15];
    // Sparks with the same param share the model written here. Reading from the copy each time
    // keeps the cell offsets from adding up from one call to the next.
    obj_uv_begin(src, dst);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        u += d[0];
        v -= d[1];
        obj_uv_put(&u, &v);
    }
}

// spd is not a speed here: it holds the spark's fixed offset from the fighter, chosen once in
// elem3_ef_set. z is the fighter's own.
static void elem3_follow(Work* wk, const Work* p)
{
    wk->pos[0] = p->pos[0] + wk->spd[0];
    wk->pos[1] = p->pos[1] + wk->spd[1];
    wk->pos[2] = p->pos[2];
}

static void elem3_ef_main(Work* wk)
{
    PlayerWork* p = static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
    switch (wk->routine_no[0]) {
    case ELEM_WAIT:
        // Spark i waits 8 x i calls, as the count falls only when the first two tests pass.
        // Without an owner, or with another elem_now, the spark starts at once.
        if (p && p->elem_now == 3 && wk->lw[1]-- != 0) return; /* staggered only when electric */
        wk->routine_no[0] = ELEM_INIT;
        obj_func_set(wk, elem3_ef_disp);
        return;
    case ELEM_INIT:
    case ELEM_MOVE: {
        if (wk->routine_no[0] == ELEM_INIT) {
            // param 0 reads entries 0 to 7 and param 1 entries 8 to 15, so timer must not pass 7
            // here.
            const s32 k = wk->param * 8 + wk->timer;
            wk->disp_on = 1;
            wk->timer2 = (s16)elem3_time_tbl[k];
            wk->trnsl = elem3_alpha_tbl[k];
            wk->routine_no[0] = ELEM_MOVE;
        }
        if (p) elem3_follow(wk, p);
        // The first countdown happens in the same call as the set-up, so a time of 2 lasts two
        // calls and the eight steps last 16. With starts 8 calls apart, neighbouring sparks
        // overlap.
        if (--wk->timer2 > 0) return;
        if (wk->timer >= 7) {
            wk->routine_no[0] = ELEM_OFF;
        } else {
            wk->timer++;
            wk->routine_no[0] = ELEM_INIT;
        }
        return;
    }
    case ELEM_OFF:
        // The draw function is removed and the object hidden one call before the record is freed.
        obj_func_set(wk, nullptr);
        wk->disp_on = 0;
        wk->routine_no[0] = ELEM_END;
        return;
    default:
        work_free(wk);
        return;
    }
}

Work* elem3_ef_set(PlayerWork* p)
{
    if (!p) return nullptr;
    Work* last = nullptr;
    const s32 w = (s32)((f32)p->box_front * p->scale[0] * 1.6666666f);
    const s32 h = (s32)((f32)p->box_top * p->scale[1] * 2.142857f);
    for (s32 i = 0; i < 5; i++) {
        const s32 v = Rnd() % 2;
        Work* wk = ef_work(7, elem3_ef_main, ELEM_DISP, efky_obj(v ? 80 : 86));
        // Stops at the first failure. Sparks already made carry on, and the last of them is
        // returned, or null if there is none.
        if (!wk) break;
        wk->disp_on = 0;
        wk->param = (u8)v;
        wk->param3 = (u8)i;
        wk->scale[0] = wk->scale[1] = 1.0f;
        wk->owner = p;
        wk->lw[1] = 8 * i;
        const u32 r1 = (u32)nlRand();
        const u32 r2 = (u32)nlRand();
        // The test on w keeps the modulo from dividing by zero when the box has no width. The low
        // bit of r1 then picks the side: with w = 100, 245 gives 45 and 244 gives -44.
        const s32 dx = w > 0 ? (s32)(r1 % (u32)w) : 0;
        wk->spd[0] = (f32)(r1 & 1 ? dx : -dx);
        wk->spd[1] = (f32)(h > 0 ? (s32)(r2 % (u32)h) : 0);
        elem3_follow(wk, p);
        for (s32 k = 0; k < 3; k++) wk->rot[k] = nlRand() & 1 ? 0 : 0x8000;
        last = wk;
    }
    return last;
}

void thunder_spark_set(PlayerWork* p)
{
    elem3_ef_set(p);
}
} /* namespace GAME_NS */
