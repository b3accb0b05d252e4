// zelt --dc on the synthetic disc, as a user's test run: the reads it makes, the stub
// report at the end, the same pictures on every run, a disc that lacks a file, and a whole
// one-player match against the standing CPU, and the attract's demo fight on its stage. The
// disc as built holds no damaged data: no run on it logs a data fault.
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/whole_game.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {
std::string disc_of(const TempDir& d, const DiscOptions& o = {})
{
    std::string err;
    EXPECT_TRUE(make_fixture_disc(d.file("disc"), o, &err)) << err;
    return "ZELT_DC_DISC=disc ";
}

TEST(ProgramRun, BootsTheDiscIntoTheGameTask)
{
    TempDir d;
    ProgramRun r =
        run_program(d.path(), disc_of(d) + "ZELT_FRAMES=40 ZELT_TRACE_GD=1 ZELT_PRESS=10:start",
                    ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    // The start-up reads, in order: the sound driver, the base files of the screens.
    size_t last = 0;
    for (const char* name : {"AICADRV.BIN", "SE_COMN.BIN", "DM04TEX.BIN", "DM04POL.BIN", "FONT.BIN",
                             "DEBUG.BIN", "VS4.BIN", "ERR_MES.BIN"}) {
        const size_t at = r.err.find(std::string("gd ") + name + " ");
        ASSERT_NE(at, std::string::npos) << name << "\n" << r.err;
        EXPECT_GT(at, last) << name << " is read out of order";
        last = at;
    }
    // The stubs are named once each, at their first call, and counted at the end: the frame
    // loop's metric starts with the loop's first frame.
    const size_t first = r.err.find("stub: nlSysMetricsCpuPowerStart (frame 3)\n");
    EXPECT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("stub: nlSysMetricsCpuPowerStart", first + 1), std::string::npos);
    EXPECT_NE(r.err.find("calls:       38 nlSysMetricsCpuPowerStart"), std::string::npos) << r.err;
}

TEST(ProgramRun, TheSamePicturesOnEveryRun)
{
    std::string shots[2];
    for (std::string& shot : shots) {
        TempDir d;
        ProgramRun r =
            run_program(d.path(), disc_of(d) + "ZELT_FRAMES=30 ZELT_SHOT=29 ZELT_PRESS=5:start",
                        ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        shot = read_file(d.file("shot_29.bmp"));
        ASSERT_FALSE(shot.empty());
    }
    EXPECT_EQ(shots[0], shots[1]);
}

// The picture of frame at of a run in dir, against the reviewed golden/name.png.
void expect_shot(const TempDir& dir, const std::string& at, const std::string& name)
{
    const std::string golden = test_source_dir(__FILE__);
    expect_golden_file(dir.file("shot_" + at + ".bmp"), golden + "/golden/" + name + ".png");
}

// The run of env again, in a folder of its own, draws the same frames as the one in d. The
// short form leaves the second run out unless `in_short_form` asks for it: the first run's
// pictures are already checked against the reviewed ones, pixel for pixel.
template <class Frames>
void expect_again(const TempDir& d, const std::string& env, const Frames& frames,
                  const DiscOptions& disc = {}, bool in_short_form = false)
{
    if (test_short_form() && !in_short_form) return;
    TempDir again;
    const ProgramRun r = run_program(again.path(), disc_of(again, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    for (const auto& n : frames) {
        const std::string shot = std::string("shot_") + n + ".bmp";
        const std::string a = read_file(d.file(shot));
        EXPECT_FALSE(a.empty()) << shot;
        EXPECT_EQ(a, read_file(again.file(shot))) << shot;
    }
}

// A disc on which only the player's team (its leader and the select's first default, 0x13)
// fights with its own moves and the CPU's team on the formula's plain data: a character's run whose
// frames hold when the moves of the team it meets land later.
DiscOptions player_team_disc(u8 leader, DiscOptions o = {})
{
    o.own_moves_only = {leader, 0x13};
    return o;
}

// Training from the menu (right twice and start), player 1's select cursor moved by pick and
// the first button (pressed from frame pick_at) picking the team; with pick_at 562 the fight
// begins at frame 1506. At 1600 start pauses,
// down and A open the training menu; page 0, down and A the dummy's kinds, A the dummy's
// actions: right twice sets it jumping when asked; B back to the kinds, B back to page 0;
// down and A the configuration page, right on its first item fills the gauge by itself; B back
// to page 0, B closes the menu, up and A on the pause window continue the fight at 2056.
std::string training_presses(const std::string& pick, bool jumping, int pick_at = 562)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,195:right,201:right,"
                      "207:start," +
                      pick;
    for (int f = pick_at; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1600:start,1620:down,1626:b4,1675:down,1681:b4,1735:b4";
    if (jumping) env += ",1790:right,1796:right";
    env += ",1842:b5,1870:b5,1900:down,1906:b4,1960:right,1980:b5,2030:b5,2050:up,2056:b4";
    return env;
}

// Player 1 alone starts a one-player game against a CPU team. The match runs through the
// entrance and the fight (the CPU walks in on its script and punches the standing player,
// with the hit effects) to time over, the result and the end of the game. The pictures of
// the select (its cards flying in and their grid), the team presentation, the fight, a
// punch's effects, time over and the result are the reviewed ones; a second run draws the
// same frames; with every character open the select still ends and the fight follows.
TEST(ProgramRun, AOnePlayerMatchRunsFromTheSelectToTimeOverAndTheResult)
{
    const std::string env = match_press() + "ZELT_SHOT=364,564,1100,1500,2064,11220,11400 ";
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env + "ZELT_FRAMES=11500", ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err)) << "every file of the game loads and holds what it should";
    for (const char* n : {"364", "564", "1100", "1500", "2064", "11220", "11400"})
        expect_shot(d, n, std::string("match_") + n);

    expect_again(d, env + "ZELT_FRAMES=1501",
                 std::initializer_list<const char*>{"364", "564", "1100", "1500"});

    TempDir open;
    r = run_program(open.path(),
                    disc_of(open) + "ZELT_UNLOCK=1 " + match_press() +
                        "ZELT_SHOT=564,1500 ZELT_FRAMES=1501",
                    ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    expect_shot(open, "564", "match_unlock_564");
    expect_shot(open, "1500", "match_unlock_1500");
}

// Every character's file with its unnamed blocks in another order than this program writes
// (the header entries moved; the palettes, animations and CPU banks keep theirs): the match
// loads and its round to time over draws the reviewed pictures of the files in this
// program's order, the log naming each file read in another order. Files whose blocks cannot be
// told apart (shield records that could as well be hit-box sets, beside attacks and throws in each
// other's entries) stop the game at the fight's load, naming the file and the blocks in the log
// and on the start screen.
TEST(ProgramRun, CharacterFilesInAnotherOrderOfTheirBlocksPlayTheSameMatch)
{
    struct Case {
        const char* what;
        std::array<u8, PLDAT_COUNT> entry;
    };
    const Case cases[] = {
        {"the boxes first, the tiles before the frames",
         pldat_order({{PLDAT_HITSET, 1}, {PLDAT_BOX, 0}, {PLDAT_FRAME, 7}, {PLDAT_TILE, 6}})},
        {"every unnamed block one entry on", pldat_order({{PLDAT_HITSET, 1},
                                                          {PLDAT_BOX, 3},
                                                          {PLDAT_ATCK, 4},
                                                          {PLDAT_THROW, 6},
                                                          {PLDAT_FRAME, 7},
                                                          {PLDAT_TILE, 8},
                                                          {PLDAT_SHIELD, 0}})},
    };
    const std::string env = match_press() + "ZELT_SHOT=1100,1500,2064,11220 ZELT_FRAMES=11221";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DiscOptions o;
        o.pl_dat = [&c](PlDatOpts& p) { p.entry = c.entry; };
        TempDir d;
        const ProgramRun r = run_program(d.path(), disc_of(d, o) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        const std::vector<std::string> told = data_fault_lines(r.err);
        EXPECT_FALSE(told.empty());
        for (const std::string& line : told)
            EXPECT_NE(line.find("_DAT.BIN in data slot "), std::string::npos) << line;
        for (const std::string& line : told)
            EXPECT_NE(line.find(": its blocks are in another order: entry 1 holds the hit-box "
                                "sets"),
                      std::string::npos)
                << line;
        for (const char* n : {"1100", "1500", "2064", "11220"})
            expect_shot(d, n, std::string("match_") + n);
    }

    DiscOptions o;
    o.pl_dat = [](PlDatOpts& p) {
        p.entry = pldat_order({{PLDAT_ATCK, 4}, {PLDAT_THROW, 3}});
        p.block8.assign(4 * PLDAT_SHIELD_SIZE, 0);
    };
    TempDir d;
    const ProgramRun r =
        run_program(d.path(), disc_of(d, o) + match_press() + "ZELT_FRAMES=1501", ZELT_BIN, "--dc");
    EXPECT_EQ(r.code, 1) << r.err;
    const std::vector<std::string> told = data_fault_lines(r.err);
    ASSERT_EQ(told.size(), 1u) << r.err;
    EXPECT_EQ(told[0].rfind("load: PL", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("_DAT.BIN in data slot 0: it cannot be told which of its blocks "
                           "hold the hit-box sets and the shield frame records"),
              std::string::npos)
        << told[0];
    EXPECT_NE(r.err.find("the game stopped on an error"), std::string::npos) << r.err;
    // The start screen names the file and the blocks (printed in a test run).
    const size_t screen = r.err.find("\nThe disc's files in ");
    ASSERT_NE(screen, std::string::npos) << r.err;
    const std::string told_there =
        r.err.substr(screen + 1, r.err.find('\n', screen + 1) - screen - 1);
    EXPECT_NE(told_there.find(" cannot be played: PL"), std::string::npos) << told_there;
    EXPECT_NE(told_there.find("_DAT.BIN: it cannot be told which of its blocks hold the hit-box "
                              "sets and the shield frame records."),
              std::string::npos)
        << told_there;
}

// When player 1 lets the CPU side come in after picking (no button past frame 924), the
// select's opening dial turns to the number of the first match, between the three pieces
// that fly in round it (a reviewed picture), and the presentation follows.
TEST(ProgramRun, TheSelectsOpeningDialTurnsToTheMatchNumber)
{
    TempDir d;
    ProgramRun r = run_program(
        d.path(), disc_of(d) + match_press(924) + "ZELT_TRACE_GD=1 ZELT_SHOT=1264 ZELT_FRAMES=1465",
        ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd DM02POL.BIN"), std::string::npos) << "the presentation's models";
    expect_shot(d, "1264", "match_dial_1264");
}

// Player 1 moves the select's cursor from the first default (0x13) up and left onto character
// 0x00 and picks it to lead the team, then fights the CPU with 0x00's own moves, each once
// the CPU's last punch has passed: a fireball, which strikes the CPU standing in front (its
// damage voice), a light punch (the light normal's sound), and a walk up to the CPU resting
// after its punch and a forward heavy punch throw (the throw's sound, the victim's voices).
// The three pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character00FightsWithItsNormalsFireballAndThrows)
{
    std::string env = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,522:left";
    for (int f = 530; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1631:down,1635:right,1637:b1,1690:b1,1715:right,1719:right,1723:right,1724:b2";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1642,1692,1729 ZELT_FRAMES=1730";
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL00_DAT.BIN"), std::string::npos) << "0x00 picked";
    const char* want[] = {
        "sound: request 00010FAA (frame 1642)", /* the CPU struck by the fireball */
        "sound: request 00143CA9 (frame 1691)", /* the light punch */
        "sound: request 00233CA9 (frame 1725)", /* the throw */
        "sound: request 002A0FAA (frame 1725)", /* the victim's voices */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const char* n : {"1642", "1692", "1729"}) expect_shot(d, n, std::string("pl00_") + n);

    expect_again(d, env, std::initializer_list<const char*>{"1642", "1692", "1729"});
}

// Player 1 moves the select's cursor from the first default (0x13) up twice and left onto
// character 0x02 and picks it, then fights the CPU with 0x02's own moves, the gauge standing
// at its first level from the attacks pressed before: back held 56 frames, then forward and
// a punch, the charge shot (its voices at the throw), which strikes the CPU at once and
// bursts; the whirlwind hyper by down, down-forward, forward and two punches, whose whirlwind
// strikes the CPU again and again; down held 52 frames, then up and a kick, the rising kick
// with its kick wave, which strikes the CPU. The four pictures are the reviewed ones; a second
// run draws the same frames.
TEST(ProgramRun, Character02FightsWithItsChargeShotWhirlwindAndKickWave)
{
    std::string env = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,522:up,530:left";
    for (int f = 540; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1620; f <= 1676; f += 4) env += "," + std::to_string(f) + ":left";
    env += ",1682:right,1683:b1,1780:down,1783:right,1786:b1,1786:b2";
    for (int f = 2080; f <= 2128; f += 4) env += "," + std::to_string(f) + ":down";
    env += ",2133:up,2134:b5";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1695,1699,1850,2136 "
           "ZELT_FRAMES=2145";
    const char* at[] = {"1695", "1699", "1850", "2136"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err)) << "every file of the game loads and holds what it should";
    EXPECT_NE(r.err.find("gd PL02_DAT.BIN"), std::string::npos) << "0x02 picked";
    const char* want[] = {
        "sound: request 001402A9 (frame 1684)", /* the charge shot's voice */
        "sound: request 001E02A9 (frame 1687)", /* the throw of the shot */
        "sound: request 00020FAA (frame 1695)", /* the CPU struck by it */
        "sound: request 002B02A9 (frame 1790)", /* the whirlwind hyper starts */
        "sound: request 00010FAA (frame 1834)", /* its first strike */
        "sound: request 00020FAA (frame 1910)", /* a strike near its end */
        "sound: request 00010FAA (frame 2142)", /* the kick wave strikes the CPU */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const char* n : at) expect_shot(d, n, std::string("pl02_") + n);

    expect_again(d, env, at);
}

// With every character open, player 1 moves the select's cursor from the first default
// (0x13) down and left onto character 0x03 and picks it to lead the team; in the fight it
// walks at the CPU with heavy punches until its gauge holds three levels, then, once it is up
// again from the CPU's blows, plays the bat shower (the flash's sound, the firing's sound 72),
// the silhouette and the illusion (their flashes). The three pictures are the reviewed ones: the
// shower firing among its gathering bats, a pillar rising, the illusion's rush; a second run draws
// the same frames.
TEST(ProgramRun, Character03FightsWithItsShowerSilhouetteAndIllusion)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:left,562:left";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",4020:down,4024:right,4026:b1,4026:b2";            // the shower
    env += ",4150:right,4154:down,4158:right,4160:b1,4160:b2"; // the silhouette
    env += ",4400:down,4404:right,4406:b4,4406:b5";            // the illusion
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=4110,4220,4465 ZELT_FRAMES=4600";
    const DiscOptions disc = player_team_disc(0x03);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL03_DAT.BIN"), std::string::npos) << "0x03 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 4042)", /* the shower's flash */
        "sound: request 00483CA9 (frame 4081)", /* its firing */
        "sound: request 001E3CA9 (frame 4167)", /* the silhouette's flash */
        "sound: request 001E3CA9 (frame 4419)", /* the illusion's flash */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const char* n : {"4110", "4220", "4465"}) expect_shot(d, n, std::string("pl03_") + n);

    expect_again(d, env, std::initializer_list<const char*>{"4110", "4220", "4465"}, disc);
}

// 0x00 walks in a few steps and builds its gauge on the CPU with heavy punches, then spends it
// on a hyper combo: the beam (its flash darkens the stage, then the master and its twelve
// segments reach the CPU, the muzzle flash at the hands, the CPU struck again and again) in
// one game, the spinning-kick hyper (its whirl in the flash: the centre and the two outer
// panels, one of them changing sides every frame) in another. The pictures are the reviewed
// ones; a second run of each draws the same frames.
TEST(ProgramRun, Character00SpendsItsGaugeOnTheBeamAndTheWhirl)
{
    std::string pick = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,522:left";
    for (int f = 530; f <= 1300; f += 10) pick += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 1650; f += 8) pick += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 2300; f += 12) pick += "," + std::to_string(f) + ":b2";
    struct Game {
        const char* what;
        std::string press;
        std::vector<const char*> shots;
        int frames;
        std::vector<const char*> log; // lines the run prints
    };
    std::string whirl = pick + ",2310:down,2314:left,2316:b4,2316:b5";
    const Game games[] = {
        {"beam",
         pick + ",2460:down,2464:right,2466:b1,2466:b2",
         {"2522", "2550"},
         2551,
         /* the CPU struck by the beam, again as its hit stop runs out */
         {"sound: request 00020FAA (frame 2516)", "sound: request 00010FAA (frame 2523)",
          "sound: request 00020FAA (frame 2544)"}},
        {"whirl", whirl, {"2330"}, 2331, {}},
    };
    for (const Game& g : games) {
        SCOPED_TRACE(g.what);
        std::string shots;
        for (const char* n : g.shots) shots += std::string(shots.empty() ? "" : ",") + n;
        const std::string env = g.press +
                                " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
                                " ZELT_FRAMES=" + std::to_string(g.frames);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL00_DAT.BIN"), std::string::npos) << "0x00 picked";
        for (const char* w : g.log) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        for (const char* n : g.shots) expect_shot(d, n, std::string("pl00_") + g.what + "_" + n);
        expect_again(d, env, g.shots);
    }
}

