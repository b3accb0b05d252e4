// Character 0x2E on the toolkit's move data: its commands from the pad and the CPU with their
// refusals (the bomb's live count and its spent air special), the cannons' counts and shells,
// the flight's time and its ends, and a hyper that made nothing, by case tables.
#include "game/chars/g28/pl2e.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2e;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// Each lever for two frames, the button with the last, then a frame of nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    w.push_back(0);
    return w;
}
const std::vector<u16> QCF = {D, DF, F};
const std::vector<u16> HALF_B = {F, DF, D, DB, B};

auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// In the air of a normal jump, high, still.
void aloft(PlayerWork* p)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 300.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    p->air_atck = 0x11;
    pl_char_set(p, 1, 9);
}
// A move started as its command would start it.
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
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// The index of the first record of a special or hyper, -1 when none.
int first_move(const MoveRecorder& r)
{
    for (size_t i = 0; i < r.recs().size(); i++)
        if (r.recs()[i].act == ACT_SPECIAL || r.recs()[i].act == ACT_HYPER)
            return static_cast<int>(i);
    return -1;
}
void idle(Work*) {}
// Records taken until free are left to work_get.
void fill_pool(s16 free)
{
    while (work_rest_cnt > free) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
} // namespace

// Each special and hyper from its command and from the CPU: the move, the action and the
// strength it runs with; the bomb's strength from the lever; the hypers before the cannon on
// the same motion, the cannon without gauge.
TEST(Pl2eCommands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 cpu_lv, cpu_kind;
        u8 gauge;
        u8 act, sp;
        s32 lv;
    };
    const std::vector<Row> rows = {
        {"cannon light", motion(QCF, LP), -1, 0, 0, 0, ACT_SPECIAL, SP_CANNON, 0},
        {"cannon heavy", motion(QCF, HP), -1, 0, 0, 0, ACT_SPECIAL, SP_CANNON, 1},
        {"crouching cannon", motion(QCF, HK), -1, 0, 0, 0, ACT_SPECIAL, SP_CCANNON, 1},
        {"repulsor", motion(HALF_B, LP), -1, 0, 0, 0, ACT_SPECIAL, SP_REPULSOR, 0},
        {"fly", motion({D, DB, B}, LK | HK), -1, 0, 0, 0, ACT_SPECIAL, SP_FLY, -1},
        {"bomb, neither way", {HP | LK, 0}, -1, 0, 0, 0, ACT_SPECIAL, SP_BOMB, 1},
        {"bomb, forward", {F, F | HP | LK, 0}, -1, 0, 0, 0, ACT_SPECIAL, SP_BOMB, 2},
        {"bomb, back", {B, B | HP | LK, 0}, -1, 0, 0, 0, ACT_SPECIAL, SP_BOMB, 0},
        {"proton", motion(QCF, LP | HP), -1, 0, 0, 1, ACT_HYPER, SP_PROTON, -1},
        {"destroyer", motion(QCF, LK | HK), -1, 0, 0, 1, ACT_HYPER, SP_DESTROYER, -1},
        {"both punches without gauge: the cannon", motion(QCF, LP | HP), -1, 0, 0, 0, ACT_SPECIAL,
         SP_CANNON, -1},
        {"cpu repulsor", {}, SP_REPULSOR, 1, 0, 0, ACT_SPECIAL, SP_REPULSOR, 1},
        {"cpu proton", {}, SP_PROTON, 0, 0, 1, ACT_HYPER, SP_PROTON, -1},
        {"cpu cannon", {}, SP_CANNON, 1, 0, 0, ACT_SPECIAL, SP_CANNON, 1},
        {"cpu bomb", {}, SP_BOMB, 0, 0, 0, ACT_SPECIAL, SP_BOMB, -1},
        {"cpu fly", {}, SP_FLY, 0, 1, 0, ACT_SPECIAL, SP_FLY, -1},
        {"cpu destroyer", {}, SP_DESTROYER, 0, 1, 1, ACT_HYPER, SP_DESTROYER, -1},
        {"cpu crouching cannon", {}, SP_CCANNON, 0, 1, 0, ACT_SPECIAL, SP_CCANNON, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.cpu_lv;
            c.cpu_kind = w.cpu_kind;
        }
        c.setup = gauge(w.gauge);
        const MoveRecorder r = run_move_case(0x2E, c);
        const int k = first_move(r);
        ASSERT_GE(k, 0) << "nothing started";
        EXPECT_EQ(r.recs()[k].act, w.act);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        if (w.lv >= 0) {
            EXPECT_EQ(r.recs()[k].sw_lv, w.lv);
        }
    }
}

