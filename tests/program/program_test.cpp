// Whole-program runs of zelt and zeltdc in test mode under SDL's offscreen video driver.
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_romset.h"
#include "tests/fixtures/game_data.h"
#include "tests/support/test_util.h"
#include "vazir/vazir_rom.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {
// Runs the program in dir with the environment assignments.
ProgramRun run(const TempDir& dir, const std::string& env, const std::string& bin,
               const std::string& args = "")
{
    return run_program(dir.path(), env, bin, args);
}

std::string nowhere(const TempDir& d)
{
    return "ZELT_ROM='" + d.file("none") + "' ZELT_DC_DISC='" + d.file("none") + "'";
}

} // namespace

TEST(Program, NoDataSaysWhatIsMissingAndFails)
{
    TempDir d;
    ProgramRun r = run(d, "ZELT_FRAMES=3 " + nowhere(d), ZELT_BIN);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err.rfind("Zorvan vs. Brenix 2\nNo game data was found.\n", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("Arcade mode needs"), std::string::npos);

    r = run(d, "ZELT_FRAMES=3 " + nowhere(d), ZELT_DC_BIN);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Dreamcast mode needs"), std::string::npos);
    EXPECT_EQ(r.err.find("Arcade mode needs"), std::string::npos);
}

TEST(Program, HomeOnlyBuildRefusesTheArcade)
{
    TempDir d;
    ProgramRun r = run(d, "ZELT_FRAMES=1 " + nowhere(d), ZELT_DC_BIN, "--arcade");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "Zorvan vs. Brenix 2\nThis build has no such mode.\n");
}

TEST(Program, AnUnknownFlagPrintsTheUsageAndExitsTwo)
{
    TempDir d;
    for (const char* arg : {"--help", "--DC", "--arcade --Arcade", "--"}) {
        ProgramRun r = run(d, "ZELT_FRAMES=1 " + nowhere(d), ZELT_BIN, arg);
        EXPECT_EQ(r.code, 2) << arg;
        const std::string flag = strrchr(arg, ' ') ? strrchr(arg, ' ') + 1 : arg;
        EXPECT_EQ(r.err.rfind("zelt: " + flag +
                                  " is not an option\nusage: zelt [--arcade | --dc] [FOLDER]",
                              0),
                  0u)
            << r.err;
        EXPECT_EQ(r.err.find("missing"), std::string::npos) << "not taken as a folder";
    }
}

TEST(Program, WithoutADisplayItSaysHowToRunWithoutOne)
{
    TempDir d;
    ProgramRun r =
        run(d, "ZELT_FRAMES=1 SDL_VIDEO_DRIVER=x11 DISPLAY=:nowhere WAYLAND_DISPLAY= " + nowhere(d),
            ZELT_BIN);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("No display could be opened: DISPLAY (X11, now :nowhere) or "
                         "WAYLAND_DISPLAY (Wayland, now unset)"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("ZELT_FRAMES=600 SDL_VIDEO_DRIVER=offscreen"), std::string::npos);
}

