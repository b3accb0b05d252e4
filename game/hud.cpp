/* The fight HUD: pool objects on list 11 drawing models of the round-message model file in
   the 2-D overlay space. Every object reads the player records and the match record each
   frame; none of them changes the game's state. */
#include "game/hud.h"

#include "game/flow.h"
#include "game/pl_gauge.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"

namespace GAME_NS {
// Builds the fight display as pool objects and animates them from the player records and the match
// record. bg_init zeroes the shared angles and creates the starting objects; hud_obj gives each
// one a routine, and that routine re-reads the game's state whenever it runs. A gauge is the
// parent of its bar, red bar, icon and wait sign, which copy its colour or visibility. bg_move
// steps the angles, so every pulse and blink that reads the same angle stays in phase. Timer
// gauges, team marks and recovery flashes are made on demand and free themselves.
GAME_VAR u16 hud_angle[HUD_ANGLE_CNT];
// Also the test of ownership: a timer gauge that no longer finds itself in its slot ends itself,
// so replacing or clearing an entry is enough to retire the old object.
GAME_VAR Cptr<Work> timer_gauge_w[PL_MAX];

namespace {
/* Draw mode words. */
constexpr u32 DM_GAUGE = 0x10C21, DM_BAR = 0x10C10, DM_CHILD = 0x10C31, DM_MARK = 0x10C11,
              DM_NAME = 0x10C31, DM_CLOCK = 0x10801, DM_PANEL = 0x1081F;
// Any one of the three bits makes pl_boss_form true.
constexpr u32 BOSS_BITS = 0x07000000; /* the boss forms' status bits */
constexpr s32 SLIDE_FRAMES = 32, FLASH_FRAMES = 40, TEAM_MARK_FRAMES = 120;
constexpr f32 VITAL_F = static_cast<f32>(VITAL_MAX);
constexpr f32 GAUGE_F = static_cast<f32>(GAUGE_LV_UNITS);

struct Vec3 {
    f32 x, y, z;
};

/* Rows 0-5 the gauge rows by side + 2 x team position; 6-7 the timer-gauge icon models,
   8-9 the timer-gauge models, 10-11 the team-mark models by side. */
static const u8 gauge_team_idx_tbl[2][3] = {{0, 2, 4}, {1, 3, 5}};
// Read in pairs by side: entries 0-1 for the timer-gauge icon, 2-3 for the timer gauge, 4-5 for
// the team mark.
static const u8 gauge_model_tbl[6] = {101, 102, 62, 71, 103, 104};
/* By team position; x is mirrored for side 0. */
static const Vec3 gauge_pos_tbl[3] = {
    {20.5f, 82.2f, -130.0f}, {71.0f, 103.5f, -190.5f}, {71.0f, 90.7f, -190.5f}};
// Indexed by assist type, then by vertex; gauge_set packs each colour into one word of the bar.
static const u8 gauge_vtx_col_tbl[3][4][3] = {
    {{255, 64, 255}, {255, 255, 0}, {255, 64, 255}, {255, 255, 0}},
    {{0, 255, 0}, {255, 255, 0}, {0, 255, 0}, {255, 255, 0}},
    {{0, 192, 255}, {255, 255, 0}, {0, 192, 255}, {255, 255, 0}},
};
static const u8 gauge_icon_obj_tbl[6] = {64, 73, 65, 74, 66, 75};
static const Vec3 gauge_icon_pos = {100.5f, -3.3f, 1.0f};
static const u8 name_obj_tbl[6] = {67, 76, 68, 77, 69, 78};
static const Vec3 name_pos_tbl[3] = {
    {82.0f, 73.5f, -126.0f}, {118.0f, 86.5f, -170.0f}, {118.0f, 75.0f, -170.0f}};
/* Colour rows: translucency, red, green, blue. */
static const f32 gauge_col_tbl[7][4] = {
    {1.0f, 1.0f, 1.0f, 1.0f},   {1.0f, 1.0f, 0.25f, 0.25f},   {1.0f, 0.125f, 1.0f, 1.0f},
    {1.0f, 1.0f, 0.6f, 0.266f}, {1.0f, 0.375f, 0.375f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.133f},
    {1.0f, 0.75f, 0.25f, 1.0f},
};
// Indexed by the level itself, 0-5, while gauge_col_tbl is read at level + 1.
static const f32 gauge_mark_col_tbl[6][4] = {
    {1.0f, 0.85f, 0.0f, 0.744f},  {1.0f, 0.85f, 0.213f, 0.213f}, {1.0f, 0.106f, 0.85f, 0.85f},
    {1.0f, 0.933f, 0.4f, 0.133f}, {1.0f, 0.319f, 0.319f, 0.85f}, {1.0f, 0.866f, 0.8f, 0.0f},
};
static const f32 gauge_white_col[4] = {1.0f, 1.0f, 1.0f, 1.0f};
static const f32 gauge_dim_col[4] = {1.0f, 0.5f, 0.5f, 0.5f};
static const f32 gauge_timer_col_tbl[4][4] = {
    {1.0f, 1.0f, 0.25f, 0.25f},
    {1.0f, 1.0f, 1.0f, 0.133f},
    {1.0f, 0.375f, 0.375f, 1.0f},
    {1.0f, 1.0f, 0.6f, 0.266f},
};
static const Vec3 hud_clock_pos_tbl[2] = {{-5.0f, 104.0f, -160.0f}, {5.0f, 104.0f, -160.0f}};
static const Vec3 hud_lv_pos = {61.3f, -45.5f, -70.0f};
static const f32 hud_fade_tbl[2][3] = {{0.0f, 1.0f, 0.875f}, {0.25f, 1.0f, 0.0f}};
/* By kind: the bar, the level number. */
static const Vec3 gauge_mark_pos_tbl[2] = {{7.2f, -49.2f, -71.1f}, {7.2f, -49.25f, -71.225f}};
static const Vec3 gauge_wait_pos_tbl[3] = {
    {33.0f, -13.0f, 21.0f}, {33.0f, -11.75f, 21.0f}, {33.0f, -10.25f, 21.0f}};
/* y and z by team position - 1; x follows the bar's end. */
static const f32 gauge_flash_pos_tbl[2][2] = {{-38.0f, 70.5f}, {-33.2f, 70.5f}};
static const Vec3 gauge_timer_pos = {53.9f, -44.4f, -69.99f};
static const Vec3 gauge_timer_icon_pos = {52.0f, -43.7f, -70.0f};

f32 side_x(s32 side, f32 x)
{
    // The position tables are written for side 1, and side 0 gets the mirror image: x 20.5 becomes
    // -20.5.
    return side == 0 ? -x : x;
}

void pos_set(Work* wk, s32 side, const Vec3& v)
{
    wk->pos[0] = side_x(side, v.x);
    wk->pos[1] = v.y;
    wk->pos[2] = v.z;
}

void col_set(Work* wk, const f32* c)
{
    // Overwrites the translucency as well as the colour, so a caller that is in the middle of a
    // fade has to save trnsl first and put it back.
    wk->trnsl = c[0];
    wk->fade_col[0] = c[1];
    wk->fade_col[1] = c[2];
    wk->fade_col[2] = c[3];
}

void col_copy(Work* wk, const Work* from)
{
    wk->trnsl = from->trnsl;
    for (int i = 0; i < 3; i++) wk->fade_col[i] = from->fade_col[i];
}

void* hud_model(s32 n)
{
    // Without the model file the object is still made, with a null model; only routines that look
    // their model up again can pick one up later.
    return obj_dm00 ? obj_model(obj_dm00, n) : nullptr;
}

PlayerWork* hud_pl(const Work* wk)
{
    return static_cast<PlayerWork*>(static_cast<Work*>(wk->owner));
}

s32 pl_side(const PlayerWork* p)
{
    // Even slots belong to side 0, odd slots to side 1.
    return p->slot & 1;
}

/* A HUD object at the tail of list 11, shown, scale 1, opaque white. */
Work* hud_obj(Work* parent, PlayerWork* p, s32 model, u32 mode, WorkFn* fn)
{
    // The object can be missing, so a caller that goes on to fill it in must test for null first.
    Work* wk = work_get(nullptr, HUD_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->model = hud_model(model);
    wk->disp_flags = mode;
    wk->disp_on = 1;
    for (int i = 0; i < 3; i++) wk->scale[i] = 1.0f;
    col_set(wk, gauge_white_col);
    wk->owner = p;
    wk->parent = parent;
    // A child's position is relative to its parent through this link; a caller may replace it
    // afterwards, as the flash and the timer icon do.
    if (parent) wk->parent_matrix = &parent->matrix;
    wk->routine = fn;
    return wk;
}

void hud_none(Work*) {}

void hud_free(Work* wk)
{
    // Both fields are cleared before the release because other objects still point here: a flash
    // tests its bar's be_flag, and a timer icon tests its gauge's be_flag and routine_no[3].
    wk->be_flag = 0;
    wk->routine_no[3] = 0;
    work_free(wk);
}

/* The colour cycle of the maximum level: channels 0.5 + 0.5 sin(angle 2 + a third turn). */
void lv_max_col(Work* wk)
{
    // A third of the 65536-step turn is 21845, so the three channels peak one after another and
    // their sum stays at about 1.5.
    static const s32 phase[3] = {0, 21845, 43690};
    for (int i = 0; i < 3; i++) wk->fade_col[i] = 0.5f + 0.5f * nlSin(hud_angle[2] + phase[i]);
}

/* Visibility of a gauge or name plate; returns false once it has faded out. */
void gauge_disp(Work* wk, PlayerWork* p)
{
    // Until the knockout, visibility simply follows the vitality, and a plate that comes back
    // starts opaque again, whatever an earlier fade left in trnsl.
    if (p->ko == 0) {
        const bool on = p->vital > 0;
        if (on && !wk->disp_on) wk->trnsl = 1.0f;
        wk->disp_on = on;
        return;
    }
    // After the knockout the plate holds its look for as long as the player object is still in
    // use; only then does it go on to the fade.
    if (!wk->disp_on || p->be_flag) return;
    const s32 side = pl_side(p);
    // On a side of three or more members the point's plate stays up at full opacity instead of
    // fading.
    if (vs_sys_work.members[side] >= 3 && p->team_pos == 0) {
        wk->trnsl = 1.0f;
        return;
    }
    // From 1.0 the fade takes 32 calls. The step is an exact binary fraction, so it lands on 0
    // without rounding error.
    wk->trnsl -= 1.0f / 32.0f;
    if (wk->trnsl <= 0.0f) {
        wk->trnsl = 0.0f;
        wk->disp_on = 0;
    }
}

/* ---- the vitality gauge ---- */

/* lw: 0 the bounce phase, 1 the slide frames left, 2 the busy timer last frame. */
void gauge_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    // Boss forms skip the slide and keep the row that gauge_set gave them.
    if (!pl_boss_form(p)) {
        if (p->team_pos != wk->param2) { /* gauge_in: a new team position, slide to its row */
            wk->param2 = p->team_pos;
            const s32 side = pl_side(p);
            const Vec3& to = gauge_pos_tbl[p->team_pos < 3 ? p->team_pos : 0];
            // acc holds the target and spd the step per frame for the whole slide.
            wk->acc[0] = side_x(side, to.x);
            wk->acc[1] = to.y;
            wk->acc[2] = to.z;
            const f32 from_y =
                wk->lw[1] > 0 ? wk->acc[1] - wk->spd[1] * static_cast<f32>(wk->lw[1]) : wk->pos[1];
            wk->spd[0] = (wk->acc[0] - wk->pos[0]) / static_cast<f32>(SLIDE_FRAMES);
            wk->spd[1] = (wk->acc[1] - from_y) / static_cast<f32>(SLIDE_FRAMES);
            wk->spd[2] = (wk->acc[2] - wk->pos[2]) / static_cast<f32>(SLIDE_FRAMES);
            // The bounce covers half a turn, 32 steps of 1024. Starting at 0 the sine is positive
            // and the gauge arcs above its path on the way to the point row; starting at 0x8000 it
            // is negative and the gauge dips below.
            wk->lw[0] = p->team_pos ? 0x8000 : 0;
            wk->lw[1] = SLIDE_FRAMES;
        }
        if (wk->lw[1] > 0) { /* gauge_move: the slide with a bounce in y */
            wk->lw[1]--;
            wk->pos[0] += wk->spd[0];
            wk->pos[2] += wk->spd[2];
            wk->lw[0] += 1024;
            if (wk->lw[0] < 0) wk->lw[0] = 0;
            // The straight path is worked out from the target and the frames left, so the bounce
            // is never added into it. Sixteen frames in, a phase that began at 0 has reached
            // 16384, the sine is 1 and y is 20 above the path.
            const f32 base = wk->acc[1] - wk->spd[1] * static_cast<f32>(wk->lw[1]);
            wk->pos[1] = base + 20.0f * nlSin(wk->lw[0]);
            if (wk->lw[1] == 0)
                for (int i = 0; i < 3; i++) wk->pos[i] = wk->acc[i];
        }
    }
    // col_set would reset the translucency to 1 each frame and gauge_disp's fade would never get
    // past its first step, so the value is carried around the call.
    const f32 t = wk->trnsl;
    col_set(wk, p->partner_busy > 0 ? gauge_dim_col : gauge_white_col);
    wk->trnsl = t;
    // The team mark appears on the frame the busy timer runs out, for a partner that is off the
    // point. gauge_set seeds lw[2] with the current timer, so a new gauge sees no false change.
    if (wk->lw[2] > 0 && p->partner_busy <= 0 && p->team_pos != 0) team_mark_set(p);
    wk->lw[2] = p->partner_busy;
    gauge_disp(wk, p);
}

void vital_flash_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    Work* bar = wk->parent;
    wk->timer++;
    // The frame limit also guards the model number: timer stops at 39, giving 39 / 8 = 4 and model
    // 84, while a count of 40 would reach 85, the digit 0.
    if (wk->timer >= FLASH_FRAMES || p->team_pos == 0 || vs_sys_work.state != VS_FIGHT ||
        !bar->be_flag) {
        hud_free(wk);
        return;
    }
    // Keeps to the moving end of the bar, 56 units long at full vitality: at half vitality the
    // offset is 28, negated for side 0.
    wk->pos[0] = bar->pos[0] + side_x(pl_side(p), 56.0f * bar->scale[0]);
    wk->model = hud_model(HUD_MDL_FLASH + wk->timer / 8);
}

void vital_flash_set(Work* bar, PlayerWork* p)
{
    Work* g = bar->parent;
    Work* wk = hud_obj(bar, p, HUD_MDL_FLASH, DM_CHILD, vital_flash_main);
    if (!wk) return;
    // The position already includes the bar's place and length, so the flash hangs from the
    // gauge's matrix; parent still names the bar, for its scale and its lifetime.
    wk->parent_matrix = &g->matrix;
    const s32 k = (p->team_pos == 2) ? 1 : 0;
    wk->pos[0] = bar->pos[0] + side_x(pl_side(p), 56.0f * bar->scale[0]);
    wk->pos[1] = gauge_flash_pos_tbl[k][0];
    wk->pos[2] = gauge_flash_pos_tbl[k][1];
}

/* lw[0] the vitality last frame. */
void vital_bar_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    Work* g = wk->parent;
    col_copy(wk, g);
    wk->disp_on = g->disp_on;
    // The bar's length is the share of full vitality.
    wk->scale[0] = static_cast<f32>(p->vital) / VITAL_F;
    // Vitality that rises off the point means recovery. Each frame with a rise starts another
    // flash, so several can overlap; gauge_set seeds lw[0] so that the first frame starts none.
    if (p->vital > wk->lw[0] && p->team_pos != 0) vital_flash_set(wk, p);
    wk->lw[0] = p->vital;
}

