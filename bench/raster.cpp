// The software renderer on three synthetic frames built through the record calls: "fight"
// (two screens of textured opaque triangles, punch-through sprites, translucent quads up
// to 8 deep, table fog), "many" (all three lists full of small triangles) and "stack" (20
// full-screen translucent quads). Prints milliseconds a frame for 1, 2, 4, 8 and all workers
// and the frame-budget ratio, and checks that every worker count draws the same picture.
//
//   bench_raster [FRAME] [--rounds=N] [--baseline=PATH] [--stages] [--path=P]
//     --rounds=N      the report N times over, the best and the median of each figure
//     --baseline=PATH another build of this benchmark (the figures to beat), run in each
//                     round beside this one, its figures printed beside this one's
//     --stages        where the time goes: each stage's time and the pixels each handles,
//                     and, as a reference figure only, the time of this benchmark's own
//                     kernels for the per-pixel arithmetic alone (not a bound on the renderer)
//     --path=P        this build's shading routines: 0 pixel by pixel, 1 eight pixels at a
//                     time, 2 those built for AVX-512VL (the default: the widest there is)
//   bench_raster --draw=FRAME WORKERS FRAMES [PATH]   draws only (for an instruction counter)
// Google Benchmark's own runs come first unless --rounds, --baseline or --stages is given
// without a --benchmark_filter.
#include "bench/frames.h"
#include "graphics/rd_soft.h"

#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Times the renderer by building a frame once and drawing it repeatedly with rd_end_frame into the
// shared s_picture, changing the worker count between series. round_here measures this build and
// prints a table; round_baseline starts another executable and parses the same table;
// report_rounds sets the two side by side. The floor_ kernels time single arithmetic steps on
// s_fd, and report_stages multiplies those costs by the renderer's own pixel counts. main takes
// its own flags out of the argument list before Google Benchmark sees it, then picks the reports
// to run.
constexpr double BUDGET_MS = 16.683;
constexpr int NFRAMES = sizeof bench_frames::FRAMES / sizeof bench_frames::FRAMES[0];

using namespace bench_frames;

std::vector<u32> s_picture(640 * 480);
int s_path = -1; // the shading routines asked for, -1 for the widest

void use_threads(int n)
{
    // The count is passed through the environment, so the running workers are stopped first and
    // the variable is in place before the next frame is drawn.
    rd_soft_stop();
    setenv("ZELT_RDTHREADS", std::to_string(n).c_str(), 1);
}

int all_threads()
{
    // Capped at 32: on a machine with 64 logical cores, "all workers" means 32.
    return std::min(32, SDL_GetNumLogicalCPUCores());
}

void bench_frame(benchmark::State& state)
{
    const FrameKind& f = FRAMES[state.range(0)];
    const int threads = state.range(1) ? static_cast<int>(state.range(1)) : all_threads();
    f.build();
    use_threads(threads);
    // An untimed draw takes the cost of the first frame after the stop, so the loop measures
    // repeated drawing only.
    rd_end_frame(s_picture.data(), 640);
    for (auto _ : state) {
        rd_end_frame(s_picture.data(), 640);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(f.name) + ", " + std::to_string(rd_soft_workers()) + " workers");
}

double ms_per_frame(int reps)
{
    // One untimed frame comes first, as in bench_frame. The result is elapsed time over reps: 20
    // frames in 50 ms give 2.5.
    rd_end_frame(s_picture.data(), 640);
    const u64 t0 = SDL_GetPerformanceCounter();
    for (int i = 0; i < reps; ++i) rd_end_frame(s_picture.data(), 640);
    return static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency()) / reps;
}

