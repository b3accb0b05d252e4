// The stage set-up by stage number (light, background, fog, which objects run, the fog
// movers), the stage objects' shared helpers (B-spline weights, degree conversion, the path,
// the rest-onto-shown walks), the objects of designs 00 and 01 frame by frame, bad stage
// files and stage numbers, and the host clock the stage props read; on the stage harness
// with the toolkit's stage files.
#include "game/disp.h"
#include "game/fade.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "platform/clock.h"
#include "tests/fixtures/stage_harness.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace home {
namespace {

// Copies the links of the stage list, in list order, into a vector. It is a snapshot: a frame that
// frees an object leaves its pointer here stale, so tests that look for survivors fetch the list
// again.
std::vector<Work*> stage_objs()
{
    std::vector<Work*> v;
    for (Work* wk = work_top[STAGE_LIST]; wk; wk = wk->next) v.push_back(wk);
    return v;
}

// Each search restarts one character past the start of the last hit, so overlapping hits count
// too: "aa" is found twice in "aaa".
int count_of(const std::string& log, const std::string& what)
{
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) n++;
    return n;
}

// Compares addresses only and does not read through wk, so it may be called with an object that
// has already been freed. If a new object of the list took over that address, it would read as
// alive.
bool alive(const Work* wk)
{
    for (Work* w : stage_objs())
        if (w == wk) return true;
    return false;
}

// An object with no model gives -1, which is how the waiting flash and streak appear in the set-up
// table.
s32 model_no(const void* m)
{
    return m ? ef_model_no(EF_TBL_STG, m) : -1;
}

// The rest position of each full vertex of a model, in walk order.
std::vector<std::array<f32, 3>> vertices(void* model)
{
    std::vector<std::array<f32, 3>> v;
    // The model is paired with itself, so the walk serves as a plain reader and its length is that
    // of this one model.
    stg_walk_begin(model, model);
    while (stg_walk_next() == 0) {
        std::array<f32, 3> p;
        obj_uv_pos_get(p.data());
        v.push_back(p);
    }
    return v;
}

// Clears the lowest bit of the float's bit pattern, because the x word of a full vertex carries a
// mark there. 0x3F800001 becomes 0x3F800000, which is 1.0. Comparisons of x clear both sides, so
// the mark cannot make equal positions differ.
f32 clear_mark(f32 x)
{
    u32 w;
    memcpy(&w, &x, 4);
    w &= ~1u;
    memcpy(&x, &w, 4);
    return x;
}

// Start options for a stage with the fight frame counter at t; the other options keep their
// defaults.
StageOpts on(u8 stage, u32 t = 0)
{
    StageOpts s;
    s.stage = stage;
    s.t = t;
    return s;
}

