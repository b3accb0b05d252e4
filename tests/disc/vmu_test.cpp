// The memory card: its layout, the file operations and their completions, the card file and
// how it is written, the card file image with its CRC-16, and the bounds of loads and
// analysis.
#include "board/board.h"
#include "dc/dc_vmu.h"
#include "platform/ram.h"
#include "tests/disc/sync_probe.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// One completion as the callback got it. The callback's fourth argument is not kept.
struct Done {
    s32 drive, op, result;
};
std::vector<Done> s_done;

// Runs when vmu_frame() hands out the queued completions. It appends to s_done in order of
// delivery, so tests can check both order and result.
s32 on_complete(s32 drive, s32 op, s32 result, u32)
{
    s_done.push_back({drive, op, result});
    return 0;
}

// The card's 16-bit fields are little-endian: bytes 0xFC 0xFF read as 0xFFFC. Reading byte by byte
// also works at odd addresses.
u16 rd16(const u8* p)
{
    return static_cast<u16>(p[0] | p[1] << 8);
}
// The block table fills block 254, two bytes for each of the card's 256 blocks. An entry holds the
// number of the file's next block, 0xFFFA at the end of a chain or 0xFFFC for a free block.
u16 fat(u32 b)
{
    return rd16(vmu_image() + 254 * 512 + 2 * b);
}
// The directory grows downwards from block 253, with 16 entries of 32 bytes in a block. Entry 15
// is the last of block 253, and entry 16 the first of block 252.
const u8* dir_entry(u32 i)
{
    return vmu_image() + (253 - i / 16) * 512 + (i % 16) * 32;
}

// i * 13 alone repeats in each block, since 512 * 13 is a multiple of 256. The i / 512 term adds
// one per block, so blocks loaded in the wrong order or from the wrong place are noticed.
std::vector<u8> blocks_of(int n, u8 seed)
{
    std::vector<u8> d(static_cast<size_t>(n) * 512);
    for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<u8>(seed + i * 13 + i / 512);
    return d;
}

// Minute 59 is 0x59 in BCD but 0x3B in binary, so a field stored in the wrong form shows up in the
// directory entry.
const BuTime TIME = {2024, 12, 31, 23, 59, 58, 2};

// Gives each test its own card file in a temporary folder. A test normally calls start() first,
// then makes a request and reads its result through last(), which runs the frame that delivers the
// completion.
struct Card : ::testing::Test {
    TempDir dir;
    std::string path;
    void SetUp() override
    {
        path = dir.file("card.bin");
        // The file does not exist yet, so a test begins with a blank card unless it writes the
        // file itself before start().
        setenv("ZELT_VMU", path.c_str(), 1);
        vmu_reset();
        s_done.clear();
    }
    void TearDown() override
    {
        // The library is shut down while ZELT_VMU is still set. The reset then drops the card
        // state, so that nothing passes to the next test.
        buExit();
        unsetenv("ZELT_VMU");
        vmu_reset();
    }
    // Brings the library up and runs one frame to deliver the completion that buInit queues.
    // Clearing s_done afterwards leaves a test with the completions of its own requests only.
    void start()
    {
        ASSERT_EQ(buInit(122, 255, nullptr, nullptr), 0);
        buSetCompleteCallback(on_complete);
        vmu_frame();
        s_done.clear();
    }
    // Runs one frame and returns the newest result. 1 means that nothing has completed since
    // s_done was last cleared. The list is not emptied here, so a request that queues no
    // completion would show the result of the one before it.
    s32 last()
    {
        vmu_frame();
        return s_done.empty() ? 1 : s_done.back().result;
    }
    // The data stays alive until last() has run the frame, so the result does not depend on when
    // the library takes the bytes. 0x12 is the copy value that the directory entry and BuFileInfo
    // must give back.
    s32 save(const char* name, int n, u8 seed = 1)
    {
        std::vector<u8> d = blocks_of(n, seed);
        buSaveFile(0, name, d.data(), n, &TIME, 0x12);
        return last();
    }
    // n counts blocks, and 0 asks for the whole file. The returned buffer is 200 blocks long
    // whatever was loaded, as much as the largest file can need, so callers compare only the
    // length they expect.
    std::vector<u8> load(const char* name, int n, int first = 0)
    {
        std::vector<u8> d(200 * 512, 0xEE);
        // Both load calls are exercised: the plain one from the file's start, the Ex one from a
        // later block.
        if (first == 0)
            buLoadFile(0, name, d.data(), n);
        else
            buLoadFileEx(0, name, d.data(), first, n);
        EXPECT_EQ(last(), 0) << name;
        return d;
    }
    // Reads the block list straight from the card image, independently of the library's own file
    // calls. The result is empty when no entry matches. Only strlen(name) characters are compared,
    // so a name that begins another file's name could match that one.
    std::vector<int> chain(const char* name)
    {
        for (u32 i = 0; i < VMU_DIR_ENTRIES; ++i) {
            const u8* e = dir_entry(i);
            if (e[0] && memcmp(e + 4, name, strlen(name)) == 0) {
                std::vector<int> c;
                // The walk ends at the first number that is not a user block, which includes the
                // end mark 0xFFFA. The limit on c.size() ends it as well when the chain loops.
                for (u32 b = rd16(e + 2); b < 200 && c.size() < 201; b = fat(b)) c.push_back(b);
                return c;
            }
        }
        return {};
    }
};
} // namespace

