// The rows of the busiest moves that the frame benchmark times and the contact sheet draws: a
// fighter counts as in its row's move only in the named move and in a phase the row counts,
// and copies whose move runs the screen's width at their floor stand on floors of their own.
#include "game/pl_act.h"
#include "game/work.h"
#include "tests/fixtures/busiest_moves.h"

#include <gtest/gtest.h>

#include <set>

namespace home {
namespace {
// Character 0x0A's drain hyper counts its phases after the dash has caught (4, 5, 7-10), not
// the dash, nor the miss (6).
TEST(BusiestMoves, AMoveCountsOnlyInItsSpecialAndItsCountedPhases)
{
    const BusiestMove& drain = busiest_moves[0x0A];
    struct Case {
        u8 act, sp, phase;
        bool in;
    } const cases[] = {
        {ACT_HYPER, 20, 7, true},    /* the hold */
        {ACT_HYPER, 20, 4, true},    /* the catch */
        {ACT_HYPER, 20, 3, false},   /* the dash, before any hit */
        {ACT_HYPER, 20, 6, false},   /* the miss */
        {ACT_HYPER, 19, 7, false},   /* another hyper */
        {ACT_SPECIAL, 20, 7, false}, /* a special of that number */
        {ACT_HYPER, 20, 40, false},  /* a phase past the row's mask */
    };
    PlayerWork p{};
    for (const Case& c : cases) {
        p.act = c.act;
        p.sp_no = c.sp;
        p.routine_no[2] = c.phase;
        EXPECT_EQ(busy_in_move(drain, p), c.in)
            << "act " << int(c.act) << " sp " << int(c.sp) << " phase " << int(c.phase);
    }
    // A row that names no phases counts every phase of its move.
    p = {};
    p.act = ACT_HYPER;
    p.sp_no = 5;
    p.routine_no[2] = 9;
    EXPECT_TRUE(busy_in_move(busiest_moves[0x00], p));
}

// Character 0x20's sand waves run the screen's width at their fighter's floor: on one floor
// the six would be one row drawn six times.
TEST(BusiestMoves, TheSandWaveCopiesStandApartSoTheirWavesDo)
{
    const BusyFight f = busy_six(busiest_moves[0x20]);
    ASSERT_TRUE(busy_start(f));
    std::set<float> floors;
    for (const PlayerWork& p : pl_work) floors.insert(p.floor_y);
    EXPECT_EQ(floors.size(), size_t(PL_MAX));
    size_t rows = 0;
    for (int i = 0; i < 120; i++) {
        busy_frame(f, true);
        std::set<float> heights;
        for (int l = 1; l <= 4; l++)
            for (const Work* wk = work_top[l]; wk; wk = wk->next)
                if (wk->disp_on) heights.insert(wk->pos[1]);
        rows = std::max(rows, heights.size());
    }
    EXPECT_GE(rows, size_t(PL_MAX)) << "the waves of the six copies at as many heights";
}
// Character 0x0A's drain hyper plays its phases after the catch only on a fighter it can hit
// and hold: its second side's copies stand as targets, open to the hits. With six copies in the
// move, shielded, no dash ever catches.
TEST(BusiestMoves, TheDrainCatchesItsTargetsAndPlaysOn)
{
    BusiestMove old_form = busiest_moves[0x0A];
    old_form.hits_needed = old_form.targets = false;
    const struct {
        const BusiestMove* row;
        bool played;
    } cases[] = {{&busiest_moves[0x0A], true}, {&old_form, false}};
    for (const auto& c : cases) {
        const BusyFight f = busy_six(*c.row);
        ASSERT_TRUE(busy_start(f));
        bool played = false, target_moved = false;
        for (int i = 0; i < 300; i++) {
            busy_frame(f, true);
            for (const PlayerWork& p : pl_work) {
                played |= busy_in_move(*c.row, p);
                target_moved |= c.row->targets && (p.slot & 1) && p.act == ACT_HYPER;
            }
        }
        EXPECT_EQ(played, c.played) << (c.row->targets ? "with targets" : "six in the move");
        EXPECT_FALSE(target_moved) << "a target started the move";
    }
}
} // namespace
} // namespace home
