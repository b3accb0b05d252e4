/* The lobby's three-way selection box, the match board of the two sides with their records
   in digit models, the player's data page and the record page with its five turning items. */
#include "game/dm0d.h"

#include "game/font.h"
#include "game/home_menu.h"
#include "game/net.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/vms.h"

#include <cstdio>

namespace GAME_NS {
// Rank models run downward from RANK0, so rank 3 is model 112, while digit models run upward from
// DIGIT0, so 7 is model 255. The last three index a Work's lw words. The match board reuses two of
// them: CURSOR_WORD holds an element's index in its list, and STATE_WORD the number whose digits
// are being put.
enum { RANK0 = 115, DIGIT0 = 248, STATE_WORD = 3, CURSOR_WORD = 4, COUNT_WORD = 5 };

// Holds v to 0 .. max; a negative v gives 0 whatever max is.
static s32 cap(s32 v, s32 max)
{
    return v < 0 ? 0 : v > max ? max : v;
}

/* ---- the three-way selection ---- */

enum { SK_CTRL, SK_BOX, SK_LABEL, SK_KINDS };
// SS_IN slides the box up, SS_CHOOSE takes input, SS_HOLD plays the decision for 30 frames and
// SS_OUT slides the box away.
enum { SS_IN, SS_CHOOSE, SS_HOLD, SS_OUT };
// One control record, three boxes and three labels. Keep this in step with what sel_ctrl_init
// makes, since dm0d_sel_set tests it before opening.
enum { SEL_RECORDS = 7 };
// Choice i's box and label share this x, measured from the control record.
static const f32 sel_x[3] = {-7.0f, 0.0f, 7.0f};
/* distance from the cursor -> colour, z of a box, z of a label */
static const f32 sel_dist_tbl[3][3] = {
    {1.0f, -10.1f, -10.0f}, {0.6f, -10.2f, -10.05f}, {0.4f, -10.3f, -10.1f}};

static void dm0d_sel_move(Work* wk);

// Starts the control 3.0 below its resting height and makes its six children. They are made last
// first, since each goes in behind the owner: the list then runs box 0, label 0, box 1 and so on.
static void sel_ctrl_init(Work* wk)
{
    lobby_pos(wk, 0.0f, -3.0f, 0.0f);
    for (s32 i = 2; i >= 0; i--)
        for (s32 k : {SK_LABEL, SK_BOX})
            if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_sel_move, k, i, 0)) {
                // Positions are relative to the control through its matrix, so sliding the control
                // carries the boxes and labels with it.
                c->parent_matrix = &wk->matrix;
                lobby_model(c, (k == SK_BOX ? 116 : 215) + i);
                lobby_pos(c, sel_x[i], 0.0f, sel_dist_tbl[0][k == SK_BOX ? 1 : 2]);
                c->scale[0] = k == SK_BOX ? 3.0f : 2.0f;
                c->scale[1] = k == SK_BOX ? 2.0f : 1.0f;
                c->disp_on = 1;
            }
    na_req(57);
    lobby_next(wk);
}

// Runs the selection's states. From the start height of -3.0, steps of 0.4 take eight frames: the
// seventh reaches -0.2 and the eighth passes 0 and is set to it. A close request counts while
// sliding in or choosing, but is ignored during the hold, so a decision once made stands.
static void sel_ctrl_main(Work* wk)
{
    s32& st = wk->lw[STATE_WORD];
    const bool close = cancel_ck() || sel_close_flag;
    switch (st) {
    case SS_IN:
        wk->pos[1] += 0.4f;
        if (wk->pos[1] >= 0.0f) wk->pos[1] = 0.0f, st = SS_CHOOSE;
        // Tested after the arrival check, so a close on the very frame the box arrives still wins
        // over SS_CHOOSE.
        if (close) st = SS_OUT;
        break;
    case SS_CHOOSE:
        // Closing is tested before deciding: with both in one frame the box closes and sel_ans
        // keeps the 0 from dm0d_sel_set.
        if (close) {
            st = SS_OUT;
        } else if (decide_ck()) {
            // Stored as 1 to 3, because 0 stands for no choice; cursor 2 gives 3.
            sel_ans = (s16)(wk->lw[CURSOR_WORD] + 1);
            wk->timer = 30;
            st = SS_HOLD;
        } else {
            wk->lw[CURSOR_WORD] = lr_select_loop(menu_sw_get(3), wk->lw[CURSOR_WORD], 2);
        }
        break;
    case SS_HOLD:
        if (--wk->timer <= 0) st = SS_OUT;
        break;
    // SS_OUT: down by 0.4 a frame until -3.0 is reached or passed.
    default:
        wk->pos[1] -= 0.4f;
        if (wk->pos[1] <= -3.0f) {
            // Cleared only when the slide is over, well after sel_ans was written. Code that waits
            // for sel_on to drop can then read sel_ans: 0 for a cancel, else the choice.
            sel_on = 0;
            lobby_off(wk);
        }
        break;
    }
}

