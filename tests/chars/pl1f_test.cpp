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
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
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
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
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
// Side 1's members out of reach of every attack.
void untouchable(PlayerWork*)
{
    for (int k = 1; k < PL_MAX; k += 2) pl_work[k].strike_safe = 255;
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

// The refusals: a hyper command with an empty gauge starts nothing; the missile moves while
// a missile of this fighter flies; the kick cheer twice in one normal jump, but not in a super
// jump.
TEST(Pl1fCommands, Refusals)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp; // the move started, -1 none
    };
    const auto flying = [](PlayerWork* p) { local(p)->missile = 1; };
    const auto used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const std::vector<Row> rows = {
        {"memory without gauge", motion({B, DB, D, DF, F}, LK | HK), gauge(0), -1},
        {"apple without gauge", motion({F, DF, D, DB, B}, LK | HK), gauge(0), -1},
        {"hunting without gauge", motion({D, DF, F}, LP | HP), gauge(0), -1},
        {"memory", motion({B, DB, D, DF, F}, LK | HK), gauge(1), SP_MEMORY},
        {"missile", charge(B, 40, F, LP), nullptr, SP_MISSILE},
        {"missile of 39 frames", charge(B, 39, F, LP), nullptr, -1},
        {"missile while one flies", charge(B, 40, F, LP), flying, -1},
        {"happy while one flies", charge(B, 40, F, LK), flying, -1},
        {"rising missile while one flies", charge(D, 40, U, LP), flying, -1},
        {"kick cheer after an air move, normal jump", motion({F, D, DF}, LK), used(false), -1},
        {"kick cheer after an air move, super jump", motion({F, D, DF}, LK), used(true),
         SP_CHEER_K},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x1F, c);
        int k = r.first_act(ACT_SPECIAL);
        if (k < 0) k = r.first_act(ACT_HYPER);
        if (w.sp < 0) {
            EXPECT_EQ(k, -1);
            continue;
        }
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
    }
}

namespace {
// The input words the engine makes of a facing-relative word, for a check called by hand.
void words(PlayerWork* p, u16 w)
{
    p->sw_mold = p->sw_mnow;
    p->sw_mnow = w;
    p->sw_mnew = static_cast<u16>(w & ~p->sw_mold);
    p->sw_old = p->sw_now;
    p->sw_now = w;
    p->sw_new = p->sw_mnew;
}
} // namespace

// The delayed checks read hunting on the state the direct check reads memory on: a memory
// motion left at its fourth step there, the hunting motion that follows still gives the
// partner's hunting (the state starts afresh, its step past hunting's codes), and nothing is
// pending before its button.
TEST(Pl1fCommands, AHalfMemoryMotionUnderTheDelayedChecks)
{
    FightOpts o;
    o.chars[0] = 0x1F;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    vs_sys_work.gauge_lv[0] = 0;
    for (u16 l : {B, B, DB, DB, D, D, DF, DF}) {
        words(p, l);
        pl_tbl_call(p, PLT_COM_CK);
    }
    ASSERT_EQ(p->com_st[0].phase, 1) << "memory waits for its fifth step";
    ASSERT_EQ(p->com_st[0].step, 4);
    vs_sys_work.gauge_lv[0] = 1;
    PlayerWork* got = nullptr;
    int fired = -1, k = 0;
    for (u16 w : std::vector<u16>{D, D, DF, DF, F, static_cast<u16>(F | LP | HP), 0}) {
        words(p, w);
        got = pl_tbl_call_pl(p, PLT_DELAY_CK);
        if (got && fired < 0) fired = k;
        k++;
    }
    EXPECT_EQ(fired, 5) << "on its button";
    EXPECT_EQ(p->sp_no_keep, SP_HUNTING);
}

// Every move ends, whatever its strength.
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
    // Number 2 has no move: the jump goes on, or the fighter stands with no motion.
    for (bool air : {false, true}) {
        MoveCase c{.what = "none", .frames = 1};
        c.setup = [air](PlayerWork* p) {
            if (air) airborne(300.0f, 2.0f)(p);
            p->spd[0] = 3.0f;
            started(SP_NONE)(p);
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        EXPECT_EQ(r.last().act, air ? ACT_JUMP_AIR : ACT_STAND);
        if (!air) EXPECT_EQ(r.last().spd[0], 0.0f);
    }
}

