// Models built by the toolkit's builder, drawn through the display-list record.
#include "graphics/nl_fog.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlproj.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/fixtures/model_builder.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {
const RdList& list(int l)
{
    return rd_frame->lists[l];
}

alignas(32) NlMatrix s_stack[16];

class NlObj : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test_map_ram();
        nl_sys_reset();
        rd_reset();
        nlInitMatrix(s_stack, 8);
        nlInitLibrary();
        nlPerspective(0x4000, 4.0f / 3, 1.0f, 1000.0f); // 90 degrees vertically
        nlUnitMatrix();
    }
    void TearDown() override { nl_sys_reset(); }
};

// Where a point ahead lands through the same perspective.
void expect_screen(const RdVertex& v, f32 x, f32 y, f32 z)
{
    f32 g = 1.0f / std::tan(static_cast<f32>(M_PI / 4));
    EXPECT_NEAR(v.x, 320 + x / -z * g / (4.0f / 3) * 320, 1e-3);
    EXPECT_NEAR(v.y, 240 - y / -z * g * 240, 1e-3);
    EXPECT_NEAR(v.w, 1 / -z, 1e-6);
}
} // namespace

TEST_F(NlObj, StripInFrontGoesWhole)
{
    ModelBuilder b;
    b.group().strip(0x40, {{0, 0, -10, 0, 0, 1, 0, 0},
                           {2, 0, -10, 0, 0, 1, 1, 0},
                           {0, 2, -10, 0, 0, 1, 0, 1},
                           {2, 2, -20, 0, 0, 1, 1, 1}});
    nlObjPut(b.place());
    ASSERT_EQ(list(0).count, 2);
    expect_screen(list(0).tris[0].v[0], 0, 0, -10);
    expect_screen(list(0).tris[0].v[1], 2, 0, -10);
    expect_screen(list(1 - 1).tris[1].v[2], 2, 2, -20);
    EXPECT_EQ(list(0).tris[1].link, 11);
    EXPECT_EQ(list(0).tris[0].v[1].u, 1.0f);
    EXPECT_EQ(list(0).tris[0].v[0].base, 0xFFFFFFFFu);
    const RdState& s = rd_frame->states[list(0).tris[0].state];
    EXPECT_EQ(s.flat, 0);
    EXPECT_EQ(s.depth_cmp, 4);
    EXPECT_EQ(s.depth_write, 1);
    EXPECT_EQ(s.texture, 0u);
    ModelBuilder bad(2);
    bad.group().strip(
        0x40, {{0, 0, -10, 0, 0, 1, 0, 0}, {2, 0, -10, 0, 0, 1, 1, 0}, {0, 2, -10, 0, 0, 1, 0, 1}});
    rd_begin_frame();
    nlObjPut(bad.place());
    EXPECT_EQ(list(0).count, 0);
}

TEST_F(NlObj, ReferencesShareTheTransformedVertex)
{
    ModelBuilder b;
    b.group().strip_header(0x40, 3);
    size_t v0 = b.vertex({0, 0, -10, 0, 0, 1, 0, 0});
    size_t v1 = b.vertex({2, 0, -10, 0, 0, 1, 1, 0});
    b.vertex({0, 2, -10, 0, 0, 1, 0, 1});
    b.strip_header(0x40, 3);
    b.ref(v1);
    b.ref(v0);
    b.vertex({2, 2, -10, 0, 0, 1, 1, 1});
    nlObjPut(b.place());
    ASSERT_EQ(list(0).count, 2);
    EXPECT_EQ(memcmp(&list(0).tris[1].v[0], &list(0).tris[0].v[1], sizeof(RdVertex)), 0);
    EXPECT_EQ(memcmp(&list(0).tris[1].v[1], &list(0).tris[0].v[0], sizeof(RdVertex)), 0);
    expect_screen(list(0).tris[1].v[2], 2, 2, -10);
}

TEST_F(NlObj, NearPlaneClipping)
{
    // One vertex behind the near plane (w = 1): a quad; two behind: a smaller triangle.
    ModelBuilder b;
    b.group().strip(
        0x40, {{0, 0, -10, 0, 0, 1, 0, 0}, {4, 0, -10, 0, 0, 1, 1, 0}, {0, 0, 5, 0, 0, 1, 0, 1}});
    nlObjPut(b.place());
    ASSERT_EQ(list(0).count, 2);
    for (int t = 0; t < 2; ++t)
        for (const RdVertex& v : list(0).tris[t].v) {
            EXPECT_GT(v.w, 0.0f);
            EXPECT_LE(v.w, 1.0f + 1e-6f);
        }
    rd_begin_frame();
    ModelBuilder c;
    c.group().strip(
        0x40, {{0, 0, -10, 0, 0, 1, 0, 0}, {4, 0, 5, 0, 0, 1, 1, 0}, {0, 4, 5, 0, 0, 1, 0, 1}});
    nlObjPut(c.place());
    ASSERT_EQ(list(0).count, 1);
    int at_near = 0;
    for (const RdVertex& v : list(0).tris[0].v) at_near += std::fabs(v.w - 1.0f) < 1e-6f;
    EXPECT_EQ(at_near, 2);
    rd_begin_frame();
    ModelBuilder d;
    d.group().strip(0x40,
                    {{0, 0, 5, 0, 0, 1, 0, 0}, {4, 0, 5, 0, 0, 1, 1, 0}, {0, 4, 5, 0, 0, 1, 0, 1}});
    nlObjPut(d.place());
    EXPECT_EQ(list(0).count, 0); // wholly behind (the sphere still reaches ahead)
}

