/* The memory-card menu's screen pieces: its messages with their live parts (the selected
   drive's save date, the drive's port and socket, further still words), the yes/no
   selector that a message opens, the menu's layouts with the drive markers. The messages
   and the selector serve the shop's card screens as well, from the shop's sheet. A message
   object stays while the message byte still names its message (and no later set replaced
   it), then hides and frees itself. */
#include "game/dm_vm.h"

#include "game/home_menu.h"
#include "game/obj_uv.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
// Turns the message byte and a sheet of tables into objects on one list, and then runs them.
// vm_sheet_msg_set makes an object for each line of the message; on its first run a line adds the
// digits, port letters, still models or selector that its kind calls for. Each part then checks on
// every run whether its message still stands. Selector and menu meet only in vms_work.answer:
// vm_yesno_move writes the choice, the window and its parts react to it, and the window writes 0
// when shut. Layout pieces are separate: dm10_set makes them from rows, and they do not depend on
// the message.
enum { MENU_LIST = 11 };
enum : u32 { VM_DISP_FLAGS = 0x431, VM_DISP_TURN = 0x431 | 0x8 };
/* object words: the cursor's pulse (1, 2: menu_pulse), the set it belongs to, the sheet */
enum { GEN_WORD = 3, INDEX_WORD = 4, STATE_WORD = 5, ANGLE_WORD = 6, SHEET_WORD = 7 };
/* parts */
enum {
    VP_LINE,
    VP_DATE_LINE,
    VP_DIGIT,
    VP_PORT,
    VP_SOCKET,
    VP_STILL,
    VP_YN_WIN,
    VP_YN_ANSWER,
    VP_YN_CURSOR,
};
/* message kinds */
enum { VK_DATE = 1, VK_YESNO = 3, VK_PORT = 4 };
// The window passes through these in order, but a cancel skips YN_DECIDED. The answers and the
// cursor start at YN_OPEN and go straight to YN_CLOSED, since they are hidden and not shrunk.
enum { YN_GROW, YN_OPEN, YN_DECIDED, YN_SHRINK, YN_CLOSED };
/* the window grows and shrinks in steps of a fifth */
enum { YN_HOLD = 30, BLINK = 4, YN_STEPS = 5 };
static const f32 YN_STEP = 0.2f, YN_Y = 0.9f;

// Counts the messages set from this sheet. Each sheet has its own count, so setting a message from
// one leaves the other's count alone.
static GAME_VAR u8 dm10_gen;

/* ---- the memory-card menu's sheet ---- */

static const u16 m00[] = {0xFFFF};
// 0x0129 is kind 1 with model 0x29 (41), a date line. It stands second because the digits' y,
// -5.58, is the second entry of line_y3.
static const u16 m01[] = {0x0028, 0x0129, 0xFFFF};
static const u16 m02[] = {0x002B, 0xFFFF};
static const u16 m03[] = {0x002C, 0xFFFF};
static const u16 m04[] = {0x002D, 0xFFFF};
static const u16 m05[] = {0x032F, 0xFFFF};
static const u16 m06[] = {0x0030, 0x0331, 0xFFFF};
static const u16 m07[] = {0x0032, 0x0033, 0xFFFF};
static const u16 m08[] = {0x0034, 0xFFFF};
static const u16 m09[] = {0x0334, 0x0435, 0xFFFF};
static const u16 m10[] = {0x0037, 0xFFFF};
static const u16 m11[] = {0x0038, 0xFFFF};
static const u16 m12[] = {0x0039, 0x0129, 0xFFFF};
static const u16 m13[] = {0x033A, 0xFFFF};
static const u16 m14[] = {0x003B, 0xFFFF};
static const u16 m15[] = {0x003C, 0x0033, 0xFFFF};
static const u16 m16[] = {0x033D, 0x0435, 0xFFFF};
static const u16 m17[] = {0x003F, 0xFFFF};
static const u16 m18[] = {0x003E, 0xFFFF};
static const u16 m19[] = {0x0050, 0xFFFF};
static const u16 m20[] = {0x004A, 0x004B, 0xFFFF};
static const u16 m21[] = {0x034C, 0xFFFF};
static const u16 m22[] = {0x004D, 0x004E, 0x034F, 0xFFFF};
static const u16 m23[] = {0x0751, 0x0552, 0x0053, 0xFFFF};
static const u16 m24[] = {0x0652, 0x0053, 0xFFFF};
static const u16 m25[] = {0x0054, 0x0033, 0xFFFF};
static const u16 m26[] = {0x000C, 0x0435, 0x0336, 0xFFFF};
static const u16 m27[] = {0x0056, 0x0038, 0xFFFF};
static const u16 m28[] = {0x0056, 0xFFFF};
static const u16 m29[] = {0x0751, 0x0808, 0x002E, 0xFFFF};
static const u16 m30[] = {0x0007, 0x0808, 0x002E, 0xFFFF};
static const u16 m31[] = {0x003D, 0xFFFF};
// Four lines is the most vm_sheet_msg_set will make, and this message has its own heights in
// line_y4. Its 0x0935 is kind 9, which places the port letter and socket digit at their second
// position.
static const u16 m32[] = {0x0034, 0x0935, 0x000A, 0x0011, 0xFFFF};
static const u16 m33[] = {0x000C, 0xFFFF};

