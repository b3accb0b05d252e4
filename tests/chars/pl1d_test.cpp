// Character 0x1D on the toolkit's move data: its commands from the pad and the CPU with their
// refusals and air rules, the item moves by the item held, the colour scripts' end signals,
// the win kinds and their figures, the dashes, throws, entrances and team slots, by case
// tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1d.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1d_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1d;
using namespace pl1d_test;

constexpr u16 D = C_D, DF = C_DF, F = C_F, DB = C_DB, B = C_B;
constexpr u8 S = PL1D_SET_SPEC, H = PL1D_SET_HYPER;
} // namespace

// Each special and hyper from its motion, and from the CPU: the strength by the button (a
// CPU's by its request), the item call's item by the command (a CPU's by its button kind,
// never the shield), a hyper motion with no gauge falling through to the special of its
// motion, the moves' first animations.
TEST(Pl1dCommands, EachFromItsMotionAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;        // a CPU request, -1 the pad
        u8 kind, gauge; // the request's button kind; the side's gauge levels
        u8 act, sp;
        s32 sw_lv, item; // -1 not checked
        u8 set, no;
    };
    const std::vector<Row> rows = {
        {"buster", motion({D, DF, F}, IN_LP), -1, 0, 0, ACT_SPECIAL, SP_BUSTER, 0, -1, S,
         PL1D_SP_BUSTER},
        {"flower heavy", motion({F, D, DF}, IN_HP), -1, 0, 0, ACT_SPECIAL, SP_FLOWER, 1, -1, S,
         PL1D_SP_FLOWER},
        {"item: the ball never picked up", motion({D, DB, B}, IN_LP), -1, 0, 0, ACT_SPECIAL,
         SP_ITEM, 0, -1, S, PL1D_SP_BALL},
        {"call the ball", motion({D, DF, F}, IN_LK), -1, 0, 0, ACT_SPECIAL, SP_ITEM_SEL, -1, 0, S,
         PL1D_SP_ITEM_SEL},
        {"call the tornado", motion({F, D, DF}, IN_HK), -1, 0, 0, ACT_SPECIAL, SP_ITEM_SEL, -1, 1,
         S, PL1D_SP_ITEM_SEL},
        {"call the shield", motion({D, DB, B}, IN_LK), -1, 0, 0, ACT_SPECIAL, SP_ITEM_SEL, -1, 2, S,
         PL1D_SP_ITEM_SEL},
        {"beam hyper", motion({D, DF, F}, IN_LP | IN_HP), -1, 0, 1, ACT_HYPER, SP_TULLO, -1, -1, H,
         PL1D_HY_TULLO},
        {"drill", motion({D, DF, F}, IN_LK | IN_HK), -1, 0, 1, ACT_HYPER, SP_DRILL, -1, -1, H,
         PL1D_HY_DRILL},
        {"beat", motion({D, DB, B}, IN_LK | IN_HK), -1, 0, 1, ACT_HYPER, SP_BEAT, -1, -1, H,
         PL1D_HY_BEAT},
        {"beam hyper without gauge: the buster", motion({D, DF, F}, IN_LP | IN_HP), -1, 0, 0,
         ACT_SPECIAL, SP_BUSTER, 1, -1, S, PL1D_SP_BUSTER},
        {"drill without gauge: the ball's call", motion({D, DF, F}, IN_LK | IN_HK), -1, 0, 0,
         ACT_SPECIAL, SP_ITEM_SEL, -1, 0, S, PL1D_SP_ITEM_SEL},
        {"CPU flower", {}, SP_FLOWER, 0, 0, ACT_SPECIAL, SP_FLOWER, 0, -1, S, PL1D_SP_FLOWER},
        {"CPU item call, punch: the ball",
         {},
         SP_ITEM_SEL,
         0,
         0,
         ACT_SPECIAL,
         SP_ITEM_SEL,
         -1,
         0,
         S,
         PL1D_SP_ITEM_SEL},
        {"CPU item call, kick: the tornado",
         {},
         SP_ITEM_SEL,
         1,
         0,
         ACT_SPECIAL,
         SP_ITEM_SEL,
         -1,
         1,
         S,
         PL1D_SP_ITEM_SEL},
        {"CPU item call, kind 2: the ball",
         {},
         SP_ITEM_SEL,
         2,
         0,
         ACT_SPECIAL,
         SP_ITEM_SEL,
         -1,
         0,
         S,
         PL1D_SP_ITEM_SEL},
        {"CPU beam hyper", {}, SP_TULLO, 0, 1, ACT_HYPER, SP_TULLO, -1, -1, H, PL1D_HY_TULLO},
        {"CPU beat", {}, SP_BEAT, 0, 1, ACT_HYPER, SP_BEAT, -1, -1, H, PL1D_HY_BEAT},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40, .setup = gauge(w.gauge)};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_kind = w.kind;
        }
        const MoveRecorder r = run_move_case(0x1D, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.sw_lv >= 0) EXPECT_EQ(m.sw_lv, w.sw_lv);
        if (w.item >= 0) EXPECT_EQ(loc(m).item_next, w.item);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// The refusals and the air rules: three flowers may live in the air, none on the ground;
