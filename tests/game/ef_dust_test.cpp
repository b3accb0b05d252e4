// The guard, burst, dust and shock effects as objects in the pool: the live burst count and
// its limits, the burst sizes and staggering, the smoke's picture steps, the shapes the
// effects' tables give (worked out by hand from the tables), the freeze of the fight's
// lists, the halo's life, the electric sparks' start and the landing's flags and rumble.
#include "game/disp.h"
#include "game/ef_dust.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"
#include "graphics/rd.h"
#include "tests/fixtures/fight_harness.h"
#include "tests/fixtures/obj_recorder.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace home {
namespace {

struct EfDust : ::testing::Test {
    void SetUp() override
    {
        FightOpts opts;
        opts.draw = false;
        ASSERT_TRUE(fh_start(opts));
        for (int l = 4; l <= 11; l++) work_list_kill(l);
        vs_sys_work.burst_cnt = 0;
        vs_sys_work.land_flag = vs_sys_work.wall_flag = 0;
        nlRandomSeed(1);
        rest = work_rest_cnt;
    }
    static std::vector<Work*> objs(int list, u32 flags)
    {
        std::vector<Work*> v;
        for (Work* wk = work_top[list]; wk; wk = wk->next)
            if (wk->disp_flags == flags) v.push_back(wk);
        return v;
    }
    // Burst smokes: translucent scaled objects with the picture callback.
    static std::vector<Work*> smokes(int list = 7)
    {
        std::vector<Work*> v;
        for (Work* wk : objs(list, 0x31))
            if (wk->disp_func) v.push_back(wk);
        return v;
    }
    static void move(int list, int frames = 1)
    {
        for (int i = 0; i < frames; i++) work_list_move(list);
    }
    s16 rest = 0;
    const f32 at[3] = {100.0f, 50.0f, 0.0f};
};

TEST_F(EfDust, BurstLiveCountLimits)
{
    struct Case {
        int live, count, made;
    } cases[] = {{0, 1, 1}, {0, 3, 3}, {4, 5, 2}, {5, 1, 1}, {6, 1, 0}, {6, 0, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        vs_sys_work.burst_cnt = (u8)c.live;
        burst_set(nullptr, at, c.count, BURST_SMOKE);
        EXPECT_EQ((s8)vs_sys_work.burst_cnt, c.live + c.made) << c.live << " + " << c.count;
        EXPECT_EQ((int)smokes().size(), c.made) << c.live << " + " << c.count;
    }
    // Beyond the limit (a count already past 6) nothing is made nor counted.
    SetUp();
    vs_sys_work.burst_cnt = 7;
    burst_set(nullptr, at, 1, BURST_SMOKE);
    EXPECT_EQ(vs_sys_work.burst_cnt, 7);
    // One burst at a point: refused at 6, made at 5.
    for (int live : {5, 6}) {
        SetUp();
        vs_sys_work.burst_cnt = (u8)live;
        burst_pos_set(at, 0);
        EXPECT_EQ(vs_sys_work.burst_cnt, 6) << live;
        EXPECT_EQ((int)smokes().size(), live == 5 ? 1 : 0) << live;
    }
    // Without a smoke a burst is uncounted at once; a smoke lowers the count as it ends.
    SetUp();
    burst_set(nullptr, at, 3, BURST_RING | BURST_FLASH);
    EXPECT_EQ(vs_sys_work.burst_cnt, 0);
    burst_set(nullptr, at, 3, BURST_SMOKE | BURST_RING | BURST_FLASH | BURST_SPARK);
    EXPECT_EQ(vs_sys_work.burst_cnt, 3);
    move(7, 60);
    EXPECT_EQ(vs_sys_work.burst_cnt, 0);
    EXPECT_EQ(work_top[7], nullptr);
    EXPECT_EQ(work_rest_cnt, rest);
}

TEST_F(EfDust, BurstSizeFlags)
{
    struct Case {
        u32 flags;
        f32 size;
        int list;
    } cases[] = {
        {0, 1.0f, 7},           {BURST_BIG, 1.5f, 7},   {BURST_SMALL, 0.60000002f, 7},
        {0x500, 1.5f, 7},       {BURST_HUGE, 10.0f, 5}, {0x300, 15.0f, 5},
        {0x600, 6.0000002f, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        burst_set(nullptr, at, 1, BURST_SMOKE | c.flags);
        const std::vector<Work*> s = smokes(c.list);
        ASSERT_EQ(s.size(), 1u) << std::hex << c.flags;
        EXPECT_FLOAT_EQ(s[0]->scale[0], c.size) << std::hex << c.flags;
    }
    // 0x04 wins over 0x100 and 0x400: 1.0 for an odd draw, else 1.5.
    for (u32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SetUp();
        nlRandomSeed(seed);
        const f32 want = nlRand() & 1 ? 1.0f : 1.5f;
        nlRandomSeed(seed);
        burst_set(nullptr, at, 1, BURST_SMOKE | BURST_RSIZE | BURST_BIG | BURST_SMALL);
        ASSERT_EQ(smokes().size(), 1u);
        EXPECT_EQ(smokes()[0]->scale[0], want) << seed;
    }
}

// The ring of a burst: half translucent at its size, growing by the whole part of its size
// times 0.46666667 a frame; after eight frames it fades by 1/12 a frame, its last drawn frame
// (the fourteenth) clear, and it is gone in the fifteenth. A size below 1 never grows.
TEST_F(EfDust, TheBurstRingGrowsFadesAndEndsAfterFifteenFrames)
{
    struct Case {
        u32 flags;
        int list;
        f32 size, growth;
    } cases[] = {{0, 7, 1.0f, 1.0f}, {0x300, 5, 15.0f, 15.0f}, {BURST_SMALL, 7, 0.60000002f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags);
        SetUp();
        burst_set(nullptr, at, 1, BURST_RING | c.flags);
        std::vector<Work*> rings = objs(c.list, 0x31);
        ASSERT_EQ(rings.size(), 1u);
        Work* r = rings[0];
        EXPECT_FLOAT_EQ(r->trnsl, 0.5f);
        EXPECT_FLOAT_EQ(r->scale[0], c.size);
        for (int f = 1; f <= 14; f++) {
            move(c.list);
            ASSERT_EQ(objs(c.list, 0x31).size(), 1u) << f;
            EXPECT_EQ(r->disp_on, 1) << f;
            EXPECT_NEAR(r->scale[0], c.size + f * c.growth * 0.46666667f, 1e-3f) << f;
            EXPECT_NEAR(r->scale[1], r->scale[0], 1e-6f) << f;
            EXPECT_FLOAT_EQ(r->scale[2], c.size) << f;
            EXPECT_NEAR(r->trnsl, f <= 8 ? 0.5f : 0.5f - (f - 8) / 12.0f, 1e-5f) << f;
        }
        move(c.list);
        EXPECT_TRUE(objs(c.list, 0x31).empty()) << "freed in the fifteenth frame";
    }
}

TEST_F(EfDust, ThreeBurstsGoOffEightFramesApart)
{
    burst_set(nullptr, at, 3, 0x78);
    const std::vector<Work*> s = smokes();
    ASSERT_EQ(s.size(), 3u);
    for (int i = 0; i < 3; i++) EXPECT_EQ(s[i]->lw[0], 8 * i);
    // Sparks only for the second burst (the odd one), 16 of them, waiting 8 frames.
    const std::vector<Work*> sp = objs(7, 0x431);
    ASSERT_EQ(sp.size(), 16u);
    for (Work* w : sp) {
        EXPECT_EQ(w->param3, 1);
        EXPECT_EQ(w->lw[0], 8);
    }
    // Ring and flash for the third only.
    std::vector<Work*> rings;
    for (Work* w : objs(7, 0x31))
        if (!w->disp_func) rings.push_back(w);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_EQ(rings[0]->lw[0], 16);
    ASSERT_EQ(objs(7, 0x411).size(), 1u);
    EXPECT_EQ(objs(7, 0x411)[0]->lw[0], 16);
    // An owner with no width puts its bursts on the vertical line through its x.
    SetUp();
    Work* o = &pl_work[0];
    o->box_front = 0;
    o->box_top = 40;
    o->scale[0] = o->scale[1] = 1.0f;
    burst_set(o, at, 5, BURST_SMOKE | BURST_BOX);
    for (Work* w : smokes()) {
        EXPECT_EQ(w->pos[0], o->pos[0]);
        EXPECT_GE(w->pos[1], o->pos[1]);
        EXPECT_LT(w->pos[1], o->pos[1] + 85.71428f);
    }
    // Flag 0x02 without an owner uses the point given.
    SetUp();
    burst_set(nullptr, at, 1, BURST_SMOKE | BURST_BOX);
    ASSERT_EQ(smokes().size(), 1u);
    EXPECT_EQ(smokes()[0]->pos[0], at[0]);
}

TEST_F(EfDust, SmokeHidesThenPlaysSixteenStepsInTwentyFourFrames)
{
    for (int delay : {0, 8}) {
        SetUp();
        vs_sys_work.burst_cnt = 1; // the first burst of this call waits 0, the second 8
        burst_set(nullptr, at, delay ? 2 : 1, BURST_SMOKE);
        Work* s = smokes().back();
        std::vector<int> steps;
        int frame = 0;
        while (smokes().size() && frame < 100) {
            move(7);
            frame++;
            if (smokes().empty() || smokes().back() != s) break;
            if (frame <= delay + 3) {
                EXPECT_EQ(s->trnsl, 0.0f) << frame;
                EXPECT_EQ(s->param2, 0) << frame;
            } else {
                steps.push_back(s->param2);
            }
        }
        // Steps 1-8 a frame each, 9-16 two frames each; the last one ends in its second.
        std::vector<int> want;
        for (int k = 1; k <= 8; k++) want.push_back(k);
        for (int k = 9; k <= 16; k++) want.insert(want.end(), k == 16 ? 1 : 2, k);
        EXPECT_EQ(steps, want) << delay;
        EXPECT_EQ(frame - delay - 3, 24) << "the smoke's 16 steps take 24 frames";
    }
}

TEST_F(EfDust, ShockRingScalesFollowTheKeySlopes)
{
    shock_set(at);
    std::vector<Work*> rings = objs(7, 0x11);
    ASSERT_EQ(rings.size(), 4u);
    struct Case {
        int ring, frame, axis;
        f32 scale;
    } cases[] = {
        {0, 3, 0, 1.0f},    {0, 4, 1, 4.2f},        {0, 9, 1, 4.2f},        {0, 14, 0, 0.0f},
        {0, 14, 2, 0.0f},   {0, 15, 1, 4.2f},       {1, 3, 1, 2.875f},      {1, 7, 1, 2.375f},
        {1, 14, 1, 0.375f}, {2, 14, 0, 2.8666668f}, {2, 14, 1, 1.0f},       {3, 5, 1, 2.25f},
        {3, 7, 1, 1.95f},   {3, 14, 1, 0.75f},      {3, 14, 0, 1.4666667f},
    };
    for (int f = 1; f <= 15; f++) {
        move(7);
        for (const Case& c : cases) {
            if (c.frame == f) {
                EXPECT_NEAR(rings[c.ring]->scale[c.axis], c.scale, 2e-5f)
                    << "ring " << c.ring + 1 << " frame " << f << " axis " << c.axis;
            }
        }
    }
    move(7);
    EXPECT_TRUE(objs(7, 0x11).empty()) << "freed at frame 16";
}

// The super jump's sparks, the orbs, the snapback flash and the special start, frame by frame:
// each value is the effect's own table or step; the counter c runs on the frame c + 1.
TEST_F(EfDust, SparksOrbsSnapbackFlashAndSpecialStartByTheirFrames)
{
    shock_set(at);
    std::vector<Work*> sp = objs(7, 0x21);
    ASSERT_EQ(sp.size(), 10u);
    for (int i = 0; i < 10; i++) {
        SCOPED_TRACE(i);
        const double b = 36.0 * i * M_PI / 180.0;
        EXPECT_NEAR(sp[i]->spd[0], std::sin(b) * 10.0, 0.02);
        EXPECT_NEAR(sp[i]->spd[2], std::cos(b) * 10.0, 0.02);
        EXPECT_GE(sp[i]->spd[1], 30.0f);
        EXPECT_LE(sp[i]->spd[1], 49.0f);
        for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(sp[i]->acc[k], -sp[i]->spd[k] / 30.0f);
    }
    move(7);
    EXPECT_NEAR(sp[0]->trnsl, 1.0f - 0.033333335f, 1e-6f);

    // Orbs: 50 from the centre at 90 i + 9 n degrees, 250 above it, turning 3277 a frame, gone
    // once their second counter passes 300.
    SetUp();
    Work* o = &pl_work[0];
    o->pos[0] = 100.0f;
    o->pos[1] = 0.0f;
    o->pos[2] = 10.0f;
    shock_orbs_set(o);
    std::vector<Work*> orbs = objs(5, 0x5);
    ASSERT_EQ(orbs.size(), 4u);
    for (int n = 1; n <= 3; n++) {
        move(5);
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(testing::Message() << "orb " << i << " frame " << n);
            const double a = (90.0 * i + 9.0 * n) * M_PI / 180.0;
            EXPECT_NEAR(orbs[i]->pos[0], 100.0 + std::sin(a) * 50.0, 0.1);
            EXPECT_FLOAT_EQ(orbs[i]->pos[1], 250.0f);
            EXPECT_NEAR(orbs[i]->pos[2], 10.0 + std::cos(a) * 50.0, 0.1);
            EXPECT_EQ(orbs[i]->rot[1] & 0xFFFF, (3277 * n) & 0xFFFF);
        }
    }
    move(5, 297);
    EXPECT_EQ(objs(5, 0x5).size(), 4u) << "frame 300";
    move(5);
    EXPECT_TRUE(objs(5, 0x5).empty()) << "gone in frame 301";

    // Snapback flash: flash 0 by its table; flash 1 widens and flattens from counter 28, never
    // flatter than 0.02; flash 2 opaque to counter 21.
    SetUp();
    snap_flash_set(at);
    std::vector<Work*> fl;
    for (Work* w = work_top[8]; w; w = w->next) fl.push_back(w);
    ASSERT_EQ(fl.size(), 3u);
    EXPECT_EQ(fl[0]->disp_flags, 0x25u);
    EXPECT_EQ(fl[1]->disp_flags, 0x35u);
    EXPECT_EQ(fl[2]->disp_flags, 0x25u);
    auto alpha0 = [](int c) -> f32 {
        static const f32 tail[6] = {0.80000001f, 0.60000002f, 0.40000001f, 0.30000001f, 0.2f, 0.1f};
        return c < 22 ? 0.0f : c < 29 ? 1.0f : c < 35 ? tail[c - 29] : 0.0f;
    };
    for (int c = 0; c <= 40; c++) {
        move(8);
        SCOPED_TRACE(c);
        EXPECT_EQ(fl[0]->trnsl, alpha0(c));
        const int wide = c > 27 ? c - 27 : 0;
        EXPECT_NEAR(fl[1]->scale[0], 1.0f + wide * 0.41666666f, 1e-4f);
        EXPECT_NEAR(fl[1]->scale[1], std::max(0.02f, 1.0f - wide * 0.16333334f), 1e-4f);
        if (c <= 21) EXPECT_EQ(fl[2]->trnsl, 1.0f);
    }

    // Special start, for a fighter facing 1: everything half turned. The flash falls 6 a frame
    // for its first 8 frames; the ring waits 7 frames, then for 11 widens, flattens and turns
    // back; the bursts wait 9, then take 11 steps of their table.
    SetUp();
    sp_ef_set(at, 1);
    Work* flash = objs(7, 0x405).back();
    Work* ring = objs(7, 0x415).back();
    std::vector<Work*> bursts = objs(7, 0x25);
    ASSERT_EQ(bursts.size(), 3u);
    EXPECT_EQ(flash->rot[1] & 0xFFFF, 0x8000);
    EXPECT_EQ(ring->rot[1] & 0xFFFF, 0x8000);
    EXPECT_EQ(flash->pos[1], at[1] + 10.0f);
    static const f32 ring_tbl[11] = {0, 0.5f,        1,           1,           1,   1,
                                     1, 0.80000001f, 0.60000002f, 0.40000001f, 0.2f};
    static const f32 burst_tbl[11] = {0.5f,        0.80000001f, 1,           1,    1,   1,
                                      0.80000001f, 0.40000001f, 0.40000001f, 0.2f, 0.2f};
    for (int f = 1; f <= 20; f++) {
        move(7);
        SCOPED_TRACE(f);
        EXPECT_FLOAT_EQ(flash->pos[1], at[1] + 10.0f - 6.0f * std::min(f, 8));
        if (f <= 18) {
            const int s = f - 8;                  // the ring's step, below 0 while it waits
            const int steps = std::max(s + 1, 0); // the steps taken so far
            EXPECT_NEAR(ring->scale[0], 1.0f + steps * 0.13636364f, 1e-5f);
            EXPECT_NEAR(ring->scale[2], ring->scale[0], 1e-6f);
            EXPECT_NEAR(ring->scale[1], 1.0f - steps * 0.045454547f, 1e-5f);
            EXPECT_EQ(ring->rot[1] & 0xFFFF, (0x8000 - 2979 * steps) & 0xFFFF);
            EXPECT_EQ(ring->fade_col[0], s >= 0 ? ring_tbl[s] : 0.0f);
        }
        const int bs = f - 10;
        EXPECT_EQ(bursts[0]->trnsl, bs >= 0 ? burst_tbl[bs] : 0.0f);
    }
    move(7);
    EXPECT_TRUE(objs(7, 0x415).empty()) << "the ring ends after its 11th step";
}

TEST_F(EfDust, GuardWaveDriftsAndGuardAngles)
{
    for (int dir : {0, 1}) {
        SetUp();
        guard_wave_set(at, dir);
        Work* a = objs(7, 0x515)[0];
        EXPECT_EQ(a->rot[1], dir ? 60076 : 38229);
        move(7, 13);
        EXPECT_NEAR(a->pos[0] - at[0], dir ? 56.29f : -56.29f, 0.01f);
        EXPECT_NEAR(a->pos[2] - at[2], 32.5f, 1e-4f);
        EXPECT_EQ(a->pos[1], at[1]);
        EXPECT_EQ(objs(7, 0x515).size(), 2u) << "alive through counter 12";
        move(7);
        EXPECT_EQ(work_top[7], nullptr);
        // quirk kept: the guard mark's two facings are a half turn and one unit apart.
        guard_mark_ef_set(at, dir);
        for (Work* w = work_top[7]; w; w = w->next) EXPECT_EQ(w->rot[1], dir ? 57345 : 40960);
    }
    // The throw escape's ring shows eight models, then keeps the last.
    SetUp();
    Work* r = nage_nuke(at);
    ASSERT_NE(r, nullptr);
    EXPECT_FLOAT_EQ(r->pos[1], at[1] + 137.14285f);
    Work* side = objs(7, 0x31).back();
    move(7, 12);
    EXPECT_FLOAT_EQ(side->scale[1], 0.1f) << "the side wave's height stops at 0.1";
}

TEST_F(EfDust, LandingDustShapeFlagsAndRumble)
{
    land_dust_set(at, -1);
    EXPECT_EQ(vs_sys_work.land_flag, 0);
    std::vector<Work*> d = objs(7, 0x39);
    ASSERT_EQ(d.size(), 3u);
    Work* d1 = d[0];
    for (int f = 1; f <= 20; f++) {
        move(7);
        if (f == 7) {
            EXPECT_NEAR(d1->scale[1], 4.997f, 1e-4f) << "tallest at frame 7";
        }
        if (f >= 18) {
            EXPECT_NEAR(d1->trnsl, -0.036f, 1e-4f) << f;
        }
    }
    move(7);
    EXPECT_EQ(work_top[7], nullptr) << "freed in frame 21";
    // The landing's flag and the pad's rumble by side.
    for (int side : {-1, 0, 1}) {
        SetUp();
        option_w.vibration = 3;
        vib_w[0] = vib_w[1] = {};
        land_dust_set(at, side);
        EXPECT_EQ(vs_sys_work.land_flag, side >= 0 ? 1 : 0) << side;
        for (int s = 0; s < 2; s++) EXPECT_EQ(vib_w[s].num, s == side ? 4 : 0) << side;
    }
    // Landing puffs: sizes 0-2 only (a negative size byte is refused), size 1 twice as fast.
    struct Case {
        s32 size;
        int made;
        f32 spd;
    } cases[] = {{0, 6, 15.0f}, {1, 6, 30.0f}, {2, 6, 15.0f}, {3, 0, 0}, {-1, 0, 0}, {0xFF, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        land_ef_set(at, c.size);
        land_big_ef_set(at, c.size);
        std::vector<Work*> p = objs(7, 0x109);
        ASSERT_EQ((int)p.size(), c.made) << c.size;
        EXPECT_EQ((int)objs(5, 0x119).size(), c.made) << c.size;
        if (c.made) {
            EXPECT_NEAR(std::hypot(p[1]->spd[0], p[1]->spd[2]), c.spd, 1e-4f);
        }
    }
}

// The landing cloud's four objects, each on three tracks (width, height, translucency), frame d
// counted from 1: the change a frame over each stretch of frames, as the cloud's table lists it.
TEST_F(EfDust, EachLandingDustTrackChangesOverItsOwnFrames)
{
    struct Seg {
        int from, to;
        f32 delta;
    };
    struct Track {
        u32 flags;
        Seg width[2], height[2], trnsl[3];
    } tracks[4] = {
        {0x31,
         {{1, 16, 0.025f}},
         {{1, 6, 0.083f}, {7, 20, -0.036f}},
         {{1, 4, 0.25f}, {11, 20, -0.1f}}},
        {0x39,
         {{8, 20, 0.046f}},
         {{1, 7, 0.571f}, {8, 20, -0.308f}},
         {{1, 6, 0.16f}, {7, 18, -0.083f}}},
        {0x39,
         {{1, 20, 0.05f}},
         {{1, 8, 0.1875f}, {9, 20, -0.125f}},
         {{1, 7, 0.14285715f}, {18, 20, -0.33333334f}}},
        {0x39, {{1, 20, 0.05f}}, {{1, 20, -0.025f}}, {{1, 10, 0.1f}, {14, 20, -0.14285715f}}},
    };
    auto delta = [](const Seg* s, int n, int d) {
        for (int i = 0; i < n; i++)
            if (d >= s[i].from && d <= s[i].to) return s[i].delta;
        return 0.0f;
    };
    land_dust_set(at, -1);
    std::vector<Work*> d;
    for (Work* wk = work_top[7]; wk; wk = wk->next) d.push_back(wk);
    ASSERT_EQ(d.size(), 4u);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(d[i]->disp_flags, tracks[i].flags) << i;
        EXPECT_EQ(d[i]->trnsl, 0.0f) << i;
        EXPECT_EQ(d[i]->pos[0], at[0]) << i;
    }
    for (int f = 1; f <= 20; f++) {
        f32 w[4], h[4], t[4];
        for (int i = 0; i < 4; i++)
            w[i] = d[i]->scale[0], h[i] = d[i]->scale[1], t[i] = d[i]->trnsl;
        move(7);
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(testing::Message() << "object " << i << " frame " << f);
            const Track& k = tracks[i];
            EXPECT_NEAR(d[i]->scale[0] - w[i], delta(k.width, 2, f), 1e-5f);
            EXPECT_EQ(d[i]->scale[2], d[i]->scale[0]) << "width is x and z together";
            EXPECT_NEAR(d[i]->scale[1] - h[i], delta(k.height, 2, f), 1e-5f);
            EXPECT_NEAR(d[i]->trnsl - t[i], delta(k.trnsl, 3, f), 1e-5f);
        }
    }
    move(7);
    EXPECT_EQ(work_top[7], nullptr);
}

// The wall burst dims over its first 7 frames, hides and ends; the star waits 3 frames, shows
// models 88-94 with its fade table, hides and ends. The large puffs change picture every fourth
// frame and end as the index reaches 9; a rising particle of the second kind drops 1000 on
// every twentieth count.
TEST_F(EfDust, WallBurstStarLargePuffAndRiseTimelines)
{
    PlayerWork* p = &pl_work[0];
    p->wall_hit = 1;
    p->facing = 1;
    p->stage_end_flag = 0;
    p->pos[1] = 10.0f;
    p->box_top = 41; // halved to 20
    p->scale[1] = 1.5f;
    wall_dust_set(p);
    Work* burst = objs(7, 0x411).back();
    Work* star = objs(7, 0x405).back();
    EXPECT_EQ(burst->pos[0], scr_work.right);
    EXPECT_NEAR(burst->pos[1], 10.0f + 20 * 1.5f * 2.142857f, 1e-3f) << "half the height byte";
    EXPECT_EQ(star->pos[1], burst->pos[1]);
    EXPECT_EQ(star->rot[1], 0x4000);
    const f32 star_fade[7] = {1, 1, 1, 1, 0.5f, 0.2f, 1};
    for (int f = 1; f <= 7; f++) {
        move(7);
        EXPECT_NEAR(burst->fade_col[0], 1.0f - f * 0.16666667f, 1e-5f) << f;
        EXPECT_EQ(burst->disp_on, 1) << f;
    }
    move(7);
    EXPECT_EQ(burst->disp_on, 0) << "hidden in frame 8";
    move(7);
    EXPECT_EQ(objs(7, 0x411).size(), 0u) << "ended in frame 9";
    SetUp();
    p->facing = 0;
    wall_dust_set(p);
    star = objs(7, 0x405).back();
    EXPECT_EQ(star->rot[1], 0xC001);
    move(7, 3);
    EXPECT_EQ(star->timer, 0) << "the star waits 3 frames";
    for (int st = 0; st < 7; st++) {
        move(7);
        EXPECT_EQ(star->timer, st + 1);
        EXPECT_EQ(star->fade_col[1], star_fade[st]) << "star step " << st;
        EXPECT_EQ(star->disp_on, 1);
    }
    move(7);
    EXPECT_EQ(star->disp_on, 0) << "hidden after its seventh step";
    move(7);
    EXPECT_EQ(objs(7, 0x405).size(), 0u);

    // A landing puff's z angle is a random number below a quarter turn.
    SetUp();
    nlRandomSeed(3);
    s32 want[6];
    for (s32& w : want) w = nlRand() % 0x4000;
    nlRandomSeed(3);
    land_ef_set(at, 0);
    std::vector<Work*> puffs = objs(7, 0x109);
    ASSERT_EQ(puffs.size(), 6u);
    for (int i = 0; i < 6; i++) EXPECT_EQ(puffs[i]->rot[2], want[i]) << i;

    SetUp();
    land_big_ef_set(at, 2);
    std::vector<Work*> big = objs(5, 0x119);
    ASSERT_EQ(big.size(), 6u);
    EXPECT_NEAR(big[0]->scale[0], 0.30000001f * 50, 1e-4f);
    EXPECT_NEAR(big[0]->scale[1], 0.30000001f * 50, 1e-4f);
    EXPECT_NEAR(big[0]->scale[2], 0.30000001f, 1e-6f) << "z is not multiplied";
    int life = 0;
    for (; life < 60 && work_top[5]; life++) {
        const s16 idx = big[0]->timer;
        move(5);
        if (work_top[5]) EXPECT_EQ(big[0]->timer, (life + 1) / 4) << life + 1 << " from " << idx;
    }
    EXPECT_EQ(life, 36) << "the index reaches 9 in frame 36";

    SetUp();
    Work* sp = rise_b_spawn_set(nullptr);
    ASSERT_NE(sp, nullptr);
    move(8);
    std::vector<Work*> r = objs(8, 0x1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->pos[1], -175.0f + 50.0f - 1000.0f) << "count 0 drops, in the frame it is made";
    EXPECT_EQ(r[0]->pos[2], -2560.0f);
    for (int c = 1; c < 20; c++) move(8);
    EXPECT_EQ(r[0]->pos[1], -175.0f + 20 * 50.0f - 1000.0f) << "counts 1-19 only rise";
    move(8);
    EXPECT_EQ(r[0]->pos[1], -175.0f + 21 * 50.0f - 2000.0f) << "count 20 drops again";

    // The first kind: the n-th particle is placed 50 n + 50 nearer than the eye, spread in x by
    // the random number, and starts at the spawner's count, so that all of them end together.
    SetUp();
    const f32 ex = scr_work.eye[0], ez = scr_work.eye[2];
    ASSERT_NE(ez, 0.0f);
    nlRandomSeed(7);
    const f32 r0 = nlRandom();
    nlRandomSeed(7);
    ASSERT_NE(rise_a_spawn_set(nullptr), nullptr);
    move(8);
    r = objs(8, 0x1);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0]->pos[0], ex + 50.0f * (640.0f / ez) * (r0 - 0.5f), 1e-3f);
    EXPECT_EQ(r[0]->pos[1], -50.0f + 50.0f);
    EXPECT_EQ(r[0]->pos[2], ez - 50.0f);
    move(8);
    EXPECT_EQ(objs(8, 0x1).back()->pos[2], ez - 100.0f);
    move(8, 57);
    EXPECT_EQ(objs(8, 0x1).size(), 59u) << "frame 59";
    move(8);
    EXPECT_EQ(work_top[8], nullptr) << "every particle and the spawner end in frame 60";
}

