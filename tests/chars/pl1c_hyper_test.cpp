// Character 0x1C's hyper combos and item moves on the toolkit's move data: the commands from
// the pad and the CPU with the gauge, the item held and the carrier; the beam hyper's rain
// with and without mash presses, its sparkles and its refused start; the steered missiles'
// headings and flames, by case tables.
#include "game/chars/common/chr_com.h"
#include "game/chars/g14/pl1c.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1c_steer.h"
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

// A refused start (not even a reserved record for its flash) ends the move, paid, its mark
// gone.
TEST(Pl1cHyper, ARefusedStartEndsPaid)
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
    EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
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

namespace home {
namespace {
using namespace pl1c;
using namespace pl1d_test;

Steer steer(u8 sp, std::vector<u16> pad = {}, s32 cpu_lv = -1, u32 frames = 320,
            const std::function<void(PlayerWork*, int)>& each = nullptr)
{
    return steer_of(0x1C, sp, std::move(pad), cpu_lv, frames, each);
}
} // namespace

// The drill started without further input stands still through its 180 frames of steering
// while the timer runs down, then finishes and ends standing.
TEST(Pl1cDrill, WithoutInputItStandsThroughTheTimer)
{
    const Steer s = steer(SP_DRILL, {});
    ASSERT_GE(s.first, 0);
    ASSERT_GE(s.run.size(), 170u);
    EXPECT_EQ(s.run.size(), 180u) << "the charge's frame and 179 of steering";
    for (const MoveRec& m : s.run) {
        EXPECT_EQ(m.rb[3], DR_STAND);
        EXPECT_FLOAT_EQ(m.pos[0], s.run[0].pos[0]);
    }
    EXPECT_EQ(loc(s.run[0]).steer_time, 180);
    EXPECT_EQ(loc(s.run.back()).steer_time, 1);
    EXPECT_GT(s.stand, s.finish);
    EXPECT_EQ(loc(s.all.recs()[s.stand]).hyper_mark, MARK_NONE);
}

// The lever and the buttons against the action chosen, facing either way (the pad's words are
// facing-relative): a new attack press lunges before up jumps (with forward or back the
// forward or back jump) before forward walks and back backs off; down alone stands. The walk
// goes 5 a frame forward, the back-off 4.1666665 back.
TEST(Pl1cDrill, TheLeverAndTheButtons)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 action;
        f32 dx; // the first three steering frames' motion forward, NAN unchecked
    };
    const Row rows[] = {
        {"nothing", {0}, DR_STAND, 0.0f},
        {"down", {C_D}, DR_STAND, 0.0f},
        {"forward", {C_F}, DR_WALK, 15.0f},
        {"back", {C_B}, DR_BACK, -12.5f},
        {"up", {C_U}, DR_JUMP, NAN},
        {"up and forward", {C_UF}, DR_JUMP_F, NAN},
        {"up and back", {C_UB}, DR_JUMP_B, NAN},
        {"forward and a punch", {C_F | IN_LP, C_F}, DR_SHOT, NAN},
        {"up and a kick", {C_U | IN_HK, C_U}, DR_SHOT, NAN},
    };
    for (bool flip : {false, true})
        for (const Row& w : rows) {
            SCOPED_TRACE(std::string(w.what) + (flip ? ", facing -x" : ""));
            std::vector<u16> pad = {0, 0};
            pad.insert(pad.end(), w.pad.begin(), w.pad.end());
            int at = -1;
            f32 x0 = 0.0f, x3 = 0.0f;
            const Steer s = steer(SP_DRILL, pad, -1, 120, [&](PlayerWork* p, int k) {
                if (k == 0 && flip) { /* the opponent far behind: the drill turns first */
                    p->face ^= 1;
                    p->facing = p->face;
                    near_foe(p, 250.0f);
                }
                if (k == 2) x0 = p->pos[0];
                if (k == 5) x3 = p->pos[0];
                if (at < 0 && k >= 2 && p->routine_no[3] == w.action) at = k;
                (void)p;
            });
            ASSERT_GE(s.first, 0);
            EXPECT_EQ(at >= 0 && at <= 4, true) << "chosen at " << at;
            if (!std::isnan(w.dx)) {
                const u8 face = s.all.recs()[s.first + 5].face;
                EXPECT_NEAR((x3 - x0) * (face ? 1.0f : -1.0f), w.dx, 0.01f);
            }
        }
}