// the item move in the air only with the shield held, once a normal jump and as often as asked
// in a super jump (each counted), and on the ground not while a ball flies or a tornado or a
// shield lives; the item calls not while the carrier is out, their commands not even
// followed then; the beam hyper once a normal jump, counted in a super jump too.
TEST(Pl1dCommands, RefusalsAndTheAirRules)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp;        // the move started, -1 none
        s32 used = -1; // air_act_used once it started, -1 not checked
    };
    const auto with = [](std::function<void(PlayerWork*)> a, std::function<void(Local*)> l) {
        return [=](PlayerWork* p) {
            if (a) a(p);
            l(local(p));
        };
    };
    const auto flowers = [](u8 n) { return [n](Local* l) { l->flower = n; }; };
    const auto shield = [](Local* l) { l->shield = 1; };
    const auto high = airborne(300.0f, 2.0f);
    const auto high_used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const auto flower = motion({F, D, DF}, IN_LP);
    const auto item = motion({D, DB, B}, IN_LP);
    const auto tullo = motion({D, DF, F}, IN_LP | IN_HP);
    const std::vector<Row> rows = {
        {"air flower, two live", flower, with(high, flowers(2)), SP_FLOWER, 1},
        {"air flower, three live: refused", flower, with(high, flowers(3)), -1},
        {"air flower after an air move, normal jump", flower, high_used(false), -1},
        {"ground flower, one lives: refused", flower, with(nullptr, flowers(1)), -1},
        {"air item without the shield: refused", item, high, -1},
        {"air item with the shield", item, with(high, shield), SP_ITEM, 1},
        {"air item with the shield after an air move, normal jump", item,
         with(high_used(false), shield), -1},
        {"air item with the shield after an air move, super jump: counted", item,
         with(high_used(true), shield), SP_ITEM, 2},
        {"ground item while the ball flies: refused", item,
         with(nullptr, [](Local* l) { l->ball_fly = 0xFF; }), -1},
        {"ground item while the tornado lives: refused", item,
         with(nullptr, [](Local* l) { l->tornado = 0xFF; }), -1},
        {"ground item while the shield lives: refused", item,
         with(nullptr, [](Local* l) { l->shield_out = 1; }), -1},
        {"ground item with the shield held, the shield out", item,
         with(nullptr,
              [](Local* l) {
                  l->shield = 1;
                  l->shield_out = 1;
              }),
         SP_ITEM},
        {"item call with the carrier out: refused", motion({D, DF, F}, IN_LK),
         with(nullptr, [](Local* l) { l->carrier = 0xFF; }), -1},
        {"air beam hyper", tullo, with(high, [](Local*) { vs_sys_work.gauge_lv[0] = 1; }), SP_TULLO,
         1},
        {"air beam hyper after an air move, normal jump", tullo,
         [&](PlayerWork* p) {
             high_used(false)(p);
             vs_sys_work.gauge_lv[0] = 1;
         },
         -1},
        {"air beam hyper after an air move, super jump: counted", tullo,
         [&](PlayerWork* p) {
             high_used(true)(p);
             vs_sys_work.gauge_lv[0] = 1;
         },
         SP_TULLO, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x1D, c);
        int k = r.first_act(ACT_SPECIAL);
        if (k < 0) k = r.first_act(ACT_HYPER);
        if (w.sp < 0) {
            EXPECT_EQ(k, -1);
            continue;
        }
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        if (w.used >= 0) EXPECT_EQ(r.recs()[k].air_act_used, w.used);
    }

    /* The carrier leaves just before the button: the call's lever steps went unseen. */
    const std::vector<u16> call = motion({D, DF, F}, IN_LK);
    MoveCase c{.what = "the carrier gone before the button",
               .pad = call,
               .frames = static_cast<u32>(call.size() + 2),
               .setup = [](PlayerWork* p) { local(p)->carrier = 0xFF; },
               .each =
                   [&](PlayerWork* p, const MoveRecorder& r) {
                       if (r.recs().size() == call.size() - 3) local(p)->carrier = 0;
                   }};
    EXPECT_EQ(run_move_case(0x1D, c).first_act(ACT_SPECIAL), -1);
}

