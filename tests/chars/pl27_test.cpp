// Character 0x27 on the toolkit's move data: its commands from the pad and the CPU in their
// check order, the shot's refusal and the swallowed air spin, the uppercut's budgets, the
// spins' turns and closes, the hypers' phases (the column's depth and height, the rush's loops
// by the mash count, the freeze released at the top), the throws and the objects, by case
// tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl27.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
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
using namespace pl27;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL27_SET_SPEC, H = PL27_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
MoveFrame fr(u8 time, u16 hit = 0)
{
    MoveFrame f;
    f.time = time;
    f.hit = hit;
    return f;
}
MoveFrame trig(MoveFrame f, u8 atck)
{
    f.trigger = atck;
    return f;
}
constexpr u16 HS_HIT = 1;
auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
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
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        const bool hyper =
            sp == SP_REPPA || sp == SP_SHINRYUU || sp == SP_SHIPPU || sp == SP_ZENPOU;
        act_st_set(p, hyper ? ACT_HYPER : ACT_SPECIAL);
    };
}
void close_by(PlayerWork* p)
{
    PlayerWork* o = &pl_work[1];
    o->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
void untouchable(PlayerWork*)
{
    pl_work[1].strike_safe = 255;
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
int made(const MoveRecorder& r, u16 id, u8 list)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.obj_id == id && o.made && o.list == list) n++;
    return n;
}
u16 armed()
{
    return vs_sys_work.atck_cnt[0];
}
} // namespace

