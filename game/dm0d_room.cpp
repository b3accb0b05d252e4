/* The lobby's room screen (the area and line cursors over the room list, the marks of the
   controller's answer, the wait), the lobby clock, the connection lamp, the ID plate, the
   line panel that slides in and out with the scenes, and the tab bar. */
#include "game/dm0d.h"

#include "game/disp.h"
#include "game/fade.h"
#include "game/font.h"
#include "game/net.h"

#include <cstdio>

namespace GAME_NS {
// Draws and steps the room screen and supplies the clock, connection lamp, ID plate, line panel
// and tab bar that are placed by their own set functions. The net_ variables carry the selection
// and the scene in: room_select copies them, moves the ten-line window and raises the wait and
// mark flags, and the elements read both on each run. net_cursor_no is shared, as room line, panel
// position or tab. The line panel also writes net_wait to hold it during its slides, and the
// lamp's parts react to that same flag. room_init must come before dm0d_room_main, whose first
// step places the elements.
enum : u32 { FADE_BLACK = 0xFF000000u };
enum { ROOM_LINES = 10, AREAS = 5 };

// room_r0 picks the function in room_jmp and room_r1 is the step inside it; whoever changes
// room_r0 should set room_r1 to 0.
GAME_VAR u8 room_r0, room_r1;
// room_line is the copy that moves the window, while the line cursor reads net_cursor_no directly.
static GAME_VAR u8 room_no, room_line, room_no_old, room_line_old;
// room_top and room_bottom are the first and last list lines in the window, kept ROOM_LINES - 1
// apart.
static GAME_VAR u8 room_wait, room_wait_old, room_top, room_bottom;
static GAME_VAR u8 room_flag0, room_flag1;

/* ---- the room screen's elements ---- */

enum {
    RK_STILL,
    RK_AREA = 2,
    RK_LINE,
    RK_BLINK,
    RK_FLOW,
    RK_DIM,
    RK_WAIT,
    RK_UP,
    RK_DOWN,
    RK_MARK0,
    RK_MARK1,
    RK_MARK_ANY,
    RK_LIST,
    RK_KINDS
};

struct RoomPart {
    s16 model;
    f32 x, y, z, sx, sy;
    u32 flags;
};
/* part -> model, position, scale, display flags */
static const RoomPart room_parts_tbl[19] = {
    {164, 0.0f, 7.8f, -15.4f, 12.0f, 1.2f, LD_ALL}, /* 0-7 still */
    {165, 0.0f, -8.2f, -15.4f, 12.0f, 0.8f, LD_ALL},
    {166, -8.2f, 0.4f, -15.5f, 3.0f, 11.0f, LD_ALL},
    {167, 3.4f, 0.4f, -15.5f, 8.0f, 11.0f, LD_ALL},
    {168, -8.2f, 6.2f, -15.3f, 2.5f, 0.8f, LD_ALL},
    {169, 3.4f, 6.2f, -15.3f, 6.0f, 0.8f, LD_ALL},
    {183, -8.2f, -6.6f, -15.3f, 2.5f, 0.8f, LD_ALL},
    {184, 3.4f, -6.6f, -15.3f, 6.0f, 0.8f, LD_ALL},
    {185, -8.2f, 4.0f, -15.2f, 2.8f, 1.2f, LD_ALL},
    {186, 3.4f, 4.4f, -15.2f, 7.8f, 0.7f, LD_ALL},    /* 8 area cursor, 9 line cursor */
    {187, 10.8f, 7.8f, -15.2f, 0.6f, 0.6f, LD_ALL},   /* 10 blinking */
    {188, 0.0f, 0.4f, -15.45f, 8.0f, 11.0f, LD_ALL},  /* 11 flowing */
    {189, -8.2f, -4.6f, -15.3f, 2.5f, 0.8f, LD_ALL},  /* 12 dimmed */
    {190, 3.4f, 0.4f, -15.1f, 4.0f, 1.4f, LD_ALL},    /* 13 waiting */
    {191, -10.0f, -7.6f, -15.2f, 0.6f, 0.6f, LD_ALL}, /* 14-16 marks */
    {192, -8.2f, -7.6f, -15.2f, 0.6f, 0.6f, LD_ALL},
    {193, -6.4f, -7.6f, -15.2f, 0.6f, 0.6f, LD_ALL},
    {194, 3.4f, 5.3f, -15.2f, 0.5f, 0.5f, LD_ALL},  /* 17 up arrow */
    {197, 3.4f, -5.6f, -15.2f, 0.5f, 0.5f, LD_ALL}, /* 18 down arrow */
};
/* area -> the area cursor's x, y; window line -> the line cursor's y */
static const f32 room_pos0[AREAS][2] = {
    {-8.2f, 4.0f}, {-8.2f, 2.0f}, {-8.2f, 0.0f}, {-8.2f, -2.0f}, {-8.2f, -4.0f}};
// Falls by 1.0 a line, where room_list_put goes down by 31.5; the two spacings must stay matched
// for the cursor to cover its text.
static const f32 room_pos1[ROOM_LINES] = {4.4f,  3.4f,  2.4f,  1.4f,  0.4f,
                                          -0.6f, -1.6f, -2.6f, -3.6f, -4.6f};

static void room_part_init(Work* wk)
{
    const RoomPart& p = room_parts_tbl[lobby_index(wk->param, 19)];
    lobby_model(wk, p.model);
    lobby_pos(wk, p.x, p.y, p.z);
    wk->scale[0] = p.sx;
    wk->scale[1] = p.sy;
    wk->disp_flags = p.flags;
    wk->disp_on = 1;
    lobby_next(wk);
}

static s32 room_cursor_line()
{
    const s32 l = (s32)net_cursor_no - room_top;
    return lobby_index(l, ROOM_LINES);
}

// The line cursor moves only in y and keeps the x from its table entry; the area cursor takes
// both. While waiting both stay at full brightness instead of pulsing.
static void room_cursor_main(Work* wk)
{
    const bool area = wk->kind == RK_AREA;
    const s32 i = area ? lobby_index(net_area_no, AREAS) : room_cursor_line();
    if (area) {
        wk->pos[0] = room_pos0[i][0];
        wk->pos[1] = room_pos0[i][1];
    } else {
        wk->pos[1] = room_pos1[i];
    }
    lobby_grey(wk, room_wait ? 1.0f : lobby_pulse(wk, i));
}

static void room_blink_main(Work* wk)
{
    wk->trnsl = lobby_blink(wk);
}

// Hidden while waiting; the jitter's counter stands still for that time as well.
static void room_flow_main(Work* wk)
{
    wk->disp_on = !room_wait;
    /* the next model holds the coordinates it moves from */
    if (wk->disp_on) lobby_jitter(wk, wk->model, lobby_obj(room_parts_tbl[11].model + 1));
}

static void room_dim_main(Work* wk)
{
    lobby_grey(wk, room_wait ? 1.0f : 0.5f);
}

static void room_wait_main(Work* wk)
{
    wk->disp_on = room_wait != 0;
}

static void room_arrow_main(Work* wk)
{
    wk->disp_on = wk->kind == RK_UP ? room_top > 0 : (s32)net_cursor_no != room_bottom;
    s32& a = wk->lw[3];
    // 18 degrees a call makes a cycle of 20 calls, with the opacity between 1.0 at 0 degrees and
    // 0.4 at 180.
    a = (a + 18) % 360;
    wk->trnsl = 0.7f + 0.3f * nlCos(lobby_deg(a));
}

static void room_mark_main(Work* wk)
{
    const bool on[3] = {room_flag0 != 0, room_flag1 != 0, room_flag0 || room_flag1};
    // Relies on the three mark kinds being consecutive and in the order of on[].
    wk->disp_on = on[wk->kind - RK_MARK0];
}

/* The room lines in the window: name, players and whether the room is open. */
static void room_list_put(Work*)
{
    const s32 n = room_info_cnt < ROOM_LINES ? (s32)room_info_cnt : (s32)ROOM_LINES;
    for (s32 i = 0; i < n; i++) {
        const s32 e = room_top + i;
        // The window may reach past the table, so the rows stop at its end.
        if (e >= ROOM_MAX) break;
        const RoomInfo& r = room_info[e];
        const f32 y = 96.0f + 31.5f * (f32)i, z = 14.45f;
        lobby_str(60, y, z, LC_WHITE, r.name, (s32)sizeof r.name);
        char s[8];
        snprintf(s, sizeof s, "%3d", r.players);
        str_put(220, y, z, LC_CYAN, s);
        str_put(260, y, z, LC_CYAN, "\x90\x6C");                         /* the people unit */
        str_put(298, y, z, LC_YELLOW, r.open ? "\x81\x9B" : "\x81\x7E"); /* open, full */
    }
}

static const LobbyKind room_kind_tbl[RK_KINDS] = {
    {{room_part_init, nullptr, nullptr, nullptr}},          /* 0 still */
    {{room_part_init, nullptr, nullptr, nullptr}},          /* 1 still */
    {{room_part_init, room_cursor_main, nullptr, nullptr}}, /* 2 area cursor */
    {{room_part_init, room_cursor_main, nullptr, nullptr}}, /* 3 line cursor */
    {{room_part_init, room_blink_main, nullptr, nullptr}},
    {{room_part_init, room_flow_main, nullptr, nullptr}},
    {{room_part_init, room_dim_main, nullptr, nullptr}},
    {{room_part_init, room_wait_main, nullptr, nullptr}},
    {{room_part_init, room_arrow_main, nullptr, nullptr}}, /* 8 up */
    {{room_part_init, room_arrow_main, nullptr, nullptr}}, /* 9 down */
    {{room_part_init, room_mark_main, nullptr, nullptr}},  /* 10-12 marks */
    {{room_part_init, room_mark_main, nullptr, nullptr}},
    {{room_part_init, room_mark_main, nullptr, nullptr}},
    {{nullptr, room_list_put, nullptr, nullptr}}, /* 13 the list */
};

static void dm0d_room_move(Work* wk)
{
    lobby_run(wk, room_kind_tbl, RK_KINDS);
}

Work* room_parts_set(s32 kind, s32 part)
{
    return lobby_set(nullptr, LOBBY_TAIL, dm0d_room_move, kind, part, 0);
}

Work* room_list_set(s32 kind, s32 sub)
{
    return lobby_set(nullptr, LOBBY_TAIL, dm0d_room_move, kind, sub, 0);
}

// Places only the two large back panels, parts 2 and 3, without the rest of the screen.
void room_back_set()
{
    room_parts_set(RK_STILL, 2);
    room_parts_set(RK_STILL, 3);
    win_pict_set(0);
}

/* ---- the room screen's states ---- */

void room_init()
{
    room_r0 = room_r1 = 0;
    room_no = room_line = 0;
    work_list_kill(LOBBY_LIST);
}

// The first call places everything and starts the fade; later calls wait for the fade to end
// before room_select may run.
static void room_start()
{
    if (room_r1 == 0) {
        win_pict_set(3);
        for (s32 p = 0; p < 8; p++) room_parts_set(RK_STILL, p);
        static const u8 live[][2] = {{RK_AREA, 8},   {RK_LINE, 9},   {RK_BLINK, 10},
                                     {RK_FLOW, 11},  {RK_DIM, 12},   {RK_WAIT, 13},
                                     {RK_MARK0, 14}, {RK_MARK1, 15}, {RK_MARK_ANY, 16}};
        for (const auto& l : live) room_parts_set(l[0], l[1]);
        room_list_set(RK_LIST, 0);
        room_no = room_line = room_no_old = room_line_old = 0;
        room_wait = room_wait_old = 0;
        room_flag0 = room_flag1 = 0;
        room_top = 0;
        room_bottom = ROOM_LINES - 1;
        dm0d_clock_set(0);
        fade_set(FADE_BLACK, 10, 0);
        room_r1 = 1;
    } else if (!fade_cnt()) {
        room_r0 = 1;
        room_r1 = 0;
    }
}

/* The window of ten lines follows the line: above the top it becomes the top, below the
   bottom the bottom. */
static void room_window_follow()
{
    if (room_line < room_top) {
        room_top = room_line;
        room_bottom = (u8)(room_top + ROOM_LINES - 1);
    } else if (room_line > room_bottom) {
        room_bottom = room_line;
        room_top = (u8)(room_bottom - (ROOM_LINES - 1));
    }
}

// Step 0 follows the controller, step 1 shows a mark until the button number returns to 0, and
// step 16 waits for the request to end. The area, line and window are updated in step 0 only.
static void room_select()
{
    room_wait_old = room_wait;
    switch (room_r1) {
    case 0:
        room_no_old = room_no;
        room_line_old = room_line;
        room_no = net_area_no;
        room_line = net_cursor_no;
        // With the window at 0 to 9, a line of 12 gives 3 to 12; going back to 2 then gives 2 to
        // 11.
        if (room_line != room_line_old) room_window_follow();
        // Buttons 1 and 2 light their own mark, and the third mark lights with either. Any other
        // button goes to the wait.
        if (net_scene_req) {
            if (room_btn_no == 1 || room_btn_no == 2) {
                (room_btn_no == 1 ? room_flag0 : room_flag1) = 1;
                room_r1 = 1;
            } else {
                room_r1 = 16;
            }
        }
        break;
    case 1:
        if (room_btn_no == 0) {
            room_flag0 = room_flag1 = 0;
            room_r1 = 0;
        }
        break;
    default:
        // Set on each waiting call and taken back in the same call once the request is 0, so the
        // elements do not see a wait that has already ended.
        room_wait = 1;
        if (net_scene_req == 0) {
            room_wait = 0;
            room_r1 = 0;
        }
        break;
    }
}

// Needs room_r1 at 0 on entry; otherwise the fade out is not started and the menu returns as soon
// as no fade is running.
static void room_end()
{
    if (room_r1 == 0) {
        fade_set(FADE_BLACK, 10, 1);
        room_r1 = 1;
    } else if (!fade_cnt()) {
        dm0d_menu_return();
    }
}

static void room_stay() {}

static void (*const room_jmp[4])() = {room_start, room_select, room_end, room_stay};

void dm0d_room_main()
{
    room_jmp[room_r0 & 3]();
}

/* ---- the lobby clock ---- */

enum { CK_CLOCK, CK_KINDS };

// lobby_time counts 60 to the second: 223260 is shown as 01:02:01. Hours stop at 99 while minutes
// and seconds go on.
void clock_put(s32 position)
{
    const u32 t = lobby_time;
    u32 h = t / 216000;
    if (h > 99) h = 99;
    char s[16];
    snprintf(s, sizeof s, "%02u:%02u:%02u", h, t % 216000 / 3600, t % 3600 / 60);
    str_put(21, position ? 107.0f : 431.0f, 11.04f, LC_WHITE, s);
}

static void clock_init(Work* wk)
{
    lobby_model(wk, 198);
    lobby_pos(wk, -15.0f, wk->param ? 11.2f : -15.5f, -26.0f);
    wk->scale[0] = 2.6f;
    wk->scale[1] = 2.0f;
    wk->disp_on = 1;
    lobby_next(wk);
}

static void clock_main(Work* wk)
{
    clock_put(wk->param);
}

static const LobbyKind clock_kind_tbl[CK_KINDS] = {{{clock_init, clock_main, nullptr, nullptr}}};

static void dm0d_clock_move(Work* wk)
{
    lobby_run(wk, clock_kind_tbl, CK_KINDS);
}

void dm0d_clock_set(s32 position)
{
    // Reduced to 0 or 1 first, because lobby_set keeps only 8 bits and 256 would turn into 0.
    lobby_set(nullptr, LOBBY_TAIL, dm0d_clock_move, CK_CLOCK, position ? 1 : 0, 0);
}

/* ---- the connection lamp and the ID plate ---- */

enum { LK_TOP, LK_BASE, LK_MARK, LK_SIGN, LK_DOT, LK_TIP, LK_ID, LK_KINDS };
// States of the lamp's sign, kept in lw[3]; SIGN_DOWN is final.
enum { SIGN_NONE, SIGN_IDLE, SIGN_DOWN };

static bool line_down()
{
    return (net_line_st & 0x80) != 0;
}

// Declared ahead because lamp_part hands it to new elements, while its kind table needs functions
// that call lamp_part.
static void dm0d_lamp_move(Work* wk);

// Makes a child that is placed relative to top and inherits its variant. It holds a pointer to the
// top's matrix, so it must not outlive it; the parent check in lobby_run retires it. Ends in the
// main phase, since all is set here. Returns null when the pool gives nothing.
static Work* lamp_part(Work* top, s32 kind, s32 sub, s32 model, f32 x, f32 y)
{
    Work* wk = lobby_set(top, LOBBY_BEHIND, dm0d_lamp_move, kind, sub, top->param2);
    if (!wk) return nullptr;
    wk->parent_matrix = &top->matrix;
    lobby_model(wk, model);
    lobby_pos(wk, x, y, 0.05f);
    wk->scale[0] = wk->scale[1] = 0.5f;
    wk->disp_on = 1;
    lobby_next(wk);
    return wk;
}

// Variant 0 gets four marks, models 24 to 27 at x -1.5 to 1.5; variant 1 gets the middle two, 25
// and 26 at -0.5 and 0.5.
static void lamp_top_init(Work* wk)
{
    const s32 v = wk->param2;
    lobby_pos(wk, 9.0f, -7.6f, -15.0f);
    for (s32 b = 0; b < 2; b++)
        if (Work* base = lamp_part(wk, LK_BASE, b, 4 + b, 0.0f, -0.6f * b)) base->scale[0] = 3.0f;
    for (s32 m = v ? 1 : 0; m <= (v ? 2 : 3); m++)
        lamp_part(wk, LK_MARK, m, 24 + m, -1.5f + m, 0.6f);
    lobby_next(wk);
}

static void lamp_top_main(Work* wk)
{
    // The timer is 0 on the first main run only, so the sign, the dots and the tip are made once.
    if (wk->timer++ != 0) return;
    const s32 v = wk->param2;
    // Starts hidden with no real model number; lamp_sign_main picks the model and then shows it.
    // The tip below works the same way.
    if (Work* s = lamp_part(wk, LK_SIGN, v, -1, -2.4f, 0.0f)) s->disp_on = 0;
    for (s32 b = 0; b < 4; b++)
        if (Work* d = lamp_part(wk, LK_DOT, b, 7, -0.9f + 0.6f * b, 0.0f)) d->disp_on = 0;
    if (v == 0)
        if (Work* t = lamp_part(wk, LK_TIP, 0, -1, 2.4f, 0.0f)) t->disp_on = 0;
}

// In variant 1 the marks show only during a wait; in variant 0 they stay on from their creation.
static void lamp_mark_main(Work* wk)
{
    if (wk->param2) wk->disp_on = net_wait != 0;
}

/* The sign takes the idle model at the first frame without a wait and the line-down model
   (which wins) at the first frame with the line down; then it settles. */
static void lamp_sign_main(Work* wk)
{
    const bool v1 = wk->param2 != 0;
    s32& st = wk->lw[3];
    if (st != SIGN_DOWN && line_down()) {
        st = SIGN_DOWN;
        wk->timer = 0;
        lobby_model(wk, v1 ? 51 : 9);
        wk->disp_on = 1;
    } else if (st == SIGN_NONE && !net_wait) {
        st = SIGN_IDLE;
        lobby_model(wk, v1 ? 53 : 8);
        wk->disp_on = 1;
    } else if (st == SIGN_DOWN && v1 && ++wk->timer == 60) {
        lobby_model(wk, 52);
    }
}

/* Dot b is dark for (b + 1) x 16 frames, then lit for 80 - 16 b: they light in turn and go
   dark together every 96 frames. */
static void lamp_dot_main(Work* wk)
{
    if (!net_wait || line_down()) {
        // Dots that have already run are retired for good when the wait ends or the line drops.
        // Before the first wait they are only hidden, so they can still start.
        if (wk->lw[3]) lobby_off(wk);
        wk->disp_on = 0;
        return;
    }
    wk->lw[3] = 1; /* it has run */
    const s32 b = wk->param, t = wk->timer++ % 96;
    wk->disp_on = t >= (b + 1) * 16;
}

static void lamp_tip_main(Work* wk)
{
    static const s16 tip_obj[5] = {78, 77, 80, 21, 79};
    // After 16 dark runs each model stays for 300: the first from t = 16, the second from 316 and
    // the last from 1216. The timer is then held at 1216, so it does not grow without end.
    const s32 t = wk->timer++;
    if (t < 16) return;
    wk->disp_on = 1;
    const s32 n = (t - 16) / 300;
    lobby_model(wk, tip_obj[n < 4 ? n : 4]);
    if (n >= 4) wk->timer = 16 + 4 * 300; /* stays */
}

/* The ID plate: its six models, and the file key widened. */
static void lamp_id_init(Work* wk)
{
    static const LobbyPart plate[6] = {
        {60, -6.0f, 1.4f, -15.3f, 6.0f, 2.0f},  {59, -6.0f, 1.4f, -15.25f, 5.6f, 1.6f},
        {61, -8.6f, 2.0f, -15.2f, 1.2f, 0.6f},  {137, -6.0f, 2.0f, -15.2f, 1.6f, 0.6f},
        {138, -3.4f, 2.0f, -15.2f, 1.2f, 0.6f}, {129, -6.0f, 0.8f, -15.2f, 4.0f, 0.6f},
    };
    lobby_part_put(wk, &plate[lobby_index(wk->param, 6)]);
    lobby_next(wk);
}

static void lamp_id_main(Work* wk)
{
    // Only the first of the six plate elements writes the key, so it is drawn once.
    if (wk->param != 0) return;
    // Eight characters of two bytes each and the closing 0, which is what str_wide_set needs for n
    // = 8.
    char s[2 * 8 + 1];
    str_wide_set(s, reinterpret_cast<const char*>(net_file_key), 8);
    lobby_str(98, 205, 12.8f, LC_BLACK, s, (s32)sizeof s - 1);
}

static const LobbyKind lamp_kind_tbl[LK_KINDS] = {
    {{lamp_top_init, lamp_top_main, nullptr, nullptr}},
    {{nullptr, nullptr, nullptr, nullptr}},
    {{nullptr, lamp_mark_main, nullptr, nullptr}},
    {{nullptr, lamp_sign_main, nullptr, nullptr}},
    {{nullptr, lamp_dot_main, nullptr, nullptr}},
    {{nullptr, lamp_tip_main, nullptr, nullptr}},
    {{lamp_id_init, lamp_id_main, nullptr, nullptr}},
};

static void dm0d_lamp_move(Work* wk)
{
    lobby_run(wk, lamp_kind_tbl, LK_KINDS);
}

void dm0d_lamp_set(s32 variant)
{
    lobby_set(nullptr, LOBBY_TAIL, dm0d_lamp_move, LK_TOP, 0, variant ? 1 : 0);
}

void dm0d_id_set()
{
    for (s32 i = 0; i < 6; i++) lobby_set(nullptr, LOBBY_TAIL, dm0d_lamp_move, LK_ID, i, 0);
}

/* ---- the line panel ---- */

enum { LINE_PARTS = 18, LINE_ROOM = 4, LINE_ARROW0 = 10, LINE_ARROW1 = 11, LINE_SLIDE = 13 };
// States of a sliding line, in lw[3]: hidden off to the right, moving in, in place, moving out.
enum { SL_WAIT, SL_IN, SL_STAY, SL_OUT };
/* line -> model, position, scale; lines 13-17 stand at their slid-in place */
static const LobbyPart line_parts[LINE_PARTS] = {
    {242, 0.0f, 7.8f, -15.3f, 12.0f, 1.0f},   {243, 0.0f, -8.2f, -15.3f, 12.0f, 0.8f},
    {244, -10.6f, 5.4f, -15.2f, 1.2f, 1.0f},  {245, -10.6f, 3.4f, -15.2f, 1.2f, 1.0f},
    {246, 6.0f, 7.8f, -15.2f, 4.0f, 0.8f}, /* 4 the room's name */
    {247, -10.6f, 1.4f, -15.2f, 1.2f, 1.0f},  {262, -10.6f, -0.6f, -15.2f, 1.2f, 1.0f},
    {263, -10.6f, -2.6f, -15.2f, 1.2f, 1.0f}, {264, -10.6f, -4.6f, -15.2f, 1.2f, 1.0f},
    {265, -10.6f, -6.6f, -15.2f, 1.2f, 1.0f}, {267, -10.6f, 6.6f, -15.1f, 0.4f, 0.4f},
    {268, -10.6f, -7.6f, -15.1f, 0.4f, 0.4f}, {270, 0.0f, 0.0f, -15.35f, 9.0f, 7.0f},
    {271, 8.2f, 5.0f, -15.2f, 2.0f, 0.8f},    {272, 2.75f, 2.0f, -15.2f, 5.0f, 0.8f},
    {273, 4.0f, 0.0f, -15.2f, 4.0f, 0.8f},    {274, 4.0f, -2.0f, -15.2f, 4.0f, 0.8f},
    {275, 8.0f, -4.6f, -15.2f, 2.0f, 0.8f},
};

static void line_init(Work* wk)
{
    const s32 l = lobby_index(wk->param, LINE_PARTS);
    lobby_part_put(wk, &line_parts[l]);
    if (l >= LINE_SLIDE) {
        // Starts 30 to the right, the distance that line_slide covers in 30 steps of 1.0. Changing
        // one means changing the others.
        wk->pos[0] += 30.0f;
        wk->disp_on = 0;
    }
    lobby_next(wk);
}

static void line_slide(Work* wk)
{
    const s32 l = wk->param;
    s32& st = wk->lw[3];
    const f32 in_x = line_parts[l].x;
    switch (st) {
    case SL_WAIT:
        if (net_cursor_no == 0 && net_scene_no == 3) {
            st = SL_IN;
            wk->timer = 30;
            wk->disp_on = 1;
            net_wait = 1;
        }
        break;
    case SL_IN:
        wk->pos[0] -= 1.0f;
        if (--wk->timer <= 0) {
            // Sets the exact place, so that rounding from the repeated steps does not build up
            // over several slides.
            wk->pos[0] = in_x;
            st = SL_STAY;
            if (l == LINE_SLIDE) net_wait = 0;
        }
        break;
    case SL_STAY:
        if (l == 16) {
            s32& c = wk->lw[4];
            c = c >= 44 ? 0 : c + 1;
            lobby_grey(wk, 1.0f - 0.9f * nlSin(lobby_deg(4 * c)));
        }
        if (net_scene_no == 2 && net_scene_step == 6) {
            st = SL_OUT;
            wk->timer = 30;
            net_wait = 1;
        }
        break;
    default:
        wk->pos[0] += 1.0f;
        if (--wk->timer <= 0) {
            wk->pos[0] = in_x + 30.0f;
            wk->disp_on = 0;
            st = SL_WAIT;
            if (l == LINE_SLIDE) net_wait = 0;
        }
        break;
    }
}

static void line_main(Work* wk)
{
    const s32 l = wk->param;
    if (l >= LINE_SLIDE) {
        line_slide(wk);
    } else if (l == LINE_ROOM) {
        wk->trnsl = lobby_blink(wk);
        // Guards the table index, so no name is drawn when the room number is outside the table.
        if (net_room_no < ROOM_MAX)
            lobby_str(417, 35, 14.45f, LC_WHITE, room_info[net_room_no].name,
                      (s32)sizeof room_info[0].name);
    } else if (l == LINE_ARROW0 || l == LINE_ARROW1) {
        // Arrow 10 shows when the cursor is 0 and arrow 11 when it is not: for arrow 11 with the
        // cursor at 3 both comparisons are false, which makes them equal.
        const bool want = (l == LINE_ARROW0) == (net_cursor_no == 0);
        wk->disp_on = want && !sel_close_flag;
        s32& c = wk->lw[4];
        c = c >= 44 ? 0 : c + 1;
        // The angle stays below 180 degrees, so the opacity rises from 0 to 1 and falls back
        // without going negative.
        wk->trnsl = nlSin(lobby_deg(4 * c));
    }
}

static const LobbyKind line_kind_tbl[1] = {{{line_init, line_main, nullptr, nullptr}}};

static void dm0d_line_move(Work* wk)
{
    lobby_run(wk, line_kind_tbl, 1);
}

// Creates all 18 lines at once; the sliding ones wait hidden until their scene comes.
void dm0d_line_set()
{
    for (s32 l = 0; l < LINE_PARTS; l++) lobby_set(nullptr, LOBBY_TAIL, dm0d_line_move, 0, l, 0);
    win_pict_set(5);
}

/* ---- the tab bar ---- */

enum { TABS = 8, TK_TAB = 0, TK_CURSOR, TK_TITLE, TK_KINDS };
static const LobbyPart tab_parts[TABS] = {
    {276, -10.5f, 6.4f, -15.2f, 1.3f, 0.8f}, {277, -7.5f, 6.4f, -15.2f, 1.3f, 0.8f},
    {278, -4.5f, 6.4f, -15.2f, 1.3f, 0.8f},  {202, -1.5f, 6.4f, -15.2f, 1.3f, 0.8f},
    {203, 1.5f, 6.4f, -15.2f, 1.3f, 0.8f},   {204, 4.5f, 6.4f, -15.2f, 1.3f, 0.8f},
    {205, 7.5f, 6.4f, -15.2f, 1.3f, 0.8f},   {206, 10.5f, 6.4f, -15.2f, 1.3f, 0.8f},
};
// Repeats the x values of tab_parts; the two must be changed together.
static const f32 tab_cursor_pos[TABS] = {-10.5f, -7.5f, -4.5f, -1.5f, 1.5f, 4.5f, 7.5f, 10.5f};
static const s16 tab_title_obj[4] = {207, 208, 209, 213};

static void tab_init(Work* wk)
{
    switch (wk->kind) {
    case TK_TAB:
        lobby_part_put(wk, &tab_parts[lobby_index(wk->param, TABS)]);
        break;
    case TK_CURSOR:
        lobby_model(wk, 214);
        lobby_pos(wk, tab_cursor_pos[0], 6.4f, -15.1f);
        wk->scale[0] = wk->scale[1] = 0.5f;
        wk->disp_on = 1;
        break;
    default:
        lobby_model(wk, tab_title_obj[lobby_index(wk->param, 4)]);
        lobby_pos(wk, 0.0f, 7.8f, -15.2f);
        wk->scale[0] = 4.0f;
        wk->disp_on = 1;
        break;
    }
    lobby_next(wk);
}

// Uses the same net_cursor_no as the other screens, so a value past the last tab is clamped to it.
static void tab_cursor_main(Work* wk)
{
    const s32 c = lobby_index(net_cursor_no, TABS);
    wk->pos[0] = tab_cursor_pos[c];
    lobby_grey(wk, lobby_pulse(wk, c));
}

static const LobbyKind tab_kind_tbl[TK_KINDS] = {
    {{tab_init, nullptr, nullptr, nullptr}},
    {{tab_init, tab_cursor_main, nullptr, nullptr}},
    {{tab_init, nullptr, nullptr, nullptr}},
};

static void dm0d_tab_move(Work* wk)
{
    lobby_run(wk, tab_kind_tbl, TK_KINDS);
}

// Only four titles exist and a number outside them is clamped after the cut to 8 bits, so -1
// becomes 255 and shows the last title, not the first.
void dm0d_tab_set(s32 title)
{
    for (s32 t = 0; t < TABS; t++) lobby_set(nullptr, LOBBY_TAIL, dm0d_tab_move, TK_TAB, t, 0);
    lobby_set(nullptr, LOBBY_TAIL, dm0d_tab_move, TK_CURSOR, 0, 0);
    lobby_set(nullptr, LOBBY_TAIL, dm0d_tab_move, TK_TITLE, title, 0);
}
} /* namespace GAME_NS */
