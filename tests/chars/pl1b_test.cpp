// Character 0x1B on the toolkit's move data: its commands from the pad and the CPU in their
// check order with their refusals and the air rule, the rapid kicks' press window, strength
// switch and CPU stop, the rising kick's and the leap back's hits by their frames' flags, the
// held beam's schedule and its added hits, the kick rush's length, the lever attacks (the
// dive's bounce, the hop kick, the thrown ball), the leap's held frame, the pictures' overlay
// numbers and the star scene, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1b.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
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
void close_by(PlayerWork* p)
{
    foe()->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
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
int live(const MoveRec& m, u8 kind)
{
    int n = 0;
    for (const MoveObj& o : m.objs)
        if (o.obj_id == OBJ_SHOT && o.param == kind) n++;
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
        if (w.sp >= 0) EXPECT_EQ(r.recs()[k].sp_no, w.sp);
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

    // Each hyper with the pool left too short for its flash: ended at the flash, unpaid.
    for (u8 sp : {SP_KIKOUSHOU, SP_SENRETSU, SP_HAZAN}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "unpaid", .cpu_sp = sp, .cpu_kind = sp != SP_KIKOUSHOU, .frames = 60};
        c.setup = gauge(1);
        c.each = [](PlayerWork* p, const MoveRecorder&) {
            if (p->act == ACT_HYPER && p->routine_no[2] == 1)
                while (work_get2(nullptr, 13, 1)) {
                }
        };
        const MoveRecorder r = run_move_case(0x1B, c);
        ASSERT_GE(r.first_act(ACT_HYPER), 0);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 1) << "nothing paid";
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
        if (!w.ends && w.button) EXPECT_EQ(loc(r.recs()[at]).hyaku_win, 15) << "opened again";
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
        if (!w.no_flag3 && w.press % 3) EXPECT_EQ(vs_sys_work.atck_cnt[0], armed);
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
} // namespace home
