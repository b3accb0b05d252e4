/* The windows of the training menu: the scrolling background, the main window and the
   sub-window with their cursors, the configuration page, the options page and the yes/no
   window. The menu makes a page's objects once as the page opens; each then follows the
   training record's rows and values and frees itself the first frame its page is no longer
   shown: the window state byte (0 closed, 1 the background alone, 2 main, 3 sub, 4
   options, 5 yes/no), or for the configuration page the page byte. All are drawn from the
   fight scene's models in the flat screen matrix; windows are part lists. */
#include "game/home_menu.h"

#include "game/disp.h"
#include "game/obj_uv.h"
#include "game/pause.h"
#include "game/tex_load.h"
#include "game/vms.h"

namespace GAME_NS {
enum { PAUSE_LIST = 13 };
enum { WS_CLOSED = 0, WS_MAIN = 2, WS_SUB = 3, WS_OPT = 4, WS_YN = 5 };
enum { PAGE_CFG = 2 };
enum : u32 { WIN_FLAGS = 0x31, SINGLE_FLAGS = 0x431, BG_FLAGS = 0x801 };
enum { PULSE_SCALE_MAX = 10 };
enum { BG_CNT_WORD = 3, BG_WRAP = 999 };

/* One entry of a window's part list: a negative flag ends it, flag 0 skips the entry. */
struct PausePart {      /* 16 bytes */
    /*0x00*/ s8 flag;   /* > 0 drawn */
    /*0x01*/ u8 scale;  /* index of pause_scale, 0 unscaled */
    /*0x02*/ u16 model; /* of obj_stg */
    /*0x04*/ f32 x, y, z;
};
static_assert(sizeof(PausePart) == 16);

/* scale index -> x, y, z */
static const f32 pause_scale[PULSE_SCALE_MAX][3] = {
    {1.0f, 1.0f, 1.0f},    /* 0 unscaled */
    {1.0802f, 1.0f, 1.0f}, /* 1 a label a little wider */
    {0.7225f, 1.0f, 1.0f}, /* 2 a short label */
    {5.5f, 14.0f, 1.0f},   /* 3 the main window's body */
    {5.0f, 1.6f, 1.0f},    /* 4 a title bar */
    {3.6f, 6.5f, 1.0f},    /* 5 the yes/no window's body */
    {1.25f, 1.5f, 1.0f},   /* 6 a row's cursor */
    {7.5f, 17.0f, 1.0f},   /* 7 the configuration and options windows' body */
    {4.6f, 1.4f, 1.0f},    /* 8 a long row's cursor */
    {0.9f, 1.6f, 1.0f},    /* 9 a value's frame */
};

static const f32 WIN_Z = -13.2f, BAR_Z = -13.1f, TEXT_Z = -13.0f, CUR_Z = -13.05f;

/* The main window (training page 0): body, title bar, its name, the five rows. */
static const PausePart pause_win_part[] = {
    {1, 3, 3, 0.0f, 0.0f, WIN_Z},    {1, 4, 4, 0.0f, 4.2f, BAR_Z},
    {1, 0, 15, 0.0f, 4.2f, TEXT_Z},  {1, 1, 9, 0.0f, 2.4f, TEXT_Z},
    {1, 1, 10, 0.0f, 1.2f, TEXT_Z},  {1, 1, 11, 0.0f, 0.0f, TEXT_Z},
    {1, 1, 12, 0.0f, -1.2f, TEXT_Z}, {1, 2, 14, 0.0f, -2.4f, TEXT_Z},
    {1, 4, 5, 0.0f, -4.2f, BAR_Z},   {-1, 0, 0, 0.0f, 0.0f, 0.0f},
};
/* main row -> the cursor's x, y, z and scale index */
static const f32 pause_cursor_pos[5][4] = {
    {0.0f, 2.4f, CUR_Z, 6},  {0.0f, 1.2f, CUR_Z, 6},  {0.0f, 0.0f, CUR_Z, 6},
    {0.0f, -1.2f, CUR_Z, 6}, {0.0f, -2.4f, CUR_Z, 6},
};

/* The sub-window (page 1, the dummy's kind): body, title bar, its name, four rows. */
static const PausePart pause_sub_win[] = {
    {1, 3, 3, 0.0f, 0.0f, WIN_Z},    {1, 4, 4, 0.0f, 4.2f, BAR_Z},
    {1, 0, 20, 0.0f, 4.2f, TEXT_Z},  {1, 1, 16, 0.0f, 1.8f, TEXT_Z},
    {1, 1, 17, 0.0f, 0.6f, TEXT_Z},  {1, 1, 18, 0.0f, -0.6f, TEXT_Z},
    {1, 2, 19, 0.0f, -1.8f, TEXT_Z}, {0, 4, 5, 0.0f, -4.2f, BAR_Z},
    {-1, 0, 0, 0.0f, 0.0f, 0.0f},
};
static const f32 pause_sub_cursor_pos[4][4] = {
    {0.0f, 1.8f, CUR_Z, 6},
    {0.0f, 0.6f, CUR_Z, 6},
    {0.0f, -0.6f, CUR_Z, 6},
    {0.0f, -1.8f, CUR_Z, 6},
};

/* The configuration page (page 2): body, title bar, its name. */
static const PausePart pause_cfg_win[] = {
    {1, 7, 3, 0.0f, 0.0f, WIN_Z},
    {1, 4, 4, 0.0f, 5.0f, BAR_Z},
    {1, 0, 22, 0.0f, 5.0f, TEXT_Z},
    {-1, 0, 0, 0.0f, 0.0f, 0.0f},
};
enum { CFG_ROWS = 8, CFG_VALUES = 6, CFG_END_ROW = 7 };
static const f32 CFG_Y0 = 3.5f, CFG_DY = 1.0f, CFG_LABEL_X = -3.2f, CFG_VALUE_X = 3.6f;
static const f32 pause_cfg_cursor_pos[CFG_ROWS][3] = {
    {0.0f, 3.5f, CUR_Z},  {0.0f, 2.5f, CUR_Z},  {0.0f, 1.5f, CUR_Z},   {0.0f, 0.5f, CUR_Z},
    {0.0f, -0.5f, CUR_Z}, {0.0f, -1.5f, CUR_Z}, {-3.2f, -2.5f, CUR_Z}, {-3.2f, -3.5f, CUR_Z},
};
static const u8 pause_cfg_cursor_scale[CFG_ROWS] = {8, 8, 8, 8, 8, 8, 6, 6};
/* row -> label model; the first six rows also have a value */
static const u16 pause_cfg_label[CFG_ROWS] = {69, 70, 71, 72, 73, 74, 75, 76};
static const u8 pause_cfg_scale[CFG_ROWS] = {1, 1, 1, 1, 1, 1, 2, 2};
static const f32 pause_cfg_end_pos[3] = {-3.2f, -3.5f, CUR_Z - 0.02f};
/* the label colours on the cursor row and off it, and the values' off the cursor row */
static const f32 pause_cfg_fade[3] = {1.0f, 1.0f, 0.45f};
static const f32 pause_cfg_fade_off[3] = {0.55f, 0.65f, 0.85f};
static const f32 pause_cfg_fade_val[3] = {0.85f, 0.85f, 0.85f};

/* The options page (page 4, the dummy's actions): body, title bar, its name. */
static const PausePart pause_opt_win[] = {
    {1, 7, 3, 0.0f, 0.0f, WIN_Z},
    {1, 4, 4, 0.0f, 5.0f, BAR_Z},
    {1, 0, 23, 0.0f, 5.0f, TEXT_Z},
    {-1, 0, 0, 0.0f, 0.0f, 0.0f},
};
enum { OPT_ROWS = 6, OPT_VALUES = 5, OPT_EXIT_ROW = 5 };
static const f32 OPT_Y0 = 3.0f, OPT_DY = 1.2f, OPT_LABEL_X = -3.2f, OPT_VALUE_X = 3.6f;
/* row 0-4 -> the cursor's x, y, z and scale index; row 5 -> the exit mark's place */
static const f32 pause_opt_cursor_pos[OPT_ROWS][4] = {
    {0.0f, 3.0f, CUR_Z, 8},  {0.0f, 1.8f, CUR_Z, 8},   {0.0f, 0.6f, CUR_Z, 8},
    {0.0f, -0.6f, CUR_Z, 8}, {-3.2f, -1.8f, CUR_Z, 6}, {-3.2f, -3.0f, CUR_Z, 0},
};
static const u16 pause_opt_label_obj[OPT_VALUES] = {79, 80, 81, 82, 83};
/* The label strip under the rows: the exit row's name and a note. */
static const PausePart pause_opt_label[] = {
    {1, 2, 84, -3.2f, -3.0f, TEXT_Z},
    {1, 4, 85, 0.0f, -4.6f, BAR_Z},
    {-1, 0, 0, 0.0f, 0.0f, 0.0f},
};

/* The yes/no window (page 3, the quit): body, the question, yes, no. */
static const PausePart pause_yn_part[] = {
    {1, 5, 6, 0.0f, 0.0f, WIN_Z},    {1, 1, 24, 0.0f, 1.4f, TEXT_Z}, {1, 2, 25, 0.0f, 0.0f, TEXT_Z},
    {1, 2, 29, 0.0f, -1.2f, TEXT_Z}, {-1, 0, 0, 0.0f, 0.0f, 0.0f},
};
static const f32 pause_yn_pos[2][3] = {{0.0f, 0.0f, CUR_Z}, {0.0f, -1.2f, CUR_Z}};

static const f32 BG_POS[3] = {0.0f, 0.0f, -14.0f};
static const f32 WHITE[3] = {1.0f, 1.0f, 1.0f};
static const f32 CYAN[3] = {0.0f, 0.7f, 0.7f};

enum {
    PK_BG,
    PK_WIN,
    PK_CURSOR,
    PK_SUB_WIN,
    PK_SUB_CURSOR,
    PK_CFG_WIN,
    PK_CFG_CURSOR,
    PK_CFG_LABEL,
    PK_CFG_VALUE,
    PK_CFG_END,
    PK_OPT_CURSOR,
    PK_OPT_WIN,
    PK_OPT_VALUE,
    PK_OPT_LABEL,
    PK_OPT_STRIP,
    PK_YN_WIN,
    PK_YN_CURSOR,
    PK_KINDS,
};

/* kind -> whether its page is still shown */
static bool pause_live(s32 kind)
{
    const TrainingWork& tw = training_work;
    switch (kind) {
    case PK_BG:
        return tw.obj_step != WS_CLOSED;
    case PK_WIN:
    case PK_CURSOR:
        return tw.obj_step == WS_MAIN;
    case PK_SUB_WIN:
    case PK_SUB_CURSOR:
        return tw.obj_step == WS_SUB;
    case PK_CFG_WIN:
    case PK_CFG_CURSOR:
    case PK_CFG_LABEL:
    case PK_CFG_VALUE:
    case PK_CFG_END:
        return tw.page == PAGE_CFG;
    case PK_YN_WIN:
    case PK_YN_CURSOR:
        return tw.obj_step == WS_YN;
    default:
        return tw.obj_step == WS_OPT;
    }
}

static s32 row_of(s32 n)
{
    const u8 c = training_work.cursor;
    return c < n ? c : 0;
}

static void vec_set(f32* d, const f32* s)
{
    for (int i = 0; i < 3; i++) d[i] = s[i];
}

static void scale_set(Work* wk, s32 idx)
{
    vec_set(wk->scale, pause_scale[idx >= 0 && idx < PULSE_SCALE_MAX ? idx : 0]);
}

static void* stg_model(s32 n)
{
    return obj_model(obj_stg, n);
}

static void pause_win_move(Work* wk);

static Work* pause_obj_set(Work* after, s32 kind, s32 row = 0)
{
    Work* wk = after ? work_get2(after, PAUSE_LIST, 2) : work_get2(nullptr, PAUSE_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->kind = (u8)kind;
    wk->param = (u8)row;
    wk->routine = pause_win_move;
    wk->disp_flags = SINGLE_FLAGS;
    wk->trnsl = 1.0f;
    vec_set(wk->fade_col, WHITE);
    vec_set(wk->scale, pause_scale[0]);
    return wk;
}

static Work* pause_part_set(s32 kind, const PausePart* list)
{
    Work* wk = pause_obj_set(nullptr, kind);
    if (!wk) return nullptr;
    wk->disp_flags = WIN_FLAGS;
    wk->lw[PART_LIST_WORD] = (s32)Cptr<const PausePart>::narrow(list);
    wk->disp_on = 1;
    return wk;
}

static const PausePart* pause_part_get(const Work* wk)
{
    const u32 a = (u32)wk->lw[PART_LIST_WORD];
    return a ? Cptr<const PausePart>::from_addr(a).get() : nullptr;
}

/* A model at a table place: x, y, z and a scale index. */
static void place_set(Work* wk, const f32* t)
{
    vec_set(wk->pos, t);
    scale_set(wk, (s32)t[3]);
}

/* ---- the objects' frames ---- */

static void bg_move(Work* wk)
{
    void* shown = stg_model(1);
    void* from = stg_model(2);
    wk->model = shown;
    if (!shown || !from) return;
    s32* cnt = &wk->lw[BG_CNT_WORD];
    f32 off[2];
    for (int i = 0; i < 2; i++) {
        if (++cnt[i] > BG_WRAP) cnt[i] = 0;
        off[i] = 1.0f - (f32)cnt[i] * 0.001f;
    }
    obj_uv_begin(from, shown);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        u -= off[0];
        v -= off[1];
        obj_uv_put(&u, &v);
    }
}

static void cursor_move(Work* wk, const f32 (*pos)[4], s32 rows)
{
    const s32 row = row_of(rows);
    wk->model = stg_model(8);
    place_set(wk, pos[row]);
    wk->trnsl = menu_pulse(wk, row);
}

static void cfg_cursor_move(Work* wk)
{
    const s32 row = row_of(CFG_ROWS);
    wk->model = stg_model(49);
    vec_set(wk->pos, pause_cfg_cursor_pos[row]);
    scale_set(wk, pause_cfg_cursor_scale[row]);
    wk->trnsl = menu_pulse(wk, row);
    wk->disp_on = row != CFG_END_ROW;
}

static void cfg_label_move(Work* wk)
{
    const s32 row = wk->param % CFG_ROWS;
    wk->model = stg_model(pause_cfg_label[row]);
    vec_set(wk->fade_col, row_of(CFG_ROWS) == row ? pause_cfg_fade : pause_cfg_fade_off);
}

/* The model that shows the setting of a configuration row; a value past its range shows as
   the row's last. */
static s32 cfg_value_obj(s32 row)
{
    static const u8 cpu_obj[8] = {51, 52, 53, 54, 55, 56, 57, 58};
    static const u8 damage_obj[4] = {26, 27, 28, 30};
    static const u8 speed_obj[3] = {67, 68, 64};
    const TrainingWork& tw = training_work;
    switch (row) {
    case 0:
        return tw.auto_gauge ? 33 : 34;
    case 1:
        return tw.option ? 60 : 59;
    case 2:
        return tw.disp ? 31 : 32;
    case 3:
        return cpu_obj[tw.cpu_diff < 8 ? tw.cpu_diff : 7];
    case 4:
        return damage_obj[tw.damage < 4 ? tw.damage : 3];
    default:
        return speed_obj[tw.speed < 3 ? tw.speed : 2];
    }
}

static void cfg_value_move(Work* wk)
{
    const s32 row = wk->param % CFG_VALUES;
    const bool on = row_of(CFG_ROWS) == row;
    wk->model = stg_model(cfg_value_obj(row));
    if (row == 3 || row == 4)
        vec_set(wk->fade_col, on ? pause_cfg_fade : pause_cfg_fade_off);
    else
        vec_set(wk->fade_col, on ? pause_cfg_fade : pause_cfg_fade_val);
}

static void cfg_end_move(Work* wk)
{
    wk->model = stg_model(48);
    wk->disp_on = row_of(CFG_ROWS) == CFG_END_ROW;
    vec_set(wk->fade_col, pause_cfg_fade);
    wk->trnsl = menu_pulse(wk, wk->disp_on);
}

static void opt_cursor_move(Work* wk)
{
    const s32 row = row_of(OPT_ROWS);
    wk->model = stg_model(row == OPT_EXIT_ROW ? 48 : 49);
    place_set(wk, pause_opt_cursor_pos[row]);
    wk->trnsl = menu_pulse(wk, row);
}

/* The model of an options row's value; values past their range show as the last. */
static s32 opt_value_obj(s32 row)
{
    const TrainingWork& tw = training_work;
    switch (row) {
    case 0:
        return 35 + (tw.action < 4 ? tw.action : 3);
    case 1:
        return 40 + (tw.guard < 3 ? tw.guard : 2);
    case 2:
        return 45 - (tw.ukemi < 2 ? tw.ukemi : 1);
    case 3:
        return tw.auto_tag ? 21 : 13;
    default:
        return 0;
    }
}

static void opt_value_move(Work* wk)
{
    const s32 row = wk->param % OPT_VALUES;
    wk->model = stg_model(opt_value_obj(row));
    vec_set(wk->fade_col, row_of(OPT_ROWS) == row ? WHITE : CYAN);
}

static void opt_label_move(Work* wk)
{
    const s32 row = wk->param % OPT_VALUES;
    wk->model = stg_model(pause_opt_label_obj[row]);
    vec_set(wk->fade_col, row_of(OPT_ROWS) == row ? pause_cfg_fade : pause_cfg_fade_off);
}

static void yn_cursor_move(Work* wk)
{
    const s32 c = row_of(2);
    wk->model = stg_model(78);
    vec_set(wk->pos, pause_yn_pos[c]);
    scale_set(wk, 6);
    wk->trnsl = menu_pulse(wk, c);
}

static void sub_cursor_move(Work* wk)
{
    cursor_move(wk, pause_sub_cursor_pos, 4);
}

static void main_cursor_move(Work* wk)
{
    cursor_move(wk, pause_cursor_pos, 5);
}

static void part_move(Work*) {}

static void (*const pause_win_jmp[PK_KINDS])(Work*) = {
    bg_move,          /* 0 */
    part_move,        /* 1 the main window */
    main_cursor_move, /* 2 */
    part_move,        /* 3 the sub-window */
    sub_cursor_move,  /* 4 */
    part_move,        /* 5 the configuration window */
    cfg_cursor_move,  /* 6 */
    cfg_label_move,   /* 7 */
    cfg_value_move,   /* 8 */
    cfg_end_move,     /* 9 */
    opt_cursor_move,  /* 10 */
    part_move,        /* 11 the options window */
    opt_value_move,   /* 12 */
    opt_label_move,   /* 13 */
    part_move,        /* 14 the label strip */
    part_move,        /* 15 the yes/no window */
    yn_cursor_move,   /* 16 */
};

static void pause_win_move(Work* wk)
{
    const u8 kind = wk->kind;
    if (kind >= PK_KINDS || !pause_live(kind)) {
        work_free(wk);
        return;
    }
    pause_win_jmp[kind](wk);
}

/* ---- the set functions ---- */

/* A single model's object, moved once so that its first frame already shows it. */
static Work* pause_single_set(Work* after, s32 kind, s32 row = 0)
{
    Work* wk = pause_obj_set(after, kind, row);
    if (!wk) return nullptr;
    wk->disp_on = 1;
    pause_win_jmp[kind](wk);
    return wk;
}

Work* pause_bg_set()
{
    Work* wk = pause_obj_set(nullptr, PK_BG);
    if (!wk) return nullptr;
    wk->disp_flags = BG_FLAGS;
    vec_set(wk->pos, BG_POS);
    wk->model = stg_model(1);
    if (wk->model) obj_uv_clear(wk->model);
    wk->disp_on = 1;
    return wk;
}

Work* pause_win_set()
{
    return pause_part_set(PK_WIN, pause_win_part);
}

Work* pause_cursor_set()
{
    return pause_single_set(nullptr, PK_CURSOR);
}

Work* pause_sub_win_set()
{
    return pause_part_set(PK_SUB_WIN, pause_sub_win);
}

Work* pause_sub_cursor_set()
{
    return pause_single_set(nullptr, PK_SUB_CURSOR);
}

static f32 cfg_row_y(s32 row)
{
    return CFG_Y0 - CFG_DY * row;
}

/* The window, the cursor, the eight labels, the six values and the end mark, each after the
   one before; a pool that runs out leaves the page short. */
Work* pause_cfg_set()
{
    Work* wk = pause_part_set(PK_CFG_WIN, pause_cfg_win);
    if (!wk) return nullptr;
    Work* prev = pause_single_set(wk, PK_CFG_CURSOR);
    for (int row = 0; row < CFG_ROWS && prev; row++) {
        prev = pause_single_set(prev, PK_CFG_LABEL, row);
        if (!prev) return nullptr;
        prev->pos[0] = CFG_LABEL_X;
        prev->pos[1] = cfg_row_y(row);
        prev->pos[2] = TEXT_Z;
        scale_set(prev, pause_cfg_scale[row]);
    }
    for (int row = 0; row < CFG_VALUES && prev; row++) {
        prev = pause_single_set(prev, PK_CFG_VALUE, row);
        if (!prev) return nullptr;
        prev->pos[0] = CFG_VALUE_X;
        prev->pos[1] = cfg_row_y(row);
        prev->pos[2] = TEXT_Z;
        scale_set(prev, 9);
    }
    if (!prev) return nullptr;
    Work* end = pause_single_set(prev, PK_CFG_END);
    if (!end) return nullptr;
    vec_set(end->pos, pause_cfg_end_pos);
    scale_set(end, 6);
    return wk;
}

static f32 opt_row_y(s32 row)
{
    return OPT_Y0 - OPT_DY * row;
}

Work* pause_opt_set()
{
    Work* cur = pause_single_set(nullptr, PK_OPT_CURSOR);
    if (!cur) return nullptr;
    if (!pause_part_set(PK_OPT_WIN, pause_opt_win)) return nullptr;
    for (int row = 0; row < OPT_VALUES; row++) {
        Work* v = pause_single_set(nullptr, PK_OPT_VALUE, row);
        if (!v) return nullptr;
        v->pos[0] = OPT_VALUE_X;
        v->pos[1] = opt_row_y(row);
        v->pos[2] = TEXT_Z;
        scale_set(v, 9);
        Work* l = pause_single_set(nullptr, PK_OPT_LABEL, row);
        if (!l) return nullptr;
        l->pos[0] = OPT_LABEL_X;
        l->pos[1] = opt_row_y(row);
        l->pos[2] = TEXT_Z;
        scale_set(l, row == 4 ? 2 : 1);
    }
    return pause_part_set(PK_OPT_STRIP, pause_opt_label) ? cur : nullptr;
}

Work* pause_yn_win_set()
{
    return pause_part_set(PK_YN_WIN, pause_yn_part);
}

Work* pause_yn_cursor_set()
{
    return pause_single_set(nullptr, PK_YN_CURSOR);
}

/* ---- drawing ---- */

void pause_obj_disp(Work* wk)
{
    const PausePart* e = pause_part_get(wk);
    if (!wk->disp_on || !e) return;
    for (; e->flag >= 0; e++) {
        if (e->flag == 0) continue;
        void* model = stg_model(e->model);
        if (!model) continue;
        const f32* s = pause_scale[e->scale < PULSE_SCALE_MAX ? e->scale : 0];
        nlPushMatrix(nullptr);
        nlUnitMatrix();
        nlTranslate(e->x, e->y, e->z);
        nlScaleV(s);
        nlSetScaleFactor(obj_scale_max(s[0], s[1], s[2]));
        nlObjPutSetFadeColor(wk->fade_col[0], wk->fade_col[1], wk->fade_col[2]);
        nlObjPutTrnsl(model, wk->trnsl);
        nlPopMatrix(1);
    }
}
} /* namespace GAME_NS */
