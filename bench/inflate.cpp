// Inflate throughput against zlib on the same streams, the assembly of "tavok.bin" from a zip
// against `unzip -p` of the same archive, and ROM reads of 64 KiB blocks through the cache.
// The ROM data is the assembled image in $ZELT_ROM when there is one, else synthetic data of
// the same kinds (code, pixels, tables, sound, fill).
#include "vazir/vazir_rom.h"
#include "vazir/vazir_zip.h"
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Times vazir_inflate and zlib on the same raw deflate streams, then block reads through
// vazir_rom_read and the building of an image from a zip. The input data, the compressed streams
// and the temporary folder are function statics: each is built on first use, outside the timed
// loops, and shared from then on. The benchmarks label their runs, Summary stores each rate under
// its label, and its print method finds the pairs again by rebuilding the same text. main runs the
// registered benchmarks first, then prints the ratios, then times the assembly.
u32 s_rng = 0x12345678;
u32 rnd()
{
    // A xorshift step on s_rng. The state must never be zero, because zero maps to itself and the
    // sequence would stick there. The fixed seed gives the same synthetic data on each run of a
    // build.
    s_rng ^= s_rng << 13;
    s_rng ^= s_rng >> 17;
    s_rng ^= s_rng << 5;
    return s_rng;
}

// Cartridge-like bytes: runs of program code, 16-bit pixels, record tables, sound, fill.
std::string synthetic_rom(size_t size)
{
    std::string s;
    // A run is started only below size and adds at most 0x10000 bytes, so this reservation covers
    // the overshoot and the string never reallocates.
    s.reserve(size + 0x10000);
    u16 ops[64];
    for (u16& o : ops) o = static_cast<u16>(rnd());
    while (s.size() < size) {
        // Run lengths are 4, 8, 16, 32 or 64 KiB, all multiples of 16, so the two-byte and 16-byte
        // writers below end exactly at end.
        size_t n = 0x1000u << (rnd() % 5);
        size_t end = s.size() + n;
        switch (rnd() % 6) {
        case 0: // code: a small vocabulary of opcodes with register fields
        case 1:
            while (s.size() < end) {
                // The XOR touches bits 4 to 7 alone, so 64 opcodes give at most 1024 distinct
                // words, which deflate can find again.
                u16 w = ops[rnd() % 64] ^ static_cast<u16>((rnd() % 16) << 4);
                s += static_cast<char>(w);
                s += static_cast<char>(w >> 8);
            }
            break;
        case 2: { // pixels: smooth gradients with a little noise
            u32 c = rnd();
            while (s.size() < end) {
                // The arithmetic is unsigned: a draw of 0 wraps to -2 modulo 2^32, so the low part
                // still steps by -2 to 2. The second term adds 0, 32 or 64, which moves the field
                // that starts at bit 5.
                c += (rnd() % 5) - 2 + ((rnd() % 3) << 5);
                u16 p = static_cast<u16>(c);
                s += static_cast<char>(p);
                s += static_cast<char>(p >> 8);
            }
            break;
        }
        case 3: { // tables of 16-byte records
            u32 id = rnd() % 1000;
            while (s.size() < end) {
                char rec[16] = {};
                memcpy(rec, &id, 4);
                rec[4] = static_cast<char>(rnd() % 4);
                rec[8] = static_cast<char>(0x0C);
                // The pointer advances 64 bytes with each id, so neighbouring records differ in
                // few bytes: id 5 gives 0x0C100140.
                u32 ptr = 0x0C100000 + id * 64;
                memcpy(rec + 12, &ptr, 4);
                s.append(rec, 16);
                id++;
            }
            break;
        }
        case 4: // sound: packed samples, barely compressible
            while (s.size() < end) s += static_cast<char>(rnd() >> 24);
            break;
        default: // fill
            s.append(n, rnd() % 2 ? '\xFF' : '\0');
            break;
        }
    }
    // Cuts off the part of the last run that went past the requested size.
    s.resize(size);
    return s;
}

std::string read_whole(const std::string& path, size_t limit)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return "";
    // The buffer starts at the full limit and is then cut to what was read, so a shorter file
    // gives a shorter string. A file that can't be opened gives an empty one.
    std::string s(limit, '\0');
    f.read(s.data(), static_cast<std::streamsize>(limit));
    s.resize(static_cast<size_t>(f.gcount()));
    return s;
}

// The data to deflate: a slice of the user's image, or synthetic.
const std::string& rom_data()
{
    static std::string s_data = [] {
        const char* folder = getenv("ZELT_ROM");
        std::string real;
        if (folder) real = read_whole(std::string(folder) + "/tavok.bin", 32u << 20);
        // The read stops at 32 MiB, so this accepts an image of that size or larger. A missing or
        // shorter file falls through to the synthetic data.
        if (real.size() == (32u << 20)) {
            printf("ROM data: the first 32 MiB of %s/tavok.bin\n", folder);
            return real;
        }
        printf("ROM data: 32 MiB of synthetic cartridge-like bytes\n");
        return synthetic_rom(32u << 20);
    }();
    return s_data;
}

