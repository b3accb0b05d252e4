/* The opening scene of the attract: 1723 frames of models of the opening's model file that
   appear on a fixed timeline, move along key tracks and fade in and out, seen by a camera on
   key tracks of its own; in two passes the name plates of the roster fly past, dark for the
   characters still locked. One frame counter (wait_cnt2) drives it all.

   The scene data below is this program's own: a short scene in the formats the engine
   reads, with a piece of every kind the engine treats apart and a track of every layout. */
#include "game/am_load.h"
#include "game/attract.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {
enum {
    AT02_OBJ = 40,
    AT02_END = 1722, /* the last frame of the scene */
    AT02_NAMES = 28,
    AT02_PLATES = 5,
    AT02_PLATE_SLOT = 13,
    AT02_PLATE_KIND = 55,
    AT02_CHARS = 59,
};

/* Key flags: which values a track's keys carry. */
enum { KEY_POS = 1, KEY_ANG = 2, KEY_SCALE = 4 };
/* Key frames that end a track: -1 the end, -2 the last segment again, -3 a 60-frame hold. */
enum { KEY_END = -1, KEY_REPEAT = -2, KEY_HOLD = -3 };

struct At02Key {
    s16 frame;
    s16 ang;    /* degrees: z, or y with position keys (flags 3) */
    f32 pos[3]; /* tenths of a unit */
    f32 scale[2];
};

/* A key of the two closing objects' own tracks: kind 40 reads the depth (pos z) and the
   scale, kind 39 a step of the position a frame, the z angle and the position. */
struct At02CloseKey {
    s16 frame;
    s16 ang;     /* degrees, z */
    f32 step[3]; /* tenths a frame */
    f32 pos[3];  /* tenths */
    f32 scale[2];
};

struct At02Rec {
    u16 start; /* 0xFFFF ends the list */
    u8 kind;   /* model of the opening's model list */
    u8 flags;  /* key flags */
    f32 bright;
    f32 pos[3]; /* tenths */
    const At02Key* track;
    u8 slot;
    const At02CloseKey* close; /* kinds 39 and 40: their own track */
};

struct At02CamKey {
    s16 frame;
    f32 eye[3], target[3]; /* tenths */
};

/* What the script does to a scene object at a frame. */
enum { STEP_PLACE, STEP_HIDE, STEP_SHOW };
struct At02Step {
    s16 frame;
    u8 op;
    u8 slot;
    f32 pos[3]; /* tenths, for STEP_PLACE */
};

/* ---- the scene's data ---- */

/* Position keys (flags 1). */
static const At02Key trk_drift[] = {
    {0, 0, {0, 0, -30}, {}},
    {240, 0, {0, 0, -25}, {}},
    {-1, 0, {}, {}},
};
static const At02Key trk_cross[] = {
    {0, 0, {-7, 1, -70}, {}},
    {300, 0, {7, 1, -60}, {}},
    {-1, 0, {}, {}},
};
static const At02Key trk_cross2[] = {
    {0, 0, {7, -1, -70}, {}},
    {300, 0, {-7, -1, -60}, {}},
    {-1, 0, {}, {}},
};
static const At02Key trk_float[] = {
    {0, 0, {5, 5, -60}, {}},
    {200, 0, {5, 3, -55}, {}},
    {-1, 0, {}, {}},
};
static const At02Key trk_near[] = {
    {0, 0, {0, -3, -30}, {}},
    {60, 0, {0, -3, -25}, {}},
    {-1, 0, {}, {}},
};
/* z angle keys (flags 2), the last turn again and again. */
static const At02Key trk_spin[] = {
    {0, 0, {}, {}},
    {120, 360, {}, {}},
    {-2, 0, {}, {}},
};
/* y angle and position keys (flags 3): a rise, a 60-frame hold, a turn upward. */
static const At02Key trk_rise[] = {
    {0, 0, {0, -8, -20}, {}},   {90, 30, {0, 0, -20}, {}},  {-3, 0, {}, {}},
    {150, 30, {0, 0, -20}, {}}, {240, 60, {0, 2, -20}, {}}, {-1, 0, {}, {}},
};
/* Scale keys (flags 4). */
static const At02Key trk_grow[] = {
    {0, 0, {}, {0.2f, 0.2f}},
    {60, 0, {}, {1, 1}},
    {-1, 0, {}, {}},
};
/* Position and scale keys (flags 5). */
static const At02Key trk_swell[] = {
    {0, 0, {6, -3, -50}, {0.5f, 0.5f}},
    {120, 0, {6, -1, -45}, {1.2f, 1.2f}},
    {-1, 0, {}, {}},
};
static const At02Key trk_swell2[] = {
    {0, 0, {0, 4, -45}, {0.5f, 0.5f}},
    {150, 0, {0, 2, -40}, {1, 1}},
    {-1, 0, {}, {}},
};
/* z angle and scale keys (flags 6), the last segment repeated. */
static const At02Key trk_turn[] = {
    {0, 0, {}, {1, 1}},
    {120, 180, {}, {1.2f, 1.2f}},
    {240, 360, {}, {1, 1}},
    {-2, 0, {}, {}},
};

