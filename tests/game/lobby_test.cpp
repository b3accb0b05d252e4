// The lobby's screens on the synthetic disc, driven frame by frame as a network controller
// would drive them: the controller's step runs inside the home menu's task (net_ctrl), the
// lobby's model set and font are loaded first, and the test writes the lobby state the
// controller would. What the screens show is read back from the frame: the list-11 models
// shown, and the texts as the glyphs of the frame's sprites.
#include "game/dm0d.h"
#include "game/fade.h"
#include "game/font.h"
#include "game/home_menu.h"
#include "game/kbd.h"
#include "game/net.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"
#include "platform/clock.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr u32 UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400, DECIDE = 0x0040,
              CANCEL = 0x0020;
constexpr u8 HID_ENTER = 40, HID_BS = 42;

// The stand-in of port D's keyboard: the controller's step sees it while keys are typed.
KbdData s_kbd;
u8 s_kbd_layout = 1;
bool s_kbd_on;
std::function<void()> s_screen; // the controller's step of the screen under test
bool s_loaded;

void test_ctrl()
{
    if (!s_loaded) {
        s_loaded = true;
        net_lobby_load();
    }
    if (s_kbd_on) kbd_data = &s_kbd;
    if (s_screen) s_screen();
    kbd_data = nullptr;
}

// A text of the frame: its glyphs at one height, left to right, ASCII where the glyph is an
// ASCII character's full-width form.
struct Glyph {
    f32 x, y;
    u16 code;
};

std::vector<Glyph> glyphs(const RdFrame& f)
{
    std::vector<Glyph> g;
    for (int l = 0; l < RD_LISTS; l++)
        for (int i = 0; i < f.lists[l].count; i++) {
            const RdTri& t = f.lists[l].tris[i];
            const int tex = (int)f.states[t.state].texture - 1 - FONT_TEX;
            if (tex < 0 || tex >= 2 * FONT_SLOTS) continue;
            const f32 x = std::min({t.v[0].x, t.v[1].x, t.v[2].x});
            const f32 y = std::min({t.v[0].y, t.v[1].y, t.v[2].y});
            const u16 code = font_w->code[tex / FONT_SLOTS][tex % FONT_SLOTS];
            bool seen = false;
            for (const Glyph& o : g) seen |= std::fabs(o.x - x) < 0.5f && std::fabs(o.y - y) < 0.5f;
            if (!seen) g.push_back({x, y, code});
        }
    std::sort(g.begin(), g.end(), [](const Glyph& a, const Glyph& b) { return a.x < b.x; });
    return g;
}

std::string text_at(const RdFrame& f, f32 y, f32 x0 = -1, f32 x1 = 9999)
{
    std::map<u16, char> ascii;
    for (int c = 0x20; c < 0x7F; c++) ascii.emplace(ascii_to_sjis((u8)c), (char)c);
    std::string s;
    for (const Glyph& g : glyphs(f)) {
        if (std::fabs(g.y - y) > 1.5f || g.x < x0 || g.x > x1) continue;
        if (auto it = ascii.find(g.code); it != ascii.end())
            s += it->second;
        else
            s += std::string{(char)(g.code >> 8), (char)g.code};
    }
    return s;
}

struct Lobby : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        ASSERT_GT(fd_press_to_menu(1), 0);
        for (int i = 0; i < 300 && !fd_menu_ready(); i++) fd_frame();
        ASSERT_TRUE(fd_menu_ready());
        s_loaded = false;
        s_kbd = {};
        s_kbd.layout = &s_kbd_layout;
        s_kbd_on = false;
        s_screen = {};
        Sys->game_mode = HM_NETWORK;
        net_ctrl = test_ctrl;
    }
    void TearDown() override
    {
        s_screen = {};
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // Runs the screen: its step each frame from the next on.
    static void run(const std::function<void()>& step) { s_screen = step; }
    static void frame(u32 pad = 0) { fd_frame(pad); }
    static void frames(int n, u32 pad = 0) { fd_frames(n, pad); }
    static void press(u32 pad)
    {
        fd_frame(pad);
        fd_frame();
    }
    static int until(const std::function<bool()>& done, int max = 200)
    {
        for (int i = 0; i < max; i++) {
            if (done()) return i;
            fd_frame();
        }
        return done() ? max : -1;
    }
    // The next frame's texts: the frame is run and read.
    static RdFrame* look()
    {
        static RdFrame* copy = new RdFrame;
        fd_frame(0, 0, [](const RdFrame& f) { *copy = f; });
        return copy;
    }
    // The shown list-11 elements drawing lobby model n.
    static int showing(s32 n)
    {
        const void* m = obj_model(obj_dm0d, n);
        int k = 0;
        for (const Work* w = work_top[11]; w; w = w->next)
            if (m && w->model.get() == m && w->disp_on) k++;
        return k;
    }
    // One key typed on port D's keyboard: held a frame, let go the next.
    static void key(u8 hid, u8 mods = 0)
    {
        s_kbd_on = true;
        s_kbd.ctrl = mods;
        s_kbd.key[0] = hid;
        fd_frame();
        s_kbd.key[0] = 0;
        s_kbd.ctrl = 0;
        fd_frame();
        s_kbd_on = false;
    }
    static void type(const std::string& s)
    {
        for (char c : s) {
            if (c >= '1' && c <= '9')
                key((u8)(30 + c - '1'));
            else if (c == '0')
                key(39);
            else if (c == ',')
                key(54);
            else if (c >= 'a' && c <= 'z')
                key((u8)(4 + c - 'a'));
        }
    }
    // The picture of the next frame, drawn by the software renderer.
    static std::vector<u32> picture()
    {
        std::vector<u32> px(640 * 480);
        setenv("ZELT_RDTHREADS", "1", 1);
        rd_soft_reset();
        fd_frame(0, 0, [&](const RdFrame&) { rd_end_frame(px.data(), 640); });
        rd_soft_reset();
        unsetenv("ZELT_RDTHREADS");
        return px;
    }
    static std::string golden(const char* name)
    {
        const std::string dir = test_source_dir(__FILE__);
        return dir + "/golden/" + name + ".png";
    }
};

