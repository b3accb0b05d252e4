// The software renderer's frame: worker counts, the frame dump, the frame log and the pool's
// life across board stops.
#include "tests/render/render_util.h"
#include "tests/support/test_util.h"

#include <SDL3/SDL.h>
#include <dirent.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// Records frames with the shared render helpers, draws them with the software renderer and checks
// what surrounds the pixels: worker counts, thread life, the dump file and the text log. A test
// first records triangles and settings, then calls draw(), which can be repeated on the same
// record. Worker count, quality and the ZELT_ variables steer the drawing from outside the record.
// Current folder, environment and CPU mask belong to the process or thread, so the tests that
// narrow or redirect them work in a strict order.
class Frame : public RenderTest {};

// The debug files go to the current folder: a fresh one for the test.
struct InTempDir {
    // The destructor's body runs before the members are destroyed, so the process has left this
    // folder by the time dir goes.
    TempDir dir;
    std::string old;
    InTempDir()
    {
        char buf[4096];
        old = getcwd(buf, sizeof buf) ? buf : ".";
        // EXPECT, not ASSERT: gtest's fatal assertions return from the function and so cannot be
        // used in a constructor or destructor.
        EXPECT_EQ(chdir(dir.path().c_str()), 0);
    }
    ~InTempDir() { EXPECT_EQ(chdir(old.c_str()), 0); }
};

bool file_exists(const char* name)
{
    return access(name, F_OK) == 0;
}

// Room for a 64 x 64 texture with its smaller levels: 4096 + 1024 + 256 + 64 + 16 + 4 + 1 = 5461
// texels. Static, so the texels outlive busy_frame, whose callers draw after it returns.
u16 s_tex16[64 * 64 * 2];
u8 s_tex8[32 * 32];

// A busy frame: textured, filtered, mip-mapped, fogged triangles in all three lists.
void busy_frame()
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-40.f, 400.f), z(0.05f, 2.f), uv(-1.f, 2.f);
    for (size_t i = 0; i < sizeof s_tex16 / 2; ++i) s_tex16[i] = static_cast<u16>(rng());
    for (u8& t : s_tex8) t = static_cast<u8>(rng());
    for (int i = 0; i < 1024; ++i) rd_palette[i] = rng();
    const u32 t16 = put_texture(0, 64, 64, 2, s_tex16, 6);
    const u32 t8 = put_texture(1, 32, 32, 6, s_tex8);
    f32 fog[128];
    for (int i = 0; i < 128; ++i) fog[i] = i / 127.f;
    rd_fog_table(fog);
    rd_fog_color(0xFF406080);
    rd_fog_density(0x8004);
    RdVertex bg[3] = {vtx(0, 0, 0xFF102030, 0.01f), vtx(640, 0, 0xFF801020, 0.01f),
                      vtx(0, 480, 0xFF203080, 0.02f)};
    rd_background_plane(bg);
    for (int i = 0; i < 150; ++i) {
        // i picks the mix: i % 3 the list, i % 4 the texture, i % 2 the filter and the primitive.
        // For example i = 5 is a translucent, filtered quad with the 8-bit texture.
        RdState s = i % 3 == 2
                        ? trans_state(static_cast<int>(rng() % 8), static_cast<int>(rng() % 8))
                        : opaque_state();
        if (i % 3 == 1) s.list = 1;
        s.depth_cmp = static_cast<u8>(i % 3 == 0 ? 6 : 7);
        s.texture = i % 4 == 0 ? 0 : (i % 4 == 1 ? t8 : t16);
        s.palette_base = static_cast<u16>((rng() % 4) * 256);
        s.filter = i % 2;
        s.shading = static_cast<u8>(rng() % 4);
        s.uv_mode = static_cast<u8>(rng() % 16);
        s.fog = static_cast<u8>(rng() % 4);
        s.offset = static_cast<u8>(rng() % 2);
        s.flat = i % 7 == 0;
        RdVertex v[4];
        // The compiler chooses the order in which the arguments call rng, so another build may
        // give another frame. Compare only pictures drawn from the same recorded frame.
        for (RdVertex& x : v)
            x = vtx(pos(rng), pos(rng) * 0.75f, static_cast<u32>(rng()), z(rng), uv(rng), uv(rng),
                    static_cast<u32>(rng()));
        if (i % 2)
            rd_quad(s, v);
        else
            rd_strip(s, v, 4);
    }
}

