/* Character 0x07: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl07_dat.h"

namespace GAME_NS {
namespace pl07 {
/* The character local area. */
struct Local {                  /* 128 bytes */
    /*0x00*/ u8 drill_air;      /* the drill was used in this trip through the air */
    /*0x01*/ u8 redrill;        /* a re-drill was asked for while landing or at a wall */
    /*0x02*/ u8 combo_cnt;      /* air_finish when the drill was armed */
    /*0x03*/ u8 pad0;           /* */
    /*0x04*/ Cptr<Work> victim; /* the grab hyper's victim */
    /*0x08*/ u16 grab_cnt;      /* frames of the grab */
    /*0x0A*/ u8 pad1[2];        /* */
    /*0x0C*/ u8 throw_st;       /* 0 before the first hold strike, 1 holding, 0xFF the end */
    /*0x0D*/ u8 flashed;        /* the running hyper made its flash */
    /*0x0E*/ u8 throw_loops;    /* loops of a kick throw's animation before its hold */
    /*0x0F*/ u8 rest[113];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, drill_air) == 0x00 && offsetof(Local, redrill) == 0x01 &&
              offsetof(Local, combo_cnt) == 0x02 && offsetof(Local, victim) == 0x04 &&
              offsetof(Local, grab_cnt) == 0x08 && offsetof(Local, throw_st) == 0x0C &&
              offsetof(Local, flashed) == 0x0D);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_TORNADO = 0,
    SP_DRILL = 1,
    SP_BARRAGE = 2,
    SP_SLASH = 3,
    SP_DRAVIK_X = 4,
    SP_BARRAGE_X = 5,
    SP_FATAL = 6,
    SP_CHARGE = 7,
    SP_SNAPBACK = 8,
    SP_CHOUHATSU = 9,
    SP_COUNT = 10,
};

/* The objects' ids. */
enum {
    OBJ_PLS07_00 = 0x0700,
    OBJ_SHL07_00 = 0x0700,
    OBJ_SHL07_01 = 0x0701,
    OBJ_SHL07_02 = 0x0702,
};

/* The effect's kinds. */
enum {
    EF_AIR_THROW = 0,
    EF_STAND_HP = 1,
    EF_CROUCH_MP = 2,
    EF_CROUCH_HP = 3,
    EF_JUMP_P = 4,
    EF_DASH = 5,
    EF_WIN = 6,
    EF_CHARGE = 7,
};

void pls07_00_main(Work* wk);
void shl07_00_main(Work* wk);
void shl07_01_main(Work* wk);
void shl07_02_main(Work* wk);
} /* namespace pl07 */
} /* namespace GAME_NS */
