// Texture decode throughput per format (MB/s of source), model drawing of a lit
// 2,000-triangle model (vertices per second) and a frame of 1,000 sprites.
#include "graphics/nl_obj.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlproj.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
bool ram()
{
    static bool mapped = vazir_map_ram() != 0;
    return mapped;
}

void BM_TextureDecode(benchmark::State& state)
{
    if (!ram()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    int kind = static_cast<int>(state.range(0));
    const int w = 256, h = 256;
    u32 src_size = nl_tex_source_size(kind, w, h);
    u8* src = main_ram() + 0x100000;
    // A fixed pattern, the same on each run: it repeats every 256 bytes and shifts by one every
    // 512 (byte 0 is 0, byte 512 is 1).
    for (u32 i = 0; i < src_size + 4096; ++i) src[i] = static_cast<u8>(i * 131 + (i >> 9));
    bool mips = kind == 2 || kind == 4 || kind == 6 || kind == 8;
    // Room for a whole mip chain at 2 bytes a pixel: the levels from 256 to 1 need 174,762 bytes
    // and this holds 262,144.
    std::vector<u8> dst(w * h * 2 * 2);
    for (auto _ : state) {
        u8* d = dst.data();
        // The kinds with mips unpack nine levels, 256 down to 1, one after another in dst; the
        // others stop after the first.
        for (int l = 0, lw = w; lw >= 1; ++l, lw >>= 1) {
            nl_tex_unpack_level(kind, lw, lw, src, MAIN_RAM_END - (MAIN_RAM_BASE + 0x100000), d);
            d += lw * lw * 2;
            if (!mips) break;
        }
        // These two keep the compiler from dropping the decode, whose result nothing else reads.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.counters["source_bytes/s"] =
        benchmark::Counter(static_cast<double>(src_size) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.SetLabel("kind " + std::to_string(kind) + ", 256x256");
}
BENCHMARK(BM_TextureDecode)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(13);

u32 fbits(f32 f)
{
    // Copies the bits without converting the value, so 1.0f becomes 0x3F800000.
    u32 u;
    memcpy(&u, &f, 4);
    return u;
}

// A lit model of 20 strips of 100 triangles each in front of the camera.
void* build_model(int* vertices)
{
    // Six zero words come before the 20-word header, so g = 6 is where the header starts and the
    // strips begin at word 26.
    std::vector<u32> w(6, 0);
    size_t g = w.size();
    u32 hdr[20] = {0x20,     0x80000000u, 0x20800000u, 0,           fbits(0),
                   fbits(0), fbits(-30),  fbits(50),   0xFFFFFFFFu, 0,
                   fbits(1), fbits(1),    fbits(0.8f), fbits(0.6f), fbits(0.4f),
                   0,        0,           0,           0,           0};
    w.insert(w.end(), hdr, hdr + 20);
    *vertices = 0;
    for (int s = 0; s < 20; ++s) {
        w.push_back(0x42);
        // A strip of 102 vertices makes 100 triangles, so 20 strips give the 2,000 that
        // BM_ObjPutLit2000 checks for.
        w.push_back(102);
        for (int i = 0; i < 102; ++i) {
            // Vertices go in pairs, lower then upper: x runs from -10 (i = 0, 1) to 10 (i = 100,
            // 101), and each strip sits one unit higher and one farther away.
            f32 x = -10.0f + static_cast<f32>(i / 2) * 0.4f,
                y = -10.0f + static_cast<f32>(s) + static_cast<f32>(i & 1);
            f32 v[8] = {x, y, -30.0f - static_cast<f32>(s), 0.0f, 0.6f, 0.8f, 0.0f, 0.0f};
            size_t at = w.size();
            for (f32 f : v) w.push_back(fbits(f));
            // Sets the lowest bit of the x word, which moves x by no more than the smallest float
            // step.
            w[at] |= 1;
            ++*vertices;
        }
    }
    // The byte length of the strips, known only now: 20 x (2 + 102 x 8) = 16,360 words, or 65,440
    // bytes. It is taken before the closing zero word is added, so that word is not counted.
    w[g + 19] = static_cast<u32>((w.size() - g - 20) * 4);
    w.push_back(0);
    u8* m = main_ram() + 0x800000;
    memcpy(m, w.data(), w.size() * 4);
    return m;
}

alignas(32) NlMatrix s_stack[16];

void set_camera()
{
    nl_sys_reset();
    rd_reset();
    nlInitMatrix(s_stack, 8);
    nlInitLibrary();
    nlPerspective(7464, 4.0f / 3, 0.3f, 12000);
    nlUnitMatrix();
}

void BM_ObjPutLit2000(benchmark::State& state)
{
    if (!ram()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    set_camera();
    int vertices = 0;
    void* model = build_model(&vertices);
    for (auto _ : state) {
        rd_begin_frame();
        nlObjPut(model);
        benchmark::DoNotOptimize(rd_frame->lists[0].count);
    }
    // The list holds the last pass alone, so any count but 2,000 means triangles were lost or
    // added and the vertex rate would mislead.
    if (rd_frame->lists[0].count != 2000) state.SkipWithError("model not drawn whole");
    state.counters["vertices/s"] =
        benchmark::Counter(static_cast<double>(vertices) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ObjPutLit2000);

void BM_Sprites1000(benchmark::State& state)
{
    if (!ram()) {
        state.SkipWithError("main RAM could not be mapped");
        return;
    }
    set_camera();
    // The pixels are whatever lies at this address, the same place BM_TextureDecode uses for its
    // source.
    NlTexDesc d{64, 64, 0x0102, MAIN_RAM_BASE + 0x100000, 0};
    nl_tex_load(1, &d);
    std::vector<NlSpriteRec> recs(1000);
    for (int i = 0; i < 1000; ++i) {
        NlSpriteRec& r = recs[static_cast<size_t>(i)];
        r = NlSpriteRec{};
        r.texture = 1;
        // A grid of 40 columns and 25 rows: sprite 999 lands at x = 39 x 16 = 624, y = 24 x 19 =
        // 456.
        r.x = static_cast<f32>(i % 40) * 16;
        r.y = static_cast<f32>(i / 40) * 19;
        r.z = 1.0f;
        r.scale_x = r.scale_y = 0.5f;
        r.ub = r.vb = 1.0f;
        // The cast wraps at 65,536, so sprite 66 gets 65,802 - 65,536 = 266.
        r.rotation = static_cast<u16>(i * 997);
        r.alpha = 0.75f;
        r.mode = 1;
        r.flags = 0xA;
    }
    for (auto _ : state) {
        rd_begin_frame();
        for (const NlSpriteRec& r : recs) nlSprPut(&r);
        benchmark::DoNotOptimize(rd_frame->lists[2].count);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sprites/s"] = benchmark::Counter(
        1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Sprites1000);
} // namespace

BENCHMARK_MAIN();
