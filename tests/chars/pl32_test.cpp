// Character 0x32 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals, the tackle's armour hook and its life, the slam's mash levels and presses, its
// victim's placement and frames, the armour hyper's time and ends, the dive's climb, early fall
// and quake, and the standing heavy punch's flash, by case tables.
#include "game/chars/g32/pl32.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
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
using namespace pl32;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK;

// Each lever for two frames, the button with the last, then a frame of nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    w.push_back(0);
    return w;
}
auto started(u8 sp, u8 act, u8 gauge = 0, u8 sw = 0)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge;
        p->sp_no = sp;
        p->sw_lv = p->strength = sw;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void noop(Work*) {}
void near(PlayerWork* p, f32 d = 70.0f)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? d : -d);
}
int first_sp(const MoveRecorder& r)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_SPECIAL || m.act == ACT_HYPER) return m.sp_no;
    return -1;
}
const Local& loc(const MoveRec& m)
{
    return *reinterpret_cast<const Local*>(m.local);
}
bool voiced(const MoveRec& m, u32 voice)
{
    for (u32 s : m.sounds)
        if ((s >> 16) == voice && ((s >> 8) & 0xFF) == 0x32) return true; // the character's bank
    return false;
}
// Holds the fighter in the air at height h above its floor, in a jump of kind sj.
void hold_air(PlayerWork* p, f32 h, u8 sj, u8 used)
{
    p->posture = 2;
    p->pos[1] = p->floor_y + h;
    p->spd[1] = p->acc[1] = 0.0f;
    p->sjump = sj;
    p->air_act_used = used;
    if (p->act != ACT_JUMP) act_st_set(p, ACT_JUMP);
}
} // namespace

// Each special and hyper from its command and from the CPU, with the refusals: LP+HP on the
// shared motion is the dive while the gauge holds a level, else the swing; the armour is
// refused while one runs; the air tackle of a normal jump needs more than 102.85714 above the
// floor and a free air_used, a super jump neither.
TEST(Pl32Commands, FromThePadAndTheCpuWithTheirRefusals)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 gauge;
        std::function<void(PlayerWork*)> state; // held until a move starts
        s32 sp;                                 // -1 nothing started
    };
    auto armored = [](PlayerWork* p) { local(p)->armor_left = 300; };
    auto air = [](f32 h, u8 sj, u8 used) {
        return [=](PlayerWork* p) { hold_air(p, h, sj, used); };
    };
    const std::vector<Row> rows = {
        {"tackle", motion({D, DF, F}, LK), -1, 0, nullptr, SP_TACKLE},
        {"swing", motion({D, DF, F}, LP), -1, 0, nullptr, SP_SWING},
        {"LP+HP with a level: the dive first", motion({D, DF, F}, LP | HP), -1, 1, nullptr,
         SP_DIVE},
        {"LP+HP without: the swing", motion({D, DF, F}, LP | HP), -1, 0, nullptr, SP_SWING},
        {"armour", motion({D, DB, B}, LP | HP), -1, 1, nullptr, SP_ARMOR},
        {"armour without a level", motion({D, DB, B}, LP | HP), -1, 0, nullptr, -1},
        {"armour while one runs", motion({D, DB, B}, LP | HP), -1, 1, armored, -1},
        {"air tackle at 102.86", motion({D, DF, F}, LK), -1, 0, air(102.86f, 0, 0), SP_TACKLE},
        {"air tackle at 102.85", motion({D, DF, F}, LK), -1, 0, air(102.85f, 0, 0), -1},
        {"air tackle once a jump", motion({D, DF, F}, LK), -1, 0, air(200.0f, 0, 1), -1},
        {"air tackle in a super jump", motion({D, DF, F}, LK), -1, 0, air(20.0f, 1, 1), SP_TACKLE},
        {"air swing once a jump", motion({D, DF, F}, LP), -1, 0, air(200.0f, 0, 1), -1},
        {"air dive once a jump", motion({D, DF, F}, LP | HP), -1, 1, air(200.0f, 0, 1), -1},
        {"cpu tackle", {}, SP_TACKLE, 0, nullptr, SP_TACKLE},
        {"cpu swing", {}, SP_SWING, 0, nullptr, SP_SWING},
        {"cpu armour", {}, SP_ARMOR, 1, nullptr, SP_ARMOR},
        {"cpu dive", {}, SP_DIVE, 1, nullptr, SP_DIVE},
        {"cpu dive without a level", {}, SP_DIVE, 0, nullptr, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_kind = w.cpu == SP_TACKLE;
        }
        c.setup = [&](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 400.0f : -400.0f);
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.state) w.state(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.state && p->act != ACT_SPECIAL && p->act != ACT_HYPER) w.state(p);
        };
        const MoveRecorder r = run_move_case(0x32, c);
        EXPECT_EQ(first_sp(r), w.sp);
    }
}

