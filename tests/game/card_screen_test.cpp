// The card screens' objects on the synthetic disc's banks, stepped by hand: the boot
// message's drive placed by the message, the blinking line, the save date's digits of the
// selected drive, pending points in their four places, a changed message taking its selector
// with it, the selector's closing, and the shop's message with its drive and selector.
#include "game/dm_vm.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "tests/fixtures/attract_steps.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace home {
namespace {
struct CardScreens : DiscSuite<> {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(s_disc->path()), 1);
        ASSERT_EQ(fd_attract_still(), 1);
    }
    void TearDown() override
    {
        fd_restart();
        testing::internal::GetCapturedStderr();
    }
    // The objects of list 11 that show a model of bank, as (model, object), in list order.
    struct Seen {
        int model;
        const Work* wk;
    };
    static std::vector<Seen> objects(const ModelFile* bank, int models)
    {
        std::vector<Seen> v;
        for (const Work* w = work_top[11]; w; w = w->next)
            for (int m = 0; m < models; m++)
                if (w->model && w->model.get() == obj_model(bank, m)) {
                    v.push_back({m, w});
                    break;
                }
        return v;
    }
    static const Work* find(const ModelFile* bank, int models, int model)
    {
        for (const Seen& s : objects(bank, models))
            if (s.model == model) return s.wk;
        return nullptr;
    }
    static void move(int n = 1)
    {
        for (int i = 0; i < n; i++) work_list_move(11);
    }
};

TEST_F(CardScreens, TheBootMessagesPlaceTheDriveByTheMessage)
{
    const struct {
        s32 msg, drive;
        f32 x_port, x_socket;
    } cases[] = {{3, 5, 1.73f, 2.55f}, {1, 5, 4.932f, 5.752f}, {4, 0, 4.932f, 5.752f}};
    for (const auto& c : cases) {
        dm11_msg_set(c.msg, c.drive);
        const int port = 3 + c.drive / 2, socket = 7 + c.drive % 2;
        const Work* p = find(obj_dm11, 27, port);
        const Work* s = find(obj_dm11, 27, socket);
        ASSERT_TRUE(p && s) << c.msg;
        EXPECT_EQ(p->pos[0], c.x_port) << c.msg;
        EXPECT_EQ(s->pos[0], c.x_socket) << c.msg;
        EXPECT_EQ(p->pos[1], -6.0f);
        EXPECT_EQ(p->pos[2], -13.0f);
    }
    dm11_msg_set(7, -1);
    EXPECT_EQ(objects(obj_dm11, 27).size(), 7u) << "no drive: its lines only";
    const Work* blink = find(obj_dm11, 27, 13);
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->pos[2], -12.9f);
    int shown = 0;
    for (int i = 0; i < 90; i++) {
        move();
        shown += blink->disp_on;
    }
    EXPECT_EQ(shown, 60) << "60 frames of 90";
}

// A save date of 2001-03-04 05:06: 2 0 0 1, the month's and the day's tens not drawn, 0 5,
// 0 6; without a drive the line and its digits go.
TEST_F(CardScreens, TheSaveDateShowsItsDigits)
{
    TexLoad(19);
    work_list_kill(11);
    vms_slot[3].date = {2001, 3, 4, 5, 6, 7, 0};
    vms_work.selected = 3;
    vms_work.msg_no = 1;
    dm10_vm_msg_set();
    move(2);
    std::vector<std::pair<int, bool>> digits;
    const Work* line = nullptr;
    for (const Seen& s : objects(obj_dm10, 87)) {
        if (s.model >= 28 && s.model <= 37 && s.wk->pos[1] == -5.58f && s.wk->pos[0] != 0.0f)
            digits.push_back({s.model - 28, s.wk->disp_on != 0});
        if (s.model == 41) line = s.wk;
    }
    const std::vector<std::pair<int, bool>> want = {
        {2, true},  {0, true}, {0, true}, {1, true}, {0, false}, {3, true},
        {0, false}, {4, true}, {0, true}, {5, true}, {0, true},  {6, true},
    };
    EXPECT_EQ(digits, want);
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->disp_on);
    vms_work.selected = -1;
    move();
    EXPECT_FALSE(line->disp_on);
    for (const Seen& s : objects(obj_dm10, 87)) {
        if (s.model >= 28 && s.model <= 37) {
            EXPECT_FALSE(s.wk->disp_on) << s.model;
        }
    }
}

// Pending points in four places: 40 as its last two, 0 as one digit in the last place.
TEST_F(CardScreens, PendingPointsStandInFourPlaces)
{
    TexLoad(16);
    for (s32 points : {40, 0, 1234}) {
        work_list_kill(11);
        vms_work.play_point = points;
        vms_work.msg_no = 1;
        dm0c_vm_msg_set();
        move();
        std::vector<int> shown;
        for (const Seen& s : objects(obj_dm0c, 339))
            if (s.model >= 321 && s.model <= 330 && s.wk->pos[1] == -0.8f && s.wk->disp_on)
                shown.push_back(s.model - 321);
        const std::vector<int> want = points == 40  ? std::vector<int>{4, 0}
                                      : points == 0 ? std::vector<int>{0}
                                                    : std::vector<int>{1, 2, 3, 4};
        EXPECT_EQ(shown, want) << points;
        const Work* last = nullptr;
        for (const Seen& s : objects(obj_dm0c, 339))
            if (s.model >= 321 && s.model <= 330 && s.wk->pos[1] == -0.8f) last = s.wk;
        ASSERT_TRUE(last);
        EXPECT_EQ(last->pos[0], 0.0f) << "the last place";
        EXPECT_EQ(last->fade_col[1], 0.0f) << "play points in (1, 0, 1)";
    }
}

