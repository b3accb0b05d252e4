// Character 0x2D on the toolkit's move data: its commands from the pad and the CPU with the
// check's gate and refusals, the volley's pool test and its break, the back dash's end, the
// column's refused piece, the kick throw's drain and the power mode's time, palette, exits
// and throw; the stuck orbs' places, flash and strike; the tackle's homing and bounces; the
// win poses, the dive and the falling object's bounce, by case tables.
#include "game/chars/g28/pl2d.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2d;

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
// Back held for n frames, then forward alone, then forward with the button.
std::vector<u16> charge(u16 button, int n = 40)
{
    std::vector<u16> w(static_cast<size_t>(n), B);
    w.push_back(F);
    w.push_back(static_cast<u16>(F | button));
    w.push_back(0);
    return w;
}

auto started(u8 sp, u8 act, u8 gauge = 0)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge;
        p->sp_no = sp;
        p->sw_lv = p->strength = 0;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void noop(Work*) {}
// Takes records until only n are left to work_get.
void leave_free(s16 n)
{
    while (work_rest_cnt > n) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        wk->routine = noop;
    }
}
void near(PlayerWork* p, f32 d = 90.0f)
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
int live(const MoveRec& m, u16 id, int list)
{
    int n = 0;
    for (const MoveObj& o : m.objs) n += o.obj_id == id && o.list == list;
    return n;
}
} // namespace

// Each special and hyper from its command and from the CPU, with the gate and the refusals:
// a charge needs 40 frames back, the chaos level 3, the volley a clear orb_done; nothing at
// all during the back dash or the dive, no special in power mode.
TEST(Pl2dCommands, FromThePadAndTheCpuWithTheGate)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 gauge;
        std::function<void(PlayerWork*)> state;
        s32 sp; // -1 nothing started
    };
    auto orbs_out = [](PlayerWork* p) {
        local(p)->orb_done = 1;
        local(p)->orb_bits = 1;
    };
    auto power = [](PlayerWork* p) {
        local(p)->power = 2;
        local(p)->power_time = 400;
    };
    auto back_dash = [](PlayerWork* p) { pl_char_set(p, PL2D_SET_DASH, PL2D_DASH_NOKI); };
    auto diving = [](PlayerWork* p) { local(p)->dive = 1; };
    const std::vector<Row> rows = {
        {"stare", charge(LP), -1, 0, nullptr, SP_STARE},
        {"stare charged 39 frames", charge(LP, 39), -1, 0, nullptr, -1},
        {"smash", charge(LK), -1, 0, nullptr, SP_SMASH},
        {"smash charged 39 frames", charge(HK, 39), -1, 0, nullptr, -1},
        {"devital", motion({F, DF, D, DB, B}, HK), -1, 0, nullptr, SP_DEVITAL},
        {"chaos at level 3", motion({D, DF, F}, LP | HP), -1, 3, nullptr, SP_CHAOS},
        {"chaos refused at level 2", motion({D, DF, F}, LP | HP), -1, 2, nullptr, -1},
        {"hsmash", motion({D, DF, F}, LK | HK), -1, 1, nullptr, SP_HSMASH},
        {"stare refused while orbs are out", charge(LP), -1, 0, orbs_out, -1},
        {"stare refused in power mode", charge(LP), -1, 0, power, -1},
        {"chaos refused in power mode", motion({D, DF, F}, LP | HP), -1, 3, power, -1},
        {"nothing while the back dash plays", motion({D, DF, F}, LK | HK), -1, 1, back_dash, -1},
        {"nothing while diving", motion({D, DF, F}, LK | HK), -1, 1, diving, -1},
        {"cpu stare", {}, SP_STARE, 0, nullptr, SP_STARE},
        {"cpu smash", {}, SP_SMASH, 0, nullptr, SP_SMASH},
        {"cpu devital", {}, SP_DEVITAL, 0, nullptr, SP_DEVITAL},
        {"cpu chaos", {}, SP_CHAOS, 3, nullptr, SP_CHAOS},
        {"cpu hsmash", {}, SP_HSMASH, 1, nullptr, SP_HSMASH},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_kind = w.cpu == SP_SMASH || w.cpu == SP_DEVITAL || w.cpu == SP_HSMASH;
        }
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (w.state) w.state(p);
        };
        // The gate's states held while the command is given.
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (w.state && p->act != ACT_SPECIAL && p->act != ACT_HYPER) w.state(p);
        };
        const MoveRecorder r = run_move_case(0x2D, c);
        EXPECT_EQ(first_sp(r), w.sp);
    }
}

