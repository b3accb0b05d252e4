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
    /*0x02*/ u8 hold_cnt;  /* creatures of this swarm that started to hold */
    /*0x03*/ u8 hold_time; /* the swarm's hold window; the owner counts it down */
    /*0x04*/ u8 volley_no; /* the swarm's serial: a shot of another ends */
    /*0x05*/ u8 link_no;   /* the next hold order allowed to escape */
    /*0x06*/ u8 swarm_on;  /* 0xFF from a swarm's start */
    /*0x07*/ u8 rest[121];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, armageddon_over) == 0x00 && offsetof(Local, hold_cnt) == 0x02 &&
              offsetof(Local, hold_time) == 0x03 && offsetof(Local, volley_no) == 0x04 &&
              offsetof(Local, link_no) == 0x05 && offsetof(Local, swarm_on) == 0x06 &&
              offsetof(Local, rest) == 0x07);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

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
} /* namespace pl35 */
} /* namespace GAME_NS */
