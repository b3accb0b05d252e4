/* The objects of the company logo scene (list 5, models of the logo file) and of the title
   (list 11, models of the title file): each has its set-up and its per-frame routine, and
   moves along key tables of its own. The title counter is the system record's wait_cnt2. */
#include "game/attract.h"
#include "game/obj_uv.h"
#include "game/system.h"
#include "game/tex_load.h"

#include <cmath>

namespace GAME_NS {
// Builds and moves the objects of the logo scene and the title. Each set-up takes a work record
// through at_new, gives it a model, draw flags and a per-frame routine, and returns null when it
// gets no record. The routines keep their state in that record: routine_no holds the step, and for
// keyed objects timer counts frames within a stretch and timer2 the keys passed. Logo pieces and
// letters add small differences each frame, then snap to the exact key. The letters, the title
// logo and its glows also wait for values of the title counter.
enum { AT01_KEYS = 49, AT03_LETTERS = 12, AT03_SPARKLES = 6 };

// Half a unit is added before the cast, and the mask folds a negative angle into one turn: 90
// gives 16384 and -110 gives 45512.
s32 at_deg(f32 deg)
{
    return (s32)(deg * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

static f32 sin_deg(f32 deg)
{
    return std::sin(deg * 3.14159265f / 180.0f);
}

/* Every key frame of the logo scene: 0, 5, ... 240. */
static s16 at01_time(s32 k)
{
    return (s16)(5 * k);
}

struct Vec3 {
    f32 x, y, z;
};

/* The logo's main piece turns from its start attitude to face the viewer: the attitude at
   the given keys, and in between the values eased along straight lines between them. */
static const struct {
    s8 key;
    Vec3 rot;
} at01_ef0_rot_key[] = {
    {0, {-217.35f, -60.46f, 142.60f}}, {10, {-185.53f, -51.61f, 121.72f}},
    {24, {-99.19f, -27.59f, 65.07f}},  {40, {-12.09f, -3.36f, 7.93f}},
    {46, {-0.26f, -0.07f, 0.17f}},     {47, {0.0f, 0.0f, 0.0f}},
};

// Finds the pair of table keys around k and blends them by t. For k = 12 these are keys 10 and 24,
// with t = 2/14. A k that falls on a later key gives t = 1, which is that key's own attitude.
static Vec3 at01_ef0_rot(s32 k)
{
    // This return also keeps the search below inside the table, as k is at most 46 from here on.
    if (k >= 47) return {0, 0, 0};
    s32 i = 0;
    while (at01_ef0_rot_key[i + 1].key < k) i++;
    const auto &a = at01_ef0_rot_key[i], &b = at01_ef0_rot_key[i + 1];
    const f32 t = (f32)(k - a.key) / (f32)(b.key - a.key);
    return {a.rot.x + (b.rot.x - a.rot.x) * t, a.rot.y + (b.rot.y - a.rot.y) * t,
            a.rot.z + (b.rot.z - a.rot.z) * t};
}

/* The seven pieces' positions: all at x 0 and y -6.8 (piece 6 drops from above); z slides
   from the front to its place. */
static Vec3 at01_ef1_pos(s32 piece, s32 k)
{
    // The three rows hold z at keys 0, 24 and 46. Pieces 0, 4 and 6 have equal values in the last
    // two, so they rest from key 24 on.
    static const f32 z0[7] = {62.25f, 71.0f, 67.58f, 71.0f, 62.25f, 71.0f, -85.62f};
    static const f32 z24[7] = {-4.0f, 0.42f, -2.9f, 2.35f, -4.0f, -1.02f, 13.7f};
    static const f32 z_end[7] = {-4.0f, -4.0f, -4.0f, -4.0f, -4.0f, -4.0f, 13.7f};
    // The slide ends at key 46; the clamp holds a piece in place for keys 47 and 48.
    if (k > 46) k = 46;
    f32 z, y = -6.8f;
    if (k <= 24) {
        // Piece 1 at key 12 has t = 0.5, which puts z at 35.71, halfway from 71 to 0.42.
        const f32 t = (f32)k / 24.0f;
        z = z0[piece] + (z24[piece] - z0[piece]) * t;
        if (piece == 6) y = 89.64f + (-6.8f - 89.64f) * t;
    } else {
        const f32 t = (f32)(k - 24) / 22.0f;
        z = z24[piece] + (z_end[piece] - z24[piece]) * t;
    }
    return {0.0f, y, z};
}

// Model number by part. On the title parts 0 to 2 start at counter 350 and parts 3 and 4 at 400;
// the coin screen starts all five together.
static const u8 at03_ef0_obj_tbl[5] = {1, 2, 3, 30, 31};

// Start and resting position of each letter. x falls for letters 0 to 5 and rises for letters 6 to
// 11, so the two groups fly in from opposite sides.
static const Vec3 at03_ef2_pos_tbl[AT03_LETTERS][2] = {
    {{123.5f, 78.3f, 16.0f}, {4.0f, 7.4f, -141.3f}},
    {{142.6f, 88.3f, 16.0f}, {23.1f, 7.4f, -141.3f}},
    {{164.6f, 98.3f, 16.0f}, {45.6f, 7.4f, -141.3f}},
    {{183.6f, 108.3f, 16.0f}, {64.4f, 7.4f, -141.3f}},
    {{203.7f, 118.3f, 16.0f}, {85.1f, 7.4f, -141.3f}},
    {{227.8f, 128.3f, 16.0f}, {109.5f, 7.4f, -141.3f}},
    {{-204.8f, 78.3f, -8.0f}, {-102.3f, 50.8f, -141.3f}},
    {{-182.6f, 78.3f, -8.0f}, {-79.7f, 50.8f, -141.3f}},
    {{-163.0f, 78.3f, -8.0f}, {-59.6f, 50.8f, -141.3f}},
    {{-146.7f, 78.3f, -8.0f}, {-43.5f, 50.8f, -141.3f}},
    {{-130.4f, 78.3f, -8.0f}, {-26.65f, 50.8f, -141.3f}},
    {{-114.1f, 78.3f, -8.0f}, {-9.9f, 50.8f, -141.3f}},
};
/* Key 2 of every letter: key 1's position at normal depth. */
static const Vec3 at03_ef2_scale_tbl[3] = {{1, 1, 10}, {1, 1, 10}, {1, 1, 1}};
// Frames in each of the two stretches between the three keys; timer2 is the index and must stay
// below 2 while the letter moves.
static const s16 at03_ef2_time_tbl[2] = {20, 30};

static const Vec3 at03_ef3_pos_tbl[AT03_SPARKLES] = {
    {-65, -45, -149.5f}, {52, -40, -149.5f}, {70, 50, -149.5f},
    {-58, -5, -149.5f},  {70, 28, -149.5f},  {67, -32, -149.5f},
};
static const f32 at03_ef3_scale_tbl[AT03_SPARKLES] = {0.7f, 0.5f, 0.85f, 1.0f, 0.5f, 0.6f};

// The routines read fade_col[0] back as the brightness of the whole object, so the three colours
// have to be changed together.
static void fade_all(Work* wk, f32 c)
{
    wk->fade_col[0] = wk->fade_col[1] = wk->fade_col[2] = c;
}

static void set_pos(Work* wk, const Vec3& p)
{
    wk->pos[0] = p.x;
    wk->pos[1] = p.y;
    wk->pos[2] = p.z;
}

// Sets the unit scale but not the timers, the step or the position. The routines count on timers
// and steps starting at 0, and a set-up that needs a position writes it afterwards.
static Work* at_new(u8 list, WorkFn* fn, const ModelFile* file, s32 model, u32 flags)
{
    Work* wk = work_get(nullptr, list, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->routine = fn;
    wk->model = obj_model(file, model);
    wk->disp_flags = flags;
    wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
    return wk;
}

static s16 title_cnt()
{
    return Sys->wait_cnt2;
}

/* ---- the logo scene ---- */

static void at01_ef0_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    const s32 k = wk->timer2;
    const s32 n = at01_time(k + 1) - at01_time(k);
    const Vec3 a = at01_ef0_rot(k), b = at01_ef0_rot(k + 1);
    // From key 0 to 1, x turns 3.182 degrees in 5 frames, so 116 units a frame. A negative step
    // comes back from at_deg as a large positive one, which is the same turn modulo 65536.
    wk->rot[0] += at_deg((b.x - a.x) / (f32)n);
    wk->rot[1] += at_deg((b.y - a.y) / (f32)n);
    wk->rot[2] += at_deg((b.z - a.z) / (f32)n);
    if (++wk->timer < n) return;
    wk->timer = 0;
    // The frame steps are rounded to whole units, so the key's own attitude replaces their sum.
    wk->rot[0] = at_deg(b.x);
    wk->rot[1] = at_deg(b.y);
    wk->rot[2] = at_deg(b.z);
    // Stops at key 48, the last of the 49, as the next pass would ask for a key beyond it. The 48
    // stretches of 5 frames take 240 frames.
    if (++wk->timer2 >= AT01_KEYS - 1) wk->routine_no[0] = 1;
}

Work* at01_ef0_set()
{
    Work* wk = at_new(5, at01_ef0_main, obj_dm09, 0, DF_ROT_X | DF_ROT_Y | DF_ROT_Z | DF_SCR_FADE);
    if (!wk) return nullptr;
    // The routine only adds differences, so the object must start at key 0's attitude.
    const Vec3 r = at01_ef0_rot(0);
    wk->rot[0] = at_deg(r.x);
    wk->rot[1] = at_deg(r.y);
    wk->rot[2] = at_deg(r.z);
    return wk;
}

// Same scheme as at01_ef0_main, applied to the position; param tells which piece's path to follow.
static void at01_ef1_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    const s32 k = wk->timer2, piece = wk->param;
    const f32 n = (f32)(at01_time(k + 1) - at01_time(k));
    const Vec3 a = at01_ef1_pos(piece, k), b = at01_ef1_pos(piece, k + 1);
    wk->pos[0] += (b.x - a.x) / n;
    wk->pos[1] += (b.y - a.y) / n;
    wk->pos[2] += (b.z - a.z) / n;
    if (++wk->timer < (s16)n) return;
    wk->timer = 0;
    set_pos(wk, b);
    if (++wk->timer2 >= AT01_KEYS - 1) wk->routine_no[0] = 1;
}

// Piece numbers 0 to 6 map to models 1 to 7, since model 0 is the main piece.
Work* at01_ef1_set(s32 piece)
{
    if (piece < 0 || piece > 6) return nullptr;
    Work* wk = at_new(5, at01_ef1_main, obj_dm09, piece + 1, DF_TRANS | DF_SCR_FADE);
    if (!wk) return nullptr;
    wk->param = (u8)piece;
    set_pos(wk, at01_ef1_pos(piece, 0));
    return wk;
}

// A piece that gets no record is left out and the rest still run; the result speaks for the main
// piece only.
Work* at01_ef_set_all()
{
    Work* main = at01_ef0_set();
    for (s32 piece = 0; piece < 7; piece++) at01_ef1_set(piece);
    return main;
}

/* ---- the title ---- */

static void at03_ef0_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    // Counting from 0, the object reaches 1 in five frames.
    wk->trnsl += 0.2f;
    if (wk->trnsl >= 1.0f) {
        wk->trnsl = 1.0f;
        wk->routine_no[0] = 1;
    }
}

Work* at03_ef0_set(s32 part)
{
    if (part < 0 || part > 4) return nullptr;
    Work* wk = at_new(11, at03_ef0_main, obj_dm07, at03_ef0_obj_tbl[part], DF_TRNSL | DF_SCR_FADE);
    if (wk) wk->param = (u8)part;
    return wk;
}

/* A backdrop's texture drifts along a diagonal: every vertex of the drawn model takes the
   coordinates of the untouched source model's vertex plus the offset. */
static void uv_drift(Work* wk, s32 src_model, f32 du, f32 dv)
{
    if (++wk->timer >= 360) wk->timer = 0;
    // Step 200 would be an offset of 1.0, one whole texture, so on a repeating texture going back
    // to 0 shows no jump.
    if (++wk->timer2 >= 200) wk->timer2 = 0;
    void* src = obj_model(obj_dm07, src_model);
    void* dst = wk->model;
    if (!src || !dst) return;
    const f32 o = 0.005f * (f32)wk->timer2;
    obj_uv_begin(src, dst);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        // The offset is added to the source's coordinates, not to last frame's result, so nothing
        // accumulates. At timer2 = 50 the shift is 0.25 in each direction.
        u += du * o;
        v += dv * o;
        obj_uv_put(&u, &v);
    }
}

