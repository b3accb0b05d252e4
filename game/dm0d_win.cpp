/* The lobby's framing elements and dialogs: the window set (frame, titles, window
   pictures, cursors, marks and the two-page profile window), the lobby frame with its globe
   and the two-page header bar, the backdrop, the yes/no dialog, the challenge dialog and the
   login screen. Several follow the system record's cursor word: 0 at rest, non-zero opens
   the second page or slides a window out, negative closes it again. */
#include "game/dm0d.h"

#include "game/fade.h"
#include "game/font.h"
#include "game/net.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
// Frames a two-page window takes from one page to the other. With a step of 1.0 that makes 32
// units, the same distance at which the second frame stands off from the first.
enum { WIN_SLIDE = 32 };
// A float on purpose: the fades divide by it, and an integer here would cut every fraction below 1
// down to 0.
static const f32 FADE_STEPS = 16.0f;
// Words 1 and 2 belong to lobby_pulse, so no state may be kept there. The other words are shared
// out per kind: PAGE_WORD is a frame count in win_slide and bar_main but the open flag in
// bar_page_fade, and WAIT_WORD holds a scroll count, the last answer or the last net_wait.
enum { SLIDE_WORD = 0, PAGE_WORD = 3, WAIT_WORD = 4, FADE_WORD = 5 }; /* lw[] (1-2: pulse) */

/* The profile the windows show: bit 7 of win_side_flag set for the player's own. */
static const u8* shown_rec()
{
    // Looked up again on each call, so a change of bit 7 shows on the next frame without the
    // windows being made again.
    return net_rec[win_side_flag & 0x80 ? 0 : 1];
}

/* ---- the window pictures ---- */

struct PictTbl {
    // pict is the model drawn, flow the object handed to lobby_uv_move with it, and second a still
    // picture drawn just in front.
    s16 pict, flow, second; /* second -1: none */
};
// Must keep eight rows: the callers mask the row number with 7 and do no other range check.
static const PictTbl pict_tbl[8] = {
    {211, 212, 210}, /* 0 window set, room backdrop */
    {139, 140, -1},  /* 1 record page */
    {211, 212, 210}, /* 2 top menu, entry screen */
    {162, 163, -1},  /* 3 room screen */
    {195, 196, -1},  /* 4 */
    {240, 241, -1},  /* 5 line panel */
    {211, 212, -1},  /* 6 */
    {286, 287, -1},  /* 7 data page */
};

/* ---- the window set ---- */

enum { WK_FRAME, WK_PART, WK_TITLE, WK_PICT, WK_CURSOR, WK_NONE, WK_MARK, WK_PROFILE, WK_KINDS };

// Rest place of the first frame. win_frame_main adds the slide to its x, so the frame comes back
// to exactly this point.
static const f32 win_zero[3] = {0.0f, 0.0f, -15.6f};
static const f32 win_one[3] = {1.0f, 1.0f, 1.0f};
struct WinPart {
    // sx may be left 0 for a part that is not stretched; win_part_init then uses 1.0.
    s16 model;
    f32 x, y, sx;
    // Ends the table. win_parts_cnt stops on this flag alone, so it must be set on the final row
    // and on no earlier one.
    u8 last;
};
/* frame part -> model, x, y, x scale (0: 1), last part */
static const WinPart win_parts0[15] = {
    {40, -9.5f, 6.8f, 2.0f, 0},  {41, 0.0f, 6.8f, 6.0f, 0},   {42, 9.5f, 6.8f, 2.0f, 0},
    {43, -11.2f, 0.0f, 0.4f, 0}, {44, 11.2f, 0.0f, 0.4f, 0},  {45, -9.5f, -6.8f, 2.0f, 0},
    {46, 0.0f, -6.8f, 6.0f, 0},  {47, 9.5f, -6.8f, 2.0f, 0},  {48, -6.0f, 4.8f, 1.2f, 0},
    {49, 6.0f, 4.8f, 1.2f, 0},   {50, -6.0f, -4.8f, 1.2f, 0}, {54, 6.0f, -4.8f, 1.2f, 0},
    {55, 0.0f, 4.8f, 3.0f, 0},   {57, 0.0f, -4.8f, 3.0f, 0},  {58, -8.8f, 3.4f, 0.6f, 1},
};
// The second page's frame. These places are relative to that frame, which itself stands 32 units
// to the right of the first.
static const WinPart win_parts1[4] = {
    {62, 0.0f, 6.8f, 8.0f, 0},
    {63, 0.0f, -6.8f, 8.0f, 0},
    {64, -6.0f, 0.0f, 2.0f, 0},
    {65, 6.0f, 0.0f, 2.0f, 1},
};
// The second title's x is the first's plus one slide of 32: -6 + 32 = 26.
static const f32 win_title_pos[2][3] = {{-6.0f, 6.8f, -15.3f}, {26.0f, 6.8f, -15.3f}};
/* part 14's two models by byte 544 of the shown profile */
static const s16 win_part14_obj[2] = {58, 66};

// Two rows of five, read as row * 5 + column; win_cursor_obj0 runs in the same order.
static const f32 win_cursor_pos0[10][2] = {
    {-8.0f, 3.0f}, {-4.0f, 3.0f}, {0.0f, 3.0f}, {4.0f, 3.0f}, {8.0f, 3.0f},
    {-8.0f, 0.0f}, {-4.0f, 0.0f}, {0.0f, 0.0f}, {4.0f, 0.0f}, {8.0f, 0.0f},
};
// A -1 marks a cell without a cursor: win_cursor_main hides the work there and never passes the -1
// on as a model.
static const s16 win_cursor_obj0[10] = {67, 67, 67, 67, 67, 68, 68, 68, 68, -1};
// One row of eight for the second page, paired entry by entry with win_cursor_obj1.
static const f32 win_cursor_pos1[8][2] = {
    {-9.0f, -3.0f}, {-6.5f, -3.0f}, {-4.0f, -3.0f}, {-1.5f, -3.0f},
    {1.0f, -3.0f},  {3.5f, -3.0f},  {6.0f, -3.0f},  {8.5f, -3.0f},
};
static const s16 win_cursor_obj1[8] = {71, 71, 71, 71, 71, 71, 71, 72};