/* The closing objects: a plate that comes in from the depth and grows (kind 40), and one
   that slides in turning and comes to rest (kind 39). */
static const At02CloseKey trk_close_depth[] = {
    {0, 0, {}, {0, -3, -60}, {0.3f, 0.3f}},
    {90, 0, {}, {0, -3, -12}, {1, 1}},
    {-1, 0, {}, {}, {}},
};
static const At02CloseKey trk_close_path[] = {
    {0, 0, {0.05f, 0, 0}, {-6, -4, -12}, {}},
    {60, 90, {0.02f, 0.01f, 0}, {-3, -4, -12}, {}},
    {120, 0, {}, {-1.8f, -3.4f, -12}, {}},
    {-1, 0, {}, {}, {}},
};

/* Records 9 to 11 live 80 frames, record 12 90, the others 240 (kinds 10 to 12 go when their
   life runs out). In start-frame order. */
static const At02Rec at02_rec[] = {
    {0, 0, 1, 0.0f, {0, 0, -30}, trk_drift, 0, nullptr},
    {30, 1, 6, 0.0f, {0, 0, -40}, trk_turn, 1, nullptr},
    {110, 2, 3, 0.0f, {0, -8, -20}, trk_rise, 2, nullptr},
    {150, 31, 2, 0.4f, {-6, 3, -45}, trk_spin, 3, nullptr}, /* dim until 523 */
    {200, 34, 5, 0.0f, {6, -3, -50}, trk_swell, 4, nullptr},
    {230, 29, 4, 0.0f, {2, 4, -40}, trk_grow, 22, nullptr},
    {240, 30, 4, 0.0f, {-2, 4, -40}, trk_grow, 23, nullptr},
    {260, 52, 0, 0.0f, {-3, -4, -35}, nullptr, 24, nullptr},
    {280, 54, 0, 0.0f, {3, -4, -35}, nullptr, 25, nullptr},
    {300, 10, 4, 1.0f, {4, 2, -30}, trk_grow, 9, nullptr},
    {320, 11, 4, 1.0f, {-4, 2, -30}, trk_grow, 10, nullptr},
    {340, 12, 4, 1.0f, {0, -2, -30}, trk_grow, 11, nullptr},
    {360, 13, 0, 1.0f, {0, 0, -50}, nullptr, 12, nullptr},
    {400, 47, 4, 1.0f, {5, -5, -40}, trk_grow, 6, nullptr},
    {420, 14, 0, 1.0f, {0, -3, -40}, nullptr, 5, nullptr},
    {430, 16, 0, 1.0f, {3, -3, -40}, nullptr, 7, nullptr},
    {483, 20, 1, 0.0f, {-7, 1, -70}, trk_cross, 20, nullptr},
    {500, 32, 0, 0.4f, {-5, 5, -60}, nullptr, 19, nullptr}, /* dim until 1000 */
    {620, 37, 1, 0.0f, {5, 5, -60}, trk_float, 18, nullptr},
    {700, 43, 0, 1.0f, {-3, 0, -50}, nullptr, 33, nullptr},
    {710, 43, 0, 1.0f, {3, 0, -50}, nullptr, 34, nullptr},
    {900, 25, 5, 0.0f, {0, 4, -45}, trk_swell2, 26, nullptr},
    {970, 22, 1, 0.0f, {7, -1, -70}, trk_cross2, 21, nullptr},
    {1100, 29, 4, 0.0f, {2, 0, -40}, trk_grow, 27, nullptr},
    {1110, 30, 4, 0.0f, {-2, 0, -40}, trk_grow, 28, nullptr},
    {1467, 25, 1, 0.0f, {0, -3, -30}, trk_near, 12, nullptr},
    {0xFFFF, 0, 0, 0.0f, {}, nullptr, 0, nullptr},
};
/* The two closing objects, started by the script at 1547 and 1557, a quarter lit. */
static const At02Rec at02_close_rec[2] = {
    {1547, 40, 0, 0.25f, {0, -3, -60}, nullptr, 35, trk_close_depth},
    {1557, 39, 0, 0.25f, {-6, -4, -12}, nullptr, 36, trk_close_path},
};

