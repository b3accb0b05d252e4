// Direction turns, the two-model vertex walk with its marker bits, models that run past their
// data, the material helpers, and the drop shadow following a frame's shadow byte.
#include "game/obj_uv.h"
#include "game/shadow.h"
#include "game/tex_load.h"
#include "game/vec.h"
#include "platform/ram.h"
#include "tests/fixtures/model_builder.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr u32 PCW = 0x80000020; // a polygon's parameter word

TEST(Vec, PolarAnglesOfTheAxes)
{
    struct Case {
        f32 v[3];
        s32 pitch, yaw;
        f32 len;
    } cases[] = {
        {{0, 1, 0}, 0, 0, 1},
        {{1, 0, 0}, 0x4000, 0x4000, 1},
        {{0, 0, 2}, 0x4000, 0, 2},
        {{0, -3, 0}, 0x8000, 0, 3},
        {{0, 0, 0}, 0, 0, 0},
        {{-1, 0, 0}, 0x4000, 0xC000, 1},
        {{3, 0, 4}, 0x4000, nlArcTan2(3, 4), 5},
    };
    for (const Case& c : cases) {
        f32 len = -1;
        s32 pitch = -1, yaw = -1;
        EXPECT_EQ(vec_polar(c.v, &len, &pitch, &yaw), c.yaw) << c.v[0] << c.v[1] << c.v[2];
        EXPECT_EQ(pitch, c.pitch) << c.v[0] << c.v[1] << c.v[2];
        EXPECT_EQ(yaw, c.yaw);
        EXPECT_FLOAT_EQ(len, c.len);
        vec_polar2(c.v, &len, &pitch, &yaw);
        EXPECT_EQ(pitch, c.pitch - 0x4000);
    }
}

TEST(Vec, LookRotateTurnsTheZAxisTowardsTheTarget)
{
    nlInitMatrix(nullptr, 16);
    const f32 from[3] = {1, 2, 3}, to[3] = {4, 2, 7}; // along (0.6, 0, 0.8)
    nlUnitMatrix();
    look_rotate(from, to, 0);
    const f32 z[3] = {0, 0, 1};
    f32 d[3];
    nlCalcVector(z, d);
    EXPECT_NEAR(d[0], 0.6f, 1e-4);
    EXPECT_NEAR(d[1], 0.0f, 1e-4);
    EXPECT_NEAR(d[2], 0.8f, 1e-4);

    // Targets above and below: the turn about y comes before the one about x.
    const f32 dirs[][3] = {{0, 0.6f, 0.8f}, {0.48f, -0.6f, 0.64f}, {-0.36f, 0.8f, -0.48f}};
    for (const auto& dir : dirs) {
        const f32 at[3] = {from[0] + 5 * dir[0], from[1] + 5 * dir[1], from[2] + 5 * dir[2]};
        nlUnitMatrix();
        look_rotate(from, at, 0x1234);
        nlCalcVector(z, d);
        for (int i = 0; i < 3; i++) EXPECT_NEAR(d[i], dir[i], 2e-3) << dir[0] << " " << i;
    }
    // The twist turns about the new z axis: a quarter turn takes x to the vertical.
    const f32 x[3] = {1, 0, 0};
    nlUnitMatrix();
    look_rotate(from, to, 0x4000);
    nlCalcVector(x, d);
    EXPECT_NEAR(std::fabs(d[1]), 1.0f, 1e-3);
}

// A model of two groups: group 1 a strip-marked strip of 3 records (full, reference, full)
// and a triangle list of 1 triangle (3 records); group 2 a strip of references only.
struct Walk : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        ModelBuilder b;
        b.group(PCW);
        b.strip_header(0x10, 3);
        m_vtx[0] = b.vertex({2.0f, 1.0f, 0.5f, 0, 0, 1, 0.25f, 0.5f});
        b.ref(m_vtx[0]);
        m_vtx[1] = b.vertex({3, 0, 0, 0, 1, 0, 0.75f, 0.125f});
        b.strip_header(0x08, 1);
        m_vtx[2] = b.vertex({4, 0, 0, 1, 0, 0, 0, 0});
        m_vtx[3] = b.vertex({5, 0, 0, 1, 0, 0, 0, 0});
        b.ref(m_vtx[1]);
        b.group(PCW);
        b.strip_header(0x10, 2);
        b.ref(m_vtx[0]);
        b.ref(m_vtx[1]);
        m_words = b.finish();
        m_src = place(SRC, m_words);
    }
    static u32* place(u32 off, const std::vector<u32>& w)
    {
        memcpy(main_ram() + off, w.data(), w.size() * 4);
        return reinterpret_cast<u32*>(main_ram() + off);
    }
    static std::vector<u32*> walk(void* src, void* dst)
    {
        std::vector<u32*> v;
        obj_uv_begin(src, dst);
        for (int i = 0; i < 100 && obj_uv_next() == 0; i++) v.push_back(uv_src.get());
        return v;
    }
    static constexpr u32 SRC = 0x700000, DST = 0x710000;
    std::vector<u32> m_words;
    u32* m_src = nullptr;
    size_t m_vtx[4] = {};
};

