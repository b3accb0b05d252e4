// The training menu's windows: each object lives while its page is shown and frees itself
// the frame after; the configuration and options pages show each value's model (a value
// past its range as the last); a short pool leaves a page incomplete; and in a training
// fight on the synthetic disc each page of the training menu opens its own windows.
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pause.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "game/vs_sys.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/menu_files.h"
#include "tests/fixtures/stage_harness.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <vector>

namespace home {
namespace {
// The stage model number of a model pointer, -1 for none.
s32 stg_no(const void* m)
{
    for (s32 n = 0; m && n < 128; n++)
        if (obj_model(obj_stg, n) == m) return n;
    return -1;
}

// The objects of list 13: the stage model each shows (-1 none, -2 a part list).
struct Win {
    s32 model;
    u8 shown;
    const Work* wk;
};
std::vector<Win> windows()
{
    std::vector<Win> v;
    for (const Work* w = work_top[13]; w; w = w->next)
        v.push_back({w->lw[PART_LIST_WORD] ? -2 : stg_no(w->model.get()), w->disp_on, w});
    return v;
}
const Work* shown_with(s32 model)
{
    for (const Win& w : windows())
        if (w.model == model && w.shown) return w.wk;
    return nullptr;
}
size_t count_of(s32 model)
{
    size_t n = 0;
    for (const Win& w : windows()) n += w.model == model;
    return n;
}

struct PauseWin : ::testing::Test {
    void SetUp() override
    {
        StageOpts o;
        o.stage = 0;
        o.file = pause_stage_opts(0);
        ASSERT_TRUE(sh_start(o));
        training_work = {};
        training_work.cpu_diff = training_work.damage = training_work.speed = 1;
    }
    // One frame of the windows, as the training menu moves them.
    static void frame() { work_list_move(13); }
};

TEST_F(PauseWin, OpeningTheOptionsPageFreesTheMainWindowTheNextFrame)
{
    TrainingWork& tw = training_work;
    tw.obj_step = 1;
    ASSERT_NE(pause_bg_set(), nullptr);
    frame();
    tw.obj_step = 2;
    ASSERT_NE(pause_win_set(), nullptr);
    ASSERT_NE(pause_cursor_set(), nullptr);
    frame();
    EXPECT_NE(shown_with(1), nullptr) << "the background";
    EXPECT_NE(shown_with(8), nullptr) << "the main cursor";
    EXPECT_EQ(count_of(-2), 1u) << "the main window";
    tw.obj_step = 4;
    tw.page = 4;
    ASSERT_NE(pause_opt_set(), nullptr);
    EXPECT_NE(shown_with(8), nullptr) << "still there until the frame runs";
    frame();
    EXPECT_EQ(count_of(8), 0u) << "the main cursor freed";
    EXPECT_EQ(count_of(-2), 2u) << "the options window and its label strip, no main window";
    EXPECT_NE(shown_with(1), nullptr) << "the background stays";
    EXPECT_NE(shown_with(49), nullptr) << "the options cursor";
    tw.obj_step = 0;
    frame();
    EXPECT_TRUE(windows().empty()) << "closing removes the background too";
}

TEST_F(PauseWin, TheConfigurationPageHidesItsCursorOnTheEndRow)
{
    TrainingWork& tw = training_work;
    tw.obj_step = 1;
    tw.page = 2;
    ASSERT_NE(pause_cfg_set(), nullptr);
    EXPECT_EQ(windows().size(), 17u) << "window, cursor, 8 labels, 6 values, end mark";
    for (u8 row = 0; row < 8; row++) {
        tw.cursor = row;
        frame();
        const Work* cur = nullptr;
        const Work* end = nullptr;
        for (const Win& w : windows()) {
            if (w.model == 49) cur = w.wk;
            if (w.model == 48) end = w.wk;
        }
        ASSERT_TRUE(cur && end);
        EXPECT_EQ(cur->disp_on, row != 7) << int(row);
        EXPECT_EQ(end->disp_on, row == 7) << int(row);
    }
    tw.page = 0;
    frame();
    EXPECT_TRUE(windows().empty()) << "the page byte no longer selects it";
}

// Each value shows the model of its setting; a setting past its range shows the last.
TEST_F(PauseWin, ValuesShowTheModelsOfTheirSettings)
{
    TrainingWork& tw = training_work;
    struct Case {
        std::function<void()> set;
        s32 model;
    };
    tw.obj_step = 4;
    tw.page = 4;
    ASSERT_NE(pause_opt_set(), nullptr);
    const Case opt[] = {
        {[&] { tw.ukemi = 1; }, 44},
        {[&] { tw.ukemi = 0; }, 45},
        {[&] { tw.action = 2; }, 37},
        {[&] { tw.action = 9; }, 38},
        {[&] { tw.guard = 1; }, 41},
        {[&] { tw.guard = 200; }, 42},
        {[&] { tw.auto_tag = 1; }, 21},
        {[&] { tw.auto_tag = 0; }, 13},
        {[] {}, 0},
    };
    for (const Case& c : opt) {
        c.set();
        frame();
        EXPECT_NE(shown_with(c.model), nullptr) << c.model;
    }
    tw.obj_step = 1;
    tw.page = 2;
    frame();
    ASSERT_NE(pause_cfg_set(), nullptr);
    const Case cfg[] = {
        {[&] { tw.auto_gauge = 1; }, 33}, {[&] { tw.auto_gauge = 0; }, 34},
        {[&] { tw.option = 1; }, 60},     {[&] { tw.option = 0; }, 59},
        {[&] { tw.disp = 1; }, 31},       {[&] { tw.disp = 0; }, 32},
        {[&] { tw.cpu_diff = 0; }, 51},   {[&] { tw.cpu_diff = 7; }, 58},
        {[&] { tw.cpu_diff = 99; }, 58},  {[&] { tw.damage = 3; }, 30},
        {[&] { tw.damage = 2; }, 28},     {[&] { tw.speed = 0; }, 67},
        {[&] { tw.speed = 2; }, 64},      {[&] { tw.speed = 255; }, 64},
    };
    for (const Case& c : cfg) {
        c.set();
        frame();
        EXPECT_NE(shown_with(c.model), nullptr) << c.model;
    }
}

// A pool that runs out while a page is made: the set function stops there and returns null,
// the objects made stay and free themselves with their page.
TEST_F(PauseWin, AShortPoolLeavesThePageIncomplete)
{
    TrainingWork& tw = training_work;
    while (free_cnt > 5) work_get2(nullptr, 9, 1);
    tw.obj_step = 1;
    tw.page = 2;
    EXPECT_EQ(pause_cfg_set(), nullptr);
    EXPECT_EQ(windows().size(), 5u);
    for (int i = 0; i < 3; i++) frame();
    tw.page = 0;
    tw.obj_step = 0;
    frame();
    EXPECT_TRUE(windows().empty());
    EXPECT_EQ(free_cnt, 5);
    EXPECT_EQ(pause_bg_set() != nullptr, true);
    while (free_cnt > 0) work_get2(nullptr, 9, 1);
    EXPECT_EQ(pause_win_set(), nullptr);
    EXPECT_EQ(pause_opt_set(), nullptr);
    EXPECT_EQ(pause_yn_cursor_set(), nullptr);
}

// ---- in a training fight --------------------------------------------------------------

struct TrainingWindows : DiscSuite<> {
    static void SetUpTestSuite()
    {
        DiscOptions o;
        for (u8 s = 0; s <= 0x10; s++) {
            if (s == 0x03 || s == 0x0C) continue; // their stage figure's block
            const StageFile f = build_stage_file(pause_stage_opts(s));
            const std::string stem =
                std::string("STG") + "0123456789ABCDEF"[s >> 4] + "0123456789ABCDEF"[s & 15];
            o.contents[stem + "POL.BIN"] = f.f.pol;
            o.contents[stem + "TEX.BIN"] = f.f.tex;
        }
        make_disc(o);
    }
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        ASSERT_GT(fd_press_to_menu(1), 0);
        ASSERT_GT(fd_menu_decide(1, HM_TRAINING), 0);
        for (int i = 0; i < 20 && Sys->step != 1; i++) fd_frame();
        for (int i = 0; i < 6000 && Sys->step == 1; i++) fd_frame(i & 1 ? 0x0200 : 0);
        ASSERT_EQ(Sys->step, 2) << "the select ended";
        for (int i = 0; i < 2000 && !(game_play_ck() && vs_sys_work.state == 4); i++) fd_frame();
        ASSERT_EQ(vs_sys_work.state, 4) << "the fight";
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    static void press(u32 pad1, int rest = 1)
    {
        fd_frame(pad1);
        fd_frames(rest);
    }
    // The stage models the shown single objects of list 13 show, and the part lists' count.
    static std::multiset<s32> shown()
    {
        std::multiset<s32> m;
        for (const Win& w : windows())
            if (w.shown || w.model == 49 || w.model == 48) m.insert(w.model);
        return m;
    }
};

TEST_F(TrainingWindows, EachPageOfTheTrainingMenuOpensItsWindows)
{
    const TrainingWork& tw = training_work;
    press(0x8000, 12);
    press(0x1000);
    press(0x0040, 24); // TRAINING MENU
    ASSERT_EQ(tw.menu, 1);
    EXPECT_EQ(tw.obj_step, 2);
    EXPECT_EQ(shown(), (std::multiset<s32>{-2, 1, 8})) << "background, main window, cursor";
    press(0x1000);
    press(0x0040, 24); // the dummy's kind
    ASSERT_EQ(tw.page, 1);
    EXPECT_EQ(tw.obj_step, 3);
    EXPECT_EQ(shown(), (std::multiset<s32>{-2, 1, 8})) << "background, sub-window, sub cursor";
    press(0x0040, 24); // the dummy: its actions
    ASSERT_EQ(tw.page, 4);
    EXPECT_EQ(tw.obj_step, 4);
    EXPECT_EQ(windows().size(), 14u) << "background, cursor, window, 5 values, 5 labels, strip";
    press(0x0020, 24);
    press(0x0020, 24);
    ASSERT_EQ(tw.page, 0);
    press(0x1000);
    press(0x0040, 24); // the options: the configuration page
    ASSERT_EQ(tw.page, 2);
    EXPECT_EQ(tw.obj_step, 1) << "the background alone; the page byte keeps the page";
    EXPECT_EQ(windows().size(), 18u);
    press(0x0020, 24);
    ASSERT_EQ(tw.page, 0);
    EXPECT_EQ(windows().size(), 3u) << "the configuration page freed itself";
    press(0x1000);
    press(0x1000);
    press(0x0040, 24); // the quit
    ASSERT_EQ(tw.page, 3);
    EXPECT_EQ(tw.obj_step, 5);
    EXPECT_EQ(shown(), (std::multiset<s32>{-2, 1, 78})) << "background, yes/no, its cursor";
    press(0x0020, 24);
    press(0x0020); // closes the menu at once
    EXPECT_EQ(tw.menu, 0);
    EXPECT_TRUE(windows().empty()) << "nothing left on list 13";
}
} // namespace
} // namespace home
