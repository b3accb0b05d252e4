/* The records sheet (home mode 8): a menu of the score-attack ranking and the arcade score
   ranking, and the chosen table as a sheet of three rows that slides a row at a time
   through its 20 entries, each row with its place, team, ending, wins, time, name and
   score. The menu's step is the sub-step byte, its cursor the first further step byte, the
   sheet's step the second, the page (the entry of the top row) the third, the slide's
   direction the fourth and the slide's countdown the fourth word; every piece is a list-11
   object of the shop's bank, a row's pieces following their row. */
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/ranking.h"
#include "game/secret.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
enum { MENU_LIST = 11, RECORDS_TEX = 18, RECORDS_WALL = 7, PAGE_MAX = 17, SHEET_ROWS = 3 };
enum { SLIDE_COUNT = 11, SLIDE_FRAMES = 10, ITEM_EXIT = 2, NAME_MAP = 44 };
enum { DIR_NONE, DIR_DOWN, DIR_UP };
enum : u32 { FADE_BLACK = 0xFF000000u };
/* translate, scale, translucent, fade colour */
enum : u32 { PIECE_FLAGS = 0x431, ROW_FLAGS = 1057, ITEM_FLAGS = 33, TITLE_FLAGS = 17 };
enum : u32 { ARROW_FLAGS = 9 };
/* a row's words: the entry it shows (from the page), its slide frames, its own y */
enum { IDX_WORD = 4, SLIDE_WORD = 5, BLINK_WORD = 5 };

static GAME_VAR u8 mode8_line; /* the page a slide moves to */

static const f32 ROW_DY = 0.334f, ROW_Y[SHEET_ROWS] = {2.6f, -0.74f, -4.08f};
static const f32 WHITE[3] = {1.0f, 1.0f, 1.0f}, YELLOW[3] = {1.0f, 1.0f, 0.0f};
static const f32 CYAN[3] = {0.0f, 1.0f, 1.0f}, TIME_COL[3] = {1.0f, 0.3744f, 0.6825f};
static const f32 COLON_COL[3] = {1.0f, 0.62f, 0.807f}, SCORE_COL[3] = {0.4992f, 1.0f, 1.0f};

/* a name's font code -> glyph */
static const u8 dm0f_mode8_font[NAME_MAP] = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,  9,  10, 11, 12, 13,  14,
    15,  16,  17,  18,  19,  20,  21,  22,  23, 24, 25, 26, 27, 240, 241,
    242, 243, 244, 245, 246, 247, 248, 249, 31, 32, 33, 29, 28, 30,
};

static s16& slide_cnt()
{
    return Sys->wait_cnt4;
}

static u8 page()
{
    return Sys->sub_step4 > PAGE_MAX ? (u8)PAGE_MAX : Sys->sub_step4;
}

static void col_set(Work* wk, const f32* c)
{
    for (int i = 0; i < 3; i++) wk->fade_col[i] = c[i];
}

static void still(Work*) {}

/* ---- the records menu ---- */

static void dm0f_mode8_item_move(Work* wk)
{
    if (wk->kind != 1) return; /* the highlight: only under the cursor, pulsing */
    wk->disp_on = wk->param == Sys->sub_step2;
    if (wk->disp_on) wk->trnsl = menu_pulse(wk, wk->param);
}

static void dm0f_mode8_set()
{
    static const f32 pos[3][2] = {{2.39f, 2.62f}, {0.41f, -0.66f}, {-1.57f, -3.94f}};
    for (s32 i = 0; i < 3; i++) {
        Work* wk = dm0f_obj_set(nullptr, 11, pos[i][0], pos[i][1], -12.99f, dm0f_mode8_item_move,
                                ITEM_FLAGS);
        if (!wk) continue;
        wk->param = (u8)i;
        dm0f_obj_set(wk, 9, 0.0f, 0.0f, 0.01f, still, ITEM_FLAGS);
        if (Work* hl = dm0f_obj_set(wk, 10, 0.0f, 0.0f, -0.01f, dm0f_mode8_item_move, ITEM_FLAGS)) {
            hl->kind = 1;
            hl->param = (u8)i;
            dm0f_mode8_item_move(hl);
        }
        dm0f_obj_set(wk, 12 + i, 0.0f, 0.0f, 0.01f, still, ITEM_FLAGS);
    }
}

static void mode8_view(u16 sw);

static void mode8_screen_set(s32 headline)
{
    work_init();
    dm_obj_set(8, obj_dm0f);
    dm0c_wall_paper(RECORDS_WALL);
    headline_set(headline);
}

