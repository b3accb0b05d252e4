// The arcade build's start-up on the synthetic ROM set, frame by frame: the empty first
// frame, the title and the region warning with their skip buttons, the frames without a
// task after the start-up, the frame and wave counters, the stubs and their frames, the coin
// screen and a start that pays with its credit, and the sets it cannot use.
#include "arcade_rig.h"
#include "board/board.h"
#include "game/book.h"
#include "game/cart.h"
#include "game/sound.h"
#include "game/sys_set.h"
#include "vazir/nl_am.h"
#include "vazir/vazir_cart.h"

#include <cstring>
#include <functional>
#include <set>

using namespace arcade;

namespace {
// What a frame shows: its text rows (the top of each character quad).
std::set<int> text_rows(const RdFrame& f)
{
    std::set<int> rows;
    for (const RdList& l : f.lists)
        for (int i = 0; i < l.count; ++i) rows.insert(static_cast<int>(l.tris[i].v[0].y));
    return rows;
}

enum Screen { NOTHING, TITLE, WARNING, OTHER };
// The title's first line lies at y 128 and its last at 224, the warning's at 96.
Screen screen_of(const RdFrame& f)
{
    const std::set<int> rows = text_rows(f);
    if (rows.empty()) return NOTHING;
    if (rows.count(96)) return WARNING;
    if (rows.count(128) && rows.count(224)) return TITLE;
    return OTHER;
}

struct ArcadeBoot : ArcadeSuite {
    // The screens of the frames until the attract, with pad 1 held.
    std::vector<Screen> screens(u32 pad1, int frames)
    {
        std::vector<Screen> out;
        for (int i = 0; i < frames; ++i)
            fd_frame(pad1, 0, [&](const RdFrame& f) { out.push_back(screen_of(f)); });
        return out;
    }
    static int count(const std::vector<Screen>& s, Screen k)
    {
        int n = 0;
        for (Screen x : s) n += x == k;
        return n;
    }
};
} // namespace

TEST_F(ArcadeBoot, TheFirstFrameIsEmptyThenTheTitleAndTheWarningLast180FramesEach)
{
    boot();
    const std::vector<Screen> s = screens(0, 400);
    EXPECT_EQ(s[0], NOTHING); // the loading text goes to the stubbed text printer
    EXPECT_EQ(count(s, TITLE), 180);
    EXPECT_EQ(count(s, WARNING), 180);
    // The title comes first, the warning right after it.
    size_t t = 0;
    while (t < s.size() && s[t] != TITLE) ++t;
    for (size_t i = t; i < t + 180; ++i) EXPECT_EQ(s[i], TITLE) << i;
    for (size_t i = t + 180; i < t + 360; ++i) EXPECT_EQ(s[i], WARNING) << i;
}

TEST_F(ArcadeBoot, ButtonsOneTwoFourAndFiveSkipThePowerOnScreens)
{
    struct Case {
        u32 pad;
        bool skips;
    };
    const Case cases[] = {{0x0200, true},  {0x0100, true},  {0x0040, true}, {0x0020, true},
                          {0x8000, false}, {0x0080, false}, {0x0010, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad);
        fd_restart();
        boot();
        const std::vector<Screen> s = screens(c.pad, 400);
        // A skipping button leaves each screen after its first frame.
        EXPECT_EQ(count(s, TITLE), c.skips ? 1 : 180);
        EXPECT_EQ(count(s, WARNING), c.skips ? 1 : 180);
    }
}

