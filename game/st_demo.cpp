/* The presentation of the two teams before every match, and the loading interlude shown
   while a joining or continuing side's data is read: their objects and steps. The
   presentation's first step and its frame are each build's own (st_demo_step): the loads
   each queues and waits on differ. */
#include "game/st_demo.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/effect.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "graphics/nl_obj.h"

#include <cmath>

namespace GAME_NS {

// Two step machines run here on the same Sys counters. StartDemoMain picks the presentation's step
// by sub_step2 and then moves the object lists, so objects react in the same frame to what the
// step has just set. The steps tell the objects nothing directly: portraits and letters watch
// wait_cnt4 for the ST_ states, and list 5's objects free themselves once sub_step is no longer 2.
// While Sys->entering is set, Sound_Heart runs instead, stepping by interlude_disp and using
// wait_cnt4 as a plain countdown.
enum {
    SW_ATCK_HOLD = 0x0360, /* the attack buttons that must not carry into the fight */
    SW_ASSIST1 = 0x0080,
    SW_ASSIST2 = 0x0010,
    CHAR_TRIO = 0x18, /* the three-part character: its three members are 0x18-0x1A */
    DEMO_TIME = 300,
    DEMO_SLIDE = 150,
    DEMO_HOLD = 60,
    DEMO_FADE = 30,
    KEY_LAST = 40,
    HEART_MOVE_AT = 180,
};

/* The presentation's state in wait_cnt4. */
enum { ST_IN = 0, ST_SLIDE = 1, ST_OUT = 2, ST_GONE = 3 };

// Turns degrees into units of 65536 to a full turn. The cast cuts toward zero, so 90 gives 16384
// but -90 gives -16383.
static s32 deg16(f32 deg)
{
    return (s32)(deg * 65536.0f / 360.0f + 0.5f);
}

// sub_step itself is left alone, because the caller has just advanced it.
static void sub_steps_clr()
{
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}

/* A screen object: no parent, drawn with its model at scale 1. */
static Work* obj_new(u8 list, const ModelFile* file, s32 model, u32 flags, WorkFn* fn)
{
    // Returns null when no work is to be had, so each caller must test the result before it sets
    // its own fields. Parameters, timers and position are the caller's to fill in.
    Work* wk = work_get(nullptr, list, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->model = obj_model(file, model);
    wk->disp_flags = flags;
    for (f32& s : wk->scale) s = 1.0f;
    wk->trnsl = 1.0f;
    for (f32& c : wk->fade_col) c = 1.0f;
    wk->routine = fn;
    return wk;
}

// Rewrites the vertices one by one, pushing z by the square of y, so points at y 0 stay still and
// those far from it swing widest. At y 10 and the sine's peak the push is 10 x 10 x 0.02 = 2. A
// null model on either side makes the call do nothing.
void obj_ripple(void* src, void* dst, s32 phase)
{
    if (!src || !dst) return;
    obj_uv_begin(src, dst);
    for (s32 i = 0; obj_uv_next() == 0; i++) {
        f32 p[3];
        obj_uv_pos_get(p);
        // Each vertex is 20 degrees ahead of the one before, so the wave repeats after 18
        // vertices.
        const f32 a = (f32)((phase + 20 * i) % 360) * 3.14159265f / 180.0f;
        p[2] += p[1] * p[1] * std::sin(a) * 0.02f;
        obj_uv_pos_put(p);
    }
}

/* ---- the presentation's tables ---------------------------------------------------------- */

/* The backdrop's closed path: keys 0 and 40, 1 and 41 are the same place. */
static const f32 st_demo_ef0_pos_tbl[42][3] = {
    {-5000.0f, 300.0f, -2000.0f},  {-5000.0f, 300.0f, -1000.0f},  {-5186.2f, 300.0f, -796.4f},
    {-5372.4f, 300.0f, -592.9f},   {-5558.5f, 300.0f, -389.3f},   {-5744.7f, 300.0f, -185.8f},
    {-5930.9f, 300.0f, 17.8f},     {-6117.1f, 300.0f, 221.3f},    {-6303.2f, 300.0f, 424.9f},
    {-6489.4f, 300.0f, 628.4f},    {-6675.6f, 300.0f, 832.0f},    {-6068.0f, 180.0f, 1088.8f},
    {-5460.5f, 60.0f, 1345.6f},    {-4852.9f, -60.0f, 1602.4f},   {-4245.4f, -180.0f, 1859.2f},
    {-3637.8f, -300.0f, 2116.0f},  {-3030.2f, -420.0f, 2372.8f},  {-2422.7f, -540.0f, 2629.6f},
    {-1815.1f, -660.0f, 2886.4f},  {-1207.6f, -780.0f, 3143.2f},  {-600.0f, -900.0f, 3400.0f},
    {114.5f, -1018.6f, 3112.8f},   {829.1f, -1137.2f, 2825.6f},   {1543.6f, -1255.8f, 2538.4f},
    {2258.2f, -1374.4f, 2251.2f},  {2972.7f, -1493.0f, 1964.0f},  {3687.2f, -1611.6f, 1676.8f},
    {4401.8f, -1730.2f, 1389.6f},  {5116.3f, -1848.8f, 1102.4f},  {5830.9f, -1967.4f, 815.2f},
    {6545.4f, -2086.0f, 528.0f},   {5240.0f, -1826.4f, 258.2f},   {3934.7f, -1566.9f, -11.6f},
    {2629.3f, -1307.3f, -281.3f},  {1324.0f, -1047.8f, -551.1f},  {18.6f, -788.2f, -820.9f},
    {-1286.7f, -528.7f, -1090.7f}, {-2592.1f, -269.1f, -1360.4f}, {-3897.4f, -9.6f, -1630.2f},
    {-5202.8f, 250.0f, -1900.0f},  {-5000.0f, 300.0f, -2000.0f},  {-5000.0f, 300.0f, -1000.0f},
};
// Degrees, key for key with the positions. The angles run on past -180 down to -360 instead of
// wrapping, so that a blend of neighbouring keys does not swing back through a whole turn. Keys 40
// and 41 at -360 face the same way as keys 0 and 1.
static const f32 st_demo_ef0_rot_tbl[42][3] = {
    {0.0f, 0.0f, 0.0f},       {0.0f, 0.0f, 0.0f},       {0.0f, 0.0f, 0.0f},
    {0.0f, -8.4f, 0.0f},      {0.0f, -16.9f, 0.0f},     {0.0f, -25.3f, 0.0f},
    {0.0f, -33.8f, 0.0f},     {0.0f, -42.2f, 0.0f},     {0.0f, -50.7f, 0.0f},
    {0.0f, -59.1f, 0.0f},     {0.0f, -67.6f, 0.0f},     {0.0f, -78.8f, 0.0f},
    {0.0f, -90.1f, 0.0f},     {0.0f, -101.3f, 0.0f},    {0.0f, -112.6f, 0.0f},
    {0.0f, -123.8f, 0.0f},    {0.0f, -135.0f, 0.0f},    {0.0f, -146.3f, 0.0f},
    {0.0f, -157.5f, 0.0f},    {0.0f, -168.8f, 0.0f},    {0.0f, -180.0f, 0.0f},
    {0.0f, -187.8f, -18.0f},  {0.0f, -195.6f, -36.0f},  {0.0f, -203.4f, -54.0f},
    {0.0f, -211.2f, -72.0f},  {0.0f, -218.9f, -90.0f},  {0.0f, -226.7f, -108.0f},
    {0.0f, -234.5f, -126.0f}, {0.0f, -242.3f, -144.0f}, {0.0f, -250.1f, -162.0f},
    {0.0f, -257.9f, -180.0f}, {0.0f, -268.1f, -198.0f}, {0.0f, -278.3f, -216.0f},
    {0.0f, -288.5f, -234.0f}, {0.0f, -298.7f, -252.0f}, {0.0f, -308.9f, -270.0f},
    {0.0f, -319.2f, -288.0f}, {0.0f, -329.4f, -306.0f}, {0.0f, -339.6f, -324.0f},
    {0.0f, -349.8f, -342.0f}, {0.0f, -360.0f, -360.0f}, {0.0f, -360.0f, -360.0f},
};

/* Each portrait's move {start; end}, by side x 3 + member. */
static const f32 st_demo_ef1_pos_tbl[6][6] = {
    {-260.0f, 330.0f, 700.0f, -130.0f, 243.0f, 400.0f},
    {-260.0f, 130.0f, 700.0f, -130.0f, 140.0f, 400.0f},
    {-81.0f, 30.0f, 700.0f, -40.5f, 90.0f, 400.0f},
    {81.0f, 350.0f, 700.0f, 40.5f, 250.0f, 400.0f},
    {260.0f, 250.0f, 700.0f, 130.0f, 200.0f, 400.0f},
    {260.0f, 50.0f, 700.0f, 130.0f, 97.0f, 400.0f},
};

/* The letters' three keys, by (layer x 6 + letter) x 3 + key. */
static const f32 letter_x_tbl[6] = {-80.2f, -48.2f, -16.2f, 15.8f, 47.8f, 79.8f};

// Key 0 is one far point shared by all the letters, key 1 the letter's place in the word, and key
// 2 that place with the two layers pulled apart.
static void letter_key(s32 letter, s32 layer, s32 key, f32* out)
{
    if (key == 0) {
        out[0] = 0.0f;
        out[1] = 150.0f;
        out[2] = 700.0f;
        return;
    }
    out[0] = letter_x_tbl[letter];
    out[1] = 170.0f;
    out[2] = layer ? 460.0f : 450.0f;
    // The layers part in opposite directions. Letter 0 goes from x -80.2 to -85.2 in layer 0 and
    // to -75.2 in layer 1, and layer 1 also moves from z 460 to 440, in front of layer 0's 450.
    if (key == 2) {
        out[0] += layer ? 5.0f : -5.0f;
        out[1] += layer ? -5.0f : 5.0f;
        out[2] += layer ? -20.0f : 0.0f;
    }
}

/* ---- the backdrop ----------------------------------------------------------------------- */

static void st_demo_ef0_move(Work* wk)
{
    if (Sys->sub_step != 2) {
        work_free(wk);
        return;
    }
    s32 k = wk->timer;
    // k is the middle one of the three keys blended, so it must stay within 1 to 40 for k - 1 and
    // k + 1 to fall inside the 42 entries.
    if (k < 1 || k > KEY_LAST) k = 1;
    f32 a, b, c;
    // timer2 runs from 0 to 4, so the fraction passed is 0, 0.2, 0.4, 0.6 or 0.8.
    spline_weight(&a, &b, &c, (f32)wk->timer2 / 5.0f);
    const f32(*P)[3] = st_demo_ef0_pos_tbl;
    const f32(*R)[3] = st_demo_ef0_rot_tbl;
    for (s32 i = 0; i < 3; i++) {
        wk->pos[i] = a * P[k - 1][i] + b * P[k][i] + c * P[k + 1][i];
        wk->rot[i] = deg16(a * R[k - 1][i] + b * R[k][i] + c * R[k + 1][i]);
    }
    wk->timer2 = (s16)((wk->timer2 + 1) % 5);
    // A key lasts 5 frames and the whole path 40 x 5 = 200. After key 40 the blend goes from keys
    // 39-41 to keys 0-2, which meet because the last two keys repeat the first two.
    if (wk->timer2 == 0) k = k + 1 > KEY_LAST ? 1 : k + 1;
    wk->timer = (s16)k;
}

Work* st_demo_ef0_set()
{
    Work* wk = obj_new(5, obj_dm02, 0, DF_TRANS | DF_ROT_X | DF_ROT_Y | DF_ROT_Z | DF_SCR_FADE,
                       st_demo_ef0_move);
    if (!wk) return nullptr;
    wk->pos[0] = -5000.0f;
    wk->pos[1] = 300.0f;
    wk->pos[2] = -2000.0f;
    // The frame counter's low five bits choose a starting key from 1 to 32, so the path does not
    // begin at the same place each time. The first move replaces the position set above.
    wk->timer = (s16)((Sys->vbl_cnt & 31) + 1);
    wk->timer2 = 0;
    return wk;
}

/* ---- the portraits ---------------------------------------------------------------------- */

static bool st_demo_gone()
{
    // Ends the portraits and letters at ST_GONE, while the backdrop and the flashes test sub_step
    // alone and may outlast them.
    return Sys->sub_step != 2 || Sys->wait_cnt4 == ST_GONE;
}

static void st_demo_ef1_move(Work* wk)
{
    if (st_demo_gone()) {
        work_free(wk);
        return;
    }
    if (wk->timer >= 30) return;
    wk->timer++;
    const f32* m = st_demo_ef1_pos_tbl[wk->param % 6];
    // The place is worked out afresh from the start point, so no error builds up and frame 30
    // lands on the end. Portrait 0 is at x -260 + 130 / 30 x 15 = -195 on frame 15.
    for (s32 i = 0; i < 3; i++) wk->pos[i] = m[i] + (m[3 + i] - m[i]) / 30.0f * (f32)wk->timer;
}

Work* st_demo_ef1_set(s32 p)
{
    GAME_ASSERT(p >= 0 && p < 6);
    if (p < 0 || p >= 6) return nullptr;
    // Portraits 0-2 are side 0 and 3-5 side 1, while pl_work alternates the sides. Portrait 5 is
    // member 2 of side 1, thus pl_work[5]. The test below relies on st_demo_set having already
    // given the trio's members separate numbers.
    const s32 member = p % 3, side = p / 3;
    /* The three-part character shows only its middle member. */
    if (member != 1 && pl_work[member * 2 + side].char_sel == CHAR_TRIO + member) return nullptr;
    Work* wk = obj_new(5, obj_dm02, p + 1, DF_TRANS | DF_SCR_FADE, st_demo_ef1_move);
    if (!wk) return nullptr;
    wk->param = (u8)p;
    for (s32 i = 0; i < 3; i++) wk->pos[i] = st_demo_ef1_pos_tbl[p][i];
    return wk;
}

/* ---- the flashes ------------------------------------------------------------------------ */

static void st_demo_ef3_main(Work* wk)
{
    // Eight moves enlarge the flash from 1 to 1 + 0.375 x 8 = 4 times its size, and the ninth
    // frees it.
    if (Sys->sub_step != 2 || wk->timer == 8) {
        work_free(wk);
        return;
    }
    wk->timer++;
    wk->scale[0] = wk->scale[1] = 1.0f + 0.375f * (f32)wk->timer;
}

Work* st_demo_ef3_set(s32 kind, f32 x, f32 y, f32 z)
{
    // In this model file 0 is the backdrop, 1-6 the portraits and 7-18 the letters, so the flashes
    // start at 19.
    Work* wk = obj_new(5, obj_dm02, kind + 19, DF_TRANS | DF_SCALE | DF_SCR_FADE, st_demo_ef3_main);
    if (!wk) return nullptr;
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = z;
    return wk;
}

/* ---- the letters ------------------------------------------------------------------------ */

static void letter_at(Work* wk, s32 from, s32 to, s32 step)
{
    // step counts from 1 to 8 and 8 falls on the second key. The keys are looked up on every call,
    // so the letter needs to hold only its number and its layer.
    f32 a[3], b[3];
    letter_key(wk->param, wk->param2, from, a);
    letter_key(wk->param, wk->param2, to, b);
    for (s32 i = 0; i < 3; i++) wk->pos[i] = a[i] + (b[i] - a[i]) / 8.0f * (f32)step;
}

static void st_demo_ef2_delay(Work* wk)
{
    if (--wk->timer > 0) return;
    wk->disp_on = 1;
    wk->routine_no[1]++;
    // The next step counts this timer up from 0.
    wk->timer = 0;
}

static void st_demo_ef2_in(Work* wk)
{
    // The old count is tested, so there are eight moving frames with timer at 1 to 8 and a ninth
    // that settles the letter. The scale shrinks from 3.625 on the first to 1 on the eighth.
    const s16 old = wk->timer++;
    if (old < 8) {
        wk->scale[0] = wk->scale[1] = 1.0f + 0.375f * (f32)(8 - wk->timer);
        letter_at(wk, 0, 1, wk->timer);
        return;
    }
    wk->routine_no[1]++;
    wk->timer = 13;
    letter_key(wk->param, wk->param2, 1, wk->pos);
    for (f32& s : wk->scale) s = 1.0f;
    // The flash is a separate object set at the letter's final place. Its result is not needed, so
    // a failed set-up costs only the flash.
    st_demo_ef3_set(0, wk->pos[0], wk->pos[1], wk->pos[2]);
    na_req(69);
}

static void st_demo_ef2_wait(Work* wk)
{
    // Letters land at different times but leave together, when st_demo_frame sets ST_SLIDE. The
    // last one needs 127 frames of delay and 9 to land, 136 in all, which is within the 150 frames
    // before the slide.
    if (Sys->wait_cnt4 == ST_IN) return;
    wk->routine_no[1]++;
    wk->timer = 0;
}

static void st_demo_ef2_slide(Work* wk)
{
    const s16 old = wk->timer++;
    if (old < 8) {
        letter_at(wk, 1, 2, wk->timer);
        return;
    }
    wk->routine_no[1]++;
    letter_key(wk->param, wk->param2, 2, wk->pos);
}

// Holds the letter where it is until st_demo_gone frees it.
static void st_demo_ef2_end(Work*) {}

static void (*const st_demo_ef2_jmp[])(Work*) = {
    st_demo_ef2_delay, st_demo_ef2_in, st_demo_ef2_wait, st_demo_ef2_slide, st_demo_ef2_end};

static void st_demo_ef2_main(Work* wk)
{
    // Tested before the step, so a letter still hidden or moving is freed too.
    if (st_demo_gone()) {
        work_free(wk);
        return;
    }
    const u8 r = wk->routine_no[1];
    if (r < sizeof st_demo_ef2_jmp / sizeof st_demo_ef2_jmp[0]) st_demo_ef2_jmp[r](wk);
}

Work* st_demo_ef2_set(s32 letter, s32 layer)
{
    GAME_ASSERT(letter >= 0 && letter < 6 && (layer == 0 || layer == 1));
    if (letter < 0 || letter >= 6 || layer < 0 || layer > 1) return nullptr;
    Work* wk = obj_new(5, obj_dm02, layer * 6 + letter + 7, DF_TRANS | DF_SCALE | DF_SCR_FADE,
                       st_demo_ef2_main);
    if (!wk) return nullptr;
    wk->disp_on = 0;
    wk->param = (u8)letter;
    wk->param2 = (u8)layer;
    letter_key(letter, layer, 0, wk->pos);
    // Letters start 13 frames apart and layer 1 follows layer 0 by 2. Letter 0 of layer 0 waits 60
    // frames and letter 5 of layer 1 waits 60 + 65 + 2 = 127.
    wk->timer = (s16)(60 + 13 * letter + 2 * layer);
    return wk;
}

/* ---- the presentation ------------------------------------------------------------------- */

void st_demo_set()
{
    Sys->sub_step2++;
    Sys->wait_cnt = DEMO_TIME;
    Sys->wait_cnt4 = ST_IN;
    // With a human side in play game_on stays 0 until st_demo_end sets it.
    Sys->game_on = Sys->human_sides == 0 ? 1 : 0;
    for (s32 side = 0; side < 2; side++) {
        PlayerWork* m[3] = {&pl_work[side], &pl_work[side + 2], &pl_work[side + 4]};
        // A team with all three members at 0x18 becomes 0x18, 0x19, 0x1A. This has to come before
        // the portraits are set, since st_demo_ef1_set compares each member with its own number.
        if (m[0]->char_sel == CHAR_TRIO && m[1]->char_sel == CHAR_TRIO &&
            m[2]->char_sel == CHAR_TRIO) {
            m[1]->char_sel = CHAR_TRIO + 1;
            m[2]->char_sel = CHAR_TRIO + 2;
        }
    }
    work_init();
    light_init();
    bright_init();
    Palette_Init();
    Texture_Init();
    TexLoad(6);
    song_req(2);
    na_req(68);
    scr_work_init();
    scr_work.eye[0] = 0.0f;
    scr_work.eye[1] = 160.0f;
    scr_work.eye[2] = 900.0f;
    scr_work.target[0] = 0.0f;
    scr_work.target[1] = 160.0f;
    scr_work.target[2] = 0.0f;
    scr_work.shift = 0.0f;
    st_demo_ef0_set();
    // A null result is normal here, as the trio's outer members get no portrait.
    for (s32 p = 0; p < 6; p++) st_demo_ef1_set(p);
    for (s32 layer = 0; layer < 2; layer++)
        for (s32 l = 0; l < 6; l++) st_demo_ef2_set(l, layer);
    bright_init();
    fade_set(0xFFFFFFFF, 30, 0);
    fog_init(0);
    fog_work.on = 1;
    fog_work.n = 42;
    // st_demo_out takes 140 a frame from this, which uses it up in 50 frames.
    fog_work.density = 7000.0f;
    fog_work.r = 255;
    fog_work.g = 255;
    fog_work.b = 128;
}

// Makes the previous eye and target equal to the current ones, so no camera movement shows between
// frames.
static void cam_hold()
{
    for (s32 i = 0; i < 3; i++) {
        scr_work.eye_old[i] = scr_work.eye[i];
        scr_work.target_old[i] = scr_work.target[i];
    }
}

void st_demo_frame(s32 loaded)
{
    Sys->wait_cnt--;
    // Done on every frame for both pads, so a button held through the presentation stays masked
    // too.
    for (s32 pad = 0; pad < 2; pad++) sw_work[pad].now &= (u16)~SW_ATCK_HOLD;
    if (Sys->wait_cnt == DEMO_SLIDE) Sys->wait_cnt4 = ST_SLIDE;
    // When the data is not in, the count goes back to 61 and the next frame's decrement brings it
    // to 60 again, repeating this test. The slide at 150 is not set off a second time.
    if (Sys->wait_cnt == DEMO_HOLD) {
        if (loaded) {
            Sys->sub_step2++;
            Sys->wait_cnt = DEMO_HOLD;
            Sys->wait_cnt4 = ST_OUT;
        } else {
            Sys->wait_cnt++; /* the screen holds here until the fight's data is in */
        }
    }
    cam_hold();
    light_dummy();
    fog_set();
}

// Runs for the 60 frames left in wait_cnt, thinning the fog value while the objects go.
static void st_demo_out()
{
    if (--Sys->wait_cnt == 0) Sys->sub_step2++;
    if (Sys->wait_cnt <= DEMO_FADE) se_vol_down(1, 30);
    // Frees the portraits and letters on the 50th frame, while the backdrop stays for the last
    // ten.
    if (Sys->wait_cnt == 10) Sys->wait_cnt4 = ST_GONE;
    if (Sys->wait_cnt4 > ST_SLIDE) {
        FogWork& f = fog_work;
        f.density -= 140.0f;
        f.b = (u8)(f.b + 2);
        // The density is exactly 0 after 50 frames and falls below it on the 51st. From then on
        // each frame resets it to 0 and blue to 255, which also undoes the byte wrap of 255 + 2.
        if (f.density < 0.0f) {
            Sys->wait_cnt4 = ST_GONE;
            f.density = 0.0f;
            f.b = 255;
            back_color_set(0xFFFFFFFF);
        }
    }
    light_dummy();
    fog_set();
}

// Swaps the order of two team members according to the assist buttons held on the side's first
// player. The first button swaps members 0 and 1, the second 0 and 2, and both together 1 and 2.
// With neither held, or on a side with no human, the order stays.
void team_order_set()
{
    for (s32 side = 0; side < 2; side++) {
        if (!(Sys->human_sides & (1u << side))) continue;
        const u16 sw = pl_work[side].sw_raw;
        const bool a1 = sw & SW_ASSIST1, a2 = sw & SW_ASSIST2;
        s32 x, y;
        if (a1 && a2) {
            x = 1;
            y = 2;
        } else if (a1) {
            x = 0;
            y = 1;
        } else if (a2) {
            x = 0;
            y = 2;
        } else {
            continue;
        }
        PlayerWork& px = pl_work[x * 2 + side];
        PlayerWork& py = pl_work[y * 2 + side];
        // Only the order numbers change hands and the players keep their slots. Orders 0, 1, 2
        // become 1, 0, 2 with the first button.
        const u8 t = px.team_order;
        px.team_order = py.team_order;
        py.team_order = t;
    }
}

static void st_demo_end()
{
    // Leaving sub_step 2 is what frees the list 5 objects, when StartDemoMain moves that list
    // straight after this step.
    Sys->sub_step++;
    sub_steps_clr();
    Sys->game_on = 1;
    if (Sys->game_mode != 5) team_order_set();
    back_color_set(0xFFFFFFFF);
    sound_all_off();
    se_all_off();
    SysTransSet(disp_st_demo_end);
}

static void (*const st_demo_jmp[])() = {st_demo_init, st_demo_move, st_demo_out, st_demo_end};

void StartDemoMain()
{
    // The presentation's steps and list 5 are not run while this holds, so its objects stand
    // still.
    if (Sys->entering) {
        Sound_Heart();
        SysTransSet(disp_front_stage);
        return;
    }
    Sys->first_na = 1;
    // Read before the step runs, so a step that raises sub_step2 hands over on the next frame.
    const u8 s = Sys->sub_step2;
    GAME_ASSERT(s < sizeof st_demo_jmp / sizeof st_demo_jmp[0]);
    if (s < sizeof st_demo_jmp / sizeof st_demo_jmp[0]) st_demo_jmp[s]();
    work_list_move(5);
    work_list_move(11);
    SysTransSet(disp_front_stage);
}

/* ---- the interlude ---------------------------------------------------------------------- */

/* Each band's move {start; end}. */
static const f32 heart_band_y[8] = {25.83f, 20.2f, 14.56f, 8.92f, 3.28f, -2.36f, -7.99f, -13.66f};
// From band to band y drops by about 5.64 and z rises by about 2.06, a slope of some 20 degrees,
// the same size as the tilt each band is given in rot[0].
static const f32 heart_band_z[8] = {-36.99f, -34.9f,  -32.85f, -30.8f,
                                    -28.75f, -26.69f, -24.64f, -22.59f};
// The model after each of these, 5 or 3, is the source that the drifting texture coordinates are
// read from.
static const u8 sound_heart_ef1_obj_tbl[8] = {4, 2, 4, 2, 4, 2, 4, 2};

static void sound_heart_ef0_move(Work* wk)
{
    // The count runs from 1 to 60 and then stops. By frame 60 x has gone from 20 to -18, z to -20
    // and the turn to 0 degrees.
    if (wk->timer != 60) {
        wk->timer++;
        const f32 r = (f32)wk->timer;
        wk->pos[0] = 20.0f - 0.6333333f * r;
        wk->pos[1] = 0.0f;
        wk->pos[2] = -0.33333334f * r;
        wk->rot[0] = wk->rot[2] = 0;
        wk->rot[1] = deg16(1.5f * r - 90.0f);
    }
    // The ripple goes on after the movement has ended. Its phase advances 20 degrees a frame, the
    // same as the gap between vertices, so the wave passes along one vertex a frame and repeats
    // every 18.
    wk->timer2 = (s16)(wk->timer2 + 20);
    if (wk->timer2 >= 360) wk->timer2 = 0;
    // Model 1 is the source and the drawn model 0 the target, so one frame's ripple is not added
    // to the last.
    obj_ripple(obj_model(obj_dm04, 1), wk->model, wk->timer2);
}

Work* sound_heart_ef0_set()
{
    Work* wk = obj_new(11, obj_dm04, 0, DF_TRANS | DF_ROT_Y, sound_heart_ef0_move);
    if (!wk) return nullptr;
    wk->pos[0] = 20.0f;
    // This is -90 degrees as deg16 gives it: -16383, or 49153 when wrapped to 16 bits.
    wk->rot[1] = 49153;
    wk->timer = 1;
    return wk;
}

static void sound_heart_ef1_move(Work* wk)
{
    const s32 b = wk->param % 8;
    if (wk->timer != 30) {
        wk->timer++;
        // Odd bands come in from the right and even ones from the left, reaching x 0 after 30
        // frames.
        const f32 x0 = b & 1 ? 150.0f : -150.0f;
        wk->pos[0] = x0 + (0.0f - x0) / 30.0f * (f32)wk->timer;
    }
    // All eight bands use models 4 and 2, so drifting bands 0 and 1 covers one band of each model.
    if (b > 1) return;
    wk->timer2 = (s16)((wk->timer2 + 1) % 200);
    // The two bands drift in opposite directions. 200 frames of 0.005 make one whole unit of u, so
    // the count wraps a full texture width on.
    const f32 du = b == 1 ? 0.005f * (f32)wk->timer2 : 1.0f - 0.005f * (f32)wk->timer2;
    obj_uv_drift(obj_model(obj_dm04, wk->dir + 1), wk->model, du, 0.0f);
}

Work* sound_heart_ef1_set(s32 b)
{
    GAME_ASSERT(b >= 0 && b < 8);
    if (b < 0 || b >= 8) return nullptr;
    const u8 model = sound_heart_ef1_obj_tbl[b];
    Work* wk = obj_new(11, obj_dm04, model, DF_TRANS | DF_ROT_X, sound_heart_ef1_move);
    if (!wk) return nullptr;
    wk->param = (u8)b;
    wk->dir = model;
    // -20 degrees in 16-bit units: 65536 - 3640.
    wk->rot[0] = 61896;
    wk->pos[0] = b & 1 ? 150.0f : -150.0f;
    wk->pos[1] = heart_band_y[b];
    wk->pos[2] = heart_band_z[b];
    if (b < 2 && wk->model) obj_uv_clear(wk->model);
    return wk;
}

static void heart_wait()
{
    // A first countdown before the interlude's own objects move. List 8 is moved while the count
    // is above 2, so from 5 it moves on three frames and the last two move nothing.
    if (Sys->wait_cnt4 != 0) {
        if (Sys->wait_cnt4 > 2) work_list_move(8);
        Sys->wait_cnt4--;
        return;
    }
    work_list_move(11);
    // Goes on once wait_cnt is down to 180, and heart_move runs from the next call.
    if (--Sys->wait_cnt <= HEART_MOVE_AT) {
        Sys->interlude_disp++;
        vs_sys_work.freeze = 0;
    }
}

/* heart_init, heart_move and heart_end are each build's own (sound_heart). */
static void (*const heart_jmp[])() = {heart_init, heart_wait, heart_move, heart_end};

void Sound_Heart()
{
    const u8 s = Sys->interlude_disp;
    GAME_ASSERT(s < sizeof heart_jmp / sizeof heart_jmp[0]);
    if (s < sizeof heart_jmp / sizeof heart_jmp[0]) heart_jmp[s]();
}
} /* namespace GAME_NS */
