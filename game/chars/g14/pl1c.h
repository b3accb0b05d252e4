/* Character 0x1C: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the colour sequences'
   routine and the creators of its effect objects and shots. Character 0x1D keeps the same
   fields, makes the same objects with the same calls and includes this header. The player
   fields its moves use under the engine's names: the thrower's throw kind is throw_attr and
   the victim's caught kind throw_kind. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g14/pl1c_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1c {
/* Design units to the fight's: x 5/3, y 15/7. */
constexpr f32 KX = 1.6666666f;
constexpr f32 KY = 2.142857f;

/* One record of a colour sequence: rows copied from an effect palette set, for so many
   frames, then the record step records on (1 the next, 0 this one again, negative back). A
   record of 0 frames passes in the frame it is applied. */
struct ColRec { /* 8 bytes */
    /*0x0*/ u8 frames;
    /*0x1*/ u8 row;  /* the first palette row written */
    /*0x2*/ u8 set;  /* the effect palette set: colour number x 87 + set */
    /*0x3*/ u8 rows; /* rows copied */
    /*0x4*/ s32 step;
};
static_assert(sizeof(ColRec) == 8);

/* The character local area. Its set-up clears it but keeps the item kind, so the item picked
   up last stays chosen across tag changes and win poses. */
struct Local {                       /* 128 bytes */
    /*0x00*/ u8 item;                /* the item the item move uses: 0 ball, 1 tornado, 2 shield */
    /*0x01*/ u8 glow;                /* the charge glow shows */
    /*0x02*/ u8 charge;              /* the next charged shot's strength, 2-50 */
    /*0x03*/ u8 carrier;             /* 0xFF while the item carrier lives */
    /*0x04*/ u8 ball_burst;          /* nonzero bursts a resting item ball */
    /*0x05*/ u8 ball_fly;            /* 0xFF while a kicked ball flies */
    /*0x06*/ u8 tornado;             /* 0xFF while the tornado lives */
    /*0x07*/ u8 shield_out;          /* the shield is out */
    /*0x08*/ u8 shield;              /* the shield circles the player */
    /*0x09*/ u8 shield_throw;        /* 1 sends the circling shield off */
    /*0x0A*/ u8 signal;              /* the companions: 0xFF gather or return, 0 hidden, 1 free */
    /*0x0B*/ u8 hyper_mark;          /* the running hyper: 2 drill, 4 beat, 6 hyper_brask */
    /*0x0C*/ u8 fire;                /* beat: bit 0 punch, bit 1 kick newly pressed */
    /*0x0D*/ u8 shake;               /* the player shakes in the hit pause of a shield block */
    /*0x0E*/ u8 col_hold;            /* frames left of the current colour record */
    /*0x0F*/ u8 col_last;            /* the current colour record is its sequence's last */
    /*0x10*/ Cptr<const ColRec> col; /* the next colour record */
    /*0x14*/ Cptr<const u8> cpu;     /* the next entry of the CPU steering table */
    /*0x18*/ u8 steer_step;          /* drill: the steering action's step; beat: turning */
    /*0x19*/ u8 turn;                /* the player turns in drill or beat */
    /*0x1A*/ u8 item_next;           /* the item the next carrier brings */
    /*0x1B*/ u8 cpu_cnt;             /* frames left of the CPU table entry */
    /*0x1C*/ u8 firing;              /* bit 0 a beat shot fires, bit 1 a bomb */
    /*0x1D*/ u8 flower;              /* 0x1D: its flower shots that live (a count) */
    /*0x1E*/ u16 steer_time;         /* frames left of drill or beat */
    /*0x20*/ u8 rest[96];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, item) == 0x00 && offsetof(Local, glow) == 0x01 &&
              offsetof(Local, charge) == 0x02 && offsetof(Local, carrier) == 0x03 &&
              offsetof(Local, ball_burst) == 0x04 && offsetof(Local, ball_fly) == 0x05 &&
              offsetof(Local, tornado) == 0x06 && offsetof(Local, shield_out) == 0x07 &&
              offsetof(Local, shield) == 0x08 && offsetof(Local, shield_throw) == 0x09 &&
              offsetof(Local, signal) == 0x0A && offsetof(Local, hyper_mark) == 0x0B &&
              offsetof(Local, fire) == 0x0C && offsetof(Local, shake) == 0x0D &&
              offsetof(Local, col_hold) == 0x0E && offsetof(Local, col_last) == 0x0F &&
              offsetof(Local, col) == 0x10 && offsetof(Local, cpu) == 0x14 &&
              offsetof(Local, steer_step) == 0x18 && offsetof(Local, turn) == 0x19 &&
              offsetof(Local, item_next) == 0x1A && offsetof(Local, cpu_cnt) == 0x1B &&
              offsetof(Local, firing) == 0x1C && offsetof(Local, flower) == 0x1D &&
              offsetof(Local, steer_time) == 0x1E && offsetof(Local, rest) == 0x20);
