// Character 0x25 on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the teleports without gauge, the command throw only with a victim, the fire
// refused while its shot lives), the near and far normals, the slide and the free air normals
// of the float, the float's timer through the moves that outlast it, the blasts' every way
// out, the flamethrower's flames and aim, the teleport's targets and the palette hook, by
// case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl25.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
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
using namespace pl25;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL25_SET_SPEC, H = PL25_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
std::vector<u16> operator+(std::vector<u16> a, const std::vector<u16>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<u16> idle_for(u32 n)
{
    return std::vector<u16>(n, 0);
}
// In the air at height y over the floor, of a normal or super jump.
auto airborne(f32 y, bool super = false)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + y;
        p->spd[1] = 0.0f;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        pl_char_set(p, 1, 9);
    };
}
// Floating at height y with the frames given left.
auto floating(f32 y, s16 left = FLOAT_TIME)
{
    return [=](PlayerWork* p) {
        airborne(y)(p);
        p->fly = 1;
        local(p)->float_time = left;
    };
}
void opp_at(PlayerWork* p, f32 d)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? d : -d);
}
void untouchable(PlayerWork*)
{
    pl_work[1].strike_safe = 255;
}
void idle(Work*) {}
void fill_pool()
{
    while (work_rest_cnt > 0) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = idle;
    }
}
int made(const MoveRecorder& r, u16 id)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.made(id);
    return n;
}
// The stretches of act in the record.
int stretches(const MoveRecorder& r, u8 act)
{
    int n = 0;
    u8 last = 0xFF;
    for (const MoveRec& m : r.recs()) {
        if (m.act == act && last != act) n++;
        last = m.act;
    }
    return n;
}
} // namespace

