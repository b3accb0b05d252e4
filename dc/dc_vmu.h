// The memory card in drive 0: a 128 KiB image in the card's standard file system, kept in
// "vmu_save_A1.bin" and written after every change (a change that cannot be written fails); the
// backup library's calls (`bu`...), whose completions a frame hook hands to the game; the card file
// image with its CRC-16.
#pragma once
#include "platform/cptr.h"
#include "platform/types.h"
#include <cstddef>

constexpr u32 VMU_BLOCK = 512;
constexpr u32 VMU_BLOCKS = 256;
constexpr u32 VMU_SIZE = VMU_BLOCK * VMU_BLOCKS;
constexpr u32 VMU_USER_BLOCKS = 200;
constexpr u32 VMU_DIR_ENTRIES = 208;
constexpr int VMU_QUEUE = 16;

enum : s32 {
    BU_OK = 0,
    BU_NO_CARD = -255,
    BU_NOT_FOUND = -251,
    BU_NO_ROOM = -252,
    BU_BAD_REQUEST = -256,
    BU_EXEC_EXISTS = -247,
    BU_BAD_IMAGE = -223,
    BU_BAD_CRC = -224,
    BU_WRITE_FAILED = -254, // the change could not be written to the card; it is undone
};

enum : s32 {
    BU_OP_MOUNT = 1,
    BU_OP_DEFRAG = 9,
    BU_OP_LOAD = 11,
    BU_OP_SAVE = 12,
    BU_OP_SAVE_EXEC = 13,
    BU_OP_LOAD_PART = 14,
    BU_OP_CONNECT = 18,
    BU_OP_REWRITE_EXEC = 20,
};

struct BuTime { // 8 bytes
    /*0x00*/ u16 year;
    /*0x02*/ u8 month;
    /*0x03*/ u8 day;
    /*0x04*/ u8 hour;
    /*0x05*/ u8 minute;
    /*0x06*/ u8 second;
    /*0x07*/ u8 weekday;
};
static_assert(sizeof(BuTime) == 8);

struct BuFileInfo { // 20 bytes
    /*0x00*/ u32 bytes;
    /*0x04*/ u16 blocks;
    /*0x06*/ u8 exec; // 1 for the game file
    /*0x07*/ u8 copy;
    /*0x08*/ u16 header;
    /*0x0A*/ BuTime time;
    /*0x12*/ u16 pad;
};
static_assert(sizeof(BuFileInfo) == 20);

struct BuFileImageDesc {           // 96 bytes
    /*0x00*/ char description[17]; // 16 characters
    /*0x11*/ char comment[33];     // 32 characters
    /*0x32*/ u8 app_name[16];
    /*0x42*/ u16 pad0;
    /*0x44*/ Cptr<const u8> palette; // 16 colours, 32 bytes
    /*0x48*/ Cptr<const u8> icons;   // 512 bytes each
    /*0x4C*/ u16 icon_count;         // 1-3
    /*0x4E*/ u16 anim_speed;
    /*0x50*/ Cptr<const u8> eyecatch;
    /*0x54*/ u16 eyecatch_type; // 0 none, 1, 2, 3
    /*0x56*/ u16 pad1;
    /*0x58*/ Cptr<const u8> data;
    /*0x5C*/ u32 data_size;
};
static_assert(sizeof(BuFileImageDesc) == 96);

typedef void (*BuInitFn)();
typedef s32 (*BuCompleteFn)(s32 drive, s32 op, s32 result, u32 arg);

// CRC-16: polynomial 0x1021, initial 0, most significant bit first.
u16 bu_crc16(const u8* data, size_t size);
// Checks a file image of at most limit bytes and fills desc; 0, -223 or -224.
s32 bu_analyze_image(BuFileImageDesc* desc, const u8* image, size_t limit);
// The card image in memory (tests).
u8* vmu_image();
// The completion server, run every frame while the card library is started.
void vmu_frame();
// Back to the start state (restart).
void vmu_reset();

extern "C" {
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
}
