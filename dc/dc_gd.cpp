// The disc file system: up to 16 open files of the disc folder, read in whole sectors; the
// part of a request past a file's end reads as zeros. Every request completes in its call.
#include "dc/dc_gd.h"
#include "board/board.h"
#include "dc/dc_gd_find.h"
#include "platform/file.h"
#include "platform/frame.h"
#include "platform/log.h"
#include "platform/ram.h"
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Serves the game's disc calls from ordinary host files through a fixed table of handles. gdFsOpen
// finds the path with gd_find and fills the first slot without a file; reads and seeks then work
// on that slot's byte position, and gdFsGetStat reports the outcome. A non-null file is what marks
// a slot as taken, so closing resets the whole handle. Calls that take a handle check it with live
// before using it.
struct GdHandle {
    FILE* file; // null: a free slot
    s64 size;
    s32 pos;   // in bytes
    s32 stat;  // 0 idle, 1 read complete
    s32 stall; // polls that still answer 0 (tests)
};

namespace {
struct State {
    char root[1024];
    GdHandle slots[GD_HANDLES];
    GdHandle sys; // the system handle: never opened
    int stall;    // for the next read request (tests)
};
State s_state;

bool trace_gd()
{
    static bool s_trace = getenv("ZELT_TRACE_GD") != nullptr;
    return s_trace;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name equals want whatever the case, or empty.
std::string find_folded(const std::string& folder, const std::string& want)
{
    std::string found;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            // Where two entries differ only in case, the one the directory lists first wins; that
            // order is the host's.
            if (strcasecmp(e->d_name, want.c_str()) == 0) {
                found = e->d_name;
                break;
            }
        }
        closedir(d);
    }
    return found;
}

bool live(GDFS h)
{
    // The range test comes before the file is looked at, so null and the system handle, which lies
    // outside slots, are turned away without being read.
    return h && h >= s_state.slots && h < s_state.slots + GD_HANDLES && h->file;
}
} // namespace

std::string gd_find(const char* folder, const char* name)
{
    std::string path = std::string(folder) + "/" + name;
    // The exact path costs one stat; only when it fails is each folder listed, one part of the
    // name at a time. With "data/Font.bin" on the host, "DATA/FONT.BIN" first matches "data", then
    // "Font.bin" inside it. One part without a match ends the search.
    if (exists(path)) return path;
    std::string at = folder;
    const char* p = name;
    while (*p) {
        const char* slash = strchr(p, '/');
        std::string part = slash ? std::string(p, slash) : std::string(p);
        p = slash ? slash + 1 : p + part.size();
        if (part.empty()) continue;
        std::string hit = find_folded(at, part);
        if (hit.empty()) return {};
        at += "/" + hit;
    }
    return at;
}

void gd_set_root(const char* folder)
{
    snprintf(s_state.root, sizeof s_state.root, "%s", folder);
}

void gd_test_stall(int polls)
{
    s_state.stall = polls;
}

void gd_reset()
{
    // Closes the files first: clearing the state would lose the only pointers to them.
    gdFsFinish();
    s_state = State{};
}

s32 gdFsInit(u32, void*, u32, void*)
{
    // The limits and work buffers passed in are not needed, as the handles live in a fixed array.
    return 0;
}

void gdFsFinish()
{
    for (GdHandle& h : s_state.slots) {
        if (h.file) fclose(h.file);
        h = GdHandle{};
    }
}

GDFS gdFsOpen(const char* name, const void*)
{
    GdHandle* slot = nullptr;
    for (GdHandle& h : s_state.slots) {
        if (!h.file) {
            slot = &h;
            break;
        }
    }
    if (!slot) {
        host_log("gdFsOpen: more than %d files open", GD_HANDLES);
        return nullptr;
    }
    std::string path = name ? gd_find(s_state.root, name) : std::string();
    // A FIFO or a device in the disc's folder is never waited on: only a regular file opens.
    FILE* f = path.empty() ? nullptr : host_fopen_read(path.c_str());
    struct stat st;
    if (f && fstat(fileno(f), &st) != 0) {
        fclose(f);
        f = nullptr;
    }
    if (!f) {
        host_log("gdFsOpen: no %s on the disc", name ? name : "(null)");
        return nullptr;
    }
    *slot = GdHandle{f, static_cast<s64>(st.st_size), 0, 0, 0};
    if (trace_gd())
        host_log("gd %s %X (frame %u)", name, static_cast<u32>(st.st_size), host_frame());
    return slot;
}