// Player 1 moves the select's cursor from the first default (0x13) left onto character 0x01
// and picks it to lead the team, then fights the CPU with 0x01's own moves, its gauge's first
// level there from the start: as the CPU closes in, the powerbomb (half a circle back to
// forward and a kick) grabs it in its dash (the throw's impact burst), leaps and slams it
// down; the form change (back, down, down-back and the light kick) spends the level and
// turns it into the mecha form with its palette; the mecha form's flame breath (down,
// down-forward, forward and a punch) burns the CPU walking in. The log has the grab's sound,
// the slam's landing voice on the victim and the CPU's voice as the flame strikes it, and no
// data fault; the four pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character01GrabsSlamsChangesFormAndBreathesFlame)
{
    std::string env = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:left";
    for (int f = 530; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1660:left,1664:down,1668:right,1670:b4"; /* the powerbomb */
    env += ",1800:left,1805:down,1808:left,1809:b4";  /* the form change */
    env += ",1950:down,1954:right,1956:b1";           /* the flame breath */
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1672,1717,1900,1965 "
           "ZELT_FRAMES=2000";
    const char* shots[] = {"1672", "1717", "1900", "1965"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL01_DAT.BIN"), std::string::npos) << "0x01 picked";
    const char* want[] = {
        "sound: request 00233CA9 (frame 1679)", /* the dash's grab */
        "sound: request 00313CAA (frame 1721)", /* the slam's landing, on the victim */
        "sound: request 00020FAA (frame 1960)", /* the flame strikes the CPU */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    EXPECT_EQ(r.err.find("anim:"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("palette:"), std::string::npos) << "the mecha rows are in the file\n"
                                                         << r.err;
    for (const char* n : shots) expect_shot(d, n, std::string("pl01_") + n);

    expect_again(d, env, shots);
}

// Player 1 moves the select's cursor from the first default (0x13) down and left onto
// character 0x04 and picks it to lead the team, then drops a coffin (down, neutral, down and
// light punch) ahead of itself: it falls from the top of the screen and lands with its quake
// and sound. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character04DropsACoffin)
{
    std::string env = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,522:left";
    for (int f = 530; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1633:down,1640:down,1642:b1";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1652,1662 ZELT_FRAMES=1700";
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL04_DAT.BIN"), std::string::npos) << "0x04 picked";
    /* The coffin lands (its sound) between the two pictures. */
    EXPECT_NE(r.err.find("sound: request 002F3CA9 (frame 1660)"), std::string::npos);
    for (const char* n : {"1652", "1662"}) expect_shot(d, n, std::string("pl04_") + n);

    expect_again(d, env, std::initializer_list<const char*>{"1652", "1662"});
}

// Player 1 moves the select's cursor from the first default (0x13) down three times and left
// onto character 0x05 and picks it; its entrance, the fly-in the random draw gives, comes
// from behind and above with its bird flying on ahead of it. It then fights the CPU with
// 0x05's own moves, the gauge built by the kicks pressed before: the soldier waves (down,
// down-forward, forward and both kicks), whose flyers and runners cross the screen toward the CPU,
// in one game; the shield (down, down-forward, forward and both punches), its two halves circling
// the fighter, in another; the running grab (forward, down, down-forward and both punches), which
// catches the CPU walking in, throws it up and hides the fighter while the four slashers strike
// around it, in a third. The pictures are the reviewed ones; a second run of each draws the same
// frames.
TEST(ProgramRun, Character05SendsItsSoldierWavesRaisesItsShieldAndSlashes)
{
    std::string pick = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,522:down,"
                       "530:down,538:left";
    for (int f = 546; f <= 1300; f += 10) pick += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 2300; f += 12) pick += "," + std::to_string(f) + ":b2";
    struct Game {
        const char* what;
        std::string press;
        std::vector<const char*> shots;
        int frames;
    };
    const Game games[] = {
        {"waves", pick + ",2368:down,2372:right,2374:b4,2374:b5", {"1380", "2438", "2478"}, 2479},
        {"shield", pick + ",2320:down,2324:right,2326:b1,2326:b2", {"2405", "2430"}, 2431},
        {"slashers",
         pick + ",2360:right,2366:down,2370:right,2372:b1,2372:b2",
         {"2474", "2514"},
         2515},
    };
    /* The entrance's landing, the hyper's sound and voice, then the soldiers' voice as they
       land and leap. */
    const char* waves_log[] = {"sound: request 00343CA9 (frame 1390)",
                               "sound: request 001E3CA9 (frame 2380)",
                               "sound: request 001F05A9 (frame 2427)"};
    /* The grab's throw sound and voice as the dash reaches the CPU walking in. */
    const char* grab_log[] = {"sound: request 00233CA9 (frame 2431)",
                              "sound: request 000505A9 (frame 2431)"};
    for (const Game& g : games) {
        SCOPED_TRACE(g.what);
        std::string shots;
        for (const char* n : g.shots) shots += std::string(shots.empty() ? "" : ",") + n;
        const std::string env = g.press +
                                " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
                                " ZELT_FRAMES=" + std::to_string(g.frames);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL05_DAT.BIN"), std::string::npos) << "0x05 picked";
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        const std::string what = g.what;
        std::vector<const char*> log;
        if (what == "waves") log.assign(std::begin(waves_log), std::end(waves_log));
        if (what == "slashers") log.assign(std::begin(grab_log), std::end(grab_log));
        for (const char* w : log) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        for (const char* n : g.shots) expect_shot(d, n, std::string("pl05_") + g.what + "_" + n);
        expect_again(d, env, g.shots);
    }
}

// Player 1 moves the select's cursor from the first default (0x13) onto character 0x32 (its
// cell open) and picks it to lead the team: its file loads, the fight starts and runs on its
// own moves (the CPU's punch lands on it: its damage voice), with no data fault and no table
// read past its end.
TEST(ProgramRun, Character32PickedFromTheSelectFightsOnItsOwnMoves)
{
    struct Pick {
        u8 chr;
        const char* moves; // from 0x13, eight frames apart
        bool unlock;
    };
    const Pick picks[] = {
        {0x32, "down,down,right,right,right,right", true},
    };
    for (const Pick& k : picks) {
        char name[8];
        snprintf(name, sizeof name, "%02X", k.chr);
        SCOPED_TRACE(name);
        std::string env = std::string(k.unlock ? "ZELT_UNLOCK=1 " : "") +
                          "ZELT_PRESS=78:start,95:start,156:start,212:start";
        int f = 514;
        std::string moves = k.moves;
        for (size_t at = 0; at < moves.size(); f += 8) {
            const size_t end = std::min(moves.find(',', at), moves.size());
            env += "," + std::to_string(f) + ":" + moves.substr(at, end - at);
            at = end + 1;
        }
        for (f += 8; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
        env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_FRAMES=1750";
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find(std::string("gd PL") + name + "_DAT.BIN"), std::string::npos)
            << "picked";
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        EXPECT_EQ(r.err.find("anim:"), std::string::npos) << r.err;
        // The damage voice is 1 or 2 by the game's random numbers.
        const bool voiced =
            r.err.find(std::string("sound: request 0001") + name + "A9") != std::string::npos ||
            r.err.find(std::string("sound: request 0002") + name + "A9") != std::string::npos;
        EXPECT_TRUE(voiced) << "its voice as the CPU's punch lands\n" << r.err;
    }
}

// Player 1 moves the select's cursor from the first default (0x13) up twice and right onto
// character 0x06 and picks it, then fights the CPU with 0x06's own moves: the blast (down,
// down-forward, forward and light punch), its beam reaching out ahead toward the CPU, in one
// game; with the gauge built by the heavy punches pressed before, the aimed beam (down,
// down-forward, forward and both kicks), aimed level at the CPU walked in close, in another,
// and the long beam (the same with both punches), growing a piece a frame across the screen,
// in a third. The pictures are the reviewed ones; a second run of each draws the same frames.
TEST(ProgramRun, Character06FiresItsBlastAimedBeamAndLongBeam)
{
    std::string pick = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,522:up,"
                       "530:right";
    for (int f = 546; f <= 1300; f += 10) pick += "," + std::to_string(f) + ":b1";
    std::string gauge = pick;
    for (int f = 1600; f <= 2280; f += 12) gauge += "," + std::to_string(f) + ":b2";
    struct Game {
        const char* what;
        std::string press;
        std::vector<const char*> shots;
        int frames;
    };
    const Game games[] = {
        {"blast", pick + ",2310:down,2314:right,2316:b1", {"2322", "2324"}, 2325},
        {"aimed", gauge + ",2370:down,2374:right,2376:b4,2376:b5", {"2418", "2422"}, 2423},
        {"long", gauge + ",2370:down,2374:right,2376:b1,2376:b2", {"2420", "2422"}, 2423},
    };
    for (const Game& g : games) {
        SCOPED_TRACE(g.what);
        std::string shots;
        for (const char* n : g.shots) shots += std::string(shots.empty() ? "" : ",") + n;
        const std::string env = g.press + " ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
                                " ZELT_FRAMES=" + std::to_string(g.frames);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL06_DAT.BIN"), std::string::npos) << "0x06 picked";
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : g.shots) expect_shot(d, n, std::string("pl06_") + g.what + "_" + n);
        expect_again(d, env, g.shots);
    }
}

// 0x04 picked as in Character04DropsACoffin builds its gauge on the CPU with pressed attacks
// and spends it: the cobras (back, forward and both punches), whose four snakes the four
// buttons send at the CPU; the coffins hyper (down, neutral, down and both punches), seven
// coffins falling ahead of it; the illusion (light punch twice, forward, light kick, heavy
// punch), hovering between its two partners, which strike on the light and heavy punches,
// then the fall; and, in a jump, the ringed air shot (down, down-forward, forward and a
// kick). The log has the snakes' sound and the CPU struck, the coffins' landing, the hover's
// voice, the partners' strikes and the landing; the pictures are the reviewed ones; a second
// run draws the same frames.
TEST(ProgramRun, Character04SpendsItsGaugeOnSnakesCoffinsAndTheHover)
{
    std::string env = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,522:left";
    for (int f = 530; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3900:left,3904:right,3906:b1,3906:b2";       /* the cobras */
    env += ",3946:b1,3948:b2,3950:b4,3952:b5";            /* its four snakes */
    env += ",4150:down,4160:down,4162:b1,4162:b2";        /* the coffins */
    env += ",4470:b1,4476:b1,4482:right,4488:b4,4494:b2"; /* the illusion */
    env += ",4620:b1,4640:b2";                            /* the partners' strikes */
    env += ",4900:up,4910:down,4912:right,4915:b4";       /* the air shot */
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=3960,4215,4626,4935 "
           "ZELT_FRAMES=4940";
    const char* shots[] = {"3960", "4215", "4626", "4935"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL04_DAT.BIN"), std::string::npos) << "0x04 picked";
    const char* want[] = {
        "sound: request 004B3CA9 (frame 3949)", /* a snake sent */
        "sound: request 00020FAA (frame 3955)", /* the CPU struck by the snakes */
        "sound: request 002F3CA9 (frame 4223)", /* the first coffin lands */
        "sound: request 001004A9 (frame 4545)", /* the hover's voice */
        "sound: request 00173CA9 (frame 4624)", /* a partner strikes */
        "sound: request 00173CA9 (frame 4644)", /* the other */
        "sound: request 002F3CA9 (frame 4720)", /* the hover's landing */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : shots) expect_shot(d, n, std::string("pl04_") + n);

    expect_again(d, env, shots);
}

// With every character open, player 1 moves the select's cursor from the first default
// (0x13) up and right twice onto character 0x08 and picks it to lead the team; in the fight
// it walks at the CPU with heavy punches until its gauge holds a level, plays the
// homing-shot hyper (down, down-back, back and both kicks; pressed before the CPU's leader
// closes in): its volleys of four shots turning outward around it; then it vanishes (forward,
// down-forward, down, down-back, back and light punch) and reappears at the top-left corner among
// its copies at the four corners. The pictures are the reviewed ones; a second run draws the same
// frames.
TEST(ProgramRun, Character08VanishesToTheCornersAndFiresHomingShots)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,"
                      "530:right,546:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1700; f <= 2600; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1704; f <= 2600; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",2650:down,2653:left,2656:b4,2656:b5";    // the homing shots
    env += ",2880:right,2883:down,2886:left,2889:b1"; // the vanish
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2710,2910 ZELT_FRAMES=3000";
    const char* at08[] = {"2710", "2910"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL08_DAT.BIN"), std::string::npos) << "0x08 picked";
    const char* want[] = {
        "sound: request 001708A9 (frame 2661)", /* the homing-shot hyper's voice */
        "sound: request 001E3CA9 (frame 2661)", /* its flash */
        "sound: request 001E08A9 (frame 2895)", /* the vanish */
        "sound: request 002308A9 (frame 2908)", /* the player reappears */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const char* n : at08) expect_shot(d, n, std::string("pl08_") + n);

    expect_again(d, env, at08);
}

// With every character open, player 1 moves the select's cursor from the first default (0x13)
// right twice onto character 0x09 and picks it to lead the team; in the fight it fires the light
// ice beam (down, down-forward, forward and light punch), drawn as its segments reach out, and
// drops a heavy ice block (the same with heavy kick); it walks at the CPU with heavy punches
// until its gauge holds a level, backs off and plays the hail (both punches), drawn as the
// icicles fly; then a second block, drawn falling just above the floor and as it breaks there.
// The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character09FiresItsIceBeamDropsItsBlockAndCallsTheHail)
{
    std::string env =
        "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:right,530:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1700:down,1703:right,1706:b1"; // the light beam
    env += ",1800:down,1803:right,1806:b5"; // a heavy block
    for (int f = 1900; f <= 2500; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1904; f <= 2500; f += 12) env += "," + std::to_string(f) + ":b2";
    for (int f = 2520; f <= 2690; f += 4) env += "," + std::to_string(f) + ":left";
    env += ",2700:down,2703:right,2706:b1,2706:b2"; // the hail
    env += ",2900:down,2903:right,2906:b5";         // the second block
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1712,2760,2946,2950 "
           "ZELT_FRAMES=2960";
    const char* at09[] = {"1712", "2760", "2946", "2950"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL09_DAT.BIN"), std::string::npos) << "0x09 picked";
    const char* want[] = {
        "sound: request 001E09A9 (frame 1710)", /* the beam's voice */
        "sound: request 001F09A9 (frame 1850)", /* the first block breaks */
        "sound: request 001E3CA9 (frame 2710)", /* the hail's flash */
        "sound: request 001F09A9 (frame 2950)", /* the second block breaks */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at09) expect_shot(d, n, std::string("pl09_") + n);

    expect_again(d, env, at09);
}

// With every character open, player 1 moves the select's cursor from the first default (0x13)
// down three times and right onto character 0x0A and picks it to lead the team; its entrance
// flies in from above and behind and lands with a quake. In the fight it plays the diving kick
// (forward, down, down-forward and heavy kick), drawn diving with its after-images trailing; it
// walks at the CPU with heavy punches until its gauge holds a level, then plays the drain hyper
// (down, down-forward, forward and both punches), which catches the CPU walking in and holds it
// while it drains it. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character0AFliesInDivesAndHoldsTheCpuInItsDrainHyper)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:down,562:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1710:right,1714:down,1718:right,1720:b5"; // the diving kick
    for (int f = 1900; f <= 2500; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1904; f <= 2500; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",2680:down,2683:right,2686:b1,2686:b2"; // the drain hyper
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1384,1796,2808 ZELT_FRAMES=2830";
    const char* at0a[] = {"1384", "1796", "2808"};
    const DiscOptions disc = player_team_disc(0x0A);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0A_DAT.BIN"), std::string::npos) << "0x0A picked";
    const char* want[] = {
        "sound: request 00313CA9 (frame 1396)", /* the entrance lands with its quake */
        "sound: request 001E3CA9 (frame 2697)", /* the drain hyper's flash */
        "sound: request 00233CA9 (frame 2767)", /* it catches the CPU */
        "sound: request 00160AA9 (frame 2785)", /* the drain's voice while it holds it */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at0a) expect_shot(d, n, std::string("pl0a_") + n);

    expect_again(d, env, at0a, disc);
}

// With every character open, player 1 moves the select's cursor from the first default (0x13)
// down and right onto character 0x0B and picks it to lead the team; in the fight it throws its
// shield with the light slash (down, down-forward, forward and light punch; its voice), drawn
// in flight, then walks at the CPU with heavy punches while the shield rebounds and comes back
// to its hand (the catch's voice); with its gauge's level it plays the hyper stars (its flash),
// drawn rising with the stars' flash at its front. It punches on until the CPU's last member
// is out: the one member of its side in the fight, on an odd frame, it takes the cross pose,
// drawn with the confetti flying in over it. The pictures are the reviewed ones; a second run
// draws the same frames.
TEST(ProgramRun, Character0BThrowsItsShieldAndCatchesItAgain)
{
    std::string env =
        "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,530:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1720:down,1723:right,1726:b1"; // the light slash, past the CPU's opening rush
    for (int f = 1900; f <= 1980; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1904; f <= 1980; f += 12) env += "," + std::to_string(f) + ":b2";
    // The hyper stars, the CPU on its right: forward, down, down-forward and both punches.
    env += ",2060:right,2066:down,2070:right,2072:b1,2072:b2";
    // Heavy punches until the CPU's last member is out.
    for (int f = 2160; f <= 8964; f += 8) env += "," + std::to_string(f) + ":left";
    for (int f = 2169; f <= 8964; f += 10) env += "," + std::to_string(f) + ":b2";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1736,1750,2134,8964";
    env += " ZELT_FRAMES=8966";
    const char* at0b[] = {"1736", "1750", "2134", "8964"};
    const DiscOptions disc = player_team_disc(0x0B);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0B_DAT.BIN"), std::string::npos) << "0x0B picked";
    const char* want[] = {
        "sound: request 001E0BA9 (frame 1730)", /* the slash's voice */
        "sound: request 001F0BA9 (frame 1968)", /* the shield caught again */
        "sound: request 001E3CA9 (frame 2085)", /* the hyper stars' flash */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at0b) expect_shot(d, n, std::string("pl0b_") + n);

    expect_again(d, env, at0b, disc);
}

// With every character open, player 1 moves the select's cursor from the first default (0x13)
// down and right twice onto character 0x0C and picks it to lead the team, then fires the web
// ball (down, down-forward, forward and light punch) at the CPU: drawn as it strikes, then as
// the cocoon's hold ends in its eight scraps with their voice; then, in training, its first
// maximum leg diving at the dummy, and in another training run its rope swing. The pictures
// are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character0CHoldsTheCpuInAWebBall)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:right,546:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1760:down,1763:right,1766:b1"; // the web ball
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1772,1796 ZELT_FRAMES=1800";
    const char* at0c[] = {"1772", "1796"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0C_DAT.BIN"), std::string::npos) << "0x0C picked";
    EXPECT_NE(r.err.find("sound: request 00230CA9 (frame 1791)"), std::string::npos)
        << "the hold ends in scraps";
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at0c) expect_shot(d, n, std::string("pl0c_") + n);

    expect_again(d, env, at0c);

    /* In training, its gauge filling by itself: it walks at the dummy and jumps over it, then
       plays the maximum (down, down-back, back and both punches), drawn as its first leg
       dives from the wall at the dummy (the leg's voice). */
    std::string tenv = training_presses("514:down,530:right,546:right", false);
    for (int f = 2100; f <= 2240; f += 4) tenv += "," + std::to_string(f) + ":right";
    tenv += ",2260:up,2260:right,2340:down,2343:left,2346:b1,2346:b2";
    tenv += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2424 ZELT_FRAMES=2440";
    const char* at0c_max[] = {"2424"};
    TempDir t;
    r = run_program(t.path(), disc_of(t) + tenv, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0C_DAT.BIN"), std::string::npos) << "0x0C picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 2384)", /* the maximum's flash */
        "sound: request 00140CA9 (frame 2421)", /* the first leg's voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const char* n : at0c_max) expect_shot(t, n, std::string("pl0c_") + n);

    expect_again(t, tenv, at0c_max);

    /* In training again: it jumps and plays the swing (down, down-back, back and a kick),
       drawn hanging from its rope as it swings; the swing lands with its own thud and voice,
       where the plain jump would have landed with the plain landing's sound. */
    std::string senv = training_presses("514:down,530:right,546:right", false);
    senv += ",2100:up,2106:down,2109:left,2112:b4";
    senv += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2140 ZELT_FRAMES=2180";
    const char* at0c_swing[] = {"2140"};
    TempDir s;
    r = run_program(s.path(), disc_of(s) + senv, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0C_DAT.BIN"), std::string::npos) << "0x0C picked";
    const char* landed[] = {
        "sound: request 00343CA9 (frame 2174)", /* the swing's landing thud */
        "sound: request 002B0CA9 (frame 2174)", /* and its voice */
    };
    for (const char* w : landed) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("sound: request 002C3CA9"), std::string::npos) << "no plain landing";
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at0c_swing) expect_shot(s, n, std::string("pl0c_") + n);

    expect_again(s, senv, at0c_swing);
}

// Player 1 moves the select's cursor from the first default (0x13) down three times and right
// twice onto character 0x0D and picks it to lead the team; in the fight it walks at the CPU
// with heavy punches until its gauge holds three levels, then plays its three hypers: the
// crush (down, down-back, back and both punches), drawn at its impact among the debris rocks
// it throws up (the impact's voice); the wave (down, down-forward, forward and both punches),
// drawn with its rock pillars rising along the floor as the CPU is struck; the quake (down,
// down-forward, forward and both kicks), drawn with its rocks falling from the top (the first
// one's voice as it lands). At the left limit the pushes of 0x0D's armour move the CPU back
// instead, so it never crosses over and forward stays right; the wave and the quake start once
// 0x0D is free again. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character0DCrushesRaisesItsWaveAndShakesTheGround)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:down,562:right,578:right";
    for (int f = 594; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3900:down,3903:left,3906:b1,3906:b2";  // the crush
    env += ",4400:down,4403:right,4406:b1,4406:b2"; // the wave
    env += ",4900:down,4903:right,4906:b4,4906:b5"; // the quake
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=4018,4473,5000 ZELT_FRAMES=5025";
    const char* at0d[] = {"4018", "4473", "5000"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0D_DAT.BIN"), std::string::npos) << "0x0D picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 3911)", /* the crush's flash */
        "sound: request 001F0DA9 (frame 4007)", /* its impact's voice */
        "sound: request 001E3CA9 (frame 4424)", /* the wave's flash */
        "sound: request 001E3CA9 (frame 4930)", /* the quake's flash */
        "sound: request 001E0DA9 (frame 5001)", /* its first rock landing */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at0d) expect_shot(d, n, std::string("pl0d_") + n);

    expect_again(d, env, at0d);
}

// With every character open, player 1 moves the select's cursor from the first default (0x13)
// down twice and right twice onto character 0x0E and picks it to lead the team; in the fight
// it walks at the CPU with heavy punches, and close by, forward and the heavy punch throw it
// into the web (the wrap's sound), drawn wrapped, until the CPU breaks out (its voice); once
// its gauge holds two levels it plays the bite hyper (down, down-forward, forward and both kicks;
// its flash and voice), drawn as its bites and ground web crawl along the floor; with the second
// level, the web hyper (down, down-forward, forward and both punches) flies over the screen's
// centre and its web catches the CPU, drawn caught below it. The pictures are the reviewed
// ones; a second run draws the same frames.
TEST(ProgramRun, Character0EWrapsTheCpuInItsWebAndBitesAlongTheGround)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:right,562:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1800; f <= 2490; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1804; f <= 2490; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",2560:down,2563:right,2566:b4,2566:b5"; // the bite hyper
    env += ",2715:down,2718:right,2721:b1,2721:b2"; // the web hyper
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1822,2635,2765 ZELT_FRAMES=2800";
    const char* at0e[] = {"1822", "2635", "2765"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0E_DAT.BIN"), std::string::npos) << "0x0E picked";
    const char* want[] = {
        "sound: request 000D3CA9 (frame 1816)", /* the web wraps the CPU */
        "sound: request 00230EA9 (frame 1833)", /* the CPU breaks out */
        "sound: request 001E3CA9 (frame 2572)", /* the bite hyper's flash */
        "sound: request 002B0EA9 (frame 2572)", /* its voice */
        "sound: request 001E3CA9 (frame 2744)", /* the web hyper's flash over the centre */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at0e) expect_shot(d, n, std::string("pl0e_") + n);

    expect_again(d, env, at0e);
}

// Player 1 moves the select's cursor from the first default (0x13) down twice and right onto
// character 0x0F and picks it to lead the team; in the fight it walks at the CPU with heavy
// punches (throwing it when near) until its gauge holds three levels, then plays the cage
// (down, forward and both punches), drawn flying at the CPU, whose boxes on this data stand
// below it; once it is up from the CPU's blows, the shield (forward, down, back and a kick),
// drawn with its orbs circling; and the array (forward, down, back and both punches), drawn with a
// volley of its photons; then, in training, the cage holding the jumping dummy it caught. The
// pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character0FCagesCirclesItsShieldAndFiresItsArray)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:right";
    for (int f = 562; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3900:down,3903:right,3906:b1,3906:b2";           // the cage
    env += ",4700:right,4703:down,4706:left,4709:b4";         // the shield, once up
    env += ",4780:right,4783:down,4786:left,4789:b1,4789:b2"; // the array
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=SHOTS ZELT_FRAMES=5000";
    const char* at0f[] = {"3960", "4730", "4840"};
    std::string shots;
    for (const char* n : at0f) shots += (shots.empty() ? "" : ",") + std::string(n);
    env.replace(env.find("SHOTS"), 5, shots);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL0F_DAT.BIN"), std::string::npos) << "0x0F picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 3909)", /* the cage's flash */
        "sound: request 00200FA9 (frame 4714)", /* the shield's voice */
        "sound: request 001E3CA9 (frame 4792)", /* the array's flash */
        "sound: request 001F0FA9 (frame 4829)", /* its first volley */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at0f) expect_shot(d, n, std::string("pl0f_") + n);

    expect_again(d, env, at0f);

    /* In training, the dummy jumping and the gauge filling by itself: the cage catches the
       dummy in the air (the blow's sound) and is drawn holding it there. */
    std::string tenv = training_presses("514:down,530:down,546:right", true);
    tenv += ",2150:down,2153:right,2156:b1,2156:b2";
    tenv += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2216 ZELT_FRAMES=2230";
    const char* at0f_cage[] = {"2216"};
    TempDir t;
    r = run_program(t.path(), disc_of(t) + tenv, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    const char* caught[] = {
        "sound: request 001E3CA9 (frame 2159)", /* the cage's flash */
        "sound: request 000A3DA9 (frame 2210)", /* its catch's blow */
    };
    for (const char* w : caught) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const char* n : at0f_cage) expect_shot(t, n, std::string("pl0f_") + n);

    expect_again(t, tenv, at0f_cage);
}

// In training (the dummy jumping, the gauge filling by itself) player 1 moves the select's
// cursor from the first default (0x13) down twice onto character 0x10 and picks it to lead the
// team: it steps toward the dummy, drawn with its companion group standing behind it; it plays
// the light beacon (down, forward and a light punch), whose capture holds the dummy, drawn with
// the four rings about it and the two robots riding it, which land after their long ride; then
// the lunch (down, forward and both punches), whose opening strikes the dummy, drawn with its
// line across the screen and its robots running in in a column. The pictures are the reviewed
// ones; a second run draws the same frames.
TEST(ProgramRun, Character10CapturesWithItsBeaconAndSendsItsLunchColumn)
{
    std::string env = training_presses("514:down,530:down", true);
    for (int f = 2060; f <= 2076; f += 4) env += "," + std::to_string(f) + ":right";
    env += ",2150:down,2153:right,2156:b1";         // the beacon
    env += ",2420:down,2423:right,2426:b1,2426:b2"; // the lunch
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2100,2240,2520 ZELT_FRAMES=2530";
    const char* at10[] = {"2100", "2240", "2520"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL10_DAT.BIN"), std::string::npos) << "0x10 picked";
    const char* want[] = {
        "sound: request 002F10A9 (frame 2172)", /* the beacon's voice */
        "sound: request 002E10A9 (frame 2180)", /* the capture's, as its rings form */
        "sound: request 001B10A9 (frame 2188)", /* the first riding robot's call */
        "sound: request 001A10A9 (frame 2350)", /* its call after the long ride */
        "sound: request 001E3CA9 (frame 2430)", /* the lunch's flash */
        "sound: request 001A10A9 (frame 2490)", /* the fifth runner's call */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at10) expect_shot(d, n, std::string("pl10_") + n);

    expect_again(d, env, at10);
}

// Player 1 moves the select's cursor from the first default (0x13) down three times onto
// character 0x11 and picks it to lead the team; in the fight it walks at the CPU with heavy
// punches until its gauge holds three levels, then, once it is up from the CPU's blows, plays the
// hyper rush (down, forward and both punches), drawn on the stage darkened for it, and the volley
// (down, forward and both kicks, forward now to the left), drawn with its rockets and their
// trails; then, in training, the tyrant's companion and a zombie each drawn holding the dummy
// they grabbed. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character11RushesWithItsStarsAndFiresItsVolley)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:down";
    for (int f = 562; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",4100:down,4103:right,4106:b1,4106:b2"; // the rush, once up
    env += ",4330:down,4333:left,4336:b4,4336:b5";  // the volley, the CPU crossed over
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=SHOTS ZELT_FRAMES=4450";
    const char* at11[] = {"4130", "4400"};
    std::string shots;
    for (const char* n : at11) shots += (shots.empty() ? "" : ",") + std::string(n);
    env.replace(env.find("SHOTS"), 5, shots);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL11_DAT.BIN"), std::string::npos) << "0x11 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 4110)", /* the rush's flash */
        "sound: request 001811A9 (frame 4110)", /* its voice */
        "sound: request 001E3CA9 (frame 4340)", /* the volley's flash */
        "sound: request 00493CA9 (frame 4399)", /* its first rocket */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at11) expect_shot(d, n, std::string("pl11_") + n);

    expect_again(d, env, at11);

    /* In training, the dummy standing and the gauge filling by itself: five steps at the
       dummy, then the tyrant (down, back and both kicks), whose companion grabs the dummy (the
       catch's sound) and is drawn holding it before its blows; and, from where the fight
       began, the zombie (down, back and a kick), which walks to the dummy, grabs it and is
       drawn holding it. */
    struct Held {
        const char* presses;
        const char* shot;
        const char* frames;
        const char* name;
        std::vector<const char*> want;
    };
    const Held held[] = {
        {",2060:right,2064:right,2068:right,2072:right,2076:right,2160:down,2163:left,2166:b4,"
         "2166:b5",
         "2216",
         "2260",
         "pl11_tyrant_2216",
         {"sound: request 001E3CA9 (frame 2170)",   /* the tyrant's flash */
          "sound: request 000A3DA9 (frame 2210)",   /* the catch */
          "sound: request 00063CA9 (frame 2258)"}}, /* the companion's first blow */
        {",2150:down,2153:left,2156:b4",
         "2372",
         "2380",
         "pl11_zombie_2372",
         {"sound: request 003011A9 (frame 2160)",   /* the zombie's voice */
          "sound: request 000A3DA9 (frame 2327)"}}, /* the catch */
    };
    for (const Held& h : held) {
        std::string tenv = training_presses("514:down,530:down,546:down", false) + h.presses;
        tenv += std::string(" ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=") + h.shot +
                " ZELT_FRAMES=" + h.frames;
        TempDir t;
        r = run_program(t.path(), disc_of(t) + tenv, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << h.name << "\n" << r.err;
        for (const char* w : h.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        expect_shot(t, h.shot, h.name);
        expect_again(t, tenv, std::initializer_list<const char*>{h.shot});
    }
}

// Player 1 moves the select's cursor from the first default (0x13) down onto character 0x12
// and picks it to lead the team, walks at the CPU with heavy punches until its gauge holds
// levels, then plays the sphere (down, down-back, back and both kicks) and the crescent waves
// (down, down-forward, forward and both kicks): their hyper flashes and the five waves'
// sounds, the sphere drawn as it grows and the waves in flight. The pictures are the reviewed
// ones; a second run draws the same frames.
TEST(ProgramRun, Character12ThrowsItsSphereAndItsCrescentWaves)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down";
    for (int f = 562; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3900:down,3903:down,3903:left,3906:left,3906:b4,3906:b5";   // the sphere
    env += ",4200:down,4203:down,4203:right,4206:right,4206:b4,4206:b5"; // the waves
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=3960,4262 ZELT_FRAMES=4300";
    const char* at12[] = {"3960", "4262"};
    const DiscOptions disc = player_team_disc(0x12);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL12_DAT.BIN"), std::string::npos) << "0x12 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 3915)", /* the sphere's flash */
        "sound: request 001E3CA9 (frame 4216)", /* the waves' flash */
        "sound: request 004C3CA9 (frame 4258)", /* the first wave flies */
        "sound: request 004C3CA9 (frame 4284)", /* the fifth */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at12) expect_shot(d, n, std::string("pl12_") + n);

    expect_again(d, env, at12, disc);

    /* In training, the gauge filling by itself: it walks up to the standing dummy and plays the
       sphere, which strikes it (the dummy's voice) and starts the free mode; the sphere asked
       again is refused there (no second flash), and it is drawn in the free mode's palette. */
    std::string tenv = training_presses("514:down", false);
    for (int f = 2060; f <= 2130; f += 4) tenv += "," + std::to_string(f) + ":right";
    tenv += ",2150:down,2153:down,2153:left,2156:left,2156:b4,2156:b5";
    tenv += ",2300:down,2303:down,2303:left,2306:left,2306:b4,2306:b5";
    tenv += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2400 ZELT_FRAMES=2410";
    const char* at12_free[] = {"2400"};
    TempDir t;
    r = run_program(t.path(), disc_of(t, disc) + tenv, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    const char* freed[] = {
        "sound: request 001E3CA9 (frame 2170)", /* the sphere's flash */
        "sound: request 00012FAA (frame 2210)", /* the dummy struck by it */
    };
    for (const char* w : freed) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("sound: request 001E3CA9 (frame 23"), std::string::npos)
        << "the sphere refused in the free mode";
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at12_free) expect_shot(t, n, std::string("pl12_") + n);

    expect_again(t, tenv, at12_free, disc);
}

