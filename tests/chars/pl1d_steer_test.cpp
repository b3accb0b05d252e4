// Character 0x1D's steered hypers on the toolkit's move data, from the pad and the CPU: the
// drill machine (its start with its figure, the lunge braking toward +x either way, the CPU's
// styles and its scripts run through) and the beat (the lever's directions in the air, the
// guns of a CPU in every style); the timer cut by the fight's end, the end in the air and on
// the ground, and a refused start. The routine is 0x1C's (pl1c_hyper_test.cpp holds the
// cases both share: the lever's actions, the arm's attacks, the guns' bullets and bombs).
#include "game/chars/g1d/pl1d.h"
#include "game/hud.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1c_steer.h"
#include "tests/chars/pl1d_util.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1d;
using namespace pl1d_test;
using pl1c::DR_BACK;
using pl1c::DR_JUMP_B;
using pl1c::DR_JUMP_F;
using pl1c::DR_SHOT;
using pl1c::DR_STAND;
using pl1c::DR_WALK;

constexpr u8 H = PL1D_SET_HYPER;

Steer steer(u8 sp, std::vector<u16> pad = {}, s32 cpu_lv = -1, u32 frames = 320,
            const std::function<void(PlayerWork*, int)>& each = nullptr,
            const std::function<void(PlayerWork*)>& pre = nullptr)
{
    return steer_of(0x1D, sp, std::move(pad), cpu_lv, frames, each, pre);
}
// The colour script the run holds: the number of the script its next record lies in.
int col_script(const MoveRec& m)
{
    const pl1c::ColRec* c = loc(m).col.get();
    static const u32 len[COL_SCRIPTS] = {12, 5,  9,  15, 16, 16, 18, 10, 18, 15,
                                         12, 10, 12, 10, 12, 48, 5,  6,  6};
    for (int k = 0; k < COL_SCRIPTS; k++)
        if (c >= col_tbl[k] && c < col_tbl[k] + len[k]) return k;
    return -1;
}
int live_fig(u8 kind)
{
    int n = 0;
    for (Work* wk = work_top[4]; wk; wk = wk->next)
        if (wk->routine.get() == pl1c::pls1c_07_main && wk->param == kind) n++;
    return n;
}
} // namespace

// Each hyper from its start to its stand: the figure it calls (the drill's kind 3, the beat's
// kind 1) and the mark (2, 4) from the wait on; 0x1D's colour scripts at the charge's end
// (col_08, col_12), the finish (col_09, col_13) and the end (col_10, col_14; the beat's in the
// air, a flier held over the floor); the timer at
// 180 on the HUD's gauge, 180 steering frames; the flight flag through the beat's steering
// only; the mark cleared on the feet, standing on the floor.
TEST(Pl1dSteer, FromTheStartToTheStand)
{
    struct Row {
        u8 sp, fig, mark;
        int col_charge, col_finish, col_end;
        u8 finish_no, end_no;
    };
    const Row rows[] = {
        {SP_DRILL, 3, pl1c::MARK_DRILL, 8, 9, 10, PL1C_HY_DRILL_FINISH, PL1C_HY_DRILL_END},
        {SP_BEAT, 1, pl1c::MARK_BEAT, 12, 13, 14, PL1C_HY_BEAT_FINISH, PL1C_HY_BEAT_END_AIR},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.sp));
        int figs_at_start = -1, figs_after = -1;
        bool gauge = false, fly_seen = true, floor_ok = false;
        const Steer s = steer(w.sp, {}, -1, 340, [&](PlayerWork* p, int k) {
            if (figs_at_start < 0) figs_at_start = live_fig(w.fig);
            if (k == 0) gauge = timer_gauge_w[p->slot].get() != nullptr;
            if (k >= 0 && k < 180) fly_seen &= p->fly == (w.sp == SP_BEAT ? 1 : 0);
            if (p->act == ACT_STAND && figs_after < 0 && k > 0) {
                figs_after = p->fly;
                floor_ok = p->pos[1] == p->floor_y;
            }
        });
        ASSERT_GE(s.first, 0);
        EXPECT_EQ(figs_at_start, 1) << "its figure from the first frame";
        EXPECT_TRUE(gauge) << "the HUD's gauge shows the timer";
        EXPECT_EQ(s.run.size(), 180u);
        EXPECT_EQ(loc(s.run[0]).steer_time, 180);
        EXPECT_EQ(loc(s.run[0]).hyper_mark, w.mark);
        EXPECT_EQ(loc(s.run[0]).signal, 0) << "the figure joins";
        EXPECT_EQ(col_script(s.run[0]), w.col_charge);
        EXPECT_TRUE(fly_seen) << "the flight flag through the beat's steering";
        ASSERT_GT(s.finish, s.first);
        const MoveRec& fin = s.all.recs()[s.finish];
        EXPECT_EQ(fin.anim_no, w.finish_no);
        EXPECT_EQ(col_script(fin), w.col_finish);
        const int end = first_anim(s.all, H, w.end_no, s.finish);
        ASSERT_GT(end, s.finish);
        EXPECT_EQ(col_script(s.all.recs()[end]), w.col_end);
        EXPECT_EQ(loc(s.all.recs()[end]).signal, 0xFF) << "the figure leaves";
        ASSERT_GT(s.stand, end);
        EXPECT_EQ(loc(s.all.recs()[s.stand]).hyper_mark, pl1c::MARK_NONE);
        EXPECT_EQ(figs_after, 0) << "no flight flag";
        EXPECT_TRUE(floor_ok);
    }
}

