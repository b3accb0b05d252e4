/* Phase idioms beyond the first ones of chr_move.h: a phase that waits for the animation's
   signal without playing on, the turns of a spin, the re-arm from the attack number a frame
   names, and the fighter a record is. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* A waiting phase's signal: the action flag of the frame shown (consumed), else one step of
   the animation, whose end stands for a signal the data never gives. 1 when it fired. */
s32 chr_sig_or_end(Work* w);

/* The turns of a spin. A turn is the animation's second signal (bit 7 of the action flag);
   a loop of the animation that gave none counts as one, so that data without the signal
   still lets the spin end. st is a byte the move keeps for it (0 at the spin's start):
   chr_spin_turn, at the head of each frame, answers 1 for a turn; chr_spin_step, after the
   frame's animation step (moved is pl_char_move's answer), notes a loop's end. */
enum { SPIN_SIG = 0x01, SPIN_LOOP = 0x02 };
s32 chr_spin_turn(Work* w, u8* st);
void chr_spin_step(u8 moved, u8* st);

/* When the frame shown names an attack (frame byte 11): the byte cleared, that attack armed
   with the reaction flags given (0 none). 1 when it armed. */
s32 chr_trigger_arm(Work* w, u16 atck_flag);

/* The fighter a record is, or null for any other record. */
PlayerWork* chr_fighter(Work* wk);
} /* namespace GAME_NS */