TEST_F(EfDust, DustSidesAndWallX)
{
    PlayerWork* p = &pl_work[0];
    for (int face : {0, 1}) {
        SetUp();
        p->pos[0] = 0.0f;
        p->floor_y = 0.0f;
        p->facing = (s16)face;
        Work* d = dust_set(p, 20, 0, 1.0f, 1.0f);
        slide_dust_set(p);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->pos[0], face ? 20.0f : -20.0f);
        EXPECT_EQ(objs(7, 0x11).back()->pos[0], face ? -32.0f : 32.0f);
    }
    // The match's wall flag takes the edge only from a fighter carrying the heavy-blow flag
    // (a screen-shaking blow), not from the first wall contact of any flight.
    SetUp();
    p->wall_hit = 0;
    p->stage_end_flag = 1;
    wall_dust_set(p);
    for (Work* w = work_top[7]; w; w = w->next) EXPECT_EQ(w->pos[0], 0.0f);
    EXPECT_EQ(vs_sys_work.wall_flag, 0) << "no wall touched";
    p->wall_hit = 2;
    p->stage_end_flag = 0;
    p->wall_flag = 1; // the flight's wall latch
    wall_dust_set(p);
    EXPECT_EQ(vs_sys_work.wall_flag, 0) << "a plain blow at the wall";
    EXPECT_EQ(objs(7, 0x411).back()->pos[0], scr_work.left);
    p->stage_end_flag = 1;
    wall_dust_set(p);
    EXPECT_EQ(vs_sys_work.wall_flag, 2);
}