TEST_F(Card, BlankCardLayout)
{
    start();
    const u8* root = vmu_image() + 255 * 512;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(root[i], 0x55);
    EXPECT_EQ(rd16(root + 0x46), 254);
    EXPECT_EQ(rd16(root + 0x48), 1);
    EXPECT_EQ(rd16(root + 0x4A), 253);
    EXPECT_EQ(rd16(root + 0x4C), 13);
    EXPECT_EQ(rd16(root + 0x50), 200);
    // Blocks 200 to 240 are marked free too, although they lie outside the 200 user blocks. That
    // is why the free count below is 200 and not 241.
    for (u32 b = 0; b < 241; ++b) ASSERT_EQ(fat(b), 0xFFFC) << b;
    // The directory's 13 blocks form a chain of their own, 253 down to 241, where the end mark
    // stands.
    for (u32 b = 253; b > 241; --b) EXPECT_EQ(fat(b), b - 1);
    EXPECT_EQ(fat(241), 0xFFFA);
    EXPECT_EQ(fat(254), 0xFFFA);
    EXPECT_EQ(fat(255), 0xFFFA);
    EXPECT_EQ(buGetDiskFree(0, 0), 200);
    EXPECT_EQ(buGetDiskFree(0, 1), 200);
    // A missing card file is written only at the first change.
    EXPECT_TRUE(read_file(path).empty());
}

TEST_F(Card, InitQueuesTheConnectCompletion)
{
    // start() is not used here because it would deliver and discard the connect completion that
    // this test is about.
    ASSERT_EQ(buInit(122, 255, nullptr, nullptr), 0);
    buSetCompleteCallback(on_complete);
    buMountDisk(0, nullptr, 0);
    buMountDisk(1, nullptr, 0);
    vazir_run_frame(); // the server is the board's frame hook
    // Completions arrive in the order of the calls: the connect from buInit (op 18), then the two
    // mounts. Drive 1 has no card, so its mount completes with -255.
    ASSERT_EQ(s_done.size(), 3u);
    EXPECT_EQ(s_done[0].op, 18);
    EXPECT_EQ(s_done[0].result, 15);
    EXPECT_EQ(s_done[1].op, 1);
    EXPECT_EQ(s_done[1].result, 0);
    EXPECT_EQ(s_done[2].result, -255);
    EXPECT_EQ(buUnmount(0), 0);
    EXPECT_EQ(buUnmount(1), -255);
    vazir_run_frame();
    // Unmounting answers through its return value alone. Another frame brings no further
    // completion.
    EXPECT_EQ(s_done.size(), 3u);
}

TEST_F(Card, NoCardInATestRunWithoutZeltVmu)
{
    // SetUp has already set the variable and reset the card. Taking it away here still works
    // because it is looked up after the reset.
    unsetenv("ZELT_VMU");
    ASSERT_EQ(buInit(122, 255, nullptr, nullptr), 0);
    buSetCompleteCallback(on_complete);
    vmu_frame();
    EXPECT_TRUE(s_done.empty());
    EXPECT_EQ(buGetDiskFree(0, 0), -255);
    EXPECT_EQ(buIsExistFile(0, "A"), -255);
    // Without a card a save still completes, with the no-card code, so a caller waiting for its
    // completion is not left hanging.
    EXPECT_EQ(save("A", 1), -255);
}

TEST_F(Card, DataFileTakesBlocksFromTheTopAndIsWrittenThrough)
{
    start();
    ASSERT_EQ(save("ZRVBRNX2_SYS", 3, 5), 0);
    // Data files take the highest free block first and go downwards, leaving the low blocks for a
    // game file, which has to start at block 0.
    EXPECT_EQ(chain("ZRVBRNX2_SYS"), (std::vector<int>{199, 198, 197}));
    EXPECT_EQ(fat(197), 0xFFFA);
    const u8* e = dir_entry(0);
    // 0x33 marks a data file. The word at 26 is 0 for a data file and 1 for a game file, as the
    // next test shows.
    EXPECT_EQ(e[0], 0x33);
    EXPECT_EQ(e[1], 0x12);
    EXPECT_EQ(rd16(e + 24), 3);
    EXPECT_EQ(rd16(e + 26), 0);
    const u8 bcd[8] = {0x20, 0x24, 0x12, 0x31, 0x23, 0x59, 0x58, 0x02};
    EXPECT_EQ(memcmp(e + 16, bcd, 8), 0);

    std::string file = read_file(path);
    // The save alone must have put the complete image in the card file, without buExit or a
    // further call. The temporary .new file must be gone by then.
    ASSERT_EQ(file.size(), VMU_SIZE);
    EXPECT_EQ(memcmp(file.data(), vmu_image(), VMU_SIZE), 0);
    EXPECT_TRUE(read_file(path + ".new").empty());

    std::vector<u8> want = blocks_of(3, 5);
    EXPECT_EQ(memcmp(load("ZRVBRNX2_SYS", 0).data(), want.data(), want.size()), 0);
    // One block from block 2 on, so it is compared with the source from byte 2 * 512 = 1024.
    EXPECT_EQ(memcmp(load("ZRVBRNX2_SYS", 1, 2).data(), want.data() + 1024, 512), 0);

    BuFileInfo info;
    ASSERT_EQ(buGetFileInfo(0, "ZRVBRNX2_SYS", &info), 0);
    EXPECT_EQ(info.bytes, 1536u);
    EXPECT_EQ(info.blocks, 3);
    EXPECT_EQ(info.exec, 0);
    EXPECT_EQ(info.copy, 0x12);
    EXPECT_EQ(info.time.year, 2024);
    EXPECT_EQ(info.time.second, 58);
    EXPECT_EQ(info.time.weekday, 2);
    EXPECT_EQ(buGetFileSize(0, "ZRVBRNX2_SYS"), 3);
    EXPECT_EQ(buGetFileSize(0, "OTHER"), -251);
    EXPECT_EQ(buIsExistFile(0, "ZRVBRNX2_SYS"), 0);
    EXPECT_EQ(buGetDiskFree(0, 0), 197);

    // The card file is read back at the next start.
    vmu_reset();
    start();
    EXPECT_EQ(memcmp(load("ZRVBRNX2_SYS", 3).data(), want.data(), want.size()), 0);
}

