// Stage design 08 and the objects other stages borrow from its files: nothing moves at event
// level 0, the level-1 collapse (covers, parts, bursts, blocks, chips, the sinking glow, its
// lamps, the flow floors and the surface on list 8), the level-2 reactions that only follow a
// level-1 run, the boss breaking single blocks, the blocks' place seen from the camera, the
// flames' flares, the flickers' models, and the streak, layer, gliders, splash, rings and
// drifters of stages 0x09, 0x0D, 0x0E and 0x0F.
#include "game/ef_com.h"
#include "game/fade.h"
#include "game/scr.h"
#include "game/stage.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "tests/fixtures/stage_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace home {
namespace {

struct Stg08 : ::testing::Test {
    void SetUp() override { start(8); }
    // The stage set up by its number (stage 8 runs the six creators of design 08).
    static void start(u8 stage, const StageFileOpts& file = {})
    {
        StageOpts opts;
        opts.stage = stage;
        opts.file = file;
        ASSERT_TRUE(sh_start(opts));
    }
    // A stage with nothing on its lists but what the test makes.
    static void bare(u8 stage)
    {
        start(stage);
        work_list_kill(5);
        work_list_kill(8);
    }
    static void level(int l) { stage_work.level = l; }
    // Fight frames; each(i) looks at frame i after its moves.
    static void run(int frames = 1, const std::function<void(int)>& each = nullptr)
    {
        for (int i = 0; i < frames; i++) {
            sh_frame();
            if (each) each(i);
        }
    }
    static std::vector<Work*> objs(int list, const std::function<bool(const Work&)>& pick)
    {
        std::vector<Work*> v;
        for (Work* wk = work_top[list]; wk; wk = wk->next)
            if (pick(*wk)) v.push_back(wk);
        return v;
    }
    static int model_of(const Work& w) { return ef_model_no(EF_TBL_STG, w.model.get()); }
    static std::vector<Work*> with_model(int list, int lo, int hi, u32 flags)
    {
        return objs(list, [&](const Work& w) {
            const int m = model_of(w);
            return w.disp_flags == flags && m >= lo && m <= hi;
        });
    }
    static size_t covers() { return with_model(5, 34, 39, 0x801).size(); }
    static size_t parts() { return with_model(5, 50, 57, 0x801).size(); }
    static size_t blocks() { return with_model(5, 68, 71, 0x801).size(); }
    static size_t bursts() { return with_model(5, 58, 63, 0x801).size(); }
    static size_t pieces()
    {
        return with_model(5, 1, 4, 0x80B).size() + with_model(5, 42, 46, 0x80B).size();
    }
    static size_t chips() { return with_model(5, 28, 33, 0x807).size(); }
    static Work* glow()
    {
        auto v = with_model(5, 5, 5, 0x80B);
        if (v.empty()) v = with_model(5, 5, 5, 0x80B | DF_FADE);
        return v.empty() ? nullptr : v[0];
    }
    static std::vector<Work*> lamps() { return with_model(5, 86, 87, 0x821); }
    static Work* surface()
    {
        auto v = objs(8, [](const Work& w) { return w.disp_flags == 0xC01; });
        return v.empty() ? nullptr : v[0];
    }
    static size_t floors() { return with_model(5, 72, 76, 0x801).size(); }
    static Work* sign()
    {
        auto v = objs(5, [](const Work& w) { return w.disp_flags == 0xD09; });
        return v.empty() ? nullptr : v[0];
    }
    static Work* tint()
    {
        auto v = with_model(5, 0, 0, 0xC01);
        return v.empty() ? nullptr : v[0];
    }
};

// The full vertices of a toolkit grid model (one group of rows - 1 strips after the 24-byte
// model head and the 80-byte group head) as they stand in RAM: x, y, z, normal, u, v, the
// editing marks (bit 0 of x and v) taken off.
std::vector<std::array<f32, 8>> grid_vtx(const void* model, u32 rows)
{
    const u32* w = static_cast<const u32*>(model) + 6 + 20;
    std::vector<std::array<f32, 8>> out;
    for (u32 r = 0; r + 1 < rows; r++) {
        const u32 n = w[1];
        w += 2;
        for (u32 k = 0; k < n; k++, w += 8) {
            std::array<u32, 8> bits;
            std::copy(w, w + 8, bits.begin());
            bits[0] &= ~1u;
            bits[7] &= ~1u;
            std::array<f32, 8> f;
            memcpy(f.data(), bits.data(), sizeof f);
            out.push_back(f);
        }
    }
    return out;
}
std::vector<f32> grid_vs(const void* model, u32 rows)
{
    std::vector<f32> v;
    for (const auto& f : grid_vtx(model, rows)) v.push_back(f[7]);
    return v;
}

TEST_F(Stg08, NothingCollapsesAtLevelZeroNorAtTwoWithoutOne)
{
    for (int l : {0, 2}) {
        SetUp();
        level(l);
        run(800);
        EXPECT_EQ(covers(), 6u) << l;
        EXPECT_EQ(parts(), 8u) << l;
        EXPECT_EQ(blocks(), 4u) << l;
        EXPECT_EQ(bursts(), 6u) << l;
        EXPECT_EQ(pieces(), 0u) << l;
        EXPECT_EQ(chips(), 0u) << l;
        EXPECT_EQ(floors(), 0u) << l;
        EXPECT_EQ(surface(), nullptr) << l;
        EXPECT_TRUE(lamps().empty()) << l;
        ASSERT_NE(glow(), nullptr);
        EXPECT_EQ(glow()->pos[1], 0.0f) << l;
        EXPECT_EQ(glow()->pos[2], -800.0f) << l;
        EXPECT_FALSE(glow()->disp_flags & DF_FADE) << l;
        // The parts stand where their rows put them.
        for (Work* p : with_model(5, 50, 57, 0x801)) EXPECT_EQ(p->spd[1], 0.0f);
        const auto part0 = with_model(5, 50, 50, 0x801);
        ASSERT_EQ(part0.size(), 1u);
        EXPECT_EQ(part0[0]->pos[1], 800.0f);
        // The sign stays hidden, the tint green, the blinkers never shown.
        ASSERT_NE(sign(), nullptr);
        EXPECT_FALSE(sign()->disp_on);
        ASSERT_NE(tint(), nullptr);
        if (l == 0) {
            EXPECT_EQ(tint()->fade_col[1], 1.0f); // the tint answers any level past 1
        }
        EXPECT_EQ(objs(5, [](const Work& w) { return w.disp_flags == 0x901 && w.disp_on; }).size(),
                  2u); // the two flickers; the blinkers stay hidden
    }
}

TEST_F(Stg08, LevelOneCollapse)
{
    run(2);
    level(1);
    std::set<int> chip_frames;
    size_t most_pieces = 0;
    int glow_fade_frame = -1, lamps_frame = -1;
    run(500, [&](int f) {
        if (chips()) chip_frames.insert(f);
        most_pieces = std::max(most_pieces, pieces());
        if (glow_fade_frame < 0 && glow() && (glow()->disp_flags & DF_FADE)) glow_fade_frame = f;
        if (lamps_frame < 0 && !lamps().empty()) lamps_frame = f;
        if (f == 0) {
            EXPECT_NE(surface(), nullptr);
            EXPECT_EQ(floors(), 3u);
            EXPECT_EQ(blocks(), 4u);
        }
        if (f == 1) {
            EXPECT_EQ(covers(), 0u); // burst into pieces, gone the next frame
        }
        if (f == 39) {
            EXPECT_EQ(blocks(), 4u);
        }
        if (f == 40) {
            EXPECT_EQ(blocks(), 0u); // broken 40 frames on
        }
    });
    EXPECT_GT(most_pieces, 20u);
    EXPECT_EQ(pieces(), 0u); // all landed three times and went
    EXPECT_EQ(parts(), 0u);  // landed twice and went
    EXPECT_EQ(bursts(), 0u); // each threw its pieces and went
    EXPECT_EQ(chips(), 0u);  // six seconds of chips, the last freed
    // The controller sees level 1 in the first frame, rains chips from the next for 360.
    EXPECT_FALSE(chip_frames.count(0));
    EXPECT_TRUE(chip_frames.count(1));
    EXPECT_TRUE(chip_frames.count(349 + 30)); // the last chip, made at 349, still falls
    EXPECT_FALSE(chip_frames.count(349 + 50));
    EXPECT_EQ(glow_fade_frame, 241); // 241 frames after the glow saw level 1
    EXPECT_EQ(lamps_frame, 241);
    ASSERT_NE(glow(), nullptr);
    // Sunk to row 1 (all but the last step), turned green; no level-2 reaction.
    EXPECT_NEAR(glow()->pos[1], -195.496f, 1.0f);
    EXPECT_EQ(glow()->fade_col[0], 0.5f);
    EXPECT_EQ(glow()->fade_col[1], 1.0f);
    EXPECT_EQ(glow()->fade_col[2], 0.5f);
    ASSERT_EQ(lamps().size(), 2u);
    EXPECT_EQ(lamps()[0]->trnsl, 1.0f);
    ASSERT_NE(surface(), nullptr);
    EXPECT_NEAR(surface()->fade_col[1], 0.7f, 1e-6);
    EXPECT_EQ(surface()->fade_col[0], 0.0f);
    ASSERT_NE(sign(), nullptr);
    EXPECT_TRUE(sign()->disp_on);
    EXPECT_EQ(sign()->fade_col[1], 1.0f);
    EXPECT_EQ(tint()->fade_col[0], 0.0f);
}

TEST_F(Stg08, LevelTwoOnlyAfterTheLevelOneRun)
{
    run(1);
    level(1);
    run(10);
    level(2); // the next round comes quickly: each object first ends its level-1 run
    run(200);
    ASSERT_NE(glow(), nullptr);
    EXPECT_FALSE(glow()->disp_flags & DF_FADE); // still waiting in its level-1 run
    EXPECT_EQ(lamps().size(), 0u);
    run(300); // 510 after level 1: glow has sunk (240) and now reddens
    ASSERT_NE(glow(), nullptr);
    EXPECT_GT(glow()->fade_col[0], 0.5f);
    EXPECT_LT(glow()->fade_col[1], 1.0f);
    run(400);
    EXPECT_EQ(glow()->fade_col[0], 1.0f);
    EXPECT_EQ(glow()->fade_col[1], 0.0f);
    EXPECT_EQ(glow()->fade_col[2], 0.0f);
    EXPECT_TRUE(lamps().empty()); // up in 100, faded in 100, gone
    ASSERT_NE(surface(), nullptr);
    EXPECT_EQ(surface()->fade_col[0], 1.0f);
    EXPECT_EQ(surface()->fade_col[1], 0.0f);
    EXPECT_EQ(tint()->fade_col[0], 1.0f);
    EXPECT_EQ(tint()->fade_col[1], 0.0f);
    EXPECT_EQ(sign()->fade_col[0], 1.0f);
    EXPECT_FLOAT_EQ(sign()->fade_col[1], 0.2f);
}

// One object followed from frame to frame: where it turned upward, and when it went.
struct Track {
    Work* wk = nullptr;
    u32 flags = 0;
    std::vector<f32> bounces; // y where the vertical speed turned upward
    std::vector<int> at;      // the frames of those
    int gone = -1;
    f32 last_spd = -1.0f;
    void look(int f)
    {
        if (!wk || gone >= 0) return;
        bool alive = false;
        for (Work* w = work_top[5]; w; w = w->next)
            alive = alive || (w == wk && w->disp_flags == flags);
        if (!alive) {
            gone = f;
            return;
        }
        if (wk->spd[1] > 0.0f && last_spd <= 0.0f) {
            bounces.push_back(wk->pos[1]);
            at.push_back(f);
        }
        last_spd = wk->spd[1];
    }
};

TEST_F(Stg08, PartsAndPiecesBounceOnTheirFloors)
{
    run(2);
    level(1);
    // Part 0 (model 50) falls from 800: its first floor is 270, its second -200, where it
    // rests 15 frames and goes; y is not clamped at a landing.
    Track part;
    part.wk = with_model(5, 50, 50, 0x801).at(0);
    part.flags = 0x801;
    // Large piece 0 of cover 4 (x -270.5, heading to -x, outside the raised middle): it
    // lands on 0 each time, clamped, and goes 15 frames after its third landing.
    Track piece;
    run(400, [&](int f) {
        if (f == 0) {
            for (Work* w : with_model(5, 1, 1, 0x80B))
                if (w->pos[0] == -270.5f) piece.wk = w;
            piece.flags = 0x80B;
            ASSERT_NE(piece.wk, nullptr);
        }
        part.look(f);
        piece.look(f);
    });
    ASSERT_EQ(part.bounces.size(), 2u);
    EXPECT_LE(part.bounces[0], 270.0f);
    EXPECT_GT(part.bounces[0], 250.0f); // somewhat below, as it fell
    EXPECT_LE(part.bounces[1], -200.0f);
    EXPECT_GT(part.bounces[1], -230.0f);
    EXPECT_EQ(part.gone, part.at[1] + 15);
    ASSERT_EQ(piece.bounces.size(), 3u);
    for (f32 y : piece.bounces) EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(piece.gone, piece.at[2] + 15);
}

// The puffs of landing dust on list 7 standing at height y: their count and the speed they
// spread at (15 for size 0, 30 for size 1).
struct Puffs {
    int n = 0;
    std::set<int> speeds;
};
Puffs puffs_at(f32 y)
{
    Puffs p;
    for (Work* w = work_top[7]; w; w = w->next) {
        if (w->pos[1] != y) continue;
        p.n++;
        p.speeds.insert((int)std::lround(std::hypot(w->spd[0], w->spd[2])));
    }
    return p;
}

TEST_F(Stg08, BossBreaksSingleBlocksAndTheirPlaceStays)
{
    run(5);
    pl_work[1].kind = 0x18;
    pl_work[1].tlocal[1] = 0x05; // blocks 0 and 2
    run(1);
    const auto left = with_model(5, 68, 71, 0x801);
    std::set<int> models;
    for (Work* b : left) models.insert(model_of(*b));
    EXPECT_EQ(models, (std::set<int>{71, 68})); // blocks 1 and 3 stand
    // Each broke with size-0 dust at its x and z and the height of its row: block 0 (y 0)
    // at 200, block 2 (y 150) at 100.
    for (f32 y : {200.0f, 100.0f}) {
        const Puffs d = puffs_at(y);
        EXPECT_EQ(d.n, 6) << y;
        EXPECT_EQ(d.speeds, (std::set<int>{15})) << y;
    }
    // Side 0's first player breaks them as well.
    SetUp();
    run(5);
    pl_work[0].kind = 0x18;
    pl_work[0].tlocal[1] = 0x08; // block 3
    run(1);
    models.clear();
    for (Work* b : with_model(5, 68, 71, 0x801)) models.insert(model_of(*b));
    EXPECT_EQ(models, (std::set<int>{70, 71, 69}));
    // Another character's bits break nothing.
    SetUp();
    pl_work[0].kind = 0x17;
    pl_work[0].tlocal[1] = 0x0F;
    run(5);
    EXPECT_EQ(blocks(), 4u);

    scr_work.eye[0] = 100.0f;
    scr_work.eye[2] = 1000.0f;
    struct Case {
        int block;
        f32 x, h;
    } cases[] = {
        {0, 100.0f - (100.0f - 780.0f) * 1000.0f / 1200.0f, 200.0f},
        {1, 100.0f - (100.0f - 270.0f) * 1000.0f / 1270.0f, 100.0f},
        {2, 100.0f - (100.0f + 270.0f) * 1000.0f / 1270.0f, 100.0f},
        {3, 100.0f - (100.0f + 780.0f) * 1000.0f / 1200.0f, 200.0f},
    };
    for (const Case& c : cases) {
        f32 x = 0, h = 0;
        set08_00_cross_get(&x, &h, c.block);
        EXPECT_FLOAT_EQ(x, c.x) << c.block;
        EXPECT_EQ(h, c.h) << c.block;
    }
    for (int bad : {-1, 4, 255}) {
        f32 x = 7, h = 7;
        set08_00_cross_get(&x, &h, bad);
        EXPECT_EQ(x, 100.0f) << bad;
        EXPECT_EQ(h, 0.0f) << bad;
    }
}

TEST_F(Stg08, ChipsFallFromTheCeilingForAboutFortyFiveFrames)
{
    run(1);
    level(1);
    run(2);
    auto c = with_model(5, 28, 33, 0x807);
    ASSERT_EQ(c.size(), 1u);
    Work* chip = c[0];
    EXPECT_EQ(chip->pos[1], 975.0f);
    EXPECT_GE(chip->pos[0], -1000.0f);
    EXPECT_LT(chip->pos[0], 1000.0f);
    auto alive = [&](f32 last_y) {
        for (Work* w : with_model(5, 28, 33, 0x807))
            if (w == chip && w->pos[1] < last_y) return true; // not a fresh chip in its record
        return false;
    };
    int life = 1;
    for (f32 y = 976.0f; life < 100 && alive(y); life++) {
        y = chip->pos[1];
        run(1);
    }
    EXPECT_EQ(life, 46); // y 975 - n(n-1)/2 falls to 0 or below at the 45th, freed at the 46th
    // Chip row r (z -500 or -1000, each +/- 250) takes one of models 28 + 3r to 30 + 3r.
    std::set<int> seen;
    run(300, [&](int) {
        for (Work* w : with_model(5, 28, 33, 0x807)) {
            const int m = model_of(*w);
            seen.insert(m);
            const f32 z = m < 31 ? -500.0f : -1000.0f;
            EXPECT_GE(w->pos[2], z - 250.0f) << m;
            EXPECT_LT(w->pos[2], z + 250.0f) << m;
        }
    });
    EXPECT_EQ(seen, (std::set<int>{28, 29, 30, 31, 32, 33}));
}

TEST_F(Stg08, FlamesFlareOnLandingsEvenWhileGoingOut)
{
    bare(8);
    set08_01_set();
    auto flares = [] { return with_model(5, 64, 67, 0x981).size(); };
    run(3);
    EXPECT_EQ(flares(), 0u);
    sh_frame({.land = true});
    EXPECT_EQ(flares(), 4u);
    level(1);
    run(10);
    sh_frame({.land = true});
    EXPECT_EQ(flares(), 8u);
    run(25);
    EXPECT_TRUE(objs(5, [](const Work& w) { return w.disp_flags == (0x989 | DF_FADE); }).empty());
    EXPECT_TRUE(with_model(5, 6, 9, 0x989).empty()); // level 1 put them all out
    run(40);
    EXPECT_EQ(flares(), 0u); // a flare lives 60 frames
}

TEST_F(Stg08, FlamesFlickerEverySecondFrameAndFlaresPlayTheirTable)
{
    bare(8);
    set08_01_set();
    const f32 rows[4][3] = {
        {-780, 350, -200}, {-270, 260, -270}, {270, 260, -270}, {780, 350, -200}};
    const auto flames = with_model(5, 6, 9, 0x989);
    ASSERT_EQ(flames.size(), 4u);
    std::set<int> models;
    std::set<s32> angles;
    std::vector<std::pair<int, s32>> last(4);
    run(200, [&](int f) {
        for (int a = 0; a < 4; a++) {
            const Work* w = flames[a];
            EXPECT_EQ(w->pos[0], rows[w->param][0]);
            EXPECT_EQ(w->pos[1], rows[w->param][1]);
            const std::pair<int, s32> now{model_of(*w), w->rot[2]};
            if (f & 1) { // every second frame only
                EXPECT_EQ(now, last[a]) << "frame " << f;
            }
            last[a] = now;
            models.insert(now.first);
            angles.insert(now.second);
            EXPECT_LT(now.second, stg_deg_ang(90.0f));
        }
    });
    EXPECT_EQ(models, (std::set<int>{6, 7, 8, 9}));
    EXPECT_GT(angles.size(), 40u); // whole degrees 0-89
    // A flare stands at its flame's row of its own and plays 64 + 0, 1, 2, 3, 2, 1, 3, 2, 1,
    // 3, 2, 1, 0, two frames each.
    static const int tbl[13] = {0, 1, 2, 3, 2, 1, 3, 2, 1, 3, 2, 1, 0};
    const f32 at[4][3] = {{-780, 340, -210}, {-270, 260, -280}, {270, 260, -280}, {780, 340, -210}};
    sh_frame({.land = true});
    auto flares = with_model(5, 64, 67, 0x981);
    ASSERT_EQ(flares.size(), 4u);
    std::set<std::array<f32, 3>> places;
    for (Work* w : flares) places.insert({w->pos[0], w->pos[1], w->pos[2]});
    std::set<std::array<f32, 3>> want;
    for (const auto& r : at) want.insert({r[0], r[1], r[2]});
    EXPECT_EQ(places, want);
    Work* fl = flares[0];
    for (int j = 0; j < 30; j++) {
        EXPECT_EQ(model_of(*fl), 64 + tbl[(j % 26) / 2]) << j;
        run(1);
    }
}

TEST_F(Stg08, SignLightsAtLevelOneTurnsAndFlowsThenReddensAtTwo)
{
    bare(8);
    set08_02_set();
    run(5);
    Work* w = sign();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->disp_on);
    EXPECT_EQ(w->rot[2], 0);
    const std::vector<f32> rest = grid_vs(sh_model(11), 4);
    ASSERT_EQ(rest.size(), stage_model_vertices(4, 4));
    level(1);
    run(1); // seen: shown, black; its own steps start with the next frame
    EXPECT_TRUE(w->disp_on);
    EXPECT_EQ(w->fade_col[0], 0.0f);
    EXPECT_EQ(w->fade_col[1], 0.0f);
    EXPECT_EQ(w->fade_col[2], 0.0f);
    EXPECT_EQ(w->rot[2], 0);
    // Frame n after: green n / 480 up to 1, the z angle 55 n, v shifted by (n - 1) / 1000.
    int moved = 0;
    for (int n : {1, 2, 240, 479, 480, 1001}) {
        run(n - moved);
        moved = n;
        EXPECT_NEAR(w->fade_col[1], std::min(1.0f, n * 0.0020833334f), 1e-4) << n;
        EXPECT_EQ(w->fade_col[0], 0.0f) << n;
        EXPECT_EQ(w->rot[2], (55 * n) & 0xFFFF) << n;
        const auto shown = grid_vs(sh_model(10), 4);
        for (size_t i = 0; i < shown.size(); i++)
            EXPECT_NEAR(shown[i], rest[i] + ((n - 1) % 1000) * 0.001f, 1e-5) << n << " " << i;
    }
    EXPECT_EQ(w->fade_col[1], 1.0f);
    level(2);
    run(1); // seen
    for (int n : {1, 150, 299}) {
        run(n - (n == 1 ? 0 : n == 150 ? 1 : 150));
        EXPECT_NEAR(w->fade_col[0], n / 300.0f, 1e-4) << n;
        EXPECT_NEAR(w->fade_col[1], 1.0f - n / 300.0f, 1e-4) << n;
        EXPECT_NEAR(w->fade_col[2], 0.2f * n / 300.0f, 1e-4) << n;
    }
    run(1);
    EXPECT_EQ(w->fade_col[0], 1.0f);
    EXPECT_EQ(w->fade_col[1], 0.2f);
    EXPECT_EQ(w->fade_col[2], 0.2f);
}

