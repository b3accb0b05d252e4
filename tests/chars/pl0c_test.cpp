// Character 0x0C on the toolkit's move data: its commands from the pad and the CPU in their
// check order, the air rules (one web ball on screen, one of web ball, swing and maximum a
// normal jump, three swings after a super jump, the maximum's height window), the sting's
// second hit and follow-up, the web ball fired in the air, the swing with and without its rope,
// the web throw's refused line, the maximum's first leg by the lever and its turn off a
// surface, the entrance by who drives the fighter, by case tables.
#include "game/chars/g0a/pl0c.h"
#include "game/chars/g0a/pl0c_dat.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace home {
namespace {
using namespace pl0c;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB, U = C_U;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
    return w;
}
constexpr u32 AT3 = 5;
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
void airborne(PlayerWork* p, bool super_jump, u8 air_used, f32 above = 400.0f)
{
    pl_act_set(p, super_jump ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + above;
    p->spd[1] = p->acc[1] = 0.0f;
    p->sjump = super_jump ? 1 : 0;
    p->air_act_used = air_used;
    pl_char_set(p, 1, 9);
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
MoveRecorder run0c(const MoveCase& c)
{
    return run_move_case(0x0C, c);
}
} // namespace

TEST(Pl0cCommands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "forward, down, down-forward and a punch: the sting",
         .pad = motion({F, D, DF}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_STING,
         .sw_lv = 1},
        {.what = "quarter circle forward and a punch: the web ball",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_WEBBALL,
         .sw_lv = 0},
        {.what = "quarter circle back and a kick: the swing",
         .pad = motion({D, DB, B}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_SWING,
         .sw_lv = 1},
        {.what = "half circle back and a punch: the web throw",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_WEBTHROW},
        {.what = "both punches quarter circle forward: the maximum",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_MAXIMUM,
         .setup = gauge(1)},
        {.what = "both kicks quarter circle forward: the crawler",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_CRAWLER,
         .setup = gauge(1)},
        {.what = "both punches quarter circle back: the hyper web throw",
         .pad = motion({D, DB, B}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_HWEBTHROW,
         .setup = gauge(1)},
        {.what = "both punches quarter circle forward without gauge: the web ball",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_WEBBALL,
         .setup = gauge(0)},
        {.what = "the CPU asks for the web throw",
         .cpu_sp = SP_WEBTHROW,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
    };
    run_move_cases(0x0C, cases);
}

// The air rules of the web ball, the swing and the maximum.
TEST(Pl0cCommands, TheAirRules)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool super_jump;
        u8 used;
        f32 above;
        u8 ball_out;
        u8 act; /* the jump's action, when not the jump's own */
        s32 sp; /* the move expected, -1 none */
        u8 used_after, repeats;
    };
    const auto ball = motion({D, DF, F}, LP);
    const auto swing = motion({D, DB, B}, LK);
    const auto maximum = motion({D, DF, F}, LP | HP);
    const Row rows[] = {
        /* the check marks the jump, the move counts itself once more */
        {"web ball, a normal jump", ball, false, 0, 400, 0, 0, SP_WEBBALL, 2, 0},
        {"web ball, the air special used", ball, false, 1, 400, 0, 0, -1, 1, 0},
        {"web ball, a super jump, first", ball, true, 0, 400, 0, 0, SP_WEBBALL, 2, 0},
        {"web ball, a super jump, used", ball, true, 1, 400, 0, 0, -1, 1, 0},
        {"web ball, one still out", ball, false, 0, 400, 1, 0, -1, 0, 0},
        {"swing, a normal jump", swing, false, 0, 400, 0, 0, SP_SWING, 1, 0},
        {"swing, the air special used", swing, false, 1, 400, 0, 0, -1, 1, 0},
        {"swing, a super jump: three repeats", swing, true, 1, 400, 0, 0, SP_SWING, 1, 3},
        {"swing, a wall jump", swing, false, 0, 400, 0, ACT_WALL_JUMP, -1, 0, 0},
        {"maximum, a normal jump", maximum, false, 0, 400, 0, 0, SP_MAXIMUM, 1, 0},
        {"maximum, the air special used", maximum, false, 1, 400, 0, 0, -1, 1, 0},
        {"maximum, a super jump, used", maximum, true, 1, 400, 0, 0, SP_MAXIMUM, 1, 0},
        {"maximum, just above the ground", maximum, false, 0, 20, 0, 0, -1, 0, 0},
        {"maximum, just above the ground in a dash", maximum, false, 0, 20, 0, ACT_DASH, SP_MAXIMUM,
         1, 0},
        {"maximum, too high", maximum, false, 0, 930, 0, 0, -1, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool swing_state = false;
        MoveCase c{.what = w.what, .pad = w.pad, .at = AT3, .setup = [&](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       airborne(p, w.super_jump, w.used, w.above);
                       if (w.act) p->act = w.act;
                       local(p)->web_ball_out = w.ball_out;
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            /* hold the fighter up until the command's frame */
            if (r.recs().size() <= AT3 && p->act != ACT_SPECIAL && p->act != ACT_HYPER) {
                p->pos[1] = p->floor_y + w.above;
                p->spd[1] = p->acc[1] = 0.0f;
                if (w.act) p->act = w.act;
                local(p)->web_ball_out = w.ball_out;
            }
            if (r.recs().size() == AT3 + 1) swing_state = local(p)->swing_repeats == w.repeats;
        };
        c.frames = AT3 + 1;
        const MoveRecorder r = run0c(c);
        const MoveRec& m = r.recs()[AT3];
        const bool started = (m.act == ACT_SPECIAL || m.act == ACT_HYPER) && m.sp_no == w.sp;
        if (w.sp >= 0) {
            EXPECT_TRUE(started);
            EXPECT_EQ(m.air_act_used, w.used_after);
            EXPECT_TRUE(swing_state);
        } else {
            /* (the maximum's punches may start the web ball in its place) */
            const u8 cmd = w.pad == ball ? SP_WEBBALL : w.pad == swing ? SP_SWING : SP_MAXIMUM;
            EXPECT_FALSE((m.act == ACT_SPECIAL || m.act == ACT_HYPER) && m.sp_no == cmd);
        }
    }
}

// The sting without contact arms its second hit at the rise and lands without the follow-up;
// the web ball fired in the air and landing before its shot makes no ball.
TEST(Pl0cSpecials, StingAndWebBall)
{
    struct Row {
        const char* what;
        u8 sp;
        bool air;
        f32 above;
        std::function<void(const MoveRecorder&)> check;
    };
    const Row rows[] = {
        {"the sting, no contact", SP_STING, false, 0,
         [](const MoveRecorder& r) {
             bool second = false, follow = false, fall = false;
             for (const MoveRec& m : r.recs()) {
                 second |= m.atck_no == PL0C_ATCK_STING2 + 1;
                 follow |= m.anim_set == PL0C_SET_SPEC && m.anim_no == PL0C_SP_STING_FOLLOW;
                 fall |= m.anim_set == PL0C_SET_SPEC && m.anim_no == PL0C_SP_STING_FOLLOW + 1;
             }
             EXPECT_TRUE(second);
             EXPECT_FALSE(follow);
             EXPECT_TRUE(fall);
             EXPECT_EQ(r.last().act, ACT_STAND);
         }},
        {"the web ball in the air, high", SP_WEBBALL, true, 600,
         [](const MoveRecorder& r) {
             int made = 0;
             for (const MoveRec& m : r.recs()) made += m.made(OBJ_SHL0C_00);
             EXPECT_EQ(made, 1);
         }},
        {"the web ball in the air, landing before the shot", SP_WEBBALL, true, 30,
         [](const MoveRecorder& r) {
             int made = 0;
             for (const MoveRec& m : r.recs()) made += m.made(OBJ_SHL0C_00);
             EXPECT_EQ(made, 0);
             EXPECT_NE(r.last().act, ACT_SPECIAL);
             EXPECT_EQ(r.last().posture, 0);
         }},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 150, .setup = [&](PlayerWork* p) {
                       p->opp->pos[0] = p->pos[0] + (p->face ? 700.0f : -700.0f);
                       if (w.air) airborne(p, false, 0, w.above);
                       p->sp_no = w.sp;
                       p->sw_lv = p->strength = 1;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       act_st_set(p, ACT_SPECIAL);
                   }};
        c.check = w.check;
        run0c(c);
    }
}

// The swing with its rope pulls and lands standing; with the pool empty it falls at once.
TEST(Pl0cSpecials, TheSwingWithAndWithoutItsRope)
{
    for (bool rope : {true, false}) {
        SCOPED_TRACE(rope ? "a rope" : "no rope");
        MoveCase c{.what = "swing", .frames = 200, .setup = [&](PlayerWork* p) {
                       if (!rope)
                           while (work_rest_cnt > 0)
                               if (!work_get(nullptr, 13, 1)) break;
                       p->sp_no = SP_SWING;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       act_st_set(p, ACT_SPECIAL);
                   }};
        c.check = [&](const MoveRecorder& r) {
            bool hooked = false;
            int fell_at = -1;
            for (size_t k = 0; k < r.recs().size(); k++) {
                const MoveRec& m = r.recs()[k];
                hooked |= loc(m).swing_hook == 1;
                if (fell_at < 0 && m.act == ACT_SPECIAL && m.rb[2] == 2) fell_at = int(k);
            }
            EXPECT_EQ(hooked, rope);
            ASSERT_GE(fell_at, 0);
            if (!rope) {
                EXPECT_LT(fell_at, 12) << "the fall at the shot's frame";
            }
            EXPECT_NE(r.last().act, ACT_SPECIAL);
            EXPECT_EQ(r.last().posture, 0);
        };
        run0c(c);
    }
}

// A web throw whose line the pool refused misses and recovers.
TEST(Pl0cSpecials, TheWebThrowsRefusedLineRecovers)
{
    MoveCase c{.what = "no line", .frames = 120, .setup = [](PlayerWork* p) {
                   while (work_rest_cnt > 0)
                       if (!work_get(nullptr, 13, 1)) break;
                   p->sp_no = SP_WEBTHROW;
                   p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                   act_st_set(p, ACT_SPECIAL);
               }};
    c.check = [](const MoveRecorder& r) {
        bool missed = false;
        for (const MoveRec& m : r.recs())
            missed |= m.anim_set == PL0C_SET_SPEC && (m.anim_no == 25 || m.anim_no == 26);
        EXPECT_TRUE(missed);
        EXPECT_EQ(r.last().act, ACT_STAND);
    };
    run0c(c);
}

// The maximum's first leg by the lever held at its start (facing byte 0 mirrors it), or aimed
// at the opponent without one.
TEST(Pl0cMaximum, TheFirstLegByTheLever)
{
    struct Row {
        const char* what;
        u16 lever;
        u8 dir, atck;
    };
    const Row rows[] = {
        {"up", U, 8, PL0C_ATCK_MAXIMUM + 1},         {"forward", F, 16, PL0C_ATCK_MAXIMUM + 2},
        {"back", B, 16, PL0C_ATCK_MAXIMUM + 2},      {"down", D, 21, PL0C_ATCK_MAXIMUM},
        {"down-forward", DF, 21, PL0C_ATCK_MAXIMUM}, {"up-forward", C_UF, 8, PL0C_ATCK_MAXIMUM + 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s32 dir = -1, atck = -1;
        u8 face = 0;
        MoveCase c{.what = w.what, .pad = {w.lever}, .frames = 120, .setup = [&](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       p->sp_no = SP_MAXIMUM;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       act_st_set(p, ACT_HYPER);
                       face = p->face;
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (dir < 0 && p->act == ACT_HYPER && p->routine_no[2] == 1 && p->routine_no[3] >= 1) {
                dir = p->dir;
                atck = p->atck_no;
            }
        };
        run0c(c);
        const u8 want = face == 0 ? static_cast<u8>(-w.dir & 63) : w.dir;
        EXPECT_EQ(dir, want);
        EXPECT_EQ(atck, w.atck);
    }
}

// The turn off a surface: a horizontal dash by XOR 0x20, the others by the mask, with low bits
// 12 in a game and none in the attract sequence.
TEST(Pl0cMaximum, TheTurnOffASurface)
{
    struct Row {
        u8 dir, m;
        s8 task;
        u8 want;
        s32 flat;
    };
    const Row rows[] = {
        {16, 0x30, 2, 60, 1}, {16, 0x30, 1, 48, 1}, {48, 0x10, 2, 28, 1}, {48, 0x10, 1, 16, 1},
        {8, 0x30, 2, 60, 0},  {8, 0x10, 2, 28, 0},  {40, 0x10, 1, 48, 0}, {24, 0x30, 1, 32, 0},
    };
    FightOpts o;
    o.draw = false;
    ASSERT_TRUE(fh_start(o));
    const s8 task = Sys->task;
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message()
                     << int(w.dir) << " by " << int(w.m) << " task " << int(w.task));
        PlayerWork p{};
        Local* l = local(&p);
        p.dir = w.dir;
        Sys->task = w.task;
        EXPECT_EQ(maximum_turn(&p, l, w.m), w.flat);
        EXPECT_EQ(p.dir, w.want);
        EXPECT_EQ(l->max_prev_dir, w.dir);
        EXPECT_EQ(l->max_turned, 1);
    }
    Sys->task = task;
}

// The entrance: the drop for a person, the pose for the CPU; in a match of two people by the
// sides that started the game. The drop blinks until its flash ends and the round goes on.
TEST(Pl0cPoses, TheEntranceByWhoDrives)
{
    struct Row {
        const char* what;
        u8 vs_play, players, cpu;
        u8 variant;
    };
    const Row rows[] = {
        {"a person", 0, 1, 0, 1},
        {"the CPU", 0, 1, 1, 2},
        {"two people, side 0 did not start", 1, 2, 0, 1},
        {"two people, side 0 started", 1, 1, 0, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u8 variant = 0;
        MoveCase c{.what = w.what, .frames = 1, .setup = [&](PlayerWork* p) {
                       Sys->vs_play = w.vs_play;
                       Sys->players = w.players;
                       p->cpu = w.cpu;
                       p->param = 0;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       pl_tbl_call(p, PLT_APPEAR);
                       variant = p->param;
                       p->cpu = 0;
                   }};
        run0c(c);
        EXPECT_EQ(variant, w.variant);
    }
    // The drop from its start to its end: hidden on every other frame of its flash.
    int shown = 0, hidden = 0;
    bool ended = false;
    MoveCase d{.what = "the drop", .frames = 1, .setup = [&](PlayerWork* p) {
                   Sys->vs_play = 0;
                   p->cpu = 0;
                   p->param = 0;
                   p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                   for (int k = 0; k < 400 && p->routine_no[1] == 0; k++) {
                       const u8 was = p->routine_no[2];
                       pl_tbl_call(p, PLT_APPEAR);
                       Sys->frame_cnt++;
                       if (was == 1 && p->routine_no[2] == 1) (p->disp_on ? shown : hidden)++;
                   }
                   ended = p->routine_no[1] == 1;
               }};
    run0c(d);
    EXPECT_TRUE(ended);
    EXPECT_GT(hidden, 0);
    EXPECT_NEAR(shown, hidden, 1);
}
} // namespace home

namespace home {
// The web throw on an opponent in reach: the line catches it, the spin's turns and mashes
// count, and the throw passes the vitality change (damage when the thrower out-mashes the
// victim, a positive balance when the victim out-mashes it) on top of the throw's own blow.
TEST(Pl0cSpecials, TheWebThrowsMashContest)
{
    struct Row {
        const char* what;
        s16 vital; /* the change the mashes left when the spin ends */
    };
    const Row rows[] = {
        {"the thrower out-mashes", -40},
        {"no mashes", 0},
        {"the victim out-mashes", 20},
    };
    std::vector<s32> left; /* the victim's vitality after each row's throw */
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s32 vital0 = -1, vital1 = -1;
        u8 most = 0;
        int turns_max = 0;
        MoveCase c{.what = w.what, .frames = 260, .setup = [&](PlayerWork* p) {
                       PlayerWork* v = p->opp;
                       v->pos[0] = p->pos[0] + (p->face ? 120.0f : -120.0f);
                       vital0 = v->vital;
                       p->sp_no = SP_WEBTHROW;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       act_st_set(p, ACT_SPECIAL);
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            Local* l = local(p);
            if (l->webthrow_state > 0) most = std::max<u8>(most, u8(l->webthrow_state));
            if (p->act == ACT_SPECIAL && p->routine_no[2] == 1 && p->routine_no[3] == 3) {
                turns_max = std::max<int>(turns_max, l->wt_turns);
                l->wt_vital = w.vital;
            }
            if (p->opp) vital1 = p->opp->vital;
        };
        run0c(c);
        EXPECT_EQ(most, 2) << "caught and spun";
        EXPECT_LE(turns_max, 5);
        EXPECT_LT(vital1, vital0) << "the line and the fall strike it";
        left.push_back(vital1);
    }
    /* the landing's damage alike, the balance passed on top of it */
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[1] - left[0], 40);
    /* added back as far as the red vitality allows */
    EXPECT_GT(left[2], left[1]);
    EXPECT_LE(left[2] - left[1], 20);
}
} // namespace home

namespace home {
// The jump attacks: a punch takes one from the punch allowance, a kick takes nothing from the
// kick's (its nibble only gates).
TEST(Pl0cNormals, TheJumpKickTakesNoAllowance)
{
    struct Row {
        const char* what;
        u16 button;
        u8 want;
    };
    const Row rows[] = {
        {"a jump punch", HP, 0x10},
        {"a jump kick", HK, 0x11},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u8 left = 0xFF;
        bool attacked = false;
        MoveCase c{.what = w.what, .pad = {w.button, 0}, .frames = 3, .setup = [](PlayerWork* p) {
                       airborne(p, false, 0);
                       p->air_atck = 0x11;
                   }};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_NML_ATCK && !attacked) {
                attacked = true;
                left = p->air_atck;
            }
        };
        run0c(c);
        EXPECT_TRUE(attacked);
        EXPECT_EQ(left, w.want);
    }
}
} // namespace home

