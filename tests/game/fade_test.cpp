// Fades by their alpha steps, the six flashes and their blink states, the background colour
// under the brightness, the flash and the super-move freeze, the fog ramp and the light;
// then the fade strip, the background plane and the fog table as frames of the game show
// them on the synthetic disc.
#include "game/disp.h"
#include "game/fade.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_sys.h"
#include "graphics/rd.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {
// The alpha of the fade strip registered by one step, -1 when none was.
int fade_step()
{
    // The list is emptied first so that trans_cnt counts what this one fade_move registers. A
    // strip left from the step before would hide a step that draws nothing.
    SysTransReset();
    fade_move();
    if (trans_cnt == 0) return -1;
    EXPECT_EQ(trans_cnt, 1);
    EXPECT_EQ(trans_tbl[0].get(), &fade_disp);
    // The alpha is the top byte of the colour, so a drawn step gives 0 to 255 and cannot be
    // mistaken for the -1 of no strip.
    return (int)(fade_work.color >> 24);
}

// Step k of a 30-frame fade to a colour has alpha k * 255 / 30, cut to a whole number: step 1
// gives 8, step 15 gives 127. A fade from a colour runs the same steps down. The third argument of
// fade_set picks the direction, 1 to the colour and 0 from it.
TEST(Fade, ToAColourThenHeldAndFromAColourThenEnded)
{
    fade_init();
    fade_set(0xFF123456, 30, 1);
    std::vector<int> to;
    for (int i = 0; i < 32; i++) {
        to.push_back(fade_step());
        if (i == 29) {
            // The count reaches 0 on the same step that reaches full alpha, so a caller waiting
            // for 0 finds the screen covered.
            EXPECT_EQ(fade_cnt(), 0);
        } else if (i < 29) {
            EXPECT_GT(fade_cnt(), 0) << i;
        }
    }
    EXPECT_EQ(to[0], 8);
    EXPECT_EQ(to[14], 15 * 255 / 30);
    EXPECT_EQ(to[28], 29 * 255 / 30);
    EXPECT_EQ(to[29], 255) << "the 30th step";
    EXPECT_EQ(to[31], 255) << "held";
    EXPECT_EQ(fade_work.color & 0xFFFFFF, 0x123456u);
    // A finished fade to a colour stays active and registers its strip each step, until another
    // fade_set or fade_init replaces it.
    EXPECT_EQ(fade_work.active, 1);

    // The top byte given here is 0, yet the first step shows 29 * 255 / 30 = 246: the alpha comes
    // from the count, not from the colour passed in.
    fade_set(0x00FFFFFF, 30, 0);
    std::vector<int> from;
    for (int i = 0; i < 31; i++) from.push_back(fade_step());
    for (int i = 0; i < 29; i++) EXPECT_EQ(from[i], (29 - i) * 255 / 30) << i;
    EXPECT_EQ(from[0], 246);
    EXPECT_EQ(from[28], 8);
    EXPECT_EQ(from[29], -1) << "ends at the 30th step without drawing";
    EXPECT_EQ(fade_work.active, 0);
    EXPECT_EQ(from[30], -1);

    fade_set(0xFF000000, 0, 1);
    // Zero frames would leave nothing to divide by. The strip is still registered, since the
    // result is 0 and not -1.
    EXPECT_EQ(fade_step(), 0) << "a fade of no frames holds alpha 0";
    fade_init();
    EXPECT_EQ(fade_step(), -1);
    SysTransReset();
}

struct Flash : ::testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&flash_work, 0, sizeof flash_work);
    }
    // The shown states of n steps.
    std::vector<int> steps(int n)
    {
        std::vector<int> v;
        for (int i = 0; i < n; i++) {
            // The state is read after the move, so entry 0 is the first frame shown after a
            // setter.
            flash_move();
            v.push_back(flash_flag_get());
        }
        return v;
    }
};

