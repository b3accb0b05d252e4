// Character 0x1C on the toolkit's move data: its commands from the pad and the CPU with the
// hold's length and the air rule, the two damage hooks through real hits, the colour
// sequences' routine, the charge glow's levels, the rising punch, the win kinds by the
// buttons held, and the moves' shots and flashes, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1c_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl1c;
using namespace pl1c_test;

// The heavy punch held for `frames` frames, then let go (lever held throughout, and from
// frame `up_at` on up as well, a jump).
std::vector<u16> held(u32 frames, u16 lever = 0, u32 up_at = 0xFFFF)
{
    std::vector<u16> w;
    for (u32 k = 0; k < frames; k++)
        w.push_back(static_cast<u16>(lever | IN_HP | (k >= up_at ? C_U : 0)));
    for (u32 k = 0; k < 3; k++) w.push_back(static_cast<u16>(lever | (frames >= up_at ? C_U : 0)));
    w.push_back(0);
    return w;
}
// The first frame of a special of number sp, -1 none.
int special_at(const MoveRecorder& r, u8 sp)
{
    for (size_t k = 0; k < r.recs().size(); k++)
        if (r.recs()[k].act == ACT_SPECIAL && r.recs()[k].sp_no == sp) return static_cast<int>(k);
    return -1;
}
} // namespace

// The buster fires on the release of a heavy punch held 88 frames, standing, crouching or in
// the air (held from the ground, let go in a jump); 87 frames start nothing. The upper takes
// its strength from the button; a CPU asks for either.
TEST(Pl1cCommands, FromThePadAndTheCpu)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        s32 cpu_sp;
        bool starts;
        u8 sp;
        u8 rb2; // the version: 0 standing, 1 crouching, 2 air (the buster), 0 ground, 1 air (upper)
        s32 sw_lv;
    };
    const Row rows[] = {
        {"held 87 frames, let go: nothing", held(87), -1, false, 0, 0, -1},
        {"held 88 frames, let go: the standing buster", held(88), -1, true, SP_BUSTER, 0, -1},
        {"held 87 frames crouching: nothing", held(87, C_D), -1, false, 0, 0, -1},
        {"held 88 frames crouching: the crouching buster", held(88, C_D), -1, true, SP_BUSTER, 1,
         -1},
        {"held 88 frames, let go in a jump: the air buster", held(98, 0, 88), -1, true, SP_BUSTER,
         2, -1},
        {"forward, down, down-forward and light punch: the light upper",
         motion({C_F, C_D, C_DF}, IN_LP), -1, true, SP_UPPER, 0, 0},
        {"... heavy punch: the heavy upper", motion({C_F, C_D, C_DF}, IN_HP), -1, true, SP_UPPER, 0,
         1},
        {"the CPU holds the heavy punch and asks for the buster", {}, -2, true, SP_BUSTER, 0, -1},
        {"the CPU asks for the upper", {}, SP_UPPER, true, SP_UPPER, 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int at = -1;
        u8 rb2 = 0, sw = 0;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .cpu_sp = w.cpu_sp < 0 ? -1 : w.cpu_sp,
                   .frames = static_cast<u32>(w.pad.size() + 60 + (w.cpu_sp == -2 ? 100 : 0)),
                   .setup =
                       [&](PlayerWork*) {
                           if (w.cpu_sp == -2) cpu_buster(0, 90);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (at >= 0 || r.last().act != ACT_SPECIAL) return;
                           at = static_cast<int>(r.recs().size());
                           rb2 = p->routine_no[2];
                           sw = p->sw_lv;
                       }};
        const MoveRecorder r = run_move_case(0x1C, c);
        EXPECT_EQ(at >= 0, w.starts);
        if (!w.starts || at < 0) continue;
        EXPECT_EQ(r.recs()[at - 1].sp_no, w.sp);
        EXPECT_EQ(rb2, w.rb2);
        if (w.sw_lv >= 0) EXPECT_EQ(sw, w.sw_lv);
    }
}

