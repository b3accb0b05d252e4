// zelt --arcade on the synthetic ROM set, as a user's test run: the reads of the start-up in
// their order, the power-on screens and the coin prompts against reviewed pictures, a coin
// booked into backup.bin and its credit taken by a start, the settings written to
// eeprom.bin, free play, the set zipped, the same pictures on every run, the sets this
// program cannot play told on the start screen, and a game from the attract through a won
// match into the next with no file refused or left unused on the way.
#include "arcade_rig.h"
#include "tests/fixtures/fixture_romset.h"
#include "tests/support/test_util.h"
#include "vazir/arcade_records.h"
#include "vazir/vazir_rom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {
// Frames of a run without a skip button: the title from frame 4, the warning from frame
// 184, the game's start-up at frame 364, the attract's first screen (the logo scene) at
// frame 370; the opening scene from frame 850 and the attract's title, whose prompt shows
// for 20 frames and hides for 15, from frame 2569 (the opening lasts 1719 frames on this
// board, whose display flag is set).
constexpr int TITLE_AT = 100, WARNING_AT = 300, INSERT_AT = 2576, COIN_AT = 2596;
constexpr int PRESS_AT = 2606, START_AT = 2636, AFTER_AT = 2656;

struct ArcadeRun : ::testing::Test {
    static void SetUpTestSuite()
    {
        s_set = new TempDir;
        std::string err;
        ASSERT_TRUE(make_fixture_romset(s_set->path(), {}, &err)) << err;
    }
    static void TearDownTestSuite()
    {
        delete s_set;
        s_set = nullptr;
    }
    ProgramRun run(const std::string& env, const std::string& set = s_set->path())
    {
        return run_program(m_dir.path(), "ZELT_ROM='" + set + "' ZELT_DC_DISC=none " + env,
                           ZELT_BIN, "--arcade");
    }
    void golden(int frame, const std::string& name)
    {
        expect_golden_file(m_dir.file("shot_" + std::to_string(frame) + ".bmp"),
                           std::string(GOLDEN_DIR) + "/" + name + ".png");
    }
    TempDir m_dir;
    inline static TempDir* s_set = nullptr;
};

std::string frames(std::initializer_list<int> list)
{
    std::string s;
    for (int f : list) s += (s.empty() ? "" : ",") + std::to_string(f);
    return s;
}
} // namespace

TEST_F(ArcadeRun, TheStartUpReadsTheCartridgeInItsOrder)
{
    ProgramRun r = run("ZELT_FRAMES=8 ZELT_TRACE_ROM=1");
    ASSERT_EQ(r.code, 0) << r.err;
    // The sound driver, the two common packs, the resident block, the common textures and
    // models, the strip font and the sprite textures; then the resident files.
    const int rows[] = {0,   832, 831, -1,  814, 813, 1,   2,   787, 788, 807,
                        808, 809, 810, 811, 812, 813, 814, 817, 818, 819, 820,
                        821, 822, 823, 824, 825, 826, 827, 828, 815, 816};
    size_t last = 0;
    for (int n : rows) {
        char line[64];
        const u32 rom = n < 0 ? 0x250000 : romset_row_rom(n);
        snprintf(line, sizeof line, "%s %08X -> ", rom & 0x80000000u ? "packed" : "rom",
                 rom & 0x7FFFFFFFu);
        const size_t at = r.err.find(line, last);
        ASSERT_NE(at, std::string::npos) << "row " << n << " (" << line << ")\n" << r.err;
        last = at + 1;
    }
    EXPECT_EQ(r.err.find("of the file table"), std::string::npos) << r.err; // nothing refused
}

