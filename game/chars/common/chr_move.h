/* What two characters' moves do alike: the idioms every phase uses (arming, motion, the
   animation's signals, the floor, the hyper timers and starts), the command check of handler
   slot 1 and the delayed-hyper check of slot 13, and the templates of the ordinary moves
   (normal attacks, launcher, dashes, entrance, win pose, throws, team slots, tag-in kick,
   snapback, taunt). A character calls a template with its tables; each template's phases
   are here too, so a character that does one step otherwise calls the others itself. */
#pragma once
#include "game/chars/common/chr_com.h"

namespace GAME_NS {
/* ---- idioms ------------------------------------------------------------------------------ */

/* Arms attack atck: the attack number, no contact yet (nor the work it hit), no reaction
   flags, and one more attack of the side. An attack hits once; it must be armed again to hit again.
 */
void chr_arm(Work* w, u8 atck);
/* One frame of a move's own motion: x by its speed, the speed by its acceleration, then y. */
void chr_motion(Work* w);
/* 1 when a speed changed sign between two frames. */
s32 chr_reversed(f32 before, f32 now);
/* The strength a move reads: 0 light, 1 heavy. Another value (a CPU script asks for any
   byte) is taken as light, so that no move plays an animation number past its table. */
u8 chr_sw_lv(Work* w);
/* x toward the facing side. */
f32 chr_fwd(const PlayerWork* p, f32 x);
void chr_speeds_clr(Work* w);

/* The animation's signals. The action flag (frame byte 1) fires once: the phase that acts on
   it writes 0 there. chr_sig: any flag; chr_sig_pos: a flag with bit 7 clear; chr_sig2:
   bit 7 (a second signal). chr_sig_end: the flag, or the end of the animation (moved is
   pl_char_move's answer), which stands for a signal the data never gives. Each answers 1 when
   it fired. */
s32 chr_sig(Work* w);
s32 chr_sig_pos(Work* w);
s32 chr_sig2(Work* w);
s32 chr_sig_end(Work* w, u8 moved);

/* At or below the floor: the fighter stands on it with landing dust, 1. */
s32 chr_floor_snap(PlayerWork* p);
/* A move's first steps: facing the opponent, the start flash, the gauge; on the ground the
   fighter stands on the floor. */
void chr_sp_start(PlayerWork* p, s32 gauge, bool ground);
/* Back to neutral: falling when airborne, else standing. */
void chr_neutral(PlayerWork* p);
template <class L> void chr_neutral_l(PlayerWork* p, L*)
{
    chr_neutral(p);
}

/* Hyper moves: a delayed hyper freezes the world around the entering member
   (chr_delay_freeze, its first phase), its wait phase keeps it (chr_freeze_keep); every
   frame until the flash and of the active part the move keeps the delayed-hyper window and
   the mark alive (chr_hyper_keep), and closes both at once on its last active frame
   (chr_hyper_close). */
void chr_delay_freeze(PlayerWork* p);
void chr_freeze_keep(PlayerWork* p);
void chr_hyper_keep(PlayerWork* p);
void chr_hyper_close(PlayerWork* p);
/* The hyper's flash (pl_hyper_start) with the freeze released. When the start made nothing
   and paid nothing (team kinds 0-2 and 4) the move ends at once: 0. */
s32 chr_hyper_start(PlayerWork* p, f32 ox, f32 oy, s32 levels);
/* The snapback's flash; 0 (and the move ended) when it made nothing. */
s32 chr_snap_start(PlayerWork* p, f32 ox, f32 oy);

/* ---- command checks ---------------------------------------------------------------------- */

/* The side's gauge level. */
s32 chr_gauge_lv(const PlayerWork* p);
/* One row: 1 when it started its move or swallowed the command. */
s32 chr_row_ck(PlayerWork* p, const ChrComRow* r);
/* Handler slot 1. */
s32 chr_com_ck(PlayerWork* p, const ChrComList* l);
/* Handler slot 13: the first row that matches with its gauge stores its move as the delayed
   hyper; the member answers. */
PlayerWork* chr_delay_ck(PlayerWork* p, const ChrComRow* rows, u32 n);

/* ---- normal attacks ---------------------------------------------------------------------- */

/* The row of the attack the engine asked for (stance, button, strength, the lever held). */
const ChrNml* chr_nml_row(PlayerWork* p, const ChrNmlTbl* t);
/* Starts a row: its chain table, sound, phase, attack and animation. */
void chr_nml_start(PlayerWork* p, const ChrNmlTbl* t, const ChrNml* n);
/* A jump attack is allowed while its button's nibble of air_atck is left. */
s32 chr_jump_atck_ck(PlayerWork* p);
/* Handler slots 2 and 3. */
s32 chr_atck_set(PlayerWork* p, const ChrNmlTbl* t);
s32 chr_atck(PlayerWork* p, const ChrNmlTbl* t);
/* The plain step: the animation, and neutral at its end. */
void chr_nml_plain(PlayerWork* p);

/* ---- the other ordinary moves ------------------------------------------------------------ */

/* Handler slot 15. */
s32 chr_upper(PlayerWork* p, const ChrUpper* u);
/* Handler slots 4 and 5, and their phases by routine byte 2. */
s32 chr_dash(PlayerWork* p, const ChrDash* d);
void chr_dash_init(PlayerWork* p, const ChrDash* d);
void chr_dash_start(PlayerWork* p, const ChrDash* d);
void chr_dash_move(PlayerWork* p, const ChrDash* d);
void chr_dash_stop(PlayerWork* p, const ChrDash* d);
/* Handler slot 6: the animation once, then the fight. */
s32 chr_appear(PlayerWork* p, u8 set, u8 no);
/* Handler slot 7. */
s32 chr_win(PlayerWork* p, const ChrWin* w);

/* Throws: handler slots 9 to 12. */
PlayerWork* chr_catch_ck(PlayerWork* p, const ChrThrowTbl* t);
void chr_catch_set(PlayerWork* p, PlayerWork* v, const ChrThrowTbl* t);
s32 chr_catch(PlayerWork* p, const ChrThrowTbl* t);
void chr_hold(PlayerWork* p, PlayerWork* v);
/* The release of the victim: its reaction 1 (blown away), its attack record, its facing;
   the camera back to its resting modes. */
void chr_catch_release(PlayerWork* p, PlayerWork* v, u8 atck);

/* Team slots 16-19: a member of a team super or of a combined super (unison), an assist or
   a variable counter (assist). */
s32 chr_sp_unison(PlayerWork* p, const ChrTeam* t);
s32 chr_sp_assist(PlayerWork* p, const ChrTeam* t);
/* Handler slot 14: the tag-in kick; the record's land_sig, when set, runs on its landing's
   signal. */
s32 chr_t_kick(PlayerWork* p, const ChrTKick* k);

/* The tail checks and their moves. */
s32 chr_snapback_ck(PlayerWork* p, const ChrSnap* s);
void chr_sp_snapback(PlayerWork* p, const ChrSnap* s);
s32 chr_taunt_ck(PlayerWork* p, const ChrTaunt* t);
void chr_sp_taunt(PlayerWork* p, const ChrTaunt* t);

/* ---- grappling ---------------------------------------------------------------------------- */

/* The fighter a thrower holds (its throw partner), or null. */
PlayerWork* chr_victim(PlayerWork* p);
/* A row's recogniser of buttons pressed together: the record's buttons newly pressed this
   frame; a CPU, its request for the record's move. */
s32 chr_sw_now_ck(PlayerWork* p, const u8* com, ComState* st);
} /* namespace GAME_NS */

namespace GAME_NS {
/* ---- standing starts, frames named by data and the slow motion --------------------------
   (added for character 0x03; any character's moves may call them.) */

/* A special move's standing start: no motion, on the floor, out of a super jump, facing the
   opponent. */
void chr_sp_stand_set(PlayerWork* p);
/* Starts an animation at a frame that a byte of data names: a frame past the animation's
   last plays it from its first (logged once), so that no start lands in another animation's
   frames. The effect form is for the 8-byte frames of effect animations. */
void chr_char_set2(Work* w, u32 set, u32 no, u32 frame);
void chr_ef_char_set2(Work* w, u32 set, u32 no, u32 frame);
/* 1 on a frame the match's slow motion holds still: objects that keep pace with the fighters
   skip their step then. */
s32 chr_slow_hold();
} /* namespace GAME_NS */