/* The script's moves of scene objects: the blue part brings two pieces to new places, the
   black one puts three away, the red one moves two and hides two, the second white one
   brings three back and the last black one two more. */
static const At02Step at02_step[] = {
    {483, STEP_PLACE, 0, {-8, 2, -40}}, {483, STEP_PLACE, 3, {8, -2, -45}},
    {838, STEP_HIDE, 18, {}},           {838, STEP_HIDE, 19, {}},
    {838, STEP_HIDE, 24, {}},           {970, STEP_PLACE, 2, {-5, -2, -30}},
    {970, STEP_PLACE, 4, {5, 2, -30}},  {970, STEP_HIDE, 0, {}},
    {970, STEP_HIDE, 25, {}},           {1050, STEP_SHOW, 0, {}},
    {1050, STEP_SHOW, 24, {}},          {1050, STEP_SHOW, 25, {}},
    {1327, STEP_SHOW, 18, {}},          {1327, STEP_SHOW, 19, {}},
};

/* z angles taken in turn by models 29 and 30 */
static const s16 at02_ang[] = {30, -30, 60, -60};

static const At02CamKey at02_cam_a[] = {
    {0, {0, 0, 0}, {0, 0, -15}}, {235, {6.68f, 0, -7.36f}, {6.68f, 0, -15}}, {-1, {}, {}}};
static const At02CamKey at02_cam_b[] = {
    {0, {6.68f, 0, -7.36f}, {0, 0, -15}}, {80, {0, 2, -5}, {0, 0, -15}}, {-1, {}, {}}};
static const At02CamKey at02_cam_c[] = {
    {0, {0, 0, 0}, {-10, 0, -40}}, {277, {0, 0, -30}, {-10, 0, -70}}, {-1, {}, {}}};
static const At02CamKey at02_cam_d[] = {
    {0, {0, 0, 0}, {10, 0, -40}}, {275, {0, 0, -30}, {10, 0, -70}}, {-1, {}, {}}};
static const At02CamKey at02_cam_e[] = {
    {0, {0, 2, 0}, {0, 0, -15}}, {132, {0, 0, -3}, {0, 0, -15}}, {-1, {}, {}}};
static const At02CamKey at02_cam_f[] = {
    {0, {0, 0, 5}, {0, 0, -15}}, {80, {0, 0, 0}, {0, 0, -15}}, {-1, {}, {}}};
static const At02CamKey at02_cam_g[] = {
    {0, {0, -3, -5}, {0, -3, -15}}, {255, {0, -3, -2}, {0, -3, -15}}, {-1, {}, {}}};
static const At02CamKey* const at02_cam_keys[] = {at02_cam_a, at02_cam_b, at02_cam_d, at02_cam_e,
                                                  at02_cam_f, at02_cam_c, at02_cam_g};

static const u8 at02_name_ord0[AT02_NAMES] = {19, 20, 21, 18, 16, 17, 0,  34, 2,  1,
                                              4,  5,  55, 30, 58, 32, 39, 35, 36, 33,
                                              37, 38, 27, 3,  31, 56, 29, 28};
static const u8 at02_name_ord1[AT02_NAMES] = {23, 22, 6,  57, 12, 11, 9,  8,  10, 15,
                                              14, 13, 40, 41, 52, 54, 50, 43, 46, 51,
                                              53, 49, 42, 7,  44, 45, 47, 48};

struct At02NamePos {
    f32 pos[3]; /* tenths */
    f32 scale;
};

/* Names of the first pass stand to the right of the camera's path and those of the second to
   its left, deeper along the path in their order of appearance. */
static At02NamePos at02_name_pos(s32 c)
{
    for (s32 i = 0; i < AT02_NAMES; i++) {
        if (at02_name_ord0[i] == c) return {{4.0f, (i & 1) ? 1.0f : -1.0f, -8.0f - 1.0f * i}, 1.0f};
        if (at02_name_ord1[i] == c)
            return {{-4.0f, (i & 1) ? 1.0f : -1.0f, -8.0f - 1.0f * i}, 1.0f};
    }
    return {{0, 0, -100.0f}, 1.0f};
}

/* ---- the scene's state ---- */

struct At02Obj {
    const At02Key* key; /* the current key */
    const At02Key* track;
    const At02CloseKey* close; /* the current key of a closing object */
    f32 pos_step[3], scale_step[2];
    s32 ang_step;
    s16 left; /* frames left in the key */
    s16 life;
    u8 fade_mode; /* 0 none, 1 fading in, 2 fading out */
    u8 uv_cnt;    /* kind 52: the v shift in steps of 0.02, 0 to 50 */
};

