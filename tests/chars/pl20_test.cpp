// Character 0x20 on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the hellcat's five steps, the air dive once a normal jump, help never stored in
// the air), the wall cling and its exits, the throws (the punch throw's mash hold and its
// three ends, the lifts), the roll's follow-ups, the help hyper's figures and the sand wave's
// budget, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl20.h"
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

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl20;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
constexpr u8 S = PL20_SET_SPEC, H = PL20_SET_HYPER;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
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
bool hyper(u8 sp)
{
    return sp == SP_DANCING || sp == SP_HELP || sp == SP_SSAND || sp == SP_SNAPBACK;
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0, u8 gauge_lv = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge_lv;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
PlayerWork* foe()
{
    return &pl_work[1];
}
// The opponent right before the fighter.
void close_by(PlayerWork* p, f32 d = 60.0f)
{
    foe()->pos[0] = p->pos[0] + (p->face ? d : -d);
}
void untouchable(PlayerWork*)
{
    foe()->strike_safe = 255;
}
std::vector<u8> phases(const MoveRecorder& r, u8 act, int rb = 2)
{
    std::vector<u8> v;
    for (const MoveRec& m : r.recs())
        if (m.act == act && (v.empty() || v.back() != m.rb[rb])) v.push_back(m.rb[rb]);
    return v;
}
bool played(const MoveRecorder& r, u8 set, u8 no)
{
    for (const MoveRec& m : r.recs())
        if (m.anim_set == set && m.anim_no == no) return true;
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
MoveFrame fr(u8 time, u8 flag = 0)
{
    MoveFrame f;
    f.time = time;
    f.flag = flag;
    return f;
}
// A frame flagged 1 of time frames.
MoveFrame fr1(u8 time)
{
    return fr(time, 1);
}
} // namespace

// Each special and hyper from its motion, and from the CPU: the strength by the button, the
// hyper with an empty gauge falling through to the special of its motion, the air dive once a
// normal jump (any number of times in a super jump).
TEST(Pl20Commands, EachFromItsCommandAndFromTheCpu)
{
    struct Row {
        std::string what;
        std::vector<u16> pad;
        s32 cpu;
        u8 strength;
        bool air;
        u8 gauge;
        u8 act, sp, atck, set, no;
        std::function<void(PlayerWork*)> setup = nullptr;
    };
    const auto used = [](bool super) {
        return [super](PlayerWork* p) {
            airborne(300.0f, 2.0f, super)(p);
            p->air_act_used = 1;
        };
    };
    const std::vector<Row> rows = {
        {"delta light", motion({F, D, DF}, LK), -1, 0, false, 0, ACT_SPECIAL, SP_DELTA, 48, S, 0},
        {"delta heavy", motion({F, D, DF}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_DELTA, 50, S, 1},
        {"air delta", motion({F, D, DF}, HK), -1, 1, true, 0, ACT_SPECIAL, SP_DELTA, 86, S,
         PL20_SP_DELTA_AIR + 1},
        {"air delta again in a normal jump: none", motion({F, D, DF}, HK), -1, 1, true, 0, 0xFF, 0,
         0, 0, 0, used(false)},
        {"air delta again in a super jump", motion({F, D, DF}, LK), -1, 0, true, 0, ACT_SPECIAL,
         SP_DELTA, 84, S, PL20_SP_DELTA_AIR, used(true)},
        {"rolling light", motion({D, DF, F}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_ROLLING, 56, S,
         PL20_SP_ROLL},
        {"rolling heavy", motion({D, DF, F}, HP), -1, 1, false, 0, ACT_SPECIAL, SP_ROLLING, 57, S,
         PL20_SP_ROLL + 1},
        {"sand heavy", motion({D, DF, F}, HK), -1, 1, false, 0, ACT_SPECIAL, SP_SAND, 93, S,
         PL20_SP_SAND + 1},
        {"spike light", motion({F, D, DF}, LP), -1, 0, false, 0, ACT_SPECIAL, SP_SPIKE, 68, S,
         PL20_SP_SPIKE},
        {"hellcat: five steps", motion({F, DF, D, DB, B}, LK), -1, 0, false, 0, ACT_SPECIAL,
         SP_HELLCAT, 0xFF, S, PL20_SP_HELLCAT},
        {"hellcat's last three steps only: the quarter circle back has no move",
         motion({D, DB, B}, LK), -1, 0, false, 0, 0xFF, 0, 0, 0, 0},
        {"dancing", motion({D, DF, F}, LP | HP), -1, 0, false, 1, ACT_HYPER, SP_DANCING, 73, H,
         PL20_HY_DANCING},
        {"help", motion({D, DB, B}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_HELP, 80, H,
         PL20_HY_HELP},
        {"ssand", motion({D, DF, F}, LK | HK), -1, 0, false, 1, ACT_HYPER, SP_SSAND, 82, H,
         PL20_HY_SSAND},
        {"dancing without gauge: a heavy rolling", motion({D, DF, F}, LP | HP), -1, 1, false, 0,
         ACT_SPECIAL, SP_ROLLING, 57, S, PL20_SP_ROLL + 1},
        {"ssand without gauge: a heavy sand", motion({D, DF, F}, LK | HK), -1, 1, false, 0,
         ACT_SPECIAL, SP_SAND, 93, S, PL20_SP_SAND + 1},
        {"CPU delta heavy", {}, SP_DELTA, 1, false, 0, ACT_SPECIAL, SP_DELTA, 50, S, 1},
        {"CPU delta in the air",
         {},
         SP_DELTA,
         0,
         true,
         0,
         ACT_SPECIAL,
         SP_DELTA,
         84,
         S,
         PL20_SP_DELTA_AIR},
        {"CPU spike heavy",
         {},
         SP_SPIKE,
         1,
         false,
         0,
         ACT_SPECIAL,
         SP_SPIKE,
         69,
         S,
         PL20_SP_SPIKE + 1},
        {"CPU hellcat",
         {},
         SP_HELLCAT,
         0,
         false,
         0,
         ACT_SPECIAL,
         SP_HELLCAT,
         0xFF,
         S,
         PL20_SP_HELLCAT},
        {"CPU help", {}, SP_HELP, 0, false, 1, ACT_HYPER, SP_HELP, 80, H, PL20_HY_HELP},
        {"CPU dancing", {}, SP_DANCING, 0, false, 1, ACT_HYPER, SP_DANCING, 73, H, PL20_HY_DANCING},
        {"CPU ssand", {}, SP_SSAND, 0, false, 1, ACT_HYPER, SP_SSAND, 82, H, PL20_HY_SSAND},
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
            untouchable(p);
            if (w.setup)
                w.setup(p);
            else if (w.air && w.cpu < 0)
                airborne(300.0f, 2.0f)(p);
        };
        const MoveRecorder r = run_move_case(0x20, c);
        if (w.act == 0xFF) {
            EXPECT_EQ(r.first_act(ACT_SPECIAL), -1);
            EXPECT_EQ(r.first_act(ACT_HYPER), -1);
            continue;
        }
        const int k = r.first_act(w.act);
        ASSERT_GE(k, 0);
        const MoveRec& m = r.recs()[k];
        EXPECT_EQ(m.sp_no, w.sp);
        EXPECT_EQ(m.sw_lv, w.strength);
        if (w.atck != 0xFF) {
            EXPECT_EQ(m.atck_no, w.atck);
        }
        EXPECT_EQ(m.anim_set, w.set);
        EXPECT_EQ(m.anim_no, w.no);
    }
}

namespace {
s32 s_stored; // the delayed hyper slot 13 stored, -1 none
// In slot 1's place: the delayed-hyper check alone, on the command states of the frame.
s32 delay_as_com_ck(PlayerWork* p)
{
    p->sp_no_keep = 0xFF;
    if (pl_tbl_call_pl(p, PLT_DELAY_CK)) s_stored = p->sp_no_keep;
    return 0;
}
} // namespace

// The delayed-hyper check offers help and the grabbing roll on the ground; help never in the
// air.
TEST(Pl20Commands, TheDelayedHypers)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        bool air;
        s32 stored; // sp_no_keep, -1 nothing
    } rows[] = {
        {"help on the ground", motion({D, DB, B}, LK | HK), false, SP_HELP},
        {"help in the air: never", motion({D, DB, B}, LK | HK), true, -1},
        {"dancing on the ground", motion({D, DF, F}, LP | HP), false, SP_DANCING},
        {"ssand on the ground", motion({D, DF, F}, LK | HK), false, SP_SSAND},
        {"no gauge: nothing", motion({D, DB, B}, LK | HK), false, -2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s_stored = -1;
        MoveCase c{.what = w.what, .pad = w.pad, .frames = static_cast<u32>(w.pad.size())};
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = w.stored == -2 ? 0 : 1;
            if (w.air) airborne(400.0f, 0.0f)(p);
            const_cast<PlTbl*>(p->tbl.get())->slot[PLT_COM_CK] = PLT_FN(delay_as_com_ck);
        };
        run_move_case(0x20, c);
        EXPECT_EQ(s_stored, w.stored == -2 ? -1 : w.stored);
    }
}

namespace {
// In the air beside the right edge of the screen, the wall behind: the fighter faces away
// from it (left).
void at_the_wall(PlayerWork* p)
{
    airborne(250.0f, 0.0f)(p);
    p->face = 0;
    p->facing = 0;
    p->pos[0] = scr_work.eye[0] + 400.0f;
    p->wall_jump_cnt = 0;
}
} // namespace

// The wall cling: a new press toward the wall it touches starts it; it holds while the lever
// stays toward the wall, and ends sliding down after 60 frames or with down held, or jumping
// off once the lever is let go; the jump-off hands the fighter back to the jump.
TEST(Pl20Commands, TheWallClingAndItsExits)
{
    struct Row {
        const char* what;
        u16 hold; // after the press, facing-relative
        std::vector<u8> phases;
        int cling; // frames clinging (routine byte 2 = 1), -1 not checked
    } rows[] = {
        {"held: the timer slides it down", B, {0, 1, 2, 3}, 59},
        {"down held: it slides at once", B | D, {0, 2, 3}, 0},
        {"let go: it jumps off", 0, {0, 3}, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {0, B, w.hold}, .frames = 220, .setup = at_the_wall};
        const MoveRecorder r = run_move_case(0x20, c);
        const int k = r.first_act(ACT_WALL_JUMP);
        ASSERT_GE(k, 0) << "the cling started";
        ASSERT_GT(r.recs().size(), size_t(k + 1));
        EXPECT_EQ(r.recs()[k + 1].anim_set, PL20_SET_CMD);
        EXPECT_EQ(phases(r, ACT_WALL_JUMP), w.phases);
        int cling = 0;
        for (const MoveRec& m : r.recs()) cling += m.act == ACT_WALL_JUMP && m.rb[2] == 1;
        EXPECT_EQ(cling, w.cling);
        EXPECT_TRUE(played(r, PL20_SET_JUMP, PL20_JUMP_OFF)) << "the jump took over";
        EXPECT_GT(r.first_act(ACT_JUMP_AIR, k), k);
    }
    // The lever held toward the wall, never pressed anew there: no cling.
    MoveCase c{.what = "held before", .pad = {B}, .frames = 20, .setup = at_the_wall};
    EXPECT_EQ(run_move_case(0x20, c).first_act(ACT_WALL_JUMP), -1);
}

// The normals the table form leaves to the character: the standing punches are numbers 3-5
// (the heavy one sounding 21 and hitting again on flags 1 and 2, not on 3), back and the heavy
// kick the command normal (attack 23, again 28 on its flag), a straight jump's attacks numbers
// 0-2 and a diagonal one's 3-5.
TEST(Pl20Normals, TheirAnimationsAttacksAndSecondHits)
{
    struct Row {
        const char* what;
        u16 press;
        s8 jump; // in the air: jump_dir (-1 straight up)
        u8 set, no, atck;
        std::vector<u8> again; // attacks armed after the first
        u32 sound;             // the start's sound, 0 not checked
    } rows[] = {
        {"light standing punch", LP, 0, 7, 3, 18, {}, 0x14},
        {"heavy standing punch", HP, 0, 7, 5, 20, {26, 27}, 0x15},
        {"back heavy kick", B | HK, 0, 8, 5, 23, {28}, 0},
        {"forward heavy kick: the plain one", F | HK, 0, 8, 2, 5, {}, 0},
        {"straight jump punch", LP, -1, 11, 0, 12, {}, 0},
        {"straight jump punch: any negative direction", LP, -2, 11, 0, 12, {}, 0},
        {"diagonal jump punch", LP, 0, 11, 3, 12, {}, 0},
        {"diagonal heavy jump kick", HK, 1, 12, 5, 17, {}, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const bool air = std::string(w.what).find("jump") != std::string::npos;
        MoveCase c{.what = w.what, .pad = {w.press, 0}, .frames = 40};
        c.setup = [&](PlayerWork* p) {
            untouchable(p);
            if (!air) return;
            airborne(300.0f, 0.0f)(p);
            p->jump_dir = w.jump;
        };
        std::vector<u8> armed_no;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const MoveRec& m = r.last();
            if (m.act != ACT_NML_ATCK) return;
            if (armed_no.empty() || (p->hit_flag == 0 && m.atck_no != armed_no.back()))
                armed_no.push_back(m.atck_no);
        };
        const MoveRecorder r = run_move_case(0x20, c);
        const int k = r.first_act(ACT_NML_ATCK);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].anim_set, w.set);
        EXPECT_EQ(r.recs()[k].anim_no, w.no);
        ASSERT_FALSE(armed_no.empty());
        EXPECT_EQ(armed_no[0], w.atck);
        EXPECT_EQ(std::vector<u8>(armed_no.begin() + 1, armed_no.end()), w.again);
        if (w.sound) {
            bool heard = false;
            for (u32 snd : r.recs()[k].sounds) heard = heard || ((snd >> 16) & 0xFF) == w.sound;
            EXPECT_TRUE(heard) << "sound " << w.sound;
        }
    }
}

