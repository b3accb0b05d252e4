/* Character 0x0E: what its moves, its web lines and its shots share, in the character's own
   namespace: the bytes of the character local area they talk through, the special-move
   numbers they watch, the object ids and the entries of the object files. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0e {
/* The character local area (the bytes the lines and the shots use). */
struct Local {                  /* 128 bytes */
    /*0x00*/ s8 rush_state;     /* 0 the rush web runs out, 1 its tip ended, -1 back */
    /*0x01*/ u8 web_blink;      /* the web hyper's flash */
    /*0x02*/ s8 web_catch;      /* the web hyper: 0 flying, 1 caught, -1 retracted */
    /*0x03*/ u8 web_hold;       /* the web hyper: 1 while the web holds on */
    /*0x04*/ s8 bite_state;     /* 0 the bites run, 1 the chain ended, -1 a link failed */
    /*0x05*/ s8 bite_hits;      /* bites left to the chain */
    /*0x06*/ s8 webthrow_state; /* 0 line out, 1 caught, 2 swinging, -1 missed or over */
    /*0x07*/ u8 b07;
    /*0x08*/ Cptr<PlayerWork> caught; /* the player the web hyper caught */
    /*0x0C*/ f32 hand_x, hand_y;      /* the hand point, from the fighter's position */
    /*0x14*/ f32 glide_target, glide_angle, glide_step; /* the angle glide */
    /*0x20*/ s8 swing_release;                          /* the air swing: 0 hanging, -1 released */
    /*0x21*/ u8 b21[0x5F];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, bite_hits) == 5 && offsetof(Local, webthrow_state) == 6 &&
              offsetof(Local, caught) == 8 && offsetof(Local, hand_x) == 0x0C &&
              offsetof(Local, hand_y) == 0x10 && offsetof(Local, glide_target) == 0x14 &&
              offsetof(Local, glide_step) == 0x1C && offsetof(Local, swing_release) == 0x20);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}

/* Special-move numbers the lines and shots watch. */
enum { SP_RUSH = 1, SP_WEBTHROW = 2, SP_WEB = 3, SP_BITE = 4 };

/* Object ids. */
enum : u16 {
    OBJ_PLS0E_00 = 0x0E00,
    OBJ_PLS0E_01 = 0x0E01,
    OBJ_PLS0E_02 = 0x0E02,
    OBJ_PLS0E_03 = 0x0E03,
    OBJ_PLS0E_04 = 0x0E04,
    OBJ_PLS0E_05 = 0x0E05,
    OBJ_PLS0E_06 = 0x0E06,
    OBJ_SHL0E_00 = 0x0E00,
    OBJ_SHL0E_01 = 0x0E01,
    OBJ_SHL0E_02 = 0x0E02,
    OBJ_SHL0E_03 = 0x0E03,
};
/* The wrapping web's kinds: the web, its second piece, a spark. */
enum { WRAP_WEB = 0, WRAP_PIECE = 1, WRAP_SPARK = 2 };

/* The hand point of the animation frame shown (hand_x, hand_y). */
void webthrow_ofs_set(PlayerWork* p);
/* The web angle's glide to the frame attack byte's target. */
void webthrow_ang_set(PlayerWork* p);

/* The web lines: each returns the objects made, 0 when refused. The web throw's grab line
   (10 objects, the key list by kind, the segments shown at first) and the air swing's rope. */
s32 pls0e_03_set(PlayerWork* p, s32 count, s32 kind, s32 shown);
s32 pls0e_05_set(PlayerWork* p, s32 count, s32 kind);
void pls0e_03_main(Work* wk);
void pls0e_05_main(Work* wk);
/* The wrapping web (kinds above) round the victim; null when the pool has none. */
Work* pls0e_04_set(PlayerWork* p, PlayerWork* victim, s32 kind);
void pls0e_04_main(Work* wk);

/* The effect objects: the claw trail (kind 0, claw 0 makes the other two) and the ground
   flash (kind 1); the rush web's links (1 made, 0 when the pool is short); the bite's ground
   web, its foot (kind 0) and first link (kind 1); the thrown web (kind 0) and the taunt's (1)
   and the tag-in landing's (2) sparks. */
Work* pls0e_00_set(PlayerWork* p, s32 kind, s32 claw);
s32 pls0e_01_set(PlayerWork* p);
Work* pls0e_02_set(PlayerWork* p, s32 kind);
Work* pls0e_06_set(PlayerWork* p, s32 kind);
void pls0e_00_main(Work* wk);
void pls0e_01_main(Work* wk);
void pls0e_02_main(Work* wk);
void pls0e_06_main(Work* wk);

/* The shots: the rush tip's attack box (following the rush web's link), the web hyper's four
   parts (4 made, 0 when refused), a bite of the chain (number 0-6 strikes), the web throw's
   line tip. */
Work* shl0e_00_set(Work* parent, PlayerWork* p);
s32 shl0e_01_set(PlayerWork* p);
Work* shl0e_02_set(Work* src, s32 number, PlayerWork* p);
Work* shl0e_03_set(PlayerWork* p);
void shl0e_00_main(Work* wk);
void shl0e_01_main(Work* wk);
void shl0e_02_main(Work* wk);
void shl0e_03_main(Work* wk);

/* Slot 21: the air web swing, every frame of the air dash. */
void pl0e_web_swing(PlayerWork* p);
} /* namespace pl0e */
} /* namespace GAME_NS */
