/* The memory-card service of the front end. No card is looked for yet: every slot reads as
   empty and nothing is loaded or saved. */
#include "game/vms.h"

#include "game/flow.h"
#include "game/system.h"

namespace GAME_NS {
GAME_VAR VmsWork vms_work;
GAME_VAR CsSecretWork cs_secret_work;
GAME_VAR PlayCnt play_cnt;
GAME_VAR NetWork net_w;
GAME_VAR u16 net_vs_win_cnt;
GAME_VAR u8 net_win_cnt, net_win_add, net_vs_win_add;
GAME_VAR const VmsService* vms_service;

#define VMS_ASK(fn, none, ...)                                                                     \
    (vms_service && vms_service->fn ? vms_service->fn(__VA_ARGS__) : (none))

s32 vms_ports_card_now_ck()
{
    return 0;
}

s32 vms_check_unit()
{
    return VMS_ASK(check_unit, 0);
}

s32 vms_check_datafile()
{
    return VMS_ASK(check_datafile, 0);
}

s32 vms_check_execfile()
{
    return VMS_ASK(check_execfile, 0);
}

s32 vms_check_free_data()
{
    return VMS_ASK(check_free_data, 0);
}

s32 vms_ports_net_ck()
{
    return VMS_ASK(ports_net_ck, 0);
}

s32 vms_ports_dow_ck()
{
    return VMS_ASK(ports_dow_ck, 0);
}
void vms_date_keep(s32 slot)
{
    if (vms_service && vms_service->date_keep) vms_service->date_keep(slot);
}

/* One step of a card operation: with no card, loads fail and saves find no usable card. */
s32 vms_task_load_all(s32 slot, s32 kind)
{
    return VMS_ASK(task_load_all, 0, slot, kind);
}

s32 vms_task_auto_save()
{
    return VMS_ASK(task_auto_save, 0);
}

s32 vms_task_save_all(s32 slot, s32 flag)
{
    return VMS_ASK(task_save_all, 3, slot, flag);
}

void dm11_msg_set(s32 msg, s32 slot)
{
    if (vms_service && vms_service->msg_set) vms_service->msg_set(msg, slot);
}
void dm0c_vm_msg_set()
{
    if (vms_service && vms_service->vm_msg_set) vms_service->vm_msg_set();
}
void dm0c_vm_win_set(s32 kind)
{
    if (vms_service && vms_service->vm_win_set) vms_service->vm_win_set(kind);
}

/* The play counters exist for the arcade, versus, training, network and score-attack
   modes only. */
static s32 play_mode_index()
{
    switch (Sys->game_mode) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 5:
        return 3;
    case 7:
        return 4;
    default:
        return -1;
    }
}

static void cnt_up(u16* c)
{
    if (*c < 9999) (*c)++;
}

void mode_cnt_up()
{
    const s32 m = play_mode_index();
    if (m >= 0) cnt_up(&play_cnt.mode[m]);
}

void pl_cnt_up(s32 chr)
{
    const s32 m = play_mode_index();
    if (m >= 0 && chr >= 0 && chr < PLAY_CHARS) cnt_up(&play_cnt.chr[m][chr]);
}
} /* namespace GAME_NS */
