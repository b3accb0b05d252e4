// Fog, the background plane and the fade colour, handed on to the display-list record.
#include "graphics/nl_fog.h"

#include "graphics/rd.h"

#include <cstring>

// Hands fog settings and a three-corner background plane on to the rd_ calls, and keeps the three
// fade factors that model drawing multiplies into its colours. The fade factors stay in force
// until they are set again or reset to 1.
f32 nl_fade_r = 1.0f, nl_fade_g = 1.0f, nl_fade_b = 1.0f;

u32 nl_channel_byte(f32 f)
{
    if (f > 0.0f && f < 1.0f) return static_cast<u32>(f * 255.0f + 0.5f);
    return f >= 1.0f ? 0xFF : 0;
}

void nl_fog_reset()
{
    nl_fade_r = nl_fade_g = nl_fade_b = 1.0f;
}

namespace {
void back_plane(u32 c0, u32 c1, u32 c2, f32 w)
{
    RdVertex v[3] = {{0, 0, w, 0, 0, c0, 0}, {640, 0, w, 0, 0, c1, 0}, {0, 480, w, 0, 0, c2, 0}};
    rd_background_plane(v);
}
} // namespace

extern "C" {
void nlFogTableSet(const f32* values128)
{
    rd_fog_table(values128);
}

void nlFogTableOff()
{
    static const f32 zeros[128] = {};
    rd_fog_table(zeros);
}

void nlFogTableColor(u32 argb)
{
    rd_fog_color(argb);
}
void nlFogDensity(u16 word)
{
    rd_fog_density(word);
}

u16 nlFogDensityF(f32 density)
{
    u16 word = 0;
    if (density > 0.0f) {
        u32 bits;
        memcpy(&bits, &density, 4);
        u32 m = ((bits >> 16) | 0x80) & 0xFF;
        int e = static_cast<int>((bits >> 23) & 0xFF) - 127;
        if (e >= 0) {
            word = static_cast<u16>(m * 256 + static_cast<u32>(e));
        } else {
            int s = (-e) % 32;
            word = s == 0 ? 0 : static_cast<u16>((m >> s) * 256);
        }
    }
    rd_fog_density(word);
    return word;
}

void nlSetBackColor(u32 c0, u32 c1, u32 c2)
{
    back_plane(c0, c1, c2, 0.00001f);
}
void nlSetBackColorZ(u32 c0, u32 c1, u32 c2, f32 z)
{
    back_plane(c0, c1, c2, 1.0f / z);
}

void nlObjPutSetFadeColor(f32 r, f32 g, f32 b)
{
    nl_fade_r = r;
    nl_fade_g = g;
    nl_fade_b = b;
}
}
