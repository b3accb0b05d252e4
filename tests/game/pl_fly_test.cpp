// Flight, the air dashes, the wall kick and the knock-out remains on a toolkit character:
// the flown directions against plain trigonometry, each dash frame by frame, the kick's
// height window and the remains' showing and blinking.
#include "game/effect.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_fly.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/game/fighter_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace home {
namespace {

enum : u16 { UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400 };

constexpr f32 X_UNIT = 5.0f / 3.0f;
constexpr f32 Y_UNIT = 15.0f / 7.0f;
const f32 DIAG = std::sqrt(0.5f);

struct Fly : FighterRig {
    void SetUp() override { rig_setup(27, true); }
    void frame()
    {
        vs_sys_work.act_flag = 0;
        act_main_jmp[p->act % ACT_MAX](p);
    }
    // An air dash started as the command does: the lever's code in dir.
    void dash(u8 kind, u8 code, f32 y = 300.0f)
    {
        p->kind = kind;
        p->pos[1] = y;
        p->dir = code;
        pl_act_set(p, ACT_AIR_DASH);
    }
};

TEST_F(Fly, EightDirectionsAtTheFlightSpeed)
{
    // The fighter faces +x, so forward is the raw right and moves +x.
    struct Case {
        u16 lever;
        f32 sx, sy; // the unit direction flown
    } cases[] = {
        {UP, 0, 1},
        {DOWN, 0, -1},
        {RIGHT, 1, 0},
        {LEFT, -1, 0},
        {UP | RIGHT, DIAG, DIAG},
        {UP | LEFT, -DIAG, DIAG},
        {DOWN | RIGHT, DIAG, -DIAG},
        {DOWN | LEFT, -DIAG, -DIAG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lever);
        for (u8 kind : {0x00, 0x34}) {
            SetUp();
            p->kind = kind;
            p->fly = 1;
            pl_act_set(p, ACT_FLY);
            EXPECT_EQ(p->anim_set, 26);
            EXPECT_EQ(p->anim_no, 1);
            p->pos[1] = 300.0f;
            input(0);
            frame();
            EXPECT_EQ(p->pos[0], -100.0f) << "no lever: the fighter hovers";
            EXPECT_EQ(p->pos[1], 300.0f);
            input(c.lever);
            frame(); // starts moving
            EXPECT_EQ(p->routine_no[2], 1);
            EXPECT_EQ(p->fly_lever, p->dir);
            const f32 s = kind == 0x34 ? 8.0f : 6.0f;
            for (int n = 1; n <= 3; n++) {
                frame();
                EXPECT_NEAR(p->pos[0], -100.0f + n * c.sx * s * X_UNIT, 1e-3f) << int(kind);
                EXPECT_NEAR(p->pos[1], 300.0f + n * c.sy * s * 0.8f * Y_UNIT, 1e-3f) << int(kind);
                EXPECT_EQ(p->act, ACT_FLY);
                EXPECT_EQ(p->posture, 2);
            }
            // Releasing plays code 0's stop whatever was flown, and the fighter stays put.
            const f32 x = p->pos[0], y = p->pos[1];
            input(0);
            frame();
            EXPECT_EQ(p->routine_no[2], 0);
            EXPECT_EQ(p->anim_set, 26);
            EXPECT_EQ(p->anim_no, 10);
            frame();
            EXPECT_EQ(p->pos[0], x);
            EXPECT_EQ(p->pos[1], y);
        }
    }
}

TEST_F(Fly, FlightKeepsAboveTheFloorAndEndsWithItsFlag)
{
    p->fly = 1;
    pl_act_set(p, ACT_FLY);
    p->pos[1] = 40.0f;
    input(DOWN);
    for (int i = 0; i < 4; i++) frame();
    EXPECT_FLOAT_EQ(p->pos[1], 34.285713f);
    p->fly = 0;
    frame();
    EXPECT_EQ(p->act, ACT_JUMP_AIR);
    EXPECT_FLOAT_EQ(p->acc[1], -0.8035714f);
    EXPECT_EQ(p->spd[0], 0.0f);
    EXPECT_EQ(p->spd[1], 0.0f);
}

TEST_F(Fly, GenericDashesLevelAndSlowsDown)
{
    for (u8 kind : {0x00, 0x0A}) {
        SetUp();
        dash(kind, 2);
        EXPECT_EQ(p->input_lock, 2);
        frame(); // set-up
        EXPECT_EQ(p->anim_set, 2);
        EXPECT_EQ(p->anim_no, 4);
        EXPECT_EQ(p->sp_lock, kind == 0x0A ? 10 : 0);
        EXPECT_EQ(p->input_lock, kind == 0x0A ? 10 : 2);
        // Facing +x: 15.833333 forward, slowing by 0.3125 a frame for 16 frames.
        f32 x = -100.0f, v = 15.833333f;
        for (int n = 0; n < 16; n++) {
            frame();
            x += v;
            v -= 0.3125f;
            ASSERT_NEAR(p->pos[0], x, 1e-3f) << int(kind) << " frame " << n;
            ASSERT_EQ(p->pos[1], 300.0f);
        }
        int n = 0;
        while (p->act == ACT_AIR_DASH && n < 40) {
            frame();
            ++n;
            if (p->act != ACT_AIR_DASH) break;
            x += v;
            ASSERT_NEAR(p->pos[0], x, 1e-2f) << int(kind);
            ASSERT_EQ(p->pos[1], 300.0f);
        }
        EXPECT_EQ(p->act, ACT_JUMP_AIR) << int(kind) << ": the glide ends with the animation";
        EXPECT_LT(n, 40);
    }
}

TEST_F(Fly, LeverDashesFollowTheDirectionAndSlow)
{
    struct Case {
        u8 kind, code;
        f32 sx, sy;
        int speed, decel, wait, run; // frames of wait before speeds, frames moving
    } cases[] = {
        {0x0F, 2, 1, 0, 1000, 10, 4, 24},        {0x2E, 10, DIAG, DIAG, 1000, 10, 4, 24},
        {0x33, 4, 0, -1, 1000, 10, 4, 24},       {0x25, 1, -1, 0, 1250, 20, 0, 25},
        {0x2C, 9, -DIAG, DIAG, 1250, 20, 0, 25},
    };
    for (const Case& c : cases) {
        SetUp();
        SCOPED_TRACE(c.kind);
        dash(c.kind, c.code, 600.0f);
        f32 x = -100.0f, y = 600.0f;
        const f32 vx0 = c.sx * c.speed / 100.0f * X_UNIT, vy0 = c.sy * c.speed / 125.0f * Y_UNIT;
        const f32 ax = -c.sx * c.decel / 100.0f * X_UNIT, ay = -c.sy * c.decel / 125.0f * Y_UNIT;
        f32 vx = vx0, vy = vy0;
        if (c.wait) {
            frame(); // set-up
            EXPECT_EQ(p->anim_set, 26);
            for (int i = 0; i < c.wait; i++) frame();
            EXPECT_NEAR(p->spd[0], vx0, 1e-3f);
            EXPECT_NEAR(p->spd[1], vy0, 1e-3f);
            EXPECT_EQ(p->pos[0], x) << "no move while waiting";
        }
        for (int i = 0; i < c.run; i++) {
            frame();
            x += vx;
            y += vy;
            vx += ax;
            vy += ay;
            ASSERT_NEAR(p->pos[0], x, 1e-2f) << i;
            ASSERT_NEAR(p->pos[1], y, 1e-2f) << i;
        }
        int n = 0;
        while (p->act == ACT_AIR_DASH && n < 40) {
            frame();
            ++n;
        }
        EXPECT_EQ(p->act, ACT_JUMP_AIR);
        EXPECT_LE(n, c.wait ? 40 : 1);
    }
}

TEST_F(Fly, HopDashAndTheCharactersOwn)
{
    // The hop: back (code 1) plays 20/3 and moves -x for a fighter facing +x.
    for (u8 code : {1, 2}) {
        SetUp();
        dash(0x35, code);
        frame();
        EXPECT_EQ(p->anim_set, 20);
        EXPECT_EQ(p->anim_no, code == 1 ? 3 : 2);
        EXPECT_NEAR(p->pos[0], -100.0f + (code == 1 ? -13.333333f : 13.333333f), 1e-3f);
        EXPECT_NEAR(p->pos[1], 300.0f + 6.4285712f, 1e-3f);
        int n = 0;
        while (p->act == ACT_AIR_DASH && n < 40) {
            frame();
            ++n;
        }
        EXPECT_EQ(p->act, ACT_JUMP_AIR);
    }
    for (u8 kind : {0x03, 0x10, 0x14, 0x30, 0x0C, 0x0E}) {
        SetUp();
        dash(kind, 2);
        frame();
        frame();
        EXPECT_EQ(slot_calls[PLT_AIR_MOVE], 2) << int(kind);
        EXPECT_EQ(p->act, ACT_AIR_DASH);
    }
    // Without its own dash the fighter goes on falling.
    pl_tbl_buff[0].slot[PLT_AIR_MOVE] = nullptr;
    dash(0x03, 2);
    frame();
    EXPECT_EQ(p->act, ACT_JUMP_AIR);
}

TEST_F(Fly, WallKickHeightWindowAndLever)
{
    struct Case {
        const char* what;
        u8 edge;
        u16 lever;
        f32 height;
        u8 count;
        bool kicks;
    } cases[] = {
        {"just below the window", 2, RIGHT, 239.9f, 0, false},
        {"the window's floor", 2, RIGHT, 240.0f, 0, true},
        {"just below its top", 2, RIGHT, 1028.5f, 0, true},
        {"its top", 2, RIGHT, 1028.5714f, 0, false},
        {"a second kick in the jump", 2, RIGHT, 500.0f, 1, false},
        {"lever toward the wall", 2, LEFT, 500.0f, 0, false},
        {"no lever", 2, 0, 500.0f, 0, false},
        {"right edge", 1, LEFT, 500.0f, 0, true},
        {"no edge", 0, RIGHT, 500.0f, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        p->floor_y = 20.0f;
        p->pos[1] = 20.0f + c.height;
        p->wall_hit = c.edge;
        p->wall_jump_cnt = c.count;
        p->act = ACT_JUMP_AIR;
        input(c.lever);
        EXPECT_EQ(pl_wall_jump_ck(p), c.kicks ? 1 : 0) << c.what;
        if (!c.kicks) {
            EXPECT_EQ(p->act, ACT_JUMP_AIR) << c.what;
            continue;
        }
        EXPECT_EQ(p->act, ACT_WALL_JUMP);
        EXPECT_EQ(p->face, c.edge == 2 ? 1 : 0) << c.what << ": facing away from the wall";
        EXPECT_EQ(p->facing, c.edge == 2 ? 0 : 1) << c.what << ": drawn facing it";
        EXPECT_FLOAT_EQ(p->spd[0], c.edge == 2 ? 8.333333f : -8.333333f) << c.what;
        EXPECT_FLOAT_EQ(p->spd[1], 12.857142f);
        EXPECT_FLOAT_EQ(p->acc[1], -0.9375f);
    }
    // Up held: higher and less far.
    SetUp();
    p->pos[1] = 500.0f;
    p->wall_hit = 1;
    input(UP | LEFT);
    ASSERT_EQ(pl_wall_jump_ck(p), 1);
    EXPECT_FLOAT_EQ(p->spd[0], -5.0f);
    EXPECT_FLOAT_EQ(p->spd[1], 21.42857f);
    EXPECT_FLOAT_EQ(p->acc[1], -1.0714285f);
    // Character 0x20 kicks on a new press toward the wall, not on a lever held there.
    for (bool fresh : {true, false}) {
        SetUp();
        p->kind = 0x20;
        p->pos[1] = 500.0f;
        p->wall_hit = 2;
        input(LEFT, fresh ? LEFT : 0);
        EXPECT_EQ(pl_wall_jump_ck(p), fresh ? 1 : 0) << (fresh ? "new press" : "held");
    }
}

TEST_F(Fly, WallKickPushesOffAndContinuesAsAJump)
{
    p->kind = 0x00;
    p->pos[0] = -280.0f;
    p->pos[1] = 500.0f;
    p->wall_hit = 2;
    input(RIGHT);
    ASSERT_EQ(pl_wall_jump_ck(p), 1);
    input(0);
    frame();
    // The kick keeps the normal fight mode: routine byte 1 chooses the throw and damage
    // routines, the kick's own steps are its phase byte.
    EXPECT_EQ(p->routine_no[1], 0);
    EXPECT_EQ(p->routine_no[2], 1);
    EXPECT_EQ(p->wall_jump_cnt, 1);
    EXPECT_EQ(p->air_atck, 0x11);
    EXPECT_EQ(p->anim_set, 1);
    EXPECT_EQ(p->anim_no, 12);
    int n = 1;
    while (p->act == ACT_WALL_JUMP && n < 40) {
        frame();
        ++n;
    }
    ASSERT_EQ(p->act, ACT_JUMP);
    EXPECT_EQ(p->routine_no[1], 0);
    EXPECT_EQ(p->routine_no[2], 1);
    EXPECT_EQ(p->facing, 1);
    EXPECT_EQ(p->anim_no, 9);
    // The toolkit's kick frames carry action flags 1 and 2: each pushes once, off the wall.
    EXPECT_NEAR(p->pos[0], -280.0f + 3 * X_UNIT, 1e-3f);
    // The next wall in the same jump is refused.
    p->act = ACT_JUMP_AIR;
    p->wall_hit = 1;
    input(LEFT);
    EXPECT_EQ(pl_wall_jump_ck(p), 0);
}

TEST_F(Fly, RemainsShowSixtyFramesThenBlink)
{
    struct Case {
        f32 x;
        u8 kind, armor;
        int shown, blinks;
    } cases[] = {
        {0.0f, 0x00, 0, 60, 30},   // on screen: shown, then every other frame
        {9000.0f, 0x00, 0, 0, 0},  // off screen: never drawn, no blinking
        {0.0f, 0x05, 0, 60, 0},    // a remains object of its own
        {0.0f, 0x3A, 0, 60, 0},    // an effect of its own, kind 0
        {0.0f, 0x00, 0x80, 60, 0}, // an armoured owner bursts
    };
    for (const Case& c : cases) {
        SetUp();
        ef_calls_clear();
        p->kind = c.kind;
        p->armor = c.armor;
        p->pos[0] = c.x;
        p->pos[1] = 200.0f;
        p->prio_bucket = 3;
        // The screen checks project through a fresh camera.
        nlInitLibrary();
        nlInitMatrix(nullptr, 16);
        scr_work_init();
        Work* wk = pl_appear_set(p);
        ASSERT_NE(wk, nullptr);
        EXPECT_EQ(wk->pos[1], p->floor_y);
        EXPECT_EQ(wk->anim_no, p->anim_no);
        pl_appear_main(wk); // set-up
        EXPECT_EQ(wk->prio_bucket, 15);
        EXPECT_EQ(wk->box_back, 0x80);
        int shown = 0, blinks = 0, frames = 0;
        for (int i = 0; i < 60; i++, frames++) {
            pl_appear_main(wk);
            shown += wk->disp_on;
        }
        while (wk->routine_no[0] == 1 && frames < 200) {
            pl_appear_main(wk);
            blinks += wk->disp_on;
            frames++;
        }
        EXPECT_EQ(shown, c.shown) << c.x;
        EXPECT_EQ(blinks, c.blinks) << c.x;
        EXPECT_EQ(wk->routine_no[0], 2);
        pl_appear_main(wk);
        EXPECT_EQ(wk->disp_on, 0);
        const s16 before = free_cnt;
        pl_appear_main(wk);
        EXPECT_EQ(free_cnt, before + 1) << "the remains go back to the pool";
        if (c.armor) {
            EXPECT_EQ(scr_work.quake_no, 3);
        }
        // 0x3A's own effect: its entrance cloud (kind 0), once, owned by the fighter.
        int clouds = 0;
        for (Work* e = work_top[3]; e; e = e->next)
            if (e->obj_id == 0x3A02 && e->param == 0 && e->owner.get() == p) clouds++;
        EXPECT_EQ(clouds, c.kind == 0x3A ? 1 : 0) << "the effect of 0x3A's own, once";
    }
}

TEST_F(Fly, RemainsNeedAFreeObject)
{
    while (work_get(nullptr, 4, 0)) {
    }
    EXPECT_EQ(pl_appear_set(p), nullptr);
}

} // namespace
} // namespace home
