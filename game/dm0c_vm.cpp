/* The home menu's card messages and windows: when earned points are banked and saved (the
   points-saving screen and the options' exit) the lines of the message byte stand on the
   screen with their live parts, the pending points as numbers and the kept drive as its
   port and socket, each part in its colour, on one of two windows. A message stays while
   the message byte names it (and no later set replaced it); a window while the answer
   byte holds its number. */
#include "game/dm_vm.h"

#include "game/home_menu.h"
#include "game/tex_load.h"
#include "game/vms.h"

namespace GAME_NS {
enum { MENU_LIST = 11, MSG_BASE = 318, HOME_MSGS = 8 };
enum : u32 { VM_DISP_FLAGS = 0x431 };
enum { GEN_WORD = 3, INDEX_WORD = 4, COLOUR_WORD = 5 };
/* live-part kinds */
enum { VK_PLAY = 1, VK_VS = 2, VK_BOTH = 3, VK_PORT = 4, VK_PORT_LOW = 5 };
/* parts */
enum { VP_LINE, VP_DIGIT, VP_PORT, VP_SOCKET };
enum { DIGIT_0 = 3, SOCKET_1 = 4, PORT_A = 17, PLACES = 4 };
static const f32 MSG_Z = -13.0f;

static GAME_VAR u8 dm0c_gen;

struct MsgLine {
    s16 entry; /* kind << 8 | model offset; -1 ends */
    f32 x, y, z;
};

/* message -> its lines */
static const MsgLine dm0c_msg_tbl[HOME_MSGS][4] = {
    {{0x0100, 2.0f, -0.8f, MSG_Z}, {0x0002, 0.0f, 0.7f, MSG_Z}, {-1, 0, 0, 0}}, /* 0 */
    {{0x0100, 2.0f, -0.8f, MSG_Z}, {0x0002, 0.0f, 0.7f, MSG_Z}, {-1, 0, 0, 0}}, /* 1 play points */
    {{0x0201, 2.0f, -0.8f, MSG_Z},
     {0x0002, 0.0f, 0.7f, MSG_Z},
     {-1, 0, 0, 0}}, /* 2 versus points */
    {{0x0300, 2.0f, 1.3f, MSG_Z}, {0x0001, 2.0f, 0.0f, MSG_Z}, {0x0002, 0.0f, -1.5f, MSG_Z}},
    {{0x050D, 0, 0, 0}, {-1, 0, 0, 0}}, /* 4 saving to the kept drive */
    {{0x000E, 0, 0, 0}, {-1, 0, 0, 0}}, /* 5 saved */
    {{0x000F, 0, 0, 0}, {-1, 0, 0, 0}}, /* 6 saving failed */
    {{0x0410, 0, 0, 0}, {-1, 0, 0, 0}}, /* 7 no usable card in the kept drive */
};

/* colour -> fade r, g, b: the lines, play points, versus points, port labels */
static const f32 dm0c_col_tbl[4][3] = {
    {1.0f, 1.0f, 1.0f},
    {1.0f, 0.0f, 1.0f},
    {0.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 0.0f},
};

static const f32 digit_x_tbl[PLACES] = {-3.0f, -2.0f, -1.0f, 0.0f};

static void dm0c_vm_move(Work* wk);

static Work* part_set(s32 part, s32 offset, f32 x, f32 y, f32 z, s32 colour)
{
    Work* wk = work_get(nullptr, MENU_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->kind = (u8)part;
    wk->param = vms_work.msg_no;
    wk->lw[GEN_WORD] = dm0c_gen;
    wk->lw[COLOUR_WORD] = colour;
    wk->routine = dm0c_vm_move;
    wk->disp_flags = VM_DISP_FLAGS;
    wk->model = obj_model(obj_dm0c, MSG_BASE + offset);
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = z;
    for (int i = 0; i < 3; i++) wk->scale[i] = 1.0f;
    wk->trnsl = 1.0f;
    wk->disp_on = 1;
    return wk;
}

/* A number in four places, most significant first: leading zeros keep their place but are
   not drawn, the last digit always is. */
static void number_set(s32 value, f32 y, s32 colour)
{
    if (value < 0) value = 0;
    if (value > 9999) value = 9999;
    static const s32 pow10[PLACES] = {1000, 100, 10, 1};
    for (s32 i = 0; i < PLACES; i++) {
        const s32 d = value / pow10[i] % 10;
        Work* wk = part_set(VP_DIGIT, DIGIT_0 + d, digit_x_tbl[i], y, MSG_Z, colour);
        if (wk && i < PLACES - 1 && value < pow10[i]) wk->disp_on = 0;
    }
}

static void port_set(f32 x, f32 y)
{
    const s32 d = vms_work.kept;
    if (d < 0 || d >= VMS_DRIVES) return;
    part_set(VP_PORT, PORT_A + d / 2, x, y, MSG_Z, 3);
    part_set(VP_SOCKET, SOCKET_1 + d % 2, x + 1.1f, y, MSG_Z, 3);
}

static void live_parts_set(s32 kind)
{
    switch (kind) {
    case VK_PLAY:
        number_set(vms_work.play_point, -0.8f, 1);
        break;
    case VK_VS:
        number_set(vms_work.vs_point, -0.8f, 2);
        break;
    case VK_BOTH:
        number_set(vms_work.play_point, 1.3f, 1);
        number_set(vms_work.vs_point, 0.0f, 2);
        break;
    case VK_PORT:
        port_set(-7.1f, -0.24f);
        break;
    case VK_PORT_LOW:
        port_set(3.7f, -2.0f);
        break;
    default:
        break;
    }
}

static void vm_msg_init(Work*), vm_msg_wait(Work*), vm_msg_end(Work*);
static void (*const vm_msg_jmp[])(Work*) = {
    vm_msg_init, /* 0 */
    vm_msg_wait, /* 1 */
    vm_msg_end,  /* 2 */
};

static void dm0c_vm_move(Work* wk)
{
    const u8 r = wk->routine_no[0];
    if (r < 3) vm_msg_jmp[r](wk);
}

static void vm_msg_init(Work* wk)
{
    wk->routine_no[0] = 1;
    if (wk->kind == VP_LINE) live_parts_set(wk->timer2);
    vm_msg_wait(wk);
}

static void vm_msg_wait(Work* wk)
{
    if (vms_work.msg_no != wk->param || (u8)wk->lw[GEN_WORD] != dm0c_gen) {
        wk->disp_on = 0;
        wk->routine_no[0] = 2;
        return;
    }
    const s32 c = wk->lw[COLOUR_WORD] & 3;
    for (int i = 0; i < 3; i++) wk->fade_col[i] = dm0c_col_tbl[c][i];
}

static void vm_msg_end(Work* wk)
{
    work_free(wk);
}

void dm0c_vm_msg_set()
{
    dm0c_gen++;
    const s32 msg = vms_work.msg_no;
    if (msg >= HOME_MSGS) return;
    for (const MsgLine& l : dm0c_msg_tbl[msg]) {
        if (l.entry < 0) break;
        if (Work* wk = part_set(VP_LINE, l.entry & 0xFF, l.x, l.y, l.z, 0))
            wk->timer2 = (s16)(l.entry >> 8);
    }
}

/* ---- the windows ---- */

enum { WIN_WALL, WIN_WAIT, WIN_END };

static void vm_win_wall(Work*), vm_win_wait(Work*), vm_win_end(Work*);
static void (*const vm_win_jmp[])(Work*) = {
    vm_win_wall, /* 0 */
    vm_win_wait, /* 1 */
    vm_win_end,  /* 2 */
};

static void dm0c_win_move(Work* wk)
{
    const u8 r = wk->routine_no[0];
    if (r < 3) vm_win_jmp[r](wk);
}

static void vm_win_wall(Work* wk)
{
    wk->routine_no[0] = WIN_WAIT;
    vm_win_wait(wk);
}

static void vm_win_wait(Work* wk)
{
    if (vms_work.answer == wk->param) return;
    wk->disp_on = 0;
    wk->routine_no[0] = WIN_END;
}

static void vm_win_end(Work* wk)
{
    work_free(wk);
}

/* Window 1 stands behind the points, window 2 behind the save. */
Work* dm0c_vm_win_set(s32 kind)
{
    if (kind != 1 && kind != 2) return nullptr;
    Work* wk = work_get(nullptr, MENU_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->param = (u8)kind;
    wk->routine = dm0c_win_move;
    wk->disp_flags = VM_DISP_FLAGS;
    wk->model = obj_model(obj_dm0c, kind == 1 ? 316 : 317);
    for (int i = 0; i < 3; i++) wk->scale[i] = wk->fade_col[i] = 1.0f;
    wk->trnsl = 1.0f;
    wk->disp_on = 1;
    return wk;
}
} /* namespace GAME_NS */
