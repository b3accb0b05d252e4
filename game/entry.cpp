/* The seats of a running game. Each side's first player record runs a small machine every
   frame of the game task: an empty seat invites a second player, a lost player gets a
   continue countdown, a ranked player enters three letters, and an out player sees the game
   over. */
#include "game/entry.h"
#include "game/disp.h"
#include "game/flow.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {

// All times here count frames, since each handler takes one off its timer per call. SW_ATCK covers
// six bits, so any one of six buttons confirms a letter.
enum {
    COL_TEXT = 11,
    COL_DIM = 12,
    SW_ATCK = 0x03F0,
    SW_RIGHT = 0x0400,
    SW_LEFT = 0x0800,
    NAME_TIME = 3600,
    NAME_IDLE = 2400,
    NAME_IDLE_ADD = 300,
    CONT_COUNT = 10,
    CONT_FRAMES = 120,
    BLINK_ON = 40,
    BLINK_OFF = 20,
    DONE_WAIT = 120,
    DONE_BLINK = 40,
    OVER_WAIT = 60,
    CONT_MAX = 9,
};

// Indexed by letter code: 0-25 are A to Z, 28-37 the digits and 42 the space. name_disp relies on
// the digits starting at 28, so new entries must not shift them.
const char* const letter_tbl[LETTER_MAX] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I",  "J", "K", "L", "M",  "N",  "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y",  "Z", ".", ",", "0",  "1",  "2", "3",
    "4", "5", "6", "7", "8", "9", "!", "?", "^A", "&", " ", "_", "^C", "^B",
};

static const char* const ord_tbl[4] = {"^F", "^G", "^H", "^I"};

/* Letter codes: A 0 ... Z 25, space 42. */
#define L(c) ((u8)((c) == ' ' ? LETTER_SPACE : (c) - 'A'))
#define N3(a, b, c)                                                                                \
    {                                                                                              \
        L(a), L(b), L(c)                                                                           \
    }

/* Entries 0-15 are refused outright; 16-19 are replaced by name_rep_tbl's row. */
const u8 name_ng_tbl[20][3] = {
    N3(' ', ' ', ' '), N3('A', 'A', 'A'), N3('X', 'X', 'X'), N3('Z', 'Z', 'Z'), N3('Q', 'Q', 'Q'),
    N3('K', 'K', 'K'), N3('J', 'J', 'J'), N3('V', 'V', 'V'), N3('W', 'W', 'W'), N3('A', ' ', ' '),
    N3(' ', ' ', 'A'), N3('Q', 'W', 'E'), N3('A', 'S', 'D'), N3('Z', 'X', 'C'), N3('X', 'Y', 'Z'),
    N3('F', 'F', 'F'), N3('C', 'P', 'U'), N3('N', 'O', ' '), N3('B', 'O', 'T'), N3('N', 'I', 'L'),
};
const u8 name_rep_tbl[4][3] = {
    N3('C', 'O', 'M'),
    N3('N', 'E', 'W'),
    N3('A', 'C', 'E'),
    N3('Z', 'E', 'R'),
};
#undef N3
#undef L

static const u8 name_com[3] = {2, 14, 12};
static const u8 name_brx[3] = {1, 17, 23};

static EntryWork& ent(PlayerWork* p)
{
    return p->entry;
}

// Bit value 2 means side 1; anything else, including an unset side_bit, counts as side 0.
s32 entry_side(const PlayerWork* p)
{
    return p->entry.side_bit & 2 ? 1 : 0;
}

const SwWork& entry_pad(const PlayerWork* p)
{
    return sw_work[entry_side(p)];
}

s32 entry_col(const PlayerWork* p, s32 x0, s32 x1)
{
    return entry_side(p) ? x1 : x0;
}

/* ---- the machine ------------------------------------------------------------------------ */

/* The rules that differ by build are in entry_rule: the empty seat, the start of the
   continue countdown and its frames. */
static void entry_play(PlayerWork*p), entry_name(PlayerWork*p), entry_over(PlayerWork*p);
// Indexed by EntryWork's step, so the order must match the ENTRY_ values. A lost play goes to the
// continue or straight to the name, then to the game over, whose entry_init zeroes step and so
// returns to entry_wait.
static void (*const entry_jmp[])(PlayerWork*) = {entry_wait, entry_play, entry_cont, entry_name,
                                                 entry_over};

