// Coroutines: switching both ways, low stacks, rewinding and freeing.
#include "platform/coro.h"
#include "platform/cptr.h"
#include "platform/ram.h"
#include <gtest/gtest.h>

namespace {
// Exercises coroutines, four-byte pointers and the map of the console's RAM. The coroutine tests
// share a Ping with pinger, which counts a step, stores it and switches back to the host, so one
// coro_switch from a test is one turn of the loop. The pointer and RAM tests check round trips and
// what happens at the edges of the address range.
struct Ping {
    Coro* host;
    int steps;
    uintptr_t stack_addr;
};

// Never returns. The counter lives on the coroutine's stack and so keeps its value across
// switches; only a run from the entry sets it to 0 again.
void pinger(void* arg)
{
    auto* p = static_cast<Ping*>(arg);
    int local = 0;
    p->stack_addr = reinterpret_cast<uintptr_t>(&local);
    for (;;) {
        ++local;
        p->steps = local;
        coro_switch(p->host);
    }
}
} // namespace

TEST(Coro, AlternatesAndKeepsItsStack)
{
    Ping p{coro_self(), 0, 0};
    Coro* c = coro_create(pinger, &p, 0x100000);
    ASSERT_NE(c, nullptr);
    for (int i = 1; i <= 5; ++i) {
        coro_switch(c);
        EXPECT_EQ(p.steps, i);
    }
    EXPECT_LT(p.stack_addr, 0x80000000u) << "the game's stack must lie below 2 GiB";
    EXPECT_EQ(coro_current(), coro_self());
    coro_switch(coro_self()); // switching to the current coroutine does nothing
    coro_delete(c);
}

TEST(Coro, RestartRunsTheEntryAgain)
{
    Ping p{coro_self(), 0, 0};
    Coro* c = coro_create(pinger, &p, 0x40000);
    coro_switch(c);
    coro_switch(c);
    EXPECT_EQ(p.steps, 2);
    // Restarting does not run the entry by itself: the next switch does, and steps goes from 2 to
    // 1 rather than on to 3.
    coro_restart(c);
    coro_switch(c);
    EXPECT_EQ(p.steps, 1);
    coro_delete(c);
}

TEST(Coro, ManyCreatedAndDeleted)
{
    for (int i = 0; i < 300; ++i) {
        Ping p{coro_self(), 0, 0};
        Coro* c = coro_create(pinger, &p, 0x100000);
        ASSERT_NE(c, nullptr);
        coro_switch(c);
        ASSERT_EQ(p.steps, 1);
        coro_delete(c);
    }
    coro_delete(nullptr);
    coro_delete(coro_self()); // ignored
}

TEST(ConsolePointer, RoundTripsAndKeepsFourBytes)
{
    // A static lies in the program's image; a local on the host's stack could have an address too
    // wide for four bytes.
    static int target = 5;
    struct Rec {
        Cptr<int> p;
        u32 tail;
    };
    static_assert(sizeof(Rec) == 8);
    Rec r{&target, 1};
    EXPECT_EQ(r.p.get(), &target);
    EXPECT_EQ(*r.p, 5);
    r.p = nullptr;
    EXPECT_FALSE(r.p);
}

#ifndef NDEBUG
TEST(ConsolePointerDeathTest, RefusesAnAddressAbove4GiB)
{
    int* wide = reinterpret_cast<int*>(0x100000000ull);
    EXPECT_DEATH(
        {
            Cptr<int> p(wide);
            (void)p;
        },
        "does not fit in 32 bits");
}
#endif

TEST(MainRam, MapsAtTheConsoleAddress)
{
    ASSERT_EQ(vazir_map_ram(), 1);
    main_ram()[0] = 1;
    main_ram()[MAIN_RAM_SIZE - 1] = 2;
    EXPECT_EQ(main_ram()[MAIN_RAM_SIZE - 1], 2);
    EXPECT_EQ(vazir_map_ram(), 0) << "a second map must not replace the first";
    EXPECT_EQ(host_low_address_problem(main_ram()), nullptr);
    EXPECT_NE(host_low_address_problem(reinterpret_cast<void*>(0x100000000ull)), nullptr);
}

TEST(MainRam, RangeCheckDoesNotWrap)
{
    EXPECT_TRUE(ram_range_ok(MAIN_RAM_BASE, MAIN_RAM_SIZE));
    EXPECT_FALSE(ram_range_ok(MAIN_RAM_BASE - 1, 2));
    // In 32 bits the end would wrap to MAIN_RAM_BASE + 15, which looks as if it lay inside the
    // RAM.
    EXPECT_FALSE(ram_range_ok(MAIN_RAM_BASE + 16, 0xFFFFFFFFull));
    EXPECT_TRUE(ram_range_ok(MAIN_RAM_END, 0));
}
