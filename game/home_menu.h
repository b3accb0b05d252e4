/* The home menu and the screens that run inside its task: the mode selection, the options
   with the button configuration and the screen adjustment, their objects, and the input
   helpers that every home screen shares. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
struct ModelFile;

/* Menu switch bits (the pads' switch word). */
enum : u16 {
    MSW_START = 0x8000,
    MSW_UP = 0x2000,
    MSW_DOWN = 0x1000,
    MSW_LEFT = 0x0800,
    MSW_RIGHT = 0x0400,
    MSW_LEVER = 0x3C00,
    MSW_DECIDE = 0x0040,
    MSW_CANCEL = 0x0020,
};

/* The home modes: the menu's lines and the game-mode byte. */
enum {
    HM_ARCADE,
    HM_VERSUS,
    HM_TRAINING,
    HM_OPTION,
    HM_CARD,
    HM_NETWORK,
    HM_SHOP,
    HM_SCORE,
    HM_RECORDS,
    HM_MODES,
};

/* lr_select / ud_select flags */
enum { SEL_STOP = 1, SEL_VALUE_SE = 2 };

/* One entry of a menu part list (list-12 objects): a negative flag ends the list, flag 0
   only moves the x of the entries after it. */
struct MenuPart {       /* 8 bytes */
    /*0x00*/ s8 flag;   /* > 0 drawn */
    /*0x01*/ u8 scale;  /* non-zero: the shared unit scale */
    /*0x02*/ u16 model; /* of obj_dm0c */
    /*0x04*/ f32 x;     /* added to the x of this and the later entries */
};
static_assert(sizeof(MenuPart) == 8);

/* The object word that holds a list-12 or list-13 object's part list (a console pointer). */
enum { PART_LIST_WORD = 0 };

extern u16 menu_trg, menu_now;

/* home_menu */
u16 menu_sw_kbd_get(s32 pads);
s32 lr_select(u16 sw, s32 value, s32 max, s32 flags);
s32 lr_select_loop(u16 sw, s32 value, s32 max);
s32 lr_select_stop(u16 sw, s32 value, s32 max);
s32 ud_select(u16 sw, s32 value, s32 max, s32 flags);
s32 ud_select_loop(u16 sw, s32 value, s32 max);
s32 ud_select_stop(u16 sw, s32 value, s32 max);
s32 home_menu_2p_ck();
s32 home_menu_sw_ck(s32 pad);
void home_game_start();
/* Back to the mode selection from a screen of the menu task: the menu's objects come back
   and the screen fades in on the line of the mode that was open. */
void home_menu_return();
/* The shop (mode 6, secret.cpp). */
void secret_factor();
/* The records sheet (mode 8, mode8.cpp). */
void mode8_main();

/* dm0c_menu */
void home_menu_set();
Work* dm0c_menu_set(s32 kind, s32 part, s32 flag);
Work* dm0c_menu_sub_set(Work* parent, s32 kind, s32 model);
Work* dm_obj_set(s32 model, const ModelFile* bank);
Work* dm10_obj_set(s32 model);
Work* dm12_set();
/* The pulsing alpha of a cursor on row: the phase (the object's words 1 and 2 keep it and
   the row it belongs to) steps 9 degrees a frame and starts again when the row changes. */
f32 menu_pulse(Work* wk, s32 row);
/* The part list an object draws from, or null. */
const MenuPart* menu_part_get(const Work* wk);
void menu_part_put(Work* wk, const MenuPart* list);

/* dm10_menu: the memory-card menu (mode 4) and its save and load branches */
void vm_menu();
void vm_menu_clear();
void vm_save_port(u16 sw);
void vm_save(u16 sw);
void vm_load_port(u16 sw);
void vm_load(u16 sw);

/* dm0c_option */
void option_main();
void option_return();
/* The options' way out, which the shop's shares (by the fourth further step byte, the
   countdown in the system record's wait word): with no card in use it banks the pending
   points and answers 1; else screen_init makes the screen ready for the card messages, the
   pending points are noticed and banked, the records saved to the kept card with the
   outcome shown, and it answers 2 once the fade out has ended; 0 while it runs. */
s32 option_exit_card(void (*screen_init)());
void headline_set(s32 screen);
void headline_sub_set(s32 screen);
struct OptionWork;
void option_key_move(OptionWork* rec, s32 pad);
void option_adjust_move(OptionWork* rec);
} /* namespace GAME_NS */
