/* The secret shop's card screens: its card messages 0-23 with their live parts (the
   selected drive's save date, its port and socket) and yes/no selector, drawn from the shop
   bank's sheet by the card messages' engine; the shop's drive choice with the eight drive
   markers; and the two choices of its save question. */
#include "game/dm_vm.h"

#include "game/home_menu.h"
#include "game/system.h"

namespace GAME_NS {
enum { SHOP_BASE = 270, SHOP_MSGS = 24 };

static GAME_VAR u8 dm0f_gen;

static const u16 s00[] = {0x0000, 0xFFFF};
static const u16 s01[] = {0x000A, 0xFFFF};
static const u16 s02[] = {0x000B, 0xFFFF};
static const u16 s03[] = {0x030C, 0xFFFF};
static const u16 s04[] = {0x030D, 0xFFFF};
static const u16 s05[] = {0x000E, 0x010F, 0xFFFF};
static const u16 s06[] = {0x0010, 0xFFFF};
static const u16 s07[] = {0x0011, 0xFFFF};
static const u16 s08[] = {0x0012, 0xFFFF};
static const u16 s09[] = {0x0313, 0xFFFF};
static const u16 s10[] = {0x0314, 0xFFFF};
static const u16 s11[] = {0x0015, 0xFFFF};
static const u16 s12[] = {0x0016, 0xFFFF};
static const u16 s13[] = {0x0017, 0xFFFF};
static const u16 s14[] = {0x0018, 0xFFFF};
static const u16 s15[] = {0x0019, 0xFFFF};
static const u16 s16[] = {0x001A, 0xFFFF};
static const u16 s17[] = {0x001B, 0xFFFF};
static const u16 s18[] = {0x041C, 0xFFFF};
static const u16 s19[] = {0x001D, 0xFFFF};
static const u16 s20[] = {0x0008, 0xFFFF};
static const u16 s21[] = {0x0009, 0xFFFF};
static const u16 s22[] = {0x0007, 0xFFFF};
static const u16 s23[] = {0x004E, 0xFFFF};

/* message -> its lines (kind << 8 | model from 270), every line at the origin */
static const u16* const dm0f_msg_tbl[SHOP_MSGS] = {
    s00, s01, s02, s03, s04, s05, s06, s07, s08, s09, s10, s11,
    s12, s13, s14, s15, s16, s17, s18, s19, s20, s21, s22, s23,
};

/* date digit -> x: year, month, day, hour, minute */
static const f32 dm0f_date_x[12] = {-5.8f, -5.1f, -4.4f, -3.7f, -1.9f, -1.2f,
                                    0.4f,  1.1f,  2.5f,  3.2f,  4.4f,  5.1f};

/* kind -> port letter x, y, socket digit x, y (kind 4) */
static const f32 dm0f_port_xy[10][4] = {
    {999}, {999}, {999}, {999}, {1.9f, -7.4f, 2.7f, -7.4f}, {999}, {999}, {999}, {999}, {999},
};

static const VmExtra* const dm0f_extra[10] = {};

static const VmSheet dm0f_sheet = {
    &obj_dm0f,
    SHOP_BASE,
    SHOP_MSGS,
    dm0f_msg_tbl,
    nullptr,
    0.0f,
    30,
    dm0f_date_x,
    -6.7f,
    -12.7f,
    40,
    31,
    dm0f_port_xy,
    dm0f_extra,
    1,
    {117, 114, 115, 116},
    {-12.7f, -12.8f, -12.9f},
    &dm0f_gen,
};

void dm0f_vm_msg_set()
{
    vm_sheet_msg_set(&dm0f_sheet);
}

void dm0f_vm_yesno_set(s32 msg)
{
    vm_sheet_yesno_set(&dm0f_sheet, msg);
}

/* The shop's drive choice: its two frames and the eight drive markers. */
void dm0f_port_set()
{
    static const f32 markers[3] = {0.0f, 0.0f, -13.0f};
    dm_obj_set(SHOP_BASE + 4, obj_dm0f);
    dm_obj_set(SHOP_BASE + 6, obj_dm0f);
    for (s32 drive = 0; drive < 8; drive++)
        vm_sheet_port_set(&dm0f_sheet, drive, SHOP_BASE + 5, markers);
}

/* The save question's choice that the second cursor word names pulses; the other is
   hidden; a decided choice stands still. */
static void dm0f_save_move(Work* wk)
{
    const s32 c = Sys->wait_cnt3 & 0x7F;
    wk->disp_on = c == wk->param;
    if (!wk->disp_on) return;
    wk->trnsl = Sys->wait_cnt3 & 0x80 ? 1.0f : menu_pulse(wk, c);
}

void dm0f_save_set()
{
    static const f32 y_tbl[2] = {4.0f, 1.0f};
    for (s32 i = 0; i < 2; i++) {
        Work* wk = dm_obj_set(SHOP_BASE + 1 + i, obj_dm0f);
        if (!wk) continue;
        wk->param = (u8)i;
        wk->routine = dm0f_save_move;
        wk->pos[1] = y_tbl[i];
        wk->pos[2] = -12.99f;
    }
}
} /* namespace GAME_NS */
