// Character 0x2B on the toolkit's move data: its commands from the pad and the CPU, the
// companion's refusals, the leaping grab's three ends, the rush hyper's catches, the drag's
// numbered hits and its end on a stranger, the companion's shots and ways out, the screen
// cross's links and the win poses with the companion, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2b;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL2B_SET_SPEC, H = PL2B_SET_HYPER, E = PL2B_SET_EFFECT;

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
void close_by(PlayerWork* p, f32 d = 60.0f)
{
    foe()->pos[0] = p->pos[0] + (p->face ? d : -d);
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        const bool hyper = sp == SP_CLAWX || sp == SP_HBIRDIE || sp == SP_DRAVIK;
        act_st_set(p, hyper ? ACT_HYPER : ACT_SPECIAL);
    };
}
template <class... Fs> std::function<void(PlayerWork*)> all(Fs... fs)
{
    return [=](PlayerWork* p) { (fs(p), ...); };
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
// The attack numbers armed, in order, each once.
std::vector<u8> attacks(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.atck_no)) v.push_back(m.atck_no);
    return v;
}
bool has(const std::vector<u8>& v, u8 x)
{
    for (u8 a : v)
        if (a == x) return true;
    return false;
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
Work* find_obj(u8 list, WorkFn* routine)
{
    return chr_obj_find(list, routine, &pl_work[0]);
}
} // namespace

// Each special and hyper from its motion and from the CPU; a hyper motion with an empty
// gauge falls through to the special of the same motion, or to nothing.
TEST(Pl2bCommands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength, gauge;
        s32 act; // -1: no special nor hyper
        u8 sp, atck, set, no;
    };
    const std::vector<Row> rows = {
        {"berserk light", motion({D, DF, F}, LP), -1, 0, 0, ACT_SPECIAL, SP_BERSERK, 48, S, 0},
        {"berserk heavy", motion({D, DF, F}, HP), -1, 1, 0, ACT_SPECIAL, SP_BERSERK, 49, S, 1},
        {"birdie", motion({F, DF, D, DB, B}, LK), -1, 0, 0, ACT_SPECIAL, SP_BIRDIE, 50, S,
         PL2B_SP_BIRDIE},
        {"fang", motion({F, DF, D, DB, B}, HP), -1, 1, 0, ACT_SPECIAL, SP_FANG, 51, S,
         PL2B_SP_FANG},
        {"clawx", motion({D, DF, F}, LP | HP), -1, 0, 1, ACT_HYPER, SP_CLAWX, 53, H, PL2B_HY_CLAWX},
        {"hbirdie", motion({F, DF, D, DB, B}, LK | HK), -1, 0, 1, ACT_HYPER, SP_HBIRDIE, 57, H,
         PL2B_HY_HBIRDIE},
        {"dravik", motion({F, D, DF}, LP | HP), -1, 0, 1, ACT_HYPER, SP_DRAVIK, 59, H,
         PL2B_HY_DRAVIK},
        {"clawx at gauge 0: a heavy berserk", motion({D, DF, F}, LP | HP), -1, 1, 0, ACT_SPECIAL,
         SP_BERSERK, 49, S, 1},
        {"hbirdie at gauge 0: a birdie", motion({F, DF, D, DB, B}, LK | HK), -1, 1, 0, ACT_SPECIAL,
         SP_BIRDIE, 50, S, PL2B_SP_BIRDIE},
        {"dravik at gauge 0: nothing", motion({F, D, DF}, LP | HP), -1, 0, 0, -1, 0, 0, 0, 0},
        {"CPU berserk heavy", {}, SP_BERSERK, 1, 0, ACT_SPECIAL, SP_BERSERK, 49, S, 1},
        {"CPU birdie", {}, SP_BIRDIE, 0, 0, ACT_SPECIAL, SP_BIRDIE, 50, S, PL2B_SP_BIRDIE},
        {"CPU fang", {}, SP_FANG, 0, 0, ACT_SPECIAL, SP_FANG, 51, S, PL2B_SP_FANG},
        {"CPU clawx", {}, SP_CLAWX, 0, 1, ACT_HYPER, SP_CLAWX, 53, H, PL2B_HY_CLAWX},
        {"CPU hbirdie", {}, SP_HBIRDIE, 0, 1, ACT_HYPER, SP_HBIRDIE, 57, H, PL2B_HY_HBIRDIE},
        {"CPU dravik", {}, SP_DRAVIK, 0, 1, ACT_HYPER, SP_DRAVIK, 59, H, PL2B_HY_DRAVIK},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
        }
        c.setup = [&w](PlayerWork*) { vs_sys_work.gauge_lv[0] = w.gauge; };
        const MoveRecorder r = run_move_case(0x2B, c);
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
            EXPECT_EQ(m.sw_lv, w.strength);
        }
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// While the companion lives both its calls are refused, and the command is spent: the
// companion gone the frame after, nothing starts without a new motion.
TEST(Pl2bCommands, TheCompanionsCallsRefusedWhileItLives)
{
    struct Row {
        std::string what;
        u16 button;
        u8 gauge;
    } rows[] = {{"birdie", LK, 0}, {"hbirdie", LK | HK, 1}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const std::vector<u16> pad = motion({F, DF, D, DB, B}, w.button, 20);
        const u32 press = static_cast<u32>(pad.size() - 21);
        MoveCase c{.what = w.what, .pad = pad, .frames = static_cast<u32>(pad.size())};
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            local(p)->birdie_on = 1;
        };
        c.each = [press](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == press + 1) local(p)->birdie_on = 0;
        };
        const MoveRecorder r = run_move_case(0x2B, c);
        EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
        EXPECT_EQ(r.first_act(ACT_HYPER), -1);
    }
}

