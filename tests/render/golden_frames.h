// The five golden frames, built into the current frame record. The software renderer's golden
// pictures and the GPU renderer's comparison with the software renderer both draw these.
#pragma once
#include "tests/render/render_util.h"

namespace golden {

// Builds five small scenes that fit the top-left 128 x 96 pixels, the part the golden pictures
// cover. The builders only append triangles and set the background, fog, palette and textures;
// they neither clear the record nor draw. A caller therefore starts a fresh frame, runs one
// builder and then draws. The table at the end pairs each builder with its name, and the helpers
// here turn corners into strips and quads for the scenes.
inline void tri(const RdState& s, RdVertex a, RdVertex b, RdVertex c)
{
    RdVertex v[3] = {a, b, c};
    rd_strip(s, v, 3);
}

// Corners go round the outline, not in a strip's zigzag. w is the depth of all four, larger being
// nearer, and the default coordinates show the texture once.
inline void rect(const RdState& s, float x0, float y0, float x1, float y1, u32 c, float w = 0.5f,
                 float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
{
    RdVertex v[4] = {vtx(x0, y0, c, w, u0, v0), vtx(x1, y0, c, w, u1, v0),
                     vtx(x1, y1, c, w, u1, v1), vtx(x0, y1, c, w, u0, v1)};
    rd_quad(s, v);
}

// 8 x 8 checker of four colours, ARGB4444, alpha falling to the right.
inline u32 checker()
{
    static u16 texels[8 * 8];
    const u16 cols[4] = {0x0F00, 0x00F0, 0x000F, 0x0FF0};
    // Blocks of 2 x 2 texels step through the colours along x and y, and alpha is 15 - 2x. At x =
    // 5, y = 2 the index is (2 + 1) & 3 = 3, which gives 0x5FF0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texels[y * 8 + x] =
                static_cast<u16>(cols[((x / 2) + (y / 2)) & 3] | ((15 - x * 2) << 12));
    return put_texture(0, 8, 8, 2, texels);
}

inline void edges()
{
    // A fan around a centre with edges through pixel centres; overlaps would show brighter.
    RdState add = trans_state(1, 1);
    const float cx = 40.5f, cy = 40.5f;
    const float ring[8][2] = {{0.5f, 0.5f},   {40.5f, 4.5f},  {80.5f, 0.5f}, {76.5f, 40.5f},
                              {80.5f, 80.5f}, {40.5f, 76.5f}, {0.5f, 80.5f}, {4.5f, 40.5f}};
    for (int i = 0; i < 8; ++i) {
        // Neighbours add to different channels, in the order blue, green, red, so a pixel drawn
        // twice along a shared edge shows both.
        const u32 c = 0xFF000000u | (0x40u << (8 * (i % 3)));
        tri(add, vtx(cx, cy, c), vtx(ring[i][0], ring[i][1], c),
            vtx(ring[(i + 1) % 8][0], ring[(i + 1) % 8][1], c));
    }
    // The half-pixel corner triangle in both windings, and a thin sliver.
    tri(opaque_state(), vtx(90.5f, 0.5f), vtx(94.5f, 0.5f), vtx(90.5f, 4.5f));
    tri(opaque_state(), vtx(100.5f, 0.5f), vtx(100.5f, 4.5f), vtx(104.5f, 0.5f));
    tri(opaque_state(), vtx(88, 20, 0xFFFF8000), vtx(127, 21, 0xFFFF8000),
        vtx(88, 21.6f, 0xFFFF8000));
}

inline void blend()
{
    // Colour and alpha vary across the plane, so the factors that read the destination meet
    // different values. Its depth of 0 leaves the squares at 0.5 in front.
    RdVertex bg[3] = {vtx(0, 0, 0x00204060, 0), vtx(128, 0, 0xFFC0A080, 0),
                      vtx(0, 96, 0x80FF0000, 0)};
    rd_background_plane(bg);
    // Source factors run down and destination factors across, in 12-pixel cells holding 10-pixel
    // squares; the last row ends at 7 * 12 + 11 = 95, inside the 96 lines.
    for (int fs = 0; fs < 8; ++fs)
        for (int fd = 0; fd < 8; ++fd)
            rect(trans_state(fs, fd), fd * 12.f + 2, fs * 12.f + 1, fd * 12.f + 12, fs * 12.f + 11,
                 0x9060C0F0);
}

inline void address()
{
    const u32 t = checker();
    for (int m = 0; m < 16; ++m) {
        RdState s = opaque_state();
        s.texture = t;
        s.shading = 0;
        s.uv_mode = static_cast<u8>(m);
        // Bit 3 of the mode mirrors u, so the modes with it are point sampled and the others
        // filtered.
        s.filter = m >= 8 ? 0 : 1;
        const float x = (m % 4) * 32.f, y = (m / 4) * 24.f;
        // u from -1 to 2 and v from -0.5 to 1.5 leave the texture on both sides, where wrap, clamp
        // and mirror differ.
        rect(s, x + 1, y + 1, x + 31, y + 23, 0xFFFFFFFF, 0.5f, -1.f, -0.5f, 2.f, 1.5f);
    }
}

inline void formats()
{
    static u16 t16[3][16];
    static u8 t8[16];
    for (int i = 0; i < 16; ++i) {
        t16[0][i] = static_cast<u16>((i & 1 ? 0x8000 : 0) | (i * 2) << 10 | (31 - i * 2) << 5 | 16);
        t16[1][i] = static_cast<u16>((i * 2) << 11 | (i * 4) << 5 | (31 - i * 2));
        t16[2][i] = static_cast<u16>((i << 12) | (i << 8) | ((15 - i) << 4) | 8);
        // 17 spreads the 16 texels over the whole byte, from 0 to 15 * 17 = 255.
        t8[i] = static_cast<u8>(i * 17);
    }
    // Blue changes slowly, so it tells apart entries 256 apart, whose green is equal: entry 600 is
    // 0xFFB85896, entry 344 has the same red and green but blue 0x56.
    for (int i = 0; i < 1024; ++i)
        rd_palette[i] = 0xFF000000u | static_cast<u32>((i * 37) & 0xFF) << 16 |
                        static_cast<u32>(i & 0xFF) << 8 | static_cast<u32>(i >> 2);
    const u32 tex[5] = {put_texture(0, 4, 4, 0, t16[0]), put_texture(1, 4, 4, 1, t16[1]),
                        put_texture(2, 4, 4, 2, t16[2]), put_texture(3, 4, 4, 5, t8),
                        put_texture(4, 4, 4, 6, t8)};
    const u16 pal_base[5] = {0, 0, 0, 48, 512};
    for (int f = 0; f < 5; ++f)
        for (int sh = 0; sh < 8; ++sh) {
            RdState s = trans_state(4, 5);
            s.texture = tex[f];
            s.palette_base = pal_base[f];
            s.shading = static_cast<u8>(sh % 4);
            // The left four columns use the texel's alpha with shading 0 to 3; the right four
            // repeat them without it.
            s.tex_alpha = sh < 4;
            const float x = sh * 16.f, y = f * 19.f;
            RdVertex v[4] = {vtx(x, y, 0xFFFF4080, 0.5f, 0, 0),
                             vtx(x + 15, y, 0x80FFFFFF, 0.5f, 1, 0),
                             vtx(x + 15, y + 18, 0x4000FF00, 0.5f, 1, 1),
                             vtx(x, y + 18, 0xC0808080, 0.5f, 0, 1)};
            rd_quad(s, v);
        }
}

inline void fog_punch_stack()
{
    f32 tab[128];
    for (int i = 0; i < 128; ++i) tab[i] = i / 127.f;
    rd_fog_table(tab);
    rd_fog_color(0xFF80C0FF);
    rd_fog_density(0x8004); // 16
    const u32 bgc = 0xFF101010;
    RdVertex bg[3] = {vtx(0, 0, bgc, 0.0001f), vtx(640, 0, bgc, 0.0001f),
                      vtx(0, 480, bgc, 0.0001f)};
    rd_background_plane(bg);
    // Depth falls from 10 to 0.05 across: table fog mode 0 above, mode 3 below.
    for (int mode : {0, 3}) {
        RdState s = opaque_state();
        s.fog = static_cast<u8>(mode);
        s.list = mode == 3 ? 2 : 0;
        const float y = mode == 3 ? 16.f : 0.f;
        RdVertex v[4] = {vtx(0, y, 0xFFFF2000, 10.f), vtx(128, y, 0xFF2000FF, 0.05f),
                         vtx(128, y + 14, 0xFF2000FF, 0.05f), vtx(0, y + 14, 0xFFFF2000, 10.f)};
        rd_quad(s, v);
    }
    // Punch-through with vertex alpha from 0 to 255 across: cut at 128.
    RdState p = opaque_state();
    p.list = 1;
    p.src_blend = 4;
    p.dst_blend = 5;
    RdVertex v[4] = {vtx(0, 32, 0x00FFFFFF), vtx(128, 32, 0xFFFFFFFF), vtx(128, 46, 0xFFFFFFFF),
                     vtx(0, 46, 0x00FFFFFF)};
    rd_quad(p, v);
    // 300 stacked translucent fragments of falling depth: only the newest 256 count.
    for (int i = 0; i < 300; ++i) {
        // Later layers are farther away, so age and depth disagree. Inside the stack the 44 red
        // layers are the ones dropped, as 300 - 256 = 44. The shifted left and top edges have
        // fewer layers: column 4 gets only every third, 100 in all, so red remains there.
        const u32 c = (i < 44 ? 0x10FF0000u : 0x1000FF40u) + static_cast<u32>(i % 4);
        rect(trans_state(4, 5), 4 + (i % 3), 52 + (i % 2), 60, 92, c, 1.f - i / 400.f);
    }
    // Equal depths blend in submission order.
    rect(trans_state(4, 5), 70, 52, 120, 92, 0x80FF0000, 0.5f);
    rect(trans_state(4, 5), 80, 60, 124, 92, 0x8000FF00, 0.5f);
    rect(trans_state(4, 5), 90, 68, 126, 92, 0x800000FF, 0.5f);
}

// build takes no arguments and works on the current record, so a loop over the table needs a fresh
// frame before each call.
struct Frame {
    const char* name; // the golden picture's file name
    void (*build)();
};

inline constexpr Frame frames[] = {{"edges", edges},
                                   {"blend", blend},
                                   {"address", address},
                                   {"formats", formats},
                                   {"fog_punch_stack", fog_punch_stack}};

} // namespace golden
