/* The home menu's screen objects: the nine mode lines with their shades, the animated
   cursor, the titles and the mark, the scrolling wallpaper that the option, card and shop
   screens share, the part-list objects of list 12 and the still objects of the menu's
   model banks. Every object is a Work on list 11 (list 12 for part lists); its first
   frame sets it up. */
#include "game/home_menu.h"

#include "game/disp.h"
#include "game/obj_uv.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"

namespace GAME_NS {
enum { MENU_LIST = 11 };
enum { MK_LINE, MK_LINE_SUB, MK_LINE_SHADE, MK_CURSOR, MK_TITLE, MK_WALL, MK_MARK, MK_KINDS };
/* translate, scale, translucent, fade colour */
enum : u32 { MENU_DISP_FLAGS = 0x431 };
enum { PULSE_WORD = 1, PULSE_ROW_WORD = 2, WALL_CNT_WORD = 3 };
enum { WALL_FLAGS = 10, CURSOR_MODELS = 6, CURSOR_TIME = 7 };

static const f32 GREY_OFF = 0.6f;

/* line -> x, y, z: the upper arc left to right, then the lower arc right to left */
static const f32 menu_pos_tbl[HM_MODES][3] = {
    {-9.2f, 5.3f, -12.9f},  /* 0 arcade */
    {-3.4f, 6.0f, -12.9f},  /* 1 versus */
    {2.0f, 5.8f, -12.9f},   /* 2 training */
    {6.6f, 4.8f, -12.9f},   /* 3 options */
    {10.5f, 3.0f, -12.9f},  /* 4 memory card */
    {8.7f, -5.5f, -12.9f},  /* 5 network, never shown */
    {2.0f, -6.0f, -12.9f},  /* 6 shop */
    {-4.0f, -5.3f, -12.9f}, /* 7 score attack */
    {-9.2f, -3.8f, -12.9f}, /* 8 records */
};

/* line -> scale x, y, z */
static const f32 menu_scale_tbl[HM_MODES][3] = {
    {1.0f, 1.0f, 1.0f}, {0.9f, 0.9f, 1.0f}, {0.9f, 0.9f, 1.0f},
    {0.9f, 0.9f, 1.0f}, {0.9f, 0.9f, 1.0f}, {1.0f, 1.0f, 1.0f},
    {0.9f, 0.9f, 1.0f}, {0.9f, 0.9f, 1.0f}, {0.9f, 0.9f, 1.0f},
};

/* line -> the cursor's x, y, z and scale x, y, z: a frame a size larger than its line */
static const f32 menu_cursor_tbl[HM_MODES][6] = {
    {-9.2f, 5.3f, -13.01f, 1.2f, 1.8f, 1.0f},  {-3.4f, 6.0f, -13.01f, 1.1f, 1.7f, 1.0f},
    {2.0f, 5.8f, -13.01f, 1.1f, 1.7f, 1.0f},   {6.6f, 4.8f, -13.01f, 1.1f, 1.7f, 1.0f},
    {10.5f, 3.0f, -13.01f, 1.1f, 1.7f, 1.0f},  {8.7f, -5.5f, -13.01f, 1.2f, 1.8f, 1.0f},
    {2.0f, -6.0f, -13.01f, 1.1f, 1.7f, 1.0f},  {-4.0f, -5.3f, -13.01f, 1.1f, 1.7f, 1.0f},
    {-9.2f, -3.8f, -13.01f, 1.1f, 1.7f, 1.0f},
};

/* mode -> the model of its title */
static const u8 menu_title_tbl[HM_MODES] = {23, 24, 25, 26, 27, 28, 31, 29, 30};

/* title part -> x, y, z and scale x, y: the mode's name, the banner under it, the plate
   behind both */
static const f32 menu_title_pos_tbl[3][5] = {
    {0.0f, 1.0f, -13.0f, 2.0f, 2.0f},
    {0.0f, -1.3f, -13.0f, 1.4f, 1.0f},
    {0.0f, -0.1f, -13.2f, 3.6f, 6.0f},
};

/* wallpaper part -> the counters' wrap (u, v) and the speed of their offset */
static const s32 wall_time_tbl[2][2] = {{1000, 1000}, {2000, 2000}};
static const f32 wall_uv_tbl[2][2] = {{0.001f, 0.001f}, {0.0005f, 0.0005f}};

/* wallpaper flag -> its starting colour r, g, b */
static const f32 wall_col_tbl[WALL_FLAGS][3] = {
    {1.0f, 1.0f, 1.0f},    /* 0 the menu */
    {0.97f, 0.57f, 0.67f}, /* 1 the options */
    {0.97f, 0.57f, 0.67f}, /* 2 */
    {0.37f, 0.13f, 1.0f},  /* 3 */
    {1.0f, 0.6f, 0.0f},    /* 4 the shop */
    {1.0f, 0.6f, 0.0f},    /* 5 */
    {1.0f, 0.6f, 0.0f},    /* 6 */
    {1.0f, 0.2f, 0.2f},    /* 7 */
    {1.0f, 1.0f, 1.0f},    /* 8 the card menu */
    {0.95f, 0.55f, 0.65f}, /* 9 the card messages */
};
static const f32 wall_pos[3] = {0.0f, 0.0f, -14.0f};

/* The shared unit scale of a part-list entry that asks for it. */
static const f32 menu_unit_scale[3] = {0.5f, 0.8f, 1.0f};

static void dm0c_line_move(Work*), dm0c_line_sub_move(Work*), dm0c_cursor_move(Work*),
    dm0c_title_move(Work*), wall_paper_move(Work*), dm0c_mark_move(Work*);
static void (*const dm0c_menu_jmp[MK_KINDS])(Work*) = {
    dm0c_line_move,     /* 0 a mode line */
    dm0c_line_sub_move, /* 1 its plate */
    dm0c_line_sub_move, /* 2 its shade */
    dm0c_cursor_move,   /* 3 */
    dm0c_title_move,    /* 4 */
    wall_paper_move,    /* 5 */
    dm0c_mark_move,     /* 6 */
};

static void dm0c_menu_move(Work* wk)
{
    const u8 kind = wk->kind;
    GAME_ASSERT(kind < MK_KINDS);
    if (kind < MK_KINDS) dm0c_menu_jmp[kind](wk);
}

static void vec_set(f32* d, const f32* s)
{
    for (int i = 0; i < 3; i++) d[i] = s[i];
}

static void col_set(Work* wk, f32 r, f32 g, f32 b)
{
    wk->fade_col[0] = r;
    wk->fade_col[1] = g;
    wk->fade_col[2] = b;
}

static void grey_set(Work* wk, f32 v)
{
    col_set(wk, v, v, v);
}

/* The menu's lines are read from the game-mode byte, which nothing past the last mode
   ever holds. */
static s32 menu_mode()
{
    return Sys->game_mode < HM_MODES ? Sys->game_mode : (s32)HM_ARCADE;
}

static void* dm0c_obj(s32 n)
{
    return obj_model(obj_dm0c, n);
}

static Work* menu_work_init(Work* wk, s32 kind)
{
    wk->be_flag = 1;
    wk->kind = (u8)kind;
    wk->routine = dm0c_menu_move;
    wk->disp_flags = MENU_DISP_FLAGS;
    wk->trnsl = 1.0f;
    col_set(wk, 1.0f, 1.0f, 1.0f);
    for (int i = 0; i < 3; i++) wk->scale[i] = 1.0f;
    return wk;
}

Work* dm0c_menu_set(s32 kind, s32 part, s32 flag)
{
    Work* wk = work_get(nullptr, MENU_LIST, 0);
    if (!wk) return nullptr;
    menu_work_init(wk, kind);
    wk->param = (u8)part;
    wk->param2 = (u8)flag;
    return wk;
}

/* The child stands after its parent in the list, so that the parent's matrix is made
   first. */
Work* dm0c_menu_sub_set(Work* parent, s32 kind, s32 model)
{
    Work* wk = work_get(parent, MENU_LIST, 2);
    if (!wk) return nullptr;
    menu_work_init(wk, kind);
    wk->parent = parent;
    wk->parent_matrix = &parent->matrix;
    wk->param = parent->param;
    wk->model = dm0c_obj(model);
    wk->disp_on = 1;
    return wk;
}

void home_menu_set()
{
    for (int line = 0; line < HM_MODES; line++) dm0c_menu_set(MK_LINE, line, 0);
    dm0c_menu_set(MK_CURSOR, 0, 0);
    for (int part = 0; part < 3; part++) dm0c_menu_set(MK_TITLE, part, 0);
    dm0c_menu_set(MK_MARK, 0, 0);
}

/* ---- the lines ---- */

static f32 versus_grey()
{
    return home_menu_2p_ck() ? GREY_OFF : 1.0f;
}

static void dm0c_line_move(Work* wk)
{
    const s32 line = wk->param;
    if (wk->routine_no[0] == 0) {
        if (line == HM_NETWORK) {
            work_free(wk);
            return;
        }
        wk->routine_no[0] = 1;
        wk->model = dm0c_obj(8 + line);
        vec_set(wk->pos, menu_pos_tbl[line]);
        vec_set(wk->scale, menu_scale_tbl[line]);
        wk->disp_on = 1;
        if (Work* c = dm0c_menu_sub_set(wk, MK_LINE_SUB, 6)) c->pos[2] = -0.1f;
        if (Work* c = dm0c_menu_sub_set(wk, MK_LINE_SHADE, 7)) c->pos[2] = -0.12f;
    }
    if (line == HM_VERSUS) grey_set(wk, versus_grey());
}

static void dm0c_line_sub_move(Work* wk)
{
    if (wk->kind == MK_LINE_SHADE) wk->disp_on = wk->param != menu_mode();
    if (wk->param == HM_VERSUS) grey_set(wk, versus_grey());
}

/* ---- the cursor, the titles, the mark ---- */

static void dm0c_cursor_move(Work* wk)
{
    if (wk->routine_no[0] == 0) {
        wk->routine_no[0] = 1;
        wk->timer = CURSOR_TIME - 1;
        wk->timer2 = 0;
        wk->disp_on = 1;
    } else if (--wk->timer <= 0) {
        wk->timer = CURSOR_TIME;
        wk->timer2 = (s16)((wk->timer2 + 1) % CURSOR_MODELS);
    }
    wk->model = dm0c_obj(17 + wk->timer2);
    const f32* t = menu_cursor_tbl[menu_mode()];
    vec_set(wk->pos, t);
    vec_set(wk->scale, t + 3);
}

static void dm0c_title_move(Work* wk)
{
    const s32 part = wk->param < 3 ? wk->param : 0;
    if (wk->routine_no[0] == 0) {
        wk->routine_no[0] = 1;
        const f32* t = menu_title_pos_tbl[part];
        vec_set(wk->pos, t);
        wk->scale[0] = t[3];
        wk->scale[1] = t[4];
        wk->disp_on = 1;
        if (part) wk->model = dm0c_obj(3 + part);
    }
    if (part == 0) wk->model = dm0c_obj(menu_title_tbl[menu_mode()]);
}

static void dm0c_mark_move(Work* wk)
{
    if (wk->routine_no[0]) return;
    wk->routine_no[0] = 1;
    wk->model = dm0c_obj(83);
    wk->pos[0] = -1.052f;
    wk->pos[1] = 2.172f;
    wk->pos[2] = -12.95f;
    wk->disp_on = 1;
}

/* ---- the wallpaper ---- */

static const ModelFile* wall_bank(s32 flag)
{
    if (flag >= 4 && flag <= 7) return obj_dm0f;
    if (flag == 8) return obj_dm10;
    return obj_dm0c;
}

/* Model 2 x part shows the texture coordinates of model 2 x part + 1 moved by an offset that
   the two counters run down: subtracted for part 0, added for part 1. */
static void wall_paper_move(Work* wk)
{
    const s32 part = wk->param & 1;
    const s32 flag = wk->param2 < WALL_FLAGS ? wk->param2 : 0;
    const ModelFile* bank = wall_bank(flag);
    void* shown = obj_model(bank, 2 * part);
    if (wk->routine_no[0] == 0) {
        wk->routine_no[0] = 1;
        wk->model = shown;
        vec_set(wk->pos, wall_pos);
        vec_set(wk->fade_col, wall_col_tbl[flag]);
        wk->disp_on = 1;
        if (shown) obj_uv_clear(shown);
        return;
    }
    s32* cnt = &wk->lw[WALL_CNT_WORD];
    f32 off[2];
    for (int i = 0; i < 2; i++) {
        if (++cnt[i] >= wall_time_tbl[part][i]) cnt[i] = 0;
        off[i] = 1.0f - (f32)cnt[i] * wall_uv_tbl[part][i];
        if (part == 0) off[i] = -off[i];
    }
    void* from = obj_model(bank, 2 * part + 1);
    if (!shown || !from) return;
    obj_uv_begin(from, shown);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        u += off[0];
        v += off[1];
        obj_uv_put(&u, &v);
    }
}