/* message -> its lines (kind << 8 | model) */
static const u16* const dm10_msg_tbl[] = {
    m00, m01, m02, m03, m04, m05, m06, m07, m08, m09, m10, m11, m12, m13, m14, m15, m16,
    m17, m18, m19, m20, m21, m22, m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33,
};
// Also sizes dm10_line_y. A message added above needs a row there as well: a row left out would be
// null, and vm_sheet_msg_set reads its line heights through it.
static constexpr s16 DM10_MSGS = sizeof dm10_msg_tbl / sizeof dm10_msg_tbl[0];

// Holds four entries because the line index runs from 0 to 3.
static const f32 line_y3[] = {-4.3f, -5.58f, -6.86f, -6.86f};
static const f32 line_y4[] = {-4.2f, -5.4f, -6.5f, -7.6f};
/* message -> its lines' y */
static const f32* const dm10_line_y[DM10_MSGS] = {
    line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3,
    line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3,
    line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3, line_y3,
    line_y3, line_y3, line_y3, line_y3, line_y3, line_y4, line_y3,
};

/* date digit -> x: year, month, day, hour, minute */
static const f32 dm10_date_x[12] = {-7.31f, -6.33f, -5.39f, -4.44f, -2.37f, -1.42f,
                                    0.52f,  1.46f,  3.45f,  4.42f,  6.21f,  7.17f};

/* kind -> port letter x, y, socket digit x, y (kinds 4 and 9) */
static const f32 dm10_port_xy[10][4] = {
    {999}, {999}, {999}, {999}, {3.27f, -6.86f, 4.24f, -6.86f},
    {999}, {999}, {999}, {999}, {-3.12f, -5.35f, -2.14f, -5.35f},
};

// A negative model ends each of these lists; line_parts_set has no other limit.
static const VmExtra ex2[] = {{33, -0.78f, -4.3f}, {-1, 0, 0}};
static const VmExtra ex5[] = {{34, -0.03f, -5.58f}, {-1, 0, 0}};
static const VmExtra ex6[] = {{33, -0.24f, -4.3f}, {28, 0.7f, -4.3f}, {-1, 0, 0}};
static const VmExtra ex7[] = {{33, 0.94f, -4.3f}, {-1, 0, 0}};
static const VmExtra ex8[] = {{34, 2.47f, -5.58f}, {-1, 0, 0}};
/* kind -> its still models */
static const VmExtra* const dm10_extra[10] = {
    nullptr, nullptr, ex2, nullptr, nullptr, ex5, ex6, ex7, ex8, nullptr,
};

