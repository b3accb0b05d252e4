// Runs a fuzz target over its seeds and a fixed number of mutations of them (same inputs on
// every run), for CI; the libFuzzer build of the same target is for long runs.
#include "tests/support/fuzz_seeds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
uint32_t s_rng = 0x9E3779B9;

uint32_t rnd(uint32_t n)
{
    s_rng ^= s_rng << 13;
    s_rng ^= s_rng >> 17;
    s_rng ^= s_rng << 5;
    return n ? s_rng % n : 0;
}

void mutate(std::string& s)
{
    int steps = 1 + static_cast<int>(rnd(4));
    while (steps--) {
        size_t n = s.size();
        switch (rnd(6)) {
        case 0: // flip a bit
            if (n) s[rnd(static_cast<uint32_t>(n))] ^= static_cast<char>(1 << rnd(8));
            break;
        case 1: // set a byte
            if (n) s[rnd(static_cast<uint32_t>(n))] = static_cast<char>(rnd(256));
            break;
        case 2: // cut the end
            if (n) s.resize(rnd(static_cast<uint32_t>(n)));
            break;
        case 3: // insert a few bytes
            s.insert(rnd(static_cast<uint32_t>(n + 1)), rnd(8) + 1, static_cast<char>(rnd(256)));
            break;
        case 4: // an extreme 16-bit value
            if (n >= 2) {
                size_t at = rnd(static_cast<uint32_t>(n - 1));
                s[at] = s[at + 1] = static_cast<char>(rnd(2) ? 0xFF : 0);
            }
            break;
        default: // erase a span
            if (n) {
                size_t at = rnd(static_cast<uint32_t>(n));
                s.erase(at, rnd(16) + 1);
            }
            break;
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    long runs = argc > 1 ? strtol(argv[1], nullptr, 10) : 1000;
    std::vector<std::string> seeds = fuzz_seeds();
    for (const std::string& s : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    for (long i = 0; i < runs; ++i) {
        std::string s = seeds[rnd(static_cast<uint32_t>(seeds.size()))];
        mutate(s);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    printf("%ld runs\n", runs);
    return 0;
}
