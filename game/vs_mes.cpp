/* The round messages fly in along three points and out again, leaving fading copies of
   themselves; the result banners come towards the camera, hold and go back; the bonus
   screen shows the winner's bonuses line by line; and the fight texts are queued every
   frame of the fight screen. */
#include "game/vs_mes.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/pl_combo.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
/* Frames of a flight from one point to the next. */
static constexpr s32 MSG_MOVE_T = 15;

enum {
    MSG_LIST = 11,
    RES_LIST = 12,
    MSG_DISP = DF_TRANS | DF_ROT_Y,
    MSG_SHAKE_T = 15,
    LINE_SHOW_T = 120, /* frames from a line's delay to its end */
    LINE_CUT_T = 29,   /* what an attack button leaves of them */
    ATTACK_BUTTONS = 0x0360,
    NA_ROUND = 6, /* + Rnd mod 3 */
    NA_FIGHT = 9,
    NA_KO = 40,
    NA_BONUS = 63,
    STATE_FIGHT = 4,
    STATE_END = 9,
};

/* Message phases: routine_no[0]; the flight's frame in timer, the point index in timer2,
   the wait count in lw[0]. */
enum { MSG_WAIT, MSG_COME, MSG_HOLD, MSG_LEAVE };

/* Model in obj_dm00's list of each message. */
static const s32 vs_msg_obj_tbl[3] = {47, 48, 49};
/* The three points (x, y, z) of each message's flight. */
static const f32 vs_msg_pos_tbl[3][3][3] = {
    {{-32.06f, 0.0f, -21.99f}, {-1.33f, 0.0f, -8.75f}, {10.98f, 0.0f, -3.0f}}, /* 0 round */
    {{32.33f, 0.0f, -21.99f}, {1.14f, 0.0f, -7.45f}, {-11.18f, 0.0f, -1.7f}},  /* 1 fight */
    {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -4.6f}, {0.0f, 0.0f, 0.0f}},             /* 2 KO */
};
/* Y angle of each message, 65536 to a turn. */
static const s32 vs_msg_rot_tbl[3] = {60986, 4551, 0};
/* Frames each message holds at its middle point. */
static const s16 vs_msg_wait_tbl[3] = {30, 30, 60};

/* Banner widths (the banner is centred on x = 0) and announcer calls, 0 none. */
static const f32 vs_res_x_tbl[8] = {77, 78, 70, 54, 57, 58, 47, 49};
static const s32 vs_res_se_tbl[8] = {41, 42, 43, 44, 45, 46, 0, 0};

/* Frames each bonus line waits before it shows. */
static const s16 bonus_line_time_tbl[BONUS_LINE_MAX] = {0, 4, 8, 12, 0, 4, 8};

/* The letter lists. The glyph models are the disc's; these lists place one title glyph
   per banner (glyph model = banner number) and, for the bonus lines, a title glyph
   (10 + line) followed by the line's digit places, each drawing glyph model 20 + its
   digit. */
#define LE_FIXED(g, adv)                                                                           \
    {                                                                                              \
        0, 0xFF, 0, (u8)(g), (adv)                                                                 \
    }
#define LE_DIGIT(adv)                                                                              \
    {                                                                                              \
        0, 0, 0, 20, (adv)                                                                         \
    }
// The 0xFF in the first field closes a list, so each list must finish with this entry.
#define LE_END                                                                                     \
    {                                                                                              \
        0xFF, 0, 0, 0, 0.0f                                                                        \
    }
