// Boss form 0x18 on the toolkit's move data: its commands from the pad and the CPU in their
// check order, each special's phases and objects, the fist's variant by the strength byte, the
// pillar's mash budgets, the sweep's blocks, the rush's attacks, the balls' homing, the bolt's
// place, the beam's segments outliving their anchor, and the form's change (on the boss match),
// by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl18.h"
#include "game/chars/g14/pl19.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_damage.h"
#include "game/scr.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace home {
namespace pl18 {
s32 shl18_00_x_ofs(u8 r);
u8 shl18_01_turn(u8 dir, u8 want);
} // namespace pl18
namespace {
using namespace pl18;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL18_SET_SPEC;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, sp == SP_THUNDER || sp == SP_PILLAR ? ACT_HYPER : ACT_SPECIAL);
    };
}
std::vector<u8> phases(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[2])) v.push_back(m.rb[2]);
    return v;
}
int made(const MoveRecorder& r, u16 id, int list)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.made(id, list);
    return n;
}
// The records of a list with this routine (any owner).
std::vector<Work*> live(u8 list, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* w = work_top[list]; w; w = w->next)
        if (w->routine.get() == routine) v.push_back(w);
    return v;
}
} // namespace

// Each special and hyper from its motion and from the CPU: the hypers on both buttons of their
// motion (checked before the specials of the same motion), the punch on either punch.
TEST(Pl18Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        u8 act, sp, no;
    };
    const std::vector<Row> rows = {
        {"punch light", motion({D, DF, F}, LP), -1, 0, ACT_SPECIAL, SP_PUNCH, PL18_SP_PUNCH},
        {"punch heavy", motion({D, DF, F}, HP), -1, 1, ACT_SPECIAL, SP_PUNCH, PL18_SP_PUNCH},
        {"thunder: both punches", motion({D, DF, F}, LP | HP), -1, 0, ACT_HYPER, SP_THUNDER,
         PL18_SP_THUNDER},
        {"ball", motion({D, DB, B}, LK), -1, 0, ACT_SPECIAL, SP_BALL, PL18_SP_BALL},
        {"pillar: both kicks", motion({D, DF, F}, LK | HK), -1, 0, ACT_HYPER, SP_PILLAR,
         PL18_SP_PILLAR},
        {"sweep", motion({D, DB, B}, HP), -1, 0, ACT_SPECIAL, SP_SWEEP, PL18_SP_SWEEP},
        {"rush", motion({D, DF, F}, HK), -1, 1, ACT_SPECIAL, SP_RUSH, PL18_SP_RUSH},
        {"CPU punch", {}, SP_PUNCH, 1, ACT_SPECIAL, SP_PUNCH, PL18_SP_PUNCH},
        {"CPU thunder", {}, SP_THUNDER, 0, ACT_HYPER, SP_THUNDER, PL18_SP_THUNDER},
        {"CPU ball", {}, SP_BALL, 0, ACT_SPECIAL, SP_BALL, PL18_SP_BALL},
        {"CPU pillar", {}, SP_PILLAR, 0, ACT_HYPER, SP_PILLAR, PL18_SP_PILLAR},
        {"CPU sweep", {}, SP_SWEEP, 0, ACT_SPECIAL, SP_SWEEP, PL18_SP_SWEEP},
        {"CPU rush", {}, SP_RUSH, 0, ACT_SPECIAL, SP_RUSH, PL18_SP_RUSH},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 30, .setup = gauge(3)};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
        }
        const MoveRecorder r = run_move_case(0x18, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_GE(m.rb[2], 1) << "its first phase ran in the frame it started";
        EXPECT_EQ(m.anim_set, S);
        EXPECT_EQ(m.anim_no, w.no);
        if (w.sp == SP_PUNCH || w.sp == SP_RUSH) {
            EXPECT_EQ(m.sw_lv, w.strength);
        }
    }
}

} // namespace home
namespace home {
namespace {
using namespace pl18;

// Each special's phases in order, the objects it makes and its end: standing again, or for the
// change in action 23. The toolkit's data: the fist and its mark, twelve bolts (one on each odd
// frame count of two 12-frame flagged frames), three balls, three pillars on list 4 with the
// beam and two effects, the sweep's effect (no blocks off the boss's stage), the rush's two.
TEST(Pl18Specials, EachRunsItsPhasesMakesItsObjectsAndEnds)
{
    struct Row {
        const char* what;
        u8 sp;
        std::vector<u8> phases;
        std::vector<std::array<int, 3>> objs; // {id, list, made}
        u8 end_act;
    } rows[] = {
        {"punch", SP_PUNCH, {1, 2}, {{OBJ_FIST, 1, 2}, {OBJ_EFFECT, 3, -1}}, ACT_STAND},
        {"thunder", SP_THUNDER, {1, 2}, {{0, 1, 12}}, ACT_STAND},
        {"ball", SP_BALL, {1, 2, 3, 4}, {{OBJ_BALL, 1, 3}}, ACT_STAND},
        {"pillar", SP_PILLAR, {1, 2, 3, 4, 5}, {{OBJ_BEAM, 1, 1}, {OBJ_EFFECT, 4, 3}}, ACT_STAND},
        {"sweep", SP_SWEEP, {1, 2, 3}, {{OBJ_SPARK, 1, 0}}, ACT_STAND},
        {"rush", SP_RUSH, {1, 2, 3, 4}, {}, ACT_STAND},
        {"change", SP_CHANGE, {1}, {}, ACT_DOWN},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 300, .setup = started(w.sp)};
        const MoveRecorder r = run_move_case(0x18, c);
        EXPECT_EQ(phases(r, r.recs()[0].act), w.phases);
        for (const auto& o : w.objs)
            if (o[2] >= 0) {
                EXPECT_EQ(made(r, static_cast<u16>(o[0]), o[1]), o[2]) << std::hex << o[0];
            }
        EXPECT_EQ(r.last().act, w.end_act);
    }
}

// The fist's variant is the owner's button strength, the mark's 2 + it: a CPU's strength
// byte past 1 plays the light fist and the light mark, never a mark in place of the fist.
TEST(Pl18Specials, TheFistAndItsMarkByTheStrengthByte)
{
    for (u8 s : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(s));
        std::vector<u8> variants;
        MoveCase c{.what = "fist", .cpu_sp = SP_PUNCH, .cpu_strength = s, .frames = 60};
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            for (const MoveObj& o : r.last().objs)
                if (o.made && o.obj_id == OBJ_FIST && o.list == 1) variants.push_back(o.param);
        };
        run_move_case(0x18, c);
        const u8 v = s == 1 ? 1 : 0;
        EXPECT_EQ(variants, (std::vector<u8>{v, static_cast<u8>(2 + v)}));
    }
}

