// The atomic write: every step in order, the folder synced after the rename, and a failure
// of any step before the rename leaves the old file as it was and no temporary file.
#include "platform/file.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {
std::vector<std::string> s_steps;
std::string s_refused;
bool note_step(const char* step)
{
    s_steps.push_back(step);
    return s_refused != step;
}

// Every fsync of this test program is noted with what its descriptor names, then done.
std::vector<std::string> s_synced;

struct Hooked {
    Hooked() { host_atomic_write_hook(note_step); }
    ~Hooked() { host_atomic_write_hook(nullptr); }
};
} // namespace

extern "C" int fsync(int fd)
{
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target);
    s_synced.emplace_back(target, n > 0 ? static_cast<size_t>(n) : 0);
    return static_cast<int>(syscall(SYS_fsync, fd));
}

TEST(AtomicWrite, TheFileThenItsFolderAreSynced)
{
    TempDir d;
    const std::string path = d.file("save.bin");
    write_file(path, "old");
    Hooked hooked;
    s_steps.clear();
    s_synced.clear();
    s_refused.clear();
    EXPECT_EQ(host_write_atomic(path.c_str(), "new bytes", 9), nullptr);
    EXPECT_EQ(read_file(path), "new bytes");
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);
    const std::vector<std::string> order = {"create", "write",  "sync",
                                            "close",  "rename", "sync folder"};
    EXPECT_EQ(s_steps, order);
    char real[4096];
    ASSERT_NE(realpath(d.path().c_str(), real), nullptr);
    const std::vector<std::string> synced = {std::string(real) + "/save.bin.tmp", real};
    EXPECT_EQ(s_synced, synced);
}

TEST(AtomicWrite, AFailedStepLeavesTheOldFile)
{
    struct Case {
        const char* step;
        std::string reason_starts; // after "cannot "
        std::string kept;          // the file's contents afterwards
    };
    TempDir d;
    const std::string path = d.file("eeprom.bin");
    const Case cases[] = {
        {"create", "create " + path + ".new: ", "old"},
        {"write", "write " + path + ".new: ", "old"},
        {"sync", "sync " + path + ".new: ", "old"},
        {"close", "close " + path + ".new: ", "old"},
        {"rename", "rename the new file to " + path + ": ", "old"},
        // The new name is in place but may not be on the disk: the caller hears of it.
        {"sync folder", "sync the folder " + d.path() + ": ", "new"},
    };
    Hooked hooked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        write_file(path, "old");
        s_refused = c.step;
        bool placed = true;
        const char* why = host_write_atomic(path.c_str(), "new", 3, ".new", &placed);
        ASSERT_NE(why, nullptr);
        EXPECT_EQ(std::string(why), "cannot " + c.reason_starts + "Input/output error");
        EXPECT_EQ(read_file(path), c.kept);
        EXPECT_EQ(placed, c.kept == "new") << "placed tells whether the new file took the name";
        EXPECT_NE(access((path + ".new").c_str(), F_OK), 0) << "the temporary file is removed";
    }
    s_refused.clear();
}

TEST(AtomicWrite, ARealFailureIsReportedWithTheSystemsReason)
{
    TempDir d;
    const std::string path = d.file("zelt.cfg");
    write_file(path, "old");
    // The temporary name is taken by a folder.
    ASSERT_EQ(mkdir((path + ".tmp").c_str(), 0777), 0);
    const char* why = host_write_atomic(path.c_str(), "new", 3);
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(std::string(why), "cannot create " + path + ".tmp: Is a directory");
    EXPECT_EQ(read_file(path), "old");
}