// Memory: nothing met in the dash's 16 frames, the miss with the hyper released; a guarded
// contact, the bounce back in the air to a landing; a catch, its two strike series, the lift,
// the throw and the landing, the phase marker stepping 33, 34, 35, 36 as they come.
TEST(Pl1fMemory, TheMissTheBounceAndTheCatch)
{
    {
        MoveCase c{.what = "miss", .frames = 300};
        c.setup = [](PlayerWork* p) {
            started(SP_MEMORY)(p);
            untouchable(p);
        };
        bool released = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act == ACT_HYPER && rec.last().rb[2] == 5)
                released = released || (!p->delay_time && !p->hyper_show_time);
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        EXPECT_EQ(frames_in(r, ACT_HYPER, 3), 16) << "the dash's frames";
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 5}));
        EXPECT_TRUE(released);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    {
        MoveCase c{.what = "guarded", .frames = 300};
        c.setup = [](PlayerWork* p) {
            started(SP_MEMORY)(p);
            close_by(p, 150.0f);
            fh_script(1, {0x0400});
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 4}));
        const int k = r.first_act(ACT_HYPER);
        bool air = false;
        for (size_t i = k; i < r.recs().size(); i++)
            air = air || (r.recs()[i].rb[2] == 4 && r.recs()[i].posture == 2);
        EXPECT_TRUE(air) << "bounced back in the air";
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_EQ(r.last().posture, 0);
    }
    {
        MoveCase c{.what = "caught", .frames = 400};
        c.setup = [](PlayerWork* p) {
            started(SP_MEMORY)(p);
            close_by(p, 150.0f);
        };
        std::vector<s32> marks;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const s32 m = local(p)->memory;
            if (m && (marks.empty() || marks.back() != m)) marks.push_back(m);
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 6, 7, 8, 9}));
        EXPECT_EQ(marks, (std::vector<s32>{33, 34, 35, 36}));
        EXPECT_EQ(frames_in(r, ACT_HYPER, 6), 48 + 64 + 10)
            << "the series' timers, the catch's stop";
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

namespace {
// The hit marks a frame made on list 8: the ring marks (kinds 9-16, by the angle of their kind)
// and the others.
struct Marks {
    int rings = 0, plain = 0;
    std::vector<s32> angles;
};
void count_marks(std::vector<std::pair<const Work*, u16>>& seen, Marks& m)
{
    for (const Work* wk = work_top[8]; wk; wk = wk->next) {
        const std::pair<const Work*, u16> id{wk, work_gen[wk - work_buff]};
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        if (wk->disp_flags == 0x419) {
            m.rings++;
            m.angles.push_back(wk->rot[2]);
        } else {
            m.plain++;
        }
    }
}
} // namespace

// Memory's strikes: the first series' marks are rings of a kind the game's random numbers
// pick (seeded by the fight, so the run is repeatable; with another seed another sequence),
// the second series' plain marks of one kind.
TEST(Pl1fMemory, TheStrikesMarks)
{
    auto run = [](u16 seed) {
        MoveCase c{.what = "caught", .frames = 240};
        c.setup = [](PlayerWork* p) {
            started(SP_MEMORY)(p);
            close_by(p, 150.0f);
        };
        std::vector<std::pair<const Work*, u16>> seen;
        Marks first, second;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act != ACT_HYPER || rec.last().rb[2] != 6) return;
            count_marks(seen, p->timer2 ? second : first);
        };
        FightOpts f;
        f.seed = seed;
        run_move_case(0x1F, c, f);
        return std::pair{first, second};
    };
    const auto [a1, a2] = run(0x1234);
    const auto [b1, b2] = run(0x1234);
    const auto [c1, c2] = run(0x4321);
    EXPECT_EQ(a1.rings, 2 * 6) << "a ring mark of each strike (two records each)";
    EXPECT_EQ(a2.rings, 0);
    EXPECT_GE(a2.plain, 8) << "a mark of each strike";
    EXPECT_EQ(a1.angles, b1.angles) << "the same seed, the same kinds";
    EXPECT_NE(a1.angles, c1.angles) << "another seed, other kinds";
}

namespace {
// A fighter facing +x (face 1) or -x at x, its opponent a step in front.
auto placed(f32 x, u8 face, f32 gap = 40.0f)
{
    return [=](PlayerWork* p) {
        p->pos[0] = x;
        p->face = face;
        p->facing = face;
        PlayerWork* o = &pl_work[1];
        o->pos[0] = x + (face ? gap : -gap);
        o->face = static_cast<u8>(face ^ 1);
        o->facing = o->face;
    };
}
// The live records of a routine of list 1 that p owns.
std::vector<Work*> shots_of(const PlayerWork* p, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == p) v.push_back(wk);
    return v;
}
} // namespace

// Apple's leap: over the victim (turning round), or back to the near side when the stage's
// end it faces lies within 160; on the first frame of the volley. The fighter ends its juggle
// 1.7 units from where it started (x 0), the stage's end set about it.
TEST(Pl1fApple, TheLeapSideAtTheStageLimits)
{
    struct Row {
        const char* what;
        u8 face;
        f32 end; // the stage's end it faces
        u8 face_after;
        bool over; // lands beyond the victim
    } rows[] = {
        {"facing +x, the end 168 away: over, turned round", 1, 170.0f, 0, true},
        {"facing +x, the end 148 away: back, facing on", 1, 150.0f, 1, false},
        {"facing -x, the end 168 away: over, turned round", 0, -170.0f, 1, true},
        {"facing -x, the end 148 away: back, facing on", 0, -150.0f, 0, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 300};
        c.setup = [&w](PlayerWork* p) {
            placed(0.0f, w.face)(p);
            started(SP_APPLE)(p);
        };
        bool seen = false;
        u8 face = 0xFF;
        f32 x = 0.0f, land = 0.0f, vx = 0.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            /* The camera's first frame sets its record up: the ends are set after it. */
            scr_work.limit_left = w.face ? -1280.0f : w.end;
            scr_work.limit_right = w.face ? w.end : 1280.0f;
            if (seen || rec.last().act != ACT_HYPER || rec.last().rb[2] != 5) return;
            seen = true;
            face = p->face;
            x = p->pos[0];
            land = p->pos[0] + p->spd[0] * 48.0f;
            vx = pl_work[1].pos[0];
        };
        run_move_case(0x1F, c);
        ASSERT_TRUE(seen) << "the volley";
        EXPECT_NEAR(x, w.face ? 1.6666666f : -1.6666666f, 0.01f);
        EXPECT_EQ(face, w.face_after);
        const f32 beyond = w.face ? land - vx : vx - land; // past the victim from the start
        EXPECT_NEAR(beyond, w.over ? 253.33333f : -253.33333f, 1.0f);
    }
}

