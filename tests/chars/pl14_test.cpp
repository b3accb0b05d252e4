// Character 0x14 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals and air rules, the mash rush's presses and length, the rising hit's count, the
// delayed checks, each hyper paid once and ended when its flash makes nothing, by case
// tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl14.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl14_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {
using namespace pl14;
using namespace pl14_util;

TEST(Pl14Commands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and a punch: the spinning shots",
         .pad = motion({D, DF, F}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SHIENBU,
         .sw_lv = 1},
        {.what = "a punch four times: the mash rush",
         .pad = {LP, 0, LP, 0, LP, 0, LP, 0},
         .at = 6,
         .act = ACT_SPECIAL,
         .sp_no = SP_FUUSETSU,
         .sw_lv = 0},
        {.what = "forward, down, down-forward and a punch: the rising hit",
         .pad = motion({F, D, DF}, LP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SEITEN},
        {.what = "back to forward below and a kick: the crawl",
         .pad = motion({B, DB, D, DF, F}, HK),
         .at = 10,
         .act = ACT_SPECIAL,
         .sp_no = SP_HOFUKU,
         .sw_lv = 1},
        {.what = "half circle back and a punch: the gourd",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_HISAGO},
        {.what = "quarter circle back and a kick: the wall run",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_WALL},
        {.what = "quarter circle forward and both punches: the rain",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_TENCHI,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both kicks: the ride",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_POW,
         .setup = gauge(1)},
        {.what = "quarter circle back and both punches: the giant, its timer set",
         .pad = motion({D, DB, B}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_ENOU,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_EQ(loc(r.recs()[5]).giant_time, 240); }},
        {.what = "the rain without gauge: the spinning shots",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SHIENBU,
         .setup = gauge(0)},
        {.what = "the spinning shots while a volley lives: refused",
         .pad = motion({D, DF, F}, LP),
         .at = 5,
         .sp_no = 0xFF,
         .setup =
             [](PlayerWork* p) {
                 local(p)->shienbu_cnt = 1;
                 p->sp_no = 0xFF;
             }},
        {.what = "the CPU's giant is the fixed cycle's",
         .cpu_sp = SP_ENOU,
         .frames = 30,
         .setup = gauge(1),
         .check =
             [](const MoveRecorder& r) {
                 const int at = r.first_act(ACT_HYPER);
                 ASSERT_GE(at, 0);
                 EXPECT_EQ(r.recs()[at].sp_no, SP_ENOU_AUTO);
                 EXPECT_EQ(loc(r.recs()[at]).giant_time, 240);
             }},
        {.what = "the CPU asks for the rain",
         .cpu_sp = SP_TENCHI,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
        {.what = "the CPU asks for the wall run",
         .cpu_sp = SP_WALL,
         .frames = 30,
         .check =
             [](const MoveRecorder& r) {
                 const int at = r.first_act(ACT_SPECIAL);
                 ASSERT_GE(at, 0);
                 EXPECT_EQ(r.recs()[at].sp_no, SP_WALL);
             }},
    };
    run_move_cases(0x14, cases);
}

// High in the air, falling in a normal jump or a super jump.
void aloft(PlayerWork* p, bool super)
{
    p->posture = 2;
    p->pos[1] = p->floor_y + 600.0f;
    p->spd[1] = 0.0f;
    p->sjump = super ? 2 : 0;
    pl_jump_ret(p);
}

// In a normal jump one air special (the rain among them); in a super jump the specials again
// and again, the rain once; a volley still out spends the jump's special.
TEST(Pl14Commands, TheAirRules)
{
    struct Row {
        const char* what;
        bool super;
        std::vector<u16> first, second;
        std::vector<s32> want; // the moves started (the second command's + 2000)
        u8 volleys = 0;
    };
    const auto shots = motion({D, DF, F}, LP);
    const auto rise = motion({F, D, DF}, LP);
    const auto rain = motion({D, DF, F}, LP | HP);
    const Row rows[] = {
        {"normal jump: the shots once", false, shots, shots, {SP_SHIENBU}},
        {"super jump: the shots again", true, shots, shots, {SP_SHIENBU, 2000 + SP_SHIENBU}},
        {"super jump: the rain once, then the shots",
         true,
         rain,
         rain,
         {SP_TENCHI, 2000 + SP_SHIENBU}},
        {"normal jump: the rain spends the jump's special", false, rain, shots, {SP_TENCHI}},
        {"normal jump: a refused volley spends it too", false, shots, rise, {}, 1},
        {"super jump: a refused volley leaves the rising hit",
         true,
         shots,
         rise,
         {2000 + SP_SEITEN},
         1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad(2, 0);
        pad.insert(pad.end(), w.first.begin(), w.first.end());
        pad.insert(pad.end(), 6, 0);
        const size_t second_at = pad.size();
        pad.insert(pad.end(), w.second.begin(), w.second.end());
        pad.insert(pad.end(), 4, 0);
        std::vector<s32> started;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = static_cast<u32>(pad.size()),
                   .setup =
                       [&](PlayerWork* p) {
                           gauge(3)(p);
                           local(p)->shienbu_cnt = w.volleys;
                           aloft(p, w.super);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           /* Forward, down and down-forward is a double tap: no air dash. */
                           p->wall_jump_cnt = 1;
                           if (p->act != ACT_SPECIAL && p->act != ACT_HYPER) return;
                           started.push_back(r.recs().size() > second_at ? 2000 + p->sp_no
                                                                         : p->sp_no);
                           /* Back to the jump at once, its air special as the move left it, the
                              commands forgotten. */
                           p->sp_no = 0xFF;
                           aloft(p, w.super);
                           memset(p->com_st, 0, sizeof p->com_st);
                       }};
        run_move_case(0x14, c);
        EXPECT_EQ(started, w.want);
    }
}

// The mash rush takes four presses of one punch, each at most 9 frames after the one before.
TEST(Pl14Commands, TheMashRushsPresses)
{
    for (u32 gap : {2u, 9u, 10u}) {
        SCOPED_TRACE(gap);
        std::vector<u16> pad;
        for (int k = 0; k < 4; k++) {
            pad.push_back(LP);
            pad.insert(pad.end(), gap - 1, 0);
        }
        pad.insert(pad.end(), 3, 0);
        /* No normal attack starts on the presses: the command check runs on every frame. */
        auto no_normals = [](PlayerWork* p) { p->atck_lock = 100; };
        MoveCase c{.what = "presses",
                   .pad = pad,
                   .frames = static_cast<u32>(pad.size()),
                   .setup = no_normals,
                   .each = [&](PlayerWork* p, const MoveRecorder&) { no_normals(p); }};
        const MoveRecorder r = run_move_case(0x14, c);
        const int at = r.first_act(ACT_SPECIAL);
        EXPECT_EQ(at >= 0 && r.recs()[at].sp_no == SP_FUUSETSU, gap <= 9);
    }
}

// The delayed checks store the hyper's own number (the giant's 7 for a CPU too), the giant's
// with its timer.
TEST(Pl14Commands, TheDelayedChecks)
{
    struct Row {
        std::vector<u16> levers;
        u16 button;
        bool cpu;
        s32 want;
    } rows[] = {
        {{D, DF, F}, LP | HP, false, SP_TENCHI},
        {{D, DF, F}, LK | HK, false, SP_POW},
        {{D, DB, B}, LP | HP, false, SP_ENOU},
        {{D, DB, B}, LP | HP, true, SP_ENOU},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.want);
        for (u8 lv : {0, 1}) {
            FightOpts o;
            o.chars[0] = 0x14;
            ASSERT_TRUE(fh_start(o));
            PlayerWork* q = &pl_work[0];
            vs_sys_work.gauge_lv[0] = lv;
            q->sp_no_keep = 0xEE;
            PlayerWork* got = nullptr;
            u16 old = 0;
            for (u16 word : motion(w.levers, w.button)) {
                q->sw_old = q->sw_now;
                q->sw_mold = q->sw_mnow;
                q->sw_now = q->sw_mnow = word;
                q->sw_new = q->sw_mnew = static_cast<u16>(word & ~old);
                old = word;
                if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
            }
            if (!lv) {
                EXPECT_EQ(got, nullptr) << "no gauge";
                continue;
            }
            EXPECT_EQ(got, q);
            EXPECT_EQ(q->sp_no_keep, w.want);
            if (w.want == SP_ENOU) {
                EXPECT_EQ(local(q)->giant_time, 240);
            }
        }
    }
}

