// Character 0x1D's beam hyper and its three shots on the toolkit's move data: the hyper's
// phases, sparkles and missile schedule (with and without mashing, on the ground and in the
// air); the flower's flight, drop and burst; the beam's segments and their attacks; the
// missiles' flight, by case tables.
#include "game/chars/common/chr_com.h"
#include "game/chars/g1d/pl1d.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1d_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl1d;
using namespace pl1d_test;

constexpr u8 H = PL1D_SET_HYPER;
const std::vector<u16> tullo_pad = motion({C_D, C_DF, C_F}, IN_LP | IN_HP);

// The frames of the beam (from the main init's, whose end starts its pose: the beam's first
// is 1) on which missiles were made, and the variants made on them.
struct Missiles {
    std::vector<int> at;
    std::vector<u8> variant;
};
Missiles missiles(const MoveRecorder& r, int beam0)
{
    Missiles m;
    for (size_t k = 0; k < r.recs().size(); k++)
        for (const MoveObj& o : r.recs()[k].objs)
            if (o.obj_id == OBJ_SHL1D_06 && o.made) {
                m.at.push_back(static_cast<int>(k) - beam0);
                m.variant.push_back(o.param);
            }
    return m;
}
} // namespace

// The beam hyper on the ground from the pad: the wait, the call, the sparkles all in the
// burst's fourth frame, the beam for 60 frames with the player's attack 76 and 68 by turns,
// the two short missiles on each of the pose's flags and the scheduled ones on beam frames
// 18, 26 ... 58 (variants 0, 1, 2 in turn), every second frame when mashed; the beam's head
// and every segment gone in the frame its pose ends; then the end on the ground, the hyper
// mark cleared.
TEST(Pl1dHyper, TheBeamAndItsMissiles)
{
    for (bool mash : {false, true}) {
        SCOPED_TRACE(mash);
        /* Mashed: a new press every frame, the two punches by turns. */
        std::vector<u16> pad = tullo_pad;
        for (int k = 0; mash && k < 300; k++) pad.push_back((k & 1) ? IN_LP : IN_HP);
        int beam0 = -1, sparks_at = -1, burst0 = -1, segs_at_end = -1;
        std::vector<u8> atck;
        MoveCase c{.what = "tullo",
                   .pad = pad,
                   .frames = 260,
                   .setup = gauge(1),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       const int n = static_cast<int>(r.recs().size()) - 1;
                       const MoveRec& m = r.last();
                       if (burst0 < 0 && m.rb[2] == 6) burst0 = n;
                       if (sparks_at < 0 && m.count(pl1c::OBJ_PLS1C_00) >= 64) sparks_at = n;
                       if (beam0 < 0 && m.anim_set == H && m.anim_no == PL1D_HY_TULLO_MAIN)
                           beam0 = n;
                       if (beam0 >= 0 && m.rb[2] == 8) atck.push_back(p->atck_no);
                       if (segs_at_end < 0 && m.rb[2] == 9) segs_at_end = live(1, shl1d_05_main, p);
                   }};
        const MoveRecorder r = run_move_case(0x1D, c);
        ASSERT_GE(beam0, 0);
        EXPECT_EQ(sparks_at - burst0, 4) << "the burst's fourth frame after the fire's";
        EXPECT_EQ(atck.size(), 60u) << "60 frames of beam";
        EXPECT_EQ(segs_at_end, 0) << "the beam ends with its pose, every segment in that frame";
        for (size_t k = 1; k < atck.size(); k++) EXPECT_NE(atck[k], atck[k - 1]);
        const Missiles m = missiles(r, beam0);
        std::vector<int> sched;
        std::vector<u8> sched_v;
        int shorts = 0;
        for (size_t k = 0; k < m.at.size(); k++) {
            if (m.variant[k] >= 3) {
                shorts++;
                continue;
            }
            sched.push_back(m.at[k]);
            sched_v.push_back(m.variant[k]);
        }
        EXPECT_EQ(shorts, 4) << "two a flag";
        if (!mash) {
            EXPECT_EQ(sched, (std::vector<int>{18, 26, 34, 42, 50, 58}));
        } else {
            /* 18 less 4 a press from the first frame: the first in the beam's fourth frame. */
            ASSERT_GE(sched.size(), 20u);
            EXPECT_EQ(sched[0], 4);
            for (size_t k = 1; k < sched.size(); k++) EXPECT_EQ(sched[k] - sched[k - 1], 2);
        }
        for (size_t k = 0; k < sched_v.size(); k++) EXPECT_EQ(sched_v[k], k % 3);
        const int out = r.first_act(ACT_STAND, beam0);
        ASSERT_GT(out, beam0) << "it ends standing";
        EXPECT_EQ(loc(r.recs()[out]).hyper_mark, 0);
    }
}