// The volley: five dishes 3 frames apart, each reporting its number (the last -1) on its
// 32nd frame of flight, then breaking; the last report ends the move. A dish the pool refuses
// or that breaks at a tag-out never reports: the move ends all the same, at once when none
// was made.
TEST(Pl1fApple, TheDishesReportAndTheVolleyEnds)
{
    struct Row {
        const char* what;
        s16 refused;  // dishes from this one on refused by a full pool, -1 none
        bool tag_out; // the owner tags out with dishes in flight
        int made;     // dishes made
    } rows[] = {
        {"as built", -1, false, 5},
        {"the last two refused", 3, false, 3},
        {"none made", 0, false, 0},
        {"a tag-out once all are thrown", -1, true, 5},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 400};
        c.setup = [](PlayerWork* p) {
            placed(0.0f, 1)(p);
            started(SP_APPLE)(p);
        };
        int volley = -1, ended = -1, tagged = -1;
        std::vector<int> made_at(5, -1), report_at(5, -1);
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const MoveRec& m = rec.last();
            const int f = static_cast<int>(rec.recs().size()) - 1;
            if (m.act == ACT_HYPER && m.rb[2] == 5 && volley < 0) volley = f;
            if (volley >= 0 && w.refused >= 0 && (w.refused == 0 || made_at[w.refused - 1] >= 0))
                fill_pool(0);
            if (m.act == ACT_HYPER && m.rb[2] == 6 && ended < 0) ended = f;
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_DISH && o.made && o.param2 < 5) made_at[o.param2] = f;
            const s32 r = local(p)->dish;
            if (r > 0 && r <= 4 && report_at[r - 1] < 0) report_at[r - 1] = f;
            if (r < 0 && report_at[4] < 0) report_at[4] = f;
            if (tagged >= 0) p->team_pos = 0;
            if (w.tag_out && tagged < 0 && made_at[4] >= 0) {
                tagged = f;
                p->team_pos = 1;
            }
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        ASSERT_GE(volley, 0);
        int made = 0;
        for (int k = 0; k < 5; k++) made += made_at[k] >= 0;
        EXPECT_EQ(made, w.made);
        ASSERT_GT(ended, volley) << "the move left the volley";
        EXPECT_EQ(r.last().act, ACT_STAND);
        if (w.refused < 0 && !w.tag_out) {
            for (int k = 0; k < 5; k++) {
                EXPECT_EQ(made_at[k], volley + 25 + 3 * k) << "dish " << k;
                EXPECT_EQ(report_at[k] - made_at[k], 31) << "dish " << k << " on its 32nd frame";
            }
            EXPECT_EQ(ended, report_at[4] + 1);
        }
        if (w.refused == 0) EXPECT_EQ(ended, volley + 25 + 3 * 4) << "at the fifth throw";
        if (w.refused > 0)
            EXPECT_EQ(ended, report_at[w.refused - 1] + 1) << "the last made as the fifth";
        if (w.tag_out) EXPECT_EQ(ended, tagged + 2) << "the dishes gone, at once";
    }
}