// The punch throw's mash hold: the thrower's hits on flags 1 and 2 (attacks 33 and 34) until
// the hold is over, which the victim's mashing, 120 frames or the victim knocked out make it;
// the release then waits for the next second signal.
TEST(Pl20Throws, ThePunchThrowsHoldAndItsThreeEnds)
{
    struct Row {
        const char* what;
        bool mash, ko;
        int over; // frames of the hit phase when the hold is over, -1: fewer than 120
    } rows[] = {
        {"the 120 frames", false, false, 120},
        {"the victim mashes free", true, false, -1},
        {"the victim knocked out", false, true, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .pad = {F | HP, 0}, .frames = 260};
        c.setup = [](PlayerWork* p) { close_by(p); };
        int hit = 0, over = -1, released = -1;
        std::vector<u8> atcks;
        bool mashing = false;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const MoveRec& m = r.last();
            if (m.act != ACT_CATCH || m.throw_attr != 0) return;
            if (m.rb[2] == 1) {
                if (w.ko) foe()->vital = 0;
                if (w.mash && !mashing) {
                    mashing = true;
                    std::vector<u16> v;
                    for (int k = 0; k < 100; k++)
                        v.insert(v.end(), {0x0400 | 0x0200 | 0x0040, 0x0800 | 0x0100 | 0x0020});
                    fh_script(1, v);
                }
                if (over < 0 && p->timer2) over = hit;
                hit++; /* the first record is the hold's frame that set the phase */
                if (atcks.empty() || foe()->atck_no != atcks.back())
                    atcks.push_back(foe()->atck_no);
            }
            if (released < 0 && m.rb[2] == 2) released = hit;
        };
        const MoveRecorder r = run_move_case(0x20, c);
        ASSERT_GE(r.first_act(ACT_CATCH), 0) << "thrown";
        if (w.over > 0) {
            EXPECT_EQ(over, w.over);
        } else {
            EXPECT_GT(over, 0);
            EXPECT_LT(over, 120);
        }
        EXPECT_GE(released, over) << "the release after the hold is over";
        EXPECT_LT(released - over, 28) << "at the next second signal (a loop is 28 frames)";
        if (!w.ko) {
            EXPECT_GE(atcks.size(), 2u) << "33 and 34 in turn";
        }
        EXPECT_TRUE(played(r, PL20_SET_JUMP, PL20_JUMP_LAND)) << "the hop back landed";
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// The heights a throw gives its victim: the hellcat lifts character 0x3A alone; the punch
// throw sets the victim on the floor at its hold's start, but not 0x1D or 0x3A.
TEST(Pl20Throws, TheVictimsHeights)
{
    struct Row {
        const char* what;
        u8 victim;
        bool hellcat;
        f32 above; // the victim's height over the floor after the set-up (hellcat) or the hold
    } rows[] = {
        {"hellcat on 0x3A: lifted", 0x3A, true, 68.57143f},
        {"hellcat on 0x01", 0x01, true, 0.0f},
        {"hellcat on 0x1D", 0x1D, true, 0.0f},
        {"punch throw on 0x01: to the floor", 0x01, false, 0.0f},
        {"punch throw on 0x1D: left where it is held", 0x1D, false, 6 * 15.0f / 7.0f},
        {"punch throw on 0x3A: left where it is held", 0x3A, false, 6 * 15.0f / 7.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts fo;
        fo.chars[1] = w.victim;
        // The thrower's first throw position holds the victim a little above it.
        fo.data = [&](u8 chr, PlDatOpts& o) {
            if (chr != 0x20) return;
            move_data_apply(move_data_of(0x20), &o);
            o.throw_list.push_back({w.victim, 0, -30, 6, 0, 1, 1, 0});
        };
        MoveCase c{.what = w.what,
                   .pad =
                       w.hellcat ? motion({F, DF, D, DB, B}, LK, 30) : std::vector<u16>{F | HP, 0},
                   .frames = 60};
        c.setup = [](PlayerWork* p) { close_by(p); };
        f32 at = -1.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const MoveRec& m = r.last();
            if (at >= 0.0f || m.act != ACT_CATCH) return;
            if (w.hellcat || m.rb[2] == 1) at = foe()->pos[1] - p->floor_y;
        };
        run_move_case(0x20, c, fo);
        EXPECT_NEAR(at, w.above, 1e-3f);
    }
}

// Each throw also ends when its animations give none of the signals its phases wait for:
// their ends stand for them.
TEST(Pl20Throws, EachEndsWithoutItsSignals)
{
    for (u8 kind : {0, 1, 2, 0xC3}) {
        SCOPED_TRACE(int(kind));
        MoveCase c{.what = "no signals", .frames = 400};
        c.data = [](MoveData& m) {
            for (u32 n = PL20_TH_P; n <= PL20_TH_HELLCAT; n++)
                for (MoveFrame& f : m.find(PL20_SET_THROW, n)->frames) f.flag = 0;
        };
        c.setup = [kind](PlayerWork* p) {
            close_by(p);
            if (kind == 2) {
                p->posture = foe()->posture = 2;
                p->pos[1] = foe()->pos[1] = p->floor_y + 200.0f;
            }
            p->throw_attr = kind;
            pl_catch_set(p, foe());
        };
        const MoveRecorder r = run_move_case(0x20, c);
        EXPECT_EQ(r.recs()[0].act, ACT_CATCH);
        EXPECT_EQ(r.last().act, ACT_STAND) << "the throw ended";
        EXPECT_NE(foe()->act, ACT_CAUGHT) << "and let its victim go";
    }
}

// The roll's follow-ups: a new press while rolling starts one at once (light punch, heavy
// punch, kick); after contact the presses buffered since the roll began (those on its flagged
// frames too) choose it, a CPU by its kind and strength; with none the fighter bounces off,
// straight up after a guarded contact.
TEST(Pl20Specials, TheRollsFollowUps)
{
    struct Row {
        const char* what;
        std::vector<u16> pad; // after the command
        s32 cpu_kind;         // a CPU's roll of this kind, -1 the pad's
        u8 strength;
        bool close, guard;
        u8 phase; // the follow-up's routine byte 2
        f32 bounce_x;
    } rows[] = {
        {"a light punch while rolling: the punch at once",
         {0, 0, 0, 0, 0, 0, 0, LP},
         -1,
         0,
         false,
         false,
         6,
         0},
        {"a heavy punch: the rise", {0, 0, 0, 0, 0, 0, 0, HP}, -1, 0, false, false, 2, 0},
        {"a kick: the kick", {0, 0, 0, 0, 0, 0, 0, HK}, -1, 0, false, false, 7, 0},
        {"a kick on a flagged frame before contact: taken on contact",
         {0, HK},
         -1,
         0,
         true,
         false,
         7,
         0},
        {"a heavy punch on a flagged frame before contact", {0, HP}, -1, 0, true, false, 2, 0},
        {"no press: a clean hit bounces back", {}, -1, 0, true, false, 4, -1.25f},
        {"no press: a guarded contact bounces straight up", {}, -1, 0, true, true, 4, 0.0f},
        {"CPU kick", {}, 1, 0, true, false, 7, 0},
        {"CPU punch heavy: the rise", {}, 0, 1, true, false, 2, 0},
        {"CPU punch light: the punch", {}, 0, 0, true, false, 6, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what, .frames = 140};
        if (w.cpu_kind >= 0) {
            c.cpu_sp = SP_ROLLING;
            c.cpu_kind = static_cast<u8>(w.cpu_kind);
            c.cpu_strength = w.strength;
        } else {
            c.pad = motion({D, DF, F}, LP);
            c.pad.insert(c.pad.end(), w.pad.begin(), w.pad.end());
            c.pad.push_back(0);
        }
        c.setup = [&](PlayerWork* p) {
            if (w.close)
                close_by(p, 200.0f);
            else
                untouchable(p);
            if (w.guard) fh_script(1, {0x0400});
        };
        f32 bounce = 99.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const MoveRec& m = r.last();
            if (bounce == 99.0f && m.act == ACT_SPECIAL && m.rb[2] == 4)
                bounce = p->face ? m.spd[0] : -m.spd[0];
        };
        const MoveRecorder r = run_move_case(0x20, c);
        const std::vector<u8> ph = phases(r, ACT_SPECIAL);
        ASSERT_GE(ph.size(), 2u);
        EXPECT_EQ(ph[0], 1) << "rolled";
        EXPECT_EQ(ph[1], w.phase);
        if (w.phase == 4) {
            EXPECT_EQ(bounce, w.bounce_x);
        }
        EXPECT_EQ(r.last().act, ACT_STAND);
    }
}