// The pillar's hold: 64 frames, and one more for each mash while the allowance lasts, 12 for a
// CPU and 24 for a player.
TEST(Pl18Specials, ThePillarsHoldByTheMashesAllowed)
{
    auto hold_frames = [](bool cpu, bool mash) {
        MoveCase c{.what = "pillar", .frames = 300};
        if (cpu) {
            c.cpu_sp = SP_PILLAR;
            c.setup = [mash](PlayerWork*) {
                vs_sys_work.gauge_lv[0] = 3;
                sys_work.cpu_level = mash ? 7 : 0;
            };
        } else {
            c.setup = started(SP_PILLAR);
            for (u32 k = 0; k < 300; k++) c.pad.push_back(mash && (k & 1) ? LP : 0);
        }
        const MoveRecorder r = run_move_case(0x18, c);
        int n = 0;
        for (const MoveRec& m : r.recs()) n += m.act == ACT_HYPER && m.rb[2] == 4;
        return n;
    };
    const int base = hold_frames(false, false);
    EXPECT_EQ(hold_frames(false, true) - base, 24) << "a player";
    EXPECT_EQ(hold_frames(true, true) - base, 12) << "a CPU";
    EXPECT_GT(base, 60);
}

// The sweep strikes a block of the boss's stage when the block lies within 40 of its reach
// (160 for the inner blocks 1 and 2, 186.66666 for the outer 0 and 3), each at most once: its
// bit in local byte 1 stays, and each strike throws six sparks. The block's point on the floor
// line moves with the camera, so the sweep is placed anew after each frame of its window.
TEST(Pl18Specials, TheSweepStrikesEachBlockOnceInItsWindow)
{
    struct Row {
        const char* what;
        s32 block;
        f32 d; // the block's x less the sweep's reach
        bool struck;
        u8 mask = 0; // local byte 1 before
        u8 stage = 8;
    } rows[] = {
        {"inner block at the reach", 1, 0.0f, true},
        {"inner block 39 past", 1, 39.0f, true},
        {"inner block 39 short", 1, -39.0f, true},
        {"inner block 41 past", 1, 41.0f, false},
        {"inner block 41 short", 1, -41.0f, false},
        {"the other inner block", 2, 0.0f, true},
        {"outer block 39 past", 0, 39.0f, true},
        {"outer block 41 past", 0, 41.0f, false},
        {"the other outer block, 39 short", 3, -39.0f, true},
        {"struck already", 1, 0.0f, false, 0x02},
        {"another block struck already", 1, 0.0f, true, 0x01},
        {"not the boss's stage", 1, 0.0f, false, 0, 3},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 60};
        c.setup = [&](PlayerWork* p) {
            started(SP_SWEEP)(p);
            vs_sys_work.stage = w.stage;
            local(p)->sweep_mask = w.mask;
        };
        bool placed = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (p->routine_no[2] != 2) return;
            placed = true;
            f32 x, h;
            set08_00_cross_get(&x, &h, w.block);
            const f32 reach = (w.block == 1 || w.block == 2) ? 160.0f : 186.66666f;
            ASSERT_EQ(p->facing, 1);
            p->pos[0] = x - reach - w.d;
            pl_work[1].pos[0] = p->pos[0] + 600.0f; // out of the way of the push
        };
        const MoveRecorder r = run_move_case(0x18, c);
        ASSERT_TRUE(placed);
        const u8 bit = static_cast<u8>(1u << w.block);
        // The outer blocks' sparks start off screen and end at once.
        if (w.block == 1 || w.block == 2) {
            EXPECT_EQ(made(r, OBJ_SPARK, 1), w.struck ? 6 : 0);
        }
        EXPECT_EQ(r.last().local[1], w.struck ? static_cast<u8>(w.mask | bit) : w.mask);
    }
}

