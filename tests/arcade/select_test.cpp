// The arcade select: the characters each side may pick (the base set, the cabinet's unlocks,
// the players' cards, the unlock option), the colours, the stage of each match, the portraits'
// grid and places, the name pictures bounded by their block; frame by frame on the set, a
// decision on a corner cell, and the game speed the operator fixes.
#include "arcade_rig.h"
#include "game/cart.h"
#include "game/entry.h"
#include "game/sel_card.h"
#include "game/select.h"
#include "game/vs_sys.h"
#include "tests/fixtures/lz_pack.h"

#include <cstring>
#include <vector>

using namespace arcade;

namespace {
struct ArcadeSelectRules : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        Sys = &sys_work;
        sys_work = SysWork{};
        sel_w = SelWork{};
        host_unlock = 0;
        for (int i = 0; i < PL_MAX; ++i) {
            PlayerWork& p = pl_work[i];
            p.slot = static_cast<u8>(i);
            p.entry = EntryWork{};
            p.char_sel = 0;
        }
    }
    void TearDown() override { host_unlock = 0; }
};
} // namespace

TEST_F(ArcadeSelectRules, TheOpenCharactersAreTheBaseSetWithTheCabinetsAndTheCardsUnlocks)
{
    // cabinet words, side 0's and side 1's card words (the first two), unlock option -> the
    // open masks of both sides by sel_mask_set and of side 1 by sel_pl_mask_set, its extras
    struct Case {
        u32 cab[4], card0[2], card1[2];
        int unlock;
        u32 both[2], own1[2], extra[2];
    };
    const Case cases[] = {
        // a new cabinet: the 28 characters of the base set
        {{}, {}, {}, 0, {0xC0FCFAFF, 0x01803300}, {0xC0FCFAFF, 0x01803300}, {0, 0}},
        // points opened 0x08 and 0x20, the second colours of 0x00
        {{0x100, 0x1, 0x1, 0},
         {},
         {},
         0,
         {0xC0FCFBFF, 0x01803301},
         {0xC0FCFBFF, 0x01803301},
         {0x1, 0}},
        // side 0's card opens 0x0A for both at the start, but a side's own set is its card's
        {{}, {0x400, 0}, {0, 0x2}, 0, {0xC0FCFEFF, 0x01803302}, {0xC0FCFAFF, 0x01803302}, {0, 0}},
        // the unlock option: everything but the final boss's forms, whatever the words
        {{},
         {0x400, 0},
         {},
         1,
         {0xF8FFFFFF, 0x07FFFFFF},
         {0xF8FFFFFF, 0x07FFFFFF},
         {0xF8FFFFFF, 0x07FFFFFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.cab[0] << " " << c.card0[0] << " "
                                        << c.card1[1] << " " << c.unlock);
        SetUp();
        host_unlock = c.unlock;
        memcpy(sys_work.unlock, c.cab, sizeof c.cab);
        memcpy(pl_work[0].entry.match, c.card0, sizeof c.card0);
        memcpy(pl_work[1].entry.match, c.card1, sizeof c.card1);
        sel_w.all_open = 1;
        for (int side = 0; side < 2; ++side) {
            sel_mask_set(side);
            EXPECT_EQ(sel_w.avail[side][0], c.both[0]) << side;
            EXPECT_EQ(sel_w.avail[side][1], c.both[1]) << side;
            EXPECT_EQ(sel_w.free[side][0], c.both[0]) << side;
        }
        EXPECT_EQ(sel_w.all_open, 0);
        sel_pl_mask_set(&pl_work[1]);
        EXPECT_EQ(sel_w.avail[1][0], c.own1[0] | 1u); // the side's own team (0x00) stays open
        EXPECT_EQ(sel_w.avail[1][1], c.own1[1]);
        EXPECT_EQ(sel_w.extra[1][0], c.extra[0]);
        EXPECT_EQ(sel_w.extra[1][1], c.extra[1]);
    }
    // A team already chosen stays open for its side, hidden members too, though not free.
    SetUp();
    const u8 team[3] = {0x08, 0x20, 0x3A};
    for (int m = 0; m < 3; ++m) sel_member(1, m)->char_sel = team[m];
    sel_pl_mask_set(&pl_work[1]);
    EXPECT_EQ(sel_w.avail[1][0], 0xC0FCFAFFu | 0x100u);
    EXPECT_EQ(sel_w.avail[1][1], 0x01803300u | 1u | (1u << 0x1A));
    EXPECT_EQ(sel_w.free[1][0], 0xC0FCFAFFu);
    EXPECT_EQ(sel_w.avail[0][0] & 0x100, 0u) << "the other side's";
}

TEST_F(ArcadeSelectRules, AColoursButtonGivesItsColourAndTheExtraTwoNeedTheSecondUnlock)
{
    // button, extra unlock of the character, colours of the same character on the other
    // side -> colour
    struct Case {
        u16 button;
        bool extra;
        u8 taken;
        u8 col;
    };
    const Case cases[] = {
        {0x0200, false, 0xFF, 0}, {0x0100, false, 0xFF, 2}, {0x0040, false, 0xFF, 1},
        {0x0020, false, 0xFF, 3}, {0x0080, false, 0xFF, 2}, {0x0010, false, 0xFF, 3},
        {0x0080, true, 0xFF, 4},  {0x0010, true, 0xFF, 5},  {0x0200, false, 0, 1},
        {0x0080, true, 4, 0}, // taken: the lowest free colour
    };
    sys_work.sel_sides = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.button << " " << c.extra << " " << int(c.taken));
        sel_w.extra[0][0] = sel_w.extra[1][0] = c.extra ? 1u << 0x05 : 0;
        sel_w.picked[1] = c.taken == 0xFF ? 0 : 1;
        pl_work[1].char_sel = 0x05;
        pl_work[1].col_sel = c.taken == 0xFF ? 0 : c.taken;
        pl_work[0].char_sel = 0x05;
        EXPECT_EQ(sel_color_get(&pl_work[0], &pl_work[0], c.button), c.col);
    }
}