// Model 6 is the untouched source for model 5, which is the one drawn and rewritten.
static void at03_ef1_main(Work* wk)
{
    uv_drift(wk, 6, 1.0f, 1.0f);
}

Work* at03_ef1_set()
{
    Work* wk = at_new(11, at03_ef1_main, obj_dm07, 5, DF_SCR_FADE);
    if (wk && wk->model) obj_uv_clear(wk->model);
    return wk;
}

static void at03_ef5_main(Work* wk)
{
    // Uses the pair 8 and 7, with u running against the other backdrop's drift.
    uv_drift(wk, 8, -1.0f, 1.0f);
}

Work* at03_ef5_set()
{
    Work* wk = at_new(11, at03_ef5_main, obj_dm07, 7, 0);
    if (wk && wk->model) obj_uv_clear(wk->model);
    return wk;
}

// Keys 1 and 2 share a position, so during the second stretch only the scale changes.
static const Vec3& letter_key(s32 letter, s32 k)
{
    return at03_ef2_pos_tbl[letter][k == 0 ? 0 : 1];
}

// Step 0 flies the letter in, step 1 waits for the title's flash, and the last step fades it out
// and frees it.
static void at03_ef2_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0: {
        const s32 k = wk->timer2, letter = wk->param;
        const f32 n = (f32)at03_ef2_time_tbl[k];
        const Vec3 &a = letter_key(letter, k), &b = letter_key(letter, k + 1);
        const Vec3 &sa = at03_ef2_scale_tbl[k], &sb = at03_ef2_scale_tbl[k + 1];
        wk->pos[0] += (b.x - a.x) / n;
        wk->pos[1] += (b.y - a.y) / n;
        wk->pos[2] += (b.z - a.z) / n;
        wk->scale[0] += (sb.x - sa.x) / n;
        wk->scale[1] += (sb.y - sa.y) / n;
        // The depth scale stays at 10 for the first 20 frames, then falls by 0.3 a frame for 30
        // frames.
        wk->scale[2] += (sb.z - sa.z) / n;
        if (++wk->timer < (s16)n) return;
        wk->timer = 0;
        set_pos(wk, b);
        wk->scale[0] = sb.x;
        wk->scale[1] = sb.y;
        wk->scale[2] = sb.z;
        if (++wk->timer2 < 2) return;
        wk->routine_no[0] = 1;
        /* quirk: the depth scale ends at 0, which flattens the letter entirely */
        wk->scale[2] = 0.0f;
        return;
    }
    case 1:
        // Counter 350 is also when the flash starts. The last letter starts at 290 and needs 50
        // frames, so it is in place by then.
        if (title_cnt() <= 349) return;
        fade_all(wk, 1.0f);
        wk->routine_no[0] = 2;
        return;
    default:
        fade_all(wk, wk->fade_col[0] - 0.025f);
        // The fade runs from counter 351, and its 40 steps of 0.025 bring the colour down to about
        // 0 at 390, when the record is freed.
        if (title_cnt() > 389) work_free(wk);
        return;
    }
}

