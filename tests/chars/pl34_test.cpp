// Character 0x34 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals, the extending arm (its kinds, its recall, its turns, its chain with records
// missing), the drones and their live count, the plasma held by rapid presses, the segmented
// punch, the throw's carry, the flight and the kick bursts, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g32/pl34.h"
#include "game/ef_com.h"
#include "game/hit.h"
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
using namespace pl34;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL34_SET_SPEC, H = PL34_SET_HYPER;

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
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
int made(const MoveRecorder& r, u16 id, int list)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.made(id, list);
    return n;
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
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
// The live objects of the fighter on list with routine, in list order.
std::vector<Work*> objs(u8 list, WorkFn* routine)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == &pl_work[0]) v.push_back(wk);
    return v;
}
} // namespace

// Each special and hyper from its motion and from the CPU; overlapping motions go to the
// first row of the check order; the refusals let the chain go on.
TEST(Pl34Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength, gauge;
        s32 act; // -1: no special nor hyper
        u8 sp, lv, set, no;
        std::function<void(PlayerWork*)> setup = nullptr;
        bool air = false;
    };
    const auto drones_alive = [](PlayerWork* p) { local(p)->force_cnt = 3; };
    const std::vector<Row> rows = {
        {"rocket light", motion({D, DF, F}, LP), -1, 0, 0, ACT_SPECIAL, SP_ROCKET, 0, S, 0},
        {"rocket heavy", motion({D, DF, F}, HP), -1, 0, 0, ACT_SPECIAL, SP_ROCKET, 1, S, 0},
        {"rocket2: strength 2", motion({F, D, DF}, LP), -1, 0, 0, ACT_SPECIAL, SP_ROCKET, 2, S, 0},
        {"F, D, DF, F: the second command first", motion({F, D, DF, F}, LP), -1, 0, 0, ACT_SPECIAL,
         SP_ROCKET, 2, S, 0},
        {"drones", motion({D, DF, F}, HK), -1, 0, 0, ACT_SPECIAL, SP_FORCE, 1, S, PL34_SP_FORCE},
        {"drones refused while alive", motion({D, DF, F}, LK), -1, 0, 0, -1, 0, 0, 0, 0,
         drones_alive},
        {"flight", motion({D, DB, B}, LK | HK), -1, 0, 0, ACT_SPECIAL, SP_FLY, 1, PL34_SET_FLY,
         PL34_FLY_UP},
        {"plasma", motion({D, DF, F}, LP | HP), -1, 0, 1, ACT_HYPER, SP_PLASMA, 0, H,
         PL34_HY_PLASMA},
        {"plasma at gauge 0: a rocket", motion({D, DF, F}, LP | HP), -1, 0, 0, ACT_SPECIAL,
         SP_ROCKET, 1, S, 0},
        {"drone hyper", motion({D, DF, F}, LK | HK), -1, 0, 1, ACT_HYPER, SP_HFORCE, 0, H,
         PL34_HY_HFORCE},
        {"drone hyper refused while drones live, and the drones", motion({D, DF, F}, LK | HK), -1,
         0, 1, -1, 0, 0, 0, 0, drones_alive},
        {"CPU rocket heavy", {}, SP_ROCKET, 1, 0, ACT_SPECIAL, SP_ROCKET, 1, S, 0},
        {"CPU rocket2", {}, SP_ROCKET2, 0, 0, ACT_SPECIAL, SP_ROCKET, 2, S, 0},
        {"CPU drones", {}, SP_FORCE, 0, 0, ACT_SPECIAL, SP_FORCE, 0, S, PL34_SP_FORCE},
        {"CPU flight", {}, SP_FLY, 0, 0, ACT_SPECIAL, SP_FLY, 0, PL34_SET_FLY, PL34_FLY_UP},
        {"CPU plasma", {}, SP_PLASMA, 0, 1, ACT_HYPER, SP_PLASMA, 0, H, PL34_HY_PLASMA},
        {"CPU drone hyper", {}, SP_HFORCE, 0, 1, ACT_HYPER, SP_HFORCE, 0, H, PL34_HY_HFORCE},
        {"CPU air rocket",
         {},
         SP_ROCKET,
         0,
         0,
         ACT_SPECIAL,
         SP_ROCKET,
         0,
         S,
         PL34_SP_J_ROCKET,
         nullptr,
         true},
        {"CPU air rocket, the air move used",
         {},
         SP_ROCKET,
         0,
         0,
         -1,
         0,
         0,
         0,
         0,
         [](PlayerWork* p) { p->air_act_used = 1; },
         true},
        {"CPU rushing hyper",
         {},
         SP_HDRIVE,
         0,
         1,
         ACT_HYPER,
         SP_HDRIVE,
         0,
         H,
         PL34_HY_HDRIVE,
         nullptr,
         true},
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
            far_off(p);
            if (w.setup) w.setup(p);
        };
        if (w.air && w.setup) {
            // The air move used once the jump is under way.
            c.each = [](PlayerWork* p, const MoveRecorder&) {
                if (p->posture == 2 && p->act != ACT_SPECIAL) p->air_act_used = 1;
            };
        }
        const MoveRecorder r = run_move_case(0x34, c);
        if (w.act < 0) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(static_cast<u8>(w.act));
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        if (w.act == ACT_SPECIAL) {
            EXPECT_EQ(m.sw_lv, w.lv);
        }
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// The delayed hypers: the plasma, then the drone hyper, whatever drones live.
TEST(Pl34Commands, TheDelayChecksLookPastTheDrones)
{
    struct Row {
        std::string what;
        std::vector<u16> words;
        u8 gauge, drones;
        s32 sp; // -1: none
    } rows[] = {
        {"plasma", motion({D, DF, F}, LP | HP), 1, 0, SP_PLASMA},
        {"drone hyper with drones alive", motion({D, DF, F}, LK | HK), 1, 3, SP_HFORCE},
        {"no gauge", motion({D, DF, F}, LK | HK), 0, 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[0] = 0x34;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[0];
        vs_sys_work.gauge_lv[0] = w.gauge;
        local(q)->force_cnt = w.drones;
        q->sp_no_keep = 0xEE;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : w.words) {
            const u16 raw = q->face ? word
                                    : static_cast<u16>((word & ~0x0C00) | ((word & F) ? B : 0) |
                                                       ((word & B) ? F : 0));
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = raw;
            q->sw_mnow = word;
            q->sw_new = static_cast<u16>(raw & ~q->sw_old);
            q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        if (w.sp < 0) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        EXPECT_EQ(got, q);
        EXPECT_EQ(q->sp_no_keep, w.sp);
    }
}

// The rocket by kind: the arm overlay, then the fist with its six links goes out and comes
// back; the pose waits for it, and the rocket stands (or falls) at its end. Back + punch
// recalls the fist at once; with no record for the fist the rocket ends without waiting.
TEST(Pl34Arm, TheFistGoesOutAndComesBack)
{
    struct Row {
        std::string what;
        u8 lv;
        bool air;
        bool recall = false;
        s16 free = -1; // records left (-1 as the fight has them)
        u32 max_out;   // at most this many frames from the fist's start to its return
    } rows[] = {
        {"kind 0", 0, false, false, -1, 40},
        {"kind 1", 1, false, false, -1, 60},
        {"kind 2", 2, false, false, -1, 60},
        {"kind 3 (air)", 0, true, false, -1, 60},
        {"kind 4 (air)", 1, true, false, -1, 60},
        {"kind 5 (air)", 2, true, false, -1, 60},
        {"recalled at once", 0, false, true, -1, 12},
        {"no room for the chain: the rocket ends", 0, false, false, 2, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        if (w.recall) c.pad = {0, 0, 0, 0, 0, B, B | LP, B, 0};
        c.setup = [&w](PlayerWork* p) {
            far_off(p);
            if (w.air) {
                p->posture = 2;
                p->pos[1] = p->floor_y + 300.0f;
            }
            started(SP_ROCKET, w.lv)(p);
        };
        u32 out_at = 0, back_at = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const u32 n = static_cast<u32>(r.recs().size());
            if (n == 3 && w.free >= 0) fill_pool(w.free); // the frame before the fist
            if (!out_at && !objs(1, shl34_00_main).empty()) out_at = n;
            if (out_at && !back_at && local(p)->fist_back) back_at = n;
        };
        const MoveRecorder r = run_move_case(0x34, c);
        ASSERT_TRUE(played(r, S, w.air ? PL34_SP_J_ROCKET : PL34_SP_ROCKET));
        if (w.free >= 0) {
            EXPECT_TRUE(objs(1, shl34_00_main).empty());
            const int k = r.first_act(ACT_STAND);
            EXPECT_GE(k, 0) << "the rocket ended without its fist";
            EXPECT_LT(k, 40);
            continue;
        }
        EXPECT_EQ(made(r, OBJ_ARM, 3), 1) << "the arm overlay";
        EXPECT_EQ(made(r, OBJ_FIST, 1), 1 + FIST_LINKS);
        ASSERT_GT(out_at, 0u);
        ASSERT_GT(back_at, out_at);
        EXPECT_LE(back_at - out_at, w.max_out);
        EXPECT_TRUE(played(r, S, w.air ? PL34_SP_J_ROCKET_BACK : PL34_SP_ROCKET_BACK));
        EXPECT_NE(r.last().act, ACT_SPECIAL);
        EXPECT_TRUE(objs(1, shl34_00_main).empty()) << "the fist and its links gone";
    }
}

// The fist's chain: with the pool two links short the fist's chain is never shown and the
// fist reports back at once; a stranger placed after the fist is left where it was.
TEST(Pl34Arm, OnlyTheFistsOwnLinksMove)
{
    // The frame before the fist: records for it and its links, then a stranger after it.
    for (s16 links : {s16(FIST_LINKS), s16(FIST_LINKS - 2)}) {
        SCOPED_TRACE(links);
        MoveCase c{.what = "chain", .frames = 120};
        c.setup = [](PlayerWork* p) {
            far_off(p);
            started(SP_ROCKET, 1)(p);
        };
        Work* stranger = nullptr;
        bool cut_short = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const size_t n = r.recs().size();
            if (n == 3) {
                fill_pool(static_cast<s16>(2 + links));
                stranger = work_get(nullptr, 1, 0);
                stranger->routine = idle;
                stranger->pos[0] = -1234.0f;
                stranger->pos[1] = 567.0f;
            }
            if (n > 3 && n < 8 && local(p)->fist_back) cut_short = true;
        };
        const MoveRecorder r = run_move_case(0x34, c);
        ASSERT_NE(stranger, nullptr);
        EXPECT_EQ(stranger->pos[0], -1234.0f);
        EXPECT_EQ(stranger->pos[1], 567.0f);
        if (links == FIST_LINKS) {
            EXPECT_EQ(made(r, OBJ_FIST, 1), 1 + FIST_LINKS);
            EXPECT_FALSE(cut_short);
        } else {
            EXPECT_TRUE(cut_short) << "the arm reported back at once";
        }
        EXPECT_NE(r.last().act, ACT_SPECIAL);
    }
}

