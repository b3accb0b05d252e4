// Character 0x11 on the toolkit's move data: its commands from the pad and the CPU with their
// out bytes, the stars charge, the counter and its throw, the rushes, the grenade, the heal,
// the volley and the tyrant, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl11.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl11;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 hold = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(hold);
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
auto started(u8 sp, u8 lv = 0)
{
    return [sp, lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, (sp >= SP_HSTARS && sp <= SP_ROCKET) ? ACT_HYPER : ACT_SPECIAL);
    };
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
int made(const MoveRecorder& r, u16 id, int param = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.list == 1 && (param < 0 || o.param == param)) n++;
    return n;
}
void no_special(const MoveRecorder& r)
{
    EXPECT_LT(r.first_act(ACT_SPECIAL), 0);
    EXPECT_LT(r.first_act(ACT_HYPER), 0);
}
} // namespace

TEST(Pl11Commands, FromThePadAndTheCpu)
{
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and the light kick: the cerberus",
         .pad = motion({D, DF, F}, LK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_CERBERUS},
        {.what = "quarter circle forward and the heavy kick: the crow",
         .pad = motion({D, DF, F}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_CROW},
        {.what = "quarter circle back and a kick: the zombie",
         .pad = motion({D, DB, B}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_ZOMBIE,
         .sw_lv = 1},
        {.what = "half circle back and a punch: the counter",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_RETURN},
        {.what = "forward, down, down-forward and a punch: the grenade",
         .pad = motion({F, D, DF}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_GRENADE,
         .sw_lv = 1},
        {.what = "quarter circle forward and the light punch: the rush at once",
         .pad = motion({D, DF, F}, LP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_STARS,
         .sw_lv = 0},
        {.what = "quarter circle forward and both punches: the hyper rush",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_HSTARS,
         .setup = gauge(1)},
        {.what = "quarter circle back and both kicks: the tyrant",
         .pad = motion({D, DB, B}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_TYRANT,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both kicks: the volley",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_ROCKET,
         .setup = gauge(1)},
        {.what = "the volley without gauge: the cerberus, checked before the crow",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_CERBERUS,
         .setup = gauge(0)},
        {.what = "a second zombie while one is out: refused",
         .pad = motion({D, DB, B}, HK),
         .frames = 10,
         .setup = [](PlayerWork* p) { local(p)->zombie_out = 1; },
         .check = no_special},
        {.what = "a second cerberus while one is out: refused",
         .pad = motion({D, DF, F}, LK),
         .frames = 10,
         .setup = [](PlayerWork* p) { local(p)->cerberus_out = 1; },
         .check = no_special},
        {.what = "a second crow while one is out: refused",
         .pad = motion({D, DF, F}, HK),
         .frames = 10,
         .setup = [](PlayerWork* p) { local(p)->crow_out = 1; },
         .check = no_special},
        {.what = "a second tyrant while one is out: the volley's row is not its command",
         .pad = motion({D, DB, B}, LK | HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_ZOMBIE,
         .setup =
             [](PlayerWork* p) {
                 vs_sys_work.gauge_lv[0] = 1;
                 local(p)->tyrant_out = 1;
             }},
        {.what = "the CPU asks for the counter",
         .cpu_sp = SP_RETURN,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
        {.what = "the CPU asks for the volley",
         .cpu_sp = SP_ROCKET,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
    };
    run_move_cases(0x11, cases);
}

// The heavy rush command only charges: the chain goes on into the heavy punch. Held, the
// charge takes a level a 101 frames, up to 48; the release starts the rush with its level,
// unless a special may not start then; a hyper command drops the charge.
TEST(Pl11Stars, TheChargeByTheHeavyPunch)
{
    {
        MoveCase c{.what = "the heavy command",
                   .pad = motion({D, DF, F}, HP, 3, HP),
                   .frames = 8,
                   .check = [](const MoveRecorder& r) {
                       EXPECT_EQ(loc(r.last()).charge_on, 1);
                       EXPECT_EQ(r.last().act, ACT_NML_ATCK) << "the chain went on";
                       EXPECT_LT(r.first_act(ACT_SPECIAL), 0);
                   }};
        run_move_case(0x11, c);
    }
    struct Row {
        const char* what;
        u32 held;  // frames the heavy punch is down with the charge under way
        s8 lv0;    // the level before
        s8 lv;     // the level at the release
        bool hurt; // in the damage mode at the release
    };
    const Row rows[] = {
        {"released at once", 1, 0, 0, false},
        {"held 100 frames", 100, 0, 0, false},
        {"held 101 frames: one level", 101, 0, 1, false},
        {"held 202 frames: two levels", 202, 0, 2, false},
        {"at 48 the level stays", 202, 47, 48, false},
        {"released in the damage mode: lost", 30, 0, 0, true},
    };
    /* The button is down first while the heavy punch it starts plays out; the charge is
       made pending once the fighter stands. */
    constexpr u32 PRE = 40;
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad(PRE + w.held, HP);
        pad.push_back(0);
        s8 lv = -1;
        int rush_at = -1;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = static_cast<u32>(pad.size() + 10),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       Local* l = local(p);
                       if (r.recs().size() == PRE) {
                           ASSERT_EQ(p->act, 0);
                           l->charge_on = 1;
                           l->charge_lv = w.lv0;
                       }
                       if (w.hurt && l->charge_on && r.recs().size() + 1 == pad.size())
                           p->routine_no[1] = 3;
                       if (rush_at < 0 && r.last().act == ACT_SPECIAL) {
                           rush_at = static_cast<int>(r.recs().size()) - 1;
                           lv = l->charge_lv;
                       }
                       if (l->charge_on) EXPECT_LE(l->charge_cnt, CHARGE_FRAMES);
                   }};
        const MoveRecorder r = run_move_case(0x11, c);
        EXPECT_EQ(loc(r.last()).charge_on, 0);
        if (w.hurt) {
            EXPECT_LT(rush_at, 0);
            continue;
        }
        EXPECT_EQ(rush_at, static_cast<int>(PRE + w.held)) << "on the release";
        EXPECT_EQ(lv, w.lv);
        EXPECT_EQ(r.recs()[rush_at].sw_lv, 1) << "heavy";
    }
    {
        MoveCase c{.what = "a hyper command during the charge drops it",
                   .pad =
                       [] {
                           std::vector<u16> w = motion({D, DF, F}, HP, 3, HP);
                           for (u16 l : {D, DF, F}) w.insert(w.end(), {u16(l | HP), u16(l | HP)});
                           w.back() |= LK | HK;
                           w.insert(w.end(), 10, 0);
                           return w;
                       }(),
                   .frames = 30,
                   .setup = gauge(1),
                   .check =
                       [](const MoveRecorder& r) {
                           const int h = r.first_act(ACT_HYPER);
                           ASSERT_GE(h, 0);
                           EXPECT_EQ(loc(r.recs()[h]).charge_on, 0);
                           EXPECT_LT(r.first_act(ACT_SPECIAL), 0) << "no rush at the release";
                       }};
        run_move_case(0x11, c);
    }
}
} // namespace home
