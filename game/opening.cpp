/* The home build's opening scene of the attract: 1723 frames of models of the opening's
   model file that appear on a fixed timeline, move along key tracks and fade in and out,
   seen by a camera on key tracks of its own; in two passes the name plates of the roster fly
   past, dark for the characters still locked. One frame counter (wait_cnt2) drives it all.

   The scene data below is this program's own: a short scene in the formats the engine
   reads, with a piece of every kind the engine treats apart. */
#include "game/am_load.h"
#include "game/at02.h"
#include "game/attract.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/pl_main.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nlmath.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
enum {
    AT02_END = 1722,         /* the last frame of the scene */
    NAME_ADRS = 0x0C520000,  /* the opening's character file: the name pictures */
    NAME_TEX_SIZE = 0x20000, /* a name plate's texture memory */
    NAME_TEX = 6,            /* + the plate: its texture request */
};

/* What the script does to a scene object at a frame. */
enum { STEP_PLACE, STEP_HIDE, STEP_SHOW };
struct At02Step {
    s16 frame;
    u8 op;
    u8 slot;
    f32 pos[3]; /* tenths, for STEP_PLACE */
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

static const u8 at02_name_ord0[AT02_NAMES] = {19, 20, 21, 18, 16, 17, 0,  34, 2,  1,
                                              4,  5,  55, 30, 58, 32, 39, 35, 36, 33,
                                              37, 38, 27, 3,  31, 56, 29, 28};
static const u8 at02_name_ord1[AT02_NAMES] = {23, 22, 6,  57, 12, 11, 9,  8,  10, 15,
                                              14, 13, 40, 41, 52, 54, 50, 43, 46, 51,
                                              53, 49, 42, 7,  44, 45, 47, 48};

/* ---- per-frame ---- */

static void at02_w_main(s32 slot)
{
    Work* wk = at02_w[slot];
    At02Obj& o = at02_obj[slot];
    const s32 f = at02_frame();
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
        at02_obj_stop(wk);
        return;
    }
    switch (wk->kind) {
    case 13:
        if (f == 445) o.fade_mode = 2;
        break;
    case 14:
    case 16:
        if (f == 483) {
            at02_obj_stop(wk);
            return;
        }
        if (f >= 464) at02_uv_main(wk);
        break;
    case 31: /* these two never fade: they light up at once */
    case 32:
        if (f == (wk->kind == 31 ? 523 : 1000)) {
            wk->trnsl = 1.0f;
            at02_fade_all(wk, 1.0f);
        }
        break;
    case 47:
        if (f >= 948) wk->pos[0] += (f & 3) < 2 ? 0.2f : -0.2f;
        break;
    case 52:
    case 54:
        at02_spin(wk, o);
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
                at02_obj_stop(wk);
                return;
            }
        } else if (((slot >= 9 && slot <= 19) || slot == 1) && wk->kind != 32 && wk->kind != 34 &&
                   wk->kind != 37) {
            wk->pos[2] += 0.02f * (f32)(f - 1467) + 0.75f;
            if (wk->pos[2] >= 0.0f) {
                at02_obj_stop(wk);
                return;
            }
        }
    }
    at02_fade_main(wk, o);
}

static void cam_next_track()
{
    At02Cam& c = at02_cam;
    const s32 n = at02_cam_key_cnt;
    if (c.next_track < n) at02_cam_key(at02_cam_keys[c.next_track++]);
}

static void cam_fixed(f32 ey, f32 ez, f32 ty, f32 tz, s16 frames)
{
    at02_cam_place(ey, ez, ty, tz);
    at02_cam.left = frames;
}

static void at02_start()
{
    At02Cam& c = at02_cam;
    switch (at02_frame()) {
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
    if (--c.left == 0 && c.key) at02_cam_key(c.key);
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
    switch (at02_frame()) {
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
        at02_objs_hide(9, 12);
        plates_set();
        break;
    case 838:
        at02_back[0] = at02_back[1] = 0;
        fog_work.on = 0;
        at02_objs_hide(9, 17);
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
        at02_objs_hide(13, 17);
        break;
    case 1547:
    case 1557: {
        const At02Rec* r = &at02_close_rec[at02_frame() == 1547 ? 0 : 1];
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
        if (st.frame == at02_frame()) at02_step_run(st);
    for (; at02_rec[at02_rec_no].start != 0xFFFF && at02_rec[at02_rec_no].start <= at02_frame();
         at02_rec_no++) {
        const At02Rec* r = &at02_rec[at02_rec_no];
        if (r->start == at02_frame() && at02_rec_set(r)) at02_life_set(at02_rec_no, r->slot);
    }
}

GAME_VAR static u8 name_warned;

/* The name pictures' file begins with one 32-bit offset per character number, from the
   file's start to the character's packed picture, which is unpacked into the texture memory
   of request tex. An offset into the table or past the end of the file leaves the texture as
   it was. */
static void at02_name_pic(s32 tex, s32 c)
{
    const u32 size = load_size_get(NAME_ADRS);
    const u32 table = 4u * (CHAR_LAST + 1);
    if (c < 0 || c > CHAR_LAST || size < table) return;
    u32 at;
    memcpy(&at, CADDR(const u8, NAME_ADRS) + 4 * c, sizeof at);
    if (at < table || at >= size) {
        if (!name_warned) {
            name_warned = 1;
            host_log("opening: the name picture of character 0x%02X lies outside its file",
                     (unsigned)c);
        }
        return;
    }
    name_pic_set(CADDR(const void, NAME_ADRS + at), size - at,
                 CADDR(void, (u32)(1587 + tex) * 0x20000), NAME_TEX_SIZE);
}

static void at02_name_disp()
{
    const s32 first = at02_frame() < 1050;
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
    const At02NamePos np = at02_name_place(c, at02_name_ord0, at02_name_ord1);
    f32 pos[3] = {np.pos[0] * 10.0f, np.pos[1] * 10.0f, np.pos[2] * 10.0f};
    pos[0] += first ? (i == 13 || i == 27 ? 12.0f : 6.0f) : -5.0f;
    f32 s[3];
    nlProjectScreen(pos, s);
    if (first ? s[0] < 0.0f : s[0] > 640.0f) return;
    const s32 plate = i % AT02_PLATES;
    Work* wk = at02_w[AT02_PLATE_SLOT + plate];
    if (!wk) return;
    at02_name_pic(NAME_TEX + plate, c);
    tex_req_no = (u8)(NAME_TEX + plate);
    tex_req_flag = 1;
    wk->disp_on = 1;
    for (int k = 0; k < 3; k++) wk->pos[k] = pos[k];
    wk->scale[0] = wk->scale[1] = wk->scale[2] = np.scale;
    wk->rot[1] = first ? 28344 : 4336;
    const f32 lit = at02_char_open(c) ? 1.0f : 0.0f;
    at02_fade_all(wk, lit);
    wk->trnsl = lit;
    at02_name_no++;
}

void at02_init()
{
    at02_scene_init();
    fight_load_start(5);
    Sys->wait_cnt2 = 0;
    at02_name_no = 0;
    at02_start();
    at02_script();
    Sys->step++;
}

static void at02_names()
{
    const s32 f = at02_frame();
    if ((f >= 563 && f <= 837) || (f >= 1050 && f <= 1326)) at02_name_disp();
}

void at02_main()
{
    at02_frame_run(at02_start, at02_script, at02_names, at02_w_main);
    if (at02_frame() > AT02_END) {
        Sys->mode++;
        Sys->step = 0;
    }
}
} /* namespace GAME_NS */
