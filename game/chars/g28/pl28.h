/* Character 0x28: what its move file and its object files share, in the character's own
   namespace: the character local area, the special-move numbers, the objects' kinds and own
   words, and the object files' entries. */
#pragma once
#include "game/chars/chars.h"
#include "game/chars/common/chr_com.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g28/pl28_dat.h"

#include <cstddef>

namespace GAME_NS {
namespace pl28 {
/* The character local area. */
struct Local {              /* 128 bytes */
    /*0x00*/ u8 royal_miss; /* the royal hyper's glow card could not be made: the move does
                               its work */
    /*0x01*/ u8 rest[127];
};
static_assert(sizeof(Local) == 128 && offsetof(Local, royal_miss) == 0x00);
inline Local* local(PlayerWork* p)
{
    return reinterpret_cast<Local*>(p->tlocal);
}

/* Special-move numbers: the index of sp_atck_jmp. */
enum {
    SP_T_KICK = 0,
    SP_CARD = 1,
    SP_TRICK = 2,
    SP_SLASH = 3,
    SP_STRIKE = 4,
    SP_ROYAL = 5,
    SP_CHOUHATSU = 6,
    SP_ESCAPE = 7,
    SP_SLASH2 = 8,
    SP_JCARD = 9,
    SP_EXPLOSION = 10,
    SP_EXPLOSION_F = 14,
    SP_CROUCH_HP = 15,
    SP_SNAPBACK = 16,
    SP_MOVES = 17,
};

/* Object ids. */
enum : u16 { OBJ_CARD = 0x2800, OBJ_HAIL = 0x2801 };

/* The kinds of shl28_00. */
enum {
    K_ROYAL_PAIR = 0,
    K_SHOWER_CARD = 1,
    K_GLOW = 2,
    K_SHOWER = 3,
    K_CARD = 4,
    K_PART = 5, /* + card_mode: 5 ground, 6 air, 7 trick */
    K_PART_AIR = 6,
    K_PART_TRICK = 7,
    K_FALL_CARD = 8,
    K_GLOW_CARD = 9,
    K_FLASH = 10,
    K_KINDS = 11,
};
/* The hand glow's poses. */
enum { POSE_CARD = 0, POSE_AIR = 1, POSE_TRICK = 2, POSE_THROW = 3, POSE_ROYAL = 4 };
/* The card maker's modes. */
enum { CARD_GROUND = 0, CARD_AIR = 1, CARD_TRICK = 2 };
/* The kinds of shl28_01. */
enum { H_HEAD = 0, H_SEG = 1, H_PILLAR = 2, H_SPAWNER = 3, H_KINDS = 4 };

enum { HAIL_SEGS = 7 };
/* The own words of shl28_00's and shl28_01's objects (over lw, 32 bytes). */
struct CardWords {          /* 32 bytes */
    /*0x00*/ ChrObjWords w; /* the kit's words: the owner's animation at the creation */
    /*0x04*/ u8 own_char;   /* the owner's character */
    /*0x05*/ u8 pose;       /* the hand glow's and the royal pair's variant */
    /*0x06*/ u16 card_mode; /* the card maker's: CARD_ */
    /*0x08*/ u8 alive;      /* the shower maker's cards alive */
    /*0x09*/ u8 bursts;     /* ... and cards still to burst */
    /*0x0A*/ u8 slow_skip;  /* the chain head's: this frame the slow motion holds */
    /*0x0B*/ u8 part_cnt;   /* the chain head's segments made */
    /*0x0C*/ f32 fix_ofs_x; /* the glow card's x offset from its owner */
    /*0x10*/ u16 step_ptr;  /* the spawner's next pair of shl28_01_step_tbl */
    /*0x12*/ u16 pad;
    /*0x14*/ ChrLink head; /* a hail segment's chain head */
    /*0x1C*/ u32 rest;
};
static_assert(sizeof(CardWords) == 32 && offsetof(CardWords, own_char) == 0x04 &&
              offsetof(CardWords, pose) == 0x05 && offsetof(CardWords, card_mode) == 0x06 &&
              offsetof(CardWords, slow_skip) == 0x0A && offsetof(CardWords, part_cnt) == 0x0B &&
              offsetof(CardWords, fix_ofs_x) == 0x0C && offsetof(CardWords, step_ptr) == 0x10 &&
              offsetof(CardWords, head) == 0x14);
inline CardWords* card_w(Work* wk)
{
    return chr_lw<CardWords>(wk);
}
/* The chain head's links to the segments it made (over the matrix of its list-1 record, 64
   bytes): a segment that ended and whose record went to a stranger no longer answers. */
struct HeadLinks { /* 56 bytes */
    /*0x00*/ ChrLink seg[HAIL_SEGS];
};
static_assert(sizeof(HeadLinks) == 56);

/* The objects. Each returns the new object, or null when the pool has none. */
Work* shl28_00_set(PlayerWork* p, u8 kind);
Work* shl28_00_part_set(Work* maker);
Work* shl28_01_set(PlayerWork* p, u8 kind);
Work* shl28_01_part_set(Work* parent, u8 kind);
void shl28_00_main(Work* wk);
void shl28_00_ex_main(Work* wk);
void shl28_01_main(Work* wk);
void pls28_00_main(Work* wk);
} /* namespace pl28 */
} /* namespace GAME_NS */
