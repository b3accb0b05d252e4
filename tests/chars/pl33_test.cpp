// Character 0x33 on the toolkit's move data: its commands from the pad and the CPU beside
// 0x2E's (the moves both run), its team slots and delay check, the straight beam's length,
// sink and return, its segments, and the cannon hyper's refusals, slam and close, by case
// tables.
#include "game/chars/g32/pl33.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl33;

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
const std::vector<u16> QCF = {D, DF, F};
const std::vector<u16> HALF_B = {F, DF, D, DB, B};

// A move started as its command would start it.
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
// In the air of a normal jump, high, still.
void aloft(PlayerWork* p)
{
    pl_act_set(p, ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 300.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    p->air_atck = 0x11;
    pl_char_set(p, 1, 9);
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
int first_move(const MoveRecorder& r)
{
    for (size_t i = 0; i < r.recs().size(); i++)
        if (r.recs()[i].act == ACT_SPECIAL || r.recs()[i].act == ACT_HYPER)
            return static_cast<int>(i);
    return -1;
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
// The beam's first frames' length byte, standing and in the air.
auto beam_length(s8 len)
{
    return [len](MoveData& m) { // 21/0-1 standing, 21/4-5 in the air
        for (u32 no : {0u, 1u, 4u, 5u})
            m.find(PL2E_SET_SPEC, no)->frames[0].flag = static_cast<u8>(len);
    };
}
} // namespace

// Each special and hyper from its command and from the CPU, on 0x33 and, for the moves the
// two share, on 0x2E: the move, its action and strength; the bomb's strength from the lever;
// 0x33's one hyper (the kicks' motion makes none), and the beam on both punches without gauge.
TEST(Pl33Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        u8 chr;
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 cpu_lv, cpu_kind;
        bool air;
        u8 gauge;
        s32 act, sp, lv; // act -1: nothing starts
    };
    const std::vector<Row> rows = {
        {0x33, "beam light", motion(QCF, LP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_TELMAR, 0},
        {0x33, "beam heavy", motion(QCF, HP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_TELMAR, 1},
        {0x33, "repulsor", motion(HALF_B, HP), -1, 0, 0, false, 0, ACT_SPECIAL, SP_REPULSOR, 1},
        {0x2E, "repulsor", motion(HALF_B, HP), -1, 0, 0, false, 0, ACT_SPECIAL, pl2e::SP_REPULSOR,
         1},
        {0x33, "fly", motion({D, DB, B}, LK | HK), -1, 0, 0, false, 0, ACT_SPECIAL, SP_FLY, -1},
        {0x2E, "fly", motion({D, DB, B}, LK | HK), -1, 0, 0, false, 0, ACT_SPECIAL, pl2e::SP_FLY,
         -1},
        {0x33, "bomb, neither way", {HP | LK, 0}, -1, 0, 0, false, 0, ACT_SPECIAL, SP_BOMB, 1},
        {0x33, "bomb, forward", {F, F | HP | LK, 0}, -1, 0, 0, false, 0, ACT_SPECIAL, SP_BOMB, 2},
        {0x33, "bomb, back", {B, B | HP | LK, 0}, -1, 0, 0, false, 0, ACT_SPECIAL, SP_BOMB, 0},
        {0x2E,
         "bomb, forward",
         {F, F | HP | LK, 0},
         -1,
         0,
         0,
         false,
         0,
         ACT_SPECIAL,
         pl2e::SP_BOMB,
         2},
        {0x33, "proton", motion(QCF, LP | HP), -1, 0, 0, false, 1, ACT_HYPER, SP_PROTON, -1},
        {0x2E, "proton", motion(QCF, LP | HP), -1, 0, 0, false, 1, ACT_HYPER, pl2e::SP_PROTON, -1},
        {0x33, "the kicks' motion with gauge: no hyper", motion(QCF, LK | HK), -1, 0, 0, false, 1,
         -1, -1, -1},
        {0x33, "both punches without gauge: the beam", motion(QCF, LP | HP), -1, 0, 0, false, 0,
         ACT_SPECIAL, SP_TELMAR, -1},
        {0x33, "cpu beam", {}, SP_TELMAR, 1, 0, false, 0, ACT_SPECIAL, SP_TELMAR, 1},
        {0x33, "cpu air beam", {}, SP_TELMAR, 0, 0, true, 0, ACT_SPECIAL, SP_TELMAR, 0},
        {0x33, "cpu repulsor", {}, SP_REPULSOR, 1, 0, false, 0, ACT_SPECIAL, SP_REPULSOR, 1},
        {0x2E,
         "cpu repulsor",
         {},
         pl2e::SP_REPULSOR,
         1,
         0,
         false,
         0,
         ACT_SPECIAL,
         pl2e::SP_REPULSOR,
         1},
        {0x33, "cpu bomb", {}, SP_BOMB, 0, 0, false, 0, ACT_SPECIAL, SP_BOMB, -1},
        {0x33, "cpu fly", {}, SP_FLY, 0, 1, false, 0, ACT_SPECIAL, SP_FLY, -1},
        {0x33, "cpu proton", {}, SP_PROTON, 0, 0, false, 1, ACT_HYPER, SP_PROTON, -1},
        {0x2E, "cpu proton", {}, pl2e::SP_PROTON, 0, 0, false, 1, ACT_HYPER, pl2e::SP_PROTON, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(std::to_string(w.chr) + " " + w.what);
        MoveCase c{.what = w.what, .pad = w.pad, .frames = 60};
        if (w.cpu >= 0) {
            c.cpu_sp = w.cpu;
            c.cpu_strength = w.cpu_lv;
            c.cpu_kind = w.cpu_kind;
            c.cpu_air = w.air;
        }
        const u8 g = w.gauge;
        c.setup = [g](PlayerWork*) { vs_sys_work.gauge_lv[0] = g; };
        const MoveRecorder r = run_move_case(w.chr, c);
        const int k = first_move(r);
        if (w.act < 0) {
            EXPECT_TRUE(k < 0 || r.recs()[k].act != ACT_HYPER) << "no hyper";
            continue;
        }
        ASSERT_GE(k, 0) << "nothing started";
        EXPECT_EQ(r.recs()[k].act, w.act);
        EXPECT_EQ(r.recs()[k].sp_no, w.sp);
        if (w.lv >= 0) {
            EXPECT_EQ(r.recs()[k].sw_lv, w.lv);
        }
        if (w.air) {
            EXPECT_EQ(r.recs()[k + 1].anim_no, PL33_SP_TELMAR_J) << "the air beam";
        }
    }
}

// The team slots by assist_type: the cannon for every team super; the assist's beam (light),
// repulsor (heavy) and, for type 2, the standing heavy kick (heavy), which plays the normal's
// animation and makes its blast, not a bomb.
TEST(Pl33Team, SlotsByAssistTypeAndTheStandingHeavyKick)
{
    FightOpts o;
    o.chars[0] = 0x33;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    const u8 assist[3] = {SP_TELMAR, SP_REPULSOR, SP_STAND_HK};
    const u8 lv[3] = {0, 1, 1};
    for (u8 t = 0; t < 3; t++) {
        SCOPED_TRACE(int(t));
        for (s32 slot : {PLT_SP_UNISON, PLT_SP_GATTAI}) {
            p->assist_type = t;
            pl_tbl_call(p, slot);
            EXPECT_EQ(p->sp_no, SP_PROTON);
            EXPECT_EQ(p->act, ACT_HYPER);
        }
        for (s32 slot : {PLT_SP_ASSIST, PLT_SP_ZERO}) {
            p->assist_type = t;
            pl_tbl_call(p, slot);
            EXPECT_EQ(p->sp_no, assist[t]);
            EXPECT_EQ(p->sw_lv, lv[t]);
            EXPECT_EQ(p->act, ACT_SPECIAL);
        }
    }

    MoveCase c{.what = "standing heavy kick", .frames = 40};
    c.setup = started(SP_STAND_HK, 1);
    int blasts = 0, bombs = 0;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        for (const MoveObj& m : r.last().objs) {
            blasts += m.obj_id == OBJ_SHOT && m.made && m.param == K5_HIT && m.param2 == 4;
            bombs += m.obj_id == OBJ_BOMB;
        }
    };
    const MoveRecorder r = run_move_case(0x33, c);
    EXPECT_EQ(r.recs()[0].anim_set, PL2E_SET_STAND_K);
    EXPECT_EQ(r.recs()[0].anim_no, 2);
    EXPECT_EQ(r.recs()[0].atck_no, 5);
    EXPECT_EQ(blasts, 1);
    EXPECT_EQ(bombs, 0);
    EXPECT_NE(r.last().act, ACT_SPECIAL) << "stood at its end";
}

// The delayed-hyper window answers the cannon alone.
TEST(Pl33Commands, TheDelayCheckAnswersTheCannonAlone)
{
    struct Row {
        std::string what;
        std::vector<u16> words;
        s32 sp; // -1: none
    } rows[] = {
        {"cannon", motion(QCF, LP | HP), SP_PROTON},
        {"the kicks' motion", motion(QCF, LK | HK), -1},
        {"the beam's", motion(QCF, LP), -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[0] = 0x33;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[0];
        vs_sys_work.gauge_lv[0] = 1;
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

// The beam's length is its first frame's signed flag: the shot phase lasts that many frames,
// one for a length of 0 or below; standing the hyper may cut in for 16 frames from the beam. In the
// air the fighter sinks 2.142857 a frame (not while flying) and goes back to its jump 29 frames
// after the beam closes.
TEST(Pl33Beam, LengthSinkAndReturn)
{
    struct Row {
        std::string what;
        s8 len;
        bool air, fly;
        int shot; // frames from the beam's making to its close
    };
    const std::vector<Row> rows = {
        {"standing 12", 12, false, false, 12}, {"standing 0", 0, false, false, 1},
        {"standing -3", -3, false, false, 1},  {"air 12", 12, true, false, 12},
        {"air 0", 0, true, false, 1},          {"air -3", -3, true, false, 1},
        {"flying 12", 12, true, true, 12},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 120};
        c.data = beam_length(w.len);
        f32 floor = 0.0f;
        c.setup = [w, &floor](PlayerWork* p) {
            floor = p->floor_y;
            if (w.air) aloft(p);
            p->fly = w.fly ? 1 : 0;
            local(p)->fly_time = 400;
            started(SP_TELMAR)(p);
        };
        int made = -1, closed = -1, out = -1, window = -1;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int n = static_cast<int>(r.recs().size()) - 1;
            if (made < 0 && r.last().made(OBJ_BEAM, 1) > 0) {
                made = n;
                window = p->sp_window;
            }
            if (closed < 0 && loc(r.last()).beam_stop) closed = n;
            if (closed >= 0 && out < 0 && r.last().act != ACT_SPECIAL) out = n;
        };
        const MoveRecorder r = run_move_case(0x33, c);
        ASSERT_GE(made, 0);
        ASSERT_GE(closed, 0);
        EXPECT_EQ(closed - made, w.shot);
        if (!w.air) {
            EXPECT_EQ(window, 16);
            continue;
        }
        EXPECT_EQ(out - closed, 29) << "back to the jump";
        if (w.fly) { // only the flight's own drift, which dies away
            EXPECT_GT(r.recs()[closed].pos[1], floor + 270.0f);
            continue;
        }
        for (int i = 1; i <= closed; i++) {
            const f32 dy = r.recs()[i].pos[1] - r.recs()[i - 1].pos[1];
            EXPECT_NEAR(dy, -2.142857f, 1e-3f) << "frame " << i;
        }
    }
}

// A segment a frame, 50 units a frame, every fourth of class 0x42 and the others 0x60, with
// the special's attack (0x30 + strength) and the head's 0x35 + strength.
TEST(Pl33Beam, SegmentsFlyFiftyAFrame)
{
    MoveCase c{.what = "segments", .frames = 40};
    c.setup = started(SP_TELMAR, 1);
    c.data = beam_length(30);
    std::map<const Work*, std::vector<f32>> xs;
    std::vector<u8> classes;
    u8 head_atck = 0, part_atck = 0;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        for (const MoveObj& o : r.last().objs) {
            if (o.obj_id != OBJ_BEAM || o.list != 1) continue;
            if (o.param == 0) head_atck = o.atck_no;
            if (o.param != 1) continue;
            part_atck = o.atck_no;
            if (o.made) classes.push_back(o.wk->hit_class[0]);
            if (o.rb[1] == 0) xs[o.wk].push_back(o.pos[0]);
        }
    };
    run_move_case(0x33, c);
    EXPECT_EQ(head_atck, 0x36);
    EXPECT_EQ(part_atck, 0x31);
    ASSERT_GE(classes.size(), 12u);
    for (size_t i = 0; i < classes.size(); i++)
        EXPECT_EQ(classes[i], (i + 2) % 4 == 0 ? 0x42 : 0x60) << i;
    int steps = 0;
    for (const auto& [wk, v] : xs)
        for (size_t i = 1; i < v.size(); i++) {
            EXPECT_NEAR(std::fabs(v[i] - v[i - 1]), 50.0f, 1e-3f);
            steps++;
        }
    EXPECT_GT(steps, 10);
}

// A segment whose head was freed and taken again by another user keeps its place and plays
// its tail out; it never follows the record's new user.
TEST(Pl33Beam, ATailWhoseHeadIsGone)
{
    MoveCase c{.what = "head gone", .frames = 60};
    c.setup = started(SP_TELMAR);
    c.data = [](MoveData& m) {
        beam_length(30)(m);
        MoveFrame t{.time = 30};
        m.anim(PL2E_SET_OBJ, PL2E_OB_BEAM_TAIL, {t, t});
    };
    Work* head = nullptr;
    Work* taken = nullptr;
    std::map<const Work*, f32> at;
    int tails = 0, moved = 0, frames_after = 0;
    c.each = [&](PlayerWork*, const MoveRecorder& r) {
        const MoveRec& m = r.last();
        if (!head)
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_BEAM && o.param == 0 && o.made) head = const_cast<Work*>(o.wk);
        if (taken) {
            frames_after++;
            for (const MoveObj& o : m.objs) {
                if (o.obj_id != OBJ_BEAM || o.param != 1) continue;
                tails += o.rb[1] == 1;
                if (at.count(o.wk) && at[o.wk] != o.pos[0]) moved++;
                at[o.wk] = o.pos[0];
            }
            taken->pos[0] += 100.0f; // the new user wanders off
            return;
        }
        if (head && m.count(OBJ_BEAM, 1) > 6) {
            for (const MoveObj& o : m.objs)
                if (o.obj_id == OBJ_BEAM && o.param == 1) at[o.wk] = o.pos[0];
            work_free(head);
            for (int i = 0; i < WORK_MAX && taken != head; i++) { // until the pool hands it out
                taken = work_get2(nullptr, 13, 1);
                ASSERT_TRUE(taken);
                taken->routine = idle;
            }
            ASSERT_EQ(taken, head);
        }
    };
    run_move_case(0x33, c);
    ASSERT_TRUE(taken);
    EXPECT_GT(frames_after, 10);
    EXPECT_GT(tails, 0);
    EXPECT_EQ(moved, 0) << "in place";
}

// The cannon: with no record for the barrel, or none for the beam once the barrel is down, it
// ends at once, the gauge unpaid; the slam stands still in its owner's hit stop and under the
// opponent's freeze; the beam's head stands at the shoulder from its making; proton_stop
// closes the beam's head and parts, and only every fourth part hits, with attacks 55-58 in
// turn.
TEST(Pl33Cannon, RefusedWhenNothingIsMade)
{
    for (bool barrel_made : {false, true}) {
        SCOPED_TRACE(barrel_made);
        MoveCase c{.what = "no record", .frames = 60};
        c.setup = [barrel_made](PlayerWork* p) {
            started(SP_PROTON, 0, ACT_HYPER)(p);
            if (!barrel_made) fill_pool(0);
        };
        int barrels = 0;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            barrels += r.last().made(OBJ_BARREL);
            if (barrels) fill_pool(0); // from the barrel on, every record freed is taken
        };
        const MoveRecorder r = run_move_case(0x33, c);
        EXPECT_EQ(barrels, barrel_made ? 1 : 0);
        EXPECT_NE(r.last().act, ACT_HYPER);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], 3) << "unpaid";
        EXPECT_EQ(r.last().count(OBJ_CANNON), 0);
    }
}

