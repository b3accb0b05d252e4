// The driver's interrupt handler carried out natively, on an image whose handler words are
// the instructions the native routine mirrors (sound/driver/mirror_fiq.S): inside the run
// loop (every instruction with the interpreter's cycles, handing back at any boundary) and
// from the render loop (the handler's work in one go with its cycles charged), each against
// interpreting the same words from the same state.
#include "cpu_util.h"
#include "sound/aica_int.h"
#include "sound/arm7_int.h"
#include "sound/snd_drv.h"
#include "sound/snd_drv_int.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr u32 MAIN_LOOP = 0x530;
// The handler reaches nothing of sound RAM above its variables.
constexpr u32 SEEN = 0x10000;

u32 img_word(const std::vector<u8>& img, u32 a)
{
    u32 v = 0;
    if (a + 4 <= img.size()) memcpy(&v, img.data() + a, 4);
    return v;
}

// The handler's identity over its covered words, computed here from the image file.
u32 handler_id(const std::vector<u8>& img)
{
    std::vector<u32> at = {0x1C};
    for (u32 a = 0xC40; a <= 0xD60; a += 4) at.push_back(a);
    for (u32 a = 0x6810; a <= 0x6868; a += 4) at.push_back(a);
    for (u32 a = 0x6888; a <= 0x6898; a += 4) at.push_back(a);
    at.push_back(0x68B4);
    u32 h = img_word(img, at[0]);
    for (size_t i = 1; i < at.size(); i++) h = ((h << 5) | (h >> 27)) ^ img_word(img, at[i]);
    return h;
}

// 32-bit FNV-1a over the driver's four replaced ranges, word by word.
u32 driver_id(const std::vector<u8>& img)
{
    const u32 ranges[4][2] = {{0x1C, 0x20}, {0xC40, 0xD64}, {0x1128, 0x1138}, {0x6810, 0x68B8}};
    u32 h = 0x811C9DC5;
    for (const auto& r : ranges)
        for (u32 a = r[0]; a < r[1]; a += 4) h = (h ^ img_word(img, a)) * 0x01000193;
    return h;
}

struct Write {
    u32 reg, value, mask;
    bool operator==(const Write&) const = default;
};
std::vector<Write> g_writes;
void log_write(u32 reg, u32 value, u32 mask)
{
    g_writes.push_back({reg, value & mask, mask});
}

struct Outcome {
    Arm7Regs regs;
    int cycles;
    std::vector<Write> writes;
    std::vector<u8> ram;
};

void set8(u32 a, u32 v)
{
    aica_ram[a] = static_cast<u8>(v);
}

void set32(u32 a, u32 v)
{
    memcpy(aica_ram + a, &v, 4);
}

// Raises pending interrupt bits (timer B 0x80, software 0x20) and re-evaluates the line.
void pend(u32 bits)
{
    g_chip.scipd |= static_cast<s32>(bits);
    aica_arm_write32(0x80289C, reg16(0x289C));
}

