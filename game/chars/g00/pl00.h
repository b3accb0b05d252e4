/* Character 0x00: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl00_dat.h"

namespace GAME_NS {
namespace pl00 {
/* The character local area. */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 rehit[2];  /* the uppercut's re-hits left: after a clean hit, after a guard */
    /*0x02*/ u8 shot_on;   /* a ground fireball of this fighter is on screen */
    /*0x03*/ s8 beam_left; /* the beam's extensions left; none once negative */
    /*0x04*/ u8 rest[124];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, shot_on) == 0x02 &&
              offsetof(Local, beam_left) == 0x03);
enum { LOCAL_SHOT_ON = offsetof(Local, shot_on), LOCAL_BEAM_LEFT = offsetof(Local, beam_left) };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_HADOU = 0,
    SP_SHOURYU = 1,
    SP_TATSU = 2,
    SP_JTATSU = 3,
    SP_JHADOU = 4,
    SP_SHINKUU = 5,
    SP_SHINKUU_TATSU = 6,
    SP_CHOUHATSU = 8,
    SP_SHIN_SHOURYU = 11,
    SP_SNAPBACK = 13,
};

/* The fireball (variant 0 from the ground, 1 in the air); null when the pool has none. */
Work* shl00_00_set(PlayerWork* p, u8 variant);
void shl00_00_main(Work* wk);
void pls00_00_main(Work* wk);

/* The beam: a master and up to BEAM_PARTS segments, its state in their own words after the
   kit's: the master's, and a segment's. */
enum { BEAM_PARTS = 12 };
struct BeamHead {    /* 16 bytes */
    /*0x0*/ s8 step; /* animation step, -1..7 */
    /*0x1*/ u8 pad1;
    /*0x2*/ u8 reached; /* segments reached, 0-12 */
    /*0x3*/ u8 grow;    /* frames to the next segment */
    /*0x4*/ u8 pad4[3];
    /*0x7*/ u8 touched; /* a segment touched this frame */
    /*0x8*/ f32 ofs_x;  /* from the fighter, mirrored by its facing at creation */
    /*0xC*/ f32 ofs_y;
};
static_assert(sizeof(BeamHead) == 16 && offsetof(BeamHead, reached) == 2 &&
              offsetof(BeamHead, grow) == 3 && offsetof(BeamHead, touched) == 7 &&
              offsetof(BeamHead, ofs_x) == 8 && offsetof(BeamHead, ofs_y) == 12);
/* A segment's words. */
struct BeamPart {    /* 16 bytes */
    /*0x0*/ u8 step; /* the step last started, 0xFF forces a start */
    /*0x1*/ u8 kind; /* 1 body, 2 tip */
    /*0x2*/ u8 pad2[3];
    /*0x5*/ u8 rearm; /* re-arm count, 0-2 */
    /*0x6*/ u8 index; /* 0-11 */
    /*0x7*/ u8 pad7;
    /*0x8*/ ChrLink master;
};
static_assert(sizeof(BeamPart) == 16 && offsetof(BeamPart, kind) == 1 &&
              offsetof(BeamPart, rearm) == 5 && offsetof(BeamPart, index) == 6 &&
              offsetof(BeamPart, master) == 8);
/* The kit's words come first in an object's words. */
template <class T> struct BeamWords { /* 20 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ T w;
};
static_assert(sizeof(BeamWords<BeamHead>) == 20 && sizeof(BeamWords<BeamPart>) == 20);

inline BeamHead* beam_head(Work* wk)
{
    return &chr_lw<BeamWords<BeamHead>>(wk)->w;
}
inline BeamPart* beam_part(Work* wk)
{
    return &chr_lw<BeamWords<BeamPart>>(wk)->w;
}

/* The beam hyper's beam: a master at an offset from the fighter (x toward its facing, y up)
   and its segments; null when the pool has none for the master. */
Work* shl00_01_set(PlayerWork* p, u8 arg, f32 ofs_x, f32 ofs_y);
void shl00_01_main(Work* wk);
/* The beam's muzzle flash, two layers (air: fired in the air); the second, or null. */
Work* pls00_01_set(PlayerWork* p, u8 air);
void pls00_01_main(Work* wk);
/* The spinning-kick hyper's whirl, three objects; the third, or null. */
Work* pls00_02_set(PlayerWork* p);
void pls00_02_main(Work* wk);
} /* namespace pl00 */
} /* namespace GAME_NS */
