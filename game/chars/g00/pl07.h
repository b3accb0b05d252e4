/* Character 0x07: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl07_dat.h"

namespace GAME_NS {
namespace pl07 {
/* The character local area. */
struct Local {                  /* 128 bytes */
    /*0x00*/ u8 drill_air;      /* the drill was used in this trip through the air */
    /*0x01*/ u8 redrill;        /* a re-drill was asked for while landing or at a wall */
    /*0x02*/ u8 combo_cnt;      /* air_finish when the drill was armed */
    /*0x03*/ u8 pad0;           /* */
    /*0x04*/ Cptr<Work> victim; /* the grab hyper's victim */
    /*0x08*/ u16 grab_cnt;      /* frames of the grab */
    /*0x0A*/ u8 pad1[2];        /* */
    /*0x0C*/ u8 throw_st;       /* 0 before the first hold strike, 1 holding, 0xFF the end */
    /*0x0D*/ u8 flashed;        /* the running hyper made its flash */
    /*0x0E*/ u8 throw_loops;    /* loops of a kick throw's animation before its hold */
    /*0x0F*/ u8 rest[113];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, drill_air) == 0x00 && offsetof(Local, redrill) == 0x01 &&
              offsetof(Local, combo_cnt) == 0x02 && offsetof(Local, victim) == 0x04 &&
              offsetof(Local, grab_cnt) == 0x08 && offsetof(Local, throw_st) == 0x0C &&
              offsetof(Local, flashed) == 0x0D);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_TORNADO = 0,
    SP_DRILL = 1,
    SP_BARRAGE = 2,
    SP_SLASH = 3,
    SP_DRAVIK_X = 4,
    SP_BARRAGE_X = 5,
    SP_FATAL = 6,
    SP_CHARGE = 7,
    SP_SNAPBACK = 8,
    SP_CHOUHATSU = 9,
    SP_COUNT = 10,
};

/* The objects' ids. */
enum {
    OBJ_PLS07_00 = 0x0700,
    OBJ_SHL07_00 = 0x0700,
    OBJ_SHL07_01 = 0x0701,
    OBJ_SHL07_02 = 0x0702,
};

/* The effect's kinds. */
enum {
    EF_AIR_THROW = 0,
    EF_STAND_HP = 1,
    EF_CROUCH_MP = 2,
    EF_CROUCH_HP = 3,
    EF_JUMP_P = 4,
    EF_DASH = 5,
    EF_WIN = 6,
    EF_CHARGE = 7,
};

/* ---- the steps another character plays ---------------------------------------------------
   Character 0x39 plays these steps of the move file with numbers of its own: a step that
   names a table, an animation set or an attack takes the player's row of them. 0x07's own
   row is steps07; the numbers within the sets are the layout of pl07_dat.h, which both
   characters' data keep. */
enum {
    STEPS_DRILL_COMBO = 0x01, /* a drill that strikes in an air combo falls in the combo pose */
    STEPS_PRESS_HELD = 0x02,  /* the spin's and the barrage's presses: a punch held, not new */
    STEPS_BARRAGE_LV = 0x04,  /* the barrage's start and close numbered by the strength */
};
struct Steps {
    const u8* drill_stick_tbl;        /* 32: direction + 1 by the lever, the ground's, the air's */
    const u8* drill_next_tbl;         /* 16: the re-aim after a landing */
    const u8* drill_air_next_tbl;     /* 32: the re-aim at a wall, facing -x, then +x */
    const u8* drill_dir_tbl;          /* 8: the facing of each direction */
    const s32 (*tornado_spd_tbl0)[4]; /* [2] by strength, 16.16: the take-off */
    const s32 (*tornado_spd_tbl1)[4]; /* [2] by strength: each further spin */
    f32 dive_spd[2][2];               /* the dive kick's forward and down: a jump, a super jump */
    u8 set_jump, set_spec, set_hyper;
    u8 sp_barrage, sp_barrage_end; /* numbers of set_spec */
    u8 atck_dive, atck_tornado, atck_drill, atck_swing, atck_dravik, atck_barrage_x,
        atck_barrage_x_end, atck_barrage_x_team;
    u8 flags; /* STEPS_ */
};
extern const Steps steps07;
/* 0x07's drill directions and rising-spin speeds, which 0x39's row takes as they are. */
extern const u8 drill_stick_tbl[32], drill_next_tbl[16], drill_air_next_tbl[32], drill_dir_tbl[8];
extern const s32 tornado_spd_tbl0[2][4], tornado_spd_tbl1[2][4];

