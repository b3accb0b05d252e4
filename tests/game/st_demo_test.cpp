// The presentation before a match and the loading interlude, frame by frame in the fight
// harness: the hold until the fight's loads are idle, the three-part character's single
// portrait, the assist-button reorders, the pads' attack bits, the letters' timing, the fog
// dissolve, the backdrop's closed path and the interlude's timings.
#include "game/am_load.h"
#include "game/entry.h"
#include "game/fade.h"
#include "game/obj_uv.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/model_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace home {
namespace {

// The presentation's objects on list 5 by their draw flags.
enum { F_BACKDROP = 0x80F, F_PORTRAIT = 0x801, F_LETTER = 0x811 };

// Matches the whole flag word, not single bits, and keeps list order, which is why a test can take
// the first letter as element 0. The pointers go to live pool objects, so they hold only while
// those objects stay on the list.
std::vector<Work*> list_objs(int list, u32 flags)
{
    std::vector<Work*> out;
    for (Work* wk = work_top[list]; wk; wk = wk->next)
        if (wk->disp_flags == flags) out.push_back(wk);
    return out;
}

// Calls StartDemoMain directly instead of running the whole game task. sub_step2 tells the phases
// apart: 0 waits and sets up, 1 shows the portraits and letters, 2 fades, and 3 hands over to the
// fight by moving sub_step to 3.
class StDemo : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(fh_start());
        load_stop();
        Sys->step = 2;
        Sys->sub_step = 2;
        // A bit per side: 1 is side 0, 2 is side 1, 3 is both.
        Sys->human_sides = 1;
        // The pads are global and several tests leave buttons held in them, so each test starts
        // with them cleared.
        for (SwWork& sw : sw_work) sw = {};
    }
    // One frame of the match sequence's presentation step; idle: the loads are emptied.
    void frame(bool idle = true)
    {
        // The step runs before the loads are emptied, so anything it queues is gone by the next
        // frame. With idle false the queue stays, which is how the tests hold the sequence.
        StartDemoMain();
        if (idle) load_stop();
    }
};

TEST_F(StDemo, HoldsAtItsSixtiethFrameUntilTheLoadsAreIdle)
{
    frame(false);
    ASSERT_EQ(Sys->sub_step2, 1);
    EXPECT_FALSE(load_ck()) << "the fight's data sets 10, 3 and 9 are queued";
    // wait_cnt starts at 300 on the set-up frame, so 240 frames bring it to 60, where the loads
    // are looked at. The other 50 are held frames, each ending with wait_cnt back at 61.
    for (int i = 0; i < 240 + 50; i++) frame(false);
    EXPECT_EQ(Sys->sub_step2, 1) << "held";
    EXPECT_EQ(Sys->wait_cnt, 61) << "each held frame counts 60 again";
    EXPECT_EQ(list_objs(5, F_PORTRAIT).size(), 6u) << "portraits stay in place";
    EXPECT_EQ(list_objs(5, F_LETTER).size(), 12u);
    // Emptied before the frame, because frame() only empties the loads after the step has already
    // looked at them.
    load_stop();
    frame();
    EXPECT_EQ(Sys->sub_step2, 2) << "the first idle frame ends the hold";
    EXPECT_EQ(Sys->wait_cnt, 60);
    EXPECT_EQ(Sys->wait_cnt4, 2);
}

TEST_F(StDemo, WaitsForIdleLoadsBeforeItStarts)
{
    // Any queued load will do here: phase 0 must neither advance nor create an object while one is
    // pending.
    fight_load_start(3);
    for (int i = 0; i < 5; i++) frame(false);
    EXPECT_EQ(Sys->sub_step2, 0);
    EXPECT_EQ(work_cnt[5], 0);
    load_stop();
    frame();
    EXPECT_EQ(Sys->sub_step2, 1);
    EXPECT_EQ(Sys->wait_cnt, 300);
    EXPECT_EQ(Sys->game_on, 0) << "a human side: join-ins are open";

    // Called by hand to rewind to phase 0 for the second half; the frame above has already moved
    // sub_step2 to 1.
    SetUp();
    Sys->human_sides = 0;
    frame();
    EXPECT_EQ(Sys->game_on, 1) << "a CPU-only match takes no join-ins";
}