void dm0c_wall_paper(s32 flag)
{
    dm0c_menu_set(MK_WALL, 0, flag);
    if (flag == 0) dm0c_menu_set(MK_WALL, 1, flag);
}

/* ---- part lists, pulses, still objects ---- */

const MenuPart* menu_part_get(const Work* wk)
{
    const u32 a = (u32)wk->lw[PART_LIST_WORD];
    return a ? Cptr<const MenuPart>::from_addr(a).get() : nullptr;
}

void menu_part_put(Work* wk, const MenuPart* list)
{
    wk->lw[PART_LIST_WORD] = (s32)Cptr<const MenuPart>::narrow(list);
}

/* The entries of the object's part list at its place, each further right by the sum of the
   x offsets so far, in the object's fade colour. */
void menu_obj_disp(Work* wk)
{
    const MenuPart* e = menu_part_get(wk);
    if (!wk->disp_on || !e) return;
    f32 x = 0.0f;
    for (; e->flag >= 0; e++) {
        x += e->x;
        if (e->flag == 0) continue;
        void* model = dm0c_obj(e->model);
        if (!model) continue;
        nlPushMatrix(nullptr);
        nlUnitMatrix();
        nlTranslate(wk->pos[0] + x, wk->pos[1], wk->pos[2]);
        if (e->scale) {
            nlScaleV(menu_unit_scale);
            nlSetScaleFactor(
                obj_scale_max(menu_unit_scale[0], menu_unit_scale[1], menu_unit_scale[2]));
        }
        nlObjPutSetFadeColor(wk->fade_col[0], wk->fade_col[1], wk->fade_col[2]);
        nlObjPutTrnsl(model, wk->trnsl);
        nlPopMatrix(1);
    }
}

f32 menu_pulse(Work* wk, s32 row)
{
    s32& phase = wk->lw[PULSE_WORD];
    s32& was = wk->lw[PULSE_ROW_WORD];
    if (row != was) {
        was = row;
        phase = 9;
    } else {
        phase += 9;
        if (phase > 350) phase = 0;
    }
    return 0.5f + 0.5f * nlCos(phase * 65536 / 360);
}

static void dm_still(Work*) {}

Work* dm_obj_set(s32 model, const ModelFile* bank)
{
    Work* wk = work_get(nullptr, MENU_LIST, 1);
    if (!wk) return nullptr;
    menu_work_init(wk, 0);
    wk->routine = dm_still;
    wk->model = obj_model(bank, model);
    wk->disp_on = 1;
    return wk;
}

Work* dm10_obj_set(s32 model)
{
    return dm_obj_set(model, obj_dm10);
}

Work* dm12_set()
{
    Work* wk = dm_obj_set(0, obj_dm12);
    if (wk) wk->disp_flags = DF_TRANS;
    return wk;
}
} /* namespace GAME_NS */
