// The damage reactions on a toolkit character: the set-up chosen for every posture and
// reaction kind, the blow speeds against the angle's plain trigonometry, the push and its
// hand-off to the attacker at the screen edge, the knock-out blows, and the reactions
// played frame by frame against speeds and poses worked out here.
#include "game/effect.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_dm.h"
#include "game/pl_gauge.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "host/restart.h"
#include "tests/game/ef_probe.h"
#include "tests/game/fighter_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace home {
namespace {

constexpr f32 X_UNIT = 5.0f / 3.0f;
constexpr f32 G = -0.8035714f;
constexpr double PI = 3.14159265358979;

// The blow power of each power step, as the rules give it.
constexpr double BLOW_POWER[16] = {400,  500,  600,  700,  800,  900,  1000, 1150,
                                   1300, 1500, 1700, 2000, 2500, 3000, 3500, 4000};

// Blow speed by the angle's step of 11.25 degrees from straight up, clockwise toward +x.
f32 bx(int angle, int power)
{
    return static_cast<f32>(std::sin(angle * 11.25 * PI / 180.0) * BLOW_POWER[power] / 150.0 *
                            (5.0 / 3.0));
}
f32 by(int angle, int power)
{
    return static_cast<f32>(std::cos(angle * 11.25 * PI / 180.0) * BLOW_POWER[power] / 125.0 *
                            (15.0 / 7.0));
}
// The ground push of a power, toward -x before it is turned.
f32 push(int power)
{
    return (-1280.0f - 256.0f * static_cast<f32>(power)) * X_UNIT / 256.0f;
}

// The received attack record: where the game keeps its data, within console pointers' reach.
AttackRecord dm_rec;

struct Dm : FighterRig {
    // The attacker a at x -100 facing +x, the victim d at x 0 facing it.
    void SetUp() override
    {
        rig_setup(18, true);
        // Set 13 holds the reaction poses up to 34.
        PlDatOpts opts;
        opts.chr = 0x00;
        opts.anim_sets = 18;
        opts.anims = 36;
        dat = build_pl_dat(opts);
        p = fighter(0, -100.0f, 1);
        o = fighter(1, 1000.0f, 0);
        p->opp = o;
        o->opp = p;
        a = p;
        d = o;
        d->pos[0] = 0.0f;
        memset(hit_w(a), 0, sizeof(HitWork));
        memset(hit_w(d), 0, sizeof(HitWork));
        rec = {};
        d->atck_rec = reinterpret_cast<const u8*>(&rec);
        scr_work.target[0] = 0.0f;
    }
    // A hit of the given reaction kind as the damage code hands it over: the received
    // record, the angle and power, the stored facings, then the set-up and the damage mode.
    void hit(u8 kind, u8 angle = 24, u8 power = 5, u16 flags = 0, u8 hit_bits = 0)
    {
        rec.kind = kind;
        d->dm_angle = angle;
        d->dm_power = power;
        d->dm_hit_bits = hit_bits;
        HitWork* h = hit_w(d);
        h->dm_wk = atk_work ? atk_work : a;
        h->dm_pl = a;
        h->face_at = a->face;
        h->face_own = d->face;
        d->at_pl = a;
        hit_w(h->dm_wk)->atck_flag = flags;
        dm_react_set(d, h->dm_wk, kind & 0x1F);
        if (d->routine_no[1] != 3) {
            d->routine_no[1] = 3;
            d->routine_no[2] = d->routine_no[3] = 0;
            act_st_set(d, ACT_DAMAGE);
        }
    }
    // One frame of the victim: its damage routine, or its action once back in normal mode.
    void frame()
    {
        vs_sys_work.act_flag = 0;
        if (d->routine_no[1] == 3)
            pl_dm_move(d);
        else
            act_main_jmp[d->act % ACT_MAX](d);
    }
    bool in_damage() const { return d->routine_no[1] == 3; }
    void expect_pose(u32 no, const char* what = "")
    {
        EXPECT_EQ(d->anim_set, 13) << what;
        EXPECT_EQ(d->anim_no, no) << what;
    }
    PlayerWork* a = nullptr;
    PlayerWork* d = nullptr;
    Work* atk_work = nullptr;
    AttackRecord& rec = dm_rec;
};

// ---- set-ups -------------------------------------------------------------------------------

TEST_F(Dm, EachPostureAndKindPicksItsReaction)
{
    // Kind 14 has no set-up outside its own posture: it is taken as kind 0 there (else the
    // fighter would stay in a blow with no speeds).
    constexpr u8 N = 0xEE; // a kind no set-up writes
    static const u8 expect[4][DM_KIND_MAX] = {
        {0, 1, 2, 3, 4, 5, 5, 7, 8, 9, 10, 11, 2, 0, 0, 15, 16, 17, 18, 19, 20, 2},
        {0, 1, 2, 3, 4, 5, 5, 7, 8, 9, 10, 11, 2, 0, 0, 15, 16, 17, 18, 19, 20, 2},
        {1, 1, 2, 3, 2, 5, 5, 7, 8, 23, 10, 11, 2, 0, 1, 15, 16, 1, 2, 19, 20, 2},
        {24, 24, 24, 24, 24, 5, 5, 24, 24, 24, 24, 24, 2, 24, 24, 24, 24, 24, 24, 19, 20, 24},
    };
    for (u8 post = 0; post < 4; post++)
        for (u8 kind = 0; kind < DM_KIND_MAX; kind++) {
            SetUp();
            d->posture = post;
            d->dm_kind = N;
            hit(kind);
            EXPECT_EQ(d->dm_kind, expect[post][kind])
                << "posture " << int(post) << " kind " << int(kind);
        }
}

TEST_F(Dm, ASnapbackWithAPartnerOnPointSnapsOtherwiseBlows)
{
    struct Case {
        u8 strength, team_pos, kind;
    } cases[] = {{2, 0, 12}, {0, 0, 2}, {2, 1, 2}};
    // A side that has lost two members is simply blown away.
    {
        SetUp();
        a->strength = 2;
        vs_sys_work.ko_cnt[d->side & 1] = 2;
        hit(12);
        EXPECT_EQ(d->dm_kind, 2);
        vs_sys_work.ko_cnt[d->side & 1] = 0;
    }
    // A member not on point frozen in the air takes a plain blow instead.
    {
        SetUp();
        d->team_pos = 1;
        d->posture = 2;
        d->pos[1] = 100.0f;
        hit(9);
        EXPECT_EQ(d->dm_kind, 1);
    }
    for (const Case& c : cases) {
        SetUp();
        a->strength = c.strength;
        d->team_pos = c.team_pos;
        hit(12);
        EXPECT_EQ(d->dm_kind, c.kind) << int(c.strength) << int(c.team_pos);
        EXPECT_EQ(d->snap_partner, c.kind == 12 ? c.strength : 0);
        EXPECT_EQ(d->dm_no_recover, 1);
    }
}

TEST_F(Dm, KindsPastTheTableReactAsASlideAndLogOnce)
{
    // The build's data as loaded: no earlier test has used up the warnings' single lines.
    host_restore_program(&dc_program);
    SetUp();
    testing::internal::CaptureStderr();
    for (u8 kind : {22, 25, 31}) {
        SetUp();
        d->dm_kind = 0xEE;
        hit(kind, 24, 8);
        EXPECT_EQ(d->dm_kind, 0) << int(kind);
        expect_pose(4);
    }
    // A kind past the routines (a character's own reaction left behind) plays the slide.
    SetUp();
    hit(0, 24, 8);
    d->dm_kind = 200;
    const f32 x = d->pos[0];
    frame();
    EXPECT_NEAR(d->pos[0], x + 6 * X_UNIT, 1e-4f);
    frame();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log_lines(log, "damage: "), 2) << log;
}