// Main routine of both boxes and labels. It keeps no choice of its own but reads the cursor and
// the state from the control's words each frame, so it depends on the parent being alive; lobby
// elements go to their off phase when the parent is gone.
static void sel_part_main(Work* wk)
{
    const Work* ctrl = wk->parent;
    const s32 cur = ctrl->lw[CURSOR_WORD], i = wk->param;
    const bool deciding = ctrl->lw[STATE_WORD] == SS_HOLD;
    const bool box = wk->kind == SK_BOX;
    s32& a = wk->lw[COUNT_WORD];
    if (i == cur) {
        // An angle in degrees, wrapped at 360. At 8 a frame a turn takes 45 frames; the chosen box
        // speeds up to 28, about 13 frames a turn, while the decision is held.
        a = (a + (box && deciding ? 28 : 8)) % 360;
        if (box) {
            lobby_grey(wk, 1.0f);
            // Red alone swings, between 0.6 and 1.0. This has to follow lobby_grey, which would
            // otherwise overwrite it.
            wk->fade_col[0] = 0.8f - 0.2f * nlSin(lobby_deg(a));
        } else {
            // The label's width swings between 2.0 and 2.4.
            wk->scale[0] = 2.0f * (1.1f + 0.1f * nlCos(lobby_deg(a)));
        }
        return;
    }
    // With three choices and the cursor among them, d is 1 or 2 here, a valid row of sel_dist_tbl.
    const s32 d = i > cur ? i - cur : cur - i;
    lobby_grey(wk, sel_dist_tbl[d][0]);
    if (!deciding) {
        wk->pos[2] = sel_dist_tbl[d][box ? 1 : 2];
        return;
    }
    // At 0.4 a frame a label needs about 25 frames to reach its floor and a box 27, so both are
    // down before the 30 frames of SS_HOLD run out.
    const f32 floor = box ? -10.54f : -10.0f; /* they sink out of the box */
    wk->pos[1] -= 0.4f;
    if (wk->pos[1] < floor) wk->pos[1] = floor;
}

static const LobbyKind sel_kind_tbl[SK_KINDS] = {
    {{sel_ctrl_init, sel_ctrl_main, nullptr, nullptr}},
    {{nullptr, sel_part_main, nullptr, nullptr}},
    {{nullptr, sel_part_main, nullptr, nullptr}},
};

static void dm0d_sel_move(Work* wk)
{
    lobby_run(wk, sel_kind_tbl, SK_KINDS);
}

// Opens the selection. The result comes back through globals: sel_on stays 255 until the box has
// slid out, and sel_ans holds the answer.
void dm0d_sel_set()
{
    // Refuses to open rather than show a box with parts lacking; sel_on and sel_ans are then left
    // as they were.
    if (work_rest_cnt < SEL_RECORDS) return;
    sel_on = 255;
    sel_ans = 0;
    lobby_set(nullptr, LOBBY_TAIL, dm0d_sel_move, SK_CTRL, 0, 0);
}

/* ---- digit models ---- */

enum { DK_DIGIT = 15 }; /* the kind of a digit child, past every owner's kind */

/* min (value, max) as digit models on the owner's digit children in turn, the most
   significant first; leading zeros are left out unless digits has 0x80, the last digit
   always shows; more than two digits take the small scale. The children after the ones
   used are hidden. */
void board_num_put(Work* wk, s32 value, s32 max, s32 digits, const f32 (*pos)[3], f32 col)
{
    // digits packs two things: bit 0x80 asks for leading zeros, the low seven bits give the count,
    // held to the eight places of d.
    const bool zeros = digits & 0x80;
    const s32 n = cap(digits & 0x7F, 8);
    // max should fit in n digits, since the split below keeps just the lowest n places.
    s32 v = cap(value, max);
    s32 d[8] = {};
    // Filled from the last place backward: 47 in three digits gives 0, 4, 7.
    for (s32 i = n - 1; i >= 0; i--, v /= 10) d[i] = v % 10;
    bool lead = !zeros;
    s32 i = 0;
    // The walk relies on the digit children standing directly behind their owner in the list; it
    // stops at the first record that is not one of them.
    for (Work* c = wk->next; c && c->parent.get() == wk && c->kind == DK_DIGIT; c = c->next) {
        // An owner may carry several numbers. A child's param2 is its number's index, and the
        // owner's STATE_WORD must hold the wanted index before the call.
        if (c->param2 != wk->lw[STATE_WORD]) continue; /* another number's digits */
        if (i >= n) break;
        // lead stays true through the zeros at the front. For 0, 4, 7 the 0 is hidden, the 4 ends
        // the run and the 7 shows; for 0, 0, 0 the test i < n - 1 keeps the last one visible.
        lead = lead && d[i] == 0 && i < n - 1;
        c->disp_on = !lead;
        lobby_model(c, DIGIT0 + d[i]);
        lobby_pos(c, pos[i][0], pos[i][1], pos[i][2]);
        c->scale[0] = c->scale[1] = n > 2 ? 0.35f : 0.5f;
        lobby_grey(c, col);
        i++;
    }
}

