// Character 0x00's robustness rows: each special, hyper, the taunt and the snapback asked for
// by the CPU while the bytes its moves read are swept on every frame of the animations the
// move plays (and, for the specials, the strength too; tests/chars/robust_sweep.h), with 0, 2,
// 7 or 13 records left in the pool: every move ends within 2000 frames, the records that
// filled the pool stay untouched and no look-up falls past its table on the data as built.
#include "game/chars/g00/pl00.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl00;

constexpr u8 S = PL00_SET_SPEC, H = PL00_SET_HYPER, O = PL00_SET_OVERLAY;

// The beam's firing and end animations, its muzzle flash's and overlay's, and every segment's.
std::vector<std::pair<u32, u32>> beam_anims(bool air)
{
    std::vector<std::pair<u32, u32>> v = {{H, air ? PL00_HY_SHINKUU_AIR : PL00_HY_SHINKUU},
                                          {H, air ? PL00_HY_SHINKUU_AIR_END : PL00_HY_SHINKUU_END},
                                          {O, PL00_OV_FLASH},
                                          {O, PL00_OV_FLASH + 2},
                                          {O, air ? PL00_OV_BEAM_AIR : PL00_OV_BEAM}};
    for (u32 n = 0; n < PL00_BEAM_STEPS * PL00_BEAM_KINDS; n++) v.push_back({PL00_SET_BEAM, n});
    return v;
}
const RobustRow rows[] = {
    {.what = "fireball",
     .sp = SP_HADOU,
     .anims = {{S, 0}, {S, 1}, {S, PL00_SP_SHOT}, {S, PL00_SP_SHOT + 1}, {S, PL00_SP_BURST}},
     .strength_too = true},
    {.what = "uppercut",
     .sp = SP_SHOURYU,
     .anims = {{S, PL00_SP_SHOURYU}, {S, PL00_SP_SHOURYU + 1}},
     .strength_too = true},
    {.what = "spinning_kick",
     .sp = SP_TATSU,
     .anims = {{S, PL00_SP_TATSU},
               {S, PL00_SP_TATSU_SPIN},
               {S, PL00_SP_TATSU_FALL},
               {S, PL00_SP_TATSU_LAND}},
     .strength_too = true},
    {.what = "air_spinning_kick",
     .sp = SP_JTATSU,
     .air = true,
     .anims = {{S, PL00_SP_JTATSU}, {S, PL00_SP_JTATSU_FALL}, {PL00_SET_JUMP, PL00_JUMP_LAND}},
     .strength_too = true},
    {.what = "air_fireball",
     .sp = SP_JHADOU,
     .air = true,
     .anims =
         {{S, PL00_SP_JHADOU}, {S, PL00_SP_JHADOU + 1}, {S, PL00_SP_JSHOT}, {S, PL00_SP_BURST}},
     .strength_too = true},
    {.what = "beam", .sp = SP_SHINKUU, .gauge = 1, .anims = beam_anims(false)},
    {.what = "air_beam", .sp = SP_SHINKUU, .air = true, .gauge = 1, .anims = beam_anims(true)},
    {.what = "spinning_kick_hyper",
     .sp = SP_SHINKUU_TATSU,
     .gauge = 1,
     .anims = {{H, PL00_HY_SHINKUU_TATSU},
               {H, PL00_HY_TATSU_SPIN},
               {H, PL00_HY_TATSU_SPIN_END},
               {H, PL00_HY_TATSU_FALL},
               {H, PL00_HY_TATSU_LAND},
               {O, PL00_OV_WHIRL},
               {O, PL00_OV_WHIRL_CENTRE}}},
    {.what = "uppercut_hyper",
     .sp = SP_SHIN_SHOURYU,
     .gauge = 3,
     .anims = {{H, PL00_HY_SHIN_SHOURYU},
               {H, PL00_HY_SHOURYU_RUSH},
               {H, PL00_HY_SHOURYU_FALL},
               {H, PL00_HY_SHOURYU_LAND},
               {H, PL00_HY_SHOURYU_MISS},
               {H, PL00_HY_SHOURYU_MISS_FALL},
               {H, PL00_HY_SHOURYU_MISS_LAND}}},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{PL00_SET_CMD, PL00_CMD_TAUNT}}},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = {{S, PL00_SP_SNAPBACK}}},
};

struct Pl00Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl00Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    expect_robust(GetParam());
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl00Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

} // namespace
} // namespace home
