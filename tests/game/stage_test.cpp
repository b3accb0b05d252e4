// The stage set-up by stage number, the stage objects' shared helpers, and the objects of
// designs 00 and 01, on the stage harness.
#include "game/fade.h"
#include "game/stage.h"
#include "game/system.h"
#include "tests/fixtures/stage_harness.h"

#include <gtest/gtest.h>

using namespace home;

TEST(Stage, HarnessSetsUpEachStage)
{
    for (u8 s = 0; s <= 0x10; s++) {
        StageSpec spec;
        spec.stage = s;
        ASSERT_TRUE(sh_start(spec));
        EXPECT_EQ(stage_work.count, 1);
        EXPECT_NE(sh_model(127), nullptr);
        EXPECT_EQ(sh_model(128), nullptr);
        sh_frames(3);
    }
}