namespace {
bool voiced(const MoveRec& m, u32 n)
{
    for (u32 s : m.sounds)
        if (((s >> 16) & 0xFF) == n && ((s >> 8) & 0xFF) == 0x1C) return true;
    return false;
}
// A jump, then the motion in the air.
std::vector<u16> jumped(u32 up, std::vector<u16> then)
{
    std::vector<u16> w(up, C_U);
    w.insert(w.end(), then.begin(), then.end());
    return w;
}
} // namespace

// In the air of a normal jump the upper and the buster come once (the jump's air move); in a
// super jump the rule does not hold.
TEST(Pl1cCommands, OnceANormalJump)
{
    struct Row {
        const char* what;
        bool used, sjump;
        bool starts;
    };
    const Row rows[] = {
        {"a normal jump: the upper", false, false, true},
        {"... its air move spent: refused", true, false, false},
        {"a super jump, the air move spent: the upper", true, true, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool started = false, up = false;
        MoveCase c{.what = w.what,
                   .pad = jumped(8, motion({C_F, C_D, C_DF}, IN_LP)),
                   .frames = 20,
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       if (r.recs().size() == 7) {
                           p->air_act_used = w.used;
                           p->sjump = w.sjump;
                       }
                       if (r.last().act == ACT_SPECIAL && !started) {
                           started = true;
                           up = p->routine_no[2] == 1; /* the air version */
                       }
                   }};
        run_move_case(0x1C, c);
        EXPECT_EQ(started, w.starts);
        if (started) EXPECT_TRUE(up);
    }
}

// Hook 24, by the steering timer: the drill's timer loses 8 frames and never falls below 1,
// and the hit is taken as an armour block; the beat's control ends and the hit lands; with no
// timer the hit lands. Hook 25 takes the hit while the shield flag is set.
TEST(Pl1cHooks, TheSteeringTimerAndTheShield)
{
    struct Row {
        const char* what;
        u16 timer;
        u8 sp;
        s32 absorbed;
        u16 after;
    };
    const Row rows[] = {
        {"drill, 100 frames left", 100, SP_DRILL, 1, 92},
        {"drill, 8 frames left", 8, SP_DRILL, 1, 1},
        {"drill, 1 frame left", 1, SP_DRILL, 1, 1},
        {"no timer", 0, SP_DRILL, 0, 0},
        {"beat: its control ends", 50, SP_BEAT, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 1};
        run_move_case(0x1C, c);
        PlayerWork* p = &pl_work[0];
        Local* l = local(p);
        l->steer_time = w.timer;
        l->hyper_mark = MARK_BEAT;
        l->signal = 0;
        p->fly = 1;
        p->sp_no = w.sp;
        EXPECT_EQ(pl1c_shot_end(p), w.absorbed);
        EXPECT_EQ(l->steer_time, w.after);
        if (w.sp == SP_BEAT) {
            EXPECT_EQ(l->hyper_mark, MARK_NONE);
            EXPECT_EQ(l->signal, 0xFF);
            EXPECT_EQ(p->fly, 0);
        }
    }
}