TEST_F(EfDust, CrashRingShowsEveryCounterAndChipsBounceForSixtyFrames)
{
    Work* o = &pl_work[0];
    o->pos[1] = 0.0f;
    crash_set(o);
    move(7, 5);
    EXPECT_EQ(objs(7, 0x11).size(), 1u) << "the crash alone for five frames";
    // From the crash's sixth frame the ring is drawn at counters 0 to 8: x and z on (0 0.2,
    // 9 1.2), y on (0 0.2, 2 1.2, 9 0.0).
    for (int c = 0; c <= 8; c++) {
        move(7);
        const std::vector<Work*> v = objs(7, 0x11);
        ASSERT_EQ(v.size(), 2u) << "counter " << c;
        const Work* ring = v.back();
        const f32 y = c <= 2 ? 0.2f + 0.5f * c : 1.2f - 1.2f * (c - 2) / 7.0f;
        EXPECT_NEAR(ring->scale[0], 0.2f + c / 9.0f, 1e-5f) << c;
        EXPECT_NEAR(ring->scale[1], y, 1e-5f) << c;
        EXPECT_NEAR(ring->scale[2], 0.2f + c / 9.0f, 1e-5f) << c;
    }
    move(7);
    EXPECT_EQ(objs(7, 0x11).size(), 1u) << "the ring goes after counter 8";
    move(7); // the crash's sixteenth frame: the chips, and the crash goes
    std::vector<Work*> chips = objs(7, 0x1);
    ASSERT_EQ(chips.size(), 9u);
    EXPECT_TRUE(objs(7, 0x11).empty());
    Work* c = chips[0];
    int bounces = 0, drawn = 1;
    for (int f = 1; f < 100 && !objs(7, 0x1).empty(); f++) {
        const f32 v = c->spd[1] + c->acc[1]; // the speed after this frame's step
        move(7);
        if (objs(7, 0x1).empty()) break;
        drawn++;
        if (c->pos[1] == 0.0f && c->spd[1] > 0.0f) {
            EXPECT_FLOAT_EQ(c->spd[1], -0.5f * v) << f;
            bounces++;
        }
    }
    EXPECT_GE(bounces, 2);
    EXPECT_EQ(drawn, 60) << "each chip is drawn for 60 frames";
}

