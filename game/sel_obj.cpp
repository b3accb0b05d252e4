/* The select screen's objects on list 5: the backdrop ring, the cards of the grid, each
   side's cursor with its member pieces and face panels, the doors that open on a decided
   character, the speed door, the opening dial and the decorations around them; and the
   face, picture and digit textures of the screen with their uploads. The objects report to
   the select machine through sel_w (progress, open_state, cur_char, type_sides). */
#include "game/am_load.h"
#include "game/obj_uv.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nl_tex.h"
#include "graphics/nlmath.h"

#include <cmath>
#include <cstring>

namespace GAME_NS {
/* Records kept free for the objects the machine waits on: the decorations stop short of
   them, and the reserve behind them is the last resort. */
enum { SEL_KEEP = 24 };

/* The draw modes of the screen's models. */
enum : u32 {
    DM_BACK = 2053,
    DM_LAYER = 2063,
    DM_CELL = 2069,
    DM_CARD = 3103,
    DM_PIECE = 2079,
    DM_TAG = 2075,
    DM_NAME = 2049,
    DM_FOLLOW = 2057,
    DM_LIGHT = 2067,
    DM_HALO = 2064,
    DM_TURN = 2054,
    DM_SPIN_CARD = 18480,
    DM_SPIN = 2073,
    DM_DIAL = 2101,
    DM_ARC = 2085,
    DM_PLATE = 2055,
    DM_PLATE2 = 2051,
    DM_PIC = 2053,
};

/* ---- authored layouts: positions and angles of the screen's pieces ---- */

static const f32 sel_back_pos[3][3] = {{0, 190, 0}, {80, 190, 0}, {-80, 190, 0}};
static const f32 sel_plate_pos[3] = {0, 190, -60};
/* Per side: the slots of the three member pieces, face panels and name plates. */
static const f32 sel_face_pos_tbl[2][3][3] = {
    {{-236, 250, 60}, {-236, 190, 60}, {-236, 130, 60}},
    {{236, 250, 60}, {236, 190, 60}, {236, 130, 60}},
};
static const f32 sel_name_pos_tbl[4][2][3] = {
    /* by sel_mode: side 0, side 1 */
    {{-200, 60, 80}, {200, 60, 80}},
    {{-210, 60, 80}, {200, 60, 80}},
    {{-200, 60, 80}, {210, 60, 80}},
    {{-220, 60, 80}, {220, 60, 80}},
};
static const f32 sel_door_pos_tbl[2][3] = {{-150, 190, 120}, {150, 190, 120}};
static const s32 sel_door_ang_tbl[2] = {8191, -8191};
static const f32 sel_light_pos_tbl[3][3] = {{0, 40, 4}, {0, 0, 4}, {0, -40, 4}};
static const f32 sel_glow_pos_tbl[2][3] = {{0, 24, 6}, {0, -24, 6}};
static const f32 sel_mark_pos_tbl[6][3] = {{-12, 12, 2}, {12, 12, 2}, {-12, -12, 2},
                                           {12, -12, 2}, {0, 18, 3},  {0, 0, 4}};
/* The assist-type pictures by side and type. */
static const s16 sel_pic_model_tbl[2][3] = {{181, 182, 183}, {184, 185, 186}};
static const f32 sel_pic_ofs[3] = {0, 0, 12};
static const f32 sel_arc_pos_tbl[7][3] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1},
                                          {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
static const f32 sel_tri_pos_tbl[3][3] = {{0, 60, 2}, {-52, -30, 2}, {52, -30, 2}};
static const s32 sel_open_rot_tbl[8] = {32768, 29127, 25486, 21845, 18204, 14564, 10923, 32768};
static const s32 sel_ring_rot_tbl[17] = {0,     3855,  7710,  11565, 15420, 19275,
                                         23130, 26985, 30840, 34695, 38550, 42405,
                                         46260, 50115, 53970, 57825, 61680};
static const s32 ef05_rot_tbl[8] = {58370, 60418, 62466, 64514, 1023, 3071, 5119, 7167};
static const s16 ef05_time_tbl[8] = {40, 38, 36, 34, 34, 36, 38, 40};
/* Characters whose card is hidden (rather than marked closed) while nobody has them. */
static const u8 card_hide_tbl[] = {0x20, 0x21, 0x23, 0x24, 0x25, 0x26, 0x27, 0x2B,
                                   0x2E, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x3A};

/* The card grid: the card of character b stands in the slot of the character this table
   holds at b's cell, and shows b's picture. */
const u8 ef05_grid_tbl[8][8] = {
    {0xFF, 0x20, 0x1C, 0x26, 0x08, 0x0A, 0x36, 0xFF},
    {0xFF, 0x11, 0x02, 0x15, 0x06, 0x2C, 0x2E, 0xFF},
    {0x27, 0x10, 0x00, 0x14, 0x16, 0x07, 0x2F, 0x32},
    {0x21, 0x1E, 0x01, 0x13, 0x17, 0x09, 0x28, 0x35},
    {0x25, 0x37, 0x04, 0x12, 0x0B, 0x0C, 0x29, 0x31},
    {0x23, 0x22, 0x03, 0x1F, 0x0F, 0x0E, 0x39, 0x2B},
    {0xFF, 0x24, 0x05, 0x38, 0x2D, 0x0D, 0x33, 0xFF},
    {0xFF, 0x3A, 0x1D, 0x1B, 0x30, 0x2A, 0x34, 0xFF},
};

/* Per side and character: the turning model's resting angle, degrees x 65536 / 360; side 0
   looks to the right (30 degrees), side 1 to the left. */
static constexpr s32 turn_ang(int side)
{
    return side == 0 ? 5461 : -5461;
}

static bool grid_find(u8 chr, int* col, int* row)
{
    s32 c, r;
    const bool on = sel_cell_get(chr, &c, &r);
    *col = c;
    *row = r;
    return on;
}

/* ---- records ---------------------------------------------------------------------------- */

Work* sel_work_get_report()
{
    Work* wk = work_get(nullptr, SEL_LIST, 1);
    if (!wk) wk = work_get2(nullptr, SEL_LIST, 1);
    return wk;
}

Work* sel_work_get_deco()
{
    if (work_rest_cnt <= SEL_KEEP) return nullptr;
    return work_get(nullptr, SEL_LIST, 1);
}

static Work* obj_new(bool report, WorkFn* fn, s32 model, u32 flags, bool on_back = true)
{
    Work* wk = report ? sel_work_get_report() : sel_work_get_deco();
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = fn;
    wk->model = obj_dm01 ? obj_model(obj_dm01, model) : nullptr;
    wk->disp_on = 1;
    wk->disp_flags = flags;
    for (f32& s : wk->scale) s = 1.0f;
    for (f32& c : wk->fade_col) c = 1.0f;
    wk->trnsl = 1.0f;
    if (on_back && sel_back_w) wk->parent_matrix = &sel_back_w->matrix;
    return wk;
}

static void pos_set(Work* wk, const f32* p)
{
    memcpy(wk->pos, p, sizeof wk->pos);
}

static void obj_end(Work* wk)
{
    wk->be_flag = 0;
    work_free(wk);
}

static u8 side_bit(s32 side)
{
    return (u8)(1u << (side & 1));
}

/* Moves the texture coordinates of a model of the screen by (dx, -dy). */
void sel_obj_pos_add(Work* /*wk*/, s32 model, f32 dx, f32 dy)
{
    void* m = obj_dm01 ? obj_model(obj_dm01, model) : nullptr;
    if (!m || obj_uv_begin(m, m) != 0) return;
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        u += dx;
        v -= dy;
        obj_uv_put(&u, &v);
    }
}

