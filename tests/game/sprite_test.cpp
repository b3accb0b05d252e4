// The sprite layer on toolkit character data: every texel a cell's sprites show checked
// against the cell's stored picture at the screen point where it lands (mirrored, flipped,
// scaled, turned), the two tile pages by the frame's parity, the palette upload, full pages,
// sprite sets, sprite data that lie, and one picture drawn by the software renderer.
#include "game/disp.h"
#include "game/sprite.h"
#include "graphics/rd_soft.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/game/char_data.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {

// ---- the console's twiddled 4-bit layout, for the test's own reading of a tile -------------

u32 spread(u32 n)
{
    u32 r = 0;
    for (int b = 0; b < 16; b++) r |= ((n >> b) & 1) << (2 * b);
    return r;
}

// The texel index of (x, y) in a twiddled w x h rectangle: squares of the shorter side one
// after another along the longer side, each in Morton order with the row in the low bit.
u32 twiddle(u32 x, u32 y, u32 w, u32 h)
{
    const u32 m = std::min(w, h);
    const u32 sq = h < w ? x / m : y / m;
    return m * m * sq + 2 * spread(x % m) + spread(y % m);
}

// Pixel (x, y) of a tile's stored picture (4-bit indices, low nibble first).
u8 tile_px(const std::vector<u8>& px, const PlDatTile& t, u32 x, u32 y)
{
    const u32 a = twiddle(x, y, 8u * t.w, 8u * t.h);
    return (px[a >> 1] >> (4 * (a & 1))) & 15;
}

// ---- what the display list holds -----------------------------------------------------------

struct Quad {
    int entry;
    u16 pal;
    RdVertex c[4]; // top-left, top-right, bottom-right, bottom-left before any turn
};

std::vector<Quad> quads()
{
    std::vector<Quad> v;
    const RdList& l = rd_frame->lists[2];
    for (int i = 0; i + 1 < l.count; i += 2) {
        const RdTri& a = l.tris[i];
        const RdTri& b = l.tris[i + 1];
        const RdState& s = rd_frame->states[a.state];
        v.push_back(
            {static_cast<int>(s.texture) - 1, s.palette_base, {a.v[0], a.v[1], a.v[2], b.v[2]}});
    }
    return v;
}

// ---- the object ----------------------------------------------------------------------------

struct Cell {
    PlDatTile tile;
    s16 dx = 0, dy = 0;
    u16 flags = 0;
};

struct Sprite : ::testing::Test {
    void SetUp() override { sprite_fresh(); }
    // Fighter 0 of character 0x05 whose frame 0 is the cells given (each with its own tile),
    // and the frames of more (cells of tiles 0, 1, ...).
    PlayerWork* fighter(const std::vector<Cell>& cells,
                        const std::vector<std::vector<PlDatCell>>& more = {})
    {
        opts = PlDatOpts{};
        opts.chr = 0x05;
        opts.frame_list.emplace_back();
        for (size_t j = 0; j < cells.size(); j++) {
            opts.tile_list.push_back(cells[j].tile);
            opts.frame_list[0].push_back(
                {cells[j].dx, cells[j].dy, cells[j].flags, static_cast<u16>(j)});
        }
        for (const auto& f : more) opts.frame_list.push_back(f);
        if (opts.tile_list.empty()) opts.tile_list.push_back({});
        dat = build_pl_dat(opts);
        PlayerWork* p = bind_pl(0, dat, 0x05);
        p->spr.x = 300.6f;
        p->spr.y = 200.3f;
        p->spr.z = 5.0f;
        p->frame.cell = 0;
        return p;
    }
    // One frame: the tiles filled, the pages turned, the cells drawn.
    s32 frame(Work* w)
    {
        sprite_tex_set(w);
        col_send();
        rd_begin_frame();
        return sprite_disp(w);
    }
    PlDatOpts opts;
    PlDat dat;
};

// Where cell j's stored pixel (xs, ys) should appear: the cells follow one another by their
// steps (leftwards for a positive x step unless the object is mirrored, upwards for a
// positive y step); a cell shows its picture with the stored rows bottom up, mirrored when
// exactly one of the object and the cell is, rows top down when the cell is flipped.
struct Place {
    f32 x, y;       // the cell's origin on the screen
    bool mir, flip; // mirrored, flipped on the screen
    f32 w, h;       // stored size in pixels
};

std::vector<Place> places(const Work* w, const std::vector<Cell>& cells)
{
    std::vector<Place> v;
    f32 rx = 0, ry = 0;
    const bool mir = w->spr.flags != 0;
    for (const Cell& c : cells) {
        rx += mir ? c.dx : -c.dx;
        ry -= c.dy;
        const bool b15 = c.flags & 0x8000;
        v.push_back({std::floor(w->spr.x) + rx * w->spr.scale_x,
                     std::floor(w->spr.y) + ry * w->spr.scale_y, b15 != mir,
                     (c.flags & 0x4000) != 0, 8.0f * c.tile.w, 8.0f * c.tile.h});
    }
    return v;
}

// The screen rectangle of a cell.
void rect(const Work* w, const Place& p, bool obj_mir, f32* x0, f32* x1, f32* y0, f32* y1)
{
    const f32 ww = p.w * w->spr.scale_x;
    *x0 = obj_mir ? p.x - ww : p.x;
    *x1 = *x0 + ww;
    *y0 = p.y;
    *y1 = p.y + p.h * w->spr.scale_y;
}

