// The arcade screens of this issue on a set whose staff, ranking, opening and continue files
// each hold one fault: each screen logs what it skips and runs to its end.
#include "arcade_rig.h"
#include "game/at02.h"
#include "game/attract.h"
#include "game/disp.h"
#include "game/entry.h"
#include "game/flow.h"
#include "game/pl_main.h"
#include "game/ranking.h"
#include "game/tex_load.h"

#include <functional>
#include <string>

using namespace arcade;

namespace {
// Rows of the set: the staff pictures, and the ranking's, the opening's and the continue
// screen's model files.
constexpr int ROW_STAFF_PIC = 62, ROW_RANK_POL = 817, ROW_OPENING_POL = 821, ROW_CONT_POL = 827;

struct ArcadeScreenFaults : ArcadeSuite {
    static void SetUpTestSuite()
    {
        RomsetOptions o = plain_chars();
        o.faults = {
            // the first item copies a word from before the picture
            {ROW_STAFF_PIC, RomFault::patch, 0, 0x08018000},
            {ROW_RANK_POL, RomFault::patch, 4, 0x7FFFFFFF},    // a model count past the file
            {ROW_OPENING_POL, RomFault::patch, 8, 0x0D000000}, // its textures not in it
            {ROW_CONT_POL, RomFault::patch, 4, 0x7FFFFFFF},    // a model count past the file
        };
        make_set(o);
    }
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        testing::internal::CaptureStderr();
    }
    void TearDown() override
    {
        testing::internal::GetCapturedStderr();
        ArcadeSuite::TearDown();
    }
    // Runs a screen's step until done says so; the calls it took, or -1.
    static int run(const std::function<void()>& step, const std::function<bool()>& done,
                   int limit = 10000)
    {
        for (int i = 0; i < limit; ++i) {
            SysTransReset();
            step();
            SysTrans();
            if (done()) return i + 1;
        }
        return -1;
    }
    static std::string log() { return testing::internal::GetCapturedStderr(); }
};
} // namespace

TEST_F(ArcadeScreenFaults, TheStaffCreditsRunToTheGameOver)
{
    Sys->task = 2;
    Sys->step = 4;
    Sys->sub_step = Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = 0;
    EXPECT_GT(run(staff_main, [] { return Sys->step == 5; }), 6000);
    const std::string l = log();
    testing::internal::CaptureStderr();
    EXPECT_NE(l.find("the staff pictures does not unpack"), std::string::npos) << l;
}

TEST_F(ArcadeScreenFaults, TheRankingRunsToItsEnd)
{
    Sys->sub_step2 = 0;
    Sys->mode = 6;
    EXPECT_GT(run(RankDemoMain, [] { return Sys->mode == 1; }), RANK_SCREEN_TIME - 1);
    const std::string l = log();
    testing::internal::CaptureStderr();
    EXPECT_NE(l.find("its model count passes the file"), std::string::npos) << l;
    EXPECT_EQ(obj_dm06.get(), nullptr);
}

TEST_F(ArcadeScreenFaults, TheOpeningRunsToItsEnd)
{
    Sys->mode = 2;
    Sys->step = 0;
    EXPECT_EQ(run(attract_opening_main, [] { return Sys->mode == 3; }), Sys->cbl_ok ? 1719 : 1701);
    const std::string l = log();
    testing::internal::CaptureStderr();
    EXPECT_NE(l.find("its texture table lies outside the file"), std::string::npos) << l;
    EXPECT_EQ(obj_dm08.get(), nullptr);
}

TEST_F(ArcadeScreenFaults, TheContinueRunsToTheGameOver)
{
    for (PlayerWork& p : pl_work) entry_init(&p);
    Sys->task = 2;
    Sys->step = 3;
    Sys->sub_step = 0;
    Sys->rule_a = 1;
    Sys->entry_flag = 0;
    pl_work[0].entry.step = ENTRY_CONT;
    pl_work[0].entry.timer = 10;
    pl_work[0].entry.timer2 = 120;
    const int frames = run(
        [] {
            entry_main();
            cont_main();
        },
        [] { return Sys->step == 5; }, 3000);
    EXPECT_GT(frames, 9 * 120);
    const std::string l = log();
    testing::internal::CaptureStderr();
    EXPECT_NE(l.find("its model count passes the file"), std::string::npos) << l;
    EXPECT_EQ(obj_dm0b.get(), nullptr);
}
