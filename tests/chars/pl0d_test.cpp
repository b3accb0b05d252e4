// Character 0x0D on the toolkit's move data: its commands from the pad and the CPU in their
// check order, the follow-ups' steering (a human's kick and lever, a CPU point's choice, a
// guarded charge, the assist), the permanent armour, the slam's and the wave's pillars, the
// quake's rocks, the crush's dive, its first hit and its wall freedom, and the throws, by case
// tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl0d.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl0d;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
    return w;
}
// The lever held for n frames, then the release direction (alone for a frame when it is
// forward) with a button.
std::vector<u16> charge(u16 held, u32 n, u16 release, u16 button)
{
    std::vector<u16> w(n, held);
    if (release == C_F) w.push_back(release);
    w.push_back(release | button);
    w.push_back(0);
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The special started by hand at a strength (the pad then steers it).
auto started(u8 sp, u8 lv)
{
    return [sp, lv](PlayerWork* p) {
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
} // namespace

TEST(Pl0dCommands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "back held 40 frames, forward and a kick: the charge",
         .pad = charge(B, 40, F, HK),
         .at = 42,
         .act = ACT_SPECIAL,
         .sp_no = SP_CHARGE,
         .sw_lv = 1},
        {.what = "back held 39 frames: no charge",
         .pad = charge(B, 39, F, HK),
         .frames = 44,
         .check =
             [](const MoveRecorder& r) {
                 for (const MoveRec& m : r.recs()) EXPECT_NE(m.act, ACT_SPECIAL);
             }},
        {.what = "down held 40 frames, up and a kick: the rising charge",
         .pad = charge(D, 40, U, LK),
         .at = 40,
         .act = ACT_SPECIAL,
         .sp_no = SP_UCHARGE,
         .sw_lv = 0},
        {.what = "down held 39 frames: no rising charge",
         .pad = charge(D, 39, U, LK),
         .frames = 44,
         .check =
             [](const MoveRecorder& r) {
                 for (const MoveRec& m : r.recs()) EXPECT_NE(m.act, ACT_SPECIAL);
             }},
        {.what = "quarter circle forward and a punch: the slam",
         .pad = motion({D, DF, F}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SLAM,
         .sw_lv = 1},
        {.what = "half circle back and a punch: the command throw",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_TORNADO,
         .sw_lv = 0},
        {.what = "quarter circle back and both punches: the crush",
         .pad = motion({D, DB, B}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_CRUSH,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both punches: the wave",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_WAVE,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both kicks: the quake",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_QUAKE,
         .setup = gauge(1)},
        {.what = "the wave without gauge: the slam",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SLAM,
         .setup = gauge(0)},
        {.what = "the crush without gauge: no hyper",
         .pad = motion({D, DB, B}, LP | HP),
         .at = 5,
         .setup = gauge(0),
         .check =
             [](const MoveRecorder& r) {
                 for (const MoveRec& m : r.recs()) EXPECT_NE(m.act, ACT_HYPER);
             }},
        {.what = "the CPU asks for the charge",
         .cpu_sp = SP_CHARGE,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the rising charge",
         .cpu_sp = SP_UCHARGE,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the slam",
         .cpu_sp = SP_SLAM,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the quake",
         .cpu_sp = SP_QUAKE,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
    };
    run_move_cases(0x0D, cases);
}

// Numbers 1, 7 and 8 run the charge: its animation and attack by strength.
TEST(Pl0dCommands, TheNumbersNothingNamesRunTheCharge)
{
    for (u8 sp : {0, 1, 7, 8})
        for (u8 lv : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "sp " << int(sp) << ", strength " << int(lv));
            MoveCase c{.what = "by hand", .frames = 3, .setup = started(sp, lv)};
            const MoveRecorder r = run_move_case(0x0D, c);
            const MoveRec& m = r.recs()[1];
            EXPECT_EQ(m.anim_set, PL0D_SET_SPEC);
            EXPECT_EQ(m.anim_no, PL0D_SP_CHARGE + lv);
            EXPECT_EQ(m.atck_no, PL0D_ATCK_CHARGE + 2 * lv);
        }
}

// The follow-up by the new kick, the lever and the charge: the air follow-up's first frame
// shows the kick and the direction in the variant bytes and the attack of the pair.
TEST(Pl0dFollowUps, TheKickAndTheLeverChooseIt)
{
    struct Row {
        const char* what;
        u8 sp;
        u16 lever, kick;
        u8 want_kick, want_dir, atck;
    };
    const Row rows[] = {
        {"charge, neutral, light", SP_CHARGE, 0, LK, 0, 0, 51},
        {"charge, down, heavy", SP_CHARGE, D, HK, 1, 0, 53},
        {"charge, back, light", SP_CHARGE, B, LK, 0, 1, 54},
        {"charge, down-back, heavy", SP_CHARGE, DB, HK, 1, 1, 56},
        {"charge, forward, light", SP_CHARGE, F, LK, 0, 2, 57},
        {"charge, up-forward, heavy", SP_CHARGE, C_UF, HK, 1, 2, 59},
        {"charge, both kicks: the light one", SP_CHARGE, F, LK | HK, 0, 2, 57},
        {"charge, back and forward together: neutral", SP_CHARGE, B | F, HK, 1, 0, 53},
        {"rising charge, forward, light", SP_UCHARGE, F, LK, 0, 0, 70},
        {"rising charge, down-forward, heavy", SP_UCHARGE, DF, HK, 1, 0, 72},
        {"rising charge, up-forward, light", SP_UCHARGE, C_UF, LK, 0, 1, 73},
        {"rising charge, neutral, heavy", SP_UCHARGE, 0, HK, 1, 2, 78},
        {"rising charge, back, light", SP_UCHARGE, B, LK, 0, 2, 76},
        {"rising charge, up and down together: horizontal", SP_UCHARGE, U | D, HK, 1, 0, 72},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        // The kick pressed every other frame, the lever held: the first press once the
        // dash's wait is over starts the follow-up.
        std::vector<u16> pad;
        for (int k = 0; k < 30; k++)
            pad.push_back(k % 2 ? w.lever : static_cast<u16>(w.lever | w.kick));
        s32 at = -1;
        u8 kick = 0xFF, dir = 0xFF;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 40,
                   .setup = started(w.sp, 1),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       if (at < 0 && p->routine_no[2] == 1) {
                           at = static_cast<s32>(r.recs().size());
                           kick = p->param;
                           dir = p->param2;
                       }
                   }};
        const MoveRecorder r = run_move_case(0x0D, c);
        ASSERT_GT(at, 0) << "the follow-up started";
        EXPECT_EQ(kick, w.want_kick);
        EXPECT_EQ(dir, w.want_dir);
        bool armed = false;
        for (const MoveRec& m : r.recs()) armed = armed || m.atck_no == w.atck;
        EXPECT_TRUE(armed);
    }
}

