/* The arcade build's cartridge: its file table, the blocking reads of its files and the
   start-up state those reads share with the main loop. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
struct StreamRow {     /* 8 bytes: one file of the cartridge */
    /*0x00*/ u32 rom;  /* ROM offset; bit 31: packed data */
    /*0x04*/ u32 size; /* bytes; a packed file's read writes (size & ~31) + 32 */
};
static_assert(sizeof(StreamRow) == 8);

enum {
    STREAM_ROWS = 834,
    FILE_DRIVER = 0,
    FILE_FONT = 1, /* the strip font's textures */
    FILE_SPRITE = 2,
    FILE_PACK = 63, /* + character: its sound pack */
    FILE_MUSIC = 124,
    FILE_NAME = 141,    /* + n: a name picture in the opening pictures' block */
    FILE_PL_DATA = 197, /* + character: its data block */
    FILE_FACE = 256,    /* + character: its face pictures */
    FILE_EFKY_POL = 787,
    FILE_EFKY_TEX = 788,
    FILE_DM07_POL = 819,
    FILE_DM07_TEX = 820,
    FILE_COM_POL = 813, /* the common screen models and textures */
    FILE_COM_TEX = 814,
};
static constexpr u32 STREAM_PACKED = 0x80000000u;

/* The resident block: the characters' packed animation blocks, read whole at start-up. */
constexpr u32 RESIDENT_ROM = 0x250000, RESIDENT_ADRS = 0x0DD00000, RESIDENT_SIZE = 0xF0000;

/* The table this program lays its files out by, and its identity in a set's header. */
extern const StreamRow* const stream_tbl; /* STREAM_ROWS rows */
extern const u32 stream_tbl_id;
/* The table in use: the set's own, or stream_tbl for a set of this program's layout; null
   while neither was found. */
extern Cptr<const StreamRow> file_tbl;
/* Non-zero while a blocking cartridge read runs. */
extern u8 rom_dma_flag;
/* The board's system-flag record: region, attract sound, 0, display type. */
extern Cptr<u32> sys_flag;

/* Chooses the table in use (once): null when the set has none this program can use. */
const StreamRow* file_tbl_get();
/* The bytes row n may write at its place, and whether it lies in the cartridge and fits
   them; a row that does not is logged. */
u32 file_room(s32 n);
s32 file_row_ck(s32 n);
} /* namespace GAME_NS */
