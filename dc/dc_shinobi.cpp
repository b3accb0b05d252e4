// The home console's system calls, controllers and absent hardware. The controllers of
// ports A and B follow the host's input record; ports C and D stay empty. Nothing here
// keeps anything between runs: the sound mode lives in memory only.
#include "dc/dc_shinobi.h"
#include "board/board.h"
#include "platform/clock.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "platform/log.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int PORTS = 4;
// Scales the host's frame number into timer counts: 60 frames read as 48828, a single one as 813
// after rounding down.
constexpr u32 TIMER_COUNTS = 48828; // general-timer counts per 60 frames

struct ButtonMap {
    u32 input;
    u32 pad;
};
constexpr ButtonMap BUTTON_MAP[] = {
    {0x2000, 0x0010},  // up
    {0x1000, 0x0020},  // down
    {0x0800, 0x0040},  // left
    {0x0400, 0x0080},  // right
    {0x8000, 0x0008},  // start
    {0x0200, 0x0400},  // button 1
    {0x0100, 0x0200},  // button 2
    {0x0080, 0x20000}, // button 3: left trigger
    {0x0040, 0x0004},  // button 4
    {0x0020, 0x0002},  // button 5
    {0x0010, 0x10000}, // button 6: right trigger
};
// These two bits must match the trigger rows of BUTTON_MAP, since pdExecPeripheralServer derives
// the analog values from them.
constexpr u32 PAD_RIGHT_TRIGGER = 0x10000;
constexpr u32 PAD_LEFT_TRIGGER = 0x20000;

const PdPeripheralInfo s_info_pad = {1, {}};
const PdPeripheralInfo s_info_none = {};

struct State {
    PdPeripheral pads[PORTS];
    // Handed out for port numbers that match none of the four pads.
    PdPeripheral empty;
    s32 sound_mode;
    // Host frame at which the timer last restarted; elapsed counts are worked out from it on
    // demand.
    u32 timer_start;
};
State s_state;

void clear_pads()
{
    for (int i = 0; i < PORTS; ++i) {
        s_state.pads[i] = PdPeripheral{};
        s_state.pads[i].info = i < 2 ? &s_info_pad : &s_info_none;
    }
    s_state.empty = PdPeripheral{};
    // No button held means each bit of off is set, as off is the complement of on.
    s_state.empty.off = 0xFFFFFFFFu;
    s_state.empty.info = &s_info_none;
}

struct Init {
    Init() { clear_pads(); }
};
// Fills the pads during static initialisation, so a read before any init call already finds valid
// info pointers.
const Init s_init;

} // namespace

void dc_sys_reset()
{
    s_state = State{};
    // Must follow the wipe above, which also drops the info pointers and the empty record's off
    // bits.
    clear_pads();
}

// Input bits without a table row are dropped. For example 0x8200, start with button 1, gives
// 0x0008 | 0x0400 = 0x0408.
u32 pd_map_buttons(u32 input)
{
    u32 on = 0;
    for (const ButtonMap& m : BUTTON_MAP)
        if (input & m.input) on |= m.pad;
    return on;
}

void syHwInit() {}
void syHwInit2() {}
void syHwFinish() {}
void syMallocInit(void*, u32) {}
void syMallocFinish() {}
void syStartGlobalConstructor() {}
void syStartGlobalDestructor() {}

void syBtSetExitStatus(s32 status)
{
    // Any nonzero status becomes 1; syBtExit reads it back to choose its log line, so set it
    // first.
    host_set_exit_code(status ? 1 : 0);
}

void syBtExit()
{
    if (host_exit_code())
        host_log("the game stopped on an error");
    else
        host_log("the game went back to the console's menu");
    host_request_quit();
    // The host ends its loop before it resumes the game again.
    for (;;) board_vsync();
}

// Converts a two-byte Shift JIS code to JIS. Each lead byte covers two JIS rows, and a trail byte
// from 0x9F up selects the second. For 0x82A0, r is 130 - 113 = 17, so the row is 36 and the cell
// 160 - 126 = 34: 0x2422.
u16 syBtFntSjis2Jis(u16 code)
{
    int h = code >> 8, l = code & 0xFF;
    // The two offsets close the gap between lead bytes 0x9F and 0xE0, which give 46 and 47.
    int r = code < 0xA000 ? h - 113 : h - 177;
    if (l >= 0x9F) return static_cast<u16>(((2 * r + 2) << 8) | (l - 126));
    // Shift JIS skips trail byte 0x7F, so later ones move down by one to keep the cells
    // contiguous.
    if (l >= 0x80) l -= 1;
    return static_cast<u16>(((2 * r + 1) << 8) | (l - 31));
}

