/* The opening scene's engine that both builds' scripts drive: the objects' key tracks and
   their records, the name plates' kinds, the waving and flowing textures, the camera's keys,
   and the scene drawn through its own view.

   The scene data here is this program's own: tracks in the formats the engine reads, with a
   track of every layout. */
#include "game/at02.h"
#include "game/attract.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {
/* ---- the tracks ---- */

/* Position keys (flags 1). */
const At02Key trk_drift[] = {
    {0, 0, {0, 0, -30}, {}},
    {240, 0, {0, 0, -25}, {}},
    {-1, 0, {}, {}},
};
// Crosses from left to right while coming nearer: x goes from -7 to 7 in 300 frames, a step of 14
// / 300 in the keys' tenths. The next track is its mirror in x and y with the same depths.
const At02Key trk_cross[] = {
    {0, 0, {-7, 1, -70}, {}},
    {300, 0, {7, 1, -60}, {}},
    {-1, 0, {}, {}},
};
const At02Key trk_cross2[] = {
    {0, 0, {7, -1, -70}, {}},
    {300, 0, {-7, -1, -60}, {}},
    {-1, 0, {}, {}},
};
const At02Key trk_float[] = {
    {0, 0, {5, 5, -60}, {}},
    {200, 0, {5, 3, -55}, {}},
    {-1, 0, {}, {}},
};
const At02Key trk_near[] = {
    {0, 0, {0, -3, -30}, {}},
    {60, 0, {0, -3, -25}, {}},
    {-1, 0, {}, {}},
};
/* z angle keys (flags 2), the last turn again and again. */
const At02Key trk_spin[] = {
    {0, 0, {}, {}},
    {120, 360, {}, {}},
    {-2, 0, {}, {}},
};
/* y angle and position keys (flags 3): a rise, a 60-frame hold, a turn upward. */
const At02Key trk_rise[] = {
    {0, 0, {0, -8, -20}, {}},   {90, 30, {0, 0, -20}, {}},  {-3, 0, {}, {}},
    {150, 30, {0, 0, -20}, {}}, {240, 60, {0, 2, -20}, {}}, {-1, 0, {}, {}},
};
/* Scale keys (flags 4). */
const At02Key trk_grow[] = {
    {0, 0, {}, {0.2f, 0.2f}},
    {60, 0, {}, {1, 1}},
    {-1, 0, {}, {}},
};
/* Position and scale keys (flags 5). */
const At02Key trk_swell[] = {
    {0, 0, {6, -3, -50}, {0.5f, 0.5f}},
    {120, 0, {6, -1, -45}, {1.2f, 1.2f}},
    {-1, 0, {}, {}},
};
const At02Key trk_swell2[] = {
    {0, 0, {0, 4, -45}, {0.5f, 0.5f}},
    {150, 0, {0, 2, -40}, {1, 1}},
    {-1, 0, {}, {}},
};
/* z angle and scale keys (flags 6), the last segment repeated. */
const At02Key trk_turn[] = {
    {0, 0, {}, {1, 1}},
    {120, 180, {}, {1.2f, 1.2f}},
    {240, 360, {}, {1, 1}},
    {-2, 0, {}, {}},
};

/* z angles taken in turn by models 29 and 30 */
static const s16 at02_ang[] = {30, -30, 60, -60};

// Each camera script here is one segment: two keys and the end mark. This one's eye ends where the
// next script's begins, at (6.68, 0, -7.36), but the target jumps from x 6.68 to 0, so running one
// after the other turns the view at once.
static const At02CamKey at02_cam_a[] = {
    {0, {0, 0, 0}, {0, 0, -15}}, {235, {6.68f, 0, -7.36f}, {6.68f, 0, -15}}, {-1, {}, {}}};
static const At02CamKey at02_cam_b[] = {
    {0, {6.68f, 0, -7.36f}, {0, 0, -15}}, {80, {0, 2, -5}, {0, 0, -15}}, {-1, {}, {}}};
// Eye and target move by the same amount, so the view keeps its direction while it travels 30
// tenths deeper. The script after it does the same with the target on the other side, in 275
// frames instead of 277.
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
// A script is chosen by its place here, which is not the order of the letters: 2 is at02_cam_d and
// 5 is at02_cam_c. Reordering the table changes what a stored number selects.
const At02CamKey* const at02_cam_keys[] = {at02_cam_a, at02_cam_b, at02_cam_d, at02_cam_e,
                                           at02_cam_f, at02_cam_c, at02_cam_g};

