// Unpacking a CHD of a few hundred MB (made by chdman createcd from an ISO of random
// files) into a folder, timed against chdman extractcd of the same image in the same run.
#include "dc/dc_image.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
constexpr int FILES = 24;
// 24 files of 10 MiB make 240 MiB of file data.
constexpr size_t FILE_BYTES = 10u << 20;

std::string s_dir; // holds disc.chd: the folder that is unpacked
std::string s_work;
double s_bytes;

// The parentheses make the redirection cover the whole command, even one joined with &&. True only
// for exit status 0, so a missing tool counts as a failure.
bool sh(const std::string& cmd)
{
    return system(("(" + cmd + ") > /dev/null 2>&1").c_str()) == 0;
}

// The fixed seed gives the same file on every run, and random data leaves the CHD compressor
// little to gain. The size must be a multiple of 8, since the buffer holds size / 8 words.
void write_random(const std::string& path, size_t size, uint32_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<uint64_t> buf(size / 8);
    for (auto& v : buf) v = rng();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(buf.data()), size);
}

bool make_fixture()
{
    char tmpl[] = "/tmp/zelt-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return false;
    s_work = tmpl;
    // Only the finished CHD goes into this folder; sources, tracks and the extracted copy stay
    // beside it in s_work.
    s_dir = s_work + "/disc";
    fs::create_directories(s_work + "/src/DATA");
    fs::create_directories(s_dir);
    for (int i = 0; i < FILES; ++i) {
        std::string name = i == 0 ? "1ST_READ.BIN" : "DATA/F" + std::to_string(i) + ".BIN";
        write_random(s_work + "/src/" + name, FILE_BYTES, static_cast<uint32_t>(i + 1));
    }
    s_bytes = static_cast<double>(FILES) * FILE_BYTES;
    // 300 sectors of 2352 bytes, all zero; the track list below starts the second track at 450,
    // which leaves a gap of 150 sectors.
    std::ofstream(s_work + "/track01.bin", std::ios::binary) << std::string(300 * 2352, '\0');
    std::ofstream(s_work + "/track02.raw", std::ios::binary) << std::string(75 * 2352, '\0');
    std::ofstream(s_work + "/disc.gdi") << "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 track02.raw "
                                           "0\n3 45000 4 2048 track03.iso 0\n";
    // The ISO's own sector addresses must count from 45000, where the track list places track 3,
    // or its directory would point to the wrong sectors.
    return sh("xorriso -as mkisofs -quiet -C 0,45000 -o " + s_work + "/track03.iso " + s_work +
              "/src") &&
           sh("chdman createcd -np 3 -i " + s_work + "/disc.gdi -o " + s_dir + "/disc.chd");
}

double seconds_since(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best time of each side in seconds; 0 means that no run has succeeded yet.
double s_ours = 0, s_theirs = 0;

void BM_DiscUnpackChd(benchmark::State& state)
{
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        const char* why = dc_image_unpack(s_dir.c_str(), nullptr);
        double t = seconds_since(t0);
        if (why) {
            state.SkipWithError(why);
            return;
        }
        // Manual time covers the unpacking alone, without the error check.
        state.SetIterationTime(t);
        if (s_ours == 0 || t < s_ours) s_ours = t;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s_bytes));
}
BENCHMARK(BM_DiscUnpackChd)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ChdmanExtractcd(benchmark::State& state)
{
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // -f lets the second and third iterations overwrite the first one's output. The time
        // includes starting the shell and chdman.
        bool ok = sh("chdman extractcd -f -i " + s_dir + "/disc.chd -o " + s_work + "/out.gdi");
        double t = seconds_since(t0);
        if (!ok) {
            state.SkipWithError("chdman extractcd failed");
            return;
        }
        state.SetIterationTime(t);
        if (s_theirs == 0 || t < s_theirs) s_theirs = t;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s_bytes));
}
BENCHMARK(BM_ChdmanExtractcd)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    fprintf(stderr, "making a %zu MB CHD with xorriso and chdman...\n", FILES * FILE_BYTES >> 20);
    // Made before the benchmarks start, so its cost enters neither time.
    if (!make_fixture()) {
        fprintf(stderr, "the fixture could not be made (xorriso and chdman are needed)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark that failed or was filtered out leaves its time at 0, and then no ratio is
    // printed. With 2 s here and 3 s for chdman the ratio is 1.50.
    if (s_ours > 0 && s_theirs > 0)
        printf("disc unpack of a %.0f MB CHD: %.2f s (%.0f MB/s); chdman extractcd: %.2f s; "
               "%.2fx its speed\n",
               s_bytes / 1048576, s_ours, s_bytes / 1048576 / s_ours, s_theirs, s_theirs / s_ours);
    std::error_code ec;
    // Takes s_dir with it, which lies inside; the error code keeps a failed removal from throwing.
    fs::remove_all(s_work, ec);
    return 0;
}