// The values follow the field order of VmSheet. With base 0, model numbers in the messages are the
// bank's own. The 0 before the selector's models is port_yesno: here a kind 4 line opens no
// selector, while the shop's sheet has 1 and gets one.
static const VmSheet dm10_sheet = {
    &obj_dm10,
    0,
    DM10_MSGS,
    dm10_msg_tbl,
    dm10_line_y,
    -13.0f,
    28,
    dm10_date_x,
    -5.58f,
    -13.0f,
    24,
    29,
    dm10_port_xy,
    dm10_extra,
    0,
    {70, 67, 68, 69},
    {-12.0f, -12.1f, -12.3f},
    &dm10_gen,
};

/* ---- objects ---- */

static const VmSheet* sheet_of(const Work* wk)
{
    // The object keeps the sheet's address as a 32-bit word. The sheets are static, so the address
    // holds for as long as any part lives.
    return Cptr<const VmSheet>::from_addr((u32)wk->lw[SHEET_WORD]).get();
}

static void* sheet_model(const VmSheet* sh, s32 n)
{
    return obj_model(*sh->bank, n);
}

// The message number alone is not enough: if the same message is set twice, the first set still
// matches msg_no but has an older count and goes away. The count is one byte, so 255 is followed
// by 0.
static bool alive(const Work* wk)
{
    const VmSheet* sh = sheet_of(wk);
    return vms_work.msg_no == wk->param && (u8)wk->lw[GEN_WORD] == *sh->gen;
}

static void vm_part_move(Work* wk);

