// What the arcade build's tests share: a synthetic ROM set made once per suite, the test's
// own current folder for the board's files, and the frame driver booting the arcade build.
#pragma once
#include "game/system.h"
#include "platform/env.h"
#include "platform/frame.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/fixture_romset.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

// A set whose characters all take the builder's plain data (no character's own moves, no CPU
// scripts: the fighters stand).
inline RomsetOptions plain_set_options()
{
    RomsetOptions o;
    o.pl_dat = [](PlDatOpts& d) {
        PlDatOpts plain;
        plain.chr = d.chr;
        d = plain;
    };
    return o;
}

// The lines of a program run's log that tell of a file the loaders refused, could not read or
// could not use (arcade_load_messages).
inline std::string load_messages(const std::string& log)
{
    return arcade_load_messages(log);
}

class ArcadeSuite : public ::testing::Test {
  public:
    // The set with the builder's plain data for every character: the moves of characters
    // 0x01 and 0x03 unpack past a slot's room.
    static RomsetOptions plain_chars()
    {
        RomsetOptions o;
        o.pl_dat = [](PlDatOpts& d) {
            PlDatOpts plain;
            plain.chr = d.chr;
            d = plain;
        };
        return o;
    }

  protected:
    static void SetUpTestSuite() { make_set({}); }
    static void TearDownTestSuite()
    {
        delete s_set;
        s_set = nullptr;
    }
    static void make_set(const RomsetOptions& options)
    {
        delete s_set;
        s_set = new TempDir;
        std::string err;
        ASSERT_TRUE(make_fixture_romset(s_set->path(), options, &err)) << err;
    }
    // The board's files go to the test's own folder; every board service starts afresh.
    void SetUp() override
    {
        ASSERT_NE(getcwd(m_cwd, sizeof m_cwd), nullptr);
        ASSERT_EQ(chdir(m_dir.path().c_str()), 0);
        test_map_ram();
        fd_keep(&arc_program);
        fd_restart();
    }
    void TearDown() override
    {
        host_freeplay = 0;
        *host_input() = {};
        fd_restart();
        EXPECT_EQ(chdir(m_cwd), 0);
    }
    // Starts the arcade build on the suite's set.
    void boot() { ASSERT_EQ(fd_start_cart(s_set->path(), &arc_program), 1); }
    // Runs frames with the pads until the attract runs its first screen; false after limit.
    bool to_attract(int limit = 500, u32 pad1 = 0)
    {
        for (int i = 0; i < limit; ++i) {
            if (arcade::sys_work.task == 1 && arcade::sys_work.mode >= 1) return true;
            fd_frame(pad1);
        }
        return false;
    }
    TempDir m_dir;
    char m_cwd[PATH_MAX] = {};
    inline static TempDir* s_set = nullptr;
};

// The same on a set whose characters take the builder's plain data: the moves of characters
// 0x01 and 0x03 on the set unpack past a slot's room, so a fight with them refuses them.
class ArcadePlainSuite : public ArcadeSuite {
  protected:
    static void SetUpTestSuite()
    {
        RomsetOptions o;
        o.pl_dat = [](PlDatOpts& d) {
            PlDatOpts plain;
            plain.chr = d.chr;
            d = plain;
        };
        make_set(o);
    }
};