/* The local bytes the objects keep while they live. */
enum {
    LOC_ITEM = 0x00,
    LOC_GLOW = 0x01,
    LOC_CHARGE = 0x02,
    LOC_CARRIER = 0x03,
    LOC_BALL_BURST = 0x04,
    LOC_BALL_FLY = 0x05,
    LOC_TORNADO = 0x06,
    LOC_SHIELD_OUT = 0x07,
    LOC_SHIELD = 0x08,
    LOC_SHIELD_THROW = 0x09,
    LOC_SIGNAL = 0x0A,
    LOC_HYPER_MARK = 0x0B,
};
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_BUSTER = 0,
    SP_BUSTER2 = 1,
    SP_UPPER = 2,
    SP_CHOUHATSU = 3,
    SP_DRILL = 4,
    SP_BEAT = 5,
    SP_ITEM = 6,
    SP_BRASK = 7,
    SP_SNAPBACK = 8,
    SP_ITEM_SEL = 12,
    SP_COUNT = 13,
};
/* The items. */
enum { ITEM_BALL = 0, ITEM_TORNADO = 1, ITEM_SHIELD = 2, ITEMS = 3 };
/* The hyper marks the companions read. */
enum { MARK_NONE = 0, MARK_DRILL = 2, MARK_BEAT = 4, MARK_BRASK = 6 };

/* Object ids: character x 256 + the file's number. A shot and an effect of the same number
   share one. */
enum : u16 {
    OBJ_PLS1C_00 = 0x1C00,
    OBJ_PLS1C_01 = 0x1C01,
    OBJ_PLS1C_02 = 0x1C02,
    OBJ_PLS1C_03 = 0x1C03,
    OBJ_PLS1C_04 = 0x1C04,
    OBJ_PLS1C_05 = 0x1C05,
    OBJ_PLS1C_06 = 0x1C06,
    OBJ_PLS1C_07 = 0x1C07,
    OBJ_SHL1C_00 = 0x1C00,
    OBJ_SHL1C_01 = 0x1C01,
    OBJ_SHL1C_02 = 0x1C00,
    OBJ_SHL1C_03 = 0x1C03,
    OBJ_SHL1C_04 = 0x1C04,
    OBJ_SHL1C_05 = 0x1C05,
    OBJ_SHL1C_06 = 0x1C06,
    OBJ_SHL1C_07 = 0x1C07,
    OBJ_SHL1C_08 = 0x1C08,
    OBJ_SHL1C_09 = 0x1C09,
};

/* ---- the colour sequences (s_pl1c.cpp) -----------------------------------------------------
   One routine runs every sequence of the character's and its objects': a run is the hold,
   the last flag and the next record, kept in the player's local area (bytes 14-19) or in an
   object's own words (ColWords), and writes the palette rows of the fighter named (an
   object's owner). */
