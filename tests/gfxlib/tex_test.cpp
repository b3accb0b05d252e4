// Texture decoders against the toolkit's encoder of each format, and the cache's load, serial,
// retire and palette rules.
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/fixtures/tex_enc.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
// The toolkit's encoders; the expected values are those of the size last encoded (or set).
u32 s_w, s_h;
// Depends on s_w and s_h, so the encoder for the size under test must run first, or the size must
// be set by hand. After another size is encoded the same x and y can stand for a different
// expected value.
u16 value16(u32 x, u32 y)
{
    return tex_value16(x, y, s_w, s_h);
}
u8 value8(u32 x, u32 y)
{
    return tex_value8(x, y, s_w, s_h);
}
u16 vq_texel(u32 x, u32 y)
{
    return tex_vq_texel(x, y, s_w, s_h);
}
u16 linear16(u32 i)
{
    return tex_linear16(i);
}
void put16(std::vector<u8>& b, size_t at, u16 v)
{
    tex_put16(b, at, v);
}
void enc_tw16(std::vector<u8>& buf, size_t start, u32 w, u32 h)
{
    // Remembers the size so that value16 answers for the texture just encoded.
    s_w = w, s_h = h;
    tex_enc_tw16(buf, start, w, h);
}
void enc_tw8(std::vector<u8>& buf, size_t start, u32 w, u32 h)
{
    s_w = w, s_h = h;
    tex_enc_tw8(buf, start, w, h);
}
void enc_tw4(std::vector<u8>& buf, size_t start, u32 w, u32 h)
{
    s_w = w, s_h = h;
    tex_enc_tw4(buf, start, w, h);
}
// Writes the codebook alone, the first 2048 bytes of a VQ texture. It leaves the remembered size
// as it is; enc_vq_index sets that.
void enc_vq_book(std::vector<u8>& buf)
{
    tex_enc_vq_book(buf);
}
void enc_vq_index(std::vector<u8>& buf, size_t start, u32 w, u32 h)
{
    s_w = w, s_h = h;
    tex_enc_vq_index(buf, start, w, h);
}
u32 s_of(u32 w)
{
    return tex_mip_s(w);
}
u32 sh_of(u32 w)
{
    return tex_mip_sh(w);
}

// The host pointer to a byte of main RAM, for the test's own copying. ram_addr gives the address
// of the same byte as a descriptor holds it.
u8* ram_at(u32 off)
{
    return main_ram() + off;
}
u32 ram_addr(u32 off)
{
    return MAIN_RAM_BASE + off;
}

// The texture table is global, so it is reset on both sides of a test: no entry, serial or buffer
// of one test is left for the next.
class NlTex : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test_map_ram();
        nl_tex_reset();
    }
    void TearDown() override { nl_tex_reset(); }
    NlPair load(int entry, u16 w, u16 h, u32 type, const std::vector<u8>& src, u32 off = 0x100000)
    {
        // The loader reads its source by address, so the bytes are first copied into main RAM.
        // Loads with the default offset overwrite the same place, which some tests use to change a
        // source in place.
        memcpy(ram_at(off), src.data(), src.size());
        NlTexDesc d{w, h, type, ram_addr(off), 0};
        // The first member of the result is 1 for a load that worked and 0 for a refused one.
        return nl_tex_load(entry, &d);
    }
};
} // namespace

TEST(NlTexDecode, TwiddledEverySizeBothOrientations)
{
    std::vector<u8> src;
    std::vector<u16> out;
    std::vector<u8> out8;
    for (u32 n = 1; n <= 1024; ++n) {
        // Runs from 1 to 7, so every length up to 1024 is paired with a short side, as width and
        // as height. Most of these sizes are not powers of two.
        u32 k = 1 + n % 7;
        const u32 sizes[2][2] = {{n, k}, {k, n}};
        for (const auto& sz : sizes) {
            u32 w = sz[0], h = sz[1];
            // Emptied first so that the encoder grows the buffer to just the bytes this size
            // needs. The check below with one byte less relies on that.
            src.assign(0, 0);
            enc_tw16(src, 0, w, h);
            out.assign(w * h, 0);
            ASSERT_EQ(nl_tex_unpack_level(1, static_cast<int>(w), static_cast<int>(h), src.data(),
                                          static_cast<u32>(src.size()), out.data()),
                      1);
            for (u32 y = 0; y < h; ++y)
                for (u32 x = 0; x < w; ++x)
                    ASSERT_EQ(out[y * w + x], value16(x, y))
                        << w << "x" << h << " at " << x << "," << y;
            src.assign(0, 0);
            enc_tw8(src, 0, w, h);
            out8.assign(w * h, 0);
            // Kind 7 yields one byte per texel, in rows, so texel i is at x = i % w, y = i / w.
            ASSERT_EQ(nl_tex_unpack_level(7, static_cast<int>(w), static_cast<int>(h), src.data(),
                                          static_cast<u32>(src.size()), out8.data()),
                      1);
            for (u32 i = 0; i < w * h; ++i)
                ASSERT_EQ(out8[i], value8(i % w, i / w)) << w << "x" << h;
            // One byte short of what the size reads: refused, nothing read past it.
            ASSERT_EQ(nl_tex_unpack_level(7, static_cast<int>(w), static_cast<int>(h), src.data(),
                                          static_cast<u32>(src.size() - 1), out8.data()),
                      0);
        }
    }
}

