// Character 0x05 on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the overlapping motions, the shield barring the hyper commands but not the
// delayed ones, the stand-by soldier's call and order, one bird at a time, the charges, the
// air rule), then the dash cut's after-image count, the air rush's re-arms, the heavy
// standing steps, the slide, the teleport's edges and the local area's re-initialisation, by
// case tables; and what the air rush's touch stops on (only an armoured fighter, never a shot).
#include "game/chars/common/chr_move.h"
#include "game/chars/g00/pl05.h"
#include "game/chars/g00/pl09.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_tbl.h"
#include "game/scr.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace home {
namespace {
using namespace pl05;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// A motion: each lever held two frames, the button pressed with the last one; then nothing.
std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
constexpr u32 AT3 = 5; // the press of a three-lever motion
// A charge: back held for frames, forward alone a frame, then with the button (pressed on
// frame frames + 1).
std::vector<u16> charge(u32 frames, u16 button)
{
    std::vector<u16> w(frames, B);
    w.push_back(F);
    w.push_back(F | button);
    w.push_back(0);
    return w;
}
std::function<void(PlayerWork*)> with(u8 gauge, u8 shield = 0, u8 standby = 0, u8 fire = 0,
                                      u8 bird = 0)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = gauge;
        Local* l = local(p);
        l->shield = shield;
        l->standby = standby;
        l->fire = fire;
        l->bird = bird;
    };
}
// In the air at height y, still, in a normal or a super jump; the air special already used
// when used.
std::function<void(PlayerWork*)> airborne(f32 y, bool super = false, bool used = false,
                                          u8 standby = 0)
{
    return [=](PlayerWork* p) {
        pl_act_set(p, super ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
        p->posture = 2;
        p->pos[1] = y;
        p->spd[1] = 0.0f;
        p->acc[1] = 0.0f;
        p->air_atck = 0x11;
        p->sjump = super ? 1 : 0;
        p->air_act_used = used ? 1 : 0;
        local(p)->standby = standby;
        pl_char_set(p, 1, 9);
    };
}
} // namespace

