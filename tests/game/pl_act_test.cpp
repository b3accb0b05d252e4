// The fighters' actions on a toolkit character 0x00: the jump and super-jump arcs, walking
// and braking frame by frame against the movement values, landing, which input wins in each
// neutral action, and input words that hold every bit or both horizontals.
#include "game/effect.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/game/ef_probe.h"
#include "tests/game/fighter_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace home {
namespace {

// Character 0x00's movement values in design units with 8 fraction bits, and their
// conversion to screen units: x by 5/3, y by 15/7.
f32 cx(int v)
{
    // Table values are fixed point, so 256 is one design unit: the forward walk's 1024 is 4 units
    // and comes out as 4 * 1.6666666 = 6.667 on screen.
    return static_cast<f32>(v) * 1.6666666f / 256.0f;
}
f32 cy(int v)
{
    // The vertical scale is larger than the horizontal one: 2464 is 9.625 design units and becomes
    // 20.625, and a gravity of -108 becomes about -0.904 per frame.
    return static_cast<f32>(v) * 2.142857f / 256.0f;
}

// These are single bits of one input word, so a case can combine lever directions and buttons with
// |.
enum : u16 {
    UP = 0x2000,
    DOWN = 0x1000,
    LEFT = 0x0800,
    RIGHT = 0x0400,
    LP = 0x0200,
    HP = 0x0100,
    LK = 0x0040,
    HK = 0x0020,
};

// The fixture drives the action code directly on the rig's fighter p, with o as the opponent.
// Tests either run whole frames through frame(), call one action routine, or call a single check,
// depending on how far the action may advance before it is examined.
struct Act : FighterRig {
    // Table-driven tests call this again at the start of a case, so that speeds, flags and actions
    // left by the case before do not reach the next one.
    void SetUp() override { rig_setup(25, true); }
    // One fight frame of the action code: the routine, and once more when an action was set.
    void frame()
    {
        // Cleared before each of the two passes, so the second routine starts with the same mark
        // as the first.
        p->jump_moved = 0;
        vs_sys_work.act_flag = 0;
        // The remainder keeps the index inside the routine table even if the action number is out
        // of range.
        act_main_jmp[p->act % ACT_MAX](p);
        // An action set by the first pass runs in the same frame. Standing with up held sets
        // ACT_JUMP, and the second pass takes the fighter on to ACT_JUMP_AIR. There is no third
        // pass: whatever the second one sets first runs in the next frame.
        if (vs_sys_work.act_flag) {
            vs_sys_work.act_flag = 0;
            p->jump_moved = 0;
            act_main_jmp[p->act % ACT_MAX](p);
        }
    }
    // The six landing puffs of a size are out (size 1 spreads twice as fast).
    bool landed_with(s32 size) { return ef_land_puffs(size == 1 ? 30 : 15) == 6; }
};

// The test computes the arc beside the game's own and compares both in each frame, so a wrong
// order of moving and accelerating shows up as well as a wrong table value.
TEST_F(Act, JumpArcsFollowTheTable)
{
    // Launch rows: vertical speed, gravity, x speed, x acceleration, for a fighter facing
    // left; the fighter here faces right, so x is negated.
    struct Case {
        const char* what;
        u16 lever;
        int vy, g, vx, anim;
        // The direction number is -1 for straight up, 0 for forward and 1 for back, while the
        // animations count 0, 1, 2 in that same order; the landing animations follow them as 3, 4,
        // 5.
        s8 dir;
    } cases[] = {
        {"straight up", UP, 2432, -108, 0, 0, -1},
        {"forward", UP | RIGHT, 2464, -108, -960, 1, 0},
        {"back", UP | LEFT, 2560, -108, 1056, 2, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        pl_act_set(p, ACT_STAND);
        input(c.lever);
        frame();
        ASSERT_EQ(p->act, ACT_JUMP_AIR) << c.what << ": the take-off frame has no flag";
        EXPECT_EQ(p->jump_dir, c.dir) << c.what;
        EXPECT_EQ(p->anim_set, 1);
        EXPECT_EQ(p->anim_no, c.anim) << c.what;
        f32 y = 0.0f, x = -100.0f, vy = cy(c.vy);
        const f32 g = cy(c.g), vx = -cx(c.vx);
        // The position moves by the old speed before gravity changes it. A forward jump is at
        // 20.625 after the first frame, and the next adds 20.625 - 0.904 = 19.721, which gives
        // about 40.346. Swapping the two steps would put every later height off.
        y += vy;
        vy += g;
        x += vx;
        EXPECT_FLOAT_EQ(p->pos[1], y) << c.what;
        input(0);
        int n = 1;
        // The frame limit ends the loop if the fighter never lands; the check for ACT_LAND below
        // then fails instead of the test hanging.
        while (p->act == ACT_JUMP_AIR && n < 200) {
            frame();
            ++n;
            y += vy;
            vy += g;
            x += vx;
            // The landing frame is left out of the comparison, because the game puts the fighter
            // at exactly 0 while the computed height may lie below it.
            if (y <= 0.0f) break;
            ASSERT_NEAR(p->pos[1], y, 1e-3f) << c.what << " frame " << n;
            ASSERT_NEAR(p->pos[0], x, 1e-3f) << c.what << " frame " << n;
            EXPECT_EQ(p->posture, 2);
        }
        EXPECT_EQ(p->act, ACT_LAND) << c.what;
        EXPECT_EQ(p->pos[1], 0.0f) << c.what << ": landing puts the fighter on the floor";
        EXPECT_EQ(p->posture, 0);
        EXPECT_EQ(p->anim_no, 3 + c.anim) << c.what;
        EXPECT_EQ(p->spd[0], 0.0f);
        EXPECT_TRUE(landed_with(0)) << c.what;
        // The arc's length: up and down under constant gravity.
        const int frames = static_cast<int>(std::ceil(2.0f * cy(c.vy) / -cy(c.g)));
        // The scale cancels out, so the forward jump gives 2 * 2464 / 108 = 45.6, rounded up to 46
        // frames. The margin of 2 allows for the discrete steps.
        EXPECT_NEAR(n, frames, 2) << c.what;
    }
}

// The expected flight is computed frame by frame, with a rising phase (sjump 1) and a falling
// phase (sjump 2) that have different gravities. Steering, the speed limits and the change of
// phase are applied in the order in which the comparison needs them.
TEST_F(Act, SuperJumpArcTurnsToTheFallGravityAndSteersFromTheEighthFrame)
{
    pl_act_set(p, ACT_STAND);
    // The lever has to be held before the action is set, because the launch direction is taken at
    // that moment: the forward animation and speed are already there on the next lines.
    input(RIGHT);
    pl_act_set(p, ACT_SJUMP);
    EXPECT_EQ(p->anim_no, 7) << "a forward super jump";
    const f32 vy0 = cy(4096);
    EXPECT_FLOAT_EQ(p->spd[1], vy0);
    EXPECT_FLOAT_EQ(p->acc[1], cy(-100));
    EXPECT_FLOAT_EQ(p->spd[0], cx(1024));
    // Held back from here on: the air control pulls back, but only from the eighth frame.
    input(LEFT);
    // The length of the take-off is not fixed here; the loop only requires that it ends within 64
    // frames and that the fighter stays on the floor until then.
    int wait = 0;
    while (p->act == ACT_SJUMP && wait < 64) {
        frame();
        ++wait;
        if (p->act == ACT_SJUMP) {
            EXPECT_EQ(p->pos[1], 0.0f) << "on the ground while taking off";
        }
    }
    ASSERT_EQ(p->act, ACT_SJUMP_AIR);
    EXPECT_EQ(p->posture, 2);
    // The computation starts at the fighter's present x and with the launch values, since none of
    // the flight has run yet.
    f32 y = 0.0f, x = p->pos[0], vy = vy0, g = cy(-100), vx = cx(1024);
    const f32 lim = cx(1024);
    u8 sj = 1;
    int n = 0, top = 0;
    for (; n < 300; n++) {
        frame();
        // n counts from 0, so 7 is the eighth frame. Each steered frame takes off cx(8) = 0.052,
        // so it would need 128 of them to bring the launch speed of 6.667 down to 0.
        if (n >= 7) vx -= cx(8); // back control (8) subtracted while facing right
        y += vy;
        vy += g;
        // The limit is applied before x moves, so a frame never travels further than 6.667 either
        // way.
        if (vx > lim) vx = lim;
        if (vx < -lim) vx = -lim;
        x += vx;
        // The fall is capped at 10 design units per frame. The cap comes after y has moved and
        // therefore counts from the next frame on; at the fall gravity it is reached 32 frames
        // after the top.
        if (vy < -21.42857f) vy = -21.42857f;
        // The launch speed of 4096 loses 100 per frame, so it is first at or below 0 after 41
        // frames, at n = 40. The lighter fall gravity is first added in the frame after that.
        if (sj == 1 && vy <= 0.0f) {
            sj = 2;
            g = cy(-80);
            top = n;
        }
        // As in the normal jump, the landing frame is not compared, since the game corrects the
        // height to the floor.
        if (y <= 0.0f) break;
        ASSERT_NEAR(p->pos[1], y, 2e-3f) << "frame " << n;
        ASSERT_NEAR(p->pos[0], x, 2e-3f) << "frame " << n;
        ASSERT_NEAR(p->spd[0], vx, 1e-4f) << "frame " << n;
        EXPECT_EQ(p->sjump, sj) << "frame " << n;
    }
    EXPECT_GT(top, 0);
    EXPECT_EQ(p->act, ACT_LAND);
    EXPECT_TRUE(landed_with(1)) << "a super jump lands with the large puffs";
    EXPECT_EQ(p->sjump, 0);
}

TEST_F(Act, SpedUpLaunchOfAForwardJump)
{
    // Sped up, a normal jump launches 1.25 times as fast, falls under 1.5 times the gravity
    // and moves 1.1 times as fast sideways; a super jump keeps its table values.
    struct Case {
        u8 sjump;
        f32 vy, g, vx, ax;
    } cases[] = {
        {0, cy(2464) * 1.25f, cy(-108) * 1.5f, cx(960) * 1.1f, -cx(6) * 1.1f},
        {1, cy(4096), cy(-100), cx(1024), -cx(2)},
    };
    for (const Case& c : cases) {
        SetUp();
        // For the normal jump the launch speed 20.625 becomes 25.78 and the gravity -0.904 becomes
        // -1.356. The x acceleration is scaled by the same 1.1 as the x speed.
        p->speed_up = 1;
        p->sjump = c.sjump;
        p->jump_dir = 0;
        // The launch is computed without an action change, so the values are read before any frame
        // has moved the fighter or added gravity.
        pl_jump_spd_set(p);
        EXPECT_FLOAT_EQ(p->spd[1], c.vy) << int{c.sjump};
        EXPECT_FLOAT_EQ(p->acc[1], c.g) << int{c.sjump};
        EXPECT_FLOAT_EQ(p->spd[0], c.vx) << int{c.sjump};
        EXPECT_FLOAT_EQ(p->acc[0], c.ax) << int{c.sjump};
    }
}

TEST_F(Act, WalkMovesByTheTableSpeedEachFrame)
{
    struct Case {
        const char* what;
        u8 face;
        u16 lever;
        // The table speed is relative to the facing: positive is forward, negative is back.
        int entry;
        u8 speed_up;
        int anim;
    } cases[] = {
        {"forward facing right", 1, RIGHT, 1024, 0, 2}, {"back facing right", 1, LEFT, -768, 0, 3},
        {"forward facing left", 0, LEFT, 1024, 0, 2},   {"back facing left", 0, RIGHT, -768, 0, 3},
        {"forward sped up", 1, RIGHT, 1024, 1, 2},
    };
    for (const Case& c : cases) {
        SetUp();
        p->face = c.face;
        // The opponent goes to the side the fighter faces. Behind the fighter it would make the
        // stand turn around before the lever is looked at.
        o->pos[0] = c.face ? 1000.0f : -1000.0f;
        p->speed_up = c.speed_up;
        pl_act_set(p, ACT_STAND);
        input(c.lever);
        frame();
        ASSERT_EQ(p->act, ACT_WALK) << c.what;
        EXPECT_EQ(p->anim_no, c.anim) << c.what;
        // Mirroring turns the table speed into a screen speed: walking back while facing left is
        // cx(-768) * -1 = +5, to the right. Sped up, the forward walk goes from 6.667 to 8.333.
        f32 v = cx(c.entry) * (c.face ? 1.0f : -1.0f);
        if (c.speed_up) v *= 1.25f;
        // Taken after the frame that entered the walk, so whatever that frame moved does not count
        // towards the 20 steps.
        f32 x = p->pos[0];
        for (int n = 0; n < 20; n++) {
            input(c.lever);
            frame();
            x += v;
            ASSERT_NEAR(p->pos[0], x, 1e-3f) << c.what << " frame " << n;
            ASSERT_EQ(p->act, ACT_WALK);
        }
        input(0);
        frame();
        EXPECT_EQ(p->act, ACT_STAND) << c.what << ": letting go stops";
        EXPECT_EQ(p->anim_set, 0);
        // The direction is read again from the released lever: the forward stop.
        EXPECT_EQ(p->anim_no, 4) << c.what << ": the stopping animation";
    }
}

TEST_F(Act, CrouchingBrakesASlideToAStop)
{
    struct Case {
        const char* what;
        // The three speeds surround the walking speed of 6.667: 15 is above it and slides, 6.667
        // itself is dropped to 0, and a backward slide is braked as well.
        f32 spd; // facing right
        bool braked;
    } cases[] = {
        {"faster than walking forward", 15.0f, true},
        {"at walking speed forward: stops at once", cx(1024), false},
        {"sliding back", -6.0f, true},
    };
    for (const Case& c : cases) {
        SetUp();
        pl_act_set(p, ACT_STAND);
        input(DOWN);
        p->spd[0] = c.spd;
        p->acc[0] = 0.0f;
        pl_act_set(p, ACT_CROUCHING);
        EXPECT_EQ(p->posture, 1);
        // The brake of -160 gives 1.0417 per frame, always against the slide. From 15 the fighter
        // stops in the 15th frame, from -6 in the 6th, so 30 frames are enough for both.
        const f32 b = -cx(-160);
        f32 v = c.braked ? c.spd : 0.0f, a = v > 0 ? -b : v < 0 ? b : 0.0f, x = p->pos[0];
        EXPECT_FLOAT_EQ(p->spd[0], v) << c.what;
        EXPECT_FLOAT_EQ(p->acc[0], a) << c.what;
        for (int n = 0; n < 30; n++) {
            frame();
            x += v;
            v += a;
            // Once speed and brake have the same sign the brake has passed zero. Both are cleared
            // there; otherwise the fighter would start sliding the other way.
            if ((a > 0 && v > 0) || (a < 0 && v < 0)) v = a = 0.0f;
            ASSERT_NEAR(p->pos[0], x, 1e-3f) << c.what << " frame " << n;
            ASSERT_NEAR(p->spd[0], v, 1e-4f) << c.what << " frame " << n;
            ASSERT_EQ(p->act, ACT_CROUCHING) << c.what;
        }
        EXPECT_EQ(p->spd[0], 0.0f) << c.what << ": the slide ends";
    }
}

// A jump lands at height 0 or below. An attack that touched nothing may sink further, with the
// boundary between 42 and 43 below the floor, unless it hit or the opponent is guarding.
TEST_F(Act, LandingFloor)
{
    struct Case {
        const char* what;
        u8 act;
        u8 hit;
        u8 opp_guard;
        f32 y;
        s32 landed;
    } cases[] = {
        {"above the floor", ACT_JUMP_AIR, 0, 0, 1.0f, 0},
        {"at the floor", ACT_JUMP_AIR, 0, 0, 0.0f, 1},
        {"below the floor", ACT_JUMP_AIR, 0, 0, -5.0f, 1},
        {"an attack that missed sinks", ACT_NML_ATCK, 0, 0, -42.0f, 0},
        {"an attack that missed lands deep", ACT_NML_ATCK, 0, 0, -43.0f, 1},
        {"an attack that hit lands", ACT_NML_ATCK, 0x80, 0, -5.0f, 1},
        {"an attack against a guard lands", ACT_NML_ATCK, 0, 1, -5.0f, 1},
    };
    for (const Case& c : cases) {
        // There is no SetUp between these cases, so the fields that a landing changes are written
        // again each time; a case added here must do the same.
        p->act = c.act;
        p->hit_flag = c.hit;
        o->guard_cnt = c.opp_guard;
        p->pos[1] = c.y;
        p->posture = 2;
        p->sjump = 1;
        EXPECT_EQ(pl_land_ck(p), c.landed) << c.what;
        EXPECT_EQ(p->posture, c.landed ? 0 : 2) << c.what;
        if (c.landed) {
            EXPECT_EQ(p->pos[1], 0.0f) << c.what;
        }
    }
    p->pos[1] = 10.0f;
    p->posture = 0;
    EXPECT_EQ(pl_land_ck3(p), 0);
    EXPECT_EQ(p->posture, 0) << "the third form keeps the posture";
}

// Where a case presses several inputs, the expected action shows which check comes first. Changing
// the order of checks in an action's routine makes the matching case fail.
TEST_F(Act, ChecksOfEachNeutralActionInTheirOrder)
{
    struct Case {
        const char* what;
        u8 start;
        // The first word is what is held, the second what was newly pressed in this frame. Attacks
        // need the second: holding light punch with no new press leaves the fighter standing.
        u16 now, fresh;
        u8 want;
        int opp_side = 1; // 1 in front, -1 behind
        u8 act_old = 0;
    } cases[] = {
        {"stand: an attack comes before the jump", ACT_STAND, UP | LP, LP, ACT_NML_ATCK},
        {"stand: the jump comes before the crouch", ACT_STAND, UP | DOWN, 0, ACT_JUMP},
        {"stand: down-forward heavy punch is the command attack", ACT_STAND, DOWN | RIGHT | HP, HP,
         ACT_CMD_ATCK},
        {"stand: 0x00's command attack takes heavy punch alone", ACT_STAND, DOWN | RIGHT | HK, HK,
         ACT_NML_ATCK},
        {"stand: a light button down-forward is a normal attack", ACT_STAND, DOWN | RIGHT | LK, LK,
         ACT_NML_ATCK},
        {"stand: down-forward-up is not down-forward", ACT_STAND, UP | DOWN | RIGHT | HP, HP,
         ACT_NML_ATCK},
        {"stand: down-back heavy punch is a normal attack", ACT_STAND, DOWN | LEFT | HP, HP,
         ACT_NML_ATCK},
        {"stand: a held button starts nothing", ACT_STAND, LP, 0, ACT_STAND},
        {"stand: down crouches", ACT_STAND, DOWN, 0, ACT_CROUCH},
        {"stand: a lever walks", ACT_STAND, RIGHT, 0, ACT_WALK},
        {"stand: nothing", ACT_STAND, 0, 0, ACT_STAND},
        {"stand: the turn comes before the jump", ACT_STAND, UP, 0, ACT_TURN, -1},
        {"walk: the jump comes before the crouch", ACT_WALK, RIGHT | UP | DOWN, 0, ACT_JUMP},
        {"walk: down crouches", ACT_WALK, RIGHT | DOWN, 0, ACT_CROUCH},
        {"walk: letting go stands", ACT_WALK, 0, 0, ACT_STAND},
        {"walk: an attack", ACT_WALK, RIGHT | LP, LP, ACT_NML_ATCK},
        {"land: the crouch comes before the jump", ACT_LAND, UP | DOWN, 0, ACT_CROUCH, 1,
         ACT_JUMP_AIR},
        {"land: a lever walks", ACT_LAND, LEFT, 0, ACT_WALK, 1, ACT_JUMP_AIR},
        {"land: after a special move no input counts", ACT_LAND, LEFT | LP, LP, ACT_LAND, 1,
         ACT_SPECIAL},
        {"crouching: an attack comes before the jump", ACT_CROUCHING, DOWN | UP | HP, HP,
         ACT_NML_ATCK},
        {"crouching: up jumps", ACT_CROUCHING, DOWN | UP, 0, ACT_JUMP},
        {"crouching: letting go stands up", ACT_CROUCHING, 0, 0, ACT_STAND_UP},
        {"crouching: the turn comes before standing up", ACT_CROUCHING, 0, 0, ACT_CROUCH_TURN, -1},
        {"stand up: down crouches again", ACT_STAND_UP, DOWN, 0, ACT_CROUCH},
        {"stand up: the walk comes before the jump", ACT_STAND_UP, RIGHT | UP, 0, ACT_WALK},
        {"turn: the walk comes before the jump", ACT_TURN, RIGHT | UP, 0, ACT_WALK},
        {"turn: up jumps", ACT_TURN, UP, 0, ACT_JUMP},
        {"crouching turn: up jumps", ACT_CROUCH_TURN, UP, 0, ACT_JUMP},
        {"crouching turn: a lever crouches on", ACT_CROUCH_TURN, RIGHT, 0, ACT_CROUCHING},
        {"dash: a new down crouches", ACT_DASH, DOWN, DOWN, ACT_CROUCH},
        {"dash: a held down does not", ACT_DASH, DOWN, 0, ACT_DASH},
        {"dash: the jump comes before the crouch", ACT_DASH, UP | DOWN, DOWN, ACT_JUMP},
        {"back dash: up jumps", ACT_BACK_DASH, UP, 0, ACT_JUMP},
        {"jump: an attack in the air", ACT_JUMP_AIR, LK, LK, ACT_NML_ATCK},
        {"spare wait: up jumps", ACT_33, UP, 0, ACT_JUMP},
    };
    for (const Case& c : cases) {
        SetUp();
        o->pos[0] = c.opp_side > 0 ? 1000.0f : -1000.0f;
        p->sw_mnow = 0;
        pl_act_set(p, c.start);
        // A jump that starts at height 0 would land at once, so the air case is lifted off the
        // floor.
        if (c.start == ACT_JUMP_AIR) {
            p->posture = 2;
            p->pos[1] = 100.0f;
        }
        // Written after pl_act_set so that the case's previous action is the one that stays. The
        // landing depends on it: after a jump the lever walks, after a special move it does not.
        if (c.act_old) p->act_old = c.act_old;
        input(c.now, c.fresh);
        // One direct call instead of frame(), because the second pass would already run the new
        // action: ACT_JUMP would have become ACT_JUMP_AIR before it could be compared.
        act_main_jmp[p->act](p);
        EXPECT_EQ(p->act, c.want) << c.what;
    }
}

TEST_F(Act, ChainsNeedAConnectedAttackAndAChainEntry)
{
    // Static because the fighter is given a pointer to it; the table must still exist whenever the
    // chain check reads it.
    static u8 chain[4]; // light punch, heavy punch, light kick, heavy kick
    struct Case {
        const char* what;
        u8 hit;
        u8 entry_hk;
        u16 press;
        u8 want_strength; // 0xFF: no chain
        u8 cancel = 0;    // the frame's cancel flags
    } cases[] = {
        {"a connected attack chains", 0x80, 5, HK, 5},
        {"an attack that has not connected does not", 0, 5, HK, 0xFF},
        {"an entry of 0xFF refuses", 0x80, 0xFF, HK, 0xFF},
        {"heavy kick wins over light punch", 0x80, 7, LP | HK, 7},
        {"a frame with cancel bit 5 refuses", 0x80, 5, HK, 0xFF, 0x20},
    };
    for (const Case& c : cases) {
        SetUp();
        // The entries differ from each other, so the resulting strength tells which one was used:
        // with light punch and heavy kick together 7 is the heavy kick's, where 1 would be the
        // light punch's.
        chain[0] = 1;
        chain[1] = 2;
        chain[2] = 3;
        chain[3] = c.entry_hk;
        pl_act_set(p, ACT_STAND);
        // Given one word only, the press counts as new, so a real light punch starts; the chain
        // check then begins from a true attack state of strength 0.
        input(LP);
        frame();
        ASSERT_EQ(p->act, ACT_NML_ATCK);
        EXPECT_EQ(p->strength, 0);
        p->chain_tbl = chain;
        p->hit_flag = c.hit;
        // A value that none of the entries holds, so a strength left over from the first attack
        // cannot pass for a chained one.
        p->strength = 0xEE;
        p->frame.cancel = c.cancel;
        input(c.press, c.press);
        EXPECT_EQ(pl_nml_atck_ck(p), c.want_strength != 0xFF) << c.what;
        if (c.want_strength != 0xFF) {
            EXPECT_EQ(p->strength, c.want_strength) << c.what;
        }
    }
}

TEST_F(Act, ForwardJumpOutOfADashKeepsTheDashSpeed)
{
    for (u16 lever : {static_cast<u16>(UP), static_cast<u16>(UP | RIGHT)}) {
        SetUp();
        pl_act_set(p, ACT_DASH);
        p->spd[0] = 10.0f;
        input(lever);
        // Run once, so the fighter is still in ACT_JUMP and the launch speed can be read before a
        // frame in the air changes it.
        act_main_jmp[p->act](p);
        ASSERT_EQ(p->act, ACT_JUMP);
        // The forward jump adds the dash to its own speed, 6.25 + 10 = 16.25. The straight jump
        // drops the dash and starts with no x speed.
        const f32 want = lever & RIGHT ? -cx(-960) + 10.0f : 0.0f;
        EXPECT_FLOAT_EQ(p->spd[0], want) << (lever & RIGHT ? "forward" : "straight");
    }
}

TEST_F(Act, AnAirJumpNeedsUpReleasedAndPressedAgain)
{
    // The character number and its bit belong together, 1 << kind; the tests that change the
    // character set both.
    p->kind = 0x08; // two air jumps
    p->char_bit = 1u << 0x08;
    pl_act_set(p, ACT_STAND);
    input(UP);
    frame();
    ASSERT_EQ(p->act, ACT_JUMP_AIR);
    for (int n = 0; n < 3; n++) {
        frame();
        EXPECT_EQ(p->air_jump, 0) << "up still held from the take-off";
    }
    input(0);
    frame();
    // Bit 0x80 records that up was let go, and the low bits count the jumps used. The byte goes 0,
    // 0x80, 1 on the first air jump and reaches 2 on the second, after up was released again.
    EXPECT_EQ(p->air_jump, 0x80);
    input(UP);
    frame();
    EXPECT_EQ(p->air_jump, 1);
    // The speed is exactly the straight jump's launch of 20.357: no gravity has been added yet in
    // the frame of the air jump.
    EXPECT_FLOAT_EQ(p->spd[1], cy(2432));
    input(0);
    frame();
    input(UP);
    frame();
    EXPECT_EQ(p->air_jump, 2);
    input(0);
    frame();
    input(UP);
    frame();
    // The mask drops the release mark, which the third release may leave set, and compares the
    // count alone.
    EXPECT_EQ(p->air_jump & 0x7F, 2) << "no third air jump";
}

TEST_F(Act, LightHitSlowsTheForwardSlideOnce)
{
    pl_act_set(p, ACT_STAND);
    input(LP);
    frame();
    ASSERT_EQ(p->act, ACT_NML_ATCK);
    // A forward speed with a weak brake, so that the change to -2 can be told from the value the
    // attack already had.
    p->spd[0] = 5.0f;
    p->acc[0] = -0.5f;
    p->hit_flag = 0x80;
    input(0);
    frame();
    EXPECT_FLOAT_EQ(p->acc[0], -2.0f);
    // The hit adds bit 0x08 to the flag, which stays set. In the next frame the brake is still -2,
    // so a connection slows the slide a single time.
    EXPECT_EQ(p->hit_flag, 0x88);
    frame();
    EXPECT_FLOAT_EQ(p->acc[0], -2.0f) << "only the first connected frame";
}

TEST_F(Act, StandingBobIsAClosedLoop)
{
    p->float_stance = 1;
    pl_act_set(p, ACT_STAND);
    const f32 y0 = p->pos[1];
    f32 lo = y0, hi = y0;
    // Each step of the loop lasts two frames. Stopping after any other number than a multiple of
    // 80 could leave the fighter above or below its starting height.
    for (int n = 0; n < 80; n++) {
        stand_bob(p);
        lo = std::min(lo, p->pos[1]);
        hi = std::max(hi, p->pos[1]);
    }
    EXPECT_NEAR(p->pos[1], y0, 1e-4f) << "80 frames are one loop of 40 steps";
    EXPECT_LT(lo, y0);
    EXPECT_GT(hi, y0);
}

// Input words that hold every bit, or both horizontal directions at once, in every neutral
// action and facing either way: the fighter stays in the known actions, reads nothing past
// its tables and keeps finite positions.
TEST_F(Act, HostileInputWords)
{
    const u16 words[] = {0xFFFF, LEFT | RIGHT, LEFT | RIGHT | UP, LEFT | RIGHT | DOWN | HP};
    const u8 starts[] = {ACT_STAND,     ACT_WALK, ACT_JUMP,        ACT_CROUCH, ACT_CROUCHING,
                         ACT_STAND_UP,  ACT_TURN, ACT_CROUCH_TURN, ACT_DASH,   ACT_BACK_DASH,
                         ACT_SJUMP,     ACT_FALL, ACT_GET_UP,      ACT_DIZZY,  ACT_33,
                         ACT_CMD_ATCK,  ACT_DOWN, ACT_AIR_RECOVER, ACT_LAND,   ACT_GUARD,
                         ACT_AIR_GUARD, ACT_FLY};
    for (u16 w : words)
        for (u8 face : {0, 1})
            for (u8 a : starts) {
                SetUp();
                p->face = face;
                p->jump_dir = 5; // out of range: the tables are still not read past
                pl_act_set(p, a);
                for (int n = 0; n < 40; n++) {
                    // The new-press word is filled in every second frame, so held and freshly
                    // pressed input take turns over the 40 frames and both kinds of check run in
                    // each action.
                    input(w, n & 1 ? w : 0);
                    frame();
                    ASSERT_LT(p->act, ACT_MAX);
                    ASSERT_TRUE(std::isfinite(p->pos[0]) && std::isfinite(p->pos[1]));
                }
            }
    // Facing right, both horizontals give no direction in the mirrored word: a walk started
    // by the raw word goes forward.
    SetUp();
    pl_act_set(p, ACT_STAND);
    input(LEFT | RIGHT);
    frame();
    EXPECT_EQ(p->act, ACT_WALK);
    EXPECT_EQ(p->jump_dir, 0);
    // Character numbers past the roster move with the first row.
    SetUp();
    p->kind = 0xFF;
    pl_act_set(p, ACT_STAND);
    input(UP);
    frame();
    // The first row's straight jump launches at 20.357. This frame already moved in the air, so
    // one gravity step is off: 20.357 - 0.904 = 19.453.
    EXPECT_FLOAT_EQ(p->spd[1], cy(2432) + cy(-108));
}

// Two fighters of one side start super moves one after the other, and the side's shared chain
// record must count both. The steps build on each other: the partner's start is only a second link
// because the first was recorded before it.
TEST_F(Act, SuperMoveChainBookkeeping)
{
    vs_sys_work = {};
    act_side_work = {};
    vs_sys_work.winner = -1;
    act_chain_rule = 0;
    PlayerWork* q = &pl_work[2];
    // A step other than 0, so that the reset by the first fighter's super move can be seen.
    q->com_st[3].step = 9;
    vs_sys_work.team[1] = q;
    p->slot = 0;
    act_st_set(p, ACT_SPECIAL);
    EXPECT_EQ(p->sp_window, 0xFF);
    p->team_move = 6;
    act_st_set(p, ACT_HYPER);
    EXPECT_EQ(act_side_work.chain_bits[0], 0x11) << "a first super move after a special";
    EXPECT_EQ(act_side_work.chain_cnt[0], 1);
    EXPECT_EQ(q->com_st[3].step, 0) << "the position-1 partner's commands start over";
    q->slot = 2;
    q->side = 0;
    q->team_move = 6;
    act_st_set(q, ACT_HYPER);
    // The partner's super move adds bit 0x02 to the 0x11 already there, and with two links the
    // chain level becomes 2.
    EXPECT_EQ(act_side_work.chain_bits[0], 0x13);
    EXPECT_EQ(act_side_work.chain_cnt[0], 2);
    EXPECT_EQ(vs_sys_work.chain_lv[0], 2);
    EXPECT_EQ(q->team_move, 6);
    act_st_set(q, ACT_STAND);
    EXPECT_EQ(q->team_move, 0) << "leaving the super move ends the team move";
    q->team_move = 8;
    // The action is written directly, so the next call sees a fighter leaving a super move without
    // another link being counted.
    q->act = ACT_HYPER;
    act_st_set(q, ACT_STAND);
    EXPECT_EQ(q->team_move, 8) << "an assist keeps its kind";
    act_st_set(q, ACT_DAMAGE);
    EXPECT_EQ(q->team_move, 0);
}

TEST_F(Act, DizzyLastsItsTimeThenStandsLocked)
{
    pl_act_set(p, ACT_DIZZY);
    EXPECT_EQ(p->dizzy_time, 150);
    EXPECT_EQ(p->stun, 90);
    int n = 0;
    // The frame that ends the dizziness is counted too, which is why 150 frames of it give n =
    // 151. The limit of 400 keeps a fighter that never recovers from looping for ever.
    while (p->act == ACT_DIZZY && n < 400) {
        frame();
        ++n;
    }
    EXPECT_EQ(n, 151) << "150 frames dizzy, standing on the next";
    EXPECT_EQ(p->act, ACT_STAND);
    EXPECT_EQ(p->atck_lock, 8);
    EXPECT_EQ(p->dizzy_guard, 180);
    // Mashing that wears the stun off ends it early.
    SetUp();
    pl_act_set(p, ACT_DIZZY);
    frame();
    p->stun = 0;
    frame();
    EXPECT_EQ(p->act, ACT_STAND);
}

TEST_F(Act, LyingDownGetsUpUnlessABossForm)
{
    struct Case {
        const char* what;
        u8 kind;
        u32 bit;
        s16 vital;
        u8 want;
    } cases[] = {
        {"an ordinary fighter gets up", 0x00, 1u, 144, ACT_GET_UP},
        {"a boss form stays down", 0x18, 1u << 0x18, 144, ACT_DOWN},
        {"without vitality it stays down", 0x00, 1u, 0, ACT_DOWN},
    };
    for (const Case& c : cases) {
        SetUp();
        p->kind = c.kind;
        p->char_bit = c.bit;
        p->vital = c.vital;
        p->down_val = 30;
        pl_act_set(p, ACT_DOWN);
        EXPECT_EQ(p->posture, 3) << c.what;
        EXPECT_EQ(p->down_time, 30) << c.what;
        EXPECT_EQ(p->stun, 10) << c.what;
        // With the stun at 0 the fighter may rise in the very next frame, although the lying time
        // was set to 30. The cases that stay down are therefore held by the boss form or the
        // missing vitality, not by a timer.
        p->stun = 0;
        frame();
        EXPECT_EQ(p->act, c.want) << c.what;
    }
}

TEST_F(Act, AFlyingBackDashCancelledByForwardStandsWithoutItsHandler)
{
    pl_act_set(p, ACT_BACK_DASH);
    // Flying is switched on after the action is set, and the handler's call count starts at 0, so
    // the counts below belong to the two direct calls alone.
    p->fly = 1;
    slot_calls[PLT_NOKI] = 0;
    input(0);
    act_main_jmp[p->act](p);
    EXPECT_EQ(slot_calls[PLT_NOKI], 1) << "the back dash runs its handler";
    input(RIGHT); // forward while facing right
    act_main_jmp[p->act](p);
    EXPECT_EQ(p->act, ACT_STAND);
    EXPECT_EQ(slot_calls[PLT_NOKI], 1) << "not in the frame it is cancelled";
}

TEST_F(Act, CommandAttackNeedsTheCharactersRoutine)
{
    // The boss forms leave the command attack's slot empty: down-forward with heavy punch
    // then starts nothing rather than calling an empty slot.
    pl_tbl_buff[0].slot[PLT_UPPER] = nullptr;
    pl_act_set(p, ACT_STAND);
    input(DOWN | RIGHT | HP);
    act_main_jmp[p->act](p);
    // With the slot empty the command attack is passed over, and the heavy punch goes on to the
    // normal attack check.
    EXPECT_EQ(p->act, ACT_NML_ATCK);
}

TEST_F(Act, AirSpeedIsHeldToTheJumpLimits)
{
    // Character 0x00's limits: (-1280, 1280) in a jump, (-1024, 1024) in a super jump, given
    // for a fighter facing left and mirrored for one facing right.
    struct Case {
        const char* what;
        u8 sjump, face;
        // The jump limit is 8.333 and the super jump's 6.667, so a speed of 8 is kept in one and
        // cut in the other.
        f32 spd, want;
    } cases[] = {
        {"jump, too fast to the right", 0, 0, 20.0f, cx(1280)},
        {"jump, too fast to the left", 0, 0, -20.0f, cx(-1280)},
        {"jump facing right, too fast to the right", 0, 1, 20.0f, cx(1280)},
        {"jump facing right, too fast to the left", 0, 1, -20.0f, cx(-1280)},
        {"jump, inside the limits", 0, 0, 8.0f, 8.0f},
        {"super jump, too fast to the right", 1, 0, 20.0f, cx(1024)},
        {"super jump, too fast to the left", 1, 1, -20.0f, cx(-1024)},
        {"super jump, faster than its limit but inside the jump's", 1, 0, 8.0f, cx(1024)},
    };
    for (const Case& c : cases) {
        SetUp();
        p->sjump = c.sjump;
        p->face = c.face;
        p->posture = 2;
        p->pos[1] = 100.0f;
        p->spd[0] = c.spd;
        const f32 x = p->pos[0];
        pl_jump_move(p);
        EXPECT_FLOAT_EQ(p->spd[0], c.want) << c.what;
        // The speed is limited before the move. If it were limited after, this frame would still
        // travel the full 20.
        EXPECT_FLOAT_EQ(p->pos[0], x + c.want) << c.what << ": moved by the held speed";
    }
}

TEST_F(Act, StepModeWalksAtItsOwnSpeed)
{
    // With the match's step-mode bit (0x04) the walk ignores the table: 2.9166667 forward,
    // -2.5 back, signed by the facing.
    struct Case {
        const char* what;
        u8 face;
        u16 lever;
        f32 spd;
    } cases[] = {
        {"forward facing right", 1, RIGHT, 2.9166667f},
        {"back facing right", 1, LEFT, -2.5f},
        {"forward facing left", 0, LEFT, -2.9166667f},
        {"back facing left", 0, RIGHT, 2.5f},
    };
    for (const Case& c : cases) {
        SetUp();
        // The bit is added to the control word after SetUp, so the rig's other bits stay as they
        // are.
        vs_sys_work.ctrl |= 0x04;
        p->face = p->facing = c.face;
        o->pos[0] = c.face ? 1000.0f : -1000.0f;
        pl_act_set(p, ACT_STAND);
        input(c.lever);
        frame();
        ASSERT_EQ(p->act, ACT_WALK) << c.what;
        // The first frame enters the walk; the second, with the lever still held, is the one whose
        // speed and step are measured.
        input(c.lever);
        const f32 x = p->pos[0];
        frame();
        EXPECT_FLOAT_EQ(p->spd[0], c.spd) << c.what;
        EXPECT_FLOAT_EQ(p->pos[0], x + c.spd) << c.what;
    }
}

TEST_F(Act, AJumpAttacksFirstContactSlowsTheRiseOnce)
{
    p->act = ACT_JUMP_AIR;
    p->posture = 2;
    // Rising at 8, the fighter drops to 8 * 0.75 = 6 at the first contact. A second reduction
    // would give 4.5, which the last check rules out.
    p->spd[1] = 8.0f;
    p->jump_hit = 0;
    p->hit_flag = 0;
    pl_jump_hit_ck(p);
    EXPECT_FLOAT_EQ(p->spd[1], 8.0f) << "no contact yet";
    p->hit_flag = 0x80;
    pl_jump_hit_ck(p);
    EXPECT_FLOAT_EQ(p->spd[1], 6.0f) << "the first contact: times 0.75";
    pl_jump_hit_ck(p);
    EXPECT_FLOAT_EQ(p->spd[1], 6.0f) << "only the first";
}

TEST_F(Act, AnAirJumpOutOfASuperJumpKeepsItsGravity)
{
    // The air jump launches as a straight normal jump; out of a super jump the fighter stays
    // super-jumping and falls under the plain gravity instead of the jump table's.
    struct Case {
        u8 sjump;
        u8 want_sjump;
        // The plain gravity equals a table value of -96: 96 / 256 * 2.142857 = 0.8036, a little
        // weaker than the 0.904 of the jump table.
        f32 gravity;
    } cases[] = {
        {0, 0, cy(-108)},
        {2, 1, -0.8035714f},
    };
    for (const Case& c : cases) {
        SetUp();
        p->kind = 0x08;
        p->char_bit = 1u << 0x08;
        p->act = c.sjump ? ACT_SJUMP_AIR : ACT_JUMP_AIR;
        p->posture = 2;
        p->pos[1] = 100.0f;
        p->sjump = c.sjump;
        // The release mark is set by hand, so holding up counts as a new press and the air jump
        // starts without a frame being run first.
        p->air_jump = 0x80;
        input(UP);
        ASSERT_EQ(pl_air_jump_ck(p), 1) << int{c.sjump};
        EXPECT_FLOAT_EQ(p->spd[1], cy(2432)) << int{c.sjump};
        // A super jump that was already falling (2) goes back to rising (1), while a normal jump
        // stays at 0.
        EXPECT_EQ(p->sjump, c.want_sjump) << int{c.sjump};
        EXPECT_FLOAT_EQ(p->acc[1], c.gravity) << int{c.sjump};
    }
}

TEST_F(Act, LandingShakesTheScreenForArmourOrWeightAboveFive)
{
    struct Case {
        // Weights 5 and 6 lie on either side of the limit; the last case is light, so its shake
        // comes from the armour alone.
        u8 armor, weight, quake;
    } cases[] = {
        {0, 3, 0},
        {0, 5, 0},
        {0, 6, 1},
        {0x80, 3, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        p->act = ACT_JUMP_AIR;
        p->armor = c.armor;
        p->weight = c.weight;
        pl_land_set(p);
        EXPECT_EQ(p->act, ACT_LAND);
        EXPECT_EQ(scr_work.quake_no, c.quake)
            << "armour " << int{c.armor} << " weight " << int{c.weight};
    }
}

TEST_F(Act, ArmouredOrHeavyWalkersStopOnFlaggedFramesAndShakeOnTriggers)
{
    // Characters 0x18 and 0x34 and any armoured fighter stand still while the frame's action
    // flag is set, and a frame trigger shakes the screen once.
    struct Case {
        const char* what;
        u8 kind, armor, flag, trigger;
        // Being held and shaking are separate effects: a flagged frame stops the walk without a
        // shake, and a trigger shakes the screen while the fighter keeps walking.
        bool held;
        u8 quake, trigger_after;
    } cases[] = {
        {"plain, flagged frame", 0x00, 0, 1, 0, false, 0, 0},
        {"plain, trigger", 0x00, 0, 0, 1, false, 0, 1},
        {"armoured, flagged frame", 0x00, 0x80, 1, 0, true, 0, 0},
        {"armoured, trigger", 0x00, 0x80, 0, 1, false, 1, 0},
        {"0x18, flagged frame", 0x18, 0, 1, 0, true, 0, 0},
        {"0x34, flagged frame", 0x34, 0, 1, 0, true, 0, 0},
        {"0x34, trigger", 0x34, 0, 0, 1, false, 1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        p->kind = c.kind;
        p->armor = c.armor;
        p->frame.flag = c.flag;
        p->frame.trigger = c.trigger;
        input(RIGHT);
        pl_walk_spd_set(p);
        if (c.held) {
            EXPECT_EQ(p->spd[0], 0.0f) << c.what;
        } else {
            EXPECT_GT(p->spd[0], 0.0f) << c.what;
        }
        EXPECT_EQ(scr_work.quake_no, c.quake) << c.what;
        // Shaking uses the trigger up, so the same frame data does not shake again. A plain
        // fighter leaves it at 1.
        EXPECT_EQ(p->frame.trigger, c.trigger_after) << c.what;
    }
}

TEST_F(Act, AirAttacksAreAllowedByTheAirState)
{
    // On the ground, in a super jump or flying always; in a normal jump only before an air
    // action or a landing count, with an air-attack byte above 15 whose low nibble is set.
    struct Case {
        const char* what;
        u8 posture, sjump, fly, used, land_cnt, air_atck;
        s32 want;
    } cases[] = {
        {"on the ground", 0, 0, 0, 1, 1, 0x00, 1},
        {"in a super jump", 2, 1, 0, 1, 1, 0x00, 1},
        {"flying", 2, 0, 1, 1, 1, 0x00, 1},
        {"a fresh jump", 2, 0, 0, 0, 0, 0x11, 1},
        {"after an air action", 2, 0, 0, 1, 0, 0x11, 0},
        {"with a landing count", 2, 0, 0, 0, 1, 0x11, 0},
        {"low nibble 0", 2, 0, 0, 0, 0, 0x10, 0},
        {"not above 15", 2, 0, 0, 0, 0, 0x0F, 0},
        {"0x1F", 2, 0, 0, 0, 0, 0x1F, 1},
    };
    for (const Case& c : cases) {
        // All the fields of the case are written each time, so these cases need no SetUp between
        // them.
        p->posture = c.posture;
        p->sjump = c.sjump;
        p->fly = c.fly;
        p->air_act_used = c.used;
        p->land_cnt = c.land_cnt;
        p->air_atck = c.air_atck;
        // Compared as yes or no, since any value other than 0 counts as allowed.
        EXPECT_EQ(jump_atck_ck(p) != 0, c.want != 0) << c.what;
    }
}

TEST_F(Act, AGroundActionStartedHighGoesOnAsASuperJump)
{
    // 68.57143 or more above the floor the fighter goes on in a super jump, rising (1) while
    // its y speed is above 0, else falling (2); lower it is put on the floor.
    struct Case {
        f32 y, vy;
        s32 ret;
        u8 act, sjump;
        f32 y_after;
    } cases[] = {
        {68.57143f, 1.0f, 1, ACT_SJUMP_AIR, 1, 68.57143f},
        {80.0f, 0.0f, 1, ACT_SJUMP_AIR, 2, 80.0f},
        {80.0f, -3.0f, 1, ACT_SJUMP_AIR, 2, 80.0f},
        {68.5f, 1.0f, 0, ACT_STAND, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        pl_act_set(p, ACT_STAND);
        // Height and speed are written after the stand is set, so the check finds a fighter in a
        // ground action high in the air. The height limit is 32 design units and counts as high
        // itself; at 68.5 the fighter is put down.
        p->pos[1] = c.y;
        p->spd[1] = c.vy;
        EXPECT_EQ(sjump_ck(p), c.ret) << c.y << " " << c.vy;
        EXPECT_EQ(p->act, c.act) << c.y << " " << c.vy;
        EXPECT_EQ(p->sjump, c.sjump) << c.y << " " << c.vy;
        EXPECT_FLOAT_EQ(p->pos[1], c.y_after) << c.y << " " << c.vy;
    }
}

TEST_F(Act, ReturningToNeutralAboveTheFloorFallsUnderGravity)
{
    // A fighter standing in the air that returns to neutral with an attack pressed attacks in
    // the air and falls with the plain gravity.
    pl_act_set(p, ACT_STAND);
    p->pos[1] = 50.0f;
    // The posture still says standing although the height is 50, so the air posture expected below
    // has to come from the return to neutral itself.
    p->posture = 0;
    p->air_atck = 0x11;
    p->acc[1] = 0.0f;
    input(LP, LP);
    pl_stand_ret(p);
    EXPECT_EQ(p->act, ACT_NML_ATCK);
    EXPECT_EQ(p->posture, 2);
    EXPECT_FLOAT_EQ(p->acc[1], -0.8035714f);
}

TEST_F(Act, AChainInTheAirRenewsTheAirAttack)
{
    // The chain marks the air attack as fresh (0x11), so a jump attack that has used its air
    // attack still chains.
    static u8 chain[4] = {1, 2, 3, 5};
    p->act = ACT_NML_ATCK;
    p->posture = 2;
    p->pos[1] = 50.0f;
    p->sjump = 0;
    p->air_atck = 0x00;
    p->chain_tbl = chain;
    p->hit_flag = 0x80;
    input(HK, HK);
    EXPECT_EQ(pl_nml_atck_ck(p), 1);
    // Heavy kick reads the fourth entry, so the attack becomes strength 5.
    EXPECT_EQ(p->strength, 5);
    EXPECT_EQ(p->air_atck, 0x11);
}

PlayerWork* grab_opp(PlayerWork* w)
{
    // Naming an opponent makes the catch check succeed, so whether a throw follows depends on the
    // fighter's action and speed-up alone.
    return w->opp;
}

TEST_F(Act, NoThrowOutOfADashOrWhileSpedUp)
{
    struct Case {
        const char* what;
        u8 act, speed_up, want;
    } cases[] = {
        {"standing throws", ACT_STAND, 0, ACT_CATCH},
        {"sped up attacks", ACT_STAND, 1, ACT_NML_ATCK},
        {"dashing attacks", ACT_DASH, 0, ACT_NML_ATCK},
        {"back-dashing attacks", ACT_BACK_DASH, 0, ACT_NML_ATCK},
    };
    for (const Case& c : cases) {
        SetUp();
        // The slots share one plain function type, so the cast hides the real signature. It must
        // match the type the caller converts the slot back to, as a call through any other type is
        // undefined.
        pl_tbl_buff[0].slot[PLT_CATCH_CK] = reinterpret_cast<void (*)()>(&grab_opp);
        p->act = c.act;
        p->speed_up = c.speed_up;
        input(HP, HP);
        EXPECT_EQ(pl_nml_atck_ck(p), 1) << c.what;
        EXPECT_EQ(p->act, c.want) << c.what;
    }
}

TEST_F(Act, TheCommandAttackWaitsForCancelFlagsUpTo0x1F)
{
    struct Case {
        u8 cancel;
        s32 want;
    } cases[] = {{0x00, 1}, {0x1F, 1}, {0x20, 0}};
    // 0x1F has the five low bits set and still passes, while 0x20 alone refuses; the same bit
    // stops a chain.
    for (const Case& c : cases) {
        SetUp();
        pl_act_set(p, ACT_STAND);
        p->frame.cancel = c.cancel;
        input(DOWN | RIGHT | HP, HP);
        EXPECT_EQ(pl_cmd_atck_ck(p), c.want) << int{c.cancel};
        EXPECT_EQ(p->act, c.want ? ACT_CMD_ATCK : ACT_STAND) << int{c.cancel};
    }
}

TEST_F(Act, TheFallCheckClearsTheLandingCountOnTheFloor)
{
    struct Case {
        f32 y;
        s32 ret;
        u8 act, land_cnt;
    } cases[] = {
        {0.0f, 0, ACT_STAND, 0},
        {30.0f, 1, ACT_JUMP_AIR, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        pl_act_set(p, ACT_STAND);
        p->pos[1] = c.y;
        // A count other than 0 shows the difference: on the floor it is cleared and the fighter
        // keeps standing, at height 30 the fall begins and the count stays 3.
        p->land_cnt = 3;
        EXPECT_EQ(pl_fall_ck(p), c.ret) << c.y;
        EXPECT_EQ(p->act, c.act) << c.y;
        EXPECT_EQ(p->land_cnt, c.land_cnt) << c.y;
    }
}

} // namespace
} // namespace home
