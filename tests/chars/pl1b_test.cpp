// Character 0x1B on the toolkit's move data: its commands from the pad and the CPU in their
// check order with their refusals and the air rule, the rapid kicks' press window, strength
// switch and CPU stop, the rising kick's and the leap back's hits by their frames' flags, the
// held beam's schedule and its added hits, the kick rush's length, the lever attacks (the
// dive's bounce, the hop kick, the thrown ball), the leap's held frame, the pictures' overlay
// numbers and the star scene, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1b.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1b;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL1B_SET_SPEC, H = PL1B_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
// A button pressed n times, gap frames from press to press (held one frame each).
std::vector<u16> presses(u16 button, u32 n, u32 gap, u32 rest = 1)
{
    std::vector<u16> w;
    for (u32 i = 0; i < n; i++) {
        w.push_back(button);
        for (u32 k = 1; k < gap; k++) w.push_back(0);
    }
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
std::vector<u16> jumped(u32 up, std::vector<u16> then)
{
    std::vector<u16> w(up, U);
    w.insert(w.end(), then.begin(), then.end());
    return w;
}
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
bool hyper(u8 sp)
{
    return sp == SP_KIKOUSHOU || sp == SP_SENRETSU || sp == SP_HAZAN || sp == SP_SNAPBACK;
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0)
{
    return [sp, lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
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
PlayerWork* foe()
{
    return &pl_work[1];
}
void untouchable(PlayerWork*)
{
    foe()->strike_safe = 255;
}
// Shots of a kind made over the record; live ones on a frame.
int made(const MoveRecorder& r, u8 kind)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == OBJ_SHOT && o.made && o.param == kind) n++;
    return n;
}
const MoveObj* shot(const MoveRec& m, u8 kind)
{
    for (const MoveObj& o : m.objs)
        if (o.obj_id == OBJ_SHOT && o.param == kind) return &o;
    return nullptr;
}
std::vector<u8> phases(const MoveRecorder& r, u8 act)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[2])) v.push_back(m.rb[2]);
    return v;
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
    return false;
}
} // namespace

