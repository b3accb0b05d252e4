// Sound CPU speed on a compute-bound ARM program (checksums and sorts, built by the sound
// tests with the cross compiler): emulated instructions per second, and beside it qemu-arm
// running the same program image.
#include "sound/arm7.h"
#include "sound/aica.h"
#include "tests/sound/ref_util.h"

#include <benchmark/benchmark.h>

#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Address at which the program counts as finished: both the stepping count and the timed loop stop
// when the pc equals it.
constexpr u32 HALT = 0x20;
constexpr u32 ROUNDS = 3;

// Finds the test images relative to the running executable, not the working directory: /b/bench/x
// gives /b/bench/../tests/sound/arm/. Returns an empty string if the link can't be read, so file
// names are then taken from the working directory.
std::string arm_dir()
{
    char exe[4096];
    // readlink writes no terminating zero, so one byte of the buffer is kept free for it.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return "";
    exe[n] = 0;
    std::string path = exe;
    return path.substr(0, path.rfind('/')) + "/../tests/sound/arm/";
}

// Reads the whole image, from ZELT_ARM_WORK if that is set. A file that can't be opened gives an
// empty vector, which the benchmark takes as its cue to skip.
std::vector<u8> load_work()
{
    std::string path;
    if (const char* p = getenv("ZELT_ARM_WORK"))
        path = p;
    else
        path = arm_dir() + "work.bin";
    std::vector<u8> data;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        u8 buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
        fclose(f);
    }
    return data;
}

// Puts the machine back to the same starting point for each run. The image is copied again because
// a run may have changed its data in sound RAM, which must already be set up by aica_init.
void start(const std::vector<u8>& prog)
{
    memcpy(aica_ram, prog.data(), prog.size());
    u32 rounds = ROUNDS;
    // Written after the image, so a program reaching this far can't overwrite the round count.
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
    // The image is read once for both arguments; aica_init is tried only when there is a program
    // to run.
    if (prog.empty() || !aica_init(1)) {
        state.SkipWithError("work.bin not found: build the sound tests first");
        return;
    }
    arm7_dec8(static_cast<int>(state.range(0)));
    // Stepping is slow, so it is done once, outside the timed loop. The count holds for every
    // iteration because start() gives each the same image and rounds.
    static u64 instructions = count_instructions(prog);
    u64 total = 0;
    for (auto _ : state) {
        start(prog);
        while (arm7_pc() != HALT) arm7_run(1 << 20);
        // Adds the stepped count, not the budget, so whatever is left of a 1 << 20 slice after the
        // halt does not raise the rate.
        total += instructions;
    }
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "compact entries" : "full entries");
    // Goes back to full entries, so the comparison with qemu-arm does not inherit the compact
    // setting.
    arm7_dec8(0);
}
BENCHMARK(BM_Arm7Workload)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string word_bytes(u32 v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

// Instructions the reference workload runs for that many passes, one per step.
u64 ref_instructions(const std::vector<u8>& image, u32 passes)
{
    std::string in = word_bytes(passes);
    RefRun run;
    size_t pos = 0;
    ref_load(image);
    u64 n = 0;
    for (;;) {
        if (arm7_pc() == REF_TRAP) {
            // A trap is handled without stepping the core, so it is not counted; a false return
            // ends the program.
            if (!ref_syscall(in, pos, run)) break;
            continue;
        }
        arm7_run(1);
        n++;
    }
    return n;
}

double seconds_since(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The same program image on this core and under qemu-arm: both rates and their ratio.
void compare_with_qemu()
{
    std::string qemu = qemu_arm_path();
    if (qemu.empty()) {
        printf("qemu-arm: not installed here, so no reference speed and no ratio to it\n");
        return;
    }
    std::string dir = arm_dir();
    std::vector<u8> image = ref_read_file(dir + "ref_work.bin");
    if (image.empty() || !aica_init(1)) {
        printf("ref_work.bin not found: build the sound tests first\n");
        return;
    }
    // qemu-arm gets more passes so that its start-up is small beside its run
    constexpr u32 PASSES = 100, QEMU_PASSES = 800;
    // The difference of a two-pass and a one-pass run cancels the set-up. With a set-up of 50 and
    // passes of 1000, one is 1050, two is 2050, per_pass is 1000, and 100 passes total 1050 + 99 *
    // 1000 = 100050. This needs every pass to cost the same.
    u64 one = ref_instructions(image, 1), two = ref_instructions(image, 2);
    u64 per_pass = two - one;
    u64 total = one + per_pass * (PASSES - 1);
    double core = 1e30, q0 = 1e30, qn = 1e30;
    std::string in = word_bytes(PASSES);
    std::string out;
    for (int i = 0; i < 3; i++) {
        ref_load(image);
        // The clock starts after the image is loaded, so loading is not charged to this core. The
        // best of three runs is kept, as other load on the machine only makes a run longer.
        auto t = std::chrono::steady_clock::now();
        RefRun r = ref_run_core(in, ~0ull >> 1, 1 << 20);
        core = std::min(core, seconds_since(t));
        out = r.out;
    }
    RefRun ref;
    for (int i = 0; i < 3; i++) {
        auto t = std::chrono::steady_clock::now();
        // A run of zero passes measures what qemu-arm needs to start and set up, which is taken
        // off the long run below.
        ref_run_qemu(qemu, dir + "ref_work.elf", word_bytes(0));
        q0 = std::min(q0, seconds_since(t));
        t = std::chrono::steady_clock::now();
        ref = ref_run_qemu(qemu, dir + "ref_work.elf", word_bytes(QEMU_PASSES));
        qn = std::min(qn, seconds_since(t));
    }
    double core_rate = static_cast<double>(total) / core;
    // Only the passes are counted here, as the set-up went with q0. The floor of 1e-6 s keeps the
    // divisor positive if the two times come out equal or reversed.
    double qemu_rate = static_cast<double>(per_pass * QEMU_PASSES) / std::max(qn - q0, 1e-6);
    printf("ARM workload, %llu instructions a pass (results %s):\n",
           static_cast<unsigned long long>(per_pass), out == ref.out ? "equal" : "DIFFERENT");
    printf("  this core: %.1f M instructions/s (%u passes)\n", core_rate / 1e6, PASSES);
    printf("  qemu-arm:  %.1f M instructions/s (%u passes, start-up of %.1f ms taken off)\n",
           qemu_rate / 1e6, QEMU_PASSES, q0 * 1e3);
    printf("  ratio:     %.2f of qemu-arm's speed\n", core_rate / qemu_rate);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compare_with_qemu();
    return 0;
}