/* A texture scroll of step a frame over a cycle of n frames: back to the start after n. */
static void uv_scroll(Work* wk, s32 model, f32 step, s32 n, s32* count)
{
    if (++*count >= n) {
        *count = 0;
        sel_obj_pos_add(wk, model, 0.0f, step * (f32)(n - 1));
    } else {
        sel_obj_pos_add(wk, model, 0.0f, -step);
    }
}

/* ---- the backdrop ----------------------------------------------------------------------- */

static void sel_back_main(Work* wk)
{
    const u8 mode = sel_w.sel_mode;
    const u8 done = wk->wb[0];
    if (!sel_w.type_sides && (mode & ~done)) {
        const u8 b = (u8)(mode & ~done);
        const s32 row = mode == 3 ? 0 : (b & 1 ? 1 : 2);
        move_x_steady(wk, 25, sel_back_pos[row][0]);
        wk->timer = 25;
        wk->wb[0] = (u8)(done | b);
    }
    if (wk->timer > 0) {
        move_step(wk);
        if (--wk->timer == 0) wk->spd[0] = wk->acc[0] = 0.0f;
    }
}

void sel_back_set()
{
    sel_back_w = nullptr;
    for (int k = 0; k < 32; k++) {
        /* The first copy carries the matrix the other objects hang on: it is always made. */
        Work* wk = obj_new(k == 0, sel_back_main, 0, DM_BACK, false);
        if (!wk) break;
        pos_set(wk, sel_back_pos[0]);
        wk->rot[1] = k * 2048;
        if (k == 0) sel_back_w = wk;
    }
}

static void layer_main(Work* wk)
{
    wk->rot[0] += 256;
    wk->rot[1] += 384;
    wk->rot[2] += 128;
}

void sel_backdrop_make()
{
    for (int m : {8, 9})
        if (Work* wk = obj_new(false, layer_main, m, DM_LAYER)) wk->pos[2] = -200.0f;
}

static void plate_main(Work* wk)
{
    uv_scroll(wk, 6, 0.001f, 1000, &wk->lw[7]);
}

void sel_plate_set()
{
    if (Work* wk = obj_new(false, plate_main, 6, DM_NAME)) pos_set(wk, sel_plate_pos);
}

static void ring_main(Work* wk)
{
    if (Sys->sub_step >= 2) {
        wk->disp_on = 0;
        return;
    }
    wk->rot[1] -= 256;
}

void sel_ring_make()
{
    for (int k = 0; k < 17; k++) {
        Work* wk = obj_new(false, ring_main, 134 + k, DM_BACK, false);
        if (!wk) break;
        wk->pos[1] = 400.0f;
        wk->rot[1] = sel_ring_rot_tbl[k];
    }
}

static void join_main(Work* wk)
{
    const u8 sides = (u8)(Sys->human_sides | Sys->sel_sides);
    if (sides == 3 && wk->wb[0] != 3) {
        sel_w.sel_mode = (u8)(sel_w.sel_mode | (sides & ~wk->wb[0]));
        wk->wb[0] = 3;
    }
}

void sel_join_make()
{
    const u8 sides = (u8)(Sys->human_sides | Sys->sel_sides);
    if (sides == 3) {
        sel_w.sel_mode = 3;
        return;
    }
    if (Work* wk = obj_new(false, join_main, -1, 0)) {
        wk->disp_on = 0;
        wk->wb[0] = sides;
    }
}

static void globe_main(Work* wk)
{
    if (wk->scale[0] > 1.0f) {
        wk->scale[0] = wk->scale[1] = std::fmax(1.0f, wk->scale[0] - 0.05f);
    }
    wk->rot[1] -= 256;
}

void sel_globe_set()
{
    Work* wk = obj_new(false, globe_main, 1, DM_CELL, false);
    if (!wk) return;
    wk->pos[1] = -1.0f;
    wk->rot[1] = 0x4000;
    wk->scale[0] = wk->scale[1] = 4.0f;
}

/* ---- cards and cells -------------------------------------------------------------------- */

/* The raise of a card or cell under a cursor: side 0's when both point at it. */
/* chr is the character the object shows; it stands in the slot of wk->kind. */
static void raise_set(Work* wk, u8 chr, f32 base)
{
    const u8 c = (u8)(chr + 1);
    s32 side = -1;
    if (sel_w.cur_char[0] == c)
        side = 0;
    else if (sel_w.cur_char[1] == c)
        side = 1;
    f32 s = base, dz = 0.0f, dx = 0.0f;
    if (side == 0) {
        s = base * 1.2f;
        dz = 8.5f;
        dx = -2.0f;
    } else if (side == 1) {
        s = base * 1.15f;
        dz = 6.5f;
        dx = 2.0f;
    }
    wk->scale[0] = wk->scale[1] = wk->scale[2] = s;
    f32 slot[3];
    ef05_pos_get(wk->kind, slot);
    wk->pos[0] = slot[0] + dx;
    wk->pos[2] = slot[2] + dz;
}

static bool avail_any(u8 chr)
{
    if (chr > CHAR_LAST) return false;
    const u32 w = chr >> 5, b = 1u << (chr & 31);
    return ((sel_w.avail[0][w] | sel_w.avail[1][w]) & b) != 0;
}

static bool card_hides(u8 chr)
{
    for (u8 c : card_hide_tbl)
        if (c == chr) return true;
    return false;
}

