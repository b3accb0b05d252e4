// Character 0x17 in the arcade build, on its own moves in the fight harness: its beams, rising
// blade and dash attack start without choosing their hit data (the attack armed before stays);
// the dash attack chooses its own as its dash starts, by the button strength: heavy 0x4B at 30
// a frame, light 0x33 at 26.67.
#include "game/chars/g14/pl17.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace arcade;
using namespace arcade::pl17;

namespace {
PlayerWork* own_fight()
{
    FightOpts o;
    o.chars[0] = 0x17;
    o.draw = false;
    if (!fh_start(o)) return nullptr;
    vs_sys_work.gauge_lv[0] = 3;
    return &pl_work[0];
}
void start(PlayerWork* p, u8 sp, u8 lv)
{
    p->sp_no = sp;
    p->sw_lv = p->strength = lv;
    p->team_move = 3;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, sp == SP_HVIPER ? ACT_HYPER : ACT_SPECIAL);
}

TEST(ArcadeChr17, TheDashAttackChoosesItsHitDataAsItsDashStarts)
{
    // The fixture's wind-up shows three frames of 4 before the one that raises flag 4 (flag 3
    // on the third): the dash starts on that frame, not on flag 3's.
    struct Row {
        u8 lv;
        f32 spd;
        u8 atck;
        s16 timer;
    };
    for (const Row& w : {Row{1, 30.0f, 0x4B, 12}, Row{0, 26.666666f, 0x33, 8}}) {
        SCOPED_TRACE(int(w.lv));
        PlayerWork* p = own_fight();
        ASSERT_NE(p, nullptr);
        start(p, SP_CRACKDOWN, w.lv);
        p->atck_no = 0x7E;
        const u16 serial = vs_sys_work.atck_cnt[0];
        bool dashed = false;
        int wound = 0;
        for (int k = 0; k < 40 && !dashed; k++) {
            fh_frame();
            if (p->routine_no[2] == 1) {
                wound++;
                EXPECT_EQ(p->atck_no, 0x7E) << "nothing chosen at the start";
                EXPECT_EQ(vs_sys_work.atck_cnt[0], serial);
            }
            if (p->routine_no[2] != 2) continue;
            dashed = true;
            EXPECT_EQ(wound, 11) << "frames of the wind-up"; // the twelfth shows flag 4
            EXPECT_EQ(p->timer, w.timer);
            EXPECT_EQ(p->atck_no, w.atck);
            EXPECT_EQ(vs_sys_work.atck_cnt[0], serial + 1);
            EXPECT_NEAR(std::fabs(p->spd[0]), w.spd, 1e-4f);
            EXPECT_NEAR(p->acc[0] * p->spd[0], -1.25f * w.spd, 1e-3f) << "braking";
        }
        EXPECT_TRUE(dashed);
    }
}

TEST(ArcadeChr17, TheOtherStartsChooseNoHitData)
{
    for (u8 sp : {SP_HVIPER, SP_PSIMITAR, SP_VIPER}) {
        SCOPED_TRACE(int(sp));
        PlayerWork* p = own_fight();
        ASSERT_NE(p, nullptr);
        start(p, sp, 1);
        p->atck_no = 0x7E;
        const u16 serial = vs_sys_work.atck_cnt[0];
        fh_frame();
        EXPECT_EQ(p->routine_no[2], 1);
        EXPECT_EQ(p->atck_no, 0x7E);
        EXPECT_EQ(vs_sys_work.atck_cnt[0], serial);
    }
}
} // namespace
