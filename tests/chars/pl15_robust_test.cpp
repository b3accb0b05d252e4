// Character 0x15's robustness rows: each special-move number 0-8 asked for by the CPU (the
// bite, the assist's alone, started by hand), while the bytes they read are swept on every
// frame of the animations they and their objects play (the marker, the action flag, the attack
// byte and the height byte, the strength too; tests/chars/robust_sweep.h), with 0, 2, 7 or 13
// records left in the pool: every move ends within 2000 frames, the records that filled the
// pool stay untouched, no look-up falls past its table on the data as built, and the daichi
// creatures' count is back at 0 once they have gone.
#include "game/chars/g14/pl15.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace home {
namespace {
using namespace pl15;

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

constexpr u8 S = PL15_SET_SPEC, H = PL15_SET_HYPER, T = PL15_SET_SHOT, TH = PL15_SET_THROW;
const std::vector<u32> BYTES = {0, 1, 11, 15};

auto by_hand(u8 sp, u8 act)
{
    return [sp, act](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}

const auto creature = range(S, 0, 1) + range(T, PL15_SH_OPEN, PL15_SH_BOUNCE) +
                      range(TH, PL15_TH_CREATURE, PL15_TH_CREATURE);

const RobustRow rows[] = {
    {.what = "daichi_catch",
     .sp = SP_DAICHI_CATCH,
     .anims = creature,
     .bytes = BYTES,
     .strength_too = true,
     .kind = 1},
    {.what = "daichi",
     .sp = SP_DAICHI,
     .anims = creature,
     .bytes = BYTES,
     .strength_too = true,
     .kind = 1},
    {.what = "midori",
     .sp = SP_MIDORI,
     .anims = range(S, PL15_SP_MIDORI, PL15_SP_MARK_END) + range(S, 15, 15) + range(S, 18, 19) +
              range(S, PL15_SP_MIDORI_FALL, PL15_SP_MIDORI_FALL),
     .bytes = BYTES,
     .strength_too = true},
    {.what = "kaze",
     .sp = SP_KAZE,
     .anims = range(S, PL15_SP_KAZE, PL15_SP_KAZE_STOP + 1),
     .bytes = BYTES,
     .strength_too = true},
    {.what = "air_kaze",
     .sp = SP_KAZE,
     .air = true,
     .anims = range(S, PL15_SP_KAZE, PL15_SP_KAZE_STOP + 1),
     .bytes = BYTES,
     .strength_too = true},
    {.what = "taiyou",
     .sp = SP_TAIYOU,
     .gauge = 1,
     .anims = range(H, PL15_HY_TAIYOU, PL15_HY_TAIYOU_END),
     .bytes = BYTES,
     .kind = 1},
    {.what = "bite",
     .sp = SP_BITE,
     .anims = range(S, PL15_SP_BITE, PL15_SP_BITE) + range(T, PL15_SH_BITE, PL15_SH_BITE_OVER) +
              range(T, PL15_SH_BITE_END, PL15_SH_BITE_END),
     .bytes = BYTES,
     .setup = by_hand(SP_BITE, ACT_SPECIAL)},
    {.what = "okite",
     .sp = SP_OKITE,
     .gauge = 1,
     .anims = range(H, PL15_HY_OKITE, PL15_HY_OKITE_CATCH) +
              range(T, PL15_SH_HAND, PL15_SH_HAND_BACK) + range(TH, PL15_TH_HAND, PL15_TH_PULL),
     .bytes = BYTES},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = range(PL15_SET_CMD, PL15_CMD_TAUNT, PL15_CMD_TAUNT),
     .bytes = BYTES},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL15_SP_SNAPBACK, PL15_SP_SNAPBACK),
     .bytes = BYTES},
};

// The bite's body waits on its own flag for the assist to leave its place (a fighter doing it
// by hand never leaves): while a body of the fighter waits, its parts and it stay.
bool bite_waits(const PlayerWork* p, const Work* wk)
{
    if (wk->list_no != 1 || wk->obj_id != SHL15_00) return false;
    for (const Work* b = work_top[1]; b; b = b->next)
        if (b->owner.get() == static_cast<const Work*>(p) && b->obj_id == SHL15_00 &&
            b->param == BITE_BODY && b->routine_no[0] == 1 && b->routine_no[1] == 0)
            return true;
    return false;
}

struct Pl15Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl15Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x15;
    SweepOpts o;
    if (r.sp == SP_BITE) o.stays = bite_waits;
    const std::vector<SweepRun> plan = sweep_plan(r, o);
    u32 runs = 0, started = 0, worst = 0, past = 0, left = 0;
    for (const SweepRun& run : plan) {
        const SweepOutcome out = sweep_run(r, run, o);
        runs++;
        started += out.started;
        worst = std::max(worst, out.frames);
        past += out.past;
        if (local(&pl_work[0])->daichi_cnt != 0) left++;
        if (!out.fault.empty()) {
            ADD_FAILURE() << out.fault;
            break;
        }
    }
    EXPECT_EQ(runs, plan.size());
    EXPECT_EQ(started, plan.size()) << "the request started it";
    EXPECT_EQ(left, 0u) << "runs whose creatures left a count behind";
    printf("robust: 15 %-28s %u runs, %u started, at most %u frames, %u look-ups past their "
           "tables\n",
           r.what.c_str(), runs, started, worst, past);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl15Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
