// Character 0x39 on the toolkit's move data: its commands from the pad and the CPU as one
// table (the spin in the air too), the drill's lever by ground or air and facing, once a trip
// through the air; the normals the lever or the height turn into another and the repeatable
// jab; the rising spin's spins by presses and its horizontal stop; the eight-way dive's speeds,
// rebounds, wall phase and re-aims; the barrages' hits by presses and at the edge; the
// dash-and-catch's refusals and lift; the throws' refusals, their steps by even flags, the
// kick throw's end without its hold hit and the victim's escape, by case tables.
#include "game/chars/g32/pl39.h"
#include "game/hit.h"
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
#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl39;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u16 R = 0x0400, L = 0x0800, DN = 0x1000, UP = 0x2000; // raw lever bits

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
    return w;
}
constexpr u32 AT3 = 5; // the press of a three-lever motion
std::function<void(PlayerWork*)> gauge(u8 lv)
{
    return [=](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// In the air at height y above the floor, still, in a normal jump.
void airborne_at(PlayerWork* p, f32 y)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + y;
    p->spd[1] = p->acc[1] = 0.0f;
    p->air_atck = 0x11;
    p->sjump = 0;
    pl_char_set(p, 1, 9);
}
std::function<void(PlayerWork*)> airborne(f32 y)
{
    return [=](PlayerWork* p) { airborne_at(p, y); };
}
// The opponent close ahead, so that the normals connect.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 70.0f : -70.0f);
}
bool plays(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_NML_ATCK && m.anim_set == set && m.anim_no == no) return true;
    return false;
}
bool starts(const MoveRecorder& r, u8 act, u8 sp)
{
    for (const MoveRec& m : r.recs())
        if (m.act == act && m.sp_no == sp) return true;
    return false;
}
bool start39()
{
    FightOpts o;
    o.chars[0] = 0x39;
    return fh_start(o);
}

