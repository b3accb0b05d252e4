/* Character 0x0F: what its move file and its object files share, in the character's own
   namespace: the character local area of its shots and flight, the special-move numbers, the
   object ids and the creators of its effect and shots. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g0a/pl0f_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0f {
/* The character local area: the hypers' reports, the owner's signals to the beam and the
   orbs, the flight timer. */
struct Local {                  /* 128 bytes */
    /*0x00*/ u8 pad0[4];        /* not used */
    /*0x04*/ u8 cage_done;      /* the cage shot has finished */
    /*0x05*/ u8 cage_hit;       /* the cage connected: the pose switched */
    /*0x06*/ u8 flame_done;     /* the flame shot has finished */
    /*0x07*/ u8 array_volleys;  /* volleys left */
    /*0x08*/ u8 beam_stop;      /* the beam stops */
    /*0x09*/ u8 shield_release; /* the orbs fly off */
    /*0x0A*/ u16 fly_time;      /* frames of flight left */
    /*0x0C*/ u8 rest[116];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, cage_done) == 4 && offsetof(Local, cage_hit) == 5 &&
              offsetof(Local, flame_done) == 6 && offsetof(Local, array_volleys) == 7 &&
              offsetof(Local, beam_stop) == 8 && offsetof(Local, shield_release) == 9 &&
              offsetof(Local, fly_time) == 10);
enum { LOC_CAGE_DONE = 4, LOC_FLAME_DONE = 6, LOC_BEAM_STOP = 8, LOC_SHIELD_RELEASE = 9 };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_PLASMA = 0,
    SP_PHOTON = 1,
    SP_SHIELD = 2,
    SP_ARRAY = 3,
    SP_CAGE = 4,
    SP_FLAME = 5,
    SP_CHOUHATSU = 6,
    SP_SNAPBACK = 7,
    SP_FLY = 8,
    SP_COUNT = 9,
};

/* Design units to the fight's: x 5/3, y 15/7. */
constexpr f32 KX = 1.6666666f;
constexpr f32 KY = 2.142857f;

/* A shot's place from its owner's: x design units behind it (a negative one in front), y
   above it. */
inline void shot_place(Work* wk, const PlayerWork* o, f32 x, f32 y)
{
    wk->pos[0] = o->face ? o->pos[0] - x * KX : o->pos[0] + x * KX;
    wk->pos[1] = o->pos[1] + y * KY;
    wk->pos[2] = o->pos[2];
}
/* A direction of 32 steps given for an owner facing -x, mirrored for one facing +x. */
inline u8 shot_dir(const PlayerWork* o, u8 d)
{
    return static_cast<u8>(o->face ? (-d) & 31 : d);
}

/* Flight: frames of it. */
enum { FLY_TIME = 480 };

/* Object ids. */
enum : u16 {
    OBJ_PLS0F_00 = 0x0F00,
    OBJ_SHL0F_A = 0x0F00,
    OBJ_SHL0F_B = 0x0F01,
    OBJ_SHL0F_BEAM = 0x0F04
};

/* The effect's modes. */
enum { PLS0F_PAIR = 0, PLS0F_THROW = 1, PLS0F_PROP = 2 };
/* The kinds of the photons and the plasma. */
enum { SHL0F_02_PHOTON = 0, SHL0F_02_ARRAY = 1 };
enum { SHL0F_03_FLASH = 0, SHL0F_03_SHOT = 1 };

/* The effect (pls0f_00.cpp): mode and variant. */
Work* pls0f_00_set(PlayerWork* p, u8 mode, u8 variant);
void pls0f_00_main(Work* wk);
/* The shots (shl0f_00.cpp ... shl0f_05.cpp): kind and argument; null when the pool has none. */
Work* shl0f_00_set(PlayerWork* p, u8 kind, u8 arg);
Work* shl0f_01_set(PlayerWork* p, u8 kind, u8 arg);
Work* shl0f_02_set(PlayerWork* p, u8 kind, u8 arg);
Work* shl0f_03_set(PlayerWork* p, u8 kind, u8 arg);
Work* shl0f_04_set(PlayerWork* p, u8 kind, u8 arg);
Work* shl0f_05_set(PlayerWork* p, u8 kind, u8 arg);
void shl0f_00_main(Work* wk);
void shl0f_01_main(Work* wk);
void shl0f_02_main(Work* wk);
void shl0f_03_main(Work* wk);
void shl0f_04_main(Work* wk);
void shl0f_05_main(Work* wk);

/* The photons' rows by argument (0-14): offset, direction, animation. */
struct PhotonRow {
    s16 x, y;
    u8 dir, no;
};
extern const PhotonRow shl0f_02_tbl[15];
/* The orbs' start offsets by argument & 3. */
extern const s16 shl0f_05_ofs[4];
} /* namespace pl0f */
} /* namespace GAME_NS */
