// The fuzz entries on random and mutated inputs: every build runs them for a moment; the
// libFuzzer targets (clang builds) run them for as long as one likes.
#include "tests/gfxlib/fuzz/fuzz_entries.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {
template <class F> void run_random(F entry, int rounds, size_t max_size, u32 seed)
{
    std::mt19937 rng(seed);
    for (int i = 0; i < rounds; ++i) {
        std::vector<uint8_t> in(rng() % max_size);
        for (auto& b : in) b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : rng() % 3);
        entry(in.data(), in.size());
    }
}
} // namespace

TEST(GfxFuzzSmoke, TextureDecode)
{
    test_map_ram();
    run_random(fuzz_tex_decode, 400, 3000, 1);
}

TEST(GfxFuzzSmoke, Lz)
{
    test_map_ram();
    run_random(fuzz_lz, 400, 600, 2);
}

TEST(GfxFuzzSmoke, ModelWalk)
{
    test_map_ram();
    run_random(fuzz_model, 300, 2000, 3);
    // Plausible models: a header, a group header with a small data size, strips.
    std::mt19937 rng(4);
    for (int i = 0; i < 300; ++i) {
        std::vector<uint32_t> w(6 + 20 + 64);
        for (auto& x : w) x = rng() % 5 == 0 ? rng() : rng() % 8;
        w[0] = 0;
        w[6] = 0x28;
        w[6 + 19] = static_cast<uint32_t>(rng() % 300);
        w[26] = 0x40 | (rng() % 16);
        w[27] = rng() % 12;
        fuzz_model(reinterpret_cast<const uint8_t*>(w.data()), w.size() * 4);
    }
}