// Checks every texel of every sprite drawn for the object against the cell pictures; the
// count of textures that covered each cell goes to *per_cell.
void check_texels(const Work* w, const PlDatOpts& opts, const std::vector<Cell>& cells,
                  const char* what)
{
    const std::vector<Place> pl = places(w, cells);
    const bool obj_mir = w->spr.flags != 0;
    std::vector<f32> covered(cells.size(), 0);
    int bad = 0;
    for (const Quad& q : quads()) {
        // The cell whose rectangle holds the sprite's centre.
        const f32 cx = (q.c[0].x + q.c[2].x) / 2, cy = (q.c[0].y + q.c[2].y) / 2;
        int j = -1;
        for (size_t k = 0; k < pl.size(); k++) {
            f32 x0, x1, y0, y1;
            rect(w, pl[k], obj_mir, &x0, &x1, &y0, &y1);
            if (cx > x0 && cx < x1 && cy > y0 && cy < y1) j = static_cast<int>(k);
        }
        ASSERT_GE(j, 0) << what << ": a sprite at " << cx << ", " << cy << " outside every cell";
        const Place& p = pl[j];
        const u32 pal = ((0x10 + (cells[j].flags >> 4)) & 63) * 16;
        EXPECT_EQ(q.pal, pal) << what << " cell " << j;
        covered[j] += std::fabs((q.c[1].x - q.c[0].x) * (q.c[3].y - q.c[0].y));
        const std::vector<u8> px = pldat_tile_pixels(opts, static_cast<u32>(j));
        const NlTexEntry& e = nl_tex[q.entry];
        ASSERT_EQ(e.width, 32);
        const u8* tex = static_cast<const u8*>(e.texels);
        const f32 u0 = q.c[0].u, u1 = q.c[1].u, v0 = q.c[0].v, v1 = q.c[3].v;
        const int tu0 = static_cast<int>(std::lround(std::min(u0, u1) * 32));
        const int tu1 = static_cast<int>(std::lround(std::max(u0, u1) * 32));
        const int tv0 = static_cast<int>(std::lround(std::min(v0, v1) * 32));
        const int tv1 = static_cast<int>(std::lround(std::max(v0, v1) * 32));
        for (int ty = tv0; ty < tv1; ty++)
            for (int tx = tu0; tx < tu1; tx++) {
                const f32 uc = (tx + 0.5f) / 32, vc = (ty + 0.5f) / 32;
                const f32 sx = q.c[0].x + (uc - u0) / (u1 - u0) * (q.c[1].x - q.c[0].x);
                const f32 sy = q.c[0].y + (vc - v0) / (v1 - v0) * (q.c[3].y - q.c[0].y);
                f32 lx = (sx - p.x) / w->spr.scale_x, ly = (sy - p.y) / w->spr.scale_y;
                if (obj_mir) lx += p.w; // the rectangle lies left of the origin
                const f32 xs = p.mir ? p.w - lx : lx;
                const f32 ys = p.flip ? ly : p.h - ly;
                const u8 want = tile_px(px, opts.tile_list[j], static_cast<u32>(std::floor(xs)),
                                        static_cast<u32>(std::floor(ys)));
                if (tex[ty * 32 + tx] != want && bad++ < 5)
                    ADD_FAILURE() << what << " cell " << j << ": texel " << tx << "," << ty
                                  << " of entry " << q.entry << " at " << sx << "," << sy
                                  << " shows " << int(tex[ty * 32 + tx]) << ", the picture "
                                  << int(want) << " (stored " << xs << "," << ys << ")";
            }
    }
    for (size_t j = 0; j < cells.size(); j++)
        EXPECT_NEAR(covered[j], pl[j].w * pl[j].h * w->spr.scale_x * w->spr.scale_y, 0.01f)
            << what << ": cell " << j << " covered whole";
}

// Cells of every shape, each 8 pixels right of the last (in a mirrored object, left).
std::vector<Cell> shapes(u16 flags = 0)
{
    const PlDatTile t[] = {{1, 1},  {2, 2}, {4, 4}, {8, 8},  {4, 2},  {8, 4},
                           {16, 8}, {4, 1}, {2, 8}, {4, 16}, {8, 16}, {2, 1}};
    std::vector<Cell> v;
    f32 last = 0;
    int k = 0;
    for (const PlDatTile& tile : t) {
        Cell c;
        c.tile = tile;
        c.dx = static_cast<s16>(-(last + 8));
        c.dy = static_cast<s16>(k % 2 ? 6 : -6);
        c.flags = static_cast<u16>(flags | (k % 4) << 4);
        v.push_back(c);
        last = 8.0f * tile.w;
        k++;
    }
    v[0].dx = 0;
    return v;
}

TEST_F(Sprite, CellsShowTheirPicturesWhereTheyLand)
{
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        bool mirror;
        f32 sx, sy;
    } cases[] = {
        {"plain", shapes(), false, 1, 1},
        {"a mirrored object", shapes(), true, 1, 1},
        {"cells mirrored in the object", shapes(0x8000), false, 1, 1},
        {"cells mirrored back in a mirrored object", shapes(0x8000), true, 1, 1},
        {"flipped cells", shapes(0x4000), false, 1, 1},
        {"flipped cells in a mirrored object", shapes(0x4000), true, 1, 1},
        {"flipped and mirrored cells", shapes(0xC000), false, 1, 1},
        {"scaled", shapes(), false, 0.5f, 0.75f},
        {"scaled and mirrored", shapes(0x8000), true, 2, 0.5f},
    };
    for (const Case& c : cases) {
        PlayerWork* p = fighter(c.cells);
        p->spr.flags = c.mirror;
        p->spr.scale_x = c.sx;
        p->spr.scale_y = c.sy;
        if (c.mirror) p->spr.x = 580.6f;
        const s32 drawn = frame(p);
        EXPECT_EQ(drawn, static_cast<s32>(quads().size())) << c.what;
        check_texels(p, opts, c.cells, c.what);
        // The depth grows by 0.001 for each sprite.
        const std::vector<Quad> q = quads();
        ASSERT_FALSE(q.empty());
        EXPECT_NEAR(1.0f / q.front().c[0].w, 5.001f, 1e-4f) << c.what;
        EXPECT_NEAR(1.0f / q.back().c[0].w, 5.0f + 0.001f * drawn, 1e-3f) << c.what;
    }
}

