// Reading and rewriting "zelt.cfg", and the data folders the configuration, the environment
// and the command line name.
#include "host/config.h"

#include "host/modes.h"
#include "platform/env.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {
// Runs each test in a fresh folder of its own, where a test run keeps "zelt.cfg".
struct Config : ::testing::Test {
    TempDir dir;
    // Taken while the fixture is constructed, before SetUp changes folder, so it holds the folder
    // the test program was in.
    std::string old_cwd = std::filesystem::current_path();
    void SetUp() override
    {
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        config_clear();
    }
    // The working folder belongs to the whole process, so it is put back; otherwise the next
    // test's old_cwd would name this test's temporary folder. The entries are dropped for the same
    // reason: they outlive a test.
    void TearDown() override
    {
        config_clear();
        ASSERT_EQ(chdir(old_cwd.c_str()), 0);
    }
};
} // namespace

TEST(ConfigLine, ParseCases)
{
    struct Case {
        const char* line;
        const char* key; // null: not an entry
        const char* value;
    };
    // A key of 32 characters and a value of 1024 are each one line of the table, and both must be
    // refused whole rather than cut to fit.
    const std::string long_key = std::string(32, 'k') + "=1";
    const std::string long_value = "v=" + std::string(1024, 'x');
    // A # starts a comment in the first column alone: with a space before it, the line is an entry
    // whose key is "# x". The first equals sign splits the line, so "key=a=b" gives the value
    // "a=b", and a carriage return ends the value even in mid-line.
    const Case cases[] = {
        {"# x = 1", nullptr, nullptr},
        {" # x = 1", "# x", "1"},
        {"scale = integer", "scale", "integer"},
        {"  window\t=\t 800x600 \t\r\n", "window", "800x600"},
        {"key=a=b", "key", "a=b"},
        {"no equals here", nullptr, nullptr},
        {"= value", nullptr, nullptr},
        {"empty =", "empty", ""},
        {"cr = a\rb", "cr", "a"},
        {long_key.c_str(), nullptr, nullptr},
        {long_value.c_str(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // One byte more than each limit leaves room for the terminator. The buffers start
        // unfilled, so value is compared after parse_line has accepted the line and not for a
        // refused one.
        char key[CONFIG_KEY_MAX + 1], value[CONFIG_VALUE_MAX + 1];
        const char* k = parse_line(c.line, key, value);
        if (!c.key) {
            EXPECT_EQ(k, nullptr) << c.line;
            continue;
        }
        ASSERT_NE(k, nullptr) << c.line;
        EXPECT_STREQ(k, c.key);
        EXPECT_STREQ(value, c.value);
    }
}

TEST_F(Config, ReadingKeepsTheLastValueAndTreatsEmptyAsAbsent)
{
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full literal. As a plain C string it would end at
    // the \x00, and the mode line after it would never reach the file. That last line also has no
    // line end and must still be read.
    write_file("zelt.cfg", "# comment\r\nscale = integer\r\nscale = stretch\r\nwindow =\r\n"
                           "\x01\x02\xff garbage \x00 = more\nmode = dc"s);
    config_load();
    EXPECT_STREQ(config_get("scale"), "stretch");
    // parse_line accepts "window =" with an empty value, but a lookup answers null for it, the
    // same as for a key that was never named.
    EXPECT_EQ(config_get("window"), nullptr);
    EXPECT_STREQ(config_get("mode"), "dc");
    EXPECT_EQ(config_get("absent"), nullptr);
}

// The table takes 64 keys: key0 to key63 fill it and key64 finds no room. A full table also
// refuses a new key from config_set, without touching the file, while a key already held can still
// be changed.
TEST_F(Config, SixtyFifthKeyIsIgnored)
{
    std::string text;
    for (int i = 0; i < 65; ++i)
        text += "key" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    write_file("zelt.cfg", text);
    config_load();
    EXPECT_STREQ(config_get("key63"), "63");
    EXPECT_EQ(config_get("key64"), nullptr);
    config_set("another", "x");
    EXPECT_EQ(config_get("another"), nullptr);
    EXPECT_EQ(read_file("zelt.cfg"), text) << "an ignored key leaves the file alone";
    config_set("key1", "changed");
    EXPECT_STREQ(config_get("key1"), "changed");
}

TEST_F(Config, OverlongLineIsCutNotSplit)
{
    // If the reader took the line in pieces, the rest of the 1500 characters would be parsed as a
    // line of its own. The scale line after it shows that reading picks up again at the real line
    // end.
    std::string line = "dc = " + std::string(1500, 'd') + "\nscale = aspect\n";
    write_file("zelt.cfg", line);
    config_load();
    EXPECT_EQ(config_get("dc"), nullptr) << "a value past the line limit is not taken";
    EXPECT_STREQ(config_get("scale"), "aspect");
    EXPECT_EQ(config_get("d"), nullptr);
}

TEST_F(Config, AFileThatIsNotAFileIsNotWaitedOn)
{
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // loader that simply opened the name would hang the test.
    ASSERT_EQ(mkfifo("zelt.cfg", 0644), 0);
    testing::internal::CaptureStderr();
    config_load();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("config: zelt.cfg is not read: it is not a regular file"), std::string::npos)
        << log;
    EXPECT_EQ(config_get("scale"), nullptr);
}

TEST_F(Config, AHugeLineTakesNoMoreMemoryThanALongOne)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a limit of the address space cannot be set under a sanitizer";
#else
    // 512 MiB of zeros without a line end (a sparse file), then a setting.
    const off_t huge = 512ll << 20;
    int fd = open("zelt.cfg", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const char tail[] = "\nscale = aspect\n";
    // Writing at offset 512 MiB leaves a hole before it that reads as zeros and takes almost no
    // disk space. The count leaves out the array's terminating null.
    ASSERT_EQ(pwrite(fd, tail, sizeof tail - 1, huge), static_cast<ssize_t>(sizeof tail - 1));
    close(fd);
    // Read by a child whose address space has 256 MiB to spare: the line must not be kept.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit r;
        getrlimit(RLIMIT_AS, &r);
        long pages = 0;
        // The first number in statm is the total size of the address space in pages. If it cannot
        // be read, pages stays 0 and the limit becomes 256 MiB in all.
        if (FILE* f = fopen("/proc/self/statm", "r")) {
            if (fscanf(f, "%ld", &pages) != 1) pages = 0;
            fclose(f);
        }
        // The limit counts what is already mapped, so the present size is added first. The 256 MiB
        // on top is half the length of the line, so a buffer holding all of it cannot be had. The
        // hard limit stays as getrlimit gave it.
        r.rlim_cur = static_cast<rlim_t>(pages) * 4096 + (256u << 20);
        setrlimit(RLIMIT_AS, &r);
        config_load();
        const char* v = config_get("scale");
        // _exit ends the child without running the exit handlers or flushing the output buffers it
        // inherited from the test program. Status 0 means that the setting behind the huge line
        // was found.
        _exit(v && strcmp(v, "aspect") == 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
#endif
}

// The last value wins on reading, so a later scale line left in place would undo the change at the
// next load. Comments and other keys keep their order, a last line without a line end gains one,
// and a key the file lacks is added at the end.
TEST_F(Config, SetRewritesTheFirstLineAndDropsLaterOnes)
{
    write_file("zelt.cfg", "# mine\nscale = integer\nother = 1\nscale = stretch\nlast = 2");
    config_load();
    config_set("scale", "aspect");
    EXPECT_EQ(read_file("zelt.cfg"), "# mine\nscale = aspect\nother = 1\nlast = 2\n");
    config_set("fresh", "yes");
    EXPECT_EQ(read_file("zelt.cfg"), "# mine\nscale = aspect\nother = 1\nlast = 2\nfresh = yes\n");
    EXPECT_FALSE(std::filesystem::exists("zelt.cfg.tmp"));
}

TEST_F(Config, SetCreatesTheFileWithItsHeader)
{
    config_set("mode", "arcade");
    EXPECT_EQ(read_file("zelt.cfg"),
              "# where each mode's data is (arcade=, dc=), the mode to start in when both are "
              "found, and the settings\nmode = arcade\n");
}

TEST_F(Config, SetValueIsOneLine)
{
    config_set("window", "800x600\ninjected = 1");
    EXPECT_STREQ(config_get("window"), "800x600");
    // Dropping the entries and loading again makes the next lookup answer from what was written to
    // the file, where a second line would have become a key of its own.
    config_clear();
    config_load();
    EXPECT_EQ(config_get("injected"), nullptr);
}

TEST_F(Config, EachLineItDoesNotTakeIsWarnedOfWithWhatItWouldTake)
{
    struct Case {
        const char* line;
        const char* warning;         // "": taken without a word
        const char* shown = nullptr; // the line as the warning shows it, when not as it is
    };
    // A warning quotes the line, so control bytes must not reach the terminal: the bytes \x01 and
    // \x1b are shown as question marks and the tab as a space. A list of controls is judged item
    // by item, so one unknown name is warned of even beside a good one.
    const Case cases[] = {
        {"renderer = software", "renderer takes gpu or soft"},
        {"scale = Integer", "scale takes aspect, integer or stretch"},
        {"fulscreen = yes", "fulscreen is not a key this program knows; it knows arcade, dc, "},
        {"freeplay = yes", "freeplay takes on or off"},
        {"resolution = 20", "resolution takes auto or a whole number from 1 to 12"},
        {"resolution = 0", "resolution takes auto or a whole number from 1 to 12"},
        {"aa = 9", "aa takes a whole number from 1 to 4"},
        {"aa = 2x", "aa takes a whole number from 1 to 4"},
        {"sprites = blurry", "sprites takes sharp, smooth, pixel or arcade"},
        {"render = fastest", "render takes exact, fast, half, nofog or nosort, joined by +"},
        {"mode = both", "mode takes arcade or dc"},
        {"unlock = yes", "unlock takes all or off"},
        {"fullscreen = on", "fullscreen takes yes or no"},
        {"window = big", "window takes a width and a height, e.g. 1280x960"},
        {"window = 800x", "window takes a width and a height, e.g. 1280x960"},
        {"p3 up = key:Up", "p3 up is not a key this program knows"},
        {"p1 jump = key:Up", "p1 jump is not a key this program knows"},
        {"p1 up = key:Up, key:Nowhere", "\"key:Nowhere\" is not a control"},
        {"p2 b6 = button:A", "\"button:A\" is not a control"},
        {"fullscreen yes", "it is not a key = value line, and it is skipped"},
        {"\x01\x1b[2J\t= x", "??[2J is not a key this program knows", "??[2J = x"},
        // Every value the program itself writes or the README names is taken.
        {"renderer = soft", ""},
        {"renderer = gpu", ""},
        {"scale = integer", ""},
        {"fullscreen = no", ""},
        {"freeplay = off", ""},
        {"unlock = all", ""},
        {"mode = dc", ""},
        {"resolution = auto", ""},
        {"resolution = 12", ""},
        {"aa = 4", ""},
        {"sprites = arcade", ""},
        {"render = fast+half", ""},
        {"render = exact", ""},
        {"render = nofog nosort", ""},
        {"window = 1280x960", ""},
        {"arcade = /any/folder", ""},
        {"upload_server = example.org", ""},
        {"p1 up = key:Up, pad:dpup, pad:lefty-", ""},
        {"p2 coin = none", ""},
        {"window =", ""},
        {"# fulscreen = yes", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        config_clear();
        // The comment line ahead makes the tested line number 2, and the carriage return at its
        // end must not show up in the quoted text.
        write_file("zelt.cfg", std::string("# first\n") + c.line + "\r\n");
        testing::internal::CaptureStderr();
        config_load();
        std::string log = testing::internal::GetCapturedStderr();
        std::string warnings = config_warnings();
        if (!c.warning[0]) {
            EXPECT_EQ(warnings, "") << c.line;
            EXPECT_EQ(log, "") << c.line;
            continue;
        }
        const std::string head =
            std::string("zelt.cfg line 2, \"") + (c.shown ? c.shown : c.line) + "\": ";
        // rfind from position 0 compares the start alone, so the table can leave out the end of a
        // long warning, such as the rest of the list of known keys.
        EXPECT_EQ(warnings.rfind(head + c.warning, 0), 0u) << warnings;
        EXPECT_EQ(log, "config: " + warnings) << c.line;
    }
}

TEST_F(Config, AWarningIsLoggedOnceAndTheValueKeepsItsMeaning)
{
    write_file("zelt.cfg", "renderer = software\nscale = Integer\nscale = stretch\n");
    testing::internal::CaptureStderr();
    config_load();
    // The second load finds the same two faults again. It must add nothing to the log, yet
    // config_warnings must still hold them afterwards.
    config_load();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "config: zelt.cfg line 1, \"renderer = software\": renderer takes gpu or soft\n"
                   "config: zelt.cfg line 2, \"scale = Integer\": scale takes aspect, integer or "
                   "stretch\n");
    EXPECT_NE(std::string(config_warnings()).find("line 2"), std::string::npos)
        << "each load keeps its warnings for the start screen";
    // A warned value is stored as it stands, not dropped or replaced. For scale the later good
    // line wins over the warned one, as with any repeated key.
    EXPECT_STREQ(config_get("renderer"), "software");
    EXPECT_STREQ(config_get("scale"), "stretch");
    write_file("zelt.cfg", "scale = stretch\n");
    config_load();
    EXPECT_STREQ(config_warnings(), "") << "a mended file has none";
}

TEST(SavePath, AbsoluteNamesAreKept)
{
    char out[256];
    EXPECT_STREQ(beside_exe("/abs/file", out, sizeof out), "/abs/file");
    // A leading backslash or a drive letter marks a name as absolute here too, whatever system the
    // test runs on. A relative name gets a folder put in front, so it comes back longer with its
    // own 7 characters at the end.
    EXPECT_STREQ(beside_exe("\\share\\file", out, sizeof out), "\\share\\file");
    EXPECT_STREQ(beside_exe("C:file", out, sizeof out), "C:file");
    std::string rel = beside_exe("rel.bin", out, sizeof out);
    EXPECT_GT(rel.size(), std::string("rel.bin").size());
    EXPECT_EQ(rel.substr(rel.size() - 7), "rel.bin");
}

// Every fsync of this test program is noted with the name and size of its file at that
// moment, then done.
namespace {
struct Synced {
    std::string path;
    long long size;
};
std::vector<Synced> s_synced;
} // namespace

// A definition in the program itself is found before the C library's, so the calls made by the
// configuration code come here.
extern "C" int fsync(int fd)
{
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target);
    struct stat st;
    long long size = fstat(fd, &st) == 0 ? static_cast<long long>(st.st_size) : -1;
    // readlink writes no terminator, so the name is built from the returned length; a failed call
    // gives an empty name. A size of -1 marks a file that fstat could not examine.
    s_synced.push_back({std::string(target, n > 0 ? static_cast<size_t>(n) : 0), size});
    // The system call is made directly, since calling fsync by name would come back into this
    // function without end.
    return static_cast<int>(syscall(SYS_fsync, fd));
}

TEST_F(Config, TheNewFileIsOnTheDiskBeforeItTakesTheName)
{
    write_file("zelt.cfg", "# mine\nscale = integer\n");
    config_load();
    // Syncs noted earlier, by other tests or by the load, must not count for this write.
    s_synced.clear();
    config_set("scale", "stretch");
    std::string want = "# mine\nscale = stretch\n";
    ASSERT_EQ(read_file("zelt.cfg"), want);
    // The link under /proc gives a full path, so the name is made absolute to match. Finding the
    // temporary name shows that the sync came before the rename, and the full 23 bytes show that
    // the text had left the program's buffers by then.
    std::string tmp = std::filesystem::absolute("zelt.cfg.tmp").string();
    bool synced = false;
    for (const Synced& s : s_synced)
        if (s.path == tmp && s.size == static_cast<long long>(want.size())) synced = true;
    EXPECT_TRUE(synced) << s_synced.size();
}

TEST(ModeFolder, FoldersThatDoNotFitAreRefused)
{
    // The launchers keep a folder in 1024 bytes: 1023 characters fit, one more is refused
    // with a message instead of being cut.
    char out[1024];
    std::string fits(1023, 'f'), too_long(1024, 't');
    // The leading slash makes both names absolute, so no program folder is joined to them and the
    // lengths stay at 1023 and 1024.
    fits[0] = too_long[0] = '/';
    std::string arg = too_long;
    CommandLine cl{MODE_DC, arg.c_str()};
    // The command line names a folder for MODE_DC, so a lookup for the arcade mode must pass over
    // it and not fail on its length.
    EXPECT_NE(mode_folder(MODE_ARCADE, cl, out, sizeof out), nullptr) << "not flagged";
    testing::internal::CaptureStderr();
    EXPECT_EQ(mode_folder(MODE_DC, cl, out, sizeof out), nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    // After a refusal, out holds the first 60 characters and three dots, which keeps the message
    // short; append_missing is handed such a shortened name further down.
    EXPECT_EQ(std::string(out), too_long.substr(0, 60) + "...");
    EXPECT_EQ(log, "the dc folder is longer than 1023 characters: " + std::string(out) + "\n");
    cl.folder = fits.c_str();
    EXPECT_STREQ(mode_folder(MODE_DC, cl, out, sizeof out), fits.c_str());

    // From the environment and from the configuration (joined to the program's folder).
    setenv("ZELT_ROM", too_long.c_str(), 1);
    // With MODE_NONE the command line names no folder, so the lookup goes on to the environment.
    // The variable is removed again before the configuration is tried, or it would be found first.
    cl = {MODE_NONE, nullptr};
    testing::internal::CaptureStderr();
    EXPECT_EQ(mode_folder(MODE_ARCADE, cl, out, sizeof out), nullptr);
    unsetenv("ZELT_ROM");
    config_clear();
    // These 1020 characters would fit by themselves, but the name is relative, and the program's
    // folder in front takes it past 1023.
    keep("arcade", std::string(1020, 'r').c_str());
    EXPECT_EQ(mode_folder(MODE_ARCADE, cl, out, sizeof out), nullptr);
    config_clear();
    testing::internal::GetCapturedStderr();

    char message[4000] = "";
    append_missing(message, sizeof message, MODE_ARCADE, out, nullptr, MODE_FOLDER_TOO_LONG);
    EXPECT_NE(std::string(message).find(
                  ". The folder's name is longer than 1023 characters, more than this program "
                  "takes: name a shorter one (a link to the folder will do).\n"),
              std::string::npos)
        << message;
}

namespace {
TEST_F(Config, UploadServerTakesOnlyAHostName)
{
    // A value with a quote, an angle bracket, a space or a slash is passed over whole, leaving
    // localhost; it is not trimmed to its good part. A port after a colon is accepted.
    const struct {
        const char* line;
        const char* server;
    } cases[] = {
        {"", "localhost"},
        {"upload_server = example.org\n", "example.org"},
        {"upload_server = reg-1.example.org:8080\n", "reg-1.example.org:8080"},
        {"upload_server = a\"><SCRIPT>\n", "localhost"},
        {"upload_server = a b\n", "localhost"},
        {"upload_server = x/y\n", "localhost"},
    };
    // decide_options works on the program's global options, so these two are kept and put back at
    // the end for the tests that run later.
    const int unlock = host_unlock, freeplay = host_freeplay;
    for (auto c : cases) {
        config_clear();
        write_file("zelt.cfg", c.line);
        config_load();
        decide_options();
        EXPECT_STREQ(host_upload_server, c.server) << c.line;
    }
    EXPECT_EQ(upload_server_set(std::string(255, 'h').c_str()), 1);
    EXPECT_EQ(upload_server_set(std::string(256, 'h').c_str()), 0);
    // The refused name of 256 characters leaves localhost, not the name of 255 characters accepted
    // just before it.
    EXPECT_STREQ(host_upload_server, "localhost");
    host_unlock = unlock, host_freeplay = freeplay;
    config_clear();
}
} // namespace