// The volley needs more than 6 free records: with 6 none is made and the move ends; with 7
// the six orbs come out and the move waits for all six bits. The owner struck breaks the
// volley: every orb stops, and orb_done clears once the last is gone.
TEST(Pl2dVolley, ThePoolAndTheBreak)
{
    struct Row {
        std::string what;
        s16 left;
        bool strike;
        int orbs; // the most orbs seen at once
    } rows[] = {
        {"6 free: no volley", 6, false, 0},
        {"7 free: six orbs", 7, false, 6},
        {"struck: every orb stops", 40, true, 6},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 120};
        c.setup = [&](PlayerWork* p) {
            started(SP_STARE, ACT_SPECIAL)(p);
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
        };
        bool struck = false;
        int frame = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            // The pool as the charge's signal finds it, the start's effect made.
            if (frame++ == 0) leave_free(w.left);
            if (w.strike && !struck && r.last().count(OBJ_ORB, 1) == 6 && local(p)->orb_wait == 0) {
                struck = true;
                local(p)->orb_done = 0xFF; // as an orb made while the owner is struck leaves it
            }
        };
        const MoveRecorder r = run_move_case(0x2D, c);
        int most = 0, waited = 0;
        for (const MoveRec& m : r.recs()) {
            most = std::max(most, m.count(OBJ_ORB, 1));
            waited += m.act == ACT_SPECIAL && m.rb[3] == 1;
        }
        EXPECT_EQ(most, w.orbs);
        EXPECT_EQ(r.last().count(OBJ_ORB, 1), 0) << "every orb gone";
        EXPECT_EQ(loc(r.last()).orb_bits, 0) << "each cleared its bit";
        EXPECT_EQ(loc(r.last()).orb_done, 0) << "cleared with no orb out";
        if (w.orbs == 0) {
            EXPECT_EQ(waited, 0) << "no wait without a volley";
        }
    }
}

// The back dash jumps 160 back at once and slides until the flash is over; with no flash made
// or a flash whose animation lacks the flag it does not wait forever.
TEST(Pl2dBackDash, ItsEnd)
{
    struct Row {
        std::string what;
        s16 left; // -1 the pool as it is
        bool no_flag;
    } rows[] = {{"with its flash", -1, false},
                {"empty pool", 0, false},
                {"a flash without its flag", -1, true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 60};
        f32 x0 = 0.0f;
        c.setup = [&](PlayerWork* p) {
            p->pos[0] = 0.0f; // room behind it
            x0 = p->pos[0];
            pl_act_set(p, ACT_BACK_DASH);
            if (w.left >= 0) leave_free(w.left);
        };
        if (w.no_flag)
            c.data = [](MoveData& m) {
                if (MoveAnim* a = m.find(PL2D_SET_OBJ, PL2D_OB_TELE))
                    for (MoveFrame& f : a->frames) f.flag = 0;
            };
        const MoveRecorder r = run_move_case(0x2D, c);
        ASSERT_GE(r.recs().size(), 2u);
        const int stood = r.first_act(ACT_STAND);
        ASSERT_GT(stood, 0) << "it ends";
        EXPECT_LT(stood, 40);
        EXPECT_NEAR(std::fabs(r.recs()[0].pos[0] - x0), 160.0f, 8.0f) << "160 back at once";
        EXPECT_EQ(loc(r.recs()[stood - 1]).tele_done, 1);
    }
}

