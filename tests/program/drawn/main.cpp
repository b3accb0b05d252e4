/* A home build whose program records one known frame every frame through the display-list
   calls: the background plane, shaded opaque triangles, a textured punch-through sprite,
   overlapping translucent quads and table fog. The program tests take its screenshots. */
#include "game/game.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "graphics/rd.h"

namespace GAME_NS {
// The texture entry keeps a pointer to these texels, so they must outlive load_texture().
static GAME_VAR u16 checker[16 * 16];

static RdVertex vx(float x, float y, float w, float u, float v, u32 c)
{
    return RdVertex{x, y, w, u, v, c, 0};
}

// List 0 takes the opaque shapes, 1 the sprite and 2 the translucent quads. Only list 0 writes
// depth and only list 2 uses vertex alpha.
static RdState state(int list)
{
    RdState s{};
    s.list = (u8)list;
    s.depth_cmp = 6;
    s.depth_write = list == 0;
    s.src_blend = 4;
    s.dst_blend = 5;
    s.shading = 1;
    s.use_alpha = list == 2;
    s.tex_alpha = 1;
    s.fog = 2;
    return s;
}

// Corners go round the edge, unlike the zigzag order that rd_strip gets for the ground.
static void quad(const RdState& s, float x0, float y0, float x1, float y1, float w, u32 c)
{
    RdVertex v[4] = {vx(x0, y0, w, 0, 0, c), vx(x1, y0, w, 1, 0, c), vx(x1, y1, w, 1, 1, c),
                     vx(x0, y1, w, 0, 1, c)};
    rd_quad(s, v);
}

static void load_texture()
{
    for (int i = 0; i < 16 * 16; ++i) {
        const int x = i % 16, y = i / 16;
        // Texels more than 7 from (8, 8) get a zero top nibble: (8, 1) gives 49 and stays, (0, 0)
        // gives 128 and is cut.
        const bool hole = (x - 8) * (x - 8) + (y - 8) * (y - 8) > 49;
        // Bit 2 of x ^ y alternates the colour in 4 by 4 squares: (4, 0) takes 0x0F80, (4, 4)
        // takes 0x008F.
        checker[i] = (u16)((hole ? 0x0000 : 0xF000) | (((x ^ y) & 4) ? 0x0F80 : 0x008F));
    }
    NlTexEntry& e = nl_tex[0];
    e = NlTexEntry{};
    e.width = e.height = 16;
    e.format = 2;
    e.texels = checker;
    e.serial = 1;
    e.loaded = 1;
    e.capacity = sizeof checker;
}

static void record_frame()
{
    const RdVertex bg[3] = {vx(0, 0, 0.001f, 0, 0, 0xFF102040),
                            vx(640, 0, 0.001f, 0, 0, 0xFF102040),
                            vx(0, 480, 0.001f, 0, 0, 0xFF406080)};
    rd_background_plane(bg);
    f32 tab[128];
    // A rising ramp, from 0 at entry 0 to 254/255 at entry 127.
    for (int i = 0; i < 128; ++i) tab[i] = (float)(i * 2 > 255 ? 255 : i * 2) / 255.f;
    rd_fog_table(tab);
    rd_fog_color(0xFF808080);
    rd_fog_density(0x8007);

    RdState g = state(0);
    const RdVertex ground[4] = {
        vx(40, 300, 0.05f, 0, 0, 0xFF20A040), vx(600, 300, 0.05f, 0, 0, 0xFF208040),
        vx(40, 460, 0.2f, 0, 0, 0xFF40C060), vx(600, 460, 0.2f, 0, 0, 0xFF60E080)};
    rd_strip(g, ground, 4);
    RdState f = g;
    f.fog = 0;
    const RdVertex far_tri[3] = {vx(320, 40, 0.02f, 0, 0, 0xFFFF0000),
                                 vx(560, 280, 0.02f, 0, 0, 0xFF00FF00),
                                 vx(80, 280, 0.5f, 0, 0, 0xFF0000FF)};
    rd_strip(f, far_tri, 3);

    RdState p = state(1);
    p.texture = 1;
    p.shading = 3;
    quad(p, 260, 120, 388, 248, 0.6f, 0xFFFFFFFF);

    RdState t = state(2);
    // Each 160 by 120 quad moves 40 right and 24 down, so neighbours overlap. The colours run
    // 0x800000FF, 0x8000FF00, 0x80FF0000, then the first again at k = 3.
    for (int k = 0; k < 4; ++k)
        quad(t, 100.f + k * 40, 180.f + k * 24, 260.f + k * 40, 300.f + k * 24, 0.7f + k * 0.01f,
             (0x80u << 24) | (0xFFu << (8 * (k % 3))));
}

void vazir_main()
{
    load_texture();
    // Nothing recorded depends on a frame count, so every pass makes the same calls.
    for (;;) {
        record_frame();
        nlWaitVSync();
    }
}
} /* namespace GAME_NS */