// Player 1 picks the first default, character 0x13, to lead the team; in the fight it walks at
// the CPU with heavy punches until its gauge holds three levels, then plays the trap (heavy
// kick, light punch, down, light kick, heavy punch), drawn as the CPU sits in its guessing
// game while player 1 presses light punches; the summon (down, forward and both kicks),
// drawn as the summoned rusher charges; and the arm (forward, down, back and a light punch),
// drawn stretched out. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character13TrapsSummonsItsRusherAndStretchesItsArm)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start";
    for (int f = 520; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3900:b5,3904:b1,3908:down,3912:b4,3916:b2"; // the trap
    for (int f = 4000; f <= 4600; f += 6) env += "," + std::to_string(f) + ":b1";
    env += ",4800:down,4803:right,4806:b4,4806:b5";   // the summon
    env += ",5400:right,5403:down,5406:left,5409:b1"; // the arm
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=SHOTS ZELT_FRAMES=5426";
    const char* at13[] = {"3990", "4880", "5421"};
    std::string shots;
    for (const char* n : at13) shots += (shots.empty() ? "" : ",") + std::string(n);
    env.replace(env.find("SHOTS"), 5, shots);
    const DiscOptions disc = player_team_disc(0x13);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL13_DAT.BIN"), std::string::npos) << "0x13 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 3921)", /* the trap's flash */
        "sound: request 002B13A9 (frame 3921)", /* its voice */
        "sound: request 001E3CA9 (frame 4811)", /* the summon's flash */
        "sound: request 002B13A9 (frame 4811)", /* its voice */
        "sound: request 002313A9 (frame 5414)", /* the arm's voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at13) expect_shot(d, n, std::string("pl13_") + n);

    expect_again(d, env, at13, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) up onto character 0x14 and
// picks it to lead the team; in the fight it walks at the CPU with heavy punches (throwing it
// again and again) until its gauge holds three levels, then plays the rain (down, forward and
// both punches), drawn as the rain lands with its parts trailing above it; the ride (down,
// forward and both kicks), whose ball swallows the CPU and is drawn ridden; and, facing the
// other way after the ride, the giant (down, back and both punches), drawn as it grows with its
// aura. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character14RainsRidesItsBallAndGrowsIntoTheGiant)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:up";
    for (int f = 562; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 4600; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 4600; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",4605:down,4608:right,4611:b1,4611:b2"; // the rain, before the CPU's blows
    env += ",5400:down,5403:right,5406:b4,5406:b5"; // the ride
    env += ",5950:down,5953:right,5956:b1,5956:b2"; // the giant, facing -x
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=4687,5490,6030 ZELT_FRAMES=6040";
    const char* at14[] = {"4687", "5490", "6030"};
    const DiscOptions disc = player_team_disc(0x14);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL14_DAT.BIN"), std::string::npos) << "0x14 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 4612)", /* the rain's flash */
        "sound: request 00313CA9 (frame 4686)", /* the rain lands */
        "sound: request 001E3CA9 (frame 5412)", /* the ride's flash */
        "sound: request 001914A9 (frame 5412)", /* its ball's voice */
        "sound: request 000A14A9 (frame 5456)", /* the ball swallows the CPU */
        "sound: request 001414A9 (frame 5962)", /* the giant's voice */
        "sound: request 002214A9 (frame 6014)", /* it starts to grow, its aura made */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at14) expect_shot(d, n, std::string("pl14_") + n);

    expect_again(d, env, at14, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) down four times onto
// character 0x1B and picks it to lead the team, then fights the CPU with 0x1B's own moves: it
// throws its ball (forward held with the heavy punch), drawn with the ball's picture beside it,
// and walks at the CPU with heavy punches, those with forward held throwing the ball again,
// until its gauge holds levels; then it holds the beam (down, down-forward, forward and both
// punches; its flash and voice), drawn with its follower; after the CPU's blows it presses the
// light kick every 6 frames into the rapid kicks, drawn with their kick picture. The pictures
// are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character1BThrowsItsBallHoldsItsBeamAndKicksRapidly)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:down,562:down";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1690:right,1692:b2"; // the ball, between the CPU's opening blows
    for (int f = 1808; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1806; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3840:down,3843:right,3846:b1,3846:b2"; // the held beam
    for (int f = 3910; f <= 3958; f += 4) env += "," + std::to_string(f) + ":b1";
    for (int f = 4050; f <= 4110; f += 6) env += "," + std::to_string(f) + ":b4"; // the kicks
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1700,3900,4090 ZELT_FRAMES=4091";
    const char* at1b[] = {"1700", "3900", "4090"};
    const DiscOptions disc = player_team_disc(0x1B);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL1B_DAT.BIN"), std::string::npos) << "0x1B picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 3850)", /* the held beam's flash */
        "sound: request 002B1BA9 (frame 3850)", /* its voice */
        "sound: request 00143CA9 (frame 4051)", /* the first kick */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at1b) expect_shot(d, n, std::string("pl1b_") + n);

    expect_again(d, env, at1b, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) up twice onto character
// 0x15 and picks it to lead the team; in the fight it walks at the CPU with heavy punches until
// its gauge holds levels, then, once it is up from the CPU's blows, plays the hand (down,
// down-back, back and both punches), drawn as the hand holds the CPU it grabbed and the pull
// begins; the growth (down, down-forward, forward and both kicks), drawn at its full size; and the
// grabbing creature (down, down-back, back and a light kick), drawn as it holds the CPU (its leap's
// and its grab's voices). The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character15GrabsWithItsHandGrowsAndHoldsWithItsCreature)
{
    std::string env =
        "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,522:up";
    for (int f = 562; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1600; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1604; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3990:down,3993:down,3993:left,3996:left,3996:b1,3996:b2";   // the hand
    env += ",4250:down,4253:down,4253:right,4256:right,4256:b4,4256:b5"; // the growth
    env += ",4620:down,4623:down,4623:left,4626:left,4626:b4";           // the creature
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=4062,4340,4664 ZELT_FRAMES=4665";
    const char* at15[] = {"4062", "4340", "4664"};
    const DiscOptions disc = player_team_disc(0x15);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL15_DAT.BIN"), std::string::npos) << "0x15 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 4010)", /* the hand's flash */
        "sound: request 002B15A9 (frame 4010)", /* its voice */
        "sound: request 001E3CA9 (frame 4270)", /* the growth's flash */
        "sound: request 002B15A9 (frame 4270)", /* its voice */
        "sound: request 003415A9 (frame 4646)", /* the creature's leap */
        "sound: request 003015A9 (frame 4647)", /* its grab */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at15) expect_shot(d, n, std::string("pl15_") + n);

    expect_again(d, env, at15, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) right onto character 0x17
// and picks it to lead the team; in training (the dummy standing, the gauge filling by itself)
// it plays its hyper chain (down, down-forward, forward and both punches), drawn stretched from
// its hand to the dummy; it steps in and throws its trap (down, down-back, back and a light
// kick), drawn holding the dummy up in its field; it walks up to the dummy and plays the time
// flip (down, down-forward, forward and both kicks), whose grab beam is drawn holding the dummy
// before its fists strike. The pictures are the reviewed ones; a second run draws the same
// frames.
TEST(ProgramRun, Character17StretchesItsChainTrapsAndGrabsWithItsBeam)
{
    std::string env = training_presses("514:right", false);
    env += ",2150:down,2153:down,2153:right,2156:right,2156:b1,2156:b2"; // the hyper chain
    for (int f = 2350; f <= 2362; f += 4) env += "," + std::to_string(f) + ":right";
    env += ",2450:down,2453:down,2453:left,2456:left,2456:b4"; // the trap
    for (int f = 2620; f <= 2700; f += 4) env += "," + std::to_string(f) + ":right";
    env += ",2750:down,2753:down,2753:right,2756:right,2756:b4,2756:b5"; // the time flip
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2250,2540,2809 ZELT_FRAMES=2850";
    const char* at17[] = {"2250", "2540", "2809"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL17_DAT.BIN"), std::string::npos) << "0x17 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 2164)", /* the hyper chain's flash */
        "sound: request 002317A9 (frame 2210)", /* its head's voice */
        "sound: request 000517A9 (frame 2462)", /* the trap thrown */
        "sound: request 002217A9 (frame 2489)", /* its field bursts on the dummy */
        "sound: request 001717A9 (frame 2766)", /* the time flip's voice */
        "sound: request 001E3CA9 (frame 2770)", /* its flash */
        "sound: request 002417A9 (frame 2814)", /* the grab beam's first fist */
        "sound: request 002417A9 (frame 2822)", /* its second */
        "sound: request 001F17A9 (frame 2842)", /* the capture's closing */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at17) expect_shot(d, n, std::string("pl17_") + n);

    expect_again(d, env, at17);
}