const s32 at02_cam_key_cnt = sizeof at02_cam_keys / sizeof at02_cam_keys[0];

/* ---- the scene's state ---- */

GAME_VAR Cptr<Work> at02_w[AT02_OBJ];
GAME_VAR Cptr<Work> at02_cam_w;
// Runs parallel to at02_w: entry s is the track and fade state of the object in slot s, so a
// function given both a Work and an At02Obj needs the pair from one slot.
GAME_VAR At02Obj at02_obj[AT02_OBJ];
GAME_VAR At02Cam at02_cam;
GAME_VAR u32 at02_back[2];
GAME_VAR s32 at02_rec_no, at02_ang_no, at02_name_no;

s32 at02_frame()
{
    return Sys->wait_cnt2;
}

// The work stays in its slot of at02_w. With be_flag clear, at02_frame_run and at02_disp pass it
// over until at02_rec_set or at02_w_set puts the slot to use again.
void at02_obj_stop(Work* wk)
{
    wk->be_flag = 0;
    wk->disp_on = 0;
}

void at02_fade_all(Work* wk, f32 c)
{
    wk->fade_col[0] = wk->fade_col[1] = wk->fade_col[2] = c;
}

/* ---- key tracks ---- */

/* Takes the key at the object's track pointer: its values, and the steps to the next key. */
void at02_key_step(Work* wk, At02Obj& o)
{
    for (f32& s : o.pos_step) s = 0.0f;
    o.scale_step[0] = o.scale_step[1] = 0.0f;
    o.ang_step = 0;
    const At02Key* k = o.key;
    // Without a track the object rests: its steps are already zero and its values stay as they
    // are, with 240 frames to go.
    if (!k) {
        o.left = 240;
        return;
    }
    // The mark is at least the third entry when this holds, so going back two stays inside the
    // track. In trk_turn the mark is entry 3, so the segment from entry 1 to entry 2 runs again; a
    // mark too near the start falls through to the end case below.
    if (k->frame == KEY_REPEAT && k > o.track + 1) k = o.key = k - 2;
    // Reached when the current key is itself a hold, as at the head of a track. A hold after a
    // normal key is taken together with that key further down.
    if (k->frame == KEY_HOLD) {
        o.key = k + 1;
        o.left = 60;
        return;
    }
    // The end mark is not passed: o.key stays on it, so each later call gives another 240 frames
    // without motion.
    if (k->frame < 0) {
        o.left = 240;
        return;
    }
    const At02Key* n = k + 1;
    // The flags are read from the object, not from the track, so param2 must already match the
    // track's layout.
    const u8 flags = wk->param2;
    if (flags & KEY_POS)
        for (int i = 0; i < 3; i++) wk->pos[i] = k->pos[i] * 10.0f;
    // A track with positions turns about y, one without them about z; the other angles are left
    // alone.
    if (flags & KEY_ANG) wk->rot[(flags & KEY_POS) ? 1 : 2] = at_deg(k->ang);
    if (flags & KEY_SCALE) {
        wk->scale[0] = k->scale[0];
        wk->scale[1] = k->scale[1];
    }
    // In trk_rise the key at frame 90 is followed by a hold: its values are set, the steps stay
    // zero for 60 frames, and o.key skips to the key at 150, from which the next segment starts.
    if (n->frame == KEY_HOLD) { /* the values stay 60 frames, then the key after the hold */
        o.key = n + 1;
        o.left = 60;
        return;
    }
    // The last real key is still put in place exactly, which removes the rounding left by the
    // steps. Before a repeat it shows for one frame, then the next call starts the segment over.
    if (n->frame < 0) {
        o.key = n;
        o.left = n->frame == KEY_REPEAT ? 1 : 240;
        return;
    }
    // Key frames count from the track's start, so the difference is the segment's length. Two keys
    // on one frame, or out of order, count as one frame, which avoids a division by zero.
    const s32 d = n->frame - k->frame;
    const f32 dur = d > 0 ? (f32)d : 1.0f;
    // Steps stay in the keys' tenths, while the position above was multiplied by ten. In trk_near
    // z goes from -30 to -25 in 60 frames, a step of 5 / 60, but the position has to move 50 / 60
    // a frame to meet the next key.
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
void at02_close_step(Work* wk, At02Obj& o)
{
    for (f32& s : o.pos_step) s = 0.0f;
    o.scale_step[0] = o.scale_step[1] = 0.0f;
    o.ang_step = 0;
    const At02CloseKey* k = o.close;
    // The end mark is kept as the current key, so the object rests for 240 frames again at each
    // call.
    if (!k || k->frame < 0) {
        o.left = 240;
        return;
    }
    const At02CloseKey* n = k + 1;
    const bool depth = wk->kind == 40;
    // Kind 40 keeps its x, y and angle from at02_rec_set, and kind 39 its scale.
    if (depth) {
        wk->pos[2] = k->pos[2] * 10.0f;
        wk->scale[0] = k->scale[0];
        wk->scale[1] = k->scale[1];
    } else {
        for (int i = 0; i < 3; i++) wk->pos[i] = k->pos[i] * 10.0f;
        wk->rot[2] = at_deg(k->ang);
    }
    o.close = n;
    // The last key's values are set but its step is not used, so a closing object stops there.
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
        // The key's own step need not lead to the next key's position; the next call puts the
        // object there whatever the steps added up to.
        for (int i = 0; i < 3; i++) o.pos_step[i] = k->step[i];
        o.ang_step = (s32)((f32)(at_deg(n->ang - k->ang) << 16 >> 16) / dur);
    }
    o.left = (s16)(d > 0 ? d : 1);
}

