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
#include "platform/env.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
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

namespace home {
namespace {
using namespace pl3a;
// The fireball's scale on its first frame, or -1 when none was made.
f32 fire_scale(const MoveRecorder&, const std::vector<f32>& seen)
{
    return seen.empty() ? -1.0f : seen.front();
}
} // namespace

// The fire's level is the release frame's byte 11: the early release takes the frame the
// button came up on (frames 2-4 name levels 1-3), holding to the release frame takes its
// level (5, full size); a level past the table keeps the largest size; an assist type past the
// three move groups stands.
TEST(Pl3aFire, TheLevelByTheReleaseFrameAndTheButton)
{
    static const f32 scale[6] = {0.121f, 0.246f, 0.372f, 0.491f, 0.741f, 1.0f};
    struct Row {
        std::string what;
        u8 lv;
        u32 held; // frames the button is held
        f32 want;
        u8 level_byte = 0; // the release frame's byte 11 given instead of 5
    };
    const Row rows[] = {
        {"heavy, let go at once: level 1", 1, 0, scale[1]},
        {"light, held into the third frame: level 2", 0, 12, scale[2]},
        {"heavy, held through: the release frame's 5", 1, 60, scale[5]},
        {"level byte 9: the largest size", 1, 60, scale[5], 9},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<f32> seen;
        MoveCase c{.what = w.what, .frames = 40};
        const u16 b = w.lv ? HP : LP;
        c.pad = std::vector<u16>(w.held + 1, b);
        c.pad.push_back(0);
        c.setup = started(SP_FIRE, w.lv);
        if (w.level_byte)
            c.data = [&w](MoveData& m) {
                for (u32 s = 0; s < 2; s++)
                    m.find(S, PL3A_SP_FIRE + s)->frames[4].trigger = w.level_byte;
            };
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            for (Work* f : objs(1, shl3a_00_main))
                if (seen.empty()) seen.push_back(f->scale[0]);
        };
        chr_past_clr();
        run_move_case(0x3A, c);
        EXPECT_FLOAT_EQ(fire_scale({}, seen), w.want);
        EXPECT_EQ(chr_past_cnt(false), w.level_byte ? 1u : 0u);
    }
    // An assist type past the three groups: the move stands at once.
    MoveCase c{.what = "assist type 3", .frames = 3};
    c.setup = [](PlayerWork* p) {
        p->assist_type = 3;
        started(SP_FIRE)(p);
    };
    chr_past_clr();
    const MoveRecorder r = run_move_case(0x3A, c);
    EXPECT_NE(r.last().act, ACT_SPECIAL);
    EXPECT_EQ(chr_past_cnt(false), 1u);
}

// The bull: a clean hit skips the 60-frame wait, a guarded one or none waits.
TEST(Pl3aBull, ACleanHitSkipsTheWait)
{
    struct Row {
        std::string what;
        bool near, guard;
        bool waits;
    };
    const Row rows[] = {
        {"clean hit", true, false, false},
        {"guarded hit", true, true, true},
        {"no hit", false, false, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&w](PlayerWork* p) {
            foe()->pos[0] = p->pos[0] + (p->face ? 1.0f : -1.0f) * (w.near ? 40.0f : 600.0f);
            started(SP_BULL, 1)(p);
        };
        if (w.guard)
            c.each = [](PlayerWork* p, const MoveRecorder&) {
                if (p->hit_flag) p->hit_flag |= 0x01;
            };
        const MoveRecorder r = run_move_case(0x3A, c);
        bool wait = false, charged = false;
        for (const MoveRec& m : r.recs()) {
            wait |= m.anim_set == S && m.anim_no == PL3A_SP_BULL + 1;
            charged |= m.anim_set == S && m.anim_no == PL3A_SP_BULL;
        }
        EXPECT_TRUE(charged) << "drawn through its body copy";
        EXPECT_EQ(wait, w.waits);
        EXPECT_NE(r.last().act, ACT_SPECIAL) << "it ends";
    }
}

