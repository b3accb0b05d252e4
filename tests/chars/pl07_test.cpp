// Character 0x07 on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the gauge, the speed-up's refusals, the button-pair drill and its lever), the
// drill's directions and speeds by lever, ground or air and facing, once a trip through the
// air; the rising claw's rises, the flurries' swings and attack numbers, the dash slash's
// braking, the leaping slashes with and without room for their shots, the speed-up; and the
// four entry points another character calls, by case tables.
#include "game/chars/g00/pl07.h"
#include "game/hud.h"
#include "game/pl_act.h"
#include "game/pl_gauge.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <type_traits>
#include <vector>

namespace home {
// The entry points other characters call: their exact signatures.
static_assert(std::is_same_v<decltype(&pls07_00_set), Work* (*)(PlayerWork*, s32)>);
static_assert(std::is_same_v<decltype(&shl07_00_set), s32 (*)(PlayerWork*, s32)>);
static_assert(std::is_same_v<decltype(&shl07_01_set), s32 (*)(PlayerWork*)>);
static_assert(std::is_same_v<decltype(&shl07_02_set), s32 (*)(PlayerWork*)>);

namespace {
using namespace pl07;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
constexpr u32 AT3 = 5; // the press of a three-lever motion
std::function<void(PlayerWork*)> gauge(u8 lv, u8 speed_up = 0)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = lv;
        if (speed_up) {
            p->speed_up = 1;
            p->speed_time[1] = 400;
        }
    };
}

// In the air at height y above the floor, still, in a normal jump.
std::function<void(PlayerWork*)> airborne(f32 y)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[1] = p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = 0;
        pl_char_set(p, 1, 9);
    };
}
bool plays(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_NML_ATCK && m.anim_set == set && m.anim_no == no) return true;
    return false;
}

// The normals the lever or the height turns into another: the slide, the dive kick.
TEST(Pl07Normals, SlideAndDiveKick)
{
    const std::vector<MoveCase> cases = {
        {.what = "the heavy crouching punch with forward: the slide",
         .pad = {DF | HP, DF},
         .frames = 6,
         .check = [](const MoveRecorder& r) { EXPECT_TRUE(plays(r, 9, PL07_NML_SLIDE)); }},
        {.what = "the heavy crouching punch alone: no slide",
         .pad = {D | HP, D},
         .frames = 6,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_TRUE(plays(r, 9, 2));
                 EXPECT_FALSE(plays(r, 9, PL07_NML_SLIDE));
             }},
        {.what = "down and heavy kick above 240: the dive kick",
         .pad = {D | HK, D},
         .frames = 6,
         .setup = airborne(300.0f),
         .check = [](const MoveRecorder& r) { EXPECT_TRUE(plays(r, 12, PL07_NML_DIVE)); }},
        {.what = "the same at 200: the plain heavy kick",
         .pad = {D | HK, D},
         .frames = 6,
         .setup = airborne(200.0f),
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_TRUE(plays(r, 12, 2));
                 EXPECT_FALSE(plays(r, 12, PL07_NML_DIVE));
             }},
    };
    run_move_cases(0x07, cases);
}

