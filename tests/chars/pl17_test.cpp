// Character 0x17 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals and air rules, the beam level, the heavy punch's repeats, the chains' curve,
// crests, cool-down and volleys, the trap's flight, bursts and catch, and what a full pool,
// two such characters and a beam that ends before its fists do, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl17.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl17;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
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
    return sp == SP_HVIPER || sp == SP_TIMEFLIP || sp == SP_SNAPBACK;
}
// The move started by hand; a hyper as a variable counter's (no flash freezes the fight).
auto started(u8 sp, u8 lv = 0, u8 team_move = 3)
{
    return [=](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        if (hyper(sp)) p->team_move = team_move;
        act_st_set(p, hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
Local* loc(PlayerWork* p)
{
    return local(p);
}
PlayerWork* foe()
{
    return &pl_work[1];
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
// The live objects of a list made by the routine for an owner, in list order.
std::vector<Work*> objs(u8 list, WorkFn* routine, const Work* owner)
{
    std::vector<Work*> v;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->routine.get() == routine && wk->owner.get() == owner) v.push_back(wk);
    return v;
}
Work* piece(const std::vector<Work*>& chain, u8 i)
{
    for (Work* wk : chain)
        if (wk->param3 == i) return wk;
    return nullptr;
}
} // namespace

TEST(Pl17Commands, FromThePadAndTheCpu)
{
    auto flag = [](s32 Local::*w, s32 v = 1) {
        return [w, v](PlayerWork* p) {
            vs_sys_work.gauge_lv[0] = 1;
            loc(p)->*w = v;
        };
    };
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and both punches: the hyper chain",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_HVIPER,
         .setup = gauge(1)},
        {.what = "the same with no gauge: the chain beam",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_VIPER,
         .setup = gauge(0)},
        {.what = "quarter circle forward and both kicks: the time flip",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_TIMEFLIP,
         .setup = gauge(1)},
        {.what = "quarter circle forward and a punch: the chain beam",
         .pad = motion({D, DF, F}, LP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_VIPER,
         .sw_lv = 0},
        {.what = "quarter circle forward and a kick: the dash attack",
         .pad = motion({D, DF, F}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_CRACKDOWN,
         .sw_lv = 1},
        {.what = "forward, down, down-forward and a punch: the rising blade",
         .pad = motion({F, D, DF}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_PSIMITAR,
         .sw_lv = 1},
        {.what = "quarter circle back and a kick: the trap",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_ELECTRAP,
         .sw_lv = 0},
        {.what = "half circle back and a punch: the electric grab, its strength left alone",
         .pad = motion({F, DF, D, DB, B}, HP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_PSYCHARGE,
         .sw_lv = 0xEE,
         .setup = [](PlayerWork* p) { p->sw_lv = 0xEE; }},
        {.what = "the hyper chain while a time-flip shot lives: the chain beam",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .sp_no = SP_VIPER,
         .setup = flag(&Local::flip_shot)},
        {.what = "the time flip while its shot lives: the dash attack",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .sp_no = SP_CRACKDOWN,
         .setup = flag(&Local::flip_shot)},
        {.what = "the time flip while its lock holds: the dash attack",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .sp_no = SP_CRACKDOWN,
         .setup = flag(&Local::flip_lock, 50)},
        {.what = "the trap while one lives: refused (the kick is a normal attack)",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .act = ACT_NML_ATCK,
         .setup = flag(&Local::trap_on)},
        {.what = "an air chain beam",
         .pad = jumped(8, motion({D, DF, F}, LP)),
         .at = 13,
         .act = ACT_SPECIAL,
         .sp_no = SP_VIPER},
        {.what = "an air hyper chain",
         .pad = jumped(8, motion({D, DF, F}, LP | HP)),
         .at = 13,
         .act = ACT_HYPER,
         .sp_no = SP_HVIPER,
         .setup = gauge(1)},
        {.what = "an air trap",
         .pad = jumped(8, motion({D, DB, B}, LK)),
         .at = 13,
         .act = ACT_SPECIAL,
         .sp_no = SP_ELECTRAP},
        {.what = "the dash attack in the air: refused (a jump attack)",
         .pad = jumped(8, motion({D, DF, F}, HK)),
         .at = 13,
         .act = ACT_NML_ATCK},
        {.what = "the rising blade in the air: refused (a jump attack)",
         .pad = jumped(8, motion({F, D, DF}, HP)),
         .at = 13,
         .act = ACT_NML_ATCK},
    };
    run_move_cases(0x17, cases);

    // The CPU asks for each move by its number.
    std::vector<MoveCase> cpu;
    for (u8 sp = 0; sp < SP_COUNT; sp++) {
        const u8 act = (hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
        cpu.push_back({.what = "the CPU asks for move " + std::to_string(sp),
                       .cpu_sp = sp == SP_SNAPBACK ? REQ_SNAPBACK : sp,
                       .cpu_kind = static_cast<u8>(sp == SP_TIMEFLIP || sp == SP_CRACKDOWN ||
                                                   sp == SP_ELECTRAP),
                       .frames = 30,
                       .setup = gauge(1),
                       .check = [sp, act](const MoveRecorder& r) {
                           const int at = r.first_act(act);
                           ASSERT_GE(at, 0);
                           EXPECT_EQ(r.recs()[at].sp_no, sp);
                       }});
    }
    run_move_cases(0x17, cpu);
}

// In the air the chain beam, the hyper chain and the trap spend the jump's air move; the
// hyper chain spends it before its gauge is looked at, so that a refused one leaves no chain
// beam in that jump.
TEST(Pl17Commands, TheAirMoveOfAJump)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 lv;
        s32 sp; // the move started, -1 none
    };
    const Row rows[] = {
        {"an air chain beam", jumped(8, motion({D, DF, F}, LP)), 0, SP_VIPER},
        {"an air hyper chain at gauge 0: nothing, not even the chain beam",
         jumped(8, motion({D, DF, F}, LP | HP)), 0, -1},
        {"an air hyper chain", jumped(8, motion({D, DF, F}, LP | HP)), 1, SP_HVIPER},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        s32 sp = -1;
        bool used = false;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .frames = static_cast<u32>(w.pad.size() + 2),
                   .setup = gauge(w.lv),
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       if (sp < 0 && (r.last().act == ACT_SPECIAL || r.last().act == ACT_HYPER))
                           sp = r.last().sp_no;
                       used = used || p->air_act_used;
                   }};
        run_move_case(0x17, c);
        EXPECT_EQ(sp, w.sp);
        EXPECT_TRUE(used) << "the air move is spent";
    }
}

// A delayed hyper chains into either hyper whatever the time flip's flags hold.
TEST(Pl17Commands, TheDelayedHypersLookAtNoFlag)
{
    for (u8 sp : {SP_HVIPER, SP_TIMEFLIP}) {
        SCOPED_TRACE(int(sp));
        FightOpts o;
        o.draw = false;
        o.chars[0] = 0x17;
        ASSERT_TRUE(fh_start(o));
        PlayerWork* p = &pl_work[0];
        vs_sys_work.gauge_lv[0] = 1;
        loc(p)->flip_shot = 1;
        loc(p)->flip_lock = 5;
        p->cpu = 1;
        p->req_flag = 1;
        p->req_move = static_cast<s8>(sp);
        p->req_kind = sp == SP_TIMEFLIP;
        p->sp_no_keep = 0xEE;
        EXPECT_EQ(pl_tbl_call_pl(p, PLT_DELAY_CK), p);
        EXPECT_EQ(p->sp_no_keep, sp);
        vs_sys_work.gauge_lv[0] = 0;
        p->req_flag = 1;
        p->sp_no_keep = 0xEE;
        EXPECT_EQ(pl_tbl_call_pl(p, PLT_DELAY_CK), nullptr) << "no gauge";
    }
}

// The trap's kick: held through the trap's frame it keeps the trap flying (the released flag
// 0); let go before it, the released flag is 1.
TEST(Pl17Commands, TheTrapsKickHeldOrReleased)
{
    for (bool held : {true, false}) {
        SCOPED_TRACE(held);
        s32 freed = -1;
        MoveCase c{.what = "the trap",
                   .pad = motion({D, DB, B}, LK, 20, held ? LK : 0),
                   .frames = 16,
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       if (freed < 0 && loc(p)->trap_on) freed = loc(p)->trap_free;
                   }};
        run_move_case(0x17, c);
        EXPECT_EQ(freed, held ? 0 : 1);
    }
}