// Each special and hyper from its motion and posture, and from the CPU; the hypers need a
// gauge level, the rapid kicks four presses of one kick at most 10 frames apart.
TEST(Pl1bCommands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        s32 act, sp, atck, set, no; // act -1: nothing starts
    };
    const std::vector<u16> half_fwd = {B, DB, D, DF, F}, half_back = {F, DF, D, DB, B};
    const std::vector<Row> rows = {
        {"kikou light", motion(half_fwd, LP), -1, 0, false, 0, ACT_SPECIAL, SP_KIKOU, 48, S, 0},
        {"kikou heavy", motion(half_fwd, HP), -1, 1, false, 0, ACT_SPECIAL, SP_KIKOU, 48, S, 0},
        {"tenshou light", motion({F, D, DF}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_TENSHOU, 52, S,
         PL1B_SP_TENSHOU},
        {"tenshou heavy", motion({F, D, DF}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_TENSHOU, 55, S,
         PL1B_SP_TENSHOU_H},
        {"senen heavy", motion(half_back, HK), -1, 1, false, 0, ACT_SPECIAL, SP_SENEN, 59, S,
         PL1B_SP_SENEN_H},
        {"senen light", motion(half_back, LK), -1, 0, false, 0, ACT_SPECIAL, SP_SENEN, 57, S,
         PL1B_SP_SENEN},
        {"hyakuretsu: four light kicks 9 frames apart", presses(LK, 4, 9), -1, 0, false, 0,
         ACT_SPECIAL, SP_HYAKURETSU, 77, S, PL1B_SP_HYAKU},
        {"hyakuretsu heavy", presses(HK, 4, 6), -1, 1, false, 0, ACT_SPECIAL, SP_HYAKURETSU, 77, S,
         PL1B_SP_HYAKU_H},
        {"four kicks 10 frames apart: none", presses(LK, 4, 10), -1, 0, false, 0, -1, 0, 0, 0, 0},
        {"hyakuretsu in the air", presses(HK, 4, 4), -1, 1, true, 0, ACT_SPECIAL, SP_HYAKURETSU, 77,
         S, PL1B_SP_JHYAKU_H},
        {"kikoushou", motion({D, DF, F}, LP | HP), -1, 1, false, 1, ACT_HYPER, SP_KIKOUSHOU, 64, H,
         PL1B_HY_KIKOUSHOU},
        {"senretsu", motion({D, DF, F}, LK | HK), -1, 1, false, 1, ACT_HYPER, SP_SENRETSU, 69, H,
         PL1B_HY_SENRETSU},
        {"hazan", motion({F, D, DF}, LK | HK), -1, 1, false, 1, ACT_HYPER, SP_HAZAN, 75, H,
         PL1B_HY_HAZAN},
        {"hazan without gauge: a heavy tenshou", motion({F, D, DF}, LK | HK), -1, 1, false, 0,
         ACT_SPECIAL, SP_TENSHOU, 55, S, PL1B_SP_TENSHOU_H},
        {"kikoushou without gauge: none", motion({D, DF, F}, LP | HP), -1, 0, false, 0, -1, 0, 0, 0,
         0},
        {"kikou in the air: none", motion(half_fwd, LP), -1, 0, true, 0, -1, 0, 0, 0, 0},
        {"CPU kikou", {}, SP_KIKOU, 1, false, 0, ACT_SPECIAL, SP_KIKOU, 48, S, 0},
        {"CPU tenshou",
         {},
         SP_TENSHOU,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_TENSHOU,
         55,
         S,
         PL1B_SP_TENSHOU_H},
        {"CPU senen", {}, SP_SENEN, 0, false, 0, ACT_SPECIAL, SP_SENEN, 57, S, PL1B_SP_SENEN},
        {"CPU hyakuretsu",
         {},
         SP_HYAKURETSU,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_HYAKURETSU,
         77,
         S,
         PL1B_SP_HYAKU_H},
        {"CPU hyakuretsu in the air",
         {},
         SP_HYAKURETSU,
         0,
         true,
         0,
         ACT_SPECIAL,
         SP_HYAKURETSU,
         77,
         S,
         PL1B_SP_JHYAKU},
        {"CPU kikoushou",
         {},
         SP_KIKOUSHOU,
         0,
         false,
         1,
         ACT_HYPER,
         SP_KIKOUSHOU,
         64,
         H,
         PL1B_HY_KIKOUSHOU},
        {"CPU senretsu",
         {},
         SP_SENRETSU,
         0,
         false,
         1,
         ACT_HYPER,
         SP_SENRETSU,
         69,
         H,
         PL1B_HY_SENRETSU},
        {"CPU hazan", {}, SP_HAZAN, 0, false, 1, ACT_HYPER, SP_HAZAN, 75, H, PL1B_HY_HAZAN},
        {"CPU taunt",
         {},
         SP_CHOUHATSU,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_CHOUHATSU,
         86,
         PL1B_SET_CMD,
         PL1B_CMD_TAUNT},
        {"CPU snapback",
         {},
         REQ_SNAPBACK,
         0,
         false,
         1,
         ACT_HYPER,
         SP_SNAPBACK,
         97,
         S,
         PL1B_SP_SNAPBACK},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{
            .what = w.what, .pad = w.air && w.cpu < 0 ? jumped(10, w.pad) : w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_kind = w.sp == SP_TENSHOU || w.sp == SP_SENEN || w.sp == SP_HYAKURETSU ||
                         w.sp == SP_SENRETSU || w.sp == SP_HAZAN;
            c.cpu_air = w.air;
        }
        /* The normal attacks locked, so that the kick presses count on their own: a kick's
           end runs the command check twice in its frame, which costs the mash a frame. */
        const bool lock = w.sp == SP_HYAKURETSU || w.what.find("kicks") != std::string::npos;
        c.setup = [&w, lock](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            if (lock) p->atck_lock = 255;
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        int k = r.first_act(ACT_SPECIAL);
        if (k < 0) k = r.first_act(ACT_HYPER);
        if (w.act < 0) {
            EXPECT_EQ(k, -1);
            continue;
        }
        if (k < 0) {
            ADD_FAILURE() << "nothing started";
            continue;
        }
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.act, w.act);
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        EXPECT_GE(m.rb[2], 1) << "its first phase ran in the frame it started";
        EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// The numbers no move has (7, 9-14, 11 the star scene's) stand the fighter again at once.
TEST(Pl1bCommands, TheNumbersNoMoveHasStandAtOnce)
{
    for (u8 sp : {7, 9, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "spare", .frames = 2, .setup = started(sp)};
        const MoveRecorder r = run_move_case(0x1B, c);
        EXPECT_EQ(r.recs()[0].act, ACT_STAND);
        EXPECT_EQ(r.recs()[0].count(OBJ_SHOT), 0);
    }
}

// The refusals: one kikou shot at a time (a partner's kikou does not look), the rapid kicks
// once a normal jump but again in a super jump, the air dash on the engine's command state 13,
// and a hyper whose flash is refused ends unpaid.
TEST(Pl1bCommands, RefusalsAndTheAirRule)
{
    const std::vector<u16> half_fwd = {B, DB, D, DF, F};
    const auto kikou_on = [](PlayerWork* p) { local(p)->kikou_on = 1; };
    /* The jump's own kicks kept out of the count; its air move spent once it is up. */
    const auto air_used = [](bool super) {
        return [super](PlayerWork* p, const MoveRecorder&) {
            if (p->posture != 2 || p->act == ACT_SPECIAL) return;
            if (super) p->sjump = 1;
            p->air_act_used = 1;
        };
    };
    const auto locked = [](PlayerWork* p) { p->atck_lock = 255; };
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        std::function<void(PlayerWork*, const MoveRecorder&)> each;
        s32 act, sp; // -1 none
    };
    const std::vector<Row> rows = {
        {"kikou", motion(half_fwd, LP), nullptr, nullptr, ACT_SPECIAL, SP_KIKOU},
        {"kikou while its shot lives: refused", motion(half_fwd, LP), kikou_on, nullptr, -1, -1},
        {"rapid kicks in a jump's air move spent: refused", jumped(10, presses(LK, 4, 4)), locked,
         air_used(false), -1, -1},
        {"... in a super jump: again", jumped(10, presses(LK, 4, 4)), locked, air_used(true),
         ACT_SPECIAL, SP_HYAKURETSU},
        {"both punches in a jump: the air dash", jumped(10, {LP | HP, 0}), nullptr, nullptr,
         ACT_AIR_DASH, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup,
                   .each = w.each};
        const MoveRecorder r = run_move_case(0x1B, c);
        int k = -1;
        for (u8 act : {ACT_SPECIAL, ACT_HYPER, ACT_AIR_DASH})
            if (k < 0) k = r.first_act(act);
        if (w.act < 0) {
            EXPECT_EQ(k, -1);
            continue;
        }
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].act, w.act);
        if (w.sp >= 0) {
            EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        }
    }

    // A partner's kikou (slot 18, assist type 0) while the shot lives: it starts and throws.
    {
        MoveCase c{.what = "assist kikou", .frames = 30};
        c.setup = [](PlayerWork* p) {
            local(p)->kikou_on = 1;
            p->assist_type = 0;
            pl_tbl_call(p, PLT_SP_ASSIST);
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        EXPECT_EQ(r.recs()[0].act, ACT_SPECIAL);
        EXPECT_EQ(r.recs()[0].sp_no, SP_KIKOU);
        EXPECT_EQ(r.recs()[0].sw_lv, 1) << "heavy";
        EXPECT_EQ(made(r, SHL_KIKOU), 1);
    }

    // Each hyper with the pool left too short for its flash: ended at the flash, paid.
    for (u8 sp : {SP_KIKOUSHOU, SP_SENRETSU, SP_HAZAN}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "refused", .cpu_sp = sp, .cpu_kind = sp != SP_KIKOUSHOU, .frames = 60};
        c.setup = gauge(1);
        c.each = [](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_HYPER && p->routine_no[2] == 1)
                while (work_get2(nullptr, 13, 1)) {
                }
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        ASSERT_GE(r.first_act(ACT_HYPER), 0);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 0) << "paid all the same";
        EXPECT_NE(r.last().act, ACT_HYPER);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1})) << "ended at the flash";
        EXPECT_EQ(made(r, SHL_BEAM), 0);
    }
}

