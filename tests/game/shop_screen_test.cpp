// The shop's screens on the synthetic disc, driven frame by frame, each with its headline:
// the shop menu with the records at their limits, entered from the home menu and left back
// to it; the buying screen's prices right-aligned and its confirmation window, which opens
// on no and answers no to cancel; a purchase that takes the points and shows the slot sold
// out; a number past its field's four places; leaving with a card in use, which saves the
// purchase on the host's card; the collection with its flowing colour frame; and the card
// game save with what it finds on the card.
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/obj_uv.h"
#include "game/secret.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/card_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/vms_card.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace home {
namespace {
constexpr u32 UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400, DECIDE = 0x0040,
              CANCEL = 0x0020;
constexpr s32 DIGIT0 = 37, COLOR_FRAME = 200;
const f32 WHITE[3] = {1.0f, 1.0f, 1.0f};

struct ShopScreens : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        fd_frame();
        ASSERT_GT(fd_press_to_menu(1), 0);
    }
    void TearDown() override
    {
        card_none();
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
    static bool in_shop() { return Sys->task == 3 && Sys->mode == 2 && Sys->game_mode == 6; }
    static bool menu_ready() { return in_shop() && Sys->sub_step == 3 && !fade_cnt(); }
    static bool buy_ready()
    {
        return in_shop() && Sys->sub_step == 6 && Sys->sub_step3 == 2 && !fade_cnt();
    }
    static void open_buy()
    {
        ASSERT_GT(fd_menu_decide(1, HM_SHOP), 0);
        ASSERT_GE(until(menu_ready), 0);
        press(DECIDE);
        ASSERT_GE(until(buy_ready), 0);
    }
    // The shown list-11 objects drawing model n of the shop's bank.
    static std::vector<const Work*> showing(s32 n)
    {
        std::vector<const Work*> v;
        const void* m = obj_model(obj_dm0f, n);
        for (const Work* w = work_top[11]; w; w = w->next)
            if (m && w->model.get() == m && w->disp_on) v.push_back(w);
        return v;
    }
    // The digits shown on the row at y between x0 and x1, left to right, as text.
    static std::string digits_at(f32 y, f32 x0, f32 x1)
    {
        std::vector<std::pair<f32, char>> d;
        for (const Work* w = work_top[11]; w; w = w->next)
            for (s32 k = 0; k < 10; k++)
                if (w->disp_on && w->model.get() == obj_model(obj_dm0f, DIGIT0 + k) &&
                    std::fabs(w->pos[1] - y) < 0.01f && w->pos[0] >= x0 && w->pos[0] <= x1)
                    d.push_back({w->pos[0], char('0' + k)});
        std::sort(d.begin(), d.end());
        std::string s;
        for (auto& [x, c] : d) s += c;
        return s;
    }
    // How far the first vertex's v of model n is ahead of the model after it.
    static f32 v_ahead(s32 n)
    {
        f32 u, v[2] = {};
        for (int i = 0; i < 2; i++) {
            void* m = obj_model(obj_dm0f, n + i);
            obj_uv_begin(m, m);
            if (obj_uv_next() == 0) obj_uv_get(&u, &v[i]);
        }
        return v[0] - v[1];
    }
    // The shown headline parts of the shop's bank, as their model numbers.
    static std::string headline()
    {
        std::string s;
        for (s32 m : {152, 153, 154, 155, 156, 157, 158, 259, 260, 261, 262, 263, 264})
            for (size_t i = 0; i < showing(m).size(); i++) s += std::to_string(m) + " ";
        return s;
    }
    static f32 rightmost_at(f32 y, f32 x0, f32 x1)
    {
        f32 r = -99;
        for (const Work* w = work_top[11]; w; w = w->next)
            for (s32 k = 0; k < 10; k++)
                if (w->disp_on && w->model.get() == obj_model(obj_dm0f, DIGIT0 + k) &&
                    std::fabs(w->pos[1] - y) < 0.01f && w->pos[0] >= x0 && w->pos[0] <= x1)
                    r = std::max(r, w->pos[0]);
        return r;
    }
};