void entry_move(PlayerWork* p)
{
    const u8 step = ent(p).step;
    GAME_ASSERT(step < sizeof entry_jmp / sizeof entry_jmp[0]);
    // The range test is repeated outside the assert, so a bad step does nothing instead of calling
    // past the table.
    if (step < sizeof entry_jmp / sizeof entry_jmp[0]) entry_jmp[step](p);
}

// Clears the whole record except match, which is saved and put back. Step becomes 0, so the seat
// waits again.
void entry_init(PlayerWork* p)
{
    EntryWork& e = ent(p);
    const s32 rec = (s32)(p - pl_work);
    const u32 match[4] = {e.match[0], e.match[1], e.match[2], e.match[3]};
    memset(&e, 0, sizeof e);
    memcpy(e.match, match, sizeof match);
    e.flag = 1;
    /* The record's own place: the side bit of the seat is that of its side. */
    if (rec >= 0 && rec < PL_MAX) {
        e.rec_no = (u8)rec;
        // Even records get bit 1 and odd ones bit 2: record 0 gives 1, record 1 gives 2.
        e.side_bit = (u8)(1u << (rec & 1));
    }
    // A zero rank would mean first place, so the cleared ranks must be set to RANK_NONE.
    e.rank = e.score_rank = e.win_rank = RANK_NONE;
}

// Seats the player. The sel_sides bit keeps entry_play from taking the play as lost before
// human_sides has it, and entry_b holds a countdown on the other seat. sub_step must return to 0,
// or a value left from an earlier play would end the new one at once.
void entry_start(PlayerWork* p)
{
    EntryWork& e = ent(p);
    Sys->players |= e.side_bit;
    Sys->sel_sides |= e.side_bit;
    Sys->entering |= e.side_bit;
    Sys->entry_b = 1;
    Sys->interlude_disp = 0;
    Sys->entered = 1;
    e.step = ENTRY_PLAY;
    e.sub_step = 0;
}

// The count lives in the low four bits and stops at 9; the higher bits are kept. So 0x23 becomes
// 0x24, while 0x29 stays.
void cont_add(PlayerWork* p)
{
    EntryWork& e = ent(p);
    const u32 n = e.cont_cnt & 15;
    if (n < CONT_MAX) e.cont_cnt = (e.cont_cnt & ~15u) | (n + 1);
}

/* The end of a lost play: the continue when the game offers it, else the initials. */
static void entry_play_end(PlayerWork* p)
{
    EntryWork& e = ent(p);
    // entry_init carries match over, so the end of a play has to clear it here.
    memset(e.match, 0, sizeof e.match);
    memset(vms_work.unlock, 0, sizeof vms_work.unlock);
    if (Sys->entry_flag || !(Sys->rule_a || Sys->ending) || Sys->vs_play) {
        name_init(p);
        return;
    }
    e.step = ENTRY_CONT;
    e.timer = CONT_COUNT;
    e.timer2 = CONT_FRAMES;
    entry_cont_begin(p);
}

static void entry_play(PlayerWork* p)
{
    EntryWork& e = ent(p);
    switch (e.sub_step) {
    case 0:
        e.sub_step = 1;
        break;
    case 1:
        // The play lasts while the side is in either mask. Once it is in neither, or the ending
        // runs, entry_play_end follows on the next frame.
        if (!((Sys->human_sides | Sys->sel_sides) & e.side_bit) || Sys->ending) e.sub_step = 2;
        break;
    default:
        entry_play_end(p);
        break;
    }
}

/* The countdown's frame both builds share: the seat counts as continuing, the end of the
   game ends it at once, the pauses hold it, then the number runs down a step every 120
   frames and shows. False when nothing more happens this frame. */