// Every command from its motion and every move from the CPU's request, in one table.
TEST(Pl39Commands, FromThePadAndTheCpu)
{
    std::vector<MoveCase> cases = {
        {.what = "forward, down, down-forward and punch: the rising spin",
         .pad = motion({F, D, DF}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_TORNADO,
         .sw_lv = 1},
        {.what = "the same in a jump: the rising spin in the air",
         .pad = motion({F, D, DF}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_TORNADO,
         .sw_lv = 0,
         .setup = airborne(300.0f)},
        {.what = "the same with both punches and a level: the dash-and-catch first",
         .pad = motion({F, D, DF}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_DRAVIK_X,
         .setup = gauge(1)},
        {.what = "both punches without gauge: the rising spin",
         .pad = motion({F, D, DF}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_TORNADO,
         .setup = gauge(0)},
        {.what = "quarter circle forward and punch: the barrage",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BERSERKER,
         .sw_lv = 0},
        {.what = "the same with both punches and a level: the hyper barrage",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_BERSERKER_X,
         .setup = gauge(1)},
        {.what = "the barrage in a jump: not an air move",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .setup = airborne(300.0f),
         .check =
             [](const MoveRecorder& r) { EXPECT_FALSE(starts(r, ACT_SPECIAL, SP_BERSERKER)); }},
        {.what = "heavy punch and light kick: the dive straight forward",
         .pad = {HP | LK, 0},
         .at = 0,
         .act = ACT_SPECIAL,
         .sp_no = SP_DRILL,
         .sw_lv = 1},
    };
    struct Cpu {
        u8 sp, act, gauge;
    };
    const Cpu cpu[] = {
        {SP_TORNADO, ACT_SPECIAL, 0},   {SP_DRILL, ACT_SPECIAL, 0},
        {SP_BERSERKER, ACT_SPECIAL, 0}, {SP_DRAVIK_X, ACT_HYPER, 1},
        {SP_BERSERKER_X, ACT_HYPER, 1}, {SP_CHOUHATSU, ACT_SPECIAL, 0},
        {SP_DRAVIK_X, ACT_NML_ATCK, 0}, /* no gauge: no hyper */
    };
    for (const Cpu& w : cpu) {
        MoveCase c{.what = "CPU move " + std::to_string(w.sp) + " gauge " + std::to_string(w.gauge),
                   .cpu_sp = w.sp,
                   .frames = 40,
                   .setup = gauge(w.gauge)};
        c.check = [w](const MoveRecorder& r) {
            if (w.act == ACT_NML_ATCK)
                EXPECT_FALSE(starts(r, ACT_HYPER, w.sp));
            else
                EXPECT_TRUE(starts(r, w.act, w.sp));
        };
        cases.push_back(c);
    }
    run_move_cases(0x39, cases);
}

// The delayed hyper, asked of the partner in slot 2: each hyper's motion sets the pending
// hyper with a level of gauge; the specials' motions and no gauge set nothing.
TEST(Pl39Delay, TheTwoHypersOnly)
{
    struct Row {
        const char* what;
        std::vector<u16> words;
        u8 gauge;
        int want;
    } rows[] = {
        {"the dash-and-catch", motion({F, D, DF}, LP | HP, 0), 1, SP_DRAVIK_X},
        {"the hyper barrage", motion({D, DF, F}, LP | HP, 0), 1, SP_BERSERKER_X},
        {"the barrage's motion and one punch", motion({D, DF, F}, LP, 0), 1, -1},
        {"no gauge", motion({F, D, DF}, LP | HP, 0), 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[2] = 0x39;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        vs_sys_work.gauge_lv[0] = w.gauge;
        q->sp_no_keep = 0xEE;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : w.words) {
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = q->sw_mnow = word;
            q->sw_new = q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        EXPECT_EQ(got != nullptr, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(q->sp_no_keep, w.want);
        }
    }
}

// The drill's lever: by the raw lever, on the ground or in the air, facing either way; the
// direction taken (or the refusal) and the flight's speeds, the formulas evaluated here in
// single precision; once a trip through the air, again after a landing.
TEST(Pl39Drill, DirectionsByLeverGroundAirAndFacing)
{
    struct Row {
        u16 raw;
        bool air;
        u8 face;
        s32 want;    // the direction, -1 refused
        u8 used = 0; // local byte 0 before the check
    };
    const Row rows[] = {
        {0, false, 1, 2},       {0, false, 0, 6},       {R, false, 1, 2},
        {L, false, 1, -1},      {R, false, 0, -1},      {L, false, 0, 6},
        {UP, false, 1, 0},      {UP | R, false, 1, 1},  {UP | L, false, 0, 7},
        {DN, false, 1, -1},     {DN | R, false, 1, -1}, {DN | L, false, 0, -1},
        {DN, true, 1, 4},       {DN | R, true, 1, 3},   {DN | L, true, 1, 5},
        {L, true, 1, 6},        {UP | L, true, 1, 7},   {R | L, true, 1, -1},
        {UP | DN, true, 0, -1}, {R, true, 1, -1, 1}, /* a second in the same jump */
        {R, false, 1, 2, 1}, /* on the ground the mark is gone (pl39_main) */
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << "raw " << w.raw << " air " << w.air << " face "
                                          << int(w.face) << " used " << int(w.used));
        ASSERT_TRUE(start39());
        PlayerWork* p = &pl_work[0];
        p->face = w.face;
        p->facing = w.face;
        if (w.air) airborne_at(p, 300.0f);
        local(p)->drill_air = w.used;
        pl_tbl_call(p, PLT_MAIN);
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
        for (int k = 0; k < 40 && p->routine_no[2] == 0; k++) fh_frame();
        ASSERT_EQ(p->routine_no[2], 1);
        EXPECT_EQ(local(p)->drill_air, 1) << "used for this trip";
        EXPECT_EQ(p->face, w.want >= 1 && w.want <= 3 ? 1 : 0) << "faces its way";
        const s16 a = static_cast<s16>((10 - w.want) * 8192);
        const f32 c = nlCos(a), s = nlSin(a);
        EXPECT_FLOAT_EQ(p->spd[0], c * 166400.0f * 1000.0f / 100000.0f / 256.0f * 1.6666666f);
        EXPECT_FLOAT_EQ(p->spd[1], 166400.0f * s * 1000.0f / 125000.0f / 256.0f * 2.142857f);
        EXPECT_FLOAT_EQ(p->acc[1],
                        -(307200.0f * s * 1000.0f / 125000.0f / 256.0f * 2.142857f) / 256.0f);
    }
}

// The normals the lever or the height turn into another, and the jabs that repeat on a hit.
TEST(Pl39Normals, LungeDiveKickAndJabs)
{
    auto alternate = [](u16 first, u16 b) {
        std::vector<u16> w = {first};
        for (int k = 0; k < 40; k++) w.push_back(k % 2 ? b : 0);
        return w;
    };
    const std::vector<MoveCase> cases = {
        {.what = "the light crouching punch chained to heavy with down-forward: the lunge, no "
                 "voice (down-forward and heavy punch from neutral is the engine's launcher)",
         .pad = {D | LP, D, D, D, DF | HP, DF, DF | HP, DF, DF | HP, DF},
         .frames = 14,
         .setup = close_by,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_TRUE(plays(r, PL07_SET_CROUCH_P, PL07_NML_SLIDE));
                 for (const MoveRec& m : r.recs())
                     for (u32 s : m.sounds) EXPECT_NE(s & 0xFFFF, 0x2039u) << "no voice 0x20";
             }},
        {.what = "the heavy crouching punch alone: no lunge",
         .pad = {D | HP, D},
         .frames = 6,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_TRUE(plays(r, PL07_SET_CROUCH_P, 2));
                 EXPECT_FALSE(plays(r, PL07_SET_CROUCH_P, PL07_NML_SLIDE));
             }},
        {.what = "down and heavy kick above 240: the dive kick at its speeds",
         .pad = {D | HK, D},
         .frames = 8,
         .setup = airborne(300.0f),
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_TRUE(plays(r, PL07_SET_JUMP_K, PL07_NML_DIVE));
                 bool dove = false;
                 for (const MoveRec& m : r.recs())
                     if (m.act == ACT_NML_ATCK && m.rb[2] == 2 && !dove) {
                         dove = true;
                         EXPECT_FLOAT_EQ(std::fabs(m.spd[0]), 11.785713f);
                         EXPECT_FLOAT_EQ(m.spd[1], -21.428572f);
                     }
                 EXPECT_TRUE(dove);
             }},
        {.what = "the same at 200: the plain heavy kick",
         .pad = {D | HK, D},
         .frames = 6,
         .setup = airborne(200.0f),
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_TRUE(plays(r, PL07_SET_JUMP_K, 2));
                 EXPECT_FALSE(plays(r, PL07_SET_JUMP_K, PL07_NML_DIVE));
             }},
        {.what = "light punches pressed on a hit: the medium jab, then the second jab",
         .pad = alternate(LP, LP),
         .frames = 40,
         .setup = close_by,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_TRUE(plays(r, PL07_SET_STAND_P, 1));
                 bool second = false;
                 for (const MoveRec& m : r.recs())
                     second =
                         second || (m.anim_set == PL07_SET_STAND_P &&
                                    m.anim_no == PL07_NML_SECOND && m.atck_no == PL07_ATCK_MP2);
                 EXPECT_TRUE(second);
             }},
        {.what = "the same with nothing struck: no second jab",
         .pad = alternate(LP, LP),
         .frames = 40,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_FALSE(plays(r, PL07_SET_STAND_P, PL07_NML_SECOND));
             }},
    };
    run_move_cases(0x39, cases);
}

