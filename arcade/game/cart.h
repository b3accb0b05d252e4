/* The arcade build's cartridge: its file table, the blocking reads of its files and the
   start-up state those reads share with the main loop, the fight's load queues and the
   binding of a loaded character to its player. */
#pragma once
#include "game/game.h"
#include "game/pl_main.h"
#include "game/sprite.h"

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

/* While on, a read into the player slots may fill them all: the ranking's reads of its
   characters' data files (load_area). */
void load_area_slots_whole(s32 on);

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

/* ---- the load queues ---- */

enum {
    LOAD_QUEUE = 128,  /* entries of each queue; one is kept free */
    LOAD_BLOCK = 2048, /* bytes of a read for each unit of the frame's budget */
    /* what a queued read brings */
    LOAD_PL_DATA = 0,
    LOAD_PACK = 1,
    LOAD_STG_OBJ = 2,
    LOAD_STG_DATA = 3,
    /* words of the load log */
    LOG_FRAMES = 0, /* frames of the current load */
    LOG_PACK = 1,   /* the last pack open's result */
    LOG_DONE = 4,   /* the frame count at which the load finished */
    LOAD_LOG_WORDS = 8,
    LOAD_LOG_LIST = 10, /* the pushed log: newest first */
    STAGES = 9,
};
/* The place of a player slot's unpacked animation block: behind its data, up to the slot's
   end. Its last 0x8000 bytes are the face-picture place, which the team presentation and the
   gauge have read by the time the fight binds the data. */
constexpr u32 PL_ANIM_OFS = 0x130000;
constexpr u32 PL_SLOT_SIZE = 0x150000;
constexpr u32 PL_PIC_OFS = 0x148000;

struct LdCtrl {                 /* 12 bytes: the loads' control */
    /*0x00*/ u8 active;         /* a load runs */
    /*0x01*/ u8 dma_rd, dma_wr; /* the read queue's read and write entries */
    /*0x03*/ u8 dma_busy;
    /*0x04*/ u8 snd_busy;
    /*0x05*/ u8 snd_rd, snd_wr; /* the sound queue's */
    /*0x07*/ u8 pad;
    /*0x08*/ s32 speed; /* the frame's budget is 15000 / speed units */
};
static_assert(sizeof(LdCtrl) == 12);

struct LoadReq {       /* 24 bytes: one queued read */
    /*0x00*/ u8 state; /* 1 waiting */
    /*0x01*/ u8 phase;
    /*0x02*/ u8 type;         /* LOAD_PL_DATA ... LOAD_STG_DATA */
    /*0x03*/ u8 slot;         /* the player slot of a sound pack */
    /*0x04*/ u32 remain;      /* bytes still to read */
    /*0x08*/ u32 rom, dest;   /* where the next part comes from and goes to */
    /*0x10*/ u32 rom0, dest0; /* and where the first did */
};
static_assert(sizeof(LoadReq) == 24);

struct SndLoadReq {    /* 16 bytes: one step of the sound queue */
    /*0x00*/ u8 state; /* 1 waiting */
    /*0x01*/ u8 phase; /* 1 done */
    /*0x02*/ u8 type;  /* 0 frees a bank, 1 opens a pack into it */
    /*0x03*/ u8 zero;
    /*0x04*/ u32 row; /* the pack's file, for the log */
    /*0x08*/ u32 src; /* the pack in RAM */
    /*0x0C*/ u32 bank;
};
static_assert(sizeof(SndLoadReq) == 16);

extern LdCtrl ld_ctrl;
extern LoadReq dma_req_buf[LOAD_QUEUE];
extern SndLoadReq snd_req_buf[LOAD_QUEUE];
extern u32 load_log[LOAD_LOG_WORDS], load_log_list[LOAD_LOG_LIST];
extern u32 load_size, load_total;    /* the last read step's bytes and the load's so far */
extern const u16* const pl_file_tbl; /* character -> its data file */
extern SprSet* const spr_set_buff_tbl[PL_MAX];
extern u32 pl_anim_size[PL_MAX]; /* the unpacked animation block's bytes, by slot */

void load_start();
/* Queues a plain read of size bytes: the entry, or null (logged) when the queue is full. */
LoadReq* dma_req(u8 type, u32 rom, u32 dest, u32 size);
/* Queues a bank's free (type 0) or the open of the pack of file row (1); null (logged) when
   the queue is full. */
SndLoadReq* snd_req(u8 type, u32 src, u32 bank, u32 row);
/* The fight's files: the players' sound packs (each character once), their data (every
   slot) and the stage's two files. */
void pl_snd_req();
void pl_data_req();
void stg_load_req();
/* Binds the character data loaded into slot to a player record: its block pointers, its
   palette and its animation block; bad data shows the cartridge error screen. */
void pl_data_set(PlayerWork* p, s32 slot);
void load_log_put(u32 value, s32 index);
void load_log_set(u32 value);

/* Chooses the table in use (once): null when the set has none this program can use. */
const StreamRow* file_tbl_get();
/* The bytes row n may write at its place, and whether it lies in the cartridge and fits
   them; a row that does not is logged. */
u32 file_room(s32 n);
s32 file_row_ck(s32 n);
} /* namespace GAME_NS */
