// The CPU opponent's script machine on the fight harness: scripts from the toolkit's
// assembler in the CPU fighter's banks (slot 1, side 1's point), the pad words it leaves
// frame by frame, the modes, skips, the cancel chain, the level rows, and banks that are
// bad in every way a user's file may be.
#include "game/em.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "platform/env.h"
#include "tests/fixtures/cpu_script.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/game/char_data.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace home {
namespace {

using S = CpuScript;

struct Em : testing::Test {
    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        nlRandomSeed(7);
        data_fault_reset();
        cpu_level_work = {};
        vs_sys_work.time_left = 99;
    }
    static PlayerWork* cpu() { return &pl_work[1]; }
    static EmState& em() { return pl_work[1].em; }
    // The CPU's pad word of each of n frames.
    static std::vector<u16> run(int n)
    {
        std::vector<u16> pads;
        for (int i = 0; i < n; i++) {
            fh_frame();
            pads.push_back(cpu()->sw_raw);
        }
        return pads;
    }
    static CpuBanks norm(std::vector<u8> script)
    {
        CpuBanks b;
        b.norm.scripts = {std::move(script)};
        return b;
    }
    // Over every random seed, the seeds on which check() disagrees with a draw against the
    // rate (it must succeed exactly when the first Rnd() & 31 is below the rate).
    template <class F> static int draw_misses(int rate, F check)
    {
        int misses = 0;
        for (u32 seed = 0; seed < 0x10000; seed += 7) {
            rnd_hi = static_cast<u8>(seed >> 8);
            rnd_lo = static_cast<u8>(seed);
            const bool want = (Rnd() & 31) < rate;
            rnd_hi = static_cast<u8>(seed >> 8);
            rnd_lo = static_cast<u8>(seed);
            misses += (check() != 0) != want;
        }
        return misses;
    }
    // The buttons pressed, in order, each once per press.
    static std::vector<u16> presses(const std::vector<u16>& pads)
    {
        std::vector<u16> out;
        for (u16 w : pads)
            if (w & 0x0370) out.push_back(w & 0x0370);
        return out;
    }
};

TEST_F(Em, ThirtyTwoStepsAFrameAtMost)
{
    S s;
    for (int i = 0; i < 40; i++) s.dummy();
    s.reset();
    cpu_place(1, norm(s));
    fh_frame();
    EXPECT_EQ(em().step_cnt, EM_STEP_MAX);
    EXPECT_EQ(em().cursor[0].cnt, 32) << "the script stops where the cap caught it";
    EXPECT_EQ(em().cursor[0].pos, 32);
    EXPECT_EQ(em().step_max, EM_STEP_MAX);
    fh_frame();
    EXPECT_EQ(em().cursor[0].pos, 0) << "the rest ran, then the reset picked the script again";
    EXPECT_EQ(em().step_cnt, 9);
}

TEST_F(Em, NestedBlocksSkipToTheirOwnElseAndEndif)
{
    // if_level 0 is always true, if_level 32 never.
    const auto T = [](S& s) -> S& { return s.if_level(0); };
    const auto F = [](S& s) -> S& { return s.if_level(32); };
    struct Case {
        const char* what;
        S script;
        u16 want;
    };
    std::vector<Case> cases;
    {
        S s;
        F(s).punch(1).else_().kick(0).endif().reset();
        cases.push_back({"false takes the else", s, 0x0040});
    }
    {
        S s;
        T(s).punch(1).else_().kick(0).endif().reset();
        cases.push_back({"true takes the block", s, 0x0100});
    }
    {
        S s;
        F(s);
        T(s).punch(1).else_().punch(0).endif().kick(1).else_().kick(0).endif().reset();
        cases.push_back({"an inner else is passed at depth 1", s, 0x0040});
    }
    {
        S s;
        T(s);
        F(s).punch(1).else_().punch(0).endif().else_().kick(0).endif().reset();
        cases.push_back({"an inner false takes its own else", s, 0x0200});
    }
    {
        S s;
        F(s).cancel_set().punch(1).endif().punch(0).endif().kick(1).reset();
        cases.push_back({"a block opener nests", s, 0x0020});
    }
    {
        S s;
        F(s).op(108).punch(1).op(73).punch(0).endif().kick(1).reset();
        cases.push_back({"73 closes a block", s, 0x0020});
    }
    for (const Case& c : cases) {
        SetUp();
        cpu_place(1, norm(c.script));
        EXPECT_EQ(run(1)[0], c.want) << c.what;
    }
}