struct At02Cam {
    const At02CamKey* key;
    f32 eye[3], target[3];
    f32 eye_step[3], target_step[3];
    s16 left;
    u8 next_track;
    s32 fov;
};

static GAME_VAR Cptr<Work> at02_w[AT02_OBJ];
static GAME_VAR Cptr<Work> at02_cam_w;
static GAME_VAR At02Obj at02_obj[AT02_OBJ];
static GAME_VAR At02Cam at02_cam;
static GAME_VAR u32 at02_back[2];
static GAME_VAR s32 at02_rec_no, at02_ang_no, at02_name_no;

static s32 frame_no()
{
    return Sys->wait_cnt2;
}

static void obj_stop(Work* wk)
{
    wk->be_flag = 0;
    wk->disp_on = 0;
}

static void fade_all(Work* wk, f32 c)
{
    wk->fade_col[0] = wk->fade_col[1] = wk->fade_col[2] = c;
}

/* ---- key tracks ---- */

/* Takes the key at the object's track pointer: its values, and the steps to the next key. */
static void at02_key_step(Work* wk, At02Obj& o)
{
    for (f32& s : o.pos_step) s = 0.0f;
    o.scale_step[0] = o.scale_step[1] = 0.0f;
    o.ang_step = 0;
    const At02Key* k = o.key;
    if (!k) {
        o.left = 240;
        return;
    }
    if (k->frame == KEY_REPEAT && k > o.track + 1) k = o.key = k - 2;
    if (k->frame == KEY_HOLD) {
        o.key = k + 1;
        o.left = 60;
        return;
    }
    if (k->frame < 0) {
        o.left = 240;
        return;
    }
    const At02Key* n = k + 1;
    const u8 flags = wk->param2;
    if (flags & KEY_POS)
        for (int i = 0; i < 3; i++) wk->pos[i] = k->pos[i] * 10.0f;
    if (flags & KEY_ANG) wk->rot[(flags & KEY_POS) ? 1 : 2] = at_deg(k->ang);
    if (flags & KEY_SCALE) {
        wk->scale[0] = k->scale[0];
        wk->scale[1] = k->scale[1];
    }
    if (n->frame == KEY_HOLD) { /* the values stay 60 frames, then the key after the hold */
        o.key = n + 1;
        o.left = 60;
        return;
    }
    if (n->frame < 0) {
        o.key = n;
        o.left = n->frame == KEY_REPEAT ? 1 : 240;
        return;
    }
    const s32 d = n->frame - k->frame;
    const f32 dur = d > 0 ? (f32)d : 1.0f;
    if (flags & KEY_POS)
        for (int i = 0; i < 3; i++) o.pos_step[i] = (n->pos[i] - k->pos[i]) / dur;
    if (flags & KEY_ANG) o.ang_step = (s32)((f32)(at_deg(n->ang - k->ang) << 16 >> 16) / dur);
    if (flags & KEY_SCALE)
        for (int i = 0; i < 2; i++) o.scale_step[i] = (n->scale[i] - k->scale[i]) / dur;
    o.left = (s16)(d > 0 ? d : 1);
    o.key = n;
}

/* The closing objects' keys: kind 40 moves in depth and scale toward the next key; kind 39
   is put at the key's place and angle, then moves by the key's own step a frame while its
   angle turns toward the next key's. */
static void at02_close_step(Work* wk, At02Obj& o)
{
    for (f32& s : o.pos_step) s = 0.0f;
    o.scale_step[0] = o.scale_step[1] = 0.0f;
    o.ang_step = 0;
    const At02CloseKey* k = o.close;
    if (!k || k->frame < 0) {
        o.left = 240;
        return;
    }
    const At02CloseKey* n = k + 1;
    const bool depth = wk->kind == 40;
    if (depth) {
        wk->pos[2] = k->pos[2] * 10.0f;
        wk->scale[0] = k->scale[0];
        wk->scale[1] = k->scale[1];
    } else {
        for (int i = 0; i < 3; i++) wk->pos[i] = k->pos[i] * 10.0f;
        wk->rot[2] = at_deg(k->ang);
    }
    o.close = n;
    if (n->frame < 0) {
        o.left = 240;
        return;
    }
    const s32 d = n->frame - k->frame;
    const f32 dur = d > 0 ? (f32)d : 1.0f;
    if (depth) {
        o.pos_step[2] = (n->pos[2] - k->pos[2]) / dur;
        for (int i = 0; i < 2; i++) o.scale_step[i] = (n->scale[i] - k->scale[i]) / dur;
    } else {
        for (int i = 0; i < 3; i++) o.pos_step[i] = k->step[i];
        o.ang_step = (s32)((f32)(at_deg(n->ang - k->ang) << 16 >> 16) / dur);
    }
    o.left = (s16)(d > 0 ? d : 1);
}

