// Character 0x22 in the arcade build, on its own moves in the fight harness: a delayed hyper
// and the team super keep the strength their command gave (the home build starts them
// heavy), in either mode.
#include "game/chars/g1d/pl22.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

using namespace arcade;
using namespace arcade::pl22;

namespace {
// Character 0x22 on its own moves as side 0's point and as its first partner, in a mode.
bool own_fight(bool dark_mode)
{
    FightOpts o;
    o.chars[0] = o.chars[2] = 0x22;
    o.draw = false;
    if (!fh_start(o)) return false;
    vs_sys_work.gauge_lv[0] = 3;
    pl_work[0].disp_flags = pl_work[2].disp_flags = dark_mode ? 1 : 0;
    return true;
}

// The waiting partner's light request for a hyper, as the point's hyper runs.
TEST(ArcadeChr22, ADelayedHyperKeepsALightStrength)
{
    struct Row {
        bool dark;
        u8 req;
    } const rows[] = {{false, SP_MIDARE},
                      {false, SP_SHINKUU},
                      {false, SP_HARU},
                      {true, SP_DSHINKUU},
                      {true, SP_SHUNGOKU}};
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << int(w.req) << (w.dark ? " dark" : ""));
        ASSERT_TRUE(own_fight(w.dark));
        PlayerWork* q = &pl_work[2];
        q->cpu = 1;
        q->req_flag = 1;
        q->req_move = static_cast<s8>(w.req);
        q->req_strength = 0;
        q->sw_lv = 0;
        q->sp_no_keep = 0xEE;
        EXPECT_EQ(pl_tbl_call_pl(q, PLT_DELAY_CK), q);
        EXPECT_EQ(q->sp_no_keep, w.req);
        EXPECT_EQ(q->sw_lv, 0);
    }
}

// Started from the team super's command, whose strength is light here.
TEST(ArcadeChr22, TheTeamSuperKeepsALightStrength)
{
    for (bool dark_mode : {false, true}) {
        SCOPED_TRACE(dark_mode ? "dark" : "normal");
        ASSERT_TRUE(own_fight(dark_mode));
        PlayerWork* p = &pl_work[0];
        p->assist_type = 1;
        p->sp_no = 0xEE;
        p->sw_lv = 0;
        pl_tbl_call(p, PLT_SP_GATTAI);
        EXPECT_EQ(p->sp_no, dark_mode ? SP_DSHINKUU : SP_SHINKUU);
        EXPECT_EQ(p->act, ACT_HYPER);
        EXPECT_EQ(p->sw_lv, 0);
    }
}
} // namespace