TEST_F(Card, GameFileFromBlockZero)
{
    start();
    std::vector<u8> d = blocks_of(12, 9);
    buSaveExecFile(0, "ZRVBRNX2__VM", d.data(), 10, &TIME, 0);
    ASSERT_EQ(last(), 0);
    std::vector<int> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(i);
    // A game file lies in ascending order from block 0, the opposite direction to a data file.
    EXPECT_EQ(chain("ZRVBRNX2__VM"), ten);
    EXPECT_EQ(rd16(dir_entry(0) + 26), 1);
    // The second argument asks for the room left for a game file. It is 0 once one exists,
    // although 190 blocks are still free for data.
    EXPECT_EQ(buGetDiskFree(0, 1), 0);
    char name[13];
    ASSERT_EQ(buFindExecFile(0, name), 0);
    EXPECT_STREQ(name, "ZRVBRNX2__VM");

    // Saving under the same name replaces the game file and may change its size. Under another
    // name it fails with -247, because the card holds one game file at a time.
    buSaveExecFile(0, "ZRVBRNX2__VM", d.data(), 12, &TIME, 0);
    EXPECT_EQ(last(), 0);
    EXPECT_EQ(chain("ZRVBRNX2__VM").size(), 12u);
    buSaveExecFile(0, "OTHER_EXEC", d.data(), 1, &TIME, 0);
    EXPECT_EQ(last(), -247);
    // A data file of the game file's name is the wrong kind.
    EXPECT_EQ(save("ZRVBRNX2__VM", 1), -256);

    std::vector<u8> patch = blocks_of(2, 77);
    // Overwrites 2 blocks in place from block 3 on. Blocks 0 to 2 must keep the bytes of the
    // 12-block save.
    buRewriteExecFile(0, "ZRVBRNX2__VM", patch.data(), 3, 2);
    EXPECT_EQ(last(), 0);
    std::vector<u8> got = load("ZRVBRNX2__VM", 0);
    EXPECT_EQ(memcmp(got.data() + 3 * 512, patch.data(), 1024), 0);
    EXPECT_EQ(memcmp(got.data(), d.data(), 3 * 512), 0);
    buRewriteExecFile(0, "NOPE", patch.data(), 0, 1);
    EXPECT_EQ(last(), -251);

    // The data files cannot grow into blocks the game file holds.
    ASSERT_EQ(save("BIG", 188), 0);
    // The game file holds blocks 0 to 11 and BIG the other 188. A 13th block would have to be
    // block 12, which BIG owns, so the save fails with -252 even though the file's own 12 blocks
    // may be reused.
    buSaveExecFile(0, "ZRVBRNX2__VM", d.data(), 13, &TIME, 0);
    EXPECT_EQ(last(), -252);
}

TEST_F(Card, RequestsOutOfRange)
{
    start();
    // A size must be 1 to 200 blocks. Both limits are tested just outside the range, and a size
    // out of range gives -256, not the card-full code -252.
    EXPECT_EQ(save("A", 0), -256);
    EXPECT_EQ(save("A", 201), -256);
    std::vector<u8> d = blocks_of(1, 0);
    buSaveExecFile(0, "E", d.data(), 0, &TIME, 0);
    EXPECT_EQ(last(), -256);
    std::vector<u8> buf(512);
    buLoadFile(0, "A", buf.data(), 1);
    EXPECT_EQ(last(), -251);
    EXPECT_EQ(buGetDiskFree(1, 0), -255);
}

