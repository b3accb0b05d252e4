// zelt's mode choice: folders from arguments, environment and configuration, and the
// messages when data is missing.
#include "board/board.h"
#include "host/config.h"
#include "host/restart.h"
#include "host/start.h"
#include "platform/frame.h"
#include "tests/fixtures/game_data.h"
#include "tests/support/test_util.h"
#include "vazir/vazir_rom.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Runs in a folder of its own with no data folders set in the environment, and leaves the
// restart table as it found it (it holds three spans for the whole program).
struct Pick : ::testing::Test {
    TempDir dir;
    std::string old_cwd = std::filesystem::current_path();
    int kept = host_kept_count();
    void SetUp() override
    {
        test_map_ram();
        // Tests write zelt.cfg by its bare name, so the current folder must be the test's own.
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        unsetenv("ZELT_ROM");
        unsetenv("ZELT_DC_DISC");
        config_clear();
        // Nothing at the default folders beside the program.
        setenv("ZELT_ROM", dir.file("no-roms").c_str(), 1);
        setenv("ZELT_DC_DISC", dir.file("no-disc").c_str(), 1);
    }
    void TearDown() override
    {
        // Back to the count read at construction, so that spans added by a test do not pile up in
        // the process-wide table.
        host_keep_trim(kept);
        unsetenv("ZELT_ROM");
        unsetenv("ZELT_DC_DISC");
        config_clear();
        // dir is destroyed after TearDown, so the process leaves that folder first.
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
    }
    // The tests choose through here under the name zelt. The result is 1 when a mode was chosen
    // and 0 when not, with the reason then in pick_message().
    int pick(std::vector<std::string> args, std::string* err = nullptr)
    {
        return pick_with("zelt", std::move(args), err);
    }
};
} // namespace

TEST_F(Pick, NothingFoundTellsBothModes)
{
    std::string err;
    EXPECT_EQ(pick({}, &err), 0);
    std::string msg = pick_message();
    // rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(msg.rfind("No game data was found.\n\nArcade mode needs the arcade's ROM set", 0),
              0u);
    EXPECT_NE(msg.find("in " + dir.file("no-roms") +
                       " (or set arcade= in zelt.cfg, or ZELT_ROM). epr-41900a.ic11 is missing "
                       "there, or the wrong size.\n"),
              std::string::npos);
    EXPECT_NE(msg.find("\nDreamcast mode needs the USA Dreamcast disc"), std::string::npos);
    EXPECT_NE(msg.find("1ST_READ.BIN is missing there"), std::string::npos);
    // The error output is the title line, the same message and a closing newline.
    EXPECT_EQ(err, std::string("Zorvan vs. Brenix 2\n") + msg + "\n");
}

TEST_F(Pick, TheOnlyModeFoundIsChosen)
{
    make_disc_files(dir.file("d"));
    // SetUp left ZELT_ROM at a folder without ROMs, so the disc is the one find and no flag is
    // needed.
    setenv("ZELT_DC_DISC", dir.file("d").c_str(), 1);
    std::string err;
    EXPECT_EQ(pick({}, &err), 1);
    EXPECT_EQ(err, "dc mode, from " + dir.file("d") + "\n");
    EXPECT_STREQ(game_title(), "Zorvan vs. Brenix 2 (Dreamcast)");
    EXPECT_EQ(game_is_home(), 1);
}

TEST_F(Pick, BothFoundInATestRunIsArcadeWhateverTheConfigSays)
{
    make_disc_files(dir.file("d"));
    make_rom_image(dir.file("r"));
    setenv("ZELT_DC_DISC", dir.file("d").c_str(), 1);
    setenv("ZELT_ROM", dir.file("r").c_str(), 1);
    // This would choose the disc if a test run heeded it; the second pick shows that a flag still
    // counts.
    write_file("zelt.cfg", "mode = dc\n");
    EXPECT_EQ(pick({}), 1);
    EXPECT_STREQ(game_title(), "Zorvan vs. Brenix 2 (Arcade)");
    EXPECT_EQ(pick({"--dc"}), 1);
    EXPECT_EQ(game_is_home(), 1);
}

