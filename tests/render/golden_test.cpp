// Golden pictures: small hand-built frames, each pinning a group of drawing rules, compared
// pixel for pixel with the reviewed pictures in golden/ (binary PPM). ZELT_GOLDEN_WRITE=1
// rewrites them from the current renderer, and the run fails so that it is reviewed.
#include "graphics/rd_soft_raster.h"
#include "tests/render/golden_frames.h"
#include "tests/support/test_util.h"

#include <cstdio>
#include <string>

namespace {

constexpr int GW = 128, GH = 96; // the top-left corner of the picture is compared

std::string golden_path(const char* name)
{
    const std::string dir = test_source_dir(__FILE__);
    return dir + "/golden/" + name + ".ppm";
}

std::string to_ppm(const Picture& p)
{
    std::string out = "P6\n" + std::to_string(GW) + " " + std::to_string(GH) + "\n255\n";
    for (int y = 0; y < GH; ++y)
        for (int x = 0; x < GW; ++x) {
            const u32 c = p.at(x, y);
            out += static_cast<char>(c >> 16);
            out += static_cast<char>(c >> 8);
            out += static_cast<char>(c);
        }
    return out;
}

constexpr const char* PATHS[3] = {"per-pixel path", "eight-pixel path",
                                  "eight-pixel path built for AVX-512VL"};

class Golden : public RenderTest {
  protected:
    // The frame (built by build) drawn on the plain per-pixel path and on each eight-pixel
    // build the processor has, each compared with the golden picture.
    void check(const char* name, void (*build)())
    {
        for (int path = 0; path <= rdsoft::span_path_max(); ++path) {
            rdsoft::set_span_path(path);
            fresh(1);
            build();
            check_one(name, path);
        }
        rdsoft::set_wide_spans(true);
    }
    void check_one(const char* name, int kind)
    {
        SCOPED_TRACE(PATHS[kind]);
        const std::string got = to_ppm(draw());
        const std::string path = golden_path(name);
        if (const char* w = getenv("ZELT_GOLDEN_WRITE"); w && w[0] == '1') {
            write_file(path, got);
            // A run that writes its references proves nothing: review them, run again.
            FAIL() << "rewrote " << path << "; review it and run again without ZELT_GOLDEN_WRITE";
        }
        FILE* f = fopen(path.c_str(), "rb");
        ASSERT_TRUE(f) << "missing golden picture " << path;
        fclose(f);
        const std::string want = read_file(path);
        ASSERT_EQ(want.size(), got.size()) << name;
        int bad = 0, first = -1;
        for (size_t i = 0; i < want.size(); ++i)
            if (want[i] != got[i]) {
                if (first < 0) first = static_cast<int>(i);
                ++bad;
            }
        EXPECT_EQ(bad, 0) << name << ": first difference at byte " << first;
    }
};

TEST_F(Golden, EdgesAndCorners)
{
    check("edges", golden::edges);
}

TEST_F(Golden, BlendFactors)
{
    check("blend", golden::blend);
}

TEST_F(Golden, AddressModesAndFilters)
{
    check("address", golden::address);
}

TEST_F(Golden, TexelFormatsShadingAndPalettes)
{
    check("formats", golden::formats);
}

TEST_F(Golden, FogPunchThroughAndStacks)
{
    check("fog_punch_stack", golden::fog_punch_stack);
}

} // namespace