// A burst of under four frames makes no sparkle (the schedule's counter never runs out in
// it); a refused start (not even a reserved record for its flash) ends the move, paid, its
// mark gone.
TEST(Pl1dHyper, NoSparkleInAShortBurstAndARefusedStart)
{
    int sparks = 0;
    MoveCase c{.what = "short burst",
               .pad = tullo_pad,
               .frames = 200,
               .setup = gauge(1),
               .data =
                   [](MoveData& m) {
                       MoveAnim* a = m.find(PL1D_SET_HYPER, PL1D_HY_TULLO_CALL);
                       a->frames[5].time = 2; /* the held burst frame */
                   },
               .each =
                   [&](PlayerWork*, const MoveRecorder& r) {
                       sparks = std::max(sparks, r.last().count(pl1c::OBJ_PLS1C_00));
                   }};
    run_move_case(0x1D, c);
    EXPECT_LE(sparks, 2) << "the call's and the fire's flashes only";

    MoveCase refused{.what = "no record for the flash", .frames = 60, .setup = [](PlayerWork* p) {
                         vs_sys_work.gauge_lv[0] = 1;
                         started(SP_TULLO, 0, ACT_HYPER)(p);
                         fill_pool(0);
                         while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
                     }};
    const MoveRecorder r = run_move_case(0x1D, refused);
    EXPECT_EQ(first_anim(r, H, PL1D_HY_TULLO_CALL), -1) << "no call";
    EXPECT_EQ(r.last().act, ACT_STAND);
    EXPECT_EQ(loc(r.last()).hyper_mark, 0);
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
}

// In the air the move keeps the player's height to its end, then falls back with speed 2.5 and
// lands; the end is the air one.
TEST(Pl1dHyper, InTheAirItKeepsItsHeightAndFalls)
{
    std::vector<f32> y;
    bool air_end = false;
    MoveCase c{.what = "air",
               .frames = 320,
               .setup =
                   [](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       airborne(200.0f, 0.0f)(p);
                       started(SP_TULLO, 0, ACT_HYPER)(p);
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder& r) {
                       const MoveRec& m = r.last();
                       if (m.act == ACT_HYPER && m.rb[2] < 10) y.push_back(m.pos[1] - p->floor_y);
                       air_end |= m.anim_no == PL1D_HY_TULLO_END_AIR && m.anim_set == H;
                   }};
    const MoveRecorder r = run_move_case(0x1D, c);
    ASSERT_FALSE(y.empty());
    for (f32 v : y) EXPECT_FLOAT_EQ(v, 200.0f);
    EXPECT_TRUE(air_end);
    EXPECT_EQ(r.last().posture, 0) << "landed";
}

// The flower: the heavy ground one leaves the hand on the owner's flag, brakes to no forward
// speed after 64 frames of flight (65 in f32) and drops straight from there; it bursts 17.142857
// over the floor, the count back to 0. A marker past the hand's table leaves it where it is.
TEST(Pl1dShots, TheFlowersFlight)
{
    std::vector<f32> vx, x;
    std::vector<u8> count;
    MoveCase c{
        .what = "heavy flower",
        .pad = motion({C_F, C_D, C_DF}, IN_HP),
        .frames = 200,
        .setup =
            [](PlayerWork* p) { pl_work[1].pos[0] = p->pos[0] + (p->face ? 2000.0f : -2000.0f); },
        .each =
            [&](PlayerWork* p, const MoveRecorder& r) {
                count.push_back(loc(r.last()).flower);
                Work* f = first(1, shl1d_00_main);
                if (!f || f->routine_no[1] != 1) return;
                vx.push_back(std::fabs(f->spd[0]));
                x.push_back(f->pos[0]);
                EXPECT_GT(f->pos[1], p->floor_y + 17.0f);
            }};
    run_move_case(0x1D, c);
    ASSERT_GT(vx.size(), 70u);
    /* 64 steps of 0.20833333 from 13.333333 leave 5.3e-6 in f32: the stop comes a frame
       later, when the speed turns. */
    EXPECT_NEAR(vx[64], 0.0f, 1e-5f);
    EXPECT_GT(vx[64], 0.0f);
    EXPECT_EQ(vx[65], 0.0f) << "braked";
    EXPECT_FLOAT_EQ(x[72], x[65]) << "straight down";
    EXPECT_EQ(*std::max_element(count.begin(), count.end()), 1);
    EXPECT_EQ(count.back(), 0);

    /* The hand's marker past its table: the flower stays at the owner's feet. */
    f32 fx = 0, px = 0;
    MoveCase far{.what = "marker 9",
                 .pad = motion({C_F, C_D, C_DF}, IN_LP),
                 .frames = 14,
                 .data =
                     [](MoveData& m) {
                         for (MoveFrame& f : m.find(PL1D_SET_SPEC, PL1D_SP_FLOWER)->frames)
                             f.step = 9;
                     },
                 .each =
                     [&](PlayerWork* p, const MoveRecorder&) {
                         if (Work* f = first(1, shl1d_00_main)) {
                             fx = f->pos[0];
                             px = p->pos[0];
                         }
                     }};
    chr_past_clr();
    run_move_case(0x1D, far);
    EXPECT_EQ(fx, px);
    EXPECT_GE(chr_past_cnt(false), 1u);
}

