/* The cabinet's money and play. The board counts coins and credits; every frame the game
   reads its credit data into the credit texts, counts new coins and service credits into the
   bookkeeping record, and saves the record whole into the board's user backup when anything
   in it changed. The same record keeps the cabinet's points, which open the hidden
   characters one by one and then their second unlocks as the cabinet earns them. */
#include "game/book.h"

#include "game/cart.h"
#include "game/jamma.h"
#include "game/lib_stub.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/sys_set.h"
#include "game/system.h"
#include "platform/log.h"
#include "vazir/nl_am.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
GAME_VAR BookRecord book;
GAME_VAR s32 book_save, coin_old, service_old;
GAME_VAR Cptr<s32> credit_conf;
GAME_VAR CreditInfo credit_info;
GAME_VAR char credit_str1[CREDIT_STR_LEN + 1], credit_str2[CREDIT_STR_LEN + 1];
GAME_VAR VmsPoint vms_point;

/* The characters each unlock word opens from the start. */
static constexpr u32 OPEN_START_A = 0xC0FCFAFF, OPEN_START_B = 0x01803300;
/* The final boss's three forms, which points never open, and the characters past the last. */
static constexpr u32 BOSS_BITS_A = 0x07000000, PAST_LAST_B = 0xF8000000;
/* The board's bookkeeping record: its coin and service counters. */
enum { BOARD_BOOK_BYTES = 248, BOARD_COIN_AT = 0x38, BOARD_SERVICE_AT = 0x40 };

/* group -> its four characters, opened one at a time */
const u8 open_char_tbl[OPEN_GROUPS][4] = {
    {0x08, 0x0A, 0x30, 0x2A}, /* 0 */
    {0x11, 0x10, 0x22, 0x24}, /* 1 */
    {0x2E, 0x2F, 0x39, 0x33}, /* 2 */
    {0x1C, 0x1D, 0x26, 0x1B}, /* 3 */
    {0x32, 0x35, 0x31, 0x2B}, /* 4 */
    {0x27, 0x21, 0x25, 0x23}, /* 5 */
    {0x36, 0x34, 0x20, 0x3A}, /* 6 */
};

