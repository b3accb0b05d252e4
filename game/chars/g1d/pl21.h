/* Character 0x21: what its move file and its shot file share, in the character's own
   namespace: the character local area, the special-move numbers and the shot file's
   variants and entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g1d/pl21_dat.h"

namespace GAME_NS {
namespace pl21 {
/* The character local area (the engine clears it at round set-up). */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 presses;   /* the break's budget of rapid presses */
    /*0x01*/ u8 blitz_opp; /* the opponent's point character when the blitz started */
    /*0x02*/ u8 sonic_on;  /* a sonic shot of this fighter is on screen */
    /*0x03*/ u8 rest[125];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, presses) == 0x00 &&
              offsetof(Local, blitz_opp) == 0x01 && offsetof(Local, sonic_on) == 0x02);
enum { LOCAL_SONIC_ON = offsetof(Local, sonic_on) };
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. 5 and 8-10 run the sonic. */
enum {
    SP_SONIC = 0,
    SP_SMR = 1,
    SP_BREAK = 2,
    SP_JUSTICE = 3,
    SP_BLITZ = 4,
    SP_MOONSAULT = 6,
    SP_CHOUHATSU = 7,
    SP_SNAPBACK = 11,
    SP_MOVES = 12,
};

/* The shot file's variants (variant byte 0): shots and the body layers. */
enum {
    V_SONIC = 0,
    V_LAYER_SONIC = 1,
    V_LAYER_SMR = 2,   /* also the justice's strikes */
    V_LAYER_BREAK = 3, /* 3-6 by the break's pattern; 6 also the blitz's */
    V_LAYER_BLITZ = 6,
    V_SMR = 7,
    V_JUSTICE = 8,
    V_LAYER_MOONSAULT = 9,
    V_SONIC2 = 10,
    V_BREAK = 11, /* sub-variant 0 the middle shot, 1 and 2 the weaving ones */
    V_KINDS = 12,
};

enum : u16 { OBJ_SHL21_00 = 0x2100 };

/* Makes an object of the shot file (list 1, at its head); null when the pool has none. */
Work* shl21_00_set(PlayerWork* p, u8 variant, u8 sub);
void shl21_00_main(Work* wk);
} /* namespace pl21 */
} /* namespace GAME_NS */