s32 syCblCheck()
{
    return 1;
}
s32 syCfgInit(void*)
{
    return 1;
}
s32 syCfgExit()
{
    return 1;
}
s32 syRtcInit()
{
    return 1;
}

s32 syCfgGetIndividualID(u8* out)
{
    // The console's individual ID is six bytes.
    if (out) memset(out, 0, 6);
    return 1;
}

s32 syCfgGetSoundMode(s32* mode)
{
    if (mode) *mode = s_state.sound_mode;
    return 1;
}

s32 syCfgSetSoundMode(s32 mode)
{
    s_state.sound_mode = mode;
    return 1;
}

s32 syRtcGetDate(SyRtcDate* out)
{
    std::tm t{};
    host_clock(&t);
    if (out) {
        *out = SyRtcDate{};
        // std::tm counts years from 1900 and months from 0, hence the two additions.
        out->year = static_cast<u16>(t.tm_year + 1900);
        out->month = static_cast<u8>(t.tm_mon + 1);
        out->day = static_cast<u8>(t.tm_mday);
        out->hour = static_cast<u8>(t.tm_hour);
        out->minute = static_cast<u8>(t.tm_min);
        out->second = static_cast<u8>(t.tm_sec);
        out->weekday = static_cast<u8>(t.tm_wday);
    }
    return 1;
}

void syTmrGenSetClock(s32) {}

void syTmrGenStart()
{
    s_state.timer_start = host_frame();
}

void syTmrGenSetCount(u32)
{
    s_state.timer_start = host_frame();
}

u32 syTmrGenGetCount()
{
    u32 frames = host_frame() - s_state.timer_start;
    // Multiplying before dividing keeps the fraction: 60 frames give 48828, not 60 * 813 = 48780.
    return frames * TIMER_COUNTS / 60;
}

void pdInitPeripheral(s32, void*, void*)
{
    // This also forgets the previous buttons, so one held across the call is reported as a new
    // press.
    clear_pads();
}

void pdExitPeripheral() {}

void pdExecPeripheralServer()
{
    const HostInput* in = host_input();
    for (int i = 0; i < 2; ++i) {
        PdPeripheral& p = s_state.pads[i];
        u32 on = pd_map_buttons(in->buttons[i]);
        p.id = 0;
        p.support = 0;
        p.on = on;
        p.off = ~on;
        // Edges compare with the previous call, so old is updated only afterwards. With old 0x0004
        // and on 0x0006, press is 0x0002 and release 0. A second call on unchanged input clears
        // both.
        p.press = on & ~p.old;
        p.release = p.old & ~on;
        p.old = on;
        p.r = (on & PAD_RIGHT_TRIGGER) ? 255 : 0;
        p.l = (on & PAD_LEFT_TRIGGER) ? 255 : 0;
    }
}

// Port numbers go up in steps of six. The result is never null and points at live state, which the
// next pdExecPeripheralServer call changes for the first two pads.
const PdPeripheral* pdGetPeripheral(u32 port)
{
    switch (port) {
    case 0:
        return &s_state.pads[0];
    case 6:
        return &s_state.pads[1];
    case 12:
        return &s_state.pads[2];
    case 18:
        return &s_state.pads[3];
    default:
        return &s_state.empty;
    }
}

const PdPeripheralInfo* pdGetPeripheralInfo(u32 port)
{
    const PdPeripheralInfo* info = pdGetPeripheral(port)->info;
    return info ? info : &s_info_none;
}

s32 pdVibMxIsReady(u32)
{
    return 0;
}
s32 pdVibMxStart(u32, const void*)
{
    return 0;
}
s32 pdVibMxStop(u32)
{
    return 0;
}
s32 pdVmsLcdIsReady(u32)
{
    return 0;
}
s32 pdVmsLcdWrite(u32, const void*, u32)
{
    return 0;
}
s32 pdLcdGetDirection(u32)
{
    return 0;
}
void pdKbdInit() {}
void pdKbdExit() {}
void* pdKbdGetData()
{
    return nullptr;
}
void mdmClose() {}
void mdmFinish() {}
s32 ntInfIsNetworkInfo()
{
    return -3;
}