/* point level -> the points that reach it, region 0 */
const u32 point_tbl[POINT_LV_MAX + 1] = {
    100,   200,   300,   400,   500,   600,   700,   800,   900,    1000,    /* 0 */
    1500,  2000,  2500,  3000,  3500,  4000,  4500,  5000,  5500,   6000,    /* 10 */
    6500,  7000,  7500,  8000,  8500,  9000,  9500,  10000, 11000,  12000,   /* 20 */
    13000, 14000, 15000, 16000, 17000, 18000, 19000, 20000, 21000,  22000,   /* 30 */
    23000, 24000, 25000, 26000, 27000, 28000, 29000, 30000, 31000,  32000,   /* 40 */
    33000, 34000, 35000, 36000, 37000, 38000, 39000, 40000, 41000,  42000,   /* 50 */
    43000, 44000, 45000, 46000, 47000, 48000, 49000, 50000, 51000,  52000,   /* 60 */
    53000, 54000, 55000, 56000, 57000, 58000, 59000, 60000, 61000,  62000,   /* 70 */
    63000, 64000, 65000, 66000, 67000, 68000, 69000, 70000, 71000,  72000,   /* 80 */
    73000, 74000, 75000, 76000, 77000, 78000, 79000, 80000, 100000, 1000000, /* 90 */
};
/* point level -> the points that reach it, the other regions */
const u32 point2_tbl[POINT_LV_MAX + 1] = {
    400,   800,   1200,  1600,  2000,  2400,  2800,  3200,  3600,  4000,    /* 0 */
    4400,  4800,  5200,  5600,  6000,  6400,  6800,  7200,  7600,  8000,    /* 10 */
    8400,  8800,  9200,  9600,  10000, 10400, 10800, 11200, 11600, 12000,   /* 20 */
    12400, 12800, 13200, 13600, 14000, 14400, 14800, 15200, 15600, 16000,   /* 30 */
    16400, 16800, 17200, 17600, 18000, 18400, 18800, 19200, 19600, 20000,   /* 40 */
    20400, 20800, 21200, 21600, 22000, 22400, 22800, 23200, 23600, 24000,   /* 50 */
    24400, 24800, 25200, 25600, 26000, 26400, 26800, 27200, 27600, 28000,   /* 60 */
    28400, 28800, 29200, 29600, 30000, 30400, 30800, 31200, 31600, 32000,   /* 70 */
    32400, 32800, 33200, 33600, 34000, 34400, 34800, 35200, 35600, 36000,   /* 80 */
    36400, 36800, 37200, 37600, 38000, 38400, 38800, 39200, 39600, 1000000, /* 90 */
};
/* point level -> what reaching it opens: a group, OPEN_ALL or nothing; region 0 */
const u8 open_lv_tbl[POINT_LV_MAX + 1] = {
    0,         7,         1,         7,         0,         7,         1,
    7,         0,         7,         1,         7,         0,         7,
    1,         7,         2,         7,         3,         7, /* 0 */
    2,         7,         3,         7,         2,         7,         3,
    7,         2,         7,         3,         7,         4,         7,
    5,         7,         4,         7,         5,         7, /* 20 */
    4,         7,         5,         7,         4,         7,         5,
    7,         6,         7,         6,         7,         6,         7,
    6,         7,         7,         7,         7,         7, /* 40 */
    7,         7,         7,         7,         7,         7,         7,
    7,         7,         7,         7,         7,         7,         7,
    7,         7,         7,         7,         7,         7, /* 60 */
    7,         7,         7,         7,         OPEN_NONE, OPEN_NONE, OPEN_NONE,
    OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE,
    OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, /* 80 */
};
/* the same, the other regions */
const u8 open_lv2_tbl[POINT_LV_MAX + 1] = {
    0,         7,         7,         1,         7,         7,         0,
    7,         7,         1,         7,         7,         0,         7,
    7,         1,         7,         7,         0,         7, /* 0 */
    7,         1,         7,         7,         2,         7,         7,
    3,         7,         7,         2,         7,         7,         3,
    7,         7,         2,         7,         7,         3, /* 20 */
    7,         7,         2,         7,         7,         3,         7,
    7,         4,         7,         7,         5,         7,         7,
    4,         7,         7,         5,         7,         7, /* 40 */
    4,         7,         7,         5,         7,         7,         4,
    7,         7,         5,         7,         7,         6,         7,
    7,         6,         7,         7,         6,         7, /* 60 */
    7,         6,         7,         7,         OPEN_NONE, OPEN_NONE, OPEN_NONE,
    OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE,
    OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, OPEN_NONE, /* 80 */
};
/* opening level of the settings -> the point level whose points it grants */
const u8 open_set_tbl[OPEN_SETS] = {0, 19, 39, 59, 83};
const u8 open_set2_tbl[OPEN_SETS] = {0, 23, 47, 71, 83};

static const u32* point_lv_tbl()
{
    return Sys->region == 0 ? point_tbl : point2_tbl;
}

s32 free_play_ck()
{
    return credit_conf && credit_conf[CONF_FREE_PLAY] == 1;
}

/* ---- the bookkeeping record --------------------------------------------------------------- */

static void book_default()
{
    memset(&book, 0, offsetof(BookRecord, reserved));
    book.magic = BOOK_MAGIC;
}

/* Values that later code uses as indexes or limits: a file written by anything else may hold
   any word there. The counters are kept as they are. */
static void book_check()
{
    if (book.points > POINT_MAX) {
        host_log("arcade: backup.bin: %u points taken as %d", book.points, POINT_MAX);
        book.points = POINT_MAX;
    }
    if (book.time_count > TIME_CNT_MAX) {
        host_log("arcade: backup.bin: operating time %u taken as %d", book.time_count,
                 TIME_CNT_MAX);
        book.time_count = TIME_CNT_MAX;
    }
    u32* masks[][2] = {{&book.unlock_a, &book.unlock2_a}, {&book.unlock_b, &book.unlock2_b}};
    const u32 never[2] = {BOSS_BITS_A, PAST_LAST_B};
    for (int w = 0; w < 2; w++)
        for (u32* m : masks[w])
            if (*m & never[w]) {
                host_log("arcade: backup.bin: unlock mask %08X holds characters points never "
                         "open; they are cleared",
                         *m);
                *m &= ~never[w];
            }
}

