// Character 0x3A's robustness rows: each special-move number 0-10 asked for by the CPU (the
// strength swept too where a move reads it), the lunch of each assist type, while the bytes its
// moves and objects read (frame bytes 0, 1 and 11) are swept on every frame of the animations they
// play, with 0, 2, 7 or 13 records left in the pool: every move ends within 2000 frames, its
// pieces, shots and effects with it, the records that filled the pool stay untouched and no look-up
// falls past its table on the data as built.
#include "game/chars/g32/pl3a.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl3a;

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

// A number no command names (or none the CPU's check asks for), started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp, u8 act, u8 type = 0)
{
    return [=](PlayerWork* p) {
        p->assist_type = type;
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
std::function<void(PlayerWork*)> assist(u8 type)
{
    return [type](PlayerWork* p) { p->assist_type = type; };
}
// The opponent close by, so that the rushes connect.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}

constexpr u8 S = PL3A_SET_SPEC, H = PL3A_SET_HYPER, SH = PL3A_SET_SHOT, E = PL3A_SET_EF;
const std::vector<u32> bytes = {0, 1, 11};
// The pieces' and items' animations, which every piece mode plays some of.
const auto pieces = range(SH, 2, 55) + range(PL3A_SET_JUMP, 3, 3) + range(PL3A_SET_JUMP, 9, 9) +
                    range(PL3A_SET_DAMAGE, 0, 11) + range(PL3A_SET_RISE, 0, 0);

const RobustRow rows[] = {
    {.what = "fire",
     .sp = SP_FIRE,
     .anims = range(S, 3, 4) + range(S, 14, 15) + range(SH, 0, 1) + range(SH, 32, 33),
     .bytes = bytes,
     .strength_too = true},
    {.what = "air_fire",
     .sp = SP_FIRE,
     .air = true,
     .anims = range(S, 3, 4) + range(S, 14, 15),
     .bytes = bytes},
    {.what = "engo",
     .sp = SP_ENGO,
     .anims = range(S, 5, 6) + pieces,
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = range(H, 0, 0), .bytes = bytes},
    {.what = "lunch", .sp = SP_LUNCH, .gauge = 1, .anims = range(H, 2, 4) + pieces, .bytes = bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL3A_SET_CMD, 0, 0), .bytes = bytes},
    {.what = "king",
     .sp = SP_KING,
     .gauge = 1,
     .anims = range(H, 5, 15) + range(E, 15, 18),
     .bytes = bytes,
     .setup = close_by},
    {.what = "rking",
     .sp = SP_RKING,
     .anims = range(H, 5, 15) + range(E, 15, 18),
     .bytes = bytes,
     .setup = started_as(SP_RKING, ACT_HYPER)},
    {.what = "engo_k",
     .sp = SP_ENGO_K,
     .anims = range(S, 5, 6) + pieces,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "plane", .sp = SP_PLANE, .anims = range(S, 7, 7) + range(SH, 34, 35), .bytes = bytes},
    {.what = "bull",
     .sp = SP_BULL,
     .anims = range(S, 8, 13),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "tackle",
     .sp = SP_TACKLE,
     .anims = range(S, 16, 16) + range(E, 9, 9),
     .bytes = bytes,
     .setup = started_as(SP_TACKLE, ACT_SPECIAL)},
    {.what = "lunch_drop",
     .sp = SP_LUNCH,
     .gauge = 1,
     .anims = range(H, 19, 23) + pieces,
     .bytes = bytes,
     .setup = assist(1)},
    {.what = "lunch_burst",
     .sp = SP_LUNCH,
     .gauge = 1,
     .anims = range(H, 16, 18) + pieces,
     .bytes = bytes,
     .setup = assist(2)},
};

struct Pl3aRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl3aRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x3A;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl3aRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
