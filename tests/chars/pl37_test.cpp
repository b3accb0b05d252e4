// Character 0x37 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals, the automatic shed and its state object, the phase counts its frames give, the
// running machine of the punch throws, the spin grab's release rate, the gunfire vehicle's
// pieces, the tornado and the charging machine, and the win poses, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl37.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl37;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL37_SET_SPEC, H = PL37_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// The lever held for frames, the release alone a frame, then with the button.
std::vector<u16> charge(u16 hold, u32 frames, u16 release, u16 button)
{
    std::vector<u16> w(frames, hold);
    w.push_back(release);
    w.push_back(release | button);
    w.push_back(0);
    return w;
}
PlayerWork* foe()
{
    return &pl_work[1];
}
void far_off(PlayerWork* p)
{
    foe()->pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
}
void close_by(PlayerWork* p)
{
    foe()->pos[0] = p->pos[0] + (p->face ? 70.0f : -70.0f);
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 act = ACT_SPECIAL)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void idle(Work*) {}
// Takes records until free are left to work_get.
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
// The live objects of the fighter on list with routine, in list order.
std::vector<Work*> objs(u8 list, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == &pl_work[0]) v.push_back(wk);
    return v;
}
// The first record at or after from whose routine byte 2 is r (with act), -1 none.
int first_rb2(const MoveRecorder& r, u8 act, u8 rb2, int from = 0)
{
    for (size_t k = from; k < r.recs().size(); k++)
        if (r.recs()[k].act == act && r.recs()[k].rb[2] == rb2) return static_cast<int>(k);
    return -1;
}
// A fight of 0x37 at side 0's point, the harness's default point (0x01) opposite.
PlayerWork* fight()
{
    FightOpts o;
    o.chars[0] = 0x37;
    EXPECT_TRUE(fh_start(o));
    return &pl_work[0];
}
} // namespace