/* profile field -> offset, bytes drawn, x, y from the window's place */
struct ProfText {
    // size limits the bytes drawn, since the fields lie one after another in the record and a full
    // one may run straight into the next.
    s16 ofs, size;
    f32 x, y;
};
// The x values cover both pages on one scale of 20 to a unit. Those from 640 up belong to the
// second page: 780 comes to 140 once the window has slid out by 640.
static const ProfText prof_text_tbl[7] = {
    {REC_TITLE, REC_AGE - REC_TITLE, 240, 166}, /* the title, to the next field */
    {REC_TEXT1, 18, 215, 238},
    {REC_TEXT2, 34, 110, 310},
    {REC_TEXT3, 36, 780, 134},
    {REC_TEXT4, 40, 760, 247},
    {REC_TEXT5, 28, 910, 314},
    {REC_CODES, 3, 737, 315},
};

static void dm0d_win_move(Work* wk);

/* Parts of a frame's table, up to the one flagged last. */
static s32 win_parts_cnt(bool second)
{
    // Counts from 1 and tests the row before, so a table has at least one part. The first frame
    // gives 15, the second 4.
    const WinPart* p = second ? win_parts1 : win_parts0;
    s32 n = 1;
    while (!p[n - 1].last) n++;
    return n;
}

/* The slide of a two-page window on the cursor word: at rest a non-zero word moves it out
   for 32 frames, open a negative one moves it back; each ends by clearing the word. The
   offset runs 0 .. 32 frames x step. */
static f32 win_slide(Work* wk, f32 step)
{
    // State of the slide: 0 at rest, 1 moving out, 2 open, 3 moving back. It is kept in the work,
    // so the frame and the profile window each run their own copy and stay in step by seeing the
    // same cursor word in the same frame.
    s32& st = wk->lw[SLIDE_WORD];
    s32& n = wk->lw[PAGE_WORD];
    switch (st) {
    case 0:
        // Only the state changes here; the first step comes a frame later. The count then runs 1
        // to 32.
        if (lobby_cursor() != 0) st = 1, n = 0;
        break;
    case 1:
        // Clearing the word tells the rest of the lobby that the slide is over, and it keeps state
        // 2 from acting on an old value.
        if (++n >= WIN_SLIDE) st = 2, lobby_cursor() = 0;
        break;
    case 2:
        // A positive word is ignored while the window is open; only a negative one closes it.
        if (lobby_cursor() < 0) st = 3;
        break;
    default:
        if (--n <= 0) st = 0, n = 0, lobby_cursor() = 0;
        break;
    }
    // Negative because the window moves left to bring the second page in. With n = 16, a step of 1
    // gives -16 and a step of 20 gives -320, the same place in the two scales.
    return -(f32)n * step;
}

// The first frame makes the second as its child, and each makes its own parts from its own table.
// Only param 1 counts as second, and that one makes no further frame, which is what ends the
// chain.
static void win_frame_init(Work* wk)
{
    const bool second = wk->param == 1;
    for (int i = 0; i < 3; i++) wk->pos[i] = second ? 0.0f : win_zero[i], wk->scale[i] = win_one[i];
    if (second) {
        wk->pos[0] = 32.0f; /* from the first frame */
    } else if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_win_move, WK_FRAME, 1, 0)) {
        // Ties the second frame to the first, so that a slide of the first carries both pages.
        c->parent_matrix = &wk->matrix;
    }
    /* each behind the frame, so the last made stands first: made from the last part */
    for (s32 i = win_parts_cnt(second) - 1; i >= 0; i--)
        if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_win_move, WK_PART, i, wk->param))
            c->parent_matrix = &wk->matrix;
    // Moves the work on from init to main. Without it the frame would make its children again on
    // the next run.
    lobby_next(wk);
}

static void win_frame_main(Work* wk)
{
    // The second frame is left alone here: it already hangs on the first one's matrix, and a slide
    // of its own would count twice.
    if (wk->param != 1) wk->pos[0] = win_zero[0] + win_slide(wk, 1.0f);
}

// param is the row in the table and param2 the frame it belongs to, as win_frame_init passed them.
static void win_part_init(Work* wk)
{
    const bool second = wk->param2 == 1;
    const WinPart& p =
        (second ? win_parts1 : win_parts0)[lobby_index(wk->param, win_parts_cnt(second))];
    lobby_model(wk, p.model);
    lobby_pos(wk, p.x, p.y, 0.0f);
    // Covers the rows that leave the scale at 0, which would otherwise draw the part with no
    // width.
    wk->scale[0] = p.sx ? p.sx : 1.0f;
    wk->disp_on = 1;
    lobby_next(wk);
}

// Only part 14 of the first frame changes after it is made. Its model is chosen again each frame
// because the profile shown can change: 58 when the record's byte is non-zero, 66 when it is zero.
static void win_part_main(Work* wk)
{
    if (wk->param2 == 1 || wk->param != 14) return;
    const bool set = shown_rec()[REC_PART] != 0;
    lobby_model(wk, win_part14_obj[set ? 0 : 1]);
    wk->pos[2] = set ? -0.46f : -0.49f; /* behind the frame: the second model the deeper */
}

