/* The kit's commands: what starts a move. The command check of handler slot 1 runs the
   engine's team checks, the character's rows (ChrComRow) and its tail checks; the
   delayed-hyper check is slot 13; the team slots 16-19 start a member's move. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* The side's gauge level. */
s32 chr_gauge_lv(const PlayerWork* p);
/* One row: 1 when it started its move or swallowed the command. */
s32 chr_row_ck(PlayerWork* p, const ChrComRow* r);
/* Handler slot 1. */
s32 chr_com_ck(PlayerWork* p, const ChrComList* l);
/* Handler slot 13: the first row that matches with its gauge stores its move as the delayed
   hyper; the member answers. */
PlayerWork* chr_delay_ck(PlayerWork* p, const ChrComRow* rows, u32 n);
/* A row's recogniser of buttons pressed together: the record's buttons newly pressed this
   frame; a CPU, its request for the record's move. */
s32 chr_sw_now_ck(PlayerWork* p, const u8* com, ComState* st);

/* The tail checks every character ends its chain with (their moves are chr_sp_snapback and
   chr_sp_taunt). */
s32 chr_snapback_ck(PlayerWork* p, const ChrSnap* s);
s32 chr_taunt_ck(PlayerWork* p, const ChrTaunt* t);

/* Team slots 16-19: a member of a team super or of a combined super (unison), an assist or
   a variable counter (assist). */
s32 chr_sp_unison(PlayerWork* p, const ChrTeam* t);
s32 chr_sp_assist(PlayerWork* p, const ChrTeam* t);
} /* namespace GAME_NS */