// The lunge: 6 frames standing, 24 at 13.333333 forward, then 10 frames whose acceleration is
// +0.41666666 whatever the facing: facing -x the lunge slows (12.916666 to 9.166666 a frame
// forward), facing +x it speeds up (13.75 to 17.5); then 10 at a dead stop.
TEST(Pl1dDrill, TheLungeBrakesTowardPlusXEitherWay)
{
    for (bool plus_x : {false, true}) {
        SCOPED_TRACE(plus_x ? "facing +x" : "facing -x");
        std::vector<f32> x;
        u8 face = 0;
        const Steer s = steer(SP_DRILL, {0, 0, IN_LP, 0}, -1, 220, [&](PlayerWork* p, int k) {
            /* the opponent on the side asked (the charge faces it), out of the lunge's way */
            if (k <= 0) foe()->pos[0] = p->pos[0] + (plus_x ? 700.0f : -700.0f);
            if (k == 0) face = p->face;
            if (k >= 0) x.push_back(p->pos[0]);
        });
        ASSERT_GE(s.first, 0);
        ASSERT_EQ(face, plus_x ? 1 : 0);
        ASSERT_GE(x.size(), 60u);
        const f32 m = face ? 1.0f : -1.0f;
        std::vector<f32> dx;
        for (size_t k = 1; k < 56; k++) dx.push_back((x[k] - x[k - 1]) * m);
        size_t k = 0;
        while (k < dx.size() && dx[k] == 0.0f) k++;
        EXPECT_EQ(k, 9u) << "standing";
        for (size_t i = 0; i < 24; i++) EXPECT_NEAR(dx[k + i], 13.333333f, 1e-3f) << i;
        for (size_t i = 0; i < 10; i++) {
            const f32 v = plus_x ? 13.75f + 0.41666666f * i : 12.916666f - 0.41666666f * i;
            EXPECT_NEAR(dx[k + 24 + i], v, 1e-3f) << i;
        }
        for (size_t i = 0; i < 10; i++) EXPECT_EQ(dx[k + 34 + i], 0.0f) << i;
    }
}