// The hook the damage routine calls: 1 only for a character 0x32 whose tackle armour is up,
// hit by an attack of class 0x02 or 0x04 whose record's third byte lacks 0x20; it then brakes
// the tackle, halving a fast speed and setting a slow one to the crawl toward its facing.
TEST(Pl32ArmorCk, AbsorbsTheTacklesHitsAndBrakes)
{
    struct Row {
        std::string what;
        u8 kind, armor, cls, rec2;
        f32 spd;
        u8 face;
        s32 absorbed;
        f32 spd_after;
    };
    const Row rows[] = {
        {"class 0x02", 0x32, 1, 0x02, 0, 10.0f, 1, 1, 5.0f},
        {"class 0x04, backward speed", 0x32, 1, 0x04, 0, -10.0f, 0, 1, -5.0f},
        {"class 0x01", 0x32, 1, 0x01, 0, 10.0f, 1, 0, 10.0f},
        {"no tackle armour", 0x32, 0, 0x02, 0, 10.0f, 1, 0, 10.0f},
        {"record bit 0x20", 0x32, 1, 0x02, 0x20, 10.0f, 1, 0, 10.0f},
        {"another character", 0x33, 1, 0x02, 0, 10.0f, 1, 0, 10.0f},
        {"slow, facing +x: the crawl", 0x32, 1, 0x02, 0, 3.0f, 1, 1, 3.3333333f},
        {"slow, facing -x: the crawl", 0x32, 1, 0x06, 0, 3.0f, 0, 1, -3.3333333f},
    };
    FightOpts o;
    o.chars = {0x32, 0x01, 0x02, 0x03, 0x04, 0x05};
    o.draw = false;
    ASSERT_TRUE(fh_start(o));
    static u8 rec[28];
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        PlayerWork* p = &pl_work[0];
        PlayerWork* a = &pl_work[1];
        p->kind = w.kind;
        local(p)->tackle_armor = w.armor;
        a->hit_class[0] = w.cls;
        rec[2] = w.rec2;
        a->atck_rec = rec;
        p->spd[0] = w.spd;
        p->acc[0] = 0.25f;
        p->face = w.face;
        EXPECT_EQ(pl32_armor_ck(p, a), w.absorbed);
        EXPECT_FLOAT_EQ(p->spd[0], w.spd_after);
        if (w.absorbed && std::fabs(w.spd) < 3.3333333f) {
            EXPECT_EQ(p->acc[0], 0.0f);
        }
        p->kind = 0x32;
    }
}

// The tackle's armour is up from its flag through the run only: down before the flag, once
// the run has ended, and as soon as the tackle stops running some other way (here the fighter
// set standing in its run).
TEST(Pl32Tackle, ItsArmourLastsTheRunOnly)
{
    for (bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut short" : "to its end");
        MoveCase c{.what = "tackle", .cpu_sp = SP_TACKLE, .cpu_kind = 1, .frames = 150};
        c.setup = [](PlayerWork* p) {
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
        };
        int run = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_SPECIAL && p->sp_no == SP_TACKLE && p->routine_no[2] == 2 &&
                ++run == 5 && cut)
                pl_stand_ret(p);
        };
        const MoveRecorder r = run_move_case(0x32, c);
        int wrong = 0;
        bool ended = false;
        for (const MoveRec& m : r.recs()) {
            const bool in_run = m.act == ACT_SPECIAL && m.sp_no == SP_TACKLE && m.rb[2] == 2;
            wrong += (loc(m).tackle_armor != 0) != in_run;
            ended |= m.act != ACT_SPECIAL && run > 0;
        }
        EXPECT_GE(run, 5);
        EXPECT_EQ(wrong, 0);
        EXPECT_TRUE(ended);
    }
}

