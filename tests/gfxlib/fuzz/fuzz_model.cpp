// libFuzzer target: fuzz_model. Its seeds are models made by the tests' model builder: plain
// strips, shared vertices, lit and textured groups, several groups, and the model files'
// models.
#include "tests/fixtures/game_files.h"
#include "tests/fixtures/model_builder.h"
#include "tests/gfxlib/fuzz/fuzz_entries.h"
#include "tests/support/fuzz_seeds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz_model(data, size);
}

namespace {
std::string bytes(const std::vector<u32>& words)
{
    return std::string(reinterpret_cast<const char*>(words.data()), words.size() * 4);
}

const std::vector<ModelVtx> QUAD = {{0, 0, -10, 0, 0, 1, 0, 0},
                                    {2, 0, -10, 0, 0, 1, 1, 0},
                                    {0, 2, -10, 0, 0, 1, 0, 1},
                                    {2, 2, -20, 0, 0, 1, 1, 1}};
} // namespace

std::vector<std::string> fuzz_seeds()
{
    std::vector<std::string> seeds;
    {
        ModelBuilder b;
        b.group().strip(0x40, QUAD);
        seeds.push_back(bytes(b.finish()));
    }
    {
        ModelBuilder b;
        b.group().strip_header(0x40, 3);
        size_t v0 = b.vertex(QUAD[0]);
        size_t v1 = b.vertex(QUAD[1]);
        b.vertex(QUAD[2]);
        b.strip_header(0x40, 3);
        b.ref(v1);
        b.ref(v0);
        b.vertex(QUAD[3]);
        seeds.push_back(bytes(b.finish()));
    }
    {
        // Lit, then textured and translucent, then near-plane clipped.
        ModelBuilder b(0, 0);
        b.group(0x20, 0).ambient(0.5f).material(1, 1, 0.5f, 0.25f).strip(0x40, QUAD);
        b.group(0x28, -1, 1, 1, -10, 50).texture(0).tsp(0x20800000).strip(0x40, QUAD);
        b.group().strip(
            0x40, {{0, 0, -10, 0, 0, 1, 0, 0}, {4, 0, 5, 0, 0, 1, 1, 0}, {0, 4, 5, 0, 0, 1, 0, 1}});
        seeds.push_back(bytes(b.finish()));
    }
    PolOpts opts;
    for (u32 k = 0; k < 2; ++k) seeds.push_back(bytes(pol_model_words(opts, k)));
    return seeds;
}