// English text: the licences and documentation the system carries.
const std::string& text_data()
{
    static std::string s_text = [] {
        std::string s;
        std::error_code ec;
        for (const char* root : {"/usr/share/common-licenses", "/usr/share/doc"}) {
            // The size test comes before each file and a file adds at most 1 MiB, so the corpus
            // stays under 9 MiB. With the error code passed in, a missing root yields the end
            // iterator and is passed over instead of throwing.
            for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
                 it != std::filesystem::recursive_directory_iterator() && s.size() < (8u << 20);
                 it.increment(ec)) {
                if (ec || !it->is_regular_file(ec)) continue;
                std::string name = it->path().filename().string();
                // These formats are already compressed and would dilute the text with bytes that
                // deflate can hardly shrink.
                if (name.ends_with(".gz") || name.ends_with(".png") || name.ends_with(".pdf"))
                    continue;
                s += read_whole(it->path().string(), 1u << 20);
            }
        }
        printf("text corpus: %zu bytes\n", s.size());
        return s;
    }();
    return s_text;
}

std::string deflate_raw(const std::string& in, int level)
{
    z_stream z{};
    // Negative window bits select raw deflate with a 32 KiB window and no zlib header or checksum.
    // zlib_inflate must pass the same -15 to read it.
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case length, so the single Z_FINISH call below has room to
    // write the whole stream.
    std::string out(deflateBound(&z, in.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Raw deflate doesn't record its output length, so the unpacked size travels with the bytes and
// sizes the output buffer.
struct Stream {
    std::string packed;
    size_t size;
};

const Stream& stream(int data, int level)
{
    static std::map<int, Stream> s_streams;
    // Levels stay below 16, so the keys can't collide: text at level 6 is 1 * 16 + 6 = 22.
    // References into a std::map survive later insertions, so a returned Stream stays valid.
    int key = data * 16 + level;
    auto it = s_streams.find(key);
    if (it != s_streams.end()) return it->second;
    const std::string& in = data ? text_data() : rom_data();
    return s_streams[key] = {deflate_raw(in, level), in.size()};
}

void zlib_inflate(const Stream& s, u8* out)
{
    z_stream z{};
    inflateInit2(&z, -15);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.packed.data()));
    z.avail_in = static_cast<uInt>(s.packed.size());
    z.next_out = out;
    z.avail_out = static_cast<uInt>(s.size);
    // The output space is exactly s.size, so the whole stream must end within this one call.
    // Setting up and freeing the zlib state is part of the measured time.
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) abort();
    inflateEnd(&z);
}

