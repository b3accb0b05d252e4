// The frame loop of the host program, run whole: pacing once a build's entry has returned,
// the window keys a user presses, and a start where main RAM's addresses are taken.
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/game_data.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

namespace {
// Runs bin in dir as a user would: not a test run (no ZELT_FRAMES), headless, at most a
// minute.
ProgramRun run_as_user(const TempDir& d, const std::string& env, const std::string& bin)
{
#ifdef ZELT_SANITIZE
    // A user's run opens the pads and the desktop services: the system libraries SDL loads
    // for them are unloaded before the leak check at exit, so what they keep cannot be told
    // from the program's own. The test runs check the program's own.
    const std::string leaks = "ASAN_OPTIONS=${ASAN_OPTIONS}:detect_leaks=0 ";
#else
    const std::string leaks;
#endif
    const std::string err = d.file("stderr.txt");
    const std::string cmd =
        "cd '" + d.path() +
        "' && timeout 60 env -u ZELT_FRAMES SDL_VIDEO_DRIVER=offscreen SDL_AUDIO_DRIVER=dummy "
        "SDL_RENDER_DRIVER=software " +
        leaks + env + " '" + bin + "' </dev/null >/dev/null 2>'" + err + "'";
    const int status = system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(err)};
}
} // namespace

// A build whose entry returns presents no more frames; the loop still keeps the frame rate:
// the frames after it, timed inside the run, take at least their frame periods at 20 a second
// (a busy machine makes them longer, never shorter).
TEST(FrameLoop, KeepsTimeAfterTheEntryReturns)
{
    TempDir d;
    make_disc_files(d.file("disc"));
    const std::string env = "ZELT_SCRIPTED=return ZELT_DC_DISC=disc ZELT_FRAMES=41 ";
    ProgramRun r = run_program(d.path(), env + "ZELT_FPS=20", ZELT_SCRIPTED_BIN);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    unsigned periods = 0;
    double s = 0;
    const size_t at = r.err.find("scripted: ");
    ASSERT_NE(at, std::string::npos) << r.err;
    ASSERT_EQ(sscanf(r.err.c_str() + at, "scripted: %u frame periods in %lf s", &periods, &s), 2)
        << r.err;
    EXPECT_GE(periods, 38u) << "the frames after the entry's own" << r.err;
    EXPECT_GE(s, periods / 20.0 - 0.01) << r.err;
}

// F10 steps the scaling (aspect, integer, stretch), F11 goes full screen, both kept in
// zelt.cfg; F9 asks for the other mode (which this build has not); Escape ends the run.
TEST(FrameLoop, WindowKeysAreServed)
{
    TempDir d;
    make_disc_files(d.file("disc"));
    // A user's run keeps its files beside the program: the program is copied in.
    const std::string bin = d.file("zelt_scripted");
    std::filesystem::copy_file(ZELT_SCRIPTED_BIN, bin);
    write_file(d.file("zelt.cfg"), "renderer = soft\n");
    ProgramRun r = run_as_user(d, "ZELT_SCRIPTED=keys ZELT_DC_DISC=disc ZELT_FPS=0", bin);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("no arcade data in (not built in) to switch to\n"), std::string::npos)
        << r.err;
    const std::string cfg = read_file(d.file("zelt.cfg"));
    EXPECT_NE(cfg.find("scale = stretch\n"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("fullscreen = yes\n"), std::string::npos) << cfg;
    EXPECT_NE(cfg.find("renderer = soft\n"), std::string::npos) << cfg;
}

// When another mapping holds main RAM's addresses, the program says so and ends with 1.
TEST(FrameLoop, MainRamThatCannotBeMappedEndsTheRun)
{
    TempDir d;
    // The preloaded library is not built with the sanitizers.
    const std::string env = std::string("LD_PRELOAD=") + ZELT_RAM_TAKEN +
                            " ASAN_OPTIONS=${ASAN_OPTIONS}:verify_asan_link_order=0 ZELT_FRAMES=1";
    ProgramRun r = run_program(d.path(), env, ZELT_BIN);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "could not map main RAM at 0C000000\n");
    r = run_program(d.path(), "ZELT_FRAMES=1 ZELT_ROM=none ZELT_DC_DISC=none", ZELT_BIN);
    EXPECT_EQ(r.err.find("could not map main RAM"), std::string::npos) << r.err;
}
