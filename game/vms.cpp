/* The memory-card service of the front end. No card is looked for yet: every slot reads as
   empty and nothing is loaded or saved. */
#include "game/vms.h"

#include "game/flow.h"
#include "game/system.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR VmsWork vms_work;
GAME_VAR CsSecretWork cs_secret_work;
GAME_VAR PlayCnt play_cnt;
GAME_VAR NetWork net_w;
GAME_VAR u16 net_vs_win_cnt;
GAME_VAR u8 net_win_cnt, net_win_add, net_vs_win_add;

void vms_init()
{
    memset(&vms_work, 0, sizeof vms_work);
}

void vms_check()
{
    play_time_ck();
}

s32 vms_ports_card_now_ck()
{
    return 0;
}

s32 vms_check_unit()
{
    return 0;
}

s32 vms_check_datafile()
{
    return 0;
}

s32 vms_check_execfile()
{
    return 0;
}

s32 vms_check_free_data()
{
    return 0;
}

s32 vms_ports_net_ck()
{
    return 0;
}

s32 vms_ports_dow_ck()
{
    return 0;
}
void vms_date_keep(s32) {}

/* One step of a card operation: with no card, loads fail and saves find no usable card. */
s32 vms_task_load_all(s32, s32)
{
    return 0;
}

s32 vms_task_auto_save()
{
    return 0;
}

s32 vms_task_save_all(s32, s32)
{
    return 3;
}

void dm11_msg_set(s32, s32) {}
void dm0c_vm_msg_set() {}
void dm0c_vm_win_set(s32) {}
void dm0c_wall_paper(s32) {}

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
