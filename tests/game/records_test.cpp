// The records sheet on the synthetic disc, driven frame by frame: entered from the home menu
// and left back to it, each screen with its headline; what a row shows of its entry (an
// empty entry, a score of 100, an eleven-digit score, name codes past the name map, fields
// out of range hidden); the slide from page to page, which takes no second press while it
// runs, and the last page with its lower arrow hidden.
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/ranking.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
constexpr u32 DOWN = 0x1000, DECIDE = 0x0040, CANCEL = 0x0020;

struct Records : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        ASSERT_GT(fd_press_to_menu(1), 0);
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    static int until(const std::function<bool()>& done, int max = 300)
    {
        for (int i = 0; i < max; i++) {
            if (done()) return i;
            fd_frame();
        }
        return done() ? max : -1;
    }
    static void press(u32 pad1)
    {
        fd_frame(pad1);
        fd_frame();
    }
    static bool in_records() { return Sys->task == 3 && Sys->mode == 2 && Sys->game_mode == 8; }
    static bool menu_ready() { return in_records() && Sys->sub_step == 2 && !fade_cnt(); }
    static bool sheet_ready()
    {
        return in_records() && Sys->sub_step == 3 && Sys->sub_step3 == 1 && !fade_cnt();
    }
    // Into the sheet of the table on the menu's row item.
    static void open_sheet(int item)
    {
        ASSERT_GT(fd_menu_decide(1, HM_RECORDS), 0);
        ASSERT_GE(until(menu_ready), 0);
        for (int i = 0; i < item; i++) press(DOWN);
        press(DECIDE);
        ASSERT_GE(until(sheet_ready), 0);
    }
    static const void* model(s32 n) { return obj_model(obj_dm0f, n); }
    // The sheet's shown rows, top to bottom.
    static std::vector<const Work*> rows()
    {
        std::vector<const Work*> v;
        for (const Work* w = work_top[11]; w; w = w->next)
            if (w->model.get() == model(15) && !w->parent && w->disp_on) v.push_back(w);
        std::sort(v.begin(), v.end(), [](auto a, auto b) { return a->pos[1] > b->pos[1]; });
        return v;
    }
    // The shown pieces of a row drawing models first..last whose y is y (any y when NaN),
    // left to right, as the digits of their model - first.
    static std::string shown(const Work* row, s32 first, s32 last, f32 y)
    {
        std::vector<std::pair<f32, char>> d;
        for (const Work* w = work_top[11]; w; w = w->next) {
            if (w->parent != row || !w->disp_on) continue;
            for (s32 m = first; m <= last; m++)
                if (w->model.get() == model(m) &&
                    (std::isnan(y) || std::fabs(w->pos[1] - y) < 1e-3f))
                    d.push_back({w->pos[0], char('0' + m - first)});
        }
        std::sort(d.begin(), d.end());
        std::string s;
        for (auto& p : d) s += p.second;
        return s;
    }
    static std::string place(const Work* row) { return shown(row, 26, 35, NAN); }
    static std::string score(const Work* row) { return shown(row, 37, 46, -0.98f); }
    static std::string time(const Work* row) { return shown(row, 37, 46, -0.99f); }
    // The shown headline parts of the shop's bank, as their model numbers.
    static std::string headline()
    {
        std::string s;
        for (s32 m : {152, 153, 154, 155, 156, 157, 158, 259, 260, 261, 262, 263, 264})
            for (const Work* w = work_top[11]; w; w = w->next)
                if (w->model.get() == model(m) && w->disp_on) s += std::to_string(m) + " ";
        return s;
    }
    // Over a blink period: whether the arrow at y ever shows.
    static bool arrow_shows(f32 y)
    {
        bool seen = false;
        for (int i = 0; i < 60; i++, fd_frame())
            for (const Work* w = work_top[11]; w; w = w->next)
                seen |=
                    w->model.get() == model(36) && w->disp_on && std::fabs(w->pos[1] - y) < 1e-3f;
        return seen;
    }
};