constexpr f32 PRICE_Y = -0.8f, POINTS_Y = -4.6f;

TEST_F(ShopScreens, TheShopMenuComesBackToTheHomeMenuOnItsShopLine)
{
    // the records at their limits, bar the points, which the pending ones take to theirs
    vms_work.play_point = 40;
    cs_secret_work.play_point = 9990;
    cs_secret_work.level = 99;
    cs_secret_work.hour = 99;
    cs_secret_work.minute = cs_secret_work.second = 59;
    cs_secret_work.disp = 255; // names no model: none drawn
    ASSERT_GT(fd_menu_decide(1, HM_SHOP), 0);
    ASSERT_GE(until(menu_ready), 0);
    EXPECT_EQ(digits_at(5.0f, 5.0f, 8.0f), "99") << "the level";
    EXPECT_EQ(digits_at(1.0f, 3.0f, 10.0f), "995959") << "the play time";
    EXPECT_EQ(digits_at(-1.0f, 4.0f, 8.0f), "9990") << "the points";
    EXPECT_EQ(headline(), "152 153 154 155 259 ") << "the shop's headline";
    EXPECT_EQ(showing(130).size(), 1u) << "the buy entry";
    EXPECT_EQ(showing(138).size(), 1u) << "the buy entry's description";
    EXPECT_EQ(showing(127).size(), 0u);
    ASSERT_EQ(showing(145).size(), 1u) << "one glow";
    EXPECT_EQ(showing(145)[0]->param, 0) << "on the cursor's entry";
    press(DOWN);
    EXPECT_EQ(Sys->sub_step2, 1);
    EXPECT_EQ(showing(139).size(), 1u) << "the description follows the cursor";
    ASSERT_EQ(showing(145).size(), 1u);
    EXPECT_EQ(showing(145)[0]->param, 1) << "the glow follows it";
    press(CANCEL);
    ASSERT_GE(until(fd_menu_ready), 0);
    EXPECT_EQ(Sys->wait_cnt, HM_SHOP) << "the menu opens on the shop line";
    EXPECT_EQ(cs_secret_work.play_point, 9999) << "the pending points banked, to the most";
    EXPECT_EQ(vms_work.msg_no, 0) << "no card in use: no card message";
}

// A 500 is three digits whose last stands where a four-digit price's last does; points of 0
// are one digit; the window opens on no and cancel answers no; up and decide buys at exactly
// the price, leaving 0 points and the slot sold out.
TEST_F(ShopScreens, APurchaseThroughTheConfirmationWindow)
{
    memset(sys_work.unlock, 0, sizeof sys_work.unlock);
    sys_work.unlock[0] = 1u << 0x17; // a character whose colour is for sale
    vms_work.extras = 0;
    cs_secret_work.level = 1; // slot 0 a colour, at 100 + 100 x colours owned
    sys_work.unlock[2] = 0;
    ASSERT_NO_FATAL_FAILURE(open_buy());
    ShopWork& s = vs_shop_w;
    ASSERT_EQ(s.cursor, 0) << "slot 0 holds goods";
    ASSERT_EQ(s.goods[0], 0x17);
    ASSERT_EQ(s.price[0].pts, 100);
    EXPECT_EQ(headline(), "152 153 154 155 261 ") << "the buying screen's headline";

    // the slot prices line up on their last digit
    const f32 last0 = rightmost_at(PRICE_Y, -10.0f, -4.0f);
    const f32 last1 = rightmost_at(PRICE_Y, -3.0f, 3.0f);
    EXPECT_EQ(digits_at(PRICE_Y, -10.0f, -4.0f), "100");
    EXPECT_NEAR(last1 - last0, 7.5f, 1e-4f) << "the same place in the next slot";
    EXPECT_EQ(digits_at(POINTS_Y, 0.0f, 10.0f), std::to_string(cs_secret_work.play_point));

    const u16 pts = cs_secret_work.play_point;
    press(DECIDE);
    ASSERT_EQ(Sys->sub_step3, 3) << "asking";
    fd_frames(8);
    const Work* win = s.win_wk.get();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->param, 0) << "opened on no";
    press(UP);
    EXPECT_EQ(win->param, 1) << "up is yes";
    press(CANCEL);
    ASSERT_GE(until([] { return Sys->sub_step3 == 2; }, 20), 0);
    EXPECT_EQ(s.goods[0], 0x17) << "cancel answered no";
    EXPECT_EQ(cs_secret_work.play_point, pts);

    cs_secret_work.play_point = 100;
    press(DECIDE);
    fd_frames(8);
    press(UP);
    press(DECIDE);
    ASSERT_GE(until([] { return Sys->sub_step3 == 2; }, 20), 0);
    EXPECT_EQ(cs_secret_work.play_point, 0) << "exactly the price";
    EXPECT_EQ(s.goods[0], SHOP_EMPTY);
    EXPECT_NE(sys_work.unlock[2] & (1u << 0x17), 0u) << "the colour is unlocked";
    EXPECT_EQ(digits_at(POINTS_Y, 0.0f, 10.0f), "0") << "the points redrawn as one 0";
    EXPECT_EQ(digits_at(PRICE_Y, -10.0f, -4.0f), "") << "the slot's price is gone";
    EXPECT_EQ(showing(164).size(), 1u) << "one slot shows sold out";
    EXPECT_EQ(headline(), "152 153 154 155 261 ") << "the slot hides its own objects alone";
    EXPECT_NE(s.cursor, 0) << "the cursor moved on";

    // a value past the four places (no price or points reach one) shows its last four and
    // fills no more than the four objects a field has
    Work* objs[5] = {};
    Work* const mark = objs[4] = work_top[11];
    EXPECT_EQ(dm0f_30_num_set(objs, 0.0f, 123456, WHITE, 9.0f, 1.0f), 4);
    EXPECT_EQ(objs[4], mark);
    EXPECT_EQ(digits_at(9.0f, -1.0f, 5.0f), "3456");
}

