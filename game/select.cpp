/* The character select screen: the entry, the versus stage choice, each side's pick machine,
   the one- and two-player ends and the select between the matches of a one-player game;
   the grid, the masks of available characters, the cursor, the colours, the CPU's team and
   the stage; and the movement planner of the screen's objects. */
#include "game/select.h"
#include "game/am_load.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/game_main.h"
#include "game/pad.h"
#include "game/pause.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "graphics/nlmath.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
// Runs the select screen as nested state machines, one table entry per frame. SelectMainMove_yu
// reads the input words and dispatches on Sys->sub_step; most steps dispatch again on sub_step2,
// while the pick step drives each side's own machine from routine_no in pl_work[0] and pl_work[1].
// sel_main is a separate, shorter chain that shares the CPU reveal and the camera steps. They meet
// in sel_w, which holds the character masks, the picked bits and a progress byte per side that the
// machines clear and then wait on. The CPU team and the stage are drawn early, and the team stays
// hidden until cpu_reveal. The movement planner at the end stands apart: it turns a target and a
// step count into a speed and an acceleration for move_step.
GAME_VAR SelWork sel_w;
// Holds a side bit (1 or 2), not a side index, naming the side that chooses the game speed. -1
// means nobody has it yet, and the first side to finish its team claims it in sel_pl_pick_next.
GAME_VAR s8 sel_speed_side;
// One bit per side whose machine has reached its last state. sel_pick compares it for equality
// with sides_in(), so sel_init has to clear it before a new select.
GAME_VAR u32 sel_end_bit;
// Index 0 or 1 is the side being driven, which is not always the record the word came from:
// sel_sw_read can cross the two. The select steps take their input from here.
GAME_VAR u16 sel_sw_on[2], sel_sw_now[2];
// A snapshot of each record's character and colour, rebuilt on every call of sel_color_get;
// nothing in it needs to survive between calls.
GAME_VAR u8 sel_char[PL_MAX], sel_col[PL_MAX];
GAME_VAR Cptr<Work> sel_back_w;

enum : u16 {
    SW_UP = 0x2000,
    SW_DOWN = 0x1000,
    SW_LEFT = 0x0800,
    SW_RIGHT = 0x0400,
    SW_ATTACK = 0x03F0,
    SW_BUTTON1 = 0x0200,
    // Buttons 1, 2, 4 and 5 (0x0200, 0x0100, 0x0040, 0x0020). Buttons 3 and 6 are in SW_ATTACK but
    // do not confirm a stage.
    SW_STAGE_DECIDE = 0x0360,
};

// STAGE_RANDOM is a list entry, not a stage to play: sel_stage_move replaces it with a drawn stage
// when it is confirmed.
enum { STAGE_RANDOM = 17, STAGE_TRAINING = 11, STAGE_BOSS = 8 };

// One row per side, in order of preference. sel_def_char_set tests these numbers as bits of mask
// word 0 without choosing a word, so each entry must stay below 32.
const u8 def_team_tbl[2][3] = {{0x13, 0x14, 0x15}, {0x17, 0x16, 0x06}};

/* Buttons 1-6 and the colour each gives. */
static const u16 col_sw_tbl[6] = {0x0200, 0x0100, 0x0080, 0x0040, 0x0020, 0x0010};
// Parallel to col_sw_tbl. Colours 4 and 5, from buttons 3 and 6, are the two that need the
// character's extra bit.
static const u8 col_tbl[6] = {0, 2, 4, 1, 3, 5};

// The assist type (0 to 2) a CPU member gets, indexed by character number. A new character needs
// an entry here as well as a higher CHAR_LAST.
const u8 sel_personal_tbl[CHAR_LAST + 1] = {
    1, 1, 2, 2, 0, 0, 0, 0, 2, 2, 1, 2, 0, 1, 0, 2, /* 0x00 */
    0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 2, 1, /* 0x10 */
    1, 2, 0, 2, 0, 1, 1, 0, 1, 1, 0, 0, 1, 2, 0, 0, /* 0x20 */
    0, 2, 0, 1, 0, 0, 0, 0, 1, 2, 2,                /* 0x30 */
};

// Four routes through a one-player game, indexed by stage_row and then by match number. Each row
// ends in stage 8, and the first six columns never hold it, which the two-player draw relies on.
const u8 stage_tbl[4][8] = {
    {0, 1, 2, 3, 4, 5, 6, 8},
    {1, 3, 4, 6, 5, 2, 7, 8},
    {6, 5, 0, 7, 1, 3, 2, 8},
    {3, 6, 2, 4, 7, 1, 5, 8},
};
// Indexed by the stage already drawn, not by match: stage 3 becomes 12. Entries 2 and 8 map to
// themselves, so a swap cannot move the boss match elsewhere.
const u8 stage_ex_tbl[9] = {9, 10, 2, 12, 13, 14, 15, 16, 8};
/* The versus lists: 17 is a random stage. With stage 8 once the arcade is cleared. */
static const u8 vs_stage_tbl_ex[18] = {17, 0, 1, 2,  3,  4,  5,  6,  7,
                                       11, 8, 9, 10, 12, 13, 14, 15, 16};
// The first ten entries are offered at any stage_count; the ones after them open in list order as
// stage_count grows, so their order is the unlock order.
static const u8 vs_stage_tbl[17] = {17, 0, 1, 2, 3, 4, 5, 6, 7, 11, 9, 10, 12, 13, 14, 15, 16};

/* The phase bytes are the screen's small indices; a value past a table is a fault of the
   caller that set it. */
template <class T, size_t N> static void run_jmp(T (&tbl)[N], int i)
{
    GAME_ASSERT(i >= 0 && (size_t)i < N);
    // The range is tested again after the assert, so a bad index calls nothing even if execution
    // gets past the assert.
    if (i >= 0 && (size_t)i < N) tbl[i]();
}

// Side 0 gives 1 and side 1 gives 2, the form used by human_sides, entering, hold_sides and
// sel_end_bit.
static u8 side_bit(s32 side)
{
    return (u8)(1u << (side & 1));
}

// A side counts as present whether it is already human or still selecting; 3 means two players.
// sel_exit merges the second set into the first.
static u8 sides_in()
{
    return (u8)(Sys->human_sides | Sys->sel_sides);
}

// Character 0x25 (37) is bit 5 of word 1. Numbers above CHAR_LAST answer false, so an empty grid
// cell with bit 0x80 set cannot index past the two mask words.
static bool bit_of(const u32* words, u8 chr)
{
    if (chr > CHAR_LAST) return false;
    return (words[chr >> 5] >> (chr & 31)) & 1;
}

// Goes with each change of sub_step, since the next step indexes its own table with sub_step2 and
// must start at entry 0. wait_cnt is left alone.
static void sub_steps_clr()
{
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}

// The unsigned cast keeps the remainders and masks taken by the callers from going negative.
static u32 rnd()
{
    return (u32)nlRand();
}

/* ---- masks ------------------------------------------------------------------------------ */

void sel_char_take(PlayerWork* p, s32 side)
{
    // With all_open set a character may be picked again, so nothing is removed. Otherwise only
    // this side's mask loses the bit, and the other side can still take the same character.
    if (sel_w.all_open || p->char_sel > CHAR_LAST) return;
    sel_w.free[side & 1][p->char_sel >> 5] &= ~(1u << (p->char_sel & 31));
}

s32 sel_char_ck(const PlayerWork* p, s32 side)
{
    return bit_of(sel_w.free[side & 1], p->char_sel);
}

/* ---- the grid and the cursor ------------------------------------------------------------ */

bool sel_cell_get(u8 chr, s32* col, s32* row)
{
    *col = *row = 0;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            if (sel_grid_char(x, y) == chr) {
                *col = x;
                *row = y;
                return true;
            }
    // Both outputs are still 0 here. sel_cursor_set ignores the result and depends on that: an
    // unlisted character puts the cursor in the top left cell.
    return false;
}