static void win_title_init(Work* wk)
{
    // Keeps the row within the two titles; it also picks model 22 or 23.
    const s32 s = wk->param & 1;
    lobby_model(wk, 22 + s);
    lobby_pos(wk, win_title_pos[s][0], win_title_pos[s][1], win_title_pos[s][2]);
    wk->scale[0] = 3.0f;
    wk->disp_on = 1;
    lobby_next(wk);
}

// param 0 is the moving picture and param 1 the still one over it. A work with param 1 may only be
// made for a row whose second is not -1, which win_pict_set checks.
static void win_pict_init(Work* wk)
{
    const PictTbl& t = pict_tbl[wk->param2 & 7];
    lobby_model(wk, wk->param ? t.second : t.pict);
    // The small step in z keeps the second picture in front of the first, as the two cover the
    // same place.
    lobby_pos(wk, 0.0f, 0.0f, wk->param ? -2.99f : -3.0f);
    wk->scale[0] = wk->scale[1] = 1.2f;
    wk->disp_on = 1;
    lobby_next(wk);
}

static void win_pict_main(Work* wk)
{
    if (wk->param) return;
    const PictTbl& t = pict_tbl[wk->param2 & 7];
    // Turns the shared counters into texture offsets that start at -1: win_pict_u reaches 0.0 at
    // 500 and win_pict_v at 1000. Whoever moves the counters sets the speed of the flow.
    lobby_uv_move(wk->model, lobby_obj(t.flow), (f32)win_pict_u * 0.002f - 1.0f,
                  (f32)win_pict_v * 0.001f - 1.0f);
}

static void win_cursor_init(Work* wk)
{
    wk->pos[2] = -15.0f;
    wk->lw[PAGE_WORD] = -1;
    lobby_next(wk);
}

// param2 picks the page and param the row. On the first page row 1 with net_cursor_no 2 gives 1 *
// 5 + 2 = 7, so the cursor stands at (0, 0) with model 68.
static void win_cursor_main(Work* wk)
{
    const bool second = wk->param2 & 1;
    const s32 per_row = second ? 8 : 5, n = second ? 8 : 10;
    const s32 i = lobby_index(wk->param * per_row + net_cursor_no, n);
    const s16 m = second ? win_cursor_obj1[i] : win_cursor_obj0[i];
    const f32* p = second ? win_cursor_pos1[i] : win_cursor_pos0[i];
    // Hidden while the cursor word is non-zero, since the cursor has no part in the slide and
    // would stand still over a moving page.
    wk->disp_on = lobby_cursor() == 0 && m >= 0;
    if (!wk->disp_on) return;
    lobby_model(wk, m);
    wk->pos[0] = p[0];
    wk->pos[1] = p[1];
    // The cell number goes to the pulse along with the work.
    wk->trnsl = lobby_pulse(wk, i);
}

// This kind has no init, so its model and place are set here each frame. Param 0 is the left mark
// and any other the right one; bit 7 of win_mark_flag shows or hides both.
static void win_mark_main(Work* wk)
{
    lobby_model(wk, wk->param ? 269 : 119);
    lobby_pos(wk, wk->param ? 9.0f : -9.0f, 5.6f, -15.1f);
    wk->disp_on = (win_mark_flag & 0x80) != 0;
}

/* A number text of the profile, at most size bytes: -1 when it does not read. */
static s32 prof_num(const u8* rec, s32 ofs, s32 size)
{
    // Twelve zeroed bytes with at most eleven copied, so the text always ends in a zero even when
    // the field in the record has none.
    char s[12] = {};
    memcpy(s, rec + ofs, size < 11 ? size : 11);
    // An empty field gives -1 rather than 0, so the callers can leave it blank and still draw a
    // real 0.
    return s[0] ? str_num_get(s) : -1;
}

static void win_profile_init(Work* wk)
{
    lobby_model(wk, 120);
    lobby_pos(wk, 0.0f, -1.0f, -15.5f);
    wk->scale[0] = 8.0f;
    wk->scale[1] = 5.0f;
    wk->disp_on = 1;
    // This child is placed and given its model right here, so it uses WK_NONE, whose init does
    // nothing but move it on.
    if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_win_move, WK_NONE, 0, 0)) {
        c->parent_matrix = &wk->matrix;
        lobby_model(c, 121);
        // 4.0 times the parent's x scale of 8.0 gives the 32 units between the pages.
        lobby_pos(c, 4.0f, 0.0f, 0.0f); /* the second page, 32 units on in the parent's scale */
        c->disp_on = 1;
    }
    lobby_next(wk);
}

// One slide drives both the window and its text. It is counted in text units, 20 to each window
// unit, so the text stays fixed to the window: fully out, the text has moved by -640 and the
// window by -32.
static void win_profile_main(Work* wk)
{
    const f32 px = win_slide(wk, 20.0f);
    wk->pos[0] = px / 20.0f;
    const u8* rec = shown_rec();
    const char* t = reinterpret_cast<const char*>(rec);
    const f32 z = 14.25f;
    for (const ProfText& f : prof_text_tbl)
        lobby_str(px + f.x, f.y, z, LC_BLACK, t + f.ofs, f.size);
    // The code field is drawn in two pieces: three bytes from the table above, then the next four,
    // 50 further right.
    lobby_str(px + 737 + 50, 315, z, LC_BLACK, t + REC_CODES + 3, 4);
    // The unit is drawn only together with a number, so an empty age leaves no stray unit behind.
    if (const s32 age = prof_num(rec, REC_AGE, 4); age >= 0) {
        num_comma_set(px + 856, 189, z, LC_BLACK, age);
        str_put(px + 856 + 108, 188, z, LC_BLACK, "\x8D\xCB"); /* the age unit */
    }
    // The length is the distance to the next field; prof_num cuts it to eleven bytes if it is
    // longer.
    if (const s32 num = prof_num(rec, REC_ENTRY, REC_PART - REC_ENTRY); num >= 0)
        num_comma_set(px + 260, 380, z, LC_BLACK, num);
}

