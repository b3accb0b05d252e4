/* Combos and the score: the hit counts of a combo per fighter and per side, the combo
   bonus when the victim recovers, the first-attack and hit scores, the end-of-match
   bonuses and the BCD arithmetic of the score. */
#pragma once
#include "game/hit.h"

namespace GAME_NS {
enum { COMBO_MAX = 999 };

/* A fighter's combo fields beyond those of its record, kept beside it by slot and cleared
   with it. */
struct ComboWork {            /* 12 bytes */
    /*0x00*/ s16 combo_best;  /* its best combo */
    /*0x02*/ s16 dm_hits_old; /* dm_hits before the last hit */
    /*0x04*/ s16 combo_vital; /* the vitality when the combo against it started */
    /*0x06*/ u16 combo_kind_old;
    /*0x08*/ u8 combo_stage; /* 1 airborne, 2 air combo, 4 victim airborne, 8 normal attack */
    /*0x09*/ u8 combo_stage_old;
    /*0x0A*/ u8 combo_stage_all; /* the stages of the combo ORed */
    /*0x0B*/ u8 cb;
};
static_assert(sizeof(ComboWork) == 12);

extern ComboWork combo_work[PL_MAX];
/* The setting that turns the combo bonus off. No screen or rule of the game sets it: it
   stays 0, the bonus on. */
extern u8 combo_bonus_off;
/* The carry of the BCD additions. */
extern u8 bcd_carry;

ComboWork* combo_w(const PlayerWork* p);
void combo_work_clear(const PlayerWork* p);

/* A hit of attacking work a with its record on v. */
void combo_hit2(PlayerWork* v, Work* a, const AttackRecord* r);
/* A hit that does not go through the damage code: counted, with no record. */
void combo_hit(PlayerWork* v, Work* a);
/* Hits of a multi-hit move at once; combo_set starts the counts at n. */
void combo_add(PlayerWork* v, PlayerWork* o, s32 n);
void combo_set(PlayerWork* v, PlayerWork* o, s32 n);
/* The first-attack score of a throw, for the thrown fighter's thrower. */
void first_atck_catch(PlayerWork* v);
/* The combo against f ends (f recovered). */
void combo_reset(PlayerWork* f);
/* The check of the neutral actions: a fighter that may attack has recovered. */
void pl_combo_ck(PlayerWork* p);
/* The damage-scaling counts of f's three opponents are cleared. */
void combo_dm_clr(PlayerWork* f);
/* The hits of the combo p is dealing. */
s32 pl_combo_cnt(const PlayerWork* p);

/* The score of p's side + (high, low) BCD. */
void score_add(PlayerWork* p, u32 high, u32 low);
/* The score of a hit by its record's damage. */
void hit_score_add(PlayerWork* p, const AttackRecord* r);
/* s[0] the low word, s[1] the high word; stops at 0x999 : 0x99999999. */
void score_bcd_add(u32* s, u32 high, u32 low);
u8 bcd_add(u8 a, u8 b);
u32 bcd_conv(u32 n);

/* The end-of-match bonuses of the winning side, each a (high, low) BCD pair; bonus_add
   returns their sum and adds it to the winner's score. */
void vital_bonus(u32* high, u32* low);
void time_bonus(u32* high, u32* low);
void no_ko_bonus(u32* high, u32* low);
void bonus_add(u32* high, u32* low);
} /* namespace GAME_NS */