Work* at03_ef2_set(s32 letter)
{
    if (letter < 0 || letter >= AT03_LETTERS) return nullptr;
    Work* wk = at_new(11, at03_ef2_main, obj_dm07, letter + 11,
                      DF_TRANS | DF_SCALE | DF_FADE | DF_SCR_FADE);
    if (!wk) return nullptr;
    wk->param = (u8)letter;
    set_pos(wk, letter_key(letter, 0));
    wk->scale[0] = at03_ef2_scale_tbl[0].x;
    wk->scale[1] = at03_ef2_scale_tbl[0].y;
    wk->scale[2] = at03_ef2_scale_tbl[0].z;
    fade_all(wk, 0.8f);
    return wk;
}

static void at03_ef3_main(Work* wk)
{
    wk->model = obj_model(obj_dm07, 26);
    wk->scale[0] += 0.04f;
    wk->scale[1] += 0.04f;
    // Brightness follows half a sine wave: 0 at the first frame, full at timer 30, and nearly 0
    // again at 59, just before the record is freed.
    fade_all(wk, sin_deg(3.0f * (f32)wk->timer));
    if (++wk->timer >= 60) work_free(wk);
}

Work* at03_ef3_set(s32 sparkle)
{
    if (sparkle < 0 || sparkle >= AT03_SPARKLES) return nullptr;
    Work* wk = at_new(11, at03_ef3_main, obj_dm07, 26,
                      DF_TRANS | DF_ROT_Z | DF_SCALE | DF_FADE | DF_SCR_FADE);
    if (!wk) return nullptr;
    wk->param = (u8)sparkle;
    set_pos(wk, at03_ef3_pos_tbl[sparkle]);
    wk->scale[0] = wk->scale[1] = at03_ef3_scale_tbl[sparkle];
    return wk;
}