// Spins: the first rise, then each new spin animation (a restart of 21/1 too), counted on the
// frame the spins left (timer2) went down with a spin playing.
struct Spins {
    int n = 0;
    s16 left = 0;
    u8 last_atck = 0;
    bool backward = false, stopped = false;
};
Spins g_spins;
void count_spin(PlayerWork* p, const MoveRecorder& r)
{
    const MoveRec& m = r.last();
    if (m.act != ACT_SPECIAL || m.sp_no != SP_TORNADO) return;
    if (m.rb[2] == 0 || (m.rb[2] == 1 && m.rb[3] == 0)) {
        g_spins = {};
        g_spins.left = p->timer2;
        return;
    }
    if (g_spins.n == 0) g_spins.n = 1;
    if (p->timer2 < g_spins.left && m.anim_set == PL07_SET_SPEC &&
        (m.anim_no == 1 || m.anim_no == 2))
        g_spins.n++;
    g_spins.left = p->timer2;
    if (m.rb[2] == 1) {
        g_spins.last_atck = m.atck_no;
        const f32 fwd = p->face ? 1.0f : -1.0f;
        if (m.spd[0] * fwd < 0.0f) g_spins.backward = true;
        if (m.spd[0] == 0.0f && m.acc[0] == 0.0f) g_spins.stopped = true;
    }
}