// The low bit of slot is the side and the bits above it are the member. All three members of a
// side share one cursor, so this has to run again for each new member.
void sel_cursor_set(PlayerWork* member)
{
    const s32 side = member->slot & 1;
    s32 x, y;
    sel_cell_get(member->char_sel, &x, &y);
    sel_w.cur_x[side] = (s8)x;
    sel_w.cur_y[side] = (s8)y;
}

// Leaving one edge lands on the opposite one, whatever the overshoot, so this suits steps of one
// cell: 8 becomes 0 and -1 becomes 7.
void sel_cursor_wrap(s32 side)
{
    SelWork& s = sel_w;
    side &= 1;
    if (s.cur_x[side] > 7) s.cur_x[side] = 0;
    if (s.cur_x[side] < 0) s.cur_x[side] = 7;
    if (s.cur_y[side] > 7) s.cur_y[side] = 0;
    if (s.cur_y[side] < 0) s.cur_y[side] = 7;
}

u8 sel_cursor_char(s32 side)
{
    side &= 1;
    return sel_grid_char(sel_w.cur_x[side] & 7, sel_w.cur_y[side] & 7);
}

// Steps in one direction to the next free character and returns it. From column 6 going right,
// with column 7 taken and column 0 free, it tries 7, wraps to 0 and stops there. The result can be
// a taken or empty cell when the line has nothing free, so the caller checks it again.
u8 sel_cursor_move(s32 side, s32 dx, s32 dy)
{
    SelWork& s = sel_w;
    side &= 1;
    const s8 x0 = s.cur_x[side], y0 = s.cur_y[side];
    /* A row or column is 8 cells: after 8 steps the cursor has seen every cell of the line;
       with none free it stays where it was rather than searching for ever. */
    for (int i = 0; i < 8; i++) {
        s.cur_x[side] = (s8)(s.cur_x[side] + dx);
        s.cur_y[side] = (s8)(s.cur_y[side] + dy);
        sel_cursor_wrap(side);
        const u8 c = sel_cursor_char(side);
        // Bit 0x80 marks a cell without a character, which is stepped over like a taken one.
        if (!(c & 0x80) && bit_of(s.free[side], c)) return c;
    }
    s.cur_x[side] = x0;
    s.cur_y[side] = y0;
    return sel_cursor_char(side);
}

/* ---- choices ---------------------------------------------------------------------------- */

static void member_char_set(PlayerWork* p, u8 chr)
{
    // kind is kept equal to char_sel wherever a choice is written, and a new character starts
    // again at assist type 0.
    p->char_sel = chr;
    p->kind = chr;
    p->assist_type = 0;
}

// Gives a member the character its cursor starts on: the first of the side's three defaults that
// is still free. On side 0 with 0x13 already taken, the next member starts on 0x14. This works
// because sel_pl_pick_char removes each pick before the next member begins.
void sel_def_char_set(PlayerWork* member)
{
    const s32 side = member->slot & 1;
    if (Sys->game_mode == 5) {
        // Slot 5, for example, is side 1, member 2.
        member_char_set(member, (u8)net_w.team[side][(member->slot >> 1) % 3]);
        return;
    }
    const u8* row = def_team_tbl[side];
    if (sel_w.all_open) {
        member_char_set(member, row[0]);
        return;
    }
    for (int i = 0; i < 3; i++)
        if ((sel_w.free[side][0] >> row[i]) & 1) {
            member_char_set(member, row[i]);
            return;
        }
    // None of the defaults is free: the record keeps the character it already holds, and kind is
    // brought in line with it.
    member->kind = member->char_sel;
    member->assist_type = 0;
}

// A character's extra colours are open if either present side has its bit, so both players get
// them together. With no side present both masks are consulted.
static bool extra_open(u8 chr)
{
    u8 sides = sides_in();
    if (!sides) sides = 3;
    for (int s = 0; s < 2; s++)
        if ((sides & side_bit(s)) && bit_of(sel_w.extra[s], chr)) return true;
    return false;
}

// Turns the pressed attack button into a colour, then moves off it if a locked-in member with the
// same character already wears it. Member must point into pl_work, because its index comes from
// pointer subtraction.
u8 sel_color_get(PlayerWork* /*side_rec*/, PlayerWork* member, u16 pressed)
{
    const u8 chr = member->char_sel;
    const bool ex = extra_open(chr);
    u16 w = pressed;
    if (!ex) {
        // Without the extra colours, button 3 acts as button 2 and button 6 as button 5, giving
        // colours 2 and 3 instead of 4 and 5.
        if (w & 0x0080) w = (u16)((w & ~0x0080) | 0x0100);
        if (w & 0x0010) w = (u16)((w & ~0x0010) | 0x0020);
    }
    u8 want = 0;
    // With several buttons down the lowest numbered one wins: 0x0060 is buttons 4 and 5 and gives
    // colour 1. No button at all leaves colour 0.
    for (int i = 0; i < 6; i++)
        if (w & col_sw_tbl[i]) {
            want = col_tbl[i];
            break;
        }
    bool used[6] = {};
    const s32 me = (s32)(member - pl_work);
    for (int i = 0; i < PL_MAX; i++) {
        sel_char[i] = pl_work[i].char_sel;
        sel_col[i] = pl_work[i].col_sel;
    }
    for (int i = 0; i < PL_MAX; i++) {
        if (i == me || sel_char[i] != chr) continue;
        // Members not yet locked in do not reserve a colour. Record i belongs to side i & 1 and
        // member i / 2, which selects the bit in the low half of picked.
        if (!(sel_w.picked[i & 1] & (1u << (i / 2)))) continue;
        if (sel_col[i] < 6) used[sel_col[i]] = true;
    }
    u8 col = want;
    if (used[want])
        for (u8 c = 0; c < 6; c++)
            if (!used[c]) {
                col = c;
                break;
            }
    // The search for an unused colour may reach 4 or 5. Without the extra colours these fold back
    // to 0 and 1, so a repeated colour is accepted over a closed one.
    if (!ex && col >= 4) col = (u8)(col - 4);
    return col;
}

// Asks for colour 0 for each member in turn, so later members see the colours just given to
// earlier ones. The side's picked bits should be set first, or its members do not see each other.
void team_color_set(s32 side)
{
    for (int m = 0; m < 3; m++) {
        PlayerWork* p = sel_member(side, m);
        p->col_sel = sel_color_get(&pl_work[side & 1], p, SW_BUTTON1);
    }
}

/* A character for the CPU's member when no draw or scan of the human side's characters
   found one (the human side has fewer than three open): the CPU side's own default team,
   then the grid's characters in number order, never a boss form. */
static u8 cpu_fallback(s32 side, const u8* chosen, s32 n)
{
    auto taken = [&](u8 c) {
        for (int i = 0; i < n; i++)
            if (chosen[i] == c) return true;
        return false;
    };
    for (u8 c : def_team_tbl[side & 1])
        if (!taken(c)) return c;
    // 0x18 to 0x1A are the three characters sel_cpu_team_set fields in the boss match.
    for (u8 c = 0; c <= CHAR_LAST; c++)
        if ((c < 0x18 || c > 0x1A) && !taken(c)) return c;
    return 0;
}

