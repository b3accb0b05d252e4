// zelt on the GPU path, in a window of a private X server (Xvfb) on the system's Vulkan
// driver: it starts on the GPU, presents through the swapchain, and its screenshots agree
// with the software path's.
#include "host/vazir_rom.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

extern char** environ;

namespace {
// A private X server for the test, stopped by its own process id.
class Xvfb {
  public:
    Xvfb()
    {
        for (int n = 90 + getpid() % 50; n < 200 && m_pid <= 0; ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            struct stat st;
            if (stat(lock.c_str(), &st) == 0) continue;
            std::string disp = ":" + std::to_string(n);
            const char* argv[] = {"Xvfb",         disp.c_str(), "-screen", "0",
                                  "1280x1024x24", "-nolisten",  "tcp",     nullptr};
            pid_t pid;
            posix_spawn_file_actions_t fa;
            posix_spawn_file_actions_init(&fa);
            posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
            int r = posix_spawnp(&pid, "Xvfb", &fa, nullptr, const_cast<char**>(argv), environ);
            posix_spawn_file_actions_destroy(&fa);
            if (r != 0) return;
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            for (int i = 0; i < 100 && stat(sock.c_str(), &st) != 0; ++i) usleep(50000);
            if (stat(sock.c_str(), &st) != 0 || waitpid(pid, nullptr, WNOHANG) != 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
                continue;
            }
            m_pid = pid;
            m_display = disp;
        }
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

  private:
    pid_t m_pid = -1;
    std::string m_display;
};

struct Outcome {
    int code;
    std::string err;
};

Outcome run(const TempDir& dir, const std::string& display, const std::string& env)
{
#ifdef ZELT_SANITIZE
    // The X11 and Vulkan libraries are unloaded before the leak check at exit, so what they
    // keep cannot be told from the program's own; the renderer's tests check it in-process.
    const std::string leaks = " ASAN_OPTIONS=detect_leaks=0:handle_sigfpe=0";
#else
    const std::string leaks;
#endif
    std::string err = dir.file("stderr.txt");
    std::string cmd = "cd '" + dir.path() + "' && env" + leaks + " DISPLAY=" + display +
                      " SDL_VIDEO_DRIVER=x11 SDL_AUDIO_DRIVER=dummy ZELT_ROM=. ZELT_DC_DISC=none " +
                      env + " '" + ZELT_BIN + "' </dev/null >/dev/null 2>'" + err + "'";
    int status = system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(err)};
}

void make_cart(const TempDir& d)
{
    std::string head(0x400, '\0');
    memcpy(&head[0], "VAZIR", 5);
    memset(&head[0x360], 0xFF, 4);
    make_sized_file(d.file("tavok.bin"), VAZIR_ROM_SIZE, head);
}
} // namespace

TEST(GpuProgram, StartsOnTheGpuAndAgreesWithTheSoftwarePath)
{
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    TempDir gpu, soft;
    make_cart(gpu);
    make_cart(soft);
    write_file(gpu.file("zelt.cfg"), "renderer = gpu\n");
    write_file(soft.file("zelt.cfg"), "renderer = soft\n");
    Outcome g = run(gpu, x.display(), "ZELT_FRAMES=4 ZELT_SHOT=3");
    ASSERT_EQ(g.code, 0) << g.err;
    if (g.err.find("renderer: gpu") == std::string::npos)
        GTEST_SKIP() << "no Vulkan device for the window: " << g.err;
    Outcome s = run(soft, x.display(), "ZELT_FRAMES=4 ZELT_SHOT=3");
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_EQ(s.err.find("renderer: gpu"), std::string::npos);
    const std::string a = read_file(gpu.file("shot_3.bmp")), b = read_file(soft.file("shot_3.bmp"));
    ASSERT_EQ(a.size(), 640u * 480 * 4 + 122);
    EXPECT_TRUE(a == b) << "the two renderers' pictures differ";

    // The view-size picture: the window's presentation rectangle.
    Outcome v = run(gpu, x.display(), "ZELT_FRAMES=2 ZELT_SHOT=1 ZELT_SHOTVIEW=1");
    ASSERT_EQ(v.code, 0) << v.err;
    EXPECT_GE(read_file(gpu.file("shot_1.bmp")).size(), 640u * 480 * 4 + 122);
}
