/* Character 0x17: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object ids, the
   creators of its effect objects and shots, and the steps the move file and its start file
   (s_pl17_hit.cpp, which the cabinet's build replaces) both call. The player fields its moves use
   under the engine's names: the thrower's throw kind is throw_attr and the victim's caught kind
   throw_kind; the catch index in use that the trap sets to 255 is the victim's caught_pose (the
   bind, pl_ef_catch_set, sets it), and the catch index itself (the trap's 42) is the holder's
   frame.hold[0], which catch_pos_wk_set reads. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g14/pl17_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl17 {
/* The character local area: fourteen 32-bit words. The grab beam's success flag sits between
   the time-flip shot flag and the hyper beam's hit index, where the shots read them. After
   them the time flip keeps its gate, so that the pose ends when neither the gate nor its
   shot lives. */
struct Local {                 /* 128 bytes */
    /*0x00*/ s32 beam_lv;      /* 0-3, the strength of the current beam */
    /*0x04*/ s32 beam_lv_time; /* frames until the beam level falls by one */
    /*0x08*/ s32 taunt_cnt;    /* start presses counted in one taunt loop */
    /*0x0C*/ s32 trap_kick;    /* the kicks that threw the trap, while still held */
    /*0x10*/ s32 trap_free;    /* the kick was released as the trap was set */
    /*0x14*/ s32 trap_on;      /* a trap lives: no new electrap */
    /*0x18*/ s32 hp_press;     /* heavy-punch presses in the heavy standing punch */
    /*0x1C*/ s32 hp_repeat;    /* its repeats made, 0-3 */
    /*0x20*/ s32 flip_lock;    /* nonzero blocks the time flip; falls by 1 a frame */
    /*0x24*/ s32 beam_hit;     /* the beam shots' re-hit timing */
    /*0x28*/ s32 flip_wait;    /* the player holds the time-flip pose */
    /*0x2C*/ s32 flip_shot;    /* a time-flip shot lives: no hyper combo */
    /*0x30*/ s32 grab_ok;      /* the grab beam caught its victim */
    /*0x34*/ s32 hbeam_hit_no; /* the hyper beam's hit kind, 0-4 */
    /*0x38*/ ChrLink gate;     /* the time flip's gate, once asked for */
    /*0x40*/ u8 rest[64];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, beam_lv) == 0x00 && offsetof(Local, beam_lv_time) == 0x04 &&
              offsetof(Local, taunt_cnt) == 0x08 && offsetof(Local, trap_kick) == 0x0C &&
              offsetof(Local, trap_free) == 0x10 && offsetof(Local, trap_on) == 0x14 &&
              offsetof(Local, hp_press) == 0x18 && offsetof(Local, hp_repeat) == 0x1C &&
              offsetof(Local, flip_lock) == 0x20 && offsetof(Local, beam_hit) == 0x24 &&
              offsetof(Local, flip_wait) == 0x28 && offsetof(Local, flip_shot) == 0x2C &&
              offsetof(Local, grab_ok) == 0x30 && offsetof(Local, hbeam_hit_no) == 0x34 &&
              offsetof(Local, gate) == 0x38 && offsetof(Local, rest) == 0x40);
/* The words' offsets, as the objects name them. */
enum {
    LOC_TRAP_ON = 0x14,
};
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_HVIPER = 0,
    SP_TIMEFLIP = 1,
    SP_PSYCHARGE = 2,
    SP_PSIMITAR = 3,
    SP_VIPER = 4,
    SP_CRACKDOWN = 5,
    SP_ELECTRAP = 6,
    SP_CHOUHATSU = 7,
    SP_SNAPBACK = 8,
    SP_COUNT = 9,
};

/* Object ids. */
enum : u16 {
    OBJ_PLS17 = 0x1700, /* effect files 00-05 and the chain */
    OBJ_PLS17_06 = 0x1706,
    OBJ_SHL17_00 = 0x1700,
    OBJ_SHL17_01 = 0x1701,
    OBJ_SHL17_02 = 0x1702,
    OBJ_SHL17_03 = 0x1703,
    OBJ_SHL17_04 = 0x1704,
    OBJ_SHL17_05 = 0x1705, /* the grab beam, the fists and their boxes */
};

/* The kinds of the effect files with a kind table. */
enum { PLS17_03_BURST = 0, PLS17_03_MISS = 1, PLS17_03_POINT = 2, PLS17_03_HOLD = 3 };
enum {
    PLS17_04_GATE = 0,
    PLS17_04_SIGN = 1,
    PLS17_04_CLOSE = 2,
    PLS17_04_CLOSE_MISS = 3,
    PLS17_04_APPEAR = 4,
};
enum { PLS17_05_START = 0, PLS17_05_DASH = 1 };
/* pls17_06: 0-2 the heavy punches' flashes, 3-6 their pieces, 7 the grab beam's flash. */
enum { PLS17_06_BEAM = 7 };
/* shl17_06: 0-2 the heavy punches' fists, 4 and 5 the grab beam's. */
enum { SHL17_06_STAND = 0, SHL17_06_CROUCH = 1, SHL17_06_JUMP = 2, SHL17_06_BEAM = 4 };

/* Design units to the fight's: x 5/3, y 15/7. */
constexpr f32 KX = 1.6666666f;
constexpr f32 KY = 2.142857f;

