// Character 0x38's robustness rows: each special-move number asked for by the CPU (those
// without a command started by hand), the strength swept too where the move reads it, while
// the bytes its moves and objects read (frame byte 0, the flag, frame byte 11, the overlay
// number) are swept on every frame of the animations they play, with 0, 2, 7 or 13 records
// left in the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g32/pl38.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl38;

std::vector<std::pair<u32, u32>> range(u32 set, u32 from, u32 to)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> operator+(std::vector<std::pair<u32, u32>> a,
                                           const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The harness plays the entrances out without running the objects, and this one waits for
// its script's pieces: the fight runs until it is over.
void entrance_done(PlayerWork* p)
{
    for (int k = 0; k < 300 && p->routine_no[0] == 0; k++) fh_frame();
}
// The opponent close by, so that the rushes and the launch connect.
void close_by(PlayerWork* p)
{
    entrance_done(p);
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
// A number no command names, started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        entrance_done(p);
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_HYPER);
    };
}

constexpr u8 S = PL38_SET_SPEC, H = PL38_SET_HYPER, C = PL38_SET_CMD;
const std::vector<u32> bytes = {0, 1, 11, 17};
const auto sword_anims =
    range(H, 0, 5) + range(C, 3, 24) + range(PL38_SET_EF, 0, 1) + range(S, 0, 0);

const RobustRow rows[] = {
    {.what = "sword",
     .sp = SP_SWORD,
     .gauge = 1,
     .anims = sword_anims,
     .bytes = bytes,
     .setup = close_by},
    {.what = "sword_unnumbered",
     .sp = 9,
     .gauge = 1,
     .anims = sword_anims,
     .bytes = bytes,
     .setup = started_as(9)},
    {.what = "fire",
     .sp = SP_FIRE,
     .anims = range(S, 0, 5),
     .bytes = bytes,
     .strength_too = true,
     .setup = entrance_done},
    {.what = "corridor",
     .sp = SP_CORRIDOR,
     .anims = range(H, 6, 23) + range(PL38_SET_MARK, 1, 7),
     .bytes = bytes,
     .strength_too = true,
     .setup = entrance_done},
    {.what = "air_fire",
     .sp = SP_J_FIRE,
     .air = true,
     .anims = range(S, 3, 9),
     .bytes = bytes,
     .strength_too = true,
     .setup = entrance_done},
    {.what = "storm",
     .sp = SP_STORM,
     .gauge = 1,
     .anims = range(H, 24, 29) + range(C, 3, 24) + range(PL38_SET_STAND, 2, 2) +
              range(PL38_SET_JUMP, 3, 3),
     .bytes = bytes,
     .setup = close_by},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(C, 2, 2),
     .bytes = bytes,
     .setup = entrance_done},
    {.what = "strike",
     .sp = SP_STRIKE,
     .anims = range(S, 12, 31) + range(C, 3, 9),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "kick",
     .sp = SP_KICK,
     .anims = range(S, 32, 37) + range(PL38_SET_JUMP, 10, 10),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = entrance_done},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, 38, 38),
     .bytes = bytes,
     .setup = entrance_done},
};

struct Pl38Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl38Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x38;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl38Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