// Apple's miss: the grab's 25 frames catch nothing; a scrap is thrown on each loop's flag for
// five loops; each bounces once over its floor, rests 16-23 frames and breaks.
TEST(Pl1fApple, TheMissThrowsScraps)
{
    MoveCase c{.what = "miss", .frames = 300};
    c.setup = [](PlayerWork* p) {
        placed(0.0f, 1, 500.0f)(p);
        started(SP_APPLE)(p);
        untouchable(p);
    };
    std::vector<int> bounces, rests;
    std::vector<std::pair<const Work*, u16>> seen;
    std::vector<f32> last_vy;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        for (Work* wk : shots_of(p, shl1f_03_main)) {
            const std::pair<const Work*, u16> id{wk, work_gen[wk - work_buff]};
            auto it = std::find(seen.begin(), seen.end(), id);
            size_t k = static_cast<size_t>(it - seen.begin());
            if (it == seen.end()) {
                seen.push_back(id);
                bounces.push_back(0);
                rests.push_back(0);
                last_vy.push_back(0.0f);
            }
            if (wk->routine_no[1] == 1 && last_vy[k] < 0.0f && wk->spd[1] > 0.0f) bounces[k]++;
            if (wk->routine_no[1] == 2) rests[k]++;
            last_vy[k] = wk->spd[1];
        }
    };
    const MoveRecorder r = run_move_case(0x1F, c);
    EXPECT_EQ(frames_in(r, ACT_HYPER, 2), 25);
    ASSERT_EQ(seen.size(), 5u) << "a scrap each loop";
    for (size_t k = 0; k < seen.size(); k++) {
        EXPECT_EQ(bounces[k], 1) << k;
        EXPECT_GE(rests[k], 16) << k;
        EXPECT_LE(rests[k], 24) << k;
    }
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// The missile word: set while a missile flies, cleared on each way out: the screen's edge, a
// contact, its 96 frames, an attack that strikes it, its owner's hyper, the floor.
TEST(Pl1fMissile, TheWordIsClearedOnEachWayOut)
{
    struct Row {
        const char* what;
        u8 sp;
        f32 x, gap; // the owner's place (facing +x) and the opponent's distance
        bool struck, hyper, spent;
        int frames; // the missile's frames, -1 not checked
    } rows[] = {
        {"the screen's edge", SP_MISSILE, 150.0f, 2000.0f, false, false, false, -1},
        {"a contact", SP_MISSILE, 0.0f, 150.0f, false, false, true, -1},
        {"its 96 frames", SP_MISSILE, -1200.0f, 2200.0f, false, false, true, 96},
        {"struck", SP_MISSILE, -1200.0f, 2200.0f, true, false, true, 3},
        {"the owner's hyper", SP_MISSILE, -1200.0f, 2200.0f, false, true, true, 3},
        {"the floor", SP_MISSILE_J, -1200.0f, 2200.0f, false, false, true, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&w](PlayerWork* p) {
            placed(w.x, 1, w.gap)(p);
            started(w.sp)(p);
            if (w.gap > 1000.0f) untouchable(p);
        };
        int made = -1, cleared = -1, way = -1, spent_seen = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const int f = static_cast<int>(rec.recs().size()) - 1;
            const std::vector<Work*> m = shots_of(p, shl1f_01_main);
            if (made < 0 && !m.empty()) made = f;
            if (made >= 0 && cleared < 0 && !local(p)->missile) cleared = f;
            if (!m.empty() && m[0]->routine_no[1]) spent_seen = 1;
            if (made >= 0 && way < 0 && !m.empty() && f == made + 1) {
                way = f;
                if (w.struck) m[0]->struck = 1;
                if (w.hyper) pl_char_set(p, PL1F_SET_HYPER, PL1F_HY_MEMORY);
            }
            if (made >= 0 && cleared < 0) EXPECT_EQ(local(p)->missile, 1) << f;
        };
        run_move_case(0x1F, c);
        ASSERT_GE(made, 0);
        ASSERT_GT(cleared, made) << "cleared";
        EXPECT_EQ(spent_seen, w.spent ? 1 : 0);
        if (w.frames >= 0) EXPECT_EQ(cleared - made, w.frames - 1);
    }
}

namespace {
// The records of list 3 with that routine that p owns.
std::vector<Work*> effects_of(const PlayerWork* p, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == p) v.push_back(wk);
    return v;
}
Work* overlay_of(const PlayerWork* p)
{
    for (Work* wk : effects_of(p, pls1f_00_main))
        if (wk->param == PLS00_OVERLAY) return wk;
    return nullptr;
}
// A fight of 0x1F standing; the frame bytes its companions read written before each frame.
struct Pl1fCompanions : ::testing::Test {
    PlayerWork* p = &pl_work[0];
    void SetUp() override
    {
        FightOpts o;
        o.chars[0] = 0x1F;
        ASSERT_TRUE(fh_start(o));
    }
    void frame(u8 small, u8 flyer)
    {
        p->frame.trigger = small;
        p->frame.obj = flyer;
        fh_frame();
    }
    Work* companion(u8 k)
    {
        for (Work* wk : effects_of(p, pls1f_01_main))
            if (wk->param == k) return wk;
        return nullptr;
    }
    Work* flyer()
    {
        const std::vector<Work*> v = effects_of(p, pls1f_02_main);
        return v.empty() ? nullptr : v[0];
    }
};
} // namespace

// The round's set-up made one overlay, three companions and one flyer; the demo's second set-up
// of the same records makes none more.
TEST_F(Pl1fCompanions, OneSetAfterASecondSetUp)
{
    EXPECT_EQ(pls1f_00_set(p, 0, 0), nullptr);
    EXPECT_EQ(pls1f_01_set(p), nullptr);
    EXPECT_EQ(pls1f_02_set(p), nullptr);
    frame(0, 0);
    EXPECT_NE(overlay_of(p), nullptr);
    EXPECT_EQ(effects_of(p, pls1f_00_main).size(), 1u);
    EXPECT_EQ(effects_of(p, pls1f_01_main).size(), 3u);
    EXPECT_EQ(effects_of(p, pls1f_02_main).size(), 1u);
    for (u8 k = 0; k < 3; k++) EXPECT_NE(companion(k), nullptr) << int(k);
}

