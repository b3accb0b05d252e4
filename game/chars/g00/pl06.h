/* Character 0x06: what its move file and its object files share, in the character's own
   namespace: the beam controls of the character local area, the special-move numbers and
   the object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl06_dat.h"

namespace GAME_NS {
namespace pl06 {
/* The character local area: the controls through which a move steers its beam. */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 beam_dir;   /* sixteenths of a turn: 0 up, 4 back, 8 down, 12 forward */
    /*0x01*/ u8 beam_width; /* the width target (0, 32 or 64) the beam grows toward */
    /*0x02*/ u16 beam_segs; /* trail segments a held beam may still add */
    /*0x04*/ u8 beam_on;    /* 0xFF while the move runs its beam; the beam ends at 0 */
    /*0x05*/ u8 mash;       /* frames rapid presses may still add to a hyper */
    /*0x06*/ u8 flash_on;   /* the palette flash's toggle ... */
    /*0x07*/ s8 flash_cnt;  /* ... and its count */
    /*0x08*/ u8 rest[120];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, beam_dir) == 0x00 &&
              offsetof(Local, beam_width) == 0x01 && offsetof(Local, beam_segs) == 0x02 &&
              offsetof(Local, beam_on) == 0x04 && offsetof(Local, mash) == 0x05 &&
              offsetof(Local, flash_on) == 0x06 && offsetof(Local, flash_cnt) == 0x07);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}
enum { BEAM_ON = 0xFF, MASH_MAX = 48 };

/* The owner flash a punch shot and a beam head run on their fighter: a count down to the
   next palette of its table, and the step it takes. */
struct Flash { /* 2 bytes */
    /*0x0*/ s8 cnt;
    /*0x1*/ u8 step;
};
static_assert(sizeof(Flash) == 2);
void shl06_01_flash(Work* owner, Flash* f);

/* The neck grab's move for an action flag n of its jump: the design offset (dx, dy) of the
   pair its table holds at n / 2. A flag whose pair lies past the table moves nothing and
   answers false. */
bool neck_grab_ofs(u8 n, s16 ofs[2]);

/* The object files' entries. */
void pls06_00_main(Work* wk);
void shl06_00_main(Work* wk);
Work* shl06_00_set(PlayerWork* p, u8 kind);
void pls06_01_main(Work* wk);
Work* pls06_01_set(PlayerWork* p, u8 kind);

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_BLAST = 0,
    SP_SUPER = 1,
    SP_MEGA = 2,
    SP_GENE = 3,
    SP_NECKBREAKER = 4,
    SP_CYCLONE = 7,
    SP_SWEEP = 8,
    SP_RAPID = 9,
    SP_CHOUHATSU = 11,
    SP_SNAPBACK = 12,
    SP_COUNT = 14,
};
} /* namespace pl06 */
} /* namespace GAME_NS */
