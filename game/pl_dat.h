/* The layout of a character's data file ("PLxx_DAT.BIN") as this program writes it, shared
   by the game and the test toolkit that builds such files. The file opens with 14 u32
   offsets from its start, one per block; a block ends at the next higher offset of the
   header, the last at the end of the file, and of two blocks at one offset the earlier in
   the header is empty. The palettes, the animation block and the CPU banks keep their
   entries; the entries of the others are this program's own order, and a file that keeps
   them in another is read by what its blocks hold (pl_blk_find). */
#pragma once
#include "platform/types.h"
enum PlDatBlock {
    PLDAT_HITSET = 0, /* hit-box sets */
    PLDAT_BOX = 1,    /* boxes: at least PLDAT_BOX_MIN of them */
    PLDAT_PAL = 2,    /* palettes: colours 0-5 x 256 bytes, the special rows after them */
    PLDAT_ATCK = 3,   /* attack records */
    PLDAT_THROW = 4,  /* throw positions */
    PLDAT_ANIM = 5,   /* the animation block: the sprite-transform rows, then the sets */
    PLDAT_FRAME = 6,  /* sprite frame table: offsets counted from the table */
    PLDAT_TILE = 7,   /* sprite tile table: offsets counted from the table */
    PLDAT_SHIELD = 8, /* character 0x0B's shield frame records (16 bytes); absent (0) else */
    PLDAT_CPU0 = 9,   /* the CPU opponent's script banks 0-4 */
    PLDAT_COUNT = 14,
};

constexpr u32 PLDAT_HEADER = 4 * PLDAT_COUNT;
constexpr u32 PLDAT_MAX = 0x150000; /* the size of a character-data slot */
constexpr u32 PLDAT_BOX_SIZE = 8;
constexpr u32 PLDAT_BOX_MIN = 256;
constexpr u32 PLDAT_COLOURS = 6;
constexpr u32 PLDAT_PAL_COLOUR = 256;   /* bytes of one colour choice: 8 rows of 16 */
constexpr u32 PLDAT_PAL_SPECIAL = 1536; /* the special palettes start here (row 48) */
constexpr u32 PLDAT_ATCK_SIZE = 28;
constexpr u32 PLDAT_ATCK_COUNT = 128;
constexpr u32 PLDAT_THROW_SIZE = 1024;
constexpr u32 PLDAT_THROW_COUNT = 59;
constexpr u32 PLDAT_SET_TABLE = 0x100;    /* offset of the set table in the animation block */
constexpr u32 PLDAT_SET_TABLE_34 = 0x200; /* ... for character 0x34 */
constexpr u32 PLDAT_CPU_BANKS = 5;
constexpr u32 PLDAT_SHIELD_SIZE = 16;
constexpr u32 PLDAT_HITSET_SIZE = 16;
constexpr u32 PLDAT_ATCK_ANGLES = 32; /* attack byte 8: the blow angle */
constexpr u32 PLDAT_ATCK_POWERS = 16; /* attack byte 9: the push and blow power */

/* A character's face pictures ("PLxx_FAC.BIN"): PLFAC_PICTURES u32 offsets from the file
   start, one per picture (0-3), each picture packed in the word LZ (lz_unpack16). The whole
   file is at most PLFAC_MAX bytes: it is copied into a picture place of that size. */
constexpr u32 PLFAC_PICTURES = 4;
constexpr u32 PLFAC_MAX = 0x8000;