// The mash rush: 24 frames without a press, 2 more for each new press in its first 30.
TEST(Pl14Specials, TheMashRushsLength)
{
    auto rush_frames = [](std::vector<u16> pad) {
        int n = 0;
        MoveCase c{.what = "rush",
                   .pad = pad,
                   .frames = 80,
                   .setup = started(SP_FUUSETSU),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       n += p->act == ACT_SPECIAL && p->routine_no[2] == 1;
                   }};
        run_move_case(0x14, c);
        return n;
    };
    const int none = rush_frames({});
    EXPECT_EQ(none, 25) << "24 frames counted down past 0";
    EXPECT_EQ(rush_frames({0, 0, LK, 0, LK, 0, HP, 0}), none + 6);
    std::vector<u16> late(34, 0);
    late.push_back(LP);
    EXPECT_EQ(rush_frames(late), none) << "a press after the first 30 frames";
}

// The rising hit: the light one hits twice at most, the heavy three times (each connection
// arms the next while the opponent stays in reach); on the ground it steps 86.666664 forward
// at its take-off, in the air it skips both.
TEST(Pl14Specials, TheRisingHitsCount)
{
    for (u8 lv : {0, 1}) {
        SCOPED_TRACE(lv ? "heavy" : "light");
        int arms = 0;
        u16 cnt = 0;
        MoveCase c{.what = "seiten",
                   .frames = 90,
                   .setup =
                       [&](PlayerWork* p) {
                           near_foe(p, 60.0f);
                           started(SP_SEITEN, lv)(p);
                           cnt = vs_sys_work.atck_cnt[0];
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           arms += vs_sys_work.atck_cnt[0] - cnt;
                           cnt = vs_sys_work.atck_cnt[0];
                           /* The opponent kept in reach of each blow. */
                           if (p->act == ACT_SPECIAL) {
                               foe()->pos[0] = p->pos[0] + (p->face ? 40.0f : -40.0f);
                               foe()->pos[1] = p->pos[1];
                           }
                       }};
        run_move_case(0x14, c);
        EXPECT_EQ(arms, lv ? 3 : 2);
    }
    for (bool air : {false, true}) {
        SCOPED_TRACE(air ? "in the air" : "on the ground");
        bool ground_phase = false;
        f32 step = 0.0f;
        MoveCase c{.what = "seiten",
                   .frames = 90,
                   .setup =
                       [&](PlayerWork* p) {
                           near_foe(p, 400.0f);
                           if (air) {
                               p->posture = 2;
                               p->pos[1] = p->floor_y + 40.0f;
                           }
                           started(SP_SEITEN, 0)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const size_t k = r.recs().size();
                           ground_phase = ground_phase || r.last().rb[2] == 1;
                           if (k > 1 && r.recs()[k - 2].rb[2] == 1 && r.last().rb[2] == 2)
                               step = r.last().pos[0] - r.recs()[k - 2].pos[0];
                           static_cast<void>(p);
                       }};
        run_move_case(0x14, c);
        EXPECT_EQ(ground_phase, !air);
        EXPECT_FLOAT_EQ(step, air ? 0.0f : 86.666664f);
    }
}

