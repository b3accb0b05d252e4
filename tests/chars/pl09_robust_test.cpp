// Character 0x09's robustness rows: each special, the hail, the snapback and the taunt asked
// for by the CPU while the bytes they read are swept on every frame of the animations the move
// and its objects play (the strength too where it picks a variant;
// tests/chars/robust_sweep.h), with 0, 2 or 7 records left in the pool: every move ends within
// 2000 frames, the records that filled the pool stay untouched and no look-up falls past its
// table on the data as built. The ice fist, whose aura outlives the move, by a loop of its own;
// then the hand byte and the footstep flags at every value, and the three throws on victims of
// every character.
#include "game/chars/g00/pl09.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/throw_sweep.h"
#include "tests/fixtures/move_cases.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace home {
namespace {
using namespace pl09;

std::vector<std::pair<u32, u32>> range(u32 set, u32 from, u32 to)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}
std::vector<std::pair<u32, u32>> join(std::vector<std::vector<std::pair<u32, u32>>> parts)
{
    std::vector<std::pair<u32, u32>> v;
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

constexpr u8 S = PL09_SET_SPEC, H = PL09_SET_HYPER, C = PL09_SET_CMD, O = PL09_SET_OBJ;
// The bytes the moves and objects read: the cue, the flag, the cancel byte, the hand, the
// fist's frames.
const std::vector<u32> read_bytes = {0, 1, 10, 11, 15};
const std::vector<u32> few = {0, 2, 7};

const RobustRow rows[] = {
    {.what = "ice_block",
     .sp = SP_AVALANCHE,
     .anims = range(S, PL09_SP_AVALANCHE, PL09_SP_PIECE + 2),
     .bytes = read_bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "air_ice_block",
     .sp = SP_AVALANCHE,
     .air = true,
     .anims = range(S, PL09_SP_AVALANCHE, PL09_SP_PIECE + 2),
     .bytes = read_bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "beam",
     .sp = SP_BEAM,
     .anims = join({range(S, PL09_SP_BEAM, 31)}),
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "air_beam",
     .sp = SP_JBEAM,
     .air = true,
     .anims = join({range(S, PL09_SP_BEAM, 31)}),
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "hail",
     .sp = SP_ARCTIC,
     .gauge = 1,
     .anims = range(H, PL09_HY_START, PL09_HY_END + 1),
     .bytes = read_bytes},
    {.what = "air_hail",
     .sp = SP_ARCTIC,
     .air = true,
     .gauge = 1,
     .anims = range(H, PL09_HY_START, PL09_HY_END + 1),
     .bytes = read_bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL09_CMD_TAUNT}}, .bytes = read_bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = {{C, PL09_CMD_SNAPBACK}, {O, 0}},
     .bytes = read_bytes},
};

struct Pl09Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl09Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r9 = GetParam();
    r9.chr = 0x09;
    expect_robust(r9, {.pools = few});
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl09Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// Every frame of an animation given the value in the bytes.
void fill(MoveData& m, u32 set, u32 no, u8 v)
{
    MoveAnim* a = m.find(set, no);
    if (!a) return;
    for (MoveFrame& f : a->frames) {
        f.step = v;
        f.flag = v;
        f.cancel = v;
        f.trigger = v;
        f.obj = v;
    }
}

// The ice fist at every byte value of its animation and with 0, 2 or 7 records free: the move
// ends standing with the fist on, its aura made when the pool has room for it.
TEST(Pl09Robust, TheIceFistEndsWhateverItsBytesAndThePoolHold)
{
    for (u32 v : test_sweep(0, 255)) {
        const s16 free_left = static_cast<s16>(few[v % few.size()]);
        SCOPED_TRACE(::testing::Message() << "value " << v << ", " << free_left << " free");
        MoveCase c{.what = "fist",
                   .cpu_sp = SP_FIST,
                   .frames = 200,
                   .setup =
                       [&](PlayerWork*) {
                           while (work_rest_cnt > free_left)
                               if (!work_get(nullptr, 13, 1)) break;
                       },
                   .data = [&](MoveData& m) { fill(m, S, PL09_SP_FIST, static_cast<u8>(v)); }};
        const MoveRecorder r = run_move_case(0x09, c);
        bool started = false;
        for (const MoveRec& m : r.recs()) started = started || m.sp_no == SP_FIST;
        ASSERT_TRUE(started);
        EXPECT_NE(pl_work[0].act, ACT_SPECIAL) << "ended";
        EXPECT_EQ(local(&pl_work[0])->fist, 1);
        /* the start flash takes the first records */
        const int aura = r.last().count(OBJ_PLS09_02, 3);
        if (free_left == 0 || free_left == 7) {
            EXPECT_EQ(aura, free_left ? 1 : 0);
        } else {
            EXPECT_LE(aura, 1);
        }
    }
}

// The hand byte at every value while the fist is on: the aura and the fist read inside their
// table, shown only for a hand of the table; the walks' footstep flags at every value make
// frost for 1-4 alone.
TEST(Pl09Robust, TheHandByteAndTheFootstepFlagAtEveryValue)
{
    for (u32 v : test_sweep(0, 255)) {
        SCOPED_TRACE(v);
        bool shown = false, finite = true;
        MoveCase c{.what = "punch",
                   .pad = {IN_LP, 0},
                   .frames = 12,
                   .setup =
                       [](PlayerWork* p) {
                           local(p)->fist = 1;
                           local(p)->charges = 3;
                           pls09_02_set(p);
                       },
                   .data = [&](MoveData& m) { fill(m, PL09_SET_STAND_P, 0, static_cast<u8>(v)); },
                   .each =
                       [&](PlayerWork*, const MoveRecorder& rec) {
                           for (const MoveObj& o : rec.last().objs) {
                               if (o.obj_id != OBJ_SHL09_04 || o.list != 1) continue;
                               shown = shown || o.shown;
                               finite =
                                   finite && std::isfinite(o.pos[0]) && std::isfinite(o.pos[1]);
                           }
                       }};
        run_move_case(0x09, c);
        EXPECT_TRUE(finite);
        EXPECT_EQ(shown, v > 0 && v < HAND_OFS_COUNT);

        int frost = 0;
        MoveCase w{.what = "walk", .pad = {C_F}, .frames = 4, .data = [&](MoveData& m) {
                       m.anim(PL09_SET_WALK, PL09_WALK_FWD,
                              {MoveFrame{.time = 30, .flag = static_cast<u8>(v)}});
                   }};
        const MoveRecorder r = run_move_case(0x09, w);
        for (const MoveRec& m : r.recs()) frost += m.made(OBJ_PLS09_01, 3);
        EXPECT_EQ(frost > 0, v >= 1 && v <= 4);
    }
}

// The three throws on a victim of every character number: each places, releases and ends.
TEST(Pl09Robust, TheThrowsOnVictimsOfEveryCharacter)
{
    expect_throws_on_every_victim(0x09);
}
} // namespace
} // namespace home
