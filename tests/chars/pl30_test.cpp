// Character 0x30 on the toolkit's move data: its commands from the pad and the CPU with the
// variant each gives, the home hyper's attack and its refused flash, the head on its chain
// (the grab, the hold's time, the slams by lever over every nibble, a queued slam, the drain's
// steps and a victim mashing free, a slam without its marker, the slam flags at and past the
// record table, the segments meeting at their link points, a segment's record retaken in the
// wind), the limb out, retracted and pulled back on a short pool, the burrows on an empty pool
// and the air dash, by case tables.
#include "game/chars/g28/pl30.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl30;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB, UF = C_UF;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 STRIKE_ARRIVE = 7; // the limb's special: back where it started

// Each lever for two frames, the button with the last, then a frame of nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    w.push_back(0);
    return w;
}
// The light head thrown at an opponent in its reach, then at frame 30 a lever held for four
// frames and the button pressed with it (no lever: the button alone).
std::vector<u16> head_then(u16 lever, u16 button)
{
    std::vector<u16> w = motion({D, DF, F}, LP);
    w.resize(30, 0);
    for (int i = 0; i < 4; i++) w.push_back(lever);
    w.push_back(static_cast<u16>(lever | button));
    w.push_back(lever);
    w.push_back(0);
    return w;
}
void at(PlayerWork* p, f32 d)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? d : -d);
}
void noop(Work*) {}
void leave_free(s16 n)
{
    while (work_rest_cnt > n) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = noop;
    }
}
bool fillers_untouched()
{
    for (const Work& w : work_buff)
        if (w.list_no == 13 && w.routine.get() && w.routine.get() != noop) return false;
    return true;
}
const Local& loc(const MoveRec& m)
{
    return *reinterpret_cast<const Local*>(m.local);
}
int first_rb2(const MoveRecorder& r, u8 ph)
{
    for (size_t i = 0; i < r.recs().size(); i++)
        if ((r.recs()[i].act == ACT_SPECIAL || r.recs()[i].act == ACT_HYPER) &&
            r.recs()[i].rb[2] == ph)
            return static_cast<int>(i);
    return -1;
}
int stood(const MoveRecorder& r, int from)
{
    for (size_t i = static_cast<size_t>(from); i < r.recs().size(); i++)
        if (r.recs()[i].act == ACT_STAND) return static_cast<int>(i);
    return -1;
}
Work* find_obj(WorkFn* fn, u8 param)
{
    for (Work& w : work_buff)
        if (w.routine.get() == fn && w.param == param) return &w;
    return nullptr;
}
// The head and the segments behind it on the list, in the chain's order.
std::vector<Work*> chain_of(Work* head)
{
    std::vector<Work*> c{head};
    for (Work* w = head->next; w && w->routine.get() == shl30_01_main && w->owner.get() == head &&
                               w->param == 1 && !chr_obj_ended(w);
         w = w->next)
        c.push_back(w);
    return c;
}
// Every record taken, the reserve too.
void take_all()
{
    leave_free(0);
    while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = noop;
}
} // namespace

