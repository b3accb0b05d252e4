/* Damage, guard and vitality: what a hit found on a fighter does (guard with chip damage and
   push-back, or damage through the scaling formula with red vitality, the dizzy meter, hit
   stop and the reaction), the vitality calls of the characters, the knock-out request, the
   shared-vitality rule, the resting partners' recovery, the training refill and the drain,
   and the hit, guard and clash marks. */
#pragma once
#include "game/hit.h"
#include "game/pl_dm.h"

namespace GAME_NS {

/* The system rules the damage code reads that the system record does not hold yet. */
extern u8 dm_training_guard; /* training guard mode: 0 none, 1 after a hit, 2 always */

/* Hits. pl_damage takes the attacking work from the fighter's hit fields. */
void vaskor_damage(PlayerWork* d, Work* a);
void dm_data_set(PlayerWork* d, Work* a);
/* The scaled damage of n (at least 1) for d hit by fighter o with record r; the second with
   d's combo hit count given. */
s32 dm_calc(PlayerWork* d, PlayerWork* o, const AttackRecord* r, s32 n);
s32 dm_calc_hits(PlayerWork* d, PlayerWork* o, const AttackRecord* r, s32 n, s32 hits);
void dm_red_set(PlayerWork* d, s32 n);
/* The attacker's handicap factor, in 32nds of the damage. */
s32 dm_handicap_get(const PlayerWork* o);
/* A chip that emptied d's vitality: the last point kept, or the knock-out requested. */
void guard_chip_ko(PlayerWork* d, const AttackRecord* r);
void armor_guard(PlayerWork* d, Work* a);

/* Guards: the checks answer 1 when d guarded (the guard mark is shown). guard_ng_ck answers
   1 when d may not guard. */
s32 guard_ck(PlayerWork* d, Work* a);
s32 guard_ng_ck(PlayerWork* d, Work* a);
s32 auto_guard_ck(PlayerWork* d, Work* a);
s32 dummy_guard_ck(PlayerWork* d, Work* a);
void guard_set(PlayerWork* d, Work* a);
void guard_char_set(PlayerWork* d, Work* a);
void guard_back_set(PlayerWork* d, Work* a);
void guard_ef_set(PlayerWork* d, Work* a);

/* Vitality. */
void vital_add(PlayerWork* p, s32 n);
void vital_sub(PlayerWork* p, s32 n);
void vital_add_dmg(PlayerWork* p, s32 n);
void vital_add_dmg2(PlayerWork* p, s32 n);
void hold_damage(PlayerWork* p, s32 n);
void dm_vital_disp(PlayerWork* p, s32 n);
void team_ko_set(PlayerWork* p);
void dm_ko_req(PlayerWork* p);
void dm_ko_self(PlayerWork* p);

/* Throw hits. */
void catch_damage(PlayerWork* t);
void catch_hit_set(PlayerWork* v);
void catch_hit_set2(PlayerWork* v);
void catch_ko_ck(PlayerWork* t);

/* Marks and sounds. */
void dm_hitmark_set(PlayerWork* d, Work* a);
void guard_mark_set(PlayerWork* d, Work* a);
void catch_hitmark(PlayerWork* v);
void catch_hitmark_no_se(PlayerWork* v);
/* The mark of the attack that struck an object (a fighter's or a shot's), on the object. */
void catch_hitmark_wk(Work* w);
/* The contact point of a's attack box that hit and v's body box that was hit. */
void hit_pos_get(Work* v, Work* a, f32* out);
void ko_se_req(PlayerWork* v);
void dm_fly_screen_clr(PlayerWork* p);

/* ---- the CPU's guard choice (game/em_main.cpp) ---- */
s32 em_guard_ck(PlayerWork* p);
} /* namespace GAME_NS */