// The rapid kicks' press window: each accepted press opens 15 frames; a heavy press once 9
// frames have gone by without one ends the kicks, a light one only once 15 have; 16 frames
// without a press end them. Started by hand, light, so that frame 0 is the start.
TEST(Pl1bHyakuretsu, ThePressWindow)
{
    struct Row {
        const char* what;
        u32 idle;   // frames of the kick phase with no press before the press
        u16 button; // 0: no press
        bool ends;  // the press (or the idle frames) end the kicks
    } rows[] = {
        {"a heavy press after 8 idle frames: on", 8, HK, false},
        {"a heavy press after 9 idle frames: ended", 9, HK, true},
        {"a light press after 14 idle frames: on", 14, LK, false},
        {"a light press after 15 idle frames: ended", 15, LK, true},
        {"15 idle frames: on", 15, 0, false},
        {"16 idle frames: ended", 16, 0, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad(1 + w.idle, 0);
        pad.push_back(w.button);
        pad.push_back(0);
        const u32 at = w.button ? 1 + w.idle : w.idle; // the frame that decides
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = at + 1,
                   .setup = started(SP_HYAKURETSU, w.button == LK ? 0 : 1)};
        const MoveRecorder r = run_move_case(0x1B, c);
        ASSERT_EQ(r.recs()[0].rb[2], 1) << "the kicks from frame 1";
        EXPECT_EQ(r.recs()[at - 1].rb[2], 1);
        EXPECT_EQ(r.recs()[at].rb[2], w.ends ? 2 : 1);
        if (!w.ends && w.button) {
            EXPECT_EQ(loc(r.recs()[at]).hyaku_win, 15) << "opened again";
        }
    }
}

// A press of the other strength switches the animation onto the frame that shows the flag the
// old one showed, with the old frame's time left, and keeps the kicks' rhythm (no attack
// restarted); an animation without that flag keeps its first frame. A CPU's kicks stop in
// their 62nd frame whatever it presses.
TEST(Pl1bHyakuretsu, TheStrengthSwitchAndTheCpusStop)
{
    struct Row {
        const char* what;
        bool no_flag3; // the heavy animation shows no flag 3
        u32 press; // the frame of the heavy press (light kicks: flags 1, 2, 3 three frames each)
        u8 flag, frame_flag; // the old flag, the flag after the switch
    } rows[] = {
        {"on flag 2", false, 4, 2, 2},
        {"on flag 3", false, 7, 3, 3},
        {"on flag 1 again", false, 9, 1, 1},
        {"on flag 3, the heavy kicks without it: their first frame", true, 7, 3, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad(w.press, 0);
        pad.push_back(HK);
        pad.push_back(0);
        MoveCase c{
            .what = w.what, .pad = pad, .frames = w.press + 1, .setup = started(SP_HYAKURETSU, 0)};
        if (w.no_flag3)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(S, PL1B_SP_HYAKU_H)->frames)
                    if (f.flag == 3) f.flag = 5;
            };
        u16 armed = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& rec) {
            if (rec.recs().size() == w.press) armed = vs_sys_work.atck_cnt[0];
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        const MoveRec& m = r.recs()[w.press];
        EXPECT_EQ(r.recs()[w.press - 1].anim_no, PL1B_SP_HYAKU);
        EXPECT_EQ(w.flag, 1 + w.press / 3 % 3) << "the light kicks' flag at the press";
        EXPECT_EQ(m.anim_no, PL1B_SP_HYAKU_H);
        EXPECT_EQ(m.sw_lv, 1);
        EXPECT_EQ(m.flag, w.frame_flag);
        EXPECT_EQ(m.rb[2], 1) << "the kicks go on";
        /* no attack restarted, on a frame whose own flag did not change */
        if (!w.no_flag3 && w.press % 3) {
            EXPECT_EQ(vs_sys_work.atck_cnt[0], armed);
        }
        EXPECT_EQ(made(r, SHL_KICK_PICT), 2) << "a picture for each animation";
    }

    MoveCase c{.what = "CPU", .cpu_sp = SP_HYAKURETSU, .cpu_kind = 1, .frames = 120};
    const MoveRecorder r = run_move_case(0x1B, c);
    int kick = -1, stop = -1;
    for (size_t i = 0; i < r.recs().size(); i++) {
        const MoveRec& m = r.recs()[i];
        if (m.act != ACT_SPECIAL) continue;
        if (kick < 0 && m.rb[2] == 1) kick = static_cast<int>(i);
        if (stop < 0 && m.rb[2] == 2) stop = static_cast<int>(i);
    }
    ASSERT_GE(kick, 0);
    EXPECT_EQ(stop - kick, 62) << "the kick phase's 62nd frame";
    EXPECT_EQ(r.last().act, ACT_STAND);
}

