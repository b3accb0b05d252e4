// Sound CPU speed on a compute-bound ARM program (checksums and sorts, built by the sound
// tests with the cross compiler): emulated instructions per second.
#include "sound/arm7.h"
#include "bench/bench_host.h"
#include "sound/aica.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr u32 HALT = 0x20;
constexpr u32 ROUNDS = 3;

std::vector<u8> load_work()
{
    std::string path;
    if (const char* p = getenv("ZELT_ARM_WORK")) {
        path = p;
    } else {
        char exe[4096];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0) return {};
        exe[n] = 0;
        path = exe;
        path = path.substr(0, path.rfind('/')) + "/../tests/sound/arm/work.bin";
    }
    std::vector<u8> data;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        u8 buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        fclose(f);
    }
    return data;
}

void start(const std::vector<u8>& prog)
{
    memcpy(aica_ram, prog.data(), prog.size());
    u32 rounds = ROUNDS;
    memcpy(aica_ram + 0xFFFC, &rounds, 4);
    arm7_reset();
}

// Instructions the program runs to its halt loop: one instruction per run of budget 1.
u64 count_instructions(const std::vector<u8>& prog)
{
    start(prog);
    u64 n = 0;
    while (arm7_pc() != HALT) {
        arm7_run(1);
        n++;
    }
    return n;
}

void BM_Arm7Workload(benchmark::State& state)
{
    static std::vector<u8> prog = load_work();
    if (prog.empty() || !aica_init(1)) {
        state.SkipWithError("work.bin not found: build the sound tests first");
        return;
    }
    arm7_dec8(static_cast<int>(state.range(0)));
    static u64 instructions = count_instructions(prog);
    u64 total = 0;
    for (auto _ : state) {
        start(prog);
        while (arm7_pc() != HALT) arm7_run(1 << 20);
        total += instructions;
    }
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "compact entries" : "full entries");
    arm7_dec8(0);
}
BENCHMARK(BM_Arm7Workload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (system("command -v qemu-arm >/dev/null 2>&1") != 0)
        printf("qemu-arm: not installed here, so no reference speed and no ratio to it\n");
    return 0;
}