// A kick in the dash's first frames (8 for the charge, 4 for the rising charge) asks for
// nothing; a later press does; a guarded charge takes none.
TEST(Pl0dFollowUps, TheWaitTheLaterPressAndTheGuard)
{
    struct Row {
        const char* what;
        u8 sp;
        u32 press_from, press_to; // the dash's frames with a new kick each
        bool guarded, follows;
    };
    // The start shows its flag on its 6th frame: the dash's first frame is frame 6.
    const Row rows[] = {
        {"charge, kicks in the first 8 dash frames", SP_CHARGE, 6, 13, false, false},
        {"charge, a kick on the 9th", SP_CHARGE, 6, 14, false, true},
        {"rising charge, kicks in the first 4", SP_UCHARGE, 6, 9, false, false},
        {"rising charge, a kick on the 5th", SP_UCHARGE, 6, 10, false, true},
        {"charge, guarded", SP_CHARGE, 6, 30, true, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        // A new press on every other frame, the last on press_to.
        std::vector<u16> pad(40, 0);
        for (u32 k = w.press_to; k + 1 > w.press_from && k < 40; k -= 2) pad[k] = HK;
        bool follows = false;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 40,
                   .setup = started(w.sp, 1),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       if (w.guarded) p->hit_flag |= 0x01;
                       follows = follows || (p->act == ACT_SPECIAL && p->routine_no[2] == 1);
                   }};
        run_move_case(0x0D, c);
        EXPECT_EQ(follows, w.follows);
    }
}