void mode8_main()
{
    switch (Sys->sub_step) {
    case 0:
        Sys->sub_step2 = 0;
        Palette_Init();
        Texture_Init();
        TexLoad(RECORDS_TEX);
        [[fallthrough]];
    case 1:
        Sys->sub_step = 2;
        Sys->sub_step3 = 0;
        mode8_screen_set(13);
        headline_sub_set(13);
        dm0f_mode8_set();
        fade_set(FADE_BLACK, 10, 0);
        break;
    case 2:
        if (fade_cnt()) return;
        if (decide_ck()) {
            na_req(2);
            Sys->sub_step = Sys->sub_step2 == ITEM_EXIT ? 4 : 3;
            fade_set(FADE_BLACK, 10, 1);
        } else if (cancel_ck()) {
            na_req(3);
            Sys->sub_step = 4;
            fade_set(FADE_BLACK, 10, 1);
        } else {
            Sys->sub_step2 = (u8)ud_select_loop(menu_sw_get(3), Sys->sub_step2, 2);
        }
        break;
    case 3:
        if (!fade_cnt()) mode8_view(menu_sw_get(3));
        break;
    default:
        if (fade_cnt()) return;
        /* the home menu starts over from its set-up, which loads its textures again */
        Sys->mode = 0;
        Sys->step = Sys->sub_step = 0;
        Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
        break;
    }
}

/* ---- the sheet's pieces ---- */

static const RankEntry* sheet_table()
{
    return Sys->sub_step2 == 0 ? rank_sa : rank_score;
}

/* The entry a row shows, or null past the table. */
static const RankEntry* row_entry(const Work* row, s32* n)
{
    *n = page() + row->lw[IDX_WORD];
    return *n >= 0 && *n < RANK_OUT ? &sheet_table()[*n] : nullptr;
}

static void dm0f_mode8_col_set(Work* wk, const f32* c)
{
    col_set(wk, c);
}

static void digit_model(Work* wk, s32 d)
{
    wk->model = obj_model(obj_dm0f, 37 + d);
}

/* The score's BCD digit k (0 the units). */
static s32 score_digit(const RankEntry* e, s32 k)
{
    return k < 8 ? (e->score[0] >> (4 * k)) & 0xF : (e->score[1] >> (4 * (k - 8))) & 0xF;
}

/* A zero digit of the score shows only under a higher digit that is not zero. */
static bool dm0f_mode8_score_ck(const RankEntry* e, s32 k)
{
    if (score_digit(e, k)) return true;
    for (s32 i = k + 1; i < 11; i++)
        if (score_digit(e, i)) return true;
    return false;
}

enum {
    P_RANK,
    P_PLACE,
    P_MEMBER,
    P_FACE,
    P_END,
    P_LABEL,
    P_PLURAL,
    P_WIN,
    P_NOWIN,
    P_MIN,
    P_SEC,
    P_CSEC,
    P_COLON,
    P_NAME,
    P_SCORE,
};

/* One piece of a row: kind the element, param its index; shown only while its row is and
   with the row's alpha. */
static void dm0f_mode8_piece_move(Work* wk)
{
    const Work* row = wk->parent.get();
    if (!row) return;
    wk->trnsl = row->trnsl;
    s32 n = 0;
    const RankEntry* e = row_entry(row, &n);
    if (!row->disp_on || !e) {
        wk->disp_on = 0;
        return;
    }
    bool on = true;
    const s32 k = wk->param;
    switch (wk->kind) {
    case P_RANK:
        wk->model = obj_model(obj_dm0f, n < 3 ? 22 + n : 25);
        break;
    case P_PLACE: {
        const s32 d = k == 0 ? (n + 1) / 10 % 10 : (n + 1) % 10;
        wk->model = obj_model(obj_dm0f, 26 + d);
        on = k == 1 || d != 0;
        break;
    }
    case P_MEMBER:
        on = e->assist[k] < 3;
        if (on) wk->model = obj_model(obj_dm0f, 49 + e->assist[k]);
        break;
    case P_FACE: {
        const s32 c = e->chr[k];
        on = c < 24 || (c > 26 && c < 0x3B);
        if (on) wk->model = obj_model(obj_dm0f, 58 + (c > 23 ? c - 3 : c));
        break;
    }
    case P_END:
        on = e->ending != 0;
        dm0f_mode8_col_set(wk, n == 0 ? YELLOW : WHITE);
        break;
    case P_PLURAL:
        on = e->wins >= 2;
        break;
    case P_WIN: {
        on = Sys->sub_step2 != 0;
        const s32 d = k == 0 ? e->wins / 10 % 10 : e->wins % 10;
        digit_model(wk, d);
        if (k == 0 && d == 0) on = false;
        break;
    }
    case P_NOWIN:
        on = Sys->sub_step2 == 0;
        break;
    case P_MIN:
    case P_SEC:
    case P_CSEC: {
        const u8 v = e->time[wk->kind - P_MIN];
        digit_model(wk, k == 0 ? v / 10 % 10 : v % 10);
        break;
    }
    case P_NAME: {
        const u8 code = e->name[k];
        on = code < NAME_MAP;
        if (on) {
            const s32 g = dm0f_mode8_font[code];
            wk->model = obj_model(obj_dm0f, g < 240 ? g + 314 : g - 203);
        }
        break;
    }
    case P_SCORE: {
        const s32 d = score_digit(e, k);
        on = d <= 9 && dm0f_mode8_score_ck(e, k);
        if (on) digit_model(wk, d);
        break;
    }
    default:
        break;
    }
    wk->disp_on = on;
}