TEST(Pl39Spin, SpinsByPressesTheLastAttackAndTheHorizontalStop)
{
    std::vector<u16> held;
    for (int k = 0; k < 120; k++) held.push_back(LP);
    auto check = [](int spins) {
        return [spins](const MoveRecorder&) {
            EXPECT_EQ(g_spins.n, spins);
            EXPECT_EQ(g_spins.last_atck, PL07_ATCK_TORNADO) << "attack 75 last";
            EXPECT_FALSE(g_spins.backward) << "the braking never turns the motion back";
            EXPECT_TRUE(g_spins.stopped) << "it stops dead";
        };
    };
    std::vector<u16> light = motion({F, D, DF}, LP, 80);
    std::vector<u16> light_held = motion({F, D, DF}, LP, 0);
    light_held.insert(light_held.end(), held.begin(), held.end());
    const std::vector<MoveCase> cases = {
        {.what = "the light spin unpressed: one take-off, one rise",
         .pad = light,
         .frames = 90,
         .check = check(1),
         .each = count_spin},
        {.what = "a light one with the punch held: 3 spins",
         .pad = light_held,
         .frames = 120,
         .check = check(3),
         .each = count_spin},
        {.what = "a light one by the CPU on point: 3 spins",
         .cpu_sp = SP_TORNADO,
         .cpu_strength = 0,
         .frames = 120,
         .check = check(3),
         .each = count_spin},
        {.what = "a heavy one by the CPU on point: 5 spins",
         .cpu_sp = SP_TORNADO,
         .cpu_strength = 1,
         .frames = 160,
         .check = check(5),
         .each = count_spin},
        {.what = "a CPU's strength byte of 200: taken as light, 3 spins",
         .cpu_sp = SP_TORNADO,
         .cpu_strength = 200,
         .frames = 160,
         .check = check(3),
         .each = count_spin},
    };
    run_move_cases(0x39, cases);
}

// One frame of a dive's flight in direction dir, in the air, with what it meets.
PlayerWork* dive_flying(u8 dir, u8 face)
{
    PlayerWork* p = &pl_work[0];
    pl_act_set(p, ACT_SPECIAL);
    p->sp_no = SP_DRILL;
    p->dir = dir;
    p->face = face;
    p->facing = face;
    p->posture = 2;
    p->pos[1] = p->floor_y + 300.0f;
    p->routine_no[2] = 1;
    p->routine_no[3] = 0;
    p->spd[0] = face ? 6.4f : -6.4f;
    p->spd[1] = p->acc[0] = p->acc[1] = 0.0f;
    p->hit_flag = 0;
    p->wall_hit = 0;
    pl_char_set(p, PL07_SET_SPEC, PL07_SP_DRILL_FLY);
    return p;
}

