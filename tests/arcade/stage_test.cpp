// The arcade build's stages on the fight harness with a toolkit stage file placed where the
// cabinet keeps it: the light rows, the flowing surfaces' counters and offsets, the craft's
// turn, the scenery path's step, the props' places and the lamps' colours, the pendulums'
// swing and glow, the clock prop on the board's clock, and the figure's morph
// block at the cabinet's address within its model's bounds; then, through the frame driver,
// a stage number past the cabinet's stages.
#include "arcade_rig.h"
#include "game/am_load.h"
#include "game/attract.h"
#include "game/fade.h"
#include "game/stage.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/stage_files.h"
#include "vazir/nl_am.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

using namespace arcade;

namespace {
constexpr u32 STG_POL = 0x0D82D000;             // the cabinet's stage model file
constexpr u32 MORPH_OFS = 0x0D852038 - STG_POL; // its figure's morph block

u8* ram(u32 adrs)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(adrs));
}

// The fight harness with the stage's toolkit file placed at the cabinet's address (the
// figure's block at the cabinet's offset on stage 3) and the stage set up (or only its
// lights, background and fog: no objects).
StageFile stage_start(u8 stage, StageFileOpts fs = {}, bool objects = true)
{
    FightOpts f;
    f.draw = false;
    EXPECT_TRUE(fh_start(f));
    fs.stage = stage;
    fs.adrs = STG_POL;
    if (stage == 3 && !fs.morph_at) fs.morph_at = MORPH_OFS;
    StageFile sf = build_stage_file(fs);
    memcpy(ram(STG_POL), sf.f.pol.data(), sf.f.pol.size());
    load_size_set(STG_POL, static_cast<u32>(sf.f.pol.size()));
    memcpy(ram(STAGE_TEX_ADRS), sf.f.tex.data(), sf.f.tex.size());
    tex_load_stage();
    stage_no = stage;
    fog_init(0);
    bright_init();
    if (objects) {
        stage_set();
    } else {
        stage_back_set();
        stage_fog_set();
    }
    return sf;
}

// The works that show a model of the stage file, in list order.
std::vector<Work*> works_of(s32 model)
{
    std::vector<Work*> v;
    for (Work* top : work_top)
        for (Work* wk = top; wk; wk = wk->next)
            if (wk->model.get() == stg_obj(model)) v.push_back(wk);
    return v;
}

// The v of a toolkit model's first vertex (its grid's corner, v 0 at rest): the model's
// header, its group header and the strip's head come first.
f32 first_v(const void* model)
{
    f32 v;
    memcpy(&v, static_cast<const u8*>(model) + 4 * (6 + 20 + 2 + 7), 4);
    return v;
}

TEST(ArcadeStage, StageZeroTakesLightRowZeroAndStageEightRowOne)
{
    stage_start(0);
    EXPECT_EQ(light_work.dir[2], 0.0f);
    stage_start(8);
    EXPECT_EQ(light_work.dir[2], 1.0f);
    stage_start(1);
    EXPECT_EQ(light_work.dir[2], 1.0f);
}

// The flowing surfaces of stage 4: the first runs its counter over 0-99 and moves v by
// counter x 0.01, the second over 0-199 by counter x 0.005 (home: 0-999 by 0.001).
TEST(ArcadeStage, TheFlowingSurfacesCountAndMoveTheirTextures)
{
    struct Row {
        Work* (*set)();
        s32 wrap;
        f32 step;
    } rows[] = {{set04_01_set, 100, 0.01f}, {set04_06_set, 200, 0.005f}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.wrap);
        stage_start(4);
        Work* wk = w.set();
        ASSERT_NE(wk, nullptr);
        for (s32 f = 1; f <= w.wrap + 3; f++) {
            fh_frame();
            const s32 want = f % w.wrap;
            ASSERT_EQ(wk->timer, want) << "frame " << f;
            ASSERT_FLOAT_EQ(first_v(wk->model), want * w.step) << "frame " << f;
        }
    }
}

TEST(ArcadeStage, TheCraftTurns0x200AFrameAndTheSceneryStepsOnce)
{
    stage_start(0);
    Work* c = set00_01_set();
    ASSERT_NE(c, nullptr);
    const s32 r0 = c->rot[1];
    fh_frames(3);
    EXPECT_EQ(c->rot[1], (r0 + 3 * 0x200) & 0xFFFF);

    stage_start(7);
    Work* s = set07_00_set();
    ASSERT_NE(s, nullptr);
    const s32 t0 = s->timer;
    fh_frames(5);
    EXPECT_EQ(s->timer, t0 + 5) << "one key frame step a frame";
}

