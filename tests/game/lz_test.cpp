// The game's two LZ decoders against the toolkit's packers: round trips, the item forms of
// the word LZ, and the refusals that keep every byte outside the output untouched.
#include "game/pl_char.h"
#include "platform/ram.h"
#include "tests/fixtures/lz_pack.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace home {
namespace {
// A decoder that writes this same value into a guard byte goes unnoticed, so the byte tests use
// inputs that never contain it: letters 'a' to 'f' and 'z', well below 0xA5.
constexpr u8 GUARD = 0xA5;
constexpr size_t GUARDS = 64;

// The decoder's output for size bytes of room, with guard bytes on both sides that must
// stay as they were; *r gets the decoder's result.
std::vector<u8> unpack16(const std::vector<u8>& packed, u32 size, u32* r, u32 avail = ~0u)
{
    // Layout is 64 guard bytes, then size bytes of room, then 64 guard bytes. The room starts out
    // as GUARD too, so a caller can also see which output bytes were never written.
    std::vector<u8> buf(size + 2 * GUARDS, GUARD);
    *r = lz_unpack16(packed.data(), buf.data() + GUARDS, size,
                     avail == ~0u ? static_cast<u32>(packed.size()) : avail);
    for (size_t i = 0; i < GUARDS; ++i) {
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and
        // does not compile in a function that returns a vector.
        EXPECT_EQ(buf[i], GUARD) << "before the output, " << GUARDS - i;
        EXPECT_EQ(buf[GUARDS + size + i], GUARD) << "after the output, " << i;
    }
    return std::vector<u8>(buf.begin() + GUARDS, buf.begin() + GUARDS + size);
}

// The first n words of b in host byte order; b must hold at least 2 * n bytes.
std::vector<u16> words(const std::vector<u8>& b, size_t n)
{
    std::vector<u16> w(n);
    // With n of 0 the vectors may give null pointers, which memcpy must not get even for a length
    // of 0.
    if (n) memcpy(w.data(), b.data(), 2 * n);
    return w;
}

TEST(GameLz16, RoundTripsOfRandomAndStructuredData)
{
    // The fixed seed gives the same inputs on every run, so the round number in a failure message
    // is enough to find the data again.
    std::mt19937 rng(16);
    const Lz16Options options[] = {{}, {false, true, 2047}, {true, false, 2047}, {true, true, 7}};
    for (int round = 0; round < 120; ++round) {
        std::vector<u16> in(1 + rng() % 6000);
        switch (round % 4) {
        case 0: // few distinct words: many short and overlapping copies
            for (u16& w : in) w = static_cast<u16>(rng() % 3);
            break;
        case 1: // runs of zeros and long repeats far back
            // Blocks of 700 words alternate between a ramp and zeros. The ramp restarts every 1500
            // words, so word 1500 equals word 0 and words 1500 to 2099 repeat words 0 to 599.
            for (size_t i = 0; i < in.size(); ++i)
                in[i] = (i / 700) % 2 ? 0 : static_cast<u16>((i % 1500) * 7);
            break;
        case 2: // noise
            for (u16& w : in) w = static_cast<u16>(rng());
            break;
        default: // a picture's rows
            // Each value fills 9 words and there are 40 values, so the whole pattern repeats after
            // 360 words.
            for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<u16>(0x8000 | (i / 9) % 40);
            break;
        }
        // The same index picks the data shape and the options, so each option set meets just one
        // shape, in 30 of the 120 rounds.
        const Lz16Options& o = options[round % 4];
        std::vector<u8> packed = lz_pack16(in, o);
        const u32 size = static_cast<u32>(2 * in.size());
        u32 r = 0;
        std::vector<u8> out = unpack16(packed, size, &r);
        ASSERT_EQ(r, size) << round;
        ASSERT_EQ(words(out, in.size()), in) << round;
        // One word less of room, or the packed data without its last word: refused.
        unpack16(packed, size - 2, &r);
        ASSERT_EQ(r, 0u) << round;
        unpack16(packed, size, &r, static_cast<u32>(packed.size() - 2));
        ASSERT_EQ(r, 0u) << round;
    }
}

TEST(GameLz16, ItemForms)
{
    struct Case {
        const char* what;
        Lz16Writer data;
        std::vector<u16> out; // empty: refused (or nothing written)
        // In bytes, so the default holds 32 words. The 40-word copy makes 41 words, 82 bytes, and
        // therefore asks for 96.
        u32 room = 64;
    } cases[] = {
        {"an end at once", Lz16Writer().end(), {}},
        {"overlapping short copy",
         Lz16Writer().literal(1).literal(2).copy(2, 7).end(),
         {1, 2, 1, 2, 1, 2, 1, 2, 1}},
        {"overlapping long copy", Lz16Writer().literal(9).copy_long(1, 3).end(), {9, 9, 9, 9}},
        {"a copy of 40 words takes the long form", Lz16Writer().literal(4).copy(1, 40).end(),
         std::vector<u16>(41, 4), 96},
        {"short zero run", Lz16Writer().literal(5).zeros(3).literal(6).end(), {5, 0, 0, 0, 6}},
        {"long zero run", Lz16Writer().zeros_long(2).end(), {0, 0}},
        {"short form of distance 0 and count 1", Lz16Writer().item1(0x0800).end(), {0}},
        {"items across flag words",
         Lz16Writer()
             .literal(1)
             .literal(2)
             .literal(3)
             .literal(4)
             .literal(5)
             .literal(6)
             .literal(7)
             .literal(8)
             .literal(9)
             .literal(10)
             .literal(11)
             .literal(12)
             .literal(13)
             .literal(14)
             .literal(15)
             .copy(15, 15)
             .copy(1, 1)
             .end(),
         {1, 2, 3, 4, 5, 6, 7, 8, 9,  10, 11, 12, 13, 14, 15, 1,
          2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 15}},
        {"copy from before the output", Lz16Writer().copy(1, 2).end(), {}},
        {"long copy from before the output", Lz16Writer().literal(1).copy_long(2, 1).end(), {}},
        {"copy past the room", Lz16Writer().literal(1).copy(1, 8).end(), {}, 8},
        {"zero run past the room", Lz16Writer().zeros_long(5).end(), {}, 8},
        {"literal past the room",
         Lz16Writer().literal(1).literal(2).literal(3).literal(4).literal(5).end(),
         {},
         8},
        {"no end", Lz16Writer().literal(1).literal(2), {}},
        {"a long item cut after its first word", Lz16Writer().literal(1).item1(0x0001), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        u32 r = 1;
        std::vector<u8> out = unpack16(c.data.bytes(), c.room, &r);
        // The result counts bytes, hence the factor 2. A refusal and an immediate end both give 0,
        // so an empty out fits either. Stopping here on a wrong length keeps the comparison below
        // from judging partial output.
        ASSERT_EQ(r, 2 * c.out.size());
        EXPECT_EQ(words(out, c.out.size()), c.out);
    }
    // The raw form of the first case: flag word 0x8000, then the item 0, 0.
    u32 r = 1;
    std::vector<u8> out = unpack16({0x00, 0x80, 0, 0, 0, 0}, 16, &r);
    EXPECT_EQ(r, 0u);
    // All 16 bytes of room still hold GUARD: an end at once writes nothing, which the result 0
    // alone would not show.
    EXPECT_EQ(out, std::vector<u8>(16, GUARD));
}

TEST(GameLzByte, RoundTripsAndRefusals)
{
    std::mt19937 rng(8);
    for (int round = 0; round < 100; ++round) {
        std::vector<u8> in(1 + rng() % 4096);
        // One to six different letters; with an alphabet of 1 the input is a single run of 'a'.
        int alphabet = 1 + static_cast<int>(rng() % 6);
        for (u8& b : in) b = static_cast<u8>('a' + rng() % alphabet);
        std::vector<u8> packed = lz_pack(in);
        const u32 size = static_cast<u32>(in.size());
        std::vector<u8> buf(size + GUARDS, GUARD);
        // The argument order differs from lz_unpack16: here the size comes before the destination.
        ASSERT_EQ(lz_unpack_game(packed.data(), size, buf.data(), static_cast<u32>(packed.size())),
                  size);
        ASSERT_TRUE(std::equal(in.begin(), in.end(), buf.begin())) << round;
        ASSERT_EQ(buf[size], GUARD) << "exactly the size asked, even inside a copy";
    }
    u8 dst[8];
    memset(dst, GUARD, sizeof dst);
    const u8 before[] = {0x40, 'a', 0x13}; // distance 2 after one byte
    EXPECT_EQ(lz_unpack_game(before, 6, dst, sizeof before), 0u);
    // Only dst[1] is checked, since the literal 'a' may already be in dst[0] when the copy is
    // refused.
    EXPECT_EQ(dst[1], GUARD);
    // Two literals, then the data end while 4 bytes are asked for.
    const u8 early[] = {0x00, 'a', 'b'};
    EXPECT_EQ(lz_unpack_game(early, 4, dst, sizeof early), 0u);
    // The flag bits run from the top: in 0x40 the first is 0, the literal 'a', and the second is
    // 1, a copy. Byte 0x03 copies from distance 1, repeating 'a' until five bytes are out, so 'z'
    // never appears. An avail of 2 ends before the copy byte.
    const u8 fine[] = {0x40, 'a', 0x03, 'z'}; // the data go on, the size is reached first
    EXPECT_EQ(lz_unpack_game(fine, 5, dst, 2), 0u) << "the packed data are bounded by avail";
    EXPECT_EQ(lz_unpack_game(fine, 5, dst, sizeof fine), 5u);
    EXPECT_EQ(memcmp(dst, "aaaaa", 5), 0);
    EXPECT_EQ(dst[5], GUARD);
}

TEST(GameLzByte, TheCacheGivesTheSameBytes)
{
    test_map_ram();
    std::vector<u8> in(900);
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<u8>(i % 37 * 3);
    std::vector<u8> packed = lz_pack(in);
    u8* src = main_ram() + 0x400000;
    memcpy(src, packed.data(), packed.size());
    const u32 avail = static_cast<u32>(packed.size());
    std::vector<u8> dst(in.size());
    for (int mode : {1, 2}) {
        // Starting each mode from a reset makes its first pass a miss and its second a hit, which
        // is the one hit expected below.
        nl_lz_reset();
        nl_lz_set_mode(mode);
        for (int pass = 0; pass < 2; ++pass) {
            // Clearing the output makes the second pass deliver the bytes itself instead of
            // passing on what the first one left.
            std::fill(dst.begin(), dst.end(), 0);
            ASSERT_EQ(lz_unpack(src, 900, dst.data(), avail), 900u);
            ASSERT_EQ(dst, in) << mode << " " << pass;
        }
        EXPECT_EQ(nl_lz_counts().hits, 1u);
        EXPECT_EQ(nl_lz_counts().mismatches, 0u);
    }
    // The top flag bit makes the first item a copy, with no output yet to copy from. It is placed
    // where the good data lay, without a reset, so the earlier result for that address must not be
    // returned.
    const u8 bad[] = {0x80, 0x00, 0, 0};
    memcpy(src, bad, sizeof bad);
    EXPECT_EQ(lz_unpack(src, 8, dst.data(), sizeof bad), 0u);
    // The mode and the counts outlive this test within the process, so both are set back for
    // whichever test runs next.
    nl_lz_set_mode(-1);
    nl_lz_reset();
}
} // namespace
} // namespace home
