/* The arcade build's money and play: the board's credits read every frame into the credit
   texts, the bookkeeping record in the board's user backup, and the cabinet's points with
   the characters they open. */
#pragma once
#include "game/game.h"
#include "vazir/arcade_records.h"

namespace GAME_NS {
struct CreditCount { /* 16 bytes: one credit counter of the board */
    /*0x00*/ s32 credits;
    /*0x04*/ s32 coins;      /* toward the next credit */
    /*0x08*/ s32 per_credit; /* coins for a credit */
    /*0x0C*/ s32 state;      /* 0 no credit, 1 some but not a play's, 2 enough to start */
};
static_assert(sizeof(CreditCount) == 16);

struct CreditInfo { /* 108 bytes: the board's credit data */
    /*0x00*/ CreditCount count[2];
    /*0x20*/ s32 rest[8];
    /*0x40*/ s32 conf2, conf3; /* the configuration's words 2 and 3 */
    /*0x48*/ s32 two;
    /*0x4C*/ s32 price[8]; /* credits a play of each sequence costs */
};
static_assert(sizeof(CreditInfo) == 108);

struct VmsPoint {          /* 12 bytes: the cabinet's points, beside the card work */
    /*0x00*/ s32 point;    /* 0-999999 */
    /*0x04*/ u16 point_lv; /* 0-99: the next step of the unlock tables */
    /*0x06*/ u16 pad;
    /*0x08*/ u32 time_cnt; /* operating time, 0-35999 */
};
static_assert(sizeof(VmsPoint) == 12);

enum {
    CREDIT_STR_LEN = 32,
    POINT_MAX = 999999,
    POINT_LV_MAX = 99,
    TIME_CNT_MAX = 35999,
    OPEN_GROUPS = 7,
    OPEN_ALL = 7,     /* an open table's entry: a second unlock */
    OPEN_NONE = 0xFF, /* an open table's entry: nothing */
    OPEN_SETS = 5,
};
/* Credit configuration words. */
enum { CONF_OWN_COUNTERS = 2, CONF_FREE_PLAY = 3 };

extern BookRecord book;
extern s32 book_save, coin_old, service_old;
extern Cptr<s32> credit_conf;
extern CreditInfo credit_info;
extern char credit_str1[CREDIT_STR_LEN + 1], credit_str2[CREDIT_STR_LEN + 1];
extern VmsPoint vms_point;

extern const u8 open_char_tbl[OPEN_GROUPS][4];
extern const u32 point_tbl[POINT_LV_MAX + 1], point2_tbl[POINT_LV_MAX + 1];
extern const u8 open_lv_tbl[POINT_LV_MAX + 1], open_lv2_tbl[POINT_LV_MAX + 1];
extern const u8 open_set_tbl[OPEN_SETS], open_set2_tbl[OPEN_SETS];

void backup_init();
void book_coin_ck();
void book_play_add();
void book_clear_ck();
void book_count_clear();
s32 free_play_ck();
/* "CREDIT(S) " and a counter's credits and coins into out (CREDIT_STR_LEN + 1 bytes). */
void credit_str_make(char* out, const CreditCount& c);
void credit_str_set();
/* 1 << player when the player may start (or join or continue) a play of the sequence; the
   play's price is taken then. */
s32 credit_enough_ck(s32 player, s32 sequence);
void point_add(s32 n);
void point_lv_set();
void char_open_req(s32 level);
void char_open(s32 group);
void char_open_all();
void sys_open_init();
} /* namespace GAME_NS */