// The lunch: 40 pieces, one a frame, 53.3333 apart, the counts spent to 0; with the pool full
// for a while the line takes the kinds it missed on later frames. The burst makes what the
// pool gives. A lunch piece with every count spent is not made.
TEST(Pl3aLunch, TheLineTheBurstAndTheCounts)
{
    struct Row {
        std::string what;
        u8 type;
        s32 full_from; // the pool kept full for 5 frames from this frame (-1 never)
        u32 want;      // records of the pieces' id made
    };
    const Row rows[] = {
        {"line: its maker and 40 pieces", 0, -1, 41},
        {"line under a full pool", 0, 30, 41},
        {"burst", 2, -1, 40},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u32 made = 0;
        std::vector<Work*> held;
        bool spaced = true;
        MoveCase c{.what = w.what, .frames = 400};
        c.setup = [&w](PlayerWork* p) {
            far_off(p);
            p->assist_type = w.type;
            started(SP_LUNCH, 0, ACT_HYPER)(p);
        };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            made += r.last().made(OBJ_PIECE, 1);
            const s32 f = static_cast<s32>(r.recs().size());
            if (f == w.full_from) held = fill_pool(0);
            if (f == w.full_from + 5)
                for (Work* wk : held) work_free(wk);
            const std::vector<Work*> v = objs(1, shl3a_01_main);
            for (size_t i = 1; i < v.size() && w.type == 0; i++)
                if (std::fabs(std::fabs(v[i]->pos[0] - v[i - 1]->pos[0]) - 53.333332f) > 0.01f)
                    spaced = false;
        };
        const MoveRecorder r = run_move_case(0x3A, c);
        EXPECT_EQ(made, w.want);
        EXPECT_TRUE(spaced);
        if (w.type == 0) {
            u32 left = 0;
            for (u8 n : loc(r.last()).lunch_cnt) left += n;
            EXPECT_EQ(left, 0u);
        }
        EXPECT_NE(r.last().act, ACT_HYPER) << "it ends";
    }
    // The burst with 60 records free: all 40 pieces (their shadows come a frame later); with
    // 20 free, the pieces the pool gives, each keeping the delay of its place (4 frames a
    // place), the others skipped.
    for (const s16 free : {60, 20}) {
        SCOPED_TRACE(free);
        u32 made = 0;
        s16 free_at = -1;
        bool placed = true;
        MoveCase c{.what = "burst with records free", .frames = 200};
        c.setup = [](PlayerWork* p) {
            far_off(p);
            p->assist_type = 2;
            started(SP_LUNCH, 0, ACT_HYPER)(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            // Just before the burst goes out.
            if (p->routine_no[2] == 3 && p->timer2 == 1) {
                fill_pool(free);
                free_at = work_rest_cnt;
            }
            const u32 now = r.last().made(OBJ_PIECE, 1);
            if (now)
                // The delays already counted down once in the frame they were made.
                for (Work* wk : objs(1, shl3a_01_main))
                    placed &= wk->timer2 == 0 || (wk->timer2 + 1) % 4 == 0;
            made += now;
        };
        run_move_case(0x3A, c);
        EXPECT_EQ(free_at, free);
        EXPECT_TRUE(placed);
        if (free == 60) {
            EXPECT_EQ(made, 40u);
        } else {
            EXPECT_GT(made, 0u);
            EXPECT_LT(made, 40u);
        }
    }
    // Every count spent: no piece, no record taken.
    MoveCase c{.what = "all counts at 0", .frames = 1};
    c.setup = [](PlayerWork* p) {
        std::memset(local(p)->lunch_cnt, 0, sizeof local(p)->lunch_cnt);
        const s16 before = work_rest_cnt;
        EXPECT_EQ(shl3a_01_set(p, 5), nullptr);
        EXPECT_EQ(work_rest_cnt, before);
    };
    run_move_case(0x3A, c);
}
} // namespace home