// The rush arms 52 and 61 in turn on each flag, by its count of re-arms, and 58 on the flags of
// its last 5 frames.
TEST(Pl18Specials, TheRushsAttacksInTurnAndItsLast)
{
    struct Arm {
        u8 phase, atck;
        s16 timer, count;
    };
    std::vector<Arm> arms;
    u16 seen = 0;
    MoveCase c{.what = "rush", .frames = 200, .setup = started(SP_RUSH)};
    c.each = [&](PlayerWork* p, const MoveRecorder&) {
        if (vs_sys_work.atck_cnt[0] != seen && p->act == ACT_SPECIAL)
            arms.push_back({p->routine_no[2], p->atck_no, p->timer, p->timer2});
        seen = vs_sys_work.atck_cnt[0];
    };
    c.setup = [&](PlayerWork* p) {
        started(SP_RUSH)(p);
        seen = vs_sys_work.atck_cnt[0];
    };
    run_move_case(0x18, c);
    ASSERT_GT(arms.size(), 10u);
    EXPECT_EQ(arms[0].atck, PL18_ATCK_RUSH) << "the start";
    int last = 0;
    for (size_t i = 1; i < arms.size(); i++) {
        const Arm& a = arms[i];
        SCOPED_TRACE(i);
        // The keep's last 5 frames: its timer read 5 or less before the frame's count.
        if (a.phase == 4 || (a.phase == 3 && a.timer <= 4)) {
            EXPECT_EQ(a.atck, PL18_ATCK_RUSH_LAST);
            last++;
            continue;
        }
        EXPECT_EQ(a.atck, (a.count & 1) ? PL18_ATCK_RUSH : PL18_ATCK_RUSH_EVEN);
        EXPECT_EQ(a.count, static_cast<s16>(i)) << "one count a re-arm";
    }
    EXPECT_GT(last, 0);
}

