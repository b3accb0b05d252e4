/* What both builds do with the switch records: the main loop's key repeat, the menus'
   decide and cancel checks, the menus' trigger words, the fight's button configuration and
   the card screens' cursor over the eight card slots. */
#include "game/pad.h"

#include "game/home_menu.h"
#include "game/pl_main.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
GAME_VAR SwWork sw_work[SW_WORK_MAX];
GAME_VAR Cptr<const PdPeripheral> port_peri[4];
GAME_VAR u16 key_on[6];

enum : u16 { SW_DECIDE = 0x0040, SW_DECIDE_CZ = 0x0050, SW_CANCEL = 0x0020 };

/* The first repeat comes 36 frames after the word last changed, then one every 6. */
void key_repeat(s32 pad)
{
    if (pad < 0 || pad >= SW_WORK_MAX) return;
    SwWork* sw = &sw_work[pad];
    sw->repeat = 0;
    if (sw->now != sw->old) {
        sw->repeat_cnt = 0;
        return;
    }
    if (++sw->repeat_cnt > 35) {
        sw->repeat_cnt = 30;
        sw->repeat = sw->now;
    }
}

/* ---- decide and cancel ------------------------------------------------------------------- */

static bool pad_counts(s32 pad)
{
    return Sys->game_mode != 5 || pad == net_side;
}

/* A pad with a C or Z button decides with it too. */
s32 decide_sw_pad(s32 pad)
{
    if (pad < 0 || pad >= 2) return 0;
    const PdPeripheral* peri = port_peri[pad];
    return peri && (peri->support & 0x101) ? SW_DECIDE_CZ : SW_DECIDE;
}

s32 decide_sw_get(s32 pad)
{
    return pad_counts(pad) ? decide_sw_pad(pad) : 0;
}

s32 decide_ck_nose()
{
    for (int pad = 0; pad < 2; pad++)
        if (sw_work[pad].trigger & decide_sw_get(pad)) return 1;
    return 0;
}

s32 decide_ck()
{
    if (!decide_ck_nose()) return 0;
    na_req(2);
    return 1;
}

s32 decide_kbd_ck()
{
    if (!decide_ck_nose() && !(kbd_on & SW_DECIDE)) return 0;
    na_req(2);
    return 1;
}

s32 cancel_ck_nose()
{
    for (int pad = 0; pad < 2; pad++)
        if (pad_counts(pad) && (sw_work[pad].trigger & SW_CANCEL)) return 1;
    return 0;
}

s32 cancel_ck()
{
    if (!cancel_ck_nose()) return 0;
    na_req(3);
    return 1;
}

s32 cancel_kbd_ck()
{
    if (!cancel_ck_nose() && !(kbd_on & SW_CANCEL)) return 0;
    na_req(3);
    return 1;
}

s32 decide_cancel_ck()
{
    return decide_ck_nose() || cancel_ck_nose();
}

/* ---- the fight's buttons ----------------------------------------------------------------- */

/* button X, Y, A, B, L, R -> its switch bit */
static const u16 key_bit_tbl[6] = {0x0200, 0x0100, 0x0040, 0x0020, 0x0080, 0x0010};

/* function 0-11 -> the player's button bits: the six buttons, then two at once */
static const u16 key_func_tbl[12] = {
    0x0200, 0x0100, 0x0040, 0x0020, 0x0080, 0x0010, /* 0-5 one button */
    0x0300, 0x0060, 0x0240, 0x0120, 0x0090, 0x8040, /* 6-11 two buttons */
};

void pl_sw_config_sub(s32 side)
{
    const u16 now = sw_work[side].now;
    u16 func = 0;
    for (int i = 0; i < 6; i++) {
        key_on[i] = now & key_bit_tbl[i];
        if (!key_on[i]) continue;
        /* The assignments come back from the memory card: one past the table takes the
           button's own function. */
        u16 f = option_w.button[side][i];
        if (f >= 12) f = (u16)i;
        func |= key_func_tbl[f];
    }
    PlayerWork* p = &pl_work[side];
    p->sw_raw_old = p->sw_raw;
    p->sw_raw = (now & 0xBC00) | func;
    p->sw_trg = p->sw_raw & ~p->sw_raw_old;
    p->sw_rel = p->sw_raw_old & ~p->sw_raw;
}

/* Both sides' input; the partners share their point member's. */
void pl_sw_config()
{
    pl_sw_config_sub(0);
    pl_sw_config_sub(1);
    for (int i = 2; i < PL_MAX; i++) {
        const PlayerWork* from = &pl_work[i & 1];
        PlayerWork* p = &pl_work[i];
        p->sw_raw = from->sw_raw;
        p->sw_raw_old = from->sw_raw_old;
        p->sw_trg = from->sw_trg;
        p->sw_rel = from->sw_rel;
    }
}

/* ---- the card-slot cursor ---------------------------------------------------------------- */

/* Slots 0-7 are the two sockets of ports A-D: A1, A2, B1, B2, ... Each row lists, for the
   cursor's slot, the slots to try in turn when the move lands on an empty one. */
typedef u8 SlotRows[8][8];