// A new mode starts its behaviour afresh on the next frame, in the middle of a chase too; a
// byte past the modes (200) changes nothing, for the companions and for the flyer: a fight fed
// 200 on one frame plays on as one fed the mode it had.
TEST_F(Pl1fCompanions, AModeChangeRestartsTheBehaviourAndAByteOf200IsIgnored)
{
    for (int k = 0; k < 30; k++) frame(12 * 2, 0); // chase
    Work* c = companion(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->param2, 12);
    EXPECT_GE(c->routine_no[1], 1);
    frame(2 * 2, 0); // follow, for companion 0
    EXPECT_EQ(c->param2, 2);
    EXPECT_EQ(c->routine_no[1], 1) << "the follow entered";
    EXPECT_EQ(c->timer, 6) << "its timer of 7, counted once";
    for (int k = 0; k < 7; k++) frame(2 * 2, 0);
    EXPECT_EQ(c->routine_no[1], 2) << "eased for 8 frames, then wandering";

    struct State {
        u8 rb[4], param, param2, param3, dir;
        s16 timer, timer2;
        f32 x, y;
        bool operator==(const State&) const = default;
    };
    const auto run = [&](bool odd) {
        SetUp();
        std::vector<State> v;
        for (int k = 0; k < 60; k++) {
            const bool at = k == 20;
            frame(at && odd ? 200 : 2 * 2, at && odd ? 200 : 3 * 2);
            for (Work* w : {companion(0), companion(1), companion(2), flyer()})
                v.push_back(
                    {{w->routine_no[0], w->routine_no[1], w->routine_no[2], w->routine_no[3]},
                     w->param,
                     w->param2,
                     w->param3,
                     w->dir,
                     w->timer,
                     w->timer2,
                     w->pos[0],
                     w->pos[1]});
        }
        return v;
    };
    const std::vector<State> plain = run(false), odd = run(true);
    EXPECT_EQ(plain, odd);
}

// The flyer, far in front of its owner and facing away, turns first, flies toward its rest
// point behind the owner and stops within 16 units of it.
TEST_F(Pl1fCompanions, TheFlyerTurnsThenFliesAndStops)
{
    frame(0, 0);
    Work* f = flyer();
    ASSERT_NE(f, nullptr);
    f->pos[0] = p->pos[0] + 400.0f;
    f->facing = 1; /* away from the owner, which lies toward -x */
    f->routine_no[1] = 0;
    f->frame.flag = 255;
    std::vector<u8> steps;
    int flying = 0;
    for (int k = 0; k < 400; k++) {
        frame(0, 0);
        if (steps.empty() || steps.back() != f->routine_no[1]) steps.push_back(f->routine_no[1]);
        flying += f->routine_no[1] == 2;
    }
    ASSERT_GE(steps.size(), 3u);
    EXPECT_EQ(steps[0], 1) << "the turn first";
    EXPECT_EQ(std::count(steps.begin(), steps.end(), 2), 1) << "one flight";
    EXPECT_EQ(f->facing, 1) << "toward the owner, which it passed";
    const f32 rest = p->pos[0] - chr_obj_fwd(p, 106.666664f);
    EXPECT_LT(std::abs(rest - f->pos[0]), 26.666666f);
    EXPECT_LE(flying, 352);
    EXPECT_EQ(f->routine_no[1], 0) << "at rest";
}

// The overlay: shown while the owner's frame names a number its table holds, its animation
// restarted when the number changes; hidden at 0 and past the table (62).
TEST_F(Pl1fCompanions, TheOverlayByTheOwnersNumber)
{
    struct Row {
        u8 n;
        bool shown;
        u8 anim;
    } rows[] = {{2, true, 5}, {0, false, 0}, {70, false, 0}, {60, true, 29}, {255, false, 0}};
    Work* o = nullptr;
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.n));
        p->frame.hold[1] = static_cast<s8>(w.n);
        fh_frame();
        o = overlay_of(p);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->disp_on, w.shown ? 1 : 0);
        if (w.shown) EXPECT_EQ(o->anim_no, w.anim);
    }
    p->frame.hold[1] = 2;
    fh_frame();
    const f32 dx = o->pos[0] - p->pos[0];
    EXPECT_NEAR(p->facing ? -dx : dx, -98.33333f, 0.01f) << "at its row's place";
    EXPECT_NEAR(o->pos[1] - p->pos[1], 141.4286f, 0.01f);
}

// Hunting's pieces end once their owner leaves the hyper: the rising piece and the flicker at
// once, the backdrop after its closing animation.
TEST(Pl1fObjects, TheHuntingPiecesEndWithTheHyper)
{
    MoveCase c{.what = "hunting", .frames = 140};
    c.setup = [](PlayerWork* p) {
        started(SP_HUNTING)(p);
        untouchable(p);
    };
    int left = -1;
    std::vector<int> kinds_after;
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        const int f = static_cast<int>(rec.recs().size()) - 1;
        if (left < 0 && p->act == ACT_HYPER && p->routine_no[2] == 3) {
            bool rise = false;
            for (Work* wk : effects_of(p, pls1f_00_main))
                rise = rise || wk->param == PLS00_HUNT_RISE;
            if (!rise) return;
            left = f;
            pl_stand_ret(p);
            return;
        }
        if (left >= 0 && f == left + 1)
            for (Work* wk : effects_of(p, pls1f_00_main))
                if (wk->param != PLS00_OVERLAY && wk->routine_no[0] == 1)
                    kinds_after.push_back(wk->param);
    };
    const MoveRecorder r = run_move_case(0x1F, c);
    ASSERT_GE(left, 0);
    EXPECT_EQ(kinds_after, (std::vector<int>{PLS00_HUNT_BACK})) << "only the backdrop closing";
    int pieces = 0;
    for (const MoveObj& o : r.last().objs)
        pieces += o.obj_id == OBJ_PLS00 && o.list == 3 && o.param != PLS00_OVERLAY;
    EXPECT_EQ(pieces, 0);
}