void gdFsClose(GDFS gdfs)
{
    if (!live(gdfs)) return;
    fclose(gdfs->file);
    *gdfs = GdHandle{};
}

s32 gdFsGetFileSize(GDFS gdfs, s32* size)
{
    if (!live(gdfs)) return 0;
    if (size) *size = static_cast<s32>(gdfs->size);
    return 1;
}

s32 gdFsRead(GDFS gdfs, s32 sectors, void* buffer)
{
    if (!live(gdfs)) return -1;
    s64 want = sectors > 0 ? static_cast<s64>(sectors) * GD_SECTOR : 0;
    s64 have = 0;
    // A position before the start or past the end leaves have at 0, and the whole request becomes
    // zeros. With a 5000-byte file at position 4096, two sectors want 4096 bytes and have 904, so
    // 3192 zeros follow.
    if (gdfs->pos >= 0 && gdfs->pos < gdfs->size) {
        have = gdfs->size - gdfs->pos;
        if (have > want) have = want;
    }
    u8* out = static_cast<u8*>(buffer);
    size_t got = 0;
    if (have > 0 && fseeko(gdfs->file, gdfs->pos, SEEK_SET) == 0)
        got = fread(out, 1, static_cast<size_t>(have), gdfs->file);
    if (want > static_cast<s64>(got)) memset(out + got, 0, static_cast<size_t>(want - got));
    // Moves by the full request, even when the file ran out or the read failed, so whole sectors
    // stay whole; the unsigned sum keeps an overflow defined.
    gdfs->pos = static_cast<s32>(static_cast<u32>(gdfs->pos) + static_cast<u32>(want));
    gdfs->stat = 1;
    host_fills++;
    return 0;
}

s32 gdFsReqRd32(GDFS gdfs, s32 sectors, void* buffer)
{
    if (gdFsRead(gdfs, sectors, buffer) < 0) return -1;
    // The data is already in the buffer; only the answer is delayed. The stall passes to this
    // handle and is cleared, so it affects one request.
    gdfs->stall = s_state.stall;
    s_state.stall = 0;
    return sectors;
}

s32 gdFsSeek(GDFS gdfs, s32 sectors, s32 origin)
{
    if (!live(gdfs)) return -1;
    u32 base = 0;
    if (origin == 1) base = static_cast<u32>(gdfs->pos);
    // The end is rounded up to a whole sector: 5000 bytes give 6144. A seek of -1 from there wraps
    // in unsigned arithmetic to 4096, the start of the last sector. Other origins than 1 and 2
    // count from 0.
    if (origin == 2) base = static_cast<u32>((gdfs->size + GD_SECTOR - 1) / GD_SECTOR * GD_SECTOR);
    gdfs->pos = static_cast<s32>(base + static_cast<u32>(sectors) * GD_SECTOR);
    return 0;
}

s32 gdFsGetStat(GDFS gdfs)
{
    if (!live(gdfs)) return 0;
    if (gdfs->stall > 0) {
        gdfs->stall--;
        return 0;
    }
    return gdfs->stat;
}

GDFS gdFsGetSysHn()
{
    // This handle has no file and fails live, so reading or seeking with it gives -1 and its
    // status is 0.
    return &s_state.sys;
}

s32 gdFsGetDrvStat()
{
    return 1;
}

s32 gdFsReqDrvStat()
{
    return 0;
}

void gdFsEntryErrFuncAll(void*, void*) {}