TEST(StageSetUp, EachStageHasItsLightBackgroundFogAndObjects)
{
    // One row of the expected set-up. Where fog is false the five fog values are fillers that are
    // not compared, and back1 is compared only in background mode 2.
    struct Case {
        u8 stage;
        f32 light_z;
        s32 back_mode;
        u32 back0, back1;
        bool fog;
        s32 ramp;
        f32 density;
        u8 r, g, b;
        std::vector<s32> models; // the first objects of list 5 (designs 00 and 01), in order
    };
    const Case cases[] = {
        {0x00,
         0,
         0,
         0x7F7F7F,
         0,
         true,
         82,
         12000,
         128,
         148,
         166,
         {1, 7, 8, 2, 2, 13, 13, -1, -1, 11}},
        {0x01, 1, 0, 0x6061E3, 0, true, 7, 1300000, 179, 140, 153, {1, 3, 14, 8, 10, 12, 13, 5}},
        {0x02, 1, 0, 0, 0, false, 0, 0, 0, 0, 0, {}},
        {0x03, 1, 2, 0, 0xB0459A, false, 0, 0, 0, 0, 0, {}},
        {0x04, 1, 0, 0x7F7F7F, 0, true, 128, 30000, 255, 255, 216, {}},
        {0x05, 1, 0, 0, 0, true, 64, 40000, 34, 34, 75, {}},
        {0x06, 1, 0, 0x7F7F7F, 0, true, 45, 38420, 143, 143, 207, {}},
        {0x07, 1, 0, 0x7F7F7F, 0, true, 110, 1260000, 203, 81, 70, {}},
        {0x08, 1, 0, 0, 0, true, 115, 47000, 0, 0, 0, {}},
        {0x09, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, {2, 2, 13, 13, 11}},
        {0x0A, 1, 0, 0x6061E3, 0, true, 7, 1300000, 255, 230, 192, {1, 3, 14, 8, 10, 12, 13, 5}},
        {0x0B, 1, 0, 0, 0, false, 0, 0, 0, 0, 0, {}},
        {0x0C, 1, 2, 0, 0xB0459A, false, 0, 0, 0, 0, 0, {}},
        {0x0D, 1, 0, 0x7F7F7F, 0, false, 0, 0, 0, 0, 0, {}},
        {0x0E, 1, 0, 0, 0, true, 64, 40000, 32, 16, 16, {}},
        {0x0F, 1, 0, 0x7F7F7F, 0, true, 64, 40000, 128, 128, 128, {}},
        {0x10, 1, 0, 0x7F7F7F, 0, true, 35, 130000, 229, 219, 202, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        ASSERT_TRUE(sh_start(on(c.stage)));
        // Each row starts the harness afresh, so the count is back at 1 instead of adding up over
        // the table.
        EXPECT_EQ(stage_work.count, 1);
        EXPECT_EQ(stage_work.mover, 0);
        EXPECT_EQ(stage_work.level, 0);
        EXPECT_EQ(stage_work.one, 1.0f);
        EXPECT_EQ(light_work.dir[0], 1.0f);
        EXPECT_EQ(light_work.dir[1], 1.0f);
        EXPECT_EQ(light_work.dir[2], c.light_z);
        EXPECT_EQ(light_work.amb, 1.0f);
        EXPECT_EQ(back_work.mode, c.back_mode);
        EXPECT_EQ(back_work.c[0], c.back0);
        if (c.back_mode == 2) {
            EXPECT_EQ(back_work.c[1], c.back1);
        }
        EXPECT_EQ(fog_work.on, c.fog ? 1 : 0);
        if (c.fog) {
            EXPECT_EQ(fog_work.n, c.ramp);
            EXPECT_EQ(fog_work.density, c.density);
            EXPECT_EQ(fog_work.r, c.r);
            EXPECT_EQ(fog_work.g, c.g);
            EXPECT_EQ(fog_work.b, c.b);
        }
        const std::vector<Work*> objs = stage_objs();
        // Only the leading objects are listed, so the list may be longer than the row. The
        // assertion also keeps objs[i] in range below.
        ASSERT_GE(objs.size(), c.models.size());
        for (size_t i = 0; i < c.models.size(); i++)
            EXPECT_EQ(model_no(objs[i]->model), c.models[i]) << "object " << i;
        // The background is set again every stage frame.
        back_color_set(0x123456);
        sh_frame();
        EXPECT_EQ(back_work.c[0], c.back0);
    }
}

TEST(StageSetUp, FogColourFollowsTheBrightness)
{
    ASSERT_TRUE(sh_start(on(0x00)));
    // The brightness is changed after the start, so the set-up has already stored the unscaled
    // colour and only the direct call below can produce the scaled one.
    bright_work.r = 0.5f, bright_work.g = 2.0f, bright_work.b = 0.0f;
    stage_fog_set();
    EXPECT_EQ(fog_work.r, 64);  // 128 x 0.5
    EXPECT_EQ(fog_work.g, 255); // 148 x 2, kept in a byte
    EXPECT_EQ(fog_work.b, 0);
}

TEST(StageSetUp, ARowWithoutFogSwitchesItOffAndLeavesTheRest)
{
    for (u8 stage : {0x02, 0x09, 0x0D}) {
        SCOPED_TRACE(int(stage));
        ASSERT_TRUE(sh_start(on(stage)));
        // The seeds differ from what a start would leave, so an untouched field can be told from
        // one written again with the same value.
        fog_work.on = 1;
        fog_work.n = 77;
        fog_work.density = 5.0f;
        fog_work.r = 9;
        stage_fog_set();
        EXPECT_EQ(fog_work.on, 0);
        EXPECT_EQ(fog_work.n, 77);
        EXPECT_EQ(fog_work.density, 5.0f);
        EXPECT_EQ(fog_work.r, 9);
    }
}

// Each step sets T directly and runs a single frame, so the fog values must follow from T itself
// and not from the number of frames run. On stage 0x00 the density goes from 12000 to 60000 over T
// 2000 to 2500, or 96 per count: T 2001 gives 12096 and T 2250 gives 12000 + 250 x 96 = 36000.
TEST(StageSetUp, FogMoversFollowTheFightFrameCounter)
{
    struct Step {
        u32 t;
        u8 mover;
        s32 ramp;
        f32 density;
    };
    struct Case {
        u8 stage;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {0x00,
         {{1999, 0, 82, 12000},
          {2000, 1, 82, 12000}, // the state changes, nothing else
          {2001, 1, 82, 12096},
          {2250, 1, 91, 36000},
          {2500, 2, 100, 60000}, // the last values of the first step, then the state
          {4499, 2, 100, 60000},
          {4500, 3, 100, 60000},
          {5250, 3, 110, 230000},
          {6000, 4, 120, 400000},
          {9000, 4, 120, 400000}}},
        {0x04,
         {{719, 0, 128, 30000},
          {720, 1, 128, 30000},
          {960, 1, 128, 530000},
          {1200, 2, 128, 1030000},
          {5000, 2, 128, 1030000}}},
        {0x09, {{2500, 0, 0, 0}, {6000, 0, 0, 0}}}, // no mover, no fog
        {0x0D, {{720, 0, 0, 0}, {1200, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // One start serves all the steps of a case. They must stay in rising order of T, since the
        // mover number is carried from one step to the next.
        ASSERT_TRUE(sh_start(on(c.stage)));
        for (const Step& s : c.steps) {
            SCOPED_TRACE(testing::Message() << "stage " << int(c.stage) << " T " << s.t);
            StageInput in;
            in.t = s.t;
            sh_frame(in);
            EXPECT_EQ(stage_work.mover, s.mover);
            // With the fog off only the mover number matters; the ramp and density of such steps
            // are fillers.
            if (!fog_work.on) continue;
            EXPECT_EQ(fog_work.n, s.ramp);
            EXPECT_FLOAT_EQ(fog_work.density, s.density);
        }
    }
}

// 0x11 comes twice so that a message logged per start would show up as a count of 2. The check is
// for at most one, so a run without the message passes as well.
TEST(StageSetUp, StageNumbersPastTheLastSetUpStageZeroLoggingOnce)
{
    testing::internal::CaptureStderr();
    for (u8 no : {0x11, 0xFF, 0x11}) {
        SCOPED_TRACE(int(no));
        ASSERT_TRUE(sh_start(on(no)));
        EXPECT_EQ(stage_work.count, 1);
        EXPECT_EQ(fog_work.n, 82);
        EXPECT_EQ(light_work.dir[2], 0.0f);
        std::vector<Work*> objs = stage_objs();
        ASSERT_EQ(objs.size(), 10u); // the objects of stage 0x00
        EXPECT_EQ(model_no(objs[0]->model), 1);
        sh_frames(5);
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_LE(count_of(log, "past the last stage"), 1) << log;
}

TEST(StageSetUp, AFullPoolLeavesTheStageWithoutItsObjects)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    // The objects made by the start have to go first, or the list would not be empty at the check
    // below even though the second set-up added nothing.
    work_list_kill(STAGE_LIST);
    // Takes works until the pool returns null, so that stage_obj_set finds none left. Its count
    // still goes up to 2.
    while (work_get(nullptr, 13, 1)) {
    }
    stage_obj_set();
    EXPECT_EQ(work_top[STAGE_LIST].get(), nullptr);
    EXPECT_EQ(stage_work.count, 2);
    // Running frames on the empty list shows that the stage code does not depend on its objects
    // being there.
    sh_frames(3);
}

// ---- the helpers ----

TEST(StageHelpers, SplineWeightsAndDegrees)
{
    struct W {
        f32 t, w0, w1, w2;
    };
    // The weights are those of a uniform quadratic B-spline: (1 - t)^2 / 2, 1/2 + t - t^2 and t^2
    // / 2. At t = 0.25 that is 0.28125, 0.6875 and 0.03125. These values are exact in binary, so
    // they can be compared for equality.
    for (const W& c : {W{0, 0.5f, 0.5f, 0}, W{1, 0, 0.5f, 0.5f}, W{0.5f, 0.125f, 0.75f, 0.125f},
                       W{0.25f, 0.28125f, 0.6875f, 0.03125f}}) {
        f32 a, b, d;
        spline_weight(&a, &b, &d, c.t);
        EXPECT_EQ(a, c.w0) << c.t;
        EXPECT_EQ(b, c.w1) << c.t;
        EXPECT_EQ(d, c.w2) << c.t;
        EXPECT_FLOAT_EQ(a + b + d, 1.0f);
    }
    // Most hundredths have no exact binary form, so here the sum is only held to a tolerance.
    for (int i = 0; i <= 100; i++) {
        f32 a, b, d;
        spline_weight(&a, &b, &d, static_cast<f32>(i) / 100);
        EXPECT_NEAR(a + b + d, 1.0f, 1e-6f) << i;
    }
    struct D {
        f32 deg;
        s32 ang;
    };
    // A full turn is 65536 units and the result stays within 16 bits: 360 wraps to 0, and 1 degree
    // is 182.04, cut to 182. Negative input wraps as well, with -90 giving 49153, one above 65536
    // - 16384, so take expected values from the function and not from hand arithmetic.
    for (const D& c : {D{90, 16384}, D{-90, 49153}, D{0, 0}, D{360, 0}, D{1, 182}, D{4, 728},
                       D{1.5f, 273}, D{-1120, 58255}})
        EXPECT_EQ(stg_deg_ang(c.deg), c.ang) << c.deg;
}

TEST(StageHelpers, PathIsContinuousAtItsJoins)
{
    // Keys of a zigzag, unequal segment lengths.
    const StgKey key[5] = {{0, {0, 0, 0}, {0, 0, 0}},
                           {10, {100, 50, -20}, {90, 0, 10}},
                           {30, {-40, 80, 60}, {-90, 45, 20}},
                           {35, {300, -10, 5}, {0, 90, 30}},
                           {60, {0, 0, 0}, {180, 0, 40}}};
    // Segment k is shaped by keys k - 1, k and k + 1. Comparing its end with the start of segment
    // k + 1 needs key k + 2, hence the bound; with five keys k is 1 and 2.
    for (s32 k = 1; k + 2 < 5; k++) {
        f32 end[3], start[3];
        s32 re[3], rs[3];
        // The time argument counts frames from key k, so the key distance is the segment's very
        // end. For k = 1 that is 20 frames, and the position is (30, 65, 20), halfway between keys
        // 1 and 2.
        stg_path_get(key, 5, k, static_cast<s32>(key[k + 1].time - key[k].time), end, re);
        stg_path_get(key, 5, k + 1, 0, start, rs);
        for (int i = 0; i < 3; i++) {
            EXPECT_FLOAT_EQ(end[i], start[i]) << k;
            EXPECT_EQ(re[i], rs[i]) << k;
            // The join lies halfway between the two keys.
            EXPECT_FLOAT_EQ(start[i], 0.5f * key[k].pos[i] + 0.5f * key[k + 1].pos[i]);
        }
    }
    // An object along it: the key index moves on at the end of each segment.
    ASSERT_TRUE(sh_start(on(0x0B)));
    Work* wk = stg_work_get(nullptr);
    ASSERT_NE(wk, nullptr);
    // timer2 is the key index. It starts at 1 because key 0 has no key before it and can only
    // serve as a control point.
    wk->timer2 = 1;
    std::vector<s32> moved;
    for (s32 f = 0; f < 60 && wk->timer2 + 1 < 5; f++)
        if (stg_path_move(wk, key, 5) == 1) moved.push_back(f);
    // The segments from keys 1, 2 and 3 last 20, 5 and 25 frames, so they end on the 20th, 25th
    // and 50th call, which are 19, 24 and 49 counted from 0.
    EXPECT_EQ(moved, (std::vector<s32>{19, 24, 49}));
    EXPECT_EQ(wk->timer2, 4);
}

// ---- design 00 ----

TEST(StageDesign00, TheCraftFliesOnceAndItsRotorsGoFirst)
{
    ASSERT_TRUE(sh_start(on(0x00)));
    std::vector<Work*> objs = stage_objs();
    // The three are picked by their place in the list, which is the order the stage makes them in.
    // Changing that order breaks this test.
    Work *craft = objs[0], *rotor0 = objs[1], *rotor1 = objs[2];
    ASSERT_EQ(model_no(craft->model), 1);
    EXPECT_EQ(craft->disp_flags, 0x80Fu);
    // The rotors hang on the craft's matrix, so their positions are offsets from the craft, such
    // as the -1600 below.
    EXPECT_EQ(rotor0->parent_matrix.get(), &craft->matrix);
    EXPECT_EQ(rotor0->disp_flags, 0x809u);
    EXPECT_EQ(rotor1->pos[0], -1600.0f);
    sh_frame();
    // First frame: key 1 with keys 0 and 2 as control points, at t = 0.
    EXPECT_FLOAT_EQ(craft->pos[0], 7000.0f);
    EXPECT_FLOAT_EQ(craft->pos[1], -2500.0f);
    EXPECT_EQ(craft->rot[1], stg_deg_ang(-170.0f));
    // The rotors turn by 256 units a frame in opposite directions, and the negative one is kept in
    // 16 bits as 65280.
    EXPECT_EQ(rotor0->rot[2], 65536 - 256);
    EXPECT_EQ(rotor1->rot[2], 256);
    // The rotors take the craft's shown flag each frame.
    for (u8 shown : {0, 1}) {
        craft->disp_on = shown;
        sh_frame();
        EXPECT_EQ(rotor0->disp_on, shown);
        EXPECT_EQ(rotor1->disp_on, shown);
    }
    // One frame, two in the loop and these make 5499, the last frame before the key index reaches
    // its end.
    sh_frames(5496);
    EXPECT_EQ(craft->routine_no[0], 0);
    sh_frame(); // frame 5500: the key index reaches 8
    EXPECT_EQ(craft->routine_no[0], 1);
    // The craft outlives its rotors by one frame: it frees them as it changes state and goes
    // itself on the next frame. rotor0 and rotor1 are stale from here on and may only be compared.
    EXPECT_TRUE(alive(craft));
    EXPECT_FALSE(alive(rotor0));
    EXPECT_FALSE(alive(rotor1));
    sh_frame();
    EXPECT_FALSE(alive(craft));
    // With the craft and both rotors gone, the first model 2 prop heads the list.
    EXPECT_EQ(model_no(stage_objs()[0]->model), 2); // the props stay
}

TEST(StageDesign00, PropsTurnByStage)
{
    // step is the turn about y in angle units per frame, so after three frames a prop stands at
    // 1536 on stage 0x00 and at 768 on stage 0x09.
    struct Case {
        u8 stage;
        s32 step;
        f32 x0;
        f32 cloth[3];
    };
    for (const Case& c : {Case{0x00, 512, -780.5f, {-300, 1450, -4110}},
                          Case{0x09, 256, -1007, {-690, 1500, -4180}}}) {
        ASSERT_TRUE(sh_start(on(c.stage)));
        std::vector<Work*> props;
        Work* cloth = nullptr;
        for (Work* wk : stage_objs()) {
            const s32 m = model_no(wk->model);
            if (m == 2 || m == 13) props.push_back(wk);
            if (m == 11) cloth = wk;
        }
        ASSERT_EQ(props.size(), 4u);
        ASSERT_NE(cloth, nullptr);
        EXPECT_EQ(props[0]->pos[0], c.x0);
        for (int i = 0; i < 3; i++) EXPECT_EQ(cloth->pos[i], c.cloth[i]);
        sh_frames(3);
        for (Work* p : props) EXPECT_EQ(p->rot[1], 3 * c.step);
    }
}

// The first T at which the flash (or the streak) starts, for a run from T0.
s32 first_start(s32 model_lo, u32 t0, u32 until)
{
    // The result is the T of the start, -1 if nothing started before until, or -2 if the harness
    // or the object was missing. No expected value is -2, so a broken set-up cannot pass as a
    // quiet run.
    StageOpts s = on(0x00, t0);
    if (!sh_start(s)) return -2;
    Work* wk = nullptr;
    // A waiting flash or streak has no model to be found by, so it is known by its display flags:
    // 0xC0D for the flash, 0xB21 for the streak. model_lo only chooses between the two.
    for (Work* w : stage_objs())
        if (w->disp_flags == (model_lo == 3 ? 0xC0Du : 0xB21u)) wk = w;
    if (!wk) return -2;
    while (sh_t() < until) {
        sh_frame();
        if (wk->routine_no[0] == 1) return static_cast<s32>(sh_t());
    }
    return -1;
}

TEST(StageDesign00, FlashAndStreakKeepTheirQuietWindows)
{
    struct Case {
        s32 model_lo;
        u32 t0;
        s32 start; // -1 never before T 6000
    };
    // The flash waits 120 frames and the streak 60, and a start that falls into a quiet window is
    // held back to its end. From T 380 the flash is due at 500 and starts; from T 381 it is due at
    // 501 and waits until 1000. The streak from T 3441 is due at 3501 and waits until 4500, while
    // the flash due at 3501 does not start before 6000.
    const Case cases[] = {
        {3, 0, 120}, {3, 380, 500}, {3, 381, 1000}, {3, 880, 1000},  {3, 3380, 3500}, {3, 3381, -1},
        {9, 0, 60},  {9, 440, 500}, {9, 441, 1000}, {9, 3441, 4500}, {9, 5000, 5060},
    };
    for (const Case& c : cases)
        EXPECT_EQ(first_start(c.model_lo, c.t0, 6000), c.start)
            << "model " << c.model_lo << " from T " << c.t0;
}

TEST(StageDesign00, AFlashRunsToItsEndAndTheNextWaitIsShorter)
{
    ASSERT_TRUE(sh_start(on(0x00, 380)));
    Work* wk = nullptr;
    for (Work* w : stage_objs())
        if (w->disp_flags == 0xC0Du) wk = w;
    ASSERT_NE(wk, nullptr);
    sh_frames(120); // T 500: it starts
    ASSERT_EQ(wk->routine_no[0], 1);
    const s32 m = model_no(wk->model);
    EXPECT_GE(m, 3);
    EXPECT_LE(m, 6);
    std::string shown;
    // The 20 frames after the start are the whole flash: it flickers for four frames, stays on,
    // and is hidden on the last one as the state returns to 0.
    for (int f = 0; f < 20; f++) {
        sh_frame(); // into the quiet window: it goes on
        shown += wk->disp_on ? '1' : '0';
    }
    EXPECT_EQ(shown, "10101111111111111110");
    EXPECT_EQ(wk->routine_no[0], 0);
    // Fifteen steps of one fifteenth bring the colour down to about 0, with a tolerance for the
    // rounding of the repeated fraction.
    EXPECT_NEAR(wk->fade_col[0], 1.0f - 15 * 0.06666667f, 1e-5f);
    // The timer is not cleared when the flash ends. The 15 left in it count towards the next wait
    // of 120, which leaves the 105 frames checked below.
    EXPECT_EQ(wk->timer, 15);
    // After the window, a wait of 105 frames.
    StageInput in;
    in.t = 1500;
    sh_frame(in);
    // With the frame before, this makes 104 frames, one short of the wait, so the state must still
    // be 0. The next frame is the 105th.
    sh_frames(103);
    EXPECT_EQ(wk->routine_no[0], 0);
    sh_frame();
    EXPECT_EQ(wk->routine_no[0], 1);
}

TEST(StageDesign00, EachFlashTakesTheAnglesOfItsPlace)
{
    struct Place {
        f32 x, y, z;
        s32 yrot, zrot; // angle units as the table holds them
    };
    // Each place is known by its position, and the test relies on the nine positions being
    // distinct.
    const Place places[9] = {
        {-200, 5000, -15000, 0, 180},  {-1500, 1000, -14000, 0, 0},  {1500, 3500, -17000, 0, 0},
        {-3000, 2500, -12000, 0, 180}, {2700, 2000, -15000, 0, 0},   {3000, 3000, -16000, 0, -20},
        {4000, 3500, -10000, 0, 0},    {-5000, 4000, -15000, 0, 30}, {6000, 4000, -15000, 180, -30},
    };
    // From T 1000 to 3500 the flash has no quiet window, so the run is an unbroken series of waits
    // and flashes.
    ASSERT_TRUE(sh_start(on(0x00, 1000)));
    Work* wk = nullptr;
    for (Work* w : stage_objs())
        if (w->disp_flags == 0xC0Du) wk = w;
    ASSERT_NE(wk, nullptr);
    int flashes = 0;
    std::set<s32> models;
    u8 was = 0;
    while (sh_t() < 3500) {
        sh_frame();
        // Acts only on the frame where the state goes from 0 to 1, so each flash is checked once,
        // while it still stands at its place.
        if (wk->routine_no[0] == 1 && was == 0) {
            const Place* p = nullptr;
            for (const Place& c : places)
                if (c.x == wk->pos[0] && c.y == wk->pos[1] && c.z == wk->pos[2]) p = &c;
            ASSERT_NE(p, nullptr) << "T " << sh_t();
            // Both sides are cut to 16 bits so that a negative angle matches however it is stored:
            // -20 becomes 65516.
            EXPECT_EQ(wk->rot[1] & 0xFFFF, p->yrot & 0xFFFF) << "T " << sh_t();
            EXPECT_EQ(wk->rot[2] & 0xFFFF, p->zrot & 0xFFFF) << "T " << sh_t();
            models.insert(model_no(wk->model));
            flashes++;
        }
        was = wk->routine_no[0];
    }
    EXPECT_GE(flashes, 10);
    // The run has to be long enough for the random choice to hit each of the four models. Changing
    // the waits or the order of the random draws can break this line without any fault in the
    // flash.
    EXPECT_EQ(models, (std::set<s32>{3, 4, 5, 6}));
}

TEST(StageDesign00, EachGlideTakesALineAndOneOfTwoModelsAtRandom)
{
    ASSERT_TRUE(sh_start(on(0x00, 1000)));
    Work* wk = nullptr;
    for (Work* w : stage_objs())
        if (w->disp_flags == 0xB21u) wk = w;
    ASSERT_NE(wk, nullptr);
    const f32 starts[6][3] = {{-1000, 500, 200}, {900, 600, 200},  {1000, 700, 200},
                              {-1000, 600, 200}, {-550, 750, 200}, {1000, 550, 200}};
    std::set<s32> lines, models;
    u8 was = 0;
    while (sh_t() < 3500) {
        sh_frame();
        if (wk->routine_no[0] == 1 && was == 0) {
            // param is the number of the line and indexes starts below, so the test must stop here
            // if it is out of range.
            ASSERT_LT(wk->param, 6);
            // On the frame it starts, the streak still stands exactly at the start of its line;
            // the movement begins on the next one.
            for (int k = 0; k < 3; k++) EXPECT_EQ(wk->pos[k], starts[wk->param][k]);
            lines.insert(wk->param);
            models.insert(model_no(wk->model));
        }
        was = wk->routine_no[0];
    }
    EXPECT_EQ(lines, (std::set<s32>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(models, (std::set<s32>{9, 10}));
}

TEST(StageDesign00, TheStreakGlidesAlongItsLineAndFades)
{
    ASSERT_TRUE(sh_start(on(0x00)));
    Work* wk = nullptr;
    for (Work* w : stage_objs())
        if (w->disp_flags == 0xB21u) wk = w;
    ASSERT_NE(wk, nullptr);
    sh_frames(60);
    ASSERT_EQ(wk->routine_no[0], 1);
    const u8 line = wk->param;
    ASSERT_LT(line, 6);
    const f32 x0 = wk->pos[0];
    f32 top = 0;
    // A glide takes 120 frames, after which the state is back at 0. That is 800 / 120, about 6.67
    // across per frame.
    for (int f = 0; f < 120; f++) {
        sh_frame();
        top = std::max(top, wk->trnsl);
    }
    EXPECT_EQ(wk->routine_no[0], 0);
    EXPECT_NEAR(wk->pos[0] - x0, 800.0f, 0.1f); // every line runs 800 across
    EXPECT_NEAR(top, 1.0f, 1e-3f);
    // The opacity is the sine of 1.5 degrees per frame: it peaks at 90 degrees on step 60, and the
    // last value left behind is that of step 119, sin(178.5), about 0.026.
    EXPECT_NEAR(wk->trnsl, nlSin(stg_deg_ang(119 * 1.5f)), 1e-6f);
}

// Model 12 is the rest shape and model 11 the shown one, which is written again from the rest
// shape each frame. The bend therefore does not add up, and the expected values can be worked out
// from the frame number alone.
TEST(StageDesign00, TheClothBendsOnlyItsLowerVertices)
{
    ASSERT_TRUE(sh_start(on(0x00)));
    const auto rest = vertices(sh_model(12));
    ASSERT_EQ(rest.size(), 24u);
    for (s32 frame = 1; frame <= 3; frame++) {
        sh_frame();
        const auto shown = vertices(sh_model(11));
        ASSERT_EQ(shown.size(), rest.size());
        // The wave moves on 4 degrees a frame and each vertex lies 30 degrees after the one before
        // it in walk order.
        const s32 phase = 4 * frame;
        for (size_t i = 0; i < rest.size(); i++) {
            f32 x = rest[i][0];
            const f32 z = rest[i][2];
            // Vertices at z of -10 or above keep their x. Below that the swing grows with the
            // square of z: at z = -20 on frame 1, vertex 0 moves by 400 x sin(4) x 0.0002, about
            // 0.0056.
            if (z < -10.0f)
                x += z * z * nlSin(stg_deg_ang(static_cast<f32>(phase + 30 * i))) * 0.0002f;
            EXPECT_EQ(clear_mark(shown[i][0]), clear_mark(x)) << i;
            EXPECT_EQ(shown[i][1], rest[i][1]) << i;
            EXPECT_EQ(shown[i][2], rest[i][2]) << i;
        }
    }
}

// ---- design 01 ----

Work* by_model(s32 m)
{
    // The first object in list order with this model wins, and null means that no object shows it
    // at the moment.
    for (Work* wk : stage_objs())
        if (model_no(wk->model) == m) return wk;
    return nullptr;
}

TEST(StageDesign01, TheWaterShiftsItsTextureAndWraps)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    f32 u0, v0;
    // Model 2 is the resting copy of the water, model 1 the shown one. obj_uv_get reads the vertex
    // the walk stands on, so it has to come after stg_walk_next.
    stg_walk_begin(sh_model(2), sh_model(2));
    ASSERT_EQ(stg_walk_next(), 0);
    obj_uv_get(&u0, &v0);
    // The shift is 0.002 a frame over a cycle of 500: 499 frames give 0.998, and 500 bring the
    // texture back to where it started.
    for (s32 frames : {1, 499, 500}) {
        ASSERT_TRUE(sh_start(on(0x01)));
        sh_frames(frames);
        f32 u, v;
        stg_walk_begin(sh_model(1), sh_model(1));
        ASSERT_EQ(stg_walk_next(), 0);
        obj_uv_get(&u, &v);
        EXPECT_EQ(u, u0) << frames;
        EXPECT_NEAR(clear_mark(v), v0 + static_cast<f32>(frames % 500) * 0.002f, 1e-6f) << frames;
    }
}

TEST(StageDesign01, TheLeaperIgnoresLandingsMidLeap)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    Work* wk = by_model(3);
    ASSERT_NE(wk, nullptr);
    sh_frames(5);
    EXPECT_EQ(wk->pos[1], 439.0f);
    StageInput land;
    land.land = true;
    sh_frame(land);
    ASSERT_EQ(wk->routine_no[0], 1);
    // The step of the spin is drawn when the leap starts. It is a whole number of degrees at 182
    // units each.
    const s32 step = wk->lw[0];
    EXPECT_EQ(step % 182 == 0 || step == 364 || step == 546 || step == 728, true) << step;
    // Up 20, 18, ... while the speed is positive, then down at 0.4 a frame.
    f32 top = 0;
    int frames = 0;
    // The limit of 400 frames keeps a leaper that does not come down from hanging the test; the
    // state check after the loop then fails.
    while (wk->routine_no[0] != 0 && frames < 400) {
        sh_frame(land); // landings all through the leap
        top = std::max(top, wk->pos[1]);
        frames++;
        // A speed of 20 belongs to the start of a leap. Seeing it again after the first frame
        // would mean that a landing had restarted the leap.
        EXPECT_NE(wk->routine_no[0] == 1 && frames > 1 && wk->spd[1] == 20.0f, true);
    }
    EXPECT_EQ(wk->routine_no[0], 0);
    EXPECT_EQ(wk->pos[1], 439.0f);
    EXPECT_FLOAT_EQ(top, 439.0f + 110.0f); // 20 + 18 + ... + 2
}

TEST(StageDesign01, TheLeaperSpinsByAStepThatShrinksEachRisingFrame)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    Work* wk = by_model(3);
    ASSERT_NE(wk, nullptr);
    StageInput land;
    land.land = true;
    std::set<s32> steps;
    // Sixty leaps give the random draw enough tries to bring up each of the five steps the set
    // below expects.
    for (int leap = 0; leap < 60; leap++) {
        SCOPED_TRACE(leap);
        // Read before the landing, since the leap adds its turn to whatever angle the last one
        // left.
        const s32 r0 = wk->rot[1];
        sh_frame(land);
        ASSERT_EQ(wk->routine_no[0], 1);
        const s32 s = wk->lw[0];
        steps.insert(s);
        EXPECT_EQ(wk->lw[1], s / 30);
        // Ten rising frames (speeds 20 down to 2): s, s - d, ..., s - 9d.
        while (wk->routine_no[0] == 1) sh_frame();
        // The shrink d is s / 30 in whole units, and 0 + 1 + ... + 9 makes 45. For s = 728, d is
        // 24 and the leap turns by 7280 - 1080 = 6200. The mask follows the wrap at a full turn.
        EXPECT_EQ(wk->rot[1], (r0 + 10 * s - 45 * (s / 30)) & 0xFFFF);
        while (wk->routine_no[0] != 0) sh_frame();
    }
    // 0 to 4 degrees as angle units.
    EXPECT_EQ(steps, (std::set<s32>{0, 182, 364, 546, 728}));
}

TEST(StageDesign01, TheSackSquashesItsLowerPartByItsCounter)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    Work* sack = by_model(5);
    ASSERT_NE(sack, nullptr);
    const auto rest = vertices(sh_model(6));
    // No gust: the swell writes the rest model unchanged, and only the squash shows.
    auto still = [&](const StageInput& in) {
        // acc[0] is the gust's strength and acc[1] its rate. Both are cleared before each frame
        // because a frame that finds the strength spent draws a new rate, which would bring the
        // swell back one frame later.
        sack->acc[0] = sack->acc[1] = 0.0f;
        sh_frame(in);
    };
    StageInput land;
    land.land = true;
    still(land);
    // Twenty frames complete the rise, so the rows below count from the first frame of the fall.
    for (int f = 0; f < 20; f++) still({});
    ASSERT_EQ(sack->routine_no[0], 2);
    struct Row {
        int frames; // frames after the rise
        u8 state;
        s32 q; // the counter the squash used
        f32 y; // the sack's height
    } rows[] = {{6, 2, 5, 290 - 0.125f * 25 + 50},
                {20, 0, 19, 290},
                {21, 0, 19, 290}, // the relaxing starts at 19
                {30, 0, 10, 290}};
    // Carries on across the rows, so their frame numbers are totals: the second row runs only 14
    // more frames.
    int at = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.frames);
        for (; at < r.frames; at++) still({});
        EXPECT_EQ(sack->routine_no[0], r.state);
        EXPECT_FLOAT_EQ(sack->pos[1], r.y);
        const auto shown = vertices(sh_model(5));
        ASSERT_EQ(shown.size(), rest.size());
        int squashed = 0;
        for (size_t i = 0; i < rest.size(); i++) {
            f32 y = rest[i][1], z = rest[i][2];
            // Only vertices below y = -50 are squashed, flatter in y and wider in z. At a counter
            // of 5 the factors are 0.975 and 1.25; at 19 they are 0.905 and 1.95.
            if (y < -50.0f) {
                y = (100.0f - 0.5f * static_cast<f32>(r.q)) * y / 100.0f;
                z = (100.0f + 5.0f * static_cast<f32>(r.q)) * z / 100.0f;
                squashed++;
            }
            EXPECT_FLOAT_EQ(shown[i][1], y) << i;
            EXPECT_FLOAT_EQ(shown[i][2], z) << i;
        }
        // Without a vertex below -50 the comparison above would hold for a sack that did not
        // squash.
        EXPECT_GT(squashed, 0);
    }
}

