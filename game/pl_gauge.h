/* The side super gauge, the three timed power-ups and the armour that absorbs hits. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
enum { GAUGE_LV_UNITS = 144, GAUGE_LV_MAX = 5, GAUGE_LV_SE = 69 };

/* The gauge of the fighter's side: add (or, negative, take) units. */
void gauge_add(PlayerWork* p, s32 n);
void pl_gauge_add(PlayerWork* p, s32 gain);
/* The gain of a landed throw. */
void catch_gauge_add(PlayerWork* p);
/* Whole levels spent by a super move. */
void pl_gauge_sub(PlayerWork* p, s32 lv);
/* The gains of one hit on the defender for both sides. */
void dm_gauge_add(PlayerWork* d);
/* The attacker's gain from a base by its combo count and character (at least 1). */
s32 gauge_atck_gain(s32 base, s32 combo, s32 chr);
/* The attacker's combo count. */
s32 pl_combo_cnt(const PlayerWork* p);
/* The push of a hit from at: f's x speed and acceleration. */
void dm_back_set(PlayerWork* p, Work* a);

/* The power-ups: each clears the other two; frames 0 ends it. */
void atck_plus_set(PlayerWork* p, s16 frames, u8 rate);
void def_plus_set(PlayerWork* p, s16 frames, u8 rate);
void speed_up_set(PlayerWork* p, s16 frames);

/* Armour: reset frames and limit both 0 take the character's defaults. */
void armor_set(PlayerWork* p, s16 frames, u8 reset, u8 limit);
/* 1 when the hit goes through, 0 when the armour absorbs it. */
s32 armor_ck(PlayerWork* p);
void armor_back_set(PlayerWork* p, PlayerWork* at);
} /* namespace GAME_NS */
