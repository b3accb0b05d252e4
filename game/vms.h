/* The home front end as the game's main loop, select and menus call it: the memory-card
   service, the home menu and the menu and pause line objects. Until the front end exists
   the card service answers that no card is present and the home menu starts an arcade
   game. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
struct VmsWork {           /* 64 bytes */
    /*0x00*/ u8 card_mask; /* slots holding a usable card */
    /*0x01*/ u8 file_mask; /* slots holding the system file */
    /*0x02*/ u8 card_used;
    /*0x03*/ u8 last_slot;
    /*0x04*/ s32 play_point; /* pending play points */
    /*0x08*/ s32 vs_point;   /* pending versus points */
    /*0x0C*/ u8 cursor;
    /*0x0D*/ u8 busy; /* 1 while a card operation runs */
    /*0x0E*/ u8 msg_kind, win_kind;
    /*0x10*/ u8 scr_adjust;
    /*0x11*/ u8 stage_count; /* the shop's extra stages */
    /*0x12*/ u8 vb[2];
    /*0x14*/ u32 unlock[4];
    /*0x24*/ u8 rest[28];
};
static_assert(sizeof(VmsWork) == 64);

extern VmsWork vms_work;

void vms_init();
void vms_check();
s32 vms_ports_card_now_ck();
s32 vms_check_unit();
s32 vms_check_datafile();
s32 vms_check_execfile();
s32 vms_check_free_data();
s32 vms_ports_net_ck();
s32 vms_ports_dow_ck();
void home_menu();
void menu_obj_disp(Work* wk);
void pause_obj_disp(Work* wk);
} /* namespace GAME_NS */
