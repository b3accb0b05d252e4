// The objects of stage designs 03 to 07, moved frame by frame over a small stage model file
// built here: the figure's morph and its checks of the stage file's morph block, the flaps'
// schedule, the pendulums' colours, the drops and splashes of heavy landings, the vessel
// that stops, the fliers' lap, the clock by the console clock, the wall that breaks once,
// and the travelling frame whose matrix undoes the viewpoint's pose on its closed path.
#include "game/am_load.h"
#include "game/disp.h"
#include "game/ef_com.h"
#include "game/scr.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/game_files.h"
#include "tests/fixtures/model_builder.h"
#include "tests/fixtures/stage_harness.h"
#include "tests/support/test_util.h"
#include "vazir/nl_am.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace home {
namespace {

constexpr u32 STG_ADRS = 0x0CEA0000;
constexpr u32 MODELS = 40;
constexpr u32 GRID = 4;      // a model is a strip of GRID x GRID vertices
constexpr u32 VTX_WORD = 28; // the first vertex: 6 header words, 20 group words, 2 strip words
constexpr u32 MODEL_WORDS = VTX_WORD + 8 * GRID * GRID + 1; // and the end word

f32 bitsf(u32 v)
{
    f32 f;
    memcpy(&f, &v, 4);
    return f;
}

// Vertex j of model k: a grid from -300 to 300 in x and y, z = k, u and v in quarters.
ModelVtx grid_vtx(u32 k, u32 j)
{
    const u32 c = j % GRID, r = j / GRID;
    return {-300.0f + 200.0f * c, -300.0f + 200.0f * r, (f32)k, 0, 0, 1, c / 4.0f, r / 4.0f};
}

struct StgFile {
    std::vector<u8> pol;
    std::vector<u32> model_off;
};

// Models 0 to models - 1, each one group of one strip of a vertex grid (short_model: of 3
// vertices); padded to size bytes.
StgFile build_stage(u32 size = 0x26000, u32 short_model = 0xFFFFFFFF, u32 models = MODELS)
{
    StgFile f;
    std::vector<u8>& p = f.pol;
    p.assign(16 + 4 * models, 0);
    for (u32 k = 0; k < models; k++) {
        f.model_off.push_back((u32)p.size());
        ModelBuilder b;
        b.group(0x80000020, -1, 0, 0, 0, 500).material(1, 0.5f, 0.5f, 0.5f);
        std::vector<ModelVtx> v;
        const u32 n = k == short_model ? 3 : GRID * GRID;
        for (u32 j = 0; j < n; j++) v.push_back(grid_vtx(k, j));
        b.strip(0x50, v);
        for (u32 w : b.finish()) put_le32(p, p.size(), w);
    }
    const u32 tex = (u32)p.size();
    p.resize(p.size() + 16, 0);
    put_le32(p, 0, STG_ADRS + 16);
    put_le32(p, 4, models);
    put_le32(p, 8, STG_ADRS + tex);
    for (u32 k = 0; k < models; k++) put_le32(p, 16 + 4 * k, STG_ADRS + f.model_off[k]);
    f.model_off.push_back(tex);
    if (p.size() < size) p.resize(size, 0);
    return f;
}

// Shape s of vertex i of the morph block: distinct values a test can compute.
f32 shape_val(u32 s, u32 i, u32 c)
{
    return 1000.0f * (f32)(s + 1) + 10.0f * (f32)i + (f32)c;
}

// A morph block at off: N, a word not read, the slots, seven shapes.
void put_morph(StgFile& f, u32 off, u32 n, const std::vector<u32>& slots, u32 shapes = 7)
{
    std::vector<u8>& p = f.pol;
    put_le32(p, off, n);
    put_le32(p, off + 4, 0xDEADBEEF);
    for (u32 i = 0; i < slots.size(); i++) put_le32(p, off + 8 + 4 * i, slots[i]);
    const u32 sh = off + 8 + 4 * (u32)slots.size();
    for (u32 s = 0; s < shapes; s++)
        for (u32 i = 0; i < slots.size(); i++)
            for (u32 c = 0; c < 3; c++)
                put_le32(p, sh + 4 * (3 * ((u32)slots.size() * s + i) + c),
                         fbits(shape_val(s, i, c)));
}

// The slot (float offset inside model 1) of model 1's vertex j.
u32 vtx_slot(u32 j)
{
    return VTX_WORD + 8 * j;
}

constexpr u32 GUARD = 64;

struct Stg37 : ::testing::Test {
    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        for (int l = 4; l <= 11; l++) work_list_kill(l);
        vs_sys_work.land_flag = vs_sys_work.wall_flag = 0;
        vs_sys_work.ko_cnt[0] = vs_sys_work.ko_cnt[1] = 0;
        nlRandomSeed(1);
    }
    void TearDown() override
    {
        unsetenv("ZELT_CLOCK");
        nla_reset();
    }
    // The file at the stage area, with guard bytes after it.
    void place(const StgFile& f, u8 stage)
    {
        work_list_kill(5);
        file = f;
        memcpy(CADDR(void, STG_ADRS), f.pol.data(), f.pol.size());
        memset(CADDR(void, STG_ADRS + f.pol.size()), 0xA5, GUARD);
        load_size_set(STG_ADRS, (u32)f.pol.size());
        obj_stg = CADDR(ModelFile, STG_ADRS);
        ef_model_table_check(EF_TBL_STG, obj_stg, (u32)f.pol.size());
        stage_no = stage;
    }
    bool guard_ok() const
    {
        const u8* g = CADDR(u8, STG_ADRS + file.pol.size());
        for (u32 i = 0; i < GUARD; i++)
            if (g[i] != 0xA5) return false;
        return true;
    }
    // The live word of model k at word w.
    u32 word(u32 k, u32 w) const { return *CADDR(u32, STG_ADRS + file.model_off[k] + 4 * w); }
    f32 vtx(u32 k, u32 j, u32 c) const
    {
        return bitsf(word(k, VTX_WORD + 8 * j + c) & (c ? ~0u : ~1u));
    }
    f32 vtx_v(u32 k, u32 j) const { return bitsf(word(k, VTX_WORD + 8 * j + 7) & ~1u); }
    bool model_as_built(u32 k) const
    {
        return memcmp(CADDR(u8, STG_ADRS + file.model_off[k]), file.pol.data() + file.model_off[k],
                      (size_t)(file.model_off[k + 1] - file.model_off[k])) == 0;
    }
    static void frames(int n)
    {
        for (int i = 0; i < n; i++) {
            work_list_move(5);
            obj_calc_list(5);
            vs_sys_work.land_flag = vs_sys_work.wall_flag = 0;
            Sys->game_frame++;
        }
    }
    static std::vector<Work*> list5(WorkFn* fn = nullptr)
    {
        std::vector<Work*> v;
        for (Work* wk = work_top[5]; wk; wk = wk->next)
            if (!fn || wk->routine.get() == fn) v.push_back(wk);
        return v;
    }
    static s32 model_no(const Work* wk) { return ef_model_no(EF_TBL_STG, wk->model.get()); }
    static std::vector<Work*> with_model(s32 n)
    {
        std::vector<Work*> v;
        for (Work* wk : list5())
            if (model_no(wk) == n) v.push_back(wk);
        return v;
    }
    StgFile file;
};

// ---- design 03 --------------------------------------------------------------------------

constexpr u32 MORPH_03 = 0x25020, MORPH_0C = 0x24918;