/* ---- the match board ---- */

enum : u8 {
    // The low four bits are left free for the side, which takes bit 0. No kind may be 0, as a zero
    // kind_side ends the list.
    BK_RANK = 0x10,
    BK_HANDLE = 0x20,
    BK_PART = 0x30,
    BK_FACE = 0x40,
    BK_RECORD = 0x50,
    BK_COUNT = 0x60,
    BK_DECIDED = 0x70,
    BK_STILL2 = 0x80,
    BK_CURSOR = 0x90,
    BK_BACK = 0xA0,
    BK_POINTS = 0xC0,
};
// A model of 0 means the element draws no model itself: it prints text or owns digit children. For
// a handle, x is the text's screen x, not a model position.
struct BoardItem {
    u8 kind_side; /* kind << 4 | side */
    s16 model;
    f32 x, y, z;
};
/* layout -> its elements; a zero kind ends the list */
static const BoardItem board_list0[] = {
    {BK_BACK, 201, 0.0f, 0.0f, -14.0f},
    {BK_PART | 0, 127, -6.0f, 1.0f, -15.4f},
    {BK_PART | 1, 128, 6.0f, 1.0f, -15.4f},
    {BK_RANK | 0, RANK0, -9.6f, 5.4f, -15.2f},
    {BK_RANK | 1, RANK0, 2.4f, 5.4f, -15.2f},
    {BK_HANDLE | 0, 0, 120.0f, 0.0f, 0.0f},
    {BK_HANDLE | 1, 0, 420.0f, 0.0f, 0.0f},
    {BK_FACE | 0, 30, -6.0f, 2.4f, -15.3f},
    {BK_FACE | 1, 31, 6.0f, 2.4f, -15.3f},
    {BK_RECORD | 0, 0, -6.0f, -1.6f, -15.2f},
    {BK_RECORD | 1, 0, 6.0f, -1.6f, -15.2f},
    {BK_COUNT, 0, 0.0f, 5.6f, -15.2f},
    {BK_DECIDED | 0, 102, -6.0f, -4.4f, -15.1f},
    {BK_DECIDED | 1, 102, 6.0f, -4.4f, -15.1f},
    {BK_STILL2, 106, 0.0f, -6.6f, -15.3f},
    {BK_CURSOR | 0, 104, -6.0f, -4.4f, -15.15f},
    {BK_CURSOR | 1, 104, 6.0f, -4.4f, -15.15f},
    {BK_POINTS, 0, 0.0f, -6.6f, -15.2f},
    {0, 0, 0, 0, 0},
};
// There is one layout, and board_item reads row 0 directly. Adding a second would also mean
// keeping the layout's number in each element.
static const BoardItem* const board_list[1] = {board_list0};
/* a side's cursor: its two places (x offset, y) and models */
static const f32 board_cursor_pos[2][2] = {{-1.6f, 0.0f}, {1.6f, 0.0f}};
// Indexed by the cursor's place; it replaces the list's model each frame.
static const s16 board_cursor_obj[2] = {104, 105};

/* digits: total games, wins, losses of a record; the match count; the points */
static const f32 board_rec_pos[10][3] = {
    {-1.2f, 0.6f, 0.0f},  {-0.4f, 0.6f, 0.0f},  {0.4f, 0.6f, 0.0f},  {1.2f, 0.6f, 0.0f},
    {-1.6f, -0.4f, 0.0f}, {-0.8f, -0.4f, 0.0f}, {0.0f, -0.4f, 0.0f}, {0.8f, -0.4f, 0.0f},
    {1.6f, -0.4f, 0.0f},  {2.4f, -0.4f, 0.0f},
};
static const f32 board_two_pos[2][3] = {{-0.5f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}};
static const f32 board_three_pos[3][3] = {
    {-0.8f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f}};

// What one side of the board shows. handle points at the global name, so the struct is to be used
// at once and not kept. win_add and lose_add are added to the counts for display.
struct SideRec {
    const char* handle;
    s32 handle_max;
    s32 rank, win, lose, win_add, lose_add;
};

// Maps a board side to its player: side 0 stands at the left, and net_board_side tells which side
// is the player's own. With net_board_side 1, side 0 shows the opponent's values and side 1 the
// player's.
static SideRec side_rec(s32 side)
{
    if (side == (net_board_side & 1))
        return {reinterpret_cast<const char*>(net_handle),
                (s32)sizeof net_handle - 1,
                net_rank,
                net_win_cnt,
                net_lose_cnt,
                net_win_add,
                net_lose_add};
    return {net_vs_handle,   (s32)sizeof net_vs_handle - 1,
            net_vs_rank,     net_vs_win_cnt,
            net_vs_lose_cnt, net_vs_win_add,
            net_vs_lose_add};
}