static void board_counters(s32* coin, s32* service)
{
    u8 b[BOARD_BOOK_BYTES];
    nlaGetBackupData(b);
    memcpy(coin, b + BOARD_COIN_AT, 4);
    memcpy(service, b + BOARD_SERVICE_AT, 4);
}

void backup_init()
{
    /* What a short file leaves unread reads as 0. */
    memset(&book, 0, sizeof book);
    const int r = nlaInitUserBackup(sizeof book, &book);
    if (r == 3 || book.magic != BOOK_MAGIC) {
        host_log("arcade: backup.bin holds no bookkeeping of this game; a new one is written");
        book_default();
        nlaUpdateUserBackup();
    } else {
        if (r != 0) host_log("arcade: backup.bin is short; the rest of its record reads as 0");
        book_check();
    }
    book_save = 0;
    board_counters(&coin_old, &service_old);
}

void book_coin_ck()
{
    s32 coin, service;
    board_counters(&coin, &service);
    if (coin != coin_old) {
        if (Sys->region != 0) point_add(1);
        book.coin_total += (u32)(coin - coin_old);
        book.coin_count += (u32)(coin - coin_old);
        coin_old = coin;
        book_save = 1;
    }
    if (service != service_old) {
        if (Sys->region != 0) point_add(1);
        book.service_total += (u32)(service - service_old);
        book.service_count += (u32)(service - service_old);
        service_old = service;
        book_save = 1;
    }
    nlaUpdateSystemBackup();
    if (book_save) {
        nlaUpdateUserBackup();
        if (book_save == 1 && !free_play_ck()) na_first_req();
    }
    book_save = 0;
    Sys->first_na = 0;
}

void book_play_add()
{
    book.play_total++;
    book.play_count++;
    book_save = 1;
}

/* Player 1's start and button 1, player 2's start and the service switch together: every
   count, the points and the unlocks back to 0. */
void book_clear_ck()
{
    if ((sw_work[0].now & (JV_START | JV_BUTTON1)) != (JV_START | JV_BUTTON1)) return;
    if (!(sw_work[1].now & JV_START) || !(board_sw.now & BD_SERVICE)) return;
    memset(&book.coin_total, 0, offsetof(BookRecord, reserved) - offsetof(BookRecord, coin_total));
    book_save = 1;
}

void book_count_clear()
{
    book.coin_count = book.service_count = book.play_count = 0;
    book_save = 1;
}

/* ---- credits ------------------------------------------------------------------------------ */

void credit_str_make(char* out, const CreditCount& c)
{
    char* p = out + snprintf(out, CREDIT_STR_LEN + 1, "CREDIT(S) ");
    const size_t left = (size_t)(out + CREDIT_STR_LEN + 1 - p);
    if (c.credits > 0) {
        const int n = snprintf(p, left, "%1d ", c.credits);
        if (c.per_credit != 1 && c.coins > 0 && n > 0 && (size_t)n < left)
            snprintf(p + n, left - (size_t)n, "%1d/%1d", c.coins, c.per_credit);
    } else if (c.per_credit == 1) {
        snprintf(p, left, "0");
    } else if (c.coins > 0) {
        snprintf(p, left, "%1d/%1d", c.coins, c.per_credit);
    } else {
        snprintf(p, left, "0/%1d", c.per_credit);
    }
}

void credit_str_set()
{
    nlaGetCreditData(&credit_info);
    if (free_play_ck()) return;
    credit_str_make(credit_str1, credit_info.count[0]);
    if (credit_conf && credit_conf[CONF_OWN_COUNTERS])
        credit_str_make(credit_str2, credit_info.count[1]);
}

/* The price of a play is taken here, from the side that starts, joins or continues; credits
   bought for a later play, or by the other player, stay on the board. */
