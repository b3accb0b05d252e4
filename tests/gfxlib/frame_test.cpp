// One whole frame built through the console calls only and drawn by the software renderer,
// compared pixel for pixel with the reviewed picture frame_golden.png beside this file (read
// and written through Pillow). ZELT_GOLDEN_WRITE=1 rewrites the picture from the current code,
// and the run fails so that it is reviewed.
//
// The picture must show, on a background fading from dark blue (top left) to teal (top
// right) and dark purple (bottom left):
// - top left, an opaque 64x64 sprite of a 16x16 red and yellow checker (4x4 squares);
// - beside it the same checker centred at (200, 72), turned by 45 degrees and at half alpha,
//   the background showing through it;
// - right of centre, a lit orange square turned by 45 degrees (a diamond), bright towards the
//   top right where the light comes from and falling to black at the bottom left corner;
// - left of centre, a grey floor quad going from depth 4 to depth 60, mid grey at its near
//   (lower) edge and turning towards the light grey fog colour as it recedes;
// - along the bottom, a translucent strip fading from opaque green on the left to faint white
//   on the right, lightly fogged.
#include "graphics/nl_fog.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_strip.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlproj.h"
#include "graphics/rd.h"
#include "graphics/rd_soft.h"
#include "platform/ram.h"
#include "tests/fixtures/model_builder.h"
#include "tests/fixtures/tex_enc.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr u32 TEX_OFF = 0x600000, DESC_OFF = 0x620000, MODEL_OFF = 0x700000;
constexpr int W = 640, H = 480;

// A square texture in twiddled order at main-RAM offset off.
void put_twiddled(u32 off, int n, u16 (*texel)(int x, int y))
{
    tex_put_twiddled(reinterpret_cast<u16*>(main_ram() + off), n, texel);
}

struct Vtx {
    f32 x, y, z, nx, ny, nz;
};

// A one-group model of a single strip, opaque, untextured and lit with the material colour;
// the TSP word's bits 22-23 choose the fog (0 the table, 2 none).
std::vector<u32> model(u32 tsp, f32 r, f32 g, f32 b, f32 radius, const std::vector<Vtx>& v)
{
    std::vector<ModelVtx> mv;
    for (const Vtx& p : v) mv.push_back({p.x, p.y, p.z, p.nx, p.ny, p.nz, 0, 0});
    ModelBuilder m;
    m.group(0x20, 0, 0, 0, 0, radius).tsp(tsp).ambient(0).material(1, r, g, b).strip(0x40, mv);
    return m.finish();
}

void* place(const std::vector<u32>& w, u32 off)
{
    memcpy(main_ram() + off, w.data(), w.size() * 4);
    return main_ram() + off;
}

std::string here(const char* name)
{
    const std::string dir = test_source_dir(__FILE__);
    return dir + "/" + name;
}

alignas(32) NlMatrix s_stack[16];

class NlFrame : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test_map_ram();
        nl_sys_reset();
        rd_reset();
        rd_soft_reset();
        setenv("ZELT_RDTHREADS", "1", 1);
    }
    void TearDown() override
    {
        rd_soft_reset();
        nl_sys_reset();
        unsetenv("ZELT_RDTHREADS");
    }
};
} // namespace

TEST_F(NlFrame, SpritesStripAndModelsMatchTheGoldenPicture)
{
    nlInitMatrix(s_stack, 8);
    nlInitLibrary();
    nlPerspective(0x4000, 4.0f / 3, 1.0f, 1000.0f);
    nlUnitMatrix();
    rd_begin_frame();
    nlSetBackColor(0xFF101040, 0xFF108080, 0xFF401040);

    f32 fog[128];
    for (int i = 0; i < 128; ++i) fog[i] = 1 - i / 127.0f; // the index grows with 1/z
    nlFogTableSet(fog);
    nlFogTableColor(0xFFC0C0C0);
    nlFogDensityF(255.0f);

    // The checker, RGB565 twiddled, loaded into cache entry 3 from main RAM.
    put_twiddled(TEX_OFF, 16,
                 [](int x, int y) -> u16 { return ((x / 4 + y / 4) & 1) ? 0xFFE0 : 0xF800; });
    auto* desc = reinterpret_cast<NlTexDesc*>(main_ram() + DESC_OFF);
    desc[0] = NlTexDesc{16, 16, 0x0101, MAIN_RAM_BASE + TEX_OFF, 0};
    desc[1] = NlTexDesc{0, 0, 0xFFFFFFFFu, 0, 0};
    ASSERT_EQ(nl_tex_load(3, &desc[0]).first, 1);

    NlSpriteRec s{};
    s.texture = 3;
    s.x = 40;
    s.y = 40;
    s.z = 2;
    s.scale_x = s.scale_y = 4;
    s.ub = s.vb = 1;
    s.alpha = 1;
    ASSERT_EQ(nlSprPut(&s), 0);
    s.x = 200;
    s.y = 72;
    s.flags = 0xA; // centred
    s.rotation = 0x2000;
    s.alpha = 0.5f;
    s.mode = 1;
    ASSERT_EQ(nlSprPut(&s), 0);

    // The diamond: a lit square turned about the view axis, right of centre.
    nlObjPutSetLightDirectionV(std::vector<f32>{0.6f, 0.6f, 0.5f}.data());
    nlObjPutSetGlobalAmbience(0.2f);
    nlTranslate(5, 0, -10);
    nlRotateAZ(0x2000);
    const f32 t = 0.45f;
    nlObjPut(place(model(0x20800000u, 1, 0.6f, 0.1f, 5,
                         {{-3, -3, 0, -t, -t, 0.77f},
                          {3, -3, 0, t, -t, 0.77f},
                          {-3, 3, 0, -t, t, 0.77f},
                          {3, 3, 0, t, t, 0.77f}}),
                   MODEL_OFF));
    nlUnitMatrix();

    // The receding grey quad at the left, from depth 4 to depth 60.
    nlObjPut(place(model(0x20000000u, 0.6f, 0.6f, 0.6f, 80,
                         {{-3, -2.5f, -4, 0, 1, 0},
                          {-1, -2.5f, -4, 0, 1, 0},
                          {-3, -2.5f, -60, 0, 1, 0},
                          {-1, -2.5f, -60, 0, 1, 0}}),
                   MODEL_OFF + 0x1000));

    const NlStripVertex strip[4] = {{20, 400, 2, 0xFF00C000},
                                    {20, 460, 2, 0xFF00C000},
                                    {620, 380, 2, 0x20FFFFFF},
                                    {620, 460, 2, 0x20FFFFFF}};
    nlDispStripTrnsl(4, strip);

    std::vector<u32> frame(W * H);
    rd_end_frame(frame.data(), W);
    expect_golden(frame.data(), W, W, H, here("frame_golden.png"));
}