// data 0: ROM, 1: text; which 0: ours, 1: zlib.
void BM_Inflate(benchmark::State& state)
{
    int data = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
    bool ours = state.range(2) == 0;
    // Fetching the stream here keeps deflate, and the loading of the corpus, out of the timed
    // loop.
    const Stream& s = stream(data, level);
    std::vector<u8> out(s.size);
    for (auto _ : state) {
        if (ours) {
            // A returned length other than the expected one aborts, so no rate is reported for a
            // failed decode.
            if (vazir_inflate(s.packed.data(), s.packed.size(), out.data(), s.size) !=
                static_cast<long>(s.size))
                abort();
        } else {
            zlib_inflate(s, out.data());
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Counts unpacked bytes, so rates at different levels compare although the packed sizes
    // differ.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.size));
    // Summary::print rebuilds this text as its lookup key, for example "rom level 6 ours". Change
    // both together or the row disappears.
    state.SetLabel(std::string(data ? "text" : "rom") + " level " + std::to_string(level) +
                   (ours ? " ours" : " zlib"));
}
BENCHMARK(BM_Inflate)->ArgsProduct({{0, 1}, {1, 6, 9}, {0, 1}})->Unit(benchmark::kMillisecond);

// A folder with the whole set, zipped at the default level (made once).
struct SetFolder {
    std::string root, data;
    SetFolder()
    {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a string literal.
        char tmpl[] = "/tmp/zelt-bench-XXXXXX";
        root = mkdtemp(tmpl);
        data = root + "/data";
        std::string src = root + "/src";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(src);
        // Changing into src first lets zip store bare file names without a folder prefix.
        std::string cmd = "cd " + src + " && zip -q " + data + "/tavok.zip";
        const std::string& rom = rom_data();
        size_t at = 0;
        for (const VazirRomFile& f : vazir_rom_files) {
            std::string body(f.size, '\0');
            // Fills the file from rom, with at carried on from one file to the next. If at is 1
            // MiB before the end and 4 MiB are needed, it copies 1 MiB, wraps to 0 and copies the
            // other 3.
            for (size_t i = 0; i < f.size;) {
                size_t n = std::min(rom.size() - at, static_cast<size_t>(f.size) - i);
                memcpy(body.data() + i, rom.data() + at, n);
                i += n;
                at = (at + n) % rom.size();
            }
            // The temporary stream closes at the end of the statement, so the contents are on file
            // before zip runs.
            std::ofstream(src + "/" + f.name, std::ios::binary) << body;
            cmd += std::string(" ") + f.name;
        }
        printf("zipping the set...\n");
        if (system(cmd.c_str()) != 0) abort();
    }
    ~SetFolder() { std::filesystem::remove_all(root); }
};

SetFolder& set_folder()
{
    static SetFolder s_set;
    return s_set;
}

double seconds_since(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

void report_assembly()
{
    SetFolder& set = set_folder();
    std::string image = set.data + "/tavok.bin";
    std::string unzip = "unzip -p " + set.data + "/tavok.zip > /dev/null";
    double ours = 1e9, theirs = 1e9;
    for (int run = 0; run < 3; ++run) {
        // Removes the image a previous open may have left, so that the timed open has to build it
        // from the zip again.
        unlink(image.c_str());
        auto t0 = Clock::now();
        if (!vazir_rom_open(set.data.c_str())) abort();
        // Keeps the quickest of three runs, which is the least disturbed by other load. Closing
        // the ROM falls outside the timed stretch.
        ours = std::min(ours, seconds_since(t0));
        vazir_rom_close();
        t0 = Clock::now();
        if (system(unzip.c_str()) != 0) abort();
        theirs = std::min(theirs, seconds_since(t0));
    }
    printf("assembling tavok.bin from tavok.zip: %.3f s; unzip -p to /dev/null: %.3f s; "
           "ratio %.2f (target 1.2 or less)\n",
           ours, theirs, ours / theirs);
}

void BM_RomRead(benchmark::State& state)
{
    bool cached = state.range(0) != 0;
    SetFolder& set = set_folder();
    // The cache size is set before the open and put back after the close, so the small cache
    // doesn't carry over to report_assembly.
    vazir_rom_cache_bytes = cached ? VAZIR_ROM_SIZE : 4 * VAZIR_ROM_BLOCK;
    if (!vazir_rom_open(set.data.c_str())) abort();
    std::vector<u8> buf(VAZIR_ROM_BLOCK);
    // Reads each block once beforehand, so the timed loop finds the blocks already in the cache.
    if (cached)
        for (u32 b = 0; b < VAZIR_ROM_BLOCKS; ++b)
            vazir_rom_read(b * VAZIR_ROM_BLOCK, buf.data(), VAZIR_ROM_BLOCK);
    u32 block = 0;
    for (auto _ : state) {
        vazir_rom_read(block * VAZIR_ROM_BLOCK, buf.data(), VAZIR_ROM_BLOCK);
        benchmark::DoNotOptimize(buf.data());
        // Steps through the blocks out of order. As 37 is prime, the walk reaches every block
        // before repeating unless the block count is a multiple of 37.
        block = (block + 37) % VAZIR_ROM_BLOCKS;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * VAZIR_ROM_BLOCK));
    state.SetLabel(cached ? "cached" : "uncached (4-block cache, from the page cache)");
    vazir_rom_close();
    vazir_rom_cache_bytes = VAZIR_ROM_SIZE;
}
BENCHMARK(BM_RomRead)->Arg(1)->Arg(0);

// Collects each run's rate to print ours against zlib at the end.
class Summary : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            auto it = r.counters.find("bytes_per_second");
            // Runs without a byte rate are left out, and a repeated label keeps its last rate.
            // Dividing by 1e6 gives decimal megabytes.
            if (it != r.counters.end()) m_rates[r.report_label] = it->second.value / 1e6;
        }
    }
    void print() const
    {
        printf("\ninflate throughput (MB/s of output):\n");
        for (const char* data : {"rom", "text"})
            for (int level : {1, 6, 9}) {
                std::string key = std::string(data) + " level " + std::to_string(level);
                auto o = m_rates.find(key + " ours"), z = m_rates.find(key + " zlib");
                // A filter may have left out one side of the pair, and then there is no ratio to
                // print.
                if (o == m_rates.end() || z == m_rates.end()) continue;
                printf("  %-14s ours %7.1f  zlib %7.1f  ratio %.2f\n", key.c_str(), o->second,
                       z->second, o->second / z->second);
            }
        // These strings must match the labels set in BM_RomRead letter for letter.
        for (const char* label : {"cached", "uncached (4-block cache, from the page cache)"}) {
            auto it = m_rates.find(label);
            if (it != m_rates.end())
                printf("vazir_rom_read 64 KiB %s: %.1f MB/s\n", label, it->second);
        }
    }

  private:
    std::map<std::string, double> m_rates;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    summary.print();
    report_assembly();
    return 0;
}