TEST_F(Flash, SettersStartTheirKind)
{
    struct Case {
        void (*set)();
        s32 kind, time;
        u32 color;
    } cases[] = {
        {flash_white_set, 1, 16, 0xFFFFFF}, {flash_ko_set, 6, 24, 0xFFFFFF},
        {flash_dark_long_set, 0, 120, 0},   {flash_dark_set, 0, 30, 0},
        {flash_finish_set, 8, 185, 0},      {flash_ending_set, 9, 180, 0},
    };
    for (const Case& c : cases) {
        memset(&flash_work, 0, sizeof flash_work);
        // A colour that no setter uses, so that the 0 of the dark kinds is proved to be written
        // and not left from the memset.
        flash_work.color = 0x55;
        c.set();
        EXPECT_EQ(flash_work.kind, c.kind) << c.kind << " " << c.time;
        EXPECT_EQ(flash_work.time, c.time);
        EXPECT_EQ(flash_work.color, c.color);
        Sys->flash_off = 1;
        // Cleared again because the first c.set() left a running time, which would look like a
        // flash started while they are off.
        memset(&flash_work, 0, sizeof flash_work);
        c.set();
        EXPECT_EQ(flash_work.time, 0) << "no flash starts while they are off";
        Sys->flash_off = 0;
    }
}

TEST_F(Flash, BlinkAndHoldStatesByKind)
{
    flash_white_set();
    // Two frames on and two off over the 16 frames. The 17th entry is the step after the time has
    // run out.
    EXPECT_EQ(steps(17), (std::vector<int>{1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 0}));
    flash_dark_set();
    std::vector<int> dark = steps(31);
    EXPECT_EQ(dark[0], 1);
    EXPECT_EQ(dark[29], 1) << "the last counted frame is still dark";
    EXPECT_EQ(dark[30], 0);
    flash_finish_set();
    EXPECT_EQ(steps(1)[0], 2);
    flash_ending_set();
    EXPECT_EQ(flash_work.kind, 8) << "a running finish flash keeps the screen";
    // 184 is the finish flash's 185 less the one step taken; a restart by the ending flash would
    // have left 180.
    EXPECT_EQ(flash_work.time, 184);
    flash_work.time = 0; // a move ends it
    EXPECT_EQ(steps(1)[0], 0);
    flash_ending_set();
    EXPECT_EQ(steps(1)[0], 3);
    EXPECT_EQ(flash_work.time, 179);
    // The knock-out flash blinks as the white one does, for its 24 frames.
    memset(&flash_work, 0, sizeof flash_work);
    flash_ko_set();
    std::vector<int> ko;
    for (int i = 0; i < 6; i++) ko.insert(ko.end(), {1, 1, 0, 0});
    ko.push_back(0);
    EXPECT_EQ(steps(25), ko);
}

struct Backdrop : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        memset(&flash_work, 0, sizeof flash_work);
        bright_init();
        rd_begin_frame();
    }
    // The tests set task, mode, step and demo_flag in the shared sys_work, so it is zeroed for
    // whatever runs next.
    void TearDown() override { memset(&sys_work, 0, sizeof sys_work); }
    // The state in which the background takes the brightness. With the zeros from SetUp it keeps
    // the stored colour.
    static void fight()
    {
        Sys->task = 2;
        Sys->mode = 1;
        Sys->step = 2;
    }
    // Draws the background and returns its three corner colours. With a gradient, corners 0 and 1
    // carry the first colour and corner 2 the second.
    static std::vector<u32> plane()
    {
        back_color_disp();
        const RdVertex* b = rd_frame->background;
        return {b[0].base, b[1].base, b[2].base};
    }
};

