// The run-time core driven by a small game program of the test's own.
#include "board/board.h"
#include "graphics/nl_sys.h"
#include "host/restart.h"
#include "platform/frame.h"
#include "platform/keep.h"
#include "platform/ram.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {
// Runs the board runtime against small entry functions and checks frame counting, timer polls,
// interrupt handlers, the stub log, restart and kept memory. The entry and its handlers take no
// arguments, so they record what happens in s_seen, which the test bodies read back. A typical
// test calls board_start, then steps the program with vazir_run_frame; the entry runs until
// nlWaitVSync and resumes there on the next frame. The Board fixture clears the record and resets
// the board before each test, so a test changes s_seen only after SetUp.
struct Seen {
    int frames_to_run = 3;
    int vblanks = 0;
    int slot0_calls = 0;
    std::vector<u32> polls;
    std::vector<int> vblanks_at_poll;
};
Seen s_seen;

void on_vblank()
{
    s_seen.vblanks++;
}
void on_slot0()
{
    s_seen.slot0_calls++;
}

// Registers its handlers, polls the timer three times a frame, then returns.
void test_main()
{
    nlSetIntrFunction(1, on_vblank);
    nlSetIntrFunction(0, on_slot0);
    for (int f = 0; f < s_seen.frames_to_run; ++f) {
        for (int i = 0; i < 3; ++i) s_seen.polls.push_back(syTmrGetCount());
        // Taken after the polls and before the wait, so each entry tells how many vertical blanks
        // came before that frame's polls.
        s_seen.vblanks_at_poll.push_back(s_seen.vblanks);
        nlWaitVSync();
    }
}

// Keeps only the low 32 bits, so the address survives the trip back through a pointer only if it
// lies below 4 GiB.
u32 addr(const void* p)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(p));
}

u32 s_data[4] = {1, 2, 3, 4};
u32 s_zero[4];
// Address and value pairs, ended by the pair of zeros. The pair for 0x0C000108 sits behind that
// end to show that the list is not read further.
const u32 s_reloc[] = {0x0C000100, 0x12345678, 0x0C000104, 0xCAFEBABE, 0, 0, 0x0C000108, 1};

GameProgram test_program()
{
    // Both spans are half-open: the second address of each is one past its last element, as in
    // s_data + 4.
    return GameProgram{addr(reinterpret_cast<const void*>(&test_main)),
                       addr(s_reloc),
                       addr(s_data),
                       addr(s_data + 4),
                       addr(s_zero),
                       addr(s_zero + 4)};
}

// Static: the restart table keeps its address for the rest of the program.
GameProgram prog = test_program();

// Each test leaves the restart table (three spans for the whole program) as it found it.
struct Board : ::testing::Test {
    // Read when the fixture is constructed, before the test can add spans, so TearDown can trim
    // back to this count.
    int kept = host_kept_count();
    void SetUp() override
    {
        test_map_ram();
        s_seen = Seen{};
        board_reset();
    }
    void TearDown() override
    {
        board_stop();
        host_keep_trim(kept);
    }
};

u32 ram32(u32 a)
{
    return *reinterpret_cast<u32*>(static_cast<uintptr_t>(a));
}
} // namespace

TEST_F(Board, RelocationsThenFramesAndTimerPolls)
{
    board_start(&prog);
    EXPECT_EQ(ram32(0x0C000100), 0x12345678u);
    EXPECT_EQ(ram32(0x0C000104), 0xCAFEBABEu);
    EXPECT_EQ(ram32(0x0C000108), 0u) << "pairs after the end of the list are not written";
    EXPECT_EQ(host_frame(), 0u);
    EXPECT_TRUE(s_seen.polls.empty()) << "the entry runs only on the first frame";

    // The test compares differences from this starting value, so frames presented earlier do not
    // matter.
    u32 presented = g_test_presented;
    for (int f = 1; f <= 3; ++f) {
        vazir_run_frame();
        EXPECT_EQ(host_frame(), static_cast<u32>(f));
    }
    EXPECT_EQ(g_test_presented - presented, 3u);
    ASSERT_EQ(s_seen.polls.size(), 9u);
    // A frame starts at its number times 16683 and each poll adds 1: frame 1 gives 16684, 16685,
    // 16686, and frame 2 begins at 33367.
    for (u32 f = 1; f <= 3; ++f)
        for (u32 i = 0; i < 3; ++i) EXPECT_EQ(s_seen.polls[(f - 1) * 3 + i], f * 16683 + i + 1);
    EXPECT_EQ(s_seen.slot0_calls, 3) << "slot 0 runs on the first poll of each frame";
    // The vertical-blank handler is registered during frame 1, so it first runs before frame 2.
    EXPECT_EQ(s_seen.vblanks_at_poll, (std::vector<int>{0, 1, 2}));
}