// A CPU point takes the follow-up of its request's button byte, past the table entry 0; a CPU
// that is not the point changes nothing.
TEST(Pl0dFollowUps, ACpuPointsChoiceByEntry)
{
    static const u8 want[10][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2},
                                   {1, 2}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    MoveCase c{.what = "slot 0 by hand", .frames = 1, .setup = [](PlayerWork* p) {
                   for (u32 e = 0; e < 256; e++) {
                       SCOPED_TRACE(e);
                       p->cpu = 1;
                       p->team_pos = 0;
                       p->sp_no = SP_CHARGE;
                       p->routine_no[2] = 0;
                       p->routine_no[3] = 2;
                       p->hit_flag = 0;
                       p->req_kind = static_cast<u8>(e);
                       p->param = p->param2 = p->param3 = 0x77;
                       pl_tbl_call(p, PLT_MAIN);
                       const u8* k = want[e < 10 ? e : 0];
                       EXPECT_EQ(p->param, k[0]);
                       EXPECT_EQ(p->param2, k[1]);
                       EXPECT_EQ(p->param3, 1);
                   }
                   p->team_pos = 1;
                   p->param = p->param2 = p->param3 = 0x77;
                   pl_tbl_call(p, PLT_MAIN);
                   EXPECT_EQ(p->param, 0x77);
                   EXPECT_EQ(p->param3, 0x77);
                   p->team_pos = 0;
                   p->cpu = 0;
               }};
    run_move_case(0x0D, c);

    // In a fight the CPU's charge goes up at once with its choice.
    MoveCase f{.what = "the CPU's charge, entry 5",
               .cpu_sp = SP_CHARGE,
               .cpu_kind = 5,
               .frames = 40,
               .check = [](const MoveRecorder& r) {
                   bool armed = false;
                   for (const MoveRec& m : r.recs()) armed = armed || m.atck_no == 59;
                   EXPECT_TRUE(armed) << "heavy kick forward";
               }};
    run_move_case(0x0D, f);
}

// The assist of type 2 enters the charge's air follow-up with the heavy kick forward; types 0
// and 1 the slam and the charge, light.
TEST(Pl0dFollowUps, TheAssistsMoves)
{
    struct Row {
        u8 type, sp, rb2, kick, dir;
    };
    const Row rows[] = {
        {0, SP_SLAM, 0, 0x77, 0x77}, {1, SP_CHARGE, 0, 0x77, 0x77}, {2, SP_CHARGE, 1, 1, 2}};
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.type));
        MoveCase c{.what = "assist", .frames = 6, .setup = [&](PlayerWork* p) {
                       p->assist_type = w.type;
                       p->param = p->param2 = 0x77;
                       pl_tbl_call(p, PLT_SP_ASSIST);
                       EXPECT_EQ(p->act, ACT_SPECIAL);
                       EXPECT_EQ(p->sp_no, w.sp);
                       EXPECT_EQ(p->sw_lv, 0);
                       EXPECT_EQ(p->routine_no[2], w.rb2);
                       EXPECT_EQ(p->param, w.kick);
                       EXPECT_EQ(p->param2, w.dir);
                   }};
        const MoveRecorder r = run_move_case(0x0D, c);
        if (w.type == 2) {
            EXPECT_EQ(r.recs()[0].anim_no, PL0D_SP_CHARGE_A + 5);
            EXPECT_EQ(r.recs()[0].atck_no, 59);
        }
    }
}

// The armour holds on every frame, standing and in a move, with the engine's own limits.
TEST(Pl0dArmour, OnAllRoundWithTheEngineLimits)
{
    MoveCase c{.what = "standing, then the slam",
               .pad = {0, 0, 0, 0, D, D, DF, DF, F, F | HP, 0},
               .frames = 40,
               .each = [](PlayerWork* p, const MoveRecorder&) {
                   EXPECT_TRUE(p->armor_on);
                   EXPECT_EQ(p->armor_reset, 50);
                   EXPECT_EQ(p->armor_limit, 60);
               }};
    run_move_case(0x0D, c);
}

