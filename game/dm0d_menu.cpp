/* The lobby's top menu (lobby, entry, exit), the entry screen where the player edits the
   entry number on the keyboard and may check the card before the lobby goes on, and the
   title banner of the lobby's screens. */
#include "game/dm0d.h"

#include "game/disp.h"
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/kbd.h"
#include "game/net.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/vms.h"

#include <cstdio>
#include <cstring>

namespace GAME_NS {
// Runs the lobby's top menu and the entry screen as two step machines, and places the title
// banner. menu_r1 builds the menu, waits for the fade, takes a choice, fades out and then calls
// the chosen item's function on each later call. The entry item sets itself up once, guarded by
// menu_r2, and then follows its own step in entry_r0. It goes back through dm0d_menu_return, which
// clears the menu's steps so that the menu is built again. Both screens keep their selection in
// lobby_cursor(), which the display elements read to place their cursors.
enum : u32 { FADE_BLACK = 0xFF000000u };
// The caption models follow the item order from CAPTION0: 219 for lobby, 220 for entry, 221 for
// exit. A new item also needs its parts in menu_list, a y in menu_item_y and a function in
// menu_sel_jmp.
enum { MENU_ITEMS = 3, SEL_LOBBY = 0, SEL_ENTRY = 1, SEL_EXIT = 2, CAPTION0 = 219 };
enum { ENTRY_MAX = 7, ENTRY_COPY = 9 }; /* characters the editor takes; copied to a profile */

// menu_sel keeps the chosen item while another screen runs, so dm0d_menu_return can put the cursor
// back on it.
static GAME_VAR u8 menu_r0, menu_r1, menu_r2, menu_sel;
// entry_line is the selected line, 0 for the number and 1 for the card. entry_card becomes 1 only
// when the player decides on the card line's first answer.
static GAME_VAR u8 entry_r0, entry_line, entry_kbd, entry_card;
static GAME_VAR s16 entry_year0, entry_year1;
static GAME_VAR u8 entry_month0, entry_day0, entry_month1, entry_day1;
// entry_num0 is the number being edited; the other two are only shown.
static GAME_VAR s32 entry_num0, entry_num1, entry_num2;

static void fade_in()
{
    fade_set(FADE_BLACK, 10, 0);
}

static void fade_out()
{
    fade_set(FADE_BLACK, 10, 1);
}

/* ---- the top menu ---- */

/* piece -> model, x, y, z, scale x, y: the frame, the three items' plates and marks */
static const LobbyPart menu_list[12] = {
    {222, 0.0f, 6.2f, -15.4f, 6.0f, 1.6f},   {223, 0.0f, -6.4f, -15.4f, 6.0f, 1.2f},
    {224, -7.0f, 2.6f, -15.3f, 1.0f, 1.0f},  {225, -7.0f, 0.0f, -15.3f, 1.0f, 1.0f},
    {226, -7.0f, -2.6f, -15.3f, 1.0f, 1.0f}, {227, 0.0f, 2.6f, -15.2f, 2.5f, 1.6f},
    {228, 0.0f, 0.0f, -15.2f, 2.5f, 1.6f},   {229, 0.0f, -2.6f, -15.2f, 2.5f, 1.6f},
    {232, 7.0f, 2.6f, -15.3f, 1.0f, 1.0f},   {233, 7.0f, 0.0f, -15.3f, 1.0f, 1.0f},
    {234, 7.0f, -2.6f, -15.3f, 1.0f, 1.0f},  {235, 0.0f, 4.4f, -15.25f, 4.0f, 0.8f},
};
// The same three heights as the item rows in menu_list; move both together or the cursor leaves
// its plate.
static const f32 menu_item_y[MENU_ITEMS] = {2.6f, 0.0f, -2.6f};
/* cursor part -> model, x, z, scale x */
static const LobbyPart menu_cursor_tbl[2] = {
    {236, 0.0f, 0.0f, -15.1f, 2.8f, 1.9f},
    {237, -4.6f, 0.0f, -15.05f, 0.6f, 1.0f},
};

enum { MK_PIECE, MK_CURSOR, MK_CAPTION, MK_KINDS };

static void menu_piece_init(Work* wk)
{
    lobby_part_put(wk, &menu_list[lobby_index(wk->param, 12)]);
    lobby_next(wk);
}

// The y of 0 from the table is only a start: menu_cursor_main sets the real one on each run.
static void menu_cursor_init(Work* wk)
{
    lobby_part_put(wk, &menu_cursor_tbl[wk->param & 1]);
    lobby_next(wk);
}

static void menu_cursor_main(Work* wk)
{
    const s32 c = lobby_index(lobby_cursor(), MENU_ITEMS);
    wk->pos[1] = menu_item_y[c];
    wk->trnsl = lobby_pulse(wk, c);
}

static void menu_caption_init(Work* wk)
{
    lobby_pos(wk, 0.0f, -6.4f, -15.0f);
    wk->scale[0] = 4.0f;
    wk->disp_on = 1;
    lobby_next(wk);
}

// The model is chosen again on each run, so the caption follows the cursor without being told of a
// change.
static void menu_caption_main(Work* wk)
{
    lobby_model(wk, CAPTION0 + lobby_index(lobby_cursor(), MENU_ITEMS));
}

static const LobbyKind menu_kind_tbl[MK_KINDS] = {
    {{menu_piece_init, nullptr, nullptr, nullptr}},
    {{menu_cursor_init, menu_cursor_main, nullptr, nullptr}},
    {{menu_caption_init, menu_caption_main, nullptr, nullptr}},
};

static void dm0d_menu_move(Work* wk)
{
    lobby_run(wk, menu_kind_tbl, MK_KINDS);
}

static void menu_state_clr()
{
    menu_r0 = menu_r1 = menu_r2 = 0;
}

void dm0d_menu_init()
{
    menu_state_clr();
    work_init();
    menu_sel = 0;
    lobby_cursor() = 0;
}

// Unlike dm0d_menu_init this keeps menu_sel. With menu_r1 back at 0 the next dm0d_menu_main places
// the elements again and fades in.
void dm0d_menu_return()
{
    menu_state_clr();
    work_init();
    lobby_cursor() = menu_sel;
}

void menu_lobby()
{
    win_side_flag = 0x80; /* the controller takes over */
}

// menu_r2 is 0 on the first call after a choice, so dm0d_entry_init runs once and later calls only
// step the screen. Without the guard each call would throw away the player's edits.
void menu_entry()
{
    if (!menu_r2) {
        menu_r2 = 1;
        dm0d_entry_init();
    }
    dm0d_entry_main();
}

void menu_exit()
{
    net_scene_clear();
}

// Indexed by menu_sel, so the order must be that of the SEL_ values.
static void (*const menu_sel_jmp[MENU_ITEMS])() = {menu_lobby, menu_entry, menu_exit};

void dm0d_menu_main()
{
    switch (menu_r1) {
    case 0:
        for (s32 i = 0; i < 12; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_menu_move, MK_PIECE, i, 0);
        for (s32 i = 0; i < 2; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_menu_move, MK_CURSOR, i, 0);
        lobby_set(nullptr, LOBBY_TAIL, dm0d_menu_move, MK_CAPTION, 0, 0);
        win_pict_set(2);
        fade_in();
        menu_r1 = 1;
        break;
    case 1:
    case 3:
        // Serves both fades: 1 goes on to the choice at 2, and 3 goes on to 4, which the default
        // case handles.
        if (!fade_cnt()) menu_r1++;
        break;
    case 2: {
        // Cancel wins when both are pressed, and decide_ck is then not called at all.
        const s32 cancel = cancel_ck(), decide = !cancel && decide_ck();
        if (cancel || decide) {
            // Cancel acts as choosing exit wherever the cursor stands. The index is clamped
            // because the cursor is a shared system counter.
            menu_sel = (u8)(cancel ? SEL_EXIT : lobby_index(lobby_cursor(), MENU_ITEMS));
            menu_r1 = 3;
            menu_r2 = 0;
            fade_out();
        } else {
            // The last argument is the highest index, 2, and not the number of items.
            lobby_cursor() = (s16)ud_select_loop(menu_sw_get(3), lobby_cursor(), MENU_ITEMS - 1);
        }
        break;
    }
    default:
        // Reached on each call while menu_r1 stays at 4, so an item's function must bear being
        // called repeatedly.
        menu_sel_jmp[lobby_index(menu_sel, MENU_ITEMS)]();
        break;
    }
}

/* ---- the entry screen ---- */

/* part -> model, x, y, z, scale: the plates of the number and card lines, the answers */
static const LobbyPart entry_list[8] = {
    {172, 0.0f, 6.6f, -15.3f, 5.0f, 1.0f},   {173, -4.0f, 3.0f, -15.3f, 2.0f, 1.0f},
    {174, -4.0f, -1.0f, -15.3f, 2.0f, 1.0f}, {175, 3.0f, 3.0f, -15.35f, 4.0f, 1.2f},
    {176, 1.5f, -1.0f, -15.3f, 1.2f, 1.0f},  {177, 5.2f, -1.0f, -15.3f, 1.2f, 1.0f},
    {178, 0.0f, -5.2f, -15.3f, 5.0f, 1.0f},  {179, 0.0f, -3.2f, -15.25f, 3.0f, 0.8f},
};
/* the y of the three numbers, in pixels */
static const f32 entry_num_y[3] = {140.0f, 172.0f, 204.0f};
// These two tables repeat positions from entry_list: the y of the two lines and the x of the two
// answers.
static const f32 entry_line_y[2] = {3.0f, -1.0f};
static const f32 entry_yesno_x[2] = {1.5f, 5.2f};

enum { EK_PART, EK_BACK, EK_TEXT, EK_LINE, EK_YESNO, EK_CONFIRM, EK_KINDS };

// Changes the step and puts the cursor on the first answer. A caller that needs the cursor's value
// must read it before calling this.
static void entry_step(s32 n)
{
    entry_r0 = (u8)n;
    lobby_cursor() = 0;
}

static void entry_part_init(Work* wk)
{
    lobby_part_put(wk, &entry_list[lobby_index(wk->param, 8)]);
    lobby_next(wk);
}

static void entry_back_init(Work* wk)
{
    lobby_model(wk, 170);
    lobby_pos(wk, 0.0f, 0.0f, -14.0f);
    wk->disp_on = 1;
    lobby_next(wk);
}

// Model 170 is the one shown; 171 supplies the coordinates that the flow is measured from.
static void entry_back_main(Work* wk)
{
    lobby_flow(wk, wk->model, lobby_obj(171));
}

// Has no init function in its kind, so lobby_run spends the first run moving it to the main phase
// and the text appears from the second.
static void entry_text_main(Work*)
{
    const s32 nums[3] = {entry_num0, entry_num1, entry_num2};
    for (s32 i = 0; i < 3; i++) {
        // Keeps each number within seven digits, the most that num_comma_set shows: 12345678 is
        // drawn as 9,999,999.
        const s32 v = nums[i] < 0 ? 0 : nums[i] > 9999999 ? 9999999 : nums[i];
        num_comma_set(294.0f, entry_num_y[i], 11.5f, LC_WHITE, v);
    }
    STrPrint(115, 18, 29, "%4d/%2d/%2d", entry_year0, entry_month0, entry_day0);
    STrPrint(115, 26, 29, "%4d/%2d/%2d", entry_year1, entry_month1, entry_day1);
}

static void entry_line_init(Work* wk)
{
    lobby_model(wk, 180);
    lobby_pos(wk, -4.0f, entry_line_y[0], -15.2f);
    wk->scale[0] = 2.3f;
    wk->scale[1] = 1.4f;
    wk->disp_on = 1;
    lobby_next(wk);
}

static void entry_line_main(Work* wk)
{
    const s32 l = entry_line & 1;
    wk->pos[1] = entry_line_y[l];
    wk->trnsl = lobby_pulse(wk, l);
}

static void entry_yesno_init(Work* wk)
{
    lobby_model(wk, 181);
    lobby_pos(wk, entry_yesno_x[0], entry_line_y[1], -15.2f);
    wk->scale[0] = 1.5f;
    wk->scale[1] = 1.3f;
    lobby_next(wk);
}

// One cursor serves two questions: the card line's answers at y -1.0 and, in step 4, the
// confirmation's at y -5.2. Step 4 shows it even though the number line is selected then.
static void entry_yesno_main(Work* wk)
{
    const s32 c = lobby_cursor() & 1;
    wk->disp_on = entry_line == 1 || entry_r0 == 4;
    wk->pos[0] = entry_yesno_x[c];
    wk->pos[1] = entry_r0 == 4 ? -5.2f : entry_line_y[1];
    wk->trnsl = lobby_pulse(wk, c);
}

static void entry_confirm_init(Work* wk)
{
    lobby_model(wk, 182);
    lobby_pos(wk, 0.0f, -5.2f, -15.1f);
    wk->scale[0] = 5.0f;
    lobby_next(wk);
}

static void entry_confirm_main(Work* wk)
{
    wk->disp_on = entry_r0 == 4;
}

static const LobbyKind entry_kind_tbl[EK_KINDS] = {
    {{entry_part_init, nullptr, nullptr, nullptr}},
    {{entry_back_init, entry_back_main, nullptr, nullptr}},
    {{nullptr, entry_text_main, nullptr, nullptr}},
    {{entry_line_init, entry_line_main, nullptr, nullptr}},
    {{entry_yesno_init, entry_yesno_main, nullptr, nullptr}},
    {{entry_confirm_init, entry_confirm_main, nullptr, nullptr}},
};

static void dm0d_entry_move(Work* wk)
{
    lobby_run(wk, entry_kind_tbl, EK_KINDS);
}

// The background goes in first, then the plates, then one element of each remaining kind. The loop
// relies on EK_TEXT to EK_CONFIRM being consecutive.
static void entry_set()
{
    lobby_set(nullptr, LOBBY_TAIL, dm0d_entry_move, EK_BACK, 0, 0);
    for (s32 i = 0; i < 8; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_entry_move, EK_PART, i, 0);
    for (s32 k = EK_TEXT; k < EK_KINDS; k++)
        lobby_set(nullptr, LOBBY_TAIL, dm0d_entry_move, k, 0, 0);
}

static void entry_str_set(s32 v)
{
    snprintf(net_entry_str, sizeof net_entry_str, "%d", (int)v);
}

/* The edited text as a number; one that does not read is 0. */
static s32 entry_parse()
{
    const s32 v = str_num_get(net_entry_str);
    return v < 0 ? 0 : v;
}

// Loads the working copies from the net_ values. The edit changes only entry_num0 and the text;
// net_entry_num is written in step 7 when the card path is taken, so leaving any other way drops
// the edit at the next init.
void dm0d_entry_init()
{
    entry_r0 = entry_line = entry_kbd = 0;
    SyRtcDate d = {};
    syRtcGetDate(&d);
    entry_year0 = entry_year1 = (s16)d.year;
    entry_month0 = entry_month1 = d.month;
    entry_day0 = entry_day1 = d.day;
    entry_card = 0;
    entry_num0 = (s32)net_entry_num;
    entry_num1 = (s32)net_entry_num2;
    entry_num2 = (s32)net_entry_num3;
    entry_str_set((s32)net_entry_num);
}

/* The entry number goes into both profiles: at most 9 characters and the 0, inside the
   field before the profile's model byte. */
static void entry_rec_copy()
{
    for (s32 side = 0; side < 2; side++) {
        char* d = reinterpret_cast<char*>(&net_rec[side][REC_ENTRY]);
        memset(d, 0, REC_PART - REC_ENTRY);
        memcpy(d, net_entry_str, strnlen(net_entry_str, ENTRY_COPY));
    }
}

// Step 2. Deciding on the number line opens the edit; deciding on the card line, or cancelling,
// fades out through step 6.
static void entry_choose()
{
    const u16 sw = menu_sw_kbd_get(3);
    if (decide_kbd_ck()) {
        if (entry_line == 0) {
            entry_step(3);
            return;
        }
        // Must come before entry_step, which sets the cursor to 0 and would make this true for
        // both answers.
        entry_card = lobby_cursor() == 0;
        entry_step(6);
        fade_out();
    } else if (cancel_kbd_ck()) {
        // entry_card is still 0 from the init here, so step 7 goes back to the menu.
        entry_step(6);
        fade_out();
    } else {
        entry_line = (u8)ud_select_loop(sw, entry_line, 1);
        // The cursor is held at 0 on the number line, so the card line is entered on its first
        // answer.
        lobby_cursor() = entry_line == 1 ? (s16)lr_select_loop(sw, lobby_cursor(), 1) : 0;
    }
}

// Step 3. The first decide starts the keyboard on net_entry_str, which it edits in place; after
// that kb_main is polled until it returns something other than 0.
static void entry_number()
{
    if (!entry_kbd) {
        if (decide_kbd_ck()) {
            KbParam prm = {};
            prm.max_len = ENTRY_MAX;
            prm.mode = KBM_LATIN | KBM_INSERT;
            prm.mask = KBM_LATIN | KBM_SHIFT | KBM_INSERT;
            prm.buf = net_entry_str;
            prm.layout = 1;
            kb_init(&prm);
            entry_kbd = 1;
        } else if (cancel_kbd_ck()) {
            entry_step(2);
        }
        return;
    }
    if (kb_main() == 0) return;
    entry_step(4);
    entry_num0 = entry_parse();
    // Writes the number back as plain digits, so the text and entry_num0 agree: "0042" becomes
    // "42", "12 " becomes "120" since a space counts as 0, and text with a letter becomes "0".
    entry_str_set(entry_num0);
}

static void entry_confirm()
{
    const u16 sw = menu_sw_kbd_get(3);
    if (decide_kbd_ck()) {
        // The second answer clears the number. It is read before entry_step resets the cursor.
        const bool reset = lobby_cursor() == 1;
        entry_step(2);
        if (reset) {
            entry_num0 = 0;
            entry_str_set(0);
        }
    } else if (cancel_kbd_ck()) {
        entry_step(3);
    } else {
        lobby_cursor() = (s16)lr_select_loop(sw, lobby_cursor(), 1);
    }
}

// Steps: 0 build, 1 fade in, 2 choose a line, 3 edit, 4 confirm, 6 fade out, 7 leave or start the
// card, 8 wait for the card.
void dm0d_entry_main()
{
    switch (entry_r0) {
    case 0:
        work_list_kill(LOBBY_LIST);
        lobby_cursor() = 0;
        win_pict_set(2);
        entry_set();
        fade_in();
        entry_r0 = 1;
        break;
    case 1:
    case 6:
        if (!fade_cnt()) entry_step(entry_r0 + 1);
        break;
    case 2:
        entry_choose();
        break;
    case 3:
        entry_number();
        break;
    case 4:
        entry_confirm();
        break;
    case 7:
        if (!entry_card) {
            dm0d_menu_return();
            break;
        }
        entry_step(8);
        net_vms_init();
        // Taken from the text, which the edit left in plain digits, and stored before the same
        // text is copied to the profiles.
        net_entry_num = (u32)entry_parse();
        entry_rec_copy();
        break;
    case 8:
        // Results other than these two leave the step at 8, so the card is polled again on the
        // next call.
        switch (net_vms_main(3)) {
        case NET_VMS_OK:
            dm0d_menu_return();
            break;
        case NET_VMS_OFF:
            net_scene_set(0);
            break;
        }
        break;
    default:
        entry_step(2);
        break;
    }
}

/* ---- the title banner ---- */

enum { RANK0 = 115 };
/* element -> model, x, y, z, scale */
static const LobbyPart title_tbl[5] = {
    {259, -6.0f, 7.6f, -15.0f, 3.0f, 1.0f},    {261, -6.0f, 7.6f, -15.1f, 4.5f, 1.4f},
    {RANK0, -10.6f, 7.6f, -14.9f, 0.5f, 1.6f}, {93, 6.0f, 7.6f, -15.1f, 4.0f, 1.0f},
    {94, 0.0f, 7.6f, -15.2f, 11.0f, 1.6f},
};

static void title_init(Work* wk)
{
    const s32 e = lobby_index(wk->param, 5);
    lobby_part_put(wk, &title_tbl[e]);
    // The first element's model depends on the variant: 259 for variant 0, 260 for variant 1.
    if (e == 0) lobby_model(wk, title_tbl[0].model + wk->param2);
    lobby_next(wk);
}

// Element 2 shows the rank, with models counting down from 115, so a net_rank of 3 shows model
// 112. Element 4 flows with the coordinates of model 95; the others stand still.
static void title_main(Work* wk)
{
    if (wk->param == 2) lobby_model(wk, RANK0 - net_rank);
    if (wk->param == 4) lobby_flow(wk, wk->model, lobby_obj(95));
}

static const LobbyKind title_kind_tbl[1] = {{{title_init, title_main, nullptr, nullptr}}};

static void dm0d_title_move(Work* wk)
{
    lobby_run(wk, title_kind_tbl, 1);
}

// The element number travels in param and the variant in param2, both cut to 8 bits by lobby_set.
void dm0d_title_set(s32 variant)
{
    for (s32 e = 0; e < 5; e++) lobby_set(nullptr, LOBBY_TAIL, dm0d_title_move, 0, e, variant);
}
} /* namespace GAME_NS */
