// The program on the GPU path, in a window of a private X server (Xvfb) on the system's
// Vulkan driver: it starts on the GPU, presents through the swapchain, its screenshot of a
// drawn frame agrees with the software path's, and the game's memory stays flat.
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/game_data.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// Runs the command program (the drawn test program unless told) in dir on the X server.
Outcome run(const TempDir& dir, const std::string& display, const std::string& env,
            const std::string& program = "'" ZELT_DRAWN_BIN "'")
{
#ifdef ZELT_SANITIZE
    // The X11 and Vulkan libraries are unloaded before the leak check at exit, so what they
    // keep cannot be told from the program's own; the renderer's tests check it in-process.
    // Freed memory is not held back in quarantine, which would grow the resident size with
    // the frames run.
    const std::string leaks = " ASAN_OPTIONS=detect_leaks=0:handle_sigfpe=0:quarantine_size_mb=0";
#else
    const std::string leaks;
#endif
    std::string err = dir.file("stderr.txt");
    std::string cmd = "cd '" + dir.path() + "' && env" + leaks + " DISPLAY=" + display +
                      " SDL_VIDEO_DRIVER=x11 SDL_AUDIO_DRIVER=dummy ZELT_DC_DISC=disc " + env +
                      " " + program + " </dev/null >/dev/null 2>'" + err + "'";
    int status = system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(err)};
}

// The command that runs program and writes its peak resident size in KB to the file peak.
// A small python process starts it and takes the size, because a process's peak takes in the
// size of the process it was started from, and this test program holds a GPU device itself.
std::string measured(const std::string& program, const std::string& peak)
{
    return "/usr/bin/python3 -c 'import resource, subprocess, sys; c = "
           "subprocess.call(sys.argv[2:]); open(sys.argv[1], \"w\").write(str("
           "resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)); sys.exit(c)' '" +
           peak + "' " + program;
}

// The pixels of a 640x480 screenshot as the program writes it (ARGB words after the 122-byte
// header, bottom row first), top row first; empty when the file is not that.
std::vector<u32> shot_pixels(const std::string& bmp)
{
    if (bmp.size() != 640u * 480 * 4 + 122) return {};
    std::vector<u32> px(640 * 480);
    for (int y = 0; y < 480; ++y)
        memcpy(&px[static_cast<size_t>(y) * 640], bmp.data() + 122 + (479 - y) * 640 * 4, 640 * 4);
    return px;
}
} // namespace

// The drawn test program (background, shaded and fogged opaque triangles, a punch-through
// sprite, translucent quads) on both paths: every channel agrees within 1 on all but 0.1 % of
// the picture.
TEST(GpuProgram, StartsOnTheGpuAndAgreesWithTheSoftwarePath)
{
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    TempDir gpu, soft;
    make_disc_files(gpu.file("disc"));
    make_disc_files(soft.file("disc"));
    write_file(gpu.file("zelt.cfg"), "renderer = gpu\n");
    write_file(soft.file("zelt.cfg"), "renderer = soft\n");
    Outcome g = run(gpu, x.display(), "ZELT_FRAMES=4 ZELT_SHOT=3");
    ASSERT_EQ(g.code, 0) << g.err;
    EXPECT_TRUE(no_data_fault(g.err));
    if (g.err.find("renderer: gpu") == std::string::npos)
        GTEST_SKIP() << "no Vulkan device for the window: " << g.err;
    Outcome s = run(soft, x.display(), "ZELT_FRAMES=4 ZELT_SHOT=3");
    ASSERT_EQ(s.code, 0) << s.err;
    EXPECT_TRUE(no_data_fault(s.err));
    EXPECT_EQ(s.err.find("renderer: gpu"), std::string::npos);
    const std::vector<u32> a = shot_pixels(read_file(gpu.file("shot_3.bmp"))),
                           b = shot_pixels(read_file(soft.file("shot_3.bmp")));
    ASSERT_FALSE(a.empty()) << "no 640x480 screenshot from the GPU path";
    ASSERT_FALSE(b.empty()) << "no 640x480 screenshot from the software path";
    // The frame is the drawn one, not a blank picture: its parts show many colours.
    std::vector<u32> colours(b);
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000);
    int differ = 0, over = 0, worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int d = 0;
        for (int sh = 0; sh < 24; sh += 8)
            d = std::max(d, std::abs(static_cast<int>((a[i] >> sh) & 0xFF) -
                                     static_cast<int>((b[i] >> sh) & 0xFF)));
        differ += d > 0;
        over += d > 1;
        worst = std::max(worst, d);
    }
    printf("drawn frame, GPU against software: %d of %zu pixels differ, %d by more than 1 "
           "(worst channel %d)\n",
           differ, a.size(), over, worst);
    EXPECT_LE(over * 1000, static_cast<int>(a.size()));

    // The view-size picture: the window's presentation rectangle.
    Outcome v = run(gpu, x.display(), "ZELT_FRAMES=2 ZELT_SHOT=1 ZELT_SHOTVIEW=1");
    ASSERT_EQ(v.code, 0) << v.err;
    EXPECT_TRUE(no_data_fault(v.err));
    EXPECT_GE(read_file(gpu.file("shot_1.bmp")).size(), 640u * 480 * 4 + 122);
}

// zelt --dc on the fixture disc: the peak resident size after 600 frames is that after 100
// within a few MB, both when every frame is shown and when only the screenshots are (no
// swapchain then holds the program back). What grew here before: the driver's copy of the
// shader for each draw's uniform values (over a MB a frame), and the frames queued faster
// than the device finished them (tens of MB in those 500 frames).
TEST(GpuProgram, MemoryStaysFlatOverAGame)
{
#ifdef ZELT_SANITIZE
    // Under the sanitizer, beside the other tests of the suite, the peak after 100 frames was
    // seen to vary by some 10 MB from run to run (by under 1.5 MB when run alone).
    constexpr long SLACK_KB = 16 * 1024;
#else
    constexpr long SLACK_KB = 4 * 1024;
#endif
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb could not be started";
    TempDir d;
    std::string made;
    ASSERT_TRUE(make_fixture_disc(d.file("disc"), {}, &made)) << made;
    write_file(d.file("zelt.cfg"), "renderer = gpu\n");
    for (const char* draw : {"", "ZELT_DRAW=shots "}) {
        long peak[2] = {};
        const int frames[2] = {100, 600};
        for (int i = 0; i < 2; ++i) {
            std::remove(d.file("peak").c_str());
            Outcome o = run(d, x.display(), draw + ("ZELT_FRAMES=" + std::to_string(frames[i])),
                            measured("'" ZELT_BIN "' --dc", d.file("peak")));
            ASSERT_EQ(o.code, 0) << o.err;
            EXPECT_TRUE(no_data_fault(o.err));
            if (o.err.find("renderer: gpu") == std::string::npos)
                GTEST_SKIP() << "no Vulkan device for the window: " << o.err;
            peak[i] = atol(read_file(d.file("peak")).c_str());
            ASSERT_GT(peak[i], 0) << "no peak resident size written";
        }
        printf("zelt --dc on the GPU path%s: peak resident size %ld KB after %d frames, %ld KB "
               "after %d\n",
               *draw ? " (screenshots only)" : "", peak[0], frames[0], peak[1], frames[1]);
        EXPECT_LE(peak[1] - peak[0], SLACK_KB) << draw;
    }
}