// The rising kick's and the leap back's hits by the flag of their frames: the rising kick's
// flags 2-13 name its table's attacks (by flag / 2 - 1), the leap back's 2-15 theirs (bit 0
// aside); a flag of 1 or past the table starts none (nor reads outside it).
TEST(Pl1bSpecials, TheRisingKickAndTheLeapBackHitByTheirFlags)
{
    struct Row {
        u8 sp, flag;
        s32 atck; // -1 none
    } rows[] = {
        {SP_TENSHOU, 1, -1},  {SP_TENSHOU, 2, 51},  {SP_TENSHOU, 3, 51},  {SP_TENSHOU, 4, 52},
        {SP_TENSHOU, 10, 55}, {SP_TENSHOU, 13, 56}, {SP_TENSHOU, 14, -1}, {SP_TENSHOU, 255, -1},
        {SP_HAZAN, 3, 71},    {SP_HAZAN, 4, 72},    {SP_HAZAN, 11, 75},   {SP_HAZAN, 12, 76},
        {SP_HAZAN, 14, 99},   {SP_HAZAN, 15, 99},   {SP_HAZAN, 16, -1},   {SP_HAZAN, 255, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << int(w.sp) << " flag " << int(w.flag));
        const bool tenshou = w.sp == SP_TENSHOU;
        MoveCase c{.what = "flag", .frames = 120, .setup = started(w.sp, 0)};
        /* the rise (tenshou: bit 0 of the overlay number; hazan: bit 0 of the flag), then the
           frame of the flag */
        c.data = [&](MoveData& m) {
            MoveFrame hit;
            hit.time = 3;
            hit.flag = w.flag;
            if (tenshou) {
                MoveFrame up;
                up.time = 2;
                up.hold[1] = 1;
                m.anim(S, PL1B_SP_TENSHOU, {up, hit, MoveFrame{.time = 60}});
            } else {
                MoveFrame flash, up;
                flash.time = up.time = 2;
                flash.flag = up.flag = 1;
                m.anim(H, PL1B_HY_HAZAN, {flash, up, hit, MoveFrame{.time = 60}});
            }
        };
        /* the flag's frame: the next after the rise (tenshou), the second (hazan, whose rise
           is seen on its frame's first step) */
        const int after = tenshou ? 1 : 2;
        u16 armed = 0, armed_after = 0;
        u32 past = 0;
        int at = -1;
        c.each = [&](PlayerWork*, const MoveRecorder& rec) {
            const int k = static_cast<int>(rec.recs().size()) - 1;
            if (at < 0 && rec.last().rb[2] == (tenshou ? 2 : 3)) {
                at = k;
                armed = vs_sys_work.atck_cnt[0];
            }
            if (at >= 0 && k == at + after) {
                armed_after = vs_sys_work.atck_cnt[0];
                past = chr_past_cnt(false);
            }
        };
        chr_past_clr();
        const MoveRecorder r = run_move_case(0x1B, c);
        ASSERT_GE(at, 0) << "in the air";
        const MoveRec& m = r.recs()[at + after];
        EXPECT_EQ(m.flag, tenshou ? 0 : (w.flag & 1)) << "the flag taken";
        if (w.atck < 0) {
            EXPECT_EQ(armed_after, armed) << "nothing armed";
            EXPECT_EQ(past, 1u) << "a look-up past the table, none read";
        } else {
            EXPECT_EQ(m.atck_no, w.atck);
        }
    }
}