static void card_avail_set(Work* wk)
{
    const u8 chr = wk->param;
    const bool open = avail_any(chr);
    if (card_hides(chr)) {
        wk->disp_on = open;
    } else {
        /* A closed card shows dimmed. */
        const f32 f = open ? 1.0f : 0.35f;
        for (f32& c : wk->fade_col) c = f;
    }
}

static void port_main(Work* wk)
{
    const Work* card = wk->owner;
    if (!card || !card->be_flag || card->routine_no[0] >= 3) {
        obj_end(wk);
        return;
    }
    memcpy(wk->pos, card->pos, sizeof wk->pos);
    wk->rot[1] = card->rot[1];
    memcpy(wk->scale, card->scale, sizeof wk->scale);
    wk->disp_on = card->disp_on;
}

/* The card's second frame flies with it: made as the card flies in and ended when it
   arrives, made again as it flies out. Kept while the card sits on the grid, the 56 of them
   would take the records the doors' lights, halos and marks are made from. */
static void port_fly_main(Work* wk)
{
    const Work* card = wk->owner;
    if (!card || !card->be_flag || card->routine_no[0] == 1 || card->routine_no[0] >= 3) {
        obj_end(wk);
        return;
    }
    memcpy(wk->pos, card->pos, sizeof wk->pos);
    wk->rot[1] = card->rot[1];
    memcpy(wk->scale, card->scale, sizeof wk->scale);
    wk->disp_on = card->disp_on;
}

static void sel_port_fly_set(Work* card, s32 row)
{
    if (Work* wk = obj_new(false, port_fly_main, 121 + row, DM_BACK)) {
        wk->owner = card;
        port_fly_main(wk);
    }
}

static void card_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case 0: /* flying in */
        move_step(wk);
        if (--wk->timer > 0) break;
        ef05_pos_get(wk->kind, wk->pos);
        for (int i = 0; i < 3; i++) wk->spd[i] = wk->acc[i] = 0.0f;
        sel_w.open_state = sel_w.open_state < 1 ? 1 : sel_w.open_state;
        wk->routine_no[0] = 1;
        [[fallthrough]];
    case 1: /* on the grid: raised when a cursor is on the character it shows */
        raise_set(wk, wk->param, 0.7f);
        card_avail_set(wk);
        if (!Sys->sub_step5) break;
        {
            const f32 x = wk->pos[0];
            const f32 dx = std::fabs(x) > 50.0f ? 160.0f : 50.0f;
            const f32 dz = std::fabs(x) > 50.0f ? 800.0f : 1000.0f;
            move_x_faster(wk, wk->timer2, x + (x < 0 ? -dx : dx));
            move_y_faster(wk, wk->timer2, wk->pos[1] + (wk->pos[1] >= 173.0f ? 40.0f : -40.0f));
            move_z_faster(wk, wk->timer2, wk->pos[2] + dz);
        }
        wk->timer = wk->timer2;
        wk->routine_no[0] = 2;
        sel_port_fly_set(wk, wk->lw[0]);
        break;
    case 2: /* flying out */
        move_step(wk);
        if (--wk->timer > 0) break;
        wk->routine_no[0] = 3;
        wk->disp_on = 0;
        break;
    default:
        obj_end(wk);
        break;
    }
}

/* The card of character b on the grid; the first one always exists (its arrival opens the
   screen). */
static void ef05_char_set(u8 b, bool first)
{
    int col, row;
    if (!grid_find(b, &col, &row)) return;
    const u8 k = ef05_grid_tbl[row][col];
    if (k > CHAR_LAST) return;
    const s32 model = 10 + (k > 0x1A ? k - 3 : k);
    Work* wk = obj_new(first, card_main, model, DM_CARD);
    if (!wk) return;
    wk->kind = k;    /* the slot it stands in */
    wk->param = b;   /* the character it shows */
    wk->lw[0] = row; /* its frames' row */
    f32 slot[3];
    ef05_pos_get(k, slot);
    wk->pos[0] = slot[0] + (slot[0] < 0 ? -900.0f : 900.0f);
    wk->pos[1] = slot[1] + (slot[1] >= 173.0f ? 100.0f : -100.0f);
    wk->pos[2] = slot[2] - 800.0f;
    wk->rot[1] = ef05_rot_tbl[col];
    wk->timer2 = ef05_time_tbl[col];
    const s32 n = wk->timer2 + (nlRand() & 3);
    move_set_xy(wk, n, slot[0], slot[1], 2, 2);
    move_set_z(wk, n, slot[2], 0);
    wk->timer = (s16)n;
    wk->scale[0] = wk->scale[1] = wk->scale[2] = 0.7f;
    if (Work* port = obj_new(false, port_main, 121 + row, DM_BACK)) port->owner = wk;
    sel_port_fly_set(wk, row);
}

void ef05_set_all()
{
    bool first = true;
    for (int row = 0; row < 8; row++)
        for (int col = 0; col < 8; col++) {
            const u8 b = sel_grid_char(col, row);
            if (b > CHAR_LAST) continue;
            ef05_char_set(b, first);
            first = false;
        }
}

static void cell_main(Work* wk)
{
    if (Sys->sub_step5) {
        obj_end(wk);
        return;
    }
    raise_set(wk, wk->kind, 1.0f);
}

static void cell_make(u8 chr)
{
    int col, row;
    if (!grid_find(chr, &col, &row)) return;
    Work* wk = obj_new(false, cell_main, 157 + 2 * row, DM_CELL);
    if (!wk) return;
    wk->kind = chr;
    wk->param = (u8)row;
    ef05_pos_get(chr, wk->pos);
}

GAME_VAR static u32 cells_made[2];

static bool extra_any(u8 chr)
{
    u8 sides = (u8)(Sys->human_sides | Sys->sel_sides);
    if (!sides) sides = 3;
    const u32 w = chr >> 5, b = 1u << (chr & 31);
    for (int s = 0; s < 2; s++)
        if ((sides & side_bit(s)) && (sel_w.extra[s][w] & b)) return true;
    return false;
}

static void cell_watch(Work* wk)
{
    if (Sys->sub_step5) {
        obj_end(wk);
        return;
    }
    for (u8 c = 0; c <= CHAR_LAST; c++) {
        const u32 b = 1u << (c & 31);
        if ((cells_made[c >> 5] & b) || !extra_any(c)) continue;
        cells_made[c >> 5] |= b;
        int col, row;
        if (grid_find(c, &col, &row)) wk->wb2[0] = (u8)(wk->wb2[0] | (1u << row));
        cell_make(c);
    }
    /* The cells of a row share their model: its texture scrolls once a frame, here. */
    for (int row = 0; row < 8; row++)
        if (wk->wb2[0] & (1u << row)) uv_scroll(wk, 157 + 2 * row, 0.002f, 500, &wk->lw[row]);
}