/* Handlers and phases. */
s32 pl07_main(PlayerWork* p);
s32 pl07_dash(PlayerWork* p);
s32 pl07_noki(PlayerWork* p);
s32 pl07_appear(PlayerWork* p);
s32 pl07_win(PlayerWork* p);
s32 drill_try(PlayerWork* p, const u8* com, ComState* st, const Steps& s);
void dive_set(PlayerWork* p, const Steps& s);
void dive(PlayerWork* p, const Steps& s);
void mk_step(PlayerWork* p);
void hp_step(PlayerWork* p);
void cmp_step(PlayerWork* p);
void chp_step(PlayerWork* p);
void chk_step(PlayerWork* p);
void slide(PlayerWork* p);
void jp_step(PlayerWork* p);
void jhk_step(PlayerWork* p);
void sp_tornado(PlayerWork* p, const Steps& s);
void sp_drill(PlayerWork* p, const Steps& s);
void sp_barrage(PlayerWork* p, const Steps& s);
void sp_dravik_x(PlayerWork* p, const Steps& s);
void sp_barrage_x(PlayerWork* p, const Steps& s);
void sp_chouhatsu(PlayerWork* p);
void sp_snapback(PlayerWork* p);
s32 pl07_upper(PlayerWork* p);
s32 pl07_t_kick(PlayerWork* p);
/* The command check's tails: the taunt, then the snapback. */
enum { PL07_TAILS = 2 };
extern ChrTailFn* const com_tail07[PL07_TAILS];

/* The normal table of 0x07 and of a variant with its own medium punch steps (mp standing, jmp
   in the jump): the kick chains, the punches with a voice in place of the sound (NML_NO_SE;
   the start adds it), and the heavy crouching punch with forward held the slide. */
enum { PL07_LEVERS = 1 };
extern const ChrNmlLever nml_lever07[PL07_LEVERS];
constexpr ChrNmlTbl pl07_nml(ChrFn* mp, ChrFn* jmp)
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_kick);
    for (auto& stance : t.row)
        for (ChrNml& n : stance[0]) n.flags = NML_NO_SE;
    t.row[NML_STAND][0][1].move = mp;
    t.row[NML_STAND][0][2].move = hp_step;
    t.row[NML_STAND][1][1].move = mk_step;
    t.row[NML_CROUCH][0][1].move = cmp_step;
    t.row[NML_CROUCH][0][2].move = chp_step;
    t.row[NML_CROUCH][1][2].move = chk_step;
    t.row[NML_JUMP][0][0].move = jp_step;
    t.row[NML_JUMP][0][1].move = jmp;
    t.row[NML_JUMP][0][2].move = jp_step;
    t.row[NML_JUMP][1][2].move = jhk_step;
    t.lever = nml_lever07;
    t.levers = PL07_LEVERS;
    return t;
}

/* The throws: slots 9, 10 and 12, and the run of slot 11 over a row of the three kinds'
   tables by the frame's flag / 2, with the table steps another row can take. */
enum { TH_P, TH_K, TH_AIR };
typedef void ThrowStep(PlayerWork* p, PlayerWork* v);
struct Throws {
    ThrowStep* const* tbl[3]; /* by kind */
    u8 n[3];                  /* their entries */
    const char* name[3];
};
PlayerWork* pl07_catch_ck(PlayerWork* p);
void pl07_catch_set(PlayerWork* p, PlayerWork* v);
s32 catch_run(PlayerWork* p, const Throws& t);
void pl07_hold(PlayerWork* p, PlayerWork* v);
void hit_by(PlayerWork* p, PlayerWork* v);
void mark(PlayerWork* p, f32 x, f32 y);
void th_none(PlayerWork* p, PlayerWork* v);
void grip(PlayerWork* p, PlayerWork* v);
void follow(PlayerWork* p, PlayerWork* v);
void grip_ground(PlayerWork* p, PlayerWork* v);
void p_hold_hit(PlayerWork* p, PlayerWork* v);
void p_throw(PlayerWork* p, PlayerWork* v);
void p_chase(PlayerWork* p, PlayerWork* v);
void p_glide_init(PlayerWork* p, PlayerWork* v);
void p_glide(PlayerWork* p, PlayerWork* v);
void k_hold_hit(PlayerWork* p, PlayerWork* v);
void k_follow(PlayerWork* p, PlayerWork* v);
void k_jump(PlayerWork* p, PlayerWork* v);
void k_slam(PlayerWork* p, PlayerWork* v);
void k_leap_init(PlayerWork* p, PlayerWork* v);
void k_leap(PlayerWork* p, PlayerWork* v);
void a_grip(PlayerWork* p, PlayerWork* v);
void a_hold_hit(PlayerWork* p, PlayerWork* v);
void a_leap_init(PlayerWork* p, PlayerWork* v);
void a_chase(PlayerWork* p, PlayerWork* v);
void a_leap(PlayerWork* p, PlayerWork* v);
void a_leap_start(PlayerWork* p, PlayerWork* v);
void a_hit(PlayerWork* p, PlayerWork* v);

void pls07_00_main(Work* wk);
void shl07_00_main(Work* wk);
void shl07_01_main(Work* wk);
void shl07_02_main(Work* wk);
} /* namespace pl07 */
} /* namespace GAME_NS */
