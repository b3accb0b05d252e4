// Character 0x09 on the toolkit's move data: its commands from the pad and the CPU in their
// check order (the fist refused while on, the hail once a normal jump and again in a super
// jump), the hand table that frame byte 11 indexes, the per-frame hook (the fist's end, the
// glitter, the footsteps), the dashes without their flags, the hail's mash and its end with a
// full registry, the team slots and the win poses, by case tables.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl09.h"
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

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl09;

constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

// A motion: each lever held two frames, the button pressed with the last one; then `rest`
// frames of `after`.
std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1, u16 after = 0)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(after);
    return w;
}
constexpr u32 AT3 = 5;
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// In the air of a jump, high above the floor and still.
void airborne(PlayerWork* p, bool super_jump, u8 air_used)
{
    pl_act_set(p, super_jump ? ACT_SJUMP_AIR : ACT_JUMP_AIR);
    p->posture = 2;
    p->pos[1] = p->floor_y + 400.0f;
    p->spd[1] = p->acc[1] = 0.0f;
    p->sjump = super_jump ? 1 : 0;
    p->air_act_used = air_used;
    pl_char_set(p, 1, 9);
}
} // namespace

TEST(Pl09Hand, FrameByteElevenAtEveryValueReadsInsideTheTable)
{
    struct Case {
        u32 n;
        s16 x, y;
    };
    /* The data's own entries, and past the end entry 0: no hand that frame. */
    const Case cases[] = {
        {0, 0, 0},        {1, -60, -61},    {6, -91, -68}, {7, -90, -68}, {162, -15, -128},
        {163, -15, -129}, {164, -15, -128}, {165, 0, 0},   {200, 0, 0},   {255, 0, 0},
    };
    for (const Case& c : cases) {
        const HandOfs& h = hand_ofs(c.n);
        EXPECT_EQ(h.x, c.x) << "frame byte " << c.n;
        EXPECT_EQ(h.y, c.y) << "frame byte " << c.n;
    }
    for (u32 n = 0; n < 256; ++n) {
        const HandOfs* h = &hand_ofs(n);
        EXPECT_TRUE(h >= hand_ofs_tbl && h < hand_ofs_tbl + HAND_OFS_COUNT) << n;
    }
}