// The commands in their check order, from the pad.
TEST(Pl05Commands, FromThePad)
{
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and punch: the dash cut",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_MURAKUMO,
         .sw_lv = 0},
        {.what = "the same with both punches and a level: the shield hyper first",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_OUROBOROS,
         .setup = with(1)},
        {.what = "both punches without gauge: the dash cut",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_MURAKUMO,
         .setup = with(0)},
        {.what = "both punches while the shield is out: the dash cut",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_MURAKUMO,
         .setup = with(1, 1)},
        {.what = "forward, down, down-forward and punch: the uppercut",
         .pad = motion({F, D, DF}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_GRAM,
         .sw_lv = 1},
        {.what = "the same with both punches and a level: the running grab",
         .pad = motion({F, D, DF}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_RAGNAROK,
         .setup = with(1)},
        {.what = "the running grab while the shield is out: the uppercut",
         .pad = motion({F, D, DF}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_GRAM,
         .setup = with(1, 1)},
        {.what = "forward, down, down-forward and kick: the crouching uppercut",
         .pad = motion({F, D, DF}, LK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_LGRAM},
        {.what = "quarter circle forward and kick: the soldiers",
         .pad = motion({D, DF, F}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_FORMATION_A,
         .sw_lv = 1},
        {.what = "both kicks and a level: the soldier waves",
         .pad = motion({D, DF, F}, LK | HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_LEGION,
         .setup = with(1)},
        {.what = "quarter circle back and kick: the leap and dive, under the hyper action",
         .pad = motion({D, DB, B}, LK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_VAJRA},
        {.what = "quarter circle back and punch: the wall cling",
         .pad = motion({D, DB, B}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_KABE},
        {.what = "back, down, down-back and a kick: the teleport",
         .pad = motion({B, D, DB}, HK),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_WARP,
         .sw_lv = 1},
        {.what = "quarter circle forward and kick in the air: the air rush",
         .pad = motion({D, DF, F}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_JEXCALIBUR,
         .sw_lv = 1,
         .setup = airborne(300.0f)},
        {.what = "a normal jump's air special used: no air rush",
         .pad = motion({D, DF, F}, HK),
         .at = AT3,
         .sp_no = 0xEE,
         .setup =
             [](PlayerWork* p) {
                 airborne(300.0f, false, true)(p);
                 p->sp_no = 0xEE;
             }},
        {.what = "a super jump repeats it",
         .pad = motion({D, DF, F}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_JEXCALIBUR,
         .setup = airborne(300.0f, true, true)},
        {.what = "forward, down, down-forward and punch in the air: the air uppercut",
         .pad = motion({F, D, DF}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_JGRAM,
         .setup = airborne(300.0f)},
        {.what = "back held 32 frames, forward and punch: the stand-by soldier",
         .pad = charge(32, LP),
         .at = 33,
         .act = ACT_SPECIAL,
         .sp_no = SP_FORMATION_B},
        {.what = "back held 31 frames: no charge",
         .pad = charge(31, LP),
         .at = 32,
         .act = ACT_NML_ATCK},
        {.what = "a soldier stands by: the order to fire",
         .pad = charge(32, LP),
         .at = 33,
         .act = ACT_SPECIAL,
         .sp_no = SP_FORMATION_B_SHOT,
         .setup = with(0, 0, 0xFF)},
        {.what = "an order pending: refused",
         .pad = charge(32, LP),
         .at = 33,
         .act = ACT_NML_ATCK,
         .setup = with(0, 0, 0xFF, 1)},
        {.what = "back held 32 frames, forward and kick: the bird",
         .pad = charge(32, HK),
         .at = 33,
         .act = ACT_SPECIAL,
         .sp_no = SP_FORMATION_C,
         .sw_lv = 1},
        {.what = "a bird out: no second",
         .pad = charge(32, HK),
         .at = 33,
         .act = ACT_NML_ATCK,
         .setup = with(0, 0, 0, 0, 1)},
    };
    run_move_cases(0x05, cases);
}

// The order to fire in the air needs the soldier standing by; without it the chain goes on.
TEST(Pl05Commands, OrderInTheAir)
{
    // The charge's back is held on the floor, the forward and punch come in the air.
    auto jump_then = [](u8 standby) {
        return [standby](PlayerWork* p, const MoveRecorder& r) {
            if (r.recs().size() == 32) airborne(300.0f, false, false, standby)(p);
        };
    };
    const std::vector<MoveCase> cases = {
        {.what = "standing by: the order",
         .pad = charge(32, LP),
         .at = 33,
         .act = ACT_SPECIAL,
         .sp_no = SP_FORMATION_B_SHOT,
         .each = jump_then(0xFF)},
        {.what = "none: no special",
         .pad = charge(32, LP),
         .at = 33,
         .sp_no = 0xEE,
         .setup = [](PlayerWork* p) { p->sp_no = 0xEE; },
         .each = jump_then(0)},
    };
    run_move_cases(0x05, cases);
}

// The CPU asks by move number: each special, hyper and the taunt starts.
TEST(Pl05Commands, FromTheCpu)
{
    struct Row {
        u8 sp, strength, kind, gauge;
        bool air;
        u8 act;
    } rows[] = {
        {SP_MURAKUMO, 1, 0, 0, false, ACT_SPECIAL},
        {SP_WARP, 0, 1, 0, false, ACT_HYPER},
        {SP_OUROBOROS, 0, 0, 1, false, ACT_HYPER},
        {SP_GRAM, 1, 0, 0, false, ACT_SPECIAL},
        {SP_LGRAM, 0, 1, 0, false, ACT_SPECIAL},
        {SP_JGRAM, 0, 0, 0, true, ACT_SPECIAL},
        {SP_KABE, 0, 0, 0, false, ACT_SPECIAL},
        {SP_FORMATION_A, 0, 1, 0, false, ACT_SPECIAL},
        {SP_LEGION, 0, 1, 1, false, ACT_HYPER},
        {SP_JEXCALIBUR, 1, 1, 0, true, ACT_SPECIAL},
        {SP_RAGNAROK, 0, 0, 1, false, ACT_HYPER},
        {SP_VAJRA, 1, 1, 0, false, ACT_HYPER},
        {SP_FORMATION_C, 0, 1, 0, false, ACT_SPECIAL},
        {SP_FORMATION_B, 0, 0, 0, false, ACT_SPECIAL},
        {SP_CHOUHATSU, 0, 0, 0, false, ACT_SPECIAL},
    };
    std::vector<MoveCase> cases;
    for (const Row& w : rows)
        cases.push_back({.what = "move " + std::to_string(w.sp),
                         .cpu_sp = w.sp,
                         .cpu_strength = w.strength,
                         .cpu_kind = w.kind,
                         .cpu_air = w.air,
                         .frames = 40,
                         .setup = with(w.gauge),
                         .check = [w](const MoveRecorder& r) {
                             const int k = r.first_act(w.act);
                             ASSERT_GE(k, 0);
                             EXPECT_EQ(r.recs()[k].sp_no, w.sp);
                         }});
    run_move_cases(0x05, cases);
}

// The first formation starts with the vertical speed it had; the second clears it.
TEST(Pl05Commands, TheFirstFormationKeepsItsVerticalSpeed)
{
    FightOpts o;
    o.chars[0] = 0x05;
    for (u8 sp : {SP_FORMATION_A, SP_FORMATION_B}) {
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        act_st_set(p, ACT_SPECIAL);
        p->sp_no = sp;
        p->routine_no[2] = p->routine_no[3] = 0;
        p->spd[1] = 2.5f;
        p->acc[1] = -0.5f;
        pl_tbl_call(p, PLT_SP_ATCK);
        EXPECT_EQ(p->routine_no[2], 1) << int(sp);
        EXPECT_FLOAT_EQ(p->spd[1], sp == SP_FORMATION_A ? 2.5f : 0.0f) << int(sp);
        EXPECT_FLOAT_EQ(p->acc[1], sp == SP_FORMATION_A ? -0.5f : 0.0f) << int(sp);
    }
}

// The delayed hyper, asked of the partner in slot 2: the shield bars only its own hyper.
TEST(Pl05Delay, ShieldBarsOnlyItsOwn)
{
    struct Row {
        const char* what;
        std::vector<u16> words;
        u8 gauge, shield;
        int want;
    } rows[] = {
        {"the running grab under the shield", motion({F, D, DF}, LP | HP, 0), 1, 1, SP_RAGNAROK},
        {"the soldier waves under the shield", motion({D, DF, F}, LK | HK, 0), 1, 1, SP_LEGION},
        {"the shield under the shield", motion({D, DF, F}, LP | HP, 0), 1, 1, -1},
        {"the shield without it", motion({D, DF, F}, LP | HP, 0), 1, 0, SP_OUROBOROS},
        {"no gauge", motion({F, D, DF}, LP | HP, 0), 0, 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        FightOpts o;
        o.chars[2] = 0x05;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* q = &pl_work[2];
        vs_sys_work.gauge_lv[0] = w.gauge;
        local(q)->shield = w.shield;
        q->sp_no_keep = 0xEE;
        PlayerWork* got = nullptr;
        u16 old = 0;
        for (u16 word : w.words) {
            q->sw_old = q->sw_now;
            q->sw_mold = q->sw_mnow;
            q->sw_now = q->sw_mnow = word;
            q->sw_new = q->sw_mnew = static_cast<u16>(word & ~old);
            old = word;
            if (PlayerWork* r = pl_tbl_call_pl(q, PLT_DELAY_CK)) got = r;
        }
        EXPECT_EQ(got != nullptr, w.want >= 0);
        if (w.want >= 0) {
            EXPECT_EQ(q->sp_no_keep, w.want);
        }
    }
}
// The moves' own steps, each by what it leaves in the record.
TEST(Pl05Moves, Steps)
{
    auto first_phase = [](const MoveRecorder& r, u8 act, u8 phase) {
        for (size_t k = 0; k < r.recs().size(); k++)
            if (r.recs()[k].act == act && r.recs()[k].rb[2] == phase) return static_cast<int>(k);
        return -1;
    };
    auto fwd_dx = [](const MoveRec& a, const MoveRec& b) {
        return a.face ? b.pos[0] - a.pos[0] : a.pos[0] - b.pos[0];
    };
    const std::vector<MoveCase> cases = {
        {.what = "the light dash cut's one dash frame makes the after-image at once",
         .pad = motion({D, DF, F}, LP),
         .frames = 30,
         .check =
             [=](const MoveRecorder& r) {
                 const int k = first_phase(r, ACT_SPECIAL, 2);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].local[6], 8);
             }},
        {.what = "the heavy one's twelve: images on the first and the tenth, then two down",
         .pad = motion({D, DF, F}, HP),
         .frames = 40,
         .check =
             [=](const MoveRecorder& r) {
                 const int k = first_phase(r, ACT_SPECIAL, 2);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].local[6], 6);
             }},
        {.what = "the air rush re-arms five times of eight signals",
         .pad = motion({D, DF, F}, HP),
         .frames = 60,
         .setup = airborne(400.0f),
         .check =
             [](const MoveRecorder& r) {
                 int downs = 0;
                 for (size_t k = 1; k < r.recs().size(); k++) {
                     const u8 a = r.recs()[k - 1].local[5], b = r.recs()[k].local[5];
                     if (r.recs()[k].sp_no == SP_JEXCALIBUR && b + 1 == a) downs++;
                     EXPECT_LE(b, 5) << "frame " << k;
                 }
                 EXPECT_EQ(downs, 5);
             },
         .data =
             [](MoveData& m) {
                 MoveAnim* a = m.find(PL05_SET_SPEC, PL05_SP_JEX_PUNCH + 2);
                 for (MoveFrame& f : a->frames) f.time = 1;
             }},
        {.what = "the heavy standing punch steps 3 and -1 times 5/3 on its flags",
         .pad = {HP, 0},
         .frames = 20,
         .check =
             [=](const MoveRecorder& r) {
                 const int k = r.first_act(ACT_NML_ATCK);
                 ASSERT_GE(k, 0);
                 int e = k;
                 while (e + 1 < static_cast<int>(r.recs().size()) &&
                        r.recs()[e + 1].act == ACT_NML_ATCK)
                     e++;
                 EXPECT_NEAR(fwd_dx(r.recs()[0], r.recs()[e]), 2.0f * 1.6666666f, 0.01f);
             }},
        {.what = "the heavy crouching kick with forward: the slide, 32 frames, then its end",
         .pad = {DF | HK, DF},
         .frames = 50,
         .check =
             [=](const MoveRecorder& r) {
                 const int k = r.first_act(ACT_NML_ATCK);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].anim_set, PL05_SET_CROUCH_K);
                 EXPECT_EQ(r.recs()[k].anim_no, PL05_CK_SLIDE);
                 EXPECT_EQ(r.recs()[k].gain_class, 1) << "the medium gauge class";
                 int end = -1;
                 for (size_t i = k; i < r.recs().size(); i++)
                     if (r.recs()[i].anim_no == PL05_CK_SLIDE_END) {
                         end = static_cast<int>(i);
                         break;
                     }
                 ASSERT_GE(end, 0);
                 EXPECT_NEAR(end - k, 32, 1);
             },
         .data =
             [](MoveData& m) {
                 for (MoveFrame& f : m.find(PL05_SET_CROUCH_K, PL05_CK_SLIDE)->frames) f.hit = 0;
             }},
        {.what = "the heavy crouching kick alone: no slide, the medium gauge class",
         .pad = {D | HK, D},
         .frames = 10,
         .check =
             [](const MoveRecorder& r) {
                 const int k = r.first_act(ACT_NML_ATCK);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].anim_no, 2);
                 EXPECT_EQ(r.recs()[k].gain_class, 1);
             }},
        {.what = "the heavy crouching punch: its strength's gauge class",
         .pad = {D | HP, D},
         .frames = 10,
         .check =
             [](const MoveRecorder& r) {
                 const int k = r.first_act(ACT_NML_ATCK);
                 ASSERT_GE(k, 0);
                 EXPECT_EQ(r.recs()[k].gain_class, 2);
             }},
        {.what = "a light teleport ends left of where both stood",
         .cpu_sp = SP_WARP,
         .cpu_kind = 1,
         .frames = 60,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_LT(r.last().pos[0], r.recs()[0].pos[0]);
                 EXPECT_LT(r.last().pos[0], pl_work[1].pos[0]);
             }},
        {.what = "a heavy teleport ends right of them",
         .cpu_sp = SP_WARP,
         .cpu_strength = 1,
         .cpu_kind = 1,
         .frames = 60,
         .check =
             [](const MoveRecorder& r) {
                 EXPECT_GT(r.last().pos[0], r.recs()[0].pos[0]);
                 EXPECT_GT(r.last().pos[0], pl_work[1].pos[0]);
             }},
        {.what = "the order to fire requests a shot on its unflagged frame",
         .cpu_sp = SP_FORMATION_B,
         .frames = 30,
         .setup = with(0, 0, 0xFF),
         .check =
             [](const MoveRecorder& r) {
                 bool fired = false;
                 for (const MoveRec& m : r.recs()) fired |= m.local[2] == 1;
                 EXPECT_TRUE(fired);
             }},
    };
    run_move_cases(0x05, cases);
}

// The slide lays its dust on every third frame of the clock while its frames give no flag:
// about a third of its 32 frames, whichever frame it starts on.
TEST(Pl05Moves, TheSlideLaysDustEveryThirdFrame)
{
    for (int delay = 0; delay < 3; delay++) {
        static std::vector<std::pair<const Work*, u16>> seen;
        static int puffs;
        seen.clear();
        puffs = 0;
        std::vector<u16> pad(static_cast<size_t>(delay), 0);
        pad.insert(pad.end(), {DF | HK, DF});
        MoveCase c{.what = "the slide",
                   .pad = pad,
                   .frames = 50,
                   .data =
                       [](MoveData& m) {
                           for (MoveFrame& f : m.find(PL05_SET_CROUCH_K, PL05_CK_SLIDE)->frames)
                               f.flag = 0, f.hit = 0;
                       },
                   .each =
                       [](PlayerWork* p, const MoveRecorder&) {
                           for (const Work* w = work_top[7]; w; w = w->next) {
                               if (w->disp_flags != 0x11 || w->scale[0] != 1.0f ||
                                   w->scale[2] != 0.0f)
                                   continue;
                               const std::pair<const Work*, u16> id{w, work_gen[w - work_buff]};
                               if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
                               seen.push_back(id);
                               if (p->anim_no == PL05_CK_SLIDE || p->anim_no == PL05_CK_SLIDE_END)
                                   puffs++;
                           }
                       }};
        run_move_case(0x05, c);
        EXPECT_GE(puffs, 10) << "start delayed " << delay;
        EXPECT_LE(puffs, 11) << "start delayed " << delay;
    }
}

// What the air rush's attack touches decides whether it goes on. A fighter under armour ends
// it at once (the fall); a fighter without armour takes a clean hit and the rush goes on. A shot
// (character 0x09's ice block, on the other side) is never armoured, whether or not its owner
// is and whatever lies where a fighter's armour byte would be (past the shot's record, in the
// next one): the rush goes on, re-arms on its next signals and ends as after a clean hit.
TEST(Pl05Rush, OnlyAnArmouredFighterStopsIt)
{
    enum { RUSH = 2, FALL = 3, LAND = 4 }; /* the rush's phases (routine byte 2) */
    struct Row {
        const char* what;
        bool shot;   // the ice block is put in the rush's way, else the opponent
        bool armour; // the opponent is under armour
        bool falls;
    };
    const Row rows[] = {
        {"a fighter without armour: a clean hit, the rush goes on", false, false, false},
        {"a fighter under armour: the rush falls at once", false, true, true},
        {"a shot: never armoured, the rush goes on", true, false, false},
        {"the shot of a fighter under armour: the rush still goes on", true, true, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        Work* target = nullptr;
        u16 gen = 0;
        int touch = -1;
        const Work* touched = nullptr;
        MoveCase c{.what = w.what, .pad = motion({D, DF, F}, HP), .frames = 150};
        c.setup = [&](PlayerWork* p) {
            airborne(400.0f)(p);
            PlayerWork* o = &pl_work[1];
            if (w.shot) {
                o->strike_safe = 0xFF; /* only the shot can be touched */
                target = pl09::shl09_02_set(o, 0);
                if (target) gen = work_gen[target - work_buff];
            } else {
                target = o;
            }
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            ASSERT_NE(target, nullptr);
            if (w.armour) pl_work[1].armor |= 0x80;
            const bool live = !w.shot || work_gen[target - work_buff] == gen;
            if (w.shot && live) {
                target->hit_class[0] = 0; /* the block strikes nobody */
                if (target->routine_no[0] == 1 && target->routine_no[1] == 0)
                    target->timer2 = 1; /* it falls, open to a touch, at once */
                /* A fighter's armour byte, read on the shot, would lie in the next record. */
                ASSERT_LT(static_cast<size_t>(target - work_buff) + 1, size_t{WORK_MAX});
                reinterpret_cast<u8*>(target)[offsetof(PlayerWork, armor)] = 0xFF;
            }
            const MoveRec& m = r.last();
            if (touch < 0 && p->hit_flag) {
                touch = static_cast<int>(r.recs().size()) - 1;
                touched = hit_w(p)->hit_wk;
            }
            /* At the rush's fist on the next frame (its box 40 design units ahead at the
               torso's height; the block's box is centred), once the rush has re-armed on its
               first signal, so that the touch comes between two signals; till then the block
               waits high above, so that it never lands. */
            if (touch >= 0 || !live) return;
            const bool rushing = m.sp_no == SP_JEXCALIBUR && m.rb[2] == RUSH && m.local[5] < 5;
            if (!rushing && !w.shot) return;
            target->pos[0] = p->pos[0] + p->spd[0] + chr_fwd(p, 40.0f * 1.6666666f);
            target->pos[1] = p->pos[1] + p->spd[1] + (w.shot ? 55.0f * 2.142857f : 0.0f);
            if (!rushing) target->pos[1] += 400.0f;
            for (int k = 0; k < 2; k++) target->spd[k] = target->acc[k] = 0.0f;
        };
        FightOpts fight;
        fight.chars[1] = 0x09;
        const MoveRecorder r = run_move_case(0x05, c, fight);
        ASSERT_GE(touch, 0) << "the rush touched nothing";
        EXPECT_EQ(touched, target);
        int rush = -1, end = -1;
        for (size_t k = 0; k < r.recs().size(); k++) {
            const MoveRec& m = r.recs()[k];
            if (m.sp_no != SP_JEXCALIBUR) continue;
            if (rush < 0 && m.rb[2] == RUSH) rush = static_cast<int>(k);
            if (end < 0 && rush >= 0 && (m.rb[2] == FALL || m.rb[2] == LAND))
                end = static_cast<int>(k);
        }
        ASSERT_GE(rush, 0);
        ASSERT_GT(end, touch);
        ASSERT_LE(touch - rush, 4) << "touched at the rush's start";
        /* rush frames run after the touch (a frame of hit stop does not move) */
        int on = 0;
        for (int k = touch + 1; k < end; k++) on += r.recs()[k].pos[0] != r.recs()[k - 1].pos[0];
        if (w.falls) {
            EXPECT_EQ(on, 0) << "the fall on the rush's first frame after the touch";
            EXPECT_EQ(r.recs()[end].rb[2], FALL);
        } else {
            EXPECT_GE(on, 8) << "the rush goes on";
            /* re-armed after the touch: fewer re-arms left, the attack clear again */
            EXPECT_LT(r.recs()[end].local[5], r.recs()[touch].local[5]);
            bool clear = false;
            for (int k = touch; k < end; k++) clear |= r.recs()[k].hit_flag == 0;
            EXPECT_TRUE(clear) << "the attack armed again";
        }
        EXPECT_NE(r.last().act, ACT_SPECIAL) << "the move ends";
    }
}

// The local area is zeroed when it is set up again; late in the match the stand-by mark
// stays.
TEST(Pl05Local, InitKeepsTheStandByLate)
{
    for (u8 state : {u8(2), u8(5)}) {
        SCOPED_TRACE(state);
        FightOpts o;
        o.chars[0] = 0x05;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        memset(p->tlocal, 0x5A, sizeof p->tlocal);
        local(p)->standby = 0xFF;
        vs_sys_work.state = state;
        pl_tbl_call(p, PLT_TLOCAL_INIT);
        EXPECT_EQ(local(p)->standby, state >= 5 ? 0xFF : 0);
        EXPECT_EQ(local(p)->shield, 0);
        EXPECT_EQ(local(p)->rest[103], 0);
    }
}
} // namespace home

namespace home {
// The dash cut's dash steps its animation first and reads the action flag of the frame it
// stepped to: a start-up of one flagged frame of 1 lets the dash move in its first frame; with
// two flagged frames of 1 it moves in its second.
TEST(Pl05Moves, TheDashCutsDashReadsTheFlagOfTheFrameItSteppedTo)
{
    struct Row {
        const char* what;
        int flagged; // the start-up's flagged frames of 1
        int moves;   // the dash's frame that moves first (0 its first)
    };
    const Row rows[] = {
        {"one flagged frame", 1, 0},
        {"two flagged frames", 2, 1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int first = -1, moved = -1;
        MoveCase c{.what = w.what, .cpu_sp = SP_MURAKUMO, .frames = 20};
        c.data = [&](MoveData& m) {
            MoveAnim* a = m.find(PL05_SET_SPEC, PL05_SP_MURAKUMO);
            ASSERT_NE(a, nullptr);
            a->frames = {MoveFrame{}, MoveFrame{}, MoveFrame{}, MoveFrame{}};
            for (int k = 0; k < 4; k++) {
                a->frames[k].time = k < 3 ? 1 : 8;
                a->frames[k].flag = k < w.flagged ? 1 : 0;
            }
        };
        c.each = [&](PlayerWork* p, const MoveRecorder& r) {
            const int n = static_cast<int>(r.recs().size()) - 1;
            if (n < 1 || moved >= 0) return;
            const MoveRec& was = r.recs()[n - 1];
            if (p->act != ACT_SPECIAL || p->sp_no != SP_MURAKUMO || was.rb[2] != 1) return;
            if (first < 0) first = n;
            if (p->pos[0] != was.pos[0]) moved = n;
        };
        run_move_case(0x05, c);
        ASSERT_GE(first, 0) << "the dash ran";
        ASSERT_GE(moved, 0) << "and moved";
        EXPECT_EQ(moved - first, w.moves);
    }
}
} // namespace home

namespace home {
// The knock-out win's pose by the attack button a human holds (light punch 0, heavy punch 1,
// light kick 2, heavy kick 3, the first of them held; the match's win-pose flag set), held on
// the pad through a real round end, which leaves the held-button words only the start button.
TEST(Pl05Win, TheKnockOutPoseByTheButtonHeld)
{
    struct Row {
        u16 held;
        int pose;
    };
    const Row rows[] = {{IN_LP, 0}, {IN_HP, 1}, {IN_LK, 2}, {IN_HK, 3}, {IN_HP | IN_LK, 1}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.held);
        int pose = -1;
        u16 now = 0xFFFF;
        MoveCase c{.what = "win", .pad = {w.held}, .frames = 4};
        c.setup = [&](PlayerWork* p) {
            round_end_set(&vs_sys_work);
            vs_sys_work.win_flag = 1;
            vs_sys_work.members[0] = 3; /* not the last of its side */
            vs_sys_work.state = VS_WIN; /* the poses play on */
            p->param = 0;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_WIN);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (pose >= 0 || p->act != ACT_WIN || p->routine_no[2] == 0) return;
            pose = p->timer;
            now = p->sw_mnow | p->sw_now;
        };
        run_move_case(0x05, c);
        EXPECT_EQ(now & ~SW_START, 0) << "the round's end cut the held-button words";
        EXPECT_EQ(pose, w.pose);
    }
}
} // namespace home
