/* Character 0x38: what its move file and its object files share, in the character's own
   namespace: the character local area, and the shots' creators. The player
   fields its moves use under the engine's names: hold_keep is wall_off, dmg_rate def_rate,
   armor_flag bit 7 of armor, ko_flag ko and pl_status status; its shots' counters A and B
   are timer and timer2, their parameter bytes param, param2 and dir. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g32/pl38_dat.h"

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

enum {
    LOCAL_SWORD_SW = offsetof(Local, sword_sw),
    LOCAL_SHOT_LIVE = offsetof(Local, shot_live),
};

/* Special-move numbers: the index of pl_sp_tbl. */
enum {
    SP_SWORD = 0,
    SP_FIRE = 1,
    SP_CORRIDOR = 2,
    SP_J_FIRE = 4,
    SP_STORM = 6,
    SP_CHOUHATSU = 7,
    SP_STRIKE = 8,
    SP_KICK = 12,
    SP_SNAPBACK = 13,
    SP_MOVES = 14,
};

/* Object ids. */
enum : u16 {
    OBJ_SCRIPT = 0x3800, /* the entrance's pieces */
    OBJ_SWORD = 0x3801,  /* the sword companion and the hyper sword */
    OBJ_SPARK = 0x3802,
    OBJ_SHOT = 0x3800,    /* + the shot's kind (a child: + its parent's) */
    OBJ_WARRIOR = 0x3800, /* + the warrior's index */
    OBJ_CHAIN = 0x3803,
};

/* The shot kinds of Shl38_set. */
enum {
    SH_FIRE = 0,
    SH_CORRIDOR = 1,
    SH_SIDE = 2,
    SH_MARK = 3,
    SH_J_FIRE = 4,
    SH_STRIKE_L = 5,
    SH_STRIKE_H = 6,
    SH_STRIKE_X = 7,
    SH_STRIKE_PIECE = 8,
    SH_STRIKE_SHOT = 9,
    SH_DUST = 10,
    SH_GLOW = 14,
    SH_THROW = 15,
    SH_CATCH_H = 16,
    SH_CATCH_X = 17,
    SH_CATCH_L = 18,
    SH_CATCH_X_SHOT = 21,
    SH_KINDS = 23,
};

/* The shots; each answers null when none is made. The three warriors (only with more than
   13 free records; the second argument is not read), the chain's head and its seven links
   (only with more than 7 free: the last link), and a shot of kind 0-22; a child shot of a
   running one (always its parent). */
Work* Shl38_01_set(PlayerWork* p, s32 unused, s32 variant);
Work* Shl38_02_set(PlayerWork* p);
Work* Shl38_set(PlayerWork* p, s32 kind, s32 variant);
Work* Shl38_set2(Work* parent, s32 kind, s32 variant);
void shl38_00_main(Work* wk);
void shl38_01_main(Work* wk);
void shl38_02_main(Work* wk);
/* The offset (kept in spd) of a work's pose (its dir byte) of the chain head's table. */
Work* shl38_02_spd_set(Work* wk);

/* The entrance's script object and its children. */
Work* pls38_00_set(PlayerWork* p);
void pls38_00_main(Work* wk);
/* 1 while the script object or the last child of p's entrance lives. */
s32 pls38_00_wait_ck(const PlayerWork* p);
/* The sword companion (made at round start) and the hyper sword. */
void pls38_01_main(Work* wk);
Work* pls38_01_sword_set(PlayerWork* p);
void pls38_01_sword_main(Work* wk);
void pls38_02_main(Work* wk);

/* A player record of that side's three whose opponent is a character 0x38 and who is in
   play and in the damage state, or null. */
PlayerWork* partner_get(s32 side, s32 index);
/* The speeds from a row (x toward -x at display facing 0), airborne. */
void spd_set(PlayerWork* p, const f32* row);
/* A throw's end: falling when airborne, else standing. */
void catch_ret(PlayerWork* p);
} /* namespace pl38 */
} /* namespace GAME_NS */
