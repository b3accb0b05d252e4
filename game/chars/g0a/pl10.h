/* Character 0x10: what its move file and its object files share, in the character's own
   namespace: the character local area (the companion group's link, the robots' counts), the
   special-move numbers and the creators of its effects and shots. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g0a/pl10_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl10 {
/* The character local area. The companion group is a link: its record at 0 and the
   generation it had at 8-9, so that a group freed or taken again is no group. */
struct Local {                     /* 128 bytes */
    /*0x00*/ Cptr<Work> group_ptr; /* the companion group */
    /*0x04*/ u8 group_on;          /* 1 while the group lives */
    /*0x05*/ u8 minnik_cnt;        /* robots of the minnik move in the air */
    /*0x06*/ u8 renda;             /* cleared at the strike's start and at each mash press */
    /*0x07*/ u8 lunch_shot_cnt;    /* lunch robots sent in this hyper */
    /*0x08*/ u16 group_gen;        /* the group's generation */
    /*0x0A*/ u8 pad0[54];
    /*0x40*/ s32 claw_cnt; /* the group's claw hops while a beacon capture holds */
    /*0x44*/ u8 rest[60];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, group_ptr) == 0 && offsetof(Local, group_on) == 4 &&
              offsetof(Local, minnik_cnt) == 5 && offsetof(Local, renda) == 6 &&
              offsetof(Local, lunch_shot_cnt) == 7 && offsetof(Local, group_gen) == 8 &&
              offsetof(Local, claw_cnt) == 64);
enum { LOC_GROUP_ON = 4, LOC_MINNIK_CNT = 5, LOC_LUNCH_SHOT_CNT = 7 };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
/* The group while its link holds, else null. */
inline Work* group_get(Work* p)
{
    const Local* l = local(p);
    const ChrLink k = {l->group_ptr, l->group_gen, 0};
    return chr_link_get(&k);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_STRIKE = 0,
    SP_BEACON = 1,
    SP_MINNIK = 2,
    SP_CHOUHATSU = 3,
    SP_KING = 4,
    SP_LUNCH = 5,
    SP_SNAPBACK = 6,
    SP_THROW = 7,
    SP_KICK = 8,
    SP_FIRE = 9,
    SP_COUNT = 10,
};

/* Design units to the fight's: x 5/3, y 15/7. */
constexpr f32 KX = 1.6666666f;
constexpr f32 KY = 2.142857f;

/* The overlay's types (pls10_00): the beams and the lunch line a head, then its segments and
   its last one. */
enum {
    OV_SCENE = 0,
    OV_CROUCH_HP = 1,
    OV_BEACON_L = 2,
    OV_BEACON_H = 3,
    OV_BEAM = 4,
    OV_BEAM_RISE = 7,
    OV_LUNCH = 10,
    OV_STAND_MK = 13,
    OV_STRIKE = 14,
    OV_STRIKE_AIR = 15,
    OV_KICK = 16,
    OV_UPPER = 17,
    OV_TYPES = 18,
};

/* Object ids: the character's number and the file's. */
enum : u16 {
    OBJ_SHL10_00 = 0x1000,
    OBJ_SHL10_01 = 0x1001,
    OBJ_SHL10_02 = 0x1002,
    OBJ_SHL10_03 = 0x1003,
    OBJ_SHL10_04 = 0x1004,
    OBJ_PLS10_00 = 0x1000,
    OBJ_PLS10_01 = 0x1001,
    OBJ_PLS10_03 = 0x1003,
    OBJ_PLS10_04 = 0x1004,
    OBJ_PLS10_07 = 0x1007,
};

/* The beacon's kinds (shl10_04): the beacon, its rings, its riding robots. */
enum { BC_BEACON = 0, BC_RING = 1, BC_BOT = 2 };

/* The creators: each answers null when nothing was made (the move goes on without it). */
Work* pls10_00_set(PlayerWork* p, s32 type);
Work* pls10_00_lunch_set(PlayerWork* p, s32 type);
Work* pls10_01_set(PlayerWork* p, s32 variant);
Work* pls10_04_set(PlayerWork* p, s32 index);
/* Six sparks spreading on the floor from pos (a size of 3 or more makes none). */
void pls10_05_burst_set(const f32* pos, s32 dir, s32 size);
/* A fragment of the kicked object burst. */
Work* pls10_07_set(PlayerWork* p, Work* burst, s32 index);
Work* shl10_00_set(PlayerWork* p, s32 kind);
Work* shl10_01_set(PlayerWork* p, s32 kind);
Work* shl10_02_set(PlayerWork* p, s32 kind);
Work* shl10_03_set(PlayerWork* p, s32 kind, s32 index);
Work* shl10_04_set(PlayerWork* p, s32 kind);
Work* shl10_04_part_set(PlayerWork* p, Work* parent, s32 kind, s32 variant);
void shl10_01_main(Work* wk);
/* The frames a falling piece (or a jumping robot) takes from its height and rise to a landing
   height: while it rises or is above it, at least one. */
s32 pls10_01_frames(const Work* wk, f32 land);
void shl10_03_main(Work* wk);
} /* namespace pl10 */
} /* namespace GAME_NS */