namespace home {
namespace {
using namespace pl3a;
// The frames the king mode ran (routine byte 2 at the loop) and the first of them.
struct KingRun {
    int first = -1, frames = 0;
};
KingRun king_run(const MoveRecorder& r)
{
    KingRun k;
    for (size_t i = 0; i < r.recs().size(); i++) {
        const MoveRec& m = r.recs()[i];
        if (m.act != ACT_HYPER || m.sp_no != SP_KING || m.rb[2] != 3) continue;
        if (k.first < 0) k.first = static_cast<int>(i);
        k.frames++;
    }
    return k;
}
} // namespace

// The king mode: 599 frames of its 600 in the loop with no press; a dash takes 30 more; the
// round's time-up and the match's end wait end it at once; a CPU walks toward a far opponent
// and dashes at a near one.
TEST(Pl3aKing, TimeDashesAndItsEnd)
{
    struct Row {
        std::string what;
        std::function<void(PlayerWork*, int)> at; // each frame of the loop, by its count
        bool cpu = false;
        f32 foe_dx = 600.0f;
        int frames;     // loop frames (-1: not checked)
        u8 mode = 0xFF; // a mode the loop reaches (0xFF: not checked)
    };
    const auto press = [](PlayerWork*, int) {};
    const std::vector<Row> rows = {
        {"no press: 599 frames", press, false, 600.0f, 599},
        {"time-up at 100",
         [](PlayerWork*, int n) {
             if (n == 100) vs_sys_work.time_over = 1;
         },
         false, 600.0f, 100},
        {"the match's end wait at 50",
         [](PlayerWork*, int n) {
             if (n == 50) vs_sys_work.state = 5;
         },
         false, 600.0f, 50},
        {"CPU, far: walks", press, true, 600.0f, -1, 1},
        {"CPU, near: dashes", press, true, 100.0f, -1, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int n = 0;
        std::set<u8> modes;
        MoveCase c{.what = w.what, .frames = 800};
        c.setup = [&w](PlayerWork* p) {
            foe()->pos[0] = p->pos[0] + (p->face ? w.foe_dx : -w.foe_dx);
            p->cpu = w.cpu ? 1 : 0;
            started(SP_KING, 0, ACT_HYPER)(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act != ACT_HYPER || p->routine_no[2] != 3) return;
            modes.insert(p->param);
            w.at(p, ++n);
        };
        const MoveRecorder r = run_move_case(0x3A, c);
        const KingRun k = king_run(r);
        if (w.frames >= 0) {
            EXPECT_EQ(k.frames, w.frames);
        }
        if (w.mode != 0xFF) {
            EXPECT_TRUE(modes.count(w.mode));
        }
        EXPECT_NE(r.last().act, ACT_HYPER) << "it ends";
    }
    // A dash from the pad costs 30 frames of the mode.
    MoveCase c{.what = "a dash", .frames = 800};
    c.setup = [](PlayerWork* p) {
        far_off(p);
        started(SP_KING, 0, ACT_HYPER)(p);
    };
    int looped = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (p->act != ACT_HYPER || p->routine_no[2] != 3) return;
        if (++looped == 20) p->buf_new = LP;
    };
    const MoveRecorder r = run_move_case(0x3A, c);
    EXPECT_EQ(king_run(r).frames, 599 - 30);
}

// The team king runs along x only: y stays on the floor while x moves 10 a frame toward its
// facing (until the screen's edge holds it).
TEST(Pl3aKing, TheTeamRushMovesOnlyInX)
{
    MoveCase c{.what = "rking", .frames = 300};
    c.setup = [](PlayerWork* p) {
        far_off(p);
        started(SP_RKING, 0, ACT_HYPER)(p);
    };
    const MoveRecorder r = run_move_case(0x3A, c);
    int run = 0;
    for (size_t i = 1; i < r.recs().size(); i++) {
        const MoveRec& a = r.recs()[i - 1];
        const MoveRec& b = r.recs()[i];
        if (b.act != ACT_HYPER || b.rb[2] != 3 || a.rb[2] != 3) continue;
        EXPECT_FLOAT_EQ(b.pos[1], a.pos[1]);
        if (++run <= 5) {
            EXPECT_NEAR(b.pos[0] - a.pos[0], b.face ? 10.0f : -10.0f, 1e-3f);
        }
    }
    EXPECT_GT(run, 60);
}

// The tackle's window: set while this fighter, facing a same-coloured 0x10, is in the super
// jump entered from being held with 63 its last received attack; a taunt inside it is the
// tackle (the window spent), any other taunt the taunt.
TEST(Pl3aTackle, TheWindowTurnsTheTauntIntoTheTackle)
{
    MoveCase c{.what = "window", .frames = 1};
    c.setup = [](PlayerWork* p) {
        PlayerWork* o = foe();
        const u8 kind = o->kind, col = o->col_no;
        o->kind = 0x10;
        o->col_no = p->col_no;
        p->opp = o;
        p->act = 14;
        p->act_old = 31;
        hit_w(p)->dm_atck_no = 63;
        pl_tbl_call(p, 0);
        EXPECT_EQ(local(p)->tackle_time, 120);
        hit_w(p)->dm_atck_no = 62;
        local(p)->tackle_time = 0;
        pl_tbl_call(p, 0);
        EXPECT_EQ(local(p)->tackle_time, 0) << "another attack received: no window";
        o->kind = kind;
        o->col_no = col;
        p->act = 0;
    };
    run_move_case(0x3A, c);
    for (const bool window : {true, false}) {
        SCOPED_TRACE(window);
        MoveCase t{.what = "taunt", .cpu_sp = SP_CHOUHATSU, .frames = 20};
        t.setup = [window](PlayerWork* p) {
            far_off(p);
            local(p)->tackle_time = window ? 60 : 0;
        };
        host_trace_cpu = 1;
        testing::internal::CaptureStderr();
        const MoveRecorder r = run_move_case(0x3A, t);
        const std::string log = testing::internal::GetCapturedStderr();
        host_trace_cpu = 0;
        const int k = r.first_act(ACT_SPECIAL);
        ASSERT_GE(k, 0);
        const u8 sp = window ? SP_TACKLE : SP_CHOUHATSU;
        EXPECT_EQ(r.recs()[k].sp_no, sp);
        EXPECT_EQ(loc(r.recs()[k]).tackle_time, 0);
        // The move's start is logged with the number picked, not the taunt's.
        const std::string line = "move start: PL3A (side 0) sp " + std::to_string(sp) + " ";
        EXPECT_NE(log.find(line), std::string::npos) << log;
        EXPECT_EQ(log.find("move start: PL3A (side 0) sp " + std::to_string(SP_CHOUHATSU + 0)) !=
                      std::string::npos,
                  !window)
            << log;
    }
}
} // namespace home