// A fist that strikes turns back: against the opponent with a quake, against a shot
// without one.
TEST(Pl34Arm, AHitTurnsTheFistBack)
{
    for (bool on_shot : {false, true}) {
        SCOPED_TRACE(on_shot);
        MoveCase c{.what = "hit", .frames = 60};
        c.setup = [](PlayerWork* p) {
            far_off(p);
            started(SP_ROCKET, 1)(p);
        };
        u8 quake = 0, turned = 0;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            for (Work* wk : objs(1, shl34_00_main)) {
                if (wk->param != 0) continue;
                if (wk->routine_no[1] == 0 && !turned && wk->routine_no[0] == 1) {
                    // A strike seen by the fist this frame: the target set for the next.
                    static Work shot;
                    shot.list_no = 1;
                    HitWork* h = hit_w(wk);
                    if (h) h->hit_wk = on_shot ? &shot : static_cast<Work*>(foe());
                    wk->hit_flag = 0x80;
                    scr_work.quake_no = 0;
                    turned = 1;
                } else if (turned == 1) {
                    quake = scr_work.quake_no;
                    EXPECT_EQ(wk->routine_no[1], 1) << "turning";
                    turned = 2;
                }
            }
        };
        run_move_case(0x34, c);
        EXPECT_EQ(turned, 2);
        EXPECT_EQ(quake, on_shot ? 0 : 1);
    }
}