static Work* row_piece(Work* row, s32 kind, s32 k, s32 model, f32 x, f32 y, f32 z,
                       const f32* col = WHITE, f32 scale = 1.0f)
{
    Work* wk = dm0f_obj_set(row, model, x, y, z, dm0f_mode8_piece_move, PIECE_FLAGS);
    if (!wk) return nullptr;
    wk->kind = (u8)kind;
    wk->param = (u8)k;
    col_set(wk, col);
    wk->scale[0] = wk->scale[1] = scale;
    return wk;
}

static void dm0f_mode8_row_pieces(Work* row)
{
    static const f32 member_x[3] = {-3.15f, 0.68f, 4.51f};
    static const f32 name_x[3] = {-7.93f, -7.28f, -6.63f};
    static const f32 score_x[11] = {2.41f, 1.75f,  1.11f,  0.46f,  -0.19f, -0.85f,
                                    -1.5f, -2.14f, -2.79f, -3.43f, -4.1f};
    static const f32 time_x[3][2] = {{6.26f, 6.86f}, {8.0f, 8.63f}, {9.91f, 10.55f}};
    row_piece(row, P_RANK, 0, 25, -9.0f, -0.6f, 0.13f);
    row_piece(row, P_PLACE, 0, 26, -10.9f, -0.54f, 0.13f);
    row_piece(row, P_PLACE, 1, 26, -10.1f, -0.54f, 0.13f);
    for (s32 k = 0; k < 3; k++) {
        Work* m = row_piece(row, P_MEMBER, k, 49, member_x[k], 0.34f, 0.07f);
        if (m) {
            Work* f = dm0f_obj_set(m, 58, -1.6f, -0.09f, 0.0f, dm0f_mode8_piece_move, PIECE_FLAGS);
            if (f) {
                f->kind = P_FACE;
                f->param = (u8)k;
                f->parent = row; /* reads its row; placed by its member */
            }
        }
    }
    row_piece(row, P_END, 0, 52, -7.5f, -0.96f, 0.07f);
    row_piece(row, P_LABEL, 0, 47, 7.82f, 0.34f, 0.07f);
    row_piece(row, P_PLURAL, 0, 48, 7.82f, 0.34f, 0.07f);
    row_piece(row, P_WIN, 0, 37, 6.43f, 0.38f, 0.07f, CYAN, 0.65f);
    row_piece(row, P_WIN, 1, 37, 7.10f, 0.38f, 0.07f, CYAN, 0.65f);
    row_piece(row, P_NOWIN, 0, 57, 6.77f, 0.37f, 0.08f, YELLOW);
    for (s32 t = 0; t < 3; t++)
        for (s32 k = 0; k < 2; k++)
            row_piece(row, P_MIN + t, k, 37, time_x[t][k], -0.99f, 0.07f, TIME_COL);
    row_piece(row, P_COLON, 0, 56, 8.33f, -0.99f, 0.08f, COLON_COL);
    for (s32 k = 0; k < 3; k++)
        row_piece(row, P_NAME, k, 314, name_x[k], 0.38f, 0.07f, YELLOW, 0.65f);
    for (s32 k = 0; k < 11; k++)
        row_piece(row, P_SCORE, k, 37, score_x[k], -0.98f, 0.07f, SCORE_COL, 0.65f);
}

static void row_col(Work* row)
{
    static const f32 col[4][3] = {
        {1.0f, 0.9f, 0.3f}, {0.9f, 0.9f, 0.9f}, {1.0f, 0.6f, 0.15f}, {0.5f, 0.5f, 0.5f}};
    const s32 n = page() + row->lw[IDX_WORD];
    col_set(row, col[n < 0 ? 3 : n > 3 ? 3 : n]);
}

/* A row: param 0-2 its place on the sheet, 3 the incoming row. While a slide runs every row
   moves a step a frame for ten frames, the leaving row fading out and the incoming one in;
   then the rows stand at their places again showing the new page. */