// Player 1 moves the select's cursor from the first default (0x13) up three times and right
// onto character 0x07 and picks it to lead the team, then fights the CPU with 0x07's own
// moves: the heavy flurry (down, down-forward, forward and heavy punch), dashing in, then its
// first swing's claw shots striking the CPU; it walks at the CPU with heavy punches until its
// gauge holds a level, then plays the leaping slashes (forward, down, down-forward and both
// kicks), drawn as they strike and just after. The pictures are the reviewed ones; a second
// run draws the same frames.
TEST(ProgramRun, Character07SwingsItsClawsAndLeapsWithItsSlashes)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,"
                      "530:up,546:up,562:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1710:down,1714:right,1716:b2"; // past the CPU's opening rush
    for (int f = 1800; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1804; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3902:right,3906:down,3910:right,3912:b4,3912:b5";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=SHOTS ZELT_FRAMES=4112";
    const std::vector<std::string> at = {"1729", "1737", "3977", "3987"};
    std::string shots;
    for (const std::string& n : at) shots += (shots.empty() ? "" : ",") + n;
    env.replace(env.find("SHOTS"), 5, shots);
    const DiscOptions disc = player_team_disc(0x07);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL07_DAT.BIN"), std::string::npos) << "0x07 picked";
    const char* want[] = {
        "sound: request 001F07A9 (frame 1731)", /* the flurry's first swing */
        "sound: request 00022FAA (frame 1731)", /* the CPU struck by its claw shot */
        "sound: request 001E3CA9 (frame 3916)", /* the leaping slashes' flash */
        "sound: request 00453CAA (frame 3380)", /* the CPU's side reaches a gauge level */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const std::string& n : at) expect_shot(d, n, "pl07_" + n);

    expect_again(d, env, at, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) up three times
// and left onto character 0x1C and picks it to lead the team. It falls in through its entrance
// beam while its companion drops from above (the entrance's voice), then holds the heavy punch
// until the glow turns into the charge (the charge's voice) and lets go: the charged shot flies
// (its voice). The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character1CFallsInThroughItsBeamAndFiresItsChargedShot)
{
    std::string env = training_presses("514:up,530:up,546:up,562:left", false);
    for (int f = 2100; f <= 2200; f += 4) env += "," + std::to_string(f) + ":b2";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1308,2190,2216 ZELT_FRAMES=2220";
    const char* at1c[] = {"1308", "2190", "2216"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL1C_DAT.BIN"), std::string::npos) << "0x1C picked";
    const char* want[] = {
        "sound: request 00211CA9 (frame 1313)", /* the entrance's voice */
        "sound: request 00271CA9 (frame 2170)", /* the full charge */
        "sound: request 00261CA9 (frame 2208)", /* the charged shot */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at1c) expect_shot(d, n, std::string("pl1c_") + n);

    expect_again(d, env, at1c);
}

// In training, 0x1C (picked as in the run before) plays its three hypers, the gauge filling by
// itself: the beam hyper (down, down-forward, forward and both punches: its flash's voice, the
// call's voice, the beam's sound), drawn with the beam and its rain; the drill (down,
// down-forward, forward and both kicks: its voice), drawn walking forward in its machine; the
// beat (down, down-back, back and both kicks), drawn flying with its guns firing (the bullets'
// sound, a bomb's burst). Then it calls the ball's carrier (down, down-forward, forward and
// light kick: its voice), walks into the box to take the ball, sets the ball down (down,
// down-forward, forward and light punch) and kicks it: drawn flying off with its ten
// afterimages. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character1CFiresItsBeamAndRainDrivesItsDrillFliesItsBeatAndKicksItsBall)
{
    std::string env = training_presses("514:up,530:up,546:up,562:left", false);
    env += ",2100:down,2103:right,2106:b1,2106:b2"; // the beam hyper
    env += ",2400:down,2403:right,2406:b4,2406:b5"; // the drill
    for (int f = 2500; f <= 2560; f += 4) env += "," + std::to_string(f) + ":right";
    env += ",2750:down,2753:left,2756:b4,2756:b5"; // the beat
    for (int f = 2850; f <= 2950; f += 6)
        env += "," + std::to_string(f) + ((f / 6) & 1 ? ":b1" : ":b4");
    env += ",3050:down,3053:right,3056:b4"; // the ball's carrier
    for (int f = 3150; f <= 3230; f += 4) env += "," + std::to_string(f) + ":right";
    env += ",3300:down,3303:right,3306:b1"; // the ball
    env += ",3360:b4";                      // kicked
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=SHOTS ZELT_FRAMES=3450";
    const char* at1c[] = {"2215", "2540", "2900", "3400"};
    std::string shots;
    for (const char* n : at1c) shots += std::string(shots.empty() ? "" : ",") + n;
    env.replace(env.find("SHOTS"), 5, shots);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL1C_DAT.BIN"), std::string::npos) << "0x1C picked";
    const char* want[] = {
        "sound: request 002B1CA9 (frame 2123)", /* the beam hyper's flash */
        "sound: request 002D1CA9 (frame 2162)", /* its call */
        "sound: request 00483CA9 (frame 2190)", /* the beam */
        "sound: request 002B1CA9 (frame 2407)", /* the drill's flash */
        "sound: request 001E1CA9 (frame 2469)", /* its steering starts */
        "sound: request 002B1CA9 (frame 2613)", /* its finish */
        "sound: request 002B1CA9 (frame 2757)", /* the beat's flash */
        "sound: request 00463CA9 (frame 2853)", /* the first bullet */
        "sound: request 00493CA9 (frame 2859)", /* a bomb's burst */
        "sound: request 00211CA9 (frame 3060)", /* the ball's carrier */
        "sound: request 00143CA9 (frame 3361)", /* the kick at the ball */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at1c) expect_shot(d, n, std::string("pl1c_") + n);

    expect_again(d, env, at1c);
}

// In training, player 1 moves the select's cursor from the first default (0x13) down four times
// and left onto character 0x1D and picks it to lead the team, the gauge filling by itself. It
// throws its flower (forward, down, down-forward and light punch), drawn in flight, which
// bursts on the floor (the burst's sound); calls the ball's carrier (down, down-forward,
// forward and light kick), drawn landed in front of it (its voice); then plays the beam hyper
// (down, down-forward, forward and both punches: its flash's voice, the call's voice, the
// beam's sound), drawn with the beam over the fighters and its missiles flying at the dummy.
// The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character1DThrowsItsFlowerCallsItsCarrierAndFiresItsBeamAndMissiles)
{
    std::string env = training_presses("514:down,522:down,530:down,538:down,546:left", false);
    env += ",2070:right,2075:down,2078:right,2079:b1"; // the flower
    env += ",2200:down,2203:right,2206:b4";            // the item call
    env += ",2400:down,2403:right,2406:b1,2406:b2";    // the beam hyper
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2110,2230,2510 ZELT_FRAMES=2520";
    const char* at1d[] = {"2110", "2230", "2510"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL1D_DAT.BIN"), std::string::npos) << "0x1D picked";
    const char* want[] = {
        "sound: request 00493CA9 (frame 2138)", /* the flower's burst */
        "sound: request 00211DA9 (frame 2210)", /* the carrier's voice */
        "sound: request 002B1DA9 (frame 2420)", /* the beam hyper's flash */
        "sound: request 002D1DA9 (frame 2459)", /* its call */
        "sound: request 00483CA9 (frame 2483)", /* the beam */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at1d) expect_shot(d, n, std::string("pl1d_") + n);

    expect_again(d, env, at1d);
}

// In training, 0x1D (picked as in the run before) plays its two steered hypers, the gauge
// filling by itself: the drill (down, down-forward, forward and both kicks: its flash's voice,
// the steering's voice), drawn walking forward in its machine and lunging; the beat (down,
// down-back, back and both kicks), drawn flying up with its guns firing on punches and kicks
// (the bullets' sound, a bomb's burst). The pictures are the reviewed ones; a second run
// draws the same frames.
TEST(ProgramRun, Character1DDrivesItsDrillAndFliesItsBeatWithItsGunsFiring)
{
    std::string env = training_presses("514:down,522:down,530:down,538:down,546:left", false);
    env += ",2100:down,2103:right,2106:b4,2106:b5"; // the drill
    for (int f = 2180; f <= 2240; f += 4) env += "," + std::to_string(f) + ":right";
    env += ",2250:b1";                             // a lunge
    env += ",2450:down,2453:left,2456:b4,2456:b5"; // the beat
    for (int f = 2540; f <= 2580; f += 4) env += "," + std::to_string(f) + ":up";
    for (int f = 2550; f <= 2650; f += 6)
        env += "," + std::to_string(f) + ((f / 6) & 1 ? ":b1" : ":b4");
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=SHOTS ZELT_FRAMES=2800";
    const char* at1d[] = {"2200", "2270", "2600", "2640"};
    std::string shots;
    for (const char* n : at1d) shots += std::string(shots.empty() ? "" : ",") + n;
    env.replace(env.find("SHOTS"), 5, shots);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL1D_DAT.BIN"), std::string::npos) << "0x1D picked";
    const char* want[] = {
        "sound: request 002B1DA9 (frame 2107)", /* the drill's flash */
        "sound: request 001E1DA9 (frame 2169)", /* its steering starts */
        "sound: request 002B1DA9 (frame 2313)", /* its finish */
        "sound: request 002B1DA9 (frame 2457)", /* the beat's flash */
        "sound: request 00463CA9 (frame 2553)", /* the first bullet */
        "sound: request 00493CA9 (frame 2578)", /* a bomb's burst */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at1d) expect_shot(d, n, std::string("pl1d_") + n);

    expect_again(d, env, at1d);
}

// Player 1 moves the select's cursor from the first default (0x13) up once and left three
// times onto character 0x27 and picks it to lead the team, then fights the CPU with 0x27's
// own moves: the fireball (down, down-forward, forward and light punch) drawn as it leaves
// the hand (the CPU's leader, close by, takes it at once); it walks at the CPU with heavy punches
// until its gauge holds levels, then raises the column (down, down-forward, forward and both kicks)
// and, once it is on its feet again after the CPU's blows, plays the kick rush (down, down-back,
// back and both kicks) with its flashes. The pictures are the reviewed ones; a second run draws the
// same frames.
TEST(ProgramRun, Character27FiresItsFireballRaisesItsColumnAndFlashesItsKickRush)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,"
                      "530:left,546:left,562:left";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1780:down,1783:right,1786:b1"; // the fireball
    for (int f = 1808; f <= 3800; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1804; f <= 3800; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",3916:down,3919:right,3922:b4,3922:b5"; // the column
    env += ",4468:down,4471:left,4474:b4,4474:b5";  // the kick rush
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1790,3986,4539 ZELT_FRAMES=4543";
    const char* at27[] = {"1790", "3986", "4539"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL27_DAT.BIN"), std::string::npos) << "0x27 picked";
    const char* want[] = {
        "sound: request 00453CA9 (frame 3293)", /* the player's side reaches its third level */
        "sound: request 001E3CA9 (frame 3926)", /* the column's flash */
        "sound: request 001E3CA9 (frame 4487)", /* the kick rush's flash */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at27) expect_shot(d, n, std::string("pl27_") + n);

    expect_again(d, env, at27);
}

// Player 1 moves the select's cursor from the first default (0x13) down three times and left
// twice onto character 0x24 (ZELT_UNLOCK=1: its cell is locked on a fresh system record) and
// picks it to lead the team into training, the dummy standing and the gauge filling by itself;
// the killerbee (down, down-back, back and both punches) leaps to the screen's edge behind it,
// flashes with its voice there (drawn held at the left edge high over the floor before its
// first dive) and dives into the dummy (drawn as the dive strikes it). The pictures are the
// reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character24LeapsAndDivesInItsKillerbee)
{
    std::string env = training_presses("514:down,530:down,546:down,562:left,578:left", false, 594);
    env += ",2100:down,2103:left,2106:b1,2106:b2"; // the killerbee
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2158,2188 ZELT_FRAMES=2300";
    const char* at24[] = {"2158", "2188"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL24_DAT.BIN"), std::string::npos) << "0x24 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 2136)", /* the flash at the edge */
        "sound: request 000B24A9 (frame 2136)", /* its voice */
        "sound: request 000A3DA9 (frame 2182)", /* a dive strikes the dummy */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at24) expect_shot(d, n, std::string("pl24_") + n);

    expect_again(d, env, at24);
}

// With every character open, player 1 moves the select's cursor from the first default (0x13)
// down three times and left twice onto character 0x24 and picks it to lead the team into the
// arcade game. Its entrance comes in wrapped in its cloak (drawn over it as it stands, in the
// cloak's own checks), then throws the cloak off, which flies up and back behind it (drawn in
// flight at the screen's left edge). The pictures are the reviewed ones; a second run draws
// the same frames.
TEST(ProgramRun, Character24ThrowsOffItsCloakInItsEntrance)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:down,562:left,578:left";
    for (int f = 600; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1412,1436 ZELT_FRAMES=1440";
    const char* at24[] = {"1412", "1436"};
    const DiscOptions disc = player_team_disc(0x24);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL24_DAT.BIN"), std::string::npos) << "0x24 picked";
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at24) expect_shot(d, n, std::string("pl24_") + n);

    expect_again(d, env, at24, disc);
}

// As above, player 1's 0x24 lands a light punch early in the fight and then only guards, held
// back against the screen's edge while the CPU's point punches at it, until the round's time
// is up with player 1's team ahead. Its win pose turns it to the screen's centre and stands
// its figure beside it (drawn risen, the fixture art's triangle, beyond the CPU's point), then
// plays its last animation with the figure still beside it (drawn with the win's bonus
// in the score). The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character24StandsItsFigureBesideItInItsWinPose)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:down,"
                      "530:down,546:down,562:left,578:left";
    for (int f = 600; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1500; f <= 1800; f += 7) env += "," + std::to_string(f) + ":b1";
    for (int f = 1804; f <= 11400; f += 5) env += "," + std::to_string(f) + ":left";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=11450,11520 ZELT_FRAMES=11521";
    const char* at24[] = {"11450", "11520"};
    const DiscOptions disc = player_team_disc(0x24);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at24) expect_shot(d, n, std::string("pl24_") + n);

    expect_again(d, env, at24, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) up once and right once
// onto character 0x16 and picks it to lead the team; on the disc whose heavy punches knock out
// in one blow, it throws its bone at the CPU (down, down-forward, forward and light punch),
// drawn as it hangs; walks at the CPU with heavy kicks until its gauge holds levels, then
// plays the burst (down, down-back, back and both punches), drawn as its sixteen darts ring
// the point above it; then knocks out the CPU's three members with heavy punches and wins,
// drawn as its emblem flies from its win pose. The pictures are the reviewed ones; a second
// run draws the same frames.
TEST(ProgramRun, Character16HangsItsBoneRingsItsDartsAndThrowsItsEmblem)
{
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,"
                      "530:right";
    for (int f = 580; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    env += ",1670:down,1673:right,1676:b1"; // the bone, before the CPU's opening rush
    for (int f = 1800; f <= 3000; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1804; f <= 3000; f += 12) env += "," + std::to_string(f) + ":b5";
    for (int f : {3200, 3240, 3280}) // the burst, at the first of these the fighter is free
        env += "," + std::to_string(f) + ":down," + std::to_string(f + 3) + ":left," +
               std::to_string(f + 6) + ":b1," + std::to_string(f + 6) + ":b2";
    for (int f = 3605; f <= 5000; f += 7) env += "," + std::to_string(f) + ":b2";
    for (int f = 3607; f <= 5000; f += 8) env += "," + std::to_string(f) + ":right";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1730,3261,4656 ZELT_FRAMES=4664";
    const char* at16[] = {"1730", "3261", "4656"};
    const DiscOptions disc = player_team_disc(0x16, one_blow_disc());
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL16_DAT.BIN"), std::string::npos) << "0x16 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 3220)", /* the burst's flash */
        "sound: request 002B16A9 (frame 3220)", /* its voice */
        "sound: request 002D16A9 (frame 4662)", /* the emblem's voice as it stands */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at16) expect_shot(d, n, std::string("pl16_") + n);

    expect_again(d, env, at16, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) left twice onto character
// 0x1E and picks it to lead the team in training, the gauge filling by itself: the beam hyper
// (down, down-back, back and both punches), drawn grown, its pieces running from before the
// fighter into the dummy it strikes; the air volley (up, then down, down-forward, forward and
// both punches in the air), drawn with its shots falling at the dummy; then five steps at the
// dummy and the grab (light punch, light punch, forward, light kick, heavy punch), which
// catches it and strikes it sixteen times in the dark, drawn among its flashes. The pictures
// are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character1EFiresItsBeamAndItsVolleyAndGrabsInTheDark)
{
    std::string env = training_presses("514:left,530:left", false);
    env += ",2070:down,2073:left,2076:b1,2076:b2";          // the beam
    env += ",2230:up,2240:down,2243:right,2246:b1,2246:b2"; // the volley
    for (int f = 2420; f <= 2470; f += 4) env += "," + std::to_string(f) + ":right";
    env += ",2480:b1,2486:b1,2492:right,2498:b4,2504:b2"; // the grab
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2146,2330,2584 ZELT_FRAMES=2630";
    const char* at1e[] = {"2146", "2330", "2584"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL1E_DAT.BIN"), std::string::npos) << "0x1E picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 2080)", /* the beam's flash */
        "sound: request 00022FAA (frame 2142)", /* the dummy struck by the beam */
        "sound: request 001E3CA9 (frame 2250)", /* the volley's flash */
        "sound: request 001E3CA9 (frame 2508)", /* the grab's flash */
        "sound: request 00233CA9 (frame 2546)", /* its catch */
        "sound: request 00013CA9 (frame 2562)", /* the first of its sixteen flashes */
        "sound: request 00013CA9 (frame 2610)", /* the last */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at1e) expect_shot(d, n, std::string("pl1e_") + n);

    expect_again(d, env, at1e);
}

// In training (the dummy standing, the gauge filling by itself) player 1 moves the select's
// cursor from the first default (0x13) left three times onto character 0x21 and picks it: it
// charges crouching back and throws the sonic (forward and a light punch), drawn with its
// body layer over it as the shot leaves its hand; then it plays the break (down,
// down-forward, forward and both punches), drawn as the three shots of each of its two
// repeats weave about each other. The pictures are the reviewed ones; a second run draws the
// same frames.
TEST(ProgramRun, Character21ThrowsItsSonicAndWeavesItsBreakShots)
{
    std::string env = training_presses("514:left,530:left,546:left", false);
    for (int f = 2060; f <= 2104; f += 4)
        env += "," + std::to_string(f) + ":down," + std::to_string(f) + ":left";
    env += ",2109:right,2111:b1";                   // the sonic
    env += ",2400:down,2403:right,2406:b1,2406:b2"; // the break
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2117,2480 ZELT_FRAMES=2491";
    const char* at21[] = {"2117", "2480"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL21_DAT.BIN"), std::string::npos) << "0x21 picked";
    const char* want[] = {
        "sound: request 001521A9 (frame 2112)", /* the sonic's voice */
        "sound: request 001E21A9 (frame 2115)", /* its shot thrown */
        "sound: request 001E3CA9 (frame 2410)", /* the break's flash */
        "sound: request 002B21A9 (frame 2410)", /* ... and its voice */
        "sound: request 001E21A9 (frame 2457)", /* the first repeat's three shots */
        "sound: request 001E21A9 (frame 2464)", /* the second's */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at21) expect_shot(d, n, std::string("pl21_") + n);

    expect_again(d, env, at21);
}

// In training (the dummy standing, the gauge filling by itself) player 1 moves the select's
// cursor from the first default (0x13) down once and left three times onto character 0x25 and
// picks it: it plays the inferno (down, down-forward, forward and both punches), drawn as its
// flames stream at the dummy; then the frei (forward round to back and a light punch), drawn
// with its blast held in front of it; then the float (down, down-back, back and both kicks),
// drawn hanging in the air. The pictures are the reviewed ones; a second run draws the same
// frames.
TEST(ProgramRun, Character25StreamsItsFlamesHoldsItsBlastAndFloats)
{
    std::string env = training_presses("514:down,530:left,546:left,562:left", false, 578);
    env += ",2100:down,2103:right,2106:b1,2106:b2"; // the inferno
    env += ",2400:right,2403:right,2403:down,2406:down,2409:down,2409:left,2412:left,2412:b1";
    env += ",2600:down,2603:down,2603:left,2606:left,2606:b4,2606:b5"; // the float
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2200,2430,2640 ZELT_FRAMES=2641";
    const char* at25[] = {"2200", "2430", "2640"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL25_DAT.BIN"), std::string::npos) << "0x25 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 2108)", /* the inferno's flash */
        "sound: request 002B25A9 (frame 2108)", /* ... and its voice */
        "sound: request 001625A9 (frame 2418)", /* the frei's voice */
        "sound: request 000425A9 (frame 2612)", /* the float's */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at25) expect_shot(d, n, std::string("pl25_") + n);

    expect_again(d, env, at25);
}

// Player 1 moves the select's cursor from the first default (0x13) up once and left twice onto
// character 0x1F and picks it to lead the team into training (the dummy standing, the gauge
// filling by itself). It walks up to the dummy, drawn with its three small companions round it
// and its flyer behind it, and plays the hunting (down, down-forward, forward and both
// punches), drawn as its attackers fly out at the dummy. In another training run it walks up
// to the dummy and plays the apple (forward, down-forward, down, down-back, back and both
// kicks): the grab, the juggle, the leap, and the five dishes, drawn in flight, each breaking
// on the dummy. The pictures are the reviewed ones; a second run of each draws the same frames.
TEST(ProgramRun, Character1FHuntsWithItsCompanionsAndThrowsItsDishes)
{
    struct Run {
        const char* presses;
        std::vector<const char*> shots;
        const char* frames;
        std::vector<const char*> want;
    };
    std::string walk;
    for (int f = 2060; f <= 2120; f += 4) walk += "," + std::to_string(f) + ":right";
    const Run runs[] = {
        {",2150:down,2153:right,2156:b1,2156:b2", // the hunting
         {"2140", "2236"},
         "2240",
         {"sound: request 002B1FA9 (frame 2157)",   /* its voice */
          "sound: request 001E3CA9 (frame 2158)",   /* the hyper's flash */
          "sound: request 00221FA9 (frame 2198)"}}, /* the flyer's call */
        {",2124:right,2150:right,2153:right,2153:down,2156:down,2159:down,2159:left,2162:left,"
         "2162:b4,2162:b5", // the apple
         {"2409"},
         "2440",
         {"sound: request 001E3CA9 (frame 2177)",   /* the hyper's flash */
          "sound: request 00033CAA (frame 2217)",   /* the dummy grabbed */
          "sound: request 00073CA9 (frame 2419)",   /* the first dish breaks */
          "sound: request 00073CA9 (frame 2429)"}}, /* the fifth */
    };
    for (const Run& run : runs) {
        std::string env = training_presses("514:up,530:left,546:left", false) + walk + run.presses;
        std::string shots;
        for (const char* n : run.shots) shots += (shots.empty() ? "" : ",") + std::string(n);
        env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
               " ZELT_FRAMES=" + run.frames;
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL1F_DAT.BIN"), std::string::npos) << "0x1F picked";
        for (const char* w : run.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : run.shots) expect_shot(d, n, std::string("pl1f_") + n);
        expect_again(d, env, run.shots);
    }
}