// Numbers 1 and 9-11, which no command gives: 1 the buster, 9-11 the beam hyper to its beam.
TEST(Pl1dCommands, TheSpareNumbers)
{
    for (u8 sp : {1, 9, 10, 11}) {
        SCOPED_TRACE(int(sp));
        const u8 act = sp == 1 ? ACT_SPECIAL : ACT_HYPER;
        MoveCase c{.what = "by hand", .frames = 120, .setup = [&](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       started(sp, 0, act)(p);
                   }};
        const MoveRecorder r = run_move_case(0x1D, c);
        if (sp == 1) {
            EXPECT_GE(first_anim(r, S, PL1D_SP_BUSTER), 0);
            continue;
        }
        EXPECT_GE(first_anim(r, H, PL1D_HY_TULLO_MAIN), 0) << "the beam";
    }
}

// The item move by the item held: the ball (never picked up, or after the set-up), the
// tornado, the shield made and thrown on the ground and in the air; a kind past the three
// makes no move. A second ball bursts the first before the new one is made.
TEST(Pl1dItems, TheMoveByTheItemHeld)
{
    struct Row {
        std::string what;
        u8 item;
        bool shield, air;
        u8 no;        // the animation, 0xFF none
        WorkFn* made; // the object made, null none
        bool thrown;  // local byte 9 set on the flag
    };
    const Row rows[] = {
        {"ball", 0, false, false, PL1D_SP_BALL, pl1c::shl1c_02_main, false},
        {"tornado", 1, false, false, PL1D_SP_TORNADO, pl1c::shl1c_03_main, false},
        {"shield", 2, false, false, PL1D_SP_SHIELD, pl1c::shl1c_04_main, false},
        {"shield held: thrown", 2, true, false, PL1D_SP_THROW, nullptr, true},
        {"shield held in the air: thrown", 2, true, true, PL1D_SP_THROW_AIR, nullptr, true},
        {"kind 3: no move", 3, false, false, 0xFF, nullptr, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool thrown = false, seen = false, out = false;
        chr_past_clr();
        MoveCase c{.what = w.what,
                   .frames = 30,
                   .setup =
                       [&](PlayerWork* p) {
                           if (w.air) airborne(300.0f, 0.0f)(p);
                           local(p)->item = w.item;
                           local(p)->shield = w.shield;
                           started(SP_ITEM)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           thrown |= local(p)->shield_throw == 1;
                           out |= local(p)->shield_out == 0xFF;
                           seen |= r.last().anim_set == S && r.last().anim_no == w.no;
                           if (r.recs().size() == 1 && w.no == 0xFF)
                               EXPECT_NE(r.last().act, ACT_SPECIAL);
                       }};
        run_move_case(0x1D, c);
        EXPECT_EQ(seen, w.no != 0xFF);
        if (w.made) EXPECT_GE(live(1, w.made, &pl_work[0]), 1);
        EXPECT_EQ(thrown, w.thrown);
        EXPECT_EQ(out, w.thrown) << "a throw asks for the shield first";
        if (w.no == 0xFF) EXPECT_EQ(chr_past_cnt(false), 1u) << "logged";
    }

    /* A ball lies waiting; the second ball move bursts it in its first frame. */
    int burst_at = -1, second_at = -1;
    MoveCase c{.what = "two balls",
               .frames = 120,
               .setup = started(SP_ITEM),
               .each = [&](PlayerWork* p, const MoveRecorder& r) {
                   const int n = static_cast<int>(r.recs().size());
                   if (n == 80) started(SP_ITEM)(p);
                   if (n > 80 && burst_at < 0 && !live(1, pl1c::shl1c_02_main, p)) burst_at = n;
                   if (burst_at > 0 && second_at < 0 && live(1, pl1c::shl1c_02_main, p))
                       second_at = n;
               }};
    run_move_case(0x1D, c);
    EXPECT_EQ(burst_at, 81) << "the first ball bursts at the move's start";
    EXPECT_GT(second_at, burst_at) << "then the new ball comes";
}

// Hooks 24 and 25 (0x1C's) through real hits of the opponent's heavy punch: the held shield
// absorbs one (its pause 6 frames longer than a landed hit's, the player shaking in it), the
// next lands; a running drill timer absorbs the hit for 8 of its frames; a beat's timer ends
// and the hit lands.
TEST(Pl1dItems, TheShieldAndTheSteeredTimerTakeHits)
{
    struct Row {
        const char* what;
        bool shield;
        u16 timer;
        u8 sp;
        int lands; // the hit that lands first (0 the first)
        s32 cut;   // what the first hit takes off the timer (-2: all of it), -1 not checked
    };
    const Row rows[] = {
        {"nothing", false, 0, 0, 0, -1},
        {"the shield", true, 0, 0, 1, -1},
        /* the frame of the hit counts one before the hit takes its 8 */
        {"a drill's timer, run out by the second", false, 60, SP_DRILL, 1, 9},
        {"a beat's timer: it ends", false, 100, SP_BEAT, 0, -2},
    };
    int pause[2] = {0, 0};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s16 start = 0;
        int hits = 0, landed = -1;
        s32 before = -1, after = -1;
        u8 was = 0;
        std::vector<f32> x;
        MoveCase c{.what = w.what,
                   .frames = 200,
                   .setup =
                       [&](PlayerWork* p) {
                           near_foe(p, 60.0f);
                           local(p)->shield = w.shield;
                           local(p)->steer_time = w.timer;
                           p->sp_no = w.sp;
                           start = p->vital;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const u32 n = static_cast<u32>(r.recs().size());
                           if (n == 5 || n == 90) fh_script(1, {IN_HP, 0});
                           if (p->catch_cnt && !was) {
                               if (p->vital < start && landed < 0) landed = hits;
                               if (hits == 0) after = local(p)->steer_time;
                               hits++;
                           }
                           if (hits == 0) before = local(p)->steer_time;
                           if (hits == 1 && p->catch_cnt) {
                               if (!w.timer) pause[w.shield]++;
                               x.push_back(p->pos[0]);
                           }
                           was = p->catch_cnt;
                       }};
        run_move_case(0x1D, c);
        EXPECT_EQ(landed, w.lands) << "the hit that lands";
        if (w.cut >= 0) EXPECT_EQ(before - after, w.cut);
        if (w.cut == -2) EXPECT_EQ(after, 0) << "the beat's control ends";
        if (!w.shield) continue;
        EXPECT_EQ(pause[1], pause[0] + 6);
        ASSERT_GE(x.size(), 3u);
        EXPECT_NEAR(std::fabs(x[2] - x[1]), 6.6666665f, 1e-3f) << "it shakes";
    }
}