// Where the shop's pieces stand: the menu's column, the slot cursor and the leave button,
// a colour slot's label, the price digits and the window's two answers.
TEST_F(ShopScreens, ThePlacesOfTheMenuAndTheBuyingScreen)
{
    memset(sys_work.unlock, 0, sizeof sys_work.unlock);
    sys_work.unlock[0] = 1u << 0x17;
    vms_work.extras = 0;
    cs_secret_work.level = 1; // slot 0 a colour
    ASSERT_GT(fd_menu_decide(1, HM_SHOP), 0);
    ASSERT_GE(until(menu_ready), 0);
    for (s32 m = 130; m <= 134; m++) {
        ASSERT_EQ(showing(m).size(), 1u) << m;
        EXPECT_FLOAT_EQ(showing(m)[0]->pos[0], -8.8f) << "entry " << m;
    }
    // the marker after entry 3: grey 0.8 and still off it, white and bobbing 0.2 on it
    ASSERT_EQ(showing(146).size(), 1u);
    const Work* marker = showing(146)[0];
    EXPECT_FLOAT_EQ(marker->fade_col[0], 0.8f);
    EXPECT_FLOAT_EQ(marker->pos[1], 0.0f);
    for (int i = 0; i < 3; i++) press(DOWN);
    f32 top = 0.0f;
    for (int f = 0; f < 72; f++, fd_frame()) top = std::max(top, marker->pos[1]);
    EXPECT_NEAR(top, 0.2f, 1e-3f);
    EXPECT_FLOAT_EQ(marker->fade_col[0], 1.0f);
    for (int i = 0; i < 3; i++) press(UP);
    ASSERT_GE(until(menu_ready), 0);
    press(DECIDE);
    ASSERT_GE(until(buy_ready), 0);
    ShopWork& s = vs_shop_w;
    ASSERT_EQ(s.cursor, 0);
    const Work* cur = s.cursor_wk.get();
    ASSERT_NE(cur, nullptr);
    ASSERT_EQ(showing(162).size(), 1u) << "a colour's label";
    EXPECT_FLOAT_EQ(showing(162)[0]->pos[0], -7.5f);
    std::vector<const Work*> price;
    for (const Work* w = work_top[11]; w; w = w->next)
        for (s32 k = 0; k < 10; k++)
            if (w->disp_on && w->model.get() == obj_model(obj_dm0f, DIGIT0 + k) &&
                std::fabs(w->pos[1] - PRICE_Y) < 0.01f && w->pos[0] < -4.0f)
                price.push_back(w);
    std::sort(price.begin(), price.end(),
              [](const Work* a, const Work* b) { return a->pos[0] < b->pos[0]; });
    ASSERT_EQ(price.size(), 3u) << "the price 100";
    for (size_t i = 0; i < price.size(); i++) {
        EXPECT_FLOAT_EQ(price[i]->pos[2], -12.8f) << i;
        if (i) EXPECT_NEAR(price[i]->pos[0] - price[i - 1]->pos[0], 0.7f, 1e-5f) << i;
    }
    struct Row {
        const char* what;
        s32 model;
        f32 x, y, z, sx, sy, grey;
    };
    auto check = [&](const Row& r) {
        EXPECT_EQ(cur->model.get(), obj_model(obj_dm0f, r.model)) << r.what;
        EXPECT_FLOAT_EQ(cur->pos[0], r.x) << r.what;
        EXPECT_FLOAT_EQ(cur->pos[1], r.y) << r.what;
        EXPECT_FLOAT_EQ(cur->pos[2], r.z) << r.what;
        EXPECT_FLOAT_EQ(cur->scale[0], r.sx) << r.what;
        EXPECT_FLOAT_EQ(cur->scale[1], r.sy) << r.what;
        for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(cur->fade_col[i], r.grey) << r.what;
    };
    check({"on slot 0", 166, -7.5f, 1.0f, -12.89f, 1.0f, 1.0f, 0.8f});
    press(DOWN);
    check({"on leave", 188, 0.0f, -2.75f, -13.05f, 1.0f, 0.3f, 1.0f});
    press(UP);
    ASSERT_GE(s.cursor, 0);
    ASSERT_LT(s.cursor, 3);
    const f32 slot_x[3] = {-7.5f, 0.0f, 7.5f};
    check({"back on a slot", 166, slot_x[s.cursor], 1.0f, -12.89f, 1.0f, 1.0f, 0.8f});
    const Work* win = s.win_wk.get();
    ASSERT_NE(win, nullptr);
    // the window opens 0.2 of its width a frame, from 0 to 1
    std::vector<f32> widths = {0.0f}; // shut before the press
    fd_frame(DECIDE);
    for (int f = 0; f < 8; f++, fd_frame()) widths.push_back(win->scale[0]);
    int steps = 0;
    for (size_t i = 1; i < widths.size(); i++) {
        const f32 d = widths[i] - widths[i - 1];
        if (d <= 1e-6f) continue;
        steps++;
        EXPECT_NEAR(d, 0.2f, 1e-5f) << i;
    }
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(widths.back(), 1.0f);
    const Work* answer = nullptr;
    for (const Work* w = work_top[11]; w; w = w->next)
        if (w->parent == win && w->model.get() == obj_model(obj_dm0f, 188)) answer = w;
    ASSERT_NE(answer, nullptr);
    EXPECT_FLOAT_EQ(answer->pos[1], -0.9f) << "no";
    press(UP);
    EXPECT_FLOAT_EQ(answer->pos[1], 0.9f) << "yes";
    press(DOWN);
    EXPECT_FLOAT_EQ(answer->pos[1], -0.9f) << "no again";
    for (const Work* w = work_top[11]; w; w = w->next)
        if (w->parent == win && w != answer) EXPECT_FLOAT_EQ(w->pos[1], 0.0f) << "a part stays";
    press(CANCEL);
}