// Real hits of the opponent's heavy punch: the shield takes the first (no damage; its pause 6
// frames longer than a landed hit's, the player shaking 6.6666665 to each side in it), the
// next lands; in the beat, or with neither, the first lands.
TEST(Pl1cHooks, RealHits)
{
    struct Row {
        const char* what;
        u16 timer;
        u8 sp;
        bool shield;
        int absorbed; // hits taken before one lands
    };
    const Row rows[] = {
        {"nothing: the first lands", 0, 0, false, 0},
        {"the shield: one hit", 0, 0, true, 1},
        {"beat: the first lands", 150, SP_BEAT, false, 0},
    };
    int landed_pause = 0;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s16 start = 0;
        int hits = 0, landed = -1, first_pause = 0;
        u8 was = 0, shake = 0;
        std::vector<f32> x;
        MoveCase c{.what = w.what,
                   .frames = 200,
                   .setup =
                       [&](PlayerWork* p) {
                           near_foe(p, 60.0f);
                           Local* l = local(p);
                           l->steer_time = w.timer;
                           l->shield = w.shield;
                           p->sp_no = w.sp;
                           start = p->vital;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const u32 n = static_cast<u32>(r.recs().size());
                           if (n == 5 || n == 90) fh_script(1, {IN_HP, 0});
                           shake = std::max(shake, local(p)->shake);
                           if (p->catch_cnt && !was) {
                               if (p->vital < start && landed < 0) landed = hits;
                               hits++;
                           }
                           if (hits == 1 && p->catch_cnt) {
                               first_pause++;
                               x.push_back(p->pos[0]);
                           }
                           was = p->catch_cnt;
                       }};
        run_move_case(0x1C, c);
        EXPECT_EQ(landed, w.absorbed) << "the hit that lands";
        if (w.what == rows[0].what) landed_pause = first_pause;
        if (w.shield) {
            EXPECT_EQ(local(&pl_work[0])->shield, 0);
            EXPECT_EQ(shake, 1);
            EXPECT_EQ(first_pause, landed_pause + 6);
            ASSERT_GE(x.size(), 3u);
            EXPECT_NEAR(std::fabs(x[2] - x[1]), 6.6666665f, 1e-3f) << "it shakes";
        }
        if (w.sp == SP_BEAT) EXPECT_EQ(local(&pl_work[0])->steer_time, 0);
    }
}

namespace {
// The palette row a row of the player shows (the toolkit's rows name themselves in their
// colours); taken against the row of set 0, the effect palette set it shows.
u32 shown_row(const PlayerWork* p, u32 row)
{
    return (col_work[p->pal_no + row].col[0] >> 4) & 0x3FF;
}
u32 shown_set(PlayerWork* p, u32 row)
{
    const u32 now = shown_row(p, row);
    const u16 keep = col_work[p->pal_no + row].col[0];
    const ColRec zero = {1, static_cast<u8>(row), 0, 1, 1};
    color_apply(p, &zero);
    const u32 base = shown_row(p, row);
    col_work[p->pal_no + row].col[0] = keep;
    return now - base;
}
} // namespace

// The colour routine, one frame a call: a record of 0 frames is applied and passed in the
// frame it is reached; a last record (step not 1) answers 0 when its frames run out, and goes
// on at its step: step 0 holds it, a negative step loops back.
TEST(Pl1cColour, TheSequences)
{
    static const ColRec seq_hold[3] = {{0, 0, 5, 1, 1}, {3, 0, 6, 1, 1}, {2, 0, 7, 1, 0}};
    static const ColRec seq_loop[2] = {{2, 1, 8, 1, 1}, {1, 1, 9, 1, -1}};
    struct Row {
        const char* what;
        const ColRec* seq;
        u32 row;
        std::vector<s32> answers; // color_move's, frame by frame
        std::vector<u32> sets;    // the row's set after each
    };
    const Row rows[] = {
        {"a 0-frame record passes, step 0 holds the last",
         seq_hold,
         0,
         {1, 1, 1, 1, 0, 1, 0},
         {6, 6, 7, 7, 7, 7, 7}},
        {"a negative step loops", seq_loop, 1, {1, 1, 0, 1, 1, 0}, {8, 9, 8, 8, 9, 8}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 1};
        run_move_case(0x1C, c);
        PlayerWork* p = &pl_work[0];
        color_start(p, w.seq);
        EXPECT_EQ(shown_set(p, w.row), w.seq == seq_hold ? 6u : 8u) << "applied at the start";
        for (size_t k = 0; k < w.answers.size(); k++) {
            SCOPED_TRACE(k);
            EXPECT_EQ(color_move(p), w.answers[k]);
            EXPECT_EQ(shown_set(p, w.row), w.sets[k]);
        }
    }
}