TEST_F(Board, ReturnedEntryOnlyYields)
{
    // With one pass, frame 1 ends inside nlWaitVSync. Frame 2 resumes there, leaves the loop and
    // returns; frame 3 has no entry left to run, yet the frame number still rises to 3.
    s_seen.frames_to_run = 1;
    board_start(&prog);
    vazir_run_frame();
    u32 presented = g_test_presented;
    testing::internal::CaptureStderr();
    vazir_run_frame();
    vazir_run_frame();
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_test_presented, presented) << "nothing is presented after the entry returned";
    EXPECT_EQ(log, "the game's main() returned\n");
    EXPECT_EQ(host_frame(), 3u);
}

TEST_F(Board, TimerPollsStopGrowingAt16000)
{
    // No program is started here; the test polls the timer itself.
    vazir_run_frame();
    u32 last = 0;
    // The last five polls add nothing: the count stays at 16683 + 16000 = 32683. That is below the
    // next frame's first poll, 33367, so time does not run backwards across the frame.
    for (int i = 0; i < 16005; ++i) last = syTmrGetCount();
    EXPECT_EQ(last, 1 * 16683u + 16000u);
    vazir_run_frame();
    EXPECT_EQ(syTmrGetCount(), 2 * 16683u + 1u);
    EXPECT_EQ(syTmrDiffCount(10, 25), 15u);
    EXPECT_EQ(syTmrCountToMicro(1234), 1234u);
}

TEST_F(Board, InterruptSlotsAndMask)
{
    EXPECT_EQ(nlSetIntrFunction(8, on_vblank), 8);
    EXPECT_EQ(nlSetIntrFunction(-1, on_vblank), -1);
    vazir_run_frame();
    EXPECT_EQ(s_seen.vblanks, 0) << "slot 8 and -1 store nothing";
    EXPECT_EQ(host_set_imask(0xF0), 0xF0);
    EXPECT_EQ(host_get_imask(), 0xF0);
}

TEST_F(Board, StubTableHolds512NamesInFirstCallOrder)
{
    // One name more than the table holds; eight bytes fit "s512" and its terminator.
    static char names[513][8];
    for (int i = 0; i < 513; ++i) snprintf(names[i], sizeof names[i], "s%03d", i);
    testing::internal::CaptureStderr();
    host_stub(names[0]);
    host_stub(names[0]);
    for (int i = 1; i < 513; ++i) host_stub(names[i]);
    // The loop has already called this name once, so its log line must appear twice, while a name
    // in the table is only counted again.
    host_stub(names[512]);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(host_stub_count(), 512);
    EXPECT_EQ(host_stub_calls(0), 2u);
    EXPECT_STREQ(host_stub_name(511), "s511");
    EXPECT_NE(log.find("stub: s000 (frame 0)\n"), std::string::npos);
    size_t first = log.find("stub: s512");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(log.find("stub: s512", first + 1), std::string::npos)
        << "the 513th name is logged at every call";

    testing::internal::CaptureStderr();
    host_stub_report();
    log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("s512"), std::string::npos);
    EXPECT_NE(log.find("calls:        2 s000\n"), std::string::npos);
}

