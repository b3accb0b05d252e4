// Character 0x08's robustness rows: each special, hyper, the snapback and the taunt asked for
// by the CPU while the bytes they read are swept on every frame of the animations the move and
// its objects play (the strength too where it picks a row or a corner;
// tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool, and the vanish and
// the volleys with 0, 1, 2 or 4: every move ends within 2000 frames, the records that filled
// the pool stay untouched and no look-up falls past its table on the data as built. Then the
// vanish with its copy's flag at a few values and the pool short, and the aimed dash asked
// for by the CPU with each lever it may store: each ends and the player is shown again.
#include "game/chars/g00/pl08.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/cpu_banks.h"
#include "tests/fixtures/cpu_script.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl08;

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

constexpr u8 S = PL08_SET_SPEC, C = PL08_SET_CMD, J = PL08_SET_JUMP;
// The bytes the moves and objects read: the cue, the flag, the cancel byte, the trigger.
const std::vector<u32> read_bytes = {0, 1, 10, 11};
const std::vector<std::pair<u32, u32>> fall = {{J, PL08_JUMP_FALL}, {S, PL08_SP_LAND}};

struct Row {
    RobustRow row;
    std::vector<u32> free;
};
const Row rows[] = {
    {{.what = "blast",
      .sp = SP_BLAST,
      .anims = join({range(S, PL08_SP_BLAST, PL08_SP_SHOT_END + 2)}),
      .bytes = read_bytes,
      .strength_too = true},
     {0, 2, 7, 13}},
    {{.what = "air_blast",
      .sp = SP_BLAST,
      .air = true,
      .anims = join({range(S, PL08_SP_BLAST_AIR, PL08_SP_SHOT_END + 2)}),
      .bytes = read_bytes,
      .strength_too = true},
     {0, 2, 7, 13}},
    {{.what = "spin",
      .sp = SP_SPIN,
      .anims = join({range(S, PL08_SP_SPIN, PL08_SP_LAND), fall}),
      .bytes = read_bytes,
      .strength_too = true},
     {0, 2, 7, 13}},
    {{.what = "homing_shots",
      .sp = SP_BUTTERFLY,
      .gauge = 1,
      .anims = join({range(S, PL08_SP_BUTTERFLY, PL08_SP_HOMING)}),
      .bytes = read_bytes},
     {0, 1, 2, 4, 7, 13}},
    {{.what = "aimed_dash",
      .sp = SP_THRUST,
      .gauge = 1,
      .anims = join({range(S, PL08_SP_THRUST_DASH, PL08_SP_THRUST_AGAIN),
                     {{J, PL08_JUMP_HOP}, {S, PL08_SP_LAND}}}),
      .bytes = read_bytes},
     {0, 2, 7, 13}},
    {{.what = "vanish",
      .sp = SP_NINJITSU,
      .anims = join({range(S, PL08_SP_NIN_DASH, PL08_SP_COPY), {{J, PL08_JUMP_HOP}}}),
      .bytes = read_bytes,
      .strength_too = true},
     {0, 1, 2, 4, 7, 13}},
    {{.what = "taunt", .sp = SP_CHOUHATSU, .anims = {{C, PL08_CMD_TAUNT}}, .bytes = read_bytes},
     {0, 2, 7, 13}},
    {{.what = "multi_hit",
      .sp = SP_MAELSTROM,
      .gauge = 1,
      .anims = join({{{S, PL08_SP_MAELSTROM}}, fall}),
      .bytes = read_bytes},
     {0, 2, 7, 13}},
    {{.what = "flip_leap",
      .sp = SP_LEAP,
      .anims = join({{{S, PL08_SP_LEAP}}, fall}),
      .bytes = read_bytes},
     {0, 2, 7, 13}},
    {{.what = "snapback",
      .sp = REQ_SNAPBACK,
      .gauge = 1,
      .anims = {{S, PL08_SP_SNAPBACK}},
      .bytes = read_bytes},
     {0, 2, 7, 13}},
};
void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.row.what;
}

struct Pl08Robust : ::testing::TestWithParam<Row> {};

TEST_P(Pl08Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r8 = GetParam().row;
    r8.chr = 0x08;
    expect_robust(r8, {.pools = GetParam().free});
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl08Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<Row>& i) { return i.param.row.what; });

// Every move ends within this many frames of its request, and the player is shown.
constexpr u32 FRAMES = 600;
bool ended_shown(const MoveRecorder& r)
{
    bool started = false;
    for (const MoveRec& m : r.recs()) started = started || m.act == ACT_HYPER;
    const PlayerWork* p = &pl_work[0];
    return started && p->act != ACT_HYPER && p->disp_on == 1;
}

// The vanish with its copy's flag 0, 1, 0x80 or 0xFF on every frame and 0, 1, 2 or 4
// records free when the copies are made.
TEST(Pl08Robust, TheVanishAlwaysShowsThePlayerAgain)
{
    for (u8 flag : {0, 1, 0x80, 0xFF})
        for (s16 free : {0, 1, 2, 4}) {
            SCOPED_TRACE(static_cast<int>(flag));
            SCOPED_TRACE(free);
            bool filled = false;
            MoveCase c{.what = "vanish",
                       .cpu_sp = SP_NINJITSU,
                       .cpu_strength = 1,
                       .frames = FRAMES,
                       .data =
                           [flag](MoveData& m) {
                               MoveFrame f;
                               f.time = 6;
                               f.flag = flag;
                               m.anim(PL08_SET_SPEC, PL08_SP_COPY, {f, f, f});
                           },
                       .each =
                           [&](PlayerWork* p, const MoveRecorder&) {
                               if (filled || p->sp_no != SP_NINJITSU || p->routine_no[2] != 2)
                                   return;
                               filled = true;
                               while (work_rest_cnt > free)
                                   if (!work_get(nullptr, 13, 1)) break;
                           }};
            const MoveRecorder r = run_move_case(0x08, c);
            EXPECT_TRUE(filled);
            EXPECT_TRUE(ended_shown(r));
        }
}

// The aimed dash asked for by the CPU with each lever its request may store.
TEST(Pl08Robust, TheAimedDashEndsWithEachStoredLever)
{
    for (u16 lever = 0; lever < 0x4000; lever += 0x0400) {
        SCOPED_TRACE(lever);
        MoveCase c{.what = "aimed dash", .frames = FRAMES, .setup = [lever](PlayerWork*) {
                       vs_sys_work.gauge_lv[0] = 1;
                       CpuScript s;
                       s.op(17).u8_(SP_THRUST).u8_(0).u8_(0).u8_(0).u8_(
                           static_cast<u8>(lever >> 8));
                       s.wait(250).wait(250).exit();
                       CpuNormBank norm;
                       norm.rate = cpu_rate(32);
                       norm.rows.fill(cpu_pick(0));
                       norm.scripts = {s};
                       CpuBanks banks;
                       banks.norm = banks.next = norm;
                       banks.answer.resize(4);
                       cpu_place(0, banks);
                   }};
        const MoveRecorder r = run_move_case(0x08, c);
        EXPECT_TRUE(ended_shown(r));
        EXPECT_GE(pl_work[0].pos[1], pl_work[0].floor_y) << "on or above the floor";
    }
}
} // namespace
} // namespace home
