/* Character 0x2E: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object files' entries
   and the rows their bodies run over, and the moves with the row they run over (the values
   that a character built on these bodies and moves gives of its own). */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2e_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl2e {
/* The character local area (cleared at the round's set-up). */
struct Local {                /* 128 bytes */
    /*0x00*/ u8 beam_stop;    /* 1 closes the crouching heavy punch's beam and flash */
    /*0x01*/ u8 appear_done;  /* the entrance's flying companion began its last climb */
    /*0x02*/ u8 bomb_cnt;     /* live bombs */
    /*0x03*/ u8 proton_ready; /* 1 once the barrel is down: the cannon fires */
    /*0x04*/ u16 fly_time;    /* frames of flight left */
    /*0x06*/ u8 proton_stop;  /* 1 closes the cannon and its emitter */
    /*0x07*/ u8 pad7;
    /*0x08*/ u8 shot_cnt; /* shells the running cannon still fires */
    /*0x09*/ u8 rest[119];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, beam_stop) == 0x00 && offsetof(Local, appear_done) == 0x01 &&
              offsetof(Local, bomb_cnt) == 0x02 && offsetof(Local, proton_ready) == 0x03 &&
              offsetof(Local, fly_time) == 0x04 && offsetof(Local, proton_stop) == 0x06 &&
              offsetof(Local, shot_cnt) == 0x08);
enum { LOCAL_BOMB_CNT = offsetof(Local, bomb_cnt) };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_REPULSOR = 0,
    SP_PROTON = 1,
    SP_CANNON = 2,
    SP_BOMB = 3,
    SP_CHOUHATSU = 4,
    SP_FLY = 5,
    SP_DESTROYER = 6,
    SP_SNAPBACK = 8,
    SP_CCANNON = 12,
    SP_MOVES = 13,
};

enum { FLY_TIME = 480 };

/* Object ids. */
enum : u16 {
    OBJ_BEAM = 0x2E00,
    OBJ_EFFECT = 0x2E00,
    OBJ_BLAST = 0x2E01,
    OBJ_BOMB = 0x2E02,
    OBJ_BARREL = 0x2E03,
    OBJ_SHOT = 0x2E05,
    OBJ_EMITTER = 0x2E06,
};

/* Kinds of shl2e_05 and pls2e_00. */
enum { K5_MISSILE = 0, K5_HIT = 1, K5_SHELL = 2 };
enum {
    EF_APPEAR = 0,
    EF_APPEAR_GROUND = 1,
    EF_FLASH = 2,
    EF_FLY = 3,
    EF_AIR_DASH = 4,
    EF_EXHAUST = 5,
    EF_BOMB = 6,
    EF_FLY_GROUND = 7,
    EF_KINDS = 8,
};

/* ---- the rows the object bodies run over --------------------------------------------------
   Offsets in design units (x toward the owner's front, y up), animations of set 23. */

/* The beam: a head at the hand that makes a segment a frame. */
struct Shl2eBeamRow {
    f32 head[3][2];  /* the head's place by variant */
    u8 life_set;     /* head and segments end once the owner leaves this set */
    u8 end_on_r_no1; /* ... or once its routine byte 1 is set (1) */
    u8 head_atck;    /* the head's attack; the owner's strength added when by_str */
    u8 part_atck;    /* the segments' */
    u8 by_str;       /* 1: the attacks take the owner's strength added */
    u8 ext;          /* the segments' front and back extents */
    u8 voice_start;  /* the head's voice as it starts, 0 none */
    u8 voice_end;    /* ... as it ends, 0 none */
};
/* The repulsion blasts by index 0-3. */
struct Shl2eBlastRow {
    u8 up[4];    /* above the owner */
    u8 no[2][4]; /* the animation by strength (light, heavy) and index */
    u8 atck[4];  /* the attack */
    u8 life_set; /* they end once the owner leaves this set */
};
/* The bombs. */
struct Shl2eBombRow {
    f32 pos[2][2];    /* the start by variant */
    u8 trails_always; /* 1: the four trails whatever the pool holds; 0: only with more than 3
                         records left */
    u8 burst;         /* 1: the explosion is a burst and 11 frames; 0: its own animation */
};
/* The cannon barrel. */
struct Shl2eBarrelRow {
    u8 down_no, up_no; /* its animations */
    f32 stop_up;       /* it ends this far above the owner's floor */
};
/* The attached blasts by variant. */
struct Shl2eHit {
    s16 fwd, up;
    u8 atck; /* 0xFF: no hit */
    u8 no;   /* its animation */
};
struct Shl2eShotRow {
    Shl2eHit hit[10];
};
/* The effects. */
struct Pls2eRow {
    u8 kinds;        /* the kinds made: 0 to kinds - 1 */
    s8 ground_order; /* the entrance's ground companion's sort byte */
    u8 flashes;      /* the muzzle flash's variants */
    s16 flash[3][2]; /* ... its place by variant (forward, up) */
};

