/* Character 0x02: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl02_dat.h"

namespace GAME_NS {
namespace pl02 {
/* The character local area. */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 whirl_on;  /* the whirlwind is alive (its master keeps it set) */
    /*0x01*/ u8 grab_chr;  /* the opponent's character when the air grab started */
    /*0x02*/ u8 shot_on;   /* a charge shot or its burst is on screen */
    /*0x03*/ u8 grab_slot; /* the slot of the opponent the air grab took */
    /*0x04*/ u8 rest[124];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, whirl_on) == 0x00 &&
              offsetof(Local, grab_chr) == 0x01 && offsetof(Local, shot_on) == 0x02 &&
              offsetof(Local, grab_slot) == 0x03);
enum {
    LOCAL_WHIRL_ON = offsetof(Local, whirl_on),
    LOCAL_SHOT_ON = offsetof(Local, shot_on),
};
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of _pl_sp_tbl. */
enum {
    SP_SONIC = 0,
    SP_SMR = 1,
    SP_JSMR = 2,
    SP_STRIKE = 3,
    SP_HURRICANE = 4,
    SP_SNAPBACK = 5,
    SP_CHOUHATSU = 6,
    SP_CROSSFIRE = 7,
};

/* The objects, each null when the pool has none: the charge shot, the whirlwind (kind 0 its
   master, which makes its part), the after-image, the shot's launch flash and the kick wave
   (variant 0 the somersaults', 1 the rush's, 2 the air grab's finish). */
enum { WAVE_SMR = 0, WAVE_STRIKE = 1, WAVE_CROSSFIRE = 2 };
/* The strength the rush starts with as a super move, alone, delayed or with the team. */
void strike_lv_set(PlayerWork* p);

Work* shl02_00_set(PlayerWork* p);
Work* shl02_01_set(PlayerWork* p, u8 kind);
Work* shl02_02_set(PlayerWork* p);
Work* shl02_03_set(PlayerWork* p);
Work* shl02_06_set(PlayerWork* p, u8 variant);
void shl02_00_main(Work* wk);
void shl02_01_main(Work* wk);
void shl02_02_main(Work* wk);
void shl02_03_main(Work* wk);
void shl02_06_main(Work* wk);
} /* namespace pl02 */
} /* namespace GAME_NS */
