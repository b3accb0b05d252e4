// Fuzz target: raw Deflate streams, checked against zlib wherever zlib accepts the stream.
#include "tests/support/fuzz_seeds.h"
#include "vazir/vazir_zip.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// Feeds each input to vazir_inflate and to zlib, and aborts when the two disagree on a stream that
// zlib finishes. The seeds are streams zlib itself packed from text and from pseudo-random bytes.
// Both decoders work on raw Deflate, and CAP is the most output ours may write.
constexpr size_t CAP = 1 << 20;

// zlib's output, or -1 when zlib refuses the stream or it does not end within cap + 1 bytes.
long zlib_inflate(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return -1;
    // The spare byte tells an output of exactly CAP bytes from a longer one.
    out.resize(CAP + 1);
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int r = inflate(&z, Z_FINISH);
    long n = r == Z_STREAM_END ? static_cast<long>(z.total_out) : -1;
    inflateEnd(&z);
    return n;
}

std::string deflated(const std::string& s, int level, int strategy)
{
    z_stream z{};
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
    std::string out(deflateBound(&z, s.size()) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
    z.avail_in = static_cast<uInt>(s.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    std::string text;
    for (int i = 0; i < 400; ++i) text += "the quick brown fox " + std::to_string(i * i) + "\n";
    std::string bin;
    unsigned x = 1;
    // The shift keeps the top five bits, so the bytes run from 0 to 31.
    for (int i = 0; i < 5000; ++i) bin += static_cast<char>((x = x * 1103515245 + 12345) >> 27);
    std::vector<std::string> seeds;
    for (const std::string* s : {&text, &bin})
        for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY})
            for (int level : {0, 1, 9}) seeds.push_back(deflated(*s, level, strategy));
    return seeds;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the 1 MiB buffers are reused from run to run.
    static std::vector<uint8_t> ours(CAP), ref;
    long n = vazir_inflate(data, size, ours.data(), CAP);
    long z = zlib_inflate(data, size, ref);
    // A stream zlib refuses is not compared, whatever ours returns. One that gives CAP + 1 bytes
    // is too long for our buffer, so ours must fail.
    if (z >= 0 && z <= static_cast<long>(CAP)) {
        if (n != z || memcmp(ours.data(), ref.data(), static_cast<size_t>(z)) != 0) abort();
    } else if (z > static_cast<long>(CAP) && n >= 0) {
        abort();
    }
    return 0;
}