class NativeHandler : public ::testing::Test {
  protected:
    void SetUp() override
    {
        cpu_apply({0, 0, 0, 1});
        img = arm_program("fiq_mirror");
        ASSERT_GE(img.size(), 0x68B8u);
        cpu_load(img, 0);
        arm7_code_written(0, static_cast<u32>(img.size()));
        arm7_run(200);
        ASSERT_GE(arm7_pc(), MAIN_LOOP);
        hid = handler_id(img);
        did = driver_id(img);
        snd_drv_expect(&hid, &did);
    }
    void TearDown() override
    {
        aica_write_log = nullptr;
        g_chip.in_cpu = 0;
        arm7_fiq_fast(0);
        cpu_apply({0, 0, 0, 1});
        aica_reset();
    }
    struct Snapshot {
        Arm7Regs regs;
        AicaState chip;
        std::vector<u8> ram;
    };
    static void take(Snapshot& s)
    {
        arm7_get_regs(&s.regs);
        aica_state_save(&s.chip);
        s.ram.assign(aica_ram, aica_ram + SEEN);
    }
    static void put(const Snapshot& s)
    {
        arm7_set_regs(&s.regs);
        aica_state_load(&s.chip);
        memcpy(aica_ram, s.ram.data(), s.ram.size());
    }
    void keep() { take(kept); }
    void back() { put(kept); }
    // Runs and records into o (whose buffers are reused: the test makes many runs).
    static void record(Outcome& o, const std::function<int()>& run)
    {
        g_writes.clear();
        aica_write_log = log_write;
        o.cycles = run();
        aica_write_log = nullptr;
        arm7_get_regs(&o.regs);
        o.writes = g_writes;
        o.ram.assign(aica_ram, aica_ram + SEEN);
    }
    static Outcome record(const std::function<int()>& run)
    {
        Outcome o;
        record(o, run);
        return o;
    }
    // From the kept state: the interpreter's handler, with or without the native routine.
    void fiq(Outcome& o, int fast, int budget = 1024)
    {
        back();
        arm7_fiq_fast(fast);
        record(o, [&] { return arm7_run_fiq(budget); });
    }
    Outcome fiq(int fast, int budget = 1024)
    {
        Outcome o;
        fiq(o, fast, budget);
        return o;
    }
    std::vector<u8> img;
    Snapshot kept;
    u32 hid = 0, did = 0;
};

void expect_same(const Outcome& a, const Outcome& b, const char* what, bool stack = true)
{
    EXPECT_EQ(a.cycles, b.cycles) << what;
    EXPECT_EQ(memcmp(&a.regs, &b.regs, sizeof a.regs), 0) << what << "\n"
                                                          << regs_text(a.regs) << "\n"
                                                          << regs_text(b.regs);
    EXPECT_EQ(a.regs.cpsr, b.regs.cpsr) << what;
    EXPECT_TRUE(a.writes == b.writes)
        << what << ": " << a.writes.size() << " against " << b.writes.size() << " register writes";
    ASSERT_EQ(a.ram.size(), b.ram.size());
    if (a.ram == b.ram) return;
    for (size_t i = 0; i < a.ram.size(); i++) {
        if (!stack && i >= 0xB000 && i < 0xB200) continue;
        if (a.ram[i] != b.ram[i]) {
            ADD_FAILURE() << what << ": RAM byte " << std::hex << i << " " << int(a.ram[i])
                          << " against " << int(b.ram[i]);
            break;
        }
    }
}

// As after an earlier interrupt: the handler has run once and set its stack.
void later()
{
    set8(0xB208, 1);
    Arm7Regs r;
    arm7_get_regs(&r);
    r.bank_r13[1] = 0xB200;
    arm7_set_regs(&r);
}

struct Case {
    const char* what;
    std::function<void()> set;
};

// Track records: inactive, waiting (bit 5), not stepped (bit 0), stepped, stepped and fading.
void tracks_mixed()
{
    const u32 state[5] = {0x00, 0xA0, 0x81, 0x80, 0x82};
    for (u32 t = 0; t < 5; t++) {
        u32 r = 0xE450 + 48 * (t + 2);
        set8(r, state[t]);
        set32(r + 4, 0x8000 + t);
        set32(r + 20, 0x30000);
        set32(r + 28, 0x7E0000);
        set32(r + 32, 0x20000 - 0x10000 * t);
    }
}

const std::vector<Case>& cases()
{
    static const std::vector<Case> all = {
        {"the first tick: the stack is set, a second interrupt nests", [] {}},
        {"a later tick", later},
        {"the tick work already running",
         [] {
             later();
             set8(0xB203, 1);
         }},
        {"song tracks stepped and fading",
         [] {
             later();
             tracks_mixed();
         }},
        {"a positive sub-counter", [] { set32(0xE758, 3); }},
        {"a negative sub-counter updates twice, leaving it one higher",
         [] {
             set32(0xE758, static_cast<u32>(-2));
             tracks_mixed();
         }},
        {"the load report and the fullest queue",
         [] {
             set8(0xB226, 1);
             set32(0xB380, 9);
             set32(0xB228, 77);
         }},
        {"an interrupt at level 2",
         [] {
             g_chip.scipd &= ~0x80;
             aica_arm_write32(0x80289C, 0x20);
             aica_arm_write32(0x8028AC, 0x20);
             pend(0x20);
         }},
        {"an interrupt at level 3",
         [] {
             g_chip.scipd &= ~0x80;
             aica_arm_write32(0x80289C, 0x20);
             aica_arm_write32(0x8028A8, 0x20);
             aica_arm_write32(0x8028AC, 0x20);
             pend(0x20);
         }},
    };
    return all;
}

} // namespace

