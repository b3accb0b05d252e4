// The home console's system calls and controllers.
#include "board/board.h"
#include "dc/dc_shinobi.h"
#include "graphics/nl_sys.h"
#include "host/restart.h"
#include "platform/clock.h"
#include "platform/frame.h"
#include "tests/support/test_util.h"
#include "vazir/nl_am.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks the console-side calls a game makes: character conversion, controller records, settings,
// clock, timer and exit. The controller tests write button bits to the shared host input, run the
// peripheral server, then read the records. The direct calls need no running game, while the timer
// and exit tests start a tiny game on the board and advance it with vazir_run_frame. Board, system
// and input state outlive a single test, so tests that depend on them reset them first.
TEST(Sjis, ConvertsToJis)
{
    // Pairs taken from Python's shift_jis and euc_jp codecs.
    const u16 cases[][2] = {
        {0x8140, 0x2121}, {0x82A0, 0x2422}, {0x8341, 0x2522}, {0x8ABF, 0x3441}, {0x8E9A, 0x3B7A},
        {0x955C, 0x493D}, {0x815B, 0x213C}, {0x8260, 0x2341}, {0x824F, 0x2330}, {0x8158, 0x2139},
        {0x8393, 0x2573}, {0xE040, 0x5F21}, {0x889F, 0x3021}, {0x8180, 0x2160},
    };
    for (const auto& c : cases) EXPECT_EQ(syBtFntSjis2Jis(c[0]), c[1]) << std::hex << c[0];
}

namespace {
// Starts each controller test with no buttons held and clears the input again afterwards, so a
// held button can't leak into a later test.
struct Pads : ::testing::Test {
    void SetUp() override
    {
        dc_sys_reset();
        *host_input() = HostInput{};
        pdInitPeripheral(0, nullptr, nullptr);
    }
    void TearDown() override { *host_input() = HostInput{}; }
};
} // namespace