// Two steps run side by side: routine_no[0] for the flight and routine_no[1] for the brightening,
// so neither waits for the other.
static void at03_ef4_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        const f32 t = (f32)wk->timer;
        // The factors are the whole travel over 270 frames: z covers 370, the angles 110 degrees
        // and the depth scale 2. The end values are then written exactly. The flight ends at
        // counter 180, shortly before the first letter at 188.
        wk->pos[2] = 1.3703704f * t - 524.0f;
        wk->rot[0] = wk->rot[1] = wk->rot[2] = at_deg(0.4074074f * t - 110.0f);
        wk->scale[2] = 3.0f - 0.0074074073f * t;
        if (++wk->timer >= 270) {
            wk->routine_no[0] = 1;
            wk->pos[2] = -154.0f;
            wk->rot[0] = wk->rot[1] = wk->rot[2] = 0;
            wk->scale[2] = 1.0f;
        }
    }
    switch (wk->routine_no[1]) {
    case 0:
        if (title_cnt() >= 380) wk->routine_no[1] = 1;
        break;
    case 1:
        // From 0.3 this takes about seven frames, so the logo is lit before the glows begin to
        // fade at 400.
        fade_all(wk, wk->fade_col[0] + 0.1f);
        if (wk->fade_col[0] >= 1.0f) {
            fade_all(wk, 1.0f);
            wk->routine_no[1] = 2;
        }
        break;
    default:
        break;
    }
}

