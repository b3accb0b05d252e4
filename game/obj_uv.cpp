/* Model editing: the two-model vertex walk with its reads and writes, and the material
   helpers. A model lies in main RAM: a 24-byte header, then groups of an 80-byte header
   (pcw, isp, tsp, tcw ... material colour at +44, data size at +76) and their strips, a 0
   word ending the chain. Every walk is bounded by its group's data and by main RAM: a model
   that runs past them is cut there with a log line. */
#include "game/obj_uv.h"

#include "game/am_load.h"
#include "platform/log.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR Cptr<u32> uv_src_top, uv_dst_top, uv_src, uv_dst;
GAME_VAR s32 uv_in, uv_cnt, uv_num;
/* The source model, the end of its current group's data (0 before the first group), and a
   walk that was cut and stays at its end. */
static GAME_VAR u32 uv_model, uv_end;
static GAME_VAR s32 uv_stop;
static GAME_VAR s32 walk_log_cnt;
static GAME_VAR u32 walk_log_model, walk_log_at;

enum {
    GROUP_HEAD = 80,
    FULL_VTX = 32, /* 8 words, bit 0 of the first set */
    REF_VTX = 8,   /* 2 words: bit 0 clear, a byte offset */
    STRIP_MARK = 0x10,
    WALK_LOG_MAX = 64,
};
static constexpr u64 RAM_BASE = 0x0C000000;

static bool ram_ok(u64 a, u64 n)
{
    return a >= RAM_BASE && a <= MAIN_RAM_TOP && n <= MAIN_RAM_TOP - a;
}
static u32 rd32(u64 a)
{
    u32 v;
    memcpy(&v, CADDR(const void, a), 4);
    return v;
}
static void wr32(u64 a, u32 v)
{
    memcpy(CADDR(void, a), &v, 4);
}
static u32 fbits(f32 f)
{
    u32 v;
    memcpy(&v, &f, 4);
    return v;
}
static f32 bitsf(u32 v)
{
    f32 f;
    memcpy(&f, &v, 4);
    return f;
}
static u32 adrs(const void* p)
{
    return Cptr<const void>::narrow(p);
}

/* One line for each model cut, however often it is walked again. */
static void walk_log(u64 model, u64 at, const char* why)
{
    if ((u32)model == walk_log_model && (u32)at == walk_log_at) return;
    if (walk_log_cnt >= WALK_LOG_MAX) return;
    walk_log_cnt++;
    walk_log_model = (u32)model;
    walk_log_at = (u32)at;
    u32 start = 0;
    if (const char* name = load_name_of((u32)model, &start))
        host_log("model: the model at %08X (%s, offset %u) %s at %08X; its walk stops there",
                 (u32)model, name, (u32)model - start, why, (u32)at);
    else
        host_log("model: the model at %08X %s at %08X; its walk stops there", (u32)model, why,
                 (u32)at);
}

/* The walk ends where it was cut, and stays at its end. */
static s32 uv_cut(u32 at, const char* why)
{
    walk_log(uv_model, at, why);
    uv_stop = 1;
    uv_in = 0;
    return -1;
}

s32 obj_uv_begin(void* src, void* dst)
{
    uv_model = adrs(src);
    uv_src_top = Cptr<u32>::from_addr(uv_model + 24);
    uv_dst_top = Cptr<u32>::from_addr(adrs(dst) + 24);
    uv_src = uv_dst = nullptr;
    uv_in = uv_cnt = uv_num = 0;
    uv_end = 0;
    uv_stop = 0;
    return 0;
}

s32 obj_uv_next()
{
    if (uv_stop) return -1;
    u32 p = uv_src_top.addr();
    const u32 delta = uv_dst_top.addr() - p; /* the destination moves in step */
    for (;;) {
        uv_src_top = Cptr<u32>::from_addr(p);
        uv_dst_top = Cptr<u32>::from_addr(p + delta);
        if (!uv_in) {
            if (!ram_ok(p, 4)) return uv_cut(p, "runs past main RAM");
            const s32 w = (s32)rd32(p);
            if (w == 0) return -1;
            if (w < 0) { /* a group's pcw */
                if (!ram_ok(p, GROUP_HEAD) || !ram_ok(p + GROUP_HEAD, rd32(p + 76)))
                    return uv_cut(p, "has a group past main RAM");
                uv_end = p + GROUP_HEAD + rd32(p + 76);
                p += GROUP_HEAD;
                continue;
            }
            /* A strip's flag and count, inside the current group's data only. */
            if (!uv_end || (u64)p + 8 > uv_end) return uv_cut(p, "has no end word");
            const s32 count = (s32)rd32(p + 4);
            if (count < 0) return uv_cut(p, "has a strip of a negative count");
            const u64 num = w & STRIP_MARK ? (u64)count : (u64)count * 3;
            uv_num = num > 0x7FFFFFFF ? 0x7FFFFFFF : (s32)num;
            uv_cnt = 0;
            uv_in = 1;
            p += 8;
            continue;
        }
        if (uv_cnt >= uv_num) {
            uv_in = 0;
            continue;
        }
        if ((u64)p + REF_VTX > uv_end) return uv_cut(p, "has a strip past its group's data");
        uv_cnt++;
        if (!(rd32(p) & 1)) {
            p += REF_VTX;
            continue;
        }
        if ((u64)p + FULL_VTX > uv_end) return uv_cut(p, "has a strip past its group's data");
        if (!ram_ok((u32)(p + delta), FULL_VTX))
            return uv_cut(p, "has its copy's vertex past main RAM");
        uv_src = Cptr<u32>::from_addr(p);
        uv_dst = Cptr<u32>::from_addr(p + delta);
        p += FULL_VTX;
        uv_src_top = Cptr<u32>::from_addr(p);
        uv_dst_top = Cptr<u32>::from_addr(p + delta);
        return 0;
    }
}

