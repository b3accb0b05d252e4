// The home console's system calls (start-up, clock, general timer, sound mode, Shift-JIS),
// its controllers fed from the host's input record, and the calls of hardware the PC lacks.
#pragma once
#include "platform/cptr.h"
#include "platform/types.h"
#include <ctime>

struct PdPeripheralInfo { // 32 bytes
    /*0x00*/ u32 type;    // 1: a standard controller; 0: nothing connected
    /*0x04*/ u32 rest[7];
};
static_assert(sizeof(PdPeripheralInfo) == 32);

struct PdPeripheral { // 52 bytes
    /*0x00*/ u32 id;
    /*0x04*/ u32 support;
    /*0x08*/ u32 on;      // buttons held
    /*0x0C*/ u32 off;     // ~on
    /*0x10*/ u32 press;   // went down this frame
    /*0x14*/ u32 release; // went up this frame
    /*0x18*/ u16 r;       // triggers
    /*0x1A*/ u16 l;
    /*0x1C*/ s16 x1, y1, x2, y2;
    /*0x24*/ Cptr<const char> name;
    /*0x28*/ Cptr<void> extension;
    /*0x2C*/ u32 old; // last frame's on
    /*0x30*/ Cptr<const PdPeripheralInfo> info;
};
static_assert(sizeof(PdPeripheral) == 52);

struct SyRtcDate { // 10 bytes
    /*0x00*/ u16 year;
    /*0x02*/ u8 month; // 1-12
    /*0x03*/ u8 day;
    /*0x04*/ u8 hour;
    /*0x05*/ u8 minute;
    /*0x06*/ u8 second;
    /*0x07*/ u8 weekday; // 0 Sunday
    /*0x08*/ u8 zero;
    /*0x09*/ u8 pad;
};
static_assert(sizeof(SyRtcDate) == 10);

// Controller bits of one input-record word.
u32 pd_map_buttons(u32 input);
// Back to the start state (restart).
void dc_sys_reset();

extern "C" {
void syHwInit();
void syHwInit2();
void syHwFinish();
void syMallocInit(void* heap, u32 size);
void syMallocFinish();
void syStartGlobalConstructor();
void syStartGlobalDestructor();
[[noreturn]] void syBtExit();
// The status the program ends with at the next syBtExit: 0 a normal end, else a failure.
void syBtSetExitStatus(s32 status);
u16 syBtFntSjis2Jis(u16 code);
s32 syCblCheck();
s32 syCfgInit(void* work);
s32 syCfgExit();
s32 syCfgGetIndividualID(u8* out);
s32 syCfgGetSoundMode(s32* mode);
s32 syCfgSetSoundMode(s32 mode);
s32 syRtcInit();
s32 syRtcGetDate(SyRtcDate* out);
void syTmrGenSetClock(s32 rate);
void syTmrGenStart();
void syTmrGenSetCount(u32 count);
u32 syTmrGenGetCount();

void pdInitPeripheral(s32 logic, void* recv, void* send);
void pdExitPeripheral();
void pdExecPeripheralServer();
const PdPeripheral* pdGetPeripheral(u32 port);
const PdPeripheralInfo* pdGetPeripheralInfo(u32 port);
s32 pdVibMxIsReady(u32 port);
s32 pdVibMxStart(u32 port, const void* cond);
s32 pdVibMxStop(u32 port);
s32 pdVmsLcdIsReady(u32 port);
s32 pdVmsLcdWrite(u32 port, const void* bitmap, u32 flip);
s32 pdLcdGetDirection(u32 port);
void pdKbdInit();
void pdKbdExit();
void* pdKbdGetData();
void mdmClose();
void mdmFinish();
s32 ntInfIsNetworkInfo();
}