TEST_F(Frame, OneWorkerDrawsWhatEightDraw)
{
    // Recorded once and redrawn throughout, so within each comparison only the worker count
    // differs.
    busy_frame();
    Picture one = draw();
    set_threads(8);
    Picture eight = draw();
    EXPECT_EQ(rd_soft_workers(), 8);
    EXPECT_EQ(one.px, eight.px);
    for (const char* q : {"half", "fast", "nosort"}) {
        rd_quality(q);
        set_threads(1);
        Picture a = draw();
        set_threads(5);
        EXPECT_EQ(a.px, draw().px) << q;
    }
}

TEST_F(Frame, WorkerCountIsCapped)
{
    set_threads(64);
    draw();
    EXPECT_EQ(rd_soft_workers(), 32);
    set_threads(0);
    draw();
    EXPECT_EQ(rd_soft_workers(), 1);
}

// A process held to two CPUs (taskset, a container's limit) starts two workers, not one per
// CPU of the machine: the pool is sized when the first frame after a stop is drawn.
TEST_F(Frame, WithoutACountTheWorkersFollowTheCpusTheProcessMayUse)
{
    cpu_set_t old;
    ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
    if (CPU_COUNT(&old) < 2) GTEST_SKIP() << "one CPU here";
    cpu_set_t two;
    CPU_ZERO(&two);
    // Takes the first two CPUs of the current mask rather than 0 and 1, which the process may not
    // be allowed to use: a mask of 3, 5 and 7 gives 3 and 5.
    for (int c = 0, got = 0; c < CPU_SETSIZE && got < 2; ++c)
        if (CPU_ISSET(c, &old)) CPU_SET(c, &two), ++got;
    ASSERT_EQ(sched_setaffinity(0, sizeof two, &two), 0);
    const int held = rd_soft_default_workers();
    // The variable would set the count itself, and a pool already running would keep its size, so
    // both go before the draw.
    unsetenv("ZELT_RDTHREADS");
    rd_soft_stop();
    draw();
    const int started = rd_soft_workers();
    // The old mask returns before the results are checked; held and started keep what was seen
    // under the narrow one.
    ASSERT_EQ(sched_setaffinity(0, sizeof old, &old), 0);
    EXPECT_EQ(held, 2);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(rd_soft_default_workers(), std::min(CPU_COUNT(&old), SDL_GetNumLogicalCPUCores()));
}

// Linux lists each thread of the process as a numbered folder here; the names starting with a dot
// are "." and "..". Gives 0 if the folder cannot be opened.
int thread_count()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d)) n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

TEST_F(Frame, StoppingJoinsEveryWorker)
{
    const int before = thread_count();
    for (int round = 0; round < 3; ++round) {
        set_threads(6);
        draw();
        // Six workers add only five threads, as the drawing thread counts as one. The three rounds
        // also show that a stopped pool starts again.
        EXPECT_EQ(thread_count(), before + 5);
        rd_soft_stop();
        EXPECT_EQ(thread_count(), before);
    }
}

TEST_F(Frame, EmptyFrameShowsTheBackgroundWithOpaqueAlpha)
{
    background(0x00123456);
    Picture p = draw();
    // ASSERT stops at the first wrong pixel instead of reporting the whole picture.
    for (u32 c : p.px) ASSERT_EQ(c, 0xFF123456u);
}

// A reader of the frame dump, written from the file's layout.
struct Reader {
    std::vector<u8> b;
    size_t at = 0;
    bool ok = true;
    u32 u32_()
    {
        // A short read returns 0, leaves at where it is and clears ok for good, so the test can
        // read on and check ok once at the end.
        if (at + 4 > b.size()) {
            ok = false;
            return 0;
        }
        // Little-endian. The top byte is widened first, since a u8 promotes to int and a value of
        // 128 or more shifted by 24 would not fit.
        u32 v = b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<u32>(b[at + 3]) << 24;
        at += 4;
        return v;
    }
    f32 f32_() { return std::bit_cast<f32>(u32_()); }
    void skip(size_t n)
    {
        ok = ok && at + n <= b.size();
        at += n;
    }
};