void vital_red_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    Work* g = wk->parent;
    col_copy(wk, g);
    wk->disp_on = g->disp_on;
    wk->scale[0] = static_cast<f32>(p->vital_red) / VITAL_F;
}

void gauge_icon_main(Work* wk)
{
    Work* g = wk->parent;
    col_copy(wk, g);
    wk->disp_on = g->disp_on;
}

void vital_wait_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    Work* g = wk->parent;
    col_copy(wk, g);
    wk->disp_on = g->disp_on && p->partner_busy > 0;
    // Placed anew on every run, because the team position can change while the sign is up.
    pos_set(wk, pl_side(p), gauge_wait_pos_tbl[p->team_pos < 3 ? p->team_pos : 0]);
}

/* ---- the super gauge ---- */

void gauge_mark_main(Work* wk)
{
    const s32 side = wk->side;
    // The clamp keeps the level inside the colour tables, whose last usable row is the one for
    // level 5.
    const s32 lv = vs_sys_work.gauge_lv[side] <= 5 ? vs_sys_work.gauge_lv[side] : 5;
    if (wk->param == 0) {
        // The colour is reloaded before each pulse; multiplying last frame's result would
        // compound. The factor runs between 0.875 and 1.125.
        col_set(wk, gauge_col_tbl[lv + 1]);
        const f32 pulse = 1.0f + nlSin(hud_angle[1]) / 8.0f;
        for (int i = 0; i < 3; i++) wk->fade_col[i] *= pulse;
        wk->scale[0] = static_cast<f32>(vs_sys_work.gauge[side]) / GAUGE_F;
        return;
    }
    wk->disp_on = lv != 0;
    // The colour is loaded only when the level changes. This also restores the table colour when
    // the level falls from 5, where the cycle below has been overwriting it.
    if (lv != wk->param2) {
        wk->param2 = lv;
        col_set(wk, gauge_mark_col_tbl[lv]);
    }
    if (lv == 5) lv_max_col(wk);
}

