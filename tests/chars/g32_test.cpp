// Characters 0x32-0x3A: the engine's readers of their local areas, 0x36's
// palette cycle and 0x37's shed colours, through the characters' headers.
#include "game/chars/g32/pl36.h"
#include "game/chars/g32/pl37.h"
#include "game/effect.h"
#include "game/pl_char.h"
#include "game/sprite.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {

// The toolkit's colours: choice k row r entry i, and special row r entry i.
u16 own(u32 k, u32 r, u32 i)
{
    return static_cast<u16>(0xF000 | k << 8 | r << 4 | i);
}
u16 special(u32 r, u32 i)
{
    return static_cast<u16>(0x8000 | (r & 0x3FF) << 4 | i);
}

// 0x36 in slot 0 and 0x37 in slot 1, their files with 64 special rows.
struct G32 : ::testing::Test {
    void SetUp() override
    {
        FightOpts opts;
        opts.chars = {0x36, 0x37, 0x02, 0x03, 0x04, 0x05};
        opts.draw = false;
        opts.data = [](u8, PlDatOpts& o) { o.special_rows = 64; };
        ASSERT_TRUE(fh_start(opts));
    }
    // Entries 0 and 15 of each of the fighter's rows from first, n of them.
    static bool live(const Work* w)
    {
        for (Work* wk = work_top[10]; wk; wk = wk->next)
            if (wk == w) return true;
        return false;
    }
    static std::vector<u16> rows(const PlayerWork* p, int first, int n)
    {
        std::vector<u16> v;
        for (int k = first; k < first + n; k++)
            for (int i : {0, 15}) v.push_back(col_work[p->pal_no + k].col[i]);
        return v;
    }
};

// 0x36's palette cycle runs while glow_time is above 0 (the character counts it down): each
// frame the next of the six special rows 16-21 past its rows, into its row 4, and its step
// in glow_step; at 0 it ends, the step kept.
TEST_F(G32, Character36sPaletteCycleStepsWhileItsGlowLasts)
{
    PlayerWork* p = &pl_work[0];
    ASSERT_EQ(p->kind, 0x36);
    p->pal_rows = 2;
    pl36::Local* l = pl36::local(p);
    l->glow_time = 5;
    l->glow_step = 3;
    Work* wk = dm00_0a_set(p);
    ASSERT_NE(wk, nullptr);
    std::vector<s32> steps;
    for (int f = 0; f < 8; f++) {
        work_list_move(10);
        if (!live(wk)) break;
        steps.push_back(l->glow_step);
        const u32 r = 2 * 8 + 16 + static_cast<u32>(l->glow_step);
        EXPECT_EQ(rows(p, 4, 1), (std::vector<u16>{special(r, 0), special(r, 15)})) << f;
        l->glow_time--;
    }
    EXPECT_EQ(steps, (std::vector<s32>{4, 5, 0, 1, 2})) << "five frames, wrapping at 6";
    EXPECT_FALSE(live(wk)) << "ended once the glow ran out";
    EXPECT_EQ(l->glow_step, 2);
    EXPECT_EQ(l->glow_time, 0);
}

// 0x37's colours while shed is set are its shed rows (six rows a colour choice, past the
// choices' rows), else its choice's; another character's byte 8 picks nothing.
TEST_F(G32, Character37TakesItsShedColoursWhileShed)
{
    struct Case {
        const char* what;
        int slot;
        u8 shed;
        u8 col;
        std::vector<u16> want; // rows 0 and 1, entries 0 and 15
    };
    const Case cases[] = {
        {"not shed", 1, 0, 1, {own(1, 0, 0), own(1, 0, 15), own(1, 1, 0), own(1, 1, 15)}},
        {"shed, colour 1",
         1,
         1,
         1,
         {special(16 + 6, 0), special(16 + 6, 15), special(17 + 6, 0), special(17 + 6, 15)}},
        {"shed, colour 2",
         1,
         1,
         2,
         {special(16 + 12, 0), special(16 + 12, 15), special(17 + 12, 0), special(17 + 12, 15)}},
        {"0x36 with byte 8 set",
         0,
         1,
         1,
         {own(1, 0, 0), own(1, 0, 15), own(1, 1, 0), own(1, 1, 15)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerWork* p = &pl_work[c.slot];
        p->pal_rows = 2;
        p->col_no = c.col;
        pl37::Local* l = pl37::local(p);
        l->shed = c.shed;
        pl_color_set(p, 1);
        EXPECT_EQ(rows(p, 0, 2), c.want);
        l->shed = 0;
    }
}

} // namespace
} // namespace home