// What the dive's flight meets: a hit rebounds it by an eighth, a guard by a sixty-fourth
// (an air combo's hit too: no combo pose of its own); the edge ahead only while it moves
// sideways.
TEST(Pl39Dive, ReboundsAndTheWall)
{
    struct Row {
        const char* what;
        u8 dir, face, wall_hit, hit_flag, combo;
        u8 rb2, rb3, no;
        f32 rebound; // the new x speed over the old one
    };
    const Row rows[] = {
        {"up-right at the wall ahead", 1, 1, 1, 0, 0, 1, 2, PL07_SP_DRILL_WALL, 0},
        {"level at the wall ahead facing -x", 6, 0, 2, 0, 0, 1, 2, PL07_SP_DRILL_WALL, 0},
        {"straight up at the wall", 0, 1, 1, 0, 0, 1, 0, PL07_SP_DRILL_FLY, 0},
        {"straight down at the wall", 4, 1, 1, 0, 0, 1, 0, PL07_SP_DRILL_FLY, 0},
        {"the wall behind", 6, 1, 2, 0, 0, 1, 0, PL07_SP_DRILL_FLY, 0},
        {"a hit", 2, 1, 0, HIT_RES_HIT, 0, 2, 0, PL07_SP_DRILL_HIT, -1.0f / 8},
        {"a hit that finished an air combo", 2, 1, 0, HIT_RES_HIT, 1, 2, 0, PL07_SP_DRILL_HIT,
         -1.0f / 8},
        {"guarded", 2, 1, 0, HIT_RES_HIT | 1, 0, 2, 0, PL07_SP_DRILL_HIT, -1.0f / 64},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start39());
        PlayerWork* p = dive_flying(w.dir, w.face);
        local(p)->combo_cnt = 0;
        p->air_finish = w.combo;
        p->wall_hit = w.wall_hit;
        p->hit_flag = w.hit_flag;
        const f32 x_spd = p->spd[0];
        pl_tbl_call(p, PLT_SP_ATCK);
        EXPECT_EQ(p->routine_no[2], w.rb2);
        EXPECT_EQ(p->routine_no[3], w.rb3);
        EXPECT_EQ(p->anim_set, PL07_SET_SPEC);
        EXPECT_EQ(p->anim_no, w.no);
        if (w.hit_flag) {
            EXPECT_FLOAT_EQ(p->spd[0], x_spd * w.rebound);
            EXPECT_FLOAT_EQ(p->spd[1], 18.214285f);
        }
    }
}

// A button held through the landing or the touch of the wall and a lever the tables take
// dive again; otherwise the move ends.
TEST(Pl39Dive, ReAimAfterLandingOrAtTheWall)
{
    struct Row {
        bool wall;
        u8 face;
        u16 lever;
        bool held;
        s32 want; // the new direction, -1 the move ends
    };
    const Row rows[] = {
        {false, 1, UP | R, true, 1}, {false, 1, R, true, 2},       {false, 1, L, true, -1},
        {false, 0, L, true, 6},      {false, 1, DN | R, true, -1}, {false, 1, UP, false, -1},
        {true, 0, R, true, 2},       {true, 0, DN, true, 4},       {true, 1, L | UP, true, 7},
        {true, 1, R, true, -1},      {true, 1, L, false, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << (w.wall ? "wall" : "landing") << " face "
                                          << int(w.face) << " lever " << w.lever);
        ASSERT_TRUE(start39());
        PlayerWork* p = dive_flying(2, w.face);
        p->routine_no[3] = w.wall ? 2 : 1;
        pl_char_set(p, PL07_SET_SPEC, w.wall ? PL07_SP_DRILL_WALL : PL07_SP_DRILL_LAND);
        local(p)->redrill = 0;
        bool flew = false;
        for (int n = 0; n < 60 && p->act == ACT_SPECIAL && !flew; n++) {
            p->sw_now = static_cast<u16>(w.lever | (w.held ? IN_HK : 0));
            pl_tbl_call(p, PLT_SP_ATCK);
            flew = p->routine_no[3] == 0 && p->routine_no[2] == 1;
        }
        EXPECT_EQ(flew, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(p->dir, w.want);
            EXPECT_EQ(local(p)->redrill, 0);
        } else {
            EXPECT_NE(p->act, ACT_SPECIAL) << "the move ended";
        }
    }
}

int count_hits(const MoveRecorder& r)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.made && o.obj_id == pl07::OBJ_SHL07_00 && o.anim_set == PL07_SET_SHOT &&
                o.param2 == 0)
                n++;
    return n;
}