// A hyper whose start makes nothing (no record left for its flash) ends at once, its level
// paid.
TEST(Pl2bCommands, ARefusedStartEndsTheHyperPaid)
{
    for (u8 sp : {SP_CLAWX, SP_HBIRDIE, SP_DRAVIK}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "refused", .frames = 40, .setup = [sp](PlayerWork* p) {
                       started(sp, 0, 1)(p);
                       fill_pool(0);
                       while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = idle;
                   }};
        const MoveRecorder r = run_move_case(0x2B, c);
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
        EXPECT_FALSE(played(r, H, PL2B_HY_CLAWX_RUSH));
        EXPECT_EQ(made(r, OBJ_BIRD, 1), 0);
    }
}

// The leaping grab: a clean hit close by carries the opponent up and throws it from the floor
// (attack 52); a guarded one rebounds at -1/8 of its speed; a miss lands.
TEST(Pl2bSpecials, TheGrabCatchesReboundsOrLands)
{
    struct Row {
        std::string what;
        f32 dist;
        bool guard;
        u8 set, no; // the end it plays
        bool safe = false;
    } rows[] = {
        {"caught", 50.0f, false, S, PL2B_SP_FANG_THROW},
        {"guarded: the rebound", 50.0f, true, S, PL2B_SP_FANG_REBOUND},
        {"missed (the opponent cannot be struck): the landing", 50.0f, false, PL2B_SET_JUMP,
         PL2B_JUMP_LAND, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200, .setup = [&w](PlayerWork* p) {
                       close_by(p, w.dist);
                       if (w.safe) foe()->strike_safe = 255;
                       started(SP_FANG, 1)(p);
                   }};
        f32 fly_spd = 0.0f, rebound_spd = 1.0f;
        bool victim_52 = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            /* A guarded contact: the contact's guard bit. */
            if (w.guard && p->hit_flag) p->hit_flag |= 1;
            const MoveRec& m = r.last();
            if (m.rb[2] == 1 && m.rb[3] == 1 && m.hit_flag == 0) fly_spd = m.spd[0];
            if (m.anim_set == S && m.anim_no == PL2B_SP_FANG_REBOUND && rebound_spd == 1.0f)
                rebound_spd = p->spd[0];
            if (foe()->atck_no == PL2B_ATCK_FANG_THROW) victim_52 = true;
        };
        const MoveRecorder r = run_move_case(0x2B, c);
        EXPECT_TRUE(played(r, w.set, w.no));
        EXPECT_EQ(r.last().act, ACT_STAND);
        if (w.no == PL2B_SP_FANG_THROW) {
            EXPECT_TRUE(played(r, PL2B_SET_THROW, PL2B_TH_FANG_RISE));
            EXPECT_TRUE(victim_52);
            bool attr = false;
            for (const MoveRec& m : r.recs()) attr |= m.throw_attr == 0xC2;
            EXPECT_TRUE(attr);
        }
        if (w.no == PL2B_SP_FANG_REBOUND) {
            EXPECT_FLOAT_EQ(rebound_spd, -0.125f * fly_spd);
        }
    }
}