TEST_F(Card, FillToFull)
{
    start();
    char name[16];
    // 20 files of 10 blocks take exactly the 200 user blocks. Each has its own seed, so their
    // contents differ.
    for (int i = 0; i < 20; ++i) {
        snprintf(name, sizeof name, "FILE%02d", i);
        ASSERT_EQ(save(name, 10, static_cast<u8>(i)), 0) << i;
    }
    EXPECT_EQ(buGetDiskFree(0, 0), 0);
    EXPECT_EQ(save("ONE_MORE", 1), -252);
    // Replacing a file may use its own blocks.
    EXPECT_EQ(save("FILE07", 10, 99), 0);
    // With the file's own 10 blocks counted as free there is still one too few. The failed save
    // must leave the old file whole, which the load below checks.
    EXPECT_EQ(save("FILE07", 11, 99), -252);
    std::vector<u8> want = blocks_of(10, 99);
    EXPECT_EQ(memcmp(load("FILE07", 0).data(), want.data(), want.size()), 0);
}

TEST_F(Card, DefragmentPacksDataFilesFromTheTop)
{
    start();
    ASSERT_EQ(save("A", 3, 1), 0); // 199-197
    ASSERT_EQ(save("B", 3, 2), 0); // 196-194
    ASSERT_EQ(save("C", 2, 3), 0); // 193-192
    // A gets its own three blocks back, but 196 to 192 belong to B and C, so its last two land on
    // 191 and 190. Shrinking B then frees 195 and 194. The card now has both a split file and a
    // gap to close.
    ASSERT_EQ(save("A", 5, 4), 0); // 199-197, 191, 190
    ASSERT_EQ(save("B", 1, 5), 0); // 196
    EXPECT_EQ(chain("A"), (std::vector<int>{199, 198, 197, 191, 190}));
    std::vector<u8> d = blocks_of(4, 6);
    buSaveExecFile(0, "GAME", d.data(), 4, &TIME, 0);
    ASSERT_EQ(last(), 0);

    buDefragDisk(0, nullptr);
    vmu_frame();
    ASSERT_FALSE(s_done.empty());
    EXPECT_EQ(s_done.back().op, 9);
    EXPECT_EQ(s_done.back().result, 0);
    // Files are packed in directory order: A takes 199 to 195, B 194, C 193 and 192. A's new
    // blocks include B's old 196, so a move that wrote over data not yet copied would spoil B, and
    // the content check below would catch it.
    EXPECT_EQ(chain("A"), (std::vector<int>{199, 198, 197, 196, 195}));
    EXPECT_EQ(chain("B"), (std::vector<int>{194}));
    EXPECT_EQ(chain("C"), (std::vector<int>{193, 192}));
    EXPECT_EQ(chain("GAME"), (std::vector<int>{0, 1, 2, 3}));
    const struct {
        const char* name;
        int n;
        u8 seed;
    } files[] = {{"A", 5, 4}, {"B", 1, 5}, {"C", 2, 3}, {"GAME", 4, 6}};
    for (const auto& f : files) {
        std::vector<u8> want = blocks_of(f.n, f.seed);
        EXPECT_EQ(memcmp(load(f.name, 0).data(), want.data(), want.size()), 0) << f.name;
    }
    EXPECT_EQ(buGetDiskFree(0, 0), 200 - 12);
    EXPECT_EQ(read_file(path).size(), VMU_SIZE);
}

TEST_F(Card, AFullQueueDropsTheCompletionNotTheOperation)
{
    start();
    // start() has already emptied the queue of the connect completion, so these 16 mounts fill it
    // exactly and the save's completion finds no place.
    for (int i = 0; i < 16; ++i) buMountDisk(0, nullptr, 0);
    std::vector<u8> d = blocks_of(1, 3);
    buSaveFile(0, "LATE", d.data(), 1, &TIME, 0);
    vmu_frame();
    EXPECT_EQ(s_done.size(), 16u);
    for (const Done& c : s_done) EXPECT_EQ(c.op, 1);
    // The caller hears nothing of this save, yet the file is on the card.
    EXPECT_EQ(buIsExistFile(0, "LATE"), 0);
}

