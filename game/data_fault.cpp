/* The log of faults found in the game's data: each message once for each block, until the
   next screen's set-up resets it. */
#include "game/data_block.h"

#include "game/am_load.h"
#include "game/pl_main.h"
#include "platform/log.h"

namespace GAME_NS {
enum { FAULT_MAX = 32 };

/* The faults logged since the last reset: message and block. */
struct DataFault {
    const char* what;
    u32 block;
};
static GAME_VAR DataFault fault_buf[FAULT_MAX];
static GAME_VAR s32 fault_cnt;

void data_fault(const char* what, u32 block)
{
    for (s32 i = 0; i < fault_cnt; i++)
        if (fault_buf[i].what == what && fault_buf[i].block == block) return;
    if (fault_cnt >= FAULT_MAX) return;
    fault_buf[fault_cnt++] = {what, block};
    const DataBlock b = data_block(block);
    if (b.slot >= 0)
        host_log("%s (character data of slot %d, offset %u)", what, b.slot,
                 block - pl_work[b.slot].data_base.addr());
    else if (u32 start = 0; const char* name = load_name_of(block, &start))
        host_log("%s (%s, offset %u)", what, name, block - start);
    else
        host_log("%s (data at %08X)", what, block);
}

void data_fault_reset()
{
    fault_cnt = 0;
}
} /* namespace GAME_NS */
