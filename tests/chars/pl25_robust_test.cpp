// Character 0x25's robustness rows: each special-move number 0-13 asked for by the CPU (a
// number no check gives started by hand), the strength swept too, while the bytes its moves
// and objects read (the flags and the frame parameter) are swept on every
// frame of the animations they play, with 0, 1, 2, 7 or 13 records left in the pool: every move
// ends within 2000 frames, the records that filled the pool stay untouched and no look-up
// falls past its table on the data as built.
#include "game/chars/g1d/pl25.h"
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
using namespace pl25;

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

// A number no check gives, started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}
// The opponent within the grab's and the throws' reach.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}

constexpr u8 S = PL25_SET_SPEC, C = PL25_SET_CMD, H = PL25_SET_HYPER, T = PL25_SET_THROW;
const std::vector<u32> bytes = {1, 11};

// Airborne at the request: the float, so that an air row runs on its own.
void floating(PlayerWork* p)
{
    p->fly = 1;
    local(p)->float_time = FLOAT_TIME;
}

const RobustRow rows[] = {
    {.what = "fire",
     .sp = SP_FIRE,
     .anims = range(S, 0, 0) + range(C, 0, 1),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_fire",
     .sp = SP_FIRE,
     .air = true,
     .anims = range(S, 7, 7) + range(C, 0, 1),
     .bytes = bytes,
     .strength_too = true},
    {.what = "frei",
     .sp = SP_FREI,
     .anims = range(S, 1, 2) + range(C, 2, 3),
     .bytes = bytes,
     .strength_too = true},
    {.what = "brast",
     .sp = SP_BRAST,
     .anims = range(S, 3, 4) + range(C, 4, 5),
     .bytes = bytes,
     .strength_too = true},
    {.what = "teleport",
     .sp = SP_TELEPORT,
     .anims = range(S, 5, 6),
     .bytes = bytes,
     .strength_too = true},
    {.what = "float",
     .sp = SP_FLOAT,
     .anims = range(PL25_SET_FLOAT, 0, 0),
     .bytes = bytes,
     .strength_too = true},
    {.what = "inferno",
     .sp = SP_INFERNO,
     .gauge = 1,
     .anims = range(H, 0, 0) + range(H, 2, 2) + range(C, 6, 6),
     .bytes = bytes,
     .strength_too = true},
    {.what = "strike",
     .sp = SP_STRIKE,
     .gauge = 1,
     .anims = range(H, 1, 1) + range(H, 3, 3) + range(T, 2, 2) + range(T, 4, 4) + range(T, 8, 8),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "spare_7",
     .sp = 7,
     .anims = range(S, 11, 11) + range(C, 0, 1),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(7)},
    {.what = "spare_8",
     .sp = 8,
     .anims = range(S, 0, 0) + range(C, 0, 1),
     .bytes = bytes,
     .setup = started_as(8)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(C, 15, 15), .bytes = bytes},
    {.what = "spare_10",
     .sp = 10,
     .anims = range(S, 0, 0) + range(C, 0, 1),
     .bytes = bytes,
     .setup = started_as(10)},
    {.what = "spare_11",
     .sp = 11,
     .anims = range(S, 0, 0) + range(C, 0, 1),
     .bytes = bytes,
     .setup = started_as(11)},
    {.what = "jinferno",
     .sp = SP_INFERNO,
     .gauge = 1,
     .anims = range(H, 4, 5) + range(C, 6, 6),
     .bytes = bytes,
     .strength_too = true,
     .setup =
         [](PlayerWork* p) {
             floating(p);
             p->posture = 2;
             p->pos[1] = p->floor_y + 200.0f;
             started_as(SP_JINFERNO)(p);
         }},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL25_SP_SNAPBACK, PL25_SP_SNAPBACK),
     .bytes = bytes},
};

struct Pl25Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl25Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x25;
    SweepOpts o;
    o.pools = {0, 1, 2, 7, 13};
    /* The fire shot and the flames may outlive the move that made them. */
    o.stays = [](const PlayerWork*, const Work* wk) { return wk->list_no == 1; };
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl25Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