TEST_F(Records, ARowShowsItsEntry)
{
    memset(rank_score, 0, sizeof rank_score);
    rank_score[0].score[0] = 0x100;
    rank_score[0].name[0] = 0;
    rank_score[0].name[1] = 44; // past the name map: no glyph
    rank_score[0].name[2] = 45;
    rank_score[0].wins = 12;
    rank_score[2].score[0] = 0x45678901;
    rank_score[2].score[1] = 0x123;
    rank_score[2].time[0] = 59;
    rank_score[2].time[1] = 7;
    rank_score[2].time[2] = 99;
    ASSERT_NO_FATAL_FAILURE(open_sheet(1));
    EXPECT_EQ(headline(), "152 154 155 156 263 ") << "the sheet's headline, no side stripes";
    const std::vector<const Work*> r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(place(r[0]), "1") << "no tens digit";
    EXPECT_EQ(score(r[0]), "100") << "the zeros under the 1 show";
    EXPECT_EQ(shown(r[0], 314, 348, NAN), "0") << "one glyph of three: codes 44, 45 draw none";
    EXPECT_EQ(shown(r[0], 37, 46, 0.38f), "12") << "the wins";
    // an empty entry: its mark, place and time, no score
    EXPECT_EQ(place(r[1]), "2");
    EXPECT_EQ(shown(r[1], 23, 23, NAN), "0") << "the second place's mark";
    EXPECT_EQ(time(r[1]), "000000");
    EXPECT_EQ(score(r[1]), "");
    EXPECT_EQ(score(r[2]), "12345678901");
    EXPECT_EQ(time(r[2]), "590799");
    press(CANCEL);
    ASSERT_GE(until(menu_ready), 0) << "back to the records menu";
    EXPECT_EQ(Sys->sub_step2, 1) << "on the item it left";
    press(CANCEL);
    ASSERT_GE(until(fd_menu_ready), 0);
    EXPECT_EQ(Sys->wait_cnt, HM_RECORDS) << "the menu opens on the records line";
}

// The last page of the score-attack table, whose last entry holds fields no game writes (a
// card may): a score digit of 0xA, characters 24 (a boss form, no portrait) and 0x3B, an
// assist type of 3; each such piece is hidden, the rest of the row shows.
TEST_F(Records, PagesSlideOneAtATimeToTheLast)
{
    RankEntry& bad = rank_sa[19];
    memset(&bad, 0, sizeof bad);
    bad.score[0] = 0x1A;
    const u8 chr[3] = {24, 0x3B, 2}, assist[3] = {3, 0, 1};
    memcpy(bad.chr, chr, 3);
    memcpy(bad.assist, assist, 3);
    ASSERT_GT(fd_menu_decide(1, HM_RECORDS), 0);
    ASSERT_GE(until(menu_ready), 0);
    EXPECT_EQ(headline(), "152 154 155 156 157 158 262 ") << "the records menu's headline";
    press(DECIDE);
    ASSERT_GE(until(sheet_ready), 0);
    EXPECT_FALSE(arrow_shows(5.0f)) << "nothing above page 0";
    EXPECT_TRUE(arrow_shows(-6.9f));
    fd_frame(DOWN);
    EXPECT_EQ(Sys->sub_step3, 2) << "sliding";
    fd_frame();
    fd_frame(DOWN); // during the slide: not taken
    int slide = 2;
    for (; slide < 30 && Sys->sub_step3 == 2; slide++) fd_frame();
    EXPECT_EQ(slide, 11) << "the slide's frames";
    EXPECT_EQ(Sys->sub_step3, 1);
    EXPECT_EQ(Sys->sub_step4, 1);
    fd_frames(20);
    EXPECT_EQ(Sys->sub_step4, 1) << "the second press was not kept";
    for (int p = 2; p <= 17; p++) {
        fd_frame(DOWN);
        ASSERT_GE(until([] { return Sys->sub_step3 == 1; }, 20), 0);
    }
    EXPECT_EQ(Sys->sub_step4, 17);
    const std::vector<const Work*> r = rows();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(place(r[0]), "18");
    EXPECT_EQ(place(r[2]), "20");
    EXPECT_EQ(score(r[2]), "1") << "the digit 0xA hidden, the 1 above it shown";
    EXPECT_EQ(shown(r[2], 58, 58 + 0x3A - 3, NAN), "2") << "only character 2's portrait";
    EXPECT_EQ(shown(r[2], 49, 51, NAN), "01") << "no mark for assist type 3";
    EXPECT_TRUE(arrow_shows(5.0f));
    EXPECT_FALSE(arrow_shows(-6.9f)) << "nothing below the last page";
    fd_frame(DOWN);
    EXPECT_EQ(Sys->sub_step3, 1) << "down on the last page does nothing";
    EXPECT_EQ(Sys->sub_step4, 17);
}
} // namespace
} // namespace home