struct ColWords { /* 8 bytes */
    /*0x0*/ u8 hold, last;
    /*0x2*/ u8 pad[2];
    /*0x4*/ Cptr<const ColRec> next;
};
static_assert(sizeof(ColWords) == 8);
struct ColRun {
    u8* hold;
    u8* last;
    Cptr<const ColRec>* next;
};
ColRun col_run(PlayerWork* p);
ColRun col_run(ColWords* w);
/* One record applied: its rows of the fighter's effect palette set into its palette. */
void color_apply(Work* pal, const ColRec* rec);
/* From rec on, each record applied and passed while it has 0 frames; the run then holds the
   first one that has frames. */
void color_start(Work* pal, ColRun r, const ColRec* rec);
/* One frame of the run: 1 while the record holds or when the record just finished was not
   its sequence's last (the next then applied), 0 when it was (and the run goes on at its
   step), and 0 for a run never started. */
s32 color_move(Work* pal, ColRun r);
/* The player's own run (local bytes 14-19). */
void color_start(PlayerWork* p, const ColRec* rec);
s32 color_move(PlayerWork* p);

/* The steered hypers' sequences 0x1D reads too: the drill's finish (col_11), the beat's
   start, charge, finish and end (col_12-col_15), and the beam hyper's glow (col_16, 48
   records round again). */
extern const ColRec col_11[12];
extern const ColRec col_12[10];
extern const ColRec col_13[12];
extern const ColRec col_14[10];
extern const ColRec col_15[12];
struct Col16 {
    ColRec rec[48];
};
extern const Col16 col_16;

/* 1 when another member of the player's team is of character chr. */
s32 partner_ck(PlayerWork* p, u8 chr);

/* ---- the steps character 0x1D plays as they are (s_pl1c.cpp) --------------------------------
   Handler slot 0 (the steering timer outside the hit pause, the shield block's shake), slot 23
   (the local area cleared but the item kind) and slot 9 (a heavy punch with the lever to a
   side on the ground; in the air, high enough, to a side or down). */
s32 pl1c_main(PlayerWork* p);
void pl1c_tlocal_init(PlayerWork* p);
PlayerWork* pl1c_catch_ck(PlayerWork* p);
/* The win kind of a knock-out win by the raw buttons held, else drawn from the table; a kind
   whose bit long_kinds holds plays kind 5 while the match allows no long pose. */
u8 win_type_set(PlayerWork* p, u16 long_kinds);
/* The victim thrown away (caught kind 1) by the player with attack atck, facing it. */
void pl1c_throw_let(PlayerWork* p, PlayerWork* v, u8 atck);
/* The ground throw's first phase: the release on a flag of exactly 1 (the animation's end
   standing for it) with attack atck, the camera's hold cleared and the throw's sound. */
void pl1c_throw_release(PlayerWork* p, u8 atck);
/* The air throw's frames: the release on its flag (or the animation's end); a frame that
   names no throw position or overlay falls at once. */
void pl1c_jump_catch(PlayerWork* p);
/* Handler slots 18 and 19 on the team rows (chr_sp_assist): a partner's buster fires
   standing, 0x1C's at the full charge (charged). */
s32 pl1c_team_assist(PlayerWork* p, const ChrTeam* t, bool charged);

/* ---- the special moves 0x1C and 0x1D play alike (s_pl1c_sp.cpp) ---------------------------
   A move of the special set as a row: its set-up, its shot on the frame's flag (consumed; or
   on the first frame whose flag is clear), then its end at the animation's end. The
   animation's end stands for a signal the data never gives. */
enum { SPM_INIT, SPM_SHOT, SPM_END };
enum {
    SR_AIR = 0x01,    /* the air set-up, motion and end */
    SR_SP_EF = 0x02,  /* the start flash */
    SR_CLEAR = 0x04,  /* the shot on the first frame whose flag is clear */
    SR_COLOUR = 0x08, /* the end steps the colour sequence */
    SR_STAND = 0x10,  /* the set-up ends a super jump and stands */
};
enum : u8 { SR_KEEP = 0xFF };
struct SpRow {
    u8 no;    /* the animation of the special set */
    u8 atck;  /* SR_KEEP none */
    u8 gauge; /* added at the start */
    u8 pal;   /* the palette (pl_color_set), SR_KEEP as it is */
    u8 rule;  /* SR_ */
    ChrFn* shot;
};
bool airborne(const PlayerWork* p);
/* A hyper's row condition in the air: the row's rule counts a normal jump's air move; a
   super jump counts it too. */