/* slot -> search order with no direction */
static const SlotRows near_tbl = {
    {1, 2, 3, 4, 5, 6, 7, 0}, {0, 3, 2, 5, 4, 7, 6, 1}, {0, 3, 4, 1, 5, 6, 7, 2},
    {1, 2, 5, 0, 4, 6, 7, 3}, {2, 5, 6, 0, 3, 7, 1, 4}, {3, 4, 7, 1, 2, 0, 6, 5},
    {7, 4, 5, 2, 3, 0, 1, 6}, {6, 5, 4, 3, 2, 1, 0, 7},
};
/* slot -> search order going up */
static const SlotRows up_tbl = {
    {7, 6, 3, 2, 5, 4, 1, 0}, {6, 7, 2, 3, 4, 5, 0, 1}, {1, 0, 5, 4, 7, 6, 3, 2},
    {0, 1, 4, 5, 6, 7, 2, 3}, {7, 6, 3, 2, 1, 0, 5, 4}, {6, 7, 2, 3, 0, 1, 4, 5},
    {5, 4, 3, 2, 1, 0, 7, 6}, {4, 5, 2, 3, 0, 1, 6, 7},
};
/* slot -> search order going down */
static const SlotRows down_tbl = {
    {3, 2, 5, 4, 7, 6, 1, 0}, {2, 3, 4, 5, 6, 7, 0, 1}, {1, 0, 5, 4, 7, 6, 3, 2},
    {0, 1, 4, 5, 6, 7, 2, 3}, {3, 2, 7, 6, 1, 0, 5, 4}, {2, 3, 0, 1, 6, 7, 4, 5},
    {5, 4, 3, 2, 1, 0, 7, 6}, {4, 5, 2, 3, 0, 1, 6, 7},
};
/* slot -> search order going right */
static const SlotRows right_tbl = {
    {4, 6, 3, 5, 7, 1, 2, 0}, {5, 7, 2, 4, 6, 0, 3, 1}, {6, 5, 7, 3, 0, 1, 4, 2},
    {7, 4, 6, 2, 1, 0, 5, 3}, {7, 5, 0, 1, 2, 3, 6, 4}, {6, 4, 1, 0, 3, 2, 7, 5},
    {2, 4, 7, 1, 3, 5, 0, 6}, {3, 5, 6, 0, 2, 4, 1, 7},
};
/* slot -> search order going left */
static const SlotRows left_tbl = {
    {4, 2, 7, 5, 3, 1, 0, 6}, {5, 3, 6, 4, 2, 0, 1, 7}, {1, 3, 4, 5, 6, 7, 2, 0},
    {0, 2, 5, 4, 7, 6, 3, 1}, {0, 1, 3, 5, 7, 6, 4, 2}, {1, 0, 2, 4, 6, 7, 5, 3},
    {2, 0, 3, 5, 1, 7, 6, 4}, {3, 1, 2, 4, 0, 6, 7, 5},
};

/* The drive mask reads -1 while a drive is being mounted: no drive is in it then. */
static bool slot_has_card(s32 slot)
{
    const s32 mask = (s32)vms_work.drive_mask;
    return mask > 0 && slot >= 0 && slot < 8 && ((mask >> slot) & 1);
}

void vms_card_bit_set()
{
    vms_work.drive_mask = (u32)vms_ports_card_now_ck();
}

s32 vms_port_first()
{
    if (vms_work.card_used && slot_has_card(vms_work.kept)) {
        vms_work.selected = vms_work.kept;
        return 1;
    }
    for (s32 slot = 0; slot < 8; slot++) {
        if (!slot_has_card(slot)) continue;
        vms_work.selected = slot;
        return 1;
    }
    vms_work.selected = -1;
    return 0;
}

void vms_port_move(u16 trg)
{
    const s32 slot = vms_work.selected;
    /* No card was found to put the cursor on: there is nothing to move. */
    if (slot < 0 || slot >= 8) return;
    s32 to = slot;
    if (trg & 0x3000) {
        to = (slot & 1) ? (slot - 1) & 7 : (slot + 1) & 7;
        na_req(1);
    } else if (trg & 0x0800) {
        to = slot < 2 ? slot + 6 : slot - 2;
        na_req(1);
    } else if (trg & 0x0400) {
        to = slot >= 6 ? slot - 6 : slot + 2;
        na_req(1);
    }
    if (slot_has_card(to)) {
        vms_work.selected = to;
        return;
    }
    const SlotRows& rows = (trg & 0x2000)   ? up_tbl
                           : (trg & 0x1000) ? down_tbl
                           : (trg & 0x0400) ? right_tbl
                           : (trg & 0x0800) ? left_tbl
                                            : near_tbl;
    for (u8 s : rows[slot]) {
        if (!slot_has_card(s)) continue;
        vms_work.selected = s;
        return;
    }
    vms_work.selected = rows[slot][7];
}

/* The menu's trigger word of the pads named by the mask: trigger bits and the repeated
   lever bits. */
u16 menu_sw_get(s32 pads)
{
    u16 w = 0;
    for (int pad = 0; pad < 2; pad++)
        if (pads & (1 << pad)) w |= sw_work[pad].trigger | (sw_work[pad].repeat & MSW_LEVER);
    return w;
}

u16 menu_sw_kbd_get(s32 pads)
{
    return menu_sw_get(pads) | kbd_on | (kbd_rep & MSW_LEVER);
}

/* 1 when either of the first two ports holds no pad of the standard kind: the menus then
   leave the versus lines out. */
s32 home_menu_2p_ck()
{
    for (int port = 0; port < 2; port++) {
        const PdPeripheral* p = port_peri[port];
        const PdPeripheralInfo* info = p ? p->info.get() : nullptr;
        if (!info || !(info->type & 1)) return 1;
    }
    return 0;
}
} /* namespace GAME_NS */
