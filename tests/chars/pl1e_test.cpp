// Character 0x1E on the toolkit's move data: its commands from the pad and the CPU in their
// check order with their refusals (the grab's exact sequence and its three levels, the
// teleports' button pairs, the hypers before the specials of a shared motion, the command
// throw and the hadou of move 0, the air moves near the floor, the 14th command state through
// a tag change), by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1e.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_team.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1e_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl1e;
using namespace pl1e_cases;
} // namespace

// Each special and hyper from its motion and posture, and from the CPU; a hyper motion with too
// little gauge falls through to the special of the same motion.
TEST(Pl1eCommands, EachFromItsCommandAndFromTheCpu)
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
        {"air hadou", motion({D, DF, F}, HP), -1, 1, true, 0, ACT_SPECIAL, SP_ZANKUU, 65, S,
         PL1E_SP_ZANKUU + 1},
        {"shouryuu light", motion({F, D, DF}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_SHOURYUU, 51, S,
         PL1E_SP_SHOURYUU},
        {"tatsumaki heavy", motion({D, DB, B}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_TATSU, 59, S,
         PL1E_SP_TATSU},
        {"air tatsumaki", motion({D, DB, B}, LK), -1, 0, true, 0, ACT_SPECIAL, SP_JTATSU, 61, S,
         PL1E_SP_JTATSU},
        {"dive kick heavy", motion({D, DF, F}, HK), -1, 1, true, 0, ACT_SPECIAL, SP_KUUJIN, 21, S,
         PL1E_SP_KUUJIN + 1},
        {"teleport, both punches", motion({F, D, DF}, LP | HP), -1, 1, false, 0, ACT_SPECIAL,
         SP_ASHURA, 0xFF, S, PL1E_SP_ASHURA},
        {"teleport back, both kicks", motion({B, D, DB}, LK | HK), -1, 1, false, 0, ACT_SPECIAL,
         SP_ASHURA_B, 0xFF, S, PL1E_SP_ASHURA},
        {"gou_hadou", motion({D, DB, B}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_GOU_HADOU, 85, H,
         PL1E_HY_GOU_HADOU},
        {"gou_shouryuu", motion({D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_GOU_SHOU, 79,
         H, PL1E_HY_GOU_SHOU},
        {"gou_rasen", motion({D, DF, F}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_GOU_RASEN, 83, H,
         PL1E_HY_GOU_RASEN},
        {"tenma", motion({D, DF, F}, LP | HP), -1, 0, true, 1, ACT_HYPER, SP_TENMA, 87, H,
         PL1E_HY_TENMA},
        {"shungoku", SHUNGOKU, -1, 0, false, 3, ACT_HYPER, SP_SHUNGOKU, 0xFF, H, PL1E_HY_SHUNGOKU},
        {"CPU hadou heavy", {}, SP_HADOU, 1, false, 0, ACT_SPECIAL, SP_HADOU, 49, S, 1},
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
         PL1E_SP_SHOURYUU + 1},
        {"CPU tatsumaki", {}, SP_TATSU, 0, false, 0, ACT_SPECIAL, SP_TATSU, 58, S, PL1E_SP_TATSU},
        {"CPU air hadou", {}, SP_ZANKUU, 0, true, 0, ACT_SPECIAL, SP_ZANKUU, 64, S, PL1E_SP_ZANKUU},
        {"CPU dive kick", {}, SP_KUUJIN, 0, true, 0, ACT_SPECIAL, SP_KUUJIN, 21, S, PL1E_SP_KUUJIN},
        {"CPU teleport",
         {},
         SP_ASHURA,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_ASHURA,
         0xFF,
         S,
         PL1E_SP_ASHURA},
        {"CPU gou_hadou",
         {},
         SP_GOU_HADOU,
         0,
         false,
         1,
         ACT_HYPER,
         SP_GOU_HADOU,
         85,
         H,
         PL1E_HY_GOU_HADOU},
        {"CPU gou_rasen",
         {},
         SP_GOU_RASEN,
         0,
         false,
         1,
         ACT_HYPER,
         SP_GOU_RASEN,
         83,
         H,
         PL1E_HY_GOU_RASEN},
        {"CPU shungoku",
         {},
         SP_SHUNGOKU,
         0,
         false,
         3,
         ACT_HYPER,
         SP_SHUNGOKU,
         0xFF,
         H,
         PL1E_HY_SHUNGOKU},
        {"CPU tenma", {}, SP_TENMA, 0, true, 1, ACT_HYPER, SP_TENMA, 87, H, PL1E_HY_TENMA},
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
        const MoveRecorder r = run_move_case(0x1E, c);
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
} // namespace home

namespace home {
namespace {
using namespace pl1e_cases;
// The move a record started first (a special or a hyper), or -1.
int started_sp(const MoveRecorder& r)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_SPECIAL || m.act == ACT_HYPER) return m.sp_no;
    return -1;
}
} // namespace

// The check order's refusals: the grab's sequence exact and only with three levels; a teleport
// only with a button pair; a hyper before the special of its motion, which a teleport's motion
// does not fire after it; the command throw before the hadou of move 0 and, with no victim,
// leaving the chain to the later rows; the air spin refused low and falling with the dive
// kick's row still run, which spends the jump's air special even when it is refused.
TEST(Pl1eCommands, RefusalsAndTheCheckOrder)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp;          // the move started first, -1 none
        s32 cpu = -1;    // a CPU request in place of the pad
        s32 thrown = -1; // 1: the fighter throws (throw_attr 0xC4), 0: it does not
        s32 air_used = -1;
    };
    const auto far = [](PlayerWork* p) {
        at_front(p, 500.0f);
        vs_sys_work.gauge_lv[0] = 3;
    };
    std::vector<u16> wrong_seq;
    for (u16 c : {LP, F, LP, LK, HP}) wrong_seq.insert(wrong_seq.end(), {0, c});
    wrong_seq.push_back(0);
    // The kick held: its release would complete the dive kick's motion a frame later.
    std::vector<u16> spin_then_dive = motion({D, DB, B, D, DF, F}, LK, 0);
    const std::vector<Row> rows = {
        {"grab: the sequence with three levels", SHUNGOKU, far, SP_SHUNGOKU},
        {"grab: two levels fall through", SHUNGOKU,
         [](PlayerWork* p) {
             at_front(p, 500.0f);
             vs_sys_work.gauge_lv[0] = 2;
         },
         -1},
        {"grab: the sequence out of order", wrong_seq, far, -1},
        {"teleport with one punch: the uppercut of its motion", motion({F, D, DF}, LP), far,
         SP_SHOURYUU},
        {"teleport back with one kick", motion({B, D, DB}, LK), far, -1},
        {"teleport back with both punches", motion({B, D, DB}, LP | HP), far, SP_ASHURA_B},
        {"the rush hyper's motion and both punches", motion({D, DF, F}, LP | HP), far, SP_GOU_SHOU},
        {"the same with no gauge: the heavy hadou", motion({D, DF, F}, LP | HP),
         [](PlayerWork* p) {
             at_front(p, 500.0f);
             vs_sys_work.gauge_lv[0] = 0;
         },
         SP_HADOU},
        {"the beam hyper's motion with no gauge: nothing", motion({D, DB, B}, LP | HP),
         [](PlayerWork* p) {
             at_front(p, 500.0f);
             vs_sys_work.gauge_lv[0] = 0;
         },
         -1},
        {"half circle and heavy kick with the opponent in reach: thrown",
         motion({F, DF, D, DB, B}, HK), close_by, -1, -1, 1},
        {"the same out of reach: the chain goes on to the tatsumaki", motion({F, DF, D, DB, B}, HK),
         far, SP_TATSU, -1, 0},
        {"CPU move 0 in reach: thrown", {}, close_by, -1, SP_HADOU, 1},
        {"CPU move 0 out of reach: the hadou the same frame", {}, far, SP_HADOU, SP_HADOU, 0},
        {"CPU move 0 out of reach with a shot on screen: nothing",
         {},
         [](PlayerWork* p) {
             at_front(p, 500.0f);
             local(p)->shot_on = 1;
         },
         -1,
         SP_HADOU,
         0},
        {"air spin falling high", motion({D, DB, B}, LK), airborne(300.0f, -2.0f), SP_JTATSU},
        {"air spin rising low", motion({D, DB, B}, LK), airborne(80.0f, 2.0f), SP_JTATSU},
        {"air spin falling low: refused, the dive kick's row still runs", spin_then_dive,
         airborne(90.0f, -0.1f), -1, -1, -1, 1},
        {"dive kick high", motion({D, DF, F}, LK), airborne(300.0f, 2.0f), SP_KUUJIN, -1, -1, 1},
        {"dive kick rising low: refused, the air special spent", motion({D, DF, F}, LK),
         airborne(80.0f, 2.0f), -1, -1, -1, 1},
        {"dive kick after an air move of the jump", motion({D, DF, F}, LK),
         [](PlayerWork* p) {
             airborne(300.0f, 2.0f)(p);
             p->air_act_used = 1;
         },
         -1},
        {"dive kick in a super jump after an air move", motion({D, DF, F}, LK),
         [](PlayerWork* p) {
             airborne(300.0f, 2.0f, true)(p);
             p->air_act_used = 1;
         },
         SP_KUUJIN},
        {"air hadou after the refused dive kick",
         [] {
             std::vector<u16> v = motion({D, DF, F}, LK, 20);
             const std::vector<u16> z = motion({D, DF, F}, LP);
             v.insert(v.end(), z.begin(), z.end());
             return v;
         }(),
         airborne(80.0f, 2.0f), -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.frames = 30;
        }
        const MoveRecorder r = run_move_case(0x1E, c);
        EXPECT_EQ(started_sp(r), w.sp);
        if (w.thrown >= 0) {
            const int k = r.first_act(ACT_CATCH);
            EXPECT_EQ(k >= 0, w.thrown == 1);
            if (k >= 0) EXPECT_EQ(r.recs()[k].throw_attr, 0xC4);
        }
        if (w.air_used >= 0) EXPECT_EQ(r.last().air_act_used, w.air_used);
    }
}

// The teleport's motion with both punches holds the rush hyper's (down, down-forward, forward
// and both punches) within it: the teleport clears the hypers' states, so that letting go of
// the punches, which completes a motion too, does not start the hyper over it on a frame that
// lets a hyper cut the special short.
TEST(Pl1eCommands, ATeleportsMotionFiresNoHyperAfterIt)
{
    std::vector<u16> pad = motion({D, DF, F, D, DF}, LP | HP, 0);
    pad.push_back(LP | HP);
    pad.push_back(0);
    MoveCase c{.what = "teleport", .pad = pad, .frames = 60};
    c.data = [](MoveData& m) {
        for (MoveFrame& f : m.find(S, PL1E_SP_ASHURA)->frames) f.cancel = 0x80;
    };
    c.setup = [](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        at_front(p, 500.0f);
    };
    const MoveRecorder r = run_move_case(0x1E, c);
    EXPECT_EQ(started_sp(r), SP_ASHURA);
    EXPECT_EQ(r.first_act(ACT_HYPER), -1);
}

// The rising tornado's state is the 14th, outside the engine's clear of a member leaving by a
// tag change: its half-entered motion fires after the clear, the rush hyper's (state 10)
// does not.
TEST(Pl1eCommands, AHalfEnteredRisingTornadoOutlivesATagChange)
{
    struct Row {
        const char* what;
        u16 button;
        s32 sp;
    } rows[] = {
        {"rising tornado", LK | HK, SP_GOU_RASEN},
        {"rush hyper", LP | HP, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = motion({D, DF, F}, 0, 2);
        pad.push_back(w.button);
        pad.push_back(0);
        MoveCase c{.what = w.what, .pad = pad, .frames = 12};
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            at_front(p, 500.0f);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            if (rec.recs().size() == 7) com_char_clr(p);
        };
        const MoveRecorder r = run_move_case(0x1E, c);
        int sp = -1;
        for (const MoveRec& m : r.recs())
            if (m.act == ACT_HYPER) {
                sp = m.sp_no;
                break;
            }
        EXPECT_EQ(sp, w.sp);
    }
}
} // namespace home
