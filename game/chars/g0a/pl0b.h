/* Character 0x0B: what its move file and its object files share, in the character's own
   namespace: the character local area with the shield's link, the shield request and the
   special-move numbers. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/g0a/pl0b_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl0b {
/* The character local area. Bytes 0-3 and 12-13 are the shield's link: the record and its
   generation. Character 0x0A reads shield_req_state by its position. */
struct Local {                             /* 128 bytes */
    /*0x00*/ Cptr<Work> shield_ptr;        /* the shield, null until it is made */
    /*0x04*/ Cptr<PlayerWork> justice_foe; /* the opponent the justice holds */
    /*0x08*/ s16 appear_x;                 /* where the jump entrance lands */
    /*0x0A*/ s16 appear_y;                 /* the jump entrance's start height */
    /*0x0C*/ u16 shield_gen;               /* the shield's generation when it was made */
    /*0x0E*/ u8 shield_req_state;          /* 0 the shield follows, 1 away */
    /*0x0F*/ u8 shield_req_kind;           /* the variant of that state */
    /*0x10*/ u8 shield_now;                /* the shield's state, written by the shield */
    /*0x11*/ u8 cross_ready;               /* a cross pose's confetti has moved away */
    /*0x12*/ u8 hcharge_hit;               /* 0xFF once a hyper charge hit connected */
    /*0x13*/ u8 pad13;
    /*0x14*/ u8 hits_left;    /* a multi-hit move's count; bit 7 until its first trigger */
    /*0x15*/ s8 shield_guard; /* the charges' shot guard: 1 special, -1 hyper, 0 off */
    /*0x16*/ u8 rest[106];
};
static_assert(sizeof(Local) == 128);
static_assert(offsetof(Local, justice_foe) == 4 && offsetof(Local, appear_x) == 8 &&
              offsetof(Local, appear_y) == 10 && offsetof(Local, shield_gen) == 12 &&
              offsetof(Local, shield_req_state) == 14 && offsetof(Local, shield_req_kind) == 15 &&
              offsetof(Local, shield_now) == 16 && offsetof(Local, cross_ready) == 17 &&
              offsetof(Local, hcharge_hit) == 18 && offsetof(Local, hits_left) == 20 &&
              offsetof(Local, shield_guard) == 21);
inline Local* local(Work* p)
{
    return reinterpret_cast<Local*>(static_cast<PlayerWork*>(p)->tlocal);
}
/* The shield's link as the kit reads it: the record at 0, its generation at 12. */
ChrLink shield_link(const Local* l);
/* The shield, or null when none lives. */
Work* shield_get(const Local* l);

/* A shield request: accepted (0) while the shield follows, else refused with the state it
   is in. */
s32 shield_req(Local* l, u8 state, u8 kind);

/* The justice's hold test: a falling opponent is held at its hold height and the strike
   follows (in the cabinet, on the next frame). */
void justice_em_land(PlayerWork* p, PlayerWork* v);
/* The justice's strike phase. */
void justice_strike_now(PlayerWork* p);

/* Object ids. */
enum : u16 {
    OBJ_SHL0B_00 = 0x0B00, /* list 2 */
    OBJ_SHL0B_01 = 0x0B01, /* list 2 (or 1) */
    OBJ_PLS0B_00 = 0x0B00, /* lists 3 and 4 */
    OBJ_PLS0B_01 = 0x0B01, /* list 3 */
};

/* A shield frame record: of the shield block of the character file, picked by the frame key
   (frame bytes 16-17). */
struct ShieldRec {     /* 16 bytes */
    /*0x00*/ s16 x, y; /* design units */
    /*0x04*/ s8 sort;
    /*0x05*/ u8 layers;      /* the record places the layers */
    /*0x06*/ u8 no;          /* animation of set 26 */
    /*0x07*/ u8 frame;       /* its start frame */
    /*0x08*/ s8 layer[2][4]; /* x, y, sort, pad */
};
static_assert(sizeof(ShieldRec) == 16);
/* The record of a frame key, or null: no block, or a key past its records. */
const ShieldRec* shield_rec(const PlayerWork* o, u32 key);
/* The frame key of the frame a work shows. */
u16 owner_key(const Work* o);
/* Places wk at an offset (design units) from o, turned with o's rotation about its pivot. */
void shield_place(Work* wk, const Work* o, s32 ofs_x, s32 ofs_y);

/* The shield (shl0b_00.cpp) and its two layers (shl0b_01.cpp). */
void shl0b_00_main(Work* wk);
void shl0b_01_set(Work* shield);
void shl0b_01_set2(Work* shield);

/* The effects (pls0b_00.cpp): kind k, variant v, on the owner (list 3, or list 4 for set3)
   or made by the shield (set2, its owner's). Null when the pool has none left. */
Work* pls0b_00_set(PlayerWork* p, u8 k, u8 v);
Work* pls0b_00_set3(PlayerWork* p, u8 k, u8 v);
Work* pls0b_00_set2(Work* parent, u8 k, u8 v);
void pls0b_00_main(Work* wk);
enum { FX_KINDS = 11 };
/* The jump entrance's flying emitter (kind 0) with its nine trail pieces, and its puffs
   (kind 2) (pls0b_01.cpp). */
Work* pls0b_01_set(PlayerWork* p, u8 k, u8 v);
void pls0b_01_main(Work* wk);

/* Special-move numbers: the index of the special-move table. */
enum {
    SP_SLASH = 0,
    SP_STARS = 1,
    SP_CARTWHEEL = 2,
    SP_CHARGE = 3,
    SP_CHOUHATSU = 4,
    SP_HSTARS = 5,
    SP_JUSTICE = 6,
    SP_HCHARGE = 8,
    SP_SNAPBACK = 14,
    SP_COUNT = 15,
};
} /* namespace pl0b */
} /* namespace GAME_NS */
