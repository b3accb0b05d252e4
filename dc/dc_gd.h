// The disc file system over a folder of the disc's files, read in 2048-byte sectors.
#pragma once
#include "platform/types.h"

constexpr int GD_HANDLES = 16;
constexpr s32 GD_SECTOR = 2048;

struct GdHandle;
typedef GdHandle* GDFS;

void gd_set_root(const char* folder);
// Tests: the next read request's gdFsGetStat answers 0 (no progress) for polls polls before
// its real status, as a slow drive would.
void gd_test_stall(int polls);
// Back to the start state (restart).
void gd_reset();

extern "C" {
s32 gdFsInit(u32 max_open, void* work, u32 max_dirent, void* dirbuf);
void gdFsFinish();
GDFS gdFsOpen(const char* name, const void* dir);
void gdFsClose(GDFS gdfs);
s32 gdFsGetFileSize(GDFS gdfs, s32* size);
s32 gdFsRead(GDFS gdfs, s32 sectors, void* buffer);
s32 gdFsReqRd32(GDFS gdfs, s32 sectors, void* buffer);
s32 gdFsSeek(GDFS gdfs, s32 sectors, s32 origin);
s32 gdFsGetStat(GDFS gdfs);
GDFS gdFsGetSysHn();
s32 gdFsGetDrvStat();
s32 gdFsReqDrvStat();
void gdFsEntryErrFuncAll(void* fn, void* obj);
}
