/* The memory-card menu, mode 4 of the home menu: save the records to a chosen card, load
   them from one, and choose the card that later saves go to (the kept drive). A flat state
   machine on the step bytes of the system record: byte 3 the menu's step, byte 4 its
   cursor, byte 5 the drive choice, bytes 6 and 7 the save or load and its sub-step. */
#include "game/dm_vm.h"

#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"

namespace GAME_NS {
// Runs the memory-card menu as nested step machines, one small step per call. vm_menu picks an
// item and, in its step 5, passes each call on to vm_save_port or vm_load_port; these let a drive
// be chosen and pass on to vm_save or vm_load in turn. No state is held in locals between calls:
// it is all in the step bytes and vms_work. Card jobs are polled until they stop running, and a
// yes/no question is finished only when the selector has set the answer back to 0. A return to the
// menu, or out of it, first starts a fade and waits for it in a default case.
enum : u32 { FADE_BLACK = 0xFF000000u };
// The ITEM values are the cursor's rows from the top, so their order must match cursor_y_tbl in
// dm10_vm.cpp.
enum { CARD_SCREEN = 19, CARD_WALL = 8, ITEM_SAVE = 0, ITEM_LOAD = 1, ITEM_EXIT = 2 };
/* the messages of the memory-card menu */
enum {
    // These values index dm10_msg_tbl. Messages 6, 9 and 16 go through ask() because one of their
    // lines has kind 3, which opens the selector. 8 and 31 show the same models as 9 and 16 (0x34
    // and 0x3D) without a question, for a card that is already the kept one.
    MSG_SAVE_TO = 1,
    MSG_NO_CARD = 2,
    MSG_NO_ROOM = 3,
    MSG_BACK = 4,
    MSG_OVERWRITE = 6,
    MSG_SAVING = 7,
    MSG_SAVED_KEPT = 8,
    MSG_SAVED_USE = 9,
    MSG_SAVE_FAIL_KEPT = 10,
    MSG_SAVE_FAIL = 11,
    MSG_LOAD_FROM = 12,
    MSG_NO_FILE = 14,
    MSG_LOADING = 15,
    MSG_LOADED_USE = 16,
    MSG_LOAD_FAIL_KEPT = 17,
    MSG_LOAD_FAIL = 18,
    MSG_LOADED_KEPT = 31,
};

static u8& menu_step()
{
    return reinterpret_cast<u8&>(Sys->sub_step);
}
static u8& menu_cursor()
{
    return Sys->sub_step2;
}
static u8& port_step()
{
    return Sys->sub_step3;
}
static u8& work_step()
{
    return Sys->sub_step4;
}
static u8& sub()
{
    return Sys->sub_step5;
}

static void fade_in()
{
    fade_set(FADE_BLACK, 10, 0);
}

static void fade_out()
{
    fade_set(FADE_BLACK, 10, 1);
}

static void msg(s32 n)
{
    vms_work.msg_no = (u8)n;
    dm10_vm_msg_set();
}

/* A yes/no question, its answer on no. */
static void ask(s32 n)
{
    // Set before the message, because a decided or cancelled value left from an earlier question
    // would make the new window close as soon as it had opened.
    vms_work.answer = VM_NO;
    msg(n);
}

// The signed test makes a negative mask count as empty too; with drives 0 to 7 on bits 0 to 7, a
// mask that names cards is above 0.
static bool mask_empty()
{
    return (s32)vms_work.drive_mask <= 0;
}

static bool kept_in_use()
{
    return vms_work.card_used && vms_work.selected == vms_work.kept;
}

// Means closed only after vm_yesno_move has returned an answer: the value is then nonzero until
// the window has shrunk away and dm10_vm_sel_win writes 0.
static bool yesno_closed()
{
    return vms_work.answer == 0;
}

void vm_menu_clear()
{
    menu_step() = 0;
    menu_cursor() = 0;
    port_step() = 0;
}

// Leaves the cursor alone, so the menu comes back on the item that was just used; vm_menu_clear is
// the one that resets it.
static void steps_back(u8 step)
{
    menu_step() = step;
    port_step() = work_step() = sub() = 0;
}

/* ---- save ---- */

static void save_to_choice()
{
    port_step() = 1;
    work_step() = sub() = 0;
    Sys->wait_cnt2 = 0;
    msg(MSG_SAVE_TO);
}

// A failure on the kept card also ends its use by clearing card_used. Step 7 then waits for a
// button and returns to the drive choice.
static void save_failed()
{
    if (kept_in_use()) {
        vms_work.card_used = 0;
        msg(MSG_SAVE_FAIL_KEPT);
    } else {
        msg(MSG_SAVE_FAIL);
    }
    work_step() = 7;
}

// Sub-step 2 only waits for a button, as the kept card needs no question; sub-step 0 asks whether
// this card should become the kept one.
static void save_result()
{
    work_step() = 6;
    if (kept_in_use()) {
        sub() = 2;
        msg(MSG_SAVED_KEPT);
    } else {
        sub() = 0;
        ask(MSG_SAVED_USE);
    }
}

static void save_leave()
{
    work_step() = 8;
    fade_out();
}

void vm_save(u16 sw)
{
    const s32 drive = vms_work.selected;
    switch (work_step()) {
    case 0:
        if (vms_card_sys_ck(drive) > 0) {
            work_step() = 1;
            ask(MSG_OVERWRITE);
        } else {
            work_step() = 2;
        }
        sub() = 0;
        break;
    case 1:
        // Tested on each call, also while the window is closing after a yes, so a card pulled out
        // during the question ends in the drive choice and not in a save.
        if (vms_card_ck(drive) <= 0) {
            save_to_choice();
            break;
        }
        if (sub() == 0) {
            const s32 a = vm_yesno_move(sw);
            if (a) sub() = (u8)a;
        } else if (yesno_closed()) {
            if (sub() == 1) {
                // An agreed overwrite goes straight to the save and skips the room check of step
                // 2.
                work_step() = 4;
                sub() = 0;
                msg(MSG_SAVING);
            } else {
                save_to_choice();
            }
        }
        break;
    case 2: {
        const s32 room = vms_check_free_data();
        // A negative result gives no mask yet, so the step is tried again on the next call.
        // Otherwise each bit is a drive with room: for drive 3 the test is room & 8.
        if (room < 0) break;
        if (room & (1 << drive)) {
            work_step() = 4;
            msg(MSG_SAVING);
        } else {
            work_step() = 3;
            msg(MSG_NO_ROOM);
        }
        break;
    }
    case 3:
        if (!decide_cancel_ck()) break;
        // Two presses are needed: the first swaps the no-room message for MSG_BACK, the second
        // returns to the drive choice.
        if (sub() == 0) {
            sub() = 1;
            msg(MSG_BACK);
        } else {
            na_req(3);
            save_to_choice();
        }
        break;
    case 4: {
        // The flag is raised again on each call while the job runs and dropped once it ends,
        // whether it succeeded or failed.
        vms_work.saving = 1;
        const s32 r = vms_data_save(VMS_SYSTEM, drive);
        if (r == VMS_RUNNING) break;
        vms_work.saving = 0;
        if (r != BU_OK)
            save_failed();
        else if (vms_slot[drive].own_exec == VMS_FILE_PRESENT)
            work_step() = 5;
        else
            save_result();
        break;
    }
    case 5: {
        vms_work.saving = 1;
        const s32 r = vms_exec_resave(drive, 0);
        if (r == VMS_RUNNING) break;
        vms_work.saving = 0;
        if (r != BU_OK)
            save_failed();
        else
            save_result();
        break;
    }
    case 6:
        if (sub() == 0) {
            const s32 a = vm_yesno_move(sw);
            if (a == 1) {
                // Only a yes (1) changes the kept card. Both answers then go to sub-step 1, which
                // waits for the window to close before fading.
                vms_work.kept = drive;
                vms_work.card_used = 1;
                vms_date_keep(drive);
            }
            if (a) sub() = 1;
        } else if (sub() == 1) {
            if (yesno_closed()) save_leave();
        } else if (decide_cancel_ck()) {
            na_req(3);
            save_leave();
        }
        break;
    case 7:
        if (!decide_cancel_ck()) break;
        na_req(3);
        save_to_choice();
        break;
    default:
        // Reached as step 8 after save_leave. The steps go back to the menu only when the fade has
        // ended, so the rebuild is not seen.
        if (fade_cnt()) break;
        steps_back(1);
        vms_work.msg_no = 0;
        break;
    }
}

static void port_leave(u8 step)
{
    port_step() = step;
    fade_out();
}

static void save_no_card()
{
    port_step() = 5;
    work_step() = 0;
    vms_work.selected = VMS_NO_DRIVE;
}

void vm_save_port(u16 sw)
{
    // Runs before the switch so that the steps below test the card state of this call.
    vms_card_bit_set();
    switch (port_step()) {
    case 0:
        work_init();
        port_step() = 1;
        vms_work.selected = VMS_NO_DRIVE;
        dm10_set(1);
        dm0c_wall_paper(CARD_WALL);
        fade_in();
        break;
    case 1:
        if (!fade_cnt()) port_step() = 2;
        break;
    case 2:
        if (vms_port_first()) {
            port_step() = 3;
            msg(MSG_SAVE_TO);
        } else {
            save_no_card();
        }
        break;
    case 3:
        // Tested before the buttons, so a decision cannot start a save when the last card has just
        // been removed.
        if (mask_empty()) {
            save_no_card();
        } else if (decide_ck()) {
            port_step() = 4;
        } else if (cancel_ck()) {
            port_leave(6);
        } else {
            vms_port_move(sw);
        }
        break;
    case 4:
        vm_save(sw);
        break;
    case 5:
        // A card put in while the no-card messages stand leads back to the drive choice without a
        // button press.
        if (!mask_empty()) {
            port_step() = 2;
            msg(MSG_SAVE_TO);
        } else if (work_step() == 0) {
            work_step() = 1;
            msg(MSG_NO_CARD);
        } else if (decide_cancel_ck()) {
            if (work_step() == 1) {
                work_step() = 2;
                msg(MSG_BACK);
            } else {
                na_req(3);
                port_leave(6);
            }
        }
        break;
    default:
        if (fade_cnt()) break;
        steps_back(1);
        vms_work.msg_no = 0;
        break;
    }
}

/* ---- load ---- */

static void load_to_choice()
{
    port_step() = 1;
    work_step() = sub() = 0;
    Sys->wait_cnt2 = 0;
    msg(MSG_LOAD_FROM);
}

static void load_leave()
{
    work_step() = 5;
    fade_out();
}

void vm_load(u16 sw)
{
    const s32 drive = vms_work.selected;
    switch (work_step()) {
    case 0:
        work_step() = 1;
        sub() = 0;
        vms_work.sys_applied = 0;
        break;
    case 1:
        if (sub() == 0) {
            if (vms_card_sys_ck(drive) > 0) {
                work_step() = 2;
                msg(MSG_LOADING);
                // Resets the load task's own step before step 2 first polls it.
                vms_work.task_step = 0;
            } else {
                sub() = 1;
                msg(MSG_NO_FILE);
            }
        } else if (decide_cancel_ck()) {
            na_req(3);
            load_to_choice();
        }
        break;
    case 2: {
        vms_work.loading = 1;
        const s32 r = vms_task_load_all(drive, 0);
        if (r == VMS_TASK_RUNNING) break;
        vms_work.loading = 0;
        // Any end other than VMS_TASK_DONE counts as a failed load and goes to step 4.
        work_step() = r == VMS_TASK_DONE ? 3 : 4;
        sub() = 0;
        break;
    }
    case 3:
        switch (sub()) {
        case 0:
            if (kept_in_use()) {
                sub() = 4;
                msg(MSG_LOADED_KEPT);
            } else {
                sub() = 1;
                ask(MSG_LOADED_USE);
            }
            break;
        case 1: {
            const s32 a = vm_yesno_move(sw);
            // The answer is only noted here as sub-step 2 (yes) or 3 (no or cancel); the kept card
            // changes once the window has closed.
            if (a) sub() = (u8)(a == 1 ? 2 : 3);
            break;
        }
        case 2:
            if (!yesno_closed()) break;
            vms_work.card_used = 1;
            vms_work.kept = drive;
            vms_date_keep(drive);
            load_leave();
            break;
        case 3:
            if (yesno_closed()) load_leave();
            break;
        default:
            if (!decide_cancel_ck()) break;
            na_req(3);
            load_leave();
            break;
        }
        break;
    case 4:
        if (sub() == 0) {
            sub() = 1;
            if (kept_in_use()) {
                vms_work.card_used = 0;
                msg(MSG_LOAD_FAIL_KEPT);
            } else {
                msg(MSG_LOAD_FAIL);
            }
        } else if (decide_cancel_ck()) {
            load_to_choice();
        }
        break;
    default:
        if (fade_cnt()) break;
        steps_back(1);
        vms_work.msg_no = 0;
        // Put off until the fade has ended, so that a display adjustment loaded with the records
        // takes effect while the picture is faded out.
        if (vms_work.sys_applied) {
            vms_work.sys_applied = 0;
            disp_adjust_set();
        }
        break;
    }
}

static void load_no_card()
{
    port_step() = 4;
    work_step() = 0;
    msg(MSG_NO_CARD);
}

void vm_load_port(u16 sw)
{
    vms_card_bit_set();
    switch (port_step()) {
    case 0:
        port_step() = 1;
        vms_work.selected = VMS_NO_DRIVE;
        // Message and layout objects are made on list 11, so the top menu's pieces are removed
        // here before layout 1 is set.
        work_list_kill(11);
        dm10_set(1);
        dm0c_wall_paper(CARD_WALL);
        fade_in();
        break;
    case 1:
        if (fade_cnt()) break;
        if (vms_port_first()) {
            port_step() = 2;
            msg(MSG_LOAD_FROM);
        } else {
            load_no_card();
        }
        break;
    case 2:
        if (mask_empty()) {
            load_no_card();
            vms_work.selected = VMS_NO_DRIVE;
        } else if (decide_ck()) {
            port_step() = 3;
            work_step() = 0;
        } else if (cancel_ck()) {
            port_leave(5);
        } else {
            vms_port_move(sw);
        }
        break;
    case 3:
        vm_load(sw);
        break;
    case 4:
        if (!mask_empty()) {
            vms_port_first();
            port_step() = 2;
            msg(MSG_LOAD_FROM);
        } else if (decide_cancel_ck()) {
            na_req(3);
            port_leave(5);
        }
        break;
    default:
        if (fade_cnt()) break;
        menu_step() = 1;
        port_step() = work_step() = sub() = 0;
        break;
    }
}

/* ---- the menu ---- */

void vm_menu()
{
    const u16 sw = menu_sw_get(3);
    switch (menu_step()) {
    case 0:
        Palette_Init();
        Texture_Init();
        TexLoad(CARD_SCREEN);
        menu_cursor() = 0;
        port_step() = 0;
        [[fallthrough]];
    case 1:
        menu_step() = 2;
        work_init();
        // Forgets the cards seen earlier; 0 reads as no card until the save or load screen looks
        // at the drives again.
        vms_work.drive_mask = vms_work.file_mask = 0;
        dm10_set(0);
        dm0c_wall_paper(CARD_WALL);
        fade_in();
        break;
    case 2:
        if (!fade_cnt()) menu_step() = 3;
        break;
    case 3:
        if (decide_ck()) {
            menu_step() = menu_cursor() == ITEM_EXIT ? 6 : 4;
            fade_out();
        } else if (cancel_ck()) {
            menu_step() = 6;
            fade_out();
        } else {
            // A cursor byte outside 0 to 2 is taken as 0 before it is moved, and 2 is the last
            // row.
            menu_cursor() = (u8)ud_select_loop(sw, menu_cursor() < 3 ? menu_cursor() : 0, 2);
        }
        break;
    case 4:
        if (!fade_cnt()) menu_step() = 5;
        break;
    case 5:
        if (menu_cursor() == ITEM_SAVE) {
            vm_save_port(sw);
        } else if (menu_cursor() == ITEM_LOAD) {
            vm_load_port(sw);
        } else {
            menu_step() = 6;
            fade_out();
        }
        break;
    default:
        if (fade_cnt()) break;
        Sys->mode = 0;
        Sys->step = 0;
        vm_menu_clear();
        break;
    }
}
} /* namespace GAME_NS */