// The held beam: armed at its start and at each run-out of its timer, ten times in all with no
// mash (frames 0, 9, 22, 33, 44, 53, 62, 67, 72, 77 of its life), attack 65 for the hit armed
// while the fighter's count holds one; every second mash press of the hold adds one more
// re-arm, four at most; once its count runs out the hold's flag is cleared and the move ends.
// Out of the beam's reach the opponent gets its attacks with flags 0x10, but for the hit armed
// while one is left.
TEST(Pl1bHypers, TheHeldBeamsHitsAndItsMash)
{
    struct Row {
        const char* what;
        u32 mash; // presses in the hold, one every other frame from its start
        bool far;
        std::vector<int> armed; // the frames of the beam's life it was armed on
    } rows[] = {
        {"no mash", 0, false, {0, 9, 22, 33, 44, 53, 62, 67, 72, 77}},
        {"one press: none yet", 1, false, {0, 9, 22, 33, 44, 53, 62, 67, 72, 77}},
        {"two presses: one more", 2, false, {0, 9, 22, 33, 44, 53, 62, 67, 72, 77, 82}},
        {"eight presses: four more",
         8,
         false,
         {0, 9, 22, 33, 44, 53, 62, 67, 72, 77, 82, 87, 92, 96}},
        {"twelve presses: still four",
         12,
         false,
         {0, 9, 22, 33, 44, 53, 62, 67, 72, 77, 82, 87, 92, 96}},
        {"out of reach", 0, true, {0, 9, 22, 33, 44, 53, 62, 67, 72, 77}},
    };
    int hold = -1; // the first frame of the hold, as the first row finds it
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 320};
        if (w.mash) {
            ASSERT_GE(hold, 0);
            c.pad.assign(static_cast<size_t>(hold), 0);
            for (u32 i = 0; i < w.mash; i++) c.pad.insert(c.pad.end(), {LP, 0});
        }
        c.setup = [&](PlayerWork* p) {
            started(SP_KIKOUSHOU, 0)(p);
            foe()->pos[0] = p->pos[0] + chr_fwd(p, w.far ? 400.0f : 120.0f);
            untouchable(p);
        };
        std::vector<int> armed;
        std::vector<u16> flags, atcks;
        const Work* beam = nullptr;
        int born = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const int k = static_cast<int>(rec.recs().size()) - 1;
            if (hold < 0 && p->act == ACT_HYPER && p->routine_no[2] == 3) hold = k + 1;
            if (!beam)
                for (Work* wk = work_top[1]; wk; wk = wk->next)
                    if (wk->obj_id == OBJ_SHOT && wk->param == SHL_BEAM) beam = wk;
            if (!beam || beam->obj_id != OBJ_SHOT || beam->routine_no[0] > 2) return;
            /* an arming raises the hit number (the last one's frame sends the beam on) */
            if (born < 0 || beam->routine_no[3] != armed.size() - 1) {
                if (born < 0) born = k;
                armed.push_back(k - born);
                atcks.push_back(beam->atck_no);
                flags.push_back(hit_w(const_cast<Work*>(beam))->atck_flag);
            }
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        EXPECT_EQ(armed, w.armed);
        ASSERT_GE(atcks.size(), 2u);
        const size_t one_left = atcks.size() - 2;
        for (size_t i = 0; i < atcks.size(); i++) {
            EXPECT_EQ(atcks[i], i == one_left ? 65 : 64) << "hit " << i;
            EXPECT_EQ(flags[i], w.far && i != one_left ? 0x10 : 0) << "hit " << i;
        }
        EXPECT_TRUE(played(r, H, PL1B_HY_KIKOUSHOU_END));
        EXPECT_EQ(loc(r.last()).kikoushou_on, 0);
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_EQ(made(r, SHL_FOLLOW), 1);
        EXPECT_EQ(made(r, SHL_BEAM_PICT), 1);
    }
}

// The kick rush: 60 frames with no mash, one more for each counted press, 60 more at most for
// a human and 20 for a CPU; it slides on through its stop and ends standing. (The frames of the
// hyper's freeze, in which the fighter stands still, are not the rush's.)
TEST(Pl1bHypers, TheKickRushsLength)
{
    struct Row {
        const char* what;
        bool cpu, mash;
        int rush; // frames of the rush phase
    } rows[] = {
        {"no mash", false, false, 60},
        {"mashed all along", false, true, 120},
        {"a CPU mashing", true, true, 80},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 260};
        if (w.cpu) {
            c.cpu_sp = SP_SENRETSU;
            c.cpu_kind = 1;
        } else if (w.mash) {
            /* a new attack press every frame, light punch and light kick in turn */
            for (int i = 0; i < 130; i++) c.pad.insert(c.pad.end(), {LP, LK});
        }
        c.setup = [&](PlayerWork* p) {
            if (w.cpu) {
                gauge(1)(p);
                sys_work.cpu_level = 7; /* presses on 14 frames of 32 */
            } else {
                started(SP_SENRETSU, 0)(p);
            }
            untouchable(p);
        };
        int rush = 0, pictures = 0;
        u8 was = 0;
        bool ended = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const bool in = p->act == ACT_HYPER;
            /* the rush phase ran in this frame */
            if (was == 2 && !vs_sys_work.freeze) rush++;
            was = in ? p->routine_no[2] : 0;
            if (in) pictures += rec.last().made(OBJ_SHOT, 1);
            if (!in && rec.first_act(ACT_HYPER) >= 0) ended = true;
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        EXPECT_EQ(rush, w.rush);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 4}));
        EXPECT_TRUE(played(r, H, PL1B_HY_SENRETSU_END));
        EXPECT_TRUE(ended);
        EXPECT_EQ(pictures, 1) << "its kick picture";
    }
}

