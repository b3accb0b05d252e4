// The cabinet's points panel and the points a card brings in, through the display-list
// record: the frame's pieces and the digits' places and picture cells, the texts of the card
// points, no panel on a Japanese board with the cards off, and the select's panel and card
// messages by side, state and board.
#include "game/book.h"
#include "game/disp.h"
#include "game/mes.h"
#include "game/panel.h"
#include "game/pl_main.h"
#include "game/sel_card.h"
#include "game/select.h"
#include "game/system.h"
#include "game/vms_card.h"
#include "game/work.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace arcade;

namespace {
constexpr u32 DESC_OFF = 0x600000, SRC_OFF = 0x610000;

struct Put {
    f32 x, u, v;    // the left edge, the picture cell's left and top
    f32 y, w, h, z; // the top edge, the size on the screen, the depth
    f32 u1, v1;     // the picture cell's right and bottom
};

class Panel : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test_map_ram();
        nl_sys_reset();
        rd_reset();
        nlInitLibrary();
        NlTexDesc* d = reinterpret_cast<NlTexDesc*>(main_ram() + DESC_OFF);
        *d = NlTexDesc{64, 64, 0x0100 | 1, MAIN_RAM_BASE + SRC_OFF, 0};
        ASSERT_EQ(nl_tex_load(1, d).first, 1);
        Sys = &sys_work;
        sys_work = SysWork{};
    }
    void TearDown() override { nl_sys_reset(); }
    // Each sprite drawn: its left edge and its picture cell's left and top.
    static std::vector<Put> puts()
    {
        std::vector<Put> out;
        for (const RdList& l : rd_frame->lists)
            for (int i = 0; i + 1 < l.count; i += 2) {
                f32 x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
                f32 u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
                for (int k = 0; k < 2; ++k)
                    for (const RdVertex& p : l.tris[i + k].v) {
                        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
                        u0 = std::min(u0, p.u), u1 = std::max(u1, p.u);
                        v0 = std::min(v0, p.v), v1 = std::max(v1, p.v);
                    }
                // v runs up the picture
                const f32 z = 1.0f / l.tris[i].v[0].w;
                out.push_back({x0, u0, 1.0f - v1, y0, x1 - x0, y1 - y0, z, u1, 1.0f - v0});
            }
        return out;
    }
};
} // namespace

TEST_F(Panel, TheFrameThenTheLevelsAndThePointsDigitsRightToLeft)
{
    spr_num_disp(7, 123456);
    const std::vector<Put> p = puts();
    ASSERT_EQ(p.size(), 5u + 2u + 6u);
    // the frame's pieces: x, the picture's rectangle, the scale (of the 64-texel picture)
    struct Piece {
        f32 x, u0, v0, u1, v1, sx, sy;
    };
    const Piece frame[5] = {{194, 0, 0, 0.75f, 0.25f, 0.75f, 0.25f},
                            {274, 0.75f, 0, 1, 0.25f, 0.25f, 0.25f},
                            {298, 0, 0, 0.25f, 0.25f, 0.25f, 0.25f},
                            {314, 0, 0.25f, 0.5f, 0.5f, 0.5f, 0.25f},
                            {442, 0.75f, 0, 1, 0.25f, 0.25f, 0.25f}};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Put& f = p[i];
        EXPECT_EQ(f.x, frame[i].x);
        EXPECT_FLOAT_EQ(f.y, 426);
        EXPECT_FLOAT_EQ(f.z, 0.96f);
        EXPECT_FLOAT_EQ(f.u, frame[i].u0);
        EXPECT_FLOAT_EQ(f.v, frame[i].v0);
        EXPECT_FLOAT_EQ(f.u1, frame[i].u1);
        EXPECT_FLOAT_EQ(f.v1, frame[i].v1);
        EXPECT_FLOAT_EQ(f.w, 64 * frame[i].sx);
        EXPECT_FLOAT_EQ(f.h, 64 * frame[i].sy);
    }
    // {x, digit}: the level's 7, 0 from 258, then the points' 6 .. 1 from 426
    const std::pair<f32, int> digits[8] = {{258, 7}, {242, 0}, {426, 6}, {410, 5},
                                           {394, 4}, {378, 3}, {362, 2}, {346, 1}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Put& d = p[5 + i];
        EXPECT_EQ(d.x, digits[i].first);
        EXPECT_FLOAT_EQ(d.u, ((digits[i].second + 2) % 4) * 0.25f);
        EXPECT_FLOAT_EQ(d.v, ((digits[i].second + 2) / 4 + 1) * 0.25f);
        EXPECT_FLOAT_EQ(d.u1 - d.u, 0.25f);
        EXPECT_FLOAT_EQ(d.v1 - d.v, 0.25f);
        EXPECT_FLOAT_EQ(d.y, 426);
        EXPECT_FLOAT_EQ(d.z, 0.95f);
        EXPECT_FLOAT_EQ(d.w, 16);
        EXPECT_FLOAT_EQ(d.h, 16);
    }
}