static void dm0d_board_move(Work* wk);

// The index is written by dm0d_board_set just after the element is made, so it must be in place
// before board_init first runs.
static const BoardItem& board_item(const Work* wk)
{
    return board_list[0][wk->lw[CURSOR_WORD]];
}

/* The digit children of a number: n of them, marked with the number's index. */
static void board_digits_make(Work* wk, s32 number, s32 n)
{
    for (s32 i = 0; i < n; i++)
        if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_board_move, DK_DIGIT, 0, number)) {
            // Lets board_num_put give digit places as offsets from the owner.
            c->parent_matrix = &wk->matrix;
            // A digit has no init of its own; model, place and visibility come from the owner
            // through board_num_put.
            lobby_next(c);
        }
}

// Places an element from its list row and makes its children. The digit counts made here must
// match those board_main asks for: 4, 3 and 3 for a record, 2 for the match count, 3 for the
// points.
static void board_init(Work* wk)
{
    const BoardItem& it = board_item(wk);
    const u8 kind = it.kind_side & 0xF0;
    lobby_model(wk, it.model);
    lobby_pos(wk, it.x, it.y, it.z);
    // Handles and numbers have model 0 and stay hidden themselves.
    wk->disp_on = it.model != 0;
    wk->param = it.kind_side & 1;
    if (kind == BK_RECORD) {
        /* made last first, as each stands behind the owner: the losses' digits first */
        board_digits_make(wk, 2, 3);
        board_digits_make(wk, 1, 3);
        board_digits_make(wk, 0, 4);
    } else if (kind == BK_COUNT) {
        board_digits_make(wk, 0, 2);
    } else if (kind == BK_POINTS) {
        board_digits_make(wk, 0, 3);
    } else if (kind == BK_BACK) {
        wk->scale[0] = wk->scale[1] = 1.0f;
    } else if (kind == BK_STILL2) {
        wk->scale[0] = 8.0f;
        // The second still model, one past the first. Its kind is DK_DIGIT + 1 so that it is not
        // taken for a digit.
        if (Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_board_move, DK_DIGIT + 1, 0, 0)) {
            c->parent_matrix = &wk->matrix;
            lobby_model(c, it.model + 1);
            lobby_pos(c, 0.0f, 0.6f, 0.01f);
            c->disp_on = 1;
            lobby_next(c);
        }
    } else {
        wk->scale[0] = 2.0f;
    }
    lobby_next(wk);
}

// Selects the number by its index first, because board_num_put compares that word with each
// digit's param2.
static void board_num(Work* wk, s32 number, s32 value, s32 max, s32 digits, const f32 (*pos)[3])
{
    wk->lw[STATE_WORD] = number;
    board_num_put(wk, value, max, digits, pos, 1.0f);
}

// Refreshes an element from the globals every frame, so changes to records, cursors or decisions
// show without a call. Kinds without a case, BK_PART and BK_STILL2, stay as board_init left them.
static void board_main(Work* wk)
{
    const BoardItem& it = board_item(wk);
    const s32 side = wk->param;
    const SideRec r = side_rec(side);
    const s32 cnt = board_cnt < 0 ? 0 : board_cnt;
    switch (it.kind_side & 0xF0) {
    case BK_RANK:
        lobby_model(wk, it.model - r.rank);
        break;
    case BK_HANDLE:
        lobby_str(it.x, 89, 12.01f, LC_BLACK, r.handle, r.handle_max);
        break;
    case BK_FACE:
        // Once the count is above 0 the faces change from models 30 and 31 to 45 and 46.
        lobby_model(wk, it.model + (cnt > 0 ? 15 : 0));
        break;
    case BK_RECORD: {
        // With 1200 wins and 50 losses the total shows 1250 but the wins show 999: the total is
        // summed before each number is held to its own limit.
        const s32 win = r.win + r.win_add, lose = r.lose + r.lose_add;
        board_num(wk, 0, win + lose, 9999, 4, board_rec_pos);
        board_num(wk, 1, win, 999, 3, board_rec_pos + 4);
        board_num(wk, 2, lose, 999, 3, board_rec_pos + 7);
        break;
    }
    case BK_COUNT:
        // Leading zeros are kept, so 7 shows as 07, and the count stops at 10.
        board_num(wk, 0, cnt, 10, 0x80 | 2, board_two_pos);
        break;
    case BK_DECIDED:
        // Needs exactly 1, whereas the cursor below hides on any nonzero value.
        wk->disp_on = cnt != 0 && board_decide[side] == 1;
        break;
    case BK_CURSOR: {
        const s32 c = board_cursor_no[side] & 1;
        wk->disp_on = !board_decide[side];
        lobby_model(wk, board_cursor_obj[c]);
        // Worked out from the list's x each time, so moves do not add up: side 0 stands at -7.6 or
        // -4.4.
        wk->pos[0] = it.x + board_cursor_pos[c][0];
        wk->pos[1] = it.y + board_cursor_pos[c][1];
        wk->trnsl = lobby_pulse(wk, c);
        break;
    }
    case BK_BACK:
        // The next model, 202, supplies the texture coordinates that are moved and put into the
        // shown model, 201.
        lobby_flow(wk, wk->model, lobby_obj(it.model + 1));
        break;
    case BK_POINTS:
        board_num(wk, 0, board_pt, 999, 3, board_three_pos);
        // The name by the points is the player's own, whichever side they play on.
        lobby_str(240, 212, -12.01f, LC_WHITE, reinterpret_cast<const char*>(net_handle),
                  (s32)sizeof net_handle - 1);
        break;
    }
}