// ---- speeds --------------------------------------------------------------------------------

TEST_F(Dm, BlowSpeedFollowsTheAngleAndPower)
{
    for (int angle : {0, 1, 4, 8, 12, 16, 20, 24, 28, 30, 31})
        for (int power : {0, 5, 12, 15}) {
            f32 v[2];
            dm_spd_get(v, angle, power);
            const f32 tol = 1e-3f * (1.0f + std::fabs(by(angle, power)));
            EXPECT_NEAR(v[0], bx(angle, power), tol) << angle << " " << power;
            EXPECT_NEAR(v[1], by(angle, power), tol) << angle << " " << power;
        }
    // The console's sine and cosine are exact at the quarter turns: a blow straight up or
    // down has no sideways speed at all, and a level one no rise.
    for (int power : {0, 5, 15}) {
        f32 v[2];
        for (int angle : {0, 16}) {
            dm_spd_get(v, angle, power);
            EXPECT_EQ(v[0], 0.0f) << angle << " " << power;
        }
        for (int angle : {8, 24}) {
            dm_spd_get(v, angle, power);
            EXPECT_EQ(v[1], 0.0f) << angle << " " << power;
        }
    }
}

TEST_F(Dm, PushPowerTakesTheWeightDifference)
{
    struct Case {
        u8 dw, aw, power, rec_flags, index;
    } cases[] = {
        {3, 3, 5, 0, 5}, {7, 1, 5, 0, 2}, {0, 6, 5, 0, 8},  {0, 6, 14, 0, 15},
        {7, 1, 1, 0, 0}, {0, 6, 5, 4, 5}, {12, 0, 5, 0, 7}, {4, 3, 5, 0, 5},
    };
    for (const Case& c : cases) {
        d->weight = c.dw;
        a->weight = c.aw;
        d->dm_power = c.power;
        rec.flags = c.rec_flags;
        EXPECT_EQ(dm_back_no_get(d, a), c.index)
            << int(c.dw) << " vs " << int(c.aw) << " power " << int(c.power);
    }
}

TEST_F(Dm, BlowSpeedsTurnAndTakeTheAttackersSpeed)
{
    const f32 X = bx(24, 5); // negative: toward -x before it is turned
    struct Case {
        const char* what;
        u8 a_face, d_face;
        u16 flags;
        u8 kind_bits;
        f32 a_vx, a_vy;
        u8 a_sjump, a_mode;
        int angle, power;
        f32 x, y;
    } cases[] = {
        {"away from an attacker facing +x", 1, 0, 0, 0, 0, 0, 0, 0, 24, 5, -X, by(24, 5)},
        {"away from an attacker facing -x", 0, 0, 0, 0, 0, 0, 0, 0, 24, 5, X, by(24, 5)},
        {"the attacker's run joins", 1, 0, 0, 0, 3, 0, 0, 0, 24, 5, -X + 3, by(24, 5)},
        {"a fast run against stays out", 1, 0, 0, 0, -3, 0, 0, 0, 24, 5, -X, by(24, 5)},
        {"a slow run against joins", 1, 0, 0, 0, -1, 0, 0, 0, 24, 5, -X - 1, by(24, 5)},
        {"the x limit", 1, 0, 0, 0, 0, 0, 0, 0, 24, 15, 31.666666f, by(24, 15)},
        {"the attacker's rise joins", 1, 0, 0, 0, 0, 4, 0, 0, 30, 5, -bx(30, 5), by(30, 5) + 4},
        {"half of it in a super jump", 1, 0, 0, 0, 0, 4, 1, 0, 30, 5, -bx(30, 5), by(30, 5) + 2},
        {"own back, facing -x", 1, 0, 0x20, 0, 0, 0, 0, 0, 24, 5, -X, by(24, 5)},
        {"own back, facing +x", 0, 1, 0x20, 0, 0, 0, 0, 0, 24, 5, X, by(24, 5)},
        {"fixed: nothing joins", 1, 0, 0, 0x40, 3, 4, 0, 0, 24, 5, -X, by(24, 5)},
        {"attacker in damage: fixed", 1, 0, 0, 0, 3, 4, 0, 3, 24, 5, -X, by(24, 5)},
        {"pulled toward the attacker", 1, 0, 0x10, 0, 3, 0, 0, 0, 24, 5, X, by(24, 5)},
        {"pulled, attacker behind", 1, 1, 0x10, 0, 0, 0, 0, 0, 8, 5, -bx(8, 5), by(8, 5)},
    };
    for (const Case& c : cases) {
        SetUp();
        a->face = c.a_face;
        d->face = c.d_face;
        a->spd[0] = c.a_vx;
        a->spd[1] = c.a_vy;
        a->sjump = c.a_sjump;
        a->routine_no[1] = c.a_mode;
        hit(static_cast<u8>(1 | c.kind_bits), static_cast<u8>(c.angle), static_cast<u8>(c.power),
            c.flags);
        EXPECT_NEAR(d->blow_spd[0], c.x, 1e-3f) << c.what;
        EXPECT_NEAR(d->blow_spd[1], c.y, 1e-3f) << c.what;
        EXPECT_FLOAT_EQ(d->acc[1], G) << c.what;
        EXPECT_EQ(d->acc[0], 0.0f) << c.what;
        // The push component carries d toward its back.
        const f32 pc = c.d_face ? push(c.power) : -push(c.power);
        EXPECT_NEAR(d->dm_push[0], pc, 1e-4f) << c.what;
        EXPECT_NEAR(d->dm_push[1], c.d_face ? 1.9791666f : -1.9791666f, 1e-6f) << c.what;
    }
    // A pull toward the attacking work: d turns to the attacker but flies at the work.
    SetUp();
    Work* w = work_get(nullptr, 4, 0);
    ASSERT_NE(w, nullptr);
    memset(hit_w(w), 0, sizeof(HitWork));
    w->pos[0] = 200.0f;
    atk_work = w;
    hit(1, 24, 5, 0x1000);
    EXPECT_NEAR(d->blow_spd[0], -X, 1e-3f);
    EXPECT_EQ(d->face, 0);
}