// Each special and hyper from its command and posture, and from the CPU: its action, number,
// strength, animation and attack on its first frame. The teleports take no gauge; a hyper
// motion with an empty gauge falls through to the fire.
TEST(Pl25Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, set, no;
        s32 atck;
    };
    const std::vector<Row> rows = {
        {"fire light", motion({D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_FIRE, S, 0, 66},
        {"fire heavy", motion({D, DF, F}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_FIRE, S, 0, 66},
        {"fire in the air", motion({D, DF, F}, LP), -1, 0, true, 0, ACT_SPECIAL, SP_FIRE, S, 7, 66},
        {"frei light", motion({F, DF, D, DB, B}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_FREI, S, 1,
         69},
        {"frei heavy", motion({F, DF, D, DB, B}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_FREI, S, 2,
         79},
        {"brast light", motion({F, DF, D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_BRAST, S, 3,
         70},
        {"brast heavy", motion({F, DF, D, DB, B}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_BRAST, S, 4,
         80},
        {"teleport 0", motion({F, D, DF}, LP | HP), -1, 0, false, 0, ACT_HYPER, SP_TELEPORT, S, 5,
         -1},
        {"teleport 1", motion({B, D, DB}, LP | HP), -1, 1, false, 0, ACT_HYPER, SP_TELEPORT, S, 5,
         -1},
        {"teleport 2", motion({F, D, DF}, LK | HK), -1, 2, false, 0, ACT_HYPER, SP_TELEPORT, S, 5,
         -1},
        {"teleport 3 in the air", motion({B, D, DB}, LK | HK), -1, 3, true, 0, ACT_HYPER,
         SP_TELEPORT, S, 5, -1},
        {"inferno", motion({D, DF, F}, LP | HP), -1, 1, false, 1, ACT_HYPER, SP_INFERNO, H, 0, 66},
        {"inferno in the air", motion({D, DF, F}, LP | HP), -1, 1, true, 1, ACT_HYPER, SP_JINFERNO,
         H, 4, 66},
        {"inferno without gauge: the fire", motion({D, DF, F}, LP | HP), -1, 1, false, 0,
         ACT_SPECIAL, SP_FIRE, S, 0, 66},
        {"strike", motion({D, DF, F}, LK | HK), -1, 1, false, 1, ACT_HYPER, SP_STRIKE, H, 1, -1},
        {"float", motion({D, DB, B}, LK | HK), -1, 1, false, 0, ACT_SPECIAL, SP_FLOAT,
         PL25_SET_FLOAT, 0, -1},
        {"CPU fire heavy", {}, SP_FIRE, 1, false, 0, ACT_SPECIAL, SP_FIRE, S, 0, 66},
        {"CPU frei", {}, SP_FREI, 0, false, 0, ACT_SPECIAL, SP_FREI, S, 1, 69},
        {"CPU brast heavy", {}, SP_BRAST, 1, false, 0, ACT_SPECIAL, SP_BRAST, S, 4, 80},
        {"CPU teleport: its strength the direction",
         {},
         SP_TELEPORT,
         2,
         false,
         0,
         ACT_HYPER,
         SP_TELEPORT,
         S,
         5,
         -1},
        {"CPU float", {}, SP_FLOAT, 0, false, 0, ACT_SPECIAL, SP_FLOAT, PL25_SET_FLOAT, 0, -1},
        {"CPU inferno", {}, SP_INFERNO, 0, false, 1, ACT_HYPER, SP_INFERNO, H, 0, 66},
        {"CPU inferno in the air", {}, SP_INFERNO, 0, true, 1, ACT_HYPER, SP_JINFERNO, H, 4, 66},
        {"CPU strike", {}, SP_STRIKE, 0, false, 1, ACT_HYPER, SP_STRIKE, H, 1, -1},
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
            opp_at(p, 300.0f);
            if (w.air && w.cpu < 0) airborne(300.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x25, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.strength, w.strength);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        if (w.atck >= 0) {
            EXPECT_EQ(m.atck_no, w.atck);
        }
    }
}

// The command throw takes a victim in reach at once (its mash hold of 136 frames set up);
// with none the motion goes on to the later rows: the heavy frei.
TEST(Pl25Commands, TheCommandThrowOnlyWithAVictimInReach)
{
    struct Row {
        const char* what;
        f32 dist;
        bool thrown;
    } rows[] = {{"in reach", 60.0f, true}, {"out of reach", 400.0f, false}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = motion({F, DF, D, DB, B}, HP), .frames = 30};
        c.setup = [&w](PlayerWork* p) { opp_at(p, w.dist); };
        const MoveRecorder r = run_move_case(0x25, c);
        bool thrown = false, frei = false;
        for (const MoveRec& m : r.recs()) {
            if (m.throwing && m.throw_attr == 0xC3 && m.anim_set == PL25_SET_THROW &&
                m.anim_no == PL25_TH_COM)
                thrown = true;
            if (m.act == ACT_SPECIAL && m.sp_no == SP_FREI) frei = true;
        }
        EXPECT_EQ(thrown, w.thrown);
        EXPECT_EQ(frei, !w.thrown);
    }
}

// The air rule of the fire and the teleports: in a normal jump once an air move was used,
// none; in a super jump always. A teleport renews the jump's options on arrival.
TEST(Pl25Commands, TheAirRuleAndTheTeleportsRenewal)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool super;
        u8 used;
        bool starts;
    } rows[] = {
        {"fire, normal jump, fresh", motion({D, DF, F}, LP), false, 0, true},
        {"fire, normal jump, used", motion({D, DF, F}, LP), false, 1, false},
        {"fire, super jump, used", motion({D, DF, F}, LP), true, 1, true},
        {"teleport, normal jump, used", motion({F, D, DF}, LP | HP), false, 1, false},
        {"teleport, super jump, used", motion({F, D, DF}, LP | HP), true, 1, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 30};
        c.setup = [&w](PlayerWork* p) {
            opp_at(p, 300.0f);
            airborne(400.0f, w.super)(p);
            p->air_act_used = w.used;
        };
        const MoveRecorder r = run_move_case(0x25, c);
        EXPECT_EQ(r.first_act(ACT_SPECIAL) >= 0 || r.first_act(ACT_HYPER) >= 0, w.starts);
    }
    // The teleport in a normal jump: on arrival the air move and the air normals are there
    // again.
    MoveCase c{.what = "teleport renews", .pad = motion({F, D, DF}, LP | HP), .frames = 40};
    c.setup = [](PlayerWork* p) {
        opp_at(p, 300.0f);
        airborne(600.0f)(p);
        p->air_act_used = 0;
        p->air_atck = 0;
    };
    u8 used = 0xFF, atck = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        if (rec.last().act == ACT_HYPER && rec.last().rb[2] == 3) {
            used = p->air_act_used;
            atck = p->air_atck;
        }
    };
    run_move_case(0x25, c);
    EXPECT_EQ(used, 0);
    EXPECT_EQ(atck, 0x11);
}

// The fire is refused while its shot lives; a shot that left the screen lets the next one go.
TEST(Pl25Fire, RefusedWhileItsShotLives)
{
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "the first shot gone" : "the first shot alive");
        MoveCase c{.what = "two fires",
                   .pad = motion({D, DF, F}, LP) + idle_for(40) + motion({D, DF, F}, LP),
                   .frames = 80};
        c.setup = [](PlayerWork* p) {
            opp_at(p, 400.0f);
            untouchable(p);
        };
        if (gone)
            c.each = [](PlayerWork* p, const MoveRecorder&) {
                if (Work* s = chr_obj_find(1, shl25_00_main, p)) s->pos[0] += 4000.0f;
            };
        const MoveRecorder r = run_move_case(0x25, c);
        EXPECT_EQ(stretches(r, ACT_SPECIAL), gone ? 2 : 1);
        EXPECT_EQ(r.last().local[LOCAL_FIRE_ON], gone ? 0 : 1);
    }
}

// Near and far by the opponent's distance; in the air the light and heavy punches are far by
// the height over the opponent too. The far crouching kicks slide, the near ones never.
TEST(Pl25Normals, NearAndFar)
{
    struct Row {
        const char* what;
        u16 pad;
        f32 dist;
        f32 height; // over the floor, 0 standing
        u8 set, no, atck;
        bool slides;
    } rows[] = {
        {"stand light punch near", LP, 80.0f, 0.0f, 7, 0, 0, false},
        {"stand light punch far", LP, 400.0f, 0.0f, 7, 3, 48, false},
        {"stand heavy kick far", HK, 400.0f, 0.0f, 8, 5, 53, false},
        {"stand heavy kick near", HK, 80.0f, 0.0f, 8, 2, 5, false},
        {"crouch light punch far", D | LP, 400.0f, 0.0f, 9, 3, 54, false},
        {"crouch heavy kick near", D | HK, 80.0f, 0.0f, 10, 2, 11, false},
        {"crouch light kick far: a slide", D | LK, 400.0f, 0.0f, 10, 3, 57, true},
        {"crouch heavy kick far: a slide", D | HK, 400.0f, 0.0f, 10, 5, 59, true},
        {"air light punch, low: near", LP, 80.0f, 150.0f, 11, 0, 12, false},
        {"air light punch, 190 up: far by height", LP, 80.0f, 190.0f, 11, 6, 60, false},
        {"air heavy punch, 190 up: near", HP, 80.0f, 190.0f, 11, 2, 14, false},
        {"air heavy punch, 240 up: far by height", HP, 80.0f, 240.0f, 11, 8, 62, false},
        {"air light kick, 240 up: near", LK, 80.0f, 240.0f, 12, 0, 15, false},
        {"air heavy kick far", HK, 400.0f, 150.0f, 12, 8, 65, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 40};
        if (w.pad & C_D) {
            c.pad = {D, D, D, w.pad};
            c.pad.resize(40, D);
        } else {
            c.pad = {w.pad, 0};
        }
        c.setup = [&w](PlayerWork* p) {
            opp_at(p, w.dist);
            untouchable(p);
            if (w.height > 0.0f) airborne(w.height)(p);
        };
        const MoveRecorder r = run_move_case(0x25, c);
        const int k = r.first_act(ACT_NML_ATCK);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
        EXPECT_EQ(m.atck_no, w.atck);
        f32 moved = 0.0f;
        for (const MoveRec& q : r.recs())
            if (q.act == ACT_NML_ATCK) moved = std::fabs(q.pos[0] - m.pos[0]);
        if (w.slides) {
            EXPECT_GT(moved, 40.0f);
        } else if (w.height == 0.0f) {
            EXPECT_LT(moved, 1.0f);
        }
    }
}

// Floating, every air normal starts whatever the jump's allowance; out of the float an
// allowance spent refuses it.
TEST(Pl25Normals, FreeAirNormalsWhileFloating)
{
    for (bool fly : {true, false}) {
        SCOPED_TRACE(fly ? "floating" : "jumping");
        MoveCase c{.what = "air punch", .pad = {LP, 0}, .frames = 6};
        c.setup = [fly](PlayerWork* p) {
            opp_at(p, 400.0f);
            if (fly)
                floating(400.0f)(p);
            else
                airborne(400.0f)(p);
            p->air_atck = 0;
        };
        const MoveRecorder r = run_move_case(0x25, c);
        EXPECT_EQ(r.first_act(ACT_NML_ATCK) >= 0, fly);
    }
}

namespace {
struct FlyLog {
    std::vector<u8> fly, act;
};
} // namespace

// The float: a timer of 600 frames of flight, counting on through a special that outlasts
// it (stored signed: it goes below zero) and the float ends on the first frame after the
// move, never inside it. A dive, a teleport or the command again end it at once.
TEST(Pl25Float, ItsTimerAndWhatEndsIt)
{
    {
        MoveCase c{.what = "the float's length", .pad = motion({D, DB, B}, LK | HK), .frames = 700};
        c.setup = untouchable;
        int frames = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) { frames += p->fly ? 1 : 0; };
        const MoveRecorder r = run_move_case(0x25, c);
        /* From its first frame, 600 left, to the frame that finds 1 left. */
        EXPECT_EQ(frames, FLOAT_TIME - 1);
    }
    {
        MoveCase c{
            .what = "a fire outlasting the float", .pad = motion({D, DF, F}, LP), .frames = 60};
        c.setup = [](PlayerWork* p) {
            opp_at(p, 400.0f);
            floating(400.0f, 9)(p);
        };
        FlyLog log;
        s16 least = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            log.fly.push_back(p->fly);
            log.act.push_back(rec.last().act);
            if (local(p)->float_time < least) least = local(p)->float_time;
        };
        const MoveRecorder r = run_move_case(0x25, c);
        const int k = r.first_act(ACT_SPECIAL);
        ASSERT_GE(k, 0);
        size_t after = static_cast<size_t>(k);
        while (after < log.act.size() && log.act[after] == ACT_SPECIAL) {
            EXPECT_EQ(log.fly[after], 1) << "frame " << after << " of the special";
            after++;
        }
        ASSERT_LT(after, log.fly.size());
        EXPECT_EQ(log.fly[after], 0) << "the first frame after the special";
        EXPECT_LT(least, 0) << "the timer went below zero";
    }
    struct Row {
        const char* what;
        std::vector<u16> pad;
    } rows[] = {
        {"a dive", {D | HP, D, D, D}},
        {"a teleport", motion({F, D, DF}, LP | HP)},
        {"the command again", motion({D, DB, B}, LK | HK)},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 20};
        c.setup = [](PlayerWork* p) {
            opp_at(p, 400.0f);
            floating(400.0f)(p);
        };
        int on = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) { on += p->fly ? 1 : 0; };
        run_move_case(0x25, c);
        EXPECT_LT(on, 12);
    }
}

