/* Boss form 0x19: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object files' entries
   and the storm's table. The player fields its moves use under the engine's
   names: the push byte is push_off; the frame's second flag is frame byte 9, frame.shadow
   (the flag the shadow and some moves read); the thrower's throw kind is throw_attr and the
   victim's caught kind (its caught reaction) throw_kind; the catch index in use that the
   bubble sets to 255 is the victim's caught_pose, which the bind (pl_ef_catch_set) sets. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/g14/pl19_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl19 {
/* The character local area: its first four bytes and a word at 64. The damage code's own
   hit effect (pls19_00_set2) counts its sparks here. */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 glow_phase; /* 0 start, 1 fading, 2 brightening */
    /*0x01*/ u8 glow_delay;
    /*0x02*/ s8 beam_renda; /* the beam's mash allowance */
    /*0x03*/ u8 spark_cnt;  /* live hit sparks, at most 5 */
    /*0x04*/ u8 pad04[60];
    /*0x40*/ s32 bubble_hold; /* bubbles that caught the opponent: the flying ones burst */
    /*0x44*/ u8 rest[60];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, glow_phase) == 0x00 && offsetof(Local, glow_delay) == 0x01 &&
              offsetof(Local, beam_renda) == 0x02 && offsetof(Local, spark_cnt) == 0x03 &&
              offsetof(Local, bubble_hold) == 0x40 && offsetof(Local, rest) == 0x44);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
enum { LOCAL_SPARK_CNT = offsetof(Local, spark_cnt) };

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_BUBBLE = 0,
    SP_STORM = 1,
    SP_BEAM = 2,
    SP_BLAST = 3,
    SP_CHANGE = 4,
    SP_MOVES = 5,
};

/* Object ids. */
enum : u16 {
    OBJ_EFFECT = 0x1900,
    OBJ_STRIP = 0x1901,
    OBJ_AURA = 0x1902,
    OBJ_BUBBLE = 0x1900,
    OBJ_BLAST = 0x1901,
    OBJ_SHARD = 0x1902,
    OBJ_BEAM = 0x1903,
};

/* The kinds of pls19_00. */
enum {
    EF_HIT = 0, /* 0-2 by the hit's kind */
    EF_BEAM_READY = 3,
    EF_BEAM_FLASH = 4, /* + strength */
    EF_BEAM_KEEP = 6,
    EF_STORM = 7, /* 7-13 */
    EF_EDGE_L = 14,
    EF_EDGE_R = 15,
    EF_KINDS = 16,
};

/* The storm's shots: pairs of (the shard's direction, frames to the next shot), ended by
   STORM_END. */
enum { STORM_PAIRS = 81, STORM_END = 0xFF };
extern const u8 storm_shot_tbl[STORM_PAIRS][2];

Work* pls19_00_set(PlayerWork* p, u8 kind);
void pls19_00_main(Work* wk);
Work* pls19_01_set(PlayerWork* p, u8 variant);
void pls19_01_main(Work* wk);
void pls19_02_main(Work* wk);

Work* shl19_00_set(PlayerWork* p, u8 value, u8 kind);
void shl19_00_main(Work* wk);
Work* shl19_01_set(PlayerWork* p, u8 variant);
void shl19_01_main(Work* wk);
Work* shl19_02_set(PlayerWork* p, u8 value, u8 dir);
void shl19_02_main(Work* wk);
Work* shl19_03_set(PlayerWork* p, u8 variant);
void shl19_03_main(Work* wk);
} /* namespace pl19 */
} /* namespace GAME_NS */
