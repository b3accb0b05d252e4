// Character 0x23's robustness rows: each special-move number 0-17 asked for by the CPU (the
// spares and the air buraiken, which no command names, started by hand; the otoko and the
// buraiken with the opponent in reach), the strength swept too, while the bytes its moves read
// (the markers, the flags, the frame parameter) are swept on every frame of the animations
// they and their objects play, with 0, 2, 7 or 13 records left in the pool: every move ends
// within 2000 frames, the records that filled the pool stay untouched and no look-up falls
// past its table on the data as built.
#include "game/chars/g1d/pl23.h"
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
using namespace pl23;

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

// A number no command names, started by hand (the spares play the gadou).
std::function<void(PlayerWork*)> started_as(u8 sp, u8 act = ACT_SPECIAL)
{
    return [sp, act](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
// The opponent within reach of the otoko's walk and the buraiken's rush.
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 80.0f : -80.0f);
}

constexpr u8 S = PL23_SET_SPEC, H = PL23_SET_HYPER, E = PL23_SET_EFFECT;
const std::vector<u32> bytes = {0, 1, 11};
const auto shots = anims(E, {PL23_EF_SHOT, PL23_EF_SHOT_SPENT, PL23_EF_SHOT_BURST});
const auto gadou = anims(S, {PL23_SP_GADOU}) + shots;

const RobustRow rows[] = {
    {.what = "gadou", .sp = SP_GADOU, .anims = gadou, .bytes = bytes, .strength_too = true},
    {.what = "kouryuu",
     .sp = SP_KOURYUU,
     .anims = anims(S, {3, 5, 37, 39}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "danku",
     .sp = SP_DANKU,
     .anims = anims(S, {6, 8, 40, 42}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "shinkuu",
     .sp = SP_SHINKUU,
     .gauge = 1,
     .anims = anims(H, {PL23_HY_SHINKUU}) + shots,
     .bytes = bytes,
     .strength_too = true},
    {.what = "rekka",
     .sp = SP_REKKA,
     .gauge = 1,
     .anims = anims(H, {PL23_HY_REKKA}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "buraiken",
     .sp = SP_BURAIKEN,
     .gauge = 1,
     .anims = anims(H, {PL23_HY_BURAIKEN, PL23_HY_BURAIKEN_END}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "spare_6", .sp = 6, .anims = gadou, .bytes = bytes, .setup = started_as(6)},
    {.what = "spare_7", .sp = 7, .anims = gadou, .bytes = bytes, .setup = started_as(7)},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = anims(S, {14, 15, 16}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "forward_tumble",
     .sp = SP_ZENTEN,
     .anims = anims(S, {PL23_SP_ZENTEN}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "backward_tumble",
     .sp = SP_KOUTEN,
     .anims = anims(S, {PL23_SP_KOUTEN}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "densetsu",
     .sp = SP_DENSETSU,
     .gauge = 1,
     .anims = anims(S, {19, 20, 21, 22, 23, 24, 34, 35, 36}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_buraiken",
     .sp = SP_JBURAIKEN,
     .gauge = 1,
     .anims = anims(H, {PL23_HY_JBURAIKEN, PL23_HY_JBURAIKEN_END}),
     .bytes = bytes,
     .setup = started_as(SP_JBURAIKEN, ACT_HYPER)},
    {.what = "air_danku",
     .sp = SP_JDANKU,
     .air = true,
     .anims = anims(S, {44, 45, 40, 42}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "sign",
     .sp = SP_SIGN,
     .anims = anims(S, {25, 27, 28, 30, 31, 33}) + anims(E, {PL23_EF_SIGN, PL23_EF_SIGN + 2}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "spare_15", .sp = 15, .anims = gadou, .bytes = bytes, .setup = started_as(15)},
    {.what = "otoko",
     .sp = SP_OTOKO,
     .gauge = 3,
     .anims = anims(H, {PL23_HY_OTOKO, PL23_HY_OTOKO_MISS}) + anims(PL23_SET_THROW, {3}),
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(S, {PL23_SP_SNAPBACK}),
     .bytes = bytes},
};

struct Pl23Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl23Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x23;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl23Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