static const LobbyKind board_kind_tbl[DK_DIGIT + 2] = {
    {{board_init, board_main, nullptr, nullptr}}, /* 0: every element of the list */
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {{nullptr, nullptr, nullptr, nullptr}}, /* a digit */
    {{nullptr, nullptr, nullptr, nullptr}}, /* a still child */
};

static void dm0d_board_move(Work* wk)
{
    lobby_run(wk, board_kind_tbl, DK_DIGIT + 2);
}

// Makes one element per list row, each remembering its row. lobby_index holds layout to the single
// list there is. A row whose record could not be had is skipped and the others still appear.
void dm0d_board_set(s32 layout)
{
    const BoardItem* list = board_list[lobby_index(layout, 1)];
    for (s32 i = 0; list[i].kind_side; i++)
        if (Work* wk = lobby_set(nullptr, LOBBY_TAIL, dm0d_board_move, 0, 0, 0))
            wk->lw[CURSOR_WORD] = i;
}

/* ---- the data page ---- */

struct DataPart {
    s16 model;
    f32 x, y, z;
    s16 rot; /* degrees about z */
    f32 sx, sy;
    u32 flags;
};
// The row is the part's param. Only the last part is turned, by 15 degrees, so only its flags
// include DF_ROT_Z.
static const DataPart data_parts_tbl[8] = {
    {288, 0.0f, 7.6f, -15.4f, 0, 12.0f, 1.0f, LD_ALL},
    {289, -6.0f, 3.2f, -15.4f, 0, 5.0f, 2.4f, LD_ALL},
    {290, -6.0f, -0.2f, -15.4f, 0, 5.0f, 2.4f, LD_ALL},
    {291, 6.0f, 3.2f, -15.4f, 0, 5.0f, 2.4f, LD_ALL},
    {292, 6.0f, -0.2f, -15.4f, 0, 5.0f, 2.4f, LD_ALL},
    {293, 0.0f, -3.6f, -15.4f, 0, 11.0f, 1.2f, LD_ALL},
    {199, 0.0f, -6.4f, -15.4f, 0, 11.0f, 1.2f, LD_ALL},
    {200, 10.6f, 7.6f, -15.3f, 15, 0.8f, 0.8f, (u32)LD_ALL | (u32)DF_ROT_Z},
};
enum { DK_PART, DK_CURSOR, DK_BLINK, DK_RANK, DK_TEXT, DK_KINDS };

// Sets up each kind's fixed look. The rank emblem gets just a position, as data_main picks its
// model every frame.
static void data_init(Work* wk)
{
    wk->disp_on = 1;
    switch (wk->kind) {
    case DK_PART: {
        const DataPart& p = data_parts_tbl[lobby_index(wk->param, 8)];
        lobby_model(wk, p.model);
        lobby_pos(wk, p.x, p.y, p.z);
        wk->rot[2] = lobby_deg(p.rot);
        wk->scale[0] = p.sx;
        wk->scale[1] = p.sy;
        wk->disp_flags = p.flags;
        break;
    }
    case DK_CURSOR:
        lobby_model(wk, 126);
        lobby_pos(wk, -6.0f, 3.2f, -15.3f);
        wk->scale[0] = 5.2f;
        wk->scale[1] = 2.6f;
        break;
    case DK_BLINK:
        lobby_model(wk, 125);
        lobby_pos(wk, 9.0f, -6.4f, -15.3f);
        break;
    case DK_RANK:
        lobby_pos(wk, -10.0f, 7.6f, -15.2f);
        break;
    default:
        // The text element has no model: it exists to have data_main print the page's text.
        wk->disp_on = 0;
        break;
    }
    lobby_next(wk);
}