// A ball turns one step a time toward the opponent, +1 when the wanted direction lies 0-15
// steps ahead, else -1 (exactly opposite: -1), every 5 frames: it follows an opponent that
// moves.
TEST(Pl18Shots, TheBallsHomeOnAMovingOpponent)
{
    struct Turn {
        u8 dir, want, to;
    } turns[] = {{24, 24, 24}, {24, 25, 25}, {24, 8, 23}, {24, 7, 25},
                 {0, 31, 31},  {31, 0, 0},   {4, 20, 3},  {4, 19, 5}};
    for (const Turn& t : turns) EXPECT_EQ(shl18_01_turn(t.dir, t.want), t.to) << int(t.dir);

    std::vector<std::pair<u32, u8>> dirs; // frame, the straight ball's direction
    MoveCase c{.what = "ball", .frames = 90, .setup = started(SP_BALL)};
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        PlayerWork* o = &pl_work[1];
        // The opponent rises above the ball, then drops far below it.
        o->pos[1] = r.recs().size() < 40 ? o->floor_y + 600.0f : o->floor_y - 600.0f;
        for (Work* w : live(1, shl18_01_main))
            if (w->param == 0 && w->routine_no[1] == 0) dirs.push_back({r.last().frame, w->dir});
    };
    run_move_case(0x18, c);
    ASSERT_GT(dirs.size(), 40u);
    // Straight forward for a fighter facing +x is 8; its first frame aims once already, up
    // (toward 0).
    EXPECT_EQ(dirs[0].second, 7);
    int up = 0, down = 0;
    u32 last = dirs[0].first;
    for (size_t i = 1; i < dirs.size(); i++) {
        const int d = (dirs[i].second - dirs[i - 1].second + 32) % 32;
        if (d == 0) continue;
        ASSERT_TRUE(d == 1 || d == 31) << "one step at a time";
        (d == 31 ? up : down)++;
        EXPECT_EQ((dirs[i].first - last) % 5, 0u) << "on the 5-frame aim only";
        last = dirs[i].first;
    }
    EXPECT_GT(up, 0) << "toward the risen opponent";
    EXPECT_GT(down, 0) << "back toward it once it is below";
}

// A bolt falls at x = the opponent's + (5 x Rnd - 640) x 128 >> 8, the shift arithmetic: -320
// to +317, the negative halves rounded down.
TEST(Pl18Shots, TheBoltsPlaceOverEveryRandomValue)
{
    s32 lo = 1000, hi = -1000;
    for (u32 r = 0; r < 256; r++) {
        const s32 x = shl18_00_x_ofs(static_cast<u8>(r));
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        EXPECT_EQ(x, static_cast<s32>(std::floor((5.0 * r - 640.0) / 2.0))) << r;
    }
    EXPECT_EQ(lo, -320);
    EXPECT_EQ(hi, 317);
    EXPECT_EQ(shl18_00_x_ofs(1), -318) << "rounded down, not toward 0";

    // The thunder's bolts fall 300 above the opponent at such a place, and stand still there
    // while they strike.
    std::map<const Work*, std::array<f32, 2>> at;
    int bolts = 0;
    MoveCase c{.what = "bolts", .frames = 90, .setup = started(SP_THUNDER)};
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        for (Work* w : live(1, shl18_00_main)) {
            if (w->routine_no[1] != 0) continue;
            bool made_now = false;
            for (const MoveObj& o : r.last().objs) made_now |= o.made && o.wk == w;
            if (made_now) {
                bolts++;
                const PlayerWork* o = &pl_work[1];
                EXPECT_EQ(w->pos[1], o->pos[1] + 300.0f);
                const f32 d = w->pos[0] - o->pos[0];
                EXPECT_NEAR(d, std::round(d), 1e-3);
                EXPECT_GE(d, -320.0f);
                EXPECT_LE(d, 317.0f);
                at[w] = {w->pos[0], w->pos[1]};
            } else if (at.count(w)) {
                EXPECT_EQ(at[w][0], w->pos[0]);
                EXPECT_EQ(at[w][1], w->pos[1]);
            }
        }
    };
    run_move_case(0x18, c);
    EXPECT_EQ(bolts, 12);
}