// Each special and hyper from its command and from the CPU: the charges want 40 frames, the
// hypers a gauge level.
TEST(Pl37Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength, gauge;
        s32 act; // -1: no special nor hyper
        u8 sp, lv, set, no;
    };
    const std::vector<Row> rows = {
        {"typhoon, 40 frames back", charge(B, 40, F, LP), -1, 0, 0, ACT_SPECIAL, SP_TYPHOON, 0, S,
         PL37_SP_TYPHOON},
        {"typhoon heavy", charge(B, 40, F, HP), -1, 0, 0, ACT_SPECIAL, SP_TYPHOON, 1, S,
         PL37_SP_TYPHOON + 1},
        {"typhoon, 39 frames: refused", charge(B, 39, F, LP), -1, 0, 0, -1, 0, 0, 0, 0},
        {"dynamite, 40 frames down", charge(D, 40, U, HP), -1, 0, 0, ACT_SPECIAL, SP_DYNAMITE, 1, S,
         PL37_SP_DYNAMITE + 1},
        {"dynamite, 39 frames: refused", charge(D, 39, U, HP), -1, 0, 0, -1, 0, 0, 0, 0},
        {"crush", motion({F, DF, D, DB, B}, LK), -1, 0, 0, ACT_SPECIAL, SP_CRUSH, 0, PL37_SET_THROW,
         PL37_TH_CRUSH_RUN},
        {"vulcan", motion({D, DB, B}, LP | HP), -1, 0, 1, ACT_HYPER, SP_VULCAN, 0, H,
         PL37_HY_VULCAN},
        {"vulcan at gauge 0: refused", motion({D, DB, B}, LP | HP), -1, 0, 0, -1, 0, 0, 0, 0},
        {"vekkra", motion({D, DF, F}, LP | HP), -1, 0, 1, ACT_HYPER, SP_VEKKRA, 0, H,
         PL37_HY_VEKKRA},
        {"cyclone", motion({D, DF, F}, LK | HK), -1, 0, 1, ACT_HYPER, SP_CYCLONE, 0, H,
         PL37_HY_CYCLONE},
        {"cyclone at gauge 0: refused", motion({D, DF, F}, LK | HK), -1, 0, 0, -1, 0, 0, 0, 0},
        {"CPU typhoon heavy",
         {},
         SP_TYPHOON,
         1,
         0,
         ACT_SPECIAL,
         SP_TYPHOON,
         1,
         S,
         PL37_SP_TYPHOON + 1},
        {"CPU typhoon, strength 7 as light",
         {},
         SP_TYPHOON,
         7,
         0,
         ACT_SPECIAL,
         SP_TYPHOON,
         7,
         S,
         PL37_SP_TYPHOON},
        {"CPU dynamite", {}, SP_DYNAMITE, 0, 0, ACT_SPECIAL, SP_DYNAMITE, 0, S, PL37_SP_DYNAMITE},
        {"CPU crush",
         {},
         SP_CRUSH,
         0,
         0,
         ACT_SPECIAL,
         SP_CRUSH,
         0,
         PL37_SET_THROW,
         PL37_TH_CRUSH_RUN},
        {"CPU vulcan", {}, SP_VULCAN, 0, 1, ACT_HYPER, SP_VULCAN, 0, H, PL37_HY_VULCAN},
        {"CPU vekkra", {}, SP_VEKKRA, 0, 1, ACT_HYPER, SP_VEKKRA, 0, H, PL37_HY_VEKKRA},
        {"CPU cyclone", {}, SP_CYCLONE, 0, 1, ACT_HYPER, SP_CYCLONE, 0, H, PL37_HY_CYCLONE},
        {"CPU taunt",
         {},
         SP_CHOUHATSU,
         0,
         0,
         ACT_SPECIAL,
         SP_CHOUHATSU,
         0,
         PL37_SET_CMD,
         PL37_CMD_TAUNT},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = static_cast<u32>(w.pad.size() + 12)};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.frames = 40;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            far_off(p);
        };
        const MoveRecorder r = run_move_case(0x37, c);
        if (w.act < 0) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(static_cast<u8>(w.act));
        EXPECT_GE(k, 0);
        if (k < 0) continue;
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.act == ACT_SPECIAL) {
            EXPECT_EQ(m.sw_lv, w.lv);
        }
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// The automatic shed: the point at 50 vitality or less, on its feet, outside the round's end
// states, once a fight; each condition failing alone keeps it off. In the air it waits for
// the landing.
TEST(Pl37Shed, StartsOnItsConditionsEachFailingAlone)
{
    struct Row {
        std::string what;
        std::function<void(PlayerWork*)> each;
        bool sheds;
        std::vector<u16> pad = {};
    };
    const auto low = [](PlayerWork* p) { p->vital = 50; };
    const std::vector<Row> rows = {
        {"at 50", low, true},
        {"at 51", [](PlayerWork* p) { p->vital = 51; }, false},
        {"shed over", [&](PlayerWork* p) { low(p), local(p)->shed_over = 1; }, false},
        {"shed already", [&](PlayerWork* p) { low(p), local(p)->shed = 1; }, false},
        {"not the point", [&](PlayerWork* p) { low(p), p->team_pos = 1; }, false},
        {"round state 5", [&](PlayerWork* p) { low(p), vs_sys_work.state = 5; }, false},
        {"round state 6", [&](PlayerWork* p) { low(p), vs_sys_work.state = 6; }, false},
        {"in a jump: after the landing",
         [](PlayerWork* p) {
             if (p->posture == 2) p->vital = 50;
         },
         true,
         {U, U, 0}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 70};
        c.setup = [&w](PlayerWork* p) {
            far_off(p);
            w.each(p);
        };
        int air = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (p->act != ACT_HYPER) w.each(p);
            if (air < 0 && p->posture == 2) air = static_cast<int>(r.recs().size()) - 1;
        };
        const MoveRecorder r = run_move_case(0x37, c);
        const int k = r.first_act(ACT_HYPER);
        if (!w.sheds) {
            EXPECT_EQ(k, -1);
            continue;
        }
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, SP_SHINE);
        EXPECT_EQ(m.posture, 0);
        EXPECT_EQ(m.anim_set, PL37_SET_CMD);
        EXPECT_EQ(m.anim_no, PL37_CMD_SHINE);
        EXPECT_EQ(m.made(OBJ_EFFECT, 4), 1) << "the shed state";
        if (!w.pad.empty()) {
            EXPECT_GT(k, air + 8) << "not in the air";
        }
    }
}

