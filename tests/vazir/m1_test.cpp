// Packed reads against a small encoder of the stream format: scrambled words, the
// dictionary, the prefix codes, the end code and the delta mode.
#include "tests/support/test_util.h"
#include "vazir/vazir_m1.h"
#include "vazir/vazir_rom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Bits most significant first, packed into 32-bit words stored scrambled.
class M1Writer {
  public:
    void bits(u32 v, int n)
    {
        for (int i = n - 1; i >= 0; --i) {
            m_cur = (m_cur << 1) | ((v >> i) & 1);
            if (++m_n == 32) flush();
        }
    }
    std::string bytes()
    {
        while (m_n) bits(0, 1);
        return m_out;
    }

  private:
    void flush()
    {
        u32 w = m_cur ^ VAZIR_M1_KEY;
        u8 b0 = w & 0xFF, b1 = (w >> 8) & 0xFF;
        u8 b2 = b0 ^ ((w >> 16) & 0xFF), b3 = b1 ^ (w >> 24);
        for (u8 b : {b0, b1, b2, b3}) m_out += static_cast<char>(b);
        m_cur = 0;
        m_n = 0;
    }
    std::string m_out;
    u32 m_cur = 0;
    int m_n = 0;
};

// The stream for these stored values (already delta-coded when the dictionary asks for it).
std::string encode(const std::vector<u8>& dict, const std::vector<u8>& values, bool end)
{
    M1Writer w;
    for (u8 d : dict) w.bits(d, 8);
    for (u8 v : values) {
        int idx = -1;
        for (int i = 1; i < VAZIR_M1_DICT && idx < 0; ++i)
            if (dict[i] == v) idx = i;
        if (idx < 0) {
            w.bits(0, 2);
            w.bits(0, 2);
            w.bits(v, 8);
        } else if (idx < 4) {
            w.bits(0, 2);
            w.bits(static_cast<u32>(idx), 2);
        } else if (idx < 8) {
            w.bits(2, 3);
            w.bits(static_cast<u32>(idx - 4), 2);
        } else if (idx < 16) {
            w.bits(3, 3);
            w.bits(static_cast<u32>(idx - 8), 3);
        } else if (idx < 48) {
            w.bits(2, 2);
            w.bits(static_cast<u32>(idx - 16), 5);
        } else {
            w.bits(3, 2);
            w.bits(static_cast<u32>(idx - 48), 6);
        }
    }
    if (end) {
        w.bits(3, 2);
        w.bits(63, 6);
    }
    return w.bytes();
}

// A dictionary of 110 distinct values (byte 0 holds the flags), leaving some values to be
// sent as literals.
std::vector<u8> dictionary(u8 flags)
{
    std::vector<u8> d(VAZIR_M1_DICT);
    d[0] = flags;
    for (int i = 1; i < VAZIR_M1_DICT; ++i) d[i] = static_cast<u8>(i * 2 + 1);
    return d;
}

struct Packed : ::testing::Test {
    TempDir dir;
    void SetUp() override { vazir_rom_reset(); }
    void TearDown() override { vazir_rom_close(); }
    // The image with the stream at rom offset at.
    void put(u32 at, const std::string& stream)
    {
        make_sized_file(dir.file("tavok.bin"), VAZIR_ROM_SIZE, std::string(at, '\0') + stream);
        ASSERT_EQ(vazir_rom_open(dir.path().c_str()), 1);
    }
};
} // namespace

TEST_F(Packed, DecodesEveryCodeAcrossWindowsAndBlocks)
{
    std::vector<u8> dict = dictionary(0);
    std::vector<u8> data(20000);
    u32 x = 7;
    for (u8& b : data) {
        x = x * 1103515245 + 12345;
        b = static_cast<u8>(x >> 24); // odd values 3-221 from the dictionary, others literal
    }
    const u32 at = 0xF00A; // neither word- nor block-aligned
    put(at, encode(dict, data, false));
    std::vector<u8> out(data.size());
    ASSERT_EQ(vazir_m1_read(at, out.data(), static_cast<u32>(out.size())), 0);
    EXPECT_TRUE(out == data);
}

TEST_F(Packed, TheEndCodeZeroesTheRest)
{
    std::vector<u8> data = {1, 3, 5, 7, 9, 200, 201, 221, 0, 255};
    put(0x100, encode(dictionary(0), data, true));
    std::vector<u8> out(100, 0xAA);
    ASSERT_EQ(vazir_m1_read(0x100, out.data(), 100), 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(out[i], i < 10 ? data[i] : 0) << i;

    // A length of 0 writes nothing.
    std::vector<u8> none(4, 0xAA);
    EXPECT_EQ(vazir_m1_read(0x100, none.data(), 0), 0);
    EXPECT_EQ(none, std::vector<u8>(4, 0xAA));
}

TEST_F(Packed, DeltaModeStoresDifferencesFromTwoBytesBack)
{
    std::vector<u8> want = {10, 20, 7, 19, 250, 0, 5, 5, 100, 3};
    std::vector<u8> coded(want.size());
    for (size_t i = 0; i < want.size(); ++i)
        coded[i] = i < 2 ? want[i] : static_cast<u8>(want[i - 2] - want[i]);
    put(0x200, encode(dictionary(0x40), coded, false));
    std::vector<u8> out(want.size());
    ASSERT_EQ(vazir_m1_read(0x200, out.data(), static_cast<u32>(out.size())), 0);
    EXPECT_EQ(out, want);
    EXPECT_EQ(out[2], static_cast<u8>(out[0] - coded[2]));
}

TEST_F(Packed, StreamsPastTheEndReadZeros)
{
    put(0, "");
    std::vector<u8> out(64, 0xAA);
    EXPECT_EQ(vazir_m1_read(VAZIR_ROM_SIZE - 2, out.data(), 64), 0);
    EXPECT_EQ(out, std::vector<u8>(64, 0));
    out.assign(64, 0xAA);
    EXPECT_EQ(vazir_m1_read(VAZIR_ROM_SIZE, out.data(), 64), -1);
    EXPECT_EQ(out, std::vector<u8>(64, 0));
}