TEST_F(Stg37, FigureMorphsBetweenItsShapes)
{
    const s16 len0 = 20, len1 = 23; // the first two segments
    for (u8 stage : {0x03, 0x0C}) {
        StgFile f = build_stage();
        const std::vector<u32> slots = {vtx_slot(0), vtx_slot(5), vtx_slot(15)};
        put_morph(f, stage == 0x03 ? MORPH_03 : MORPH_0C, 3, slots);
        place(f, stage);
        set03_00_set();
        // Segment 0 from shape 0 to shape 2, its weight rising as a half sine.
        for (int t = 1; t <= len0 + len1; t++) {
            frames(1);
            const int k = t < len0 ? 0 : 1, tt = t < len0 ? t : t - len0;
            const u32 a = k == 0 ? 0 : 2, b = k == 0 ? 2 : 5;
            const f32 w =
                nlSin(stg_deg_ang((f32)tt / (k ? len1 : len0) * 180.0f - 90.0f)) * 0.5f + 0.5f;
            for (u32 i = 0; i < slots.size(); i++)
                for (u32 c = 0; c < 3; c++) {
                    const f32 want =
                        shape_val(a, i, c) + (shape_val(b, i, c) - shape_val(a, i, c)) * w;
                    const u32 got = word(1, slots[i] + c);
                    if (c == 0) {
                        ASSERT_EQ(got & 1, 1u);
                        ASSERT_NEAR(bitsf(got & ~1u), want, 0.01f) << stage << " t " << t;
                    } else {
                        ASSERT_EQ(bitsf(got), want) << stage << " t " << t;
                    }
                }
        }
        // A vertex not listed keeps its place.
        EXPECT_EQ(vtx(1, 1, 0), grid_vtx(1, 1).x);
        EXPECT_EQ(vtx(1, 1, 1), grid_vtx(1, 1).y);
        EXPECT_TRUE(guard_ok());
    }
}

TEST_F(Stg37, FigureKeepsItsShapeOffItsStages)
{
    StgFile f = build_stage();
    put_morph(f, MORPH_03, 2, {vtx_slot(0), vtx_slot(1)});
    put_morph(f, MORPH_0C, 2, {vtx_slot(0), vtx_slot(1)});
    place(f, 0x05);
    set03_00_set();
    Work* fig = list5()[0];
    frames(20 + 23 + 1);
    EXPECT_TRUE(model_as_built(1));
    EXPECT_EQ(fig->timer2, 2); // it still counts its segments
    EXPECT_EQ(fig->timer, 1);
}

// The figure's 34 segments in turn, each its table's length, then segment 0 again.
TEST_F(Stg37, FigureCountsAllThirtyFourSegments)
{
    static const int len[34] = {20, 23, 20, 30, 14, 27, 77, 116, 26, 35, 20, 21,
                                20, 28, 18, 26, 20, 20, 26, 12,  10, 10, 10, 10,
                                10, 20, 20, 21, 25, 20, 20, 20,  20, 20};
    place(build_stage(), 0x05);
    set03_00_set();
    Work* fig = list5()[0];
    for (int lap = 0; lap < 2; lap++)
        for (int k = 0; k < 34; k++) {
            frames(len[k] - 1);
            EXPECT_EQ(fig->timer2, k) << lap;
            frames(1);
            EXPECT_EQ(fig->timer2, (k + 1) % 34) << lap;
            EXPECT_EQ(fig->timer, 0) << lap;
        }
}

TEST_F(Stg37, BadMorphBlocksAreNotUsed)
{
    struct Case {
        const char* what;
        u32 size; // the file's size
        u32 n;    // the count word
        std::vector<u32> slots;
        u32 shapes;
    };
    const u32 fits = MORPH_03 + 8 + 4 * 2 + 12 * 2 * 7;
    const Case cases[] = {
        {"file cut before the block", MORPH_03 + 4, 0, {}, 0},
        {"count 0x7FFFFFFF", 0x26000, 0x7FFFFFFF, {vtx_slot(0)}, 7},
        {"count past the file", fits, 3, {vtx_slot(0), vtx_slot(1)}, 7},
        {"slot past model 1", 0x26000, 2, {vtx_slot(0), 4000}, 7},
        {"slot across model 1's end", 0x26000, 2, {vtx_slot(0), MODEL_WORDS - 2}, 7},
        {"slot 0xFFFFFFFF", 0x26000, 1, {0xFFFFFFFF}, 7},
    };
    for (const Case& c : cases) {
        StgFile f = build_stage(std::max<u32>(c.size, MORPH_03 + 8));
        if (c.size > MORPH_03 + 8)
            put_morph(f, MORPH_03, c.n, c.slots, c.shapes);
        else
            put_le32(f.pol, MORPH_03, 1);
        f.pol.resize(c.size);
        place(f, 0x03);
        testing::internal::CaptureStderr();
        set03_00_set();
        frames(60);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(model_as_built(1)) << c.what;
        EXPECT_TRUE(guard_ok()) << c.what;
        size_t lines = 0;
        for (size_t at = log.find("morph block"); at != std::string::npos;
             at = log.find("morph block", at + 1))
            lines++;
        EXPECT_EQ(lines, 1u) << c.what << ": " << log;
    }
    // The largest block that fits is used.
    StgFile f = build_stage(fits);
    ASSERT_EQ(f.model_off[2] - f.model_off[1], 4 * MODEL_WORDS);
    put_morph(f, MORPH_03, 2, {vtx_slot(0), MODEL_WORDS - 3});
    place(f, 0x03);
    set03_00_set();
    frames(1);
    EXPECT_FALSE(model_as_built(1));
}

// The first nlRand of a seed giving choice mod 3.
u32 seed_for(int choice)
{
    for (u32 s = 1;; s++) {
        nlRandomSeed(s);
        if (nlRand() % 3 == choice) return s;
    }
}

TEST_F(Stg37, FlapsSwingOnTheBodysChoice)
{
    const s32 rest = stg_deg_ang(40.0f);
    const s32 out[2] = {stg_deg_ang(-140.0f), stg_deg_ang(-65.0f)};
    for (int choice = 0; choice < 3; choice++) {
        place(build_stage(), 0x03);
        const u32 seed = seed_for(choice);
        set03_05_set();
        nlRandomSeed(seed);
        std::vector<Work*> flap = {with_model(4)[0], with_model(6)[0]};
        Work* body = with_model(26)[0];
        frames(599);
        for (Work* w : flap) EXPECT_EQ(w->routine_no[0], 0) << "never before 600";
        frames(1);
        EXPECT_EQ(body->rot[1], stg_deg_ang(choice == 0 ? 220.0f : 40.0f));
        for (int i = 0; i < 2; i++) {
            const bool swings = choice == 2 || choice == i;
            EXPECT_EQ(flap[i]->routine_no[0], swings ? 1 : 0) << choice << " flap " << i;
        }
        frames(20); // out: exactly at the swung-out angle
        for (int i = 0; i < 2; i++)
            if (choice == 2 || choice == i) {
                EXPECT_EQ(flap[i]->rot[1], out[i]);
                EXPECT_EQ(flap[i]->routine_no[0], 2);
            } else {
                EXPECT_EQ(flap[i]->rot[1], rest);
            }
        frames(61 + 60 + 100); // wobble, rest, swing back
        for (int i = 0; i < 2; i++) {
            EXPECT_EQ(flap[i]->rot[1], rest) << choice << " flap " << i;
            EXPECT_EQ(flap[i]->routine_no[0], 0);
        }
    }
}

// Both flaps (choice 2) frame by frame: 20 frames out, a wobble of 60 about the swung-out
// angle (10 degrees x (60 - t) / 60 x sin 36 t), the exact angle, 60 frames still, 100 frames
// back by 1.8 and 1.05 degrees a frame to the rest angle; the body's colour counter k runs
// 0-1079 meanwhile (fade 0.5 sin(k / 3), 0.5 sin(k / 2), 0.5 sin k, each + 0.5).
TEST_F(Stg37, FlapsWobbleRestAndSwingBackOnTheirSchedule)
{
    place(build_stage(), 0x03);
    const u32 seed = seed_for(2);
    set03_05_set();
    nlRandomSeed(seed);
    Work* flap[2] = {with_model(4)[0], with_model(6)[0]};
    Work* body = with_model(26)[0];
    const f32 out[2] = {-140.0f, -65.0f};
    const f32 back[2] = {1.8f, 1.05f};
    int moved = 0;
    auto to = [&](int n) {
        frames(n - moved);
        moved = n;
    };
    for (int n : {1, 300, 540, 620}) {
        to(n);
        const f32 k = (f32)((n - 1) % 1080);
        EXPECT_FLOAT_EQ(body->fade_col[0], 0.5f * nlSin(stg_deg_ang(k / 3.0f)) + 0.5f) << n;
        EXPECT_FLOAT_EQ(body->fade_col[1], 0.5f * nlSin(stg_deg_ang(k / 2.0f)) + 0.5f) << n;
        EXPECT_FLOAT_EQ(body->fade_col[2], 0.5f * nlSin(stg_deg_ang(k)) + 0.5f) << n;
    }
    for (int t : {0, 7, 30, 59}) {
        to(621 + t);
        for (int i = 0; i < 2; i++) {
            const f32 deg = out[i] + (60 - t) / 60.0f * nlSin(stg_deg_ang(36.0f * t)) * 10.0f;
            EXPECT_EQ(flap[i]->rot[1], stg_deg_ang(deg)) << i << " t " << t;
        }
    }
    for (int n : {681, 741}) {
        to(n);
        for (int i = 0; i < 2; i++)
            EXPECT_EQ(flap[i]->rot[1], stg_deg_ang(out[i])) << i << " " << n;
    }
    for (int m : {1, 50, 99}) {
        to(741 + m);
        for (int i = 0; i < 2; i++)
            EXPECT_EQ(flap[i]->rot[1], (stg_deg_ang(out[i]) + m * stg_deg_ang(back[i])) & 0xFFFF)
                << i << " m " << m;
    }
    to(841);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(flap[i]->rot[1], stg_deg_ang(40.0f)) << i;
        EXPECT_EQ(flap[i]->routine_no[0], 0) << i;
    }
}

