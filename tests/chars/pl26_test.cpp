// Character 0x26 on the toolkit's move data: its commands from the pad and the CPU in their
// check order with their refusals, the flight's time and its ends, the taunt's length, and a
// hyper whose shot was not made, by case tables.
#include "game/chars/g1d/pl26.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl26;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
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
// Down held for 40 frames, then up with the button.
std::vector<u16> charge(u16 button)
{
    std::vector<u16> w(40, D);
    w.push_back(static_cast<u16>(U | button));
    w.push_back(0);
    return w;
}
const std::vector<u16> HALF_F = {B, DB, D, DF, F};
const std::vector<u16> HALF_B = {F, DF, D, DB, B};

auto gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// Flying, as the flight's rise leaves the fighter.
void flying(PlayerWork* p)
{
    p->fly = 1;
    local(p)->fly_time = FLY_TIME;
}
// The first special or hyper a record started, or -1.
int started_sp(const MoveRecorder& r)
{
    for (const MoveRec& m : r.recs())
        if (m.act == ACT_SPECIAL || m.act == ACT_HYPER) return m.sp_no;
    return -1;
}
} // namespace

// Each special and hyper from its command and from the CPU: the move, the action and the
// strength it runs with; the crusher before the shot on the same motion.
TEST(Pl26Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 cpu_lv, cpu_kind;
        u8 gauge;
        u8 act, sp;
        s32 lv;
    };
    const std::vector<Row> rows = {
        {"shot light", motion(HALF_F, LP), -1, 0, 0, 0, ACT_SPECIAL, SP_SHOT, 0},
        {"shot heavy", motion(HALF_F, HP), -1, 0, 0, 0, ACT_SPECIAL, SP_SHOT, 1},
        {"field", motion(HALF_B, LP), -1, 0, 0, 0, ACT_SPECIAL, SP_FIELD, 0},
        {"knee", motion(HALF_F, HK), -1, 0, 0, 0, ACT_SPECIAL, SP_KNEE, 1},
        {"warp", motion({F, D, DF}, LK), -1, 0, 0, 0, ACT_HYPER, SP_WARP, 0},
        {"head", charge(LK), -1, 0, 0, 0, ACT_SPECIAL, SP_HEAD, 0},
        {"skull is heavy", charge(LP), -1, 0, 0, 0, ACT_SPECIAL, SP_SKULL, 1},
        {"fly", motion({D, DB, B}, LK | HK), -1, 0, 0, 0, ACT_SPECIAL, SP_FLY, -1},
        {"crusher", motion({D, DF, F}, LP | HP), -1, 0, 0, 1, ACT_HYPER, SP_CRUSHER, -1},
        {"nightmare", motion({D, DF, F}, LK | HK), -1, 0, 0, 1, ACT_HYPER, SP_NIGHTMARE, -1},
        {"explosion", motion(HALF_B, LP | HP), -1, 0, 0, 1, ACT_HYPER, SP_EXPLOSION, -1},
        {"half circle with both punches: the crusher with gauge", motion(HALF_F, LP | HP), -1, 0, 0,
         1, ACT_HYPER, SP_CRUSHER, -1},
        {"... without it the shot", motion(HALF_F, LP | HP), -1, 0, 0, 0, ACT_SPECIAL, SP_SHOT, -1},
        {"cpu shot", {}, SP_SHOT, 1, 0, 0, ACT_SPECIAL, SP_SHOT, 1},
        {"cpu knee", {}, SP_KNEE, 0, 1, 0, ACT_SPECIAL, SP_KNEE, 0},
        {"cpu field", {}, SP_FIELD, 1, 0, 0, ACT_SPECIAL, SP_FIELD, 1},
        {"cpu warp", {}, SP_WARP, 1, 1, 0, ACT_HYPER, SP_WARP, -1},
        {"cpu head", {}, SP_HEAD, 0, 1, 0, ACT_SPECIAL, SP_HEAD, -1},
        {"cpu skull", {}, SP_SKULL, 0, 0, 0, ACT_SPECIAL, SP_SKULL, 1},
        {"cpu crusher", {}, SP_CRUSHER, 0, 0, 1, ACT_HYPER, SP_CRUSHER, -1},
        {"cpu nightmare", {}, SP_NIGHTMARE, 0, 1, 1, ACT_HYPER, SP_NIGHTMARE, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.pad = {};
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.cpu_lv;
            c.cpu_kind = w.cpu_kind;
        }
        c.setup = gauge(w.gauge);
        const MoveRecorder r = run_move_case(0x26, c);
        int k = -1;
        for (size_t i = 0; i < r.recs().size() && k < 0; i++)
            if (r.recs()[i].act == ACT_SPECIAL || r.recs()[i].act == ACT_HYPER)
                k = static_cast<int>(i);
        ASSERT_GE(k, 0) << "nothing started";
        EXPECT_EQ(r.recs()[k].act, w.act);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        if (w.lv >= 0) {
            EXPECT_EQ(r.recs()[k].sw_lv, w.lv);
        }
    }
}