TEST(NlTexDecode, SquaresOfEveryFormat)
{
    for (u32 n : {1u, 2u, 3u, 6u, 8u, 16u, 24u, 64u, 128u, 1024u}) {
        // Each size is tried as a square and as a rectangle twice as wide, up to the limit of
        // 1024.
        for (u32 w : {n, n * 2}) {
            if (w > 1024) continue;
            u32 h = n;
            std::vector<u8> src;
            enc_tw4(src, 0, w, h);
            // Four-bit texels come out one to a byte, so the output has w * h bytes although the
            // source has half as many, and the value is the low four bits.
            std::vector<u8> o8(w * h);
            ASSERT_EQ(
                nl_tex_unpack_level(5, w, h, src.data(), static_cast<u32>(src.size()), o8.data()),
                1);
            for (u32 i = 0; i < w * h; ++i)
                ASSERT_EQ(o8[i], value8(i % w, i / w) & 15) << w << "x" << h;
            src.clear();
            enc_vq_book(src);
            // The indices follow the codebook, which fills the first 2048 bytes.
            enc_vq_index(src, 2048, w, h);
            std::vector<u16> o16(w * h);
            ASSERT_EQ(
                nl_tex_unpack_level(3, w, h, src.data(), static_cast<u32>(src.size()), o16.data()),
                1);
            // One index covers a block of 2 x 2 texels, so an odd last row or column has no whole
            // block and is not compared. A 3 x 3 texture is checked over its first 2 x 2 texels.
            for (u32 y = 0; y < (h & ~1u); ++y)
                for (u32 x = 0; x < (w & ~1u); ++x) {
                    ASSERT_EQ(o16[y * w + x], vq_texel(x, y))
                        << w << "x" << h << " " << x << "," << y;
                }
            // The loops above are empty for a single texel, so it gets a check of its own.
            if (w == 1 && h == 1) {
                EXPECT_EQ(o16[0], 0x100);
            }
            src.clear();
            for (u32 i = 0; i < w * h; ++i) put16(src, 2 * i, linear16(i));
            // Both kinds hold plain rows, so texel i of the source is texel i of the output and
            // one buffer serves for both.
            for (int kind : {9, 11}) {
                ASSERT_EQ(nl_tex_unpack_level(kind, w, h, src.data(), static_cast<u32>(src.size()),
                                              o16.data()),
                          1);
                for (u32 i = 0; i < w * h; ++i) ASSERT_EQ(o16[i], linear16(i));
            }
        }
    }
}