// A new message: the old lines and the old selector hide in the next frame and are gone in
// the one after; the selector closes after a decision and clears the answer byte.
TEST_F(CardScreens, AChangedMessageTakesItsSelectorWithIt)
{
    TexLoad(19);
    work_list_kill(11);
    vms_work.msg_no = 6;
    vms_work.answer = VM_NO;
    dm10_vm_msg_set();
    move(8);
    const Work* win = find(obj_dm10, 87, 70);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->scale[0], 1.0f) << "grown";
    for (int m : {67, 68, 69}) EXPECT_TRUE(find(obj_dm10, 87, m)) << m;
    EXPECT_EQ(find(obj_dm10, 87, 69)->pos[1], -0.9f) << "the cursor on no";
    vms_work.msg_no = 7;
    dm10_vm_msg_set();
    move();
    for (int m : {48, 49, 67, 68, 69, 70}) {
        const Work* w = find(obj_dm10, 87, m);
        EXPECT_TRUE(!w || !w->disp_on) << m;
    }
    move();
    for (int m : {48, 49, 67, 68, 69, 70}) EXPECT_FALSE(find(obj_dm10, 87, m)) << m;
    EXPECT_TRUE(find(obj_dm10, 87, 50) && find(obj_dm10, 87, 51));

    vms_work.msg_no = 9;
    vms_work.answer = VM_YES;
    dm10_vm_msg_set();
    move(8);
    vms_work.answer = VM_YES | VM_DECIDED;
    int frames = 0;
    while (vms_work.answer != 0 && frames < 100) {
        move();
        frames++;
    }
    EXPECT_EQ(frames, 1 + 30 + 5) << "the decision seen, 30 frames, then five of shrinking";
}

// The shop's message 18: its line, the selected drive's port and socket, and its selector,
// all from the shop's bank.
TEST_F(CardScreens, TheShopsMessageComesFromItsBank)
{
    TexLoad(18);
    work_list_kill(11);
    vms_work.selected = 5;
    vms_work.msg_no = 18;
    dm0f_vm_msg_set();
    move(8);
    EXPECT_TRUE(find(obj_dm0f, 349, 270 + 28));
    const Work* port = find(obj_dm0f, 349, 270 + 40 + 2);
    const Work* socket = find(obj_dm0f, 349, 270 + 31 + 1);
    ASSERT_TRUE(port && socket);
    EXPECT_EQ(port->pos[0], 1.9f);
    EXPECT_EQ(socket->pos[0], 2.7f);
    EXPECT_EQ(port->pos[2], -12.7f);
    const Work* win = find(obj_dm0f, 349, 117);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->pos[2], -12.9f);
    for (int m : {114, 115, 116}) EXPECT_TRUE(find(obj_dm0f, 349, m)) << m;
}
// The drive markers: the selected drive with a card white, larger and bobbing, the other
// drives with a card grey, the drives without one dark. The shop's save choices: the one the
// second cursor word names pulses, the other is hidden, a decided one stands still.
TEST_F(CardScreens, TheDriveMarkersAndTheShopsSaveChoices)
{
    TexLoad(18);
    work_list_kill(11);
    vms_work.drive_mask = 0x0A; // drives 1 and 3
    vms_work.selected = 3;
    dm0f_port_set();
    move(3);
    std::vector<const Work*> markers;
    for (const Seen& s : objects(obj_dm0f, 349))
        if (s.model == 275) markers.insert(markers.begin(), s.wk); // placed at the head
    ASSERT_EQ(markers.size(), 8u);
    const f32 port_x[4] = {-5.12f, -1.16f, 2.87f, 6.8f};
    for (int d = 0; d < 8; d++) {
        const Work* m = markers[d];
        EXPECT_EQ(m->pos[0], port_x[d / 2]) << d;
        const f32 want = d == 3 ? 1.0f : d == 1 ? 0.6f : 0.0f;
        EXPECT_EQ(m->fade_col[0], want) << d;
        EXPECT_EQ(m->scale[0], d == 3 ? 1.2f : 1.0f) << d;
        if (d != 3) {
            EXPECT_EQ(m->pos[1], d % 2 ? 0.02f : 3.33f) << d;
        }
    }
    EXPECT_NE(markers[3]->pos[1], 0.02f) << "it bobs";
    EXPECT_NEAR(markers[3]->pos[1], 0.02f, 0.2f);

    Sys->wait_cnt3 = 1;
    dm0f_save_set();
    move(2);
    const Work* a = find(obj_dm0f, 349, 271);
    const Work* b = find(obj_dm0f, 349, 272);
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(a->disp_on);
    EXPECT_TRUE(b->disp_on);
    EXPECT_LT(b->trnsl, 1.0f) << "pulsing";
    EXPECT_EQ(b->pos[1], 1.0f);
    Sys->wait_cnt3 = 0x81;
    move();
    EXPECT_EQ(b->trnsl, 1.0f);
}
} // namespace
} // namespace home
