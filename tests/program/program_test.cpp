// Whole-program runs of zelt and zeltdc in test mode under SDL's offscreen video driver.
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_disc.h"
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
#include <map>
#include <set>
#include <sstream>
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

// Whether one of pid's children runs the program bin (SDL's dialog process is a fork of it).
bool dialog_child(pid_t pid, const std::string& bin)
{
    std::istringstream list(children_of(pid));
    for (pid_t c; list >> c;) {
        char exe[4096];
        const std::string link = "/proc/" + std::to_string(c) + "/exe";
        const ssize_t n = readlink(link.c_str(), exe, sizeof exe - 1);
        if (n > 0 && std::string(exe, static_cast<size_t>(n)) ==
                         std::filesystem::weakly_canonical(bin).string())
            return true;
    }
    return false;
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
#ifdef ZELT_SANITIZE
        // The display's libraries, which SDL loads for the dialog, are unloaded before the leak
        // check at exit, so what they keep cannot be told from the program's own: the other
        // program runs check the program's.
        const char* asan = getenv("ASAN_OPTIONS");
        setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
#endif
        if (!freopen(err.c_str(), "w", stderr)) _exit(126);
        execl(bin.c_str(), bin.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The dialog is up once SDL has started the process that shows it: a fork of the program
    // itself (other children, such as a helper the desktop bus starts, come before it).
    for (int i = 0; i < 400 && !dialog_child(pid, bin); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(dialog_child(pid, bin)) << children_of(pid) << "\n" << read_file(err);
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
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << read_file(err);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(read_file(err).find("the program was asked to end while the mode dialog was up"),
              std::string::npos)
        << read_file(err);
    EXPECT_EQ(read_file(d.file("zelt.cfg")), "") << "nothing was chosen";
}

// A one-player fight on the synthetic disc with its music made silent (every ADX stream's
// blocks zeroed), so that what the WAV holds comes from the game's effect and voice requests
// alone: each family is requested in the fight, and the frames after its requests carry
// sound, while the frames far from any request stay silent.
TEST(Program, TheEffectsAndVoicesOfAFightAreHeard)
{
    TempDir d;
    DiscOptions silent_music;
    for (const std::string& name : disc_file_names()) {
        if (name.rfind("ADX_", 0) != 0) continue;
        std::vector<u8> adx;
        std::string why;
        ASSERT_TRUE(disc_file(name, {}, &adx, &why)) << name << ": " << why;
        std::fill(adx.begin() + 0x28, adx.end(), 0); // the blocks after the header
        silent_music.contents[name] = adx;
    }
    std::string err;
    ASSERT_TRUE(make_fixture_disc(d.file("disc"), silent_music, &err)) << err;
    constexpr int FRAMES = 2400, FIGHT = 1500;
    std::string press = "78:start,95:start,156:start,212:start";
    for (int f = 400; f <= 1300; f += 10) press += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f < FRAMES; f += 8) press += "," + std::to_string(f) + ":right";
    for (int f = 1604; f < FRAMES; f += 12) press += "," + std::to_string(f) + ":b2";
    ProgramRun r = run(d,
                       "ZELT_FRAMES=" + std::to_string(FRAMES) +
                           " ZELT_WAV=out.wav ZELT_SNDLOG=1 ZELT_DC_DISC=disc ZELT_PRESS=" + press,
                       ZELT_BIN);
    ASSERT_EQ(r.code, 0) << r.err.substr(0, 2000);

    // The frames of the requests: effects name a common bank (0x3C-0x3F), voices the
    // character's number.
    std::map<std::string, std::set<int>> asked;
    std::set<int> any;
    for (size_t at = r.err.find("sound: request "); at != std::string::npos;
         at = r.err.find("sound: request ", at + 1)) {
        unsigned code = 0;
        int frame = 0;
        if (sscanf(r.err.c_str() + at, "sound: request %8X (frame %d)", &code, &frame) != 2)
            continue;
        const unsigned type = code & 0xFF, bank = (code >> 8) & 0xFF;
        if (type != 0xA9 && type != 0xAA) continue;
        any.insert(frame);
        if (frame >= FIGHT) asked[bank >= 0x3C ? "effect" : "voice"].insert(frame);
    }
    ASSERT_FALSE(asked["effect"].empty()) << "no effect was asked for in the fight";
    ASSERT_FALSE(asked["voice"].empty()) << "no voice was asked for in the fight";

    // Per frame of the WAV: 1 when a sample is not 0.
    const std::string loud = python("import wave, array\n"
                                    "w = wave.open('" +
                                    d.file("out.wav") +
                                    "')\n"
                                    "n = w.getnframes()\n"
                                    "a = array.array('h', w.readframes(n))\n"
                                    "per = n / " +
                                    std::to_string(FRAMES) +
                                    "\n"
                                    "print(''.join('1' if any(a[int(f * per) * 2:int((f + 1) * "
                                    "per) * 2]) else '0' for f in range(" +
                                    std::to_string(FRAMES) + ")))\n");
    ASSERT_EQ(loud.size(), static_cast<size_t>(FRAMES) + 1) << loud;
    auto heard_after = [&](int frame) {
        for (int f = frame - 1; f <= frame + 3 && f < FRAMES; ++f)
            if (loud[f] == '1') return true;
        return false;
    };
    for (const auto& [family, frames] : asked) {
        int heard = 0;
        for (int f : frames) heard += heard_after(f);
        EXPECT_EQ(heard, static_cast<int>(frames.size()))
            << family << ": " << heard << " of " << frames.size() << " requests heard";
    }
    std::string stray;
    for (int f = 0; f < FRAMES; ++f) {
        if (loud[f] != '1') continue;
        // The log counts the frame the request was made in from 1, the WAV from 0.
        auto next = any.upper_bound(f + 1);
        bool near = next != any.begin() && f - *std::prev(next) <= 10;
        if (!near) stray += " " + std::to_string(f);
    }
    EXPECT_EQ(stray, "") << "frames with sound but no request in the ten before";
    EXPECT_GT(std::count(loud.begin(), loud.end(), '1'), 0);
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