// The charge glow: shown once the heavy punch has been held 24 frames, the charge at 88 with
// voice 39 and level 2, one level more each further 120 frames, 50 at most; the release hides
// it and restores the palette. A hyper combo's start loses the charge.
TEST(Pl1cGlow, TheChargeLevels)
{
    std::vector<u16> pad(88 + 2 * 120 + 1, IN_HP);
    pad.push_back(0);
    int shown_at = -1, voice_at = -1;
    std::vector<u8> levels;
    MoveCase c{.what = "held",
               .pad = pad,
               .frames = static_cast<u32>(pad.size() + 4),
               .each = [&](PlayerWork* p, const MoveRecorder& r) {
                   const int n = static_cast<int>(r.recs().size());
                   Work* g = first(3, pls1c_02_main);
                   if (shown_at < 0 && g && g->disp_on) shown_at = n;
                   if (voice_at < 0 && voiced(r.last(), 39)) voice_at = n;
                   if (n == 88 || n == 88 + 120 || n == 88 + 240)
                       levels.push_back(local(p)->charge);
               }};
    const MoveRecorder r = run_move_case(0x1C, c);
    EXPECT_EQ(shown_at, 24) << "the 24th frame held";
    EXPECT_EQ(voice_at, 88) << "the 88th";
    EXPECT_EQ(levels, (std::vector<u8>{2, 3, 4}));
    EXPECT_EQ(r.last().act, ACT_SPECIAL) << "the let-go fired the buster";
    Work* g = first(3, pls1c_02_main);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->disp_on, 0);
    EXPECT_EQ(local(&pl_work[0])->glow, 0);

    /* Past 49 it stays 50. */
    MoveCase top{.what = "at the top",
                 .pad = {IN_HP},
                 .frames = 88 + 250,
                 .each = [&](PlayerWork* p, const MoveRecorder& rr) {
                     if (rr.recs().size() == 90) local(p)->charge = 49;
                 }};
    run_move_case(0x1C, top);
    EXPECT_EQ(local(&pl_work[0])->charge, 50);
}

// The win kind of a knock-out win: by the lowest button held (0x0010 10 ... heavy punch 6,
// light punch 5), else from the table by Rnd; where the match allows no long poses (its
// win flag clear) 6, 9 and 10 are 5; with a 0x1D team-mate the figures' poses 9 and 10 play
// the held one (5). The button is held on the pad through a real round end, which leaves the
// fighter's held-button word (sw_now) only the start button.
TEST(Pl1cWin, TheKindByTheButtonHeld)
{
    struct Row {
        u16 held;
        u8 win_flag;
        u8 mate;  // the second member's character, 0 as built
        int kind; // -1: one of the table's
    };
    const Row rows[] = {
        {0x0010, 1, 0, 10}, {IN_HK, 1, 0, 9},     {IN_LK, 1, 0, 8},           {0x0080, 1, 0, 7},
        {IN_HP, 1, 0, 6},   {IN_LP, 1, 0, 5},     {IN_LP | 0x0010, 1, 0, 10}, {0, 1, 0, -1},
        {0x0010, 0, 0, 5},  {IN_HK, 0, 0, 5},     {IN_HP, 0, 0, 5},           {IN_LK, 0, 0, 8},
        {0x0080, 0, 0, 7},  {0x0010, 1, 0x1D, 5}, {IN_HK, 1, 0x1D, 5},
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
        run_move_case(0x1C, c, f);
        EXPECT_EQ(now & ~SW_START, 0) << "the round's end cut the held-button word";
        if (w.kind >= 0)
            EXPECT_EQ(kind, w.kind);
        else
            EXPECT_TRUE(kind >= 5 && kind <= 10) << kind;
    }
}

// The pose's lever and the shine's light punch are read on the raw pad word too, held through
// a real round end: kind 7 (the first partner button) with up held takes pose 10 when its first
// animation ends; kind 8 (light kick) with the light punch held plays the long shine.
TEST(Pl1cWin, ThePoseAndTheShineByTheRawWord)
{
    struct Row {
        const char* what;
        u16 held;
        int kind, anim_no;
    };
    const Row rows[] = {
        {"up: pose 10", u16(0x0080 | 0x2000), 7, 10},
        {"light punch: the long shine", u16(IN_LK | IN_LP), 8, PL1C_WIN_SHINE_LONG},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int kind = -1, anim = -1;
        MoveCase c{.what = w.what, .pad = {w.held}, .frames = 240};
        c.setup = [&](PlayerWork* p) {
            round_end_set(&vs_sys_work);
            vs_sys_work.win_flag = 1;
            vs_sys_work.state = VS_WIN; /* the poses play on */
            p->param = 0;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_WIN);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (anim >= 0 || p->act != ACT_WIN || p->routine_no[2] == 0) return;
            kind = p->param;
            if (p->param == 7 && p->routine_no[3] >= 2) anim = p->anim_no;
            if (p->param == 8 && p->routine_no[3] != 0) anim = p->anim_no;
        };
        run_move_case(0x1C, c);
        EXPECT_EQ(kind, w.kind);
        EXPECT_EQ(anim, w.anim_no);
    }
}

