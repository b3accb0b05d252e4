// The knock-out win poses that a held button picks, held on the pad through the round's end:
// the end cuts the fighter's held-button word (sw_now) to the start button, so a pose that
// read it there would never see the button; the poses read the raw pad word.
#include "game/chars/common/chr_move.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "game/sprite.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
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

// A still pose's first frame: the colour by its rule (reset to 0, set to 1, or left), the
// fighter standing on the floor with no motion and no super jump, the pose's animation; once
// routine byte 3 is past 0 the step does nothing.
TEST(ChrWin, AStillPosesFirstFrameStandsOnTheFloorInItsColour)
{
    using Pal = std::array<u16, 8 * 16>;
    static constexpr u16 MARK = 0x1234;
    auto marked = [](const PlayerWork* p) {
        for (int k = 0; k < 8; k++)
            std::fill(std::begin(col_work[p->pal_no + k].col),
                      std::end(col_work[p->pal_no + k].col), MARK);
    };
    auto pal_of = [](const PlayerWork* p) {
        Pal v{};
        for (int k = 0; k < 8; k++) memcpy(&v[k * 16], col_work[p->pal_no + k].col, 32);
        return v;
    };
    struct Row {
        const char* what;
        u8 rule;
        int colour; /* -1: left */
    };
    const Row rows[] = {
        {"the colour reset to 0", 0, 0},
        {"colour 1", WS_COLOR_1, 1},
        {"the colour left", WS_COLOR_KEEP, -1},
    };
    ASSERT_TRUE(fh_start());
    PlayerWork* p = &pl_work[0];
    p->pal_rows = 2; /* colour 1 copies these rows alone, colour 0 every row */
    Pal want[2];
    for (int c = 0; c < 2; c++) {
        marked(p);
        pl_color_set(p, c);
        want[c] = pal_of(p);
    }
    ASSERT_NE(want[0], want[1]) << "the fixture tells colours 0 and 1 apart";
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        marked(p);
        const Pal before = pal_of(p);
        p->routine_no[3] = 0;
        p->pos[1] = p->floor_y + 40.0f;
        p->spd[0] = p->spd[1] = p->acc[0] = p->acc[1] = 3.0f;
        p->posture = 2;
        p->sjump = 1;
        EXPECT_EQ(chr_win_stand(p, 19, 1, r.rule), 1);
        EXPECT_EQ(p->routine_no[3], 1);
        EXPECT_EQ(pal_of(p), r.colour < 0 ? before : want[r.colour]);
        EXPECT_EQ(p->pos[1], p->floor_y);
        EXPECT_EQ(p->spd[0], 0.0f);
        EXPECT_EQ(p->spd[1], 0.0f);
        EXPECT_EQ(p->acc[0], 0.0f);
        EXPECT_EQ(p->acc[1], 0.0f);
        EXPECT_EQ(p->posture, 0);
        EXPECT_EQ(p->sjump, 0);
        EXPECT_EQ(p->anim_set << 8 | p->anim_no, 19 << 8 | 1);
        // Past the first frame: nothing.
        p->pos[1] = p->floor_y + 40.0f;
        p->sjump = 1;
        marked(p);
        EXPECT_EQ(chr_win_stand(p, 19, 0, r.rule), 0);
        EXPECT_EQ(p->routine_no[3], 1);
        EXPECT_EQ(p->pos[1], p->floor_y + 40.0f);
        EXPECT_EQ(p->sjump, 1);
        EXPECT_EQ(pal_of(p), before);
        EXPECT_EQ(p->anim_no, 1);
    }
}
} // namespace home