// Restarts a slot on another track. Kind, model, fade state and param2 are kept, so the caller
// must have param2 right for the new track before this call, as at02_key_step reads it at once.
void at02_w_set(s32 slot, const At02Key* track)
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

// Fills a slot from a record and takes the first key at once. Returns null, with nothing changed,
// when the slot is out of range or has no work.
Work* at02_rec_set(const At02Rec* r)
{
    if (r->slot >= AT02_OBJ || !at02_w[r->slot]) return nullptr;
    Work* wk = at02_w[r->slot];
    At02Obj& o = at02_obj[r->slot];
    u8 kind = r->kind;
    // Three models have a counterpart for regions other than 0. The swap comes first, so the model
    // and the kind tests below use the new number.
    if (Sys->region != 0) kind = kind == 20 ? 44 : kind == 22 ? 41 : kind == 25 ? 42 : kind;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->kind = kind;
    wk->model = obj_model(obj_dm08, kind);
    wk->param2 = r->flags;
    // This place holds for tracks without position keys; with KEY_POS the first key replaces it
    // further down.
    for (int i = 0; i < 3; i++) wk->pos[i] = r->pos[i] * 10.0f;
    wk->rot[0] = wk->rot[1] = wk->rot[2] = 0;
    wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
    at02_fade_all(wk, r->bright);
    wk->trnsl = r->bright;
    o.uv_cnt = 0;
    // Anything not at full brightness starts fading in from its own value. Kinds 31 and 32 are
    // taken out of this and keep the record's brightness, while kind 43 fades out from it.
    o.fade_mode = r->bright != 1.0f ? 1 : 0;
    if (kind == 31 || kind == 32) o.fade_mode = 0;
    if (kind == 43) {
        o.fade_mode = 2;
        if (r->slot == 33 || r->slot == 34) wk->scale[0] = wk->scale[1] = 0.88f;
    }
    if (kind == 29 || kind == 30) {
        // The index is shared by the objects of both kinds, so successive ones get 30, -30, 60,
        // -60 and then 30 again. A track of z angle keys would replace the angle in the step
        // below.
        wk->rot[2] = at_deg(at02_ang[at02_ang_no]);
        at02_ang_no = (at02_ang_no + 1) % (s32)(sizeof at02_ang / sizeof at02_ang[0]);
    }
    o.track = o.key = r->track;
    o.close = r->close;
    // A closing track takes the place of the ordinary one: o.key is set, but its first key is not
    // applied.
    if (r->close)
        at02_close_step(wk, o);
    else
        at02_key_step(wk, o);
    return wk;
}

// Makes wk plate n, counted from 0: plate 2 has kind 57 and slot 15. wk must be the work of that
// same slot, since the state cleared below is found from n. The plate is left active but hidden
// and black, so its per-frame step runs before it is shown.
void at02_w_kind_set(Work* wk, s32 n)
{
    if (!wk) return;
    wk->kind = (u8)(AT02_PLATE_KIND + n);
    wk->model = obj_model(obj_dm08, AT02_PLATE_KIND + n);
    wk->param = (u8)(AT02_PLATE_SLOT + n);
    wk->param2 = 0;
    wk->rot[0] = wk->rot[1] = wk->rot[2] = 0;
    at02_fade_all(wk, 0.0f);
    wk->trnsl = 0.0f;
    wk->disp_on = 0;
    wk->be_flag = 1;
    at02_obj[AT02_PLATE_SLOT + n] = At02Obj{};
    at02_obj[AT02_PLATE_SLOT + n].left = 240;
}

