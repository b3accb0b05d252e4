// Packed reads against the toolkit's encoder of the stream format: scrambled words, the
// dictionary, the prefix codes, the end code and the delta mode.
#include "tests/fixtures/m1_pack.h"
#include "tests/support/test_util.h"
#include "vazir/vazir_m1.h"
#include "vazir/vazir_rom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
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
    std::vector<u8> dict = m1_dictionary(0);
    std::vector<u8> data(20000);
    u32 x = 7;
    for (u8& b : data) {
        x = x * 1103515245 + 12345;
        b = static_cast<u8>(x >> 24); // odd values 3-221 from the dictionary, others literal
    }
    const u32 at = 0xF00A; // neither word- nor block-aligned
    put(at, m1_encode(dict, data, false));
    std::vector<u8> out(data.size());
    ASSERT_EQ(vazir_m1_read(at, out.data(), static_cast<u32>(out.size())), 0);
    EXPECT_TRUE(out == data);
}

TEST_F(Packed, TheEndCodeZeroesTheRest)
{
    std::vector<u8> data = {1, 3, 5, 7, 9, 200, 201, 221, 0, 255};
    put(0x100, m1_encode(m1_dictionary(0), data, true));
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
    put(0x200, m1_encode(m1_dictionary(0x40), coded, false));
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