// The carriage: t 0-299 once, then 180-299 over and over; y angle t + 90 degrees, x 2400 +
// 850 sin t, z -1000 + 850 cos t; its wheels turn 512 a frame.
TEST_F(Stg37, CarriageRunsItsArcAndRepeatsTheLastPart)
{
    place(build_stage(), 0x03);
    set03_06_set();
    Work* car = with_model(28).at(0);
    const auto wheels = with_model(29);
    ASSERT_EQ(wheels.size(), 2u);
    int moved = 0;
    for (int n : {1, 150, 300, 301, 420, 421, 500}) {
        frames(n - moved);
        moved = n;
        const int t = n <= 300 ? n - 1 : 180 + (n - 301) % 120;
        EXPECT_EQ(car->rot[1], stg_deg_ang(t + 90.0f)) << n;
        EXPECT_FLOAT_EQ(car->pos[0], 2400.0f + 850.0f * nlSin(stg_deg_ang((f32)t))) << n;
        EXPECT_FLOAT_EQ(car->pos[2], -1000.0f + 850.0f * nlCos(stg_deg_ang((f32)t))) << n;
        for (const Work* w : wheels) EXPECT_EQ(w->rot[0], (512 * n) & 0xFFFF) << n;
    }
}

// The lamp panel: pattern 7, 7, 0, 4, 2, 1, 4, 2, 1, 0, 7, 7, 0, 7, 7, 0, 4, 6, 7, 0, ten
// frames each; lamp i shows 31 + i while bit 2 - i of the pattern is set, else 34 + i.
TEST_F(Stg37, PanelLampsFollowTheirPattern)
{
    static const int pattern[20] = {7, 7, 0, 4, 2, 1, 4, 2, 1, 0, 7, 7, 0, 7, 7, 0, 4, 6, 7, 0};
    place(build_stage(), 0x03);
    set03_07_set();
    std::vector<Work*> lamp(3, nullptr);
    for (Work* w : list5())
        if (w->disp_flags == 0x800) lamp[w->param] = w;
    for (int n = 1; n <= 420; n++) {
        frames(1);
        const int p = pattern[((n - 1) / 10) % 20];
        for (int i = 0; i < 3; i++) {
            ASSERT_NE(lamp[i], nullptr);
            EXPECT_EQ(model_no(lamp[i]), (p >> (2 - i) & 1) ? 31 + i : 34 + i) << n << " " << i;
        }
    }
}

TEST_F(Stg37, PendulumColoursSwingWidestOnStage03)
{
    for (u8 stage : {0x03, 0x0C}) {
        place(build_stage(), stage);
        set03_04_set();
        f32 lo = 2, hi = -1;
        for (int t = 0; t < 1080; t++) {
            frames(1);
            for (Work* w : list5())
                for (f32 c : w->fade_col) {
                    lo = std::min(lo, c);
                    hi = std::max(hi, c);
                }
        }
        const f32 amp = stage == 0x03 ? 0.5f : 0.1f;
        EXPECT_NEAR(lo, 0.5f - amp, 0.01f) << stage;
        EXPECT_NEAR(hi, 0.5f + amp, 0.01f) << stage;
    }
}

// The two bending props: design 03's sways its vertices above y 10, design 06's banner
// those below y -10, by x += y y sin(phase + 30 i) 0.0002 with the phase 4 a frame.
TEST_F(Stg37, PropsBendTheirUpperOrLowerVertices)
{
    struct Case {
        u8 stage;
        StageFn* make;
        u32 shown, rest;
        bool upper; // y above 10, else below -10
    } cases[] = {{0x03, set03_02_set, 7, 8, true}, {0x06, set06_04_set, 21, 22, false}};
    for (const Case& c : cases) {
        place(build_stage(), c.stage);
        c.make();
        int moved = 0;
        for (int n : {1, 45, 89, 90, 91}) {
            frames(n - moved);
            moved = n;
            const int phase = (4 * n) % 360;
            for (u32 j = 0; j < GRID * GRID; j++) {
                const ModelVtx v = grid_vtx(c.rest, j);
                const bool bends = c.upper ? v.y > 10.0f : v.y < -10.0f;
                const f32 x =
                    bends
                        ? v.x + v.y * v.y * nlSin(stg_deg_ang((f32)(phase + 30 * (s32)j))) * 0.0002f
                        : v.x;
                EXPECT_FLOAT_EQ(vtx(c.shown, j, 0), x) << (int)c.stage << " n " << n << " j " << j;
                EXPECT_EQ(vtx(c.shown, j, 1), v.y) << (int)c.stage << " j " << j;
            }
        }
        EXPECT_TRUE(model_as_built(c.rest)) << (int)c.stage;
    }
}

// The wheel's twelve lamps: the colours of their table on stage 0x03, on 0x0C each pale
// (red x 0.2 + 0.45, green x 0.2 + 0.55, blue x 0.2 + 0.6); they stand on a circle of 2730.
TEST_F(Stg37, WheelLampsTakeTheirColoursPaleOnStage0C)
{
    static const f32 col[12][3] = {
        {1, 0.5f, 0.75f}, {1, 0.9f, 0.6f}, {0.8f, 0.6f, 1},  {1, 0.6f, 0.6f},
        {1, 0.85f, 0.6f}, {1, 0.6f, 1},    {1, 0.5f, 0.85f}, {1, 0.6f, 0.6f},
        {1, 1, 0.6f},     {1, 0.9f, 0.6f}, {1, 0.85f, 0.6f}, {1, 0.6f, 0.6f},
    };
    for (u8 stage : {0x03, 0x0C}) {
        place(build_stage(), stage);
        set03_03_set();
        const auto lamps = with_model(10);
        ASSERT_EQ(lamps.size(), 12u);
        for (const Work* w : lamps) {
            const int i = w->param;
            const f32* c = col[i];
            const f32 want[3] = {stage == 0x03 ? c[0] : c[0] * 0.2f + 0.45f,
                                 stage == 0x03 ? c[1] : c[1] * 0.2f + 0.55f,
                                 stage == 0x03 ? c[2] : c[2] * 0.2f + 0.6f};
            for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(w->fade_col[k], want[k]) << i << " " << k;
            EXPECT_NEAR(w->pos[1], 2730.0f * std::cos(30.0f * i * (f32)M_PI / 180.0f), 0.5f) << i;
            EXPECT_NEAR(w->pos[2], 2730.0f * std::sin(30.0f * i * (f32)M_PI / 180.0f), 0.5f) << i;
        }
    }
}