// The beam's segments hold their anchor as a link: once the anchor has faded out, or its
// record was freed and taken again by another object, they end and register no more.
TEST(Pl18Shots, BeamSegmentsEndWithTheirAnchor)
{
    static bool moved = false;
    struct Row {
        const char* what;
        bool retake;
    } rows[] = {{"the anchor faded out", false}, {"its record taken again", true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool cut = false;
        int after = -1;
        MoveCase c{.what = w.what, .frames = 200, .setup = started(SP_PILLAR)};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            std::vector<Work*> beam = live(1, shl18_03_main);
            if (cut) {
                if (after < 0) after = static_cast<int>(beam.size());
                return;
            }
            if (beam.size() < 11 || p->routine_no[2] != 4) return;
            cut = true;
            Work* anchor = beam[0];
            ASSERT_EQ(anchor->param2, 0) << "the anchor heads the beam";
            if (!w.retake) {
                p->timer = 0; // the hold runs out: the anchor fades and ends
                return;
            }
            work_free(anchor);
            std::vector<Work*> others;
            Work* again = nullptr;
            while (Work* t = work_get2(nullptr, 1, 0)) {
                if (t == anchor) {
                    again = t;
                    break;
                }
                others.push_back(t);
            }
            for (Work* t : others) work_free(t);
            ASSERT_EQ(again, anchor) << "the pool hands the record out again";
            again->routine = [](Work*) { moved = true; };
            again->routine_no[0] = 1;
        };
        moved = false;
        run_move_case(0x18, c);
        ASSERT_TRUE(cut);
        if (w.retake) {
            EXPECT_EQ(after, 0) << "every segment ended in the frame its link failed";
            EXPECT_TRUE(moved) << "the record's new object ran";
        }
        EXPECT_TRUE(live(1, shl18_03_main).empty());
    }
}