// A CPU's drill by its strength byte: 0 chases (walks within 160, lunges beyond it, jumps
// forward at an opponent 68.57143 or more higher), 2 backs off, a byte past the three chases
// (looked up past the table once).
TEST(Pl1dDrill, TheCpusChaseAndBackOff)
{
    struct Row {
        const char* what;
        u8 lv;
        f32 dx, dy; // the opponent's place in front and above
        u8 action;
        bool past; // looked up past the table
    };
    const Row rows[] = {
        {"chase at 159", 0, 159.0f, 0.0f, DR_WALK, 0},
        {"chase at 161", 0, 161.0f, 0.0f, DR_SHOT, 0},
        {"chase, the opponent 68.58 higher", 0, 100.0f, 68.58f, DR_JUMP_F, 0},
        {"chase, the opponent 68.5 higher", 0, 100.0f, 68.5f, DR_WALK, 0},
        {"back", 2, 100.0f, 0.0f, DR_BACK, 0},
        {"byte 3", 3, 159.0f, 0.0f, DR_WALK, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u8 action = 0xFF;
        chr_past_clr();
        const Steer s = steer(SP_DRILL, {}, w.lv, 260, [&](PlayerWork* p, int k) {
            if (k > 1) return;
            p->sw_lv = w.lv; /* the byte the CPU's script left */
            near_foe(p, w.dx);
            if (w.dy > 0.0f) pl1d_test::airborne(w.dy, 0.0f)(foe()); /* held there */
            if (k == 1) action = p->routine_no[3];
        });
        ASSERT_GE(s.first, 0) << "the CPU's drill runs";
        EXPECT_EQ(action, w.action);
        EXPECT_EQ(chr_past_cnt(false) > 0, w.past);
    }
}

// A CPU's script (strength 1), drawn by Rnd: over eight seeds the actions it steers, in their
// order, are one of the four scripts' as far as the timer lets them run (walk 32 frames and
// back 32 frames in script 0, back 32 frames in script 3), a closing action held to the end.
TEST(Pl1dDrill, TheCpusScriptsRunThrough)
{
    const std::vector<std::vector<u8>> scripts = {
        {DR_WALK, DR_BACK, pl1c::DR_JUMP, DR_JUMP_F, DR_JUMP_B, DR_STAND},
        {DR_SHOT, DR_JUMP_B, DR_BACK},
        {DR_JUMP_F, DR_JUMP_F, DR_JUMP_B, DR_WALK},
        {DR_BACK, DR_JUMP_B, DR_SHOT, DR_WALK},
    };
    std::vector<int> drawn;
    for (u8 seed = 0; seed < 8; seed++) {
        SCOPED_TRACE(int(seed));
        std::vector<std::pair<u8, int>> trace; // {action, frames}
        u8 prev_step = 0;
        const Steer s = steer(SP_DRILL, {}, 1, 400, [&](PlayerWork* p, int k) {
            if (k < 0) rnd_hi = static_cast<u8>(seed * 37), rnd_lo = static_cast<u8>(seed * 11);
            if (k == 0) p->sw_lv = 1;
            if (k < 0 || p->routine_no[2] != 3) return;
            near_foe(p, 120.0f); /* kept in front: no turn */
            const u8 a = p->routine_no[3], step = local(p)->steer_step;
            if (k == 0) return; /* the charge's stand, before the script's first entry */
            const bool same = !trace.empty() && trace.back().first == a && step >= prev_step;
            prev_step = step;
            if (same)
                trace.back().second++;
            else
                trace.push_back({a, 1});
        });
        ASSERT_GE(s.first, 0);
        ASSERT_FALSE(trace.empty());
        int which = -1;
        for (int t = 0; t < 4; t++) {
            const auto& sc = scripts[static_cast<size_t>(t)];
            if (trace.size() > sc.size() || trace.size() < 3) continue;
            bool same = true;
            for (size_t i = 0; i < trace.size(); i++) same &= trace[i].first == sc[i];
            if (same) which = t;
        }
        ASSERT_GE(which, 0) << "the actions follow a script";
        drawn.push_back(which);
        if (which == 0) {
            EXPECT_EQ(trace[0].second, 32);
            EXPECT_EQ(trace[1].second, 32);
        }
        if (which == 3) EXPECT_EQ(trace[0].second, 32);
    }
    std::sort(drawn.begin(), drawn.end());
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_GE(drawn.size(), 2u) << "the seeds draw more than one script";
}

// The beat started in the air keeps its height through the wait and the charge, then flies
// by the unmirrored lever: 11.666666 a frame across (diagonals by 1/sqrt 2), up or down
// against the lever at rest (the engine's flier settles by itself: the lever at rest is the
// baseline).
TEST(Pl1dBeat, TheLeverFliesItInTheAir)
{
    struct Row {
        const char* what;
        u16 raw; // the screen direction's lever bits: 0x0400 right, 0x0800 left
        f32 dx;
        int dy; // against the lever at rest: 1 higher, -1 lower, 0 the same
    };
    const f32 c = 0.70710678f;
    const Row rows[] = {
        {"none", 0, 0.0f, 0},
        {"up", 0x2000, 0.0f, 1},
        {"down", 0x1000, 0.0f, -1},
        {"right", 0x0400, 11.666666f, 0},
        {"left", 0x0800, -11.666666f, 0},
        {"up right", 0x2400, 11.666666f * c, 1},
        {"up left", 0x2800, -11.666666f * c, 1},
        {"down right", 0x1400, 11.666666f * c, -1},
        {"down left", 0x1800, -11.666666f * c, -1},
    };
    const f32 h = 300.0f;
    f32 rest_dy = 0.0f;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        f32 p0[2] = {}, p1[2] = {}, y_charge = 0.0f;
        u8 face = 0;
        auto lift = [&](PlayerWork* p, int k) {
            if (k < 0) y_charge = p->pos[1] - p->floor_y;
            if (k == 0) face = p->face;
            if (k == 3) p0[0] = p->pos[0], p0[1] = p->pos[1];
            if (k == 4) p1[0] = p->pos[0], p1[1] = p->pos[1];
        };
        const Steer probe = steer(SP_BEAT, {}, -1, 120, lift, pl1d_test::airborne(h, 0.0f));
        ASSERT_GE(probe.first, 0);
        u16 rel = w.raw & 0x3000;
        if (w.raw & 0x0400) rel |= face ? C_F : C_B;
        if (w.raw & 0x0800) rel |= face ? C_B : C_F;
        steer(SP_BEAT, {0, 0, rel}, -1, 120, lift, pl1d_test::airborne(h, 0.0f));
        EXPECT_NEAR(y_charge, h, 1e-3f) << "its height kept to the steering";
        EXPECT_NEAR(p1[0] - p0[0], w.dx, 0.01f);
        const f32 dy = p1[1] - p0[1];
        if (w.raw == 0) rest_dy = dy;
        if (w.dy == 0) EXPECT_NEAR(dy, rest_dy, 0.01f);
        if (w.dy > 0) EXPECT_GT(dy, rest_dy + 5.0f);
        if (w.dy < 0) EXPECT_LT(dy, rest_dy - 5.0f);
    }
}

