/* The arcade build's card service at start-up and once a frame: the home service's start,
   then the cabinet's points, operating time and unlocks from the bookkeeping record; each
   frame the operating time, and the card mount only when the cabinet uses cards. With the
   operator's card mode off every drive check answers -1. */
#include "game/book.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
enum { EXEC_FREE_MIN = 50, SAVE_FREE_SYS = 6, SAVE_FREE_NET = 5, SAVE_FREE_ALL = 11 };

void vms_init()
{
    vms_start();
    Sys->unlock[0] |= book.unlock_a;
    Sys->unlock[1] |= book.unlock_b;
    Sys->unlock[2] = book.unlock2_a;
    Sys->unlock[3] = book.unlock2_b;
    vms_point.point = (s32)book.points;
    vms_point.time_cnt = book.time_count;
    point_lv_set();
}

/* The mount itself waits for card operations and cartridge reads. */
void vms_check()
{
    play_time_ck();
    if (Sys->vms_mode != 0) vms_mount_next();
}

s32 vms_cards_off()
{
    return Sys->vms_mode == 0;
}

static bool seen(const VmsDrive& d)
{
    return d.state == VMS_ST_CONNECTED || d.state == VMS_ST_MOUNTED;
}

/* The drives whose record says yes; -1 with the cards off or a drive awaiting its mount. */
static s32 ports_mask(bool (*yes)(const VmsDrive&))
{
    if (vms_check_unit() < 0) return -1;
    s32 mask = 0;
    for (s32 drive = 0; drive < VMS_DRIVES; drive++)
        if (seen(vms_slot[drive]) && yes(vms_slot[drive])) mask |= 1 << drive;
    return mask;
}

s32 vms_ports_ck6()
{
    return ports_mask([](const VmsDrive& d) { return d.free_blocks >= EXEC_FREE_MIN; });
}

/* Room for a save: with the system file there, the network file or 6 free blocks; without
   it, the network file and 5 free blocks, or 11 free blocks. */
s32 vms_ports_save_ck()
{
    return ports_mask([](const VmsDrive& d) {
        const bool net = d.net_file == VMS_FILE_PRESENT;
        if (d.sys_file == VMS_FILE_PRESENT) return net || d.free_blocks >= SAVE_FREE_SYS;
        return (net && d.free_blocks >= SAVE_FREE_NET) || d.free_blocks >= SAVE_FREE_ALL;
    });
}
} /* namespace GAME_NS */