// The beam's attacks, each contact taken as made (the segment's contact set after every frame
// it armed): the far end re-arms in the frame after each contact, never two frames running;
// the armed body segments are the second the head made and every fifth after, each armed
// until its contact. A segment ends with its head.
TEST(Pl1dShots, TheBeamsAttacks)
{
    std::vector<int> far;   // 1 armed, 0 cleared, frame by frame
    std::vector<int> armed; // the frames the body segments that attack were first armed
    int far0 = -1;          // the far end's first frame
    std::vector<int> rearmed;
    int head_gone = -1, segs_after = -1;
    MoveCase c{.what = "beam",
               .pad = tullo_pad,
               .frames = 200,
               .setup = gauge(1),
               .each = [&](PlayerWork* p, const MoveRecorder& r) {
                   const int n = static_cast<int>(r.recs().size());
                   Work* head = nullptr;
                   for (Work* wk = work_top[1]; wk; wk = wk->next) {
                       if (wk->routine.get() != shl1d_05_main) continue;
                       if (wk->anim_no == PL1D_HY_BEAM_HEAD) {
                           head = wk;
                           continue;
                       }
                       const bool on = wk->hit_class[0] != 0 && wk->atck_no != 0xEE;
                       if (wk->anim_no == PL1D_HY_BEAM_END) {
                           if (far0 < 0) far0 = n;
                           far.push_back(on ? 1 : 0);
                       } else if (on) {
                           if (wk->sort_key == 0x55) rearmed.push_back(n);
                           armed.push_back(n);
                           wk->sort_key = 0x55; /* marked: armed once */
                       }
                       if (on) {
                           wk->hit_flag = 0x80; /* its contact */
                           wk->atck_no = 0xEE;
                       }
                   }
                   if (head_gone < 0 && head && armed.size() == 4) {
                       work_free(head);
                       head_gone = n;
                   } else if (head_gone > 0 && segs_after < 0) {
                       segs_after = live(1, shl1d_05_main, p);
                   }
               }};
    run_move_case(0x1D, c);
    ASSERT_GE(far.size(), 10u);
    for (size_t k = 0; k + 1 < far.size(); k++) EXPECT_NE(far[k], far[k + 1]) << k;
    EXPECT_EQ(far[0], 1);
    EXPECT_TRUE(rearmed.empty()) << "a body segment armed again";
    /* One made a frame after the far end, the second of them armed, then every fifth. */
    ASSERT_EQ(armed.size(), 4u);
    EXPECT_EQ(armed[0], far0 + 2);
    for (size_t k = 1; k < armed.size(); k++) EXPECT_EQ(armed[k] - armed[k - 1], 5);
    EXPECT_EQ(segs_after, 0) << "the segments end with their head";
}

// The missiles by hand beside the opponent: a straight one connects once and flies on to the
// screen's edge; one whose frames all hold the flag starts at its animation's end and leaves
// too; the dropping one comes down to the floor and slides.
TEST(Pl1dShots, TheMissilesFlight)
{
    struct Row {
        std::string what;
        u8 variant;
        bool all_flagged;
    };
    const Row rows[] = {
        {"straight", 0, false},
        {"straight, every frame flagged", 0, true},
        {"dropping", 2, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        Work* m = nullptr;
        u16 gen = 0;
        int hit_at = -1, ended_at = -1, floor_at = -1;
        bool moved_after_hit = false, rehit = false;
        f32 hit_x = 0.0f;
        MoveCase c{.what = w.what,
                   .frames = 160,
                   .setup = [](PlayerWork* p) { near_foe(p, 120.0f); },
                   .data =
                       [&](MoveData& d) {
                           if (!w.all_flagged) return;
                           for (MoveFrame& f : d.find(PL1D_SET_SHOT, PL1D_SH_MISSILE_0)->frames)
                               f.flag = 1;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const int n = static_cast<int>(r.recs().size());
                           if (n == 2) {
                               m = shl1d_06_set(p, w.variant);
                               gen = work_gen[m - work_buff];
                               return;
                           }
                           if (!m || ended_at >= 0) return;
                           if (work_gen[m - work_buff] != gen ||
                               m->routine.get() != shl1d_06_main) {
                               ended_at = n;
                               return;
                           }
                           if (floor_at < 0 && m->pos[1] <= p->floor_y) floor_at = n;
                           if (hit_at < 0 && m->hit_flag) {
                               hit_at = n;
                               hit_x = m->pos[0];
                           } else if (hit_at >= 0) {
                               moved_after_hit |= m->pos[0] != hit_x;
                               rehit |= m->hit_flag == 0;
                           }
                       }};
        run_move_case(0x1D, c);
        EXPECT_GT(ended_at, 0) << "it left the screen";
        if (w.variant == 2) {
            EXPECT_GT(floor_at, 0);
            continue;
        }
        if (w.all_flagged) continue;
        EXPECT_GT(hit_at, 0) << "it connected";
        EXPECT_TRUE(moved_after_hit);
        EXPECT_FALSE(rehit) << "armed once";
    }
}
} // namespace home