TEST_F(Pick, FolderArgumentGoesToTheFlaggedModeOrBoth)
{
    make_disc_files(dir.file("d"));
    std::string err;
    EXPECT_EQ(pick({"--dc", dir.file("d")}, &err), 1);
    EXPECT_EQ(err, "dc mode, from " + dir.file("d") + "\n");

    // With --arcade the folder is the arcade's only: the disc there is not looked for.
    EXPECT_EQ(pick({dir.file("d"), "--arcade"}, &err), 0);
    EXPECT_EQ(std::string(pick_message()).find("Dreamcast"), std::string::npos);
    EXPECT_NE(std::string(pick_message()).find("in " + dir.file("d") + " (or set arcade="),
              std::string::npos);

    // Without a flag it stands for both modes.
    EXPECT_EQ(pick({dir.file("d")}, &err), 1);
    // The folder holds only disc files, so the arcade finds nothing there and the home game is the
    // one left.
    EXPECT_EQ(game_is_home(), 1);
}

TEST_F(Pick, ConfigurationKeyNamesTheFolder)
{
    make_rom_image(dir.file("r"));
    // SetUp pointed this at a place without ROMs; with it gone, the folder in zelt.cfg has no
    // rival in the environment.
    unsetenv("ZELT_ROM");
    write_file("zelt.cfg", "arcade = " + dir.file("r") + "\n");
    EXPECT_EQ(pick({}), 1);
    EXPECT_STREQ(game_title(), "Zorvan vs. Brenix 2 (Arcade)");
}

TEST_F(Pick, StartAndSwitch)
{
    make_rom_image(dir.file("r"));
    setenv("ZELT_ROM", dir.file("r").c_str(), 1);
    ASSERT_EQ(pick({}), 1);
    ASSERT_EQ(start_game(), 1);
    // Captured only from here, so that anything start_game prints stays out of the exact
    // comparison.
    testing::internal::CaptureStderr();
    EXPECT_EQ(switch_game(), 1) << "without the other mode's data the build keeps running";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "no dc data in " + dir.file("no-disc") + " to switch to\n");
    // Still the arcade build: a return of 1 from switch_game means that a game is running, not
    // that the mode changed.
    EXPECT_EQ(game_is_home(), 0);
    host_stop_board();
}

TEST_F(Pick, SwitchRestartsIntoTheOtherMode)
{
    make_rom_image(dir.file("r"));
    make_disc_files(dir.file("d"));
    setenv("ZELT_ROM", dir.file("r").c_str(), 1);
    setenv("ZELT_DC_DISC", dir.file("d").c_str(), 1);
    host_keep_start(); // as the host does before its first start
    ASSERT_EQ(pick({}), 1);
    ASSERT_EQ(start_game(), 1);
    // One frame moves the count to 1, so the 0 after the switch can only come from a fresh start.
    vazir_run_frame();
    EXPECT_EQ(host_frame(), 1u);
    testing::internal::CaptureStderr();
    EXPECT_EQ(switch_game(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "dc mode, from " + dir.file("d") + "\n");
    EXPECT_EQ(game_is_home(), 1);
    EXPECT_EQ(host_frame(), 0u) << "a switch starts the frame count again";
    vazir_run_frame();
    EXPECT_EQ(host_frame(), 1u);
    host_stop_board();
}

// The flag limits the search to one mode, so the label in the message is known. For --dc the text
// begins: disc.iso is a file, and Dreamcast mode wants a folder.
TEST_F(Pick, AFileGivenWhereAFolderIsWantedIsToldSo)
{
    struct Case {
        const char* flag;
        const char* file;
        const char* label;
    };
    const Case cases[] = {
        {"--dc", "disc.iso", "Dreamcast"},
        {"--arcade", "tavok.zip", "Arcade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        write_file(dir.file(c.file), "data");
        std::string err;
        EXPECT_EQ(pick({c.flag, dir.file(c.file)}, &err), 0);
        const std::string msg = pick_message();
        const std::string told = std::string(c.file) + " is a file, and " + c.label +
                                 " mode wants a folder: name the folder that holds " + c.file +
                                 " instead.";
        EXPECT_NE(msg.find(told), std::string::npos) << msg;
        // The hint about the file takes the place of the usual line on missing data, rather than
        // being added to it.
        EXPECT_EQ(msg.find("missing there"), std::string::npos) << msg;
    }
}