// The column grab lifts the victim on the column; a refused piece ends the column with
// col_step -1 and the grab ends standing, the victim let go.
TEST(Pl2dDevital, TheColumnAndARefusedPiece)
{
    struct Row {
        std::string what;
        s16 left; // -1 the pool as it is
        bool rises;
    } rows[] = {{"the column rises", -1, true}, {"the fifth piece refused", 5, false}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 200};
        c.setup = [&](PlayerWork* p) {
            near(p, 60.0f);
            started(SP_DEVITAL, ACT_SPECIAL)(p);
        };
        int frame = 0;
        c.each = [&](PlayerWork*, const MoveRecorder&) {
            if (frame++ == 0 && w.left >= 0) leave_free(w.left);
        };
        const MoveRecorder r = run_move_case(0x2D, c);
        int held = -1, broken = -1, thrown = -1;
        f32 top = 0.0f;
        for (size_t i = 0; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            if (m.act == ACT_SPECIAL && m.rb[3] >= 1 && held < 0) held = static_cast<int>(i);
            if (loc(m).col_step < 0 && broken < 0 && held >= 0 && thrown < 0)
                broken = static_cast<int>(i);
            if (m.anim_set == PL2D_SET_SPEC && m.anim_no == PL2D_SP_DEVITAL_THROW && thrown < 0)
                thrown = static_cast<int>(i);
            top = std::max(top, m.pos[1]);
        }
        ASSERT_GE(held, 0) << "the grab took the victim";
        if (w.rises) {
            EXPECT_GE(thrown, 0) << "high enough to throw";
            EXPECT_LE(top - pl_work[0].floor_y, 377.2f) << "never above the column's top";
        } else {
            EXPECT_EQ(thrown, -1);
            EXPECT_GE(broken, 0);
            EXPECT_EQ(r.last().act, ACT_STAND);
            EXPECT_EQ(r.last().throwing, 0);
        }
    }
}

// The kick throw: each loop takes 3 from the victim and gives 2 to the thrower; the victim's
// mashing or its vitality running out lets it go early.
TEST(Pl2dThrows, TheKickThrowsDrain)
{
    struct Row {
        std::string what;
        s16 victim_vital;
        bool mash;
        int loops_min, loops_max;
    } rows[] = {
        {"held to its time", 144, false, 12, 15},
        {"released at vitality 0", 6, false, 2, 2},
        {"mashed free", 144, true, 0, 6},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {static_cast<u16>(F | HK), 0}, .frames = 200};
        c.setup = [&](PlayerWork* p) {
            near(p, 50.0f);
            pl_work[1].vital = w.victim_vital;
            p->vital = 100;
        };
        int loss = 0, gain = 0, caught = 0;
        bool held = false; // the last frame was the drain's
        s16 v_last = w.victim_vital, p_last = 100;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            PlayerWork* v = &pl_work[1];
            // The drain's ticks alone: not the release's blow.
            // A frame of the hold, or its last tick that left the victim at 0.
            const bool was = held;
            held = p->anim_set == PL2D_SET_THROW && p->anim_no == PL2D_TH_K;
            const bool drain = was && (held || v->vital <= 0);
            if (drain && v->vital < v_last) loss += v_last - v->vital;
            if (drain && p->vital > p_last) gain += p->vital - p_last;
            v_last = v->vital;
            p_last = p->vital;
            caught += held;
            if (w.mash && caught) v->sw_new = static_cast<u16>(caught & 1 ? 0x0100 : 0x0020);
        };
        run_move_case(0x2D, c);
        ASSERT_GT(caught, 0) << "the kick throw took";
        EXPECT_EQ(loss % 3, 0);
        EXPECT_GE(loss / 3, w.loops_min);
        EXPECT_LE(loss / 3, w.loops_max);
        if (w.victim_vital > 6) {
            EXPECT_EQ(gain, 2 * (loss / 3));
        }
    }
}

// The power mode: 500 frames from the chaos's second signal with the timer's palette steps
// (37, 39, 41, 39, 37 every 8 frames); a tag-out, a win pose or vitality 0 ends it at once,
// each exit restoring the palette.
TEST(Pl2dPower, ItsTimeAndItsExits)
{
    struct Row {
        std::string what;
        std::function<void(PlayerWork*)> exit; // null: to its end
        int lasts_min, lasts_max;
    } rows[] = {
        {"its time", nullptr, 499, 501},
        {"vitality 0", [](PlayerWork* p) { p->vital = 0; }, 1, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = w.exit ? 120u : 560u};
        c.setup = [](PlayerWork* p) {
            started(SP_CHAOS, ACT_HYPER, 3)(p);
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
        };
        int on = 0, first = -1, frame = 0;
        std::vector<int> steps;
        s8 last_c = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            const Local* l = local(p);
            if (l->power) {
                if (first < 0) first = frame;
                on++;
                if (l->col_c != last_c) steps.push_back(l->col_c);
                last_c = l->col_c;
                if (w.exit && on == 30) w.exit(p);
            }
        };
        run_move_case(0x2D, c);
        ASSERT_GE(first, 0) << "the mode started";
        if (!w.exit) {
            EXPECT_GE(on, w.lasts_min);
            EXPECT_LE(on, w.lasts_max);
            ASSERT_GE(steps.size(), 5u);
            const std::vector<int> want = {0, 2, 4, 2, 0};
            EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 5), want);
        } else {
            EXPECT_LE(on, 30 + w.lasts_max);
        }
    }
}