/* ---- name plates ---- */

/* lw: 0 the flip phase, 1 the flip frames run (0 none). */
void name_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    const s32 side = pl_side(p);
    // A change during a flip waits: param2 keeps the row now being shown, so the difference is
    // still there when the flip ends and starts another.
    if (p->team_pos != wk->param2 && wk->lw[1] == 0 && !pl_boss_form(p)) {
        wk->param2 = p->team_pos;
        wk->lw[0] = 0;
        wk->lw[1] = 1;
    }
    if (wk->lw[1]) {
        wk->lw[0] += 1024;
        // By now the phase is 16 x 1024 = 16384, a quarter turn, where the cosine is 0 and the
        // plate has no width, so the jump to the new row is not seen. The extra half turn makes
        // the second half widen from 0 to 1; without it the scale would run to -1 and mirror the
        // name.
        if (wk->lw[1] == 16) {
            pos_set(wk, side, name_pos_tbl[wk->param2 < 3 ? wk->param2 : 0]);
            wk->lw[0] += 0x8000;
        }
        wk->scale[0] = nlCos(wk->lw[0]);
        if (++wk->lw[1] > SLIDE_FRAMES) {
            wk->lw[1] = 0;
            wk->scale[0] = 1.0f;
        }
    }
    const f32 t = wk->trnsl;
    col_set(wk, p->partner_busy > 0 ? gauge_dim_col : gauge_white_col);
    wk->trnsl = t;
    gauge_disp(wk, p);
}

