// The ROM set: the check of a folder, the image assembled from a zip made by the real zip
// tool, a zip's reason when it cannot be used, reads from the loose files, and the block
// cache. The ROM files are sparse: zero but for a tag at the start of every 4 KiB page that
// names its file, page and byte, so every byte of the image tells where it came from.
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/game_data.h"
#include "tests/support/test_util.h"
#include "vazir/stream_map.h"
#include "vazir/vazir_cart.h"
#include "vazir/vazir_rom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr u32 PAGE = 0x1000;
constexpr u32 TAG = 32;

struct Opts {
    const char* name;
    u32 size;
};
// The set as this test knows it, independently of the code under test.
const Opts SET[17] = {
    {"epr-41900a.ic11", 0x400000}, {"mpr-41901.ic17s", 0x800000}, {"mpr-41902.ic18", 0x800000},
    {"mpr-41903.ic19s", 0x800000}, {"mpr-41904.ic20", 0x800000},  {"mpr-41905.ic21s", 0x800000},
    {"mpr-41906.ic22", 0x800000},  {"mpr-41907.ic23s", 0x800000}, {"mpr-41908.ic24", 0x800000},
    {"mpr-41909.ic25s", 0x800000}, {"mpr-41910.ic26", 0x800000},  {"mpr-41911.ic27s", 0x800000},
    {"mpr-41912.ic28", 0x800000},  {"mpr-41913.ic29", 0x800000},  {"mpr-41914.ic30s", 0x800000},
    {"mpr-41915.ic31", 0x400000},  {"mpr-41916.ic32s", 0x400000},
};

u8 tag_byte(int file, u32 page, u32 i)
{
    u32 h = (file + 1) * 0x9E3779B1u ^ (page + 1) * 0x85EBCA77u ^ (i + 1) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 13;
    return static_cast<u8>(h >> 24);
}

u8 file_byte(int file, u32 at)
{
    return (at % PAGE) < TAG ? tag_byte(file, at / PAGE, at % PAGE) : 0;
}

void make_rom_file(const std::string& path, int file)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(ftruncate(fd, SET[file].size), 0);
    u8 tag[TAG];
    for (u32 page = 0; page < SET[file].size / PAGE; ++page) {
        for (u32 i = 0; i < TAG; ++i) tag[i] = tag_byte(file, page, i);
        ASSERT_EQ(pwrite(fd, tag, TAG, page * PAGE), static_cast<ssize_t>(TAG));
    }
    close(fd);
}

// A run of bytes of one file from offset at.
void file_bytes(int file, u32 at, u8* out, u32 n)
{
    for (u32 i = 0; i < n; ++i) out[i] = file_byte(file, at + i);
}

// One 64 KiB block of the image by the layout: the boot file, a copy of the third file's
// middle, the files at their offsets, 0xFF, and the last two files interleaved by words.
void expected_block(u32 block, u8* out)
{
    u32 at = block * 0x10000;
    if (at < 0x400000) return file_bytes(0, at, out, 0x10000);
    if (at < 0x800000) return file_bytes(2, at - 0x400000 + 0x200000, out, 0x10000);
    if (at < 0x7C00000) {
        int f = static_cast<int>(at >> 23);
        return file_bytes(f, at - f * 0x800000u, out, 0x10000);
    }
    if (at < 0x8000000) {
        memset(out, 0xFF, 0x10000);
        return;
    }
    u32 r = at - 0x8000000;
    for (u32 i = 0; i < 0x10000; ++i) {
        u32 k = (r + i) / 4, j = (r + i) % 4;
        out[i] = file_byte(j < 2 ? 15 : 16, 2 * k + (j & 1));
    }
}

