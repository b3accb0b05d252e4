/* The disc file table and the load queues: blocking reads, the two read queues, the
   sound-pack queue and the RAM-copy queue, and the load steps of the screens. */
#pragma once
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

extern const char* const file_name_tbl[FILE_MAX];
extern const u32 pl_data_adrs_tbl[PL_MAX];
extern const u32 pl_snd_adrs[PL_MAX];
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
void fight_load_start(s32 step);
void pl_data_req(PlayerWork* p);
void pl_data_req2(PlayerWork* p);
void pl_snd_req();
void sys_data_load();
} /* namespace GAME_NS */