// A counter on a list: how often the list moved.
void count_main(Work* wk)
{
    wk->timer++;
}

TEST_F(EfDust, HyperFreezeMovesOnlyListsSixEightNine)
{
    Work* probe[11] = {};
    for (int l = 5; l <= 10; l++) {
        probe[l] = work_get(nullptr, (u8)l, 1);
        ASSERT_NE(probe[l], nullptr);
        probe[l]->routine = count_main;
    }
    PlayerWork* p = vs_sys_work.team[0];
    p->act = 29; // a hyper holds the freeze while it runs
    p->routine_no[1] = 0;
    p->stop_bits = 1;
    p->stop_time = 50;
    fh_frame();
    ASSERT_NE(vs_sys_work.freeze, 0);
    for (int l = 5; l <= 10; l++)
        EXPECT_EQ(probe[l]->timer, l == 6 || l == 8 || l == 9 ? 1 : 0) << "list " << l;
}

TEST_F(EfDust, HaloStopsInHitStopAndEndsOnce)
{
    Work* o = &pl_work[1];
    o->kind = 0x18;
    o->routine_no[0] = 0;
    o->scale[0] = o->scale[1] = 1.0f;
    o->facing = 0;
    o->catch_cnt = 0;
    halo_ef_set(o);
    std::vector<Work*> h;
    for (Work* w = work_top[5]; w; w = w->next) h.push_back(w);
    ASSERT_EQ(h.size(), 3u);
    move(5);
    const s32 turned = h[0]->rot[1];
    EXPECT_EQ(turned, ef_deg_ang(2.0f));
    EXPECT_FLOAT_EQ(h[0]->pos[0], o->pos[0] - 13.0f);
    EXPECT_FLOAT_EQ(h[0]->pos[1], o->pos[1] + 222.85713f);
    o->catch_cnt = 5;
    o->pos[0] += 40.0f;
    move(5, 3);
    EXPECT_EQ(h[0]->rot[1], turned) << "no turn in hit-stop";
    EXPECT_FLOAT_EQ(h[0]->pos[0], o->pos[0] - 13.0f) << "but it follows";
    o->catch_cnt = 0;
    o->routine_no[0] = 1;
    move(5);
    EXPECT_EQ(work_top[5], nullptr);
    EXPECT_EQ(work_rest_cnt, rest) << "each freed once";
}