// Each special and hyper from its command and from the CPU: the move, its variant in sw_lv
// (the head 0-4, the limb 0-2) and the phase its first frame leaves; the hypers need a level.
TEST(Pl30Commands, FromThePadAndTheCpuWithTheirVariants)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength, kind;
        bool air;
        u8 gauge;
        s32 act, sp, lv, rb2; // -1 nothing started
    };
    const std::vector<Row> rows = {
        {"head light", motion({D, DF, F}, LP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_COIL, 2, 1},
        {"head heavy", motion({D, DF, F}, HP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_COIL, 1, 1},
        {"head both punches", motion({D, DF, F}, LP | HP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_COIL,
         0, 1},
        {"limb light", motion({D, DF, F}, LK), -1, 0, 0, false, 0, ACT_SPECIAL, SP_STRIKE, 0, 1},
        {"limb heavy", motion({D, DF, F}, HK), -1, 0, 0, false, 0, ACT_SPECIAL, SP_STRIKE, 1, 1},
        {"limb both kicks", motion({D, DF, F}, LK | HK), -1, 0, 0, false, 0, ACT_SPECIAL, SP_STRIKE,
         2, 1},
        {"ground hyper", motion({D, DB, B}, LP | HP), -1, 0, 0, false, 1, ACT_HYPER, SP_DESTROYER,
         -1, 1},
        {"ground hyper refused at level 0", motion({D, DB, B}, LP | HP), -1, 0, 0, false, 0, -1, -1,
         -1, -1},
        {"cpu hyper", {}, SP_DESTROYER, 0, 0, false, 1, ACT_HYPER, SP_DESTROYER, -1, 1},
        {"cpu head heavy", {}, SP_COIL, 1, 0, false, 0, ACT_SPECIAL, SP_COIL, 1, 1},
        {"cpu head light", {}, SP_COIL, 0, 0, false, 0, ACT_SPECIAL, SP_COIL, 2, 1},
        {"cpu air head heavy", {}, SP_JCOIL, 1, 1, true, 0, ACT_SPECIAL, SP_JCOIL, 3, 1},
        {"cpu limb heavy", {}, SP_STRIKE, 1, 1, false, 0, ACT_SPECIAL, SP_STRIKE, 1, 1},
        {"cpu air hyper", {}, SP_JDESTROYER, 0, 0, true, 1, ACT_HYPER, SP_JDESTROYER, -1, 10},
        {"cpu head both punches", {}, SP_COIL2, 0, 0, false, 0, ACT_SPECIAL, SP_COIL, 0, 1},
        {"cpu air head both kicks", {}, SP_JCOIL2, 0, 1, true, 0, ACT_SPECIAL, SP_JCOIL, 4, 1},
        {"cpu limb both kicks", {}, SP_STRIKE2, 0, 1, false, 0, ACT_SPECIAL, SP_STRIKE, 2, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_kind = w.kind;
            c.cpu_air = w.air;
        }
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            at(p, 500.0f);
        };
        MoveRecorder r = run_move_case(0x30, c);
        const MoveRec* m = nullptr;
        for (const MoveRec& x : r.recs())
            if (x.act == ACT_SPECIAL || x.act == ACT_HYPER) {
                m = &x;
                break;
            }
        if (w.act < 0) {
            EXPECT_EQ(m, nullptr);
            continue;
        }
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->act, w.act);
        EXPECT_EQ(m->sp_no, w.sp);
        if (w.lv >= 0) {
            EXPECT_EQ(m->sw_lv, w.lv);
        }
        EXPECT_EQ(m->rb[2], w.rb2);
    }
}

// At home the ground hyper's first frame arms attack 0x31 and counts it.
TEST(Pl30Commands, TheHomeGroundHyperArmsItsAttack)
{
    MoveCase c{.what = "hyper", .cpu_sp = SP_DESTROYER, .frames = 20};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 1;
        at(p, 500.0f);
    };
    bool seen = false;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (seen || r.last().act != ACT_HYPER) return;
        seen = true;
        EXPECT_EQ(p->atck_no, PL30_ATCK_DESTROYER);
        EXPECT_EQ(p->atck_no, 0x31);
    };
    run_move_case(0x30, c);
    EXPECT_TRUE(seen);
}