// A roll whose every frame is flagged still ends: the animation's end counts as a frame
// without the flag, and 30 of those end it.
TEST(Pl20Specials, AFlaggedRollStillEnds)
{
    MoveCase c{.what = "flagged", .frames = 600, .setup = started(SP_ROLLING)};
    c.setup = [](PlayerWork* p) {
        untouchable(p);
        started(SP_ROLLING)(p);
    };
    c.data = [](MoveData& m) { m.anim(S, PL20_SP_ROLL, {fr1(2)}); };
    const MoveRecorder r = run_move_case(0x20, c);
    EXPECT_EQ(phases(r, ACT_SPECIAL), (std::vector<u8>{1, 5}));
    EXPECT_EQ(r.last().act, ACT_STAND);
}

namespace {
// The fighter's grabbers in a record, of a variant.
const MoveObj* grabber(const MoveRec& m, u8 variant)
{
    for (const MoveObj& o : m.objs)
        if (o.obj_id == OBJ_ID && o.list == 1 && o.param == variant && o.anim_set != S) return &o;
    return nullptr;
}
int grabbers(const MoveRec& m)
{
    int n = 0;
    for (const MoveObj& o : m.objs) n += o.obj_id == OBJ_ID && o.list == 1;
    return n;
}
// The help hyper from its command, with free records left to work_get at its wait's flag.
MoveCase help_case(const char* what, u32 frames, s16 free = -1)
{
    MoveCase c{.what = what, .pad = motion({D, DB, B}, LK | HK), .frames = frames};
    c.setup = [](PlayerWork*) { vs_sys_work.gauge_lv[0] = 3; };
    if (free >= 0)
        c.each = [free, done = false](PlayerWork*, const MoveRecorder& r) mutable {
            if (done || r.last().act != ACT_HYPER || r.last().rb[3] != 1) return;
            done = true;
            fill_pool(free);
        };
    return c;
}
} // namespace