// The lever attacks: the dive that connects bounces toward the middle of the fight once it is
// more than 160 from the camera's eye (straight up within), and after the bounce the jump has
// its attacks and its air move again; the hop kick is a human's only and lands crouching with
// the air guard count cleared; the forward heavy punch holds while its ball plays, the ball's
// end ending the hold.
TEST(Pl1bLever, TheDiveTheHopKickAndTheBall)
{
    struct Row {
        const char* what;
        f32 dx; // from the camera's eye
        u8 face;
        s8 dir; // the bounce's jump direction
    } rows[] = {
        {"left of the middle, facing +x: forward", -200.0f, 1, 0},
        {"left of the middle, facing -x: back", -200.0f, 0, 1},
        {"right of the middle, facing +x: back", 200.0f, 1, 1},
        {"right of the middle, facing -x: forward", 200.0f, 0, 0},
        {"near the middle: straight up", 100.0f, 1, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = jumped(12, {D | HK, 0}), .frames = 80};
        bool connected = false;
        int bounce = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (connected || p->act != ACT_NML_ATCK || p->anim_no != PL1B_DIVE) return;
            /* the dive's contact, where the row puts it */
            connected = true;
            bounce = static_cast<int>(rec.recs().size());
            p->hit_flag = 0x80;
            p->pos[0] = scr_work.eye[0] + w.dx;
            p->face = w.face;
            p->facing = w.face;
            p->air_atck = 0;
            p->air_act_used = 1;
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        ASSERT_GE(bounce, 0) << "the dive";
        const MoveRec& b = r.recs()[bounce];
        EXPECT_EQ(b.rb[3], 1) << "bounced";
        int up = -1;
        for (size_t i = bounce; i < r.recs().size(); i++)
            if (up < 0 && r.recs()[i].act == ACT_JUMP_AIR) up = static_cast<int>(i);
        ASSERT_GE(up, 0) << "in the air again";
        const MoveRec& a = r.recs()[up];
        EXPECT_EQ(a.anim_set, PL1B_SET_JUMP);
        EXPECT_EQ(a.anim_no, PL1B_BOUND + 1 + w.dir);
        EXPECT_EQ(a.air_act_used, 0);
        EXPECT_EQ(pl_work[0].air_atck, 0x11) << "a punch and a kick again";
        EXPECT_GT(b.spd[1], r.recs()[bounce - 1].spd[1]) << "the bounce's speed";
    }

    // The heavy crouching kick with back held: the hop for a human (landing crouching, its air
    // guard count cleared), the plain kick for a CPU.
    {
        MoveCase c{.what = "hop", .pad = {DB | HK, DB, DB, 0}, .frames = 80};
        bool cleared = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (p->posture == 2) p->land_cnt = 3;
            if (rec.last().anim_no == PL1B_HOP_LAND && rec.last().anim_set == PL1B_SET_CROUCH_K)
                cleared = cleared || p->land_cnt == 0;
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        EXPECT_EQ(r.recs()[0].anim_set, PL1B_SET_CROUCH_K);
        EXPECT_EQ(r.recs()[0].anim_no, PL1B_HOP);
        EXPECT_EQ(r.recs()[0].atck_no, PL1B_ATCK_HOP);
        bool up = false;
        for (const MoveRec& m : r.recs()) up = up || (m.posture == 2 && m.pos[1] > 0.0f);
        EXPECT_TRUE(up);
        EXPECT_TRUE(played(r, PL1B_SET_CROUCH_K, PL1B_HOP_LAND));
        EXPECT_TRUE(cleared);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    for (bool cpu : {false, true}) {
        SCOPED_TRACE(cpu ? "CPU" : "human");
        ASSERT_TRUE(fh_start(FightOpts{.chars = {0x1B, 1, 2, 3, 4, 5}}));
        PlayerWork* p = &pl_work[0];
        p->cpu = cpu;
        p->posture = 1;
        p->atck_type = 0;
        p->atck_kick = 1;
        p->strength = 2;
        p->sw_lv = 1;
        p->atck_lever = C_B;
        pl_tbl_call(p, PLT_ATCK_SET);
        EXPECT_EQ(p->anim_set, PL1B_SET_CROUCH_K);
        EXPECT_EQ(p->anim_no, cpu ? 2 : PL1B_HOP);
    }

    // The forward heavy punch: its ball's picture at once, the ball on the flag; the ball's end
    // ends the hold; with no record left for the ball the pose holds its 240 frames.
    for (bool pool : {true, false}) {
        SCOPED_TRACE(pool ? "the ball" : "no ball");
        MoveCase c{.what = "ball", .pad = {F | HP, F, 0}, .frames = 320};
        if (!pool)
            c.each = [](PlayerWork* p, const MoveRecorder&) {
                if (p->act == ACT_NML_ATCK && p->routine_no[3] == 0) fill_pool(0);
            };
        const MoveRecorder r = run_move_case(0x1B, c);
        EXPECT_EQ(r.recs()[0].anim_set, S);
        EXPECT_EQ(r.recs()[0].anim_no, PL1B_SP_BALL);
        EXPECT_EQ(r.recs()[0].atck_no, PL1B_ATCK_BALL_PUNCH);
        EXPECT_EQ(made(r, SHL_BALL_PICT), 1);
        EXPECT_EQ(made(r, SHL_BALL), pool ? 1 : 0);
        int hold = 0;
        for (const MoveRec& m : r.recs()) hold += m.act == ACT_NML_ATCK && m.rb[3] == 1;
        if (pool) {
            EXPECT_LT(hold, 40) << "the ball's end";
            for (const MoveRec& m : r.recs())
                if (const MoveObj* b = shot(m, SHL_BALL)) {
                    EXPECT_GE(b->atck_no, PL1B_ATCK_BALL_H) << "the heavy ball";
                }
        } else {
            EXPECT_EQ(hold, 241);
        }
        EXPECT_TRUE(played(r, S, PL1B_SP_BALL_END));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The leap: on the ground its frames slide it (flags 1-127) and hold nothing; a frame naming
// byte 11 holds in the air until the landing. A leap whose frames never leave the floor, its
// held frame among them, ends with its animation.
TEST(Pl1bSpecials, TheLeapsHeldFrame)
{
    struct Row {
        const char* what;
        bool grounded; // every frame flag 5, the held one too
    } rows[] = {{"as built: held in the air until the landing", false},
                {"never off the floor: ended with its animation", true}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 120, .setup = started(SP_SENEN, 1)};
        if (w.grounded)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(S, PL1B_SP_SENEN_H)->frames) f.flag = 5;
            };
        const MoveRecorder r = run_move_case(0x1B, c);
        EXPECT_EQ(r.last().act, ACT_STAND);
        int held = 0, landed = -1;
        for (size_t i = 0; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            if (m.act != ACT_SPECIAL) continue;
            if (m.rb[2] == 1 && m.flag == 0x80 && m.posture == 2) held++;
            if (landed < 0 && m.rb[2] == 2) landed = static_cast<int>(i);
        }
        if (w.grounded) {
            EXPECT_EQ(landed, -1) << "no landing";
            EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1}));
        } else {
            EXPECT_GT(landed, 0);
            EXPECT_GT(held, 8) << "the frame held past its 4 frames";
        }
    }
}