// The beam level: a new punch press raises it to 3 at most, each rise (a fourth only
// refreshes) holding it 4 frames; left alone it falls to 2 for 8 frames, to 1 for 10 and to
// 0, where it stays. Off point nothing changes it, nor its frames.
TEST(Pl17Beam, TheLevelByPressesAndFallingAlone)
{
    std::vector<u16> pad = {0, LP, 0, LP, 0, LP, 0, LP};
    std::vector<s32> lv;
    MoveCase c{.what = "the chain beam, heavy",
               .pad = pad,
               .frames = 40,
               .setup = started(SP_VIPER, 1),
               .each = [&](PlayerWork* p, const MoveRecorder&) { lv.push_back(loc(p)->beam_lv); }};
    run_move_case(0x17, c);
    ASSERT_GE(lv.size(), 40u);
    EXPECT_EQ(lv[1], 1);
    EXPECT_EQ(lv[3], 2);
    EXPECT_EQ(lv[5], 3);
    // The fourth press at frame 7: 3 held through frame 11, 2 through 19, 1 through 29.
    for (size_t k = 5; k <= 11; k++) EXPECT_EQ(lv[k], 3) << k;
    for (size_t k = 12; k <= 19; k++) EXPECT_EQ(lv[k], 2) << k;
    for (size_t k = 20; k <= 29; k++) EXPECT_EQ(lv[k], 1) << k;
    for (size_t k = 30; k < lv.size(); k++) EXPECT_EQ(lv[k], 0) << k;

    // A partner's chain beam (a CPU's, which draws for its rises): the level stands still.
    FightOpts o;
    o.draw = false;
    o.chars[0] = o.chars[2] = 0x17;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* q = &pl_work[2];
    ASSERT_NE(q->team_pos, 0);
    q->be_flag = 1;
    q->routine_no[0] = 1;
    q->cpu = 1;
    started(SP_VIPER, 1)(q);
    for (int k = 0; k < 30; k++) {
        fh_frame();
        EXPECT_EQ(loc(q)->beam_lv, 0) << k;
        EXPECT_EQ(loc(q)->beam_lv_time, 0) << k;
    }
}

