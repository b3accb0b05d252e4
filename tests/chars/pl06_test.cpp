// Character 0x06 on the toolkit's move data: its commands from the pad and the CPU (the
// charges at their frame counts), the beam moves' controls in the local area (the active
// flag kept only while the move runs, the widths, the firing time and the mash bonus), the
// super's aim and steering, and the rising kicks' buffered follow-ups, by case tables.
#include "game/chars/g00/pl06.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace home {
namespace {
using namespace pl06;

constexpr u16 D = C_D, F = C_F, B = C_B, U = C_U, DF = C_DF, DB = C_DB;
constexpr u16 LP = IN_LP, HP = IN_HP, LK = IN_LK, HK = IN_HK;
using SetupFn = std::function<void(PlayerWork*)>;

std::vector<u16> motion(std::vector<u16> levers, u16 button, u32 rest = 1)
{
    std::vector<u16> w;
    for (u16 l : levers) w.insert(w.end(), {l, l});
    w.back() |= button;
    for (u32 k = 0; k < rest; k++) w.push_back(0);
    return w;
}
u32 press_at(size_t levers)
{
    return static_cast<u32>(2 * levers - 1);
}
SetupFn gauge(u8 lv)
{
    return [lv](PlayerWork*) { vs_sys_work.gauge_lv[0] = lv; };
}
// Back held n frames, then forward with the button.
MoveCase charge(std::string what, u32 n, u16 button, s32 act, s32 sp = -1)
{
    MoveCase c;
    c.what = std::move(what);
    c.pad = std::vector<u16>(n, B);
    c.pad.insert(c.pad.end(), {F, static_cast<u16>(F | button), F, 0});
    c.at = n + 1;
    c.frames = c.at + 3;
    c.act = act;
    c.sp_no = sp;
    return c;
}
const Local& local_of(const MoveRec& r)
{
    return *reinterpret_cast<const Local*>(r.local);
}
// The frames (from the first of act) on which the beam-active flag is set.
u32 beam_frames(const MoveRecorder& r)
{
    u32 n = 0;
    for (const MoveRec& m : r.recs())
        if (local_of(m).beam_on == BEAM_ON) n++;
    return n;
}
} // namespace

// The commands in their check order: the hypers by gauge, the half-circle motions, the two
// charges at one frame short and at their count.
TEST(Pl06Commands, FromThePad)
{
    const u32 at3 = press_at(3);
    std::vector<MoveCase> cases = {
        {.what = "quarter circle forward, punch: the blast",
         .pad = motion({D, DF, F}, LP),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BLAST,
         .sw_lv = 0},
        {.what = "... heavy: heavy",
         .pad = motion({D, DF, F}, HP),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_BLAST,
         .sw_lv = 1},
        {.what = "forward, down, down-forward, punch: the rising kicks",
         .pad = motion({F, D, DF}, LP),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_GENE},
        {.what = "quarter circle back, kick: the spinning hop",
         .pad = motion({D, DB, B}, LK),
         .at = at3,
         .act = ACT_SPECIAL,
         .sp_no = SP_CYCLONE},
        {.what = "quarter circle forward, both punches, a gauge level: the mega",
         .pad = motion({D, DF, F}, LP | HP),
         .at = at3,
         .act = ACT_HYPER,
         .sp_no = SP_MEGA,
         .setup = gauge(1)},
        {.what = "quarter circle forward, both kicks, a gauge level: the super",
         .pad = motion({D, DF, F}, LK | HK),
         .at = at3,
         .act = ACT_HYPER,
         .sp_no = SP_SUPER,
         .setup = gauge(1)},
        {.what = "both kicks without gauge: no hyper",
         .pad = motion({D, DF, F}, LK | HK),
         .at = at3,
         .act = ACT_NML_ATCK,
         .setup = gauge(0)},
    };
    cases.push_back(charge("back 50 frames, forward, kick: the charge grab", 50, LK, ACT_SPECIAL,
                           SP_NECKBREAKER));
    cases.push_back(charge("back 49 frames: a normal attack", 49, LK, ACT_NML_ATCK));
    cases.push_back(
        charge("back 60 frames, forward, punch: the rush", 60, LP, ACT_SPECIAL, SP_RAPID));
    cases.push_back(charge("back 59 frames: no rush", 59, LP, ACT_NML_ATCK));
    run_move_cases(0x06, cases);
}