// The shed state: armour on every frame and the colour pulse every 5 frames, paused while the
// opposing side is stopped by a hyper; a tag-out's local set-up keeps shed and the object; the
// knock-out ends it (shed cleared, shed_over set), so there is no second shed. The shed moves'
// rate is 40.
TEST(Pl37Shed, TheStateLivesUntilTheKnockOut)
{
    PlayerWork* p = fight();
    far_off(p);
    p->vital = 50;
    fh_frame();
    ASSERT_EQ(p->act, ACT_HYPER);
    EXPECT_EQ(p->atck_rate, 40);
    EXPECT_EQ(p->def_rate, 40);
    ASSERT_EQ(objs(4, pls37_00_main).size(), 1u);
    std::vector<u8> steps;
    for (int k = 0; k < 20; k++) {
        fh_frame();
        EXPECT_EQ(p->armor_time, 2);
        steps.push_back(local(p)->pulse_step);
    }
    // Steps 9, 8, 7, 6 five frames apart.
    EXPECT_EQ(steps[0], 9);
    EXPECT_EQ(steps[5], 8);
    EXPECT_EQ(steps[10], 7);
    EXPECT_EQ(steps[15], 6);
    // The opposing side stopped: the pulse waits, the armour stays.
    const u8 at = local(p)->pulse_step;
    for (int k = 0; k < 12; k++) {
        vs_sys_work.freeze = 0x02;
        pls37_00_main(objs(4, pls37_00_main)[0]);
        EXPECT_EQ(p->armor_time, 2);
    }
    vs_sys_work.freeze = 0;
    EXPECT_EQ(local(p)->pulse_step, at);
    // A tag-out's set-up keeps it.
    pl_tbl_call(p, PLT_TLOCAL_INIT);
    EXPECT_EQ(local(p)->shed, 1);
    fh_frames(3);
    EXPECT_EQ(objs(4, pls37_00_main).size(), 1u);
    // The knock-out.
    p->vital = 0;
    fh_frame();
    EXPECT_EQ(local(p)->shed, 0);
    EXPECT_EQ(local(p)->shed_over, 1);
    fh_frames(2);
    EXPECT_TRUE(objs(4, pls37_00_main).empty());
}

// A hyper whose vehicle or machine the pool refuses stands again at once.
TEST(Pl37Hypers, ARefusedVehicleOrMachineEndsItsHyper)
{
    for (u8 sp : {u8{SP_VULCAN}, u8{SP_VEKKRA}}) {
        SCOPED_TRACE(sp);
        MoveCase c{.what = "refused", .frames = 40};
        c.setup = [sp](PlayerWork* p) {
            far_off(p);
            started(sp, 0, ACT_HYPER)(p);
            fill_pool(0);
        };
        const MoveRecorder r = run_move_case(0x37, c);
        const int k = r.first_act(ACT_HYPER);
        ASSERT_GE(k, 0);
        int out = -1;
        for (size_t i = k; i < r.recs().size(); i++)
            if (r.recs()[i].act != ACT_HYPER) {
                out = static_cast<int>(i);
                break;
            }
        EXPECT_GE(out, 0) << "the hyper ends";
        EXPECT_LE(out, 16);
    }
}