bool entry_cont_tick(PlayerWork* p)
{
    EntryWork& e = ent(p);
    Sys->cont_sides |= e.side_bit;
    if (Sys->ending) {
        entry_cont_out(p);
        return false;
    }
    if (Sys->game_on || Sys->entry_b) return false;
    // timer starts at 10 and is shown less one, so the player first sees 9. The 120th counted
    // frame drops timer to 9 and shows 8.
    if (--e.timer2 <= 0) {
        e.timer2 = CONT_FRAMES;
        e.timer--;
    }
    STrPrint(entry_col(p, 12, 120), Sys->hud_row, COL_TEXT, "CONTINUE %1d", e.timer - 1);
    return true;
}

// The bit has to be cleared on the way out, because entry_cont_tick sets it on every call.
void entry_cont_out(PlayerWork* p)
{
    Sys->cont_sides &= (u8)~ent(p).side_bit;
    name_init(p);
}

/* ---- name entry ------------------------------------------------------------------------- */

void game_over_set(PlayerWork* p)
{
    EntryWork& e = ent(p);
    e.step = ENTRY_OVER;
    e.timer = OVER_WAIT;
    e.sub_step = e.pos = e.blink_on = 0;
    e.timer2 = 0;
    e.blink_cnt = 0;
}

// The better, that is smaller, of the two ranks counts. Without a rank the function returns with
// only step and rank set; entry_name then finds no rank and goes on to the game over.
void name_init(PlayerWork* p)
{
    EntryWork& e = ent(p);
    e.step = ENTRY_NAME;
    e.rank = e.score_rank < e.win_rank ? e.score_rank : e.win_rank;
    if (e.rank >= RANK_NONE) return;
    e.name[0] = e.name[1] = e.name[2] = LETTER_EMPTY;
    e.name[3] = LETTER_SPACE;
    // Bit i is set once letter i has been confirmed; name_end blanks the places whose bit is
    // clear.
    e.mask = 0;
    e.timer = NAME_TIME;
    e.timer2 = NAME_IDLE;
    e.blink_cnt = BLINK_ON;
    e.blink_on = 1;
    e.pos = 0;
    Sys->entry_kind = e.win_rank < e.score_rank ? 1 : 0;
}

// The cursor shows for 40 frames and hides for 20. At pos 5 the counter is kept at 1, so the state
// flips on every call.
void name_blink(PlayerWork* p)
{
    EntryWork& e = ent(p);
    if (e.blink_cnt > 1) {
        e.blink_cnt--;
        return;
    }
    e.blink_on ^= 1;
    if (e.pos == 5)
        e.blink_cnt = 1;
    else
        e.blink_cnt = e.blink_on ? BLINK_ON : BLINK_OFF;
}

static void cursor_show(EntryWork& e)
{
    e.blink_on = 1;
    e.blink_cnt = BLINK_ON;
}

static void name_default(PlayerWork* p)
{
    EntryWork& e = ent(p);
    memcpy(e.name, nlRand() & 1 ? name_brx : name_com, 3);
    e.mask = 7;
}

// The first matching row decides. "CPU" is row 16, so it becomes row 0 of name_rep_tbl, "COM";
// "QWE" is row 11 and gets a default name.
static void name_check(PlayerWork* p)
{
    EntryWork& e = ent(p);
    for (s32 i = 0; i < 20; i++) {
        if (memcmp(e.name, name_ng_tbl[i], 3) != 0) continue;
        if (i < 16) {
            name_default(p);
        } else {
            memcpy(e.name, name_rep_tbl[i - 16], 3);
            e.mask = 7;
        }
        return;
    }
}

// Moves to pos 5, which entry_name_jmp maps to name_end_wait. A letter merely shown under the
// cursor is dropped: with A confirmed and B still being chosen, mask is 1 and B turns into a
// space.
static void name_end(PlayerWork* p)
{
    EntryWork& e = ent(p);
    e.pos = 5;
    e.timer = DONE_WAIT;
    e.timer2 = DONE_BLINK;
    e.blink_cnt = 1;
    for (s32 i = 0; i < 3; i++)
        if (e.name[i] == LETTER_EMPTY || e.name[i] == LETTER_END || !(e.mask & (1u << i)))
            e.name[i] = LETTER_SPACE;
    e.name[3] = LETTER_SPACE;
}

static void name_decide(PlayerWork* p)
{
    if (ent(p).mask)
        name_check(p);
    else
        name_default(p);
    name_end(p);
}