static void at02_w_set(s32 slot, const At02Key* track)
{
    if (slot < 0 || slot >= AT02_OBJ || !at02_w[slot]) return;
    Work* wk = at02_w[slot];
    At02Obj& o = at02_obj[slot];
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
    wk->rot[0] = wk->rot[1] = wk->rot[2] = 0;
    o.track = o.key = track;
    o.close = nullptr;
    at02_key_step(wk, o);
}

static Work* at02_rec_set(const At02Rec* r)
{
    if (r->slot >= AT02_OBJ || !at02_w[r->slot]) return nullptr;
    Work* wk = at02_w[r->slot];
    At02Obj& o = at02_obj[r->slot];
    u8 kind = r->kind;
    if (Sys->region != 0) kind = kind == 20 ? 44 : kind == 22 ? 41 : kind == 25 ? 42 : kind;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->kind = kind;
    wk->model = obj_model(obj_dm08, kind);
    wk->param2 = r->flags;
    for (int i = 0; i < 3; i++) wk->pos[i] = r->pos[i] * 10.0f;
    wk->rot[0] = wk->rot[1] = wk->rot[2] = 0;
    wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
    fade_all(wk, r->bright);
    wk->trnsl = r->bright;
    o.uv_cnt = 0;
    o.fade_mode = r->bright != 1.0f ? 1 : 0;
    if (kind == 31 || kind == 32) o.fade_mode = 0;
    if (kind == 43) {
        o.fade_mode = 2;
        if (r->slot == 33 || r->slot == 34) wk->scale[0] = wk->scale[1] = 0.88f;
    }
    if (kind == 29 || kind == 30) {
        wk->rot[2] = at_deg(at02_ang[at02_ang_no]);
        at02_ang_no = (at02_ang_no + 1) % (s32)(sizeof at02_ang / sizeof at02_ang[0]);
    }
    o.track = o.key = r->track;
    o.close = r->close;
    if (r->close)
        at02_close_step(wk, o);
    else
        at02_key_step(wk, o);
    return wk;
}

static void at02_w_kind_set(Work* wk, s32 n)
{
    if (!wk) return;
    wk->kind = (u8)(AT02_PLATE_KIND + n);
    wk->model = obj_model(obj_dm08, AT02_PLATE_KIND + n);
    wk->param = (u8)(AT02_PLATE_SLOT + n);
    wk->param2 = 0;
    wk->rot[0] = wk->rot[1] = wk->rot[2] = 0;
    fade_all(wk, 0.0f);
    wk->trnsl = 0.0f;
    wk->disp_on = 0;
    wk->be_flag = 1;
    at02_obj[AT02_PLATE_SLOT + n] = At02Obj{};
    at02_obj[AT02_PLATE_SLOT + n].left = 240;
}

/* ---- per-frame ---- */

/* A surface that waves: each vertex's height follows a sine whose phase moves 36 degrees a
   frame and is 40 degrees further every second vertex. */
static void at02_uv_main(Work* wk)
{
    if (!wk->model) return;
    const s32 base = wk->lw[0];
    wk->lw[0] = (wk->lw[0] + 36) % 360;
    obj_uv_begin(wk->model, wk->model);
    for (s32 j = 0; obj_uv_next() == 0; j++) {
        f32 p[3];
        obj_uv_pos_get(p);
        p[1] = 0.5f * nlSin(at_deg((f32)(base + 40 * (j / 2))));
        obj_uv_pos_put(p);
    }
}

/* Kind 52's texture flows: each frame its v coordinates move on by 0.02, and when the count
   passes 50 they come back by the 50 steps, a whole texture. */
static void at02_v_shift(Work* wk, At02Obj& o)
{
    f32 dv = 0.02f;
    if (++o.uv_cnt > 50) {
        o.uv_cnt = 0;
        dv = -0.02f * 50.0f;
    }
    if (!wk->model) return;
    obj_uv_begin(wk->model, wk->model);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        v += dv;
        obj_uv_put(&u, &v);
    }
}