// The chaos whose flash finds no record free (not even the reserve) ends there without the
// power mode; its three levels are spent before the flash is refused.
TEST(Pl2dPower, ARefusedStartEndsTheChaosPaidWithoutIt)
{
    struct Row {
        std::string what;
        s16 left; // -1 the pool as it is, 0 none left
        bool on;
        u8 gauge; // levels at the end
    } rows[] = {{"its flash made", -1, true, 0}, {"no record free", 0, false, 0}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 80};
        c.setup = [&](PlayerWork* p) {
            started(SP_CHAOS, ACT_HYPER, 3)(p);
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 600.0f : -600.0f);
            // Every record taken, the reserve too: the flash's take fails.
            if (w.left >= 0)
                while (Work* wk = work_get2(nullptr, 13, 1)) wk->routine = noop;
        };
        bool on = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) { on = on || local(p)->power; };
        const MoveRecorder r = run_move_case(0x2D, c);
        EXPECT_EQ(on, w.on);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], w.gauge);
        EXPECT_NE(r.last().act, ACT_HYPER) << "the move is over";
    }
}

// The power throw: a heavy normal in power mode that connects catches; the victim is lifted
// and floats (its bob's acceleration doubling at each turn, its height finite), the thrower is
// hidden 48 + 64 frames and lands standing with the mode over. Guarded, the attack throws
// nothing.
TEST(Pl2dPower, ThePowerThrow)
{
    struct Row {
        std::string what;
        bool guard;
    } rows[] = {{"caught", false}, {"guarded", true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {HP, 0}, .frames = 400};
        c.setup = [&](PlayerWork* p) {
            near(p, 70.0f);
            if (w.guard) fh_script(1, {0x0400}); // the opponent holds back: it guards
            local(p)->power = 2;
            local(p)->power_time = 400;
            local(p)->col_b = 8;
        };
        int hidden = 0, caught = 0;
        bool finite = true;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            PlayerWork* v = &pl_work[1];
            hidden += p->act == ACT_HYPER && !p->disp_on;
            caught += p->throw_attr == 0xC4 && p->act == ACT_HYPER;
            finite = finite && std::isfinite(v->pos[1]) && std::fabs(v->pos[1]) < 1.0e5f;
        };
        const MoveRecorder r = run_move_case(0x2D, c);
        if (w.guard) {
            EXPECT_EQ(caught, 0);
            continue;
        }
        ASSERT_GT(caught, 0) << "the power attack caught";
        EXPECT_EQ(hidden, 48 + 64);
        EXPECT_TRUE(finite);
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_EQ(loc(r.last()).power, 0);
    }
}
// The orbs stuck on the victim: each at its place by the victim's posture (x mirrored by the
// orb's facing, in front of the victim or behind it), flashing for 3 frames at gaps that shrink
// as the 480 frames run out, then striking; the orbs of an assist drop off at once, and so do
// those that strike a partner.
TEST(Pl2dOrbs, TheirPlaceByPostureTheFlashAndAnAssists)
{
    struct At {
        u8 orb;
        s16 x, y;
        bool front;
    };
    struct Row {
        std::string what;
        s32 posture; // held on the victim once stuck; -1 its own
        bool assist, partner;
        std::vector<At> at;
        std::vector<int> gaps; // between the flashes' starts
        int strikes;           // frames from sticking to the strike (0 not checked)
    };
    const std::vector<Row> rows = {
        {"posture 0", 0, false, false, {{0, 11, 36, false}, {4, -16, 53, true}}, {}, 0},
        {"posture 1", 1, false, false, {{0, 11, 12, false}, {4, -24, 29, true}}, {}, 0},
        {"posture 2", 2, false, false, {{1, 16, 86, false}, {2, 16, 64, true}}, {}, 0},
        {"posture 3", 3, false, false, {{0, -48, 16, false}, {3, 0, 18, true}}, {}, 0},
        {"the flash quickens", -1, false, false, {}, {236, 116, 60, 28, 16, 8, 4}, 480},
        {"an assist's", -1, true, false, {}, {}, 1},
        {"on a partner", -1, false, true, {}, {}, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = w.strikes > 1 ? 500u : 60u};
        c.setup = [&](PlayerWork* p) {
            started(SP_STARE, ACT_SPECIAL)(p);
            near(p, 150.0f);
            if (w.assist) p->team_pos = 1;
            if (w.partner) pl_work[1].team_pos = 1;
        };
        int frame = 0, stuck = -1, struck = -1, held = -1, placed = 0, flash_on = 0;
        std::vector<int> flashes;
        bool was_lit = false;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            frame++;
            const PlayerWork* v = &pl_work[1];
            int on = 0; // orbs stuck
            for (const MoveObj& o : r.last().objs) on += o.obj_id == OBJ_ORB && o.rb[1] == 2;
            for (const MoveObj& o : r.last().objs) {
                if (o.obj_id != OBJ_ORB || o.list != 1) continue;
                if (o.param == 0 && o.rb[1] == 2 && stuck < 0) stuck = frame;
                if (o.param == 0 && o.rb[1] == 3 && struck < 0) struck = frame;
                if (o.param == 0 && o.rb[1] == 2) {
                    const bool lit = o.wk->pal_no == o.wk->param3 + 1;
                    if (lit && !was_lit) flashes.push_back(frame);
                    flash_on += lit;
                    was_lit = lit;
                }
                if (o.rb[1] != 2 || w.posture < 0 || held < 0 || frame == held) continue;
                for (const At& a : w.at) {
                    if (o.param != a.orb) continue;
                    ASSERT_EQ(v->posture, w.posture) << "the victim held in its posture";
                    const f32 x = a.x * (5.0f / 3.0f);
                    EXPECT_NEAR(o.pos[0] - v->pos[0], o.facing == 1 ? -x : x, 0.01f) << int(a.orb);
                    EXPECT_NEAR(o.pos[1] - v->pos[1], a.y * (15.0f / 7.0f), 0.01f) << int(a.orb);
                    EXPECT_EQ(o.wk->prio_bucket, a.front ? 7 : 0) << int(a.orb);
                    placed++;
                }
            }
            // The victim held still in the posture once the six are on it: its main routine
            // one that does nothing.
            if (on == 6 && held < 0) held = frame;
            if (held >= 0 && w.posture >= 0) {
                pl_work[1].routine_no[0] = 3;
                pl_work[1].posture = static_cast<u8>(w.posture);
            }
        };
        run_move_case(0x2D, c);
        ASSERT_GT(stuck, 0) << "the first orb stuck";
        if (w.strikes > 0) {
            EXPECT_EQ(struck - stuck, w.strikes);
        }
        if (!w.at.empty()) {
            EXPECT_GT(placed, 2 * 20) << "both orbs placed, frame after frame";
        }
        if (!w.gaps.empty()) {
            std::vector<int> gaps;
            for (size_t i = 1; i < flashes.size(); i++) gaps.push_back(flashes[i] - flashes[i - 1]);
            EXPECT_EQ(gaps, w.gaps);
            EXPECT_EQ(flash_on, 3 * static_cast<int>(flashes.size())) << "3 frames a flash";
        }
    }
}
// The tackle's near animation without the flags that hold it.
void no_near_holds(MoveData& m)
{
    if (MoveAnim* a = m.find(PL2D_SET_SPEC, PL2D_SP_SMASH_NEAR))
        for (MoveFrame& f : a->frames) f.flag = 0;
}