TEST_F(ArcadeRun, PowerOnCoinAndStartMatchTheirPicturesAndTheCoinIsBooked)
{
    ProgramRun r =
        run("ZELT_FRAMES=" + std::to_string(AFTER_AT + 5) +
            " ZELT_PRESS=" + std::to_string(COIN_AT) + ":coin," + std::to_string(START_AT) +
            ":start ZELT_SHOT=" + frames({1, TITLE_AT, WARNING_AT, INSERT_AT, PRESS_AT, AFTER_AT}));
    ASSERT_EQ(r.code, 0) << r.err;
    golden(TITLE_AT, "title");
    golden(WARNING_AT, "warning");
    golden(INSERT_AT, "insert_coin");
    golden(PRESS_AT, "press_start");
    golden(AFTER_AT, "after_start");
    // The bookkeeping has the coin; the settings were written for the board's region.
    BookRecord book;
    const std::string b = read_file(m_dir.file("backup.bin"));
    ASSERT_EQ(b.size(), sizeof book);
    memcpy(&book, b.data(), sizeof book);
    EXPECT_EQ(book.magic, BOOK_MAGIC);
    EXPECT_EQ(book.coin_total, 1u);
    EXPECT_EQ(book.coin_count, 1u);
    SysSetRecord set;
    const std::string e = read_file(m_dir.file("eeprom.bin"));
    ASSERT_EQ(e.size(), sizeof set);
    memcpy(&set, e.data(), sizeof set);
    EXPECT_EQ(set.magic, SYS_SET_MAGIC);
    EXPECT_EQ(set.country, 1);
}

TEST_F(ArcadeRun, FreePlayShowsItsPrompt)
{
    ProgramRun r = run("ZELT_FRAMES=" + std::to_string(INSERT_AT + 5) +
                       " ZELT_FREEPLAY=1 ZELT_SHOT=" + frames({INSERT_AT}));
    ASSERT_EQ(r.code, 0) << r.err;
    golden(INSERT_AT, "free_play");
}

TEST_F(ArcadeRun, TheSamePicturesOnEveryRunAndFromTheZippedSet)
{
    std::string shots[3];
    TempDir zipped;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(zipped.path(), {}, &err, true)) << err;
    for (int i = 0; i < 3; ++i) {
        TempDir d;
        ProgramRun r =
            run_program(d.path(),
                        "ZELT_ROM='" + (i < 2 ? s_set->path() : zipped.path()) +
                            "' ZELT_DC_DISC=none ZELT_FRAMES=" + std::to_string(PRESS_AT) +
                            " ZELT_PRESS=" + std::to_string(COIN_AT) +
                            ":coin ZELT_SHOT=" + frames({TITLE_AT, PRESS_AT}),
                        ZELT_BIN, "--arcade");
        ASSERT_EQ(r.code, 0) << r.err;
        if (i == 2) {
            EXPECT_NE(r.err.find("unpacking the set's zip into"), std::string::npos) << r.err;
        }
        shots[i] = read_file(d.file("shot_" + std::to_string(TITLE_AT) + ".bmp")) +
                   read_file(d.file("shot_" + std::to_string(PRESS_AT) + ".bmp"));
        ASSERT_FALSE(shots[i].empty());
    }
    EXPECT_EQ(shots[0], shots[1]);
    EXPECT_EQ(shots[0], shots[2]);
}