// The help hyper needs more than 3 free records at its wait's flag: with 3 it ends there,
// unpaid and without figures; with 4 it makes all four and pays a level.
TEST(Pl20Help, TheFiguresNeedFourFreeRecords)
{
    for (s16 free : {3, 4}) {
        SCOPED_TRACE(free);
        MoveCase c = help_case("help", 40, free);
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            untouchable(p);
        };
        const MoveRecorder r = run_move_case(0x20, c);
        int figures = 0;
        for (const MoveRec& m : r.recs()) figures += m.made(OBJ_ID, 1);
        EXPECT_EQ(figures, free == 4 ? 4 : 0);
        EXPECT_EQ(vs_sys_work.gauge_lv[0], free == 4 ? 2 : 3) << "paid only with its figures";
        if (free == 3) {
            EXPECT_EQ(phases(r, ACT_HYPER, 3), (std::vector<u8>{1})) << "ended at the flag";
            EXPECT_EQ(r.last().act, ACT_STAND);
        }
    }
}

// The main grabber leaps from behind the fighter toward the opponent (a 32nd of the way a
// frame) and grabs it on contact; the companions come in only then. A contact the grab
// refuses (a boss form) is a miss: the companions end at once, unseen, and the fighter waits
// for the grabber to leave.
// A target high in the air is passed under (the fall is at least the common gravity) and
// missed.
TEST(Pl20Help, TheMainGrabbersArcAndItsCompanions)
{
    struct Row {
        const char* what;
        u8 foe;
        f32 foe_y; // over the floor, held there
        u8 report; // local byte 8 once the flight is over
    } rows[] = {
        {"a standing opponent: grabbed", 0x01, 0.0f, HELP_CAUGHT},
        {"a boss form: refused, missed", 0x18, 0.0f, HELP_MISSED},
        {"high in the air: passed under", 0x01, 330.0f, HELP_GONE},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c = help_case(w.what, 200);
        f32 x0 = 0.0f, step = 0.0f;
        int fly = 0;
        bool straight = true, companion_shown = false, companions_before = false;
        bool waited_on = false; // a companion still waiting after the miss was reported
        u8 report = HELP_NONE;
        c.setup = [&](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            close_by(p, 250.0f);
        };
        f32 foe_x = 0.0f, prev = 0.0f;
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == 1) foe_x = foe()->pos[0];
            foe()->pos[0] = foe_x;
            if (w.foe_y > 0.0f) {
                foe()->posture = 2;
                foe()->pos[1] = foe()->floor_y + w.foe_y;
                foe()->spd[1] = foe()->acc[1] = 0.0f;
            }
            const MoveRec& m = r.last();
            if (report == HELP_NONE) report = loc(m).help_catch;
            if (const MoveObj* g = grabber(m, GR_MAIN); g && g->rb[0] == 1 && g->rb[1] == 0) {
                if (step == 0.0f) {
                    x0 = prev = g->pos[0];
                    step = (foe_x - x0) / 32.0f;
                } else if (g->pos[0] != prev) { /* a frame it moved (none in the freeze) */
                    prev = g->pos[0];
                    fly++;
                    if (std::abs(g->pos[0] - (x0 + fly * step)) > 1e-2f) straight = false;
                }
            }
            for (u8 v : {GR_FRONT, GR_BACK, GR_ABOVE})
                if (const MoveObj* g = grabber(m, v)) {
                    if (g->shown) companion_shown = true;
                    if (g->shown && loc(m).help_catch != HELP_CAUGHT) companions_before = true;
                    if (g->rb[0] == 1 && g->rb[1] == 0 && r.recs().size() >= 2 &&
                        loc(r.recs()[r.recs().size() - 2]).help_catch == HELP_MISSED)
                        waited_on = true;
                }
            (void)p;
        };
        FightOpts fo;
        fo.chars[1] = w.foe;
        const MoveRecorder r = run_move_case(0x20, c, fo);
        EXPECT_EQ(report, w.report);
        EXPECT_GT(fly, 20);
        EXPECT_LE(fly, 32) << "met or passed within its 32 frames";
        EXPECT_TRUE(straight) << "a 32nd of the way to the opponent a frame";
        EXPECT_EQ(companion_shown, w.report == HELP_CAUGHT);
        EXPECT_FALSE(companions_before);
        EXPECT_FALSE(waited_on) << "the companions end on the frame the miss is reported";
        if (w.report != HELP_CAUGHT) {
            EXPECT_TRUE(played(r, H, PL20_HY_HELP)) << "no hold";
            EXPECT_FALSE(played(r, H, PL20_HY_HELP_HOLD));
            EXPECT_EQ(r.last().act, ACT_STAND);
            EXPECT_EQ(grabbers(r.last()), 0);
        }
    }
}

