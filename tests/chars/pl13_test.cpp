// Character 0x13 on the toolkit's move data: its commands from the pad and the CPU with their
// refusals and air rules, the flying dashes' direction rows and redirections, the CPU's
// steering, the arm's reach, the guessing game's rounds and drain, the summon made and
// refused, the flags its objects keep when the pool refuses their parts, and each hyper paid
// once, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g0a/pl13.h"
#include "game/obj_sub.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl13;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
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
    return sp == SP_FLAMMEILE || sp == SP_MILLE || sp == SP_PARETONNRE || sp == SP_MAGIE ||
           sp == SP_FLAMMEILE_TEAM;
}
// The move started by hand.
auto started(u8 sp, u8 lv = 0)
{
    return [sp, lv](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 3;
        p->sp_no = sp;
        p->sw_lv = p->strength = lv;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, hyper(sp) ? ACT_HYPER : ACT_SPECIAL);
    };
}
const Local& loc(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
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
// Shots of a kind made over the record.
int made(const MoveRecorder& r, u8 kind)
{
    int n = 0;
    for (const MoveRec& m : r.recs())
        for (const MoveObj& o : m.objs)
            if (o.list == 1 && o.obj_id == 0 && o.made && o.param == kind) n++;
    return n;
}
int live(const MoveRec& m, u8 kind)
{
    int n = 0;
    for (const MoveObj& o : m.objs)
        if (o.list == 1 && o.obj_id == 0 && o.param == kind) n++;
    return n;
}
PlayerWork* foe()
{
    return &pl_work[1];
}
} // namespace

TEST(Pl13Commands, FromThePadAndTheCpu)
{
    auto flag = [](u32 at) { return [at](PlayerWork* p) { p->tlocal[at] = 1; }; };
    const std::vector<MoveCase> cases = {
        {.what = "quarter circle forward and a punch: the flying dash",
         .pad = motion({D, DF, F}, HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SCHWARZ,
         .sw_lv = 1},
        {.what = "quarter circle back and a kick: the hovering shot",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_FANTOME,
         .sw_lv = 0},
        {.what = "quarter circle forward and a kick: the column",
         .pad = motion({D, DF, F}, HK),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SUBLIMATION,
         .sw_lv = 1},
        {.what = "half circle back and a punch: the arm",
         .pad = motion({F, DF, D, DB, B}, LP),
         .at = 9,
         .act = ACT_SPECIAL,
         .sp_no = SP_RAFALE},
        {.what = "quarter circle forward and both punches: the hyper dash",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_FLAMMEILE,
         .setup = gauge(1)},
        {.what = "quarter circle back and both kicks: the waving shots",
         .pad = motion({D, DB, B}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_MILLE,
         .setup = gauge(1)},
        {.what = "quarter circle forward and both kicks: the summon",
         .pad = motion({D, DF, F}, LK | HK),
         .at = 5,
         .act = ACT_HYPER,
         .sp_no = SP_PARETONNRE,
         .setup = gauge(1)},
        {.what = "the five-code sequence: the trap",
         .pad = {HK, 0, LP, 0, D, 0, LK, 0, HP, 0},
         .at = 8,
         .act = ACT_HYPER,
         .sp_no = SP_MAGIE,
         .setup = gauge(1)},
        {.what = "the hyper dash without gauge: the flying dash",
         .pad = motion({D, DF, F}, LP | HP),
         .at = 5,
         .act = ACT_SPECIAL,
         .sp_no = SP_SCHWARZ,
         .setup = gauge(0)},
        {.what = "the hovering shot while one is out: refused",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .sp_no = 0xFF,
         .setup =
             [&](PlayerWork* p) {
                 flag(LOC_FANTOME)(p);
                 p->sp_no = 0xFF;
             }},
        {.what = "the hovering shot while the waving shots are out: refused",
         .pad = motion({D, DB, B}, LK),
         .at = 5,
         .sp_no = 0xFF,
         .setup =
             [&](PlayerWork* p) {
                 flag(LOC_MILLE)(p);
                 p->sp_no = 0xFF;
             }},
        {.what = "the waving shots while their caster is out: refused",
         .pad = motion({D, DB, B}, LK | HK),
         .at = 5,
         .sp_no = 0xFF,
         .setup =
             [&](PlayerWork* p) {
                 gauge(1)(p);
                 flag(LOC_MILLE)(p);
                 p->sp_no = 0xFF;
             }},
        {.what = "the column while one is out: refused",
         .pad = motion({D, DF, F}, LK),
         .at = 5,
         .sp_no = 0xFF,
         .setup =
             [&](PlayerWork* p) {
                 flag(LOC_SUBLIMATION)(p);
                 p->sp_no = 0xFF;
             }},
        {.what = "the CPU asks for the trap",
         .cpu_sp = SP_MAGIE,
         .frames = 30,
         .setup = gauge(1),
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_HYPER), 0); }},
        {.what = "the CPU asks for the arm",
         .cpu_sp = SP_RAFALE,
         .frames = 30,
         .check = [](const MoveRecorder& r) { EXPECT_GE(r.first_act(ACT_SPECIAL), 0); }},
    };
    run_move_cases(0x13, cases);
}