TEST_F(Stg08, TintTurnsRedOverThreeHundredFramesPastLevelOne)
{
    bare(8);
    set08_04_set();
    Work* w = tint();
    ASSERT_NE(w, nullptr);
    level(1);
    run(50);
    EXPECT_EQ(w->fade_col[0], 0.0f);
    EXPECT_EQ(w->fade_col[1], 1.0f);
    level(2);
    int moved = 0;
    for (int n : {1, 150, 299}) {
        run(n - moved);
        moved = n;
        EXPECT_NEAR(w->fade_col[0], n / 300.0f, 1e-4) << n;
        EXPECT_NEAR(w->fade_col[1], 1.0f - n / 300.0f, 1e-4) << n;
        EXPECT_EQ(w->fade_col[2], 0.0f) << n;
    }
    run(1);
    EXPECT_EQ(w->fade_col[0], 1.0f);
    EXPECT_EQ(w->fade_col[1], 0.0f);
}

TEST_F(Stg08, BlinkersBlinkUnseenAndGoAtLevelOne)
{
    bare(8);
    set08_05_set();
    auto blinkers = [] { return objs(5, [](const Work& w) { return w.disp_flags == 0x901; }); };
    ASSERT_EQ(blinkers().size(), 2u);
    // Blinker a plays models 78 + 4a to 81 + 4a, two frames each, then waits 30-59 frames.
    std::vector<int> starts[2];
    int prev[2] = {-1, -1};
    run(3000, [&](int f) {
        for (Work* w : blinkers()) {
            const int a = w->param, m = model_of(*w);
            EXPECT_FALSE(w->disp_on);
            EXPECT_GE(m, 78 + 4 * a);
            EXPECT_LE(m, 81 + 4 * a);
            if (m == 78 + 4 * a && prev[a] != m) starts[a].push_back(f);
            prev[a] = m;
        }
    });
    for (int a = 0; a < 2; a++) {
        ASSERT_GT(starts[a].size(), 40u) << a;
        int lo = 1000, hi = 0;
        for (size_t i = 1; i < starts[a].size(); i++) {
            lo = std::min(lo, starts[a][i] - starts[a][i - 1]);
            hi = std::max(hi, starts[a][i] - starts[a][i - 1]);
        }
        EXPECT_GE(lo, 8 + 30) << a;
        EXPECT_LE(hi, 8 + 59) << a;
        EXPECT_LE(lo, 8 + 33) << a; // the draws reach both ends of the wait
        EXPECT_GE(hi, 8 + 56) << a;
    }
    level(1);
    run(1);
    EXPECT_TRUE(blinkers().empty());
}