/* ---- timer gauges and team marks ---- */

s16* timer_gauge_counter(const Work* wk)
{
    // The address is kept in a signed word; going through u32 stops an address with the top bit
    // set from being sign-extended when it widens to a pointer.
    return reinterpret_cast<s16*>(static_cast<uintptr_t>(static_cast<u32>(wk->lw[0])));
}

void timer_gauge_icon_main(Work* wk)
{
    Work* g = wk->parent;
    // The 0x5A mark is tested besides be_flag because the pool can hand the gauge's object out
    // again, and an object in use without the mark must not keep this icon alive.
    if (!g->be_flag || g->routine_no[3] != 0x5A) {
        hud_free(wk);
        return;
    }
    wk->disp_on = g->disp_on;
}

/* lw: 0 the counter's address, 1 its start value; param the slot. */
void timer_gauge_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    // Read through the stored address before any test, so the counter's storage has to outlive the
    // gauge.
    const s16 n = *timer_gauge_counter(wk);
    if (p->vital <= 0 || n <= 0 || timer_gauge_w[wk->param] != wk) {
        // Cleared only if the slot is still this gauge's own; a gauge that was replaced must leave
        // its successor's entry alone.
        if (timer_gauge_w[wk->param] == wk) timer_gauge_w[wk->param] = nullptr;
        wk->routine_no[3] = 0;
        hud_free(wk);
        return;
    }
    wk->disp_on = p->team_pos == 0;
    // lw[1] cannot be 0 here, as Timer_Gauge_Set turns down counters of 0 or less. With a start of
    // 120 and 30 left the bar is drawn at 0.25.
    wk->scale[0] = static_cast<f32>(n) / static_cast<f32>(wk->lw[1]);
}