// The heavy standing punch repeats on flag 4 while heavy punch was pressed since the last one
// (three times at most); its recovery at flag 5 lasts 9, 16, 17 or 32 frames after 0 to 3
// repeats. A CPU repeats by the draw.
TEST(Pl17Normals, TheHeavyPunchRepeatsAndRecovers)
{
    const u32 want[4] = {9, 16, 17, 32};
    for (u32 reps = 0; reps < 4; reps++) {
        SCOPED_TRACE(reps);
        // The punch reaches its flag 4 8 frames after its start: presses on every other
        // frame through the first reps punches; after three, on through three more (it repeats
        // no more).
        const u32 until = reps == 3 ? 8 * 6 : 8 * reps;
        std::vector<u16> pad(8 * 6 + 1, 0);
        pad[0] = HP;
        for (u32 k = 2; k + 1 < until; k += 2) pad[k] = HP;
        u32 first5 = 0, stand = 0, repeats = 0;
        MoveCase c{.what = "the heavy standing punch",
                   .pad = pad,
                   .frames = 120,
                   .each = [&](PlayerWork* p, const MoveRecorder& r) {
                       const u32 k = static_cast<u32>(r.recs().size() - 1);
                       repeats = static_cast<u32>(loc(p)->hp_repeat);
                       if (p->act == ACT_NML_ATCK && p->frame.flag == 5 && !first5) first5 = k;
                       if (first5 && !stand && p->act != ACT_NML_ATCK) stand = k;
                   }};
        run_move_case(0x17, c);
        EXPECT_EQ(repeats, reps);
        ASSERT_GT(stand, 0u);
        EXPECT_EQ(stand - first5 + 1, want[reps]);
    }
}