// The lunge: 6 frames standing, 24 at 13.333333 forward, 10 slowing by 0.41666666 a frame
// (12.916666 to 9.166666), 10 at a dead stop, then the control again.
TEST(Pl1cDrill, TheLunge)
{
    std::vector<f32> x;
    const Steer s = steer(SP_DRILL, {0, 0, IN_LP, 0}, -1, 220, [&](PlayerWork* p, int k) {
        if (k == 0) near_foe(p, 700.0f); /* out of the lunge's way */
        if (k >= 0) x.push_back(p->pos[0]);
    });
    ASSERT_GE(x.size(), 60u);
    const f32 m = s.all.recs()[s.first].face ? 1.0f : -1.0f;
    std::vector<f32> dx;
    for (size_t k = 1; k < 56; k++) dx.push_back((x[k] - x[k - 1]) * m);
    /* the press on the third steering frame, the set-up on the fourth, then 6 standing */
    size_t k = 0;
    while (k < dx.size() && dx[k] == 0.0f) k++;
    EXPECT_EQ(k, 9u) << "standing";
    for (size_t i = 0; i < 24; i++) EXPECT_NEAR(dx[k + i], 13.333333f, 1e-3f) << i;
    for (size_t i = 0; i < 10; i++)
        EXPECT_NEAR(dx[k + 24 + i], 12.916666f - 0.41666666f * i, 1e-3f) << i;
    for (size_t i = 0; i < 10 && k + 34 + i < dx.size(); i++) EXPECT_EQ(dx[k + 34 + i], 0.0f) << i;
}

// A CPU steers by its strength byte (the hyper's command leaves it as the CPU's last request
// set it): 0 chases (the lunge at more than 160 away), 1 runs a script (its first entry's
// action: walk, lunge, forward jump or back), 2 backs off, and a byte past the three chases
// too (logged).
TEST(Pl1cDrill, TheCpusStyles)
{
    struct Row {
        s32 lv;
        std::vector<u8> actions; // any of these after the first steering frame
    };
    const Row rows[] = {
        {0, {DR_SHOT}},   {1, {DR_WALK, DR_SHOT, DR_JUMP_F, DR_BACK}}, /* the lunge of script 1 */
        {2, {DR_BACK}},   {3, {DR_SHOT}},
        {255, {DR_SHOT}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.lv);
        u8 action = 0xFF;
        const Steer s = steer(SP_DRILL, {}, w.lv, 400, [&](PlayerWork* p, int k) {
            if (k == 0) p->sw_lv = static_cast<u8>(w.lv); /* the byte a script left */
            if (k == 1) action = p->routine_no[3];
        });
        ASSERT_GE(s.first, 0) << "the CPU's drill runs";
        EXPECT_NE(std::find(w.actions.begin(), w.actions.end(), action), w.actions.end())
            << int(action);
    }
}