TEST_F(Backdrop, BackgroundByBrightnessFlashAndFreeze)
{
    back_color_set(0xFFFF8040);
    bright_set(0.5f);
    EXPECT_EQ(plane(), (std::vector<u32>{0x00FF8040, 0x00FF8040, 0x00FF8040}))
        << "outside the fight the stored colour";
    EXPECT_FLOAT_EQ(rd_frame->background[0].w, 1.0f / 10000000.0f);
    fight();
    // Each channel is halved and cut to a whole number: FF to 7F, 80 to 40, 40 to 20.
    EXPECT_EQ(plane()[0], 0x007F4020u);
    Sys->demo_flag = 1; // the demo fight, outside the game task, counts as the fight too
    Sys->task = 1;
    EXPECT_EQ(plane()[2], 0x007F4020u);
    fight();
    bright_set(1.0f);
    back_color_set2(0x102030, 0x405060);
    EXPECT_EQ(plane(), (std::vector<u32>{0x102030, 0x102030, 0x405060}));
    vs_sys_work.freeze = 1;
    EXPECT_EQ(plane()[2], 0x405060u) << "a freeze without a super move keeps the colours";
    vs_sys_work.hyper_flag = 1;
    EXPECT_EQ(plane(), (std::vector<u32>{0, 0, 0}));
    flash_white_set();
    // One step brings the blink to its first shown frame, which plane() then draws.
    flash_move();
    EXPECT_EQ(plane(), (std::vector<u32>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF})) << "the flash wins";
    EXPECT_EQ(back_work.mode, 2) << "the stored gradient stays";
    EXPECT_EQ(back_work.c[0], 0x102030u);
    // hyper_flag stays set through both bright_stop_set calls, so the freeze alone decides: at 0
    // the factors stay 1.0, at 2 they drop to 0.5.
    vs_sys_work.freeze = 0;
    bright_stop_set();
    EXPECT_EQ(bright_work.g, 1.0f);
    vs_sys_work.freeze = 2;
    bright_stop_set();
    EXPECT_EQ(bright_work.b, 0.5f);

    // A dark flash blacks the background out; the brightness words start at 0.
    vs_sys_work.freeze = 0;
    // With the freeze and the super move both cleared, the black below can come from the dark
    // flash and from nothing else.
    vs_sys_work.hyper_flag = 0;
    back_color_set(0x405060);
    flash_dark_set();
    flash_move();
    EXPECT_EQ(plane(), (std::vector<u32>{0, 0, 0}));
    for (s32& w : bright_work.w) w = 5;
    bright_init();
    EXPECT_EQ(std::vector<s32>(bright_work.w, bright_work.w + 3), std::vector<s32>(3, 0));

    // A colour written straight into the record is drawn without its top byte.
    Sys->task = 1;
    // The dark flash still has frames left here, so this also shows that outside the fight a flash
    // does not cover the stored colour.
    Sys->demo_flag = 0;
    back_work.mode = 0;
    back_work.c[0] = 0xAB102030;
    EXPECT_EQ(plane()[0], 0x00102030u);
}

// Entry j of the ramp is 1 - j / n down to 0, and the rest stay 0. With n = 4 that is 1, 0.75,
// 0.5, 0.25, 0. An n of 0 or below gives a table of zeros.
TEST_F(Backdrop, FogRampColourAndDensity)
{
    struct Case {
        s32 n;
        std::vector<f32> head;
    } cases[] = {
        {4, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
        {0, {0.0f, 0.0f}},
        {-3, {0.0f, 0.0f}},
        {200, {1.0f, 1.0f - 1.0f / 200}},
    };
    for (const Case& c : cases) {
        fog_init(10);
        fog_work.n = c.n;
        fog_work.density = 1.0f;
        fog_set();
        for (size_t j = 0; j < c.head.size(); j++)
            EXPECT_FLOAT_EQ(fog_work.tbl[j], c.head[j]) << c.n << " " << j;
        // The last entry is j = 128. With n = 200 the ramp is cut off before it reaches 0, at 1 -
        // 128 / 200 = 0.36.
        EXPECT_FLOAT_EQ(fog_work.tbl[FOG_TBL - 1], c.n > 128 ? 1.0f - 128.0f / c.n : 0.0f);
    }
    fog_work.r = 0xFF;
    fog_work.g = 0x80;
    fog_work.b = 0x41;
    bright_set(0.5f);
    fog_set();
    // The fog colour takes the brightness even outside the fight, unlike the background: 41 hex is
    // 65, and half of it is cut to 32, or 20 hex.
    EXPECT_EQ(rd_fog.color, 0x7F4020u);
    EXPECT_FLOAT_EQ(rd_fog.density, 1.0f);
    fog_disp();
    EXPECT_FLOAT_EQ(rd_fog.table[0], 0.0f) << "fog off";
    fog_work.on = 1;
    fog_disp();
    EXPECT_FLOAT_EQ(rd_fog.table[0], 1.0f);
    // The tolerance is one step of an 8-bit value, as the table that is sent may be rounded.
    EXPECT_NEAR(rd_fog.table[1], 1.0f - 1.0f / 200, 1.0f / 255);
    fog_work.on = 0;
    // Sends the zero table again, so that no fog stays in the global rd_fog for later tests.
    fog_disp();
}

// work_init clears the brightness words, the flash's time and kind and the fog switch. The
// factors, the flash colour and the fog density survive it, so code that needs other values must
// set them itself.
TEST_F(Backdrop, WorkInitKeepsTheBrightnessFactorsAndTheFlashColour)
{
    bright_set(0.5f);
    bright_work.w[1] = 7;
    flash_white_set();
    fog_work.on = 1;
    fog_work.density = 0.75f;
    work_init();
    EXPECT_EQ(bright_work.w[1], 0);
    EXPECT_EQ(bright_work.r, 0.5f);
    EXPECT_EQ(flash_work.time, 0);
    EXPECT_EQ(flash_work.kind, 0);
    EXPECT_EQ(flash_work.color, 0xFFFFFFu);
    EXPECT_EQ(fog_work.on, 0);
    EXPECT_EQ(fog_work.density, 0.75f);
}

TEST_F(Backdrop, LightStartsAlongItsDefaultDirection)
{
    light_init();
    EXPECT_EQ(nl_light[0], 0.0f);
    EXPECT_EQ(nl_light[1], 1.0f);
    EXPECT_EQ(nl_light[2], 1.0f);
    EXPECT_EQ(global_ambience, 1.0f);
    const f32 d[3] = {0.5f, -1.0f, 2.0f};
    light_dir_set(d);
    light_amb_set(0.25f);
    EXPECT_EQ(light_work.dir[2], 2.0f);
    EXPECT_EQ(nl_light[1], -1.0f);
    EXPECT_EQ(global_ambience, 0.25f);
    // The direction and ambience went into library globals, which outlive this test.
    nl_obj_reset();
}

// The game's frames on the synthetic disc, in the attract task.
struct ScreenFrames : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        // The limit of 10 frames makes a start that never reaches the attract task fail at the
        // assert below instead of looping for ever.
        for (int i = 0; i < 10 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1);
        // The attract's own fades are over once it waits at the start-up card message.
        ASSERT_EQ(fd_attract_still(), 1);
    }
    void TearDown() override
    {
        fd_restart();
        // Ends the capture begun in SetUp. Google Test allows one stderr capture at a time, so the
        // two must stay paired.
        testing::internal::GetCapturedStderr();
    }
};