// Draws the CPU's three characters from what the human side has available, preferring those it has
// not beaten. It also marks the side as fully picked, and the callers clear that mark again to
// keep the team hidden.
void sel_cpu_team_set(s32 side)
{
    SelWork& s = sel_w;
    side &= 1;
    s.picked[side] = 0;
    PlayerWork* m0 = sel_member(side, 0);
    if (Sys->match_no == SEL_BOSS_MATCH) {
        for (int m = 0; m < 3; m++) {
            member_char_set(sel_member(side, m), (u8)(0x18 + m));
            sel_member(side, m)->team_order = (u8)m;
        }
        // 0x77 is a complete team: bits 0 to 2 say a member's character is chosen, bits 4 to 6 its
        // assist type.
        s.picked[side] = 0x77;
        m0->timer2 = 3;
        return;
    }
    const s32 o = side ^ 1;
    // The masks of the opposite side are used on purpose of the rule above: the CPU's own avail
    // mask plays no part.
    const u32* av = s.avail[o];
    const u32* bt = pl_work[o].beaten;
    u8 chosen[3];
    for (int m = 0; m < 3; m++) {
        m0->timer2 = (s16)m;
        auto taken = [&](u8 c) {
            for (int i = 0; i < m; i++)
                if (chosen[i] == c) return true;
            return false;
        };
        s32 got = -1;
        // Up to 16 random tries. The word and bit are drawn separately, so w = 1 and k = 5 is
        // character 37; draws past CHAR_LAST cost a try. The bound keeps a nearly exhausted mask
        // from holding up the frame.
        for (int t = 0; t < 16 && got < 0; t++) {
            const u32 k = rnd() & 0x1F;
            const u32 w = rnd() & 1;
            const u8 c = (u8)(32 * w + k);
            if (c > CHAR_LAST) continue;
            if (((av[w] >> k) & 1) && !((bt[w] >> k) & 1) && !taken(c)) got = c;
        }
        // The tries failed, so scan in number order. The XOR keeps characters set in just one of
        // the two masks; while the beaten ones are a subset of the available ones, those are the
        // unbeaten ones: 1101 and 0101 leave 1000.
        for (int c = 0; c <= CHAR_LAST && got < 0; c++) {
            const u32 bits = bt[c >> 5] ^ av[c >> 5];
            if (((bits >> (c & 31)) & 1) && !taken((u8)c)) got = c;
        }
        // No unbeaten character is left: repeat one from the available set, still without doubling
        // a member of this team.
        for (int c = 0; c <= CHAR_LAST && got < 0; c++)
            if (((av[c >> 5] >> (c & 31)) & 1) && !taken((u8)c)) got = c;
        if (got < 0) got = cpu_fallback(side, chosen, m);
        chosen[m] = (u8)got;
        PlayerWork* p = sel_member(side, m);
        p->char_sel = p->kind = (u8)got;
        p->assist_type = sel_personal_tbl[got];
        p->team_order = (u8)m;
        // Sets the character bit and the assist bit of one member together: 0x11, 0x22 and 0x44
        // add up to 0x77.
        s.picked[side] |= (u8)(0x11 << m);
    }
}

void stage_no_set()
{
    const u8 sides = sides_in();
    if (sides == 3) {
        // Two players get any row but only columns 0 to 5, so the boss stage is never drawn for
        // them.
        const u32 r1 = rnd(), r2 = rnd();
        stage_no = stage_tbl[r2 % 4][r1 % 6];
        Sys->boss_match = 0;
    } else {
        const s32 side = sides & 1 ? 0 : 1;
        // Matches past the eighth stay on the last column. Row 1 in match 3 gives stage 6, and any
        // row from match 7 on gives stage 8 and sets boss_match.
        const u8 match = Sys->match_no < 8 ? Sys->match_no : 7;
        stage_no = stage_tbl[pl_work[side].stage_row & 3][match];
        Sys->boss_match = stage_no == STAGE_BOSS;
    }
    const u8 mode = Sys->game_mode;
    // In modes 0 and 7 half the draws are swapped for the extra stage in the same place, if it is
    // open: with stage_count 4, stage 3 may become 12 but stage 5 stays. The swap comes after
    // boss_match is set and does not change it.
    if ((mode == 0 || mode == 7) && sel_w.stage_count && (rnd() & 1) &&
        stage_no < sel_w.stage_count && stage_no < sizeof stage_ex_tbl)
        stage_no = stage_ex_tbl[stage_no];
}

// The default path also writes boss_match; modes 1, 2 and 5 leave it as it was.
void mode_stage_no_set()
{
    switch (Sys->game_mode) {
    case 1:
        break; /* the stage picked on the screen */
    case 2:
        stage_no = STAGE_TRAINING;
        break;
    case 5:
        // No random draw here: equal win counts give an equal stage. A total of 10 gives stage 2.
        stage_no = (u8)((net_win_cnt + net_win_add + net_vs_win_cnt + net_vs_win_add) & 7);
        break;
    default:
        stage_no_set();
        break;
    }
}

void stage_decide()
{
    mode_stage_no_set();
}

/* ---- join-in ---------------------------------------------------------------------------- */

static void join_cut(s32 from_main)
{
    fade_set(0xFFFFFFFF, 20, 1);
    Sys->wait_cnt = 20;
    Sys->game_on = 1;
    // These are table positions of the fade steps, sel_main_jmp[7] and sel_cpu_move_jmp[9].
    // Inserting or moving a step in either table means changing them too.
    Sys->sub_step2 = from_main ? 7 : 9;
    // The jump passes over cpu_scr_move, which normally makes these two load requests, so they are
    // made here.
    sel_fight_load(13 + sel_w.cpu_side);
    sel_fight_load(2);
}

// An attack press by the human side cuts the CPU reveal short. A result of 1 means the step has
// already been changed, so the caller must not dispatch again in that frame.
s32 sel_join_ck(s32 from_main)
{
    const s32 human = sel_w.cpu_side ^ 1;
    if (!(sel_sw_on[human] & SW_ATTACK)) return 0;
    join_cut(from_main);
    return 1;
}

/* The training dummy's rule is the training record's dummy side byte (the human side's bit
   once the training menu has set the dummy up; 0 at a training game's start). */
static bool sel_dummy_rule()
{
    return Sys->game_mode == 2 && training_work.dummy_side == 1;
}

// Acts once, since a nonzero entering stops later calls. From the next read on, sel_sw_read
// crosses the two sides' inputs, so the pad that picked one team then picks the other.
void sel_dummy_join(PlayerWork* p)
{
    if (!sel_dummy_rule() || Sys->entering) return;
    const u8 bit = side_bit(p->slot & 1);
    Sys->entering = bit;
    Sys->players |= bit;
}

// Puts both side machines back to state 0. Only records 0 and 1 are cleared because they alone
// carry a side's state; the other members are just data.
void sel_pl_clr()
{
    for (int i = 0; i < 2; i++) {
        PlayerWork& p = pl_work[i];
        p.routine_no[0] = p.routine_no[1] = p.routine_no[2] = p.routine_no[3] = 0;
        p.act_old = 0;       /* the first byte after act */
        p.wall_jump_cnt = 0; /* the fifth */
    }
}

/* ---- input ------------------------------------------------------------------------------ */

/* The mapped input words of records 0 and 1, made each frame by the game task. */
static void sel_sw_read()
{
    // Once the dummy's side is being picked, each side is driven by the other side's record.
    const bool dummy = sel_dummy_rule() && Sys->entering;
    for (int s = 0; s < 2; s++) {
        const PlayerWork& p = pl_work[dummy ? s ^ 1 : s];
        sel_sw_on[s] = p.sw_trg;
        sel_sw_now[s] = p.sw_raw;
    }
}

static void lists_move()
{
    // Steps 2 to 5 and sel_main come through here on every path, including frames where a join or
    // a skip bypasses the step, so the screen's objects keep moving.
    work_list_move(SEL_LIST);
    work_list_move(7);
    work_list_move(1);
    SysTransSet(disp_all);
}

/* ---- step 0: set-up --------------------------------------------------------------------- */

static void camera_set(s32 path, f32 ey, f32 ez, f32 ty)
{
    scr_work_init();
    scr_work.program = 1;
    scr_demo_set(path);
    // Written after scr_demo_set so that this eye and target are the ones that stand; the old
    // copies are then made equal to them, leaving no difference between the two.
    scr_work.eye[0] = 0.0f;
    scr_work.eye[1] = ey;
    scr_work.eye[2] = ez;
    scr_work.target[0] = scr_work.target[2] = 0.0f;
    scr_work.target[1] = ty;
    memcpy(scr_work.eye_old, scr_work.eye, sizeof scr_work.eye);
    memcpy(scr_work.target_old, scr_work.target, sizeof scr_work.target);
}

