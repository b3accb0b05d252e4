// The seed writer of the libFuzzer programs: started with ZELT_FUZZ_SEEDS=FOLDER, a target
// writes its seeds there (seed-000, seed-001 ...) and ends before any fuzzing. tools/fuzz.sh
// does that before each run and gives libFuzzer the folder beside the target's corpus, so
// that every run starts from inputs that reach the parser.
#include "tests/support/fuzz_seeds.h"

#include <cstdio>
#include <cstdlib>

// The log of a fuzz program: nothing (the link binds host_log here).
extern "C" void __wrap__Z8host_logPKcz(const char*, ...) {}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* dir = getenv("ZELT_FUZZ_SEEDS");
    if (!dir) return 0;
    std::vector<std::string> seeds = fuzz_seeds();
    if (seeds.empty()) {
        fprintf(stderr, "fuzz seeds: none made (is a tool the builders use missing?)\n");
        exit(1);
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        char path[4096];
        snprintf(path, sizeof path, "%s/seed-%03zu", dir, i);
        FILE* f = fopen(path, "wb");
        bool ok = f && fwrite(seeds[i].data(), 1, seeds[i].size(), f) == seeds[i].size();
        if (f && fclose(f) != 0) ok = false;
        if (!ok) {
            fprintf(stderr, "fuzz seeds: %s could not be written\n", path);
            exit(1);
        }
    }
    fprintf(stderr, "fuzz seeds: %zu written to %s\n", seeds.size(), dir);
    exit(0);
}