// The untextured full-screen strips of a frame: the alpha of each.
std::vector<int> fade_strips(const RdFrame& f)
{
    std::vector<int> a;
    const RdList& l = f.lists[2];
    // A strip is two triangles in a row. The first is matched by its corners at 0, 640 and 480,
    // and the extra i++ then skips its partner so that it is counted once.
    for (int i = 0; i + 1 < l.count; i++) {
        const RdTri& t = l.tris[i];
        if (f.states[t.state].texture != 0) continue;
        if (t.v[0].x == 0 && t.v[0].y == 0 && t.v[1].x == 640 && t.v[2].y == 480) {
            a.push_back((int)(t.v[0].base >> 24));
            // The colour is fixed here, so a test using this helper must fade with 203040.
            EXPECT_EQ(t.v[0].base & 0xFFFFFF, 0x203040u);
            i++;
        }
    }
    return a;
}

TEST_F(ScreenFrames, TheFadeDrawsOverTheFrameAndTheBackgroundAndFogFollow)
{
    fade_set(0xFF203040, 4, 1);
    back_color_set(0x00405060);
    fog_work.n = 2;
    fog_work.on = 1;
    // Rebuilds the ramp from n = 2, giving 1, 0.5, 0. The frames then send it themselves, with no
    // call to fog_disp here.
    fog_set();
    std::vector<int> seen;
    for (int i = 0; i < 5; i++)
        fd_frame(0, 0, [&](const RdFrame& f) {
            std::vector<int> a = fade_strips(f);
            EXPECT_EQ(a.size(), 1u) << i;
            if (!a.empty()) seen.push_back(a[0]);
            EXPECT_EQ(f.background[0].base, 0x00405060u);
            EXPECT_EQ(f.background[2].base, 0x00405060u);
        });
    // Four steps of k * 255 / 4 give 63, 127, 191 and 255, and the fifth frame shows the held
    // fade.
    EXPECT_EQ(seen, (std::vector<int>{63, 127, 191, 255, 255}));
    EXPECT_FLOAT_EQ(rd_fog.table[0], 1.0f) << "sent at the vertical blank";
    EXPECT_NEAR(rd_fog.table[1], 0.5f, 1.0f / 255);
    EXPECT_FLOAT_EQ(rd_fog.table[2], 0.0f);
    fade_set(0xFF203040, 2, 0);
    fog_work.on = 0;
    seen.clear();
    for (int i = 0; i < 3; i++)
        fd_frame(0, 0, [&](const RdFrame& f) {
            for (int a : fade_strips(f)) seen.push_back(a);
        });
    // Two frames from the colour: 1 * 255 / 2 = 127, then the step that ends the fade, then a
    // frame with no fade running.
    EXPECT_EQ(seen, (std::vector<int>{127})) << "the last step draws nothing";
    EXPECT_FLOAT_EQ(rd_fog.table[0], 0.0f);
}
} // namespace
} // namespace home