TEST_F(Em, SkipsStepByTheTableNotByWhatACommandReads)
{
    struct Case {
        u8 op;
        std::vector<u8> body; // the bytes after the opcode up to the block's end
        u16 want;
    };
    // 21 and 28 read 2 bytes but skip 3; 39 reads 11 and skips 17; 78 reads 9 and skips 1.
    // A skip by the wrong length lands on an endif early and presses light kick.
    std::vector<u8> b39(16, 0);
    b39[10] = 24;
    b39[11] = 12;
    const Case cases[] = {
        {21, {0, 24, 12, 0, 24}, 0x0100},
        {28, {0, 24, 12, 0, 24}, 0x0100},
        {39,
         [&] {
             std::vector<u8> v = b39;
             v.push_back(24);
             return v;
         }(),
         0x0100},
        // The skip enters the follow-up record: its first byte, an endif, ends the block.
        {78, {24, 12, 0, 3}, 0x0040},
    };
    for (const Case& c : cases) {
        SetUp();
        S s;
        s.if_level(32).op(c.op).raw(c.body).punch(1).reset();
        cpu_place(1, norm(s));
        EXPECT_EQ(run(1)[0], c.want) << int(c.op);
    }
}

TEST_F(Em, ConditionTimerRetestsThenTakesTheElse)
{
    S s;
    s.timer_set(3).if_level(32).punch(1).else_().kick(0).endif().reset();
    cpu_place(1, norm(s));
    const std::vector<u16> pads = run(5);
    EXPECT_EQ(pads[0], 0);
    EXPECT_EQ(pads[1], 0);
    EXPECT_EQ(pads[2], 0);
    EXPECT_EQ(pads[3], 0x0040) << "three frames of re-tests, then the else";
}

TEST_F(Em, CancelChainFollowsContactAndGuards)
{
    struct Case {
        u8 opener;   // 98 arms, 100 arms and stops on a guard
        u8 hit_flag; // the contact byte the first attack leaves (bit 0 guarded)
        u16 second;  // the next button pressed
    } cases[] = {
        {98, 0x00, 0x0020},  // no contact: the block's rest is skipped
        {98, 0x80, 0x0200},  // contact: the next attack follows
        {98, 0x81, 0x0200},  // guarded: still follows
        {100, 0x81, 0x0020}, // guarded with stop on guard: skipped
        {100, 0x80, 0x0200},
    };
    for (const Case& c : cases) {
        SetUp();
        S s;
        s.op(c.opener).punch(1).punch(0).endif().kick(1).reset();
        cpu_place(1, norm(s));
        std::vector<u16> pads;
        for (int i = 0; i < 80; i++) {
            if (i > 0) cpu()->hit_flag = c.hit_flag;
            fh_frame();
            pads.push_back(cpu()->sw_raw);
        }
        const std::vector<u16> p = presses(pads);
        ASSERT_GE(p.size(), 2u) << int(c.opener) << " " << int(c.hit_flag);
        EXPECT_EQ(p[0], 0x0100);
        EXPECT_EQ(p[1], c.second) << int(c.opener) << " " << int(c.hit_flag);
    }
}