static const LetterEntry vs_res_spr0[] = {LE_FIXED(0, 0.0f), LE_END};
static const LetterEntry vs_res_spr1[] = {LE_FIXED(1, 0.0f), LE_END};
static const LetterEntry vs_res_spr2[] = {LE_FIXED(2, 0.0f), LE_END};
static const LetterEntry vs_res_spr3[] = {LE_FIXED(3, 0.0f), LE_END};
static const LetterEntry vs_res_spr4[] = {LE_FIXED(4, 0.0f), LE_END};
static const LetterEntry vs_res_spr5[] = {LE_FIXED(5, 0.0f), LE_END};
static const LetterEntry vs_res_spr6[] = {LE_FIXED(6, 0.0f), LE_END};
static const LetterEntry vs_res_spr7[] = {LE_FIXED(7, 0.0f), LE_END};
// Indexed by the banner number, as are vs_res_x_tbl and vs_res_se_tbl; the three must keep the
// same order.
const LetterEntry* const vs_res_spr_tbl[8] = {vs_res_spr0, vs_res_spr1, vs_res_spr2, vs_res_spr3,
                                              vs_res_spr4, vs_res_spr5, vs_res_spr6, vs_res_spr7};

// Nine places, matching the nine digits bonus_score writes: the high digit, then the eight of the
// low word. LE_COUNT's three match bonus_count in the same way.
#define LE_SCORE                                                                                   \
    LE_DIGIT(20.0f), LE_DIGIT(4.0f), LE_DIGIT(4.0f), LE_DIGIT(4.0f), LE_DIGIT(4.0f),               \
        LE_DIGIT(4.0f), LE_DIGIT(4.0f), LE_DIGIT(4.0f), LE_DIGIT(4.0f)
#define LE_COUNT LE_DIGIT(20.0f), LE_DIGIT(4.0f), LE_DIGIT(4.0f)
static const LetterEntry bonus_line0[] = {LE_FIXED(10, -36.0f), LE_SCORE, LE_END};
static const LetterEntry bonus_line1[] = {LE_FIXED(11, -36.0f), LE_SCORE, LE_END};
static const LetterEntry bonus_line2[] = {LE_FIXED(12, -36.0f), LE_SCORE, LE_END};
static const LetterEntry bonus_line3[] = {LE_FIXED(13, -36.0f), LE_SCORE, LE_END};
static const LetterEntry bonus_line4[] = {LE_FIXED(14, -36.0f), LE_COUNT, LE_END};
static const LetterEntry bonus_line5[] = {LE_FIXED(15, -36.0f), LE_COUNT, LE_END};
// Five places for bonus_time: minutes, two of seconds, two of hundredths. The advance of 6 falls
// on the first digit of the seconds and of the hundredths, where a new unit starts.
static const LetterEntry bonus_line6[] = {
    LE_FIXED(16, -36.0f), LE_DIGIT(20.0f), LE_DIGIT(6.0f), LE_DIGIT(4.0f),
    LE_DIGIT(6.0f),       LE_DIGIT(4.0f),  LE_END};
const LetterEntry* const bonus_line_tbl[BONUS_LINE_MAX] = {
    bonus_line0, bonus_line1, bonus_line2, bonus_line3, bonus_line4, bonus_line5, bonus_line6,
};

/* The character names are the game's data; these stand in for them by number. The
   right-aligned tables pad each name on the left to 10 columns. */
#define NAME_L(n) "CHARA " #n
#define NAME_R(n) "  CHARA " #n
// Expands to 59 names, 00 to 58. F turns its argument into text, so the leading zero of 07 stays.
// If PL_NAME_MAX were larger than the list, the remaining entries would be null pointers.
#define NAMES(F)                                                                                   \
    F(00), F(01), F(02), F(03), F(04), F(05), F(06), F(07), F(08), F(09), F(10), F(11), F(12),     \
        F(13), F(14), F(15), F(16), F(17), F(18), F(19), F(20), F(21), F(22), F(23), F(24), F(25), \
        F(26), F(27), F(28), F(29), F(30), F(31), F(32), F(33), F(34), F(35), F(36), F(37), F(38), \
        F(39), F(40), F(41), F(42), F(43), F(44), F(45), F(46), F(47), F(48), F(49), F(50), F(51), \
        F(52), F(53), F(54), F(55), F(56), F(57), F(58)