TEST(Pl33Cannon, TheSlamWaitsAndTheBeamCloses)
{
    MoveCase c{.what = "cannon", .frames = 260};
    c.setup = started(SP_PROTON, 0, ACT_HYPER);
    const Work* slam = nullptr;
    f32 slam_y = 0.0f;
    int held = 0, held_moved = 0, stop_at = -1, closed_head = 0, closed_parts = 0, open_after = 0;
    std::vector<u8> atcks;
    int hitting = 0, parts = 0, misplaced = 0;
    c.each = [&](PlayerWork* p, const MoveRecorder& r) {
        const int n = static_cast<int>(r.recs().size()) - 1;
        const MoveRec& m = r.last();
        for (const MoveObj& o : m.objs) {
            if (o.obj_id == OBJ_BARREL && o.param == 0) {
                if (!slam) slam = o.wk;
                if (held) held_moved += o.pos[1] != slam_y;
                slam_y = o.pos[1];
            }
            if (o.obj_id != OBJ_CANNON) continue;
            // The head at the shoulder from its making, through the hyper's freeze.
            if (o.param == 0) misplaced += std::fabs(o.pos[1] - (p->pos[1] + 203.57143f)) > 0.01f;
            if (stop_at >= 0 && n > stop_at) {
                if (o.param == 0) closed_head += o.anim_no == PL33_OB_CANNON_CLOSE;
                if (o.param == 1) closed_parts += o.anim_no == PL33_OB_CANNON_PART_END;
                if (o.param == 1 && o.anim_no != PL33_OB_CANNON_PART_END && !o.made) open_after++;
            }
            if (o.param == 1 && o.made) {
                parts++;
                if (o.wk->hit_class[0]) {
                    hitting++;
                    atcks.push_back(o.atck_no);
                }
            }
        }
        // The slam held: a hit stop on frames 6-9, the opponent's freeze on 10-13.
        held = 0;
        if (slam && !loc(m).proton_ready && n >= 6 && n < 14) {
            held = 1;
            p->catch_cnt = n < 10 ? 5 : 0;
            vs_sys_work.freeze = n >= 10 ? 2 : 0;
        } else {
            p->catch_cnt = 0;
            vs_sys_work.freeze = 0;
        }
        if (stop_at < 0 && loc(m).proton_stop) stop_at = n;
    };
    run_move_case(0x33, c);
    ASSERT_TRUE(slam);
    EXPECT_EQ(held_moved, 0) << "the slam stood still";
    EXPECT_EQ(misplaced, 0);
    ASSERT_GE(stop_at, 0);
    EXPECT_GT(closed_head, 0);
    EXPECT_GT(closed_parts, 0);
    EXPECT_EQ(open_after, 0) << "every part closed";
    ASSERT_GT(parts, 20);
    EXPECT_NEAR(hitting * 4, parts, 4);
    for (size_t i = 1; i < atcks.size(); i++) {
        EXPECT_GE(atcks[i], 55);
        EXPECT_LE(atcks[i], 58);
        EXPECT_EQ(atcks[i], 55 + (atcks[i - 1] - 55 + 1) % 4) << i;
    }
}

