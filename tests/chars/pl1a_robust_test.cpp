// Boss form 0x1A's robustness rows: each special but the two win poses (which hold to the
// round's end) asked for by its own CPU's script, while the bytes its moves and shots read
// (frame bytes 0, 1, 11 and 17) are swept on every frame of the animations they play
// (tests/chars/robust_sweep.h), with 0, 2, 7 or 13 records left in the pool: every move ends
// within 2000 frames, the records that filled the pool stay untouched and no look-up falls past
// its table on the data as built.
#include "game/chars/g14/pl1a.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl1a;

using Anims = std::vector<std::pair<u32, u32>>;
constexpr u8 S = PL1A_SET_SPEC, T = PL1A_SET_SHOT, E = PL1A_SET_EFFECT, P = PL1A_SET_POSE;
const std::vector<u32> bytes = {0, 1, 11, 17};

// The CPU's script: the special, then a long wait (a cursor holds a 32-bit address, so the
// scripts are static).
u8 scripts[SP_MOVES][8];
std::function<void(PlayerWork*)> asks(u8 sp)
{
    return [sp](PlayerWork* p) {
        const u8 s[8] = {2, sp, 0, 255, 0, 255, 0, 255};
        std::copy(s, s + 8, scripts[sp]);
        CpuState& c = cpu_of(p);
        c.mode = 2;
        c.state = 0;
        c.lock = 1;
        c.event = scripts[sp];
        p->cpu = 1;
    };
}
RobustRow row(const char* what, u8 sp, Anims anims)
{
    RobustRow r;
    r.what = what;
    r.sp = sp;
    r.gauge = 1;
    r.anims = std::move(anims);
    r.bytes = bytes;
    r.setup = asks(sp);
    return r;
}

const RobustRow rows[] = {
    row("storm", SP_STORM,
        {{S, PL1A_SP_STORM},
         {T, PL1A_SH_STORM},
         {T, PL1A_SH_SPRAY},
         {T, PL1A_SH_SHOT},
         {E, PL1A_EF_SPRAY}}),
    row("stomp", SP_STOMP,
        {{S, PL1A_SP_STOMP},
         {S, PL1A_SP_STOMP_LAND},
         {PL1A_SET_END, 2},
         {E, PL1A_EF_AFTER},
         {E, PL1A_EF_LAND}}),
    row("jump", SP_JUMP,
        {{S, PL1A_SP_JUMP}, {PL1A_SET_END, 2}, {E, PL1A_EF_SPOT}, {T, PL1A_SH_UP}}),
    row("wave", SP_WAVE, {{S, PL1A_SP_WAVE}, {T, PL1A_SH_WAVE}, {T, PL1A_SH_WAVE_PART}}),
    row("spray", SP_SPRAY,
        {{S, PL1A_SP_SPRAY},
         {T, PL1A_SH_SPRAY},
         {T, PL1A_SH_SHOT},
         {T, PL1A_SH_SHOT_FADE},
         {E, PL1A_EF_SPRAY}}),
    row("blast", SP_BLAST,
        {{S, PL1A_SP_BLAST}, {S, PL1A_SP_BLAST_END}, {T, PL1A_SH_BLAST}, {T, PL1A_SH_BLAST_END}}),
    row("throw", SP_THROW,
        {{P, PL1A_THROW},
         {P, PL1A_THROW_JUMP},
         {P, PL1A_THROW_FALL},
         {P, PL1A_THROW_END},
         {T, PL1A_SH_WAVE},
         {T, PL1A_SH_WAVE_PART}}),
    row("sink", SP_SINK, {{P, PL1A_SINK}, {E, PL1A_EF_SINK}}),
    row("fade", SP_FADE, {{P, PL1A_FADE}}),
    row("flame", SP_FLAME, {{PL1A_SET_BASE, 0}}),
};

struct Pl1aRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl1aRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x1A;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl1aRobust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