TEST(StageDesign01, HoppersJumpOnLandingsAndTheSackBouncesAgain)
{
    ASSERT_TRUE(sh_start(on(0x0A)));
    Work *hop0 = by_model(12), *hop1 = by_model(13), *sack = by_model(5);
    ASSERT_TRUE(hop0 && hop1 && sack);
    StageInput land;
    land.land = true;
    sh_frame(land);
    EXPECT_EQ(hop0->spd[1], 10.0f);
    EXPECT_EQ(hop1->spd[1], 15.0f);
    EXPECT_EQ(hop0->pos[1], 10.0f); // the jump takes effect the next frame
    sh_frame();
    // The first step from a speed of 10 is 6, and from a speed of 15 it is 11.
    EXPECT_EQ(hop0->pos[1], 16.0f);
    EXPECT_EQ(hop1->pos[1], 21.0f);
    sh_frames(10);
    EXPECT_EQ(hop0->pos[1], 10.0f);
    // The sack: up over 20 frames, down over 20, then it relaxes; a landing then restarts it.
    ASSERT_TRUE(sh_start(on(0x01)));
    // The new start makes new objects, so the sack is looked up again; hop0 and hop1 belong to the
    // earlier run and must not be used from here.
    sack = by_model(5);
    sh_frame(land);
    EXPECT_EQ(sack->routine_no[0], 1);
    sh_frames(20);
    EXPECT_EQ(sack->routine_no[0], 2);
    // The last rising frame works with a counter of 19: 5.25 x 19 x 0.5 = 49.875 above the rest
    // height of 290.
    EXPECT_FLOAT_EQ(sack->pos[1], 290.0f + (10.0f - 0.25f * 19) * 19 * 0.5f);
    sh_frames(20);
    EXPECT_EQ(sack->routine_no[0], 0);
    EXPECT_EQ(sack->pos[1], 290.0f);
    // The counter stays at 20 after the fall and runs down by one a frame while the sack relaxes.
    // A landing on the way restarts the bounce from 0 without waiting for it to finish.
    EXPECT_EQ(sack->timer, 20);
    sh_frames(5);
    EXPECT_EQ(sack->timer, 15);
    sh_frame(land);
    EXPECT_EQ(sack->routine_no[0], 1);
    EXPECT_EQ(sack->timer, 0);
}