static void at02_w_main(s32 slot)
{
    Work* wk = at02_w[slot];
    At02Obj& o = at02_obj[slot];
    const s32 f = frame_no();
    for (int i = 0; i < 3; i++) wk->pos[i] += 10.0f * o.pos_step[i];
    wk->rot[(wk->param2 & KEY_POS) ? 1 : 2] += o.ang_step;
    wk->scale[0] += o.scale_step[0];
    wk->scale[1] += o.scale_step[1];
    if (--o.left <= 0) {
        if (o.close)
            at02_close_step(wk, o);
        else
            at02_key_step(wk, o);
    }
    if (o.life > 0 && --o.life == 0 && wk->kind >= 10 && wk->kind <= 12) {
        obj_stop(wk);
        return;
    }
    switch (wk->kind) {
    case 13:
        if (f == 445) o.fade_mode = 2;
        break;
    case 14:
    case 16:
        if (f == 483) {
            obj_stop(wk);
            return;
        }
        if (f >= 464) at02_uv_main(wk);
        break;
    case 31: /* these two never fade: they light up at once */
    case 32:
        if (f == (wk->kind == 31 ? 523 : 1000)) {
            wk->trnsl = 1.0f;
            fade_all(wk, 1.0f);
        }
        break;
    case 47:
        if (f >= 948) wk->pos[0] += (f & 3) < 2 ? 0.2f : -0.2f;
        break;
    case 52:
        wk->rot[2] += 182;
        at02_v_shift(wk, o);
        break;
    case 54:
        wk->rot[2] += 910;
        break;
    default:
        if (wk->kind >= AT02_PLATE_KIND && wk->kind < AT02_PLATE_KIND + AT02_PLATES)
            wk->rot[1] = nlArcTan2(at02_cam.eye[0] - wk->pos[0], at02_cam.eye[2] - wk->pos[2]);
        break;
    }
    if (f > 1466) {
        if (slot >= 20 && slot <= 31) {
            wk->scale[0] -= 0.065f;
            if (wk->scale[0] <= 0.0f) {
                obj_stop(wk);
                return;
            }
        } else if (((slot >= 9 && slot <= 19) || slot == 1) && wk->kind != 32 && wk->kind != 34 &&
                   wk->kind != 37) {
            wk->pos[2] += 0.02f * (f32)(f - 1467) + 0.75f;
            if (wk->pos[2] >= 0.0f) {
                obj_stop(wk);
                return;
            }
        }
    }
    if (o.fade_mode == 1) {
        wk->trnsl += 0.05f;
        if (wk->trnsl >= 1.0f) {
            wk->trnsl = 1.0f;
            o.fade_mode = 0;
        }
        fade_all(wk, wk->trnsl);
    } else if (o.fade_mode == 2) {
        wk->trnsl -= 1.0f / 30.0f;
        fade_all(wk, wk->trnsl > 0.0f ? wk->trnsl : 0.0f);
        if (wk->trnsl <= 0.0f) obj_stop(wk);
    }
}

static void cam_track(const At02CamKey* k)
{
    At02Cam& c = at02_cam;
    for (int i = 0; i < 3; i++) {
        c.eye[i] = k->eye[i] * 10.0f;
        c.target[i] = k->target[i] * 10.0f;
        c.eye_step[i] = c.target_step[i] = 0.0f;
    }
    const At02CamKey* n = k + 1;
    if (k->frame < 0 || n->frame < 0) {
        c.key = nullptr;
        c.left = 0;
        return;
    }
    const s32 d = n->frame - k->frame;
    const f32 dur = d > 0 ? (f32)d : 1.0f;
    for (int i = 0; i < 3; i++) {
        c.eye_step[i] = (n->eye[i] - k->eye[i]) / dur;
        c.target_step[i] = (n->target[i] - k->target[i]) / dur;
    }
    c.left = (s16)(d > 0 ? d : 1);
    c.key = n;
}

static void cam_next_track()
{
    At02Cam& c = at02_cam;
    const s32 n = sizeof at02_cam_keys / sizeof at02_cam_keys[0];
    if (c.next_track < n) cam_track(at02_cam_keys[c.next_track++]);
}

static void cam_fixed(f32 ey, f32 ez, f32 ty, f32 tz, s16 frames)
{
    At02Cam& c = at02_cam;
    c.eye[0] = c.target[0] = 0.0f;
    c.eye[1] = ey;
    c.eye[2] = ez;
    c.target[1] = ty;
    c.target[2] = tz;
    for (int i = 0; i < 3; i++) c.eye_step[i] = c.target_step[i] = 0.0f;
    c.key = nullptr;
    c.left = frames;
}

static void at02_start()
{
    At02Cam& c = at02_cam;
    switch (frame_no()) {
    case 0:
        c.fov = 0x4000;
        c.next_track = 0;
        cam_fixed(0, 0, 0, -150.0f, 300);
        return;
    case 110:
    case 483:
    case 970:
    case 1467:
        cam_next_track();
        return;
    case 563:
    case 1050:
        c.fov = 2421;
        cam_next_track();
        return;
    case 838:
        c.fov = 0x4000;
        cam_next_track();
        return;
    case 1327:
        c.fov = 0x4000;
        cam_fixed(-30.0f, -50.0f, -30.0f, -150.0f, 300);
        return;
    default:
        break;
    }
    if (c.left <= 0) return;
    for (int i = 0; i < 3; i++) {
        c.eye[i] += 10.0f * c.eye_step[i];
        c.target[i] += 10.0f * c.target_step[i];
    }
    if (--c.left == 0 && c.key) cam_track(c.key);
}

