/* The arcade build's stubs of the card, pad and system calls the board offers it none of. */
#include "game/lib_stub.h"

namespace GAME_NS {
// Defines, from one macro, every function body here: it passes the function's own name, turned
// into text by #name, to host_stub and returns 0, which becomes a null pointer for the two calls
// that return a record. The parameters stay unnamed because no argument is read, so buffers, info
// records and callbacks passed in are left untouched and uncalled. VBlankInIrq reaches
// pdExecPeripheralServer on each vertical blank without a cartridge read running, so host_stub
// must bear being called repeatedly from that handler.
#define STUB(type, name, ...)                                                                      \
    type name(__VA_ARGS__)                                                                         \
    {                                                                                              \
        host_stub(#name);                                                                          \
        return 0;                                                                                  \
    }

// Each parameter list must match its declaration in lib_stub.h: a differing one would define a
// separate overload and leave the declared function without a body at link time. An entry with no
// types, such as buExit, expands to an empty list.
STUB(s32, buInit, s32, u32, void*, BuInitFn)
STUB(s32, buExit)
STUB(s32, buSetCompleteCallback, BuCompleteFn)
STUB(s32, buMountDisk, s32, void*, u32)
STUB(s32, buUnmount, s32)
STUB(s32, buLoadFile, s32, const char*, void*, s32)
STUB(s32, buLoadFileEx, s32, const char*, void*, s32, s32)
STUB(s32, buSaveFile, s32, const char*, const void*, s32, const BuTime*, u32)
STUB(s32, buSaveExecFile, s32, const char*, const void*, s32, const BuTime*, u32)
STUB(s32, buRewriteExecFile, s32, const char*, const void*, s32, s32)
STUB(s32, buDefragDisk, s32, void*)
STUB(s32, buIsExistFile, s32, const char*)
STUB(s32, buFindExecFile, s32, char*)
STUB(s32, buGetFileInfo, s32, const char*, BuFileInfo*)
STUB(s32, buGetFileSize, s32, const char*)
STUB(s32, buGetDiskFree, s32, s32)
STUB(s32, buMakeBackupFileImage, void*, const BuFileImageDesc*)
STUB(s32, buAnalyzeBackupFileImage, BuFileImageDesc*, const void*)
STUB(s32, pdInitPeripheral, s32, void*, void*)
STUB(s32, pdExecPeripheralServer)
STUB(const PdPeripheral*, pdGetPeripheral, u32)
STUB(const PdPeripheralInfo*, pdGetPeripheralInfo, u32)
STUB(s32, pdVibMxIsReady, u32)
STUB(s32, pdVibMxStart, u32, const void*)
STUB(s32, pdVibMxStop, u32)
STUB(s32, pdLcdGetDirection, u32)
STUB(s32, pdVmsLcdIsReady, u32)
STUB(s32, pdVmsLcdWrite, u32, const void*, u32)
STUB(s32, syHwInit_VAZIR)
STUB(s32, syHwInit2)
STUB(s32, syTmrGenSetClock, s32)
STUB(s32, syTmrGenStart)
STUB(u32, syTmrGenGetCount)
STUB(s32, syTmrGenSetCount, u32)
STUB(s32, nlaJAMMAAcknowError)
STUB(s32, nlSysSetTimeOutCount, s32, s32)
STUB(s32, nlPrintf, const char*, ...)
} /* namespace GAME_NS */