TEST_F(Walk, FullVerticesOfBothModelsInStep)
{
    u32* dst = place(DST, m_words);
    const std::vector<u32*> seen = walk(m_src, dst);
    ASSERT_EQ(seen.size(), 4u) << "references are passed over";
    for (int i = 0; i < 4; i++) EXPECT_EQ(seen[i], m_src + m_vtx[i]) << i;
    EXPECT_EQ(obj_uv_next(), -1) << "the walk stays at the end";
    s32 n = 0;
    obj_vtx_count(m_src, &n);
    EXPECT_EQ(n, 4);

    // Read the source, write the destination.
    obj_uv_begin(m_src, dst);
    ASSERT_EQ(obj_uv_next(), 0);
    EXPECT_EQ(uv_dst.get(), dst + m_vtx[0]);
    f32 p[3], nrm[3], u, v;
    obj_uv_pos_get(p);
    obj_uv_nrm_get(nrm);
    obj_uv_get(&u, &v);
    EXPECT_EQ(p[1], 1.0f);
    EXPECT_EQ(nrm[2], 1.0f);
    EXPECT_EQ(u, 0.25f);
    EXPECT_EQ(v, 0.5f);
    const f32 np[3] = {2.0f, 0.0f, -1.0f}, nu = 0.5f, nv = 0.5f;
    obj_uv_pos_put(np);
    obj_uv_put(&nu, &nv);
    const u32 c = 0xFF102030;
    obj_uv_col_put(&c);
    EXPECT_EQ(dst[m_vtx[0]], fbits(2.0f) | 1) << "x keeps the full-vertex bit";
    EXPECT_EQ(dst[m_vtx[0] + 2], fbits(-1.0f));
    EXPECT_EQ(dst[m_vtx[0] + 4], c);
    EXPECT_EQ(dst[m_vtx[0] + 6], fbits(0.5f));
    EXPECT_EQ(dst[m_vtx[0] + 7], fbits(0.5f) | 1) << "v keeps its mark";
    EXPECT_EQ(m_src[m_vtx[0] + 2], fbits(0.5f)) << "the source is only read";
    s32 again = 0;
    obj_vtx_count(dst, &again);
    EXPECT_EQ(again, 4) << "the edited model still walks";
}

TEST_F(Walk, StripsOfReferencesOnlyEndAtOnce)
{
    ModelBuilder b;
    b.group(PCW);
    b.strip_header(0x10, 1);
    const size_t at = b.vertex({0, 0, 0, 0, 0, 0, 0, 0});
    b.group(PCW);
    b.strip_header(0x10, 0);
    b.strip_header(0x10, 2);
    b.ref(at);
    b.ref(at);
    std::vector<u32> w = b.finish();
    w[at] &= ~1u; // the only full vertex made a reference
    u32* m = place(SRC, w);
    EXPECT_EQ(walk(m, m).size(), 0u);
}