TEST_F(Stg08, FlickersStepThroughModels12To28)
{
    bare(8);
    set08_03_set();
    std::set<int> seen;
    run(3000, [&](int) {
        for (Work* w : objs(5, [](const Work& w) { return w.disp_flags == 0x901; }))
            seen.insert(model_of(*w));
    });
    EXPECT_EQ(*seen.begin(), 12);
    EXPECT_EQ(*seen.rbegin(), 28);
    EXPECT_EQ(seen.size(), 17u);
    // Each frame the model it shows takes the colour (1, 0.25 sin T + 0.75, 0.25 sin 2T +
    // 0.75, 0.25 sin 4T + 0.75) of the system's angle phase T, in its group's colour words.
    for (s32 t : {0, 2048, 4096, 8192, 12288, 40000}) {
        Sys->wave_cnt = (u32)t;
        run(1);
        for (Work* w : objs(5, [](const Work& w) { return w.disp_flags == 0x901; })) {
            f32 argb[4];
            memcpy(argb, static_cast<const u8*>(w->model.get()) + 24 + 44, 16);
            const s32 now = (s32)Sys->wave_cnt;
            EXPECT_EQ(argb[0], 1.0f) << t;
            EXPECT_FLOAT_EQ(argb[1], 0.25f * nlSin(now) + 0.75f) << t;
            EXPECT_FLOAT_EQ(argb[2], 0.25f * nlSin(2 * now) + 0.75f) << t;
            EXPECT_FLOAT_EQ(argb[3], 0.25f * nlSin(4 * now) + 0.75f) << t;
        }
    }
    level(1);
    run(1);
    EXPECT_TRUE(objs(5, [](const Work& w) { return w.disp_flags == 0x901; }).empty());
}