static void light_reset()
{
    static const f32 dir[3] = {1.0f, 1.0f, 1.0f};
    light_init();
    light_dir_set(dir);
}

static void sel_init()
{
    // Until loading is ready nothing is changed and sub_step stays 0, so this runs again next
    // frame.
    if (!sel_load_ready()) return;
    const u8 hs = Sys->human_sides;
    load_side_set(hs);
    for (int s = 0; s < 2; s++)
        if (!(hs & side_bit(s))) pl_data_no_init(s);
    Sys->sub_step++;
    work_init();
    Palette_Init();
    Texture_Init();
    SelWork& s = sel_w;
    const u8 picked[2] = {s.picked[0], s.picked[1]};
    // The clear below wipes everything, but the masks and the picked bits outlive the screen: a
    // returning winner's 0x77 is what lets sel_pl_member_set skip its picks.
    SelWork keep = s;
    memset(&s, 0, sizeof s);
    memcpy(s.avail, keep.avail, sizeof s.avail);
    memcpy(s.free, keep.free, sizeof s.free);
    memcpy(s.extra, keep.extra, sizeof s.extra);
    s.picked[0] = picked[0];
    s.picked[1] = picked[1];
    s.stage_count = sel_stage_count();
    if (Sys->game_mode == 1) {
        s.stage_cur = 0;
        stage_no = STAGE_RANDOM;
        tex_req_set(29);
        mode_cnt_up();
    }
    Sys->skip_cpu_sel = 1;
    s.all_open = 0;
    const bool dummy_two = training_work.dummy_side == 2;
    if (Sys->game_mode == 1 || dummy_two) {
        sel_speed_side = -1;
        if (dummy_two) Sys->entering = 0;
    } else if (hs == 0) {
        /* A side back from the continue countdown picks as at a game's start: left set,
           its entering would pass for a join once the team is picked. */
        sel_speed_side = -1;
        Sys->entering = 0;
    } else {
        // With one human side already in, the speed choice goes to the other side, the newcomer;
        // an entering side overrides this.
        sel_speed_side = (s8)(hs == 1 ? 2 : 1);
        if (Sys->entering) {
            sel_speed_side = (s8)Sys->entering;
            Sys->entering = 0;
        }
    }
    Sys->game_on = 0;
    Sys->entry_b = Sys->interlude_disp = 0;
    s.timer = SEL_TIME;
    sel_end_bit = 0;
    vms_work.drive_mask = vms_work.file_mask = 0;
    /* A returning winner is a human side that has played a match of this game; a side
       that is human from the game's start picks like a new one. */
    const u8 back = hs & Sys->human_sides0;
    for (int side = 0; side < 2; side++) {
        // A returning side keeps its picks and masks. Any other side starts with no picks and
        // freshly built masks.
        if (back & side_bit(side)) continue;
        s.picked[side] = 0;
        sel_mask_set(side);
    }
    if (back) {
        /* Both sides offer what either has. */
        for (int w = 0; w < 2; w++) {
            const u32 a = s.avail[0][w] | s.avail[1][w];
            const u32 e = s.extra[0][w] | s.extra[1][w];
            for (int k = 0; k < 2; k++) {
                // free is refilled along with avail, so earlier picks no longer count as taken on
                // either side.
                s.avail[k][w] = s.free[k][w] = a;
                s.extra[k][w] = e;
            }
        }
        sel_all_open_ck();
    }
    sel_pl_clr();
    TexLoad(5);
    fade_init();
    fog_init(0);
    bright_init();
    if (Sys->game_mode == 1) {
        camera_set(4, 190.0f, 812.357f, 190.0f);
    } else {
        camera_set(1, 1080.0f, 0.1f, 95.0f);
        Sys->wait_cnt = 100;
    }
    sel_join_make();
    sel_back_set();
    sel_plate_set();
    sel_backdrop_make();
    sel_ring_make();
    light_reset();
    SysTransSet(disp_all);
    sel_fight_load(0);
}

/* ---- step 1: the entry ------------------------------------------------------------------ */

static void sel_in_init()
{
    SelWork& s = sel_w;
    const u8 sides = sides_in();
    na_req(56);
    // The CPU gets the side opposite the human. With two present no CPU team is drawn, and the
    // value comes from the selecting side's bit.
    if (sides == 3)
        s.cpu_side = Sys->sel_sides & 1;
    else
        s.cpu_side = sides & 1 ? 1 : 0;
    if (sides != 3) {
        sel_cpu_team_set(s.cpu_side);
        // The team exists from now on but is not marked as picked, so sel_color_get ignores it
        // while the human chooses colours.
        s.picked[s.cpu_side] = 0;
    }
    if (Sys->human_sides == 0) sel_fight_load(sides == 3 ? 24 : 15 + s.cpu_side);
    // A side with a complete team keeps its route, so a winner goes on along the same row. This
    // must come before stage_decide, which reads stage_row.
    for (int side = 0; side < 2; side++)
        if (s.picked[side] != 0x77) pl_work[side].stage_row = (u8)(rnd() % 4);
    stage_decide();
    Sys->sub_step2++;
}

static void sel_in_wait()
{
    if (--Sys->wait_cnt <= 0) {
        sel_globe_set();
        Sys->sub_step2++;
        Sys->sub_step3 = 0;
    }
    if (Sys->game_mode != 1) scr_move();
}

static void sel_in_scr_move()
{
    switch (Sys->sub_step3) {
    case 0:
        // Cleared before the objects are made, because the last phase leaves as soon as open_state
        // reaches 1.
        sel_w.open_state = 0;
        sel_music_start();
        ef05_set_all();
        Sys->sub_step3++;
        scr_move();
        break;
    case 1:
        scr_move();
        if (scr_work.phase == 2 || Sys->game_mode == 1) Sys->sub_step3++;
        break;
    default:
        if (sel_w.open_state >= 1) {
            // Mode 1 is the one that passes through the stage choice; the others go straight to
            // the picks.
            Sys->sub_step = Sys->game_mode == 1 ? 2 : 3;
            sub_steps_clr();
            Sys->game_on = 0;
            sel_cell_make_all();
        }
        break;
    }
}

static void (*const sel_in_jmp[])() = {sel_in_init, sel_in_wait, sel_in_scr_move};

static void sel_in()
{
    run_jmp(sel_in_jmp, Sys->sub_step2);
    work_list_move(SEL_LIST);
    work_list_move(7);
    work_list_move(1);
    SysTransSet(disp_all);
}

/* ---- step 2: the versus stage ----------------------------------------------------------- */

static s32 sel_stage_move(PlayerWork* p)
{
    SelWork& s = sel_w;
    const s32 side = p->slot & 1;
    const bool ex = host_unlock || Sys->arcade_clear;
    const u8* list = ex ? vs_stage_tbl_ex : vs_stage_tbl;
    // Counts the ten fixed entries plus the open extras, plus one for stage 8 in the longer list.
    // The lists hold 17 and 18 entries, so stage_count must not exceed 7.
    const s32 cnt = s.stage_count + 10 + (ex ? 1 : 0);
    const u16 on = sel_sw_on[side];
    const u8 cur0 = s.stage_cur;
    if (on & SW_UP) {
        s.stage_cur = (u8)(s.stage_cur == 0 ? cnt - 1 : s.stage_cur - 1);
        na_req(1);
    } else if (on & SW_DOWN) {
        s.stage_cur = (u8)(s.stage_cur + 1 >= cnt ? 0 : s.stage_cur + 1);
        na_req(1);
    }
    if (on & SW_LEFT) {
        // Adding 4 modulo 5 steps down by one without going negative: 0 becomes 4. The handicap
        // stays in 0 to 4.
        p->handicap = (u8)((p->handicap + 4) % 5);
        na_req(4);
    } else if (on & SW_RIGHT) {
        p->handicap = (u8)((p->handicap + 1) % 5);
        na_req(4);
    }
    if (s.stage_cur != cur0) tex_req_set(29);
    stage_no = list[s.stage_cur];
    if (!(on & SW_STAGE_DECIDE)) return 0;
    na_req(2);
    // Entry 0 is the random one: it becomes a stage from 0 to 7, and the texture is requested
    // again because stage_no changed after the request above.
    if (s.stage_cur == 0) {
        stage_no = (u8)(rnd() % 8);
        tex_req_set(29);
    }
    return 1;
}

