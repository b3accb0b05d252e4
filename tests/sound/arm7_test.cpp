// The sound CPU against programs built with the ARM cross compiler, the cycle table, the
// rules where this core chooses a behaviour, and every decode layout, step mode and fast
// path giving the same state.
#include "cpu_util.h"

#include <gtest/gtest.h>

#include <random>

namespace host_ref {
#include "work.inc"
}

namespace {

constexpr u32 HALT = 0x20;

// Runs until the program reaches its halt loop; the cycles used.
u64 run_to_halt(u64 limit = 200000000)
{
    u64 start = arm7_cycles();
    while (arm7_pc() != HALT && arm7_cycles() - start < limit) arm7_run(5000);
    return arm7_cycles() - start;
}

class SoundCpu : public ::testing::Test {
  protected:
    void SetUp() override { cpu_apply({0, 0, 0, 1}); }
    void TearDown() override { cpu_apply({0, 0, 0, 1}); }
};

TEST_F(SoundCpu, WorkloadMatchesTheHostBuild)
{
    std::vector<u8> prog = arm_program("work");
    ASSERT_FALSE(prog.empty());
    std::vector<u8> scratch(8192);
    u32 expect[48];
    host_ref::w_work(expect, scratch.data(), 2);
    for (const CpuConfig& c : {CpuConfig{0, 0, 0, 1}, CpuConfig{1, 1, 1, 0}}) {
        cpu_load(prog);
        cpu_apply(c);
        put32(0xFFFC, 2);
        run_to_halt();
        ASSERT_EQ(arm7_pc(), HALT);
        for (int i = 0; i < 48; i++) EXPECT_EQ(get32(0x10000 + 4 * i), expect[i]) << "word " << i;
    }
}

TEST_F(SoundCpu, InstructionClassesSelfCheck)
{
    std::vector<u8> prog = arm_program("classes");
    ASSERT_FALSE(prog.empty());
    cpu_load(prog);
    u32 trail[16] = {};
    std::vector<u8> ran(prog.size() / 4 + 1);
    for (int i = 0; i < 200000 && arm7_pc() != HALT; i++) {
        trail[i & 15] = arm7_pc();
        if (arm7_pc() < prog.size()) ran[arm7_pc() / 4] = 1;
        if (arm7_pc() >= prog.size()) break;
        arm7_run(1);
    }
    if (arm7_pc() != HALT) {
        for (u32 a : trail) ADD_FAILURE() << "went through " << std::hex << a;
        FAIL();
    }
    u32 failed = get32(0x10004);
    for (u32 i = 1; i <= failed && i < 32; i++)
        ADD_FAILURE() << "check failed before " << std::hex << get32(0x10100 + 4 * i);
    // 115 checks; two of them run in FIQ mode and count in its banked r10.
    EXPECT_EQ(get32(0x10000), 113u);
    for (u32 a = 0; a + 4 <= prog.size(); a += 4)
        if (get32(a) == 0x028AA001 && !ran[a / 4])
            ADD_FAILURE() << "check skipped at " << std::hex << a;
    EXPECT_EQ(failed, 0u);
    // Condition results for every flag nibble, from the architecture's definitions.
    for (u32 n = 0; n < 16; n++) {
        bool N = n & 8, Z = n & 4, C = n & 2, V = n & 1;
        bool ok[15] = {Z,       !Z,     C,      !C,           N,           !N,  V, !V, C && !Z,
                       !C || Z, N == V, N != V, !Z && N == V, Z || N != V, true};
        u32 expect = 0;
        for (int k = 0; k < 15; k++)
            if (ok[k]) expect |= 1u << k;
        EXPECT_EQ(get32(0x10200 + 4 * n), expect) << "flags " << n;
    }
}

// One instruction word at address a, run with a budget of 1: the cycles it cost.
int one(u32 a, u32 insn)
{
    put32(a, insn);
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[15] = a;
    arm7_set_regs(&r);
    return arm7_run(1);
}

TEST_F(SoundCpu, CycleTable)
{
    struct Case {
        const char* what;
        u32 insn;
        int cycles;
    };
    // r1 = 0x12000 (data), r2 = 3, flags clear.
    const Case cases[] = {
        {"mov r0, #1", 0xE3A00001, 1},
        {"condition never", 0xF3A00001, 1},
        {"moveq, Z clear", 0x03A00001, 1},
        {"ldrne pc, Z clear: taken", 0x1591F000, 5},
        {"add r0, r1, r2, lsl r2", 0xE0810212, 1},
        {"mov pc, r1", 0xE1A0F001, 3},
        {"mrs r0, cpsr", 0xE10F0000, 1},
        {"msr cpsr_f, r2", 0xE128F002, 1},
        {"mul r0, r1, r2", 0xE0000291, 3},
        {"mla r0, r1, r2, r3", 0xE0203291, 3},
        {"umull r0, r3, r1, r2", 0xE0830291, 4},
        {"smlal r0, r3, r1, r2", 0xE0E30291, 4},
        {"swp r0, r2, [r1]", 0xE1010092, 4},
        {"ldrh r0, [r1]", 0xE1D100B0, 3},
        {"strh r0, [r1]", 0xE1C100B0, 3},
        {"ldrsb r0, [r1]", 0xE1D100D0, 3},
        {"ldr r0, [r1]", 0xE5910000, 3},
        {"ldrb r0, [r1, #1]", 0xE5D10001, 3},
        {"ldr r0, [r1, r2]", 0xE7910002, 3},
        {"str r0, [r1]", 0xE5810000, 2},
        {"strb r0, [r1], #1", 0xE4C10001, 2},
        {"ldmia r1, {r3-r5}", 0xE8910038, 5},
        {"ldmia r1, {r3, pc}", 0xE8918008, 6},
        {"stmdb r1, {r3-r6}", 0xE9010078, 6},
        {"b .", 0xEAFFFFFE, 3},
        {"bl .", 0xEBFFFFFE, 3},
        {"bx r1", 0xE12FFF11, 3},
        {"swi 0", 0xEF000000, 3},
        {"mcr p15", 0xEE010F10, 3},
        {"ldr r0, [r1, r2, lsl r3] (bit 4)", 0xE7910312, 3},
    };
    for (u32 base : {0x100u, 0x9000u}) {
        for (const Case& c : cases) {
            cpu_load({});
            put32(0x12000, 0x12000);
            Arm7Regs r;
            arm7_get_regs(&r);
            r.r[1] = 0x12000;
            r.r[2] = 3;
            r.cpsr = 0x13;
            arm7_set_regs(&r);
            EXPECT_EQ(one(base, c.insn), c.cycles) << c.what << " at " << std::hex << base;
        }
    }
}

TEST_F(SoundCpu, ChosenRules)
{
    // Rules where this core settles what the reference processor leaves open or does
    // otherwise; each is checked here by its own table instead of against a reference.
    struct Case {
        const char* what;
        std::vector<u32> code;
        int reg;
        u32 expect;
    };
    const Case cases[] = {
        // r1 = 0x12000 holds 0x44332211, 0x12004 holds 0x88776655
        {"word load at +2 rotates by 16", {0xE5910002}, 0, 0x22114433},
        {"word load at +1 rotates by 8", {0xE5910001}, 0, 0x11443322},
        {"halfword load at an odd address reads the even one", {0xE1D100B1}, 0, 0x2211},
        {"signed halfword at an odd address", {0xE1D100F5}, 0, 0x6655},
        {"str pc stores address + 12", {0xE581F000, 0xE5910000}, 0, 0x100 + 12},
        {"stmia with pc stores address + 12", {0xE8818000, 0xE5910000}, 0, 0x100 + 12},
        {"bx to an odd address clears bits 0 and 1",
         {0xE3A03F43, 0xE3833001, 0xE12FFF13},
         15,
         0x10C},
        {"ldr pc clears bits 0 and 1", {0xE3A03C01, 0xE2833003, 0xE5813000, 0xE591F000}, 15, 0x100},
        {"ldmia r0!, {r0, r1} keeps the loaded r0", {0xE1A00001, 0xE8B00003}, 0, 0x44332211},
        {"stmdb r13!, {r0, r13} stores the written-back r13",
         {0xE1A0D001, 0xE3A00007, 0xE92D2001, 0xE5110004},
         0,
         0x12000 - 8},
        {"stmdb r13!, {r13, r14} stores the old r13",
         {0xE1A0D001, 0xE92D6000, 0xE59D0000},
         0,
         0x12000},
        {"msr to the cpsr in user mode changes only the flags",
         {0xE3A0E010, 0xE129F00E, 0xE3E00000, 0xE129F000, 0xE10F0000},
         0,
         0xFF000010},
        {"msr never clears bit 4",
         {0xE3A000D3, 0xE38000C0, 0xE3C00010, 0xE121F000, 0xE10F0000},
         0,
         0x000000D3},
        {"msr to the spsr in system mode does nothing",
         {0xE321F01F, 0xE3A00055, 0xE169F000, 0xE14F0000},
         0,
         0},
    };
    for (const Case& c : cases) {
        cpu_load({});
        put32(0x12000, 0x44332211);
        put32(0x12004, 0x88776655);
        Arm7Regs r;
        arm7_get_regs(&r);
        r.r[1] = 0x12000;
        r.r[15] = 0x100;
        arm7_set_regs(&r);
        for (size_t i = 0; i < c.code.size(); i++)
            put32(0x100 + 4 * static_cast<u32>(i), c.code[i]);
        for (size_t i = 0; i < c.code.size(); i++) arm7_run(1);
        arm7_get_regs(&r);
        EXPECT_EQ(r.r[c.reg], c.expect) << c.what;
    }
}

TEST_F(SoundCpu, RunInterface)
{
    cpu_load({});
    put32(0x100, 0xEAFFFFFE); // b .
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[15] = 0x100;
    arm7_set_regs(&r);
    EXPECT_EQ(arm7_run(0), 0);
    EXPECT_EQ(arm7_run(-4), 0);
    EXPECT_EQ(arm7_run(10), 12);     // overshoots by the last instruction
    EXPECT_EQ(arm7_run_fiq(100), 0); // line low
    arm7_set_fiq(1);
    EXPECT_EQ(arm7_fiq_line(), 1);
    EXPECT_EQ(arm7_fiq_due(), 0); // F set after reset
    EXPECT_EQ(arm7_run_fiq(100), 0);
    // FIQ handler at 0x1C: subs pc, lr, #4. Main code clears F with msr, then loops.
    put32(0x1C, 0xE25EF004);
    put32(0x100, 0xE321F013); // msr cpsr_c, #0x13
    put32(0x104, 0xEAFFFFFE); // b .
    arm7_get_regs(&r);
    r.r[15] = 0x100;
    arm7_set_regs(&r);
    EXPECT_EQ(arm7_run(1), 1); // msr: the FIQ becomes due at the next event check
    EXPECT_EQ(arm7_fiq_due(), 1);
    // FIQ entry 3, the handler's return 3: leaving FIQ mode ends the run.
    int n = arm7_run_fiq(1000);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(arm7_pc(), 0x104u);
    arm7_get_regs(&r);
    EXPECT_EQ(r.cpsr & 0x1F, 0x13u);
    EXPECT_EQ(r.bank_spsr[1], 0x13u);
    // A run with the line still high takes the FIQ again at once.
    EXPECT_EQ(arm7_run(3), 3 + 3);
    EXPECT_EQ(arm7_pc(), 0x104u);
    arm7_set_fiq(0);
}

TEST_F(SoundCpu, FiqReturnSwapsBanksBack)
{
    cpu_load({});
    put32(0x1C, 0xE25EF004);  // subs pc, lr, #4
    put32(0x100, 0xE3A08011); // mov r8, #0x11
    put32(0x104, 0xE3A0D0AA); // mov r13, #0xAA
    put32(0x108, 0xE321F013); // msr cpsr_c, #0x13 (F clear)
    put32(0x10C, 0xE3A00001); // mov r0, #1
    put32(0x110, 0xEAFFFFFE);
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[15] = 0x100;
    r.bank_r8[1][0] = 0x77;
    arm7_set_regs(&r);
    arm7_run(3);
    arm7_set_fiq(1);
    arm7_run(1); // FIQ entry then the handler's first instruction
    arm7_get_regs(&r);
    EXPECT_EQ(r.cpsr & 0x1F, 0x13u); // returned already (one instruction handler)
    EXPECT_EQ(r.r[8], 0x11u);
    EXPECT_EQ(r.r[13], 0xAAu);
    EXPECT_EQ(r.bank_r8[1][0], 0x77u);
    EXPECT_EQ(r.r[15], 0x10Cu);
    arm7_set_fiq(0);
    arm7_run(1);
    arm7_get_regs(&r);
    EXPECT_EQ(r.r[0], 1u);
}

TEST_F(SoundCpu, CodeWritesInvalidate)
{
    for (int eight : {1, 0}) {
        for (const CpuConfig& c : {CpuConfig{0, 0, 0, 1}, CpuConfig{1, 0, 0, 1}}) {
            cpu_load({}, eight);
            cpu_apply(c);
            // 0x100: mov r0, #1; str r2, [r3]; b 0x100   with r3 pointing at 0x100's word
            put32(0x100, 0xE3A00001);
            put32(0x104, 0xE5832000);
            put32(0x108, 0xEAFFFFFC);
            Arm7Regs r;
            arm7_get_regs(&r);
            r.r[15] = 0x100;
            r.r[2] = 0xE3A00002;               // mov r0, #2
            r.r[3] = eight ? 0x100 : 0x200100; // the home build's mirror reaches the same word
            arm7_set_regs(&r);
            u32 gen = arm7_code_gen();
            arm7_run(1);
            EXPECT_EQ(arm7_get_regs(&r)->r[0], 1u);
            arm7_run(1); // the store hits a decoded word
            EXPECT_EQ(arm7_code_gen(), gen + 1);
            arm7_run(1);
            arm7_run(1);
            EXPECT_EQ(arm7_get_regs(&r)->r[0], 2u);
        }
    }
    cpu_load({});
    put32(0x7FF8, 0xE3A00001);
    put32(0x7FFC, 0xE3A01002);
    put32(0x8000, 0xE3A02003);
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[15] = 0x7FF8;
    arm7_set_regs(&r);
    arm7_run(3);
    EXPECT_EQ(arm7_get_regs(&r)->r[2], 3u);
    u32 gen = arm7_code_gen(), changes = arm7_code_changes();
    arm7_code_written(0x8000, 4);
    EXPECT_EQ(arm7_code_changes(), changes);
    arm7_code_written(0x7FFE, 4); // word 0x7FFC only
    EXPECT_EQ(arm7_code_gen(), gen + 1);
    EXPECT_EQ(arm7_code_changes(), changes + 1);
    arm7_code_written(0x7FF8, 4);
    EXPECT_EQ(arm7_code_gen(), gen + 2);
    arm7_code_written(0x7FF8, 8); // nothing live any more
    EXPECT_EQ(arm7_code_gen(), gen + 2);
}

// A conditional branch right after a compare, rewritten by the host and then by the
// processor's own store, runs as the word now stands on every path.
TEST_F(SoundCpu, RewrittenBranchAfterACompare)
{
    for (const CpuConfig& c : cpu_configs()) {
        cpu_load({});
        cpu_apply(c);
        put32(0x100, 0xE3500000); // cmp r0, #0
        put32(0x104, 0x0A000001); // beq 0x110
        put32(0x108, 0xE2811001); // add r1, r1, #1
        put32(0x10C, 0xE5834000); // str r4, [r3]
        put32(0x110, 0xEAFFFFFA); // b 0x100
        Arm7Regs r;
        arm7_get_regs(&r);
        r.r[3] = 0x104;
        r.r[4] = 0x0A000001;
        r.r[15] = 0x100;
        arm7_set_regs(&r);
        arm7_run(200);
        EXPECT_EQ(arm7_get_regs(&r)->r[1], 0u);
        put32(0x104, 0xE3A02007); // mov r2, #7
        arm7_run(200);            // one pass, whose store puts the branch back
        arm7_get_regs(&r);
        EXPECT_EQ(r.r[2], 7u) << "dec8 " << c.dec8 << " track " << c.track;
        EXPECT_EQ(r.r[1], 1u) << "dec8 " << c.dec8 << " track " << c.track;
    }
}

TEST_F(SoundCpu, UntrackedWritesAreSeenWithoutTracking)
{
    cpu_load({});
    cpu_apply({0, 0, 0, 0});
    put32(0x100, 0xE3A00001);
    put32(0x104, 0xEAFFFFFD);
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[15] = 0x100;
    arm7_set_regs(&r);
    arm7_run(4);
    u32 w = 0xE3A00005;
    memcpy(aica_ram + 0x100, &w, 4); // not reported
    arm7_run(4);
    EXPECT_EQ(arm7_get_regs(&r)->r[0], 5u);
}

// Runs a program under one configuration in slices from a seeded schedule; the states
// after every slice.
std::vector<CpuSnap> sliced(const std::vector<u8>& prog, const CpuConfig& c, u64 total,
                            unsigned seed, void (*prepare)() = nullptr)
{
    cpu_load(prog);
    cpu_apply(c);
    if (prepare) prepare();
    std::mt19937 rng(seed);
    std::vector<CpuSnap> out;
    u64 base = arm7_cycles();
    for (u64 done = 0; done < total;) {
        int b = static_cast<int>(rng() % 400) + 1;
        if (rng() % 8 == 0) b = static_cast<int>(rng() % 20000) + 1;
        done += static_cast<u64>(arm7_run(b));
        CpuSnap s = cpu_snap();
        s.cycles -= base;
        out.push_back(s);
    }
    return out;
}

void expect_same_everywhere(const std::vector<u8>& prog, u64 total, void (*prepare)() = nullptr)
{
    std::vector<CpuSnap> ref = sliced(prog, cpu_configs()[0], total, 7, prepare);
    for (const CpuConfig& c : cpu_configs()) {
        std::vector<CpuSnap> got = sliced(prog, c, total, 7, prepare);
        ASSERT_EQ(got.size(), ref.size());
        for (size_t i = 0; i < ref.size(); i++) {
            ASSERT_TRUE(got[i] == ref[i])
                << "dec8 " << c.dec8 << " small " << c.small << " fast " << c.fast << " track "
                << c.track << " slice " << i << "\n got " << regs_text(got[i].regs) << "\nwant "
                << regs_text(ref[i].regs);
        }
    }
}

TEST_F(SoundCpu, EveryPathGivesTheSameState)
{
    expect_same_everywhere(arm_program("classes"), 20000);
    expect_same_everywhere(arm_program("loops"), 300000);
    expect_same_everywhere(arm_program("work"), 200000, [] { put32(0xFFFC, 1); });
}

TEST_F(SoundCpu, FastPathsTakeTheLoops)
{
    std::vector<u8> prog = arm_program("loops");
    cpu_load(prog);
    cpu_apply({0, 0, 1, 1});
    arm7_run(200000);
    EXPECT_EQ(arm7_fast_count(), 3);
}

// Random instruction streams: data processing with every shift form, multiplies,
// transfers into a data window, block transfers, short forward branches and flag
// transfers, in the program area and above it.
std::vector<u8> random_program(unsigned seed, u32 at)
{
    std::mt19937 rng(seed);
    std::vector<u32> w;
    auto reg = [&](int hi) { return static_cast<u32>(rng() % hi); };
    const int count = 600;
    for (int i = 0; i < count; i++) {
        u32 cond = rng() % 4 ? 0xE : reg(15);
        u32 kind = rng() % 12;
        u32 insn;
        u32 rd = reg(12), rn = reg(13), rm = reg(13), rs = reg(12);
        switch (kind) {
        case 0:
        case 1:
        case 2: { // data processing
            u32 opc = reg(16), s = rng() & 1;
            if (opc >= 8 && opc <= 11) s = 1;
            insn = (opc << 21) | (s << 20) | (rn << 16) | (rd << 12);
            switch (rng() % 3) {
            case 0:
                insn |= (1u << 25) | (reg(16) << 8) | reg(256);
                break;
            case 1:
                insn |= (reg(32) << 7) | (reg(4) << 5) | rm;
                break;
            default:
                insn |= (rs << 8) | (reg(4) << 5) | 0x10 | rm;
                break;
            }
            if (rng() % 16 == 0) insn = (insn & ~0xFu) | 15; // r15 as an operand
            break;
        }
        case 3: { // multiplies
            u32 rdl = reg(12), rdh = reg(12);
            if (rdl == rdh) rdh = (rdh + 1) % 12;
            if (rng() & 1)
                insn = ((rng() & 3) << 20) | (rdh << 16) | (rdl << 12) | (rs << 8) | 0x90 | reg(12);
            else
                insn = 0x00800000 | ((rng() & 7) << 20) | (rdh << 16) | (rdl << 12) | (rs << 8) |
                       0x90 | reg(12);
            break;
        }
        case 4:
        case 5: { // word and byte transfers around r12
            u32 l = rng() & 1, b = rng() & 1, u = rng() & 1;
            insn = 0x05000000 | (u << 23) | (b << 22) | (l << 20) | (12u << 16) | (rd << 12) |
                   reg(0x400);
            break;
        }
        case 6: { // halfword and signed transfers
            u32 l = rng() & 1, sh = l ? 1 + reg(3) : 1;
            insn = 0x01C00090 | (l << 20) | (12u << 16) | (rd << 12) | (sh << 5) | (reg(16) << 8) |
                   reg(16);
            break;
        }
        case 7: { // block transfers at r12 without write-back
            u32 list = rng() & 0x0FFF;
            if (!list) list = 1;
            insn = 0x08000000 | (reg(4) << 23) | ((rng() & 1) << 20) | (12u << 16) | list;
            break;
        }
        case 8:
            insn = 0x0A000000 | reg(3);
            break; // short forward branch
        case 9:
            insn = 0x0128F000 | reg(12);
            break; // msr cpsr_f, rm
        case 10:
            insn = 0x010F0000 | (rd << 12);
            break; // mrs
        default:
            insn = 0x01000090 | ((rng() & 1) << 22) | (12u << 16) | (rd << 12) | reg(12);
            break; // swp at r12
        }
        w.push_back((cond << 28) | (insn & 0x0FFFFFFF));
    }
    w.push_back(0xEAFFFFFE); // b .
    std::vector<u8> out(at + w.size() * 4);
    // r12 = 0x14000 (data window 0x13000..0x15000), then jump to the stream.
    u32 pre[] = {0xE3A0CA14, 0xE59FF000, 0, at};
    memcpy(out.data() + 0x100, pre, sizeof pre);
    u32 vec = 0xEA00003E; // b 0x100
    memcpy(out.data(), &vec, 4);
    memcpy(out.data() + at, w.data(), w.size() * 4);
    return out;
}

TEST_F(SoundCpu, RandomStreamsAgreeOnEveryPath)
{
    for (unsigned seed = 1; seed <= 6; seed++) {
        u32 at = seed & 1 ? 0x1000 : 0x9000;
        std::vector<u8> prog = random_program(seed, at);
        SCOPED_TRACE(seed);
        expect_same_everywhere(prog, 3000, [] {
            for (u32 a = 0x13000; a < 0x15000; a += 4) put32(a, a * 2654435761u);
        });
    }
}

} // namespace

