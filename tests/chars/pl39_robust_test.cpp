// Character 0x39's robustness rows: each special, hyper, the snapback, the taunt and the
// three assist moves asked for by the CPU (the assist moves started as their slot starts
// them) while the bytes its moves read are swept on every frame of the animations the move
// plays (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in
// the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g32/pl39.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl39;

constexpr u8 S = PL07_SET_SPEC, H = PL07_SET_HYPER, C = PL07_SET_CMD, T = PL07_SET_SHOT;
// The bytes the moves read: byte 0 (re-press windows, steps, voices), the action flag, byte
// 11 (the spin's attack steps), and the ones the engine reads.
const std::vector<u32> read_bytes = {0, 1, 10, 11, 16, 17};
std::vector<std::pair<u32, u32>> range(u32 set, u32 first, u32 last)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = first; n <= last; n++) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> operator+(std::vector<std::pair<u32, u32>> a,
                                           const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->sw_lv = 1;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}
const RobustRow rows[] = {
    {.what = "rising_spin",
     .sp = SP_TORNADO,
     .anims = range(S, PL07_SP_TORNADO, PL07_SP_TORNADO_LAND + 1),
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "air_rising_spin",
     .sp = SP_TORNADO,
     .air = true,
     .anims = range(S, PL07_SP_TORNADO, PL07_SP_TORNADO_LAND + 1),
     .bytes = read_bytes},
    {.what = "dive",
     .sp = SP_DRILL,
     .anims = range(S, PL07_SP_DRILL, PL07_SP_DRILL_LAND),
     .bytes = read_bytes},
    {.what = "air_dive",
     .sp = SP_DRILL,
     .air = true,
     .anims = range(S, PL07_SP_DRILL, PL07_SP_DRILL_LAND),
     .bytes = read_bytes},
    {.what = "barrage",
     .sp = SP_BERSERKER,
     .anims = range(S, PL07_SP_BARRAGE, PL07_SP_BARRAGE_END) +
              range(T, PL07_SH_SWING, PL07_SH_SWING + 7),
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "dash_and_catch",
     .sp = SP_DRAVIK_X,
     .gauge = 1,
     .anims =
         range(H, PL07_HY_DRAVIK, PL07_HY_DRAVIK_GUARD) + range(T, PL07_SH_LAST, PL07_SH_LAST + 1),
     .bytes = read_bytes},
    {.what = "hyper_barrage",
     .sp = SP_BERSERKER_X,
     .gauge = 1,
     .anims = range(H, PL07_HY_BARRAGE, PL07_HY_BARRAGE_END) +
              range(T, PL07_SH_SWING, PL07_SH_SWING + 7),
     .bytes = read_bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = {{S, PL07_SP_SNAPBACK}},
     .bytes = read_bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL07_CMD_TAUNT}}, .bytes = read_bytes},
    {.what = "stand_hp",
     .sp = SP_STAND_HP,
     .anims = {{C, PL39_CMD_STAND_HP}},
     .bytes = read_bytes,
     .setup = started_as(SP_STAND_HP)},
    {.what = "stand_hk",
     .sp = SP_STAND_HK,
     .anims = {{C, PL39_CMD_STAND_HK}},
     .bytes = read_bytes,
     .setup = started_as(SP_STAND_HK)},
    {.what = "slide",
     .sp = SP_SLIDE,
     .anims = {{C, PL39_CMD_SLIDE}},
     .bytes = read_bytes,
     .setup = started_as(SP_SLIDE)},
};

struct Pl39Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl39Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x39;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl39Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

} // namespace
} // namespace home
