// Character 0x29's robustness rows: each special-move number 0-9 with a move of its own asked
// for by the CPU (the spares stand at once: Pl29Moves.TheSparesStandAtOnce), the strength
// swept too, while the frame
// jump, the action flag, the attack trigger and the overlay number are swept on every frame
// of the animations its moves and their objects play, with 0, 2, 7 or 13 records left in the
// pool: every move ends within 2000 frames, the records that filled the pool stay untouched
// and no look-up falls past its table on the data as built.
#include "game/chars/g28/pl29.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl29;

std::vector<std::pair<u32, u32>> anims(u32 set, std::initializer_list<u32> nos)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n : nos) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> operator+(std::vector<std::pair<u32, u32>> a,
                                           const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 100.0f : -100.0f);
}

constexpr u8 S = PL29_SET_SPEC, H = PL29_SET_HYPER, E = PL29_SET_EFFECT;
const std::vector<u32> bytes = {0, 1, 11, 17}; // the frame jump, the action flag, the trigger, the
                                               // overlay number
const auto quake = anims(S, {PL29_SP_QUAKE, PL29_SP_QUAKE + 2, PL29_SP_QUAKE_END}) +
                   anims(H, {PL29_HY_PILLAR}) + anims(E, {PL29_EF_CRACK});
const auto crush = anims(H, {PL29_HY_CRUSH, PL29_HY_CRUSH_END}) + anims(E, {PL29_EF_AURA});
const auto punch =
    anims(S, {PL29_SP_PUNCH, PL29_SP_PUNCH + 2, PL29_SP_PUNCH_END, PL29_SP_PUNCH_END + 2}) +
    anims(E, {PL29_EF_IMPACT, PL29_EF_IMPACT2});
const auto press = anims(S, {PL29_SP_PRESS, PL29_SP_PRESS + 2, PL29_SP_PRESS_HIT,
                             PL29_SP_PRESS_HIT + 2, PL29_SP_PRESS_MISS, PL29_SP_PRESS_MISS + 2});

const RobustRow rows[] = {
    {.what = "quake", .sp = SP_QUAKE, .anims = quake, .bytes = bytes, .strength_too = true},
    {.what = "headcrush",
     .sp = SP_HEADCRUSH,
     .gauge = 1,
     .anims = crush,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "powerup",
     .sp = SP_POWERUP,
     .anims = anims(S, {PL29_SP_POWERUP}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "punch",
     .sp = SP_PUNCH,
     .anims = punch,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = anims(S, {PL29_SP_TAUNT}) + anims(E, {PL29_EF_SHINE}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "press",
     .sp = SP_PRESS,
     .anims = press,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "air_press",
     .sp = SP_PRESS,
     .air = true,
     .anims = press,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(S, {PL29_SP_SNAPBACK}) + anims(E, {PL29_EF_FLASH}),
     .bytes = bytes},
};

struct Pl29Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl29Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x29;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl29Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
