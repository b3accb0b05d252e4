/* Character 0x08: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl08_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl08 {
/* The character local area. */
struct Local { /* 128 bytes */
    /*0x00*/ u8 pad0[8];
    /*0x08*/ u8 reaims;     /* the thrust's re-aims left */
    /*0x09*/ u8 spin_flag;  /* the spin's previous action flag */
    /*0x0A*/ u8 blast;      /* a blast shot is on screen */
    /*0x0B*/ u8 spin_hits;  /* the spin's re-arming hits left */
    /*0x0C*/ u8 spin_stage; /* the spin's follow-up stage 0-2 */
    /*0x0D*/ u8 copy_sig;   /* a vanish copy has reached its signal */
    /*0x0E*/ u8 shadow;     /* the translucent palette rows are made */
    /*0x0F*/ u8 guarded;    /* guarded thrust contacts */
    /*0x10*/ u8 pad1[4];
    /*0x14*/ u8 volley_t; /* frames to the next homing volley */
    /*0x15*/ u8 pad2[7];
    /*0x1C*/ u16 dir_no; /* the thrust's or vanish dash's direction number */
    /*0x1E*/ u8 pad3[4];
    /*0x22*/ u16 spin_restart; /* spin restarts allowed (and its extra voice) */
    /*0x24*/ u16 dash_t;       /* frames left of the current dash */
    /*0x26*/ u16 dash_extra;   /* the thrust's extra first-dash frames */
    /*0x28*/ u8 volleys;       /* homing volleys made */
    /*0x29*/ u8 pad4;
    /*0x2A*/ u16 lever; /* the lever at the thrust's or vanish's input (a CPU's) */
    /*0x2C*/ u8 rest[84];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, reaims) == 0x08 && offsetof(Local, spin_flag) == 0x09 &&
              offsetof(Local, blast) == 0x0A && offsetof(Local, spin_hits) == 0x0B &&
              offsetof(Local, spin_stage) == 0x0C && offsetof(Local, copy_sig) == 0x0D &&
              offsetof(Local, shadow) == 0x0E && offsetof(Local, guarded) == 0x0F &&
              offsetof(Local, volley_t) == 0x14 && offsetof(Local, dir_no) == 0x1C &&
              offsetof(Local, spin_restart) == 0x22 && offsetof(Local, dash_t) == 0x24 &&
              offsetof(Local, dash_extra) == 0x26 && offsetof(Local, volleys) == 0x28 &&
              offsetof(Local, lever) == 0x2A);
enum { LOCAL_BLAST = 0x0A, LOCAL_COPY_SIG = 0x0D };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_BLAST = 0,
    SP_SPIN = 1,
    SP_BUTTERFLY = 2,
    SP_THRUST = 3,
    SP_NINJITSU = 4,
    SP_CHOUHATSU = 5,
    SP_MAELSTROM = 6,
    SP_LEAP = 7,
    SP_SNAPBACK = 8,
    SP_COUNT = 9,
};

/* Object ids: character 0x08's files. */
enum : u16 {
    OBJ_PLS08_00 = 0x0800,
    OBJ_PLS08_01 = 0x0801,
    OBJ_SHL08_00 = 0x0800,
    OBJ_SHL08_01 = 0x0801,
};
/* Kinds of pls08_00 and pls08_01. */
enum { COPY_DECOY = 0, COPY_TRUE = 1 };
enum { AFTER_SHOT = 0, AFTER_DASH = 255 };

/* The direction number of a facing-relative lever: back 4, forward 8, down 1, up 2. */
u32 lever_no(const PlayerWork* p, u16 lever);
/* The speed of a move along parameter byte 2 (the player's dir, 32nds of a turn clockwise
   from up, toward -x at 24), in single precision in the data's order. */
void sp_spd_set(PlayerWork* p, s32 speed, f32* x, f32* y);

/* The vanish's copies (kind 1 the true copy, 0 a decoy): null when the pool has none. The
   caller stores the copy's corner 0-3 in its sw_lv. */
Work* pls08_00_set(PlayerWork* p, s32 kind);
/* An afterimage: kind 255 the owner's dashes, 0 the blast shot (its owner the shot). */
Work* pls08_01_set(Work* owner, s32 kind);
/* The blast shot, kinds 0-5; sets the owner's local byte 10. */
Work* shl08_00_set(PlayerWork* p, s32 kind);
/* A homing shot; the caller sets its position, starting level (timer2) and direction (dir). */
Work* shl08_01_set(PlayerWork* p, s32 kind);
void pls08_00_main(Work* wk);
void pls08_01_main(Work* wk);
void shl08_00_main(Work* wk);
void shl08_01_main(Work* wk);
} /* namespace pl08 */
} /* namespace GAME_NS */