// With a card in use, leaving the shop saves to it: the unlock words, the points and the
// extras counter stand at their offsets of the system file.
TEST_F(ShopScreens, LeavingWithACardInUseSavesThePurchases)
{
    TempDir dir;
    TearDown();
    card_use(dir.file("card.bin"),
             vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}}));
    SetUp();
    vms_work.card_used = 1;
    vms_work.kept = 0;
    ASSERT_GT(fd_menu_decide(1, HM_SHOP), 0);
    ASSERT_GE(until(menu_ready), 0);
    sys_work.unlock[0] = 0x00800081u;
    sys_work.unlock[3] = 0x04000000u;
    vms_work.extras = 7;
    cs_secret_work.play_point = 1234;
    press(CANCEL);
    MsgLog log;
    ASSERT_GE(card_until(&log, fd_menu_ready, 600), 0);
    EXPECT_EQ(log.log, "k4 k5 ");
    EXPECT_EQ(vms_work.card_used, 1);
    const std::vector<u8> sys = card_image_file(read_file(dir.file("card.bin")), "ZRVBRNX2_SYS");
    ASSERT_EQ(sys.size(), 5u * 512);
    const u8* body = sys.data() + 0x280;
    u32 unlock[4];
    memcpy(unlock, body + 0x14, sizeof unlock);
    EXPECT_EQ(unlock[0], 0x00800081u);
    EXPECT_EQ(unlock[3], 0x04000000u);
    EXPECT_EQ(body[0x24], 7) << "the extras";
    EXPECT_EQ(body[0x0E] | body[0x0F] << 8, 1234) << "the points";
}
// The collection with only character 0x07 unlocked: the cursor stays on it both ways; the
// gallery shows its portrait and the placeholder in the 55 other cells; with its colour
// unlocked too its frame's texture flows and comes round every 49 frames; with three extras
// bought the first three icons are bright and the rest dim, and decide on the leave
// position (above the first icon) leaves; without extras the leave position is the second
// row.
TEST_F(ShopScreens, TheCollectionOfOneCharacterAndItsExtras)
{
    for (const int extras : {3, 0}) {
        SCOPED_TRACE(extras);
        TearDown();
        SetUp();
        memset(sys_work.unlock, 0, sizeof sys_work.unlock);
        sys_work.unlock[0] = 1u << 0x07;
        if (extras) sys_work.unlock[2] = 1u << 0x07; // its colour too: an animated frame
        vms_work.extras = (u8)extras;
        ASSERT_GT(fd_menu_decide(1, HM_SHOP), 0);
        ASSERT_GE(until(menu_ready), 0);
        press(DOWN);
        press(DECIDE);
        ASSERT_GE(until([] { return buy_ready() && Sys->sub_step2 == 1; }), 0);
        EXPECT_EQ(Sys->wait_cnt2, 30) << "0x07's place in the gallery";
        EXPECT_EQ(headline(), "152 153 154 155 260 ") << "the collection's headline";
        EXPECT_EQ(showing(COLOR_FRAME).size(), extras ? 1u : 0u) << "the colour's frame";
        if (extras) {
            // its texture flows 0.02 a frame and is back where it started after 49
            std::vector<f32> flow;
            for (int f = 0; f < 50; f++, fd_frame()) flow.push_back(v_ahead(COLOR_FRAME));
            int rises = 0;
            for (int f = 1; f < 50; f++) {
                const f32 d = flow[f] - flow[f - 1];
                if (std::fabs(d - 0.02f) < 1e-4f)
                    rises++;
                else
                    EXPECT_NEAR(d, -0.96f, 1e-4f) << "the wrap, frame " << f;
            }
            EXPECT_EQ(rises, 48);
            EXPECT_NEAR(*std::min_element(flow.begin(), flow.end()), 0.0f, 1e-5f);
            // by now the selected cell has zoomed in to 1.3, its colour frame to 1.4
            f32 cell = 0.0f;
            for (const Work* w : showing(58 + 0x07)) cell = std::max(cell, w->scale[0]);
            EXPECT_FLOAT_EQ(cell, 1.3f);
            EXPECT_FLOAT_EQ(showing(COLOR_FRAME)[0]->scale[0], 1.4f);
        }
        for (const u32 dir : {RIGHT, LEFT, RIGHT}) {
            press(dir);
            EXPECT_EQ(Sys->wait_cnt2, 30);
        }
        EXPECT_EQ(showing(58 + 0x07).size(), 2u) << "its cell and the selected portrait";
        EXPECT_EQ(showing(199).size(), 55u) << "the locked cells";
        press(DECIDE);
        EXPECT_EQ(Sys->sub_step3, 2) << "decide on the characters stays";
        press(extras ? UP : DOWN);
        if (extras) {
            for (int n = 1; n <= 7; n++) {
                const std::vector<const Work*> icon = showing(180 + n);
                ASSERT_EQ(icon.size(), 1u) << n;
                const f32 want_g = n <= extras ? 1.0f : 0.2f;
                EXPECT_FLOAT_EQ(icon[0]->fade_col[1], want_g) << "icon " << n;
            }
            press(UP); // onto extra 7: its icon takes the selected colour
            const std::vector<const Work*> seven = showing(187);
            ASSERT_EQ(seven.size(), 1u);
            const f32 sel[3] = {1.0f, 0.8f, 0.2f};
            for (int i = 0; i < 3; i++) EXPECT_FLOAT_EQ(seven[0]->fade_col[i], sel[i]) << i;
            press(DOWN);
        } else {
            EXPECT_TRUE(showing(181).empty()) << "no extra icons";
        }
        press(DECIDE);
        ASSERT_GE(until(menu_ready), 0) << "back to the shop menu";
        EXPECT_EQ(Sys->sub_step2, 1);
    }
}