// The hold: 23 frames, then the blows every second frame for 60 frames and 4 more for every
// fifth mash press, 20 at most; then 24 frames to the throw with attack 40, and the figures
// leave.
TEST(Pl20Help, TheHoldTheBlowsAndTheMashBonus)
{
    // The frame the mash phase starts on.
    size_t mash_at = 0;
    {
        const MoveRecorder r = run_move_case(0x20, help_case("no mash", 200));
        for (size_t k = 0; k < r.recs().size() && !mash_at; k++)
            if (r.recs()[k].act == ACT_HYPER && r.recs()[k].rb[3] == 5) mash_at = k;
        ASSERT_GT(mash_at, 0u);
    }
    struct Row {
        const char* what;
        int presses;
        int mash; // frames of the mash phase
    } rows[] = {
        {"no mashing", 0, 60},
        {"ten presses: two bonuses", 10, 68},
        {"mashing on: capped at 20", 60, 80},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c = help_case(w.what, 400);
        c.pad.resize(mash_at + 1, 0);
        for (int k = 0; k < w.presses; k++) c.pad.insert(c.pad.end(), {LP, 0});
        c.setup = [](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 3;
            close_by(p, 250.0f);
            foe()->vital = 30000;
        };
        int blows = 0, hold = 0;
        bool thrown = false, blowing = false;
        s16 vital = 30000;
        c.each = [&](PlayerWork*, const MoveRecorder& r) {
            const MoveRec& m = r.last();
            if (m.act == ACT_HYPER && m.rb[3] == 5) blowing = true;
            if (blowing && foe()->vital < vital) blows++;
            if (m.act == ACT_HYPER && m.rb[3] == 6) blowing = false;
            vital = foe()->vital;
            if (m.act == ACT_HYPER && m.rb[3] == 4) hold++;
            thrown = thrown || (foe()->atck_no == PL20_ATCK_HELP_THROW && foe()->throw_kind == 1);
        };
        const MoveRecorder r = run_move_case(0x20, c);
        int mash = 0, last = 0;
        for (const MoveRec& m : r.recs()) {
            mash += m.act == ACT_HYPER && m.rb[3] == 5;
            last += m.act == ACT_HYPER && m.rb[3] == 6;
        }
        EXPECT_EQ(hold, 23);
        EXPECT_EQ(mash, w.mash);
        EXPECT_EQ(last, 24);
        EXPECT_EQ(blows, w.mash / 2) << "a blow every second frame of the mash";
        EXPECT_TRUE(thrown);
        EXPECT_EQ(r.last().act, ACT_STAND);
        EXPECT_EQ(grabbers(r.last()), 0) << "the figures left";
    }
}

