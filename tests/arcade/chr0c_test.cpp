// Character 0x0C in the arcade build: the maximum's turn off a surface gives the turned
// direction low bits 12 in the attract sequence as in a game (the home build keeps none
// there).
#include "game/chars/g0a/pl0c.h"
#include "game/system.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

using namespace arcade;
using namespace arcade::pl0c;

TEST(ArcadeChr0c, TheTurnKeepsItsLowBitsInTheAttract)
{
    struct Row {
        u8 dir, m;
        s8 task;
        u8 want;
        s32 flat;
    };
    const Row rows[] = {
        {16, 0x30, 1, 60, 1},
        {16, 0x30, 2, 60, 1},
        {48, 0x10, 1, 28, 1},
        {40, 0x10, 1, 60, 0},
    };
    FightOpts o;
    o.draw = false;
    ASSERT_TRUE(fh_start(o));
    const s8 task = Sys->task;
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << int(w.dir) << " task " << int(w.task));
        PlayerWork p{};
        p.dir = w.dir;
        Sys->task = w.task;
        EXPECT_EQ(maximum_turn(&p, local(&p), w.m), w.flat);
        EXPECT_EQ(p.dir, w.want);
    }
    Sys->task = task;
}
