// Character 0x22's robustness rows: each special-move number 0-20 that has a move asked for by
// the CPU in both modes (a move its mode has no command for started by hand),
// the strength swept too, while the bytes its moves read (the action flag, the frame parameter,
// the overlay number; the markers of the teleports and the throws) are swept on every frame of
// the animations they and their objects play, with 0, 1, 2, 7 or 13 records left in the pool:
// every move ends within 2000 frames, the records that filled the pool stay untouched and no
// look-up falls past its table on the data as built.
#include "game/chars/g1d/pl22.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl22;
using Anims = std::vector<std::pair<u32, u32>>;

Anims range(u32 set, u32 from, u32 to)
{
    Anims v;
    for (u32 n = from; n <= to; n++) v.push_back({set, n});
    return v;
}
Anims operator+(Anims a, const Anims& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

constexpr u8 S = PL22_SET_SPEC, H = PL22_SET_HYPER, E = PL22_SET_EFFECT;
const std::vector<u32> bytes = {1, 11, 17};
const std::vector<u32> bytes_marked = {0, 1, 11, 17};

// The mode, then (for a move the mode has no command for) the move started by hand, and the
// opponent within reach of the grabs.
std::function<void(PlayerWork*)> in_mode(bool dark, s32 by_hand, bool near)
{
    return [=](PlayerWork* p) {
        p->disp_flags = dark ? 1 : 0;
        if (near) pl_work[1].pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
        if (by_hand < 0) return;
        p->sp_no = static_cast<u8>(by_hand);
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, ACT_HYPER);
    };
}

struct Move {
    const char* what;
    u8 sp;
    bool air;
    u8 gauge;
    Anims anims;
    bool strength;
    u8 kind;
    s8 only; // the mode with a command for it (0 normal, 1 dark, -1 both): the other starts it by
             // hand
    bool marked = false;
    bool near = false;
};
const Anims shots =
    range(E, PL22_EF_SHOT, PL22_EF_JSHOT_END) + range(E, PL22_EF_FIRE, PL22_EF_JFIRE_END);
const std::vector<Move> moves = {
    {"shouou", SP_SHOUOU, false, 0, range(S, 0, 11) + range(E, PL22_EF_GLOW, PL22_EF_GLOW_END),
     true, 0, -1},
    {"shunpu", SP_SHUNPU, false, 0, range(S, 12, 15), true, 1, -1},
    {"taunt", SP_CHOUHATSU, false, 0, range(PL22_SET_CMD, 0, 0), false, 0, -1},
    {"hadou", SP_HADOU, false, 0, range(S, 17, 20) + range(S, 45, 48) + shots, true, 0, -1},
    {"midare", SP_MIDARE, false, 1, range(H, 0, 8) + range(H, 17, 17), true, 0, -1, false, true},
    {"jhadou", SP_JHADOU, true, 0, range(S, 21, 24) + shots, true, 0, -1},
    {"shinkuu", SP_SHINKUU, false, 1, range(H, 9, 10) + range(E, 10, 12) + range(E, 27, 27), false,
     0, 0},
    {"dshinkuu", SP_DSHINKUU, false, 1,
     range(H, 12, 14) + range(E, 0, 2) + range(E, 5, 5) + range(E, 8, 8) +
         range(PL22_SET_BEAM, 0, 23),
     false, 0, 1},
    {"jshunpu", SP_JSHUNPU, true, 0, range(S, 25, 26) + range(S, 34, 34), true, 1, -1},
    {"jshouou", SP_JSHOUOU, true, 0,
     range(S, 29, 33) + range(S, 4, 5) + range(S, 8, 11) + range(E, 25, 26), true, 0, -1},
    {"haru", SP_HARU, false, 1, range(H, 15, 16) + range(S, 10, 10) + range(1, 9, 9), false, 1, -1},
    {"ashura_f", SP_ASHURA_F, false, 0, range(S, 43, 44), true, 0, 1, true},
    {"ashura_b", SP_ASHURA_B, false, 0, range(S, 43, 44), true, 1, 1, true},
    {"shungoku", SP_SHUNGOKU, false, 3, range(H, 18, 18) + range(PL22_SET_THROW, 6, 7), false, 0, 1,
     true, true},
    {"snapback", REQ_SNAPBACK, false, 1, range(S, 42, 42), false, 0, -1},
    {"dark", SP_DARK, false, 3, range(H, 19, 19), false, 0, -1},
};

// Every move in both modes.
std::vector<RobustRow> rows_of()
{
    std::vector<RobustRow> rows;
    for (const Move& m : moves)
        for (int mode = 0; mode < 2; mode++) {
            RobustRow r;
            const bool by_hand = m.only >= 0 && m.only != mode;
            r.what = std::string(m.what) + (mode ? "_dark" : "_normal");
            r.sp = m.sp;
            r.air = m.air;
            r.gauge = m.gauge;
            r.anims = m.anims;
            r.bytes = m.marked ? bytes_marked : bytes;
            r.strength_too = m.strength;
            r.kind = m.kind;
            const u8 sp = m.sp == REQ_SNAPBACK ? SP_SNAPBACK : m.sp;
            r.setup = in_mode(mode == 1, by_hand ? sp : -1, m.near);
            rows.push_back(r);
        }
    return rows;
}

struct Pl22Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl22Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x22;
    SweepOpts o;
    o.pools = {0, 1, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl22Robust, ::testing::ValuesIn(rows_of()),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
