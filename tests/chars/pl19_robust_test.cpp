// Boss form 0x19's robustness rows: each special asked for by the CPU (the knock-out fade
// started by hand), while the bytes its moves and shots read (frame bytes 0, 1 and 9) are
// swept on every frame of the animations they play (the strength too for the beam and the
// blast; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool: every move
// ends within 2000 frames, the records that filled the pool stay untouched and no look-up falls
// past its table on the data as built.
#include "game/chars/g14/pl19.h"
#include "game/pl_act.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl19;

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
constexpr u8 S = PL19_SET_SPEC, T = PL19_SET_SHOT;
const std::vector<u32> bytes = {0, 1, 9};

const RobustRow rows[] = {
    {.what = "bubble",
     .sp = SP_BUBBLE,
     .anims = range(PL19_SET_BUBBLE, PL19_BUBBLE_START, PL19_BUBBLE_BACK) +
              range(T, PL19_SH_BUBBLE, PL19_SH_BURST),
     .bytes = bytes,
     .kind = 1},
    {.what = "storm",
     .sp = SP_STORM,
     .gauge = 1,
     .anims =
         range(S, PL19_SP_STORM_START, PL19_SP_STORM_END) + range(T, PL19_SH_SHARD, PL19_SH_SHARD),
     .bytes = bytes},
    {.what = "beam",
     .sp = SP_BEAM,
     .anims = range(S, PL19_SP_BEAM, PL19_SP_BEAM_END + 1) + range(PL19_SET_BEAM, 0, 5),
     .bytes = bytes,
     .strength_too = true},
    {.what = "blast",
     .sp = SP_BLAST,
     .anims = range(S, PL19_SP_BLAST, PL19_SP_BLAST_END) +
              range(S, PL19_SP_BLAST_H, PL19_SP_BLAST_H_END) +
              range(T, PL19_SH_BLAST, PL19_SH_BLAST_CLOSE),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "change",
     .sp = SP_CHANGE,
     .anims = range(S, PL19_SP_CHANGE, PL19_SP_CHANGE),
     .bytes = bytes,
     .setup =
         [](PlayerWork* p) {
             p->sp_no = SP_CHANGE;
             p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
             act_st_set(p, ACT_SPECIAL);
         }},
};

struct Pl19Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl19Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x19;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl19Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
