/* The six fighters' records. The player engine lays out the fields of the cleared span;
   the spine names only what the game task, the loaders and the display pass touch. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
enum { PL_MAX = 6, PL_CLEAR_SIZE = 1212 };

struct PlayerWork : Work {  /* 1444 bytes: a Work, then the player's fields */
    /*0x1D0*/ u8 slot;      /* member x 2 + side */
    /*0x1D1*/ u8 member;    /* 0-2 */
    /*0x1D2*/ u8 team_pos;  /* 0 on point */
    /*0x1D3*/ u8 elem_rep;  /* element statuses started on this fighter */
    /*0x1D4*/ u8 stop_bits; /* super-move freeze bits set by this fighter */
    /*0x1D5*/ u8 stop_time;
    /*0x1D6*/ u8 span[0x400 - 0x1D6]; /* the player engine's fields */
    /*0x400*/ u8 tlocal[128];         /* the character's own area */
    /*0x480*/ u8 armor;               /* bit 7 while armour is active */
    /*0x481*/ u8 weight;              /* weight class */
    /*0x482*/ u16 sw_raw_old;         /* the mapped input word of the previous frame */
    /*0x484*/ u16 sw_trg;             /* its newly pressed bits */
    /*0x486*/ u16 sw_rel;             /* its newly released bits */
    /*0x488*/ u32 char_bit;           /* 1 << character number for 0x00-0x1F, else 0 */
    /*0x48C*/ u32 char_bit2;          /* 1 << (character number - 32) for 0x20-0x3A */
    /*0x490*/ s16 vital;              /* 144 at most */
    /*0x492*/ u8 span2[PL_CLEAR_SIZE - 0x492];
    /* The tail survives pl_work_clear. */
    /*0x4BC*/ u8 assist_type;
    /*0x4BD*/ u8 entry_st; /* 2 at game start */
    /*0x4BE*/ u8 tb[2];
    /*0x4C0*/ u32 score[2]; /* BCD */
    /*0x4C8*/ u16 sw_raw;   /* the mapped input word: pad buttons through the configuration */
    /*0x4CA*/ u8 cpu;
    /*0x4CB*/ u8 char_sel;
    /*0x4CC*/ u8 col_sel;
    /*0x4CD*/ u8 win_cnt;
    /*0x4CE*/ u8 speed_sel;
    /*0x4CF*/ u8 sel_slot;
    /*0x4D0*/ u32 beaten[2];
    /*0x4D8*/ u8 best_streak, match_no_pl, team_order, load_slot;
    /*0x4DC*/ u32 saved_score[2];
    /*0x4E4*/ u8 vs_wins, vs_losses, vs_draws;
    /*0x4E7*/ u8 data_no; /* the character-data slot 0-5 */
    /*0x4E8*/ u32 play_clock;
    /*0x4EC*/ u8 entry_b[16];     /* the entry code's fields */
    /*0x4FC*/ Cptr<u8> data_base; /* the character data file */
    /*0x500*/ u32 data_size;      /* its length as read */
    /*0x504*/ Cptr<u8> throw_tbl;
    /*0x508*/ Cptr<u8> em_bank[5]; /* the CPU opponent's script banks */
    /*0x51C*/ Cptr<u8> spr_buff;   /* the slot's sprite-set record */
    /*0x520*/ Cptr<u8> pic_set;    /* the face-picture set */
    /*0x524*/ u8 handicap;         /* 0-4, set at select */
    /*0x525*/ u8 tail_rest[127];
};
static_assert(sizeof(PlayerWork) == 1444);

extern PlayerWork pl_work[PL_MAX];
extern Cptr<u16> side_sw_adrs[2]; /* the input words of players 0 and 1 */

void pl_work_move();
void pl_hit_work_set();
void pl_hyper_stop_ck(PlayerWork* p);
void pl_hyper_stop_clr(PlayerWork* p);
} /* namespace GAME_NS */
