// The cabinet's points panel and the points a card brings in, through the display-list
// record: the frame's pieces and the digits' places and picture cells, the texts of the card
// points, no panel on a Japanese board with the cards off, and the select's panel and card
// messages.
#include "game/book.h"
#include "game/disp.h"
#include "game/mes.h"
#include "game/panel.h"
#include "game/pl_main.h"
#include "game/sel_card.h"
#include "game/system.h"
#include "game/work.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_sys.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <vector>

using namespace arcade;

namespace {
constexpr u32 DESC_OFF = 0x600000, SRC_OFF = 0x610000;

struct Put {
    f32 x, u, v;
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
                const RdTri& t = l.tris[i];
                f32 x = t.v[0].x, u = t.v[0].u, v = t.v[0].v;
                for (const RdVertex& p : t.v) {
                    x = std::min(x, p.x);
                    u = std::min(u, p.u);
                    v = std::max(v, p.v);
                }
                out.push_back({x, u, 1.0f - v}); // v runs up the picture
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
    const f32 frame_x[5] = {194, 274, 298, 314, 442};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p[i].x, frame_x[i]) << i;
    // {x, digit}: the level's 7, 0 from 258, then the points' 6 .. 1 from 426
    const std::pair<f32, int> digits[8] = {{258, 7}, {242, 0}, {426, 6}, {410, 5},
                                           {394, 4}, {378, 3}, {362, 2}, {346, 1}};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Put& d = p[5 + i];
        EXPECT_EQ(d.x, digits[i].first);
        EXPECT_FLOAT_EQ(d.u, ((digits[i].second + 2) % 4) * 0.25f);
        EXPECT_FLOAT_EQ(d.v, ((digits[i].second + 2) / 4 + 1) * 0.25f);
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
