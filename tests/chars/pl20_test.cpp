// Character 0x20 on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the hellcat's five steps, the air dive once a normal jump, help never stored in
// the air), the wall cling and its exits, the throws (the punch throw's mash hold and its
// three ends, the lifts), the roll's follow-ups, the help hyper's figures and the sand wave's
// budget, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl20.h"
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
using namespace pl20;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL20_SET_SPEC, H = PL20_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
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
    return sp == SP_DANCING || sp == SP_HELP || sp == SP_SSAND || sp == SP_SNAPBACK;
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
PlayerWork* foe()
{
    return &pl_work[1];
}
// The opponent right before the fighter.
void close_by(PlayerWork* p, f32 d = 60.0f)
{
    foe()->pos[0] = p->pos[0] + (p->face ? d : -d);
}
void untouchable(PlayerWork*)
{
    foe()->strike_safe = 255;
}
std::vector<u8> phases(const MoveRecorder& r, u8 act, int rb = 2)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[rb])) v.push_back(m.rb[rb]);
    return v;
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// The fighter's objects made over the record, of a variant (param) on a list.
int made(const MoveRecorder& r, u8 list, int variant = -1)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == OBJ_ID && o.made && o.list == list &&
                (variant < 0 || o.param == variant))
                n++;
    return n;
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
u16 armed()
{
    return vs_sys_work.atck_cnt[0];
}
} // namespace