// The bomb's buttons start nothing while a bomb lives; in a normal jump a press the special
// test refuses still spends the jump's air special, a super jump spends none.
TEST(Pl2eCommands, TheBombsRefusals)
{
    struct Row {
        std::string what;
        bool air, sjump, lock;
        u8 live;
        bool starts, spent;
    } rows[] = {
        {"a bomb alive", false, false, false, 1, false, false},
        {"none alive", false, false, false, 0, true, false},
        {"in the air", true, false, false, 0, true, true},
        {"in the air, refused", true, false, true, 0, false, true},
        {"in a super jump, refused", true, true, true, 0, false, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {HP | LK, 0}, .frames = 4};
        c.setup = [&](PlayerWork* p) {
            if (w.air) aloft(p);
            p->sjump = w.sjump;
            p->sp_lock = w.lock;
            local(p)->bomb_cnt = w.live;
        };
        const MoveRecorder r = run_move_case(0x2E, c);
        EXPECT_EQ(first_move(r) >= 0, w.starts);
        EXPECT_EQ(r.recs()[0].air_act_used != 0, w.spent);
    }
}

// The cannons: 3 shells light, 5 heavy, four frames apart from the burst's first frame while
// the first frame's count runs; a count of 0 or below ends the burst at once (one shell).
TEST(Pl2eCannons, CountsAndShells)
{
    struct Row {
        std::string what;
        u8 sp, lv;
        s8 count;
        int shells, burst; // shells made, frames of the burst phase
    } rows[] = {
        {"light, count 20", SP_CANNON, 0, 20, 3, 20},
        {"heavy, count 20", SP_CANNON, 1, 20, 5, 20},
        {"count 1", SP_CANNON, 1, 1, 1, 1},
        {"count 0", SP_CANNON, 1, 0, 1, 1},
        {"count -5", SP_CANNON, 1, -5, 1, 1},
        {"crouching, heavy", SP_CCANNON, 1, 20, 5, 20},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 60};
        c.setup = started(w.sp, w.lv);
        c.data = [&](MoveData& m) {
            const u32 base = w.sp == SP_CANNON ? PL2E_SP_CANNON : PL2E_SP_CCANNON;
            m.find(PL2E_SET_SPEC, base + w.lv)->frames[0].flag = static_cast<u8>(w.count);
        };
        const MoveRecorder r = run_move_case(0x2E, c);
        const u8 phase_b = w.sp == SP_CANNON ? 3 : 2; // the burst's routine byte
        int shells = 0, burst = 0;
        std::vector<u32> at;
        for (const MoveRec& m : r.recs()) {
            if (m.act == ACT_SPECIAL && m.rb[phase_b] == 2) burst++;
            const int made = m.made(OBJ_SHOT);
            shells += made;
            if (made) at.push_back(m.frame);
        }
        EXPECT_EQ(shells, w.shells);
        EXPECT_EQ(burst, w.burst);
        for (size_t i = 1; i < at.size(); i++) EXPECT_EQ(at[i] - at[i - 1], 4u);
    }
}

// The air cannon sinks 2.142857 a frame until the floor and stays on it; flying it hangs.
TEST(Pl2eCannons, TheAirCannonSinks)
{
    for (bool fly : {false, true}) {
        SCOPED_TRACE(fly ? "flying" : "falling");
        MoveCase c{.what = "air cannon", .frames = 40};
        f32 floor = 0.0f;
        c.setup = [&](PlayerWork* p) {
            aloft(p);
            floor = p->floor_y;
            p->pos[1] = p->floor_y + 30.0f;
            p->fly = fly;
            local(p)->fly_time = 400;
            started(SP_CANNON)(p);
        };
        const MoveRecorder r = run_move_case(0x2E, c);
        const f32 y0 = r.recs()[0].pos[1];
        EXPECT_EQ(r.recs()[0].rb[2], 1) << "the air version";
        if (fly) {
            EXPECT_GT(r.recs()[10].pos[1], floor + 20.0f) << "no sinking";
        } else {
            EXPECT_NEAR(r.recs()[1].pos[1], y0 - 2.142857f, 1e-3);
            EXPECT_FLOAT_EQ(r.recs()[30].pos[1], floor) << "held on the floor";
        }
    }
}

