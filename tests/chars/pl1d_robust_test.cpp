// Character 0x1D's robustness rows: special moves 0-12 asked for by the CPU (the numbers no
// command gives, 1 and 9-11, started by hand; the hypers with a gauge level; the shield's
// throws with the shield held), the strength swept too, while the frame bytes 0, 1, 11 and 17
// of the animations they, their shots and 0x1C's objects they make play are swept on every
// frame, with 0, 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the
// records that filled the pool stay untouched and no look-up falls past its table on the data
// as built. Beside them the item move under every value of the item byte.
#include "game/chars/g1d/pl1d.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1d_util.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl1d;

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

constexpr u8 S = PL1D_SET_SPEC, H = PL1D_SET_HYPER, T = PL1D_SET_SHOT, G = PL1C_SET_FIG;

// A number no command gives, started by hand.
std::function<void(PlayerWork*)> by_hand(u8 sp, u8 act = ACT_SPECIAL)
{
    return [sp, act](PlayerWork* p) {
        vs_sys_work.gauge_lv[0] = 1;
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
void shield_held(PlayerWork* p)
{
    local(p)->item = pl1c::ITEM_SHIELD;
    local(p)->shield = 1;
}
void item(PlayerWork* p, u8 kind)
{
    local(p)->item = kind;
}

const auto buster =
    range(S, PL1D_SP_BUSTER, PL1D_SP_BUSTER_AIR) + range(T, PL1C_SH_CHARGED, PL1C_SH_SPENT);
const auto flower =
    range(S, PL1D_SP_FLOWER, PL1D_SP_FLOWER_AIR) + range(T, PL1D_SH_FLOWER, PL1D_SH_FLOWER);
const auto tullo = range(H, PL1D_HY_TULLO, PL1D_HY_TULLO_END_AIR) +
                   range(H, PL1D_HY_BEAM_HEAD, PL1D_HY_BEAM_HEAD) +
                   range(H, PL1D_HY_BEAM, PL1D_HY_BEAM_END) +
                   range(T, PL1D_SH_MISSILE_S, PL1D_SH_MISSILE_0) +
                   range(G, PL1C_FG_RUSH, PL1C_FG_RUSH_OUT) + range(G, PL1C_FG_BEAT, PL1C_FG_HARLO);
/* The steered hypers with their pieces, bullets and figures. */
const auto drill = range(H, PL1D_HY_DRILL, PL1C_HY_DRILL_END_AIR) +
                   range(H, PL1C_HY_DRILL_FINISH, PL1C_HY_LEGS_SHOT) + range(H, 38, 39) +
                   range(G, PL1C_FG_RUSH, PL1C_FG_RUSH_OUT) + range(G, PL1C_FG_RUN, PL1C_FG_RUN);
const auto beat = range(H, PL1D_HY_BEAT, PL1C_HY_BEAT_END_AIR) +
                  range(H, PL1C_HY_BULLET, PL1C_HY_BEAT_FINISH) +
                  range(G, PL1C_FG_BEAT, PL1C_FG_HARLO);
const auto items = range(S, PL1D_SP_BALL, PL1D_SP_SHIELD) +
                   range(T, PL1C_SH_TORNADO, PL1C_SH_SHIELD_FLY) +
                   range(T, PL1C_SH_BALL_KICKED, PL1C_SH_BALL + 5);
const auto throws = range(S, PL1D_SP_THROW, PL1D_SP_THROW_AIR);
const auto call =
    range(S, PL1D_SP_ITEM_SEL, PL1D_SP_ITEM_SEL) + range(G, PL1C_FG_HARLO, PL1C_FG_JUMP);

const RobustRow rows[] = {
    {.what = "buster", .sp = SP_BUSTER, .anims = buster, .strength_too = true},
    {.what = "air_buster", .sp = SP_BUSTER, .air = true, .anims = buster, .strength_too = true},
    {.what = "buster_by_number_1", .sp = SP_BUSTER2, .anims = buster, .setup = by_hand(1)},
    {.what = "flower", .sp = SP_FLOWER, .anims = flower, .strength_too = true},
    {.what = "air_flower", .sp = SP_FLOWER, .air = true, .anims = flower, .strength_too = true},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL1D_SET_CMD, 2, 2)},
    {.what = "drill", .sp = SP_DRILL, .gauge = 1, .anims = drill, .strength_too = true},
    {.what = "beat", .sp = SP_BEAT, .gauge = 1, .anims = beat, .strength_too = true},
    {.what = "item_ball", .sp = SP_ITEM, .anims = items, .strength_too = true},
    {.what = "item_tornado",
     .sp = SP_ITEM,
     .anims = items,
     .strength_too = true,
     .setup = [](PlayerWork* p) { item(p, pl1c::ITEM_TORNADO); }},
    {.what = "item_shield",
     .sp = SP_ITEM,
     .anims = items,
     .setup = [](PlayerWork* p) { item(p, pl1c::ITEM_SHIELD); }},
    {.what = "shield_throw", .sp = SP_ITEM, .anims = throws, .setup = shield_held},
    {.what = "air_shield_throw", .sp = SP_ITEM, .air = true, .anims = throws, .setup = shield_held},
    {.what = "beam_hyper", .sp = SP_TULLO, .gauge = 1, .anims = tullo, .strength_too = true},
    {.what = "air_beam_hyper", .sp = SP_TULLO, .air = true, .gauge = 1, .anims = tullo},
    {.what = "beam_hyper_by_number_10", .sp = 10, .anims = tullo, .setup = by_hand(10, ACT_HYPER)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL1D_SP_SNAPBACK, PL1D_SP_SNAPBACK)},
    {.what = "item_call", .sp = SP_ITEM_SEL, .anims = call, .strength_too = true, .kind = 1},
};

// The objects that outlive the move: a ball waits on the floor for its kick, the shield and
// the item box last their time, the carrier its run.
bool stays(const PlayerWork*, const Work* wk)
{
    const WorkFn* f = wk->routine.get();
    return f == pl1c::shl1c_02_main || f == pl1c::shl1c_04_main || f == pl1c::pls1c_04_main ||
           f == pl1c::pls1c_05_main;
}

struct Pl1dRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl1dRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x1D;
    r.bytes = {0, 1, 11, 17};
    SweepOpts o;
    o.stays = stays;
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl1dRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace

// The item move under every value of the item byte (another character's box may write any):
// 0-2 make their item, every other value makes no move and is logged, and the move always ends.
TEST(Pl1dRobustItem, EveryItemByte)
{
    for (u32 v = 0; v < 256; v++) {
        SCOPED_TRACE(v);
        chr_past_clr();
        bool ended = false;
        MoveCase c{.what = "item byte",
                   .frames = 200,
                   .setup =
                       [v](PlayerWork* p) {
                           local(p)->item = static_cast<u8>(v);
                           pl1d_test::started(SP_ITEM)(p);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           ended |= r.recs().size() > 1 && p->act != ACT_SPECIAL;
                       }};
        run_move_case(0x1D, c);
        EXPECT_TRUE(ended);
        EXPECT_EQ(chr_past_cnt(false), v > 2 ? 1u : 0u);
    }
}
} // namespace home
