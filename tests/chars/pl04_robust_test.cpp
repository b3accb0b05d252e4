// Character 0x04's robustness rows: each special, hyper, the snapback and the taunt asked for
// by the CPU while the bytes its moves and objects read are swept on every frame of the
// animations the move plays (the coffin's strength too; tests/chars/robust_sweep.h), with 0,
// 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the records that
// filled the pool stay untouched and no look-up falls past its table on the data as built.
#include "game/chars/g00/pl04.h"
#include "game/hit.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/pl_dm.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl04;

constexpr u8 S = PL04_SET_SPEC, H = PL04_SET_HYPER, C = PL04_SET_CMD, K = PL04_SET_CURSE;
// The opponent cursed by this fighter: the curse form drawn from its set 23 walks it.
void curse_opponent(PlayerWork* p)
{
    PlayerWork* d = &pl_work[1];
    hit_w(d)->dm_wk = p;
    hit_w(d)->dm_pl = p;
    d->at_pl = p;
    d->routine_no[1] = 3;
    d->routine_no[2] = d->routine_no[3] = 0;
    act_st_set(d, ACT_DAMAGE);
    d->cpu = 1;
    dm_react_set(d, p, 20);
}
// The bytes the moves and objects read: the cue, the flag, the air-dash bar, the shadow
// strike's hit and frame, the overlay and wrap number.
const std::vector<u32> read_bytes = {0, 1, 10, 15, 16, 17};
const RobustRow rows[] = {
    {.what = "coffin",
     .sp = SP_COFFIN,
     .anims = {{S, PL04_SP_COFFIN}, {S, PL04_SP_COFFIN_SHOT}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "air_coffin",
     .sp = SP_COFFIN,
     .air = true,
     .anims = {{S, PL04_SP_COFFIN_AIR}, {S, PL04_SP_COFFIN_SHOT}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "judgement",
     .sp = SP_JUDGEMENT,
     .air = true,
     .anims = {{S, PL04_SP_JUDGEMENT}, {S, PL04_SP_JUDGEMENT + 1}, {S, PL04_SP_JUDGEMENT_SHOT}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "cobra",
     .sp = SP_COBRA,
     .anims = {{S, PL04_SP_COBRA}, {S, PL04_SP_COBRA + 1}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "mummy",
     .sp = SP_MUMMY,
     .anims =
         {{S, PL04_SP_MUMMY}, {S, PL04_SP_MUMMY + 1}, {S, PL04_SP_CATCH}, {S, PL04_SP_CATCH_END}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "air_mummy",
     .sp = SP_MUMMY,
     .air = true,
     .anims = {{S, PL04_SP_MUMMY_AIR},
               {S, PL04_SP_MUMMY_AIR + 1},
               {S, PL04_SP_CATCH_AIR},
               {S, PL04_SP_CATCH_END_AIR}},
     .bytes = read_bytes},
    {.what = "magic",
     .sp = SP_MAGIC,
     .gauge = 1,
     .anims = {{H, PL04_HY_MAGIC},
               {H, PL04_HY_MAGIC_END},
               {H, PL04_HY_MAGIC_SHOT + 1},
               {H, PL04_HY_MAGIC_COFFIN}},
     .bytes = read_bytes},
    {.what = "cobras",
     .sp = SP_COBRAS,
     .gauge = 1,
     .anims = {{H, PL04_HY_COBRAS},
               {H, PL04_HY_SNAKE},
               {H, PL04_HY_SNAKE_WAIT},
               {H, PL04_HY_SNAKE_BODY}},
     .bytes = read_bytes},
    {.what = "illusion",
     .sp = SP_ILLUSION,
     .gauge = 1,
     .anims = {{H, PL04_HY_ILLUSION},
               {H, PL04_HY_ILLUSION_FLY},
               {H, PL04_HY_ILLUSION_FALL},
               {H, PL04_HY_PARTNER},
               {H, PL04_HY_PARTNER_STRIKE},
               {H, PL04_HY_PARTNER_SWEEP}},
     .bytes = read_bytes},
    {.what = "coffins",
     .sp = SP_COFFINS,
     .gauge = 1,
     .anims = {{H, PL04_HY_COFFINS}, {H, PL04_HY_COFFINS_END}, {H, PL04_HY_COFFINS_SHOT}},
     .bytes = read_bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL04_CMD_TAUNT}}, .bytes = read_bytes},
    {.what = "curse_form",
     .sp = SP_CHOUHATSU,
     .anims = {{C, PL04_CMD_TAUNT}, {K, 0}, {K, 1}, {K, 2}, {K, 4}, {K, 5}, {K, 6}, {K, 7}},
     .bytes = read_bytes,
     .setup = curse_opponent},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = {{C, PL04_CMD_SNAPBACK}},
     .bytes = read_bytes},
};

struct Pl04Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl04Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    const RobustRow& row = GetParam();
    RobustRow r4 = row;
    r4.chr = 0x04;
    expect_robust(r4);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl04Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

} // namespace
} // namespace home