TEST_F(NlTex, MipChainsOfEveryMipKind)
{
    const u32 w = 16;
    // bytes is the size of a decoded texel, not of a stored one: kind 6 stores four bits but
    // decodes to a whole byte.
    struct Kind {
        int kind, bytes;
    } kinds[] = {{2, 2}, {4, 2}, {6, 1}, {8, 1}};
    for (const Kind& k : kinds) {
        std::vector<u8> src;
        if (k.kind == 4) enc_vq_book(src);
        // Builds the chain a level at a time from 1 x 1 up to 16 x 16, each level at the offset
        // its kind uses. The offsets for four bits are half those for eight, and the VQ levels lie
        // behind one shared codebook, the smallest directly after it.
        for (u32 lw = 1; lw <= w; lw *= 2) {
            if (k.kind == 2) enc_tw16(src, 2 * s_of(lw), lw, lw);
            if (k.kind == 4) enc_vq_index(src, lw == 1 ? 2048 : 2048 + sh_of(lw), lw, lw);
            if (k.kind == 6) enc_tw4(src, (s_of(lw) + 2) / 2, lw, lw);
            if (k.kind == 8) enc_tw8(src, s_of(lw) + 2, lw, lw);
        }
        // load copies the whole vector, so it is stretched to cover everything the loader will
        // read for this kind.
        src.resize(nl_tex_source_size(k.kind, w, w) + 16);
        NlPair r = load(1, w, w, static_cast<u32>(k.kind) << 8 | 2, src);
        ASSERT_EQ(r.first, 1) << k.kind;
        const NlTexEntry& e = nl_tex[1];
        // Below 16 come 8, 4, 2 and 1, so four levels besides the full size.
        ASSERT_EQ(e.levels, 4);
        for (int l = 0; l <= 4; ++l) {
            u32 lw = w >> l;
            // The full size is in texels and the smaller ones in level, shifted by one: level[0]
            // is the 8 x 8 image.
            const u8* t = static_cast<const u8*>(l == 0 ? e.texels : e.level[l - 1]);
            // The last size encoded was 16, so the expected values have to be switched to this
            // level's size by hand.
            s_w = s_h = lw;
            for (u32 y = 0; y < lw; ++y)
                for (u32 x = 0; x < lw; ++x) {
                    if (k.bytes == 1) {
                        u8 want = k.kind == 6 ? value8(x, y) & 15 : value8(x, y);
                        ASSERT_EQ(t[y * lw + x], want) << k.kind << " level " << l;
                    } else {
                        u16 got;
                        memcpy(&got, t + 2 * (y * lw + x), 2);
                        u16 want = k.kind == 2 ? value16(x, y) : (lw == 1 ? 0x100 : vq_texel(x, y));
                        ASSERT_EQ(got, want) << k.kind << " level " << l << " " << x << "," << y;
                    }
                }
        }
        // The palette kinds get a format of their own, 5 for four bits and 6 for eight. The colour
        // kinds keep the 2 from the low byte of the type.
        EXPECT_EQ(e.format, k.kind == 6 ? 5 : k.kind == 8 ? 6 : 2);
    }
}

TEST_F(NlTex, SizesOfTheFormats)
{
    // The codebook's 2048 bytes plus one index for each of the 16 blocks of 2 x 2 texels.
    EXPECT_EQ(nl_tex_source_size(3, 8, 8), 2064u);
    std::vector<u8> src(nl_tex_source_size(2, 256, 256));
    ASSERT_EQ(load(2, 256, 256, 0x0200, src).first, 1);
    EXPECT_EQ(nl_tex[2].levels, 8);
    // The nine levels from 256 x 256 to 1 x 1 have 87381 texels, or 174762 bytes at two each; the
    // capacity is two bytes more.
    EXPECT_EQ(nl_tex[2].capacity, 174764u);
    ASSERT_EQ(load(3, 256, 128, 0x0200, src).first, 1);
    EXPECT_EQ(nl_tex[3].levels, 0); // only squares have mip levels
}

TEST_F(NlTex, SerialChangesOnlyWithTheTexels)
{
    std::vector<u8> a(2 * 8 * 8), b;
    for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<u8>(i);
    b = a;
    // A single changed bit must be enough to give a new serial.
    b[10] ^= 1;
    ASSERT_EQ(load(5, 8, 8, 0x0101, a).first, 1);
    u32 s1 = nl_tex[5].serial;
    EXPECT_NE(s1, 0u);
    ASSERT_EQ(load(5, 8, 8, 0x0101, a).first, 1);
    EXPECT_EQ(nl_tex[5].serial, s1);
    ASSERT_EQ(load(5, 8, 8, 0x0101, b).first, 1);
    u32 s2 = nl_tex[5].serial;
    EXPECT_NE(s2, s1);
    // The serial follows the bytes, not the address they came from.
    ASSERT_EQ(load(5, 8, 8, 0x0101, b, 0x200000).first, 1); // same bytes elsewhere
    EXPECT_EQ(nl_tex[5].serial, s2);
    EXPECT_EQ(nl_tex[5].format, 1);
}