void sel_cell_make_all()
{
    cells_made[0] = cells_made[1] = 0;
    if (Work* wk = obj_new(false, cell_watch, -1, 0)) {
        wk->disp_on = 0;
        cell_watch(wk);
    }
}

/* ---- the cursor and its member pieces --------------------------------------------------- */

/* lw[0] side, lw[1] member, lw[2] presentation, lw[3] boss. */
static void face_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    const u8 picked = sel_w.picked[side];
    switch (wk->routine_no[0]) {
    case 0:
        if (picked & (1u << m) || wk->lw[2]) {
            face_tex_set(side + 2 * m);
            if (side == 0) wk->rot[1] = 0x8000;
            if (m == 2 || wk->lw[3]) sel_w.progress[side] = 1;
            wk->disp_on = 1;
            wk->routine_no[0] = 9;
            break;
        }
        wk->timer = (s16)(10 * m);
        wk->routine_no[0] = 1;
        [[fallthrough]];
    case 1:
        if (wk->timer-- > 0) break;
        wk->disp_on = 1;
        if (m == 2) sel_w.progress[side] = 1;
        wk->routine_no[0] = 2;
        break;
    case 2:
        if (sel_w.member_no[side] != m + 1) break;
        if (side == 0) wk->rot[1] = 0x8000;
        wk->routine_no[0] = 3;
        break;
    case 3:
        if (picked & (1u << m)) wk->routine_no[0] = 4;
        break;
    case 4:
        if (picked & (0x10u << m)) wk->routine_no[0] = 5;
        break;
    case 5:
        if (sel_w.progress[side] == 3) wk->routine_no[0] = 9;
        break;
    default:
        break;
    }
}

static void sel_face_set(s32 side, s32 m, s32 presentation, s32 boss)
{
    Work* wk = obj_new(true, face_main, 76 + 3 * side + m, DM_BACK);
    if (!wk) return;
    wk->lw[0] = side;
    wk->lw[1] = m;
    wk->lw[2] = presentation;
    wk->lw[3] = boss;
    wk->disp_on = 0;
    pos_set(wk, sel_face_pos_tbl[side][m]);
}

/* The piece fades in, opens its face panel, then moves out to the member's slot while the
   member is picked and back when the pick ends. */
static void piece_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    switch (wk->routine_no[0]) {
    case 0:
        wk->trnsl += 0.1f;
        if (wk->trnsl < 1.0f) break;
        wk->trnsl = 1.0f;
        if (m == 0) {
            sel_w.progress[side] = 0;
            na_req(57);
        }
        sel_face_set(side, m, wk->lw[2], wk->lw[3]);
        wk->routine_no[0] = 1;
        break;
    case 1: /* waiting for the member's pick to start */
        if (wk->lw[2] || sel_w.member_no[side] != m + 1) break;
        na_req(58 + side);
        move_x_steady(wk, 48, sel_face_pos_tbl[side][m][0] + (side ? -40.0f : 40.0f));
        wk->timer = 48;
        wk->routine_no[0] = 2;
        break;
    case 2:
        if (wk->timer > 0) {
            move_step(wk);
            if (--wk->timer == 0) wk->spd[0] = 0.0f;
        }
        break;
    case 3: /* the end of the pick: back to its place, then the pause */
        move_step(wk);
        if (--wk->timer > 0) break;
        wk->spd[0] = 0.0f;
        pos_set(wk, sel_face_pos_tbl[side][m]);
        wk->timer = 58;
        wk->routine_no[0] = 4;
        break;
    case 4:
        if (--wk->timer <= 0) wk->routine_no[0] = 5;
        break;
    default:
        break; /* done */
    }
}

static Work* piece_make(s32 side, s32 m, s32 presentation, s32 boss)
{
    const s32 model = boss ? 70 + 3 * side + m : 70 + 3 * side + m;
    Work* wk = obj_new(true, piece_main, model, DM_PIECE);
    if (!wk) return nullptr;
    wk->lw[0] = side;
    wk->lw[1] = m;
    wk->lw[2] = presentation;
    wk->lw[3] = boss;
    wk->trnsl = 0.0f;
    wk->disp_flags |= DF_TRNSL;
    pos_set(wk, sel_face_pos_tbl[side][m]);
    return wk;
}

/* The cursor's controller: lw[0] side, lw[1] presentation, lw[2] boss, lw[3] pieces made,
   lw[4] the member being followed; its three pieces in ext[0-2]. */
static Work* cur_piece(Work* wk, s32 m)
{
    return work_buff + wk->ext[m];
}

static void cur_main(Work* wk)
{
    const s32 side = wk->lw[0];
    SelWork& s = sel_w;
    switch (wk->routine_no[0]) {
    case 0: /* a piece every 5 frames: members 2, 1, 0 */
        if (wk->timer-- > 0) break;
        wk->timer = 4;
        {
            const s32 m = 2 - wk->lw[3];
            Work* p = piece_make(side, m, wk->lw[1], wk->lw[2]);
            wk->ext[m] = p ? (u32)(p - work_buff) : 0xFFFFFFFFu;
        }
        if (++wk->lw[3] < 3) break;
        wk->routine_no[0] = s.picked[side] == 0x77 || wk->lw[1] ? 3 : 1;
        break;
    case 1: { /* following the pick of member lw[4] */
        const s32 m = wk->lw[4];
        if (!(s.picked[side] & (0x10u << m))) break;
        s.type_sides |= side_bit(side);
        if (wk->ext[m] < WORK_MAX) {
            Work* p = cur_piece(wk, m);
            if (p->routine_no[0] < 3) {
                na_req(58 + side);
                move_x_steady(p, 48, sel_face_pos_tbl[side][m][0]);
                p->timer = 48;
                p->routine_no[0] = 3;
            }
            if (p->routine_no[0] < 5) break;
        }
        s.progress[side] = 3;
        s.type_sides &= (u8)~side_bit(side);
        wk->routine_no[0] = ++wk->lw[4] < 3 ? 2 : 3;
        break;
    }
    case 2: /* the next member's pick has begun */
        if (!(s.picked[side] & (0x10u << wk->lw[4]))) wk->routine_no[0] = 1;
        break;
    default: /* the last step */
        if (wk->lw[2] && !wk->lw[5]) {
            bool in = true;
            for (int m = 0; m < 3; m++)
                if (wk->ext[m] < WORK_MAX && cur_piece(wk, m)->routine_no[0] == 0) in = false;
            if (in) {
                s.progress[side] = 3;
                wk->lw[5] = 1;
            }
        }
        break;
    }
}

