// Character 0x1C's hyper combos and item moves on the toolkit's move data: the commands from
// the pad and the CPU with the gauge, the item held and the carrier; the beam hyper's rain
// with and without mash presses, its sparkles and its refused start; the steered missiles'
// headings and flames, by case tables.
#include "game/chars/common/chr_com.h"
#include "game/chars/g14/pl1c.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1d_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1c;
using namespace pl1d_test;

constexpr u8 S = PL1C_SET_SPEC, H = PL1C_SET_HYPER;
const std::vector<u16> brask_pad = motion({C_D, C_DF, C_F}, IN_LP | IN_HP);
} // namespace

// Each command from its motion and from a CPU request: the three hypers with a gauge level
// (their motions without one give the item move and the item calls); the item move by the
// item held, the shield thrown on the ground and in the air; the calls by their motions (the
// tornado's tested first), none while the carrier is out; a CPU's call by its button kind.
TEST(Pl1cHyperCommands, FromThePadAndTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;        // a CPU request, -1 the pad
        u8 kind, gauge; // the request's button kind; the side's gauge levels
        s32 item;       // the item held, -1 as the round has it
        u8 shield, carrier;
        bool air;
        s32 act, sp;   // -1: no special starts
        s32 item_next; // -1 not checked
        u8 set, no;
    };
    const std::vector<Row> rows = {
        {"beam hyper", brask_pad, -1, 0, 1, -1, 0, 0, false, ACT_HYPER, SP_BRASK, -1, H,
         PL1C_HY_BRASK},
        {"beam hyper in a jump", brask_pad, -1, 0, 1, -1, 0, 0, true, ACT_HYPER, SP_BRASK, -1, H,
         PL1C_HY_BRASK},
        {"drill", motion({C_D, C_DF, C_F}, IN_LK | IN_HK), -1, 0, 1, -1, 0, 0, false, ACT_HYPER,
         SP_DRILL, -1, H, PL1C_HY_DRILL},
        {"beat", motion({C_D, C_DB, C_B}, IN_LK | IN_HK), -1, 0, 1, -1, 0, 0, false, ACT_HYPER,
         SP_BEAT, -1, H, PL1C_HY_BEAT},
        {"beam hyper's motion without gauge: the item, the ball", brask_pad, -1, 0, 0, ITEM_BALL, 0,
         0, false, ACT_SPECIAL, SP_ITEM, -1, S, PL1C_SP_ITEM},
        {"drill's motion without gauge: the ball's call", motion({C_D, C_DF, C_F}, IN_LK | IN_HK),
         -1, 0, 0, -1, 0, 0, false, ACT_SPECIAL, SP_ITEM_SEL, ITEM_BALL, S, PL1C_SP_ITEM_SEL},
        {"beat's motion without gauge: the shield's call", motion({C_D, C_DB, C_B}, IN_LK | IN_HK),
         -1, 0, 0, -1, 0, 0, false, ACT_SPECIAL, SP_ITEM_SEL, ITEM_SHIELD, S, PL1C_SP_ITEM_SEL},
        {"the tornado's call", motion({C_F, C_D, C_DF}, IN_HK), -1, 0, 0, -1, 0, 0, false,
         ACT_SPECIAL, SP_ITEM_SEL, ITEM_TORNADO, S, PL1C_SP_ITEM_SEL},
        {"a call while the carrier is out: nothing", motion({C_D, C_DF, C_F}, IN_LK), -1, 0, 0, -1,
         0, 0xFF, false, -1, -1, -1, 0, 0},
        {"item: the tornado", motion({C_D, C_DF, C_F}, IN_LP), -1, 0, 0, ITEM_TORNADO, 0, 0, false,
         ACT_SPECIAL, SP_ITEM, -1, S, PL1C_SP_TORNADO},
        {"item: the shield made", motion({C_D, C_DF, C_F}, IN_LP), -1, 0, 0, ITEM_SHIELD, 0, 0,
         false, ACT_SPECIAL, SP_ITEM, -1, S, PL1C_SP_SHIELD},
        {"item with the shield circling: thrown", motion({C_D, C_DF, C_F}, IN_LP), -1, 0, 0,
         ITEM_SHIELD, 1, 0, false, ACT_SPECIAL, SP_ITEM, -1, S, PL1C_SP_THROW},
        {"... in the air", motion({C_D, C_DF, C_F}, IN_LP), -1, 0, 0, ITEM_SHIELD, 1, 0, true,
         ACT_SPECIAL, SP_ITEM, -1, S, PL1C_SP_THROW_AIR},
        {"item in the air without the shield: nothing", motion({C_D, C_DF, C_F}, IN_LP), -1, 0, 0,
         ITEM_BALL, 0, 0, true, -1, -1, -1, 0, 0},
        {"CPU call, punch: the ball",
         {},
         SP_ITEM_SEL,
         0,
         0,
         -1,
         0,
         0,
         false,
         ACT_SPECIAL,
         SP_ITEM_SEL,
         ITEM_BALL,
         S,
         PL1C_SP_ITEM_SEL},
        {"CPU call, kick: the tornado",
         {},
         SP_ITEM_SEL,
         1,
         0,
         -1,
         0,
         0,
         false,
         ACT_SPECIAL,
         SP_ITEM_SEL,
         ITEM_TORNADO,
         S,
         PL1C_SP_ITEM_SEL},
        {"CPU beam hyper",
         {},
         SP_BRASK,
         0,
         1,
         -1,
         0,
         0,
         false,
         ACT_HYPER,
         SP_BRASK,
         -1,
         H,
         PL1C_HY_BRASK},
        {"CPU drill",
         {},
         SP_DRILL,
         0,
         1,
         -1,
         0,
         0,
         false,
         ACT_HYPER,
         SP_DRILL,
         -1,
         H,
         PL1C_HY_DRILL},
        {"CPU beat", {}, SP_BEAT, 0, 1, -1, 0, 0, false, ACT_HYPER, SP_BEAT, -1, H, PL1C_HY_BEAT},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = w.pad;
        if (w.air && w.cpu < 0) pad.insert(pad.begin(), 8, C_U);
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 40,
                   .setup = [&](PlayerWork*) { vs_sys_work.gauge_lv[0] = w.gauge; },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (r.recs().size() != 1) return; /* the round's set-up is over */
                           Local* l = local(p);
                           if (w.item >= 0) l->item = static_cast<u8>(w.item);
                           l->shield = w.shield;
                           l->carrier = w.carrier;
                       }};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_kind = w.kind;
        }
        const MoveRecorder r = run_move_case(0x1C, c);
        const int k = r.first_act(static_cast<u8>(w.act < 0 ? ACT_SPECIAL : w.act));
        const int hk = r.first_act(ACT_HYPER);
        if (w.act < 0) {
            EXPECT_EQ(k, -1);
            EXPECT_EQ(hk, -1);
            continue;
        }
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.item_next >= 0) EXPECT_EQ(loc(m).item_next, w.item_next);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