/* Start newly pressed or either limit run out decides the name; 1 when it did. */
static s32 name_time_ck(PlayerWork* p)
{
    EntryWork& e = ent(p);
    if (e.timer > 0) e.timer--;
    if (e.timer2 > 0) e.timer2--;
    if ((entry_pad(p).trigger & SW_START) || e.timer <= 0 || e.timer2 <= 0) {
        name_decide(p);
        return 1;
    }
    return 0;
}

static u8 letter_next(u8 c)
{
    // Wraps from the last code to 0. The empty marker is stepped over, so the player can't choose
    // it.
    c = (u8)((c + 1) % LETTER_MAX);
    return c == LETTER_EMPTY ? (u8)LETTER_BACK : c;
}

static u8 letter_prev(u8 c)
{
    // LETTER_MAX is added before the step down so that code 0 wraps to the last code instead of
    // going negative.
    c = (u8)((c + LETTER_MAX - 1) % LETTER_MAX);
    return c == LETTER_EMPTY ? (u8)LETTER_SPACE : c;
}

static u16 dir_sw(const SwWork& sw)
{
    return (u16)((sw.trigger | sw.repeat) & (SW_RIGHT | SW_LEFT));
}

static void name_input(PlayerWork* p)
{
    // After a decision pos is already 5, so it must not be used as an index into name below.
    if (name_time_ck(p)) return;
    EntryWork& e = ent(p);
    const SwWork& sw = entry_pad(p);
    u8 cur = e.name[e.pos];
    if (sw.trigger & SW_ATCK) {
        // Each attack press adds 300 frames to the idle limit, while moving the cursor adds none.
        // The overall limit in timer is never extended.
        e.timer2 = (s16)(e.timer2 + NAME_IDLE_ADD);
        cursor_show(e);
        if (cur == LETTER_BACK) {
            e.name[e.pos] = LETTER_EMPTY;
            if (e.pos > 0)
                e.pos--;
            else
                e.name[0] = 0; /* the first place becomes "A" */
            /* quirk: the bit is toggled, not cleared: erasing at the first place sets it */
            e.mask ^= 1u << e.pos;
            // Reloaded because the last line writes cur to the new place; the letter being
            // returned to stays under the cursor.
            cur = e.name[e.pos];
        } else if (cur == LETTER_END) {
            name_decide(p);
            return;
        } else {
            // Confirming a place that was never touched enters A.
            if (cur == LETTER_EMPTY) cur = 0;
            e.name[e.pos] = cur;
            e.mask |= 1u << e.pos;
            e.pos++;
            if (e.pos == 3) {
                // The return skips the final store, which would overwrite this end mark with the
                // third letter.
                e.name[3] = LETTER_END;
                return;
            }
        }
    } else if (const u16 d = dir_sw(sw)) {
        cur = d & SW_RIGHT ? letter_next(cur) : letter_prev(cur);
        cursor_show(e);
    } else {
        name_blink(p);
    }
    // After a confirmed first or second letter pos has already moved on, so the next place starts
    // with the same letter: confirm B and the second place shows B.
    e.name[e.pos] = cur;
}

// The fourth place offers only two choices, end or back, held in name[3] itself between frames.
static void name_last(PlayerWork* p)
{
    if (name_time_ck(p)) return;
    EntryWork& e = ent(p);
    const SwWork& sw = entry_pad(p);
    s32 choice = e.name[3] == LETTER_BACK ? 1 : 0;
    if (sw.trigger & SW_ATCK) {
        cursor_show(e);
        if (choice) {
            e.name[2] = LETTER_SPACE;
            e.name[3] = LETTER_SPACE;
            e.pos = 2;
            // Bit 2 was set when the third letter was confirmed, so the toggle clears it.
            e.mask ^= 4;
            e.timer2 = (s16)(e.timer2 + NAME_IDLE_ADD);
        } else {
            name_check(p);
            name_end(p);
        }
        return;
    }
    if (const u16 d = dir_sw(sw)) {
        choice += d & SW_RIGHT ? 1 : -1;
        // Clamped, not wrapped: right always selects back and left always selects end.
        choice = choice < 0 ? 0 : choice > 1 ? 1 : choice;
        cursor_show(e);
    } else {
        name_blink(p);
    }
    e.name[3] = choice ? LETTER_BACK : LETTER_END;
}

