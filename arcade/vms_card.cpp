/* The cabinet's memory cards: which sides have a card in their sockets, the read of a side's
   card a frame at a time (its data block, checked by its sum, its unlocks and points taken,
   the block written back when the operator allows), and a removed card waited for. The
   block is the home game's; its values are brought into range before use, since a card is
   anybody's. */
#include "game/vms_card.h"

#include "game/book.h"
#include "game/system.h"
#include "game/vms_data.h"

namespace GAME_NS {
GAME_VAR VmsCardWork vms_card_w;

enum { CARD_PADS = 2 }; /* the card mode of two sockets a side */
static constexpr s32 DIGITS_MAX = 9999, LEVEL_TOP = 99, PROGRESS_TOP = 99;

static u32 bit(s32 drive)
{
    return 1u << drive;
}

static bool gone(s32 drive)
{
    return vms_slot[drive].state == VMS_ST_EMPTY;
}

/* The cabinet keeps the card's block as it was read: nothing is built before a write-back. */
u8 vms_exec_data_make(s32)
{
    return 0;
}

static u16 digits_read(const u8* in)
{
    const u16 v = vms_digits_get(in);
    return v > DIGITS_MAX ? (u16)DIGITS_MAX : v;
}

/* Unlocks into the card words of the work, the link counter, the points both ways; the
   block's own counters and level grow by the card's points and its sum is made again, so
   that the home game takes the written-back block. */
s32 vms_card_read(s32 side)
{
    VmsExecData* b = vms_exec_block(side);
    if (b->item[0] == 0) return 0;
    for (s32 i = 0; i < VMS_ITEMS; i++) {
        const u8 t = b->item[i];
        const u32 m = 1u << (t & ITEM_BIT);
        const s32 second = t & ITEM_SECOND ? 1 : 0;
        if (t & ITEM_FLAG_A) vms_work.unlock[second] |= m;
        if (t & ITEM_FLAG_B) vms_work.unlock[2 + second] |= m;
    }
    u16 link = digits_read(b->link_cnt);
    if (link < DIGITS_MAX) link++;
    vms_digits_put(b->link_cnt, link);

    s32 level = b->level > LEVEL_TOP ? LEVEL_TOP : b->level;
    s32 progress = b->progress > PROGRESS_TOP ? PROGRESS_TOP : b->progress;
    const s32 d = level - (s32)vms_point.point_lv;
    const s32 cab = d > 0 ? d * 10 : 10;
    const s32 n = d < 0 ? -d * 10 : 10;
    u16 cnt = digits_read(b->cnt_a);
    if (cnt < DIGITS_MAX) cnt = (u16)(cnt + n > DIGITS_MAX ? DIGITS_MAX : cnt + n);
    vms_digits_put(b->cnt_a, cnt);
    level += n / 100;
    if (level > LEVEL_TOP) level = LEVEL_TOP;
    progress += n % 100;
    if (progress >= 100) {
        if (level < LEVEL_TOP) {
            level++;
            progress -= 100;
        } else {
            progress = PROGRESS_TOP;
        }
    }
    if (level == LEVEL_TOP && progress > PROGRESS_TOP) progress = PROGRESS_TOP;
    b->level = (u8)level;
    b->progress = (u8)progress;
    b->sum = vms_sum_b(side);
    vms_card_w.card_point[side] = n;
    vms_card_w.cab_point[side] = cab;
    return 1;
}

s32 card_side_get()
{
    const s32 now = vms_ports_card_now_ck();
    if (now == -1) {
        vms_work.drive_mask = (u32)-1;
        return CARD_MODE_OFF;
    }
    u32 mask = 0;
    if (Sys->players & 1) mask |= (u32)now & CARD_SOCKETS_1;
    if (Sys->players & 2) mask |= (u32)now & CARD_SOCKETS_2;
    vms_work.drive_mask = mask;
    return (mask & CARD_SOCKETS_1 ? 1 : 0) | (mask & CARD_SOCKETS_2 ? 2 : 0);
}

/* A side's sockets: only the first read in mode 1; in mode 2 the first, then the second
   when the first holds no game file. */
s32 card_ck(s32 side)
{
    if (side < 0 || side > 1) return CARD_BUSY;
    const u32 mask = vms_work.drive_mask | vms_work.file_mask;
    const s32 first = side ? 4 : 2, second = first + 1;
    const bool a = mask & bit(first), b = mask & bit(second);
    const bool pads = Sys->vms_mode == CARD_PADS;
    if (a && !b) return vms_task_card(first, side);
    if (!a && b) {
        if (!pads) return CARD_HANDLED;
        vms_card_w.socket[side] = 1;
        return vms_task_card(second, side);
    }
    /* A card taken out leaves the mask the select keeps: a read under way goes on at the
       socket it reads, so that its removal wait runs and ends it. */
    if (!a)
        return vms_card_w.step[side] ? vms_task_card(first + vms_card_w.socket[side], side)
                                     : CARD_BUSY;
    if (!pads) return CARD_HANDLED;
    if (vms_card_w.socket[side] == 0) {
        const s32 r = vms_task_card(first, side);
        if (r == CARD_NO_FILE && vms_card_w.step[side] == 0) {
            vms_card_w.socket[side] = 1;
            return CARD_BUSY;
        }
        return r;
    }
    return vms_task_card(second, side);
}

static s32 task_end(s32 side, s32 answer)
{
    vms_card_w.step[side] = 0;
    vms_card_w.busy &= (u8)~bit(side);
    if (answer == CARD_DONE) vms_card_w.done |= (u8)bit(side);
    return answer;
}

static s32 removal_wait(s32 side)
{
    vms_card_w.step_was[side] = vms_card_w.step[side];
    vms_card_w.step[side] = CARD_STEP_WAIT;
    vms_card_w.timer[side] = CARD_REMOVAL_FRAMES;
    return CARD_BUSY;
}

s32 vms_task_card(s32 drive, s32 side)
{
    if (drive < 0 || drive >= VMS_DRIVES || side < 0 || side > 1) return CARD_NO_FILE;
    const VmsDrive& d = vms_slot[drive];
    switch (vms_card_w.step[side]) {
    case 0:
        if (d.sys_file != VMS_FILE_PRESENT || d.own_exec != VMS_FILE_PRESENT) return CARD_NO_FILE;
        if ((vms_card_w.busy | vms_card_w.done) & bit(side)) return CARD_HANDLED;
        vms_card_w.busy |= (u8)bit(side);
        vms_card_w.step[side] = 1;
        return CARD_BUSY;
    case 1: {
        const s32 r = vms_exec_reload(drive, side);
        if (r == VMS_RUNNING) return gone(drive) ? removal_wait(side) : CARD_BUSY;
        if (r == BU_NO_CARD) return removal_wait(side);
        if (r != BU_OK) return task_end(side, CARD_READ_ERR);
        vms_card_w.step[side] = 2;
        return CARD_BUSY;
    }
    case 2:
        if (gone(drive)) return removal_wait(side);
        if (vms_sum_b(side) != vms_exec_block(side)->sum) return task_end(side, CARD_NO_FILE);
        if (vms_card_read(side) == 0) return task_end(side, CARD_BUSY);
        if (!Sys->vm_write) return task_end(side, CARD_DONE);
        vms_card_w.step[side] = 3;
        return CARD_BUSY;
    case 3: {
        const s32 r = vms_exec_resave(drive, side);
        if (r == VMS_RUNNING) return gone(drive) ? removal_wait(side) : CARD_BUSY;
        if (r == BU_NO_CARD) return removal_wait(side);
        if (r != BU_OK) return task_end(side, CARD_WRITE_ERR);
        return task_end(side, CARD_DONE);
    }
    default:
        /* the abandoned operation lets the drives be mounted again */
        vms_work.op_step = 0;
        vms_work.running = 0;
        if (!gone(drive)) return task_end(side, CARD_BUSY);
        if (vms_card_w.timer[side] > 0) vms_card_w.timer[side]--;
        if (vms_card_w.timer[side] == 0) return task_end(side, CARD_REMOVED);
        return CARD_BUSY;
    }
}

void card_flag_clr()
{
    vms_card_w.done = 0;
    vms_card_w.step[0] = vms_card_w.step[1] = 0;
    vms_card_w.socket[0] = vms_card_w.socket[1] = 0;
}
} /* namespace GAME_NS */