/* "%4d" of a number held to 0-9999, widened. */
static void data_wide_num(f32 x, f32 y, s32 v)
{
    // Four digits at most after the cap. Widening doubles them to eight bytes, which w holds with
    // room to spare.
    char s[8], w[16];
    snprintf(s, sizeof s, "%4d", (int)cap(v, 9999));
    str_wide_set(w, s, 4);
    str_put(x, y, 11.91f, LC_CYAN, w);
}

static void data_text_put()
{
    const f32 z = 11.91f;
    lobby_str(440, 38, z, LC_WHITE, reinterpret_cast<const char*>(net_handle),
              (s32)sizeof net_handle - 1);
    // Eight characters of two bytes each and an end byte.
    char key[17];
    str_wide_set(key, reinterpret_cast<const char*>(net_file_key), 8);
    lobby_str(80, 262, z, LC_WHITE, key, 16);
    // Each pair of wins and losses becomes a row of total, wins, losses, the first at y 116 and
    // the second at y 200.
    const s32 rows[2][2] = {{net_win_cnt, net_lose_cnt}, {net_win_cnt2, net_lose_cnt2}};
    for (s32 r = 0; r < 2; r++) {
        const f32 y = r ? 200.0f : 116.0f;
        data_wide_num(62, y, rows[r][0] + rows[r][1]);
        data_wide_num(176, y, rows[r][0]);
        data_wide_num(284, y, rows[r][1]);
    }
    // The mask clears the top bit, so the signed value given to cap cannot be negative.
    num_comma_set(150, 332, 14.45f, LC_ORANGE,
                  (s32)cap((s32)(net_entry_num2 & 0x7FFFFFFF), 9999999));
    num_comma_set(450, 332, 14.45f, LC_ORANGE,
                  (s32)cap((s32)(net_entry_num & 0x7FFFFFFF), 9999999));
    char s[8];
    // net_play_time counts seconds: 7384 gives 2 hours here and 3 minutes below. The hours are
    // held to four places.
    snprintf(s, sizeof s, "%4d", (int)(net_play_time / 3600 > 9999 ? 9999 : net_play_time / 3600));
    str_put(198, 400, 14.45f, LC_WHITE, s);
    snprintf(s, sizeof s, "%2d", (int)(net_play_time / 60 % 60));
    str_put(300, 400, 14.45f, LC_WHITE, s);
}

static void data_main(Work* wk)
{
    switch (wk->kind) {
    case DK_CURSOR:
        wk->trnsl = lobby_pulse(wk, 0);
        break;
    case DK_BLINK:
        wk->trnsl = lobby_blink(wk);
        break;
    case DK_RANK:
        lobby_model(wk, RANK0 - net_rank);
        break;
    case DK_TEXT:
        data_text_put();
        break;
    }
}

static const LobbyKind data_kind_tbl[DK_KINDS] = {
    {{data_init, nullptr, nullptr, nullptr}},   {{data_init, data_main, nullptr, nullptr}},
    {{data_init, data_main, nullptr, nullptr}}, {{data_init, data_main, nullptr, nullptr}},
    {{data_init, data_main, nullptr, nullptr}},
};

static void dm0d_data_move(Work* wk)
{
    lobby_run(wk, data_kind_tbl, DK_KINDS);
}

// Makes the eight still parts, then one element of each other kind, which relies on DK_CURSOR to
// DK_TEXT following each other in the enum.
void dm0d_data_set()
{
    for (s32 i = 0; i < 8; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_data_move, DK_PART, i, 0);
    for (s32 k = DK_CURSOR; k < DK_KINDS; k++)
        lobby_set(nullptr, LOBBY_TAIL, dm0d_data_move, k, 0, 0);
    win_pict_set(7);
}

/* ---- the record page ---- */

enum { RK_STILL, RK_ITEM, RK_LABEL, RK_HEAD, RK_FLOW, RK_MARK, RK_GLOW, RK_MSG, RK_TEXT, RK_KINDS };
// The order of an item's life; IT_READY to IT_TURN_OUT repeat as the choice comes and goes.
enum { IT_WAIT, IT_IN, IT_READY, IT_TURN_IN, IT_CHOSEN, IT_TURN_OUT };
// ITEM_REST is the resting turn in degrees. It equals ten frames of 5 degrees, the turn
// rec_item_main makes.
enum { ITEMS = 5, ITEM_REST = 50 };
static const LobbyPart rec_still_tbl[3] = {
    {141, 0.0f, 0.0f, -15.5f, 11.0f, 8.0f},  /* back */
    {142, 0.0f, 7.4f, -15.4f, 12.0f, 0.8f},  /* bar */
    {143, 0.0f, -7.4f, -15.4f, 12.0f, 0.8f}, /* frame */
};

static void dm0d_rec_move(Work* wk);