namespace {
// A fight of 0x20 (side 0's point) against a standing opponent who takes no hit; null when
// main RAM cannot be mapped.
PlayerWork* fight()
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x20;
    if (!fh_start(o)) return nullptr;
    foe()->strike_safe = 255;
    return &pl_work[0];
}
// The wave's records on list 1, in list order (the pieces before their lead).
std::vector<Work*> wave_of(const PlayerWork* p)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[1]; wk; wk = wk->next)
        if (wk->owner.get() == static_cast<const Work*>(p) && wk->obj_id == OBJ_ID &&
            wk->param >= SH_WAVE && !chr_obj_ended(wk))
            v.push_back(wk);
    return v;
}
Work* lead_of(const std::vector<Work*>& v)
{
    for (Work* wk : v)
        if (wk->param == SH_WAVE) return wk;
    return nullptr;
}
// A record of the wave attacking this frame.
Work* attacking(const std::vector<Work*>& v)
{
    for (Work* wk : v)
        if (wk->hit_class[0] == 0x42 && wk->routine_no[1] == 0) return wk;
    return nullptr;
}
} // namespace

// The wave's rows: the lead lays 21 and 20 pieces behind the screen's rear edge, 64 design
// units apart and indexed in order, and stays behind the last; with the pool short the row
// closes up and the lead stands behind the last piece it got.
TEST(Pl20Wave, ItsRowsAndAShortPool)
{
    for (s16 free : {-1, 11}) {
        SCOPED_TRACE(free);
        PlayerWork* p = fight();
        ASSERT_NE(p, nullptr);
        p->face = 1;
        p->facing = 1;
        ASSERT_NE(shl20_00_set(p, SH_WAVE), nullptr);
        if (free >= 0) fill_pool(free);
        fh_frame(); /* the lead lays its rows */
        fh_frame(); /* the pieces' set-up; the lead's first step */
        const std::vector<Work*> v = wave_of(p);
        const Work* lead = lead_of(v);
        ASSERT_NE(lead, nullptr);
        EXPECT_EQ(v.back(), lead) << "the pieces move before their lead";
        const int want = free < 0 ? 41 : 11;
        ASSERT_EQ(static_cast<int>(v.size()), want + 1);
        const f32 rear = scr_work.eye[0] - 320.0f;
        for (u8 row : {u8(SH_WAVE_PIECE), u8(SH_WAVE2_PIECE)}) {
            std::vector<const Work*> pieces;
            for (const Work* wk : v)
                if (wk->param == row) pieces.push_back(wk);
            if (row == SH_WAVE2_PIECE && free >= 0) {
                EXPECT_TRUE(pieces.empty());
                continue;
            }
            for (size_t k = 0; k < pieces.size(); k++) {
                const Work* wk = pieces[k];
                EXPECT_EQ(wk->param2, k);
                const f32 start = row == SH_WAVE_PIECE ? 53.333332f : 1226.6666f;
                EXPECT_NEAR(wk->pos[0], rear - start - 106.666664f * k, 1e-2f);
                EXPECT_EQ(wk->anim_no, (row == SH_WAVE_PIECE ? PL20_OB_WAVE : PL20_OB_WAVE2) + k);
            }
        }
        const f32 behind = free < 0 ? rear - 1226.6666f - 106.666664f * 20
                                    : rear - 1226.6666f; /* the second row got none */
        EXPECT_NEAR(lead->pos[0], behind + 40.0f, 1e-2f) << "one step on";
        EXPECT_EQ(lead->anim_no, PL20_OB_WAVE + 20);
    }
}