// The second page's fourteen objects (object 9 the bank's wide background); its selector slides a
// stop up in a 45-frame half turn, takes no press while it slides and stops at its last stop;
// cancel goes back.
TEST_F(ShopScreens, TheSecondPageSlidesItsSelector)
{
    ASSERT_GT(fd_menu_decide(1, HM_SHOP), 0);
    ASSERT_GE(until(menu_ready), 0);
    press(DOWN);
    press(DOWN);
    press(DECIDE);
    ASSERT_GE(until([] { return buy_ready() && Sys->sub_step2 == 2; }), 0);
    for (int n = 0; n < 14; n++) EXPECT_EQ(showing(n == 9 ? 0 : 300 + n).size(), 1u) << n;
    const Work* sel = showing(302)[0];
    EXPECT_FLOAT_EQ(sel->pos[1], 5.8f);
    fd_frame(UP);
    fd_frame(UP); // while sliding: not taken
    int frames = 2;
    for (; frames < 100 && std::fabs(sel->pos[1] - 10.6f) > 1e-4f; frames++) fd_frame();
    EXPECT_EQ(frames, 45) << "a half turn at 4 degrees a frame";
    fd_frames(5);
    EXPECT_FLOAT_EQ(sel->pos[1], 10.6f) << "one stop";
    for (int i = 0; i < 3; i++) {
        fd_frame(UP);
        fd_frames(50);
    }
    EXPECT_FLOAT_EQ(sel->pos[1], 25.8f) << "the last stop holds";
    press(CANCEL);
    ASSERT_GE(until(menu_ready), 0);
    EXPECT_EQ(Sys->sub_step2, 2);
}