// Every colour script to its end signal, one colour routine step a frame from its start.
TEST(Pl1dColour, TheScriptsEndSignals)
{
    /* By script: the frames to the end signal (0 for col_00, only read entry by entry). */
    const int frames[COL_SCRIPTS] = {0,   19, 40,  32, 48,  48, 277, 32, 275, 26,
                                     277, 32, 275, 26, 277, 16, 5,   24, 24};
    MoveCase c{.what = "scripts", .frames = 1};
    run_move_case(0x1D, c);
    PlayerWork* p = &pl_work[0];
    for (u32 s = 1; s < COL_SCRIPTS; s++) {
        SCOPED_TRACE(s);
        pl1c::color_start(p, col_tbl[s]);
        int n = 1;
        while (pl1c::color_move(p) && n < 400) n++;
        EXPECT_EQ(n, frames[s]);
        /* It goes on at its step: a looping script signals again a loop later. */
        if (s == 3) {
            int again = 1;
            while (pl1c::color_move(p) && again < 400) again++;
            EXPECT_EQ(again, 16) << "col_03 loops on its last three";
        }
    }
}

// The win kind of a knock-out win by the raw buttons held (assist 0x0010 over all, then heavy
// kick, light kick, assist 0x0080, heavy punch, light punch), else drawn; with the match's
// win flag clear 6, 8, 9 and 10 play 5, so that no button leaves only 5 and 7; with a 0x1C
// team-mate 8, 9 and 10 play 5. The buttons are held on the pad through a real round end,
// which leaves the held-button word (sw_now) only the start button.
TEST(Pl1dWin, TheKindByTheButtonsHeld)
{
    struct Row {
        u16 held;
        u8 win_flag, mate;
        int kind; // -1: one of the table's
    };
    const Row rows[] = {
        {0x0010, 1, 0, 10},  {IN_HK, 1, 0, 9},     {IN_LK, 1, 0, 8},           {0x0080, 1, 0, 7},
        {IN_HP, 1, 0, 6},    {IN_LP, 1, 0, 5},     {IN_HK | 0x0010, 1, 0, 10}, {0, 1, 0, -1},
        {IN_LK, 0, 0, 5},    {IN_HP, 0, 0, 5},     {0x0080, 0, 0, 7},          {IN_LK, 1, 0x1C, 5},
        {IN_HK, 1, 0x1C, 5}, {0x0010, 1, 0x1C, 5}, {IN_HP, 1, 0x1C, 6},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message()
                     << w.held << " flag " << int(w.win_flag) << " mate " << int(w.mate));
        int kind = -2;
        u16 now = 0xFFFF;
        FightOpts f;
        if (w.mate) f.chars[2] = w.mate;
        MoveCase c{.what = "win", .pad = {w.held}, .frames = 4};
        c.setup = [&](PlayerWork* p) {
            round_end_set(&vs_sys_work);
            vs_sys_work.win_flag = w.win_flag;
            vs_sys_work.state = VS_WIN; /* the poses play on */
            p->param = 0;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_WIN);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (kind != -2 || p->act != ACT_WIN || p->routine_no[2] == 0) return;
            kind = p->param;
            now = p->sw_now;
        };
        run_move_case(0x1D, c, f);
        EXPECT_EQ(now & ~SW_START, 0) << "the round's end cut the held-button word";
        if (w.kind >= 0)
            EXPECT_EQ(kind, w.kind);
        else
            EXPECT_TRUE(kind >= 5 && kind <= 10) << kind;
    }
    /* No button and the flag clear: over many draws only 5 and 7. */
    bool other = false, five = false, seven = false;
    for (u16 seed = 1; seed <= 40; seed++) {
        FightOpts f;
        f.seed = static_cast<u16>(seed * 977);
        int kind = -1;
        MoveCase c{.what = "drawn", .frames = 1, .setup = [&](PlayerWork* p) {
                       vs_sys_work.win_flag = 0;
                       vs_sys_work.state = VS_WIN;
                       p->sw_now = 0;
                       p->param = 0;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       act_st_set(p, ACT_WIN);
                       pl_tbl_call(p, PLT_WIN);
                       kind = p->param;
                   }};
        run_move_case(0x1D, c, f);
        five |= kind == 5;
        seven |= kind == 7;
        other |= kind != 5 && kind != 7;
    }
    EXPECT_TRUE(five && seven);
    EXPECT_FALSE(other);
}

