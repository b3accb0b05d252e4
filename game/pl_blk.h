/* Which entry of a character data header holds which block. The palettes, the animation
   block and the CPU banks keep their entries; every other block is told by the shape of its
   records (pl_blk.cpp says how), so that a file whose blocks come in another order than this
   program writes them is read as well. */
#pragma once
#include "game/pl_dat.h"
#include "game/pl_main.h"

namespace GAME_NS {
/* A header of cnt u32 block offsets opening the size bytes at data; in this program's own
   order entry e holds block first + e. The blocks in the mask fixed (bit = PlDatBlock) keep
   their own entries; anim_base is the set table's offset in the animation block; outside
   names the data in the message of a block outside it ("the file"). */
struct PlBlkHead {
    const u8* data;
    u32 size;
    u32 first, cnt;
    u32 fixed;
    u32 anim_base;
    const char* outside;
};

/* The blocks a whole character data file keeps at their own entries. */
constexpr u32 PLBLK_FILE_FIXED = 1u << PLDAT_PAL | 1u << PLDAT_ANIM | 0x1Fu << PLDAT_CPU0;

enum PlBlkFit {
    PLBLK_OWN,   /* this program's order fits */
    PLBLK_MOVED, /* it does not, and exactly one other order does: that one */
    PLBLK_NONE,  /* no order fits */
    PLBLK_MANY,  /* several orders fit, this program's not among them */
};

/* The blocks found, by PlDatBlock (first .. first + cnt - 1): offset from the data's start,
   length (0 for an absent block) and the header entry that holds the block. why: with
   PLBLK_NONE what is wrong with the blocks in this program's order, with PLBLK_MANY the blocks
   that could not be told apart, with PLBLK_MOVED which entries hold which blocks. */
struct PlBlkFound {
    u32 ofs[PLDAT_COUNT];
    u32 len[PLDAT_COUNT];
    u8 ent[PLDAT_COUNT];
    char why[320];
};

s32 pl_blk_find(const PlBlkHead& h, PlBlkFound* f);

/* The blocks of each character-data slot's file as its load found them: console address and
   length by PlDatBlock, address 0 for an absent block. */
struct PlBlkSlot {
    u32 adrs[PLDAT_COUNT];
    u32 len[PLDAT_COUNT];
};
extern PlBlkSlot pl_blk_tbl[PL_MAX];
/* Notes the blocks found in a header whose data lie at console address base. */
void pl_blk_set(s32 slot, u32 base, const PlBlkHead& h, const PlBlkFound& f);
} /* namespace GAME_NS */