TEST_F(ArcadeSelectRules, EachMatchTakesItsStageFromThePlayersRowAndTheEighthIsTheBosss)
{
    sys_work.sel_sides = 1;
    for (u8 row = 0; row < 4; ++row)
        for (u8 match = 0; match < 8; ++match) {
            pl_work[0].stage_row = row;
            sys_work.match_no = match;
            stage_decide();
            EXPECT_EQ(stage_no, stage_tbl[row][match]) << int(row) << " " << int(match);
            EXPECT_EQ(sys_work.boss_match, match == 7) << int(row) << " " << int(match);
        }
    EXPECT_EQ(stage_tbl[2][7], 8);
    EXPECT_EQ(stage_tbl[3][0], 3);
}

TEST_F(ArcadeSelectRules, ThePortraitsStandInTheirCellsAndTheCornersHoldNone)
{
    // cell -> character and place
    struct Case {
        int col, row;
        u8 chr;
        f32 pos[3];
    };
    const Case cases[] = {
        {1, 0, 0x20, {-77, 114, 143}}, {0, 2, 0x27, {-122, 52, 148}}, {4, 3, 0x17, {19, 17, 197}},
        {7, 5, 0x2B, {122, -52, 148}}, {6, 7, 0x34, {77, -114, 143}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sel_grid_char(c.col, c.row), c.chr);
        f32 p[3];
        ef05_pos_get(c.chr, p);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(p[i], c.pos[i]) << int(c.chr) << " " << i;
        s32 col, row;
        EXPECT_TRUE(sel_cell_get(c.chr, &col, &row));
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
    }
    int cells = 0;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) cells += sel_grid_char(col, row) <= CHAR_LAST;
    EXPECT_EQ(cells, 56);
    for (auto [col, row] :
         {std::pair{0, 0}, {7, 0}, {0, 1}, {7, 1}, {0, 6}, {7, 6}, {0, 7}, {7, 7}}) {
        EXPECT_EQ(sel_grid_char(col, row), SEL_EMPTY);
        sel_w.cur_x[0] = static_cast<s8>(col);
        sel_w.cur_y[0] = static_cast<s8>(row);
        EXPECT_EQ(sel_cursor_char(0), SEL_EMPTY);
    }
    for (u8 boss : {0x18, 0x19, 0x1A}) {
        f32 p[3];
        ef05_pos_get(boss, p);
        EXPECT_EQ(p[0], -1.0f);
        s32 col, row;
        EXPECT_FALSE(sel_cell_get(boss, &col, &row));
    }
}