TEST_F(Sprite, TheObjectsAlphaReachesEveryCell)
{
    for (bool set : {false, true}) {
        PlayerWork* p = fighter(shapes());
        const s16 frames = 1; // of character 0x05, for its sprite set
        memcpy(ram(SPR_FRAME_CNT_ADRS + 2 * 0x05), &frames, 2);
        if (set) ASSERT_GT(sprite_set_load(p, 0), 0);
        p->spr.alpha = 0.5f;
        p->frame.cell = set ? 0x8000 : 0;
        const s32 drawn = frame(p);
        const std::vector<Quad> q = quads();
        ASSERT_EQ(static_cast<s32>(q.size()), drawn);
        ASSERT_GT(drawn, 0);
        for (const Quad& d : q)
            for (const RdVertex& v : d.c) EXPECT_NEAR(v.base >> 24, 128u, 1u) << set;
    }
}

TEST_F(Sprite, AWideCellGivesTwoTexturesSideBySide)
{
    PlayerWork* p = fighter({{{4, 2}}});
    ASSERT_EQ(sprite_tex_set(p), 2);
    const TileRec want[2] = {{16, 1, 0, 1}, {16, 1, 1, 1}};
    const std::vector<u8> px = pldat_tile_pixels(opts, 0);
    for (int j = 0; j < 2; j++) {
        EXPECT_EQ(memcmp(&tile_buff[j], &want[j], 4), 0) << j;
        const u8* tex = static_cast<const u8*>(nl_tex[TILE_PAGE_A + j].texels);
        int bad = 0;
        for (u32 y = 0; y < 16; y++)
            for (u32 x = 0; x < 16; x++)
                bad += tex[y * 32 + x] != tile_px(px, {4, 2}, 16 * j + x, y);
        EXPECT_EQ(bad, 0) << "texture " << j << " is the picture's square " << j;
    }
}

TEST_F(Sprite, ATurnTurnsTheCellsAboutThePivot)
{
    for (bool mirror : {false, true}) {
        sprite_fresh();
        PlayerWork* p = fighter(shapes(0x8000));
        p->spr.flags = mirror;
        p->spr.scale_x = 1.5f;
        p->spr_pivot[0] = 12;
        p->spr_pivot[1] = static_cast<u16>(-20);
        frame(p);
        const std::vector<Quad> flat = quads();
        const u16 turn = 0x1800;
        p->spr.rotation = turn;
        frame(p);
        const std::vector<Quad> turned = quads();
        ASSERT_EQ(flat.size(), turned.size());
        // The pivot, mirrored with the object, scaled with it.
        const f32 bx = std::floor(p->spr.x) + (mirror ? -12 : 12) * p->spr.scale_x;
        const f32 by = std::floor(p->spr.y) - 20 * p->spr.scale_y;
        const f32 a = (mirror ? -turn : turn) * 6.2831853f / 65536;
        for (size_t i = 0; i < flat.size(); i++)
            for (int k = 0; k < 4; k++) {
                const f32 dx = flat[i].c[k].x - bx, dy = flat[i].c[k].y - by;
                const RdVertex& t = turned[i].c[k];
                EXPECT_NEAR(t.x, bx + std::cos(a) * dx + std::sin(a) * dy, 2e-3f)
                    << mirror << " sprite " << i;
                EXPECT_NEAR(t.y, by - std::sin(a) * dx + std::cos(a) * dy, 2e-3f)
                    << mirror << " sprite " << i;
                EXPECT_EQ(t.u, flat[i].c[k].u);
                EXPECT_EQ(t.v, flat[i].c[k].v);
            }
    }
}

TEST_F(Sprite, PagesFollowTheFrameParity)
{
    struct Case {
        u8 pause, skip;
        s32 cnt, load;
    } cases[] = {
        {0, 0, 1, TILE_PAGE_B}, {0, 0, 2, TILE_PAGE_A}, {1, 0, 2, TILE_PAGE_A},
        {1, 0, 2, TILE_PAGE_A}, {0, 1, 2, TILE_PAGE_B}, {0, 0, 3, TILE_PAGE_B},
        {0, 0, 4, TILE_PAGE_A},
    };
    EXPECT_EQ(tile_load_top, TILE_PAGE_A);
    int i = 0;
    for (const Case& c : cases) {
        Sys->pause_flag = c.pause;
        Sys->task_skip = c.skip;
        Sys->spr_cnt = 9;
        tile_cnt = 5;
        prio_z[3] = 99;
        col_send();
        EXPECT_EQ(spr_frame_cnt, c.cnt) << i;
        EXPECT_EQ(tile_load_top, c.load) << i;
        EXPECT_EQ(tile_disp_top, c.load == TILE_PAGE_A ? TILE_PAGE_B : TILE_PAGE_A) << i;
        EXPECT_EQ(Sys->spr_cnt, 0u);
        EXPECT_EQ(tile_cnt, 0);
        EXPECT_EQ(prio_z[3], 21.0f);
        i++;
    }
    // The depths of the display buckets, reset every frame.
    const f32 depth[PRIO_MAX] = {15, 17, 19, 21, 23, 25, 27, 29, 10, 11, 12, 13, 30, 31, 32, 33};
    for (int b = 0; b < PRIO_MAX; b++) EXPECT_EQ(prio_z[b], depth[b]) << "bucket " << b;
}