static void sel_stage_init()
{
    s32 done = sel_stage_move(&pl_work[0]);
    // Side 1 is read only if side 0 did not confirm, so it cannot move the shared cursor off a
    // stage confirmed in the same frame.
    if (!done) done = sel_stage_move(&pl_work[1]);
    if (done) {
        Sys->wait_cnt = 60;
        Sys->sub_step2++;
    }
}

static void sel_stage_wait()
{
    if (--Sys->wait_cnt > 0) return;
    for (int side = 0; side < 2; side++)
        for (int m = 1; m < 3; m++) sel_member(side, m)->handicap = pl_work[side].handicap;
    Sys->sub_step2++;
}

static void sel_stage_end()
{
    Sys->sub_step = 3;
    sub_steps_clr();
    // Mode 1 does not go through stage_no_set, so the flag is cleared here; even stage 8 is then
    // an ordinary match.
    Sys->boss_match = 0;
}

static void (*const sel_02_jmp[])() = {sel_stage_init, sel_stage_wait, sel_stage_end};

static void sel_02()
{
    run_jmp(sel_02_jmp, Sys->sub_step2);
    lists_move();
}

/* ---- the per-side machine --------------------------------------------------------------- */

static PlayerWork* cur_member(PlayerWork* p)
{
    // timer2 of the side's record is the number of the member being picked. It is clamped because
    // it can be outside 0 to 2, such as the 3 left by a boss team.
    const s32 m = p->timer2 < 0 ? 0 : p->timer2 > 2 ? 2 : p->timer2;
    return sel_member(p->slot & 1, m);
}

static void sel_pl_join(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    const u8 bit = side_bit(side);
    // An absent side waits in state 0 and starts on the first frame its bit appears, which is how
    // a challenger can come in during the picks.
    if (!(sides_in() & bit)) return;
    p->routine_no[0] = 1;
    p->routine_no[1] = p->routine_no[2] = 0;
    p->timer2 = 0;
    p->timer = 1;
    if (sel_speed_side != -1 && (Sys->entering & bit)) {
        const PlayerWork& o = pl_work[side ^ 1];
        // An entering side takes over the speed choice unless the other side is already making it.
        if (o.routine_no[0] != 7 && o.routine_no[0] != 8) sel_speed_side = (s8)bit;
    }
    if (Sys->human_sides & bit) return; /* a returning winner keeps its team */
    if (Sys->entering & bit) {
        sel_w.timer = SEL_TIME;
        // The new route is drawn first because stage_decide may read it. The clock also restarts,
        // so the challenger has the full time.
        p->stage_row = (u8)(rnd() % 4);
        stage_decide();
        sel_load_stop();
        sel_fight_load(17);
    }
    for (int m = 0; m < 3; m++) {
        PlayerWork* q = sel_member(side, m);
        u8 c = def_team_tbl[side][m];
        // When characters can repeat, all three members start on the same default; in mode 5 the
        // net team overrides either one.
        if (sel_w.all_open) c = def_team_tbl[side][0];
        if (Sys->game_mode == 5) c = (u8)net_w.team[side][m];
        member_char_set(q, c);
        q->team_order = (u8)m;
    }
}

static void sel_pl_face_set(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    switch (p->routine_no[2]) {
    case 0:
        sel_w.progress[side] = 0;
        ef05_cur_make(side, 0);
        face3_tex_set(side);
        p->routine_no[2]++;
        break;
    case 1:
        sel_face_req(side);
        p->routine_no[2]++;
        break;
    default:
        if (sel_w.progress[side] == 0) {
            p->routine_no[0] = 2;
            // The same byte is the phase counter in sel_pl_pick_type and sel_pl_speed, so it must
            // be back at 0 before they run.
            p->routine_no[2] = 0;
        }
        break;
    }
}

static void sel_pl_face_wait(PlayerWork* p)
{
    // progress is the handshake with what is shown: this state waits for 1, the assist choice for
    // 2, the next member for 3, and the speed choice for 4 and then 5.
    if (sel_w.progress[p->slot & 1] == 1) p->routine_no[0] = 3;
}

static void sel_pl_member_set(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    p->routine_no[0] = 4;
    PlayerWork* q = cur_member(p);
    if (sel_w.picked[side] != 0x77) {
        // The order matters: the cursor position is looked up from the character just set, and the
        // face request follows it.
        sel_def_char_set(q);
        sel_cursor_set(q);
        sel_face_req(side);
        sel_w.member_no[side] = (u8)(p->timer2 + 1);
        ef05_card_set(side, p->timer2);
    } else {
        // The team is already complete: no picking, just the members' turns and on to state 9.
        p->timer2 = 2;
        p->routine_no[0] = 9;
        for (int m = 0; m < 3; m++) sel_turn_set(sel_member(side, m), side);
    }
}

static void sel_pl_name_set(PlayerWork* p)
{
    p->routine_no[0] = 5;
    sel_name_set(cur_member(p), 0);
}

static void sel_pl_tag_set(PlayerWork* p)
{
    p->routine_no[0] = 6;
    ef05_tag_set(cur_member(p));
}

static bool timed_out()
{
    // At 0 the character, assist and speed choices each act as if button 1 were pressed, so a side
    // without input still finishes its team.
    return sel_w.timer == 0;
}

static void sel_pl_pick_init(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    p->routine_no[1] = 1;
    sel_w.progress[side] = 0;
    if (p->timer2 == 0) na_req(74 + side);
}

static void sel_pl_pick_char(PlayerWork* p)
{
    SelWork& s = sel_w;
    const s32 side = p->slot & 1;
    PlayerWork* q = cur_member(p);
    u16 on = sel_sw_on[side];
    if (!timed_out()) {
        s32 dx = 0, dy = 0;
        // One direction per frame, left and right before up and down; there is no diagonal move.
        if (on & SW_LEFT)
            dx = -1;
        else if (on & SW_RIGHT)
            dx = 1;
        else if (on & SW_UP)
            dy = -1;
        else if (on & SW_DOWN)
            dy = 1;
        if (dx || dy) {
            na_req(64 + 2 * side);
            const u8 old = q->char_sel;
            const u8 c = sel_cursor_move(side, dx, dy);
            if (!(c & 0x80)) {
                q->char_sel = c;
                // With nothing free in the line the cursor hands back its old cell, which may be
                // taken, so an unavailable character is undone here.
                if (!sel_char_ck(q, side) && !s.all_open) q->char_sel = old;
            }
            q->kind = q->char_sel;
            if (q->char_sel != old) sel_face_req(side);
        }
        if (!(on & SW_ATTACK)) return;
        /* A cell that holds no character (the grid's corners) decides nothing: no table of
           characters and no mask has a place for it. */
        if (sel_cursor_char(side) > CHAR_LAST) return;
    } else {
        on = SW_BUTTON1;
    }
    na_req(65 + 2 * side);
    sel_turn_set(q, side);
    s.cur_char[side] = 0;
    p->routine_no[1] = 2;
    sel_door_set(q);
    s.picked[side] |= (u8)(1u << p->timer2);
    // Taken before the next member starts, so neither the default nor the cursor offers this
    // character to the same side again.
    sel_char_take(q, side);
    p->timer++;
    // Each side and member has its own request: 18 for side 0, member 0, up to 18 + 1 + 4 = 23 for
    // side 1, member 2.
    if (Sys->human_sides == 0) sel_fight_load(18 + side + 2 * p->timer2);
    sel_pl_cnt_up(q->char_sel);
    // The button that confirmed the character also selects its colour, which is why the whole
    // pressed word is passed on.
    q->col_sel = sel_color_get(p, q, on);
    if (host_trace_team)
        host_log("team: side %d member %d picks %02X (frame %u)", side, p->timer2, q->char_sel,
                 host_frame());
}

