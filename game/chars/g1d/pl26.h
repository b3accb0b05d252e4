/* Character 0x26: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl26_dat.h"

namespace GAME_NS {
namespace pl26 {
/* The character local area (cleared at the round's set-up). */
struct Local {             /* 128 bytes */
    /*0x00*/ u8 shot_on;   /* a shot of the shot move is on screen */
    /*0x01*/ u8 field_on;  /* the field's head is on screen */
    /*0x02*/ u8 voiced;    /* the current attack's hit voice was played */
    /*0x03*/ u8 air_start; /* head or skull started in the air */
    /*0x04*/ u8 pad4;
    /*0x05*/ u8 rearm;     /* frames until an attack is armed again after a contact */
    /*0x06*/ u8 no_raise;  /* the crusher's hit budget may rise no more */
    /*0x07*/ u8 stall;     /* the crusher's stall frames */
    /*0x08*/ u8 hits;      /* the crusher's contacts */
    /*0x09*/ u8 presses;   /* the crusher's presses toward a raise */
    /*0x0A*/ s16 fly_time; /* flight frames left: signed, it runs out below 0 */
    /*0x0C*/ u8 kick_on;   /* the nightmare's kicks have started */
    /*0x0D*/ u8 exp_end;   /* the explosion's shot has ended */
    /*0x0E*/ u8 rest[114];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, shot_on) == 0x00 &&
              offsetof(Local, field_on) == 0x01 && offsetof(Local, voiced) == 0x02 &&
              offsetof(Local, air_start) == 0x03 && offsetof(Local, rearm) == 0x05 &&
              offsetof(Local, no_raise) == 0x06 && offsetof(Local, stall) == 0x07 &&
              offsetof(Local, hits) == 0x08 && offsetof(Local, presses) == 0x09 &&
              offsetof(Local, fly_time) == 0x0A && offsetof(Local, kick_on) == 0x0C &&
              offsetof(Local, exp_end) == 0x0D);
enum {
    LOCAL_SHOT_ON = offsetof(Local, shot_on),
    LOCAL_FIELD_ON = offsetof(Local, field_on),
    LOCAL_KICK_ON = offsetof(Local, kick_on),
    LOCAL_EXP_END = offsetof(Local, exp_end),
};
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_SHOT = 0,
    SP_KNEE = 1,
    SP_WARP = 2,
    SP_HEAD = 3,
    SP_SKULL = 4,
    SP_NIGHTMARE = 5,
    SP_CRUSHER = 6,
    SP_FIELD = 7,
    SP_FLY = 9,
    SP_CHOUHATSU = 11,
    SP_SNAPBACK = 14,
    SP_EXPLOSION = 15,
    SP_MOVES = 16,
};

/* The flight's length in frames. */
enum { FLY_TIME = 600 };

/* Object ids. */
enum : u16 { OBJ_EFFECT = 0x2600, OBJ_SHOT = 0x2600, OBJ_CLONE = 0x2601, OBJ_BODY = 0x2602 };

/* The effect variants of pls26_00. */
enum {
    EF_WARP = 14, /* the teleport's decoys */
    EF_VARIANTS = 15,
};

/* The effects, each null when the pool has none. */
Work* pls26_00_set(PlayerWork* p, u8 variant);
/* The teleport's decoys: up to four records (the one at the owner's destination frees
   itself); the last made. */
Work* pls26_00_warp_set(PlayerWork* p);
/* The crusher's flash (variant 8 or 10) on list 4. */
Work* pls26_00_crusher_flash_set(PlayerWork* p, u8 variant);
void pls26_00_main(Work* wk);
/* The shot (variant 0) and the explosion (2); the field's head (piece 0, made by the owner)
   and its sparks (pieces 1 and 2, made by the head). */
Work* shl26_00_set(PlayerWork* p, u8 variant);
Work* shl26_00_field_set(Work* owner, u8 part);
void shl26_00_main(Work* wk);
/* The nightmare's two clones; the second, or null. */
Work* shl26_01_set(PlayerWork* p);
void shl26_01_main(Work* wk);
/* The crusher's body, stored as the owner's body link. */
Work* shl26_02_set(PlayerWork* p, u8 variant);
void shl26_02_main(Work* wk);
} /* namespace pl26 */
} /* namespace GAME_NS */
