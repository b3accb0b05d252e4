// zelt --arcade on the synthetic set through two cycles of the attract, against reviewed
// pictures: the opening's two passes of names, the ranking demo of the first cycle (the score
// table) and of the second (the win table). The set's characters take the builder's plain data, so
// that the demo fight's load completes and the loop goes on.
#include "arcade_rig.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Frames of the run: the opening from frame 850, its names set up at 1423-1450 and
// 1910-1937; the first cycle's ranking from frame 4672, the second's from frame 9517.
constexpr int OPENING1_AT = 1440, OPENING2_AT = 1911, RANK1_AT = 5092, RANK2_AT = 9937;

struct ArcadeScenesRun : ::testing::Test {
    static void SetUpTestSuite()
    {
        s_set = new TempDir;
        std::string err;
        ASSERT_TRUE(make_fixture_romset(s_set->path(), ArcadeSuite::plain_chars(), &err)) << err;
    }
    static void TearDownTestSuite()
    {
        delete s_set;
        s_set = nullptr;
    }
    void golden(int frame, const std::string& name)
    {
        expect_golden_file(m_dir.file("shot_" + std::to_string(frame) + ".bmp"),
                           std::string(GOLDEN_DIR) + "/" + name + ".png");
    }
    TempDir m_dir;
    inline static TempDir* s_set = nullptr;
};
} // namespace

TEST_F(ArcadeScenesRun, TheOpeningsNamesAndBothRankingsOverTwoCycles)
{
    const std::string shots = std::to_string(OPENING1_AT) + "," + std::to_string(OPENING2_AT) +
                              "," + std::to_string(RANK1_AT) + "," + std::to_string(RANK2_AT);
    ProgramRun r = run_program(m_dir.path(),
                               "ZELT_ROM='" + s_set->path() + "' ZELT_DC_DISC=none ZELT_FRAMES=" +
                                   std::to_string(RANK2_AT + 2) + " ZELT_SHOT=" + shots,
                               ZELT_BIN, "--arcade");
    ASSERT_EQ(r.code, 0) << r.err;
    golden(OPENING1_AT, "opening_first");
    golden(OPENING2_AT, "opening_second");
    // The stand-in ranking models show no table text and both tables open with the same
    // default team: the score table's demo and the win table's draw the same picture.
    golden(RANK1_AT, "ranking_demo");
    golden(RANK2_AT, "ranking_demo");
}
