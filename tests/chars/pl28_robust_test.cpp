// Character 0x28's robustness rows: each special-move number 0-16 asked for by the CPU, the
// strength swept too, while the bytes its moves read (the jump byte, the flags, the trigger
// byte, the overlay number) are swept on every frame of the animations they and their objects
// play, with 0, 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the
// records that filled the pool stay untouched and no look-up falls past its table on the data
// as built.
#include "game/chars/g28/pl28.h"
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
using namespace pl28;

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

// A number no command names (11-13 run the escape), started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}

constexpr u8 S = PL28_SET_SPEC, H = PL28_SET_HYPER, E = PL28_SET_EFFECT, C = PL28_SET_CMD;
const std::vector<u32> bytes = {0, 1, 11, 17};
const auto cards = range(C, 0, 1) + range(E, 0, 4) + range(E, PL28_EF_FLASH, PL28_EF_FLASH);
const auto hails = range(H, PL28_HY_HEAD, PL28_HY_PILLAR_RISE + 1) + range(E, 0, 4);

const RobustRow rows[] = {
    {.what = "card",
     .sp = SP_CARD,
     .anims = range(S, 0, 2) + cards,
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_card",
     .sp = SP_JCARD,
     .air = true,
     .anims = range(S, 3, 5) + cards,
     .bytes = bytes,
     .strength_too = true},
    {.what = "trick",
     .sp = SP_TRICK,
     .anims = range(S, 6, 8) + cards,
     .bytes = bytes,
     .strength_too = true},
    {.what = "slash",
     .sp = SP_SLASH,
     .anims = range(S, PL28_SP_SLASH_LEAP, PL28_SP_SLIDE2),
     .bytes = bytes,
     .strength_too = true},
    {.what = "slash2",
     .sp = SP_SLASH2,
     .anims = range(S, PL28_SP_SLIDE2, PL28_SP_SLIDE2),
     .bytes = bytes,
     .strength_too = true},
    {.what = "strike",
     .sp = SP_STRIKE,
     .anims = range(S, PL28_SP_STRIKE, PL28_SP_STRIKE_FALL) + range(PL28_SET_JUMP, 4, 4),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "escape",
     .sp = SP_ESCAPE,
     .anims = range(S, PL28_SP_STRIKE, PL28_SP_STRIKE_FALL) + range(PL28_SET_JUMP, 4, 4),
     .bytes = bytes,
     .strength_too = true},
    {.what = "escape_12",
     .sp = 12,
     .anims = range(S, PL28_SP_STRIKE, PL28_SP_LEAP2),
     .bytes = bytes,
     .setup = started_as(12)},
    {.what = "royal",
     .sp = SP_ROYAL,
     .gauge = 1,
     .anims = range(H, 0, 4) + range(E, 0, 6) + range(C, 0, 0),
     .bytes = bytes},
    {.what = "explosion",
     .sp = SP_EXPLOSION,
     .gauge = 1,
     .anims = range(H, PL28_HY_HANG, PL28_HY_HANG) +
              range(H, PL28_HY_EXPLOSION, PL28_HY_EXPLOSION) + hails,
     .bytes = bytes},
    {.what = "explosion_f",
     .sp = SP_EXPLOSION_F,
     .gauge = 1,
     .anims = range(H, PL28_HY_EXPLOSION_F, PL28_HY_EXPLOSION_F) +
              range(H, PL28_HY_HANG_F, PL28_HY_HANG_F) + hails,
     .bytes = bytes},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(C, PL28_CMD_TAUNT, PL28_CMD_TAUNT),
     .bytes = bytes},
    {.what = "launcher",
     .sp = SP_CROUCH_HP,
     .anims = range(S, PL28_SP_UPPER, PL28_SP_UPPER),
     .bytes = bytes,
     .setup = started_as(SP_CROUCH_HP)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL28_SP_SNAPBACK, PL28_SP_SNAPBACK),
     .bytes = bytes},
};

struct Pl28Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl28Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x28;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl28Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