// ---- the top menu ----

TEST_F(Lobby, TopMenuCancelAlwaysExitsAndDecideTakesTheCursorsItem)
{
    bool init = true;
    run([&] {
        if (init) dm0d_menu_init(), init = false;
        dm0d_menu_main();
    });
    ASSERT_GE(until([] { return !fade_cnt() && showing(219); }), 0);
    frames(2);
    EXPECT_EQ(showing(219), 1) << "the caption of the cursor's item";
    press(DOWN);
    EXPECT_EQ(Sys->wait_cnt, 1);
    EXPECT_EQ(showing(220), 1);
    EXPECT_EQ(showing(219), 0);
    press(UP);
    press(UP);
    EXPECT_EQ(Sys->wait_cnt, 2) << "up from the first item wraps to the last";
    const std::vector<u32> px = picture();
    expect_golden(px.data(), 640, 640, 480, golden("lobby_top_menu"));

    press(UP); // the cursor on the entry item: cancel still exits
    net_scene_work = 0x1234;
    press(CANCEL);
    ASSERT_GE(until([] { return !fade_cnt(); }), 0);
    frames(2);
    EXPECT_EQ(net_scene_work, 0u) << "the exit clears the request word";

    // back to the menu, on the lobby item: decide hands the lobby over
    run([] { dm0d_menu_return(); });
    frame();
    run([] { dm0d_menu_main(); });
    ASSERT_GE(until([] { return !fade_cnt() && showing(221); }), 0);
    frames(2);
    EXPECT_EQ(Sys->wait_cnt, 2) << "the menu comes back on the item chosen";
    press(DOWN);
    win_side_flag = 0;
    press(DECIDE);
    ASSERT_GE(until([] { return !fade_cnt(); }), 0);
    frames(2);
    EXPECT_EQ(win_side_flag, 0x80);
}

// ---- the entry screen ----

struct Entry : Lobby {
    bool m_init = true;
    // The entry screen shows the date: a fixed one, so that its pictures hold on any day.
    void SetUp() override
    {
        setenv("ZELT_CLOCK", "1797379200", 1); // 2026-12-16 00:00:00 UTC
        host_clock_reset();
        Lobby::SetUp();
    }
    void TearDown() override
    {
        Lobby::TearDown();
        unsetenv("ZELT_CLOCK");
        host_clock_reset();
    }
    // The top menu opened (once), the cursor on the entry item, decided: the entry screen
    // takes input.
    void open()
    {
        if (m_init)
            run([this] {
                if (m_init) dm0d_menu_init(), m_init = false;
                dm0d_menu_main();
            });
        ASSERT_GE(until([] { return !fade_cnt() && showing(219) + showing(220) + showing(221); }),
                  0);
        frames(2);
        while (Sys->wait_cnt != 1) press(DOWN);
        press(DECIDE);
        ASSERT_GE(until([] { return !fade_cnt() && showing(172); }, 300), 0);
        frames(2);
    }
    // Back at the top menu, with no card check started.
    void expect_back()
    {
        ASSERT_GE(until([] { return showing(219) + showing(220) + showing(221) > 0; }, 300), 0);
        EXPECT_EQ(showing(172), 0);
        EXPECT_EQ(vms_work.net_step, 0) << "no card check";
    }
};

// The number typed on port D's keyboard into the editor the entry screen opens: letters
// store 0, a comma is left out, an eighth character is refused; the text is written back
// as the number and drawn with its commas.
TEST_F(Entry, TheTypedNumberIsReadBackAndCutToSevenCharacters)
{
    const struct {
        const char* keys;
        const char* text;
        const char* drawn;
    } cases[] = {
        {"abc", "0", "        0"},
        {"1,234", "1234", "    1,234"},
        {"12345678", "1234567", "1,234,567"},
    };
    for (const auto& c : cases) {
        net_entry_num = 0;
        vms_work.net_step = 0;
        ASSERT_NO_FATAL_FAILURE(open());
        press(DECIDE); // the number's line
        press(DECIDE); // opens the editor on "0"
        key(53);       // the Japanese keyboard's kana key: no kana for a number
        EXPECT_EQ(kb_w.kana, 0);
        key(HID_BS);
        type(c.keys);
        key(HID_ENTER);
        EXPECT_STREQ(net_entry_str, c.text) << c.keys;
        EXPECT_EQ(text_at(*look(), 140, 290), c.drawn) << c.keys;
        press(DECIDE); // confirmed
        press(CANCEL); // leaves without the card check
        ASSERT_NO_FATAL_FAILURE(expect_back());
    }
}

