/* Character 0x14: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the creators of its
   companion, effects and shots. The player fields its moves use under the engine's names:
   the byte after the super-jump flag, which the wall run clears, is wall_hit; the thrower's
   throw kind is throw_attr and the victim's caught kind throw_kind; during the ridden shot
   the ride's size and its effect kind are the first two variant bytes (param, param2). */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g14/pl14_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl14 {
/* The character local area. The area's set-up keeps the live shienbu count, so that shots
   still in flight are counted until they free themselves. */
struct Local {             /* 128 bytes */
    /*0x00*/ f32 appear_x; /* the x the entrance ends at */
    /*0x04*/ u8 pad04[4];
    /*0x08*/ s16 giant_phase; /* the giant form's phase timer */
    /*0x0A*/ s16 giant_time;  /* frames left in the giant form; -1 ends it at once */
    /*0x0C*/ f32 giant_sx;    /* the giant form's scale x */
    /*0x10*/ u8 pad10[4];
    /*0x14*/ f32 giant_sy; /* ... and scale y */
    /*0x18*/ u8 pad18[4];
    /*0x1C*/ s16 wall_angle;  /* the wall run's spin, a 16-bit angle */
    /*0x1E*/ s16 shienbu_cnt; /* live shienbu shots: no new volley while nonzero */
    /*0x20*/ u8 pad20[4];
    /*0x24*/ Cptr<Work> rain[12]; /* the rain shot's trailing parts in creation order */
    /* The object a move waits on, held with its generation: the ridden shot, the peach, the
       gourd's firing effect. A record freed and taken again reads as gone. */
    /*0x54*/ ChrLink held;
    /*0x5C*/ u8 rest[36];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, appear_x) == 0x00 && offsetof(Local, giant_phase) == 0x08 &&
              offsetof(Local, giant_time) == 0x0A && offsetof(Local, giant_sx) == 0x0C &&
              offsetof(Local, giant_sy) == 0x14 && offsetof(Local, wall_angle) == 0x1C &&
              offsetof(Local, shienbu_cnt) == 0x1E && offsetof(Local, rain) == 0x24 &&
              offsetof(Local, held) == 0x54 && offsetof(Local, rest) == 0x5C);
enum { LOC_SHIENBU_CNT = 0x1E, RAIN_PARTS = 12 };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_SHIENBU = 0,
    SP_FUUSETSU = 1,
    SP_SEITEN = 2,
    SP_HOFUKU = 3,
    SP_TENCHI = 4,
    SP_HISAGO = 5,
    SP_POW = 6,
    SP_ENOU = 7,
    SP_CHOUHATSU = 8,
    SP_PEACH = 9,
    SP_SNAPBACK = 10,
    SP_WALL = 11,
    SP_ENOU_AUTO = 12,
    SP_COUNT = 13,
};

/* The giant form's phases (routine byte 2) the rush's blow watches. */
enum { EN_GROW, EN_STAND, EN_RUSH, EN_RUSH_END, EN_SHRINK };
enum { EA_GROW = 0, EA_START = 1, EA_RUSH = 6, EA_END = 7, EA_SHRINK = 8 };

/* Object ids: the companion and effects on list 3, the shots on list 1. */
enum : u16 {
    OBJ_PLS14_00 = 0x1400,
    OBJ_PLS14_01 = 0x1401,
    OBJ_PLS14_02 = 0x1402,
    OBJ_SHL14_00 = 0x1400,
    OBJ_SHL14_01 = 0x1401,
    OBJ_SHL14_02 = 0x1402,
    OBJ_SHL14_03 = 0x1403,
    OBJ_SHL14_04 = 0x1404,
    OBJ_SHL14_05 = 0x1405,
    OBJ_SHL14_06 = 0x1406,
};

/* The behaviours of pls14_01 and pls14_02 (routine byte 1). */
enum {
    B1_FLASH = 0,
    B1_GUARD = 1,
    B1_GOURD_FIRE = 2,
    B1_GOURD = 3,
    B1_FLY = 4,
    B1_POW = 5,
    B1_HOLD = 6,
    B1_SHIENBU = 7,
    B1_CLOUD = 8,
    B1_CLOUD_PART = 9,
    B1_WIN = 10,
    B1_WIN_FLY = 11,
    B1_ABOVE = 12,
    B1_GIANT = 13,
    B1_TIMED = 14,
    B1_COUNT = 15,
};
enum {
    B2_MOVE0 = 0,
    B2_AURA = 1,
    B2_COL = 2,
    B2_PUFF = 3,
    B2_SHAKE = 4,
    B2_RISE = 5,
    B2_COUNT = 6
};

/* The rush of the giant runs: its owner in a hyper combo, not in the rush's end or the
   shrink of either form. */
inline bool enou_rush_on(const PlayerWork* o)
{
    if (o->act != ACT_HYPER) return false;
    if (o->sp_no == SP_ENOU && (o->routine_no[2] == EN_RUSH_END || o->routine_no[2] == EN_SHRINK))
        return false;
    if (o->sp_no == SP_ENOU_AUTO && (o->routine_no[2] == EA_END || o->routine_no[2] == EA_SHRINK))
        return false;
    return true;
}

/* The effects (pls14_01.cpp, pls14_02.cpp) and shots (shl14_00.cpp ... shl14_06.cpp): each
   creator answers null when the pool has none, and the caller goes on. */
Work* pls14_01_set(PlayerWork* p, u8 kind, u8 behaviour);
Work* pls14_02_set(PlayerWork* p, u8 kind, u8 behaviour);
Work* shl14_00_set(PlayerWork* p, u8 kind);
Work* shl14_01_set(PlayerWork* p, u8 kind);
Work* shl14_01_part_set(PlayerWork* p, Work* main, u8 part);
Work* shl14_02_set(PlayerWork* p, u8 size);
Work* shl14_03_set(PlayerWork* p, u8 kind);
Work* shl14_04_set(PlayerWork* p, u8 kind);
Work* shl14_05_set(PlayerWork* p, Work* blow);
Work* shl14_06_set(PlayerWork* p, Work* arm, u8 piece);
void pls14_00_main(Work* wk);
void pls14_01_main(Work* wk);
void pls14_02_main(Work* wk);
void shl14_00_main(Work* wk);
void shl14_01_main(Work* wk);
void shl14_02_main(Work* wk);
void shl14_03_main(Work* wk);
void shl14_04_main(Work* wk);
void shl14_05_main(Work* wk);
void shl14_06_main(Work* wk);

/* A timer that counts down: 1 once it reaches 0. */
inline bool count_down(s16* t)
{
    return --*t <= 0;
}
} /* namespace pl14 */
} /* namespace GAME_NS */