TEST_F(NlObj, SphereCulling)
{
    // At depth 10 the left window edge is at x = -10 * 4/3; a sphere of radius 1 centred
    // 2 beyond it is skipped, one centred on the edge is drawn.
    f32 edge = -10.0f * 4 / 3;
    for (f32 cx : {edge - 2.0f, edge}) {
        rd_begin_frame();
        ModelBuilder b;
        b.group(0x20, -1, cx, 0, -10, 1)
            .strip(0x40, {{cx, 0, -10, 0, 0, 1, 0, 0},
                          {cx + 0.5f, 0, -10, 0, 0, 1, 0, 0},
                          {cx, 0.5f, -10, 0, 0, 1, 0, 0}});
        nlObjPut(b.place());
        EXPECT_EQ(list(0).count, cx == edge ? 1 : 0) << cx;
    }
}

TEST_F(NlObj, TranslucencyWorksOnACopy)
{
    ModelBuilder b;
    b.group(0x20, -1)
        .material(1, 1, 1, 1)
        .strip(
            0x40,
            {{0, 0, -10, 0, 0, 1, 0, 0}, {2, 0, -10, 0, 0, 1, 1, 0}, {0, 2, -10, 0, 0, 1, 0, 1}});
    void* m = b.place();
    std::vector<u8> before(static_cast<u8*>(m), static_cast<u8*>(m) + b.size_words() * 4);
    nlObjPutTrnsl(m, 0.5f);
    ASSERT_EQ(list(2).count, 1);
    const RdState& s = rd_frame->states[list(2).tris[0].state];
    EXPECT_EQ(s.src_blend, 4);
    EXPECT_EQ(s.dst_blend, 5);
    EXPECT_EQ(s.use_alpha, 1);
    EXPECT_EQ(s.shading, 3);
    EXPECT_EQ(list(2).tris[0].v[0].base >> 24, 128u);
    EXPECT_EQ(memcmp(before.data(), m, before.size()), 0);
    nlObjPut(m); // the next opaque draw is opaque again
    EXPECT_EQ(list(0).count, 1);
}

TEST_F(NlObj, LightingAndScale)
{
    nlObjPutSetGlobalAmbience(0.3f);
    ModelBuilder b;
    b.group(0x20, 0).ambient(1.0f).strip(
        0x40,
        {{0, 0, -10, -1, 0, 0, 0, 0}, {2, 0, -10, -1, 0, 0, 1, 0}, {0, 2, -10, -1, 0, 0, 0, 1}});
    nlObjPut(b.place());
    ASSERT_EQ(list(0).count, 1);
    EXPECT_EQ(list(0).tris[0].v[0].base, 0xFF4D4D4Du); // ambient only: trunc(0.3 * 255 + 0.5)
    rd_begin_frame();
    nlObjPutSetGlobalAmbience(0.0f);
    ModelBuilder c;
    c.group(0x20, 0).strip(
        0x40, {{0, 0, -10, 1, 0, 0, 0, 0}, {2, 0, -10, 1, 0, 0, 1, 0}, {0, 2, -10, 1, 0, 0, 0, 1}});
    nlScale(2, 2, 2);
    nlSetScaleFactor(2);
    nlObjPut(c.place());
    ASSERT_EQ(list(0).count, 1);
    EXPECT_EQ(list(0).tris[0].v[0].base, 0xFFFFFFFFu); // light (2,0,0) halved back to 1
    rd_begin_frame();
    nlObjPutSetFadeColor(0.5f, 1, 1);
    ModelBuilder u(0, 2); // never lit
    u.group(0x20, 0).strip(
        0x40,
        {{0, 0, -10, -1, 0, 0, 0, 0}, {2, 0, -10, -1, 0, 0, 1, 0}, {0, 2, -10, -1, 0, 0, 0, 1}});
    nlUnitMatrix();
    nlObjPut(u.place());
    ASSERT_EQ(list(0).count, 1);
    EXPECT_EQ(list(0).tris[0].v[0].base, 0xFF80FFFFu);
}

