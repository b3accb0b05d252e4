// The native driver's pieces on the mirrored driver's memory: the journal and its held chip
// writes, the request path's edge cases, the idle accounting, the channel watch and its
// shortcut, voices (stealing, exclusive groups), the pitch table, the table bounds and an
// ARM call that does not come back.
#include "drv_fixture.h"
#include "sound/aica.h"
#include "sound/arm7.h"
#include "sound/snd.h"
#include "sound/snd_drv.h"
#include "sound/snd_drv_int.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace drv_fixture;

namespace {

constexpr u32 IDLE = 0x5EC;

struct Write {
    u32 reg, value, mask;
};
std::vector<Write> g_log;
void log_write(u32 reg, u32 value, u32 mask)
{
    g_log.push_back({reg, value & mask, mask});
}

u8 b8(u32 a)
{
    return aica_ram[a];
}
u32 w32(u32 a)
{
    u32 v;
    memcpy(&v, aica_ram + a, 4);
    return v;
}
void put8(u32 a, u32 v)
{
    aica_ram[a] = static_cast<u8>(v);
}
void put32(u32 a, u32 v)
{
    memcpy(aica_ram + a, &v, 4);
}
u32 reg_of(u32 r)
{
    return aica_arm_read32(0x800000 + r);
}

// Parameters of the journaled test routine.
struct Plan {
    int bytes, words, chip_writes;
    bool give_up;
};
Plan g_plan;

int planned(u32 base)
{
    for (int i = 0; i < g_plan.bytes; i++) drv::wr8(base + static_cast<u32>(i), 0x5A);
    for (int i = 0; i < g_plan.words; i++) drv::wr32(base + 0x1000 + 4 * static_cast<u32>(i), ~0u);
    for (int i = 0; i < g_plan.chip_writes; i++)
        drv::chip_wr32(0x3000 + 4 * static_cast<u32>(i & 127), static_cast<u32>(i) * 8);
    if (g_plan.give_up) drv::give_up();
    return 7;
}

class DriverParts : public ::testing::Test {
  protected:
    void SetUp() override
    {
        setenv("ZELT_SOUND", "1", 1);
        std::string data = read_file(std::string(DRIVER_DIR) + "/mirror.bin");
        img.assign(data.begin(), data.end());
        ASSERT_EQ(nlsndInit(img.data(), 0), 0);
        hid = handler_identity(img);
        did = driver_identity(img);
        snd_drv_expect(&hid, &did);
        pack = song_pack(7);
        ASSERT_EQ(nlsndPackLoad(pack.data(), 0), 0);
        nlsndSeqRequest(code(0xA0, 48, 0));
        const s16* out;
        snd_frame(&out);
        snd_frame(&out);
        for (int i = 0; i < 100000 && arm7_pc() != IDLE; i++) arm7_run(1);
        ASSERT_EQ(arm7_pc(), IDLE);
        ASSERT_NE(w32(drv::PORTS), 0u);
        // the tones of the channels' patches
        for (u32 c : {0xC0000000u, 0xC1010000u, 0xC2020000u, 0xC3000000u, 0xCF000000u}) {
            put32(drv::V_REQUEST, c);
            ASSERT_EQ(drv::journaled(drv::command_c, c), 1);
        }
    }
    void TearDown() override
    {
        aica_write_log = nullptr;
        snd_reset();
        aica_reset();
        unsetenv("ZELT_SOUND");
        unsetenv("ZELT_WATCHFAST");
        unsetenv("ZELT_WATCHMEMO");
    }
    std::vector<u8> ram() const { return std::vector<u8>(aica_ram, aica_ram + aica_ram_size()); }
    // A command word as the queue holds it (status on top), run journaled.
    int command(u32 status, u32 d1, u32 d2, u32 port = 0)
    {
        u32 w = status << 24 | d1 << 16 | d2 << 8 | port;
        put32(drv::V_REQUEST, w);
        return drv::journaled(drv::command_c, w);
    }
    std::vector<u8> img, pack;
    u32 hid = 0, did = 0;
};

} // namespace

