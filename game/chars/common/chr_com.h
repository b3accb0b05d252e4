/* The characters' kit, by what a move needs. Look a step up here before writing it; a step two
   characters do alike belongs in the kit. Headers: chr_com.h records and tables, chr_cmd.h
   commands, chr_move.h moves and handlers (it includes the rest but chr_std.h), chr_phase.h
   phases, chr_throw.h throws, chr_obj.h objects, chr_beam.h the beam, chr_std.h the later
   characters' standard handlers; the camera's quake is scr.h's. A record's rules (DASH_, HOP_,
   OBJ_RUN_ ...) are listed, each with what it does, where they are declared.

   commands     chr_com_ck over ChrComRow/ChrComList (ROW_, GATE_), chr_row_ck, chr_delay_ck,
                chr_sw_now_ck, chr_gauge_lv; tails chr_snapback_ck, chr_taunt_ck; team slots
                chr_sp_unison, chr_sp_assist (ChrTeam); definitions com_nml ... com_sw
   normals      chr_atck_set (ATCK_SET_FLY: a flying jump attack without limit), chr_atck on
                ChrNmlTbl (chr_nml_std; a row's gauge class ChrNml::gain), chr_nml_row,
                chr_nml_var, chr_nml_start, chr_nml_plain, chr_jump_atck_ck, NML_STEP,
                chr_nml_rehit (a hit again on each frame that names one); out of the
                flight's animation chr_fly_atck_start; a jump attack's allowance
                chr_jump_atck_ok, chr_jump_atck_spend
   chains       ChainSet: chr_chain_up, _up_kick, _up_sj, _light, _light_kick, _up_air_kick,
                _kick, _sj_up, _sj_kick; a character's own by chr_chain_set of chr_rows_*
   launchers    chr_upper (ChrUpper), chr_sp_upper (ChrSpUpper)
   dash, hop    chr_dash (ChrDash, DASH_: take-off, run, stop, dust, end; DASH_CLEAR_: a run
                on the clear frames) and its phases chr_dash_init ... chr_dash_timed;
                chr_hop (ChrHop, HOP_START_, HOP_LAND_, HOP_) and its phases chr_hop_init
                ... chr_hop_land, chr_hop_halted
   turn         chr_turn (TURN_SHOWN, TURN_FACE); x forward chr_fwd, by the shown facing
                chr_obj_fwd; a back lever's turn chr_back_turn
   motion       chr_motion, _x, _y, chr_motion_floor, chr_speeds_clr, chr_motion_scale (by
                a factor an axis), chr_braked, chr_reversed, chr_armor_brake, chr_step_flag,
                chr_step_byte; an air move's push chr_push_x; an air special's near hang
                chr_air_hang (AIR_HANG_)
   land         chr_floor_snap, chr_land (LAND_), chr_floor_hold, chr_jump_floor (a move
                begun in a jump); an object's landing chr_obj_land (OBJ_LAND_)
   start, stand chr_sp_start, chr_sp_stand_set (SP_STAND_), chr_play_stand, chr_stand_stop,
                chr_stand_l, chr_neutral, chr_sw_lv, chr_char_set2, chr_ef_char_set2
   attacks      chr_arm, chr_trigger_arm, chr_rehit
   signals      chr_sig, chr_sig_pos, chr_sig2, chr_cue; waits chr_wait_flag, chr_sig_or_end,
                chr_wait_flag_step, chr_wait_flag_clear (step then flag, or test_first; an
                end in place of the flag is logged as a data fault), chr_flag_held; spins
                chr_spin_turn, chr_spin_step
   freeze       chr_delay_freeze, chr_freeze_keep (2 for a delayed hyper, team kind 6, else
                0), chr_freeze_clr; chr_hyper_keep, chr_hyper_close
   hyper        chr_hyper_init (first phase, HYI_), chr_hyper_start, chr_hyper_flash,
                chr_snap_start, chr_blow_flash
   quake        scr_quake_set (scr.h)
   throws       chr_catch_ck (ChrThrowTbl), chr_catch_ck_rows, chr_catch_set, chr_catch,
                chr_hold (slots 9-12), chr_hit_by, chr_let_go, chr_throw_mark (THROW_MARK_);
                victim chr_victim; release chr_catch_release, chr_catch_release_bare; a
                held victim's blow chr_catch_blow (CATCH_BLOW_)
   handlers     chr_appear, chr_appear_shown; chr_win (ChrWin), chr_win_end, chr_win_move,
                chr_pose, chr_win_held, chr_win_type (WT_, the raw pad word); a still
                pose's first frame chr_win_stand (WS_); chr_t_kick (ChrTKick, TK_SHOWN);
                chr_sp_snapback (ChrSnap), chr_snapback_init; chr_sp_taunt (ChrTaunt, its
                pick)
   objects      chr_obj_run (OBJ_RUN_, ChrObjInitFn), chr_obj_set, chr_obj_init (from
                another work chr_obj_init_from), chr_obj_end, chr_obj_ended, chr_obj_free,
                chr_obj_follow, chr_obj_same_anim, chr_obj_find; owners chr_fighter,
                chr_owner, chr_obj_owner (OBJ_OWNER_), chr_owner_ck (OWNER_), a linked maker
                then the owner chr_obj_link_owner, chr_owner_local, chr_obj_take (an init on
                its fighter owner); chr_guard_set, chr_count_set, chr_guard_release,
                chr_link_set, chr_link_get; chr_overlay, chr_overlay_set; words chr_lw,
                chr_ext, chr_mat
   shots, beam  chr_shot_launch (ChrShotRow), chr_shot_start, chr_shot_fly (SHOT_FLY_),
                chr_shot_hit_ck (SHOT_); chr_beam_set, chr_beam_main (ChrBeam)
   slow motion  chr_slow_hold
   tables       CHR_PICK, CHR_PICK_DATA, CHR_ROW, chr_row_n, CHR_ROW_OR_NONE (chr_step.h)
   standard     std_appear, std_win and the poses, std_sp_snapback, std_catch_ck ...
                std_catch_frames, std_tlocal_clr (chr_std.h) */