// The walking figure of win kind 9 stops 80 in front of the player and releases its pose (the
// player's timer), which then plays 19/6; without a figure (no record left) the pose waits.
TEST(Pl1cWin, TheFigureReleasesThePose)
{
    for (s16 free : {13, 0}) {
        SCOPED_TRACE(free);
        int released = -1;
        MoveCase c{.what = "figure",
                   .frames = 200,
                   .setup =
                       [&](PlayerWork* p) {
                           vs_sys_work.win_flag = 1;
                           vs_sys_work.state = VS_WIN;
                           p->param = 9;
                           p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                           act_st_set(p, ACT_WIN);
                           fill_pool(free);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (released < 0 && p->anim_set == PL1C_SET_WIN &&
                               p->anim_no == PL1C_WIN_SHINE)
                               released = static_cast<int>(r.recs().size());
                       }};
        run_move_case(0x1C, c);
        EXPECT_EQ(released > 0, free > 0);
        if (free) {
            Work* fig = first(3, pls1c_07_main);
            ASSERT_NE(fig, nullptr);
            EXPECT_NEAR(std::fabs(fig->pos[0] - pl_work[0].pos[0]), 80.0f, 1e-3f);
        }
    }
}

namespace {
void airborne(PlayerWork* p, f32 above)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + above;
    p->spd[1] = p->acc[1] = 0.0f;
    pl_char_set(p, 1, 9);
}
} // namespace

// The upper's rise by its strength, on the ground and in the air: its speeds (16.16 design
// units, x forward) and attack; past the top of its rise it falls faster.
TEST(Pl1cSpecials, TheUppersRise)
{
    struct Row {
        const char* what;
        u8 lv;
        bool air;
        f32 sx, sy;
        u8 atck;
    };
    const Row rows[] = {
        {"ground, light", 0, false, 6.6666665f, 15.0f, PL1C_ATCK_UPPER_L},
        {"ground, heavy", 1, false, 13.333333f, 23.571428f, PL1C_ATCK_UPPER_H},
        {"air, light", 0, true, 11.666666f, 19.285713f, PL1C_ATCK_UPPER_AIR_L},
        {"air, heavy", 1, true, 16.666666f, 23.571428f, PL1C_ATCK_UPPER_AIR_H},
        {"a CPU's strength byte 7: light", 7, false, 6.6666665f, 15.0f, PL1C_ATCK_UPPER_L},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        f32 sx = 0, sy = 0, fall_acc = 0;
        u8 atck = 0;
        bool landed = false;
        MoveCase c{.what = w.what,
                   .frames = 120,
                   .setup =
                       [&](PlayerWork* p) {
                           if (w.air) airborne(p, 200.0f);
                           started(SP_UPPER, w.lv)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (r.recs().size() == 1) {
                               sx = chr_fwd(p, p->spd[0]);
                               sy = p->spd[1];
                               atck = p->atck_no;
                           }
                           if (p->act == ACT_SPECIAL && p->spd[1] < -1.0f) fall_acc = p->acc[1];
                           landed = landed || (p->act != ACT_SPECIAL && p->posture == 0);
                       }};
        run_move_case(0x1C, c);
        EXPECT_NEAR(sx, w.sx, 1e-4f);
        EXPECT_NEAR(sy, w.sy, 1e-4f);
        EXPECT_EQ(atck, w.atck);
        EXPECT_NEAR(fall_acc, -1.6071428f, 1e-6f);
        EXPECT_TRUE(landed);
    }
}