// The barrage: two hits unpressed, the full count with a punch kept pressed (4 light, 8
// heavy), an end at once at the edge ahead; the hyper barrage's 17.
TEST(Pl39Barrage, HitsByPressesAndTheEdge)
{
    std::vector<u16> held = motion({D, DF, F}, LP, 0);
    for (int k = 0; k < 100; k++) held.push_back(LP);
    auto hits = [](int n) { return [n](const MoveRecorder& r) { EXPECT_EQ(count_hits(r), n); }; };
    auto middle = [](PlayerWork* p) {
        p->pos[0] = 0.0f;
        pl_work[1].pos[0] = p->face ? 400.0f : -400.0f;
    };
    const std::vector<MoveCase> cases = {
        {.what = "unpressed: 2 hits",
         .pad = motion({D, DF, F}, LP, 100),
         .frames = 110,
         .setup = middle,
         .check = hits(2)},
        {.what = "the light punch held: 4 hits",
         .pad = held,
         .frames = 110,
         .setup = middle,
         .check = hits(4)},
        {.what = "a heavy one by the CPU on point: 8 hits",
         .cpu_sp = SP_BERSERKER,
         .cpu_strength = 1,
         .frames = 160,
         .setup = middle,
         .check = hits(8)},
        {.what = "a CPU's strength byte of 200: taken as light, 4 hits",
         .cpu_sp = SP_BERSERKER,
         .cpu_strength = 200,
         .frames = 160,
         .setup = middle,
         .check = hits(4)},
        {.what = "the edge ahead: the close at once after the first hit",
         .cpu_sp = SP_BERSERKER,
         .cpu_strength = 1,
         .frames = 160,
         .setup = middle,
         .check = hits(1),
         .each =
             [](PlayerWork* p, const MoveRecorder&) {
                 if (p->act == ACT_SPECIAL && p->sp_no == SP_BERSERKER && p->routine_no[2] == 2)
                     p->wall_hit = static_cast<u8>(p->face ? 1 : 2);
             }},
        {.what = "the hyper barrage: 17 hits",
         .cpu_sp = SP_BERSERKER_X,
         .frames = 300,
         .setup =
             [middle](PlayerWork* p) {
                 vs_sys_work.gauge_lv[0] = 1;
                 middle(p);
                 pl_work[1].pos[0] = p->face ? 700.0f : -700.0f;
             },
         .check = hits(17)},
    };
    run_move_cases(0x39, cases);
}

// The dash-and-catch's dash on the frame it meets the wall ahead, a guard, a victim it may
// not catch or a catchable hit; then the catch's blows lift the victim unless it is armoured.
TEST(Pl39DashCatch, RefusalsTheCatchAndTheLift)
{
    struct Row {
        const char* what;
        u8 wall_hit, hit_flag, posture, rb1, armor;
        bool shot;
        u8 rb2, rb3, no;
        bool lifted;
    };
    const Row rows[] = {
        {"the wall ahead", 1, 0, 0, 3, 0, false, 2, 0, PL07_HY_DRAVIK_END, false},
        {"guarded", 0, HIT_RES_HIT | 1, 0, 3, 0, false, 2, 0, PL07_HY_DRAVIK_GUARD, false},
        {"a lying victim", 0, HIT_RES_HIT, 3, 3, 0, false, 2, 0, PL07_HY_DRAVIK_GUARD, false},
        {"a victim not in hit reaction", 0, HIT_RES_HIT, 0, 0, 0, false, 2, 0, PL07_HY_DRAVIK_GUARD,
         false},
        {"a shot", 0, HIT_RES_HIT, 0, 3, 0, true, 2, 0, PL07_HY_DRAVIK_GUARD, false},
        {"caught", 0, HIT_RES_HIT, 0, 3, 0, false, 1, 1, PL07_HY_DRAVIK_CATCH, true},
        {"caught in armour", 0, HIT_RES_HIT, 0, 3, 0x80, false, 1, 1, PL07_HY_DRAVIK_CATCH, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start39());
        PlayerWork* p = &pl_work[0];
        PlayerWork* v = &pl_work[1];
        pl_act_set(p, ACT_HYPER);
        p->sp_no = SP_DRAVIK_X;
        p->face = p->facing = 1;
        p->routine_no[2] = 1;
        p->routine_no[3] = 0;
        p->spd[0] = 40.0f;
        pl_char_set(p, PL07_SET_HYPER, PL07_HY_DRAVIK);
        p->wall_hit = w.wall_hit;
        p->hit_flag = w.hit_flag;
        Work* shot = w.shot ? work_get(nullptr, 13, 1) : nullptr;
        if (w.shot) {
            ASSERT_NE(shot, nullptr);
        }
        hit_w(p)->hit_wk = w.shot ? shot : static_cast<Work*>(v);
        hit_w(v)->dm_wk = p;
        v->routine_no[1] = w.rb1;
        v->team_pos = 0;
        v->posture = w.posture;
        v->armor = w.armor;
        pl_tbl_call(p, PLT_SP_ATCK);
        EXPECT_EQ(p->routine_no[2], w.rb2);
        EXPECT_EQ(p->routine_no[3], w.rb3);
        EXPECT_EQ(p->anim_no, w.no);
        if (w.rb3 != 1) continue;
        EXPECT_EQ(local(p)->victim.get(), static_cast<Work*>(v));
        EXPECT_EQ(local(p)->grab_cnt, 0);
        EXPECT_FLOAT_EQ(v->pos[0], p->pos[0] + 100.0f);
        const f32 y0 = v->pos[1];
        for (int n = 0; n < 6; n++) {
            p->hit_flag = HIT_RES_HIT;
            pl_tbl_call(p, PLT_SP_ATCK);
        }
        EXPECT_EQ(local(p)->grab_cnt, 6);
        EXPECT_EQ(v->pos[1] > y0, w.lifted);
    }
}

