/* Character 0x29: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the objects' ids and
   kinds, the pillars' tables and the object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl29_dat.h"

namespace GAME_NS {
namespace pl29 {
/* The character local area. */
struct Local {               /* 128 bytes */
    /*0x00*/ u8 crush_on;    /* the rush hyper runs (its animation 22/0) */
    /*0x01*/ u8 crush_flash; /* the rush's flash step, 0-3 */
    /*0x02*/ u8 power_time;  /* frames left of the power-up move */
    /*0x03*/ u8 power_on;    /* the powered state runs */
    /*0x04*/ u8 power_arm;   /* armed for the next attack */
    /*0x05*/ u8 power_hit;   /* 0xFF once the powered attack connected (a throw too) */
    /*0x06*/ u8 power_col;   /* the powered state's palette step, 0-7 */
    /*0x07*/ u8 pad;
    /*0x08*/ u16 crush_time; /* frames left of the rush */
    /*0x0A*/ s8 crush_hits;  /* hits the rush landed */
    /*0x0B*/ u8 rest[117];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, crush_on) == 0x00 &&
              offsetof(Local, crush_flash) == 0x01 && offsetof(Local, power_time) == 0x02 &&
              offsetof(Local, power_on) == 0x03 && offsetof(Local, power_arm) == 0x04 &&
              offsetof(Local, power_hit) == 0x05 && offsetof(Local, power_col) == 0x06 &&
              offsetof(Local, crush_time) == 0x08 && offsetof(Local, crush_hits) == 0x0A);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_QUAKE = 0,
    SP_HEADCRUSH = 1,
    SP_POWERUP = 2,
    SP_PUNCH = 3,
    SP_CHOUHATSU = 4,
    SP_PRESS = 7,
    SP_SNAPBACK = 9,
    SP_MOVES = 10,
};

/* The rush's hit target: 3 + the last index whose press count is reached. */
extern const u8 headcrush_hit_tbl[5];
u8 headcrush_target(u8 presses);

/* Objects: the effects (list 3) and the shots (list 1) share the id. */
enum : u16 { OBJ_ID = 0x2900 };
/* The effect's kinds. */
enum {
    EF_AURA = 0,    /* the rush's; 4, 5, 6 and 8 play it too */
    EF_FLASH = 1,   /* the snapback's and the forward heavy punch's, framed by the owner's flag */
    EF_IMPACT = 2,  /* the charging punch's, framed by the owner's negative flag */
    EF_IMPACT2 = 3, /* its second layer */
    EF_SHINE = 7,   /* the taunt's and the win pose's */
    EF_KINDS = 9,
};
/* The shot's kinds. */
enum { SH_CRACK = 0, SH_PILLAR = 1 };

/* The pillars by 8 x strength + index: the frames before each rises; by 5 x strength + index
   the distance in front of the fighter, in design units (x 5/3). */
extern const u8 shl29_00_time_tbl[16];
extern const s16 shl29_00_x_tbl[10];

/* An effect of kind at the fighter (list 3, at the list's end); null when the pool has none. */
Work* pls29_00_set(PlayerWork* p, u8 kind);
void pls29_00_main(Work* wk);
/* A crack or a pillar of index at the fighter (list 1); null when the pool has none. */
Work* shl29_00_set(PlayerWork* p, u8 kind, u8 index);
void shl29_00_main(Work* wk);
} /* namespace pl29 */
} /* namespace GAME_NS */