s32 credit_enough_ck(s32 player, s32 sequence)
{
    if (free_play_ck()) {
        book_play_add();
        return 1 << player;
    }
    if (!nlaCheckCreditEnough(player, sequence)) return 0;
    nlaChangeCreditSequence(player, sequence);
    return 1 << player;
}

/* ---- points and unlocks ------------------------------------------------------------------- */

void point_add(s32 n)
{
    VmsPoint& v = vms_point;
    if (v.point <= POINT_MAX - 1) {
        const s64 p = (s64)v.point + n;
        v.point = p > (s64)POINT_MAX ? (s32)POINT_MAX : p < 0 ? 0 : (s32)p;
        book.points = (u32)v.point;
    }
    if (v.point_lv >= POINT_LV_MAX) return;
    const u32* tbl = point_lv_tbl();
    while (v.point_lv < POINT_LV_MAX && (u32)v.point >= tbl[v.point_lv]) {
        char_open_req(v.point_lv);
        v.point_lv++;
    }
    book_save = -1;
}

void point_lv_set()
{
    VmsPoint& v = vms_point;
    const u32* tbl = point_lv_tbl();
    if (v.point_lv > POINT_LV_MAX) v.point_lv = POINT_LV_MAX;
    if ((u32)v.point < tbl[v.point_lv]) return;
    while (v.point_lv < POINT_LV_MAX && (u32)v.point >= tbl[v.point_lv]) v.point_lv++;
}

void char_open_req(s32 level)
{
    if (level < 0 || level > POINT_LV_MAX) return;
    const u8 e = (Sys->region == 0 ? open_lv_tbl : open_lv2_tbl)[level];
    if (e == OPEN_ALL)
        char_open_all();
    else if (e < OPEN_GROUPS)
        char_open(e);
}

static bool char_bit(const u32* words, s32 chr)
{
    return (words[chr >> 5] >> (chr & 31)) & 1;
}

void char_open(s32 group)
{
    u8 left[4];
    s32 n = 0;
    for (u8 c : open_char_tbl[group])
        if (!char_bit(&Sys->unlock[0], c)) left[n++] = c;
    if (n == 0) return;
    const u8 c = left[game_mod(nlRand(), n)];
    Sys->unlock[c >> 5] |= 1u << (c & 31);
    book.unlock_a = Sys->unlock[0];
    book.unlock_b = Sys->unlock[1];
    book_save = -1;
}

void char_open_all()
{
    const u32 open[2] = {Sys->unlock[0] | OPEN_START_A, Sys->unlock[1] | OPEN_START_B};
    u8 left[64];
    s32 n = 0;
    for (s32 c = 0; c <= 0x3A; c++) {
        if (c >= 0x18 && c <= 0x1A) continue;
        if (char_bit(open, c) && !char_bit(&Sys->unlock[2], c)) left[n++] = (u8)c;
    }
    if (n == 0) return;
    const u8 c = left[game_mod(nlRand(), n)];
    Sys->unlock[2 + (c >> 5)] |= 1u << (c & 31);
    book.unlock2_a = Sys->unlock[2];
    book.unlock2_b = Sys->unlock[3];
    book_save = -1;
}

/* An opening level in the settings grants the points of its level at once, which opens the
   characters of every level passed. */
void sys_open_init()
{
    if (conf_open_lv == 0) return;
    Sys->region = conf_country;
    Sys->vms_mode = conf_vms_mode;
    Sys->vm_write = conf_vm_write;
    Sys->unlock[0] |= book.unlock_a;
    Sys->unlock[1] |= book.unlock_b;
    Sys->unlock[2] = book.unlock2_a;
    Sys->unlock[3] = book.unlock2_b;
    vms_point.point = (s32)book.points;
    point_lv_set();
    const u8* set = Sys->region == 0 ? open_set_tbl : open_set2_tbl;
    const u32 need = point_lv_tbl()[set[conf_open_lv < (u8)OPEN_SETS ? conf_open_lv : 0]];
    if ((u32)vms_point.point < need) point_add((s32)(need - (u32)vms_point.point));
}
} /* namespace GAME_NS */
