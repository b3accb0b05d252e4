/* Character 0x35: what its move file and its object files share, in the character's own
   namespace: the character local area, the swarm's start and the shots' creators. The player
   fields its moves use under the engine's names: hold_keep is wall_off, dmg_rate def_rate,
   armor_flag bit 7 of armor, ko_flag ko and pl_status status; its shots' counters A and B are
   timer and timer2. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl35 {
/* The character local area: the bytes its shots share with it. */
struct Local {                   /* 128 bytes */
    /*0x00*/ u8 armageddon_over; /* 0xFF ends the super's bats and starts its blast */
    /*0x01*/ u8 pad01;
    /*0x02*/ u8 hold_cnt;      /* creatures of this swarm that started to hold */
    /*0x03*/ u8 hold_time;     /* the swarm's hold window; the owner counts it down */
    /*0x04*/ u8 volley_no;     /* the swarm's serial: a shot of another ends */
    /*0x05*/ u8 link_no;       /* the next hold order allowed to escape */
    /*0x06*/ u8 swarm_on;      /* 0xFF from a swarm's start */
    /*0x07*/ u8 appear_landed; /* 1 once the entrance has landed: its after-images go */
    /*0x08*/ u8 dash_release;  /* 1 once the lever leaves the dash's direction */
    /*0x09*/ u8 beam_se_time;  /* frames to the heart beam's closing sound */
    /*0x0A*/ u8 rest[118];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, armageddon_over) == 0x00 && offsetof(Local, hold_cnt) == 0x02 &&
              offsetof(Local, hold_time) == 0x03 && offsetof(Local, volley_no) == 0x04 &&
              offsetof(Local, link_no) == 0x05 && offsetof(Local, swarm_on) == 0x06 &&
              offsetof(Local, appear_landed) == 0x07 && offsetof(Local, dash_release) == 0x08 &&
              offsetof(Local, beam_se_time) == 0x09 && offsetof(Local, rest) == 0x0A);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* The local bytes the shots write, for chr_owner_local. */
enum { LOCAL_OVER = 0, LOCAL_HOLD_CNT = 2, LOCAL_HOLD_TIME = 3, LOCAL_LINK_NO = 5 };

/* Special-move numbers. */
enum {
    SP_HEART = 0,
    SP_ARMAGEDDON = 1,
    SP_THUNDER = 2,
    SP_INFERNO = 3,
    SP_CHOUHATSU = 5,
    SP_JUDGEMENT = 8,
    SP_SNAPBACK = 9,
    SP_GAMMA = 10,
    SP_MOVES = 11,
};

/* Object ids. */
enum : u16 {
    OBJ_THROW = 0x3500,
    OBJ_AFTER = 0x3501,
    OBJ_CREATURE = 0x3502,
    OBJ_RAIN = 0x3500,
    OBJ_BOLT = 0x3501,
    OBJ_SUPER = 0x3502,
    OBJ_STREAK = 0x3503,
    OBJ_SWARM = 0x3504,
};

/* The effects: a throw's (kind 0-3), the entrance's after-image, a second after-image
   beside it, one entrance creature; each null when the pool is empty. */
Work* pls35_00_set(PlayerWork* p, s32 kind);
Work* pls35_01_set(PlayerWork* p);
void pls35_01_set2(PlayerWork* p);
Work* pls35_02_set(PlayerWork* p);
void pls35_00_main(Work* wk);
void pls35_01_main(Work* wk);
void pls35_02_main(Work* wk);

/* A swarm's start: swarm_on 0xFF, the next serial, its counts and window cleared. */
void shot_init(PlayerWork* p);

/* The shots; each answers null when the pool is empty. The heart beam, the thunder, the
   armageddon's three (none made unless more than two records are free; the third
   answered), the inferno's four tries (the last try's), and a normal attack's or the
   judgement's shot (kind 0-11, index in its chain). */
Work* shl35_00_set(PlayerWork* p);
Work* shl35_01_set(PlayerWork* p);
Work* shl35_02_set(PlayerWork* p);
Work* shl35_03_start(PlayerWork* p);
Work* shl35_04_set(PlayerWork* p, s32 kind, s32 index);
void shl35_00_main(Work* wk);
void shl35_01_main(Work* wk);
void shl35_02_main(Work* wk);
void shl35_03_main(Work* wk);
void shl35_04_main(Work* wk);
} /* namespace pl35 */
} /* namespace GAME_NS */