u64 picture_hash()
{
    u64 h = 1469598103934665603ull;
    // Mixes in the manner of FNV-1a, but a whole 32-bit pixel at a time, so the value compares
    // only with hashes made by this routine. The order of the pixels matters.
    for (u32 c : s_picture) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Milliseconds by frame name and worker count, over the rounds.
using Figures = std::map<std::pair<std::string, int>, std::vector<double>>;

// One round of this build: each frame with 1, 2, 4, 8 and all workers (those the machine
// has), 20 frames each; prints the lines a baseline run is read from.
void round_here(const char* only, Figures& out, bool print)
{
    std::vector<int> counts;
    // Keeps the list rising and without duplicates. With 4 cores, 8 is too many and the final 4 is
    // a repeat, leaving 1, 2, 4; with 6 cores the list is 1, 2, 4, 6.
    for (int n : {1, 2, 4, 8, all_threads()})
        if (n <= all_threads() && (counts.empty() || n > counts.back())) counts.push_back(n);
    if (print) {
        const int widest = rd_soft_path_max();
        // A path above the widest is shown as the widest, so the line gives the routines in use
        // and not just the number asked for.
        printf("\nshading routines: path %d (the widest here: %d)\n",
               s_path < 0 ? widest : std::min(s_path, widest), widest);
        printf("frame   workers   ms/frame   budget ratio (16.683 ms / time)\n");
    }
    for (const FrameKind& f : FRAMES) {
        if (only && strcmp(only, f.name) != 0) continue;
        f.build();
        std::vector<u32> first;
        bool same = true;
        for (int n : counts) {
            use_threads(n);
            const double ms = ms_per_frame(20);
            // Filed under the worker count the renderer reports, which is also the number printed,
            // so a baseline's rows meet the same key.
            out[{f.name, rd_soft_workers()}].push_back(ms);
            if (print)
                printf("%-7s %7d %10.3f %10.1f\n", f.name, rd_soft_workers(), ms, BUDGET_MS / ms);
            // The first worker count supplies the reference picture, and each later one is
            // compared with it pixel by pixel.
            if (first.empty())
                first = s_picture;
            else
                same = same && first == s_picture;
        }
        // Puts the reference back, so the hash printed is that of the first worker count even when
        // a later picture differs.
        s_picture = first;
        if (print)
            printf("%-7s pictures %s for every worker count, hash %016llX\n", f.name,
                   same ? "identical" : "DIFFER", static_cast<unsigned long long>(picture_hash()));
    }
    fflush(stdout);
}

// One round of the baseline build: its report lines "frame workers ms ..." read back.
bool round_baseline(const char* path, const char* only, Figures& out)
{
    // The filter NONE matches no benchmark, so the other build goes straight to its single printed
    // round. The quotes keep a path with spaces in one piece.
    std::string cmd = std::string("'") + path + "' --benchmark_filter=NONE";
    // The same shading routines as this build's, so that the two figures compare.
    if (s_path >= 0) cmd += " --path=" + std::to_string(s_path);
    if (only) cmd += std::string(" ") + only;
    cmd += " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return false;
    char line[512];
    int got = 0;
    while (fgets(line, sizeof line, p)) {
        char name[32];
        int workers;
        double ms;
        // Accepts only lines that begin with a word, an integer and a number, such as "fight 2
        // 3.412 4.9". The heading and the "pictures" line fail at the integer. The width 31 leaves
        // room for the terminator in name.
        if (sscanf(line, "%31s %d %lf", name, &workers, &ms) != 3) continue;
        for (const FrameKind& f : FRAMES)
            if (strcmp(f.name, name) == 0) {
                out[{name, workers}].push_back(ms);
                ++got;
            }
    }
    // Success needs a zero exit status and at least one row for a known frame, so a build that
    // starts but prints nothing usable counts as failed.
    return pclose(p) == 0 && got > 0;
}

double best(std::vector<double> v)
{
    // Requires a non-empty vector, since the end iterator can't be read. Figures entries satisfy
    // this because each is created by a push_back.
    return *std::min_element(v.begin(), v.end());
}
double median(std::vector<double> v)
{
    // Sorts its own copy, so the rounds stay in order in the map. An even count averages the
    // middle two: 3.1, 3.2, 3.4, 3.9 give 3.3.
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

void report_rounds(const char* only, int rounds, const char* baseline)
{
    Figures here, base;
    bool have_base = baseline != nullptr;
    for (int r = 0; r < rounds; ++r) {
        // The two builds alternate within each round, so slow changes in clock speed or load fall
        // on both. After one failure the baseline is dropped from the remaining rounds and from
        // the table, while this build carries on.
        if (have_base && !round_baseline(baseline, only, base)) {
            fprintf(stderr, "bench_raster: the baseline %s did not run\n", baseline);
            have_base = false;
        }
        // Only the first round prints its table and picture check; the later ones just add
        // figures.
        round_here(only, here, r == 0);
    }
    printf("\n%d rounds; milliseconds a frame, best and median%s\n", rounds,
           have_base ? "; the baseline build beside, and the speed-up of the medians" : "");
    printf("frame   workers     best   median  budget ratio%s\n",
           have_base ? "   baseline best median   speed-up" : "");
    for (const auto& [key, v] : here) {
        printf("%-7s %7d %8.3f %8.3f %8.1f", key.first.c_str(), key.second, best(v), median(v),
               BUDGET_MS / median(v));
        // Matches on frame name and worker count, and a row without a partner is printed without
        // baseline columns. The speed-up is the baseline median over this one's: 4 ms against 2 ms
        // prints 2.00x, so above 1 means this build is faster.
        const auto b = base.find(key);
        if (have_base && b != base.end())
            printf("      %8.3f %8.3f %8.2fx", best(b->second), median(b->second),
                   median(b->second) / median(v));
        printf("\n");
    }
    fflush(stdout);
}

// The per-pixel arithmetic alone, each on data in the cache, eight pixels at a time: the
// time of one pixel's depth test, bilinear and point texel read, table fog and blend. Their
// sum over a frame's pixels bounds the frame's time from below.
#define WIDE __attribute__((target("avx2")))

// The 32-byte alignment is required by the aligned loads and stores in the kernels. 4096 is a
// multiple of 8, so they need no loop for leftover pixels.
struct FloorData {
    alignas(32) f32 z[4096], zb[4096], u[4096], v[4096];
    alignas(32) u32 tex[64 * 64], col[4096], dst[4096];
    f32 fog[128];
};
FloorData s_fd;

WIDE __m256i texel8(const u32* tex, __m256i idx)
{
    // Reads the texels with eight scalar loads through a spilled index array. There is no range
    // check: callers mask row and column so that each index stays within 0 to 4095.
    alignas(32) int i[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(i), idx);
    return _mm256_setr_epi32(static_cast<int>(tex[i[0]]), static_cast<int>(tex[i[1]]),
                             static_cast<int>(tex[i[2]]), static_cast<int>(tex[i[3]]),
                             static_cast<int>(tex[i[4]]), static_cast<int>(tex[i[5]]),
                             static_cast<int>(tex[i[6]]), static_cast<int>(tex[i[7]]));
}
WIDE __m256 byte_f(__m256i t, int sh)
{
    return _mm256_cvtepi32_ps(_mm256_and_si256(_mm256_srli_epi32(t, sh), _mm256_set1_epi32(255)));
}

WIDE u64 floor_depth(int reps)
{
    u64 sink = 0;
    for (int r = 0; r < reps; ++r)
        for (int i = 0; i < 4096; i += 8) {
            const __m256 z = _mm256_load_ps(s_fd.z + i), zs = _mm256_load_ps(s_fd.zb + i);
            // A pixel passes when its depth is at least the stored one and above zero. The ordered
            // comparisons make a NaN fail.
            const __m256 pass = _mm256_and_ps(_mm256_cmp_ps(z, zs, _CMP_GE_OQ),
                                              _mm256_cmp_ps(z, _mm256_setzero_ps(), _CMP_GT_OQ));
            // Writes only the lanes that passed, so the others keep their stored depth.
            _mm256_maskstore_ps(s_fd.zb + i, _mm256_castps_si256(pass), z);
            // Adding up the masks uses the results, which stops the compiler from dropping the
            // loop. The other kernels feed sink for the same reason.
            sink += static_cast<u64>(_mm256_movemask_ps(pass));
        }
    return sink;
}

WIDE u64 floor_bilinear(int reps)
{
    u64 sink = 0;
    const __m256 size = _mm256_set1_ps(64), half = _mm256_set1_ps(0.5f), one = _mm256_set1_ps(1);
    const __m256i mask = _mm256_set1_epi32(63);
    for (int r = 0; r < reps; ++r)
        for (int i = 0; i < 4096; i += 8) {
            // u and v are stored multiplied by z, so multiplying by 1/z restores the texture
            // coordinates, as in perspective-correct mapping.
            const __m256 w = _mm256_div_ps(one, _mm256_load_ps(s_fd.z + i));
            // Subtracting half a texel measures from texel centres: position 10.5 becomes 10.0,
            // which has no fraction and takes texel 10 alone.
            const __m256 ss = _mm256_sub_ps(
                _mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(s_fd.u + i), w), size), half);
            const __m256 tt = _mm256_sub_ps(
                _mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(s_fd.v + i), w), size), half);
            // Floor is needed here, since truncation would round negative positions the wrong way.
            // Position 0 becomes -0.5, floors to -1 with fraction 0.5, and the mask of 63 wraps -1
            // to column 63.
            const __m256 fs = _mm256_floor_ps(ss), ft = _mm256_floor_ps(tt);
            const __m256 fu = _mm256_sub_ps(ss, fs), fv = _mm256_sub_ps(tt, ft);
            const __m256 fu1 = _mm256_sub_ps(one, fu), fv1 = _mm256_sub_ps(one, fv);
            const __m256i x0 = _mm256_cvttps_epi32(fs), y0 = _mm256_cvttps_epi32(ft);
            const __m256i c0 = _mm256_and_si256(x0, mask);
            const __m256i c1 = _mm256_and_si256(_mm256_add_epi32(x0, _mm256_set1_epi32(1)), mask);
            // Shifting by 6 multiplies the row by the texture width of 64, so row plus column is
            // the index into tex.
            const __m256i r0 = _mm256_slli_epi32(_mm256_and_si256(y0, mask), 6);
            const __m256i r1 = _mm256_slli_epi32(
                _mm256_and_si256(_mm256_add_epi32(y0, _mm256_set1_epi32(1)), mask), 6);
            const __m256i t00 = texel8(s_fd.tex, _mm256_add_epi32(r0, c0));
            const __m256i t10 = texel8(s_fd.tex, _mm256_add_epi32(r0, c1));
            const __m256i t01 = texel8(s_fd.tex, _mm256_add_epi32(r1, c0));
            const __m256i t11 = texel8(s_fd.tex, _mm256_add_epi32(r1, c1));
            __m256i out = _mm256_setzero_si256();
            // Blends one byte channel per pass. The weights of each pair sum to one, so a result
            // stays within a byte and can be ORed into place without spilling into its neighbour.
            for (int sh = 0; sh < 32; sh += 8) {
                const __m256 top = _mm256_add_ps(_mm256_mul_ps(byte_f(t11, sh), fu),
                                                 _mm256_mul_ps(byte_f(t01, sh), fu1));
                const __m256 bot = _mm256_add_ps(_mm256_mul_ps(byte_f(t10, sh), fu),
                                                 _mm256_mul_ps(byte_f(t00, sh), fu1));
                const __m256i c = _mm256_cvttps_epi32(
                    _mm256_add_ps(_mm256_mul_ps(top, fv), _mm256_mul_ps(bot, fv1)));
                out = _mm256_or_si256(out, _mm256_slli_epi32(c, sh));
            }
            _mm256_store_si256(reinterpret_cast<__m256i*>(s_fd.col + i), out);
            sink += static_cast<u64>(_mm256_extract_epi32(out, 0));
        }
    return sink;
}