TEST_F(Em, JumpTargetsAndNextScriptsReturn)
{
    CpuBanks b;
    b.norm.scripts = {S().jump(1).kick(0).next3().kick(1).reset()};
    b.jump = {S().exit(), S().punch(1).jump_ret()};
    b.next.scripts = {S().punch(0).exit()};
    cpu_place(1, b);
    const std::vector<u16> p = presses(run(120));
    ASSERT_GE(p.size(), 4u);
    EXPECT_EQ(p[0], 0x0100) << "the jump target runs first";
    EXPECT_EQ(p[1], 0x0040) << "then the normal script goes on";
    EXPECT_EQ(p[2], 0x0200) << "the next script";
    EXPECT_EQ(p[3], 0x0020) << "its exit resumes the normal script";
}

TEST_F(Em, EventsInterruptByRateOnceWhileTheirConditionLasts)
{
    for (u8 rate : {u8(0), u8(32)}) {
        SetUp();
        CpuBanks b;
        b.norm.scripts = {S().nop().nop().nop().nop().reset()};
        CpuEventEntry& dash = b.event[10 - 2];
        dash.rate = cpu_rate(rate);
        dash.scripts = {S().kick(1).exit()};
        cpu_place(1, b);
        pl_act_set(&pl_work[0], ACT_DASH);
        fh_frame();
        if (rate) {
            EXPECT_EQ(em().mode, 10);
            EXPECT_EQ(cpu()->sw_raw, 0x0020) << "the opponent's dash is answered";
            fh_frame();
            EXPECT_EQ(em().mode, 0) << "the event script left";
        } else {
            // The first frame's script pick forgets the draws; from then on one draw
            // stands while the dash lasts.
            fh_frame();
            const u8 hi = rnd_hi, lo = rnd_lo;
            fh_frame();
            EXPECT_EQ(em().mode, 0);
            EXPECT_EQ(cpu()->sw_raw, 0);
            EXPECT_TRUE(em().tried & (1u << 10));
            EXPECT_TRUE(hi == rnd_hi && lo == rnd_lo) << "no second draw";
        }
    }
}

// The dash reaction (mode 10, its script waiting) and what the opponent does next: a jump
// takes over without a draw (its rate never succeeds); a walk of the opponent or a crouch of
// our own gives the reaction up.
TEST_F(Em, TheDashReactionGivesWayToTheNextMoveOfTheOpponent)
{
    CpuBanks b;
    b.norm.scripts = {S().nop().nop().nop().nop().reset()};
    CpuEventEntry& dash = b.event[10 - 2];
    dash.rate = cpu_rate(32);
    dash.scripts = {S().wait(100).exit()};
    CpuEventEntry& jump = b.event[12 - 2];
    jump.rate = cpu_rate(0);
    jump.scripts = {S().kick(1).exit()};
    struct Case {
        const char* what;
        void (*next)(PlayerWork* o);
        u8 opp_act;
        u8 mode;
        u16 pad;
    } cases[] = {
        {"the opponent jumps",
         [](PlayerWork* o) {
             pl_act_set(o, ACT_JUMP_AIR);
             o->posture = 2;
             o->pos[1] = 150.0f;
         },
         ACT_JUMP_AIR, 12, 0x0020},
        {"the opponent walks",
         [](PlayerWork* o) {
             fh_script(0, {0x0400});
             pl_act_set(o, ACT_WALK);
         },
         ACT_WALK, 0, 0},
        {"we crouch", [](PlayerWork*) { pl_act_set(&pl_work[1], ACT_CROUCH); }, ACT_DASH, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        cpu_place(1, b);
        PlayerWork* o = &pl_work[0];
        pl_act_set(o, ACT_DASH);
        fh_frame();
        ASSERT_EQ(em().mode, 10);
        c.next(o);
        fh_frame();
        EXPECT_EQ(o->act, c.opp_act);
        EXPECT_EQ(em().mode, c.mode);
        EXPECT_EQ(cpu()->sw_raw, c.pad);
    }
}

// A damage that ends on the ground or in the air raises mode 7 alike; its draw is not held
// over to the next damage within the same script, so a second one, now at a level whose
// rate always succeeds, starts the reaction.
TEST_F(Em, EachDamageEndDrawsForMode7OnTheGroundAndInTheAir)
{
    CpuBanks b;
    b.norm.scripts = {S().wait(200).reset()};
    CpuEventEntry& dm = b.event[7 - 2];
    dm.rate = cpu_rate(32);
    dm.rate[0] = 0; // level 0 never, level 1 always
    dm.scripts = {S().kick(1).exit()};
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "air" : "ground");
        SetUp();
        cpu_place(1, b);
        PlayerWork* p = cpu();
        // The level follows the points after the fighters moved: they are set a frame ahead.
        const auto level_at = [](s16 level) {
            pl_work[0].level_pt = pl_work[1].level_pt = level ? 100 : 0;
            fh_frame();
        };
        const auto damage_ends = [&] {
            if (air) {
                pl_act_set(p, ACT_JUMP_AIR);
                p->posture = 2;
                p->pos[1] = 100.0f;
            }
            em().routine_old = 3;
            fh_frame();
        };
        level_at(0);
        damage_ends();
        EXPECT_EQ(em().mode, 0) << "level 0: the draw fails";
        level_at(1);
        ASSERT_EQ(cpu_level_work.level, 1);
        damage_ends();
        EXPECT_EQ(em().mode, 7);
        EXPECT_EQ(p->sw_raw, 0x0020);
    }
}