// Each special and hyper from its motion and posture, and from the CPU; a hyper motion with an
// empty gauge falls through to the special of the same motion.
TEST(Pl27Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
    };
    const std::vector<Row> rows = {
        {"hadou light", motion({D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_HADOU, 48, S, 0},
        {"hadou heavy", motion({D, DF, F}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_HADOU, 49, S, 1},
        {"air hadou", motion({D, DF, F}, HP), -1, 1, true, 0, ACT_SPECIAL, SP_JHADOU, 65, S,
         PL27_SP_JHADOU + 1},
        {"shouryuu light", motion({F, D, DF}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_SHOURYUU, 51, S,
         PL27_SP_SHOURYUU},
        {"shouryuu heavy", motion({F, D, DF}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_SHOURYUU, 52, S,
         PL27_SP_SHOURYUU + 1},
        {"air shouryuu", motion({F, D, DF}, LP), -1, 0, true, 0, ACT_SPECIAL, SP_JSHOURYUU, 80, S,
         PL27_SP_JSHOURYUU},
        {"tatsumaki heavy", motion({D, DB, B}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_TATSU, 59, S,
         PL27_SP_TATSU},
        {"air tatsumaki", motion({D, DB, B}, LK), -1, 0, true, 0, ACT_SPECIAL, SP_JTATSU, 61, S,
         PL27_SP_JTATSU},
        {"zenpou: action 29 with no gauge", motion({D, DB, B}, HP), -1, 1, false, 0, ACT_HYPER,
         SP_ZENPOU, 0xFF, PL27_SET_DASH, PL27_DASH_RUN},
        {"reppa", motion({D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_REPPA, 73, H,
         PL27_HY_REPPA},
        {"shinryuu", motion({D, DF, F}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_SHINRYUU, 76, H,
         PL27_HY_SHINRYUU},
        {"shippu", motion({D, DB, B}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_SHIPPU, 88, H,
         PL27_HY_SHIPPU},
        {"reppa without gauge: a heavy hadou", motion({D, DF, F}, LP | HP), -1, 1, false, 0,
         ACT_SPECIAL, SP_HADOU, 49, S, 1},
        {"shippu without gauge: a heavy tatsumaki", motion({D, DB, B}, LK | HK), -1, 1, false, 0,
         ACT_SPECIAL, SP_TATSU, 59, S, PL27_SP_TATSU},
        {"CPU shouryuu heavy",
         {},
         SP_SHOURYUU,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_SHOURYUU,
         52,
         S,
         PL27_SP_SHOURYUU + 1},
        {"CPU hadou in the air: the air hadou",
         {},
         SP_HADOU,
         0,
         true,
         0,
         ACT_SPECIAL,
         SP_JHADOU,
         64,
         S,
         PL27_SP_JHADOU},
        {"CPU shouryuu in the air: the air shouryuu",
         {},
         SP_SHOURYUU,
         1,
         true,
         0,
         ACT_SPECIAL,
         SP_JSHOURYUU,
         80,
         S,
         PL27_SP_JSHOURYUU + 1},
        {"CPU shinryuu",
         {},
         SP_SHINRYUU,
         0,
         false,
         1,
         ACT_HYPER,
         SP_SHINRYUU,
         76,
         H,
         PL27_HY_SHINRYUU},
        {"CPU shippu", {}, SP_SHIPPU, 0, false, 1, ACT_HYPER, SP_SHIPPU, 88, H, PL27_HY_SHIPPU},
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
            if (w.air && w.cpu < 0) airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x27, c);
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        EXPECT_GE(m.rb[2], 1) << "its first phase ran in the frame it started";
        if (w.atck != 0xFF) EXPECT_EQ(m.atck_no, w.atck);
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

// Numbers no command gives (8, 10, 12, 13, 15) play the ground hadou and throw its shot.
TEST(Pl27Commands, TheSpareNumbersRunTheHadou)
{
    for (u8 sp : {8, 10, 12, 13, 15}) {
        SCOPED_TRACE(int(sp));
        MoveCase c{.what = "spare", .frames = 30, .setup = started(sp)};
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(r.recs()[0].anim_set, S);
        EXPECT_EQ(r.recs()[0].anim_no, PL27_SP_HADOU);
        EXPECT_EQ(made(r, OBJ_SHOT, 1), 1);
    }
}

// The check order's refusals: the hadou while this fighter's ground shot lives (the chain
// goes on, so a tatsumaki motion in the same input still fires), the air spin swallowed when
// falling low over the floor (nothing after it runs that frame), and the air moves once a
// normal jump but any number of times in a super jump.
TEST(Pl27Commands, RefusalsAndTheAirRule)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp; // the move started, -1 none
    };
    const auto shot_on = [](PlayerWork* p) { local(p)->shot_on = 1; };
    const auto used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const std::vector<Row> rows = {
        {"hadou", motion({D, DF, F}, LP), nullptr, SP_HADOU},
        {"hadou with the shot on screen: refused", motion({D, DF, F}, LP), shot_on, -1},
        {"hadou refused, the forward dash special of the same input fires",
         motion({D, DF, F, D, DB, B}, LP), shot_on, SP_ZENPOU},
        {"hadou refused, the snapback later in the chain starts", motion({D, DF, F}, LP | IN_PA),
         [](PlayerWork* p) {
             local(p)->shot_on = 1;
             vs_sys_work.gauge_lv[0] = 1;
         },
         SP_SNAPBACK},
        {"air spin high up", motion({D, DB, B}, LK), airborne(300.0f, -2.0f), SP_JTATSU},
        {"air spin falling low: swallowed", motion({D, DB, B}, LK), airborne(100.0f, -2.0f), -1},
        {"air spin rising low", motion({D, DB, B}, LK), airborne(100.0f, 2.0f), SP_JTATSU},
        {"air hadou after an air move, normal jump", motion({D, DF, F}, LP), used(false), -1},
        {"air hadou after an air move, super jump", motion({D, DF, F}, LP), used(true), SP_JHADOU},
        {"air uppercut after an air move, normal jump", motion({F, D, DF}, LP), used(false), -1},
        {"air hadou with the ground shot on screen: refused", motion({D, DF, F}, LP),
         [](PlayerWork* p) {
             airborne(300.0f, 2.0f)(p);
             local(p)->shot_on = 1;
         },
         -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x27, c);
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

// The uppercut's budgets: a light one makes one contact, a heavy one stops at its third clean
// hit or its third guarded contact; a marker passed with no contact since the last arming
// always arms.
TEST(Pl27Specials, TheUppercutsBudgets)
{
    struct Row {
        const char* what;
        u16 button;
        bool close, guard;
        int armed; // attacks the move armed
    } rows[] = {
        {"light, no contact: each marker arms", LP, false, false, 4},
        {"light, a clean hit: nothing more", LP, true, false, 1},
        {"light, a guarded contact: nothing more", LP, true, true, 1},
        {"heavy, clean hits: three contacts", HP, true, false, 3},
        {"heavy, guarded: three contacts", HP, true, true, 3},
        {"heavy, no contact", HP, false, false, 4},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        u16 before = 0;
        MoveCase c{.what = w.what, .pad = motion({F, D, DF}, w.button, 150), .frames = 150};
        c.setup = [&](PlayerWork* p) {
            if (w.close) close_by(p);
            if (w.guard) fh_script(1, {0x0400});
            if (!w.close) untouchable(p);
            before = armed();
        };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(armed() - before, w.armed);
        EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 2, 3, 4}));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The spinning kick closes on its third marked turn: with contact on the contact attack's
// animation, without it on the spin's own; a spin with no markers counts its loops.
TEST(Pl27Specials, TheSpinningKicksCloseAndTurns)
{
    struct Row {
        const char* what;
        bool close;
        bool markers;
        bool close_anim;
        int spin; // frames in the spin
    } rows[] = {
        /* The toolkit's spin: 9 frames a loop, its marker 3 frames in. */
        {"no contact", false, true, false, 22},
        {"contact", true, true, true, -1},
        {"no markers: a loop is a turn", false, false, false, 28},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = motion({D, DB, B}, LK, 90), .frames = 120};
        c.setup = [&](PlayerWork* p) {
            if (w.close)
                close_by(p);
            else
                untouchable(p);
        };
        if (!w.markers)
            c.data = [](MoveData& m) {
                for (MoveFrame& f : m.find(S, PL27_SP_TATSU_SPIN)->frames) f.step = 0;
            };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(played(r, S, PL27_SP_TATSU_CLOSE), w.close_anim);
        if (w.spin >= 0) EXPECT_EQ(frames_in(r, ACT_SPECIAL, 2), w.spin);
        EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 2, 3, 4, 5}));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    // The air spin: two turns light, four heavy; the floor mid-spin lands it at once.
    struct AirRow {
        const char* what;
        u16 button;
        f32 y;
        std::vector<u8> phases;
        int turns;
    } air[] = {
        {"light", LK, 600.0f, {1, 2, 3}, 2},
        {"heavy", HK, 600.0f, {1, 2, 3}, 4},
        {"heavy from low: landed in the spin", HK, 130.0f, {1, 3}, -1},
    };
    for (const AirRow& w : air) {
        SCOPED_TRACE(w.what);
        int turns = 0;
        MoveCase c{.what = w.what, .pad = motion({D, DB, B}, w.button, 90), .frames = 160};
        c.setup = [&](PlayerWork* p) {
            airborne(w.y, 0.0f)(p);
            p->acc[1] = -0.25f;
            untouchable(p);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act == ACT_SPECIAL && rec.last().rb[2] == 1 && (rec.last().flag & 0x80))
                turns++;
            (void)p;
        };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(phases(r, ACT_SPECIAL), w.phases);
        if (w.turns >= 0) EXPECT_EQ(turns, w.turns);
        EXPECT_TRUE(played(r, PL27_SET_JUMP, PL27_JUMP_LAND));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The column hyper's hits: one that starts below 720 over the floor is the frame's own attack,
// one at 720 or more the top's.
TEST(Pl27Hypers, TheColumnsHitsByHeight)
{
    for (const auto& [y, atck] : {std::pair<f32, u8>{719.0f, 77}, {720.0f, 78}}) {
        SCOPED_TRACE(y);
        MoveCase c{.what = "rise", .frames = 1};
        c.data = [](MoveData& m) { m.anim(H, 40, {trig(fr(10, HS_HIT), 77), fr(10)}); };
        c.setup = [y](PlayerWork* p) {
            started(SP_SHINRYUU)(p);
            p->routine_no[2] = 3;
            p->posture = 2;
            p->pos[1] = p->floor_y + y;
            p->spd[1] = p->acc[1] = 0.0f;
            pl_char_set(p, H, 40);
        };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(r.recs()[0].atck_no, atck);
    }
}

namespace {
// The frames of a record that play the kick-rush hyper's second loop.
int anim_frames(const MoveRecorder& r, u8 no)
{
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == ACT_HYPER && m.anim_no == no;
    return n;
}
int loop_frames(const MoveRecorder& r)
{
    return anim_frames(r, PL27_HY_SHIPPU_LOOP);
}
} // namespace

// The kick-rush hyper: a clean kick rushes through its loops; every third kick press of the
// rise adds one to the mash count (at most 6), which buys a second loop of that many events
// and one more; a guarded kick goes to the miss, with no rush.
TEST(Pl27Hypers, TheKickRushLoopsByTheMashCount)
{
    // The toolkit's rush: 6 frames a loop event; a longer one (24) leaves room for 18 presses.
    const auto long_rush = [](MoveData& m) {
        for (MoveFrame& f : m.find(H, PL27_HY_SHIPPU_RUSH)->frames) f.time = 8;
    };
    const std::vector<u16> cmd = motion({D, DB, B}, LK | HK);
    // The rush's hits pass through, so that no hit pause eats a press or stretches a loop.
    const auto pass_through = [](PlayerWork* p, const MoveRecorder& rec) {
        if (rec.last().rb[2] >= 3) untouchable(p);
    };
    // The frame the rush starts on, without mashing.
    int rush_at = -1;
    {
        MoveCase c{.what = "no mash", .pad = cmd, .frames = 200};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            close_by(p);
        };
        c.each = pass_through;
        const MoveRecorder r = run_move_case(0x27, c);
        for (size_t k = 0; k < r.recs().size(); k++)
            if (r.recs()[k].act == ACT_HYPER && r.recs()[k].rb[2] == 3) {
                rush_at = static_cast<int>(k);
                break;
            }
        ASSERT_GT(rush_at, 0) << "the kick connected";
        EXPECT_EQ(loop_frames(r), 0) << "mash count 0: no second loop";
        // Five loop events of 6 frames, the last ending 2 frames in.
        EXPECT_EQ(anim_frames(r, PL27_HY_SHIPPU_RUSH), 5 * 6 - 2);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 3, 4, 5, 6}));
    }
    struct Row {
        const char* what;
        int presses;
        bool long_rush;
        int count; // the mash count
    } rows[] = {
        {"two presses: nothing", 2, false, 0},
        {"three presses: one", 3, false, 1},
        {"eighteen presses: six", 18, true, 6},
        {"thirty presses: still six", 30, true, 6},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = cmd;
        pad.resize(static_cast<size_t>(rush_at) + 1, 0);
        for (int k = 0; k < w.presses; k++) pad.insert(pad.end(), {LK, 0});
        pad.push_back(0);
        MoveCase c{.what = w.what, .pad = pad, .frames = 300};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            close_by(p);
        };
        if (w.long_rush) c.data = long_rush;
        c.each = pass_through;
        const MoveRecorder r = run_move_case(0x27, c);
        // The second loop's events: 4 frames each, the last one ending 2 frames in.
        EXPECT_EQ(loop_frames(r), w.count ? 4 * (w.count + 1) - 2 : 0);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
    {
        MoveCase c{.what = "guarded", .pad = cmd, .frames = 200};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            close_by(p);
            fh_script(1, {0x0400});
        };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(phases(r, ACT_HYPER), (std::vector<u8>{1, 2, 7})) << "to the miss";
        EXPECT_TRUE(played(r, H, PL27_HY_SHIPPU_MISS));
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The hypers hold the freeze from their flash to the phase that releases it: the rush
// hyper's top, the column hyper's turn at the top of its rise.
TEST(Pl27Hypers, TheFreezeIsReleasedWhereTheMoveSays)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 release; // the phase of the first frame out of the freeze
    } rows[] = {
        {"reppa: at its top", motion({D, DF, F}, LP | HP), 5},
        {"shinryuu: at the top of its rise", motion({D, DF, F}, LK | HK), 4},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int held_to = -1, released = -1;
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 300, .setup = gauge(1)};
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.last().act != ACT_HYPER) return;
            if (p->hyper_show) held_to = rec.last().rb[2];
            if (!p->hyper_show && held_to > 0 && released < 0) released = rec.last().rb[2];
        };
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            untouchable(p);
        };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(held_to, w.release - 1);
        EXPECT_EQ(released, w.release);
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The kick throw's hold: its timer ends it with a last mark and its sound; the victim's
// mashing frees it early.
TEST(Pl27Throws, TheKickThrowsHoldEndsByItsTimerOrTheVictimsMashing)
{
    for (bool mash : {false, true}) {
        SCOPED_TRACE(mash ? "mashed" : "the timer");
        MoveCase c{.what = "kick throw", .pad = {F | HK, 0}, .frames = 160, .setup = close_by};
        int held = 0;
        bool mashing = false, end_sound = false, ended = false;
        c.each = [&](PlayerWork*, const MoveRecorder& rec) {
            const MoveRec& m = rec.last();
            if (mash && !mashing && m.act == ACT_CATCH) {
                mashing = true;
                std::vector<u16> v;
                for (int k = 0; k < 80; k++)
                    v.insert(v.end(), {0x0400 | 0x0200 | 0x0040, 0x0800 | 0x0100 | 0x0020});
                fh_script(1, v);
            }
            if (m.act == ACT_CATCH && m.rb[2] == 1) held++;
            if (!ended && m.act == ACT_CATCH && m.rb[2] == 2) {
                ended = true;
                end_sound = !m.sounds.empty();
            }
        };
        const MoveRecorder r = run_move_case(0x27, c);
        ASSERT_GE(r.first_act(ACT_CATCH), 0) << "thrown";
        if (mash) {
            EXPECT_LT(held, 64) << "freed early";
        } else {
            EXPECT_EQ(held, 63) << "64 frames, the first the set-up's";
            EXPECT_TRUE(ended);
            EXPECT_TRUE(end_sound) << "the last mark's sound";
            EXPECT_EQ(r.last().act, ACT_STAND);
        }
    }
}