// Every special and hyper by the CPU's request starts and ends within the case.
TEST(Pl06Commands, FromTheCpu)
{
    struct Want {
        const char* what;
        u8 sp, strength;
        bool air;
        u8 gauge, act;
    } rows[] = {
        {"blast", SP_BLAST, 1, false, 0, ACT_SPECIAL},
        {"air blast", SP_BLAST, 0, true, 0, ACT_SPECIAL},
        {"sweep", SP_SWEEP, 0, false, 0, ACT_SPECIAL},
        {"rising kicks", SP_GENE, 1, false, 0, ACT_SPECIAL},
        {"charge grab", SP_NECKBREAKER, 0, false, 0, ACT_SPECIAL},
        {"spinning hop", SP_CYCLONE, 0, false, 0, ACT_SPECIAL},
        {"rush", SP_RAPID, 0, false, 0, ACT_SPECIAL},
        {"super", SP_SUPER, 0, false, 1, ACT_HYPER},
        {"air super", SP_SUPER, 0, true, 1, ACT_HYPER},
        {"mega", SP_MEGA, 0, false, 1, ACT_HYPER},
    };
    for (const Want& w : rows) {
        MoveCase c{.what = w.what,
                   .cpu_sp = w.sp,
                   .cpu_strength = w.strength,
                   .cpu_air = w.air,
                   .frames = 400,
                   .setup = gauge(w.gauge)};
        c.check = [w](const MoveRecorder& r) {
            const int k = r.first_act(w.act);
            ASSERT_GE(k, 0) << w.what;
            EXPECT_EQ(r.recs()[k].sp_no, w.sp) << w.what;
            EXPECT_NE(r.last().act, w.act) << w.what << ": still running after 400 frames";
            EXPECT_NE(local_of(r.last()).beam_on, BEAM_ON) << w.what;
        };
        run_move_cases(0x06, {c});
    }
}

// The beam moves keep the active flag set every frame they fire, from the pad (no presses
// after the command, so no mash bonus): the light blast 1 + 12 frames of fire and 8 of
// stopping, the heavy 1 + 10 + 8, the sweep 1 + 11 + 8; the super fires 51 frames and stops
// 8 after its start's frame, the mega fires 60 (its last frame clears the flag).
TEST(Pl06Beam, FiresForItsTime)
{
    struct Want {
        const char* what;
        std::vector<u16> levers;
        u16 button;
        u8 gauge;
        u32 frames;
    } rows[] = {
        {"light blast", {D, DF, F}, LP, 0, 1 + 12 + 8},
        {"heavy blast", {D, DF, F}, HP, 0, 1 + 10 + 8},
        {"sweep", {F, DF, D}, LP, 0, 1 + 11 + 8},
        {"super", {D, DF, F}, LK | HK, 1, 1 + 51 + 8},
        {"mega", {D, DF, F}, LP | HP, 1, 60},
    };
    for (const Want& w : rows) {
        MoveCase c{.what = w.what,
                   .pad = motion(w.levers, w.button),
                   .frames = 300,
                   .setup = gauge(w.gauge)};
        c.check = [w](const MoveRecorder& r) { EXPECT_EQ(beam_frames(r), w.frames) << w.what; };
        run_move_cases(0x06, {c});
    }
}