namespace {
// The frames of the beam (its pose's first is 0) on which the rain's shots and the steered
// missiles were made, and their variants.
struct Made {
    std::vector<int> rain, steered;
    std::vector<u8> rain_v, steered_v;
};
Made made(const MoveRecorder& r, int beam0)
{
    Made m;
    for (size_t k = 0; k < r.recs().size(); k++)
        for (const MoveObj& o : r.recs()[k].objs) {
            if (o.obj_id != OBJ_SHL1C_06 || !o.made || o.param == FLAME) continue;
            const bool rain = o.param < STEERED_FIRST;
            (rain ? m.rain : m.steered).push_back(static_cast<int>(k) - beam0);
            (rain ? m.rain_v : m.steered_v).push_back(o.param);
        }
    return m;
}
} // namespace

// The beam hyper: the sparkles of its burst one every three frames, the beam for 60 frames
// with the attack 76 and 68 by turns, the four steered missiles on the pose's flag and the
// rain on the beam's frames 18, 26 ... 58 (variants 0, 1, 2 in turn); a new press every frame
// brings each shot 4 frames nearer (the first on frame 4, then one every second frame); a
// press while the fire buttons hold 0xFF only clears them. It ends standing, the mark cleared.
TEST(Pl1cHyper, TheBeamAndItsRain)
{
    enum Mash { NONE, EVERY, VOID_FIRST };
    for (Mash mash : {NONE, EVERY, VOID_FIRST}) {
        SCOPED_TRACE(mash);
        std::vector<u16> pad = brask_pad;
        if (mash != NONE)
            for (int k = 0; k < 300; k++) pad.push_back((k & 1) ? IN_LP : IN_HP);
        int beam0 = -1, burst0 = -1;
        std::vector<int> sparks;
        std::vector<u8> atck;
        int prev_sparks = 0;
        MoveCase c{.what = "brask",
                   .pad = pad,
                   .frames = 260,
                   .setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 1; },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const int n = static_cast<int>(r.recs().size()) - 1;
                           const MoveRec& m = r.last();
                           if (burst0 < 0 && m.rb[2] == 6) burst0 = n;
                           int s = 0;
                           for (const MoveObj& o : m.objs)
                               if (o.obj_id == OBJ_PLS1C_00 && o.made && o.param >= EF_SPARK &&
                                   o.param < EF_CALL)
                                   s++;
                           for (int i = 0; i < s; i++) sparks.push_back(n);
                           prev_sparks += s;
                           if (beam0 < 0 && m.anim_set == H && m.anim_no == PL1C_HY_BRASK_MAIN) {
                               beam0 = n;
                               if (mash == VOID_FIRST) local(p)->fire = 0xFF;
                           }
                           if (beam0 >= 0 && m.rb[2] == 8) atck.push_back(p->atck_no);
                       }};
        const MoveRecorder r = run_move_case(0x1C, c);
        ASSERT_GE(beam0, 0);
        ASSERT_GE(sparks.size(), 2u);
        for (size_t k = 1; k < sparks.size(); k++) EXPECT_EQ(sparks[k] - sparks[k - 1], 3);
        EXPECT_EQ(sparks[0] - burst0, 4) << "the burst's fourth frame after the fire's";
        EXPECT_EQ(atck.size(), 60u) << "the set-up's frame and 59 of the timer's";
        for (size_t k = 1; k < atck.size(); k++) EXPECT_NE(atck[k], atck[k - 1]);
        Made m = made(r, beam0);
        std::sort(m.steered_v.begin(), m.steered_v.end());
        EXPECT_EQ(m.steered_v, (std::vector<u8>{3, 4, 9, 10}));
        ASSERT_EQ(m.steered.size(), 4u);
        EXPECT_EQ(m.steered[0], m.steered[3]) << "all four on the one flag";
        for (size_t k = 0; k < m.rain_v.size(); k++) EXPECT_EQ(m.rain_v[k], k % 3);
        if (mash == NONE) {
            EXPECT_EQ(m.rain, (std::vector<int>{18, 26, 34, 42, 50, 58}));
        } else {
            ASSERT_GE(m.rain.size(), 20u);
            /* voided: the first press takes nothing off, the first shot a frame later */
            EXPECT_EQ(m.rain[0], mash == EVERY ? 4 : 5);
            for (size_t k = 1; k < m.rain.size(); k++) EXPECT_EQ(m.rain[k] - m.rain[k - 1], 2);
        }
        const int out = r.first_act(ACT_STAND, beam0);
        ASSERT_GT(out, beam0) << "it ends standing";
        EXPECT_EQ(loc(r.recs()[out]).hyper_mark, MARK_NONE);
    }
}

