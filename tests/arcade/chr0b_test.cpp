// Character 0x0B in the arcade build, on its own moves in the fight harness: the justice's
// hold test holds the falling opponent at its hold height and leaves the strike for the next
// frame (the home build strikes in the same frame).
#include "game/chars/g0a/pl0b.h"
#include "game/pl_act.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

using namespace arcade;
using namespace arcade::pl0b;

TEST(ArcadeChr0b, TheHoldTestStopsAfterTheLanding)
{
    FightOpts o;
    o.chars[0] = 0x0B;
    o.draw = false;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    local(p)->justice_foe = v;
    p->routine_no[2] = 2;
    p->routine_no[3] = 2;
    v->spd[1] = -3.0f;
    v->acc[1] = -0.8035714f;
    v->pos[1] = v->floor_y + 40.0f;
    justice_em_land(p, v);
    EXPECT_NEAR(v->pos[1] - v->floor_y, 68.571426f, 1e-4f) << "held at its hold height";
    EXPECT_EQ(v->spd[1], 0.0f);
    EXPECT_EQ(p->routine_no[2], 3) << "the strike next";
    EXPECT_EQ(p->routine_no[3], 0) << "not started this frame";

    // Still rising: not held.
    p->routine_no[2] = 2;
    v->spd[1] = 2.0f;
    v->pos[1] = v->floor_y + 10.0f;
    justice_em_land(p, v);
    EXPECT_EQ(p->routine_no[2], 2);
    EXPECT_FLOAT_EQ(v->pos[1] - v->floor_y, 10.0f);
}