// A card file of the wrong size may be something else of the user's: it is never written,
// and every change to the blank card that stands in for it fails and is undone. Once the
// odd file is gone the card saves again.
TEST_F(Card, ACardFileOfTheWrongSizeIsNeverWritten)
{
    // The sizes include an empty file and one byte either side of the right size. Only exactly
    // VMU_SIZE bytes count as a card.
    for (size_t size :
         {size_t{0}, size_t{1000}, size_t{65536}, size_t{VMU_SIZE - 1}, size_t{VMU_SIZE + 1}}) {
        SCOPED_TRACE(size);
        const std::string odd(size, 'x');
        write_file(path, odd);
        // Forgets the card of the pass before, so that start() looks at the file just written.
        vmu_reset();
        testing::internal::CaptureStderr();
        start();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path + " is not a 128 KB memory card; a blank one is used"),
                  std::string::npos);
        EXPECT_EQ(buGetDiskFree(0, 0), 200);
        EXPECT_EQ(save("A", 2), BU_WRITE_FAILED);
        std::vector<u8> d = blocks_of(2, 1);
        buSaveExecFile(0, "ZRVBRNX2__VM", d.data(), 2, &TIME, 0);
        EXPECT_EQ(last(), BU_WRITE_FAILED);
        buDefragDisk(0, nullptr);
        EXPECT_EQ(last(), BU_WRITE_FAILED);
        EXPECT_EQ(buIsExistFile(0, "A"), BU_NOT_FOUND) << "the save is undone";
        EXPECT_EQ(buGetDiskFree(0, 0), 200);
        EXPECT_EQ(read_file(path), odd);
        EXPECT_TRUE(read_file(path + ".new").empty());
    }
    // A FIFO at the card's name is neither waited on nor replaced.
    remove(path.c_str());
    // mkfifo fails if the name exists, hence the remove before it. Opening a FIFO to read blocks
    // until a writer comes, so a card loader that simply opened the path would hang in start().
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    vmu_reset();
    testing::internal::CaptureStderr();
    start();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(path + " is not a memory card file (it is not a regular file); a blank "
                              "card is used and not saved"),
              std::string::npos)
        << err;
    EXPECT_EQ(save("A", 2), BU_WRITE_FAILED);
    struct stat st;
    // The type is looked at through lstat because reading the FIFO back could block. A save that
    // renamed its new file over the name would have left a regular file here.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    remove(path.c_str());
    // The odd file taken away: the card file is made at the first change.
    remove(path.c_str());
    vmu_reset();
    start();
    EXPECT_EQ(save("A", 2), BU_OK);
    EXPECT_EQ(read_file(path), std::string(reinterpret_cast<const char*>(vmu_image()), VMU_SIZE));
}

std::vector<Synced> g_synced;
bool g_fail_sync;

namespace {

// The limit of a file's size for this process: a disk with that much room.
struct DiskRoom {
    rlimit was{};
    explicit DiskRoom(rlim_t bytes)
    {
        // Passing the limit also raises SIGXFSZ, which ends the process by default. It must be
        // ignored before the limit is lowered for the write to return an error instead.
        signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &was);
        rlimit r = was;
        // Only the soft limit is lowered. An unprivileged process could not raise a lowered hard
        // limit again, and the destructor has to restore the old value.
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~DiskRoom()
    {
        setrlimit(RLIMIT_FSIZE, &was);
        signal(SIGXFSZ, SIG_DFL);
    }
};
} // namespace

// C linkage gives this the name of the system's fsync, so the program's calls come here. A call is
// noted even when it is then made to fail.
extern "C" int fsync(int fd)
{
    char link[64], target[4096];
    // The link under /proc/self/fd gives the name the file has at this moment. A sync made before
    // the rename is therefore noted under the .new name.
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target);
    struct stat st;
    long long size = fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    // readlink writes no terminating zero, so the string is built from the returned length. A
    // failed readlink gives an empty path.
    g_synced.push_back({std::string(target, n > 0 ? static_cast<size_t>(n) : 0), size});
    if (g_fail_sync) {
        errno = EIO;
        return -1;
    }
    // The system call is made directly, since calling fsync by name would come back to this
    // function.
    return static_cast<int>(syscall(SYS_fsync, fd));
}