// The rush hyper rushes again only while each rush catches: one, two or three rushes, the
// cross slash (attack 56 with its four pieces) only after the third.
TEST(Pl2bHypers, TheRushHyperRushesWhileEachCatches)
{
    struct Row {
        std::string what;
        int catches; // rushes that catch before the opponent can no longer be struck
        std::vector<u8> atcks;
        int pieces;
    } rows[] = {
        {"none catches", 0, {53}, 0},
        {"one catches", 1, {53, 54}, 0},
        {"two catch", 2, {53, 54, 55}, 0},
        {"all three: the cross slash", 3, {53, 54, 55, 56}, 4},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 400, .setup = [&w](PlayerWork* p) {
                       close_by(p, 50.0f);
                       if (w.catches == 0) foe()->strike_safe = 255;
                       started(SP_CLAWX, 0, 1)(p);
                   }};
        c.each = [&w](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_HYPER && p->routine_no[2] == 1 && p->timer2 >= w.catches)
                foe()->strike_safe = 255;
            else if (p->act == ACT_HYPER)
                foe()->strike_safe = 0;
        };
        const MoveRecorder r = run_move_case(0x2B, c);
        std::vector<u8> seen;
        for (u8 a : attacks(r, ACT_HYPER))
            if (a >= 53 && a <= 56 && !has(seen, a)) seen.push_back(a);
        EXPECT_EQ(seen, w.atcks);
        int pieces = 0;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                pieces += o.made && o.list == 3 && o.anim_set == E && o.anim_no >= PL2B_EF_SLASH &&
                          o.anim_no <= PL2B_EF_SLASH + 1;
        EXPECT_EQ(pieces, w.pieces);
        EXPECT_TRUE(played(r, H, PL2B_HY_CLAWX_END));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The drag: its hits armed by the frames' numbers + 59, then the dash with its two halves,
// whose first contact makes two screen crosses; a contact with another work during the drag
// ends the move at once.
TEST(Pl2bHypers, TheDragNumbersItsHitsAndEndsOnAStranger)
{
    MoveCase c{.what = "caught", .frames = 300, .setup = [](PlayerWork* p) {
                   close_by(p, 120.0f);
                   started(SP_DRAVIK, 0, 1)(p);
               }};
    const MoveRecorder r = run_move_case(0x2B, c);
    const std::vector<u8> a = attacks(r, ACT_HYPER);
    for (u8 n = 60; n <= 64; n++) EXPECT_TRUE(has(a, n)) << int(n);
    EXPECT_EQ(made(r, OBJ_DRAG, 1), 2);
    EXPECT_EQ(made(r, OBJ_CROSS, 3), 26) << "two heads with 12 images each";
    EXPECT_TRUE(played(r, H, PL2B_HY_DRAVIK_END));
    EXPECT_EQ(r.last().act, ACT_STAND);

    // A stranger struck in the drag: the move ends on that frame.
    MoveCase s{.what = "a stranger", .frames = 300, .setup = c.setup};
    int stood = -1, drag = -1;
    s.each = [&](PlayerWork* p, const MoveRecorder& rec) {
        if (drag < 0 && p->act == ACT_HYPER && p->routine_no[2] == 1 && p->routine_no[3] == 1) {
            drag = static_cast<int>(rec.recs().size());
            /* The drag strikes the partner: the contact names another fighter. */
            local(p)->dravik_pl = &pl_work[3];
        }
        if (drag >= 0 && stood < 0 && p->act != ACT_HYPER)
            stood = static_cast<int>(rec.recs().size());
    };
    const MoveRecorder rs = run_move_case(0x2B, s);
    ASSERT_GE(drag, 0);
    ASSERT_GE(stood, 0);
    EXPECT_LE(stood - drag, 8) << "ended by its first contact";
    EXPECT_EQ(made(rs, OBJ_DRAG, 1), 0) << "no dash";
}