// A CPU's beat fires both guns, the bullets and the bombs, in each of its styles (0 chase,
// 1 a script, 2 away), and never sinks below the floor.
TEST(Pl1dBeat, TheCpuFiresBothGunsInEveryStyle)
{
    for (u8 lv : {0, 1, 2}) {
        SCOPED_TRACE(int(lv));
        int bullets = 0, bombs = 0;
        bool below = false;
        steer(SP_BEAT, {}, lv, 340, [&](PlayerWork* p, int k) {
            if (k < 0) return;
            if (k == 0) p->sw_lv = lv;
            below |= p->pos[1] < p->floor_y;
            for (Work* wk = work_top[1]; wk; wk = wk->next)
                if (wk->routine.get() == pl1c::shl1c_09_main && wk->timer == 0) {
                    wk->timer = 1; /* counted */
                    ((wk->param & 1) ? bombs : bullets)++;
                }
        });
        EXPECT_GE(bullets, 4);
        EXPECT_GE(bombs, 4);
        EXPECT_FALSE(below);
    }
}

// The fight's end (its state past 4) cuts the steering in the next frame, drill and beat; the
// beat flown up ends in the air (22/26) and falls to the floor, the drill on the ground
// (22/15); both stand with the mark cleared.
TEST(Pl1dSteer, TheFightsEndCutsItAndItEndsInTheAirOrOnTheGround)
{
    struct Row {
        u8 sp;
        u16 pad; // held through the steering
        u8 end_no;
    };
    const Row rows[] = {
        {SP_DRILL, 0, PL1C_HY_DRILL_END},
        {SP_BEAT, C_U, PL1C_HY_BEAT_END_AIR},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.sp));
        const u8 st = vs_sys_work.state;
        auto held = [](u16 lever) { /* 30 frames, then let go */
                                    std::vector<u16> v(30, lever);
                                    v.push_back(0);
                                    return v;
        };
        bool floor_ok = false;
        const Steer s = steer(w.sp, held(w.pad), -1, 400, [&](PlayerWork* p, int k) {
            if (k == 20) vs_sys_work.state = 5;
            if (k > 20 && p->act == ACT_STAND && !floor_ok) floor_ok = p->pos[1] == p->floor_y;
        });
        vs_sys_work.state = st;
        ASSERT_GE(s.first, 0);
        EXPECT_EQ(s.finish - s.first, 21) << "the frame after the fight's end";
        EXPECT_EQ(loc(s.all.recs()[s.finish]).steer_time, 0);
        const int end = first_anim(s.all, H, w.end_no, s.finish);
        ASSERT_GT(end, 0);
        ASSERT_GT(s.stand, end);
        EXPECT_EQ(loc(s.all.recs()[s.stand]).hyper_mark, pl1c::MARK_NONE);
        EXPECT_TRUE(floor_ok);
    }
}

