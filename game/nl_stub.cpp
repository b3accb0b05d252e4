/* The build's own stubs of console-library calls that change nothing here. */
#include "game/nl_stub.h"

namespace GAME_NS {
// Each STUB entry turns a name and a list of parameter types into a function that hands its own
// name, as text, to host_stub and returns 0. The parameters stay unnamed because the body reads
// none of them, and an entry without types, such as nlInitPrint, gets an empty list. Types must
// match the header's declaration, or the entry defines another overload and the declared function
// stays undefined.
#define STUB(name, ...)                                                                            \
    s32 name(__VA_ARGS__)                                                                          \
    {                                                                                              \
        host_stub(#name);                                                                          \
        return 0;                                                                                  \
    }

STUB(nlCreateVertexBuffer, s32, s32, s32, s32)
STUB(nlInitDrawModel, void*, void*)
STUB(nlInitPrint)
STUB(nlLightInit)
STUB(nlLocate, s32, s32)
STUB(nlObjPutMvClosedVolumeUseViewMatrix, void*)
STUB(nlObjPutMvInit, s32)
STUB(nlObjPutMvSetIntensity, s32)
STUB(nlObjPutMvSetMode, s32)
STUB(nlPrintColor, u32)
STUB(nlPrnIndentOn)
STUB(nlPuts, const char*)
STUB(nlSetBorderColor, u32)
STUB(nlSetFontSize, s32, s32)
STUB(nlSysCreatePunchBuffer, s32)
STUB(nlSysMetricsCpuPowerGet)
STUB(nlSysMetricsCpuPowerStart)
STUB(nlSysMetricsInit)
STUB(nlSysSetAutoSortMode, s32)
STUB(nlSysSetDirectListTypeLatency2V, s32)
STUB(nlSysSetTextureSize, s32)
STUB(nlSysSetVertexBufferBaseAddress, u32)
STUB(nlSysUseLatency2V)
} /* namespace GAME_NS */
