// The check of a run's log for damaged data that the program runs apply, on lines as their
// modules print them.
#include "tests/fixtures/data_faults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines of damaged data are picked out, and none of what a run says when all is well.
TEST(DataFaults, TheCheckTellsFaultsFromReports)
{
    const std::string log =
        "dc mode, from disc\n"
        "gd FONT.BIN 12040 (frame 3)\n"
        "load: FONT.BIN: its table of records has no end\n"
        "cpu: a script runs past its bank (character data of slot 1, offset 9)\n"
        "adx: ADX_SELC.BIN, 44100 Hz, 2 channels, 2048 samples, loop 0 0-0\n"
        "adx: ADX_OPEN.BIN is not a 4-bit ADX file\n"
        "adx: volume -70 (frame 12)\n"
        "model: the model at 0CE80000 has no end word at 0CE80018; its walk "
        "stops there\n"
        "sound: request 00000001 (frame 5)\n"
        "sound: the pack for slot 3 claims 100 bytes; 10 are there\n"
        "disc image: unpacking a/b.iso\n"
        "disc image: 712 files, 9000 KB\n"
        "disc image: the image could not be read\n"
        "stub: nlSysMetricsInit (frame 1)\n"
        "game: pl_set.cpp:12: x does not hold\n"
        "zelt.vmu is not a 128 KB memory card; a blank one is used";
    const std::vector<std::string> want = {
        "load: FONT.BIN: its table of records has no end",
        "cpu: a script runs past its bank (character data of slot 1, offset 9)",
        "adx: ADX_OPEN.BIN is not a 4-bit ADX file",
        "model: the model at 0CE80000 has no end word at 0CE80018; its walk stops there",
        "sound: the pack for slot 3 claims 100 bytes; 10 are there",
        "disc image: the image could not be read",
        "game: pl_set.cpp:12: x does not hold",
        "zelt.vmu is not a 128 KB memory card; a blank one is used",
    };
    EXPECT_EQ(data_fault_lines(log), want);
    EXPECT_FALSE(no_data_fault(log));
    EXPECT_TRUE(no_data_fault("gd FONT.BIN 12040 (frame 3)\nadx: volume -70 (frame 12)\n"));
}

} // namespace