TEST(StageDesign01, SwayingStartsAGustAtOnceAndBendsOnlyBelowTheRoot)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    Work *a = by_model(8), *b = by_model(10);
    ASSERT_TRUE(a && b);
    sh_frame();
    for (Work* w : {a, b}) {
        // The new gust's first frame draws only its rate, between 0 and 0.0001; its strength
        // starts at 0 and grows from the next frame on.
        EXPECT_EQ(w->acc[0], 0.0f);
        EXPECT_GE(w->acc[1], 0.0f);
        EXPECT_LE(w->acc[1], 0.0001f);
    }
    sh_frames(30);
    const auto rest = vertices(sh_model(11));
    const auto shown = vertices(sh_model(10));
    ASSERT_EQ(rest.size(), shown.size());
    // Strength and phase are read after the last frame because they are the values the shown model
    // was bent with.
    const f32 g = b->acc[0];
    const s32 phase = b->lw[0];
    for (size_t i = 0; i < rest.size(); i++) {
        const f32 y = rest[i][1];
        f32 z = rest[i][2];
        // The sine plus one lies between 0 and 2, so the bend goes to one side only. The square of
        // y makes it start from nothing at the root, y = 0, and grow downwards.
        if (y < 0.0f)
            z -= (nlSin(stg_deg_ang(static_cast<f32>(static_cast<s32>(y) + phase))) + 1.0f) * y *
                 y * g * 3.0f;
        // The comparison is exact, so the formula above must keep the order of operations of the
        // stage code; regrouping the factors can change the last bit.
        EXPECT_EQ(shown[i][2], z) << i;
        EXPECT_EQ(clear_mark(shown[i][0]), clear_mark(rest[i][0])) << i;
    }
}