TEST(Pl07Commands, FromThePad)
{
    const std::vector<MoveCase> cases = {
        {.what = "forward, down, down-forward and punch: the rising claw",
         .pad = motion({F, D, DF}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_TORNADO,
         .sw_lv = 1},
        {.what = "the same with both punches and a level: the dash-grab first",
         .pad = motion({F, D, DF}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_DRAVIK_X,
         .setup = gauge(1)},
        {.what = "both punches without gauge: the rising claw",
         .pad = motion({F, D, DF}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_TORNADO,
         .setup = gauge(0)},
        {.what = "quarter circle forward and punch: the flurry",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BARRAGE,
         .sw_lv = 0},
        {.what = "the same with both punches and a level: the long flurry",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_BARRAGE_X,
         .setup = gauge(1)},
        {.what = "quarter circle back and punch: the dash slash",
         .pad = motion({D, DB, B}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_SLASH,
         .sw_lv = 1},
        {.what = "forward, down, down-forward and both kicks: the leaping slashes",
         .pad = motion({F, D, DF}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_FATAL,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both kicks: the speed-up",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_CHARGE,
         .setup = gauge(1)},
        {.what = "the speed-up while it runs: refused",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_NML_ATCK,
         .setup = gauge(1, 1)},
        {.what = "heavy punch and light kick: the drill straight forward",
         .pad = {HP | LK, 0},
         .at = 0,
         .act = ACT_SPECIAL,
         .sp_no = SP_DRILL,
         .sw_lv = 1},
        {.what = "the drill with the lever back on the ground: refused",
         .pad = {B | HP | LK, B},
         .at = 0,
         .act = -1,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_FALSE(r.recs()[0].act == ACT_SPECIAL && r.recs()[0].sp_no == SP_DRILL);
             }},
    };
    run_move_cases(0x07, cases);
}

// Each special and hyper by CPU request.
TEST(Pl07Commands, FromTheCpu)
{
    struct Row {
        u8 sp, act;
    };
    const Row rows[] = {
        {SP_TORNADO, ACT_SPECIAL}, {SP_DRILL, ACT_SPECIAL},  {SP_BARRAGE, ACT_SPECIAL},
        {SP_SLASH, ACT_SPECIAL},   {SP_DRAVIK_X, ACT_HYPER}, {SP_BARRAGE_X, ACT_HYPER},
        {SP_FATAL, ACT_HYPER},     {SP_CHARGE, ACT_HYPER},   {SP_CHOUHATSU, ACT_SPECIAL},
    };
    for (const Row& w : rows) {
        MoveCase c{.what = "CPU move " + std::to_string(w.sp),
                   .cpu_sp = w.sp,
                   .frames = 40,
                   .setup = gauge(1)};
        c.check = [w](const MoveRecorder& r) {
            bool seen = false;
            for (const MoveRec& m : r.recs()) seen = seen || (m.act == w.act && m.sp_no == w.sp);
            EXPECT_TRUE(seen);
        };
        run_move_cases(0x07, {c});
    }
}

// The drill's lever: by the raw lever, on the ground or in the air, facing either way; the
// direction taken (or the refusal) and its speeds, the formulas evaluated here in single
// precision.
TEST(Pl07Drill, DirectionsBySticksGroundAirAndFacing)
{
    constexpr u16 R = 0x0400, L = 0x0800, DN = 0x1000, UP = 0x2000;
    struct Row {
        u16 raw;
        bool air;
        u8 face;
        s32 want; // the direction, -1 refused
    };
    const Row rows[] = {
        {0, false, 1, 2},      {0, false, 0, 6},     {R, false, 1, 2},       {L, false, 1, -1},
        {R, false, 0, -1},     {L, false, 0, 6},     {UP, false, 1, 0},      {UP | R, false, 1, 1},
        {UP | L, false, 0, 7}, {DN, false, 1, -1},   {DN | R, false, 1, -1}, {DN, true, 1, 4},
        {DN | R, true, 1, 3},  {DN | L, true, 1, 5}, {L, true, 1, 6},        {UP | L, true, 1, 7},
        {R | L, true, 1, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "raw " << w.raw << " air " << w.air << " face " << int(w.face));
        FightOpts o;
        o.chars[0] = 0x07;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        p->face = w.face;
        p->facing = w.face;
        if (w.air) {
            pl_act_set(p, ACT_JUMP_AIR);
            p->posture = 2;
            p->pos[1] = p->floor_y + 300.0f;
        }
        p->sw_now = static_cast<u16>(w.raw | IN_HP | IN_LK);
        p->sw_new = IN_HP | IN_LK;
        p->sp_no = 0xEE;
        pl_tbl_call(p, PLT_COM_CK);
        if (w.want < 0) {
            EXPECT_NE(p->sp_no, SP_DRILL);
            continue;
        }
        ASSERT_EQ(p->sp_no, SP_DRILL);
        EXPECT_EQ(p->dir, w.want);
        // The flight's speeds once the start ends.
        for (int k = 0; k < 40 && p->routine_no[2] == 0; k++) fh_frame();
        ASSERT_EQ(p->routine_no[2], 1);
        const s16 a = static_cast<s16>((10 - w.want) * 8192);
        const f32 c = nlCos(a), s = nlSin(a);
        EXPECT_FLOAT_EQ(p->spd[0], c * 166400.0f * 1000.0f / 100000.0f / 256.0f * 1.6666666f);
        EXPECT_FLOAT_EQ(p->spd[1], 166400.0f * s * 1000.0f / 125000.0f / 256.0f * 2.142857f);
        EXPECT_FLOAT_EQ(p->acc[1],
                        -(307200.0f * s * 1000.0f / 125000.0f / 256.0f * 2.142857f) / 256.0f);
    }
}

// Once a trip through the air: a second drill in the same jump is refused.
TEST(Pl07Drill, OnceATripThroughTheAir)
{
    FightOpts o;
    o.chars[0] = 0x07;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 300.0f;
    local(p)->drill_air = 1;
    p->sw_now = p->sw_new = IN_HP | IN_LK;
    p->sp_no = 0xEE;
    pl_tbl_call(p, PLT_COM_CK);
    EXPECT_NE(p->sp_no, SP_DRILL);
    // On the ground the mark is gone.
    p->posture = 0;
    pl_tbl_call(p, PLT_MAIN);
    EXPECT_EQ(local(p)->drill_air, 0);
}

// Rises: the first, then each new rise animation (a restart of 21/1 too), counted by the
// frame on which the rises left (timer2) went down with a rise playing.
int g_rises;
s16 g_rises_left;
void count_rise(PlayerWork* p, const MoveRecorder& r)
{
    const MoveRec& m = r.last();
    if (m.act != ACT_SPECIAL || m.sp_no != SP_TORNADO) return;
    if (m.rb[2] == 0 || (m.rb[2] == 1 && m.rb[3] == 0)) {
        g_rises = 0;
        g_rises_left = p->timer2;
        return;
    }
    if (g_rises == 0) g_rises = 1;
    if (p->timer2 < g_rises_left && m.anim_set == PL07_SET_SPEC &&
        (m.anim_no == 1 || m.anim_no == 2))
        g_rises++;
    g_rises_left = p->timer2;
}
int count_rises(const MoveRecorder&)
{
    return g_rises;
}
int count_swings(const MoveRecorder& r, std::vector<u8>* atcks = nullptr)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.made && o.obj_id == OBJ_SHL07_00 && o.anim_set == PL07_SET_SHOT &&
                o.param2 == 0) {
                n++;
                if (atcks) atcks->push_back(o.atck_no);
            }
    return n;
}

TEST(Pl07Moves, RisesAndSwings)
{
    std::vector<u16> mash;
    for (int k = 0; k < 60; k++) mash.push_back(k % 2 ? HP : 0);
    const std::vector<MoveCase> cases = {
        {.what = "the rising claw unmashed rises once",
         .pad = motion({F, D, DF}, HP, 80),
         .frames = 90,
         .check = [](const MoveRecorder& r) { EXPECT_EQ(count_rises(r), 1); },
         .each = count_rise},
        {.what = "a light one mashed rises 3 times",
         .cpu_sp = SP_TORNADO,
         .cpu_strength = 0,
         .frames = 120,
         .check = [](const MoveRecorder& r) { EXPECT_EQ(count_rises(r), 3); },
         .each = count_rise},
        {.what = "a heavy one mashed rises 5 times",
         .cpu_sp = SP_TORNADO,
         .cpu_strength = 1,
         .frames = 160,
         .check = [](const MoveRecorder& r) { EXPECT_EQ(count_rises(r), 5); },
         .each = count_rise},
        {.what = "the flurry unmashed swings twice, the last with 97",
         .pad = motion({D, DF, F}, HP, 80),
         .frames = 90,
         .check =
             [](const MoveRecorder& r) {
                 std::vector<u8> a;
                 EXPECT_EQ(count_swings(r, &a), 2);
                 ASSERT_FALSE(a.empty());
                 EXPECT_EQ(a.back(), PL07_ATCK_FINISH);
                 EXPECT_EQ(a.front(), PL07_ATCK_SWING + 2);
             }},
        {.what = "a heavy one mashed swings 8 times, the last with 97",
         .cpu_sp = SP_BARRAGE,
         .cpu_strength = 1,
         .frames = 160,
         .check =
             [](const MoveRecorder& r) {
                 std::vector<u8> a;
                 EXPECT_EQ(count_swings(r, &a), 8);
                 ASSERT_FALSE(a.empty());
                 EXPECT_EQ(a.back(), PL07_ATCK_FINISH);
             }},
        {.what = "the long flurry's swings carry 65 and 66 in turn",
         .cpu_sp = SP_BARRAGE_X,
         .frames = 300,
         .setup = gauge(1),
         .check =
             [](const MoveRecorder& r) {
                 std::vector<u8> a;
                 const int n = count_swings(r, &a);
                 EXPECT_GE(n, 2);
                 EXPECT_LE(n, 17);
                 for (size_t k = 0; k < a.size(); k++)
                     EXPECT_EQ(a[k], PL07_ATCK_BARRAGE_X + (k & 1)) << "swing " << k;
             }},
    };
    run_move_cases(0x07, cases);
}

TEST(Pl07Moves, SlashBrakesWithinFourFrames)
{
    for (u8 lv : {0, 1}) {
        MoveCase c{.what = "the dash slash, strength " + std::to_string(lv),
                   .cpu_sp = SP_SLASH,
                   .cpu_strength = lv,
                   .frames = 60};
        c.check = [](const MoveRecorder& r) {
            int stop = -1;
            for (size_t k = 0; k < r.recs().size() && stop < 0; k++) {
                const MoveRec& m = r.recs()[k];
                if (m.sp_no == SP_SLASH && m.rb[2] == 1 && m.rb[3] == 2) stop = static_cast<int>(k);
            }
            ASSERT_GE(stop, 0);
            ASSERT_LT(stop + 6, static_cast<int>(r.recs().size()));
            // Four braking steps of an eighth from half speed; single precision leaves a
            // millionth for a fifth frame, after which the speed is 0.
            const auto& v = r.recs();
            EXPECT_GT(std::fabs(v[stop + 3].pos[0] - v[stop + 4].pos[0]), 1.0f);
            EXPECT_LT(std::fabs(v[stop + 4].pos[0] - v[stop + 5].pos[0]), 0.001f);
            EXPECT_EQ(v[stop + 5].spd[0], 0.0f);
            EXPECT_EQ(v[stop + 6].pos[0], v[stop + 5].pos[0]);
        };
        run_move_cases(0x07, {c});
    }
}

// The leaping slashes with room for their shots and without: the move always ends, its
// wait released once.
TEST(Pl07Moves, LeapingSlashesEndWithAndWithoutRoom)
{
    for (u32 free_left : {3u, 2u}) {
        MoveCase c{
            .what = std::to_string(free_left) + " records free", .cpu_sp = SP_FATAL, .frames = 400};
        c.setup = gauge(1);
        // The pool left with that many records while the leap runs, before the slashes.
        c.each = [free_left](PlayerWork* p, const MoveRecorder&) {
            if (p->sp_no != SP_FATAL || p->routine_no[2] != 1 || p->routine_no[3] != 0) return;
            while (work_rest_cnt > static_cast<s16>(free_left))
                if (!work_get(nullptr, 13, 1)) break;
        };
        c.check = [free_left](const MoveRecorder& r) {
            int bodies = 0, ended_at = -1, started = -1;
            for (size_t k = 0; k < r.recs().size(); k++) {
                const MoveRec& m = r.recs()[k];
                for (const MoveObj& o : m.objs)
                    if (o.made && o.obj_id == OBJ_SHL07_02 && o.param == 0) bodies++;
                if (m.act == ACT_HYPER && m.sp_no == SP_FATAL && started < 0)
                    started = static_cast<int>(k);
                if (started >= 0 && ended_at < 0 && m.act != ACT_HYPER)
                    ended_at = static_cast<int>(k);
            }
            EXPECT_EQ(bodies, free_left >= 3 ? 2 : 0);
            EXPECT_GE(started, 0);
            EXPECT_GT(ended_at, started) << "the move ended";
        };
        run_move_cases(0x07, {c});
    }
}

// The speed-up: 480 frames, the player's hits at 24/32, its gauge, the faster dash and its
// drop mid-dash, no second speed-up.
TEST(Pl07Moves, SpeedUp)
{
    MoveCase c{.what = "the speed-up", .cpu_sp = SP_CHARGE, .frames = 60, .setup = gauge(2)};
    MoveRecorder r = run_move_case(0x07, c);
    PlayerWork* p = &pl_work[0];
    EXPECT_EQ(p->speed_up, 1);
    EXPECT_GT(p->speed_time[1], 400);
    EXPECT_LE(p->speed_time[1], 480);
    EXPECT_EQ(p->atck_rate, 24);
    EXPECT_NE(timer_gauge_w[p->slot], nullptr) << "the gauge shows it";
    // No second one: the command under the speed-up is refused.
    for (u16 w : motion({D, DF, F}, LK | HK, 0)) {
        fh_script(0, {w});
        fh_frame();
        EXPECT_FALSE(p->act == ACT_HYPER && p->sp_no == SP_CHARGE && p->routine_no[2] == 0);
    }
    // The forward dash at 26.666666, back to 16.666666 when the power-up ends mid-dash.
    pl_stand_ret(p);
    fh_frame();
    pl_act_set(p, ACT_DASH);
    p->routine_no[1] = p->routine_no[2] = 0;
    pl_char_set(p, 2, 0);
    f32 fast = 0.0f, slow = 0.0f;
    for (int k = 0; k < 20 && p->act == ACT_DASH; k++) {
        pl_tbl_call(p, PLT_DASH);
        if (k == 2) fast = p->spd[0] * (p->face ? 1.0f : -1.0f);
        if (k == 8) speed_up_set(p, 0);
        if (k == 10) slow = p->spd[0] * (p->face ? 1.0f : -1.0f);
    }
    EXPECT_FLOAT_EQ(fast, 26.666666f);
    EXPECT_FLOAT_EQ(slow, 16.666666f);
    pl_tbl_call(p, PLT_MAIN);
    EXPECT_EQ(p->atck_rate, 0);
}
} // namespace
} // namespace home