// The figure poses: each figure clears the player's timer to start the next pose (kind 8
// twice: the shine, then the held pose); without a figure (no record left) the first pose
// waits. Each holds the win pose for the match's own end.
TEST(Pl1dWin, TheFiguresSignalThePoses)
{
    struct Row {
        u8 kind;
        std::vector<std::pair<u8, u8>> poses; // in order
    };
    const Row rows[] = {
        {6, {{PL1D_SET_WIN, PL1D_WIN_TURN}}},
        {8, {{PL1D_SET_WIN, PL1D_WIN_SHINE}, {PL1D_SET_WIN, PL1D_WIN_HELD}}},
        {9, {{PL1D_SET_WIN, PL1D_WIN_TULLO}}},
        {10, {{PL1D_SET_WIN2, 0}}},
    };
    for (const Row& w : rows) {
        for (s16 free : {13, 0}) {
            SCOPED_TRACE(::testing::Message() << int(w.kind) << " free " << free);
            std::vector<std::pair<u8, u8>> seen;
            bool held = true;
            MoveCase c{.what = "figure",
                       .frames = 300,
                       .setup =
                           [&](PlayerWork* p) {
                               vs_sys_work.win_flag = 1;
                               vs_sys_work.state = VS_WIN;
                               p->param = w.kind;
                               p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                               act_st_set(p, ACT_WIN);
                               fill_pool(free);
                           },
                       .each =
                           [&](PlayerWork* p, const MoveRecorder& r) {
                               const std::pair<u8, u8> a = {r.last().anim_set, r.last().anim_no};
                               if (a.first != PL1D_SET_STAND && (seen.empty() || seen.back() != a))
                                   seen.push_back(a);
                               if (r.recs().size() > 2 && w.kind != 6) held &= p->win_hold == 255;
                           }};
            run_move_case(0x1D, c);
            if (free == 0)
                EXPECT_TRUE(seen.empty()) << "the pose waits for its figure";
            else
                EXPECT_EQ(seen, w.poses);
            EXPECT_TRUE(held);
        }
    }
}
// The normals' own steps: the heavy standing punch creeps forward at 1.6666666 a frame while
// its frame holds the flag and stops after; the heavy crouching kick slides from its flag at
// 10.833333, braking by 0.41666666; the heavy jump kick with up held is a kick of
// its own; the heavy ground kicks request no swing sound.
TEST(Pl1dMoves, TheNormalsSteps)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        bool air;
        f32 top; // the fastest forward speed
        u8 set, no, atck;
        bool sound; // the swing sound (0x16)
    };
    const Row rows[] = {
        {"heavy standing punch", {IN_HP, 0}, false, 1.6666666f, PL1D_SET_STAND_P, 2, 2, true},
        {"heavy crouching kick",
         {C_D | IN_HK, C_D},
         false,
         10.833333f,
         PL1D_SET_CROUCH_K,
         2,
         11,
         false},
        {"heavy standing kick", {IN_HK, 0}, false, 0.0f, PL1D_SET_STAND_K, 2, 5, false},
        {"heavy jump kick, up held",
         {C_U | IN_HK, C_U},
         true,
         -1.0f,
         PL1D_SET_JUMP_K,
         PL1D_JUMP_K_UP,
         PL1D_ATCK_JUMP_K_UP,
         true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        f32 top = 0.0f, last = 0.0f;
        bool sound = false, seen = false;
        u8 atck = 0;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = 40,
                   .setup =
                       [&](PlayerWork* p) {
                           pl_work[1].pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
                           if (w.air) airborne(250.0f, 0.0f)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const MoveRec& m = r.last();
                           if (m.act != ACT_NML_ATCK) return;
                           if (!seen && m.anim_set == w.set && m.anim_no == w.no) {
                               seen = true;
                               atck = m.atck_no;
                           }
                           const f32 v = chr_fwd(p, m.spd[0]);
                           top = std::max(top, v);
                           last = v;
                           for (u32 snd : m.sounds) sound |= ((snd >> 16) & 0xFF) == 0x16;
                       }};
        run_move_case(0x1D, c);
        EXPECT_TRUE(seen);
        EXPECT_EQ(atck, w.atck);
        if (w.top >= 0.0f) EXPECT_FLOAT_EQ(top, w.top);
        if (w.top > 0.0f) EXPECT_LT(last, w.top) << "it stops";
        EXPECT_EQ(sound, w.sound);
    }
}