// The drones: three made at once and counted in force_cnt, which slot 23 keeps; the light
// ones follow the lever 0, 4 and 8 frames late; each heavy one drops three bombs; the count
// is 0 again once they are gone.
TEST(Pl34Drones, CountedFollowingAndBombing)
{
    struct Row {
        std::string what;
        u8 type;
    } rows[] = {{"light", 0}, {"heavy", 1}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 600};
        // The lever up on one frame only, once the drones are in.
        constexpr u32 UP_AT = 20;
        c.pad = std::vector<u16>(UP_AT, 0);
        c.pad.insert(c.pad.end(), {C_U, 0});
        c.setup = [&w](PlayerWork* p) { started(SP_FORCE, w.type)(p); };
        u8 most = 0;
        bool kept = false;
        std::vector<f32> y0[3];
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            Local* l = local(p);
            if (l->force_cnt > most) most = l->force_cnt;
            if (l->force_cnt == 3 && !kept) {
                pl_tbl_call(p, PLT_TLOCAL_INIT);
                kept = l->force_cnt == 3;
            }
            const std::vector<Work*> d = objs(1, shl34_01_main);
            if (w.type == 0 && d.size() == 3 && r.recs().size() <= 40)
                for (int i = 0; i < 3; i++) y0[i].push_back(d[i]->pos[1]);
        };
        const MoveRecorder r = run_move_case(0x34, c);
        EXPECT_EQ(most, 3);
        EXPECT_TRUE(kept) << "slot 23 keeps the count";
        EXPECT_EQ(made(r, OBJ_DRONE, 1), 3);
        EXPECT_EQ(loc(r.last()).force_cnt, 0) << "every drone gone";
        if (w.type == 1) {
            EXPECT_EQ(made(r, OBJ_BOMB, 1), 9);
            continue;
        }
        // The frame each drone rose on: 0, 4 and 8 frames after the first.
        int rose[3] = {-1, -1, -1};
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(i);
            ASSERT_GT(y0[i].size(), 14u);
            for (size_t k = 1; k < y0[i].size(); k++) {
                const f32 fall = y0[i][k - 1] - 3.2142859f; // its own y speed a frame
                if (y0[i][k] > fall + 1.0f) {
                    rose[i] = static_cast<int>(k);
                    break;
                }
            }
        }
        ASSERT_GE(rose[0], 0);
        EXPECT_EQ(rose[1] - rose[0], 4);
        EXPECT_EQ(rose[2] - rose[0], 8);
    }
}