TEST_F(Stg08, ExtrasOfStagesNineAndThirteenToFifteen)
{
    // 0x09: a streak every 110 frames: 60 hidden, then 50 fading across the sky.
    bare(9);
    set08_06_set();
    auto streak = [] { return with_model(5, 15, 15, 0xC01)[0]; };
    run(59);
    EXPECT_FALSE(streak()->disp_on);
    run(1);
    EXPECT_TRUE(streak()->disp_on);
    EXPECT_EQ(streak()->pos[1], 14000.0f);
    const f32 x0 = streak()->pos[0];
    EXPECT_GE(x0, 5320.0f - 10000.0f);
    EXPECT_LT(x0, 5320.0f - 10000.0f + 32768.0f);
    run(1);
    EXPECT_EQ(streak()->pos[0], x0 - 145.0f);
    EXPECT_EQ(streak()->pos[1], 14000.0f - 84.0f);
    EXPECT_EQ(streak()->fade_col[0], 1.0f);
    // The fade steps of 0.02 reach 0 at the 51st (single precision), then 60 frames hidden.
    std::vector<int> starts;
    bool was = true;
    run(400, [&](int f) {
        if (streak()->disp_on && !was) starts.push_back(f);
        was = streak()->disp_on;
    });
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[1] - starts[0], 51 + 60);
    EXPECT_EQ(starts[2] - starts[1], 51 + 60);

    // Each streak starts at x 5320 - 10000 + a draw (0-32767 here), y 14000, z -30000.
    bare(9);
    set08_06_set();
    std::vector<f32> xs;
    was = false;
    run(3000, [&](int) {
        if (streak()->disp_on && !was) {
            xs.push_back(streak()->pos[0]);
            EXPECT_EQ(streak()->pos[1], 14000.0f);
            EXPECT_EQ(streak()->pos[2], -30000.0f);
        }
        was = streak()->disp_on;
    });
    ASSERT_GT(xs.size(), 20u);
    EXPECT_GE(*std::min_element(xs.begin(), xs.end()), 5320.0f - 10000.0f);
    EXPECT_LT(*std::min_element(xs.begin(), xs.end()), 5320.0f - 5000.0f);
    EXPECT_LT(*std::max_element(xs.begin(), xs.end()), 5320.0f - 10000.0f + 32768.0f);

    // 0x0D: the gliders move evenly and return to their rows at 5999.
    bare(0x0D);
    set08_08_set();
    auto gliders = [] { return with_model(5, 37, 38, 0x801); };
    run(3000);
    ASSERT_EQ(gliders().size(), 2u);
    EXPECT_NEAR(gliders()[0]->pos[0], 319.0f + 2999 * 4224.24f / 6000.0f, 0.01f);
    EXPECT_NEAR(gliders()[1]->pos[0], -1668.1f + 2999 * 2868.1f / 6000.0f, 0.01f);
    run(3000);
    EXPECT_EQ(gliders()[0]->pos[0], 319.0f);
    EXPECT_EQ(gliders()[0]->pos[1], 25.7f);

    // 0x0E: the splash steps every fifth frame and leaves a ring every fifty.
    bare(0x0E);
    set08_0a_set();
    auto rings = [] { return with_model(5, 5, 5, 0xC11); };
    int most = 0;
    run(500, [&](int) { most = std::max<int>(most, (int)rings().size()); });
    EXPECT_EQ(most, 1); // a ring lives 20 frames, the next comes 50 on
    ASSERT_EQ(with_model(5, 21, 24, 0x811).size(), 1u);
    while (rings().empty()) run(1);
    Work* ring = rings()[0];
    EXPECT_EQ(ring->scale[0], 11.0f); // made during the list's move, it moves that frame
    EXPECT_EQ(ring->scale[1], 10.0f); // it widens in x and z only
    EXPECT_EQ(ring->scale[2], 11.0f);
    int ring_life = 0;
    f32 last_scale = 0;
    while (!rings().empty() && rings()[0] == ring && ring_life < 100) {
        last_scale = ring->scale[0];
        run(1);
        ring_life++;
    }
    EXPECT_EQ(ring_life, 19); // the 20th step of 0.05 reaches 0 and frees it
    EXPECT_EQ(last_scale, 10.0f + 19.0f);

    // The splash steps n every fifth frame: model and scale from its tables; at n 0 it
    // stands on one of its six spots, at n 5 it is nudged off it by up to 50 in x and z.
    static const int splash_model[10] = {21, 21, 22, 23, 24, 21, 21, 22, 23, 24};
    static const f32 splash_scale[10] = {0.5f, 1, 1, 1, 1, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f};
    static const f32 spots[6][2] = {{350, -800},   {50, -1300},   {500, -1500},
                                    {-900, -2300}, {-880, -1000}, {-900, 1100}};
    bare(0x0E);
    set08_0a_set();
    Work* sp = with_model(5, 21, 24, 0x811).at(0);
    f32 spot[2] = {350, -800};
    std::set<int> spots_seen;
    int nudged = 0;
    for (int f = 1; f <= 3000; f++) {
        run(1);
        if (f % 5) continue;
        const int n = (f / 5) % 10;
        EXPECT_EQ(model_of(*sp), splash_model[n]) << f;
        EXPECT_EQ(sp->scale[0], splash_scale[n]) << f;
        EXPECT_EQ(sp->scale[1], splash_scale[n]) << f;
        EXPECT_EQ(sp->pos[1], -60.0f) << f;
        if (n == 0) {
            int at = -1;
            for (int k = 0; k < 6; k++)
                if (sp->pos[0] == spots[k][0] && sp->pos[2] == spots[k][1]) at = k;
            ASSERT_GE(at, 0) << f;
            spots_seen.insert(at);
            spot[0] = sp->pos[0];
            spot[1] = sp->pos[2];
        } else if (n == 5) {
            const f32 dx = sp->pos[0] - spot[0], dz = sp->pos[2] - spot[1];
            EXPECT_LE(std::fabs(dx), 50.0f) << f;
            EXPECT_LE(std::fabs(dz), 50.0f) << f;
            nudged += std::fabs(dx) > 1.0f && std::fabs(dz) > 1.0f;
            spot[0] = sp->pos[0];
            spot[1] = sp->pos[2];
        } else {
            EXPECT_EQ(sp->pos[0], spot[0]) << f;
            EXPECT_EQ(sp->pos[2], spot[1]) << f;
        }
    }
    EXPECT_EQ(spots_seen.size(), 6u);
    EXPECT_GT(nudged, 10);

    // 0x0F: the drifters sink by their rise and start again.
    bare(0x0F);
    set08_0b_set();
    auto drifters = [] { return with_model(5, 23, 24, 0x801); };
    run(300);
    ASSERT_EQ(drifters().size(), 2u);
    EXPECT_NEAR(drifters()[0]->pos[1], 836.0f - 299 * 1354.9f / 400.0f, 0.01f);
    EXPECT_NEAR(drifters()[0]->pos[0], -165.3f + 100.0f * nlSin(ef_deg_ang(299 * 360.0f / 400.0f)),
                1.0f);
    run(101);
    EXPECT_EQ(drifters()[0]->pos[1], 836.0f);
    run(199);
    EXPECT_NEAR(drifters()[1]->pos[1], 343.5f - 599 * 2250.9f / 600.0f, 0.01f);
}