static void win_still_init(Work* wk)
{
    lobby_next(wk);
}

// Indexed by the WK_ values, so rows and enum must keep the same order. Each row holds the init
// step first and the per-frame step second.
static const LobbyKind win_kind_tbl[WK_KINDS] = {
    {{win_frame_init, win_frame_main, nullptr, nullptr}},
    {{win_part_init, win_part_main, nullptr, nullptr}},
    {{win_title_init, nullptr, nullptr, nullptr}},
    {{win_pict_init, win_pict_main, nullptr, nullptr}},
    {{win_cursor_init, win_cursor_main, nullptr, nullptr}},
    {{win_still_init, nullptr, nullptr, nullptr}},
    {{nullptr, win_mark_main, nullptr, nullptr}},
    {{win_profile_init, win_profile_main, nullptr, nullptr}},
};

static void dm0d_win_move(Work* wk)
{
    lobby_run(wk, win_kind_tbl, WK_KINDS);
}

// sub arrives in the work as param and variant as param2; what they mean depends on the kind.
// Making a work can fail, so the result may be null.
Work* dm0d_win_set(s32 kind, s32 sub, s32 variant)
{
    return lobby_set(nullptr, LOBBY_TAIL, dm0d_win_move, kind, sub, variant);
}

void win_pict_set(s32 picture)
{
    // Masked once here, so the test below and the works made look at the same row.
    const s32 p = picture & 7;
    dm0d_win_set(WK_PICT, 0, p);
    if (pict_tbl[p].second >= 0) dm0d_win_set(WK_PICT, 1, p);
}

// Makes one cursor for each page, told apart by param2; both read the same net_cursor_no.
void win_cursor_set()
{
    dm0d_win_set(WK_CURSOR, 0, 0);
    dm0d_win_set(WK_CURSOR, 0, 1);
}

// Only the first frame is set here: its init makes the second frame and all the parts of both.
void dm0d_win_all_set()
{
    dm0d_win_set(WK_FRAME, 0, 0);
    for (s32 i = 0; i < 2; i++) dm0d_win_set(WK_TITLE, i, 0);
    for (s32 i = 0; i < 2; i++) dm0d_win_set(WK_MARK, i, 0);
    dm0d_win_set(WK_PROFILE, 0, 0);
    win_pict_set(0);
}

/* ---- the lobby frame and the header bar ---- */

enum { FK_PART, FK_GLOBE, FK_TITLE, FK_CURSOR, FK_BAR, FK_BAR_PART, FK_KINDS };
/* frame part -> model, x, y, z, scale */
static const LobbyPart frame_parts[11] = {
    {10, 0.0f, 8.6f, -15.4f, 12.0f, 0.6f},    {11, 0.0f, -8.6f, -15.4f, 12.0f, 0.6f},
    {12, -12.2f, 0.0f, -15.4f, 0.3f, 14.0f},  {13, 12.2f, 0.0f, -15.4f, 0.3f, 14.0f},
    {14, -9.0f, 7.2f, -15.3f, 2.0f, 1.0f},    {15, 9.0f, 7.2f, -15.3f, 2.0f, 1.0f},
    {17, -9.0f, -7.2f, -15.3f, 1.12f, 1.12f}, {18, 9.0f, -7.2f, -15.3f, 1.12f, 1.12f},
    {130, 0.0f, -7.4f, -15.3f, 1.52f, 1.52f}, {16, -10.8f, 7.8f, -15.2f, 1.6f, 1.6f},
    {19, 0.0f, 7.4f, -15.3f, 3.0f, 1.0f},
};

static void dm0d_frame_move(Work* wk);

// The eleven frame parts stand still, so placing them once is all they need and the kind has no
// per-frame step.
static void frame_part_init(Work* wk)
{
    lobby_part_put(wk, &frame_parts[lobby_index(wk->param, 11)]);
    wk->scale[2] = 1.0f;
    lobby_next(wk);
}

static void frame_globe_init(Work* wk)
{
    lobby_model(wk, 131);
    lobby_pos(wk, -10.8f, 7.8f, -15.1f);
    // Asks for rotation too, as frame_globe_main turns this work.
    wk->disp_flags = LD_ALL_ROT;
    wk->disp_on = 1;
    lobby_next(wk);
}

static void frame_globe_main(Work* wk)
{
    wk->rot[1] += 32;
}

static void frame_title_init(Work* wk)
{
    lobby_pos(wk, 0.0f, 7.4f, -15.2f);
    wk->scale[0] = 2.5f;
    wk->disp_on = 1;
    lobby_next(wk);
}

static void frame_title_main(Work* wk)
{
    // A negative word, which means closing, counts as 0 and gives model 132; a word of 2 gives
    // 134. There is no upper limit here, so the word must stay within the titles that follow 132.
    lobby_model(wk, 132 + (lobby_cursor() > 0 ? lobby_cursor() : 0));
}