// The objects: a shot whose owner changed animation before its first frame never shows nor
// sets the shot flag; a ground shot sets it until it ends, an air shot clears it; the column's
// pieces switch to their falling animation once, on the frame the owner's rise turns down; a
// second round-start set-up makes no second overlay.
TEST(Pl27Objects, TheShotTheColumnAndTheOverlay)
{
    {
        bool shown = false, flag = false;
        // A one-frame throw: the shot is made on the frame the animation ends and the owner
        // stands.
        MoveCase c{.what = "shot, the owner's animation changed",
                   .frames = 40,
                   .setup = started(SP_HADOU)};
        c.data = [](MoveData& m) {
            MoveFrame f = fr(1);
            f.flag = 1;
            m.anim(S, PL27_SP_HADOU, {f});
        };
        int made_shots = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& rec) {
            made_shots += rec.last().made(OBJ_SHOT, 1);
            for (const MoveObj& o : rec.last().objs)
                if (o.obj_id == OBJ_SHOT && o.list == 1 && o.shown) shown = true;
            flag = flag || rec.last().local[LOCAL_SHOT_ON];
        };
        run_move_case(0x27, c);
        EXPECT_EQ(made_shots, 1);
        EXPECT_FALSE(shown);
        EXPECT_FALSE(flag);
    }
    {
        MoveCase c{.what = "ground shot", .frames = 80, .setup = started(SP_HADOU)};
        c.setup = [](PlayerWork* p) {
            started(SP_HADOU)(p);
            untouchable(p);
        };
        const MoveRecorder r = run_move_case(0x27, c);
        int on = 0, alive = 0;
        for (const MoveRec& m : r.recs()) {
            on += m.local[LOCAL_SHOT_ON] != 0;
            alive += m.count(OBJ_SHOT, 1) > 0;
        }
        EXPECT_GT(on, 20) << "set while it flies";
        EXPECT_EQ(r.last().local[LOCAL_SHOT_ON], 0) << "cleared at its end";
        EXPECT_EQ(r.last().count(OBJ_SHOT, 1), 0);
        EXPECT_GE(alive, on);
    }
    {
        // An air shot fired while a ground shot flies: its end clears the ground shot's flag.
        MoveCase c{.what = "air shot", .frames = 60};
        c.setup = [](PlayerWork* p) {
            airborne(400.0f, 0.0f)(p);
            started(SP_JHADOU)(p);
            local(p)->shot_on = 1;
            untouchable(p);
        };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(made(r, OBJ_SHOT, 1), 1);
        EXPECT_EQ(r.last().local[LOCAL_SHOT_ON], 0);
    }
    for (bool close : {false, true}) {
        // An air shot fired low: it lands where it lies and vanishes once, with the opponent
        // out of reach or close by.
        SCOPED_TRACE(close ? "landing by the opponent" : "landing");
        MoveCase c{.what = "air shot landing", .frames = 60};
        c.setup = [close](PlayerWork* p) {
            airborne(10.0f, 0.0f)(p);
            started(SP_JHADOU, 1)(p); /* the heavy one lands before it fizzles */
            if (close)
                close_by(p);
            else
                untouchable(p);
        };
        const MoveRecorder r = run_move_case(0x27, c);
        int vanishes = 0;
        u8 last = 0;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_SHOT && o.list == 1) {
                    if (o.rb[1] == 1 && last != 1) vanishes++;
                    if (o.rb[1] == 1) {
                        EXPECT_EQ(o.anim_no, PL27_SP_JSHOT_END);
                        EXPECT_EQ(o.spd[0], 0.0f);
                        EXPECT_EQ(o.spd[1], 0.0f);
                    }
                    last = o.rb[1];
                }
        EXPECT_EQ(made(r, OBJ_SHOT, 1), 1);
        EXPECT_EQ(vanishes, 1);
    }
    {
        MoveCase c{.what = "column", .pad = motion({D, DF, F}, LK | HK), .frames = 200};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            untouchable(p);
        };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(made(r, OBJ_COLUMN, 3), 5);
        int top = -1, switched = -1, switches = 0;
        const auto& rs = r.recs();
        for (size_t k = 1; k < rs.size(); k++) {
            if (top < 0 && rs[k].act == ACT_HYPER && rs[k].rb[2] >= 3 && rs[k].spd[1] < 0.0f)
                top = static_cast<int>(k);
            for (const MoveObj& o : rs[k].objs)
                if (o.obj_id == OBJ_COLUMN && o.list == 3 &&
                    (o.anim_no == PL27_EF_COLUMN_FALL || o.anim_no == PL27_EF_COLUMN_BASE_FALL)) {
                    if (switched < 0) switched = static_cast<int>(k);
                    if (o.rb[1] != 1) switches++;
                }
        }
        ASSERT_GT(top, 0);
        EXPECT_EQ(switched, top) << "on the frame the rise turns down";
        EXPECT_EQ(switches, 0);
        EXPECT_EQ(r.last().count(OBJ_COLUMN, 3), 0) << "gone with the hyper";
    }
    {
        MoveCase c{.what = "overlay set up twice", .frames = 2};
        c.setup = [](PlayerWork* p) { pls27_00_set(p); };
        const MoveRecorder r = run_move_case(0x27, c);
        EXPECT_EQ(r.last().count(OBJ_OVERLAY, 4), 1);
    }
}
} // namespace home
