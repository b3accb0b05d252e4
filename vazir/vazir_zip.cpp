// Zip reader and inflate (Deflate, RFC 1951) for the ROM set. Every length and offset in an
// archive is checked before it is used: a bad archive is refused with its reason.
#include "vazir/vazir_zip.h"
#include "platform/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- CRC-32: reflected polynomial 0xEDB88320, eight tables so that eight bytes go per step.

struct CrcTables {
    // t[k][b] is what byte b adds to the CRC when k more bytes follow it, so t[0] alone is the
    // ordinary one-byte table.
    u32 t[8][256];
};

constexpr CrcTables make_crc_tables()
{
    CrcTables c{};
    for (u32 i = 0; i < 256; ++i) {
        u32 v = i;
        // The subtraction gives all ones when the low bit of v is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) v = (v >> 1) ^ (0xEDB88320u & (0u - (v & 1)));
        c.t[0][i] = v;
    }
    // Each further table runs one more zero byte through the CRC, so t[k] needs t[k - 1] and t[0]
    // to be complete.
    for (u32 i = 0; i < 256; ++i)
        for (int k = 1; k < 8; ++k) c.t[k][i] = (c.t[k - 1][i] >> 8) ^ c.t[0][c.t[k - 1][i] & 0xFF];
    return c;
}
constexpr CrcTables s_crc = make_crc_tables();

inline u64 load64(const u8* p)
{
    // Copying instead of casting the pointer allows p at any alignment; eight bytes must be
    // readable there.
    u64 v;
    memcpy(&v, p, 8);
    return v; // little-endian host
}

inline u32 rd16(const u8* p)
{
    return p[0] | (p[1] << 8);
}

inline u32 rd32(const u8* p)
{
    // The top byte is widened first, because shifting a byte of 0x80 or more by 24 would overflow
    // a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<u32>(p[3]) << 24);
}

// ---- Inflate.

constexpr int LIT_SYMBOLS = 288;
constexpr int DIST_SYMBOLS = 32;
constexpr int MAX_BITS = 15;
// codes() masks its look-ups with a literal 1023, so that mask has to change together with this
// width.
constexpr int DIRECT_BITS = 10;
constexpr u32 CHUNK = 65536;
// symbol() asks for 15 bits even when the last code of a stream is shorter. These zero bytes let
// it look past the end, and the limit makes a truncated stream fail instead of decoding zeros
// without end.
constexpr unsigned ZERO_PAD_MAX = 8;
// Room the fast loop needs past the output position: the longest match and the 8-byte
// over-copy of its last step.
constexpr size_t FAST_OUT_SLACK = 258 + 16;

