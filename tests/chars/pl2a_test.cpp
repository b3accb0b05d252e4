// Character 0x2A on the toolkit's move data: its commands from the pad and the CPU with their
// refusals (once a normal jump, the flight's second command, the dash attack near the floor),
// the flight's time, the numbers no command gives, the float hook, the dash attack's
// directions, chain, ceiling and floor, by case tables.
#include "game/chars/g28/pl2a.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2a;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// Each lever for two frames, the button with the last, then a frame of nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    w.push_back(0);
    return w;
}
// A straight jump held for n frames, then the words.
std::vector<u16> jumped(std::vector<u16> then, int n = 10)
{
    std::vector<u16> w(n, U);
    w.insert(w.end(), then.begin(), then.end());
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The frames on which a special or hyper started: (frame, sp_no).
std::vector<std::pair<int, int>> starts(const MoveRecorder& r)
{
    std::vector<std::pair<int, int>> s;
    bool was = false;
    for (size_t i = 0; i < r.recs().size(); i++) {
        const MoveRec& m = r.recs()[i];
        const bool on = m.act == ACT_SPECIAL || m.act == ACT_HYPER;
        if (on && (!was || (i && r.recs()[i - 1].sp_no != m.sp_no)))
            s.push_back({static_cast<int>(i), m.sp_no});
        was = on;
    }
    return s;
}
} // namespace