// Into the card game save, through both confirmations, to the drive choice and on into
// the save of the drive the cursor starts on.
static void game_save_to_card(MsgLog* log)
{
    auto to_msg = [log](int m) {
        const int i = card_until(
            log, [m] { return vms_work.msg_no == m && !fade_cnt(); }, 300);
        fd_frames(10); // the screen takes input after its fade, the selector once open
        return i;
    };
    ASSERT_GT(fd_menu_decide(1, HM_SHOP), 0);
    ASSERT_GE(ShopScreens::until(ShopScreens::menu_ready), 0);
    for (int i = 0; i < 3; i++) ShopScreens::press(DOWN);
    vms_work.msg_no = 0;
    ShopScreens::press(DECIDE);
    ASSERT_GE(to_msg(1), 0);
    EXPECT_EQ(ShopScreens::headline(), "152 153 154 155 264 ") << "the card game save's headline";
    ShopScreens::press(DECIDE);
    ASSERT_GE(to_msg(3), 0);
    ShopScreens::press(UP);
    ShopScreens::press(DECIDE);
    ASSERT_GE(to_msg(4), 0);
    ShopScreens::press(UP);
    ShopScreens::press(DECIDE);
    ASSERT_GE(to_msg(5), 0) << "the drive choice";
    ShopScreens::press(DECIDE);
}