/* A surface that waves: each vertex's height follows a sine whose phase moves 36 degrees a
   frame and is 40 degrees further every second vertex. */
void at02_uv_main(Work* wk)
{
    if (!wk->model) return;
    const s32 base = wk->lw[0];
    // The phase repeats after 10 frames. It advances after base is taken, so the first frame uses
    // the starting value.
    wk->lw[0] = (wk->lw[0] + 36) % 360;
    obj_uv_begin(wk->model, wk->model);
    for (s32 j = 0; obj_uv_next() == 0; j++) {
        f32 p[3];
        obj_uv_pos_get(p);
        // Vertices 0 and 1 share a phase, 2 and 3 are 40 degrees on, and the wave repeats after 18
        // vertices. The height is set outright, between -0.5 and 0.5, so no error builds up from
        // frame to frame.
        p[1] = 0.5f * nlSin(at_deg((f32)(base + 40 * (j / 2))));
        obj_uv_pos_put(p);
    }
}

void at02_spin(Work* wk, At02Obj& o)
{
    if (wk->kind == 52) {
        wk->rot[2] += 182;
        at02_v_shift(wk, o);
    } else {
        // Every kind other than 52 turns here, five times as fast.
        wk->rot[2] += 910;
    }
}

bool at02_fade_main(Work* wk, At02Obj& o)
{
    if (o.fade_mode == 1) {
        // From 0 this takes about 20 frames, and the fade out below about 30 from full. Opacity
        // and colour move together.
        wk->trnsl += 0.05f;
        if (wk->trnsl >= 1.0f) {
            wk->trnsl = 1.0f;
            o.fade_mode = 0;
        }
        at02_fade_all(wk, wk->trnsl);
    } else if (o.fade_mode == 2) {
        wk->trnsl -= 1.0f / 30.0f;
        // The opacity can step just below zero on the last frame, so the colour is held at 0.
        at02_fade_all(wk, wk->trnsl > 0.0f ? wk->trnsl : 0.0f);
        if (wk->trnsl <= 0.0f) {
            at02_obj_stop(wk);
            return true;
        }
    }
    return false;
}

// The arguments are in the scene's own units, not the tenths of the camera keys. The field of view
// and the frames left are not touched.
void at02_cam_place(f32 ey, f32 ez, f32 ty, f32 tz)
{
    At02Cam& c = at02_cam;
    c.eye[0] = c.target[0] = 0.0f;
    c.eye[1] = ey;
    c.eye[2] = ez;
    c.target[1] = ty;
    c.target[2] = tz;
    for (int i = 0; i < 3; i++) c.eye_step[i] = c.target_step[i] = 0.0f;
    c.key = nullptr;
}

/* Kind 52's texture flows: each frame its v coordinates move on by 0.02, and when the count
   passes 50 they come back by the 50 steps, a whole texture. */