// The kick picture follows the overlay number the owner's frame names: hidden below 2, shown on
// its own frame of that number (bit 0 aside), stepped there several frames at once, hidden for
// a frame when none of its frames carries the number, and ended by a number with bit 7. The
// ball's picture steps the same way to the whole number until the owner's number has bit 7,
// then plays by itself.
TEST(Pl1bPictures, TheOverlayNumbersTheyFollow)
{
    struct Step {
        u8 owner; // the owner's overlay number on its frame
        bool live, shown;
        u8 own; // the picture's own overlay number when shown
    };
    struct Row {
        const char* what;
        bool ball;
        std::vector<Step> steps;
    } rows[] = {
        {"the kick picture",
         false,
         {{0, true, false, 0},
          {2, true, true, 2},
          {6, true, true, 6},
          {5, true, true, 4},
          {8, true, false, 0},
          {3, true, true, 2},
          {0x80, false, false, 0}}},
        {"the ball's picture",
         true,
         {{2, true, true, 2},
          {4, true, true, 4},
          {3, true, false, 0},
          {9, true, false, 0},
          {0x82, true, true, 0}}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {static_cast<u16>(w.ball ? (F | HP) : HK), 0}};
        c.frames = static_cast<u32>(4 * w.steps.size());
        c.data = [&](MoveData& m) {
            std::vector<MoveFrame> f;
            for (const Step& t : w.steps) {
                MoveFrame k;
                k.time = 4;
                k.hold[1] = t.owner;
                f.push_back(k);
            }
            f.push_back(MoveFrame{.time = 60});
            if (w.ball)
                m.anim(S, PL1B_SP_BALL, f);
            else
                m.anim(PL1B_SET_STAND_K, 2, f);
        };
        struct Seen {
            bool live, shown;
            u8 own;
        };
        std::vector<Seen> seen;
        c.each = [&](PlayerWork*, const MoveRecorder& rec) {
            if (rec.recs().size() % 4 != 2) return; /* the middle of each owner frame */
            Seen v{false, false, 0};
            for (Work* wk = work_top[1]; wk; wk = wk->next)
                if (wk->obj_id == OBJ_SHOT &&
                    wk->param == (w.ball ? SHL_BALL_PICT : SHL_KICK_PICT) && !chr_obj_ended(wk))
                    v = {true, wk->disp_on != 0, static_cast<u8>(wk->frame.hold[1])};
            seen.push_back(v);
        };
        run_move_case(0x1B, c);
        ASSERT_EQ(seen.size(), w.steps.size());
        for (size_t i = 0; i < w.steps.size(); i++) {
            SCOPED_TRACE(::testing::Message() << "owner number " << int(w.steps[i].owner));
            const Step& t = w.steps[i];
            EXPECT_EQ(seen[i].live, t.live);
            if (!t.live) continue;
            EXPECT_EQ(seen[i].shown, t.shown);
            if (t.shown && !(t.owner & 0x80)) {
                EXPECT_EQ(seen[i].own, t.own);
            }
        }
    }
}

