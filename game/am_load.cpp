/* The disc file table and the load queues. */
#include "game/am_load.h"

namespace GAME_NS {
const char* const file_name_tbl[FILE_MAX] = {};
const u32 pl_data_adrs_tbl[PL_MAX] = {0x0C420000, 0x0C810000, 0x0C570000,
                                      0x0C960000, 0x0C6C0000, 0x0CAB0000};
const u32 pl_snd_adrs[PL_MAX] = {0x0CC00000, 0x0CC30000, 0x0CC60000,
                                 0x0CC90000, 0x0CCC0000, 0x0CCF0000};
GAME_VAR u32 pl_data_size[PL_MAX];
GAME_VAR u8 load_side, load_side_req;
GAME_VAR s32 load_speed, load_cpu;

s32 file_load(s32, void*, s32)
{
    return 0;
}
s32 file_load2(s32, void*, s32)
{
    return 0;
}
s32 file_load3(s32, void*, s32)
{
    return 0;
}
s32 file_read(const char*, void*)
{
    return 0;
}
void thd_file_load(s32, void*) {}
void adx_wait() {}
void adx_wait2() {}
void dma_req(u16, u16, u32) {}
void dma_req2(u16, u16, u32) {}
void snd_req(u16, u32, u16) {}
void copy_req(u32, u32, u32) {}
void load_main() {}
s32 load_ck()
{
    return 1;
}
void load_init() {}
void load_init2() {}
void load_stop() {}
void load_stop2() {}
void load_side_set(u8 mask)
{
    load_side = mask;
}
void load_speed_set(s32 n)
{
    load_speed = n ? n : 1024;
}
void pl_data_no_init(s32) {}
void fight_load_start(s32) {}
void pl_data_req(PlayerWork*) {}
void pl_data_req2(PlayerWork*) {}
void pl_snd_req() {}
void sys_data_load() {}
} /* namespace GAME_NS */