TEST_F(StDemo, ThreePartCharacterShowsOnePortraitAndPlaysAsItsThreeMembers)
{
    struct Case {
        const char* what;
        u8 side0[3];
        u8 want0[3];
        std::set<int> portraits;
    };
    // Side 1 is the same in each case, so 1, 3 and 5 are always expected; side 0's choice decides
    // which of 0, 2 and 4 appear. Three parts leave only 4. Two of them with another character
    // lose only 0, and their char_sel values stay as chosen.
    const Case cases[] = {
        {"all 0x18", {0x18, 0x18, 0x18}, {0x18, 0x19, 0x1A}, {1, 3, 4, 5}},
        {"chosen as its members", {0x18, 0x19, 0x1A}, {0x18, 0x19, 0x1A}, {1, 3, 4, 5}},
        {"two of it", {0x18, 0x18, 0x05}, {0x18, 0x18, 0x05}, {1, 2, 3, 4, 5}},
        {"others", {0x01, 0x02, 0x03}, {0x01, 0x02, 0x03}, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The set-up frame below leaves objects on list 5 and sub_step2 at 1, so each case needs a
        // fresh harness to run the set-up again.
        ASSERT_TRUE(fh_start());
        load_stop();
        Sys->sub_step = 2;
        // pl_work interleaves the sides: member m of side 0 is at m * 2 and of side 1 at m * 2 +
        // 1.
        for (int m = 0; m < 3; m++) {
            pl_work[m * 2].char_sel = c.side0[m];
            pl_work[m * 2 + 1].char_sel = 0x07;
        }
        frame();
        for (int m = 0; m < 3; m++) EXPECT_EQ(pl_work[m * 2].char_sel, c.want0[m]);
        std::set<int> got;
        for (Work* wk : list_objs(5, F_PORTRAIT)) got.insert(wk->param);
        EXPECT_EQ(got, c.portraits);
    }
}

TEST_F(StDemo, AssistButtonsReorderTheHumanSidesAtTheEnd)
{
    struct Case {
        const char* what;
        u8 mode, humans;
        u16 sw0, sw1;
        u8 order0[3], order1[3];
    };
    // Each button choice swaps two places of 0, 1, 2: 0x0080 the first two, 0x0010 the first and
    // last, and both together (0x0090) the last two. A side without its bit in humans keeps its
    // order, and so do both sides in mode 5.
    const Case cases[] = {
        {"neither", 0, 1, 0, 0, {0, 1, 2}, {0, 1, 2}},
        {"first assist", 0, 1, 0x0080, 0, {1, 0, 2}, {0, 1, 2}},
        {"second assist", 0, 1, 0x0010, 0, {2, 1, 0}, {0, 1, 2}},
        {"both", 0, 1, 0x0090, 0, {0, 2, 1}, {0, 1, 2}},
        {"the CPU side's buttons count for nothing", 0, 1, 0, 0x0080, {0, 1, 2}, {0, 1, 2}},
        {"two humans", 1, 3, 0x0080, 0x0010, {1, 0, 2}, {2, 1, 0}},
        {"network play", 5, 3, 0x0090, 0x0090, {0, 1, 2}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sys->game_mode = c.mode;
        Sys->human_sides = c.humans;
        Sys->sub_step = 2;
        // Jumps straight to the last phase, which does the reordering in a single frame, so the
        // 300 frames before it need not run.
        Sys->sub_step2 = 3;
        // Puts back the order 0, 1, 2 on both sides, since the case before may have swapped it.
        for (int i = 0; i < PL_MAX; i++) pl_work[i].team_order = static_cast<u8>(i / 2);
        pl_work[0].sw_raw = c.sw0;
        pl_work[1].sw_raw = c.sw1;
        frame();
        EXPECT_EQ(Sys->sub_step, 3) << "the fight follows";
        EXPECT_EQ(Sys->game_on, 1);
        for (int m = 0; m < 3; m++) {
            EXPECT_EQ(pl_work[m * 2].team_order, c.order0[m]) << "side 0 member " << m;
            EXPECT_EQ(pl_work[m * 2 + 1].team_order, c.order1[m]) << "side 1 member " << m;
        }
    }
}

TEST_F(StDemo, AttackBitsNeverCarryIntoTheFight)
{
    frame();
    // 0x8360 | 0x0400 is 0x8760 and 0x8400 must remain, so exactly the bits of 0x0360 are cleared
    // and the others pass through. The pads are written again on each pass because the frame has
    // just cleared them.
    for (int i = 0; i < 10; i++) {
        sw_work[0].now = 0x8360 | 0x0400;
        sw_work[1].now = 0x0040;
        frame();
        EXPECT_EQ(sw_work[0].now, 0x8400);
        EXPECT_EQ(sw_work[1].now, 0);
    }
}

TEST_F(StDemo, LettersDropInOneAfterAnotherAndPartAtOneHundredFifty)
{
    frame();
    std::vector<Work*> letters = list_objs(5, F_LETTER);
    ASSERT_EQ(letters.size(), 12u);
    Work* first = letters[0];
    ASSERT_EQ(first->param, 0);
    ASSERT_EQ(first->param2, 0);
    // With the set-up frame this makes 59 frames, the last on which the first letter is still
    // hidden.
    for (int i = 1; i < 59; i++) frame();
    EXPECT_EQ(first->disp_on, 0);
    frame();
    EXPECT_EQ(first->disp_on, 1) << "shown on its 60th frame";
    frame();
    EXPECT_FLOAT_EQ(first->scale[0], 3.625f);
    // The count is compared at frame 69. The same letter of layer 1 is shown two frames later, at
    // 62, so it has not reached this point and only one new object is expected.
    const size_t before = work_cnt[5];
    for (int i = 0; i < 8; i++) frame();
    EXPECT_FLOAT_EQ(first->pos[0], -80.2f);
    EXPECT_FLOAT_EQ(first->pos[2], 450.0f);
    EXPECT_FLOAT_EQ(first->scale[0], 1.0f);
    EXPECT_EQ(static_cast<size_t>(work_cnt[5]), before + 1) << "the landing flash";
    while (Sys->wait_cnt > 151) frame();
    // After frame n wait_cnt is 301 - n, so 151 is frame 150 and the parting starts on frame 151,
    // well after the last letter appears at 127.
    EXPECT_EQ(Sys->wait_cnt4, 0) << "still dropping in at 151";
    frame();
    EXPECT_EQ(Sys->wait_cnt4, 1) << "parting from 150";
    // Ten frames of parting take the letter 5 units to the left, from -80.2 to -85.2.
    for (int i = 0; i < 10; i++) frame();
    EXPECT_FLOAT_EQ(first->pos[0], -85.2f);
    EXPECT_FLOAT_EQ(first->pos[1], 175.0f);
}

TEST_F(StDemo, EachLetterShowsOnItsOwnFrame)
{
    // Frames counted from the set-up's, by layer and letter: 13 apart, layer 1 two later.
    const int shown_at[2][6] = {{60, 73, 86, 99, 112, 125}, {62, 75, 88, 101, 114, 127}};
    frame();
    const std::vector<Work*> letters = list_objs(5, F_LETTER);
    ASSERT_EQ(letters.size(), 12u);
    // Zero means not seen yet, so only the first frame on which a letter is shown gets recorded.
    int seen[2][6] = {};
    // Starts at 2 because the set-up frame counts as 1, and runs a little past 127, the last
    // expected value.
    for (int n = 2; n <= 130; n++) {
        frame();
        for (Work* wk : letters)
            if (wk->disp_on && !seen[wk->param2][wk->param]) seen[wk->param2][wk->param] = n;
    }
    for (int y = 0; y < 2; y++)
        for (int l = 0; l < 6; l++) EXPECT_EQ(seen[y][l], shown_at[y][l]) << y << " " << l;
}

TEST_F(StDemo, TheLandingFlashGrowsForEightFramesThenGoes)
{
    // Empties the pool so that the flash is alone on list 5 and work_cnt[5] speaks for it.
    work_init();
    Work* wk = st_demo_ef3_set(0, 1.0f, 2.0f, 3.0f);
    ASSERT_NE(wk, nullptr);
    EXPECT_EQ(wk->disp_flags, 0x811u);
    // The size after frame n is 1 + 0.375 * n, from 1.375 up to 4.0 on the eighth.
    const f32 scale[8] = {1.375f, 1.75f, 2.125f, 2.5f, 2.875f, 3.25f, 3.625f, 4.0f};
    for (int i = 0; i < 8; i++) {
        work_list_move(5);
        // An ASSERT, because wk must not be read once the object has been freed.
        ASSERT_EQ(work_cnt[5], 1) << "frame " << i + 1;
        EXPECT_FLOAT_EQ(wk->scale[0], scale[i]);
        EXPECT_FLOAT_EQ(wk->scale[1], scale[i]);
    }
    work_list_move(5);
    EXPECT_EQ(work_cnt[5], 0) << "freed on its ninth frame";
}

TEST_F(StDemo, FadesIntoWhiteFogWithinFiftyOneFrames)
{
    frame();
    while (Sys->sub_step2 == 1) frame();
    // The effects of channel 1 fade from wait_cnt 30 on, a thirtieth of the total a frame.
    snd_w.total_vol = 127;
    const f32 full = 127.0f, step = 4.0f; // 127 / 30, whole steps
    snd_w.chan_vol[1] = full;
    for (int i = 0; i < 49; i++) {
        frame();
        // wait_cnt runs from 59 down to 11 in this loop. At 30 the first step is taken, giving
        // 123; at 11 twenty steps have gone, giving 127 - 80 = 47.
        const f32 want = Sys->wait_cnt > 30 ? full : full - step * (f32)(31 - Sys->wait_cnt);
        EXPECT_EQ(snd_w.chan_vol[1], want < 0 ? 0 : want) << "wait_cnt " << Sys->wait_cnt;
    }
    EXPECT_EQ(Sys->wait_cnt4, 2);
    // 7000 - 6860 leaves 140, so the next frame reaches exactly 0 and the one after would be
    // negative.
    EXPECT_EQ(fog_work.density, 7000.0f - 49 * 140.0f);
    EXPECT_EQ(fog_work.b, 128 + 49 * 2) << "the fog turns blue by 2 a frame";
    frame();
    EXPECT_EQ(Sys->wait_cnt4, 3) << "at wait_cnt 10";
    EXPECT_EQ(fog_work.density, 0.0f);
    frame();
    EXPECT_TRUE(list_objs(5, F_PORTRAIT).empty());
    EXPECT_TRUE(list_objs(5, F_LETTER).empty());
    EXPECT_EQ(list_objs(5, F_BACKDROP).size(), 1u) << "the backdrop stays to the end";
    EXPECT_EQ(fog_work.density, 0.0f) << "the density fell below 0 on the 51st frame";
    // Stepping by 2 would give only 128 + 102 = 230 here; the 51st frame sets full white instead.
    EXPECT_EQ(fog_work.b, 255);
    EXPECT_EQ(back_work.c[0], 0xFFFFFFu);
    // The 49, 1 and 1 frames already run in the fade phase.
    int n = 51;
    while (Sys->sub_step2 == 2) {
        frame();
        n++;
    }
    EXPECT_EQ(n, 60) << "the fade step lasts 60 frames";
}

TEST_F(StDemo, BackdropCirclesAClosedPathOfTwoHundredFrames)
{
    for (u32 vbl : {0u, 7u, 31u}) {
        SCOPED_TRACE(vbl);
        work_init();
        Sys->vbl_cnt = vbl;
        Work* wk = st_demo_ef0_set();
        ASSERT_NE(wk, nullptr);
        // The starting point on the path depends on the frame counter: 0 starts at 1, 7 at 8 and
        // 31 at 32.
        EXPECT_EQ(wk->timer, static_cast<s16>((vbl & 31) + 1));
        work_list_move(5);
        f32 pos[3];
        s32 rot[3];
        // Copied, because the object goes on changing these arrays as it moves.
        std::copy(wk->pos, wk->pos + 3, pos);
        std::copy(wk->rot, wk->rot + 3, rot);
        for (int i = 0; i < 200; i++) work_list_move(5);
        for (int i = 0; i < 3; i++) {
            EXPECT_NEAR(wk->pos[i], pos[i], 0.01f);
            // Angles are compared modulo 65536, so a path that winds through a full turn still
            // counts as closed.
            EXPECT_EQ(wk->rot[i] & 0xFFFF, rot[i] & 0xFFFF);
        }
    }
    // At key 1 with no sub-frame the weights are 1/2, 1/2, 0: halfway between keys 0 and 1.
    work_init();
    Sys->vbl_cnt = 0;
    Work* wk = st_demo_ef0_set();
    work_list_move(5);
    EXPECT_FLOAT_EQ(wk->pos[0], -5000.0f);
    EXPECT_FLOAT_EQ(wk->pos[2], -1500.0f);
    // Leaving sub_step 2 is what makes the backdrop free itself on its next move.
    Sys->sub_step = 3;
    work_list_move(5);
    EXPECT_EQ(work_cnt[5], 0) << "freed once the presentation is over";
}

TEST_F(StDemo, FullPoolLeavesObjectsOutAndTheScreenRuns)
{
    // Takes every free object, so each one the set-up asks for is refused.
    while (work_get(nullptr, 13, 1)) {
    }
    frame();
    EXPECT_EQ(Sys->sub_step2, 1);
    // The fight should follow after 240 + 60 + 1 = 301 more frames; the limit of 400 keeps a stuck
    // sequence from looping for ever.
    for (int i = 0; i < 400 && Sys->sub_step == 2; i++) frame();
    EXPECT_EQ(Sys->sub_step, 3);
}

// The ripple and the texture drift write each vertex of the drawn model from the same vertex
// of the untouched source, so that they never build up from frame to frame.
TEST_F(StDemo, RippleAndDriftStartFromTheSourceModel)
{
    const std::vector<ModelVtx> v = {{1, 2, -3, 0, 0, 1, 0.25f, 0.5f},
                                     {4, -5, -6, 0, 0, 1, 0.5f, 0.75f},
                                     {7, 8, -9, 0, 0, 1, 0.75f, 1.0f},
                                     {1, 10, -2, 0, 0, 1, 0.1f, 0.2f}};
    // Builds the same four-vertex strip at a given offset, so source and target match in layout
    // and can be walked vertex by vertex.
    auto make = [&](u32 off) {
        ModelBuilder b;
        b.group(0x80000028); // a textured polygon group
        b.strip_header(0x10, static_cast<u32>(v.size()));
        for (const ModelVtx& p : v) b.vertex(p);
        return b.place(off);
    };
    void* src = make(0x700000);
    void* dst = make(0x708000);
    // Walks the model as both source and target without writing, collecting x, y, z, u and v until
    // obj_uv_next stops returning 0.
    auto read = [&](void* m) {
        std::vector<std::array<f32, 5>> out;
        obj_uv_begin(m, m);
        while (obj_uv_next() == 0) {
            std::array<f32, 5> r;
            obj_uv_pos_get(r.data());
            obj_uv_get(&r[3], &r[4]);
            out.push_back(r);
        }
        return out;
    };
    for (s32 phase : {0, 100, 340}) {
        SCOPED_TRACE(phase);
        // Run twice with the same phase: if the second pass started from the target, the offset
        // would be doubled.
        for (int twice = 0; twice < 2; twice++) obj_ripple(src, dst, phase);
        const auto got = read(dst);
        ASSERT_EQ(got.size(), v.size());
        for (size_t i = 0; i < v.size(); i++) {
            // Each vertex is 20 degrees further on. Vertex 1 at phase 100 has 120 degrees and y =
            // -5, so z becomes -6 + 25 * 0.866 * 0.02, about -5.567. Phase 340 carries later
            // vertices past a full turn.
            const double a = (phase + 20.0 * i) * 3.14159265358979 / 180.0;
            EXPECT_NEAR(got[i][1], v[i].y, 1e-6);
            EXPECT_NEAR(got[i][2], v[i].z + v[i].y * v[i].y * std::sin(a) * 0.02, 1e-4);
        }
    }
    for (int twice = 0; twice < 2; twice++) obj_uv_drift(src, dst, 0.125f, -0.25f);
    const auto got = read(dst);
    // Coordinates are not wrapped: the last vertex has v = 0.2 and must come out at -0.05.
    for (size_t i = 0; i < v.size(); i++) {
        EXPECT_FLOAT_EQ(got[i][3], v[i].u + 0.125f);
        EXPECT_NEAR(got[i][4], v[i].v - 0.25f, 1e-6);
    }
}

// The interlude: one set-up frame, 5 waiting, 120 to wait_cnt 180, then until a button or
// the end of the timer, and the loads.
class Interlude : public StDemo {
  protected:
    void SetUp() override
    {
        StDemo::SetUp();
        // This makes the same StartDemoMain call run the interlude instead of the presentation.
        Sys->entering = 2;
        Sys->human_sides = 1;
        Sys->step = 2;
    }
    // Frames until the interlude has ended (the game task is back at step 0).
    int run(u16 hold, bool idle, int max = 1000)
    {
        // The frame that clears interlude_disp is counted too. A result equal to max can mean that
        // the interlude never ended.
        int n = 0;
        while (n < max) {
            sw_work[0].now = hold;
            frame(idle);
            n++;
            if (Sys->interlude_disp == 0) break;
        }
        return n;
    }
};

TEST_F(Interlude, LastsThreeHundredSevenFrames)
{
    // Starts from a non-zero colour, so the black found at the end must have been set by the
    // interlude.
    back_color_set(0xFFFFFFFF);
    // 126 frames bring wait_cnt to 180, 180 more use it up and one last frame closes the
    // interlude.
    EXPECT_EQ(run(0, true), 307);
    EXPECT_EQ(back_work.c[0], 0u) << "it ends on a black background";
    EXPECT_EQ(Sys->step, 0);
    EXPECT_EQ(Sys->sub_step, 0);
    EXPECT_EQ(Sys->game_on, 1);
    EXPECT_EQ(load_side, Sys->human_sides);
}

TEST_F(Interlude, AnAttackButtonEndsItFromTheHundredTwentySeventhFrame)
{
    struct Case {
        const char* what;
        u16 hold;
        u8 humans;
        int frames;
    };
    // A held button is first heeded on frame 127 and the interlude closes on 128. In the third
    // case only side 1 is human while run() presses side 0's pad, so the timer runs out in full.
    const Case cases[] = {
        {"held from the start", 0x0040, 1, 128},
        {"another attack bit", 0x0200, 1, 128},
        {"a CPU side's pad", 0x0040, 2, 307},
        {"a button that does not end it", 0x0080, 1, 307},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fh_start());
        load_stop();
        Sys->entering = 2;
        Sys->human_sides = c.humans;
        // The interlude of the case before ended with step and sub_step at 0, so both are set
        // again.
        Sys->step = 2;
        Sys->sub_step = 2;
        EXPECT_EQ(run(c.hold, true), c.frames);
    }
}

TEST_F(Interlude, NeverEndsBeforeTheLoadsAreIdle)
{
    // Even with the button held, the sequence stays at wait_cnt 1 with the interlude still
    // displayed for as long as loads are queued.
    EXPECT_EQ(run(0x0040, false, 400), 400);
    EXPECT_EQ(Sys->interlude_disp, 2);
    EXPECT_EQ(Sys->wait_cnt, 1);
    load_stop();
    // One frame notices the idle loads and the next one closes.
    EXPECT_EQ(run(0x0040, true), 2);
}

// Kept outside the test because the routine is a plain function pointer and cannot capture a
// local; the test resets it before use.
s32 s_hit_mark_moves;
void count_moves(Work*)
{
    s_hit_mark_moves++;
}

TEST_F(Interlude, TheFightsLastMarksPlayOutAndTheFreezeEndsAt180)
{
    // A hit mark left on list 8: moved by the set-up and the first three waiting frames.
    Work* mark = work_get(nullptr, 8, 1);
    ASSERT_NE(mark, nullptr);
    mark->be_flag = 1;
    mark->routine = count_moves;
    s_hit_mark_moves = 0;
    vs_sys_work.freeze = 1;
    int unfrozen = 0;
    // Stops at the first frame without the freeze. The mark's count is read only then, so 4 also
    // shows that it was not moved in the 122 frames after the first four.
    for (int n = 1; n <= 130 && !unfrozen; n++) {
        frame();
        if (!vs_sys_work.freeze) unfrozen = n;
    }
    EXPECT_EQ(s_hit_mark_moves, 4);
    EXPECT_EQ(unfrozen, 126) << "one set-up frame, 5 waiting, 120 to wait_cnt 180";
}

TEST_F(Interlude, TheDriftingBandsRepeatEveryTwoHundredFrames)
{
    work_init();
    Work* band = sound_heart_ef1_set(1);
    ASSERT_NE(band, nullptr);
    const struct {
        int frames;
        s16 count;
    } cases[] = {{1, 1}, {150, 150}, {199, 199}, {200, 0}, {201, 1}};
    // n carries over from case to case, so the frame numbers are running totals: the count goes
    // from 199 to 0 on frame 200.
    int n = 0;
    for (const auto& c : cases) {
        for (; n < c.frames; n++) work_list_move(11);
        EXPECT_EQ(band->timer2, c.count) << c.frames;
    }
}

TEST_F(Interlude, CentrePieceGlidesAndBandsSlideIn)
{
    frame();
    int bands = 0;
    Work* centre = nullptr;
    for (Work* wk = work_top[11]; wk; wk = wk->next) {
        if (wk->disp_flags == 0x5) centre = wk;
        if (wk->disp_flags == 0x3) bands++;
    }
    EXPECT_EQ(bands, 8);
    ASSERT_NE(centre, nullptr);
    // A full turn is 65536, so this is one unit past three quarters of a turn (49152); the glide
    // carries it on to 0.
    EXPECT_EQ(centre->rot[1], 49153);
    // 101 frames with the set-up one, still inside the stretch before wait_cnt 180, so the
    // interlude's objects are still there to be checked.
    for (int i = 0; i < 100; i++) frame();
    EXPECT_NEAR(centre->pos[0], -18.0f, 0.001f);
    EXPECT_NEAR(centre->pos[2], -20.0f, 0.001f);
    EXPECT_EQ(centre->rot[1], 0) << "facing the viewer";
    for (Work* wk = work_top[11]; wk; wk = wk->next)
        if (wk->disp_flags == 0x3) {
            EXPECT_FLOAT_EQ(wk->pos[0], 0.0f);
        }
}

} // namespace
} // namespace home