// The rush's and the spin's phase counts come from their first frames' flags, read signed: a
// count at or below 0 ends its phase at its first test. The wait counts down before its test
// (12 frames of it with 12), the dash and the spin test first (13).
TEST(Pl37Counts, FirstFrameCountsEndAtOrBelowZero)
{
    struct Phase {
        std::string what;
        u8 sp, act, set, no;
        u8 rb; // the counted phase (routine byte 2, or 3 for the spin)
        bool rb3;
        int len[3]; // frames in it with counts -5, 0 and 12
    };
    const Phase phases[] = {
        {"typhoon wait", SP_TYPHOON, ACT_SPECIAL, S, PL37_SP_TYPHOON, 1, false, {0, 0, 11}},
        {"typhoon dash", SP_TYPHOON, ACT_SPECIAL, S, PL37_SP_TYPHOON_DASH, 2, false, {1, 1, 13}},
        {"cyclone spin", SP_CYCLONE, ACT_HYPER, H, PL37_HY_SPIN, 4, true, {1, 1, 13}},
    };
    for (const Phase& ph : phases) {
        const s8 counts[3] = {-5, 0, 12};
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(ph.what + " " + std::to_string(counts[i]));
            MoveCase c{.what = ph.what, .frames = 200};
            c.setup = [&](PlayerWork* p) {
                far_off(p);
                started(ph.sp, 0, ph.act)(p);
            };
            c.data = [&](MoveData& m) {
                MoveAnim* a = m.find(ph.set, ph.no);
                ASSERT_NE(a, nullptr);
                a->frames[0].flag = static_cast<u8>(counts[i]);
            };
            const MoveRecorder r = run_move_case(0x37, c);
            int from = -1, to = -1;
            for (size_t k = 0; k < r.recs().size(); k++) {
                const MoveRec& m = r.recs()[k];
                if (m.act != ph.act || (ph.rb3 && m.rb[2] != 0)) continue;
                const u8 b = ph.rb3 ? m.rb[3] : m.rb[2];
                if (from < 0 && b >= ph.rb) from = static_cast<int>(k);
                if (to < 0 && b > ph.rb) to = static_cast<int>(k);
            }
            ASSERT_GE(from, 0);
            ASSERT_GE(to, 0) << "the phase ends";
            EXPECT_EQ(to - from, ph.len[i]);
        }
    }
}

// The running machine of the punch throws: its distance in from the edge is capped at 586
// before each step, so a thrower 700 from the edge is never reached (its throw slams at the
// edge); one 300 from it is, within 15.
TEST(Pl37Throws, TheRunningMachineStopsAt599)
{
    struct Row {
        f32 from_edge;
        bool slams;
    } rows[] = {{700.0f, false}, {300.0f, true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.from_edge);
        PlayerWork* p = fight();
        fh_frame();
        p->facing = p->face = 0; // facing left: the edge in front is the left one
        p->pos[0] = scr_work.left + w.from_edge;
        pl_char_set(p, PL37_SET_THROW, PL37_TH_PUNCH);
        local(p)->throw_slam = 0;
        Work* m = pls37_00_set(p, 15, 0);
        ASSERT_NE(m, nullptr);
        f32 most = 0.0f;
        for (int k = 0; k < 100 && !local(p)->throw_slam; k++) {
            pls37_00_main(m);
            most = std::max(most, m->pos[0] - scr_work.left);
        }
        EXPECT_EQ(local(p)->throw_slam, w.slams ? 1 : 0);
        if (w.slams) {
            EXPECT_LE(std::fabs(m->pos[0] - p->pos[0]), 16.0f);
        } else {
            EXPECT_LE(most, 600.0f);
            EXPECT_GE(most, 598.0f);
        }
    }
}

// The crush grab carries its victim to the wall in front, up it, across the top, down the
// back wall and to the front again, with the edge clamp off on the walls; the throw ends
// standing.
TEST(Pl37Throws, TheCrushRunsRoundTheWalls)
{
    MoveCase c{.what = "crush", .frames = 600};
    c.setup = [](PlayerWork* p) {
        close_by(p);
        started(SP_CRUSH)(p);
    };
    std::vector<u8> phases;
    bool off_on_walls = true;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (p->act != ACT_CATCH) return;
        if (phases.empty() || phases.back() != p->routine_no[2]) phases.push_back(p->routine_no[2]);
        if ((p->routine_no[2] == 2 || p->routine_no[2] == 4) && !p->wall_off) off_on_walls = false;
    };
    const MoveRecorder r = run_move_case(0x37, c);
    const std::vector<u8> want = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(phases, want);
    EXPECT_TRUE(off_on_walls);
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// The kick throw pounds on its flagged frames for its 48 frames (each pound's hit stop
// besides): the thrower's mashing speeds the pounding up, the thrown fighter's mashing ends
// the hold early.
TEST(Pl37Throws, TheKickThrowsMashingOnBothSides)
{
    struct Run {
        int hold = 0;   // frames of the pounding hold
        int pounds = 0; // the victim's vitality dropping
    };
    const auto run = [](bool thrower, bool victim) {
        Run out;
        std::vector<u16> pad = {F | HK, F | HK, 0};
        for (int k = 0; thrower && k < 120; k++) pad.push_back(k & 1 ? IN_LP : 0);
        MoveCase c{.what = "kick throw", .pad = pad, .frames = 120};
        c.setup = [](PlayerWork* p) { close_by(p); };
        s16 vital = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const bool mash = (r.recs().size() & 1) != 0;
            if (p->act == ACT_CATCH && p->routine_no[2] == 0) {
                out.hold++;
                if (victim) fh_script(1, {static_cast<u16>(mash ? IN_LP : 0)});
                if (vital && foe()->vital < vital) out.pounds++;
            }
            vital = foe()->vital;
        };
        const MoveRecorder r = run_move_case(0x37, c);
        EXPECT_GE(r.first_act(ACT_CATCH), 0) << "the throw";
        return out;
    };
    const Run plain = run(false, false), fast = run(true, false), free = run(false, true);
    EXPECT_GE(plain.pounds, 2);
    EXPECT_GT(fast.pounds, plain.pounds) << "the thrower's mashing pounds faster";
    EXPECT_LT(free.hold, plain.hold) << "the victim mashed free";
}