// The teleport's destination by the button: a human's kind and strength, a CPU's kind alone;
// the fighter comes back at the camera's side it names, facing inward.
TEST(Pl26Commands, TheTeleportsDestinations)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 kind;
        u8 dest;
    } rows[] = {
        {"light punch: left, high", motion({F, D, DF}, LP), -1, 0, 0},
        {"heavy punch: right, high", motion({F, D, DF}, HP), -1, 0, 1},
        {"light kick: left, level", motion({F, D, DF}, LK), -1, 0, 2},
        {"heavy kick: right, level", motion({F, D, DF}, HK), -1, 0, 3},
        {"cpu punch", {}, SP_WARP, 0, 0},
        {"cpu kick", {}, SP_WARP, 1, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 80};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = 1;
            c.cpu_kind = w.kind;
        }
        const MoveRecorder r = run_move_case(0x26, c);
        int seen = -1, back = -1;
        for (size_t i = 0; i < r.recs().size(); i++) {
            const MoveRec& m = r.recs()[i];
            if (m.act == ACT_HYPER && m.sp_no == SP_WARP && m.rb[2] >= 1) seen = m.rb[3];
            if (m.act == ACT_HYPER && m.sp_no == SP_WARP && m.rb[2] == 3 && back < 0)
                back = static_cast<int>(i);
        }
        EXPECT_EQ(seen, w.dest);
        ASSERT_GE(back, 0) << "never came back";
        EXPECT_EQ(r.recs()[back].face, (w.dest & 1) ? 0 : 1) << "facing inward";
        EXPECT_EQ(r.recs()[back].posture, (w.dest & 2) ? 0 : 2) << "high is airborne";
    }
}

// Any other special ends the flight where the fighter is; an air-rule refusal leaves it on;
// the flight command again ends it with a fall.
TEST(Pl26Flight, ItsEnds)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        bool used; // the air special already spent
        bool fly_after;
        s32 sp;
    } rows[] = {
        {"knee stops the flight", motion(HALF_F, LK), false, false, SP_KNEE},
        {"knee refused by the air rule keeps it", motion(HALF_F, LK), true, true, -1},
        // the flight's start ends it and falls in the same frame: no frame of the special
        {"the command again ends it", motion({D, DB, B}, LK | HK), false, false, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 16};
        c.setup = [&](PlayerWork* p) {
            pl_act_set(p, ACT_JUMP_AIR);
            p->posture = 2;
            p->pos[1] = p->floor_y + 300.0f;
            p->spd[1] = p->acc[1] = 0.0f;
            p->air_atck = 0x11;
            p->air_act_used = w.used;
            pl_char_set(p, 1, 9);
            flying(p);
        };
        bool fly_end = true;
        c.each = [&](PlayerWork* p, const MoveRecorder&) { fly_end = p->fly != 0; };
        const MoveRecorder r = run_move_case(0x26, c);
        EXPECT_EQ(started_sp(r), w.sp);
        EXPECT_EQ(fly_end, w.fly_after);
        if (w.sp < 0 && !w.fly_after) {
            EXPECT_EQ(r.last().sp_no, SP_FLY);
        }
    }
}