// Models that run past their data: the walk stops with one log line and writes nothing
// outside the model; a walk that keeps being asked does not log again.
TEST_F(Walk, ModelsRunningPastTheirDataAreCut)
{
    struct Case {
        const char* what;
        u32 guard;      // the word repeated after the model's data
        bool drop_end;  // the model's 0 word is left off
        u32 strip_grow; // records added to the first strip's count
        u32 at;         // where the model lies in main RAM
        size_t full;    // full vertices found before the cut
        const char* log;
    } cases[] = {
        {"no end word, then data", 0x55555555, true, 0, SRC, 4, "has no end word"},
        {"no end word, then a group header", 0xAAAAAAAA, true, 0, SRC, 4,
         "has a group past main RAM"},
        {"a strip past its group", 0x55555555, false, 8, SRC, 4, "past its group's data"},
        {"at the end of main RAM", 0, true, 0, 0, 4, "runs past main RAM"},
    };
    u32 next = SRC;
    for (const Case& c : cases) {
        next += 0x1000; // a model of its own for each case
        std::vector<u32> w = m_words;
        if (c.drop_end) w.pop_back();
        w[m_vtx[0] - 1] += c.strip_grow;
        const u32 off = c.at ? next : MAIN_RAM_SIZE - (u32)w.size() * 4;
        u32* m = place(off, w);
        std::vector<u32> guard(64, c.guard);
        if (c.at) place(off + (u32)w.size() * 4, guard);
        testing::internal::CaptureStderr();
        size_t full = 0;
        obj_uv_begin(m, m);
        for (; full < 100 && obj_uv_next() == 0; full++) {
            const f32 p[3] = {1, 2, 3};
            obj_uv_pos_put(p);
        }
        EXPECT_EQ(obj_uv_next(), -1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(full, c.full) << c.what;
        EXPECT_NE(log.find(c.log), std::string::npos) << c.what << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;
        if (c.at) {
            EXPECT_EQ(0, memcmp(main_ram() + off + w.size() * 4, guard.data(), guard.size() * 4))
                << c.what;
        }
        // The material walk stops at the same place.
        testing::internal::CaptureStderr();
        obj_argb_set(m, 0.5f, 0.5f, 0.5f, 0.5f);
        obj_uv_clear(m);
        testing::internal::GetCapturedStderr();
        if (c.at) {
            EXPECT_EQ(0, memcmp(main_ram() + off + w.size() * 4, guard.data(), guard.size() * 4))
                << c.what;
        }
    }
}

TEST_F(Walk, MaterialsOfEveryGroup)
{
    const size_t g2 = m_words.size() - 1 - 20 - 2 - 4; // the second group's header word
    ASSERT_EQ(m_src[g2], PCW);
    m_src[6 + 2] = 0xFFFFFFFF; // tsp of group 1: every bit, clamps included
    m_src[g2 + 2] = 0x00018000;
    obj_uv_clear(m_src);
    EXPECT_EQ(m_src[6 + 2], 0xFFFE7FFFu);
    EXPECT_EQ(m_src[g2 + 2], 0u);
    s32 n = -1;
    obj_mat_count(m_src, &n);
    EXPECT_EQ(n, 2);
    u32 saved[8];
    obj_mat_save(m_src, saved);
    EXPECT_EQ(saved[4], PCW);
    obj_argb_set(m_src, 0.5f, 0.25f, 1.0f, 0.0f);
    EXPECT_EQ(m_src[g2 + 11], fbits(0.5f));
    EXPECT_EQ(m_src[g2 + 14], fbits(0.0f));
    m_src[6 + 3] = 0x1234;
    obj_mat_load(m_src, saved);
    EXPECT_EQ(m_src[6 + 3], 0u) << "tcw restored";

    // A negative header word: nothing is touched.
    const std::vector<u32> before(m_src, m_src + m_words.size());
    m_src[0] = 0xFFFFFFFF;
    n = -1;
    obj_mat_count(m_src, &n);
    obj_argb_set(m_src, 0, 0, 0, 0);
    obj_uv_clear(m_src);
    obj_mat_load(m_src, saved);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(0, memcmp(m_src + 1, before.data() + 1, (before.size() - 1) * 4));
    m_src[0] = 0;
    m_src[6] = 0; // no group at all
    obj_mat_count(m_src, &n);
    EXPECT_EQ(n, -1);
}

struct Shadow : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        work_buff_init();
        m_efky = obj_efky;
        obj_efky = nullptr;
        m_f = work_get(nullptr, 3, 1);
        m_f->be_flag = 1;
        m_f->kind = 3;
        m_f->pos[0] = 120.0f;
        m_f->pos[2] = -4.0f;
    }
    void TearDown() override { obj_efky = m_efky; }
    Work* m_f = nullptr;
    Cptr<ModelFile> m_efky;
};

TEST_F(Shadow, FollowsTheFramesShadowByte)
{
    Work* sh = pl_shadow_set(m_f);
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(sh->list_no, 6);
    EXPECT_EQ(work_end[6].get(), sh);
    EXPECT_EQ(sh->disp_flags, 2353u);
    EXPECT_EQ(sh->owner.get(), m_f);
    struct Case {
        u8 be_flag, shadow;
        s16 facing;
        bool shown;
    } cases[] = {
        {1, 0, 0, true},  {1, 255, 0, false}, {1, 0xE5, 1, true},
        {0, 0, 0, false}, {1, 254, 0, true},
    };
    for (const Case& c : cases) {
        m_f->be_flag = c.be_flag;
        m_f->frame.shadow = c.shadow;
        m_f->facing = c.facing;
        m_f->pos[0] += 10.0f;
        work_list_move(6);
        EXPECT_EQ(sh->disp_on, c.shown ? 1 : 0) << int(c.shadow);
        if (!c.shown) continue;
        EXPECT_EQ(sh->pos[0], m_f->pos[0]) << "the neutral row has no offset";
        EXPECT_EQ(sh->pos[1], -3.0f);
        EXPECT_EQ(sh->pos[2], 0.0f);
        EXPECT_FLOAT_EQ(sh->scale[0], 1.2f);
        EXPECT_EQ(sh->scale[1], 1.0f);
        EXPECT_FLOAT_EQ(sh->scale[2], 1.2f);
        EXPECT_EQ(sh->trnsl, 0.5f);
    }
    m_f->routine_no[0] = 2; // the followed object ends
    work_list_move(6);
    EXPECT_EQ(work_cnt[6], 0);
    EXPECT_EQ(work_top[6].get(), nullptr);
}

TEST_F(Shadow, TheShadowJoinsTheEndOfItsList)
{
    Work* first = work_get(nullptr, 6, 1);
    ASSERT_NE(first, nullptr);
    Work* sh = pl_shadow_set(m_f);
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(work_top[6].get(), first);
    EXPECT_EQ(work_end[6].get(), sh);
}

TEST_F(Shadow, NoShadowWhenThePoolIsFull)
{
    while (work_get(nullptr, 5, 1)) {
    }
    EXPECT_EQ(pl_shadow_set(m_f), nullptr);
}
} // namespace
} // namespace home