// The chains' curve: the pieces lie on the head's cubic, which passes through (L1, H1) and
// turns flat there and at L2; the lever held up keeps every crest up, held down every crest
// down; without it both come.
TEST(Pl17Chains, TheCurveAndTheLever)
{
    struct Row {
        const char* what;
        u8 sp;
        u16 lever;
        int sign; // of every crest, 0 either
    };
    const Row rows[] = {
        {"the chain beam, the lever up", SP_VIPER, U, 1},
        {"the chain beam, the lever down", SP_VIPER, D, -1},
        {"the hyper chain, the lever left alone", SP_HVIPER, 0, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        WorkFn* main = w.sp == SP_VIPER ? shl17_00_main : shl17_03_main;
        int frames = 0, ups = 0, downs = 0;
        MoveCase c{.what = w.what,
                   .pad = {w.lever},
                   .frames = 50,
                   .setup = started(w.sp, 1),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       const std::vector<Work*> ch = objs(1, main, p);
                       const Work* h = piece(ch, 0);
                       if (!h || h->routine_no[3] == 0) return;
                       frames++;
                       const ChainCurve* cv = reinterpret_cast<const ChainCurve*>(h->ext);
                       const f32 l1 = h->spd[0], h1 = h->spd[1], l2 = h->acc[0];
                       auto y = [&](f32 u) { return ((cv->p * u + cv->q) * u + cv->r) * u; };
                       auto dy = [&](f32 u) { return (3 * cv->p * u + 2 * cv->q) * u + cv->r; };
                       EXPECT_NEAR(y(l1), h1, 1e-2f * (1 + std::fabs(h1)));
                       EXPECT_NEAR(dy(l1), 0.0f, 1e-4f);
                       EXPECT_NEAR(dy(l2), 0.0f, 1e-4f);
                       const f32 spacing = w.sp == SP_VIPER ? 40.0f : 35.0f;
                       for (const Work* k : ch) {
                           const f32 u = k->pos[0] - h->spd[2];
                           EXPECT_NEAR(k->pos[1] - h->acc[2], y(u), 0.05f) << int(k->param3);
                           const Work* q = k->param3 ? piece(ch, k->param3 - 1) : nullptr;
                           if (!q) continue;
                           /* One spacing further along the tangent of the piece before. */
                           const f32 du = std::fabs(k->pos[0] - q->pos[0]);
                           EXPECT_NEAR(du, spacing * nlCos(q->rot[2]), 1e-3f);
                       }
                       if (w.sign) EXPECT_EQ(h1 > 0, w.sign > 0) << h1;
                       if (w.sign) EXPECT_EQ(h->acc[1] > 0, w.sign > 0) << h->acc[1];
                       ups += h1 > 0;
                       downs += h1 < 0;
                   }};
        run_move_case(0x17, c);
        EXPECT_GT(frames, 8);
        if (!w.sign) {
            EXPECT_GT(ups, 0);
            EXPECT_GT(downs, 0);
        }
    }
}

