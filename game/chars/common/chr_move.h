/* The kit's normal attacks and ordinary moves: the templates a character calls with its
   tables (normal attacks, launcher, dashes, entrance, win pose, tag-in kick, snapback,
   taunt), and each template's phases, so that a character that does one step otherwise
   calls the others itself. This header brings the whole kit. */
#pragma once
#include "game/chars/common/chr_cmd.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/common/chr_throw.h"
#include "game/obj_sub.h"

namespace GAME_NS {
/* ---- normal attacks ---------------------------------------------------------------------- */

/* The row of the attack the engine asked for (stance, button, strength, the lever held). */
const ChrNml* chr_nml_row(PlayerWork* p, const ChrNmlTbl* t);
/* A normal attack's variant, tried before the table's rows: by the stance, button and
   strength, the lever held (NV_EXACT: exactly these lever bits and no other) and the
   distance to the opponent (the range of the button and strength: near at or within it,
   far beyond). */
enum {
    NV_EXACT = 0x01,
    NV_NEAR = 0x02,
    NV_FAR = 0x04,
};
struct ChrNmlVar {
    u8 stance, kick, strength;
    u8 rule;   /* NV_ */
    u16 lever; /* held at the press; 0 any */
    u8 mark;   /* the strength the attack runs with (a lever attack's mark), 0 its own */
    ChrNml nml;
};
/* range: 6 distances by kick x 3 + strength. The first variant that fits, or null. */
const ChrNmlVar* chr_nml_var(PlayerWork* p, const ChrNmlVar* v, u32 n, const f32* range);
/* Starts a row: its chain table, sound, phase, attack and animation. */
void chr_nml_start(PlayerWork* p, const ChrNmlTbl* t, const ChrNml* n);
/* A jump attack is allowed while its button's nibble of air_atck is left. */
s32 chr_jump_atck_ck(PlayerWork* p);
/* Handler slots 2 and 3. ATCK_SET_FLY: a flying fighter's jump attack starts at once, never
   refused and spending nothing of air_atck. */
enum { ATCK_SET_FLY = 0x01 };
s32 chr_atck_set(PlayerWork* p, const ChrNmlTbl* t, u8 rule = 0);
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
void chr_dash_run_out(PlayerWork* p, const ChrDash* d);
void chr_dash_end(PlayerWork* p, const ChrDash* d);
void chr_dash_timed(PlayerWork* p, const ChrDash* d);
/* A hop dash (handler slots 4 and 5), and its phases by routine byte 2: the take-off, the
   timed first part, the hop to the floor (chr_floor_snap), the landing. */
s32 chr_hop(PlayerWork* p, const ChrHop* h);
void chr_hop_init(PlayerWork* p, const ChrHop* h);
void chr_hop_start(PlayerWork* p, const ChrHop* h);
void chr_hop_first(PlayerWork* p, const ChrHop* h);
void chr_hop_air(PlayerWork* p, const ChrHop* h);
void chr_hop_land(PlayerWork* p, const ChrHop* h);
void chr_hop_halted(PlayerWork* p, const ChrHop* h);
/* Handler slot 6: the animation once, then the fight. */
s32 chr_appear(PlayerWork* p, u8 set, u8 no);
/* Handler slot 7. */
s32 chr_win(PlayerWork* p, const ChrWin* w);
/* The rules of a win kind by the button held (chr_win_held). */
enum : u8 {
    WT_LOW_FIRST = 0x01, /* the second partner button first, then upward: 10, heavy kick 9,
                            light kick 8, the first partner button 7, heavy punch 6, light
                            punch 5 */
    WT_NOW = 0x02,       /* on the fight's held-button word (sw_now) in place of the raw pad
                            word: a boss form's, whose CPU alone plays it */
};
/* A win kind by the first of the buttons held on the raw pad word (sw_raw: the round's end
   cuts sw_now to the start button, so a win pose never sees a button there): light punch 5,
   heavy punch 6, the first partner button 7, light kick 8, heavy kick 9, the second partner
   button 10, in that order unless WT_LOW_FIRST; 0 with none of them held. */
u8 chr_win_held(const PlayerWork* p, u8 rule = 0);
/* chr_win_held's kind, or with no button held one of tbl's 16 kinds by Rnd & 15. */
template <class T> u8 chr_win_type(const PlayerWork* p, const T* tbl, u8 rule = 0)
{
    const u8 k = chr_win_held(p, rule);
    return k ? k : static_cast<u8>(tbl[Rnd() & 15]);
}
/* A pose that only plays: its animation set at the start, then one step a frame. */
void chr_pose(PlayerWork* p, u8 set, u8 no);
/* Once the win pose's time is over: the voice (0 none), standing again, 1. */
s32 chr_win_end(PlayerWork* p, u8 voice = 0);
/* A win pose's frame after its start: its end (1), else one step of its animation. */
s32 chr_win_move(PlayerWork* p);
/* Handler slot 14: the tag-in kick; the record's land_sig, when set, runs on its landing's
   signal. */
s32 chr_t_kick(PlayerWork* p, const ChrTKick* k);
/* The snapback and the taunt (their checks are in chr_cmd.h). */
void chr_sp_snapback(PlayerWork* p, const ChrSnap* s);
/* The snapback's first frame: no motion, on the floor, facing the opponent, the start
   effect, its attack armed and its animation. */
void chr_snapback_init(PlayerWork* p, const ChrSnap* s);
void chr_sp_taunt(PlayerWork* p, const ChrTaunt* t);
/* The special launcher: its animation and attack (a variable counter's own), then standing
   at the animation's end. */
s32 chr_sp_upper(PlayerWork* p, const ChrSpUpper* u);

/* A normal attack's step that hits again: the animation, neutral at its end; on each frame
   that names an attack (frame byte 11, consumed) atck is armed anew. */
void chr_nml_rehit(PlayerWork* p, u8 atck);
/* An entrance's first wait: the fighter hidden until the match shows the fighters (its state
   past 1); then shown, and true. */
bool chr_appear_shown(PlayerWork* p);
/* A jump attack begun out of the flight's own animation (set; any other, nothing): facing the
   opponent; in flight its motion in x and y slowed to an eighth (speeds and accelerations),
   else stopped to a fall (the jump's gravity alone). */
void chr_fly_atck_start(PlayerWork* p, u8 set);
/* A jump attack's allowance: in a normal jump (attack kind 1), out of flight, with nothing
   left of its button's count of air_atck, the jump goes on (pl_jump_ret2) and 0; else 1. Its
   spending: one from that count while it has one. */
s32 chr_jump_atck_ok(PlayerWork* p);
void chr_jump_atck_spend(PlayerWork* p);
/* A win or lose pose that stands still, its first frame (routine byte 3 from 0 to 1): the
   colour reset to 0 (WS_), on the floor standing with no motion, no super jump, the pose's
   animation set/no; 1 on that frame, else 0 with nothing done. The caller then moves (or not,
   as its pose does). */
enum : u8 {
    WS_COLOR_KEEP = 0x01, /* the colour left as it is */
    WS_COLOR_1 = 0x02,    /* colour 1 in place of 0 */
};
s32 chr_win_stand(PlayerWork* p, u8 set, u8 no, u8 rule = 0);
} /* namespace GAME_NS */
