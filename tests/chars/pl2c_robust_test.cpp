// Character 0x2C's robustness rows: each special-move number 0-13 that plays a move, asked for
// by the CPU (the crouching punch, which no command gives, started by hand), the strength swept
// too, while the bytes its moves
// and objects read (the markers, the flags, the frame parameter, the overlay number) are swept
// on every frame of the animations they play, with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built.
#include "game/chars/g28/pl2c.h"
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
using namespace pl2c;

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

constexpr u8 S = PL2C_SET_SPEC, H = PL2C_SET_HYPER, C = PL2C_SET_CMD;
const std::vector<u32> bytes = {0, 1, 11, 17};

const RobustRow rows[] = {
    {.what = "disrupt",
     .sp = SP_DISRUPT,
     .anims = range(S, 0, 0) + range(S, 16, 16) + range(C, 2, 4),
     .bytes = bytes,
     .strength_too = true},
    {.what = "grav",
     .sp = SP_GRAV,
     .anims = range(S, 1, 4),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "shock",
     .sp = SP_SHOCK,
     .gauge = 1,
     .anims = range(H, 0, 8) + range(H, 19, 20),
     .bytes = bytes},
    {.what = "tempest",
     .sp = SP_TEMPEST,
     .gauge = 1,
     .anims = range(H, 16, 18) + range(S, 7, 11),
     .bytes = bytes,
     .kind = 1},
    {.what = "fly", .sp = SP_FLY, .anims = range(PL2C_SET_FLY, 0, 0), .bytes = bytes, .kind = 1},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL2C_SET_WIN, 1, 1), .bytes = bytes},
    {.what = "jblast",
     .sp = SP_JBLAST,
     .air = true,
     .anims = range(S, 18, 18) + range(C, 0, 0),
     .bytes = bytes,
     .strength_too = true},
    {.what = "field",
     .sp = SP_FIELD,
     .anims =
         range(S, 19, 21) + range(H, 3, 4) + range(H, 7, 8) + range(H, 13, 15) + range(H, 21, 22),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL2C_SP_SNAPBACK, PL2C_SP_SNAPBACK),
     .bytes = bytes},
    {.what = "crouch_hp",
     .sp = SP_CROUCH_HP,
     .anims = range(S, PL2C_SP_CROUCH_HP, PL2C_SP_CROUCH_HP),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(SP_CROUCH_HP)},
};

struct Pl2cRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl2cRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x2C;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl2cRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
