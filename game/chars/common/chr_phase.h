/* The steps every phase of a move is made of: arming an attack, the move's own motion, the
   animation's signals and the waits they end, the floor, the starts and ends of a move, and
   the hyper moves' timers. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* ---- arming and motion ------------------------------------------------------------------- */

/* Arms attack atck: the attack number, no contact yet (nor the work it hit), no reaction
   flags, and one more attack of the side. An attack hits once; it must be armed again to hit
   again. */
void chr_arm(Work* w, u8 atck);
/* When the frame shown names an attack (frame byte 11): the byte cleared, that attack armed
   with the reaction flags given (0 none). 1 when it armed. */
s32 chr_trigger_arm(Work* w, u16 atck_flag);
/* A multi-hit schedule's re-arm: a frame marker (frame byte 0, cleared) arms the attack it
   names. A contact since the last arming first counts against a budget, left[0] after a clean
   hit, left[1] after a guarded one (hit_flag bit 0): the one that runs out arms nothing. While
   either budget is 0 nothing happens; a marker without a contact always arms. 1 when it
   armed. */
s32 chr_rehit(PlayerWork* p, u8* left);
/* One frame of a move's own motion: x by its speed, the speed by its acceleration, then y.
   The x and y forms move along one axis only. */
void chr_motion(Work* w);
void chr_motion_x(Work* w);
void chr_motion_y(Work* w);
/* chr_motion of a fighter in the air whose y never falls below its floor. */
void chr_motion_floor(PlayerWork* p);
/* 1 when a speed changed sign between two frames. */
s32 chr_reversed(f32 before, f32 now);
/* 1 once braking has stopped a speed: the speed at 0, or turned to the acceleration's side. A
   speed that brakes to exactly 0 stops on that frame. */
s32 chr_braked(f32 acc, f32 spd);
/* The strength a move reads: 0 light, 1 heavy. Another value (a CPU script asks for any
   byte) is taken as light, so that no move plays an animation number past its table. */
u8 chr_sw_lv(Work* w);
/* x toward the facing side. */
f32 chr_fwd(const PlayerWork* p, f32 x);
/* x toward a work's display facing (an object's own; a fighter's shown facing, not face). */
f32 chr_obj_fwd(const Work* w, f32 x);
/* The fighter turned round: face flipped and the shown facing set to it; TURN_SHOWN flips the
   shown facing by itself instead, so that one that stands apart from face stays apart;
   TURN_FACE flips face alone and leaves the shown facing as it is (a throw's release, a
   victim turned round), so that the fighter shows the turn only when a later step sets it. */
enum { TURN_SET = 0, TURN_SHOWN = 1, TURN_FACE = 2 };
void chr_turn(PlayerWork* p, u8 rule = TURN_SET);
void chr_speeds_clr(Work* w);
/* The motion slowed (or sped) by a factor on each axis: x's speed and acceleration times x,
   y's times y, z's times z. */
void chr_motion_scale(Work* w, f32 x, f32 y, f32 z = 1.0f);
/* An armour's brake on a hit it takes: a forward speed above 3.3333333 halved, a slower one
   set to that crawl toward side (non-zero +x) with no acceleration. */
void chr_armor_brake(PlayerWork* p, s32 side);
/* A step forward that the frame shown gives, in design units (x 1.6666666), the byte then
   cleared: chr_step_flag by its action flag, chr_step_byte by frame byte 0 while it is 1-127
   (bit 7 is a frame jump, left alone). */
void chr_step_flag(PlayerWork* p);
void chr_step_byte(PlayerWork* p);

/* ---- the animation's signals -------------------------------------------------------------
   The action flag (frame byte 1) fires once: the phase that acts on it writes 0 there. Each
   answers 1 when it fired. chr_sig: any flag; chr_sig_pos: a flag with bit 7 clear; chr_sig2:
   bit 7 (a second signal); chr_cue: frame byte 0 read as a cue (not a frame jump). */
s32 chr_sig(Work* w);
s32 chr_sig_pos(Work* w);
s32 chr_sig2(Work* w);
s32 chr_cue(Work* w);