u64 file_size(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<u64>(st.st_size) : 0;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A zip written in code whose directory claims these names and sizes over empty stored data:
// enough for the check, which reads only the directory; extracting it fails.
void make_claiming_zip(const std::string& path, const std::vector<Opts>& entries)
{
    std::string file, dir;
    auto p16 = [](std::string& s, u32 v) {
        s += static_cast<char>(v);
        s += static_cast<char>(v >> 8);
    };
    auto p32 = [&](std::string& s, u32 v) {
        p16(s, v & 0xFFFF);
        p16(s, v >> 16);
    };
    for (const Opts& e : entries) {
        u32 at = static_cast<u32>(file.size());
        std::string name = e.name;
        p32(file, 0x04034B50);
        for (u32 v : {20u, 0u, 0u, 0u, 0u}) p16(file, v);
        p32(file, 0);
        p32(file, 0);
        p32(file, e.size);
        p16(file, static_cast<u32>(name.size()));
        p16(file, 0);
        file += name;
        p32(dir, 0x02014B50);
        for (u32 v : {20u, 20u, 0u, 0u, 0u, 0u}) p16(dir, v);
        p32(dir, 0);
        p32(dir, 0);
        p32(dir, e.size);
        p16(dir, static_cast<u32>(name.size()));
        for (u32 v : {0u, 0u, 0u, 0u}) p16(dir, v);
        p32(dir, 0);
        p32(dir, at);
        dir += name;
    }
    u32 dir_at = static_cast<u32>(file.size());
    file += dir;
    p32(file, 0x06054B50);
    p16(file, 0);
    p16(file, 0);
    p16(file, static_cast<u32>(entries.size()));
    p16(file, static_cast<u32>(entries.size()));
    p32(file, static_cast<u32>(dir.size()));
    p32(file, dir_at);
    p16(file, 0);
    write_file(path, file);
}

std::vector<Opts> whole_set()
{
    return std::vector<Opts>(SET, SET + 17);
}

struct RomSet : ::testing::Test {
    TempDir dir;
    std::string data = dir.file("data");
    void SetUp() override
    {
        vazir_rom_reset();
        vazir_rom_cache_bytes = VAZIR_ROM_SIZE;
        mkdir(data.c_str(), 0755);
    }
    void TearDown() override
    {
        vazir_rom_close();
        vazir_rom_cache_bytes = VAZIR_ROM_SIZE;
    }
    void make_loose(const std::string& folder)
    {
        for (int i = 0; i < 17; ++i) make_rom_file(folder + "/" + SET[i].name, i);
    }
    // Every block read through the ROM equals the layout.
    void expect_layout()
    {
        std::vector<u8> got(0x10000), want(0x10000);
        for (u32 b = 0; b < VAZIR_ROM_SIZE / 0x10000; ++b) {
            ASSERT_EQ(vazir_rom_read(b * 0x10000, got.data(), 0x10000), 1) << b;
            expected_block(b, want.data());
            ASSERT_EQ(memcmp(got.data(), want.data(), 0x10000), 0) << "block " << b;
        }
    }
};
} // namespace

// Every fsync of this test program is noted with what its descriptor names, then done.
namespace {
std::vector<std::string> s_synced;
}

extern "C" int fsync(int fd)
{
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target);
    s_synced.emplace_back(target, n > 0 ? static_cast<size_t>(n) : 0);
    return static_cast<int>(syscall(SYS_fsync, fd));
}