TEST_F(ArcadeRun, ASetThatCannotBePlayedSaysWhyOnTheStartScreen)
{
    // What the start screen says (a test run writes its text to the error stream) after
    // "... in FOLDER (or set arcade= in zelt.cfg, or ZELT_ROM). ", or null where the set
    // boots; what the log says besides; the image's first bytes afterwards.
    struct Case {
        const char* what;
        std::function<bool(const std::string&, std::string*)> make;
        const char* told;
        const char* logged;
        const char* image_starts;
    };
    const auto image_of = [](const char* head) {
        return [head](const std::string& dir, std::string*) {
            make_sized_file(dir + "/tavok.bin", VAZIR_ROM_SIZE, head);
            return true;
        };
    };
    const auto set_with = [](RomsetOptions o, bool zip = false, const char* image = nullptr) {
        return [o, zip, image](const std::string& dir, std::string* err) {
            if (!make_fixture_romset(dir, o, err, zip)) return false;
            if (image) make_sized_file(dir + "/tavok.bin", VAZIR_ROM_SIZE, image);
            return true;
        };
    };
    RomsetOptions bad_entry; // 0x100 bytes to below main RAM
    bad_entry.raw[0x360] = {0x00, 0x10, 0x00, 0x00, 0x00, 0xF0, 0xFF, 0x0B, 0x00, 0x01, 0x00, 0x00};
    RomsetOptions other;
    other.identity = false;
    RomsetOptions too_big = other;
    too_big.table_at = 0x2000;
    too_big.planted_rows[807] = {romset_row_rom(807), 0x18000}; // its place holds 0x17000
    char too_big_told[160];
    snprintf(too_big_told, sizeof too_big_told,
             "file 807 of its file table (18000 bytes at %08X) does not fit its place of 17000 "
             "bytes.\n",
             romset_row_rom(807));
    const Case cases[] = {
        {"an image without the magic", image_of("NOTACART"),
         "its program ROM (tavok.bin) does not begin with a VAZIR cartridge header.\n",
         "not a VAZIR cartridge", "NOTACART"},
        {"a load-table entry outside main RAM", set_with(bad_entry),
         "entry 0 of its cartridge header's load table (100 bytes from ROM 00001000 to RAM "
         "0BFFF000) lies outside main RAM or the ROM.\n",
         "cartridge: load table entry 0", nullptr},
        {"a damaged image beside a good zip", set_with({}, true, "NOTACART"), nullptr,
         "tavok.bin again from the set's zip", "VAZIR"},
        {"a damaged image beside the ROM files", set_with({}, false, "VAZIQ"), nullptr,
         "tavok.bin again from the ROM files", "VAZIR"},
        {"no file table of this program", set_with(other),
         "no file table of this program was found in it.\n", nullptr, nullptr},
        {"a resident file that does not fit its place", set_with(too_big), too_big_told,
         "cartridge: its file table is at 002000 of the program ROM", nullptr},
        {"an image cut short and nothing else",
         [](const std::string& dir, std::string*) {
             make_sized_file(dir + "/tavok.bin", 100u << 20, "VAZIR");
             return true;
         },
         "epr-41900a.ic11 is missing there, or the wrong size, and tavok.bin holds 104857600 "
         "bytes where the set's image holds 142606336.\n",
         nullptr, "VAZIR"},
        {"a good set", set_with({}), nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir set;
        std::string err;
        ASSERT_TRUE(c.make(set.path(), &err)) << err;
        ProgramRun r = run("ZELT_FRAMES=2", set.path());
        if (c.told) {
            EXPECT_EQ(r.code, 1) << r.err;
            const std::string screen = "Zorvan vs. Brenix 2\n\nArcade mode needs the arcade's ROM "
                                       "set";
            EXPECT_EQ(r.err.find(screen), r.err.rfind(screen)) << r.err;
            EXPECT_NE(r.err.find("in " + set.path() +
                                 " (or set arcade= in zelt.cfg, or ZELT_ROM). " + c.told),
                      std::string::npos)
                << r.err;
            EXPECT_EQ(r.err.find("stub: buInit"), std::string::npos) << r.err; // no game started
        } else {
            EXPECT_EQ(r.code, 0) << r.err;
            EXPECT_NE(r.err.find("arcade mode, from " + set.path()), std::string::npos) << r.err;
        }
        if (c.logged) {
            EXPECT_NE(r.err.find(c.logged), std::string::npos) << r.err;
        }
        if (c.image_starts) {
            char head[9] = {};
            std::ifstream(set.file("tavok.bin"), std::ios::binary).read(head, 8);
            EXPECT_EQ(strncmp(head, c.image_starts, strlen(c.image_starts)), 0) << head;
            EXPECT_FALSE(std::filesystem::exists(set.file("tavok.bin.part")));
        }
    }
}

TEST_F(ArcadeRun, TheCardLibraryIsStartedOnceAndNoCardIsEverRead)
{
    ProgramRun r =
        run("ZELT_FRAMES=" + std::to_string(AFTER_AT) + " ZELT_PRESS=" + std::to_string(COIN_AT) +
            ":coin," + std::to_string(START_AT) + ":start");
    ASSERT_EQ(r.code, 0) << r.err;
    // The exit report: the card library's start, once; no mount, read or write of a card.
    EXPECT_NE(r.err.find("calls:        1 buInit"), std::string::npos) << r.err;
    for (const char* name : {"buMountDisk", "buUnmount", "buLoadFile", "buLoadFileEx",
                             "buRewriteExecFile", "buSaveFile", "buSaveExecFile", "buIsExistFile",
                             "buGetFileSize", "buSetCompleteCallback"})
        EXPECT_EQ(r.err.find(std::string(" ") + name + "\n"), std::string::npos) << name;
}

namespace {
// Left alone the attract runs its logo, opening, title, notice, demo fight and ranking demo;
// a coin at 5730 (the logo again) brings the coin screen, a start at 5770 the select, where
// the first button every 10 frames picks the default team, then the presentation and the
// fight, where the heavy punch every 7 frames knocks the CPU team out; the ranking follows,
// then the next CPU team's select and presentation. The CPU team is drawn from the random
// stream the attract keeps drawing from, so the coin's frame picks it. The match is on stage
// 6, whose clock prop shows the board's clock: fixed, at 23:59.
std::string game_env()
{
    std::string press = "ZELT_CLOCK=1797465540 ZELT_PRESS=5730:coin,5770:start";
    for (int f = 5830; f <= 6470; f += 10) press += "," + std::to_string(f) + ":b1";
    for (int f = 7074; f <= 8830; f += 7) press += "," + std::to_string(f) + ":b2";
    return press;
}

struct GameShot {
    int frame;
    const char* name;
};
const GameShot game_shots[] = {
    {800, "logo"},         {1400, "opening"},    {3000, "title_panel"},
    {3500, "copyright"},   {4200, "demo_fight"}, {5000, "ranking_demo"},
    {5750, "coin_screen"}, {6330, "select"},     {7030, "presentation"},
    {7638, "fight"},       {8330, "knock_out"},  {9930, "next_presentation"},
};
} // namespace

TEST_F(ArcadeRun, ACoinAndAStartPlayAMatchAgainstACpuTeamAndLeadToTheNext)
{
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), one_blow_set(), &err)) << err;
    std::vector<int> at;
    for (const GameShot& s : game_shots) at.push_back(s.frame);
    std::string shots;
    for (int f : at) shots += (shots.empty() ? "" : ",") + std::to_string(f);
    const std::string env = game_env() + " ZELT_SHOT=" + shots + " ZELT_FRAMES=9931";
    ProgramRun r = run(env, set.path());
    ASSERT_EQ(r.code, 0) << r.err;
    for (const GameShot& s : game_shots) golden(s.frame, std::string("game_") + s.name);
    EXPECT_EQ(r.err.find("select:"), std::string::npos) << r.err;
    EXPECT_EQ(load_messages(r.err), "") << "every file loaded and used whole";

    TempDir again;
    ProgramRun r2 =
        run_program(again.path(), "ZELT_ROM='" + set.path() + "' ZELT_DC_DISC=none " + env,
                    ZELT_BIN, "--arcade");
    ASSERT_EQ(r2.code, 0) << r2.err;
    for (int f : at) {
        const std::string n = "shot_" + std::to_string(f) + ".bmp";
        const std::string a = read_file(m_dir.file(n));
        EXPECT_FALSE(a.empty()) << n;
        EXPECT_EQ(a, read_file(again.file(n))) << n;
    }
}

