/* Command input: the recogniser state of one command and the checks the characters and
   the engine call. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct PlayerWork;

struct ComState {    /* 8 bytes */
    /*0x0*/ u8 b[8]; /* the recogniser's phase, step, window and buttons */
};
static_assert(sizeof(ComState) == 8);

s32 com_nml_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_tame_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_renda_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_rot_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_seq_ck(PlayerWork* p, const u8* com, ComState* st);
s32 com_hold_ck(PlayerWork* p, const u8* com, ComState* st);
void com_sw_set(PlayerWork* p, ComState* st);
s32 com_ok(PlayerWork* p, const u8* com, ComState* st, u16 buttons);
s32 sw_on_ck(PlayerWork* p, u16 mask, u16* out);
s32 sw_now_ck(PlayerWork* p, u16 mask, u16* out, s32 move_no);
s32 lever_gacha_ck(PlayerWork* p);
s32 sw_renda_ck(PlayerWork* p);
s32 lever_sw_renda_ck(PlayerWork* p);
s32 cpu_renda_ck(PlayerWork* p);
s32 sp_ok_ck(PlayerWork* p);
s32 sp_ok_cut_ck(PlayerWork* p);
s32 sp_ok_hyper_ck(PlayerWork* p);

/* The engine's fixed commands. */
s32 pl_dash_ck(PlayerWork* p);
void pl_dash_set(PlayerWork* p);
s32 dash_cancel_ck(PlayerWork* p);
s32 pl_air_dash_ck(PlayerWork* p, ComState* st);
s32 pl_air_dash_sw_ck(PlayerWork* p);
s32 pl_sjump_ck(PlayerWork* p);
void pl_sjump_set(PlayerWork* p);
s32 sjump_ukemi_ck(PlayerWork* p);
s32 pl_v_combi_ck(PlayerWork* p, s32 move_no);
s32 pl_assist_ck(PlayerWork* p, s32 move_no);
s32 pl_change_ck(PlayerWork* p, s32 move_no);
s32 pl_vcounter_ck(PlayerWork* p, s32 move_no);
s32 pl_snapback_ck(PlayerWork* p, s32 move_no);
s32 pl_chouhatsu_ck(PlayerWork* p, s32 move_no);
s32 cpu_partner_sel(PlayerWork* p);
s32 cpu_snapback_sel(PlayerWork* p);
} /* namespace GAME_NS */