// The drone hyper fires three groups 30 frames apart; with the pool kept full after its first
// group, it tries each later group three times, 30 frames apart, and then counts it, so the
// hyper still ends.
TEST(Pl34Drones, TheHypersRetriesAreBounded)
{
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        MoveCase c{.what = "hforce", .frames = 400};
        c.setup = [](PlayerWork* p) {
            far_off(p);
            started(SP_HFORCE, 0, ACT_HYPER)(p);
        };
        bool filled = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (full && p->act == ACT_HYPER && p->routine_no[2] == 2) {
                fill_pool(0);
                filled = true;
            }
        };
        const MoveRecorder r = run_move_case(0x34, c);
        EXPECT_TRUE(played(r, H, PL34_HY_HFORCE_END));
        EXPECT_NE(r.last().act, ACT_HYPER);
        const int end = r.first_act(ACT_STAND, 1);
        ASSERT_GE(end, 0);
        if (full) {
            EXPECT_TRUE(filled);
            EXPECT_EQ(made(r, OBJ_DRONE, 1), 3);
            EXPECT_EQ(end, 124 + 4 * 30) << "two groups tried three times each";
        } else {
            EXPECT_EQ(made(r, OBJ_DRONE, 1), 9);
            EXPECT_EQ(end, 124);
        }
    }
}

// The plasma's 90 frames: rapid presses hold its countdown for as long as they go on.
TEST(Pl34Hypers, RapidPressesHoldThePlasma)
{
    int ends[2] = {-1, -1};
    for (bool mash : {false, true}) {
        SCOPED_TRACE(mash);
        MoveCase c{.what = "plasma", .frames = 300};
        for (int k = 0; mash && k < 60; k++) c.pad.insert(c.pad.end(), {0, LP});
        c.pad.push_back(0);
        c.setup = [](PlayerWork* p) {
            far_off(p);
            started(SP_PLASMA, 0, ACT_HYPER)(p);
        };
        const MoveRecorder r = run_move_case(0x34, c);
        for (size_t k = 0; k < r.recs().size() && ends[mash] < 0; k++)
            if (r.recs()[k].anim_set == H && r.recs()[k].anim_no == PL34_HY_PLASMA_END)
                ends[mash] = static_cast<int>(k);
        ASSERT_GE(ends[mash], 0);
    }
    EXPECT_GT(ends[1], ends[0] + 20) << "the presses held the countdown";
}