// The dashes hop forward and back and stand; the throws let go with their attacks (the ground
// one on its flag of 1, or its animation's end with no flag); the team slots choose their
// moves: the buster standing, the flower heavy, the beam hyper for the team supers.
TEST(Pl1dMoves, DashesThrowsAndTeamSlots)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool air;
        f32 dx_min; // the distance moved forward (negative: back), at least
        u8 victim_atck;
        bool bare;   // the throw's flags all cleared
        bool turned; // the thrower turned about by the set-up
    };
    const Row rows[] = {
        {"the dash", {C_F, 0, C_F, 0}, false, 100.0f, 0, false, false},
        {"the back dash", {C_B, 0, C_B, 0}, false, -50.0f, 0, false, false},
        {"the ground throw", {C_F | IN_HP, 0}, false, 0.0f, PL1D_ATCK_THROW, false, false},
        {"the ground throw, back held: turned",
         {C_B | IN_HP, C_B},
         false,
         0.0f,
         PL1D_ATCK_THROW,
         false,
         true},
        {"the ground throw, unflagged: let go at its end",
         {C_F | IN_HP, 0},
         false,
         0.0f,
         PL1D_ATCK_THROW,
         true,
         false},
        {"the air throw", {C_D | IN_HP, 0}, true, 0.0f, PL1D_ATCK_AIR_THROW, false, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        f32 x0 = 0;
        u8 face0 = 0;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = 150,
                   .setup =
                       [&](PlayerWork* p) {
                           x0 = p->pos[0];
                           face0 = p->face;
                           if (w.victim_atck) {
                               near_foe(p, 40.0f);
                               if (w.air) {
                                   airborne(200.0f, 0.0f)(p);
                                   airborne(200.0f, 0.0f)(foe());
                               }
                           } else {
                               foe()->pos[0] = p->pos[0] + (p->face ? 500.0f : -500.0f);
                           }
                       },
                   .data =
                       [&](MoveData& m) {
                           if (!w.bare) return;
                           for (MoveFrame& f : m.find(PL1D_SET_THROW, PL1D_TH_NML)->frames)
                               f.flag = 0;
                       }};
        const MoveRecorder r = run_move_case(0x1D, c);
        if (w.victim_atck) {
            const int k = r.first_act(ACT_CATCH);
            ASSERT_GE(k, 0);
            EXPECT_EQ(foe()->atck_no, w.victim_atck);
            EXPECT_EQ(r.recs()[k].face != face0, w.turned);
            continue;
        }
        const f32 dx = chr_fwd(&pl_work[0], pl_work[0].pos[0] - x0);
        EXPECT_TRUE(w.dx_min > 0 ? dx >= w.dx_min : dx <= w.dx_min) << dx;
        EXPECT_EQ(r.last().act, ACT_STAND);
    }

    struct Team {
        u8 slot, type;
        u8 sp, sw_lv, act;
    };
    for (const Team& t : {Team{PLT_SP_ASSIST, 0, SP_BUSTER, 0xFF, ACT_SPECIAL},
                          Team{PLT_SP_ASSIST, 1, SP_FLOWER, 1, ACT_SPECIAL},
                          Team{PLT_SP_ASSIST, 2, SP_FLOWER, 1, ACT_SPECIAL},
                          Team{PLT_SP_ZERO, 1, SP_FLOWER, 1, ACT_SPECIAL},
                          Team{PLT_SP_ZERO, 2, SP_BUSTER, 0xFF, ACT_SPECIAL},
                          Team{PLT_SP_ASSIST, 3, SP_ITEM, 0xFF, ACT_SPECIAL},
                          Team{PLT_SP_UNISON, 1, SP_TULLO, 0xFF, ACT_HYPER}}) {
        SCOPED_TRACE(::testing::Message() << int(t.slot) << " type " << int(t.type));
        MoveCase c{.what = "team", .frames = 1};
        run_move_case(0x1D, c);
        PlayerWork* p = &pl_work[0];
        p->assist_type = t.type;
        p->sp_no = SP_ITEM;
        p->posture = 1;
        local(p)->charge = 0;
        pl_tbl_call(p, t.slot);
        EXPECT_EQ(p->sp_no, t.sp);
        EXPECT_EQ(p->act, t.act);
        EXPECT_EQ(local(p)->charge, 0) << "a partner's buster has no charge of its own";
        if (t.sp == SP_BUSTER) EXPECT_EQ(p->posture, 0);
        if (t.sw_lv != 0xFF) EXPECT_EQ(p->sw_lv, t.sw_lv);
    }
}

// The three entrances by the game's random number (ride, drop, stand), each with its figure:
// each ends the entrance where the player started.
TEST(Pl1dMoves, TheThreeEntrances)
{
    bool seen[3] = {};
    for (u16 seed = 1; seed < 60 && !(seen[0] && seen[1] && seen[2]); seed++) {
        FightOpts f;
        f.chars[0] = 0x1D;
        f.entrance = true;
        f.seed = static_cast<u16>(seed * 7919);
        ASSERT_TRUE(fh_start(f));
        PlayerWork* p = &pl_work[0];
        const f32 x0 = p->pos[0];
        int k = 0, figs = 0;
        for (; k < 600 && p->routine_no[1] == 0; k++) {
            fh_frame();
            figs = std::max(figs, live(3, pl1c::pls1c_07_main, p));
        }
        const u8 type = p->param;
        ASSERT_LT(type, 3u);
        SCOPED_TRACE(int(type));
        seen[type] = true;
        EXPECT_LT(k, 600) << "the entrance signalled its end";
        EXPECT_EQ(figs, 1) << "its figure";
        EXPECT_FLOAT_EQ(p->pos[0], x0);
        EXPECT_EQ(p->pos[1], p->floor_y);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}
} // namespace home
