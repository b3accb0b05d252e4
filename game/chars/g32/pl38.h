/* Character 0x38: what its move file and its object files share, in the character's own
   namespace: the character local area, and the shots' creators. The player
   fields its moves use under the engine's names: hold_keep is wall_off, dmg_rate def_rate,
   armor_flag bit 7 of armor, ko_flag ko and pl_status status; its shots' counters A and B
   are timer and timer2, their parameter bytes param, param2 and dir. */
#pragma once
#include "game/chars/chars.h"

#include <cstddef>

namespace GAME_NS {
namespace pl38 {
/* The character local area. */
struct Local {                /* 128 bytes */
    /*0x00*/ s8 sp_time;      /* the move phases' countdown */
    /*0x01*/ u8 flash_time;   /* sp_time's reload for the flash */
    /*0x02*/ s8 sub_time;     /* the flash toggle; the storm's hit lock and walk count */
    /*0x03*/ s8 launch_cnt;   /* the storm launch's clean hits */
    /*0x04*/ s8 sword_sw;     /* the launch's result: 1 it connected, -1 it did not */
    /*0x05*/ u8 launch_ok;    /* 0xFF once the launch hit cleanly */
    /*0x06*/ s8 catch_sel;    /* the throw type, 0-3 */
    /*0x07*/ u8 shot_live;    /* the shot gate: kept at 2 by the gated shots, counted down */
    /*0x08*/ u16 strike_kind; /* the strike level: 0 light, 1 heavy, 2 punch and kick */
    /*0x0A*/ u16 catch_sw;    /* the buttons as the throw check took them */
    /*0x0C*/ u8 rest[116];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, sp_time) == 0x00 && offsetof(Local, launch_cnt) == 0x03 &&
              offsetof(Local, sword_sw) == 0x04 && offsetof(Local, launch_ok) == 0x05 &&
              offsetof(Local, catch_sel) == 0x06 && offsetof(Local, shot_live) == 0x07 &&
              offsetof(Local, strike_kind) == 0x08 && offsetof(Local, catch_sw) == 0x0A &&
              offsetof(Local, rest) == 0x0C);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* The shots; each answers null when none is made. The three sword shots (only with more
   than 13 free records; the second argument is not read), the chain's head and its seven
   followers (only with more than 7 free), and a shot of kind 0-22; the chain's pose from
   its table row. */
Work* Shl38_01_set(PlayerWork* p, s32 unused, s32 variant);
Work* Shl38_02_set(PlayerWork* p);
void shl38_02_spd_set(Work* wk);
Work* Shl38_set(PlayerWork* p, s32 kind, s32 variant);
/* The sword companion follows the chain head's pose table. */
void pls38_01_sword_main(Work* wk);
} /* namespace pl38 */
} /* namespace GAME_NS */