// Declining the card check (the second answer, or cancel) goes back to the top menu; the
// first answer runs the network card check with the number copied into both profiles, at
// most nine characters and the 0 before the profile's model byte.
TEST_F(Entry, DecliningSkipsTheCardCheckAndAcceptingRunsItWithTheProfilesCopied)
{
    vms_work.net_step = 0;
    net_entry_num = 77;
    ASSERT_NO_FATAL_FAILURE(open());
    press(DOWN);
    press(RIGHT);
    EXPECT_EQ(Sys->wait_cnt, 1) << "the second answer";
    press(DECIDE);
    ASSERT_NO_FATAL_FAILURE(expect_back());
    EXPECT_EQ(net_entry_num, 77u);
    ASSERT_NO_FATAL_FAILURE(open());
    press(CANCEL);
    ASSERT_NO_FATAL_FAILURE(expect_back());

    net_entry_num = 0x80000000u; // "-2147483648": eleven characters
    for (int side = 0; side < 2; side++) {
        memset(&net_rec[side][REC_ENTRY], 'x', REC_PART - REC_ENTRY);
        net_rec[side][REC_PART] = (u8)(0x5A + side);
    }
    ASSERT_NO_FATAL_FAILURE(open());
    press(DOWN);
    press(DECIDE);
    // the check shows its window, then message 3: no card in use, port A, socket 1
    ASSERT_GE(until([] { return vms_work.msg_shown && vms_work.msg_no == 3; }, 300), 0);
    frames(3);
    for (int side = 0; side < 2; side++) {
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&net_rec[side][REC_ENTRY]), 10),
                  std::string("-21474836\0", 10));
        EXPECT_EQ(net_rec[side][REC_PART], 0x5A + side) << "the model byte is kept";
    }
    EXPECT_EQ(net_entry_num, 0u) << "a text that does not read is 0";
    for (s32 m : {59, 60, 61, 296, 300, 301, 305}) EXPECT_EQ(showing(m), 1) << m;
    EXPECT_EQ(showing(20), 0) << "the checking message went with its number";
    const std::vector<u32> px = picture();
    expect_golden(px.data(), 640, 640, 480, golden("lobby_card_msg"));

    // on without the card: message 5, its cursor on retrying, moved, decided, flashing
    press(DECIDE);
    EXPECT_EQ(vms_work.msg_no, 5);
    for (s32 m : {298, 266, 307}) EXPECT_EQ(showing(m), 1) << m;
    EXPECT_EQ(showing(296), 0);
    const auto cursor_x = [] {
        for (const Work* w = work_top[11]; w; w = w->next)
            if (w->model.get() == obj_model(obj_dm0d, 307)) return w->pos[0];
        return -99.0f;
    };
    EXPECT_FLOAT_EQ(cursor_x(), 4.7f);
    press(LEFT);
    EXPECT_FLOAT_EQ(cursor_x(), 0.0f);
    press(DECIDE);
    EXPECT_EQ(vms_work.answer, 0x80);
    frames(20);
    EXPECT_EQ(vms_work.answer, 0x80) << "the cursor flashes 30 frames";
    ASSERT_GE(until([] { return vms_work.answer == 0; }), 0);
    ASSERT_GE(until([] { return vms_work.net_sub == 5 && !fade_cnt() && work_cnt[11] == 0; }), 0);
    run({});
    frame();
    EXPECT_EQ(Sys->step, 0) << "scene set-up 0 ran";
}

// The editor's soft keyboard over the entry screen, Latin as the entry screen opens it, and
// kana as a controller may open it.
TEST_F(Entry, TheSoftKeyboardInLatinAndKana)
{
    net_entry_num = 1234;
    ASSERT_NO_FATAL_FAILURE(open());
    press(DECIDE);
    press(DECIDE);
    frames(2);
    const std::vector<u32> latin = picture();
    expect_golden(latin.data(), 640, 640, 480, golden("lobby_entry_latin"));
    static char buf[40];
    bool once = true; /* a copy of its own in the step, fresh at each run of the test */
    run([once]() mutable {
        if (once) {
            once = false;
            KbParam p = {};
            p.max_len = 20;
            p.mode = KBM_WIDE | KBM_ROMAJI | KBM_INSERT;
            p.mask = 0x00FF;
            p.buf = buf;
            p.layout = 1;
            kb_init(&p);
        }
        kb_main();
    });
    frames(3);
    const std::vector<u32> kana = picture();
    expect_golden(kana.data(), 640, 640, 480, golden("lobby_entry_kana"));
    EXPECT_NE(latin, kana);
}

// ---- the room screen, the clock, the line panel ----

void rooms_fill(int n)
{
    memset(room_info, 0, sizeof room_info);
    for (int i = 0; i < ROOM_MAX; i++) {
        snprintf(room_info[i].name, sizeof room_info[i].name, "A1ROOM%d", i);
        room_info[i].players = (s16)(i * 11);
        room_info[i].open = i & 1;
    }
    room_info_cnt = (u8)n;
}

struct Rooms : Lobby {
    void open()
    {
        net_area_no = net_cursor_no = 0;
        net_scene_req = room_btn_no = 0;
        bool init = true;
        run([init]() mutable {
            if (init) room_init(), init = false;
            dm0d_room_main();
        });
        ASSERT_GE(until([] { return room_r0 == 1; }), 0);
    }
    static const Work* with_model(s32 n)
    {
        for (const Work* w = work_top[11]; w; w = w->next)
            if (w->model.get() == obj_model(obj_dm0d, n)) return w;
        return nullptr;
    }
};

