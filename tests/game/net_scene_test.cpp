// The lobby's scene bytes as each scene set-up leaves them, and the lobby clock that the
// vertical blank counts while it runs.
#include "game/net.h"
#include "game/pad.h"
#include "game/system.h"

#include <gtest/gtest.h>

#include <cstring>

namespace home {
namespace {
TEST(NetScene, SetUpsLeaveTheirBytes)
{
    struct Case {
        s32 n;
        u8 code, no, step, req, arg, line;
        u32 work;
    } cases[] = {
        {1, 15, 0, 0, 0, 0, 0xF7, 0x1234}, //
        {2, 9, 9, 0, 2, 0, 9, 0x1234},     // code and line as they were
        {3, 9, 5, 5, 5, 5, 9, 0},          // only the request word
        {7, 9, 5, 5, 5, 5, 9, 0x1234},     // no such set-up
        {-1, 9, 5, 5, 5, 5, 9, 0x1234},
    };
    for (const Case& c : cases) {
        net_scene_code = 9;
        net_scene_no = net_scene_step = net_scene_req = net_scene_arg = 5;
        net_line_st = 9;
        net_scene_work = 0x1234;
        net_scene_set(c.n);
        EXPECT_EQ(net_scene_code, c.code) << c.n;
        EXPECT_EQ(net_scene_no, c.no) << c.n;
        EXPECT_EQ(net_scene_step, c.step) << c.n;
        EXPECT_EQ(net_scene_req, c.req) << c.n;
        EXPECT_EQ(net_scene_arg, c.arg) << c.n;
        EXPECT_EQ(net_line_st, c.line) << c.n;
        EXPECT_EQ(net_scene_work, c.work) << c.n;
    }
}

TEST(NetScene, LobbyClockCountsOnlyWhileItRuns)
{
    SysWork keep = sys_work;
    Sys = &sys_work;
    lobby_time = 100;
    lobby_time_flag = 0;
    for (int i = 0; i < 5; i++) VBlankInIrq();
    EXPECT_EQ(lobby_time, 100u);
    lobby_time_flag = 1;
    for (int i = 0; i < 5; i++) VBlankInIrq();
    EXPECT_EQ(lobby_time, 105u);
    lobby_time_flag = 0;
    VBlankInIrq();
    EXPECT_EQ(lobby_time, 105u);
    sys_work = keep;
}
} // namespace
} // namespace home