/* The move-set frame of characters 0x28-0x38 has no record of its own: a character's frame
   values are its kit tables in its plXX_tbl, row by row:
     1-2  slots 20-27 and main: the handler table (PLT_ slots)
     3    the check order: ChrComList (rows, tails, gate)
     4-5  normals and jump attacks: ChrNmlTbl (chr_nml_std, edited), ChainSet
     6    launcher: ChrUpper (posture 0 where the frame stands)
     7    dash, back dash: ChrDash (with its stops) or ChrHop
     8    tag-in kick: ChrTKick
     9    entrance: chr_appear, or the character's own
     10   win poses: ChrWin
     11   taunt: ChrTaunt
     12   snapback: ChrSnap
     13   special launcher: ChrSpUpper
     14   special tag-in kick: ChrTKick with sp
     15   throws: ChrThrowTbl
     16   team slots: ChrTeam (two where slots 16 and 17 differ)
     17   delay check: chr_delay_ck's rows
     18   other departures: the character's own
   The hyper steps and the shared steps (landing, gravity, the victim, the release, the x
   motion) are the kit's, called by name. A frame's action flag is read signed (s8) where a
   move acts by its sign.

   The older field names of the move files and the engine's: r_no0-r_no3 routine_no[];
   timer0/timer1 timer/timer2; kind0-kind3 param, param2, dir, param3; act_no act; disp_flag
   disp_on; disp_prio/disp_order prio_bucket/sort_key; pal_own pal_ofs; ext_y0, ext_y1,
   ext_x0, ext_x1 box_top, box_bottom, box_front, box_back; atck_class/body_class
   hit_class[0]/[1]; catch_time catch_cnt; dmg_flag struck; str strength; sw_str sw_lv;
   atck_str gain_class; atck_kind atck_kick; atck_sw atck_lever; atck_attr
   hit_w()->atck_flag; hit_pl hit_w()->hit_wk; catch_pl, dm_from hit_w()->dm_wk and at_pl;
   target catch_partner; catch_no throw_attr; caught_kind throw_kind; catch_pose
   caught_pose; catch_flag throwing; caught_cnt juggle; status_cnt elem_rep; renda_cnt mash;
   wall_bits wall_hit; hold_keep wall_off; push_kind push_off; body_off strike_safe;
   atck_off_time throw_safe; sp_lock_time sp_lock; sp_cut_time sp_window; in_kind team_move;
   dly_sp_no sp_no_keep; air_used air_act_used; air_dash wall_jump_cnt; land_kind jump_dir;
   vs_pl opp; hyper_flag, hyper_bg, dly_flag (each with _time) delay_on, hyper_show,
   freeze_move; clash_flag 0x80 HIT_FLAG2_PARRY of hit_w()->flag2; local tlocal;
   cpu_cmd_on/cpu_cmd req_flag/req_move. Input: the unmirrored sw_raw, sw_raw_old, sw_trg
   are sw_now, sw_old, sw_new; the mirrored sw_now, sw_old, sw_new are sw_mnow, sw_mold,
   sw_mnew; sw_keep buf_new. Frame bytes: anm_trig frame.jump, anm_act frame.flag, anm_time
   frame.time, anm_flag frame.cancel, anm_col frame.trigger, catch_frame frame.hold[0],
   ovl_no frame.hold[1]; anm_set/anm_no anim_set/anim_no; keep_anm ChrObjWords' set and
   number. Camera x scr_work.eye[0], its limit height_limit, quakes quake_no/quake_restart;
   the match's state vs_sys_work.state, push_byte, slow_mask at slow_step; the win-pose flag
   vs_sys_work.win_flag. */
#pragma once
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"

#include <cstddef>
#include <type_traits>