// Each hyper pays one level; with no record for its flash it ends at once, paid.
TEST(Pl14Hypers, PaidOnceFlashedOrEnded)
{
    for (u8 sp : {SP_TENCHI, SP_POW, SP_ENOU}) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(sp) << (full ? " the pool full" : ""));
            int paid = 0, ended_at = -1;
            u8 lv = 3;
            MoveCase c{.what = "paid",
                       .frames = 60,
                       .setup =
                           [&](PlayerWork* p) {
                               started(sp)(p);
                               if (full) fill_all();
                           },
                       .each =
                           [&](PlayerWork* p, const MoveRecorder& r) {
                               if (vs_sys_work.gauge_lv[0] < lv)
                                   paid += lv - vs_sys_work.gauge_lv[0];
                               lv = vs_sys_work.gauge_lv[0];
                               if (ended_at < 0 && p->act != ACT_HYPER)
                                   ended_at = static_cast<int>(r.recs().size());
                           }};
            run_move_case(0x14, c);
            // The ridden shot refused ends its hyper before the start; the others pay before
            // their flash is refused.
            EXPECT_EQ(paid, full && sp == SP_POW ? 0 : 1);
            if (full) {
                EXPECT_GT(ended_at, 0);
                EXPECT_LT(ended_at, 40) << "ended at once";
            }
        }
    }
}
} // namespace
} // namespace home