static void sel_pl_pick_type(PlayerWork* p)
{
    SelWork& s = sel_w;
    const s32 side = p->slot & 1;
    PlayerWork* q = cur_member(p);
    if (p->routine_no[2] == 0) {
        if (s.progress[side] != 2) return;
        na_req(52 + 3 * side);
        p->routine_no[2] = 1;
    }
    u16 on = sel_sw_on[side];
    if (timed_out()) on = SW_BUTTON1;
    if (on & SW_UP) {
        // Adding 2 modulo 3 steps back by one: 0 becomes 2.
        q->assist_type = (u8)((q->assist_type + 2) % 3);
        na_req(64 + 2 * side);
    } else if (on & SW_DOWN) {
        q->assist_type = (u8)((q->assist_type + 1) % 3);
        na_req(64 + 2 * side);
    }
    if (!(on & SW_ATTACK)) return;
    na_req(65 + 2 * side);
    na_req(53 + side);
    // The high half of picked records assist types: member 1 adds 0x20.
    s.picked[side] |= (u8)(0x10u << p->timer2);
    s.type_sides |= side_bit(side);
    p->routine_no[1] = 3;
    p->routine_no[2] = 0;
    if (p->timer2 == 2) s.side_flags[side] |= 0x80;
    if (host_trace_team)
        host_log("team: side %d member %d assist type %d (frame %u)", side, p->timer2,
                 q->assist_type, host_frame());
    // The side's data is requested once its team is complete, and request 2 waits for both teams.
    // In a one-player game the CPU side is still unmarked, so that one is left to the end step.
    if (s.picked[side] == 0x77) {
        sel_fight_load(13 + side);
        if (s.picked[side ^ 1] == 0x77) sel_fight_load(2);
    }
    if (Sys->game_mode == 0) sel_mode_cnt_up();
}

static void sel_pl_pick_next(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    const u8 bit = side_bit(side);
    if (sel_w.progress[side] != 3) return;
    p->routine_no[1] = p->routine_no[2] = 0;
    p->timer2++;
    if (p->timer2 < 3) {
        p->routine_no[0] = 3;
        return;
    }
    // Back to the last member, a valid index for what follows.
    p->timer2 = 2;
    if (Sys->speed_rule) {
        p->routine_no[0] = 10;
        Sys->game_speed = sel_speed_fixed();
        sel_w.speed_done = 1;
        sel_dummy_join(p);
        return;
    }
    // The side that entered as the training dummy ends here and leaves the speed as the first side
    // chose it.
    if (sel_dummy_rule() && (Sys->entering & bit)) {
        p->routine_no[0] = 10;
        return;
    }
    // If side 1 finishes first this becomes 2; side 0 then compares it with 1, fails and ends
    // without choosing.
    if (sel_speed_side == -1) sel_speed_side = (s8)bit;
    if (sel_speed_side != (s8)bit) {
        p->routine_no[0] = 10;
        return;
    }
    p->routine_no[0] = 7;
    sel_w.speed_done = 0;
    sel_door_speed_set(p);
}

static void (*const sel_pl_pick_jmp[])(PlayerWork*) = {sel_pl_pick_init, sel_pl_pick_char,
                                                       sel_pl_pick_type, sel_pl_pick_next};

static void sel_pl_pick(PlayerWork* p)
{
    const u8 i = p->routine_no[1];
    GAME_ASSERT(i < 4);
    if (i < 4) sel_pl_pick_jmp[i](p);
}

static void sel_pl_speed(PlayerWork* p)
{
    const s32 side = p->slot & 1;
    switch (p->routine_no[2]) {
    case 0:
        sel_w.speed_done = 0;
        Sys->game_speed = 1;
        p->speed_sel = 1;
        p->routine_no[2] = 1;
        break;
    case 1: {
        if (sel_w.progress[side] != 4) break;
        u16 on = sel_sw_on[side];
        if (timed_out()) on = SW_BUTTON1;
        if (on & (SW_UP | SW_DOWN)) {
            // There are two speeds, 0 and 1, so up and down do the same thing.
            Sys->game_speed = (u8)((Sys->game_speed + 1) & 1);
            na_req(64 + 2 * side);
        }
        p->speed_sel = Sys->game_speed;
        if (on & SW_ATTACK) {
            sel_w.speed_done = 1;
            na_req(65 + 2 * side);
            p->routine_no[2] = 2;
        }
        break;
    }
    default:
        if (sel_w.progress[side] != 5) break;
        sel_dummy_join(p);
        p->routine_no[0] = 10;
        p->routine_no[2] = 0;
        break;
    }
}

static void sel_pl_stage(PlayerWork* p)
{
    p->routine_no[0] = 10;
}

// Where a side that kept its team arrives; going straight to the end, it makes no claim on the
// speed choice.
static void sel_pl_09(PlayerWork* p)
{
    p->routine_no[0] = 10;
}

static void sel_pl_end(PlayerWork* p)
{
    // The machine stays in this state and sets the same bit each frame, which is harmless.
    sel_end_bit |= side_bit(p->slot & 1);
}

// Indexed by routine_no[0]. The states write these positions as plain numbers, and sel_pl_join
// tests 7 and 8, so the order is fixed.
static void (*const sel_pl_jmp[])(PlayerWork*) = {
    sel_pl_join,     sel_pl_face_set, sel_pl_face_wait, sel_pl_member_set,
    sel_pl_name_set, sel_pl_tag_set,  sel_pl_pick,      sel_pl_speed,
    sel_pl_stage,    sel_pl_09,       sel_pl_end,
};

static void sel_pl_move(PlayerWork* p)
{
    if (sel_w.hold_sides & side_bit(p->slot & 1)) return;
    // A nonzero result means the card handling has used this frame, and the machine stands still.
    if (sel_card_move(p)) return;
    const u8 i = p->routine_no[0];
    GAME_ASSERT(i < 11);
    if (i < 11) sel_pl_jmp[i](p);
}

/* ---- step 3: the picks ------------------------------------------------------------------ */

static void sel_pick()
{
    sel_pick_watch();
    sel_pl_move(&pl_work[0]);
    sel_pl_move(&pl_work[1]);
    const u8 all = sides_in();
    // Equality makes the screen wait for a challenger: its bit joins all at once but sel_end_bit
    // only when it has finished. The first test is needed because with nobody present both are 0.
    if (all && sel_end_bit == all) {
        Sys->sub_step = all == 3 ? 4 : 5;
        sub_steps_clr();
        for (int i = 0; i < 2; i++)
            pl_work[i].routine_no[1] = pl_work[i].routine_no[2] = pl_work[i].routine_no[3] = 0;
        Sys->entry_b = Sys->interlude_disp = 0;
    }
    lists_move();
}

/* ---- step 4: the two-player end --------------------------------------------------------- */

static bool camera_in_ck()
{
    scr_move();
    // game_on is set while the camera is still on its way. Each call also moves the camera, so
    // call this once per frame.
    if (scr_work.eye[2] < 40.0f) Sys->game_on = 1;
    return scr_work.phase == 2;
}

static void sel_out_init()
{
    Sys->wait_cnt = 20;
    Sys->sub_step2++;
}

static void sel_out_wait()
{
    if (--Sys->wait_cnt > 0) return;
    Sys->sub_step5 = 1;
    Sys->wait_cnt = 50;
    Sys->sub_step2++;
}