namespace {

TEST_F(SoundCpu, SeventeenthLoopIsInterpreted)
{
    auto build = [] {
        cpu_load({});
        const u32 loop[8] = {0xE2811001, 0xE1510002, 0x01A00000, 0x0A000002,
                             0xE5D10000, 0xE3100001, 0x0AFFFFF8, 0xE1A01003};
        u32 a = 0x100;
        for (int k = 0; k < 17; k++)
            for (u32 w : loop) put32(a, w), a += 4;
        put32(a, 0xEAFFFFFE);
        Arm7Regs r;
        arm7_get_regs(&r);
        r.r[1] = r.r[3] = 0x13000;
        r.r[2] = 0x13000 + 40;
        r.r[15] = 0x100;
        arm7_set_regs(&r);
    };
    std::vector<CpuSnap> want, got;
    for (int fast = 0; fast < 2; fast++) {
        build();
        cpu_apply({0, 0, fast, 1});
        u64 base = arm7_cycles();
        for (int i = 0; i < 120; i++) {
            arm7_run(97);
            CpuSnap s = cpu_snap();
            s.cycles -= base;
            (fast ? got : want).push_back(s);
        }
    }
    EXPECT_EQ(arm7_fast_count(), 16); // records are never dropped: 16 at most
    for (size_t i = 0; i < want.size(); i++) EXPECT_TRUE(got[i] == want[i]) << i;
    EXPECT_EQ(arm7_pc(), 0x100u + 17 * 32);
}

} // namespace