TEST_F(EfDust, HaloStandsOverItsOwnerTurnsAndGlows)
{
    // The shift is 8 design units (13.333333 x scale x, made whole) toward the facing, the
    // rise 104 (222.85713 x scale y).
    struct Case {
        s16 facing;
        f32 sx, sy, dx, dy;
    } cases[] = {
        {0, 1.0f, 1.0f, -13.0f, 222.85713f},
        {1, 1.0f, 1.0f, 13.0f, 222.85713f},
        {1, 1.6f, 2.0f, 21.0f, 445.71426f},
    };
    Work* o = &pl_work[1];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        SetUp();
        o->kind = 0x18;
        o->routine_no[0] = 0;
        o->catch_cnt = 0;
        o->facing = c.facing;
        o->scale[0] = c.sx;
        o->scale[1] = c.sy;
        halo_ef_set(o);
        std::vector<Work*> h;
        for (Work* w = work_top[5]; w; w = w->next) h.push_back(w);
        ASSERT_EQ(h.size(), 3u);
        move(5);
        for (Work* w : h) {
            EXPECT_FLOAT_EQ(w->pos[0], o->pos[0] + c.dx);
            EXPECT_FLOAT_EQ(w->pos[1], o->pos[1] + c.dy);
            EXPECT_EQ(w->pos[2], o->pos[2]);
        }
        // The ring turns from phase 0: 2 degrees about y and 3 about z a frame.
        EXPECT_EQ(h[0]->rot[1], 364);
        EXPECT_EQ(h[0]->rot[2], 546);
        for (Work* g : {h[1], h[2]}) {
            const s32 ph = g->timer2;
            EXPECT_TRUE(ph >= 0 && ph < 360) << ph;
            EXPECT_EQ(g->rot[2], ef_deg_ang(static_cast<f32>((ph + 1) * 3)));
            EXPECT_NEAR(g->fade_col[0], 0.50873f, 1e-4f) << "red from sin 1 degree";
            EXPECT_NEAR(g->fade_col[1], 0.99992f, 1e-4f) << "green from cos 1 degree";
            EXPECT_EQ(g->fade_col[2], 0.0f);
        }
        move(5, 89);
        EXPECT_NEAR(h[1]->fade_col[0], 1.0f, 1e-4f) << "a quarter turn on";
        EXPECT_NEAR(h[1]->fade_col[1], 0.5f, 1e-4f);
        // It ends when the owner is no longer character 0x18, as when it leaves its entrance.
        o->kind = 0x19;
        move(5);
        EXPECT_EQ(work_top[5], nullptr);
        EXPECT_EQ(work_rest_cnt, rest);
    }
}