// The cheer waits for its spark to finish; a spark the pool refused counts as finished, and the
// move ends all the same.
TEST(Pl1fObjects, TheCheerEndsWithItsSparkOrWithoutOne)
{
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "the pool full" : "as built");
        MoveCase c{.what = "cheer", .frames = 200};
        c.setup = [full](PlayerWork* p) {
            started(SP_CHEER)(p);
            untouchable(p);
            if (full) fill_pool(0);
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 2, 3}));
        EXPECT_EQ(made(r, OBJ_KICK, 1), full ? 0 : 1);
        if (!full) EXPECT_GE(frames_in(r, ACT_SPECIAL, 2), 25) << "the spark's lifetime";
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The normals' own steps: the heavy punch's later hits on its flags, the hop and the lunge
// with the lever, the low kick back, the kick objects, the dash attack with the lever to a
// side from a dash (the plain heavy punch without), any number of punches in a super jump (the
// engine's own check already allows one a normal jump).
TEST(Pl1fNormals, TheirStepsObjectsAndRules)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        u8 set, no;
        std::vector<u8> atcks; // the attacks armed in turn (one: the first; none: unchecked)
        s32 objs;              // the kick objects made (OBJ_KICK of list 1), -1 not checked
        bool off_floor;        // leaves the floor while it plays
        s32 starts;            // normal attacks started, -1 not checked
    };
    const auto dashing = [](PlayerWork* p) {
        act_st_set(p, ACT_DASH);
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        pl_char_set(p, 2, 0);
    };
    const std::vector<u16> two = {LP, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, LP, 0};
    const std::vector<Row> rows = {
        {"heavy punch", {HP, 0}, nullptr, PL1F_SET_STAND_P, 2, {2, 2, 25}, 0, false, -1},
        {"crouching heavy punch",
         {D | HP, D},
         nullptr,
         PL1F_SET_CROUCH_P,
         2,
         {8, 8, 26},
         0,
         false,
         -1},
        {"heavy punch forward: the hop",
         {F | HP, 0},
         nullptr,
         PL1F_SET_STAND_P,
         PL1F_NML_HOP,
         {18},
         0,
         true,
         -1},
        {"heavy punch back: the hop",
         {B | HP, 0},
         nullptr,
         PL1F_SET_STAND_P,
         PL1F_NML_HOP,
         {18},
         0,
         true,
         -1},
        {"heavy kick forward: the lunge",
         {F | HK, 0},
         nullptr,
         PL1F_SET_STAND_K,
         PL1F_NML_LUNGE,
         {19},
         0,
         true,
         -1},
        {"heavy kick: its object", {HK, 0}, nullptr, PL1F_SET_STAND_K, 2, {5}, 1, false, -1},
        {"low heavy kick back: its object",
         {DB | HK, DB},
         nullptr,
         PL1F_SET_CROUCH_K,
         PL1F_NML_CROUCH_BACK_HK,
         {20},
         1,
         false,
         -1},
        {"jump heavy kick: its object",
         {HK, 0},
         airborne(300.0f, 0.0f),
         PL1F_SET_JUMP_K,
         PL1F_NML_JUMP + 2,
         {17},
         1,
         true,
         -1},
        {"the dash attack",
         {0, F | HP, 0},
         dashing,
         PL1F_SET_CMD,
         PL1F_CMD_DASH_ATCK,
         {21},
         0,
         false,
         -1},
        {"a heavy punch from a dash, lever neutral",
         {0, HP, 0},
         dashing,
         PL1F_SET_STAND_P,
         2,
         {},
         0,
         false,
         -1},
        {"two punches in a super jump: both",
         two,
         airborne(400.0f, 0.0f, true),
         PL1F_SET_JUMP_P,
         PL1F_NML_JUMP,
         {},
         -1,
         true,
         2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        std::vector<u8> atcks;
        u16 count = 0;
        c.setup = [&](PlayerWork* p) {
            if (w.setup) w.setup(p);
            count = vs_sys_work.atck_cnt[0];
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const u16 now = vs_sys_work.atck_cnt[0];
            if (now != count && p->act == ACT_NML_ATCK)
                for (u16 n = count; n != now; n++) atcks.push_back(p->atck_no);
            count = now;
        };
        const MoveRecorder r = run_move_case(0x1F, c);
        const int k = r.first_act(ACT_NML_ATCK);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].anim_set, w.set);
        EXPECT_EQ(r.recs()[k].anim_no, w.no);
        int starts = 0;
        bool off = false;
        for (size_t i = k; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            if (m.act != ACT_NML_ATCK) continue;
            if (i == size_t(k) || r.recs()[i - 1].act != ACT_NML_ATCK ||
                m.anim_no != r.recs()[i - 1].anim_no)
                starts++;
            off = off || m.pos[1] > 0.5f;
        }
        if (w.atcks.size() > 1)
            EXPECT_EQ(atcks, w.atcks);
        else if (!w.atcks.empty())
            EXPECT_EQ(r.recs()[k].atck_no, w.atcks[0]);
        if (w.objs >= 0) EXPECT_EQ(made(r, OBJ_KICK, 1), w.objs);
        EXPECT_EQ(off, w.off_floor);
        if (w.starts >= 0) EXPECT_EQ(starts, w.starts);
    }
}

