/* The memory-card screens: the boot messages, the home menu's card messages and windows,
   the memory-card menu's messages, yes/no selector, drive markers and layouts, and the same
   pieces for the secret shop's card screens. Every piece is a list-11 object drawn with a
   model of the screen's bank; the words are in the models. */
#pragma once
#include "game/tex_load.h"
#include "game/work.h"

namespace GAME_NS {
/* the yes/no answer byte (vms_work.answer): bits 0-6 the highlighted answer, bit 7 decided,
   255 cancelled; the selector writes 0 when it has closed */
enum : u8 { VM_YES = 0, VM_NO = 1, VM_DECIDED = 0x80, VM_CANCELLED = 0xFF };

/* dm11_msg: boot message 0-9, for the drive where the message names one */
void dm11_msg_set(s32 msg, s32 drive);

/* dm0c_vm: the home menu's card message (the message byte of vms_work) and window 1 or 2,
   which stays while the answer byte holds its number */
void dm0c_vm_msg_set();
Work* dm0c_vm_win_set(s32 kind);

/* dm10_vm: the memory-card menu's message (the message byte), its yes/no selector, and the
   menu's layouts 0-2 */
void dm10_vm_msg_set();
void dm10_vm_yesno_set(s32 msg);
void dm10_set(s32 layout);
Work* dm10_mark_set();

/* dm0f_vm: the shop's card message (message byte, 0-23), its yes/no selector, its drive
   choice and its two save choices (the second cursor word of sys_work) */
void dm0f_vm_msg_set();
void dm0f_vm_yesno_set(s32 msg);
void dm0f_port_set();
void dm0f_save_set();

/* A further still model that a message kind adds: model (counted from the sheet's base)
   at x, y; a negative model ends a list. */
struct VmExtra {
    s16 model;
    f32 x, y;
};

/* The card messages of one screen's bank, as dm10_vm draws them for the memory-card menu
   and for the shop. Models are counted from base unless said otherwise. */
struct VmSheet {
    const Cptr<ModelFile>* bank;
    s16 base;
    s16 msg_max;              /* messages 0 .. msg_max - 1 */
    const u16* const* msg;    /* message -> entries (kind << 8 | model), 0xFFFF ends */
    const f32* const* line_y; /* message -> each line's y; null: every line at the origin */
    f32 line_z;
    s16 digit;         /* the date's digit 0 */
    const f32* date_x; /* the twelve digits: year, month, day, hour, minute */
    f32 date_y, part_z;
    s16 port, socket;            /* port A's letter, socket 1's digit */
    const f32 (*port_xy)[4];     /* kind -> letter x, y, digit x, y; x > 99 for none */
    const VmExtra* const* extra; /* kind -> its still models, or null */
    u8 port_yesno;               /* a kind-4 part opens the selector too */
    s16 yn_model[4];             /* window, yes, no, cursor: models of the bank itself */
    f32 yn_z[3];                 /* answers, cursor, window */
    u8* gen;                     /* which set of the messages is current */
};

void vm_sheet_msg_set(const VmSheet* sheet);
void vm_sheet_yesno_set(const VmSheet* sheet, s32 msg);
/* The player's move between yes and no on the answer byte, and the decision: 1 for yes, 2
   for no or cancel, 0 while undecided. */
s32 vm_yesno_move(u16 sw);
Work* vm_sheet_port_set(const VmSheet* sheet, s32 drive, s32 model, const f32* pos);
} /* namespace GAME_NS */
