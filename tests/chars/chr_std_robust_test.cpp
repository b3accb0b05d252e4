// The robustness rows of the fixture character on the standard handlers (std_fixture.h):
// each of its moves asked for by the CPU, and its entrance, while the bytes its moves read
// are swept on every frame of the animations they play (tests/chars/robust_sweep.h), with 0,
// 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the records that
// filled the pool stay untouched and no look-up falls past its table on the data as built.
// The fixture's moves are the kit's and the standard handlers' steps, which the characters'
// own rows sweep at every value: here each row takes the values where a byte's edge cases lie
// (the first 17, each power of two with its neighbours, and 255) on the formula's frames.
#include "game/pl_tbl.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/std_fixture.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace fx;

struct FxRow {
    RobustRow row;
    bool entrance = false;
};
// The values where a byte's edge cases lie.
std::vector<u32> edge_values()
{
    std::vector<u32> v;
    for (u32 n = 0; n <= 255; n++)
        if (n <= 16 || n == 255 || ((n - 1) & n) == 0 || (n & (n + 1)) == 0 ||
            ((n - 2) & (n - 1)) == 0)
            v.push_back(n);
    return v;
}
RobustRow fx_row(const char* what, u8 sp, std::vector<std::pair<u32, u32>> anims, u8 gauge = 0,
                 bool air = false)
{
    RobustRow r;
    r.what = what;
    r.chr = FX_CHR;
    r.sp = sp;
    r.gauge = gauge;
    r.air = air;
    r.anims = std::move(anims);
    r.strength_too = true;
    r.setup = install;
    return r;
}
// The heal has no command: the assist starts it.
RobustRow heal_row()
{
    RobustRow r = fx_row("heal", SP_HEAL, {{SET_SPEC, SP_HEAL}});
    r.setup = [](PlayerWork* p) {
        install(p);
        p->assist_type = 0;
        pl_tbl_call(p, PLT_SP_ASSIST);
    };
    return r;
}
const FxRow rows[] = {
    {fx_row("cerberus", SP_CERBERUS, {{SET_SPEC, SP_CERBERUS}})},
    {fx_row("crow", SP_CROW, {{SET_SPEC, SP_CROW}})},
    {fx_row("zombie", SP_ZOMBIE, {{SET_SPEC, SP_ZOMBIE}})},
    {fx_row("return", SP_RETURN, {{SET_SPEC, SP_RETURN}})},
    {fx_row("stars", SP_STARS, {{SET_SPEC, SP_STARS}})},
    {fx_row("air_stars", SP_STARS, {{SET_SPEC, SP_STARS}}, 0, true)},
    {fx_row("grenade", SP_GRENADE, {{SET_SPEC, SP_GRENADE}})},
    {fx_row("hstars", SP_HSTARS, {{SET_SPEC, SP_HSTARS}}, 1)},
    {fx_row("tyrant", SP_TYRANT, {{SET_SPEC, SP_TYRANT}}, 1)},
    {fx_row("rocket", SP_ROCKET, {{SET_SPEC, SP_ROCKET}}, 1)},
    {heal_row()},
    {fx_row("taunt", SP_CHOUHATSU, {{SET_CMD, CMD_TAUNT}})},
    {fx_row("snapback", REQ_SNAPBACK, {{SET_SPEC, SPEC_SNAPBACK}}, 1)},
    {fx_row("entrance", 0, {{SET_APPEAR, 0}, {SET_APPEAR, 1}}), true},
};

struct ChrStdRobust : ::testing::TestWithParam<FxRow> {};

TEST_P(ChrStdRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    const FxRow& r = GetParam();
    SweepOpts o;
    o.entrance = r.entrance;
    o.values = test_short_form() ? test_sweep(0, 255) : edge_values();
    RobustRow row = r.row;
    if (r.entrance) row.strength_too = false;
    expect_robust(row, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, ChrStdRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<FxRow>& i) { return i.param.row.what; });

} // namespace
} // namespace home