// Match lengths for symbols 257 to 285, indexed by symbol - 257. Symbol 266 is index 9: base 13
// with one extra bit, so a length of 13 or 14.
constexpr u16 LEN_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr u8 LEN_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Shortest distance for each distance symbol, to which its extra bits are added. Symbol 10 has
// base 33 and four extra bits, so it covers 33 to 48, and symbol 11 goes on from 49.
constexpr u16 DIST_BASE[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                               33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr u8 DIST_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                               6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the lengths of its code-length code. Entries left off
// the end of the list stay zero, which means unused.
constexpr u8 CL_ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A canonical Huffman code: codes of up to 10 bits straight from the direct table (entry =
// symbol * 16 + length, 0 = a longer code), longer ones by walking the lengths.
struct Huff {
    u16 direct[1 << DIRECT_BITS];
    // Number of codes of each length; huff_walk() needs only this and the symbol list to decode.
    u16 count[MAX_BITS + 1];
    // Symbols in use, sorted by code length and then by value, which is the order of their
    // canonical codes.
    u16 symbol[LIT_SYMBOLS];
};

// False for an over-subscribed set of lengths; an incomplete set is accepted (its unused codes
// fail when met).
bool huff_build(Huff& h, const u8* lengths, int n)
{
    // Each length must be 0 to 15, as it is used as an index here without a check.
    memset(h.count, 0, sizeof h.count);
    for (int i = 0; i < n; ++i) h.count[lengths[i]]++;
    // Length 0 marks an unused symbol, which must not take part in the code arithmetic below.
    h.count[0] = 0;
    // left is the number of codes still free at the current length. Lengths 1, 2, 2 give 1 and
    // then 0, a full code; three codes of length 1 give 2 - 3 = -1 and are refused.
    int left = 1;
    for (int len = 1; len <= MAX_BITS; ++len) {
        left = (left << 1) - h.count[len];
        if (left < 0) return false;
    }
    u16 offs[MAX_BITS + 2];
    u32 next[MAX_BITS + 1];
    offs[1] = 0;
    u32 code = 0;
    for (int len = 1; len <= MAX_BITS; ++len) {
        offs[len + 1] = offs[len] + h.count[len];
        // The first code of a length follows the last one of the length before, with a bit
        // appended. For lengths 1, 2, 2 the first codes are 0 and then (0 + 1) << 1 = 2, giving 0,
        // 10 and 11.
        code = (code + h.count[len - 1]) << 1;
        next[len] = code;
    }
    next[1] = 0;
    memset(h.direct, 0, sizeof h.direct);
    for (int s = 0; s < n; ++s) {
        int len = lengths[s];
        if (!len) continue;
        h.symbol[offs[len]++] = static_cast<u16>(s);
        u32 c = next[len]++;
        if (len > DIRECT_BITS) continue;
        // Deflate sends a Huffman code from its top bit, but the bit buffer holds the first bit
        // lowest, so the index is the code reversed: 110 becomes 011.
        u32 rev = 0;
        for (int b = 0; b < len; ++b) rev |= ((c >> b) & 1) << (len - 1 - b);
        u16 e = static_cast<u16>(s * 16 + len);
        // Fills each index whose low len bits are this code, whatever bits follow it. The 3-bit
        // code above sits at 3, 11, 19 and so on, 128 entries in total.
        for (u32 i = rev; i < (1u << DIRECT_BITS); i += 1u << len) h.direct[i] = e;
    }
    return true;
}

// A code longer than the direct table covers, from 15 bits of look-ahead (first bit lowest):
// symbol * 16 + length, or 0 when no code matches.
u32 huff_walk(const Huff& h, u64 bits)
{
    // first is the lowest code of the current length and index the number of shorter codes. With
    // lengths 1, 2, 2 and input bits 1, 1: code 1 is past the single 1-bit code, so index is 1 and
    // first is 2; then code 3 gives symbol[1 + 3 - 2], the third symbol.
    int code = 0, first = 0, index = 0;
    for (int len = 1; len <= MAX_BITS; ++len) {
        code |= static_cast<int>(bits & 1);
        bits >>= 1;
        int count = h.count[len];
        if (code - first < count) return h.symbol[index + code - first] * 16u + len;
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    return 0;
}

inline u32 huff_entry(const Huff& h, u64 bits)
{
    // A valid entry cannot be 0, since its length part is at least 1. An unused code also lands in
    // the walk, which then returns 0.
    u32 e = h.direct[bits & ((1u << DIRECT_BITS) - 1)];
    return e ? e : huff_walk(h, bits);
}

struct Tables {
    Huff lit;
    Huff dist;
};

// The compressed input: all of it in memory, or a file read in chunks of up to 64 KiB.
class Inflater {
  public:
    // With no file, m_fd stays -1 and m_left 0, so refill() returns false at once and the memory
    // range is the whole input.
    Inflater(const u8* in, size_t size) : m_in(in), m_end(in + size) {}
    // The window starts empty, and the first need() fills it. The caller keeps ownership of the
    // descriptor and the buffer, which needs room for CHUNK bytes plus the few that refill()
    // carries over.
    Inflater(int fd, u64 offset, u64 size, u8* buffer)
        : m_fd(fd), m_pos(offset), m_left(size), m_buf(buffer), m_in(buffer), m_end(buffer)
    {
    }
    // Bytes produced, or -1.
    long run(u8* out, size_t size, VazirZipProgress progress);

  private:
    bool refill();
    bool need(unsigned n);
    // The caller must have made sure of n bits first, through need() or fast_fill(); otherwise
    // m_count wraps below zero.
    u32 take(unsigned n)
    {
        u32 v = static_cast<u32>(m_bits & ((1ull << n) - 1));
        m_bits >>= n;
        m_count -= n;
        return v;
    }
    void fast_fill()
    {
        // Adds whole bytes without a loop; eight input bytes must be readable. With m_count 13,
        // m_in moves on (63 - 13) >> 3 = 6 bytes and m_count becomes 13 | 56 = 61. The three bits
        // above that belong to the next byte, and the next fill puts the same values over them.
        m_bits |= load64(m_in) << m_count;
        m_in += (63 - m_count) >> 3;
        m_count |= 56;
    }
    int symbol(const Huff& h);
    bool stored(u8*& out, u8* end);
    bool dynamic(Tables& t);
    bool codes(const Tables& t, u8* start, u8*& out, u8* end, VazirZipProgress progress, u8*& mark);

    int m_fd = -1;
    // File offset of the next read. pread() takes it explicitly, so the descriptor's own position
    // is neither used nor moved.
    u64 m_pos = 0;
    u64 m_left = 0; // compressed bytes still in the file
    u8* m_buf = nullptr;
    const u8* m_in;
    const u8* m_end;
    // Bits not yet used, first bit lowest; bits above m_count are zero or the stream's next.
    u64 m_bits = 0;
    unsigned m_count = 0;
    // Counted over the whole stream and not reset between blocks.
    unsigned m_pad = 0; // zero bytes supplied past the end of the input
};

// Moves what is left of the chunk to the front and reads the next one behind it.
bool Inflater::refill()
{
    if (m_fd < 0 || m_left == 0) return false;
    size_t keep = static_cast<size_t>(m_end - m_in);
    // The kept bytes can overlap their new place, hence memmove. codes() calls this with fewer
    // than 8 bytes left and the other callers with none, so keep is at most 7.
    memmove(m_buf, m_in, keep);
    size_t want = m_left < CHUNK ? static_cast<size_t>(m_left) : CHUNK;
    ssize_t got;
    do got = pread(m_fd, m_buf + keep, want, static_cast<off_t>(m_pos));
    while (got < 0 && errno == EINTR);
    // A read error or an early end of file closes the input for good: the kept bytes are dropped
    // too, and later calls return false at once.
    if (got <= 0) {
        m_left = 0;
        m_in = m_end = m_buf;
        return false;
    }
    m_pos += got;
    m_left -= got;
    m_in = m_buf;
    m_end = m_buf + keep + got;
    return true;
}

bool Inflater::need(unsigned n)
{
    // Adds one byte at a time, so it works right up to the end of the input, where fast_fill()
    // could not load eight bytes.
    while (m_count < n) {
        if (m_in == m_end && !refill()) {
            if (m_pad >= ZERO_PAD_MAX) return false;
            m_pad++;
            // fast_fill() may have left stream bits above m_count. A real byte would match them,
            // but a padding byte has to be zero, so they are cleared.
            m_bits &= (1ull << m_count) - 1;
        } else {
            m_bits |= static_cast<u64>(*m_in++) << m_count;
        }
        m_count += 8;
    }
    return true;
}

int Inflater::symbol(const Huff& h)
{
    // Fifteen bits cover the longest code; only the real length of the code found is then taken,
    // and the rest stays for the next read.
    if (!need(MAX_BITS)) return -1;
    u32 e = huff_entry(h, m_bits);
    if (!e) return -1;
    take(e & 15);
    return static_cast<int>(e >> 4);
}

bool Inflater::stored(u8*& out, u8* end)
{
    // Input enters the buffer in whole bytes, so m_count & 7 is what remains of the current byte,
    // and dropping it reaches the byte boundary where a stored block's lengths begin.
    take(m_count & 7);
    if (!need(32)) return false;
    u32 len = take(16);
    u32 nlen = take(16);
    // The second length is the bitwise complement of the first. The room in the output is tested
    // here, before any of the copying below.
    if ((len ^ 0xFFFF) != nlen || len > static_cast<size_t>(end - out)) return false;
    // Whole bytes still in the bit buffer first, then straight from the input.
    while (len && m_count >= 8) {
        *out++ = static_cast<u8>(take(8));
        len--;
    }
    // Bits that fast_fill() left above m_count belong to bytes the copy below takes straight from
    // the input. Left in place, they would be mixed into the bytes read after this block.
    if (m_count == 0) m_bits = 0;
    while (len) {
        if (m_in == m_end && !refill()) return false;
        size_t n = static_cast<size_t>(m_end - m_in);
        if (n > len) n = len;
        memcpy(out, m_in, n);
        out += n;
        m_in += n;
        len -= static_cast<u32>(n);
    }
    return true;
}

bool Inflater::dynamic(Tables& t)
{
    if (!need(14)) return false;
    int nlit = static_cast<int>(take(5)) + 257;
    int ndist = static_cast<int>(take(5)) + 1;
    int ncl = static_cast<int>(take(4)) + 4;
    // The five-bit fields can reach 288 and 32, but only 286 literal/length symbols and 30
    // distance symbols have a meaning.
    if (nlit > 286 || ndist > 30) return false;
    u8 lengths[LIT_SYMBOLS + DIST_SYMBOLS] = {};
    for (int i = 0; i < ncl; ++i) {
        if (!need(3)) return false;
        lengths[CL_ORDER[i]] = static_cast<u8>(take(3));
    }
    Huff& cl = t.dist; // the code-length code is done with before the distance code is built
    if (!huff_build(cl, lengths, 19)) return false;
    memset(lengths, 0, 19);
    int n = 0;
    // Literal and distance lengths form one sequence, so a repeat may start in the first set and
    // run on into the second.
    while (n < nlit + ndist) {
        int sym = symbol(cl);
        if (sym < 0) return false;
        if (sym < 16) {
            lengths[n++] = static_cast<u8>(sym);
            continue;
        }
        u8 value = 0;
        int repeat;
        // 16 repeats the previous length 3 to 6 times, 17 gives 3 to 10 zeros and 18 gives 11 to
        // 138 zeros. A 16 in first place has nothing to repeat and is refused.
        if (sym == 16) {
            if (n == 0) return false;
            value = lengths[n - 1];
            if (!need(2)) return false;
            repeat = 3 + static_cast<int>(take(2));
        } else if (sym == 17) {
            if (!need(3)) return false;
            repeat = 3 + static_cast<int>(take(3));
        } else {
            if (!need(7)) return false;
            repeat = 11 + static_cast<int>(take(7));
        }
        // A repeat must end within the announced total, which also keeps n inside lengths.
        if (n + repeat > nlit + ndist) return false;
        while (repeat--) lengths[n++] = value;
    }
    return huff_build(t.lit, lengths, nlit) && huff_build(t.dist, lengths + nlit, ndist);
}

inline void copy_match(u8* out, u32 dist, u32 len)
{
    const u8* src = out - dist;
    // From a distance of 8 on, source and destination of one step do not overlap. Steps are whole,
    // so a length of 9 writes 16 bytes; the caller must have room for the 7 extra.
    if (dist >= 8) {
        u8* end = out + len;
        do {
            memcpy(out, src, 8);
            out += 8;
            src += 8;
        } while (out < end);
    } else if (dist == 1) {
        memset(out, *src, len);
    } else {
        // At distances 2 to 7 the copy reads bytes it has just written, which is how a pattern
        // repeats: distance 3 and length 7 after "abc" give "abcabca". A block copy would break
        // this.
        for (u32 i = 0; i < len; ++i) out[i] = src[i];
    }
}

// One block's literals and matches. The fast loop runs while the input holds 8 bytes and the
// output has room for a whole match: one fill of the bit buffer covers a symbol with its
// distance and extra bits. Near either end, one symbol at a time through need().
bool Inflater::codes(const Tables& t, u8* start, u8*& out, u8* end, VazirZipProgress progress,
                     u8*& mark)
{
    for (;;) {
        // The result can be ignored: if nothing comes, the fast loop is skipped and need() deals
        // with the end of the input.
        if (m_end - m_in < 8 && m_left) refill();
        if (out >= mark && progress) {
            // mark moves on by 256 KiB and is kept by run() across blocks. One stored block can
            // pass several marks, so each of them is reported in turn.
            while (out >= mark) {
                progress(static_cast<u32>(mark - start));
                mark += 0x40000;
            }
        }
        // With too little room left, fast_end equals out and the fast loop does not run at all.
        u8* fast_end = static_cast<size_t>(end - out) > FAST_OUT_SLACK ? end - FAST_OUT_SLACK : out;
        // Stopping at the mark brings control back to the progress call above; the last match may
        // overshoot it a little.
        if (progress && fast_end > mark) fast_end = mark;
        u8* o = out;
        while (o < fast_end && m_end - m_in >= 8) {
            // The worst case is a 15-bit length code, 5 extra bits, a 15-bit distance code and 13
            // extra bits: 48 in total, below the 56 guaranteed here.
            fast_fill();
            u32 e = t.lit.direct[m_bits & 1023];
            if (!e && !(e = huff_walk(t.lit, m_bits))) return false;
            unsigned len = e & 15;
            m_bits >>= len;
            m_count -= len;
            u32 sym = e >> 4;
            if (sym < 256) {
                *o++ = static_cast<u8>(sym);
                // Up to two more literals without refilling (56 bits hold three codes).
                e = t.lit.direct[m_bits & 1023];
                // Anything but a short literal is left unconsumed, and the next round decodes it
                // again from a full buffer.
                if (e && (e >> 4) < 256) {
                    len = e & 15;
                    m_bits >>= len;
                    m_count -= len;
                    *o++ = static_cast<u8>(e >> 4);
                    e = t.lit.direct[m_bits & 1023];
                    if (e && (e >> 4) < 256) {
                        len = e & 15;
                        m_bits >>= len;
                        m_count -= len;
                        *o++ = static_cast<u8>(e >> 4);
                    }
                }
                continue;
            }
            if (sym == 256) {
                // o is a working copy of the output position, so it has to be written back before
                // leaving with success.
                out = o;
                return true;
            }
            sym -= 257;
            // Symbols 286 and 287 have codes in the fixed set but no length, so they would index
            // past LEN_BASE.
            if (sym >= 29) return false;
            unsigned extra = LEN_EXTRA[sym];
            u32 mlen = LEN_BASE[sym] + static_cast<u32>(m_bits & ((1u << extra) - 1));
            m_bits >>= extra;
            m_count -= extra;
            e = t.dist.direct[m_bits & 1023];
            if (!e && !(e = huff_walk(t.dist, m_bits))) return false;
            len = e & 15;
            m_bits >>= len;
            m_count -= len;
            u32 dsym = e >> 4;
            if (dsym >= 30) return false;
            extra = DIST_EXTRA[dsym];
            u32 dist = DIST_BASE[dsym] + static_cast<u32>(m_bits & ((1u << extra) - 1));
            m_bits >>= extra;
            m_count -= extra;
            // The output itself serves as the history window. A match may reach back into earlier
            // blocks, but not before the first byte produced.
            if (dist > static_cast<size_t>(o - start)) return false;
            copy_match(o, dist, mlen);
            o += mlen;
        }
        out = o;
        // One symbol is decoded with full checks in each pass, so the outer loop advances even
        // when the fast loop could not run.
        int sym = symbol(t.lit);
        if (sym < 0) return false;
        if (sym < 256) {
            // Only a literal needs room: with the output exactly full, the end-of-block symbol is
            // still accepted.
            if (out >= end) return false;
            *out++ = static_cast<u8>(sym);
            continue;
        }
        if (sym == 256) return true;
        sym -= 257;
        if (sym >= 29) return false;
        if (!need(LEN_EXTRA[sym])) return false;
        u32 mlen = LEN_BASE[sym] + take(LEN_EXTRA[sym]);
        int dsym = symbol(t.dist);
        if (dsym < 0 || dsym >= 30) return false;
        if (!need(DIST_EXTRA[dsym])) return false;
        u32 dist = DIST_BASE[dsym] + take(DIST_EXTRA[dsym]);
        if (dist > static_cast<size_t>(out - start) || mlen > static_cast<size_t>(end - out))
            return false;
        const u8* src = out - dist;
        // copy_match() could write past end here, so the bytes are copied singly.
        for (u32 i = 0; i < mlen; ++i) out[i] = src[i];
        out += mlen;
    }
}

long Inflater::run(u8* start, size_t size, VazirZipProgress progress)
{
    auto t = std::make_unique<Tables>();
    u8* out = start;
    u8* end = start + size;
    u8* mark = start + 0x40000;
    // True while the tables hold the fixed codes, so a run of fixed blocks builds them once; a
    // dynamic block overwrites them and clears it.
    bool fixed_ready = false;
    for (;;) {
        if (!need(3)) return -1;
        u32 final_block = take(1);
        u32 type = take(2);
        if (type == 0) {
            if (!stored(out, end)) return -1;
        } else if (type == 1 || type == 2) {
            if (type == 1 && !fixed_ready) {
                u8 lengths[LIT_SYMBOLS];
                memset(lengths, 8, 144);
                memset(lengths + 144, 9, 112);
                memset(lengths + 256, 7, 24);
                memset(lengths + 280, 8, 8);
                huff_build(t->lit, lengths, LIT_SYMBOLS);
                memset(lengths, 5, 30);
                // Thirty codes of 5 bits leave two of the 32 unused. huff_build() accepts that,
                // and meeting one of the two fails in symbol() or the fast loop.
                huff_build(t->dist, lengths, 30);
                fixed_ready = true;
            } else if (type == 2) {
                fixed_ready = false;
                if (!dynamic(*t)) return -1;
            }
            if (!codes(*t, start, out, end, progress, mark)) return -1;
        } else {
            return -1;
        }
        if (final_block) break;
    }
    // This can be less than size, as a stream may end early; the caller has to compare.
    return static_cast<long>(out - start);
}

// ---- Zip structures.

constexpr u32 SIG_END = 0x06054B50;
constexpr u32 SIG_CENTRAL = 0x02014B50;
constexpr u32 SIG_LOCAL = 0x04034B50;
constexpr u32 END_SIZE = 22;
constexpr u32 CENTRAL_SIZE = 46;
constexpr u32 LOCAL_SIZE = 30;
// The end record is followed by a comment of up to 65535 bytes, so it must start within this
// distance of the end of the file.
constexpr u32 END_WINDOW = END_SIZE + 0xFFFF + 1;

bool read_at(int fd, u64 at, void* dest, size_t size)
{
    u8* d = static_cast<u8*>(dest);
    // pread() may return less than asked, so it is repeated until all has arrived. Reaching the
    // end of the file first counts as failure.
    while (size) {
        ssize_t got = pread(fd, d, size, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        d += got;
        at += got;
        size -= got;
    }
    return true;
}

bool name_matches(const u8* name, u32 name_len, const char* wanted, size_t wanted_len)
{
    // Only the part after the last slash or backslash is compared, so files inside a folder of the
    // archive are found too. Case is folded on the archive's side only: wanted must be in lower
    // case.
    u32 from = 0;
    for (u32 i = 0; i < name_len; ++i)
        if (name[i] == '/' || name[i] == '\\') from = i + 1;
    if (name_len - from != wanted_len) return false;
    for (size_t i = 0; i < wanted_len; ++i) {
        u8 c = name[from + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<u8>(c - 'A' + 'a');
        if (c != static_cast<u8>(wanted[i])) return false;
    }
    return true;
}

// The reason the last open or read failed.
struct State {
    // One buffer shared by all archives: the next open, read or failure overwrites the text, and
    // pointers to it see the change.
    char error[300];
};
State s_state;

const char* failed(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* failed(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(s_state.error, sizeof s_state.error, fmt, ap);
    va_end(ap);
    return s_state.error;
}

} // namespace

struct VazirZip {
    int fd = -1;
    u64 file_size = 0;
    std::vector<u8> dir;
    u32 count = 0;
    std::string path;
    // Closing here covers the early returns of vazir_zip_open() as well, since the object is owned
    // by a unique_ptr until it succeeds.
    ~VazirZip()
    {
        if (fd >= 0) close(fd);
    }
    const u8* find(const char* name) const;
    // Every entry lies inside the directory and the file; the reason otherwise.
    const char* check() const;
};

const u8* VazirZip::find(const char* name) const
{
    // The result points into dir and lives as long as the archive object. If a name occurs twice,
    // the first entry in the directory wins.
    size_t wanted = strlen(name);
    size_t at = 0;
    for (u32 i = 0; i < count && at + CENTRAL_SIZE <= dir.size(); ++i) {
        const u8* h = dir.data() + at;
        if (rd32(h) != SIG_CENTRAL) break;
        u32 name_len = rd16(h + 28);
        if (at + CENTRAL_SIZE + name_len <= dir.size() &&
            name_matches(h + CENTRAL_SIZE, name_len, name, wanted))
            return h;
        // The variable part of an entry is its name, extra field and comment, in that order.
        at += CENTRAL_SIZE + name_len + rd16(h + 30) + rd16(h + 32);
    }
    return nullptr;
}

const char* VazirZip::check() const
{
    size_t at = 0;
    for (u32 i = 0; i < count; ++i) {
        if (at + CENTRAL_SIZE > dir.size()) return "its central directory is cut short";
        const u8* h = dir.data() + at;
        if (rd32(h) != SIG_CENTRAL) return "its central directory is damaged";
        size_t next = at + CENTRAL_SIZE + rd16(h + 28) + rd16(h + 30) + rd16(h + 32);
        if (next > dir.size()) return "a name in its central directory runs past its end";
        // All ones in a size or offset field says that the real value is in a zip64 extra field.
        if (rd32(h + 20) == 0xFFFFFFFF || rd32(h + 24) == 0xFFFFFFFF || rd32(h + 42) == 0xFFFFFFFF)
            return "it is a zip64 archive, which is not supported";
        if (rd16(h + 8) & 1) return "it holds encrypted entries, which are not supported";
        // Added in 64 bits, as an offset near 4 GiB would wrap and pass the test.
        if (rd32(h + 42) + static_cast<u64>(LOCAL_SIZE) > file_size)
            return "an entry's header lies outside the file";
        if (rd32(h + 20) > file_size) return "an entry's compressed size is larger than the file";
        at = next;
    }
    return nullptr;
}

VazirZip* vazir_zip_open(const char* path)
{
    s_state.error[0] = 0;
    auto zip = std::make_unique<VazirZip>();
    zip->path = path;
    // Without waiting: a FIFO at the name is refused, not waited on.
    zip->fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    const char* reason = nullptr;
    if (zip->fd < 0 || fstat(zip->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        failed("it cannot be opened (%s)",
               zip->fd < 0 ? strerror(errno) : "it is not a regular file");
        return nullptr;
    }
    zip->file_size = static_cast<u64>(st.st_size);
    if (zip->file_size < END_SIZE) {
        host_log("zip: %s cannot be used: %s", path, failed("it is too short to be a zip"));
        return nullptr;
    }
    u32 window = zip->file_size < END_WINDOW ? static_cast<u32>(zip->file_size) : END_WINDOW;
    u64 window_at = zip->file_size - window;
    std::vector<u8> tail(window);
    if (!read_at(zip->fd, window_at, tail.data(), window)) {
        host_log("zip: %s cannot be used: %s", path, failed("it could not be read"));
        return nullptr;
    }
    const u8* e = nullptr;
    // Searching backwards finds the record nearest the end, and starting 22 bytes before it keeps
    // the whole record inside the window.
    for (long i = static_cast<long>(window) - END_SIZE; i >= 0; --i)
        if (rd32(&tail[i]) == SIG_END) {
            e = &tail[i];
            break;
        }
    if (!e) {
        host_log("zip: %s cannot be used: %s", path,
                 failed("it is not a zip (no end of central directory)"));
        return nullptr;
    }
    u64 end_at = window_at + static_cast<u64>(e - tail.data());
    u32 disk = rd16(e + 4), dir_disk = rd16(e + 6), on_disk = rd16(e + 8);
    u32 total = rd16(e + 10), dir_size = rd32(e + 12), dir_at = rd32(e + 16);
    // The zip64 markers are tested first, because the later tests would take them for real
    // numbers. The last test asks for 46 bytes per entry: 17 entries need a directory of at least
    // 782.
    if (total == 0xFFFF || dir_size == 0xFFFFFFFF || dir_at == 0xFFFFFFFF)
        reason = "it is a zip64 archive, which is not supported";
    else if (disk != 0 || dir_disk != 0 || on_disk != total)
        reason = "it is split over several disks, which is not supported";
    else if (static_cast<u64>(dir_at) + dir_size > end_at)
        reason = "its central directory lies outside the file";
    else if (static_cast<u64>(total) * CENTRAL_SIZE > dir_size)
        reason = "its entry count does not fit its central directory";
    if (reason) {
        host_log("zip: %s cannot be used: %s", path, failed("%s", reason));
        return nullptr;
    }
    zip->count = total;
    // The directory is known by now to lie before the end record, so this allocation cannot exceed
    // the file's size.
    zip->dir.resize(dir_size);
    if (!read_at(zip->fd, dir_at, zip->dir.data(), dir_size)) {
        host_log("zip: %s cannot be used: %s", path,
                 failed("its central directory could not be read"));
        return nullptr;
    }
    if ((reason = zip->check())) {
        host_log("zip: %s cannot be used: %s", path, failed("%s", reason));
        return nullptr;
    }
    return zip.release();
}

void vazir_zip_close(VazirZip* zip)
{
    // Deleting through the unique_ptr runs the destructor, which closes the file; null is accepted
    // and does nothing.
    std::unique_ptr<VazirZip> owned(zip);
}

int vazir_zip_has(VazirZip* zip, const char* name, u32 size)
{
    if (!zip) return 0;
    const u8* h = zip->find(name);
    if (!h) return 0;
    u32 method = rd16(h + 10);
    // Judged from the directory alone: the entry's data is not read, so vazir_zip_read() can still
    // fail on it.
    return rd32(h + 24) == size && (method == 0 || method == 8) ? 1 : 0;
}

int vazir_zip_read(VazirZip* zip, const char* name, void* buffer, u32 length,
                   VazirZipProgress progress)
{
    s_state.error[0] = 0;
    if (!zip) return 0;
    const u8* h = zip->find(name);
    if (!h) {
        failed("it holds no %s", name);
        return 0;
    }
    if (rd32(h + 24) != length) {
        failed("its %s is not %u bytes long", name, length);
        return 0;
    }
    u32 method = rd16(h + 10);
    // Sizes and CRC come from the central directory, because a local header may hold zeros for
    // them when the archive was written as a stream.
    u32 csize = rd32(h + 20);
    u64 local_at = rd32(h + 42);
    u8 local[LOCAL_SIZE];
    if (!read_at(zip->fd, local_at, local, LOCAL_SIZE) || rd32(local) != SIG_LOCAL) {
        host_log("zip: %s: the entry %s has no local header", zip->path.c_str(), name);
        failed("its entry %s has no local header", name);
        return 0;
    }
    // The local header has its own name and extra lengths, which can differ from the directory's,
    // so the start of the data is only known after reading it.
    u64 data_at = local_at + LOCAL_SIZE + rd16(local + 26) + rd16(local + 28);
    if (data_at + csize > zip->file_size) {
        host_log("zip: %s: the data of %s runs past the end of the file", zip->path.c_str(), name);
        failed("the data of %s runs past its end", name);
        return 0;
    }
    u8* out = static_cast<u8*>(buffer);
    if (method == 0) {
        if (csize != length) {
            failed("its %s is stored with another size", name);
            return 0;
        }
        if (!read_at(zip->fd, data_at, out, length)) {
            failed("its %s could not be read", name);
            return 0;
        }
        if (progress)
            for (u32 at = 0x40000; at <= length; at += 0x40000) progress(at);
    } else if (method == 8) {
        // The 16 spare bytes take what refill() carries over in front of a full chunk.
        auto chunk = std::make_unique<u8[]>(CHUNK + 16);
        Inflater inf(zip->fd, data_at, csize, chunk.get());
        if (inf.run(out, length, progress) != static_cast<long>(length)) {
            failed("its %s cannot be unpacked (its data is damaged)", name);
            return 0;
        }
    } else {
        failed("its %s is packed with method %u, which is not supported", name, method);
        return 0;
    }
    // The check runs on the finished output, so after a failure the buffer already holds data the
    // caller must not use.
    if (vazir_crc32(0, out, length) != rd32(h + 16)) {
        host_log("%s in the zip fails its CRC", name);
        failed("its %s fails its CRC check (the zip is damaged)", name);
        return 0;
    }
    return 1;
}

const char* vazir_zip_error()
{
    return s_state.error[0] ? s_state.error : nullptr;
}

long vazir_inflate(const void* in, size_t in_size, void* out, size_t out_size)
{
    Inflater inf(static_cast<const u8*>(in), in_size);
    return inf.run(static_cast<u8*>(out), out_size, nullptr);
}

u32 vazir_crc32(u32 crc, const void* data, size_t size)
{
    const u8* p = static_cast<const u8*>(data);
    // Inverting on entry and exit lets calls be chained: start with 0 and pass each result to the
    // next call to get the CRC of the joined data.
    u32 c = ~crc;
    while (size >= 8) {
        // The running CRC is folded into the first four bytes. The lowest byte has seven more
        // after it in this step and so uses t[7], while the last one uses t[0].
        u64 v = load64(p) ^ c;
        c = s_crc.t[7][v & 0xFF] ^ s_crc.t[6][(v >> 8) & 0xFF] ^ s_crc.t[5][(v >> 16) & 0xFF] ^
            s_crc.t[4][(v >> 24) & 0xFF] ^ s_crc.t[3][(v >> 32) & 0xFF] ^
            s_crc.t[2][(v >> 40) & 0xFF] ^ s_crc.t[1][(v >> 48) & 0xFF] ^ s_crc.t[0][v >> 56];
        p += 8;
        size -= 8;
    }
    while (size--) c = (c >> 8) ^ s_crc.t[0][(c ^ *p++) & 0xFF];
    return ~c;
}
