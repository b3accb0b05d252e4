// Character 0x14's robustness rows: each special-move number 0-12 asked for by the CPU (the
// assist-only peach and the steered giant started by hand, the giant's fixed cycle by the
// CPU's own giant command),
// while the bytes they read are swept on every frame of the animations they and their objects
// play (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the
// pool: every move ends within 2000 frames, the records that filled the pool stay untouched,
// no look-up falls past its table on the data as built, and an opponent a move hid is shown
// again.
#include "game/chars/g14/pl14.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl14;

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

constexpr u8 S = PL14_SET_SPEC, H = PL14_SET_HYPER, E = PL14_SET_EFFECT;

// The opponent close, so that the grabs and rides catch.
void near_foe(PlayerWork* p)
{
    PlayerWork* v = &pl_work[1];
    v->pos[0] = p->pos[0] + (p->face ? 120.0f : -120.0f);
}
auto by_hand(u8 sp, u8 act)
{
    return [sp, act](PlayerWork* p) {
        vs_sys_work.gauge_lv[p->side & 1] = 3;
        local(p)->giant_time = 240; /* as the giant's command sets it */
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}

const RobustRow rows[] = {
    {.what = "shienbu",
     .sp = SP_SHIENBU,
     .anims = range(S, 0, 0) + range(S, 6, 9) + range(E, 12, 12),
     .strength_too = true},
    {.what = "air_shienbu",
     .sp = SP_SHIENBU,
     .air = true,
     .anims = range(S, 1, 1) + range(S, 6, 9)},
    {.what = "fuusetsu", .sp = SP_FUUSETSU, .anims = range(S, 2, 3), .strength_too = true},
    {.what = "seiten",
     .sp = SP_SEITEN,
     .anims = range(S, 10, 11) + range(S, 26, 27),
     .strength_too = true},
    {.what = "hofuku", .sp = SP_HOFUKU, .anims = range(S, 12, 13), .strength_too = true, .kind = 1},
    {.what = "tenchi", .sp = SP_TENCHI, .gauge = 1, .anims = range(H, 0, 4)},
    {.what = "hisago",
     .sp = SP_HISAGO,
     .anims = range(15, PL14_TH_HISAGO, PL14_TH_HISAGO) + range(S, 15, 17) + range(S, 30, 30) +
              range(E, PL14_EF_GOURD_FIRE, PL14_EF_GOURD),
     .setup = near_foe},
    {.what = "pow",
     .sp = SP_POW,
     .gauge = 1,
     .anims = range(H, 5, 27) + range(1, 2, 2),
     .kind = 1,
     .setup = near_foe},
    {.what = "enou",
     .sp = SP_ENOU,
     .anims = range(H, 28, 67),
     .setup = by_hand(SP_ENOU, ACT_HYPER)},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(19, PL14_WIN_TAUNT, PL14_WIN_TAUNT)},
    {.what = "peach",
     .sp = SP_PEACH,
     .anims = range(S, 18, 20),
     .setup = by_hand(SP_PEACH, ACT_SPECIAL)},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = range(S, 23, 24)},
    {.what = "wall",
     .sp = SP_WALL,
     .anims = range(0, 2, 2) + range(S, 22, 22) + range(S, 25, 25) + range(S, 28, 29),
     .kind = 1},
    {.what = "enou_auto", .sp = SP_ENOU, .gauge = 1, .anims = range(H, 28, 67)},
};

struct Pl14Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl14Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x14;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    /* The peach is refused with no record for its shot (a case of its own): it starts only
       with records left. */
    if (r.sp == SP_PEACH) o.pools = {7, 13};
    /* A throw the move went on into runs out, and leaves its victim shown whole. */
    o.after = [](PlayerWork* p) -> std::string {
        for (int n = 0; n < 600 && (p->act == ACT_CATCH || p->act == ACT_HYPER); n++) fh_frame();
        if (p->act == ACT_CATCH || p->act == ACT_HYPER) return "the throw did not end";
        for (int n = 0; n < 120 && pl_work[1].act == ACT_CAUGHT; n++) fh_frame();
        const PlayerWork& v = pl_work[1];
        if (!v.disp_on) return "the opponent is left hidden";
        if (v.scale[0] != 1.0f || v.scale[1] != 1.0f) return "the opponent is left shrunk";
        return "";
    };
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl14Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
