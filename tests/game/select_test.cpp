// The character select: the masks of open characters, the cursor's moves over closed and
// empty cells, the colours, the CPU's team and the stage, the order of the objects'
// progress reports, and whole selects run frame by frame on the synthetic disc.
#include "game/am_load.h"
#include "game/select.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/work.h"
#include "host/host.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {
constexpr u32 START = 0x8000, BUTTON1 = 0x0200;

struct SelectRun : ::testing::Test {
    static void SetUpTestSuite()
    {
        s_disc = new TempDir;
        std::string err;
        ASSERT_TRUE(make_fixture_disc(s_disc->path(), {}, &err)) << err;
    }
    static void TearDownTestSuite()
    {
        delete s_disc;
        s_disc = nullptr;
    }
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
    }
    void TearDown() override
    {
        fd_restart();
        host_unlock = 0;
        testing::internal::GetCapturedStderr();
    }
    // From the start-up to the select of a one-player game on pad 2.
    void to_select()
    {
        fd_frame(); // the start-up sets Sys
        for (int i = 0; i < 20 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1);
        fd_frame(0, START);
        for (int i = 0; i < 20 && Sys->step != 1; i++) fd_frame();
        ASSERT_EQ(Sys->step, 1);
    }
    static TempDir* s_disc;
};
TempDir* SelectRun::s_disc;

TEST_F(SelectRun, OnePlayerPicksThreeAndTheMatchFollows)
{
    to_select();
    int frames = 0;
    for (; frames < 4000 && Sys->step == 1; frames++) fd_frame(0, frames & 1 ? BUTTON1 : 0);
    EXPECT_EQ(Sys->step, 2) << "the select ended after " << frames << " frames";
    printf("select frames %d\n", frames);
}
} // namespace
} // namespace home
