// Character 0x30 in the arcade build, on its own moves in the fight harness: the ground
// hyper starts without choosing its hit data (the attack armed before, its contact and the
// side's attack count stay), where the home build arms attack 0x31.
#include "game/chars/g28/pl30.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

using namespace arcade;
using namespace arcade::pl30;

TEST(ArcadeChr30, TheGroundHyperStartsWithoutChoosingItsHitData)
{
    FightOpts o;
    o.chars[0] = 0x30;
    o.draw = false;
    ASSERT_TRUE(fh_start(o));
    vs_sys_work.gauge_lv[0] = 3;
    PlayerWork* p = &pl_work[0];
    p->sp_no = SP_DESTROYER;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_HYPER);
    p->atck_no = 0x7E;
    p->hit_flag = 0x01;
    const u16 serial = vs_sys_work.atck_cnt[0];
    fh_frame();
    EXPECT_EQ(p->routine_no[2], 1) << "the first phase ran";
    EXPECT_EQ(p->atck_no, 0x7E);
    EXPECT_EQ(p->hit_flag, 0x01);
    EXPECT_EQ(vs_sys_work.atck_cnt[0], serial);
    EXPECT_EQ(p->anim_set, PL30_SET_HYPER);
    EXPECT_EQ(p->anim_no, PL30_HY_DESTROYER);

    // Started as a delayed hyper (team move 6): the delayed-hyper flag and its 16 frames.
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_HYPER);
    p->team_move = 6;
    p->delay_on = 0;
    p->delay_time = 0;
    fh_frame();
    EXPECT_EQ(p->routine_no[2], 1);
    EXPECT_EQ(p->delay_on, 0xFF);
    EXPECT_EQ(p->delay_time, 16);
}