static const char* const pl_name_j_tbl[PL_NAME_MAX] = {NAMES(NAME_L)};
static const char* const pl_name_j_r_tbl[PL_NAME_MAX] = {NAMES(NAME_R)};
static const char* const pl_name_e_tbl[PL_NAME_MAX] = {NAMES(NAME_L)};
static const char* const pl_name_e_r_tbl[PL_NAME_MAX] = {NAMES(NAME_R)};
// Two pairs, each left-aligned then right-aligned: the index is 0 or 2 for the pair plus the side.
// vazir_level_disp relies on this order.
const char* const* const pl_name_tbl[4] = {pl_name_j_tbl, pl_name_j_r_tbl, pl_name_e_tbl,
                                           pl_name_e_r_tbl};

// The list pointer is kept as raw bytes in lw[0], hence the size check and the memcpy. Messages
// use the same word as their wait count, so this holds only for banners and bonus lines whose main
// routine has already set a list.
const LetterEntry* wk_letters(const Work* wk)
{
    Cptr<const LetterEntry> l;
    static_assert(sizeof l == sizeof wk->lw[0]);
    memcpy(&l, &wk->lw[0], sizeof l);
    return l;
}

static void wk_letters_set(Work* wk, const LetterEntry* list)
{
    const Cptr<const LetterEntry> l = list;
    memcpy(&wk->lw[0], &l, sizeof l);
}

// The digits are single bytes laid over the record's ext area; the assert keeps a full set of
// BONUS_DIGIT_MAX inside it.
u8* wk_digits(Work* wk)
{
    static_assert(sizeof wk->ext >= BONUS_DIGIT_MAX);
    return reinterpret_cast<u8*>(wk->ext);
}

// Values start at lw[1] because lw[0] holds the letter list. n is 0 or 1: a score's high and low
// word, or just 0 for a count or a time.
static s32& wk_value(Work* wk, s32 n)
{
    return wk->lw[1 + n];
}

void wk_value_set(Work* wk, u32 value, u32 low)
{
    wk_value(wk, 0) = (s32)value;
    wk_value(wk, 1) = (s32)low;
}

/* ---- messages ---- */

static void vs_msg_se(s32 kind)
{
    // The KO message has no call here: vs_msg_main requests it when the message appears, since a
    // double KO shows a banner instead. The round call is one of 6, 7 and 8.
    if (kind == VS_MSG_ROUND)
        na_req(NA_ROUND + Rnd() % 3);
    else if (kind == VS_MSG_FIGHT)
        na_req(NA_FIGHT);
}