extern const Shl2eBeamRow shl2e_00_row;
extern const Shl2eBlastRow shl2e_01_row;
extern const Shl2eBombRow shl2e_02_row;
extern const Shl2eBarrelRow shl2e_03_row;
extern const Shl2eShotRow shl2e_05_row;
extern const Pls2eRow pls2e_00_row;

/* ---- the moves a sibling character runs as this one's ------------------------------------
   Each takes a row of the values a character gives them: its kit tables, its object files'
   creators, its effect kinds, attacks, animations, voices and the few steps it does
   otherwise. Animations of set 21 but the proton cannon's (set 22). */
typedef Work* Pl2eMake(PlayerWork* p, s32 kind, s32 variant);
enum { EF_NONE = 0xFF };
struct Pl2eRow {
    const ChrNmlTbl* nml;
    const ChrNml* dive; /* the jump heavy kick with the lever down */
    const ChrDash *dash, *noki;
    const ChrSnap* snap;
    const ChrTaunt* taunt;
    Pl2eMake* shot;   /* the attached blasts (kind K5_HIT) */
    Pl2eMake* blast;  /* a repulsion blast by index */
    Pl2eMake* bomb;   /* a bomb by variant */
    Pl2eMake* barrel; /* the proton cannon's barrel, kind 0 down, 1 up */
    Pl2eMake* cannon; /* what the proton cannon fires */
    Pl2eMake* effect; /* the effect file */
    u8 ef_appear;     /* the effects' kinds, EF_NONE none: the entrance's flying companion */
    u8 ef_appear_gr;  /* ... its ground companion */
    u8 ef_fly;        /* ... the take-off's jets */
    u8 ef_fly_gr;     /* ... the take-off's ground glow */
    u8 ef_bomb;       /* ... the air bomb's flashes */
    u8 atck_repulsor, atck_bomb, atck_proton;
    u8 no_repulsor; /* the repulsor's start, the strength added */
    u8 no_repulsor_shot, no_repulsor_end;
    u8 no_bomb, no_bomb_j; /* the bomb on the ground, in the air */
    u8 no_snap_end;        /* the snapback's second animation */
    u8 no_proton, no_proton_fire, no_proton_end;
    u8 voice_repulsor; /* at the repulsor's start, 0 none */
    u8 voice_stand;    /* at the entrance's stand step, 0 none */
    u8 land_se;        /* 1: the entrance lands with the fall's sound */
    u8 throw_quake;    /* the kick throw's quake kind, 0 none */
    u8 crouch_hp_beam; /* 1: the crouching heavy punch counts its beam from its first frame */
};
extern const Pl2eRow pl2e_row;

/* The handlers; the rest of the handler table is the kit's on the character's own tables. */
s32 pl2e_main(PlayerWork* p);
s32 pl2e_atck_set(PlayerWork* p, const Pl2eRow* r);
s32 pl2e_atck(PlayerWork* p, const Pl2eRow* r);
s32 pl2e_dash(PlayerWork* p, const Pl2eRow* r);
s32 pl2e_noki(PlayerWork* p, const Pl2eRow* r);
s32 pl2e_appear(PlayerWork* p, const Pl2eRow* r);
s32 pl2e_win(PlayerWork* p);
PlayerWork* pl2e_catch_ck(PlayerWork* p);
void pl2e_catch_set(PlayerWork* p, PlayerWork* v);
s32 pl2e_catch(PlayerWork* p, const Pl2eRow* r);
/* The bomb's check, a command row's recogniser. */
s32 bomb_ck(PlayerWork* p, const u8* com, ComState* st);
/* The normals' steps for a character's own normal table: an attached blast on each flag
   (neutral at the end), the crouching medium kick, the standing heavy punch, the jump heavy
   kick and its dive. */
void nml_blast(PlayerWork* p, const Pl2eRow* r, u8 variant);
void crouch_mk_move(PlayerWork* p, const Pl2eRow* r);
void stand_hp_move(PlayerWork* p, const Pl2eRow* r);
void jump_hk_move(PlayerWork* p);
/* The normal table of a character on these moves: the standard one on the super jump's kick
   chains with the character's own steps, its crouching heavy punch's attack, no sound on the
   steps that make their own, and the jump's heavy attacks by the lever held. */
