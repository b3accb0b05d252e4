// zelt --dc on the synthetic disc through the home menu, as a player goes: from the title
// into the menu, through the four option screens and back, then arcade into the select; and
// training into a fight, whose pause opens the training menu and its five pages with their
// windows. The pictures of each screen are the reviewed ones, and a second run draws the same
// frames. The menu's music starts with the first visit and after a game, not after the
// options.
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/menu_files.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::string disc_of(const TempDir& d, const DiscOptions& o = {})
{
    std::string err;
    EXPECT_TRUE(make_fixture_disc(d.file("disc"), o, &err)) << err;
    return "ZELT_DC_DISC=disc ";
}

void expect_shot(const TempDir& dir, const std::string& at, const std::string& name)
{
    const std::string golden = test_source_dir(__FILE__);
    expect_golden_file(dir.file("shot_" + at + ".bmp"), golden + "/golden/" + name + ".png");
}

size_t count_of(const std::string& log, const std::string& what)
{
    size_t n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) n++;
    return n;
}

struct Shot {
    int frame;
    const char* name;
};

std::string shot_list(const std::vector<Shot>& shots)
{
    std::string s;
    for (const Shot& sh : shots) s += (s.empty() ? "" : ",") + std::to_string(sh.frame);
    return s;
}

// Runs the script twice: the pictures are the reviewed ones and the same in both runs; the
// first run's log.
std::string run_twice(const std::string& env, const std::vector<Shot>& shots,
                      const DiscOptions& o = {})
{
    TempDir d, again;
    std::string log;
    for (const TempDir* dir : {&d, &again}) {
        ProgramRun r = run_program(dir->path(), disc_of(*dir, o) + env, ZELT_BIN, "--dc");
        EXPECT_EQ(r.code, 0) << r.err;
        if (dir == &d) log = r.err;
    }
    for (const Shot& sh : shots) {
        const std::string n = std::to_string(sh.frame);
        expect_shot(d, n, sh.name);
        const std::string f = "shot_" + n + ".bmp";
        EXPECT_EQ(read_file(d.file(f)), read_file(again.file(f))) << f;
    }
    return log;
}

// The start-up card message (78), the logo (95), the press-start title (156) into the menu,
// whose selection takes input from frame 193.
constexpr const char* TO_MENU = "78:start,95:start,156:start";

// Right three times to the options line and decide (A); the top screen; game options: right
// on difficulty (1 to 2), down, right on the round time; back (B) to the top screen; down to
// the buttons: pad 1's X to the next function, down; back; down to the adjustment:
// adjusting, left and up (the picture moves a pixel each way); out of it; out of the
// adjustment; B on the top screen is its exit, back to the menu on the options line; left
// three times to arcade and start: the select.
TEST(MenuRun, TheOptionScreensAndBackThenArcadeIntoTheSelect)
{
    const std::vector<Shot> shots = {
        {200, "menu_200"},        {260, "option_top_260"}, {340, "option_game_340"},
        {440, "option_key_440"},  {560, "option_adj_560"}, {640, "menu_back_640"},
        {720, "menu_select_720"},
    };
    std::string env = std::string("ZELT_PRESS=") + TO_MENU +
                      ",195:right,201:right,207:right,213:b4,270:b4,315:right,321:down,"
                      "327:right,345:b5,380:down,386:b4,425:right,431:down,445:b5,480:down,"
                      "492:b4,535:b4,541:left,547:up,565:b5,571:b5,600:b5,640:left,"
                      "646:left,652:left,658:start";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shot_list(shots) +
           " ZELT_FRAMES=721";
    const std::string log = run_twice(env, shots);
    EXPECT_EQ(count_of(log, "adx: ADX_MENU.BIN"), 1u) << "the music goes on after the options";
    EXPECT_NE(log.find("gd DM01POL.BIN"), std::string::npos) << "the select's screen";
}

// Training: right twice and start; the first button picks the team on the select; the
// fight begins at frame 1506, where start pauses, down and A open the training menu: page 0
// (the main window), down and A the dummy's kind (the sub-window), A on the dummy its actions
// (the options page): right on the action, down, right on the guard; B back to the kinds, B
// back to page 0, down and A the configuration page, down seven times to its end row; A
// back to page 0, down twice and A the quit's yes/no; B back, B closes the menu: the pause
// window again. Each page takes input once its fade-in has ended (12 frames after it opens),
// and each picture is taken as its cursor's pulse is at its brightest. Then the pause's mode
// menu, yes: the game ends, and start on the press-start title enters the menu again, whose
// music starts again. The fight stands on a stage whose model file holds the training menu's
// stand-in models.
TEST(MenuRun, TrainingsPauseOpensTheTrainingMenuAndItsWindows)
{
    const std::vector<Shot> shots = {
        {1510, "train_fight_1510"},     {1588, "train_page0_1588"}, {1650, "train_page1_1650"},
        {1704, "train_page4_1704"},     {1755, "train_page4_1755"}, {1876, "train_page2_1876"},
        {1955, "train_page2_end_1955"}, {2052, "train_page3_2052"}, {2095, "train_closed_2095"},
    };
    std::string env = std::string("ZELT_PRESS=") + TO_MENU + ",195:right,201:right,207:start";
    for (int f = 240; f <= 1200; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1520:start,1540:down,1546:b4,1595:down,1601:b4,1655:b4,1710:right,1716:down,"
           "1722:right,1762:b5,1790:b5,1820:down,1826:b4";
    for (int f = 1880; f <= 1916; f += 6) env += "," + std::to_string(f) + ":down";
    env += ",1960:b4,1990:down,1996:down,2002:b4,2060:b5,2090:b5,2100:down,2106:down,2112:b4,"
           "2118:up,2124:b4";
    for (int f = 2200; f <= 2250; f += 10) env += "," + std::to_string(f) + ":start";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shot_list(shots) +
           " ZELT_FRAMES=2260";
    DiscOptions o;
    const StageFile sf = build_stage_file(pause_stage_opts(0x0B));
    o.contents["STG0BPOL.BIN"] = sf.f.pol;
    o.contents["STG0BTEX.BIN"] = sf.f.tex;
    const std::string log = run_twice(env, shots, o);
    EXPECT_NE(log.find("gd STG0BPOL.BIN"), std::string::npos) << "the windows' stage";
    EXPECT_EQ(count_of(log, "adx: ADX_MENU.BIN"), 2u) << "the music again after the game";
}
} // namespace