static void frame_cursor_init(Work* wk)
{
    lobby_model(wk, 136);
    // Its z puts the cursor between the title at -15.2 and the viewer.
    lobby_pos(wk, 0.0f, 7.4f, -15.15f);
    wk->scale[0] = 3.2f;
    wk->disp_on = 1;
    lobby_next(wk);
}

static void frame_cursor_main(Work* wk)
{
    wk->trnsl = lobby_pulse(wk, 0);
}

/* ---- the header bar: a base that slides in under the frame, its two pages ---- */

enum { BAR_P1 = 0, BAR_P2 = 2, BAR_ARROW = 7, BAR_SIDE = 11, BAR_SCROLL = 12, BAR_TAG = 13 };
// bar_part_main sorts the parts by index: 0-1 are page 1, 2-6 page 2, 7-10 the arrows, and 11, 12
// and 13 single parts. A new part in bar_parts means moving these limits with it.
enum { BAR_PARTS = 14 };
/* bar part -> model, x, y (from the base), z, scale */
static const LobbyPart bar_parts[BAR_PARTS] = {
    {141, -4.0f, 0.0f, 0.1f, 2.5f, 1.0f},  {142, 4.0f, 0.0f, 0.1f, 2.5f, 1.0f}, /* page 1 */
    {143, -8.0f, 0.0f, 0.1f, 1.5f, 1.0f},  {144, -4.0f, 0.0f, 0.1f, 1.5f, 1.0f},
    {145, 0.0f, 0.0f, 0.1f, 1.5f, 1.0f},   {146, 4.0f, 0.0f, 0.1f, 1.5f, 1.0f},
    {147, 8.0f, 0.0f, 0.1f, 1.5f, 1.0f}, /* page 2 */
    {148, -10.6f, 0.0f, 0.2f, 0.3f, 1.0f}, {148, 10.6f, 0.0f, 0.2f, 0.3f, 1.0f},
    {150, -10.2f, 0.0f, 0.2f, 0.3f, 1.0f}, {150, 10.2f, 0.0f, 0.2f, 0.3f, 1.0f}, /* arrows */
    {151, 3.89f, 0.8f, 0.2f, 0.5f, 0.5f},                                        /* side */
    {152, 0.0f, 0.0f, 0.05f, 11.0f, 1.2f},                                       /* scroll */
    {153, 0.0f, -1.2f, 0.2f, 1.5f, 0.6f},                                        /* tag */
};

// The base starts 12.5 below its final height, at y = -6.7, and waits 20 frames before it is
// shown. Its fourteen parts hang on its matrix and so ride up with it.
static void bar_init(Work* wk)
{
    lobby_model(wk, 136);
    lobby_pos(wk, 0.0f, 5.8f - 12.5f, -15.0f);
    wk->scale[0] = 11.5f;
    wk->scale[1] = 1.6f;
    wk->timer = 20;
    for (s32 i = 0; i < BAR_PARTS; i++)
        if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_frame_move, FK_BAR_PART, i, 0))
            c->parent_matrix = &wk->matrix;
    lobby_next(wk);
}

// Runs through four states: wait 20 frames, slide in for 20, stand until Sys->sub_step passes 3,
// then wait 20 more and go. It raises sub_step once on arrival and once on leaving, so the
// screen's own steps must allow for both.
static void bar_main(Work* wk)
{
    switch (wk->lw[SLIDE_WORD]) {
    case 0:
        if (--wk->timer <= 0) wk->lw[SLIDE_WORD] = 1, wk->disp_on = 1;
        break;
    case 1:
        wk->lw[PAGE_WORD]++;
        // Worked out from the count instead of being added up: 20 steps of 0.625 make 12.5. After
        // 8 frames y is -6.7 + 5.0 = -1.7.
        wk->pos[1] = 5.8f - 12.5f + 0.625f * (f32)wk->lw[PAGE_WORD];
        if (wk->lw[PAGE_WORD] >= 20) {
            wk->pos[1] = 5.8f;
            wk->lw[SLIDE_WORD] = 2;
            // The state changes in the same pass, so this runs once and not on each frame the bar
            // stands.
            Sys->sub_step++;
        }
        break;
    case 2:
        // The bar does not leave by itself: other code has to bring sub_step above 3.
        if (Sys->sub_step > 3) wk->lw[SLIDE_WORD] = 3, wk->timer = 20;
        break;
    default:
        if (--wk->timer <= 0) {
            Sys->sub_step++;
            lobby_off(wk);
        }
        break;
    }
}

static void bar_part_init(Work* wk)
{
    const s32 i = lobby_index(wk->param, BAR_PARTS);
    const LobbyPart* p = &bar_parts[i];
    lobby_part_put(wk, p);
    wk->pos[2] = p->z;
    wk->disp_on = lobby_parent_gone(wk) ? 0 : 1;
    // The first page's parts start fully shown and the rest at 0, which matches a cursor word at
    // rest.
    wk->trnsl = i < BAR_P2 ? 1.0f : 0.0f;
    if (i >= BAR_ARROW && i != BAR_SIDE && i != BAR_SCROLL) wk->trnsl = 0.0f;
    // Only the scroll part is turned later, so it alone asks for rotation.
    wk->disp_flags = i == BAR_SCROLL ? LD_ALL_ROT : LD_ALL;
    lobby_next(wk);
}

/* The first page's parts fade out while the second's fade in (and back), 1/16 a frame; the
   end of each fade clears the word after the cursor word. */