// With no record left even for the flash, the start is refused: the move ends, paid, its mark
// gone, no steering.
TEST(Pl1dSteer, ARefusedStartEndsPaid)
{
    for (u8 sp : {SP_DRILL, SP_BEAT}) {
        SCOPED_TRACE(int(sp));
        MoveCase refused{
            .what = "no record for the flash", .frames = 60, .setup = [sp](PlayerWork* p) {
                vs_sys_work.gauge_lv[0] = 1;
                started(sp, 0, ACT_HYPER)(p);
                fill_pool(0);
                while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
            }};
        const MoveRecorder r = run_move_case(0x1D, refused);
        for (const MoveRec& m : r.recs()) EXPECT_LT(m.rb[2], 3) << "no steering";
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_EQ(loc(r.last()).hyper_mark, pl1c::MARK_NONE);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
    }
}
} // namespace home

namespace home {
// Hits of the opponent's heavy punch late in the steering: the drill takes 8 frames off its
// timer for the hit but never below 1 (its last frames run on, the hit absorbed), the beat
// ends at once: mark and flight flag cleared, the hit landing.
TEST(Pl1dSteer, AHitLateInTheSteering)
{
    for (u8 sp : {SP_DRILL, SP_BEAT}) {
        SCOPED_TRACE(int(sp));
        std::vector<u16> timer;
        int hit_at = -1;
        u8 mark = 0xFF, fly = 0xFF, act = 0;
        u8 was = 0;
        steer(sp, {}, -1, 320, [&](PlayerWork* p, int k) {
            if (k < 0) return;
            if (k == 168) {
                near_foe(p, 60.0f);
                fh_script(1, {IN_HP, 0});
            }
            if (k >= 168 && k < 200) timer.push_back(local(p)->steer_time);
            if (p->catch_cnt && !was && hit_at < 0 && k >= 168) {
                hit_at = k;
                mark = local(p)->hyper_mark;
                fly = p->fly;
                act = p->act;
            }
            was = p->catch_cnt;
        });
        ASSERT_GT(hit_at, 0) << "the punch strikes";
        const u16 at_hit = timer[static_cast<size_t>(hit_at - 168)];
        const u16 before = timer[static_cast<size_t>(hit_at - 169)];
        if (sp == SP_DRILL) {
            EXPECT_LE(before, 9) << "fewer than the hit's 8 and the frame's 1 left";
            EXPECT_GE(before, 3);
            EXPECT_EQ(at_hit, 1) << "8 off, not below 1";
            EXPECT_EQ(mark, pl1c::MARK_DRILL);
            EXPECT_EQ(act, ACT_HYPER) << "absorbed";
        } else {
            EXPECT_EQ(at_hit, 0);
            EXPECT_EQ(mark, pl1c::MARK_NONE);
            EXPECT_EQ(fly, 0);
            EXPECT_NE(act, ACT_HYPER) << "the hit lands";
        }
    }
}
} // namespace home

