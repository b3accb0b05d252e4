// Character 0x38 in the arcade build, on its own moves in the fight harness: a delayed hyper
// keeps the strength its command gave, and the kick throw's thrower adds hits by rapid
// presses for as long as the hold lasts (the home build starts the delayed hyper heavy and
// counts presses in the first 120 frames only).
#include "game/chars/g32/pl38.h"
#include "game/chars/g32/pl38_hold.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

using namespace arcade;
using namespace arcade::pl38;

namespace {
bool own_fight()
{
    FightOpts o;
    o.chars[0] = o.chars[2] = 0x38;
    o.draw = false;
    if (!fh_start(o)) return false;
    vs_sys_work.gauge_lv[0] = 1;
    return true;
}

TEST(ArcadeChr38, ALightDelayedHyperStaysLight)
{
    for (u8 sp : {SP_SWORD, SP_STORM}) {
        SCOPED_TRACE(int(sp));
        ASSERT_TRUE(own_fight());
        PlayerWork* q = &pl_work[2]; // the waiting partner, as the point's hyper runs
        q->cpu = 1;
        q->req_flag = 1;
        q->req_move = static_cast<s8>(sp);
        q->req_strength = 0;
        q->sw_lv = 0;
        q->sp_no_keep = 0xEE;
        EXPECT_EQ(pl_tbl_call_pl(q, PLT_DELAY_CK), q);
        EXPECT_EQ(q->sp_no_keep, sp);
        EXPECT_EQ(q->sw_lv, 0);
    }
}

// Presses from frame 140 on still add hits: at 150 the hold is still going, where the home
// build's window closed at 120 and the hold ended at its next hit frame.
TEST(ArcadeChr38, AHoldOf200FramesStillCountsPressesAt150)
{
    ASSERT_TRUE(own_fight());
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    pl_char_set(p, PL38_SET_THROW, PL38_TH_KICK);
    nml_k_catch_mash_set(p);
    p->routine_no[2] = 1;
    p->catch_partner = v;
    int ended = -1, rose_late = 0;
    for (int f = 0; f < 200 && ended < 0; f++) {
        p->mash = 0; // a press every frame
        p->mash_reload = 100;
        v->mash = 100;
        const s16 before = p->timer;
        nml_k_catch_hold(p, v);
        if (p->routine_no[2] != 1) ended = f;
        if (f >= 140 && f <= 150 && p->timer > before) rose_late++;
    }
    EXPECT_EQ(ended, -1) << "presses kept adding hits for all of the 200 frames";
    EXPECT_GT(rose_late, 5) << "presses from frame 140 to 150 each added a hit";
    EXPECT_GT(p->timer, 8) << "the hits pressed for";
}
} // namespace
