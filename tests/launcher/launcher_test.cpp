// zeltdc's launcher: the home build only.
#include "board/board.h"
#include "host/config.h"
#include "host/restart.h"
#include "host/start.h"
#include "platform/env.h"
#include "tests/fixtures/game_data.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {
// Drives the choice and start of a game in a build that has only the home mode. SetUp gives each
// test a folder of its own and points ZELT_DC_DISC at a place with no disc, so a test that wants
// one makes the files and names their folder itself. A game starts only after a pick that returned
// 1, and the test then stops the board before TearDown puts back the folder and clears the
// configuration.
struct Launcher : ::testing::Test {
    TempDir dir;
    std::string old_cwd = std::filesystem::current_path();
    void SetUp() override
    {
        test_map_ram();
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        config_clear();
        setenv("ZELT_DC_DISC", dir.file("no-disc").c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("ZELT_DC_DISC");
        config_clear();
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
    }
    int pick(std::vector<std::string> args, std::string* err = nullptr)
    {
        return pick_with("zeltdc", std::move(args), err);
    }
};
} // namespace

TEST_F(Launcher, ArcadeIsRefusedEvenWithADisc)
{
    make_disc_files(dir.file("d"));
    setenv("ZELT_DC_DISC", dir.file("d").c_str(), 1);
    std::string err;
    EXPECT_EQ(pick({"--arcade"}, &err), 0);
    EXPECT_STREQ(pick_message(), "This build has no such mode.");
    EXPECT_EQ(err, "Zorvan vs. Brenix 2\nThis build has no such mode.\n");
    // A refused pick leaves nothing to start, although a disc is at hand.
    EXPECT_EQ(start_game(), 0);
}

TEST_F(Launcher, FindsTheDiscAndStarts)
{
    make_disc_files(dir.file("d"));
    std::string err;
    EXPECT_EQ(pick({dir.file("d")}, &err), 1);
    EXPECT_EQ(err, "dc mode, from " + dir.file("d") + "\n");
    EXPECT_EQ(start_game(), 1);
    host_stop_board();
}

TEST_F(Launcher, MissingDiscNamesOnlyTheDreamcast)
{
    EXPECT_EQ(pick({}), 0);
    std::string msg = pick_message();
    EXPECT_EQ(msg.rfind("No game data was found.\n\nDreamcast mode needs", 0), 0u);
    EXPECT_EQ(msg.find("Arcade"), std::string::npos);
    // With no flag a general headline comes first; with --dc the message opens at the mode's own
    // part, whose first character is a newline.
    EXPECT_EQ(pick({"--dc"}), 0);
    EXPECT_EQ(std::string(pick_message()).rfind("\nDreamcast mode needs", 0), 0u);
}

TEST_F(Launcher, TheDiscImageGivenInPlaceOfItsFolderIsToldSo)
{
    write_file(dir.file("disc.iso"), "data");
    EXPECT_EQ(pick({dir.file("disc.iso")}), 0);
    const std::string msg = pick_message();
    EXPECT_NE(msg.find("disc.iso is a file, and Dreamcast mode wants a folder: name the folder "
                       "that holds disc.iso instead."),
              std::string::npos)
        << msg;
    EXPECT_EQ(msg.find("missing there"), std::string::npos) << msg;
}

TEST_F(Launcher, EnvironmentDecidesTheOptionsOfATestRun)
{
    // Test runs ignore the configuration's options; the environment decides.
    setenv("ZELT_FREEPLAY", "1", 1);
    make_disc_files(dir.file("d"));
    ASSERT_EQ(pick({dir.file("d")}), 1);
    ASSERT_EQ(start_game(), 1);
    EXPECT_EQ(host_freeplay, 1);
    // The test sets no variable for this option, so it stays off.
    EXPECT_EQ(host_unlock, 0);
    // TearDown does not clear this variable, so it would otherwise carry over into later tests of
    // the process.
    unsetenv("ZELT_FREEPLAY");
    host_stop_board();
}