TEST(StageDesign01, GustsGrowByTheirRateAsTheRateFalls)
{
    struct Case {
        s32 model; // the shown model
        f32 fall;  // what the rate loses each frame while above 0
        f32 done;  // the strength at or below which a new gust starts
    } cases[] = {{8, 0.000005f, 0.00005f}, {10, 0.000005f, 0.00005f}, {5, 0.0000005f, 0.000005f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_TRUE(sh_start(on(0x01)));
        Work* wk = by_model(c.model);
        ASSERT_NE(wk, nullptr);
        int followed = 0;
        for (int f = 0; f < 400 && followed < 40; f++) {
            // Both values are taken before the frame, because the strength grows by the old rate
            // and the rate falls afterwards.
            const f32 g = wk->acc[0], r = wk->acc[1];
            sh_frame();
            // Once the rate is at or below 0 it stays as it is, so the strength then shrinks by
            // the same amount each frame until it reaches the done value.
            const f32 g1 = g + r, r1 = r > 0.0f ? r - c.fall : r;
            // The frame that starts a new gust is random, so it is skipped and not counted among
            // the followed ones.
            if (g1 <= c.done) continue; // a new gust: fresh draws
            EXPECT_EQ(wk->acc[0], g1) << f;
            EXPECT_EQ(wk->acc[1], r1) << f;
            followed++;
        }
        EXPECT_GE(followed, 40);
    }
}

TEST(StageDesign01, TheSackSwellsWithItsVerticesAcrossAndDown)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    Work* sack = by_model(5);
    ASSERT_NE(sack, nullptr);
    sh_frames(40);
    const auto rest = vertices(sh_model(6));
    const auto shown = vertices(sh_model(5));
    ASSERT_EQ(rest.size(), shown.size());
    const f32 g = sack->acc[0];
    const s32 phase = sack->lw[0];
    // At a strength of 0 the shown model equals the rest model and the comparison would prove
    // nothing.
    ASSERT_GT(g, 0.0f);
    for (size_t i = 0; i < rest.size(); i++) {
        const f32 x = rest[i][0], y = rest[i][1];
        f32 z = rest[i][2];
        if (y < 0.0f) {
            // The phase runs across as well as down. x / 2 and y are cut to whole degrees
            // separately before they are added; cutting the sum instead could differ by a degree.
            const s32 deg = static_cast<s32>(x * 0.5f) + static_cast<s32>(y) + phase;
            z -= (nlSin(stg_deg_ang(static_cast<f32>(deg))) + 1.0f) * y * y * g;
        }
        EXPECT_EQ(shown[i][2], z) << i;
    }
}