void team_mark_main(Work* wk)
{
    PlayerWork* p = hud_pl(wk);
    // The mark also ends early when the partner changes position, takes the point or its record
    // comes into use.
    if (++wk->timer >= TEAM_MARK_FRAMES - 1 || p->team_pos != wk->param2 || p->team_pos == 0 ||
        p->be_flag) {
        hud_free(wk);
        return;
    }
    const s32 other = pl_side(p) ^ 1;
    bool hit = false;
    for (int i = 0; i < 3; i++) {
        const PlayerWork* o = vs_sys_work.team[other * 3 + i];
        if (o && o->dm_hits) hit = true;
    }
    // Hidden while any opponent has hits counted against them. Otherwise it blinks on the sign of
    // angle 1: at 2048 a frame, 16 frames shown and 16 hidden.
    wk->disp_on = !hit && static_cast<s16>(hud_angle[1]) >= 0;
}

/* ---- the timer, level indicators and panel ---- */

void bg_clock_main(Work* wk)
{
    const s32 t = vs_sys_work.time_sec;
    // Only the last two digits can be shown: 105 seconds would read 0 and 5.
    wk->model = hud_model(HUD_MDL_DIGIT + (wk->param ? t % 10 : t / 10 % 10));
}

void bg_lv_main(Work* wk)
{
    const s32 side = wk->side;
    const s32 lv = vs_sys_work.gauge_lv[side] <= 5 ? vs_sys_work.gauge_lv[side] : 5;
    if (lv <= 4) {
        wk->model = hud_model(HUD_MDL_LV + lv);
        wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.0f;
        // Swings between 0 and 1 to blend the two fade rows; at 0.5 the colour is 0.125, 1,
        // 0.4375.
        const f32 k = 0.5f + 0.5f * nlSin(hud_angle[0]);
        for (int i = 0; i < 3; i++)
            wk->fade_col[i] = hud_fade_tbl[0][i] + (hud_fade_tbl[1][i] - hud_fade_tbl[0][i]) * k;
    } else {
        wk->model = hud_model(HUD_MDL_LV_MAX);
        // Width and height pulse between 1.1875 and 1.3125; the branch above sets the scale back
        // to 1 when the level drops.
        wk->scale[0] = wk->scale[1] = 1.25f + nlSin(hud_angle[2]) / 16.0f;
        lv_max_col(wk);
    }
}
} /* namespace */