static void bar_page_fade(Work* wk, bool page2)
{
    // Each part of the two pages keeps its own flag and count. They all follow the same cursor
    // word, so they start and end their fades together.
    s32& open = wk->lw[PAGE_WORD];
    s32& n = wk->lw[FADE_WORD];
    const bool want = lobby_cursor() != 0;
    // Compares the wanted page with the one last aimed at, so the count is loaded only on a
    // change. A change during a fade loads it again with the full 16.
    if (want != (open != 0)) {
        open = want;
        n = (s32)FADE_STEPS;
    }
    // The test on n > 0 makes this a single event at the end of a fade; at rest wait_cnt2 is left
    // alone for others to use.
    if (n > 0 && --n == 0) Sys->wait_cnt2 = 0;
    const f32 t = (f32)(FADE_STEPS - n) / FADE_STEPS; /* 0 .. 1 into the new state */
    // Opening with n at 12 gives t = 4 / 16 = 0.25, so page 2 stands at 0.25 and page 1 at 0.75.
    // The two always add up to 1.
    const f32 in = open ? t : 1.0f - t;               /* how far page 2 is shown */
    wk->trnsl = page2 ? in : 1.0f - in;
}

static void bar_part_main(Work* wk)
{
    const s32 i = wk->param;
    const Work* base = wk->parent;
    // The parts follow the base's own switch, so they stay hidden through its first wait; a part
    // without a base is hidden as well.
    wk->disp_on = base && base->disp_on;
    if (i < BAR_ARROW) {
        bar_page_fade(wk, i >= BAR_P2);
    } else if (i == BAR_SIDE) {
        wk->pos[0] = Sys->sub_step2 ? -3.89f : 3.89f;
    } else if (i == BAR_SCROLL) {
        wk->rot[2] = lobby_cursor() != 0 ? 0x8000 : 0;
        s32& c = wk->lw[WAIT_WORD];
        // The count runs 0 to 99 and the offset from -1.0 to -0.01, so the texture moves by one
        // whole unit in 100 frames and starts over.
        if (++c > 99) c = 0;
        lobby_uv_move(wk->model, lobby_obj(155), 0.0f, (f32)c * 0.01f - 1.0f);
    } else {
        // The arrows and the tag fade in while the cursor word is set and out while it is 0. The
        // step is added on every frame, even after the fade is done, so the limits below are what
        // hold the value at 0 or 1.
        const f32 d = lobby_cursor() != 0 ? 1.0f / FADE_STEPS : -1.0f / FADE_STEPS;
        wk->trnsl += d;
        if (wk->trnsl < 0.0f) wk->trnsl = 0.0f;
        if (wk->trnsl > 1.0f) wk->trnsl = 1.0f;
    }
}

static const LobbyKind frame_kind_tbl[FK_KINDS] = {
    {{frame_part_init, nullptr, nullptr, nullptr}},
    {{frame_globe_init, frame_globe_main, nullptr, nullptr}},
    {{frame_title_init, frame_title_main, nullptr, nullptr}},
    {{frame_cursor_init, frame_cursor_main, nullptr, nullptr}},
    {{bar_init, bar_main, nullptr, nullptr}},
    {{bar_part_init, bar_part_main, nullptr, nullptr}},
};

static void dm0d_frame_move(Work* wk)
{
    lobby_run(wk, frame_kind_tbl, FK_KINDS);
}

Work* dm0d_frame_set(s32 kind, s32 sub, s32 variant)
{
    return lobby_set(nullptr, LOBBY_TAIL, dm0d_frame_move, kind, sub, variant);
}

void dm0d_frame_all_set()
{
    for (s32 i = 0; i < 11; i++) dm0d_frame_set(FK_PART, i, 0);
    dm0d_frame_set(FK_GLOBE, 0, 0);
    dm0d_frame_set(FK_TITLE, 0, 0);
    dm0d_frame_set(FK_CURSOR, 0, 0);
}

void dm0d_bar_set()
{
    dm0d_frame_set(FK_BAR, 0, 0);
}

/* ---- the backdrop ---- */

static void dm0d_still_move(Work*) {}

// The work's move routine is empty, so whatever the plane needs must be set here. The result is
// null when no work could be made.
static Work* still_set(s32 model, f32 z)
{
    Work* wk = lobby_set(nullptr, LOBBY_TAIL, dm0d_still_move, 0, 0, 0);
    if (!wk) return nullptr;
    lobby_model(wk, model);
    lobby_pos(wk, 0.0f, 0.0f, z);
    wk->scale[0] = 12.0f;
    wk->scale[1] = 30.0f;
    wk->disp_on = 1;
    return wk;
}

void dm0d_back_set(s32 position)
{
    static const s16 back_obj[7] = {69, 70, 73, 74, 75, 76, 122};
    // The list is killed before anything is made, so a screen must set its backdrop first and its
    // windows after.
    work_list_kill(LOBBY_LIST);
    still_set(59, -14.5f);
    still_set(60, -14.4f);
    // A position outside 0 to 6 is allowed and leaves just the two base planes.
    if (position >= 0 && position < 7)
        if (Work* wk = still_set(back_obj[position], -14.3f))
            wk->scale[0] = 8.0f, wk->scale[1] = 20.0f;
    back_color_set2(0xFF00003C, 0xFF800000);
}

/* ---- the yes/no dialog ---- */

enum { YK_BOX, YK_PART, YK_KINDS };
// In the order of the model list in yesno_box_init, which makes the parts by index.
enum { YP_ANSWERS, YP_CURSOR, YP_TOP };
// The step is a tenth of the way from yes to no, so a full slide takes the 10 frames that
// yesno_part_main counts.
static const f32 YES_X = 0.0f, NO_X = 4.7f, YN_STEP = 0.47f;

static void dm0d_yesno_move(Work* wk);

