// Character 0x1C on the toolkit's move data: its commands from the pad and the CPU with the
// hold's length and the air rule, the two damage hooks through real hits, the colour
// sequences' routine, the charge glow's levels, the rising punch, the win kinds by the
// buttons held, and the moves' shots and flashes, by case tables.
#include "game/chars/common/chr_phase.h"
#include "game/chars/g14/pl1c.h"
#include "game/pl_act.h"
#include "game/pl_char.h"
#include "game/pl_tbl.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/pl1c_util.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
using namespace pl1c;
using namespace pl1c_test;

// The heavy punch held for `frames` frames, then let go (lever held throughout, and from
// frame `up_at` on up as well, a jump).
std::vector<u16> held(u32 frames, u16 lever = 0, u32 up_at = 0xFFFF)
{
    std::vector<u16> w;
    for (u32 k = 0; k < frames; k++)
        w.push_back(static_cast<u16>(lever | IN_HP | (k >= up_at ? C_U : 0)));
    for (u32 k = 0; k < 3; k++) w.push_back(static_cast<u16>(lever | (frames >= up_at ? C_U : 0)));
    w.push_back(0);
    return w;
}
// The first frame of a special of number sp, -1 none.
int special_at(const MoveRecorder& r, u8 sp)
{
    for (size_t k = 0; k < r.recs().size(); k++)
        if (r.recs()[k].act == ACT_SPECIAL && r.recs()[k].sp_no == sp) return static_cast<int>(k);
    return -1;
}
} // namespace

// The buster fires on the release of a heavy punch held 88 frames, standing, crouching or in
// the air (held from the ground, let go in a jump); 87 frames start nothing. The upper takes
// its strength from the button; a CPU asks for either.
TEST(Pl1cCommands, FromThePadAndTheCpu)
{
    struct Row {
        const char* what;
        std::vector<u16> pad;
        s32 cpu_sp;
        bool starts;
        u8 sp;
        u8 rb2; // the version: 0 standing, 1 crouching, 2 air (the buster), 0 ground, 1 air (upper)
        s32 sw_lv;
    };
    const Row rows[] = {
        {"held 87 frames, let go: nothing", held(87), -1, false, 0, 0, -1},
        {"held 88 frames, let go: the standing buster", held(88), -1, true, SP_BUSTER, 0, -1},
        {"held 87 frames crouching: nothing", held(87, C_D), -1, false, 0, 0, -1},
        {"held 88 frames crouching: the crouching buster", held(88, C_D), -1, true, SP_BUSTER, 1,
         -1},
        {"held 88 frames, let go in a jump: the air buster", held(98, 0, 88), -1, true, SP_BUSTER,
         2, -1},
        {"forward, down, down-forward and light punch: the light upper",
         motion({C_F, C_D, C_DF}, IN_LP), -1, true, SP_UPPER, 0, 0},
        {"... heavy punch: the heavy upper", motion({C_F, C_D, C_DF}, IN_HP), -1, true, SP_UPPER, 0,
         1},
        {"the CPU holds the heavy punch and asks for the buster", {}, -2, true, SP_BUSTER, 0, -1},
        {"the CPU asks for the upper", {}, SP_UPPER, true, SP_UPPER, 0, -1},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.what);
        int at = -1;
        u8 rb2 = 0, sw = 0;
        MoveCase c{.what = w.what,
                   .pad = w.pad,
                   .cpu_sp = w.cpu_sp < 0 ? -1 : w.cpu_sp,
                   .frames = static_cast<u32>(w.pad.size() + 60 + (w.cpu_sp == -2 ? 100 : 0)),
                   .setup =
                       [&](PlayerWork*) {
                           if (w.cpu_sp == -2) cpu_buster(0, 90);
                       },
                   .each =
                       [&](PlayerWork* p, const MoveRecorder& r) {
                           if (at >= 0 || r.last().act != ACT_SPECIAL) return;
                           at = static_cast<int>(r.recs().size());
                           rb2 = p->routine_no[2];
                           sw = p->sw_lv;
                       }};
        const MoveRecorder r = run_move_case(0x1C, c);
        EXPECT_EQ(at >= 0, w.starts);
        if (!w.starts || at < 0) continue;
        EXPECT_EQ(r.recs()[at - 1].sp_no, w.sp);
        EXPECT_EQ(rb2, w.rb2);
        if (w.sw_lv >= 0) EXPECT_EQ(sw, w.sw_lv);
    }
}
} // namespace home
