/* Character 0x11: what its move file and its object files share, in the character's own
   namespace: the character local area its creatures and moves talk through, the special-move
   numbers, the object ids and the creators of its shots. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g0a/pl11_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl11 {
/* The character local area: the creatures' out bytes, the stars charge, the grenade's and the
   tyrant's signals. */
struct Local {                   /* 128 bytes */
    /*0x00*/ u8 cerberus_out;    /* the cerberus lives */
    /*0x01*/ u8 crow_out;        /* the crow lives */
    /*0x02*/ u8 zombie_out;      /* a zombie lives (kept across the local set-up) */
    /*0x03*/ u8 cerberus_passed; /* the cerberus came within 160 of the player */
    /*0x04*/ u8 crow_passed;     /* the crow came within 106.666664 */
    /*0x05*/ u8 charge_on;       /* a stars charge is pending */
    /*0x06*/ u8 charge_cnt;      /* frames of the charge level under way, 0-100 */
    /*0x07*/ u8 stars_hits;      /* the rush's connections */
    /*0x08*/ u8 grenade_done;    /* the grenade went off, or none was made */
    /*0x09*/ u8 tyrant_out;      /* the tyrant lives */
    /*0x0A*/ s8 tyrant_catch;    /* 0 waiting, 1 caught, -1 missed */
    /*0x0B*/ s8 tyrant_series;   /* 0, 1 second series, 2 last done, -1 failed */
    /*0x0C*/ u8 tyrant_shot;     /* the shot command came */
    /*0x0D*/ u8 zombie_sunk;     /* the heavy zombie has sunk: its parts fade */
    /*0x0E*/ s8 charge_lv;       /* 0-48 */
    /*0x0F*/ u8 rest[113];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, zombie_out) == 2 && offsetof(Local, charge_on) == 5 &&
              offsetof(Local, grenade_done) == 8 && offsetof(Local, tyrant_out) == 9 &&
              offsetof(Local, tyrant_catch) == 10 && offsetof(Local, tyrant_series) == 11 &&
              offsetof(Local, tyrant_shot) == 12 && offsetof(Local, zombie_sunk) == 13 &&
              offsetof(Local, charge_lv) == 14);
enum {
    LOC_CERBERUS_OUT = 0,
    LOC_CROW_OUT = 1,
    LOC_ZOMBIE_OUT = 2,
    LOC_CERBERUS_PASSED = 3,
    LOC_CROW_PASSED = 4,
    LOC_GRENADE_DONE = 8,
    LOC_TYRANT_OUT = 9,
};
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_CERBERUS = 0,
    SP_CROW = 1,
    SP_ZOMBIE = 2,
    SP_RETURN = 3,
    SP_STARS = 4,
    SP_GRENADE = 5,
    SP_HSTARS = 6,
    SP_TYRANT = 7,
    SP_ROCKET = 8,
    SP_HEAL = 9,
    SP_CHOUHATSU = 10,
    SP_SNAPBACK = 11,
    SP_COUNT = 12,
};

/* The stars charge: frames to a level, the last level. */
enum { CHARGE_FRAMES = 100, CHARGE_LV_MAX = 48 };

/* Object ids. */
enum : u16 {
    OBJ_PLS11_00 = 0x1100,
    OBJ_SHL11_00 = 0x1100,
    OBJ_SHL11_01 = 0x1101,
    OBJ_SHL11_02 = 0x1102,
    OBJ_SHL11_03 = 0x1103
};

/* The shots' kinds. */
enum { SHL11_00_CERBERUS = 0, SHL11_00_CROW = 1 };
enum { SHL11_01_LIGHT = 0, SHL11_01_HEAVY = 2 };
enum { SHL11_02_GRENADE = 0, SHL11_02_ROCKET = 1, SHL11_02_TYRANT_SHOT = 2 };
/* A rocket's variant: its number & 3, this bit on the last of a volley. */
enum { SHL11_02_LAST = 0x80 };

/* Design units to the fight's: x 5/3, y 15/7. */
constexpr f32 KX = 1.6666666f;
constexpr f32 KY = 2.142857f;

/* The effect's kinds (pls11_00.cpp). */
enum {
    PLS11_SHELL = 0,
    PLS11_T1 = 1,
    PLS11_FLASH = 2,
    PLS11_STARS = 3,
    PLS11_TRAIL = 4,
    PLS11_HSTARS = 5,
    PLS11_ROCKET_FLASH = 6,
    PLS11_ROCKET_TRAIL = 7,
    PLS11_HEAL = 8,
    PLS11_APPEAR = 9,
    PLS11_WIN_SHOT = 10,
    PLS11_WIN = 11,
    PLS11_TYRANT_ATCK = 12,
    PLS11_CHARGE = 13,
    PLS11_ROCKET_JUMP = 14,
    PLS11_BACKBLAST = 15,
    PLS11_ZOMBIE_FIRE = 16,
    PLS11_FEATHER = 17,
    PLS11_T18 = 18,
    PLS11_ROCKET_FALL = 19,
    PLS11_KINDS = 20,
};
/* The effect: made by a fighter, or by a shot (the shot's owner is the effect's). */
Work* pls11_00_set(PlayerWork* p, u8 kind, u8 variant);
Work* pls11_00_set2(Work* src, u8 kind, u8 variant);
void pls11_00_main(Work* wk);

/* The shots (shl11_00.cpp ... shl11_03.cpp): null when the pool has no work. The tyrant's
   creator answers the tyrant even when no work was left for its companion. */
Work* shl11_00_set(PlayerWork* p, u8 kind);
Work* shl11_01_set(PlayerWork* p, u8 kind);
Work* shl11_02_set(PlayerWork* p, u8 kind, u8 variant);
Work* shl11_03_set(PlayerWork* p);
void shl11_00_main(Work* wk);
void shl11_01_main(Work* wk);
void shl11_02_main(Work* wk);
void shl11_03_main(Work* wk);
} /* namespace pl11 */
} /* namespace GAME_NS */
