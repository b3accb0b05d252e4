// The knock-out win poses that a held button picks, held on the pad through the round's end:
// the end cuts the fighter's held-button word (sw_now) to the start button, so a pose that
// read it there would never see the button; the poses read the raw pad word.
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>

namespace home {
namespace {
// The win kind (param) once the pose has picked it.
int kind_of(const PlayerWork* p)
{
    return p->param;
}
int param2_of(const PlayerWork* p)
{
    return p->param2;
}
int rb3_of(const PlayerWork* p)
{
    return p->routine_no[3];
}
int anim_of(const PlayerWork* p)
{
    return p->anim_set << 8 | p->anim_no;
}
} // namespace

TEST(ChrWin, TheHeldButtonPicksTheKnockOutWinThroughTheRoundsEnd)
{
    struct Row {
        const char* what;
        u8 chr;
        u16 held;
        int want;
        std::function<int(const PlayerWork*)> seen = kind_of; // after the pose's first frame
    };
    const Row rows[] = {
        {"0x13 light kick: 8", 0x13, IN_LK, 8},
        {"0x13 heavy punch: 6", 0x13, IN_HP, 6},
        {"0x17 heavy kick: 9", 0x17, IN_HK, 9},
        {"0x17 the first partner button: 7", 0x17, 0x0080, 7},
        // The second partner button first, then upward.
        {"0x10 the second partner button: 10", 0x10, 0x0010, 10},
        {"0x10 heavy kick: 9", 0x10, IN_HK, 9},
        {"0x10 light punch and heavy kick: 9", 0x10, IN_LP | IN_HK, 9},
        // The pose (param2) by the button's row of the pose table.
        {"0x03 heavy kick: pose 4", 0x03, IN_HK, 4, param2_of},
        {"0x03 light kick: pose 3", 0x03, IN_LK, 3, param2_of},
        // A human's light punch walks up (0/2), its heavy punch takes the companions (19/1).
        {"0x0F light punch: the walk", 0x0F, IN_LP, 0x0002, anim_of},
        {"0x0F heavy punch: the companions", 0x0F, IN_HP, 0x1301, anim_of},
        // The pose (routine byte 3) by the punches and the kicks held.
        {"0x1F heavy punch: pose 1", 0x1F, IN_HP, 1, rb3_of},
        {"0x1F both punches: pose 3", 0x1F, IN_LP | IN_HP, 3, rb3_of},
        {"0x1F light kick: pose 0", 0x1F, IN_LK, 0, rb3_of},
        // A human's pose (param2): light punch 0, heavy punch 1, the first partner button 2.
        {"0x37 light punch: pose 0", 0x37, IN_LP, 0, param2_of},
        {"0x37 heavy punch: pose 1", 0x37, IN_HP, 1, param2_of},
        {"0x37 the first partner button: pose 2", 0x37, 0x0080, 2, param2_of},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int seen = -1;
        u16 now = 0xFFFF;
        MoveCase c{.what = w.what, .pad = {w.held}, .frames = 4};
        c.setup = [&](PlayerWork* p) {
            round_end_set(&vs_sys_work);
            vs_sys_work.state = VS_WIN; /* the poses play on */
            p->param = 0;
            p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
            act_st_set(p, ACT_WIN);
        };
        c.each = [&](PlayerWork* p, const MoveRecorder&) {
            if (seen != -1 || p->act != ACT_WIN) return;
            seen = w.seen(p);
            now = p->sw_now;
        };
        run_move_case(w.chr, c);
        EXPECT_EQ(now & ~SW_START, 0) << "the round's end cut the held-button word";
        EXPECT_EQ(seen, w.want);
    }
}
} // namespace home