TEST_F(Frame, DumpReadsBack)
{
    InTempDir dir;
    // 21 texels: the 4 x 4 level, then 2 x 2, then 1 x 1. Each has its own value, so a misplaced
    // one shows in the dump.
    static u16 tex[4 * 4 + 2 * 2 + 1];
    for (int i = 0; i < 21; ++i) tex[i] = static_cast<u16>(0x1000 + i);
    const u32 t = put_texture(9, 4, 4, 1, tex, 2);
    rd_palette[5] = 0xDEADBEEF;
    rd_fog_color(0xFF010203);
    background(0xFF445566, 0.125f);
    RdState a = opaque_state();
    a.texture = t;
    // Differs from a only in shading, so the dump must hold three states but a single texture.
    RdState b = a;
    b.shading = 3;
    RdState c = trans_state();
    rect(a, 0, 0, 10, 10, 0xFF0000FF);
    rect(b, 0, 0, 10, 10, 0xFF00FF00);
    tri(c, vtx(1, 2, 0x11223344, 0.75f, 0.25f, 0.5f, 0x55667788), vtx(30, 2), vtx(1, 30));
    // Frames 1 and 11 must leave no file: 1 is also the first digit of the listed 10.
    setenv("ZELT_RDSAVE", "3,10", 1);
    for (int i = 1; i <= 11; ++i) draw();
    unsetenv("ZELT_RDSAVE");
    EXPECT_TRUE(file_exists("rdframe_3.bin"));
    EXPECT_TRUE(file_exists("rdframe_10.bin"));
    EXPECT_FALSE(file_exists("rdframe_1.bin"));
    EXPECT_FALSE(file_exists("rdframe_11.bin"));

    const std::string raw = read_file("rdframe_3.bin");
    Reader r{std::vector<u8>(raw.begin(), raw.end())};
    ASSERT_GE(r.b.size(), 4u);
    EXPECT_EQ(std::string(r.b.begin(), r.b.begin() + 4), "RDF1");
    r.at = 4;
    EXPECT_EQ(r.u32_(), 4u);
    EXPECT_EQ(r.u32_(), 0u);
    EXPECT_EQ(r.u32_(), 1u);
    EXPECT_EQ(r.u32_(), 3u);
    // Passes the four opaque triangles, two per rect. Each takes 88 bytes: a 4-byte state word and
    // three vertices of 28 bytes (five floats, two colours).
    r.skip(88 * 4);
    // The translucent triangle: state 2, link 0, sized 1, then its first vertex.
    EXPECT_EQ(r.u32_(), 0x01000002u);
    EXPECT_EQ(r.f32_(), 1.f);
    EXPECT_EQ(r.f32_(), 2.f);
    EXPECT_EQ(r.f32_(), 0.75f);
    EXPECT_EQ(r.f32_(), 0.25f);
    EXPECT_EQ(r.f32_(), 0.5f);
    EXPECT_EQ(r.u32_(), 0x11223344u);
    EXPECT_EQ(r.u32_(), 0x55667788u);
    r.skip(56);
    r.skip(8); // background: x, y
    EXPECT_EQ(r.f32_(), 0.125f);
    r.skip(8);
    EXPECT_EQ(r.u32_(), 0xFF445566u);
    r.skip(4 + 56);
    r.skip(128 * 4);
    EXPECT_EQ(r.u32_(), 0xFF010203u);
    // Passes one word and palette entries 0 to 4 to reach entry 5; the 1018 entries after it
    // complete the 1024.
    r.skip(4 + 5 * 4);
    EXPECT_EQ(r.u32_(), 0xDEADBEEFu);
    r.skip(1018 * 4);
    // States: a and b share texture number 0, c has none.
    const int want_tex[3] = {0, 0, -1};
    for (int s = 0; s < 3; ++s) {
        // A state takes 28 bytes here, and the low byte of its first word is the list.
        const u32 w0 = r.u32_();
        EXPECT_EQ(w0 & 0xFF, s == 2 ? 2u : 0u);
        r.skip(12);
        EXPECT_EQ(r.u32_(), s == 2 ? 0u : t);
        r.skip(4);
        EXPECT_EQ(static_cast<s32>(r.u32_()), want_tex[s]);
    }
    EXPECT_EQ(r.u32_(), 1u);
    EXPECT_EQ(r.u32_(), 4u);
    EXPECT_EQ(r.u32_(), 4u);
    EXPECT_EQ(r.u32_(), 1u);
    EXPECT_EQ(r.u32_(), 2u);
    for (int i = 0; i < 21; ++i) {
        const u32 lo = r.b[r.at], hi = r.b[r.at + 1];
        r.at += 2;
        EXPECT_EQ(lo | hi << 8, 0x1000u + i);
    }
    EXPECT_TRUE(r.ok);
    // Equality shows that nothing follows the last texel and that the skips did not run past the
    // end.
    EXPECT_EQ(r.at, r.b.size());
}