s32 hyper_air_cond(PlayerWork* p);
void sp_run(PlayerWork* p, const SpRow* r);

/* The item moves and the item call: the steps are shared, the rows (palettes) each
   character's. The command states the item rows use. */
enum { ST_ITEM_USE = 4, ST_ITEM_SEL_B = 6, ST_ITEM_SEL_T = 7, ST_ITEM_SEL_S = 8 };
struct ItemRows {
    SpRow use[ITEMS]; /* by the item kind: ball, tornado, shield made */
    SpRow thrw, air_throw, sel;
};
/* The item command's condition: with the shield held, in the air once a normal jump (counted
   in a super jump too); without it on the ground only, while no ball flies and no tornado or
   shield lives, and only then the buttons give the strength. */
s32 item_cond(PlayerWork* p);
/* The item calls are not looked at while the carrier is out; their conditions choose the
   item the carrier brings (a CPU's choice is its button kind). */
s32 item_sel_rec(PlayerWork* p, const u8* com, ComState* st);
/* The item calls' definitions: the ball, the tornado and the shield (lever, then a kick). */
extern const ComRec<4> com_item_sel_ball, com_item_sel_tornado, com_item_sel_shield;
s32 item_sel_ball_cond(PlayerWork* p);
s32 item_sel_tornado_cond(PlayerWork* p);
s32 item_sel_shield_cond(PlayerWork* p);
/* The shots of the item rows: the ball, the tornado, the shield made or sent off, the
   carrier called. */
void item_ball_shot(PlayerWork* p);
void item_tornado_shot(PlayerWork* p);
void item_shield_shot(PlayerWork* p);
void item_throw_shot(PlayerWork* p);
void item_sel_shot(PlayerWork* p);
void sp_item(PlayerWork* p, const ItemRows* r);
void sp_item_sel(PlayerWork* p, const ItemRows* r);

/* The hypers' end (routine byte 3): the companions leave, the colour sequence col; on the
   ground animation ground_no of the hyper set, then standing; in the air air_no and a fall
   back (2.5 backward, 4.285714 up), landing; the hyper mark cleared once on the feet. */
void hyper_end(PlayerWork* p, const ColRec* col, u8 air_no, u8 ground_no);

/* The steered hypers: the drill's steering actions (routine byte 3), and the colour
   sequences of a character's drill or beat. */
enum {
    DR_STAND,
    DR_WALK,
    DR_BACK,
    DR_JUMP,
    DR_JUMP_F,
    DR_JUMP_B,
    DR_TURN,
    DR_SHOT, /* the lunge */
    DR_ACTIONS
};
enum : u8 { STEER_NO_FIG = 0xFF };
enum : u8 {
    STR_FREEZE_KEEP = 0x01, /* the wait keeps a joined team move's freeze window open */
    STR_BRAKE_BACK = 0x02,  /* the lunge brakes against its motion; else toward +x either way */
};
struct SteerRows {
    const ColRec* col_start; /* at the flash */
    const ColRec* col_charge;
    const ColRec* col_finish;
    const ColRec* col_end;
    u8 fig;  /* the hyper figure called at the start (pls1c_07_set2), STEER_NO_FIG none */
    u8 rule; /* STR_ */
};
void sp_drill(PlayerWork* p, const SteerRows* r);
void sp_beat(PlayerWork* p, const SteerRows* r);

/* The beam hyper: a row of what each character's differs in. Its schedules are {what is
   made, frames to the next}, closed by SCHED_END. */
struct Sched {
    u16 kind, delay;
};
enum : u16 { SCHED_END = 0xFFFF };
/* A schedule of N entries that cycles through a list of kinds, each after delay frames, then
   its end. */
