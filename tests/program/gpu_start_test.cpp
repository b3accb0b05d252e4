// The start on a display the GPU device cannot present to (SDL's offscreen video): the window
// is refused at once and the software renderer takes over, with no long stall first.
#include "tests/fixtures/game_data.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>

TEST(GpuStart, WithoutAWindowSurfaceTheSoftRendererTakesOverAtOnce)
{
    TempDir d;
    make_disc_files(d.file("disc"));
    write_file(d.file("zelt.cfg"), "renderer = gpu\n");
    // The bound is on processor time, which a busy machine does not stretch as it does the
    // wall clock: the start takes a fraction of a second of it, while building the GPU
    // renderer before the window was refused took 7 s on Mesa's software Vulkan driver.
#ifdef ZELT_SANITIZE
    // The Vulkan libraries the GPU attempt loads are unloaded before the leak check at exit, so
    // what they keep cannot be told from the program's own; the other runs check the program's.
    const std::string leaks = "ASAN_OPTIONS=${ASAN_OPTIONS}:detect_leaks=0 ";
#else
    const std::string leaks;
#endif
    const std::string err = d.file("stderr.txt");
    const std::string cmd =
        "cd '" + d.path() + "' && ulimit -t 3 && timeout -s KILL 60 env " + leaks +
        "SDL_VIDEO_DRIVER=offscreen "
        "SDL_AUDIO_DRIVER=dummy ZELT_CLOCK=1700000000 ZELT_DRAW=shots "
        "ZELT_SCRIPTED=return ZELT_DC_DISC=disc ZELT_FRAMES=3 '" +
        std::string(ZELT_SCRIPTED_BIN) + "' </dev/null >/dev/null 2>'" + err + "'";
    const int status = system(cmd.c_str());
    const std::string log = read_file(err);
    ASSERT_TRUE(WIFEXITED(status)) << log;
    const int code = WEXITSTATUS(status);
    ASSERT_TRUE(code != 128 + SIGXCPU && code != 128 + SIGKILL) << "stopped past the bound\n"
                                                                << log;
    EXPECT_EQ(code, 0) << log;
    EXPECT_NE(log.find("renderer: no gpu ("), std::string::npos) << log;
}
