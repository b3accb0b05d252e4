// Character 0x1C's robustness rows: special moves 0-8 and 12 asked for by the CPU (the buster
// from a heavy punch its CPU holds; number 1, which no command gives, started by hand), while
// the frame bytes 0, 1, 11 and 17 of the animations they and their shots play are swept on
// every frame (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left
// in the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g14/pl1c.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl1c;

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

constexpr u8 S = PL1C_SET_SPEC, C = PL1C_SET_CMD, T = PL1C_SET_SHOT, H = PL1C_SET_HYPER;

// The heavy punch held to its full count: the CPU's request lets it go.
void charged(PlayerWork* p)
{
    p->hold_word = IN_HP;
    p->com_st[0] = {};
    p->com_st[0].phase = 2;
}
// A move no command starts, started by hand.
auto by_hand(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}

const auto buster_anims =
    range(S, PL1C_SP_BUSTER, PL1C_SP_BUSTER + 2) + range(T, PL1C_SH_CHARGED, PL1C_SH_SPENT);

const RobustRow rows[] = {
    {.what = "buster", .sp = SP_BUSTER, .anims = buster_anims, .setup = charged},
    {.what = "air_buster", .sp = SP_BUSTER, .air = true, .anims = buster_anims, .setup = charged},
    {.what = "buster_by_number_1", .sp = SP_BUSTER2, .anims = buster_anims, .setup = by_hand(1)},
    {.what = "upper",
     .sp = SP_UPPER,
     .anims = range(S, PL1C_SP_UPPER, PL1C_SP_UPPER_LAND + 1),
     .strength_too = true},
    {.what = "air_upper",
     .sp = SP_UPPER,
     .air = true,
     .anims = range(S, PL1C_SP_UPPER_AIR, PL1C_SP_UPPER_AIR + 1) +
              range(S, PL1C_SP_UPPER_LAND, PL1C_SP_UPPER_LAND + 1),
     .strength_too = true},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(C, PL1C_CMD_TAUNT, PL1C_CMD_TAUNT)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL1C_SP_SNAPBACK, PL1C_SP_SNAPBACK)},
    {.what = "drill",
     .sp = SP_DRILL,
     .gauge = 1,
     .anims = range(H, PL1C_HY_DRILL, PL1C_HY_LEGS_WALK) + range(H, 38, 39) +
              range(H, PL1C_HY_DRILL_END, PL1C_HY_DRILL_END_AIR),
     .strength_too = true},
    {.what = "beat",
     .sp = SP_BEAT,
     .gauge = 1,
     .anims = range(H, PL1C_HY_BEAT, 24) + range(H, PL1C_HY_BULLET, PL1C_HY_BOMB),
     .strength_too = true},
    {.what = "item", .sp = SP_ITEM, .anims = range(S, PL1C_SP_ITEM, PL1C_SP_THROW_AIR)},
    {.what = "beam_hyper",
     .sp = SP_BRASK,
     .gauge = 1,
     .anims = range(H, PL1C_HY_BRASK, PL1C_HY_BRASK_END_AIR) +
              range(H, PL1C_HY_BEAM, PL1C_HY_BEAM) + range(T, PL1C_SH_STEERED, PL1C_SH_RAIN_0)},
    {.what = "item_call", .sp = SP_ITEM_SEL, .anims = range(S, PL1C_SP_ITEM_SEL, PL1C_SP_ITEM_SEL)},
};

struct Pl1cRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl1cRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x1C;
    r.bytes = {0, 1, 11, 17};
    SweepOpts o;
    /* The companion and the glow live for the round, an item and the carrier's box until
       they are used or taken. */
    o.stays = [](const PlayerWork*, const Work* wk) {
        return wk->obj_id == OBJ_PLS1C_02 || wk->obj_id == OBJ_PLS1C_03 ||
               wk->obj_id == OBJ_PLS1C_04 || wk->obj_id == OBJ_PLS1C_05 ||
               wk->obj_id == OBJ_SHL1C_03 || wk->obj_id == OBJ_SHL1C_04;
    };
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl1cRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