// The ordinary moves: the hop dashes land and stand, the ground throw lets its victim go with
// attack 32 and the air throw with 33 (without their flags, at their animations' end), the
// team slots start the buster standing at the full charge or the heavy upper.
TEST(Pl1cMoves, DashesThrowsAndTeamSlots)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool air;
        f32 dx_min; // the distance moved forward (negative: back), at least
        u8 victim_atck;
        u32 bare_set, bare_no; // an animation whose flags are all cleared (set 0: none)
    };
    const Row rows[] = {
        {"the dash", {C_F, 0, C_F, 0}, false, 100.0f, 0, 0, 0},
        {"the back dash (to the wall)", {C_B, 0, C_B, 0}, false, -50.0f, 0, 0, 0},
        {"the dash, its take-off unflagged", {C_F, 0, C_F, 0}, false, 100.0f, 0, PL1C_SET_DASH, 0},
        {"the ground throw", {C_F | IN_HP, 0}, false, 0.0f, PL1C_ATCK_THROW, 0, 0},
        {"the air throw", {C_D | IN_HP, 0}, true, 0.0f, PL1C_ATCK_AIR_THROW, 0, 0},
        {"the ground throw, unflagged: let go at its end",
         {C_F | IN_HP, 0},
         false,
         0.0f,
         PL1C_ATCK_THROW,
         PL1C_SET_THROW,
         PL1C_TH_NML},
        {"the air throw, unflagged",
         {C_D | IN_HP, 0},
         true,
         0.0f,
         PL1C_ATCK_AIR_THROW,
         PL1C_SET_THROW,
         PL1C_TH_AIR},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        f32 x0 = 0;
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 150, .setup = [&](PlayerWork* p) {
                       x0 = p->pos[0];
                       if (w.victim_atck) {
                           near_foe(p, 40.0f);
                           if (w.air) {
                               airborne(p, 200.0f);
                               airborne(foe(), 200.0f);
                           }
                       } else {
                           foe()->pos[0] = p->pos[0] + 500.0f;
                       }
                   }};
        c.data = [&](MoveData& m) {
            if (MoveAnim* a = w.bare_set ? m.find(w.bare_set, w.bare_no) : nullptr)
                for (MoveFrame& f : a->frames) f.flag = 0;
        };
        const MoveRecorder r = run_move_case(0x1C, c);
        if (w.victim_atck) {
            ASSERT_GE(r.first_act(ACT_CATCH), 0);
            EXPECT_EQ(foe()->atck_no, w.victim_atck);
        } else {
            const f32 dx = chr_fwd(&pl_work[0], pl_work[0].pos[0] - x0);
            EXPECT_TRUE(w.dx_min > 0 ? dx >= w.dx_min : dx <= w.dx_min) << dx;
            EXPECT_EQ(r.last().act, ACT_STAND);
        }
    }

    struct Team {
        u8 slot, type;
        u8 sp, charge, sw_lv;
    };
    for (const Team& t :
         {Team{PLT_SP_ASSIST, 0, SP_BUSTER, 2, 0xFF}, Team{PLT_SP_ASSIST, 1, SP_UPPER, 0, 1},
          Team{PLT_SP_ASSIST, 2, SP_BUSTER, 2, 0xFF}, Team{PLT_SP_ZERO, 2, SP_UPPER, 0, 1},
          Team{PLT_SP_UNISON, 1, SP_BRASK, 0, 0xFF}}) {
        SCOPED_TRACE(::testing::Message() << int(t.slot) << " type " << int(t.type));
        MoveCase c{.what = "team", .frames = 1};
        run_move_case(0x1C, c);
        PlayerWork* p = &pl_work[0];
        p->assist_type = t.type;
        p->posture = 1;
        local(p)->charge = 0;
        pl_tbl_call(p, t.slot);
        EXPECT_EQ(p->sp_no, t.sp);
        EXPECT_EQ(local(p)->charge, t.charge);
        if (t.sp == SP_BUSTER) EXPECT_EQ(p->posture, 0);
        if (t.sw_lv != 0xFF) EXPECT_EQ(p->sw_lv, t.sw_lv);
    }
}
} // namespace home
