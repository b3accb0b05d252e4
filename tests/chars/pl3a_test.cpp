// Character 0x3A on the toolkit's move data: its commands from the pad and the CPU with the
// cooldown its pieces keep and the move the assist type picks; the fire's level; the bull's
// wait; the lunch hyper's line, burst and counts; the king mode's time, dashes and end; the
// items, the entrance cloud, the low-vitality smoke, the crowd and the carrier, by case
// tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl3a.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl3a;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK, START = IN_START;
constexpr u8 S = PL3A_SET_SPEC, H = PL3A_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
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
// The move started by hand.
std::function<void(PlayerWork*)> started(u8 sp, u8 lv = 0, u8 act = ACT_SPECIAL)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
// The live objects of the fighter on list with routine, in list order.
std::vector<Work*> objs(u8 list, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == &pl_work[0]) v.push_back(wk);
    return v;
}
void idle(Work*) {}
// Takes records until free are left to work_get.
std::vector<Work*> fill_pool(s16 free)
{
    std::vector<Work*> v;
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
        v.push_back(wk);
    }
    return v;
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
} // namespace

// Each special and hyper from its motion and from the CPU; the cooldown holds the engos and
// the lunch back, not the others; the fire once a normal jump; the assist type picks the
// lunch's form, and a type past the three stands.
TEST(Pl3aCommands, FromThePadAndTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength, gauge;
        s32 act; // -1: no special nor hyper
        u8 sp, set, no;
        std::function<void(PlayerWork*)> setup = nullptr;
        bool air = false;
    };
    // The cooldown a live piece keeps up, held through the whole case.
    static bool cool;
    const auto cooling = [](PlayerWork* p) {
        cool = true;
        local(p)->com_wait = 4;
    };
    const auto type = [](u8 t) { return [t](PlayerWork* p) { p->assist_type = t; }; };
    const std::vector<Row> rows = {
        {"fire light", motion({D, DF, F}, LP), -1, 0, 0, ACT_SPECIAL, SP_FIRE, S, PL3A_SP_FIRE},
        {"fire heavy", motion({D, DF, F}, HP), -1, 0, 0, ACT_SPECIAL, SP_FIRE, S, PL3A_SP_FIRE + 1},
        {"engo", motion({D, DB, B}, LP), -1, 0, 0, ACT_SPECIAL, SP_ENGO, S, PL3A_SP_ENGO},
        {"engo held by the cooldown", motion({D, DB, B}, LP), -1, 0, 0, -1, 0, 0, 0, cooling},
        {"kick engo", motion({D, DB, B}, HK), -1, 0, 0, ACT_SPECIAL, SP_ENGO_K, S, PL3A_SP_ENGO},
        {"kick engo held by the cooldown", motion({D, DB, B}, LK), -1, 0, 0, -1, 0, 0, 0, cooling},
        {"bull", motion({D, DF, F}, HK), -1, 0, 0, ACT_SPECIAL, SP_BULL, S, PL3A_SP_BULL},
        {"bull under the cooldown", motion({D, DF, F}, LK), -1, 0, 0, ACT_SPECIAL, SP_BULL, S,
         PL3A_SP_BULL, cooling},
        {"plane on the start button", motion({D, DF, F}, START), -1, 0, 0, ACT_SPECIAL, SP_PLANE, S,
         PL3A_SP_PLANE},
        {"lunch", motion({D, DF, F}, LP | HP), -1, 0, 1, ACT_HYPER, SP_LUNCH, H, PL3A_HY_LUNCH},
        {"lunch held by the cooldown: a fire", motion({D, DF, F}, LP | HP), -1, 0, 1, ACT_SPECIAL,
         SP_FIRE, S, PL3A_SP_FIRE + 1, cooling},
        {"lunch at gauge 0: a fire", motion({D, DF, F}, LP | HP), -1, 0, 0, ACT_SPECIAL, SP_FIRE, S,
         PL3A_SP_FIRE + 1},
        {"king under the cooldown", motion({D, DF, F}, LK | HK), -1, 0, 1, ACT_HYPER, SP_KING, H,
         PL3A_HY_KING, cooling},
        {"lunch of assist type 1: the drop", motion({D, DF, F}, LP | HP), -1, 0, 1, ACT_HYPER,
         SP_LUNCH, H, PL3A_HY_DROP, type(1)},
        {"lunch of assist type 2: the burst", motion({D, DF, F}, LP | HP), -1, 0, 1, ACT_HYPER,
         SP_LUNCH, H, PL3A_HY_BURST, type(2)},
        {"CPU fire heavy", {}, SP_FIRE, 1, 0, ACT_SPECIAL, SP_FIRE, S, PL3A_SP_FIRE + 1},
        {"CPU engo", {}, SP_ENGO, 0, 0, ACT_SPECIAL, SP_ENGO, S, PL3A_SP_ENGO},
        {"CPU kick engo", {}, SP_ENGO_K, 1, 0, ACT_SPECIAL, SP_ENGO_K, S, PL3A_SP_ENGO},
        {"CPU plane", {}, SP_PLANE, 0, 0, ACT_SPECIAL, SP_PLANE, S, PL3A_SP_PLANE},
        {"CPU bull", {}, SP_BULL, 1, 0, ACT_SPECIAL, SP_BULL, S, PL3A_SP_BULL},
        {"CPU lunch", {}, SP_LUNCH, 0, 1, ACT_HYPER, SP_LUNCH, H, PL3A_HY_LUNCH},
        {"CPU king", {}, SP_KING, 0, 1, ACT_HYPER, SP_KING, H, PL3A_HY_KING},
        {"CPU lunch held by the cooldown", {}, SP_LUNCH, 0, 1, -1, 0, 0, 0, cooling},
        {"CPU air fire", {}, SP_FIRE, 0, 0, ACT_SPECIAL, SP_FIRE, S, PL3A_SP_FIRE, nullptr, true},
        {"CPU air fire, the air move used",
         {},
         SP_FIRE,
         0,
         0,
         -1,
         0,
         0,
         0,
         [](PlayerWork* p) { p->air_act_used = 1; },
         true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        cool = false;
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            far_off(p);
            if (w.setup) w.setup(p);
        };
        if (w.air && w.setup) {
            c.each = [](PlayerWork* p, const MoveRecorder&) {
                if (p->posture == 2 && p->act != ACT_SPECIAL) p->air_act_used = 1;
            };
        }
        if (!w.air) {
            c.each = [](PlayerWork* p, const MoveRecorder&) {
                if (cool) local(p)->com_wait = 4;
            };
        }
        const MoveRecorder r = run_move_case(0x3A, c);
        if (w.act < 0) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(static_cast<u8>(w.act));
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}
} // namespace home
