/*
 * Gives the test programs scratch folders, whole-file reads and writes, child programs run through
 * the shell, and picture comparison. The results of children come back as text or files:
 * run_program sends the error stream to a file that read_file then loads, and the picture checks
 * have Pillow turn a PNG into raw bytes in a TempDir. Failures inside the plain helpers mostly
 * show up as empty or odd text, so the caller's own check has to notice them.
 */
#include "tests/support/test_util.h"

#include "platform/ram.h"
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir()
{
    char tmpl[] = "/tmp/zelt-test-XXXXXX";
    const char* p = mkdtemp(tmpl);
    // mkdtemp fills in the X characters inside tmpl itself, which is why that is a writable array,
    // and returns null when it fails.
    m_path = p ? p : "/tmp";
}

TempDir::~TempDir()
{
    std::error_code ec;
    // After a failed mkdtemp the path is the shared folder itself, which must not be emptied.
    // Taking ec keeps a failed removal from throwing out of the destructor.
    if (m_path != "/tmp") std::filesystem::remove_all(m_path, ec);
}

void write_file(const std::string& path, const std::string& data)
{
    std::ofstream f(path, std::ios::binary);
    f << data;
}

std::string read_file(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void make_sized_file(const std::string& path, unsigned long long size, const std::string& head)
{
    // The order matters, since write_file truncates. Growing the file afterwards adds the zeros; a
    // size below head's length would cut head short.
    write_file(path, head);
    std::filesystem::resize_file(path, size);
}

ProgramRun run_program(const std::string& dir, const std::string& env, const std::string& bin,
                       const std::string& args)
{
    // dir has to be absolute, because the redirection to this path is opened after the cd into
    // dir.
    std::string err = dir + "/stderr.txt";
    // env comes after the fixed assignments, so it can override them. env and args are left
    // unquoted for the shell to split, while dir and bin may hold spaces but no single quote.
    std::string cmd =
        "cd '" + dir +
        "' && env SDL_VIDEO_DRIVER=offscreen SDL_AUDIO_DRIVER=dummy "
        "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 ZELT_CLOCK=1700000000 "
        "ZELT_DRAW=shots " +
        env + " '" + bin + "' " + args + " </dev/null >/dev/null 2>'" + err + "'";
    int status = system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(err)};
}

