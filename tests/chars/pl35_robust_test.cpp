// Character 0x35's robustness rows: each special-move number 0-10 asked for by the CPU, the
// strength swept too where a move reads it, and the entrance, while the bytes its moves and
// objects read (frame byte 0, the action flag, frame byte 11) are swept on every frame of the
// animations they play, with 0, 2, 7 or 13 records left in the pool: every move ends within
// 2000 frames, the records that filled the pool stay untouched and no look-up falls past its
// table on the data as built.
#include "game/chars/g32/pl35.h"
#include "game/chars/g32/pl35_dat.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl35;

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
// A number no command names, started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}
// The opponent close by, so that the shots connect and the swarm clings.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 110.0f : -110.0f);
}

constexpr u8 S = PL35_SET_SPEC, H = PL35_SET_HYPER, E = PL35_SET_EFFECT, W = PL35_SET_SWARM,
             A = PL35_SET_APPEAR;
const std::vector<u32> bytes = {0, 1, 11};

const RobustRow rows[] = {
    {.what = "heart",
     .sp = SP_HEART,
     .gauge = 1,
     .anims = range(H, 0, 3),
     .bytes = bytes,
     .setup = close_by},
    {.what = "armageddon",
     .sp = SP_ARMAGEDDON,
     .gauge = 1,
     .anims = range(H, 4, 4) + range(S, 23, 25) + range(A, 22, 66) + range(E, 22, 22),
     .bytes = bytes,
     .setup = close_by},
    {.what = "thunder",
     .sp = SP_THUNDER,
     .anims = range(S, 1, 9),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "inferno",
     .sp = SP_INFERNO,
     .anims = range(S, 0, 0) + range(S, 13, 21) + range(E, 12, 21),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "sp4",
     .sp = 4,
     .gauge = 1,
     .anims = range(H, 0, 3),
     .bytes = bytes,
     .setup = started_as(4)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL35_SET_CMD, 4, 4), .bytes = bytes},
    {.what = "sp6",
     .sp = 6,
     .gauge = 1,
     .anims = range(H, 0, 3),
     .bytes = bytes,
     .setup = started_as(6)},
    {.what = "sp7",
     .sp = 7,
     .gauge = 1,
     .anims = range(H, 0, 3),
     .bytes = bytes,
     .setup = started_as(7)},
    {.what = "judgement",
     .sp = SP_JUDGEMENT,
     .gauge = 1,
     .anims = range(H, 13, 14) + range(W, 2, 2) + range(W, 27, 27),
     .bytes = bytes,
     .setup = close_by},
    {.what = "air_judgement",
     .sp = SP_JUDGEMENT,
     .air = true,
     .gauge = 1,
     .anims = range(H, 15, 16) + range(W, 2, 2) + range(W, 21, 21),
     .bytes = bytes,
     .setup = close_by},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, 26, 26) + range(E, 5, 5),
     .bytes = bytes,
     .setup = close_by},
    {.what = "gamma",
     .sp = SP_GAMMA,
     .anims = range(S, 27, 27) + range(E, 4, 4),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(SP_GAMMA)},
};

struct Pl35Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl35Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x35;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl35Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The entrance: the rise with its after-images and creatures, every frame flagged among the
// sweep's values (a rise whose frames are all hidden lands once its animation has ended).
TEST(Pl35Robust, TheEntranceEndsWhateverItsBytes)
{
    RobustRow r{.what = "appear", .chr = 0x35, .anims = range(A, 0, 66), .bytes = bytes};
    SweepOpts o;
    o.entrance = true;
    expect_robust(r, o);
}
} // namespace
} // namespace home