// The tackle's homing over the opposing records in their order, with the near animation's
// holds taken out of the data so that it flies on: one record in reach draws the near
// animation and ends the test; a later one out of reach after it draws the far one, so that
// with the first record in reach and the second out the two take turns frame by frame, and
// with the first out and the second in the near one starts again every frame. Side 1's second
// member is made a record in play that does nothing.
TEST(Pl2dSmash, TheHomingInTheRecordsOrder)
{
    enum Place { OUT, IN, GONE };
    struct Row {
        std::string what;
        Place point, second; // side 1's point (record 1) and second member (record 3)
        std::string nears;   // smash_near on the flight's first frames
        bool restarts;       // the near animation starts again every frame
    } rows[] = {
        {"nobody in reach", OUT, GONE, "0000000000", false},
        {"the point in reach", IN, GONE, "1111111111", false},
        {"the first in reach, the second out", IN, OUT, "1010101010", true},
        {"the first out, the second in", OUT, IN, "1111111111", true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 40};
        c.data = no_near_holds;
        auto place = [&](PlayerWork* p) {
            const Place at[2] = {w.point, w.second};
            for (int k = 0; k < 2; k++) {
                PlayerWork* o = &pl_work[1 + 2 * k];
                if (k == 1) {
                    o->routine_no[0] = 3; // a main routine that does nothing
                    o->be_flag = o->disp_on = at[k] != GONE;
                    o->box_top = o->box_bottom = 40;
                }
                o->strike_safe = 255;
                o->pos[0] = p->pos[0] + (at[k] == IN ? 0.0f : p->face ? 600.0f : -600.0f);
                o->pos[1] = p->pos[1] - o->box_top * (15.0f / 7.0f);
            }
        };
        c.setup = [&](PlayerWork* p) {
            started(SP_SMASH, ACT_SPECIAL)(p);
            place(p);
        };
        std::string nears;
        std::vector<const u8*> near_frames;
        bool was_flying = false;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            // From the first frame the flight ran (the start's last one only begins it).
            const bool flying = was_flying && p->routine_no[2] == 1 && p->routine_no[3] == 1;
            was_flying = p->routine_no[2] == 1 && p->routine_no[3] == 1;
            const u8 n = local(p)->smash_near;
            if (flying && nears.size() < 10) {
                nears += static_cast<char>('0' + n);
                if (p->anim_no == PL2D_SP_SMASH_NEAR) near_frames.push_back(p->frame_ptr.get());
            }
            place(p);
        };
        run_move_case(0x2D, c);
        EXPECT_EQ(nears, w.nears);
        int moved = 0;
        for (size_t i = 1; i < near_frames.size(); i++) moved += near_frames[i] != near_frames[0];
        if (w.nears.find('1') != std::string::npos) {
            EXPECT_EQ(moved == 0, w.restarts) << "frames the near animation stepped: " << moved;
        }
    }
}