// The dashes are 0x2E's: the stop brakes on every frame to its animation's end, a flagged
// frame of it included.
TEST(Pl33Dashes, TheStopMovesOnEveryFrameAs0x2Es)
{
    struct Row {
        const char* what;
        u8 chr;
        u16 lever;
        u8 act, stop_no;
    };
    const Row rows[] = {
        {"0x2E's dash", 0x2E, F, ACT_DASH, PL2E_DASH_STOP},
        {"0x2E's back dash", 0x2E, B, ACT_BACK_DASH, PL2E_NOKI_STOP},
        {"0x33's dash", 0x33, F, ACT_DASH, PL2E_DASH_STOP},
        {"0x33's back dash", 0x33, B, ACT_BACK_DASH, PL2E_NOKI_STOP},
    };
    for (const Row& row : rows) {
        MoveCase c{.what = row.what, .pad = {row.lever, 0, row.lever, 0}, .frames = 120};
        c.data = [](MoveData& m) {
            const MoveFrame f{.time = 3, .flag = 1};
            m.anim(PL2E_SET_DASH, PL2E_DASH_STOP, {f, f, f});
            m.anim(PL2E_SET_DASH, PL2E_NOKI_STOP, {f, f, f});
        };
        c.check = [&](const MoveRecorder& r) {
            const std::vector<MoveRec>& v = r.recs();
            int stopped = 0;
            for (size_t i = 1; i < v.size(); i++) {
                if (v[i].act != row.act || v[i].anim_set != PL2E_SET_DASH ||
                    v[i].anim_no != row.stop_no)
                    continue;
                stopped++;
                EXPECT_NE(v[i].pos[0], v[i - 1].pos[0]) << "frame " << i;
            }
            EXPECT_GE(stopped, 3) << "the stop plays";
            EXPECT_NE(v.back().act, row.act) << "it ends";
        };
        run_move_cases(row.chr, {c});
    }
}
} // namespace home