TEST_F(Dm, ThrowLaunchesTurnByTheThrower)
{
    struct Case {
        u8 t_face, mode, kind_bits;
        f32 t_vx, x;
    } cases[] = {
        {1, 0, 0, 3, -bx(24, 5) + 3}, {0, 0, 0, -2, bx(24, 5) - 2}, {1, 2, 0, 3, -bx(24, 5)},
        {1, 0, 0x40, 3, -bx(24, 5)},  {1, 0, 0, 40, 31.666666f},
    };
    for (const Case& c : cases) {
        SetUp();
        d->catch_partner = a;
        a->face = c.t_face;
        a->spd[0] = c.t_vx;
        d->routine_no[1] = c.mode;
        rec.kind = c.kind_bits;
        d->dm_angle = 24;
        d->dm_power = 5;
        catch_blow_spd_set(d);
        EXPECT_NEAR(d->blow_spd[0], c.x, 1e-3f) << int(c.t_face) << int(c.mode);
        EXPECT_NEAR(d->dm_push[0], c.t_face ? -push(5) : push(5), 1e-4f);
    }
}

// ---- the ground push -----------------------------------------------------------------------

TEST_F(Dm, SlidesStepAwayAndStand)
{
    struct Case {
        u8 power, hit_bits;
        u32 pose;
        s8 steps[6];
    } cases[] = {
        {2, 0x00, 3, {6, 5, 4, 4, 3, 2}},  {8, 0x00, 4, {6, 6, 6, 5, 5, 5}},
        {14, 0x00, 5, {8, 8, 8, 7, 7, 7}}, {2, 0x30, 2, {8, 8, 8, 7, 7, 7}},
        {2, 0x10, 0, {6, 5, 4, 4, 3, 2}},  {2, 0x08, 3, {11, 11, 9, 9, 7, 7}},
    };
    for (const Case& c : cases) {
        SetUp();
        hit(0, 24, c.power, 0, c.hit_bits);
        EXPECT_EQ(d->dm_kind, 0);
        expect_pose(c.pose, "ground pose");
        f32 x = 0.0f;
        for (int n = 0; n < 6; n++) {
            ASSERT_TRUE(in_damage()) << n;
            frame();
            x += c.steps[n] * X_UNIT;
            EXPECT_NEAR(d->pos[0], x, 1e-3f) << int(c.power) << " frame " << n;
        }
        EXPECT_FALSE(in_damage()) << "the pose has ended: back to neutral";
        EXPECT_EQ(d->act, ACT_STAND);
    }
}

