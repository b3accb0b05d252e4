/* The shop's card game save: two confirmations, the drive choice, the checks of the chosen
   card, the save of the system file and of the card's own small game with its data block,
   and the question whether the card is to take the automatic saves. The screen's step is
   the second further step byte of the system record, its question the third, the save's
   step the fourth; the save question's choice is the third word (bit 7: decided). */
#include "game/dm_vm.h"
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/secret.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
enum { MENU_LIST = 11, SAVE_WALL = 4, SAVE_HEADLINE = 15, SAVE_STILL = 270 };
enum : u32 { FADE_BLACK = 0xFF000000u };
enum { ST_INIT, ST_FADE, ST_ASK, ST_TO_PORT, ST_PORT, ST_SAVE, ST_LEAVE, ST_END };
enum { Q_CHOICE, Q_SURE, Q_SURE2 };
enum { P_INIT, P_FADE, P_FIRST, P_MOVE, P_NO_CARD };
enum {
    S_CHECK,
    S_FOREIGN,
    S_BACK,
    S_OVERWRITE,
    S_SYSTEM,
    S_EXEC,
    S_RESAVE,
    S_FAILED,
    S_DONE,
    S_ASK_AUTO,
};
enum {
    MSG_SAVE = 1,
    MSG_NO_SAVE = 2,
    MSG_SURE = 3,
    MSG_SURE2 = 4,
    MSG_PORT = 5,
    MSG_NO_CARD = 6,
    MSG_NO_CARD2 = 7,
    MSG_NO_ROOM = 8,
    MSG_OVERWRITE = 10,
    MSG_SAVING = 11,
    MSG_SAVED_SYS = 12,
    MSG_NO_ROOM_SYS = 15,
    MSG_FOREIGN = 16,
    MSG_SAVING_EXEC = 17,
    MSG_USE_AUTO = 18,
    MSG_FAIL_KEPT = 20,
    MSG_FAIL = 21,
    MSG_SAVED_KEPT = 22,
    MSG_NO_ROOM_EXEC = 23,
};

static u8& step()
{
    return Sys->sub_step3;
}

static u8& question()
{
    return Sys->sub_step4;
}

static u8& save_step()
{
    return Sys->sub_step5;
}

static s16& choice()
{
    return Sys->wait_cnt3;
}

/* the message the save's next button shows */
static GAME_VAR u8 secret_3_next;
/* an answer decided whose selector is still closing */
static GAME_VAR u8 secret_3_pending;

static void msg(s32 n)
{
    vms_work.msg_no = (u8)n;
    dm0f_vm_msg_set();
}

static void ask(s32 n)
{
    vms_work.answer = VM_NO;
    msg(n);
}

/* 1 yes, 2 no or cancel, 0 undecided. */
static s32 yesno_move(u16 sw)
{
    if (decide_ck()) {
        const u8 a = vms_work.answer & 0x7F;
        vms_work.answer = a | VM_DECIDED;
        return a == VM_YES ? 1 : 2;
    }
    if (cancel_ck()) {
        vms_work.answer = VM_CANCELLED;
        return 2;
    }
    vms_work.answer = (u8)ud_select_loop(sw, vms_work.answer & 0x7F, 1);
    return 0;
}

/* The answer once its selector has closed (it clears the answer byte then): 1 yes, 2 no or
   cancel, 0 meanwhile. */
static s32 yesno_wait(u16 sw)
{
    if (secret_3_pending == 0) {
        secret_3_pending = (u8)yesno_move(sw);
        return 0;
    }
    if (vms_work.answer != 0) return 0;
    const s32 a = secret_3_pending;
    secret_3_pending = 0;
    return a;
}

static void fade_out(u8 to)
{
    step() = to;
    fade_set(FADE_BLACK, 10, 1);
}

static void to_first_question()
{
    question() = Q_CHOICE;
    choice() = 0;
    msg(MSG_SAVE);
}

static void to_port()
{
    step() = ST_PORT;
    question() = P_INIT;
    save_step() = S_CHECK;
}

