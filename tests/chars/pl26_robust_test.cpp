// Character 0x26's robustness rows: each special-move number 0-15 asked for by the CPU (the
// spares, which no command names, started by hand), the strength swept too, while the action
// flag and the overlay number are swept on every frame of the animations its moves and their
// objects play, with 0, 1, 2, 7 or 13 records left in the pool: every move ends within 2000
// frames, the records that filled the pool stay untouched and no look-up falls past its table
// on the data as built.
#include "game/chars/g1d/pl26.h"
#include "game/pl_act.h"
#include "game/pl_com.h"
#include "game/work.h"
#include "tests/chars/robust_sweep.h"
#include "tests/fixtures/move_cases.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace home {
namespace {
using namespace pl26;

// Pairs every number with the one set, keeping the order given: anims(S, {a, b}) gives {S, a}, {S,
// b}. A number means nothing without its set, so a move that plays from two sets needs two calls
// joined with +.
std::vector<std::pair<u32, u32>> anims(u32 set, std::initializer_list<u32> nos)
{
    std::vector<std::pair<u32, u32>> v;
    for (u32 n : nos) v.push_back({set, n});
    return v;
}
// Joins two lists for a move whose objects play from another set. The left list is taken by value,
// so appending to it leaves the named lists below unchanged and sums can be chained. Repeated
// pairs are kept.
std::vector<std::pair<u32, u32>> operator+(std::vector<std::pair<u32, u32>> a,
                                           const std::vector<std::pair<u32, u32>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::function<void(PlayerWork*)> started_as(u8 sp, u8 act = ACT_SPECIAL)
{
    // Captured by value, because the returned function is stored in a row and runs long after this
    // call has returned.
    return [sp, act](PlayerWork* p) {
        p->sp_no = sp;
        // The step counters must be 0 for the move to enter at its first step; a leftover 3 in
        // routine_no[3], for instance, is the crusher's rush and not its start. routine_no[0] is
        // left alone.
        p->routine_no[1] = p->routine_no[2] = p->routine_no[3] = 0;
        act_st_set(p, act);
    };
}
// Puts the opponent 100 units in front of the fighter: from x = 50 that is 150 with face set and
// -50 with it clear. Height is not touched.
void near(PlayerWork* p)
{
    pl_work[1].pos[0] = p->pos[0] + (p->face ? 100.0f : -100.0f);
}

constexpr u8 S = PL26_SET_SPEC, H = PL26_SET_HYPER, O = PL26_SET_OBJ;
const std::vector<u32> bytes = {1, 17}; // the action flag, the overlay number
// These lists are built at start-up in the order they are defined, so they must stay above the
// rows that read them; a row placed earlier would see empty lists.
const auto shot = anims(S, {PL26_SP_SHOT}) + anims(O, {PL26_OB_SHOT, PL26_OB_SHOT_END});
// Shared by the ground and the air knee rows, so both sweep all four animations however the move
// was started.
const auto knee =
    anims(S, {PL26_SP_KNEE_G, PL26_SP_KNEE_G_END, PL26_SP_KNEE_J, PL26_SP_KNEE_J_END});
const auto nightmare = anims(S, {PL26_SP_NIGHTMARE, PL26_SP_NM_READY, PL26_SP_NM_KICK,
                                 PL26_SP_NM_KICK2, PL26_SP_NM_CRUSH}) +
                       anims(O, {PL26_OB_FIELD_END});
// The ground version only; the air row builds its own list and shares just the body's animation.
const auto crusher =
    anims(S, {PL26_SP_CRUSHER, PL26_SP_CRUSHER_START, PL26_SP_CRUSHER_FLY, PL26_SP_CRUSHER_END}) +
    anims(O, {PL26_OB_BODY});

// The fields must keep the order in which RobustRow declares them, and a field left out takes its
// default. The spare numbers borrow the shot's animations and do not sweep strength.
const RobustRow rows[] = {
    {.what = "shot", .sp = SP_SHOT, .anims = shot, .bytes = bytes, .strength_too = true},
    {.what = "knee", .sp = SP_KNEE, .anims = knee, .bytes = bytes, .strength_too = true, .kind = 1},
    {.what = "air_knee",
     .sp = SP_KNEE,
     .air = true,
     .anims = knee,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "warp",
     .sp = SP_WARP,
     .anims = anims(S, {PL26_SP_WARP, PL26_SP_WARP_APPEAR, PL26_SP_DECOY, PL26_SP_DECOY_VANISH}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "head",
     .sp = SP_HEAD,
     .anims = anims(S, {PL26_SP_HEAD, PL26_SP_HEAD_FALL, PL26_SP_HEAD_BOUND, PL26_SP_HEAD_AIR,
                        PL26_SP_HEAD_DIVE, PL26_SP_HEAD_END}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "skull",
     .sp = SP_SKULL,
     .anims = anims(S, {PL26_SP_SKULL, PL26_SP_SKULL_DIVE, PL26_SP_SKULL_END}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "nightmare",
     .sp = SP_NIGHTMARE,
     .gauge = 1,
     .anims = nightmare,
     .bytes = bytes,
     .strength_too = true,
     .kind = 1,
     .setup = near},
    {.what = "crusher",
     .sp = SP_CRUSHER,
     .gauge = 1,
     .anims = crusher,
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
    {.what = "air_crusher",
     .sp = SP_CRUSHER,
     .air = true,
     .gauge = 1,
     .anims = anims(S, {PL26_SP_CRUSHER_J, PL26_SP_CRUSHER_J_START, PL26_SP_CRUSHER_J_FLY,
                        PL26_SP_CRUSHER_J_END}) +
              anims(O, {PL26_OB_BODY}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "field",
     .sp = SP_FIELD,
     .anims =
         anims(S, {PL26_SP_FIELD}) + anims(O, {PL26_OB_FIELD, PL26_OB_SPARK, PL26_OB_FIELD_END}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "spare_8", .sp = 8, .anims = shot, .bytes = bytes, .setup = started_as(8)},
    {.what = "fly",
     .sp = SP_FLY,
     .anims = anims(PL26_SET_FLY, {0}),
     .bytes = bytes,
     .strength_too = true,
     .kind = 1},
    {.what = "spare_10", .sp = 10, .anims = shot, .bytes = bytes, .setup = started_as(10)},
    {.what = "taunt",
     .sp = SP_CHOUHATSU,
     .anims = anims(S, {PL26_SP_TAUNT}),
     .bytes = bytes,
     .strength_too = true},
    {.what = "spare_12", .sp = 12, .anims = shot, .bytes = bytes, .setup = started_as(12)},
    {.what = "spare_13", .sp = 13, .anims = shot, .bytes = bytes, .setup = started_as(13)},
    {.what = "snapback",
     .sp = REQ_SNAPBACK,
     .gauge = 1,
     .anims = anims(S, {PL26_SP_SNAPBACK}),
     .bytes = bytes},
    {.what = "explosion",
     .sp = SP_EXPLOSION,
     .gauge = 1,
     .anims = anims(H, {PL26_HY_EXPLOSION, PL26_HY_EXPLOSION_HIT}) +
              anims(O, {PL26_OB_EXPLOSION, PL26_OB_EXPLOSION_HIT, PL26_OB_EXPLOSION_END}),
     .bytes = bytes,
     .strength_too = true,
     .setup = near},
};

// Holds no state of its own; each row becomes a separate test, so one failing move does not hide
// the rest.
struct Pl26Robust : ::testing::TestWithParam<RobustRow> {};

TEST_P(Pl26Robust, TheMoveEndsWhateverItsBytesAndThePoolHold)
{
    // A copy, since the parameter is const and the character number, the same for all rows, is
    // filled in here.
    RobustRow r = GetParam();
    r.chr = 0x26;
    SweepOpts o;
    // The teleport shows three decoys at once, so 0, 1 and 2 records cut it short at different
    // points, while 7 and 13 leave it room.
    o.pools = {0, 1, 2, 7, 13};
    expect_robust(r, o);
}
// The row's what becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores: air_knee works, a name with a space would be rejected.
INSTANTIATE_TEST_SUITE_P(Rows, Pl26Robust, ::testing::ValuesIn(rows),
                         [](const ::testing::TestParamInfo<RobustRow>& i) { return i.param.what; });
} // namespace
} // namespace home