// The cabinet's props take their base stage's places and colours: the turning craft at the
// first four places of its table, the bending prop at its first place, the twelve lamps in
// their table's colours, without the variant stages' tint.
TEST(ArcadeStage, ThePropsStandAndColourAsOnTheirBaseStage)
{
    struct Place {
        s32 model, param;
        f32 pos[3];
    };
    const Place places[] = {
        {2, 0, {-780.5f, 980.0f, -2200.0f}},   {2, 1, {1690.0f, 980.0f, -1580.5f}},
        {13, 2, {580.0f, 1800.0f, -7620.0f}},  {13, 3, {3020.0f, 1800.0f, -7000.0f}},
        {11, 0, {-300.0f, 1450.0f, -4110.0f}}, // the bending prop
    };
    stage_start(0);
    for (const Place& w : places) {
        SCOPED_TRACE(testing::Message() << w.model << " " << w.param);
        const std::vector<Work*> v = works_of(w.model);
        const Work* wk = nullptr;
        for (Work* x : v)
            if (x->param == w.param) wk = x;
        ASSERT_NE(wk, nullptr);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(wk->pos[i], w.pos[i]) << i;
    }
    const f32 col[12][3] = {{1, 0.5f, 0.75f}, {1, 0.9f, 0.6f}, {0.8f, 0.6f, 1},  {1, 0.6f, 0.6f},
                            {1, 0.85f, 0.6f}, {1, 0.6f, 1},    {1, 0.5f, 0.85f}, {1, 0.6f, 0.6f},
                            {1, 1, 0.6f},     {1, 0.9f, 0.6f}, {1, 0.85f, 0.6f}, {1, 0.6f, 0.6f}};
    stage_start(3);
    const std::vector<Work*> lamps = works_of(10);
    ASSERT_EQ(lamps.size(), 12u);
    for (const Work* wk : lamps)
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(wk->fade_col[i], col[wk->param][i]) << int(wk->param) << " " << i;
}

// The four pendulums of stage 3: counter A over 0-719 and B over 0-1079; with the pendulum's
// number k and a = A / 2 + 90 k degrees, the x angle is 20 sin a and the z angle 60 cos a
// degrees, and the fade colour 0.5 + 0.5 sin of B / 3, B / 2 and B degrees.
TEST(ArcadeStage, ThePendulumsSwingAndGlowByTheirTwoCounters)
{
    stage_start(3);
    std::vector<Work*> p;
    for (s32 m = 22; m < 26; ++m) {
        const std::vector<Work*> v = works_of(m);
        ASSERT_EQ(v.size(), 1u) << m;
        p.push_back(v[0]);
    }
    const auto ang = [](double deg) { return std::lround(deg * 65536.0 / 360.0) & 0xFFFF; };
    const auto near = [](s32 a, long b) { return std::abs(((a - b + 0x8000) & 0xFFFF) - 0x8000); };
    const double rad = 3.14159265358979 / 180.0;
    s32 max_a = 0, max_b = 0;
    bool a_wrapped = false, b_wrapped = false;
    for (int f = 1; f <= 1200; ++f) {
        fh_frame();
        for (const Work* wk : p) {
            // the counters of this frame's turn, stepped after it
            const s32 a = wk->lw[0] - 1, b = wk->lw[1] - 1;
            max_a = std::max(max_a, a);
            max_b = std::max(max_b, b);
            a_wrapped |= f > 1 && a == 0;
            b_wrapped |= f > 1 && b == 0;
            const double t = (a * 0.5 + 90.0 * wk->param) * rad;
            ASSERT_LE(near(wk->rot[0], ang(20.0 * std::sin(t))), 2) << f << " " << int(wk->param);
            ASSERT_LE(near(wk->rot[2], ang(60.0 * std::cos(t))), 2) << f << " " << int(wk->param);
            const double c[3] = {b / 3.0, b / 2.0, b * 1.0};
            for (int i = 0; i < 3; ++i)
                ASSERT_NEAR(wk->fade_col[i], 0.5 + 0.5 * std::sin(c[i] * rad), 2e-3)
                    << f << " " << int(wk->param) << " " << i;
        }
    }
    EXPECT_EQ(max_a, 719);
    EXPECT_EQ(max_b, 1079);
    EXPECT_TRUE(a_wrapped);
    EXPECT_TRUE(b_wrapped);
}