// A refused start (not even a reserved record for its flash) ends the move unpaid, its mark
// gone.
TEST(Pl1cHyper, ARefusedStartEndsUnpaid)
{
    MoveCase refused{.what = "no record for the flash", .frames = 60, .setup = [](PlayerWork* p) {
                         vs_sys_work.gauge_lv[0] = 1;
                         started(SP_BRASK, 0, ACT_HYPER)(p);
                         fill_pool(0);
                         while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
                     }};
    const MoveRecorder r = run_move_case(0x1C, refused);
    EXPECT_EQ(first_anim(r, H, PL1C_HY_BRASK_CALL), -1) << "no call";
    EXPECT_EQ(r.last().act, ACT_STAND);
    EXPECT_EQ(loc(r.last()).hyper_mark, MARK_NONE);
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "unpaid";
}

namespace {
// A steered missile of variant v made by a player facing +x (right) or -x, run alone; its
// direction byte frame by frame (the creation frame first) and its flame's life.
struct Flight {
    std::vector<u8> dir;
    std::vector<f32> x0;
    int flame_frames = 0, missile_frames = 0;
    bool flame_followed = true;
};
Flight fly(u8 v, bool right, f32 move_y = 0.0f)
{
    Flight f;
    Work* msl = nullptr;
    Work* flame = nullptr;
    f32 start[2] = {};
    MoveCase c{.what = "steered",
               .frames = 120,
               .setup =
                   [&](PlayerWork* p) {
                       p->face = right ? 1 : 0;
                       p->facing = p->face;
                       near_foe(p, 300.0f);
                       p->pos[1] += move_y;
                       start[0] = p->pos[0];
                       start[1] = p->pos[1];
                       msl = shl1c_06_set(p, v);
                   },
               .each =
                   [&](PlayerWork*, const MoveRecorder&) {
                       if (!msl) return;
                       if (msl->routine.get() == shl1c_06_main && !chr_obj_ended(msl) &&
                           msl->routine_no[0] == 1) {
                           if (f.missile_frames == 0) {
                               f.x0 = {msl->pos[0] - start[0], msl->pos[1] - start[1]};
                           }
                           f.missile_frames++;
                           f.dir.push_back(msl->dir);
                       }
                       if (!flame)
                           for (Work* wk = work_top[1]; wk; wk = wk->next)
                               if (wk->routine.get() == shl1c_06_main && wk->param == FLAME)
                                   flame = wk;
                       if (flame && flame->routine.get() == shl1c_06_main &&
                           flame->param == FLAME && !chr_obj_ended(flame)) {
                           f.flame_frames++;
                           if (!chr_obj_ended(msl) &&
                               (flame->pos[0] != msl->pos[0] || flame->pos[1] != msl->pos[1]))
                               f.flame_followed = false;
                       }
                   }};
    run_move_case(0x1C, c);
    return f;
}
} // namespace

