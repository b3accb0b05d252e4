// The operator's settings at their extremes, each from an eeprom.bin of its own, through a game
// on the set frame by frame: the game speed fixed to normal and to turbo, event mode, no
// challenger, continue off, the card mode with no card, and the highest opening level. Each
// takes its own branch, and the run goes on.
#include "arcade_rig.h"
#include "game/select.h"
#include "game/sys_set.h"
#include "game/vs_sys.h"

#include <functional>
#include <string>

using namespace arcade;

namespace {
struct ArcadeSettings : ArcadeSuite {
    static void SetUpTestSuite() { make_set(plain_set_options()); }
    // The board's defaults with one change, as the settings file.
    static void settings(const std::function<void(SysSetRecord&)>& change)
    {
        SysSetRecord s = sys_set_tbl[1];
        change(s);
        write_file("eeprom.bin", std::string(reinterpret_cast<const char*>(&s), sizeof s));
    }
    // A coin, the starts, then the first button every 10 frames through the select; the frames
    // until the fight, or -1. `each` sees every frame of the select.
    int to_fight(
        u32 pad2_start, const std::function<void()>& each = [] {})
    {
        if (!to_attract(500, 0x0200)) return -1;
        fd_frame_io(0, 0, 1, 0);
        fd_frame_io(0, 0, 1, 0);
        fd_frames(3);
        fd_frame(0x8000, pad2_start);
        if (sys_work.task != 2) return -1;
        for (int i = 0; i < 6000; ++i) {
            if (vs_sys_work.state == VS_FIGHT && sys_work.step == 2) return i;
            fd_frame(i % 10 == 0 ? 0x0200 : 0, i % 10 == 5 ? 0x0200 : 0);
            if (sys_work.step == 1) each();
        }
        return -1;
    }
};
} // namespace

TEST_F(ArcadeSettings, EachSettingAtItsExtremeTakesItsBranch)
{
    struct Case {
        const char* name;
        std::function<void(SysSetRecord&)> change;
        u32 pad2_start;
        std::function<void()> check;
    };
    bool speed_choice = false;
    u8 card_req = 0;
    const Case cases[] = {
        {"game speed normal", [](SysSetRecord& s) { s.game_speed = 1; }, 0,
         [&] {
             EXPECT_FALSE(speed_choice);
             EXPECT_EQ(sys_work.game_speed, 0);
             EXPECT_EQ(vs_sys_work.speed_step, 6);
         }},
        {"game speed turbo", [](SysSetRecord& s) { s.game_speed = 2; }, 0,
         [&] {
             EXPECT_FALSE(speed_choice);
             EXPECT_EQ(sys_work.game_speed, 1);
             EXPECT_EQ(vs_sys_work.speed_step, 4);
         }},
        {"event mode",
         [](SysSetRecord& s) {
             s.event = 1;
             s.continue_on = 0;
         },
         0,
         [&] {
             EXPECT_EQ(sys_work.players, 3) << "one start enters both sides";
             EXPECT_EQ(sys_work.vs_play, 1);
         }},
        {"no challenger", [](SysSetRecord& s) { s.join_in = 1; }, 0x8000,
         [&] {
             EXPECT_EQ(sys_work.players, 1);
             EXPECT_EQ(sys_work.vs_play, 0);
         }},
        {"continue off", [](SysSetRecord& s) { s.continue_on = 0; }, 0,
         [&] { EXPECT_EQ(sys_work.rule_a, 0); }},
        {"card mode 2, no card", [](SysSetRecord& s) { s.vms_mode = 2; }, 0,
         [&] {
             EXPECT_EQ(sys_work.vms_mode, 2);
             EXPECT_EQ(card_req, 0) << "no card, no read";
         }},
        {"opening level 4", [](SysSetRecord& s) { s.open_lv = 4; }, 0,
         [&] {
             for (int w = 0; w < 2; ++w)
                 EXPECT_EQ(sel_w.avail[0][w] & sys_work.unlock[w], sys_work.unlock[w]) << w;
             EXPECT_NE(sel_w.avail[0][0], 0xC0FCFAFFu) << "more than the base set";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fd_restart();
        settings(c.change);
        boot();
        speed_choice = false;
        card_req = 0;
        const int frames = to_fight(c.pad2_start, [&] {
            speed_choice |= pl_work[0].routine_no[0] == 7;
            card_req |= sel_w.card_req;
        });
        ASSERT_GE(frames, 0) << "the fight began";
        c.check();
        // The fight runs on.
        fd_frames(300);
        EXPECT_EQ(sys_work.task, 2);
    }
}