// The spin grab's release sets the thrower's rate: 32, or 40 kept while shed.
TEST(Pl37Throws, TheSpinReleaseRate)
{
    for (u8 shed : {u8{0}, u8{1}}) {
        SCOPED_TRACE(shed);
        MoveCase c{.what = "cyclone", .frames = 300};
        u8 rate = 0;
        bool held = false;
        c.setup = [shed](PlayerWork* p) {
            close_by(p);
            local(p)->shed = shed;
            local(p)->shed_over = 1;
            p->atck_rate = shed ? 40 : 0;
            started(SP_CYCLONE, 0, ACT_HYPER)(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_HYPER && p->routine_no[2] == 1) held = true;
            if (held && p->routine_no[3] == 1 && !rate) rate = p->atck_rate;
        };
        run_move_case(0x37, c);
        EXPECT_TRUE(held) << "the spin grabs";
        EXPECT_EQ(rate, shed ? 40 : 32);
    }
}

// The gunfire vehicle's distance in from its edge is whole: 6 a frame in, 14 a frame out.
TEST(Pl37Shots, TheVehicleComesInAndGoesOutInWholeUnits)
{
    MoveCase c{.what = "vulcan", .frames = 400};
    std::vector<s32> dist;
    c.setup = [](PlayerWork* p) {
        far_off(p);
        started(SP_VULCAN, 0, ACT_HYPER)(p);
    };
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        for (Work* wk : objs(1, shl37_01_main))
            if (wk->param == 0) {
                const f32 edge = wk->facing ? scr_work.left : scr_work.right;
                dist.push_back(
                    static_cast<s32>(std::lround(std::fabs(wk->pos[0] - static_cast<s32>(edge)))));
            }
    };
    run_move_case(0x37, c);
    // The frames it moves on (the hyper's flash holds it first).
    std::vector<s32> in, out;
    for (size_t k = 1; k < dist.size(); k++) {
        if (dist[k] > dist[k - 1]) in.push_back(dist[k] - dist[k - 1]);
        if (dist[k] < dist[k - 1]) out.push_back(dist[k - 1] - dist[k]);
    }
    ASSERT_GE(in.size(), 3u) << "it comes in";
    EXPECT_EQ(in[0], 6);
    EXPECT_EQ(in[1], 6);
    ASSERT_GE(out.size(), 3u) << "it leaves";
    EXPECT_EQ(out[0], 14);
    EXPECT_EQ(out[1], 14);
}

// The finale's body pieces climb to 257 and 154 from the bottom and 51 down from the top.
TEST(Pl37Shots, TheBodyPiecesClimbAndStop)
{
    struct Row {
        s32 kind;
        f32 base_dy; // design units from the edge
        bool top;
        s32 climbed;
    } rows[] = {{4, -128.0f, false, 257}, {5, 32.0f, true, 51}, {6, -72.0f, false, 154}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.kind);
        PlayerWork* p = fight();
        fh_frame();
        pl_char_set(p, H, PL37_HY_RIDE);
        p->routine_no[1] = 0;
        local(p)->ride_on = 1;
        Work* wk = shl37_01_set2(p, w.kind, 0);
        ASSERT_NE(wk, nullptr);
        for (int k = 0; k < 120; k++) shl37_01_main(wk);
        const f32 base =
            static_cast<s32>((w.top ? scr_work.top : scr_work.bottom) + w.base_dy * (15.0f / 7.0f));
        EXPECT_NEAR(std::fabs(wk->pos[1] - base), w.climbed, 0.01f);
    }
}