TEST_F(Rooms, TheListTheCursorsTheMarksAndTheWait)
{
    rooms_fill(0);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text_at(*look(), 96), "") << "no lines";
    rooms_fill(10);
    const RdFrame* f = look();
    for (int i = 0; i < 10; i++) {
        const f32 y = 96.0f + 31.5f * (f32)i;
        EXPECT_EQ(text_at(*f, y, 0, 200), "A1ROOM" + std::to_string(i)) << i;
        char players[8];
        snprintf(players, sizeof players, "%3d", i * 11);
        EXPECT_EQ(text_at(*f, y, 215, 250), players) << i;
        EXPECT_EQ(text_at(*f, y, 290, 330), i & 1 ? "\x81\x9B" : "\x81\x7E") << i;
    }
    net_cursor_no = 3;
    net_area_no = 2;
    frames(2);
    ASSERT_TRUE(with_model(186) && with_model(185));
    EXPECT_FLOAT_EQ(with_model(186)->pos[1], 1.4f) << "the line cursor on line 3";
    EXPECT_FLOAT_EQ(with_model(185)->pos[1], 0.0f) << "the area cursor on area 2";
    const std::vector<u32> px = picture();
    expect_golden(px.data(), 640, 640, 480, golden("lobby_rooms"));

    // the controller's answer: the first mark, cleared when it answers 0
    net_scene_req = 1;
    room_btn_no = 1;
    frames(2);
    EXPECT_EQ(showing(191) + showing(192) + showing(193), 2) << "the first mark and either";
    EXPECT_EQ(showing(192), 0);
    room_btn_no = 0;
    net_scene_req = 0;
    frames(2);
    EXPECT_EQ(showing(191) + showing(192) + showing(193), 0);
    // a busy answer waits while the request stands
    net_scene_req = 1;
    room_btn_no = 9;
    frames(3);
    EXPECT_EQ(showing(190), 1) << "the waiting part";
    EXPECT_EQ(showing(188), 0) << "the flowing part hides";
    net_scene_req = 0;
    frames(3);
    EXPECT_EQ(showing(190), 0);
    EXPECT_EQ(showing(188), 1);
}

// The controller's bad values: more lines than the table, a line far past it, a name with no
// terminator, a room number past the table, a large clock.
TEST_F(Rooms, BadStateIsHeldToTheTables)
{
    rooms_fill(10);
    ASSERT_NO_FATAL_FAILURE(open());
    bool once = true;
    run([once]() mutable {
        if (once) dm0d_line_set(), room_parts_set(8, 17), room_parts_set(9, 18), once = false;
        dm0d_room_main();
    });
    room_info_cnt = 200;
    net_cursor_no = 50;
    net_room_no = 50;
    lobby_time = 216000u * 100;
    const RdFrame* f = look();
    frame();
    f = look();
    EXPECT_EQ(text_at(*f, 96, 0, 200), "") << "the window past the table shows no line";
    EXPECT_EQ(text_at(*f, 35, 400), "") << "no room's name";
    EXPECT_EQ(text_at(*f, 431, 0, 200), "99:00:00");
    EXPECT_EQ(showing(194), 1) << "the up arrow: the window is past its first line";
    EXPECT_EQ(showing(197), 0) << "the down arrow: the cursor is on the window's last line";
    lobby_time = 216000u * 5 + 3600 * 7 + 60 * 9 + 59;
    EXPECT_EQ(text_at(*look(), 431, 0, 200), "05:07:09");

    net_cursor_no = 0;
    net_room_no = 0;
    room_info_cnt = 1;
    memset(room_info[0].name, 'A', sizeof room_info[0].name);
    memset(&room_info[1], 'A', sizeof room_info[1]);
    frames(2);
    EXPECT_EQ(showing(194), 0) << "the window back at the first line";
    EXPECT_EQ(showing(197), 1);
    f = look();
    const std::string row = text_at(*f, 96);
    EXPECT_EQ(std::count(row.begin(), row.end(), 'A'), 128) << "the name's field, no further";
    const std::string title = text_at(*f, 35, 400);
    EXPECT_EQ(std::count(title.begin(), title.end(), 'A'), 128);
    net_cursor_no = 10; // one line past the window's bottom: the window moves down one
    frames(2);
    EXPECT_EQ(showing(194), 1) << "the up arrow with the window's top on line 1";
}

// ---- the match board, the data and record pages ----

// The digits a board element shows: the children of the element at (x, y) drawing number n,
// left to right.
std::string board_number(f32 x, f32 y, int n)
{
    std::vector<std::pair<f32, char>> d;
    for (const Work* w = work_top[11]; w; w = w->next) {
        const Work* p = w->parent;
        if (!p || !w->disp_on || w->kind != 15 || w->param2 != n) continue;
        if (std::fabs(p->pos[0] - x) > 0.01f || std::fabs(p->pos[1] - y) > 0.01f) continue;
        for (int k = 0; k < 10; k++)
            if (w->model.get() == obj_model(obj_dm0d, 248 + k))
                d.push_back({w->pos[0], char('0' + k)});
    }
    std::sort(d.begin(), d.end());
    std::string s;
    for (auto& [px, c] : d) s += c;
    return s;
}

TEST_F(Lobby, TheMatchBoardCapsItsNumbersAndDrawsTheHandlesInTheirFields)
{
    net_board_side = 0;
    memset(net_handle, 'A', sizeof net_handle); // no terminator
    snprintf(net_vs_handle, sizeof net_vs_handle, "VS");
    net_win_cnt = 200;
    net_win_add = 5;
    net_lose_cnt = 900;
    net_lose_add = 300;
    net_vs_win_cnt = 0;
    net_vs_lose_cnt = 0;
    net_vs_win_add = 0;
    net_vs_lose_add = 0;
    net_rank = 255; // no emblem
    net_vs_rank = 3;
    board_cnt = 500;
    board_pt = 5000;
    board_decide[0] = 1;
    board_decide[1] = 0;
    bool init = true;
    run([init]() mutable {
        if (init) work_list_kill(11), dm0d_board_set(0), init = false;
    });
    frames(3);
    EXPECT_EQ(board_number(-6.0f, -1.6f, 0), "1405") << "the player's games";
    EXPECT_EQ(board_number(-6.0f, -1.6f, 1), "205");
    EXPECT_EQ(board_number(-6.0f, -1.6f, 2), "999") << "losses stop at 999";
    EXPECT_EQ(board_number(6.0f, -1.6f, 0), "0") << "the last digit always shows";
    EXPECT_EQ(board_number(0.0f, 5.6f, 0), "10") << "the match count stops at 10";
    EXPECT_EQ(board_number(0.0f, -6.6f, 0), "999");
    EXPECT_EQ(showing(115 - 3), 1) << "the opponent's emblem; the player's rank names none";
    EXPECT_EQ(showing(102), 1) << "the first side's decided mark";
    EXPECT_EQ(showing(104) + showing(105), 1) << "the undecided side's cursor";
    EXPECT_EQ(showing(115), 0);
    const RdFrame* f = look();
    const std::string h = text_at(*f, 89, 100, 400);
    EXPECT_EQ(std::count(h.begin(), h.end(), 'A'), 17) << "the handle's field, no further";
    EXPECT_EQ(text_at(*f, 89, 400), "VS");
    board_cnt = 3;
    board_pt = 7;
    frames(2);
    EXPECT_EQ(board_number(0.0f, 5.6f, 0), "03") << "two digits with the leading zero";
    EXPECT_EQ(board_number(0.0f, -6.6f, 0), "7");
    board_cnt = -40;
    frames(2);
    EXPECT_EQ(board_number(0.0f, 5.6f, 0), "00");
    EXPECT_EQ(showing(30 + 15), 0) << "the face's second model only with matches";
    EXPECT_EQ(showing(30), 1);
    const std::vector<u32> px = picture();
    expect_golden(px.data(), 640, 640, 480, golden("lobby_board"));
    net_win_cnt = 700; // a record past a byte's range
    frames(2);
    EXPECT_EQ(board_number(-6.0f, -1.6f, 1), "705");
    EXPECT_EQ(board_number(-6.0f, -1.6f, 0), "1905");
    board_cnt = 1;
    frames(2);
    EXPECT_EQ(showing(30 + 15), 1) << "the face's second model from the first match";
}