TEST_F(Stg08, SurfaceRipplesAboveTheFloorLineAndFlows)
{
    run(2);
    level(1);
    run(1); // the controller makes the surface and it moves once: phase 10, timer 0
    const auto rest = grid_vtx(sh_model(48), 4);
    ASSERT_EQ(rest.size(), stage_model_vertices(4, 4));
    for (int n : {1, 36, 37, 250}) {
        if (n > 1) run(n - (n == 36 ? 1 : n == 37 ? 36 : 37));
        // After n frames: the phase went 10, 20 .. 360, then back to 10; the timer 0-199.
        const int phase = ((n - 1) % 36 + 1) * 10, timer = (n - 1) % 200;
        const auto shown = grid_vtx(sh_model(47), 4);
        int rippled = 0;
        for (size_t i = 0; i < rest.size(); i++) {
            const auto& r = rest[i];
            const f32 y = r[1] > 0.0f ? r[1] + nlSin(stg_deg_ang((f32)phase + 10.0f * r[0])) : r[1];
            rippled += r[1] > 0.0f;
            EXPECT_EQ(shown[i][0], r[0]) << n << " " << i;
            EXPECT_FLOAT_EQ(shown[i][1], y) << n << " " << i;
            EXPECT_EQ(shown[i][2], r[2]) << n << " " << i;
            EXPECT_FLOAT_EQ(shown[i][6], r[6] + timer * 0.005f) << n << " " << i;
            EXPECT_EQ(shown[i][7], r[7]) << n << " " << i;
        }
        EXPECT_EQ(rippled, (int)rest.size() / 2) << n; // the upper two rows of four
    }
    // Hidden while a super-move background is up or in flash mode 2, shown again after.
    ASSERT_NE(surface(), nullptr);
    EXPECT_TRUE(surface()->disp_on);
    struct Case {
        const char* what;
        std::function<void(int)> set;
        bool shown;
    } cases[] = {
        {"hyper background", [](int on) { vs_sys_work.hyper_flag = (u8)on; }, false},
        {"flash mode 2", [](int on) { flash_work.flag = on ? 2 : 0; }, false},
        {"flash mode 1", [](int on) { flash_work.flag = on; }, true},
    };
    for (const Case& c : cases) {
        c.set(1);
        run(1);
        EXPECT_EQ(surface()->disp_on, c.shown) << c.what;
        c.set(0);
        run(1);
        EXPECT_TRUE(surface()->disp_on) << c.what;
    }
}