static void dm0f_mode8_row_move(Work* row)
{
    const u8 dir = Sys->sub_step5;
    const bool incoming = row->param >= SHEET_ROWS;
    if (dir == DIR_NONE) {
        row->lw[SLIDE_WORD] = 0;
        row->trnsl = 1.0f;
        if (incoming) {
            row->disp_on = 0;
        } else {
            row->pos[1] = ROW_Y[row->param];
            row->lw[IDX_WORD] = row->param;
        }
        row_col(row);
        return;
    }
    if (row->lw[SLIDE_WORD] == 0 && incoming) {
        row->lw[IDX_WORD] = dir == DIR_DOWN ? -1 : SHEET_ROWS;
        row->pos[1] = dir == DIR_DOWN ? ROW_Y[0] + 10 * ROW_DY : ROW_Y[2] - 10 * ROW_DY;
        row->trnsl = 0.0f;
        row->disp_on = 1;
    }
    row_col(row);
    if (row->lw[SLIDE_WORD] >= SLIDE_FRAMES) return;
    row->lw[SLIDE_WORD]++;
    row->pos[1] += dir == DIR_DOWN ? -ROW_DY : ROW_DY;
    const s32 leaving = dir == DIR_DOWN ? 2 : 0;
    if (incoming) {
        row->trnsl += 0.1f;
        if (row->trnsl > 1.0f) row->trnsl = 1.0f;
    } else if (row->param == leaving) {
        row->trnsl -= 0.1f;
        if (row->trnsl < 0.0f) row->trnsl = 0.0f;
    }
}

static void dm0f_mode8_sheet_set()
{
    for (s32 r = 0; r <= SHEET_ROWS; r++) {
        const f32 y = r < SHEET_ROWS ? ROW_Y[r] : ROW_Y[0];
        Work* row = dm0f_obj_set(nullptr, 15, 0.0f, y, -13.0f, dm0f_mode8_row_move, ROW_FLAGS);
        if (!row) continue;
        row->param = (u8)r;
        row->lw[IDX_WORD] = r < SHEET_ROWS ? r : -1;
        row->disp_on = r < SHEET_ROWS;
        row_col(row);
        dm0f_mode8_row_pieces(row);
    }
}

/* The arrows blink together every 30 frames; the upper one shows while there is a page
   above, the lower one while there is one below. */
static void dm0f_mode8_arrow_move(Work* wk)
{
    s32& blink = wk->lw[BLINK_WORD];
    blink = (blink + 1) % 60;
    const bool room = wk->param == 0 ? page() != 0 : page() != PAGE_MAX;
    wk->disp_on = blink < 30 && room;
}

static void dm0f_mode8_frame_set()
{
    for (s32 i = 0; i < 2; i++) {
        Work* wk = dm0f_obj_set(nullptr, 36, 0.0f, i ? -6.9f : 5.0f, -12.85f, dm0f_mode8_arrow_move,
                                ARROW_FLAGS);
        if (!wk) continue;
        wk->param = (u8)i;
        wk->rot[2] = i ? 0x8000 : 0;
        dm0f_mode8_arrow_move(wk);
    }
}

static void dm0f_mode8_title_set()
{
    Work* wk = dm0f_obj_set(nullptr, Sys->sub_step2 == 0 ? 12 : 13, -0.3f, 6.38f, -12.9f, still,
                            TITLE_FLAGS);
    if (!wk) return;
    wk->scale[0] = 0.9f;
    wk->scale[1] = 0.77f;
}

/* ---- the sheet's steps ---- */

static void view_leave()
{
    na_req(3);
    Sys->sub_step3 = 3;
    fade_set(FADE_BLACK, 10, 1);
}

static void mode8_view(u16 sw)
{
    switch (Sys->sub_step3) {
    case 0:
        Sys->sub_step3 = 1;
        Sys->sub_step4 = 0;
        Sys->sub_step5 = DIR_NONE;
        slide_cnt() = 0;
        mode8_line = 0;
        mode8_screen_set(14);
        dm0f_mode8_sheet_set();
        dm0f_mode8_frame_set();
        dm0f_mode8_title_set();
        fade_set(FADE_BLACK, 10, 0);
        break;
    case 1: {
        if (fade_cnt()) return;
        if (cancel_ck()) {
            view_leave();
            return;
        }
        const s32 next = ud_select_stop(sw, page(), PAGE_MAX);
        if (next == page()) return;
        mode8_line = (u8)next;
        Sys->sub_step5 = next > page() ? DIR_UP : DIR_DOWN;
        slide_cnt() = SLIDE_COUNT;
        Sys->sub_step3 = 2;
        break;
    }
    case 2:
        if (cancel_ck()) {
            view_leave();
            return;
        }
        if (--slide_cnt() > 0) return;
        Sys->sub_step5 = DIR_NONE;
        Sys->sub_step4 = mode8_line;
        Sys->sub_step3 = 1;
        break;
    default:
        if (fade_cnt()) return;
        Sys->sub_step = 1;
        break;
    }
}
} // namespace GAME_NS