// The slam code by the lever held at the press, over the lever nibbles (bit 0 back, 1
// forward, 2 down, 3 up) a pad gives (the input drops opposed pairs: nibbles 3, 7, 11 and
// 12-15 reach the table only as the neutral code); no lever drains instead.
TEST(Pl30Head, TheSlamCodeByTheLeverNibble)
{
    static const u8 code[16] = {0xFF, 4, 4, 4, 6, 6, 12, 4, 0, 2, 10, 4, 4, 4, 4, 4};
    for (u16 n : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        SCOPED_TRACE(n);
        const u16 lever = static_cast<u16>(n << 10);
        MoveCase c{.what = "slam", .pad = head_then(lever, LP), .frames = 40};
        c.setup = [](PlayerWork* p) { at(p, 300.0f); };
        MoveRecorder r = run_move_case(0x30, c);
        ASSERT_GE(first_rb2(r, COIL_HOLD), 0) << "the head grabbed";
        if (code[n] == 0xFF) {
            EXPECT_GE(first_rb2(r, COIL_DRAIN_HP), 0);
            EXPECT_LT(first_rb2(r, COIL_ACT), 0);
            continue;
        }
        const int s = first_rb2(r, COIL_ACT);
        ASSERT_GE(s, 0);
        EXPECT_EQ(loc(r.recs()[static_cast<size_t>(s)]).coil_no, code[n]);
    }
}

// The flight with nothing to grab: at full length the head slows to a quarter of its step,
// then to an eighth, a sixteenth and a thirty-second, eight frames each, and winds back; a
// punch pressed again once more than seven segments show pulls it back at once.
TEST(Pl30Head, TheFlightSlowsByHalvesOrIsPulledBackEarly)
{
    std::vector<int> ends;
    for (bool again : {false, true}) {
        SCOPED_TRACE(again);
        std::vector<u16> pad = motion({D, DF, F}, LP);
        pad.resize(16, 0);
        if (again) pad.insert(pad.end(), {LP, 0});
        MoveCase c{.what = "flight", .pad = pad, .frames = 90};
        c.setup = [](PlayerWork* p) { at(p, 900.0f); };
        std::vector<f32> xs;
        int wound = -1;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            pl_work[1].pos[1] = 2000.0f; /* nothing to grab: the opponent high above */
            Work* h = find_obj(shl30_01_main, 0);
            if (!h || chr_obj_ended(h)) return;
            if (wound >= 0) return;
            xs.push_back(h->pos[0]); /* the flight's, the frame it spends itself included */
            if (h->routine_no[1] == HEAD_WIND) wound = static_cast<int>(r.recs().size());
        };
        run_move_case(0x30, c);
        ASSERT_GT(wound, 0);
        ends.push_back(wound);
        if (again) continue;
        ASSERT_GE(xs.size(), 30u);
        std::vector<f32> d;
        for (size_t i = 1; i < xs.size(); i++) d.push_back(std::abs(xs[i] - xs[i - 1]));
        const f32 full = d[1];
        // The last 25 steps of the flight: one at a quarter, then three runs of eight.
        const size_t n = d.size();
        EXPECT_NEAR(d[n - 25], full / 4, 0.01f);
        for (int k = 0; k < 8; k++) {
            EXPECT_NEAR(d[n - 24 + k], full / 8, 0.01f);
            EXPECT_NEAR(d[n - 16 + k], full / 16, 0.01f);
            EXPECT_NEAR(d[n - 8 + k], full / 32, 0.01f);
        }
    }
    EXPECT_LT(ends[1], ends[0]) << "pulled back early";
}