// In the air the dashes spend the jump's air move; the hyper dash spends it even when the
// gauge then refuses it, so that the flying dash cannot follow in that jump.
TEST(Pl13Commands, TheAirMoveOfAJump)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        u8 lv;
        s32 sp; // the move started, -1 none
    };
    const Row rows[] = {
        {"an air flying dash", jumped(8, motion({D, DF, F}, LP)), 0, SP_SCHWARZ},
        {"an air hyper dash", jumped(8, motion({D, DF, F}, LP | HP)), 1, SP_FLAMMEILE},
        {"an air hyper dash at gauge 0: nothing", jumped(8, motion({D, DF, F}, LP | HP)), 0, -1},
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
        run_move_case(0x13, c);
        EXPECT_EQ(sp, w.sp);
        EXPECT_TRUE(used) << "the air move is spent";
    }
}

// The raw lever bits as the pad's facing-relative word of a fighter facing +x.
u16 rel_of_raw(u16 raw)
{
    const u16 h = raw & 0x0C00;
    u16 r = raw & static_cast<u16>(~0x0C00);
    if (h == 0x0400) r |= C_F;
    if (h == 0x0800) r |= C_B;
    return r;
}
// The lever held from frame `from`, a light punch pressed on every other frame.
std::vector<u16> presses(u16 lever, u32 from, u32 n)
{
    std::vector<u16> w(from, 0);
    for (u32 k = 0; k < n; k++) w.push_back(static_cast<u16>(lever | ((k & 1) ? 0 : LP)));
    return w;
}

// The dash's direction rows: the four raw lever bits held at a punch press give the speed,
// the facing and the animation variant (rows without a direction do nothing).
TEST(Pl13Dashes, TheLeverRows)
{
    struct Row {
        u16 lever; // raw bits
        bool turns;
        f32 sx, sy;
        s32 face; // -1 kept
        u8 var;
    };
    const Row rows[] = {
        {0x0400, true, 17.5f, 0.0f, 1, 0},
        {0x0800, true, -17.5f, 0.0f, 0, 0},
        {0x1000, true, 0.0f, -22.5f, -1, 2},
        {0x1400, true, 11.666666f, -15.0f, 1, 1},
        {0x1800, true, -11.666666f, -15.0f, 0, 1},
        {0x2000, true, 0.0f, 22.5f, -1, 4},
        {0x2400, true, 11.666666f, 15.0f, 1, 3},
        {0x2800, true, -11.666666f, 15.0f, 0, 3},
        {0x0000, false, 0, 0, -1, 0},
        {0x0C00, false, 0, 0, -1, 0},
        {0x3000, false, 0, 0, -1, 0},
        {0x3C00, false, 0, 0, -1, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.lever);
        MoveCase c{.what = "a redirection",
                   .pad = presses(rel_of_raw(w.lever), 10, 20),
                   .frames = 30,
                   .setup = started(SP_SCHWARZ)};
        const MoveRecorder r = run_move_case(0x13, c);
        ASSERT_EQ(r.recs()[0].face, 1) << "the fighter faces +x";
        int turned_at = -1;
        for (size_t k = 0; k < r.recs().size() && turned_at < 0; k++)
            if (r.recs()[k].rb[2] == DASH_TURN) turned_at = static_cast<int>(k);
        EXPECT_EQ(turned_at >= 0, w.turns);
        if (turned_at < 0) continue;
        const MoveRec& t = r.recs()[turned_at];
        EXPECT_NEAR(t.spd[0], w.sx, 1e-4f);
        EXPECT_NEAR(t.spd[1], w.sy, 1e-4f);
        EXPECT_EQ(t.face, w.face < 0 ? 1 : w.face);
        EXPECT_EQ(t.rb[3], w.var);
    }
}