// A throw driven by its handler slots.
struct Throw {
    PlayerWork* p;
    PlayerWork* v;
};
Throw throw_start(u8 kind)
{
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    pl_act_set(p, ACT_CATCH);
    p->catch_partner = v;
    p->throw_attr = kind;
    if (kind == pl07::TH_AIR) {
        p->posture = 2;
        p->pos[1] = p->floor_y + 200.0f;
    }
    pl_tbl_call_pair(p, PLT_CATCH_SET, v);
    return {p, v};
}
bool start39_with(std::function<void(MoveData&)> change)
{
    FightOpts o;
    o.chars[0] = 0x39;
    o.data = [change](u8 ch, PlDatOpts& d) {
        if (ch != 0x39) return;
        MoveData m = move_data_of(0x39);
        change(m);
        move_data_apply(m, &d);
    };
    return fh_start(o);
}

// The throw check (the standing frames given a grab box, the opponent close ahead): forward
// or back with a heavy punch throws on the ground as kind 0 and in the air as kind 2, a heavy
// kick on the ground as kind 1; its refusals.
TEST(Pl39Throws, TheCheckAndItsRefusals)
{
    struct Row {
        const char* what;
        u8 speed_up, posture, heavy, kick;
        u16 lever;
        int kind; // -1 refused
    };
    const Row rows[] = {
        {"a ground punch", 0, 0, 1, 0, IN_FORWARD, pl07::TH_P},
        {"a ground kick", 0, 0, 1, 1, IN_BACK, pl07::TH_K},
        {"an air punch", 0, 2, 1, 0, IN_FORWARD, pl07::TH_AIR},
        {"powered up", 1, 0, 1, 0, IN_FORWARD, -1},
        {"crouching", 0, 1, 1, 0, IN_FORWARD, -1},
        {"a light button", 0, 0, 0, 0, IN_FORWARD, -1},
        {"no left or right", 0, 0, 1, 0, C_D, -1},
        {"a kick in the air", 0, 2, 1, 1, IN_BACK, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(start39_with([](MoveData& m) {
            m.hitsets[0].atck2 = static_cast<s16>(0x8000 | 11); // the throw's reach
        }));
        PlayerWork* p = &pl_work[0];
        PlayerWork* v = &pl_work[1];
        fh_frame();
        v->pos[0] = p->pos[0] + (p->face ? 40.0f : -40.0f);
        v->pos[1] = p->pos[1];
        fh_frame();
        p->speed_up = w.speed_up;
        p->posture = v->posture = w.posture;
        p->heavy_sw = w.heavy;
        p->atck_kick = w.kick;
        p->atck_lever = w.lever;
        p->throw_attr = 0xEE;
        PlayerWork* got = pl_tbl_call_pl(p, PLT_CATCH_CK);
        if (w.kind < 0) {
            EXPECT_EQ(got, nullptr);
            EXPECT_EQ(p->throw_attr, 0xEE);
            continue;
        }
        EXPECT_EQ(got, v);
        EXPECT_EQ(p->throw_attr & 0x3F, w.kind);
    }
}

// The hold strikes only on an even flag inside its table: past it nothing that frame (and a
// throw whose animation never reaches the hold ends as a broken hold).
TEST(Pl39Throws, StepsByEvenFlagsOnly)
{
    struct Row {
        u8 kind, flag;
        bool strikes;
    };
    const Row rows[] = {
        {pl07::TH_P, 16, true},    {pl07::TH_P, 17, false},    {pl07::TH_P, 18, false},
        {pl07::TH_P, 255, false},  {pl07::TH_K, 18, true},     {pl07::TH_K, 17, false},
        {pl07::TH_K, 20, false},   {pl07::TH_K, 0, false},     {pl07::TH_AIR, 12, true},
        {pl07::TH_AIR, 18, false}, {pl07::TH_AIR, 255, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(w.kind) << " flag " << int(w.flag));
        ASSERT_TRUE(start39_with([&](MoveData& m) {
            for (MoveFrame& f : m.find(PL07_SET_THROW, w.kind * 2)->frames) f.flag = 0;
            m.find(PL07_SET_THROW, w.kind * 2)->frames[0].flag = w.flag;
        }));
        Throw t = throw_start(w.kind);
        t.v->mash = 30000; // the victim never escapes here
        bool struck = false;
        for (int n = 0; n < 400 && t.p->act == ACT_CATCH; n++) {
            pl_tbl_call(t.p, PLT_CATCH);
            struck = struck || local(t.p)->throw_st == 1;
        }
        EXPECT_EQ(struck, w.strikes);
        if (!w.strikes) {
            EXPECT_NE(t.p->act, ACT_CATCH) << "no hold: the throw ends";
        }
    }
}

// Each kind's hold ends by the victim's escape presses, then its final animation throws and
// the throw ends; the kick throw slams, the air throw leaps forward.
TEST(Pl39Throws, TheVictimsEscapeEndsTheHold)
{
    for (u8 kind : {pl07::TH_P, pl07::TH_K, pl07::TH_AIR}) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(kind));
        ASSERT_TRUE(start39());
        pl_work[0].face = pl_work[0].facing = 0; // facing -x: the air throw's leap goes -x
        Throw t = throw_start(kind);
        int hold_frames = 0;
        f32 leap = 0.0f;
        bool ended_hold = false, slam = false;
        for (int n = 0; n < 400 && t.p->act == ACT_CATCH; n++) {
            if (local(t.p)->throw_st == 1) {
                hold_frames++;
                t.v->mash = static_cast<s16>(std::min<int>(t.v->mash, 5));
            }
            pl_tbl_call(t.p, PLT_CATCH);
            if (!ended_hold && local(t.p)->throw_st == 0xFF) {
                ended_hold = true;
                EXPECT_EQ(t.p->anim_no, kind * 2 + 1) << "the final animation";
            }
            if (ended_hold && t.v->anim_set == 13 && t.v->anim_no == 9) slam = true;
            if (kind == pl07::TH_AIR && leap == 0.0f) leap = t.p->spd[0];
        }
        EXPECT_TRUE(ended_hold);
        EXPECT_LE(hold_frames, 6) << "within the escape count";
        EXPECT_NE(t.p->act, ACT_CATCH) << "the throw ended";
        if (kind == pl07::TH_K) {
            EXPECT_TRUE(slam);
        }
        if (kind == pl07::TH_AIR) {
            EXPECT_FLOAT_EQ(leap, -5.0f) << "the leap goes forward";
        }
    }
}
} // namespace
} // namespace home