// The segmented punch: the base and eleven segments; the line grows one segment a frame to
// eleven, a struck segment stops it there, and a negative frame base ends it.
TEST(Pl34Segments, GrowStopAndEnd)
{
    struct Row {
        std::string what;
        u8 strike; // the segment struck (0 none)
        bool negative;
    } rows[] = {{"grows to 11", 0, false}, {"struck at 4", 4, false}, {"base -1", 0, true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {HP, 0}, .frames = 40};
        c.setup = [](PlayerWork* p) { far_off(p); };
        if (w.negative)
            c.data = [](MoveData& m) {
                MoveAnim* a = m.find(PL34_SET_STAND_P, 2);
                a->frames[1].time = 6;
                a->frames[2].flag = 0xF0; // base -16
            };
        // The segments laid out: those that took the punch's animation.
        std::vector<u32> shown;
        bool ended = false;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            const std::vector<Work*> s = objs(1, shl34_03_main);
            if (s.empty()) {
                if (!shown.empty()) ended = true;
                return;
            }
            u32 n = 0;
            for (Work* wk : s)
                if (wk->param != 0 && wk->anim_set == PL34_SET_EFFECT)
                    n = wk->param > n ? wk->param : n;
            shown.push_back(n);
            for (Work* wk : s)
                if (w.strike && wk->param == w.strike && wk->anim_set == PL34_SET_EFFECT)
                    wk->struck = 1;
        };
        run_move_case(0x34, c);
        ASSERT_GE(shown.size(), 4u);
        if (w.negative) {
            EXPECT_TRUE(ended);
            EXPECT_LE(shown.size(), 10u);
            continue;
        }
        u32 most = 0;
        for (u32 n : shown) most = n > most ? n : most;
        EXPECT_EQ(most, w.strike ? w.strike : 11u);
        if (!w.strike) {
            for (size_t k = 1; k < 8; k++) EXPECT_EQ(shown[k], shown[k - 1] + 1) << "one a frame";
        }
    }
}

// The throw: the holding arm takes the victim, then the catch fist carries it to the screen's
// edge, where it is let go with both attack numbers 32; without a record for the arm the
// throw is called off.
TEST(Pl34Throws, TheArmThenTheFistCarryTheVictim)
{
    for (bool room : {true, false}) {
        SCOPED_TRACE(room);
        MoveCase c{.what = "throw", .pad = {F | HP, F, 0}, .frames = 200};
        c.setup = [room](PlayerWork* p) {
            foe()->pos[0] = p->pos[0] + (p->face ? 50.0f : -50.0f);
            if (!room) fill_pool(0);
        };
        u8 victim_atck = 0;
        f32 most = 0.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const f32 d = (foe()->pos[0] - p->pos[0]) * (p->face ? 1.0f : -1.0f);
            if (p->act == ACT_CATCH && d > most) most = d;
            if (foe()->atck_no == PL34_ATCK_RELEASE) victim_atck = foe()->atck_no;
        };
        const MoveRecorder r = run_move_case(0x34, c);
        const int k = r.first_act(ACT_CATCH);
        if (!room) {
            ASSERT_GE(k, 0) << "the throw connects";
            const int stood = r.first_act(ACT_STAND, k);
            EXPECT_GE(stood, 0);
            EXPECT_LE(stood, k + 12) << "called off after the throw's pause";
            EXPECT_EQ(made(r, OBJ_FIST, 1), 0);
            EXPECT_NE(foe()->act, ACT_CAUGHT) << "the victim let go";
            continue;
        }
        ASSERT_GE(k, 0);
        EXPECT_EQ(made(r, OBJ_ARM, 3), 1);
        EXPECT_EQ(made(r, OBJ_FIST, 1), 1 + FIST_LINKS);
        EXPECT_GT(most, 300.0f) << "carried away";
        EXPECT_EQ(victim_atck, PL34_ATCK_RELEASE);
        EXPECT_NE(r.last().act, ACT_CATCH);
    }
}

