// Character 0x2F's robustness rows: each special-move number 0-16 asked for by the CPU, the
// strength swept too, while the step byte, the action flag, the attack byte and the overlay
// number are swept on every frame of the animations its moves and their objects play, with
// 0, 2, 7 or 13 records left in the pool: every move ends within 2000 frames, the records
// that filled the pool stay untouched and no look-up falls past its table on the data as
// built.
#include "game/chars/g28/pl2f.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl2f;

using Anims = std::vector<std::pair<u32, u32>>;
Anims anims(u32 set, std::initializer_list<u32> nos)
{
    Anims v;
    for (u32 n : nos) v.push_back({set, n});
    return v;
}
Anims operator+(Anims a, const Anims& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Anims bolts()
{
    Anims v;
    for (u32 n = 0; n < PL2F_SP_BOLTS; n++) v.push_back({PL2F_SET_SPEC, PL2F_SP_BOLT + n});
    return v;
}
// A move no command of the character starts, begun by hand.
std::function<void(PlayerWork*)> begun(u8 sp, u8 act)
{
    return [=](PlayerWork* p) {
        p->sp_no = sp;
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}

constexpr u8 S = PL2F_SET_SPEC, H = PL2F_SET_HYPER, C = PL2F_SET_CMD;
const std::vector<u32> bytes = {0, 1, 11, 17};
const Anims star = anims(S, {PL2F_SP_STAR, PL2F_SP_STAR_END, PL2F_SP_FLASH});
const Anims rush = anims(S, {PL2F_SP_RAPID, PL2F_SP_RAPID + 1, PL2F_SP_IMAGE});

RobustRow row(std::string what, u8 sp, Anims a, u8 gauge = 0, u8 kind = 0)
{
    return RobustRow{.what = std::move(what),
                     .sp = sp,
                     .gauge = gauge,
                     .anims = std::move(a),
                     .bytes = bytes,
                     .strength_too = true,
                     .kind = kind};
}
std::vector<RobustRow> rows()
{
    std::vector<RobustRow> v = {
        row("shuriken", SP_SHURIKEN, anims(S, {PL2F_SP_SHURIKEN}) + star),
        row("raimei", SP_RAIMEI,
            anims(S, {PL2F_SP_RAIMEI, PL2F_SP_HYPER_END, PL2F_SP_AURA}) + bolts(), 1, 1),
        row("rapid", SP_RAPID, rush),
        row("hshuriken", SP_HSHURIKEN, anims(S, {PL2F_SP_HSHURIKEN}) + star, 1),
        row("elem_k", SP_ELEM_K, anims(S, {PL2F_SP_ELEM, PL2F_SP_HYPER_END}), 1, 1),
        row("elem_p", SP_ELEM_P, anims(S, {PL2F_SP_ELEM, PL2F_SP_HYPER_END}), 1),
        row("taunt", SP_CHOUHATSU, anims(S, {PL2F_SP_TAUNT})),
        row("snapback", REQ_SNAPBACK, anims(C, {PL2F_CMD_SNAPBACK}), 1),
    };
    RobustRow air = row("jshuriken", SP_SHURIKEN, anims(S, {PL2F_SP_JSHURIKEN}) + star);
    air.air = true;
    v.push_back(air);
    struct ByHand {
        const char* what;
        u8 sp, act;
        Anims a;
    } hand[] = {
        {"hyouga", SP_HYOUGA, ACT_HYPER, anims(H, {PL2F_HY_HYOUGA, PL2F_HY_ICE, PL2F_HY_ICE + 1})},
        {"dash", SP_DASH, ACT_SPECIAL, anims(S, {PL2F_SP_DASH, PL2F_SP_DASH_END, PL2F_SP_IMAGE})},
        {"hrapid", SP_HRAPID, ACT_HYPER,
         anims(C, {PL2F_CMD_HRAPID}) + anims(H, {PL2F_HY_HRAPID_RUN, PL2F_HY_HRAPID_END})},
        {"sp_09", SP_09, ACT_SPECIAL, anims(S, {PL2F_SP_09})},
        {"elem_12", SP_ELEM_12, ACT_HYPER, anims(S, {PL2F_SP_ELEM, PL2F_SP_HYPER_END})},
        {"crouch_hp", SP_CROUCH_HP, ACT_SPECIAL, anims(C, {PL2F_CMD_SP_UPPER})},
        {"homura", SP_HOMURA, ACT_HYPER,
         anims(S, {PL2F_SP_RAIMEI, PL2F_SP_HYPER_END}) + anims(H, {PL2F_HY_FIRE})},
    };
    for (const ByHand& h : hand) {
        RobustRow r = row(h.what, h.sp, h.a, 1);
        r.setup = begun(h.sp, h.act);
        v.push_back(r);
    }
    return v;
}

// The clones with 7 or 13 records left: with one or none left after the start's effect the
// move ends in the frame it starts, which the sweep cannot see as a start (the case table
// holds that end).
TEST(Pl2fBushinRobust, TheMoveEndsWhateverItsBytesHold)
{
    RobustRow r = row("bushin", SP_BUSHIN,
                      anims(S, {PL2F_SP_BUSHIN, PL2F_SP_BUSHIN_END}) +
                          anims(C, {PL2F_CMD_CLONE, PL2F_CMD_CLONE_END}),
                      1);
    r.setup = begun(SP_BUSHIN, ACT_SPECIAL);
    r.chr = 0x2F;
    SweepOpts o;
    o.pools = {7, 13};
    expect_robust(r, o);
}

struct Pl2fRobust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl2fRobust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    RobustRow r = GetParam();
    r.chr = 0x2F;
    SweepOpts o;
    o.pools = {0, 2, 7, 13};
    expect_robust(r, o);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl2fRobust, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