static void cur_make(s32 side, s32 presentation, s32 boss)
{
    Work* wk = obj_new(true, cur_main, -1, 0);
    if (!wk) return;
    wk->disp_on = 0;
    wk->lw[0] = side & 1;
    wk->lw[1] = presentation;
    wk->lw[2] = boss;
    for (int m = 0; m < 3; m++) wk->ext[m] = 0xFFFFFFFFu;
}

void ef05_cur_make(s32 side, s32 presentation)
{
    cur_make(side, presentation, 0);
}

void ef05_cur_boss_make(s32 side)
{
    cur_make(side, 1, 1);
}

/* ---- the member being picked ------------------------------------------------------------ */

static PlayerWork* member_of(const Work* wk)
{
    return sel_member(wk->lw[0], wk->lw[1]);
}

static void spin_card_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    const PlayerWork* p = member_of(wk);
    if (wk->routine_no[0] == 0) {
        if (wk->scale[0] > 1.0f)
            wk->scale[0] = wk->scale[1] = std::fmax(1.0f, wk->scale[0] - 0.04f);
        if (wk->wb[0] != p->char_sel + 1) {
            wk->wb[0] = (u8)(p->char_sel + 1);
            sel_w.cur_char[side] = wk->wb[0];
        }
        f32 slot[3];
        ef05_pos_get(p->char_sel, slot);
        wk->rot[1] = (s32)nlArcTan((slot[0] - wk->pos[0]) / (slot[2] - wk->pos[2] - 400.0f));
        if (sel_w.picked[side] & (1u << m)) wk->routine_no[0] = 1;
        return;
    }
    wk->scale[0] += 0.01f;
    wk->scale[1] += 0.01f;
    wk->trnsl -= 0.05f;
    if (wk->trnsl <= 0.0f) obj_end(wk);
}

static void spin_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    wk->rot[2] += side ? -1024 : 1024;
    if (wk->routine_no[0] == 0) {
        if (!(sel_w.picked[side] & (1u << m))) return;
        int c, r;
        grid_find(member_of(wk)->char_sel, &c, &r);
        wk->model = obj_dm01 ? obj_model(obj_dm01, 120 + r) : nullptr;
        wk->disp_flags = 2064;
        wk->timer = 20;
        wk->routine_no[0] = 1;
        return;
    }
    if (--wk->timer <= 0) obj_end(wk);
}

void ef05_card_set(s32 side, s32 member)
{
    if (Work* wk = obj_new(false, spin_card_main, 151 + 2 * side, DM_SPIN_CARD)) {
        wk->lw[0] = side;
        wk->lw[1] = member;
        wk->rot[2] = side ? -8192 : 8192;
        wk->scale[0] = wk->scale[1] = 1.2f;
        pos_set(wk, sel_face_pos_tbl[side][member]);
    }
    if (Work* wk = obj_new(false, spin_main, 2 + side, DM_SPIN)) {
        wk->lw[0] = side;
        wk->lw[1] = member;
        pos_set(wk, sel_face_pos_tbl[side][member]);
    }
}

static void tag_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    const u8 picked = sel_w.picked[side];
    switch (wk->routine_no[0]) {
    case 0:
        if (picked & (1u << m)) wk->routine_no[0] = 1;
        break;
    case 1:
        wk->scale[0] = wk->scale[1] = wk->scale[0] + 0.1f;
        if (wk->scale[0] >= 1.3f) wk->routine_no[0] = 2;
        break;
    case 2:
        wk->scale[0] = wk->scale[1] = std::fmax(1.0f, wk->scale[0] - 0.1f);
        if (wk->scale[0] <= 1.0f) wk->routine_no[0] = 3;
        break;
    default:
        if ((picked & (0x10u << m)) && sel_w.progress[side] == 3) obj_end(wk);
        break;
    }
}

void ef05_tag_set(PlayerWork* member)
{
    const s32 side = member->slot & 1;
    Work* wk = obj_new(false, tag_main, 4 + side, DM_TAG);
    if (!wk) return;
    wk->lw[0] = side;
    wk->lw[1] = member->slot >> 1;
    wk->pos[0] = side ? 146.0f : -146.0f;
    wk->pos[1] = 36.0f;
    wk->pos[2] = 260.0f;
    wk->rot[0] = 54614;
    wk->rot[2] = side ? 4551 : 60986;
}

static void name_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    if (sel_w.picked[side] & (0x10u << m)) {
        obj_end(wk);
        return;
    }
    const u8 mode = sel_w.sel_mode & 3;
    if (wk->wb[0] != mode) {
        wk->wb[0] = mode;
        move_x_steady(wk, 30, sel_name_pos_tbl[mode][side][0]);
        wk->timer = 30;
    }
    if (wk->timer > 0) {
        move_step(wk);
        if (--wk->timer == 0) wk->spd[0] = 0.0f;
    }
}

void sel_name_set(PlayerWork* member, s32 mode)
{
    if (mode == 1 && Sys->match_no == SEL_BOSS_MATCH) return;
    const s32 side = member->slot & 1;
    Work* wk = obj_new(false, name_main, 177 + side, DM_NAME);
    if (!wk) return;
    wk->lw[0] = side;
    wk->lw[1] = member->slot >> 1;
    wk->wb[0] = sel_w.sel_mode & 3;
    pos_set(wk, sel_name_pos_tbl[wk->wb[0]][side]);
    if (side) wk->rot[1] = 0x8000;
}

static void turn_main(Work* wk)
{
    if (Sys->sub_step5) obj_end(wk);
}

void sel_turn_set(PlayerWork* member, s32 side)
{
    Work* wk = obj_new(false, turn_main, 68 + (side & 1), DM_TURN);
    if (!wk) return;
    pos_set(wk, sel_face_pos_tbl[side & 1][(member->slot >> 1) % 3]);
    wk->pos[2] += 30.0f;
    wk->rot[1] = turn_ang(side & 1);
}

/* ---- doors ------------------------------------------------------------------------------ */

/* Lights, halos and marks of a door: lw[0] side, lw[1] member, lw[2] the assist type the
   light stands for, owner the door. */
static void light_main(Work* wk)
{
    const Work* door = wk->owner;
    if (!door || !door->be_flag || door->routine_no[0] >= 4) {
        obj_end(wk);
        return;
    }
    wk->rot[2] = door->rot[2];
}