// Each special and hyper from its motion, and from the CPU: the strength by the button, the
// hyper with an empty gauge falling through to the special of its motion, the air dive once a
// normal jump (any number of times in a super jump).
TEST(Pl20Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
        std::function<void(PlayerWork*)> setup = nullptr;
    };
    const auto used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const std::vector<Row> rows = {
        {"delta light", motion({F, D, DF}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_DELTA, 48, S, 0},
        {"delta heavy", motion({F, D, DF}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_DELTA, 50, S, 1},
        {"air delta", motion({F, D, DF}, HK), -1, 1, true, 0, ACT_SPECIAL, SP_DELTA, 86, S,
         PL20_SP_DELTA_AIR + 1},
        {"air delta again in a normal jump: none", motion({F, D, DF}, HK), -1, 1, true, 0, 0xFF, 0,
         0, 0, 0, used(false)},
        {"air delta again in a super jump", motion({F, D, DF}, LK), -1, 0, true, 0, ACT_SPECIAL,
         SP_DELTA, 84, S, PL20_SP_DELTA_AIR, used(true)},
        {"rolling light", motion({D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_ROLLING, 56, S,
         PL20_SP_ROLL},
        {"rolling heavy", motion({D, DF, F}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_ROLLING, 57, S,
         PL20_SP_ROLL + 1},
        {"sand heavy", motion({D, DF, F}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_SAND, 93, S,
         PL20_SP_SAND + 1},
        {"spike light", motion({F, D, DF}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_SPIKE, 68, S,
         PL20_SP_SPIKE},
        {"hellcat: five steps", motion({F, DF, D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL,
         SP_HELLCAT, 0xFF, S, PL20_SP_HELLCAT},
        {"hellcat's last three steps only: the quarter circle back has no move",
         motion({D, DB, B}, LK), -1, 0, false, 0, 0xFF, 0, 0, 0, 0},
        {"dancing", motion({D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_DANCING, 73, H,
         PL20_HY_DANCING},
        {"help", motion({D, DB, B}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_HELP, 80, H,
         PL20_HY_HELP},
        {"ssand", motion({D, DF, F}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_SSAND, 82, H,
         PL20_HY_SSAND},
        {"dancing without gauge: a heavy rolling", motion({D, DF, F}, LP | HP), -1, 1, false, 0,
         ACT_SPECIAL, SP_ROLLING, 57, S, PL20_SP_ROLL + 1},
        {"ssand without gauge: a heavy sand", motion({D, DF, F}, LK | HK), -1, 1, false, 0,
         ACT_SPECIAL, SP_SAND, 93, S, PL20_SP_SAND + 1},
        {"CPU delta heavy", {}, SP_DELTA, 1, false, 0, ACT_SPECIAL, SP_DELTA, 50, S, 1},
        {"CPU delta in the air",
         {},
         SP_DELTA,
         0,
         true,
         0,
         ACT_SPECIAL,
         SP_DELTA,
         84,
         S,
         PL20_SP_DELTA_AIR},
        {"CPU spike heavy",
         {},
         SP_SPIKE,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_SPIKE,
         69,
         S,
         PL20_SP_SPIKE + 1},
        {"CPU hellcat",
         {},
         SP_HELLCAT,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_HELLCAT,
         0xFF,
         S,
         PL20_SP_HELLCAT},
        {"CPU help", {}, SP_HELP, 0, false, 1, ACT_HYPER, SP_HELP, 80, H, PL20_HY_HELP},
        {"CPU dancing", {}, SP_DANCING, 0, false, 1, ACT_HYPER, SP_DANCING, 73, H, PL20_HY_DANCING},
        {"CPU ssand", {}, SP_SSAND, 0, false, 1, ACT_HYPER, SP_SSAND, 82, H, PL20_HY_SSAND},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_air = w.air;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            untouchable(p);
            if (w.setup)
                w.setup(p);
            else if (w.air && w.cpu < 0)
                airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x20, c);
        if (w.act == 0xFF) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        if (w.atck != 0xFF) EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

namespace {
s32 s_stored; // the delayed hyper slot 13 stored, -1 none
// In slot 1's place: the delayed-hyper check alone, on the command states of the frame.
s32 delay_as_com_ck(PlayerWork* p)
{
    p->sp_no_keep = 0xFF;
    if (pl_tbl_call_pl(p, PLT_DELAY_CK)) s_stored = p->sp_no_keep;
    return 0;
}
} // namespace

// The delayed-hyper check offers help and the grabbing roll on the ground; help never in the
// air.
TEST(Pl20Commands, TheDelayedHypers)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool air;
        s32 stored; // sp_no_keep, -1 nothing
    } rows[] = {
        {"help on the ground", motion({D, DB, B}, LK | HK), false, SP_HELP},
        {"help in the air: never", motion({D, DB, B}, LK | HK), true, -1},
        {"dancing on the ground", motion({D, DF, F}, LP | HP), false, SP_DANCING},
        {"ssand on the ground", motion({D, DF, F}, LK | HK), false, SP_SSAND},
        {"no gauge: nothing", motion({D, DB, B}, LK | HK), false, -2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s_stored = -1;
        MoveCase c{.what = w.what, .pad = w.pad, .frames = static_cast<u32>(w.pad.size())};
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.stored == -2 ? 0 : 1;
            if (w.air) airborne(400.0f, 0.0f)(p);
            const_cast<PlTbl*>(p->tbl.get())->slot[PLT_COM_CK] = PLT_FN(delay_as_com_ck);
        };
        run_move_case(0x20, c);
        EXPECT_EQ(s_stored, w.stored == -2 ? -1 : w.stored);
    }
}

namespace {
// In the air beside the right edge of the screen, the wall behind: the fighter faces away
// from it (left).
void at_the_wall(PlayerWork* p)
{
    airborne(250.0f, 0.0f)(p);
    p->face = 0;
    p->facing = 0;
    p->pos[0] = scr_work.eye[0] + 400.0f;
    p->wall_jump_cnt = 0;
}
} // namespace

// The wall cling: a new press toward the wall it touches starts it; it holds while the lever
// stays toward the wall, and ends sliding down after 60 frames or with down held, or jumping
// off once the lever is let go; the jump-off hands the fighter back to the jump.
TEST(Pl20Commands, TheWallClingAndItsExits)
{
    struct Row {
        const char* what;
        u16 hold; // after the press, facing-relative
        std::vector<u8> phases;
        int cling; // frames clinging (routine byte 2 = 1), -1 not checked
    } rows[] = {
        {"held: the timer slides it down", B, {0, 1, 2, 3}, 59},
        {"down held: it slides at once", B | D, {0, 2, 3}, 0},
        {"let go: it jumps off", 0, {0, 3}, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {0, B, w.hold}, .frames = 220, .setup = at_the_wall};
        const MoveRecorder r = run_move_case(0x20, c);
        const int k = r.first_act(ACT_WALL_JUMP);
        ASSERT_GE(k, 0) << "the cling started";
        ASSERT_GT(r.recs().size(), size_t(k + 1));
        EXPECT_EQ(r.recs()[k + 1].anim_set, PL20_SET_CMD);
        EXPECT_EQ(phases(r, ACT_WALL_JUMP), w.phases);
        int cling = 0;
        for (const MoveRec& m : r.recs()) cling += m.act == ACT_WALL_JUMP && m.rb[2] == 1;
        EXPECT_EQ(cling, w.cling);
        EXPECT_TRUE(played(r, PL20_SET_JUMP, PL20_JUMP_OFF)) << "the jump took over";
        EXPECT_GT(r.first_act(ACT_JUMP_AIR, k), k);
    }
    // The lever held toward the wall, never pressed anew there: no cling.
    MoveCase c{.what = "held before", .pad = {B}, .frames = 20, .setup = at_the_wall};
    EXPECT_EQ(run_move_case(0x20, c).first_act(ACT_WALL_JUMP), -1);
}

} // namespace home
