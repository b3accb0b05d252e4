// zelt --arcade on the synthetic set through whole games, from power-on back to the attract:
// a game won once then lost, its continue running out, the initials, the game over and the
// ranking, and a second game whose continue is taken; and a game won through the final boss
// into the staff credits, the initials and the ranking. The steps are read from the sound
// requests and stream starts of the log, and the pictures are the reviewed ones, twice the
// same; no file is refused or left unused on the way.
#include "arcade_rig.h"
#include "tests/fixtures/fixture_romset.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {
// The first game: a coin on the attract's title (2596) and a start (2636), the first button
// every 10 frames picks the default team, the heavy punch every 7 frames wins the first
// match; the second match is left alone and lost on time. The countdown runs out; on the
// game over's name entry four steps right from the empty place are "B", each place starts at
// the letter before it, the last button takes the end mark: "BCD". The second game: a coin
// (20432) and a start on the attract's opening, the same team, its first match lost on
// time, then a coin (32932) and a start (32972) during the countdown, and the team picked
// again on the select that follows.
std::string whole_press()
{
    std::string press = "ZELT_PRESS=2596:coin,2636:start";
    const auto every = [&](int from, int to, int step, const char* name) {
        for (int f = from; f <= to; f += step) press += "," + std::to_string(f) + ":" + name;
    };
    every(2696, 3336, 10, "b1");
    every(3940, 5632, 7, "b2");
    press += ",18946:right,18954:right,18962:right,18970:right,18978:b1,18986:right,18994:b1,"
             "19002:right,19010:b1,19018:b1";
    press += ",20432:coin,20472:start";
    every(20532, 21172, 10, "b1");
    press += ",32932:coin,32972:start";
    every(33342, 33982, 10, "b1");
    return press;
}

struct WholeShot {
    int frame;
    const char* name;
};
const WholeShot whole_shots[] = {
    {17960, "continue"},
    {19030, "name"},
    {19160, "game_over"},
    {19531, "ranking"},
    {32952, "continue_coin"},
    {33332, "continue_select"},
    {34032, "continue_presentation"},
};
// The attract's logo of power-on and the one after the first game: the same picture.
constexpr int LOGO_AT = 800, LOGO_AGAIN_AT = 20182, LAST_AT = 34033;

// The frame of the first "sound: request <code>" line at or after frame from; -1 if none.
int request_at(const std::string& log, const char* code, int from = 0)
{
    const std::string key = std::string("sound: request ") + code + " (frame ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int f = -1;
        if (sscanf(log.c_str() + at + key.size(), "%d", &f) == 1 && f >= from) return f;
    }
    return -1;
}

// The music and voice requests the steps make: songs <n>00A8, menu voices <n>3DA9.
constexpr const char* SELECT_SONG = "000100A8";
constexpr const char* PRESENTATION_SONG = "000200A8";
constexpr const char* INTERLUDE_SONG = "000300A8";
constexpr const char* RANKING_SONG = "000800A8";
constexpr const char* CONTINUE_SONG = "000400A8";
constexpr const char* OVER_SONG = "000500A8";
constexpr const char* RANK_DEMO_SONG = "000600A8";
constexpr const char* COUNT_VOICE = "003F3DA9";
constexpr const char* COUNT_END_VOICE = "003E3DA9";
constexpr const char* COIN_VOICE = "00003DA9";
constexpr const char* CONTINUE_VOICE = "00413DA9";
// The run of env again, in a folder of its own, draws the same frames as the one in d. The
// short form leaves the second run out: the first run's pictures are already checked against
// the reviewed ones, pixel for pixel.
template <size_t N>
void expect_again(const TempDir& d, const std::string& env, const WholeShot (&shots)[N])
{
    if (test_short_form()) return;
    TempDir again;
    const ProgramRun r = run_program(again.path(), env, ZELT_BIN, "--arcade");
    ASSERT_EQ(r.code, 0) << r.err;
    for (const WholeShot& s : shots) {
        const std::string n = "shot_" + std::to_string(s.frame) + ".bmp";
        EXPECT_EQ(read_file(d.file(n)), read_file(again.file(n))) << n;
    }
}
} // namespace