TEST_F(DriverParts, JournalUndoesOrPerformsInOrder)
{
    const u32 base = 0x40000;
    struct Case {
        const char* what;
        Plan plan;
        int result;
    };
    const Case cases[] = {
        {"gives up after RAM and chip writes", {5, 3, 2, true}, -1},
        {"completes", {5, 3, 2, false}, 7},
        {"2048 recorded bytes fit", {2048 - 12, 3, 0, false}, 7},
        {"2049 recorded bytes give up", {2048 - 11, 3, 0, false}, -1},
        {"256 held writes fit", {0, 0, 256, false}, 7},
        {"257 held writes give up", {0, 0, 257, false}, -1},
    };
    for (const Case& c : cases) {
        g_plan = c.plan;
        std::vector<u8> before = ram();
        u32 coef = reg_of(0x3004);
        g_log.clear();
        aica_write_log = log_write;
        int r = drv::journaled(planned, base);
        aica_write_log = nullptr;
        EXPECT_EQ(r, c.result) << c.what;
        if (r < 0) {
            EXPECT_TRUE(ram() == before) << c.what;
            EXPECT_TRUE(g_log.empty()) << c.what;
            EXPECT_EQ(reg_of(0x3004), coef) << c.what;
            continue;
        }
        ASSERT_EQ(g_log.size(), static_cast<size_t>(c.plan.chip_writes)) << c.what;
        for (size_t i = 0; i < g_log.size(); i++) {
            EXPECT_EQ(g_log[i].reg, 0x3000 + 4 * (i & 127)) << c.what;
            EXPECT_EQ(g_log[i].value, (i * 8) & 0xFFFF) << c.what;
        }
        if (c.plan.bytes) {
            EXPECT_EQ(b8(base), 0x5A) << c.what;
        }
        memcpy(aica_ram, before.data(), before.size());
    }
}

TEST_F(DriverParts, HeldWritesAreSeenByReads)
{
    struct Probe {
        u32 w32, w8, key;
        bool noted;
    } p{};
    static Probe* sp;
    sp = &p;
    auto fn = [](u32) {
        drv::chip_wr32(0x3010, 0x12345678);
        sp->w32 = drv::chip_rd32(0x3010);
        drv::chip_wr8(0x3011, 0xAB);
        sp->w8 = drv::chip_rd8(0x3011);
        // a channel's key execute bit reads 0, as on the chip
        drv::chip_wr8(5 * 128 + 1, 0xC0);
        sp->key = drv::chip_rd8(5 * 128 + 1);
        sp->noted = drv::noting();
        return 0;
    };
    EXPECT_EQ(drv::journaled(fn, 0), 0);
    EXPECT_TRUE(p.noted);
    EXPECT_EQ(p.w32, 0x5678u);
    EXPECT_EQ(p.w8, 0xABu);
    EXPECT_EQ(p.key, 0x40u);
    EXPECT_EQ(aica_arm_read32(0x803010), 0xAB78u);
}

TEST_F(DriverParts, RequestPathEdges)
{
    snd_drv_set(3);
    // A system control from the ring runs its track part at once and is queued marked done.
    put8(drv::TRACKS + 48 * 3, 0x80);
    put32(drv::RING + w32(drv::M_RING_RD), code(0xA0, 0, 1));
    const u32 qw = w32(drv::V_QUEUE_WR);
    drv::c_pass();
    EXPECT_EQ(w32(drv::TRACKS + 48 * 3), 0u);
    EXPECT_EQ(w32(drv::QUEUE + qw), 0xA0000140u);
    EXPECT_EQ(w32(drv::V_QUEUE_FILL), 1u);
    // A song request is never queued: it starts its track at once, which queues its first
    // event.
    put32(drv::RING + w32(drv::M_RING_RD), code(0xA8, 0, 0));
    const u32 qs = w32(drv::V_QUEUE_WR);
    drv::c_pass();
    EXPECT_EQ(b8(drv::TRACKS) & 0x80, 0x80u);
    EXPECT_EQ(w32(drv::QUEUE + qs), 0xC0000000u);
    // With the internal queue full (its one entry of the pass refills it) the ring is not
    // read.
    put8(drv::V_QUEUE_PER_PASS, 0);
    for (u32 i = 0; i < 256; i++) put32(drv::QUEUE + 4 * i, 0xA8000000);
    put32(drv::V_QUEUE_RD, 0);
    put32(drv::V_QUEUE_WR, 0);
    put32(drv::V_QUEUE_FILL, 256);
    const u32 at = w32(drv::M_RING_RD);
    put32(drv::RING + at, code(0x91, 50, 50));
    drv::c_pass();
    EXPECT_EQ(w32(drv::M_RING_RD), at);
    EXPECT_NE(w32(drv::RING + at), 0u);
    put32(drv::V_QUEUE_FILL, 0);
    drv::c_pass();
    EXPECT_EQ(w32(drv::RING + at), 0u);
}