TEST_F(Dm, AtTheEdgeBehindTheAttackerGivesWay)
{
    struct Case {
        const char* what;
        u8 d_wall, a_wall, kind_bits;
        bool handed;
    } cases[] = {
        {"the edge behind d", 1, 0, 0, true},
        {"the edge in front of d", 2, 0, 0, false},
        {"the record keeps the push", 1, 0, 0x80, false},
        {"the attacker at its own edge", 1, 2, 0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        hit(static_cast<u8>(0 | c.kind_bits), 24, 2);
        d->wall_hit = c.d_wall;
        a->wall_hit = c.a_wall;
        frame();
        frame();
        const f32 moved = 11 * X_UNIT;
        EXPECT_NEAR(d->pos[0], c.handed ? 0.0f : moved, 1e-3f) << c.what;
        EXPECT_NEAR(a->pos[0], c.handed ? -100.0f - moved : -100.0f, 1e-3f) << c.what;
    }
}

TEST_F(Dm, SpeedPushesSlowToAStop)
{
    // Turned away from an attacker facing +x: +push, slowing by 1.9791666 a frame.
    SetUp();
    d->dm_power = 5;
    hit_w(d)->face_at = 1;
    d->at_pl = a;
    hit_w(d)->dm_pl = a;
    dm_back_set(d, a);
    EXPECT_NEAR(d->spd[0], -push(5), 1e-4f);
    EXPECT_NEAR(d->acc[0], -1.9791666f, 1e-6f);
    f32 x = 0.0f, v = -push(5);
    while (v > 0.0f) {
        back_move_wall(d);
        x += v;
        v -= 1.9791666f;
        ASSERT_NEAR(d->pos[0], x, 1e-3f);
    }
    EXPECT_EQ(d->spd[0], 0.0f);
    EXPECT_EQ(d->acc[0], 0.0f);
    // The attacker's run joins the push; a pull makes the attacker unpushable for 3 frames.
    SetUp();
    a->spd[0] = 2.0f;
    d->dm_power = 5;
    hit_w(d)->face_at = 1;
    d->at_pl = a;
    dm_back_set(d, a);
    EXPECT_NEAR(d->spd[0], -push(5) + 2.0f, 1e-4f);
    SetUp();
    d->dm_power = 5;
    hit_w(a)->atck_flag = 0x10;
    d->at_pl = a;
    dm_back_set(d, a);
    EXPECT_NEAR(d->spd[0], push(5), 1e-4f) << "toward the attacker at -x";
    EXPECT_EQ(a->push_off, 3);
}

// ---- knock-outs and blows ------------------------------------------------------------------

TEST_F(Dm, KnockOutBlowFliesAHighArcAndLiesDown)
{
    d->vital = 0;
    hit_w(d)->face_at = 1;
    d->at_pl = a;
    hit_w(d)->dm_pl = a;
    dm_ko_set(d);
    EXPECT_EQ(d->routine_no[1], 3);
    EXPECT_EQ(d->act, ACT_DAMAGE);
    EXPECT_EQ(d->dm_kind, 2);
    EXPECT_EQ(d->dm_angle, 30);
    EXPECT_EQ(d->dm_power, 5);
    EXPECT_EQ(d->dm_no_recover, 1);
    EXPECT_EQ(d->posture, 2);
    expect_pose(10);
    // Angle 30 leans back toward -x; the attacker faced +x, so d flies toward +x.
    const f32 vx0 = -bx(30, 5), vy0 = by(30, 5);
    EXPECT_GT(vx0, 0.0f);
    EXPECT_NEAR(d->blow_spd[0], vx0, 1e-3f);
    EXPECT_NEAR(d->blow_spd[1], vy0, 1e-3f);
    f32 x = 0.0f, y = 0.0f, vy = vy0;
    int n = 0;
    bool fell = false;
    for (; n < 200 && d->posture != 3; n++) {
        frame();
        x += vx0;
        y += vy;
        vy += G;
        if (vy < 0.0f && !fell) {
            fell = true;
            expect_pose(22, "the fall pose of angle 30");
        }
        if (y <= 0.0f) break;
        ASSERT_NEAR(d->pos[0], x, 2e-3f) << n;
        ASSERT_NEAR(d->pos[1], y, 2e-3f) << n;
    }
    ASSERT_EQ(d->posture, 3) << "lying after the landing";
    EXPECT_EQ(d->pos[1], 0.0f);
    expect_pose(26);
    EXPECT_EQ(d->routine_no[2], 2);
    int m = 0;
    while (in_damage() && m++ < 10) frame();
    EXPECT_EQ(d->act, ACT_DOWN) << "no recovery: down when the pose ends";
}

TEST_F(Dm, KnockOutPowersAndAngles)
{
    struct Case {
        s32 power, angle;
        u8 kp, ka;
    } cases[] = {{12, 30, 12, 30}, {8, 30, 8, 30}, {0x15, 0x3E, 5, 30}, {5, 30, 5, 30}};
    for (const Case& c : cases) {
        SetUp();
        hit_w(d)->face_at = 1;
        d->at_pl = a;
        dm_ko_dir_set(d, c.power, c.angle);
        EXPECT_EQ(d->dm_power, c.kp);
        EXPECT_EQ(d->dm_angle, c.ka);
        EXPECT_NEAR(d->blow_spd[0], -bx(c.ka, c.kp), 1e-3f) << c.power;
        EXPECT_NEAR(d->blow_spd[1], by(c.ka, c.kp), 1e-3f) << c.power;
    }
    // The away knock-out of a thrown fighter: straight up at power 10, held for a frame.
    SetUp();
    hit_w(d)->face_at = 1;
    dm_ko_set3(d);
    EXPECT_EQ(d->dm_kind, 22);
    EXPECT_NEAR(d->blow_spd[0], 0.0f, 1e-4f);
    EXPECT_NEAR(d->blow_spd[1], by(0, 10), 1e-3f);
    EXPECT_EQ(d->catch_cnt, 1);
}

TEST_F(Dm, BlownIntoTheEdgeTheAttackerIsPushedBack)
{
    struct Case {
        const char* what;
        u8 angle, a_wall, stage_end;
        bool handed;
    } cases[] = {
        {"a level blow", 24, 0, 0, true},
        {"straight up", 0, 0, 0, false},
        {"nearly up", 1, 0, 0, false},
        {"nearly up, leaning back", 31, 0, 0, false},
        {"attacker at the far edge", 24, 2, 0, false},
        {"carried to the stage end", 24, 0, 1, false},
    };
    int stars = 0;
    for (const Case& c : cases) {
        SetUp();
        // Off the floor: a level blow has no rise (the console's sine of a half turn is 0),
        // and from the floor it would land on its second frame.
        d->pos[1] = d->floor_y + 100.0f;
        hit(2, c.angle, 5);
        d->wall_hit = 1;
        a->wall_hit = c.a_wall;
        d->stage_end_flag = c.stage_end;
        frame();
        const f32 p1 = -push(5) - 1.9791666f;
        EXPECT_NEAR(a->pos[0], c.handed ? -100.0f - p1 : -100.0f, 1e-3f) << c.what;
        frame();
        EXPECT_NEAR(a->pos[0], c.handed ? -100.0f - p1 - (p1 - 1.9791666f) : -100.0f, 1e-3f)
            << c.what;
        EXPECT_EQ(d->wall_flag, 1) << c.what;
        stars = ef_wall_stars();
    }
    EXPECT_GE(stars, 1) << "the wall dust of the last blow";
}

TEST_F(Dm, RecoverableBlowRecoversInTheAirOnceItsDelayHasRun)
{
    // Power 15 at angle 30: a long flight; recovery once 16 frames have passed and the fall
    // is faster than -12.857142.
    hit(1, 30, 15);
    EXPECT_EQ(d->dm_kind, 1);
    EXPECT_EQ(d->recover_cnt, 16);
    EXPECT_EQ(d->ukemi, 120);
    f32 vy = d->blow_spd[1];
    int n = 0, expect_n = -1;
    for (int k = 0; k < 200; k++) {
        vy += G;
        if (k >= 16 && vy < -12.857142f) {
            expect_n = k;
            break;
        }
    }
    ASSERT_GT(expect_n, 16);
    while (in_damage() && n < 200) {
        frame();
        n++;
    }
    EXPECT_EQ(n - 1, expect_n);
    EXPECT_EQ(d->act, ACT_AIR_RECOVER);
}

TEST_F(Dm, LaunchShowsPose17AndLandsLying)
{
    hit(8, 28, 4);
    EXPECT_EQ(d->dm_kind, 8);
    expect_pose(3, "the ground pose first");
    frame();
    expect_pose(17, "the launch pose once the work timer runs out");
    int n = 0;
    while (d->posture != 3 && n++ < 200) frame();
    expect_pose(26);
}

// ---- the other reactions -------------------------------------------------------------------

TEST_F(Dm, FreezeHoldsByElement)
{
    struct Case {
        u8 hit_bits;
        int hold; // frames after the slide
    } cases[] = {{0x05, 2}, {0x00, 120}};
    for (const Case& c : cases) {
        SetUp();
        hit(9, 24, 5, 0, c.hit_bits);
        EXPECT_EQ(d->dm_kind, 9);
        expect_pose(0);
        int slide = 0;
        while (d->spd[0] != 0.0f || slide == 0) {
            frame();
            slide++;
            ASSERT_LT(slide, 20);
        }
        EXPECT_EQ(slide, 9) << "16.67 slowing by 1.979 a frame";
        EXPECT_EQ(d->dizzy_time, c.hold);
        int n = 0;
        while (in_damage() && n < 200) {
            frame();
            n++;
        }
        EXPECT_EQ(n, c.hold) << int(c.hit_bits);
        EXPECT_EQ(d->atck_lock, 8);
    }
    // Mashing the stun off ends the freeze at once.
    SetUp();
    hit(9, 24, 5);
    while (d->routine_no[2] != 2) frame();
    frame();
    EXPECT_TRUE(in_damage());
    d->stun = 0;
    frame();
    EXPECT_FALSE(in_damage());
}

TEST_F(Dm, LyingHitBouncesAndRisesOrStaysDown)
{
    struct Case {
        u16 flags;
        f32 vx;
        u8 act;
    } cases[] = {{0x0000, 10.833333f, ACT_GET_UP}, {0x0800, 0.0f, ACT_DOWN}};
    for (const Case& c : cases) {
        SetUp();
        d->posture = 3;
        d->face = 1; // lying facing away: the hit turns it to the attacker
        hit(1, 24, 5, c.flags);
        EXPECT_EQ(d->dm_kind, 24);
        expect_pose(13);
        f32 x = 0.0f, y = 0.0f, vx = c.vx, vy = 17.142857f;
        int n = 0;
        for (; n < 100 && in_damage(); n++) {
            frame();
            if (!in_damage()) break;
            EXPECT_EQ(d->face, 0);
            x += vx;
            if (vx != 0.0f) vx -= 0.3125f;
            y += vy;
            vy -= 1.6071428f;
            ASSERT_NEAR(d->pos[0], x, 1e-3f) << n;
            ASSERT_NEAR(d->pos[1], y, 1e-3f) << n;
        }
        EXPECT_EQ(d->act, c.act) << c.flags;
        EXPECT_EQ(d->pos[1], 0.0f);
        EXPECT_EQ(n, 22) << "17.142857 up against 1.6071428: the floor on frame 23";
    }
}

TEST_F(Dm, TripFallsOnTheSpotAndLiesDown)
{
    for (u8 ukemi : {0, 0xFF}) {
        SetUp();
        hit(4);
        EXPECT_EQ(d->dm_kind, 4);
        expect_pose(9);
        f32 y = 0.0f, vy = 8.571428f;
        int n = 0, land = 0;
        while (d->posture != 3 && n < 50) {
            frame();
            y += vy;
            vy -= 1.0714285f;
            n++;
            if (y > 0.0f) {
                ASSERT_NEAR(d->pos[1], y, 1e-3f) << n;
            } else if (!land) {
                land = n;
            }
        }
        EXPECT_EQ(n, land) << "lying on the frame it reaches the floor";
        EXPECT_GE(n, 17);
        EXPECT_EQ(d->pos[0], 0.0f);
        d->ukemi = ukemi == 0 ? 120 : 0xFF;
        int m = 0;
        while (in_damage() && m++ < 10) frame();
        EXPECT_EQ(d->act, ukemi ? ACT_GET_UP : ACT_DOWN);
    }
}

TEST_F(Dm, BounceLandsTwice)
{
    hit(11, 24, 5);
    EXPECT_EQ(d->dm_kind, 11);
    expect_pose(29);
    int n = 0;
    while (d->routine_no[2] != 2 && n++ < 100) frame();
    EXPECT_EQ(d->posture, 2);
    EXPECT_GT(d->spd[1], 0.0f) << "bounced up at half the landing speed";
    while (d->posture != 3 && n++ < 200) frame();
    expect_pose(26);
    while (in_damage() && n++ < 220) frame();
    EXPECT_EQ(d->act, ACT_DOWN);
}

TEST_F(Dm, ShockSparksThenBlowsOff)
{
    /* The count is strength x 4 + 3, the strength taken from the attacking work; the struck
       fighter's own last strength plays no part. */
    struct Row {
        u8 attacker, own;
        int sparks;
    } rows[] = {{1, 0, 7}, {0, 1, 3}};
    for (const Row& r : rows) {
        SetUp();
        a->sw_lv = r.attacker;
        d->sw_lv = r.own;
        hit(15);
        EXPECT_EQ(d->dm_kind, 15);
        EXPECT_EQ(d->elem_now, 5);
        int sparks_at[8], k = 0, n = 0;
        for (; n < 100 && d->dm_kind == 15; n++) {
            /* A spark lowers the count left; the first comes in the frame that sets it. */
            const u32 before = d->routine_no[2] != 0 ? d->dm_spark_cnt : 0x100u;
            frame();
            if (d->dm_spark_cnt < before && k < 8) sparks_at[k++] = n;
        }
        ASSERT_EQ(k, r.sparks) << "attacker's strength " << int(r.attacker);
        for (int i = 0; i < k; i++) EXPECT_EQ(sparks_at[i], 3 * i);
        EXPECT_EQ(n - 1, 3 * (k - 1) + 10) << "the last interval is 10 frames";
        EXPECT_EQ(d->dm_kind, 2);
        EXPECT_EQ(d->dm_angle, 30);
    }
}

TEST_F(Dm, HoldEndsOnTimeOrKnocksOutWhenTheAttackerIsHit)
{
    hit(5);
    int n = 0;
    while (in_damage() && n++ < 100) frame();
    EXPECT_EQ(n, 60);
    EXPECT_EQ(d->act, ACT_STAND);
    SetUp();
    hit(5);
    frame();
    a->routine_no[1] = 3;
    frame();
    EXPECT_EQ(d->dm_kind, 2);
    EXPECT_EQ(d->dm_power, 5);
}

TEST_F(Dm, DizzyFallsThenStaggers)
{
    hit(16);
    expect_pose(26);
    EXPECT_EQ(d->stun_res, 80);
    for (int n = 0; n < 15; n++) frame();
    EXPECT_EQ(d->anim_set, 13) << "the fall lasts 16 frames";
    frame();
    EXPECT_EQ(d->anim_set, 17);
    EXPECT_EQ(d->anim_no, 0);
    int m = 0;
    while (in_damage() && m++ < 10) frame();
    EXPECT_EQ(d->act, ACT_DIZZY);
}

TEST_F(Dm, SnapbackLeavesTheScreenAndCallsThePartner)
{
    a->strength = 2;
    d->face = 0;
    vs_sys_work.members[d->side & 1] = 1;
    hit(12, 24, 15);
    ASSERT_EQ(d->dm_kind, 12);
    int n = 0;
    while (d->routine_no[2] != 4 && n++ < 400) frame();
    ASSERT_EQ(d->routine_no[2], 4) << "hidden off the camera";
    EXPECT_GT(std::fabs(d->pos[0]), 460.0f);
    EXPECT_EQ(d->disp_on, 0);
    int m = 0;
    while (d->change != 9 && m++ < 100) frame();
    EXPECT_EQ(m, 30);
    EXPECT_EQ(d->partner_no, 2);
    EXPECT_EQ(d->partner_busy, 300);
}

TEST_F(Dm, CurseHidesTheFighterThenGivesItBack)
{
    d->sw_now = 0x0360;
    hit(20, 24, 5);
    ASSERT_EQ(d->dm_kind, 20);
    int forms = 0;
    for (const Work* w = work_top[1]; w; w = w->next)
        if (w->obj_id == 0x0404 && w->owner.get() == d) forms++;
    EXPECT_EQ(forms, 1) << "the curse form";
    EXPECT_EQ(d->disp_on, 0);
    EXPECT_EQ(d->sw_now, 0) << "the input words are cleared";
    int n = 0;
    while (d->routine_no[2] != 1 && n < 100) {
        frame();
        n++;
    }
    ASSERT_EQ(d->routine_no[2], 1) << "landed: standing";
    EXPECT_EQ(d->disp_on, 0);
    // Up and forward held: the forward jump, toward the attacker it now faces.
    d->sw_mnow = 0x2000 | SW_FORWARD;
    frame();
    n++;
    EXPECT_EQ(d->face, 0);
    EXPECT_EQ(d->jump_dir, 0);
    EXPECT_NEAR(d->spd[0], -704.0f * X_UNIT / 256.0f, 1e-4f);
    EXPECT_NEAR(d->spd[1], 2176.0f * (15.0f / 7.0f) / 256.0f, 1e-4f);
    d->sw_mnow = 0;
    const f32 x = d->pos[0];
    frame();
    n++;
    EXPECT_NEAR(d->pos[0], x - 704.0f * X_UNIT / 256.0f, 1e-4f);
    while (in_damage() && n < 400) {
        frame();
        n++;
    }
    EXPECT_EQ(n, 301) << "300 frames hidden, shown again on the next";
    EXPECT_EQ(d->disp_on, 1);
}

TEST_F(Dm, SlamWaitsOnTheFloorThenFlies)
{
    for (u8 kind : {17, 18}) {
        SetUp();
        hit(kind, 28, 5);
        EXPECT_EQ(d->dm_kind, kind);
        EXPECT_EQ(d->dm_no_recover, kind == 18);
        EXPECT_EQ(d->posture, 3);
        expect_pose(26);
        EXPECT_EQ(ef_land_dusts(), 1);
        for (int n = 0; n < 3; n++) {
            frame();
            EXPECT_EQ(d->pos[1], 0.0f) << n;
        }
        frame();
        expect_pose(16 + (4 + 2) / 4, "the blow pose of angle 28");
        EXPECT_NEAR(d->pos[1], by(28, 5), 1e-3f) << "the blow starts on the fourth frame";
        EXPECT_NEAR(d->pos[0], -bx(28, 5), 1e-3f);
    }
}

TEST_F(Dm, AwayBlowStaysNearTheCamera)
{
    hit(10, 28, 15);
    EXPECT_EQ(d->dm_kind, 10);
    EXPECT_EQ(d->dm_no_recover, 1);
    expect_pose(28);
    scr_work.target[0] = 100.0f;
    int n = 0;
    bool fell = false;
    while (d->routine_no[2] != 2 && n++ < 200) {
        frame();
        EXPECT_EQ(d->wall_off, 2);
        EXPECT_LE(d->pos[0], 385.0f);
        if (!fell && d->spd[1] < 0.0f && d->routine_no[2] == 1) {
            fell = true;
            expect_pose(29, "once falling");
        }
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(d->pos[0], 385.0f) << "held at the camera's x + 285";
    expect_pose(26);
    EXPECT_EQ(d->posture, 3);
}

TEST_F(Dm, LaunchToDizzyRisesUnhittableThenRecovers)
{
    hit(3);
    EXPECT_EQ(d->dm_kind, 3);
    EXPECT_EQ(d->dizzy_mark, 0xFF);
    expect_pose(28);
    f32 x = 0.0f, y = 0.0f, vy = 38.571426f;
    int n = 0;
    while (in_damage() && n < 100) {
        d->strike_safe = 0; // made unhittable again each frame
        frame();
        n++;
        x += 5.0f;
        y += vy;
        vy += -0.9375f;
        EXPECT_EQ(d->strike_safe, 2);
        ASSERT_NEAR(d->pos[0], x, 1e-3f) << n;
        ASSERT_NEAR(d->pos[1], y, 1e-3f) << n;
        if (vy >= 0.0f) {
            ASSERT_TRUE(in_damage()) << n;
        }
    }
    EXPECT_LT(vy, 0.0f);
    EXPECT_EQ(n, 42) << "the first frame falling";
    EXPECT_EQ(d->act, ACT_AIR_RECOVER);
}

TEST_F(Dm, SandbagHoldsItsPoseForTheRecordsDelay)
{
    d->dm_recover_delay = 12;
    hit(19);
    EXPECT_EQ(d->dm_kind, 19);
    const u8 anim = d->anim_no;
    const u8 time = d->frame.time;
    int n = 0;
    while (in_damage() && n < 100) {
        frame();
        n++;
        if (in_damage()) {
            EXPECT_EQ(d->frame.time, time) << "the pose does not advance";
            EXPECT_EQ(d->anim_no, anim);
        }
    }
    EXPECT_EQ(n, 12);
    EXPECT_EQ(d->act, ACT_STAND);
    // Without vitality the sandbag is knocked out at once.
    SetUp();
    d->vital = 0;
    hit(19);
    EXPECT_EQ(d->dm_kind, 2);
    EXPECT_EQ(d->dm_angle, 30);
}

TEST_F(Dm, ElementEffectsStartTheirStatus)
{
    struct Case {
        u16 flags;
        u8 hit_bits;
        const char* status; // null: none
    } cases[] = {
        {0, 1, "dm00_02_set"}, {0, 2, "dm00_03_set"},   {0, 3, "dm00_04_set"},
        {0, 6, "dm00_07_set"}, {0, 4, nullptr},         {0, 5, nullptr},
        {0, 7, nullptr},       {0x8, 2, "dm00_02_set"}, {0x3, 1, "dm00_04_set"},
    };
    for (const Case& c : cases) {
        SetUp();
        hit(0, 24, 5, c.flags, c.hit_bits);
        if (c.status) {
            EXPECT_EQ(ef_statuses(c.status), 1) << c.flags << " " << int(c.hit_bits);
            EXPECT_EQ(d->elem_rep, 1) << "the status counts itself on the fighter";
        }
        if (!c.status) {
            EXPECT_EQ(d->elem_now, 0);
        }
    }
    // The same effect again starts no status once four have been started.
    SetUp();
    d->elem_old = 1;
    d->elem_rep = 4;
    hit(0, 24, 5, 0, 1);
    EXPECT_EQ(ef_statuses("dm00_02_set"), 0);
    d->elem_old = 2;
    hit(0, 24, 5, 0, 1);
    EXPECT_EQ(ef_statuses("dm00_02_set"), 1);
}

} // namespace
} // namespace home