// The star scene, its leader made directly with its owner put in special move 11: the wait,
// then five stars, each shown after its delay at its place fixed on the screen, and seven
// pieces or eight (nlRand & 7 = 0); all of them end once the leader's timer is 0, after its
// count, the opponent not held. An owner that leaves the move ends the scene too.
TEST(Pl1bStars, TheLeaderItsStarsAndItsPieces)
{
    const s16 delay[5] = {36, 46, 74, 84, 98};
    const f32 place[5][2] = {{640.0f, 171.4286f},
                             {640.0f, 342.8571f},
                             {213.3333f, 137.1429f},
                             {213.3333f, 274.2857f},
                             {213.3333f, 411.4286f}};
    /* seeds whose next nlRand has its low three bits 0, and not */
    auto next = [](u32 seed) { return ((seed * 1103515245u + 12345u) >> 16) & 0x7FFF; };
    u32 eight = 1, seven = 1;
    while (next(eight) & 7) eight++;
    while (!(next(seven) & 7)) seven++;
    struct Row {
        const char* what;
        u32 seed;
        int pieces;
        bool leave; // the owner leaves the move once the stars are out
    } rows[] = {
        {"seven pieces", seven, 7, false},
        {"eight pieces", eight, 8, false},
        {"the owner leaves the move", seven, 7, true},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 220};
        const Work* leader = nullptr;
        c.setup = [&](PlayerWork* p) {
            /* the move itself is no move of the character: its slot holds the fighter in it */
            pl_tbl_buff[p->slot].slot[PLT_SP_ATCK] =
                reinterpret_cast<void (*)()>(+[](PlayerWork*) { return 0; });
            p->sp_no = SP_SHICHISEI;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_HYPER);
            leader = shl1b_00_set(p, SHL_LEADER, 0);
        };
        int made_at = -1, gone = -1;
        std::vector<int> shown(5, -1);
        int pieces = 0;
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const int k = static_cast<int>(rec.recs().size()) - 1;
            if (made_at < 0 && leader->timer2 == 0 && leader->routine_no[1] == 0)
                nl_random_next = w.seed; /* the leader draws next frame */
            int stars = 0, n = 0;
            for (Work* wk = work_top[1]; wk; wk = wk->next) {
                if (wk->obj_id != OBJ_SHOT || chr_obj_ended(wk)) continue;
                if (wk->param == SHL_PIECE) n++;
                if (wk->param != SHL_STAR) continue;
                stars++;
                const u8 s = wk->param2;
                if (shown[s] < 0 && wk->disp_on) {
                    shown[s] = k;
                    EXPECT_NEAR(wk->pos[0], scr_work.eye[0] + place[s][0] - 426.66666f, 0.01f);
                    EXPECT_NEAR(wk->pos[1], scr_work.center_y + 274.2857f - place[s][1], 0.01f);
                }
            }
            if (made_at < 0 && stars) {
                made_at = k;
                pieces = n;
            }
            if (made_at >= 0 && gone < 0 && stars == 0) gone = k;
            if (w.leave && made_at >= 0 && k == made_at + 50) p->sp_no = 0;
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        ASSERT_GE(made_at, 0);
        EXPECT_EQ(made_at, 16) << "after the leader's wait";
        EXPECT_EQ(pieces, w.pieces);
        if (w.leave) {
            /* the leader ends the frame after, its record goes back to the pool in the next and
               its scene ends with it */
            EXPECT_EQ(gone, made_at + 53);
            continue;
        }
        /* a star first runs the frame after the leader made it */
        for (int s = 0; s < 5; s++) EXPECT_EQ(shown[s] - made_at, delay[s] + 1) << "star " << s;
        EXPECT_EQ(gone, made_at + 140) << "the count, then the leader's timer 0";
    }
}

// The throws: the victim turned to face the thrower, and a back lever turning both round; the
// ground throw lets go on its flag with reaction 2 and attack 32, the air throw with reaction
// 1 and attack 33 while it drifts 6.6666665 a frame by its jump direction (not at all after a
// straight jump) and stands at once on the floor.
TEST(Pl1bThrows, FacingsReleasesAndTheAirDrift)
{
    struct Row {
        const char* what;
        u8 kind, dir; // dir: 1 back, 2 forward
        s8 jump_dir;
        bool turned;
        f32 drift; // x a frame toward the thrower's facing before any turn
    } rows[] = {
        {"ground, forward", 0, 2, -1, false, 0.0f},
        {"ground, back: both turned", 0, 1, -1, true, 0.0f},
        {"air, forward jump", 1, 2, 0, false, 6.6666665f},
        {"air, back jump, back lever", 1, 1, 1, true, -6.6666665f},
        {"air, straight jump", 1, 2, -1, false, 0.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(fh_start(FightOpts{.chars = {0x1B, 1, 2, 3, 4, 5}}));
        PlayerWork* t = &pl_work[0];
        PlayerWork* v = &pl_work[1];
        const u8 face = t->face;
        if (w.kind == 1) {
            t->posture = v->posture = 2;
            t->pos[1] = v->pos[1] = t->floor_y + 200.0f;
            t->jump_dir = w.jump_dir;
        }
        t->throw_attr = w.kind;
        t->dir = w.dir;
        const f32 x0 = t->pos[0];
        pl_catch_set(t, v);
        EXPECT_EQ(t->face, w.turned ? face ^ 1 : face);
        EXPECT_EQ(v->face, t->face ^ 1) << "the victim faces the thrower";
        EXPECT_EQ(v->facing, v->face);
        EXPECT_EQ(t->anim_set, PL1B_SET_THROW);
        EXPECT_EQ(t->anim_no, w.kind);
        bool let_go = false;
        int n = 0;
        f32 x12 = x0, x13 = x0; /* past the throw's hit pause of 10 frames */
        for (; n < 200 && t->act == ACT_CATCH; n++) {
            fh_frame();
            if (n == 12) x12 = t->pos[0];
            if (n == 13) x13 = t->pos[0];
            if (!let_go && v->atck_no == (w.kind ? PL1B_ATCK_THROW_AIR : PL1B_ATCK_THROW)) {
                let_go = true;
                EXPECT_EQ(v->throw_kind, w.kind ? 1 : 2);
            }
        }
        EXPECT_TRUE(let_go);
        EXPECT_LT(n, 200) << "the throw ended";
        const f32 fwd = face ? 1.0f : -1.0f;
        EXPECT_NEAR(x13 - x12, fwd * w.drift, 0.01f) << "a frame's drift";
        if (w.kind == 1) {
            EXPECT_EQ(t->pos[1], t->floor_y) << "stood on the floor";
        }
    }
}
} // namespace home