/* The first question: save, or back to the shop menu, each with its confirmations. */
static void secret_factor_3_ask(u16 sw)
{
    switch (question()) {
    case Q_CHOICE:
        if (decide_ck()) {
            if (choice() == 0) {
                question() = Q_SURE;
                ask(MSG_SURE);
            } else {
                fade_out(ST_END);
            }
        } else if (cancel_ck()) {
            fade_out(ST_END);
        } else {
            const s16 was = choice();
            choice() = (s16)ud_select_loop(sw, choice(), 1);
            if (choice() != was) msg(choice() ? MSG_NO_SAVE : MSG_SAVE);
        }
        break;
    case Q_SURE:
        switch (yesno_wait(sw)) {
        case 1:
            question() = Q_SURE2;
            ask(MSG_SURE2);
            break;
        case 2:
            to_first_question();
            break;
        }
        break;
    default:
        switch (yesno_wait(sw)) {
        case 1:
            fade_out(ST_TO_PORT);
            break;
        case 2:
            question() = Q_SURE;
            ask(MSG_SURE);
            break;
        }
        break;
    }
}

static bool mask_empty()
{
    return (s32)vms_work.drive_mask <= 0;
}

static void no_card()
{
    question() = P_NO_CARD;
    save_step() = 0;
    vms_work.selected = VMS_NO_DRIVE;
    msg(MSG_NO_CARD);
}

static void secret_factor_3_port(u16 sw)
{
    vms_card_bit_set();
    switch (question()) {
    case P_INIT:
        work_list_kill(MENU_LIST);
        vms_work.selected = VMS_NO_DRIVE;
        dm0c_wall_paper(SAVE_WALL);
        dm0f_port_set();
        question() = P_FADE;
        fade_set(FADE_BLACK, 10, 0);
        break;
    case P_FADE:
        if (!fade_cnt()) question() = P_FIRST;
        break;
    case P_FIRST:
        if (vms_port_first()) {
            question() = P_MOVE;
            msg(MSG_PORT);
        } else {
            no_card();
        }
        break;
    case P_MOVE:
        if (mask_empty()) {
            no_card();
        } else if (decide_ck()) {
            step() = ST_SAVE;
            save_step() = S_CHECK;
        } else if (cancel_ck()) {
            na_req(3);
            fade_out(ST_INIT);
        } else {
            vms_port_move(sw);
        }
        break;
    default:
        /* without a card: its two messages in turn, then back; a card put in starts over */
        if (!mask_empty()) {
            question() = P_FIRST;
        } else if (decide_cancel_ck()) {
            if (save_step() == 0) {
                save_step() = 1;
                msg(MSG_NO_CARD2);
            } else {
                na_req(3);
                fade_out(ST_INIT);
            }
        }
        break;
    }
}

/* Two messages, then the drive choice again. */
static void refuse(s32 first, s32 then)
{
    msg(first);
    secret_3_next = (u8)then;
    save_step() = S_FOREIGN;
}

static bool kept_drive(s32 drive)
{
    return vms_work.card_used && vms_work.kept == drive;
}

static void save_failed(s32 drive)
{
    vms_work.saving = 0;
    if (kept_drive(drive)) {
        vms_work.card_used = 0;
        msg(MSG_FAIL_KEPT);
    } else {
        msg(MSG_FAIL);
    }
    save_step() = S_FAILED;
}

/* The game's executable is written only to a card without it, and only whole. */
static bool exec_short()
{
    return vms_exec_len < (u32)VMS_EXEC_BLOCKS * VMS_BLOCK;
}

static void save_start(s32 drive)
{
    if (vms_slot[drive].own_exec != VMS_FILE_PRESENT && exec_short()) {
        save_failed(drive);
        return;
    }
    msg(MSG_SAVING);
    save_step() = S_SYSTEM;
}