static void src_words(int first, int n, f32* out)
{
    if (!uv_src) return;
    for (int i = 0; i < n; i++) out[i] = bitsf(rd32(uv_src.addr() + 4u * (first + i)));
}

void obj_uv_pos_get(f32* out)
{
    src_words(0, 3, out);
}

void obj_uv_nrm_get(f32* out)
{
    src_words(3, 3, out);
}

void obj_uv_get(f32* u, f32* v)
{
    src_words(6, 1, u);
    src_words(7, 1, v);
}

/* The destination vertex must stay a full-vertex record: bit 0 of its x is set. */
void obj_uv_pos_put(const f32* p)
{
    if (!uv_dst) return;
    const u32 d = uv_dst.addr();
    wr32(d, fbits(p[0]) | 1);
    wr32(d + 4, fbits(p[1]));
    wr32(d + 8, fbits(p[2]));
}

void obj_uv_nrm_put(const f32* n)
{
    if (!uv_dst) return;
    for (int i = 0; i < 3; i++) wr32(uv_dst.addr() + 12 + 4u * i, fbits(n[i]));
}

/* Bit 0 of v marks the vertex for the vertex-editing calls. */
void obj_uv_put(const f32* u, const f32* v)
{
    if (!uv_dst) return;
    wr32(uv_dst.addr() + 24, fbits(*u));
    wr32(uv_dst.addr() + 28, fbits(*v) | 1);
}

void obj_uv_col_put(const u32* color)
{
    if (!uv_dst) return;
    wr32(uv_dst.addr() + 16, *color);
}

void obj_vtx_count(void* model, s32* count)
{
    s32 n = 0;
    obj_uv_begin(model, model);
    while (obj_uv_next() == 0) n++;
    *count = n;
}

/* Calls fn with each group header of a model whose header word is not negative, up to the
   0 word; a group whose header or data leave main RAM ends the walk. */
template <class F> static void group_walk(const void* model, F fn)
{
    const u32 ma = adrs(model);
    if (!ram_ok(ma, 24) || (s32)rd32(ma) < 0) return;
    for (u64 g = (u64)ma + 24;;) {
        if (!ram_ok(g, 4)) return walk_log(ma, g, "runs past main RAM");
        if (rd32(g) == 0) return;
        if (!ram_ok(g, GROUP_HEAD) || !ram_ok(g + GROUP_HEAD, rd32(g + 76)))
            return walk_log(ma, g, "has a group past main RAM");
        fn((u32)g);
        g += GROUP_HEAD + (u64)rd32(g + 76);
    }
}

/* Texture coordinates wrap again: the clamp bits of u and v go. */
void obj_uv_clear(void* model)
{
    group_walk(model, [](u32 g) { wr32(g + 8, rd32(g + 8) & ~(3u << 15)); });
}

void obj_mat_count(void* model, s32* count)
{
    s32 n = 0;
    group_walk(model, [&n](u32) { n++; });
    if (n > 0) *count = n;
}

/* pcw, isp, tsp and tcw of every group, 16 bytes a group. */
void obj_mat_save(const void* model, u32* out)
{
    group_walk(model, [&out](u32 g) {
        memcpy(out, CADDR(const void, g), 16);
        out += 4;
    });
}

void obj_mat_load(void* model, const u32* in)
{
    group_walk(model, [&in](u32 g) {
        memcpy(CADDR(void, g), in, 16);
        in += 4;
    });
}

void obj_argb_set(void* model, f32 a, f32 r, f32 g, f32 b)
{
    const u32 c[4] = {fbits(a), fbits(r), fbits(g), fbits(b)};
    group_walk(model, [&c](u32 grp) { memcpy(CADDR(void, grp + 44), c, 16); });
}

void obj_uv_drift(void* src, void* dst, f32 du, f32 dv)
{
    if (!src || !dst) return;
    obj_uv_begin(src, dst);
    while (obj_uv_next() == 0) {
        f32 u = 0, v = 0;
        obj_uv_get(&u, &v);
        u += du;
        v += dv;
        obj_uv_put(&u, &v);
    }
}
} /* namespace GAME_NS */