TEST_F(Lobby, TheDataAndRecordPages)
{
    snprintf(reinterpret_cast<char*>(net_handle), sizeof net_handle, "HANDLE");
    memcpy(net_file_key, "AB12CD34", 8);
    net_win_cnt = 12;
    net_lose_cnt = 3;
    net_win_cnt2 = 20000; // held to four digits
    net_lose_cnt2 = -5;
    net_entry_num = 1234;
    net_entry_num2 = 12345678;
    net_play_time = 3600 * 12 + 60 * 34;
    net_rank = 2;
    bool init = true;
    run([init]() mutable {
        if (init) work_list_kill(11), dm0d_data_set(), init = false;
    });
    frames(3);
    const RdFrame* f = look();
    EXPECT_EQ(text_at(*f, 38, 400), "HANDLE");
    EXPECT_EQ(text_at(*f, 262, 0, 400), "AB12CD34") << "the key widened";
    EXPECT_EQ(text_at(*f, 116, 40, 170), "  15");
    EXPECT_EQ(text_at(*f, 200, 40, 170), "9999");
    EXPECT_EQ(text_at(*f, 200, 270, 400), "   0");
    EXPECT_EQ(text_at(*f, 332, 140, 300), "9,999,999");
    EXPECT_EQ(text_at(*f, 332, 440, 600), "    1,234");
    EXPECT_EQ(text_at(*f, 400, 190, 290), "  12");
    EXPECT_EQ(text_at(*f, 400, 295, 400), "34");
    EXPECT_EQ(showing(113), 1) << "the rank emblem";
    std::vector<u32> px = picture();
    expect_golden(px.data(), 640, 640, 480, golden("lobby_data"));

    // the record page: the items slide in, the chosen one turns to the front
    net_rec_cnt[0] = 7;
    net_rec_cnt[1] = 65535;
    rec_item_no = 2;
    net_wait = 1;
    init = true;
    run([init]() mutable {
        if (init) work_list_kill(11), dm0d_rec_all_set(), init = false;
    });
    frames(28);
    EXPECT_EQ(showing(144), 3) << "items 0-2 in, after 8, 16 and 24 frames";
    frames(62);
    EXPECT_EQ(net_wait, 0) << "the chosen item clears the wait";
    EXPECT_EQ(showing(148), 1) << "its chosen model";
    EXPECT_EQ(showing(156), 1) << "the head's mark of item 2";
    f = look();
    EXPECT_EQ(text_at(*f, 121, 230, 380), "       7");
    EXPECT_EQ(text_at(*f, 121, 390, 560), "   65535");
    EXPECT_EQ(text_at(*f, 395, 360, 480), "   1234");
    EXPECT_EQ(text_at(*f, 395, 210, 350), "9999999");
    px = picture();
    expect_golden(px.data(), 640, 640, 480, golden("lobby_record"));
    rec_item_no = 4;
    frames(30);
    EXPECT_EQ(showing(148), 1) << "the next item turned to the front";
    EXPECT_EQ(showing(158), 1);
    net_play_time = 3600 * 123;
    EXPECT_EQ(text_at(*look(), 395, 490, 565), "123") << "the hours in full";

    init = true;
    run([init]() mutable {
        if (init) rec_msg_all_set(), init = false;
    });
    frames(170);
    EXPECT_EQ(showing(123) + showing(124), 2) << "the messages for 180 frames";
    EXPECT_EQ(net_wait, 1) << "message 0 holds the wait";
    frames(15);
    EXPECT_EQ(showing(123) + showing(124), 0);
    EXPECT_EQ(net_wait, 0);
}

// ---- the dialogs ----

