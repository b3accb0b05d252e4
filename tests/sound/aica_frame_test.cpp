// Whole sound frames pinned bit for bit: 64 channels in every sample format, with and without
// filter, LFO, loop, sends, key off and levels from full to silent, under a dense 128-step DSP
// program, the reverb and the per-sample path. The hashes were recorded from the straightforward
// implementation; a faster one must give the same samples and the same DSP ring contents.
#include "cpu_util.h"
#include "sound/aica_int.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void wreg(u32 r, u32 v)
{
    aica_sh4_write32(0x00700000 + r, v);
}

u64 fnv(u64 h, const void* data, size_t n)
{
    const u8* p = static_cast<const u8*>(data);
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

struct FrameCase {
    const char* what;
    int dsp, reverb, mix_fast, filter, quick_off, chunk, tame;
    u64 out_hash, ram_hash;
};

void frame_setup(u32 prog_seed, bool tame)
{
    wreg(0x2800, 15);
    u32 seed = 1;
    auto rnd = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (u32 i = 0; i < 0x100000; i++) aica_ram[0x100000 + i] = static_cast<u8>(rnd());
    wreg(0x2804, (1 << 13) | 0x100); // ring of 16384 words at 0x80000
    seed = prog_seed;
    for (u32 s = 0; s < 128; s++) {
        u32 b = 0x3400 + 16 * s;
        wreg(b, rnd() & 0xFFFE);
        // Tame steps take the coefficient as Y, so the channels' sends stay audible through
        // the program; the others exercise every field.
        wreg(b + 4, tame && s % 8 ? (rnd() & 0x9FFF) | 0x2000 : rnd() & 0xFFFF);
        wreg(b + 8, rnd() & 0xFFFF);
        wreg(b + 12, rnd() & 0xFF80);
        // Small coefficients in most steps keep the program's feedback from saturating.
        u32 k = rnd();
        wreg(0x3000 + 4 * s, s % 32 == 31 ? k & 0xFFF8 : ((k & 0x3F8) - 0x200) & 0xFFF8);
    }
    for (u32 i = 0; i < 64; i++) wreg(0x3200 + 4 * i, rnd() & 0xFFFF);
    for (u32 i = 0; i < 16; i++) wreg(0x2000 + 4 * i, ((i % 16) << 8) | ((i * 7) & 0x1F));
    for (u32 n = 0; n < 64; n++) {
        u32 b = n * 0x80;
        u32 sa = 0x100000 + n * 0x4000;
        u32 pcms = n % 4;
        u32 loop = n % 7 != 3;
        u32 lea = loop ? (pcms == 0 ? 0x1F00 : 0x3E00) : 600 + 37 * n;
        wreg(b + 0x04, sa & 0xFFFF);
        wreg(b + 0x08, 100 + n);
        wreg(b + 0x0C, lea);
        wreg(b + 0x10, ((n & 7) << 11) | ((n * 3 & 31) << 6) | (20 + n % 12));
        wreg(b + 0x14,
             ((n % 9 == 4) << 14) | ((n % 16) << 10) | ((n * 5 & 31) << 5) | (8 + n % 20));
        wreg(b + 0x18, (((n % 4) - 2u) & 15) << 11 | (n * 37 & 0x3FF));
        wreg(b + 0x1C, n % 5 == 0
                           ? ((n & 31) << 10) | ((n & 3) << 8) | (3 << 5) | ((n >> 2) & 3) << 3 | 4
                           : 0);
        wreg(b + 0x20, ((n % 3 == 1 ? 0 : 8 + n % 8) << 4) | (n & 15));
        wreg(b + 0x24, ((n % 16) << 8) | (n & 0x1F));
        u32 tl = n % 10 == 0 ? 0xF0 | (n & 15) : n & 15; // high TL with the amplitude LFO
        wreg(b + 0x28, (tl << 8) | ((n % 11 == 5) << 6) | ((n % 2) << 5) | (n & 31));
        for (u32 i = 0; i < 5; i++) wreg(b + 0x2C + 4 * i, (0x400 + i * 0x300 + n * 17) & 0x1FFF);
        wreg(b + 0x40, ((10 + n % 20) << 8) | (n % 32));
        wreg(b + 0x44, ((n % 24) << 8) | (4 + n % 16));
        wreg(b, 0x4000 | (loop << 9) | (pcms << 7) | (sa >> 16));
    }
    wreg(0, 0xC000 | 0x200 | 0x10); // key on all 64
}

TEST(SoundFrame, FramesAreBitExact)
{
    const FrameCase cases[] = {
        {"tame dsp, filter", 1, 0, 1, 1, 0, 16, 1, 0x12692992E54611ull, 0x3EE8A31FCE4B66AFull},
        {"tame dsp, no filter", 1, 0, 1, 0, 0, 16, 1, 0xCA73C61AB32A95D0ull, 0xD23A6B6862D4B11Eull},
        {"dsp, filter", 1, 0, 1, 1, 0, 16, 0, 0xF1A76E1CB2D574FCull, 0x795E1E6995ABE441ull},
        {"dsp, no filter", 1, 0, 1, 0, 0, 16, 0, 0xEFB81AE0815321ull, 0x795E1E6995ABE441ull},
        {"dsp, per-sample path", 1, 0, 1, 1, 1, 16, 0, 0xF1A76E1CB2D574FCull,
         0x795E1E6995ABE441ull},
        {"dsp, long chunks", 1, 0, 1, 0, 0, 256, 0, 0xEFB81AE0815321ull, 0x795E1E6995ABE441ull},
        {"reverb, fast mixing", 0, 1, 1, 0, 0, 16, 0, 0x1A0266DA5F886983ull, 0xC74B47C8C74A2325ull},
        {"reverb, no fast mixing", 0, 1, 0, 1, 0, 16, 0, 0xDAE62700F089FCBBull,
         0xC74B47C8C74A2325ull},
        {"no effects", 0, 0, 1, 0, 0, 7, 0, 0x9AEE0A72A7086D36ull, 0xC74B47C8C74A2325ull},
    };
    cpu_apply({0, 0, 0, 1});
    for (const FrameCase& fc : cases) {
        aica_set_dsp(fc.dsp);
        aica_set_reverb(fc.reverb);
        aica_set_mix_fast(fc.mix_fast);
        aica_set_mix_simd(0);
        aica_set_half(0);
        aica_set_filter(fc.filter);
        aica_set_chunk(fc.chunk);
        g_aica_quick_off = fc.quick_off;
        ASSERT_EQ(aica_init(1), 1);
        memset(g_chip.rv_ring, 0, sizeof g_chip.rv_ring);
        g_chip.rv_pos = g_chip.rv_odd = 0;
        g_chip.rv_in[0] = g_chip.rv_in[1] = 0;
        g_chip.rv_l[0] = g_chip.rv_l[1] = g_chip.rv_r[0] = g_chip.rv_r[1] = 0;
        memset(g_chip.rv_damp, 0, sizeof g_chip.rv_damp);
        g_chip.rv_idle = 176400;
        frame_setup(fc.dsp ? 99 : 1, fc.tame);
        u64 h = 0xCBF29CE484222325ull;
        std::vector<s16> out(2 * 736);
        for (int f = 0; f < 8; f++) {
            if (f == 4) { // key off every channel: releases
                for (u32 b = 0; b < 0x2000; b += 0x80) wreg(b, reg16(b) & ~0x4000u);
                wreg(0, reg16(0) | 0x8000);
            }
            int n = f & 1 ? 736 : 735;
            aica_render(out.data(), n);
            h = fnv(h, out.data(), 2 * static_cast<size_t>(n) * sizeof(s16));
        }
        u64 r = fnv(0xCBF29CE484222325ull, aica_ram + 0x80000, 0x20000);
        EXPECT_EQ(h, fc.out_hash) << fc.what << std::hex << " out 0x" << h << " ram 0x" << r;
        EXPECT_EQ(r, fc.ram_hash) << fc.what;
    }
    g_aica_quick_off = 0;
    aica_set_dsp(1);
    aica_set_reverb(0);
    aica_set_filter(1);
    aica_set_chunk(16);
}

} // namespace