// The tackle bounces off a guard and off the screen's edge ahead of it, a quarter of its
// speed turned back, and falls to its landing; touching the edge behind it does not bounce.
TEST(Pl2dSmash, ItsBounces)
{
    enum How { GUARD, EDGE_AHEAD, EDGE_BEHIND };
    struct Row {
        std::string what;
        How how;
        bool bounces;
    } rows[] = {
        {"guarded", GUARD, true},
        {"the edge ahead", EDGE_AHEAD, true},
        {"the edge behind", EDGE_BEHIND, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 120};
        // The start marked as an attack coming (the guard's cue), so that the opponent is
        // guarding when the flight reaches it.
        c.data = [&](MoveData& m) {
            no_near_holds(m);
            if (MoveAnim* a = m.find(PL2D_SET_SPEC, PL2D_SP_SMASH); a && w.how == GUARD)
                for (MoveFrame& f : a->frames) f.cancel = 0x80;
        };
        f32 eye = 0.0f;
        c.setup = [&](PlayerWork* p) {
            started(SP_SMASH, ACT_SPECIAL)(p);
            if (w.how == GUARD) {
                near(p, 75.0f);
                fh_script(1, {0x0400}); // the opponent holds back: it guards
                return;
            }
            near(p, 900.0f);
            pl_work[1].strike_safe = 255;
            // The screen's edge (285 from the camera's eye) held 150 ahead of the fighter.
            const f32 d = 150.0f - 285.0f;
            eye = p->pos[0] + (p->face ? d : -d);
        };
        int touched = 0; // flight frames at the screen's edge
        if (w.how != GUARD)
            c.each = [&](PlayerWork* p, const MoveRecorder&) {
                touched += p->routine_no[3] == 1 && p->wall_hit;
                // The edge behind kept 15 over the fighter's place, pushing it on.
                const f32 d = 285.0f + 15.0f;
                if (w.how == EDGE_BEHIND) eye = p->pos[0] + (p->face ? d : -d);
                scr_work.eye[0] = eye;
            };
        const MoveRecorder r = run_move_case(0x2D, c);
        int bounced = -1, landed = -1;
        for (size_t i = 0; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            if (m.rb[2] == 1 && m.rb[3] == 2 && bounced < 0) bounced = static_cast<int>(i);
            if (m.anim_set == PL2D_SET_SPEC && m.anim_no == PL2D_SP_SMASH_LAND && landed < 0)
                landed = static_cast<int>(i);
        }
        ASSERT_GT(landed, 0) << "it lands";
        if (w.how != GUARD) {
            EXPECT_GT(touched, 0) << "at the edge";
        }
        EXPECT_EQ(r.last().act, ACT_STAND);
        if (!w.bounces) {
            EXPECT_EQ(bounced, -1);
            continue;
        }
        ASSERT_GT(bounced, 0) << "it bounced";
        const MoveRec &before = r.recs()[bounced - 1], &at = r.recs()[bounced];
        EXPECT_EQ(at.anim_no, PL2D_SP_SMASH_BOUND);
        EXPECT_NEAR(at.spd[0], -0.25f * before.spd[0], 0.01f);
        EXPECT_EQ(loc(r.recs()[landed]).smash_near, 0xFF) << "landed from the fall";
    }
}
// The win pose: a knock-out's or a time over's by Rnd & 15 (0-7 the first pose, 8-15 the
// second) with its voice, the second flashing its palette on the frames that flag it (special
// row 35 on an even flag, 36 on an odd one, in colour 0); kinds 1, 3 and 4 take the third.
TEST(Pl2dWin, ThePoseByRndAndItsFlashes)
{
    struct Row {
        std::string what;
        u8 kind;
        bool high; // Rnd & 15 of 8 or more
        u8 pose;
        std::vector<int> flashes; // the special rows shown, in turn
    } rows[] = {
        {"a knock-out, Rnd low", 0, false, 0, {}},
        {"a knock-out, Rnd high", 0, true, 1, {36, 35}},
        {"a time over, Rnd high", 2, true, 1, {}},
        {"a loss", 1, false, 2, {}},
    };
    // The seed whose next Rnd & 15 is low or high.
    auto seed_for = [](bool high) {
        for (u32 lo = 0; lo < 256; lo++) {
            rnd_hi = 1;
            rnd_lo = static_cast<u8>(lo);
            if (((Rnd() & 15) >= 8) == high) return static_cast<u8>(lo);
        }
        return u8(0);
    };
    // Entry 1 of the file's special row r is 0x8000 | r << 4 | 1 (the body's rows have 0xF in
    // the top); a move's special row n is the file's n + 8 a body row (pal_rows).
    auto special = [](const PlayerWork* p) {
        const u16 v = col_work[p->pal_no].col[1];
        return (v & 0xF000) == 0xF000 ? -1 : ((v >> 4) & 0x3FF) - 8 * p->pal_rows;
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 40};
        int voices = 0;
        c.setup = [&](PlayerWork* p) {
            p->col_no = 0;
            vs_sys_work.state = VS_WIN;
            vs_sys_work.winner = 0;
            pl_act_set(p, ACT_WIN);
            p->param = w.kind;
            p->routine_no[2] = 0;
            const u8 lo = seed_for(w.high);
            rnd_hi = 1;
            rnd_lo = lo;
            pl_tbl_call(p, PLT_WIN);
            for (u32 v : move_sound_log()) voices += (v >> 16) == 10 && ((v >> 8) & 0xFF) == 0x2D;
        };
        std::vector<int> shown;
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            const int row = special(p);
            if (row >= 0 && (shown.empty() || shown.back() != row)) shown.push_back(row);
        };
        const MoveRecorder r = run_move_case(0x2D, c);
        EXPECT_EQ(r.recs()[0].anim_set, PL2D_SET_WIN);
        EXPECT_EQ(r.recs()[0].anim_no, w.pose);
        EXPECT_EQ(shown, w.kind == 0 ? w.flashes : std::vector<int>{});
        EXPECT_EQ(voices, w.kind == 1 ? 0 : 1);
    }
}