// The card game save writes the system file and the card's game with its data block, then
// asks whether the card is to take the automatic saves; a card with another game's
// executable, a card without room and a short executable image are refused with nothing
// written.
TEST_F(ShopScreens, TheCardGameSaveAndWhatItRefuses)
{
    TempDir dir;
    const std::vector<u8> with_sys =
        vms_card_image({{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}});
    const std::vector<u8> foreign =
        vms_card_image({{"OTHERGAME", std::vector<u8>(10 * 512, 7), true}});
    const std::vector<u8> full = vms_card_image({{"FILLER", std::vector<u8>(196 * 512)}});
    // the system file and 55 blocks free: no room for the executable
    const std::vector<u8> sys_no_room = vms_card_image(
        {{"ZRVBRNX2_SYS", vms_sys_image(vms_sys_body(0))}, {"FILLER", std::vector<u8>(140 * 512)}});
    // the executable and 3 blocks free: no room for the system file
    const std::vector<u8> exec_no_room =
        vms_card_image({{"ZRVBRNX2__VM", vms_exec_file(std::vector<u8>(512)), true},
                        {"FILLER", std::vector<u8>(133 * 512)}});
    const struct {
        const char* what;
        const std::vector<u8>* card;
        u32 exec_len;
        const char* log;
        bool saved;
    } cases[] = {
        {"saved over its system file", &with_sys, 32768, "k10 k11 k12 k17 k18 ", true},
        {"another game's executable", &foreign, 32768, "k16 k21 ", false},
        {"no room", &full, 32768, "k8 k7 ", false},
        {"no room for the executable", &sys_no_room, 32768, "k8 k15 ", false},
        {"the executable without room for the system file", &exec_no_room, 32768, "k8 k23 ", false},
        {"a short executable image", &with_sys, 32767, "k10 k21 ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        card_use(dir.file("card.bin"), *c.card);
        SetUp();
        const std::string before = read_file(dir.file("card.bin"));
        vms_exec_len = c.exec_len;
        vms_work.card_used = 0;
        MsgLog log;
        ASSERT_NO_FATAL_FAILURE(game_save_to_card(&log));
        log.log.clear();
        // answer yes to saving over, a button past a first refusal; on to the end message
        std::set<int> answered;
        for (int i = 0; i < 900; i++) {
            log.step();
            const int m = vms_work.msg_no;
            if (m == 7 || m == 15 || m == 18 || m == 21 || m == 23) break;
            if ((m == 10 || m == 16 || m == 8) && !answered.count(m)) {
                answered.insert(m);
                fd_frames(10);
                if (m == 10) press(UP);
                press(DECIDE);
                continue;
            }
            fd_frame();
        }
        log.step();
        EXPECT_EQ(log.log, c.log);
        const std::string after = read_file(dir.file("card.bin"));
        if (!c.saved) {
            EXPECT_EQ(after, before) << "nothing written";
            continue;
        }
        press(UP);
        press(DECIDE);
        ASSERT_GE(card_until(
                      &log, [] { return vms_work.msg_no == 1 && !fade_cnt(); }, 300),
                  0)
            << "the card game save again";
        EXPECT_EQ(vms_work.card_used, 1) << "yes: the card takes the automatic saves";
        EXPECT_EQ(vms_work.kept, 0);
        const std::vector<u8> exec =
            card_image_file(read_file(dir.file("card.bin")), "ZRVBRNX2__VM");
        ASSERT_EQ(exec.size(), 64u * 512);
        for (size_t i = 0; i < exec.size(); i++)
            if (i / 512 != 5) {
                ASSERT_EQ(exec[i], u8(148 + i)) << i;
            }
        EXPECT_EQ(std::vector<u8>(exec.begin() + 5 * 512, exec.begin() + 6 * 512),
                  std::vector<u8>(vms_buf_b[0], vms_buf_b[0] + 512))
            << "its data block";
        EXPECT_EQ(card_image_file(read_file(dir.file("card.bin")), "ZRVBRNX2_SYS").size(),
                  5u * 512);
    }
}
} // namespace
} // namespace home