// The change: a knock-out on the ground through the damage code runs slot 24, the change
// move and action 23; the round change then binds form 0x19 at the same x with its status bit.
// A round the form lost on time changes it too, once it stands.
TEST(Pl18Change, AKnockOutOrALostRoundChangesTheForm)
{
    FightOpts o;
    o.boss = true;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* a = &pl_work[0];
    PlayerWork* d = &pl_work[1];
    ASSERT_EQ(d->kind, 0x18);
    EXPECT_TRUE(d->status & 0x01000000);
    AttackRecord* r = reinterpret_cast<AttackRecord*>(a->atck_tbl.get()) + 5;
    *r = AttackRecord{};
    r->damage = 200;
    r->power = 6;
    a->atck_no = 5;
    d->pos[0] = 77.0f;
    d->vital = 1;
    HitWork* h = hit_w(d);
    h->dm_wk = a;
    h->dm_pl = a;
    h->dm_atck_no = a->atck_no;
    h->body_box = 1;
    hit_w(a)->atck_box = 2;
    hit_w(a)->hit_wk = d;
    d->at_pl = a;
    pl_damage(d);
    EXPECT_EQ(d->act, ACT_SPECIAL);
    EXPECT_EQ(d->sp_no, SP_CHANGE);
    EXPECT_EQ(d->routine_no[1], 0);
    int frames = 0;
    while (d->act != ACT_DOWN && frames++ < 200) fh_frame();
    EXPECT_EQ(d->act, ACT_DOWN);
    EXPECT_LT(frames, 100);
    const f32 x = d->pos[0];
    vs_sys_work.winner = 0;
    vs_sys_work.state = VS_BOSS;
    vs_sys_work.timer = 1;
    vs_sys_move();
    PlayerWork* next = vs_sys_work.team[3];
    EXPECT_EQ(next->kind, 0x19);
    EXPECT_EQ(next->pos[0], x);
    EXPECT_TRUE(next->status & 0x02000000);

    // Lost on time: standing once the round is over, the form changes.
    ASSERT_TRUE(fh_start(o));
    d = &pl_work[1];
    vs_sys_work.state = 5;
    vs_sys_work.winner = 0;
    fh_frame();
    EXPECT_EQ(d->act, ACT_SPECIAL);
    EXPECT_EQ(d->sp_no, SP_CHANGE);
    frames = 0;
    while (d->act != ACT_DOWN && frames++ < 200) fh_frame();
    EXPECT_EQ(d->act, ACT_DOWN);
    // Won on time it stands.
    ASSERT_TRUE(fh_start(o));
    d = &pl_work[1];
    vs_sys_work.state = 5;
    vs_sys_work.winner = 1;
    fh_frames(10);
    EXPECT_EQ(d->act, ACT_STAND);
}
} // namespace
} // namespace home
namespace home {
namespace {
using namespace pl18;

// The aura: one at the member's set-up, none more while it lives (the demo's start sets the
// members up twice). While the form stands it keeps two idle effects about it, a loose glow
// or one of the two fixed ones, never the same fixed one twice at once; once the form moves,
// each fades out and clears its bits in the aura's flags.
TEST(Pl18Objects, TheAuraOnceAndItsIdleEffects)
{
    FightOpts o;
    o.chars[0] = 0x18;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    EXPECT_EQ(live(3, pls18_02_main).size(), 1u);
    EXPECT_EQ(pls18_02_set(p), nullptr) << "a second set-up makes none";
    EXPECT_EQ(live(3, pls18_02_main).size(), 1u);
    Work* aura = live(3, pls18_02_main)[0];

    std::set<u8> kinds;
    size_t most = 0;
    for (int f = 0; f < 3000; f++) {
        fh_frame();
        int fix0 = 0, fix1 = 0;
        const std::vector<Work*> idle = live(3, pls18_00_main);
        for (const Work* w : idle) {
            kinds.insert(w->param);
            fix0 += w->param == EF_IDLE_FIX0;
            fix1 += w->param == EF_IDLE_FIX1;
        }
        most = std::max(most, idle.size());
        EXPECT_LE(fix0, 1);
        EXPECT_LE(fix1, 1);
    }
    EXPECT_EQ(most, 2u);
    EXPECT_EQ(kinds, (std::set<u8>{EF_IDLE, EF_IDLE_FIX0, EF_IDLE_FIX1}));
    // The form moves: the effects fade out, the aura's flags cleared as they end.
    p->sp_no = SP_PUNCH;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_SPECIAL);
    const auto idle_left = [] {
        int n = 0;
        for (const Work* w : live(3, pls18_00_main))
            n += w->param == EF_IDLE || w->param == EF_IDLE_FIX0 || w->param == EF_IDLE_FIX1;
        return n;
    };
    for (int f = 0; f < 8; f++) fh_frame();
    EXPECT_EQ(idle_left(), 0) << "faded at 0.05 a frame";
    EXPECT_EQ(*pls18_02_flags(aura) & 0x0F, 0);
}
} // namespace
} // namespace home
