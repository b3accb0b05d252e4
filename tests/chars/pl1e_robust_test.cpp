// Character 0x1E's robustness rows: each special-move number 0-17 asked for by the CPU (the
// spares and the grab's victim set up by hand), the strength swept too, while the bytes its
// moves read (the markers, the flags, the frame parameter, the overlay number) are swept on
// every frame of the animations they and their objects play, with 0, 2, 7 or 13 records left
// in the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g1d/pl1e.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl1e;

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

// A number no command names (the spares run the hadou), started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}
// The opponent within the grab's reach.
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}

constexpr u8 S = PL1E_SET_SPEC, H = PL1E_SET_HYPER, E = PL1E_SET_EFFECT;
const std::vector<u32> bytes = {0, 1, 11, 17};
const auto tornado = range(E, PL1E_EF_TORNADO, PL1E_EF_TORNADO);

const RobustRow rows[] = {
    {.what = "hadou",
     .sp = SP_HADOU,
     .anims = range(S, 0, 1) + range(S, PL1E_SP_SHOT, PL1E_SP_SHOT_END) + range(E, 1, 1),
     .bytes = bytes,
     .strength_too = true},
    {.what = "shouryuu",
     .sp = SP_SHOURYUU,
     .anims = range(S, 2, 3),
     .bytes = bytes,
     .strength_too = true},
    {.what = "tatsumaki",
     .sp = SP_TATSU,
     .anims = range(S, 4, 7) + tornado,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "air_tatsumaki",
     .sp = SP_JTATSU,
     .air = true,
     .anims = range(S, 8, 10) + tornado,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "air_hadou",
     .sp = SP_ZANKUU,
     .air = true,
     .anims = range(S, 14, 18),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_volley",
     .sp = SP_TENMA,
     .air = true,
     .gauge = 1,
     .anims = range(H, 3, 5) + range(E, 8, 9) + range(S, 16, 18),
     .bytes = bytes},
    {.what = "teleport",
     .sp = SP_ASHURA,
     .anims = range(S, 21, 22),
     .bytes = bytes,
     .strength_too = true},
    {.what = "teleport_back",
     .sp = SP_ASHURA_B,
     .anims = range(S, 21, 22),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "grab",
     .sp = SP_SHUNGOKU,
     .gauge = 3,
     .anims = range(H, 6, 6) + range(H, 9, 9) + range(PL1E_SET_THROW, 2, 3) +
              range(E, PL1E_EF_GRAB, PL1E_EF_GRAB),
     .bytes = bytes,
     .setup = near},
    {.what = "spare_9", .sp = 9, .anims = range(S, 0, 1), .bytes = bytes, .setup = started_as(9)},
    {.what = "spare_10",
     .sp = 10,
     .anims = range(S, 0, 1),
     .bytes = bytes,
     .setup = started_as(10)},
    {.what = "rush_hyper",
     .sp = SP_GOU_SHOU,
     .gauge = 1,
     .anims = range(H, 0, 0) + range(H, 7, 7),
     .bytes = bytes},
    {.what = "spare_12",
     .sp = 12,
     .anims = range(S, 0, 1),
     .bytes = bytes,
     .setup = started_as(12)},
    {.what = "beam_hyper",
     .sp = SP_GOU_HADOU,
     .gauge = 1,
     .anims = range(H, 1, 2) + range(H, 8, 8) + range(E, 0, 3) + range(PL1E_SET_BEAM, 0, 23),
     .bytes = bytes},
    {.what = "dive_kick",
     .sp = SP_KUUJIN,
     .air = true,
     .anims = range(S, 25, 28),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL1E_SET_CMD, 6, 6), .bytes = bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(PL1E_SET_CMD, 11, 11),
     .bytes = bytes},
    {.what = "rising_tornado",
     .sp = SP_GOU_RASEN,
     .gauge = 1,
     .anims = range(H, 10, 11) + range(S, 5, 5) + range(S, 7, 7) + tornado,
     .bytes = bytes},
};

struct Pl1eRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl1eRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x1E;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl1eRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
