/* Character 0x1B: what its move file and its object files share, in the character's own
   namespace: the character local area, which its shots read, the special-move numbers and
   the creators of its shots. The player fields its moves use under the engine's names: the
   air guard count is land_cnt; the thrower's throw kind is throw_attr and the victim's caught
   kind throw_kind; the hyper state is team_move; the object counter, in which the beam counts
   its hits, is the fighter's timer2. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g14/pl1b_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl1b {
/* The character local area: its first five bytes. The engine clears it whenever it prepares
   it (the character has no slot 23). */
struct Local {                   /* 128 bytes */
    /*0x00*/ u8 kikou_on;        /* a kikou shot lives: no new kikou */
    /*0x01*/ u8 kikoushou_on;    /* the kikoushou shot lives */
    /*0x02*/ u8 kikoushou_renda; /* mash presses still counted in the kikoushou */
    /*0x03*/ u8 senretsu_renda;  /* ... in the senretsu */
    /*0x04*/ s8 hyaku_win;       /* frames left for the hyakuretsu's next kick press */
    /*0x05*/ u8 rest[123];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, kikou_on) == 0x00 && offsetof(Local, kikoushou_on) == 0x01 &&
              offsetof(Local, kikoushou_renda) == 0x02 && offsetof(Local, senretsu_renda) == 0x03 &&
              offsetof(Local, hyaku_win) == 0x04 && offsetof(Local, rest) == 0x05);
enum { LOC_KIKOU_ON = 0, LOC_KIKOUSHOU_ON = 1 };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. No move of the character has the numbers 7
   and 9-14; the star scene's leader lives while its owner plays number 11. */
enum {
    SP_KIKOU = 0,
    SP_TENSHOU = 1,
    SP_SENEN = 2,
    SP_KIKOUSHOU = 3,
    SP_SENRETSU = 4,
    SP_HAZAN = 5,
    SP_HYAKURETSU = 6,
    SP_CHOUHATSU = 8,
    SP_SHICHISEI = 11,
    SP_SNAPBACK = 15,
    SP_MOVES = 16,
};

/* The shot kinds (variant byte 0); kinds 3 and 7 are never made. */
enum {
    SHL_KIKOU = 0,
    SHL_BEAM = 1,
    SHL_BEAM_PICT = 2,
    SHL_KICK_PICT = 4, /* variant byte 1: the picture number 0-3 */
    SHL_BALL_PICT = 5,
    SHL_BALL = 6,
    SHL_LEADER = 8,
    SHL_STAR = 9,   /* variant byte 1: the star 0-4 */
    SHL_PIECE = 10, /* variant byte 1: the piece 0-7 */
    SHL_FOLLOW = 11,
    SHL_KINDS = 12,
};
enum : u16 { OBJ_SHOT = 0x1B00 };

/* The shots (shl1b_00.cpp): on list 1, null when the pool has none. */
Work* shl1b_00_set(PlayerWork* p, u8 kind, u8 arg);
/* count objects of a kind made by maker (its owner's), each numbered in variant byte 1, stopping
   at the first the pool refuses; the last made, or null. */
Work* shl1b_00_set2(Work* maker, u8 kind, u8 count);
void shl1b_00_main(Work* wk);
} /* namespace pl1b */
} /* namespace GAME_NS */
