/* The console-library calls the arcade build carries as its own stubs: those of the calls
   that change nothing on the PC, and the card, pad and system calls that the board offers
   the arcade build none of. The latter are declared in the build's namespace, so that its
   code calls them ahead of the home console's services of the same names; a build check
   keeps any arcade object from calling those. Each stub reports its name to the host and
   gives 0 (or no record). */
#pragma once
#include "dc/dc_shinobi.h"
#include "dc/dc_vmu.h"
#include "game/nl_stub.h"

namespace GAME_NS {
/* the memory card */
s32 buInit(s32 capacity, u32 drive_mask, void* work, BuInitFn init);
s32 buExit();
s32 buSetCompleteCallback(BuCompleteFn fn);
s32 buMountDisk(s32 drive, void* work, u32 work_size);
s32 buUnmount(s32 drive);
s32 buLoadFile(s32 drive, const char* name, void* buffer, s32 blocks);
s32 buLoadFileEx(s32 drive, const char* name, void* buffer, s32 first, s32 blocks);
s32 buSaveFile(s32 drive, const char* name, const void* data, s32 blocks, const BuTime* time,
               u32 flags);
s32 buSaveExecFile(s32 drive, const char* name, const void* data, s32 blocks, const BuTime* time,
                   u32 flags);
s32 buRewriteExecFile(s32 drive, const char* name, const void* data, s32 first, s32 blocks);
s32 buDefragDisk(s32 drive, void* work);
s32 buIsExistFile(s32 drive, const char* name);
s32 buFindExecFile(s32 drive, char* name);
s32 buGetFileInfo(s32 drive, const char* name, BuFileInfo* info);
s32 buGetFileSize(s32 drive, const char* name);
s32 buGetDiskFree(s32 drive, s32 kind);
s32 buMakeBackupFileImage(void* image, const BuFileImageDesc* desc);
s32 buAnalyzeBackupFileImage(BuFileImageDesc* desc, const void* image);
/* the peripherals */
s32 pdInitPeripheral(s32 logic, void* recv, void* send);
s32 pdExecPeripheralServer();
const PdPeripheral* pdGetPeripheral(u32 port);
const PdPeripheralInfo* pdGetPeripheralInfo(u32 port);
s32 pdVibMxIsReady(u32 port);
s32 pdVibMxStart(u32 port, const void* cond);
s32 pdVibMxStop(u32 port);
s32 pdLcdGetDirection(u32 port);
s32 pdVmsLcdIsReady(u32 port);
s32 pdVmsLcdWrite(u32 port, const void* bitmap, u32 flip);
/* the system: hardware set-up and the general timer */
s32 syHwInit_VAZIR();
s32 syHwInit2();
s32 syTmrGenSetClock(s32 rate);
s32 syTmrGenStart();
u32 syTmrGenGetCount();
s32 syTmrGenSetCount(u32 count);
/* the board and the graphics library */
s32 nlaJAMMAAcknowError();
s32 nlSysSetTimeOutCount(s32 count, s32 mode);
s32 nlPrintf(const char* fmt, ...);
} /* namespace GAME_NS */