TEST_F(EfDust, ElectricSparksStaggerOnlyWhenElectric)
{
    PlayerWork* p = &pl_work[0];
    p->box_front = 20;
    p->box_top = 40;
    p->scale[0] = p->scale[1] = 1.0f;
    for (u8 elem : {3, 1, 0}) {
        SetUp();
        p->elem_now = elem;
        thunder_spark_set(p);
        std::vector<Work*> s = objs(7, 0x2F);
        ASSERT_EQ(s.size(), 5u);
        std::vector<int> shown(5, -1);
        for (int f = 1; f <= 40; f++) {
            move(7);
            for (int i = 0; i < 5; i++)
                if (shown[i] < 0 && s[i]->disp_on) shown[i] = f;
        }
        for (int i = 0; i < 5; i++) EXPECT_EQ(shown[i], elem == 3 ? 8 * i + 2 : 2) << int(elem);
    }
    // The offsets: plus or minus (r1 mod w) with w the half width 20 x 1.6666666 (33), added
    // when r1 is odd; r2 mod h with h the height 40 x 2.142857 (85); each angle half a turn when
    // its random number is even.
    SetUp();
    p->elem_now = 0;
    p->box_front = 20;
    p->box_top = 40;
    p->scale[0] = p->scale[1] = 1.0f;
    nlRandomSeed(5);
    struct Want {
        f32 dx, dy;
        s32 rot[3];
    } want[5];
    for (Want& w : want) {
        const u32 r1 = (u32)nlRand(), r2 = (u32)nlRand();
        w.dx = (f32)(r1 & 1 ? (s32)(r1 % 33) : -(s32)(r1 % 33));
        w.dy = (f32)(s32)(r2 % 85);
        for (s32& r : w.rot) r = nlRand() & 1 ? 0 : 0x8000;
    }
    nlRandomSeed(5);
    thunder_spark_set(p);
    std::vector<Work*> sparks = objs(7, 0x2F);
    ASSERT_EQ(sparks.size(), 5u);
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sparks[i]->pos[0] - p->pos[0], want[i].dx);
        EXPECT_EQ(sparks[i]->pos[1] - p->pos[1], want[i].dy);
        for (int k = 0; k < 3; k++) EXPECT_EQ(sparks[i]->rot[k], want[i].rot[k]) << k;
    }
    // The sparks ride on the player.
    SetUp();
    p->elem_now = 0;
    Work* s = elem3_ef_set(p);
    move(7, 2);
    const f32 dx = s->pos[0] - p->pos[0];
    p->pos[0] += 30.0f;
    move(7);
    EXPECT_FLOAT_EQ(s->pos[0] - p->pos[0], dx);
}