TEST_F(DriverParts, IdlePassesAndTheIdlePoint)
{
    snd_drv_set(3);
    put32(drv::V_TICKS, 0);
    // 1000 idle cycles at 64 a sample are (1000 x 512) / (64 x 780) = 10 passes.
    for (int i = 0; i < 8 && drv::work_waiting(); i++) drv::c_pass();
    ASSERT_EQ(drv::work_waiting(), 0);
    u32 passes = w32(drv::M_PASSES);
    EXPECT_EQ(snd_drv_main(1000, 64), 1000);
    EXPECT_EQ(w32(drv::M_PASSES), passes + 10);
    // Away from the idle point the segment interprets up to it first.
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[15] = 0x664; // b idle_point
    arm7_set_regs(&r);
    EXPECT_GE(snd_drv_main(1000, 64), 1000);
    EXPECT_EQ(arm7_pc(), IDLE);
    // A driver whose replaced code differs by one byte is interpreted.
    u8 keep = b8(0xC50);
    put8(0xC50, keep ^ 1);
    arm7_code_written(0xC50, 1);
    EXPECT_EQ(snd_drv_main(1000, 64), -1);
    aica_arm_write32(0x80289C, 0xA0); // the software interrupt at level 1, pending
    aica_arm_write32(0x8028A8, 0xA0);
    aica_arm_write32(0x8028A0, 0x20);
    ASSERT_EQ(arm7_fiq_due(), 1);
    EXPECT_EQ(snd_drv_fiq(), 0);
    aica_arm_write32(0x8028A4, 0x20);
    put8(0xC50, keep);
    arm7_code_written(0xC50, 1);
    EXPECT_EQ(snd_drv_main(1000, 64), 1000);
}

TEST_F(DriverParts, WatchShortcutReachesTheSameState)
{
    // Voices on slots of both kinds of loop, a stream, the monitor on one of them.
    const u32 notes[][2] = {{0x91, 62}, {0x92, 33}, {0x90, 70}, {0x91, 66}, {0x92, 37}};
    for (auto& n : notes) ASSERT_EQ(command(n[0], n[1], 100), 1);
    put8(drv::STREAM_AREAS + 96 * 2, 0x80);
    put8(drv::STREAM_AREAS + 96 * 2 + 2, 9);
    const std::vector<u8> start = ram();
    const u32 monitor = aica_arm_read32(0x80280C);
    auto state = [] {
        return std::vector<u32>{b8(drv::V_WATCH_KIND), b8(drv::V_WATCH_SLOT),
                                b8(drv::V_WATCH_STREAM), aica_arm_read32(0x80280C)};
    };
    for (int n : {1, 7, 72, 200, 256, 300}) {
        std::vector<u32> want;
        for (const char* fast : {"0", "1"}) {
            memcpy(aica_ram, start.data(), start.size());
            aica_arm_write32(0x80280C, monitor);
            setenv("ZELT_WATCHFAST", fast, 1);
            snd_drv_set(3);
            drv::watch_steps(n);
            if (fast[0] == '0') {
                want = state();
            } else {
                EXPECT_EQ(state(), want) << n << " steps";
            }
            // A second call goes along the kept round.
            drv::watch_steps(n);
            std::vector<u32> again = state();
            memcpy(aica_ram, start.data(), start.size());
            aica_arm_write32(0x80280C, monitor);
            setenv("ZELT_WATCHFAST", "0", 1);
            snd_drv_set(3);
            drv::watch_steps(n);
            drv::watch_steps(n);
            EXPECT_EQ(again, state()) << n << " steps twice, fast " << fast;
        }
    }
    SndDrvStats s;
    snd_drv_stats(&s);
    EXPECT_GT(s.m3_repeats, 0u);
    EXPECT_GT(s.m3_kept, 0u);
}