// A jump attack in flight is never refused and spends nothing of the jump's allowance; out of
// flight a spent allowance refuses it and a left one is spent.
TEST(Pl26Flight, JumpAttacksWithoutLimit)
{
    struct Row {
        const char* what;
        u8 fly, air_atck, type;
        bool starts;
        u8 left;
    } rows[] = {
        {"flying, none left", 1, 0x00, 1, true, 0x00},
        {"flying, both left", 1, 0x11, 1, true, 0x11},
        {"flying, super jump", 1, 0x00, 2, true, 0x00},
        {"falling, none left", 0, 0x00, 1, false, 0x00},
        {"falling, both left", 0, 0x11, 1, true, 0x10},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool done = false, started = false;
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
            started = p->act == ACT_NML_ATCK && p->atck_no != 99;
            left = p->air_atck;
        };
        run_move_case(0x26, c);
        EXPECT_EQ(started, w.starts);
        EXPECT_EQ(left, w.left);
    }
}

// The flight's 600 frames run while the fighter is free and end it with a fall; a special
// that outlasts them holds the end until it is over.
TEST(Pl26Flight, SixHundredFrames)
{
    MoveCase c{.what = "free", .frames = 700};
    c.setup = [](PlayerWork* p) {
        pl_act_set(p, ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + 300.0f;
        flying(p);
    };
    // The frame the flight ends on, from a time left of n.
    auto end_from = [&](s16 n) {
        int ended = -1, frame = 0;
        c.setup = [n](PlayerWork* p) {
            pl_act_set(p, ACT_JUMP_AIR);
            p->posture = 2;
            p->pos[1] = p->floor_y + 300.0f;
            flying(p);
            local(p)->fly_time = n;
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            frame++;
            if (ended < 0 && !p->fly) ended = frame;
        };
        run_move_case(0x26, c);
        return ended;
    };
    const int from100 = end_from(100);
    ASSERT_GT(from100, 0);
    EXPECT_EQ(end_from(FLY_TIME) - from100, 500) << "a frame of flight for each frame of time";
    EXPECT_EQ(end_from(-1), end_from(0)) << "signed: a time below 0 is over";
    EXPECT_LT(end_from(-1), from100);

    int ended = -1, frame = 0;
    MoveCase t{.what = "a taunt outlasting it", .frames = 70};
    t.setup = [](PlayerWork* p) {
        pl_act_set(p, ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = p->floor_y + 300.0f;
        flying(p);
        local(p)->fly_time = 2;
        p->sp_no = SP_CHOUHATSU;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
    int in_taunt_flying = 0, taunt = 0;
    ended = -1;
    frame = 0;
    t.each = [&](PlayerWork* p, const MoveRecorder&) {
        frame++;
        if (p->act == ACT_SPECIAL) {
            taunt++;
            in_taunt_flying += p->fly != 0;
        }
        if (ended < 0 && !p->fly) ended = frame;
    };
    run_move_case(0x26, t);
    EXPECT_EQ(in_taunt_flying, taunt) << "the flight holds while the taunt plays";
    EXPECT_GT(ended, taunt);
    EXPECT_LE(ended, taunt + 2);
}

// The taunt ends at 60 frames though its animation is longer.
TEST(Pl26Specials, TheTauntsSixtyFrames)
{
    MoveCase c{.what = "taunt", .frames = 80};
    c.setup = [](PlayerWork* p) {
        p->sp_no = SP_CHOUHATSU;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
    const MoveRecorder r = run_move_case(0x26, c);
    int n = 0;
    for (const MoveRec& m : r.recs()) n += m.act == ACT_SPECIAL;
    EXPECT_EQ(n, 59) << "the 60th frame stands";
}
} // namespace home
