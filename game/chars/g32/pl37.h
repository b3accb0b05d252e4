/* Character 0x37: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the object ids and the
   objects' creators and main routines. The player fields its moves use under the engine's
   names: hold_keep is wall_off, dmg_rate def_rate, armor_flag bit 7 of armor, ko_flag ko and
   pl_status status; its objects' counters A and B are timer and timer2. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g32/pl37_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl37 {
/* The character local area. While shed is set the engine draws the character in its shed
   colours. */
struct Local {                /* 128 bytes */
    /*0x00*/ u8 rehit_time;   /* the typhoon: frames until the rush hits again */
    /*0x01*/ u8 rehit_wait;   /* the typhoon: a re-hit is pending */
    /*0x02*/ u8 rush_on;      /* the typhoon rush or the cyclone spin runs */
    /*0x03*/ u8 rehit_alt;    /* the typhoon: toggles at every re-hit */
    /*0x04*/ s16 land_x;      /* the entrance: the x it lands on */
    /*0x06*/ u8 appear_on;    /* the entrance runs */
    /*0x07*/ u8 jump_off;     /* the entrance: the pilot jumped off */
    /*0x08*/ u8 shed;         /* 1 once the machine is shed */
    /*0x09*/ u8 flash_step;   /* the flash colours' step, 0-4 */
    /*0x0A*/ u8 flash_gap;    /* frames to the next flash step */
    /*0x0B*/ u8 spin_alt;     /* the cyclone: its drift's direction */
    /*0x0C*/ u8 ride_on;      /* the gunfire super: the vehicle lives (its shots read it) */
    /*0x0D*/ u8 hit_branch;   /* the gunfire super's hit branch: some pieces hide */
    /*0x0E*/ u8 burn_on;      /* the gunfire super's finale: the vehicle hides */
    /*0x0F*/ u8 flame_on;     /* a hit connected: flames for sparks */
    /*0x10*/ s16 return_x;    /* the gunfire super: the x it comes down at */
    /*0x12*/ u8 summon_done;  /* set by the charging machine at its end */
    /*0x13*/ u8 spin_done;    /* ends the tornado's pieces */
    /*0x14*/ u8 throw_slam;   /* the punch throws: slam the carried opponent */
    /*0x15*/ u8 spin_mash;    /* the cyclone grab's mash count (nothing counts it) */
    /*0x16*/ u8 swing_dir;    /* the cyclone victim's swing: 0 toward +x, 1 back */
    /*0x17*/ u8 swing_cnt;    /* ... frames left of its stage */
    /*0x18*/ f32 swing_spd;   /* ... its starting x speed */
    /*0x1C*/ s16 swing_x;     /* ... its centre x */
    /*0x1E*/ u8 flame_alt;    /* alternates the flames' variant */
    /*0x1F*/ u8 charge_lv;    /* the taunt: charge level 0-3 */
    /*0x20*/ u8 charge_cnt;   /* ... presses in the running 60-frame window */
    /*0x21*/ u8 pulse_step;   /* the shed state: colour pulse step 0-9 */
    /*0x22*/ u8 pulse_wait;   /* ... frames to the next step */
    /*0x23*/ u8 shed_over;    /* 1 once the shed state ended: no second shed */
    /*0x24*/ ChrLink vehicle; /* the gunfire super: the vehicle the pilot rides */
    /*0x2C*/ u8 rest[84];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, land_x) == 0x04 && offsetof(Local, shed) == 0x08 &&
              offsetof(Local, ride_on) == 0x0C && offsetof(Local, hit_branch) == 0x0D &&
              offsetof(Local, burn_on) == 0x0E && offsetof(Local, return_x) == 0x10 &&
              offsetof(Local, summon_done) == 0x12 && offsetof(Local, spin_done) == 0x13 &&
              offsetof(Local, swing_dir) == 0x16 && offsetof(Local, swing_spd) == 0x18 &&
              offsetof(Local, swing_x) == 0x1C && offsetof(Local, flame_alt) == 0x1E &&
              offsetof(Local, shed_over) == 0x23 && offsetof(Local, vehicle) == 0x24);
enum { LOCAL_SHED = 0x08, LOCAL_SUMMON_DONE = 0x12 };
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
inline const Local* local(const Work* p)
{
    return reinterpret_cast<const Local*>(static_cast<const PlayerWork*>(p)->tlocal);
}

/* Special-move numbers (sp_no; the CPU asks for the same). */
enum {
    SP_TYPHOON = 0,
    SP_DYNAMITE = 1,
    SP_VULCAN = 2,
    SP_VEKKRA = 3,
    SP_CYCLONE = 4,
    SP_CRUSH = 5,
    SP_TYPHOON2 = 6,
    SP_SHINE = 7,
    SP_CHOUHATSU = 8,
    SP_SNAPBACK = 9,
    SP_PUNCH = 10,
    SP_MOVES = 11,
};

/* Object ids: the effects 0x3700; the shots 0x3700 + file number. */
enum : u16 {
    OBJ_EFFECT = 0x3700,
    OBJ_SPARK = 0x3700,
    OBJ_VULCAN = 0x3701,
    OBJ_MECH = 0x3702,
    OBJ_TORNADO = 0x3703,
};

/* The effects (kind, variant): list 3, or list 4 for the _set2 form (kinds 13 and 16). */
Work* pls37_00_set(PlayerWork* p, s32 kind, s32 variant);
Work* pls37_00_set2(PlayerWork* p, s32 kind, s32 variant);
void pls37_00_main(Work* wk);

/* The shots (kind, index); each answers null when the pool is empty. The dynamite, the
   gunfire super's vehicle and parts (_set2 at the list's tail: bullets, sparks, burn parts,
   flames), the charging machine, the tornado's pieces. */
Work* shl37_00_set(PlayerWork* p, s32 kind, s32 index);
Work* shl37_01_set(PlayerWork* p, s32 kind, s32 index);
Work* shl37_01_set2(PlayerWork* p, s32 kind, s32 index);
Work* shl37_02_set(PlayerWork* p, s32 kind, s32 index);
Work* shl37_03_set(PlayerWork* p, s32 kind, s32 index);
void shl37_00_main(Work* wk);
void shl37_01_main(Work* wk);
void shl37_02_main(Work* wk);
void shl37_03_main(Work* wk);
} /* namespace pl37 */
} /* namespace GAME_NS */