TEST_F(DriverParts, StealingAndExclusiveGroups)
{
    // An exclusive zone ends the voice of the same group: notes 40 and 50 share group 5.
    ASSERT_EQ(command(0x91, 40, 100), 1);
    const u32 first = b8(drv::V_LAST_SLOT);
    EXPECT_EQ(b8(drv::SLOTS + 64 * first) & 0x80, 0x80u);
    ASSERT_EQ(command(0x91, 50, 100), 1);
    EXPECT_EQ(b8(drv::SLOTS + 64 * first), 0u);
    // Fill all 64 slots, then release one: the next note steals the released voice and
    // clears its channel before programming it.
    while (b8(drv::V_USED) < 64) ASSERT_EQ(command(0x92, 30 + b8(drv::V_USED) % 11, 90), 1);
    ASSERT_EQ(command(0x91, 62, 100), 1); // steals the oldest playing voice
    const u32 victim = b8(drv::V_LAST_SLOT);
    ASSERT_EQ(command(0x81, 62, 0), 1);
    EXPECT_EQ(b8(drv::L_RELEASED), 1u);
    g_log.clear();
    aica_write_log = log_write;
    ASSERT_EQ(command(0x92, 35, 100), 1);
    aica_write_log = nullptr;
    EXPECT_EQ(b8(drv::V_LAST_SLOT), victim);
    ASSERT_FALSE(g_log.empty());
    EXPECT_EQ(g_log[0].reg, victim * 128 + 40); // total level 255 first: the clear
    EXPECT_EQ(g_log[0].value, 0xFF00u);
    EXPECT_EQ(b8(drv::V_USED), 64u);
}

TEST_F(DriverParts, PitchTable)
{
    auto entry = [](u32 i) {
        u16 v;
        memcpy(&v, aica_ram + drv::FREQ_TABLE + 2 * i, 2);
        return static_cast<u32>(v);
    };
    struct Case {
        s32 x;
        u32 octave, index;
    };
    const Case cases[] = {
        {0, 0, 0},          {4, 0, 1},        {3068, 0, 767},       {3072, 1, 0},
        {7000, 2, 214},     {-4, 0xF, 767},   {-3072, 0xE, 768},    {-3076, 0xE, 767},
        {-21504, 0x8, 768}, {12 * 256, 1, 0}, {-6 * 256, 0xF, 384},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drv::pitch_reg(c.x), (c.octave << 11) + entry(c.index)) << c.x;
    EXPECT_EQ(entry(0), 0u);
    EXPECT_EQ(entry(384), 424u);
    EXPECT_EQ(entry(768), 1024u);
}

TEST_F(DriverParts, IndicesOutsideTheirTablesGiveUp)
{
    put8(drv::LAYERS + 4 * 1 + 1, 70); // a second layer patch on channel 1 out of the table
    const u32 w = 0x913E6400;
    put32(drv::V_REQUEST, w);
    std::vector<u8> set = ram();
    EXPECT_EQ(drv::journaled(drv::command_c, w), -1);
    EXPECT_TRUE(ram() == set);
    put8(drv::LAYERS + 4 * 1 + 1, 255);
    // A bank beyond the bank table.
    put8(drv::PATCHES + 64 * 1 + 2, 9);
    EXPECT_EQ(command(0xC1, 0, 0), -1);
}

TEST_F(DriverParts, AnArmCallThatDoesNotComeBackSwitchesTheNativeDriverOff)
{
    snd_drv_set(3);
    put32(0x41C4, 0xEAFFFFFE); // the command routine spins
    arm7_code_written(0x41C4, 4);
    put32(drv::RING + w32(drv::M_RING_RD), code(0xF0, 1, 1));
    testing::internal::CaptureStderr();
    snd_drv_main(2000, 64);
    snd_drv_main(2000, 64);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "sound driver: the driver routine at 41C4 did not reach 6C4 in 1048575 cycles; "
                   "the native driver is off\n");
    SndDrvStats s;
    snd_drv_stats(&s);
    EXPECT_EQ(s.mode, 0u);
    EXPECT_EQ(arm7_pc(), 0x41C4u); // the interpreter goes on from where it stopped
    EXPECT_EQ(snd_drv_main(2000, 64), -1);
}