// Frei and brast wait for their blast's report and end on every way out of it: after its
// spent animation, refused by a full pool, its owner's animation changed, and a blast whose
// active animation never flags once its timer ran out.
TEST(Pl25Blasts, TheMoveEndsOnEveryWayOutOfItsBlast)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u16 id;
        int how; // 0 the data's, 1 the pool full, 2 the owner's animation changed, 3 no flags
        int made;
    } rows[] = {
        {"frei, spent", motion({F, DF, D, DB, B}, LP), OBJ_SHL25_01, 0, 1},
        {"brast heavy, spent", motion({F, DF, D, DB, B}, HK), OBJ_SHL25_03, 0, 1},
        {"frei, refused", motion({F, DF, D, DB, B}, LP), OBJ_SHL25_01, 1, 0},
        {"brast, its owner's animation changed", motion({F, DF, D, DB, B}, LK), OBJ_SHL25_03, 2, 1},
        {"frei heavy, no flags", motion({F, DF, D, DB, B}, HP), OBJ_SHL25_01, 3, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 300};
        c.setup = [](PlayerWork* p) {
            opp_at(p, 400.0f);
            untouchable(p);
        };
        if (w.how == 3)
            c.data = [](MoveData& m) {
                for (u8 n : {PL25_CMD_FREI, PL25_CMD_BRAST})
                    for (MoveFrame& f : m.find(PL25_SET_CMD, n)->frames) f.flag = 0;
            };
        bool changed = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const MoveRec& m = rec.last();
            if (m.act != ACT_SPECIAL) return;
            if (w.how == 1 && m.rb[2] == 1) fill_pool();
            if (w.how == 2 && m.rb[2] == 2 && !changed && rec.recs().size() > 1 &&
                rec.recs()[rec.recs().size() - 2].rb[2] == 1) {
                changed = true;
                pl_char_set(p, 0, 0);
            }
        };
        const MoveRecorder r = run_move_case(0x25, c);
        EXPECT_EQ(made(r, w.id), w.made);
        EXPECT_EQ(r.last().act, ACT_STAND) << "the move ended";
        EXPECT_EQ(r.last().count(w.id), 0);
    }
}