// Pendulum i in its n-th frame: swing counter t = (n - 1) mod 720, colour counter k =
// (270 i + n - 1) mod 1080; x angle 20 sin(0.5 t + 90 i), z angle 60 cos(0.5 t + 90 i)
// degrees; fade A sin(k / 3), A sin(k / 2), A sin(k) + 0.5 with A 0.5 on stage 0x03.
TEST_F(Stg37, PendulumsSwingAndCycleFromTheirOwnPhases)
{
    place(build_stage(), 0x03);
    set03_04_set();
    std::vector<Work*> pend;
    for (u32 i = 0; i < 4; i++) pend.push_back(with_model(22 + i).at(0));
    int moved = 0;
    for (int n : {1, 2, 300, 721, 811, 1081}) {
        frames(n - moved);
        moved = n;
        for (int i = 0; i < 4; i++) {
            const Work* w = pend[i];
            const int t = (n - 1) % 720, k = (270 * i + n - 1) % 1080;
            const f32 ph = 0.5f * t + 90.0f * i;
            EXPECT_EQ(w->rot[0], stg_deg_ang(20.0f * nlSin(stg_deg_ang(ph)))) << i << " " << n;
            EXPECT_EQ(w->rot[2], stg_deg_ang(60.0f * nlCos(stg_deg_ang(ph)))) << i << " " << n;
            EXPECT_FLOAT_EQ(w->fade_col[0], 0.5f * nlSin(stg_deg_ang(k / 3.0f)) + 0.5f)
                << i << " " << n;
            EXPECT_FLOAT_EQ(w->fade_col[1], 0.5f * nlSin(stg_deg_ang(k / 2.0f)) + 0.5f)
                << i << " " << n;
            EXPECT_FLOAT_EQ(w->fade_col[2], 0.5f * nlSin(stg_deg_ang((f32)k)) + 0.5f)
                << i << " " << n;
        }
    }
}

// ---- design 04 --------------------------------------------------------------------------

TEST_F(Stg37, LandingsDropAndSplash)
{
    place(build_stage(), 0x04);
    set04_04_set();
    const size_t base = list5().size();
    for (int landing = 0; landing < 3; landing++) {
        vs_sys_work.land_flag = 1;
        frames(1);
        frames(2);
    }
    EXPECT_EQ(list5().size(), base + 9);
    size_t splashes = 0, most = 0;
    for (int t = 0; t < 400; t++) {
        frames(1);
        for (Work* w : list5()) {
            const s32 m = model_no(w);
            if (w->timer == 1 && (m == 10 || m == 17 || m == 24)) splashes++;
        }
        most = std::max(most, list5().size());
    }
    EXPECT_EQ(splashes, 9u); // one splash each, starting on its table's first model
    EXPECT_EQ(list5().size(), base) << "every drop and splash frees itself";
}

TEST_F(Stg37, VesselStopsAfterItsFourSegments)
{
    place(build_stage(), 0x04);
    set04_02_set();
    Work* ship = with_model(4)[0];
    Work* part = with_model(32)[0];
    frames(400);
    EXPECT_EQ(part->routine_no[0], 1) << "the part starts shearing when segment 2 ends";
    frames(400);
    EXPECT_EQ(ship->routine_no[0], 1);
    f32 at[3];
    memcpy(at, ship->pos, 12);
    const s32 roll = ship->rot[2];
    frames(1000);
    EXPECT_EQ(memcmp(at, ship->pos, 12), 0);
    EXPECT_EQ(ship->rot[2], roll);
    EXPECT_EQ(part->routine_no[0], 2);
    // The sheared part keeps its last shape: x - 399/400 y 0.2.
    for (u32 j = 0; j < GRID * GRID; j++) {
        const ModelVtx v = grid_vtx(33, j);
        EXPECT_FLOAT_EQ(vtx(32, j, 0), v.x - 399.0f / 400.0f * v.y * 0.2f) << j;
    }
}

TEST_F(Stg37, FlowingSurfacePeriods)
{
    for (u8 stage : {0x04, 0x0D}) {
        place(build_stage(), stage);
        set04_01_set();
        const int period = stage == 0x04 ? 100 : 500;
        const f32 step = stage == 0x04 ? 0.01f : 0.002f;
        frames(period - 1);
        EXPECT_FLOAT_EQ(vtx_v(2, 5), grid_vtx(3, 5).v + (period - 1) * step);
        frames(1);
        EXPECT_FLOAT_EQ(vtx_v(2, 5), grid_vtx(3, 5).v) << stage;
    }
}

// A landing's three drops: drop i (model 9, 16, 23) starts at its row with x + 0-329,
// falls by acc n (n - 1) / 2 after n frames, splashes (models b, b + 1, b + 2 ... for 3, 3,
// 6, 4, 3, 3 frames) where it first reaches -85 and goes where it first reaches its floor.
TEST_F(Stg37, DropsFallAtTheirRatesAndSplashAtMinus85)
{
    struct Row {
        int model;
        f32 x0, y0, acc, floor;
        int splash; // the splash's first model
    } rows[] = {{9, -1420, 2130, -1.0f, -370, 10},
                {16, -1360, 1920, -0.7f, -150, 17},
                {23, -1500, 1800, -0.5f, -360, 24}};
    place(build_stage(), 0x04);
    set04_04_set();
    std::set<int> xs[3];
    for (int landing = 0; landing < 12; landing++) {
        vs_sys_work.land_flag = 1;
        frames(1);
        for (int i = 0; i < 3; i++)
            for (Work* w : with_model(rows[i].model))
                if (w->pos[1] == rows[i].y0) xs[i].insert((int)(w->pos[0] - rows[i].x0));
        frames(200);
    }
    for (int i = 0; i < 3; i++) {
        ASSERT_FALSE(xs[i].empty());
        EXPECT_GE(*xs[i].begin(), 0) << i;
        EXPECT_LE(*xs[i].rbegin(), 329) << i;
        EXPECT_GT(xs[i].size(), 6u) << i;
    }
    static const int runs[6] = {3, 3, 6, 4, 3, 3};
    for (int i = 0; i < 3; i++) {
        const Row& r = rows[i];
        int splash_at = 1, gone_at = 1;
        while (r.y0 + r.acc * splash_at * (splash_at - 1) / 2.0f > -85.0f) splash_at++;
        while (r.y0 + r.acc * gone_at * (gone_at - 1) / 2.0f > r.floor) gone_at++;
        place(build_stage(), 0x04);
        set04_04_set();
        vs_sys_work.land_flag = 1;
        frames(1); // the drops are made and fall once
        Work* drop = with_model(r.model).at(0);
        frames(splash_at - 2);
        EXPECT_TRUE(with_model(r.splash).empty()) << i;
        frames(1);
        const auto sp = with_model(r.splash);
        ASSERT_EQ(sp.size(), 1u) << i;
        EXPECT_EQ(sp[0]->pos[1], drop->pos[1]) << i;
        Work* splash = sp[0];
        std::vector<int> models = {model_no(splash)};
        for (int f = splash_at + 1; f <= std::max(gone_at, splash_at + 22); f++) {
            const bool drop_alive = !with_model(r.model).empty();
            EXPECT_EQ(drop_alive, f - 1 < gone_at) << i << " frame " << f;
            frames(1);
            bool alive = false;
            for (Work* w : list5()) alive = alive || w == splash;
            if (alive && (int)models.size() < 22) models.push_back(model_no(splash));
        }
        std::vector<int> want;
        for (int m = 0; m < 6; m++) want.insert(want.end(), runs[m], r.splash + m);
        want.resize(21); // the 22nd is set in the frame it goes
        EXPECT_EQ(models, want) << i;
        bool alive = false;
        for (Work* w : list5()) alive = alive || w == splash;
        EXPECT_FALSE(alive) << i;
    }
}

// The three-frame model: 5, 6, 7 for five frames each, round and round.
TEST_F(Stg37, AnimatedModelPlaysFiveFramesEach)
{
    place(build_stage(), 0x04);
    set04_03_set();
    Work* w = list5().at(0);
    for (int n = 1; n <= 45; n++) {
        frames(1);
        EXPECT_EQ(model_no(w), 5 + ((n - 1) % 15) / 5) << n;
    }
}

