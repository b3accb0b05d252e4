// Character 0x23 on the toolkit's move data: its commands from the pad and the CPU in their
// check order with their refusals (the otoko's sequence and its three levels, the hypers
// before the specials of a shared motion, the start bit's endings, the taunt standing and
// rising, the air danku once in any jump), by case tables.
#include "game/chars/g1d/pl23.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "tests/chars/pl23_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl23_cases;
} // namespace

// Each special and hyper from its command and posture, and from the CPU: the move, its
// strength, the attack its start arms (0xFF: none armed at the start) and its animation.
TEST(Pl23Commands, EachFromItsCommandAndFromTheCpu)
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
    const std::vector<u16> den = motion({D, DF, F, D, DF, F}, START);
    const std::vector<Row> rows = {
        {"gadou light", motion({D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_GADOU, 48, S, 0},
        {"gadou heavy", motion({D, DF, F}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_GADOU, 49, S, 0},
        {"kouryuu light", motion({F, D, DF}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_KOURYUU, 51, S,
         PL23_SP_KOURYUU},
        {"kouryuu heavy", motion({F, D, DF}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_KOURYUU, 55, S,
         PL23_SP_KOURYUU + 2},
        {"danku light", motion({D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_DANKU, 0xFF, S,
         PL23_SP_DANKU},
        {"danku heavy", motion({D, DB, B}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_DANKU, 0xFF, S,
         PL23_SP_DANKU + 2},
        {"air danku", motion({D, DB, B}, HK), -1, 1, true, 0, ACT_SPECIAL, SP_JDANKU, 0xFF, S,
         PL23_SP_JDANKU + 1},
        {"sign heavy", motion({D, DF, F}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_SIGN, 82, S,
         PL23_SP_SIGN + 2},
        {"forward tumble", motion({D, DF, F}, START), -1, 0, false, 0, ACT_SPECIAL, SP_ZENTEN, 0xFF,
         S, PL23_SP_ZENTEN},
        {"backward tumble", motion({D, DB, B}, START), -1, 0, false, 0, ACT_SPECIAL, SP_KOUTEN,
         0xFF, S, PL23_SP_KOUTEN},
        {"densetsu", den, -1, 0, false, 1, ACT_HYPER, SP_DENSETSU, 0xFF, S, PL23_SP_DENSETSU},
        {"shinkuu", motion({D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_SHINKUU, 63, H,
         PL23_HY_SHINKUU},
        {"rekka", motion({D, DF, F}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_REKKA, 64, H,
         PL23_HY_REKKA},
        {"buraiken", motion({D, DB, B}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_BURAIKEN, 66, H,
         PL23_HY_BURAIKEN},
        {"otoko", OTOKO, -1, 0, false, 3, ACT_HYPER, SP_OTOKO, 0xFF, H, PL23_HY_OTOKO},
        {"CPU gadou heavy", {}, SP_GADOU, 1, false, 0, ACT_SPECIAL, SP_GADOU, 49, S, 0},
        {"CPU kouryuu heavy",
         {},
         SP_KOURYUU,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_KOURYUU,
         55,
         S,
         PL23_SP_KOURYUU + 2},
        {"CPU danku", {}, SP_DANKU, 0, false, 0, ACT_SPECIAL, SP_DANKU, 0xFF, S, PL23_SP_DANKU},
        {"CPU air danku",
         {},
         SP_JDANKU,
         0,
         true,
         0,
         ACT_SPECIAL,
         SP_JDANKU,
         0xFF,
         S,
         PL23_SP_JDANKU},
        {"CPU sign", {}, SP_SIGN, 0, false, 0, ACT_SPECIAL, SP_SIGN, 82, S, PL23_SP_SIGN},
        {"CPU tumble", {}, SP_KOUTEN, 0, false, 0, ACT_SPECIAL, SP_KOUTEN, 0xFF, S, PL23_SP_KOUTEN},
        {"CPU taunt",
         {},
         SP_CHOUHATSU,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_CHOUHATSU,
         0xFF,
         S,
         PL23_SP_CHOUHATSU},
        {"CPU densetsu",
         {},
         SP_DENSETSU,
         0,
         false,
         1,
         ACT_HYPER,
         SP_DENSETSU,
         0xFF,
         S,
         PL23_SP_DENSETSU},
        {"CPU rekka", {}, SP_REKKA, 0, false, 1, ACT_HYPER, SP_REKKA, 64, H, PL23_HY_REKKA},
        {"CPU buraiken",
         {},
         SP_BURAIKEN,
         0,
         false,
         1,
         ACT_HYPER,
         SP_BURAIKEN,
         66,
         H,
         PL23_HY_BURAIKEN},
        {"CPU otoko", {}, SP_OTOKO, 0, false, 3, ACT_HYPER, SP_OTOKO, 0xFF, H, PL23_HY_OTOKO},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 40};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.strength;
            c.cpu_air = w.air;
            c.cpu_kind = w.sp == SP_DANKU || w.sp == SP_JDANKU || w.sp == SP_SIGN;
        }
        c.setup = [&w](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.gauge;
            far_off(p);
            if (w.air && w.cpu < 0) airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x23, c);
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

// The check order's refusals: the otoko's sequence exact and only with three levels, the
// checks after it (the shinkuu's, then the gadou's) run in the frame it is refused; densetsu's
// six steps before the forward tumble of its last three, which takes them without gauge; the
// start bit ends the tumbles without the button-timing test, which a start press would never
// pass; the taunt on light kick held with a new start, standing or rising but not falling; the
// air danku once in any jump, a super jump too; the ground moves refused in the air.
TEST(Pl23Commands, RefusalsAndTheCheckOrder)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        std::function<void(PlayerWork*)> setup;
        s32 sp;               // the move started first, -1 none
        bool at_last = false; // ... on the frame of the pad's last press
        s32 air_used = -1;    // the air special used flag at the end (-1 not read)
        s32 phase = -1;       // routine byte 2 the move starts in (-1 not read)
    };
    std::vector<u16> seq_then_shinkuu = presses({HP, LK, B, LP}, 0);
    for (u16 w : motion({D, DF, F}, LP | HP)) seq_then_shinkuu.push_back(w);
    std::vector<u16> wrong_seq = presses({LK, HP, B, LP, LP});
    const auto lv = [](u8 g) {
        return [g](PlayerWork* p) {
            far_off(p);
            vs_sys_work.gauge_lv[0] = g;
        };
    };
    const auto air_used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const std::vector<u16> den = motion({D, DF, F, D, DF, F}, START);
    const std::vector<u16> taunt = {LK, LK, LK | START, LK, 0};
    const std::vector<Row> rows = {
        {"otoko with three levels", OTOKO, lv(3), SP_OTOKO, true},
        {"otoko with two: nothing", OTOKO, lv(2), -1},
        {"otoko out of order", wrong_seq, lv(3), -1},
        {"otoko's sequence and the shinkuu's motion, three levels", seq_then_shinkuu, lv(3),
         SP_OTOKO, true},
        {"the same with two: the shinkuu in that frame", seq_then_shinkuu, lv(2), SP_SHINKUU, true},
        {"the same with none: the heavy gadou in that frame", seq_then_shinkuu, lv(0), SP_GADOU,
         true},
        {"densetsu", den, lv(1), SP_DENSETSU, true},
        {"densetsu's steps with no gauge: the forward tumble", den, lv(0), SP_ZENTEN, true},
        {"the taunt standing", taunt, lv(0), SP_CHOUHATSU, false, -1, 1},
        {"the taunt rising", taunt, airborne(300.0f, 2.0f), SP_CHOUHATSU, false, -1, 2},
        {"the taunt at the top", taunt, airborne(300.0f, 0.0f), SP_CHOUHATSU, false, -1, 2},
        {"the taunt falling: refused", taunt, airborne(300.0f, -2.0f), -1},
        {"start without light kick: no taunt", {0, START, 0}, lv(0), -1},
        {"air danku in a normal jump", motion({D, DB, B}, LK), airborne(300.0f, 2.0f), SP_JDANKU,
         true, 1},
        {"air danku in a super jump", motion({D, DB, B}, LK), airborne(300.0f, 2.0f, true),
         SP_JDANKU, true, 1},
        {"air danku after an air move", motion({D, DB, B}, LK), air_used(false), -1},
        {"air danku after an air move of a super jump", motion({D, DB, B}, LK), air_used(true), -1},
        {"the danku's motion in the air: the air danku alone", motion({D, DB, B}, HK),
         airborne(300.0f, 2.0f), SP_JDANKU},
        {"the gadou's motion in the air: nothing", motion({D, DF, F}, LP), airborne(300.0f, 2.0f),
         -1},
        {"the kouryuu's motion in the air: nothing", motion({F, D, DF}, HP), airborne(300.0f, 2.0f),
         -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = w.setup};
        const MoveRecorder r = run_move_case(0x23, c);
        int at = -1;
        EXPECT_EQ(started_sp(r, &at), w.sp);
        if (w.at_last) {
            int last = static_cast<int>(w.pad.size()) - 1;
            while (last > 0 && w.pad[static_cast<size_t>(last)] == 0) last--;
            EXPECT_EQ(at, last) << "started on the frame of the last press";
        }
        if (w.air_used >= 0) EXPECT_EQ(r.last().air_act_used, w.air_used);
        if (w.phase >= 0 && at >= 0) EXPECT_EQ(r.recs()[at].rb[2], w.phase);
    }
}

} // namespace home
