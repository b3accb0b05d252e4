/* Character 0x23: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object id and the
   object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl23_dat.h"

namespace GAME_NS {
namespace pl23 {
/* The character local area. */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 pulled;     /* the buraiken has put the opponent in front (once a buraiken) */
    /*0x01*/ u8 kouryuu_no; /* kouryuu count 0-3: every fourth is the other animation */
    /*0x02*/ u8 rest[126];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, pulled) == 0x00 &&
              offsetof(Local, kouryuu_no) == 0x01);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl (6, 7 and 15 play the gadou). */
enum {
    SP_GADOU = 0,
    SP_KOURYUU = 1,
    SP_DANKU = 2,
    SP_SHINKUU = 3,
    SP_REKKA = 4,
    SP_BURAIKEN = 5,
    SP_CHOUHATSU = 8,
    SP_ZENTEN = 9,
    SP_KOUTEN = 10,
    SP_DENSETSU = 11,
    SP_JBURAIKEN = 12, /* no check sets it */
    SP_JDANKU = 13,
    SP_SIGN = 14,
    SP_OTOKO = 16,
    SP_SNAPBACK = 17,
    SP_MOVES = 18,
};

/* Both object files' id. */
enum : u16 { OBJ_ID = 0x2300 };

/* The shots of list 3 by kind: the gadou's, the shinkuu's, the thrown sign. */
enum { SHOT_GADOU = 0, SHOT_SHINKUU = 1, SHOT_SIGN = 2 };
Work* shl23_00_set(PlayerWork* p, u8 kind);
void shl23_00_main(Work* wk);

/* The effects of list 3 by kind: a still frame on the owner (kind 0), a piece of the drop
   entrance (kind 1, sub 0 or 1), a copy of the owner's picture (kind 2). Kinds 0 and 2 no
   move of the character makes. */
enum { EF_STILL = 0, EF_PIECE = 1, EF_COPY = 2 };
Work* pls23_00_set(PlayerWork* p, u8 kind, u8 sub);
void pls23_00_main(Work* wk);
} /* namespace pl23 */
} /* namespace GAME_NS */
