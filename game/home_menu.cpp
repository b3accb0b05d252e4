/* The home menu task. Until its screens exist it starts an arcade game at once for the
   sides that joined. */
#include "game/am_load.h"
#include "game/disp.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
GAME_VAR Cptr<const KbdData> kbd_data;
GAME_VAR u16 kbd_now, kbd_old, kbd_on, kbd_rep;
static GAME_VAR u16 kbd_rep_cnt;

void home_menu()
{
    if (soft_reset_ck(1)) return;
    Sys->game_mode = 0;
    Sys->last_menu = 0; /* an arcade game: the attract after it saves its points */
    /* The seats: the sides that pressed start play, the others wait. */
    for (int i = 0; i < PL_MAX; i++) entry_init(&pl_work[i]);
    for (int side = 0; side < 2; side++)
        if (Sys->players & (1u << side)) pl_work[side].entry.step = ENTRY_PLAY;
    /* The menu's screen queues the select screen's files while it runs. */
    load_stop();
    fight_load_start(8);
    Sys->phase = 96;
    Sys->task = 2;
    Sys->mode = 0;
    Sys->step = 0;
    Sys->sub_step = 0;
}

/* The menu's trigger word of the pads named by the mask: trigger bits and the repeated
   lever bits. */
u16 menu_sw_get(s32 pads)
{
    u16 w = 0;
    for (int pad = 0; pad < 2; pad++)
        if (pads & (1 << pad)) w |= sw_work[pad].trigger | (sw_work[pad].repeat & 0x3C00);
    return w;
}

/* The keyboard's arrows, Enter and Escape as menu bits: Right, Left, Down, Up, Enter,
   Escape. */
static const struct {
    u8 code;
    u16 bit;
} kbd_key_tbl[] = {{79, 0x0400}, {80, 0x0800}, {81, 0x1000},
                   {82, 0x2000}, {40, 0x0040}, {41, 0x0020}};

void kbd_read()
{
    kbd_data = static_cast<const KbdData*>(pdKbdGetData());
    kbd_old = kbd_now;
    kbd_now = 0;
    if (const KbdData* k = kbd_data)
        for (const auto& t : kbd_key_tbl)
            for (u8 code : k->key)
                if (code == t.code) kbd_now |= t.bit;
    kbd_on = kbd_now & ~kbd_old;
    kbd_rep = 0;
    if (kbd_now == 0 || kbd_on) {
        kbd_rep_cnt = 0;
        return;
    }
    if (++kbd_rep_cnt >= 36 && (kbd_rep_cnt - 36) % 6 == 0) kbd_rep = kbd_now;
}

Work* pause_bg_set()
{
    return nullptr;
}
Work* pause_win_set()
{
    return nullptr;
}
Work* pause_cursor_set()
{
    return nullptr;
}
Work* pause_sub_win_set()
{
    return nullptr;
}
Work* pause_sub_cursor_set()
{
    return nullptr;
}
Work* pause_cfg_set()
{
    return nullptr;
}
Work* pause_opt_set()
{
    return nullptr;
}
Work* pause_yn_win_set()
{
    return nullptr;
}
Work* pause_yn_cursor_set()
{
    return nullptr;
}

void menu_obj_disp(Work* wk)
{
    if (wk->disp_on && wk->model) obj_disp(wk, 12);
}

void pause_obj_disp(Work* wk)
{
    if (wk->disp_on && wk->model) obj_disp(wk, 13);
}
} /* namespace GAME_NS */
