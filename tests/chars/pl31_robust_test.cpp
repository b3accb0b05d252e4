// Character 0x31's robustness rows: each special-move number 0-13 asked for by the CPU (or
// started as the team slots start it), the strength swept too, while the step byte, the
// action flag, the attack byte and the overlay number are swept on every frame of the
// animations its moves and their objects play, with 0, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames (the orbiting swords may stay, following their owner),
// the records that filled the pool stay untouched and no look-up falls past its table on the
// data as built.
#include "game/chars/g28/pl31.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl31;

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
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
}
void swords_out(PlayerWork* p)
{
    for (u8 i = 0; i < SWORDS; i++) {
        local(p)->sword_on[i] = 1;
        shl31_00_set(p, 0, i);
    }
}
// A move no command starts, as the team slots start it.
std::function<void(PlayerWork*)> start(u8 sp, u8 act)
{
    return [=](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}

constexpr u8 S = PL31_SET_SPEC, H = PL31_SET_HYPER, O = PL31_SET_OBJ;
const std::vector<u32> bytes = {0, 1, 11, 17};
const auto swords = anims(O, {PL31_OB_SWORD, PL31_OB_ANGLE, PL31_OB_STICK, PL31_OB_SHAKE});
const auto sword = anims(S, {PL31_SP_SWORD}) + swords;
const auto tobashi = anims(S, {PL31_SP_TOBASHI}) + swords;
const auto tele = anims(S, {PL31_SP_TELE_OUT, PL31_SP_TELE_IN, PL31_SP_TELE_LAND});
const auto grapple =
    anims(S, {PL31_SP_GRAPPLE, PL31_SP_GRAPPLE_END}) +
    anims(PL31_SET_THROW, {PL31_TH_GRAPPLE, PL31_TH_DIR, PL31_TH_DIR + 1, PL31_TH_DIR + 2});
const auto metamor = anims(H, {PL31_HY_METAMOR}) + anims(O, {PL31_OB_METAMOR});
const auto modes = anims(S, {PL31_SP_POWER, PL31_SP_SPEED});
const auto volley = anims(S, {PL31_SP_SWORDS, PL31_SP_SWORDS_END}) + swords;
const auto stampede = anims(H, {PL31_HY_STAMPEDE}) + swords;
const auto hmetamor =
    anims(H, {PL31_HY_HMETAMOR, PL31_HY_HMETAMOR_END}) + anims(O, {PL31_OB_METAMOR});

const RobustRow rows[] = {
    {.what = "sword", .sp = SP_SWORD, .anims = sword, .bytes = bytes, .strength_too = true},
    {.what = "air_sword",
     .sp = SP_SWORD,
     .air = true,
     .anims = sword,
     .bytes = bytes,
     .strength_too = true},
    {.what = "tobashi",
     .sp = SP_TOBASHI,
     .anims = tobashi,
     .bytes = bytes,
     .strength_too = true,
     .setup = swords_out},
    {.what = "tobashi_kick",
     .sp = SP_TOBASHI,
     .anims = tobashi,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = swords_out},
    /* On the ground as a punch's request: a heavy kick's is refused there. */
    {.what = "tele", .sp = SP_TELE, .anims = tele, .bytes = bytes, .strength_too = true},
    {.what = "air_tele",
     .sp = SP_TELE,
     .strength = 1,
     .air = true,
     .anims = tele,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "grapple",
     .sp = SP_GRAPPLE,
     .air = true,
     .anims = grapple,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "metamor",
     .sp = SP_METAMOR,
     .gauge = 3,
     .anims = metamor,
     .bytes = bytes,
     .strength_too = true},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(PL31_SET_CMD, {PL31_CMD_SNAPBACK}),
     .bytes = bytes},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = anims(PL31_SET_CMD, {PL31_CMD_TAUNT}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "swords",
     .sp = SP_SWORDS,
     .anims = volley,
     .bytes = bytes,
     .strength_too = true,
     .setup = start(SP_SWORDS, ACT_SPECIAL)},
    {.what = "stand_hp",
     .sp = SP_STAND_HP,
     .anims = anims(PL31_SET_STAND_P, {2}),
     .bytes = bytes,
     .strength_too = true,
     .setup = start(SP_STAND_HP, ACT_SPECIAL)},
    {.what = "crouch_hp",
     .sp = SP_CROUCH_HP,
     .anims = anims(PL31_SET_CROUCH_P, {2}),
     .bytes = bytes,
     .strength_too = true,
     .setup = start(SP_CROUCH_HP, ACT_SPECIAL)},
    {.what = "power",
     .sp = SP_POWER,
     .gauge = 1,
     .anims = modes,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "speed",
     .sp = SP_SPEED,
     .gauge = 1,
     .anims = modes,
     .bytes = bytes,
     .strength_too = true,
     .setup = start(SP_SPEED, ACT_HYPER)},
    {.what = "hmetamor",
     .sp = SP_HMETAMOR,
     .gauge = 1,
     .anims = hmetamor,
     .bytes = bytes,
     .strength_too = true,
     .setup = start(SP_HMETAMOR, ACT_HYPER)},
    {.what = "stampede",
     .sp = SP_STAMPEDE,
     .gauge = 1,
     .anims = stampede,
     .bytes = bytes,
     .strength_too = true},
};

// The orbiting swords outlive the move while they follow their owner.
bool following(const PlayerWork*, const Work* wk)
{
    return wk->obj_id == OBJ_SWORD && wk->routine_no[0] == 1 && wk->routine_no[1] < 2;
}

struct Pl31Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl31Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x31;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    o.stays = following;
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl31Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