// A player may hold a place in both tables, so each rank is tested by itself. Only the three
// letters are copied, not the fourth place.
static void rank_name_store(PlayerWork* p)
{
    const EntryWork& e = ent(p);
    if (e.score_rank < RANK_NONE) memcpy(rank_score_table()[e.score_rank].name, e.name, 3);
    if (e.win_rank < RANK_NONE) memcpy(rank_win[e.win_rank].name, e.name, 3);
}

// The decided name flickers for 40 frames, then stays lit until the 120 are over.
static void name_end_wait(PlayerWork* p)
{
    EntryWork& e = ent(p);
    if (e.timer2 > 0) {
        e.timer2--;
        name_blink(p);
    } else {
        e.blink_on = 1;
    }
    if (--e.timer > 0) return;
    // Leaves name and both ranks untouched, so the name can still be stored afterwards.
    game_over_set(p);
    for (u8& c : e.name)
        if (c == LETTER_BACK || c == LETTER_END) c = LETTER_SPACE;
    rank_name_store(p);
}

static void name_decide_step(PlayerWork* p)
{
    name_decide(p);
}

// Indexed by pos: 0-2 choose letters, 3 is the end or back choice, and 5 shows the decided name.
static void (*const entry_name_jmp[])(PlayerWork*) = {
    name_input, name_input, name_input, name_last, name_decide_step, name_end_wait,
};

static void name_disp(PlayerWork* p)
{
    const EntryWork& e = p->entry;
    const s32 x = entry_col(p, 12, 120), y = Sys->hud_row;
    const s32 place = e.rank + 1;
    // Digit codes start at 28, so place 12 prints entries 29 and 30, "1" and "2". Below 10 the
    // tens place is blank.
    STrPrint(x, y, COL_TEXT, "%s", place >= 10 ? letter_tbl[28 + place / 10] : " ");
    STrPrint(x + 4, y, COL_TEXT, "%s", letter_tbl[28 + place % 10]);
    STrPrint(x + 8, y, COL_TEXT, "%s", ord_tbl[place == 1 ? 0 : place == 2 ? 1 : 3]);
    const s32 col = e.pos == 5 && !e.blink_on ? COL_DIM : COL_TEXT;
    for (s32 i = 0; i < 4; i++) {
        // A code beyond the table prints as a space instead of reading past letter_tbl.
        const u8 c = e.name[i] < LETTER_MAX ? e.name[i] : (u8)LETTER_SPACE;
        const bool hide = e.pos < 4 && i == e.pos && !e.blink_on;
        STrPrint(x + 16 + 4 * i, y, col, "%s", hide ? "_" : letter_tbl[c]);
    }
}

static void entry_name(PlayerWork* p)
{
    if (!(Sys->step == 5 || (!Sys->game_on && !Sys->entry_b))) return;
    if (Sys->name_lock) return;
    EntryWork& e = ent(p);
    // Worked out again every frame, so a rank that changed after name_init is followed.
    if (e.win_rank < e.score_rank) {
        e.rank = e.win_rank;
        Sys->entry_kind = 1;
    } else {
        e.rank = e.score_rank;
        Sys->entry_kind = 0;
    }
    if (e.rank >= RANK_NONE) {
        game_over_set(p);
        return;
    }
    if (e.pos < sizeof entry_name_jmp / sizeof entry_name_jmp[0]) entry_name_jmp[e.pos](p);
    // name_end_wait may just have moved the seat to the game over, in which case the name is no
    // longer drawn.
    if (e.step == ENTRY_NAME) name_disp(p);
}

static void entry_over(PlayerWork* p)
{
    EntryWork& e = ent(p);
    STrPrint(entry_col(p, 12, 120), Sys->hud_row, COL_TEXT, "GAME OVER");
    // Holding start is enough to cut the wait short, as now is tested and not trigger.
    if (--e.timer > 0 && !(entry_pad(p).now & SW_START)) return;
    // Saved first because entry_init clears the record and sets side_bit anew.
    const u8 bit = e.side_bit;
    entry_init(p);
    Sys->players &= (u8)~bit;
}

} /* namespace GAME_NS */
