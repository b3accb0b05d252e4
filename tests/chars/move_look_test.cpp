// The toolkit's move data in a picture: two effect animations of one character, each given a
// look of its own by the move-data builder, drawn by the same object at the same place.
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl07_dat.h"
#include "game/disp.h"
#include "game/pl_char.h"
#include "game/scr.h"
#include "game/sprite.h"
#include "game/work.h"
#include "graphics/nl_sys.h"
#include "tests/fixtures/fight_harness.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
u32 s_look_no; // the effect animation the object plays

// An effect object at its owner playing effect animation s_look_no of the owner's file.
void look_main(Work* wk)
{
    if (wk->routine_no[0] != 0) return;
    chr_obj_init(wk);
    chr_obj_follow(wk);
    ef_char_set(wk, PL07_SET_EFFECT, s_look_no);
}

// Character 0x07 on its own move data, hidden; the object of effect animation no made at it
// (none for no < 0), and the picture of list 3 alone after one frame; with after_2d, drawn
// when the 2-D layer's matrices are the current ones, as the fight's display functions may
// leave them.
std::vector<u32> drawn(int no, bool after_2d = false)
{
    FightOpts opts;
    opts.chars = {0x07, 0x01, 0x02, 0x03, 0x04, 0x05};
    EXPECT_TRUE(fh_start(opts));
    PlayerWork* p = &pl_work[0];
    if (no >= 0) {
        s_look_no = static_cast<u32>(no);
        EXPECT_NE(chr_obj_set(p, nullptr, 3, 0, look_main, 0x0700, 0), nullptr);
    }
    fh_frame();
    disp_prio_clr();
    work_list_disp(3);
    col_send();
    nlLoadCorePaletteData();
    if (after_2d) scr_2d_matrix_set();
    prio_disp();
    return fh_picture();
}

int pixels_apart(const std::vector<u32>& a, const std::vector<u32>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); i++) n += a[i] != b[i];
    return n;
}

TEST(MoveLook, TwoEffectAnimationsDrawTheirOwnLooks)
{
    const std::vector<u32> none = drawn(-1), first = drawn(0), second = drawn(1);
    EXPECT_GT(pixels_apart(none, first), 100) << "the first effect is drawn";
    EXPECT_GT(pixels_apart(none, second), 100) << "the second effect is drawn";
    EXPECT_GT(pixels_apart(first, second), 100) << "each in its own look";
    EXPECT_EQ(drawn(1), second) << "the same look twice";
}

// The buckets' effects project through the fight camera even when no fighter is drawn before
// them to set it.
TEST(MoveLook, AnEffectBeforeAnyFighterTakesTheFightCamera)
{
    const std::vector<u32> first = drawn(0);
    EXPECT_EQ(drawn(0, true), first);
}

} // namespace
} // namespace home