TEST(StageDesign01, TheFlierLapsAndRipplesOnlyItsOuterRearVertices)
{
    ASSERT_TRUE(sh_start(on(0x01)));
    Work* wk = by_model(14);
    ASSERT_NE(wk, nullptr);
    // 3250 frames are one full lap, which brings the flier back to key 1 with its timer at 0.
    sh_frames(3250);
    EXPECT_EQ(wk->timer2, 1); // one lap, back at key 1
    EXPECT_EQ(wk->timer, 0);
    sh_frames(7);
    const auto rest = vertices(sh_model(15));
    const auto shown = vertices(sh_model(14));
    int moved = 0;
    for (size_t i = 0; i < rest.size(); i++) {
        const f32 x = clear_mark(rest[i][0]), z = rest[i][2];
        // Only vertices more than 350 to either side and behind z = -100 ripple. x is tested with
        // its mark cleared.
        const bool bent = (x < -350 || x > 350) && z < -100;
        f32 y = rest[i][1];
        if (bent) {
            // The distance from the model's origin sets both the phase and the size of the ripple:
            // at a distance of 500 a vertex moves up or down by at most 10.
            const f32 l = std::sqrt(rest[i][0] * rest[i][0] + rest[i][1] * rest[i][1] +
                                    rest[i][2] * rest[i][2]);
            const s32 deg = wk->timer * 30 + static_cast<s32>(l);
            y += nlSin(stg_deg_ang(static_cast<f32>(deg))) * l * 0.02f;
        }
        EXPECT_FLOAT_EQ(shown[i][1], y) << i;
        // Adds 1 for each vertex whose height really differs, so the check after the loop shows
        // that the ripple was there to be seen.
        moved += shown[i][1] != rest[i][1];
    }
    EXPECT_GT(moved, 0);
}

