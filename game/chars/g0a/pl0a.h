/* Character 0x0A: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the power copy and the
   object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g0a/pl0a_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0a {
/* The character local area: signed words. */
struct Local { /* 128 bytes */
    /*0x00*/ s32 w00;
    /*0x04*/ s32 power_src; /* the character power_set looks up */
    /*0x08*/ s32 w08[3];
    /*0x14*/ s32 ko_pose; /* the knock-out win pose */
    /*0x18*/ s32 w18[3];
    /*0x24*/ s32 drain_fx;     /* keeps the after-images alive while above 0 */
    /*0x28*/ s32 dive_button;  /* the new press that ends the diving kick's rise */
    /*0x2C*/ s32 power_attack; /* frames left of power 1 */
    /*0x30*/ s32 power_guard;  /* ... 2 */
    /*0x34*/ s32 power_speed;  /* ... 3 */
    /*0x38*/ s32 power_form1;  /* ... 8 */
    /*0x3C*/ s32 power_armor;  /* ... 4 */
    /*0x40*/ s32 power_heavy;  /* ... 7 */
    /*0x44*/ s32 power_regen;  /* frames of power 5's recovery, 8 a point */
    /*0x48*/ s32 power_rage;   /* frames left of power 9 */
    /*0x4C*/ s32 power_hold;   /* while positive the power timers stand still */
    /*0x50*/ s32 w50[11];
    /*0x7C*/ s32 atck_move_kind; /* the movement kind of the current normal attack */
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, power_src) == 4 && offsetof(Local, ko_pose) == 20 &&
              offsetof(Local, drain_fx) == 36 && offsetof(Local, dive_button) == 40 &&
              offsetof(Local, power_attack) == 44 && offsetof(Local, power_guard) == 48 &&
              offsetof(Local, power_speed) == 52 && offsetof(Local, power_form1) == 56 &&
              offsetof(Local, power_armor) == 60 && offsetof(Local, power_heavy) == 64 &&
              offsetof(Local, power_regen) == 68 && offsetof(Local, power_rage) == 72 &&
              offsetof(Local, power_hold) == 76 && offsetof(Local, atck_move_kind) == 124);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers: the index of the special-move table (29 entries). */
enum {
    SP_REPEAT = 3,
    SP_DRAIN = 11,
    SP_RISING = 13,
    SP_CHOUHATSU = 19,
    SP_SUGAH = 20,
    SP_DIVE = 22,
    SP_TEAM = 24,
    SP_SNAPBACK = 26,
    SP_COUNT = 29,
};

/* The powers a drain copies (the number kept in the player's disp_flags). */
enum {
    POWER_NONE,
    POWER_ATTACK,
    POWER_GUARD,
    POWER_SPEED,
    POWER_ARMOR,
    POWER_REGEN,
    POWER_GAUGE,
    POWER_HEAVY,
    POWER_FORM1,
    POWER_RAGE,
    POWER_COUNT,
};
enum { FORM_HEAVY = 0x80, FORM_1 = 0x01 };

/* Object ids. */
enum : u16 {
    OBJ_PLS0A_00 = 0x0A00,
    OBJ_PLS0A_01 = 0x0A01,
    OBJ_PLS0A_02 = 0x0A02,
    OBJ_SHL0A_00 = 0x0A00,
};
/* The shot's kinds: 0 the taunt's (it hits), 1 the win pose's, 2 the drains' particles, 3. */
enum { SHOT_TAUNT = 0, SHOT_WIN = 1, SHOT_DRAIN = 2, SHOT_KINDS = 4 };
/* The after-image generator's kinds. */
enum { IMAGE_DRAIN = 0, IMAGE_DIVE = 1 };

/* The power copy (s_pl0a.cpp): the power src yields, or none with p itself as src. */
void power_set(PlayerWork* p, PlayerWork* src);
/* The release's puff of the power held, on the point member. */
void power_effect(PlayerWork* p);
/* The landing of this character's moves: dust, and in the heavy form a quake. */
void land_set(PlayerWork* p);

/* The entrance's landing puff, kinds 0 and 1. */
Work* pls0a_00_set(PlayerWork* p, s32 kind);
/* The after-image generator (kinds 0 and 1) and one image of it. */
Work* pls0a_02_set(PlayerWork* p, s32 kind);
Work* pls0a_02_set2(Work* gen, Work* owner);
/* The drifting shot at (dx, dy) design units in front of the owner, kinds 0-3. */
Work* shl0a_00_set(PlayerWork* p, f32 dx, f32 dy, s32 kind);
void pls0a_00_main(Work* wk);
void pls0a_01_main(Work* wk);
void pls0a_02_main(Work* wk);
void shl0a_00_main(Work* wk);
} /* namespace pl0a */
} /* namespace GAME_NS */