TEST_F(Panel, ACardsPointsAreToldOnlyWhileTheCabinetWritesCards)
{
    // side, points -> the number's column; the unit's and the cheer's columns
    struct Case {
        s32 side, points;
        int x, unit, cheer;
        const char* number;
    };
    const Case cases[] = {{1, 150, 123, 124, 121, "150"},
                          {0, 9, 23, 18, 15, "9"},
                          {0, 10, 20, 18, 15, "10"},
                          {1, 99, 126, 124, 121, "99"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        for (u8 write : {0, 1}) {
            SysTransReset();
            sys_work.vm_write = write;
            pts_get_disp(c.side, c.points);
            if (!write) {
                EXPECT_EQ(str_cnt, 0);
                continue;
            }
            ASSERT_EQ(str_cnt, 3);
            const StrEntry* e = str_buf;
            EXPECT_EQ(e[0].x, c.x);
            EXPECT_EQ(e[0].y, 88);
            EXPECT_EQ(e[0].col, 20);
            EXPECT_STREQ(e[0].text, c.number);
            EXPECT_EQ(e[1].x, c.unit);
            EXPECT_EQ(e[1].y, 96);
            EXPECT_EQ(e[1].col, 13);
            EXPECT_STREQ(e[1].text, "N-pts.");
            EXPECT_EQ(e[2].x, c.cheer);
            EXPECT_EQ(e[2].y, 102);
            EXPECT_EQ(e[2].col, 20);
            EXPECT_STREQ(e[2].text, "GET!");
        }
    }
}

TEST_F(Panel, TheTitlesFrontShowsThePanelOutsideJapanOrWithTheCardsOn)
{
    // region, card mode -> the panel's 13 sprites drawn
    struct Case {
        u8 region, mode;
        bool panel;
    };
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {0, 1, true}, {2, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.region) << " " << int(c.mode));
        rd_begin_frame();
        sys_work.region = c.region;
        sys_work.vms_mode = c.mode;
        vms_point.point = 42;
        vms_point.point_lv = 3;
        disp_front_info();
        EXPECT_EQ(puts().size(), c.panel ? 13u : 0u);
    }
}

TEST_F(Panel, TheSelectShowsThePanelAndACardsPointsWhileItsMessageLasts)
{
    // region, card mode, step, interstitial counter -> the panel drawn, the card's texts
    struct Case {
        u8 region, mode, step, interlude;
        bool panel, texts;
    };
    const Case cases[] = {
        {1, 0, 1, 0, true, false},  {0, 1, 1, 0, true, true},   {2, 2, 1, 0, true, true},
        {0, 0, 1, 0, false, false}, {1, 1, 2, 0, false, false}, // the fight's display
        {1, 1, 1, 1, false, false},                             // the interlude
    };
    work_init();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.region) << int(c.mode) << int(c.step) << int(c.interlude));
        rd_begin_frame();
        SysTransReset();
        sys_work.region = c.region;
        sys_work.vms_mode = c.mode;
        sys_work.vm_write = 1;
        sys_work.step = c.step;
        sys_work.interlude_disp = c.interlude;
        sys_work.sel_sides = 1;
        pl_work[0].card_mes = CARD_MES_READ;
        pl_work[0].card_mes_timer = 5;
        disp_all();
        EXPECT_EQ(puts().size(), c.panel ? 13u : 0u);
        EXPECT_EQ(str_cnt, c.texts ? 3 : 0);
        EXPECT_EQ(pl_work[0].card_mes_timer, c.texts ? 4 : 5) << "the message's time runs";
    }
}

TEST_F(Panel, TextsAndPictureMessagesStandWhereTheyAreWithoutTheScreenAdjustment)
{
    // the font (entry 0) and a message picture of 256 texels (entry 20)
    NlTexDesc* d = reinterpret_cast<NlTexDesc*>(main_ram() + DESC_OFF) + 1;
    d[0] = NlTexDesc{64, 64, 0x0100 | 1, MAIN_RAM_BASE + SRC_OFF, 0};
    d[1] = NlTexDesc{256, 256, 0x0100 | 1, MAIN_RAM_BASE + SRC_OFF, 0};
    ASSERT_EQ(nl_tex_load(0, &d[0]).first, 1);
    ASSERT_EQ(nl_tex_load(20, &d[1]).first, 1);
    const OptionWork kept = option_w;
    option_w.scr_ofs_x = 5.0f;
    option_w.scr_ofs_y = -3.0f;
    rd_begin_frame();
    StrEntry e{};
    e.x = 2;
    e.y = 3;
    std::strcpy(e.text, "A");
    mes_font_disp(&e);
    spr_mes_put(20, 0);
    option_w = kept;
    // the text's cell at column 2, row 3 of the 16-pixel grid; message 0's one part at 16, 8
    std::vector<std::pair<f32, f32>> at;
    for (const RdList& l : rd_frame->lists)
        for (int i = 0; i + 1 < l.count; i += 2) {
            f32 x = 1e9f, y = 1e9f;
            for (const RdVertex& v : l.tris[i].v) x = std::min(x, v.x), y = std::min(y, v.y);
            at.emplace_back(x, y);
        }
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, (std::vector<std::pair<f32, f32>>{{16, 8}, {32, 48}}));
}