// The beat by the unmirrored lever: screen directions, 11.666666 x and 12 y a frame; it never
// sinks below the floor.
TEST(Pl1cBeat, TheEightDirections)
{
    struct Row {
        const char* what;
        u16 raw; // the screen direction's lever bits
        f32 dx, dy;
    };
    const f32 c = 0.70710678f;
    const Row rows[] = {
        {"up", 0x2000, 0.0f, 12.0f},
        {"right", 0x0400, 11.666666f, 0.0f},
        {"left", 0x0800, -11.666666f, 0.0f},
        {"up right", 0x2400, 11.666666f * c, 12.0f * c},
        {"up left", 0x2800, -11.666666f * c, 12.0f * c},
        {"down (on the floor)", 0x1000, 0.0f, 0.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        f32 p0[2] = {}, p1[2] = {};
        bool below = false;
        /* the pad's words are facing-relative: a right-facing player's forward is right */
        const Steer probe = steer(SP_BEAT);
        ASSERT_GE(probe.first, 0);
        const u8 face = probe.all.recs()[probe.first].face;
        u16 rel = w.raw & 0x3000;
        if (w.raw & 0x0400) rel |= face ? C_F : C_B;
        if (w.raw & 0x0800) rel |= face ? C_B : C_F;
        const Steer s = steer(SP_BEAT, {0, 0, rel}, -1, 120, [&](PlayerWork* p, int k) {
            if (k == 3) p0[0] = p->pos[0], p0[1] = p->pos[1];
            if (k == 4) p1[0] = p->pos[0], p1[1] = p->pos[1];
            below |= k >= 0 && p->pos[1] < p->floor_y;
        });
        EXPECT_NEAR(p1[0] - p0[0], w.dx, 0.01f);
        /* low down the engine holds a flier its own height over the floor */
        if (w.dy > 0.0f) EXPECT_NEAR(p1[1] - p0[1], w.dy, 0.01f);
        EXPECT_FALSE(below);
    }
}

// The guns: a punch fires a bullet (attack 74), a kick a bomb (75), every fourth of each 78
// and 63; the firing bits mark the guns' firing and the fire buttons and firing bits are 0
// once the beat is over.
TEST(Pl1cBeat, TheGunsFire)
{
    std::vector<u16> pad;
    for (int k = 0; k < 120; k++) pad.push_back((k % 10) == 0 ? IN_LP | IN_LK : 0);
    std::vector<u8> bullets, bombs;
    bool marked = false;
    const Steer s = steer(SP_BEAT, pad, -1, 320, [&](PlayerWork* p, int k) {
        if (k < 0) return;
        marked |= local(p)->firing == 3;
        for (Work* wk = work_top[1]; wk; wk = wk->next)
            if (wk->routine.get() == shl1c_09_main && wk->routine_no[0] == 1 && wk->timer == 0) {
                wk->timer = 1; /* counted */
                ((wk->param & 1) ? bombs : bullets).push_back(wk->atck_no);
            }
    });
    ASSERT_GE(bullets.size(), 8u);
    ASSERT_GE(bombs.size(), 8u);
    for (size_t k = 0; k < 8; k++) {
        EXPECT_EQ(bullets[k], (k % 4) == 3 ? PL1C_ATCK_BULLET_4 : PL1C_ATCK_BULLET) << k;
        EXPECT_EQ(bombs[k], (k % 4) == 3 ? PL1C_ATCK_BOMB_4 : PL1C_ATCK_BOMB) << k;
    }
    EXPECT_TRUE(marked);
    ASSERT_GT(s.stand, 0);
    EXPECT_EQ(loc(s.all.recs()[s.stand]).fire, 0);
    EXPECT_EQ(loc(s.all.recs()[s.stand]).firing, 0);
}
// A CPU's beat by its strength byte: 0 heads for the opponent by the engine's arctangent
// (caldir_pos_256 / 8), 2 heads away from it (16 steps round), 1 takes its script's first
// direction (24, 28, 0 or 20 for a player facing -x), mirrored for one facing +x; all three
// fire both guns. The script is drawn by Rnd, seeded here before the draw.
TEST(Pl1cBeat, TheCpusStyles)
{
    std::vector<u8> scripted;
    for (u8 seed = 0; seed < 8; seed++)
        for (u8 lv : {0, 1, 2}) {
            if (lv != 1 && seed) continue;
            SCOPED_TRACE(int(lv));
            s32 want = -1;
            u8 dir = 0xFF, fire = 0, face = 0;
            steer(SP_BEAT, {}, lv, 400, [&](PlayerWork* p, int k) {
                if (k < 0) rnd_hi = static_cast<u8>(seed * 37), rnd_lo = static_cast<u8>(seed * 11);
                if (k == 0) {
                    p->sw_lv = lv; /* the byte a script left */
                    const PlayerWork* o = p->opp.get();
                    want = (caldir_pos_256(p->pos, o->pos) & 0xFF) / 8;
                }
                if (k == 1) {
                    dir = p->dir;
                    fire = local(p)->fire;
                    face = p->face;
                }
            });
            ASSERT_NE(dir, 0xFF);
            EXPECT_EQ(fire, 0xFF);
            if (lv == 0) EXPECT_NEAR(dir, want, 1) << "towards the opponent";
            if (lv == 2) EXPECT_NEAR(dir, (want - 16) & 31, 1) << "away from it";
            if (lv == 1) {
                bool any = false;
                for (u8 d : {24, 28, 0, 20}) any |= dir == (face ? (32 - d) & 31 : d);
                EXPECT_TRUE(any) << int(dir) << " facing " << int(face);
                scripted.push_back(dir);
            }
        }
    std::sort(scripted.begin(), scripted.end());
    scripted.erase(std::unique(scripted.begin(), scripted.end()), scripted.end());
    EXPECT_GE(scripted.size(), 2u) << "the seeds draw more than one script";
}
// The drill arm re-chooses its attack on each flag of its animation: 73 and 69 by turns, 77
// once the steering timer is at 10 or less; the machine's pieces end after the run.
TEST(Pl1cDrill, TheArmsAttacksByTheTimer)
{
    std::vector<std::pair<u16, u8>> seen; // {timer, attack} at each change
    int pieces_after = -1;
    const Steer s = steer(SP_DRILL, {}, -1, 340, [&](PlayerWork* p, int k) {
        if (k < 0) return;
        for (Work* wk = work_top[1]; wk; wk = wk->next)
            if (wk->routine.get() == shl1c_07_main && wk->param == 1 && wk->routine_no[0] == 1 &&
                !chr_obj_ended(wk) && (seen.empty() || seen.back().second != wk->atck_no))
                seen.push_back({local(p)->steer_time, wk->atck_no});
        if (p->act == ACT_STAND && pieces_after < 0) pieces_after = live(1, shl1c_07_main, p);
    });
    ASSERT_GE(seen.size(), 10u);
    EXPECT_EQ(seen[0].second, PL1C_ATCK_ARM) << "its first attack";
    bool last = false;
    for (size_t k = 1; k < seen.size(); k++) {
        SCOPED_TRACE(k);
        if (seen[k].first <= 10) {
            EXPECT_EQ(seen[k].second, PL1C_ATCK_ARM_LAST);
            last = true;
            continue;
        }
        EXPECT_EQ(seen[k].second,
                  seen[k - 1].second == PL1C_ATCK_ARM ? PL1C_ATCK_DRILL : PL1C_ATCK_ARM);
    }
    EXPECT_TRUE(last) << "the timer's last 10 frames";
    EXPECT_EQ(pieces_after, 0);
}
} // namespace home
