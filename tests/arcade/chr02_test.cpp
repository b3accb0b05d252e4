// Character 0x02 in the arcade build, on its own moves in the fight harness: the rush as a
// super move keeps the strength its command gave, alone, delayed and with the team (the home
// build starts it heavy).
#include "game/chars/common/chr_com.h"
#include "game/chars/g00/pl02.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

using namespace arcade;
using namespace arcade::pl02;

namespace {
// Character 0x02 on its own moves as side 0's point and as its first partner.
bool own_fight()
{
    FightOpts o;
    o.chars[0] = o.chars[2] = 0x02;
    o.draw = false;
    if (!fh_start(o)) return false;
    vs_sys_work.gauge_lv[0] = 1;
    return true;
}

// A CPU player's request for the rush with a strength, this frame.
void cpu_rush(PlayerWork* p, u8 strength)
{
    p->cpu = 1;
    p->req_flag = 1;
    p->req_move = SP_STRIKE;
    p->req_strength = strength;
}

TEST(ArcadeChr02, TheRushKeepsTheStrengthItsCommandGave)
{
    for (u8 lv : {0, 1}) {
        SCOPED_TRACE(int(lv));
        ASSERT_TRUE(own_fight());
        PlayerWork* p = &pl_work[0];
        cpu_rush(p, lv);
        p->sw_lv = 0xEE;
        EXPECT_EQ(pl_tbl_call(p, PLT_COM_CK), 1);
        EXPECT_EQ(p->act, ACT_HYPER);
        EXPECT_EQ(p->sp_no, SP_STRIKE);
        EXPECT_EQ(p->sw_lv, lv) << "the rush alone";

        ASSERT_TRUE(own_fight());
        PlayerWork* q = &pl_work[2]; // the waiting partner, as the point's hyper runs
        cpu_rush(q, lv);
        q->sw_lv = lv; // what the point player's command gave
        q->sp_no_keep = 0xEE;
        EXPECT_EQ(pl_tbl_call_pl(q, PLT_DELAY_CK), q);
        EXPECT_EQ(q->sp_no_keep, SP_STRIKE);
        EXPECT_EQ(q->sw_lv, lv) << "the rush delayed";
    }
}

// Started from the team super's command, whose strength is light here.
TEST(ArcadeChr02, TheTeamSupersRushKeepsALightStrength)
{
    ASSERT_TRUE(own_fight());
    PlayerWork* p = &pl_work[0];
    for (s32 slot : {PLT_SP_UNISON, PLT_SP_GATTAI}) {
        SCOPED_TRACE(slot);
        p->assist_type = 0;
        p->sp_no = 6;
        p->sw_lv = 0;
        pl_tbl_call(p, slot);
        EXPECT_EQ(p->sp_no, SP_STRIKE);
        EXPECT_EQ(p->act, ACT_HYPER);
        EXPECT_EQ(p->sw_lv, 0);
    }
}
} // namespace
