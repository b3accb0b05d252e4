// The whole program started on a folder that holds only a disc image, and on a folder whose
// name is too long.
#include "dc/dc_board.h"
#include "tests/disc/disc_fixture.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {
// The eight files that identify the disc, of their exact sizes (all zero bytes).
DiscTree identity_tree()
{
    const std::pair<const char*, size_t> files[] = {
        {"1ST_READ.BIN", 1809817}, {"AICADRV.BIN", 59264},   {"FONT.BIN", 73792},
        {"SELTEX.BIN", 1591990},   {"PL00_DAT.BIN", 557408}, {"PL3A_DAT.BIN", 464448},
        {"STG00POL.BIN", 173976},  {"ADX_SELC.BIN", 417792},
    };
    DiscTree t;
    for (const auto& [name, size] : files) t[name] = std::string(size, '\0');
    return t;
}
} // namespace

TEST(HomeStart, UnpacksAChdPassesTheCheckAndStarts)
{
    TempDir w, d;
    DiscTree tree = identity_tree();
    // The other files the game reads at start-up: without them it ends on the first.
    for (const char* name :
         {"SE_COMN.BIN", "DM04TEX.BIN", "DM04POL.BIN", "DEBUG.BIN", "VS4.BIN", "ERR_MES.BIN"})
        tree[name] = std::string(2048, '\0');
    std::string iso = make_iso(tree, w.path());
    ASSERT_FALSE(iso.empty()) << "xorriso failed; see /tmp/zelt-disc-tools.log";
    write_file(w.file("track01.bin"), raw_sectors(300));
    write_file(w.file("track02.raw"), std::string(75 * 2352, '\0'));
    write_file(w.file("track03.iso"), iso);
    write_file(w.file("disc.gdi"),
               "3\n1 0 4 2352 track01.bin 0\n2 450 0 2352 track02.raw 0\n3 45000 4 2048 "
               "track03.iso 0\n");
    ASSERT_TRUE(run_tool("chdman createcd -i '" + w.file("disc.gdi") + "' -o '" +
                         d.file("disc.chd") + "'"));
    EXPECT_STREQ(dc_disc_missing(d.path().c_str()), "1ST_READ.BIN");
    EXPECT_EQ(dc_disc_check(d.path().c_str()), nullptr);

    ProgramRun r = run_program(w.path(), "ZELT_FRAMES=3 ZELT_ROM='" + w.file("none") + "'",
                               ZELT_BIN, "--dc '" + d.path() + "'");
    const std::string& log = r.err;
    EXPECT_EQ(r.code, 0) << log;
    EXPECT_NE(log.find("disc image: 14 files, 5039 KB"), std::string::npos) << log;
    EXPECT_EQ(dc_disc_missing(d.path().c_str()), nullptr);
    EXPECT_EQ(compare_tree(d.path(), tree), "");
}

TEST(HomeStart, AFolderTooLongIsRefusedWithAMessage)
{
    // A folder name of 1100 characters used to be cut at 1023 and looked for silently.
    TempDir w;
    std::string folder = w.path();
    while (folder.size() < 1100) folder += "/abcdefghij";
    ProgramRun r = run_program(w.path(), "ZELT_FRAMES=1 ZELT_ROM='" + w.file("none") + "'",
                               ZELT_BIN, "--dc '" + folder + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("the dc folder is longer than 1023 characters: " + folder.substr(0, 60) +
                         "...\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Dreamcast mode needs the USA Dreamcast disc: an image of it (.chd, "
                         ".gdi, .cue, .iso, (track 3).bin or track03.bin), or its files "
                         "(1ST_READ.BIN and the rest), in " +
                         folder.substr(0, 60) +
                         "... (or set dc= in zelt.cfg, or ZELT_DC_DISC). The folder's name is "
                         "longer than 1023 characters"),
              std::string::npos)
        << r.err;
}