namespace home {
namespace {
using namespace pl3a;
std::vector<Work*> owned(u8 list, u16 id)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->obj_id == id && wk->owner.get() == &pl_work[0] && !chr_obj_ended(wk))
            v.push_back(wk);
    return v;
}
} // namespace

// A scattered item heals the point player who touches it by a point of its red vitality; one
// at full vitality gets nothing but the item still rises and fades; a partner off point is
// ignored and the item stays.
TEST(Pl3aItems, TouchedByAPointPlayer)
{
    struct Row {
        std::string what;
        s16 vital, red;
        u8 team_pos;
        s16 gain;
        bool taken;
    };
    const Row rows[] = {
        {"point, red vitality left", 100, 120, 0, 1, true},
        {"point, full", 144, 144, 0, 0, true},
        {"off point", 100, 120, 1, 0, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        Work* item = nullptr;
        s16 start = 0;
        bool taken = false;
        MoveCase c{.what = w.what, .frames = 150};
        c.setup = [&](PlayerWork* p) {
            PlayerWork* o = foe();
            o->pos[0] = p->pos[0] + (p->face ? 100.0f : -100.0f);
            o->vital = start = w.vital;
            o->vital_red = w.red;
            o->team_pos = w.team_pos;
            item = shl3a_04_set(p, static_cast<s32>(0x80000001u | 3u << 8));
            ASSERT_NE(item, nullptr);
        };
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            PlayerWork* o = foe();
            o->team_pos = w.team_pos;
            // The item under the opponent once it lies on the floor.
            if (item && item->routine_no[0] == 1 && chr_lw<PieceWords>(item)->leave)
                item->pos[0] = o->pos[0];
            taken |= item && item->routine_no[0] == 2;
        };
        run_move_case(0x3A, c);
        EXPECT_EQ(taken, w.taken);
        EXPECT_EQ(foe()->vital - start, w.gain);
        foe()->team_pos = 0;
    }
}