WIDE u64 floor_point(int reps)
{
    u64 sink = 0;
    const __m256 size = _mm256_set1_ps(64), one = _mm256_set1_ps(1);
    const __m256i mask = _mm256_set1_epi32(63);
    for (int r = 0; r < reps; ++r)
        for (int i = 0; i < 4096; i += 8) {
            const __m256 w = _mm256_div_ps(one, _mm256_load_ps(s_fd.z + i));
            // Takes the one texel that contains the position, without the half-texel shift of the
            // bilinear kernel: 10.9 gives texel 10.
            const __m256i x = _mm256_cvttps_epi32(
                _mm256_floor_ps(_mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(s_fd.u + i), w), size)));
            const __m256i y = _mm256_cvttps_epi32(
                _mm256_floor_ps(_mm256_mul_ps(_mm256_mul_ps(_mm256_load_ps(s_fd.v + i), w), size)));
            const __m256i t =
                texel8(s_fd.tex, _mm256_add_epi32(_mm256_slli_epi32(_mm256_and_si256(y, mask), 6),
                                                  _mm256_and_si256(x, mask)));
            _mm256_store_si256(reinterpret_cast<__m256i*>(s_fd.col + i), t);
            sink += static_cast<u64>(_mm256_extract_epi32(t, 0));
        }
    return sink;
}