// Two redirections a flying dash, four a hyper dash; the variable counter's dash never turns.
TEST(Pl13Dashes, RedirectionsADash)
{
    struct Row {
        const char* what;
        u8 sp;
        u8 team_move;
        int turns;
    };
    const Row rows[] = {
        {"the flying dash", SP_SCHWARZ, 0, 2},
        {"the hyper dash", SP_FLAMMEILE, 0, 4},
        {"the variable counter's dash", SP_SCHWARZ, 3, 0},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        MoveCase c{
            .what = w.what, .pad = presses(U, 10, 190), .frames = 200, .setup = [&](PlayerWork* p) {
                started(w.sp)(p);
                p->team_move = w.team_move;
            }};
        const MoveRecorder r = run_move_case(0x13, c);
        int turns = 0;
        for (size_t k = 1; k < r.recs().size(); k++)
            if (r.recs()[k].rb[2] == DASH_TURN && r.recs()[k - 1].rb[2] != DASH_TURN &&
                r.recs()[k].act != 0)
                turns++;
        EXPECT_EQ(turns, w.turns);
    }
}

// A CPU's hyper dash steers toward its opponent: one straight above sends it up (index 8).
TEST(Pl13Dashes, TheCpuSteersUpToAnOpponentAbove)
{
    u8 index = 0;
    MoveCase c{.what = "steering",
               .frames = 150,
               .setup =
                   [](PlayerWork* p) {
                       started(SP_FLAMMEILE)(p);
                       p->cpu = 1;
                   },
               .each =
                   [&](PlayerWork* p, const MoveRecorder&) {
                       PlayerWork* e = foe();
                       e->pos[0] = p->pos[0];
                       e->pos[1] = p->pos[1] + 200.0f;
                       if (p->routine_no[2] == DASH_TURN && !index) index = p->param3;
                   }};
    run_move_case(0x13, c);
    EXPECT_EQ(index, 8);
}

// The arm reaches one link a flag of its owner (1-6 on this data); a reach flag past the
// offsets' table (14 in place of 3) makes no link and moves nothing, counted as a look-up past
// the table on each of its two frames.
TEST(Pl13Shots, TheArmReachesLinkByLink)
{
    struct Row {
        const char* what;
        u8 flag3; // the reach's third flag
        int links;
        u32 past;
    };
    const Row rows[] = {
        {"as built", 3, 6, 0},
        {"a flag past the table", 14, 5, 2},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        chr_past_clr();
        MoveCase c{
            .what = w.what, .frames = 60, .setup = started(SP_RAFALE), .data = [&](MoveData& m) {
                for (MoveFrame& f : m.find(PL13_SET_SPEC, PL13_SP_RAFALE)->frames)
                    if (f.flag == 3) f.flag = w.flag3;
            }};
        const MoveRecorder r = run_move_case(0x13, c);
        EXPECT_EQ(made(r, SHL_RAFALE), 1);
        EXPECT_EQ(made(r, SHL_RAFALE_LINK), w.links);
        EXPECT_NE(r.last().act, ACT_SPECIAL) << "the move has ended";
        EXPECT_EQ(chr_past_cnt(false), w.past);
    }
}