TEST_F(NlTex, BadLoadsLeaveTheEntryAlone)
{
    std::vector<u8> a(2 * 4 * 4, 7);
    ASSERT_EQ(load(6, 4, 4, 0x0100, a).first, 1);
    u32 serial = nl_tex[6].serial;
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(6, 1025, 4, 0x0100, a).first, 0);
    EXPECT_EQ(load(6, 0, 4, 0x0100, a).first, 0);
    // The 4 x 4 texture needs 32 bytes and 8 are left before the end, so it starts inside main RAM
    // but runs out of it.
    NlTexDesc outside{4, 4, 0x0100, MAIN_RAM_END - 8, 0};
    EXPECT_EQ(nl_tex_load(6, &outside).first, 0);
    NlTexDesc below{4, 4, 0x0100, 0x1000, 0};
    EXPECT_EQ(nl_tex_load(6, &below).first, 0);
    std::string log = testing::internal::GetCapturedStderr();
    // Every refused load must leave the earlier texture in place, with its serial.
    EXPECT_EQ(nl_tex[6].loaded, 1);
    EXPECT_EQ(nl_tex[6].serial, serial);
    EXPECT_NE(log.find("outside main RAM"), std::string::npos);
    EXPECT_EQ(nl_tex_load(4096, &below).first, 0);
}

TEST_F(NlTex, KindNotDrawnIsReportedOnce)
{
    std::vector<u8> a(64);
    testing::internal::CaptureStderr();
    EXPECT_EQ(load(7, 4, 4, 0x0A00, a).first, 0);
    EXPECT_EQ(load(7, 4, 4, 0x0A00, a).first, 0);
    std::string log = testing::internal::GetCapturedStderr();
    // The whole log is compared, so a second line from the second attempt would fail the test.
    EXPECT_EQ(log, "texture type 0A00 is not drawn yet\n");
    EXPECT_EQ(nl_tex[7].loaded, 0);
}

TEST_F(NlTex, FreedBuffersLiveThreeFrames)
{
    std::vector<u8> a(2 * 16 * 16, 3);
    ASSERT_EQ(load(8, 16, 16, 0x0100, a).first, 1);
    // A pointer to the old buffer is kept past the free. volatile makes sure that the read below
    // really happens.
    const volatile u8* old = static_cast<const u8*>(nl_tex[8].texels);
    nl_tex_free(8);
    // The entry is emptied at once; just the buffer lives on, for drawing already recorded with
    // it.
    EXPECT_EQ(nl_tex[8].loaded, 0);
    EXPECT_EQ(nl_tex[8].texels, nullptr);
    nl_tex_frame();
    nl_tex_frame();
    EXPECT_EQ(old[0], 3); // still readable (the address sanitizer would report a freed read)
    // After the third frame the buffer may be gone, so old is not read again.
    nl_tex_frame();
    nlFreeCommonTextureAll();
}

TEST_F(NlTex, SmallTextureCacheReusesSerials)
{
    std::vector<u8> a(2 * 8 * 8, 1), b(2 * 8 * 8, 2);
    ASSERT_EQ(load(9, 8, 8, 0x0100, a).first, 1);
    // Each source is 128 bytes long and they lie 256 apart, so they do not overlap.
    memcpy(ram_at(0x300000), a.data(), a.size());
    memcpy(ram_at(0x300100), b.data(), b.size());
    // Reloading takes a new address and keeps the size and type the entry was loaded with, which
    // is why an entry that is not loaded is refused below.
    EXPECT_EQ(nlCommonTextureReloadA(9, ram_addr(0x300100)), 1);
    u32 sb = nl_tex[9].serial;
    EXPECT_EQ(static_cast<const u8*>(nl_tex[9].texels)[0], 2);
    EXPECT_EQ(nlCommonTextureReloadA(9, ram_addr(0x300000)), 1);
    u32 sa = nl_tex[9].serial;
    EXPECT_NE(sa, sb);
    EXPECT_EQ(static_cast<const u8*>(nl_tex[9].texels)[0], 1);
    EXPECT_EQ(nlCommonTextureReloadA(9, ram_addr(0x300100)), 1);
    EXPECT_EQ(nl_tex[9].serial, sb); // a hit brings the texels back with their serial
    EXPECT_EQ(static_cast<const u8*>(nl_tex[9].texels)[0], 2);
    EXPECT_EQ(nlCommonTextureReloadA(10, ram_addr(0x300100)), 0); // not loaded
    EXPECT_EQ(nlCommonTextureReloadA(4096, ram_addr(0x300100)), 0);
}