/* The waits. Each answers 1 when the wait is over; the animation's end stands for a signal
   the data never gives, so that no move hangs on it, and is logged as a fault of the data (a
   phase whose own rule ends it at the animation's end tests that end itself). chr_wait_flag: the
   action flag (consumed) or the end of the animation the phase stepped itself (moved is
   pl_char_move's answer). chr_wait_flag_step: the action flag of the frame shown (consumed), else
   one step of the animation and its end. chr_wait_flag_clear: the action flag clear, read after the
   frame's step of the animation (the step always runs); test_first reads it on the frame shown
   instead and steps only while it is set, for phases that go on from an unflagged frame without a
   step. */
s32 chr_wait_flag(Work* w, u8 moved);
/* chr_wait_flag for another byte of the frame shown (frame.jump, frame.trigger): the byte
   non-zero (consumed), or the end of the animation the phase stepped. */
s32 chr_sig_or_end(u8* byte, u8 moved);
s32 chr_wait_flag_step(Work* w);
s32 chr_wait_flag_clear(Work* w, bool test_first = false);
/* 1 while the action flag of the frame shown holds a phase: set, and the animation (moved is
   pl_char_move's answer) not at its end, which stands for a flag the data never clears. Not
   logged: a hold that a looping animation's first frame gives again is good data. */
s32 chr_flag_held(const Work* w, u8 moved);

/* The turns of a spin. A turn is the animation's second signal (bit 7 of the action flag),
   or for a spin that counts frame markers a non-zero frame byte 0 (cleared); a loop of the
   animation that gave none counts as one, so that data without the signal still lets the
   spin end. st is a byte the move keeps for it (0 at the spin's start, SPIN_MARK for a spin
   that counts markers): chr_spin_turn, at the head of each frame, answers 1 for a turn;
   chr_spin_step, after the frame's animation step (moved is pl_char_move's answer), notes a
   loop's end. */
enum { SPIN_SIG = 0x01, SPIN_LOOP = 0x02, SPIN_MARK = 0x04 };
s32 chr_spin_turn(Work* w, u8* st);
void chr_spin_step(u8 moved, u8* st);

/* ---- the floor, a move's start and end ---------------------------------------------------- */

/* At or below the floor: the fighter stands on it with landing dust, 1. */
s32 chr_floor_snap(PlayerWork* p);
/* A landing: on the floor in posture (0 standing, 1 crouching), and by rule no motion
   (LAND_STOP), no vertical motion only (LAND_STOP_Y), landing dust (LAND_DUST); LAND_BARE
   puts the fighter on the floor and changes nothing else. */
enum { LAND_BARE = 0, LAND_STOP = 0x01, LAND_STOP_Y = 0x02, LAND_DUST = 0x04 };
void chr_land(PlayerWork* p, u8 posture, u8 rule = LAND_STOP | LAND_DUST);
/* At or below the floor: held on it, with no vertical speed or acceleration (no landing). */
void chr_floor_hold(PlayerWork* p);
/* A move's first steps: facing the opponent, the start flash, the gauge; on the ground the
   fighter stands on the floor. */
void chr_sp_start(PlayerWork* p, s32 gauge, bool ground);
/* A special move's standing start: no motion, on the floor, out of a super jump, facing the
   opponent; by rule then the own colours (SP_STAND_PAL) and the start flash (SP_STAND_FLASH). */
enum { SP_STAND_PAL = 0x01, SP_STAND_FLASH = 0x02 };
void chr_sp_stand_set(PlayerWork* p, u8 rule = 0);
/* No motion left, then standing (pl_stand_ret). */
void chr_stand_stop(PlayerWork* p);
/* One step of the animation; at its end the fighter stands again (1). */
s32 chr_play_stand(PlayerWork* p);
/* Back to neutral: falling when airborne, else standing. */
void chr_neutral(PlayerWork* p);
template <class L> void chr_neutral_l(PlayerWork* p, L*)
{
    chr_neutral(p);
}
/* Starts an animation at a frame that a byte of data names: a frame past the animation's
   last plays it from its first (logged once), so that no start lands in another animation's
   frames. The effect form is for the 8-byte frames of effect animations. */
void chr_char_set2(Work* w, u32 set, u32 no, u32 frame);
void chr_ef_char_set2(Work* w, u32 set, u32 no, u32 frame);