// The commands in their check order, from the pad and from the CPU.
TEST(Pl09Commands, FromThePadAndTheCpu)
{
    auto gauge = [](u8 lv) { return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; }; };
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and light kick: the ice block",
         .pad = motion({D, DF, F}, LK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_AVALANCHE,
         .sw_lv = 0},
        {.what = "quarter circle forward and heavy kick: the heavy block",
         .pad = motion({D, DF, F}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_AVALANCHE,
         .sw_lv = 1},
        {.what = "quarter circle forward and heavy punch: the beam",
         .pad = motion({D, DF, F}, HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BEAM,
         .sw_lv = 1},
        {.what = "both punches with a level: the hail before the beam",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_HYPER,
         .sp_no = SP_ARCTIC,
         .setup = gauge(1)},
        {.what = "both punches without gauge: the beam",
         .pad = motion({D, DF, F}, LP | HP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BEAM,
         .setup = gauge(0)},
        {.what = "quarter circle back and light punch: the ice fist",
         .pad = motion({D, DB, B}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_FIST,
         .sw_lv = 0},
        {.what = "the ice fist refused while it is on: the punch",
         .pad = motion({D, DB, B}, LP),
         .at = AT3,
         .act = ACT_NML_ATCK,
         .setup = [](PlayerWork* p) { local(p)->fist = local(p)->charges = 1; }},
        {.what = "in a jump: the air beam",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_JBEAM,
         .sw_lv = 0,
         .setup = [](PlayerWork* p) { airborne(p, false, 0); }},
        {.what = "the air beam once a normal jump",
         .pad = motion({D, DF, F}, LP),
         .at = AT3,
         .setup = [](PlayerWork* p) { airborne(p, false, 1); },
         .check = [](const MoveRecorder& r) { EXPECT_NE(r.recs()[AT3].act, ACT_SPECIAL); }},
        {.what = "in a jump: the ice block from the air",
         .pad = motion({D, DF, F}, HK),
         .at = AT3,
         .act = ACT_SPECIAL,
         .sp_no = SP_AVALANCHE,
         .sw_lv = 1,
         .setup = [](PlayerWork* p) { airborne(p, false, 0); }},
    };
    run_move_cases(0x09, cases);

    std::vector<MoveCase> cpu;
    for (u8 sp : {u8(SP_AVALANCHE), u8(SP_BEAM), u8(SP_ARCTIC), u8(SP_FIST), u8(SP_JBEAM),
                  u8(SP_CHOUHATSU), u8(REQ_SNAPBACK)}) {
        const u8 want = sp == REQ_SNAPBACK ? u8(SP_SNAPBACK) : sp;
        const bool hyper = sp == SP_ARCTIC || sp == REQ_SNAPBACK;
        cpu.push_back({.what = "the CPU asks for move " + std::to_string(sp),
                       .cpu_sp = sp,
                       .cpu_air = sp == SP_JBEAM,
                       .frames = 40,
                       .setup = gauge(1),
                       .check = [=](const MoveRecorder& r) {
                           bool seen = false;
                           for (const MoveRec& m : r.recs())
                               seen = seen || (m.sp_no == want &&
                                               m.act == (hyper ? ACT_HYPER : ACT_SPECIAL));
                           EXPECT_TRUE(seen) << "move " << int(sp);
                       }});
    }
    run_move_cases(0x09, cpu);
}

// The hail in the air: once a normal jump (refused when its air move is used), but again in a
// super jump, whose count of air moves only rises.
TEST(Pl09Commands, TheHailOnceANormalJumpAgainInASuperJump)
{
    struct Row {
        const char* what;
        bool super_jump;
        u8 used;
        bool starts;
        u8 used_after;
    };
    const Row rows[] = {
        {"a normal jump, first", false, 0, true, 1},
        {"a normal jump, air move used", false, 1, false, 1},
        {"a super jump, air move used", true, 1, true, 2},
        {"a super jump, twice used", true, 2, true, 3},
    };
    for (const Row& w : rows) {
        MoveCase c{.what = w.what,
                   .pad = motion({D, DF, F}, LP | HP),
                   .at = AT3,
                   .setup = [&](PlayerWork* p) {
                       vs_sys_work.gauge_lv[0] = 1;
                       airborne(p, w.super_jump, w.used);
                   }};
        const MoveRecorder r = run_move_case(0x09, c);
        SCOPED_TRACE(w.what);
        const MoveRec& m = r.recs()[AT3];
        EXPECT_EQ(m.act == ACT_HYPER && m.sp_no == SP_ARCTIC, w.starts);
        if (w.starts) {
            EXPECT_EQ(m.air_act_used, w.used_after);
        }
    }
}

// The per-frame hook: the ice fist ends once its charges are spent; the palette glitter
// steps through its seven shades every 4 frames and rests 20 to 67 frames on the first.
TEST(Pl09Main, TheFistEndsWithItsChargesAndThePaletteGlitters)
{
    MoveCase c{.what = "standing", .frames = 400, .setup = [](PlayerWork* p) {
                   local(p)->fist = 1;
                   local(p)->charges = 0;
               }};
    const MoveRecorder r = run_move_case(0x09, c);
    EXPECT_EQ(loc(r.recs()[0]).fist, 0) << "no charges: the fist ends";
    // Runs of the step: each shade 4 frames, then a rest of 20-67 frames on shade 0.
    std::vector<std::pair<u8, u32>> runs;
    for (const MoveRec& m : r.recs()) {
        const u8 g = loc(m).glitter;
        if (runs.empty() || runs.back().first != g)
            runs.push_back({g, 1});
        else
            runs.back().second++;
    }
    ASSERT_GT(runs.size(), 16u);
    int rests = 0;
    for (size_t k = 1; k + 1 < runs.size(); k++) {
        const auto [g, n] = runs[k];
        if (g == 0) {
            rests++;
            EXPECT_GE(n, 20u) << k;
            EXPECT_LE(n, 67u) << k;
        } else {
            EXPECT_EQ(n, 4u) << "shade " << int(g);
            EXPECT_EQ(runs[k - 1].first, g - 1) << "in order";
        }
    }
    EXPECT_GE(rests, 2);
}

// The walks' action flags make footstep frost: flags 1-4 its four variants, others nothing.
TEST(Pl09Main, FootstepsByTheWalksFlag)
{
    struct Row {
        u8 flag;
        int made;
        u8 variant;
    };
    for (const Row& w : {Row{1, 1, 0}, Row{4, 1, 3}, Row{5, 0, 0}, Row{9, 0, 0}}) {
        SCOPED_TRACE(int(w.flag));
        MoveCase c{.what = "walk", .pad = {F}, .frames = 3, .data = [&](MoveData& m) {
                       m.anim(PL09_SET_WALK, PL09_WALK_FWD,
                              {MoveFrame{.time = 30, .flag = w.flag}});
                   }};
        const MoveRecorder r = run_move_case(0x09, c);
        int made = 0;
        u8 variant = 0xFF;
        for (const MoveRec& m : r.recs())
            for (const MoveObj& o : m.objs)
                if (o.made && o.list == 3 && o.obj_id == OBJ_PLS09_01) {
                    made++;
                    variant = o.param;
                }
        /* The walk's start plays its first frame twice (its action's set-up and first step). */
        EXPECT_EQ(made > 0, w.made > 0) << made;
        if (w.made) {
            EXPECT_EQ(variant, w.variant);
        }
        EXPECT_EQ(pl_work[0].frame.flag, 0) << "a footstep takes the flag, whatever it names";
    }
}

// The dash runs from its start's action flag, the back dash hops from it, lands and slides
// until its animation flags 6; without the flags the animations' ends stand for them.
TEST(Pl09Dash, TheDashesStartAndEndWithOrWithoutTheirFlags)
{
    struct Row {
        const char* what;
        u16 lever;
        bool flags;
        u8 act;
    };
    for (const Row& w : {Row{"dash", F, true, ACT_DASH}, Row{"dash, no flag", F, false, ACT_DASH},
                         Row{"back dash", B, true, ACT_BACK_DASH},
                         Row{"back dash, no flag", B, false, ACT_BACK_DASH}}) {
        SCOPED_TRACE(w.what);
        MoveCase c{.what = w.what,
                   .pad = {w.lever, 0, w.lever, 0},
                   .frames = 200,
                   .data = [&](MoveData& m) {
                       if (w.flags) return;
                       for (u32 n : {0u, 1u})
                           m.anim(PL09_SET_DASH, n,
                                  {MoveFrame{.time = 2}, MoveFrame{.time = 30},
                                   MoveFrame{.time = 6}, MoveFrame{.time = 6}});
                   }};
        const MoveRecorder r = run_move_case(0x09, c);
        const int from = r.first_act(w.act);
        ASSERT_GE(from, 0) << "started";
        int end = -1;
        bool hopped = false;
        f32 fastest = 0.0f;
        for (size_t k = from; k < r.recs().size() && end < 0; k++) {
            const MoveRec& m = r.recs()[k];
            hopped = hopped || m.pos[1] > pl_work[0].floor_y;
            fastest = std::max(fastest, std::fabs(m.spd[0]));
            if (m.act != w.act) end = static_cast<int>(k);
        }
        ASSERT_GE(end, 0) << "ended";
        EXPECT_LT(end - from, 150) << "the animation ends stand for its flags";
        if (w.act == ACT_DASH) {
            EXPECT_FLOAT_EQ(fastest, 16.666666f) << "the run";
            continue;
        }
        EXPECT_TRUE(hopped);
        EXPECT_FLOAT_EQ(fastest, 13.333333f) << "the hop";
        // The landing slide moves backward at 6.6666665 until the end.
        const MoveRec& slide = r.recs()[end - 2];
        EXPECT_FLOAT_EQ(slide.spd[0], slide.face ? -6.6666665f : 6.6666665f);
    }
}

// Each mash press while the hail keeps falling lengthens it by a frame, 31 at most; with a
// full hit registry on every frame the hail and its icicles still end; a start animation
// without its flag flashes at its end.
TEST(Pl09Hail, MashingLengthensItAndAFullRegistryLetsItEnd)
{
    struct Row {
        const char* what;
        bool mash, full;
        u32 keep;
    };
    for (const Row& w :
         {Row{"no mash", false, false, 104}, Row{"mashed", true, false, 135},
          Row{"full registry", false, true, 104}, Row{"no start flag", false, false, 104}}) {
        SCOPED_TRACE(w.what);
        std::vector<u16> pad = motion({D, DF, F}, LP | HP);
        for (int k = 0; k < 300; k++) pad.push_back(w.mash && (k & 1) ? LK : 0);
        // The registry filled, before each frame's moves, with a record that neither hits nor
        // is hit.
        Work* filler = nullptr;
        const bool no_flag = std::string(w.what) == "no start flag";
        MoveCase c{.what = w.what,
                   .pad = pad,
                   .frames = 500,
                   .setup =
                       [&](PlayerWork*) {
                           vs_sys_work.gauge_lv[0] = 1;
                           filler = work_get(nullptr, 13, 1);
                       },
                   .data =
                       [&](MoveData& m) {
                           if (no_flag)
                               m.anim(PL09_SET_HYPER, PL09_HY_START,
                                      {MoveFrame{.time = 4}, MoveFrame{.time = 4}});
                       },
                   .each =
                       [&](PlayerWork*, const MoveRecorder&) {
                           if (!w.full || !filler) return;
                           for (Cptr<Work>& e : hit_work_w[0]) e = filler;
                           hit_work_cnt[0] = HIT_SIDE_MAX;
                       }};
        const MoveRecorder r = run_move_case(0x09, c);
        u32 keep = 0;
        int icicles = 0;
        for (const MoveRec& m : r.recs()) {
            if (m.act == ACT_HYPER && m.sp_no == SP_ARCTIC && m.rb[2] == 3) keep++;
            for (const MoveObj& o : m.objs)
                if (o.made && o.list == 1 && o.obj_id == OBJ_SHL09_01 && o.param == 1) icicles++;
        }
        EXPECT_EQ(keep, w.keep);
        EXPECT_GT(icicles, 50);
        EXPECT_NE(pl_work[0].act, ACT_HYPER) << "the hail ended";
        EXPECT_EQ(r.last().count(OBJ_SHL09_01, 1), 0) << "and its icicles";
    }
}
} // namespace home

namespace home {
namespace {
bool start09()
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x09;
    return fh_start(o);
}
} // namespace

// The team slots by assist_type: the team supers' hail, the assist's and the variable
// counter's light special.
TEST(Pl09Team, SlotsByAssistType)
{
    ASSERT_TRUE(start09());
    PlayerWork* p = &pl_work[0];
    struct Row {
        s32 slot;
        u8 type, sp, act;
    };
    const Row rows[] = {
        {PLT_SP_UNISON, 0, SP_ARCTIC, ACT_HYPER},    {PLT_SP_GATTAI, 2, SP_ARCTIC, ACT_HYPER},
        {PLT_SP_ASSIST, 0, SP_BEAM, ACT_SPECIAL},    {PLT_SP_ASSIST, 1, SP_AVALANCHE, ACT_SPECIAL},
        {PLT_SP_ASSIST, 2, SP_BEAM, ACT_SPECIAL},    {PLT_SP_ZERO, 0, SP_BEAM, ACT_SPECIAL},
        {PLT_SP_ZERO, 1, SP_AVALANCHE, ACT_SPECIAL}, {PLT_SP_ZERO, 2, SP_AVALANCHE, ACT_SPECIAL},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.slot * 10 + r.type);
        p->assist_type = r.type;
        p->sw_lv = 1;
        p->routine_no[2] = 5;
        pl_tbl_call(p, r.slot);
        EXPECT_EQ(p->sp_no, r.sp);
        EXPECT_EQ(p->act, r.act);
        EXPECT_EQ(p->routine_no[2], 0);
        if (r.act == ACT_SPECIAL) {
            EXPECT_EQ(p->sw_lv, 0) << "light";
        }
    }
}