TEST_F(Lobby, TheLoginScreenShowsOneStarAByte)
{
    snprintf(net_user_id, sizeof net_user_id, "A11A");
    bool init = true;
    run([init]() mutable {
        if (init) work_list_kill(11), dm0d_pass_set(), init = false;
    });
    const struct {
        const char* pw;
        const char* stars;
    } cases[] = {
        {"abcdefgh", "********"}, {"", ""}, {"12345678901234567890", "********************"}};
    for (const auto& c : cases) {
        snprintf(net_password, sizeof net_password, "%s", c.pw);
        frame();
        const RdFrame* f = look();
        EXPECT_EQ(text_at(*f, 250), c.stars) << c.pw;
        EXPECT_EQ(text_at(*f, 192), "A11A");
    }
    net_cursor_no = 1;
    frames(2);
    const Work* cur = nullptr;
    for (const Work* w = work_top[11]; w; w = w->next)
        if (w->model.get() == obj_model(obj_dm0d, 160)) cur = w;
    ASSERT_TRUE(cur);
    EXPECT_FLOAT_EQ(cur->pos[0], -0.96f) << "the password's field";
    EXPECT_FLOAT_EQ(cur->scale[0], 0.9f);
    snprintf(net_password, sizeof net_password, "abcdefgh");
    const std::vector<u32> px = picture();
    expect_golden(px.data(), 640, 640, 480, golden("lobby_login"));
}

// The yes/no cursor slides toward the current answer and ends on its place; a negative
// answer closes the dialog with its parts.
TEST_F(Lobby, TheYesNoCursorSlidesToTheCurrentAnswer)
{
    yesno_ans = 0;
    bool init = true;
    run([init]() mutable {
        if (init) work_list_kill(11), dm0d_yesno_set(), init = false;
    });
    frames(22);
    const auto cursor = [] {
        for (const Work* w = work_top[11]; w; w = w->next)
            if (w->model.get() == obj_model(obj_dm0d, 307)) return w;
        return static_cast<const Work*>(nullptr);
    };
    ASSERT_TRUE(cursor());
    EXPECT_EQ(work_cnt[11], 4);
    EXPECT_FLOAT_EQ(cursor()->pos[0], 0.0f);
    yesno_ans = 1;
    frames(4);
    EXPECT_EQ(yesno_slide, 1);
    EXPECT_NEAR(cursor()->pos[0], 4 * 0.47f, 1e-4);
    yesno_ans = 0; // back while sliding
    frames(3);
    EXPECT_NEAR(cursor()->pos[0], 1 * 0.47f, 1e-4);
    frames(10);
    EXPECT_FLOAT_EQ(cursor()->pos[0], 0.0f);
    EXPECT_EQ(yesno_slide, 0);
    yesno_ans = -1;
    frames(3);
    EXPECT_EQ(work_cnt[11], 0);
}

TEST_F(Lobby, TheChallengeDialogShowsTheOpponentWhileItWaits)
{
    snprintf(net_vs_handle, sizeof net_vs_handle, "RIVAL");
    snprintf(net_vs_key, sizeof net_vs_key, "KEY1");
    net_wait = 0;
    bool init = true;
    run([init]() mutable {
        if (init) work_list_kill(11), dm0d_ask_set(), init = false;
    });
    frames(3);
    EXPECT_EQ(showing(280) + showing(281) + showing(285), 3);
    EXPECT_EQ(text_at(*look(), 212), "");
    net_wait = 1;
    frames(3);
    EXPECT_EQ(showing(280) + showing(285), 0) << "the texts and the cursor go";
    EXPECT_EQ(showing(282), 1);
    EXPECT_EQ(showing(56), 1);
    const RdFrame* f = look();
    EXPECT_EQ(text_at(*f, 212), "RIVAL");
    EXPECT_EQ(text_at(*f, 244), "KEY1");
}

// The selection box needs seven free records; it answers the cursor's box plus one and
// closes by itself. A card message past 7 makes nothing.
TEST_F(Lobby, TheSelectionBoxAndACardMessagePastTheTable)
{
    run({});
    frame();
    work_init();
    while (work_rest_cnt > 6) work_get(nullptr, 10, 1);
    dm0d_sel_set();
    EXPECT_EQ(sel_on, 0) << "refused";
    EXPECT_EQ(work_rest_cnt, 6);
    work_free(work_top[10]);
    dm0d_sel_set();
    EXPECT_EQ(sel_on, 255);
    frame();
    EXPECT_EQ(work_rest_cnt, 0) << "a controller and six children";
    frames(10);
    press(RIGHT);
    press(DECIDE);
    EXPECT_EQ(sel_ans, 2);
    ASSERT_GE(until([] { return sel_on == 0; }, 60), 30) << "held, then slid out";
    frames(2);
    EXPECT_EQ(work_cnt[11], 0);

    const s16 before = work_cnt[11];
    vms_work.msg_no = 200;
    dm0d_vm_msg_set();
    EXPECT_EQ(work_cnt[11], before);
}

// ---- the window set, the frame and bar, the lamp, the tabs, the home menu's page ----

// Runs make once, on the screen's first frame, after list 11 is emptied.
void open_once(void (*make)())
{
    static void (*s_make)() = nullptr;
    s_make = make;
    s_screen = [] {
        if (s_make) work_list_kill(11), s_make(), s_make = nullptr;
    };
}

const Work* first_with(s32 model, const ModelFile* bank = nullptr)
{
    const void* m = obj_model(bank ? bank : obj_dm0d.get(), model);
    for (const Work* w = work_top[11]; w; w = w->next)
        if (m && w->model.get() == m) return w;
    return nullptr;
}