static void sel_out_scr_set()
{
    if (--Sys->wait_cnt > 0) return;
    scr_demo_set(2);
    na_req(73);
    Sys->sub_step2++;
}

static void sel_out_scr_move()
{
    if (!camera_in_ck()) return;
    bright_init();
    fade_set(0xFFFFFFFF, 20, 1);
    // As long as the 20 given to the fade, so the step changes when the fade has run.
    Sys->wait_cnt = 20;
    Sys->sub_step2++;
}

static void sel_out_fade()
{
    if (--Sys->wait_cnt > 0) return;
    Sys->sub_step = 6;
    sub_steps_clr();
}

static void (*const sel_out_jmp[])() = {sel_out_init, sel_out_wait, sel_out_scr_set,
                                        sel_out_scr_move, sel_out_fade};

static void sel_out()
{
    run_jmp(sel_out_jmp, Sys->sub_step2);
    lists_move();
}

/* ---- step 5: the one-player end --------------------------------------------------------- */

static void cpu_reveal()
{
    SelWork& s = sel_w;
    // Marked before the colours are set, because colours count only picked members. If the human
    // wears colour 0 on the same character, the CPU's member moves to colour 1.
    s.picked[s.cpu_side] = 0x77;
    team_color_set(s.cpu_side);
    s.progress[s.cpu_side] = 0;
}

static void cpu_cursor_make()
{
    const s32 side = sel_w.cpu_side;
    face3_tex_set(side);
    sel_face_req(side);
    if (Sys->match_no == SEL_BOSS_MATCH)
        ef05_cur_boss_make(side);
    else
        ef05_cur_make(side, 1);
}

static void sel_cpu_init()
{
    Sys->wait_cnt = 60;
    cpu_reveal();
    Sys->sub_step2++;
}

static void sel_cpu_wait()
{
    if (--Sys->wait_cnt <= 0) Sys->sub_step2++;
}

static void sel_cpu_face_set()
{
    cpu_cursor_make();
    Sys->sub_step2++;
}

static void sel_cpu_face_wait()
{
    if (sel_w.progress[sel_w.cpu_side] >= 1) Sys->sub_step2++;
}

static void out_init()
{
    Sys->wait_cnt = 15;
    Sys->sub_step2++;
}

// Shared with the select between matches. These steps advance with sub_step2++ and name no
// position, which is what lets two tables use them.
static void out_wait()
{
    if (--Sys->wait_cnt > 0) return;
    Sys->sub_step5 = 1;
    Sys->wait_cnt = 50;
    Sys->sub_step2++;
}

static void open_set()
{
    if (--Sys->wait_cnt > 0) return;
    // Cleared before sel_open_make, since open_wait leaves on the value 2.
    sel_w.open_state = 0;
    sel_open_make();
    Sys->sub_step2++;
}

static void open_wait()
{
    if (sel_w.open_state != 2) return;
    scr_demo_set(2);
    na_req(73);
    Sys->sub_step2++;
}

static void cpu_scr_move()
{
    if (!camera_in_ck()) return;
    // The CPU's team was never picked by a side machine, so its data and request 2 are asked for
    // here.
    sel_fight_load(13 + sel_w.cpu_side);
    sel_fight_load(2);
    bright_init();
    fade_set(0xFFFFFFFF, 20, 1);
    Sys->wait_cnt = 20;
    Sys->sub_step2++;
}

static void sel_cpu_fade()
{
    if (--Sys->wait_cnt > 0) return;
    Sys->sub_step = 6;
    sub_steps_clr();
}

static void (*const sel_cpu_move_jmp[])() = {
    sel_cpu_init, sel_cpu_wait, sel_cpu_face_set, sel_cpu_face_wait, out_init,
    out_wait,     open_set,     open_wait,        cpu_scr_move,      sel_cpu_fade,
};

static void sel_cpu_move()
{
    if (sel_w.joining) {
        Sound_Heart();
        lists_move();
        return;
    }
    if (Sys->entering) {
        sel_w.joining = 1;
        // Leaves the side that was already playing: entering 2 gives 1. This expects a single side
        // in entering, as 3 would leave nobody. joining then holds all later steps.
        Sys->human_sides = (u8)(Sys->entering ^ 3);
        Sys->entry_b = Sys->interlude_disp = 0;
        lists_move();
        return;
    }
    const u8 st = Sys->sub_step2;
    // Skipping is allowed while waiting and after the CPU's face is up. Step 0 must run because it
    // colours the team, steps 2 and 3 bring up the face, and step 9 is already the fade.
    if ((st == 1 || (st >= 4 && st <= 8)) && sel_join_ck(0)) {
        lists_move();
        return;
    }
    run_jmp(sel_cpu_move_jmp, Sys->sub_step2);
    lists_move();
}

/* ---- step 6: the end -------------------------------------------------------------------- */

static void sel_exit()
{
    Sys->step++;
    Sys->sub_step = 0;
    sub_steps_clr();
    Sys->wait_cnt = 0; /* with the four sub-steps: the six bytes after sub_step */
    const u8 sides = sides_in();
    for (int side = 0; side < 2; side++)
        if (sides & side_bit(side)) sel_pl_mask_set(&pl_work[side]);
    // From here on the selecting sides count as human, the bit that makes sel_pl_join keep a team
    // next time.
    Sys->human_sides |= Sys->sel_sides;
    Sys->sel_sides = 0;
    Sys->entry_b = Sys->interlude_disp = 0;
    Sys->entering = 0;
    sel_w.joining = 0;
    sel_pl_clr();
    Sys->skip_cpu_sel = 1;
    sel_exit_card();
    sound_all_off();
    se_all_off();
    stream_stop();
}

// Indexed by sub_step. A run goes 0, 1, then 2 in mode 1 only, then 3, then 4 for two players or 5
// for one, and ends in 6.
static void (*const sel_jmp[])() = {sel_init, sel_in,       sel_02,  sel_pick,
                                    sel_out,  sel_cpu_move, sel_exit};

void SelectMainMove_yu()
{
    sel_sw_read();
    run_jmp(sel_jmp, Sys->sub_step);
}

/* ---- between matches -------------------------------------------------------------------- */

static void sel_main_init()
{
    if (!sel_load_ready()) return;
    load_side_set(Sys->human_sides);
    Sys->sub_step2++;
    Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    Sys->entering = Sys->game_on = 0;
    Sys->entry_b = Sys->interlude_disp = 0;
    Sys->skip_cpu_sel = 0;
    work_init();
    Palette_Init();
    Texture_Init();
    SelWork& s = sel_w;
    SelWork keep = s;
    // Unlike sel_init this keeps all_open but not the picked bits; sel_main_pl_set marks the
    // human's team again.
    memset(&s, 0, sizeof s);
    memcpy(s.avail, keep.avail, sizeof s.avail);
    memcpy(s.free, keep.free, sizeof s.free);
    memcpy(s.extra, keep.extra, sizeof s.extra);
    s.all_open = keep.all_open;
    s.stage_count = sel_stage_count();
    s.joining = 0;
    sel_pl_clr();
    TexLoad(5);
    sel_music_start();
    s.sel_mode = 3;
    sel_back_set();
    sel_plate_set();
    sel_backdrop_make();
    fade_init();
    fog_init(0);
    bright_init();
    light_reset();
    camera_set(4, 190.0f, 812.357f, 190.0f);
    sel_fight_load(0);
}

