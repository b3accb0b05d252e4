// Character 0x03's robustness rows: every special-move number 0-15 asked for by the CPU, on
// the ground and in the air where the move has an air form (the snapback by its team
// request; the numbers no command names are refused and nothing runs), while the bytes its moves
// and bats read are swept on every frame of the animations the move and its shots play (byte 0
// the step, 1 the action flag, 11 the trigger, 16 and 17 the held bytes, 10 the cancel; for the
// fists and blades the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records
// left in the pool: every move ends within 2000 frames, the records that filled the pool stay
// untouched and no look-up falls past its table on the data as built.
#include "game/chars/g00/pl03.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl03;

constexpr u8 S = PL03_SET_SPEC, H = PL03_SET_HYPER, C = PL03_SET_CMD;
using Anims = std::vector<std::pair<u32, u32>>;
Anims range(u32 set, u32 from, u32 to)
{
    Anims a;
    for (u32 n = from; n <= to; n++) a.push_back({set, n});
    return a;
}
const Anims soul = {
    {S, PL03_SP_SOUL},          {S, PL03_SP_SOUL + 1},   {S, PL03_SP_SOUL_SHOT},
    {S, PL03_SP_SOUL_SHOT + 1}, {S, PL03_SP_JSOUL},      {S, PL03_SP_JSOUL + 1},
    {S, PL03_SP_JSOUL_BACK},    {S, PL03_SP_JSOUL_SHOT}, {S, PL03_SP_JSOUL_SHOT + 1}};
const Anims blade = range(S, PL03_SP_BLADE, PL03_SP_BLADE_LAND);

struct Row {
    RobustRow r;
    bool starts = true; // false: no command asks for the number, so the request is refused
};
void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.r.what;
}
Row row(std::string what, u8 sp, bool air, u8 gauge, Anims anims, bool strength = false)
{
    // In the air the request comes 16 frames into the jump, above the fists' and blades'
    // least height.
    return {{.what = std::move(what),
             .chr = 0x03,
             .sp = sp,
             .air = air,
             .gauge = gauge,
             .anims = std::move(anims),
             .strength_too = strength,
             .air_wait = 16}};
}

std::vector<Row> rows()
{
    std::vector<Row> r = {
        row("soul", SP_SOUL, false, 0, soul, true),
        row("air_soul", SP_SOUL, true, 0, soul, true),
        row("blade", SP_BLADE, false, 0, blade, true),
        row("air_blade", SP_BLADE, true, 0, blade, true),
        row("vector", SP_VECTOR, false, 0, {{S, PL03_SP_VECTOR}, {S, PL03_SP_VECTOR + 1}}),
        row("illusion", SP_ILLUSION, false, 1, range(H, PL03_HY_ILL, PL03_HY_ILL_AIR_FINISH)),
        row("air_illusion", SP_ILLUSION, true, 1, range(H, PL03_HY_ILL, PL03_HY_ILL_AIR_FINISH)),
        row("shower", SP_SHOWER, false, 1, range(H, PL03_HY_SHOWER, PL03_HY_SMALL_TAIL_OFF)),
        row("taunt", SP_CHOUHATSU, false, 0, range(C, PL03_CMD_TAUNT, PL03_CMD_TAUNT_FIG + 2)),
        row("silhouette", SP_SILHOUETTE, false, 1, range(H, PL03_HY_SIL, PL03_HY_PILLAR_OFF)),
        row("snapback", REQ_SNAPBACK, false, 1, {{S, PL03_SP_SNAPBACK}}),
        row("shell", SP_SHELL, true, 0, {{PL03_SET_JUMP_K, PL03_JUMP_K_SHELL}}),
    };
    r.back().r.kind = 1; // a kick
    for (u8 sp : {0, 4, 5, 10, 11, 12, 13}) {
        r.push_back(row("unbound_sp" + std::to_string(sp), sp, false, 1, soul, true));
        r.back().starts = false;
    }
    return r;
}

struct Pl03Robust : ::testing::TestWithParam<Row> {};

TEST_P(Pl03Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    const Row& row = GetParam();
    SweepOpts o;
    if (!row.starts) {
        // A refused request runs its 2000 frames for nothing: once for each pool.
        o.starts = false;
        o.values = {0, 1, 17, 255};
    }
    expect_robust(row.r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl03Robust, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.r.what; });

} // namespace
} // namespace home