static void objs_hide(s32 first, s32 last)
{
    for (s32 s = first; s <= last; s++)
        if (at02_w[s]) at02_w[s]->disp_on = 0;
}

static void plates_set()
{
    at02_name_no = 0;
    for (s32 n = 0; n < AT02_PLATES; n++) at02_w_kind_set(at02_w[AT02_PLATE_SLOT + n], n);
}

static void at02_step_run(const At02Step& st)
{
    Work* wk = st.slot < AT02_OBJ ? at02_w[st.slot].get() : nullptr;
    if (!wk) return;
    switch (st.op) {
    case STEP_PLACE:
        for (int i = 0; i < 3; i++) wk->pos[i] = st.pos[i] * 10.0f;
        break;
    case STEP_HIDE:
        wk->disp_on = 0;
        break;
    default:
        wk->disp_on = 1;
        break;
    }
}

static void at02_life_set(s32 rec_no, u8 slot)
{
    const s32 life = rec_no >= 9 && rec_no <= 11 ? 80 : rec_no == 12 ? 90 : 240;
    at02_obj[slot].life = (s16)life;
}

static void at02_script()
{
    switch (frame_no()) {
    case 0:
        at02_back[0] = at02_back[1] = 0;
        fade_set(0, 30, 0);
        ex_se_req(0);
        at02_rec_no = at02_ang_no = 0;
        break;
    case 60:
        fade_set(0, 60, 1);
        break;
    case 90:
        stream_req(19);
        stream_start();
        break;
    case 110:
        fade_set(0, 120, 0);
        break;
    case 483:
        at02_back[0] = 0xFF0000FF;
        at02_back[1] = 0;
        tex_req_no = 4;
        tex_req_flag = 1;
        break;
    case 563:
        at02_back[0] = at02_back[1] = 0xFFFFFFFF;
        fog_work.on = 1;
        objs_hide(9, 12);
        plates_set();
        break;
    case 838:
        at02_back[0] = at02_back[1] = 0;
        fog_work.on = 0;
        objs_hide(9, 17);
        /* the pieces of the start come back for the second part, the first one as model 2 */
        for (s32 slot = 1; slot <= 4; slot++) {
            Work* wk = at02_w[slot];
            if (!wk) continue;
            wk->param2 = slot == 1 ? KEY_POS | KEY_ANG : KEY_ANG | KEY_SCALE;
            if (slot == 1) {
                wk->kind = 2;
                wk->model = obj_model(obj_dm08, 2);
            }
            if (wk->kind) at02_w_set(slot, slot == 1 ? trk_rise : trk_turn);
        }
        break;
    case 970:
        at02_back[0] = 0xFFFF0000;
        at02_back[1] = 0;
        tex_req_no = 5;
        tex_req_flag = 1;
        break;
    case 1050:
        at02_back[0] = at02_back[1] = 0xFFFFFFFF;
        fog_work.on = 1;
        plates_set();
        break;
    case 1327:
        at02_back[0] = at02_back[1] = 0;
        fog_work.on = 0;
        objs_hide(13, 17);
        break;
    case 1547:
    case 1557: {
        const At02Rec* r = &at02_close_rec[frame_no() == 1547 ? 0 : 1];
        if (at02_rec_set(r)) at02_life_set(-1, r->slot);
        break;
    }
    case 1717:
        fade_set(0xFFFFFFFF, 5, 1);
        break;
    default:
        break;
    }
    for (const At02Step& st : at02_step)
        if (st.frame == frame_no()) at02_step_run(st);
    for (; at02_rec[at02_rec_no].start != 0xFFFF && at02_rec[at02_rec_no].start <= frame_no();
         at02_rec_no++) {
        const At02Rec* r = &at02_rec[at02_rec_no];
        if (r->start == frame_no() && at02_rec_set(r)) at02_life_set(at02_rec_no, r->slot);
    }
}

static s32 char_unlocked(s32 c)
{
    return c >= 0 && c < 128 && (Sys->unlock[c / 32] >> (c % 32)) & 1;
}