static void sel_main_pl_set()
{
    SelWork& s = sel_w;
    const s32 human = Sys->human_sides & 1 ? 0 : 1;
    PlayerWork* h = &pl_work[human];
    switch (h->routine_no[0]) {
    case 0:
        s.progress[human] = 0;
        s.cpu_side = (u8)(human ^ 1);
        sel_cpu_team_set(s.cpu_side);
        s.picked[s.cpu_side] = 0;
        // stage_row is not drawn again, so the next match number simply moves one column along the
        // same route.
        stage_decide();
        s.picked[human] = 0x77;
        ef05_cur_make(human, 1);
        face3_tex_set(human);
        sel_face_req(human);
        h->routine_no[0]++;
        break;
    case 1:
        if (s.progress[human] == 0) h->routine_no[0]++;
        break;
    case 2:
        if (h->routine_no[1] == 0) {
            if (s.progress[human] < 1) break;
            h->routine_no[1] = 1;
            h->timer = 20;
        }
        // Once the human's face is up it is held for 20 frames before the CPU's team is revealed.
        if (--h->timer <= 0) h->routine_no[0]++;
        break;
    default:
        Sys->sub_step2++;
        cpu_reveal();
        face3_tex_set(s.cpu_side);
        sel_face_req(s.cpu_side);
        break;
    }
}

static void sel_main_cpu_set()
{
    SelWork& s = sel_w;
    PlayerWork* c = &pl_work[s.cpu_side];
    // The CPU side's own routine byte marks the first frame, so the cursor is made once;
    // sel_main_init has cleared it.
    if (c->routine_no[0] == 0) {
        if (Sys->match_no == SEL_BOSS_MATCH)
            ef05_cur_boss_make(s.cpu_side);
        else
            ef05_cur_make(s.cpu_side, 1);
        c->routine_no[0] = 1;
        return;
    }
    if (s.progress[s.cpu_side] == 0) {
        Sys->wait_cnt = 15;
        Sys->sub_step2++;
    }
}

static void sel_main_out_init()
{
    // Counts down the 15 frames set by sel_main_cpu_set, so no separate set-up step is needed
    // here.
    out_wait();
}

static void sel_main_open_set()
{
    open_set();
}

static void sel_main_open_wait()
{
    open_wait();
}

static void sel_main_scr_move()
{
    cpu_scr_move();
}

static void sel_main_fade()
{
    if (--Sys->wait_cnt > 0) return;
    Sys->sub_step2++;
}

static void sel_main_end()
{
    Sys->sub_step++;
    sub_steps_clr();
    Sys->entry_b = Sys->interlude_disp = 0;
    Sys->entering = 0;
    sel_w.joining = 0;
    Sys->skip_cpu_sel = 0;
    sel_pl_clr();
    sound_all_off();
    se_all_off();
    stream_stop();
}

static void (*const sel_main_jmp[])() = {
    sel_main_init,      sel_main_pl_set,   sel_main_cpu_set, sel_main_out_init, sel_main_open_set,
    sel_main_open_wait, sel_main_scr_move, sel_main_fade,    sel_main_end,
};

void sel_main()
{
    sel_sw_read();
    if (sel_w.joining) {
        Sound_Heart();
        lists_move();
        return;
    }
    // Step 0 is excluded because its set-up has not run yet and clears entering when it does.
    if (Sys->entering && Sys->sub_step2 > 0) {
        sel_w.joining = 1;
        Sys->human_sides = (u8)(Sys->entering ^ 3);
        Sys->entry_b = Sys->interlude_disp = 0;
        lists_move();
        return;
    }
    const u8 st = Sys->sub_step2;
    // Positions 3 to 6 of the table, from the first wait to the camera move. Before that the teams
    // are still being shown, and 7 is the fade itself.
    if (st >= 3 && st <= 6 && sel_join_ck(1)) {
        lists_move();
        return;
    }
    run_jmp(sel_main_jmp, Sys->sub_step2);
    lists_move();
}

/* ---- the movement planner --------------------------------------------------------------- */

void move_axis_set(Work* wk, s32 axis, s32 n, f32 target, s32 profile)
{
    // With no steps to take the axis is stopped where it is, not moved to the target, and the
    // divisions below are avoided.
    if (n <= 0) {
        wk->spd[axis] = wk->acc[axis] = 0.0f;
        return;
    }
    const f32 d = target - wk->pos[axis];
    // The sum 1 + 2 + ... + n. For n = 4 it is 10, so with d = 20 profile 1 moves 2, 4, 6, 8,
    // profile 2 moves 8, 6, 4, 2, and the default moves 5 each time; all cover 20. Nothing stops
    // the object after n steps: profile 2 ends at speed 0 but its acceleration would then pull it
    // back.
    const f32 t = (f32)n + (f32)n * (f32)(n - 1) / 2.0f;
    switch (profile) {
    case 1:
        wk->spd[axis] = wk->acc[axis] = d / t;
        break;
    case 2:
        wk->spd[axis] = (f32)n * d / t;
        wk->acc[axis] = -d / t;
        break;
    default:
        wk->spd[axis] = d / (f32)n;
        wk->acc[axis] = 0.0f;
        break;
    }
}

// In this family x, y and z are axes 0, 1 and 2, and steady, faster and slower are profiles 0, 1
// and 2.
void move_x_steady(Work* wk, s32 n, f32 x)
{
    move_axis_set(wk, 0, n, x, 0);
}
void move_y_steady(Work* wk, s32 n, f32 y)
{
    move_axis_set(wk, 1, n, y, 0);
}
void move_z_steady(Work* wk, s32 n, f32 z)
{
    move_axis_set(wk, 2, n, z, 0);
}
void move_x_faster(Work* wk, s32 n, f32 x)
{
    move_axis_set(wk, 0, n, x, 1);
}
void move_y_faster(Work* wk, s32 n, f32 y)
{
    move_axis_set(wk, 1, n, y, 1);
}
void move_z_faster(Work* wk, s32 n, f32 z)
{
    move_axis_set(wk, 2, n, z, 1);
}
void move_x_slower(Work* wk, s32 n, f32 x)
{
    move_axis_set(wk, 0, n, x, 2);
}
void move_y_slower(Work* wk, s32 n, f32 y)
{
    move_axis_set(wk, 1, n, y, 2);
}
void move_z_slower(Work* wk, s32 n, f32 z)
{
    move_axis_set(wk, 2, n, z, 2);
}

void move_y_acc(Work* wk, s32 n, f32 y, f32 a)
{
    if (n <= 0) {
        wk->spd[1] = wk->acc[1] = 0.0f;
        return;
    }
    const f32 d = y - wk->pos[1];
    const f32 t = (f32)n + (f32)n * (f32)(n - 1) / 2.0f;
    wk->acc[1] = a;
    // Solves for the first speed when the acceleration is given. For n = 4, d = 20 and a = -2, t
    // is 10, and (20 + 20) / 4 - 2 = 8, so the steps are 8, 6, 4, 2.
    wk->spd[1] = (d - t * a) / (f32)n + a;
}

void move_set_xy(Work* wk, s32 n, f32 x, f32 y, s32 px, s32 py)
{
    move_axis_set(wk, 0, n, x, px);
    move_axis_set(wk, 1, n, y, py);
}

void move_set_x(Work* wk, s32 n, f32 x, s32 profile)
{
    move_axis_set(wk, 0, n, x, profile);
}

void move_set_z(Work* wk, s32 n, f32 z, s32 profile)
{
    move_axis_set(wk, 2, n, z, profile);
}

// The target is the present height with the present acceleration, so the object leaves and is back
// after n steps. With n = 5 and acceleration -1 the speed becomes 2 and the steps are 2, 1, 0, -1,
// -2. With no acceleration it stands still.
void move_stop_y(Work* wk, s32 n)
{
    move_y_acc(wk, n, wk->pos[1], wk->acc[1]);
}

// The z part of move_step alone; using both in one frame would move z twice.
void move_z_add(Work* wk)
{
    wk->pos[2] += wk->spd[2];
    wk->spd[2] += wk->acc[2];
}

void move_step(Work* wk)
{
    for (int i = 0; i < 3; i++) {
        // Position before speed: the planner's sums assume the first step uses the planned speed
        // unchanged. In the other order the profile 1 example would move 4, 6, 8, 10 and overshoot
        // 20 by 8.
        wk->pos[i] += wk->spd[i];
        wk->spd[i] += wk->acc[i];
    }
}
} /* namespace GAME_NS */