TEST_F(Stg08, FlowingLayerOfStageNineShiftsItsV)
{
    start(9);
    // The stage's own set-up makes the streak (hidden) and the layer of design 08's files.
    EXPECT_EQ(with_model(5, 15, 15, 0xC01).size(), 1u);
    ASSERT_EQ(with_model(5, 19, 19, 0x800).size(), 1u);
    EXPECT_FALSE(with_model(5, 15, 15, 0xC01)[0]->disp_on);
    const std::vector<f32> rest = grid_vs(sh_model(20), 4);
    ASSERT_EQ(rest.size(), stage_model_vertices(4, 4));
    run(251); // the layer's timer 0-999: the 251st frame shifts by 0.250
    EXPECT_EQ(grid_vs(sh_model(20), 4), rest); // the rest model is never written
    const std::vector<f32> shown = grid_vs(sh_model(19), 4);
    for (size_t i = 0; i < rest.size(); i++) EXPECT_NEAR(shown[i], rest[i] + 0.25f, 1e-5) << i;
}

TEST_F(Stg08, BadStageFilesLeaveTheObjectsRunning)
{
    // 20 models: most of the design's models are missing and draw nothing.
    StageFileOpts few;
    few.models = 20;
    // The surface's shown model shorter than its rest model: the walk stops where the
    // shown model ends, and the model after it is left as built.
    StageFileOpts pair;
    pair.two_rows = {47};
    // The surface's and the floors' models pointing outside the file.
    StageFileOpts outside;
    outside.outside = {47, 48, 72, 73};
    for (const StageFileOpts* opts : {&few, &pair, &outside}) {
        start(8, *opts);
        run(2);
        level(1);
        run(400);
        level(2);
        run(600);
        EXPECT_EQ(stage_work.level, 2);
        EXPECT_EQ(pieces() + chips(), 0u);
        ASSERT_NE(surface(), nullptr);
        EXPECT_EQ(surface()->fade_col[0], 1.0f); // ran its whole course
    }
    // The model after the short one (its rest model) stays as placed.
    StageFileOpts named = pair;
    named.stage = 8;
    const StageFile f = build_stage_file(named);
    start(8, pair);
    const u8* pol = reinterpret_cast<const u8*>(static_cast<uintptr_t>(STAGE_POL_ADRS));
    const u32 short_at = f.f.model_off[47], from = f.f.model_off[48], to = f.f.model_off[49];
    const std::vector<u8> placed(pol + short_at, pol + to);
    level(1);
    run(300);
    EXPECT_TRUE(std::equal(pol + from, pol + to, placed.begin() + (from - short_at)));
    // ... while the short model itself took the texture flow where it has vertices.
    EXPECT_FALSE(std::equal(pol + short_at, pol + from, placed.begin()));
}

