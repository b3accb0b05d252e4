// Character 0x22 on the toolkit's move data: its commands from the pad and the CPU in each
// mode, in their check order with their refusals (the dark mode's own moves, the grab's three
// levels, the teleports before the dark hyper, the hypers before the specials of a shared
// motion, the air rules, the CPU's air definitions, the dark hyper clearing the states of the
// motions it changes), by case tables.
#include "game/chars/g1d/pl22.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "tests/chars/pl22_cases.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl22;
using namespace pl22_cases;
} // namespace

// Each special and hyper from its motion and posture in its mode, and from the CPU: the move,
// its strength, its first attack and animation, its first phase run in the frame it started.
TEST(Pl22Commands, EachFromItsCommandAndFromTheCpuInEachMode)
{
    struct Row {
        std::string what;
        bool dark;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
    };
    const u8 SPC = ACT_SPECIAL, HYP = ACT_HYPER;
    const std::vector<Row> rows = {
        {"shouou light", false, motion({D, DF, F}, LP), -1, 0, false, 0, SPC, SP_SHOUOU, 62, S, 0},
        {"shouou heavy", false, motion({D, DF, F}, HP), -1, 1, false, 0, SPC, SP_SHOUOU, 64, S, 1},
        {"air shouou", false, motion({D, DF, F}, HP), -1, 1, true, 0, SPC, SP_JSHOUOU, 96, S, 30},
        {"hadou light", false, motion({D, DB, B}, LP), -1, 0, false, 0, SPC, SP_HADOU, 68, S, 17},
        {"hadou heavy", false, motion({D, DB, B}, HP), -1, 1, false, 0, SPC, SP_HADOU, 70, S, 18},
        {"air hadou", false, motion({D, DB, B}, HP), -1, 1, true, 0, SPC, SP_JHADOU, 80, S, 22},
        {"shunpu", false, motion({D, DB, B}, LK), -1, 0, false, 0, SPC, SP_SHUNPU, 75, S, 12},
        {"air shunpu", false, motion({D, DB, B}, HK), -1, 1, true, 0, SPC, SP_JSHUNPU, 92, S, 26},
        {"midare", false, motion({D, DF, F}, LP | HP), -1, 1, false, 1, HYP, SP_MIDARE, 71, H, 1},
        {"shinkuu", false, motion({D, DB, B}, LP | HP), -1, 1, false, 1, HYP, SP_SHINKUU, 81, H, 9},
        {"haru", false, motion({D, DB, B}, LK | HK), -1, 1, false, 1, HYP, SP_HARU, 101, H, 15},
        {"dark", false, motion({B, D, DB}, LK), -1, 0, false, 3, HYP, SP_DARK, 0xFF, H, 19},
        {"dark shouou", true, motion({F, D, DF}, LP), -1, 0, false, 0, SPC, SP_SHOUOU, 62, S, 0},
        {"dark hadou heavy", true, motion({D, DF, F}, HP), -1, 1, false, 0, SPC, SP_HADOU, 110, S,
         46},
        {"dark air hadou", true, motion({D, DF, F}, LP), -1, 0, true, 0, SPC, SP_JHADOU, 111, S,
         21},
        {"dark air shouou", true, motion({F, D, DF}, LP), -1, 0, true, 0, SPC, SP_JSHOUOU, 94, S,
         29},
        {"dark midare", true, motion({D, DF, F}, LK | HK), -1, 1, false, 1, HYP, SP_MIDARE, 71, H,
         1},
        {"dark shinkuu", true, motion({D, DF, F}, LP | HP), -1, 1, false, 1, HYP, SP_DSHINKUU, 85,
         H, 12},
        {"dark haru", true, motion({D, DB, B}, LK | HK), -1, 1, false, 1, HYP, SP_HARU, 101, H, 15},
        {"dark shunpu", true, motion({D, DB, B}, LK), -1, 0, false, 0, SPC, SP_SHUNPU, 75, S, 12},
        {"teleport, both punches", true, motion({F, D, DF}, LP | HP), -1, 1, false, 0, HYP,
         SP_ASHURA_F, 0xFF, S, 43},
        {"teleport back, both kicks", true, motion({B, D, DB}, LK | HK), -1, 1, false, 0, HYP,
         SP_ASHURA_B, 0xFF, S, 43},
        {"grab", true, grab_seq(), -1, 0, false, 3, HYP, SP_SHUNGOKU, 0xFF, H, 18},
        {"dark again", true, motion({B, D, DB}, LK), -1, 0, false, 3, HYP, SP_DARK, 0xFF, H, 19},
        {"CPU shouou heavy", false, {}, SP_SHOUOU, 1, false, 0, SPC, SP_SHOUOU, 64, S, 1},
        {"CPU air shouou", false, {}, SP_JSHOUOU, 0, true, 0, SPC, SP_JSHOUOU, 94, S, 29},
        {"CPU air hadou, dark", true, {}, SP_JHADOU, 1, true, 0, SPC, SP_JHADOU, 112, S, 22},
        {"CPU air shunpu", false, {}, SP_JSHUNPU, 0, true, 0, SPC, SP_JSHUNPU, 90, S, 25},
        {"CPU hadou heavy, dark", true, {}, SP_HADOU, 1, false, 0, SPC, SP_HADOU, 110, S, 46},
        {"CPU shinkuu", false, {}, SP_SHINKUU, 0, false, 1, HYP, SP_SHINKUU, 81, H, 9},
        {"CPU long beam", true, {}, SP_DSHINKUU, 0, false, 1, HYP, SP_DSHINKUU, 85, H, 12},
        {"CPU teleport", true, {}, SP_ASHURA_F, 0, false, 0, HYP, SP_ASHURA_F, 0xFF, S, 43},
        {"CPU grab", true, {}, SP_SHUNGOKU, 0, false, 3, HYP, SP_SHUNGOKU, 0xFF, H, 18},
        {"CPU dark", false, {}, SP_DARK, 0, false, 3, HYP, SP_DARK, 0xFF, H, 19},
        {"CPU haru", true, {}, SP_HARU, 0, false, 1, HYP, SP_HARU, 101, H, 15},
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
            mode(w.dark, w.gauge)(p);
            far_off(p);
            if (w.air && w.cpu < 0) airborne(p, 300.0f, 2.0f);
        };
        const MoveRecorder r = run_move_case(0x22, c);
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

// The check order's refusals: the dark mode's own moves in normal mode; the hypers' gauge, and a
// hyper before the special of its motion; the teleports before the dark hyper, whose motion a
// teleport's holds; the air rules (one rising rush or shot a normal jump, any number in a super
// jump, the jumping kick once in any jump); a CPU in the air naming the air moves' numbers.
TEST(Pl22Commands, RefusalsAndTheCheckOrder)
{
    struct Row {
        std::string what;
        bool dark;
        u8 gauge;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp;       // the move started first, -1 none
        s32 cpu = -1; // a CPU request in place of the pad (in a straight jump when air)
        bool air = false;
    };
    const auto jump = [](bool super, bool used) {
        return [=](PlayerWork* p) {
            airborne(p, 300.0f, 2.0f, super);
            p->air_act_used = used ? 1 : 0;
        };
    };
    const std::vector<Row> rows = {
        {"normal mode: a teleport's motion", false, 3, motion({F, D, DF}, LP | HP), nullptr, -1},
        {"normal mode: the grab's sequence", false, 3, grab_seq(), nullptr, -1},
        {"normal mode: the long beam's motion is the rush grab's", false, 1,
         motion({D, DF, F}, LP | HP), nullptr, SP_MIDARE},
        {"dark mode: the rush grab by its kicks", true, 1, motion({D, DF, F}, LK | HK), nullptr,
         SP_MIDARE},
        {"the grab with two levels", true, 2, grab_seq(), nullptr, -1},
        {"the dark hyper with two levels", false, 2, motion({B, D, DB}, LK), nullptr, -1},
        {"the rush grab's motion with no gauge: the heavy rush", false, 0,
         motion({D, DF, F}, LP | HP), nullptr, SP_SHOUOU},
        {"the beam's motion with no gauge: the heavy shot", false, 0, motion({D, DB, B}, LP | HP),
         nullptr, SP_HADOU},
        {"a teleport with one kick: nothing of its motion", true, 3, motion({B, D, DB}, HK),
         nullptr, -1},
        {"the dark motion with both kicks: the teleport back first", true, 3,
         motion({B, D, DB}, LK | HK), nullptr, SP_ASHURA_B},
        {"the same in normal mode: the dark hyper", false, 3, motion({B, D, DB}, LK | HK), nullptr,
         SP_DARK},
        {"a shot after an air move of a normal jump", false, 0, motion({D, DB, B}, LP),
         jump(false, true), -1},
        {"a shot after an air move of a super jump", false, 0, motion({D, DB, B}, LP),
         jump(true, true), SP_JHADOU},
        {"the jumping kick in a super jump", false, 0, motion({D, DB, B}, LK), jump(true, false),
         SP_JSHUNPU},
        {"the jumping kick after an air move of a super jump", false, 0, motion({D, DB, B}, LK),
         jump(true, true), -1},
        {"the jumping kick after an air move of a normal jump", false, 0, motion({D, DB, B}, LK),
         jump(false, true), -1},
        {"a CPU in the air asking for the ground rush", false, 0, {}, nullptr, -1, SP_SHOUOU, true},
        {"a CPU on the ground asking for the air rush", false, 0, {}, nullptr, -1, SP_JSHOUOU},
        {"a CPU asking for a teleport in normal mode", false, 3, {}, nullptr, -1, SP_ASHURA_F},
        {"a CPU asking for the long beam in normal mode", false, 3, {}, nullptr, -1, SP_DSHINKUU},
        {"a CPU asking for the stationary beam in dark mode", true, 3, {}, nullptr, -1, SP_SHINKUU},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = static_cast<u32>(w.pad.size() + 2)};
        c.setup = [&w](PlayerWork* p) {
            mode(w.dark, w.gauge)(p);
            far_off(p);
            if (w.setup) w.setup(p);
        };
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_air = w.air;
            c.frames = 30;
        }
        EXPECT_EQ(started_sp(run_move_case(0x22, c)), w.sp);
    }
}