bool pl_boss_form(const PlayerWork* p)
{
    return (p->status & BOSS_BITS) != 0;
}

s32 gauge_row(const PlayerWork* p)
{
    const s32 side = pl_side(p);
    // The side number is also the side's point row, as in the first column of the table.
    if (pl_boss_form(p)) return side;
    return gauge_team_idx_tbl[side][p->team_pos < 3 ? p->team_pos : 0];
}

void bg_init()
{
    // Must come first: some of the set functions run their object's routine at once, and those
    // routines read the angles.
    for (u16& a : hud_angle) a = 0;
    bg_obj0_set();
    gauge_init();
    name_init();
    ef12_init();
    bg_hud_set();
}

void bg_move()
{
    static const u16 step[HUD_ANGLE_CNT] = {4096, 2048, 1024, 512};
    // The cast wraps at a full turn of 65536, so the four angles repeat every 16, 32, 64 and 128
    // calls.
    for (int i = 0; i < HUD_ANGLE_CNT; i++) hud_angle[i] = static_cast<u16>(hud_angle[i] + step[i]);
}

void bg_obj0_set()
{
    hud_obj(nullptr, nullptr, HUD_MDL_PANEL, DM_PANEL, hud_none);
}

Work* hud_clock_set(s32 n, bool digits)
{
    Work* wk = hud_obj(nullptr, nullptr, digits ? HUD_MDL_DIGIT : HUD_MDL_NO_LIMIT, DM_CLOCK,
                       digits ? bg_clock_main : hud_none);
    if (!wk) return nullptr;
    wk->param = static_cast<u8>(n);
    // Side 1 is passed so that x is used as written; the table already holds a left and a right
    // place.
    pos_set(wk, 1, hud_clock_pos_tbl[n ? 1 : 0]);
    // Run once now so that the object starts with the timer's digit instead of 0.
    if (digits) bg_clock_main(wk);
    return wk;
}