// The tornado's swirls bob a quarter wave apart: each plays the one after it 32 frames late.
TEST(Pl37Shots, TheSwirlsAreAQuarterWaveApart)
{
    PlayerWork* p = fight();
    fh_frame();
    pl_char_set(p, H, PL37_HY_SPIN);
    Work* s[3];
    for (int i = 0; i < 3; i++) {
        s[i] = shl37_03_set(p, 0, i);
        ASSERT_NE(s[i], nullptr);
    }
    std::vector<f32> x[3];
    for (int k = 0; k < 128; k++)
        for (int i = 0; i < 3; i++) {
            shl37_03_main(s[i]);
            x[i].push_back(s[i]->pos[0] - p->pos[0]);
        }
    for (int k = 0; k + 32 < 128; k++) {
        EXPECT_FLOAT_EQ(x[1][k + 32], x[0][k]) << k;
        EXPECT_FLOAT_EQ(x[2][k + 32], x[1][k]) << k;
    }
}

// The machine hyper's dash waits for the charging machine's word that it is done.
TEST(Pl37Shots, TheMachinesEndEndsTheDash)
{
    MoveCase c{.what = "vekkra", .frames = 300};
    int done_at = -1;
    c.setup = [](PlayerWork* p) {
        far_off(p);
        started(SP_VEKKRA, 0, ACT_HYPER)(p);
    };
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (done_at < 0 && local(p)->summon_done) done_at = static_cast<int>(r.recs().size()) - 1;
    };
    const MoveRecorder r = run_move_case(0x37, c);
    const int dash = first_rb2(r, ACT_HYPER, 3);
    const int hold = first_rb2(r, ACT_HYPER, 4);
    ASSERT_GE(dash, 0);
    ASSERT_GE(done_at, 0);
    EXPECT_GT(done_at - dash, 60) << "the machine runs in, shakes and waits first";
    EXPECT_EQ(hold, done_at + 1);
}

// The won knock-out's pose: by the button held (light punch, heavy punch, the partner
// button), at random for the CPU; never the walk against the final boss's forms.
TEST(Pl37Win, ThePoseByTheButtonHeld)
{
    struct Row {
        std::string what;
        u16 held;
        u8 cpu;
        u8 opp;
        u8 set, no; // 0xFF: not the walk (set 0); 0xFE: more than one pose over the seeds
    };
    const Row rows[] = {
        {"light punch", LP, 0, 0x00, PL37_SET_WIN, PL37_WIN_0},
        {"heavy punch", HP, 0, 0x00, PL37_SET_WIN, PL37_WIN_LEAP},
        {"partner", 0x0080, 0, 0x00, 0, 2},
        {"partner against a boss form", 0x0080, 0, 0x1A, 0xFF, 0},
        {"the CPU: at random, the button not read", LP, 1, 0x00, 0xFE, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::set<u16> poses;
        for (int seed = 0; seed < 8; seed++) {
            PlayerWork* p = fight();
            fh_frame();
            rnd_hi = static_cast<u8>(seed * 37);
            rnd_lo = static_cast<u8>(seed * 11);
            p->cpu = w.cpu;
            p->sw_raw = w.held;
            const u8 kind = p->opp->kind;
            p->opp->kind = w.opp;
            p->param = 0;
            p->routine_no[2] = 0;
            vs_sys_work.state = VS_END_WAIT + 1; // the win pose plays, not yet over
            vs_sys_work.winner = 1;
            pl_tbl_call(p, PLT_WIN);
            p->opp->kind = kind;
            poses.insert(static_cast<u16>(p->anim_set << 8 | p->anim_no));
            if (w.set == 0xFE) continue;
            if (w.set == 0xFF) {
                EXPECT_NE(p->anim_set, 0);
            } else {
                EXPECT_EQ(p->anim_set, w.set);
                EXPECT_EQ(p->anim_no, w.no);
            }
        }
        if (w.set == 0xFE) {
            EXPECT_GE(poses.size(), 2u);
        }
    }
}
} // namespace home
