/* The shop's card game save on the chosen card: the card's checks (another game's
   executable, room for the system file and for the card's own small game), the save of the
   system file, of that game and of its data block, the failure messages, and the question
   whether the card is to take the automatic saves. Its step is the fourth further step byte
   of the system record. */
#include "game/secret.h"

#include "game/dm_vm.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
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

static u8& save_step()
{
    return Sys->sub_step5;
}

/* the message the save's next button shows */
static GAME_VAR u8 secret_vm_next;

/* Two messages, then the drive choice again. */
static void refuse(s32 first, s32 then)
{
    secret_3_msg(first);
    secret_vm_next = (u8)then;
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
        secret_3_msg(MSG_FAIL_KEPT);
    } else {
        secret_3_msg(MSG_FAIL);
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
    secret_3_msg(MSG_SAVING);
    save_step() = S_SYSTEM;
}

void secret_factor_3_save(u16 sw)
{
    const s32 drive = vms_work.selected;
    switch (save_step()) {
    case S_CHECK: {
        const s32 card = vms_card_ck(drive);
        if (card < 0) break;
        if (card == 0) {
            secret_3_port(0);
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
                secret_3_ask(MSG_OVERWRITE);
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
        secret_3_msg(secret_vm_next);
        save_step() = S_BACK;
        break;
    case S_BACK:
        if (!decide_cancel_ck()) break;
        na_req(3);
        secret_3_port(1);
        break;
    case S_OVERWRITE:
        switch (secret_3_answer(sw)) {
        case 1:
            save_start(drive);
            break;
        case 2:
            secret_3_port(1);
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
        secret_3_msg(MSG_SAVED_SYS);
        save_step() = vms_slot[drive].own_exec == VMS_FILE_PRESENT ? S_RESAVE : S_EXEC;
        break;
    }
    case S_EXEC: {
        if (vms_work.msg_no != MSG_SAVING_EXEC) secret_3_msg(MSG_SAVING_EXEC);
        const s32 r = vms_exec_save(drive);
        if (r == VMS_RUNNING) break;
        if (r != BU_OK)
            save_failed(drive);
        else
            save_step() = S_RESAVE;
        break;
    }
    case S_RESAVE: {
        if (vms_work.msg_no != MSG_SAVING_EXEC) secret_3_msg(MSG_SAVING_EXEC);
        const s32 r = vms_exec_resave(drive, 0);
        if (r == VMS_RUNNING) break;
        vms_work.saving = 0;
        if (r != BU_OK) {
            save_failed(drive);
        } else if (kept_drive(drive)) {
            secret_3_msg(MSG_SAVED_KEPT);
            save_step() = S_DONE;
        } else {
            secret_3_ask(MSG_USE_AUTO);
            save_step() = S_ASK_AUTO;
        }
        break;
    }
    case S_FAILED:
        if (!decide_cancel_ck()) break;
        na_req(3);
        secret_3_port(1);
        break;
    case S_DONE:
        if (decide_cancel_ck()) secret_3_end();
        break;
    case S_ASK_AUTO: {
        const s32 a = secret_3_answer(sw);
        if (a == 1) {
            vms_work.kept = drive;
            vms_work.card_used = 1;
            vms_date_keep(drive);
        }
        if (a) secret_3_end();
        break;
    }
    default:
        break;
    }
}
} // namespace GAME_NS
