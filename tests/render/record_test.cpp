// The display-list record: states, strips, quads, fog and the quality switches.
#include "tests/render/render_util.h"

#include <cmath>

namespace {

// Fills the display-list record through add_state, add_tri, rd_strip and rd_quad, then reads
// rd_frame, rd_q and rd_fog directly, without drawing a picture. The fixture resets the renderer
// and begins a frame before a test body runs, so state indices and triangle counts start at 0. A
// recorded triangle carries a state index, a link to the triangle before it and a sized flag, and
// the tests pin down how culling, full tables and short input change these.
class Record : public RenderTest {};

// Does not check i against the list's count, so the tests check the count first.
const RdTri& tri_at(int list, int i)
{
    return rd_frame->lists[list].tris[i];
}

TEST_F(Record, EqualStatesInARowShareOneIndex)
{
    RdState a = opaque_state(), b = opaque_state();
    b.src_blend = 4;
    EXPECT_EQ(add_state(a), 0);
    EXPECT_EQ(add_state(a), 0);
    EXPECT_EQ(add_state(b), 1);
    EXPECT_EQ(add_state(a), 2); // only the last state is compared
    EXPECT_EQ(rd_frame->state_count, 3);
}

TEST_F(Record, FullStateTableDropsOnlyNewStates)
{
    RdState s = opaque_state();
    // Each state differs from the last in palette_base, so none is shared and the table fills
    // exactly.
    for (int i = 0; i < RD_MAX_STATES; ++i) {
        s.palette_base = static_cast<u16>(i);
        ASSERT_EQ(add_state(s), i);
    }
    RdVertex v[3] = {vtx(0, 0), vtx(10, 0), vtx(0, 10)};
    rd_strip(s, v, 3); // equal to the last: still drawn
    EXPECT_EQ(rd_frame->lists[0].count, 1);
    EXPECT_EQ(tri_at(0, 0).state, RD_MAX_STATES - 1);
    // A new value needs a new entry, so the full table refuses it and both the strip and the quad
    // are dropped whole.
    s.palette_base = 0xFFFF;
    rd_strip(s, v, 3);
    rd_quad(s, v);
    EXPECT_EQ(rd_frame->lists[0].count, 1);
    EXPECT_EQ(add_state(s), -1);
}

TEST_F(Record, StripTrianglesOrderAndLinks)
{
    RdVertex v[5];
    // Each vertex has its own x, so comparing x alone tells which vertex was recorded.
    for (int i = 0; i < 5; ++i) v[i] = vtx(static_cast<float>(i * 10), (i & 1) ? 10.f : 0.f);
    rd_strip(opaque_state(), v, 5);
    ASSERT_EQ(rd_frame->lists[0].count, 3);
    // The middle triangle swaps its first two vertices; without that its winding would be opposite
    // to its neighbours'.
    const int order[3][3] = {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}};
    const int links[3] = {0, 11, 13};
    for (int t = 0; t < 3; ++t) {
        EXPECT_EQ(tri_at(0, t).link, links[t]);
        EXPECT_EQ(tri_at(0, t).sized, 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(tri_at(0, t).v[k].x, v[order[t][k]].x) << t << k;
    }
}

TEST_F(Record, CulledStripDropsBackFacingAndRelinks)
{
    RdState s = opaque_state();
    s.cull = 2;
    // Triangles (0, 1, 2) and (2, 3, 4) face forwards, (2, 1, 3) faces away.
    RdVertex v[5] = {vtx(0, 0), vtx(10, 0), vtx(0, 10), vtx(0, 0), vtx(20, 5)};
    rd_strip(s, v, 5);
    ASSERT_EQ(rd_frame->lists[0].count, 2);
    EXPECT_EQ(tri_at(0, 0).link, 0);
    EXPECT_EQ(tri_at(0, 1).v[2].x, 20);
    // The triangle before it in the strip was culled, so there is no recorded neighbour to link
    // to.
    EXPECT_EQ(tri_at(0, 1).link, 0);
}

TEST_F(Record, SliversOfCulledStripsAreUnsized)
{
    for (int cull : {0, 1, 2, 3}) {
        // Empties the list again, so that the count is 1 for every cull mode.
        rd_begin_frame();
        RdState s = opaque_state();
        s.cull = static_cast<u8>(cull);
        RdVertex v[3] = {vtx(0, 0), vtx(0.1f, 0), vtx(0, 0.1f)}; // doubled area +0.01
        if (cull == 3) std::swap(v[1], v[2]);                    // keep it facing right
        rd_strip(s, v, 3);
        ASSERT_EQ(rd_frame->lists[0].count, 1) << cull;
        EXPECT_EQ(tri_at(0, 0).sized, cull == 0 ? 1 : 0) << cull;
    }
}

TEST_F(Record, ShortStripsAndListOverflowAddNothing)
{
    RdVertex v[3] = {vtx(0, 0), vtx(10, 0), vtx(0, 10)};
    // Two vertices make no triangle, and the strip is rejected before its state takes an entry.
    rd_strip(opaque_state(), v, 2);
    EXPECT_EQ(rd_frame->lists[0].count, 0);
    EXPECT_EQ(rd_frame->state_count, 0);
    RdState t = trans_state();
    // Equal states share one index, so the triangle list fills up here and not the state table.
    for (int i = 0; i < RD_MAX_TRIS + 5; ++i) rd_strip(t, v, 3);
    EXPECT_EQ(rd_frame->lists[2].count, RD_MAX_TRIS);
    EXPECT_EQ(add_tri(2, 0, v, 0, 1), 0);
    EXPECT_EQ(add_tri(3, 0, v, 0, 1), 0);
}

TEST_F(Record, QuadLinksAndSized)
{
    RdVertex v[4] = {vtx(0, 0), vtx(10, 0), vtx(10, 10), vtx(0, 10)};
    RdState s = trans_state();
    s.cull = 2; // quads are never culled here, but are unsized
    rd_quad(s, v);
    ASSERT_EQ(rd_frame->lists[2].count, 2);
    EXPECT_EQ(tri_at(2, 0).link, 0);
    // The same link as the strip's third triangle: in both, the first two vertices are the
    // previous triangle's first and third.
    EXPECT_EQ(tri_at(2, 1).link, 13);
    EXPECT_EQ(tri_at(2, 1).v[1].x, 10);
    EXPECT_EQ(tri_at(2, 1).v[2].y, 10);
    EXPECT_EQ(tri_at(2, 0).sized, 0);
}

TEST_F(Record, QualityWords)
{
    rd_quality("x-half+nosort");
    EXPECT_EQ(rd_q.half, 1);
    EXPECT_EQ(rd_q.fast, 0);
    EXPECT_EQ(rd_q.nofog, 0);
    EXPECT_EQ(rd_q.nosort, 1);
    // Words are found without separators, and a call replaces the earlier switches: had half and
    // nosort stayed, the sum would be 4.
    rd_quality("fastnofog");
    EXPECT_EQ(rd_q.fast + rd_q.nofog + rd_q.half + rd_q.nosort, 2);
    rd_quality(nullptr);
    EXPECT_EQ(rd_q.fast + rd_q.nofog + rd_q.half + rd_q.nosort, 0);
}

TEST_F(Record, FogTableAndDensity)
{
    // Entries are clamped to 0..1 and rounded to 255ths: 0.5 * 255 = 127.5 becomes 128. NaN
    // becomes 0.
    f32 in[128] = {};
    in[0] = -0.5f;
    in[1] = 0.5f;
    in[2] = 2.0f;
    in[3] = std::nanf("");
    rd_fog_table(in);
    EXPECT_EQ(rd_fog.table[0], 0.0f);
    EXPECT_EQ(rd_fog.table[1], 128.0f / 255.0f);
    EXPECT_EQ(rd_fog.table[2], 1.0f);
    EXPECT_EQ(rd_fog.table[3], 0.0f);
    // The high byte is a fraction over 128 and the low byte a signed power of two: 255 / 128 * 2^9
    // = 1020.
    rd_fog_density(0xFF09);
    EXPECT_EQ(rd_fog.density, 1020.0f);
    rd_fog_density(0x80FF); // exponent -1
    EXPECT_EQ(rd_fog.density, 0.5f);
}

TEST_F(Record, BeginFrameKeepsPlaneFogAndSwitches)
{
    background(0xFF112233, 0.25f);
    rd_fog_color(0xFF00FF00);
    rd_quality("half");
    RdVertex v[3] = {vtx(0, 0), vtx(10, 0), vtx(0, 10)};
    rd_strip(opaque_state(), v, 3);
    // Empties lists and states, but what was set above must outlive the frame.
    rd_begin_frame();
    EXPECT_EQ(rd_frame->lists[0].count, 0);
    EXPECT_EQ(rd_frame->lists[0].capacity, RD_MAX_TRIS);
    EXPECT_EQ(rd_frame->lists[1].tris, rd_frame->tris[1]);
    EXPECT_EQ(rd_frame->state_count, 0);
    EXPECT_EQ(rd_frame->background[2].base, 0xFF112233u);
    EXPECT_EQ(rd_fog.color, 0xFF00FF00u);
    EXPECT_EQ(rd_q.half, 1);
}

} // namespace