namespace home {
// The wait holds while the start animation's frames are flagged and starts the hyper on the
// first clear one; with every frame flagged the animation's end stands for it. Chained in by
// a partner's delayed hyper (team move kind 6), the drill's wait keeps the freeze window at
// 2, the beat's lets it run down from 16. A partner who joined a team hyper (kind 5, its
// window opened at 16 by the team move) has the drill's wait hold the window at 0.
TEST(Pl1dSteer, TheWaitForAClearFrame)
{
    struct Row {
        const char* what;
        u8 sp, no, team;
        bool all_flagged;
        int starts; // the record the mark is set in (0 the start's)
        int kept;   // the freeze window held at this through the wait (-1: it runs down)
    };
    const Row rows[] = {
        /* two flagged frames of 4: the first clear one shown in the eighth frame */
        {"drill, 8 frames flagged", SP_DRILL, PL1D_HY_DRILL, 6, false, 7, 2},
        {"beat, 8 frames flagged", SP_BEAT, PL1D_HY_BEAT, 6, false, 7, -1},
        {"drill, every frame flagged", SP_DRILL, PL1D_HY_DRILL, 6, true, 15, 2},
        {"drill, a team hyper's partner", SP_DRILL, PL1D_HY_DRILL, 5, false, 7, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int starts = -1;
        std::vector<u8> window;
        MoveCase c{.what = w.what,
                   .frames = 40,
                   .setup =
                       [&](PlayerWork* p) {
                           vs_sys_work.gauge_lv[0] = 1;
                           p->team_move = w.team;
                           p->freeze_move = 0xFF;
                           p->freeze_move_time = 16;
                           started(w.sp, 0, ACT_HYPER)(p);
                       },
                   .data =
                       [&](MoveData& m) {
                           MoveAnim* a = m.find(PL1D_SET_HYPER, w.no);
                           ASSERT_NE(a, nullptr);
                           a->frames = {MoveFrame{}, MoveFrame{}, MoveFrame{}, MoveFrame{}};
                           for (size_t k = 0; k < 4; k++) {
                               a->frames[k].time = 4;
                               a->frames[k].flag = (k < 2 || w.all_flagged) ? 1 : 0;
                           }
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const int n = static_cast<int>(r.recs().size()) - 1;
                           if (starts < 0 && local(p)->hyper_mark) starts = n;
                           if (starts < 0 && n > 0) window.push_back(p->freeze_move_time);
                       }};
        run_move_case(0x1D, c);
        EXPECT_EQ(starts, w.starts);
        ASSERT_GE(window.size(), 4u);
        for (size_t k = 0; k < window.size(); k++)
            if (w.kept >= 0)
                EXPECT_EQ(window[k], w.kept) << k;
            else
                EXPECT_EQ(window[k], 15 - k) << k;
    }
}
} // namespace home

namespace home {
// The drill turns when the opponent crosses behind it (the turn flag set), starts the turn
// over when it crosses back at once (turning round again), and stands when the turn's
// animation ends; a lunge runs to its end with the opponent behind it, then turns.
TEST(Pl1dDrill, TheTurnWhenTheOpponentCrosses)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        int cross, back; // the frames the opponent goes behind and comes back (-1 never)
        int turn_from;   // the first frame seen turning, at or after it
    };
    const Row rows[] = {
        {"crossed", {0}, 10, -1, 11},
        {"crossed and back at once", {0}, 10, 11, 11},
        /* the press in frame 2, the lunge's 50 frames from frame 3 */
        {"crossed during a lunge", {0, 0, IN_LP, 0}, 20, -1, 53},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u8> face, action, turn;
        steer(SP_DRILL, w.pad, -1, 200, [&](PlayerWork* p, int k) {
            if (k < 0 || k > 80) return;
            const f32 ahead = face.empty() || face[0] ? 300.0f : -300.0f;
            if (k == w.cross) foe()->pos[0] = p->pos[0] - ahead; /* behind its first facing */
            if (k == w.back) foe()->pos[0] = p->pos[0] + ahead;
            face.push_back(static_cast<u8>(p->face));
            action.push_back(p->routine_no[3]);
            turn.push_back(local(p)->turn);
        });
        ASSERT_GE(action.size(), 70u);
        int first = -1;
        for (size_t k = 0; k < action.size(); k++)
            if (action[k] == pl1c::DR_TURN) {
                first = static_cast<int>(k);
                break;
            }
        EXPECT_EQ(first, w.turn_from);
        ASSERT_GT(first, 0);
        const size_t f = static_cast<size_t>(first);
        EXPECT_NE(face[f], face[f - 1]) << "turned round";
        EXPECT_EQ(turn[f], 1);
        if (w.back >= 0) { /* the turn's step restarts in the next frame, turning again */
            EXPECT_EQ(face[f + 1], face[f]);
            EXPECT_EQ(face[f + 2], face[f - 1]) << "round again";
            EXPECT_EQ(action[f + 2], pl1c::DR_TURN);
        }
        /* the turn's 8 frames, then standing with the flag cleared */
        size_t end = f;
        while (end < action.size() && action[end] == pl1c::DR_TURN) end++;
        ASSERT_LT(end, action.size());
        EXPECT_EQ(action[end], DR_STAND);
        EXPECT_EQ(turn[end], 0);
        EXPECT_LE(end - f, 10u);
    }
}
} // namespace home