TEST_F(Sprite, TheStartKeepsAKeptLayer)
{
    for (u8 keep : {1, 0}) {
        col_send();
        col_send();
        col_send();
        tile_cnt = 7;
        spr_list_type = 0;
        sprite_keep_flag = keep;
        sprite_init();
        EXPECT_EQ(spr_frame_cnt, keep ? 3 : 0);
        EXPECT_EQ(tile_cnt, keep ? 7 : 0);
        EXPECT_EQ(tile_load_top, keep ? TILE_PAGE_B : TILE_PAGE_A);
        EXPECT_EQ(tile_disp_top, keep ? TILE_PAGE_A : TILE_PAGE_B);
        EXPECT_EQ(spr_list_type, keep ? 0 : 2);
    }
}

TEST_F(Sprite, TheUploadHalvesEachChannelOnRequest)
{
    const u16 colours[] = {0xF888, 0xFFFF, 0x1234, 0x0001, 0x8F0E};
    for (u16 k : colours) {
        for (s32 flag : {1, 2}) {
            ColWork& c = col_work[40];
            for (u16& x : c.col) x = k;
            c.flag = flag;
            col_send();
            u16 want = k;
            if (flag == 2) {
                want = k & 0xF000;
                for (int sh = 0; sh < 12; sh += 4)
                    want |= static_cast<u16>(((k >> sh & 15) / 2) << sh);
            }
            EXPECT_EQ(pal_work[40 * 16 + 7], want) << std::hex << k << " flag " << flag;
            EXPECT_EQ(c.col[7], k) << "the store keeps the colours";
            EXPECT_EQ(c.flag, 0);
        }
    }
    EXPECT_EQ(pal_work[40 * 16], 0x8707) << "0x8F0E halved";
    col_work[40].flag = 2;
    for (u16& x : col_work[40].col) x = 0xF888;
    col_send();
    EXPECT_EQ(pal_work[40 * 16 + 15], 0xF444);

    // A record sends its own count of colours.
    ColWork& c = col_work[41];
    for (u16& x : c.col) x = 0x1234;
    c.count = 4;
    c.flag = 1;
    pal_work[41 * 16 + 4] = 0xABCD;
    col_send();
    EXPECT_EQ(pal_work[41 * 16 + 3], 0x1234);
    EXPECT_EQ(pal_work[41 * 16 + 4], 0xABCD);
    c.count = 16;
}

// A cell mirrored or flipped in its object turns about its visible part: the reference is
// the visible width less the texture size across, the visible height down.
TEST_F(Sprite, MirroredAndFlippedCellsTurnAboutTheirVisiblePart)
{
    struct Case {
        u16 flags;
        bool mirror;
        f32 x0, y0; // the sprite's top-left corner, from the object's (300, 200)
    } cases[] = {
        {0x8000, false, 24 - 32, 0}, // the reference 3 x 8 - 32
        {0x4000, false, 0, 16 - 32}, // the reference 2 x 8, less the texture's row 1
        {0x0000, true, -32, 0},      // no reference: the cell lies left of its origin
        {0x8000, true, -24, 0},      // the reference taken the other way
    };
    for (const Case& c : cases) {
        sprite_fresh();
        PlayerWork* p = fighter({{{4, 4, 3, 2}, 0, 0, c.flags}});
        p->spr.x = 300.25f;
        p->spr.y = 200.5f;
        p->spr.flags = c.mirror;
        ASSERT_EQ(frame(p), 1);
        const std::vector<Quad> q = quads();
        ASSERT_EQ(q.size(), 1u);
        const f32 x0 = std::min(q[0].c[0].x, q[0].c[1].x);
        const f32 y0 = std::min(q[0].c[0].y, q[0].c[3].y);
        EXPECT_FLOAT_EQ(x0, 300 + c.x0) << std::hex << c.flags << " " << c.mirror;
        EXPECT_FLOAT_EQ(y0, 200 + c.y0) << std::hex << c.flags << " " << c.mirror;
    }
}

TEST_F(Sprite, AFullPageStopsFillingAndDrawing)
{
    // Frame 0: 382 cells of one texture; frame 1: one such cell and one of four textures;
    // frame 2: one more cell.
    std::vector<Cell> many(382, Cell{{2, 2}, -1, 0, 0});
    PlayerWork* p = fighter(many, {{{0, 0, 0, 0}, {0, 0, 0, 382}}, {{0, 0, 0, 0}}});
    opts.tile_list.push_back({8, 8}); // tile 382, for frame 1
    dat = build_pl_dat(opts);
    p = bind_pl(0, dat, 0x05);
    p->frame.cell = 0;
    Work b = *p, c = *p;
    b.frame.cell = 1;
    c.frame.cell = 2;
    EXPECT_EQ(sprite_tex_set(p), 382);
    EXPECT_EQ(sprite_tex_set(&b), -1) << "the second cell of b does not fit";
    EXPECT_EQ(sprite_tex_set(&c), -1) << "the page stays full for the frame";
    col_send();
    rd_begin_frame();
    EXPECT_EQ(sprite_disp(p), 382);
    EXPECT_EQ(sprite_disp(&b), -1);
    EXPECT_EQ(sprite_disp(&c), -1);
    const std::vector<Quad> q = quads();
    ASSERT_EQ(q.size(), 383u) << "b drew its first cell only";
    EXPECT_EQ(q.back().entry, tile_disp_top + 382);

    // The next frame starts from an empty page again, and fills it to the last texture.
    EXPECT_EQ(sprite_tex_set(&c), 1);
    EXPECT_EQ(sprite_tex_set(p), 383);
    EXPECT_EQ(sprite_tex_set(&c), 384) << "the 384th texture fits";
    EXPECT_EQ(sprite_tex_set(&c), -1);
}