namespace home {
// The throws from the pad, close by (the standing frames given a grab box): a kick throws only on
// the ground; kind 0 turns about with the lever forward, kinds 1 and 2 with it back.
TEST(Pl0cThrows, TheKindsAndTheTurns)
{
    struct Row {
        const char* what;
        bool air;
        u16 pad;
        s32 kind; /* the kind caught with, -1 no throw */
        bool turns;
    };
    const Row rows[] = {
        {"a kick on the ground, back", false, B | HK, 0, false},
        {"a kick on the ground, forward", false, F | HK, 0, true},
        {"a punch on the ground, back", false, B | HP, 1, true},
        {"a punch on the ground, forward", false, F | HP, 1, false},
        {"a punch in the air, back", true, B | HP, 2, true},
        {"a kick in the air: no throw", true, F | HK, -1, false},
        {"no lever: no throw", false, HP, -1, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c;
        c.what = w.what;
        c.pad = {w.pad, 0};
        c.frames = 20;
        c.data = [](MoveData& m) { m.hitsets[0].atck2 = static_cast<s16>(0x8000 | 11); };
        u8 face0 = 0;
        c.setup = [&](PlayerWork* p) {
            PlayerWork* v = p->opp;
            ASSERT_NE(v, nullptr);
            face0 = p->face;
            if (w.air) {
                airborne(p, false, 0, 100.0f);
                airborne(v, false, 0, 100.0f);
            }
            v->pos[0] = p->pos[0] + (p->face ? 40.0f : -40.0f);
        };
        const MoveRecorder r = run0c(c);
        const int k = r.first_act(ACT_CATCH);
        if (w.kind < 0) {
            EXPECT_LT(k, 0);
            continue;
        }
        EXPECT_GE(k, 0) << "caught";
        if (k < 0) continue;
        EXPECT_EQ(r.recs()[k].throw_attr & 0x3F, w.kind);
        EXPECT_EQ(r.recs()[k].face != face0, w.turns);
    }
}
} // namespace home