// Makes a child tied to the owner's matrix and passes the owner's param on, so a label knows its
// item. The child skips the init phase and starts in main. Returns null when no record could be
// had.
static Work* rec_child(Work* wk, s32 kind, s32 model, f32 x, f32 y)
{
    Work* c = lobby_set(wk, LOBBY_BEHIND, dm0d_rec_move, kind, wk->param, 0);
    if (!c) return nullptr;
    c->parent_matrix = &wk->matrix;
    lobby_model(c, model);
    lobby_pos(c, x, y, 0.02f);
    lobby_next(c);
    return c;
}

static void rec_init(Work* wk)
{
    switch (wk->kind) {
    case RK_STILL:
        lobby_part_put(wk, &rec_still_tbl[lobby_index(wk->param, 3)]);
        break;
    case RK_ITEM:
        lobby_model(wk, 144);
        // Starts 20.0 left of its resting x. Rows are 2.2 apart, from y 4.0 for item 0 to -4.8 for
        // item 4.
        lobby_pos(wk, -5.0f - 20.0f, 4.0f - 2.2f * wk->param, -15.2f);
        wk->scale[0] = 4.0f;
        wk->disp_flags = LD_ALL_ROT;
        wk->rot[1] = lobby_deg(ITEM_REST);
        // Staggers the items: they start after 8, 16, 24, 32 and 40 frames.
        wk->timer = (s16)(8 + 8 * wk->param);
        if (Work* c = rec_child(wk, RK_LABEL, 149 + wk->param, 0.0f, 0.0f)) c->disp_on = 1;
        break;
    case RK_HEAD:
        lobby_model(wk, 145);
        // Starts 20.0 above its place and waits 40 frames, as long as the last item does.
        lobby_pos(wk, 5.0f, 4.0f + 20.0f, -15.2f);
        wk->scale[0] = 6.0f;
        wk->scale[1] = 2.0f;
        wk->timer = 40;
        rec_child(wk, RK_FLOW, 146, 0.0f, 0.0f);
        rec_child(wk, RK_MARK, 154, 0.0f, -0.5f);
        rec_child(wk, RK_GLOW, 147, 0.0f, 0.5f);
        break;
    case RK_MSG:
        lobby_model(wk, 123 + (wk->param & 1)); /* the two messages */
        lobby_pos(wk, 0.0f, -5.0f, -14.9f);
        wk->scale[0] = 7.0f;
        wk->timer = 180;
        wk->disp_on = 1;
        break;
    default:
        break;
    }
    lobby_next(wk);
}

/* An item waits, slides in and rests turned by 50 degrees; chosen, it turns to face the
   front, clears the wait and shows its chosen model; when the choice moves on it turns on
   and rests again. */
static void rec_item_main(Work* wk)
{
    s32& st = wk->lw[STATE_WORD];
    const s32 i = wk->param;
    const bool chosen = rec_item_no == i;
    switch (st) {
    case IT_WAIT:
        if (--wk->timer <= 0) st = IT_IN, wk->disp_on = 1;
        break;
    case IT_IN:
        // Ten frames from -25.0 to -5.0, so item 0 is ready about 18 frames after its setup and
        // item 4 about 50.
        wk->pos[0] += 2.0f;
        if (wk->pos[0] >= -5.0f) wk->pos[0] = -5.0f, st = IT_READY;
        break;
    case IT_READY:
        // The choice is looked at only here and in IT_CHOSEN. An item chosen while sliding in
        // turns afterwards, and one that loses the choice while turning in finishes that turn
        // first.
        if (chosen) st = IT_TURN_IN, wk->timer = 10;
        break;
    case IT_TURN_IN:
        wk->rot[1] -= lobby_deg(5);
        if (--wk->timer <= 0) {
            // Set outright because lobby_deg gives whole units, and ten steps of 5 degrees need
            // not add up to exactly 50.
            wk->rot[1] = 0;
            // Ends the wait once the item faces the front; the head then swaps its flow for the
            // mark and the glow.
            net_wait = 0;
            lobby_model(wk, 148);
            st = IT_CHOSEN;
        }
        break;
    case IT_CHOSEN:
        if (!chosen) {
            lobby_model(wk, 144);
            st = IT_TURN_OUT;
            wk->timer = 10;
        }
        break;
    default:
        // Turns on from 0 toward -50 degrees for ten frames, then is put back at the +50 rest
        // angle.
        wk->rot[1] -= lobby_deg(5);
        if (--wk->timer <= 0) wk->rot[1] = lobby_deg(ITEM_REST), st = IT_READY;
        break;
    }
}

// Waits, drops 1.0 a frame for 20 frames to y 4.0 and rests in state 2, the value rec_head_stays
// looks for.
static void rec_head_main(Work* wk)
{
    s32& st = wk->lw[STATE_WORD];
    if (st == 0) {
        if (--wk->timer <= 0) st = 1, wk->disp_on = 1;
    } else if (st == 1) {
        wk->pos[1] -= 1.0f;
        if (wk->pos[1] <= 4.0f) wk->pos[1] = 4.0f, st = 2;
    }
}