template <u32 N> struct SchedTbl {
    Sched e[N + 1];
};
template <u32 N, u32 K> constexpr SchedTbl<N> sched_cycle(const u16 (&kinds)[K], u16 delay)
{
    SchedTbl<N> t{};
    for (u32 i = 0; i < N; i++) t.e[i] = {kinds[i % K], delay};
    t.e[N] = {SCHED_END, 0};
    return t;
}
/* The beam hypers' rain of shots: 54 of the three kinds in turn, one each 8 frames. */
enum { BEAM_HIT_N = 54 };
extern const SchedTbl<BEAM_HIT_N> beam_hit_tbl;
struct BeamHyper {
    const u8* figs; /* the hyper figures called unless a joined team hyper, SCHED_END-free */
    u8 figs_n;
    u8 eff_on_delay;         /* 1: the sparkles go on in one frame while the delay is non-zero */
    const ColRec* col_start; /* at the flash */
    const ColRec* col_glow;
    const ColRec* col_fire;
    const ColRec* col_main; /* the beam's and the finish's */
    const ColRec* col_end;
    const ColRec* col_burst; /* three records applied once as the burst ends */
    const Sched* eff;        /* the sparkles, pls1c_00's kinds */
    u32 eff_n;
    const Sched* hit; /* the rain of shots */
    u32 hit_n;
    Work* (*hit_make)(PlayerWork* p, u8 kind);
    Work* (*beam_make)(PlayerWork* p);
    ChrFn* cue; /* the shots of the beam's flag */
};
void beam_hyper(PlayerWork* p, const BeamHyper* h);

/* ---- the effect objects (pls1c_00.cpp ... pls1c_07.cpp) -------------------------------------
   Each creator answers null when the pool has none; nothing is made then. */
enum { PLS1C_00_KINDS = 57 };
/* The kinds the moves name. */
enum {
    EF_PUNCH = 0,  /* 0-2 the heavy punches' flashes: standing, crouching, jump */
    EF_BUSTER = 3, /* 3-5 the buster's: standing, crouching, air */
    EF_APPEAR_LAND = 6,
    EF_BLINK_FIG = 7,
    EF_UPPER = 8,
    EF_FIRE = 9,
    EF_SPARK = 10, /* 10-25 the hyper's burst pieces */
    EF_CALL = 26,
    EF_SPARK_1D = 31, /* 31-46 0x1D's */
    EF_PIC = 47,      /* 47-49 the picked item's picture */
    EF_BLINK_WIN = 51,
    EF_T8 = 52,
    EF_T9 = 53, /* 53-55 */
    EF_T10 = 56,
};
Work* pls1c_00_set(Work* owner, u8 kind);
Work* pls1c_00_set2(Work* owner, Work* parent, u8 kind);
/* The entrance beam: parts 1-8 below the head (part 0); each part follows the head it is
   given (pls1c_01_head) and ends without one. */
Work* pls1c_01_set(PlayerWork* p, u8 part);
void pls1c_01_head(Work* part, Work* head);
/* The charge glow is the engine's to make (pls1c_02_set, chars.h), as are the break-up
   (pls1c_06_start) and the hooks 24 and 25 (pl1c_shot_end, pl1c_item_end), which character
   0x1D binds too. The glow makes the companion. */
Work* pls1c_03_set(PlayerWork* p);
/* The companion's states (routine byte 2), and the decision that picks the next one. */
enum {
    C_APPEAR,
    C_LEAVE,
    C_STAND,
    C_WALK,
    C_RUN,
    C_HIDE,
    C_T6,
    C_T7,
    C_WIN_JOIN,
    C_WIN,
    C_CHARGE,
    C_TURN,
    C_JOIN,
    C_AWAY,
    C_JOIN2,
    C_DAMAGE,
    C_T16,
    C_STATES
};
u8 pls1c_03_next(Work* wk, const PlayerWork* o);
/* The item carrier and its box. */
Work* pls1c_04_set(PlayerWork* p, u8 item);
Work* pls1c_05_set(Work* carrier, u8 item);
/* The side of the player that took the box (0 or 1). */
s32 pls1c_05_taker(const Work* box);
/* The figures: win poses and entrances on list 3 (pls1c_07_set), hypers on list 4 (set2). */
enum { FIG_KINDS = 14 };
Work* pls1c_07_set(PlayerWork* p, u8 kind);
Work* pls1c_07_set2(PlayerWork* p, u8 kind);
/* The companion's and the figure's palette fade-in (six records). */
extern const ColRec pls1c_03_col[6];

