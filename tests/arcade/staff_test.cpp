// The arcade build's staff credits on the booted set: the rights notice in the lines of the
// board's region, its fade at 40 and the logo that follows with its 240 frames, and the
// letters and pictures at their own places whatever the home screen adjustment holds.
#include "arcade_rig.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/ranking.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/work.h"
#include "graphics/rd.h"

#include <cstring>

using namespace arcade;

namespace {
struct ArcadeStaff : ArcadeSuite {
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        work_init();
        TexLoad(9);
    }
    // The glyphs the notice draws this frame (every character of a line is one strip).
    static int notice_glyphs()
    {
        SysTransReset();
        rd_begin_frame();
        Sys->wait_cnt = 100;
        staff_copyright();
        SysTrans();
        int tris = 0;
        for (const RdList& l : rd_frame->lists) tris += l.count;
        return tris / 2;
    }
};
} // namespace

TEST_F(ArcadeStaff, TheNoticeDrawsRegionOnesLinesOrTheOthers)
{
    // the region -> the characters of its three lines
    const std::pair<u8, int> cases[] = {{1, 30 + 17 + 32}, {0, 24 + 19 + 18}, {2, 24 + 19 + 18}};
    for (const auto& [region, glyphs] : cases) {
        SCOPED_TRACE(int(region));
        Sys->region = region;
        EXPECT_EQ(notice_glyphs(), glyphs);
    }
}

TEST_F(ArcadeStaff, TheNoticeFadesOutAtFortyAndGivesWayToTheLogoFor240Frames)
{
    Sys->sub_step3 = 5;
    Sys->wait_cnt = 45;
    int fade_at = -1;
    for (int i = 0; i < 60 && Sys->sub_step3 == 5; ++i) {
        const s16 t = Sys->wait_cnt;
        staff_copyright();
        if (fade_at < 0 && fade_work.active && fade_work.dir == 1) {
            fade_at = t;
            EXPECT_EQ(fade_work.total, 32);
        }
    }
    EXPECT_EQ(fade_at, 40);
    EXPECT_EQ(Sys->sub_step3, 6);
    EXPECT_EQ(Sys->wait_cnt, 240);
    EXPECT_EQ(fade_work.dir, 0);
    EXPECT_EQ(fade_work.total, 2);
    int logos = 0, flashes = 0;
    for (Work* wk = work_top[11]; wk; wk = wk->next) logos += wk->model == obj_model(obj_dm05, 23);
    for (Work* wk = work_top[6]; wk; wk = wk->next) flashes += wk->spr.texture == 2;
    EXPECT_EQ(logos, 1);
    EXPECT_EQ(flashes, 1);
}

TEST_F(ArcadeStaff, LettersAndPicturesStandAtTheirOwnPlaces)
{
    option_w.scr_ofs_x = 7.0f;
    option_w.scr_ofs_y = -5.0f;
    Work* chr = staff_chr_set('A', 304.0f, -1.0f);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->pos[0], 304.0f);
    EXPECT_EQ(chr->pos[1], 496.0f);
    Work* pic = staff_pic_set(2320, 1); // the shaking picture
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->pos[0], 32.0f);
    EXPECT_EQ(pic->pos[1], 0.0f);
    for (int i = 0; i < 8; ++i) {
        work_list_move(6);
        EXPECT_TRUE(pic->pos[1] == 0.0f || pic->pos[1] == -2.0f) << pic->pos[1];
    }
}
