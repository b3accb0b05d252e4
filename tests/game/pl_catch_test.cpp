// Throws on two hand-built fighters: the binds and the hand-over, the hold's release, the
// two escape windows frame by frame, the 21 thrown states (landing frame, damage and the
// effects they start) and the wait state whose two counters end apart.
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "tests/game/ef_probe.h"
#include "tests/game/fighter_rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace home {
namespace {

enum : u16 { LEFT = 0x0800, RIGHT = 0x0400, HP = 0x0100, HK = 0x0020, LP = 0x0200 };
constexpr u8 THROW_NO = 5;
constexpr u8 DAMAGE = 20;
// The throw's angle: 31 steps of 11.25 degrees, a steep arc away from the thrower that
// comes down short of the screen edge.
constexpr u8 ANGLE = 31;
constexpr u8 POWER = 6; // raised to 11 by a throw hit other than the second form
// A victim at 19 vitality or less takes 20/32 of the damage: 12 of 20, all it has left.
constexpr s16 KO_VITAL = DAMAGE * 20 / 32;

// The thrower's hold: it keeps the throw each frame and launches on the chosen call.
int hold_calls, catch_set_calls, launch_at;
u8 launch_kind;
bool hold_keeps; // the thrower's code sets its hold again each frame
void hold_fn(PlayerWork* t, PlayerWork* v)
{
    ++hold_calls;
    if (hold_keeps) t->throwing = 1;
    if (hold_calls == launch_at) v->throw_kind = launch_kind;
}
void catch_set_fn(PlayerWork*, PlayerWork*)
{
    ++catch_set_calls;
}

struct Catch : FighterRig {
    void SetUp() override
    {
        rig_setup(18, true);
        // Animations of 15 frames: the lying pose outlasts the landing window.
        PlDatOpts opts;
        opts.anim_sets = 18;
        opts.anims = 34;
        opts.frames = 5;
        dat = build_pl_dat(opts);
        p = fighter(0, -100.0f, 1);
        o = fighter(1, -20.0f, 0);
        p->opp = o;
        o->opp = p;
        vs_sys_work.team[0] = p;
        vs_sys_work.team[3] = o;
        // Normal damage setting and even handicaps: on character 0x00 (defence 32/32) at
        // full vitality a throw does its record's damage.
        sys_work.damage_level = 1;
        sys_work.training = 0;
        p->handicap = o->handicap = 2;
        pl_tbl_buff[0].slot[PLT_HOLD] = reinterpret_cast<void (*)()>(&hold_fn);
        pl_tbl_buff[0].slot[PLT_CATCH_SET] = reinterpret_cast<void (*)()>(&catch_set_fn);
        hold_calls = catch_set_calls = 0;
        hold_keeps = true;
        launch_at = 1000;
        n = 0;
        touch = -1;
        left = {2, ACT_CAUGHT};
        fx.clear();
        last_fx.clear();
        p->routine_no[0] = o->routine_no[0] = 1;
        // The throw's attack record in the thrower's table.
        AttackRecord r{};
        r.damage = DAMAGE;
        r.angle = ANGLE;
        r.power = POWER;
        r.air_recover = 250;
        record(r);
        o->atck_no = THROW_NO;
    }
    void record(const AttackRecord& r)
    {
        memcpy(p->atck_tbl.get() + THROW_NO * sizeof(AttackRecord), &r, sizeof r);
    }
    // The throw connects during the thrower's move; the victim moves once more at once.
    void bind()
    {
        pl_catch_set(p, o);
        player_move(o);
        n = 0;
    }
    void frame()
    {
        ++n;
        player_move(p);
        player_move(o);
    }
    // The victim's input as its pad gives it.
    void pad(u16 w) { o->sw_raw = w; }
    // Runs frames, noting while the victim is thrown the frame of each effect call and of
    // the touch-down, and its mode and action once it leaves the thrown mode.
    void run(int frames)
    {
        for (int i = 0; i < frames; i++) {
            const bool thrown = o->routine_no[1] == 2;
            const bool air = o->pos[1] > o->floor_y;
            const int before = ef_call_cnt;
            EfSeen seen;
            seen.take();
            frame();
            if (thrown) {
                for (int k = before; k < ef_call_cnt; k++) fx.emplace_back(n, ef_calls[k].name);
                for (const std::string& e : seen.fresh()) fx.emplace_back(n, e);
            }
            last_fx.clear();
            for (int k = before; k < ef_call_cnt; k++) last_fx.push_back(ef_calls[k].name);
            for (const std::string& e : seen.fresh()) last_fx.push_back(e);
            if (!thrown) continue;
            if (air && o->pos[1] <= o->floor_y && touch < 0) touch = n;
            if (o->routine_no[1] != 2) left = {o->routine_no[1], o->act};
        }
    }
    // The effects made while the victim was thrown, from the from-th on: the recorded
    // calls, then the objects made, of each frame.
    std::vector<std::pair<int, std::string>> effects(size_t from = 0) const
    {
        return {fx.begin() + (long)std::min(from, fx.size()), fx.end()};
    }
    // The last effect made in the last frame run.
    std::string last_effect() const { return last_fx.empty() ? "" : last_fx.back(); }
    std::pair<int, int> left{2, ACT_CAUGHT};
    int n = 0;
    int touch = -1;
    std::vector<std::pair<int, std::string>> fx;
    std::vector<std::string> last_fx;
};

// The launch of a blow at angle steps of 11.25 degrees from straight up (8 toward +x) and
// power index n: the power table's entry over 150 design units for x, over 125 for y.
struct Launch {
    f32 x, y;
};
Launch launch_spd(int angle, int n)
{
    static const int pow_tbl[16] = {400,  500,  600,  700,  800,  900,  1000, 1150,
                                    1300, 1500, 1700, 2000, 2500, 3000, 3500, 4000};
    const double phi = angle * 11.25 * std::numbers::pi / 180.0;
    return {static_cast<f32>(std::sin(phi) * pow_tbl[n] / 150.0 * 1.6666666),
            static_cast<f32>(std::cos(phi) * pow_tbl[n] / 125.0 * 2.142857)};
}
constexpr f32 CAUGHT_G = -1.2053571f;

// The frames a launch (y speed vy, gravity g) from height y flies until the step that
// brings it down to the floor while falling.
int flight(f32 y, f32 vy, f32 g)
{
    for (int i = 1; i < 1000; i++) {
        y += vy;
        vy += g;
        if (vy <= 0.0f && y <= 0.0f) return i;
    }
    return -1;
}

TEST_F(Catch, BindSetsBothEnds)
{
    p->throw_attr = 0xC0;
    o->stun = 9;
    o->fly = 1;
    o->elem_now = 3;
    o->eng_com[ENG_SJUMP].phase = 2;
    o->catch_cnt = 6;
    vs_sys_work.move_again = 0;
    pl_catch_set(p, o);
    EXPECT_EQ(catch_set_calls, 1);
    EXPECT_EQ(p->catch_partner.get(), o);
    EXPECT_EQ(p->catch_cur.get(), o);
    EXPECT_EQ(o->catch_partner.get(), p);
    EXPECT_EQ(o->catch_cur.get(), p);
    EXPECT_EQ(p->routine_no[1], 1);
    EXPECT_EQ(p->act, ACT_CATCH);
    EXPECT_EQ(p->throwing, 1);
    EXPECT_EQ(o->routine_no[1], 2);
    EXPECT_EQ(o->act, ACT_CAUGHT);
    EXPECT_EQ(o->throw_attr, 0xC0);
    EXPECT_EQ(o->caught_pose, 0xFF);
    EXPECT_EQ(o->ukemi, 120);
    EXPECT_EQ(o->stun, 0);
    EXPECT_EQ(o->fly, 0);
    EXPECT_EQ(o->elem_old, 3);
    EXPECT_EQ(o->elem_now, 0);
    EXPECT_EQ(o->eng_com[ENG_SJUMP].phase, 0);
    EXPECT_EQ(vs_sys_work.move_again, 1u << o->slot) << "the victim moves again this frame";
    EXPECT_EQ(o->catch_cnt, 0) << "no hit stop of its own";
    // Each frame held: not flying, not pushing.
    o->fly = 1;
    o->push_off = 0;
    pl_caught(o);
    EXPECT_EQ(o->fly, 0);
    EXPECT_EQ(o->push_off, 1);
}

PlayerWork* catch_victim;
PlayerWork* grab_fn(PlayerWork*)
{
    return catch_victim;
}

TEST_F(Catch, ThrowFromAStandingPressHoldsTheVictimInTheSameFrame)
{
    // Either side may move first in a frame; the victim is held once in the bind frame.
    for (u32 parity : {0u, 1u}) {
        SCOPED_TRACE(parity);
        SetUp();
        pl_tbl_buff[0].slot[PLT_CATCH_CK] = reinterpret_cast<void (*)()>(&grab_fn);
        catch_victim = o;
        pl_act_set(p, ACT_STAND);
        pl_act_set(o, ACT_STAND);
        Sys->frame_cnt = parity;
        p->sw_raw = HP;
        pl_work_move();
        EXPECT_EQ(p->act, ACT_CATCH);
        EXPECT_EQ(p->routine_no[1], 1);
        EXPECT_EQ(o->act, ACT_CAUGHT);
        EXPECT_EQ(hold_calls, 1);
        EXPECT_EQ(o->routine_no[3], 1) << "the first escape window opened";
        EXPECT_EQ(o->esc_time, 3);
    }
}

TEST_F(Catch, SpecialMoveAndEffectGrabs)
{
    p->act = ACT_SPECIAL;
    p->routine_no[1] = 0;
    p->routine_no[2] = 3;
    pl_sp_catch_set(p, o);
    EXPECT_EQ(catch_set_calls, 0) << "no throw set-up of the character";
    EXPECT_EQ(p->act, ACT_SPECIAL) << "the thrower goes on in its move";
    EXPECT_EQ(p->routine_no[1], 0);
    EXPECT_EQ(p->routine_no[2], 3);
    EXPECT_EQ(p->strike_safe, 2);
    EXPECT_EQ(p->push_off, 2);
    EXPECT_EQ(o->routine_no[1], 2);
    EXPECT_EQ(o->act, ACT_CAUGHT);

    for (int given : {-1, 0x80}) {
        SetUp();
        p->throw_attr = 0x40;
        Work* e = &work_buff[20];
        memset(e, 0, sizeof *e);
        e->pl_slot = p->slot;
        vs_sys_work.move_again = 0;
        if (given < 0)
            pl_ef_catch_set(e, o);
        else
            pl_sp_catch_no_set(e, o, (u8)given);
        EXPECT_EQ(p->catch_partner.get(), o);
        EXPECT_EQ(p->catch_cur.get(), o);
        EXPECT_EQ(e->catch_partner.get(), o);
        EXPECT_EQ(o->catch_partner.get(), p);
        EXPECT_EQ(o->catch_cur.get(), e) << "the victim is held by the effect";
        EXPECT_EQ(p->throwing, 1);
        EXPECT_EQ(p->routine_no[1], 0) << "the owner is not in the throwing mode";
        EXPECT_EQ(o->throw_attr, given < 0 ? 0x40 : given);
        EXPECT_EQ(o->hit_ok, 0);
        EXPECT_EQ(o->strike_safe, 2);
        EXPECT_EQ(vs_sys_work.move_again, 0);
    }
}

TEST_F(Catch, PassHandsTheHoldToANewVictim)
{
    PlayerWork* w = fighter(3, 200.0f, 0);
    pl_catch_set(p, o);
    pl_catch_pass(o, w);
    EXPECT_EQ(p->catch_partner.get(), o);
    EXPECT_EQ(p->catch_cur.get(), w);
    EXPECT_EQ(w->catch_partner.get(), p);
    EXPECT_EQ(w->catch_cur.get(), p);
    EXPECT_EQ(o->catch_partner.get(), p);
}

// An object takes the hold: it names the thrower, which holds it; no field past an object's
// record is written.
TEST_F(Catch, PassHandsTheHoldToAnObject)
{
    Work* w = work_get(nullptr, 3, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_LT(w, work_buff + WORK_MAX - 2);
    // A fighter's held-record field lies two records further on in an object.
    u8* next = reinterpret_cast<u8*>(w + 1);
    const std::vector<u8> after(next, next + 2 * sizeof(Work));
    pl_catch_set(p, o);
    pl_catch_pass(o, w);
    EXPECT_EQ(p->catch_partner.get(), o);
    EXPECT_EQ(p->catch_cur.get(), w);
    EXPECT_EQ(w->catch_partner.get(), p);
    EXPECT_EQ(o->catch_partner.get(), p);
    EXPECT_EQ(std::vector<u8>(next, next + 2 * sizeof(Work)), after);
    work_free(w);
}

TEST_F(Catch, ReleaseWhenTheThrowerStopsHolding)
{
    struct Case {
        s16 vital;
        u8 t_stop; // the thrower's hit stop
        u8 change; // the thrower's pending team change
        u8 routine, act;
    } cases[] = {
        {144, 0, 0, 0, ACT_STAND},  // back to neutral
        {0, 0, 0, 3, ACT_DAMAGE},   // knocked out
        {144, 4, 0, 2, ACT_CAUGHT}, // the thrower's hit stop keeps it held
        {144, 0, 1, 2, ACT_CAUGHT}, // and so does its team change
    };
    for (const Case& c : cases) {
        SetUp();
        o->vital = c.vital;
        // The thrower's code stops setting its hold: the victim cleared it on the bind
        // frame, and it stays clear.
        hold_keeps = false;
        bind();
        EXPECT_EQ(hold_calls, 1);
        EXPECT_EQ(p->throwing, 0);
        p->catch_cnt = c.t_stop;
        p->change = c.change;
        const u8 phase = o->routine_no[3];
        const s16 esc = o->esc_time;
        pl_caught(o);
        EXPECT_EQ(o->routine_no[1], c.routine) << c.vital << " " << int(c.t_stop);
        EXPECT_EQ(o->act, c.act);
        if (c.t_stop) {
            EXPECT_EQ(hold_calls, 2);
            EXPECT_EQ(o->routine_no[3], phase) << "no escape test in the thrower's hit stop";
            EXPECT_EQ(o->esc_time, esc) << "the window does not run in the thrower's hit stop";
        }
    }
}

TEST_F(Catch, ThrowBreakInTheFirstFourFrames)
{
    struct Case {
        int press; // the frame of the press, 0 the bind's
        u8 attr;
        bool broke;
        u16 in = 0; // the press, when not a lever and a heavy button
        s16 vital = 144;
    } cases[] = {
        {0, 0, true},
        {3, 0, true},
        {4, 0, false},
        {0, 0x40, false},
        {0, 0x80, true},
        {1, 0, false, HK},            // no lever
        {1, 0, false, RIGHT | LP},    // no heavy button
        {1, 0, false, RIGHT | HK, 0}, // no vitality: no escape test
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        SCOPED_TRACE(int(c.attr));
        SCOPED_TRACE(c.in);
        SetUp();
        p->throw_attr = c.attr;
        o->vital = c.vital;
        // The thrower faces away and drifts: the break turns it and stops it.
        p->face = p->facing = 0;
        p->air_atck = 5;
        scr_work.x_mode = scr_work.y_mode = 7;
        u32* score = pl_work[o->side & 1].score;
        score[0] = score[1] = 0;
        if (c.press == 0) pad(c.in ? c.in : (LEFT | HP));
        bind();
        for (int f = 1; f <= 4; f++) {
            pad(f == c.press ? (c.in ? c.in : (RIGHT | HK)) : 0);
            frame();
        }
        pad(0);
        const int broke_at = c.press + 11;
        for (int f = 5; f <= 16; f++) {
            frame();
            if (c.broke && n == broke_at - 1) {
                EXPECT_EQ(o->act, ACT_CAUGHT) << "the throw runs on";
                p->spd[0] = 3.0f;
                p->spd[1] = 2.0f;
                p->acc[0] = 1.0f;
            }
            if (c.broke && n == broke_at) break;
        }
        if (!c.broke) {
            EXPECT_EQ(o->act, ACT_CAUGHT);
            EXPECT_EQ(o->routine_no[1], 2);
            continue;
        }
        EXPECT_EQ(n, broke_at);
        EXPECT_EQ(hold_calls, broke_at) << "held on the bind frame and each frame before";
        EXPECT_EQ(o->act, ACT_ESCAPE);
        EXPECT_EQ(o->routine_no[1], 0);
        EXPECT_EQ(o->param, 0);
        EXPECT_EQ(o->posture, 2);
        EXPECT_EQ(o->anim_set, 13);
        EXPECT_EQ(o->anim_no, 32);
        // The victim at x -20 faces the thrower at -100: -x, pushed back toward +x.
        EXPECT_EQ(o->face, 0);
        EXPECT_FLOAT_EQ(o->spd[0], 11.666666f);
        EXPECT_FLOAT_EQ(o->spd[1], 11.785714f);
        EXPECT_FLOAT_EQ(o->acc[1], -0.53571427f);
        EXPECT_EQ(o->air_atck, 0x11);
        EXPECT_EQ(o->strike_safe, 4);
        EXPECT_EQ(p->routine_no[1], 0) << "the thrower is freed";
        EXPECT_EQ(p->act, ACT_JUMP_AIR);
        EXPECT_EQ(p->face, 1);
        EXPECT_EQ(p->facing, 1);
        EXPECT_EQ(p->spd[0], 0.0f);
        EXPECT_EQ(p->spd[1], 0.0f);
        EXPECT_EQ(p->acc[0], 0.0f);
        EXPECT_FLOAT_EQ(p->acc[1], -0.8035714f);
        EXPECT_EQ(p->air_atck, 0);
        EXPECT_NE(scr_work.x_mode, 7) << "the camera's exception mode is cleared";
        EXPECT_EQ(score[0], 0x700000u) << "the escape's score";
        EXPECT_EQ(score[1], 0u);
        EXPECT_EQ(ef_nage_nukes(), 1) << "the throw escape's burst";
        frame();
        EXPECT_EQ(o->strike_safe, 2) << "each frame of the escape";
    }
}

TEST_F(Catch, SpecialMoveGrabCheck)
{
    struct Case {
        const char* what;
        void (*spoil)(Work* e, PlayerWork* v, PlayerWork* owner);
        s32 want;
    } cases[] = {
        {"a clean hit on the point member in damage", [](Work*, PlayerWork*, PlayerWork*) {}, 1},
        {"no hit", [](Work* e, PlayerWork*, PlayerWork*) { e->hit_flag = 0; }, 0},
        {"guarded", [](Work* e, PlayerWork*, PlayerWork*) { e->hit_flag |= 0x01; }, 0},
        {"armour", [](Work* e, PlayerWork*, PlayerWork*) { e->hit_flag |= 0x10; }, 0},
        {"hit by another work",
         [](Work*, PlayerWork* v, PlayerWork*) { hit_w(v)->dm_wk = nullptr; }, 0},
        {"a partner", [](Work*, PlayerWork* v, PlayerWork*) { v->team_pos = 1; }, 0},
        {"lying", [](Work*, PlayerWork* v, PlayerWork*) { v->posture = 3; }, 0},
        {"no vitality", [](Work*, PlayerWork* v, PlayerWork*) { v->vital = 0; }, 0},
        {"a boss form", [](Work*, PlayerWork* v, PlayerWork*) { v->kind = 0x19; }, 0},
        {"not in damage", [](Work*, PlayerWork* v, PlayerWork*) { v->routine_no[1] = 0; }, 0},
        {"the owner throws", [](Work*, PlayerWork*, PlayerWork* t) { t->routine_no[1] = 1; }, 0},
        {"the owner is thrown", [](Work*, PlayerWork*, PlayerWork* t) { t->routine_no[1] = 2; }, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        Work* e = &work_buff[30];
        memset(e, 0, sizeof *e);
        e->pl_slot = p->slot;
        e->hit_flag = 0x80;
        hit_w(e)->hit_wk = o;
        hit_w(o)->dm_wk = e;
        o->routine_no[1] = 3;
        c.spoil(e, o, p);
        EXPECT_EQ(pl_sp_catch_ck(e), c.want) << c.what;
    }
}

TEST_F(Catch, CpuVictimDrawsOnceAndTheWindowCloses)
{
    o->cpu = 1;
    // The CPU's escape chance at level 0 is 1 in 32: a seed whose draw fails.
    cpu_level_work.level = 0;
    rnd_hi = 0x12;
    rnd_lo = 0x34;
    pl_catch_set(p, o);
    player_move(o);
    EXPECT_EQ(o->routine_no[3], 2) << "the failed draw closes the first window at once";
    EXPECT_EQ(o->esc_time, 0);
}

// A blow launched on the second hold call: the first fly step is frame 2. Equal weights
// leave the power index at the hit's power: 11 after the throw hit's raise, the record's
// own with the second form of the hit.
struct Blow : Catch {
    void launch(u8 kind)
    {
        launch_kind = kind;
        launch_at = 2;
        bind();
    }
    static int touch_down(int angle, int power)
    {
        return 1 + flight(0.0f, launch_spd(angle, power).y, CAUGHT_G);
    }
    const int land = touch_down(ANGLE, 11);
};

TEST_F(Blow, LaunchByTheAngleAndThePowerOfTheHit)
{
    struct Case {
        u8 kind, angle; // the record's angle
        int at, n;      // the angle and power index of the launch
        u8 pose;
    } cases[] = {
        {1, ANGLE, ANGLE, 11, 16}, // angle 31 (1 from straight up): blow pose 16 + 3 / 4
        {1, 4, 4, 11, 17},         // toward the thrower's back: 16 + 6 / 4
        {16, ANGLE, ANGLE, POWER, 16},
        {15, ANGLE, 0, 11, 28}, // the spin flies straight up in pose 28
        {7, ANGLE, 28, 4, 30},  // the fixed blow, recovering at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " " << int(c.angle));
        SetUp();
        AttackRecord r{};
        r.damage = DAMAGE;
        r.angle = c.angle;
        r.power = POWER;
        r.air_recover = 250;
        record(r);
        launch(c.kind);
        run(2);
        // The thrower faces +x: the launch's x turns with it.
        const Launch want = launch_spd(c.at, c.n);
        EXPECT_NEAR(o->blow_spd[0], -want.x, 1e-3);
        EXPECT_NEAR(o->blow_spd[1], want.y, 1e-3);
        EXPECT_EQ(o->anim_set, 13);
        EXPECT_EQ(o->anim_no, c.pose);
    }
}

TEST_F(Blow, LandingEscapeInFourFramesAfterTouchDown)
{
    struct Case {
        int press; // frames after the touch-down
        u8 attr;
        bool escaped;
    } cases[] = {
        {1, 0, false}, {2, 0, true}, {5, 0, true}, {6, 0, false}, {2, 0x80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        SetUp();
        p->throw_attr = c.attr;
        launch(1);
        run(land);
        ASSERT_EQ(touch, land);
        EXPECT_EQ(o->esc_time, 5);
        EXPECT_EQ(o->posture, 3);
        const size_t from = fx.size();
        for (int k = 1; k <= 6; k++) {
            pad(k == c.press ? (LEFT | HK) : 0);
            run(1);
            if (o->act == ACT_ESCAPE) break;
        }
        if (c.escaped) {
            EXPECT_EQ(n, land + c.press);
            EXPECT_EQ(o->act, ACT_ESCAPE);
            EXPECT_EQ(o->param, 1);
            EXPECT_EQ(o->posture, 1);
            EXPECT_EQ(p->routine_no[1], 1) << "the thrower is not touched";
            EXPECT_EQ(last_effect(), "land_ef_set");
        } else {
            // The landing comes when the window has closed, whatever the attribute.
            const std::vector<std::pair<int, std::string>> want = {{land + 6, "land_dust_set"}};
            EXPECT_EQ(effects(from), want);
            EXPECT_EQ(o->esc_time, -1);
        }
    }
}

TEST_F(Blow, WithoutVitalityOrAsCpuTheLandingComesSooner)
{
    struct Case {
        s16 vital;
        u8 cpu;
        u8 state; // the match state
        int dust; // frames after the touch-down, -1 none
    } cases[] = {{144, 0, 4, 6}, {144, 1, 4, 2}, {KO_VITAL, 0, 4, 1}, {144, 0, 5, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vital << " " << int(c.cpu) << " " << int(c.state));
        SetUp();
        o->vital = c.vital;
        o->cpu = c.cpu;
        // The CPU's escape and quick-rise chances at level 0: a seed whose draws fail.
        cpu_level_work.level = 0;
        rnd_hi = 0x12;
        rnd_lo = 0x34;
        launch(1);
        vs_sys_work.state = c.state;
        run(land + 40);
        std::vector<std::pair<int, std::string>> want;
        // The throw hit of the launch frame knocks the victim out: the knock-out effect.
        if (c.vital == KO_VITAL) want.emplace_back(2, "hyper_ef_set");
        if (c.dust >= 0) want.emplace_back(land + c.dust, "land_dust_set");
        EXPECT_EQ(effects(), want);
        if (c.vital == KO_VITAL) {
            EXPECT_EQ(o->vital, 0);
        }
        EXPECT_EQ(left, (std::pair<int, int>{0, ACT_DOWN})) << "down at the pose's end";
    }
}

TEST_F(Blow, QuickRiseOnTheRequest)
{
    launch(1);
    run(land + 5);
    o->ukemi = 0xFF;
    run(1);
    EXPECT_EQ(o->act, ACT_GET_UP);
    EXPECT_EQ(o->routine_no[1], 0);
    SetUp(); // a victim carried to the stage end never rises quickly
    launch(1);
    run(land + 5);
    o->ukemi = 0xFF;
    o->stage_end_flag = 1;
    run(1);
    EXPECT_NE(o->act, ACT_GET_UP);
}

TEST_F(Blow, WallContactPlaysOnce)
{
    launch(1);
    run(3);
    o->wall_hit = 1;
    run(3);
    o->wall_hit = 0;
    run(1);
    o->wall_hit = 2;
    run(1);
    EXPECT_EQ(effects(), (std::vector<std::pair<int, std::string>>{{4, "wall_dust_set"}}));
    EXPECT_EQ(o->wall_flag, 1);
}

TEST_F(Blow, AirRecoveryWhenTheCounterRunsOut)
{
    AttackRecord r{};
    r.damage = DAMAGE;
    r.air_recover = 3;
    record(r);
    launch(1);
    run(5);
    EXPECT_EQ(o->routine_no[2], 3) << "recovering on the fourth fly step, frame 5";
    EXPECT_EQ(o->air_atck, 0xFF);
    EXPECT_EQ(o->anim_set, 13);
    EXPECT_EQ(o->anim_no, 30);
    EXPECT_EQ(o->sjump, 1);
    for (int i = 0; i < 60 && o->routine_no[1] == 2; i++) run(1);
    EXPECT_EQ(o->routine_no[1], 0);
    // Without vitality the counter runs out and the victim flies on.
    SetUp();
    record(r);
    o->vital = KO_VITAL;
    launch(1);
    run(5);
    EXPECT_EQ(o->routine_no[2], 1);
}

// The landing's quake: the lighter one for a victim of weight below 5.
TEST_F(Blow, TheLandingQuakeByWeight)
{
    for (const auto [weight, quake] : {std::pair<u8, u8>{4, 1}, {5, 3}}) {
        SetUp();
        o->weight = weight;
        launch(1);
        scr_work.quake_no = 0;
        for (int i = 0; i < 200 && !scr_work.quake_no; i++) run(1);
        EXPECT_EQ(scr_work.quake_no, quake) << int(weight) << " dm_kind " << int(o->dm_kind);
    }
}

// A thrower's launch angle taken from its own direction byte (the received attack number's
// bit 7), mirrored when the thrower is.
TEST_F(Blow, TheThrowersDirectionGivesTheAngle)
{
    for (const auto [facing, angle] : {std::pair<s16, u8>{0, 4}, {1, 28}}) {
        SetUp();
        o->atck_no = 0x80 | THROW_NO;
        p->dir = 4;
        launch(1);
        run(1);
        p->facing = facing;
        run(1);
        EXPECT_EQ(o->dm_angle, angle) << facing;
    }
}

// The escape action's set-up: a break close above the floor is taken from the floor; the
// landing escape's slide ends in a crouch on the step its speed reaches 0.
TEST_F(Catch, EscapeActionSetUp)
{
    for (const auto [height, y] : {std::pair<f32, f32>{68.0f, 0.0f}, {69.0f, 69.0f}}) {
        o->routine_no[1] = 0;
        o->param = 0;
        o->pos[1] = o->floor_y + height;
        pl_act_set(o, ACT_ESCAPE);
        EXPECT_FLOAT_EQ(o->pos[1] - o->floor_y, y) << height;
    }
    o->param = 1;
    pl_act_set(o, ACT_ESCAPE);
    EXPECT_EQ(o->anim_set, 13);
    EXPECT_EQ(o->anim_no, 33);
    o->param = 0x80;
    o->spd[0] = 2.5f;
    o->acc[0] = -1.25f;
    act_main_jmp[o->act](o);
    EXPECT_EQ(o->act, ACT_ESCAPE);
    act_main_jmp[o->act](o);
    EXPECT_EQ(o->act, ACT_CROUCHING);
}

TEST_F(Blow, ElementThrowRepeatsItsStatusAFewTimes)
{
    struct Case {
        u8 kind, before, rep; // the element of the hit before and its repeat count
        bool starts;
    } cases[] = {
        {9, 0, 9, true}, {9, 2, 3, true}, {9, 2, 4, false}, {10, 2, 9, true}, {10, 3, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.kind) << " " << int(c.before) << " " << int(c.rep));
        SetUp();
        o->elem_now = c.before;
        o->elem_rep = c.rep;
        launch(c.kind);
        run(2);
        EXPECT_EQ(o->elem_now, c.kind == 9 ? 2 : 3);
        EXPECT_EQ(ef_statuses("dm00_03_set"), c.starts && c.kind == 9 ? 1 : 0);
        EXPECT_EQ(ef_statuses("dm00_04_set"), c.starts && c.kind == 10 ? 1 : 0);
    }
}

TEST_F(Blow, BurnEndsAtTheFirstWall)
{
    AttackRecord r{};
    r.damage = DAMAGE;
    r.kind = 0x20; // carried to the stage end
    r.air_recover = 250;
    record(r);
    launch(14);
    run(5);
    EXPECT_EQ(o->timer2, 320);
    o->wall_hit = 1;
    scr_work.quake_no = 0;
    run(1);
    const std::vector<std::pair<int, std::string>> want = {{6, "burst_set"}, {6, "wall_dust_set"}};
    EXPECT_EQ(effects(), want);
    EXPECT_EQ(o->timer2, -1);
    EXPECT_EQ(scr_work.quake_no, 3);
}

TEST_F(Blow, EveryThrownKind)
{
    using Fx = std::vector<std::pair<int, std::string>>;
    const int l = land;     // touch-down of a blow launched at frame 2
    const int s = land + 1; // of a slam, which bounces a frame later
    const int shock = 32;   // seven shocks from frame 3, three apart, then 11 frames
    // The second form of the throw hit keeps the record's power.
    const int l2 = touch_down(ANGLE, POWER);
    // The spin turns the angle to (31 + 8) & 16: straight up.
    const int spin = touch_down(0, 11);
    const int drop = 22 + flight(822.8571f, -8.571428f, -0.8035714f);
    struct Case {
        u8 kind;
        int touch; // -1 never airborne, or still flying
        int damage;
        Fx fx;
        std::pair<int, int> left; // the mode and action the victim leaves in
    } cases[] = {
        {0, -1, 0, {}, {2, ACT_CAUGHT}}, // kind 0 is the hold itself
        {1, l, DAMAGE, {{l + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {2, s, DAMAGE, {{2, "land_dust_set"}, {s + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {3, -1, DAMAGE, {{2, "land_dust_set"}}, {0, ACT_DOWN}},
        {4, -1, DAMAGE, {}, {3, ACT_CAUGHT}},
        {5, -1, DAMAGE, {}, {3, ACT_CAUGHT}},
        {6, -1, 0, {}, {2, ACT_CAUGHT}},
        {7, -1, 0, {}, {0, ACT_SJUMP_AIR}}, // recovers at once, falls once its pose ends
        {8, -1, DAMAGE, {}, {0, ACT_DOWN}},
        {9, l, DAMAGE, {{2, "dm00_03_set"}, {l + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {10, l, DAMAGE, {{2, "dm00_04_set"}, {l + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {11, s, DAMAGE, {{2, "land_dust_set"}, {s + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {12, -1, 0, {}, {0, ACT_STAND}},
        {13, -1, DAMAGE, {}, {2, ACT_CAUGHT}},
        {14, s, DAMAGE, {{s, "burst_set"}, {s + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {15, spin, DAMAGE, {{spin + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {16, l2, DAMAGE, {{l2 + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {17, l, DAMAGE, {{l + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {18, l2, DAMAGE, {{l2 + 6, "land_dust_set"}}, {0, ACT_DOWN}},
        {19,
         shock + l2 - 2,
         DAMAGE,
         {{3, "pls38_02_set"},
          {6, "pls38_02_set"},
          {9, "pls38_02_set"},
          {12, "pls38_02_set"},
          {15, "pls38_02_set"},
          {18, "pls38_02_set"},
          {21, "pls38_02_set"},
          {shock + l2 + 4, "land_dust_set"}},
         {0, ACT_DOWN}},
        {20, drop, DAMAGE, {{drop, "land_dust_set"}}, {0, ACT_DOWN}},
    };
    ASSERT_EQ(std::size(cases), size_t{CAUGHT_KIND_MAX});
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        SetUp();
        launch(c.kind);
        run(200);
        EXPECT_EQ(touch, c.touch);
        EXPECT_EQ(144 - o->vital, c.damage);
        EXPECT_EQ(effects(), c.fx);
        EXPECT_EQ(left, c.left);
    }
}

// The shock throw shocks its victim seven times, the variant counting down from 3: the
// sparks of character 0x38 on the victim, each with the variant it was given.
TEST_F(Blow, TheShockThrowShocksItsVictimSevenTimes)
{
    launch(19);
    std::vector<std::pair<s32, s32>> got;
    for (int i = 0; i < 40; i++) {
        EfSeen seen;
        seen.take();
        run(1);
        for (Work* wk = work_top[3]; wk; wk = wk->next) {
            bool old = false;
            for (const Work* l : seen.live) old = old || l == wk;
            if (!old && wk->obj_id == 0x3802 && wk->owner.get() == o)
                got.emplace_back(o->slot, wk->param);
        }
    }
    const s32 v = o->slot;
    EXPECT_EQ(got, (std::vector<std::pair<s32, s32>>{
                       {v, 3}, {v, 2}, {v, 1}, {v, 0}, {v, 3}, {v, 2}, {v, 1}}));
}

// What each thrown state leaves on its victim right after its first frame (frame 2): the
// juggle count, the hit stop of both ends, the mode, the down counters.
TEST_F(Blow, TheFirstFrameOfEachKind)
{
    struct Case {
        u8 kind;
        s16 vital;
        int juggle;          // added to the count
        u8 stop;             // both ends' hit stop, the record's 9
        u8 routine;          // the victim's mode after the frame
        u8 dm_kind;          // for the damage mode
        s16 down_time, stun; // for the thrown-down kinds
    } cases[] = {
        {1, 144, 1, 0, 2, 0, -1, -1},      {2, 144, 1, 9, 2, 0, -1, -1},
        {3, 144, 2, 9, 0, 0, -1, -1},      {4, 144, 2, 0, 3, 23, -1, -1},
        {5, KO_VITAL, 2, 0, 3, 2, -1, -1}, {7, 144, 1, 0, 2, 0, -1, -1},
        {8, 144, 0, 0, 0, 0, 48, 100},     {11, 144, 1, 9, 2, 0, -1, -1},
        {13, 144, 1, 0, 2, 0, -1, -1},     {19, 144, 0, 0, 2, 0, -1, -1},
        {20, 144, 1, 0, 2, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        SetUp();
        AttackRecord r{};
        r.damage = DAMAGE;
        r.angle = ANGLE;
        r.power = POWER;
        r.air_recover = 250;
        r.hit_stop = 9;
        record(r);
        o->vital = c.vital;
        launch(c.kind);
        run(1);
        const int juggle = o->juggle;
        run(1);
        EXPECT_EQ(o->juggle - juggle, c.juggle);
        EXPECT_EQ(o->catch_cnt, c.stop);
        EXPECT_EQ(p->catch_cnt, c.stop);
        EXPECT_EQ(o->routine_no[1], c.routine);
        if (c.routine == 3) {
            EXPECT_EQ(o->dm_kind, c.dm_kind);
            EXPECT_EQ(o->dm_no_recover, c.dm_kind == 2 ? 1 : 0);
        }
        if (c.down_time >= 0) {
            EXPECT_EQ(o->down_time, c.down_time);
            EXPECT_EQ(o->push_off, c.down_time);
            EXPECT_EQ(o->stun, c.stun);
        }
    }
}

// The toss rises slowly under its own gravity; the drop starts above the thrower's front
// and lands with the heaviest quake, down for 64 frames.
TEST_F(Blow, TheTossAndTheDrop)
{
    launch(13);
    run(1);
    const f32 y = o->pos[1];
    run(1);
    EXPECT_FLOAT_EQ(o->pos[1] - y, 2.142857f);
    EXPECT_FLOAT_EQ(o->acc[1], -0.016741071f);
    EXPECT_EQ(o->spd[0], 0.0f);

    SetUp();
    p->face = 1;
    launch(20);
    run(2);
    EXPECT_FLOAT_EQ(o->pos[0], p->pos[0] + 213.33333f);
    EXPECT_FLOAT_EQ(o->pos[1], p->pos[1] + 822.8571f);
    EXPECT_FLOAT_EQ(o->spd[1], -8.571428f);
    scr_work.quake_no = 0;
    for (int i = 0; i < 200 && o->routine_no[1] == 2; i++) run(1);
    EXPECT_EQ(scr_work.quake_no, 3);
    EXPECT_EQ(o->stun, 100);
    EXPECT_EQ(o->posture, 3);
}

// Kinds 17 and 18 keep their victim unhittable through the flight; the hold of kind 6
// leaves the victim alone for the thrower characters 0x2C and 0x31 and lands an airborne one.
TEST_F(Blow, FlightAndHoldRules)
{
    for (u8 kind : {1, 17, 18}) {
        SetUp();
        launch(kind);
        run(5);
        ASSERT_EQ(o->routine_no[1], 2);
        EXPECT_EQ(o->strike_safe == 2, kind != 1) << int(kind);
    }
    struct Case {
        u8 thrower;
        u8 push_off; // after the frame
        u8 posture;  // of a victim held just above the floor and falling
        bool steps;  // the victim's animation
    } cases[] = {{0x00, 0, 0, false},
                 {0x2C, 1, 2, false},
                 {0x31, 1, 2, false},
                 {0x10, 0, 0, true},
                 {0x36, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.thrower));
        SetUp();
        bind();
        p->kind = c.thrower;
        o->throw_kind = 6;
        o->posture = 2;
        o->pos[1] = o->floor_y + 5.0f;
        o->spd[1] = -10.0f;
        o->acc[1] = 0.0f;
        o->frame.time = 5;
        pl_caught(o);
        EXPECT_EQ(o->frame.time != 5, c.steps);
        EXPECT_EQ(o->push_off, c.push_off);
        EXPECT_EQ(o->posture, c.posture);
        if (c.posture == 0) {
            EXPECT_EQ(o->pos[1], o->floor_y);
        }
    }
}

// How the slams land: a victim of reaction kind 1 with vitality lands on its feet and
// stands at the pose's end; otherwise it lies (the hard slam on its back in the air
// posture); the fixed blow's knocked-out victim lands with dust and quake at once.
TEST_F(Blow, HowTheSlamsAndTheFixedBlowLand)
{
    struct Case {
        u8 kind, dm_kind;
        u8 phase, posture, anim; // on the touch-down frame
        int act;                 // the action it leaves in
    } cases[] = {
        {2, 1, 3, 0xFF, 27, ACT_STAND},
        {2, 0, 4, 3, 26, ACT_DOWN},
        {11, 0, 3, 2, 26, ACT_DOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        SCOPED_TRACE(int(c.dm_kind));
        SetUp();
        launch(c.kind);
        run(3);
        o->dm_kind = c.dm_kind;
        while (touch < 0 && n < 200) run(1);
        ASSERT_EQ(touch, n);
        EXPECT_EQ(o->routine_no[2], c.phase);
        if (c.posture != 0xFF) {
            EXPECT_EQ(o->posture, c.posture);
        }
        EXPECT_EQ(o->anim_set, 13);
        EXPECT_EQ(o->anim_no, c.anim);
        run(100);
        EXPECT_EQ(left.second, c.act);
    }
    SetUp();
    o->vital = 0; // the fixed blow does no damage of its own
    launch(7);
    scr_work.quake_no = 0;
    while (touch < 0 && n < 200) run(1);
    ASSERT_GT(touch, 0);
    EXPECT_EQ(last_effect(), "land_dust_set");
    EXPECT_NE(scr_work.quake_no, 0);
    EXPECT_EQ(o->posture, 3);
}

TEST_F(Catch, WaitEndsOnceBothCountersHaveRun)
{
    struct Case {
        u8 delay;
        int ends; // the frame of the wait that returns to neutral
        bool air;
    } cases[] = {
        {64, 64, false}, {10, 64, false}, {100, 100, false}, {0, 64, false}, {100, 100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.delay));
        SetUp();
        pl_catch_set(p, o);
        o->throw_kind = 12;
        o->dm_recover_delay = c.delay;
        if (c.air) {
            o->posture = 2;
            o->pos[1] = 300.0f;
        }
        int f = 0;
        while (o->routine_no[1] == 2 && f < 300) {
            ++f;
            caught_move(o);
        }
        EXPECT_EQ(f, c.ends);
        EXPECT_EQ(o->act, c.air ? ACT_JUMP_AIR : ACT_STAND);
    }
}

TEST_F(Catch, EscapeOnLandingSlidesToACrouch)
{
    o->face = o->facing = 0;
    o->param = 1;
    o->routine_no[1] = 0;
    pl_act_set(o, ACT_ESCAPE);
    EXPECT_EQ(o->posture, 1);
    EXPECT_FLOAT_EQ(o->spd[0], 13.333333f);
    EXPECT_FLOAT_EQ(o->acc[0], -1.25f);
    for (int i = 0; i < 100 && o->act == ACT_ESCAPE; i++) act_main_jmp[o->act](o);
    EXPECT_EQ(o->act, ACT_CROUCHING);
    EXPECT_LE(o->spd[0], 0.0f) << "the slide stops where the speed turns";
}

} // namespace
} // namespace home
