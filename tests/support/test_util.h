// Helpers shared by the test programs.
#pragma once
#include "platform/types.h"
#include <string>
#include <vector>

// Frames presented through the stub host.
extern u32 g_test_presented;
// Quit requests made through the stub host.
extern u32 g_test_quit_requests;

// A fresh empty folder under the system's temporary folder, removed with its contents when
// the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

// The path of a test's own source file from its __FILE__, which the compiler cache leaves
// relative to the build folder (so that clones in other folders share its entries).
std::string test_source_file(const char* file);
// The folder of that source file.
std::string test_source_dir(const char* file);

void write_file(const std::string& path, const std::string& data);
std::string read_file(const std::string& path);
// A file of that size whose bytes are zero (sparse), with data written at offset 0.
void make_sized_file(const std::string& path, unsigned long long size,
                     const std::string& head = "");
// Main RAM, mapped once for the whole test program.
void test_map_ram();

// What a whole-program run ended with: its exit code (-1 when it did not exit) and what it
// wrote to the standard error stream.
struct ProgramRun {
    int code;
    std::string err;
};
// Runs bin with args in folder dir, headless (SDL's offscreen video with the software 2-D
// renderer, dummy audio) with the host clock fixed (a stage's clock shows the same time in
// every run), drawing only the frames it writes (ZELT_DRAW=shots), with env (shell
// assignments) added to the environment.
ProgramRun run_program(const std::string& dir, const std::string& env, const std::string& bin,
                       const std::string& args = "");
// Output of /usr/bin/python3 -c code, its errors included.
std::string python(const std::string& code);

// Compares the w x h picture at the top left of frame (0xAARRGGBB pixels, stride pixels a
// row) with the reviewed PNG at png, pixel for pixel. With ZELT_GOLDEN_WRITE=1 it rewrites
// the PNG and fails: a run that writes its reference proves nothing.
void expect_golden(const u32* frame, int stride, int w, int h, const std::string& png);
// The same for a picture file a program wrote (a ZELT_SHOT bitmap), against the reviewed PNG.
void expect_golden_file(const std::string& picture, const std::string& png);

// The short form of the long tests: set (ZELT_TEST_SHORT=1) for the sanitizer run, where each
// instrumented frame costs many times its plain cost. A test with a short form walks the same
// paths and makes the same checks on fewer frames or values; the plain build runs it whole.
// tests/short_forms.md lists which tests have one and what each keeps.
bool test_short_form();
// The values of a sweep from first to last: every one, or in the short form those where a
// byte's edge cases lie: the first 17, each power of two with its neighbours, and the last.
std::vector<u32> test_sweep(u32 first, u32 last);
