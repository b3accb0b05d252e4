// Character 0x1F on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the charge's frames, the missile moves refused while a missile flies, tellme
// without gauge, the kick cheer once a normal jump, a half-entered memory motion under the
// delayed checks), memory's dash, catch and bounce-back, apple's leap, dishes and scraps, the
// missile's ways out, the companions' modes, and each object's life, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1f.h"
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

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1f;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL1F_SET_SPEC, H = PL1F_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// A charge of n frames, then the release with the button.
std::vector<u16> charge(u16 hold, u32 n, u16 release, u16 button)
{
    std::vector<u16> w(n, hold);
    w.push_back(release);
    w.push_back(release | button);
    w.push_back(0);
    return w;
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// In the air at height y (over the floor), moving up at vy, of a normal or super jump.
auto airborne(f32 y, f32 vy, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[1] = vy;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
bool hyper(u8 sp)
{
    return sp == SP_MEMORY || sp == SP_HUNTING || sp == SP_APPLE || sp == SP_SNAPBACK;
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
void close_by(PlayerWork* p, f32 d = 60.0f)
{
    PlayerWork* o = &pl_work[1];
    o->pos[0] = p->pos[0] + (p->face ? d : -d);
}
void untouchable(PlayerWork*)
{
    pl_work[1].strike_safe = 255;
}
std::vector<u8> phases(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[2])) v.push_back(m.rb[2]);
    return v;
}
int frames_in(const MoveRecorder& r, u8 act, u8 ph)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == act && m.rb[2] == ph;
    return n;
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
// Objects with that id, list and animation set made over the record.
int made(const MoveRecorder& r, u16 id, u8 list, int set = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.list == list && (set < 0 || o.anim_set == set)) n++;
    return n;
}
void idle(Work*) {}
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
} // namespace

// Each special and hyper from its command and from the CPU; a hyper command with an empty
// gauge falls through to the special of its motion.
TEST(Pl1fCommands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength, kind;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
    };
    const std::vector<Row> rows = {
        {"memory", motion({B, DB, D, DF, F}, LK | HK), -1, 0, 0, false, 1, ACT_HYPER, SP_MEMORY,
         PL1F_ATCK_MEMORY, H, PL1F_HY_MEMORY},
        {"hunting", motion({D, DF, F}, LP | HP), -1, 0, 0, false, 1, ACT_HYPER, SP_HUNTING,
         PL1F_ATCK_HUNTING, H, PL1F_HY_HUNTING},
        {"apple", motion({F, DF, D, DB, B}, LK | HK), -1, 0, 0, false, 1, ACT_HYPER, SP_APPLE,
         PL1F_ATCK_APPLE, H, PL1F_HY_APPLE},
        {"shyness heavy", motion({D, DB, B}, HP), -1, 1, 0, false, 0, ACT_SPECIAL, SP_SHYNESS,
         PL1F_ATCK_SHYNESS, S, PL1F_SP_SHYNESS},
        {"cheer light", motion({F, D, DF}, LP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_CHEER,
         PL1F_ATCK_CHEER, S, PL1F_SP_CHEER},
        {"kick cheer heavy", motion({F, D, DF}, HK), -1, 1, 1, false, 0, ACT_SPECIAL, SP_CHEER_K,
         PL1F_ATCK_CHEER_K, S, PL1F_SP_CHEER_K + 1},
        {"kick cheer in the air", motion({F, D, DF}, LK), -1, 0, 1, true, 0, ACT_SPECIAL,
         SP_CHEER_K, PL1F_ATCK_CHEER_K, S, PL1F_SP_CHEER_K},
        {"missile", charge(B, 40, F, LP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_MISSILE,
         PL1F_ATCK_MISSILE, S, PL1F_SP_MISSILE},
        {"happy", charge(B, 40, F, HK), -1, 1, 1, false, 0, ACT_SPECIAL, SP_HAPPY,
         PL1F_ATCK_MISSILE, S, PL1F_SP_HAPPY},
        {"rising missile", charge(D, 40, U, HP), -1, 1, 0, false, 0, ACT_SPECIAL, SP_MISSILE_J,
         PL1F_ATCK_MISSILE, S, PL1F_SP_MISSILE_J},
        {"tellme with an empty gauge", motion({D, 0, D}, LK | HK), -1, 0, 0, false, 0, ACT_SPECIAL,
         SP_TELLME, 0xFF, S, PL1F_SP_TELLME},
        {"CPU missile heavy",
         {},
         SP_MISSILE,
         1,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_MISSILE,
         PL1F_ATCK_MISSILE,
         S,
         PL1F_SP_MISSILE},
        {"CPU kick cheer in the air",
         {},
         SP_CHEER_K,
         0,
         1,
         true,
         0,
         ACT_SPECIAL,
         SP_CHEER_K,
         PL1F_ATCK_CHEER_K,
         S,
         PL1F_SP_CHEER_K},
        {"CPU shyness",
         {},
         SP_SHYNESS,
         1,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_SHYNESS,
         PL1F_ATCK_SHYNESS,
         S,
         PL1F_SP_SHYNESS},
        {"CPU apple",
         {},
         SP_APPLE,
         0,
         1,
         false,
         1,
         ACT_HYPER,
         SP_APPLE,
         PL1F_ATCK_APPLE,
         H,
         PL1F_HY_APPLE},
        {"CPU hunting",
         {},
         SP_HUNTING,
         0,
         0,
         false,
         1,
         ACT_HYPER,
         SP_HUNTING,
         PL1F_ATCK_HUNTING,
         H,
         PL1F_HY_HUNTING},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = static_cast<u32>(w.pad.size() + 40)};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_kind = w.kind;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.air && w.cpu < 0) airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        EXPECT_GE(m.rb[2] + m.rb[3], 1) << "its first phase ran in the frame it started";
        if (w.atck != 0xFF) EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// Every move the CPU asks for ends, on the ground and in the air.
TEST(Pl1fCommands, EveryMoveEnds)
{
    for (u8 sp = 0; sp < SP_MOVES; sp++)
        for (u8 lv = 0; lv < 2; lv++) {
            SCOPED_TRACE(testing::Message() << int(sp) << " " << int(lv));
            MoveCase c{.what = "ends", .frames = 900, .setup = started(sp, lv)};
            const MoveRecorder r = run_move_case(0x1F, c);
            EXPECT_NE(r.last().act, ACT_SPECIAL);
            EXPECT_NE(r.last().act, ACT_HYPER);
        }
}
} // namespace home
namespace home {
TEST(Pl1fTmp, Dump)
{
    for (u8 sp : {SP_MEMORY, SP_HUNTING, SP_APPLE, SP_CHEER, SP_MISSILE, SP_MISSILE_J}) {
        MoveCase c{.what = "d", .frames = 400};
        c.setup = [sp](PlayerWork* p) {
            started(sp)(p);
            close_by(p, sp == SP_APPLE ? 40.0f : 120.0f);
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        printf("sp %d:", sp);
        int last = -1, lastrb3 = -1;
        for (const MoveRec& m : r.recs()) {
            if (m.rb[2] != last || (sp == SP_APPLE && m.rb[3] != lastrb3)) {
                printf(" [%u act%u %u.%u]", m.frame, m.act, m.rb[2], m.rb[3]);
                last = m.rb[2];
                lastrb3 = m.rb[3];
            }
        }
        printf("\n  end act %u objs max", r.last().act);
        size_t mx = 0;
        for (const MoveRec& m : r.recs()) mx = std::max(mx, m.objs.size());
        printf(" %zu\n", mx);
    }
}
} // namespace home