// The profile's fields in their sizes (an empty one draws nothing), the second page slid in
// with the cursor word and back with a negative one, part 14 by the profile's byte 544.
TEST_F(Lobby, TheWindowSetSlidesItsPagesAndDrawsTheProfileInItsFields)
{
    u8* r = net_rec[0];
    memset(net_rec, 0, sizeof net_rec);
    memset(r, 'A', 128); // text 1, no terminator: 18 drawn
    memcpy(r + REC_TITLE, "A1A1", 4);
    memcpy(r + REC_AGE, "25\0\0", 4);
    memcpy(r + REC_ENTRY, "1234", 4);
    memcpy(r + REC_CODES, "A11A111", 7);
    r[REC_PART] = 1;
    win_side_flag = 0x80;
    win_mark_flag = 0x80;
    Sys->wait_cnt = 0;
    net_cursor_no = 2;
    open_once([] {
        dm0d_win_all_set();
        win_cursor_set();
    });
    frames(2);
    const RdFrame* f = look();
    EXPECT_EQ(text_at(*f, 166), "A1A1");
    const std::string t1 = text_at(*f, 238);
    EXPECT_EQ(std::count(t1.begin(), t1.end(), 'A'), 18) << "text 1 in its 18 bytes";
    EXPECT_EQ(text_at(*f, 310), "") << "an empty text 2 draws nothing";
    EXPECT_EQ(text_at(*f, 380, 250, 400), "    1,234");
    EXPECT_EQ(showing(119) + showing(269), 2) << "both marks";
    EXPECT_EQ(showing(58), 1) << "part 14's first model";
    ASSERT_TRUE(first_with(67));
    EXPECT_FLOAT_EQ(first_with(67)->pos[0], 0.0f) << "the cursor on column 2";
    r[REC_PART] = 0;
    frame();
    EXPECT_EQ(showing(66), 1);

    Sys->wait_cnt = 1; // open the second page
    frames(2);
    EXPECT_EQ(showing(67), 0) << "the cursor hides while the window slides";
    frames(32);
    EXPECT_EQ(Sys->wait_cnt, 0) << "cleared when the slide ends";
    f = look();
    EXPECT_EQ(text_at(*f, 189, 200, 320), "       25");
    EXPECT_EQ(text_at(*f, 315, 90, 140), "A11") << "the first code";
    EXPECT_EQ(text_at(*f, 315, 140, 200), "A111") << "the second, 50 pixels on";
    EXPECT_EQ(text_at(*f, 166), "") << "the first page is out of view";
    Sys->wait_cnt = -1;
    frames(34);
    EXPECT_EQ(Sys->wait_cnt, 0);
    EXPECT_EQ(text_at(*look(), 166), "A1A1");
}

TEST_F(Lobby, TheFrameTheHeaderBarTheLampsTheIdPlateAndTheTabs)
{
    memcpy(net_file_key, "AB12CD34", 8);
    net_wait = 0;
    net_line_st = 0;
    net_cursor_no = 5;
    Sys->wait_cnt = 0;
    Sys->sub_step = 0;
    open_once([] {
        dm0d_frame_all_set();
        dm0d_bar_set();
        dm0d_lamp_set(0);
        dm0d_lamp_set(1);
        dm0d_id_set();
        dm0d_tab_set(1);
        dm0d_clock_set(1);
    });
    frames(3);
    const Work* globe = first_with(131);
    ASSERT_TRUE(globe);
    const s32 rot = globe->rot[1];
    frame();
    EXPECT_EQ(globe->rot[1] - rot, 32);
    EXPECT_EQ(showing(132), 1) << "the title of cursor word 0";
    EXPECT_EQ(showing(8), 1) << "the idle sign of lamp 0";
    EXPECT_EQ(showing(53), 1) << "the idle sign of lamp 1";
    const RdFrame* f = look();
    EXPECT_EQ(text_at(*f, 205, 90, 400), "AB12CD34") << "the key widened";
    EXPECT_EQ(text_at(*f, 107, 0, 200), "00:00:00") << "the clock at position 1";
    ASSERT_TRUE(first_with(214));
    EXPECT_FLOAT_EQ(first_with(214)->pos[0], 4.5f) << "the tab cursor on tab 5";
    net_cursor_no = 200;
    frame();
    EXPECT_FLOAT_EQ(first_with(214)->pos[0], 10.5f) << "held to the last tab";
    ASSERT_GE(until([] { return Sys->sub_step == 1; }, 60), 30) << "the bar slid in";
    Sys->sub_step2 = 1;
    frame();
    ASSERT_TRUE(first_with(151));
    EXPECT_FLOAT_EQ(first_with(151)->pos[0], -3.89f) << "the side marker by byte 4";
    Sys->sub_step2 = 0;
    frame();
    EXPECT_FLOAT_EQ(first_with(151)->pos[0], 3.89f);

    // the dots light one after another while the lobby waits
    net_wait = 1;
    std::vector<int> lit;
    for (int i = 0; i < 100; i++) {
        frame();
        lit.push_back(showing(7));
    }
    EXPECT_EQ(lit[10], 0);
    EXPECT_EQ(lit[20], 2) << "the first dot of both lamps";
    EXPECT_EQ(lit[70], 8);
    EXPECT_EQ(lit[97], 0) << "dark together every 96 frames";
    net_line_st = 0x80;
    frames(2);
    EXPECT_EQ(showing(7), 0) << "the dots stop with the line down";
    EXPECT_EQ(showing(9) + showing(51), 2) << "the line-down signs";
    frames(40);
    EXPECT_EQ(showing(51), 1) << "lamp 1's first line-down model holds for 60 frames";
    frames(20);
    EXPECT_EQ(showing(52), 1) << "lamp 1's second line-down model";
    EXPECT_EQ(showing(8) + showing(53), 0) << "the signs do not go back";
    frames(120);
    EXPECT_EQ(showing(77), 1) << "the tip's second model after 316 frames";

    Sys->sub_step = 4;
    ASSERT_GE(until([] { return Sys->sub_step == 5; }, 40), 19) << "the bar ends after 20 frames";
    frames(3);
    EXPECT_EQ(showing(141) + showing(143) + showing(152), 0) << "its parts went with it";
}