// The looping travellers: 04_05 runs segments 1 and 2 (6000 frames a lap), 04_07 segment 1
// (a straight run at x 6000 to -6000 over 6000 frames); blends of the keys at their starts.
TEST_F(Stg37, TravellersLoopTheirSegments)
{
    place(build_stage(), 0x04);
    set04_05_set();
    set04_07_set();
    Work* a = with_model(8).at(0);
    Work* b = with_model(36).at(0);
    struct Row {
        int frame;
        f32 ax, az, bx;
    } rows[] = {
        {1, 0.5f * 13000 + 0.5f * 5800, 0.5f * 5765 + 0.5f * 510, 6000},
        {3001, 0.5f * 5800 + 0.5f * -1400, 0.5f * 510 + 0.5f * -4745,
         0.125f * 12000 - 0.125f * 12000},
        {6001, 0.5f * 13000 + 0.5f * 5800, 0.5f * 5765 + 0.5f * 510, 6000},
        {9001, 0.5f * 5800 + 0.5f * -1400, 0.5f * 510 + 0.5f * -4745, 0},
    };
    int moved = 0;
    for (const Row& r : rows) {
        frames(r.frame - moved);
        moved = r.frame;
        EXPECT_NEAR(a->pos[0], r.ax, 0.01f) << r.frame;
        EXPECT_EQ(a->pos[1], -103.0f) << r.frame;
        EXPECT_NEAR(a->pos[2], r.az, 0.01f) << r.frame;
        EXPECT_NEAR(b->pos[0], r.bx, 0.01f) << r.frame;
        EXPECT_EQ(b->pos[2], -9240.0f) << r.frame;
    }
}

// The flowing surfaces that follow a fixed clock: the traveller's child (30 on 31, 0.01 over
// 100 frames), the second surface (34 on 35, 0.001 over 1000) and design 05's four layers
// (9 + 2i on 10 + 2i, 0.001 over 1000 from 180 - 60 i, their fade 0.25 sin(3.6 timer) + 0.25).
TEST_F(Stg37, FlowSurfacesShiftTheirVOnTheirClocks)
{
    struct Case {
        u8 stage;
        StageFn* make;
        u32 shown, rest;
        f32 step;
        int period, start;
        bool pulse;
    } cases[] = {
        {0x04, set04_05_set, 30, 31, 0.01f, 100, 0, false},
        {0x04, set04_06_set, 34, 35, 0.001f, 1000, 0, false},
        {0x05, set05_03_set, 9, 10, 0.001f, 1000, 180, true},
        {0x05, set05_03_set, 11, 12, 0.001f, 1000, 120, true},
        {0x05, set05_03_set, 15, 16, 0.001f, 1000, 0, true},
    };
    for (const Case& c : cases) {
        place(build_stage(), c.stage);
        c.make();
        Work* w = with_model((s32)c.shown).at(0);
        int moved = 0;
        for (int n : {1, 50, 99, 100, 250, 819, 820, 1001}) {
            frames(n - moved);
            moved = n;
            const int timer = (c.start + n) % c.period;
            EXPECT_NEAR(vtx_v(c.shown, 5), grid_vtx(c.rest, 5).v + timer * c.step, 1e-5)
                << c.shown << " n " << n;
            if (c.pulse) {
                EXPECT_FLOAT_EQ(w->fade_col[0], 0.25f * nlSin(stg_deg_ang(timer * 3.6f)) + 0.25f)
                    << c.shown << " n " << n;
            }
        }
    }
}

// ---- design 05 --------------------------------------------------------------------------

TEST_F(Stg37, DropsLeaveRingsAtTheSurface)
{
    place(build_stage(), 0x05);
    for (int i = 0; i < 3; i++) set05_01_set();
    int rings = 0;
    for (int t = 0; t < 300; t++) {
        frames(1);
        for (Work* w : with_model(5))
            if (w->routine_no[0] == 1 && w->timer == 0) {
                rings++;
                EXPECT_FLOAT_EQ(w->pos[1], -63.6f);
            }
    }
    EXPECT_GE(rings, 6); // each drop falls about 1040 units in 45 frames, again and again
    // A ring widens by 0.1 a frame and goes after 120.
    for (Work* w : with_model(5)) EXPECT_NEAR(w->scale[0], 1.0f + 0.1f * w->timer, 1e-3f);
}

// A drop's ring lives 120 frames, widening by 0.1 a frame in x and z.
TEST_F(Stg37, RingsLiveOneHundredTwentyFrames)
{
    place(build_stage(), 0x05);
    set05_01_set();
    Work* ring = nullptr;
    for (int f = 0; f < 100 && !ring; f++) {
        frames(1);
        if (!with_model(5).empty()) ring = with_model(5)[0];
    }
    ASSERT_NE(ring, nullptr);
    auto alive = [&] {
        for (Work* w : with_model(5))
            if (w == ring) return true;
        return false;
    };
    int life = 0;
    while (alive() && life < 200) {
        frames(1);
        life++;
    }
    EXPECT_EQ(life, 120); // its first frame (with the drop's) set the life
}

// The landing flash: from the frame after a landing, 0.5 sin(-90 + 2 (n - 1)) + 0.5 for 180
// frames (0 up to 1 and back), then it keeps its last value until the next landing.
TEST_F(Stg37, LandingFlashRisesAndFallsOverOneHundredEightyFrames)
{
    place(build_stage(), 0x05);
    set05_04_set();
    Work* w = with_model(17).at(0);
    frames(10);
    EXPECT_EQ(w->fade_col[0], 0.0f);
    vs_sys_work.land_flag = 1;
    frames(1);
    int moved = 0;
    for (int n : {1, 46, 91, 135, 180}) {
        frames(n - moved);
        moved = n;
        EXPECT_FLOAT_EQ(w->fade_col[0], 0.5f * nlSin(stg_deg_ang(-90.0f + 2 * (n - 1))) + 0.5f)
            << n;
    }
    const f32 last = w->fade_col[0];
    frames(100);
    EXPECT_EQ(w->fade_col[0], last);
    vs_sys_work.land_flag = 1;
    frames(2);
    EXPECT_FLOAT_EQ(w->fade_col[0], 0.0f);
}

// The fliers' wings: model 18 + (0 eight times, 1 twice, 2 eight times)[g mod 18], g the
// game task's 8-bit frame counter as it moves.
TEST_F(Stg37, FliersBeatTheirWingsByTheGameFrame)
{
    static const int wing[18] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
    place(build_stage(), 0x05);
    set05_05_set();
    Sys->game_frame = 200;
    for (int n = 0; n < 120; n++) {
        const u8 g = Sys->game_frame;
        frames(1);
        for (Work* w : list5()) EXPECT_EQ(model_no(w), 18 + wing[g % 18]) << (int)g;
    }
}

TEST_F(Stg37, FliersLapIn950FramesOutAndBack)
{
    place(build_stage(), 0x05);
    set05_05_set();
    Work* fl = list5()[0];
    frames(1);
    EXPECT_FLOAT_EQ(fl->pos[0], 0.5f * 200.0f + 0.5f * -12.0f);
    std::vector<std::array<f32, 3>> lap;
    for (int t = 0; t < 950; t++) {
        lap.push_back({fl->pos[0], fl->pos[1], fl->pos[2]});
        frames(1);
    }
    EXPECT_FLOAT_EQ(fl->pos[0], lap[0][0]);
    EXPECT_FLOAT_EQ(fl->pos[2], lap[0][2]);
    // Out and back along the same line: frame n of the lap mirrors frame 950 - n.
    for (int n = 1; n < 950; n += 97) EXPECT_NEAR(lap[n][0], lap[950 - n][0], 0.01f) << n;
}

// ---- design 06 --------------------------------------------------------------------------

// Design 06's machine parts in frame n: wheel i's counter n mod 1439 at 0.5 or 0.25 degrees
// a step; the rockers 45 sin(180 i + 2 n), their arms 20 sin(3 n), the nodding part
// 45 sin(n) - 90 degrees (phases in degrees, mod 360).
TEST_F(Stg37, MachinePartsTurnRockAndNod)
{
    place(build_stage(), 0x06);
    set06_00_set();
    Work* wheel[2] = {with_model(1).at(0), with_model(2).at(0)};
    const auto rockers = with_model(3);
    const auto arms = with_model(7);
    ASSERT_EQ(rockers.size(), 2u);
    ASSERT_EQ(arms.size(), 2u);
    Work* nod = with_model(6).at(0);
    int moved = 0;
    for (int n : {1, 90, 179, 180, 181, 500, 1438, 1439, 1500}) {
        frames(n - moved);
        moved = n;
        const int c = n % 1439;
        EXPECT_EQ(wheel[0]->rot[0], stg_deg_ang(c * 0.5f)) << n;
        EXPECT_EQ(wheel[1]->rot[0], stg_deg_ang(c * 0.25f)) << n;
        for (const Work* r : rockers) {
            const int ph = (180 * r->param + 2 * n) % 360;
            EXPECT_EQ(r->rot[0], stg_deg_ang(45.0f * nlSin(stg_deg_ang((f32)ph)))) << n;
        }
        for (const Work* a : arms)
            EXPECT_EQ(a->rot[0], stg_deg_ang(20.0f * nlSin(stg_deg_ang((f32)((3 * n) % 360)))))
                << n;
        EXPECT_EQ(nod->rot[0], stg_deg_ang(45.0f * nlSin(stg_deg_ang((f32)(n % 360))) - 90.0f))
            << n;
    }
}