TEST_F(Em, AnswersPickTheScriptOfTheAttacksClass)
{
    CpuBanks b;
    b.norm.scripts = {S().nop().reset()};
    const u16 buttons[3] = {0x0200, 0x0100, 0x0040};
    b.answer.resize(3);
    b.answer[0].scripts = {S().punch(0).exit()};
    b.answer[1].scripts = {S().punch(1).exit()};
    b.answer[2].scripts = {S().kick(0).exit()};
    for (u32 cls : {0u, 1u, 2u, 200u}) {
        SetUp();
        cpu_place(1, b);
        PlayerWork* o = &pl_work[0];
        pl_act_set(o, ACT_NML_ATCK);
        const u32 atck = 40;
        u8* rec = const_cast<u8*>(o->atck_tbl.get()) + 28 * atck;
        rec[25] = static_cast<u8>(cls);
        testing::internal::CaptureStderr();
        em().mode = 13;
        em().step = 0;
        em().threat = o;
        em().threat_atck = atck;
        fh_frame();
        const std::string log = testing::internal::GetCapturedStderr();
        if (cls < 3) {
            EXPECT_EQ(cpu()->sw_raw, buttons[cls]) << cls;
            EXPECT_EQ(log_lines(log, "cpu: "), 0) << log;
        } else {
            EXPECT_EQ(cpu()->sw_raw, 0) << "a class past the bank is refused";
            EXPECT_EQ(em().mode, 0);
            EXPECT_EQ(log_lines(log, "cpu: an answer class"), 1) << log;
        }
    }
    // The opponent stands again: the answer is given up.
    SetUp();
    cpu_place(1, b);
    em().mode = 13;
    em().step = 0;
    em().threat = &pl_work[0];
    fh_frame();
    EXPECT_EQ(em().mode, 0);
    EXPECT_EQ(cpu()->sw_raw, 0);
}