static void at02_name_disp()
{
    const s32 first = frame_no() < 1050;
    if (at02_name_no >= AT02_NAMES) {
        /* The last plate has flown by: the texture request ends. */
        Work* last = at02_w[AT02_PLATE_SLOT + (AT02_NAMES - 1) % AT02_PLATES];
        if (!last) return;
        f32 s[3];
        nlProjectScreen(last->pos, s);
        if (first ? s[0] > 640.0f : s[0] < 0.0f) tex_req_flag = 0;
        return;
    }
    const s32 i = at02_name_no;
    const s32 c = first ? at02_name_ord0[i] : at02_name_ord1[i];
    const At02NamePos np = at02_name_pos(c);
    f32 pos[3] = {np.pos[0] * 10.0f, np.pos[1] * 10.0f, np.pos[2] * 10.0f};
    pos[0] += first ? (i == 13 || i == 27 ? 12.0f : 6.0f) : -5.0f;
    f32 s[3];
    nlProjectScreen(pos, s);
    if (first ? s[0] < 0.0f : s[0] > 640.0f) return;
    const s32 plate = i % AT02_PLATES;
    Work* wk = at02_w[AT02_PLATE_SLOT + plate];
    if (!wk) return;
    tex_req_no = (u8)(plate + 6);
    tex_req_flag = 1;
    wk->disp_on = 1;
    for (int k = 0; k < 3; k++) wk->pos[k] = pos[k];
    wk->scale[0] = wk->scale[1] = wk->scale[2] = np.scale;
    wk->rot[1] = first ? 28344 : 4336;
    const f32 lit = char_unlocked(c) ? 1.0f : 0.0f;
    fade_all(wk, lit);
    wk->trnsl = lit;
    at02_name_no++;
}

static void at02_view()
{
    const At02Cam& c = at02_cam;
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(c.fov, 4.0f / 3.0f, 0.1f, 12000.0f);
    nlMatrixMode(2);
    nlUnitMatrix();
    nlLookAt(c.eye, c.target, 0);
    nlMatrixMode(1);
}

static void at02_obj_disp(Work* wk)
{
    nlPushMatrix(nullptr);
    nlUnitMatrix();
    nlTranslateV(wk->pos);
    nlRotateAZ(wk->rot[2]);
    nlRotateAY(wk->rot[1]);
    nlScale(wk->scale[0], wk->scale[1], wk->scale[2]);
    f32 m = wk->scale[0];
    if (wk->scale[1] > m) m = wk->scale[1];
    if (wk->scale[2] > m) m = wk->scale[2];
    nlSetScaleFactor(m);
    wk->disp_flags = DF_FADE;
    obj_fade_set(wk);
    if (wk->trnsl < 1.0f)
        nlObjPutUseViewMatrixTrnsl(wk->model, wk->trnsl);
    else
        nlObjPutUseViewMatrix(wk->model);
    nlPopMatrix(1);
}

static void at02_disp()
{
    at02_view();
    for (Cptr<Work> w : at02_w) {
        Work* wk = w;
        if (wk && wk->be_flag && wk->disp_on && wk->model) at02_obj_disp(wk);
    }
}

static void at02_init()
{
    work_init();
    Palette_Init();
    Texture_Init();
    bright_init();
    fog_init(0);
    fog_work.on = 0;
    fog_work.n = 15;
    fog_work.density = 840.0f;
    fog_work.r = fog_work.g = fog_work.b = 255;
    at02_cam_w = work_get(nullptr, 11, 1);
    memset(at02_obj, 0, sizeof at02_obj);
    memset(&at02_cam, 0, sizeof at02_cam);
    for (s32 s = 0; s < AT02_OBJ; s++) {
        Work* wk = work_get(nullptr, 11, 1);
        at02_w[s] = wk;
        if (!wk) continue;
        wk->routine = [](Work*) {};
        wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
    }
    if (at02_cam_w) at02_cam_w->routine = [](Work*) {};
    ex_sound_load2();
    total_vol_init();
    TexLoad(12);
    fight_load_start(5);
    Sys->wait_cnt2 = 0;
    at02_name_no = 0;
    at02_start();
    at02_script();
    Sys->step++;
}

static void at02_main()
{
    back_color_set2(at02_back[0], at02_back[1]);
    Sys->wait_cnt2++;
    at02_start();
    at02_script();
    at02_view();
    nlMakeModelViewProjectMatrix();
    const s32 f = frame_no();
    if ((f >= 563 && f <= 837) || (f >= 1050 && f <= 1326)) at02_name_disp();
    for (s32 s = 0; s < AT02_OBJ; s++)
        if (at02_w[s] && at02_w[s]->be_flag) at02_w_main(s);
    SysTransSet(at02_disp);
    if (f > AT02_END) {
        Sys->mode++;
        Sys->step = 0;
    }
    fog_set();
}

void attract_opening_main()
{
    if (Sys->step == 0) at02_init();
    at02_main();
}
} /* namespace GAME_NS */
