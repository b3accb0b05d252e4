// Runs a fuzz target without libFuzzer: every seed, then seeds with deterministic
// mutations (bytes flipped, 32-bit fields set to edge values, cuts). With file arguments,
// runs those inputs instead (to replay a case that libFuzzer found).
#include "tests/disc/fuzz/fuzz.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
// Xorshift maps zero to zero, so the state must start non-zero. The fixed start gives the same
// mutations in each run, so a failing input turns up again at the same place.
uint32_t s_rng = 0x12345678;
uint32_t rnd()
{
    s_rng ^= s_rng << 13;
    s_rng ^= s_rng >> 17;
    s_rng ^= s_rng << 5;
    return s_rng;
}

void mutate(std::string& s)
{
    if (s.empty()) {
        s.push_back(static_cast<char>(rnd()));
        return;
    }
    static const uint32_t edges[] = {0,           1,      2,      33,    34,         255,
                                     2048,        44999,  45000,  45016, 0x7FFFFFFF, 0x80000000u,
                                     0xFFFFFFFFu, 102400, 102401, 200,   0xFFFA,     0xFFFC};
    int edits = 1 + rnd() % 8;
    for (int i = 0; i < edits; ++i) {
        size_t at = rnd() % s.size();
        switch (rnd() % 5) {
        case 0:
            s[at] = static_cast<char>(s[at] ^ (1 << (rnd() % 8)));
            break;
        case 1:
            s[at] = static_cast<char>(rnd());
            break;
        case 2: {
            uint32_t v = edges[rnd() % (sizeof edges / sizeof edges[0])];
            // The value goes in low byte first, and bytes that would pass the end are dropped:
            // 45000 (0xAFC8) written two bytes before the end leaves C8 AF and loses the two
            // zeros.
            for (int b = 0; b < 4 && at + b < s.size(); ++b)
                s[at + b] = static_cast<char>(v >> (8 * b));
            break;
        }
        case 3:
            // A cut ends the edits, because at may be 0 and the next round's rnd() % s.size()
            // would then divide by zero.
            s.resize(at);
            return;
        default:
            s.insert(at, 1, static_cast<char>(rnd()));
            break;
        }
        if (s.empty()) return;
    }
}

int run(const std::string& s)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
} // namespace

int main(int argc, char** argv)
{
    // Only the first argument is looked at: "-runs=500" sets the count, and anything else makes
    // every argument a file to replay, with no mutation.
    if (argc > 1 && strncmp(argv[1], "-runs=", 6) != 0) {
        for (int i = 1; i < argc; ++i) {
            std::ifstream f(argv[i], std::ios::binary);
            std::stringstream ss;
            ss << f.rdbuf();
            run(ss.str());
        }
        return 0;
    }
    long runs = argc > 1 ? atol(argv[1] + 6) : 3000;
    std::vector<std::string> seeds = fuzz_seeds();
    if (seeds.empty()) {
        fprintf(stderr, "no seeds\n");
        return 1;
    }
    for (const std::string& s : seeds) run(s);
    for (long i = 0; i < runs; ++i) {
        // Seeds are taken in turn, each copied before mutate changes it, so edits do not pile up
        // over the runs.
        std::string s = seeds[i % seeds.size()];
        mutate(s);
        run(s);
    }
    printf("%zu seeds, %ld mutated inputs\n", seeds.size(), runs);
    return 0;
}
