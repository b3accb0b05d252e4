/* The options of the home menu (its mode 3): a top screen of four entries, the game options
   (difficulty, round time, damage, speed, sound), the button configuration of both pads at
   once, the screen adjustment, and the exit, which banks the pending points and saves the
   settings to the memory card in use. Each screen changes the option record and its mirror
   bytes at once. The steps are the further step bytes of the system record: the first the
   open entry, the second the step of the game options, the buttons and the adjustment, the
   third the exit's; the cursor word is also the exit's countdown. The screens' objects
   (list 11, their numbers and bars on list 12) run a phase table: the kind's set-up on the
   first frame, then its move. */
#include "game/home_menu.h"

#include "game/attract.h"
#include "game/dm_vm.h"
#include "game/fade.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"

namespace GAME_NS {
enum { MENU_LIST = 11, PART_LIST = 12 };
enum : u32 { FADE_BLACK = 0xFF000000u };
enum : u32 { OPT_DISP_FLAGS = 0x431 }; /* translate, scale, translucent, fade colour */
enum { OPT_GAME, OPT_KEY, OPT_ADJUST, OPT_EXIT, OPT_END, OPT_ENTRIES };
enum { ROW_DIFFICULTY, ROW_TIME, ROW_DAMAGE, ROW_SPEED, ROW_SOUND, ROW_DEFAULT, ROW_EXIT, ROWS };
enum { KEY_ROWS = 10, KEY_VIB = 6, KEY_EASY = 7, KEY_DEFAULT = 8, KEY_EXIT = 9, FUNCS = 12 };
enum { ADJ_TITLE, ADJ_MOVE, ADJ_DEFAULT, ADJ_EXIT, ADJ_LINES };
enum { ADJ_SIZES = 6, KEY_INPUT_WAIT = 8, HEADLINE_SCREENS = 20 };
/* The screen an object belongs to (its param3): its kinds' tables. */
enum { SCR_TOP, SCR_GAME, SCR_KEY, SCR_ADJUST, SCR_HEADLINE, SCREENS };
enum { COUNT_WORD = 3 };

static const f32 ADJ_MAX = 10.0f;
static const f32 WHITE[3] = {1.0f, 1.0f, 1.0f};
static const f32 CYAN[3] = {0.0f, 0.7f, 0.7f};

static void option_game(OptionWork*), option_key(OptionWork*), option_adjust(OptionWork*),
    option_exit(OptionWork*), option_end(OptionWork*);
static void (*const option_jmp[OPT_ENTRIES])(OptionWork*) = {
    option_game,   /* 0 game options */
    option_key,    /* 1 button configuration */
    option_adjust, /* 2 screen adjustment */
    option_exit,   /* 3 exit */
    option_end,    /* 4 back to the menu */
};

static void opt_difficulty(OptionWork*), opt_time(OptionWork*), opt_damage(OptionWork*),
    opt_speed(OptionWork*), opt_sound(OptionWork*), opt_default(OptionWork*), opt_exit(OptionWork*);
static void (*const option_game_jmp[ROWS])(OptionWork*) = {
    opt_difficulty, /* 0 */
    opt_time,       /* 1 */
    opt_damage,     /* 2 */
    opt_speed,      /* 3 */
    opt_sound,      /* 4 */
    opt_default,    /* 5 */
    opt_exit,       /* 6 */
};

/* game-options row -> the highest value of its mirror byte (sound: 0 mono, 1 stereo) */
static const u8 opt_max_tbl[5] = {7, 3, 3, 2, 1};

static u8* opt_mirror(s32 row)
{
    switch (row) {
    case ROW_DIFFICULTY:
        return &conf_difficulty;
    case ROW_TIME:
        return &conf_round_time;
    case ROW_DAMAGE:
        return &conf_damage_level;
    case ROW_SPEED:
        return &conf_speed_fix;
    default:
        return &conf_stereo;
    }
}

/* A mirror byte as the screens show it: a card's file may leave any value there, which is
   shown as the row's highest. */
static s32 opt_value(s32 row)
{
    const u8 v = *opt_mirror(row);
    return v <= opt_max_tbl[row] ? v : opt_max_tbl[row];
}

static s16& cursor()
{
    return Sys->wait_cnt;
}

static s16& wait_word()
{
    return Sys->wait_cnt2;
}

/* the per-pad row byte of the button configuration */
static u8& key_row(s32 pad)
{
    return Sys->key_cfg[pad & 1];
}

static void sub_steps_clr()
{
    Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}

static void lists_clr()
{
    work_list_kill(MENU_LIST);
    work_list_kill(PART_LIST);
}

/* ---- the objects ---------------------------------------------------------------------- */

static void opt_obj_init(Work*), opt_obj_main(Work*), dm0c_work_free(Work*), dm0c_work_free2(Work*);
static void (*const opt_obj_jmp[])(Work*) = {
    opt_obj_init,    /* 0 the kind's set-up, on the first frame */
    opt_obj_main,    /* 1 the kind's move */
    dm0c_work_free,  /* 2 */
    dm0c_work_free2, /* 3 with its children */
};

static void opt_obj_move(Work* wk)
{
    const u8 phase = wk->routine_no[0];
    GAME_ASSERT(phase < 4);
    if (phase < 4) opt_obj_jmp[phase](wk);
}

static void dm0c_work_free(Work* wk)
{
    work_free(wk);
}

static void dm0c_work_free2(Work* wk)
{
    for (Work* c = work_top[wk->list_no]; c;) {
        Work* next = c->next;
        if (c->parent == wk) work_free(c);
        c = next;
    }
    work_free(wk);
}

static void vec3(f32* d, f32 x, f32 y, f32 z)
{
    d[0] = x;
    d[1] = y;
    d[2] = z;
}

static void col3(Work* wk, const f32* c)
{
    for (int i = 0; i < 3; i++) wk->fade_col[i] = c[i];
}

static void grey(Work* wk, f32 v)
{
    vec3(wk->fade_col, v, v, v);
}

static Work* opt_obj_set(s32 screen, s32 kind, s32 part, u8 list = MENU_LIST)
{
    Work* wk = work_get(nullptr, list, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = opt_obj_move;
    wk->param3 = (u8)screen;
    wk->kind = (u8)kind;
    wk->param = (u8)part;
    wk->disp_flags = OPT_DISP_FLAGS;
    wk->trnsl = 1.0f;
    col3(wk, WHITE);
    vec3(wk->scale, 1.0f, 1.0f, 1.0f);
    return wk;
}

/* A model of obj_dm0c that follows its parent's matrix. */
static Work* opt_sub_set(Work* parent, s32 model, f32 x, f32 y, f32 z)
{
    Work* wk = work_get(parent, parent->list_no, 2);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->routine = opt_obj_move;
    wk->param3 = parent->param3;
    wk->kind = 0xFF; /* a child: its parent colours it */
    wk->routine_no[0] = 1;
    wk->parent = parent;
    wk->parent_matrix = &parent->matrix;
    wk->disp_flags = OPT_DISP_FLAGS;
    wk->trnsl = 1.0f;
    col3(wk, WHITE);
    vec3(wk->scale, 1.0f, 1.0f, 1.0f);
    vec3(wk->pos, x, y, z);
    wk->model = obj_model(obj_dm0c, model);
    wk->disp_on = 1;
    return wk;
}

/* Colours the object and its children. */
static void family_col(Work* wk, const f32* c)
{
    col3(wk, c);
    for (Work* k = work_top[wk->list_no]; k; k = k->next)
        if (k->parent == wk) col3(k, c);
}

/* ---- headlines ---- */

struct HeadLabel {
    f32 x, y, z, sx, sy;
    f32 r, g, b;
    u16 model; /* part 4 takes the screen's model from headline_label_obj */
    u8 rot;    /* index of label_rot_tbl */
};

/* rotation index -> degrees about z */
static const s16 label_rot_tbl[4] = {0, 90, 8, -8};

/* part -> the label: a bar over the screen, the screen's name, a bar under it, a ribbon, the
   screen's own label, and the two side stripes */
static const HeadLabel headline_game[7] = {
    {0.0f, 8.7f, -13.3f, 8.0f, 1.6f, 0.55f, 0.30f, 0.65f, 84, 0},
    {-8.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 85, 0},
    {0.0f, -8.7f, -13.3f, 8.0f, 1.6f, 0.55f, 0.30f, 0.65f, 86, 0},
    {11.2f, 7.3f, -13.1f, 1.6f, 1.0f, 1.0f, 0.85f, 0.4f, 87, 2},
    {7.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 0, 0},
    {-12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.7f, 0.5f, 0.8f, 88, 1},
    {12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.7f, 0.5f, 0.8f, 89, 1},
};
static const HeadLabel headline_top[7] = {
    {0.0f, 8.7f, -13.3f, 8.0f, 1.6f, 0.45f, 0.35f, 0.75f, 84, 0},
    {-8.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 90, 0},
    {0.0f, -8.7f, -13.3f, 8.0f, 1.6f, 0.45f, 0.35f, 0.75f, 86, 0},
    {11.2f, 7.3f, -13.1f, 1.6f, 1.0f, 1.0f, 0.85f, 0.4f, 87, 3},
    {7.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 0, 0},
    {-12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.6f, 0.5f, 0.9f, 88, 1},
    {12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.6f, 0.5f, 0.9f, 89, 1},
};
static const HeadLabel headline_key[7] = {
    {0.0f, 8.7f, -13.3f, 8.0f, 1.6f, 0.35f, 0.45f, 0.75f, 84, 0},
    {-8.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 91, 0},
    {0.0f, -8.7f, -13.3f, 8.0f, 1.6f, 0.35f, 0.45f, 0.75f, 86, 0},
    {11.2f, 7.3f, -13.1f, 1.6f, 1.0f, 1.0f, 0.85f, 0.4f, 87, 2},
    {7.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 0, 0},
    {-12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.5f, 0.6f, 0.9f, 88, 1},
    {12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.5f, 0.6f, 0.9f, 89, 1},
};

/* the shop's screens and the records sheet: titles of the shop's bank (the records menu's
   side stripes are parts 5 and 6) */
static const HeadLabel headline_shop[5] = {
    {0.0f, 8.7f, -13.3f, 8.0f, 1.6f, 0.75f, 0.55f, 0.20f, 152, 0},
    {-8.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 153, 0},
    {0.0f, -8.7f, -13.3f, 8.0f, 1.6f, 0.75f, 0.55f, 0.20f, 154, 0},
    {11.2f, 7.3f, -13.1f, 1.6f, 1.0f, 1.0f, 0.85f, 0.4f, 155, 2},
    {7.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 0, 0},
};
static const HeadLabel headline_records[7] = {
    {0.0f, 8.7f, -13.3f, 8.0f, 1.6f, 0.25f, 0.55f, 0.60f, 152, 0},
    {-8.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 156, 0},
    {0.0f, -8.7f, -13.3f, 8.0f, 1.6f, 0.25f, 0.55f, 0.60f, 154, 0},
    {11.2f, 7.3f, -13.1f, 1.6f, 1.0f, 1.0f, 0.85f, 0.4f, 155, 3},
    {7.5f, 8.7f, -13.0f, 2.2f, 1.4f, 1.0f, 1.0f, 1.0f, 0, 0},
    {-12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.4f, 0.6f, 0.7f, 157, 1},
    {12.6f, 0.0f, -13.2f, 8.0f, 0.5f, 0.4f, 0.6f, 0.7f, 158, 1},
};

/* screen -> its labels; a screen without labels has none */
static const HeadLabel* const headline_label_tbl[HEADLINE_SCREENS] = {
    headline_game,    /* 0 the game options */
    headline_top,     /* 1 the options' top screen */
    headline_key,     /* 2 the button configuration */
    nullptr,          /* 3 */
    nullptr,          /* 4 */
    nullptr,          /* 5 */
    nullptr,          /* 6 */
    nullptr,          /* 7 */
    nullptr,          /* 8 */
    headline_shop,    /* 9 the shop's menu */
    nullptr,          /* 10 */
    headline_shop,    /* 11 the collection */
    headline_shop,    /* 12 the buying screen */
    headline_records, /* 13 the records menu */
    headline_records, /* 14 the records sheet */
    headline_shop,    /* 15 the card game save */
};

/* screen -> the model of its own label (part 4) */
static const u16 headline_label_obj[HEADLINE_SCREENS] = {
    92, 93, 94, 0, 0, 0, 0, 0, 0, 259, 0, 260, 261, 262, 263, 264,
};

/* screen -> its count of labels */
static const u8 headline_label_num[HEADLINE_SCREENS] = {
    7, 7, 7, 0, 0, 0, 0, 0, 0, 5, 0, 5, 5, 7, 7, 5,
};

enum { HL_LABEL = 0, HL_TITLE = 4 };

static const ModelFile* headline_bank(s32 screen, s32 kind)
{
    if (kind != HL_TITLE || screen == 18) return obj_dm0c;
    return screen < 16 ? obj_dm0f : obj_dm10;
}

static void headline_obj_set(s32 screen, s32 part, s32 kind)
{
    if (Work* wk = opt_obj_set(SCR_HEADLINE, kind, part)) wk->param2 = (u8)screen;
}

void headline_set(s32 screen)
{
    for (int part = 0; part < 5; part++) headline_obj_set(screen, part, screen > 8 ? HL_TITLE : 0);
}

void headline_sub_set(s32 screen)
{
    if (screen > 8 && screen != 13) return;
    for (int part = 5; part < 7; part++)
        headline_obj_set(screen, part, screen == 13 ? HL_TITLE : HL_LABEL);
}

static void headline_init(Work* wk)
{
    const s32 screen = wk->param2;
    const HeadLabel* tbl = screen < HEADLINE_SCREENS ? headline_label_tbl[screen] : nullptr;
    if (!tbl || wk->param >= headline_label_num[screen]) {
        wk->routine_no[0] = 2;
        return;
    }
    const HeadLabel& l = tbl[wk->param];
    const s32 model = wk->param == 4 ? headline_label_obj[screen] : l.model;
    vec3(wk->pos, l.x, l.y, l.z);
    vec3(wk->scale, l.sx, l.sy, 1.0f);
    vec3(wk->fade_col, l.r, l.g, l.b);
    wk->rot[2] = label_rot_tbl[l.rot & 3] * 65536 / 360;
    wk->disp_flags |= DF_ROT_Z;
    wk->model = obj_model(headline_bank(screen, wk->kind), model);
    wk->disp_on = 1;
}

/* ---- the top screen ---- */

/* entry -> y, its name, its icon */
static const struct {
    f32 y;
    u16 model, icon;
} option_menu_tbl[4] = {
    {3.0f, 143, 147},  /* 0 game options */
    {1.0f, 144, 148},  /* 1 button configuration */
    {-1.0f, 145, 149}, /* 2 screen adjustment */
    {-3.0f, 146, 150}, /* 3 exit */
};
static const f32 OPT_MENU_Z = -12.9f;

static void option_menu_sub_set(Work* wk, s32 entry)
{
    opt_sub_set(wk, option_menu_tbl[entry].icon, -3.2f, 0.0f, 0.0f);
    if (Work* plate = opt_sub_set(wk, 151, 0.0f, 0.0f, -0.05f))
        vec3(plate->scale, 2.6f, 1.6f, 1.0f);
}

static void option_menu_set()
{
    for (int entry = 0; entry < 4; entry++) opt_obj_set(SCR_TOP, 0, entry);
    opt_obj_set(SCR_TOP, 1, 0);
}

static void top_entry_init(Work* wk)
{
    const s32 e = wk->param & 3;
    vec3(wk->pos, 0.0f, option_menu_tbl[e].y, OPT_MENU_Z);
    wk->model = obj_model(obj_dm0c, option_menu_tbl[e].model);
    wk->disp_on = 1;
    option_menu_sub_set(wk, e);
}

static void top_entry_move(Work* wk)
{
    const f32 v = cursor() == wk->param ? 1.0f : 0.6f;
    const f32 c[3] = {v, v, v};
    family_col(wk, c);
}

static void top_cursor_init(Work* wk)
{
    wk->model = obj_model(obj_dm0c, 142);
    vec3(wk->scale, 2.8f, 1.8f, 1.0f);
    wk->disp_on = 1;
}

static void top_cursor_move(Work* wk)
{
    const s32 e = cursor() >= 0 && cursor() < 4 ? cursor() : 0;
    vec3(wk->pos, 0.0f, option_menu_tbl[e].y, OPT_MENU_Z + 0.01f);
    wk->trnsl = menu_pulse(wk, e);
}

/* ---- the game options ---- */

static const f32 ROW_X = -8.0f, ROW_Z = -12.9f;

/* row -> y, its label model, its first choice model, its choices */
static const struct {
    f32 y;
    u16 label, choice;
    u8 choices;
} headline_tbl[ROWS] = {
    {4.5f, 160, 0, 0},    /* 0 difficulty: a level bar */
    {3.0f, 161, 170, 4},  /* 1 round time */
    {1.5f, 162, 0, 0},    /* 2 damage: a level bar */
    {0.0f, 163, 174, 3},  /* 3 speed */
    {-1.5f, 164, 177, 2}, /* 4 sound: stereo, mono */
    {-3.0f, 165, 0, 0},   /* 5 default */
    {-4.8f, 166, 0, 0},   /* 6 exit */
};
static const f32 CHOICE_X0 = -1.5f, CHOICE_DX = 3.0f;

/* the select mark's places: round time's four, speed's three, sound's two (x, y) */
static const f32 select_pos_tbl[9][2] = {
    {-1.5f, 3.0f},  {1.5f, 3.0f},  {4.5f, 3.0f}, {7.5f, 3.0f}, /* 0-3 round time */
    {-1.5f, 0.0f},  {1.5f, 0.0f},  {4.5f, 0.0f},               /* 4-6 speed */
    {-1.5f, -1.5f}, {1.5f, -1.5f},                             /* 7-8 sound */
};
/* row -> its first entry in select_pos_tbl (rows with a select mark) */
static const u8 select_base_tbl[ROWS] = {0, 0, 0, 4, 7, 0, 0};

/* the level bars of difficulty (8 marks) and damage (4): one part list each */
enum { BAR_MAX = 8, BAR_LIT = 179, BAR_DARK = 180 };
static GAME_VAR MenuPart opt_bar_part[2][BAR_MAX + 1];

enum { GK_ROW = 1, GK_CURSOR = 2, GK_CHOICE = 3, GK_BAR = 5, GK_MARK = 6 };

static void option_game_set()
{
    for (int row = 0; row < ROWS; row++) opt_obj_set(SCR_GAME, GK_ROW, row);
    opt_obj_set(SCR_GAME, GK_CURSOR, 0);
}

static s32 choice_now(s32 row)
{
    return row == ROW_SOUND ? 1 - opt_value(row) : opt_value(row);
}

static void game_row_init(Work* wk)
{
    const s32 row = wk->param < ROWS ? wk->param : 0;
    vec3(wk->pos, ROW_X, headline_tbl[row].y, ROW_Z);
    wk->model = obj_model(obj_dm0c, headline_tbl[row].label);
    wk->disp_on = 1;
    for (int i = 0; i < headline_tbl[row].choices; i++)
        if (Work* c = opt_obj_set(SCR_GAME, GK_CHOICE, row)) c->param2 = (u8)i;
    if (row == ROW_DIFFICULTY || row == ROW_DAMAGE) opt_obj_set(SCR_GAME, GK_BAR, row, PART_LIST);
    if (row == ROW_TIME || row == ROW_SPEED || row == ROW_SOUND)
        opt_obj_set(SCR_GAME, GK_MARK, row);
}

static void game_row_move(Work* wk)
{
    grey(wk, cursor() == wk->param ? 1.0f : 0.7f);
}

static void game_choice_init(Work* wk)
{
    const s32 row = wk->param < ROWS ? wk->param : 0;
    vec3(wk->pos, CHOICE_X0 + CHOICE_DX * wk->param2, headline_tbl[row].y, ROW_Z);
    wk->model = obj_model(obj_dm0c, headline_tbl[row].choice + wk->param2);
    wk->disp_on = 1;
}

static void game_choice_move(Work* wk)
{
    const bool on_row = cursor() == wk->param;
    if (choice_now(wk->param) == wk->param2)
        col3(wk, on_row ? WHITE : CYAN);
    else
        grey(wk, on_row ? 0.5f : 0.2f);
}

static void game_bar_init(Work* wk)
{
    const s32 row = wk->param == ROW_DAMAGE ? ROW_DAMAGE : ROW_DIFFICULTY;
    vec3(wk->pos, CHOICE_X0 - 0.9f, headline_tbl[row].y, ROW_Z);
    menu_part_put(wk, opt_bar_part[row == ROW_DAMAGE]);
    wk->disp_on = 1;
}

/* Mark i is lit while the value is at least i. */
static void game_bar_move(Work* wk)
{
    const s32 row = wk->param == ROW_DAMAGE ? ROW_DAMAGE : ROW_DIFFICULTY;
    MenuPart* e = opt_bar_part[row == ROW_DAMAGE];
    const s32 marks = opt_max_tbl[row] + 1;
    const s32 v = opt_value(row);
    for (int i = 0; i < marks; i++) e[i] = {1, 1, (u16)(v >= i ? BAR_LIT : BAR_DARK), 1.1f};
    e[marks] = {-1, 0, 0, 0.0f};
    grey(wk, cursor() == row ? 1.0f : 0.7f);
}

static void game_mark_init(Work* wk)
{
    wk->model = obj_model(obj_dm0c, 181);
    vec3(wk->scale, 1.4f, 1.6f, 1.0f);
    wk->disp_on = 1;
}

static void game_mark_move(Work* wk)
{
    const s32 row = wk->param < ROWS ? wk->param : (s32)ROW_TIME;
    const f32* p = select_pos_tbl[select_base_tbl[row] + choice_now(row)];
    vec3(wk->pos, p[0], p[1], ROW_Z - 0.02f);
}

static void game_cursor_init(Work* wk)
{
    wk->disp_on = 1;
}

static void game_cursor_move(Work* wk)
{
    const s32 row = cursor() >= 0 && cursor() < ROWS ? cursor() : 0;
    if (row == ROW_EXIT) {
        wk->model = obj_model(obj_dm0c, 125);
        vec3(wk->pos, ROW_X, headline_tbl[row].y, -12.99f);
        vec3(wk->scale, 1.0f, 1.0f, 1.0f);
    } else {
        wk->model = obj_model(obj_dm0c, 205);
        vec3(wk->pos, ROW_X, headline_tbl[row].y, ROW_Z - 0.01f);
        vec3(wk->scale, row == ROW_DEFAULT ? 3.28f : 1.93f, 0.65f, 1.0f);
    }
    wk->trnsl = menu_pulse(wk, row);
}

/* ---- the button configuration ---- */

static const f32 KEY_ROW_Y0 = 5.0f, KEY_ROW_DY = 1.05f, KEY_Z = -12.9f;
/* pad -> the x of its rows, of its marks on rows 0-5 and on rows 6-7 */
static const f32 key_col_tbl[2][3] = {{-10.5f, -5.5f, -3.94f}, {1.5f, 6.5f, 8.04f}};

/* header -> x, y, model: the two pads' names, their columns' heads, the notes */
static const struct {
    f32 x, y;
    u16 model;
} key_head_tbl[6] = {
    {-7.5f, 7.0f, 110}, {4.5f, 7.0f, 111},  {-10.5f, 6.1f, 112},
    {1.5f, 6.1f, 113},  {-5.0f, 6.1f, 114}, {7.0f, 6.1f, 115},
};

/* row -> its model for a pad of the six-button kind, for the others */
static const u16 key_row_obj[2][KEY_ROWS] = {
    {210, 211, 212, 213, 214, 215, 216, 217, 218, 219},
    {220, 221, 222, 223, 224, 225, 226, 227, 228, 229},
};
/* row 0-5 -> the assignment slot it shows (X, Y, A, B, L, R) */
static const u8 key_line_tbl[6] = {0, 1, 2, 3, 4, 5};
/* function 0-11 -> its mark */
static const u16 key_func_obj[FUNCS] = {232, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243};
enum { KEY_VIB_ON = 244, KEY_VIB_OFF = 245, KEY_EASY_ON = 246, KEY_EASY_OFF = 247 };

enum { KK_HEAD = 0, KK_ROW1 = 1, KK_ROW2 = 2, KK_MARK1 = 3, KK_MARK2 = 4 };

static void option_key_set()
{
    for (int h = 0; h < 6; h++) opt_obj_set(SCR_KEY, KK_HEAD, h);
    for (int pad = 0; pad < 2; pad++)
        for (int row = 0; row < KEY_ROWS; row++) opt_obj_set(SCR_KEY, KK_ROW1 + pad, row);
    for (int pad = 0; pad < 2; pad++)
        for (int row = 0; row < 8; row++) opt_obj_set(SCR_KEY, KK_MARK1 + pad, row);
}

static bool six_button(s32 pad)
{
    const PdPeripheral* p = port_peri[pad & 1];
    return p && (p->support & 0x101);
}

static f32 key_row_y(s32 row)
{
    return KEY_ROW_Y0 - KEY_ROW_DY * row;
}

static void key_head_init(Work* wk)
{
    const s32 h = wk->param < 6 ? wk->param : 0;
    vec3(wk->pos, key_head_tbl[h].x, key_head_tbl[h].y, KEY_Z);
    wk->model = obj_model(obj_dm0c, key_head_tbl[h].model);
    wk->disp_on = 1;
}

static s32 key_pad(const Work* wk)
{
    return wk->kind == KK_ROW2 || wk->kind == KK_MARK2 ? 1 : 0;
}

static void key_row_init(Work* wk)
{
    const s32 pad = key_pad(wk), row = wk->param % KEY_ROWS;
    vec3(wk->pos, key_col_tbl[pad][0], key_row_y(row), KEY_Z);
    wk->disp_on = 1;
    if (row == KEY_EXIT) {
        opt_sub_set(wk, 230, -1.3f, 0.0f, 0.0f);
        opt_sub_set(wk, 231, 1.3f, 0.0f, 0.0f);
    }
}

static void key_row_move(Work* wk)
{
    const s32 pad = key_pad(wk), row = wk->param % KEY_ROWS;
    const bool on_row = key_row(pad) == row;
    wk->model = obj_model(obj_dm0c, key_row_obj[six_button(pad) ? 0 : 1][row]);
    const f32 v = on_row ? 1.0f : 0.6f;
    const f32 c[3] = {v, v, v};
    family_col(wk, c);
    /* The exit row's own model shows on the pad's row only; its children stay. */
    if (row == KEY_EXIT) {
        wk->disp_on = on_row;
        grey(wk, 0.6f);
    }
}

static void key_mark_init(Work* wk)
{
    const s32 pad = key_pad(wk), row = wk->param & 7;
    vec3(wk->pos, key_col_tbl[pad][row < 6 ? 1 : 2], key_row_y(row), KEY_Z);
    wk->disp_on = 1;
}

/* An assignment past the table (from a card) shows the button's own function. */
static s32 key_func(s32 pad, s32 slot)
{
    const u16 f = option_w.button[pad & 1][slot];
    return f < FUNCS ? f : slot;
}

static void key_mark_move(Work* wk)
{
    const s32 pad = key_pad(wk), row = wk->param & 7;
    s32 model;
    if (row < 6)
        model = key_func_obj[key_func(pad, key_line_tbl[row])];
    else if (row == KEY_VIB)
        model = (option_w.vibration >> pad) & 1 ? KEY_VIB_ON : KEY_VIB_OFF;
    else
        model = option_w.com_window[pad] ? KEY_EASY_ON : KEY_EASY_OFF;
    wk->model = obj_model(obj_dm0c, model);
    grey(wk, key_row(pad) == row ? 1.0f : 0.7f);
}

/* ---- the screen adjustment ---- */

/* line -> y, model */
static const struct {
    f32 y;
    u16 model;
} adjust_line_tbl[ADJ_LINES] = {
    {6.0f, 250},  /* the title */
    {2.0f, 251},  /* adjust */
    {0.0f, 252},  /* default */
    {-2.0f, 253}, /* exit */
};
/* arrow -> x, y, model: up, down, left, right */
static const struct {
    f32 x, y;
    u16 model;
} adjust_arrow_tbl[4] = {
    {0.0f, 1.0f, 254}, {0.0f, -1.0f, 255}, {-2.6f, 0.0f, 256}, {2.6f, 0.0f, 257}};
static const f32 adjust_size_tbl[ADJ_SIZES] = {1.0f, 0.99f, 0.98f, 0.97f, 0.96f, 0.95f};
static const f32 ADJ_TITLE_COL[3] = {0.96f, 0.9f, 0.98f};
static const f32 ADJ_CURSOR_COL[3] = {0.98f, 1.0f, 0.33f};
static const f32 ADJ_ROW_COL[3] = {0.29f, 0.48f, 0.72f};
static const f32 PREVIEW_POS[3] = {0.0f, -6.0f, -13.0f}, PREVIEW_SCALE[2] = {3.0f, 2.25f};
/* number -> x, y: the offset x, the offset y */
static const f32 adjust_num_pos[2][2] = {{4.5f, 2.0f}, {7.5f, 2.0f}};
enum { SIGN_PLUS = 65, SIGN_MINUS = 66, DIGIT_0 = 55 };
static GAME_VAR MenuPart adjust_num_part[2][4];

enum { AK_LINE = 0, AK_ARROW = 1, AK_NUM = 2, AK_PREVIEW = 4 };

static void option_adjust_set()
{
    for (int line = 0; line < ADJ_LINES; line++) opt_obj_set(SCR_ADJUST, AK_LINE, line);
    opt_obj_set(SCR_ADJUST, AK_PREVIEW, 0);
    for (int n = 0; n < 2; n++) opt_obj_set(SCR_ADJUST, AK_NUM, n, PART_LIST);
}

/* An offset as the screens use it: within -10 to 10, a NaN as 0. */
static f32 adjust_ofs(f32 v)
{
    if (v != v) return 0.0f;
    if (v < -ADJ_MAX) return -ADJ_MAX;
    if (v > ADJ_MAX) return ADJ_MAX;
    return v;
}

static bool adjusting()
{
    return Sys->sub_step3 == 3 && cursor() == ADJ_MOVE - 1;
}

static void adjust_line_init(Work* wk)
{
    const s32 line = wk->param < ADJ_LINES ? wk->param : 0;
    vec3(wk->pos, 0.0f, adjust_line_tbl[line].y, -12.9f);
    wk->model = obj_model(obj_dm0c, adjust_line_tbl[line].model);
    wk->disp_on = 1;
    if (line == ADJ_TITLE) return;
    for (const auto& a : adjust_arrow_tbl)
        if (Work* c = opt_sub_set(wk, a.model, a.x, a.y, 0.0f)) {
            c->kind = AK_ARROW;
            c->param = (u8)line;
        }
}

static void adjust_line_move(Work* wk)
{
    const s32 line = wk->param;
    wk->trnsl = 1.0f;
    if (line == ADJ_TITLE) {
        col3(wk, ADJ_TITLE_COL);
    } else if (cursor() == line - 1) {
        col3(wk, ADJ_CURSOR_COL);
        wk->trnsl = menu_pulse(wk, line);
    } else {
        col3(wk, ADJ_ROW_COL);
    }
}

static void adjust_arrow_move(Work* wk)
{
    wk->disp_on = adjusting() && cursor() == wk->param - 1;
}

static void adjust_preview_init(Work* wk)
{
    wk->model = obj_model(obj_dm0c, 258);
    wk->disp_on = 1;
}

static void adjust_preview_move(Work* wk)
{
    const u8 size = option_w.clr_b[0];
    const f32 s = adjust_size_tbl[size < ADJ_SIZES ? size : 0];
    wk->pos[0] = PREVIEW_POS[0] + adjust_ofs(option_w.scr_ofs_x) / 10.0f;
    wk->pos[1] = PREVIEW_POS[1] - adjust_ofs(option_w.scr_ofs_y) / 10.0f;
    wk->pos[2] = PREVIEW_POS[2];
    vec3(wk->scale, PREVIEW_SCALE[0] * s, PREVIEW_SCALE[1] * s, 1.0f);
}

static void adjust_num_init(Work* wk)
{
    const s32 n = wk->param & 1;
    vec3(wk->pos, adjust_num_pos[n][0], adjust_num_pos[n][1], -12.9f);
    menu_part_put(wk, adjust_num_part[n]);
    wk->disp_on = 1;
}

/* A sign and two digits of the offset's whole pixels. */
static void adjust_num_move(Work* wk)
{
    const s32 n = wk->param & 1;
    const f32 v = adjust_ofs(n ? option_w.scr_ofs_y : option_w.scr_ofs_x);
    const s32 mag = (s32)(v < 0 ? -v : v);
    MenuPart* e = adjust_num_part[n];
    e[0] = {1, 1, (u16)(v < 0 ? SIGN_MINUS : SIGN_PLUS), 0.0f};
    e[1] = {1, 1, (u16)(DIGIT_0 + mag / 10), 0.7f};
    e[2] = {1, 1, (u16)(DIGIT_0 + mag % 10), 0.7f};
    e[3] = {-1, 0, 0, 0.0f};
    col3(wk, cursor() == 0 ? ADJ_CURSOR_COL : ADJ_ROW_COL);
}

/* ---- the phase table's kinds ---- */

static void nop(Work*) {}

/* screen -> kind -> set-up, move */
static const struct {
    WorkFn *init, *move;
} opt_kind_tbl[SCREENS][7] = {
    /* the top screen: entries, cursor */
    {{top_entry_init, top_entry_move}, {top_cursor_init, top_cursor_move}},
    /* the game options: -, rows, cursor, choices, -, level bars, select marks */
    {{nop, nop},
     {game_row_init, game_row_move},
     {game_cursor_init, game_cursor_move},
     {game_choice_init, game_choice_move},
     {nop, nop},
     {game_bar_init, game_bar_move},
     {game_mark_init, game_mark_move}},
    /* the buttons: headers, pad 1's rows, pad 2's rows, pad 1's marks, pad 2's marks */
    {{key_head_init, nop},
     {key_row_init, key_row_move},
     {key_row_init, key_row_move},
     {key_mark_init, key_mark_move},
     {key_mark_init, key_mark_move}},
    /* the adjustment: lines, arrows, numbers, -, the preview */
    {{adjust_line_init, adjust_line_move},
     {nop, adjust_arrow_move},
     {adjust_num_init, adjust_num_move},
     {nop, nop},
     {adjust_preview_init, adjust_preview_move}},
    /* the headlines: labels and titles */
    {{headline_init, nop}, {nop, nop}, {nop, nop}, {nop, nop}, {headline_init, nop}},
};

static WorkFn* opt_kind_fn(const Work* wk, bool init)
{
    if (wk->param3 >= SCREENS || wk->kind >= 7) return nop;
    WorkFn* f =
        init ? opt_kind_tbl[wk->param3][wk->kind].init : opt_kind_tbl[wk->param3][wk->kind].move;
    return f ? f : nop;
}

static void opt_obj_init(Work* wk)
{
    wk->routine_no[0] = 1;
    opt_kind_fn(wk, true)(wk);
    if (wk->routine_no[0] == 1) opt_kind_fn(wk, false)(wk);
}

static void opt_obj_main(Work* wk)
{
    opt_kind_fn(wk, false)(wk);
}

/* ---- the top screen's steps ---- */

void option_main()
{
    switch (Sys->sub_step) {
    case 0:
        if (fade_cnt()) return;
        cursor() = Sys->sub_step2 < 4 ? Sys->sub_step2 : 0;
        Sys->sub_step2 = 0;
        sub_steps_clr();
        lists_clr();
        dm0c_wall_paper(1);
        headline_set(1);
        headline_sub_set(1);
        option_menu_set();
        Sys->sub_step = 2;
        fade_set(FADE_BLACK, 10, 0);
        disp_adjust_set();
        break;
    case 2:
        if (!fade_cnt()) Sys->sub_step = 3;
        break;
    case 3:
        if (decide_ck()) {
            Sys->sub_step2 = (u8)(cursor() & 3);
        } else if (cancel_ck()) {
            Sys->sub_step2 = OPT_EXIT;
        } else {
            cursor() = (s16)ud_select_loop(menu_sw_get(3), cursor(), 3);
            return;
        }
        Sys->sub_step = 4;
        sub_steps_clr();
        fade_set(FADE_BLACK, 10, 1);
        break;
    default:
        if (Sys->sub_step2 < OPT_ENTRIES) option_jmp[Sys->sub_step2](&option_w);
        break;
    }
}

void option_return()
{
    Sys->sub_step = 0;
    sub_steps_clr();
    fade_set(FADE_BLACK, 10, 1);
}

/* ---- the game options' steps and rows ---- */

static void option_game(OptionWork*)
{
    switch (Sys->sub_step3) {
    case 0:
        /* The top screen's fade to black ends first. */
        if (fade_cnt()) return;
        lists_clr();
        Sys->sub_step3 = 1;
        cursor() = 0;
        dm0c_wall_paper(1);
        headline_set(0);
        headline_sub_set(0);
        option_game_set();
        fade_set(FADE_BLACK, 10, 0);
        break;
    case 1:
        if (!fade_cnt()) Sys->sub_step3 = 2;
        break;
    default: {
        if (cancel_ck()) {
            option_return();
            return;
        }
        const u16 sw = menu_sw_get(3);
        const u16 lever = sw & MSW_LEVER;
        const s32 row = cursor() >= 0 && cursor() < ROWS ? cursor() : 0;
        if (lever == MSW_UP || lever == MSW_DOWN)
            cursor() = (s16)ud_select_loop(sw, row, ROWS - 1);
        else
            option_game_jmp[row](&option_w);
        break;
    }
    }
}

/* Steps the row's mirror byte by both pads' lever, wrapping, with the value sound. */
static u8 opt_step(s32 row)
{
    u8* m = opt_mirror(row);
    *m = (u8)lr_select(menu_sw_get(3), *m, opt_max_tbl[row], SEL_VALUE_SE);
    return *m;
}

static void opt_difficulty(OptionWork* rec)
{
    rec->difficulty = opt_step(ROW_DIFFICULTY);
}

static void opt_time(OptionWork* rec)
{
    rec->round_time = opt_step(ROW_TIME);
}

static void opt_damage(OptionWork* rec)
{
    rec->damage = opt_step(ROW_DAMAGE);
}

static void opt_speed(OptionWork* rec)
{
    rec->speed = opt_step(ROW_SPEED);
}

static void opt_sound(OptionWork* rec)
{
    const u8 v = opt_step(ROW_SOUND);
    if (v == rec->sound) return;
    if (v)
        stereo_set();
    else
        mono_set();
    rec->sound = v;
}

static void opt_default(OptionWork*)
{
    if (decide_ck()) sys_set_init(1);
}

static void opt_exit(OptionWork*)
{
    if (decide_ck()) option_return();
}

/* ---- the button configuration's steps ---- */

static void key_leave(s32 se)
{
    na_req(se);
    Sys->sub_step3 = 3;
}

void option_key_move(OptionWork* rec, s32 pad)
{
    const u16 sw = menu_sw_get(1 << pad);
    u8& row = key_row(pad);
    if (row >= KEY_ROWS) row = 0;
    if (sw == MSW_UP || sw == MSW_DOWN) {
        row = (u8)ud_select_loop(sw, row, KEY_ROWS - 1);
    } else if (sw == MSW_LEFT || sw == MSW_RIGHT) {
        if (row < 6) {
            u16& b = rec->button[pad][key_line_tbl[row]];
            const s32 v = lr_select(sw, b, FUNCS - 1, SEL_VALUE_SE);
            if (v != b) b = (u16)v;
        } else if (row == KEY_VIB) {
            rec->vibration ^= (u8)(1 << pad);
            if ((rec->vibration >> pad) & 1) vib_req(pad, 8);
            na_req(4);
        } else if (row == KEY_EASY) {
            rec->com_window[pad] = rec->com_window[pad] ? 0 : 1;
            na_req(4);
        }
    } else if (home_menu_sw_ck(pad)) {
        if (row == KEY_DEFAULT) {
            for (int i = 0; i < 6; i++) rec->button[pad][i] = (u16)i;
            rec->com_window[pad] = 0;
            rec->vibration &= (u8) ~(1 << pad);
            na_req(2);
        } else if (row == KEY_EXIT) {
            key_leave(2);
        }
    } else if (sw_work[pad].trigger & MSW_CANCEL) {
        key_leave(3);
    }
}

static void option_key(OptionWork* rec)
{
    switch (Sys->sub_step3) {
    case 0:
        if (fade_cnt()) return;
        lists_clr();
        Sys->sub_step3 = 1;
        key_row(0) = key_row(1) = 0;
        wait_word() = 0;
        cursor() = 0;
        dm0c_wall_paper(1);
        headline_set(2);
        headline_sub_set(2);
        option_key_set();
        fade_set(FADE_BLACK, 10, 0);
        break;
    case 1:
        if (!fade_cnt()) Sys->sub_step3 = 2;
        break;
    default:
        if (wait_word() < KEY_INPUT_WAIT) wait_word()++;
        if (wait_word() < KEY_INPUT_WAIT) return;
        if (Sys->sub_step3 == 3) {
            option_return();
            return;
        }
        option_key_move(rec, 0);
        option_key_move(rec, 1);
        break;
    }
}

/* ---- the screen adjustment's steps ---- */

void option_adjust_move(OptionWork* rec)
{
    const u16 sw = menu_sw_get(3);
    f32* const v[2] = {&rec->scr_ofs_x, &rec->scr_ofs_y};
    const s32 d[2] = {sw & MSW_LEFT    ? -1
                      : sw & MSW_RIGHT ? 1
                                       : 0,
                      sw & MSW_UP     ? -1
                      : sw & MSW_DOWN ? 1
                                      : 0};
    for (int i = 0; i < 2; i++) {
        if (!d[i]) continue;
        const f32 to = adjust_ofs(*v[i]) + (f32)d[i];
        if (to < -ADJ_MAX || to > ADJ_MAX) {
            *v[i] = to < 0 ? -ADJ_MAX : ADJ_MAX;
            continue;
        }
        *v[i] = to;
        na_req(4);
    }
}

static void option_adjust(OptionWork* rec)
{
    switch (Sys->sub_step3) {
    case 0:
        if (fade_cnt()) return;
        lists_clr();
        Sys->sub_step3 = 1;
        wait_word() = 0;
        key_row(0) = 0;
        cursor() = 0;
        option_adjust_set();
        disp_adjust_clear();
        fade_set(FADE_BLACK, 10, 0);
        break;
    case 1:
        if (fade_cnt()) return;
        if (++wait_word() >= 8) Sys->sub_step3 = 2;
        break;
    case 2:
        if (cursor() < 0 || cursor() > 2) cursor() = 0;
        if (decide_ck())
            Sys->sub_step3 = 3;
        else if (cancel_ck())
            Sys->sub_step3 = 4;
        else
            cursor() = (s16)ud_select_loop(menu_sw_get(3), cursor(), 2);
        break;
    case 3:
        if (cursor() == 2) {
            Sys->sub_step3 = 4;
        } else if (cursor() == 1) {
            sys_set_init(4);
            Sys->sub_step3 = 2;
        } else if (cancel_ck()) {
            Sys->sub_step3 = 2;
        } else {
            option_adjust_move(rec);
        }
        break;
    default:
        option_return();
        break;
    }
}

/* ---- the exit ---- */

static void points_get()
{
    if (vms_work.play_point > 0) d_point_get();
    if (vms_work.vs_point > 0) v_point_get();
}

static void exit_msg(s32 msg)
{
    vms_work.msg_no = (u8)msg;
    dm0c_vm_msg_set();
}

static void exit_win(s32 msg, s32 win)
{
    exit_msg(msg);
    vms_work.answer = (u8)win;
    dm0c_vm_win_set(win);
}

static void exit_leave()
{
    Sys->sub_step4 = 6;
    fade_set(FADE_BLACK, 10, 1);
}

s32 option_exit_card(void (*screen_init)())
{
    s16& count = Sys->wait_cnt;
    switch (Sys->sub_step4) {
    case 0: {
        if (vms_work.card_used != 1) {
            points_get();
            return 1;
        }
        Sys->sub_step4 = 1;
        screen_init();
        dm0c_wall_paper(9);
        count = 120;
        vms_work.msg_no = vms_work.answer = 0;
        const bool play = vms_work.play_point > 0, vs = vms_work.vs_point > 0;
        if (play || vs)
            exit_win(play && vs ? 3 : play ? 1 : 2, 1);
        else
            count = 1;
        fade_set(FADE_BLACK, 10, 0);
        break;
    }
    case 1:
        if (!fade_cnt()) Sys->sub_step4 = 2;
        break;
    case 2:
        if (cancel_ck()) {
            count = 0;
        } else if (count > 0) {
            count--;
        } else {
            Sys->sub_step4 = 3;
            exit_win(4, 2);
            points_get();
            vms_work.task_step = 0;
        }
        break;
    case 3:
        switch (vms_task_save_all(vms_work.kept, 0)) {
        case 2:
            break;
        case 1:
            Sys->sub_step4 = 4;
            count = 60;
            exit_msg(5);
            break;
        case 3:
            Sys->sub_step4 = 5;
            exit_msg(7);
            break;
        default:
            Sys->sub_step4 = 5;
            exit_msg(6);
            break;
        }
        break;
    case 4:
        if (decide_cancel_ck())
            count = 0;
        else if (count > 0)
            count--;
        if (count <= 0) exit_leave();
        break;
    case 5:
        if (!decide_cancel_ck()) break;
        vms_work.card_used = 0;
        exit_leave();
        break;
    default:
        if (!fade_cnt()) return 2;
        break;
    }
    return 0;
}

static void option_exit(OptionWork*)
{
    if (!option_exit_card(work_init)) return;
    Sys->sub_step2 = OPT_END;
    sub_steps_clr();
}

static void option_end(OptionWork*)
{
    if (fade_cnt()) return;
    syCfgSetSoundMode(option_w.sound ? 0 : 1);
    home_menu_return();
}
} /* namespace GAME_NS */