// The hold: with nothing pressed the head lets go after 45 frames (the victim's throw kind 7)
// and winds back; a slam flings the victim with the code's attack and ends; a kick with
// up-forward slams as a punch would.
TEST(Pl30Head, TheHoldTheSlamsAndTheirEnds)
{
    {
        MoveCase c{.what = "hold", .pad = motion({D, DF, F}, LP), .frames = 120};
        c.setup = [](PlayerWork* p) { at(p, 300.0f); };
        int let_go = -1;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            if (let_go < 0 && pl_work[1].throw_kind == 7)
                let_go = static_cast<int>(r.recs().size()) - 1;
        };
        MoveRecorder r = run_move_case(0x30, c);
        const int g = first_rb2(r, COIL_HOLD);
        ASSERT_GE(g, 0);
        EXPECT_EQ(let_go - g, 44) << "45 frames held, the grab's own included";
        EXPECT_GE(first_rb2(r, COIL_MISS), let_go);
        EXPECT_GE(stood(r, g), 0);
    }
    struct Row {
        std::string what;
        u16 lever, button;
        u8 code, param, victim_atck;
    };
    const std::vector<Row> rows = {
        {"up punch", U, LP, 0, 0, 32},
        {"down kick", D, LK, 6, 1, 35},
        {"up-forward kick as a punch", UF, LK, 10, 0, 37},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = head_then(w.lever, w.button), .frames = 140};
        c.setup = [](PlayerWork* p) { at(p, 300.0f); };
        u8 victim_atck = 0;
        u8 param = 0xFF;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (r.last().rb[2] == COIL_ACT && param == 0xFF) param = p->param;
            if (pl_work[1].throw_kind == 1 && !victim_atck) victim_atck = pl_work[1].atck_no;
        };
        MoveRecorder r = run_move_case(0x30, c);
        const int s = first_rb2(r, COIL_ACT);
        ASSERT_GE(s, 0);
        EXPECT_EQ(loc(r.recs()[static_cast<size_t>(s)]).coil_no, w.code);
        EXPECT_EQ(param, w.param);
        EXPECT_EQ(victim_atck, w.victim_atck);
        EXPECT_GE(stood(r, s), 0) << "the slam ends";
    }
}

// The drain: seven timed steps over its 60 frames, two of vitality from the victim each, its
// drain objects on the chain and its two layers on the fighter; then the victim goes.
TEST(Pl30Head, TheDrainTakesSevenStepsAndLetsGo)
{
    MoveCase c{.what = "drain", .pad = head_then(0, LP), .frames = 140};
    c.setup = [](PlayerWork* p) { at(p, 300.0f); };
    s16 before = -1, after = -1;
    int drains = 0, layers = 0;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        const MoveRec& m = r.last();
        if (m.rb[2] == COIL_DRAIN_HP && before < 0) before = pl_work[1].vital;
        if (m.rb[2] == COIL_DRAIN_HP) {
            after = pl_work[1].vital;
            int n = 0;
            for (const Work& o : work_buff)
                n += o.routine.get() == shl30_02_main && o.param == G_DRAIN && !chr_obj_ended(&o);
            drains = std::max(drains, n);
            layers = std::max(layers, m.count(OBJ_HYPER, 3));
        }
    };
    MoveRecorder r = run_move_case(0x30, c);
    const int d = first_rb2(r, COIL_DRAIN_HP);
    ASSERT_GE(d, 0);
    EXPECT_EQ(before - after, 14);
    EXPECT_GT(drains, 0);
    EXPECT_EQ(layers, 2);
    EXPECT_GE(stood(r, d), 0);
}

// A slam ends whatever its data: without its hold marker (the impact needs it) at the end of
// the fighter's slam animation; with a flag naming record 103, or 104 and 127 past the table
// (the last record kept, the look-up counted).
TEST(Pl30Head, ASlamEndsWithoutItsMarkerAndOnFlagsPastTheTable)
{
    struct Row {
        std::string what;
        bool drop_marker;
        u8 flag;
        bool past;
    };
    for (const Row& w : {Row{"no marker", true, 0, false}, Row{"flag 103", false, 103, false},
                         Row{"flag 104", false, 104, true}, Row{"flag 127", false, 127, true}}) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = head_then(U, LP), .frames = 160};
        c.setup = [](PlayerWork* p) { at(p, 300.0f); };
        if (w.flag)
            c.data = [&](MoveData& m) {
                for (MoveFrame& f : m.find(PL30_SET_SPEC, PL30_SP_SLAM)->frames) f.flag = w.flag;
            };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            if (!w.drop_marker || r.last().rb[2] != COIL_HOLD) return;
            if (Work* m = find_obj(shl30_02_main, G_MARKER)) m->routine_no[0] = 2;
        };
        chr_past_clr();
        MoveRecorder r = run_move_case(0x30, c);
        const int s = first_rb2(r, COIL_ACT);
        ASSERT_GE(s, 0);
        EXPECT_GE(stood(r, s), 0) << "the slam ends";
        EXPECT_EQ(chr_past_cnt(false) > 0, w.past);
    }
}