void bg_lv_set(s32 side)
{
    const PlayerWork* first = &pl_work[side];
    if (pl_boss_form(first)) return;
    Work* wk = hud_obj(nullptr, nullptr, HUD_MDL_LV, DM_MARK, bg_lv_main);
    if (!wk) return;
    wk->side = static_cast<u8>(side);
    pos_set(wk, side, hud_lv_pos);
    bg_lv_main(wk);
}

void gauge_init()
{
    for (s32 i = 0; i < PL_MAX; i++) gauge_set(i);
    for (s32 side = 0; side < 2; side++) {
        gauge_mark_set(side, 0);
        gauge_mark_set(side, 1);
    }
}

void gauge_set(s32 rec)
{
    PlayerWork* p = &pl_work[rec];
    const s32 side = pl_side(p);
    // A boss form sits in the point's row whatever its team position, and a position outside 0-2
    // falls back to that row too.
    const s32 pos = pl_boss_form(p) ? 0 : (p->team_pos < 3 ? p->team_pos : 0);
    Work* g = hud_obj(nullptr, p, HUD_MDL_GAUGE + 9 * side, DM_GAUGE, gauge_main);
    if (!g) return;
    if (pl_boss_form(p) && host_trace_rules)
        host_log("hud: form %02X's panel: its gauge in the point's row, no super gauge or level "
                 "mark (frame %u)",
                 p->kind, host_frame());
    g->param = static_cast<u8>(rec);
    g->param2 = static_cast<u8>(pos);
    g->side = static_cast<u8>(side);
    g->lw[2] = p->partner_busy;
    pos_set(g, side, gauge_pos_tbl[pos]);
    g->disp_on = p->vital > 0;
    if (Work* bar = hud_obj(g, p, HUD_MDL_GAUGE + 9 * side, DM_BAR, vital_bar_main)) {
        bar->lw[0] = p->vital;
        bar->scale[0] = static_cast<f32>(p->vital) / VITAL_F;
        const u8 type = p->assist_type < 3 ? p->assist_type : 0;
        // For example 255, 64, 255 packs to 0x00FF40FF.
        for (int i = 0; i < 4; i++) /* the bar's four vertex colours, 0x00RRGGBB */
            bar->lw[4 + i] = gauge_vtx_col_tbl[type][i][0] << 16 |
                             gauge_vtx_col_tbl[type][i][1] << 8 | gauge_vtx_col_tbl[type][i][2];
    }
    // The icon table alternates the sides in record order, so it is indexed by record and not by
    // team position.
    if (Work* icon = hud_obj(g, p, gauge_icon_obj_tbl[rec], DM_CHILD, gauge_icon_main))
        pos_set(icon, side, gauge_icon_pos);
    hud_obj(g, p, HUD_MDL_WAIT, DM_CHILD, vital_wait_main);
    if (Work* red = hud_obj(g, p, HUD_MDL_RED + side, DM_CHILD, vital_red_main)) {
        red->pos[2] = -0.125f;
        red->scale[0] = static_cast<f32>(p->vital_red) / VITAL_F;
    }
    // Drops any timer gauge left over for this player; if one is still running, it finds itself
    // replaced and frees itself.
    timer_gauge_w[p->slot < PL_MAX ? p->slot : 0] = nullptr;
}