// The super's first direction points at the opponent's body: level ahead of a grounded
// opponent, upward at one high in the air; the lever then steers it a step a cycle the short
// way, and a lever with no aim (back and forward) leaves it.
TEST(Pl06Beam, TheSuperAimsAndSteers)
{
    auto first_dir = [](const MoveRecorder& r) -> int {
        for (const MoveRec& m : r.recs())
            if (local_of(m).beam_on == BEAM_ON) return local_of(m).beam_dir;
        return -1;
    };
    MoveCase level{
        .what = "grounded opponent", .cpu_sp = SP_SUPER, .frames = 200, .setup = gauge(1)};
    level.check = [&](const MoveRecorder& r) { EXPECT_EQ(first_dir(r), 12); };
    MoveCase high{.what = "opponent high above",
                  .cpu_sp = SP_SUPER,
                  .frames = 200,
                  .setup = [](PlayerWork* p) {
                      vs_sys_work.gauge_lv[0] = 1;
                      PlayerWork* o = &pl_work[1];
                      o->pos[0] = p->pos[0] + (p->face ? 10.0f : -10.0f);
                      o->pos[1] = o->floor_y + 600.0f;
                      o->posture = 2;
                  }};
    high.check = [&](const MoveRecorder& r) {
        const int d = first_dir(r);
        EXPECT_TRUE(d == 0 || d == 15 || d == 1) << d;
    };
    run_move_cases(0x06, {level, high});

    // Held down after the command: from 12 (forward) the short way to 8, through 11, 10, 9.
    std::vector<u16> pad = motion({D, DF, F}, LK | HK, 0);
    pad.push_back(D);
    MoveCase down{.what = "steered down", .pad = pad, .frames = 250, .setup = gauge(1)};
    down.check = [](const MoveRecorder& r) {
        int last = -1;
        for (const MoveRec& m : r.recs()) {
            if (local_of(m).beam_on != BEAM_ON) continue;
            const int d = local_of(m).beam_dir;
            if (last >= 0) {
                EXPECT_TRUE(d == last || d == last - 1) << last << " to " << d;
            }
            last = d;
        }
        EXPECT_EQ(last, 8);
    };
    pad.back() = B | F;
    MoveCase none{.what = "back and forward", .pad = pad, .frames = 250, .setup = gauge(1)};
    none.check = [](const MoveRecorder& r) {
        int n = 0;
        for (const MoveRec& m : r.recs()) {
            if (local_of(m).beam_on != BEAM_ON) continue;
            EXPECT_EQ(local_of(m).beam_dir, 12);
            n++;
        }
        EXPECT_GT(n, 50);
    };
    run_move_cases(0x06, {down, none});
}

// A beam move knocked out of its phases loses its beam flag at once.
TEST(Pl06Beam, TheFlagDiesWithTheMove)
{
    auto seen = std::make_shared<int>(-1);
    MoveCase hit{.what = "knocked out of the blast", .cpu_sp = SP_BLAST, .frames = 60};
    hit.each = [seen](PlayerWork* p, const MoveRecorder& r) {
        if (*seen < 0 && local_of(r.last()).beam_on == BEAM_ON) {
            *seen = static_cast<int>(r.recs().size());
            pl_act_set(p, ACT_STAND);
        }
    };
    hit.check = [seen](const MoveRecorder& r) {
        ASSERT_GT(*seen, 0);
        ASSERT_GT(r.recs().size(), static_cast<size_t>(*seen));
        EXPECT_EQ(local_of(r.recs()[*seen]).beam_on, 0);
        EXPECT_EQ(beam_frames(r), 1u);
    };
    run_move_cases(0x06, {hit});
}

// Mashing lengthens the mega by a frame a press, at most 48.
TEST(Pl06Beam, TheMashBonusIsCapped)
{
    std::vector<u16> pad = motion({D, DF, F}, LP | HP);
    for (int k = 0; k < 150; k++) pad.insert(pad.end(), {LK, 0});
    MoveCase c{.what = "mashed mega", .pad = pad, .frames = 300, .setup = gauge(1)};
    c.check = [](const MoveRecorder& r) { EXPECT_EQ(beam_frames(r), 60u + MASH_MAX); };
    run_move_cases(0x06, {c});
}

// A punch pressed in a hit-stop buys the next rising kick: none with nothing buffered, one
// for a light start, up to three for a heavy one.
TEST(Pl06Gene, FollowUpsFromTheHitStopBuffer)
{
    struct Want {
        const char* what;
        u8 strength;
        bool buffered;
        u32 kicks;
    } rows[] = {
        {"light, nothing buffered", 0, false, 0},
        {"light, buffered", 0, true, 1},
        {"heavy, buffered", 1, true, 3},
    };
    for (const Want& w : rows) {
        MoveCase c{.what = w.what, .cpu_sp = SP_GENE, .cpu_strength = w.strength, .frames = 200};
        c.each = [w](PlayerWork* p, const MoveRecorder&) {
            if (w.buffered) p->buf_new |= IN_LP;
        };
        c.check = [w](const MoveRecorder& r) {
            u32 kicks = 0;
            u8 prev = 0;
            for (const MoveRec& m : r.recs()) {
                const bool extra =
                    m.anim_set == PL06_SET_CMD &&
                    (m.anim_no == PL06_CMD_GENE_KICK || m.anim_no == PL06_CMD_GENE_KICK + 1);
                if (extra && m.anim_no != prev) kicks++;
                prev = extra ? m.anim_no : 0;
            }
            EXPECT_EQ(kicks, w.kicks) << w.what;
        };
        run_move_cases(0x06, {c});
    }
}

} // namespace home