// The limb: out and retracted by down and a kick; pulled back by back and a kick, the fighter
// drawn back toward where it started (as far as the screen's edge lets it); on a pool of 3,
// 2 or 0 records the pull still ends and no record outside the limb is touched.
TEST(Pl30Limb, OutRetractedAndPulledBackOnAShortPool)
{
    std::vector<u16> out = motion({D, DF, F}, LK);
    out.resize(20, 0);
    std::vector<u16> ret = out, pull = out;
    ret.insert(ret.end(), {D, static_cast<u16>(D | LK), 0});
    pull.insert(pull.end(), {B, static_cast<u16>(B | LK), 0});
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 pool;
        u8 phase;
    };
    const std::vector<Row> rows = {
        {"retracted", ret, -1, STRIKE_RET},         {"pulled back", pull, -1, STRIKE_ARRIVE},
        {"pulled, 3 free", pull, 3, STRIKE_ARRIVE}, {"pulled, 2 free", pull, 2, STRIKE_ARRIVE},
        {"pulled, 0 free", pull, 0, STRIKE_ARRIVE},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 120};
        f32 start = 0.0f;
        c.setup = [&](PlayerWork* p) {
            at(p, 600.0f);
            start = p->pos[0];
        };
        int limbs = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (w.pool >= 0 && r.recs().size() == 5) leave_free(static_cast<s16>(w.pool));
            limbs = std::max(limbs, r.last().count(OBJ_LIMB));
            (void)p;
        };
        MoveRecorder r = run_move_case(0x30, c);
        const int ph = first_rb2(r, w.phase);
        ASSERT_GE(ph, 0);
        const int e = stood(r, ph);
        ASSERT_GE(e, 0) << "the special ends";
        const f32 end = r.recs()[static_cast<size_t>(e)].pos[0];
        const f32 out_x = r.recs()[static_cast<size_t>(ph - 1)].pos[0];
        if (w.pool < 0) {
            EXPECT_GT(limbs, 4) << "the limb grew";
        }
        if (w.phase == STRIKE_ARRIVE && w.pool < 0) {
            EXPECT_LT(std::abs(end - start), std::abs(out_x - start));
        }
        if (w.pool >= 0 && w.pool < 3) {
            EXPECT_EQ(limbs, 0);
            EXPECT_FLOAT_EQ(end, start) << "no limb: it never left";
        }
        EXPECT_TRUE(fillers_untouched());
        EXPECT_EQ(r.last().count(OBJ_LIMB), 0);
    }
}

// The burrows end with their object, or at once on an empty pool: the burrow special and the
// heavy crouching kick do not wait out their counts.
TEST(Pl30Burrow, TheBurrowsEndWithTheirObjectOrAtOnce)
{
    struct Row {
        std::string what;
        bool special;
        s32 pool;
        int within;
    };
    for (const Row& w :
         {Row{"burrow", true, -1, 80}, Row{"burrow, empty pool", true, 0, 40},
          Row{"crouching kick", false, -1, 80}, Row{"crouching kick, empty pool", false, 0, 40}}) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 300};
        if (!w.special) c.pad = {D, static_cast<u16>(D | HK), D, 0};
        c.setup = [&](PlayerWork* p) {
            at(p, 600.0f);
            if (w.pool >= 0) leave_free(static_cast<s16>(w.pool));
            if (!w.special) return;
            p->sp_no = SP_BURROW;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_SPECIAL);
        };
        MoveRecorder r = run_move_case(0x30, c);
        const int e = stood(r, 1);
        ASSERT_GE(e, 0);
        EXPECT_LT(e, w.within);
    }
}