/* A part of the assist-type mark: shown a while after the member's assist type becomes
   its type, the last part growing in over 10 frames. */
static void mark_main(Work* wk)
{
    const Work* door = wk->owner;
    if (!door || !door->be_flag || door->routine_no[0] >= 4) {
        obj_end(wk);
        return;
    }
    static const f32 fade_tbl[3][3] = {{1.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.2f, 0.82f, 1.0f}};
    const s32 type = wk->lw[2];
    const bool on = sel_member(wk->lw[0], wk->lw[1])->assist_type == type;
    wk->timer = on ? (s16)(wk->timer + 1) : 0;
    wk->disp_on = on && wk->timer > wk->lw[3];
    memcpy(wk->fade_col, fade_tbl[type % 3], sizeof wk->fade_col);
    if (wk->lw[3] == 10 + 3 * 5) {
        const f32 g = wk->disp_on ? std::fmin(1.0f, 0.1f * (f32)(wk->timer - wk->lw[3])) : 0.0f;
        wk->scale[0] = wk->scale[1] = wk->scale[2] = g;
    }
}

static void halo_main(Work* wk)
{
    const Work* door = wk->owner;
    if (!door || !door->be_flag || door->routine_no[0] >= 4) {
        obj_end(wk);
        return;
    }
    const s32 side = wk->lw[0], m = wk->lw[1];
    const bool speed = wk->lw[3];
    const s32 now = speed ? Sys->game_speed : sel_member(side, m)->assist_type;
    wk->disp_on = now == wk->lw[2];
    /* The halo model's texture scrolls with the type-0 halo. */
    if (wk->lw[2] == 0 && !speed) uv_scroll(wk, 175, 0.002f, 500, &wk->lw[5]);
    const bool chosen = speed ? sel_w.speed_done : (sel_w.picked[side] & (0x10u << m)) != 0;
    const s32 every = chosen ? 3 : 6;
    const f32 step = chosen ? 0.04f : 0.01f;
    if (++wk->timer >= every) {
        wk->timer = 0;
        wk->scale[0] += wk->lw[4] ? -step : step;
        if (wk->scale[0] >= 1.03f) wk->lw[4] = 1;
        if (wk->scale[0] <= 1.0f) {
            wk->scale[0] = 1.0f;
            wk->lw[4] = 0;
        }
    }
}

/* The flare pictures lie in a strip of eight down the texture: the flare model steps to
   the next every 4 frames, once a frame for every flare on the screen. */
GAME_VAR static u32 sel_flare_stamp; /* the frame counter + 1 of the last step */
GAME_VAR static s32 sel_flare_cnt, sel_flare_pic;
static void sel_flare_uv(Work* wk)
{
    if (sel_flare_stamp == Sys->frame_cnt + 1) return;
    sel_flare_stamp = Sys->frame_cnt + 1;
    if (++sel_flare_cnt < 4) return;
    sel_flare_cnt = 0;
    const s32 model = Sys->region == 0 ? 102 : 108;
    if (++sel_flare_pic >= 8) {
        sel_flare_pic = 0;
        sel_obj_pos_add(wk, model, 0.0f, 0.125f * 7.0f);
    } else {
        sel_obj_pos_add(wk, model, 0.0f, -0.125f);
    }
}

static void flare_main(Work* wk)
{
    light_main(wk);
    if (wk->be_flag) sel_flare_uv(wk);
}

/* The type plates of a light follow their door: shown while it opens and waits, hidden
   from its closing delay on, freed with it. */
static void sel_tail_main(Work* wk)
{
    const Work* door = wk->owner;
    if (!door || !door->be_flag || door->routine_no[0] >= 4) {
        obj_end(wk);
        return;
    }
    wk->disp_on = door->routine_no[0] < 2;
}

/* Two plates mark the character's own assist type on the light that stands for it. */
static void sel_nop(Work* light, s32 side, s32 type, u8 chr)
{
    if (chr > CHAR_LAST || sel_personal_tbl[chr] != type) return;
    const s32 second = Sys->region == 0 ? 180 : 174;
    for (int k = 0; k < 2; k++) {
        Work* wk = obj_new(false, sel_tail_main, k ? second : 179, k ? DM_PLATE2 : DM_PLATE);
        if (!wk) return;
        wk->owner = light->owner;
        pos_set(wk, light->pos);
        if (k) {
            wk->pos[2] += 0.1f;
            wk->rot[0] = 57345;
        } else {
            wk->rot[0] = side ? 8192 : 57345;
            wk->rot[1] = side ? 0x8000 : 0;
        }
    }
}

/* The picture of the member's assist type, once the type is chosen. */
static void pic_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    if (Sys->sub_step5) {
        obj_end(wk);
        return;
    }
    if (!(sel_w.picked[side] & (0x10u << m))) return;
    const u8 type = member_of(wk)->assist_type % 3;
    wk->model = obj_dm01 ? obj_model(obj_dm01, sel_pic_model_tbl[side][type]) : nullptr;
    wk->disp_on = 1;
}

static void sel_pic_set(Work* door, s32 side, s32 m)
{
    Work* wk = obj_new(false, pic_main, sel_pic_model_tbl[side][0], DM_PIC);
    if (!wk) return;
    wk->lw[0] = side;
    wk->lw[1] = m;
    wk->disp_on = 0;
    for (int i = 0; i < 3; i++) wk->pos[i] = door->pos[i] + sel_pic_ofs[i];
}

/* The six parts of a type's mark: four corners, the type's own emblem, the centre. */
static s32 mark_model(s32 part, s32 type)
{
    return part < 4 ? 112 + part : part == 4 ? 116 + type : 119;
}

