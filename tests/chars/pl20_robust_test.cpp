// Character 0x20's robustness rows: each special-move number 0-10 asked for by the CPU, the
// strength swept too, while the bytes its moves read (the markers, the flags, the frame
// parameter, the overlay number) are swept on every frame of the animations they and their
// objects play, with 0, 2, 7 or 13 records left in the pool: every move ends within 2000
// frames, the records that filled the pool stay untouched and no look-up falls past its table
// on the data as built. Then the moves that read the opponent's character number (the
// grabbers' places, the cloud's, the lifts) against every character 0x00-0x3A.
#include "game/chars/common/chr_com.h"
#include "game/chars/g1d/pl20.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/chars/throw_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl20;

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

// The opponent right before the fighter, so that the grabs and the follow-ups meet it.
void close_by(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 70.0f : -70.0f);
}
// A number no command names (the spike's second entry), started by hand.
std::function<void(PlayerWork*)> started_as(u8 sp)
{
    return [sp](PlayerWork* p) {
        close_by(p);
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_SPECIAL);
    };
}

/* The effect animations (set 27, 8-byte frames) are left out: the sweep lays bytes on 20-byte
   frames, and nothing of them is read but their end. */
constexpr u8 S = PL20_SET_SPEC, H = PL20_SET_HYPER, O = PL20_SET_OBJ;
const std::vector<u32> bytes = {0, 1, 11, 17};

const RobustRow rows[] = {
    {.what = "delta",
     .sp = SP_DELTA,
     .anims = range(S, 0, 7),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "air_delta",
     .sp = SP_DELTA,
     .air = true,
     .anims = range(S, 2, 7) + range(S, 28, 29),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "rolling",
     .sp = SP_ROLLING,
     .anims = range(S, 8, 15) + range(S, 25, 26),
     .bytes = bytes,
     .strength_too = true,
     .setup = close_by},
    {.what = "rolling_kick",
     .sp = SP_ROLLING,
     .anims = range(S, 8, 15) + range(S, 25, 26),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "sand",
     .sp = SP_SAND,
     .anims = range(S, 16, 17) + range(O, 3, 3),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "spike",
     .sp = SP_SPIKE,
     .anims = range(S, 18, 23) + range(O, 0, 2),
     .bytes = bytes,
     .strength_too = true},
    {.what = "hellcat",
     .sp = SP_HELLCAT,
     .anims = range(S, 24, 24) + range(PL20_SET_THROW, 6, 6),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = close_by},
    {.what = "spike_5",
     .sp = SP_SPIKE2,
     .anims = range(S, 18, 23) + range(O, 0, 2),
     .bytes = bytes,
     .strength_too = true,
     .setup = started_as(SP_SPIKE2)},
    {.what = "dancing",
     .sp = SP_DANCING,
     .gauge = 1,
     .anims = range(H, 0, 3),
     .bytes = bytes,
     .setup = close_by},
    {.what = "help",
     .sp = SP_HELP,
     .gauge = 1,
     .anims = range(H, 4, 6) + range(PL20_SET_THROW, 7, 7) + range(O, 4, 16),
     .bytes = bytes,
     .kind = 1},
    {.what = "ssand",
     .sp = SP_SSAND,
     .gauge = 1,
     .anims = range(H, 10, 11) + range(O, 20, 60),
     .bytes = bytes,
     .kind = 1},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = range(S, PL20_SP_SNAPBACK, PL20_SP_SNAPBACK),
     .bytes = bytes},
    {.what = "taunt", .sp = SP_CHOUHATSU, .anims = range(PL20_SET_CMD, 6, 6), .bytes = bytes},
};

struct Pl20Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl20Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x20;
    expect_robust(r);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl20Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The moves that read the opponent's character number against each of 0x00-0x3A: the help
// hyper's figures (the cling places, the cloud's, the lifts of 0x1D and 0x3A), the hellcat's
// throw and the punch throw; each ends, and no table is read past its end.
TEST(Pl20Robust, TheOpponentsCharacterNumber)
{
    struct Move {
        const char* what;
        std::vector<u16> pad;
        u32 frames;
        f32 apart; // the opponent this far before the fighter
    };
    constexpr u16 D = C_D, F = C_F, B = C_B, DF = C_DF, DB = C_DB;
    const std::vector<u16> help = {D, D, DB, DB, B, B | IN_LK | IN_HK, 0};
    const std::vector<u16> hellcat = {F, F, DF, DF, D, D, DB, DB, B, B | IN_LK, 0};
    const Move moves[] = {
        {"help", help, 600, 250.0f},
        {"hellcat", hellcat, 300, 70.0f},
        {"punch throw", {F | IN_HP, 0}, 400, 70.0f},
    };
    int helped = 0;
    for (u8 chr = 0; chr <= CHAR_LAST; chr++)
        for (const Move& m : moves) {
            SCOPED_TRACE(::testing::Message() << m.what << " on " << int(chr));
            FightOpts fo;
            fo.chars[1] = chr;
            fo.draw = false;
            MoveCase c{.what = m.what, .pad = m.pad, .frames = m.frames};
            c.setup = [&m](PlayerWork* p) {
                vs_sys_work.gauge_lv[0] = 3;
                pl_work[1].pos[0] = p->pos[0] + (p->face ? m.apart : -m.apart);
                pl_work[1].vital = 30000;
            };
            chr_past_clr();
            const MoveRecorder r = run_move_case(0x20, c, fo);
            const bool boss = chr >= 0x18 && chr <= 0x1A; /* never grabbed nor thrown */
            bool caught = false;
            for (const MoveRec& k : r.recs())
                caught = caught || k.act == ACT_CATCH || k.local[LOCAL_HELP_CATCH] == HELP_CAUGHT;
            if (m.apart < 100.0f)
                EXPECT_EQ(caught, !boss) << "thrown";
            else
                helped += caught;
            EXPECT_EQ(r.last().act, ACT_STAND) << "ended";
            EXPECT_EQ(chr_past_cnt(false), 0u);
            EXPECT_EQ(chr_past_cnt(true), 0u);
        }
    /* The figures' tables read for nearly every character (a few the main grabber misses). */
    EXPECT_GE(helped, 50);
    printf("robust: 20 the help hyper's grab held %d of 59 characters\n", helped);
}

TEST(Pl20Robust, TheThrowsOnEveryVictim)
{
    expect_throws_on_every_victim(0x20);
}
} // namespace
} // namespace home