// The entrance cloud lives 180 frames and scatters its eight items on its 130th; the
// low-vitality smoke puffs while the fighter stands, by the vitality against the 8-step
// thresholds, and goes at 32 and more, its flag cleared; a particle's kind past the table
// makes none.
TEST(Pl3aEffects, TheCloudsItemsAndTheLowVitalitySmoke)
{
    {
        int items_at = -1, items = 0, gone_at = -1;
        MoveCase c{.what = "cloud", .frames = 200};
        c.setup = [](PlayerWork* p) { ASSERT_NE(pls3a_02_set(p, 0), nullptr); };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const int f = static_cast<int>(r.recs().size());
            if (const int n = r.last().made(OBJ_ITEM, 1)) {
                items_at = f;
                items += n;
            }
            if (gone_at < 0 && owned(3, OBJ_EF).empty()) gone_at = f;
        };
        run_move_case(0x3A, c);
        EXPECT_EQ(items, 8);
        EXPECT_EQ(items_at, 129); // made on the set-up's frame, then 129 more
        EXPECT_EQ(gone_at, 180);
    }
    struct Row {
        s16 vital;
        int puffs; // in 128 frames
    };
    for (const Row& w : {Row{31, 1}, Row{23, 2}, Row{15, 4}, Row{7, 8}, Row{32, 0}}) {
        SCOPED_TRACE(w.vital);
        int puffs = 0;
        MoveCase c{.what = "smoke", .frames = 130};
        c.setup = [&w](PlayerWork* p) {
            far_off(p);
            p->vital = w.vital;
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            p->vital = w.vital;
            if (r.recs().size() > 2) puffs += r.last().made(OBJ_EF, 3);
        };
        const MoveRecorder r = run_move_case(0x3A, c);
        EXPECT_EQ(puffs, w.puffs);
        EXPECT_EQ(pl_words(&pl_work[0])->low_vit, w.vital <= 31 ? 1 : 0);
    }
    // Vitality back above 31: the smoke goes and the flag with it.
    MoveCase c{.what = "smoke ends", .frames = 10};
    c.setup = [](PlayerWork* p) { p->vital = 20; };
    c.each = [](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() == 5) p->vital = 100;
    };
    run_move_case(0x3A, c);
    EXPECT_EQ(pl_words(&pl_work[0])->low_vit, 0);
    EXPECT_TRUE(owned(3, OBJ_EF).empty());
    // A particle of a kind past the seven (a frame byte of 8): none, and its look-up counted.
    chr_past_clr();
    EXPECT_NE(shl3a_03_set(&pl_work[0], 6), nullptr);
    EXPECT_EQ(shl3a_03_set(&pl_work[0], 7), nullptr);
    EXPECT_EQ(chr_past_cnt(false), 1u);
}

// A crowd with 4 records free: four figures, each going on alone; a carrier whose rider left
// the screen (its record since taken by another) leaves that record where it is.
TEST(Pl3aEffects, APartCrowdAndACarrierWithoutItsRider)
{
    {
        MoveCase c{.what = "crowd", .frames = 40};
        Work* last = nullptr;
        size_t made = 0;
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            started(SP_KING, 0, ACT_HYPER)(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() != 1) return;
            for (Work* wk : owned(4, OBJ_CROWD)) work_free(wk);
            fill_pool(4);
            last = pls3a_03_set(p);
            made = owned(4, OBJ_CROWD).size();
        };
        run_move_case(0x3A, c);
        EXPECT_EQ(made, 4u);
        EXPECT_NE(last, nullptr);
    }
    // The rider runs off the screen and its record goes back to the pool; a new grab (with its
    // own carrier) takes that record. The old carrier has no rider now: it watches for a
    // frame and waits, and never takes the new grab for its own.
    Work* rider = nullptr;
    Work* carrier = nullptr;
    Work* again = nullptr;
    int watched = 0;
    MoveCase c{.what = "carrier", .frames = 120};
    c.setup = [](PlayerWork* p) {
        far_off(p);
        ASSERT_NE(shl3a_01_piece_set(p, PM_CATCH), nullptr);
    };
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        if (r.recs().size() == 2) {
            for (Work* wk : objs(1, shl3a_01_main)) {
                if (wk->routine_no[1] == PM_CATCH) rider = wk;
                if (wk->routine_no[1] == PM_CARRY) carrier = wk;
            }
            ASSERT_NE(rider, nullptr);
            rider->pos[0] = 9000.0f;
        }
        if (r.recs().size() == 6) {
            // The free records before the rider's taken and given back: they go to the free
            // list's end, the rider's record is at its head.
            std::vector<Work*> held;
            while (free_top && free_top.get() != rider) {
                Work* wk = work_get2(nullptr, 13, 1);
                if (!wk) break;
                held.push_back(wk);
            }
            for (Work* wk : held) work_free(wk);
            again = shl3a_01_piece_set(p, PM_CATCH);
            ASSERT_EQ(again, rider) << "the pool gives the rider's record again";
        }
        if (carrier && carrier->routine.get() == shl3a_01_main &&
            carrier->routine_no[1] == PM_WATCH)
            watched++;
    };
    run_move_case(0x3A, c);
    ASSERT_NE(carrier, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_LE(watched, 1) << "the old carrier took the new grab for its rider";
}
} // namespace home