TEST_F(RomSet, AssemblesTheImageFromTheZipOnce)
{
    // The files under a folder, some names in upper case; the boot file stored, the rest
    // deflated.
    std::string src = dir.file("src");
    ASSERT_EQ(system(("mkdir -p " + src + "/Set").c_str()), 0);
    std::vector<std::string> names;
    for (int i = 0; i < 17; ++i) {
        std::string n = SET[i].name;
        if (i % 3 == 1)
            for (char& c : n) c = static_cast<char>(toupper(c));
        make_rom_file(src + "/Set/" + n, i);
        names.push_back("Set/" + n);
    }
    std::string cmd = "cd " + src + " && zip -q -1 -n .ic11 " + data + "/tavok.zip";
    for (const std::string& n : names) cmd += " " + n;
    ASSERT_EQ(system(cmd.c_str()), 0);
    ASSERT_EQ(system(("unzip -v " + data + "/tavok.zip | grep -q Stored").c_str()), 0);

    EXPECT_EQ(vazir_rom_check(data.c_str()), nullptr);
    s_synced.clear();
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    std::string image = data + "/tavok.bin";
    ASSERT_EQ(file_size(image), VAZIR_ROM_SIZE);
    EXPECT_FALSE(exists(image + ".part"));
    // The image, then the folder that holds its new name, are on the disk.
    char real[4096];
    ASSERT_NE(realpath(data.c_str(), real), nullptr);
    const std::vector<std::string> synced = {std::string(real) + "/tavok.bin.part", real};
    EXPECT_EQ(s_synced, synced);

    // The file itself, byte for byte.
    int fd = open(image.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::vector<u8> got(0x10000), want(0x10000);
    for (u32 b = 0; b < VAZIR_ROM_SIZE / 0x10000; ++b) {
        ASSERT_EQ(pread(fd, got.data(), 0x10000, static_cast<off_t>(b) * 0x10000), 0x10000);
        expected_block(b, want.data());
        ASSERT_EQ(memcmp(got.data(), want.data(), 0x10000), 0) << "block " << b;
    }
    close(fd);

    // Reads through the cache.
    std::vector<u8> copy(0x400000), original(0x400000);
    ASSERT_EQ(vazir_rom_read(0x400000, copy.data(), 0x400000), 1);
    ASSERT_EQ(vazir_rom_read(0x1200000, original.data(), 0x400000), 1);
    EXPECT_TRUE(copy == original);
    std::vector<u8> tail(0x20000);
    EXPECT_EQ(vazir_rom_read(0x87F0000, tail.data(), 0x20000), 0);
    EXPECT_EQ(vazir_rom_read(0x87F0000, tail.data(), 0x10000), 1);
    EXPECT_EQ(vazir_rom_read(0x8800000, tail.data(), 0), 0);

    // A later start uses the image as it is.
    struct stat before, after;
    ASSERT_EQ(stat(image.c_str(), &before), 0);
    vazir_rom_close();
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    ASSERT_EQ(stat(image.c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
}

TEST_F(RomSet, ReadsTheLooseFilesByTheLayout)
{
    make_loose(data);
    EXPECT_EQ(vazir_rom_check(data.c_str()), nullptr);
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    EXPECT_FALSE(exists(data + "/tavok.bin"));
    expect_layout();
    // Unaligned reads across block edges.
    u8 buf[0x30];
    ASSERT_EQ(vazir_rom_read(0x80FFFF0, buf, sizeof buf), 1);
    for (u32 i = 0; i < sizeof buf; ++i) {
        u32 a = 0x80FFFF0 + i;
        u8 want[0x10000];
        expected_block(a / 0x10000, want);
        EXPECT_EQ(buf[i], want[a % 0x10000]) << i;
    }
}

TEST_F(RomSet, AnImageOfAnotherSizeIsIgnored)
{
    make_sized_file(data + "/tavok.bin", VAZIR_ROM_SIZE - 1, "old");
    make_loose(data);
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    expect_layout();
    EXPECT_EQ(file_size(data + "/tavok.bin"), VAZIR_ROM_SIZE - 1u);
}

TEST_F(RomSet, CheckNamesTheFirstMissingFile)
{
    EXPECT_STREQ(vazir_rom_check(data.c_str()), "epr-41900a.ic11");
    make_sized_file(data + "/tavok.bin", VAZIR_ROM_SIZE + 1);
    EXPECT_STREQ(vazir_rom_check(data.c_str()), "epr-41900a.ic11");
    make_sized_file(data + "/tavok.bin", VAZIR_ROM_SIZE);
    EXPECT_EQ(vazir_rom_check(data.c_str()), nullptr);
    unlink((data + "/tavok.bin").c_str());

    make_loose(data);
    EXPECT_EQ(vazir_rom_check(data.c_str()), nullptr);
    truncate((data + "/mpr-41907.ic23s").c_str(), 0x7FFFFF);
    EXPECT_STREQ(vazir_rom_check(data.c_str()), "mpr-41907.ic23s");
    unlink((data + "/mpr-41903.ic19s").c_str());
    EXPECT_STREQ(vazir_rom_check(data.c_str()), "mpr-41903.ic19s");

    // A zip whose directory holds the whole set.
    make_claiming_zip(data + "/tavok.zip", whole_set());
    EXPECT_EQ(vazir_rom_check(data.c_str()), nullptr);
    std::vector<Opts> short_set = whole_set();
    short_set[9].size--;
    make_claiming_zip(data + "/tavok.zip", short_set);
    EXPECT_STREQ(vazir_rom_check(data.c_str()), "mpr-41903.ic19s");
    short_set = whole_set();
    short_set.pop_back();
    make_claiming_zip(data + "/tavok.zip", short_set);
    EXPECT_STREQ(vazir_rom_check(data.c_str()), "mpr-41903.ic19s");

    // Without "tavok.zip", the zip named after the folder.
    unlink((data + "/tavok.zip").c_str());
    make_claiming_zip(data + ".zip", whole_set());
    EXPECT_EQ(vazir_rom_check((data + "/").c_str()), nullptr);
}

TEST_F(RomSet, AFailedAssemblyLeavesNothingAndKeepsTheOldFile)
{
    make_sized_file(data + "/tavok.bin", 1234, "keep me");
    make_claiming_zip(data + "/tavok.zip", whole_set());
    EXPECT_EQ(vazir_rom_open(data.c_str()), 0);
    EXPECT_EQ(read_file(data + "/tavok.bin").substr(0, 7), "keep me");
    EXPECT_FALSE(exists(data + "/tavok.bin.part"));
    u8 b;
    EXPECT_EQ(vazir_rom_read(0, &b, 1), 0);
}

TEST_F(RomSet, TheCacheEvictsTheLeastRecentlyUsedBlock)
{
    make_sized_file(data + "/tavok.bin", VAZIR_ROM_SIZE);
    vazir_rom_cache_bytes = 4 * 0x10000;
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    u8 b;
    auto touch = [&](u32 block) { return vazir_rom_read(block * 0x10000 + 5, &b, 1); };
    for (u32 block : {0u, 1u, 2u, 3u, 0u, 4u}) ASSERT_EQ(touch(block), 1);
    EXPECT_EQ(vazir_rom_misses(), 5u);
    for (u32 block : {0u, 2u, 3u, 4u}) touch(block);
    EXPECT_EQ(vazir_rom_misses(), 5u); // still cached
    touch(1);
    EXPECT_EQ(vazir_rom_misses(), 6u); // block 1 was the one evicted

    // Fewer than four slots are never used; a whole-image cache reads each block once.
    vazir_rom_cache_bytes = 0;
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    for (u32 block : {0u, 1u, 2u, 3u, 0u, 1u, 2u, 3u}) touch(block);
    EXPECT_EQ(vazir_rom_misses(), 4u);
    vazir_rom_cache_bytes = VAZIR_ROM_SIZE;
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    std::vector<u8> all(VAZIR_ROM_SIZE / 4);
    for (int pass = 0; pass < 2; ++pass)
        for (u32 q = 0; q < 4; ++q)
            ASSERT_EQ(vazir_rom_read(q * (VAZIR_ROM_SIZE / 4), all.data(), VAZIR_ROM_SIZE / 4), 1);
    EXPECT_EQ(vazir_rom_misses(), VAZIR_ROM_BLOCKS);
}

TEST_F(RomSet, ReadsAreRefusedWhenClosedOrOutside)
{
    u8 b[4];
    EXPECT_EQ(vazir_rom_read(0, b, 1), 0);
    make_sized_file(data + "/tavok.bin", VAZIR_ROM_SIZE);
    ASSERT_EQ(vazir_rom_open(data.c_str()), 1);
    EXPECT_EQ(vazir_rom_read(0x87FFFFC, b, 4), 1);
    EXPECT_EQ(vazir_rom_read(0x87FFFFD, b, 4), 0);
    EXPECT_EQ(vazir_rom_read(0xFFFFFFFF, b, 1), 0);
    EXPECT_EQ(vazir_rom_read(4, b, 0xFFFFFFFF), 0);
    vazir_rom_close();
    EXPECT_EQ(vazir_rom_read(0, b, 1), 0);
    EXPECT_EQ(vazir_rom_size(), 0x8800000u);
}

TEST_F(RomSet, ZeltStartsTheArcadeBuildFromAFolderHoldingOnlyTheZip)
{
    // The boot file carries a cartridge header with an empty load table, naming the file table
    // the build carries.
    std::string src = dir.file("src");
    mkdir(src.c_str(), 0755);
    std::string cmd = "cd " + src + " && zip -q -1 " + data + "/tavok.zip";
    for (int i = 0; i < 17; ++i) {
        make_rom_file(src + "/" + SET[i].name, i);
        cmd += std::string(" ") + SET[i].name;
    }
    std::string head(0x400, '\0');
    memcpy(&head[0], "VAZIR", 5);
    memset(&head[0x360], 0xFF, 4);
    const u32 id = stream_map::identity(stream_map::table()); // the table the build carries
    memcpy(&head[CART_FILE_ID_AT], &id, 4);
    int fd = open((src + "/" + SET[0].name).c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
    close(fd);
    ASSERT_EQ(system(cmd.c_str()), 0);

    ProgramRun r =
        run_program(dir.path(), "ZELT_FRAMES=2 ZELT_ROM='" + data + "' ZELT_DC_DISC=none", ZELT_BIN,
                    "--arcade");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("unpacking the set's zip into"), std::string::npos) << r.err;
    EXPECT_EQ(file_size(data + "/tavok.bin"), VAZIR_ROM_SIZE);
    char magic[5] = {};
    fd = open((data + "/tavok.bin").c_str(), O_RDONLY);
    EXPECT_EQ(pread(fd, magic, 5, 0), 5);
    close(fd);
    EXPECT_EQ(std::string(magic, 5), "VAZIR");
}

TEST_F(RomSet, AZipThatCannotBeUsedSaysWhy)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* missing; // what the check names
        std::string problem; // after the check, or after preparing when the check passed
    };
    const Case cases[] = {
        {"a damaged directory",
         [](const std::string& zip) {
             make_claiming_zip(zip, whole_set());
             std::string z = read_file(zip);
             z[z.find("PK\x01\x02")] = 'X';
             write_file(zip, z);
         },
         "epr-41900a.ic11", "tavok.zip cannot be used: its central directory is damaged"},
        {"no end record", [](const std::string& zip) { write_file(zip, std::string(100, 'z')); },
         "epr-41900a.ic11",
         "tavok.zip cannot be used: it is not a zip (no end of central directory)"},
        {"a file missing",
         [](const std::string& zip) {
             std::vector<Opts> set = whole_set();
             set.pop_back();
             make_claiming_zip(zip, set);
         },
         "epr-41900a.ic11",
         "tavok.zip cannot be used: it has no mpr-41916.ic32s of 4194304 bytes, stored or "
         "deflated"},
        {"a directory that claims data it does not hold",
         [](const std::string& zip) { make_claiming_zip(zip, whole_set()); }, nullptr,
         "tavok.zip cannot be used: its epr-41900a.ic11 is stored with another size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(data + "/tavok.zip");
        testing::internal::CaptureStderr();
        const char* missing = vazir_rom_check(data.c_str());
        EXPECT_STREQ(missing, c.missing);
        if (!missing) {
            EXPECT_EQ(vazir_rom_problem(), nullptr);
            EXPECT_EQ(vazir_rom_prepare(data.c_str()), 0);
        }
        ASSERT_NE(vazir_rom_problem(), nullptr);
        EXPECT_EQ(vazir_rom_problem(), c.problem);
        // Opening says the same instead of naming a loose file.
        EXPECT_EQ(vazir_rom_open(data.c_str()), 0);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(vazir_rom_problem() ? vazir_rom_problem() : "", c.problem);
        EXPECT_EQ(log.find("missing ROM file"), std::string::npos) << log;
        EXPECT_FALSE(exists(data + "/tavok.bin"));
        EXPECT_FALSE(exists(data + "/tavok.bin.part"));
    }
    // The zip named after the folder is named by its own name; a usable set clears the
    // problem.
    unlink((data + "/tavok.zip").c_str());
    make_claiming_zip(data + ".zip", whole_set());
    EXPECT_EQ(vazir_rom_prepare(data.c_str()), 0);
    EXPECT_STREQ(vazir_rom_problem(),
                 "data.zip cannot be used: its epr-41900a.ic11 is stored with another size");
    make_sized_file(data + "/tavok.bin", VAZIR_ROM_SIZE);
    EXPECT_EQ(vazir_rom_check(data.c_str()), nullptr);
    EXPECT_EQ(vazir_rom_problem(), nullptr);
}

TEST_F(RomSet, ZeltTellsTheReasonOfAZipWhoseDataIsDamaged)
{
    // A zip made by the zip tool, the deflated data of its sixth file damaged in the middle:
    // its directory is good, so only unpacking finds the fault.
    std::string src = dir.file("src");
    mkdir(src.c_str(), 0755);
    std::string cmd = "cd " + src + " && zip -q -1 " + data + "/tavok.zip";
    for (int i = 0; i < 17; ++i) {
        make_rom_file(src + "/" + SET[i].name, i);
        cmd += std::string(" ") + SET[i].name;
    }
    ASSERT_EQ(system(cmd.c_str()), 0);
    std::string out = python("import zipfile, struct\n"
                             "p = '" +
                             data +
                             "/tavok.zip'\n"
                             "i = zipfile.ZipFile(p).getinfo('mpr-41905.ic21s')\n"
                             "f = open(p, 'r+b')\n"
                             "f.seek(i.header_offset)\n"
                             "n, e = struct.unpack('<HH', f.read(30)[26:30])\n"
                             "at = i.header_offset + 30 + n + e + i.compress_size // 2\n"
                             "f.seek(at)\n"
                             "b = f.read(64)\n"
                             "f.seek(at)\n"
                             "f.write(bytes(x ^ 0x5A for x in b))\n"
                             "print(i.compress_type)\n");
    ASSERT_EQ(out, "8\n");

    ProgramRun r =
        run_program(dir.path(), "ZELT_FRAMES=2 ZELT_ROM='" + data + "' ZELT_DC_DISC=none", ZELT_BIN,
                    "--arcade");
    EXPECT_EQ(r.code, 1);
    // The start screen's text (written to the error stream in a test run) gives the zip's
    // reason, and so does the log.
    std::string told = "in " + data +
                       " (or set arcade= in zelt.cfg, or ZELT_ROM). tavok.zip cannot be used: its "
                       "mpr-41905.ic21s ";
    EXPECT_NE(r.err.find("Zorvan vs. Brenix 2\n\nArcade mode needs the arcade's ROM set"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(told), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("could not unpack the set's zip into " + data +
                         "/tavok.bin: tavok.zip cannot be used: its mpr-41905.ic21s "),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("missing ROM file"), std::string::npos) << r.err;
    EXPECT_FALSE(exists(data + "/tavok.bin"));
    EXPECT_FALSE(exists(data + "/tavok.bin.part"));
}

TEST_F(RomSet, SwitchingToADamagedZipSaysWhy)
{
    // The home build runs first; F9 (a scripted switch) finds the zip's data unusable.
    make_claiming_zip(data + "/tavok.zip", whole_set());
    make_fixture_disc(dir.file("disc"));
    ProgramRun r = run_program(dir.path(),
                               "ZELT_FRAMES=6 ZELT_PRESS=2:switch ZELT_ROM='" + data +
                                   "' ZELT_DC_DISC='" + dir.file("disc") + "'",
                               ZELT_BIN, "--dc");
    EXPECT_NE(r.err.find("arcade mode, from " + data), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("The arcade's ROM set in " + data +
                         " could not be used: tavok.zip cannot be used: its epr-41900a.ic11 is "
                         "stored with another size."),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("missing ROM file"), std::string::npos) << r.err;
}

TEST_F(RomSet, LinksAndFifosInTheFolderAreLeftAlone)
{
    // A stale part that is a link to a file outside: the link goes, the file outside stays.
    const std::string outside = dir.file("outside.bin");
    write_file(outside, "not yours");
    make_claiming_zip(data + "/tavok.zip", whole_set());
    ASSERT_EQ(symlink(outside.c_str(), (data + "/tavok.bin.part").c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(vazir_rom_open(data.c_str()), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read_file(outside), "not yours");
    struct stat st;
    EXPECT_NE(lstat((data + "/tavok.bin.part").c_str(), &st), 0);
    EXPECT_NE(lstat((data + "/tavok.bin").c_str(), &st), 0);

    // An image name that is a link to a file of another size is the user's: refused by name,
    // neither written through nor replaced.
    ASSERT_EQ(symlink(outside.c_str(), (data + "/tavok.bin").c_str()), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(vazir_rom_open(data.c_str()), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(vazir_rom_problem(), "tavok.bin is a link, not a file: it is left as it is "
                                      "(remove it to have it made)");
    EXPECT_EQ(read_file(outside), "not yours");
    ASSERT_EQ(lstat((data + "/tavok.bin").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    unlink((data + "/tavok.bin").c_str());

    // A FIFO as the zip is refused at once, not waited on.
    unlink((data + "/tavok.zip").c_str());
    ASSERT_EQ(mkfifo((data + "/tavok.zip").c_str(), 0644), 0);
    testing::internal::CaptureStderr();
    EXPECT_STREQ(vazir_rom_check(data.c_str()), "epr-41900a.ic11");
    testing::internal::GetCapturedStderr();
    EXPECT_STREQ(vazir_rom_problem(),
                 "tavok.zip cannot be used: it cannot be opened (it is not a regular file)");
}