TEST(Program, AConfigurationLineItDoesNotTakeIsLoggedOnce)
{
    TempDir d;
    write_file(d.file("zelt.cfg"), "renderer = software\nfulscreen = yes\n");
    ProgramRun r = run(d, "ZELT_FRAMES=1 " + nowhere(d), ZELT_BIN);
    EXPECT_EQ(r.code, 1);
    const std::string w = "config: zelt.cfg line 1, \"renderer = software\": renderer takes gpu or "
                          "soft\n";
    EXPECT_EQ(r.err.rfind(w, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find(w, 1), std::string::npos) << "once";
    EXPECT_NE(r.err.find("config: zelt.cfg line 2, \"fulscreen = yes\": fulscreen is not a key"),
              std::string::npos);
}

namespace {
// An X server of its own for a run that shows SDL's dialogs; stopped with the object.
struct XServer {
    pid_t pid = -1;
    std::string display;
    XServer()
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        const int n = 200 + getpid() % 700;
        display = ":" + std::to_string(n);
        pid = fork();
        if (pid == 0) {
            execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-nolisten", "tcp", "-screen", "0",
                  "800x600x24", static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (access(socket.c_str(), F_OK) != 0) display.clear();
    }
    ~XServer()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

// The children of process pid, from its main thread's list.
std::string children_of(pid_t pid)
{
    const std::string p = std::to_string(pid);
    return read_file("/proc/" + p + "/task/" + p + "/children");
}
} // namespace

TEST(Program, TheModeDialogEndsOnSigterm)
{
    XServer x;
    if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
    TempDir d;
    make_rom_image(d.file("rom"));
    make_disc_files(d.file("disc"));
    // A copy of the program, so that the zelt.cfg beside it is this test's (and holds no mode).
    const std::string bin = d.file("zelt");
    ASSERT_TRUE(std::filesystem::copy_file(ZELT_BIN, bin));
    const std::string err = d.file("stderr.txt");
    pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_VIDEO_DRIVER", "x11", 1);
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("SDL_AUDIO_DRIVER", "dummy", 1);
        setenv("ZELT_ROM", d.file("rom").c_str(), 1);
        setenv("ZELT_DC_DISC", d.file("disc").c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("ZELT_FRAMES");
        if (!freopen(err.c_str(), "w", stderr)) _exit(126);
        execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The dialog is up once SDL has started the process that shows it.
    for (int i = 0; i < 400 && children_of(pid).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(children_of(pid).empty()) << read_file(err);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status = 0;
    pid_t done = 0;
    for (int i = 0; i < 200 && done == 0; ++i) {
        done = waitpid(pid, &status, WNOHANG);
        if (done == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (done == 0) {
        kill(pid, SIGKILL); // the dialog's own process goes with the X server
        waitpid(pid, &status, 0);
        FAIL() << "still running 10 s after SIGTERM\n" << read_file(err);
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(read_file(err).find("the program was asked to end while the mode dialog was up"),
              std::string::npos)
        << read_file(err);
    EXPECT_EQ(read_file(d.file("zelt.cfg")), "") << "nothing was chosen";
}

TEST(Program, TestRunWritesScreenshots)
{
    TempDir d;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(d.path(), {}, &err)) << err;
    ProgramRun r = run(d,
                       "ZELT_FRAMES=5 ZELT_SHOT=1,4,12 ZELT_PRESS=0:start,2:coin,oops ZELT_ROM=. " +
                           std::string("ZELT_DC_DISC=none"),
                       ZELT_BIN);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("arcade mode, from ."), std::string::npos) << r.err;
    std::string shot = d.file("shot_4.bmp");
    EXPECT_EQ(
        python("from PIL import Image; im = Image.open('" + shot + "'); print(im.format, im.size)"),
        "BMP (640, 480)\n");
    EXPECT_FALSE(read_file(d.file("shot_1.bmp")).empty());
    EXPECT_TRUE(read_file(d.file("shot_12.bmp")).empty()) << "only five frames ran";
}

TEST(Program, BadCartridgeFailsWithAMessage)
{
    TempDir d;
    make_sized_file(d.file("tavok.bin"), VAZIR_ROM_SIZE, "NOTACART");
    ProgramRun r = run(d, "ZELT_FRAMES=2 ZELT_ROM=. ZELT_DC_DISC=none", ZELT_BIN);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("not a VAZIR cartridge"), std::string::npos) << r.err;
}

TEST(Program, NonsenseOptionsAreReportedAndIgnored)
{
    TempDir d;
    make_rom_image(d.path());
    ProgramRun r =
        run(d, "ZELT_FRAMES=2 ZELT_FPS=fast ZELT_SHOT=x ZELT_ROM=. ZELT_DC_DISC=none", ZELT_BIN);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("ZELT_FPS: \"fast\" is not a frame rate"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("ZELT_SHOT: \"x\" is not a frame number"), std::string::npos);
}

// A build whose program draws a known frame (background, shaded and fogged opaque
// triangles, a punch-through sprite, translucent quads): its screenshot is the reviewed
// picture, pixel for pixel, with one render worker and with eight.
TEST(Program, ScreenshotOfADrawnFrameIsTheGoldenPicture)
{
    std::string golden = test_source_dir(__FILE__);
    golden += "/golden/drawn.png";
    for (const char* workers : {"1", "8"}) {
        TempDir d;
        make_disc_files(d.file("disc"));
        ProgramRun r = run(
            d, std::string("ZELT_FRAMES=4 ZELT_SHOT=3 ZELT_DC_DISC=disc ZELT_RDTHREADS=") + workers,
            ZELT_DRAWN_BIN);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_EQ(python("from PIL import Image, ImageChops\n"
                         "a = Image.open('" +
                         d.file("shot_3.bmp") +
                         "').convert('RGB')\n"
                         "b = Image.open('" +
                         golden +
                         "').convert('RGB')\n"
                         "print(a.size, ImageChops.difference(a, b).getbbox())"),
                  "(640, 480) None\n")
            << workers << " workers";
    }
}
