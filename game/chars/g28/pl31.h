/* Character 0x31: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers and the object files'
   entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl31_dat.h"

namespace GAME_NS {
namespace pl31 {
enum { SWORDS = 6 };
/* The character local area. The engine's set-up slot is empty: speed_clear resets the mode
   fields. */
struct Local {               /* 128 bytes */
    /*0x00*/ u8 sword_on[6]; /* 1 while sword i exists */
    /*0x06*/ u8 sword_go[6]; /* sword i is to fly straight ahead */
    /*0x0C*/ u8 sword_cmd;   /* 0, or the last shot's strength + 1: every following sword fires */
    /*0x0D*/ u8 glow_mode;   /* 0 none, 1 power, 2 speed, 3 transformed */
    /*0x0E*/ s16 glow_time;  /* the mode's frames left (the timer gauge shows it) */
    /*0x10*/ u8 glow_wait;   /* frames to the next palette step */
    /*0x11*/ u8 glow_step;   /* the mode's palette table entry */
    /*0x12*/ u8 metamor_on;  /* 1 while transformed */
    /*0x13*/ u8 rest[109];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, sword_go) == 0x06 &&
              offsetof(Local, sword_cmd) == 0x0C && offsetof(Local, glow_mode) == 0x0D &&
              offsetof(Local, glow_time) == 0x0E && offsetof(Local, glow_wait) == 0x10 &&
              offsetof(Local, glow_step) == 0x11 && offsetof(Local, metamor_on) == 0x12);
enum {
    LOCAL_SWORD_ON = offsetof(Local, sword_on),
    LOCAL_SWORD_GO = offsetof(Local, sword_go),
    LOCAL_SWORD_CMD = offsetof(Local, sword_cmd),
};
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of sp_jmp. */
enum {
    SP_SWORD = 0,
    SP_TOBASHI = 1,
    SP_TELE = 2,
    SP_GRAPPLE = 3,
    SP_METAMOR = 4,
    SP_SNAPBACK = 5,
    SP_CHOUHATSU = 6,
    SP_SWORDS = 7,
    SP_STAND_HP = 8,
    SP_CROUCH_HP = 9,
    SP_POWER = 10,
    SP_SPEED = 11,
    SP_HMETAMOR = 12,
    SP_STAMPEDE = 13,
    SP_MOVES = 14,
};
/* The modes (glow_mode). */
enum { GLOW_NONE = 0, GLOW_POWER = 1, GLOW_SPEED = 2, GLOW_METAMOR = 3 };
/* The throw kinds (throw_attr's low bits): the air grab's and the transformed grab's. */
enum { TH_P = 0, TH_JUMP_P = 1, TH_JUMP_K = 2, TH_GRAPPLE = 3, TH_METAMOR = 4 };

/* Object ids. */
enum : u16 { OBJ_SWORD = 0x3100, OBJ_VOLLEY = 0x3101, OBJ_EFFECT = 0x3100 };
/* The effect kinds of pls31_00. */
enum { EF_APPEAR = 0, EF_WIN = 1, EF_METAMOR = 2, EF_KINDS = 3 };

/* An orbiting sword in slot 0-5; a volley sword in slot 0-5; null when the pool has none. */
Work* shl31_00_set(PlayerWork* p, u8 kind, u8 slot);
void shl31_00_main(Work* wk);
Work* shl31_01_set(PlayerWork* p, u8 kind, u8 slot);
void shl31_01_main(Work* wk);
/* An effect of kind (EF_) on list 3, or with set2 on list 4. */
Work* pls31_00_set(PlayerWork* p, u8 kind, u8 sub);
Work* pls31_00_set2(PlayerWork* p, u8 kind, u8 sub);
void pls31_00_main(Work* wk);

/* A sword's own words: the kit's, what it struck, its orbit's centre in whole units, the
   orbit flight's drift and the curve's radius. */
struct SwordWords { /* 28 bytes */
    /*0x00*/ ChrObjWords k;
    /*0x04*/ ChrLink hit; /* the object its hit shakes it at */
    /*0x0C*/ s16 cx, cy;  /* work_x, work_y: the centre */
    /*0x10*/ s16 dx, dy;  /* the orbit flight's drift a frame */
    /*0x14*/ s16 radius;  /* the curve's radius value */
    /*0x16*/ s16 pad;
    /*0x18*/ f32 last_x; /* the shake's x while what it struck is gone */
};
static_assert(sizeof(SwordWords) == 28);
/* What both sword files do alike: the hit check (struck: a drop; a guarded hit a drop, a
   clean one a shake at what it hit) and the end by routine byte 2 (stick, drop, shake with
   the file's shake table). */
void sword_hit_ck(Work* wk);
void sword_end(Work* wk, const s8* shake, u32 n);

/* The angle frame of a sword's direction (32 steps, 0 up, 8 toward +x): the frame of set
   23's number 3, by the direction and its drawn facing. */
u8 sword_frame(u8 dir, bool mirrored);
/* The frame of a sword turning round its centre (the orbit and curve flights). */
u8 sword_turn_frame(u8 dir, bool mirrored);
} /* namespace pl31 */
} /* namespace GAME_NS */