// The flamethrower: 24 flames one every 4 frames; a CPU's aim sweeps 7 down to 2 and back up
// to 8; a player's stays put without the lever, and held up drives it to 0, a step for each
// two frames held. Each flame steps along its direction as cosf and sinf give.
TEST(Pl25Inferno, FlamesAndAim)
{
    auto aims = [](MoveCase c) {
        std::vector<u8> seq;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act != ACT_HYPER || rec.last().rb[2] != 3) return;
            if (seq.empty() || seq.back() != p->dir) seq.push_back(p->dir);
        };
        const MoveRecorder r = run_move_case(0x25, c);
        return std::make_pair(seq, r);
    };
    auto base = [](std::vector<u16> pad) {
        MoveCase c{.what = "inferno", .pad = pad, .frames = 220};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            opp_at(p, 400.0f);
            untouchable(p);
        };
        return c;
    };
    {
        MoveCase c = base(motion({D, DF, F}, LP | HP));
        int asked = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act == ACT_HYPER && rec.last().rb[2] == 3 && local(p)->flame_cnt == 0)
                asked++;
        };
        const MoveRecorder r = run_move_case(0x25, c);
        /* The last flame comes as the animation changes: it ends unseen. */
        EXPECT_EQ(asked, 24);
        EXPECT_EQ(made(r, OBJ_SHL25_04), 23);
        EXPECT_EQ(r.last().act, ACT_STAND);
        // The flames' steps: (80 - direction) / 64 of a turn, 8.333333 across, 10.714285 up.
        int checked = 0;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_SHL25_04 || o.made) continue;
                const int dir = o.facing ? 16 : 48; /* flame_tbl[5] = 8 */
                const double a = (80 - dir) / 64.0 * 2.0 * M_PI;
                EXPECT_NEAR(o.spd[0], std::cos(a) * 8.333333, 1e-3);
                EXPECT_NEAR(o.spd[1], std::sin(a) * 10.714285, 1e-3);
                checked++;
            }
        EXPECT_GT(checked, 24);
    }
    {
        const auto [seq, r] = aims(base(motion({D, DF, F}, LP | HP)));
        EXPECT_EQ(seq, std::vector<u8>{5}) << "a player's aim without the lever";
    }
    {
        MoveCase c = base({});
        c.cpu_sp = SP_INFERNO;
        const auto [seq, r] = aims(c);
        const std::vector<u8> sweep = {7, 6, 5, 4, 3, 2, 3, 4, 5, 6, 7, 8, 7};
        ASSERT_GE(seq.size(), sweep.size());
        EXPECT_EQ(std::vector<u8>(seq.begin(), seq.begin() + sweep.size()), sweep);
    }
    {
        std::vector<u16> pad = motion({D, DF, F}, LP | HP, 0);
        pad.resize(200, U);
        const auto [seq, r] = aims(base(pad));
        EXPECT_EQ(seq, (std::vector<u8>{5, 4, 3, 2, 1, 0}));
    }
}

