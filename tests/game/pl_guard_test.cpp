// Guarding, the screen edges, the push between fighters and mashing on two toolkit
// fighters: the push with its wall and boss-form rules, the edge clamp both ways and wide,
// the flight ceiling, the guard requests and the two guard actions phase by phase with the
// push-guard, the stage-end catch-up, the mash counters and the gap to the opponent's boxes.
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_guard.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/game/ef_probe.h"
#include "tests/game/fighter_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace home {
namespace {

enum : u16 { UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400, LP = 0x0020 };

constexpr f32 X_UNIT = 5.0f / 3.0f;

struct Guard : FighterRig {
    void SetUp() override
    {
        rig_setup(27, true);
        for (PlayerWork* w : {p, o}) {
            w->scale[0] = w->scale[1] = w->scale[2] = 1.0f;
            w->list_no = 1;
        }
        hit_work_cnt[2] = hit_work_cnt[3] = 0;
    }
    void frame()
    {
        vs_sys_work.act_flag = 0;
        p->jump_moved = 0;
        act_main_jmp[p->act % ACT_MAX](p);
    }
    // o's attacking frame in the last frame's registry of side 1.
    void attack_out(bool out)
    {
        hit_work_w[1][0] = o;
        hit_work_cnt[3] = 1;
        o->frame.cancel = out ? 0x80 : 0x00;
    }
    static void box(PlayerWork* w, u32 no, s16 x, s16 hw, s16 y, s16 hh)
    {
        reinterpret_cast<HitBox*>(w->box_tbl.get())[no] = {x, hw, y, hh};
    }
    static void push_boxes(PlayerWork* w, s16 hw)
    {
        for (u32 k = 0; k < 4; k++) box(w, 252 + k, 0, hw, 0, 40);
    }
    // The value Rnd will give next, leaving the generator as it was.
    static u8 rnd_peek()
    {
        const u8 hi = rnd_hi, lo = rnd_lo;
        const u8 r = Rnd();
        rnd_hi = hi;
        rnd_lo = lo;
        return r;
    }
};

// ---- the push between fighters ---------------------------------------------------------------

TEST_F(Guard, PushApartByPostureWallAndBossForm)
{
    // p at 0 facing +x, o at 20 facing -x; push boxes 30 design units wide on each side, so
    // the two overlap by 100 - 20 = 80 screen units.
    constexpr f32 S = 26.666666f;
    struct Case {
        const char* what;
        u8 pp, qp;     // postures
        bool pb, qb;   // boss forms
        u8 pw, qw, qe; // wall_hit of p and q, q's edge_time
        f32 qx;        // o's x
        f32 dp, dq;    // expected moves
    } cases[] = {
        {"both airborne", 2, 2, false, false, 0, 0, 0, 20, -S, S},
        {"both on the ground", 0, 1, false, false, 0, 0, 0, 20, -S, S},
        {"both boss forms", 0, 0, true, true, 0, 0, 0, 20, -S, S},
        {"q a boss form", 0, 0, false, true, 0, 0, 0, 20, -S, 0},
        {"p a boss form", 0, 0, true, false, 0, 0, 0, 20, 0, S},
        {"only q airborne", 0, 2, false, false, 0, 0, 0, 20, 0, S},
        {"only p airborne", 2, 0, false, false, 0, 0, 0, 20, -S, 0},
        {"p at its back wall", 0, 0, false, false, 2, 0, 0, 20, 0, S},
        {"p at its back wall, q edge_time", 0, 0, false, false, 2, 0, 5, 20, -S, S},
        {"p at its front wall", 0, 0, false, false, 1, 0, 0, 20, -S, S},
        {"q at its back wall", 0, 0, false, false, 0, 1, 0, 20, -S, 0},
        {"small overlap", 0, 0, false, false, 0, 0, 0, 90, -5, 5},
        {"edges apart", 0, 0, false, false, 0, 0, 0, 101, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        push_boxes(p, 30);
        push_boxes(o, 30);
        p->pos[0] = 0;
        o->pos[0] = c.qx;
        p->pos[1] = o->pos[1] = 0;
        p->posture = c.pp;
        o->posture = c.qp;
        p->char_bit = c.pb ? 1u << 0x18 : 1;
        o->char_bit = c.qb ? 1u << 0x18 : 1;
        p->wall_hit = c.pw;
        o->wall_hit = c.qw;
        o->edge_time = c.qe;
        vs_sys_work.push_byte = 0xC0;
        pl_push_ck();
        EXPECT_NEAR(p->pos[0], c.dp, 1e-4);
        EXPECT_NEAR(o->pos[0], c.qx + c.dq, 1e-4);
        EXPECT_EQ(vs_sys_work.push_byte, (c.dp != 0 || c.dq != 0) ? 0x03 : 0x00);
    }
}

TEST_F(Guard, NoPushWhenApartInHeightFrozenThrowingOrOffOrBoxMissing)
{
    push_boxes(p, 30);
    push_boxes(o, 30);
    auto run = [&](auto&& set) {
        p->pos[0] = 0;
        o->pos[0] = 20;
        p->pos[1] = o->pos[1] = 0;
        p->push_off = o->push_off = 0;
        p->routine_no[1] = 0;
        vs_sys_work.freeze = 0;
        set();
        pl_push_ck();
        return p->pos[0] != 0 || o->pos[0] != 20;
    };
    EXPECT_TRUE(run([] {}));
    // Half heights 40 x 15/7 each: more than 171.43 apart in y is no contact.
    EXPECT_TRUE(run([&] { o->pos[1] = 171.0f; }));
    EXPECT_FALSE(run([&] { o->pos[1] = 172.0f; }));
    EXPECT_FALSE(run([&] { vs_sys_work.freeze = 1; }));
    EXPECT_FALSE(run([&] { p->routine_no[1] = 1; }));
    EXPECT_FALSE(run([&] { o->push_off = 3; }));
    EXPECT_EQ(o->push_off, 2); // counts down once a frame without hit stop
    o->catch_cnt = 1;
    EXPECT_FALSE(run([&] { o->push_off = 3; }));
    EXPECT_EQ(o->push_off, 3);
    o->catch_cnt = 0;
    // A box table that ends before the push boxes: refused, nothing read past it.
    const DataBlock b = data_block(o->box_tbl.addr());
    const Cptr<u8> keep = o->box_tbl;
    o->box_tbl = ram(b.end - 8 * 200);
    EXPECT_FALSE(run([] {}));
    o->box_tbl = keep;
}

// ---- the screen edges ------------------------------------------------------------------------

TEST_F(Guard, EdgeClampNormalAndWide)
{
    struct Case {
        u8 edge_time;
        f32 x, want_x;
        u8 want_hit;
    } cases[] = {
        {0, 100 - 285.0f, 100 - 285.0f, 2}, // exactly on the left limit
        {0, 100 - 285.7f, 100 - 285.0f, 2}, // the same whole number
        {0, 100 - 284.5f, 100 - 284.5f, 0}, {0, -600, 100 - 285.0f, 2},
        {0, 100 + 285.0f, 100 + 285.0f, 1}, {0, 100 + 284.9f, 100 + 284.9f, 0},
        {0, 900, 100 + 285.0f, 1},          {0, 100, 100, 0},
        {6, 100 - 290.0f, 100 - 290.0f, 0}, // past the normal limit, inside the wide one
        {6, -600, 100 - 293.33334f, 2},     {6, 100 + 290.0f, 100 + 290.0f, 0},
        {6, 900, 100 + 293.33334f, 1},
    };
    scr_work.eye[0] = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " edge_time " << int(c.edge_time));
        p->pos[0] = c.x;
        p->edge_time = c.edge_time;
        p->wall_hit = 3;
        pl_wall_ck(p);
        pl_wall_wide_ck(p);
        EXPECT_FLOAT_EQ(p->pos[0], c.want_x);
        EXPECT_EQ(p->wall_hit, c.want_hit);
    }
    // A move that lifts the limits leaves the fighter alone.
    p->edge_time = 0;
    p->wall_off = 4;
    p->wall_hit = 3;
    p->pos[0] = -600;
    pl_wall_ck(p);
    pl_wall_wide_ck(p);
    EXPECT_EQ(p->pos[0], -600);
    EXPECT_EQ(p->wall_hit, 3);
}