TEST_F(Em, LevelRowFollowsTimeAndVitality)
{
    struct Case {
        u8 time;
        s16 vital;
        u8 row;
    } cases[] = {
        {99, 144, 0}, {0, 144, 7},  {99, 0, 7},  {55, 144, 3}, {56, 144, 3},
        {65, 144, 2}, {45, 144, 4}, {99, 60, 5}, {99, 120, 1}, {20, 128, 6},
        {14, 144, 7}, {15, 144, 6}, // past 4 in the tens the next half-row
    };
    CpuBanks b;
    for (u8 r = 0; r < 9; r++) {
        b.norm.rows[r] = cpu_pick(r);
        b.norm.scripts.push_back(S().nop().nop().reset());
    }
    for (const Case& c : cases) {
        SetUp();
        cpu_place(1, b);
        vs_sys_work.time_left = c.time;
        cpu()->vital = c.vital;
        fh_frame();
        EXPECT_EQ(em().level_row, c.row) << int(c.time) << " " << c.vital;
        EXPECT_EQ(em().cursor[0].no, c.row) << "the script comes from the row's pick table";
    }
}

TEST_F(Em, OnlyThePointFighterPlaysAndNothingDuringHitStop)
{
    cpu_place(3, norm(S().kick(1).reset()));
    run(2);
    EXPECT_EQ(pl_work[3].em.cursor[0].cnt, 0) << "a partner waits";
    cpu_place(1, norm(S().kick(1).reset()));
    cpu()->catch_cnt = 3;
    EXPECT_EQ(run(1)[0], 0);
    cpu()->catch_cnt = 0;
    vs_sys_work.ctrl |= 0x02;
    EXPECT_EQ(run(1)[0], 0) << "round over";
    vs_sys_work.ctrl &= static_cast<u8>(~0x02);
    EXPECT_EQ(run(1)[0], 0x0020);
}

TEST_F(Em, GuardChancesFollowTheLevelUnlessAWindowIsOpen)
{
    cpu_place(1, norm(S().nop().reset()));
    PlayerWork* p = cpu();
    struct Case {
        bool air;
        s16 level;
        int rate; // in 32
    } cases[] = {{false, 0, 1},  {false, 23, 1}, {false, 24, 2}, {false, 28, 2},
                 {false, 29, 3}, {false, 31, 3}, {true, 0, 16},  {true, 3, 17},
                 {true, 4, 18},  {true, 10, 24}, {true, 11, 25}, {true, 31, 25}};
    for (const Case& c : cases) {
        p->posture = c.air ? 2 : 0;
        p->act = c.air ? ACT_JUMP_AIR : ACT_STAND;
        p->sjump = c.air ? 1 : 0;
        cpu_level_work.level = c.level;
        EXPECT_EQ(draw_misses(c.rate,
                              [p] {
                                  em().mode = 0;
                                  em().ev_level = 0;
                                  return em_guard_ck(p);
                              }),
                  0)
            << c.air << " " << c.level;
    }
    p->posture = 0;
    p->act = ACT_STAND;
    em().mode = 0;
    em().ev_level = 0;
    em().guard_win = 5;
    const u8 hi = rnd_hi, lo = rnd_lo;
    EXPECT_EQ(em_guard_ck(p), 1) << "an open window guards without a draw";
    EXPECT_TRUE(hi == rnd_hi && lo == rnd_lo);
    EXPECT_EQ(em().mode, 3);
    EXPECT_EQ(em().ev_level, 3);
    em().ev_level = 4;
    em().guard_win = 5;
    EXPECT_EQ(em_guard_ck(p), 0) << "a more important event runs";
}