TEST_F(NlTex, FreshLoadsOfOneSmallSourceShareItsTexelsAndSeeItsChanges)
{
    // A page of tiles loaded from one source: each entry has the texels and a serial of its
    // own; the source changed, the next load has the new texels.
    std::vector<u8> a(8 * 8 / 2);
    enc_tw4(a, 0, 8, 8);
    std::vector<u8> want(8 * 8);
    // Uses the size left by enc_tw4 above, 8 x 8.
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 8; ++x) want[y * 8 + x] = value8(x, y) & 15;
    std::vector<u32> serials;
    for (int entry = 20; entry < 24; ++entry) {
        ASSERT_EQ(load(entry, 8, 8, 0x0502, a).first, 1);
        EXPECT_EQ(memcmp(nl_tex[entry].texels, want.data(), want.size()), 0) << entry;
        serials.push_back(nl_tex[entry].serial);
    }
    std::sort(serials.begin(), serials.end());
    // After sorting, equal serials would be neighbours. unique returning the end means that it
    // removed none, so all four differ.
    EXPECT_EQ(std::unique(serials.begin(), serials.end()), serials.end());
    std::vector<u8> b = a;
    b[5] ^= 0x30;
    // The changed bytes go to the same address as before, so a cache that went by the address
    // alone would return the old texels.
    ASSERT_EQ(load(24, 8, 8, 0x0502, b).first, 1);
    const u8* t = static_cast<const u8*>(nl_tex[24].texels);
    EXPECT_NE(memcmp(t, want.data(), want.size()), 0);
    // The changed source from another address must decode to the same texels as entry 24.
    ASSERT_EQ(load(25, 8, 8, 0x0502, b, 0x200000).first, 1);
    EXPECT_EQ(memcmp(nl_tex[25].texels, t, want.size()), 0);
}

TEST_F(NlTex, PaletteConversion)
{
    nlInitPalette();
    u16 c[8] = {0xFFFF, 0x7FFF, 0xF123, 0x8000, 1, 2, 3, 4};
    // Entries 1020 to 1023 take the first four colours and the rest are dropped. The call at 2000
    // is wholly outside and changes nothing.
    nlSetPaletteData(1020, c, 8); // only 4 fit
    nlSetPaletteData(2000, c, 8);
    u32 serial = rd_palette_serial;
    // The mode says how the 16-bit colours are read. The stored words stay, so a change of mode
    // alone makes the next load convert them again.
    nlSetPaletteMode(1);
    nlLoadCorePaletteData();
    EXPECT_EQ(rd_palette[1020], 0xFFFFFFFFu);
    EXPECT_EQ(rd_palette_serial, serial + 1);
    nlLoadCorePaletteData(); // nothing changed: nothing done
    EXPECT_EQ(rd_palette_serial, serial + 1);
    nlSetPaletteMode(0);
    nlLoadCorePaletteData();
    // In mode 0 the top bit is the alpha: 0x7FFF is white with alpha 0, and 0x8000 is opaque
    // black.
    EXPECT_EQ(rd_palette[1021], 0x00FFFFFFu);
    EXPECT_EQ(rd_palette[1023], 0xFF000000u);
    nlSetPaletteMode(2);
    nlLoadCorePaletteData();
    // In mode 2 each four-bit digit is doubled, so F123 becomes FF 11 22 33.
    EXPECT_EQ(rd_palette[1022], 0xFF112233u);
    // Still zero: the colours that did not fit were not wrapped round to the start.
    EXPECT_EQ(rd_palette[0], 0u);
}

TEST(NlTexHash, DetectsChangeAndCoversEveryByte)
{
    alignas(4) u8 buf[64];
    for (int i = 0; i < 64; ++i) buf[i] = static_cast<u8>(i * 3);
    // The lengths lie on both sides of 16 and include some that are not multiples of 4, so
    // leftover bytes at the end are covered. For length 0 just the repeat below is checked.
    for (u32 n : {0u, 3u, 15u, 16u, 17u, 35u, 64u}) {
        u64 h = nl_hash64(buf, n);
        for (u32 i = 0; i < n; ++i) {
            // One bit of one byte is flipped, then flipped back, so each byte is tested against
            // the same original data.
            buf[i] ^= 0x40;
            EXPECT_NE(nl_hash64(buf, n), h) << n << " " << i;
            buf[i] ^= 0x40;
        }
        EXPECT_EQ(nl_hash64(buf, n), h);
    }
    // Starts at addresses that are not multiples of 4, over data shifted by one byte.
    EXPECT_NE(nl_hash64(buf + 1, 20), nl_hash64(buf + 2, 20));
}
