// A damaged card file is named once in the log when the card starts, and still plays; a
// card the library wrote itself, with a game and saves on it, is taken without a word.
#include "dc/dc_vmu.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
const BuTime TIME = {2024, 12, 31, 23, 59, 58, 2};

// The log of a start of the card library on the card file at path.
std::string start_log(const std::string& path)
{
    setenv("ZELT_VMU", path.c_str(), 1);
    vmu_reset();
    testing::internal::CaptureStderr();
    buInit(122, 255, nullptr, nullptr);
    std::string log = testing::internal::GetCapturedStderr();
    buExit();
    vmu_reset();
    unsetenv("ZELT_VMU");
    return log;
}

size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
} // namespace

TEST(CardFile, ADamagedCardIsNamedOnceAndPlays)
{
    TempDir dir;
    const std::string path = dir.file("card.bin");
    // A card as the library writes it: a game file at block 0 and two saves.
    setenv("ZELT_VMU", path.c_str(), 1);
    vmu_reset();
    ASSERT_EQ(buInit(122, 255, nullptr, nullptr), 0);
    std::vector<u8> data(20 * 512, 0x5A);
    ASSERT_EQ(buSaveExecFile(0, "GAME", data.data(), 20, &TIME, 0), 0);
    ASSERT_EQ(buSaveFile(0, "SAVE_A", data.data(), 3, &TIME, 0), 0);
    ASSERT_EQ(buSaveFile(0, "SAVE_B", data.data(), 7, &TIME, 0), 0);
    vmu_frame();
    buExit();
    vmu_reset();
    unsetenv("ZELT_VMU");
    const std::string good = read_file(path);
    ASSERT_EQ(good.size(), VMU_SIZE);
    EXPECT_EQ(start_log(path), "");

    const size_t root = 255 * 512, fat = 254 * 512, dir_block = 253 * 512;
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"random bytes",
         [](std::string& c) {
             for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<char>(i * 2654435761u >> 13);
         },
         "its root block is not a memory card's"},
        {"zeros", [](std::string& c) { c.assign(VMU_SIZE, '\0'); },
         "its root block is not a memory card's"},
        {"the root block 0xFF", [&](std::string& c) { memset(&c[root], 0xFF, 512); },
         "its root block is not a memory card's"},
        {"the root block naming another layout", [&](std::string& c) { c[root + 0x50] = 100; },
         "its root block gives another layout"},
        {"the block table 0xFF", [&](std::string& c) { memset(&c[fat], 0xFF, 512); },
         "its block table is damaged"},
        {"a block pointing past the user blocks", [&](std::string& c) { c[fat + 2 * 5] = -3; },
         "its block table is damaged"},
        {"a directory entry of no known kind", [&](std::string& c) { c[dir_block + 32] = 0x42; },
         "its directory is damaged"},
        {"a save's chain cut short",
         [&](std::string& c) {
             // SAVE_A's first block now ends its chain.
             u32 first = static_cast<u8>(c[dir_block + 32 + 2]) |
                         static_cast<u8>(c[dir_block + 32 + 3]) << 8;
             c[fat + 2 * first] = static_cast<char>(0xFA);
             c[fat + 2 * first + 1] = static_cast<char>(0xFF);
         },
         "a file's blocks are not where its directory entry says"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        c.damage(bad);
        write_file(path, bad);
        std::string log = start_log(path);
        std::string line = path + " is damaged: " + c.reason + "; its files may not load\n";
        EXPECT_EQ(log, line);
        EXPECT_EQ(count(log, path), 1u);
        EXPECT_EQ(read_file(path), bad) << "the damaged card is left as it was";
    }
}