// The trap's game, started as a trap's catch starts it: the k-th won round drains 4 x k from
// the opponent, four rounds at most; a CPU above level 23 always wins, one at level 0 wins as
// the seeded Rnd draws; a human's light punch keeps the drawn side.
TEST(Pl13Hypers, TheTrapsGuessingGame)
{
    struct Row {
        const char* what;
        bool cpu;
        s16 level;
        std::vector<s16> drains;
    };
    const Row rows[] = {
        {"a CPU above level 23", true, 30, {4, 8, 12, 16}},
        {"a human who never picks", false, 0, {}},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        std::vector<s16> drains;
        s16 last = 0;
        int rounds = 0;
        MoveCase c{.what = w.what,
                   .frames = 1500,
                   .setup =
                       [&](PlayerWork* p) {
                           started(SP_MAGIE)(p);
                           p->cpu = w.cpu;
                           cpu_level_work.level = w.level;
                           last = foe()->vital;
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder&) {
                           cpu_level_work.level = w.level;
                           if (p->act == ACT_HYPER && p->routine_no[2] == MG_WAIT) {
                               /* The trap's catch: the game starts; the trap is taken away. */
                               for (Work* wk = work_top[1]; wk; wk = wk->next)
                                   if (wk->owner.get() == p && wk->param == SHL_MAGIE)
                                       wk->routine = idle;
                               p->routine_no[2] = MG_CATCH;
                           }
                           if (foe()->vital != last) {
                               drains.push_back(static_cast<s16>(last - foe()->vital));
                               last = foe()->vital;
                           }
                           if (p->act == ACT_HYPER && p->routine_no[2] == MG_RESULT &&
                               p->timer == 10)
                               rounds++;
                       }};
        const MoveRecorder r = run_move_case(0x13, c);
        EXPECT_EQ(drains, w.drains);
        EXPECT_EQ(rounds, w.cpu ? 4 : 0);
        EXPECT_NE(r.last().act, ACT_HYPER) << "the game ended";
    }
}

TEST(Pl13Hypers, ATrapThePoolRefusedMissesAtOnce)
{
    {
        MoveCase c{.what = "a trap the pool refused",
                   .frames = 40,
                   .setup =
                       [](PlayerWork* p) {
                           started(SP_MAGIE)(p);
                           fill_pool(0);
                       },
                   .check =
                       [](const MoveRecorder& r) {
                           int wait = 0;
                           for (const MoveRec& m : r.recs())
                               if (m.act == ACT_HYPER && m.rb[2] == MG_WAIT) wait++;
                           EXPECT_EQ(wait, 0) << "no 181 frames of waiting";
                           bool miss = false;
                           for (const MoveRec& m : r.recs()) miss = miss || m.rb[2] == MG_MISS;
                           EXPECT_TRUE(miss);
                       }};
        run_move_cases(0x13, {c});
    }
}

// The summon: made, the move waits for it to leave; refused, the move goes on at once.
TEST(Pl13Hypers, TheSummonMadeAndRefused)
{
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "made");
        MoveCase c{.what = "the summon", .frames = 400, .setup = [&](PlayerWork* p) {
                       started(SP_PARETONNRE)(p);
                       if (refused) fill_pool(0);
                   }};
        const MoveRecorder r = run_move_case(0x13, c);
        int waited = 0, parts = 0;
        for (const MoveRec& m : r.recs()) {
            if (m.act == ACT_HYPER && m.rb[2] == 2) waited++;
            parts = std::max(parts, live(m, SHL_PARETONNRE_ATCK) + live(m, SHL_PARETONNRE_GUN));
        }
        EXPECT_NE(r.last().act, ACT_HYPER) << "the move ended";
        if (refused) {
            EXPECT_LE(waited, 1);
            EXPECT_EQ(loc(r.last()).summon, 0);
        } else {
            EXPECT_GT(waited, 20);
            EXPECT_EQ(parts, 3) << "the attacking part and both guns";
        }
    }
}