// The slam's mash: the level starts at 1 and moves once a window, up with a new lever
// direction in it, down without; its last value gives the rise (x 15/7) and the toss's rate.
// A CPU thrower presses every 9 frames with a punch throw, every 7 with a kick; a thrower off
// the point every 7. Each window that turns the hold's frame to 1 gives voice 0x1E.
TEST(Pl32Mash, TheLevelTheRiseAndThePresses)
{
    struct Row {
        std::string what;
        bool taps, cpu, kick, off_point;
        s32 lv;       // the level at the rise, -1 not checked
        f32 rise;     // the rise's first speed, 0 not checked
        u8 rate;      // the toss's atck_rate, 0 not checked
        int interval; // frames between presses, 0 not checked
    };
    const Row rows[] = {
        {"no input", false, false, false, false, 0, 15.0f, 32, 0},
        {"steady taps", true, false, false, false, 7, 30.0f, 48, 0},
        {"cpu, punch throw", false, true, false, false, -1, 0.0f, 0, 9},
        {"cpu, kick throw", false, true, true, false, -1, 0.0f, 0, 7},
        {"off the point", false, false, false, true, -1, 0.0f, 0, 7},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        if (w.cpu) {
            c.cpu_sp = SP_SWING;
        } else {
            c.pad = motion({D, DF, F}, LP);
            for (int i = 0; i < 200; i++) c.pad.push_back(w.taps && (i & 1) ? B : 0);
        }
        c.setup = [&](PlayerWork* p) { near(p); };
        std::vector<int> presses; // the frames a press timer reloads
        int frame = 0;
        s32 lv = -1;
        f32 rise = 0.0f;
        u8 rate = 0;
        int voices = 0, ones = 0;
        u8 last_frame = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            frame++;
            const bool holding = p->act == ACT_CATCH && (p->throw_attr & 0x3F) == TH_RUSH;
            if (!holding) return;
            if (w.kick) p->atck_kick = 1;
            if (w.off_point) p->team_pos = 1;
            const Local* l = local(p);
            const bool reload = w.off_point ? l->mash_sub == 6 : l->mash_cpu == (w.kick ? 6 : 8);
            if (p->routine_no[2] < 2 && reload) presses.push_back(frame);
            if (p->routine_no[2] == 1 && lv < 0) {
                lv = l->mash_lv;
                rise = p->spd[1];
            }
            if (p->routine_no[3] == 1 && !rate) rate = p->atck_rate;
            if (l->mash_frame == 1 && last_frame == 0) ones++;
            last_frame = l->mash_frame;
            voices += voiced(r.last(), 0x1E);
        };
        run_move_case(0x32, c);
        if (w.lv >= 0) {
            EXPECT_EQ(lv, w.lv);
            EXPECT_NEAR(rise, w.rise, 0.001f);
            EXPECT_EQ(rate, w.rate);
        }
        EXPECT_GT(ones, 0);
        EXPECT_EQ(voices, ones) << "voice 0x1E on each mash_frame 1";
        if (w.interval) {
            ASSERT_GE(presses.size(), 4u);
            for (size_t i = 1; i < presses.size(); i++)
                EXPECT_EQ(presses[i] - presses[i - 1], w.interval) << i;
        }
    }
}