TEST_F(Board, RestartRestoresSpansAndLeaksNothing)
{
    host_keep_start();
    // Registered while s_data and s_zero still hold their initial values, which are what each
    // restart below must bring back.
    host_keep_program(&prog);
    host_keep_program(&prog); // kept once only
    EXPECT_EQ(host_kept_count(), kept + 2);

    for (int round = 0; round < 200; ++round) {
        // The record lies outside the program's two spans, so it is cleared by hand.
        s_seen = Seen{};
        board_start(&prog);
        vazir_run_frame();
        // Two of the three passes have run, so the restart comes while the entry is still
        // suspended in its wait.
        vazir_run_frame();
        ASSERT_EQ(host_frame(), 2u);
        // Dirties the first word of one span and the last word of the other.
        s_data[0] = 99;
        s_zero[3] = 7;
        static const char name[] = "restart_stub";
        host_stub(name);
        testing::internal::CaptureStderr();
        host_restart();
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(s_data[0], 1u);
        ASSERT_EQ(s_zero[3], 0u);
        ASSERT_EQ(host_frame(), 0u);
        ASSERT_EQ(host_stub_count(), 0);
        ASSERT_EQ(ram32(0x0C000100), 0u) << "main RAM is cleared";
    }
    // After a restart the first frame counts 1 again.
    board_start(&prog);
    vazir_run_frame();
    EXPECT_EQ(host_frame(), 1u);
}

namespace {
// Leaves one value on the x87 stack each frame, as a float returned to an int caller would.
void x87_main()
{
    for (;;) {
        // Pushes 1.0 and never pops it. The x87 stack has eight registers, so without clearing
        // between frames the twelve pushes would overflow it.
        asm volatile("fld1");
        nlWaitVSync();
    }
}
} // namespace

TEST_F(Board, X87StackIsReportedTenTimesAndCleared)
{
    // Start and end are equal in both spans, so this program has no data to keep or clear.
    static GameProgram x87_prog{addr(reinterpret_cast<const void*>(&x87_main)),
                                addr(s_reloc),
                                addr(s_data),
                                addr(s_data),
                                addr(s_zero),
                                addr(s_zero)};
    board_start(&x87_prog);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 12; ++i) vazir_run_frame();
    std::string log = testing::internal::GetCapturedStderr();
    // The counter goes on past the log's limit: twelve frames are counted, ten are logged.
    EXPECT_EQ(host_x87_warnings(), 12u);
    EXPECT_NE(
        log.find("x87 stack holds 1 at frame 1: a float returned to a caller that takes an int?\n"),
        std::string::npos);
    EXPECT_NE(log.find("at frame 10:"), std::string::npos);
    EXPECT_EQ(log.find("at frame 11:"), std::string::npos) << "only the first ten are logged";
}

TEST(KeepBlock, SameSizeGivesTheSameBlock)
{
    void* a = host_keep_block(4096);
    ASSERT_NE(a, nullptr);
    // A mark that must still be there after the second request, showing that the block was not
    // cleared.
    static_cast<u8*>(a)[10] = 42;
    EXPECT_EQ(host_keep_block(4096), a);
    EXPECT_EQ(static_cast<u8*>(a)[10], 42);
    void* b = host_keep_block(8192);
    ASSERT_NE(b, nullptr);
    host_keep_block(0);
}

// The pages given back read as zeros, and so do the partial pages at both ends; not a
// byte outside the span changes.
TEST(KeepBlock, ZeroPagesClearsExactlyTheSpan)
{
    constexpr size_t SIZE = 64 * 1024;
    u8* block = static_cast<u8*>(host_keep_block(SIZE));
    ASSERT_NE(block, nullptr);
    // With 4096-byte pages: the whole block; a span cut at both ends; 4097 to 24097, with three
    // whole pages (8192 to 20480) between partial ones; and ten bytes inside one page.
    const std::pair<size_t, size_t> spans[] = {{0, SIZE}, {1, SIZE - 3}, {4097, 20000}, {5, 10}};
    for (auto [at, size] : spans) {
        // Refilled for each span with a nonzero byte, so both a byte left uncleared and one
        // cleared outside the span show up.
        memset(block, 0xA5, SIZE);
        host_zero_pages(block + at, size);
        // Mismatches are summed so that a bad span gives one failure, not thousands.
        size_t wrong = 0;
        for (size_t i = 0; i < SIZE; ++i)
            wrong += block[i] != (i >= at && i < at + size ? 0 : 0xA5);
        EXPECT_EQ(wrong, 0u) << "span " << at << " + " << size;
    }
    host_keep_block(0);
}