// The chain beam against a standing opponent: each connection of a piece silences the whole
// chain (attack classes 0) until the head has counted the owner's word 36 down from 8.
TEST(Pl17Chains, TheChainBeamsCoolDown)
{
    int hits = 0, silent = 0, armed_after = 0;
    bool cooling = false;
    MoveCase c{.what = "the heavy chain beam at a standing opponent",
               .frames = 70,
               .setup =
                   [](PlayerWork* p) {
                       started(SP_VIPER, 1)(p);
                       foe()->pos[0] = p->pos[0] + 300.0f;
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       const std::vector<Work*> ch = objs(1, shl17_00_main, p);
                       if (ch.empty()) return;
                       bool any = false;
                       for (const Work* k : ch) any = any || k->hit_class[0];
                       if (loc(p)->beam_hit) {
                           /* From the frame after the connection: the pieces before the one that
                              connected were armed before it set the word. */
                           if (cooling) EXPECT_FALSE(any) << "silent while the cool-down runs";
                           if (!cooling) hits++;
                           cooling = true;

                           silent++;
                       } else if (cooling) {
                           cooling = false;
                           armed_after += any;
                       }
                   }};
    run_move_case(0x17, c);
    EXPECT_GE(hits, 2) << "it connects again after each cool-down";
    EXPECT_GE(silent, 7 * hits - 1);
    EXPECT_GT(armed_after, 0) << "armed again once it is over";
}

// The hyper chain's volleys: the head and every third piece re-arm together every 9 frames,
// the owner's word 52 counting 0-4, attack 58 on its 0 and 57 otherwise.
TEST(Pl17Chains, TheHyperChainsVolleys)
{
    std::vector<u8> atck;
    std::vector<u32> at;
    u32 n = 0;
    MoveCase c{.what = "the hyper chain",
               .frames = 120,
               .setup = started(SP_HVIPER),
               .each = [&](PlayerWork* p, const MoveRecorder&) {
                   n++;
                   const std::vector<Work*> ch = objs(1, shl17_03_main, p);
                   const Work* h = piece(ch, 0);
                   if (!h) return;
                   for (const Work* k : ch) {
                       EXPECT_EQ(k->hit_class[0] != 0, k->param3 % 3 == 0) << int(k->param3);
                       if (k->param3 % 3 == 0) EXPECT_EQ(k->atck_no, h->atck_no);
                   }
                   /* The chain's first frame, then each frame the head signals a volley. */
                   if (!atck.empty() && !loc(p)->beam_hit) return;
                   atck.push_back(h->atck_no);
                   at.push_back(n);
               }};
    run_move_case(0x17, c);
    ASSERT_GE(atck.size(), 7u);
    const u8 want[7] = {PL17_ATCK_HCHAIN_5, PL17_ATCK_HVIPER,   PL17_ATCK_HVIPER, PL17_ATCK_HVIPER,
                        PL17_ATCK_HVIPER,   PL17_ATCK_HCHAIN_5, PL17_ATCK_HVIPER};
    for (size_t k = 0; k < 7; k++) EXPECT_EQ(atck[k], want[k]) << k;
    for (size_t k = 1; k < 7; k++) EXPECT_EQ(at[k] - at[k - 1], 9u) << k;
}

// The trap's flight, away from the opponent: with its kick held it bounces four times, lies
// still and bursts 60 frames past its flight time; thrown with the kick already let go it
// bursts at its flight's end; let go in flight, it bursts at once.
TEST(Pl17Trap, ItsFlightAndItsBursts)
{
    struct Row {
        const char* what;
        bool held_at_throw;
        s32 let_go; // the frame of the case the kick is let go, -1 never
        u32 burst;  // the trap's frames of flight before it bursts (0: on the frame let go)
        bool still; // lying still by then
    };
    const Row rows[] = {
        {"held", true, -1, 91, true},
        {"let go before the throw", false, -1, 31, false},
        {"let go in flight", true, 14, 0, false},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = motion({D, DB, B}, LK, 150, w.held_at_throw ? LK : 0);
        if (w.let_go >= 0)
            for (size_t k = static_cast<size_t>(w.let_go); k < pad.size(); k++) pad[k] = 0;
        u32 flown = 0, burst = 0, burst_at = 0;
        u8 bounces = 0, still = 0;
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 130,
                   .setup = [](PlayerWork* p) { foe()->pos[0] = p->pos[0] - 900.0f; },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           const std::vector<Work*> t = objs(1, shl17_01_main, p);
                           if (t.empty() || burst) return;
                           if (t[0]->routine_no[0] == 1) {
                               flown++;
                               bounces = t[0]->routine_no[1];
                               still = t[0]->routine_no[2];
                           } else if (t[0]->routine_no[0] == 2) {
                               burst = flown;
                               burst_at = static_cast<u32>(r.recs().size() - 1);
                           }
                       }};
        run_move_case(0x17, c);
        if (w.burst)
            EXPECT_EQ(burst, w.burst);
        else
            EXPECT_EQ(burst_at, static_cast<u32>(w.let_go));
        EXPECT_EQ(still, w.still ? 1 : 0);
        if (w.still) EXPECT_EQ(bounces, 4);
    }
}