// The ground slam's placement by hold_tbl: the victim ahead of the thrower's shown facing by
// the row's x (x 5/3), at its height, turned by the row's facing bit, drawn over it (the two
// buckets swapped), at its rotation, in the pose the row names once the throw position
// changes; at a screen edge the thrower is pushed back instead. With param2 0 the data's throw
// position places it.
TEST(Pl32Slam, TheVictimsPlacement)
{
    FightOpts o;
    o.chars = {0x32, 0x01, 0x02, 0x03, 0x04, 0x05};
    o.draw = false;
    struct Row {
        std::string what;
        f32 tx; // from the camera's x
        s16 facing;
        s8 hold0;         // the thrower's throw position
        f32 vx, tx_after; // from the camera's x; the victim's by the screen's edge
        bool edge;
    };
    const Row rows[] = {
        {"facing -x", 0.0f, 0, 4, 80.0f, 0.0f, false},
        {"facing +x", 0.0f, 1, 2, -80.0f, 0.0f, false},
        {"at the screen's edge", 600.0f, 0, 0, 0.0f, 0.0f, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(fh_start(o));
        PlayerWork* t = &pl_work[0];
        PlayerWork* v = &pl_work[1];
        const f32 eye = scr_work.eye[0];
        t->pos[0] = eye + w.tx;
        t->pos[1] = 40.0f;
        t->facing = w.facing;
        t->frame.hold[0] = w.hold0;
        t->rot[2] = 0x300;
        t->prio_bucket = 6;
        v->prio_bucket = 3;
        v->catch_partner = t;
        v->throw_attr = THROW_ATTR_RUSH | TH_RUSH;
        v->param2 = 1;
        v->caught_pose = 0xFF;
        pl_tbl_call_pair(t, PLT_HOLD, v);
        if (w.edge) {
            EXPECT_LT(v->pos[0], eye + w.tx + 80.0f) << "held at the edge";
            EXPECT_NEAR(t->pos[0], v->pos[0] - 80.0f, 0.01f) << "the thrower pushed back";
        } else {
            EXPECT_NEAR(v->pos[0], eye + w.vx, 0.01f);
            EXPECT_NEAR(t->pos[0], eye + w.tx_after, 0.01f);
        }
        EXPECT_FLOAT_EQ(v->pos[1], 40.0f);
        EXPECT_EQ(v->facing, w.facing ? 0 : 1);
        EXPECT_EQ(v->prio_bucket, 6);
        EXPECT_EQ(t->prio_bucket, 3);
        EXPECT_EQ(v->rot[2], 0x300);
        EXPECT_EQ(v->anim_set, PL32_SET_HELD);
        EXPECT_EQ(v->caught_pose, static_cast<u8>(w.hold0));
    }
}

// Run from the swing: after the grab's hit pause of 10 frames the ground slam holds 61 before
// the rise, with its two glows; the air slam (set up in the air) holds as long. Both toss the
// victim and end standing.
TEST(Pl32Slam, TheHoldsFromTheSwing)
{
    struct Row {
        std::string what;
        bool air;
        u8 kind;
    };
    const Row rows[] = {
        {"ground", false, TH_RUSH},
        {"air", true, TH_RUSH_AIR},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 260};
        if (!w.air) c.cpu_sp = SP_SWING;
        c.setup = [&](PlayerWork* p) {
            near(p);
            if (!w.air) return;
            p->posture = 2;
            p->pos[1] = p->floor_y + 150.0f;
            p->throw_attr = THROW_ATTR_RUSH | TH_RUSH_AIR;
            pl_catch_set(p, &pl_work[1]);
        };
        int runs = 0; // frames the hold's timer counted
        s16 prev = 0;
        u8 prev_rb = 0xFF;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const u8 rb = p->routine_no[2];
            if (p->act == ACT_CATCH && (rb == 0 || (rb == 1 && prev_rb == 0))) {
                if (prev_rb != 0xFF && p->timer == prev - 1) runs++;
                prev = p->timer;
            }
            prev_rb = p->act == ACT_CATCH ? rb : 0xFF;
        };
        const MoveRecorder r = run_move_case(0x32, c);
        int kind = -1, glows = 0;
        bool toss = false;
        for (const MoveRec& m : r.recs()) {
            if (m.act != ACT_CATCH) continue;
            kind = m.throw_attr & 0x3F;
            if (m.rb[2] == 0) glows = std::max(glows, m.count(OBJ_EFFECT, 3));
            toss |= m.rb[3] == 1;
        }
        EXPECT_EQ(kind, w.kind);
        EXPECT_EQ(runs, 61);
        EXPECT_EQ(glows, 2);
        EXPECT_TRUE(toss);
        EXPECT_NE(r.last().act, ACT_CATCH);
    }
}

