/* The card executable's data block in the home build: built from the records before the
   block is written back to the card, and taken into the records when the load task reads
   it. */
#include "game/attract.h"
#include "game/system.h"
#include "game/vms_data.h"

#include <cstring>

namespace GAME_NS {
/* Bits 24-26 of unlock words 0 and 2 stand for no item. */
static constexpr u32 NO_ITEM_BITS = 0x07000000u;

static void items_mark(u32 first, u32 second, u32 skip, u8 flag)
{
    for (s32 n = 0; n < 32; n++) {
        if ((first & ~skip) >> n & 1) vms_exec_flag_set(flag, n);
        if (second >> n & 1) vms_exec_flag_set(flag, 32 + n);
    }
}

u8 vms_exec_data_make(s32 block)
{
    VmsExecData* b = vms_exec_block(block);
    memcpy(b->item, vms_unlock_tbl, VMS_ITEMS);
    /* quirk: the items are marked in block 0 whichever block is built; the tasks build
       block 0 only */
    items_mark(Sys->unlock[0], Sys->unlock[1], NO_ITEM_BITS, ITEM_FLAG_A);
    items_mark(Sys->unlock[2], Sys->unlock[3], NO_ITEM_BITS, ITEM_FLAG_B);
    const CsSecretWork& cs = cs_secret_work;
    b->extras = vms_work.extras;
    b->level = cs.level;
    b->progress = cs.progress;
    b->page = cs.page;
    vms_digits_put(b->net_cnt1, cs.net_cnt1);
    vms_digits_put(b->net_cnt2, cs.net_cnt2);
    b->net_play = cs.net_play;
    b->play_time[0] = cs.hour;
    b->play_time[1] = cs.minute;
    b->play_time[2] = cs.second;
    vms_digits_put(b->play_point, cs.play_point);
    vms_digits_put(b->cnt_a, cs.cnt_a);
    vms_digits_put(b->vs_point, cs.vs_point);
    vms_digits_put(b->link_cnt, cs.link_cnt);
    b->play_end = Sys->arcade_clear;
    b->region = Sys->region;
    b->sum = vms_sum_b(block);
    return b->sum;
}

s32 vms_card_read(s32 block)
{
    vms_card_open_get(block);
    const VmsExecData* b = vms_exec_block(block);
    for (int i = 0; i < 4; i++) Sys->unlock[i] = vms_work.unlock[i];
    Sys->arcade_clear = b->play_end;
    CsSecretWork& cs = cs_secret_work;
    cs.level = b->level;
    cs.progress = b->progress;
    cs.page = b->page;
    cs.net_cnt1 = vms_digits_get(b->net_cnt1);
    cs.net_cnt2 = vms_digits_get(b->net_cnt2);
    cs.net_play = b->net_play;
    cs.hour = b->play_time[0];
    cs.minute = b->play_time[1];
    cs.second = b->play_time[2];
    cs.play_point = vms_digits_get(b->play_point);
    cs.cnt_a = vms_digits_get(b->cnt_a);
    cs.vs_point = vms_digits_get(b->vs_point);
    cs.link_cnt = vms_digits_get(b->link_cnt);
    vms_load_check();
    return 1;
}
} /* namespace GAME_NS */
