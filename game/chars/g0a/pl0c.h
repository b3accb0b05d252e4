/* Character 0x0C: what its moves, its web lines and its shots share, in the character's own
   namespace: the bytes of the character local area they talk through, the special-move
   numbers they watch, the object ids and the entries of the object files. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0c {
/* The character local area (the bytes the lines and the shots use). */
struct Local {                  /* 128 bytes */
    /*0x00*/ u8 web_ball_out;   /* 1 while a web ball flies */
    /*0x01*/ u8 web_mark[3];    /* by opposing member: MARK_HELD, MARK_BROKEN */
    /*0x04*/ u8 sting_follow;   /* the sting's follow-up was asked for */
    /*0x05*/ s8 swing_hook;     /* the swing special's rope: 0 flying, 1 attached, 2 let go */
    /*0x06*/ u8 swing_repeats;  /* swings left in the air */
    /*0x07*/ s8 webthrow_state; /* 0 line out, 1 caught, 2 swinging, -1 missed or over */
    /*0x08*/ u8 b08[2];
    /*0x0A*/ s16 wt_speed_up; /* the web throw's counters: the spin's quickening */
    /*0x0C*/ s16 wt_vital;    /* ... the change of the victim's vitality at the throw */
    /*0x0E*/ s16 wt_spin;     /* ... the spin left */
    /*0x10*/ u8 b10[2];
    /*0x12*/ s16 wt_turns; /* ... the turns left */
    /*0x14*/ u8 b14[2];
    /*0x16*/ u8 max_legs;      /* the maximum: dashes left */
    /*0x17*/ u8 max_aim_timer; /* frames to the next re-aim */
    /*0x18*/ u8 max_hits;      /* hits left before the final leg */
    /*0x19*/ u8 max_has_hit;   /* a dash hit a fighter in damage */
    /*0x1A*/ u8 max_turned;    /* a bounce turned: the next bounce re-aims */
    /*0x1B*/ u8 max_contacts;  /* this leg's: 1 right wall, 2 left wall, 4 floor, 8 ceiling */
    /*0x1C*/ u8 max_bounce;    /* the last contact: 0 floor or ceiling, 1 a wall */
    /*0x1D*/ u8 max_prev_contacts;
    /*0x1E*/ u8 max_prev_dir;
    /*0x1F*/ u8 max_facing; /* the display facing flag at the start */
    /*0x20*/ Cptr<PlayerWork> max_target;
    /*0x24*/ f32 hand_x, hand_y; /* the hand point, from the fighter's position */
    /*0x2C*/ f32 glide_target, glide_angle, glide_step; /* the angle glide */
    /*0x38*/ s8 hweb_state;                             /* 0 line out, 1 caught, -1 over */
    /*0x39*/ u8 win_swing_end;
    /*0x3A*/ s8 swing_release; /* the air swing: 0 hanging, -1 released */
    /*0x3B*/ u8 b3b[0x45];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, web_mark) == 1 && offsetof(Local, swing_hook) == 5 &&
              offsetof(Local, webthrow_state) == 7 && offsetof(Local, wt_speed_up) == 10 &&
              offsetof(Local, wt_turns) == 18 && offsetof(Local, max_legs) == 0x16 &&
              offsetof(Local, max_facing) == 0x1F && offsetof(Local, max_target) == 0x20 &&
              offsetof(Local, hand_x) == 0x24 && offsetof(Local, hand_y) == 0x28 &&
              offsetof(Local, glide_target) == 0x2C && offsetof(Local, glide_step) == 0x34 &&
              offsetof(Local, hweb_state) == 0x38 && offsetof(Local, swing_release) == 0x3A);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
/* web_mark bits. */
enum { MARK_HELD = 0x02, MARK_BROKEN = 0x80 };

/* Special-move numbers the lines and shots watch. */
enum {
    SP_STING = 0,
    SP_WEBBALL = 1,
    SP_SWING = 2,
    SP_WEBTHROW = 3,
    SP_MAXIMUM = 4,
    SP_CRAWLER = 5,
    SP_HWEBTHROW = 6,
    SP_CHOUHATSU = 7,
    SP_SNAPBACK = 8,
    SP_COUNT = 9
};

/* Object ids. */
enum : u16 {
    OBJ_PLS0C_00 = 0x0C00,
    OBJ_PLS0C_01 = 0x0C01,
    OBJ_PLS0C_02 = 0x0C02,
    OBJ_PLS0C_03 = 0x0C03,
    OBJ_PLS0C_04 = 0x0C04,
    OBJ_PLS0C_05 = 0x0C05,
    OBJ_PLS0C_06 = 0x0C06,
    OBJ_SHL0C_00 = 0x0C00,
    OBJ_SHL0C_01 = 0x0C01,
    OBJ_SHL0C_02 = 0x0C02,
};

/* The hand point of the animation frame shown (hand_x, hand_y). */
void web_hand_set(PlayerWork* p);
/* The web angle's glide to the frame attack byte's target. */
void hwebthrow_dir_set(PlayerWork* p);

/* The web lines: each returns the objects made, 0 when refused. The grab line of the web
   throw (12 objects, the key list by kind, the segments shown at first), the hyper web
   throw's, the swing special's rope and the air swing's. */
s32 pls0c_02_set(PlayerWork* p, s32 count, s32 kind, s32 shown);
s32 pls0c_04_set(PlayerWork* p, s32 count, s32 kind);
s32 pls0c_05_set(PlayerWork* p, s32 count, s32 kind);
s32 pls0c_06_set(PlayerWork* p, s32 count, s32 kind);
void pls0c_02_main(Work* wk);
void pls0c_04_main(Work* wk);
void pls0c_05_main(Work* wk);
void pls0c_06_main(Work* wk);
/* The eight scraps of an opened cocoon (kinds 0 and 1); the number made. */
s32 pls0c_00_set(Work* creator, s32 kind);
void pls0c_00_main(Work* wk);

/* The effects of the moves: 0 the entrance flash, 1 the win pose's swinging web, 2 the
   taunt sign, 3 the thrown web. Null when the pool has none. */
Work* pls0c_03_set(PlayerWork* p, s32 kind);
void pls0c_03_main(Work* wk);
void pls0c_01_main(Work* wk);

/* The shots: the web ball (kind 0 on the ground, 1 in the air), the web throw's line tip,
   the hyper web throw's grab box. */
Work* shl0c_00_set(PlayerWork* p, s32 kind);
Work* shl0c_01_set(PlayerWork* p);
Work* shl0c_02_set(PlayerWork* p);
void shl0c_00_main(Work* wk);
void shl0c_01_main(Work* wk);
void shl0c_02_main(Work* wk);

/* The maximum's turn off a surface: the direction by the mask (0x30 off a wall, 0x10 off the
   floor or the ceiling); 1 for a dash exactly horizontal. */
s32 maximum_turn(PlayerWork* p, Local* l, u8 m);

/* Slot 21: the air web swing, every frame of the air dash. */
void pl0c_web_swing(PlayerWork* p);
} /* namespace pl0c */
} /* namespace GAME_NS */