// The budget against a real opponent in the wave's way: the first 8 connections with attack 83,
// the 9th and 10th with 94, each stopping the attacks for 8 frames; then none connects again.
TEST(Pl20Wave, TenBlowsInAll)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    foe()->strike_safe = 0;
    foe()->vital = 30000;
    ASSERT_NE(shl20_00_set(p, SH_WAVE), nullptr);
    std::vector<u8> landed;
    std::vector<int> at;
    for (int f = 0; f < 200 && !wave_of(p).empty(); f++) {
        fh_frame();
        for (Work* wk : wave_of(p))
            if (wk->hit_flag) {
                landed.push_back(wk->atck_no);
                at.push_back(f);
            }
    }
    EXPECT_EQ(landed, (std::vector<u8>{83, 83, 83, 83, 83, 83, 83, 83, 94, 94}));
    /* A connection holds every record that moves after it in the frame that counts it; those
       before it (placed nearer the front) may still connect in that frame, and count too. */
    for (size_t k = 1; k < at.size(); k++)
        EXPECT_TRUE(at[k] - at[k - 1] == 1 || at[k] - at[k - 1] >= 9) << k;
}

// Connections of the lead and a piece in one frame count one budget step a frame: the pieces'
// at once, the lead's own in the next; two pieces in one frame count once.
TEST(Pl20Wave, OneBudgetStepAFrame)
{
    for (bool lead_too : {true, false}) {
        SCOPED_TRACE(lead_too ? "the lead and a piece" : "two pieces");
        PlayerWork* p = fight();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(shl20_00_set(p, SH_WAVE), nullptr);
        for (int f = 0; f < 3; f++) fh_frame(); /* the pieces set up and on their way */
        std::vector<Work*> v = wave_of(p);
        Work* lead = lead_of(v);
        ASSERT_NE(lead, nullptr);
        v[0]->hit_flag = HIT_RES_HIT;
        (lead_too ? lead : v[1])->hit_flag = HIT_RES_HIT;
        std::vector<s16> budget;
        for (int f = 0; f < 3; f++) {
            fh_frame();
            budget.push_back(lead->timer2);
        }
        EXPECT_EQ(budget, lead_too ? (std::vector<s16>{9, 8, 8}) : (std::vector<s16>{9, 9, 9}));
    }
}

// The owner out of normal control (hit) stops every record's attacks in that frame for good;
// the records still sweep across and end.
TEST(Pl20Wave, TheOwnerHitStopsAllAttacks)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(shl20_00_set(p, SH_WAVE), nullptr);
    for (int f = 0; f < 5; f++) fh_frame();
    ASSERT_NE(attacking(wave_of(p)), nullptr);
    p->routine_no[1] = 3;
    work_list_move(1); /* the objects' move of a frame the owner was struck in */
    p->routine_no[1] = 0;
    for (Work* wk : wave_of(p)) {
        EXPECT_EQ(wk->routine_no[1], 1);
        EXPECT_EQ(wk->hit_class[0], 0);
    }
    int frames = 0;
    for (; frames < 300 && !wave_of(p).empty(); frames++) {
        fh_frame();
        EXPECT_EQ(attacking(wave_of(p)), nullptr);
    }
    EXPECT_LT(frames, 300) << "they swept on and ended";
}

// A lead freed before its pieces (its record taken again by another) leaves them no budget:
// they attack no more, in the opponent's way too, and never touch the stranger's words.
TEST(Pl20Wave, APieceWhoseLeadIsGoneAttacksNoMore)
{
    PlayerWork* p = fight();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(shl20_00_set(p, SH_WAVE), nullptr);
    for (int f = 0; f < 3; f++) fh_frame();
    Work* lead = lead_of(wave_of(p));
    ASSERT_NE(lead, nullptr);
    work_free(lead);
    Work* stranger = nullptr;
    while (Work* wk = work_get2(nullptr, 13, 1)) {
        wk->routine = idle;
        if (wk == lead) {
            stranger = wk;
            break;
        }
    }
    ASSERT_EQ(stranger, lead) << "the record taken again";
    for (s32& w : stranger->lw) w = 0;
    foe()->strike_safe = 0;
    for (int f = 0; f < 200 && !wave_of(p).empty(); f++) {
        fh_frame();
        EXPECT_EQ(attacking(wave_of(p)), nullptr);
    }
    EXPECT_TRUE(wave_of(p).empty());
    for (s32 w : stranger->lw) EXPECT_EQ(w, 0);
}

