/* Character 0x2D: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl2d_dat.h"

namespace GAME_NS {
namespace pl2d {
/* The character local area. */
struct Local {               /* 128 bytes */
    /*0x00*/ u8 tele_done;   /* the back dash's teleport flash is over */
    /*0x01*/ u8 win_pose;    /* the KO or time win's pose (0, 1); 1 flashes its palette */
    /*0x02*/ u8 orb_bits;    /* one bit a live orb of the volley (0x3F all six out) */
    /*0x03*/ u8 orb_done;    /* 1 a volley was made, 0xFF it was broken; 0 again with no orb */
    /*0x04*/ u8 orb_wait;    /* orbs still appearing; they fly at 0 */
    /*0x05*/ u8 smash_near;  /* the tackle: air start, then an opponent in reach; 0xFF landed */
    /*0x06*/ u8 smash_pad;   /* cleared at the tackle's start */
    /*0x07*/ s8 col_step;    /* the rising column: 0 rising, 1 high enough, -1 gone */
    /*0x08*/ s8 power_end;   /* the power throw: 0 holding, -1 the victim dropped */
    /*0x09*/ s8 power;       /* power mode: 0 off, else the palette cycle's step (+2, -2) */
    /*0x0A*/ s16 power_time; /* power mode's frames left (the timer gauge shows it) */
    /*0x0C*/ u8 k_hold;      /* non-zero: throws refused (no move of this character sets it) */
    /*0x0D*/ u8 col_a;       /* the kick throw's flash: frames to its next step */
    /*0x0E*/ u8 col_b;       /* power palette: frames to its step; kick flash: its entry */
    /*0x0F*/ s8 col_c;       /* power palette: its entry; kick flash: its step */
    /*0x10*/ u8 dive;        /* the diving kick runs (no command is looked at) */
    /*0x11*/ u8 rest[111];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, orb_bits) == 0x02 &&
              offsetof(Local, col_step) == 0x07 && offsetof(Local, power) == 0x09 &&
              offsetof(Local, power_time) == 0x0A && offsetof(Local, k_hold) == 0x0C &&
              offsetof(Local, col_c) == 0x0F && offsetof(Local, dive) == 0x10);
enum {
    LOCAL_TELE_DONE = offsetof(Local, tele_done),
    LOCAL_ORB_BITS = offsetof(Local, orb_bits),
    LOCAL_ORB_DONE = offsetof(Local, orb_done),
    LOCAL_ORB_WAIT = offsetof(Local, orb_wait),
    LOCAL_COL_STEP = offsetof(Local, col_step),
};
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_STARE = 0,
    SP_SMASH = 1,
    SP_DEVITAL = 2,
    SP_CHAOS = 3,
    SP_STARE2 = 4, /* the volley again; no command gives it */
    SP_HSMASH = 5,
    SP_CHOUHATSU = 6,
    SP_SNAPBACK = 7,
    SP_MOVES = 8,
};
/* The phase of the chaos that the power catch enters. */
enum { CHAOS_CATCH = 3 };
/* The throw kinds (throw_attr's low bits): the column grab's and the power catch's run as
   special moves. */
enum { TH_P = 0, TH_AIR = 1, TH_K = 2, TH_DEVITAL = 3, TH_POWER = 4, TH_KINDS = 5 };

/* Object ids. */
enum : u16 { OBJ_ORB = 0x2D00, OBJ_FALL = 0x2D01, OBJ_IMAGE = 0x2D02, OBJ_EFFECT = 0x2D00 };

/* The effect kinds of pls2d_00. */
enum {
    EF_TELE = 0,
    EF_LAND = 1,
    EF_OVERLAY = 2,
    EF_COLUMN = 3,
    EF_COLUMN_PIECE = 4,
    EF_AURA = 5,
    EF_BURST = 6,
    EF_PIECE = 7,
    EF_KINDS = 8,
};

/* The volley's six orbs: 6, or 0 when 6 or fewer records are free. */
s32 shl2d_00_set(PlayerWork* p);
void shl2d_00_main(Work* wk);
/* The falling object. */
Work* shl2d_01_set(PlayerWork* p);
void shl2d_01_main(Work* wk);
/* The tackle's four after-images: 4, or 0 when 4 or fewer records are free. */
s32 shl2d_02_set(PlayerWork* p);
void shl2d_02_main(Work* wk);
/* An effect of kind (EF_); a throw piece takes its index in piece. Null when the pool has
   none. */
Work* pls2d_00_set(PlayerWork* p, u8 kind, u8 piece = 0);
void pls2d_00_main(Work* wk);
} /* namespace pl2d */
} /* namespace GAME_NS */