/* ---- the shots (shl1c_00.cpp ... shl1c_04.cpp) -------------------------------------------- */
/* A buster shot's row: speeds (16.16 design units) and offsets (design units) for a shot
   facing -x, mirrored for one facing +x; its animation of set 23 and attack. */
struct ShotRow { /* 16 bytes */
    /*0x00*/ s32 spd_x, spd_y;
    /*0x08*/ s16 x, y;
    /*0x0C*/ u8 no, atck;
    /*0x0E*/ u8 pad[2];
};
static_assert(sizeof(ShotRow) == 16 && offsetof(ShotRow, no) == 12);
/* The steps the two buster shots share: the start on the owner by a row (its voice through
   the owner), one frame of flight with the hit check, the end's animation and the end. */
void shl1c_00_init(Work* wk, const ShotRow* r, u8 voice);
void shl1c_00_fly(Work* wk);
void shl1c_00_spent(Work* wk, u8 no);
void shl1c_00_hit(Work* wk);
/* The small buster shot: 0-2 the heavy punches', 3 and 4 0x1D's buster (ground, air). */
Work* shl1c_00_set(PlayerWork* p, u8 kind);
/* The charged shot: 0 standing, 1 crouching, 2 air; it takes the charge level's contacts. */
Work* shl1c_01_set(PlayerWork* p, u8 kind);
/* The items: the ball, the tornado, the shield. */
Work* shl1c_02_set(PlayerWork* p);
Work* shl1c_03_set(PlayerWork* p);
Work* shl1c_04_set(PlayerWork* p);
/* The beam of the beam hyper: its head; null when the pool has none. */
Work* shl1c_05_set(PlayerWork* p);
/* The beam hyper's missiles: 0-2 the rain's (0 and 1 straight, 2 dropping), 3-14 steered
   (each with its flame, variant 15). */
enum { STEERED_FIRST = 3, STEERED_N = 12, FLAME = 15 };
Work* shl1c_06_set(PlayerWork* p, u8 variant);
/* The drill machine's pieces (0 body, 1 the arm, 2 the lunge's, 3, 4 the legs, 5-13 the
   jumps'), the beat's (0 the shot gun, 1-3, 4 the bomb gun) and the guns' bullets and bombs
   (0 and 2 bullets, 1 and 3 bombs; 0 and 1 every fourth). */
enum { DRILL_PIECES = 14, BEAT_PIECES = 5, BULLET_KINDS = 4 };
Work* shl1c_07_set(PlayerWork* p, u8 variant);
Work* shl1c_08_set(PlayerWork* p, u8 variant);
Work* shl1c_09_set(Work* gun, u8 variant);
/* The objects' routines (their object lists run them). */
void pls1c_00_main(Work* wk);
void pls1c_01_main(Work* wk);
void pls1c_02_main(Work* wk);
void pls1c_03_main(Work* wk);
void pls1c_04_main(Work* wk);
void pls1c_05_main(Work* wk);
void pls1c_06_main(Work* wk);
void pls1c_07_main(Work* wk);
void shl1c_00_main(Work* wk);
void shl1c_01_main(Work* wk);
void shl1c_02_main(Work* wk);
void shl1c_03_main(Work* wk);
void shl1c_04_main(Work* wk);
void shl1c_05_main(Work* wk);
void shl1c_06_main(Work* wk);
void shl1c_07_main(Work* wk);
void shl1c_08_main(Work* wk);
void shl1c_09_main(Work* wk);
} /* namespace pl1c */
} /* namespace GAME_NS */