TEST_F(Sprite, CellPalettesAreOffsetByTheObjectsRowWhenItAsks)
{
    struct Case {
        u8 ofs, pal_no;
        u16 flags; // of the cell: the row in bits 4-9, the mirror and flip bits above
        s32 row;
    } cases[] = {
        {1, 0x10, 0x0030, 0x13}, // offset by the object's row
        {0, 0x10, 0x0030, 0x03}, // the cell's own row
        {1, 0x20, 0x0300, 0x10}, // 0x20 + 0x30 wraps at 64 rows
        {0, 0x00, 0xC3F0, 0x3F}, // the mirror and flip bits are not part of the row
        {1, 0x01, 0x03F0, 0x00},
    };
    for (const Case& c : cases) {
        sprite_fresh();
        PlayerWork* p = fighter({{{4, 2}, 0, 0, c.flags}});
        p->pal_ofs = c.ofs;
        p->pal_no = c.pal_no;
        ASSERT_EQ(sprite_tex_set(p), 2);
        for (int j = 0; j < 2; j++)
            EXPECT_EQ(nl_tex[TILE_PAGE_A + j].palette, c.row)
                << int(c.ofs) << " " << int(c.pal_no) << " " << std::hex << c.flags;
    }
}

// ---- sprite sets ---------------------------------------------------------------------------

struct SpriteSet : Sprite {
    // Frame counts of the characters, as the program's data hold them.
    static void frames(u8 kind, s16 n) { memcpy(ram(SPR_FRAME_CNT_ADRS + 2 * kind), &n, 2); }
};

TEST_F(SpriteSet, ATileRepeatedInASetIsLoadedOnce)
{
    opts = PlDatOpts{};
    opts.chr = 0x05;
    opts.tile_list = {{2, 2}, {4, 2, 3, 1}, {1, 4}};
    opts.frame_list = {{{0, 0, 0x10, 0}, {-20, 0, 0x20, 1}, {-40, 0, 0x30, 0}},
                       {{0, 0, 0x40, 1}, {-40, 4, 0x8030, 2}}};
    dat = build_pl_dat(opts);
    frames(0x05, 2);
    PlayerWork* p = bind_pl(2, dat, 0x05);
    const u32 bytes = 32 * (4 + 8 + 4);
    EXPECT_EQ(sprite_set_load(p, 2), static_cast<s32>(bytes));
    EXPECT_EQ(spr_set_tex_cnt[2], 3);
    EXPECT_EQ(spr_set_size[2], static_cast<s32>(bytes));
    const SprSet* set = reinterpret_cast<const SprSet*>(p->spr_buff.get());
    EXPECT_EQ(set->frame_top[0], 0);
    EXPECT_EQ(set->frame_top[1], 3);
    const u8 cells[5] = {0, 1, 0, 1, 2};
    EXPECT_EQ(memcmp(set->cell_tex, cells, 5), 0);
    const u32 top = 2 * 256 + SPR_SET_TOP;
    const int w[3] = {16, 32, 8}, h[3] = {16, 16, 32};
    const s32 pal[3] = {0x21, 0x22, 0x23}; // pal_no 0x20 plus the first cell's row
    for (int t = 0; t < 3; t++) {
        const NlTexEntry& e = nl_tex[top + t];
        EXPECT_TRUE(e.loaded) << t;
        EXPECT_EQ(e.width, w[t]) << t;
        EXPECT_EQ(e.height, h[t]) << t;
        EXPECT_EQ(e.palette, pal[t]) << t;
        EXPECT_EQ(set->pal[t], pal[t]) << t;
        const std::vector<u8> px = pldat_tile_pixels(opts, static_cast<u32>(t));
        int bad = 0;
        for (int y = 0; y < h[t]; y++)
            for (int x = 0; x < w[t]; x++)
                bad += static_cast<const u8*>(e.texels)[y * w[t] + x] !=
                       tile_px(px, opts.tile_list[t], static_cast<u32>(x), static_cast<u32>(y));
        EXPECT_EQ(bad, 0) << t;
    }
    EXPECT_EQ(set->desc[3].type, 0xFFFFFFFFu) << "the list ends after the three";

    // Frame 1 of the set: one sprite per cell, the visible part of the tile.
    p->frame.cell = 0x8000 | 1;
    p->spr.x = 200;
    p->spr.y = 100;
    rd_begin_frame();
    EXPECT_EQ(sprite_disp(p), 2);
    const std::vector<Quad> q = quads();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].entry, static_cast<int>(top + 1));
    EXPECT_EQ(q[1].entry, static_cast<int>(top + 2));
    // Tile 1 stored 32 x 16, visible 24 x 8; not mirrored, rows bottom up.
    EXPECT_FLOAT_EQ(q[0].c[0].x, 200);
    EXPECT_FLOAT_EQ(q[0].c[0].y, 100);
    EXPECT_FLOAT_EQ(q[0].c[2].x, 224);
    EXPECT_FLOAT_EQ(q[0].c[2].y, 108);
    EXPECT_FLOAT_EQ(q[0].c[0].u, 0);
    EXPECT_FLOAT_EQ(q[0].c[2].u, 0.75f);
    EXPECT_FLOAT_EQ(q[0].c[0].v, 1);
    EXPECT_FLOAT_EQ(q[0].c[2].v, 0.5f);
    // Tile 2, mirrored in the object, 40 right and 4 up of the first.
    EXPECT_FLOAT_EQ(q[1].c[0].x, 240);
    EXPECT_FLOAT_EQ(q[1].c[0].y, 96);
    EXPECT_FLOAT_EQ(q[1].c[0].u, 1);
    EXPECT_FLOAT_EQ(q[1].c[2].u, 0);

    sprite_set_free(p, 2);
    EXPECT_FALSE(nl_tex[top].loaded);
    EXPECT_EQ(spr_set_tex_cnt[2], 0);
}