// The dark hyper clears the states of the stationary beam's, the rush's and the shot's
// motions as it starts, so that a motion begun before the switch does not end in the other
// mode; the rising hyper's and the jumping kick's, which share the levers, keep theirs.
TEST(Pl22Commands, TheDarkHyperClearsTheStatesOfTheMotionsItChanges)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "from dark mode" : "from normal mode");
        // The dark motion ends on down-back, after a down: the half of every down, down-back
        // motion.
        MoveCase c{.what = "dark", .pad = motion({D, DB, B, D, DB}, LK), .frames = 14};
        c.setup = mode(dark, 3);
        std::vector<std::array<bool, 14>> left; // by state: holds something at the start
        c.each = [&](PlayerWork* p, const MoveRecorder& rec) {
            const MoveRec& m = rec.last();
            if (m.act != ACT_HYPER || !left.empty()) return;
            std::array<bool, 14> s{};
            static const ComState zero{};
            for (u8 k = 0; k < 10; k++) s[k] = memcmp(pl_com_st(p, k), &zero, sizeof zero) != 0;
            left.push_back(s);
        };
        const MoveRecorder r = run_move_case(0x22, c);
        EXPECT_EQ(started_sp(r), SP_DARK);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_FALSE(left[0][1]) << "the stationary beam's";
        EXPECT_FALSE(left[0][3]) << "the rush's";
        EXPECT_FALSE(left[0][4]) << "the shot's";
        EXPECT_TRUE(left[0][2]) << "the rising hyper's is kept";
        EXPECT_TRUE(left[0][5]) << "the jumping kick's is kept";
        EXPECT_EQ(r.last().rb[2] >= 1, true);
    }
}
} // namespace home
