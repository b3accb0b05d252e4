// Character 0x11's robustness rows: each special-move number 0-11 asked for by the CPU while
// the bytes they read are swept on every frame of the animations they and their shots play
// (the strength too; tests/chars/robust_sweep.h), with 0, 1, 2, 7 or 13 records left in the
// pool: every move ends within 2000 frames, the records that filled the pool stay untouched
// and no look-up falls past its table on the data as built. A creature may outlive its move.
#include "game/chars/g0a/pl11.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl11;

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

constexpr u8 S = PL11_SET_SPEC, H = PL11_SET_HYPER, T = PL11_SET_SHOT, C = PL11_SET_CMD,
             W = PL11_SET_THROW;

// The foe close in front, where the creatures and the rushes reach it.
void near_foe(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 120.0f : -120.0f);
}

// The heal has no command: a partner's move starts it.
void heal(PlayerWork* p)
{
    p->sp_no = SP_HEAL;
    p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
    act_st_set(p, ACT_SPECIAL);
}

const RobustRow rows[] = {
    {.what = "cerberus", .sp = SP_CERBERUS, .anims = range(S, 0, 3) + range(T, 0, 4), .kind = 1},
    {.what = "crow",
     .sp = SP_CROW,
     .anims = range(S, 1, 1) + range(S, 4, 4) + range(T, 5, 8),
     .kind = 1},
    {.what = "zombie",
     .sp = SP_ZOMBIE,
     .anims = range(S, 5, 5) + range(T, 9, 19) +
              range(T, PL11_SH_ZOMBIE_HEAVY, PL11_SH_ZOMBIE_HEAVY) + range(W, 6, 7),
     .strength_too = true,
     .kind = 1,
     .setup = near_foe},
    {.what = "counter",
     .sp = SP_RETURN,
     .anims = range(S, PL11_SP_RETURN_ATCK, PL11_SP_RETURN_ATCK) +
              range(S, PL11_SP_RETURN, PL11_SP_RETURN) + range(W, 1, 5) +
              range(W, PL11_TH_COUNTER_WAIT, PL11_TH_COUNTER_WAIT),
     .setup = near_foe},
    {.what = "stars",
     .sp = SP_STARS,
     .anims = range(S, 7, 10),
     .strength_too = true,
     .setup = near_foe},
    {.what = "air_stars", .sp = SP_STARS, .air = true, .anims = range(S, 11, 14)},
    {.what = "grenade",
     .sp = SP_GRENADE,
     .anims = range(S, 15, 18) + range(T, 20, 21),
     .strength_too = true},
    {.what = "hstars", .sp = SP_HSTARS, .gauge = 1, .anims = range(H, 0, 1), .setup = near_foe},
    {.what = "air_hstars", .sp = SP_HSTARS, .air = true, .gauge = 1, .anims = range(H, 2, 3)},
    {.what = "tyrant",
     .sp = SP_TYRANT,
     .gauge = 2,
     .anims = range(H, 9, 13) + range(T, 22, 31),
     .setup = near_foe},
    {.what = "rocket", .sp = SP_ROCKET, .gauge = 1, .anims = range(H, 4, 8) + range(T, 21, 22)},
    {.what = "heal", .sp = SP_HEAL, .anims = range(S, 19, 24), .setup = heal},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(C, PL11_CMD_TAUNT, PL11_CMD_TAUNT)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL11_SP_SNAPBACK, PL11_SP_SNAPBACK)},
};

struct Pl11Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl11Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x11;
    SweepOpts o;
    o.pools = {0, 1, 2, 7, 13};
    /* The tyrant's start effect comes before its test of two free records: with fewer than 7
       left it is refused before it shows (a case of its table). */
    if (r.sp == SP_TYRANT) o.pools = {7, 13};
    /* The creatures, the grenade and the tyrant may outlive the move that made them. */
    o.stays = [](const PlayerWork*, const Work* wk) { return wk->list_no == 1; };
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl11Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