Work* at03_ef4_set()
{
    Work* wk = at_new(11, at03_ef4_main, obj_dm07, 0,
                      DF_TRANS | DF_ROT_X | DF_ROT_Y | DF_SCALE | DF_FADE | DF_SCR_FADE);
    if (!wk) return nullptr;
    set_pos(wk, {0.0f, -0.6f, -524.0f});
    wk->rot[0] = at_deg(-110.0f);
    wk->scale[2] = 3.0f;
    fade_all(wk, 0.3f);
    at03_ef4_glow0(wk);
    at03_ef4_glow1(wk);
    return wk;
}

/* Both glows follow the logo through its matrix and fade out once the logo is lit. */
static void at03_ef4_glow_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0:
        if (title_cnt() > 399) wk->routine_no[0] = 1;
        break;
    case 1:
        fade_all(wk, wk->fade_col[0] - 0.01f);
        if (wk->fade_col[0] <= 0.0f) {
            fade_all(wk, 0.0f);
            wk->routine_no[0] = 2;
        }
        break;
    default:
        work_free(wk);
        break;
    }
}

static Work* glow_set(Work* logo, s32 model, u32 flags)
{
    if (!logo) return nullptr;
    Work* wk = at_new(11, at03_ef4_glow_main, obj_dm07, model, flags);
    if (!wk) return nullptr;
    wk->parent = logo;
    // The glow keeps a pointer into the logo's record, so the logo must outlive it; the logo's
    // routine does not free itself.
    wk->parent_matrix = &logo->matrix;
    fade_all(wk, 1.0f);
    return wk;
}

Work* at03_ef4_glow0(Work* logo)
{
    return glow_set(logo, 32, DF_ENVMAP | DF_FADE | DF_SCR_FADE);
}

Work* at03_ef4_glow1(Work* logo)
{
    return glow_set(logo, 33, DF_FADE | DF_SCR_FADE);
}

static void at03_ef6_main(Work* wk)
{
    fade_all(wk, wk->fade_col[0] - 0.05f);
    if (wk->fade_col[0] <= 0.0f) work_free(wk);
}

Work* at03_ef6_set()
{
    Work* wk = at_new(11, at03_ef6_main, obj_dm07, 10, DF_FADE | DF_SCR_FADE);
    if (wk) fade_all(wk, 1.0f);
    return wk;
}

static void at03_ef7_main(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        fade_all(wk, wk->fade_col[0] + 0.01f);
        if (wk->fade_col[0] >= 0.75f) {
            fade_all(wk, 0.75f);
            wk->routine_no[0] = 1;
        }
        return;
    }
    // The pulse starts at sine 0, which continues from 0.75 without a jump, then swings between
    // 0.5 and 1.0. At 5 degrees a frame one swing takes 72 frames.
    fade_all(wk, 0.75f + 0.25f * sin_deg((f32)wk->timer));
    wk->timer += 5;
    if (wk->timer > 359) wk->timer = 0;
}

Work* at03_ef7_set()
{
    return at_new(11, at03_ef7_main, obj_dm07, 9, DF_FADE | DF_SCR_FADE);
}

static void at03_ef8_main(Work*) {}

// Shows the logo model at the place where at03_ef4_main ends its flight, for the coin screen,
// which has no flight.
Work* at03_ef8_set()
{
    Work* wk = at_new(11, at03_ef8_main, obj_dm07, 0, DF_TRANS | DF_SCR_FADE);
    if (wk) set_pos(wk, {0.0f, -0.6f, -154.0f});
    return wk;
}
} /* namespace GAME_NS */
