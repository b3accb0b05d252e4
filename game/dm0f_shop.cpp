/* The objects of the secret shop's screens, drawn with models of the shop's bank: the shop
   menu with its entries, the description of the entry under the cursor, the level's
   progress bar and the level, play time and points; the buying screen with its three goods,
   their prices, the sold-out look, the message, the cursor and the confirmation window.
   Every object is a list-11 work; they read the shop's state and the records and never
   change them. */
#include "game/secret.h"

#include "game/home_menu.h"
#include "game/obj_uv.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "graphics/nlmath.h"

#include <cstdio>

namespace GAME_NS {
enum { MENU_LIST = 11, PLACE_WORD = 6, SPAN_WORD = 7 };
/* a buying screen's slot: at most its label or panel, a portrait, a name, two catalogue
   digits and four of the price; and its two sold-out frames */
enum { SLOT_OBJS = 10, SLOT_FRAMES = 2 };
enum { M_ENTRY = 130, M_DESC = 138, M_BAR = 136, M_LABEL_EXTRA = 163, M_LABEL_COLOR = 162 };
enum { M_PANEL = 161, M_FRAME = 164, M_CURSOR = 166, M_MSG = 170, M_LEAVE_CURSOR = 188 };
enum { M_PORTRAIT = 58, M_NAME = 58 + 145, M_WIN = 114, WIN_PARTS = 4, GALLERY = 56 };
enum { WIN_CLOSED, WIN_OPENING, WIN_OPEN, WIN_CLOSING };

static const f32 WHITE[3] = {1.0f, 1.0f, 1.0f};
static const f32 YELLOW[3] = {1.0f, 1.0f, 0.0f};
static const f32 DIGIT_Z = -12.8f, DIGIT_DX = 0.7f;

/* The characters in the collection's order; a character's catalogue number is its place
   here plus one. */
static const u8 dm0f_page1_order[GALLERY] = {
    0x17, 0x16, 0x06, 0x0B, 0x08, 0x0A, 0x0F, 0x39, 0x09, 0x0C, 0x0D, 0x0E, 0x11, 0x10,
    0x13, 0x14, 0x15, 0x12, 0x22, 0x05, 0x02, 0x00, 0x01, 0x04, 0x2F, 0x28, 0x29, 0x2C,
    0x2D, 0x2A, 0x07, 0x30, 0x1F, 0x1E, 0x37, 0x03, 0x1C, 0x1D, 0x38, 0x1B, 0x2B, 0x35,
    0x31, 0x32, 0x2E, 0x33, 0x36, 0x34, 0x27, 0x21, 0x25, 0x26, 0x23, 0x24, 0x20, 0x3A,
};

/* the buying screen's objects: the points' four digits, each slot's goods and frames */
static GAME_VAR Cptr<Work> dm0f_30_pts_wk[SHOP_NUM_MAX];
static GAME_VAR Cptr<Work> dm0f_30_goods_wk[SHOP_SLOTS][SLOT_OBJS];
static GAME_VAR Cptr<Work> dm0f_30_frame_wk[SHOP_SLOTS][SLOT_FRAMES];

static void col_set(Work* wk, const f32* c)
{
    for (int i = 0; i < 3; i++) wk->fade_col[i] = c[i];
}

static void grey(Work* wk, f32 v)
{
    wk->fade_col[0] = wk->fade_col[1] = wk->fade_col[2] = v;
}

static void pos_set(Work* wk, f32 x, f32 y, f32 z)
{
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = z;
}

static void still(Work*) {}

/* Model shown of the bank takes the texture coordinates of model from, moved by du and dv. */
static void uv_shift(s32 shown_no, s32 from_no, f32 du, f32 dv)
{
    obj_uv_drift(obj_model(obj_dm0f, from_no), obj_model(obj_dm0f, shown_no), du, dv);
}

Work* dm0f_obj_set(Work* parent, s32 model, f32 x, f32 y, f32 z, WorkFn* move, u32 flags)
{
    Work* wk = work_get(parent, MENU_LIST, parent ? 2 : 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = move ? move : still;
    wk->disp_flags = flags;
    wk->trnsl = 1.0f;
    col_set(wk, WHITE);
    for (int i = 0; i < 3; i++) wk->scale[i] = 1.0f;
    if (parent) {
        wk->parent = parent;
        wk->parent_matrix = &parent->matrix;
    }
    pos_set(wk, x, y, z);
    wk->model = obj_model(obj_dm0f, model);
    wk->disp_on = 1;
    return wk;
}

/* ---- the shop menu ---- */

static s32 menu_cursor()
{
    return Sys->sub_step2;
}

enum { M_PLATE = 143, M_SHADOW = 144, M_GLOW = 145, M_MARKER = 146, M_PART = 147 };
enum { M_PART4 = 127, MARKER_ENTRY = 3, PHASE_WORD = 7 };

static void dm0f_menu_move(Work* wk)
{
    grey(wk, wk->param == menu_cursor() ? 1.0f : 0.5f);
}

/* The glow: shown and pulsing only on the cursor's entry. */
static void dm0f_menu_glow(Work* wk)
{
    wk->disp_on = wk->param == menu_cursor();
    if (wk->disp_on) wk->trnsl = menu_pulse(wk, wk->param);
}

/* The marker after entry 3: white and bobbing while the cursor is there, else grey and
   still. */
static void dm0f_menu_cursor(Work* wk)
{
    s32& phase = wk->lw[PHASE_WORD];
    if (menu_cursor() == MARKER_ENTRY) {
        phase = (phase + 5) % 360;
        grey(wk, 1.0f);
        wk->pos[1] = 0.2f * nlSin(phase * 65536 / 360);
    } else {
        phase = 0;
        grey(wk, 0.8f);
        wk->pos[1] = 0.0f;
    }
}

void dm0f_menu_set()
{
    for (s32 i = 0; i < 5; i++) {
        Work* wk =
            dm0f_obj_set(nullptr, M_ENTRY + i, -8.8f, 4.0f - 2.0f * i, -12.9f, dm0f_menu_move);
        if (!wk) continue;
        wk->param = (u8)i;
        dm0f_menu_move(wk);
        dm0f_obj_set(wk, M_PLATE, 0.0f, 0.0f, -0.02f);                  /* dm0f_menu_plate_set */
        if (Work* sh = dm0f_obj_set(wk, M_SHADOW, 0.1f, -0.1f, -0.03f)) /* its shadow */
            grey(sh, 0.2f);
        if (Work* g = dm0f_obj_set(wk, M_GLOW, 0.0f, 0.0f, -0.01f, dm0f_menu_glow)) {
            g->param = (u8)i;
            dm0f_menu_glow(g);
        }
        if (i == MARKER_ENTRY)
            if (Work* m = dm0f_obj_set(wk, M_MARKER, 3.2f, 0.0f, 0.01f, dm0f_menu_cursor))
                dm0f_menu_cursor(m);
    }
}

/* Five still decorations. */
void dm0f_part1_set()
{
    static const f32 pos[5][2] = {
        {0.0f, 6.6f}, {-8.8f, 6.0f}, {6.0f, 6.0f}, {6.0f, -3.0f}, {0.0f, -6.8f}};
    for (s32 i = 0; i < 5; i++) dm0f_obj_set(nullptr, M_PART + i, pos[i][0], pos[i][1], -13.0f);
}

/* A still model chosen by the record's display byte; a byte past the models shows none. */
void dm0f_part4_set()
{
    const s32 model = M_PART4 - cs_secret_work.disp;
    if (model < 0) return;
    dm0f_obj_set(nullptr, model, 6.0f, -5.5f, -12.95f);
}

static void dm0f_part2_move(Work* wk)
{
    const u8 p = cs_secret_work.progress;
    wk->scale[0] = (p > 100 ? 100 : p) / 100.0f;
}

void dm0f_part2_set()
{
    if (Work* wk = dm0f_obj_set(nullptr, M_BAR, 4.0f, 3.2f, -12.9f, dm0f_part2_move))
        dm0f_part2_move(wk);
}

static void dm0f_part3_move(Work* wk)
{
    const s32 c = menu_cursor() < 5 ? menu_cursor() : 0;
    wk->model = obj_model(obj_dm0f, M_DESC + c);
}

void dm0f_part3_set()
{
    if (Work* wk = dm0f_obj_set(nullptr, M_DESC, 3.0f, -5.5f, -12.9f, dm0f_part3_move))
        dm0f_part3_move(wk);
}

/* ---- numbers ---- */

static s32 num_live(s32 kind)
{
    switch (kind) {
    case 1:
        return cs_secret_work.hour;
    case 2:
        return cs_secret_work.minute;
    default:
        return cs_secret_work.second;
    }
}

static s32 pow10(s32 n)
{
    s32 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

/* A digit of a number: its value word, its place (from the most significant) and the
   number's count of places; a live digit reads its byte again and hides while it is a
   leading zero. */
static void dm0f_num_move(Work* wk)
{
    if (wk->kind < 1 || wk->kind > 3) return;
    const s32 v = num_live(wk->kind), places = wk->lw[SPAN_WORD], i = wk->lw[PLACE_WORD];
    const s32 d = v / pow10(places - i - 1) % 10;
    wk->model = obj_model(obj_dm0f, SHOP_DIGIT0 + d);
    wk->disp_on = i == places - 1 || v >= pow10(places - i - 1);
}

s32 dm0f_num_set(s32 value, s32 digits, const f32* pos, f32 dx, const f32* col, s32 kind)
{
    if (digits < 1) digits = 1;
    if (digits > 9) digits = 9;
    if (value < 0) value = 0;
    const bool live = kind >= 1 && kind <= 3;
    s32 made = 0;
    bool shown = false;
    for (s32 i = 0; i < digits; i++) {
        const s32 d = value / pow10(digits - i - 1) % 10;
        if (d) shown = true;
        if (!shown && i < digits - 1 && !live) continue;
        Work* wk =
            dm0f_obj_set(nullptr, SHOP_DIGIT0 + d, pos[0] + i * dx, pos[1], pos[2], dm0f_num_move);
        if (!wk) break;
        made++;
        col_set(wk, col);
        wk->kind = (u8)kind;
        wk->lw[PLACE_WORD] = i;
        wk->lw[SPAN_WORD] = digits;
        if (live) dm0f_num_move(wk);
    }
    return made;
}

void dm0f_point_set()
{
    static const f32 level_pos[3] = {6.0f, 5.0f, -12.9f}, points_pos[3] = {5.0f, -1.0f, -12.9f};
    static const f32 time_x[3] = {4.0f, 6.0f, 8.0f};
    dm0f_num_set(cs_secret_work.level, 2, level_pos, DIGIT_DX, WHITE, 0);
    for (s32 k = 0; k < 3; k++) {
        const f32 p[3] = {time_x[k], 1.0f, -12.9f};
        dm0f_num_set(num_live(k + 1), 2, p, DIGIT_DX, WHITE, k + 1);
    }
    dm0f_num_set(cs_secret_work.play_point, 4, points_pos, DIGIT_DX, WHITE, 0);
}

/* ---- the buying screen ---- */

static const f32 slot_x[SHOP_SLOTS] = {-7.5f, 0.0f, 7.5f};
static const f32 PRICE_Y = -0.8f, POINTS_X = 4.0f, POINTS_Y = -4.6f;

void dm0f_30_shop_init()
{
    for (auto& p : dm0f_30_pts_wk) p = nullptr;
    for (auto& slot : dm0f_30_goods_wk)
        for (auto& p : slot) p = nullptr;
    for (auto& slot : dm0f_30_frame_wk)
        for (auto& p : slot) p = nullptr;
}

s32 dm0f_30_num_set(Work** objs, f32 x, s32 value, const f32* col, f32 y, f32 scale)
{
    char text[16];
    if (value < 0) value = 0;
    const s32 n = snprintf(text, sizeof text, "%d", value);
    const s32 len = n > SHOP_NUM_MAX ? SHOP_NUM_MAX : n;
    const char* digits = text + n - len; /* a value past the field shows its last places */
    s32 made = 0;
    for (s32 i = 0; i < len; i++) {
        const f32 px = x + (SHOP_NUM_MAX - len + i) * DIGIT_DX;
        Work* wk = dm0f_obj_set(nullptr, SHOP_DIGIT0 + (digits[i] - '0'), px, y, DIGIT_Z);
        if (!wk) break;
        col_set(wk, col);
        wk->scale[0] = wk->scale[1] = scale;
        if (objs) objs[made] = wk;
        made++;
    }
    return made;
}

/* An object of the slot's goods, hidden when the slot sells out. */
static void goods_add(s32 slot, Work* wk)
{
    if (!wk) return;
    for (auto& p : dm0f_30_goods_wk[slot])
        if (!p.get()) {
            p = wk;
            return;
        }
}

static void price_set(s32 slot, s32 price)
{
    Work* objs[SHOP_NUM_MAX] = {};
    const s32 n = dm0f_30_num_set(objs, slot_x[slot] - 1.05f, price, WHITE, PRICE_Y, 1.0f);
    for (s32 i = 0; i < n; i++) goods_add(slot, objs[i]);
}

void dm0f_30_pts_set()
{
    for (auto& p : dm0f_30_pts_wk) {
        if (Work* wk = p.get()) work_free(wk);
        p = nullptr;
    }
    Work* objs[SHOP_NUM_MAX] = {};
    const s32 n = dm0f_30_num_set(objs, POINTS_X, cs_secret_work.play_point, WHITE, POINTS_Y, 1.0f);
    for (s32 i = 0; i < n; i++) dm0f_30_pts_wk[i] = objs[i];
}

void dm0f_30_set()
{
    static const struct {
        s16 model;
        f32 x, y, z;
    } parts[] = {
        {3, 0.0f, 0.0f, -13.2f},   {4, 0.0f, 6.0f, -13.1f},     {169, -4.0f, -4.6f, -13.0f},
        {160, 0.0f, 1.0f, -13.1f}, {178, 0.0f, -2.75f, -13.0f},
    };
    for (const auto& p : parts) dm0f_obj_set(nullptr, p.model, p.x, p.y, p.z);
    dm0f_30_pts_set();
}

/* The catalogue number of a character, 0 for one the collection leaves out. */
static s32 catalogue_no(s32 chr)
{
    for (s32 i = 0; i < GALLERY; i++)
        if (dm0f_page1_order[i] == chr) return i + 1;
    return 0;
}

/* A character's picture index: the three boss forms 24-26 have none (-1). */
static s32 pic_index(s32 chr)
{
    if (chr < 0 || chr >= SHOP_CHARS || (chr >= 24 && chr <= 26)) return -1;
    return chr < 24 ? chr : chr - 3;
}

static void dm0f_30_char_set(s32 slot, s32 chr)
{
    const f32 x = slot_x[slot];
    const s32 idx = pic_index(chr);
    if (idx >= 0) {
        goods_add(slot, dm0f_obj_set(nullptr, M_PORTRAIT + idx, x, 2.6f, -12.9f));
        goods_add(slot, dm0f_obj_set(nullptr, M_NAME + idx, x, 0.4f, -12.9f));
    }
    const s32 no = catalogue_no(chr);
    for (s32 i = 0; i < 2; i++) {
        const s32 d = i == 0 ? no / 10 % 10 : no % 10;
        Work* wk = dm0f_obj_set(nullptr, SHOP_DIGIT0 + d, x - 1.6f + i * 0.5f, 4.4f, DIGIT_Z);
        if (wk) wk->scale[0] = wk->scale[1] = 0.6f;
        goods_add(slot, wk);
    }
}

/* The slot's two frames: shown only when the slot has nothing to sell. */
static void dm0f_30_frame_set(s32 slot)
{
    for (s32 i = 0; i < 2; i++) {
        Work* wk = dm0f_obj_set(nullptr, M_FRAME + i, slot_x[slot], 1.0f, -12.95f - 0.01f * i);
        if (!wk) continue;
        wk->disp_on = 0;
        dm0f_30_frame_wk[slot][i] = wk;
    }
}

void dm0f_30_shop1_set(s32 color, s32 goods, s32 price)
{
    goods_add(
        0, dm0f_obj_set(nullptr, color ? M_LABEL_COLOR : M_LABEL_EXTRA, slot_x[0], 5.2f, -12.9f));
    if (goods != SHOP_EMPTY) {
        if (color) {
            dm0f_30_char_set(0, goods);
        } else if (goods >= 1 && goods <= SHOP_EXTRAS) {
            Work* wk = dm0f_obj_set(nullptr, SHOP_DIGIT0 + goods, slot_x[0], 2.0f, -12.9f);
            if (wk) {
                wk->scale[0] = wk->scale[1] = 0.9f;
                col_set(wk, YELLOW);
            }
            goods_add(0, wk);
        }
        price_set(0, price);
    }
    dm0f_30_frame_set(0);
    if (goods == SHOP_EMPTY) dm0f_30_goods_off(0);
}

void dm0f_30_shop2_set(s32 slot, s32 goods, s32 price)
{
    const s32 s = slot ? 2 : 1;
    goods_add(s, dm0f_obj_set(nullptr, M_PANEL, slot_x[s], 1.0f, -13.0f));
    if (goods != SHOP_EMPTY) {
        dm0f_30_char_set(s, goods);
        price_set(s, price);
    }
    dm0f_30_frame_set(s);
    if (goods == SHOP_EMPTY) dm0f_30_goods_off(s);
}

void dm0f_30_goods_off(s32 slot)
{
    if (slot < 0 || slot >= SHOP_SLOTS) return;
    for (auto& p : dm0f_30_goods_wk[slot])
        if (Work* wk = p.get()) wk->disp_on = 0;
    for (auto& p : dm0f_30_frame_wk[slot])
        if (Work* wk = p.get()) wk->disp_on = 1;
}

static void dm0f_30_msg_move(Work* wk)
{
    wk->model = obj_model(obj_dm0f, M_MSG + wk->kind);
}

Work* dm0f_30_msg_set()
{
    Work* wk = dm0f_obj_set(nullptr, M_MSG, 0.0f, -5.6f, -12.8f, dm0f_30_msg_move);
    if (wk) wk->kind = 0;
    return wk;
}

static void dm0f_30_cursor(Work* wk)
{
    const f32 a = menu_pulse(wk, vs_shop_w.cursor);
    wk->trnsl = a > 0.99f ? 0.99f : a;
}

Work* dm0f_30_cursor_set()
{
    Work* wk = dm0f_obj_set(nullptr, M_CURSOR, slot_x[1], 1.0f, -12.89f, dm0f_30_cursor);
    if (wk) dm0f_obj_set(wk, M_CURSOR + 1, 0.0f, 0.0f, -0.01f);
    return wk;
}

void vs_shop_cursor(ShopWork* s)
{
    Work* wk = s->cursor_wk.get();
    if (!wk) return;
    Work* second = nullptr;
    for (Work* k = work_top[MENU_LIST]; k; k = k->next)
        if (k->parent == wk) second = k;
    if (s->cursor >= 0 && s->cursor < SHOP_SLOTS) {
        wk->model = obj_model(obj_dm0f, M_CURSOR);
        pos_set(wk, slot_x[s->cursor], 1.0f, -12.89f);
        wk->scale[0] = wk->scale[1] = 1.0f;
        grey(wk, 0.8f);
        if (second) second->disp_on = s->empty < 2;
    } else {
        wk->model = obj_model(obj_dm0f, M_LEAVE_CURSOR);
        pos_set(wk, 0.0f, -2.75f, -13.05f);
        wk->scale[0] = 1.0f;
        wk->scale[1] = 0.3f;
        col_set(wk, WHITE);
        if (second) second->disp_on = 0;
    }
}

/* ---- the confirmation window ---- */
/* The window's phase is its second phase byte, its answer the param byte (1 yes), whether
   decide closed it param2; its children are the three other parts and the cursor (the
   last). */

static const f32 WIN_YES_Y = 0.9f, WIN_NO_Y = -0.9f, WIN_STEP = 0.2f;

/* The window's cursor: the child drawing the cursor model (the list holds the newest work
   first, so the last child found is the first part, not the cursor). */
static Work* win_cursor(const Work* win)
{
    const void* m = obj_model(obj_dm0f, M_LEAVE_CURSOR);
    for (Work* k = work_top[MENU_LIST]; k; k = k->next)
        if (k->parent == win && k->model.get() == m) return k;
    return nullptr;
}

static void win_show(Work* win, s32 on)
{
    win->disp_on = (u8)on;
    for (Work* k = work_top[MENU_LIST]; k; k = k->next)
        if (k->parent == win) k->disp_on = (u8)on;
}

static void dm0f_30_subwin(Work* win)
{
    Work* cur = win_cursor(win);
    switch (win->routine_no[1]) {
    case WIN_OPENING:
        win->scale[0] += WIN_STEP;
        if (win->scale[0] >= 1.0f) {
            win->scale[0] = 1.0f;
            win->routine_no[1] = WIN_OPEN;
            win->param = 0;
            if (cur) cur->disp_on = 1;
        }
        break;
    case WIN_OPEN: {
        const u16 sw = menu_sw_get(3);
        const u16 lever = sw & MSW_LEVER;
        if (lever == MSW_DOWN && win->param) {
            win->param = 0;
            na_req(1);
        } else if (lever == MSW_UP && !win->param) {
            win->param = 1;
            na_req(1);
        }
        if (sw & (MSW_DECIDE | MSW_CANCEL)) {
            win->param2 = (sw & MSW_DECIDE) != 0;
            if (sw & MSW_CANCEL) win->param = 0;
            win->routine_no[1] = WIN_CLOSING;
            if (cur) cur->disp_on = 0;
        }
        break;
    }
    case WIN_CLOSING:
        win->scale[0] -= WIN_STEP;
        if (win->scale[0] <= 0.0f) {
            win->scale[0] = 0.0f;
            win->routine_no[1] = WIN_CLOSED;
            win_show(win, 0);
        }
        break;
    default:
        break;
    }
    if (cur) {
        cur->pos[1] = win->param ? WIN_YES_Y : WIN_NO_Y;
        if (cur->disp_on) cur->trnsl = menu_pulse(cur, win->param);
    }
}

Work* dm0f_30_subwin_set()
{
    Work* win = dm0f_obj_set(nullptr, M_WIN, 0.0f, 0.0f, -12.7f, dm0f_30_subwin);
    if (!win) return nullptr;
    win->scale[0] = 0.0f;
    for (s32 i = 1; i < WIN_PARTS; i++) dm0f_obj_set(win, M_WIN + i, 0.0f, 0.0f, -0.01f * i);
    dm0f_obj_set(win, M_LEAVE_CURSOR, 0.0f, WIN_NO_Y, -0.05f);
    win_show(win, 0);
    return win;
}

void dm0f_30_subwin_open(Work* win)
{
    if (!win) return;
    win->routine_no[1] = WIN_OPENING;
    win->scale[0] = 0.0f;
    win->param = 0;
    win->param2 = 0;
    win_show(win, 1);
    if (Work* cur = win_cursor(win)) cur->disp_on = 0;
}

s32 dm0f_30_subwin_open_ck(const Work* win)
{
    return win && win->routine_no[1] != WIN_CLOSED;
}

s32 dm0f_30_subwin_yes(const Work* win)
{
    return win && win->param == 1;
}

s32 dm0f_30_subwin_by_decide(const Work* win)
{
    return win && win->param2;
}
} // namespace GAME_NS

namespace GAME_NS {
/* ---- the collection ---- */
/* The gallery's column cursor is the cursor word of the system record, the selected
   character (its place in the gallery order, -1 none) the wait word. */

enum { M_LOCKED = 199, M_EXTRA_ICON = 181, M_EXTRA_PIC = 191, M_LEAVE_ICON = 189 };
enum { M_PAGE_FRAME = 176, M_ARROW = 179, M_COLOR_MARK = 180, GRID = 8, NO_CELL = 255 };
/* the colour frame shows the texture coordinates of the next model, moved on */
enum { M_COLOR_FRAME = 200, COLOR_FRAME_WRAP = 49 };
enum { ICON_WORD = 4, ZOOM_WORD = 5, FLOW_WORD = 6 };

static const f32 ICON_ON[3] = {0.4f, 1.0f, 1.0f}, ICON_OFF[3] = {0.4f, 0.2f, 0.5f};
static const f32 ICON_SEL[3] = {1.0f, 0.8f, 0.2f};
static const f32 GRID_X0 = -10.5f, GRID_Y0 = 5.2f, GRID_D = 1.3f;

/* The 8 x 8 gallery, row by row: a place in the gallery order, or no cell. */
static const u8 dm0f_page1_layout[GRID][GRID] = {
    {0, 1, 2, 3, 4, 5, 6, 7},         {8, 9, 10, 11, 12, 13, 14, 15},
    {16, 17, 18, 19, 20, 21, 22, 23}, {24, 25, 26, 27, 28, 29, 30, 31},
    {32, 33, 34, 35, 36, 37, 38, 39}, {40, 41, 42, 43, 44, 45, 46, 47},
    {48, 49, 50, 51, 52, 53, 54, 55}, {255, 255, 255, 255, 255, 255, 255, 255},
};

static s16& page1_row()
{
    return Sys->wait_cnt;
}

static s16& page1_sel()
{
    return Sys->wait_cnt2;
}

static s32 page1_rows()
{
    return vms_work.extras ? SHOP_EXTRAS + 1 : 2;
}

static s32 sel_char()
{
    const s32 i = page1_sel();
    return i >= 0 && i < GALLERY ? dm0f_page1_order[i] : -1;
}

/* The next unlocked character from place i in the gallery order, n places on (negative:
   back), wrapping; i itself when no other is unlocked, -1 when none is. */
static s32 page1_step(s32 i, s32 dir, s32 n)
{
    s32 at = i < 0 ? GALLERY - 1 : i, found = -1;
    for (s32 k = 0; k < GALLERY && n > 0; k++) {
        at = (at + dir + GALLERY) % GALLERY;
        if (!shop_char_unlocked(dm0f_page1_order[at])) continue;
        found = at;
        n--;
    }
    if (found >= 0) return found;
    return i >= 0 && shop_char_unlocked(dm0f_page1_order[i]) ? i : -1;
}

/* A cell: its character's portrait when unlocked, else the locked placeholder; the
   selected one zooms in, the others out. */
static void dm0f_page1_icon_zoom(Work* wk)
{
    s32& p = wk->lw[ZOOM_WORD]; /* 0-30: the icon 1.0-1.3, its colour frame 1.0-1.4 */
    p += wk->lw[ICON_WORD] == page1_sel() ? 1 : -1;
    if (p > 30) p = 30;
    if (p < 0) p = 0;
    wk->scale[0] = wk->scale[1] = wk->kind ? 1.0f + 0.4f * p / 30 : 1.0f + 0.01f * p;
}

/* A colour frame: it zooms with its cell, and its texture flows 0.02 a frame in v, back
   where it started after 49 frames. Every frame writes the same coordinates into the one
   model they share, from the untouched copy beside it. */
static void dm0f_page1_move(Work* wk)
{
    dm0f_page1_icon_zoom(wk);
    s32& cnt = wk->lw[FLOW_WORD];
    if (++cnt >= COLOR_FRAME_WRAP) cnt = 0;
    uv_shift(M_COLOR_FRAME, M_COLOR_FRAME + 1, 0.0f, (f32)cnt * 0.02f);
}

static void dm0f_page1_icon_set()
{
    for (s32 r = 0; r < GRID; r++)
        for (s32 c = 0; c < GRID; c++) {
            const s32 place = dm0f_page1_layout[r][c];
            if (place == NO_CELL || place >= GALLERY) continue;
            const s32 chr = dm0f_page1_order[place];
            const bool open = shop_char_unlocked(chr);
            const s32 idx = pic_index(chr);
            const f32 x = GRID_X0 + c * GRID_D, y = GRID_Y0 - r * GRID_D;
            Work* wk = dm0f_obj_set(nullptr, open && idx >= 0 ? M_PORTRAIT + idx : M_LOCKED, x, y,
                                    -12.9f, dm0f_page1_icon_zoom);
            if (!wk) continue;
            wk->lw[ICON_WORD] = place;
            dm0f_page1_icon_zoom(wk);
            if (open && shop_color_unlocked(chr))
                if (Work* f =
                        dm0f_obj_set(nullptr, M_COLOR_FRAME, x, y, -12.91f, dm0f_page1_move)) {
                    f->kind = 1;
                    f->lw[ICON_WORD] = place;
                    f->lw[FLOW_WORD] = -1;
                    dm0f_page1_move(f);
                }
        }
}

/* The selected character's portrait, name, catalogue number and colour mark. */
static void dm0f_page1_sel_move(Work* wk)
{
    const s32 chr = sel_char(), idx = pic_index(chr);
    wk->disp_on = idx >= 0;
    if (!wk->disp_on) return;
    switch (wk->kind) {
    case 0:
        wk->model = obj_model(obj_dm0f, M_PORTRAIT + idx);
        break;
    case 1:
        wk->model = obj_model(obj_dm0f, M_NAME + idx);
        break;
    case 2:
    case 3: {
        const s32 no = page1_sel() + 1;
        wk->model = obj_model(obj_dm0f, SHOP_DIGIT0 + (wk->kind == 2 ? no / 10 % 10 : no % 10));
        break;
    }
    default:
        wk->disp_on = shop_color_unlocked(chr);
        break;
    }
}

static void dm0f_page1_extra_move(Work* wk)
{
    const s32 n = wk->param; /* 1-7 */
    col_set(wk, page1_row() == n - 1 ? ICON_SEL : vms_work.extras >= n ? ICON_ON : ICON_OFF);
}

static void dm0f_page1_pic_move(Work* wk)
{
    const s32 row = page1_row();
    wk->disp_on = row < SHOP_EXTRAS && vms_work.extras > row;
    if (wk->disp_on) wk->model = obj_model(obj_dm0f, M_EXTRA_PIC + row);
}

/* The column cursor: with extras over the seven icons and the leave icon, else over the
   characters and the leave position. */
static void dm0f_page1_cursor(Work* wk)
{
    const s32 row = page1_row();
    if (vms_work.extras) {
        wk->pos[0] = 9.5f;
        wk->pos[1] = 4.5f - row * 1.2f;
    } else {
        wk->pos[0] = row ? 9.5f : 0.0f;
        wk->pos[1] = row ? -5.0f : -4.0f;
    }
    wk->trnsl = menu_pulse(wk, row);
}

static void dm0f_page1_arrow(Work* wk)
{
    s32& phase = wk->lw[ZOOM_WORD];
    if (wk->param == 0) {
        phase = (phase + 3) % 360;
        wk->disp_on = sel_char() >= 0;
        wk->trnsl = 0.3f + 0.5f * nlCos(phase * 65536 / 360);
    } else {
        wk->trnsl = menu_pulse(wk, 0);
    }
}

void dm0f_page1_set(s32 extras)
{
    dm0f_obj_set(nullptr, M_PAGE_FRAME, 0.0f, 0.0f, -13.1f);
    dm0f_obj_set(nullptr, M_PAGE_FRAME + 1, 6.0f, 0.0f, -13.1f);
    if (extras) {
        for (s32 n = 1; n <= SHOP_EXTRAS; n++)
            if (Work* wk = dm0f_obj_set(nullptr, M_EXTRA_ICON + n - 1, 9.5f, 4.5f - (n - 1) * 1.2f,
                                        -12.9f, dm0f_page1_extra_move)) {
                wk->param = (u8)n;
                dm0f_page1_extra_move(wk);
            }
        dm0f_obj_set(nullptr, M_LEAVE_ICON, 9.5f, 4.5f - (f32)SHOP_EXTRAS * 1.2f, -12.9f);
        if (Work* wk = dm0f_obj_set(nullptr, M_EXTRA_PIC, 4.0f, -3.0f, -12.9f, dm0f_page1_pic_move))
            dm0f_page1_pic_move(wk);
        if (Work* wk = dm0f_obj_set(nullptr, M_CURSOR, 9.5f, 4.5f, -12.85f, dm0f_page1_cursor))
            dm0f_page1_cursor(wk);
    } else if (Work* wk =
                   dm0f_obj_set(nullptr, M_LEAVE_CURSOR, 0.0f, -4.0f, -12.85f, dm0f_page1_cursor)) {
        dm0f_page1_cursor(wk);
    }
    static const f32 sel_pos[5][2] = {
        {-3.0f, -4.6f}, {0.0f, -4.6f}, {-5.0f, -5.8f}, {-4.5f, -5.8f}, {-3.0f, -6.2f}};
    for (s32 k = 0; k < 5; k++)
        if (Work* wk = dm0f_obj_set(nullptr, k == 4 ? (s32)M_COLOR_MARK : (s32)M_PORTRAIT,
                                    sel_pos[k][0], sel_pos[k][1], -12.9f, dm0f_page1_sel_move)) {
            wk->kind = (u8)k;
            dm0f_page1_sel_move(wk);
        }
    for (s32 i = 0; i < 2; i++)
        if (Work* wk = dm0f_obj_set(nullptr, M_ARROW + i, i ? 5.0f : -5.0f, -4.6f, -12.9f,
                                    dm0f_page1_arrow)) {
            wk->param = (u8)i;
            dm0f_page1_arrow(wk);
        }
    dm0f_page1_icon_set();
}

/* The character cursor: right and left to the next and previous unlocked character in
   the gallery's order, ten at a time with button 4 pressed in the same frame. */
void dm0f_page1_main(u16 sw)
{
    const u16 lever = sw & MSW_LEVER;
    if (lever != MSW_RIGHT && lever != MSW_LEFT) return;
    const s32 was = page1_sel();
    const s32 now = page1_step(was, lever == MSW_RIGHT ? 1 : -1, sw & MSW_DECIDE ? 10 : 1);
    page1_sel() = (s16)now;
    if (now != was && now >= 0) na_req(1);
}

void dm0f_page1_init()
{
    page1_row() = 0;
    page1_sel() = (s16)page1_step(-1, 1, 1);
}

/* The column cursor's move; 1 when decide was pressed on the leave position. */
s32 dm0f_page1_cursor_mv(u16 sw)
{
    const s32 rows = page1_rows();
    const u16 lever = sw & MSW_LEVER;
    if (lever == MSW_UP || lever == MSW_DOWN)
        page1_row() = (s16)ud_select_loop(sw, page1_row(), rows - 1);
    return (sw & MSW_DECIDE) && page1_row() == rows - 1;
}
} // namespace GAME_NS

namespace GAME_NS {
/* ---- the second page ---- */

enum { PAGE2_OBJS = 14, PAGE2_MODEL = 300, SEL_STOPS = 4, POS_WORD = 5, TO_WORD = 6 };
enum { ANGLE_WORD = 7, GLOW_WORD = 5, PAGE2_WALL_OBJ = 9 };

static const f32 page2_stop_y[SEL_STOPS] = {5.8f, 10.6f, 18.1f, 25.8f};

/* object -> x, y, z (the selector's y is its first stop) */
static const f32 page2_pos[PAGE2_OBJS][3] = {
    {0.0f, 6.5f, -13.0f},  {-8.0f, 4.0f, -12.9f}, {-8.0f, 5.8f, -12.8f},  {0.0f, 2.0f, -12.9f},
    {0.0f, 0.0f, -12.9f},  {0.0f, -2.0f, -12.9f}, {-8.0f, 1.0f, -12.85f}, {8.0f, 1.0f, -12.85f},
    {4.0f, -4.0f, -12.9f}, {0.0f, 0.0f, -13.2f},  {-4.0f, -6.0f, -12.9f}, {0.0f, -6.0f, -12.9f},
    {4.0f, -6.0f, -12.9f}, {8.0f, -6.0f, -12.9f},
};

static GAME_VAR Cptr<Work> page2_selector;

static bool page2_sliding()
{
    const Work* s = page2_selector.get();
    return s && s->lw[ANGLE_WORD] > 0;
}

/* The selector: up or down starts a half-turn sine slide to the next stop, 4 degrees a
   frame; it takes no press while it slides. */
static void dm0f_page2_main(Work* wk)
{
    s32& at = wk->lw[POS_WORD];
    s32& to = wk->lw[TO_WORD];
    s32& angle = wk->lw[ANGLE_WORD];
    if (angle == 0) {
        const u16 lever = menu_sw_get(3) & MSW_LEVER;
        const s32 next = lever == MSW_UP ? at + 1 : lever == MSW_DOWN ? at - 1 : at;
        if (next == at || next < 0 || next >= SEL_STOPS) return;
        to = next;
        angle = 4;
        na_req(1);
    } else if ((angle += 4) >= 180) {
        angle = 0;
        at = to;
    }
    const f32 from = page2_stop_y[at], dest = page2_stop_y[to];
    const f32 k = angle ? 0.5f - 0.5f * nlCos(angle * 65536 / 360) : 0.0f;
    wk->pos[1] = from + (dest - from) * k;
}

/* Object 6 glows while the selector rests, object 7 while it slides; otherwise each fades
   out. */
static void dm0f_page2_glow(Work* wk)
{
    const bool active = (wk->param == 6) != page2_sliding();
    if (active) {
        s32& phase = wk->lw[GLOW_WORD];
        phase = (phase + 9) % 360;
        wk->trnsl = 0.5f + 0.5f * nlCos(phase * 65536 / 360);
    } else if ((wk->trnsl -= 0.1f) < 0.0f) {
        wk->trnsl = 0.0f;
    }
}

static void dm0f_page2_fade(Work* wk)
{
    wk->trnsl += page2_sliding() ? -0.1f : 0.1f;
    if (wk->trnsl < 0.0f) wk->trnsl = 0.0f;
    if (wk->trnsl > 1.0f) wk->trnsl = 1.0f;
}

/* The background: the bank's wide model 0 with the texture coordinates of model 1 moved
   0.001 a frame on both axes, starting again after 999 frames. */
static void dm0f_page2_wall(Work* wk)
{
    s32& cnt = wk->lw[GLOW_WORD];
    if (++cnt >= 999) cnt = 0;
    const f32 off = (f32)cnt * 0.001f;
    uv_shift(0, 1, off, off);
}

void dm0f_page2_set(s32 n)
{
    if (n < 0 || n >= PAGE2_OBJS) return;
    WorkFn* move = n == 2                ? dm0f_page2_main
                   : n == 6 || n == 7    ? dm0f_page2_glow
                   : n == 8              ? dm0f_page2_fade
                   : n == PAGE2_WALL_OBJ ? dm0f_page2_wall
                                         : still;
    const f32* p = page2_pos[n];
    const s32 model = n == PAGE2_WALL_OBJ ? 0 : PAGE2_MODEL + n;
    Work* wk = dm0f_obj_set(nullptr, model, p[0], p[1], p[2], move);
    if (!wk) return;
    wk->param = (u8)n;
    if (n == 2) page2_selector = wk;
}

void dm0f_page2_clear()
{
    page2_selector = nullptr;
}
} // namespace GAME_NS