TEST(ArcadeWholeRun, TwoGamesFromPowerOnThroughTheContinueTheInitialsAndTheRankingToTheAttract)
{
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), one_blow_set(), &err)) << err;
    std::string shots = std::to_string(LOGO_AT) + "," + std::to_string(LOGO_AGAIN_AT);
    for (const WholeShot& s : whole_shots) shots += "," + std::to_string(s.frame);
    // The board's clock fixed (stage 6's clock prop shows it): 2026-12-16 23:59.
    const std::string env = "ZELT_ROM='" + set.path() + "' ZELT_DC_DISC=none ZELT_SOUND=1 " +
                            "ZELT_CLOCK=1797465540 ZELT_SNDLOG=1 " + whole_press() +
                            " ZELT_SHOT=" + shots + " ZELT_FRAMES=" + std::to_string(LAST_AT);
    TempDir d;
    ProgramRun r = run_program(d.path(), env, ZELT_BIN, "--arcade");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string& log = r.err;
    EXPECT_EQ(load_messages(log), "") << "every file loaded and used whole";

    // The first game: the ranking after the won match, the next select, the second match
    // lost on time and its ranking, the continue with its nine steps down, 120 frames
    // apart, and its end; then the game over, and the attract's ranking once the name is in.
    const int won = request_at(log, RANKING_SONG, 3000);
    EXPECT_EQ(won, 5521) << log;
    EXPECT_EQ(request_at(log, SELECT_SONG, won), 6064);
    const int lost = request_at(log, RANKING_SONG, won + 1);
    EXPECT_EQ(lost, 17081);
    const int cont = request_at(log, CONTINUE_SONG, lost);
    EXPECT_EQ(cont, 17623);
    int step = cont;
    for (int n = 0; n < 9; n++) {
        const int next = request_at(log, COUNT_VOICE, step + 1);
        EXPECT_EQ(next, step + 120) << "step " << n;
        step = next;
    }
    EXPECT_EQ(request_at(log, COUNT_END_VOICE, cont), 18703);
    const int over = request_at(log, OVER_SONG, cont);
    EXPECT_EQ(over, 18825);
    EXPECT_EQ(request_at(log, RANK_DEMO_SONG, over), 19203) << "the ranking after the name";
    EXPECT_EQ(request_at(log, SELECT_SONG, over), 20578) << "the second game's select";

    // The second game: its coin and select, its continue, the coin heard during it, the
    // continue taken by the start and the select again, with no game over between; the team
    // picked there goes on to the presentation, not to a joining side's loading interlude.
    EXPECT_EQ(request_at(log, COIN_VOICE, 20332), 20433);
    const int cont2 = request_at(log, CONTINUE_SONG, over);
    EXPECT_EQ(cont2, 32767);
    EXPECT_EQ(request_at(log, COIN_VOICE, cont2), 32933);
    EXPECT_EQ(request_at(log, CONTINUE_VOICE, cont2), 32973);
    EXPECT_EQ(request_at(log, SELECT_SONG, cont2), 33257);
    EXPECT_EQ(request_at(log, OVER_SONG, cont2), -1);
    EXPECT_EQ(request_at(log, PRESENTATION_SONG, cont2), 33887);
    EXPECT_EQ(request_at(log, INTERLUDE_SONG, cont2), -1);

    for (const WholeShot& s : whole_shots)
        expect_golden_file(d.file("shot_" + std::to_string(s.frame) + ".bmp"),
                           std::string(GOLDEN_DIR) + "/whole_" + s.name + ".png");
    const std::string logo = read_file(d.file("shot_" + std::to_string(LOGO_AT) + ".bmp"));
    ASSERT_FALSE(logo.empty());
    EXPECT_EQ(logo, read_file(d.file("shot_" + std::to_string(LOGO_AGAIN_AT) + ".bmp")))
        << "the attract's logo again after the first game";

    expect_again(d, env, whole_shots);
}

namespace {
// A game won through: a coin (2596) and a start (2636) on the attract's title, the default
// team picked as in the first game above, and the heavy punch every 7 frames from the first
// fight to the last: seven CPU teams, then the final boss's three forms, each knocked out by
// the one-blow punch. Some fighters keep out of reach (a card thrower throwing from afar):
// player 1 walks at them from frame 9972 to 11372, through the fourth match, and from 15670 to
// 17070. No start is pressed during the staff credits, which run their whole course; on the
// game over's name entry "BCD" as in the first game above.
std::string won_press()
{
    std::string press = "ZELT_PRESS=2596:coin,2636:start";
    for (int f = 2696; f <= 3336; f += 10) press += "," + std::to_string(f) + ":b1";
    for (int f = 3940; f <= 20434; f += 7) press += "," + std::to_string(f) + ":b2";
    for (int f = 9972; f <= 11372; f += 8) press += "," + std::to_string(f) + ":right";
    for (int f = 15670; f <= 17070; f += 8) press += "," + std::to_string(f) + ":right";
    press += ",27677:right,27685:right,27693:right,27701:right,27709:b1,27717:right,27725:b1,"
             "27733:right,27741:b1,27749:b1";
    return press;
}

const WholeShot won_shots[] = {
    {23461, "staff_roll"}, {27161, "staff_notice"}, {27361, "staff_logo"},
    {27747, "name"},       {27911, "game_over"},    {28261, "ranking"},
};
// The attract's logo of power-on and the one after the game: the same picture.
constexpr int WON_LOGO_AGAIN_AT = 28911, WON_LAST_AT = 28912;

// The frame of the first ROM stream started at or after frame from from the set's row n
// (a music row: a stream header, then its samples); -1 if none.
int stream_at(const std::string& log, int row, int from = 0)
{
    char key[64];
    snprintf(key, sizeof key, "s3l: port 1 starts the stream at ROM %08X (frame ",
             romset_row_rom(row));
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int f = -1;
        if (sscanf(log.c_str() + at + strlen(key), "%d", &f) == 1 && f >= from) return f;
    }
    return -1;
}

