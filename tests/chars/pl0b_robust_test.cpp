// Character 0x0B's robustness rows: each special, each hyper, the snapback and the taunt, asked for
// by the CPU while the bytes they read are swept on every frame of the animations they play (the
// strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool: every
// move ends within 2000 frames, the records that filled the pool stay untouched and no look-up
// falls past its table on the data as built. The shield hooks answer 0 while no shield was made;
// the throws on victims of every character.
#include "game/chars/g0a/pl0b.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "graphics/nlmath.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/throw_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl0b;

std::vector<std::pair<u32, u32>> range(u32 set, u32 from, u32 to)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}

constexpr u8 S = PL0B_SET_SPEC, H = PL0B_SET_HYPER, C = PL0B_SET_CMD;

const RobustRow rows[] = {
    {.what = "slash", .sp = SP_SLASH, .anims = range(S, 0, 1), .strength_too = true},
    {.what = "air_slash",
     .sp = SP_SLASH,
     .air = true,
     .anims = range(S, 2, 3),
     .strength_too = true},
    {.what = "stars", .sp = SP_STARS, .anims = range(S, 5, 12), .strength_too = true},
    {.what = "cartwheel", .sp = SP_CARTWHEEL, .anims = {{S, PL0B_SP_CARTWHEEL}}},
    {.what = "charge", .sp = SP_CHARGE, .anims = range(S, 13, 14), .strength_too = true, .kind = 1},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(C, 3, 5)},
    {.what = "hyper_stars",
     .sp = SP_HSTARS,
     .gauge = 1,
     .anims = {{H, 0}, {H, 1}, {H, PL0B_HY_HSTARS_START}}},
    {.what = "justice", .sp = SP_JUSTICE, .gauge = 1, .anims = range(H, 2, 8)},
    {.what = "hyper_charge",
     .sp = SP_HCHARGE,
     .gauge = 1,
     .anims = range(H, 9, 12),
     .strength_too = true,
     .kind = 1},
    {.what = "snapback", .sp = REQ_SNAPBACK, .gauge = 1, .anims = {{S, PL0B_SP_SNAPBACK}}},
};

// The shield and its layers live for the round.
bool shield_stays(const PlayerWork*, const Work* wk)
{
    return wk->obj_id == OBJ_SHL0B_00 || wk->obj_id == OBJ_SHL0B_01;
}

struct Pl0bRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl0bRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x0B;
    r.setup = [](PlayerWork* p) { local(p)->shield_req_state = local(p)->shield_req_kind = 0; };
    expect_robust(r, {.stays = shield_stays});
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl0bRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The jump entrance with its emitter, trail and puffs: it lands and they end whatever the
// flight's bytes and the pool hold.
TEST(Pl0bRobust, TheJumpEntranceAndItsTrail)
{
    RobustRow r{.what = "jump_entrance",
                .chr = 0x0B,
                .anims = {{PL0B_SET_APPEAR, 3}, {PL0B_SET_APPEAR, 4}},
                .setup = [](PlayerWork*) {
                    // the first draw's low bit picks the entrance: 1 the jump
                    for (u32 s = 1;; s++) {
                        nlRandomSeed(s);
                        if (nlRand() & 1) {
                            nlRandomSeed(s);
                            return;
                        }
                    }
                }};
    expect_robust(r, {.entrance = true, .stays = shield_stays});
}

// The three throws on a victim of every character number: each places, releases and ends.
TEST(Pl0bRobust, TheThrowsOnVictimsOfEveryCharacter)
{
    expect_throws_on_every_victim(0x0B);
}

// With no shield made the hooks answer 0 and touch nothing.
TEST(Pl0bRobust, NoShieldTheHooksAnswerZero)
{
    MoveCase c{.what = "no shield", .frames = 2, .setup = [](PlayerWork* p) {
                   Local* l = local(p);
                   l->shield_ptr = nullptr;
                   l->shield_req_state = 0;
                   l->shield_now = 1;
                   EXPECT_EQ(pl0b_shield_look(p), 0);
                   EXPECT_EQ(pl0b_shield_guard_ck(p, p->opp), 0);
               }};
    run_move_case(0x0B, c);
}
} // namespace
} // namespace home
