/* Character 0x25: what its move file and its shot files share, in the character's own
   namespace: the character local area, the special-move numbers and the shots' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g1d/pl25_dat.h"

namespace GAME_NS {
namespace pl25 {
/* The character local area (the engine clears it at round set-up). */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 aim_wait;   /* the flamethrower: frames to the next aim step; strike: strength */
    /*0x01*/ s8 aim_step;   /* the flamethrower's automatic step, +1 or -1 */
    /*0x02*/ u8 blast_done; /* frei and brast: 0 while their blast is out, 1 once it ended */
    /*0x03*/ u8 pad3;
    /*0x04*/ u8 flame_cnt; /* the flame rhythm, 0-3 */
    /*0x05*/ u8 flame_var; /* the next flame's variant, 0-3 */
    /*0x06*/ u8 fire_on;   /* a fire shot of this fighter is on screen */
    /*0x07*/ u8 pad7;
    /*0x08*/ s16 float_time; /* frames of flight left; below 0 while a move outlasts it */
    /*0x0A*/ u8 rest[118];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, aim_wait) == 0x00 &&
              offsetof(Local, aim_step) == 0x01 && offsetof(Local, blast_done) == 0x02 &&
              offsetof(Local, flame_cnt) == 0x04 && offsetof(Local, flame_var) == 0x05 &&
              offsetof(Local, fire_on) == 0x06 && offsetof(Local, float_time) == 0x08);
enum {
    LOCAL_BLAST_DONE = offsetof(Local, blast_done),
    LOCAL_FLAME_VAR = offsetof(Local, flame_var),
    LOCAL_FIRE_ON = offsetof(Local, fire_on),
};
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of sp_jmp. 7, 8, 10 and 11 run the fire. */
enum {
    SP_FIRE = 0,
    SP_FREI = 1,
    SP_BRAST = 2,
    SP_TELEPORT = 3,
    SP_FLOAT = 4,
    SP_INFERNO = 5,
    SP_STRIKE = 6,
    SP_FIRE7 = 7,
    SP_CHOUHATSU = 9,
    SP_JINFERNO = 12,
    SP_SNAPBACK = 13,
    SP_MOVES = 14,
};

enum { FLOAT_TIME = 600, FLAMES_DIRS = 10 };
/* The flame direction index by the aim 0-9 (0 the highest flame). */
extern const u8 flame_tbl[FLAMES_DIRS];

enum : u16 { OBJ_SHL25_01 = 0x2501, OBJ_SHL25_03 = 0x2503, OBJ_SHL25_04 = 0x2504 };

/* The shots (list 1, at its head); each null when the pool has none. */
Work* shl25_00_set(PlayerWork* p);
Work* shl25_01_set(PlayerWork* p);
Work* shl25_02_set(PlayerWork* p);
Work* shl25_03_set(PlayerWork* p);
Work* shl25_04_set(PlayerWork* p, u8 dir, u8 variant);
void shl25_00_main(Work* wk);
void shl25_01_main(Work* wk);
void shl25_02_main(Work* wk);
void shl25_03_main(Work* wk);
void shl25_04_main(Work* wk);

/* A stationary blast's row: its place in front of the owner (forward, up), its attacks
   (light, heavy) and its active animation of set 20 (the spent one the next). */
struct BlastRow {
    f32 ofs[2];
    u8 atck[2];
    u8 no;
};
extern const BlastRow shl25_01_row, shl25_03_row;
/* The blasts' one routine on a row. */
void blast_main(Work* wk, const BlastRow& r);
} /* namespace pl25 */
} /* namespace GAME_NS */