// The box starts with no width and opens over 20 frames. It stands at x = -2.35, so the cursor's
// two places, 0 and 4.7 from the box, come out evenly on both sides of the centre.
static void yesno_box_init(Work* wk)
{
    lobby_model(wk, 230);
    lobby_pos(wk, -2.35f, -4.0f, -10.5f);
    wk->disp_flags = LD_SCALE;
    wk->scale[0] = 0.0f;
    wk->disp_on = 1;
    wk->timer = 20;
    static const s16 m[3] = {266, 307, 231};
    for (s32 i = 0; i < 3; i++)
        if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_yesno_move, YK_PART, i, 0)) {
            c->parent_matrix = &wk->matrix;
            lobby_model(c, m[i]);
            c->disp_flags = LD_SCALE;
        }
    lobby_next(wk);
}

static void yesno_box_main(Work* wk)
{
    // A negative answer is the signal to close, and it works even while the box is still opening.
    if (yesno_ans < 0) {
        lobby_off(wk);
        return;
    }
    if (wk->timer > 0) {
        wk->scale[0] += 0.05f;
        // Twenty steps of 0.05 only come near 1.0 in floating point, so the last one sets it
        // exactly. Clearing yesno_slide marks the opening as finished.
        if (--wk->timer == 0) wk->scale[0] = 1.0f, yesno_slide = 0;
    }
}

static void yesno_part_init(Work* wk)
{
    wk->disp_on = 1;
    if (wk->param == YP_CURSOR) {
        // Remembers the answer the cursor starts on, so an answer of 0 or 1 already set at the
        // start causes no slide.
        wk->lw[WAIT_WORD] = yesno_ans;
        lobby_pos(wk, yesno_ans == 1 ? NO_X : YES_X, 0.0f, 0.02f);
    } else {
        lobby_pos(wk, 2.35f, wk->param == YP_TOP ? 1.0f : 0.0f, 0.01f);
        wk->scale[0] = 2.0f;
    }
    lobby_next(wk);
}

/* The cursor slides 0.47 a frame toward the current answer for 10 frames from its last
   change, then stands on it. */
static void yesno_part_main(Work* wk)
{
    if (wk->param != YP_CURSOR) return;
    // Anything but 1 counts as yes here, so only two places are possible.
    const s32 a = yesno_ans == 1 ? 1 : 0;
    if (a != wk->lw[WAIT_WORD]) {
        wk->lw[WAIT_WORD] = a;
        wk->timer = 10;
        // Stays set until the 10 frames are over, so other code can tell that the cursor is
        // moving.
        yesno_slide = 1;
    }
    const f32 target = a ? NO_X : YES_X;
    if (wk->timer > 0) {
        wk->pos[0] += a ? YN_STEP : -YN_STEP;
        // Holds the cursor at its goal when it turns back early. Four frames toward no bring it to
        // 1.88; turned back, it reaches 0 after four frames and must wait there for the other six.
        if ((a && wk->pos[0] > target) || (!a && wk->pos[0] < target)) wk->pos[0] = target;
        if (--wk->timer == 0) wk->pos[0] = target, yesno_slide = 0;
    }
    wk->trnsl = lobby_pulse(wk, a);
}

static const LobbyKind yesno_kind_tbl[YK_KINDS] = {
    {{yesno_box_init, yesno_box_main, nullptr, nullptr}},
    {{yesno_part_init, yesno_part_main, nullptr, nullptr}},
};

static void dm0d_yesno_move(Work* wk)
{
    lobby_run(wk, yesno_kind_tbl, YK_KINDS);
}

// Only the box is set here; its init makes the answers, the cursor and the top line.
void dm0d_yesno_set()
{
    lobby_set(nullptr, LOBBY_TAIL, dm0d_yesno_move, YK_BOX, 0, 0);
}

/* ---- the challenge dialog ---- */

enum { AK_HEAD, AK_TEXT, AK_CURSOR, AK_MSG, AK_VS, AK_KINDS };
static const f32 ask_cursor_pos[2][2] = {{-3.0f, -2.0f}, {3.0f, -2.0f}};

static void dm0d_ask_move(Work* wk);

// Gives each part the same depth and an x scale of 3. A caller that wants another width must test
// for null first.
static Work* ask_part(Work* head, s32 kind, s32 model, f32 x, f32 y)
{
    Work* wk = lobby_set(head, LOBBY_BEHIND, dm0d_ask_move, kind, 0, 0);
    if (!wk) return nullptr;
    lobby_model(wk, model);
    lobby_pos(wk, x, y, -12.8f);
    wk->scale[0] = 3.0f;
    wk->disp_on = 1;
    return wk;
}

static void ask_head_init(Work* wk)
{
    lobby_model(wk, 279);
    lobby_pos(wk, 0.0f, 0.0f, -15.0f);
    wk->scale[0] = 8.0f;
    wk->scale[1] = 8.0f;
    wk->disp_on = 1;
    ask_part(wk, AK_TEXT, 280, 0.0f, 2.0f);
    ask_part(wk, AK_TEXT, 281, 0.0f, 0.6f);
    // Made at 0, 0 because ask_cursor_main puts it at the current choice.
    if (Work* c = ask_part(wk, AK_CURSOR, 285, 0.0f, 0.0f)) c->scale[0] = 2.0f;
    wk->lw[WAIT_WORD] = 0;
    lobby_next(wk);
}

