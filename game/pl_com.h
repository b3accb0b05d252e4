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
s32 pl_dash_ck(PlayerWork* p);
s32 pl_sjump_ck(PlayerWork* p);
} /* namespace GAME_NS */