void gauge_mark_set(s32 side, s32 kind)
{
    // Before the team table is filled, the side's first player record stands in for its point.
    const PlayerWork* point = vs_sys_work.team[side * 3];
    if (!point) point = &pl_work[side];
    if (pl_boss_form(point)) return;
    Work* wk = hud_obj(nullptr, nullptr, HUD_MDL_MARK + 9 * side, DM_MARK, gauge_mark_main);
    if (!wk) return;
    wk->side = static_cast<u8>(side);
    wk->param = static_cast<u8>(kind);
    // No level has this value, so the first run of the level number always loads its colour.
    wk->param2 = 0xFF;
    pos_set(wk, side, gauge_mark_pos_tbl[kind ? 1 : 0]);
    gauge_mark_main(wk);
}

void name_init()
{
    for (s32 i = 0; i < PL_MAX; i++) name_set(i);
}

void name_set(s32 rec)
{
    PlayerWork* p = &pl_work[rec];
    const s32 side = pl_side(p);
    const s32 pos = pl_boss_form(p) ? 0 : (p->team_pos < 3 ? p->team_pos : 0);
    Work* wk = hud_obj(nullptr, p, name_obj_tbl[rec], DM_NAME, name_main);
    if (!wk) return;
    wk->param = static_cast<u8>(rec);
    wk->param2 = static_cast<u8>(pos);
    pos_set(wk, side, name_pos_tbl[pos]);
    wk->disp_on = p->vital > 0;
}

void Timer_Gauge_Set(PlayerWork* p, s16* counter, s32 col)
{
    // A counter that has already run out shows nothing, which also keeps the start value, later a
    // divisor, above 0.
    if (Sys->phase == SYS_ATTRACT || !counter || *counter <= 0) return;
    const s32 slot = p->slot < PL_MAX ? p->slot : 0;
    const s32 side = pl_side(p);
    if (Work* old = timer_gauge_w[slot]) {
        // The counter's address identifies the timed state: the same one again only sets a new
        // full length, and no second object is made.
        if (timer_gauge_counter(old) == counter) { /* the same state again: restart it */
            old->lw[1] = *counter;
            return;
        }
        old->disp_on = 0; /* the older one loses its slot and goes next frame */
    }
    Work* wk = hud_obj(nullptr, p, gauge_model_tbl[2 + side], DM_CHILD, timer_gauge_main);
    if (!wk) return;
    // The mask keeps the colour inside the four rows; 5 selects row 1.
    col_set(wk, gauge_timer_col_tbl[col & 3]);
    wk->param = static_cast<u8>(slot);
    wk->lw[0] = static_cast<s32>(Cptr<s16>(counter).addr());
    wk->lw[1] = *counter;
    wk->routine_no[3] = 0x5A; /* alive, for the icon */
    wk->disp_on = p->team_pos == 0;
    pos_set(wk, side, gauge_timer_pos);
    timer_gauge_w[slot] = wk;
    if (Work* icon = hud_obj(wk, p, gauge_model_tbl[side], DM_CHILD, timer_gauge_icon_main)) {
        // The icon has a screen position of its own, so it must not follow the gauge's matrix,
        // whose x scale shrinks as time runs out.
        icon->parent_matrix = nullptr;
        pos_set(icon, side, gauge_timer_icon_pos);
        icon->disp_on = wk->disp_on;
    }
}

void team_mark_set(PlayerWork* p)
{
    if (Sys->phase == SYS_ATTRACT) return;
    const s32 side = pl_side(p);
    Work* wk = hud_obj(nullptr, p, gauge_model_tbl[4 + side], DM_CHILD, team_mark_main);
    if (!wk) return;
    // Remembers the position the mark was made for; team_mark_main removes the mark once the
    // player leaves it.
    wk->param2 = p->team_pos;
    pos_set(wk, side, gauge_pos_tbl[p->team_pos < 3 ? p->team_pos : 0]);
}
} /* namespace GAME_NS */