// Makes one part of a message and stamps it with the message number and the sheet's present count,
// which alive() compares later. A model of -1 leaves the model null, for parts that choose it on
// each run, such as digits. Returns null when no object is free, so callers must test before
// writing to it.
static Work* part_set(const VmSheet* sh, s32 msg, s32 part, s32 model, f32 x, f32 y, f32 z)
{
    Work* wk = work_get(nullptr, MENU_LIST, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->kind = (u8)part;
    wk->param = (u8)msg;
    wk->lw[GEN_WORD] = *sh->gen;
    wk->lw[SHEET_WORD] = (s32)Cptr<const VmSheet>::narrow(sh);
    wk->routine = vm_part_move;
    wk->disp_flags = VM_DISP_FLAGS;
    wk->model = model >= 0 ? sheet_model(sh, model) : nullptr;
    wk->pos[0] = x;
    wk->pos[1] = y;
    wk->pos[2] = z;
    for (int i = 0; i < 3; i++) wk->scale[i] = wk->fade_col[i] = 1.0f;
    wk->trnsl = 1.0f;
    wk->disp_on = 1;
    return wk;
}

/* The drive a message's parts name: the selected one. */
static s32 part_drive()
{
    // The selected drive may be none at all; everything outside the valid range becomes -1, which
    // port_part_move hides.
    const s32 d = vms_work.selected;
    return d >= 0 && d < VMS_DRIVES ? d : -1;
}

static void date_line_move(Work* wk)
{
    VmsDate d;
    wk->disp_on = vms_date_get(part_drive(), &d) ? 1 : 0;
}

/* Digit i of the selected drive's date; the tens of the month and the day are not drawn
   when they are 0, and no digit is without a date. */
static void digit_move(Work* wk)
{
    const VmSheet* sh = sheet_of(wk);
    VmsDate d;
    if (!vms_date_get(part_drive(), &d)) {
        wk->disp_on = 0;
        return;
    }
    static const s32 pow10[4] = {1000, 100, 10, 1};
    const s32 i = wk->lw[INDEX_WORD];
    s32 v, place;
    if (i < 4) {
        // Digits 0 to 3 are the year's, from the thousands down. From 4 on they go in pairs: digit
        // 7 gives (7 - 4) / 2 = 1, the day, with place 2 + 1 = 3, its ones.
        v = d.year % 10000;
        place = i;
    } else {
        const u8 two[4] = {d.month, d.day, d.hour, d.minute};
        v = two[(i - 4) / 2] % 100;
        place = 2 + (i - 4) % 2;
    }
    const s32 digit = v / pow10[place] % 10;
    // With month 3, digit 4 is 0 and hidden while digit 5 shows 3. Hours and minutes keep their
    // leading 0, as only digits 4 and 6 are tested.
    wk->disp_on = !((i == 4 || i == 6) && digit == 0);
    wk->model = sheet_model(sh, sh->base + sh->digit + digit);
}

static void port_part_move(Work* wk)
{
    const VmSheet* sh = sheet_of(wk);
    const s32 d = part_drive();
    wk->disp_on = d >= 0;
    if (d < 0) return;
    // Two drives share a port: drive 5 gives port 2 and socket 1, so on the menu's sheet models 24
    // + 2 = 26 and 29 + 1 = 30. Model 30 is also the date digit 2 (28 + 2), so sockets read as 1
    // and 2.
    const s32 m = wk->kind == VP_PORT ? sh->port + d / 2 : sh->socket + d % 2;
    wk->model = sheet_model(sh, sh->base + m);
}

static void line_parts_set(Work* line, s32 kind)
{
    const VmSheet* sh = sheet_of(line);
    const s32 msg = line->param;
    const f32 z = sh->part_z;
    if (kind == VK_DATE) {
        for (s32 i = 0; i < 12; i++)
            if (Work* wk = part_set(sh, msg, VP_DIGIT, -1, sh->date_x[i], sh->date_y, z))
                wk->lw[INDEX_WORD] = i;
    }
    // An x of 999 marks a kind without port parts. The range test keeps an unknown kind from
    // indexing past the ten rows.
    if (kind >= 0 && kind < 10 && sh->port_xy[kind][0] < 99.0f) {
        const f32* p = sh->port_xy[kind];
        part_set(sh, msg, VP_PORT, -1, p[0], p[1], z);
        part_set(sh, msg, VP_SOCKET, -1, p[2], p[3], z);
        if (kind == VK_PORT && sh->port_yesno) vm_sheet_yesno_set(sh, msg);
    }
    if (kind >= 0 && kind < 10 && sh->extra[kind])
        for (const VmExtra* e = sh->extra[kind]; e->model >= 0; e++)
            part_set(sh, msg, VP_STILL, sh->base + e->model, e->x, e->y, z);
    if (kind == VK_YESNO) vm_sheet_yesno_set(sh, msg);
}

/* ---- the yes/no selector ---- */

static u8 answer()
{
    return vms_work.answer;
}

// The cancelled value is ruled out first, so it is never taken for a decision, whatever its bits
// are.
static bool decided()
{
    return answer() != VM_CANCELLED && (answer() & VM_DECIDED);
}

static void dm10_vm_sel_win(Work* wk)
{
    s32& state = wk->lw[STATE_WORD];
    switch (state) {
    case YN_GROW:
        // timer2 runs from 1 to 5, so the width goes 0.2, 0.4 and on to 1.0. An answer given
        // meanwhile is not lost, as the open state reads it afterwards.
        wk->scale[0] = ++wk->timer2 * YN_STEP;
        if (wk->timer2 < YN_STEPS) return;
        state = YN_OPEN;
        {
            const VmSheet* sh = sheet_of(wk);
            const s32 msg = wk->param;
            const f32 az = sh->yn_z[0];
            Work* part[3] = {
                part_set(sh, msg, VP_YN_ANSWER, sh->yn_model[1], 0, YN_Y, az),
                part_set(sh, msg, VP_YN_ANSWER, sh->yn_model[2], 0, -YN_Y, az),
                part_set(sh, msg, VP_YN_CURSOR, sh->yn_model[3], 0, YN_Y, sh->yn_z[1]),
            };
            // The state must be set by hand: the answers do nothing in YN_GROW, and the cursor
            // would take it for the blinking after a decision.
            for (Work* p : part)
                if (p) p->lw[STATE_WORD] = YN_OPEN;
        }
        return;
    case YN_OPEN:
        if (answer() == VM_CANCELLED) {
            state = YN_SHRINK;
        } else if (decided()) {
            state = YN_DECIDED;
            wk->timer = YN_HOLD;
        }
        return;
    case YN_DECIDED:
        if (--wk->timer <= 0) state = YN_SHRINK;
        return;
    case YN_SHRINK:
        // timer2 still holds 5 from the growing, so the first step back gives 0.8 and the fifth
        // gives 0.
        wk->scale[0] = --wk->timer2 * YN_STEP;
        if (wk->timer2 > 0) return;
        wk->disp_on = 0;
        // Tells the menu that the question is over; its steps wait for this 0 before they move on.
        vms_work.answer = 0;
        state = YN_CLOSED;
        return;
    default:
        return;
    }
}

// After a decision both answers stay for the same 30 runs as the window's hold, so they are gone
// when it starts to shrink. A cancel hides them at once.
static void dm10_vm_sel_ans(Work* wk)
{
    s32& state = wk->lw[STATE_WORD];
    if (state == YN_CLOSED) return;
    if (state == YN_OPEN) {
        if (answer() == VM_CANCELLED) {
            wk->disp_on = 0;
            state = YN_CLOSED;
        } else if (decided()) {
            state = YN_DECIDED;
            wk->timer = YN_HOLD;
        }
        return;
    }
    if (state == YN_DECIDED && --wk->timer <= 0) {
        wk->disp_on = 0;
        state = YN_CLOSED;
    }
}

static void dm10_vm_sel_cursor(Work* wk)
{
    s32& state = wk->lw[STATE_WORD];
    if (state == YN_CLOSED) return;
    if (state == YN_OPEN) {
        if (answer() == VM_CANCELLED) {
            wk->disp_on = 0;
            state = YN_CLOSED;
            return;
        }
        if (decided()) {
            state = YN_DECIDED;
            wk->timer = YN_HOLD;
            // The pulse may have left the cursor half transparent, so it is made solid before it
            // blinks.
            wk->trnsl = 1.0f;
            return;
        }
        const s32 row = answer() & 0x7F;
        wk->pos[1] = row == VM_YES ? YN_Y : -YN_Y;
        wk->trnsl = menu_pulse(wk, row);
        return;
    }
    if (--wk->timer <= 0) {
        wk->disp_on = 0;
        state = YN_CLOSED;
        return;
    }
    // The timer counts down from 30, so the cursor is switched at 28, 24 and so on to 4, then
    // hidden for good at 0.
    if (wk->timer % BLINK == 0) wk->disp_on ^= 1;
}

// msg must be the number now in vms_work.msg_no, or the window fails alive() on its first run. It
// starts with no width and grows from there; its answers and cursor are made only once it is fully
// open. The selector's models are bank numbers, used without adding the sheet's base.
void vm_sheet_yesno_set(const VmSheet* sh, s32 msg)
{
    Work* wk = part_set(sh, msg, VP_YN_WIN, sh->yn_model[0], 0, 0, sh->yn_z[2]);
    if (!wk) return;
    wk->scale[0] = 0.0f;
    wk->lw[STATE_WORD] = YN_GROW;
}

// Returns 0 while the choice is open, 1 for yes, and 2 for no or cancel. Callers must stop calling
// after a nonzero result, since a further call would move the row and strip the decided bit before
// the window had read it.
s32 vm_yesno_move(u16 sw)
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

/* ---- the phases of every message part ---- */

static void dm10_vm_msg_init(Work*), dm10_vm_msg_wait(Work*), dm10_vm_msg_end(Work*);
// The order is fixed by routine_no[0], which selects the entry.
static void (*const dm10_vm_msg_jmp[])(Work*) = {
    dm10_vm_msg_init, /* 0 */
    dm10_vm_msg_wait, /* 1 */
    dm10_vm_msg_end,  /* 2 */
};

static void vm_part_move(Work* wk)
{
    const u8 r = wk->routine_no[0];
    if (r < 3) dm10_vm_msg_jmp[r](wk);
}

static void dm10_vm_msg_init(Work* wk)
{
    wk->routine_no[0] = 1;
    // For a line, timer2 carries its kind, put there by vm_sheet_msg_set; for the selector's
    // window the same field is the growth count, so only lines may read it as a kind.
    if (wk->kind == VP_LINE || wk->kind == VP_DATE_LINE) line_parts_set(wk, wk->timer2);
    // Runs the waiting phase at once, so that digits and port parts, made without a model, get one
    // on their first run.
    dm10_vm_msg_wait(wk);
}

static void dm10_vm_msg_wait(Work* wk)
{
    // A part of a replaced message is only hidden on this run; the next run frees it.
    if (!alive(wk)) {
        wk->disp_on = 0;
        wk->routine_no[0] = 2;
        return;
    }
    switch (wk->kind) {
    case VP_DATE_LINE:
        date_line_move(wk);
        break;
    case VP_DIGIT:
        digit_move(wk);
        break;
    case VP_PORT:
    case VP_SOCKET:
        port_part_move(wk);
        break;
    case VP_YN_WIN:
        dm10_vm_sel_win(wk);
        break;
    case VP_YN_ANSWER:
        dm10_vm_sel_ans(wk);
        break;
    case VP_YN_CURSOR:
        dm10_vm_sel_cursor(wk);
        break;
    default:
        break;
    }
}

static void dm10_vm_msg_end(Work* wk)
{
    work_free(wk);
}

/* The message byte's lines, replacing whatever message of this sheet stood. */
void vm_sheet_msg_set(const VmSheet* sh)
{
    (*sh->gen)++;
    const s32 msg = vms_work.msg_no;
    // The count has already gone up by now, so a number past the table still clears the old
    // message and shows nothing. Message 0 does the same through its empty list.
    if (msg >= sh->msg_max) return;
    const u16* e = sh->msg[msg];
    for (s32 line = 0; line < 4 && e[line] != 0xFFFF; line++) {
        // The high byte is the kind and the low byte the model: 0x0435 gives kind 4 and model 0x35
        // (53), to which the sheet's base is added.
        const s32 kind = e[line] >> 8, model = sh->base + (e[line] & 0xFF);
        const f32 y = sh->line_y ? sh->line_y[msg][line] : 0.0f;
        const f32 z = sh->line_y ? sh->line_z : 0.0f;
        const s32 part = kind == VK_DATE ? VP_DATE_LINE : VP_LINE;
        if (Work* wk = part_set(sh, msg, part, model, 0.0f, y, z)) wk->timer2 = (s16)kind;
    }
}

void dm10_vm_msg_set()
{
    vm_sheet_msg_set(&dm10_sheet);
}

void dm10_vm_yesno_set(s32 msg)
{
    vm_sheet_yesno_set(&dm10_sheet, msg);
}

/* ---- the layouts ---- */

enum { LR_FLOW, LR_TURN, LR_CURSOR, LR_PORT, LR_END = 255 };

// routine picks the entry of dm10_layout_jmp and pos the row of dm10_pos_tbl. value depends on the
// routine: the drive for a port, the kind of cursor for a cursor, and for LR_TURN a piece number
// of which only 3 has an effect.
struct LayoutRow {
    u8 routine, value, model, pos;
};

/* position -> x, y, z */
static const f32 dm10_pos_tbl[7][3] = {
    {0.0f, 0.0f, 0.0f},     {0.0f, 0.0f, 0.0f},     {-9.14f, 6.5f, -13.01f}, {0.0f, 6.5f, -13.0f},
    {0.0f, 3.77f, -12.99f}, {0.0f, -6.0f, -13.08f}, {0.0f, 0.0f, -13.0f},
};

static const LayoutRow layout0[] = {
    {LR_TURN, 0, 2, 1},  {LR_TURN, 1, 6, 1},  {LR_TURN, 2, 3, 2},    {LR_TURN, 3, 4, 2},
    {LR_TURN, 7, 38, 1}, {LR_TURN, 4, 15, 1}, {LR_CURSOR, 0, 73, 4}, {LR_END, 0, 0, 0},
};
// The eight port rows share position 6, of which only z is kept: dm10_port writes x and y from the
// drive number on each run.
static const LayoutRow layout1[] = {
    {LR_TURN, 0, 2, 1},  {LR_TURN, 1, 6, 1},  {LR_TURN, 2, 3, 2},  {LR_TURN, 3, 4, 2},
    {LR_TURN, 7, 38, 1}, {LR_TURN, 6, 14, 0}, {LR_TURN, 5, 13, 5}, {LR_PORT, 0, 5, 6},
    {LR_PORT, 1, 5, 6},  {LR_PORT, 2, 5, 6},  {LR_PORT, 3, 5, 6},  {LR_PORT, 4, 5, 6},
    {LR_PORT, 5, 5, 6},  {LR_PORT, 6, 5, 6},  {LR_PORT, 7, 5, 6},  {LR_END, 0, 0, 0},
};
static const LayoutRow layout2[] = {
    {LR_TURN, 0, 2, 1},    {LR_TURN, 1, 6, 1},  {LR_TURN, 2, 3, 2},
    {LR_TURN, 3, 4, 2},    {LR_TURN, 7, 66, 1}, {LR_TURN, 4, 9, 1},
    {LR_CURSOR, 1, 73, 4}, {LR_TURN, 5, 13, 5}, {LR_END, 0, 0, 0},
};
// Indexed by the argument of dm10_set: the menu itself uses 0, and its save and load screens use
// 1.
static const LayoutRow* const dm10_layout_tbl[3] = {layout0, layout1, layout2};

/* port -> x; socket -> y */
static const f32 port_x_tbl[4] = {-5.12f, -1.16f, 2.87f, 6.8f};
static const f32 socket_y_tbl[2] = {3.33f, 0.02f};
/* menu item -> the cursor's y; the second cursor's choice -> y */
static const f32 cursor_y_tbl[3] = {2.4f, -0.77f, -3.91f};
static const f32 cursor2_y_tbl[2] = {3.12f, 0.13f};
static const f32 mark_y_tbl[3] = {3.77f, 1.69f, -0.39f};

/* The texture of the next model moves by 0.001 a frame in u and v. */
static void dm10_flow(Work* wk)
{
    s32* cnt = &wk->lw[1];
    f32 off[2];
    for (int i = 0; i < 2; i++) {
        // The offset stays between 0 and 0.999. Going back to 0 amounts to one whole texture
        // width, so a repeating texture shows no jump.
        if (++cnt[i] >= 1000) cnt[i] = 0;
        off[i] = (f32)cnt[i] * 0.001f;
    }
    void* from = obj_model(obj_dm10, wk->lw[INDEX_WORD] + 1);
    if (!wk->model || !from) return;
    obj_uv_begin(from, wk->model);
    while (obj_uv_next() == 0) {
        f32 u, v;
        obj_uv_get(&u, &v);
        u += off[0];
        v += off[1];
        obj_uv_put(&u, &v);
    }
}

// Empty because these pieces stand still; the one that is tilted gets its angle once, in
// layout_obj.
static void dm10_turn(Work*) {}

static void dm10_cursor(Work* wk)
{
    if (wk->param2 == 1) {
        // The low seven bits are the choice and bit 7 says it is decided: 0x81 puts the cursor at
        // 0.13 and stops its pulse. The & 1 keeps the index inside the table of two.
        const s32 c = Sys->wait_cnt3 & 0x7F;
        wk->pos[1] = cursor2_y_tbl[c & 1];
        wk->trnsl = Sys->wait_cnt3 & 0x80 ? 1.0f : menu_pulse(wk, c);
        return;
    }
    // This is the byte the menu moves as its cursor; a value past the three rows is shown as row
    // 0.
    const s32 c = Sys->sub_step2 < 3 ? Sys->sub_step2 : 0;
    wk->pos[1] = cursor_y_tbl[c];
    wk->trnsl = menu_pulse(wk, c);
}

/* The marker of drive value: white and bobbing when selected, grey when usable, dark
   without a card. */
static void dm10_port(Work* wk)
{
    const s32 drive = wk->param2 & 7;
    const s32 mask = (s32)vms_work.drive_mask;
    // A mask of 0 or below means no cards, as in the menu's own test, so a negative value does not
    // light all the markers.
    const bool card = mask > 0 && ((mask >> drive) & 1);
    s32& angle = wk->lw[ANGLE_WORD];
    wk->pos[0] = port_x_tbl[drive / 2];
    wk->pos[1] = socket_y_tbl[drive % 2];
    wk->trnsl = 1.0f;
    if (card && drive == vms_work.selected) {
        // Five degrees a run makes a full bob in 72 runs. nlSin takes 65536 for a circle, so 90
        // degrees becomes 16384 and lifts the marker by 0.2. The y was set afresh above, so the
        // bob does not add up.
        angle = (angle + 5) % 360;
        wk->pos[1] += 0.2f * nlSin(angle * 65536 / 360);
        for (int i = 0; i < 3; i++) {
            wk->fade_col[i] = 1.0f;
            wk->scale[i] = 1.2f;
        }
        return;
    }
    const f32 c = card ? 0.6f : 0.0f;
    // Colour and scale are written back on every run, since a marker that was selected before
    // still has the 1.2 scale.
    for (int i = 0; i < 3; i++) {
        wk->fade_col[i] = c;
        wk->scale[i] = 1.0f;
    }
}

static void (*const dm10_layout_jmp[])(Work*) = {
    dm10_flow,   /* 0 */
    dm10_turn,   /* 1 */
    dm10_cursor, /* 2 */
    dm10_port,   /* 3 */
};

// In layout pieces param is the routine number, not a message number, so these objects must not be
// run by vm_part_move.
static void dm10_layout_move(Work* wk)
{
    const u8 r = wk->param;
    if (r < 4) dm10_layout_jmp[r](wk);
}

// model is the full number in the bank, with no base added; the shop therefore passes SHOP_BASE +
// 5. The pieces have no end of their own and stay until the menu clears its objects. Returns null
// when no object is free.
static Work* layout_obj(const Cptr<ModelFile>* bank, s32 routine, s32 value, s32 model,
                        const f32* pos)
{
    Work* wk = work_get(nullptr, MENU_LIST, 0);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->param = (u8)routine;
    wk->param2 = (u8)value;
    wk->lw[INDEX_WORD] = model;
    wk->routine = dm10_layout_move;
    wk->disp_flags = VM_DISP_FLAGS;
    wk->model = obj_model(*bank, model);
    for (int i = 0; i < 3; i++) {
        wk->pos[i] = pos[i];
        wk->scale[i] = wk->fade_col[i] = 1.0f;
    }
    wk->trnsl = 1.0f;
    wk->disp_on = 1;
    // Only the LR_TURN piece with value 3 is tilted: 65536 * 15 / 360 is 2730.7, rounded to 2731.
    if (routine == LR_TURN && value == 3) {
        wk->disp_flags = VM_DISP_TURN;
        wk->rot[2] = 2731; /* 15 degrees */
    }
    return wk;
}

void dm10_set(s32 layout)
{
    // A number outside the table makes nothing, and pieces already standing are not removed, so a
    // caller changing layouts clears them first.
    if (layout < 0 || layout > 2) return;
    for (const LayoutRow* r = dm10_layout_tbl[layout]; r->routine != LR_END; r++)
        layout_obj(&obj_dm10, r->routine, r->value, r->model, dm10_pos_tbl[r->pos]);
}

// Gives the marker the same behaviour as in layout 1. Only the z of pos lasts, as dm10_port sets x
// and y.
Work* vm_sheet_port_set(const VmSheet* sh, s32 drive, s32 model, const f32* pos)
{
    return layout_obj(sh->bank, LR_PORT, drive, model, pos);
}

static void dm10_mark_move(Work* wk)
{
    const s32 c = Sys->sub_step2 < 3 ? Sys->sub_step2 : 0;
    wk->pos[1] = mark_y_tbl[c];
}

Work* dm10_mark_set()
{
    static const f32 pos[3] = {0.0f, 3.77f, -12.99f};
    Work* wk = layout_obj(&obj_dm10, LR_TURN, 0, 73, pos);
    // Replaces the layout routine, so the mark follows the menu cursor by mark_y_tbl and does not
    // pulse. The value 0 passed above keeps it from being tilted.
    if (wk) wk->routine = dm10_mark_move;
    return wk;
}
} /* namespace GAME_NS */