// A dash makes a spark every 8 frames for its first 120 frames (15 sparks), each on the
// fighter when it has no extent; more than 3 live sparks hold the next one back.
TEST_F(EfDust, DashSparksComeEveryEightFramesForTheFirst120AndStayOnAFighterWithoutExtent)
{
    PlayerWork* p = &pl_work[0];
    p->act = 10;
    p->routine_no[1] = 0;
    p->box_front = 0; // a zero extent: no offset instead of a division by zero
    p->box_top = 0;
    p->facing = 1;
    ASSERT_NE(dash_ef_set(p), nullptr);
    std::vector<Work*> before; // last frame's sparks: one not among them is new
    std::vector<int> made_at;
    for (int f = 1; f <= 140; f++) {
        move(7);
        const std::vector<Work*> now = objs(7, 0x411);
        for (Work* w : now) {
            EXPECT_EQ(w->pos[0], p->pos[0]);
            EXPECT_EQ(w->pos[1], p->pos[1]);
            if (std::find(before.begin(), before.end(), w) == before.end()) made_at.push_back(f);
        }
        before = now;
    }
    std::vector<int> want;
    for (int f = 8; f <= 120; f += 8) want.push_back(f);
    EXPECT_EQ(made_at, want);
    p->act = 0;
    move(7, 14);
    EXPECT_EQ(work_top[7], nullptr) << "the emitter ends once its sparks are gone";

    // Four live sparks (the emitter's count) hold the timer; three let it run.
    p->act = 10;
    Work* em = dash_ef_set(p);
    ASSERT_NE(em, nullptr);
    for (int f = 0; f < 20; f++) {
        em->lw[0] = 4;
        move(7);
    }
    EXPECT_TRUE(objs(7, 0x411).empty()) << "no spark while four live";
    EXPECT_EQ(em->timer, 8);
    int first = 0;
    for (int f = 1; f <= 20 && !first; f++) {
        em->lw[0] = 3;
        move(7);
        if (!objs(7, 0x411).empty()) first = f;
    }
    EXPECT_EQ(first, 8) << "with three the next comes on time";
    p->act = 0;
    em->lw[0] = 0;
    move(7, 30);
}

// ---- drawn with the toolkit's effect models ----------------------------------------------

struct EfDrawn : EfDust {
    void SetUp() override
    {
        EfDust::SetUp();
        efky_place();
        stg_models_place();
        rest = work_rest_cnt;
    }
    // The lists of the effects drawn into the frame's display list.
    static void draw()
    {
        stage_obj_disp();
        far_obj_disp();
    }
};

TEST_F(EfDrawn, TwoSmokesAtDifferentStepsPutTwoPictures)
{
    const f32 pos[3] = {pl_work[0].pos[0], pl_work[0].pos[1] + 100.0f, 0.0f};
    vs_sys_work.burst_cnt = 0;
    burst_set(nullptr, pos, 2, BURST_SMOKE); // delays 0 and 8
    move(7, 13);
    const std::vector<Work*> s = smokes();
    ASSERT_EQ(s.size(), 2u);
    const int a = s[0]->param2, b = s[1]->param2;
    ASSERT_GE(b, 1);
    ASSERT_NE(a, b);
    rd_begin_frame();
    draw();
    // Model 168's UVs start at (8/16, 10/32); each smoke's picture is the grid cell of its
    // step: u + U, v - V, the cells row by row.
    std::set<std::pair<int, int>> got;
    for (const RdList& l : rd_frame->lists)
        for (int t = 0; t < l.count; t++) {
            f32 u = 9, v = 9;
            for (const RdVertex& x : l.tris[t].v) {
                u = std::min(u, x.u);
                v = std::min(v, x.v);
            }
            got.insert({std::lround(u * 1024), std::lround(v * 1024)});
        }
    std::set<std::pair<int, int>> want;
    for (int step : {a, b})
        want.insert({std::lround((0.5f + 0.25f * ((step - 1) % 4)) * 1024),
                     std::lround((0.3125f - 0.25f * ((step - 1) / 4)) * 1024)});
    EXPECT_EQ(got, want) << "steps " << a << " and " << b;
}

TEST_F(EfDrawn, ModelsFrameByFrame)
{
    ObjRecorder rec;
    // The throw escape's ring: eight models in its first eight frames, then the last held.
    Work* ring = nullptr;
    nage_nuke(at);
    for (Work* w : objs(7, 0x21)) ring = w;
    ASSERT_NE(ring, nullptr);
    std::vector<s32> models;
    for (int f = 0; f < 16; f++) {
        move(7);
        const ObjRecord* r = rec.record().of(ring);
        if (!r) break;
        models.push_back(r->model);
    }
    EXPECT_EQ(models, (std::vector<s32>{186, 187, 188, 189, 190, 191, 192, 193, 193, 193, 193, 193,
                                        193, 193, 193, 193}));
    // The halo's three parts are the stage file's models 90, 88 and 89.
    SetUp();
    Work* o = &pl_work[1];
    o->kind = 0x18;
    o->routine_no[0] = 0;
    halo_ef_set(o);
    move(5);
    const ObjFrame& fr = rec.record();
    ASSERT_EQ(fr.count(5), 3u);
    for (s32 m : {88, 89, 90}) {
        const ObjRecord* r = fr.find(5, m);
        ASSERT_NE(r, nullptr) << m;
        EXPECT_EQ(r->table, 1) << m;
    }
    // The wall star steps through models 88-94 after its three frames' wait.
    SetUp();
    Work* star = wall_dust_pos_set(at, 1);
    ASSERT_NE(star, nullptr);
    models.clear();
    for (int f = 0; f < 10; f++) {
        move(7);
        const ObjRecord* r = rec.record().of(star);
        models.push_back(r ? r->model : -9);
    }
    EXPECT_EQ(models, (std::vector<s32>{-1, -1, -1, 88, 89, 90, 91, 92, 93, 94}));
}

