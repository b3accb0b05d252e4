/* The disc file table and the load queues: blocking reads, the two read queues, the
   sound-pack queue and the RAM-copy queue, and the load steps of the screens. */
#pragma once
#include "game/data_block.h"
#include "game/pl_main.h"

namespace GAME_NS {
enum { FILE_MAX = 712 };

/* Request kinds of the read queues. */
enum { DMA_READ = 0, DMA_COPY = 0xFFFF };

struct DmaReq {        /* 8 bytes */
    /*0x00*/ u16 kind; /* 0 read, 1-6 a voice pack of that slot, 0xFFFF a RAM copy */
    /*0x02*/ u16 file; /* file number; for a copy the source data slot */
    /*0x04*/ u32 adrs; /* destination; for a copy the destination data slot */
};
static_assert(sizeof(DmaReq) == 8);

/* Where the select and credit pictures go: the first three data slots or the last three. */
constexpr u32 PIC_BASE0 = 0x0C420000, PIC_BASE1 = 0x0C810000;
constexpr u32 FACE_SIZE = 0x8000; /* one face-picture file */

extern const char* const file_name_tbl[FILE_MAX];
extern const u32 pl_data_adrs_tbl[PL_MAX];
extern const u32 pl_snd_adrs[PL_MAX];
/* Each player slot's face-picture place, and the places the face pictures are read to
   while the select pictures lie in the last three data slots (0) or the first three (1),
   and for the joining side (2). */
extern const u32 pic_adrs_tbl[PL_MAX], pic_adrs0_tbl[PL_MAX], pic_adrs1_tbl[PL_MAX],
    pic_adrs2_tbl[PL_MAX];
extern u32 pl_data_size[PL_MAX]; /* bytes read into each character-data slot */
extern u8 load_side, load_side_req;
extern s32 load_speed, load_cpu;

s32 file_load(s32 n, void* adrs, s32 mode);
s32 file_load2(s32 n, void* adrs, s32 mode);
s32 file_load3(s32 n, void* adrs, s32 mode);
s32 file_read(const char* name, void* adrs);
void thd_file_load(s32 n, void* adrs);
void adx_wait();
void adx_wait2();
void dma_req(u16 kind, u16 file, u32 adrs);
void dma_req2(u16 kind, u16 file, u32 adrs);
void snd_req(u16 kind, u32 adrs, u16 slot);
void copy_req(u32 src, u32 dst, u32 size);
void load_main();
s32 load_ck();
void load_init();
void load_init2();
void load_stop();
void load_stop2();
void load_side_set(u8 mask);
void load_speed_set(s32 n);
void pl_data_no_init(s32 side);
/* The character a player's files are loaded for: its select choice. */
u8 load_chr(const PlayerWork* p);
void fight_load_start(s32 step);
void pl_data_req(PlayerWork* p);
void pl_data_req2(PlayerWork* p);
void pl_snd_req();
void sys_data_load();

/* What was last read or copied to each address, for the checks of the files read there; size
   0 is a free entry, LOAD_EMPTY the mark of a file of no bytes read there. Each build's
   load_size_get and load_size_set read and keep it; load_size_put adds an entry, giving up
   the one after the entry last written when the table is full. */
struct LoadSize {
    u32 adrs, size;
};
enum { LOAD_SIZE_MAX = 64 };
constexpr u32 LOAD_EMPTY = 0xFFFFFFFFu;
extern LoadSize load_size_tbl[LOAD_SIZE_MAX];
void load_size_put(u32 adrs, u32 size);

/* The bytes last read or copied to adrs (0 when nothing known is there), and recording
   them; the file at a data slot's address is that slot's pl_data_size. */
u32 load_size_get(u32 adrs);
void load_size_set(u32 adrs, u32 size);
/* Whether the last file read to adrs had no bytes (what lies there is stale), until
   something else is read or copied there. */
bool load_empty(u32 adrs);
/* A RAM copy done at once; the bytes known at src go with it. */
void load_copy(u32 dst, u32 src, u32 size);
/* The disc file whose bytes, as last read or copied, lie at at (its start in *start), or
   null: for the messages about damaged data, which name the file. load_name_set records a
   file read or copied to adrs, and forgets the files it lands on (name null: only that). */
const char* load_name_of(u32 at, u32* start);
void load_name_set(u32 adrs, u32 size, const char* name);
/* Makes the offsets of a table of 16-byte records (the word at byte 8 of each, counted from
   the table's start) addresses, up to the first offset of 0 or less; the table lies in size
   bytes. A table that points outside them or has no end is cut there so that a descriptor
   walk stops. name names the file in the log (an empty one was named by its read). */
void load_rec_reloc(u8* tbl, u32 size, const char* name);
/* Ends the game on a file it cannot read or use. */
[[noreturn]] void load_exit();
} /* namespace GAME_NS */