static void door_parts_make(Work* door, s32 side, s32 m, s32 speed)
{
    if (Work* f = obj_new(false, light_main, 110 + side, DM_FOLLOW)) {
        f->owner = door;
        pos_set(f, door->pos);
        if (speed) sel_obj_pos_add(f, 110 + side, 0.0f, 0.1875f);
    }
    const s32 n = speed ? 2 : 3;
    for (int k = 0; k < n; k++) {
        const f32* at = speed ? sel_glow_pos_tbl[k] : sel_light_pos_tbl[k];
        if (Work* l = obj_new(false, light_main, speed ? 108 : 99 + k, DM_LIGHT)) {
            l->owner = door;
            for (int i = 0; i < 3; i++) l->pos[i] = door->pos[i] + at[i];
            if (!speed) {
                if (Work* f = obj_new(false, flare_main, Sys->region == 0 ? 102 : 108, DM_LIGHT)) {
                    f->owner = door;
                    pos_set(f, l->pos);
                    f->pos[2] += 0.5f;
                }
                sel_nop(l, side, k, sel_member(side, m)->char_sel);
            }
        }
        if (Work* h = obj_new(false, halo_main, 175, DM_HALO)) {
            h->owner = door;
            h->lw[0] = side;
            h->lw[1] = m;
            h->lw[2] = k;
            h->lw[3] = speed;
            for (int i = 0; i < 3; i++) h->pos[i] = door->pos[i] + at[i];
        }
        if (!speed)
            for (int j = 0; j < 6; j++)
                if (Work* mk = obj_new(false, mark_main, mark_model(j, k), 3111)) {
                    mk->owner = door;
                    mk->lw[0] = side;
                    mk->lw[1] = m;
                    mk->lw[2] = k;
                    mk->lw[3] = 10 + 3 * j; /* part j shows this many frames after its type */
                    for (int i = 0; i < 3; i++)
                        mk->pos[i] = door->pos[i] + at[i] + sel_mark_pos_tbl[j][i];
                }
    }
}

/* lw[0] side, lw[1] member, lw[2] a speed door. */
static void door_main(Work* wk)
{
    const s32 side = wk->lw[0], m = wk->lw[1];
    const bool speed = wk->lw[2];
    switch (wk->routine_no[0]) {
    case 0: /* opening */
        if (wk->rot[2] > 0)
            wk->rot[2] = wk->rot[2] > 512 ? wk->rot[2] - 512 : 0;
        else if (wk->rot[2] < 0)
            wk->rot[2] = wk->rot[2] < -512 ? wk->rot[2] + 512 : 0;
        if (wk->rot[2] != 0) break;
        sel_w.progress[side] = speed ? 4 : 2;
        wk->routine_no[0] = 1;
        break;
    case 1: /* open: waiting for the choice */
        if (speed ? !sel_w.speed_done : !(sel_w.picked[side] & (0x10u << m))) break;
        wk->timer = 10;
        wk->routine_no[0] = 2;
        break;
    case 2:
        if (--wk->timer <= 0) wk->routine_no[0] = 3;
        break;
    case 3: { /* closing */
        const s32 to = sel_door_ang_tbl[side];
        const s32 step = to > 0 ? 512 : -512;
        wk->rot[2] += step;
        if ((to > 0 && wk->rot[2] < to) || (to < 0 && wk->rot[2] > to)) break;
        wk->rot[2] = to;
        wk->disp_on = 0;
        if (speed) sel_w.progress[side] = 5;
        wk->routine_no[0] = 4;
        break;
    }
    default:
        obj_end(wk);
        break;
    }
}

static void door_make(s32 side, s32 m, s32 speed)
{
    Work* wk = obj_new(true, door_main, 106 + side, DM_LAYER);
    if (!wk) return;
    wk->lw[0] = side;
    wk->lw[1] = m;
    wk->lw[2] = speed;
    pos_set(wk, sel_door_pos_tbl[side]);
    wk->rot[2] = sel_door_ang_tbl[side];
    na_req(76 + side);
    door_parts_make(wk, side, m, speed);
    if (!speed) sel_pic_set(wk, side, m);
}

void sel_door_set(PlayerWork* member)
{
    door_make(member->slot & 1, (member->slot >> 1) % 3, 0);
}

void sel_door_speed_set(PlayerWork* side_rec)
{
    door_make(side_rec->slot & 1, 2, 1);
}

/* ---- the opening dial ------------------------------------------------------------------- */

/* The dial is a drum: it, its arcs and its pieces turn about the upright axis, the only one
   their draw modes apply. */

static void arc_main(Work* wk)
{
    const Work* dial = wk->owner;
    if (!dial || !dial->be_flag) {
        obj_end(wk);
        return;
    }
    wk->trnsl = dial->trnsl;
    wk->rot[1] = dial->rot[1] + wk->lw[0];
}

static void tri_main(Work* wk)
{
    const Work* dial = wk->owner;
    if (!dial || !dial->be_flag) {
        obj_end(wk);
        return;
    }
    if (wk->timer > 0) {
        move_step(wk);
        if (--wk->timer == 0)
            for (int i = 0; i < 3; i++) wk->spd[i] = wk->acc[i] = 0.0f;
    }
    wk->trnsl = dial->trnsl;
    wk->rot[1] += 512;
}

static void dial_main(Work* wk)
{
    const u8 match = Sys->match_no < 8 ? Sys->match_no : 7;
    const bool boss = match == SEL_BOSS_MATCH;
    switch (wk->routine_no[0]) {
    case 0: /* shrinking in */
        wk->scale[0] = wk->scale[1] = wk->scale[2] = std::fmax(1.0f, wk->scale[0] - 0.02f);
        if (wk->scale[0] > 1.0f) break;
        for (int k = 0; k < (boss ? 1 : 7); k++)
            if (Work* a = obj_new(false, arc_main, boss ? 97 : 90 + k, DM_ARC, false)) {
                a->owner = wk;
                pos_set(a, sel_arc_pos_tbl[k]);
                a->pos[1] += wk->pos[1];
                a->pos[2] += wk->pos[2];
                a->lw[0] = k * 3641;
            }
        wk->routine_no[0] = 1;
        break;
    case 1: { /* turning to the match */
        const s32 goal = sel_open_rot_tbl[match];
        const s32 d = (s32)(u16)(wk->rot[1] - goal);
        if (d > 256) {
            wk->rot[1] = (s32)(u16)(wk->rot[1] - 256);
            break;
        }
        wk->rot[1] = goal;
        for (int k = 0; k < 3; k++)
            if (Work* t = obj_new(false, tri_main, 130, DM_ARC, false)) {
                t->owner = wk;
                for (int i = 0; i < 3; i++) t->pos[i] = wk->pos[i] + sel_tri_pos_tbl[k][i] * 4.0f;
                move_set_xy(t, 30, wk->pos[0] + sel_tri_pos_tbl[k][0],
                            wk->pos[1] + sel_tri_pos_tbl[k][1], 2, 2);
                t->timer = 30;
            }
        wk->timer = 30 + 90;
        wk->routine_no[0] = 2;
        break;
    }
    case 2:
        if (--wk->timer > 0) break;
        wk->timer = 40;
        wk->routine_no[0] = 3;
        break;
    case 3: /* turning on, slowing */
        wk->rot[1] -= wk->timer * 16;
        if (--wk->timer > 0) break;
        wk->routine_no[0] = 4;
        break;
    case 4: /* fading */
        wk->trnsl -= 0.05f;
        for (int i = 0; i < 3; i++) wk->scale[i] += 0.05f;
        if (wk->trnsl > 0.0f) break;
        wk->trnsl = 0.0f;
        wk->disp_on = 0;
        sel_w.open_state = 2;
        wk->routine_no[0] = 5;
        break;
    default:
        break;
    }
}