/* The steps of the move file that its start file calls. */
void sp_stand_set(PlayerWork* p);
void air_start(PlayerWork* p);
/* The special's gauge, not for a variable counter (team move 3). */
void sp_gauge_add(PlayerWork* p);
/* The brake: x by its speed, the speed by its acceleration until it would turn. */
void brake_move(PlayerWork* p);
/* The move starts whose hit data the cabinet's build chooses elsewhere (s_pl17_hit.cpp). */
void hviper_init(PlayerWork* p, Local* l);
void psimitar_init(PlayerWork* p, Local* l);
void viper_init(PlayerWork* p, Local* l);
void crackdown_init(PlayerWork* p, Local* l);
void crackdown_move(PlayerWork* p, Local* l);

/* The effect objects' look copy: the kit's init, the owner's alpha and place. */
void pls17_look(Work* wk);
/* The effect objects: null when the pool has none. */
Work* pls17_00_set(PlayerWork* p, u8 kind);
Work* pls17_00_set2(PlayerWork* p, u8 kind);
Work* pls17_00_set3(PlayerWork* p, u8 kind);
Work* pls17_01_set(PlayerWork* p, u8 kind);
Work* pls17_03_set(PlayerWork* p, u8 kind);
Work* pls17_04_set(PlayerWork* p, u8 kind);
Work* pls17_04_set2(Work* parent, PlayerWork* p, u8 kind);
Work* pls17_05_set(PlayerWork* p, u8 kind);
Work* pls17_06_set(Work* owner, u8 kind);
void pls17_00_main(Work* wk);
void pls17_00_main2(Work* wk);
void pls17_00_main3(Work* wk);
void pls17_01_main(Work* wk);
void pls17_03_main(Work* wk);
void pls17_04_main(Work* wk);
void pls17_05_main(Work* wk);
void pls17_06_main(Work* wk);

/* The shots: null when the pool has none (a chain answers its last piece). */
Work* shl17_00_set(PlayerWork* p);
Work* shl17_01_set(PlayerWork* p, u8 variant);
Work* shl17_02_set(PlayerWork* p);
Work* shl17_03_set(PlayerWork* p);
Work* shl17_04_set(PlayerWork* p);
Work* shl17_05_set(PlayerWork* p);
Work* shl17_06_set(Work* owner, u8 variant);
void shl17_00_main(Work* wk);
void shl17_01_main(Work* wk);
void shl17_01_spark_main(Work* wk);
void shl17_01_flash_main(Work* wk);
void shl17_02_main(Work* wk);
void shl17_03_main(Work* wk);
void shl17_04_main(Work* wk);
void shl17_04_show_main(Work* wk);
void shl17_05_main(Work* wk);
void shl17_06_main(Work* wk);
void shl17_06_hit_main(Work* wk);

/* The two chains (shl17_00.cpp, shl17_03.cpp): pieces that hang from the owner's hand on one
   cubic curve. A piece's own words: */
struct ChainWords {           /* 24 bytes */
    /*0x00*/ ChrObjWords kit; /* the owner's animation at the making */
    /*0x04*/ s32 rearm;       /* the hyper chain head's re-arm countdown */
    /*0x08*/ s32 delay;       /* frames before the chain beam's first arming */
    /*0x0C*/ s32 armed;       /* the chain beam's piece has been armed once */
    /*0x10*/ ChrLink parent;  /* the piece before it, none for the head */
};
static_assert(sizeof(ChainWords) == 24);
/* The curve's targets L1, H1, L2, H2 are the piece's speeds x, y and accelerations x, y; its
   origin x0, y0 the speed and acceleration z; its increments and coefficients here (ext). */
struct ChainCurve {       /* 28 bytes */
    /*0x00*/ f32 inc[4];  /* a quarter of the way to the targets, each frame */
    /*0x10*/ f32 p, q, r; /* y = p u^3 + q u^2 + r u, u along x from the origin */
};
static_assert(sizeof(ChainCurve) == 28);
/* A chain's constants. */
struct ChainRow {
    f32 spacing;
    f32 lv_y[4];   /* the crests' base height by the owner's beam level 0-3 */
    f32 ground[2]; /* the origin from the owner not airborne: x forward, y */
    f32 air[2];    /* ... airborne */
    f32 margin;    /* shown while within this past the stage's end */
};
/* A chain of n pieces of routine fn and id, each linked to the one before it (the head
   first): the last piece, or null when the pool ran short. */
Work* shl17_chain_set(PlayerWork* p, u8 n, WorkFn* fn, u16 id);
/* The origin from the owner's place and posture, and the piece's straight-line x on it. */
f32 shl17_chain_place(Work* wk, const ChainRow* r);
/* Shown while that x lies within the margin past the stage's end on the piece's side. */
bool shl17_chain_shown(const Work* wk, const ChainRow* r, f32 x);
/* The curve step: a head (no parent) eases to targets it draws every four frames and sets its
   cubic; a piece lies one spacing further along its parent's tangent. */
void shl17_curve(Work* wk, Work* parent, const ChainRow* r);
/* A piece's move after its first frame: a piece whose parent is gone ends (with the chain's
   sound); the owner's bucket; arm (null none) before the place; an owner become another
   character frees it, one playing another animation than at the making ends it; else hit
   with the piece shown or not, then shown by the margin, the curve step and its animation. */
void shl17_chain_move(Work* wk, const ChainRow* r, WorkFn* arm, void (*hit)(Work* wk, bool shown));
} /* namespace pl17 */
} /* namespace GAME_NS */