// ---- bad stage files ----

TEST(StageBadFiles, MissingModelsDrawNothingAndWalksStayInTheirModels)
{
    struct Case {
        const char* what;
        u8 stage;
        StageFileOpts file;
        bool place = true;
    };
    StageFileOpts few;
    // Models 0 to 19 remain, so those the stage asks for from 20 up are missing, and sh_model(20)
    // must give null.
    few.models = 20;
    StageFileOpts outside;
    outside.outside = {1, 11, 15};
    StageFileOpts short_rest;
    // These are rest models cut to the small layout, while the next set cuts their shown partners.
    // Each walk over a pair is thus tried with either side the shorter one.
    short_rest.two_rows = {12, 2, 15};
    StageFileOpts short_shown;
    short_shown.two_rows = {11, 1, 14, 5};
    const Case cases[] = {
        {"20 models", 0x00, few},           {"20 models", 0x01, few},
        {"outside", 0x00, outside},         {"outside", 0x01, outside},
        {"short rest", 0x00, short_rest},   {"short rest", 0x01, short_rest},
        {"short shown", 0x00, short_shown}, {"short shown", 0x01, short_shown},
        {"no file", 0x00, {}, false},       {"no file", 0x0A, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " on " << int(c.stage));
        StageOpts s = on(c.stage);
        s.file = c.file;
        s.place_file = c.place;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(sh_start(s));
        // The bytes behind the file stay as they were.
        StageFileOpts fs = c.file;
        fs.stage = c.stage;
        const u32 size = static_cast<u32>(build_stage_file(fs).f.pol.size());
        u8* after = reinterpret_cast<u8*>(static_cast<uintptr_t>(STAGE_POL_ADRS + size));
        // Copied after the start and before the frames, so a walk that writes past the end of the
        // file shows up as a difference in these 256 bytes.
        std::vector<u8> guard(after, after + 256);
        const size_t objs = stage_objs().size();
        for (int f = 0; f < 120; f++) {
            StageInput in;
            in.land = f % 30 == 0;
            sh_frame(in);
        }
        // The capture must end within each pass, since gtest allows only one capture of stderr at
        // a time.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(memcmp(after, guard.data(), guard.size()), 0);
        // The 3 is added on the left because the sizes are unsigned and a subtraction could wrap.
        EXPECT_GE(stage_objs().size() + 3, objs); // the craft and its rotors may have gone
        if (c.file.models == 20) {
            EXPECT_EQ(sh_model(20), nullptr);
        }
        for (u32 m : c.file.outside) EXPECT_EQ(sh_model(static_cast<s32>(m)), nullptr);
        (void)sh_picture();
    }
}

