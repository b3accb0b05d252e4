/* The lobby's card windows: the three window parts of the network card checks and the
   message of vms_work's message byte (0-7), with the port and socket of the card in use and
   the yes/no cursor that follows, flashes and clears the answer byte. */
#include "game/dm0d.h"

#include "game/dm_vm.h"
#include "game/vms.h"

namespace GAME_NS {
enum { VK_WIN, VK_MSG, VK_CURSOR, VK_KINDS };
enum { VM_MSGS = 8, PORT_A = 301, UNIT_1 = 305, CURSOR_PART = 11 };
enum { GEN_WORD = 0, FLASH_WORD = 3 }; /* lw[] (1-2: the pulse) */

static GAME_VAR u8 dm0d_vm_gen; /* which showing of a message is current */

/* message -> its models (0 ends); 5 and 6 add the yes/no pair and cursor */
static const s16 vm_msg_tbl[VM_MSGS][3] = {
    {0},        /* 0 none */
    {294},      /* 1 the network file cannot be read */
    {295},      /* 2 the save failed */
    {296, 300}, /* 3 no card in use: in port ... */
    {297},      /* 4 the card changed or lacks its files */
    {298, 266}, /* 5 go on without the card? */
    {299, 266}, /* 6 */
    {20},       /* 7 checking */
};

static void dm0d_vm_move(Work* wk);

static void vm_win_init(Work* wk)
{
    static const LobbyPart win[3] = {
        {59, 0.0f, -3.6f, -11.9f, 9.0f, 5.0f},
        {60, 0.0f, -3.6f, -11.8f, 9.5f, 5.4f},
        {61, 0.0f, -0.8f, -11.7f, 3.0f, 0.8f},
    };
    lobby_part_put(wk, &win[lobby_index(wk->param, 3)]);
    lobby_next(wk);
}

static void vm_win_main(Work* wk)
{
    if (vms_work.msg_no == 0) lobby_off(wk);
}

/* A part of the message shown when it was made: it goes when the message changes. */
static bool vm_msg_gone(const Work* wk)
{
    return vms_work.msg_no != wk->param2 || (u8)wk->lw[GEN_WORD] != dm0d_vm_gen;
}

static void vm_msg_main(Work* wk)
{
    if (vm_msg_gone(wk)) lobby_off(wk);
}

static void vm_cursor_main(Work* wk)
{
    if (vm_msg_gone(wk)) {
        lobby_off(wk);
        return;
    }
    const u8 a = vms_work.answer;
    if (a == VM_CANCELLED) {
        vms_work.answer = 0;
        lobby_off(wk);
        return;
    }
    wk->pos[0] = (a & 0x7F) ? 4.7f : 0.0f;
    if (!(a & VM_DECIDED)) {
        wk->trnsl = lobby_pulse(wk, a);
        return;
    }
    s32& n = wk->lw[FLASH_WORD];
    wk->disp_on = (n / 4) % 2 == 0;
    if (++n >= 30) {
        vms_work.answer = 0;
        lobby_off(wk);
    }
}

static const LobbyKind vm_kind_tbl[VK_KINDS] = {
    {{vm_win_init, vm_win_main, nullptr, nullptr}},
    {{nullptr, vm_msg_main, nullptr, nullptr}},
    {{nullptr, vm_cursor_main, nullptr, nullptr}},
};

static void dm0d_vm_move(Work* wk)
{
    lobby_run(wk, vm_kind_tbl, VK_KINDS);
}

static Work* vm_part(s32 kind, s32 part, s32 model, f32 x, f32 y, f32 sx)
{
    Work* wk = lobby_set(nullptr, LOBBY_TAIL, dm0d_vm_move, kind, part, vms_work.msg_no);
    if (!wk) return nullptr;
    wk->lw[GEN_WORD] = dm0d_vm_gen;
    lobby_model(wk, model);
    lobby_pos(wk, x, y, -11.6f);
    wk->scale[0] = sx;
    wk->disp_on = 1;
    lobby_next(wk);
    return wk;
}

void dm0d_vm_win_set()
{
    for (s32 i = 0; i < 3; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_vm_move, VK_WIN, i, 0);
    dm0d_vm_msg_set();
}

void dm0d_vm_msg_set()
{
    dm0d_vm_gen++;
    const s32 n = vms_work.msg_no;
    if (n <= 0 || n >= VM_MSGS) return;
    const s16* m = vm_msg_tbl[n];
    vm_part(VK_MSG, 0, m[0], 0.0f, -3.0f, 7.0f);
    if (n == 3) {
        const s32 drive = vms_work.card_used == 1 ? lobby_index(vms_work.kept, 8) : 0;
        vm_part(VK_MSG, 1, m[1], 0.0f, -4.6f, 5.0f);
        if (Work* p = vm_part(VK_MSG, 2, PORT_A + drive / 2, 5.8f, -4.6f, 0.4f)) p->pos[2] = -11.5f;
        if (Work* u = vm_part(VK_MSG, 3, UNIT_1 + drive % 2, 6.8f, -4.6f, 0.4f)) u->pos[2] = -11.5f;
    } else if (m[1]) {
        vm_part(VK_MSG, 1, m[1], 2.35f, -5.2f, 2.0f);
        if (Work* c = vm_part(VK_CURSOR, CURSOR_PART, 307, 0.0f, -5.2f, 1.2f)) c->pos[2] = -11.5f;
    }
}
} /* namespace GAME_NS */