TEST_F(Stg08, BurstsGoOffThirtyFramesApartAndTheirPiecesFlyTheirWays)
{
    run(2);
    level(1);
    run(1); // every object sees level 1 in this frame
    // Burst i throws its pieces once its timer, counting from the next frame, exceeds 30 i.
    std::vector<int> gone(6, -1);
    // The five small pieces of burst 0's first entry (580.75, 880, -2150): piece i is model
    // 42 + i, thrown at 3 a frame in its direction, falling at 0.5 a frame per frame.
    struct Row {
        int piece;
        f32 dir; // degrees
        f32 turn_x, turn_z;
    } rows[] = {
        {0, 270, 0, 0.5f}, {1, 0, 0.5f, 0}, {2, 90, 0, -0.5f}, {3, 180, -0.5f, 0}, {4, 45, 0, 0}};
    std::vector<Work*> small(5, nullptr);
    run(160, [&](int f) {
        for (int i = 0; i < 6; i++)
            if (gone[i] < 0 && with_model(5, 58 + i, 58 + i, 0x801).empty()) gone[i] = f + 1;
        if (f != 0) return;
        for (Work* w : with_model(5, 42, 46, 0x80B))
            if (w->pos[0] == 580.75f && w->pos[1] == 880.0f && w->pos[2] == -2150.0f)
                small[model_of(*w) - 42] = w;
    });
    for (int i = 0; i < 6; i++) EXPECT_EQ(gone[i], 1 + 30 * i) << "burst " << i;

    // The pieces again, followed from their making: first frame the throw, second the dust
    // of size 1, then they fly; off the raised middle they land on 0.
    SetUp();
    run(2);
    level(1);
    run(2); // burst 0 threw its pieces in the second frame
    small.assign(5, nullptr);
    for (Work* w : with_model(5, 42, 46, 0x80B))
        if (w->pos[0] == 580.75f && w->pos[2] == -2150.0f) small[model_of(*w) - 42] = w;
    for (const Row& r : rows) {
        Work* w = small[r.piece];
        ASSERT_NE(w, nullptr) << r.piece;
        EXPECT_NEAR(w->spd[0], 3.0f * std::sin(r.dir * (f32)M_PI / 180.0f), 1e-3) << r.piece;
        EXPECT_EQ(w->spd[1], 0.0f) << r.piece;
        EXPECT_NEAR(w->spd[2], 3.0f * std::cos(r.dir * (f32)M_PI / 180.0f), 1e-3) << r.piece;
        EXPECT_EQ(w->acc[1], -0.5f) << r.piece;
    }
    EXPECT_EQ(puffs_at(880.0f).n, 0);
    work_list_kill(7); // the covers' pieces raised theirs a frame earlier: room in the pool
    run(1);
    const Puffs dust = puffs_at(880.0f);
    EXPECT_EQ(dust.n, 5 * 6); // six puffs for each piece
    EXPECT_EQ(dust.speeds, (std::set<int>{30}));
    // y after n moves: 880 - 0.5 n (n - 1) / 2; at or below 0 from the 60th (60 x 59 = 3540).
    run(59);
    for (const Row& r : rows) {
        Work* w = small[r.piece];
        EXPECT_GT(w->pos[1], 0.0f) << r.piece;
        EXPECT_EQ(w->rot[0], (59 * stg_deg_ang(r.turn_x)) & 0xFFFF) << r.piece;
        EXPECT_EQ(w->rot[2], (59 * stg_deg_ang(r.turn_z)) & 0xFFFF) << r.piece;
    }
    run(1);
    for (const Row& r : rows) {
        EXPECT_EQ(small[r.piece]->pos[1], 0.0f) << r.piece;
        EXPECT_GT(small[r.piece]->spd[1], 0.0f) << r.piece;
    }
    // Burst 0's fourth entry (0, 900, -2170) lies in the raised middle: its pieces land on 300.
    SetUp();
    run(2);
    level(1);
    run(2);
    std::vector<Work*> mid;
    for (Work* w : with_model(5, 42, 46, 0x80B))
        if (w->pos[0] == 0.0f && w->pos[2] == -2170.0f) mid.push_back(w);
    ASSERT_EQ(mid.size(), 5u);
    // 900 - 0.5 n (n - 1) / 2 reaches 300 at the 50th move (50 x 49 = 2450).
    run(1 + 49);
    for (Work* w : mid) EXPECT_GT(w->pos[1], 300.0f);
    run(1);
    for (Work* w : mid) EXPECT_EQ(w->pos[1], 300.0f);
}

TEST_F(Stg08, PartsAreThrownAtTheirAnglesAndFallAtPointTwo)
{
    run(2);
    level(1);
    run(1);
    struct Row {
        int part;
        f32 dir; // degrees
        f32 y0, floor;
    } rows[] = {{0, 270, 800, 270}, {1, 180, 1200, 330}, {2, 90, 390, 280}, {5, 0, 490.75f, 380}};
    for (const Row& r : rows) {
        const auto v = with_model(5, 50 + r.part, 50 + r.part, 0x801);
        ASSERT_EQ(v.size(), 1u) << r.part;
        Work* w = v[0];
        EXPECT_NEAR(w->spd[0], std::sin(r.dir * (f32)M_PI / 180.0f), 1e-3) << r.part;
        EXPECT_NEAR(w->spd[2], std::cos(r.dir * (f32)M_PI / 180.0f), 1e-3) << r.part;
        EXPECT_EQ(w->acc[1], -0.2f) << r.part;
    }
    // y after n moves: y0 - 0.2 n (n - 1) / 2; the first landing turns the speed upward.
    for (const Row& r : rows) {
        int n = 1;
        while (r.y0 - 0.1f * n * (n - 1) > r.floor) n++;
        SetUp();
        run(2);
        level(1);
        run(1);
        Work* w = with_model(5, 50 + r.part, 50 + r.part, 0x801)[0];
        run(n - 1);
        EXPECT_LT(w->spd[1], 0.0f) << r.part;
        run(1);
        EXPECT_GT(w->spd[1], 0.0f) << r.part;
    }
}

