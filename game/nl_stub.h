/* The console library's calls that have no effect on what the PC draws (vertex buffers,
   latency, CPU metrics, debug print, modifier volumes): each build carries its own stub for
   each, which reports its name to the host and gives 0. */
#pragma once
#include "game/game.h"

namespace GAME_NS {
s32 nlCreateVertexBuffer(s32 list, s32 a, s32 b, s32 c);
s32 nlInitDrawModel(void* work, void* buf);
s32 nlInitPrint();
s32 nlLightInit();
s32 nlLocate(s32 x, s32 y);
s32 nlObjPutMvClosedVolumeUseViewMatrix(void* model);
s32 nlObjPutMvInit(s32 n);
s32 nlObjPutMvSetIntensity(s32 n);
s32 nlObjPutMvSetMode(s32 mode);
s32 nlPrintColor(u32 argb);
s32 nlPrnIndentOn();
s32 nlPuts(const char* text);
s32 nlSetBorderColor(u32 c);
s32 nlSetFontSize(s32 w, s32 h);
s32 nlSysCreatePunchBuffer(s32 size);
s32 nlSysMetricsCpuPowerGet();
s32 nlSysMetricsCpuPowerStart();
s32 nlSysMetricsInit();
s32 nlSysSetAutoSortMode(s32 mode);
s32 nlSysSetDirectListTypeLatency2V(s32 type);
s32 nlSysSetTextureSize(s32 size);
s32 nlSysSetVertexBufferBaseAddress(u32 adrs);
s32 nlSysUseLatency2V();
} /* namespace GAME_NS */