TEST_F(Guard, FlightStaysNearTheOpponentAboveTheFloorAndBelowTheCeiling)
{
    scr_work.eye[0] = p->pos[0];
    scr_work.height_limit = 1238.4f;
    const f32 top = scr_work.height_limit - 205.71428f;
    struct Case {
        f32 y, oy, want;
        u8 thrown;
    } cases[] = {
        {400, 0, 400 - (400 - 274.2857f) / 8, 0},
        {10, 0, 10 + (34.285713f - 10) / 2, 0},
        {200, 0, 200, 0},
        {1200, 1000, top, 0},
        {10, 0, 10, 1}, // a thrown flier is the thrower's to move
    };
    p->fly = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        p->pos[1] = c.y;
        o->pos[1] = c.oy;
        p->routine_no[1] = c.thrown ? 2 : 0;
        pl_wall_ck(p);
        EXPECT_NEAR(p->pos[1], c.want, 1e-3);
    }
}

TEST_F(Guard, StageEndBringsTheFighterBackDashing)
{
    scr_work.eye[0] = 0;
    scr_work.limit_left = -1280.0f;
    scr_work.limit_right = 1280.0f;
    o->stage_end_flag = 1;
    // Off the left of the screen and past the far line: put on it, dashing back in.
    p->pos[0] = -500;
    p->pos[1] = 50;
    p->fly = 1;
    p->sw_now = p->sw_mnow = LEFT | LP;
    pl_stage_end_ck(p);
    EXPECT_FLOAT_EQ(p->pos[0], -445);
    EXPECT_EQ(p->pos[1], p->floor_y);
    EXPECT_EQ(p->fly, 0);
    EXPECT_EQ(p->act, ACT_DASH);
    EXPECT_EQ(p->input_lock, 2);
    EXPECT_EQ(p->sw_now, LP);
    EXPECT_EQ(p->sw_mnow, LP);
    // A fighter already dashing back is left to its dash.
    p->pos[0] = -470;
    pl_stage_end_ck(p);
    EXPECT_FLOAT_EQ(p->pos[0], -470);
    // Between the line and the screen: dashes from where it is; character 0x29's line is
    // 53.33 further out.
    pl_act_set(p, ACT_STAND);
    p->kind = 0x29;
    p->pos[0] = -480;
    pl_stage_end_ck(p);
    EXPECT_FLOAT_EQ(p->pos[0], -480);
    EXPECT_EQ(p->act, ACT_DASH);
    p->kind = 0;
    // Right by the stage's end the fighter is only kept inside it.
    pl_act_set(p, ACT_STAND);
    p->pos[0] = -1270;
    pl_stage_end_ck(p);
    EXPECT_FLOAT_EQ(p->pos[0], -1245);
    EXPECT_EQ(p->act, ACT_STAND);
    // Back on screen: the opponent's flag is cleared once it is in the normal mode.
    p->pos[0] = -100;
    o->routine_no[1] = 3;
    pl_stage_end_ck(p);
    EXPECT_EQ(o->stage_end_flag, 1);
    o->routine_no[1] = 0;
    pl_stage_end_ck(p);
    EXPECT_EQ(o->stage_end_flag, 0);
}