// The companion: in from behind the owner's back whichever way the owner faces, three shots
// for the special (its direction the owner's strength), 32 for the hyper with the directions
// of the seeded generator; it leaves the way it came and birdie_on clears as it goes.
TEST(Pl2bObjects, TheCompanionFiresAndLeaves)
{
    struct Row {
        std::string what;
        u8 sp, lv;
        bool face_plus;
        int shots;
    } rows[] = {
        {"birdie light", SP_BIRDIE, 0, false, 3},
        {"birdie heavy, facing +x", SP_BIRDIE, 1, true, 3},
        {"hbirdie", SP_HBIRDIE, 0, false, 32},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 700, .setup = [&w](PlayerWork* p) {
                       if (w.face_plus) {
                           p->face = 1;
                           p->facing = 1;
                           foe()->pos[0] = p->pos[0] + 400.0f;
                       } else {
                           foe()->pos[0] = p->pos[0] - 400.0f;
                       }
                       foe()->strike_safe = 255;
                       started(w.sp, w.lv, 1)(p);
                   }};
        f32 first_x = 0.0f;
        bool seen = false, on_after = false;
        c.each = [&](PlayerWork*, const MoveRecorder& rec) {
            Work* b = find_obj(1, shl2b_00_main);
            if (b && !seen && b->routine_no[0] == 1) {
                seen = true;
                first_x = b->pos[0];
            }
            if (seen && !b && loc(rec.last()).birdie_on) on_after = true;
        };
        const MoveRecorder r = run_move_case(0x2B, c);
        ASSERT_TRUE(seen);
        if (w.face_plus)
            EXPECT_LT(first_x, scr_work.left);
        else
            EXPECT_GT(first_x, scr_work.right);
        EXPECT_EQ(made(r, OBJ_BIRD_SHOT, 1), w.shots);
        EXPECT_FALSE(on_after);
        EXPECT_EQ(loc(r.last()).birdie_on, 0);
        EXPECT_EQ(find_obj(1, shl2b_00_main), nullptr);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// A blow to the companion or to its owner, or the owner's tag-out, sends it away at once with
// its animation, firing no more; each clears birdie_on.
TEST(Pl2bObjects, TheCompanionsWaysOut)
{
    struct Row {
        std::string what;
        std::function<void(Work* bird, PlayerWork* p)> cause;
        u8 no;
    } rows[] = {
        {"struck", [](Work* b, PlayerWork*) { b->struck = 1; }, PL2B_EF_BIRD_HIT},
        {"owner struck: the opponent's punch",
         [](Work*, PlayerWork*) {
             fh_script(1, {IN_HP, IN_HP, 0});
         },
         PL2B_EF_BIRD_HIT},
        {"owner tagged out",
         [](Work*, PlayerWork* p) {
             p->act = ACT_CHANGE;
             p->team_move = 0;
         },
         PL2B_EF_BIRD_LEAVE},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 400, .setup = [](PlayerWork* p) {
                       close_by(p, 70.0f);
                       foe()->strike_safe = 255;
                       started(SP_BIRDIE, 0, 1)(p);
                   }};
        int shots_then = -1, shots = 0;
        bool turned = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            shots += rec.last().made(OBJ_BIRD_SHOT, 1);
            Work* b = find_obj(1, shl2b_00_main);
            if (b && b->routine_no[1] == 1 && shots_then < 0 && shots == 1) {
                shots_then = shots;
                w.cause(b, p);
            } else if (b && b->routine_no[1] == 2 && b->anim_no == w.no) {
                turned = true;
            }
        };
        const MoveRecorder r = run_move_case(0x2B, c);
        EXPECT_TRUE(turned);
        EXPECT_EQ(shots, 1) << "no shot after";
        EXPECT_EQ(loc(r.last()).birdie_on, 0);
        EXPECT_EQ(find_obj(1, shl2b_00_main), nullptr);
    }
}

// The companion's shot is registered for hits on the frame it is found off screen.
TEST(Pl2bObjects, AShotRegisteredOnTheFrameItLeaves)
{
    MoveCase c{.what = "shot", .frames = 300, .setup = [](PlayerWork* p) {
                   foe()->strike_safe = 255;
                   started(SP_BIRDIE, 0, 1)(p);
               }};
    Work* shot = nullptr;
    int left = 0, registered = 0;
    c.each = [&](PlayerWork*, const MoveRecorder&) {
        if (!shot) shot = find_obj(1, shl2b_01_main);
        if (!shot || !chr_obj_ended(shot)) return;
        left++;
        for (u32 i = 0; i < hit_work_cnt[2]; i++) registered += hit_work_w[0][i].get() == shot;
        shot = nullptr;
    };
    run_move_case(0x2B, c);
    EXPECT_EQ(left, 3) << "the three shots left the screen";
    EXPECT_EQ(registered, 3);
}