// Variant 3 for a player facing -x: 26, 28, 30 four frames each, then 0 to 22 a frame each,
// 24 from its 25th frame on; facing +x the same mirrored. Its start point is not mirrored.
// The flame follows its missile and ends a frame after it leaves the screen.
TEST(Pl1cShots, TheSteeredMissiles)
{
    std::vector<u8> want;
    for (u8 d : {26, 28, 30})
        for (int k = 0; k < 4; k++) want.push_back(d);
    for (u8 d = 0; d <= 22; d += 2) want.push_back(d);
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        const Flight f = fly(3, right);
        ASSERT_GE(f.dir.size(), 30u);
        for (size_t k = 0; k < want.size(); k++)
            EXPECT_EQ(f.dir[k], right ? (32 - want[k]) & 31 : want[k]) << k;
        for (size_t k = want.size(); k < 30; k++) EXPECT_EQ(f.dir[k], right ? 8 : 24) << k;
        ASSERT_EQ(f.x0.size(), 2u);
        /* the first frame's flight at heading 26 or 6 taken off: the start point itself */
        EXPECT_NEAR(f.x0[1], 132 * KY + 12.0f * std::sin(3.14159265f / 8), 0.5f);
        EXPECT_LT(f.x0[0], 0.0f) << "-37 design units whichever the facing";
        EXPECT_TRUE(f.flame_followed);
        EXPECT_EQ(f.flame_frames, f.missile_frames + 1);
    }
}
} // namespace home
