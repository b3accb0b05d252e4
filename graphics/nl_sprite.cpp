// Sprite textures and sprite drawing.
#include "graphics/nl_sprite.h"

#include "graphics/nl_fog.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include <cmath>

namespace {
// Loads lists of sprite textures into the shared nl_tex cache and turns a sprite record into one
// quad for rd_quad. Loading and freeing both place list[i] at entry i + nl_tex_offset, so the
// offset must be the same for both. nlSprPut takes the absolute entry from the record and reads
// size, format and palette from the cache. The state kept here is the texture limit and the scale
// from imaginary units to 640 by 480 pixels.
struct State {
    int max_spr = 4096;
    f32 screen_x = 1.0f, screen_y = 1.0f;
};
State s_state;

// How many descriptors a list may hold: a list without its terminator stops at the end of
// main RAM, and no list is longer than the cache.
int walk_limit(const NlTexDesc* list)
{
    auto a = reinterpret_cast<uintptr_t>(list);
    if (ram_range_ok(a, 1)) {
        u64 n = (MAIN_RAM_END - a) / sizeof(NlTexDesc);
        return n < NL_TEX_ENTRIES ? static_cast<int>(n) : NL_TEX_ENTRIES;
    }
    return NL_TEX_ENTRIES;
}

bool load_one(const NlTexDesc* list, const s32* palettes, int i)
{
    int entry = i + nl_tex_offset;
    if (entry < 0 || entry >= NL_TEX_ENTRIES || !nl_tex_load(entry, &list[i]).first) return false;
    // Set after the load succeeded, so a failed load leaves the entry's palette as it was.
    nl_tex[entry].palette = palettes ? palettes[i] : 0;
    return true;
}
} // namespace

void nl_sprite_reset()
{
    s_state = State{};
}