// The heavy jump kick with down held dives when more than 188.57 over the floor: it falls
// straight from its start's frame, bounces a little off the floor with its sound and stands;
// lower, or without down, it is the plain heavy jump kick.
TEST(Pl2dDive, ItsTestItsFallAndItsBounce)
{
    constexpr u16 U = C_U;
    struct Row {
        std::string what;
        int at; // the jump's frame of the kick (188.57 is passed on frame 14)
        u16 lever;
        bool dives;
    } rows[] = {
        {"high, down held", 16, D, true},
        {"high, no down", 16, 0, false},
        {"low, down held", 8, D, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = {U, U};
        pad.resize(static_cast<size_t>(w.at), 0);
        pad.push_back(static_cast<u16>(w.lever | HK));
        pad.insert(pad.end(), {w.lever, 0});
        MoveCase c{.what = w.what, .pad = pad, .frames = 120};
        int thuds = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            for (u32 v : r.last().sounds) thuds += (v >> 16) == 0x30 && (v & 0xFF00) == 0x3C00;
        };
        const MoveRecorder r = run_move_case(0x2D, c);
        int dive = -1, floor = -1;
        bool straight = true, rose = false;
        for (size_t i = 0; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            if (m.anim_set == PL2D_SET_JUMP_K && m.anim_no == PL2D_JUMP_DIVE && dive < 0)
                dive = static_cast<int>(i);
            if (dive < 0 || m.anim_no != PL2D_JUMP_DIVE) continue;
            straight = straight && m.pos[0] == r.recs()[dive].pos[0];
            if (floor < 0 && m.pos[1] <= pl_work[0].floor_y) floor = static_cast<int>(i);
            if (floor >= 0 && m.pos[1] > pl_work[0].floor_y) rose = true;
        }
        EXPECT_EQ(r.last().act, ACT_STAND) << "it ends standing";
        if (!w.dives) {
            EXPECT_EQ(dive, -1);
            continue;
        }
        ASSERT_GE(dive, 0) << "it dives";
        EXPECT_EQ(loc(r.recs()[dive]).dive, 1);
        EXPECT_TRUE(straight) << "straight down";
        ASSERT_GT(floor, dive) << "it reaches the floor";
        EXPECT_TRUE(rose) << "and bounces off it";
        EXPECT_EQ(thuds, 1);
        EXPECT_EQ(loc(r.last()).dive, 0);
    }
}