// A slot that holds no set frees nothing, however its record reads: the descriptors of a
// record never loaded run on into the next slot's entries.
TEST_F(SpriteSet, FreeingASlotWithoutASetLeavesTheOthers)
{
    fighter(shapes());
    frames(0x05, 1);
    PlayerWork* q = bind_pl(2, dat, 0x05);
    ASSERT_GT(sprite_set_load(q, 2), 0);
    const int top = 2 * 256 + SPR_SET_TOP;
    ASSERT_TRUE(nl_tex[top].loaded);
    PlayerWork* empty = bind_pl(1, dat, 0x05);
    memset(empty->spr_buff.get(), 0, sizeof(SprSet));
    sprite_set_free(empty, 1);
    EXPECT_TRUE(nl_tex[top].loaded);
    EXPECT_TRUE(nl_tex[top + 11].loaded);
    sprite_set_free(q, 2);
    EXPECT_FALSE(nl_tex[top].loaded);
}

TEST_F(SpriteSet, SetFramesCoverWhatThePagesDraw)
{
    for (u16 flags : {0x0000, 0x8000, 0x4000, 0xC000})
        for (bool mirror : {false, true}) {
            const std::vector<Cell> cells = shapes(flags);
            PlayerWork* p = fighter(cells);
            frames(0x05, 1);
            p->spr.flags = mirror;
            p->spr.scale_x = 1.25f;
            ASSERT_GT(sprite_set_load(p, 0), 0);
            frame(p);
            const std::vector<Quad> page = quads();
            p->frame.cell = 0x8000;
            rd_begin_frame();
            ASSERT_EQ(sprite_disp(p), static_cast<s32>(cells.size()));
            const std::vector<Quad> set = quads();
            // Each set sprite is the bounding box of the page sprites of its cell.
            size_t k = 0;
            for (size_t j = 0; j < cells.size(); j++) {
                f32 x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
                // Square textures of the shorter side, 32 pixels at most.
                const u32 side = std::min(32u, 8u * std::min(cells[j].tile.w, cells[j].tile.h));
                const int n =
                    static_cast<int>(64u * cells[j].tile.w * cells[j].tile.h / (side * side));
                for (int t = 0; t < n && k < page.size(); t++, k++)
                    for (const RdVertex& v : page[k].c) {
                        x0 = std::min(x0, v.x);
                        x1 = std::max(x1, v.x);
                        y0 = std::min(y0, v.y);
                        y1 = std::max(y1, v.y);
                    }
                const Quad& s = set[j];
                const f32 sx0 = std::min(s.c[0].x, s.c[2].x), sx1 = std::max(s.c[0].x, s.c[2].x);
                EXPECT_NEAR(sx0, x0, 1e-3f) << flags << " " << mirror << " cell " << j;
                EXPECT_NEAR(sx1, x1, 1e-3f) << flags << " " << mirror << " cell " << j;
                EXPECT_NEAR(s.c[0].y, y0, 1e-3f) << flags << " " << mirror << " cell " << j;
                EXPECT_NEAR(s.c[2].y, y1, 1e-3f) << flags << " " << mirror << " cell " << j;
            }
            EXPECT_EQ(k, page.size());
        }
}

// ---- sprite data that lie ------------------------------------------------------------------

struct BadSprites : SpriteSet {
    static constexpr u32 AREA_END = SPR_UNPACK_ADRS + SPR_UNPACK_SIZE;
    void guard()
    {
        memset(ram(AREA_END), 0xA5, 256);
        for (int i = 0; i < PL_MAX; i++)
            memset(ram(0x0DE00000 + 0x2000 * i + sizeof(SprSet)), 0x5A, 0x2000 - sizeof(SprSet));
    }
    void guard_ck(const char* what)
    {
        EXPECT_EQ(std::vector<u8>(ram(AREA_END), ram(AREA_END) + 256), std::vector<u8>(256, 0xA5))
            << what << ": past the unpack area";
        for (int i = 0; i < PL_MAX; i++) {
            const u8* g = ram(0x0DE00000 + 0x2000 * i + sizeof(SprSet));
            EXPECT_EQ(std::vector<u8>(g, g + 0x2000 - sizeof(SprSet)),
                      std::vector<u8>(0x2000 - sizeof(SprSet), 0x5A))
                << what << ": past sprite set " << i;
        }
    }
};