// The armour hyper: 600 frames counted on the timer gauge from its flag, off when they run
// out, when the vitality is gone and at every win, lose and draw pose (the pose the kind
// names).
TEST(Pl32Armor, ItsTimeAndItsEnds)
{
    MoveCase c{.what = "600 frames", .frames = 760};
    c.setup = started(SP_ARMOR, ACT_HYPER, 1);
    const MoveRecorder r = run_move_case(0x32, c);
    // Counted down once a frame the main runs: not while the hyper's flash holds the fight,
    // twice on the frame the move stands again (the engine runs that frame's main once more).
    int most = 0, drops = 0, doubles = 0;
    s16 prev = 0;
    for (const MoveRec& m : r.recs()) {
        const s16 a = loc(m).armor_left;
        most = std::max<int>(most, a);
        if (a < prev) drops += prev - a;
        doubles += a == prev - 2;
        prev = a;
    }
    EXPECT_EQ(most, ARMOR_TIME);
    EXPECT_EQ(drops, ARMOR_TIME);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(loc(r.last()).armor_left, 0);
    MoveCase k{.what = "no vitality", .frames = 80};
    k.setup = started(SP_ARMOR, ACT_HYPER, 1);
    int left = -1;
    k.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (local(p)->armor_left == ARMOR_TIME - 5) p->vital = 0;
        if (p->vital == 0) left = local(p)->armor_left;
    };
    run_move_case(0x32, k);
    EXPECT_EQ(left, 0);

    FightOpts o;
    o.chars = {0x32, 0x01, 0x02, 0x03, 0x04, 0x05};
    o.draw = false;
    const struct {
        u8 kind;
        u8 pose[2];
    } kinds[] = {{0, {0, 1}}, {1, {2, 3}}, {2, {0, 0}}, {3, {2, 3}}, {4, {4, 4}}};
    for (const auto& w : kinds) {
        SCOPED_TRACE(int(w.kind));
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        p->armor |= 0x80;
        local(p)->armor_left = 300;
        p->param = w.kind;
        vs_sys_work.state = VS_WIN;
        vs_sys_work.winner = 1; // the pose does not end at once
        act_st_set(p, ACT_WIN);
        p->routine_no[2] = 0;
        pl_tbl_call(p, PLT_WIN);
        EXPECT_EQ(p->armor & 0x80, 0);
        EXPECT_EQ(local(p)->armor_left, 0);
        EXPECT_EQ(p->anim_set, PL32_SET_WIN);
        EXPECT_TRUE(p->anim_no == w.pose[0] || p->anim_no == w.pose[1]) << int(p->anim_no);
    }
}

// The dive: 51 frames of climb, or fewer with down and a button once 411.42856 above the
// floor; the fall lands with a quake; a flash the pool cannot make ends the move, its level
// paid.
TEST(Pl32Dive, TheClimbTheEarlyFallAndTheQuake)
{
    struct Row {
        std::string what;
        bool early, full;
        int climb; // frames of the climb, -1 none
    };
    const Row rows[] = {
        {"51 frames", false, false, 51},
        {"down and a button", true, false, -2},
        {"no flash: ended, paid", false, true, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&](PlayerWork* p) {
            started(SP_DIVE, ACT_HYPER, 1)(p);
            if (w.full)
                while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = noop;
        };
        if (w.early) {
            c.pad.assign(200, D);
            c.pad[70] = D | LP;
        }
        bool quaked = false;
        int climb = 0;
        f32 height = 0.0f; // above the floor where the climb ended
        s16 prev = 0;
        u8 prev_rb = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            quaked |= scr_work.quake_no == 3;
            scr_work.quake_no = 0;
            const u8 rb = p->act == ACT_HYPER ? p->routine_no[2] : 0;
            if ((rb == 2 || (rb == 3 && prev_rb == 2)) && p->timer == prev - 1) climb++;
            if (rb == 3 && prev_rb == 2) height = p->pos[1] - p->floor_y;
            prev = p->timer;
            prev_rb = rb;
        };
        const MoveRecorder r = run_move_case(0x32, c);
        if (w.climb == -1) {
            EXPECT_EQ(climb, 0);
            EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
            EXPECT_FALSE(quaked);
            continue;
        }
        if (w.early) {
            EXPECT_LT(climb, 51);
            EXPECT_GE(height, 411.42856f);
        } else {
            EXPECT_EQ(climb, w.climb);
        }
        EXPECT_TRUE(quaked);
        EXPECT_NE(r.last().act, ACT_HYPER);
    }
}

// The standing heavy punch glows by its frames' step byte and makes its flash on the flag;
// the flash ends with the punch.
TEST(Pl32Punch, TheHeavyPunchsGlowAndFlash)
{
    MoveCase c{.what = "heavy punch", .pad = {HP, 0}, .frames = 40};
    const MoveRecorder r = run_move_case(0x32, c);
    int made = 0, after = 0;
    bool punched = false;
    for (const MoveRec& m : r.recs()) {
        const bool in_punch = m.anim_set == PL32_SET_STAND_P && m.anim_no == 2;
        punched |= in_punch;
        for (const MoveObj& o : m.objs) {
            if (o.obj_id != OBJ_EFFECT || o.param != EF_PUNCH) continue;
            made += o.made;
            after += punched && !in_punch;
        }
    }
    EXPECT_TRUE(punched);
    EXPECT_EQ(made, 1);
    EXPECT_LE(after, 1) << "gone the frame after the punch";
}
} // namespace home