TEST_F(Frame, LogOfTheFirstFrameWithTextureImages)
{
    InTempDir dir;
    static u16 tex[2] = {0xF800, 0x07E0}; // RGB565 red, green
    RdState a = opaque_state();
    a.texture = put_texture(3, 2, 1, 1, tex);
    rect(a, 0, 0, 10, 10, 0xFF0000FF);
    rect(trans_state(), 20, 20, 30, 30, 0x80FFFFFF, 0.25f);
    setenv("ZELT_RDLOG", "1", 1);
    setenv("ZELT_RDTEX", "1", 1);
    setenv("ZELT_RDVTX", "0", 1);
    // The pixel's centre (22.5, 26.5) is 2.5 across and 6.5 down in the translucent rect, below
    // its diagonal, so the log must name the second triangle, tri 1.
    setenv("ZELT_RDPIX", "22,26", 1);
    draw();
    unsetenv("ZELT_RDLOG");
    unsetenv("ZELT_RDTEX");
    unsetenv("ZELT_RDVTX");
    unsetenv("ZELT_RDPIX");
    const std::string text = read_file("rdlog.txt");
    EXPECT_EQ(text.rfind("fog colour 00000000 density 0 table 0.00 0.00", 0), 0u) << text;
    EXPECT_NE(text.find("\nbackground 00000000 00000000 00000000 z 0\n"), std::string::npos);
    // The search stops at "tex" and the next one resumes at the size, which leaves the texture's
    // number in the log unchecked.
    EXPECT_NE(text.find("L0 tri0 st0 n2 dep7 zw1 bl1/0 sh1 ua1 ta1 bi0 of0 fl0 fog2 cull0 uv0 "
                        "mipd0 pal0 tex"),
              std::string::npos);
    EXPECT_NE(text.find(" 2x1 f1 lv0 | 0,0-10,10 z 0.5..0.5 base FF0000FF ofs 00000000 uv "
                        "0.000,0.000\n  0.0,0.0 0.000,0.000  10.0,0.0 1.000,0.000  10.0,10.0 "
                        "1.000,1.000\n"),
              std::string::npos);
    EXPECT_NE(text.find("L2 tri0 st1 n2 dep7 zw0 bl4/5"), std::string::npos);
    EXPECT_NE(text.find("pixel: under 00000000, z 0.25 tri 1 st 1 colour 80FFFFFF\n"),
              std::string::npos);
    const std::string ppm = read_file("tex_0.ppm");
    const std::string head = "P6 2 1 255\n";
    ASSERT_EQ(ppm.size(), head.size() + 6);
    // The length is given because the bytes hold zeros, at which a plain C string would end.
    EXPECT_EQ(ppm, head + std::string("\xFF\0\0\0\xFF\0", 6));
    EXPECT_EQ(read_file("tex_0_a.pgm").size(), std::string("P5 2 1 255\n").size() + 2);
    // Only the first call writes it.
    remove("rdlog.txt");
    // The variable is set again and the old file removed, so a file found afterwards could only
    // come from a second write.
    setenv("ZELT_RDLOG", "1", 1);
    draw();
    unsetenv("ZELT_RDLOG");
    EXPECT_FALSE(file_exists("rdlog.txt"));
}

} // namespace
