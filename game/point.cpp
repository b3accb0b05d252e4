/* Play points collected during play and their conversion into the shop record, the card
   look-up at start-up and the point save after a game. */
#include "game/attract.h"
#include "game/disp.h"
#include "game/dm_vm.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/pad.h"
#include "game/ranking.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"

#include <cstring>
#include <initializer_list>

namespace GAME_NS {
// Points won in play wait as pending totals in vms_work until they are turned into the shop
// record's points, level and progress. Two step machines run on Sys->step, one step per call:
// vms_boot_load finds a card at start-up and loads or creates its file, and vms_point_save
// converts the pending points after a game and writes the record. They share vms_work: card_used
// and kept, set when start-up took a card, decide whether and where the later save writes.
// vms_load_check brings data taken from a card into the ranges used here.
enum { POINT_MAX = 9999, LEVEL_MAX = 99, PROGRESS_MAX = 99, HOUR_MAX = 99, EXTRAS_MAX = 7 };
/* the functions a button may be given */
enum { BUTTON_FUNCS = 12 };

static s32 point_clamp(s32 p)
{
    return p < 0 ? 0 : p > POINT_MAX ? POINT_MAX : p;
}

void d_point_add(s32 n)
{
    vms_work.play_point = point_clamp(vms_work.play_point + n);
}

/* Progress towards the next level: every 100 is a level, up to level 99, where level and
   progress both stop at 99. */
static void level_add(s32 gain)
{
    CsSecretWork& cs = cs_secret_work;
    s32 level = cs.level, progress = cs.progress + gain;
    // Each pass trades 100 progress for a level: level 5 with 80 progress and a gain of 250 has
    // 330, which makes level 8 with 30 left.
    while (progress >= 100 && level < LEVEL_MAX) {
        progress -= 100;
        level++;
    }
    // At the top level the loop leaves the rest standing, so it is cut to 99; a big gain would
    // otherwise wrap in the u8 cast below.
    if (level >= LEVEL_MAX) {
        level = LEVEL_MAX;
        if (progress > PROGRESS_MAX) progress = PROGRESS_MAX;
    }
    cs.level = (u8)level;
    cs.progress = (u8)progress;
}

// Moves the pending play points into the record and gives a tenth of them as progress: 250 points
// give 25. Progress is taken from the pending amount, so levels still rise when the stored total
// stands at 9999. Clearing the pending total keeps a second call from paying twice.
void d_point_get()
{
    const s32 pending = point_clamp(vms_work.play_point);
    cs_secret_work.play_point = (u16)point_clamp(cs_secret_work.play_point + pending);
    level_add(pending / 10);
    vms_work.play_point = 0;
}

// Works like d_point_get for the versus points, but at a quarter: 250 points give 62 progress.
void v_point_get()
{
    const s32 pending = point_clamp(vms_work.vs_point);
    cs_secret_work.vs_point = (u16)point_clamp(cs_secret_work.vs_point + pending);
    level_add(pending / 4);
    vms_work.vs_point = 0;
}

void secret_work_init()
{
    memset(&cs_secret_work, 0, sizeof cs_secret_work);
    cs_secret_work.level = 1;
    cs_secret_work.page = 2;
}

/* A card written by anything else than this program may hold any byte in its files: what
   the game later uses as an index or a limit is brought into range as the file is taken,
   before anything reads it. */
static void cnt_clamp(u16* c, u16 max)
{
    if (*c > max) *c = max;
}

static f32 ofs_clamp(f32 v)
{
    // A NaN is the one value unequal to itself; it would fail both range tests below and pass
    // through unchanged.
    if (v != v) return 0.0f;
    return v < -10.0f ? -10.0f : v > 10.0f ? 10.0f : v;
}

// Counters above their range are cut to the top value, while options out of range go back to a
// default: a round_time of 9 becomes 2, not 3.
void vms_load_check()
{
    CsSecretWork& cs = cs_secret_work;
    if (cs.level < 1) cs.level = 1;
    if (cs.level > LEVEL_MAX) cs.level = LEVEL_MAX;
    if (cs.progress > PROGRESS_MAX) cs.progress = PROGRESS_MAX;
    for (u16* c : {&cs.play_point, &cs.cnt_a, &cs.vs_point, &cs.link_cnt, &cs.net_cnt1,
                   &cs.net_cnt2, &cs.cnt_b})
        cnt_clamp(c, POINT_MAX);
    if (cs.net_play > 99) cs.net_play = 99;
    if (cs.hour > HOUR_MAX) cs.hour = HOUR_MAX;
    if (cs.minute > 59) cs.minute = 59;
    if (cs.second > 59) cs.second = 59;
    if (vms_work.extras > EXTRAS_MAX) vms_work.extras = EXTRAS_MAX;
    for (u16& c : play_cnt.mode) cnt_clamp(&c, PLAY_CNT_MAX);
    for (auto& t : play_cnt.chr)
        for (u16& c : t) cnt_clamp(&c, PLAY_CNT_MAX);
    OptionWork& o = option_w;
    /* the defaults of a fresh setting (sys_set_init) */
    if (o.difficulty > 7) o.difficulty = 1;
    if (o.round_time > 3) o.round_time = 2;
    if (o.damage > 3) o.damage = 1;
    if (o.speed > 2) o.speed = 0;
    for (u8& w : o.com_window)
        if (w > 1) w = 0;
    o.scr_ofs_x = ofs_clamp(o.scr_ofs_x);
    o.scr_ofs_y = ofs_clamp(o.scr_ofs_y);
    // A button with an unknown function gets the one of its own number: button 4 holding 200
    // becomes 4.
    for (auto& pad : o.button)
        for (int b = 0; b < 6; b++)
            if (pad[b] >= BUTTON_FUNCS) pad[b] = (u16)b;
    rank_load_check();
}

// Gives the lowest set bit of the eight slots: mask 6 gives slot 1. An empty mask gives 0 as well,
// so the callers test the mask first.
static s32 low_slot(s32 mask)
{
    for (s32 slot = 0; slot < 8; slot++)
        if (mask & (1 << slot)) return slot;
    return 0;
}

// Answers with the number of the boot step to go to: 2 for a data file found, 3 for a card with
// room, 4 for one without, 5 for no card. 7 is no step and means look again later. As a side
// effect, vms_work.selected moves to the slot found, except when the answer is 5.
s32 vms_boot_card_ck()
{
    const s32 file = vms_check_datafile();
    if (file > 0) {
        const s32 slot = low_slot(file);
        vms_work.selected = slot;
        vms_work.drive_mask = vms_work.file_mask = 1u << slot;
        return 2;
    }
    const s32 unit = vms_check_unit();
    if (unit <= 0) return 5;
    const s32 slot = low_slot(unit);
    vms_work.selected = slot;
    const s32 room = vms_check_free_data();
    if (room < 0) return 7;
    return room & (1 << slot) ? 3 : 4;
}

// Moves the boot to another step when the card no longer matches the current one. After a 1 the
// caller must return at once, as step and sub steps already belong to the new state.
s32 vms_boot_state_ck(s32 current)
{
    const s32 code = vms_boot_card_ck();
    if (code == current || code == 7) return 0;
    Sys->step = (s8)code;
    Sys->sub_step = 0;
    Sys->sub_step2 = 0;
    return 1;
}

static s32 start_on()
{
    return menu_sw_get(3) & SW_START;
}

static void boot_msg(s32 msg)
{
    dm11_msg_set(msg, vms_work.selected);
}

/* The card was loaded or written: it is the one the point save goes to. */
static void card_taken()
{
    vms_work.card_used = 1;
    vms_work.kept = vms_work.selected;
    vms_date_keep(vms_work.selected);
}

static void boot_goto(s32 step)
{
    Sys->step = (s8)step;
    Sys->sub_step = 0;
    Sys->sub_step2 = 0;
}

static void boot_retry()
{
    boot_msg(0);
    Sys->wait_cnt = 60;
    boot_goto(1);
}

static void boot_00()
{
    Sys->wait_cnt = 60;
    Palette_Init();
    Texture_Init();
    TexLoad(20);
    work_init();
    secret_work_init();
    vms_work.card_used = 0;
    vms_work.sys_applied = 0;
    vms_work.loading = 0;
    boot_msg(0);
    fade_set(0, 10, 0);
    boot_goto(1);
}

/* Looks for a card: a card seen is taken at once, an empty port after 60 frames. A port that
   is still being mounted (7) is looked at again. */
static void boot_01()
{
    if (fade_cnt()) return;
    if (Sys->wait_cnt > 0) Sys->wait_cnt--;
    const s32 code = vms_boot_card_ck();
    if (code == 7) return;
    // An empty port has to stay empty until the 60 frames run out; codes 2 to 4 are entered at
    // once.
    if (code != 5 || Sys->wait_cnt <= 0) boot_goto(code);
}

static void boot_02()
{
    switch (Sys->sub_step) {
    case 0:
        boot_msg(1);
        vms_work.task_step = 0;
        Sys->sub_step = 1;
        break;
    case 1:
        // The load is called frame after frame while it answers 2. On failure card_used is
        // cleared, so the point save after a game will not write to this card.
        switch (vms_task_load_all(vms_work.selected, 0)) {
        case 2:
            break;
        case 1:
            boot_msg(2);
            Sys->wait_cnt = 60;
            card_taken();
            Sys->sub_step = 2;
            break;
        default:
            boot_msg(9);
            vms_work.card_used = 0;
            Sys->sub_step = 3;
            break;
        }
        break;
    case 2:
        if (--Sys->wait_cnt <= 0) boot_goto(6);
        break;
    default:
        /* The card's file stays as it is and this host never takes the card out: looking
           again would find the same file, so start goes on without the card. */
        if (start_on()) {
            na_req(2);
            boot_goto(6);
        }
        break;
    }
}

static void boot_03()
{
    switch (Sys->sub_step) {
    case 0:
        boot_msg(3);
        // The slot is noted in sub_step2, so that sub step 1 can tell when the choice has moved
        // and show the message again.
        Sys->sub_step2 = (u8)vms_work.selected;
        Sys->sub_step = 1;
        break;
    case 1:
        if (vms_boot_state_ck(3)) return;
        vms_port_move(menu_sw_get(3));
        if (vms_work.selected != Sys->sub_step2) {
            Sys->sub_step = 0;
            return;
        }
        if (start_on()) {
            na_req(2);
            boot_msg(4);
            Sys->sub_step = 2;
        }
        break;
    case 2:
        switch (vms_task_auto_save()) {
        case 2: {
            // The card is still watched during the write. Code 2 is accepted here because the new
            // file may already be found; a full or missing card leaves the step.
            const s32 code = vms_boot_card_ck();
            if (code != 2 && code != 3 && code != 7) boot_goto(code);
            break;
        }
        case 1: {
            const s32 bit = 1 << vms_work.selected;
            const s32 other = vms_check_execfile() | vms_ports_dow_ck() | vms_ports_net_ck();
            // The finished save is accepted only if no check came back negative and none names the
            // chosen slot; slot 2 is tested with bit 4. Otherwise the card is judged again.
            if (other < 0 || (other & bit)) {
                const s32 code = vms_boot_card_ck();
                if (code != 7) boot_goto(code);
                break;
            }
            boot_msg(5);
            Sys->wait_cnt = 60;
            card_taken();
            Sys->sub_step = 3;
            break;
        }
        default:
            boot_msg(6);
            Sys->sub_step = 4;
            break;
        }
        break;
    case 3:
        if (--Sys->wait_cnt <= 0) boot_goto(6);
        break;
    default:
        if (start_on()) {
            na_req(2);
            boot_retry();
        }
        break;
    }
}

/* A full card (message 8) or no card (message 7): start goes on without the card. */
static void boot_wait(s32 state, s32 msg)
{
    if (Sys->sub_step == 0) {
        boot_msg(msg);
        Sys->sub_step = 1;
        return;
    }
    // Looking again on each later call lets the boot go on without a button once a card is put in
    // or room is made.
    if (vms_boot_state_ck(state)) return;
    if (start_on()) {
        na_req(2);
        boot_goto(6);
    }
}

static void boot_04()
{
    boot_wait(4, 8);
}

static void boot_05()
{
    boot_wait(5, 7);
}

static void boot_06()
{
    if (Sys->sub_step == 0) {
        fade_set(0, 10, 1);
        Sys->sub_step = 1;
        return;
    }
    if (fade_cnt()) return;
    Sys->mode++;
    Sys->step = Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
    // boot_00 cleared this flag, so it is set here only if something since then set it. The
    // adjustment waits until the fade is over.
    if (vms_work.sys_applied) {
        vms_work.sys_applied = 0;
        disp_adjust_set();
    }
}

static void (*const boot_jmp[])() = {boot_00, boot_01, boot_02, boot_03, boot_04, boot_05, boot_06};

void vms_boot_load()
{
    const s32 step = Sys->step;
    GAME_ASSERT(step >= 0 && step < 7);
    if (step >= 0 && step < 7) boot_jmp[step]();
}

/* ---- the point save after a game ---- */

static void save_kind(s32 kind)
{
    vms_work.msg_no = (u8)kind;
    dm0c_vm_msg_set();
}

static void save_end()
{
    Sys->mode = 0;
    Sys->step = Sys->sub_step = 0;
    Sys->last_menu = 0xFF;
}

// The step is set first because the early exit through save_end has to be able to put it back to
// 0.
static void save_00()
{
    Sys->step = 1;
    bright_init();
    fog_init(0);
    Palette_Init();
    Texture_Init();
    TexLoad(16);
    work_init();
    Sys->wait_cnt = 120;
    const s32 play = vms_work.play_point > 0, vs = vms_work.vs_point > 0;
    const s32 kind = play && vs ? 3 : play ? 1 : 2;
    vms_work.answer = 1;
    save_kind(kind);
    dm0c_vm_win_set(1);
    // With nothing earned and no card, the screen ends before any fade. With a card the record is
    // still saved, and a wait of 1 runs out on the first pass through save_02.
    if (!play && !vs) {
        if (!vms_work.card_used) {
            save_end();
            return;
        }
        Sys->wait_cnt = 1;
    }
    dm0c_wall_paper(9);
    fade_set(0, 10, 0);
}

static void save_01()
{
    if (fade_cnt()) return;
    Sys->step = 2;
}

static void save_02()
{
    if (cancel_ck())
        Sys->wait_cnt = 0;
    else if (Sys->wait_cnt > 0)
        Sys->wait_cnt--;
    if (Sys->wait_cnt > 0) return;
    // The points must enter the record before the save starts, or the card would miss them. They
    // are converted without a card too.
    if (vms_work.play_point) d_point_get();
    if (vms_work.vs_point) v_point_get();
    if (vms_work.card_used) {
        save_kind(4);
        vms_work.answer = 2;
        dm0c_vm_win_set(2);
        vms_work.task_step = 0;
        Sys->step = 3;
    } else {
        Sys->step = 6;
        Sys->sub_step = 0;
    }
}

// Writes to kept, the slot card_taken noted at start-up, and not to the current selection. An
// answer of 2 is tried again on the next call; 3 and the other failures differ only in their
// message.
static void save_03()
{
    switch (vms_task_save_all(vms_work.kept, 0)) {
    case 2:
        return;
    case 1:
        save_kind(5);
        Sys->wait_cnt = 60;
        Sys->step = 4;
        break;
    case 3:
        save_kind(7);
        Sys->step = 5;
        break;
    default:
        save_kind(6);
        Sys->step = 5;
        break;
    }
}

static void save_04()
{
    if (decide_cancel_ck() || --Sys->wait_cnt <= 0) {
        Sys->step = 6;
        Sys->sub_step = 0;
    }
}

// A failed save waits for a button without a time limit. Dropping card_used keeps later saves off
// this card until a boot takes one again.
static void save_05()
{
    if (!decide_cancel_ck()) return;
    vms_work.card_used = 0;
    Sys->step = 6;
    Sys->sub_step = 0;
}

static void save_06()
{
    if (Sys->sub_step == 0) {
        fade_set(0, 10, 1);
        Sys->sub_step = 1;
        return;
    }
    if (fade_cnt()) return;
    save_end();
}

static void (*const save_jmp[])() = {save_00, save_01, save_02, save_03, save_04, save_05, save_06};

void vms_point_save()
{
    const s32 step = Sys->step;
    GAME_ASSERT(step >= 0 && step < 7);
    if (step >= 0 && step < 7) save_jmp[step]();
}
} /* namespace GAME_NS */
