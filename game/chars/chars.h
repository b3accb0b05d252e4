/* The characters' entry points the engine calls: the table-setting function of each
   character number, the hooks it calls by character number and the round-start
   companions. */
#pragma once
#include "game/pl_main.h"

namespace GAME_NS {
void pl00_tbl_set(PlayerWork* p);
void pl01_tbl_set(PlayerWork* p);
void pl02_tbl_set(PlayerWork* p);
void pl03_tbl_set(PlayerWork* p);
void pl04_tbl_set(PlayerWork* p);
void pl05_tbl_set(PlayerWork* p);
void pl06_tbl_set(PlayerWork* p);
void pl07_tbl_set(PlayerWork* p);
void pl08_tbl_set(PlayerWork* p);
void pl09_tbl_set(PlayerWork* p);
void pl0a_tbl_set(PlayerWork* p);
void pl0b_tbl_set(PlayerWork* p);
void pl0c_tbl_set(PlayerWork* p);
void pl0d_tbl_set(PlayerWork* p);
void pl0e_tbl_set(PlayerWork* p);
void pl0f_tbl_set(PlayerWork* p);
void pl10_tbl_set(PlayerWork* p);
void pl11_tbl_set(PlayerWork* p);
void pl12_tbl_set(PlayerWork* p);
void pl13_tbl_set(PlayerWork* p);
void pl14_tbl_set(PlayerWork* p);
void pl15_tbl_set(PlayerWork* p);
void pl16_tbl_set(PlayerWork* p);
void pl17_tbl_set(PlayerWork* p);
void pl18_tbl_set(PlayerWork* p);
void pl19_tbl_set(PlayerWork* p);
void pl1a_tbl_set(PlayerWork* p);
void pl1b_tbl_set(PlayerWork* p);
void pl1c_tbl_set(PlayerWork* p);
void pl1d_tbl_set(PlayerWork* p);
void pl1e_tbl_set(PlayerWork* p);
void pl1f_tbl_set(PlayerWork* p);
void pl20_tbl_set(PlayerWork* p);
void pl21_tbl_set(PlayerWork* p);
void pl22_tbl_set(PlayerWork* p);
void pl23_tbl_set(PlayerWork* p);
void pl24_tbl_set(PlayerWork* p);
void pl25_tbl_set(PlayerWork* p);
void pl26_tbl_set(PlayerWork* p);
void pl27_tbl_set(PlayerWork* p);
void pl28_tbl_set(PlayerWork* p);
void pl29_tbl_set(PlayerWork* p);
void pl2a_tbl_set(PlayerWork* p);
void pl2b_tbl_set(PlayerWork* p);
void pl2c_tbl_set(PlayerWork* p);
void pl2d_tbl_set(PlayerWork* p);
void pl2e_tbl_set(PlayerWork* p);
void pl2f_tbl_set(PlayerWork* p);
void pl30_tbl_set(PlayerWork* p);
void pl31_tbl_set(PlayerWork* p);
void pl32_tbl_set(PlayerWork* p);
void pl33_tbl_set(PlayerWork* p);
void pl34_tbl_set(PlayerWork* p);
void pl35_tbl_set(PlayerWork* p);
void pl36_tbl_set(PlayerWork* p);
void pl37_tbl_set(PlayerWork* p);
void pl38_tbl_set(PlayerWork* p);
void pl39_tbl_set(PlayerWork* p);
void pl3a_tbl_set(PlayerWork* p);
s32 pl01_catch_atck_ck(PlayerWork* p);
void pl0a_wait_set(PlayerWork* p);
s32 pl0b_shield_look(PlayerWork* p);
s32 pl0b_shield_guard_ck(PlayerWork* p, Work* atck);
s32 pl12_free_ck(PlayerWork* p);
void pl18_change(PlayerWork* p);
void pl19_ko_set(PlayerWork* p);
void pl1a_ctrl(PlayerWork* p);
s32 pl1c_shot_end(PlayerWork* p);
s32 pl1c_item_end(PlayerWork* p);
s32 pl1d_shot_end(PlayerWork* p);
s32 pl1d_item_end(PlayerWork* p);
s32 pl22_armor_ck(PlayerWork* p, Work* atck);
void pl22_dash_set(PlayerWork* p);
void pl22_noki_set(PlayerWork* p);
void pl25_dm_color(PlayerWork* p);
void pl2a_float(PlayerWork* p);
s32 pl32_armor_ck(PlayerWork* p, Work* atck);
/* Character 0x36's glow: while its glow time runs, the palette cycle's next step (0-5, kept
   in its local area); -1 once the glow is over. */
s32 pl36_glow_step(PlayerWork* p);
/* 1 once character 0x37 has shed its machine (the engine then draws its shed palettes). */
s32 pl37_shed_ck(const PlayerWork* p);
void pl38_char_rnd_set(PlayerWork* p);
void pl38_char_rnd_set_2(PlayerWork* p);
void pl38_char_rnd_set_3(PlayerWork* p);
void pl3a_ko_set(PlayerWork* p);
Work* pls00_00_set(PlayerWork* p);
Work* pls03_02_set(PlayerWork* p);
Work* pls04_00_set(PlayerWork* p, s32 kind, s32 variant);
/* Character 0x05's entrance and lose burst; null when the pool is empty. */
Work* pls05_01_set(PlayerWork* p);
Work* shl04_02_set(PlayerWork* p, s32 value);
Work* pls06_00_set(PlayerWork* p, s32 variant);
/* Character 0x07's slash effect (kinds 0-7) and claw shots; another character makes them too.
   The shots make their pair only with 3 free records: 1, else 0 and nothing made. */
Work* pls07_00_set(PlayerWork* p, s32 kind);
s32 shl07_00_set(PlayerWork* p, s32 side);
s32 shl07_01_set(PlayerWork* p);
s32 shl07_02_set(PlayerWork* p);
Work* pls0a_01_set(PlayerWork* p);
Work* shl0b_00_set(PlayerWork* p);
Work* pls0c_01_set(PlayerWork* p);
Work* pls10_03_set(PlayerWork* p, s32 variant);
Work* pls14_00_set(PlayerWork* p, s32 variant);
Work* pls15_03_set(PlayerWork* p);
Work* pls18_02_set(PlayerWork* p);
Work* pls19_02_set(PlayerWork* p);
Work* pls1c_02_set(PlayerWork* p);
/* Character 0x2E's effects (the engine's air dash makes kind 4); nothing when the pool is
   empty. */
void pls2e_00_set(PlayerWork* p, s32 kind, s32 arg);
/* The final boss's own hit effects at a contact point, started by its damage code: form
   0x19's in variant 0-2, form 0x1A's in size 0-2; null when none is made. */
Work* pls19_00_set2(PlayerWork* p, const f32* pos, s32 variant);
Work* pls1a_00_set2(PlayerWork* p, const f32* pos, s32 size);
/* The break-up of characters 0x1C and 0x1D that their knock-out remains start. */
void pls1c_06_start(PlayerWork* p);
Work* pls1e_00_set(PlayerWork* p);
Work* pls1f_00_set(PlayerWork* p, s32 kind, s32 variant);
Work* pls1f_01_set(PlayerWork* p);
Work* pls1f_02_set(PlayerWork* p);
Work* pls27_00_set(PlayerWork* p);
/* Character 0x28's stuck card on a fighter of the card spark damage (n kept by the card);
   null while the fighter carries seven, or when the pool is empty. */
Work* pls28_00_set(PlayerWork* p, u8 n);
Work* pls2a_02_set(PlayerWork* p);
Work* pls2a_03_set(PlayerWork* p);
Work* pls2c_00_set(PlayerWork* p, s32 variant);
Work* pls38_01_set(PlayerWork* p);
/* Character 0x38's shock on a victim it holds (value & 3 the variant), and character 0x3A's
   effect of a kind (0 the knock-out remains' entrance); each answers the object or null,
   which the engine does not read. */
Work* pls38_02_set(PlayerWork* v, s32 value);
Work* pls3a_02_set(PlayerWork* p, s32 kind);
/* The record of the data faults the characters logged (each said once a fight) starts
   afresh: the binding of a fight's fighters calls it. */
void chr_fault_clr();
} /* namespace GAME_NS */