// The win pose: pose 2 and no effect with two members of the side out; else the engine's
// param picks it, or a random KO pose, whose first two make the win effect; the effect's
// first variant changes once on the owner's flag and makes its second part; all end with the
// pose.
TEST(Pl09Win, PosesAndTheirEffect)
{
    struct Row {
        const char* what;
        u8 members;
        s8 winner; /* the engine's param: 1 for the other side's win, + 2 after a finish */
        u8 finish;
        u8 pose;
        int effects;
    };
    const Row rows[] = {
        {"two out", 2, 0, 0, PL09_WIN_TWO_OUT, 0},
        {"param 2: a finish", 1, 0, 1, 3, 0},
        {"param 1", 1, 1, 0, 4, 0},
        {"param 0: KO pose 0", 1, 0, 0, 0, 1},
    };
    auto effects = [](int param = -1) {
        int n = 0;
        for (const Work* wk = work_top[3]; wk; wk = wk->next)
            if (!chr_obj_ended(wk))
                n += wk->obj_id == OBJ_PLS09_03 && (param < 0 || wk->param == param);
        return n;
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_TRUE(start09());
        PlayerWork* p = &pl_work[0];
        vs_sys_work.winner = r.winner;
        act_side_work.finish = r.finish;
        vs_sys_work.state = 6; /* the round is won: the fighter takes its pose */
        for (int f = 0; f < 10 && p->act != ACT_WIN; f++) {
            vs_sys_work.members[0] = r.members;
            rnd_hi = rnd_lo = 0; /* Rnd answers 0: KO pose 0 */
            fh_frame();
        }
        ASSERT_EQ(p->act, ACT_WIN);
        EXPECT_EQ(p->anim_set, PL09_SET_WIN);
        EXPECT_EQ(p->anim_no, r.pose);
        EXPECT_EQ(effects(), r.effects);
        if (!r.effects) continue;
        fh_frames(40); /* past the pose's flag, on its second frame */
        EXPECT_EQ(effects(0), 1);
        EXPECT_EQ(effects(2), 1) << "the second part";
        vs_sys_work.state = 4; /* a further round: the pose ends */
        fh_frames(2);
        EXPECT_NE(p->anim_set, PL09_SET_WIN);
        EXPECT_EQ(effects(), 0) << "out of the win poses: the effects end";
    }
}
} // namespace home
