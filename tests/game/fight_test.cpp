// Two teams of the toolkit's characters in the fight harness, with every module of the fighters
// joined: the frame flow, the actions, the command recognisers and the camera. Scripts of
// pad words drive side 0; side 1 stands.
#include "game/pl_act.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
constexpr u16 UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400, LP = 0x0200;

struct Fight : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    PlayerWork* o = &pl_work[1];

    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        fh_frames(2); // the camera's first frame stands still
    }
    // Runs a script on side 0 and returns the actions seen, one a frame.
    std::vector<u8> run(std::vector<u16> words, int frames)
    {
        fh_script(0, std::move(words));
        std::vector<u8> acts;
        for (int f = 0; f < frames; f++) {
            fh_frame();
            acts.push_back(p->act);
        }
        return acts;
    }
    static bool saw(const std::vector<u8>& acts, u8 act)
    {
        for (u8 a : acts)
            if (a == act) return true;
        return false;
    }
};

TEST_F(Fight, BothPointMembersStandFacingEachOther)
{
    ASSERT_EQ(p->routine_no[0], 1);
    EXPECT_EQ(p->act, ACT_STAND);
    EXPECT_EQ(o->act, ACT_STAND);
    EXPECT_EQ(p->face, 1);
    EXPECT_EQ(o->face, 0);
    EXPECT_EQ(p->opp.get(), o);
    EXPECT_EQ(o->opp.get(), p);
}

TEST_F(Fight, HoldingForwardWalksAndTheCameraFollows)
{
    const f32 x0 = p->pos[0], eye0 = scr_work.eye[0];
    const std::vector<u8> acts = run({RIGHT}, 60);
    EXPECT_TRUE(saw(acts, ACT_WALK));
    EXPECT_GT(p->pos[0], x0 + 20.0f) << "walked toward the opponent";
    EXPECT_GT(scr_work.eye[0], eye0) << "the camera moves with the fighters' midpoint";
    run({0}, 30);
    EXPECT_EQ(p->act, ACT_STAND) << "back to standing once the lever is let go";
}

TEST_F(Fight, AJumpLeavesTheGroundAndLandsAgain)
{
    f32 top = 0.0f;
    fh_script(0, {UP, UP, 0});
    bool airborne = false, landed = false;
    for (int f = 0; f < 120 && !landed; f++) {
        fh_frame();
        if (p->pos[1] > top) top = p->pos[1];
        if (p->posture == 2) airborne = true;
        if (airborne && p->posture == 0 && p->pos[1] == p->floor_y) landed = true;
    }
    EXPECT_TRUE(airborne);
    EXPECT_GT(top, 50.0f);
    EXPECT_TRUE(landed);
}

TEST_F(Fight, APunchStartsANormalAttackThatEndsInStanding)
{
    const std::vector<u8> acts = run({LP, 0}, 120);
    EXPECT_TRUE(saw(acts, ACT_NML_ATCK));
    EXPECT_EQ(p->act, ACT_STAND);
}

TEST_F(Fight, AQuarterCircleAndPunchStartsTheSpecialMove)
{
    // Down, down-forward, forward, then the punch: character 0x00's first command.
    const std::vector<u8> acts =
        run({DOWN, DOWN, DOWN | RIGHT, DOWN | RIGHT, RIGHT, RIGHT | LP, 0}, 20);
    EXPECT_TRUE(saw(acts, ACT_SPECIAL));
    EXPECT_EQ(p->sp_no, 0);
    EXPECT_TRUE(saw(run({0}, 60), ACT_STAND)) << "the special returns to neutral";
}

TEST_F(Fight, ThePadWordWithEveryBitSetReadsNoTablePastItsEnd)
{
    const std::vector<u8> acts = run({0xFFFF}, 300);
    for (u8 a : acts) EXPECT_LT(a, ACT_MAX);
    EXPECT_TRUE(p->pos[0] == p->pos[0]) << "the position is a number";
    EXPECT_TRUE(run({LEFT}, 30).size() == 30u);
}
} // namespace
} // namespace home