WIDE u64 floor_fog(int reps)
{
    u64 sink = 0;
    for (int r = 0; r < reps; ++r)
        for (int i = 0; i < 4096; i += 8) {
            __m256 f = _mm256_mul_ps(_mm256_set1_ps(300.f), _mm256_load_ps(s_fd.z + i));
            // The lower limit of 1 keeps the exponent below from going negative, and the upper one
            // keeps it at 7 or less.
            f = _mm256_min_ps(_mm256_max_ps(f, _mm256_set1_ps(1)), _mm256_set1_ps(255.9999f));
            const __m256i bits = _mm256_castps_si256(f);
            const __m256 e = _mm256_cvtepi32_ps(
                _mm256_sub_epi32(_mm256_srli_epi32(bits, 23), _mm256_set1_epi32(127)));
            const __m256 m = _mm256_castsi256_ps(
                _mm256_or_si256(_mm256_and_si256(bits, _mm256_set1_epi32(0x7FFFFF)),
                                _mm256_set1_epi32(0x3F800000)));
            // Exponent and mantissa together approximate a base-2 logarithm, with 16 table steps
            // per doubling. A z of 0.2 gives f of about 60, which is 1.875 * 2^5, so idx is 16 *
            // (5 + 0.875) = 94.
            const __m256 idx = _mm256_mul_ps(_mm256_set1_ps(16),
                                             _mm256_add_ps(e, _mm256_sub_ps(m, _mm256_set1_ps(1))));
            // Stopping at 126 keeps the second read, at k + 1, inside the 128 entries.
            const __m256i k = _mm256_min_epi32(_mm256_cvttps_epi32(idx), _mm256_set1_epi32(126));
            const __m256 t0 = _mm256_i32gather_ps(s_fd.fog, k, 4);
            const __m256 t1 = _mm256_i32gather_ps(s_fd.fog + 1, k, 4);
            const __m256 fac =
                _mm256_add_ps(t0, _mm256_mul_ps(_mm256_sub_ps(idx, _mm256_cvtepi32_ps(k)),
                                                _mm256_sub_ps(t1, t0)));
            const __m256i c = _mm256_load_si256(reinterpret_cast<const __m256i*>(s_fd.col + i));
            __m256i out = _mm256_setzero_si256();
            // Moves the three low channels towards 128 by the fog factor: 28 at factor 0.5 becomes
            // 28 + 50 = 78. The loop ends before bit 24, so the top byte of the result is zero.
            for (int sh = 0; sh < 24; sh += 8) {
                const __m256i ch =
                    _mm256_and_si256(_mm256_srli_epi32(c, sh), _mm256_set1_epi32(255));
                const __m256 d = _mm256_cvtepi32_ps(_mm256_sub_epi32(_mm256_set1_epi32(128), ch));
                const __m256i moved =
                    _mm256_add_epi32(ch, _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(d, fac),
                                                                           _mm256_set1_ps(0.5f))));
                out = _mm256_or_si256(out, _mm256_slli_epi32(moved, sh));
            }
            _mm256_store_si256(reinterpret_cast<__m256i*>(s_fd.col + i), out);
            sink += static_cast<u64>(_mm256_extract_epi32(out, 0));
        }
    return sink;
}