TEST_F(Em, RateChecksDrawAgainstTheirTables)
{
    CpuBanks b;
    b.norm.rate = cpu_rate(12);
    b.next.rate = cpu_rate(20);
    b.event[7 - 2].rate = cpu_rate(5);
    b.answer_rate = {cpu_rate(9), cpu_rate(27)}; // bank 2's entries after the events'

    cpu_place(1, b);
    struct Case {
        s32 mode, bank;
        s16 level;
        int rate; // in 32
    } cases[] = {
        {0, 0, 0, 12},  {1, 1, 9, 20},  {7, 2, 3, 5},   {3, 0, 31, 0},
        {31, 1, 8, 0},  {13, 2, 0, 9},  {13, 2, 31, 9}, {14, 2, 5, 27},
        {13, 0, 5, 12}, {20, 2, 31, 0}, {12, 2, 31, 0},
    };
    for (const Case& c : cases) {
        cpu_level_work.level = c.level;
        EXPECT_EQ(draw_misses(c.rate, [&c] { return em_rate_ck(cpu(), c.mode, c.bank); }), 0)
            << c.mode << " " << c.bank << " " << c.level;
    }
    // The fixed tables, level by level: guard on the ground (3) and in the air (4), the
    // knock-down and thrown reactions (29-31).
    auto run = [](int from, int to, int v) { return std::vector<int>(to - from + 1, v); };
    auto cat = [](std::initializer_list<std::vector<int>> parts) {
        std::vector<int> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const struct {
        s32 mode;
        std::vector<int> rate; // by level 0-31
    } tables[] = {
        {3, cat({run(0, 23, 1), run(24, 28, 2), run(29, 31, 3)})},
        {4, cat({{16, 16, 17, 17, 18, 19, 20, 21, 22, 23, 24}, run(11, 31, 25)})},
        {29, cat({run(0, 3, 4), run(4, 7, 6), run(8, 11, 8), run(12, 15, 10), run(16, 19, 12),
                  run(20, 23, 14), run(24, 31, 16)})},
        {30, cat({run(0, 7, 1), run(8, 15, 2), run(16, 23, 3), run(24, 27, 4), run(28, 31, 5)})},
        {31, cat({{1, 2, 3, 3, 4, 4, 5, 5}, run(8, 15, 6), run(16, 23, 7), run(24, 31, 8)})},
    };
    for (const auto& t : tables) {
        ASSERT_EQ(t.rate.size(), 32u) << t.mode;
        for (s16 lv = 0; lv < 32; lv++) {
            cpu_level_work.level = lv;
            EXPECT_EQ(draw_misses(t.rate[lv], [&t] { return em_rate_ck(cpu(), t.mode, 2); }), 0)
                << "mode " << t.mode << " level " << lv;
        }
    }
}

// Bad banks: every read stays inside the bank; the script is left with one log line.
TEST_F(Em, BadBanksAreBounded)
{
    struct Case {
        const char* what;
        std::function<void(std::array<std::vector<u8>, PLDAT_CPU_BANKS>&)> spoil;
        const char* log; // the line's start
    };
    auto put32 = [](std::vector<u8>& v, u32 at, u32 x) {
        for (int i = 0; i < 4; i++) v[at + i] = static_cast<u8>(x >> (8 * i));
    };
    const Case cases[] = {
        {"a script offset past the bank",
         [&](auto& k) {
             u32 tbl = k[0][8] | k[0][9] << 8;
             put32(k[0], tbl, 0x00FFFFF0);
         },
         "cpu: a script table"},
        {"the script table past the bank", [&](auto& k) { put32(k[0], 8, 0x7FFFFFF0); },
         "cpu: a script table"},
        {"a pick past the script table",
         [&](auto& k) {
             const u32 rows = k[0][4] | k[0][5] << 8;
             const u32 pick = k[0][rows] | k[0][rows + 1] << 8;
             for (u32 i = 0; i < 32; i++) k[0][pick + i] = 250;
         },
         "cpu: a script table"},
        {"a script without a leaving command: bank 1's head would be a kick",
         [&](auto& k) {
             const u32 s = cpu_script_ofs(k[0], 0, 0);
             k[0].resize(s);
             for (u8 x : {29, 29, 29, 0}) k[0].push_back(x);
         },
         "cpu: a script runs past"},
        {"an if without its endif",
         [&](auto& k) {
             const u32 s = cpu_script_ofs(k[0], 0, 0);
             k[0].resize(s);
             for (u8 x : {106, 32, 11, 1}) k[0].push_back(x);
         },
         "cpu: a skipped block"},
        {"a jump target without a return: the guard after the data would be a punch",
         [&](auto& k) {
             const u32 s0 = cpu_script_ofs(k[0], 0, 0);
             k[0][s0] = 15;
             k[0][s0 + 1] = 0;
             const u32 s = cpu_script_ofs(k[4], 4, 0);
             k[4].resize(s);
             for (u8 x : {29, 29, 29, 0}) k[4].push_back(x);
         },
         "cpu: a script runs past"},
    };
    for (const Case& c : cases) {
        SetUp();
        auto banks = cpu_banks_build(norm(S().nop().reset().reset().reset()));
        c.spoil(banks);
        testing::internal::CaptureStderr();
        cpu_place(1, banks);
        const std::vector<u16> pads = run(20);
        const std::string log = testing::internal::GetCapturedStderr();
        for (u16 w : pads) EXPECT_EQ(w, 0) << c.what;
        EXPECT_EQ(log_lines(log, c.log), 1) << c.what << "\n" << log;
        EXPECT_TRUE(cpu_guard_intact(1)) << c.what;
        EXPECT_LE(em().step_cnt, EM_STEP_MAX);
    }
}

// A character file whose five bank offsets all point at its end holds no scripts: one line
// for the file, and the CPU stands, as after any bank it cannot read.
TEST_F(Em, AFileWithoutScriptsIsNamedOnceAndTheCpuStands)
{
    PlDatOpts opts = fh_pl_dat_opts(cpu()->kind);
    opts.cpu_bank = 0;
    testing::internal::CaptureStderr();
    cpu_place(1, opts);
    for (u32 k = 0; k < PLDAT_CPU_BANKS; k++)
        ASSERT_EQ(cpu()->em_bank[k].get(), cpu()->data_base.get() + cpu()->data_size);
    std::vector<u16> pads = run(20);
    // An event reads bank 2.
    em().mode = 2;
    em().step = 0;
    const std::vector<u16> more = run(5);
    pads.insert(pads.end(), more.begin(), more.end());
    const std::string log = testing::internal::GetCapturedStderr();
    for (u16 w : pads) EXPECT_EQ(w, 0);
    EXPECT_EQ(log_lines(log, "cpu: "), 1) << log;
    EXPECT_EQ(log_lines(log, "cpu: a script bank is empty (character data of slot 1, offset 0)"), 1)
        << log;
    EXPECT_EQ(host_exit_code(), 0) << "the fight goes on";
}

// The fixture disc's banks keep a fighter walking in and punching for a whole fight: the
// normal script picks its next one at its end, every script stays inside its bank.
TEST_F(Em, TheFixtureDiscsBanksPlayInsideThemselves)
{
    testing::internal::CaptureStderr();
    cpu_place(1, disc_pl_dat_opts(cpu()->kind).cpu_banks);
    const std::vector<u16> pads = run(1800);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(no_data_fault(log));
    EXPECT_GE(presses(pads).size(), 10u) << "a punch a script, script after script";
    EXPECT_TRUE(cpu_guard_intact(1));
}

// The fixture disc's banks of each character with moves of its own, the usual disc's and those
// of a disc that asks for every command row. Below DISC_CPU_LEVEL the CPU presses exactly what
// the walk-and-punch script alone presses, frame by frame; from it, with the gauge at three
// (for the every-row banks the round's clock running, which picks their hyper), the CPU asks
// for specials and hypers, and every move it asks for starts as that special or hyper (an air form
// as its own, a row that takes a throw itself as that throw): each of the character's moves
// starts at least once.
TEST(EmDisc, EachCharactersCpuPlaysItsMovesFromItsLevelAndOnlyWalksAndPunchesBelow)
{
    const int frames = test_short_form() ? 12500 : 20000;
    for (u32 k = 0; k < 2 * 0x3B; k++) {
        const u8 c = static_cast<u8>(k >> 1);
        const bool every = k & 1; // the banks of a disc of DiscOptions::cpu_every_row
        if (disc_cpu_moves(c).empty()) continue; // no CPU rows of its own
        SCOPED_TRACE(::testing::Message()
                     << "character " << int(c) << (every ? ", every row" : ""));
        PlayerWork* cpu = &pl_work[1];
        // The level is set again each frame: the fight's frame takes it from the human side's
        // points after the players have moved.
        u8 level = 0, gauge = 3;
        const auto start = [&](u8 lv, const std::array<std::vector<u8>, PLDAT_CPU_BANKS>& b) {
            level = lv;
            FightOpts o;
            o.draw = false;
            o.chars[1] = c;
            ASSERT_TRUE(fh_start(o));
            nlRandomSeed(7);
            cpu_level_work = {};
            vs_sys_work.time_left = 99;
            PlDatOpts d = disc_pl_dat_opts(c);
            d.cpu_banks = b;
            cpu_place(1, d);
        };
        const auto step = [&] {
            pl_work[0].vital = pl_work[1].vital = VITAL_MAX;
            vs_sys_work.gauge_lv[0] = vs_sys_work.gauge_lv[1] = gauge;
            cpu_level_work.level = level;
            fh_frame();
        };
        std::vector<u16> gated, plain;
        CpuBanks punch;
        punch.norm.rate = cpu_rate(32);
        punch.norm.rows.fill(cpu_pick(0));
        punch.norm.scripts = {S().walk_em(30).punch(0).wait(20).reset()};
        for (std::vector<u16>* pads : {&gated, &plain}) {
            start(DISC_CPU_LEVEL - 1, pads == &gated ? disc_cpu_banks(c, DISC_CPU_LEVEL, every)
                                                     : cpu_banks_build(punch));
            for (int f = 0; f < 600; f++) {
                step();
                pads->push_back(cpu->sw_raw);
            }
        }
        EXPECT_EQ(gated, plain);
        EXPECT_GE(Em::presses(plain).size(), 5u);

        start(31, disc_cpu_banks(c, DISC_CPU_LEVEL, every));
        std::set<int> asked, started, throws;
        bool hyper = false;
        // The every-row banks ask for more moves, each in turn: they play longer than the long
        // form, the round's clock running.
        for (int f = 0; f < (every ? 30000 : frames); f++) {
            vs_sys_work.time_left = static_cast<u8>(99 - f / 60 % 99);
            step();
            if (cpu->req_flag) asked.insert(cpu->req_move);
            if (cpu->act == ACT_SPECIAL || cpu->act == ACT_HYPER) started.insert(cpu->sp_no);
            if (cpu->act == ACT_CATCH) throws.insert(cpu->throw_attr);
            hyper |= cpu->act == ACT_HYPER;
        }
        std::vector<DiscCpuMove> moves = disc_cpu_asks(c);
        if (!every) moves.resize(disc_cpu_moves(c).size()); // the usual disc's rows come first
        EXPECT_GE(moves.size(), 3u);
        for (const DiscCpuMove& m : moves) {
            EXPECT_TRUE(asked.count(m.move)) << "move " << int(m.move) << " never asked for";
            if (m.catch_kind) { // its row takes the throw itself
                EXPECT_TRUE(throws.count(m.catch_kind))
                    << "move " << int(m.move) << " asked for, its throw never started";
                continue;
            }
            /* Character 0x2F's thunder command starts the hyper of its element. */
            const bool elem =
                c == 0x2F && m.move == 2 && m.sp == 2 && (started.count(5) || started.count(16));
            EXPECT_TRUE(started.count(m.sp) || elem)
                << "move " << int(m.move) << " asked for, never started as " << int(m.sp);
        }
        EXPECT_TRUE(hyper) << "no hyper";
        EXPECT_TRUE(cpu_guard_intact(1));
    }
}

} // namespace
} // namespace home