// How many "sound: request <code>" lines the log has from frame from up to frame to.
int requests_between(const std::string& log, const char* code, int from, int to)
{
    int n = 0;
    for (int f = request_at(log, code, from); f >= 0 && f < to; f = request_at(log, code, f + 1))
        n++;
    return n;
}

// The music rows of the set: music n of the stages is row 124 + n; the staff credits' music
// 12 is row 137 and the attract logo's music 13 row 135.
constexpr int BOSS_ROUND_ROW[3] = {124 + 8, 124 + 9, 124 + 10};
constexpr int STAFF_ROW = 137, LOGO_ROW = 135;
} // namespace

TEST(ArcadeWholeRun, AGameWonThroughTheFinalBossBringsTheStaffCreditsTheInitialsAndTheRanking)
{
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), one_blow_set(), &err)) << err;
    std::string shots = std::to_string(LOGO_AT) + "," + std::to_string(WON_LOGO_AGAIN_AT);
    for (const WholeShot& s : won_shots) shots += "," + std::to_string(s.frame);
    const std::string env = "ZELT_ROM='" + set.path() + "' ZELT_DC_DISC=none ZELT_SOUND=1 " +
                            "ZELT_SNDLOG=1 " + won_press() + " ZELT_SHOT=" + shots +
                            " ZELT_FRAMES=" + std::to_string(WON_LAST_AT);
    TempDir d;
    ProgramRun r = run_program(d.path(), env, ZELT_BIN, "--arcade");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string& log = r.err;

    // Eight matches, each with its presentation; a ranking after each of the first seven and
    // none after the boss's; never a continue.
    const int boss = request_at(log, PRESENTATION_SONG, 17000);
    EXPECT_EQ(boss, 17207) << log;
    EXPECT_EQ(requests_between(log, PRESENTATION_SONG, 0, boss + 1), 8);
    EXPECT_EQ(requests_between(log, RANKING_SONG, 0, boss), 7);
    EXPECT_EQ(request_at(log, CONTINUE_SONG), -1);

    // The boss's three rounds: the stage's music, then the second and the third form's; then
    // the staff credits' stream, and no ranking before the game over.
    const int round1 = stream_at(log, BOSS_ROUND_ROW[0], boss);
    EXPECT_EQ(round1, 17510);
    const int round2 = stream_at(log, BOSS_ROUND_ROW[1], round1);
    EXPECT_EQ(round2, 18736);
    const int round3 = stream_at(log, BOSS_ROUND_ROW[2], round2);
    EXPECT_EQ(round3, 19557);
    const int staff = stream_at(log, STAFF_ROW, round3);
    EXPECT_EQ(staff, 20471);
    const int over = request_at(log, OVER_SONG, staff);
    EXPECT_EQ(over, 27542);
    EXPECT_EQ(requests_between(log, RANKING_SONG, boss, over), 0);
    // The initials, then the attract's ranking, then the attract's logo again.
    EXPECT_EQ(request_at(log, RANK_DEMO_SONG, over), 27934) << "the ranking after the name";
    EXPECT_EQ(stream_at(log, LOGO_ROW, over), 28476) << "the attract again";
    // Every file the credits and the screens after them read is on the set.
    const size_t after = log.find("frame " + std::to_string(round3) + ")");
    ASSERT_NE(after, std::string::npos);
    EXPECT_EQ(log.find("lies outside the cartridge's files", after), std::string::npos) << log;
    EXPECT_EQ(log.find("is not a sound pack", after), std::string::npos) << log;

    for (const WholeShot& s : won_shots)
        expect_golden_file(d.file("shot_" + std::to_string(s.frame) + ".bmp"),
                           std::string(GOLDEN_DIR) + "/won_" + s.name + ".png");
    const std::string logo = read_file(d.file("shot_" + std::to_string(LOGO_AT) + ".bmp"));
    ASSERT_FALSE(logo.empty());
    EXPECT_EQ(logo, read_file(d.file("shot_" + std::to_string(WON_LOGO_AGAIN_AT) + ".bmp")))
        << "the attract's logo again after the game";

    expect_again(d, env, won_shots);
}