void at02_v_shift(Work* wk, At02Obj& o)
{
    f32 dv = 0.02f;
    // The cycle is 51 frames: 50 steps forward and one back by their sum, so v stays bounded. The
    // count runs even when there is no model to shift.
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

// k must be a real key: the vectors are copied before the frame is tested, so an end mark would
// put eye and target both at the origin.
void at02_cam_key(const At02CamKey* k)
{
    At02Cam& c = at02_cam;
    for (int i = 0; i < 3; i++) {
        c.eye[i] = k->eye[i] * 10.0f;
        c.target[i] = k->target[i] * 10.0f;
        c.eye_step[i] = c.target_step[i] = 0.0f;
    }
    // k[1] is looked at only when k is not the end mark, so nothing past the script is read. On
    // the last key the camera stays put with a null key.
    if (k->frame < 0 || k[1].frame < 0) {
        c.key = nullptr;
        c.left = 0;
        return;
    }
    at02_cam_step(k);
}

// Leaves the eye and target where they are and sets only their motion. As with the objects, steps
// are in tenths: in at02_cam_f the eye's z goes from 5 to 0 in 80 frames, a step of -0.0625, or
// -0.625 in the scene's units.
void at02_cam_step(const At02CamKey* k)
{
    At02Cam& c = at02_cam;
    const At02CamKey* n = k + 1;
    const s32 d = n->frame - k->frame;
    const f32 dur = d > 0 ? (f32)d : 1.0f;
    for (int i = 0; i < 3; i++) {
        c.eye_step[i] = (n->eye[i] - k->eye[i]) / dur;
        c.target_step[i] = (n->target[i] - k->target[i]) / dur;
    }
    c.left = (s16)(d > 0 ? d : 1);
    c.key = n;
}

// Both ends are included and must lie within 0 to 39, as the slots are not checked. Hidden objects
// stay active, so their tracks and fades can go on.
void at02_objs_hide(s32 first, s32 last)
{
    for (s32 s = first; s <= last; s++)
        if (at02_w[s]) at02_w[s]->disp_on = 0;
}

s32 at02_char_open(s32 c)
{
    // The range check keeps the index within four words of 32 bits: character 70 is bit 6 of word
    // 2. A number outside it counts as closed.
    return c >= 0 && c < 128 && (Sys->unlock[c / 32] >> (c % 32)) & 1;
}

void at02_view()
{
    const At02Cam& c = at02_cam;
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(c.fov, 4.0f / 3.0f, 0.1f, 12000.0f);
    nlMatrixMode(2);
    nlUnitMatrix();
    nlLookAt(c.eye, c.target, 0);
    // Leaves the model matrix selected, which at02_obj_disp relies on when it pushes, replaces and
    // pops a matrix.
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
    // The library is given one factor for the whole model, so the largest of the three scales is
    // used: 0.88, 0.88 and 1 give 1.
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

void at02_disp()
{
    // The view is set again here, so the drawing does not depend on the matrices left by the names
    // or the object steps.
    at02_view();
    for (Cptr<Work> w : at02_w) {
        Work* wk = w;
        if (wk && wk->be_flag && wk->disp_on && wk->model) at02_obj_disp(wk);
    }
}

At02NamePos at02_name_place(s32 c, const u8* ord0, const u8* ord1)
{
    // Both lists need 28 entries. In tenths, entry 3 of ord0 gives (4, 1, -11) and entry 4 gives
    // (4, -1, -12); a character in neither list is put far off at depth -100.
    for (s32 i = 0; i < AT02_NAMES; i++) {
        if (ord0[i] == c) return {{4.0f, (i & 1) ? 1.0f : -1.0f, -8.0f - 1.0f * i}, 1.0f};
        if (ord1[i] == c) return {{-4.0f, (i & 1) ? 1.0f : -1.0f, -8.0f - 1.0f * i}, 1.0f};
    }
    return {{0, 0, -100.0f}, 1.0f};
}

/* The scene's objects and camera, the fog, the sounds and the opening's models. */
void at02_scene_init()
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
    // This leaves fov at 0, so the build's scene has to set it before at02_view is used.
    memset(&at02_cam, 0, sizeof at02_cam);
    for (s32 s = 0; s < AT02_OBJ; s++) {
        Work* wk = work_get(nullptr, 11, 1);
        at02_w[s] = wk;
        // A slot can stay empty when no work is to be had, which is why users of at02_w test for
        // null.
        if (!wk) continue;
        // The works do nothing by themselves; the scene steps them from at02_frame_run.
        wk->routine = [](Work*) {};
        wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
    }
    if (at02_cam_w) at02_cam_w->routine = [](Work*) {};
    ex_sound_load2();
    total_vol_init();
    TexLoad(12);
}

void at02_frame_run(void (*start)(), void (*script)(), void (*names)(), void (*w_main)(s32))
{
    // The colours are taken before the script runs, so a change the script makes to at02_back
    // shows a frame later.
    back_color_set2(at02_back[0], at02_back[1]);
    Sys->wait_cnt2++;
    start();
    script();
    // The script has moved the camera by now, so the names are placed with this frame's view and
    // not the last one's.
    at02_view();
    nlMakeModelViewProjectMatrix();
    names();
    for (s32 s = 0; s < AT02_OBJ; s++)
        if (at02_w[s] && at02_w[s]->be_flag) w_main(s);
    SysTransSet(at02_disp);
    fog_set();
}

void attract_opening_main()
{
    // The first frame both builds and runs the scene. at02_init has to move Sys->step off 0, or
    // the scene would be made anew each frame.
    if (Sys->step == 0) at02_init();
    at02_main();
}
} /* namespace GAME_NS */
