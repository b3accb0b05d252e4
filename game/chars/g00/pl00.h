/* Character 0x00: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_beam.h"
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

/* The beam hyper's beam on the kit's (a head and its pieces, their words the kit's);
   variant 1 is fired in the air. null when the pool has none for the head. */
enum { BEAM_PARTS = CHR_BEAM_PARTS };
using BeamHead = ChrBeamHead;
using BeamPart = ChrBeamPart;
inline BeamHead* beam_head(Work* wk)
{
    return chr_beam_head(wk);
}
inline BeamPart* beam_part(Work* wk)
{
    return chr_beam_part(wk);
}
Work* shl00_01_set(PlayerWork* p, u8 air);
void shl00_01_main(Work* wk);
/* The beam's muzzle flash, two layers (air: fired in the air); the second, or null. */
Work* pls00_01_set(PlayerWork* p, u8 air);
void pls00_01_main(Work* wk);
/* The spinning-kick hyper's whirl, three objects; the third, or null. */
Work* pls00_02_set(PlayerWork* p);
void pls00_02_main(Work* wk);
} /* namespace pl00 */
} /* namespace GAME_NS */
