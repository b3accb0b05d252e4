// The arcade build's two rankings on the booted set: the default tables with their own
// initials, the name that replaces "***", every score entering the score table, the ranking
// screen's pages and the marked place of the side the side-1 flag names, and the attract's
// ranking alternating the two tables.
#include "arcade_rig.h"
#include "game/am_load.h"
#include "game/entry.h"
#include "game/flow.h"
#include "game/pl_main.h"
#include "game/ranking.h"
#include "game/work.h"

#include <map>

using namespace arcade;

namespace {
// The ranking scene's objects on list 5 by their model number: the pages 8, 10, 12, 15 and
// 14, the place marks 17, 21 (and 28 for the first place), the out mark 20.
std::map<int, int> scene_models()
{
    std::map<int, int> m;
    for (Work* wk = work_top[5]; wk; wk = wk->next) m[wk->param]++;
    return m;
}

struct ArcadeRankings : ArcadeSuite {
    static void SetUpTestSuite() { make_set(plain_chars()); }
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
    }
    static std::string name(const RankEntry& e)
    {
        std::string s;
        for (u8 c : e.name) s += c < 26 ? char('A' + c) : ' ';
        return s;
    }
};
} // namespace

static_assert(sizeof(RankEntry) == 24);

TEST_F(ArcadeRankings, EachTableHasItsOwnDefaultInitialsAndStarsBecomeTheDefaultName)
{
    rank_data_init();
    for (int i = 0; i < RANK_ENTRY_MAX; ++i) {
        EXPECT_EQ(rank_score[i].place, i + 1);
        EXPECT_EQ(rank_win[i].place, i + 1);
    }
    EXPECT_EQ(name(rank_score[0]), "CAB ");
    EXPECT_EQ(name(rank_win[0]), "WIN ");
    for (RankEntry* t : {rank_score, rank_win}) {
        for (int k = 0; k < 3; ++k) t[5].name[k] = RANK_FONT_STAR;
        t[6].name[0] = RANK_FONT_STAR; // not all three: kept
    }
    rank_name_chk();
    for (RankEntry* t : {rank_score, rank_win}) {
        EXPECT_EQ(name(t[5]).substr(0, 3), "ZLT");
        EXPECT_EQ(t[6].name[0], RANK_FONT_STAR);
    }
}

TEST_F(ArcadeRankings, AScoreEntersTheScoreTableInEveryModeAtItsPlace)
{
    // the team's score (BCD: low word, high word) -> its place index; the defaults run from
    // 2 0000 0000 down by 1000 0000 a place to 0
    struct Case {
        u32 low, high;
        u8 place;
    };
    const Case cases[] = {{0x99999999, 9, 0}, {1, 0, 20}, {0x15000000, 0, 19}, {0x90000000, 0, 11}};
    for (const auto& [score, high, place] : cases) {
        SCOPED_TRACE(score);
        rank_data_init();
        Sys->game_mode = 7;
        PlayerWork& p = pl_work[0];
        p.score[0] = score;
        p.score[1] = high;
        p.entry.score_rank = RANK_OUT;
        rank_entry(0);
        EXPECT_EQ(p.entry.score_rank, place);
        EXPECT_EQ(rank_score[place].score[0], score);
    }
}

TEST_F(ArcadeRankings, TheScreenShowsFourPagesAndMarksTheSideOfTheSideOneFlag)
{
    // versus, side-1 flag, the two sides' places -> the table shown, the marks
    struct Case {
        u8 vs, side;
        u8 rank[2];
        u8 kind;
        bool marked, first;
    };
    const Case cases[] = {
        {1, 1, {20, 7}, 1, true, false},  // the win place of side 1
        {1, 0, {20, 7}, 1, false, false}, // side 0 has no place
        {0, 0, {0, 20}, 0, true, true},   // the first place's own mark
        {0, 0, {19, 3}, 0, true, false},  // the last place shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.vs) << int(c.side) << int(c.rank[0]));
        Sys->vs_play = c.vs;
        Sys->result_side = c.side;
        for (int s = 0; s < 2; ++s) {
            pl_work[s].entry.score_rank = c.vs ? (u8)RANK_OUT : c.rank[s];
            pl_work[s].entry.win_rank = c.vs ? c.rank[s] : (u8)RANK_OUT;
        }
        Sys->sub_step2 = 0;
        rank_disp_set();
        EXPECT_EQ(Sys->rank_kind, c.kind);
        std::map<int, int> m = scene_models();
        for (int page : {8, 10, 12, 15}) EXPECT_EQ(m[page], 1) << page;
        EXPECT_EQ(m[14], 0) << "no fifth page";
        EXPECT_EQ(m[20], 0) << "no out mark";
        EXPECT_EQ(m[21], c.marked ? 1 : 0);
        EXPECT_EQ(m[c.first ? 28 : 17], c.marked ? 1 : 0);
        EXPECT_EQ(load_ck(), 0) << "no fight load";
    }
}

TEST_F(ArcadeRankings, TheAttractsRankingAlternatesTheTablesByItsLoopCount)
{
    rank_data_init();
    for (u8 count : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(count));
        Sys->entry_kind = count;
        Sys->sub_step2 = 0;
        RankDemoMain();
        const u8 kind = count & 1;
        EXPECT_EQ(Sys->vs_play, kind);
        EXPECT_EQ(Sys->rank_kind, kind);
        EXPECT_EQ(Sys->result_side, 0);
        const RankEntry& top = (kind ? rank_win : rank_score)[0];
        EXPECT_EQ(pl_work[0].kind, top.chr[0]);
        EXPECT_EQ(pl_work[0].score[0], top.score[0]);
        EXPECT_EQ(scene_models()[28], 1) << "the top entry marked";
    }
}