// The screen cross: made with 14 records free (a head and 12 images), refused with 13. Its
// images step away from the head in two diagonal rows; a record freed while the head runs
// and taken by someone else is left alone when the head ends.
TEST(Pl2bObjects, TheScreenCrossByItsLinks)
{
    for (s16 free : {13, 14}) {
        SCOPED_TRACE(free);
        ASSERT_TRUE(fh_start([] {
            FightOpts o;
            o.chars[0] = 0x2B;
            return o;
        }()));
        fill_pool(free);
        const s32 made_it = pls2b_03_set(&pl_work[0], 0);
        EXPECT_EQ(made_it, free >= 14 ? 1 : 0);
        EXPECT_EQ(work_rest_cnt, free >= 14 ? free - 13 : free);
    }
    ASSERT_TRUE(fh_start([] {
        FightOpts o;
        o.chars[0] = 0x2B;
        return o;
    }()));
    ASSERT_EQ(pls2b_03_set(&pl_work[0], 0), 1);
    Work* head = find_obj(3, pls2b_03_main);
    ASSERT_NE(head, nullptr);
    std::vector<Work*> images;
    for (Work* wk = work_top[3]; wk; wk = wk->next)
        if (wk->routine.get() == pls2b_03_trail) images.push_back(wk);
    ASSERT_EQ(images.size(), 12u);
    fh_frame();
    fh_frame();
    // Rows step away from the head, the two rows in opposite directions.
    EXPECT_FLOAT_EQ(images[0]->pos[0] - head->pos[0], 51.666664f);
    EXPECT_FLOAT_EQ(images[5]->pos[0] - head->pos[0], 6 * 51.666664f);
    EXPECT_FLOAT_EQ(images[6]->pos[1] - head->pos[1], 34.285713f);
    // Image 4 freed, and its record taken again by a stranger placed right after the head in
    // its list, as are the records taken before it.
    Work* freed = images[4];
    work_free(freed);
    std::vector<Work*> strangers;
    for (Work* (*take)(Work*, u8, u8) : {work_get, work_get2}) {
        while (strangers.empty() || strangers.back() != freed) {
            Work* wk = take(head, 3, 2);
            if (!wk) break;
            wk->routine = idle;
            wk->timer = 0x55;
            strangers.push_back(wk);
        }
    }
    ASSERT_EQ(strangers.back(), freed);
    for (int k = 0; k < 60; k++) fh_frame();
    EXPECT_EQ(find_obj(3, pls2b_03_main), nullptr) << "the head ended";
    int left = 0;
    for (Work* wk = work_top[3]; wk; wk = wk->next) left += wk->routine.get() == pls2b_03_trail;
    EXPECT_EQ(left, 0) << "every image ended";
    for (Work* wk : strangers) {
        EXPECT_EQ(wk->routine.get(), idle) << "the strangers untouched";
        EXPECT_EQ(wk->list_no, 3);
        EXPECT_EQ(wk->timer, 0x55);
    }
}

// The throw overlay shows the frame of its animation the thrower's frame names (its flag - 1);
// a frame past the overlay's last plays the first, logged.
TEST(Pl2bObjects, TheThrowOverlaysFrameByTheThrowersFlag)
{
    struct Row {
        u8 flag;
        bool shown;
        u32 past; // look-ups logged past their table
    } rows[] = {{0, false, 0}, {1, true, 0}, {3, true, 0}, {4, true, 1}, {200, true, 1}};
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.flag));
        ASSERT_TRUE(fh_start([] {
            FightOpts o;
            o.chars[0] = 0x2B;
            return o;
        }()));
        PlayerWork* p = &pl_work[0];
        pl_char_set(p, PL2B_SET_THROW, PL2B_TH_GROUND_THROW);
        p->routine_no[1] = 1;
        p->frame.flag = w.flag;
        Work* wk = pls2b_05_set(p, 0);
        ASSERT_NE(wk, nullptr);
        chr_past_clr();
        pls2b_05_main(wk);
        EXPECT_EQ(wk->disp_on, w.shown ? 1 : 0);
        EXPECT_EQ(chr_past_cnt(false), w.past);
        if (w.shown) {
            EXPECT_EQ(wk->anim_no, PL2B_EF_THROW);
            Work ref = *wk;
            pl_char_set2(&ref, PL2B_SET_EFFECT, PL2B_EF_THROW, w.past ? 0 : w.flag - 1u);
            EXPECT_EQ(wk->frame_ptr.get(), ref.frame_ptr.get()) << "the frame it shows";
        }
        // The throw over: the overlay ends.
        p->routine_no[1] = 0;
        pls2b_05_main(wk);
        EXPECT_TRUE(chr_obj_ended(wk));
    }
}