// The falling object rises and falls with its kind's speeds (Rnd & 3) and bounces off the
// floor with them again; one that struck the opponent is armed again at its bounce and
// strikes once more, one that struck nothing is not.
TEST(Pl2dFall, ItsBounceAndItsNewAttack)
{
    static const f32 spd[4][2] = {{8.333333f, 25.714285f},
                                  {11.666666f, 15.0f},
                                  {15.0f, 21.428571f},
                                  {18.333334f, 10.714285f}};
    struct Row {
        std::string what;
        bool in_the_way; // the opponent kept under the object, else one nothing strikes
        int strikes;
    } rows[] = {{"nothing struck (the opponent out of reach)", false, 0},
                {"the opponent struck", true, 2}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 160};
        c.setup = [&](PlayerWork* p) {
            started(SP_HSMASH, ACT_HYPER, 1)(p);
            pl_work[1].pos[0] = p->pos[0] + (p->face ? 900.0f : -900.0f);
        };
        const Work* obj = nullptr;
        u16 gen = 0;
        int launches = 0, bounces = 0, strikes = 0, landed = 0;
        u8 rb_last = 0, hit_last = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const MoveObj* o = nullptr;
            for (const MoveObj& m : r.last().objs) {
                if (!obj && m.made && m.obj_id == OBJ_FALL && m.list == 1) {
                    obj = m.wk;
                    gen = m.gen;
                }
                if (m.wk == obj && m.gen == gen) o = &m;
            }
            if (!o) return;
            if (o->rb[1] == 1 && rb_last != 1) {
                const f32* s = spd[o->param & 3];
                EXPECT_NEAR(std::fabs(o->spd[0]), s[0], 0.01f) << "kind " << int(o->param);
                EXPECT_NEAR(o->spd[1], s[1], 0.01f) << "kind " << int(o->param);
                (rb_last == 2 ? bounces : launches)++;
            }
            landed += o->rb[1] == 2 && rb_last != 2;
            strikes += o->hit_flag && !hit_last;
            rb_last = o->rb[1];
            hit_last = o->hit_flag;
            if (w.in_the_way) {
                pl_work[1].pos[0] = o->pos[0];
                pl_work[1].vital = 144;
            } else {
                pl_work[1].strike_safe = 255;
            }
        };
        run_move_case(0x2D, c);
        ASSERT_NE(obj, nullptr) << "an object fell";
        EXPECT_EQ(launches, 1);
        EXPECT_GE(landed, 1);
        EXPECT_GE(bounces, 1) << "it bounced";
        EXPECT_EQ(strikes, w.strikes);
    }
}
} // namespace home