// The card message of each side that entered, over the select: the blinking prompt of a side
// that is not playing and has no card task, shown at most 30 frames into each second; then
// what its card's read gave (six messages a side: prompt, reading, read, removed, and the
// error on a Japanese board or on any other) while its timer runs, the timer counting down;
// the read's message with the points the card earned.
TEST_F(Panel, TheSelectsCardMessageFollowsTheSidesStateAndTheBoard)
{
    // side, entered, message state, its timer, playing, card task running, frame counter,
    // region -> the message drawn (-1 none)
    struct Case {
        int side;
        bool entered;
        u8 mes, timer;
        bool playing, busy;
        u32 frame;
        u8 region;
        int want;
    };
    const Case cases[] = {
        {0, true, CARD_MES_NONE, 0, false, false, 30, 1, 0},
        {0, true, CARD_MES_NONE, 0, false, false, 31, 1, -1},
        {1, true, CARD_MES_NONE, 0, false, false, 60, 1, 6},
        {1, true, CARD_MES_NONE, 0, true, false, 0, 1, -1},
        {0, true, CARD_MES_NONE, 0, false, true, 0, 1, -1},
        {0, false, CARD_MES_NONE, 0, false, false, 0, 1, -1},
        {0, true, CARD_MES_READING, 5, false, true, 0, 1, 1},
        {1, true, CARD_MES_READING, 0, false, true, 0, 1, -1},
        {1, true, CARD_MES_READ, 5, false, false, 0, 1, 8},
        {0, true, CARD_MES_REMOVED, 5, false, false, 0, 1, 3},
        {1, true, CARD_MES_REMOVED, 5, false, false, 0, 1, 9},
        {0, true, CARD_MES_ERROR, 5, false, false, 0, 0, 4},
        {0, true, CARD_MES_ERROR, 5, false, false, 0, 1, 5},
        {1, true, CARD_MES_ERROR, 5, false, false, 0, 0, 10},
        {1, true, CARD_MES_ERROR, 5, false, false, 0, 2, 11},
        {0, true, CARD_MES_ERROR, 0, false, false, 0, 0, -1},
        {0, false, CARD_MES_ERROR, 5, false, false, 0, 0, -1},
    };
    constexpr int MES_TEX = 2320;
    NlTexDesc* d = reinterpret_cast<NlTexDesc*>(main_ram() + DESC_OFF);
    *d = NlTexDesc{256, 256, 0x0100 | 1, MAIN_RAM_BASE + SRC_OFF, 0};
    ASSERT_EQ(nl_tex_load(MES_TEX, d).first, 1);
    work_init();
    sys_work.vms_mode = 1;
    sys_work.vm_write = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.side << c.entered << int(c.mes) << int(c.timer) << c.playing << c.busy
                     << " " << c.frame << " " << int(c.region));
        const u8 bit = static_cast<u8>(1 << c.side);
        sys_work.sel_sides = c.entered ? bit : 0;
        sys_work.human_sides = c.playing ? bit : 0;
        sys_work.frame_cnt = c.frame;
        sys_work.region = c.region;
        sel_w = SelWork{};
        sel_w.card_busy[c.side] = c.busy;
        for (PlayerWork& p : pl_work) p.card_mes = p.card_mes_timer = 0;
        PlayerWork& p = pl_work[c.side];
        p.card_mes = c.mes;
        p.card_mes_timer = c.timer;
        vms_card_w.card_point[c.side] = 37; // the card's share; the cabinet's is 5
        vms_card_w.cab_point[c.side] = 5;
        rd_begin_frame();
        str_cnt = 0;
        sel_mes_disp();
        const std::vector<Put> got = puts();
        std::vector<std::string> texts;
        for (int i = 0; i < str_cnt; ++i) texts.emplace_back(str_buf[i].text);
        EXPECT_EQ(p.card_mes_timer, c.entered && c.timer ? c.timer - 1 : c.timer)
            << "the message's time runs for a side that entered";
        rd_begin_frame();
        if (c.want >= 0) spr_mes_put(MES_TEX, c.want);
        const std::vector<Put> want = puts();
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, want[i].x) << i;
            EXPECT_EQ(got[i].y, want[i].y) << i;
            EXPECT_EQ(got[i].u, want[i].u) << i;
            EXPECT_EQ(got[i].v, want[i].v) << i;
        }
        const bool read = c.want >= 0 && c.mes == CARD_MES_READ;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "37"), read ? 1 : 0);
    }
    nl_tex_free(MES_TEX);
}
