// Character 0x02's robustness rows: each special and hyper, the taunt and the snapback asked
// for by the CPU while the bytes they read are swept on every frame of the animations the move
// and its objects play (the release byte, the action flag, the trigger, the marks; for the
// charge shot and the air somersault the strength too; tests/chars/robust_sweep.h), with 0,
// 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the records that
// filled the pool stay untouched and no look-up falls past its table on the data as built.
#include "game/chars/g00/pl02.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl02;

constexpr u8 S = PL02_SET_SPEC, H = PL02_SET_HYPER, O = PL02_SET_OBJ, C = PL02_SET_CMD;
const std::pair<u32, u32> WAVES[] = {{C, PL02_CMD_WAVE}, {C, PL02_CMD_WAVE_STRIKE}};
const RobustRow rows[] = {
    {.what = "charge_shot",
     .sp = SP_SONIC,
     .anims = {{S, 0},
               {S, 1},
               {O, PL02_OBJ_SHOT},
               {O, PL02_OBJ_SHOT + 1},
               {O, PL02_OBJ_BURST},
               {O, PL02_OBJ_FLASH}},
     .strength_too = true},
    {.what = "rising_kick",
     .sp = SP_SMR,
     .anims = {{S, 2}, {S, 3}, {S, PL02_SPC_SMR_LAND}, {O, PL02_OBJ_AFTER}, WAVES[0]}},
    {.what = "air_somersault",
     .sp = SP_JSMR,
     .air = true,
     .anims = {{S, 6}, {S, 7}, {S, PL02_SPC_SMR_LAND}, {O, PL02_OBJ_AFTER}, WAVES[0]},
     .strength_too = true},
    {.what = "rush",
     .sp = SP_STRIKE,
     .gauge = 1,
     .anims = {{H, PL02_HY_STRIKE},
               {H, PL02_HY_STRIKE2},
               {H, PL02_HY_STRIKE_UP},
               {H, PL02_HY_STRIKE_FALL},
               {H, PL02_HY_STRIKE_LAND},
               {O, PL02_OBJ_AFTER},
               WAVES[1]}},
    {.what = "whirlwind",
     .sp = SP_HURRICANE,
     .gauge = 1,
     .anims = {{H, PL02_HY_HURRICANE},
               {H, PL02_HY_HURRICANE_KEEP},
               {H, PL02_HY_HURRICANE_END},
               {O, PL02_OBJ_WHIRL},
               {O, PL02_OBJ_WHIRL_PART}}},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = {{S, PL02_SPC_SNAPBACK}}},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL02_CMD_TAUNT}}},
    {.what = "air_grab",
     .sp = SP_CROSSFIRE,
     .air = true,
     .gauge = 1,
     .anims = {{H, PL02_HY_CF},
               {H, PL02_HY_CF_HOLD},
               {PL02_SET_JUMP, PL02_JUMP_FALL},
               {C, PL02_CMD_BOUNCE},
               {C, PL02_CMD_BOUNCE_LAND},
               {S, PL02_SPC_CF_KICK},
               {S, PL02_SPC_CF_FALL},
               {S, PL02_SPC_SMR_LAND},
               {O, PL02_OBJ_AFTER},
               WAVES[0]}},
};

struct Pl02Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl02Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    const RobustRow& row = GetParam();
    RobustRow r0 = row;
    r0.chr = 0x02;
    // The after-image lives while its animation carries the fighter's frame marker (byte
    // 17): with the marker swept to the one of the fighter's standing frames it stays on.
    expect_robust(r0, {.stays = [](const PlayerWork* p, const Work* wk) {
                      return wk->routine.get() == shl02_02_main && wk->disp_on &&
                             wk->frame.hold[1] == p->frame.hold[1];
                  }});
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl02Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

} // namespace
} // namespace home