// A trap that touches the standing opponent bursts where it is and holds it 60 frames past the
// catch's own in the field at catch position 42, then lets it go blown away (reaction 7); the
// trap's word clears when the trap has gone.
TEST(Pl17Trap, TheCatchHoldsSixtyFramesAtEntry42)
{
    u32 held = 0, placed = 0, word_after = 0;
    u8 let_go = 0;
    bool gone = false;
    MoveCase c{.what = "the trap at the opponent",
               .frames = 200,
               .setup = started(SP_ELECTRAP),
               .each = [&](PlayerWork* p, const MoveRecorder&) {
                   PlayerWork* v = foe();
                   const std::vector<Work*> t = objs(1, shl17_01_main, p);
                   if (t.empty()) {
                       if (held && !gone) word_after = static_cast<u32>(loc(p)->trap_on) + 1;
                       gone = gone || held;
                       return;
                   }
                   const Work* trap = t[0];
                   if (v->catch_cur.get() == trap && v->throw_kind == 6) {
                       held++;
                       const CatchPos* e = catch_pos_get(p, v->kind, 42);
                       ASSERT_NE(e, nullptr);
                       const f32 dx = e->x * 1.6666666f;
                       placed +=
                           std::fabs(v->pos[0] - (trap->pos[0] + (trap->facing ? -dx : dx))) < 0.5f;
                   }
                   if (held && !let_go && v->throw_kind == 7) let_go = 1;
               }};
    run_move_case(0x17, c);
    EXPECT_EQ(held, 61u) << "the catch's frame and 60 more";
    EXPECT_EQ(placed, held) << "the victim at entry 42 from the trap";
    EXPECT_EQ(let_go, 1) << "blown away at the hold's end";
    EXPECT_TRUE(gone);
    EXPECT_EQ(word_after, 1u) << "the trap's word 0 once it has gone";
}

// The owner turned into another character while the field stands: the trap goes at once, and
// so does its flash (it holds the trap by a link), leaving the new character's area alone.
TEST(Pl17Trap, ACharacterChangeEndsItsFlash)
{
    bool flashed = false, changed = false;
    u32 after = 0;
    MoveCase c{.what = "the trap, its owner changing",
               .frames = 120,
               .setup =
                   [](PlayerWork* p) {
                       started(SP_ELECTRAP)(p);
                       foe()->pos[0] = p->pos[0] - 900.0f;
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       const bool flash = !objs(3, shl17_01_flash_main, p).empty() || [&] {
                           for (Work* wk = work_top[3]; wk; wk = wk->next)
                               if (wk->routine.get() == shl17_01_flash_main) return true;
                           return false;
                       }();
                       if (changed) {
                           after += flash;
                           return;
                       }
                       if (!flash) return;
                       flashed = true;
                       changed = true;
                       p->kind = 0x16;
                       loc(p)->trap_on = 7; /* the new character's own byte */
                   }};
    FightOpts o;
    o.draw = false;
    run_move_case(0x17, c, o);
    EXPECT_TRUE(flashed);
    EXPECT_EQ(after, 0u) << "the flash went with its trap";
    EXPECT_EQ(loc(&pl_work[0])->trap_on, 7) << "nothing written into the new character's area";
}

