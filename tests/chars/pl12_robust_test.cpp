// Character 0x12's robustness rows: each special-move number 0-9 asked for by the CPU, in
// and out of the free-hyper mode, while the bytes they read are swept on every frame of the
// animations they and their shots play (the strength too; tests/chars/robust_sweep.h), with
// 0, 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the records
// that filled the pool stay untouched and no look-up falls past its table on the data as
// built.
#include "game/chars/g0a/pl12.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/throw_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl12;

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

constexpr u8 S = PL12_SET_SPEC, H = PL12_SET_HYPER, T = PL12_SET_SHOT, C = PL12_SET_CMD;

void free_on(PlayerWork* p)
{
    local(p)->free_time = FREE_TIME;
}
// A special no CPU request starts, started by hand: the counter (only the variable counter
// starts it) and the grab (its command names the lunge's number).
void started(PlayerWork* p, u8 sp)
{
    p->sp_no = sp;
    p->sw_lv = p->strength = 1;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_SPECIAL);
}
void counter(PlayerWork* p)
{
    started(p, SP_COUNTER);
}
void byakko(PlayerWork* p)
{
    started(p, SP_BYAKKO);
}

const auto flames = range(T, PL12_SH_FLAME, PL12_SH_FLAME + 1);
const RobustRow rows[] = {
    {.what = "shiden", .sp = SP_SHIDEN, .anims = range(S, 0, 1), .strength_too = true},
    {.what = "guren", .sp = SP_GUREN, .anims = range(S, 2, 3) + flames, .strength_too = true},
    {.what = "air_guren", .sp = SP_GUREN, .air = true, .anims = range(S, 2, 3) + flames},
    {.what = "byakko", .sp = SP_BYAKKO, .anims = range(S, 4, 5) + range(15, 3, 3), .setup = byakko},
    {.what = "engetsu",
     .sp = SP_ENGETSU,
     .gauge = 1,
     .anims = range(H, 0, 0) + range(T, PL12_SH_WAVE, PL12_SH_TRAIL_GROW),
     .kind = 1},
    {.what = "engetsu_free",
     .sp = SP_ENGETSU,
     .anims = range(H, 0, 0) + range(T, PL12_SH_WAVE, PL12_SH_TRAIL_GROW),
     .kind = 1,
     .setup = free_on},
    {.what = "rasetsu",
     .sp = SP_RASETSU,
     .gauge = 1,
     .anims = range(H, 1, 1) + range(T, PL12_SH_BURST2, PL12_SH_BURST2_PART)},
    {.what = "field",
     .sp = SP_FIELD,
     .gauge = 1,
     .anims = range(H, 2, 5) + range(T, PL12_SH_SPHERE, PL12_SH_SPHERE) +
              range(T, PL12_SH_SPARK, PL12_SH_SPARK),
     .kind = 1},
    {.what = "black", .sp = SP_BLACK, .gauge = 3, .anims = range(H, 6, 10), .kind = 1},
    {.what = "black_free", .sp = SP_BLACK, .anims = range(H, 6, 10), .kind = 1, .setup = free_on},
    {.what = "counter", .sp = SP_COUNTER, .anims = range(S, 6, 6) + flames, .setup = counter},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(S, PL12_SP_TAUNT, PL12_SP_TAUNT)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(C, PL12_CMD_SNAPBACK, PL12_CMD_SNAPBACK)},
};

struct Pl12Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl12Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x12;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl12Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The throws of kinds 0-2 on a victim of every character number: each places, releases and
// ends.
TEST(Pl12Robust, TheThrowsOnVictimsOfEveryCharacter)
{
    expect_throws_on_every_victim(0x12);
}
} // namespace
} // namespace home