namespace GAME_NS {
/* ---- command definitions ----------------------------------------------------------------
   A definition as a move file holds it: the 8-byte header, then as many 16-bit codes as its
   recogniser reads, 8 + 2N bytes, records back to back. The builders take the header's
   count and check it against the codes, so that no recogniser reads past its record. */
template <int N> struct ComRec {
    /*0x00*/ ComHead head;
    /*0x08*/ u16 code[N];
    const u8* def() const { return reinterpret_cast<const u8*>(this); }
};
static_assert(sizeof(ComRec<1>) == 10 && sizeof(ComRec<3>) == 14 && sizeof(ComRec<4>) == 16);
static_assert(offsetof(ComRec<4>, code) == 8);

/* Never defined: a builder whose count does not fit its codes calls it, and a constant
   evaluation that reaches it does not compile. */
void com_count_does_not_fit_the_codes();

template <int N>
constexpr ComRec<N> com_rec(bool fits, u16 count, u16 flags, u8 sp, const u16 (&codes)[N])
{
    if (!fits) com_count_does_not_fit_the_codes();
    ComRec<N> r{};
    r.head.count = count;
    r.head.flags = flags;
    r.head.move_no = sp;
    for (int i = 0; i < N; i++) r.code[i] = codes[i];
    return r;
}
/* Motion (com_nml_ck): count lever codes then the button code; with COM_LEVER the lever
   codes alone. */
template <int N> constexpr ComRec<N> com_nml(u16 count, u16 flags, u8 sp, const u16 (&codes)[N])
{
    const int want = (flags & COM_LEVER) ? count : count + 1;
    return com_rec(count >= 1 && count <= COM_STEP_MAX && N == want, count, flags, sp, codes);
}
/* Charge (com_tame_ck): frames held, then the charge, release and button codes. */
template <int N> constexpr ComRec<N> com_tame(u16 frames, u16 flags, u8 sp, const u16 (&codes)[N])
{
    return com_rec(frames >= 1 && frames <= 0xFF && N == 3, frames, flags, sp, codes);
}
/* Sequence (com_seq_ck): count codes pressed in turn, then the last one. */
template <int N> constexpr ComRec<N> com_seq(u16 count, u16 flags, u8 sp, const u16 (&codes)[N])
{
    return com_rec(count >= 1 && count <= COM_STEP_MAX && N == count + 1, count, flags, sp, codes);
}
/* Mash (com_renda_ck: presses; the flags' low byte the frames between them), rotation
   (com_rot_ck: quarter-turns) and hold (com_hold_ck: frames): the button code alone. */
template <int N> constexpr ComRec<N> com_renda(u16 presses, u16 flags, u8 sp, const u16 (&codes)[N])
{
    return com_rec(presses >= 1 && N == 1 && (flags & 0xFF) != 0, presses, flags, sp, codes);
}
template <int N> constexpr ComRec<N> com_rot(u16 turns, u16 flags, u8 sp, const u16 (&codes)[N])
{
    return com_rec(turns >= 1 && N == 1, turns, flags, sp, codes);
}
template <int N> constexpr ComRec<N> com_hold(u16 frames, u16 flags, u8 sp, const u16 (&codes)[N])
{
    return com_rec(frames >= 1 && frames <= 0xFF && N == 1, frames, flags, sp, codes);
}
/* Buttons pressed together (chr_sw_now_ck): no motion, only the buttons newly pressed in one
   frame; the record holds them and the move number a CPU asks for. */
template <int N> constexpr ComRec<N> com_sw(u8 sp, const u16 (&codes)[N])
{
    return com_rec(N == 1, 0, 0, sp, codes);
}

/* Lever and button codes, facing-relative (forward toward the facing side). */
enum ChrCode : u16 {
    C_U = 0x2000,
    C_D = 0x1000,
    C_F = 0x0800,
    C_B = 0x0400,
    C_DF = 0x1800,
    C_DB = 0x1400,
    C_UF = 0x2800,
    C_UB = 0x2400,
    C_LP = 0x0200,
    C_HP = 0x0100,
    C_LK = 0x0040,
    C_HK = 0x0020,
    C_P = 0x0300, /* either punch */
    C_K = 0x0060, /* either kick */
};

typedef s32 ComCkFn(PlayerWork* p, const u8* com, ComState* st);

/* ---- the command check (handler slot 1) --------------------------------------------------
   The chain is: the engine's team checks, the character's rows in order, its tail checks,
   then the dash check (its answer not used) and the super-jump check (its answer the
   chain's). The first check that answers non-zero ends the chain. */

/* A row's own condition: CK_GO starts the move, CK_REFUSE lets the chain go on, CK_SWALLOW
   ends the chain with 1 and starts nothing. */
enum { CK_GO = 0, CK_REFUSE = -1, CK_SWALLOW = 1 };
typedef s32 ChrCondFn(PlayerWork* p);

/* Row rules. */
enum {
    ROW_ONCE_A_JUMP = 0x01,   /* in the air of a normal jump: once a jump (air_act_used) */
    ROW_SW_SET = 0x02,        /* the buttons give the strength (com_sw_set) */
    ROW_GROUND = 0x04,        /* a delayed-hyper row: not while airborne */
    ROW_AIR_PHASE = 0x08,     /* in the air the move starts at routine byte 2 = 1 */
    ROW_DELAY_SW = 0x10,      /* a delayed-hyper row: the buttons give the strength too */
    ROW_ONCE_ANY_JUMP = 0x20, /* in the air of any jump, a super jump too: once (air_act_used) */
};

struct ChrComRow {
    ComCkFn* ck;     /* the recogniser */
    const void* def; /* its definition (a ComRec) */
    u8 st;           /* the command state 0-13 */
    u8 sp_no;        /* the move it starts on the ground */
    u8 air_sp_no;    /* ... in the air */
    u8 act;          /* ACT_SPECIAL or ACT_HYPER */
    u8 gauge;        /* gauge levels the side must hold, 0 none */
    u8 rule;         /* ROW_ */
    ChrCondFn* cond; /* null: none */
};

/* A tail check: non-zero when it started something (the chain ends there). */
typedef s32 ChrTailFn(PlayerWork* p);

/* The check's gate: how much of the chain runs this frame, by the character's state. */
enum {
    GATE_ALL = 0,      /* the whole chain */
    GATE_NO_COMBI = 1, /* the team super's check (pl_v_combi_ck) skipped */
    GATE_TEAM = 2,     /* ... the rows and the tail checks too: the other team checks, the dash
                          and the super jump */
    GATE_NONE = 3,     /* nothing runs: the slot answers 0 */
};
typedef u8 ChrGateFn(PlayerWork* p);

/* An air dash is a tail check: pl_air_dash_sw_ck, or pl_air_dash_ck on a state of the
   character's. */
struct ChrComList {
    const ChrComRow* row;
    u8 rows;
    ChrTailFn* const* tail;
    u8 tails;
    ChrGateFn* gate = nullptr; /* GATE_; null: the whole chain */
};

/* ---- chain tables -----------------------------------------------------------------------
   What a new press may chain into from the running normal attack: by the press (light
   punch, heavy punch, light kick, heavy kick) the strength of the attack it starts, 0xFF
   none. A character holds 18: six by the attack on the ground, in a normal jump and in a
   super jump. */
struct ChainTbl { /* 4 bytes */
    /*0x0*/ u8 to[4];
};
static_assert(sizeof(ChainTbl) == 4);
enum ChainNo { LP_TBL, MP_TBL, HP_TBL, LK_TBL, MK_TBL, HK_TBL, CHAIN_ROW = 6 };
enum { CH_NONE = 0xFF };
struct ChainSet {            /* 72 bytes */
    /*0x00*/ ChainTbl gr[6]; /* lp_tbl ... hk_tbl */
    /*0x18*/ ChainTbl j[6];  /* j_lp_tbl ... */
    /*0x30*/ ChainTbl sj[6]; /* sj_lp_tbl ... */
};
static_assert(sizeof(ChainSet) == 72 && offsetof(ChainSet, sj) == 0x30);
/* The groups of six rows (lp_tbl ... hk_tbl) every character's chains are made of: up, a light
   attack goes on to a medium or heavy one and a medium one to a heavy one; light, only a
   light attack goes on; kick, up and a light or medium punch also goes on to the kick of its
   own strength; sj, kick and a heavy punch also goes on to the heavy kick; none, nothing. */
inline constexpr ChainTbl CHAIN_ROW_NONE = {{CH_NONE, CH_NONE, CH_NONE, CH_NONE}};
inline constexpr ChainTbl chr_rows_up[6] = {
    {{0x01, 0x02, 0x01, 0x02}}, {{CH_NONE, 0x02, CH_NONE, 0x02}}, CHAIN_ROW_NONE,
    {{0x01, 0x02, 0x01, 0x02}}, {{CH_NONE, 0x02, CH_NONE, 0x02}}, CHAIN_ROW_NONE};
inline constexpr ChainTbl chr_rows_light[6] = {
    {{0x01, 0x02, 0x01, 0x02}}, CHAIN_ROW_NONE, CHAIN_ROW_NONE,
    {{0x01, 0x02, 0x01, 0x02}}, CHAIN_ROW_NONE, CHAIN_ROW_NONE};
inline constexpr ChainTbl chr_rows_kick[6] = {
    {{0x01, 0x02, 0x00, 0x02}}, {{CH_NONE, 0x02, 0x01, 0x02}},    CHAIN_ROW_NONE,
    {{0x01, 0x02, 0x01, 0x02}}, {{CH_NONE, 0x02, CH_NONE, 0x02}}, CHAIN_ROW_NONE};
inline constexpr ChainTbl chr_rows_sj[6] = {
    {{0x01, 0x02, 0x00, 0x02}},          {{CH_NONE, 0x02, 0x01, 0x02}},
    {{CH_NONE, CH_NONE, CH_NONE, 0x02}}, {{0x01, 0x02, 0x01, 0x02}},
    {{CH_NONE, 0x02, CH_NONE, 0x02}},    CHAIN_ROW_NONE};
inline constexpr ChainTbl chr_rows_none[6] = {CHAIN_ROW_NONE, CHAIN_ROW_NONE, CHAIN_ROW_NONE,
                                              CHAIN_ROW_NONE, CHAIN_ROW_NONE, CHAIN_ROW_NONE};
/* The chain sets two or more characters share, each of three groups of rows (the ground, a
   normal jump, a super jump). By set: */
extern const ChainSet chr_chain_up;          /* up, up, sj */
extern const ChainSet chr_chain_up_kick;     /* kick, up, sj */
extern const ChainSet chr_chain_up_sj;       /* sj, sj, sj */
extern const ChainSet chr_chain_light;       /* light, light, sj */
extern const ChainSet chr_chain_light_kick;  /* light, light, kick */
extern const ChainSet chr_chain_up_air_kick; /* up, up, kick */
extern const ChainSet chr_chain_kick;        /* kick, kick, kick */
extern const ChainSet chr_chain_sj_up;       /* sj, up, sj */
extern const ChainSet chr_chain_sj_kick;     /* sj, kick, sj */
/* A chain set from its three groups of six rows, on the ground, in a normal jump and in a super
   jump (a character whose jumps chain as its ground attacks gives one group twice). */
constexpr ChainSet chr_chain_set(const ChainTbl (&gr)[6], const ChainTbl (&j)[6],
                                 const ChainTbl (&sj)[6])
{
    ChainSet c{};
    for (int i = 0; i < CHAIN_ROW; i++) {
        c.gr[i] = gr[i];
        c.j[i] = j[i];
        c.sj[i] = sj[i];
    }
    return c;
}

/* ---- normal attacks ---------------------------------------------------------------------- */
typedef void ChrFn(PlayerWork* p);

/* The row flags. */
enum {
    NML_NO_SE = 0x01,    /* a command normal: no sound */
    NML_STOP = 0x02,     /* speeds and accelerations zeroed at the start */
    NML_SE_HEAVY = 0x04, /* the heavy sound whatever its strength */
    /* A stepping normal: each frame the animation's step, the second hit on the action flag,
       3.3333333 forward on a frame whose byte 0 marks it, then the stand at the animation's
       end (the last frame hits and steps too). */
    NML_STEP = 0x08,
};

enum { NML_NO_ATCK2 = 0xFF }; /* a row without a second hit */
enum { NML_GAIN_STR = 0xFF }; /* a row whose gauge class is its strength */
/* One normal attack. */
struct ChrNml {
    u8 set, no;  /* its animation */
    u8 atck;     /* attack number */
    u8 chain;    /* ChainNo: the table of the stance (ground, j_ or sj_) */
    u8 phase;    /* routine byte 2 at the start (a command normal's phase) */
    u8 flags;    /* NML_ */
    ChrFn* move; /* its per-frame step, null: the plain step */
    /* A second hit: the plain step arms this attack on a frame whose action flag is set (the
       flag consumed); NML_NO_ATCK2 none. */
    u8 atck2 = NML_NO_ATCK2;
    /* The gauge class the engine adds for the attack (gain_class): NML_GAIN_STR the
       strength's, else this class whatever the strength. */
    u8 gain = NML_GAIN_STR;
};

enum { NML_STAND, NML_CROUCH, NML_JUMP, NML_STANCES };
/* A variant that the lever held at the press selects, tried before the plain row. */
struct ChrNmlLever {
    u8 stance, kick, strength;
    u16 lever; /* all of these bits held */
    ChrNml nml;
};
struct ChrNmlTbl {
    ChrNml row[NML_STANCES][2][3]; /* stance x punch, kick x strength */
    const ChrNmlLever* lever;
    u8 levers;
    const ChainSet* chain;
    u8 se[3]; /* sound by strength */
};
/* The table form of the normal attacks: the stance and the button give the animation set
   (7 + stance x 2 + kick: standing 7 and 8, crouching 9 and 10, jumping 11 and 12), the
   strength its number; the attack number is stance x 6 + kick x 3 + strength, the chain row
   kick x 3 + strength, the sound 0x14 + strength. A character edits the rows it has of its
   own after. */
constexpr ChrNmlTbl chr_nml_std(const ChainSet* chain)
{
    ChrNmlTbl t{};
    for (u8 st = 0; st < NML_STANCES; st++)
        for (u8 k = 0; k < 2; k++)
            for (u8 s = 0; s < 3; s++) {
                ChrNml& n = t.row[st][k][s];
                n.set = static_cast<u8>(7 + 2 * st + k);
                n.no = s;
                n.atck = static_cast<u8>(st * 6 + k * 3 + s);
                n.chain = static_cast<u8>(k * 3 + s);
            }
    t.chain = chain;
    for (u8 s = 0; s < 3; s++) t.se[s] = static_cast<u8>(0x14 + s);
    return t;
}

/* The launcher (handler slot 15). */
enum {
    UP_KICK_ANIM = 0x01, /* a kick keeps the running animation and attack */
    UP_KICK_ALL = 0x02,  /* ... and its posture too */
};
struct ChrUpper {
    u8 set, no, atck, se; /* se: the sound at the start, 0 none */
    u8 gauge;
    u8 posture = 1; /* at the start: 0 standing, 1 crouching */
    u8 voice = 0;   /* a voice at the start, 0 none */
    u8 rule = 0;    /* UP_ */
    /* A frame's own work before the animation's step (a sound on a cue); null none. */
    void (*cue)(PlayerWork* p) = nullptr;
};

/* A dash of a timer (handler slots 4 and 5): a run at a speed that brakes, then a stop at a
   slower speed until braking stops it (chr_braked). Speeds toward the facing side; a back
   dash gives them negative. The rules give the other shapes: a first frame that only steps
   the animation and sets the run, a run that plays its animation out once the timer is over,
   a stop that ends with its animation, moving only while the frame's action flag is clear (or
   set), or after stop_time frames, or one held still once braking turned it; a stop that
   stands still, and one that keeps the run's animation. */
enum {
    DASH_INIT_ONCE = 0x01,  /* the first frame steps the animation once and sets the run */
    DASH_RUN_OUT = 0x02,    /* after the timer the run's animation plays to its end */
    DASH_END = 0x04,        /* the stop ends at its animation's end, moving while the flag is 0 */
    DASH_END_FLAG = 0x08,   /* ... moving while the flag is set */
    DASH_END_STEP = 0x10,   /* ... its animation stepped before the motion */
    DASH_STOP_ACC = 0x20,   /* the stop keeps the run's speed: only its braking changes */
    DASH_STOP_STILL = 0x40, /* the stop stands still: no speed, no braking */
    DASH_STOP_SAME = 0x80,  /* the stop starts no animation: the run's plays on */
    DASH_END_ALL = 0x100,   /* the DASH_END stop moves on every frame */
    DASH_END_CLR = 0x200,   /* the stand at the stop's end clears the speeds */
    /* The take-off's wait looks at the frame shown first: one already clear starts the run
       with the animation unstepped. */
    DASH_WAIT_FIRST = 0x400,
    DASH_TIMER2 = 0x800,     /* the run and the stop count on the second timer (timer2) */
    DASH_END_HOLD = 0x1000,  /* the DASH_END stop never moves (its speeds kept) */
    DASH_END_BRAKE = 0x2000, /* with DASH_END: the animation stepped first, the stop moving on
                               every frame and held still once braking turned it; its end
                               clears the speeds */
    DASH_END_DUST = 0x4000,  /* the DASH_END stop lays slide dust every third frame it moves */
    /* with DASH_RUN_OUT: the run's animation plays out braking (pl_brake_stop), and its end
       stands with no x speed, without a stop */
    DASH_RUN_BRAKE = 0x8000,
    /* The run's first frame runs in the frame the run is set, after the take-off wait's step;
       with no wait, the dash's first frame is the run's alone (one step of the animation). */
    DASH_RUN_NOW = 0x10000,
    DASH_RUN_STAND = 0x20000, /* the run's last frame stands, every speed cleared: no stop */
    DASH_RUN_DUST = 0x40000,  /* the run's start lays the dash's dust (dash_ef_set) */
    /* the run and the DASH_END stop brake to a standstill: x held at 0 once braking turned it */
    DASH_BRAKE = 0x80000,
    /* The take-off waits for the action flag of the frame shown: a nonzero one (consumed
       before the step) sets the run, as does the animation's end after the step. */
    DASH_START_SIG = 0x100000,
    /* The run has no timer: a flag of the frame shown (consumed before the motion) or the
       animation's end after the step starts the stop. */
    DASH_RUN_SIG = 0x200000,
    DASH_RUN_LAND = 0x400000, /* the run's end lays landing dust (pl_land_ef_set) */
    /* The run counts its timer before its frame: the frame it runs out neither steps nor
       moves (with DASH_RUN_STAND it only stands). */
    DASH_RUN_COUNT = 0x800000,
    /* The take-off steps first: a flag of the frame it then shows (consumed) or its end sets
       the run. */
    DASH_START_STEP = 0x1000000,
    /* The run has no timer: it lasts while the frame shown keeps its action flag; one shown
       clear after the motion, or the animation's end after the step, starts the stop. */
    DASH_RUN_HELD = 0x2000000,
    /* The run has no timer: from its first frame it plays its animation to the end, then the
       stop. */
    DASH_RUN_END = 0x4000000,
    /* with DASH_END: the stop moves on every frame until a flag shown after its step (consumed)
       stops x for good, speed and braking */
    DASH_END_SIG = 0x8000000,
    /* the run and the stop land once below the floor: y on it, y's speeds stopped */
    DASH_FLOOR = 0x10000000,
    DASH_END_SMOKE = 0x20000000, /* the DASH_END_SIG stop lays smoke on every frame */
    /* The run has no timer: it steps, then moves; a flag of the frame it then shows (consumed)
       or its end starts the stop. */
    DASH_RUN_STEP = 0x40000000,
    /* with DASH_END_SIG: the flag of the frame shown before the step (consumed), or the
       animation's end, stops every speed; the animation then plays to its end (again, if it
       ended there) */
    DASH_END_SIG_FIRST = 0x80000000u,
};
/* A run with no timer to its animation's end, moving only on the frames shown with the action
   flag clear (ChrDash::run_clear). */
enum {
    DASH_CLEAR_MOVE = 1, /* the motion (both axes, their speeds) before the step */
    DASH_CLEAR_STEP = 2, /* the step, then x by the frame it shows; its speed and y every frame */
};
struct ChrDash {
    f32 spd, acc;
    s16 time;
    f32 stop_spd, stop_acc;
    u8 stop_set, stop_no;
    u8 wait_flag; /* the run starts once the action flag is 0 or the animation ends */
    u32 rule = 0; /* DASH_ */
    /* The stop ends after this many frames (its last one included) when no DASH_END rule
       ends it; 0: braking ends it. */
    s16 stop_time = 0;
    u16 voice = 0;                  /* a voice as the run is set, 0 none */
    f32 spd_y = 0.0f, acc_y = 0.0f; /* the run's y speed and gravity as it is set */
    f32 start_x = 0.0f;             /* x jumps this far forward as the run is set */
    u8 run_clear = 0;               /* DASH_CLEAR_, 0 none */
};

/* A hop dash (handler slots 4 and 5): a take-off, an optional timed first part, a hop that
   lands on the floor, then a landing of one of three forms. Speeds toward the facing side (a
   back dash gives them negative); y up. */
enum {
    HOP_START_NOW = 0,   /* the hop at once */
    HOP_START_HELD = 1,  /* the take-off plays while the action flag is set, the hop in the first
                            frame it is clear (or at the animation's end) */
    HOP_START_FLAG = 2,  /* the take-off plays until the action flag (consumed) or its end */
    HOP_START_CLEAR = 3, /* as HOP_START_HELD, but a frame shown with the flag 0 starts the
                            hop before the animation steps */
    HOP_START_STEP = 4,  /* the take-off steps, then the flag of the frame it shows (consumed)
                            or its end starts the hop */
};
enum {
    HOP_LAND_BRAKE = 0, /* x keeps speed and braking until chr_braked; smoke on every frame */
    HOP_LAND_END = 1,   /* the landing animation to its end; x moves until its first flag */
    HOP_LAND_SLIDE = 2, /* ... x moving, with smoke, only on the frames whose flag is set */
    HOP_LAND_STAND = 3, /* ... standing still */
    HOP_LAND_PLAY = 4,  /* ... standing still, its speeds kept to the stand */
    HOP_LAND_STEP = 5,  /* ... x moving, then the step; x stopped on each frame it shows flagged */
    HOP_LAND_HALT = 6,  /* the step, then x braking to a standstill; the animation to its end */
};
enum {
    HOP_AIR_HOLD = 0x01, /* the hop's animation steps only while the frame's flag is clear */
    HOP_NO_DUST = 0x02,  /* the landing lays no dust */
    /* The hop's first frame runs in the frame its take-off ends; each frame of it steps the
       animation before the motion, and neither the hop nor its landing sets the posture. */
    HOP_AIR_NOW = 0x04,
    HOP_SHOWN = 0x08,      /* x speeds forward by the shown facing */
    HOP_LAND_BELOW = 0x10, /* the landing waits for y below the floor, not at it */
    HOP_AIR_BRAKE = 0x20,  /* in the air x stops (speed and braking 0) once braking turned it */
    HOP_LAND_X = 0x40,     /* the landing sets x to land_spd_x, braking land_acc_x */
    HOP_LAND_CLR = 0x80,   /* the landing clears every speed */
    /* the first frame only sets the hop (its speeds; no posture), which moves from the next */
    HOP_NEXT = 0x100,
    HOP_LAND_SIG = 0x200,    /* the HOP_LAND_STEP landing consumes the flag that stops x */
    HOP_FIRST_BRAKE = 0x400, /* the timed first part's end adds acc_x to x's braking again */
};
enum { HOP_KEEP_ANIM = 0xFF }; /* an animation set: none started, the one playing goes on */
struct ChrHop {
    f32 spd_x, acc_x, spd_y, acc_y;
    u8 start;       /* HOP_START_ */
    s16 first_time; /* frames of the first part before the hop's own animation, 0 none */
    u8 air_set;     /* the hop's animation (HOP_KEEP_ANIM none) */
    u8 air_no;
    u8 land;     /* HOP_LAND_ */
    u8 land_set; /* the landing's animation (HOP_KEEP_ANIM none) */
    u8 land_no;
    u16 rule = 0;                             /* HOP_ */
    u8 land_se = 0;                           /* a sound at the landing, 0 none */
    f32 land_spd_x = 0.0f, land_acc_x = 0.0f; /* HOP_LAND_X */
    s16 air_time = 0;                         /* with HOP_AIR_NOW: the timer as the hop starts */
};

/* The win pose (handler slot 7): set and number by the engine's param, a random KO pose. */
enum {
    WIN_NL_RAND = 0x01, /* the KO pose by nlRand's bit 0: set ko_tbl[0], clear ko_tbl[1] */
    /* The KO pose's palette step: a frame that names a colour (frame.trigger, consumed) sets
       row 2 from the fighter's colour set, col_no x 5 + trigger - 1. */
    WIN_KO_COLOR = 0x02,
};
struct ChrWin {
    u8 set;
    const u8* ko_tbl; /* indexed by Rnd () & (ko_n - 1) */
    u8 ko_n;
    const u8* tbl; /* indexed by param */
    u8 n;
    u8 rule = 0; /* WIN_ */
};

/* Throws: the checks by posture, then each kind's set-up, frames and hold. */
enum {
    THR_AIR = 0x01,  /* an air throw: its fall integrates and keeps a height */
    THR_TURN = 0x02, /* the thrower turns round at the release */
    THR_FACE = 0x04, /* the thrower faces the opponent at the end */
};
struct ChrThrowCk {
    u8 posture; /* 0 standing, 2 airborne */
    u8 kick;    /* the heavy button: 0 punch, 1 kick */
    u8 kind;    /* the throw's kind (throw_attr's low 6 bits) */
    f32 min_y;  /* the least height (0 none) */
};
struct ChrThrow {
    u8 set, no;                    /* the thrower's animation */
    u8 atck;                       /* the victim's attack number at the release */
    u8 flags;                      /* THR_ */
    f32 hit_ofs[2] = {0.0f, 0.0f}; /* THR_SET_FACE: the kind's own impact */
};
/* The set-up's forms. The plain one: the thrower turned round unless the lever is forward,
   the victim as it stands, the camera's exception 5 on both axes, the table's impact. */
enum {
    /* The victim turned to face the thrower; a back lever (dir bit 0) turns both round; the
       kind's own impact; the camera left as it is. */
    THR_SET_FACE = 0x01,
};
struct ChrThrowTbl {
    const ChrThrowCk* ck;
    u8 cks;
    const ChrThrow* kind;
    u8 kinds;
    f32 hit_ofs[2]; /* the impact at the set-up */
    f32 air_keep;   /* an air throw keeps this much above the floor */
    u8 set = 0;     /* THR_SET_ */
};

/* The team slots by assist_type (0xFF keeps sp_no); another assist_type keeps sp_no too. A
   character whose variable counter differs from its assist gives slot 19 a record of its
   own. */
/* TEAM_STR2: the assist's strength byte 2, for a move that reads a third row by it. */
enum { TEAM_LIGHT = 0, TEAM_HEAVY = 1, TEAM_STR2 = 2, TEAM_KEEP = 0xFF };
struct ChrTeam {
    u8 unison[3]; /* a team super's member and the combined super: action 29 */
    u8 assist[3]; /* an assist and a variable counter: action 21 */
    /* The assist's strength (sw_lv and strength) by assist_type: TEAM_ */
    u8 lv[3] = {TEAM_HEAVY, TEAM_HEAVY, TEAM_HEAVY};
};

/* The tag-in kick (handler slot 14). */
enum {
    TK_DUST = 0x01, /* the landing lays dust */
    /* The landing steps its animation first: at its end the fighter stands (the colour as it
       is), else the frame's action flag is consumed. */
    TK_LAND_MOVE_FIRST = 0x02,
    TK_TRIGGER = 0x04,   /* after each frame's phase a frame that names an attack arms it */
    TK_SHOWN = 0x08,     /* x toward the shown facing (facing), not face */
    TK_END_COLOR = 0x10, /* the end leaves the colour as it is (the start still resets it) */
};
struct ChrTKick {
    f32 spd_x, spd_y, acc_y;
    u8 atck;
    u8 set, no, land_set, land_no;
    /* A character's own work on its landing's signal (a frame's action flag, consumed),
       such as an effect of its own; null for none. */
    void (*land_sig)(PlayerWork* p) = nullptr;
    u8 rule = 0;      /* TK_ */
    f32 acc_x = 0.0f; /* toward the facing side */
    f32 raise = 0.0f; /* the start lifts the fighter this much */
    /* The character's own work at the landing (after the dust); null for none. */
    void (*land)(PlayerWork* p) = nullptr;
    u8 sp = 0; /* the special move's form: the colour left as it is at the start and end */
};

/* The special launcher: a normal attack as an assist's or an entry's special move; a
   variable counter (team_move 3) arms the counter's attack. The fighter stands at the end. */
struct ChrSpUpper {
    u8 set, no;
    u8 atck, counter_atck;
};

/* The snapback and the taunt, the tail checks of every character. */
enum {
    SNAP_COLOR = 0x01,     /* the start resets the colour */
    SNAP_CROUCH = 0x02,    /* the start crouches (else it stands) */
    SNAP_SJUMP = 0x04,     /* the start ends a super jump */
    SNAP_END_FIRST = 0x08, /* the animation's end is looked at before the signals */
    SNAP_CUE_FIRST = 0x10, /* the cue runs before the flash's signal */
    SNAP_MOVE_LAST = 0x20, /* the animation steps after the frame's signals */
};
struct ChrSnap {
    u8 sp, atck, set, no;
    f32 ofs[2];  /* the snapback flash */
    f32 step;    /* forward a frame while frame byte 0 is non-zero */
    u8 rule = 0; /* SNAP_ */
    u8 se = 0;   /* a sound at the start, 0 none */
    /* The flash's signal (1 when it fired); null: the second signal (chr_sig2). */
    s32 (*flash)(Work* w) = nullptr;
    /* A frame's own work (a sound or an effect on a cue); null none. */
    void (*cue)(PlayerWork* p) = nullptr;
    u8 sig_se = 0; /* chr_std's snapback: the sound of the action flag's bit 1, 0 none */
    /* With no flash function: the action flag's bits that fire the flash (the flag then
       cleared); 0x80 the second signal, 0xFF any flag. */
    u8 flash_mask = 0x80;
};
enum {
    TAUNT_END_CLR = 0x01, /* the end restores the palette and stops all motion */
    TAUNT_FLOOR = 0x02,   /* the start stands on the floor with no motion */
};
struct ChrTaunt {
    u8 sp, set, no;
    u8 rule = 0; /* TAUNT_ */
    /* The check's special number in place of sp, picked before the move starts (a window
       that turns the taunt into another move); null: sp. */
    u8 (*pick)(PlayerWork* p) = nullptr;
};

/* ---- bounded picks ----------------------------------------------------------------------
   Every table indexed by a byte is read through these. Past its end a table gives its
   harmless entry and its name is logged once a fight; a routine table (the index is the code's own
   promise) also fails a debug assertion, a data table (the byte comes from data) does not. */
void chr_index_fault(const char* name, u32 i, u32 n, bool code);
/* The look-ups that fell past their table since the count was last cleared, of data tables
   (code false) or of routine tables (code true): the fight does not clear them. */
u32 chr_past_cnt(bool code);
void chr_past_clr();

template <class F, size_t N>
F* chr_pick(F* const (&tbl)[N], u32 i, std::type_identity_t<F>* harmless, const char* name)
{
    if (i < N) return tbl[i];
    chr_index_fault(name, i, N, true);
    return harmless;
}
/* A routine table indexed by a byte of data (a throw kind a grab wrote, a win kind): past
   its end the harmless entry, its name logged once, and no assertion. */
template <class F>
F* chr_pick_data(F* const* tbl, u32 n, u32 i, std::type_identity_t<F>* harmless, const char* name)
{
    if (i < n) return tbl[i];
    chr_index_fault(name, i, n, false);
    return harmless;
}
template <class T, size_t N> const T& chr_row(const T (&tbl)[N], u32 i, const char* name)
{
    if (i < N) return tbl[i];
    chr_index_fault(name, i, N, false);
    return tbl[0];
}
template <class T> const T& chr_row_n(const T* tbl, u32 n, u32 i, const char* name)
{
    if (i < n) return tbl[i];
    chr_index_fault(name, i, n, false);
    return tbl[0];
}
#define CHR_PICK(tbl, i, harmless) chr_pick(tbl, i, harmless, #tbl)
#define CHR_ROW(tbl, i) chr_row(tbl, i, #tbl)
#define CHR_PICK_DATA(tbl, i, harmless)                                                            \
    chr_pick_data(tbl, sizeof tbl / sizeof tbl[0], i, harmless, #tbl)

/* ---- an object's own words ---------------------------------------------------------------
   An object keeps its state in lw (32 bytes): each object file lays out a record of its own
   over them. */
template <class T> T* chr_lw(Work* wk)
{
    static_assert(sizeof(T) <= sizeof wk->lw && alignof(T) <= alignof(s32));
    return reinterpret_cast<T*>(wk->lw);
}

/* An object's own record laid over its ext words (52 bytes), or over the matrix (64
   bytes) of a record of list 1, whose matrix only the select screen calculates. */
template <class T> T* chr_ext(Work* wk)
{
    static_assert(sizeof(T) <= sizeof wk->ext && alignof(T) <= alignof(u32));
    return reinterpret_cast<T*>(wk->ext);
}
template <class T> T* chr_mat(Work* wk)
{
    static_assert(sizeof(T) <= sizeof wk->matrix && alignof(T) <= alignof(NlMatrix));
    GAME_ASSERT(wk->list_no == 1 && "a matrix view of a record off list 1");
    return reinterpret_cast<T*>(&wk->matrix);
}

/* A link to a record someone else made: the record and the generation it had. A fighter's
   record is always there; a pool record only while its generation is unchanged. */
struct ChrLink { /* 8 bytes */
    /*0x0*/ Cptr<Work> wk;
    /*0x4*/ u16 gen;
    /*0x6*/ u16 pad;
};
static_assert(sizeof(ChrLink) == 8);

} /* namespace GAME_NS */