TEST_F(ArcadeSelectRules, ANamePictureIsUnpackedOnlyFromInsideItsBlock)
{
    // The names' rows of a table: character 0x05's picture 0x1000 into the block, character
    // 0x06's (row 6) past the block's end.
    static StreamRow rows[STREAM_ROWS];
    memcpy(rows, stream_tbl, sizeof rows);
    const u32 first = rows[FILE_NAME].rom;
    std::vector<u16> words(64);
    for (size_t i = 0; i < words.size(); ++i) words[i] = static_cast<u16>(0x1234 + i);
    const std::vector<u8> packed = lz_pack16(words);
    rows[FILE_NAME + 5] = {first + 0x1000, static_cast<u32>(packed.size())};
    rows[FILE_NAME + 6] = {first + 0x200000 - 0x10, 0x100};
    rows[FILE_NAME + 0x1B - 3] = {first - 0x20, 0x10}; // before the block
    const StreamRow* const was = file_tbl;
    file_tbl = rows;
    memcpy(CADDR(void, 0x0C520000 + 0x1000), packed.data(), packed.size());
    u8* tex = CADDR(u8, (1587 + 6) * 0x20000);
    memset(tex, 0xEE, 256);
    testing::internal::CaptureStderr();
    name_pic_set(6, 0x06);
    name_pic_set(6, 0x1B);
    name_pic_set(6, 0x19); // a boss form: no name
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(tex[0], 0xEE);
    EXPECT_NE(log.find("the name picture of character 0x06 lies outside its block"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("0x1B"), std::string::npos) << "one line, however many"; // capped
    name_pic_set(6, 0x05);
    EXPECT_EQ(memcmp(tex, words.data(), words.size() * 2), 0);
    file_tbl = was;
}

namespace {
struct ArcadeSelect : ArcadeSuite {
    // Every character with the builder's plain data: the CPU stands.
    static void SetUpTestSuite() { make_set(plain_set_options()); }
    // A coin and player 1's start, then frames until the select asks for member 0's
    // character.
    void to_pick()
    {
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        fd_frame_io(0, 0, 1, 0);
        fd_frames(3);
        fd_frame(0x8000);
        ASSERT_EQ(sys_work.task, 2);
        for (int i = 0; i < 2000 && !picking(); ++i) fd_frame();
        ASSERT_TRUE(picking());
    }
    static bool picking()
    {
        const PlayerWork& p = pl_work[0];
        return sys_work.step == 1 && sys_work.sub_step == 3 && p.routine_no[0] == 6 &&
               p.routine_no[1] == 1;
    }
};
} // namespace

TEST_F(ArcadeSelect, ADecisionOnACornerCellPicksNothing)
{
    ASSERT_NO_FATAL_FAILURE(to_pick());
    const u8 chr = pl_work[0].char_sel;
    for (auto [col, row] :
         {std::pair{0, 0}, {7, 0}, {0, 1}, {7, 1}, {0, 6}, {7, 6}, {0, 7}, {7, 7}}) {
        SCOPED_TRACE(testing::Message() << col << " " << row);
        sel_w.cur_x[0] = static_cast<s8>(col);
        sel_w.cur_y[0] = static_cast<s8>(row);
        fd_frame(0x0200);
        fd_frame();
        EXPECT_EQ(sel_w.picked[0], 0);
        EXPECT_TRUE(picking());
        EXPECT_EQ(pl_work[0].char_sel, chr);
    }
    // Back on the member's own cell the decision takes it.
    sel_cursor_set(&pl_work[0]);
    fd_frame(0x0200);
    EXPECT_EQ(sel_w.picked[0] & 1, 1);
    EXPECT_EQ(pl_work[0].char_sel, chr);
}

TEST_F(ArcadeSelect, AFixedGameSpeedSkipsTheSpeedChoiceAndTheFightRunsAtIt)
{
    // the operator's game speed -> the speed choice shown, the speed in effect, the fight's
    // extra-frame step
    struct Case {
        u8 rule;
        bool choice;
        u8 speed, step;
    };
    const Case cases[] = {{0, true, 1, 4}, {1, false, 0, 6}, {2, false, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.rule));
        fd_restart();
        ASSERT_NO_FATAL_FAILURE(to_pick());
        sys_work.speed_rule = c.rule;
        bool choice = false;
        for (int i = 0; i < 3000 && sys_work.step == 1; ++i) {
            fd_frame(i % 10 == 0 ? 0x0200 : 0);
            choice |= pl_work[0].routine_no[0] == 7;
        }
        ASSERT_EQ(sys_work.step, 2) << "the select ended";
        EXPECT_EQ(choice, c.choice);
        for (int i = 0; i < 3000 && vs_sys_work.state != VS_FIGHT; ++i) fd_frame();
        ASSERT_EQ(vs_sys_work.state, VS_FIGHT);
        EXPECT_EQ(sys_work.game_speed, c.speed);
        EXPECT_EQ(vs_sys_work.speed_step, c.step);
    }
}

// The select's time runs once a frame while the sides pick; when it runs out the member under
// choice is taken as if the first button were pressed, in that frame.
TEST_F(ArcadeSelect, WhenTheSelectsTimeRunsOutTheMemberIsTaken)
{
    ASSERT_NO_FATAL_FAILURE(to_pick());
    ASSERT_EQ(sel_w.picked[0], 0);
    sel_w.timer = 3;
    fd_frames(2);
    EXPECT_EQ(sel_w.timer, 1);
    EXPECT_EQ(sel_w.picked[0], 0);
    fd_frame();
    EXPECT_EQ(sel_w.timer, 0);
    EXPECT_EQ(sel_w.picked[0] & 1, 1);
}