// The clock's hands on the board's clock: the hour hand at ((hour mod 12) x 60 + minute) / 2
// degrees (rounded down), the minute hand at minute x 6, as 16-bit angles.
TEST(ArcadeStage, TheClockReadsTheBoardsClock)
{
    struct Row {
        int h, m, s;
        s32 hour_deg, minute_deg;
    } rows[] = {{23, 59, 59, 359, 354}, {0, 0, 0, 0, 0}, {12, 31, 0, 15, 186}};
    for (const Row& w : rows) {
        SCOPED_TRACE(w.h * 100 + w.m);
        struct tm t = {};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 11;
        t.tm_mday = 16;
        t.tm_hour = w.h;
        t.tm_min = w.m;
        t.tm_sec = w.s;
        setenv("ZELT_CLOCK", std::to_string(static_cast<long long>(timegm(&t))).c_str(), 1);
        nla_reset(); // the board decides its clock again
        stage_start(6);
        fh_frame();
        std::vector<Work*> hands = works_of(9); // the minute hand; model 10 the hour hand
        const std::vector<Work*> hour = works_of(10);
        hands.insert(hands.end(), hour.begin(), hour.end());
        ASSERT_EQ(hands.size(), 2u);
        for (Work* h : hands) {
            const s32 deg = h->param == 0 ? w.minute_deg : w.hour_deg;
            EXPECT_EQ(h->rot[0], std::lround(deg * 65536.0 / 360.0) & 0xFFFF) << int(h->param);
        }
    }
    unsetenv("ZELT_CLOCK");
    nla_reset();
}

// The figure of stage 3 (alone) morphs the vertices its block at 0x0D852038 names and writes
// nothing else of the file; a block naming a vertex past its model is not used at all.
TEST(ArcadeStage, TheFiguresMorphBlockIsReadAtTheCabinetsAddressWithinItsModel)
{
    for (bool bad : {false, true}) {
        SCOPED_TRACE(bad ? "a slot past model 1" : "the block");
        StageFileOpts fs;
        if (bad) fs.bad_slot = 3;
        testing::internal::CaptureStderr();
        const StageFile sf = stage_start(3, fs, false);
        ASSERT_EQ(sf.morph_off, MORPH_OFS);
        ASSERT_NE(set03_00_set(), nullptr); // the figure alone
        const u32 m1 = STG_POL + sf.f.model_off[1], m1_end = STG_POL + sf.f.model_off[2];
        const std::vector<u8> before(ram(STG_POL), ram(STG_POL) + sf.f.pol.size());
        fh_frames(30);
        const std::string log = testing::internal::GetCapturedStderr();
        const u8* now = ram(STG_POL);
        const size_t lo = m1 - STG_POL, hi = m1_end - STG_POL;
        EXPECT_EQ(memcmp(now, before.data(), lo), 0) << "before model 1";
        EXPECT_EQ(memcmp(now + hi, before.data() + hi, before.size() - hi), 0) << "after model 1";
        EXPECT_EQ(memcmp(now + lo, before.data() + lo, hi - lo) != 0, !bad) << "model 1";
        EXPECT_EQ(log.find("morph block at 0D852038 is not used") != std::string::npos, bad) << log;
    }
}

// Each of the cabinet's stages 0-8 drawn after 150 frames at 23:59 on the board's clock: its
// background colour, fog, model and objects (stage 6 with its clock prop); the same pictures
// on a second run.
TEST(ArcadeStage, StagesZeroToEightDrawTheirArcadeForms)
{
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = 23;
    t.tm_min = 59;
    setenv("ZELT_CLOCK", std::to_string(static_cast<long long>(timegm(&t))).c_str(), 1);
    for (u8 stage = 0; stage <= 8; stage++) {
        SCOPED_TRACE(int(stage));
        std::vector<u32> pic[2];
        for (std::vector<u32>& p : pic) {
            nla_reset();
            stage_start(stage);
            fh_frames(150);
            p = fh_stage_picture();
        }
        EXPECT_EQ(pic[0], pic[1]) << "a second run draws the same";
        char name[32];
        snprintf(name, sizeof name, "/stage_%02X.png", stage);
        expect_golden(pic[0].data(), 640, 640, 480, std::string(GOLDEN_DIR) + name);
    }
    unsetenv("ZELT_CLOCK");
    nla_reset();
}

struct ArcadeStageNo : ArcadePlainSuite {};

// A stage number past 8 set before the demo fight's load and set-up: stage 0's files are
// read and stage 0 is set up, with one log line.
TEST_F(ArcadeStageNo, AStagePastEightTakesStageZeroAndLogsOnce)
{
    for (u8 no : {9, 255}) {
        SCOPED_TRACE(int(no));
        fd_restart();
        boot();
        ASSERT_TRUE(to_attract());
        testing::internal::CaptureStderr();
        bool set_up = false;
        for (int i = 0; i < 6000 && !set_up; i++) {
            stage_no = no; // in place of whatever the flow chose
            fd_frame();
            set_up = sys_work.demo_flag && vs_sys_work.state == 4;
        }
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(set_up) << log;
        size_t n = 0;
        for (size_t at = log.find("past the cabinet's stages"); at != std::string::npos;
             at = log.find("past the cabinet's stages", at + 1))
            n++;
        EXPECT_EQ(n, 1u) << log;
        EXPECT_EQ(stage_work.count, 1);
        EXPECT_EQ(fog_work.n, 82) << "stage 0's fog";
    }
}
} // namespace
