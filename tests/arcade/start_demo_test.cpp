// The arcade build's presentation of both teams on the booted set: the fight's data is
// queued at once, the held attack buttons do not carry into the fight, the slide comes at
// 150 and the way out at 60 whether or not the data is in.
#include "arcade_rig.h"
#include "game/am_load.h"
#include "game/pad.h"
#include "game/st_demo.h"
#include "game/system.h"
#include "game/work.h"

#include <iterator>

using namespace arcade;

namespace {
struct ArcadeStartDemo : ArcadeSuite {
    static void SetUpTestSuite() { make_set(plain_chars()); }
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
    }
};
} // namespace

TEST_F(ArcadeStartDemo, ItSlidesAt150AndLeavesAt60WithoutWaitingForTheFightsData)
{
    Sys->sub_step2 = 0;
    st_demo_init();
    EXPECT_EQ(Sys->sub_step2, 1);
    EXPECT_NE(load_ck(), 0) << "the fight's data is queued at once";
    // the screen timer after each frame -> the presentation word, the sub-step
    struct Row {
        s16 timer;
        u8 word, sub_step;
    };
    const Row rows[] = {{151, 0, 1}, {150, 1, 1}, {61, 1, 1}, {60, 2, 2}};
    size_t next = 0;
    for (int frame = 0; frame < 300 && Sys->sub_step2 == 1; ++frame) {
        sw_work[0].now = sw_work[1].now = 0xFFFF;
        const s16 before = Sys->wait_cnt;
        st_demo_move();
        EXPECT_EQ(sw_work[0].now & 0x0360, 0) << "the attack buttons are cleared";
        EXPECT_EQ(sw_work[1].now & 0x0360, 0);
        EXPECT_EQ(sw_work[0].now & ~0x0360 & 0xFFFF, 0xFFFF & ~0x0360) << "no other button";
        if (Sys->sub_step2 == 1) EXPECT_EQ(Sys->wait_cnt, before - 1);
        const s16 t = Sys->sub_step2 == 2 ? 60 : Sys->wait_cnt;
        if (next < std::size(rows) && rows[next].timer == t) {
            SCOPED_TRACE(t);
            EXPECT_EQ(Sys->wait_cnt4, rows[next].word);
            EXPECT_EQ(Sys->sub_step2, rows[next].sub_step);
            ++next;
        }
    }
    EXPECT_EQ(next, std::size(rows));
    EXPECT_EQ(Sys->sub_step2, 2);
    EXPECT_EQ(Sys->wait_cnt, 60);
}