TEST_F(Pads, ButtonMap)
{
    // Host bit on the left, console bit on the right. 0x4000 has no counterpart and must map to 0.
    const u32 cases[][2] = {
        {0x2000, 0x0010}, {0x1000, 0x0020}, {0x0800, 0x0040},  {0x0400, 0x0080},
        {0x8000, 0x0008}, {0x0200, 0x0400}, {0x0100, 0x0200},  {0x0080, 0x20000},
        {0x0040, 0x0004}, {0x0020, 0x0002}, {0x0010, 0x10000}, {0x4000, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pd_map_buttons(c[0]), c[1]) << std::hex << c[0];
}

TEST_F(Pads, RecordsFollowTheInputRecord)
{
    // Both pointers are fetched once and reread after each server call, so the records must be
    // updated in place.
    const PdPeripheral* a = pdGetPeripheral(0);
    const PdPeripheral* b = pdGetPeripheral(6);
    EXPECT_EQ(pdGetPeripheralInfo(0)->type, 1u);
    EXPECT_EQ(pdGetPeripheralInfo(6)->type, 1u);
    EXPECT_EQ(pdGetPeripheralInfo(12)->type, 0u);
    EXPECT_EQ(pdGetPeripheralInfo(18)->type, 0u);

    host_input()->buttons[0] = 0x0010 | 0x2000; // button 6 and up
    host_input()->buttons[1] = 0x0080;          // button 3
    pdExecPeripheralServer();
    // 0x0010 maps to 0x10000 and 0x2000 to 0x0010, giving 0x10010. The 0x10000 bit also drives r
    // to 255, as 0x20000 does l.
    EXPECT_EQ(a->on, 0x10010u);
    EXPECT_EQ(a->off, ~0x10010u);
    EXPECT_EQ(a->press, 0x10010u);
    EXPECT_EQ(a->r, 255);
    EXPECT_EQ(a->l, 0);
    EXPECT_EQ(b->on, 0x20000u);
    EXPECT_EQ(b->l, 255);

    host_input()->buttons[0] = 0x2000;
    pdExecPeripheralServer();
    EXPECT_EQ(a->press, 0u);
    EXPECT_EQ(a->release, 0x10000u);
    // After the call, old holds the current buttons, not the previous 0x10010.
    EXPECT_EQ(a->old, 0x10u);
    EXPECT_EQ(a->r, 0);
    // Ports C and D never see anything.
    EXPECT_EQ(pdGetPeripheral(12)->on, 0u);
}

TEST_F(Pads, InvalidPortsGiveTheEmptyRecord)
{
    // Valid ports here are 0, 6, 12 and 18, so these values fall between them or past the end. The
    // result is still a readable record, not null.
    for (u32 port : {1u, 3u, 24u, 0xFFFFFFFFu}) {
        const PdPeripheral* p = pdGetPeripheral(port);
        EXPECT_EQ(p->off, 0xFFFFFFFFu);
        EXPECT_EQ(p->on, 0u);
        EXPECT_EQ(p->info->type, 0u);
        EXPECT_EQ(pdGetPeripheralInfo(port)->type, 0u);
    }
}

TEST(SysCalls, AnswersOfAbsentHardwareAndSettings)
{
    dc_sys_reset();
    EXPECT_EQ(pdVibMxIsReady(0), 0);
    EXPECT_EQ(pdVibMxStart(0, nullptr), 0);
    EXPECT_EQ(pdVibMxStop(0), 0);
    EXPECT_EQ(pdVmsLcdIsReady(0), 0);
    EXPECT_EQ(pdVmsLcdWrite(0, nullptr, 0), 0);
    EXPECT_EQ(pdLcdGetDirection(0), 0);
    EXPECT_EQ(pdKbdGetData(), nullptr);
    EXPECT_EQ(ntInfIsNetworkInfo(), -3);
    EXPECT_EQ(syCblCheck(), 1);
    EXPECT_EQ(syCfgInit(nullptr), 1);
    EXPECT_EQ(syRtcInit(), 1);

    u8 id[8];
    // The non-zero fill proves that the call itself wrote the six zeros.
    memset(id, 0xAA, sizeof id);
    EXPECT_EQ(syCfgGetIndividualID(id), 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(id[i], 0);

    s32 mode = -1;
    syCfgGetSoundMode(&mode);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(syCfgSetSoundMode(1), 1);
    syCfgGetSoundMode(&mode);
    EXPECT_EQ(mode, 1);
    // A reset must bring back mode 0 after the change to 1.
    dc_sys_reset();
    syCfgGetSoundMode(&mode);
    EXPECT_EQ(mode, 0);
}

TEST(SysCalls, ClockFromTheHost)
{
    SyRtcDate d;
    memset(&d, 0xAA, sizeof d);
    EXPECT_EQ(syRtcGetDate(&d), 1);
    std::tm t{};
    host_clock(&t);
    // tm_year counts from 1900, whereas the console's date holds the full year.
    EXPECT_EQ(d.year, t.tm_year + 1900);
    EXPECT_GE(d.month, 1);
    EXPECT_LE(d.month, 12);
    EXPECT_LE(d.weekday, 6);
    EXPECT_EQ(d.zero, 0);
}

namespace {
// Never returns: it gives up control once per frame until the host stops the board.
void timer_game()
{
    syTmrGenStart();
    for (;;) nlWaitVSync();
}
void exit_game()
{
    syBtExit();
}
GameProgram program_of(void (*fn)())
{
    // The entry is stored in 32 bits, so the function's address must fit in them.
    return {static_cast<u32>(reinterpret_cast<uintptr_t>(fn)), 0, 0, 0, 0, 0};
}
} // namespace

TEST(SysCalls, GeneralTimerCounts48828Per60Frames)
{
    test_map_ram();
    board_reset();
    dc_sys_reset();
    GameProgram p = program_of(timer_game);
    board_start(&p);
    vazir_run_frame(); // the game starts the timer at frame 1
    for (int i = 0; i < 60; ++i) vazir_run_frame();
    EXPECT_EQ(syTmrGenGetCount(), 48828u);
    for (int i = 0; i < 30; ++i) vazir_run_frame();
    // Multiplying before dividing keeps this exact: 90 * 48828 / 60 = 73242.
    EXPECT_EQ(syTmrGenGetCount(), 90u * 48828 / 60);
    // Setting the count restarts it from 0, whatever value is passed.
    syTmrGenSetCount(12345);
    EXPECT_EQ(syTmrGenGetCount(), 0u);
    host_stop_board();
    board_reset();
}

TEST(SysCalls, ExitAsksTheHostToQuit)
{
    test_map_ram();
    board_reset();
    GameProgram p = program_of(exit_game);
    board_start(&p);
    // The counter is global, so only its increase is checked.
    u32 before = g_test_quit_requests;
    testing::internal::CaptureStderr();
    vazir_run_frame();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_test_quit_requests, before + 1);
    EXPECT_NE(log.find("the game went back to the console's menu"), std::string::npos);
    host_stop_board();
    board_reset();
}