namespace home {
// The plane: a human lets it go early with the start button (it blinks out 41 frames on); a
// CPU's flies its course (its input comes from its script, the pad's start is not its own)
// until it leaves the screen, 78 frames; the lever steers it up.
TEST(Pl3aPlane, ReleasedEarlyOnlyByAHumanAndSteeredByTheLever)
{
    struct Row {
        std::string what;
        bool cpu;
        u16 held; // from frame 20
        int life_min, life_max;
        f32 rise; // y at its last frame less y when the lever came (0: not checked)
    };
    const Row rows[] = {
        {"human, start", false, START, 56, 56, 0.0f},
        {"CPU, start", true, START, 78, 78, 0.0f},
        {"human, up", false, C_U, 78, 78, 1.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int born = -1, gone = -1;
        f32 y0 = 0.0f, y1 = 0.0f;
        MoveCase c{.what = w.what, .frames = 200};
        c.pad = std::vector<u16>(20, 0);
        c.pad.push_back(w.held);
        c.setup = [&w](PlayerWork* p) {
            far_off(p);
            p->cpu = w.cpu ? 1 : 0;
            started(pl3a::SP_PLANE)(p);
        };
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const int f = static_cast<int>(r.recs().size());
            const std::vector<Work*> v = objs(1, pl3a::shl3a_02_main);
            if (!v.empty() && born < 0) born = f;
            if (v.empty() && born >= 0 && gone < 0) gone = f;
            if (!v.empty() && !chr_obj_ended(v[0])) {
                if (f == 21) y0 = v[0]->pos[1];
                y1 = v[0]->pos[1];
            }
        };
        run_move_case(0x3A, c);
        ASSERT_GE(born, 0);
        ASSERT_GE(gone, 0);
        EXPECT_GE(gone - born, w.life_min);
        EXPECT_LE(gone - born, w.life_max);
        if (w.rise > 0.0f) {
            EXPECT_GT(y1 - y0, 20.0f);
        }
    }
}
} // namespace home

namespace home {
// The engo's pose: advanced every frame, it stands at its animation's end unless the flag of
// the frame the end brings back (its first) holds it; held, its count of 60 from the start
// brings the waiting animation, which stands at its end. Data whose waiting animation keeps
// the flag to its end still ends there.
TEST(Pl3aEngo, ThePoseStandsAtItsEndUnlessItsFlagHoldsIt)
{
    struct Row {
        const char* what;
        u8 pose_flag, wait_flag; // the flag of the pose's first frame, of every waiting frame
        bool waits;              // the waiting animation is seen
        int stands;              // the case's frame it stands by (at most)
    };
    const Row rows[] = {
        {"unflagged: stands at its end", 0, 0, false, 12},
        {"its first frame flagged: the wait, then stands", 1, 0, true, 70},
        {"the wait flagged to its end: ends there", 1, 1, true, 70},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool waited = false;
        int stood = -1;
        MoveCase c{.what = w.what, .cpu_sp = SP_ENGO, .frames = 90};
        c.data = [&](MoveData& m) {
            MoveAnim* a = m.find(PL3A_SET_SPEC, PL3A_SP_ENGO);
            MoveAnim* b = m.find(PL3A_SET_SPEC, PL3A_SP_ENGO_WAIT);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(b, nullptr);
            a->frames = {MoveFrame{}, MoveFrame{}};
            a->frames[0].flag = w.pose_flag;
            b->frames = {MoveFrame{}, MoveFrame{}};
            for (MoveFrame& f : b->frames) f.flag = w.wait_flag;
        };
        int started = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int n = static_cast<int>(r.recs().size()) - 1;
            const bool in = p->act == ACT_SPECIAL && p->sp_no == SP_ENGO;
            if (in && started < 0) started = n;
            if (in && p->anim_set == PL3A_SET_SPEC && p->anim_no == PL3A_SP_ENGO_WAIT)
                waited = true;
            if (started >= 0 && !in && stood < 0) stood = n - started;
        };
        run_move_case(0x3A, c);
        EXPECT_EQ(waited, w.waits);
        ASSERT_GE(stood, 0) << "it stood";
        EXPECT_LE(stood, w.stands);
        if (w.waits) EXPECT_GE(stood, 60) << "held for its count";
    }
}
} // namespace home