TEST_F(ArcadeBoot, NoTaskRunsForThreeFramesAfterTheStartUpWhileTheCountersGoOn)
{
    boot();
    // The power-on screens skipped (a button held until the frame after each): frame 4
    // shows the title, frame 5 the warning, frame 6 starts the game, whose loop then waits.
    fd_frames(5, 0x0200);
    ASSERT_EQ(sys_work.phase, 0u);
    fd_frame(0x0200);
    // A vibration asked for with the cabinet's console pads starts while no task runs.
    sys_work.vms_mode = 2;
    vib_w[0] = {-1, 2}; // the guard's: 8 frames
    // Frames 6, 7 and 8 run no task; the counters count from the loop's first frame.
    for (u32 frame = 6; frame <= 8; ++frame) {
        if (frame > 6) {
            fd_frame();
            EXPECT_EQ(vib_w[0].timer, static_cast<s32>(15 - frame)) << frame;
        }
        EXPECT_EQ(sys_work.phase, 0x20u) << frame;
        EXPECT_EQ(sys_work.task, 0) << frame;
        EXPECT_EQ(sys_work.mode, 0) << frame; // the start-up task has not run
        EXPECT_EQ(sys_work.frame_cnt, frame - 6) << frame;
        EXPECT_EQ(sys_work.wave_cnt, 80 * (frame - 6)) << frame;
    }
    fd_frame();
    EXPECT_EQ(sys_work.mode, 1); // the start-up task's first step
    fd_frame();
    EXPECT_EQ(sys_work.task, 1); // the attract
    // The wave counter steps by 80 and wraps to 0 when it reaches 0x10000.
    u32 last = sys_work.wave_cnt;
    bool wrapped = false;
    for (int i = 0; i < 900; ++i) {
        fd_frame();
        const u32 w = sys_work.wave_cnt;
        if (w < last) {
            EXPECT_EQ(last, 65520u);
            EXPECT_EQ(w, 0u);
            wrapped = true;
        } else {
            EXPECT_EQ(w, last + 80);
        }
        last = w;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(ArcadeBoot, TheStubsAreNamedAtTheirFirstCall)
{
    testing::internal::CaptureStderr();
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    const int frames = static_cast<int>(host_frame());
    const std::string log = testing::internal::GetCapturedStderr();
    for (const char* line :
         {"stub: syHwInit_VAZIR (frame 1)", "stub: syHwInit2 (frame 1)",
          "stub: nlSysSetTimeOutCount (frame 1)", "stub: nlPrintf (frame 1)",
          "stub: pdInitPeripheral (frame 2)", "stub: pdExecPeripheralServer (frame 3)"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    // The card library starts with the game's own start-up, after the power-on screens.
    EXPECT_NE(log.find("stub: buInit (frame 6)"), std::string::npos) << log;
    // The peripheral server runs every frame from the third, when no cartridge read runs.
    for (int i = 0; i < host_stub_count(); ++i) {
        if (std::string(host_stub_name(i)) == "pdExecPeripheralServer") {
            EXPECT_EQ(host_stub_calls(i), static_cast<u32>(frames - 2));
        }
    }
}

TEST_F(ArcadeBoot, ACoinBringsTheCoinScreenAndAStartPaysWithItsCredit)
{
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    fd_frames(5);
    EXPECT_EQ(sys_work.mode, 1);
    fd_frame_io(0, 0, 1, 0); // a coin
    fd_frame();
    EXPECT_EQ(sys_work.mode, 7); // the coin screen
    EXPECT_EQ(nla_credits(), 1);
    EXPECT_STREQ(credit_str1, "CREDIT(S) 1 ");
    fd_frame_io(0, 0, 1, 0); // a second coin, for later
    fd_frames(3);
    fd_frame(0x8000); // player 1's start
    EXPECT_EQ(sys_work.task, 2);
    EXPECT_EQ(sys_work.players, 1);
    EXPECT_EQ(nla_credits(), 1); // one play's price taken, the spare credit kept
    // The game goes on into the select; the spare credit stays.
    fd_frames(10);
    EXPECT_EQ(sys_work.task, 2);
    EXPECT_EQ(sys_work.step, 1);
    EXPECT_EQ(nla_credits(), 1);
    EXPECT_EQ(book.coin_total, 2u);
    EXPECT_EQ(book.coin_count, 2u);
    // Player 2 alone, on a credit of its own.
    fd_restart();
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    fd_frame_io(0, 0, 1, 0);
    fd_frames(3);
    EXPECT_EQ(sys_work.mode, 7);
    fd_frame(0, 0x8000);
    EXPECT_EQ(sys_work.players, 2);
    EXPECT_EQ(nla_credits(), 0);
}

TEST_F(ArcadeBoot, InFreePlayAnyStartStartsAndNoCoinScreenComes)
{
    host_freeplay = 1;
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    fd_frames(3);
    fd_frame_io(0, 0, 1, 0); // a coin counts for nothing
    fd_frame();
    EXPECT_EQ(nla_credits(), 0);
    EXPECT_EQ(sys_work.mode, 1);
    fd_frame(0, 0x8000);
    EXPECT_EQ(sys_work.task, 2);
    EXPECT_EQ(sys_work.players, 2);
    EXPECT_EQ(book.play_total, 1u);
    host_freeplay = 0;
}

TEST_F(ArcadeBoot, TheTestSwitchStopsTheAttractOrAGameForTheBoardsTestMenu)
{
    for (const bool in_game : {false, true}) {
        SCOPED_TRACE(in_game ? "in a game" : "in the attract");
        fd_restart();
        boot();
        ASSERT_TRUE(to_attract(500, 0x0200));
        if (in_game) {
            fd_frame_io(0, 0, 1, 0);
            fd_frames(3);
            fd_frame(0x8000);
            fd_frames(5);
            ASSERT_EQ(sys_work.task, 2);
        }
        testing::internal::CaptureStderr();
        fd_frame_io(0, 0, 0, 1);
        fd_frames(10);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(sys_work.task, 3);
        EXPECT_EQ(sys_work.phase, 0x80u);
        // The request reaches the board once; the task then waits for the restart.
        const size_t at = log.find("the game asked for the board's test menu");
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find("the game asked for the board's test menu", at + 1), std::string::npos);
    }
}

struct ArcadeSets : ArcadeSuite {
    static void SetUpTestSuite() {}
    // Boots a set made with these options; the log of its first frames.
    std::string boot_set(const RomsetOptions& o, int frames)
    {
        make_set(o);
        testing::internal::CaptureStderr();
        boot();
        fd_frames(frames, 0x0200);
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(ArcadeSets, ASetsOwnTableIsFoundInItsProgramAndADecoyIsRefused)
{
    RomsetOptions o;
    o.identity = false;
    o.table_at = 0x2001; // an odd place among the program's data
    o.decoy_at = 0x4002;
    const std::string log = boot_set(o, 20);
    EXPECT_NE(log.find("cartridge: its file table is at 002001 of the program ROM"),
              std::string::npos)
        << log;
    ASSERT_NE(vazir_cart_file_table(), nullptr);
    EXPECT_EQ(memcmp(vazir_cart_file_table(), romset_table_bytes().data(), 8 * 834), 0);
    EXPECT_TRUE(to_attract());
}

TEST_F(ArcadeSets, ASetWithTwoTablesOrNoneStopsOnAnErrorScreen)
{
    struct Case {
        const char* what;
        bool two;
        const char* logged;
    };
    const Case cases[] = {
        {"no table and no identity", false,
         "arcade: no file table of this program found in this ROM set"},
        {"two tables", true, "cartridge: 2 places of the program ROM look like its file table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fd_restart();
        RomsetOptions o;
        o.identity = false;
        if (c.two) o.table_at = 0x2001, o.raw[0x5000] = romset_table_bytes();
        const std::string log = boot_set(o, 400);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_NE(log.find("arcade: no file table of this program found in this ROM set"),
                  std::string::npos);
        EXPECT_EQ(sys_work.task, 0); // never past the power-on
        EXPECT_EQ(sys_work.phase, 0u);
        EXPECT_EQ(host_exit_code(), 1); // the run ends as one that stopped on an error
        host_set_exit_code(0);
    }
}

TEST_F(ArcadeSets, AResidentRowThatDoesNotFitItsPlaceStopsOnAnErrorScreen)
{
    RomsetOptions o;
    o.identity = false;
    o.table_at = 0x2000;
    o.planted_rows[807] = {romset_row_rom(807), 0x18000}; // its place holds 0x17000
    const std::string log = boot_set(o, 400);
    EXPECT_NE(log.find("arcade: file 807 of the file table (18000 bytes at"), std::string::npos)
        << log;
    EXPECT_NE(log.find("does not fit its place"), std::string::npos);
    EXPECT_EQ(sys_work.phase, 0u);
    EXPECT_EQ(host_exit_code(), 1);
    host_set_exit_code(0);
}

TEST_F(ArcadeBoot, TheBoardsRegionPicksThePowerOnTexts)
{
    // board region -> the title's colour (its style's first corner): Japan white, USA red,
    // Europe blue, Asia yellow; every other region Japan's.
    const std::pair<u32, u32> cases[] = {{0, 0xFFFFFFFF}, {1, 0xFFFF0000}, {2, 0xFF0000FF},
                                         {3, 0xFFFFFF00}, {5, 0xFFFFFFFF}, {9, 0xFFFFFFFF}};
    for (const auto& [region, colour] : cases) {
        SCOPED_TRACE(region);
        fd_restart();
        nlaGetSystemFlag()[0] = region;
        boot();
        u32 seen = 0;
        fd_frames(4, 0, 0, [&](const RdFrame& f) {
            if (screen_of(f) == TITLE) seen = f.lists[2].tris[0].v[0].base;
        });
        EXPECT_EQ(seen, colour);
    }
}

// The system record as the game's own start-up leaves it, from the operator's settings and
// the board's system flags (region, attract sound, display type in words 0, 1 and 3).
TEST_F(ArcadeBoot, TheSystemRecordIsFilledFromTheSettingsAndTheBoardsFlags)
{
    struct Want {
        u8 region, cbl_ok, stereo, demo_sound, rule_a, voice_alt, difficulty, rule_c, damage_level,
            vms_mode, vm_write, speed_rule, entry_flag, play_flag;
    };
    struct Case {
        const char* what;
        u32 flags[4];
        std::function<void(SysSetRecord&)> change;
        Want want;
    };
    const Case cases[] = {
        {"the USA's defaults",
         {1, 1, 0, 1},
         [](SysSetRecord&) {},
         {1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"every setting away from its default, attract sound off, display type 0",
         {0, 0, 0, 0},
         [](SysSetRecord& s) {
             s.sound_mode = 0, s.demo_sound_half = 1, s.continue_on = 0, s.voice_type = 1;
             s.difficulty = 7, s.damage_level = 3, s.timer_speed = 2, s.vms_mode = 2;
             s.vm_write = 1, s.game_speed = 2, s.event = 1, s.join_in = 1;
         },
         {0, 0, 0, 0, 0, 1, 7, 2, 3, 2, 1, 2, 1, 1}},
        {"attract sound at half volume, display type 2",
         {2, 1, 0, 2},
         [](SysSetRecord& s) { s.demo_sound_half = 1; },
         {2, 0, 1, 2, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0}},
        {"attract sound on without half volume, Asia",
         {3, 7, 0, 1},
         [](SysSetRecord&) {},
         {3, 1, 1, 1, 1, 0, 3, 1, 1, 0, 0, 0, 0, 0}},
        {"region 5 keeps its own byte",
         {5, 1, 0, 1},
         [](SysSetRecord&) {},
         {5, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fd_restart();
        memcpy(nlaGetSystemFlag(), c.flags, sizeof c.flags);
        SysSetRecord s = sys_set_tbl[c.flags[0] < SYS_SET_ROWS ? c.flags[0] : 0];
        c.change(s);
        write_file("eeprom.bin", std::string(reinterpret_cast<const char*>(&s), sizeof s));
        testing::internal::CaptureStderr();
        boot();
        fd_frames(6, 0x0200); // the power-on screens skipped: the game's start-up has run
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(sys_work.phase, 0x20u);
        const SysWork& w = sys_work;
        const Want got = {w.region,    w.cbl_ok,     w.stereo,     w.demo_sound,   w.rule_a,
                          w.voice_alt, w.difficulty, w.rule_c,     w.damage_level, w.vms_mode,
                          w.vm_write,  w.speed_rule, w.entry_flag, w.play_flag};
        EXPECT_EQ(memcmp(&got, &c.want, sizeof got), 0)
            << "region " << +got.region << " cbl " << +got.cbl_ok << " stereo " << +got.stereo
            << " demo sound " << +got.demo_sound << " continue " << +got.rule_a << " voice "
            << +got.voice_alt << " difficulty " << +got.difficulty << " timer " << +got.rule_c
            << " damage " << +got.damage_level << " card " << +got.vms_mode << "/" << +got.vm_write
            << " speed " << +got.speed_rule << " event " << +got.entry_flag << " no challenger "
            << +got.play_flag;
        // The first half cleared: the vertical blank's count starts again from it.
        EXPECT_EQ(w.vbl_cnt, 0u);
        EXPECT_EQ(w.task, 0);
        EXPECT_EQ(w.round_time, 2);
        EXPECT_EQ(w.open_lv, 0);
        EXPECT_EQ(w.dbg_sw, 0);
        EXPECT_EQ(w.demo_mark, 0);
        // No points yet: the characters open from the start, and none of the later ones.
        EXPECT_EQ(w.unlock[0], 0xC0FCFAFFu);
        EXPECT_EQ(w.unlock[1], 0x01803300u);
        EXPECT_EQ(w.unlock[2], 0u);
        EXPECT_EQ(w.unlock[3], 0u);
        EXPECT_EQ(task_wait, 3);
    }
}

// A start with a credit: the game's first frame sets up its records, its second the select;
// the end of a game goes back to the attract, whose first screen is then the ranking.
TEST_F(ArcadeBoot, AGameStartsWithItsRecordsSetAndItsEndLeadsToTheRanking)
{
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    fd_frame_io(0, 0, 1, 0);
    fd_frames(3);
    fd_frame(0x8000);
    ASSERT_EQ(sys_work.task, 2);
    int f = 0;
    while (f < 5 && sys_work.mode == 0) fd_frame(), ++f;
    ASSERT_EQ(sys_work.mode, 1);
    ASSERT_EQ(sys_work.step, 0); // the game's set-up, not yet its start
    EXPECT_EQ(sys_work.game_on, 1);
    EXPECT_EQ(sys_work.sel_sides, 1); // the side that started
    EXPECT_EQ(sys_work.cpu_level, sys_work.difficulty);
    EXPECT_EQ(sys_work.menu_no, 6);
    EXPECT_EQ(sys_work.hud_row, 3);
    EXPECT_EQ(sys_work.demo_flag, 0);
    EXPECT_EQ(sys_work.entry_kind, 0);
    for (int i = 0; i < PL_MAX; ++i) {
        SCOPED_TRACE(i);
        const PlayerWork& p = pl_work[i];
        EXPECT_EQ(p.be_flag, 1);
        EXPECT_EQ(p.disp_on, 0);
        EXPECT_EQ(p.slot, i);
        EXPECT_EQ(p.member, i / 2);
        EXPECT_EQ(p.team_pos, i / 2);
        EXPECT_EQ(p.entry_st, 2);
    }
    EXPECT_EQ(sys_work.game_frame, 0); // cleared by the set-up after its count
    fd_frame();
    EXPECT_EQ(sys_work.step, 1); // the select next
    fd_frames(10);
    EXPECT_EQ(sys_work.game_frame, 11); // one a frame of the game task
    // The game's last step: the task state back to the attract's start, the counters kept.
    u8* const w = reinterpret_cast<u8*>(&sys_work);
    memset(w + 4, 0x5A, 12);
    const u32 vbl = sys_work.vbl_cnt;
    sys_work.step = 6;
    sys_work.sub_step = 3;
    fd_frame();
    EXPECT_EQ(sys_work.phase, 0x40u);
    EXPECT_EQ(sys_work.task, 1);
    EXPECT_EQ(sys_work.mode, 0);
    EXPECT_EQ(sys_work.step, 0);
    EXPECT_EQ(sys_work.sub_step, 0);
    for (int b = 4; b < 16; ++b) EXPECT_EQ(w[b], 0) << b;
    EXPECT_EQ(sys_work.vbl_cnt, vbl + 1);
    fd_frame();
    EXPECT_EQ(sys_work.task, 1);
    EXPECT_EQ(sys_work.mode, 6); // the ranking
}

// The loads step after the frame's task: a load the attract starts (its demo fight's, while
// the title runs) takes its first step in the frame that starts it.
TEST_F(ArcadeBoot, ALoadTakesItsFirstStepInTheFrameThatStartsIt)
{
    boot();
    ASSERT_TRUE(to_attract(500, 0x0200));
    int f = 0;
    while (f < 3000 && !ld_ctrl.active) fd_frame(), ++f;
    ASSERT_EQ(ld_ctrl.active, 1) << "no load in the attract";
    EXPECT_EQ(load_log[LOG_FRAMES], 1u);
    EXPECT_GT(load_total, 0u);
}

// The power-on reads of screen 14's data: rows 825 and 826 while the system record's region
// byte is 0, 829 and 830 when the opening level has set it to the country first.
TEST_F(ArcadeSets, ScreenFourteensRowsFollowTheRegionByteAtPowerOn)
{
    std::vector<u8> r825, r829;
    std::string err;
    ASSERT_TRUE(romset_row(825, {}, &r825, &err)) << err;
    ASSERT_TRUE(romset_row(829, {}, &r829, &err)) << err;
    RomsetOptions o;
    r829.back() ^= 0xFF; // told apart
    o.contents[829] = r829;
    make_set(o);
    struct Case {
        const char* what;
        u32 region;
        u8 open_lv;
        bool second;
    };
    const Case cases[] = {
        {"USA, opening level 0", 1, 0, false},
        {"USA, opening level 1", 1, 1, true},
        {"Japan, opening level 1", 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fd_restart();
        nlaGetSystemFlag()[0] = c.region;
        SysSetRecord s = sys_set_tbl[c.region];
        s.open_lv = c.open_lv;
        write_file("eeprom.bin", std::string(reinterpret_cast<const char*>(&s), sizeof s));
        testing::internal::CaptureStderr();
        boot();
        fd_frames(6, 0x0200);
        const std::string log = testing::internal::GetCapturedStderr();
        ASSERT_EQ(sys_work.phase, 0x20u) << log;
        const std::vector<u8>& want = c.second ? r829 : r825;
        const u8* place = reinterpret_cast<const u8*>(static_cast<uintptr_t>(0x0D720000));
        EXPECT_EQ(memcmp(place + 0x24, want.data() + 0x24, want.size() - 0x24), 0);
    }
}