extern "C" {
void nlInitSprite(void*, int, int count)
{
    s_state.max_spr = count < 4096 ? count : 4096;
}

void nlSpriteSetImaginaryScreenSize(f32 w, f32 h)
{
    // With w = 320 the factor is 2, so a sprite at x = 100 lands on pixel 200.
    s_state.screen_x = 640.0f / w;
    s_state.screen_y = 480.0f / h;
}

int nlSpriteLoadTexture(const NlTexDesc* list, const s32* palettes)
{
    if (!list) return 1;
    int limit = walk_limit(list), i = 0;
    bool failed = false;
    // A failed texture does not stop the walk; the rest still load and the result is 1.
    for (; i < limit && list[i].type != 0xFFFFFFFFu; ++i)
        if (!load_one(list, palettes, i)) failed = true;
    if (i == limit) failed = true; // no terminator within reach
    return failed ? 1 : 0;
}

NlPair nlSpriteLoadTextureOnce(const NlTexDesc* list, const s32* palettes, int i)
{
    int entry = i + nl_tex_offset;
    if (!list || i < 0) return {1, entry};
    return {load_one(list, palettes, i) ? 0 : 1, entry};
}

int nlSpriteFreeTexture(const NlTexDesc* list)
{
    if (!list) return 0;
    int limit = walk_limit(list);
    for (int i = 0; i < limit && list[i].type != 0xFFFFFFFFu; ++i) {
        int entry = i + nl_tex_offset;
        if (entry >= 0 && entry < NL_TEX_ENTRIES) nl_tex_free(entry);
    }
    return 0;
}

int nlSpriteFreeTextureOnce(const NlTexDesc* list, int i)
{
    int entry = i + nl_tex_offset;
    if (!list || i < 0 || entry < 0 || entry >= NL_TEX_ENTRIES) return 0;
    nl_tex_free(entry);
    return 1;
}

int nlSpriteChangePalette(int entry, int palette)
{
    if (entry < 0 || entry > 4095) return 0;
    int old = nl_tex[entry].palette;
    nl_tex[entry].palette = palette;
    return old;
}

int nlSprPut(const NlSpriteRec* r)
{
    // A texture at or past the nlInitSprite limit gives -1; a negative or unloaded one is skipped
    // with 0.
    if (r->texture >= s_state.max_spr) return -1;
    if (r->texture < 0 || r->texture >= NL_TEX_ENTRIES || !nl_tex[r->texture].loaded) return 0;
    const NlTexEntry& e = nl_tex[r->texture];
    f32 a = 0.0f;
    bool trans;
    if (r->alpha < 0.0f) {
        trans = r->mode != 0;
    } else {
        a = r->alpha < 1.0f ? r->alpha : 1.0f;
        // Mode 0 stays opaque whatever the alpha; modes 2 and 4 are translucent even at alpha 1,
        // other modes when alpha is below 1 or the format is not 1.
        trans = r->mode != 0 && (r->mode == 2 || r->mode == 4 || a < 1.0f || e.format != 1);
    }
    u32 ab = nl_channel_byte(a) << 24;
    u32 base = ab | 0xFFFFFF, offset = 0;
    bool use_offset = false;
    if (r->flags & 0x2000)
        base = ab | nl_channel_byte(nl_fade_r) << 16 | nl_channel_byte(nl_fade_g) << 8 |
               nl_channel_byte(nl_fade_b);
    if (r->flags & 0x20000) {
        // The fade colour wins over the record's colour. When the record's colour is used, its own
        // alpha byte replaces the one made from r->alpha.
        if (!(r->flags & 0x2000)) base = r->colour;
        offset = r->offset;
        use_offset = true;
    }
    f32 hw = static_cast<f32>(e.width) * r->scale_x * 0.5f;
    f32 hh = static_cast<f32>(e.height) * r->scale_y * 0.5f;
    // Anchor per axis, in half sizes: 1 puts the left or top edge on the anchor, 2 the centre, 3
    // the right or bottom edge. A 64-wide sprite has hw = 32, so ax = 2 spans -32 to +32.
    int ax = r->flags & 3, ay = (r->flags >> 2) & 3;
    if ((r->flags & 15) == 0) ax = ay = 1;
    f32 ua = r->ua, ub = r->ub, va = r->va, vb = r->vb;
    if (r->flags & 0x10) {
        ua = 1.0f - ua;
        ub = 1.0f - ub;
    }
    if (!(r->flags & 0x20)) {
        va = 1.0f - va;
        vb = 1.0f - vb;
    }
    f32 co = 1.0f, si = 0.0f;
    if (r->rotation != 0) {
        // 65536 units make a full turn: 0x4000 is a quarter, which moves a corner at dx = 10, dy =
        // 0 to y - 10.
        f32 t = static_cast<f32>(r->rotation) * 6.2831855f / 65536.0f;
        co = std::cos(t);
        si = std::sin(t);
    }
    f32 w = r->z != 0.0f ? 1.0f / r->z : 0.0f;
    static const int px[4] = {1, 3, 3, 1}, py[4] = {1, 1, 3, 3};
    const f32 us[4] = {ua, ub, ub, ua}, vs[4] = {va, va, vb, vb};
    RdVertex v[4];
    for (int k = 0; k < 4; ++k) {
        f32 dx = static_cast<f32>(px[k] - ax) * hw, dy = static_cast<f32>(py[k] - ay) * hh;
        v[k].x = (dx * co + r->x + dy * si) * s_state.screen_x;
        v[k].y = (r->y - dx * si + dy * co) * s_state.screen_y;
        v[k].w = w;
        v[k].u = us[k];
        v[k].v = vs[k];
        v[k].base = base;
        v[k].offset = offset;
    }
    RdState s{};
    s.list = trans ? 2 : 0;
    int cmp = (r->flags >> 8) & 7;
    s.depth_cmp = static_cast<u8>(trans ? 4 : cmp ? cmp : 4);
    s.depth_write = trans ? 0 : 1;
    s.src_blend = 4;
    s.dst_blend = 5;
    s.shading = 3;
    s.use_alpha = trans ? 1 : 0;
    s.tex_alpha = 1;
    s.filter = (r->flags >> 12) & 1;
    s.offset = use_offset ? 1 : 0;
    s.fog = (r->flags & 0x800) ? 0 : 2;
    // Stored plus one, as 0 stands for no texture.
    s.texture = static_cast<u32>(r->texture) + 1;
    // Format 6 picks one of 4 banks of 256 colours, the rest one of 64 banks of 16: palette 5
    // starts at colour 80.
    s.palette_base =
        static_cast<u16>(e.format == 6 ? (e.palette & 3) * 256 : (e.palette & 63) * 16);
    rd_quad(s, v);
    return 0;
}
}
