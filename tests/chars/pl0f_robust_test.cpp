// Character 0x0F's robustness rows: each special-move number 0-8 asked for by the CPU, flying
// and not, while the bytes they read are swept on every frame of the animations they and
// their shots play (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records
// left in the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g0a/pl0f.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl0f;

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

constexpr u8 S = PL0F_SET_SPEC, H = PL0F_SET_HYPER, T = PL0F_SET_SHOT, C = PL0F_SET_CMD;

// Flying before the request (480 frames of it).
void flying(PlayerWork* p)
{
    p->fly = 1;
    local(p)->fly_time = FLY_TIME;
}

const auto photon_anims = range(T, PL0F_SH_PHOTON_LO, PL0F_SH_PHOTON_HI);
const RobustRow rows[] = {
    {.what = "plasma",
     .sp = SP_PLASMA,
     .anims = range(S, 0, 2) + range(T, PL0F_SH_FLASH_AIR, PL0F_SH_FLASH_AIR) +
              range(T, PL0F_SH_PLASMA, PL0F_SH_FLASH),
     .strength_too = true},
    {.what = "air_plasma_flying",
     .sp = SP_PLASMA,
     .air = true,
     .anims = range(S, 1, 2),
     .strength_too = true,
     .setup = flying},
    {.what = "photon",
     .sp = SP_PHOTON,
     .anims = range(S, 3, 3) + photon_anims,
     .strength_too = true},
    {.what = "air_photon", .sp = SP_PHOTON, .air = true, .anims = range(S, 4, 4) + photon_anims},
    {.what = "shield",
     .sp = SP_SHIELD,
     .anims = range(S, PL0F_SP_SHIELD, PL0F_SP_SHIELD) + range(T, PL0F_SH_ORB, PL0F_SH_ORB),
     .strength_too = true,
     .kind = 1},
    {.what = "array",
     .sp = SP_ARRAY,
     .gauge = 1,
     .anims = range(H, 0, 0) + range(H, 7, 7) + photon_anims},
    {.what = "air_array_flying",
     .sp = SP_ARRAY,
     .air = true,
     .gauge = 1,
     .anims = range(H, 1, 1) + range(H, 8, 8),
     .setup = flying},
    {.what = "cage", .sp = SP_CAGE, .gauge = 1, .anims = range(H, 2, 4) + range(T, 0, 2)},
    {.what = "flame", .sp = SP_FLAME, .gauge = 1, .anims = range(H, 5, 6) + range(T, 3, 3)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(C, PL0F_CMD_TAUNT, PL0F_CMD_TAUNT)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL0F_SP_SNAPBACK, PL0F_SP_SNAPBACK)},
    {.what = "fly_on", .sp = SP_FLY, .anims = range(PL0F_SET_FLY, 0, 0), .kind = 1},
    {.what = "fly_off",
     .sp = SP_FLY,
     .anims = range(PL0F_SET_FLY, 0, 0),
     .kind = 1,
     .setup = flying},
};

struct Pl0fRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl0fRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x0F;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl0fRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