// A card whose file cannot be written, each way it can fail: every change fails with the
// library's code and is undone, the card file keeps its bytes, the log says where and why
// once; once the cause is gone the next change is saved.
TEST_F(Card, AChangeThatCannotBeWrittenFailsAndIsUndone)
{
    // One way for a write to fail: block sets it up for the card path and unblock takes it away.
    // why is the system's error text that the log line must contain.
    struct Case {
        const char* what;
        const char* file;
        const char* why;
        std::function<void(const std::string&path)> block, unblock;
        bool card_there; // a card file was saved before
    };
    std::unique_ptr<DiskRoom> room;
    const Case cases[] = {
        {"a folder that is not there", "none/card.bin", "No such file or directory",
         [](const std::string&) {},
         [](const std::string& p) { mkdir(p.substr(0, p.rfind('/')).c_str(), 0777); }, false},
        {"the new file's name taken by a folder", "card.bin", "Is a directory",
         [](const std::string& p) { mkdir((p + ".new").c_str(), 0777); },
         [](const std::string& p) { rmdir((p + ".new").c_str()); }, true},
        {"a rename onto a folder", "card.bin", "Is a directory",
         [](const std::string& p) {
             // The card's name becomes a folder with a file inside. Writing the new file succeeds,
             // and the failure comes only at the rename. The file inside also keeps a plain
             // remove() from taking the folder away.
             remove(p.c_str());
             mkdir(p.c_str(), 0777);
             write_file(p + "/keep", "x");
         },
         [](const std::string& p) {
             remove((p + "/keep").c_str());
             rmdir(p.c_str());
         },
         false},
        {"a full disk", "card.bin", "File too large",
         [&](const std::string&) { room = std::make_unique<DiskRoom>(VMU_SIZE / 2); },
         [&](const std::string&) { room.reset(); }, true},
        {"a sync that fails", "card.bin", "Input/output error",
         [](const std::string&) { g_fail_sync = true; },
         [](const std::string&) { g_fail_sync = false; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest runs SetUp once for the whole test, so the fixture is closed and opened again by
        // hand to give each case a fresh card state.
        TearDown();
        SetUp();
        const std::string p = dir.file(c.file);
        remove(p.c_str());
        // Replaces the path that SetUp chose. It must come before start(), and the file is removed
        // first because the case before may have left a card there.
        setenv("ZELT_VMU", p.c_str(), 1);
        start();
        if (c.card_there) {
            ASSERT_EQ(save("A", 1), BU_OK);
        }
        const std::string before = read_file(p);
        c.block(p);
        // The capture spans both failing changes, so a second log line for the same cause would be
        // seen.
        testing::internal::CaptureStderr();
        EXPECT_EQ(save("B", 3), BU_WRITE_FAILED);
        std::vector<u8> d = blocks_of(2, 4);
        buSaveExecFile(0, "GAME", d.data(), 2, &TIME, 0);
        EXPECT_EQ(last(), BU_WRITE_FAILED);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string line = "could not save the memory card: ";
        const size_t at = err.find(line);
        ASSERT_NE(at, std::string::npos) << err;
        EXPECT_NE(err.substr(at, err.find('\n', at) - at).find(c.why), std::string::npos) << err;
        EXPECT_EQ(err.find("memory card", at + line.size()), std::string::npos)
            << "logged once: " << err;
        EXPECT_EQ(buIsExistFile(0, "B"), BU_NOT_FOUND) << "undone";
        EXPECT_EQ(buIsExistFile(0, "GAME"), BU_NOT_FOUND);
        // With A saved, 199 blocks are free. The 3 blocks of B and the 2 of GAME must have been
        // given back.
        EXPECT_EQ(buGetDiskFree(0, 0), c.card_there ? 199 : 200);
        c.unblock(p);
        // Compared only after unblock, since in the rename case the path is a folder until then.
        // Where no card was saved, both reads are empty.
        EXPECT_EQ(read_file(p), before) << "the card file keeps its bytes";
        EXPECT_EQ(save("B", 3), BU_OK);
        EXPECT_EQ(read_file(p), std::string(reinterpret_cast<const char*>(vmu_image()), VMU_SIZE));
        std::vector<u8> want = blocks_of(3, 1);
        EXPECT_EQ(memcmp(load("B", 0).data(), want.data(), want.size()), 0);
    }
}

TEST_F(Card, BrokenChainsAndDirectoriesStop)
{
    start();
    ASSERT_EQ(save("LOOP", 4, 1), 0); // 199-196
    ASSERT_EQ(save("WILD", 2, 2), 0); // 195-194
    ASSERT_EQ(save("HUGE", 1, 3), 0); // 193
    // The damage is done to a copy of the image, which is then written as the card file. Its size
    // stays right, so start() accepts it and the library meets the broken entries as it would on a
    // real card.
    std::string card(reinterpret_cast<const char*>(vmu_image()), VMU_SIZE);
    auto put16 = [&](size_t at, u16 v) {
        card[at] = static_cast<char>(v);
        card[at + 1] = static_cast<char>(v >> 8);
    };
    put16(254 * 512 + 2 * 197, 198);          // 199 -> 198 -> 197 -> 198: a loop
    put16(254 * 512 + 2 * 195, 250);          // a next block outside the user blocks
    put16((253) * 512 + 2 * 32 + 24, 0xFFFF); // HUGE's size far beyond 200 blocks
    write_file(path, card);
    vmu_reset();
    start();
    std::vector<u8> buf(200 * 512);
    for (const char* name : {"LOOP", "WILD", "HUGE"}) {
        buLoadFile(0, name, buf.data(), 0);
        // Each kind of damage makes the load fail with the same -251 as a missing file, and the
        // walk along LOOP's chain must end.
        EXPECT_EQ(last(), -251) << name;
    }
    // Saving over a looping file frees what its chain reaches and goes on.
    EXPECT_EQ(save("LOOP", 2, 9), 0);
    std::vector<u8> want = blocks_of(2, 9);
    EXPECT_EQ(memcmp(load("LOOP", 0).data(), want.data(), want.size()), 0);
    buDefragDisk(0, nullptr);
    // WILD and HUGE are still damaged here, so defragmenting has to cope with a bad chain and a
    // bad size.
    EXPECT_EQ(last(), 0);
}

TEST_F(Card, LoadIntoMainRamMustFit)
{
    test_map_ram();
    start();
    ASSERT_EQ(save("A", 4), 0);
    // Leaves 1024 bytes, two blocks, before the end of main RAM. The whole file needs 2048 and is
    // refused; asking for two blocks fits exactly.
    u8* near_end = main_ram() + MAIN_RAM_SIZE - 1024;
    buLoadFile(0, "A", near_end, 0);
    EXPECT_EQ(last(), -256);
    buLoadFile(0, "A", near_end, 2);
    EXPECT_EQ(last(), 0);
}

namespace {
// Source bytes for an image, with room for the largest case used: three icons, and the 8064 bytes
// of an eyecatch of type 1. Type 2 takes 4544.
struct ImageParts {
    u8 palette[32];
    u8 icons[3 * 512];
    u8 eyecatch[8064];
    u8 data[3000];
};

// The descriptor points into p, so p must outlive it. The application name fills its 16 bytes
// exactly, without a terminating zero, and is therefore copied with memcpy.
BuFileImageDesc describe(const ImageParts& p, u16 icons, u16 eye, u32 size)
{
    BuFileImageDesc d{};
    snprintf(d.description, sizeof d.description, "ZORVAN VS BRENIX");
    snprintf(d.comment, sizeof d.comment, "system file");
    memcpy(d.app_name, "ZELT__TEST__APP_", 16);
    d.palette = p.palette;
    d.icons = p.icons;
    d.icon_count = icons;
    d.anim_speed = 8;
    d.eyecatch = p.eyecatch;
    d.eyecatch_type = eye;
    d.data = p.data;
    d.data_size = size;
    return d;
}

ImageParts* parts()
{
    static ImageParts s_parts;
    u8* b = reinterpret_cast<u8*>(&s_parts);
    for (size_t i = 0; i < sizeof s_parts; ++i) b[i] = static_cast<u8>(i * 31 + 7);
    return &s_parts;
}
} // namespace

TEST(CardImage, BuildAndAnalyse)
{
    ImageParts* p = parts();
    static u8 image[32768];
    BuFileImageDesc d = describe(*p, 2, 2, 3000);
    s32 blocks = buMakeBackupFileImage(image, &d);
    size_t end = 128 + 2 * 512 + 4544 + 3000;
    // 128 + 1024 + 4544 + 3000 is 8696 bytes, which rounds up to 17 blocks (8704). The 8 bytes
    // left over must be zero.
    EXPECT_EQ(blocks, static_cast<s32>((end + 511) / 512));
    // Description and comment are padded with spaces, not zeros, to 16 and 32 bytes.
    EXPECT_EQ(memcmp(image, "ZORVAN VS BRENIXsystem file                     ", 48), 0);
    EXPECT_EQ(memcmp(image + 0x30, "ZELT__TEST__APP_", 16), 0);
    EXPECT_EQ(memcmp(image + 0x60, p->palette, 32), 0);
    EXPECT_EQ(memcmp(image + 128 + 1024 + 4544, p->data, 3000), 0);
    for (size_t i = end; i < static_cast<size_t>(blocks) * 512; ++i) ASSERT_EQ(image[i], 0);

    // The CRC as Python's binascii.crc_hqx computes it, over the image with its field zero.
    TempDir dir;
    // Cut at the end of the data: the zero padding of the last block is not part of the CRC.
    std::string bytes(reinterpret_cast<const char*>(image), end);
    bytes[0x46] = bytes[0x47] = 0;
    write_file(dir.file("image.bin"), bytes);
    std::string cmd = "/usr/bin/python3 -c \"import binascii,sys; "
                      "print(binascii.crc_hqx(open(sys.argv[1],'rb').read(), 0))\" " +
                      dir.file("image.bin") + " > " + dir.file("crc.txt");
    ASSERT_EQ(system(cmd.c_str()), 0);
    EXPECT_EQ(atoi(read_file(dir.file("crc.txt")).c_str()), rd16(image + 0x46));

    BuFileImageDesc out;
    ASSERT_EQ(buAnalyzeBackupFileImage(&out, image), 0);
    EXPECT_STREQ(out.description, "ZORVAN VS BRENIX");
    EXPECT_EQ(out.icon_count, 2);
    EXPECT_EQ(out.anim_speed, 8);
    EXPECT_EQ(out.eyecatch_type, 2);
    // Analysis copies nothing. The pointers it returns lead into the image itself, which must stay
    // alive while they are used.
    EXPECT_EQ(out.palette.get(), image + 0x60);
    EXPECT_EQ(out.icons.get(), image + 128);
    EXPECT_EQ(out.eyecatch.get(), image + 128 + 1024);
    EXPECT_EQ(out.data.get(), image + 128 + 1024 + 4544);
    EXPECT_EQ(out.data_size, 3000u);

    // Byte 200 lies in the first icon, so the header is still valid and only the CRC can notice
    // the change: -224, where a bad header gives -223.
    image[200] ^= 1;
    EXPECT_EQ(buAnalyzeBackupFileImage(&out, image), -224);
}

TEST(CardImage, BadHeaders)
{
    ImageParts* p = parts();
    static u8 image[32768];
    BuFileImageDesc bad = describe(*p, 0, 0, 10);
    EXPECT_EQ(buMakeBackupFileImage(image, &bad), -256);
    bad = describe(*p, 1, 4, 10);
    EXPECT_EQ(buMakeBackupFileImage(image, &bad), -256);

    BuFileImageDesc d = describe(*p, 1, 0, 10);
    // 128 + 512 + 10 is 650 bytes, hence 2 blocks. With the length given, 650 is just enough and
    // 649 is refused; 100 does not even cover the 128-byte header.
    ASSERT_EQ(buMakeBackupFileImage(image, &d), 2);
    BuFileImageDesc out;
    EXPECT_EQ(bu_analyze_image(&out, image, 128 + 512 + 10), 0);
    EXPECT_EQ(bu_analyze_image(&out, image, 128 + 512 + 9), -223); // shorter than it says
    EXPECT_EQ(bu_analyze_image(&out, image, 100), -223);
    struct Case {
        size_t at;
        u8 value;
    };
    const Case cases[] = {
        {0x40, 0}, {0x40, 4}, {0x44, 4}, {0x4A, 0x02}, // 10 + 0x20000 bytes: above 102400
    };
    for (const Case& c : cases) {
        u8 copy[2048];
        memcpy(copy, image, sizeof copy);
        copy[c.at] = c.value;
        // The changed byte spoils the CRC as well. Getting -223 and not -224 shows that the
        // header's ranges are checked first.
        EXPECT_EQ(buAnalyzeBackupFileImage(&out, copy), -223) << c.at;
    }
    // 102401 bytes is refused before the CRC is looked at.
    u8 copy[2048];
    memcpy(copy, image, sizeof copy);
    // The data size is a little-endian number at 0x48: bytes 01 90 01 make 0x19001, which is
    // 102401.
    copy[0x48] = 0x01;
    copy[0x49] = 0x90;
    copy[0x4A] = 0x01;
    EXPECT_EQ(bu_analyze_image(&out, copy, sizeof copy), -223);
}

TEST_F(Card, TheCardFileIsOnTheDiskBeforeItTakesItsName)
{
    start();
    // Leaves only the syncs that the save itself causes.
    g_synced.clear();
    ASSERT_EQ(save("A", 1), 0);
    bool synced = false;
    // An entry with the .new name and the full size means that the whole card was synced before
    // the rename. A sync too early would show a smaller size, one too late the final name.
    for (const Synced& s : g_synced)
        if (s.path == path + ".new" && s.size == VMU_SIZE) synced = true;
    EXPECT_TRUE(synced);
    EXPECT_EQ(read_file(path).size(), VMU_SIZE);
}

TEST_F(Card, LoadsWriteNoMoreThanTheBufferTheCallerNames)
{
    start();
    ASSERT_EQ(save("TEN", 10, 5), 0);
    std::vector<u8> ten = blocks_of(10, 5);
    struct Case {
        int first, blocks; // as asked
        int from, count;   // the file's blocks that arrive
    };
    // A request past the end is cut short: 5 blocks from block 8 of 10 bring 2. A count of 0 runs
    // to the end of the file, so from block 4 it brings 6.
    const Case cases[] = {{0, 3, 0, 3}, {8, 5, 8, 2}, {2, 8, 2, 8}, {0, 0, 0, 10}, {4, 0, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.blocks);
        std::vector<u8> buf(12 * 512, 0xEE);
        if (c.first)
            buLoadFileEx(0, "TEN", buf.data(), c.first, c.blocks);
        else
            buLoadFile(0, "TEN", buf.data(), c.blocks);
        EXPECT_EQ(last(), 0);
        EXPECT_EQ(memcmp(buf.data(), ten.data() + c.from * 512, c.count * 512), 0);
        // Everything behind the blocks that arrived must still hold the fill byte.
        for (size_t i = c.count * 512; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0xEE) << i;
    }
}

TEST_F(Card, AnImageIsReadNoFurtherThanItsLoad)
{
    // An image of 23 blocks of which the card file holds 2: loaded into a buffer that still
    // holds the whole image, its header and CRC would pass; the bytes that came from the card
    // end after 2 blocks, so it is shorter than it says.
    start();
    static u8 image[32768];
    BuFileImageDesc d = describe(*parts(), 1, 1, 3000);
    s32 blocks = buMakeBackupFileImage(image, &d);
    // 128 + 512 + 8064 + 3000 is 11704 bytes, which rounds up to 23 blocks.
    ASSERT_EQ(blocks, 23);
    buSaveFile(0, "IMG", image, 2, &TIME, 0);
    ASSERT_EQ(last(), 0);
    // The two blocks land on identical bytes, so the buffer still holds all 23. Only the
    // remembered extent of the load can make the analysis fail.
    buLoadFile(0, "IMG", image, 0);
    ASSERT_EQ(last(), 0);
    BuFileImageDesc out;
    EXPECT_EQ(buAnalyzeBackupFileImage(&out, image), -223);
    // Loaded whole, the image passes.
    buSaveFile(0, "IMG", image, blocks, &TIME, 0);
    ASSERT_EQ(last(), 0);
    buLoadFile(0, "IMG", image, blocks);
    ASSERT_EQ(last(), 0);
    EXPECT_EQ(buAnalyzeBackupFileImage(&out, image), 0);
    // A part loaded into the middle bounds an image that starts inside it.
    buLoadFileEx(0, "IMG", image + 1024, 2, 1);
    ASSERT_EQ(last(), 0);
    EXPECT_EQ(buAnalyzeBackupFileImage(&out, image), 0); // starts before that load
    // An image built in the buffer afterwards is the game's own and is read whole.
    buSaveFile(0, "IMG", image, 2, &TIME, 0);
    buLoadFile(0, "IMG", image, 2);
    // One frame serves both requests, and last() gives the newer result, the load's.
    ASSERT_EQ(last(), 0);
    // Building the image must lift the two-block bound that the load just put on this buffer, or
    // the analysis below would answer -223.
    ASSERT_EQ(buMakeBackupFileImage(image, &d), blocks);
    EXPECT_EQ(buAnalyzeBackupFileImage(&out, image), 0);
}