static void secret_factor_3_save(u16 sw)
{
    const s32 drive = vms_work.selected;
    switch (save_step()) {
    case S_CHECK: {
        const s32 card = vms_card_ck(drive);
        if (card < 0) break;
        if (card == 0) {
            to_port();
            break;
        }
        const VmsDrive& d = vms_slot[drive];
        const bool exec = d.own_exec == VMS_FILE_PRESENT;
        if (d.other_exec == VMS_FILE_PRESENT) {
            refuse(MSG_FOREIGN, MSG_FAIL);
        } else if (d.sys_file == VMS_FILE_PRESENT) {
            if (!exec && d.free_blocks < VMS_EXEC_BLOCKS) {
                refuse(MSG_NO_ROOM, MSG_NO_ROOM_SYS);
            } else {
                ask(MSG_OVERWRITE);
                save_step() = S_OVERWRITE;
            }
        } else {
            const s32 room = vms_check_free_exec();
            if (room < 0) break;
            if (room & (1 << drive))
                save_start(drive);
            else
                refuse(MSG_NO_ROOM, exec ? MSG_NO_ROOM_EXEC : MSG_NO_CARD2);
        }
        break;
    }
    case S_FOREIGN:
        if (!decide_cancel_ck()) break;
        msg(secret_3_next);
        save_step() = S_BACK;
        break;
    case S_BACK:
        if (!decide_cancel_ck()) break;
        na_req(3);
        to_port();
        question() = P_FIRST;
        break;
    case S_OVERWRITE:
        switch (yesno_wait(sw)) {
        case 1:
            save_start(drive);
            break;
        case 2:
            to_port();
            question() = P_FIRST;
            break;
        }
        break;
    case S_SYSTEM: {
        vms_work.saving = 1;
        const s32 r = vms_data_save(VMS_SYSTEM, drive);
        if (r == VMS_RUNNING) break;
        if (r != BU_OK) {
            save_failed(drive);
            break;
        }
        msg(MSG_SAVED_SYS);
        save_step() = vms_slot[drive].own_exec == VMS_FILE_PRESENT ? S_RESAVE : S_EXEC;
        break;
    }
    case S_EXEC: {
        if (vms_work.msg_no != MSG_SAVING_EXEC) msg(MSG_SAVING_EXEC);
        const s32 r = vms_exec_save(drive);
        if (r == VMS_RUNNING) break;
        if (r != BU_OK)
            save_failed(drive);
        else
            save_step() = S_RESAVE;
        break;
    }
    case S_RESAVE: {
        if (vms_work.msg_no != MSG_SAVING_EXEC) msg(MSG_SAVING_EXEC);
        const s32 r = vms_exec_resave(drive, 0);
        if (r == VMS_RUNNING) break;
        vms_work.saving = 0;
        if (r != BU_OK) {
            save_failed(drive);
        } else if (kept_drive(drive)) {
            msg(MSG_SAVED_KEPT);
            save_step() = S_DONE;
        } else {
            ask(MSG_USE_AUTO);
            save_step() = S_ASK_AUTO;
        }
        break;
    }
    case S_FAILED:
        if (!decide_cancel_ck()) break;
        na_req(3);
        to_port();
        question() = P_FIRST;
        break;
    case S_DONE:
        if (decide_cancel_ck()) fade_out(ST_LEAVE);
        break;
    case S_ASK_AUTO: {
        const s32 a = yesno_wait(sw);
        if (a == 1) {
            vms_work.kept = drive;
            vms_work.card_used = 1;
            vms_date_keep(drive);
        }
        if (a) fade_out(ST_LEAVE);
        break;
    }
    default:
        break;
    }
}

void secret_factor_3(u16 sw)
{
    switch (step()) {
    case ST_INIT:
        if (fade_cnt()) return;
        question() = save_step() = 0;
        secret_3_pending = 0;
        choice() = 0;
        work_list_kill(MENU_LIST);
        dm0c_wall_paper(SAVE_WALL);
        headline_set(SAVE_HEADLINE);
        dm0f_save_set();
        msg(MSG_SAVE);
        dm_obj_set(SAVE_STILL, obj_dm0f);
        fade_set(FADE_BLACK, 10, 0);
        step() = ST_FADE;
        break;
    case ST_FADE:
        if (!fade_cnt()) step() = ST_ASK;
        break;
    case ST_ASK:
        secret_factor_3_ask(sw);
        break;
    case ST_TO_PORT:
        if (!fade_cnt()) to_port();
        break;
    case ST_PORT:
        secret_factor_3_port(sw);
        break;
    case ST_SAVE:
        secret_factor_3_save(sw);
        break;
    case ST_LEAVE:
        if (fade_cnt()) return;
        vms_work.msg_no = 0;
        step() = ST_INIT;
        break;
    default:
        if (fade_cnt()) return;
        vms_work.msg_no = 0;
        Sys->sub_step = 1; /* the shop menu */
        break;
    }
}
} // namespace GAME_NS