TEST_F(NativeHandler, EveryCaseAsInterpreted)
{
    Snapshot base;
    take(base);
    for (const Case& c : cases()) {
        put(base);
        pend(0x80);
        c.set();
        ASSERT_EQ(arm7_fiq_due(), 1) << c.what;
        keep();
        Outcome interp = fiq(0);
        ASSERT_NE(interp.regs.cpsr & 0x1F, 0x11u) << c.what << ": the handler did not return";
        expect_same(interp, fiq(1), c.what);
        // The native handler of the render loop: mode 1 interprets the exit code, mode 3
        // returns at once with the same charge; neither writes the handler's stack.
        for (int m : {1, 3}) {
            back();
            snd_drv_set(m);
            expect_same(interp, record([m] { return drv::fiq_run(m == 3); }), c.what, false);
        }
        snd_drv_set(0);
        s32 before, after;
        memcpy(&before, kept.ram.data() + 0xE758, 4);
        memcpy(&after, interp.ram.data() + 0xE758, 4);
        if (before < 0) {
            EXPECT_EQ(after, before + 1) << c.what;
        }
    }
}

TEST_F(NativeHandler, BudgetsEndingAtEveryStep)
{
    Snapshot base;
    take(base);
    for (int k : {0, 3, 5}) {
        const Case& c = cases()[static_cast<size_t>(k)];
        put(base);
        pend(0x80);
        c.set();
        keep();
        const int total = fiq(0).cycles;
        Outcome i, n, ii, ni;
        for (int b = 1; b <= total + 1; b++) {
            fiq(i, 0, b);
            fiq(n, 1, b);
            std::string what = std::string(c.what) + ", budget " + std::to_string(b);
            expect_same(i, n, what.c_str());
            // The interpreter goes on from where the budget ended.
            arm7_fiq_fast(0);
            record(ni, [] { return arm7_run(400); });
            back();
            arm7_run_fiq(b);
            record(ii, [] { return arm7_run(400); });
            expect_same(ii, ni, what.c_str());
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST_F(NativeHandler, AStoppingRegisterWriteEndsTheRun)
{
    // A timer write while the chip renders stops the run right after it.
    pend(0x80);
    later();
    g_chip.in_cpu = 1;
    keep();
    Outcome i = fiq(0), n = fiq(1);
    expect_same(i, n, "the timer reload stops the run");
    EXPECT_EQ(n.regs.r[15], 0xCACu);
}

TEST_F(NativeHandler, RunsOnlyOnTheKnownWords)
{
    auto decoded = [] { return g_arm.dec[0xC44 / 4].handler != 0; };
    pend(0x80);
    keep();
    arm7_fiq_fast(1);
    // No expected value: the interpreter runs the handler (and so decodes it).
    snd_drv_expect(nullptr, nullptr);
    arm7_run_fiq(1024);
    EXPECT_TRUE(decoded());
    EXPECT_FALSE(drv::driver_ok());
    // The known words: run natively, nothing decoded.
    back();
    arm7_code_written(0xC40, 0x200);
    snd_drv_expect(&hid, &did);
    arm7_run_fiq(1024);
    EXPECT_FALSE(decoded());
    EXPECT_TRUE(drv::driver_ok());
    // A write into a covered word after the check forces it again: now interpreted.
    back();
    const u32 word = get32(0xD48); // mov r0, #50
    put32(0xD48, word + 1);
    arm7_run_fiq(1024);
    EXPECT_TRUE(decoded());
    // One changed byte in a replaced range fails the driver's guard too; it is computed
    // again after the code changes back.
    EXPECT_FALSE(drv::driver_ok());
    put32(0xD48, word);
    EXPECT_TRUE(drv::driver_ok());
}