// The slam's pillars: 90 and 210 forward (light), 330 and 450 too (heavy), 12 frames apart;
// the wave's from 95, 150 further every 10 frames until its emitter leaves the screen.
TEST(Pl0dShots, TheSlamsAndTheWavesPillars)
{
    struct Row {
        const char* what;
        u8 sp, lv, gauge;
        u8 kind;
        std::vector<f32> at;
        u32 beat;
    };
    const Row rows[] = {
        {"light slam", SP_SLAM, 0, 0, SHL0D_01_SLAM_ROCK, {90.0f, 210.0f}, 12},
        {"heavy slam", SP_SLAM, 1, 0, SHL0D_01_SLAM_ROCK, {90.0f, 210.0f, 330.0f, 450.0f}, 12},
        {"wave", SP_WAVE, 0, 1, SHL0D_01_WAVE_ROCK, {95.0f, 245.0f, 395.0f}, 10},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 160, .setup = [&](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = w.gauge;
                       started(w.sp, w.lv)(p);
                       if (w.sp == SP_WAVE) act_st_set(p, ACT_HYPER);
                   }};
        const MoveRecorder r = run_move_case(0x0D, c);
        std::vector<f32> xs;
        std::vector<u32> when;
        f32 x0 = 0.0f;
        int face = 1;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_SHL0D_01) continue;
                if (o.param == w.kind - 1 && o.made) {
                    x0 = m.pos[0];
                    face = m.face ? 1 : -1;
                }
                if (o.param == w.kind && o.made) {
                    xs.push_back((o.pos[0] - x0) * face);
                    when.push_back(m.frame);
                }
            }
        if (w.sp == SP_SLAM) {
            ASSERT_EQ(xs.size(), w.at.size());
        } else {
            ASSERT_GE(xs.size(), w.at.size());
            EXPECT_LT(xs.size(), 20u) << "the emitter leaves the screen";
        }
        for (size_t k = 0; k < w.at.size(); k++) {
            EXPECT_NEAR(xs[k], w.at[k], 0.01f) << k;
            if (k) {
                EXPECT_EQ(when[k] - when[k - 1], w.beat);
            }
        }
    }
}

// The quake's rocks are numbered 48, 45 ... 3; each that lands leaves one shard; the first
// alone calls its voice.
TEST(Pl0dShots, TheQuakesRocksAndShards)
{
    MoveCase c{.what = "the quake", .frames = 260, .setup = [](PlayerWork* p) {
                   vs_sys_work.gauge_lv[0] = 1;
                   started(SP_QUAKE, 0)(p);
                   act_st_set(p, ACT_HYPER);
               }};
    const MoveRecorder r = run_move_case(0x0D, c);
    std::vector<int> numbers;
    int shards = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs) {
            if (o.obj_id != OBJ_SHL0D_02 || !o.made) continue;
            if (o.param == SHL0D_02_ROCK) numbers.push_back(o.param2);
            if (o.param == SHL0D_02_SHARD) shards++;
        }
    std::vector<int> want;
    for (int n = 48; n >= 3; n -= 3) want.push_back(n);
    EXPECT_EQ(numbers, want);
    EXPECT_EQ(shards, 16);
    // Voice 30 of the character once: the first rock's landing.
    int voices = 0;
    for (const MoveRec& m : r.recs())
        for (u32 snd : m.sounds) voices += (snd >> 8) == 0x001E0D;
    EXPECT_EQ(voices, 1);
    for (const MoveObj& o : r.last().objs) EXPECT_NE(o.obj_id, OBJ_SHL0D_02) << "all landed";
}

// The crush: the dive's direction by the lever, else by the opponent's side beyond 32, else
// straight down; its box, sparks and 20 debris rocks at the impact.
TEST(Pl0dCrush, TheDiveByTheLeverAndTheOpponent)
{
    struct Row {
        const char* what;
        u16 lever;
        f32 opp_dx; // the opponent's x from the fighter, forward
        u8 dir;
    };
    const Row rows[] = {
        {"forward held", F, 0.0f, 0},
        {"back held", B, 200.0f, 1},
        {"back and forward: forward", B | F, -200.0f, 0},
        {"down held", D, 200.0f, 2},
        {"no lever, the opponent ahead beyond 32", 0, 60.0f, 0},
        {"no lever, the opponent behind beyond 32", 0, -60.0f, 1},
        {"no lever, the opponent within 32", 0, 40.0f, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = {w.lever},
                   .frames = 240,
                   .setup =
                       [&](PlayerWork* p) {
                           vs_sys_work.gauge_lv[0] = 1;
                           started(SP_CRUSH, 0)(p);
                           act_st_set(p, ACT_HYPER);
                           p->opp->pos[0] = p->pos[0] + chr_fwd(p, w.opp_dx);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           // The opponent kept where it stands relative to the fighter.
                           p->opp->pos[0] = p->pos[0] + chr_fwd(p, w.opp_dx);
                       }};
        const MoveRecorder r = run_move_case(0x0D, c);
        int dive = -1, rocks = 0, boxes = 0, sparks = 0;
        bool bounced = false;
        for (size_t k = 0; k < r.recs().size(); k++) {
            const MoveRec& m = r.recs()[k];
            if (dive < 0 && m.rb[2] == 5) dive = static_cast<int>(k);
            bounced = bounced || loc(m).crush_bounced;
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_SHL0D_00 || o.list != 1 || !o.made) continue;
                rocks += o.param == SHL0D_00_ROCK;
                boxes += o.param == SHL0D_00_BOX;
                sparks += o.param == SHL0D_00_SPARK;
            }
        }
        ASSERT_GE(dive, 0);
        const MoveRec& m = r.recs()[dive];
        EXPECT_EQ(m.anim_set, PL0D_SET_HYPER);
        EXPECT_EQ(m.anim_no, PL0D_HY_DIVE + w.dir);
        EXPECT_EQ(m.atck_no, PL0D_ATCK_CRUSH + 2 + w.dir);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(sparks, 1);
        EXPECT_EQ(rocks, 20);
        EXPECT_TRUE(bounced);
        EXPECT_EQ(r.last().act == ACT_HYPER, false) << "the crush ended";
    }
}

