/* The three ranking tables (best scores, most wins in a row, score attack), the entry of a
   team after a match, and the ranking screen: five pages of rows in a 3-D scene with the
   team's place marked, shown after a match and by the attract. */
#include "game/ranking.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/obj_uv.h"
#include "game/pad.h"
#include "game/pause.h"
#include "game/pl_main.h"
#include "game/scr.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "sound/dc_adx.h"

#include <cstring>

namespace GAME_NS {

// Keeps sorted ranking tables, enters a team's result by writing a row and swapping it upwards,
// and runs the screen that shows a table. RankingMain and RankDemoMain step through set-up, move
// and end by Sys->sub_step2, then move the scene's works. rank_frame_move counts wait_cnt down and
// raises the reveal stage in wait_cnt4; the pages, marks and dimming read that stage themselves,
// so the stages must come in rising order. A player's score_rank and win_rank index the rows and
// tell the screen which place to mark.
enum {
    KIND_SCORE = 0,
    KIND_WINS = 1,
    KIND_SA = 2,
    REVEAL_NONE = 0,
    REVEAL_PAGES = 1,
    REVEAL_ROWS = 2,
    REVEAL_DONE = 3,
    T_PAGES = 360,
    T_ROWS = 330,
    T_FADE_GAME = 120,
    T_FADE_DEMO = 60,
    ROW_FRAMES = 8,
    SLIDE_FRAMES = 30,
    SW_END = 0x0360,
    GAME_STEP_CONT = 3,
    PLACE_START = 20,
    PAGE_START = 7,
};

/* ---- the tables ------------------------------------------------------------------------- */

static const u8 rank_def_chr[RANK_ENTRY_MAX][3] = {
    {23, 19, 0}, {22, 20, 2}, {15, 21, 1},  {9, 18, 5},  {8, 17, 34},  {10, 16, 4}, {7, 18, 2},
    {12, 20, 5}, {14, 21, 4}, {13, 21, 1},  {23, 22, 6}, {17, 16, 19}, {11, 8, 10}, {20, 21, 18},
    {15, 7, 9},  {34, 5, 2},  {12, 13, 14}, {0, 1, 4},   {23, 22, 15}, {0, 1, 2},   {19, 21, 20},
};

// Letters take codes 0 to 25, digits 28 to 37 and the signs the codes between and after: '7' gives
// 35. Whatever has no code, lower-case letters included, becomes the star.
u8 rank_chr_code(s32 c)
{
    if (c >= 'A' && c <= 'Z') return (u8)(c - 'A');
    if (c >= '0' && c <= '9') return (u8)(28 + c - '0');
    switch (c) {
    case '.':
        return 26;
    case ',':
        return 27;
    case '!':
        return 38;
    case '?':
        return 39;
    case '@':
        return 40;
    case ' ':
        return 41;
    default:
        return RANK_FONT_STAR;
    }
}

// Packs the decimal digits into nibbles, so 1234 becomes 0x1234. Digits past the eighth are
// dropped, which is why callers split off the hundred millions first.
static u32 bcd_of(u32 n)
{
    u32 r = 0;
    for (int shift = 0; shift < 32 && n; shift += 4, n /= 10) r |= (n % 10) << shift;
    return r;
}

// Builds a table already in falling order, which rank_move_up relies on. Place 2 gets 190000000
// points, held as 0x90000000 in score[0] and 1 in score[1], with 9 wins and a time of 10:10; place
// 7 gets 11:00. The last place has no score or wins and the time 99:00.
void rank_def_set(RankEntry* table, const char* const* names)
{
    for (int i = 0; i < RANK_ENTRY_MAX; i++) {
        RankEntry& e = table[i];
        const u32 place = (u32)i + 1;
        memset(&e, 0, sizeof e);
        e.place = (u8)place;
        for (int m = 0; m < 3; m++) {
            e.chr[m] = rank_def_chr[i][m];
            e.assist[m] = (u8)m;
        }
        e.wins = (u8)(place <= 8 ? 11 - place : place <= 20 ? 2 : 0);
        if (place == RANK_ENTRY_MAX) {
            e.time[0] = 99;
        } else if (place <= 6) {
            e.time[0] = 10;
            e.time[1] = (u8)(10 * (place - 1));
        } else {
            e.time[0] = (u8)(4 + place);
        }
        const char* n = names[i];
        for (int k = 0; k < 4; k++) e.name[k] = rank_chr_code(n[k] ? n[k] : ' ');
        const u32 score = place == RANK_ENTRY_MAX ? 0 : 200000000u - 10000000u * (place - 1);
        e.score[0] = bcd_of(score % 100000000u);
        e.score[1] = bcd_of(score / 100000000u);
    }
}

// entry_fill leaves a new row's name as stars; a name still starting with three of them gets the
// default letters, and its fourth code is kept.
void rank_name_def(RankEntry* table)
{
    for (int i = 0; i < RANK_ENTRY_MAX; i++) {
        u8* n = table[i].name;
        if (n[0] == RANK_FONT_STAR && n[1] == RANK_FONT_STAR && n[2] == RANK_FONT_STAR)
            memcpy(n, rank_name_default, 3);
    }
}

/* A card written by anything but this program may hold any byte: the places, characters
   and name codes are used as indexes later, the scores as BCD digits and the times as a
   clock. The name entry's own letters run to LETTER_MAX - 1, so those are kept. */
bool rank_table_ok(const RankEntry* table)
{
    for (int i = 0; i < RANK_ENTRY_MAX; i++) {
        const RankEntry& e = table[i];
        if (e.place < 1 || e.place > RANK_ENTRY_MAX) return false;
        for (u8 c : e.chr)
            if (c > CHAR_LAST) return false;
        for (u8 c : e.name)
            if (c >= LETTER_MAX) return false;
        // Each word holds eight BCD digits, so a nibble above 9 makes the table bad.
        for (u32 w : e.score)
            for (int d = 0; d < 32; d += 4)
                if ((w >> d & 15) > 9) return false;
        if (e.time[0] > 99 || e.time[1] > 59 || e.time[2] > 99) return false;
    }
    return true;
}

/* ---- entering a team -------------------------------------------------------------------- */

static u8& score_index(PlayerWork& p)
{
    return p.entry.score_rank;
}

static u8& win_index(PlayerWork& p)
{
    return p.entry.win_rank;
}

// A side's three members lie two apart in pl_work: side 1 has works 1, 3 and 5. The place is left
// alone, since it belongs to the row and not to the team.
static void entry_fill(RankEntry& e, const PlayerWork& p, s32 side)
{
    for (int m = 0; m < 3; m++) {
        const PlayerWork& w = pl_work[side + 2 * m];
        e.chr[m] = w.kind;
        e.assist[m] = w.assist_type;
    }
    e.ending = Sys->ending;
    e.wins = p.win_cnt;
    /* A clock past 99 minutes would wrap the byte: it stands at 99:59.99. */
    u32 f = p.play_clock;
    if (f >= 100u * 3600u) f = 100u * 3600u - 1;
    // The clock counts 60 frames a second and the last field is hundredths: 3725 frames give
    // 1:02.08.
    e.time[0] = (u8)(f / 3600);
    e.time[1] = (u8)(f / 60 % 60);
    e.time[2] = (u8)(f % 60 * 100 / 60);
    memset(e.name, RANK_FONT_STAR, sizeof e.name);
    e.score[0] = p.score[0];
    e.score[1] = p.score[1];
}

/* Moves the entry at n up while above(entry, the one above) says so; the other side's
   index follows an entry moved down. The final index. */
template <class Above> static s32 rank_move_up(RankEntry* t, s32 n, u8& other, Above above)
{
    // The table was sorted before row n was written, so swapping with the neighbour until the test
    // fails is enough. The place numbers are corrected with each swap, so that row i keeps place i
    // + 1.
    while (n > 0 && above(t[n], t[n - 1])) {
        const RankEntry up = t[n];
        t[n] = t[n - 1];
        t[n - 1] = up;
        t[n].place++;
        t[n - 1].place--;
        if (other == n - 1) other = (u8)n;
        n--;
    }
    return n;
}

// Cuts a larger index to RANK_OUT, the row of a team without a place, so that it can't reach past
// the table.
static s32 index_of(u8 i)
{
    return i > RANK_OUT ? (s32)RANK_OUT : (s32)i;
}

// Writes the team into the row it already holds, or into row RANK_OUT if it has none, then moves
// it up; a team thus keeps one row while its score grows. The high score word is compared first,
// and BCD words compare correctly as plain numbers. An equal score goes above the older one.
void rank_entry(s32 record)
{
    const s32 side = record & 1;
    PlayerWork& p = pl_work[side];
    RankEntry* t = rank_score_table();
    const s32 n = index_of(score_index(p));
    entry_fill(t[n], p, side);
    score_index(p) = (u8)rank_move_up(
        t, n, score_index(pl_work[side ^ 1]), [](const RankEntry& e, const RankEntry& a) {
            return !(e.score[1] < a.score[1] ||
                     (e.score[1] == a.score[1] && e.score[0] < a.score[0]));
        });
}

// Does the same in the wins table, where equal wins also put the newer entry on top.
void vs_rank_entry(s32 record)
{
    const s32 side = record & 1;
    PlayerWork& p = pl_work[side];
    const s32 n = index_of(win_index(p));
    entry_fill(rank_win[n], p, side);
    win_index(p) =
        (u8)rank_move_up(rank_win, n, win_index(pl_work[side ^ 1]),
                         [](const RankEntry& e, const RankEntry& a) { return e.wins >= a.wins; });
}

// Gives the score place counted from 0, or -1 for a team outside the ranking; play_end pays its
// bonus on 0.
s32 rank_no_get(s32 side)
{
    const u8 i = score_index(pl_work[side & 1]);
    return i < RANK_OUT ? i : -1;
}

/* ---- the scene objects ------------------------------------------------------------------ */

/* Authored: the scene stands before the end of the camera's pull-back (path 3), whose eye
   comes to rest at (-29.8, -26.8, 54.2) looking along -z. */
static const u8 rank_bg_obj_tbl[3] = {0, 2, 7};
static const f32 rank_bg_pos_tbl[3][3] = {
    {-29.8f, -26.8f, 36.0f}, {-29.8f, -26.8f, 34.0f}, {-40.0f, -22.0f, 44.0f}};
static const f32 rank_bg_rot_tbl[3][3] = {
    {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 180.0f}, {0.0f, 30.0f, 0.0f}};
static const u32 rank_bg_flags[3] = {2063, 2063, 0x4800};

static const u8 rank_frame_obj_tbl[3] = {4, 5, 6};
static const f32 rank_frame_pos_tbl[3][3] = {
    {-33.0f, -22.0f, 46.0f}, {-33.0f, -31.5f, 46.0f}, {-24.0f, -27.0f, 46.0f}};
/* Frame 2 by the point character's build: small, middle, tall (the final boss). */
static const f32 rank_frame_pos3_tbl[3][3] = {
    {-24.0f, -27.5f, 46.0f}, {-24.0f, -27.0f, 46.0f}, {-24.0f, -26.0f, 45.0f}};

static const u8 rank_mark_obj_tbl[4] = {17, 21, 20, 28};
static const f32 rank_mark_pos_tbl[4][3] = {{-36.0f, -23.5f, 47.0f},
                                            {-33.0f, -23.5f, 46.9f},
                                            {-33.0f, -32.0f, 47.0f},
                                            {-36.0f, -23.5f, 47.0f}};
static const f32 RANK_ROW_STEP = 1.6f;

// Models by page kind: rank_disp_set uses 0 to 4 for the score tables, 5 to 8 for the wins table,
// and 5 to 7 with 10 to 12 for the result page.
static const u8 rank_page_obj_tbl[13] = {8, 10, 12, 15, 14, 8, 10, 12, 15, 14, 31, 29, 30};
static const f32 rank_page_pos_tbl[8][3] = {
    {-60.0f, -23.5f, 46.0f}, {-60.0f, -25.1f, 46.0f}, {-60.0f, -26.7f, 46.0f},
    {-60.0f, -28.3f, 46.0f}, {-60.0f, -29.9f, 46.0f}, {-29.8f, 0.0f, 46.0f},
    {-29.8f, 0.0f, 46.0f},   {-29.8f, 0.0f, 46.0f},
};
// Pages 0 to 4 slide in along x to rows 1.6 apart, the same step as RANK_ROW_STEP, so the marks
// line up with them; pages 5 to 7 come along y instead.
static const f32 rank_page_end_tbl[8][3] = {
    {-33.0f, -23.5f, 46.0f}, {-33.0f, -25.1f, 46.0f}, {-33.0f, -26.7f, 46.0f},
    {-33.0f, -28.3f, 46.0f}, {-33.0f, -29.9f, 46.0f}, {-29.8f, -26.8f, 46.0f},
    {-29.8f, -26.8f, 46.0f}, {-29.8f, -26.8f, 46.0f},
};

// A full turn is 65536, so 180 degrees give 32768. The half is added away from zero because the
// cast cuts towards it.
static s32 deg16(f32 deg)
{
    return (s32)(deg * 65536.0f / 360.0f + (deg < 0 ? -0.5f : 0.5f));
}

// Gives null when no work is free, which the callers must test. The model number is kept in param,
// because rank_uv finds the untouched copy at param + 1.
static Work* rank_obj_new(s32 model, u32 flags, WorkFn* fn)
{
    Work* wk = work_get(nullptr, 5, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->model = obj_model(obj_dm06, model);
    wk->disp_flags = flags;
    for (f32& s : wk->scale) s = 1.0f;
    wk->trnsl = 1.0f;
    for (f32& c : wk->fade_col) c = 1.0f;
    wk->routine = fn;
    wk->param = (u8)model;
    return wk;
}

static void pos_copy(Work* wk, const f32* p)
{
    memcpy(wk->pos, p, sizeof wk->pos);
}

static void rot_set(Work* wk, const f32* r)
{
    for (int i = 0; i < 3; i++) wk->rot[i] = deg16(r[i]);
}

/* Once the rows are done the scene dims to half. */
static void rank_dim(Work* wk)
{
    if (Sys->wait_cnt4 < REVEAL_DONE) return;
    for (f32& c : wk->fade_col)
        if (c > 0.5f) c = c - 0.01f < 0.5f ? 0.5f : c - 0.01f;
}

/* The texture drift against the next model of the file, untouched, of the same layout. */
static void rank_uv(Work* wk, f32 du, f32 dv)
{
    if (void* src = obj_model(obj_dm06, wk->param + 1)) obj_uv_drift(src, wk->model, du, dv);
}

static void rank_bg_turn(Work* wk, s32 dir)
{
    // 256 a frame makes a full turn in 256 frames. The u16 cast wraps both ways: turning back from
    // 0 gives 65280.
    wk->rot[0] = (s32)(u16)(wk->rot[0] + 256 * dir);
    wk->timer = (s16)((wk->timer + 1) % 200);
    rank_uv(wk, 0.0f, 1.0f - (f32)wk->timer * 0.005f);
    rank_dim(wk);
}

static void rank_bg_turn0(Work* wk)
{
    rank_bg_turn(wk, 1);
}

static void rank_bg_turn1(Work* wk)
{
    rank_bg_turn(wk, -1);
}

/* Three flights of 64 frames, 48 units along its own x axis, each from the table place. */
static void rank_bg_fly(Work* wk)
{
    const f32* p = rank_bg_pos_tbl[2];
    const s32 t = ++wk->timer;
    // The work ends after 192 frames; the return keeps the code below from using it once freed.
    if (t >= 3 * 64) {
        work_free(wk);
        return;
    }
    const f32 d = 48.0f * (f32)(t % 64) / 64.0f;
    const f32 a = (f32)wk->rot[1] * 6.2831855f / 65536.0f;
    wk->pos[0] = p[0] + d * __builtin_cosf(a);
    wk->pos[1] = p[1];
    wk->pos[2] = p[2] - d * __builtin_sinf(a);
    rank_dim(wk);
}

Work* rank_bg_set(s32 pos)
{
    GAME_ASSERT(pos >= 0 && pos < 3);
    if (pos < 0 || pos >= 3) return nullptr;
    static WorkFn* const fn[3] = {rank_bg_turn0, rank_bg_turn1, rank_bg_fly};
    Work* wk = rank_obj_new(rank_bg_obj_tbl[pos], rank_bg_flags[pos], fn[pos]);
    if (!wk) return nullptr;
    pos_copy(wk, rank_bg_pos_tbl[pos]);
    rot_set(wk, rank_bg_rot_tbl[pos]);
    if (pos < 2 && wk->model) obj_uv_clear(wk->model);
    return wk;
}

static void rank_frame_main(Work* wk)
{
    if (Sys->interlude_disp) {
        work_free(wk);
        return;
    }
    rank_dim(wk);
}

Work* rank_frame_set(s32 pos)
{
    GAME_ASSERT(pos >= 0 && pos < 3);
    if (pos < 0 || pos >= 3) return nullptr;
    Work* wk = rank_obj_new(rank_frame_obj_tbl[pos], 3103, rank_frame_main);
    if (!wk) return nullptr;
    pos_copy(wk, rank_frame_pos_tbl[pos]);
    if (pos == 2) {
        const u8 c = pl_work[Sys->result_side & 1].kind;
        // CHAR_LAST is tested first, so it gets its own place and the smaller scale instead of
        // joining the kinds from 0x18 up.
        pos_copy(wk, rank_frame_pos3_tbl[c == CHAR_LAST ? 2 : c >= 0x18 ? 1 : 0]);
        if (c == CHAR_LAST)
            for (f32& s : wk->scale) s = 0.75f;
    }
    return wk;
}

// The marks stay hidden until the rows are done. Marks 0 and 3 then travel half the way to the
// camera's eye in 30 frames, mark 1 stretches along x from 1 to 128.2 in the same time, and mark 2
// switches on or off every 30 frames.
static void rank_mark_main(Work* wk)
{
    if (Sys->wait_cnt4 < REVEAL_DONE) return;
    const f32* p = rank_mark_pos_tbl[wk->param2];
    const f32 row_y = p[1] - RANK_ROW_STEP * (f32)wk->dir;
    switch (wk->param2) {
    case 0:
    case 3: { /* rank_mark_slide */
        wk->disp_on = 1;
        if (wk->timer >= SLIDE_FRAMES) return;
        const f32 t = (f32)++wk->timer / (f32)SLIDE_FRAMES;
        const f32 from[3] = {p[0], row_y, p[2]};
        for (int i = 0; i < 3; i++) wk->pos[i] = from[i] + (scr_work.eye[i] - from[i]) * t * 0.5f;
        return;
    }
    case 1: /* rank_mark_grow */
        wk->disp_on = 1;
        if (wk->timer >= SLIDE_FRAMES) return;
        wk->timer++;
        wk->scale[0] = 1.0f + (128.2f - 1.0f) * (f32)wk->timer / (f32)SLIDE_FRAMES;
        return;
    default: /* rank_mark_blink */
        if (++wk->timer >= SLIDE_FRAMES) {
            wk->timer = 0;
            wk->disp_on ^= 1;
        }
        return;
    }
}

Work* rank_mark_set(s32 pos, s32 row)
{
    GAME_ASSERT(pos >= 0 && pos < 4);
    if (pos < 0 || pos >= 4) return nullptr;
    Work* wk = rank_obj_new(rank_mark_obj_tbl[pos], 2079, rank_mark_main);
    if (!wk) return nullptr;
    wk->disp_on = 0;
    wk->param2 = (u8)pos;
    wk->dir = (u8)(row < 0 ? 0 : row % 5);
    wk->timer2 = SLIDE_FRAMES;
    const f32* p = rank_mark_pos_tbl[pos];
    wk->pos[0] = p[0];
    wk->pos[1] = p[1] - RANK_ROW_STEP * (f32)wk->dir;
    wk->pos[2] = p[2];
    return wk;
}

// From REVEAL_PAGES on, a page moves from its start to its end place in 30 frames, and its texture
// drifts only after it has arrived.
static void rank_page_main(Work* wk)
{
    rank_dim(wk);
    if (Sys->wait_cnt4 < REVEAL_PAGES) return;
    const s32 i = wk->param2;
    if (wk->timer < SLIDE_FRAMES) {
        wk->disp_on = 1;
        const f32 t = (f32)++wk->timer / (f32)SLIDE_FRAMES;
        for (int k = 0; k < 3; k++)
            wk->pos[k] =
                rank_page_pos_tbl[i][k] + (rank_page_end_tbl[i][k] - rank_page_pos_tbl[i][k]) * t;
        return;
    }
    if (i < 2) {
        wk->timer2 = (s16)((wk->timer2 + 1) % 200);
        const f32 d = (f32)wk->timer2 * 0.005f;
        rank_uv(wk, d, d);
    } else if (i == 2) {
        // The scroll follows the row counters that rank_frame_move keeps, 64 steps for eight rows
        // of 8 frames. Row count 7 with 4 frames gone gives 60 / 64, and the next wrap starts
        // again from 0.
        rank_uv(wk, 0.0f, (f32)(Sys->wait_cnt3 + Sys->wait_cnt2 * 8) / 64.0f);
    }
}

Work* rank_page_set(s32 index, s32 kind)
{
    GAME_ASSERT(index >= 0 && index < 8 && kind >= 0 && kind < 13);
    if (index < 0 || index >= 8 || kind < 0 || kind >= 13) return nullptr;
    Work* wk = rank_obj_new(rank_page_obj_tbl[kind], 2063, rank_page_main);
    if (!wk) return nullptr;
    wk->disp_on = 0;
    wk->param2 = (u8)index;
    pos_copy(wk, rank_page_pos_tbl[index]);
    if (index < 4 && wk->model) obj_uv_clear(wk->model);
    return wk;
}

/* ---- the screen ------------------------------------------------------------------------- */

PlayerWork& rank_pl()
{
    return pl_work[Sys->result_side & 1];
}

s32 rank_index()
{
    PlayerWork& p = rank_pl();
    return index_of(Sys->rank_kind == KIND_WINS ? win_index(p) : score_index(p));
}

/* The scene up to its frames: the screen's counters, the lights, the ranking's models, the
   camera's pull-back, the backgrounds and the three frames. */
void rank_scene_set()
{
    // Raising sub_step2 here is what makes the next call run the move step instead of the set-up.
    // The works are cleared before the scene's own are made, or these would be lost.
    Sys->sub_step2++;
    Sys->sub_step3 = PLACE_START;
    Sys->wait_cnt = RANK_SCREEN_TIME;
    Sys->wait_cnt2 = PAGE_START;
    Sys->wait_cnt3 = 0;
    Sys->wait_cnt4 = REVEAL_NONE;
    work_init();
    light_init();
    light_dir_set(light_dir);
    light_amb_set(1.0f);
    bright_init();
    Palette_Init();
    Texture_Init();
    TexLoad(10);

    scr_work_init();
    ScrWork& s = scr_work;
    s.program = 1;
    s.path_no = 3;
    s.view_angle = 90.0f;
    s.eye[0] = s.eye[1] = s.eye[2] = 0.0f;
    s.target[0] = s.target[1] = 0.0f;
    s.target[2] = -1.0f;
    s.shift = 0.0f;
    s.twist = 0;

    rank_bg_set(0);
    rank_bg_set(2);
    for (s32 f = 0; f < 3; f++) rank_frame_set(f);
}

/* The marks of the place at index (the first place has a mark of its own). */
void rank_mark_place(s32 a)
{
    // A page has five rows, so index 7 is marked on row 2.
    rank_mark_set(a == 0 ? 3 : 0, a % 5);
    rank_mark_set(1, a % 5);
}

/* The scene's white fog and the texture requests of its rows. */
void rank_scene_light()
{
    vs_sys_work.freeze = 0;
    back_color_set(0xFFFFFFFFu);
    fog_work.on = 1;
    fog_work.n = 128;
    fog_work.density = 9000.0f;
    fog_work.r = fog_work.g = fog_work.b = 255;
    fog_set();
    tex_req_set(11);
    for (s32 row = 0; row < 8; row++) rank_tex_set(-1, row);
}

/* The attract's team is the top entry of the table shown. */
void rank_demo_team(s32 kind)
{
    // Works alternate between the sides while a team lies together: works 0, 2, 4 go to entries 0
    // to 2 and works 1, 3, 5 to entries 3 to 5.
    for (s32 i = 0; i < 6; i++) vs_sys_work.team[(i & 1) * 3 + i / 2] = &pl_work[i];
    const RankEntry& top = rank_table(kind)[0];
    for (s32 m = 0; m < 3; m++) pl_work[2 * m].kind = top.chr[m];
    PlayerWork& p = pl_work[0];
    p.score[0] = top.score[0];
    p.score[1] = top.score[1];
    p.win_cnt = top.wins;
    // Index 0 makes rank_index answer with the top entry, so the first place is the one marked.
    p.entry.score_rank = p.entry.win_rank = 0;
}

/* The place row where the count stops in the game: the top of the team's page, less 2. */
static s32 rank_stop_place()
{
    const s32 a = rank_index();
    // Whole division finds the page's first index: 7 gives 5, so the count stops at 3. A team
    // without a place is treated as index 0 and stops at -2.
    return (a >= RANK_OUT ? 0 : a) / 5 * 5 - 2;
}

static void rank_rows_done(bool demo)
{
    Sys->wait_cnt4 = REVEAL_DONE;
    if (demo) return;
    if (vs_sys_work.winner < 0)
        na_req(41);
    else if (Sys->human_sides)
        na_req(45);
    else
        na_req(Sys->entry_flag ? 45 : 46);
}

static void rank_frame_move(bool demo)
{
    // After a match, a side that takes part may end the screen early, but not before the pages are
    // revealed. If no side is human, the sides in Sys->players are asked instead. The attract has
    // no such exit and runs until the count is 0.
    if (!demo) {
        Sys->game_on = Sys->human_sides == 0;
        const u8 sides = Sys->human_sides ? Sys->human_sides : Sys->players;
        for (s32 side = 0; side < 2; side++)
            if ((sides & (1u << side)) && (sw_work[side].now & SW_END) &&
                Sys->wait_cnt4 != REVEAL_NONE) {
                Sys->sub_step2++;
                return;
            }
    }
    const s16 t = --Sys->wait_cnt;
    if (t <= 0) Sys->sub_step2++;
    // The pages need 30 frames to slide in, which is just the gap between T_PAGES and T_ROWS; a
    // smaller gap would start the rows while the pages still move.
    if (t == T_PAGES) Sys->wait_cnt4 = REVEAL_PAGES;
    if (t == T_ROWS) Sys->wait_cnt4 = REVEAL_ROWS;
    if (t == (demo ? T_FADE_DEMO : T_FADE_GAME)) fade_out_set(0, 20);
    // At most 22 rows are counted, from 19 down to -2, which takes 176 frames and ends with
    // wait_cnt at 155, ahead of both fades. A slower ROW_FRAMES has to keep within that room.
    if (Sys->wait_cnt4 == REVEAL_ROWS && ++Sys->wait_cnt3 >= ROW_FRAMES) {
        Sys->wait_cnt3 = 0;
        // The eight texture rows are used as a ring. The count starts at 7, so the first step
        // wraps it to 0 and puts place 19 in row 7; place 18 follows in row 6.
        Sys->wait_cnt2 = (s16)((Sys->wait_cnt2 + 1) & 7);
        Sys->sub_step3--;
        tex_req_set(11);
        rank_tex_set((s8)Sys->sub_step3, 7 - Sys->wait_cnt2);
        // The place is read as s8 because the count runs below 0. The test is for equality, so the
        // stop has to be a value the count really reaches.
        if ((s8)Sys->sub_step3 == (demo ? -2 : rank_stop_place())) rank_rows_done(demo);
    }
    scr_move();
    light_dummy();
    fog_set();
}

static void ranking_move()
{
    rank_frame_move(false);
}

static void sound_off()
{
    sound_all_off();
    se_all_off();
    stream_stop();
}

// Clears the sub steps for whatever follows, and moves the step on itself only when no side is
// human.
static void ranking_end()
{
    Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    if (Sys->human_sides == 0) Sys->step = GAME_STEP_CONT;
    sound_off();
}

static void (*const ranking_jmp[])() = {ranking_init, ranking_move, ranking_end};

// While Sys->entering is set, the screen's own count stands still; its works keep moving unless
// interlude_disp is set. Otherwise the step runs before the works, so they see a new reveal stage
// in the same frame.
void RankingMain()
{
    if (Sys->entering) {
        if (!Sys->interlude_disp) work_list_move(5);
        Sound_Heart();
    } else {
        const u8 s = Sys->sub_step2;
        GAME_ASSERT(s < 3);
        if (s < 3) ranking_jmp[s]();
        work_list_move(5);
        work_list_move(11);
    }
    SysTransSet(disp_front_stage2);
}

/* ---- the attract's ranking -------------------------------------------------------------- */

static void rank_demo_move()
{
    rank_frame_move(true);
}

static void rank_demo_end()
{
    Sys->mode = 1;
    Sys->step = Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    // rank_demo_init takes this count modulo 3, so the next showing has the next table.
    Sys->entry_kind++;
    work_init();
    sound_off();
}

static void (*const rank_demo_jmp[])() = {rank_demo_init, rank_demo_move, rank_demo_end};

void RankDemoMain()
{
    const u8 s = Sys->sub_step2;
    GAME_ASSERT(s < 3);
    if (s < 3) rank_demo_jmp[s]();
    work_list_move(5);
    work_list_move(11);
    SysTransSet(disp_front_stage2);
}
} /* namespace GAME_NS */
