// The LZ format against the toolkit's packer, and the cache in front of the game's unpacker.
#include "graphics/nl_lz.h"
#include "platform/ram.h"
#include "tests/fixtures/lz_pack.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {
std::string decode(const std::vector<u8>& packed, u32 size, int* ok = nullptr)
{
    // Sized up front, so the result has the full length even when decoding fails; a caller that
    // cares must look at ok.
    std::string out(size, '\0');
    u32 used = 0;
    int r = nl_lz_decode(packed.data(), static_cast<u32>(packed.size()),
                         reinterpret_cast<u8*>(out.data()), size, &used);
    if (ok) *ok = r;
    return out;
}

// The cache's mode and counters outlive a test, so both ends of the fixture reset them. Tests can
// then expect exact hit and miss counts, starting from zero with mode 1 on.
class NlLz : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test_map_ram();
        nl_lz_reset();
        nl_lz_set_mode(1);
    }
    void TearDown() override
    {
        nl_lz_set_mode(-1);
        nl_lz_reset();
    }
    u8* packed_at(const std::vector<u8>& p)
    {
        // Each call writes to the same address, so a second call overwrites the data an earlier
        // pointer refers to.
        u8* at = main_ram() + 0x400000;
        memcpy(at, p.data(), p.size());
        return at;
    }
};
} // namespace

TEST(NlLzFormat, Examples)
{
    EXPECT_EQ(decode({0x00, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, 8), "abcdefgh");
    // Flag bits are read from the top: in 0x40 the first is 0, a literal 'a', and the second is 1,
    // a copy. The copy reaches one byte back and overlaps its own output, so one 'a' grows to six.
    EXPECT_EQ(decode({0x40, 'a', 0x03}, 6), "aaaaaa");
    // Exactly the size asked, even inside a copy.
    EXPECT_EQ(decode({0x40, 'a', 0x03}, 5), "aaaaa");
    int ok = 1;
    decode({0x80, 0x00}, 4, &ok); // a back reference before the start
    EXPECT_EQ(ok, 0);
    decode({0x00, 'a', 'b'}, 4, &ok); // the packed data ends early
    EXPECT_EQ(ok, 0);
}

TEST(NlLzFormat, RoundTripsThePacker)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<u8> in(1 + rng() % 4096);
        // One to eight different letters make repeats common, so the packer has copies to emit as
        // well as literals; with one letter the input is a single run.
        int alphabet = 1 + static_cast<int>(rng() % 8);
        for (u8& b : in) b = static_cast<u8>('a' + rng() % alphabet);
        std::vector<u8> p = lz_pack(in);
        int ok = 0;
        std::string out = decode(p, static_cast<u32>(in.size()), &ok);
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(out, std::string(in.begin(), in.end())) << round;
    }
}

TEST_F(NlLz, HitsWhileThePackedBytesStayTheSame)
{
    std::vector<u8> in(300);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<u8>(i % 23);
    u8* p = packed_at(lz_pack(in));
    std::vector<u8> dst(in.size() + 32, 0xEE);
    EXPECT_EQ(nl_lz_unpack(p, 300, dst.data()).first, 1);
    EXPECT_TRUE(std::equal(in.begin(), in.end(), dst.begin()));
    EXPECT_EQ(dst[300], 0xEE); // nothing past the size asked
    // Wiped so that the second call has to write the bytes itself; the first call's output would
    // otherwise pass the comparison.
    std::fill(dst.begin(), dst.end(), 0xEE);
    EXPECT_EQ(nl_lz_unpack(p, 300, dst.data()).first, 1);
    EXPECT_TRUE(std::equal(in.begin(), in.end(), dst.begin()));
    EXPECT_EQ(dst[300], 0xEE);
    EXPECT_EQ(nl_lz_counts().hits, 1u);
    EXPECT_EQ(nl_lz_counts().misses, 1u);
    // p[0] holds the flags and p[1] the first literal, since nothing precedes it to copy. The
    // address and size stay the same, so a cache that looked at those alone would return the old
    // bytes. Later copies may repeat the changed byte, hence only dst[0] is compared.
    p[1] ^= 1; // a literal changes
    EXPECT_EQ(nl_lz_unpack(p, 300, dst.data()).first, 1);
    EXPECT_EQ(nl_lz_counts().misses, 2u);
    EXPECT_EQ(dst[0], in[0] ^ 1);
}

