#include "tests/support/test_util.h"

#include "host/platform/ram.h"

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
    m_path = p ? p : "/tmp";
}

TempDir::~TempDir()
{
    std::error_code ec;
    if (m_path != "/tmp") std::filesystem::remove_all(m_path, ec);
}

void write_file(const std::string& path, const std::string& data)
{
    std::ofstream f(path, std::ios::binary);
    f << data;
}

std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void make_sized_file(const std::string& path, unsigned long long size, const std::string& head)
{
    write_file(path, head);
    std::filesystem::resize_file(path, size);
}

ProgramRun run_program(const std::string& dir, const std::string& env, const std::string& bin,
                       const std::string& args)
{
    std::string err = dir + "/stderr.txt";
    std::string cmd = "cd '" + dir +
                      "' && env SDL_VIDEO_DRIVER=offscreen SDL_AUDIO_DRIVER=dummy "
                      "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 " +
                      env + " '" + bin + "' " + args + " </dev/null >/dev/null 2>'" + err + "'";
    int status = system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(err)};
}

std::string python(const std::string& code)
{
    std::string out;
    FILE* p = popen(("/usr/bin/python3 -c \"" + code + "\" 2>&1").c_str(), "r");
    char buf[256];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

void test_map_ram()
{
    // Another part of the test program (the fight harness) may have mapped it already.
    static bool s_mapped = msync(main_ram(), 4096, MS_ASYNC) == 0 || vazir_map_ram() != 0;
    ASSERT_TRUE(s_mapped) << "main RAM could not be mapped:\n" << read_file("/proc/self/maps");
}