TEST(StageBadFiles, APairOfTwoLayoutsIsWalkedUpToTheShorter)
{
    StageOpts s = on(0x00);
    s.file.two_rows = {12}; // the cloth's rest model: 8 vertices against 24
    ASSERT_TRUE(sh_start(s));
    // The shown model as it lies in the file, before any walk.
    const auto before = vertices(sh_model(11));
    const auto rest = vertices(sh_model(12));
    ASSERT_EQ(before.size(), 24u);
    ASSERT_EQ(rest.size(), 8u);
    sh_frames(2);
    const auto after = vertices(sh_model(11));
    // The first 8 vertices are written from the rest model and so take its heights. The other 16
    // have no partner and must keep all three coordinates from the file.
    for (size_t i = 0; i < after.size(); i++) {
        if (i < rest.size())
            EXPECT_EQ(after[i][1], rest[i][1]) << i;
        else
            EXPECT_EQ(after[i], before[i]) << i;
    }
}

// ---- the toolkit's stage files ----

TEST(StageFiles, ModelsAreDistinctAndTheMorphBlockIsModelOnesVertices)
{
    for (u8 stage : {0x00, 0x03, 0x0C}) {
        StageFileOpts opts;
        opts.stage = stage;
        const StageFile f = build_stage_file(opts);
        EXPECT_EQ(get_le32(f.f.pol, 4), STAGE_MODELS);
        EXPECT_LE(f.f.pol.size(), 173976u);
        EXPECT_EQ(f.morph_off, stage_morph_off(stage));
        // An offset of 0 means that this stage's file has no morph block.
        if (!f.morph_off) continue;
        const std::vector<u8>& p = f.f.pol;
        const u32 n = get_le32(p, f.morph_off);
        EXPECT_EQ(n, stage_model_vertices(4, 4));
        // The block is 8 bytes of header, n slot words, then seven shapes of n vertices at 12
        // bytes each. For n = 10 that would be 8 + 40 + 840 = 888 bytes, and it ends the file.
        EXPECT_EQ(p.size(), f.morph_off + 8 + 4 * n + 12 * 7 * n);
        // The file holds load addresses, so the base address is taken off to get an offset into
        // the file's bytes.
        const u32 m1 = get_le32(p, 20) - STAGE_POL_ADRS;
        const std::vector<u32> words = stage_model_words(1, 4, 4);
        for (u32 v = 0; v < n; v++) {
            // A slot counts 32-bit words from the start of the model, hence the factor 4 when it
            // is used as a byte offset. It is not a vertex number.
            const u32 slot = get_le32(p, f.morph_off + 8 + 4 * v);
            ASSERT_LT(slot + 3, words.size());
            EXPECT_EQ(get_le32(p, m1 + 4 * slot), words[slot]);
            EXPECT_EQ(words[slot] & 1, 1u) << "a full vertex's x";
            // Shape 2 moves the vertex by (0, 60, -40).
            const size_t o = f.morph_off + 8 + 4 * n + 12 * (2 * n + v);
            f32 y, ry;
            const u32 wy = get_le32(p, o + 4);
            memcpy(&y, &wy, 4);
            memcpy(&ry, &words[slot + 1], 4);
            EXPECT_EQ(y, ry + 60.0f);
        }
    }
    // Every model its own colour.
    for (u32 a = 0; a < STAGE_MODELS; a++)
        for (u32 b = a + 1; b < STAGE_MODELS; b++)
            ASSERT_NE(stage_model_colour(a), stage_model_colour(b)) << a << " " << b;
    // The knobs: a cut file, a count past the file, a slot past the model.
    StageFileOpts k;
    k.stage = 0x03;
    // The builder writes this count as given, without adding data for it, so a reader that trusts
    // it would run past the file.
    k.morph_n = 0x7FFFFFFF;
    k.bad_slot = 5;
    StageFile f = build_stage_file(k);
    EXPECT_EQ(get_le32(f.f.pol, f.morph_off), 0x7FFFFFFFu);
    // Slot entry 5 lies at 8 + 4 x 5 = 28 bytes into the block and must point past the words of
    // model 1.
    EXPECT_GE(get_le32(f.f.pol, f.morph_off + 8 + 20), stage_model_words(1, 4, 4).size());
    // Resets the options first, so the count and the slot set above do not carry over into the
    // file without a morph block.
    k = {};
    k.stage = 0x0C;
    k.morph = false;
    EXPECT_LT(build_stage_file(k).f.pol.size(), stage_morph_off(0x0C));
}

// ---- the clock ----

TEST(StageClock, TheHostClockReadsTheFixedMoment)
{
    ASSERT_TRUE(sh_start(on(0x06)));
    sh_clock(1700000000); // 2023-11-14 22:13:20 UTC, a Tuesday
    SyRtcDate d;
    // Fills the date with a value that none of the expected fields has, so a field the clock
    // leaves unwritten, the zero field included, fails its check.
    memset(&d, 0xAA, sizeof d);
    EXPECT_EQ(syRtcGetDate(&d), 1);
    EXPECT_EQ(d.year, 2023);
    EXPECT_EQ(d.month, 11);
    EXPECT_EQ(d.day, 14);
    EXPECT_EQ(d.hour, 22);
    EXPECT_EQ(d.minute, 13);
    EXPECT_EQ(d.second, 20);
    // Weekdays count from Sunday as 0, which makes Tuesday 2 and the Thursday of 1 January 1970 a
    // 4.
    EXPECT_EQ(d.weekday, 2);
    EXPECT_EQ(d.zero, 0);
    sh_clock(0);
    EXPECT_EQ(syRtcGetDate(&d), 1);
    EXPECT_EQ(d.year, 1970);
    EXPECT_EQ(d.weekday, 4);
    // The variable goes before the reset, so that the clock cannot pick up the fixed moment again
    // and hand it to later tests.
    unsetenv("ZELT_CLOCK");
    host_clock_reset(); // the next reader takes the real clock again
}

// ---- pictures ----

// Each stage of designs 00 and 01 drawn at a chosen frame (its objects under way, the flash
// and the streak shown): the background colour, the fog, the stage's model and its objects.
TEST(StagePictures, DesignsZeroAndOneDrawTheirObjects)
{
    struct Case {
        u8 stage;
        int frames;
    };
    // At frame 122 of stage 0x00 the flash, started at 120, and the streak, started at 60, are
    // both under way. Moving this number changes which of them are in the picture.
    for (const Case& c : {Case{0x00, 122}, Case{0x01, 300}, Case{0x09, 200}, Case{0x0A, 300}}) {
        ASSERT_TRUE(sh_start(on(c.stage)));
        sh_frames(c.frames);
        const std::vector<u32> pic = sh_picture();
        char name[32];
        // The stage goes into the name as two hex digits, so stage 0x0A is compared with
        // stage_0A.png.
        snprintf(name, sizeof name, "stage_%02X.png", c.stage);
        const std::string golden = test_source_dir(__FILE__);
        expect_golden(pic.data(), 640, 640, 480, golden + "/golden/" + name);
    }
}

} // namespace
} // namespace home