// The followers of a freed rusher end with it.
TEST(Pl13Shots, FollowersOfAFreedRusherEnd)
{
    bool freed = false;
    int left = -1;
    MoveCase c{.what = "a rusher freed",
               .frames = 60,
               .setup = started(SP_PARETONNRE),
               .each = [&](PlayerWork*, const MoveRecorder& r) {
                   if (freed) {
                       if (left < 0)
                           left = 0;
                       else
                           left = live(r.last(), SHL_PARETONNRE_ATCK) +
                                  live(r.last(), SHL_PARETONNRE_GUN);
                       return;
                   }
                   for (const MoveObj& o : r.last().objs)
                       if (o.list == 1 && o.param == SHL_PARETONNRE) {
                           work_free(const_cast<Work*>(o.wk));
                           freed = true;
                           return;
                       }
               }};
    run_move_case(0x13, c);
    ASSERT_TRUE(freed);
    EXPECT_EQ(left, 0);
}

// The flags the casters and the column keep: each clears at its object's own end, also when
// the pool refused the part that would otherwise clear it; a waving cast ends a hovering shot
// and leaves its flag clear.
TEST(Pl13Shots, FlagsAfterRefusedParts)
{
    struct Row {
        const char* what;
        u8 sp;
        u32 at;     // the flag
        u32 frames; // long enough for the object's end
    };
    const Row rows[] = {
        {"a caster without its shot", SP_FANTOME, LOC_FANTOME, 200},
        {"a column without its second part", SP_SUBLIMATION, LOC_SUBLIMATION, 200},
        {"the waving shots' caster without its shots", SP_MILLE, LOC_MILLE, 300},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        bool set = false;
        MoveCase c{.what = w.what,
                   .frames = w.frames,
                   .setup = started(w.sp),
                   .each = [&](PlayerWork* p, const MoveRecorder&) {
                       /* One record left as the move comes to its object. */
                       if (p->routine_no[2] == 1 && !set) fill_pool(1);
                       set = set || p->tlocal[w.at];
                   }};
        const MoveRecorder r = run_move_case(0x13, c);
        EXPECT_TRUE(set) << "the object was made";
        EXPECT_EQ(r.last().local[w.at], 0) << "and its flag cleared";
    }
    {
        int fantome_after = -1;
        MoveCase c{.what = "a waving cast while a hovering shot is out",
                   .frames = 160,
                   .setup = [](PlayerWork* p) { started(SP_FANTOME)(p); },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (p->act != ACT_SPECIAL && fantome_after < 0 && live(r.last(), 1)) {
                               started(SP_MILLE)(p);
                               fantome_after = 0;
                           } else if (fantome_after == 0 && local(p)->mille) {
                               fantome_after = 1 + live(r.last(), SHL_FANTOME) +
                                               live(r.last(), SHL_FANTOME_SHOT) + local(p)->fantome;
                           }
                       }};
        run_move_case(0x13, c);
        EXPECT_EQ(fantome_after, 1) << "the caster, shot and flag all gone";
    }
}

// Each hyper pays its level once: at its flag 1, or, on data without that flag, before it
// goes on.
TEST(Pl13Hypers, EachPaidOnce)
{
    for (u8 sp : {SP_FLAMMEILE, SP_MILLE, SP_PARETONNRE, SP_MAGIE}) {
        for (bool flag : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(sp) << (flag ? " with" : " without"));
            int paid = 0;
            u8 lv = 3;
            MoveCase c{.what = "paid",
                       .frames = 60,
                       .setup = started(sp),
                       .data =
                           [&](MoveData& m) {
                               if (flag) return;
                               for (MoveAnim& a : m.anims)
                                   if (a.set == PL13_SET_HYPER)
                                       for (MoveFrame& f : a.frames)
                                           if (f.flag == 1) f.flag = 0;
                           },
                       .each =
                           [&](PlayerWork*, const MoveRecorder&) {
                               if (vs_sys_work.gauge_lv[0] < lv)
                                   paid += lv - vs_sys_work.gauge_lv[0];
                               lv = vs_sys_work.gauge_lv[0];
                           }};
            run_move_case(0x13, c);
            EXPECT_EQ(paid, 1);
        }
    }
}
} // namespace home