// The entrance walks in from 128 units behind the fighter's place at 3 a frame and, once
// within 5 units, stands there; then routine byte 1 moves on.
TEST(Pl1fOrdinary, TheEntranceWalksIn)
{
    FightOpts o;
    o.entrance = true;
    o.state = VS_APPEAR;
    f32 place = 0.0f, start = 0.0f;
    int done = -1;
    MoveCase c{.what = "entrance", .frames = 60};
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() == 1) {
            place = p->acc[0];
            start = p->pos[0];
        }
        if (done < 0 && p->routine_no[1]) {
            done = static_cast<int>(r.recs().size()) - 1;
            place = p->pos[0] - place; // 0 when it ended at its place
        }
    };
    const MoveRecorder r = run_move_case(0x1F, c, o);
    ASSERT_GE(done, 0);
    EXPECT_EQ(r.recs()[0].anim_set, PL1F_SET_APPEAR);
    const PlayerWork* p = &pl_work[0];
    EXPECT_NEAR(p->pos[0] - start, chr_obj_fwd(p, 213.33333f), 0.01f) << "128 units behind";
    EXPECT_EQ(place, 0.0f);
    EXPECT_EQ(done, 41) << "41 steps of 3 leave it inside 5 units (in f32), then on its place";
}

// The knock-out pose by the buttons held while the long poses are allowed (else pose 0); the
// held pose keeps its hold count at 255, its companion comes on its flag and the voice 60
// frames later.
TEST(Pl1fOrdinary, TheWinPoses)
{
    struct Row {
        u16 held;
        u8 win_flag;
        int pose; // -1: one of the random table's (0, 1 or 3)
    } rows[] = {
        {HP, 1, 1}, {LP | HP, 1, 3}, {HP | LK, 1, 0},      {HK, 1, 1}, {LK | HK, 1, 3}, {LP, 1, 0},
        {LK, 1, 0}, {HP | HK, 1, 1}, {LP | HP | HK, 1, 1}, {0, 1, -1}, {HP, 0, 0},
    };
    FightOpts in_win;
    in_win.state = VS_WIN; /* the match in its win poses: the pose is not ended at once */
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << w.held << " " << int(w.win_flag));
        int pose = -2;
        MoveCase c{.what = "win", .frames = 1, .setup = [&](PlayerWork* p) {
                       vs_sys_work.win_flag = w.win_flag;
                       p->sw_raw = w.held;
                       p->param = 0;
                       p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                       act_st_set(p, ACT_WIN);
                       pl_tbl_call(p, PLT_WIN);
                       pose = p->routine_no[3];
                   }};
        run_move_case(0x1F, c, in_win);
        if (w.pose >= 0)
            EXPECT_EQ(pose, w.pose);
        else
            EXPECT_TRUE(pose == 0 || pose == 1 || pose == 3) << pose;
    }
    MoveCase c{.what = "the held pose", .pad = {HP}, .frames = 100};
    c.setup = [](PlayerWork* p) {
        vs_sys_work.win_flag = 1;
        p->param = 0;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_WIN);
    };
    int companion = -1, voice = -1, in_pose = 0;
    bool held = true;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const MoveRec& m = r.last();
        if (m.act != ACT_WIN) return;
        if (++in_pose > 1) held = held && p->win_wait == 255;
        if (companion < 0 && m.made(OBJ_PLS03, 3)) companion = static_cast<int>(r.recs().size());
        for (u32 snd : m.sounds)
            if (voice < 0 && (snd >> 16 & 0xFF) == 19 && (snd >> 8 & 0xFF) == 0x1F)
                voice = static_cast<int>(r.recs().size());
    };
    run_move_case(0x1F, c, in_win);
    EXPECT_TRUE(held);
    ASSERT_GE(companion, 0);
    EXPECT_EQ(voice - companion, 60);
}

// The special palette rows its moves name lie in its data whatever the fighter's colour: the
// knock-out win's row 11, the hunting's colour + 3 and the memory dash's row 2 (a team run's
// win by knock-out found the win's row past the data).
TEST(Pl1fOrdinary, ThePaletteRowsItsMovesNameLieInItsData)
{
    FightOpts in_win;
    in_win.state = VS_WIN;
    for (u8 col : {0, 5}) {
        SCOPED_TRACE(::testing::Message() << "colour " << int(col));
        MoveCase win{.what = "win", .frames = 30, .setup = [&](PlayerWork* p) {
                         vs_sys_work.win_flag = 1;
                         p->col_no = col;
                         p->param = 0;
                         p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
                         act_st_set(p, ACT_WIN);
                     }};
        testing::internal::CaptureStderr();
        run_move_case(0x1F, win, in_win);
        EXPECT_TRUE(no_data_fault(testing::internal::GetCapturedStderr()));
        for (u8 sp : {SP_HUNTING, SP_MEMORY}) {
            SCOPED_TRACE(::testing::Message() << "move " << int(sp));
            MoveCase c{.what = "hyper", .frames = 120, .setup = [&](PlayerWork* p) {
                           p->col_no = col;
                           started(sp)(p);
                       }};
            testing::internal::CaptureStderr();
            run_move_case(0x1F, c);
            EXPECT_TRUE(no_data_fault(testing::internal::GetCapturedStderr()));
        }
    }
}