TEST_F(EfDrawn, GuardAndThrowEscapePartsFollowTheirTables)
{
    // Each group's parts in the order they are made: model at counter 0, display flags and
    // the frames each lives; then values at counters, worked out by hand from the keys.
    enum Group { MARK, WAVE, NUKE };
    enum Field { SX, SY, SZ, FADE, TRNSL, DX, DZ, ROTX };
    struct Part {
        Group g;
        int i;
        s32 model;
        u32 flags;
        int life;
    } parts[] = {
        {MARK, 0, 32, 0x505, 6},  {MARK, 1, 33, 0x515, 12}, {MARK, 2, 40, 0x515, 12},
        {WAVE, 0, 12, 0x515, 13}, {WAVE, 1, 13, 0x515, 13}, {WAVE, 2, 14, 0x507, 13},
        {WAVE, 3, 15, 0x507, 13}, {NUKE, 0, 186, 0x31, 16}, {NUKE, 1, 186, 0x21, 16},
        {NUKE, 2, 195, 0x31, 15}, {NUKE, 3, 196, 0x31, 15},
    };
    struct Row {
        Group g;
        int i, counter;
        Field field;
        f32 want;
    } rows[] = {
        {MARK, 0, 3, FADE, 0.5f},   {MARK, 1, 6, SX, 1.0f},       {MARK, 1, 6, SY, 1.75f},
        {MARK, 1, 6, SZ, 1.75f},    {MARK, 1, 2, FADE, 2 / 3.0f}, {MARK, 1, 6, FADE, 2 / 3.0f},
        {MARK, 2, 10, SX, 1.75f},   {MARK, 2, 10, SZ, 1.75f},     {MARK, 2, 11, FADE, 1 / 9.0f},
        {MARK, 2, 0, DX, 0.3535f},  {MARK, 2, 11, DX, 4.242f},    {MARK, 2, 11, DZ, -4.242f},
        {WAVE, 0, 10, SX, 0.5f},    {WAVE, 0, 10, SY, 0.5f},      {WAVE, 0, 8, FADE, 1.0f},
        {WAVE, 0, 10, FADE, 0.6f},  {WAVE, 0, 0, DX, -4.33f},     {WAVE, 0, 0, DZ, 2.5f},
        {WAVE, 1, 4, SY, 1.0f},     {WAVE, 1, 12, SY, 4.0f},      {WAVE, 1, 12, SZ, 4.0f},
        {WAVE, 1, 12, SX, 1.0f},    {WAVE, 1, 12, DX, -56.29f},   {WAVE, 1, 12, FADE, 0.2f},
        {WAVE, 2, 5, ROTX, 10923},  {WAVE, 2, 12, ROTX, 26214},   {WAVE, 2, 12, DX, 0.0f},
        {WAVE, 3, 5, ROTX, 54614},  {WAVE, 3, 11, FADE, 0.4f},    {NUKE, 0, 1, TRNSL, 0.3f},
        {NUKE, 0, 10, TRNSL, 0.8f}, {NUKE, 0, 0, SX, 1.12f},      {NUKE, 0, 15, SY, 2.92f},
        {NUKE, 0, 15, SZ, 1.0f},    {NUKE, 1, 10, TRNSL, 0.7f},   {NUKE, 1, 11, TRNSL, 0.5f},
        {NUKE, 2, 9, TRNSL, 0.8f},  {NUKE, 2, 13, TRNSL, 0.1f},   {NUKE, 2, 4, SX, 0.5f},
        {NUKE, 2, 8, SX, 0.1f},     {NUKE, 2, 14, SY, 3.25f},     {NUKE, 3, 2, TRNSL, 1.0f},
        {NUKE, 3, 14, SX, 3.25f},   {NUKE, 3, 4, SY, 0.5f},       {NUKE, 3, 14, SY, 0.1f},
    };
    for (Group g : {MARK, WAVE, NUKE}) {
        SCOPED_TRACE(g);
        for (int l = 4; l <= 11; l++) work_list_kill(l);
        ObjRecorder rec;
        g == MARK ? guard_mark_ef_set(at, 0) : g == WAVE ? guard_wave_set(at, 0) : nage_nuke(at);
        std::vector<Work*> made;
        for (Work* w = work_top[7]; w; w = w->next) made.push_back(w);
        const ObjFrame at0 = rec.record();
        std::vector<int> alive(made.size());
        for (int f = 0; f < 20; f++) {
            move(7);
            rec.record();
            for (size_t k = 0; k < made.size(); k++)
                if (rec.last().of(made[k])) alive[k]++;
        }
        const auto& fr = rec.frames(); // fr[0] as made, fr[1 + c] after the move of counter c
        for (const Part& p : parts) {
            if (p.g != g) continue;
            SCOPED_TRACE(p.i);
            ASSERT_LT(static_cast<size_t>(p.i), made.size());
            const ObjRecord* o = at0.of(made[p.i]);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->model, p.model);
            EXPECT_EQ(o->flags, p.flags);
            EXPECT_EQ(o->shown, 1);
            EXPECT_EQ(alive[p.i], p.life);
        }
        for (const Row& r : rows) {
            if (r.g != g) continue;
            SCOPED_TRACE(testing::Message() << "part " << r.i << " counter " << r.counter);
            const ObjRecord* o = fr[static_cast<size_t>(1 + r.counter)].of(made[r.i]);
            ASSERT_NE(o, nullptr);
            const f32 got[] = {o->scale[0], o->scale[1],       o->scale[2],       o->fade[0],
                               o->trnsl,    o->pos[0] - at[0], o->pos[2] - at[2], (f32)o->rot[0]};
            EXPECT_NEAR(got[r.field], r.want, 2e-3f) << "field " << r.field;
        }
    }
}

TEST_F(EfDrawn, MarkBurstAndDustMatchTheGoldenPicture)
{
    FightOpts opts;
    opts.chars = {0x00, 0x05, 0x02, 0x03, 0x04, 0x01};
    ASSERT_TRUE(fh_start(opts));
    for (int l = 4; l <= 11; l++) work_list_kill(l);
    vs_sys_work.burst_cnt = 0;
    efky_place();
    nlRandomSeed(1);
    PlayerWork* p = vs_sys_work.team[0];
    PlayerWork* o = vs_sys_work.team[3];
    const f32 mark[3] = {o->pos[0] - 40.0f, o->pos[1] + 120.0f, o->pos[2]};
    guard_mark_ef_set(mark, 1);
    const f32 burst[3] = {(p->pos[0] + o->pos[0]) / 2, p->pos[1] + 150.0f, 0.0f};
    burst_set(nullptr, burst, 1, 0x78);
    land_dust_set(p->pos, -1);
    fh_frames(5);
    fh_frame(true);
    draw();
    const std::vector<u32> frame = fh_picture();
    const std::string dir = test_source_dir(__FILE__);
    expect_golden(frame.data(), 640, 640, 480, dir + "/golden/ef_dust.png");
}

} // namespace
} // namespace home