// ---- guard requests --------------------------------------------------------------------------

TEST_F(Guard, RequestsNeedAwayHeldAndAnAttackOut)
{
    struct Case {
        const char* what;
        f32 x, ox;
        u8 face, posture;
        u16 now, fresh;
        bool out;
        s32 want;
        u8 act;
    } cases[] = {
        {"away held", -100, 1000, 1, 0, LEFT, 0, true, 1, ACT_GUARD},
        {"no attack out", -100, 1000, 1, 0, LEFT, 0, false, 0, ACT_STAND},
        {"toward the opponent", -100, 1000, 1, 0, RIGHT, 0, true, 0, ACT_STAND},
        {"20 past, still facing", 20, 0, 1, 0, LEFT, 0, true, 1, ACT_GUARD},
        {"24 past, facing", 24, 0, 1, 0, LEFT, 0, true, 0, ACT_STAND},
        {"24 past, holding right", 24, 0, 1, 0, RIGHT, 0, true, 1, ACT_GUARD},
        {"facing -x, 20 short", -20, 0, 0, 0, RIGHT, 0, true, 1, ACT_GUARD},
        {"in the air", -100, 1000, 1, 2, LEFT, 0, true, 1, ACT_AIR_GUARD},
        {"in the air, toward", -100, 1000, 1, 2, RIGHT, 0, true, 0, ACT_STAND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pl_act_set(p, ACT_STAND);
        p->pos[0] = c.x;
        o->pos[0] = c.ox;
        p->face = p->facing = c.face;
        p->posture = c.posture;
        p->pos[1] = c.posture == 2 ? 300.0f : 0.0f;
        p->air_atck = 0x11;
        input(c.now, c.fresh);
        attack_out(c.out);
        EXPECT_EQ(pl_guard_req_ck(p), c.want);
        EXPECT_EQ(p->act, c.act);
    }
}

TEST_F(Guard, AnAttackIsOutOnlyOnListsZeroToFourWithTheAttackingBit)
{
    struct Case {
        u8 list, cancel;
        s32 want;
    } cases[] = {
        {0, 0x80, 1}, {4, 0x80, 1}, {5, 0x80, 0}, {1, 0x7F, 0}, {1, 0xFF, 1},
    };
    for (const Case& c : cases) {
        attack_out(true);
        o->list_no = c.list;
        o->frame.cancel = c.cancel;
        EXPECT_EQ(em_atck_out_ck(0), c.want) << int(c.list) << " " << int(c.cancel);
    }
    // Only the previous frame's registry counts.
    o->list_no = 1;
    o->frame.cancel = 0x80;
    hit_work_cnt[3] = 0;
    hit_work_cnt[1] = 1;
    EXPECT_EQ(em_atck_out_ck(0), 0);
    hit_work_cnt[1] = 0;
}

TEST_F(Guard, PartnersArmourFlightAndSpentAirMovesNeverGuard)
{
    attack_out(true);
    struct Case {
        const char* what;
        void (*set)(PlayerWork*);
        u8 posture;
    } cases[] = {
        {"partner", [](PlayerWork* w) { w->team_pos = 1; }, 0},
        {"armour", [](PlayerWork* w) { w->armor = 0x80; }, 0},
        {"guard lock", [](PlayerWork* w) { w->guard_lock = 3; }, 0},
        {"air partner", [](PlayerWork* w) { w->team_pos = 2; }, 2},
        {"flying", [](PlayerWork* w) { w->fly = 1; }, 2},
        {"air move used", [](PlayerWork* w) { w->air_act_used = 1; }, 2},
        {"air attack spent", [](PlayerWork* w) { w->air_atck = 0x10; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pl_act_set(p, ACT_STAND);
        p->team_pos = 0;
        p->armor = p->guard_lock = p->fly = p->air_act_used = 0;
        p->air_atck = 0x11;
        p->posture = c.posture;
        c.set(p);
        input(LEFT);
        EXPECT_EQ(pl_guard_req_ck(p), 0);
        EXPECT_EQ(pl_guard_req_now_ck(p), 0);
        EXPECT_EQ(p->act, ACT_STAND);
    }
}

TEST_F(Guard, RequestNowWantsAFreshPressAndDownGivesACrouchingGuard)
{
    attack_out(true);
    input(LEFT | DOWN, DOWN); // away held from before
    EXPECT_EQ(pl_guard_req_now_ck(p), 0);
    input(LEFT | DOWN, LEFT);
    EXPECT_EQ(pl_guard_req_now_ck(p), 1);
    EXPECT_EQ(p->act, ACT_GUARD);
    EXPECT_EQ(p->posture, 1);
    EXPECT_EQ(p->anim_set, 5);
    EXPECT_EQ(p->anim_no, 4);
    // The away hold in the air has no dead zone: on an equal x the hold reads right.
    p->posture = 2;
    p->pos[0] = o->pos[0];
    input(RIGHT);
    EXPECT_EQ(pl_guard_dir_ck(p), 1);
    input(LEFT);
    EXPECT_EQ(pl_guard_dir_ck(p), 0);
    attack_out(false);
    input(RIGHT);
    EXPECT_EQ(pl_guard_dir_ck(p), 0);
}

// ---- the ground guard ------------------------------------------------------------------------

// Frames until the phase changes or the action ends, at most limit.
static int run_until(Guard& g, u8 phase, int limit = 40)
{
    for (int n = 1; n <= limit; n++) {
        g.frame();
        if (g.p->act != ACT_GUARD && g.p->act != ACT_AIR_GUARD) return n;
        if (g.p->routine_no[2] != phase) return n;
    }
    return -1;
}

TEST_F(Guard, GroundGuardStartHoldEnd)
{
    attack_out(true);
    p->spd[0] = 3.0f;
    p->guard_stun = 9;
    input(LEFT);
    ASSERT_EQ(pl_guard_req_ck(p), 1);
    // A fresh guard: no stun, no push; the damage push is stopped.
    EXPECT_EQ(p->guard_stun, 0);
    EXPECT_EQ(p->spd[0], 0.0f);
    EXPECT_EQ(p->guard_back_ptr.get(), guard_cmd_data);
    EXPECT_EQ(p->atck_rec.get(), nullptr);
    EXPECT_EQ(p->anim_set, 5);
    EXPECT_EQ(p->anim_no, 0);
    ASSERT_GT(run_until(*this, 0), 0);
    EXPECT_EQ(p->routine_no[2], 1);
    EXPECT_EQ(p->anim_no, 1);
    // Down held turns the hold to crouching and back.
    input(LEFT | DOWN);
    frame();
    EXPECT_EQ(p->posture, 1);
    EXPECT_EQ(p->anim_no, 5);
    input(LEFT);
    frame();
    EXPECT_EQ(p->posture, 0);
    EXPECT_EQ(p->anim_no, 1);
    // Guard stun locks the fighter in the guard with the lever released.
    p->guard_stun = 3;
    input(0);
    for (int i = 0; i < 3; i++) {
        frame();
        EXPECT_EQ(p->routine_no[2], 1);
    }
    EXPECT_EQ(p->guard_stun, 0);
    frame();
    EXPECT_EQ(p->routine_no[2], 2);
    EXPECT_EQ(p->anim_no, 2);
    EXPECT_GT(run_until(*this, 2), 0);
    EXPECT_EQ(p->act, ACT_STAND);
}

TEST_F(Guard, GuardEndsOnAButtonAndContinuesIntoTheAir)
{
    attack_out(true);
    input(LEFT);
    pl_guard_req_ck(p);
    p->routine_no[2] = 2;
    input(LP);
    frame();
    EXPECT_NE(p->act, ACT_GUARD);
    // A guard that goes on (from the air guard) keeps its stun.
    pl_act_set(p, ACT_AIR_GUARD);
    p->guard_stun = 4;
    p->pos[1] = 0;
    p->posture = 0;
    pl_act_set(p, ACT_GUARD);
    EXPECT_EQ(p->guard_stun, 4);
    // Jumping out of the hold goes on guarding in the air.
    p->guard_stun = 0;
    p->routine_no[2] = 1;
    input(LEFT | UP);
    frame();
    EXPECT_EQ(p->act, ACT_AIR_GUARD);
    EXPECT_EQ(p->posture, 2);
    EXPECT_EQ(p->anim_set, 6);
}

TEST_F(Guard, PushGuardShovesTheAttackerBack)
{
    attack_out(true);
    input(LEFT);
    pl_guard_req_ck(p);
    p->routine_no[2] = 1;
    p->at_pl = o;
    o->pos[0] = 1000;
    p->guard_stun = 5;
    p->guard_back_req = 0x80;
    ef_calls_clear();
    frame();
    EXPECT_EQ(p->routine_no[2], 3);
    EXPECT_EQ(p->timer, 0);
    EXPECT_EQ(p->guard_back_req, 0);
    EXPECT_EQ(p->guard_back_ptr.get(), guard_back_end);
    EXPECT_EQ(ef_call_cnt, 0);
    EXPECT_EQ(ef_guard_waves(p->facing), 1) << "the push-back waves, turned by the facing";
    EXPECT_EQ(ef_guard_waves(!p->facing), 0);
    // o faces -x, so its back is +x: 212 design units over 27 frames.
    input(0);
    int frames = 0;
    while (p->act == ACT_GUARD && frames < 40) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 28);
    EXPECT_NEAR(o->pos[0], 1000 + 212 * X_UNIT, 1e-2);
    EXPECT_EQ(p->act, ACT_STAND);
    input(LEFT);
    // At its own back wall the attacker stays.
    pl_guard_req_ck(p);
    act_guard_back_init(p);
    o->pos[0] = 1000;
    o->wall_hit = 1;
    for (int i = 0; i < 5; i++) frame();
    EXPECT_EQ(o->pos[0], 1000);
}

// ---- the air guard ---------------------------------------------------------------------------

TEST_F(Guard, AirGuardHoldReleaseAndPushGuard)
{
    attack_out(true);
    p->posture = 2;
    p->pos[1] = 600;
    p->air_atck = 0x11;
    p->acc[1] = 0.0f;
    input(LEFT);
    ASSERT_EQ(pl_guard_req_ck(p), 1);
    EXPECT_EQ(p->act, ACT_AIR_GUARD);
    EXPECT_FLOAT_EQ(p->acc[1], PL_GRAVITY);
    EXPECT_EQ(p->anim_set, 6);
    ASSERT_GT(run_until(*this, 0), 0);
    EXPECT_EQ(p->routine_no[2], 1);
    EXPECT_EQ(p->anim_no, 1);
    // Stun counts down while the fighter goes on guarding.
    p->guard_stun = 2;
    frame();
    EXPECT_EQ(p->guard_stun, 1);
    EXPECT_EQ(p->act, ACT_AIR_GUARD);
    // Push-guard: 27 frames of 5 units, then the fighter falls on.
    p->at_pl = o;
    o->pos[0] = 1000;
    p->guard_back_req = 0x80;
    p->pos[1] = 600;
    p->spd[1] = 0;
    frame();
    EXPECT_EQ(p->routine_no[2], 2);
    EXPECT_EQ(p->timer, 28);
    int frames = 0;
    while (p->act == ACT_AIR_GUARD && frames < 40) {
        frame();
        frames++;
    }
    EXPECT_EQ(frames, 28);
    EXPECT_FLOAT_EQ(o->pos[0], 1000 + 135.0f);
    // Released in the air: back to the jump's fall.
    pl_act_set(p, ACT_AIR_GUARD);
    p->routine_no[2] = 1;
    p->pos[1] = 600;
    p->guard_stun = 0;
    input(0);
    frame();
    EXPECT_EQ(p->act, ACT_JUMP_AIR);
    EXPECT_EQ(p->anim_set, 1);
    EXPECT_EQ(p->anim_no, 9);
    EXPECT_EQ(p->acc[0], 0.0f);
}

TEST_F(Guard, AirGuardLandingUnderStunLocksAttacks)
{
    attack_out(true);
    p->posture = 2;
    p->pos[1] = 300;
    p->air_atck = 0x11;
    input(LEFT);
    pl_guard_req_ck(p);
    p->routine_no[2] = 1;
    p->pos[1] = 0.5f;
    p->spd[1] = -5.0f;
    p->guard_stun = 6;
    frame();
    EXPECT_EQ(p->atck_lock, 8);
    EXPECT_EQ(p->act, ACT_GUARD); // still holding away: the guard goes on on the ground
    EXPECT_EQ(p->guard_stun, 5);
}

// ---- mashing ---------------------------------------------------------------------------------

TEST_F(Guard, MashInputCountsButtonsAndFreshLever)
{
    struct Case {
        u16 old, fresh;
        s32 want;
    } cases[] = {
        {0, 0, 0},         {0, LP, 1},      {0, LEFT, 2},
        {0, LEFT | LP, 3}, {DOWN, LEFT, 0}, {DOWN, LEFT | LP, 1},
    };
    for (const Case& c : cases) {
        p->sw_old = c.old;
        p->sw_new = c.fresh;
        EXPECT_EQ(renda_get(p), c.want) << c.old << " " << c.fresh;
    }
}

TEST_F(Guard, HoldAndThrowMashCounters)
{
    static const s8 throw_tbl[32] = {3, -2, -1, 0, 0, 1,  2, -1, 1,  0, -3, 2, 0, 0, -2, -3,
                                     0, 2,  0,  0, 0, -1, 0, 1,  -1, 0, -2, 1, 0, 0, 0,  3};
    static const s8 hold_tbl[32] = {3,  -2, -1, 0, -3, -2, -1, -1, -1, 4, 3, -2, 4, 2, -4, 1,
                                    -2, 1,  -3, 1, -4, 0,  2,  0,  1,  3, 0, -2, 1, 2, 0,  -3};
    // Draw until every entry of both tables has been read.
    rnd_init();
    u32 seen_throw = 0, seen_hold = 0;
    for (int i = 0; i < 4096 && (seen_throw != ~0u || seen_hold != ~0u); i++) {
        const u8 r = rnd_peek() & 31;
        EXPECT_EQ(catch_renda_set(p, 10), 10 + throw_tbl[r]) << int(r);
        EXPECT_EQ(p->mash_reload, p->mash);
        seen_throw |= 1u << r;
        const u8 r2 = rnd_peek() & 31;
        EXPECT_EQ(hold_renda_set(p, 10), 10 + hold_tbl[r2]) << int(r2);
        seen_hold |= 1u << r2;
    }
    ASSERT_EQ(seen_throw, ~0u);
    ASSERT_EQ(seen_hold, ~0u);
    EXPECT_EQ(hold_renda_set(p, -20), 1);
    EXPECT_EQ(catch_renda_set(p, -20), 1);
    // The throw counter refills from mash_reload when it runs out.
    p->mash = 3;
    p->mash_reload = 7;
    p->sw_old = 0;
    p->sw_new = LP;
    EXPECT_EQ(catch_renda_ck(p), 0);
    EXPECT_EQ(p->mash, 2);
    p->sw_new = LP | LEFT;
    EXPECT_EQ(catch_renda_ck(p), 1);
    EXPECT_EQ(p->mash, 7);
    // The hold counter; the round's end or no vitality frees at once.
    p->mash = 2;
    p->sw_new = LP;
    EXPECT_EQ(hold_renda_ck(p), 0);
    EXPECT_EQ(hold_renda_ck(p), 1);
    p->mash = 50;
    vs_sys_work.state = 5;
    EXPECT_EQ(hold_renda_ck(p), 1);
    vs_sys_work.state = 4;
    p->vital = 0;
    EXPECT_EQ(hold_renda_move_ck(p), 1);
    p->vital = 144;
    // Moving hold: no mash input answers 0 and leaves the animation; input plays it on.
    pl_char_set(p, 2, 0);
    p->sw_new = 0;
    EXPECT_EQ(hold_renda_move_ck(p), 0);
    EXPECT_EQ(p->mash, 50);
    const Cptr<u8> at = p->frame_ptr;
    p->sw_new = LP;
    EXPECT_EQ(hold_renda_move_ck(p), 0);
    EXPECT_EQ(p->mash, 49);
    EXPECT_NE(p->frame_ptr.addr(), at.addr());
}

TEST_F(Guard, StunMashing)
{
    struct Case {
        u16 old, fresh;
        s32 extra; // on top of the table's bonus
        u8 stun;
    } cases[] = {
        {0, LP, 1, 40},        {0, LEFT, 2, 40},
        {0, LEFT | LP, 3, 40}, {LEFT, LP, 1, 40}, // a lever still held counts nothing for the lever
        {0, LEFT | LP, 3, 2},                     // never below 0
    };
    // The random bonus by Rnd & 15, as the rules give it.
    const s32 bonus[16] = {3, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    rnd_init();
    for (const Case& c : cases) {
        for (int draw = 0; draw < 64; draw++) {
            p->stun = c.stun;
            p->sw_old = c.old;
            p->sw_now = c.old | c.fresh;
            p->sw_new = c.fresh;
            const s32 amount = bonus[rnd_peek() & 15] + c.extra;
            pl_renda_ck(p);
            EXPECT_EQ(p->stun, c.stun > amount ? c.stun - amount : 0)
                << c.old << " " << c.fresh << " draw " << draw;
        }
    }
    // No fresh press, or no stun: nothing, and no random number drawn.
    p->stun = 40;
    p->sw_new = 0;
    const u8 lo = rnd_lo;
    pl_renda_ck(p);
    EXPECT_EQ(p->stun, 40);
    EXPECT_EQ(rnd_lo, lo);
    // A dizzy fighter's frame is cut short and played on.
    pl_act_set(p, ACT_DIZZY);
    pl_char_set(p, 2, 0);
    p->frame.time = 9;
    p->stun = 40;
    p->sw_new = LEFT | LP; // 3 or more, above stun & 3 = 0
    const Cptr<u8> at = p->frame_ptr;
    pl_renda_ck(p);
    EXPECT_EQ(p->frame.time, 1);
    EXPECT_NE(p->frame_ptr.addr(), at.addr());
    // Down: only the frame's time.
    p->act = ACT_DOWN;
    p->stun = 40;
    p->frame.time = 9;
    pl_renda_ck(p);
    EXPECT_EQ(p->frame.time, 1);
    // The frame is cut only by an amount above the old stun's low two bits (43: 3), and only
    // in the normal fight mode.
    for (int mode : {0, 3}) {
        for (int draw = 0; draw < 64; draw++) {
            p->routine_no[1] = static_cast<u8>(mode);
            p->stun = 43;
            p->frame.time = 9;
            p->sw_old = 0;
            p->sw_new = LEFT | LP;
            const s32 amount = bonus[rnd_peek() & 15] + 3;
            pl_renda_ck(p);
            EXPECT_EQ(p->frame.time, mode == 0 && amount > 3 ? 1 : 9)
                << "mode " << mode << " amount " << amount;
        }
    }
    p->routine_no[1] = 0;
}

// ---- distances and drift ---------------------------------------------------------------------

TEST_F(Guard, GapToTheOpponentsBodyBoxes)
{
    // o at 1000 facing -x; one body box at x offset 10, half width 20.
    HitBoxSet set{};
    set.body[0] = 40;
    box(o, 40, 10, 20, 0, 20);
    HitBoxSet* at = reinterpret_cast<HitBoxSet*>(o->hit_tbl.get());
    *at = set;
    o->hit_ptr = reinterpret_cast<u8*>(at);
    // In front (p at -100, on the side o faces): the nearest edge is 10 design units in
    // front of o's x.
    pl_em_dist_set(p);
    EXPECT_NEAR(p->dist, (1000 - 10 * X_UNIT) - -100, 1e-3);
    // Behind: the far edge 30 units behind o.
    p->pos[0] = 1100;
    pl_em_dist_set(p);
    EXPECT_NEAR(p->dist, 1100 - (1000 + 30 * X_UNIT), 1e-3);
    // Inside the reach the gap is negative.
    p->pos[0] = 1010;
    pl_em_dist_set(p);
    EXPECT_LT(p->dist, 0.0f);
    // No body box: 0.
    at->body[0] = 0;
    pl_em_dist_set(p);
    EXPECT_EQ(p->dist, 0.0f);
}

TEST_F(Guard, LeverDriftSteersABlownFighter)
{
    p->dm_no_recover = 1;
    input(RIGHT); // forward for a fighter facing +x
    pl_lever_drift(p);
    EXPECT_FLOAT_EQ(p->spd[0], 0.052083332f);
    input(LEFT);
    pl_lever_drift(p);
    pl_lever_drift(p);
    EXPECT_FLOAT_EQ(p->spd[0], -0.052083332f);
    p->dm_no_recover = 0;
    pl_lever_drift(p);
    EXPECT_FLOAT_EQ(p->spd[0], -0.052083332f);
}

TEST_F(Guard, EffectCallsAtTheFeet)
{
    p->pos[1] = 40; // effects go at the floor under the fighter
    ef_calls_clear();
    pl_sp_ef_set(p);
    pl_land_ef_set(p);
    EXPECT_EQ(ef_call_cnt, 0);
    EXPECT_EQ(ef_sp_starts(p->facing), 1);
    EXPECT_EQ(ef_land_puffs(15), 6) << "the small landing puffs";
    const int at_floor = ef_count(7, [&](const Work& w) {
        return (w.disp_flags == 0x415 || w.disp_flags == 0x109) && w.pos[1] == p->floor_y;
    });
    EXPECT_EQ(at_floor, 7);
    // Slide dust: even frames, a whole unit of x speed, on the ground; or every n frames.
    struct Case {
        u32 frame;
        f32 spd, y;
        bool dust;
    } cases[] = {
        {10, 1.5f, 0, true},  {11, 1.5f, 0, false}, {10, 0.9f, 0, false},
        {10, -1.0f, 0, true}, {10, 2.0f, 5, false},
    };
    for (const Case& c : cases) {
        const int before = ef_slide_dusts();
        Sys->frame_cnt = c.frame;
        p->spd[0] = c.spd;
        p->pos[1] = c.y;
        pl_smoke_set(p);
        EXPECT_EQ(ef_slide_dusts() - before, c.dust ? 1 : 0)
            << c.frame << " " << c.spd << " " << c.y;
    }
    const int before = ef_slide_dusts();
    for (u32 f = 0; f < 12; f++) {
        Sys->frame_cnt = f;
        pl_smoke_set2(p, 4);
        pl_smoke_set2(p, 0); // no period: never
    }
    EXPECT_EQ(ef_slide_dusts() - before, 3);
}

} // namespace
} // namespace home

namespace home {
namespace {

// Two teams of the toolkit's characters in the fight harness with push boxes of 20 design units
// either side of each fighter's x: walking into each other they stop touching, walking apart they
// stop at the screen's edges.
struct GuardFight : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    PlayerWork* o = &pl_work[1];
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        for (PlayerWork& w : pl_work)
            for (u32 k = 0; k < 4; k++)
                reinterpret_cast<HitBox*>(w.box_tbl.get())[252 + k] = {0, 20, 0, 40};
        fh_frames(2);
    }
};

TEST_F(GuardFight, WalkingIntoEachOtherStopsAtThePushBoxes)
{
    ASSERT_LT(p->pos[0], o->pos[0]);
    fh_script(0, {RIGHT});
    fh_script(1, {LEFT});
    for (int f = 0; f < 240; f++) {
        fh_frame();
        ASSERT_LT(p->pos[0], o->pos[0]) << "frame " << f;
    }
    const f32 gap = o->pos[0] - p->pos[0];
    EXPECT_GT(gap, 40 * X_UNIT - 12.0f);
    EXPECT_LE(gap, 40 * X_UNIT);
}

TEST_F(GuardFight, WalkingApartStopsAtTheScreenEdges)
{
    fh_script(0, {LEFT});
    fh_script(1, {RIGHT});
    for (int f = 0; f < 400; f++) {
        fh_frame();
        for (PlayerWork* w : {p, o}) {
            ASSERT_GE(w->pos[0], scr_work.eye[0] - 285.0f - 16.0f) << "frame " << f;
            ASSERT_LE(w->pos[0], scr_work.eye[0] + 285.0f + 16.0f) << "frame " << f;
        }
    }
    EXPECT_EQ(p->wall_hit, 2);
    EXPECT_EQ(o->wall_hit, 1);
    EXPECT_NEAR(o->pos[0] - p->pos[0], 570.0f, 1.0f);
}

} // namespace
} // namespace home