// The lamp's tip shows 16 frames after the sign, with its first model, and takes the next
// every 300 frames.
TEST_F(Lobby, TheLampsTipShowsAfterSixteenFramesAndChangesEveryThreeHundred)
{
    net_wait = 0;
    net_line_st = 0;
    open_once([] { dm0d_lamp_set(0); });
    int sign = -1, first = -1, second = -1;
    for (int i = 0; i < 400 && second < 0; i++) {
        frame();
        if (sign < 0 && showing(8)) sign = i;
        if (first < 0 && showing(78)) first = i;
        if (second < 0 && showing(77)) second = i;
    }
    ASSERT_GE(sign, 0);
    EXPECT_EQ(first - sign, 16);
    EXPECT_EQ(second - first, 300);
}

TEST_F(Lobby, TheLinePanelSlidesInAndOutWithTheScenes)
{
    net_cursor_no = 0;
    net_scene_no = 0;
    sel_close_flag = 0;
    open_once(dm0d_line_set);
    frames(3);
    const Work* l13 = first_with(271);
    ASSERT_TRUE(l13);
    EXPECT_FALSE(l13->disp_on) << "waiting, hidden";
    EXPECT_EQ(showing(267), 1) << "the first arrow with cursor 0";
    EXPECT_EQ(showing(268), 0);
    net_scene_no = 3;
    frame();
    EXPECT_EQ(net_wait, 1);
    frames(30);
    EXPECT_FLOAT_EQ(l13->pos[0], 8.2f);
    EXPECT_EQ(net_wait, 0) << "line 13 clears the wait";
    net_scene_no = 2;
    net_scene_step = 5;
    frames(2);
    EXPECT_EQ(net_wait, 0) << "scene 2 slides them out only at its step 6";
    EXPECT_FLOAT_EQ(l13->pos[0], 8.2f);
    net_scene_step = 6;
    frame();
    EXPECT_EQ(net_wait, 1);
    frames(30);
    EXPECT_FLOAT_EQ(l13->pos[0], 38.2f);
    EXPECT_EQ(net_wait, 0);
    net_cursor_no = 1;
    frame();
    EXPECT_EQ(showing(267) + showing(268), 1);
    sel_close_flag = 1;
    frame();
    EXPECT_EQ(showing(267) + showing(268), 0) << "both arrows hide while the box closes";
    sel_close_flag = 0;
}

// The network page on the home menu's bank: the line's name (313 for lines 0-1 without
// network settings), hidden once the menu has gone on; the window's parts in turn, then the
// menu's sub-step on.
TEST_F(Lobby, TheHomeMenusNetworkPage)
{
    s_loaded = true; // on the home menu's bank: the lobby's set is not loaded
    net_info_flag = 0;
    Sys->wait_cnt = 1;
    Sys->step = Sys->sub_step = 0;
    open_once([] {
        net_menu_set();
        net_back_set(0);
        net_win_set(1);
    });
    frames(2);
    EXPECT_TRUE(first_with(313, obj_dm0c) && first_with(313, obj_dm0c)->disp_on);
    Sys->wait_cnt = 3;
    frame();
    EXPECT_TRUE(first_with(304, obj_dm0c) && first_with(304, obj_dm0c)->disp_on);
    const Work* cur = first_with(327, obj_dm0c);
    ASSERT_TRUE(cur);
    EXPECT_FLOAT_EQ(cur->pos[1], -2.53f);
    ASSERT_GE(until([] { return Sys->sub_step == 1; }, 30), 10) << "the window's wait ended";
    EXPECT_TRUE(first_with(326, obj_dm0c)->disp_on);
    EXPECT_FLOAT_EQ(first_with(326, obj_dm0c)->scale[0], 1.0f);
    Sys->step = 2;
    frame();
    EXPECT_FALSE(first_with(304, obj_dm0c)->disp_on) << "the name hides past the menu's step 1";
    EXPECT_FLOAT_EQ(cur->trnsl, 1.0f) << "the cursor stands at full alpha";
    EXPECT_TRUE(first_with(297, obj_dm0c)) << "the plates";
    EXPECT_FLOAT_EQ(first_with(297, obj_dm0c)->scale[0], 1.12f);
}

TEST_F(Lobby, TheBackdropAndTheTitleBanner)
{
    net_rank = 4;
    open_once([] {
        dm0d_back_set(6);
        dm0d_title_set(1);
    });
    frames(2);
    for (s32 m : {59, 60, 122, 260, 261, 111, 93, 94}) EXPECT_EQ(showing(m), 1) << m;
    EXPECT_EQ(showing(259), 0) << "the variant's title";
    net_rank = 200; // names no emblem
    frame();
    EXPECT_EQ(showing(111), 0);
    open_once([] { dm0d_back_set(7); });
    frames(2);
    EXPECT_EQ(work_cnt[11], 2) << "no third model past position 6";
}

// With the pool used up every screen's set-up and frame goes on without its elements.
TEST_F(Lobby, AnExhaustedPoolSkipsTheElements)
{
    open_once([] {
        while (work_get(nullptr, 10, 1)) {
        }
        dm0d_win_all_set();
        win_cursor_set();
        dm0d_frame_all_set();
        dm0d_bar_set();
        dm0d_back_set(0);
        dm0d_yesno_set();
        dm0d_ask_set();
        dm0d_pass_set();
        dm0d_vm_win_set();
        dm0d_sel_set();
        dm0d_board_set(0);
        dm0d_data_set();
        dm0d_rec_all_set();
        rec_msg_all_set();
        dm0d_line_set();
        dm0d_tab_set(0);
        dm0d_lamp_set(0);
        dm0d_id_set();
        dm0d_clock_set(0);
        dm0d_title_set(0);
        net_menu_set();
        net_back_set(1);
        net_win_set(0);
        room_init();
    });
    frames(3);
    EXPECT_EQ(work_cnt[11], 0);
    EXPECT_EQ(sel_on, 0);
}
} // namespace
} // namespace home