// A CPU's strength is its script's byte: the spike's three rows and the ball's four take it,
// a byte past them the first row (the light spike); the dive, the roll and the sand read any
// other byte as light.
TEST(Pl20Specials, TheCpusStrengthByte)
{
    struct Row {
        u8 sp, strength;
        u8 no;    // the move's first animation
        u8 atck;  // its first attack
        f32 ball; // the ball's launch speed up (the spike), 0 none
    } rows[] = {
        {SP_SPIKE, 0, PL20_SP_SPIKE, 68, 5.357142f},
        {SP_SPIKE, 1, PL20_SP_SPIKE + 1, 69, 7.5f},
        {SP_SPIKE, 2, PL20_SP_SPIKE + 2, 68, 8.571428f},
        {SP_SPIKE, 3, PL20_SP_SPIKE, 68, 16.071428f},
        {SP_SPIKE, 200, PL20_SP_SPIKE, 68, 5.357142f},
        {SP_DELTA, 2, PL20_SP_DELTA, 48, 0.0f},
        {SP_ROLLING, 7, PL20_SP_ROLL, 56, 0.0f},
        {SP_SAND, 2, PL20_SP_SAND, 92, 0.0f},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(::testing::Message() << int(w.sp) << " at " << int(w.strength));
        MoveCase c{.what = "cpu", .cpu_sp = w.sp, .cpu_strength = w.strength, .frames = 3};
        c.setup = untouchable;
        const MoveRecorder r = run_move_case(0x20, c);
        const int k = r.first_act(ACT_SPECIAL);
        ASSERT_GE(k, 0);
        EXPECT_EQ(r.recs()[k].anim_no, w.no);
        EXPECT_EQ(r.recs()[k].atck_no, w.atck);
        if (w.ball == 0.0f) continue;
        const MoveObj* ball = nullptr;
        for (const MoveObj& o : r.recs()[k].objs)
            if (o.obj_id == OBJ_ID && o.list == 1 && o.param == SH_BALL) ball = &o;
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->spd[1], w.ball);
    }
}

// The spike's ball not struck: once the owner's animation changes it drops, bounces at half
// its landing speed and blinks out over 64 frames; with every frame of its bounce flagged it
// still leaves the floor and ends.
TEST(Pl20Specials, TheBallBouncesAndBlinksOut)
{
    for (bool flagged : {false, true}) {
        SCOPED_TRACE(flagged ? "a bounce flagged on every frame" : "the data as built");
        FightOpts o;
        o.draw = false;
        o.chars[0] = 0x20;
        if (flagged)
            o.data = [](u8 chr, PlDatOpts& d) {
                if (chr != 0x20) return;
                MoveData m = move_data_of(0x20);
                m.anim(PL20_SET_OBJ, PL20_OB_BALL_BOUND, {fr1(3)});
                move_data_apply(m, &d);
            };
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        foe()->strike_safe = 255;
        p->face = 1;
        p->facing = 1;
        p->pos[0] = scr_work.eye[0] - 280.0f;
        p->sw_lv = 3; /* the slow high toss, so that it stays on the screen */
        Work* ball = shl20_00_set(p, SH_BALL);
        ASSERT_NE(ball, nullptr);
        const u16 gen = work_gen[ball - work_buff];
        fh_frame();
        fh_frame();
        ASSERT_EQ(ball->routine_no[1], 0) << "flying";
        pl_char_set(p, PL20_SET_CMD, PL20_CMD_TAUNT); /* the spike is over */
        f32 landing = 0.0f, bounce = 0.0f;
        int vanish = 0, frames = 0;
        for (; frames < 300 && work_gen[ball - work_buff] == gen && !chr_obj_ended(ball);
             frames++) {
            const f32 spd = ball->spd[1];
            const u8 rb1 = ball->routine_no[1];
            fh_frame();
            if (rb1 == 2 && ball->routine_no[1] == 3) {
                landing = spd;
                bounce = ball->spd[1];
            }
            if (ball->routine_no[1] == 3) vanish++;
        }
        EXPECT_LT(frames, 300) << "it ended";
        EXPECT_LT(landing, 0.0f);
        EXPECT_FLOAT_EQ(bounce, landing * -0.5f) << "the first bounce at half speed";
        EXPECT_EQ(vanish, 65) << "the bounce's frame and 64 of blinking, the last its end";
    }
}

// The grabbing roll's rising hits move the fighter by the rows its flags 1 and 2 name; a flag
// past the two rows moves it not at all.
TEST(Pl20Hypers, TheDancingJumpsSteps)
{
    struct Row {
        u8 flag;
        f32 back, up;
    } rows[] = {
        {1, 6.6666665f, 42.857143f}, {2, 0.0f, 81.42857f}, {3, 0.0f, 0.0f}, {200, 0.0f, 0.0f}};
    for (const Row& w : rows) {
        SCOPED_TRACE(int(w.flag));
        MoveCase c{.what = "jump", .frames = 1};
        c.data = [&](MoveData& m) {
            m.anim(H, 40, {fr(1), fr(10)});
            m.find(H, 40)->frames[1].flag = w.flag;
        };
        f32 x0 = 0.0f, y0 = 0.0f;
        c.setup = [&](PlayerWork* p) {
            started(SP_DANCING)(p);
            p->routine_no[2] = 5;
            p->posture = 2;
            p->face = 1;
            p->pos[1] = p->floor_y + 200.0f;
            p->spd[0] = p->acc[0] = p->acc[1] = 0.0f;
            p->spd[1] = 5.0f;
            pl_char_set(p, H, 40);
            x0 = p->pos[0];
            y0 = p->pos[1];
            untouchable(p);
        };
        const MoveRecorder r = run_move_case(0x20, c);
        EXPECT_NEAR(r.recs()[0].pos[0], x0 - w.back, 1e-3f);
        EXPECT_NEAR(r.recs()[0].pos[1], y0 + 5.0f + w.up, 1e-3f);
    }
}

} // namespace home