TEST_F(NlLz, RefusesWhatItCannotDo)
{
    u8* bad = packed_at({0x80, 0x00, 0, 0});
    u8 dst[16];
    EXPECT_EQ(nl_lz_unpack(bad, 4, dst).first, 0);
    EXPECT_EQ(nl_lz_unpack(bad, 0, dst).first, 0);
    // One more than the largest size accepted; ArenaLapsKeepResultsValid unpacks 4096.
    EXPECT_EQ(nl_lz_unpack(bad, 4097, dst).first, 0);
    // Packed data at the very end of main RAM that never completes.
    u8* end = main_ram() + MAIN_RAM_SIZE - 2;
    // The flag byte promises eight literals but only one fits before the RAM ends, so the decoder
    // has to stop there and report failure.
    end[0] = 0x00;
    end[1] = 'a';
    EXPECT_EQ(nl_lz_unpack(end, 8, dst).first, 0);
    nl_lz_set_mode(0);
    // This data is valid and would give "a", so the refusal comes from mode 0 and not from the
    // bytes.
    EXPECT_EQ(nl_lz_unpack(packed_at({0x00, 'a'}), 1, dst).first, 0);
}

TEST_F(NlLz, ArenaLapsKeepResultsValid)
{
    std::vector<u8> in(4096);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<u8>(i * 7 / 5);
    std::vector<u8> p = lz_pack(in);
    std::vector<u8> dst(4096);
    // Many different packed addresses: the arena wraps several times.
    for (int i = 0; i < 200; ++i) {
        // Slots of 8192 bytes keep the packed copies apart: even all literals would take 4096
        // bytes plus 512 flag bytes.
        u8* at = main_ram() + 0x500000 + static_cast<u32>(i) * 8192;
        memcpy(at, p.data(), p.size());
        ASSERT_EQ(nl_lz_unpack(at, 4096, dst.data()).first, 1);
        ASSERT_EQ(dst, in);
    }
    // Going back from the newest address asks first for the results most likely to be still held,
    // then for older ones whose space may have been reused. Hit or fresh decode, the bytes must be
    // right; the counts are not checked.
    for (int i = 199; i >= 0; --i) {
        u8* at = main_ram() + 0x500000 + static_cast<u32>(i) * 8192;
        ASSERT_EQ(nl_lz_unpack(at, 4096, dst.data()).first, 1);
        ASSERT_EQ(dst, in) << i;
    }
}

TEST_F(NlLz, VerifyModeComparesTheSameBytes)
{
    // In mode 2 a return of 2 leaves dst untouched and hands the work to the caller, who then
    // passes the output to nl_lz_check. The check gets no address or size, so it must follow the
    // unpack call it belongs to.
    nl_lz_set_mode(2);
    std::vector<u8> in = {'x', 'y', 'x', 'y', 'x', 'y', 'z'};
    u8* p = packed_at(lz_pack(in));
    u8 dst[32];
    memset(dst, 0x55, sizeof dst);
    EXPECT_EQ(nl_lz_unpack(p, 7, dst).first, 2);
    EXPECT_EQ(dst[0], 0x55); // the caller unpacks itself
    // Stands in for the caller's own unpacker with the right output, so the first check finds no
    // mismatch.
    memcpy(dst, in.data(), 7);
    nl_lz_check(dst);
    EXPECT_EQ(nl_lz_counts().mismatches, 0u);
    EXPECT_EQ(nl_lz_unpack(p, 7, dst).first, 2);
    // Only the last of the seven bytes is wrong, which shows that the comparison runs to the end.
    dst[6] = 'q';
    // Capture has to start before the check, which writes its message to stderr as it runs.
    testing::internal::CaptureStderr();
    nl_lz_check(dst);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(nl_lz_counts().mismatches, 1u);
    EXPECT_NE(log.find("lz cache: mismatch at"), std::string::npos);
}