TEST_F(Stg08, GlowSinksShakingAndItsLampsComeAndGo)
{
    run(2);
    level(1);
    run(1);   // the glow sees level 1
    run(241); // waits 241 frames, then lights and makes its lamps
    Work* g = glow();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->disp_flags & DF_FADE);
    // Sinking: after frame t of 240, row 0 to row 1 at e = t / 240, x shaken +5 on odd t and
    // -5 on even t, fade (1 - 0.5e, 1, 1 - 0.5e).
    int t = 0;
    for (int at : {0, 1, 120, 237}) {
        run(at + 1 - t);
        t = at + 1;
        const f32 e = at / 240.0f;
        EXPECT_NEAR(g->pos[0], -16.155f * e + (at & 1 ? 5.0f : -5.0f), 1e-3) << at;
        EXPECT_NEAR(g->pos[1], -195.496f * e, 1e-3) << at;
        EXPECT_NEAR(g->pos[2], -800.0f - 200.0f * e, 1e-3) << at;
        EXPECT_NEAR(g->fade_col[0], 1.0f - 0.5f * e, 1e-5) << at;
        EXPECT_EQ(g->fade_col[1], 1.0f) << at;
        EXPECT_NEAR(g->fade_col[2], 1.0f - 0.5f * e, 1e-5) << at;
    }
    run(2); // t 238 and 239: the last
    const f32 y3 = g->pos[1];
    EXPECT_NEAR(y3, -195.496f * 239 / 240.0f, 1e-3);
    // The lamps rose with it: a hundredth of the way and of the translucency a frame.
    const auto lamps_up = lamps();
    ASSERT_EQ(lamps_up.size(), 2u);
    level(2);
    run(1); // the glow and the lamps see level 2
    for (int n : {1, 2, 120, 241}) {
        run(n - (n == 1 ? 0 : n == 2 ? 1 : n == 120 ? 2 : 120));
        const int tt = n - 1;
        const f32 e = tt / 240.0f;
        EXPECT_NEAR(g->pos[1], y3 - 2.0f * n, 1e-2) << n;
        EXPECT_NEAR(g->pos[0], -16.155f + (tt & 1 ? 5.0f : -5.0f), 1e-3) << n;
        if (n == 241) break;
        EXPECT_NEAR(g->fade_col[0], 0.5f * e + 0.5f, 1e-5) << n;
        EXPECT_NEAR(g->fade_col[1], 1.0f - e, 1e-5) << n;
        EXPECT_NEAR(g->fade_col[2], 0.5f - 0.5f * e, 1e-5) << n;
    }
    EXPECT_EQ(g->fade_col[0], 1.0f);
    EXPECT_EQ(g->fade_col[1], 0.0f);
    EXPECT_EQ(g->fade_col[2], 0.0f);
}

TEST_F(Stg08, LampsRiseInAHundredFramesAndFadeInAHundred)
{
    run(2);
    level(1);
    run(1 + 240); // the lamps are made in the glow's 241st frame of waiting
    ASSERT_TRUE(lamps().empty());
    struct Lamp {
        int model;
        f32 from[3], to[3];
    } rows[] = {{86, {-780, -19, -200}, {-760, -19, -350}},
                {87, {-270, -19, -260}, {-260, -19, -420}}};
    int moved = 0;
    for (int at : {1, 50, 99, 100}) {
        run(at - moved);
        moved = at;
        for (const Lamp& l : rows) {
            const auto v = with_model(5, l.model, l.model, 0x821);
            ASSERT_EQ(v.size(), 1u) << l.model;
            const Work* w = v[0];
            EXPECT_NEAR(w->trnsl, 0.01f * at, 1e-4) << l.model << " " << at;
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(w->pos[k], l.from[k] + (l.to[k] - l.from[k]) * at / 100.0f, 1e-2)
                    << l.model << " " << at;
        }
    }
    run(50);
    level(2);
    run(1); // seen
    for (int n : {50, 99}) {
        run(n - (n == 50 ? 0 : 50));
        for (const Work* w : lamps()) EXPECT_NEAR(w->trnsl, 1.0f - 0.01f * n, 1e-4) << n;
        EXPECT_EQ(lamps().size(), 2u) << n;
    }
    run(1);
    EXPECT_TRUE(lamps().empty());
}

TEST_F(Stg08, FlowFloorsScrollFromTheirRowsInAHundredFrames)
{
    run(2);
    level(1);
    run(1); // the controller makes the floors and they move at once, timer 0
    struct Row {
        int shown;
        f32 pos[3];
    } rows[] = {{72, {-1600, -19, -1500}}, {74, {1600, -19, -1500}}, {76, {0, -19, -2000}}};
    std::vector<std::vector<f32>> rest;
    for (const Row& r : rows) {
        const auto v = with_model(5, r.shown, r.shown, 0x801);
        ASSERT_EQ(v.size(), 1u) << r.shown;
        EXPECT_EQ(v[0]->pos[0], r.pos[0]) << r.shown;
        EXPECT_EQ(v[0]->pos[1], r.pos[1]) << r.shown;
        EXPECT_EQ(v[0]->pos[2], r.pos[2]) << r.shown;
        rest.push_back(grid_vs(sh_model(r.shown + 1), 4));
        ASSERT_EQ(rest.back().size(), stage_model_vertices(4, 4));
    }
    // The n-th move shifts v by ((n - 1) mod 100) x 0.01 from the rest model.
    int moved = 1;
    for (int n : {51, 100, 101, 150}) {
        run(n - moved);
        moved = n;
        for (size_t k = 0; k < 3; k++) {
            const auto shown = grid_vs(sh_model(rows[k].shown), 4);
            for (size_t i = 0; i < shown.size(); i++)
                EXPECT_NEAR(shown[i], rest[k][i] + ((n - 1) % 100) * 0.01f, 1e-5)
                    << rows[k].shown << " " << n << " " << i;
        }
    }
}

} // namespace
} // namespace home