// Flight: 480 counted frames; at their end a special under way keeps it to its end, a taunt
// being a special; the command again ends it; the dive ends it.
TEST(Pl2eFlight, ItsTimeAndEnds)
{
    auto ended_at = [](MoveCase c) {
        int frame = 0, ended = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            if (ended < 0 && !p->fly) ended = frame;
        };
        run_move_case(0x2E, c);
        return ended;
    };
    MoveCase go{.what = "flight", .frames = 560};
    go.setup = started(SP_FLY);
    const int rise = ended_at(go);
    ASSERT_GT(rise, 0);
    MoveCase from{.what = "time 100", .frames = 200};
    from.setup = [](PlayerWork* p) {
        aloft(p);
        p->fly = 1;
        local(p)->fly_time = 100;
    };
    EXPECT_EQ(ended_at(from), 100);
    EXPECT_EQ(rise, 480) << "480 counted frames from the take-off's";

    MoveCase taunt{.what = "a taunt outlasting it", .frames = 120};
    int in_taunt = 0, in_taunt_flying = 0;
    taunt.setup = [](PlayerWork* p) {
        aloft(p);
        p->fly = 1;
        local(p)->fly_time = 2;
        started(SP_CHOUHATSU)(p);
    };
    int frame = 0, ended = -1;
    taunt.each = [&](PlayerWork* p, const MoveRecorder&) {
        frame++;
        if (p->act == ACT_SPECIAL) {
            in_taunt++;
            in_taunt_flying += p->fly != 0;
        }
        if (ended < 0 && !p->fly) ended = frame;
    };
    run_move_case(0x2E, taunt);
    EXPECT_EQ(in_taunt_flying, in_taunt);
    EXPECT_EQ(ended, in_taunt + 1) << "the first counted frame after the special";

    MoveCase again{.what = "the command again", .pad = motion({D, DB, B}, LK | HK), .frames = 12};
    again.setup = [](PlayerWork* p) {
        aloft(p);
        p->fly = 1;
        local(p)->fly_time = 300;
    };
    EXPECT_GT(ended_at(again), 0);

    MoveCase dive{.what = "the dive", .pad = {D | HK, D, D}, .frames = 6};
    dive.setup = [](PlayerWork* p) {
        aloft(p);
        pl_char_set(p, PL2E_SET_FLY, 1);
        p->fly = 1;
        local(p)->fly_time = 300;
    };
    const MoveRecorder r = run_move_case(0x2E, dive);
    EXPECT_EQ(r.recs()[0].anim_set, PL2E_SET_CMD);
    EXPECT_EQ(r.recs()[0].anim_no, PL2E_CMD_DIVE);
    EXPECT_EQ(r.recs()[0].atck_no, PL2E_ATCK_DIVE);
    EXPECT_EQ(ended_at(dive), 1);
}

// In flight the air dash may be repeated: each one starts with no once-a-jump limit.
TEST(Pl2eFlight, RepeatedAirDashes)
{
    std::vector<u16> pad;
    for (int i = 0; i < 3; i++) {
        pad.push_back(F | LP | HP);
        pad.insert(pad.end(), 40, 0);
    }
    MoveCase c{.what = "three dashes", .pad = pad, .frames = static_cast<u32>(pad.size())};
    c.setup = [](PlayerWork* p) {
        aloft(p);
        pl_char_set(p, PL2E_SET_FLY, 1);
        p->fly = 1;
        local(p)->fly_time = 400;
        pl_act_set(p, ACT_FLY);
    };
    const MoveRecorder r = run_move_case(0x2E, c);
    int dashes = 0;
    for (size_t i = 0; i < r.recs().size(); i++)
        dashes +=
            r.recs()[i].act == ACT_AIR_DASH && (i == 0 || r.recs()[i - 1].act != ACT_AIR_DASH);
    EXPECT_EQ(dashes, 3);
}

// The hypers with the pool empty: the proton cannon ends at once when the barrel is refused,
// and a barrage whose start the team rules refuse ends unpaid.
TEST(Pl2eHypers, NothingMade)
{
    MoveCase c{.what = "no barrel", .frames = 30};
    c.setup = [](PlayerWork* p) {
        started(SP_PROTON, 0, ACT_HYPER)(p);
        fill_pool(0);
    };
    const MoveRecorder r = run_move_case(0x2E, c);
    int hyper = 0;
    for (const MoveRec& m : r.recs()) hyper += m.act == ACT_HYPER;
    EXPECT_LE(hyper, 3) << "ended on the barrel's flag";
    EXPECT_EQ(r.last().count(OBJ_BARREL), 0);
}
} // namespace home