TEST_F(BadSprites, PageFramesAreCutWithOneLogLine)
{
    auto frame_ofs = [&](u32 f) { return dat.off[PLDAT_FRAME] + 4 * f; };
    auto tile_ofs = [&](u32 t) { return dat.off[PLDAT_TILE] + 4 * t; };
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        std::function<void()> fault; // on dat, before it goes to RAM
        s32 cell;                    // the frame drawn
        int drawn;                   // sprites
    } cases[] = {
        {"a frame offset outside the file",
         {{{4, 4}}, {{4, 4}}},
         [&] { put_le32(dat.bytes, frame_ofs(0), 0x00FFFFF0); },
         0,
         0},
        {"a frame number past the table", {{{4, 4}}}, [] {}, 0x7FFF, 0},
        {"a tile offset outside the file",
         {{{4, 4}}, {{4, 4}, -40}, {{4, 4}, -40}},
         [&] { put_le32(dat.bytes, tile_ofs(1), 0x7FFFFFF0); },
         0,
         2},
        {"a tile number past the table",
         {{{4, 4}}, {{4, 4}, -40}},
         [&] { put_le16(dat.bytes, dat.off[PLDAT_FRAME] + 4 + 2 + 8 + 6, 9999); },
         0,
         1},
        // Three cells end the frame table's block but for its padding.
        {"a cell count past the data",
         {{{4, 4}}, {{4, 4}, -40}, {{4, 4}, -40}},
         [&] { put_le16(dat.bytes, dat.off[PLDAT_FRAME] + 4, 60000); },
         0,
         3},
        {"a tile unpacking past the unpack area", {{{64, 65}}}, [] {}, 0, 0},
        {"tiles unpacking past the unpack area together", std::vector<Cell>(17, Cell{{16, 16}, -1}),
         [] {}, 0, 16 * 16},
        {"a tile with no pixels", {{{4, 4}}, {{0, 4}, -40}}, [] {}, 0, 1},
        {"broken packed pixels",
         {{{4, 4}}, {{4, 4}, -40}},
         [&] {
             const u32 t = dat.off[PLDAT_TILE] + get_le32(dat.bytes, tile_ofs(1));
             dat.bytes[t + 4] = 0xFF; // eight copies from before the start
         },
         0,
         2},
    };
    for (const Case& c : cases) {
        sprite_fresh();
        fighter(c.cells);
        c.fault();
        guard();
        PlayerWork* p = bind_pl(0, dat, 0x05);
        p->frame.cell = c.cell;
        testing::internal::CaptureStderr();
        s32 n = 0;
        for (int i = 0; i < 3; i++) n = frame(p);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(n, c.drawn) << c.what;
        EXPECT_EQ(static_cast<int>(quads().size()), c.drawn) << c.what;
        EXPECT_EQ(log_lines(log, "sprite: "), 1) << c.what << "\n" << log;
        guard_ck(c.what);
    }
}

TEST_F(BadSprites, SetsEndBeforeTheFrameThatDoesNotFit)
{
    // n cells of tiles first, first + 1, ... (of tile first only when not distinct).
    auto cells = [](u16 first, u16 n, bool distinct = true) {
        std::vector<PlDatCell> v;
        for (u16 j = 0; j < n; j++)
            v.push_back({0, 0, 0, static_cast<u16>(distinct ? first + j : first)});
        return v;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<PlDatCell>> frames;
        std::vector<PlDatTile> tiles;
        s16 count;     // frames of the character
        int frames_in; // frames the set holds
        int tex;
    } cases[] = {
        {"300 distinct tiles",
         {cells(0, 200), cells(200, 100)},
         std::vector<PlDatTile>(300, {1, 1}),
         2,
         1,
         200},
        {"more cells than the record holds",
         {cells(0, 1000, false), cells(0, 1000, false), cells(0, 100, false)},
         {{1, 1}},
         3,
         2,
         1},
        {"a set unpacking past the unpack area",
         {cells(0, 10), cells(10, 10)},
         std::vector<PlDatTile>(20, {16, 16}),
         2,
         1,
         10},
        {"more frames than the record holds",
         std::vector<std::vector<PlDatCell>>(300, cells(0, 1)),
         {{1, 1}},
         300,
         272,
         1},
    };
    for (const Case& c : cases) {
        sprite_fresh();
        opts = PlDatOpts{};
        opts.chr = 0x05;
        opts.frame_list = c.frames;
        opts.tile_list = c.tiles;
        dat = build_pl_dat(opts);
        frames(0x05, c.count);
        guard();
        PlayerWork* p = bind_pl(1, dat, 0x05);
        testing::internal::CaptureStderr();
        sprite_set_load(p, 1);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(spr_set_tex_cnt[1], c.tex) << c.what;
        EXPECT_EQ(log_lines(log, "sprite: "), 1) << c.what << "\n" << log;
        p->frame.cell = 0x8000 | (c.frames_in - 1);
        rd_begin_frame();
        EXPECT_GT(sprite_disp(p), 0) << c.what << ": the last frame held";
        p->frame.cell = 0x8000 | c.frames_in;
        EXPECT_EQ(sprite_disp(p), 0) << c.what << ": the frame cut";
        guard_ck(c.what);
    }
}
} // namespace
} // namespace home

