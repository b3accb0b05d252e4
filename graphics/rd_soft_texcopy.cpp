// The software renderer's texel copies: each drawn texture's levels converted once to ARGB
// words (palette or table applied), kept from frame to frame while the texture and the
// palette words it reaches stay the same, so that sampling reads a texel in one load.
#include "graphics/rd_soft_raster.h"
#include "platform/log.h"

#include <cstdlib>
#include <cstring>

namespace rdsoft {

namespace {

constexpr size_t COPY_BUDGET = size_t{64} << 20;
constexpr int MAX_COPIES = 4096;

struct Copy {
    // What the copy was made from: the entry as it stood, and for palette textures the
    // palette base and the words the texels' indices reach.
    int entry;
    Copy* next; // the entry's other copies (other palette bases)
    const void* texels;
    u32 serial;
    s32 format, width, height, levels;
    void* level[NL_TEX_MAX_LEVELS];
    u32 pal_base;
    int reach;
    u32 pal[256];
    u64 used;    // the frame it was last drawn in
    u64 checked; // the frame its palette words were last compared
    size_t bytes;
    u32* texel; // every level, level 0 first
    u32 offset[NL_TEX_MAX_LEVELS + 1];
};

struct State {
    Copy* all[MAX_COPIES];
    int count;
    Copy* head[NL_TEX_ENTRIES];
    size_t bytes, budget = COPY_BUDGET;
    u64 frame;
    u64 conversions;
    bool off;
};
State s_state;

bool same_entry(const Copy& c, const NlTexEntry& e)
{
    return e.texels == c.texels && e.serial == c.serial && e.format == c.format &&
           e.width == c.width && e.height == c.height && e.levels == c.levels &&
           memcmp(e.level, c.level, sizeof c.level) == 0;
}

void drop(int i)
{
    Copy* c = s_state.all[i];
    Copy** link = &s_state.head[c->entry];
    while (*link != c) link = &(*link)->next;
    *link = c->next;
    s_state.bytes -= c->bytes;
    free(c->texel);
    free(c);
    s_state.all[i] = s_state.all[--s_state.count];
}

// The texels of every level through the same table as a fetch; for palette textures also
// the highest index present and the palette words up to it.
void convert(Copy& c, const TexInfo& t)
{
    int top = 0;
    for (int l = 0; l <= t.levels; ++l) {
        const u8* p = t.level[l];
        u32* out = c.texel + c.offset[l];
        const size_t n = static_cast<size_t>(t.w[l]) * t.h[l];
        if (t.bpp == 2) {
            for (size_t i = 0; i < n; ++i) {
                const u32 raw = p[2 * i] | (static_cast<u32>(p[2 * i + 1]) << 8);
                out[i] = t.lut[raw & 0xFFFF];
            }
        } else {
            for (size_t i = 0; i < n; ++i) {
                top = p[i] > top ? p[i] : top;
                out[i] = t.lut[(p[i] + t.index_add) & 0x3FF];
            }
        }
    }
    if (t.bpp == 1) {
        c.reach = top + 1;
        for (int i = 0; i < c.reach; ++i) c.pal[i] = rd_palette[(i + c.pal_base) & 0x3FF];
    }
    ++s_state.conversions;
}

bool palette_same(const Copy& c)
{
    for (int i = 0; i < c.reach; ++i)
        if (c.pal[i] != rd_palette[(i + c.pal_base) & 0x3FF]) return false;
    return true;
}

// Room for bytes more within the budget, the copies not drawn longest going first; copies
// drawn in this frame stay.
bool make_room(size_t bytes)
{
    while (s_state.bytes + bytes > s_state.budget || s_state.count == MAX_COPIES) {
        int oldest = -1;
        for (int i = 0; i < s_state.count; ++i)
            if (s_state.all[i]->used < s_state.frame &&
                (oldest < 0 || s_state.all[i]->used < s_state.all[oldest]->used))
                oldest = i;
        if (oldest < 0) return false;
        drop(oldest);
    }
    return true;
}

Copy* make(const TexInfo& t, u32 pal_base)
{
    const NlTexEntry& e = *t.entry;
    size_t texels = 0;
    u32 offset[NL_TEX_MAX_LEVELS + 1];
    for (int l = 0; l <= t.levels; ++l) {
        offset[l] = static_cast<u32>(texels);
        texels += static_cast<size_t>(t.w[l]) * t.h[l];
    }
    const size_t bytes = sizeof(Copy) + texels * sizeof(u32);
    if (bytes > s_state.budget || !make_room(bytes)) return nullptr;
    Copy* c = static_cast<Copy*>(host_try_malloc(sizeof(Copy)));
    u32* texel = static_cast<u32*>(host_try_malloc(texels * sizeof(u32)));
    if (!c || !texel) {
        free(c);
        free(texel);
        return nullptr;
    }
    *c = Copy{};
    c->entry = t.entry_index;
    c->texels = e.texels;
    c->serial = e.serial;
    c->format = e.format;
    c->width = e.width;
    c->height = e.height;
    c->levels = e.levels;
    memcpy(c->level, e.level, sizeof c->level);
    c->pal_base = pal_base;
    c->bytes = bytes;
    c->texel = texel;
    memcpy(c->offset, offset, sizeof offset);
    convert(*c, t);
    c->checked = s_state.frame;
    c->next = s_state.head[c->entry];
    s_state.head[c->entry] = c;
    s_state.all[s_state.count++] = c;
    s_state.bytes += bytes;
    return c;
}

} // namespace

void texcopy_frame()
{
    ++s_state.frame;
    for (int i = 0; i < s_state.count;) {
        const Copy& c = *s_state.all[i];
        if (!same_entry(c, nl_tex[c.entry]))
            drop(i);
        else
            ++i;
    }
}

void texcopy_attach(TexInfo& t)
{
    for (const u32*& a : t.argb) a = nullptr;
    if (s_state.off) return;
    const u32 base = t.bpp == 1 ? t.index_add : 0;
    Copy* c = s_state.head[t.entry_index];
    while (c && c->pal_base != base) c = c->next;
    if (c && t.bpp == 1 && c->checked != s_state.frame) {
        if (!palette_same(*c)) convert(*c, t);
        c->checked = s_state.frame;
    }
    if (!c) c = make(t, base);
    if (!c) return;
    c->used = s_state.frame;
    for (int l = 0; l <= t.levels; ++l) t.argb[l] = c->texel + c->offset[l];
}

void texcopy_free_all()
{
    while (s_state.count > 0) drop(s_state.count - 1);
    s_state.bytes = 0;
}

void set_texture_copies(bool on)
{
    s_state.off = !on;
}

void set_texcopy_budget(size_t bytes)
{
    s_state.budget = bytes ? bytes : COPY_BUDGET;
}

TexCopyStats texcopy_stats()
{
    return {s_state.count, s_state.bytes, s_state.conversions};
}

} // namespace rdsoft
