// The atomic write: every step in order, the folder synced after the rename, and a failure
// of any step before the rename leaves the old file as it was and no temporary file.
#include "platform/file.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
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

TEST(AtomicWrite, LinksAreNeitherWrittenThroughNorReplaced)
{
    TempDir d;
    const std::string path = d.file("eeprom.bin"), outside = d.file("outside");
    write_file(outside, "outside");
    // A stale temporary name that links outside: the link is removed, the file kept.
    write_file(path, "old");
    ASSERT_EQ(symlink(outside.c_str(), (path + ".tmp").c_str()), 0);
    EXPECT_EQ(host_write_atomic(path.c_str(), "new", 3), nullptr);
    EXPECT_EQ(read_file(outside), "outside");
    EXPECT_EQ(read_file(path), "new");
    struct stat st;
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    // The file's own name a link: refused, the link and its file left as they were.
    unlink(path.c_str());
    ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0);
    const char* why = host_write_atomic(path.c_str(), "new", 3);
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(std::string(why),
              "cannot replace " + path + ": it is a link, not a file, and is left as it is");
    EXPECT_EQ(read_file(outside), "outside");
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_NE(lstat((path + ".tmp").c_str(), &st), 0);
}

TEST(OpenRead, OnlyRegularFilesAreOpened)
{
    TempDir d;
    write_file(d.file("file"), "bytes");
    ASSERT_EQ(mkfifo(d.file("fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(d.file("folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink(d.file("file").c_str(), d.file("link").c_str()), 0);
    struct Case {
        const char* name;
        const char* why; // null: opened
    };
    const Case cases[] = {
        {"file", nullptr},
        {"link", nullptr}, // reading through a link of the user's is fine
        {"fifo", "it is not a regular file"},
        {"folder", "it is a folder, not a file"},
        {"none", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* why = nullptr;
        FILE* f = host_fopen_read(d.file(c.name).c_str(), &why);
        EXPECT_EQ(f != nullptr, c.why == nullptr);
        if (c.why) {
            EXPECT_STREQ(why, c.why);
        }
        if (f) {
            char buf[8] = {};
            EXPECT_EQ(fread(buf, 1, sizeof buf, f), 5u);
            fclose(f);
        }
    }
    EXPECT_EQ(host_open_read("/dev/zero"), -1);
}

// What the debug writers open (screenshots, dumps, traces, recordings): always a new file,
// never written through another name of a file; what is not a file of ours stays as it was.
TEST(OpenWrite, MadeNewAndNeverThroughAnotherName)
{
    TempDir d;
    const std::string outside = d.file("outside");
    struct Case {
        const char* what;
        void (*make)(const std::string& at, const std::string& outside);
        const char* why; // null: written; else the end of the reason
    };
    const Case cases[] = {
        {"nothing there", [](const std::string&, const std::string&) {}, nullptr},
        {"a stale file", [](const std::string& at, const std::string&) { write_file(at, "stale"); },
         nullptr},
        {"a second name of a file outside",
         [](const std::string& at, const std::string& o) {
             ASSERT_EQ(link(o.c_str(), at.c_str()), 0);
         },
         nullptr},
        {"a link to a file outside",
         [](const std::string& at, const std::string& o) {
             ASSERT_EQ(symlink(o.c_str(), at.c_str()), 0);
         },
         ": it is a link, not a file, and is left as it is"},
        {"a link to nowhere",
         [](const std::string& at, const std::string& o) {
             ASSERT_EQ(symlink((o + ".none").c_str(), at.c_str()), 0);
         },
         ": it is a link, not a file, and is left as it is"},
        {"a FIFO",
         [](const std::string& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); },
         ": it is not a regular file, and is left as it is"},
        {"a folder",
         [](const std::string& at, const std::string&) { ASSERT_EQ(mkdir(at.c_str(), 0755), 0); },
         ": it is a folder, not a file, and is left as it is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string at = d.file("dump.bin");
        write_file(outside, "outside");
        c.make(at, outside);
        struct stat before;
        ASSERT_EQ(lstat(at.c_str(), &before) == 0, &c != &cases[0]);
        const char* why = nullptr;
        FILE* f = host_fopen_write(at.c_str(), &why);
        EXPECT_EQ(f != nullptr, c.why == nullptr);
        if (f) {
            EXPECT_EQ(fwrite("new", 1, 3, f), 3u);
            EXPECT_EQ(fclose(f), 0);
            EXPECT_EQ(read_file(at), "new");
        } else {
            ASSERT_NE(why, nullptr);
            EXPECT_EQ(std::string(why), "cannot replace " + at + c.why);
            struct stat after;
            ASSERT_EQ(lstat(at.c_str(), &after), 0);
            EXPECT_EQ(after.st_ino, before.st_ino);
        }
        EXPECT_EQ(read_file(outside), "outside");
        std::filesystem::remove_all(at);
    }
    // A folder that is not there: the system's reason, with the name.
    const char* why = nullptr;
    EXPECT_EQ(host_fopen_write(d.file("none/dump.bin").c_str(), &why), nullptr);
    EXPECT_EQ(std::string(why),
              "cannot create " + d.file("none/dump.bin") + ": No such file or directory");
}