// The air dash: a new back press cuts it into a fall; left alone, touching the floor lands.
TEST(Pl30AirDash, CutByBackAndLandedOnTheFloor)
{
    for (bool back : {true, false}) {
        SCOPED_TRACE(back);
        MoveCase c{.what = "air dash", .frames = 120};
        if (back) c.pad = {0, 0, 0, 0, 0, 0, B, 0};
        c.setup = [](PlayerWork* p) {
            at(p, 600.0f);
            p->pos[1] = p->floor_y + 60.0f;
            p->posture = 2;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_AIR_DASH);
        };
        MoveRecorder r = run_move_case(0x30, c);
        int left = -1;
        for (size_t i = 0; i < r.recs().size(); i++)
            if (r.recs()[i].act != ACT_AIR_DASH) {
                left = static_cast<int>(i);
                break;
            }
        ASSERT_GE(left, 0);
        if (back) {
            EXPECT_EQ(left, 6) << "the press's own frame";
        }
        EXPECT_GE(stood(r, left), 0);
        for (const MoveRec& m : r.recs()) EXPECT_GE(m.pos[1], 0.0f);
    }
}

// The slam code by the lever word at the press, over all 16 nibbles (bit 0 back, 1 forward,
// 2 down, 3 up; the opposed pairs too, which the pad never gives), on the ground and in the
// air, the hold's phase driven directly with a kick: no lever drains the gauge, a code from
// 10 on slams as a punch.
TEST(Pl30Head, TheLeverTablesOverEveryNibble)
{
    static const u8 ground[16] = {0xFF, 4, 4, 4, 6, 6, 12, 4, 0, 2, 10, 4, 4, 4, 4, 4};
    static const u8 air[16] = {0xFF, 4, 4, 4, 8, 6, 12, 4, 0, 2, 10, 4, 4, 4, 4, 4};
    for (bool in_air : {false, true})
        for (u16 n = 0; n < 16; n++) {
            SCOPED_TRACE(std::string(in_air ? "air " : "ground ") + std::to_string(n));
            MoveCase c{.what = "lever", .cpu_sp = in_air ? SP_JCOIL : SP_COIL, .frames = 30};
            c.cpu_air = in_air;
            c.setup = [](PlayerWork* p) { at(p, 900.0f); };
            s32 ph = -1, code = -1, button = -1;
            c.each = [&](PlayerWork* p, const MoveRecorder& r) {
                if (ph >= 0 || r.last().act != ACT_SPECIAL || r.last().rb[2] < 1) return;
                p->routine_no[2] = COIL_HOLD;
                p->sw_mnow = static_cast<u16>(n << 10);
                p->sw_mnew = LK;
                pl_tbl_call(p, PLT_SP_ATCK);
                ph = p->routine_no[2];
                code = local(p)->coil_no;
                button = p->param;
            };
            run_move_case(0x30, c);
            const u8 want = in_air ? air[n] : ground[n];
            if (want == 0xFF) {
                EXPECT_EQ(ph, COIL_DRAIN_GAUGE);
                continue;
            }
            EXPECT_EQ(ph, COIL_ACT);
            EXPECT_EQ(code, want);
            EXPECT_EQ(button, want >= 10 ? SLAM_PUNCH : SLAM_KICK);
        }
}

