/* The arcade build's opening scene of the attract, on the cabinet's timetable: the scene's
   cues, its records and the camera's key scripts at their frames, the two passes of names in
   the cabinet's order, and the closing; on a board whose display flag is set, everything from
   frame 1445 on comes 18 frames later and the scene lasts 1718 frames instead of 1700.

   The scene data is this program's own, the home scene's pieces on this timetable. */
#include "game/at02.h"
#include "game/attract.h"
#include "game/fade.h"
#include "game/sel_card.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nlmath.h"
#include "graphics/nlproj.h"

namespace GAME_NS {
enum {
    SCENE_END = 1700,
    LATE_FROM = 1445, /* from here on the display flag shifts the timetable */
    LATE_SHIFT = 18,
    STREAM_OPENING = 11,
    NAME_TEX = 6, /* + the name object: its picture's texture request */
};
static constexpr u32 BLACK = 0xFF000000u, WHITE = 0xFFFFFFFFu;

/* The characters whose names pass, in order: first pass, second pass. */
static const u8 at02_name_ord0[AT02_NAMES] = {
    0x13, 0x14, 0x15, 0x12, 0x1F, 0x38, 0x00, 0x03, 0x02, 0x01, 0x04, 0x05, 0x37, 0x1E,
    0x3A, 0x20, 0x27, 0x23, 0x24, 0x21, 0x25, 0x26, 0x1B, 0x22, 0x10, 0x11, 0x1D, 0x1C};
static const u8 at02_name_ord1[AT02_NAMES] = {
    0x17, 0x16, 0x06, 0x07, 0x0C, 0x0B, 0x09, 0x2C, 0x2D, 0x0F, 0x0E, 0x0D, 0x28, 0x29,
    0x30, 0x36, 0x32, 0x2B, 0x2E, 0x33, 0x35, 0x31, 0x2A, 0x39, 0x08, 0x0A, 0x2F, 0x34};

/* The scene's records by start frame; records 9 to 12 are the short-lived kinds 10-12.
   Start frames from LATE_FROM on follow the display flag. */
static const At02Rec at02_rec[] = {
    {0, 0, 1, 0.0f, {0, 0, -30}, trk_drift, 0, nullptr},
    {40, 1, 6, 0.0f, {0, 0, -40}, trk_turn, 1, nullptr},
    {120, 2, 3, 0.0f, {0, -8, -20}, trk_rise, 2, nullptr},
    {160, 31, 2, 0.4f, {-6, 3, -45}, trk_spin, 3, nullptr}, /* dim until 533 */
    {210, 34, 5, 0.0f, {6, -3, -50}, trk_swell, 4, nullptr},
    {250, 47, 4, 1.0f, {5, -5, -40}, trk_grow, 5, nullptr},
    {270, 52, 0, 0.0f, {-3, -4, -35}, nullptr, 6, nullptr},
    {290, 54, 0, 0.0f, {3, -4, -35}, nullptr, 7, nullptr},
    {440, 16, 0, 1.0f, {3, -3, -40}, nullptr, 8, nullptr},
    {310, 10, 4, 1.0f, {4, 2, -30}, trk_grow, 9, nullptr},
    {330, 11, 4, 1.0f, {-4, 2, -30}, trk_grow, 10, nullptr},
    {350, 12, 4, 1.0f, {0, -2, -30}, trk_grow, 11, nullptr},
    {360, 10, 4, 1.0f, {0, 3, -35}, trk_grow, 12, nullptr},
    {370, 13, 0, 1.0f, {0, 0, -50}, nullptr, 19, nullptr},
    {430, 14, 0, 1.0f, {0, -3, -40}, nullptr, 18, nullptr},
    {493, 20, 1, 0.0f, {-7, 1, -70}, trk_cross, 20, nullptr},
    {510, 32, 0, 0.4f, {-5, 5, -60}, nullptr, 21, nullptr}, /* dim until 1010 */
    {630, 37, 1, 0.0f, {5, 5, -60}, trk_float, 22, nullptr},
    {710, 43, 0, 1.0f, {-3, 0, -50}, nullptr, 35, nullptr},
    {720, 43, 0, 1.0f, {3, 0, -50}, nullptr, 36, nullptr},
    {730, 29, 4, 0.0f, {0, 4, -40}, trk_grow, 37, nullptr},
    {910, 25, 5, 0.0f, {0, 4, -45}, trk_swell2, 23, nullptr},
    {980, 22, 1, 0.0f, {7, -1, -70}, trk_cross2, 24, nullptr},
    {1110, 29, 4, 0.0f, {2, 0, -40}, trk_grow, 25, nullptr},
    {1120, 30, 4, 0.0f, {-2, 0, -40}, trk_grow, 26, nullptr},
    {1445, 25, 1, 0.0f, {0, -3, -30}, trk_near, 27, nullptr},
};
enum { REC_LIFE_FIRST = 9, REC_LIFE_LAST = 12 };

/* The new key scripts of objects 5 to 8 at the cues. */
static const At02Key* const rekey_848[4] = {trk_float, trk_grow, trk_spin, trk_turn};
static const At02Key* const rekey_1335[4] = {trk_cross2, trk_grow, trk_spin, trk_turn};

/* The frames the camera takes its next key script. */
static const s16 cam_script_frames[] = {120, 493, 573, 848, 980, 1060, 1445};

static s32 late(s32 frame)
{
    return frame >= LATE_FROM && Sys->cbl_ok ? frame + LATE_SHIFT : frame;
}

/* ---- the camera ---- */

static void cam_steps_clear()
{
    for (s32 i = 0; i < 3; i++) at02_cam.eye_step[i] = at02_cam.target_step[i] = 0.0f;
}

static void cam_place(f32 ey, f32 ez, f32 ty, f32 tz)
{
    at02_cam_place(ey, ez, ty, tz);
    at02_cam.left = 300;
}

/* Takes key k: the first key of a script also places the camera; the steps lead to the next
   key, and a script whose next key is its end rests. */
static void cam_take(const At02CamKey* k, bool first)
{
    At02Cam& c = at02_cam;
    if (first)
        for (s32 i = 0; i < 3; i++) {
            c.eye[i] = k->eye[i] * 10.0f;
            c.target[i] = k->target[i] * 10.0f;
        }
    if (k[1].frame == KEY_END) {
        cam_steps_clear();
        c.left = 240;
        c.key = nullptr;
        return;
    }
    at02_cam_step(k);
}

static void at02_start()
{
    At02Cam& c = at02_cam;
    const s32 f = at02_frame();
    if (f == 0) {
        c.fov = 0x4000;
        c.next_track = 0;
        cam_place(0, 0, 0, -150.0f);
        return;
    }
    if (f == 573 || f == 1060) c.fov = 2421;
    if (f == 848 || f == 1335) c.fov = 0x4000;
    if (f == 1335) {
        cam_place(-30.0f, -50.0f, -30.0f, -150.0f);
        return;
    }
    bool script = false;
    for (s16 at : cam_script_frames) script = script || f == at;
    if (script) {
        if (c.next_track < at02_cam_key_cnt) cam_take(at02_cam_keys[c.next_track++], true);
    } else if (c.left > 0 && --c.left == 0 && c.key) {
        cam_take(c.key, false);
    }
    for (s32 i = 0; i < 3; i++) {
        c.eye[i] += 10.0f * c.eye_step[i];
        c.target[i] += 10.0f * c.target_step[i];
    }
}

/* ---- the cues ---- */

static Work* obj_at(s32 slot)
{
    return slot >= 0 && slot < AT02_OBJ ? at02_w[slot].get() : nullptr;
}

static void objs_show(s32 first, s32 last)
{
    for (s32 s = first; s <= last; s++)
        if (Work* wk = obj_at(s)) wk->disp_on = 1;
}

static void objs_remove(s32 first, s32 last)
{
    for (s32 s = first; s <= last; s++)
        if (Work* wk = obj_at(s)) at02_obj_stop(wk);
}

/* A new key script, the object's shown byte kept. */
static void obj_rekey(s32 slot, const At02Key* track)
{
    Work* wk = obj_at(slot);
    if (!wk) return;
    const u8 shown = wk->disp_on;
    at02_w_set(slot, track);
    wk->disp_on = shown;
}

static void back_set(u32 top, u32 bottom)
{
    at02_back[0] = top;
    at02_back[1] = bottom;
}

static void tex_req(u8 n)
{
    tex_req_no = n;
    tex_req_flag = 1;
}

static void names_set()
{
    at02_name_no = 0;
    for (s32 n = 0; n < AT02_PLATES; n++) at02_w_kind_set(obj_at(AT02_PLATE_SLOT + n), n);
}

/* The closing move of objects 3 and 4: toward the camera until they pass it. */
static void close_move(s32 slot)
{
    Work* wk = obj_at(slot);
    if (!wk) return;
    At02Obj& o = at02_obj[slot];
    o.key = nullptr;
    o.pos_step[0] = o.pos_step[1] = 0.0f;
    o.pos_step[2] = 0.25f;
    o.left = 0x7FFF;
    wk->param2 |= KEY_POS;
}

static void at02_cues(s32 f)
{
    switch (f) {
    case 0:
        back_set(BLACK, BLACK);
        fade_set(0, 30, 0);
        ex_se_req(0);
        at02_rec_no = at02_ang_no = 0;
        break;
    case 60:
        fade_set(0, 60, 1);
        break;
    case 120:
        stream_req(STREAM_OPENING);
        stream_start();
        fade_set(0, 120, 0);
        break;
    case 493:
        back_set(0xFF0000FFu, BLACK);
        tex_req(4);
        if (Work* wk = obj_at(5)) wk->disp_on = 0;
        obj_rekey(5, trk_float);
        break;
    case 573:
        back_set(WHITE, WHITE);
        fog_work.on = 1;
        at02_objs_hide(0, 8);
        objs_remove(9, 12);
        names_set();
        break;
    case 848:
        back_set(BLACK, BLACK);
        fog_work.on = 0;
        objs_remove(13, 17);
        at02_objs_hide(35, 37);
        at02_ang_no = 0;
        for (s32 s = 5; s <= 8; s++) at02_w_set(s, rekey_848[s - 5]);
        objs_show(0, 4);
        if (Work* wk = obj_at(1)) {
            wk->kind = 2;
            wk->model = obj_model(obj_dm08, 2);
            at02_key_step(wk, at02_obj[1]);
        }
        objs_remove(9, 17);
        break;
    case 980:
        back_set(0xFFFF0000u, BLACK);
        tex_req(5);
        at02_w_set(5, trk_swell);
        at02_objs_hide(9, 12);
        objs_remove(17, 17);
        at02_objs_hide(20, 23);
        break;
    case 1060:
        back_set(WHITE, WHITE);
        fog_work.on = 1;
        at02_objs_hide(0, 8);
        objs_remove(13, 17);
        names_set();
        objs_show(35, 37);
        break;
    case 1335:
        back_set(BLACK, BLACK);
        fog_work.on = 0;
        for (s32 s = 5; s <= 8; s++) obj_rekey(s, rekey_1335[s - 5]);
        objs_show(0, 12);
        objs_remove(13, 17);
        objs_show(20, 23);
        objs_remove(35, 37);
        break;
    default:
        break;
    }
    if (f == late(1525)) close_move(3);
    if (f == late(1535)) {
        close_move(4);
        at02_obj[0].fade_mode = at02_obj[2].fade_mode = 2;
    }
    if (f == late(1695)) fade_set(WHITE, 5, 1);
}

static void at02_script()
{
    const s32 f = at02_frame();
    at02_cues(f);
    for (s32 i = 0; i < (s32)(sizeof at02_rec / sizeof at02_rec[0]); i++) {
        const At02Rec* r = &at02_rec[i];
        if (late(r->start) != f || !at02_rec_set(r)) continue;
        const bool short_life = i >= REC_LIFE_FIRST && i <= REC_LIFE_LAST;
        at02_obj[r->slot].life = (s16)(!short_life ? 0 : i == REC_LIFE_LAST ? 90 : 80);
    }
}

/* ---- the names ---- */

static void at02_name_disp()
{
    const bool first = at02_frame() < 1059;
    if (at02_name_no >= AT02_NAMES) {
        /* The last name has flown by: it goes once a point beside it leaves the screen. */
        Work* last = obj_at(AT02_PLATE_SLOT + (AT02_NAMES - 1) % AT02_PLATES);
        if (!last || !last->be_flag) return;
        const f32 p[3] = {last->pos[0] + (first ? -20.0f : 20.0f), last->pos[1], last->pos[2]};
        f32 s[3];
        nlProjectScreen(p, s);
        if (first ? s[0] > 640.0f : s[0] < 0.0f) at02_obj_stop(last);
        return;
    }
    const s32 i = at02_name_no;
    const s32 c = first ? at02_name_ord0[i] : at02_name_ord1[i];
    const At02NamePos np = at02_name_place(c, at02_name_ord0, at02_name_ord1);
    const f32 pos[3] = {np.pos[0] * 10.0f, np.pos[1] * 10.0f, np.pos[2] * 10.0f};
    const f32 test[3] = {pos[0] + (first ? (i == 13 || i == 27 ? 12.0f : 6.0f) : -5.0f), pos[1],
                         pos[2]};
    f32 s[3];
    nlProjectScreen(test, s);
    if (first ? s[0] < 0.0f : s[0] > 640.0f) return;
    const s32 n = i % AT02_PLATES;
    Work* wk = obj_at(AT02_PLATE_SLOT + n);
    if (!wk) return;
    name_pic_set(NAME_TEX + n, c);
    tex_req((u8)(NAME_TEX + n));
    wk->be_flag = 1;
    wk->disp_on = 1;
    for (s32 k = 0; k < 3; k++) {
        wk->pos[k] = pos[k];
        wk->scale[k] = np.scale;
    }
    wk->rot[1] = first ? 0x6EB7 : 0x10F2;
    const f32 lit = at02_char_open(c) ? 1.0f : 0.0f;
    at02_fade_all(wk, lit);
    wk->trnsl = lit;
    at02_name_no++;
}

static void at02_names()
{
    const s32 f = at02_frame();
    if ((f >= 573 && f <= 847) || (f >= 1060 && f <= 1334)) at02_name_disp();
}

/* ---- the objects ---- */

/* The closing: the small pieces shrink away, the middle ones come past the camera, and
   objects 3 and 4 end once their closing move has brought them there. True when the object
   ended. */
static bool at02_close(s32 slot, Work* wk, s32 f)
{
    const s32 from = late(LATE_FROM);
    if (f < from) return false;
    if (slot >= 20 && slot <= 31) {
        wk->scale[0] -= 0.065f;
        if (wk->scale[0] > 0.0f) return false;
    } else if ((slot == 1 || (slot >= 9 && slot <= 19)) && wk->kind != 0x20 && wk->kind != 0x22 &&
               wk->kind != 0x25) {
        wk->pos[2] += (f32)(f - from) * 0.02f + 0.75f;
        if (wk->pos[2] < 0.0f) return false;
    } else if (slot == 3 || slot == 4) {
        if (wk->pos[2] < 0.0f) return false;
    } else {
        return false;
    }
    at02_obj_stop(wk);
    return true;
}

/* By kind; true when the object ended or does nothing more this frame. */
static bool at02_kind_main(Work* wk, At02Obj& o, s32 f)
{
    switch (wk->kind) {
    case 10:
    case 11:
    case 12:
        if (o.life > 0 && --o.life == 0) {
            at02_obj_stop(wk);
            return true;
        }
        break;
    case 13:
        if (f == 455) o.fade_mode = 2;
        break;
    case 14:
    case 16:
        if (f == 493) {
            at02_obj_stop(wk);
            return true;
        }
        if (f > 473) {
            at02_uv_main(wk);
            return true;
        }
        break;
    case 31:
    case 32:
        if (f == (wk->kind == 31 ? 533 : 1010)) {
            wk->trnsl = 1.0f;
            at02_fade_all(wk, 1.0f);
            o.fade_mode = 0;
        }
        break;
    case 47:
        if (f > 947) wk->pos[0] += (f & 3) < 2 ? 0.2f : -0.2f;
        break;
    case 52:
    case 54:
        at02_spin(wk, o);
        break;
    default:
        if (wk->kind >= AT02_PLATE_KIND && wk->kind < AT02_PLATE_KIND + AT02_PLATES) {
            const s32 a = nlArcTan2(at02_cam.eye[0] - wk->pos[0], at02_cam.eye[2] - wk->pos[2]);
            wk->rot[1] = f < 1060 ? a + 0x8000 : a;
        }
        break;
    }
    return false;
}

static void at02_w_main(s32 slot)
{
    Work* wk = at02_w[slot];
    At02Obj& o = at02_obj[slot];
    const s32 f = at02_frame();
    if (at02_close(slot, wk, f) || at02_kind_main(wk, o, f)) return;
    if (at02_fade_main(wk, o)) return;
    const u8 flags = wk->param2;
    if (flags & KEY_POS)
        for (s32 i = 0; i < 3; i++) wk->pos[i] += 10.0f * o.pos_step[i];
    if (flags & KEY_ANG) wk->rot[(flags & KEY_POS) ? 1 : 2] += o.ang_step;
    if (flags & KEY_SCALE) {
        wk->scale[0] += o.scale_step[0];
        wk->scale[1] += o.scale_step[1];
    }
    if (--o.left <= 0) at02_key_step(wk, o);
}

/* ---- the scene ---- */

void at02_init()
{
    at02_scene_init();
    Sys->wait_cnt2 = 0;
    at02_name_no = 0;
    at02_start();
    at02_script();
    Sys->step++;
}

void at02_main()
{
    at02_frame_run(at02_start, at02_script, at02_names, at02_w_main);
    if (at02_frame() > late(SCENE_END)) {
        Sys->mode++;
        Sys->step = 0;
    }
}
} /* namespace GAME_NS */