TEST_F(NlObj, WalksStayInsideTheData)
{
    // A strip count far beyond the group's data, a reference outside main RAM, a data size
    // past the end of main RAM: nothing is read outside, nothing drawn from the bad parts.
    ModelBuilder b;
    b.group().strip_header(0x40, 0x7FFFFFFF);
    b.vertex({0, 0, -10, 0, 0, 1, 0, 0});
    b.group().strip_header(0x40, 3);
    b.vertex({0, 0, -10, 0, 0, 1, 0, 0});
    b.vertex({1, 0, -10, 0, 0, 1, 0, 0});
    u32* m = static_cast<u32*>(b.place());
    nlObjPut(m);
    EXPECT_EQ(list(0).count, 0);
    ModelBuilder r;
    r.group().strip_header(0x40, 3);
    r.vertex({0, 0, -10, 0, 0, 1, 0, 0});
    r.vertex({1, 0, -10, 0, 0, 1, 0, 0});
    size_t ref_at = r.size_words();
    r.ref(0);
    u32* rm = static_cast<u32*>(r.place());
    rm[ref_at + 1] = 0x80000000u; // far outside
    nlObjPut(rm);
    EXPECT_EQ(list(0).count, 0);
    // The chain runs into the end of main RAM.
    u32* tail = reinterpret_cast<u32*>(main_ram() + MAIN_RAM_SIZE - 100);
    memset(tail, 0, 100);
    tail[0] = 0;
    tail[6] = 0x20; // a group header that does not fit
    nlObjPut(tail);
    u32* tail2 = reinterpret_cast<u32*>(main_ram() + MAIN_RAM_SIZE - 200);
    memset(tail2, 0, 200);
    tail2[6] = 0x20;
    tail2[6 + 19] = 0xFFFFFF00u; // data size past the end
    nlObjPut(tail2);
    EXPECT_EQ(list(0).count, 0);
}

TEST_F(NlObj, TriangleListsAndTextures)
{
    // A textured group: texture number 0 loads descriptor 0 into entry 0 + offset.
    u16 texels[16] = {};
    memcpy(main_ram() + 0x7F0000, texels, sizeof texels);
    auto* desc = reinterpret_cast<NlTexDesc*>(main_ram() + 0x7F1000);
    desc[0] = NlTexDesc{4, 4, 0x0101, MAIN_RAM_BASE + 0x7F0000, 0};
    ModelBuilder b;
    b.group(0x28).strip(0x48, {{0, 0, -10, 0, 0, 1, 0, 0},
                               {2, 0, -10, 0, 0, 1, 1, 0},
                               {0, 2, -10, 0, 0, 1, 0, 1},
                               {0, 0, -12, 0, 0, 1, 0, 0},
                               {2, 0, -12, 0, 0, 1, 1, 0},
                               {0, 2, -12, 0, 0, 1, 0, 1}});
    u32* m = static_cast<u32*>(b.place());
    m[6 + 8] = 0; // texture number 0
    nlSetCommonTextureOffset(5);
    nlObjPutLoadTexture(m, desc);
    EXPECT_EQ(m[6 + 3] & 0x1FFFFF, 5u);
    EXPECT_EQ(nl_tex[5].loaded, 1);
    m[27] = 2; // strip count: two triangles
    nlObjPut(m);
    ASSERT_EQ(list(0).count, 2);
    EXPECT_EQ(rd_frame->states[list(0).tris[0].state].texture, 6u);
    nl_tex_free_all();
}

TEST_F(NlObj, CheapEnvMapWritesTextureCoordinates)
{
    ModelBuilder b;
    b.group(0x20, -1).strip(
        0x140,
        {{0, 0, -10, 1, 0, 0, 7, 0}, {2, 0, -10, 0, 1, 0, 7, 0}, {0, 2, -10, 0, 0, 1, 7, 0}});
    u32* m = static_cast<u32*>(b.place());
    // Words: 6 of model header, 20 of group header, 2 of strip header, then the vertices.
    m[28 + 7] |= 1; // the mark bit of the first vertex's v
    nlObjPutCheapEnvMap(m);
    f32 u0, v1;
    memcpy(&u0, &m[28 + 6], 4);
    memcpy(&v1, &m[28 + 8 + 7], 4);
    EXPECT_EQ(u0, 1.0f); // normal +x, identity: 0.5 * 1 + 0.5
    EXPECT_EQ(v1, 1.0f);
    EXPECT_EQ(m[28 + 7] & 1, 1u);
}

TEST_F(NlObj, ViewMatrixIsAppliedAfterTheCurrentOne)
{
    nlMatrixMode(2);
    nlTranslate(0, 0, -10); // the view moves the model 10 further away
    nlMatrixMode(1);
    ModelBuilder b;
    b.group(0x20, -1, 0, 0, 0, 100)
        .strip(0x40,
               {{0, 0, 0, 0, 0, 1, 0, 0}, {2, 0, 0, 0, 0, 1, 1, 0}, {0, 2, 0, 0, 0, 1, 0, 1}});
    void* m = b.place();
    nlObjPutUseViewMatrix(m);
    ASSERT_EQ(list(0).count, 1);
    expect_screen(list(0).tris[0].v[1], 2, 0, -10);
    rd_begin_frame();
    nlObjPut(m); // without the view the triangle lies on the eye: behind the near plane
    EXPECT_EQ(list(0).count, 0);
}