// The call is requested before the record is taken, so it is heard even when no record is free and
// null is returned. The message starts hidden at its first point, and vs_msg_main shows it.
Work* vs_msg_set(s32 kind)
{
    vs_msg_se(kind);
    Work* wk = work_get(nullptr, MSG_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 0;
    wk->routine = vs_msg_main;
    wk->model = obj_model(obj_dm00, vs_msg_obj_tbl[kind]);
    wk->disp_flags = MSG_DISP;
    for (s32 i = 0; i < 3; i++) {
        wk->pos[i] = vs_msg_pos_tbl[kind][0][i];
        wk->scale[i] = 1.0f;
    }
    wk->rot[1] = vs_msg_rot_tbl[kind];
    wk->param = (u8)kind;
    // vs_msg_main counts this down before testing it, so the round message appears on the 80th
    // frame without a flash, and the others, starting from 0, on the first.
    wk->lw[0] = kind == VS_MSG_ROUND ? 80 : 0;
    return wk;
}

// Takes the message's model, place and angle as they are now and does not follow it afterwards.
// The message sets no link to its copies, which free themselves, so it can end before they do.
Work* vs_msg_ghost_set(Work* msg)
{
    Work* wk = work_get(nullptr, MSG_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->routine = vs_msg_ghost_main;
    wk->model = msg->model;
    wk->disp_flags = msg->disp_flags | DF_TRNSL;
    for (s32 i = 0; i < 3; i++) {
        wk->pos[i] = msg->pos[i];
        wk->scale[i] = msg->scale[i];
    }
    wk->rot[1] = msg->rot[1];
    wk->trnsl = 0.5f;
    return wk;
}

void vs_msg_ghost_main(Work* wk)
{
    wk->trnsl -= 0.1f;
    /* quirk: five steps of 0.1 from 0.5 leave a rounding error just above 0, so the copy
       stays, unseen, for a sixth frame. */
    if (!(wk->trnsl > 0.0f)) work_free(wk);
}

/* One frame of a flight from point k to point k + 1; 1 when it arrived. */
static s32 vs_msg_fly(Work* wk)
{
    // k is 0 on the way in and 1 on the way out, so k + 1 stays within the three points. The
    // message is freed when timer2 reaches 2.
    const s32 kind = wk->param, k = wk->timer2;
    // The copy is set before the move, so it stays where the message stood a frame ago and forms
    // the trail. The KO message leaves none.
    if (kind != VS_MSG_KO) vs_msg_ghost_set(wk);
    const f32* a = vs_msg_pos_tbl[kind][k];
    const f32* b = vs_msg_pos_tbl[kind][k + 1];
    // The first frame has t = 0 and the fifteenth would have t = 14, one step short, so arrival
    // places the message exactly on b. Round's x goes from -32.06 to -1.33, about 2.05 a frame.
    // Only x and z are stepped; y is set on arrival.
    const f32 t = (f32)wk->timer++;
    wk->pos[0] = a[0] + (b[0] - a[0]) / (f32)MSG_MOVE_T * t;
    wk->pos[2] = a[2] + (b[2] - a[2]) / (f32)MSG_MOVE_T * t;
    if (wk->timer <= MSG_MOVE_T - 1) return 0;
    wk->timer = 0;
    wk->timer2++;
    for (s32 i = 0; i < 3; i++) wk->pos[i] = b[i];
    return 1;
}

// A message waits, flies to its middle point, holds and flies out, then frees itself. timer serves
// both the flight and the hold, so each phase must leave it at 0 for the next.
void vs_msg_main(Work* wk)
{
    const s32 kind = wk->param;
    switch (wk->routine_no[0]) {
    case MSG_WAIT:
        // Only the wait stops for a flash; a message already in flight goes on.
        if (flash_flag_get()) return;
        if (--wk->lw[0] > 0) return;
        wk->disp_on = 1;
        wk->routine_no[0] = MSG_COME;
        if (kind == VS_MSG_KO) {
            // A winner below 0 means both sides fell: the double KO banner takes over and this
            // record is freed before it is drawn moving or its call is made.
            if (vs_sys_work.winner < 0) {
                vs_res_set(VS_RES_DOUBLE_KO);
                work_free(wk);
                return;
            }
            na_req(NA_KO);
        }
        [[fallthrough]];
    case MSG_COME:
        if (vs_msg_fly(wk)) wk->routine_no[0] = MSG_HOLD;
        return;
    case MSG_HOLD:
        // For the first 15 frames odd ones sit 0.2 to the right and even ones on the point. The
        // last of them, frame 14, is even, so the message comes to rest exactly on its point.
        if (kind != VS_MSG_KO && wk->timer < MSG_SHAKE_T)
            wk->pos[0] = vs_msg_pos_tbl[kind][wk->timer2][0] + 0.2f * (f32)(wk->timer % 2);
        if (++wk->timer < vs_msg_wait_tbl[kind]) return;
        wk->routine_no[0] = MSG_LEAVE;
        // vs_msg_fly takes its frame from timer, so a hold count left here would start the flight
        // out far beyond its path.
        wk->timer = 0;
        if (kind == VS_MSG_FIGHT) flash_white_set();
        return;
    default:
        if (vs_msg_fly(wk)) work_free(wk);
        return;
    }
}

/* ---- result banners ---- */

/* Banner phases: routine_no[0] init, run, end; run steps in routine_no[1]. */
enum { RES_INIT, RES_RUN, RES_END };
enum { RES_COME_SET, RES_COME, RES_STAY, RES_GO };

// Null has two meanings: no record was free, or VS_RES_NOW was set and the banner ended at once
// without being shown. In the second case a perfect still opens the bonus screen, because
// vs_res_end does that.
Work* vs_res_set(s32 kind)
{
    Work* wk = work_get(nullptr, RES_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 0;
    wk->routine = vs_res_main;
    wk->disp_flags = 0;
    wk->obj_id = VS_RES_OBJ_ID;
    wk->param = (u8)(kind & 0x0F);
    for (s32 i = 0; i < 3; i++) wk->scale[i] = 1.0f;
    if (kind & VS_RES_NOW) {
        vs_res_end(wk);
        return nullptr;
    }
    return wk;
}

// A banner is in view for 84 frames: 12 coming, 60 staying and 12 going. It moves from z = 0 to
// -40, about -3.33 a frame, and the way back divides the z it reached by 12, so it ends at 0
// again.
static void vs_res_run(Work* wk)
{
    switch (wk->routine_no[1]) {
    case RES_COME_SET:
        wk->timer = 12;
        wk->spd[2] = (-40.0f - wk->pos[2]) / 12.0f;
        wk->routine_no[1] = RES_COME;
        [[fallthrough]];
    case RES_COME:
        wk->pos[2] += wk->spd[2];
        if (--wk->timer > 0) return;
        wk->timer = 60;
        wk->routine_no[1] = RES_STAY;
        return;
    case RES_STAY:
        if (--wk->timer > 0) return;
        wk->timer = 12;
        wk->spd[2] = -wk->pos[2] / 12.0f;
        wk->routine_no[1] = RES_GO;
        return;
    default:
        wk->pos[2] += wk->spd[2];
        if (--wk->timer > 0) return;
        // Set before the record is freed, so that a further call of vs_res_main on it falls to the
        // empty case and does not free it twice.
        wk->routine_no[0] = RES_END;
        vs_res_end(wk);
        return;
    }
}

// The first run waits for the flash to end, then places the banner, sets its list and takes the
// first step in the same frame. The mask of 7 keeps the number inside the eight-entry tables.
// Banner 0, 77 wide, starts at x = -38.5.
void vs_res_main(Work* wk)
{
    switch (wk->routine_no[0]) {
    case RES_INIT: {
        if (flash_flag_get()) return;
        const s32 kind = wk->param & 7;
        wk->disp_on = 1;
        wk->pos[0] = -0.5f * vs_res_x_tbl[kind];
        wk->pos[1] = -6.25f;
        wk->pos[2] = 0.0f;
        wk_letters_set(wk, vs_res_spr_tbl[kind]);
        if (vs_res_se_tbl[kind]) na_req(vs_res_se_tbl[kind]);
        wk->routine_no[0] = RES_RUN;
        vs_res_run(wk);
        return;
    }
    case RES_RUN:
        vs_res_run(wk);
        return;
    default: /* ended: the record is free already */
        return;
    }
}

// The bonus screen takes its records while the banner still holds its own, so none of its lines
// can be given the banner's record.
void vs_res_end(Work* wk)
{
    wk->disp_on = 0;
    if (wk->param == VS_RES_PERFECT) bonus_screen_set(Sys->vs_play);
    wk->be_flag = 0;
    work_free(wk);
}

/* ---- bonus screen ---- */

enum { LINE_INIT, LINE_RUN };
enum { LINE_WAIT, LINE_STAY };

static void digits_fill(u8* d)
{
    memset(d, DIGIT_BLANK, BONUS_DIGIT_MAX);
}

// Splits the packed-decimal low word into places 1 to 8, highest digit first. 0x00012500 gives
// three blanks and then 12500, and 0 shows a single 0. A high word fills place 0, capped at 9, and
// then the zeros after it must stay.
void bonus_score(Work* line)
{
    u8* d = wk_digits(line);
    digits_fill(d);
    const u32 high = (u32)wk_value(line, 0), low = (u32)wk_value(line, 1);
    for (s32 i = 0; i < 8; i++) d[1 + i] = (u8)((low >> (28 - 4 * i)) & 0xF);
    if (high) {
        d[0] = (u8)(high > 9 ? 9 : high);
        return;
    }
    /* Leading zeros are blanks, all but the last place. */
    for (s32 i = 1; i < 8 && d[i] == 0; i++) d[i] = DIGIT_BLANK;
}

// Right-aligned in three places: 7 shows as two blanks and 7, while 105 keeps its inner zero.
// Values are held within 0 to 999 so that each place gets one digit.
void bonus_count(Work* line)
{
    u8* d = wk_digits(line);
    digits_fill(d);
    s32 n = wk_value(line, 0);
    n = n < 0 ? 0 : n > 999 ? 999 : n;
    d[2] = (u8)(n % 10);
    if (n >= 10) d[1] = (u8)(n / 10 % 10);
    if (n >= 100) d[0] = (u8)(n / 100);
}

// Turns frames, 60 to a second, into M SS HH with no blanks: 5445 gives 1 30 75. From 36000
// frames, ten minutes, the minutes would need a second digit, so it stays at 9 59 99.
void bonus_time(Work* line)
{
    u8* d = wk_digits(line);
    digits_fill(d);
    s32 f = wk_value(line, 0);
    if (f < 0) f = 0;
    if (f >= 36000) {
        static const u8 top[5] = {9, 5, 9, 9, 9};
        memcpy(d, top, sizeof top);
        return;
    }
    const s32 sec = f % 3600 / 60, hund = f % 60 * 100 / 60;
    d[0] = (u8)(f / 3600);
    d[1] = (u8)(sec / 10);
    d[2] = (u8)(sec % 10);
    d[3] = (u8)(hund / 10);
    d[4] = (u8)(hund % 10);
}

Work* bonus_line_set(Work* prev, s32 index)
{
    Work* wk = prev ? work_get(prev, RES_LIST, 3) : work_get(nullptr, RES_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 0;
    wk->routine = bonus_line_main;
    wk->disp_flags = 0;
    wk->obj_id = VS_LINE_OBJ_ID;
    wk->param = (u8)index;
    wk->pos[0] = 0.0f;
    wk->pos[1] = 0.0f;
    wk->pos[2] = -40.0f;
    for (s32 i = 0; i < 3; i++) wk->scale[i] = 1.0f;
    wk->parent = prev;
    wk->timer = bonus_line_time_tbl[index];
    wk->timer2 = (s16)(LINE_SHOW_T - bonus_line_time_tbl[index]);
    digits_fill(wk_digits(wk));
    return wk;
}

struct BonusLine {
    s32 index;
    f32 y;
};

// Makes the lines as a chain, each filled before the next is taken: time, combo and streak in
// versus play, the four scores otherwise. If a record runs out the chain stops there and the lines
// already made still work. A draw, winner -1, reads side 0's figures.
void bonus_screen_set(s32 two_players)
{
    na_req(NA_BONUS);
    const s32 w = vs_sys_work.winner == 1 ? 1 : 0;
    Work* prev = nullptr;
    Work* wk;
    if (two_players) {
        if (!(wk = bonus_line_set(prev, 6))) return;
        wk->pos[1] = 0.0f;
        wk_value(wk, 0) = vs_sys_work.fight_time;
        bonus_time(wk);
        prev = wk;
        if ((wk = bonus_line_set(prev, 5))) {
            wk->pos[1] = 5.0f;
            wk_value(wk, 0) = vs_sys_work.max_combo[w];
            bonus_count(wk);
            prev = wk;
            if ((wk = bonus_line_set(prev, 4))) {
                wk->pos[1] = 10.0f;
                wk_value(wk, 0) = vs_sys_work.win_streak[w];
                bonus_count(wk);
                prev = wk;
            }
        }
    } else {
        u32 h, l;
        static const BonusLine lines[4] = {{3, -10.0f}, {2, 0.0f}, {1, 5.0f}, {0, 10.0f}};
        for (const BonusLine& b : lines) {
            if (!(wk = bonus_line_set(prev, b.index))) break;
            wk->pos[1] = b.y;
            if (b.index == 3)
                bonus_add(&h, &l);
            else if (b.index == 2)
                no_ko_bonus(&h, &l);
            else if (b.index == 1)
                time_bonus(&h, &l);
            else
                vital_bonus(&h, &l);
            wk_value(wk, 0) = (s32)h;
            wk_value(wk, 1) = (s32)l;
            bonus_score(wk);
            prev = wk;
        }
    }
    // The last line made leads: its parent links reach all the others, so it alone counts down and
    // frees the set. Without a leader the lines would stay for good.
    if (prev) prev->param2 = 1;
}

// Only sides whose bit is set in Sys->players count, so a pad on a side not playing cannot skip
// the bonuses.
static s32 bonus_skip_ck()
{
    for (s32 s = 0; s < 2; s++)
        if ((Sys->players >> s & 1) && (sw_work[s].now & ATTACK_BUTTONS)) return 1;
    return 0;
}

void bonus_line_main(Work* wk)
{
    /* A line the leader freed earlier in this walk of the list. */
    if (!wk->be_flag) return;
    if (wk->routine_no[0] == LINE_INIT) {
        // Only x and z are set again here; y was chosen by bonus_screen_set after the line was
        // made and must be kept.
        wk->pos[0] = 0.0f;
        wk->pos[2] = -40.0f;
        wk_letters_set(wk, bonus_line_tbl[wk->param]);
        wk->routine_no[0] = LINE_RUN;
    }
    if (wk->routine_no[1] == LINE_WAIT) {
        // An attack button shows the line at once, whatever is left of its wait.
        if (!bonus_skip_ck() && --wk->timer > 0) return;
        wk->disp_on = 1;
        wk->routine_no[1] = LINE_STAY;
    }
    if (!wk->param2) return;
    // The time left is cut to 29 frames, not to 0, so the lines can still be read. The test for
    // more than 29 keeps a held button from setting it again each frame, which would stop the
    // countdown.
    if (bonus_skip_ck() && wk->timer2 > LINE_CUT_T) {
        wk->timer2 = LINE_CUT_T;
        return;
    }
    if (--wk->timer2 > 0) return;
    // The parent is read before the record is freed, as its fields cannot be relied on afterwards.
    // Clearing be_flag makes a line visited later in the same walk return at its top.
    for (Work* p = wk->parent; p;) {
        Work* up = p->parent;
        p->be_flag = 0;
        work_free(p);
        p = up;
    }
    wk->be_flag = 0;
    work_free(wk);
}

/* ---- fight texts ---- */

enum {
    COL_DAMAGE = 0x34,
    COL_TOTAL = 0x35,
    COL_COMBO = 0x37,
    COL_VALUE = 0x38,
};

void training_disp()
{
    if (vs_sys_work.state != STATE_FIGHT || !Sys->training_dm) return;
    // The sides are crossed: bit 0 of the pause sides shows side 1's damage, so a player who
    // paused sees what the opponent has taken. With both bits set both are drawn.
    if (pause_work.sides & 1) training_dm_disp(1);
    if (pause_work.sides & 2) training_dm_disp(0);
}

// Reads the first member of the side's team and draws nothing if that place is empty. Labels start
// at column 6 for side 0 and 108 for side 1, with the values 36 columns further on.
void training_dm_disp(s32 side)
{
    const PlayerWork* p = vs_sys_work.team[side * 3];
    if (!p) return;
    const s32 row = Sys->hud_row, c = (p->side & 1) * 102 + 6, v = c + 36;
    // The fall from combo_vital to the present vitality. If vitality is the higher, say 120
    // against 100, the result is -20 and 0 is printed.
    const s32 total = combo_w(p)->combo_vital - p->vital;
    STrPrint(c, row + 25, COL_DAMAGE, "DAMAGE");
    STrPrint(v, row + 25, COL_VALUE, "%3d", p->dm_last);
    STrPrint(c, row + 30, COL_TOTAL, "TOTAL DAMAGE");
    STrPrint(v, row + 30, COL_VALUE, "%3d", total < 0 ? 0 : total);
    STrPrint(c, row + 35, COL_COMBO, "MAX COMBO");
    // max_combo is kept by the side that made the combo, so the damaged fighter's panel reads the
    // other side's entry.
    STrPrint(v, row + 35, COL_VALUE, "%3d", vs_sys_work.max_combo[(p->side & 1) ^ 1]);
}
} /* namespace GAME_NS */