// Every character's data and animation blocks with their unnamed blocks in another order (the
// palettes third and the CPU banks last keep their entries): the attract's demo fight and the
// match play as on this program's order, their pictures the reviewed ones, and the log names
// each character's headers as read in another order and nothing else.
TEST_F(ArcadeRun, CharacterDataInAnotherOrderOfItsBlocksPlaysTheSameMatch)
{
    RomsetOptions o = one_blow_set();
    const auto blow = o.pl_dat;
    o.pl_dat = [blow](PlDatOpts& d) {
        blow(d);
        d.entry = pldat_order({{PLDAT_HITSET, 3},
                               {PLDAT_BOX, 4},
                               {PLDAT_ATCK, 0},
                               {PLDAT_THROW, 1},
                               {PLDAT_ANIM, 6},
                               {PLDAT_FRAME, 8},
                               {PLDAT_TILE, 7},
                               {PLDAT_SHIELD, 5}});
    };
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), o, &err)) << err;
    const GameShot shots[] = {{4200, "demo_fight"}, {7638, "fight"}, {8330, "knock_out"}};
    ProgramRun r = run(game_env() + " ZELT_SHOT=4200,7638,8330 ZELT_FRAMES=8331", set.path());
    ASSERT_EQ(r.code, 0) << r.err;
    for (const GameShot& s : shots) golden(s.frame, std::string("game_") + s.name);
    const std::string told = load_messages(r.err);
    EXPECT_NE(told, "");
    for (size_t at = 0, end; at < told.size(); at = end + 1) {
        end = told.find('\n', at);
        if (end == std::string::npos) end = told.size();
        const std::string line = told.substr(at, end - at);
        if (line.empty()) continue;
        EXPECT_EQ(line.rfind("arcade: file ", 0), 0u) << line;
        EXPECT_NE(line.find("its blocks are in another order: entry "), std::string::npos) << line;
    }
}