// The ground throw's slam raises the landing dust where the victim lands, at its depth too
// (a team run under the sanitizers found the slam handing the dust two coordinates of three).
TEST(Pl2bThrows, TheSlamsDustStandsAtTheVictim)
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x2B;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    PlayerWork* v = p->opp;
    ASSERT_NE(v, nullptr);
    v->pos[2] = 37.5f;
    p->throw_attr = 0; /* the ground throw */
    pl_catch_set(p, v);
    int dust = 0;
    for (int k = 0; k < 300 && !v->throw_kind; k++) {
        std::vector<Work*> before;
        for (Work* wk = work_top[7]; wk; wk = wk->next) before.push_back(wk);
        const u8 quake = scr_work.quake_no;
        pl_tbl_call(p, PLT_CATCH);
        if (scr_work.quake_no == quake) continue;
        for (Work* wk = work_top[7]; wk; wk = wk->next) {
            if (std::find(before.begin(), before.end(), wk) != before.end()) continue;
            dust++;
            EXPECT_EQ(wk->pos[2], v->pos[2]) << "the dust at the victim's depth";
        }
    }
    EXPECT_GT(dust, 0);
}

// The knock-out win brings the companion only with the long poses allowed and one member left
// in play, holding the pose while it runs; pl_win_end_ck cuts every pose.
TEST(Pl2bWin, TheCompanionOnlyAloneAndAllowed)
{
    struct Row {
        std::string what;
        bool flag;
        u8 members;
        u8 pick; // the pose picked, 0-2
        int figures;
    } rows[] = {
        {"allowed, alone: runs in", true, 1, 0, 1},
        {"allowed, alone: to the side", true, 1, 1, 1},
        {"allowed, alone: no figure for pose 2", true, 1, 2, 0},
        {"not allowed", false, 1, 0, 0},
        {"two members in play", true, 2, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 150, .setup = [&w](PlayerWork* p) {
                       vs_sys_work.state = 8;
                       vs_sys_work.win_flag = w.flag ? 1 : 0;
                       vs_sys_work.members[0] = w.members;
                       p->routine_no[1] = p->routine_no[2] = 0;
                       pl_act_set(p, ACT_WIN);
                       p->param = 0;
                       for (int k = 0; k < 4096; k++) {
                           const u8 hi = rnd_hi, lo = rnd_lo;
                           const u8 v = Rnd();
                           rnd_hi = hi;
                           rnd_lo = lo;
                           if ((v & 15) % 3 == w.pick) break;
                           Rnd();
                       }
                   }};
        bool held = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) { held |= p->win_wait == 0xFF; };
        const MoveRecorder r = run_move_case(0x2B, c);
        EXPECT_EQ(made(r, OBJ_FIGURE, 3), w.figures);
        EXPECT_EQ(held, w.figures > 0);
        if (w.pick == 1 && w.figures) {
            EXPECT_TRUE(played(r, PL2B_SET_WIN, PL2B_WIN_2)) << "its signal";
        }
    }
    // The end check: a new round's state stands the fighter.
    MoveCase e{.what = "cut", .frames = 30, .setup = [](PlayerWork* p) {
                   vs_sys_work.state = 8;
                   vs_sys_work.win_flag = 1;
                   vs_sys_work.members[0] = 1;
                   p->routine_no[1] = p->routine_no[2] = 0;
                   pl_act_set(p, ACT_WIN);
                   p->param = 0;
               }};
    e.each = [](PlayerWork*, const MoveRecorder& r) {
        if (r.recs().size() == 10) vs_sys_work.state = 5;
    };
    const MoveRecorder r = run_move_case(0x2B, e);
    EXPECT_NE(r.last().act, ACT_WIN);
}
} // namespace home