namespace home {
namespace {
// ---- the frame loop ------------------------------------------------------------------------

struct SpriteFrames : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        for (int i = 0; i < 10 && Sys->task != 1; i++) fd_frame();
        ASSERT_EQ(Sys->task, 1);
        // The attract resets palettes and textures as its screens start; it stands still at
        // the start-up card message.
        ASSERT_EQ(fd_attract_still(), 1);
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
};

TEST_F(SpriteFrames, TheStartUpLoadsBothTilePages)
{
    for (int e : {+TILE_PAGE_A, TILE_PAGE_B - 1, +TILE_PAGE_B, TILE_PAGE_B + TILE_PAGE - 1}) {
        EXPECT_TRUE(nl_tex[e].loaded) << e;
        EXPECT_EQ(nl_tex[e].width, 32) << e;
        EXPECT_EQ(nl_tex[e].height, 32) << e;
        EXPECT_EQ(nl_tex[e].type, 0x0502u) << e;
    }
}

TEST_F(SpriteFrames, PagesAlternateByFrameAndHoldWhilePaused)
{
    std::string seen;
    for (int i = 0; i < 7; i++) {
        Sys->pause_flag = i >= 3 && i < 5;
        fd_frame();
        seen += std::to_string(tile_load_top) + (Sys->pause_flag ? "p " : " ");
    }
    const std::string a = std::to_string(TILE_PAGE_A), b = std::to_string(TILE_PAGE_B);
    const std::string x = tile_load_top == TILE_PAGE_A ? a : b, y = x == a ? b : a;
    // The last frame's page, then back through the frames: two held while paused.
    EXPECT_EQ(seen, x + " " + y + " " + x + " " + x + "p " + x + "p " + y + " " + x + " ");
    Sys->pause_flag = 0;
}

TEST_F(SpriteFrames, PalettesReachTheRendererAfterTheFrame)
{
    u16 colours[16];
    for (int i = 0; i < 16; i++) colours[i] = static_cast<u16>(0xF000 | i * 0x111);
    col_set(colours, 50, 1);
    fd_frame();
    EXPECT_EQ(col_work[50].flag, 0);
    EXPECT_EQ(memcmp(pal_work + 50 * 16, colours, sizeof colours), 0);
    fd_frame(); // the next vertical blank converts the palette
    EXPECT_EQ(rd_palette[50 * 16 + 1], 0xFF111111u);
    EXPECT_EQ(rd_palette[50 * 16 + 15], 0xFFFFFFFFu);
}
} // namespace
} // namespace home

namespace home {
namespace {
// ---- one picture ---------------------------------------------------------------------------

// A 32 x 64 cell showing an "F": white bars, the stem shaded red at the top to blue at the
// bottom, a green dot at the end of the top bar; the pixels given as shown (row 0 at the
// top) and stored bottom up in the twiddled order.
std::vector<u8> glyph_f()
{
    auto shown = [](u32 x, u32 y) -> u8 {
        if (x >= 24 && x < 28 && y >= 4 && y < 8) return 2;                          // the dot
        if (x >= 4 && x < 10 && y >= 4 && y < 60) return static_cast<u8>(3 + y / 8); // stem
        if (y >= 4 && y < 10 && x >= 4 && x < 24) return 1;                          // top bar
        if (y >= 28 && y < 34 && x >= 4 && x < 20) return 1;                         // middle bar
        return 0;
    };
    std::vector<u8> px(32 * 64 / 2, 0);
    for (u32 y = 0; y < 64; y++)
        for (u32 x = 0; x < 32; x++) {
            const u32 a = twiddle(x, 63 - y, 32, 64);
            px[a >> 1] |= static_cast<u8>(shown(x, y) << (4 * (a & 1)));
        }
    return px;
}

std::string here(const char* name)
{
    const std::string dir = test_source_dir(__FILE__);
    return dir + "/" + name;
}

TEST_F(Sprite, FourCellsMatchTheGoldenPicture)
{
    setenv("ZELT_RDTHREADS", "1", 1);
    rd_soft_reset();
    opts = PlDatOpts{};
    opts.chr = 0x05;
    opts.tile_list = {{4, 8, 0, 0, glyph_f()}};
    opts.frame_list = {{{0, 0, 0, 0}}, {{0, 0, 0x4000, 0}}};
    dat = build_pl_dat(opts);
    PlayerWork* p = bind_pl(0, dat, 0x05);
    u16 pal[16] = {0x0000, 0xFFFF, 0xF0F0};
    for (int i = 3; i < 11; i++)
        pal[i] = static_cast<u16>(0xF000 | (15 - 2 * (i - 3)) << 8 | (2 * (i - 3)) << 0);
    col_set(pal, p->pal_no, 1);

    Work w[4];
    const f32 at[4][2] = {{16, 24}, {112, 24}, {136, 24}, {200, 24}};
    for (int k = 0; k < 4; k++) {
        w[k] = *p;
        w[k].spr.x = at[k][0];
        w[k].spr.y = at[k][1];
        w[k].spr.z = 2.0f;
        w[k].frame.cell = 0;
    }
    w[1].spr.flags = 1;         // the object mirrored
    w[2].frame.cell = 1;        // the cell flipped
    w[3].spr.rotation = 0x2000; // an eighth of a turn about the cell's middle
    w[3].spr_pivot[0] = 16;
    w[3].spr_pivot[1] = 32;
    for (Work& o : w) ASSERT_GE(sprite_tex_set(&o), 0);
    col_send();
    nlLoadCorePaletteData();
    rd_begin_frame();
    const RdVertex bg[3] = {{0, 0, 0, 0, 0, 0xFF202040, 0},
                            {640, 0, 0, 0, 0, 0xFF202040, 0},
                            {0, 480, 0, 0, 0, 0xFF202040, 0}};
    rd_background_plane(bg);
    for (Work& o : w) ASSERT_EQ(sprite_disp(&o), 2);

    std::vector<u32> frame(640 * 480);
    rd_end_frame(frame.data(), 640);
    rd_soft_reset();
    unsetenv("ZELT_RDTHREADS");
    constexpr int W = 256, H = 112;
    expect_golden(frame.data(), 640, W, H, here("golden/sprites.png"));
}
} // namespace
} // namespace home
