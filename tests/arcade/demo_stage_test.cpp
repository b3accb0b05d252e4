// The cabinet's stages in play. zelt --arcade on the synthetic set, left alone through eight
// rounds of the attract with the board's clock fixed: each round's demo fight is on the stage
// its round count picks (0-7), stage 6 with its clock prop showing the board's time; against
// reviewed pictures, the same on a second run. Then, frame by frame on the set, a game whose
// player has won seven matches: its select sets up the boss match on stage 8.
#include "arcade_rig.h"
#include "game/select.h"
#include "game/stage.h"
#include "game/vs_sys.h"
#include "graphics/rd_soft.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace arcade;

namespace {
// The attract's round, from its logo at frame 370: logo 481 frames, opening 1719, title 841,
// notice 181, demo fight 1081, ranking 542. The demo fight of round k runs from frame
// 3591 + 4845 k for 1081 frames; each is shot 609 frames in, the fighters on their feet.
constexpr int ROUND = 4845, DEMO_SHOT = 4200, ROUNDS = 8;
constexpr int STAGE_CLOCK = 6;

int demo_frame(int round)
{
    return DEMO_SHOT + ROUND * round;
}

// A moment of the board's clock, as ZELT_CLOCK takes it.
std::string clock_at(int hour, int minute)
{
    struct tm t = {};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 16;
    t.tm_hour = hour;
    t.tm_min = minute;
    return std::to_string(static_cast<long long>(timegm(&t)));
}

std::string golden_png(int stage)
{
    char name[32];
    snprintf(name, sizeof name, "/demo_stage_%02d.png", stage);
    return std::string(GOLDEN_DIR) + name;
}

// Eight rounds of the attract in dir at the clock's hour and minute; the demo fights' shots.
std::vector<std::string> attract_run(const std::string& set, const TempDir& dir, int hour,
                                     int minute, std::string* log)
{
    std::string shots;
    for (int k = 0; k < ROUNDS; ++k) shots += (k ? "," : "") + std::to_string(demo_frame(k));
    const ProgramRun r = run_program(
        dir.path(),
        "ZELT_ROM='" + set + "' ZELT_DC_DISC=none ZELT_CLOCK=" + clock_at(hour, minute) +
            " ZELT_DRAW=shots ZELT_SHOT=" + shots +
            " ZELT_FRAMES=" + std::to_string(demo_frame(ROUNDS - 1) + 1),
        ZELT_BIN, "--arcade");
    EXPECT_EQ(r.code, 0) << r.err;
    if (log) *log = r.err;
    std::vector<std::string> out;
    for (int k = 0; k < ROUNDS; ++k)
        out.push_back(read_file(dir.file("shot_" + std::to_string(demo_frame(k)) + ".bmp")));
    return out;
}
} // namespace

TEST(ArcadeDemoStage, EachRoundsDemoFightIsOnTheStageItsCountPicks)
{
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), {}, &err)) << err;
    TempDir first, second, other;
    std::string log;
    const std::vector<std::string> shots = attract_run(set.path(), first, 23, 59, &log);
    for (int k = 0; k < ROUNDS; ++k) {
        SCOPED_TRACE(k);
        ASSERT_FALSE(shots[k].empty());
        expect_golden_file(first.file("shot_" + std::to_string(demo_frame(k)) + ".bmp"),
                           golden_png(k));
    }
    for (int k = 1; k < ROUNDS; ++k)
        for (int j = 0; j < k; ++j) EXPECT_NE(shots[j], shots[k]) << j << " and " << k;
    EXPECT_EQ(load_messages(log), "") << log;
    EXPECT_EQ(log.find("past the cabinet's stages"), std::string::npos) << log;

    const std::vector<std::string> again = attract_run(set.path(), second, 23, 59, nullptr);
    for (int k = 0; k < ROUNDS; ++k) EXPECT_EQ(shots[k], again[k]) << "round " << k;
    // At another time only the clock's hands move.
    const std::vector<std::string> later = attract_run(set.path(), other, 3, 15, nullptr);
    for (int k = 0; k < ROUNDS; ++k)
        EXPECT_EQ(shots[k] == later[k], k != STAGE_CLOCK) << "round " << k;
}

namespace {
struct ArcadeBossStage : ArcadeSuite {
    // The picture of the next frame, drawn by the software renderer.
    static std::vector<u32> picture()
    {
        std::vector<u32> px(640 * 480);
        setenv("ZELT_RDTHREADS", "1", 1);
        rd_soft_reset();
        fd_frame(0, 0, [&](const RdFrame&) { rd_end_frame(px.data(), 640); });
        rd_soft_reset();
        unsetenv("ZELT_RDTHREADS");
        return px;
    }
    // A coin and a start; once the game has started, the run's match count and the player's
    // record hold seven won matches, as after the seventh, before the select sets up the
    // match; the first button
    // every 10 frames takes the select's choices. The frames until the boss match's fight has
    // begun, or -1.
    int to_boss_fight()
    {
        if (!to_attract(500, 0x0200)) return -1;
        fd_frame_io(0, 0, 1, 0);
        fd_frames(3);
        fd_frame(0x8000);
        if (sys_work.task != 2) return -1;
        fd_frame(); // the game's start clears the run's counts
        sys_work.match_no = pl_work[0].match_no_pl = SEL_BOSS_MATCH;
        for (int i = 0; i < 6000; ++i) {
            if (vs_sys_work.state == VS_FIGHT && sys_work.step == 2) return i;
            fd_frame(i % 10 == 0 ? 0x0200 : 0);
        }
        return -1;
    }
};
} // namespace

// The boss match's fight on stage 8, 120 frames in: its stage, its three forms on the CPU
// side, the player's team; the same picture on a second run.
TEST_F(ArcadeBossStage, TheSeventhWonMatchLeadsToTheBossOnStageEight)
{
    std::vector<u32> pic[2];
    for (std::vector<u32>& p : pic) {
        fd_restart();
        boot();
        ASSERT_GE(to_boss_fight(), 0) << "the boss match's fight began";
        EXPECT_EQ(sys_work.match_no, SEL_BOSS_MATCH);
        EXPECT_EQ(stage_no, 8);
        EXPECT_EQ(vs_sys_work.stage, 8);
        EXPECT_EQ(sys_work.boss_match, 1);
        for (int m = 0; m < 3; ++m) {
            const PlayerWork& cpu = pl_work[1 + 2 * m];
            EXPECT_EQ(cpu.char_sel, 0x18 + m) << "the boss's form " << m;
            EXPECT_EQ(cpu.cpu, 1) << m;
        }
        EXPECT_EQ(pl_work[0].cpu, 0);
        fd_frames(119);
        p = picture();
        EXPECT_EQ(sys_work.task, 2);
        EXPECT_EQ(vs_sys_work.state, VS_FIGHT);
    }
    EXPECT_EQ(pic[0], pic[1]) << "a second run draws the same";
    expect_golden(pic[0].data(), 640, 640, 480, golden_png(8));
}