void sel_open_make()
{
    na_req(50);
    Work* wk = obj_new(true, dial_main, 88, DM_DIAL, false);
    if (!wk) return;
    wk->pos[1] = 190.0f;
    wk->pos[2] = 300.0f;
    wk->scale[0] = wk->scale[1] = wk->scale[2] = 1.4f;
    wk->disp_flags |= DF_TRNSL;
}

/* ---- textures --------------------------------------------------------------------------- */

/* Fixed texture memory of the faces: side 0's, and side 1's with the second face set. */
constexpr u32 FACE_TEX0 = 0x0CDB0000, FACE_TEX1 = 0x0CDF0000;
/* One face picture in the screen's pool, by character. */
constexpr u32 FACE_PIC_SIZE = 0x2000;
constexpr u32 PL_PIC_TEX = 0x0CE60000;

static void face_copy(u32 dst, u8 chr)
{
    const u32 base = Sys->pic_base;
    if (!base || chr > CHAR_LAST) return;
    const u32 src = base + chr * FACE_PIC_SIZE;
    /* Only from inside the pool's area: a pool base from elsewhere copies nothing. */
    if (src + FACE_PIC_SIZE > load_area_end(base)) return;
    memmove(CADDR(void, dst), CADDR(const void, src), FACE_PIC_SIZE);
}

void face_tex_set(s32 slot)
{
    if (slot < 0 || slot >= PL_MAX) return;
    const u32 dst = (slot & 1 ? FACE_TEX1 : FACE_TEX0) + (u32)(slot >> 1) * FACE_PIC_SIZE;
    face_copy(dst, pl_work[slot].char_sel);
}

void face2_tex_set(s32 slot)
{
    if (slot < 0 || slot >= PL_MAX) return;
    face_copy(FACE_TEX1 + 3 * FACE_PIC_SIZE + (u32)slot * FACE_PIC_SIZE, pl_work[slot].char_sel);
}

void face3_tex_set(s32 side)
{
    for (int m = 0; m < 3; m++) face_tex_set((side & 1) + 2 * m);
}

void face_tex_send()
{
    nlSetCommonTextureOffset(0);
    nlCommonTextureReloadA(2064, FACE_TEX0);
}

void face_tex_send_2p()
{
    nlSetCommonTextureOffset(0);
    nlCommonTextureReloadA(2076, FACE_TEX1);
}

void pl_pic_send()
{
    nlSetCommonTextureOffset(0);
    nlCommonTextureReloadA(3225, PL_PIC_TEX);
}

void pl_pic_send2()
{
    pl_pic_send();
}

void name_pic_set(const void* src, u32 avail, void* dst, u32 size)
{
    if (!src || !dst) return;
    lz_unpack16(src, dst, size, avail);
}

/* The ranking rows' digits are drawn into the texels of the ranking textures (the first
   of rank_tex_tbl for the scores and wins, the second for the places): 8-bit palette texels, 16 x
   16 cells, one row of cells per table row; the digit's value is its palette entry, the cell's
   frame 0. */
enum { DIGIT = 16 };

static void number_put(s32 tex, s32 row, s32 col, u32 value, s32 digits)
{
    NlTexEntry& t = nl_tex[tex];
    if (!t.loaded || !t.texels || t.format != 6) return;
    if (row < 0 || (row + 1) * DIGIT > t.height) return;
    if ((col + digits) * DIGIT > t.width) return;
    u8* px = static_cast<u8*>(t.texels);
    for (int i = digits - 1; i >= 0; i--) {
        const u8 d = (u8)(value % 10);
        value /= 10;
        for (int y = 0; y < DIGIT; y++)
            for (int x = 0; x < DIGIT; x++) {
                const bool frame = x == 0 || y == 0 || x == DIGIT - 1 || y == DIGIT - 1;
                px[(row * DIGIT + y) * t.width + (col + i) * DIGIT + x] = frame ? 0 : (u8)(1 + d);
            }
    }
    t.serial++;
}

void score_tex_set(s32 row, u32 score)
{
    number_put(rank_tex_tbl[0], row, 0, score, 8);
}

void win_tex_set(s32 row, s32 wins)
{
    number_put(rank_tex_tbl[0], row, 9, (u32)(wins < 0 ? 0 : wins > 99 ? 99 : wins), 2);
}

void rank_tex_set(s32 place, s32 page)
{
    number_put(rank_tex_tbl[1], page & 7, 0, (u32)((place < 0 ? 0 : place) % 100), 2);
}

void tex_req_set(s32 no)
{
    tex_req_no = (u8)no;
    tex_req_flag = 1;
}

void sel_face_req(s32 side)
{
    tex_req_set(side & 1 ? 2 : 1);
}

void tex_req_send()
{
    if (!tex_req_flag) return;
    const u8 n = tex_req_no;
    tex_req_flag = 0;
    nlSetCommonTextureOffset(0);
    switch (n) {
    case 1:
        face_tex_send();
        face_tex_send_2p();
        break;
    case 2:
        nlCommonTextureReloadA(2065, FACE_TEX1);
        nlCommonTextureReloadA(2077, FACE_TEX1 + 3 * FACE_PIC_SIZE);
        break;
    case 3: /* side 0's now, side 1's next frame */
        face_tex_send();
        face_tex_send_2p();
        tex_req_set(2);
        break;
    case 4:
    case 5:
        nlCommonTextureReloadA(2076, 0x0C220000 + (u32)n * 0x80000);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
        nlCommonTextureReloadA(2071 + n, (u32)(1587 + n) * 0x20000);
        break;
    case 11:
    case 12:
        if (Sys->pic_base) {
            nlCommonTextureReloadA(rank_tex_tbl[0], Sys->pic_base);
            if (n == 12) nlCommonTextureReloadA(rank_tex_tbl[1], Sys->pic_base + 0x20000);
        }
        break;
    case 29:
        nlCommonTextureReloadA(2324, (u32)(stage_no + 6540) * 0x8000);
        break;
    default:
        if (n >= 13 && n <= 28 && Sys->pic_base)
            nlCommonTextureReloadA((n & 1) ? 0x911 : 0x910,
                                   Sys->pic_base + (u32)n * 0x20000 - 0x1A0000);
        break;
    }
}
} /* namespace GAME_NS */