// Acts on a change of net_wait, not on its value, so a message is made once however long the value
// lasts. Going from 0 to 1 makes model 282 and the opponent part; going to 2 makes model 283.
// Other values are only remembered.
static void ask_head_main(Work* wk)
{
    const s32 w = net_wait;
    if (w == wk->lw[WAIT_WORD] || (w != 1 && w != 2)) {
        wk->lw[WAIT_WORD] = w;
        return;
    }
    wk->lw[WAIT_WORD] = w;
    ask_part(wk, AK_MSG, 281 + w, 0.0f, 1.0f);
    if (w == 1)
        if (Work* c = ask_part(wk, AK_VS, 56, 0.0f, -1.2f)) c->scale[0] = 5.0f;
}

// Hides the question as soon as a wait begins. Nothing here turns it on again, so a new question
// needs a new dialog.
static void ask_text_main(Work* wk)
{
    if (net_wait) wk->disp_on = 0;
}

static void ask_cursor_main(Work* wk)
{
    if (net_wait) {
        lobby_off(wk);
        return;
    }
    const s32 c = lobby_index(net_cursor_no, 2);
    wk->pos[0] = ask_cursor_pos[c][0];
    wk->pos[1] = ask_cursor_pos[c][1];
    wk->trnsl = lobby_pulse(wk, c);
}

// Text is not kept between frames, so the opponent's name and key are drawn again on each run. The
// name is limited to one byte less than its array.
static void ask_vs_main(Work*)
{
    lobby_str(240, 212, 12.1f, LC_WHITE, net_vs_handle, (s32)sizeof net_vs_handle - 1);
    lobby_str(261, 244, 12.1f, LC_WHITE, net_vs_key, 8);
}

static const LobbyKind ask_kind_tbl[AK_KINDS] = {
    {{ask_head_init, ask_head_main, nullptr, nullptr}},
    {{nullptr, ask_text_main, nullptr, nullptr}},
    {{nullptr, ask_cursor_main, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr, nullptr}},
    {{nullptr, ask_vs_main, nullptr, nullptr}},
};

static void dm0d_ask_move(Work* wk)
{
    lobby_run(wk, ask_kind_tbl, AK_KINDS);
}

void dm0d_ask_set()
{
    lobby_set(nullptr, LOBBY_TAIL, dm0d_ask_move, AK_HEAD, 0, 0);
}

/* ---- the login screen ---- */

enum { PASS_PARTS = 14, PASS_CURSOR = 10, PASS_TEXT = 13 };
/* part -> model, x, y, z, scale */
static const LobbyPart pass_parts[PASS_PARTS] = {
    {288, 0.0f, 0.0f, -15.4f, 9.0f, 12.0f},  {289, 0.0f, 5.4f, -15.3f, 5.0f, 1.2f},
    {290, -6.0f, 2.32f, -15.3f, 2.0f, 1.0f}, {291, -6.0f, 0.19f, -15.3f, 2.0f, 1.0f},
    {292, 3.0f, 2.32f, -15.35f, 5.0f, 1.0f}, {293, 1.0f, 0.19f, -15.35f, 3.0f, 1.0f},
    {156, -8.0f, -3.0f, -15.3f, 1.0f, 1.0f}, {157, 0.0f, -3.0f, -15.3f, 1.0f, 1.0f},
    {158, 8.0f, -3.0f, -15.3f, 1.0f, 1.0f},  {159, 0.0f, -5.4f, -15.3f, 6.0f, 1.0f},
    {160, 6.68f, 2.32f, -15.2f, 1.9f, 1.1f}, {161, -10.0f, 5.4f, -15.3f, 1.0f, 1.0f},
    {164, 10.0f, 5.4f, -15.3f, 1.0f, 1.0f},  {165, 0.0f, -7.0f, -15.3f, 4.0f, 0.6f},
};
// x, y and the two scales for each field. The first row repeats part 10's own values in
// pass_parts, so the cursor does not jump when it starts on the first field.
static const f32 pass_cursor_tbl[2][4] = {{6.68f, 2.32f, 1.9f, 1.1f}, {-0.96f, 0.19f, 0.9f, 1.1f}};

static void pass_init(Work* wk)
{
    lobby_part_put(wk, &pass_parts[lobby_index(wk->param, PASS_PARTS)]);
    lobby_next(wk);
}

// Twelve of the fourteen parts do nothing after init. Part 10 moves to the chosen field, and part
// 13, besides its own model, draws the two entries.
static void pass_main(Work* wk)
{
    if (wk->param == PASS_CURSOR) {
        const f32* c = pass_cursor_tbl[lobby_index(net_cursor_no, 2)];
        wk->pos[0] = c[0];
        wk->pos[1] = c[1];
        wk->scale[0] = c[2];
        wk->scale[1] = c[3];
    } else if (wk->param == PASS_TEXT) {
        lobby_str(238, 192, 12.0f, LC_BLACK, net_user_id, (s32)sizeof net_user_id - 1);
        char stars[sizeof net_password];
        // Limited to one byte less than the array, so stars, which has the same size, has room for
        // its closing zero even with a full entry.
        const s32 n = (s32)strnlen(net_password, sizeof net_password - 1);
        // Only the length of the password reaches the screen: five characters are drawn as five
        // stars, and an empty entry as nothing.
        memset(stars, '*', n);
        stars[n] = 0;
        lobby_str(238, 250, 12.0f, LC_BLACK, stars, n);
    }
}

// There is a single kind; the parts differ by param alone, which dm0d_pass_set fills with the part
// number.
static const LobbyKind pass_kind_tbl[1] = {{{pass_init, pass_main, nullptr, nullptr}}};

static void dm0d_pass_move(Work* wk)
{
    lobby_run(wk, pass_kind_tbl, 1);
}

void dm0d_pass_set()
{
    for (s32 i = 0; i < PASS_PARTS; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_pass_move, 0, i, 0);
}
} /* namespace GAME_NS */
