// libFuzzer target: ADX headers and streams through the player. Its seeds are 4-bit ADX
// streams from the tests' builder (mono and stereo, with and without a loop) and, when
// ffmpeg is installed, one from ffmpeg's ADX encoder.
#include "tests/fixtures/game_files.h"
#include "tests/sndlib/fuzz/fuzz_entries.h"
#include "tests/support/fuzz_seeds.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_adx(data, size);
    return 0;
}

namespace {
// 0.1 s of a sine through ffmpeg's encoder; empty without ffmpeg.
std::string ffmpeg_adx()
{
    char dir[] = "/tmp/zelt_adx_seed_XXXXXX";
    if (!mkdtemp(dir)) return {};
    const std::string path = std::string(dir) + "/tone.adx";
    const std::string cmd = "ffmpeg -hide_banner -loglevel error -f lavfi -i "
                            "sine=frequency=440:sample_rate=22050:duration=0.1 -c:a adpcm_adx '" +
                            path + "' >/dev/null 2>&1";
    std::string out;
    if (system(cmd.c_str()) == 0) {
        if (FILE* f = fopen(path.c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
            fclose(f);
        }
    }
    unlink(path.c_str());
    rmdir(dir);
    return out;
}
} // namespace

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::string> seeds;
    AdxOpts opts[4];
    opts[0].channels = 1;
    opts[0].frames = 20;
    opts[1].frames = 48;
    opts[2].channels = 1;
    opts[2].rate = 22050;
    opts[2].loop = true;
    opts[2].loop_start = 320;
    opts[3].loop = true;
    opts[3].loop_start = 64;
    opts[3].loop_end = 1024;
    for (u32 i = 0; i < 4; ++i) {
        opts[i].seed = i + 1;
        std::vector<u8> f = build_adx(opts[i]);
        seeds.emplace_back(f.begin(), f.end());
    }
    if (std::string f = ffmpeg_adx(); !f.empty()) seeds.push_back(f);
    return seeds;
}