// The debris of a straight-down dive for a fixed seed: the first rocks' places from the point
// of impact (x forward), their waits and their throws, as recorded; the shift back is the same
// draw that placed them in y.
TEST(Pl0dCrush, TheDebrisForAFixedSeed)
{
    struct Rock {
        f32 dx, dy, vx, vy;
    };
    std::vector<Rock> got;
    MoveCase c{.what = "straight down",
               .pad = {D},
               .frames = 140,
               .setup =
                   [](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       started(SP_CRUSH, 0)(p);
                       act_st_set(p, ACT_HYPER);
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder& r) {
                       for (const MoveObj& o : r.last().objs)
                           if (o.obj_id == OBJ_SHL0D_00 && o.list == 1 && o.made &&
                               o.param == SHL0D_00_ROCK && got.size() < 4)
                               got.push_back({chr_fwd(p, o.pos[0] - p->pos[0]),
                                              o.pos[1] - p->pos[1], o.spd[0], o.spd[1]});
                   }};
    FightOpts f;
    f.seed = 0x5A3C;
    run_move_case(0x0D, c, f);
    const Rock want[4] = {
        {-106.3333f, 66.4286f, 0.0f, 2.1429f},
        {-10.6667f, 96.4286f, 4.1667f, 7.2321f},
        {-128.3333f, -66.4286f, 0.0f, 2.1429f},
        {-98.6667f, 68.5714f, 1.0417f, 5.3571f},
    };
    ASSERT_EQ(got.size(), 4u);
    for (size_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(got[k].dx, want[k].dx, 1e-3);
        EXPECT_NEAR(got[k].dy, want[k].dy, 1e-3);
        EXPECT_NEAR(got[k].vx, want[k].vx, 1e-3);
        EXPECT_NEAR(got[k].vy, want[k].vy, 1e-3);
    }
}

// A dive with few records left: the box and the sparks take theirs first, the rocks what is
// left (fewer than 20 of 21), none once the pool is empty; the crush goes on to its end either
// way.
void idle(Work*) {}
TEST(Pl0dCrush, ADiveWithFewRecordsLeft)
{
    for (s16 free : {0, 2, 21}) {
        SCOPED_TRACE(free);
        int rocks = 0, box = 0;
        bool ended = false;
        MoveCase c{.what = "few records",
                   .pad = {D},
                   .frames = 240,
                   .setup =
                       [&](PlayerWork* p) {
                           while (work_rest_cnt > free) {
                               Work* wk = work_get(nullptr, 13, 1);
                               if (!wk) break;
                               wk->routine = idle;
                           }
                           vs_sys_work.gauge_lv[0] = 1;
                           started(SP_CRUSH, 0)(p);
                           act_st_set(p, ACT_HYPER);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           for (const MoveObj& o : r.last().objs)
                               if (o.obj_id == OBJ_SHL0D_00 && o.list == 1 && o.made) {
                                   rocks += o.param == SHL0D_00_ROCK;
                                   box += o.param == SHL0D_00_BOX;
                               }
                           ended = ended || (r.recs().size() > 2 && p->act != ACT_HYPER);
                       }};
        run_move_case(0x0D, c);
        EXPECT_EQ(box, free > 0 ? 1 : 0);
        EXPECT_LE(rocks, free > 2 ? free - 2 : 0);
        if (free == 21) {
            EXPECT_GT(rocks, 0) << "some rocks"; // the flash's effects take records too
        }
        EXPECT_TRUE(ended);
    }
}