WIDE u64 floor_blend(int reps)
{
    u64 sink = 0;
    const __m256i zero = _mm256_setzero_si256();
    // After unpacking, each pixel is four 16-bit channels with its alpha in the last, at byte 6 or
    // 14. The shuffle copies that byte into all four channels and -1 clears the high bytes. It
    // works within 128-bit halves, hence the repeated pattern.
    const __m256i alpha =
        _mm256_setr_epi8(6, -1, 6, -1, 6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1, 6, -1, 6, -1,
                         6, -1, 6, -1, 14, -1, 14, -1, 14, -1, 14, -1);
    for (int r = 0; r < reps; ++r)
        for (int i = 0; i < 4096; i += 8) {
            const __m256i s = _mm256_load_si256(reinterpret_cast<const __m256i*>(s_fd.col + i));
            const __m256i d = _mm256_load_si256(reinterpret_cast<const __m256i*>(s_fd.dst + i));
            auto half = [&](__m256i s16, __m256i d16) WIDE {
                const __m256i a = _mm256_shuffle_epi8(s16, alpha);
                // Computes s * a + d * (255 - a), where XOR with 255 gives 255 - a for a byte
                // value. The sum is at most 65025, or 65152 after adding 127, so it fits in 16
                // unsigned bits.
                __m256i v = _mm256_add_epi16(
                    _mm256_mullo_epi16(s16, a),
                    _mm256_mullo_epi16(d16, _mm256_xor_si256(a, _mm256_set1_epi16(255))));
                v = _mm256_add_epi16(v, _mm256_set1_epi16(127));
                // The high half of the product with 0x8081, shifted by 7 more, divides by 255. For
                // s 200, d 100 and a 128 the sum is 38300, plus 127 is 38427, and the result is
                // 150.
                return _mm256_srli_epi16(
                    _mm256_mulhi_epu16(v, _mm256_set1_epi16(static_cast<short>(0x8081))), 7);
            };
            // Unpacking and packing both work within 128-bit halves, so packus puts the pixels
            // back in their original order.
            const __m256i lo = half(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
            const __m256i hi = half(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
            const __m256i out = _mm256_packus_epi16(lo, hi);
            _mm256_store_si256(reinterpret_cast<__m256i*>(s_fd.dst + i), out);
            sink += static_cast<u64>(_mm256_extract_epi32(out, 0));
        }
    return sink;
}

// Nanoseconds a pixel of one of the kernels: the best of several timed runs.
double ns_per_pixel(u64 (*kernel)(int))
{
    constexpr int REPS = 64;
    double best_ns = 1e30;
    u64 sink = 0;
    for (int t = 0; t < 15; ++t) {
        const u64 t0 = SDL_GetPerformanceCounter();
        sink += kernel(REPS);
        const double ns = static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1e9 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        // A run covers 64 * 4096 = 262144 pixels, long enough for the counter to resolve. Keeping
        // the lowest of the runs leaves out interruptions.
        best_ns = std::min(best_ns, ns / (REPS * 4096.0));
    }
    // Makes the sum of the kernels' results observable, so the calls can't be optimised away.
    if (sink == 0x123456789) printf(" ");
    return best_ns;
}

struct FloorCosts {
    double depth, bilinear, point, fog, blend;
};

FloorCosts floor_costs()
{
    for (int i = 0; i < 4096; ++i) {
        s_fd.z[i] = 0.2f + 0.0001f * static_cast<f32>(i % 97);
        s_fd.zb[i] = 0.25f;
        // Multiplied by z in advance, because the texel kernels divide it out again.
        s_fd.u[i] = s_fd.z[i] * static_cast<f32>(i % 640) / 37.f;
        s_fd.v[i] = s_fd.z[i] * static_cast<f32>(i / 640) / 23.f;
        s_fd.col[i] = 0x80FFFFFFu ^ static_cast<u32>(i * 2654435761u);
        s_fd.dst[i] = static_cast<u32>(i) * 40503u;
    }
    for (int i = 0; i < 64 * 64; ++i) s_fd.tex[i] = static_cast<u32>(i) * 2654435761u;
    for (int i = 0; i < 128; ++i) s_fd.fog[i] = static_cast<f32>(i) / 160.f;
    // Braced initialisers are evaluated from left to right, so the kernels run in this order. That
    // matters because they share s_fd.col: the two texel kernels fill it, fog rewrites it and
    // blend reads it.
    return {ns_per_pixel(floor_depth), ns_per_pixel(floor_bilinear), ns_per_pixel(floor_point),
            ns_per_pixel(floor_fog), ns_per_pixel(floor_blend)};
}

// Where each frame's time goes on two workers, and its arithmetic floor.
void report_stages(const char* only)
{
    const FloorCosts fc = floor_costs();
    printf("\nper-pixel arithmetic alone (ns a pixel, best of 15 runs in the cache): depth %.3f, "
           "bilinear read %.3f, point read %.3f, table fog %.3f, blend %.3f\n",
           fc.depth, fc.bilinear, fc.point, fc.fog, fc.blend);
    static const char* const LISTS[3] = {"opaque", "punch-through", "translucent"};
    for (const FrameKind& f : FRAMES) {
        if (only && strcmp(only, f.name) != 0) continue;
        f.build();
        use_threads(2);
        // Draws once before counting is switched on, so the first frame after the change of
        // workers isn't counted.
        rd_end_frame(s_picture.data(), 640);
        rd_soft_count(true);
        // This result is discarded. The figures reported come from the call after the 20 frames.
        rd_soft_counts();
        constexpr int REPS = 20;
        for (int i = 0; i < REPS; ++i) rd_end_frame(s_picture.data(), 640);
        const RdSoftStats st = rd_soft_counts();
        rd_soft_count(false);
        // Falls back to 1 so that an empty count doesn't divide by zero.
        const double frames = static_cast<double>(st.frames ? st.frames : 1);
        auto per = [&](int i) { return static_cast<double>(st.n[i]) / frames; };
        printf("\n%s on %d workers, a frame (times summed over the workers):\n", f.name,
               rd_soft_workers());
        double total = 0;
        // The total is needed before the first row, since each row prints its share of it. The
        // times are sums over both workers, so they can exceed the elapsed time.
        for (int i = 0; i < RD_STAGES; ++i) total += st.ms[i] / frames;
        for (int i = 0; i < RD_STAGES; ++i)
            printf("  %-14s %8.3f ms %5.1f %%\n", rd_soft_stage_name(i), st.ms[i] / frames,
                   100.0 * st.ms[i] / frames / total);
        printf("  %-14s %8.3f ms\n", "all stages", total);
        printf("  triangles %.0f set up, %.0f with rows to draw, %.0f triangle-band pairs\n",
               per(RD_N_TRIS), per(RD_N_LIVE), per(RD_N_ITEMS));
        double depth_px = 0;
        // Adding l to the first counter of a group relies on the three lists having consecutive
        // counters, in the order of LISTS.
        for (int l = 0; l < 3; ++l) {
            printf("  %-13s rows %8.0f  covered %9.0f  passed depth %9.0f  shaded %9.0f  "
                   "written %9.0f\n",
                   LISTS[l], per(RD_N_ROWS + l), per(RD_N_COVERED + l), per(RD_N_DEPTH + l),
                   per(RD_N_SHADED + l), per(RD_N_WRITTEN + l));
            // Adds up covered pixels over the three lists, as each is charged one depth test in
            // the reference figure.
            depth_px += per(RD_N_COVERED + l);
        }
        printf("  texels: %.0f pixels filtered, %.0f point reads; %.0f pixels fogged; %.0f "
               "blends\n",
               per(RD_N_BILINEAR), per(RD_N_POINT), per(RD_N_FOG), per(RD_N_BLEND));
        printf("  resolve: %.0f pixels (%.0f fragments) in submission order, %.0f pixels (%.0f "
               "fragments) sorted; %.0f bands drawn in depth order\n",
               per(RD_N_INORDER_PIX), per(RD_N_INORDER_FRAGS), per(RD_N_SORTED_PIX),
               per(RD_N_SORTED_FRAGS), per(RD_N_ORDERED_BANDS));
        // A reference figure: every covered pixel's depth test, every shaded pixel's texel
        // reads and fog, every blend, timed in this benchmark's own kernels, on two workers.
        const double ns = depth_px * fc.depth + per(RD_N_BILINEAR) * fc.bilinear +
                          per(RD_N_POINT) * fc.point + per(RD_N_FOG) * fc.fog +
                          per(RD_N_BLEND) * fc.blend;
        // Converts nanoseconds to milliseconds. Only the leading figure is halved for two workers:
        // parts of 2, 3, 0.5 and 2.5 ms on one worker print as 4 ms.
        printf(
            "  reference: %.3f ms a frame on 2 workers (depth %.3f, texels %.3f, fog %.3f, blend "
            "%.3f ms on one)\n",
            ns * 1e-6 / 2, depth_px * fc.depth * 1e-6,
            (per(RD_N_BILINEAR) * fc.bilinear + per(RD_N_POINT) * fc.point) * 1e-6,
            per(RD_N_FOG) * fc.fog * 1e-6, per(RD_N_BLEND) * fc.blend * 1e-6);
    }
    fflush(stdout);
}

} // namespace

// threads 0 stands for all cores.
BENCHMARK(bench_frame)
    ->ArgsProduct({{0, 1, 2}, {1, 2, 0}})
    ->ArgNames({"frame", "threads"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    textures();
    // This mode returns before Google Benchmark is initialised, so the process does little besides
    // drawing. Workers and frames default to 1, and a name that matches no frame draws nothing.
    if (argc > 1 && strncmp(argv[1], "--draw=", 7) == 0) {
        for (const FrameKind& f : FRAMES)
            if (strcmp(f.name, argv[1] + 7) == 0) {
                f.build();
                use_threads(argc > 2 ? atoi(argv[2]) : 1);
                if (argc > 4) rd_soft_path(atoi(argv[4]));
                const int frames = argc > 3 ? atoi(argv[3]) : 1;
                for (int i = 0; i < frames; ++i) rd_end_frame(s_picture.data(), 640);
            }
        rd_soft_stop();
        return 0;
    }
    int rounds = 0;
    const char* baseline = nullptr;
    bool stages = false, filter = false;
    // Arguments that aren't this program's own are moved down in place. kept never passes i, so
    // nothing unread is overwritten: "fight --rounds=5 --stages" leaves just the program name and
    // "fight".
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, atoi(argv[i] + 9));
        else if (strncmp(argv[i], "--baseline=", 11) == 0)
            baseline = argv[i] + 11;
        else if (strcmp(argv[i], "--stages") == 0)
            stages = true;
        else if (strncmp(argv[i], "--path=", 7) == 0)
            rd_soft_path(s_path = std::max(0, atoi(argv[i] + 7)));
        else {
            // Noted here because Initialize removes its own flags from argv, after which the
            // filter could no longer be seen.
            filter = filter || strncmp(argv[i], "--benchmark_filter", 18) == 0;
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    setenv("ZELT_RDTHREADS", "1", 1);
    benchmark::Initialize(&argc, argv);
    if (filter || (!rounds && !baseline && !stages)) benchmark::RunSpecifiedBenchmarks();
    // Read only after both passes have taken out their flags, so the first argument left is the
    // frame name. A null pointer means all frames.
    const char* only = argc > 1 ? argv[1] : nullptr;
    // A baseline without --rounds gets one round. With --stages alone the plain table is skipped,
    // unless a filter was given too.
    if (rounds || baseline)
        report_rounds(only, rounds ? rounds : 1, baseline);
    else if (!stages || filter) {
        Figures once;
        round_here(only, once, true);
    }
    if (stages) report_stages(only);
    rd_soft_stop();
    benchmark::Shutdown();
    return 0;
}