std::string python(const std::string& code)
{
    std::string out;
    // The code sits in double quotes for the shell, so it should use single quotes for its strings
    // and avoid $, backquotes and double quotes.
    FILE* p = popen(("/usr/bin/python3 -c \"" + code + "\" 2>&1").c_str(), "r");
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

// msync fails on an address that is not mapped, which makes it a probe: mapping is tried only
// then. The static keeps the result, so later calls just repeat the assertion.
void test_map_ram()
{
    // Another part of the test program (the fight harness) may have mapped it already.
    static bool s_mapped = msync(main_ram(), 4096, MS_ASYNC) == 0 || vazir_map_ram() != 0;
    ASSERT_TRUE(s_mapped) << "main RAM could not be mapped:\n" << read_file("/proc/self/maps");
}

// Quoted the other way round from python(): script may hold double quotes but no single ones. a
// and b arrive as sys.argv[1] and sys.argv[2], and an exception in the script gives false.
static bool pillow(const char* script, const std::string& a, const std::string& b)
{
    const std::string cmd =
        "/usr/bin/python3 -c '" + std::string(script) + "' '" + a + "' '" + b + "'";
    return std::system(cmd.c_str()) == 0;
}

void expect_golden(const u32* frame, int stride, int w, int h, const std::string& png)
{
    std::string got;
    got.reserve(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // Alpha is dropped and the bytes go out as R, G, B: 0xFF102030 becomes 10 20 30.
            const u32 c = frame[y * stride + x];
            got += static_cast<char>(c >> 16);
            got += static_cast<char>(c >> 8);
            got += static_cast<char>(c);
        }
    TempDir tmp;
    const std::string raw = tmp.file("picture.rgb");
    if (const char* wr = getenv("ZELT_GOLDEN_WRITE"); wr && wr[0] == '1') {
        write_file(raw, got);
        const std::string save = "import sys; from PIL import Image; "
                                 "Image.frombytes(\"RGB\", (" +
                                 std::to_string(w) + ", " + std::to_string(h) +
                                 "), open(sys.argv[1], \"rb\").read())"
                                 ".save(sys.argv[2], optimize=True)";
        ASSERT_TRUE(pillow(save.c_str(), raw, png));
        FAIL() << "rewrote " << png << "; review it and run again without ZELT_GOLDEN_WRITE";
    }
    ASSERT_TRUE(pillow("import sys; from PIL import Image; "
                       "open(sys.argv[2], \"wb\").write(Image.open(sys.argv[1]).convert(\"RGB\")"
                       ".tobytes())",
                       png, raw))
        << "cannot read " << png << " through Pillow";
    const std::string want = read_file(raw);
    ASSERT_EQ(want.size(), got.size()) << png;
    int bad = 0, first = -1;
    for (size_t i = 0; i < want.size(); ++i)
        if (want[i] != got[i]) {
            // i counts bytes, three to a pixel. At width 640, byte 1925 is pixel 641, reported as
            // x 1, y 1. bad counts bytes too, so one pixel can add three.
            if (first < 0) first = static_cast<int>(i / 3);
            ++bad;
        }
    EXPECT_EQ(bad, 0) << png << ": first differing pixel at x " << first % w << ", y " << first / w;
}

void expect_golden_file(const std::string& picture, const std::string& png)
{
    if (const char* wr = getenv("ZELT_GOLDEN_WRITE"); wr && wr[0] == '1') {
        ASSERT_TRUE(
            pillow("import sys; from PIL import Image; "
                   "Image.open(sys.argv[1]).convert(\"RGB\").save(sys.argv[2], optimize=True)",
                   picture, png))
            << "cannot read " << picture << " through Pillow";
        FAIL() << "rewrote " << png << "; review it and run again without ZELT_GOLDEN_WRITE";
    }
    // getbbox gives None when the difference is zero everywhere. A Python error also lands in this
    // text and fails the comparison.
    EXPECT_EQ(python("from PIL import Image, ImageChops\n"
                     "a = Image.open('" +
                     picture +
                     "').convert('RGB')\n"
                     "b = Image.open('" +
                     png +
                     "').convert('RGB')\n"
                     "print(a.size == b.size, ImageChops.difference(a, b).getbbox())"),
              "True None\n")
        << picture << " against " << png;
}

bool test_short_form()
{
    static const bool short_form = [] {
        const char* v = std::getenv("ZELT_TEST_SHORT");
        return v && *v && std::string(v) != "0";
    }();
    return short_form;
}

#ifndef ZELT_TEST_COMPILE_DIR // the fuzz programs, which compare no pictures
#define ZELT_TEST_COMPILE_DIR "."
#endif

std::string test_source_file(const char* file)
{
    const std::filesystem::path p(file);
    if (p.is_absolute()) return p.string();
    // Purely textual, without touching the disk: ../tests/a.cpp under /w/build becomes
    // /w/tests/a.cpp.
    return (std::filesystem::path(ZELT_TEST_COMPILE_DIR) / p).lexically_normal().string();
}

std::string test_source_dir(const char* file)
{
    return std::filesystem::path(test_source_file(file)).parent_path().string();
}

std::vector<u32> test_sweep(u32 first, u32 last)
{
    std::vector<u32> v;
    // A 64-bit counter lets the loop end when last is 0xFFFFFFFF, where a 32-bit one would wrap to
    // 0.
    for (u64 n = first; n <= last; n++) {
        const u64 i = n - first;
        // The three bit tests match a power of two, the value below one and the value above one:
        // 63, 64 and 65 pass, 66 does not. A sweep from 0 to 255 keeps 27 values.
        const bool edge = i <= 16 || n == last || ((n - 1) & n) == 0 || (n & (n + 1)) == 0 ||
                          ((n - 2) & (n - 1)) == 0;
        if (!test_short_form() || edge) v.push_back(static_cast<u32>(n));
    }
    return v;
}