TEST_F(Stg37, ClockHandsShowTheConsoleClock)
{
    struct Case {
        long long at; // seconds since 1970, UTC
        int hour, minute;
    } cases[] = {{0, 0, 0},
                 {3 * 3600 + 30 * 60, 3, 30},
                 {12 * 3600 + 59 * 60 + 59, 12, 59},
                 {23 * 3600 + 59 * 60, 23, 59},
                 {1700000000, 22, 13}};
    place(build_stage(), 0x06);
    set06_02_set();
    Work* minute = with_model(9)[0];
    Work* hour = with_model(10)[0];
    for (const Case& c : cases) {
        setenv("ZELT_CLOCK", std::to_string(c.at).c_str(), 1);
        nla_reset(); // the host reads the fixed clock once
        frames(1);
        EXPECT_EQ(minute->rot[0], stg_deg_ang(c.minute * 6.0f)) << c.at;
        EXPECT_EQ(hour->rot[0], stg_deg_ang((f32)(((c.hour % 12) * 60 + c.minute) / 2))) << c.at;
    }
}

TEST_F(Stg37, WallBreaksOnceOnTheDecisiveBlow)
{
    struct Case {
        const char* what;
        u8 ko0, ko1;
        f32 dx; // the fighter's x from the right limit
        u8 heavy0;
        bool wall;
        bool breaks;
    } cases[] = {
        {"no side at 3", 2, 2, 0, 1, true, false},
        {"side 1 at 3, at the limit", 0, 3, 0, 1, true, true},
        {"side 0 at 3, 50 past", 3, 0, 50, 1, true, true},
        {"50 short", 3, 0, -50, 1, true, true},
        {"51 short", 3, 0, -51, 1, true, false},
        {"no wall flag", 3, 0, 0, 1, false, false},
        {"side 1's fighter tested", 3, 0, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        place(build_stage(), 0x06);
        set06_04_set();
        Work* wall = with_model(4)[0];
        Work* banner = with_model(21)[0];
        scr_work.limit_right = 800.0f;
        PlayerWork* p0 = vs_sys_work.team[0];
        PlayerWork* p1 = vs_sys_work.team[3];
        p0->stage_end_flag = c.heavy0; // the heavy-blow flag
        // The tested fighter stands at the limit, the other far from it.
        (c.heavy0 ? p0 : p1)->pos[0] = 800.0f + c.dx;
        (c.heavy0 ? p1 : p0)->pos[0] = -2000.0f;
        vs_sys_work.ko_cnt[0] = c.ko0;
        vs_sys_work.ko_cnt[1] = c.ko1;
        frames(5);
        vs_sys_work.wall_flag = c.wall ? 1 : 0;
        frames(1);
        EXPECT_EQ(wall->routine_no[0], c.breaks ? 1 : 0) << c.what;
        EXPECT_EQ(model_no(wall), c.breaks ? 8 : 4) << c.what;
        EXPECT_EQ(banner->disp_on, c.breaks ? 0 : 1) << c.what;
        size_t pieces = 0;
        for (u32 a = 0; a < 9; a++) pieces += with_model(12 + a).size();
        EXPECT_EQ(pieces, c.breaks ? 9u : 0u) << c.what;
        if (!c.breaks) continue;
        // Once only: a second blow makes no more pieces.
        vs_sys_work.wall_flag = 1;
        frames(1);
        pieces = 0;
        for (u32 a = 0; a < 9; a++) pieces += with_model(12 + a).size();
        EXPECT_EQ(pieces, 9u);
    }
}

TEST_F(Stg37, WallPiecesComeToRest)
{
    static const f32 to[9][3] = {
        {945, 36, -960},   {846, 22, -794},   {1084, 36, -730},
        {1152, 22, -561},  {964, -125, -667}, {1524, 318, -951},
        {1524, 395, -931}, {0, 0, 0},         {1405, 498, -897},
    };
    place(build_stage(), 0x06);
    set06_04_set();
    scr_work.limit_right = 0.0f;
    vs_sys_work.team[0]->stage_end_flag = 1;
    vs_sys_work.team[0]->pos[0] = 0.0f;
    vs_sys_work.ko_cnt[1] = 3;
    vs_sys_work.wall_flag = 1;
    scr_work.quake_no = 0;
    frames(1);
    frames(6 * 8 + 50 + 1);
    EXPECT_EQ(scr_work.quake_no, 3) << "the last piece shakes the camera hardest";
    frames(40);
    for (u32 a = 0; a < 9; a++) {
        Work* w = with_model(12 + a)[0];
        EXPECT_EQ(w->routine_no[0], 3) << a;
        if (a >= 4) // pieces 4-8 shake about their end and stop there
            for (int c = 0; c < 3; c++) EXPECT_FLOAT_EQ(w->pos[c], to[a][c]) << a;
        else
            EXPECT_GE(w->pos[1], to[a][1]) << a;
    }
}

// The wall's pieces frame by frame: piece a waits 6a frames, flies 50 (x and z evenly, y
// falling at (end y - start y) x 2 / 2500 a frame per frame), stops exactly at its end; then
// pieces 0-3 bounce on their end height (y speed x -0.12, x and z x 0.8) and 4-8 shake by
// 2 and 4; pieces 6, 7, 8 quake the camera 1, 2, 3 as they land, 7 and 8 with big dust.
TEST_F(Stg37, WallPiecesFlyLandAndSettleInTurn)
{
    static const f32 from[9][3] = {
        {1299, 1066, -950}, {1305, 1012, -892}, {1332, 955, -839},
        {1363, 898, -789},  {1524, 785, -951},  {1524, 785, -951},
        {1524, 785, -951},  {1524, 785, -951},  {1524, 785, -951},
    };
    static const f32 to[9][3] = {
        {945, 36, -960},   {846, 22, -794},   {1084, 36, -730},
        {1152, 22, -561},  {964, -125, -667}, {1524, 318, -951},
        {1524, 395, -931}, {0, 0, 0},         {1405, 498, -897},
    };
    static const f32 dust[2][3] = {{1191, 26, -338}, {782, 36, -650}};
    auto puffs_at = [&](const f32* p) {
        int n = 0;
        for (Work* w : list5())
            if (w->pos[1] == p[1] && w->disp_flags != 0x80F) n++;
        return n;
    };
    for (int a = 0; a < 9; a++) {
        place(build_stage(), 0x06);
        set06_04_set();
        scr_work.limit_right = 0.0f;
        vs_sys_work.team[0]->stage_end_flag = 1;
        vs_sys_work.team[0]->pos[0] = 0.0f;
        vs_sys_work.ko_cnt[1] = 3;
        vs_sys_work.wall_flag = 1;
        scr_work.quake_no = 0;
        frames(1); // broken: the pieces are made and start their wait
        Work* w = with_model(12 + a).at(0);
        const f32 acc = (to[a][1] - from[a][1]) * 2.0f / 2500.0f;
        frames(6 * a);
        for (int c = 0; c < 3; c++) EXPECT_EQ(w->pos[c], from[a][c]) << a;
        frames(1);
        EXPECT_FLOAT_EQ(w->pos[0], from[a][0] + (to[a][0] - from[a][0]) / 50.0f) << a;
        EXPECT_EQ(w->pos[1], from[a][1]) << a;
        EXPECT_FLOAT_EQ(w->spd[1], acc) << a;
        frames(48);
        EXPECT_EQ(scr_work.quake_no, a > 6 ? a - 6 : 0) << a; // the earlier pieces' quakes
        if (a >= 7) {
            EXPECT_EQ(puffs_at(dust[a - 7]), 0) << a;
        }
        frames(1); // the 50th: at the end exactly
        for (int c = 0; c < 3; c++) EXPECT_EQ(w->pos[c], to[a][c]) << a << " " << c;
        EXPECT_EQ(scr_work.quake_no, a >= 6 ? a - 5 : 0) << a;
        if (a >= 7) {
            EXPECT_EQ(puffs_at(dust[a - 7]), 6) << a;
        }
        const f32 vx = w->spd[0], vy = w->spd[1];
        frames(1);
        if (a < 4) {
            EXPECT_EQ(w->pos[1], to[a][1]) << a;
            EXPECT_FLOAT_EQ(w->spd[1], -0.12f * (vy + acc)) << a;
            EXPECT_FLOAT_EQ(w->spd[0], 0.8f * vx) << a;
        } else {
            EXPECT_EQ(w->pos[0], to[a][0] + 2.0f) << a;
            EXPECT_EQ(w->pos[1], to[a][1] + 4.0f) << a;
            frames(1);
            EXPECT_EQ(w->pos[0], to[a][0]) << a;
            EXPECT_EQ(w->pos[1], to[a][1]) << a;
            frames(30);
            EXPECT_EQ(w->pos[0], to[a][0]) << a;
            EXPECT_EQ(w->routine_no[0], 3) << a;
        }
    }
}

TEST_F(Stg37, FlierCrossesOnceWithItsRider)
{
    place(build_stage(), 0x06);
    set06_01_set();
    EXPECT_EQ(list5().size(), 2u);
    Work* fl = list5()[0];
    frames(1);
    EXPECT_FLOAT_EQ(fl->pos[0], -6000.0f);
    frames(5999);
    EXPECT_EQ(list5().size(), 2u);
    EXPECT_NEAR(fl->pos[0], 2675.0f, 2.0f);
    frames(1);
    EXPECT_EQ(list5().size(), 0u) << "the flier and its rider go in the same frame";
}

// ---- design 07 --------------------------------------------------------------------------

// The viewpoint's pose at P with the angles A (degrees): its turns about z, y, x, then P.
NlMatrix pose(const f32* p, f32 ax, f32 ay, f32 az)
{
    NlMatrix m;
    nlPushMatrix(nullptr);
    nlUnitMatrix();
    nlTranslateV(p);
    nlRotateAX(stg_deg_ang(ax));
    nlRotateAY(stg_deg_ang(ay));
    nlRotateAZ(stg_deg_ang(az));
    nlGetMatrix(&m);
    nlPopMatrix(1);
    return m;
}

// The viewpoint's place from the frame's matrix (a turn and a move: its inverse's move).
std::array<f32, 3> place_of(const NlMatrix& m)
{
    std::array<f32, 3> p;
    for (int j = 0; j < 3; j++)
        p[j] = -(m.m[3][0] * m.m[j][0] + m.m[3][1] * m.m[j][1] + m.m[3][2] * m.m[j][2]);
    return p;
}

TEST_F(Stg37, PathFrameUndoesTheViewpointPose)
{
    place(build_stage(), 0x07);
    set07_00_set();
    Work* frame_obj = list5()[0];
    std::vector<Work*> parts;
    for (s32 i = 1; i <= 8; i++) parts.push_back(with_model(i)[0]);
    // At the start of segment k the pose is the mean of keys k - 1 and k (the given rows).
    struct Row {
        int frame;
        f32 p[3], ax, ay, az;
    } rows[] = {
        {1, {-117.014f, 0, -1748.27f}, 0, 3.10345f, 1.5f},
        {201, {-447.687f, 0, -5161.775f}, 0, 9.901f, 0.45f},
        {11801, {126.6955f, 0, 1374.562f}, 0, 359.29655f, -1.25f},
        {12001, {-117.014f, 0, -1748.27f}, 0, 3.10345f, 1.5f},
    };
    std::array<f32, 3> last = {};
    std::vector<f32> step(12401, 0.0f); // the viewpoint's move into each frame
    size_t r = 0;
    for (int t = 1; t <= 12400; t++) {
        frames(1);
        if (r < std::size(rows) && rows[r].frame == t) {
            const Row& w = rows[r++];
            NlMatrix m;
            nl_mat_mul(&m, pose(w.p, w.ax, w.ay, w.az), frame_obj->matrix);
            for (int i = 0; i < 4; i++)
                for (int j = 0; j < 4; j++)
                    EXPECT_NEAR(m.m[i][j], i == j ? 1.0f : 0.0f, i == 3 ? 0.05f : 2e-4f)
                        << "frame " << t << " [" << i << "][" << j << "]";
        }
        if (t % 101 == 0) {
            for (Work* p : parts)
                ASSERT_EQ(memcmp(&p->matrix, &frame_obj->matrix, sizeof(NlMatrix)), 0) << t;
        }
        const std::array<f32, 3> at = place_of(frame_obj->matrix);
        if (t > 1) step[t] = std::hypot(at[0] - last[0], at[2] - last[2]);
        last = at;
    }
    EXPECT_EQ(r, std::size(rows));
    // No jump anywhere (the speed changes only where the keys' spacing in time does) and
    // none where the lap starts again: the last and first segments last 200 frames alike.
    EXPECT_LT(*std::max_element(step.begin(), step.end()), 80.0f);
    for (int t = 11995; t <= 12006; t++) EXPECT_NEAR(step[t], step[t - 1], 0.2f) << t;
}

TEST_F(Stg37, PathRunsTwiceAsFastOnStage10)
{
    place(build_stage(), 0x10);
    set07_00_set();
    Work* frame_obj = list5()[0];
    frames(1);
    f32 at[3];
    memcpy(at, frame_obj->pos, 12);
    frames(6000);
    for (int c = 0; c < 3; c++) EXPECT_NEAR(frame_obj->pos[c], at[c], 0.5f);
    EXPECT_EQ(frame_obj->timer2, 1);
}

TEST_F(Stg37, WavingShapesPackTheirColours)
{
    place(build_stage(), 0x07);
    set07_00_set();
    Work* frame_obj = list5()[0];
    for (int t = 0; t < 50; t++) {
        frames(1);
        for (u32 a = 0; a < 3; a++) {
            Work* w = with_model(9 + 2 * a)[0];
            EXPECT_FLOAT_EQ(w->pos[0], (a == 0   ? -9321.09f
                                        : a == 1 ? -10.978f
                                                 : 6646.79f) -
                                           nlSin(frame_obj->rot[1]) * 16000.0f);
            for (u32 j = 0; j < GRID * GRID; j += 5) {
                const u32 col = word(9 + 2 * a, VTX_WORD + 8 * j + 4);
                auto ch = [&](s32 ph) {
                    return (u32)(s32)(64.0f * nlSin(ph + 2048 * ((s32)j + 1)) + 96.0f);
                };
                const u32 want = ch(w->lw[1]) << 16 | ch(w->lw[2]) << 8 | ch(w->lw[3]);
                ASSERT_EQ(col, want) << a << " " << j;
                for (int s = 0; s < 24; s += 8) {
                    ASSERT_GE((col >> s) & 0xFF, 32u);
                    ASSERT_LE((col >> s) & 0xFF, 160u);
                }
                // The normal's other words come from the rest model.
                EXPECT_EQ(word(9 + 2 * a, VTX_WORD + 8 * j + 3),
                          word(10 + 2 * a, VTX_WORD + 8 * j + 3));
            }
        }
    }
}

// Waving shape a in frame n: timer (60a + n (a + 1)) mod 1440, counter (60a + n) mod 360,
// colour phases 4096a + 256n, 12288a + 128n, 20480a + 64n; vertex i's x moves by amp(a) x
// (0.5 sin counter + 1) x sin(30 i + timer / 4) x 2000.
TEST_F(Stg37, WavingShapesSwayFromTheirPhases)
{
    static const f32 amp[3] = {1.0f, 0.75f, 0.5f};
    place(build_stage(), 0x07);
    set07_00_set();
    int moved = 0;
    for (int n : {1, 100, 700, 1500}) {
        frames(n - moved);
        moved = n;
        for (int a = 0; a < 3; a++) {
            const int timer = (60 * a + n * (a + 1)) % 1440, counter = (60 * a + n) % 360;
            const f32 swing = amp[a] * (0.5f * nlSin(stg_deg_ang((f32)counter)) + 1.0f);
            const s32 ph[3] = {4096 * a + 256 * n, 12288 * a + 128 * n, 20480 * a + 64 * n};
            for (u32 j : {0u, 5u, 15u}) {
                const f32 x = grid_vtx(10 + 2 * a, j).x +
                              swing * nlSin(stg_deg_ang((f32)(30 * (s32)j + timer / 4))) * 2000.0f;
                EXPECT_NEAR(vtx(9 + 2 * a, j, 0), x, 0.05f) << a << " n " << n << " j " << j;
                auto ch = [&](s32 p) {
                    return (u32)(s32)(64.0f * nlSin(p + 2048 * ((s32)j + 1)) + 96.0f);
                };
                EXPECT_EQ(word(9 + 2 * a, VTX_WORD + 8 * j + 4),
                          ch(ph[0]) << 16 | ch(ph[1]) << 8 | ch(ph[2]))
                    << a << " n " << n << " j " << j;
            }
        }
    }
}

// The bobbing props: y = row y + amp sin(120 a + n - 1) in frame n; the flickering props of
// stage 0x10 act every second frame, stepping models 18-25 and jumping to one of their four
// spots (with its y angle) after 25.
TEST_F(Stg37, BobbingAndFlickeringProps)
{
    static const f32 y0[3] = {-114.4f, -138.4f, -16.8f}, amp[3] = {25, 20, 35};
    place(build_stage(), 0x07);
    set07_02_set();
    int moved = 0;
    for (int n : {1, 90, 361, 500}) {
        frames(n - moved);
        moved = n;
        for (int a = 0; a < 3; a++) {
            const Work* w = with_model(15 + a).at(0);
            EXPECT_FLOAT_EQ(w->pos[1],
                            y0[a] + amp[a] * nlSin(stg_deg_ang((f32)((120 * a + n - 1) % 360))))
                << a << " " << n;
        }
    }
    static const f32 spots[2][4][2] = {
        {{1480.82f, -604.619f}, {1211.96f, -696.109f}, {603, -889.999f}, {247, -889.999f}},
        {{-17.6f, -889.999f}, {-790, -852.513f}, {-1100, -725}, {-1341.06f, -581.746f}}};
    static const s32 yang[2][4] = {{62116, 62116, 0, 0}, {32768, 37482, 37482, 37482}};
    place(build_stage(), 0x10);
    set07_01_set();
    std::vector<Work*> props;
    for (Work* w : list5()) props.push_back(w);
    ASSERT_EQ(props.size(), 2u);
    int step = 0;
    std::set<int> seen[2];
    for (int f = 1; f <= 400; f++) {
        frames(1);
        if (f & 1) step = (step + 1) % 8;
        for (Work* w : props) {
            EXPECT_EQ(model_no(w), 18 + step) << f;
            int at = -1;
            for (int k = 0; k < 4; k++)
                if (w->pos[0] == spots[w->param][k][0] && w->pos[2] == spots[w->param][k][1])
                    at = k;
            ASSERT_GE(at, 0) << f;
            EXPECT_EQ(w->rot[1], yang[w->param][at]) << f;
            seen[w->param].insert(at);
        }
    }
    EXPECT_EQ(seen[0].size(), 4u);
    EXPECT_EQ(seen[1].size(), 4u);
}

// Every creator of the five designs on a file of 20 models (and so without most of them):
// the objects run on, drawing nothing where their model is missing, through landings and
// the decisive wall blow.
TEST_F(Stg37, ObjectsRunWithoutTheirModels)
{
    using Creator = StageFn*;
    static const Creator creators[] = {
        set03_00_set, set03_01_set, set03_02_set, set03_03_set, set03_04_set, set03_05_set,
        set03_06_set, set03_07_set, set03_09_set, set04_00_set, set04_01_set, set04_02_set,
        set04_03_set, set04_04_set, set04_05_set, set04_06_set, set04_07_set, set05_00_set,
        set05_01_set, set05_03_set, set05_04_set, set05_05_set, set05_06_set, set06_00_set,
        set06_01_set, set06_02_set, set06_04_set, set07_00_set, set07_01_set, set07_02_set,
    };
    for (u8 stage : {0x03, 0x04, 0x05, 0x06, 0x07}) {
        place(build_stage(0x26000, 0xFFFFFFFF, 20), stage);
        testing::internal::CaptureStderr();
        for (Creator c : creators) c();
        const size_t made = list5().size();
        vs_sys_work.ko_cnt[0] = 3;
        scr_work.limit_right = vs_sys_work.team[3]->pos[0];
        for (int t = 0; t < 1300; t++) {
            if (t % 97 == 0) vs_sys_work.land_flag = 1;
            if (t == 200) vs_sys_work.wall_flag = 1;
            frames(1);
        }
        testing::internal::GetCapturedStderr();
        EXPECT_GT(made, 60u) << stage;
        EXPECT_GT(list5().size(), 50u) << stage;
        for (Work* w : list5()) EXPECT_TRUE(!w->model || model_no(w) < 20) << stage;
        EXPECT_TRUE(guard_ok()) << stage;
    }
}

// On the toolkit's stage files, set up by stage number: each stage of the five designs runs
// its objects through a fight with landings and wall hits; the figure morphs model 1 only on
// its stages' good blocks, and every broken block leaves it as built.
TEST(Stg37Stages, RunOnTheToolkitFiles)
{
    for (u8 stage : {0x03, 0x04, 0x05, 0x06, 0x07, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}) {
        StageOpts opts;
        opts.stage = stage;
        ASSERT_TRUE(sh_start(opts));
        const size_t made = sh_record().count(5);
        EXPECT_GT(made, 0u) << (int)stage;
        for (int t = 0; t < 700; t++) sh_frame({-1, -1, t % 90 == 0, t % 150 == 0});
        EXPECT_GT(sh_record().count(5), 0u) << (int)stage;
    }
    struct Case {
        const char* what;
        bool morph;
        s32 n, bad_slot;
        bool morphs;
    } cases[] = {
        {"good block", true, -1, -1, true},
        {"no block", false, -1, -1, false},
        {"count 0x7FFFFFFF", true, 0x7FFFFFFF, -1, false},
        {"a slot past model 1", true, -1, 3, false},
        {"count 0", true, 0, -1, false},
    };
    for (u8 stage : {0x03, 0x0C})
        for (const Case& c : cases) {
            StageOpts opts;
            opts.stage = stage;
            opts.file.morph = c.morph;
            opts.file.morph_n = c.n;
            opts.file.bad_slot = c.bad_slot;
            testing::internal::CaptureStderr();
            ASSERT_TRUE(sh_start(opts));
            const u32 words = (u32)stage_model_words(1, opts.file.grid, opts.file.grid).size();
            const std::vector<u32> built(static_cast<const u32*>(sh_model(1)),
                                         static_cast<const u32*>(sh_model(1)) + words);
            sh_frames(30);
            const std::string log = testing::internal::GetCapturedStderr();
            const bool same = memcmp(sh_model(1), built.data(), 4 * built.size()) == 0;
            EXPECT_EQ(!same, c.morphs) << c.what << " on " << (int)stage;
            const bool logged = log.find("morph block") != std::string::npos;
            EXPECT_EQ(logged, !c.morphs && c.n != 0) << c.what << ": " << log;
        }
}

// Each stage of the five designs drawn as the fight draws it after 240 frames (a landing at
// frame 100, the console clock fixed), against its reviewed picture.
TEST(Stg37Stages, Pictures)
{
    const std::string dir = test_source_dir(__FILE__);
    for (u8 stage : {0x03, 0x04, 0x05, 0x06, 0x07, 0x0C, 0x0D, 0x0E, 0x0F, 0x10}) {
        StageOpts opts;
        opts.stage = stage;
        ASSERT_TRUE(sh_start(opts));
        sh_clock(1700000000); // 22:13 UTC
        for (int t = 0; t < 240; t++) sh_frame({-1, -1, t == 100, false});
        const std::vector<u32> pic = sh_picture();
        char name[32];
        snprintf(name, sizeof name, "/golden/stg37_%02x.png", stage);
        expect_golden(pic.data(), 640, 640, 480, dir + name);
    }
}

} // namespace
} // namespace home
