// Character 0x06's robustness rows: each special, hyper, the snapback and the taunt asked for
// by the CPU while the bytes its moves read are swept on every frame of the animations the
// move plays, its beams' frames too (the strength too; tests/chars/robust_sweep.h), with 0, 2,
// 7 or 13 records left in the pool while its beams grow: every move ends within 2000 frames,
// its beam flag and its beam objects with it, the records that filled the pool stay untouched
// and no look-up falls past its table on the data as built. The six
// throws the same way, with every action flag and overlay number of their animations.
#include "game/chars/g00/pl06.h"
#include "game/pl_act.h"
#include "game/pl_catch.h"
#include "game/pl_com.h"
#include "game/pl_tbl.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace home {
namespace {
using namespace pl06;

constexpr u8 S = PL06_SET_SPEC, H = PL06_SET_HYPER, C = PL06_SET_CMD;
// The bytes the moves read: the cue, the flag, the overlay number.
const std::vector<u32> read_bytes = {0, 1, 10, 16, 17};
std::vector<std::pair<u32, u32>> super_anims(bool air)
{
    std::vector<std::pair<u32, u32>> v = {{S, air ? PL06_SP_SUPER_AIR : PL06_SP_SUPER},
                                          {S, air ? PL06_SP_SUPER_END_AIR : PL06_SP_SUPER_END}};
    for (u32 d = 0; d < 16; d++)
        v.push_back({S, (air ? PL06_SP_SUPER_DIR_AIR : PL06_SP_SUPER_DIR) + d});
    v.push_back({S, PL06_SP_BEAM});
    return v;
}
const RobustRow rows[] = {
    {.what = "blast",
     .sp = SP_BLAST,
     .anims = {{S, PL06_SP_BEAM},
               {S, PL06_SP_BLAST},
               {S, PL06_SP_BLAST + 2},
               {S, PL06_SP_BLAST_END},
               {S, PL06_SP_BLAST_END_HEAVY}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "air_blast",
     .sp = SP_BLAST,
     .air = true,
     .anims = {{S, PL06_SP_BLAST_AIR}, {S, PL06_SP_BLAST_END_AIR}},
     .bytes = read_bytes},
    {.what = "sweep",
     .sp = SP_SWEEP,
     .anims = {{H, PL06_HY_SWEEP}, {H, PL06_HY_SWEEP_END}},
     .bytes = read_bytes},
    {.what = "gene",
     .sp = SP_GENE,
     .anims = {{C, PL06_CMD_GENE},
               {C, PL06_CMD_GENE_KICK},
               {C, PL06_CMD_GENE_KICK + 1},
               {C, PL06_CMD_GENE_FALL},
               {C, PL06_CMD_GENE_LAND}},
     .bytes = read_bytes,
     .strength_too = true},
    {.what = "neckbreaker",
     .sp = SP_NECKBREAKER,
     .anims = {{PL06_SET_GRAB, PL06_GRAB_RUN}},
     .bytes = read_bytes},
    {.what = "cyclone",
     .sp = SP_CYCLONE,
     .anims = {{S, PL06_SP_HOP}, {S, PL06_SP_HOP_LAND}},
     .bytes = read_bytes},
    {.what = "rapid",
     .sp = SP_RAPID,
     .anims = {{C, PL06_CMD_RAPID},
               {C, PL06_CMD_RAPID + 1},
               {C, PL06_CMD_RAPID + 2},
               {C, PL06_CMD_RAPID + 3},
               {C, PL06_CMD_RAPID_END}},
     .bytes = read_bytes},
    {.what = "super", .sp = SP_SUPER, .gauge = 1, .anims = super_anims(false), .bytes = read_bytes},
    {.what = "air_super",
     .sp = SP_SUPER,
     .air = true,
     .gauge = 1,
     .anims = super_anims(true),
     .bytes = read_bytes},
    {.what = "mega",
     .sp = SP_MEGA,
     .gauge = 1,
     .anims = {{H, PL06_HY_MEGA}, {H, PL06_HY_MEGA_END}, {H, PL06_HY_LONG}},
     .bytes = read_bytes},
    {.what = "air_mega",
     .sp = SP_MEGA,
     .air = true,
     .gauge = 1,
     .anims = {{H, PL06_HY_MEGA_AIR}, {H, PL06_HY_MEGA_END_AIR}},
     .bytes = read_bytes},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = {{PL06_SET_WIN, PL06_WIN_TAUNT}},
     .bytes = read_bytes},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = {{S, PL06_SP_SNAPBACK}},
     .bytes = read_bytes},
};

struct Pl06Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl06Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    const RobustRow& row = GetParam();
    RobustRow r6 = row;
    r6.chr = 0x06;
    expect_robust(r6);
}
INSTANTIATE_TEST_SUITE_P(Rows, Pl06Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });

// The neck grab's jump offsets: the flags the data uses move by their pair; every flag whose
// pair would lie past the twelve-entry table (22 and up) moves nothing and leaves the output
// as it was.
TEST(Pl06NeckGrab, OffsetsByFlagAndNothingPastTheTable)
{
    struct Row {
        u8 n;
        bool moves;
        s16 dx, dy;
    };
    const Row rows[] = {{0, true, 0, 0},    {4, true, 32, 0},     {5, true, 32, 0},
                        {8, true, 48, -48}, {12, true, -64, -32}, {20, true, 0, 0},
                        {21, true, 0, 0},   {22, false, 0, 0},    {23, false, 0, 0},
                        {24, false, 0, 0},  {255, false, 0, 0}};
    for (const Row& r : rows) {
        s16 ofs[2] = {0x5A5A, 0x5A5A};
        ASSERT_EQ(neck_grab_ofs(r.n, ofs), r.moves) << int(r.n);
        if (r.moves) {
            EXPECT_EQ(ofs[0], r.dx) << int(r.n);
            EXPECT_EQ(ofs[1], r.dy) << int(r.n);
        } else {
            EXPECT_EQ(ofs[0], 0x5A5A) << int(r.n);
            EXPECT_EQ(ofs[1], 0x5A5A) << int(r.n);
        }
    }
    for (unsigned n = 22; n < 256; n++) {
        s16 ofs[2] = {};
        EXPECT_FALSE(neck_grab_ofs(static_cast<u8>(n), ofs)) << n;
    }
}

} // namespace
} // namespace home

namespace home {
namespace {
// A throw of kind on data whose throw animations hold value v as every frame's action flag
// and overlay number, with free records left in the pool: it ends within 2000 frames, its
// beams with it, and the records that filled the pool stay as they were.
std::string throw_run(u8 kind, u8 v, s16 free_left)
{
    FightOpts o;
    o.draw = false;
    o.chars[0] = 0x06;
    if (!fh_start(o)) return "no main RAM";
    for (u32 n = 0; n <= PL06_TH_K_END; n++) anim_patch(&pl_work[0], PL06_SET_GRAB, n, {1, 17}, v);
    anim_patch(&pl_work[0], PL06_SET_NECK_END, 0, {1, 17}, v);
    PlayerWork* p = &pl_work[0];
    PlayerWork* w = &pl_work[1];
    std::vector<std::pair<Work*, u16>> full;
    while (work_rest_cnt > free_left) {
        Work* wk = work_get(nullptr, 13, 1);
        if (!wk) break;
        full.push_back({wk, work_gen[wk - work_buff]});
    }
    std::vector<const Work*> companions;
    for (int l = 1; l <= 3; l++)
        for (const Work* wk = work_top[l]; wk; wk = wk->next)
            if (wk->owner.get() == static_cast<const Work*>(p)) companions.push_back(wk);
    w->pos[0] = p->pos[0] + (p->face ? 60.0f : -60.0f);
    if (kind == 4) {
        p->posture = w->posture = 2;
        p->pos[1] = p->floor_y + 300.0f;
        w->pos[1] = w->floor_y + 300.0f;
    }
    pl_act_set(p, ACT_CATCH);
    p->throw_attr = kind;
    pl_catch_set(p, w);
    bool ended = false;
    for (int n = 0; n < 2000 && !ended; n++) {
        fh_frame();
        bool objs = false;
        for (int l = 1; l <= 3; l++)
            for (const Work* wk = work_top[l]; wk; wk = wk->next)
                if (wk->owner.get() == static_cast<const Work*>(p) &&
                    std::find(companions.begin(), companions.end(), wk) == companions.end())
                    objs = true;
        ended = p->act != ACT_CATCH && !objs;
    }
    if (!ended) return "the throw did not end within 2000 frames";
    if (local(p)->beam_on) return "the beam flag outlived the throw";
    for (const auto& [wk, gen] : full)
        if (work_gen[wk - work_buff] != gen || wk->routine.get() != nullptr)
            return "a record of the full pool was taken";
    return "";
}
} // namespace

TEST(Pl06Robust, EveryThrowEndsWhateverItsFlagsAndThePoolHold)
{
    const s16 free_counts[] = {0, 2, 7};
    for (u8 kind : {0xC0, 1, 2, 0x43, 0x84, 5})
        for (u32 v : test_sweep(0, 255)) {
            const std::string f = throw_run(kind, static_cast<u8>(v), free_counts[v % 3]);
            ASSERT_EQ(f, "") << "kind " << int(kind) << " value " << v;
        }
}
} // namespace home
