// Character 0x17's robustness rows: each special-move number 0-8 asked for by the CPU (the
// beams, the trap and the blade in the air too), while the frame bytes its moves and objects
// read (the action flag, bytes 11 and 17) are swept on every frame of the animations they
// play (the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the
// pool: every move ends within 2000 frames, the records that filled the pool stay untouched,
// no look-up falls past its table on the data as built, and once the move and its objects
// have gone the trap's, the time flip's wait and its shot's words are 0 again. Each entrance
// ends as well.
#include "game/chars/g14/pl17.h"
#include "game/pl_act.h"
#include "game/vs_sys.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl17;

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

// The opponent that far in front: the grabs reach it.
auto near(f32 d)
{
    return [d](PlayerWork* p) { pl_work[1].pos[0] = p->pos[0] + d; };
}

constexpr u8 S = PL17_SET_SPEC, H = PL17_SET_HYPER, T = PL17_SET_SHOT;
const std::vector<u32> BYTES = {1, 11, 17};

const RobustRow rows[] = {
    {.what = "hviper",
     .sp = SP_HVIPER,
     .gauge = 1,
     .anims = range(H, 0, 2) + range(T, PL17_SH_HCHAIN, PL17_SH_HVIPER_LAYER),
     .bytes = BYTES},
    {.what = "air_hviper",
     .sp = SP_HVIPER,
     .air = true,
     .gauge = 1,
     .anims = range(H, 3, 5) + range(T, PL17_SH_HVIPER_LAYER + 1, PL17_SH_HVIPER_LAYER + 1),
     .bytes = BYTES},
    {.what = "timeflip",
     .sp = SP_TIMEFLIP,
     .gauge = 1,
     .anims = range(H, PL17_HY_FLIP, PL17_HY_FLIP) +
              range(T, PL17_SH_BEAM_CATCH, PL17_SH_BEAM_CATCH) +
              range(T, PL17_SH_FIST, PL17_SH_BEAM) +
              range(PL17_SET_DASH, PL17_DASH_STOP, PL17_DASH_STOP),
     .bytes = BYTES,
     .kind = 1},
    {.what = "timeflip_near",
     .sp = SP_TIMEFLIP,
     .gauge = 1,
     .anims = range(H, PL17_HY_FLIP, PL17_HY_FLIP) +
              range(T, PL17_SH_BEAM_CATCH, PL17_SH_BEAM_CATCH) +
              range(T, PL17_SH_FIST, PL17_SH_BEAM) +
              range(PL17_SET_DASH, PL17_DASH_STOP, PL17_DASH_STOP),
     .bytes = BYTES,
     .kind = 1,
     .setup = near(200.0f)},
    {.what = "psycharge",
     .sp = SP_PSYCHARGE,
     .anims =
         range(S, PL17_SP_PSY, PL17_SP_PSY_MISS) + range(PL17_SET_THROW, PL17_TH_PSY, PL17_TH_PSY),
     .bytes = BYTES},
    {.what = "psimitar",
     .sp = SP_PSIMITAR,
     .anims =
         range(S, PL17_SP_BLADE, PL17_SP_BLADE_LAND + 1) + range(T, PL17_SH_BLADE, PL17_SH_BLADE),
     .bytes = BYTES,
     .strength_too = true},
    {.what = "viper",
     .sp = SP_VIPER,
     .anims = range(S, PL17_SP_VIPER, PL17_SP_VIPER_END) + range(T, 0, PL17_SH_VIPER_LAYER),
     .bytes = BYTES,
     .strength_too = true},
    {.what = "air_viper",
     .sp = SP_VIPER,
     .air = true,
     .anims =
         range(S, PL17_SP_VIPER_AIR, PL17_SP_VIPER_AIR_END) + range(T, 0, PL17_SH_VIPER_LAYER + 1),
     .bytes = BYTES},
    {.what = "crackdown",
     .sp = SP_CRACKDOWN,
     .anims = range(S, PL17_SP_CRACK, PL17_SP_CRACK_END + 1) + range(T, PL17_SH_WAVE, PL17_SH_WAVE),
     .bytes = BYTES,
     .strength_too = true,
     .kind = 1},
    {.what = "electrap",
     .sp = SP_ELECTRAP,
     .anims = range(S, PL17_SP_TRAP, PL17_SP_TRAP) + range(T, PL17_SH_TRAP, PL17_SH_TRAP_SHOCK),
     .bytes = BYTES,
     .strength_too = true,
     .kind = 1},
    {.what = "air_electrap",
     .sp = SP_ELECTRAP,
     .air = true,
     .anims =
         range(S, PL17_SP_TRAP_AIR, PL17_SP_TRAP_AIR) + range(T, PL17_SH_TRAP, PL17_SH_TRAP_SHOCK),
     .bytes = BYTES,
     .kind = 1},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(PL17_SET_CMD, PL17_CMD_TAUNT, PL17_CMD_TAUNT_END),
     .bytes = BYTES},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL17_SP_SNAPBACK, PL17_SP_SNAPBACK),
     .bytes = BYTES},
};

struct Pl17Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl17Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x17;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    o.after = [](const PlayerWork* p) -> std::string {
        const Local* l = reinterpret_cast<const Local*>(p->tlocal);
        if (l->trap_on) return "the trap's word 20 left set";
        if (l->flip_wait) return "the time flip's wait (word 40) left set";
        if (l->flip_shot) return "the time-flip shot's word 44 left set";
        return "";
    };
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl17Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// Each entrance (the draw's two), its frames' action flag swept: it ends and the fight goes on.
TEST(Pl17Robust, EachEntranceEnds)
{
    for (u8 v : {0, 1}) {
        const RobustRow r{.what = v ? "appear_fall" : "appear_plain",
                          .chr = 0x17,
                          .anims = range(PL17_SET_APPEAR, v, v) +
                                   range(PL17_SET_LAND, PL17_LAND, PL17_LAND),
                          .bytes = {1},
                          .setup = [v](PlayerWork* p) {
                              p->routine_no[2] = 1; /* the variant drawn: v */
                              p->routine_no[3] = v;
                              p->param = 0;
                          }};
        expect_robust(r, {.pools = {0, 2, 7, 13}, .entrance = true});
    }
}
} // namespace
} // namespace home