/* ---- hyper moves and the slow motion -----------------------------------------------------
   A delayed hyper freezes the world around the entering member (chr_delay_freeze, its first
   phase), its wait phase keeps it (chr_freeze_keep: the count held at 2 for a delayed hyper,
   team kind 6, and at 0 for any other kind, whatever count a team move gave the fighter);
   every frame until the flash and of the active part the move keeps the delayed-hyper window
   and the mark alive (chr_hyper_keep), and closes both at once on its last active frame
   (chr_hyper_close). */
void chr_delay_freeze(PlayerWork* p);
void chr_freeze_keep(PlayerWork* p);
/* The freeze released: no freeze flag, no count. */
void chr_freeze_clr(PlayerWork* p);
void chr_hyper_keep(PlayerWork* p);
void chr_hyper_close(PlayerWork* p);
/* The hyper's flash (pl_hyper_start) with the freeze released. When the start made nothing
   (team kinds 0-2 and 4; its levels are spent all the same) the move ends at once: 0. */
s32 chr_hyper_start(PlayerWork* p, f32 ox, f32 oy, s32 levels);
/* The flash of a hyper that paid no start (pl_hyper_flash), on the same rule: 0 and the move
   ended when the flash was refused. */
s32 chr_hyper_flash(PlayerWork* p, f32 ox, f32 oy, s32 levels);
/* The snapback's flash; 0 (and the move ended) when it made nothing. */
s32 chr_snap_start(PlayerWork* p, f32 ox, f32 oy);
/* A blow of a grab hyper in the dark: one of two sounds, then a hit mark at random within 127
   x 63 design units of the point oy above the fighter, by the game's random numbers in that
   order (the sound, the two offsets, then their signs). */
void chr_blow_flash(PlayerWork* p, f32 oy);
/* 1 on a frame the match's slow motion holds still: objects that keep pace with the fighters
   skip their step then. */
s32 chr_slow_hold();
/* A hyper's first phase: a delayed hyper's freeze (chr_delay_freeze), then by rule the speeds
   and accelerations cleared (HYI_STILL; HYI_STILL_Y y's alone), the start flash by the facing
   before the turn (HYI_FLASH_FIRST), facing the opponent (HYI_FACE), the start flash
   (HYI_FLASH), at the floor (HYI_FLOOR_Y), posture 0 (HYI_POSTURE; HYI_FLOOR both); the attack
   armed and the animation started. HYI_GROUND is the whole idiom of a ground hyper. The
   caller advances its own phase byte. */
enum {
    HYI_STILL = 0x01,
    HYI_STILL_Y = 0x02,
    HYI_FACE = 0x04,
    HYI_FLASH = 0x08,
    HYI_FLOOR_Y = 0x10,
    HYI_POSTURE = 0x20,
    HYI_FLASH_FIRST = 0x40,
    HYI_FLOOR = HYI_FLOOR_Y | HYI_POSTURE,
    HYI_GROUND = HYI_STILL | HYI_FACE | HYI_FLASH | HYI_FLOOR,
};
void chr_hyper_init(PlayerWork* p, u8 atck, u8 set, u8 no, u8 rule);
/* Standing again (pl_stand_ret), as a step of a phase table whose steps take a second
   pointer (a row, a victim): the harmless entry of such a table. */
template <class L> void chr_stand_l(PlayerWork* p, L*)
{
    pl_stand_ret(p);
}
/* An air move's push: the x speed raised by add in the way the fighter moves (forward from a
   standstill), with no x acceleration. */
void chr_push_x(PlayerWork* p, f32 add);
/* chr_motion_floor for a move begun in a jump: while airborne the jump's own motion
   (pl_jump_move: once a frame, within the jump's speed limits), y never below the floor;
   nothing on the ground. */
void chr_jump_floor(PlayerWork* p);
/* An air special's start: the jump's motion damped so that the fighter nearly hangs (x speed
   by 1/16, y speed by 1/8, gravity by 1/64, no x acceleration). AIR_HANG_X8: x speed by 1/8,
   as the y speed; AIR_HANG_Y16: y speed by 1/16, as the x speed; AIR_HANG_NO_GRAVITY: no y
   acceleration either (the fighter drifts at its cut speeds). */
enum { AIR_HANG_X8 = 0x01, AIR_HANG_Y16 = 0x02, AIR_HANG_NO_GRAVITY = 0x04 };
void chr_air_hang(PlayerWork* p, u8 rule = 0);
} /* namespace GAME_NS */