// The chain's objects meet at their link points: each one's joint (the row's first point) on
// the next point of the one before it, for a head flown along each of the 32 rows' directions
// and through a miss's curling wind; in flight the chain lies along the line the head flies.
TEST(Pl30Head, TheSegmentsMeetAtTheLinkPointsOnEveryRow)
{
    auto pt = [](const Work* w, int i) {
        const s16* l = chr_mat<ChainArea>(const_cast<Work*>(w))->link_ofs;
        return std::pair<f32, f32>{w->pos[0] + l[i], w->pos[1] - l[i + 1]};
    };
    auto meets = [&](Work* head, int* pairs) {
        const std::vector<Work*> ch = chain_of(head);
        for (size_t i = 1; i < ch.size(); i++) {
            if (!ch[i]->disp_on || !ch[i - 1]->disp_on) continue;
            const auto a = pt(ch[i - 1], 2), b = pt(ch[i], 0);
            EXPECT_NEAR(a.first, b.first, 1e-3f) << "object " << i;
            EXPECT_NEAR(a.second, b.second, 1e-3f) << "object " << i;
            ++*pairs;
        }
        return ch;
    };
    for (int k = 0; k < 32; k++) {
        SCOPED_TRACE(k);
        MoveCase c{.what = "row", .pad = motion({D, DF, F}, LP), .frames = 40};
        c.setup = [](PlayerWork* p) { at(p, 900.0f); };
        bool set = false;
        int pairs = 0, along = 0;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            pl_work[1].pos[1] = 4000.0f; /* nothing to grab */
            Work* h = find_obj(shl30_01_main, 0);
            if (!h || chr_obj_ended(h) || h->routine_no[1] > HEAD_SLOW) return;
            if (!set) {
                set = true;
                for (Work* w : chain_of(h)) {
                    w->dir = static_cast<u8>(k * 8);
                    shl30_link_set(chr_mat<ChainArea>(w)->link_ofs, static_cast<u8>(k));
                }
                return;
            }
            const std::vector<Work*> ch = meets(h, &pairs);
            const f32 fx = h->spd[0], fy = h->spd[1]; /* the way it has flown */
            if (ch.size() < 2 || (fx == 0.0f && fy == 0.0f)) return;
            const f32 cx = ch[0]->pos[0] - ch[1]->pos[0], cy = ch[0]->pos[1] - ch[1]->pos[1];
            const f32 cosang = (fx * cx + fy * cy) / std::hypot(fx, fy) / std::hypot(cx, cy);
            EXPECT_GT(cosang, std::cos(12.0f * 3.14159265f / 180.0f));
            along++;
        };
        run_move_case(0x30, c);
        ASSERT_TRUE(set);
        EXPECT_GT(pairs, 13) << "the chain was out";
        EXPECT_GT(along, 3);
    }
    // The wind after a miss turns each object to its own direction along the curl.
    MoveCase c{.what = "wind", .pad = motion({D, DF, F}, LP), .frames = 90};
    c.setup = [](PlayerWork* p) { at(p, 900.0f); };
    int pairs = 0;
    std::vector<bool> rows(32, false);
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        pl_work[1].pos[1] = 2000.0f;
        Work* h = find_obj(shl30_01_main, 0);
        if (!h || chr_obj_ended(h) || h->routine_no[1] != HEAD_WIND) return;
        for (Work* w : meets(h, &pairs))
            if (w->disp_on) rows[shl30_frame(w->dir)] = true;
    };
    run_move_case(0x30, c);
    EXPECT_GT(pairs, 50);
    EXPECT_GT(std::count(rows.begin(), rows.end(), true), 8) << "the curl turns the chain";
}

// A segment freed during the wind and its record taken by someone else: the head stops its
// walk there, the record is left as its new owner set it, and the special still ends.
TEST(Pl30Head, AFreedSegmentRetakenDuringTheWindIsLeftAlone)
{
    MoveCase c{.what = "retaken", .pad = motion({D, DF, F}, LP), .frames = 120};
    c.setup = [](PlayerWork* p) { at(p, 900.0f); };
    Work* taken = nullptr;
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        pl_work[1].pos[1] = 2000.0f;
        Work* h = find_obj(shl30_01_main, 0);
        if (taken || !h || chr_obj_ended(h) || h->routine_no[1] != HEAD_WIND) return;
        const std::vector<Work*> ch = chain_of(h);
        ASSERT_GT(ch.size(), 8u);
        Work* before = ch[4];
        work_free(ch[5]);
        taken = work_get(before, 1, 2);
        ASSERT_NE(taken, nullptr);
        taken->routine = noop;
        taken->pos[0] = taken->pos[1] = 12345.0f;
        taken->dir = 77;
    };
    MoveRecorder r = run_move_case(0x30, c);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->routine.get(), noop);
    EXPECT_FLOAT_EQ(taken->pos[0], 12345.0f);
    EXPECT_FLOAT_EQ(taken->pos[1], 12345.0f);
    EXPECT_EQ(taken->dir, 77);
    EXPECT_EQ(taken->disp_on, 0);
    EXPECT_GE(stood(r, 1), 0) << "the special ends";
    EXPECT_EQ(r.last().count(OBJ_HEAD), 0) << "no segment left behind";
}

