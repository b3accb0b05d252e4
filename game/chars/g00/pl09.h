/* Character 0x09: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object files' entries
   and the hand table the fist aura and the ice fist both read. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl09_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl09 {
/* The character local area. */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 fist;       /* the ice fist is on */
    /*0x01*/ u8 charges;    /* the ice fist's hits left */
    /*0x02*/ u8 frame_byte; /* cleared every frame */
    /*0x03*/ u8 pad0;
    /*0x04*/ u8 glitter_t; /* frames to the palette glitter's next step */
    /*0x05*/ u8 glitter;   /* the glitter's step 0-6 */
    /*0x06*/ u8 rest[122];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, fist) == 0x00 && offsetof(Local, charges) == 0x01 &&
              offsetof(Local, frame_byte) == 0x02 && offsetof(Local, glitter_t) == 0x04 &&
              offsetof(Local, glitter) == 0x05);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_AVALANCHE = 0,
    SP_BEAM = 1,
    SP_ARCTIC = 2,
    SP_FIST = 3,
    SP_JBEAM = 4,
    SP_CHOUHATSU = 5,
    SP_SNAPBACK = 6,
    SP_COUNT = 7,
};

/* Object ids: character 0x09's files. */
enum : u16 {
    OBJ_PLS09_00 = 0x0900,
    OBJ_PLS09_01 = 0x0901,
    OBJ_PLS09_02 = 0x0902,
    OBJ_PLS09_03 = 0x0903,
    OBJ_PLS09_04 = 0x0904,
    OBJ_PLS09_05 = 0x0905,
    OBJ_SHL09_00 = 0x0900,
    OBJ_SHL09_01 = 0x0901,
    OBJ_SHL09_02 = 0x0902,
    OBJ_SHL09_03 = 0x0903,
    OBJ_SHL09_04 = 0x0904,
};

/* Variants of the small ice shot shl09_00. */
enum {
    SHOT_STAND_HP = 0,
    SHOT_STAND_HK = 1,
    SHOT_JUMP_LP = 2,
    SHOT_CROUCH_HP = 3, /* and 4 */
    SHOT_SNAPBACK = 5,
    SHOT_JUMP_HP = 6, /* rides, then falls */
    SHOT_VARIANTS = 7,
};

/* The hand position of each animation frame that carries one, indexed by frame byte 11: x and
   y in the data's units. */
struct HandOfs { /* 4 bytes */
    /*0x00*/ s16 x;
    /*0x02*/ s16 y;
};
static_assert(sizeof(HandOfs) == 4);
enum { HAND_OFS_COUNT = 165 };
extern const HandOfs hand_ofs_tbl[HAND_OFS_COUNT];
/* The hand of frame byte n: past the table's end 0, no hand (the objects hide and wait). */
inline u32 hand_no(u32 n)
{
    return n < HAND_OFS_COUNT ? n : 0;
}
inline const HandOfs& hand_ofs(u32 n)
{
    return hand_ofs_tbl[hand_no(n)];
}

/* The entrance burst: nine pieces; returns the last one made, null when the pool has none. */
Work* pls09_00_set(PlayerWork* p);
/* One footstep frost, variants 0-3; any other variant makes nothing. */
Work* pls09_01_set(PlayerWork* p, s32 variant);
/* The ice fist's aura at the hand. */
Work* pls09_02_set(PlayerWork* p);
/* The win effect, variants 0 and 1; its second part (variant 2) from the first. */
Work* pls09_03_set(PlayerWork* p, s32 variant);
Work* pls09_03_set2(Work* wk);
/* The kick throw's effect; keeps the thrower's animation word. */
Work* pls09_04_set(PlayerWork* p);
/* The throw frost on the thrower's victim. */
Work* pls09_05_set(PlayerWork* p);
/* The small ice shot, variants 0-6. */
Work* shl09_00_set(PlayerWork* p, s32 variant);
/* The hail's two generators: returns the second, null when the pool has none. */
Work* shl09_01_set(PlayerWork* p);
/* The ice block, variants 0-1 on the ground and 2-3 in the air. */
Work* shl09_02_set(PlayerWork* p, s32 variant);
/* The ice beam's root, variants 0-1 on the ground and 2-3 the diagonal air beam. */
Work* shl09_03_set(PlayerWork* p, s32 variant);
/* The ice fist, at a punch's start while the power-up is on. */
Work* shl09_04_set(PlayerWork* p);
void pls09_00_main(Work* wk);
void pls09_01_main(Work* wk);
void pls09_02_main(Work* wk);
void pls09_03_main(Work* wk);
void pls09_04_main(Work* wk);
void pls09_05_main(Work* wk);
void shl09_00_main(Work* wk);
void shl09_01_main(Work* wk);
void shl09_02_main(Work* wk);
void shl09_03_main(Work* wk);
void shl09_04_main(Work* wk);
} /* namespace pl09 */
} /* namespace GAME_NS */