// A pool with no record for the time flip's gate: the pose ends (the wait cleared); one with
// none for a trap: the trap's word stays clear, so that the trap may be thrown again at once.
TEST(Pl17Pool, AFullPoolEndsTheTimeFlipAndLeavesTheTrapFree)
{
    s32 flip_end = -1;
    bool flashed = false;
    MoveCase flip{.what = "the time flip, the pool full",
                  .frames = 200,
                  .setup =
                      [](PlayerWork* p) {
                          started(SP_TIMEFLIP, 0, 0)(p);
                          fill_pool(0);
                      },
                  .each =
                      [&](PlayerWork* p, const MoveRecorder& r) {
                          if (p->act == ACT_HYPER && p->routine_no[3]) flashed = true;
                          if (flip_end < 0 && p->act != ACT_HYPER)
                              flip_end = static_cast<s32>(r.recs().size());
                      }};
    run_move_case(0x17, flip);
    EXPECT_TRUE(flashed) << "the flash takes a record of its own";
    EXPECT_GT(flip_end, 0) << "the pose ends";
    EXPECT_EQ(loc(&pl_work[0])->flip_wait, 0);

    std::vector<u16> twice = motion({D, DB, B}, LK, 30);
    const std::vector<u16> again = motion({D, DB, B}, LK, 20);
    twice.insert(twice.end(), again.begin(), again.end());
    int starts = 0;
    u8 last = 0;
    MoveCase trap{.what = "two traps, the pool full",
                  .pad = twice,
                  .frames = static_cast<u32>(twice.size()),
                  .setup = [](PlayerWork*) { fill_pool(0); },
                  .each =
                      [&](PlayerWork* p, const MoveRecorder& r) {
                          EXPECT_EQ(loc(p)->trap_on, 0);
                          if (r.last().act == ACT_SPECIAL && last != ACT_SPECIAL) starts++;
                          last = r.last().act;
                      }};
    run_move_case(0x17, trap);
    EXPECT_EQ(starts, 2) << "the second trap is not refused";
}

// Two characters 0x17 in their hyper chain's poses, one on the ground and one in the air: each
// pose layer compares its own owner's animation with the pose it recorded itself, so that each
// lives through the other's and ends when its own owner's changes.
TEST(Pl17Pool, TwoPlayersLayersEachEndWithTheirOwner)
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = o.chars[1] = 0x17;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* a = &pl_work[0];
    PlayerWork* b = &pl_work[1];
    started(SP_HVIPER)(a);
    b->posture = 2; /* b's in the air: another pose than a's */
    b->pos[1] = b->floor_y + 200.0f;
    started(SP_HVIPER)(b);
    vs_sys_work.gauge_lv[1] = 3;
    /* Neither struck by the other's chain. */
    auto frame = [&] {
        a->strike_safe = b->strike_safe = 2;
        fh_frame();
    };
    std::vector<Work*> la, lb;
    for (int k = 0; k < 60 && (la.empty() || lb.empty()); k++) {
        frame();
        la = objs(3, pls17_01_main, a);
        lb = objs(3, pls17_01_main, b);
    }
    ASSERT_EQ(la.size(), 1u);
    ASSERT_EQ(lb.size(), 1u);
    frame();
    pl_char_set(b, PL17_SET_HYPER, PL17_HY_VIPER_AIR_END);
    frame();
    EXPECT_TRUE(chr_obj_ended(lb[0]) || objs(3, pls17_01_main, b).empty()) << "b's layer ends";
    EXPECT_FALSE(chr_obj_ended(la[0])) << "a's stays";
    EXPECT_EQ(objs(3, pls17_01_main, a).size(), 1u);
    pl_char_set(a, PL17_SET_HYPER, PL17_HY_VIPER_END);
    frame();
    EXPECT_TRUE(chr_obj_ended(la[0]) || objs(3, pls17_01_main, a).empty()) << "a's ends";
}