// True once the parent head has come to rest; the null test covers a head already gone.
static bool rec_head_stays(const Work* wk)
{
    return wk->parent && wk->parent->lw[STATE_WORD] == 2;
}

/* The head's flow shows and jitters while the lobby waits; the mark and the glow show while
   it is stopped. */
static void rec_flow_main(Work* wk)
{
    wk->disp_on = rec_head_stays(wk) && net_wait;
    // The coordinates come from model 147 and go into the flow's own model.
    if (wk->disp_on) lobby_jitter(wk, wk->model, lobby_obj(146 + 1));
}

static void rec_mark_main(Work* wk)
{
    const bool stopped = rec_head_stays(wk) && !net_wait;
    wk->disp_on = stopped;
    // The mark's model follows the chosen item, 154 for item 0 to 158 for item 4; the glow shares
    // this routine but changes only its translucency.
    if (wk->kind == RK_MARK)
        lobby_model(wk, 154 + rec_item_no);
    else
        wk->trnsl = lobby_glow(wk);
}

static void rec_msg_main(Work* wk)
{
    // Message 0 raises net_wait again every frame of its 180, so a clear made elsewhere lasts only
    // until this next runs. Message 1 leaves the flag alone.
    if (wk->param == 0) net_wait = 1;
    if (--wk->timer <= 0) {
        if (wk->param == 0) net_wait = 0;
        lobby_off(wk);
    }
}

static void rec_text_main(Work*)
{
    const f32 z = 11.91f;
    lobby_str(20, 120, 14.45f, LC_WHITE, reinterpret_cast<const char*>(net_handle),
              (s32)sizeof net_handle - 1);
    char s[16];
    for (s32 i = 0; i < 2; i++) {
        snprintf(s, sizeof s, "%8d", (int)net_rec_cnt[i]);
        str_put(i ? 400.0f : 240.0f, 121, z, LC_WHITE, s);
    }
    const u32 nums[2] = {net_entry_num2, net_entry_num};
    for (s32 i = 0; i < 2; i++) {
        // Compared before the cast to int, so a very large count shows 9999999 rather than a
        // negative number.
        snprintf(s, sizeof s, "%7d", (int)(nums[i] > 9999999 ? 9999999 : nums[i]));
        str_put(i ? 370.0f : 220.0f, 395, z, LC_WHITE, s);
    }
    snprintf(s, sizeof s, "%2d", (int)(net_play_time / 3600));
    str_put(500, 395, z, LC_WHITE, s);
    snprintf(s, sizeof s, "%2d", (int)(net_play_time / 60 % 60));
    str_put(570, 395, z, LC_WHITE, s);
}

static void rec_rank_main(Work* wk)
{
    // The stills and the rank emblem share RK_STILL; param 3 marks the emblem, whose model follows
    // net_rank.
    if (wk->param == 3) lobby_model(wk, RANK0 - net_rank);
}

static const LobbyKind rec_kind_tbl[RK_KINDS] = {
    {{rec_init, rec_rank_main, nullptr, nullptr}}, {{rec_init, rec_item_main, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr, nullptr}},        {{rec_init, rec_head_main, nullptr, nullptr}},
    {{nullptr, rec_flow_main, nullptr, nullptr}},  {{nullptr, rec_mark_main, nullptr, nullptr}},
    {{nullptr, rec_mark_main, nullptr, nullptr}},  {{rec_init, rec_msg_main, nullptr, nullptr}},
    {{nullptr, rec_text_main, nullptr, nullptr}},
};

static void dm0d_rec_move(Work* wk)
{
    lobby_run(wk, rec_kind_tbl, RK_KINDS);
}

void dm0d_rec_all_set()
{
    win_pict_set(1);
    for (s32 i = 0; i < 3; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_rec_move, RK_STILL, i, 0);
    if (Work* r = lobby_set(nullptr, LOBBY_TAIL, dm0d_rec_move, RK_STILL, 3, 0)) {
        // Skips rec_init, which would hold param 3 to the last row of rec_still_tbl and set this
        // record up as the frame. Its place and visibility are therefore set here.
        lobby_next(r); /* the rank emblem */
        lobby_pos(r, -10.0f, 7.4f, -15.2f);
        r->disp_on = 1;
    }
    lobby_set(nullptr, LOBBY_TAIL, dm0d_rec_move, RK_TEXT, 0, 0);
    for (s32 i = 0; i < ITEMS; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_rec_move, RK_ITEM, i, 0);
    lobby_set(nullptr, LOBBY_TAIL, dm0d_rec_move, RK_HEAD, 0, 0);
}

// Makes both messages at once; each counts its own 180 frames and then closes itself.
void rec_msg_all_set()
{
    for (s32 i = 0; i < 2; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_rec_move, RK_MSG, i, 0);
}
} /* namespace GAME_NS */