// The teleport of direction 0 ends 160 beyond the opponent, of direction 1 160 before it (on
// the fighter's own side); its screen edge is wider while it runs.
TEST(Pl25Teleport, ItsTargetsByTheOpponent)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        f32 along; // from the opponent, toward the fighter's first facing
    } rows[] = {
        {"direction 0: beyond", motion({F, D, DF}, LP | HP), 160.0f},
        {"direction 1: before", motion({B, D, DB}, LP | HP), -160.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        c.setup = [](PlayerWork* p) {
            opp_at(p, 100.0f);
            untouchable(p);
        };
        int wide = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act == ACT_HYPER && p->edge_time > 0) wide++;
        };
        const MoveRecorder r = run_move_case(0x25, c);
        ASSERT_GE(r.first_act(ACT_HYPER), 0);
        const f32 sign = r.recs()[0].face ? 1.0f : -1.0f;
        EXPECT_NEAR(r.last().pos[0] - pl_work[1].pos[0], sign * w.along, 1.0f);
        EXPECT_GT(wide, 16);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The palette hook: by the frame parameter nothing, the normal colours (bit 7), or a row that
// also sets the object timer to (b - 2) / 2, whatever the colour chosen.
TEST(Pl25Hook, TheFrameParameterSetsTheRow)
{
    FightOpts o;
    o.chars[0] = 0x25;
    struct Row {
        u8 b;
        s16 timer;
    } rows[] = {{0, 77}, {1, 0}, {2, 0}, {9, 3}, {0x80, 77}, {0xFF, 77}};
    for (u8 col = 0; col < 4; col++)
        for (const Row& w : rows) {
            SCOPED_TRACE(testing::Message() << "b " << int(w.b) << " colour " << int(col));
            ASSERT_TRUE(fh_start(o));
            PlayerWork* p = &pl_work[0];
            p->col_no = col;
            p->timer = 77;
            p->frame.trigger = w.b;
            pl25_dm_color(p);
            EXPECT_EQ(p->timer, w.timer);
            EXPECT_EQ(p->frame.trigger, 0);
        }
}
} // namespace home
