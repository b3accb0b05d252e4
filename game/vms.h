/* The home front end as the game's main loop, select and menus call it: the memory-card
   service, the home menu and the menu and pause line objects. Until the card service
   exists it answers that no card is present. */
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

struct CsSecretWork {        /* 32 bytes: the shop and play record of the system file */
    /*0x00*/ u8 level;       /* 1-99 */
    /*0x01*/ u8 progress;    /* 0-99 */
    /*0x02*/ u16 play_point; /* at most 9999 */
    /*0x04*/ u8 counters[8];
    /*0x0C*/ u16 vs_point; /* at most 9999 */
    /*0x0E*/ u8 net[8];
    /*0x16*/ u8 hour, minute, second;
    /*0x19*/ u8 rest[7];
};
static_assert(sizeof(CsSecretWork) == 32);

enum { PLAY_MODES = 5, PLAY_CHARS = 59 };

struct PlayCnt {                    /* 600 bytes, kept with the system file */
    /*0x000*/ u16 mode[PLAY_MODES]; /* games of modes 0, 1, 2, 5, 7 */
    /*0x00A*/ u16 chr[PLAY_MODES][PLAY_CHARS];
};
static_assert(sizeof(PlayCnt) == 600);

struct NetWork {            /* 64 bytes: the network match record */
    /*0x00*/ u32 opened[2]; /* characters opened on each side */
    /*0x08*/ u32 allowed[2];
    /*0x10*/ u32 extra[2]; /* extra colours */
    /*0x18*/ u8 all_open, nb[3];
    /*0x1C*/ u32 team[2][3]; /* each side's three characters, side 0 first */
    /*0x34*/ u8 rest[12];
};
static_assert(sizeof(NetWork) == 64);

/* The keyboard record of port D: the six key codes it reports. */
struct KbdData {
    /*0x00*/ u8 ctrl, led;
    /*0x02*/ u8 key[6];
};

/* The card library's answers: while vms_service is null every slot reads as empty and no
   card operation succeeds; a stand-in (the tests' recording card) answers in its place. */
struct VmsService {
    s32 (*check_unit)();
    s32 (*check_datafile)();
    s32 (*check_execfile)();
    s32 (*check_free_data)();
    s32 (*ports_net_ck)();
    s32 (*ports_dow_ck)();
    void (*date_keep)(s32 slot);
    s32 (*task_load_all)(s32 slot, s32 kind);
    s32 (*task_auto_save)();
    s32 (*task_save_all)(s32 slot, s32 flag);
    void (*msg_set)(s32 msg, s32 slot);
    void (*vm_msg_set)();
    void (*vm_win_set)(s32 kind);
};
extern const VmsService* vms_service;

extern VmsWork vms_work;
extern CsSecretWork cs_secret_work;
extern PlayCnt play_cnt;
extern NetWork net_w;
extern u16 net_vs_win_cnt;
extern u8 net_win_cnt, net_win_add, net_vs_win_add;
extern Cptr<const KbdData> kbd_data;
extern u16 kbd_now, kbd_old, kbd_on, kbd_rep;

void vms_init();
void vms_check();
s32 vms_ports_card_now_ck();
s32 vms_check_unit();
s32 vms_check_datafile();
s32 vms_check_execfile();
s32 vms_check_free_data();
s32 vms_ports_net_ck();
s32 vms_ports_dow_ck();
void vms_date_keep(s32 slot);
s32 vms_task_load_all(s32 slot, s32 kind);
s32 vms_task_auto_save();
s32 vms_task_save_all(s32 slot, s32 flag);
void dm11_msg_set(s32 msg, s32 slot);
void dm0c_vm_msg_set();
void dm0c_vm_win_set(s32 kind);
void dm0c_wall_paper(s32 flag);
void mode_cnt_up();
void pl_cnt_up(s32 chr);
void home_menu();
u16 menu_sw_get(s32 pads);
void kbd_read();
Work* pause_bg_set();
Work* pause_win_set();
Work* pause_cursor_set();
Work* pause_sub_win_set();
Work* pause_sub_cursor_set();
Work* pause_cfg_set();
Work* pause_opt_set();
Work* pause_yn_win_set();
Work* pause_yn_cursor_set();
void menu_obj_disp(Work* wk);
void pause_obj_disp(Work* wk);
} /* namespace GAME_NS */