// The throw: the heavy punch with the lever forward by the opponent; its wait and flash, its
// marks, the victim thrown away (reaction 1, the throw's attack 32) at the animation's end,
// the thrower's hop after it to the floor.
TEST(Pl1fOrdinary, TheThrow)
{
    MoveCase c{.what = "throw", .pad = {F | HP, 0}, .frames = 120};
    c.setup = [](PlayerWork* p) { close_by(p, 40.0f); };
    int released = -1;
    u8 reaction = 0, atck = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const PlayerWork* v = &pl_work[1];
        if (released < 0 && p->act == ACT_CATCH && p->routine_no[2] == 2) {
            released = static_cast<int>(r.recs().size());
            reaction = v->throw_kind;
            atck = v->atck_no;
        }
    };
    const MoveRecorder r = run_move_case(0x1F, c);
    ASSERT_GE(r.first_act(ACT_CATCH), 0) << "thrown";
    EXPECT_EQ(phases(r, ACT_CATCH), (std::vector<u8>{0, 1, 2}));
    EXPECT_EQ(made(r, OBJ_PLS03, 3), 1) << "its flash";
    ASSERT_GT(released, 0);
    EXPECT_EQ(reaction, 1);
    EXPECT_EQ(atck, PL1F_ATCK_THROW);
    EXPECT_EQ(r.last().act, ACT_STAND);
    EXPECT_EQ(r.last().pos[1], 0.0f);
}

// The team slots by the assist type: the team super and the combined super hunting; the
// assist and the variable counter the missile, the cheer or shyness, heavy; another type keeps
// the move it had.
TEST(Pl1fOrdinary, TheTeamSlots)
{
    struct Row {
        s32 slot;
        u8 type;
        u8 sp, act;
    } rows[] = {
        {PLT_SP_UNISON, 0, SP_HUNTING, ACT_HYPER},  {PLT_SP_UNISON, 2, SP_HUNTING, ACT_HYPER},
        {PLT_SP_UNISON, 3, SP_TELLME, ACT_HYPER},   {PLT_SP_ASSIST, 0, SP_MISSILE, ACT_SPECIAL},
        {PLT_SP_ASSIST, 1, SP_CHEER, ACT_SPECIAL},  {PLT_SP_ASSIST, 2, SP_SHYNESS, ACT_SPECIAL},
        {PLT_SP_ASSIST, 3, SP_TELLME, ACT_SPECIAL},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(testing::Message() << w.slot << " " << int(w.type));
        u8 sp = 0, act = 0, lv = 0;
        MoveCase c{.what = "team", .frames = 1, .setup = [&](PlayerWork* p) {
                       p->sp_no = SP_TELLME;
                       p->sw_lv = 0;
                       p->assist_type = w.type;
                       pl_tbl_call(p, w.slot);
                       sp = p->sp_no;
                       act = p->act;
                       lv = p->sw_lv;
                   }};
        run_move_case(0x1F, c);
        EXPECT_EQ(sp, w.sp);
        EXPECT_EQ(act, w.act);
        if (w.slot == PLT_SP_ASSIST && w.type < 3) EXPECT_EQ(lv, 1);
    }
}

// The companions' point tables: the rows the design gives, and every other point within the
// ranges it sets (x -140 to 160, y 8.571428 to 334.2857).
TEST_F(Pl1fCompanions, TheirPointTables)
{
    struct Given {
        u8 k, mode;
        f32 pts[4][2];
    } given[] = {
        {0,
         0,
         {{-46.66666f, 165.0f}, {-113.3333f, 150.0f}, {5.0f, 34.28571f}, {-100.0f, 34.28571f}}},
        {0,
         1,
         {{-125.0f, 156.4286f}, {-125.0f, 156.4286f}, {-125.0f, 156.4286f}, {-125.0f, 156.4286f}}},
        {2,
         0,
         {{-28.33333f, 167.1429f},
          {50.0f, 79.28571f},
          {66.66666f, 220.7143f},
          {11.66667f, 246.4286f}}},
    };
    for (const Given& g : given)
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(testing::Message() << int(g.k) << " " << int(g.mode) << " " << i);
            EXPECT_NEAR(pls1f_01_tbl[g.k][g.mode][i][0] * (5.0f / 3.0f), g.pts[i][0], 0.001f);
            EXPECT_NEAR(pls1f_01_tbl[g.k][g.mode][i][1] * (15.0f / 7.0f), g.pts[i][1], 0.001f);
        }
    for (const auto& t : pls1f_01_tbl)
        for (const auto& m : t)
            for (const auto& pt : m) {
                EXPECT_GE(pt[0] * (5.0f / 3.0f), -140.0f - 0.001f);
                EXPECT_LE(pt[0] * (5.0f / 3.0f), 160.0f + 0.001f);
                EXPECT_GE(pt[1] * (15.0f / 7.0f), 8.571428f - 0.001f);
                EXPECT_LE(pt[1] * (15.0f / 7.0f), 334.2857f + 0.001f);
            }
}
} // namespace home
