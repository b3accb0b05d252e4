/* The boot messages: while the game looks for its system file at start-up, loads it or
   creates it, one message of lines from the boot bank stands on the screen; a line that
   names the drive carries its port letter and socket digit, and the line that asks for
   start blinks. A new message replaces the whole list. */
#include "game/dm_vm.h"

#include "game/home_menu.h"
#include "game/tex_load.h"

namespace GAME_NS {
enum { MENU_LIST = 11, BOOT_MSGS = 10, LINE_END = -1 };
enum { LINE_DRIVE_A = 2, LINE_DRIVE_B = 26, LINE_BLINK = 13, MSG_CREATE = 3 };
enum { PORT_A_MODEL = 3, SOCKET_1_MODEL = 7, BLINK_ON = 60, BLINK_TIME = 90 };
static const f32 BOOT_Z = -13.0f, BLINK_Z = -12.9f, DRIVE_Y = -6.0f;

/* message -> its lines' models */
static const s8 dm11_line_tbl[BOOT_MSGS][8] = {
    {0, 1, LINE_END},                      /* 0 looking for a card */
    {0, 1, 2, LINE_END},                   /* 1 loading */
    {0, 9, LINE_END},                      /* 2 loaded */
    {0, 10, 11, 12, 13, 26, LINE_END},     /* 3 create one? */
    {0, 14, 15, 2, LINE_END},              /* 4 creating */
    {0, 16, LINE_END},                     /* 5 created */
    {0, 17, 18, 19, 13, LINE_END},         /* 6 creating failed */
    {0, 20, 10, 11, 21, 22, 13, LINE_END}, /* 7 no card */
    {0, 23, 10, 11, 21, 22, 13, LINE_END}, /* 8 no room */
    {0, 24, 18, 25, 13, LINE_END},         /* 9 loading failed */
};

/* message -> its lines' y */
static const f32 dm11_y_tbl[BOOT_MSGS][7] = {
    {0.0f, 5.0f},
    {0.0f, 5.0f, -6.0f},
    {0.0f, 5.0f},
    {0.0f, 5.0f, 3.0f, 1.0f, -2.0f, -6.0f},
    {0.0f, 5.0f, 3.0f, -6.0f},
    {0.0f, 5.0f},
    {0.0f, 5.0f, 3.0f, 1.0f, -6.0f},
    {0.0f, 5.0f, 3.0f, 1.0f, -1.0f, -3.0f, -6.0f},
    {0.0f, 5.0f, 3.0f, 1.0f, -1.0f, -3.0f, -6.0f},
    {0.0f, 5.0f, 3.0f, 1.0f, -6.0f},
};

static void dm11_msg_move(Work*) {}

static void dm11_msg_blink(Work* wk)
{
    if (++wk->timer >= BLINK_TIME) wk->timer = 0;
    wk->disp_on = wk->timer < BLINK_ON;
}

static Work* boot_obj(s32 model, f32 x, f32 y, f32 z)
{
    Work* wk = dm_obj_set(model, obj_dm11);
    if (!wk) return nullptr;
    wk->routine = dm11_msg_move;
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = z;
    return wk;
}

void dm11_msg_set(s32 msg, s32 drive)
{
    work_list_kill(MENU_LIST);
    if (msg < 0 || msg >= BOOT_MSGS) return;
    for (s32 i = 0; dm11_line_tbl[msg][i] != LINE_END; i++) {
        const s32 line = dm11_line_tbl[msg][i];
        const f32 y = dm11_y_tbl[msg][i];
        if (line == LINE_BLINK) {
            if (Work* wk = boot_obj(line, 0.0f, y, BLINK_Z)) wk->routine = dm11_msg_blink;
            continue;
        }
        boot_obj(line, 0.0f, y, BOOT_Z);
        if ((line == LINE_DRIVE_A || line == LINE_DRIVE_B) && drive >= 0 && drive < 8) {
            const bool ask = msg == MSG_CREATE;
            boot_obj(PORT_A_MODEL + drive / 2, ask ? 1.73f : 4.932f, DRIVE_Y, BOOT_Z);
            boot_obj(SOCKET_1_MODEL + drive % 2, ask ? 2.55f : 5.752f, DRIVE_Y, BOOT_Z);
        }
    }
}
} /* namespace GAME_NS */