// A slam queued by a new press with a lever: at the impact the victim is struck and swung
// again (the fighter turned about first), unless the blow knocks it out.
TEST(Pl30Head, AQueuedSlamFollowsUnlessTheVictimIsOut)
{
    for (bool out : {false, true}) {
        SCOPED_TRACE(out);
        std::vector<u16> pad = head_then(D, LP);
        for (int i = 0; i < 40; i++) pad.push_back(static_cast<u16>(i & 1 ? D | LP : D));
        pad.push_back(0);
        MoveCase c{.what = "queued", .pad = pad, .frames = 200};
        c.setup = [](PlayerWork* p) { at(p, 300.0f); };
        int turned = -1, slams = 0;
        u8 juggle = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const MoveRec& m = r.last();
            if (out && m.rb[2] == COIL_ACT) pl_work[1].vital = 1;
            if (m.rb[2] == COIL_TURN && turned < 0) turned = static_cast<int>(r.recs().size()) - 1;
            if (m.rb[2] == COIL_ACT && r.recs().size() > 1 &&
                r.recs()[r.recs().size() - 2].rb[2] != COIL_ACT)
                slams++;
            juggle = std::max(juggle, pl_work[1].juggle);
        };
        MoveRecorder r = run_move_case(0x30, c);
        EXPECT_GE(juggle, 2) << "queued";
        EXPECT_EQ(turned >= 0, !out);
        EXPECT_EQ(slams, out ? 1 : 2);
        EXPECT_GE(stood(r, 1), 0);
    }
}

// A drain the victim mashes out of ends early, with fewer steps taken; unmashed it takes all
// seven.
TEST(Pl30Head, AVictimMashesFreeOfTheDrain)
{
    for (bool mash : {false, true}) {
        SCOPED_TRACE(mash);
        MoveCase c{.what = "mash", .pad = head_then(0, LP), .frames = 140};
        c.setup = [](PlayerWork* p) { at(p, 300.0f); };
        s16 before = -1, after = -1;
        int frames = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const bool draining = r.last().rb[2] == COIL_DRAIN_HP;
            if (draining && before < 0) before = pl_work[1].vital;
            if (!draining) return;
            after = pl_work[1].vital;
            frames++;
            if (mash)
                fh_script(1, {static_cast<u16>(frames & 1 ? IN_LP | static_cast<u16>(C_U) : 0)});
        };
        MoveRecorder r = run_move_case(0x30, c);
        ASSERT_GE(before, 0);
        if (mash) {
            EXPECT_LT(frames, 40);
            EXPECT_LT(before - after, 14);
        } else {
            EXPECT_GE(frames, 60);
            EXPECT_EQ(before - after, 14);
        }
        EXPECT_EQ(pl_work[1].throw_kind, 7);
        EXPECT_GE(stood(r, first_rb2(r, COIL_DRAIN_HP)), 0);
    }
}

// The ground hyper's flash refused when no record is left, the reserve included: the move ends
// at once; with records it flashes; either way the start pays its level.
TEST(Pl30Commands, ARefusedGroundHyperEndsPaid)
{
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        MoveCase c{.what = "refused", .cpu_sp = SP_DESTROYER, .frames = 60};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            at(p, 500.0f);
        };
        int hyper = 0, objs = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            objs = std::max(objs, r.last().count(OBJ_HYPER));
            if (r.last().act != ACT_HYPER) return;
            if (++hyper == 1 && empty) take_all();
        };
        run_move_case(0x30, c);
        ASSERT_GT(hyper, 0);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid, the flash made or not";
        EXPECT_EQ(hyper < 40, empty) << "ended at the refused flash";
        EXPECT_EQ(objs > 0, !empty);
    }
}
} // namespace home