// The flight lasts 900 frames, longer while a special runs at its end; the command again
// and the rushing hyper's landing end it.
TEST(Pl34Flight, LastsAndEnds)
{
    struct Row {
        std::string what;
        u32 frames;
        std::function<void(PlayerWork*, u32)> at;
        u32 ends_by; // the flight over by this frame (0: still on at the last)
    } rows[] = {
        {"900 frames", 960, nullptr, 905},
        {"held by a special", 960,
         [](PlayerWork* p, u32 n) {
             if (n == 880) started(SP_ROCKET, 0)(p);
         },
         0},
        {"the command again", 120,
         [](PlayerWork* p, u32 n) {
             if (n == 60) started(SP_FLY, 0)(p);
         },
         62},
        {"slot 23 clears its time", 120,
         [](PlayerWork* p, u32 n) {
             if (n == 40) pl_tbl_call(p, PLT_TLOCAL_INIT);
         },
         43},
        {"the rushing hyper's landing", 300,
         [](PlayerWork* p, u32 n) {
             if (n == 60) started(SP_HDRIVE, 0, ACT_HYPER)(p);
         },
         200},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = w.frames};
        c.setup = [](PlayerWork* p) {
            far_off(p);
            started(SP_FLY, 0)(p);
        };
        u32 off = 0, on_at_890 = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const u32 n = static_cast<u32>(r.recs().size());
            if (w.at) w.at(p, n);
            if (w.what == "held by a special" && n >= 880 && n < 1000) {
                // The rocket's fist never comes back: the special holds the flight.
                local(p)->fist_back = 0;
                if (n == 890) on_at_890 = p->fly;
            }
            if (!off && n > 2 && !p->fly) {
                off = n;
                if (w.what == "the rushing hyper's landing") {
                    EXPECT_EQ(p->act, ACT_HYPER);
                    EXPECT_EQ(p->pos[1], p->floor_y) << "on its landing";
                }
            }
        };
        run_move_case(0x34, c);
        if (w.ends_by) {
            EXPECT_GT(off, 0u);
            EXPECT_LE(off, w.ends_by);
        } else {
            EXPECT_EQ(on_at_890, 1);
        }
    }
}

// The kick bursts: the heavy standing kick's flags 1-3 each make a burst; a flag past the
// three rows makes none, nor does a flag 0.
TEST(Pl34Kicks, BurstsByTheFramesFlag)
{
    struct Row {
        u8 flag;
        int bursts;
    } rows[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 0}};
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.flag));
        MoveCase c{.what = "kick", .pad = {HK, 0}, .frames = 30};
        c.setup = [](PlayerWork* p) { far_off(p); };
        c.data = [&w](MoveData& m) {
            MoveAnim* a = m.find(PL34_SET_STAND_K, 2);
            for (MoveFrame& f : a->frames) f.flag = 0;
            a->frames[1].flag = w.flag;
        };
        s32 n = 0, live = -1;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            const s32 now = burst_cnt_get();
            if (live >= 0 && now > live) n += now - live;
            live = now;
        };
        run_move_case(0x34, c);
        EXPECT_EQ(n, w.bursts);
    }
}

// A jump attack in flight is never refused and spends nothing of the jump's allowance; out of
// flight a spent allowance refuses it and a left one is spent.
TEST(Pl34Flight, JumpAttacksWithoutLimit)
{
    struct Row {
        const char* what;
        u8 fly, air_atck, type;
        bool starts;
        u8 left;
    } rows[] = {
        {"flying, none left", 0xFF, 0x00, 1, true, 0x00},
        {"flying, both left", 0xFF, 0x11, 1, true, 0x11},
        {"flying, super jump", 0xFF, 0x00, 2, true, 0x00},
        {"falling, none left", 0, 0x00, 1, false, 0x00},
        {"falling, both left", 0, 0x11, 1, true, 0x10},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool done = false, began = false;
        u8 left = 0xFF;
        MoveCase c{.what = w.what, .frames = 2};
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (done) return;
            done = true;
            pl_act_set(p, ACT_NML_ATCK);
            p->atck_type = w.type;
            p->posture = 2;
            p->pos[1] = p->floor_y + 300.0f;
            p->sjump = w.type == 2;
            p->atck_kick = 0;
            p->strength = 0;
            p->air_atck = w.air_atck;
            p->fly = w.fly;
            p->atck_no = 99;
            pl_tbl_call(p, PLT_ATCK_SET);
            began = p->act == ACT_NML_ATCK && p->atck_no != 99;
            left = p->air_atck;
        };
        run_move_case(0x34, c);
        EXPECT_EQ(began, w.starts);
        EXPECT_EQ(left, w.left);
    }
}
} // namespace home