namespace home {
namespace {
// Every power step of the blow and of the ground push, against the rules' tables.
TEST_F(Dm, EveryPowerStepBlowsAndPushes)
{
    for (int power = 0; power < 16; power++) {
        f32 v[2];
        dm_spd_get(v, 24, power);
        EXPECT_NEAR(v[0], bx(24, power), 1e-3f) << power;
        EXPECT_NEAR(v[1], by(24, power), 1e-3f) << power;
        SetUp();
        d->dm_power = (u8)power;
        rec.flags = 0x04; // no weight difference
        hit_w(d)->face_at = 1;
        d->at_pl = a;
        dm_back_set(d, a);
        // The push joins the x limit of a blow (the last step's 33.3 is held at 31.67).
        EXPECT_NEAR(d->spd[0], std::min(-push(power), 31.666666f), 1e-4f) << power;
    }
}

TEST_F(Dm, BlowAndPushEdges)
{
    // Straight up: the attacker's run does not join a blow with no sideways speed.
    SetUp();
    a->spd[0] = 3.0f;
    hit(1, 0, 5);
    EXPECT_EQ(d->blow_spd[0], 0.0f);
    // Flag 0x20 with the attacker behind d, both facing +x: toward d's own back, -x.
    SetUp();
    d->face = 1;
    hit(1, 24, 5, 0x20);
    EXPECT_NEAR(d->blow_spd[0], bx(24, 5), 1e-3f);
    SetUp();
    d->face = 1;
    d->dm_power = 5;
    rec.flags = 0x04;
    hit_w(d)->face_at = 1;
    hit_w(a)->atck_flag = 0x20;
    d->at_pl = a;
    dm_back_set(d, a);
    EXPECT_NEAR(d->spd[0], push(5), 1e-4f) << "the ground push toward d's own back";
    // ... and the slide's steps likewise.
    SetUp();
    d->face = 1;
    hit(0, 24, 2, 0x20);
    frame();
    EXPECT_NEAR(d->pos[0], -6 * X_UNIT, 1e-3f);
    // The push component slows to 0 and stays there once its sign would turn.
    SetUp();
    hit(1, 24, 5);
    d->wall_hit = 0;
    const f32 start = d->dm_push[0];
    ASSERT_GT(start, 0.0f);
    for (int n = 0; n < 20; n++) {
        dm_blow_move(d);
        EXPECT_GE(d->dm_push[0], 0.0f) << n;
    }
    EXPECT_EQ(d->dm_push[0], 0.0f);
    EXPECT_EQ(d->dm_push[1], 0.0f);
}

TEST_F(Dm, GroundAndAirHitPoses)
{
    struct Case {
        u8 posture, power, hit_bits;
        u32 pose;
    } cases[] = {
        {0, 4, 0x00, 3}, {0, 5, 0x00, 4}, {0, 11, 0x00, 4}, {0, 12, 0x00, 5}, {1, 2, 0x00, 6},
        {1, 8, 0x00, 7}, {1, 2, 0x30, 8}, {0, 2, 0xA0, 4},  {1, 14, 0x80, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        d->posture = c.posture;
        hit(0, 24, c.power, 0, c.hit_bits);
        expect_pose(c.pose, (std::to_string(c.posture) + " " + std::to_string(c.power) + " " +
                             std::to_string(c.hit_bits))
                                .c_str());
    }
    // An air hit holds its pose 10 frames (the work timer), then the blow pose.
    SetUp();
    d->posture = 2;
    d->pos[1] = 200.0f;
    hit(1, 30, 5);
    expect_pose(12);
    for (int n = 0; n < 8; n++) {
        frame();
        expect_pose(12, std::to_string(n).c_str());
    }
    frame();
    expect_pose(17, "the blow pose of angle 30");
}

TEST_F(Dm, BlowSetUpsClearTheSuperJumpAndSetTheRecovery)
{
    struct Case {
        u8 kind;
        u8 ukemi;
    } cases[] = {{1, 120}, {2, 120}, {4, 120}, {7, 120}, {10, 120}, {15, 120}, {17, 120}, {21, 0}};
    for (const Case& c : cases) {
        SetUp();
        d->eng_com[ENG_SJUMP].phase = 1;
        d->eng_com[ENG_SJUMP].timer = 9;
        hit(c.kind);
        EXPECT_EQ(d->eng_com[ENG_SJUMP].phase, 0) << int(c.kind);
        EXPECT_EQ(d->ukemi, c.ukemi) << int(c.kind);
    }
}

TEST_F(Dm, AirComboFinisherAndTheStageEndKnock)
{
    struct Case {
        const char* what;
        u8 sjump, combo_kind, combo_cnt, angle;
        u8 kind, power, angle_after, stage_end, finish;
    } cases[] = {
        {"an air combo's finisher", 1, 1, 2, 30, 2, 12, 27, 1, 1},
        {"a low angle is kept", 1, 1, 2, 20, 2, 12, 20, 1, 1},
        {"one hit is no combo", 1, 1, 1, 30, 1, 5, 30, 0, 0},
        {"not in a super jump", 0, 1, 2, 30, 1, 5, 30, 0, 0},
        {"not qualified", 1, 0, 2, 30, 1, 5, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        d->posture = 2;
        d->pos[1] = 200.0f;
        a->posture = 2;
        a->pos[1] = 200.0f;
        a->sjump = c.sjump;
        a->combo_kind = c.combo_kind;
        a->combo_cnt = c.combo_cnt;
        rec.flags = 0x80;
        hit(1, c.angle, 5);
        EXPECT_EQ(d->dm_kind, c.kind) << c.what;
        EXPECT_EQ(d->dm_power, c.power) << c.what;
        EXPECT_EQ(d->dm_angle, c.angle_after) << c.what;
        EXPECT_EQ(d->stage_end_flag, c.stage_end) << c.what;
        EXPECT_EQ(a->air_finish, c.finish) << c.what;
    }
    // Record byte 1 bit 0x20: the stage-end knock is set, or cleared on both when the
    // attacker already carries it.
    for (u8 carried : {0, 1}) {
        SetUp();
        a->stage_end_flag = carried;
        hit(2 | 0x20);
        EXPECT_EQ(d->stage_end_flag, carried ? 0 : 1) << int(carried);
        EXPECT_EQ(a->stage_end_flag, 0) << int(carried);
    }
}
} // namespace
} // namespace home

namespace home {
namespace {
TEST_F(Dm, FreezeStunsAndTheAirFreezeBounces)
{
    // After the slide: stun 60 and at most 120 frames, unless the hit is of element 5.
    hit(9, 24, 5);
    while (d->routine_no[2] != 2) frame();
    EXPECT_EQ(d->stun, 60);
    EXPECT_EQ(d->dizzy_time, 120);
    // In the air: the first landing bounces at half the speed, at least 4.285714; the second
    // stands, with the short stun after the freezing characters 0x09 and 0x2C.
    struct Case {
        f32 y;
        u8 kind;
        u8 stun, hold;
    } cases[] = {{300.0f, 0x00, 60, 120},
                 {5.0f, 0x00, 60, 120},
                 {300.0f, 0x09, 1, 48},
                 {300.0f, 0x2C, 1, 48}};
    for (const Case& c : cases) {
        SetUp();
        a->kind = c.kind;
        d->posture = 2;
        d->pos[1] = c.y;
        hit(9, 24, 5);
        ASSERT_EQ(d->dm_kind, 23);
        int n = 0;
        f32 v = 0.0f;
        while (d->routine_no[2] < 2 && n++ < 200) {
            v = d->spd[1] + d->acc[1];
            frame();
        }
        ASSERT_EQ(d->routine_no[2], 2);
        EXPECT_NEAR(d->spd[1], std::max(-0.5f * v, 4.285714f), 1e-3f) << c.y;
        while (d->routine_no[2] < 3 && n++ < 300) frame();
        ASSERT_EQ(d->routine_no[2], 3);
        EXPECT_EQ(d->posture, 0);
        EXPECT_EQ(d->stun, c.stun) << int(c.kind);
        EXPECT_EQ(d->dizzy_time, c.hold) << int(c.kind);
    }
}

TEST_F(Dm, DownPhaseRisesOnlyWithVitalityAndOffTheStageEnd)
{
    struct Case {
        s16 vital;
        u8 stage_end;
        u8 act;
    } cases[] = {{144, 0, ACT_GET_UP}, {0, 0, ACT_DOWN}, {144, 1, ACT_DOWN}};
    for (const Case& c : cases) {
        SetUp();
        hit(4);
        while (d->posture != 3) frame();
        d->ukemi = 0xFF;
        d->vital = c.vital;
        d->stage_end_flag = c.stage_end;
        int m = 0;
        while (in_damage() && m++ < 10) frame();
        EXPECT_EQ(d->act, c.act) << c.vital << " " << int(c.stage_end);
    }
}

TEST_F(Dm, LyingHitPushTurnsBeyondTheAttacker)
{
    // The set-up's push: the stored attacker facing is taken inverted when d lies more than
    // 23.333332 past the attacker on the side of its back.
    struct Case {
        f32 x;
        u8 stun_res;
        f32 vx;
        u8 stun_res_after;
    } cases[] = {{0.0f, 0, push(5), 1},
                 {-110.0f, 5, -push(5), 5},
                 {-77.0f, 0, -push(5), 1},
                 {-76.5f, 0, push(5), 1}};
    for (const Case& c : cases) {
        SetUp();
        d->posture = 3;
        d->pos[0] = c.x;
        d->stun_res = c.stun_res;
        rec.flags = 0x04;
        hit(1, 24, 5, 0x0800);
        EXPECT_NEAR(d->spd[0], c.vx, 1e-3f) << c.x;
        EXPECT_EQ(hit_w(d)->face_at, 1) << "the stored facing is kept";
        EXPECT_EQ(d->stun_res, c.stun_res_after);
    }
    // Without the quick rise it lands in place with dust; with it, it rises toward its back.
    for (u16 flags : {0x0800, 0x0000}) {
        SetUp();
        d->posture = 3;
        hit(1, 24, 5, flags);
        const int dusts = ef_land_dusts();
        int n = 0;
        while (in_damage() && n++ < 100) frame();
        EXPECT_EQ(ef_land_dusts() - dusts, flags ? 1 : 0) << flags;
    }
}

TEST_F(Dm, KnockOutResetsTheFightersLook)
{
    d->wall_flag = 1;
    d->disp_on = 0;
    for (int i = 0; i < 3; i++) d->scale[i] = 2.0f, d->base_scale[i] = 1.0f;
    hit_w(d)->face_at = 1;
    d->at_pl = a;
    hit_w(d)->dm_pl = a;
    a->spd[0] = 3.0f;
    rec.kind = 0x40; // fixed speeds: the attacker's run does not join
    dm_ko_set(d);
    EXPECT_EQ(d->wall_flag, 0);
    EXPECT_EQ(d->disp_on, 1);
    for (int i = 0; i < 3; i++) EXPECT_EQ(d->scale[i], 1.0f);
    EXPECT_NEAR(d->blow_spd[0], -bx(30, 5), 1e-3f);
    SetUp();
    hit_w(d)->face_at = 1;
    d->at_pl = a;
    hit_w(d)->dm_pl = a;
    a->spd[0] = 3.0f;
    dm_ko_set(d);
    EXPECT_NEAR(d->blow_spd[0], -bx(30, 5) + 3.0f, 1e-3f);
    // A held fighter without vitality is knocked out at once; a sandbag when its attacker is
    // hit.
    SetUp();
    d->vital = 0;
    hit(5);
    EXPECT_EQ(d->dm_kind, 2);
    SetUp();
    hit(19);
    a->routine_no[1] = 3;
    frame();
    EXPECT_EQ(d->dm_kind, 2);
    // A knocked-out fighter that touched the screen edge is unhittable while the fight runs.
    SetUp();
    d->vital = 0;
    d->pos[1] = 100.0f;
    hit(2, 24, 5);
    d->wall_hit = 1;
    frame();
    d->strike_safe = 0;
    frame();
    EXPECT_EQ(d->strike_safe, 2);
}

TEST_F(Dm, SnapbackLandingAndItsWaits)
{
    a->strength = 2;
    d->stage_end_flag = 1;
    hit(12, 24, 15);
    ASSERT_EQ(d->dm_kind, 12);
    EXPECT_EQ(d->stage_end_flag, 0);
    int n = 0;
    while (d->routine_no[2] < 2 && n++ < 200) frame();
    ASSERT_EQ(d->routine_no[2], 2);
    EXPECT_NEAR(d->spd[1], 10.714285f, 1e-4f);
    EXPECT_EQ(std::fabs(d->spd[0]), 10.0f);
    EXPECT_EQ(d->acc[0], 0.0f);
    EXPECT_EQ(d->posture, 3);
    expect_pose(13);
    EXPECT_EQ(d->push_off, 2);
    while (d->routine_no[2] == 2 && n++ < 300) frame();
    expect_pose(34, "out, once the down pose ends");
    // Off the camera, the point member waits for the team lock and for being the only one.
    struct Case {
        u8 team_lock, members;
        bool changes;
    } cases[] = {{0, 1, true}, {1, 1, false}, {0, 2, false}};
    for (const Case& c : cases) {
        SetUp();
        a->strength = 2;
        hit(12, 24, 15);
        int m = 0;
        while (d->routine_no[2] != 4 && m++ < 400) frame();
        ASSERT_EQ(d->routine_no[2], 4);
        d->team_lock = c.team_lock;
        vs_sys_work.members[d->side & 1] = c.members;
        for (int k = 0; k < 40; k++) frame();
        EXPECT_EQ(d->change == 9, c.changes) << int(c.team_lock) << " " << int(c.members);
    }
}

TEST_F(Dm, BounceHalvesItsLandingSpeed)
{
    d->pos[1] = 100.0f;
    hit(11, 24, 5);
    frame();
    EXPECT_FLOAT_EQ(d->acc[1], -1.4732143f) << "the bounce's heavier fall";
    int n = 0;
    f32 v = 0.0f;
    while (d->routine_no[2] != 2 && n++ < 100) {
        v = d->spd[1] + d->acc[1];
        frame();
    }
    EXPECT_NEAR(d->spd[1], -0.5f * v, 1e-3f);
    expect_pose(28, "the bounce");
    frame();
    expect_pose(29, "rising");
    // A slam counts its recovery from the record's delay, else 16.
    for (u8 delay : {0, 7}) {
        SetUp();
        d->dm_recover_delay = delay;
        hit(17, 28, 5);
        EXPECT_EQ(d->recover_cnt, delay ? delay : 16);
    }
}

TEST_F(Dm, CurseJumpsStraightAndBack)
{
    struct Case {
        u16 lever;
        s8 jump_dir;
        f32 vx;
    } cases[] = {{0x2000, -1, 0.0f}, {0x2000 | SW_BACK, 1, 512.0f * X_UNIT / 256.0f}};
    for (const Case& c : cases) {
        SetUp();
        hit(20, 24, 5);
        int n = 0;
        while (d->routine_no[2] != 1 && n++ < 100) frame();
        ASSERT_EQ(d->routine_no[2], 1);
        d->sw_mnow = c.lever;
        frame();
        EXPECT_EQ(d->jump_dir, c.jump_dir);
        EXPECT_NEAR(d->spd[0], c.vx, 1e-4f);
        EXPECT_NEAR(d->spd[1], 2176.0f * (15.0f / 7.0f) / 256.0f, 1e-4f);
    }
    // An attack on the ground lasts 40 frames.
    SetUp();
    hit(20, 24, 5);
    int n = 0;
    while (d->routine_no[2] != 1 && n++ < 100) frame();
    frame(); // standing
    d->sw_new = 0x0200;
    frame();
    d->sw_new = 0;
    ASSERT_EQ(d->routine_no[2], 4);
    int k = 0;
    while (d->routine_no[2] == 4 && k++ < 100) frame();
    EXPECT_EQ(k, 40);
    // Past the fight the curse ends at once.
    SetUp();
    hit(20, 24, 5);
    vs_sys_work.state = 5;
    frame();
    EXPECT_EQ(d->disp_on, 1);
}
} // namespace
} // namespace home
