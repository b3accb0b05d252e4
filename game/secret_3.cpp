/* The shop's card game save screen: two confirmations and the drive choice; the checks and
   the save of the chosen card are secret_vm's. The screen's step is the second further step
   byte of the system record, its question the third, the save's step the fourth; the save
   question's choice is the third word (bit 7: decided). */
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
    MSG_SAVE = 1,
    MSG_NO_SAVE = 2,
    MSG_SURE = 3,
    MSG_SURE2 = 4,
    MSG_PORT = 5,
    MSG_NO_CARD = 6,
    MSG_NO_CARD2 = 7,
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

/* an answer decided whose selector is still closing */
static GAME_VAR u8 secret_3_pending;

void secret_3_msg(s32 n)
{
    vms_work.msg_no = (u8)n;
    dm0f_vm_msg_set();
}

void secret_3_ask(s32 n)
{
    vms_work.answer = VM_NO;
    secret_3_msg(n);
}

/* The selector clears the answer byte once it has closed: the answer waits for that. */
s32 secret_3_answer(u16 sw)
{
    if (secret_3_pending == 0) {
        secret_3_pending = (u8)vm_yesno_move(sw);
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
    secret_3_msg(MSG_SAVE);
}

void secret_3_port(s32 first)
{
    step() = ST_PORT;
    question() = first ? P_FIRST : P_INIT;
    save_step() = 0; /* the save starts with its checks */
}

void secret_3_end()
{
    fade_out(ST_LEAVE);
}

/* The first question: save, or back to the shop menu, each with its confirmations. */
static void secret_factor_3_ask(u16 sw)
{
    switch (question()) {
    case Q_CHOICE:
        if (decide_ck()) {
            if (choice() == 0) {
                question() = Q_SURE;
                secret_3_ask(MSG_SURE);
            } else {
                fade_out(ST_END);
            }
        } else if (cancel_ck()) {
            fade_out(ST_END);
        } else {
            const s16 was = choice();
            choice() = (s16)ud_select_loop(sw, choice(), 1);
            if (choice() != was) secret_3_msg(choice() ? MSG_NO_SAVE : MSG_SAVE);
        }
        break;
    case Q_SURE:
        switch (secret_3_answer(sw)) {
        case 1:
            question() = Q_SURE2;
            secret_3_ask(MSG_SURE2);
            break;
        case 2:
            to_first_question();
            break;
        }
        break;
    default:
        switch (secret_3_answer(sw)) {
        case 1:
            fade_out(ST_TO_PORT);
            break;
        case 2:
            question() = Q_SURE;
            secret_3_ask(MSG_SURE);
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
    secret_3_msg(MSG_NO_CARD);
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
            secret_3_msg(MSG_PORT);
        } else {
            no_card();
        }
        break;
    case P_MOVE:
        if (mask_empty()) {
            no_card();
        } else if (decide_ck()) {
            step() = ST_SAVE;
            save_step() = 0;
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
                secret_3_msg(MSG_NO_CARD2);
            } else {
                na_req(3);
                fade_out(ST_INIT);
            }
        }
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
        secret_3_msg(MSG_SAVE);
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
        if (!fade_cnt()) secret_3_port(0);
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