// Each special and hyper from its command and from the CPU: the move, the action and the
// strength it runs with.
TEST(Pl2aCommands, EachFromItsCommandAndFromTheCpu)
{
    const std::vector<u16> QCF = {D, DF, F}, QCB = {D, DB, B};
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 cpu_lv;
        bool air;
        u8 gauge;
        u8 act, sp;
        s32 lv;
    };
    const std::vector<Row> rows = {
        {"typhoon light", motion(QCF, LK), -1, 0, false, 0, ACT_SPECIAL, SP_TYPHOON, 0},
        {"typhoon heavy", motion(QCF, HK), -1, 0, false, 0, ACT_SPECIAL, SP_TYPHOON, 1},
        {"dtyphoon", motion({F, DF, D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_DTYPHOON, -1},
        {"fly", motion(QCB, LK | HK), -1, 0, false, 0, ACT_SPECIAL, SP_FLY, -1},
        {"lstorm", motion({B, DB, D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_LSTORM, -1},
        {"hail", motion(QCB, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_HAIL, -1},
        {"hail without gauge: nothing", motion(QCB, LP | HP), -1, 0, false, 0, 0, 0xFF, -1},
        {"lattack", {0, HP | LK, 0}, -1, 0, false, 0, ACT_SPECIAL, SP_LATTACK, 0},
        {"jsphere in a jump", jumped(motion({D, DB, B}, LP)), -1, 0, false, 0, ACT_SPECIAL,
         SP_JSPHERE, -1},
        {"cpu typhoon heavy", {}, SP_TYPHOON, 1, false, 0, ACT_SPECIAL, SP_TYPHOON, 1},
        {"cpu lstorm", {}, SP_LSTORM, 0, false, 1, ACT_HYPER, SP_LSTORM, -1},
        {"cpu fly", {}, SP_FLY, 0, false, 0, ACT_SPECIAL, SP_FLY, -1},
        {"cpu lattack", {}, SP_LATTACK, 1, false, 0, ACT_SPECIAL, SP_LATTACK, 0},
        {"cpu hail", {}, SP_HAIL, 0, false, 1, ACT_HYPER, SP_HAIL, -1},
        {"cpu dtyphoon", {}, SP_DTYPHOON, 0, false, 0, ACT_SPECIAL, SP_DTYPHOON, -1},
        {"cpu jsphere in a jump", {}, SP_JSPHERE, 1, true, 0, ACT_SPECIAL, SP_JSPHERE, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.pad = {};
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.cpu_lv;
            c.cpu_air = w.air;
        }
        c.setup = gauge(w.gauge);
        const MoveRecorder r = run_move_case(0x2A, c);
        const auto s = starts(r);
        if (w.sp == 0xFF) {
            EXPECT_TRUE(s.empty()) << s[0].second;
            continue;
        }
        ASSERT_FALSE(s.empty()) << "nothing started";
        const MoveRec& m = r.recs()[s[0].first];
        EXPECT_EQ(m.act, w.act);
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.lv >= 0) {
            EXPECT_EQ(m.sw_lv, w.lv);
        }
    }
}
} // namespace home

namespace home {
namespace {
// In the air at height y over the floor, moving up at vy, of a normal or super jump.
auto airborne(f32 y, f32 vy, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
// The move started by hand.
auto started(u8 sp, u8 act = ACT_SPECIAL, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
int count_sp(const std::vector<std::pair<int, int>>& s, int sp)
{
    int n = 0;
    for (const auto& e : s) n += e.second == sp;
    return n;
}
} // namespace

// Twice the gusts' command in one jump: once in a normal jump, twice in a super jump.
TEST(Pl2aCommands, OnceANormalJumpFreeInASuperJump)
{
    const std::vector<u16> twice = [] {
        std::vector<u16> w = motion({D, DF, F}, LK);
        std::vector<u16> again(50, 0);
        w.insert(w.end(), again.begin(), again.end());
        const std::vector<u16> m = motion({D, DF, F}, LK);
        w.insert(w.end(), m.begin(), m.end());
        return w;
    }();
    struct Row {
        std::string what;
        bool super;
        int starts;
    } rows[] = {{"normal jump", false, 1}, {"super jump", true, 2}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = twice, .frames = 80};
        c.setup = [&](PlayerWork* p) {
            airborne(800.0f, 0.0f, w.super)(p);
            p->acc[1] = 0.0f;
        };
        c.each = [](PlayerWork* p, const MoveRecorder&) {
            p->pos[1] = p->floor_y + 800.0f; // stays up
        };
        const MoveRecorder r = run_move_case(0x2A, c);
        EXPECT_EQ(count_sp(starts(r), SP_TYPHOON), w.starts);
    }
}

// The flight: 900 frames, never landing; its command again ends it the next frame; a dash
// attack ends it at once.
TEST(Pl2aCommands, TheFlightsTimeAndItsEnds)
{
    struct Row {
        std::string what;
        std::vector<u16> then; // from frame 60
        int ends_by;           // the flight over (fly clear) by this frame
        int flies_at;          // ... and still on at this frame (-1 none)
    } rows[] = {
        {"900 frames", {0}, 905, 880},
        {"the command again", motion({D, DB, B}, LK | HK), 70, -1},
        {"a dash attack", {HP | LK, 0}, 62, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = motion({D, DB, B}, LK | HK);
        pad.resize(60, 0);
        pad.insert(pad.end(), w.then.begin(), w.then.end());
        pad.push_back(0);
        MoveCase c{.what = w.what, .pad = pad, .frames = 920};
        int started_at = -1, over_at = -1, frame = 0;
        bool landed = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            if (started_at < 0 && p->fly) {
                started_at = frame;
                EXPECT_EQ(local(p)->fly_time, FLY_TIME);
            }
            if (started_at >= 0 && over_at < 0 && !p->fly) {
                over_at = frame;
                EXPECT_LE(local(p)->fly_time, 1);
            }
            if (p->fly && p->posture != 2) landed = true;
            if (w.flies_at == frame) {
                EXPECT_TRUE(p->fly) << "still flying at " << frame;
            }
        };
        run_move_case(0x2A, c);
        ASSERT_GT(started_at, 0) << "no flight";
        ASSERT_GT(over_at, 0) << "never ended";
        EXPECT_LE(over_at, w.ends_by);
        EXPECT_FALSE(landed) << "landed while flying";
        if (w.flies_at < 0) {
            EXPECT_GE(over_at, 60);
        } else {
            // The frame it starts on counts the first of its 900.
            EXPECT_EQ(over_at - started_at, FLY_TIME - 1);
        }
    }
}

// The dash attack near the floor with down held is refused; higher up or without down it
// starts. The numbers no command gives hand the fighter back at once.
TEST(Pl2aCommands, RefusalsAndTheNumbersWithoutAMove)
{
    struct Row {
        std::string what;
        f32 y;
        u16 lever;
        bool starts;
    } rows[] = {
        {"low with down", 40.0f, D, false},
        {"low without down", 40.0f, 0, true},
        {"high with down", 200.0f, D, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{
            .what = w.what, .pad = {static_cast<u16>(w.lever | HP | LK), w.lever}, .frames = 3};
        c.setup = [&](PlayerWork* p) {
            airborne(w.y, 0.0f)(p);
            p->air_act_used = 0;
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) { p->pos[1] = p->floor_y + w.y; };
        const MoveRecorder r = run_move_case(0x2A, c);
        EXPECT_EQ(count_sp(starts(r), SP_LATTACK) > 0, w.starts);
    }
    for (u8 sp : {SP_07, SP_09, SP_10}) {
        SCOPED_TRACE(static_cast<int>(sp));
        MoveCase c{.what = "spare", .frames = 3};
        c.setup = started(sp);
        const MoveRecorder r = run_move_case(0x2A, c);
        EXPECT_EQ(r.recs()[1].act, ACT_STAND) << "neutral again";
    }
}

// The float hook: by the lever, up held or just released, rising or falling, below or above
// the camera's ceiling, flying: the x step, the vertical speed and acceleration, the frame's
// time.
TEST(Pl2aFloat, ByTheLeverAndTheHeight)
{
    constexpr u16 RIGHT = IN_BACK, LEFT = IN_FORWARD; // absolute words
    struct Row {
        std::string what;
        u16 now, old;
        f32 spd_y;
        bool above, sjump, fly;
        f32 dx, want_spd, want_acc;
        u8 want_time;
    } rows[] = {
        {"right, rising", RIGHT, 0, 2.0f, false, false, false, 3.3333333f, 2.0f, -0.5f, 5},
        {"left, super jump", LEFT, 0, 2.0f, false, true, false, -0.8333333f, 2.0f, -0.5f, 5},
        {"up falling below: glide", IN_UP, IN_UP, -6.0f, false, false, false, 0.0f, -4.285714f,
         0.0f, 4},
        {"up falling above: steady fall", IN_UP, IN_UP, -6.0f, true, false, false, 0.0f, -8.571428f,
         -0.8035714f, 5},
        {"up released below: fall", 0, IN_UP, -6.0f, false, false, false, 0.0f, -8.571428f,
         -0.8035714f, 5},
        {"nothing falling below", 0, 0, -6.0f, false, false, false, 0.0f, -6.0f, -0.5f, 5},
        {"up falling, flying", IN_UP | RIGHT, IN_UP, -6.0f, false, false, true, 3.3333333f, -6.0f,
         -0.5f, 5},
    };
    ASSERT_TRUE(fh_start(FightOpts{.chars = {0x2A, 0x01, 0x02, 0x03, 0x04, 0x05}}));
    PlayerWork* p = &pl_work[0];
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        p->posture = 2;
        p->sjump = w.sjump ? 1 : 0;
        p->fly = w.fly ? 1 : 0;
        p->pos[0] = 0.0f;
        p->pos[1] = w.above ? scr_work.height_limit + 400.0f : p->floor_y + 100.0f;
        p->spd[1] = w.spd_y;
        p->acc[1] = -0.5f;
        p->frame.time = 5;
        p->frame.cancel = 0;
        p->sw_now = w.now;
        p->sw_old = w.old;
        pl2a_float(p);
        EXPECT_FLOAT_EQ(p->pos[0], w.dx);
        EXPECT_FLOAT_EQ(p->spd[1], w.want_spd);
        EXPECT_FLOAT_EQ(p->acc[1], w.want_acc);
        EXPECT_EQ(p->frame.time, w.want_time);
    }
    p->fly = 0;
}

// The dash attack's direction by the raw lever nibble (the fighter facing either way): the
// direction byte and the flight's animation; neutral flies forward.
TEST(Pl2aLattack, DirectionsByTheLeverAndTheFacing)
{
    constexpr u16 R = IN_BACK, L = IN_FORWARD, DN = IN_DOWN, UP = IN_UP;
    struct Row {
        u16 lever;
        u8 dir[2]; // facing -x, +x
    } rows[] = {
        {0, {24, 8}},         {R, {8, 8}},          {L, {24, 24}},         {DN, {16, 16}},
        {DN | R, {12, 12}},   {DN | L, {20, 20}},   {UP, {0, 0}},          {UP | R, {4, 4}},
        {UP | L, {28, 28}},   {R | L, {0, 0}},      {UP | DN, {0, 0}},     {UP | DN | R, {0, 0}},
        {DN | R | L, {0, 0}}, {UP | R | L, {0, 0}}, {UP | DN | L, {0, 0}}, {0x3C00, {0, 0}},
    };
    for (const Row& w : rows)
        for (u8 face : {0, 1}) {
            // Left and right together: the pad's mirroring gives neither for a fighter facing
            // +x, so only the other facing shows them.
            if (face && (w.lever & 0x0C00) == 0x0C00) continue;
            SCOPED_TRACE(testing::Message() << std::hex << w.lever << " face " << int(face));
            // The pad's words are facing-relative: the raw lever swapped for a fighter facing +x.
            u16 rel = w.lever & static_cast<u16>(~0x0C00);
            const u16 h = w.lever & 0x0C00;
            rel |= face && (h == R || h == L) ? (h ^ 0x0C00) : h;
            MoveCase c{.what = "dir", .pad = {rel}, .frames = 12};
            c.setup = [&](PlayerWork* p) {
                airborne(300.0f, 0.0f)(p);
                p->face = face;
                p->facing = face;
                pl_work[1].pos[0] = p->pos[0] + (face ? 400.0f : -400.0f);
                local(p)->lat_cnt = 2;
                started(SP_LATTACK)(p);
            };
            u8 dir = 0xFF, anim = 0xFF;
            c.each = [&](PlayerWork* p, const MoveRecorder&) {
                if (p->routine_no[2] == 2 && anim == 0xFF) {
                    dir = p->dir;
                    anim = p->anim_no;
                }
            };
            run_move_case(0x2A, c);
            const u8 want = w.dir[face];
            EXPECT_EQ(dir, want);
            const u8 d = face ? static_cast<u8>(-want & 31) : want;
            EXPECT_EQ(anim, PL2A_DART_FLY + d / 4);
        }
}

// The chain: a second dash attack while the first flies starts once (attack 85, the chain's
// animation), none after a guarded first one or while the wait runs; a third never.
TEST(Pl2aLattack, TheOneChainedUse)
{
    struct Row {
        std::string what;
        u8 hit_flag; // the first dash's contact
        int wait;    // lat_wait forced at the second press
        int uses;    // dash attacks started
    } rows[] = {
        {"chained", 0x02, 0, 2},
        {"guarded", 0x01, 0, 1},
        {"armoured", 0x10, 0, 1},
        {"wait running", 0x02, 15, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = {HP | LK, 0};
        pad.resize(24, 0); // the second press on frame 24, a third on 34
        pad.insert(pad.end(), {HP | LK, 0});
        pad.resize(34, 0);
        pad.insert(pad.end(), {HP | LK, 0});
        MoveCase c{.what = w.what, .pad = pad, .frames = 60};
        c.setup = airborne(250.0f, 0.0f);
        int frame = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            p->pos[1] = std::max(p->pos[1], p->floor_y + 250.0f);
            if (p->act == ACT_SPECIAL && p->sp_no == SP_LATTACK && p->routine_no[2] == 2) {
                p->hit_flag = w.hit_flag;
                p->frame.cancel = 0x80;
            }
            if (frame == 23 && w.wait) local(p)->lat_wait = w.wait;
        };
        const MoveRecorder r = run_move_case(0x2A, c);
        int uses = 0;
        for (size_t i = 0; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            const bool start = m.anim_set == PL2A_SET_DART &&
                               (m.anim_no == PL2A_DART_START || m.anim_no == PL2A_DART_CHAIN);
            const bool was =
                i && r.recs()[i - 1].anim_set == m.anim_set && r.recs()[i - 1].anim_no == m.anim_no;
            if (start && !was) {
                uses++;
                EXPECT_EQ(m.atck_no, uses == 1 ? PL2A_ATCK_DART + 2 : PL2A_ATCK_DART + 1);
                EXPECT_EQ(m.anim_no, uses == 1 ? PL2A_DART_START : PL2A_DART_CHAIN);
            }
        }
        EXPECT_EQ(uses, w.uses);
    }
}

// The ceiling holds the dash's rise; a dash that dips below the floor snaps onto it and ends
// standing.
TEST(Pl2aLattack, TheCeilingAndTheFloor)
{
    {
        MoveCase c{.what = "up", .pad = {U}, .frames = 30};
        c.setup = [](PlayerWork* p) {
            airborne(300.0f, 0.0f)(p);
            local(p)->lat_cnt = 2;
            started(SP_LATTACK)(p);
        };
        f32 top = -1e9f, limit = 0.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            scr_work.height_limit = p->floor_y + 400.0f;
            limit = scr_work.height_limit;
            if (p->routine_no[2] == 2) top = std::max(top, p->pos[1]);
        };
        run_move_case(0x2A, c);
        EXPECT_LE(top, limit) << "never above the ceiling";
        EXPECT_GT(top, limit - 60.0f) << "it rose to it";
    }
    {
        MoveCase c{.what = "down", .pad = {D}, .frames = 60};
        c.setup = [](PlayerWork* p) {
            airborne(60.0f, 0.0f)(p);
            local(p)->lat_cnt = 2;
            started(SP_LATTACK)(p);
        };
        bool snapped = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->routine_no[2] == 4 && p->posture == 0) {
                snapped = true;
                EXPECT_FLOAT_EQ(p->pos[1], p->floor_y);
            }
        };
        const MoveRecorder r = run_move_case(0x2A, c);
        EXPECT_TRUE(snapped);
        EXPECT_NE(r.last().act, ACT_SPECIAL);
        EXPECT_NE(r.last().posture, 2) << "ends on the ground";
    }
}
} // namespace home