// A crush that connects in its first three rising frames keeps attack 61; else 62 takes over.
// Its wall freedom runs 70 frames from the leap, and stops when the special-move number
// changes.
TEST(Pl0dCrush, TheFirstHitAndTheWallFreedom)
{
    for (bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "connects" : "misses");
        int rise = 0;
        MoveCase c{.what = "the crush",
                   .frames = 200,
                   .setup =
                       [](PlayerWork* p) {
                           vs_sys_work.gauge_lv[0] = 1;
                           started(SP_CRUSH, 0)(p);
                           act_st_set(p, ACT_HYPER);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           if (p->routine_no[2] == 3 && rise++ < 2 && hit) p->hit_flag = 0x80;
                       }};
        const MoveRecorder r = run_move_case(0x0D, c);
        bool second = false;
        int free_frames = 0, first = -1;
        for (size_t k = 0; k < r.recs().size(); k++) {
            const MoveRec& m = r.recs()[k];
            if (m.rb[2] == 3 && m.atck_no == PL0D_ATCK_CRUSH + 1) second = true;
            if (loc(m).crush_wall_free) {
                if (first < 0) first = static_cast<int>(k);
                free_frames++;
            }
        }
        EXPECT_EQ(second, !hit);
        ASSERT_GE(first, 0);
        EXPECT_EQ(loc(r.recs()[first]).crush_wall_free, 70) << "at the leap";
        EXPECT_EQ(free_frames, 70);
    }
    int n = 0;
    u8 left = 0;
    MoveCase c{.what = "the number changed",
               .frames = 120,
               .setup =
                   [](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       started(SP_CRUSH, 0)(p);
                       act_st_set(p, ACT_HYPER);
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       if (local(p)->crush_wall_free && ++n == 5) {
                           p->sp_no = SP_WAVE;
                           left = local(p)->crush_wall_free;
                       }
                       if (n > 5) {
                           EXPECT_EQ(local(p)->crush_wall_free, left);
                       }
                   }};
    run_move_case(0x0D, c);
    EXPECT_GT(n, 5);
}

// The throws: the air throw's layer and release; the command throw caught near, missed far.
TEST(Pl0dThrows, TheAirThrowAndTheCommandThrow)
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x0D;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* t = &pl_work[0];
    PlayerWork* v = &pl_work[1];
    t->posture = v->posture = 2;
    t->pos[1] = v->pos[1] = t->floor_y + 200.0f;
    t->throw_attr = 1;
    pl_catch_set(t, v);
    bool layer = false;
    u8 atck = 0, kind = 0;
    for (int n = 0; n < 200 && t->act == ACT_CATCH; n++) {
        fh_frame();
        for (Work* w = work_top[3]; w; w = w->next)
            if (w->obj_id == OBJ_PLS0D_00 && w->owner.get() == t) layer = true;
        if (v->throw_kind) {
            atck = v->atck_no;
            kind = v->throw_kind;
        }
    }
    EXPECT_TRUE(layer);
    EXPECT_EQ(atck, PL0D_ATCK_THROW + 1);
    EXPECT_EQ(kind, 1);

    for (f32 gap : {60.0f, 400.0f}) {
        SCOPED_TRACE(gap);
        bool caught = false;
        u8 attr = 0, miss = 0;
        MoveCase c{.what = "command throw",
                   .frames = 90,
                   .setup =
                       [&](PlayerWork* p) {
                           p->opp->pos[0] = p->pos[0] + chr_fwd(p, gap);
                           started(SP_TORNADO, 1)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           if (p->act == ACT_CATCH) {
                               caught = true;
                               attr = p->throw_attr;
                           }
                           if (p->anim_set == PL0D_SET_SPEC &&
                               p->anim_no == PL0D_SP_TORNADO_MISS + 1)
                               miss = 1;
                       }};
        run_move_case(0x0D, c);
        EXPECT_EQ(caught, gap < 100.0f);
        if (caught) {
            EXPECT_EQ(attr, 0xC2);
        }
        EXPECT_EQ(miss, gap < 100.0f ? 0 : 1);
    }
}
} // namespace home