// Player 1 moves the select's cursor from the first default (0x13) up three times and left
// twice onto character 0x20 (ZELT_UNLOCK=1: its cell is locked on a fresh system record) and
// picks it to lead the team into training, the dummy standing and the gauge filling by itself.
// In one run the four grabbers (down, down-back, back and both kicks) leap in, catch the dummy
// and hold it for their blows (drawn as the blows begin); in another the sand wave (down,
// down-forward, forward and both kicks) sweeps across the screen and strikes the dummy (drawn
// at its first blow). The pictures are the reviewed ones; a second run of each draws the same
// frame.
TEST(ProgramRun, Character20HoldsWithItsFourGrabbersAndSweepsItsSandWave)
{
    struct Run {
        const char* presses;
        const char* shot;
        const char* frames;
        const char* name;
        std::vector<const char*> want;
    };
    const Run runs[] = {
        {",2100:down,2103:left,2106:b4,2106:b5",
         "2194",
         "2200",
         "pl20_help_2194",
         {"sound: request 001E3CA9 (frame 2110)",   /* the hyper's flash */
          "sound: request 002B20A9 (frame 2110)",   /* its voice */
          "sound: request 000A3DA9 (frame 2170)",   /* the main grabber's catch */
          "sound: request 00023CA9 (frame 2191)"}}, /* the first of its blows' sounds */
        {",2100:down,2103:right,2106:b4,2106:b5",
         "2164",
         "2170",
         "pl20_wave_2164",
         {"sound: request 001E3CA9 (frame 2110)",   /* the hyper's flash */
          "sound: request 002B20A9 (frame 2110)",   /* its voice */
          "sound: request 00022FAA (frame 2164)"}}, /* the dummy struck by the wave */
    };
    for (const Run& w : runs) {
        SCOPED_TRACE(w.name);
        std::string env =
            training_presses("514:up,530:up,546:up,562:left,578:left", false, 594) + w.presses;
        env += std::string(" ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=") + w.shot +
               " ZELT_FRAMES=" + w.frames;
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL20_DAT.BIN"), std::string::npos) << "0x20 picked";
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* want : w.want) EXPECT_NE(r.err.find(want), std::string::npos) << want;
        expect_shot(d, w.shot, w.name);
        expect_again(d, env, std::initializer_list<const char*>{w.shot});
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) up twice and
// left twice onto character 0x23 (ZELT_UNLOCK=1: its cell is locked on a fresh system record)
// and picks it to lead the team, holding the first button as the round starts: it drops in
// from above and behind instead of walking, and lands with a quake (the landing's sound) and
// its two pieces flying off (drawn as they fly). Then it plays the shinkuu (down,
// down-forward, forward and both punches: the flash and the voice), drawn with its shot
// standing in front of it, and throws its sign (down, down-forward, forward and the light
// kick), drawn in flight. The pictures are the reviewed ones; a second run draws the same
// frames.
TEST(ProgramRun, Character23DropsInThrowsItsShinkuuWaveAndItsSign)
{
    std::string env = training_presses("514:up,530:up,546:left,562:left", false, 578);
    for (int f = 1200; f <= 1340; f += 4) env += "," + std::to_string(f) + ":b1"; // held
    env += ",2100:down,2103:right,2106:b1,2106:b2";                               // the shinkuu
    env += ",2400:down,2403:right,2406:b4";                                       // the sign
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1348,2170,2440 ZELT_FRAMES=2441";
    const char* at23[] = {"1348", "2170", "2440"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL23_DAT.BIN"), std::string::npos) << "0x23 picked";
    const char* want[] = {
        "sound: request 00493CA9 (frame 1339)", /* the drop's landing */
        "sound: request 001E3CA9 (frame 2117)", /* the shinkuu's flash */
        "sound: request 002B23A9 (frame 2117)", /* ... and its voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at23) expect_shot(d, n, std::string("pl23_") + n);

    expect_again(d, env, at23);
}

// In training, player 1 moves the select's cursor from the first default (0x13) down twice and
// left three times onto character 0x26 (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team, the gauge filling by itself. It casts its field
// (forward, down-forward, down, down-back, back and light punch), drawn as the field's head
// circles with its two sparks; teleports (forward, down, down-forward and light punch), drawn as
// it comes back with its three decoys; then rushes in the crusher (down, down-forward, forward
// and both punches), drawn with its glow. The pictures are the reviewed ones; a second run
// draws the same frames.
TEST(ProgramRun, Character26CastsItsFieldTeleportsWithDecoysAndRushesInItsCrusher)
{
    std::string env = training_presses("514:down,530:down,546:left,562:left,578:left", false, 594);
    env += ",2150:right,2153:down,2156:left,2159:b1";  // the field
    env += ",2400:right,2405:down,2408:right,2410:b1"; // the teleport
    env += ",2700:down,2703:right,2706:b1,2706:b2";    // the crusher
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2215,2435,2760 ZELT_FRAMES=2761";
    const char* at26[] = {"2215", "2435", "2760"};
    const DiscOptions disc = player_team_disc(0x26);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL26_DAT.BIN"), std::string::npos) << "0x26 picked";
    const char* want[] = {
        "sound: request 001826A9 (frame 2160)", /* the field's voice */
        "sound: request 001B26A9 (frame 2418)", /* the teleport's vanish */
        "sound: request 001C26A9 (frame 2434)", /* ... and its return */
        "sound: request 001E3CA9 (frame 2714)", /* the crusher's flash */
        "sound: request 002B26A9 (frame 2714)", /* ... and its voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at26) expect_shot(d, n, std::string("pl26_") + n);

    expect_again(d, env, at26, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) down four times and right
// twice onto character 0x2A (its cell opened by ZELT_UNLOCK) and picks it to lead the team into
// training, the dummy standing and the gauge filling by itself. It sends its line of gusts
// (down, down-forward, forward and the light kick), drawn as the first ones rise in front of it
// and one strikes the dummy, then the bolt ring (back, down-back, down, down-forward, forward
// and both punches), drawn as the bolts' chains branch out around it with the overlay layers
// over it. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character2ASendsItsGustsAndItsBoltRingWithItsLayers)
{
    std::string env =
        training_presses("514:down,530:down,546:down,562:down,578:right,594:right", false, 610);
    env += ",2100:down,2103:right,2106:b4";                   // the gusts
    env += ",2300:left,2303:down,2306:right,2309:b1,2309:b2"; // the bolt ring
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2120,2380 ZELT_FRAMES=2381";
    const char* at2a[] = {"2120", "2380"};
    const DiscOptions disc = player_team_disc(0x2A);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL2A_DAT.BIN"), std::string::npos) << "0x2A picked";
    const char* want[] = {
        "sound: request 00022FAA (frame 2123)", /* the dummy struck by a gust */
        "sound: request 001E3CA9 (frame 2313)", /* the bolt ring's flash */
        "sound: request 002B2AA9 (frame 2313)", /* ... and its voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at2a) expect_shot(d, n, std::string("pl2a_") + n);

    expect_again(d, env, at2a, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) up once and
// right four times onto character 0x2B (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team, the gauge filling by itself. It calls its companion
// (forward, down-forward, down, down-back, back and light kick), drawn flying in behind it and
// firing at the dummy; steps forward and plays the dragging catch (forward, down,
// down-forward and both punches: its flash's sound and voice), drawn as the drag strikes the
// dummy it holds and as the screen cross shows beside the drag's halves. In a second run from
// the same start it walks up to the dummy and plays the rush hyper (down, down-forward,
// forward and both punches), drawn as the cross slash lands on the dummy after the third
// catch. The pictures are the reviewed ones; a second run of each draws the same frames.
TEST(ProgramRun, Character2bCallsItsCompanionAndDragsTheDummy)
{
    struct Run {
        std::string presses;
        std::vector<const char*> at;
        int frames;
        std::vector<const char*> want;
    };
    std::string walk;
    for (int f = 2150; f <= 2330; f++) walk += "," + std::to_string(f) + ":right";
    const Run runs[] = {
        {",2150:right,2153:down,2156:left,2159:b4" /* the companion */
         ",2350:right,2355:right,2360:right"       /* a step forward */
         ",2500:right,2505:down,2508:right,2510:b1,2510:b2" /* the dragging catch */,
         {"2200", "2220", "2600", "2620", "2642"},
         2643,
         {"sound: request 001E3CA9 (frame 2514)",   /* the dragging catch's flash */
          "sound: request 002B2BA9 (frame 2514)"}}, /* ... and its voice */
        {walk + ",2350:down,2353:right,2356:b1,2356:b2" /* the rush hyper */,
         {"2508"},
         2509,
         {"sound: request 001E3CA9 (frame 2359)",   /* the rush hyper's flash */
          "sound: request 002B2BA9 (frame 2359)",   /* ... and its voice */
          "sound: request 00022FAA (frame 2495)"}}, /* the cross slash strikes */
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.at.back());
        std::string env =
            training_presses("514:up,530:right,546:right,562:right,578:right", false, 594);
        env += run.presses;
        std::string shots;
        for (const char* n : run.at) shots += std::string(shots.empty() ? "" : ",") + n;
        env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
               " ZELT_FRAMES=" + std::to_string(run.frames);
        const DiscOptions disc = player_team_disc(0x2B);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL2B_DAT.BIN"), std::string::npos) << "0x2B picked";
        for (const char* w : run.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : run.at) expect_shot(d, n, std::string("pl2b_") + n);
        expect_again(d, env, run.at, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) down twice and
// right three times onto character 0x2C (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team. It sends its grav orbs (forward, down-forward, down,
// down-back, back and heavy kick), drawn as an orb carries the dummy, then raises the shock's
// pillars (down, down-forward, forward and both punches), drawn marching; in a second run from
// the same start it plays the tempest (down, down-forward, forward and both kicks), drawn with
// its bolt stream. The pictures are the reviewed ones; a second run of each draws the same
// frames.
TEST(ProgramRun, Character2CCarriesWithItsOrbsMarchesItsPillarsAndStreamsItsBolts)
{
    struct Run {
        std::string presses;
        std::vector<const char*> at;
        int frames;
        std::vector<const char*> want;
    };
    const Run runs[] = {
        {",2150:right,2153:down,2156:left,2159:b5" /* the grav */
         ",2400:down,2403:right,2406:b1,2406:b2" /* the shock */,
         {"2215", "2480"},
         2481,
         {"sound: request 002C3CAA (frame 2254)",   /* the carried dummy thrown */
          "sound: request 001E3CA9 (frame 2410)",   /* the shock's flash */
          "sound: request 002B2CA9 (frame 2410)"}}, /* ... and its voice */
        {",2150:down,2153:right,2156:b4,2156:b5" /* the tempest */,
         {"2230"},
         2231,
         {"sound: request 001E3CA9 (frame 2160)",   /* the tempest's flash */
          "sound: request 00182CA9 (frame 2204)"}}, /* its voice as the bolts start */
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.presses);
        std::string env =
            training_presses("514:down,530:down,546:right,562:right,578:right", false, 594);
        env += run.presses;
        std::string shots;
        for (const char* n : run.at) shots += std::string(shots.empty() ? "" : ",") + n;
        env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
               " ZELT_FRAMES=" + std::to_string(run.frames);
        const DiscOptions disc = player_team_disc(0x2C);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL2C_DAT.BIN"), std::string::npos) << "0x2C picked";
        for (const char* w : run.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : run.at) expect_shot(d, n, std::string("pl2c_") + n);
        expect_again(d, env, run.at, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) up three times
// and left four times onto character 0x2D (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team. Three runs from the same start, each walking up to
// the dummy first: the orb volley (down-back held, then forward and the light punch), drawn as
// its orbs stick on the dummy; the column grab (forward, down-forward, down, down-back, back
// and the light kick), drawn as the column rises under the dummy it lifts; heavy punches at
// the dummy until the gauge holds three levels, then the chaos (down, down-forward, forward and
// both punches: its flash and voice; the fighter faces left by then), drawn in its power
// mode's colours, and a heavy punch in power mode, drawn as the throw's burst comes out at the
// fighter held high beside the dummy and as the power throw lifts the dummy among its pieces.
// The pictures are the reviewed ones; a second run of each draws the same frames.
TEST(ProgramRun, Character2dSticksItsOrbsRaisesItsColumnAndThrowsInPowerMode)
{
    struct Run {
        std::string presses;
        std::vector<const char*> at;
        int frames;
        std::vector<const char*> want;
    };
    std::string walk; // up to the dummy
    for (int f = 2060; f <= 2180; f += 4) walk += "," + std::to_string(f) + ":right";
    std::string volley = walk;
    for (int f = 2190; f <= 2246; f += 4)
        volley += "," + std::to_string(f) + ":down," + std::to_string(f) + ":left";
    volley += ",2252:right,2255:b1";
    std::string power; // heavy punches until three levels
    for (int f = 2060; f <= 3800; f += 8) power += "," + std::to_string(f) + ":right";
    for (int f = 2064; f <= 3800; f += 12) power += "," + std::to_string(f) + ":b2";
    power += ",3900:down,3903:left,3906:b1,3906:b2"; // the chaos, facing left
    for (int f = 4060; f <= 4084; f += 4) power += "," + std::to_string(f) + ":left";
    power += ",4090:b2"; // the power throw
    const Run runs[] = {
        {volley, {"2400"}, 2401, {"sound: request 00202DA9 (frame 2266)"}}, /* the volley's voice */
        {walk + ",2190:right,2193:down,2196:left,2199:b4" /* the column grab */,
         {"2230"},
         2231,
         {}},
        {power,
         {"4000", "4196", "4200"},
         4201,
         {"sound: request 00453CA9 (frame 2712)",   /* the gauge's third level */
          "sound: request 001E3CA9 (frame 3910)",   /* the chaos's flash */
          "sound: request 002B2DA9 (frame 3910)"}}, /* ... and its voice */
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.at.front());
        std::string env = training_presses(
            "514:up,530:up,546:up,562:left,578:left,594:left,610:left", false, 626);
        env += run.presses;
        std::string shots;
        for (const char* n : run.at) shots += std::string(shots.empty() ? "" : ",") + n;
        env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
               " ZELT_FRAMES=" + std::to_string(run.frames);
        const DiscOptions disc = player_team_disc(0x2D);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL2D_DAT.BIN"), std::string::npos) << "0x2D picked";
        for (const char* w : run.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : run.at) expect_shot(d, n, std::string("pl2d_") + n);
        expect_again(d, env, run.at, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) down twice
// and right four times onto character 0x32 (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team. Two runs from the same start: walking up to the
// dummy, the swing (down, down-forward, forward and the light punch) grabs it into the rising
// slam, the lever worked through the hold: drawn in the hold with its wide glow over the
// fighter and in the rise with the air glow turned; and from where the fight starts, the heavy
// punch, drawn with its flash ahead of the fighter, then the tackle (down, down-forward,
// forward and the light kick), drawn in its run.
// The pictures are the reviewed ones; a second run of each draws the same frames.
TEST(ProgramRun, Character32SlamsItsVictimUpTacklesAndFlashesItsHeavyPunch)
{
    struct Run {
        std::string presses;
        std::vector<const char*> at;
        int frames;
    };
    std::string slam; // up to the dummy, the swing, the lever worked
    for (int f = 2060; f <= 2180; f += 4) slam += "," + std::to_string(f) + ":right";
    slam += ",2190:down,2193:down,2193:right,2196:right,2196:b1";
    for (int f = 2204; f <= 2330; f += 4) slam += "," + std::to_string(f) + ":up";
    const Run runs[] = {
        {slam, {"2245", "2275"}, 2276},
        {",2110:b2,2150:down,2153:down,2153:right,2156:right,2156:b4", {"2118", "2170"}, 2171},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.at.front());
        std::string env = training_presses(
            "514:down,530:down,546:right,562:right,578:right,594:right", false, 610);
        env += run.presses;
        std::string shots;
        for (const char* n : run.at) shots += std::string(shots.empty() ? "" : ",") + n;
        env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
               " ZELT_FRAMES=" + std::to_string(run.frames);
        const DiscOptions disc = player_team_disc(0x32);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL32_DAT.BIN"), std::string::npos) << "0x32 picked";
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : run.at) expect_shot(d, n, std::string("pl32_") + n);
        expect_again(d, env, run.at, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) down four
// times and right once onto character 0x30 (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team. Three runs from the same start, the dummy in the
// head's reach: the light head (down, down-forward, forward and the light punch) grabs the
// dummy and, with up held and the light punch, slams it, drawn mid-slam; the head again, then
// the light punch alone, drains the dummy (its voice, then a voice on each timed step), drawn
// with the drain objects on the chain; the light limb (the same motion and the light kick),
// drawn stretched out. The pictures are the reviewed ones; a second run of each draws the same
// frames.
TEST(ProgramRun, Character30SlamsAndDrainsOnItsChainAndStretchesItsLimb)
{
    struct Run {
        std::string presses;
        const char* at;
        int frames;
        std::vector<const char*> want;
    };
    const std::string head = ",2150:down,2153:right,2156:b1";
    const Run runs[] = {
        {head + ",2185:up,2188:up,2191:up,2191:b1",
         "2196",
         2197,
         {"sound: request 002030A9 (frame 2160)"}}, /* the head's voice */
        {head + ",2185:b1",
         "2205",
         2206,
         {"sound: request 002030A9 (frame 2160)",            /* the head's voice */
          "sound: request 001730A9 (frame 2186)",            /* the drain's */
          "sound: request 001E30A9 (frame 2188)"}},          /* ... and its first step's */
        {",2150:down,2153:right,2156:b4", "2180", 2181, {}}, /* the limb */
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.at);
        std::string env =
            training_presses("514:down,530:down,546:down,562:down,578:right", false, 594);
        env += run.presses;
        env += std::string(" ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=") + run.at +
               " ZELT_FRAMES=" + std::to_string(run.frames);
        const DiscOptions disc = player_team_disc(0x30);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL30_DAT.BIN"), std::string::npos) << "0x30 picked";
        for (const char* w : run.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        expect_shot(d, run.at, std::string("pl30_") + run.at);
        const char* at[] = {run.at};
        expect_again(d, env, at, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) up twice and
// right three times onto character 0x2E (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team, the gauge filling by itself. It fires the crouching
// heavy punch's beam (down held, heavy punch), drawn as its segments fly from the head at its
// hand; throws its two bombs (heavy punch and light kick together), drawn falling with their
// trails; then the missile barrage (down, down-forward, forward and both kicks), drawn as its
// missiles rise beside the exhaust column and fall on the dummy. The pictures are the reviewed
// ones; a second run draws the same frames.
TEST(ProgramRun, Character2eFiresItsBeamThrowsItsBombsAndLaunchesItsMissiles)
{
    std::string env = training_presses("514:up,530:up,546:right,562:right,578:right", false, 594);
    for (int f = 2150; f <= 2210; f++) env += "," + std::to_string(f) + ":down"; // the beam
    env += ",2156:b2";
    env += ",2300:b2,2300:b4";                      // the bombs
    env += ",2500:down,2503:right,2506:b4,2506:b5"; // the barrage
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2180,2320,2580 ZELT_FRAMES=2581";
    const char* at2e[] = {"2180", "2320", "2580"};
    const DiscOptions disc = player_team_disc(0x2E);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL2E_DAT.BIN"), std::string::npos) << "0x2E picked";
    const char* want[] = {
        "sound: request 002B2EA9 (frame 2190)", /* the beam head's end */
        "sound: request 00493CA9 (frame 2332)", /* a bomb goes off */
        "sound: request 001E3CA9 (frame 2510)", /* the barrage's flash */
        "sound: request 002B2EA9 (frame 2510)", /* ... and its voice */
        "sound: request 004C3CA9 (frame 2552)", /* the exhaust */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at2e) expect_shot(d, n, std::string("pl2e_") + n);

    expect_again(d, env, at2e, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) down three
// times and right three times onto character 0x33 (ZELT_UNLOCK=1: its cell is locked on a
// fresh system record) and picks it to lead the team, the gauge filling by itself. It fires
// the straight beam (down, down-forward, forward and the light punch), drawn as its segments
// run from the head at its hand to the dummy they strike; backs off, then fires the cannon
// hyper (down, down-forward, forward and both punches), drawn as the cannon's beam runs from
// its head at the shoulder to the dummy. The pictures are the reviewed ones; a second run
// draws the same frames.
TEST(ProgramRun, Character33FiresItsStraightBeamAndItsShoulderCannon)
{
    std::string env =
        training_presses("514:down,530:down,546:down,562:right,578:right,594:right", false, 610);
    env += ",2150:down,2153:right,2156:b1"; // the straight beam
    for (int f = 2220; f <= 2380; f++) env += "," + std::to_string(f) + ":left"; // back off
    env += ",2400:down,2403:right,2406:b1,2406:b2";                              // the cannon
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2178,2474 ZELT_FRAMES=2475";
    const char* at33[] = {"2178", "2474"};
    const DiscOptions disc = player_team_disc(0x33);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL33_DAT.BIN"), std::string::npos) << "0x33 picked";
    const char* want[] = {
        "sound: request 002333A9 (frame 2166)", /* the beam's head as it starts */
        "sound: request 00012FAA (frame 2170)", /* the beam strikes the dummy */
        "sound: request 002B33A9 (frame 2182)", /* the head's end */
        "sound: request 001E3CA9 (frame 2422)", /* the cannon's flash */
        "sound: request 002B33A9 (frame 2422)", /* ... and its voice */
        "sound: request 00483CA9 (frame 2462)", /* the cannon's beam opens */
        "sound: request 00012FAA (frame 2471)", /* ... and strikes the dummy */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at33) expect_shot(d, n, std::string("pl33_") + n);

    expect_again(d, env, at33, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) up once and
// right three times onto character 0x2F (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team. Three runs from the same start, each with the gauge's
// first level: the ice element (down, down-back, back and the light kick), then crouching
// heavy punches at the dummy for a level, and the thunder command's hyper (down, down-forward,
// forward and both kicks) turns into the ice hyper, drawn as its shard chains run along the
// floor; the fire element (the heavy kick) and the fire hyper, drawn as its pillar swings over
// the character; the thunder hyper at once, drawn with its bolts, then after a level of
// punches the star hyper (both punches), drawn as its three stars circle out. The pictures are
// the reviewed ones; a second run of each draws the same frames.
TEST(ProgramRun, Character2fPlaysItsElementsHypersAndStars)
{
    struct Run {
        std::string presses;
        std::vector<const char*> at;
        int frames;
        std::vector<const char*> want;
    };
    // Up to the dummy, then crouching heavy punches for a gauge level, then back off out of a
    // throw's reach.
    const auto punches = [](int from, int to) {
        std::string e;
        for (int f = from; f < from + 80; f += 5) e += "," + std::to_string(f) + ":right";
        for (int f = from + 90; f < to - 60; f += 12)
            e += "," + std::to_string(f) + ":down," + std::to_string(f + 2) + ":b2";
        for (int f = to - 50; f < to; f += 5) e += "," + std::to_string(f) + ":left";
        return e;
    };
    const std::string hyper = ":down,T3:right,T6:b4,T6:b5";
    const auto at = [](std::string cmd, int t) {
        for (int k : {6, 3}) {
            const std::string key = "T" + std::to_string(k);
            for (size_t i = cmd.find(key); i != std::string::npos; i = cmd.find(key))
                cmd.replace(i, key.size(), std::to_string(t + k));
        }
        return "," + std::to_string(t) + cmd;
    };
    const Run runs[] = {
        {",2100:down,2103:left,2106:b4" + punches(2200, 2800) + at(hyper, 2800),
         {"2890"},
         2891,
         {"sound: request 00152FA9 (frame 2107)",   /* the element hyper's voice */
          "sound: request 00503CA9 (frame 2110)",   /* the ice element's first mark */
          "sound: request 00032FA9 (frame 2807)",   /* the ice hyper's voice */
          "sound: request 001E3CA9 (frame 2820)"}}, /* ... and its flash at the top */
        {",2100:down,2103:left,2106:b5" + punches(2200, 2800) + at(hyper, 2800),
         {"2858"},
         2859,
         {"sound: request 00152FA9 (frame 2807)",   /* the fire hyper's voice */
          "sound: request 001E3CA9 (frame 2810)"}}, /* ... and its flash */
        {at(hyper, 2100) + punches(2300, 2900) + at(":down,T3:right,T6:b1,T6:b2", 2900),
         {"2190", "2970"},
         2971,
         {"sound: request 00142FA9 (frame 2107)",   /* the thunder hyper's voice */
          "sound: request 001E3CA9 (frame 2110)",   /* ... its flash */
          "sound: request 001F2FA9 (frame 2178)",   /* ... its aura's voice */
          "sound: request 001E3CA9 (frame 2910)",   /* the star hyper's flash */
          "sound: request 00202FA9 (frame 2948)"}}, /* ... its stars' voice */
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.at.front());
        std::string env =
            training_presses("514:up,530:right,546:right,562:right", false, 594) + run.presses;
        std::string shots;
        for (const char* n : run.at) shots += std::string(shots.empty() ? "" : ",") + n;
        env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
               " ZELT_FRAMES=" + std::to_string(run.frames);
        const DiscOptions disc = player_team_disc(0x2F);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL2F_DAT.BIN"), std::string::npos) << "0x2F picked";
        for (const char* w : run.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : run.at) expect_shot(d, n, std::string("pl2f_") + n);
        expect_again(d, env, run.at, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) down once and
// right four times onto character 0x31 (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team, the gauge filling by itself. It summons its swords
// (forward, down-forward, down, down-back, back and the light punch), drawn as the six orbit
// it; fires them with the light punch's shot (down, down-forward, forward and the light
// punch), drawn as they circle round a centre drifting at the dummy; summons them again and
// fires them with the light kick's, drawn as they circle out ever wider round the point they
// left; then the volley hyper (down, down-forward, forward and both punches): its flash and
// voice, drawn as a column of six flies at the dummy. The pictures are the reviewed ones; a
// second run draws the same frames.
TEST(ProgramRun, Character31OrbitsFiresItsSwordsAndVolleys)
{
    std::string env =
        training_presses("514:down,530:right,546:right,562:right,578:right", false, 594);
    env += ",2100:right,2103:down,2106:left,2109:b1"; // the summon
    env += ",2300:down,2303:right,2306:b1";           // the light punch's shot
    env += ",2500:right,2503:down,2506:left,2509:b1"; // the summon again
    env += ",2700:down,2703:right,2706:b4";           // the light kick's shot
    env += ",2900:down,2903:right,2906:b1,2906:b2";   // the volley hyper
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2140,2322,2724,2990 "
           "ZELT_FRAMES=2991";
    const char* at31[] = {"2140", "2322", "2724", "2990"};
    const DiscOptions disc = player_team_disc(0x31);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL31_DAT.BIN"), std::string::npos) << "0x31 picked";
    const char* want[] = {
        "sound: request 002231A9 (frame 2113)", /* the summon's voice */
        "sound: request 002131A9 (frame 2310)", /* a sword fired */
        "sound: request 001E3CA9 (frame 2910)", /* the volley's flash */
        "sound: request 002B31A9 (frame 2910)", /* ... and its voice */
        "sound: request 002231A9 (frame 2954)", /* the first volley */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at31) expect_shot(d, n, std::string("pl31_") + n);

    expect_again(d, env, at31, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) down once and
// right three times onto character 0x29 (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team, the gauge filling by itself. It stamps its heavy
// quake (forward, down-forward, down and the heavy punch), drawn as its pillars rise one after
// another in front of it over the crack; charges in its heavy punch (back, down-back, down,
// down-forward, forward and the heavy punch), drawn with the punch's impact; then rushes in
// the rush hyper (down, down-forward, forward and both punches), drawn in its rush with its
// aura over it. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character29QuakesChargesItsPunchAndRushes)
{
    std::string env = training_presses("514:down,530:right,546:right,562:right", false, 578);
    env += ",2150:right,2153:down,2156:b2";           // the quake
    env += ",2400:left,2403:down,2406:right,2409:b2"; // the charging punch
    env += ",2700:down,2703:right,2706:b1,2706:b2";   // the rush hyper
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2190,2428,2752 ZELT_FRAMES=2753";
    const char* at29[] = {"2190", "2428", "2752"};
    const DiscOptions disc = player_team_disc(0x29);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL29_DAT.BIN"), std::string::npos) << "0x29 picked";
    const char* want[] = {
        "sound: request 003B3CA9 (frame 2190)", /* the last pillar's, before it rises */
        "sound: request 001E3CA9 (frame 2710)", /* the rush's flash */
        "sound: request 002B29A9 (frame 2710)", /* ... and its voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at29) expect_shot(d, n, std::string("pl29_") + n);

    expect_again(d, env, at29, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) down four
// times and right three times onto character 0x34 (ZELT_UNLOCK=1: its cell is locked on a
// fresh system record) and picks it to lead the team, the gauge filling by itself. It throws
// its segmented punch (the heavy punch), drawn as the line of segments runs out over the
// stage; its heavy rocket (down, down-forward, forward and the heavy punch), drawn as the fist
// leaves its first link and again as two links stand out toward the dummy the fist strikes
// (with a quake); the heavy drones (down, down-forward, forward and the heavy kick), drawn as
// they hover in from behind with their first bombs, which burst on the floor; then the plasma
// (down, down-forward, forward and both punches), drawn with its field held ahead. The
// pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character34PunchesInSegmentsFiresItsArmAndCallsItsDrones)
{
    std::string env = training_presses(
        "514:down,530:down,546:down,562:down,578:right,594:right,610:right", false, 626);
    env += ",2150:b2";                              // the segmented punch
    env += ",2300:down,2303:right,2306:b2";         // the rocket
    env += ",2500:down,2503:right,2506:b5";         // the drones
    env += ",2800:down,2803:right,2806:b1,2806:b2"; // the plasma
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2170,2311,2314,2540,2900 "
           "ZELT_FRAMES=2901";
    const char* at34[] = {"2170", "2311", "2314", "2540", "2900"};
    const DiscOptions disc = player_team_disc(0x34);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL34_DAT.BIN"), std::string::npos) << "0x34 picked";
    const char* want[] = {
        "sound: request 002634A9 (frame 2154)", /* the segmented punch's voice */
        "sound: request 002534A9 (frame 2310)", /* the rocket's */
        "sound: request 00303CA9 (frame 2315)", /* the fist strikes the dummy */
        "sound: request 002334A9 (frame 2514)", /* the heavy drones fire */
        "sound: request 00493CA9 (frame 2582)", /* the ninth bomb bursts */
        "sound: request 001E3CA9 (frame 2814)", /* the plasma's flash */
        "sound: request 002D34A9 (frame 2814)", /* ... and its voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at34) expect_shot(d, n, std::string("pl34_") + n);

    expect_again(d, env, at34, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) up twice and right twice
// onto character 0x39 (its cell open on a fresh system record) and picks it to lead the team
// into a one-player game. As the fight starts it swings the barrage (down, down-forward,
// forward and the light punch), drawn with its claw shots ahead; then builds its gauge on the
// CPU with the heavy punch while walking in; dives (heavy punch and light kick together, the
// lever straight forward), drawn in its flight; then the hyper barrage (the same motion with
// both punches): its flash and voice, drawn with its claws. The pictures are the reviewed
// ones; a second run draws the same frames.
TEST(ProgramRun, Character39DivesAndSwingsItsBarrages)
{
    std::string env = "ZELT_PRESS=78:start,95:start,156:start,212:start,514:up,522:up,"
                      "530:right,538:right";
    for (int f = 554; f <= 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    for (int f = 1720; f <= 2250; f += 8) env += "," + std::to_string(f) + ":right";
    for (int f = 1724; f <= 2250; f += 12) env += "," + std::to_string(f) + ":b2";
    env += ",1640:down,1644:right,1646:b1";         // the barrage
    env += ",2300:b2,2300:b4";                      // the dive
    env += ",2560:down,2564:right,2566:b1,2566:b2"; // the hyper barrage
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1666,2310,2650 "
           "ZELT_FRAMES=2651";
    const char* at39[] = {"1666", "2310", "2650"};
    const DiscOptions disc = player_team_disc(0x39);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL39_DAT.BIN"), std::string::npos) << "0x39 picked";
    const char* want[] = {
        "sound: request 001F39A9 (frame 1661)", /* the barrage's first claws */
        "sound: request 001F39A9 (frame 1671)", /* ... and the next */
        "sound: request 002039A9 (frame 2306)", /* the dive's voice */
        "sound: request 001E3CA9 (frame 2570)", /* the hyper barrage's flash */
        "sound: request 002B39A9 (frame 2570)", /* ... and its voice */
        "sound: request 001F39A9 (frame 2650)", /* its sixth claws */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at39) expect_shot(d, n, std::string("pl39_") + n);

    expect_again(d, env, at39, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) down once
// and left twice onto character 0x37 (ZELT_UNLOCK=1: its cell is locked on a fresh system
// record) and picks it to lead the team, the gauge filling by itself. It throws its dynamite
// (down held, then up and the heavy punch), drawn as the ten sparks fan out; its rush (back
// held, then forward and the light punch); the gunfire vehicle (down, down-back, back and
// both punches), drawn as the vehicle comes in with its shells and explosions over the stage
// and again with the flames on the dummy it struck; the summoned machine (down,
// down-forward, forward and both punches), drawn as it charges across the stage; and, walked
// forward, the spin grab (the same with both kicks), drawn with the tornado's swirl over the
// spinning fighter. The pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character37FiresItsDynamiteVehicleMachineAndTornado)
{
    std::string env = training_presses("514:down,530:left,546:left", false);
    for (int f = 2150; f <= 2195; f++) env += "," + std::to_string(f) + ":down";
    env += ",2201:up,2202:b2"; // the dynamite
    for (int f = 2250; f <= 2295; f++) env += "," + std::to_string(f) + ":left";
    env += ",2301:right,2303:b1";                   // the rush
    env += ",2400:down,2403:left,2406:b1,2406:b2";  // the gunfire vehicle
    env += ",2800:down,2803:right,2806:b1,2806:b2"; // the summoned machine
    for (int f = 3000; f <= 3060; f += 5) env += "," + std::to_string(f) + ":right";
    env += ",3100:down,3103:right,3106:b4,3106:b5"; // the spin grab
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2212,2470,2590,2860,3190 "
           "ZELT_FRAMES=3191";
    const char* at37[] = {"2212", "2470", "2590", "2860", "3190"};
    const DiscOptions disc = player_team_disc(0x37);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL37_DAT.BIN"), std::string::npos) << "0x37 picked";
    const char* want[] = {
        "sound: request 002B37A9 (frame 2413)", /* the gunfire vehicle's voice */
        "sound: request 001F37A9 (frame 2462)", /* its guns */
        "sound: request 002B37A9 (frame 2813)", /* the summoned machine's voice */
        "sound: request 001E37A9 (frame 2873)", /* the machine at the end of its run */
        "sound: request 002B37A9 (frame 3110)", /* the spin grab's voice */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at37) expect_shot(d, n, std::string("pl37_") + n);

    expect_again(d, env, at37, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) up three
// times and right three times onto character 0x36 (ZELT_UNLOCK=1: its cell is locked on a
// fresh system record) and picks it to lead the team. Three runs from the same start (the
// gauge fills by itself too slowly for a second hyper): the space hyper (down, down-forward,
// forward and both kicks), drawn as the far portal over the dummy drops its debris on it; the
// power hyper (the same motion and both punches), drawn as the orb's parts fly with it at the
// dummy; the soul hyper (down, down-back, back and both kicks), drawn as the hand holds the
// dummy up with the arm's links strung out to it, each drain flashing. The pictures are the
// reviewed ones; a second run of each draws the same frames.
TEST(ProgramRun, Character36OpensItsPortalsThrowsItsOrbAndDragsWithItsHand)
{
    struct Run {
        const char* name;
        std::string presses;
        const char* at;
        std::vector<const char*> want;
    };
    const Run runs[] = {
        {"space",
         ",2150:down,2153:right,2156:b4,2156:b5",
         "2280",
         {"sound: request 001E3CA9 (frame 2160)",   /* the flash */
          "sound: request 001736A9 (frame 2160)",   /* ... and the voice */
          "sound: request 002536A9 (frame 2197)",   /* the portals' voice */
          "sound: request 00012FAA (frame 2274)"}}, /* the far portal's debris strike */
        {"power",
         ",2150:down,2153:right,2156:b1,2156:b2",
         "2250",
         {"sound: request 001E3CA9 (frame 2160)",   /* the flash */
          "sound: request 001436A9 (frame 2160)",   /* ... and the voice */
          "sound: request 002436A9 (frame 2198)",   /* the orb's voice */
          "sound: request 00022FAA (frame 2242)"}}, /* the orb strikes */
        {"soul",
         ",2150:down,2153:left,2156:b4,2156:b5",
         "2280",
         {"sound: request 001E3CA9 (frame 2160)",   /* the flash */
          "sound: request 001636A9 (frame 2160)",   /* ... and the voice */
          "sound: request 00022FAA (frame 2206)",   /* the hand strikes */
          "sound: request 00093CA9 (frame 2220)",   /* the first drain's flash */
          "sound: request 00093CA9 (frame 2271)"}}, /* ... and the fifth */
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.at);
        std::string env =
            training_presses("514:up,530:up,546:up,562:right,578:right,594:right", false, 610);
        env += run.presses;
        env += std::string(" ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=") + run.at +
               " ZELT_FRAMES=" + std::to_string(atoi(run.at) + 1);
        const DiscOptions disc = player_team_disc(0x36);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL36_DAT.BIN"), std::string::npos) << "0x36 picked";
        for (const char* w : run.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        const std::string name = std::string("pl36_") + run.name + "_" + run.at;
        expect_golden_file(d.file(std::string("shot_") + run.at + ".bmp"),
                           test_source_dir(__FILE__) + "/golden/" + name + ".png");
        const char* at[] = {run.at};
        expect_again(d, env, at, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) right four
// times onto character 0x35 (ZELT_UNLOCK=1: its cell is locked on a fresh system record) and
// picks it to lead the team, the gauge filling by itself. Its crouching heavy punch sends its
// swarm out, drawn as the creatures cling to the dummy; the thunder (back, down-back, down,
// down-forward, forward and the heavy punch) sends its chained bolt across the stage, drawn
// as its segments run on; then armageddon (down, down-forward, forward and both kicks) rises,
// drawn with its body, companions and bats. The pictures are the reviewed ones; a second run
// draws the same frames.
TEST(ProgramRun, Character35ClingsWithItsSwarmChainsItsBoltAndRisesWithItsBats)
{
    std::string env = training_presses("514:right,530:right,546:right,562:right", false, 578);
    env += ",2100:right,2108:right";                  // a teleport dash
    env += ",2150:down,2153:b2";                      // the swarm
    env += ",2400:left,2403:down,2407:right,2410:b1"; // the thunder
    env += ",2700:down,2703:right,2706:b4,2706:b5";   // armageddon
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2170,2190,2418,2424,2760,2800 "
           "ZELT_FRAMES=2901";
    const char* at35[] = {"2170", "2190", "2418", "2424", "2760", "2800"};
    const DiscOptions disc = player_team_disc(0x35);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL35_DAT.BIN"), std::string::npos) << "0x35 picked";
    const char* want[] = {
        "sound: request 00163CA9 (frame 2154)", /* the crouching heavy punch */
        "sound: request 00012FAA (frame 2157)", /* its first creature strikes the dummy */
        "sound: request 00022FAA (frame 2170)", /* the last of them */
        "sound: request 001E3CA9 (frame 2711)", /* armageddon's flash */
        "sound: request 002B35A9 (frame 2711)", /* ... and its voice */
        "sound: request 00022FAA (frame 2753)", /* the dummy struck in the super */
        "sound: request 004C3CA9 (frame 2837)", /* the closing blast */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at35) expect_shot(d, n, std::string("pl35_") + n);

    expect_again(d, env, at35, disc);
}

// In training, player 1 moves the select's cursor from the first default (0x13) down four
// times and left twice onto character 0x3A (ZELT_UNLOCK=1: its cell is locked on a fresh
// system record) and picks it to lead the team, the gauge filling by itself. It charges its
// fire (down, down-forward, forward and heavy punch), drawn with the fireball at its hand;
// sends its plane (down, down-forward, forward and start), drawn flying; plays the lunch
// (down, down-forward, forward and both punches), drawn as the line of pieces runs past;
// and the king (the same with both kicks), drawn with its crowd gathered round it. The
// pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character3ASendsItsFireballLunchLineAndCrowd)
{
    const std::string pick =
        training_presses("514:down,530:down,546:down,562:down,578:left,594:left", false, 610);
    struct Game {
        const char* what;
        std::string press;
        std::vector<const char*> shots;
        std::vector<const char*> want;
        int frames;
    };
    const Game games[] = {
        {"fire and lunch",
         pick + ",2150:down,2153:right,2156:b2,2500:down,2503:right,2506:b1,2506:b2",
         {"2164", "2600"},
         {"sound: request 001E3CA9 (frame 2512)",  /* the lunch's flash */
          "sound: request 002B3AA9 (frame 2512)",  /* ... and its voice */
          "sound: request 001A3AA9 (frame 2579)",  /* the first piece's voice */
          "sound: request 00012FAA (frame 2645)"}, /* the dummy struck by a piece */
         2650},
        {"king",
         pick + ",2300:down,2303:right,2306:b4,2306:b5",
         {"2335"},
         {"sound: request 001E3CA9 (frame 2314)", /* the king's flash */
          "sound: request 002B3AA9 (frame 2314)"},
         2336},
    };
    const DiscOptions disc = player_team_disc(0x3A);
    for (const Game& g : games) {
        SCOPED_TRACE(g.what);
        std::string shots;
        for (const char* n : g.shots) shots += (shots.empty() ? "" : ",") + std::string(n);
        const std::string env = g.press +
                                " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
                                " ZELT_FRAMES=" + std::to_string(g.frames);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        EXPECT_NE(r.err.find("gd PL3A_DAT.BIN"), std::string::npos) << "0x3A picked";
        for (const char* w : g.want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
        EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n"
                                                           << r.err;
        for (const char* n : g.shots) expect_shot(d, n, std::string("pl3a_") + n);
        expect_again(d, env, g.shots, disc);
    }
}

// In training, player 1 moves the select's cursor from the first default (0x13) up three
// times onto character 0x38 (ZELT_UNLOCK=1: its cell is locked on a fresh system record) and
// picks it to lead the team, the gauge filling by itself. Its entrance's pieces fall and land,
// each impact piece with its voice (five of them: the third piece makes two), drawn as two
// pieces fall and the first impact lies at its feet; the corridor (down, down-back, back and
// the heavy punch), drawn as its segments stand in a column with their sides; the sword hyper
// (down, down-forward, forward and both punches): its flash and voice, then the chain and the
// hyper sword with their voice, drawn twice as the chain swings out over the warriors. The
// pictures are the reviewed ones; a second run draws the same frames.
TEST(ProgramRun, Character38CallsItsCorridorItsWarriorsAndItsChain)
{
    std::string env = training_presses("514:up,530:up,546:up", false, 562);
    env += ",2100:down,2103:down,2103:left,2106:left,2106:b2";           // the corridor
    env += ",2300:down,2303:down,2303:right,2306:right,2306:b1,2306:b2"; // the sword hyper
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=1325,2120,2365,2380 "
           "ZELT_FRAMES=2381";
    const char* at38[] = {"1325", "2120", "2365", "2380"};
    const DiscOptions disc = player_team_disc(0x38);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL38_DAT.BIN"), std::string::npos) << "0x38 picked";
    const char* want[] = {
        "sound: request 001F38A9 (frame 1322)", /* the first impact piece's voice */
        "sound: request 001F38A9 (frame 1348)", /* ... the fifth's */
        "sound: request 001E3CA9 (frame 2315)", /* the sword hyper's flash */
        "sound: request 002B38A9 (frame 2315)", /* ... and its voice */
        "sound: request 001038A9 (frame 2356)", /* the chain and the hyper sword */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at38) expect_shot(d, n, std::string("pl38_") + n);

    expect_again(d, env, at38, disc);
}

// Player 1 moves the select's cursor from the first default (0x13) down twice and left once
// onto character 0x22 and picks it to lead the team into training, the dummy standing and the
// gauge filling by itself. It stands in its normal mode's colours (drawn), plays the stationary
// beam (down, down-back, back and both punches), drawn as its sparks fly up from the driver,
// then the mode change (back, down, down-back and the light kick), drawn standing in the dark
// mode's colours, and in that mode the long beam (down, down-forward, forward and both
// punches), drawn as its segments run at the dummy it strikes. The pictures are the reviewed
// ones; a second run draws the same frames.
TEST(ProgramRun, Character22ChangesItsModeAndFiresItsBeamsInEach)
{
    std::string env = training_presses("514:down,530:down,546:left", false);
    env += ",2100:down,2103:left,2106:b1,2106:b2";   // the stationary beam
    env += ",2300:left,2303:down,2306:left,2306:b4"; // the mode change
    env += ",2500:down,2503:right,2506:b1,2506:b2";  // the long beam
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2100,2190,2450,2570 "
           "ZELT_FRAMES=2571";
    const char* at22[] = {"2100", "2190", "2450", "2570"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL22_DAT.BIN"), std::string::npos) << "0x22 picked";
    const char* want[] = {
        "sound: request 001E3CA9 (frame 2110)", /* the stationary beam's flash */
        "sound: request 002B22A9 (frame 2110)", /* ... and its voice */
        "sound: request 001E22A9 (frame 2149)", /* the first of its sparks */
        "sound: request 001E22A9 (frame 2225)", /* the last */
        "sound: request 001E3CA9 (frame 2310)", /* the mode change's flash */
        "sound: request 001E3CA9 (frame 2510)", /* the long beam's flash */
        "sound: request 00022FAA (frame 2570)", /* the dummy struck by the beam */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at22) expect_shot(d, n, std::string("pl22_") + n);

    expect_again(d, env, at22);
}

// In training, player 1 moves the select's cursor from the first default (0x13) right three
// times onto character 0x28 (ZELT_UNLOCK=1: its cell is locked on a fresh system record) and
// picks it to lead the team, the gauge filling by itself. It throws its card (down,
// down-forward, forward and light punch), drawn as the card bursts on the dummy; plays the
// royal (down, down-forward, forward and both punches), drawn as its cards rain on the dummy;
// then the forward wall hail (down, down-forward, forward and both kicks), drawn as it hangs at
// the wall and the pillars' chains run over the stage. The pictures are the reviewed ones; a
// second run draws the same frames.
TEST(ProgramRun, Character28BurstsItsCardRainsItsRoyalAndHailsFromTheWall)
{
    std::string env = training_presses("514:right,530:right,546:right", false);
    env += ",2100:down,2103:right,2106:b1";         // the card
    env += ",2400:down,2403:right,2406:b1,2406:b2"; // the royal
    env += ",2800:down,2803:right,2806:b4,2806:b5"; // the forward wall hail
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=2124,2470,2910 ZELT_FRAMES=2911";
    const char* at28[] = {"2124", "2470", "2910"};
    const DiscOptions disc = player_team_disc(0x28);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, disc) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find("gd PL28_DAT.BIN"), std::string::npos) << "0x28 picked";
    const char* want[] = {
        "sound: request 000A3DA9 (frame 2117)", /* the card strikes the dummy */
        "sound: request 001E3CA9 (frame 2414)", /* the royal's flash */
        "sound: request 002B28A9 (frame 2414)", /* ... and its voice */
        "sound: request 001E3CA9 (frame 2842)", /* the hail's flash at the wall */
        "sound: request 002B28A9 (frame 2842)", /* ... and its voice */
        "sound: request 004C3CA9 (frame 2892)", /* the first of its pillars */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* n : at28) expect_shot(d, n, std::string("pl28_") + n);

    expect_again(d, env, at28, disc);
}

// The numbers of the "adx: volume V (frame N)" lines of a run's log, in order.
std::vector<std::pair<int, unsigned>> adx_volumes(const std::string& log)
{
    std::vector<std::pair<int, unsigned>> out;
    for (size_t at = log.find("adx: volume "); at != std::string::npos;
         at = log.find("adx: volume ", at + 1)) {
        int v = 0;
        unsigned f = 0;
        if (sscanf(log.c_str() + at, "adx: volume %d (frame %u)", &v, &f) == 2)
            out.push_back({v, f});
    }
    return out;
}

// Player 1 plays the whole game on the one-blow disc: seven matches, then the final boss's
// three forms, each knocked out by a super-move blow; every presentation and fight finds the
// team's face pictures. From the second match on, once the CPU's level has reached the
// disc's, the CPU teams' landed characters ask for their specials and hypers, and the
// matches last longer. Each knock-out shows the finish effect,
// and the music goes silent at the blow and fades back when the effect ends. After the third
// form come the ending, the credits, the game over with the name entry (the first place:
// "BCD", entered letter by letter), and the attract's ranking demo with that name. A second
// run draws the same frames.
TEST(ProgramRun, AOnePlayerGameWinsThroughTheFinalBossToTheCreditsTheNameAndTheRanking)
{
    std::string env = game_press();
    const char* at[] = {"2257", "2345", "16979", "18230", "21215", "24715", "27541", "28125"};
    std::string shots;
    for (const char* n : at) shots += std::string(shots.empty() ? "" : ",") + n;
    env += " ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots + " ZELT_FRAMES=28126";
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, one_blow_disc()) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err)) << "every file of the game loads and holds what it should";

    // The final boss's stage, then the credits' pictures, then the ranking demo's scene.
    const size_t boss = r.err.find("gd STG08POL.BIN");
    ASSERT_NE(boss, std::string::npos);
    const size_t staff = r.err.find("gd ENDDCTEX.BIN", boss);
    ASSERT_NE(staff, std::string::npos) << "the credits follow the final boss";
    EXPECT_NE(r.err.find("gd DM06POL.BIN", staff), std::string::npos) << "the ranking demo";

    // The first knock-out (frame 2258): the music is cut at the blow (a fade-out over one
    // frame) and faded back in over 60 frames once the finish effect has ended: the stream
    // volume steps by 1000 / 60 = 16 a frame from 0 to the total of 127. The ADX level of a
    // stream volume v is (v - 127) x 7 - 70 tenths of a decibel: the stream playing is no
    // longer the one queued (stream_start clears it), so the stage streams' 2 dB further
    // down apply to their first volume only.
    const auto level = [](int v) { return (v - 127) * 7 - 70; };
    const auto vol = adx_volumes(r.err);
    size_t cut = 0;
    while (cut < vol.size() && vol[cut].second < 2238) cut++;
    ASSERT_LT(cut + 8, vol.size());
    EXPECT_EQ(vol[cut].first, level(0));
    EXPECT_LE(vol[cut].second, 2258u);
    EXPECT_GT(vol[cut + 1].second, vol[cut].second + 100) << "silent while the effect lasts";
    for (size_t k = 1; k <= 8; k++)
        EXPECT_EQ(vol[cut + k].first, level(std::min(16 * static_cast<int>(k), 127))) << k;
    for (size_t k = 2; k <= 8; k++)
        EXPECT_EQ(vol[cut + k].second, vol[cut + k - 1].second + 1) << "frame by frame " << k;

    for (const char* n : at) expect_shot(d, n, std::string("game_") + n);

    // A second run draws the same frames.
    expect_again(d, env, at, one_blow_disc());
}

// The frame of the first log line that holds what, -1 when none does.
int log_frame(const std::string& log, const std::string& what)
{
    const size_t at = log.find(what);
    if (at == std::string::npos) return -1;
    const size_t f = log.find("(frame ", at);
    return f == std::string::npos ? -1 : atoi(log.c_str() + f + 7);
}

// The whole game with the blows held back at one boss form: the game runs as without holds up
// to the form's coming in (its stage music starts on the frame the fixture names), and the form
// is still standing when the hold ends (its knock-out voice comes after), then falls to the
// blows that follow: the next form comes in, or after the last, the credits. The short form
// holds at the last form only.
TEST(ProgramRun, TheWholeGameHoldsItsBlowsBackAtABossFormForTheFramesAsked)
{
    struct Case {
        int form;
        int frames;
        int run;          // frames of the run
        const char* ko;   // the form's knock-out voice
        const char* song; // its stage music
        const char* next; // what the next form's coming in reads
    };
    const Case cases[] = {
        {0, 300, 18782, "sound: request 000018AA", "gd ADX_S080.BIN", "gd ADX_S090.BIN"},
        {2, 300, 20240, "sound: request 00001AAA", "gd ADX_S0A0.BIN", "gd ENDDCTEX.BIN"},
    };
    for (const Case& c : cases) {
        if (test_short_form() && c.form != 2) continue;
        SCOPED_TRACE(c.form);
        std::array<BossHold, 3> hold{};
        hold[c.form].frames = c.frames;
        const std::string env = game_press(hold) + " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1" +
                                " ZELT_FRAMES=" + std::to_string(c.run);
        TempDir d;
        ProgramRun r = run_program(d.path(), disc_of(d, one_blow_disc()) + env, ZELT_BIN, "--dc");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(no_data_fault(r.err));
        const int in = GAME_BOSS_AT[static_cast<size_t>(c.form)];
        ASSERT_EQ(log_frame(r.err, c.song), in) << "the form comes in as without holds";
        const std::string after = r.err.substr(r.err.find(c.song));
        const int fell = log_frame(after, c.ko);
        EXPECT_GT(fell, in + c.frames) << "still standing at the hold's end";
        EXPECT_GT(log_frame(after, c.next), fell) << "the blows after the hold beat it";
    }
}

// The final boss's first two forms fight the player with their own moves on the one-blow
// disc: the whole game, with the blows held back 2400 frames at form 0x18 (the player walking
// forward all the while) and 2400 at form 0x19, whose CPUs play their specials meanwhile. Form
// 0x18's pillar (its hyper's flash and voice) raises its beam, drawn growing toward the player;
// form 0x19 plays its storm (its hyper's flash and voice, its voice as the shards start) whose
// shards are drawn flying, then sends its bubbles (its voice), the first of which swallows the
// player, drawn holding it. Once the hold has ended the blows beat form 0x18 (its knock-out
// voice) and form 0x19 comes in. No data fault and no look-up past a table; the
// pictures are the reviewed ones, and a second run draws the same frames.
TEST(ProgramRun, BossForms18And19FightWithTheirPillarBubbleAndStorm)
{
    std::array<BossHold, 3> hold{};
    hold[0].frames = 2400;
    hold[1] = {2400, 19596};
    std::string env = game_press(hold);
    for (int f = GAME_BOSS_AT[0] + 9; f <= GAME_BOSS_AT[0] + 2369; f += 4)
        env += "," + std::to_string(f) + ":right";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=16620,20796,21113";
    env += " ZELT_FRAMES=21114";
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, one_blow_disc()) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no look-up past a table";
    EXPECT_EQ(log_frame(r.err, "gd ADX_S080.BIN"), GAME_BOSS_AT[0]) << "form 0x18 comes in";
    const char* want[] = {
        "sound: request 001E3CAA (frame 16505)", /* form 0x18's pillar: the flash */
        "sound: request 002B18AA (frame 16505)", /* its voice */
        "sound: request 000018AA (frame 18685)", /* its knock-out after the hold */
        "sound: request 001E3CAA (frame 20700)", /* form 0x19's storm: the flash */
        "sound: request 002B19AA (frame 20700)", /* its voice */
        "sound: request 000A19AA (frame 20779)", /* the storm's voice as its shards fly */
        "sound: request 000A19AA (frame 20964)", /* its bubbles */
    };
    for (const char* w : want) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    EXPECT_EQ(log_frame(r.err, "gd ADX_S090.BIN"), 19596) << "form 0x19 comes in";
    expect_shot(d, "16620", "pl18_16620");
    expect_shot(d, "20796", "pl19_20796");
    expect_shot(d, "21113", "pl19_21113");

    expect_again(d, env, std::initializer_list<const char*>{"16620", "20796", "21113"},
                 one_blow_disc());
}

// Form 0x1A under its own fight frame and CPU script: the blows held back 2400 frames at forms
// 0x18 and 0x19 (the player walking at 0x18 all the while), whose moves leave the boss side a
// gauge level for 0x1A's storm, then 2000 frames from 0x1A's coming in while its script plays
// (rests, volleys, sprays and waves), the player backing off late in the hold so that the form,
// at its far range, plays its storm: a wave drawn with its column of pieces standing at 24452,
// then its storm hyper (the flash at 24482 and its hyper background drawn with the storm at
// 24510). Then the blows again with the player walking into reach, and once the walk forward
// has run out, walking back at the form: the form falls, its defeat's turning piece comes (its
// voice 16 at 25581), its growing pieces fill the screen (drawn at 25660), the first of them
// fades into the white flash and the spreading pieces (voice 17 at 25759, once), and the white
// fade leads to the credits at 25973. No data fault, no look-up past a table; a second run
// draws the same.
TEST(ProgramRun, BossForm1AFightsWithItsStormAndFallsInItsDefeatSequence)
{
    const int in = 23025; // form 0x1A's coming in after the holds at 0x18 and 0x19
    std::array<BossHold, 3> hold{};
    hold[0].frames = 2400;
    hold[1] = {2400, 19596};
    hold[2] = {2000, in};
    std::string env = game_press(hold); // the walks at the form come after the hold
    for (int f = GAME_BOSS_AT[0] + 9; f <= GAME_BOSS_AT[0] + 2369; f += 4)
        env += "," + std::to_string(f) + ":right";
    for (int f = in + 1420; f <= in + 1466; f += 4) env += "," + std::to_string(f) + ":left";
    env += " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=24452,24510,25660";
    env += " ZELT_FRAMES=25974";
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, one_blow_disc()) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no look-up past a table";
    EXPECT_EQ(log_frame(r.err, "gd ADX_S0A0.BIN"), in) << "form 0x1A comes in";
    EXPECT_NE(r.err.find("sound: request 001E3CAA (frame 24482)"), std::string::npos)
        << "the storm's flash";
    EXPECT_NE(r.err.find("sound: request 001019AA (frame 25581)"), std::string::npos)
        << "the defeat's turning piece";
    EXPECT_NE(r.err.find("sound: request 001119AA (frame 25759)"), std::string::npos)
        << "the flash and the spreading pieces";
    EXPECT_EQ(r.err.find("001119AA"), r.err.rfind("001119AA")) << "once";
    EXPECT_EQ(log_frame(r.err, "gd ADX_STAF.BIN"), 25973) << "the credits";
    expect_shot(d, "24452", "pl1a_24452");
    expect_shot(d, "24510", "pl1a_24510");
    expect_shot(d, "25660", "pl1a_25660");
    expect_again(d, env, std::initializer_list<const char*>{"24452", "24510", "25660"},
                 one_blow_disc());
}

// The one-blow disc, whose CPU asks for its specials and hypers from the first match (from
// CPU level 0).
DiscOptions cpu_moves_disc()
{
    DiscOptions o = one_blow_disc();
    const auto blow = o.pl_dat;
    o.pl_dat = [blow](PlDatOpts& p) {
        blow(p);
        p.cpu_banks = disc_cpu_banks(p.chr, 0);
    };
    return o;
}

// Left alone after the start-up card message, the attract plays on (its demo fight moves the
// game's random numbers on) until start, pressed every 20 frames from frame `from` for 200
// frames, leads through the title and the home menu into arcade; with every character open,
// the first button picks the team, and the CPU team drawn has character 0x07 at its point in
// one game, 0x03 behind the point in another, where the player's heavy punches knock the
// point out and let 0x03 in, 0x0A at its point in a third (where the player moves the cursor
// right onto 0x17 before the first button, so that its leader's hit reaction lasts while the
// drain hyper closes its hold), 0x0B at its point in a fourth, 0x0C third in a fifth, where
// the heavy punches knock out the two before it, 0x0D in a sixth, 0x0E in a seventh and 0x0F
// at its point in an eighth. On the disc whose CPU asks for its
// moves from the first match, the CPU side's sounds show them: 0x07's hyper flash and voice,
// then its flurry's swing; 0x03's hyper flash and voice, then its energy fist's voice as it
// fires; 0x0A's drain grab's voice as it holds the player, then its hyper flash and voice and
// the drain hyper's voice as it holds the player; 0x0B's hyper flash and voice as its justice
// rushes in and holds the player for the strike, then its slash's voice and the catch's as its
// shield comes back; 0x0C's web ball's hold on the player ending (its voice), and later its
// hyper flash and voice and the maximum's first leg's voice as it dashes; 0x0D's charge
// voices as its charge starts and again as it takes its follow-up in the air, then its hyper
// flash and voice and the wave's rock pillar rising at the player; 0x0E's hyper flash and
// voice, then its claw leap's voice; 0x0F's hyper flash and voice, its array's volleys (drawn
// among its photons), then its shield's voices as the ring forms and flies. The pictures are
// the reviewed ones; a second run of each draws the same frames (in the short form, of the
// first game alone). One test a game. 0x10, third in a ninth game where the heavy punches
// knock out the two before it: its strike's rush sound and its stop's voice, then its hyper
// flash and voice. 0x11 at its point in a tenth calls its zombie (its voice), plays its hyper
// (flash and voice), and a zombie moans later. In an eleventh 0x12 is the CPU's point: its
// hyper flash and voice, its five crescent waves' sounds (drawn in flight), then a special's
// start voice. In a twelfth 0x13 is: its hyper flash and voice, its hyper dash turning (drawn
// in flight with its trails), then its arm's voice. In a thirteenth 0x27 is: its hyper flash
// and voice, then its voice again. The later rows each say what their game shows.
struct CpuGame {
    const char* what;
    int from;
    std::string extra; // presses after the select's
    std::vector<const char*> shots;
    int frames;
    const char* dat; // the CPU's character file
    std::vector<const char*> log;
};
void PrintTo(const CpuGame& g, std::ostream* os)
{
    *os << g.what;
}
std::vector<CpuGame> cpu_games()
{
    using Game = CpuGame;
    std::string knock;
    for (int f = 6350; f <= 6700; f += 7) knock += "," + std::to_string(f) + ":b2";
    std::string knock2;
    for (int f = 6250; f <= 7100; f += 7) knock2 += "," + std::to_string(f) + ":b2";
    const Game games[] = {
        {"07",
         4806,
         "",
         {"6481"},
         6552,
         "gd PL07_DAT.BIN",
         {"sound: request 001E3CAA (frame 6479)", "sound: request 002B07AA (frame 6479)",
          "sound: request 001F07AA (frame 6548)"}},
        {"03",
         4879,
         knock,
         {"7049"},
         7051,
         "gd PL03_DAT.BIN",
         {"sound: request 001E3CAA (frame 6774)", "sound: request 002B03AA (frame 6774)",
          "sound: request 001E03AA (frame 7047)"}},
        {"0a",
         4624,
         ",5002:right",
         {"6663"},
         6665,
         "gd PL0A_DAT.BIN",
         {"sound: request 00140AAA (frame 6098)", "sound: request 001E3CAA (frame 6559)",
          "sound: request 002B0AAA (frame 6559)", "sound: request 00160AAA (frame 6647)"}},
        {"0b",
         4083,
         "",
         {"5742"},
         6172,
         "gd PL0B_DAT.BIN",
         {"sound: request 001E3CAA (frame 5684)", "sound: request 002B0BAA (frame 5684)",
          "sound: request 001E0BAA (frame 6129)", "sound: request 001F0BAA (frame 6170)"}},
        {"0c",
         4754,
         knock2,
         {"11275"},
         11277,
         "gd PL0C_DAT.BIN",
         {"sound: request 00230CAA (frame 10890)", "sound: request 001E3CAA (frame 11234)",
          "sound: request 002B0CAA (frame 11234)", "sound: request 00140CAA (frame 11271)"}},
        {"0d",
         4729,
         "",
         {"6737"},
         6739,
         "gd PL0D_DAT.BIN",
         {"sound: request 00140DAA (frame 6420)", "sound: request 00200DAA (frame 6420)",
          "sound: request 00200DAA (frame 6435)", "sound: request 001E3CAA (frame 6603)",
          "sound: request 002B0DAA (frame 6603)"}},
        {"0e",
         4936,
         "",
         {"6565"},
         7568,
         "gd PL0E_DAT.BIN",
         {"sound: request 001E3CAA (frame 6515)", "sound: request 002B0EAA (frame 6515)",
          "sound: request 00140EAA (frame 7566)"}},
        {"0f",
         4985,
         "",
         {"6706"},
         7064,
         "gd PL0F_DAT.BIN",
         {"sound: request 001E3CAA (frame 6664)", "sound: request 002B0FAA (frame 6664)",
          "sound: request 001F0FAA (frame 6701)", "sound: request 00200FAA (frame 7004)",
          "sound: request 00210FAA (frame 7058)"}},
        {"10",
         4820,
         knock2,
         {"8176"},
         8178,
         "gd PL10_DAT.BIN",
         {"sound: request 004B3CAA (frame 7295)", "sound: request 002B10AA (frame 7390)",
          "sound: request 001E3CAA (frame 8161)", "sound: request 002B10AA (frame 8161)"}},
        {"11",
         4369,
         "",
         {"7322"},
         7689,
         "gd PL11_DAT.BIN",
         {"sound: request 003011AA (frame 6469)", "sound: request 001E3CAA (frame 7321)",
          "sound: request 002B11AA (frame 7321)", "sound: request 003111AA (frame 7686)"}},
        {"12",
         4315,
         "",
         {"6027"},
         6250,
         "gd PL12_DAT.BIN",
         {"sound: request 001E3CAA (frame 5977)", "sound: request 002B12AA (frame 5977)",
          "sound: request 004C3CAA (frame 6019)", "sound: request 004C3CAA (frame 6045)",
          "sound: request 002B12AA (frame 6245)"}},
        {"13",
         4715,
         "",
         {"6246"},
         6709,
         "gd PL13_DAT.BIN",
         {"sound: request 001E3CAA (frame 6196)", "sound: request 002B13AA (frame 6196)",
          "sound: request 000413AA (frame 6237)", "sound: request 002313AA (frame 6703)"}},
        // 0x14 at the CPU's point: its wall run's voices and its dive off the wall, then its
        // rain's hyper flash and voice and the rain landing (drawn with its parts trailing above
        // it).
        {"14",
         5174,
         "",
         {"8369"},
         8372,
         "gd PL14_DAT.BIN",
         {"sound: request 000314AA (frame 7495)", "sound: request 00153CAA (frame 7516)",
          "sound: request 001E3CAA (frame 8296)", "sound: request 002B14AA (frame 8296)",
          "sound: request 00313CAA (frame 8368)"}},
        // 0x1C at the CPU's point: its beam hyper's flash and voice, the call's voice and the
        // beam's sound (drawn with the beam and its rain), then its buster's full charge and
        // the charged shot's voice.
        {"1c",
         4877,
         "",
         {"6465"},
         7139,
         "gd PL1C_DAT.BIN",
         {"sound: request 002B1CAA (frame 6365)", "sound: request 002D1CAA (frame 6404)",
          "sound: request 00483CAA (frame 6432)", "sound: request 00271CAA (frame 7078)",
          "sound: request 00261CAA (frame 7104)"}},
        // 0x1D at the CPU's point: its beat's flash and voice and its first bullet (drawn
        // flying with its guns firing), its buster shot's voice, its carrier's voice, its beam
        // hyper's flash and voice, its call and its beam, then its drill's flash, steering
        // voice and finish (drawn in its machine).
        {"1d",
         4433,
         "",
         {"6127", "11771"},
         11861,
         "gd PL1D_DAT.BIN",
         {"sound: request 002B1DAA (frame 6011)", "sound: request 00463CAA (frame 6075)",
          "sound: request 00251DAA (frame 6515)", "sound: request 00211DAA (frame 6590)",
          "sound: request 002B1DAA (frame 8536)", "sound: request 002D1DAA (frame 8575)",
          "sound: request 00483CAA (frame 8599)", "sound: request 002B1DAA (frame 11649)",
          "sound: request 001E1DAA (frame 11711)", "sound: request 002B1DAA (frame 11855)"}},
        // 0x1E at the CPU's point: its rush hyper's flash and voice, its rising tornado's flash,
        // drawn high in its tornado.
        {"1e",
         5056,
         "",
         {"8187"},
         8189,
         "gd PL1E_DAT.BIN",
         {"sound: request 001E3CAA (frame 7066)", "sound: request 002B1EAA (frame 7066)",
          "sound: request 001E3CAA (frame 8125)"}},
        // 0x15 at the CPU's point: its creature's leap and grab (drawn holding the player), then
        // its hyper flash and voice.
        {"15",
         5153,
         "",
         {"6655"},
         7128,
         "gd PL15_DAT.BIN",
         {"sound: request 003415AA (frame 6643)", "sound: request 003015AA (frame 6646)",
          "sound: request 001E3CAA (frame 7125)", "sound: request 002B15AA (frame 7125)"}},
        // 0x17 at the CPU's point: its time flip's voice and flash, its grab beam holding the
        // player (drawn) and its fists' voice, the capture's closing voice, then its trap's voice
        // and its field's burst.
        {"17",
         4874,
         "",
         {"6423"},
         7085,
         "gd PL17_DAT.BIN",
         {"sound: request 001717AA (frame 6384)", "sound: request 001E3CAA (frame 6388)",
          "sound: request 002417AA (frame 6435)", "sound: request 001F17AA (frame 6462)",
          "sound: request 000517AA (frame 7055)", "sound: request 002217AA (frame 7082)"}},
        // 0x21 at the CPU's point: its sonic's voice and the shot's, then the justice's flash and
        // voice (drawn as its shot flies up).
        {"21",
         5363,
         "",
         {"7281"},
         7283,
         "gd PL21_DAT.BIN",
         {"sound: request 001521AA (frame 7092)", "sound: request 001E21AA (frame 7095)",
          "sound: request 001E3CAA (frame 7177)", "sound: request 002B21AA (frame 7177)"}},
        // 0x1F at the CPU's point: its voice and hyper flash, its hunting's attackers drawn flying
        // at the player, then a cheer's voice and its spark.
        {"1f",
         4904,
         "",
         {"6527"},
         6633,
         "gd PL1F_DAT.BIN",
         {"sound: request 002B1FAA (frame 6414)", "sound: request 001E3CAA (frame 6415)",
          "sound: request 002B1FAA (frame 6618)", "sound: request 004B3CAA (frame 6631)"}},
        {"27",
         4258,
         "",
         {"7136"},
         7240,
         "gd PL27_DAT.BIN",
         {"sound: request 001E3CAA (frame 7130)", "sound: request 002B27AA (frame 7130)",
          "sound: request 002B27AA (frame 7238)"}},
        // 0x16 at the CPU's point: its ride throw's blows (sounds 4, 4 and 6), then its
        // stinger's flash and voice, drawn with the stinger's glow in the freeze.
        {"16",
         4781,
         "",
         {"7556"},
         7558,
         "gd PL16_DAT.BIN",
         {"sound: request 00043CAA (frame 6879)", "sound: request 00043CAA (frame 6883)",
          "sound: request 00063CAA (frame 6886)", "sound: request 001E3CAA (frame 7537)",
          "sound: request 002B16AA (frame 7537)"}},
        // 0x1B at the CPU's point: its hyper flash and voice, its held beam drawn with its
        // follower, then its rising kick's voice.
        {"1b",
         4797,
         "",
         {"6492"},
         6701,
         "gd PL1B_DAT.BIN",
         {"sound: request 001E3CAA (frame 6432)", "sound: request 002B1BAA (frame 6432)",
          "sound: request 001A1BAA (frame 6699)"}},
        // 0x25 at the CPU's point: its frei's voice, its strike's hyper flash and voice (drawn
        // in its rise, the camera lifted over the stage), then its float's voice.
        {"25",
         5229,
         "",
         {"6909"},
         7585,
         "gd PL25_DAT.BIN",
         {"sound: request 001625AA (frame 6708)", "sound: request 001E3CAA (frame 6803)",
          "sound: request 002B25AA (frame 6803)", "sound: request 000425AA (frame 7583)"}},
        // 0x20 at the CPU's point: its hyper flash and voice, then its four grabbers' blows as they
        // hold the player (drawn holding it).
        {"20",
         4721,
         "",
         {"6310"},
         6312,
         "gd PL20_DAT.BIN",
         {"sound: request 001E3CAA (frame 6225)", "sound: request 002B20AA (frame 6225)",
          "sound: request 00023CAA (frame 6306)"}},
        // 0x22 at the CPU's point: its fireball's shots' sounds, then the stationary beam's flash
        // and voice and its sparks' sounds (drawn flying up over the player).
        {"22",
         4339,
         "",
         {"7237"},
         7277,
         "gd PL22_DAT.BIN",
         {"sound: request 001E22AA (frame 6593)", "sound: request 001E22AA (frame 6623)",
          "sound: request 001E3CAA (frame 7161)", "sound: request 002B22AA (frame 7161)",
          "sound: request 001E22AA (frame 7200)", "sound: request 001E22AA (frame 7276)"}},
        // 0x23 at the CPU's point: its hyper flash and voice, drawn as its rekka rises high
        // over the stage with the camera after it, then its voice again.
        {"23",
         5382,
         "",
         {"7032"},
         7055,
         "gd PL23_DAT.BIN",
         {"sound: request 001E3CAA (frame 6957)", "sound: request 002B23AA (frame 6957)",
          "sound: request 002B23AA (frame 7053)"}},
        // 0x24 at the CPU's point (0x2C and 0x0C behind it): its killerbee's flash and voice,
        // drawn as a dive strikes the player; its rising knee's voice later.
        {"24",
         4076,
         "",
         {"5649"},
         6128,
         "gd PL24_DAT.BIN",
         {"sound: request 001E3CAA (frame 5592)", "sound: request 000B24AA (frame 5592)",
          "sound: request 001724AA (frame 6126)"}},
        // 0x26 at the CPU's point: its field's voice, then its crusher's hyper flash and voice,
        // drawn as the rush strikes the player.
        {"26",
         4187,
         "",
         {"6265"},
         6267,
         "gd PL26_DAT.BIN",
         {"sound: request 001826AA (frame 5865)", "sound: request 001E3CAA (frame 6212)",
          "sound: request 002B26AA (frame 6212)"}},
        // 0x28 at the CPU's point: its royal's flash and voice, drawn as its cards rain on the
        // player with their bursts, then a special's voice.
        {"28",
         3970,
         "",
         {"5780"},
         5847,
         "gd PL28_DAT.BIN",
         {"sound: request 001E3CAA (frame 5720)", "sound: request 002B28AA (frame 5720)",
          "sound: request 001628AA (frame 5845)"}},
        // 0x2A at the CPU's point (0x23 and 0x2E behind it): a special's start, then its bolt
        // ring's hyper flash and voice, drawn as the bolts branch out, and the flash's end.
        {"2a",
         4416,
         "",
         {"6327"},
         6346,
         "gd PL2A_DAT.BIN",
         {"sound: request 002C3CAA (frame 5941)", "sound: request 001E3CAA (frame 6260)",
          "sound: request 002B2AAA (frame 6260)", "sound: request 001F3CAA (frame 6344)"}},
        // 0x2B at the CPU's point: its hyper flash and voice, drawn as the hyper strikes the
        // player; a second hyper's flash and voice later.
        {"2b",
         4618,
         "",
         {"6688"},
         7510,
         "gd PL2B_DAT.BIN",
         {"sound: request 001E3CAA (frame 6624)", "sound: request 002B2BAA (frame 6624)",
          "sound: request 001E3CAA (frame 7502)", "sound: request 002B2BAA (frame 7502)"}},
        // 0x2C at the CPU's point: the shock's flash and voice, drawn as a pillar column stands
        // before the player, then the tempest's flash and its voice as its bolts stream (drawn).
        {"2c",
         4776,
         "",
         {"6861", "7533"},
         7535,
         "gd PL2C_DAT.BIN",
         {"sound: request 001E3CAA (frame 6813)", "sound: request 002B2CAA (frame 6813)",
          "sound: request 001E3CAA (frame 7478)", "sound: request 00182CAA (frame 7522)"}},
        // 0x2E at the CPU's point (0x09 and 0x0C behind it): its entrance's voice, its hyper flash
        // and voice, then its two bombs going off (drawn as one falls by the player).
        {"2e",
         4765,
         "",
         {"6633"},
         6640,
         "gd PL2E_DAT.BIN",
         {"sound: request 00222EAA (frame 5934)", "sound: request 001E3CAA (frame 6419)",
          "sound: request 002B2EAA (frame 6419)", "sound: request 00493CAA (frame 6635)",
          "sound: request 00493CAA (frame 6638)"}},
        // 0x2D at the CPU's point (0x2E and 0x0D behind it): its hyper flash and voice, then
        // its volley's voice, drawn as its orbs hang over the player, and its tackle's voice.
        {"2d",
         4159,
         "",
         {"6316"},
         6783,
         "gd PL2D_DAT.BIN",
         {"sound: request 001E3CAA (frame 5640)", "sound: request 002B2DAA (frame 5640)",
          "sound: request 00202DAA (frame 6274)", "sound: request 00152DAA (frame 6781)"}},
        // 0x31 at the CPU's point (0x2C and 0x36 behind it): its volley hyper's flash and
        // voice, its first volley, drawn as the column of six flies at the player, then its
        // summon's voice, drawn as the six swords orbit it.
        {"31",
         4594,
         "",
         {"6550", "6605"},
         6606,
         "gd PL31_DAT.BIN",
         {"sound: request 001E3CAA (frame 6500)", "sound: request 002B31AA (frame 6500)",
          "sound: request 002231AA (frame 6544)", "sound: request 002231AA (frame 6569)"}},
        // 0x29 at the CPU's point: its rush hyper's flash and voice, drawn in its rush with its
        // aura over it as it strikes the player, then its quake's last pillar's sound.
        {"29",
         5298,
         "",
         {"6814"},
         7233,
         "gd PL29_DAT.BIN",
         {"sound: request 001E3CAA (frame 6770)", "sound: request 002B29AA (frame 6770)",
          "sound: request 003B3CAA (frame 7231)"}},
        // 0x34 at the CPU's point (0x0F and 0x27 behind it): its heavy drones' fire, drawn as
        // they hover with their bombs falling, the last bomb's burst; the drone hyper's flash
        // and voice, drawn as its three drones sweep in at three heights; then the rocket's
        // voice, drawn as the fist flies on past the player.
        // 0x33 at the CPU's point (0x36 and 0x09 behind it): its entrance's voices, its
        // straight beam's head, drawn at its hand as the beam strikes the player, its bombs
        // going off, then the cannon's flash and voice and its beam opening, drawn as the
        // beam's head stands at its shoulder and a part flies off past the player.
        {"33",
         4303,
         "",
         {"5956", "6211"},
         6212,
         "gd PL33_DAT.BIN",
         {"sound: request 002233AA (frame 5472)", "sound: request 000A33AA (frame 5535)",
          "sound: request 002333AA (frame 5941)", "sound: request 00493CAA (frame 6020)",
          "sound: request 001E3CAA (frame 6133)", "sound: request 002B33AA (frame 6133)",
          "sound: request 00483CAA (frame 6173)"}},
        {"34",
         5214,
         "",
         {"6732", "6857", "7230"},
         7231,
         "gd PL34_DAT.BIN",
         {"sound: request 002334AA (frame 6695)", "sound: request 00493CAA (frame 6763)",
          "sound: request 001E3CAA (frame 6812)", "sound: request 002B34AA (frame 6812)",
          "sound: request 002534AA (frame 7223)"}},
        // 0x37 at the CPU's point (0x30 and 0x0D behind it): the gunfire vehicle's voice and its
        // guns, drawn as the vehicle comes in with its shells and explosions, then with the
        // flames on the player; the summoned machine's voice, and its own at the end of its
        // run, drawn as it charges in at the player.
        {"37",
         5352,
         "",
         {"6944", "7064", "8227"},
         8247,
         "gd PL37_DAT.BIN",
         {"sound: request 002B37AA (frame 6653)", "sound: request 001F37AA (frame 6944)",
          "sound: request 002B37AA (frame 7840)", "sound: request 001E37AA (frame 8246)"}},
        // 0x36 at the CPU's point (0x33 and 0x2F behind it): its power hyper's flash and voice,
        // the orb's voice, drawn as the orb with its parts flies at the player, which it
        // strikes; then the sphere's voice, drawn as the bubble sets off.
        {"36",
         4042,
         "",
         {"5590", "5866"},
         5867,
         "gd PL36_DAT.BIN",
         {"sound: request 001E3CAA (frame 5514)", "sound: request 001436AA (frame 5514)",
          "sound: request 002436AA (frame 5552)", "sound: request 000213A9 (frame 5584)",
          "sound: request 002236AA (frame 5852)"}},
        // 0x32 at the CPU's point (0x31 and 0x13 behind it): its armour hyper's flash and voice
        // (drawn in the flash), then its swing's grab into the rising slam, the mash voice at
        // each turn of the hold (drawn with the slam's glow over the player it holds).
        {"32",
         4972,
         "",
         {"6510", "7778"},
         7820,
         "gd PL32_DAT.BIN",
         {"sound: request 001E3CAA (frame 6494)", "sound: request 002B32AA (frame 6494)",
          "sound: request 001E32AA (frame 7757)", "sound: request 001E32AA (frame 7819)"}},
        // 0x32 again, at the CPU's point in another game (0x15 and 0x1E behind it): its dive
        // hyper's flash, the climb's voice (drawn high in the climb), the dive's voices as it
        // falls on the player (drawn in the dive's flashing colours) and the quake's sound as it
        // lands.
        {"32d",
         4913,
         "",
         {"6595", "6635"},
         6649,
         "gd PL32_DAT.BIN",
         {"sound: request 001E3CAA (frame 6539)", "sound: request 001F32AA (frame 6575)",
          "sound: request 000432AA (frame 6615)", "sound: request 00313CAA (frame 6647)"}},
        // 0x3A at the CPU's point (0x2E and 0x36 behind it, assist type 2): its lunch burst's
        // flash and voice, the pieces' voices as they bound and fly across the screen at the
        // player (drawn), then the bull's hits and, later, the king's flash.
        {"3a",
         4964,
         "",
         {"6511"},
         7728,
         "gd PL3A_DAT.BIN",
         {"sound: request 001E3CAA (frame 6441)", "sound: request 002B3AAA (frame 6441)",
          "sound: request 00173AAA (frame 6497)", "sound: request 004B3CAA (frame 6686)",
          "sound: request 001E3CAA (frame 7724)"}},
        // 0x30 at the CPU's point (0x31 and 0x17 behind it): its entrance's voice, its ground
        // hyper's flash and voice, drawn with its attack object, then its head's voice, drawn
        // as the head flies out on its chain.
        {"30",
         5258,
         "",
         {"6806", "6998"},
         7000,
         "gd PL30_DAT.BIN",
         {"sound: request 001F30AA (frame 6428)", "sound: request 001E3CAA (frame 6741)",
          "sound: request 002B30AA (frame 6741)", "sound: request 002030AA (frame 6988)"}},
        // 0x39 at the CPU's point (0x05 and 0x17 behind it): its heavy barrage's first claws,
        // drawn with the claw shots ahead of it, then its dive's voice (drawn in the dive's
        // flight), the hyper barrage's flash and voice (drawn with its claws) and the close of
        // that barrage.
        {"39",
         4667,
         "",
         {"6182", "6824", "6976"},
         7053,
         "gd PL39_DAT.BIN",
         {"sound: request 001F39AA (frame 6142)", "sound: request 002039AA (frame 6820)",
          "sound: request 001E3CAA (frame 6923)", "sound: request 002B39AA (frame 6923)",
          "sound: request 001F3CAA (frame 7052)"}},
        // 0x2F at the CPU's point (0x35 and 0x37 behind it): two star throws (their voices as
        // each star flies), then the thunder hyper's voice, flash and aura, drawn as it runs by
        // the player, and its end's voice.
        {"2f",
         4994,
         "",
         {"7667"},
         7775,
         "gd PL2F_DAT.BIN",
         {"sound: request 00042FAA (frame 6481)", "sound: request 00202FAA (frame 6484)",
          "sound: request 00202FAA (frame 6569)", "sound: request 00142FAA (frame 7604)",
          "sound: request 001E3CAA (frame 7606)", "sound: request 001F2FAA (frame 7668)",
          "sound: request 002B2FAA (frame 7774)"}},
        // 0x35 at the CPU's point (0x17 and 0x31 behind it): armageddon's flash and voice, drawn
        // with its bats around the rising fighter, and its closing blast; the inferno's pillars,
        // drawn as they stand over the player, and their end; then the heart beam's start,
        // drawn in its rain, and its closing sound.
        {"35",
         4652,
         "",
         {"6347", "7025", "7559"},
         7621,
         "gd PL35_DAT.BIN",
         {"sound: request 001E3CAA (frame 6160)", "sound: request 002B35AA (frame 6160)",
          "sound: request 004C3CAA (frame 6394)", "sound: request 004C3CAA (frame 7004)",
          "sound: request 003A3CAA (frame 7054)", "sound: request 004D3CAA (frame 7515)",
          "sound: request 003B3CAA (frame 7620)"}},
        // 0x38 at the CPU's point (0x15 and 0x23 behind it): its entrance's pieces fall and
        // land, each impact piece with its voice, drawn as they fall beside it and the first
        // lies at its feet; then the storm hyper's flash and voice, drawn as the fight goes on
        // after it; the storm's flash again, then the sword hyper's, its chain and hyper sword
        // with their voice. Between them it plays its corridor, heavy strike and rising kick.
        {"38",
         5098,
         "",
         {"6295", "7209"},
         9408,
         "gd PL38_DAT.BIN",
         {"sound: request 001F38AA (frame 6288)", "sound: request 001F38AA (frame 6314)",
          "sound: request 001E3CAA (frame 7178)", "sound: request 002B38AA (frame 7178)",
          "sound: request 001E3CAA (frame 7795)", "sound: request 001E3CAA (frame 9366)",
          "sound: request 001038AA (frame 9407)"}},
    };
    return {std::begin(games), std::end(games)};
}

struct TheCpusCharacters : ::testing::TestWithParam<CpuGame> {};

TEST_P(TheCpusCharacters, PlayTheirSpecialsAndHypers)
{
    const CpuGame& g = GetParam();
    std::string env = "ZELT_UNLOCK=1 ZELT_PRESS=78:start";
    for (int f = g.from; f <= g.from + 200; f += 20) env += "," + std::to_string(f) + ":start";
    for (int f = g.from + 300; f <= g.from + 1300; f += 10) env += "," + std::to_string(f) + ":b1";
    std::string shots;
    for (const char* n : g.shots) shots += std::string(shots.empty() ? "" : ",") + n;
    env += g.extra + " ZELT_SOUND=1 ZELT_SNDLOG=1 ZELT_TRACE_GD=1 ZELT_SHOT=" + shots +
           " ZELT_FRAMES=" + std::to_string(g.frames);
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d, cpu_moves_disc()) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    EXPECT_NE(r.err.find(g.dat), std::string::npos) << "the CPU team's character";
    EXPECT_EQ(r.err.find("chars:"), std::string::npos) << "no table read past its end\n" << r.err;
    for (const char* w : g.log) EXPECT_NE(r.err.find(w), std::string::npos) << w;
    for (const char* n : g.shots) expect_shot(d, n, std::string("cpu") + g.what + "_" + n);
    expect_again(d, env, g.shots, cpu_moves_disc(),
                 std::string(g.what) == cpu_games().front().what);
}
INSTANTIATE_TEST_SUITE_P(ProgramRun, TheCpusCharacters, ::testing::ValuesIn(cpu_games()),
                         [](const auto& row) { return std::string(row.param.what); });

// Left alone after the start-up card message, the attract runs its logo, opening, title and
// notice into the first demonstration fight, on the stage its cycle gives (stage 0x00 on the
// first), with that stage's background, fog and objects; a second run draws the same frames.
TEST(ProgramRun, TheAttractsDemoFightStandsOnItsStage)
{
    const std::string env = "ZELT_PRESS=78:start ZELT_SHOT=3400,3700 ZELT_FRAMES=3701 ";
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    const char* at[] = {"3400", "3700"};
    for (const char* n : at) expect_shot(d, n, std::string("demo_") + n);
    expect_again(d, env, at);
}

// Each attract cycle's ranking demo moves the demonstration on: over eight cycles the demo
// fights stand on stages 0x00 to 0x07 in turn, each with its background, fog and objects.
TEST(ProgramRun, EightAttractCyclesShowTheDemoFightsOnStagesZeroToSeven)
{
    const char* at[] = {"3900", "8400", "12900", "17800", "22600", "27200", "32100", "36800"};
    std::string shots;
    for (const char* n : at) shots += std::string(shots.empty() ? "" : ",") + n;
    TempDir d;
    ProgramRun r = run_program(
        d.path(), disc_of(d) + "ZELT_PRESS=78:start ZELT_FRAMES=36801 ZELT_SHOT=" + shots, ZELT_BIN,
        "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    for (int stage = 0; stage < 8; stage++)
        expect_shot(d, at[stage], std::string("attract_stage_") + std::to_string(stage));
}

TEST(ProgramRun, ADiscWithoutAFileNamesItAndFails)
{
    TempDir d;
    DiscOptions o;
    o.faults = {{"VS4.BIN", DiscFault::omit}};
    ProgramRun r = run_program(d.path(), disc_of(d, o) + "ZELT_FRAMES=10", ZELT_BIN, "--dc");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("VS4.BIN"), std::string::npos) << r.err;
}
} // namespace

// The same one-player game, with the fighter's own moves in the fight, each between two of
// the CPU's punches (one every 33 frames or so): a quick forward double tap (the dash, which
// ends before its first spark), down then up (a super jump, its shock rings and sparks, then
// its landing puffs), then back held while the CPU punches (guard marks), then let go (hit
// marks). Two runs draw the same frames.
TEST(ProgramRun, TheFightShowsTheEnginesEffectsForTheFightersMoves)
{
    std::string env = match_press();
    env.pop_back();
    env += ",1604:right,1611:right,1644:down,1650:up";
    for (int f = 1730; f <= 2130; f += 4) env += "," + std::to_string(f) + ":left";
    env += " ZELT_SHOT=1613,1660,1748,1996,2208 ZELT_FRAMES=2209";
    const char* at[] = {"1613", "1660", "1748", "1996", "2208"};
    TempDir d;
    ProgramRun r = run_program(d.path(), disc_of(d) + env, ZELT_BIN, "--dc");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(no_data_fault(r.err));
    for (const char* n : at) expect_shot(d, n, std::string("fight_ef_") + n);
    expect_again(d, env, at);
}
