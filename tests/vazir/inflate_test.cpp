// Inflate against zlib over a table of inputs and strategies, hand-built streams for the
// cases zlib never writes, and broken streams that must fail cleanly.
#include "vazir/vazir_zip.h"
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
std::string deflate_raw(const std::string& s, int level, int strategy = Z_DEFAULT_STRATEGY)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy), Z_OK);
    std::string out(deflateBound(&z, s.size()) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    z.avail_in = static_cast<uInt>(s.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string zlib_inflate(const std::string& in, size_t cap)
{
    z_stream z{};
    inflateInit2(&z, -15);
    std::string out(cap, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(cap);
    int r = inflate(&z, Z_FINISH);
    EXPECT_EQ(r, Z_STREAM_END);
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

// Our inflate into a buffer of exactly size bytes: the output, or "<fail>".
std::string ours(const std::string& in, size_t size)
{
    std::string out(size, '\0');
    long n = vazir_inflate(in.data(), in.size(), out.data(), size);
    if (n < 0) return "<fail>";
    out.resize(static_cast<size_t>(n));
    return out;
}

u32 s_seed = 12345;
u8 rnd8()
{
    s_seed = s_seed * 1103515245 + 12345;
    return static_cast<u8>(s_seed >> 23);
}

std::string text_corpus()
{
    std::string s;
    for (const char* p :
         {"/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/Apache-2.0"}) {
        std::ifstream f(p);
        std::stringstream ss;
        ss << f.rdbuf();
        s += ss.str();
    }
    for (int i = 0; s.size() < 200000; ++i)
        s += "line " + std::to_string(i) + ": the quick brown fox jumps over the lazy dog\n";
    return s;
}

struct Input {
    const char* name;
    std::string data;
};

std::vector<Input> inputs()
{
    std::vector<Input> v;
    v.push_back({"empty", ""});
    v.push_back({"one byte", "x"});
    v.push_back({"text", text_corpus()});
    std::string noise(150000, '\0');
    for (char& c : noise) c = static_cast<char>(rnd8());
    v.push_back({"noise", noise});
    v.push_back({"zeros", std::string(1 << 20, '\0')});
    // Runs, short repeats and noise mixed, like a ROM's tables and graphics.
    std::string mixed;
    while (mixed.size() < 300000) {
        int kind = rnd8() % 4, n = 1 + rnd8() * 4;
        if (kind == 0) mixed.append(n, static_cast<char>(rnd8()));
        if (kind == 1)
            for (int i = 0; i < n; ++i) mixed += static_cast<char>("\x10\x20\x30"[i % 3]);
        if (kind == 2)
            for (int i = 0; i < n; ++i) mixed += static_cast<char>(rnd8());
        if (kind == 3 && mixed.size() > 40000) mixed += mixed.substr(mixed.size() - 32000, n);
    }
    v.push_back({"mixed", mixed});
    return v;
}

// Deflate bits, first bit lowest; Huffman codes go in from their first (highest) bit.
class BitWriter {
  public:
    void bits(u32 v, int n)
    {
        for (int i = 0; i < n; ++i) put((v >> i) & 1);
    }
    void code(u32 c, int len)
    {
        for (int i = len - 1; i >= 0; --i) put((c >> i) & 1);
    }
    // Fixed-code literal/length symbol.
    void fixed(int sym)
    {
        if (sym < 144)
            code(0x30 + sym, 8);
        else if (sym < 256)
            code(0x190 + sym - 144, 9);
        else if (sym < 280)
            code(sym - 256, 7);
        else
            code(0xC0 + sym - 280, 8);
    }
    void align()
    {
        while (m_n) put(0);
    }
    void byte(u8 b) { bits(b, 8); }
    std::string data() const
    {
        return m_out + (m_n ? std::string(1, static_cast<char>(m_cur)) : "");
    }

  private:
    void put(u32 b)
    {
        m_cur |= b << m_n;
        if (++m_n == 8) {
            m_out += static_cast<char>(m_cur);
            m_cur = 0;
            m_n = 0;
        }
    }
    std::string m_out;
    u32 m_cur = 0;
    int m_n = 0;
};
} // namespace

TEST(Inflate, MatchesZlibAtEveryLevelAndStrategy)
{
    for (const Input& in : inputs()) {
        for (int level = 0; level <= 9; ++level) {
            std::string packed = deflate_raw(in.data, level);
            ASSERT_EQ(ours(packed, in.data.size()), in.data) << in.name << " level " << level;
        }
        for (int strategy : {Z_FIXED, Z_HUFFMAN_ONLY, Z_RLE, Z_FILTERED}) {
            std::string packed = deflate_raw(in.data, 6, strategy);
            ASSERT_EQ(ours(packed, in.data.size()), in.data) << in.name << " strategy " << strategy;
        }
    }
}

TEST(Inflate, OutputLargerThanTheBufferFails)
{
    for (const Input& in : inputs()) {
        if (in.data.empty()) continue;
        for (int level : {0, 1, 9}) {
            std::string packed = deflate_raw(in.data, level);
            EXPECT_EQ(ours(packed, in.data.size() - 1), "<fail>") << in.name << " level " << level;
        }
    }
}

TEST(Inflate, LongMatchesAtTheFarthestDistance)
{
    // 32 KiB of noise in a stored block, then a fixed block copying it with matches of 258
    // bytes at distance 32768 (farther than zlib's compressor ever reaches).
    std::string head(32768, '\0');
    for (char& c : head) c = static_cast<char>(rnd8());
    BitWriter w;
    w.bits(0, 1);
    w.bits(0, 2);
    w.align();
    w.bits(32768, 16);
    w.bits(32768 ^ 0xFFFF, 16);
    for (char c : head) w.byte(static_cast<u8>(c));
    w.bits(1, 1);
    w.bits(1, 2);
    const int matches = 300;
    for (int i = 0; i < matches; ++i) {
        w.fixed(285);  // length 258
        w.code(29, 5); // distance code 29: 24577 + 13 extra bits
        w.bits(32768 - 24577, 13);
    }
    w.fixed(256);
    std::string expected = head;
    for (int i = 0; i < matches * 258; ++i) expected += expected[expected.size() - 32768];
    EXPECT_EQ(ours(w.data(), expected.size()), expected);
    EXPECT_EQ(zlib_inflate(w.data(), expected.size()), expected);
}

TEST(Inflate, AcceptsAnIncompleteCode)
{
    // Dynamic block: literal 'A' and end-of-block each with a 1-bit code... plus one unused
    // 2-bit slot would be over-subscribed, so: 'A' length 1, 256 length 2 (incomplete).
    BitWriter w;
    w.bits(1, 1);
    w.bits(2, 2);
    w.bits(0, 5);  // 257 literal/length codes
    w.bits(0, 5);  // 1 distance code
    w.bits(14, 4); // 18 code-length codes, in the standard order up to 1
    // order: 16 17 18 0 8 7 9 6 10 5 11 4 12 3 13 2 14 1
    // lengths used: 0 (zeros), 1, 2, 18 (long zero runs) -> give 18, 0, 1, 2 length 2.
    const int order[18] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1};
    int cl[19] = {};
    cl[18] = 2;
    cl[0] = 2;
    cl[1] = 2;
    cl[2] = 2;
    for (int s : order) w.bits(static_cast<u32>(cl[s]), 3);
    // Canonical codes of the code-length code (all length 2, in symbol order): 0->00, 1->01,
    // 2->10, 18->11.
    auto put_len = [&](int sym) { w.code(sym == 18 ? 3 : static_cast<u32>(sym), 2); };
    auto zeros = [&](int n) {
        while (n >= 11) {
            int k = n > 138 ? 138 : n;
            put_len(18);
            w.bits(static_cast<u32>(k - 11), 7);
            n -= k;
        }
        while (n--) put_len(0);
    };
    zeros('A');
    put_len(1); // 'A': length 1
    zeros(256 - 'A' - 1);
    put_len(2); // 256: length 2
    put_len(0); // the one distance code: unused
    // 'A' = 0, 256 = 10.
    for (int i = 0; i < 5; ++i) w.code(0, 1);
    w.code(2, 2);
    EXPECT_EQ(ours(w.data(), 5), "AAAAA");
}

TEST(Inflate, BrokenStreamsFail)
{
    struct Case {
        const char* name;
        std::string stream;
        size_t out;
    };
    std::vector<Case> cases;
    {
        BitWriter w; // stored block whose NLEN is not LEN's complement
        w.bits(1, 1);
        w.bits(0, 2);
        w.align();
        w.bits(5, 16);
        w.bits(0, 16);
        for (int i = 0; i < 5; ++i) w.byte('a');
        cases.push_back({"bad NLEN", w.data(), 100});
    }
    {
        BitWriter w; // stored block longer than the output left
        w.bits(1, 1);
        w.bits(0, 2);
        w.align();
        w.bits(5, 16);
        w.bits(5 ^ 0xFFFF, 16);
        for (int i = 0; i < 5; ++i) w.byte('a');
        cases.push_back({"stored past the output", w.data(), 4});
    }
    {
        BitWriter w; // 19 code-length codes all of length 1
        w.bits(1, 1);
        w.bits(2, 2);
        w.bits(0, 5);
        w.bits(0, 5);
        w.bits(15, 4);
        for (int i = 0; i < 19; ++i) w.bits(1, 3);
        cases.push_back({"over-subscribed", w.data(), 100});
    }
    {
        BitWriter w; // HLIT + 257 above 286
        w.bits(1, 1);
        w.bits(2, 2);
        w.bits(30, 5);
        w.bits(0, 5);
        w.bits(15, 4);
        for (int i = 0; i < 19; ++i) w.bits(4, 3);
        cases.push_back({"too many literal codes", w.data(), 100});
    }
    {
        BitWriter w; // 'a' then a match two bytes back
        w.bits(1, 1);
        w.bits(1, 2);
        w.fixed('a');
        w.fixed(257);
        w.code(1, 5);
        w.fixed(256);
        cases.push_back({"distance too far", w.data(), 100});
    }
    {
        BitWriter w; // length symbol 286
        w.bits(1, 1);
        w.bits(1, 2);
        w.fixed('a');
        w.fixed(286);
        w.code(0, 5);
        w.fixed(256);
        cases.push_back({"length symbol 286", w.data(), 100});
    }
    {
        BitWriter w; // distance symbol 30
        w.bits(1, 1);
        w.bits(1, 2);
        w.fixed('a');
        w.fixed(257);
        w.code(30, 5);
        w.fixed(256);
        cases.push_back({"distance symbol 30", w.data(), 100});
    }
    {
        BitWriter w; // block type 3
        w.bits(1, 1);
        w.bits(3, 2);
        cases.push_back({"block type 3", w.data(), 100});
    }
    {
        BitWriter w; // a non-final block and nothing after it
        w.bits(0, 1);
        w.bits(1, 2);
        w.fixed('a');
        w.fixed(256);
        cases.push_back({"no final block", w.data(), 100});
    }
    std::string text = text_corpus();
    std::string packed = deflate_raw(text, 6);
    cases.push_back({"truncated", packed.substr(0, packed.size() / 2), text.size()});
    cases.push_back({"nothing", "", 10});
    for (const Case& c : cases) EXPECT_EQ(ours(c.stream, c.out), "<fail>") << c.name;
}

TEST(Inflate, Crc32MatchesZlib)
{
    for (const Input& in : inputs())
        for (size_t cut : {size_t{0}, size_t{1}, size_t{7}, in.data.size()}) {
            size_t n = cut < in.data.size() ? cut : in.data.size();
            EXPECT_EQ(
                vazir_crc32(0, in.data.data(), n),
                crc32(0, reinterpret_cast<const Bytef*>(in.data.data()), static_cast<uInt>(n)))
                << in.name;
        }
}