struct Pl2eNmlMoves {
    ChrFn *stand_hp, *stand_mk, *stand_hk;
    ChrFn *crouch_hp, *crouch_mk, *crouch_hk;
    ChrFn *jump_lp, *jump_mp;
    u8 crouch_hp_atck;
};
enum { PL2E_NML_LEVERS = 3 };
extern const ChrNmlLever pl2e_nml_levers[PL2E_NML_LEVERS]; /* down before up for the punch */
constexpr ChrNmlTbl pl2e_nml(const Pl2eNmlMoves& m)
{
    ChrNmlTbl t = chr_nml_std(&chr_chain_sj_kick);
    t.row[NML_STAND][0][2].flags = NML_NO_SE;
    t.row[NML_STAND][0][2].move = m.stand_hp;
    t.row[NML_STAND][1][1].move = m.stand_mk;
    t.row[NML_STAND][1][2].move = m.stand_hk;
    t.row[NML_CROUCH][0][2].flags = NML_NO_SE;
    t.row[NML_CROUCH][0][2].atck = m.crouch_hp_atck;
    t.row[NML_CROUCH][0][2].move = m.crouch_hp;
    t.row[NML_CROUCH][1][1].flags = NML_NO_SE;
    t.row[NML_CROUCH][1][1].move = m.crouch_mk;
    t.row[NML_CROUCH][1][2].move = m.crouch_hk;
    t.row[NML_JUMP][0][0].move = m.jump_lp;
    t.row[NML_JUMP][0][1].flags = NML_NO_SE;
    t.row[NML_JUMP][0][1].move = m.jump_mp;
    t.row[NML_JUMP][0][2].flags = NML_NO_SE;
    t.row[NML_JUMP][1][2].move = jump_hk_move;
    t.lever = pl2e_nml_levers;
    t.levers = PL2E_NML_LEVERS;
    return t;
}
/* The dive (the jump's heavy kick with the lever down, high enough) and the tag-in kick. */
extern const ChrNml pl2e_dive_nml;
extern const ChrTKick pl2e_t_kick_row;
/* The dash and the back dash, which character 0x33 runs as they are. */
extern const ChrDash pl2e_dash_tbl, pl2e_noki_tbl;
/* Flight's end, the sink of a special in the air. */
void fly_end(PlayerWork* p);
void cannon_fall(PlayerWork* p);
/* The specials. */
void sp_repulsor(PlayerWork* p, const Pl2eRow* r);
void sp_proton(PlayerWork* p, const Pl2eRow* r);
void sp_bomb(PlayerWork* p, const Pl2eRow* r);
void sp_chouhatsu(PlayerWork* p, const Pl2eRow* r);
void sp_fly(PlayerWork* p, const Pl2eRow* r);
void sp_snapback(PlayerWork* p, const Pl2eRow* r);

/* ---- the objects: each null when the pool has none ------------------------------------- */
/* The beam head (variant picks its place); it makes its segments itself. */
Work* shl2e_00_set(PlayerWork* p, s32 kind, s32 variant);
void shl2e_00_main(Work* wk);
void shl2e_00_body(Work* wk, const Shl2eBeamRow* r);
/* A repulsion blast, index 0-3 (2 and 3 face backward). */
Work* shl2e_01_set(PlayerWork* p, s32 kind, s32 index);
void shl2e_01_main(Work* wk);
void shl2e_01_body(Work* wk, const Shl2eBlastRow* r);
/* A bomb, variant 0 or 1, thrown by the owner's strength 0-2; its trails. */
Work* shl2e_02_set(PlayerWork* p, s32 kind, s32 variant);
void shl2e_02_main(Work* wk);
void shl2e_02_body(Work* wk, const Shl2eBombRow* r);
/* The cannon barrel: kind 0 drops onto the shoulder, 1 lifts off. */
Work* shl2e_03_set(PlayerWork* p, s32 kind, s32 variant);
void shl2e_03_main(Work* wk);
void shl2e_03_body(Work* wk, const Shl2eBarrelRow* r);
/* A missile (kind 0, variant 0/1), an attached blast (1, variant 0-9), a cannon shell (2,
   variant 0 ground, 1 air, 2 crouching). */
Work* shl2e_05_set(PlayerWork* p, s32 kind, s32 variant);
void shl2e_05_main(Work* wk);
void shl2e_05_body(Work* wk, const Shl2eShotRow* r);
/* A shell's flight once set up, for a file whose shells are its own: the owner's draw order,
   the x motion and the animation; a strike or a hit sets routine byte 0 to 2, the burst of
   the next frame (shl2e_shell_burst: the burst effect and its sound, then gone); the screen's
   edge ends it. */
void shl2e_shell_fly(Work* wk);
void shl2e_shell_burst(Work* wk);
/* An attached blast's frame alone, for a file whose other kinds are its own. */
void shl2e_05_hit(Work* wk, const Shl2eShotRow* r);
/* The proton cannon's shell emitter (never drawn) and its shells. */
Work* shl2e_06_set(PlayerWork* p, s32 kind, s32 variant);
void shl2e_06_main(Work* wk);
/* The effects, kinds EF_. */
Work* pls2e_00_make(PlayerWork* p, s32 kind, s32 variant);
void pls2e_00_main(Work* wk);
void pls2e_00_body(Work* wk, const Pls2eRow* r);
} /* namespace pl2e */
} /* namespace GAME_NS */