// A fist the grab beam sends holds the beam by a link: once the beam has gone (its record
// taken again by another object) the fist ends, and it never follows the new record.
TEST(Pl17Pool, AFistOutlivingItsBeamEnds)
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x17;
    ASSERT_TRUE(fh_start(o));
    PlayerWork* p = &pl_work[0];
    Work* beam = chr_obj_set(p, nullptr, 1, 0, idle, OBJ_SHL17_05, 0);
    ASSERT_NE(beam, nullptr);
    chr_obj_init(beam);
    beam->pos[0] = p->pos[0];
    beam->pos[1] = p->pos[1];
    beam->facing = p->facing;
    ASSERT_NE(shl17_06_set(beam, SHL17_06_BEAM), nullptr);
    fh_frame();
    std::vector<Work*> fists = objs(3, shl17_06_main, beam);
    ASSERT_EQ(fists.size(), 1u);
    Work* fist = fists[0];
    const u16 gen = work_gen[fist - work_buff];
    beam->pos[0] += 50.0f;
    fh_frame();
    EXPECT_NEAR(fist->pos[0], beam->pos[0] + (beam->facing ? 208.0f : -208.0f), 1e-3f)
        << "it follows its beam";
    work_free(beam);
    Work* other = work_get(nullptr, 1, 0);
    ASSERT_NE(other, nullptr);
    other->routine = idle;
    other->pos[0] = 5000.0f;
    for (int k = 0; k < 3; k++) fh_frame();
    const bool gone = work_gen[fist - work_buff] != gen || chr_obj_ended(fist);
    EXPECT_TRUE(gone) << "the fist ended with its beam";
    if (!gone) EXPECT_LT(fist->pos[0], 4000.0f) << "never at the new record";
}

// The throws' frames whatever flags their data holds on every frame: the electric grab's
// throw and the kick throw each end (at the flag that ends them, or at their animation's end),
// the thrower standing again and the victim let go.
TEST(Pl17Throws, EachEndsWhateverItsFlags)
{
    struct Row {
        const char* what;
        bool psy;
        u8 flag, marker;
    };
    const Row rows[] = {
        {"the grab's throw, no flag", true, 0, 0},
        {"the grab's throw, shocks only", true, 8, 0},
        {"the grab's throw, the bursting point only", true, 2, 0},
        {"the grab's throw, the blow-off only", true, 1, 0},
        {"the kick throw, no flag and no marker", false, 0, 0},
        {"the kick throw, its flag and no marker", false, 1, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        const u32 set = PL17_SET_THROW, no = w.psy ? PL17_TH_PSY : PL17_TH_K;
        bool thrown = false, let_go = false;
        s32 out = -1;
        MoveCase c{.what = w.what,
                   .pad = w.psy ? std::vector<u16>{} : std::vector<u16>{F | HK},
                   .frames = 300,
                   .setup =
                       [&](PlayerWork* p) {
                           foe()->pos[0] = p->pos[0] + (w.psy ? 100.0f : 60.0f);
                           if (w.psy) started(SP_PSYCHARGE)(p);
                       },
                   .data =
                       [&](MoveData& m) {
                           MoveAnim* a = m.find(set, no);
                           ASSERT_NE(a, nullptr);
                           for (MoveFrame& f : a->frames) {
                               f.flag = w.flag;
                               f.step = w.marker;
                               f.hold[1] = 0;
                           }
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (p->act == ACT_CATCH) thrown = true;
                           if (thrown && foe()->act != ACT_CAUGHT) let_go = true;
                           if (thrown && out < 0 && p->act != ACT_CATCH)
                               out = static_cast<s32>(r.recs().size());
                       }};
        run_move_case(0x17, c);
        EXPECT_TRUE(thrown);
        EXPECT_GT(out, 0) << "the throw ends";
        EXPECT_TRUE(let_go) << "the victim let go";
    }
}
} // namespace home
