// The sound chip: registers and their side effects, both views, timers and interrupts with
// the sound CPU, channel sample generation, envelopes, LFO, filter, DSP and reverb.
#include "cpu_util.h"
#include "sound/aica_int.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>

namespace {

// Offsets count from 0x00700000 in the game's view. The sound CPU reaches the same registers from
// 0x800000, so offset 0x2890 here is its address 0x802890.
void wreg(u32 r, u32 v)
{
    aica_sh4_write32(0x00700000 + r, v);
}

u32 rreg(u32 r)
{
    return aica_sh4_read32(0x00700000 + r);
}

// The chip and its switches are global and outlive a test, so the fixture puts the switches back
// to known values before aica_init. Master volume is written last because aica_init leaves it at
// 0, which silences the output; a test that calls aica_init again for audible output has to write
// 0x2800 again too.
class SoundChip : public ::testing::Test {
  protected:
    void SetUp() override
    {
        aica_set_dsp(1);
        aica_set_filter(1);
        aica_set_reverb(0);
        aica_set_chunk(16);
        aica_set_mix_fast(1);
        aica_set_mix_simd(0);
        aica_set_half(0);
        aica_set_timer_fast(1);
        aica_set_cpu_rate(64);
        cpu_apply({0, 0, 0, 1});
        ASSERT_EQ(aica_init(1), 1);
        wreg(0x2800, 15);
    }
};

// The defaults describe a voice whose output equals its samples: 16-bit data at one index per
// output sample, an attack that starts at full level, no decay, filter bypassed, full direct level
// and centred pan. A test then changes just the fields it is about. lea counts samples, not bytes.
struct Voice {
    u32 pcms = 0, sa = 0x20000, lsa = 0, lea = 0x100, loop = 0;
    int oct = 0;
    u32 fns = 0;
    u32 ar = 31, d1r = 0, d2r = 0, rr = 31, dl = 0, krs = 15, lpslnk = 0;
    u32 disdl = 15, dipan = 0, tl = 0, lpoff = 1, q = 0, voff = 0;
    u32 imxl = 0, isel = 0, lfo = 0;
    u32 flv[5] = {0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF, 0x1FFF};
    u32 far = 0, fd1r = 0, fd2r = 0, frr = 0;
};

// Sets channel n's registers (KYONB set); key_exec then keys it on.
void voice_set(int n, const Voice& v, bool key_exec = true)
{
    // Register 0 goes last because its bit 15 executes the key change, and the channel must find
    // its other registers ready by then. The start address is split over two registers: sa 0x20000
    // puts 0 in register 4 and 2 in the low bits of register 0, which makes the executing write
    // 0xC002 for a 16-bit voice without loop.
    u32 b = static_cast<u32>(n) * 0x80;
    wreg(b + 0x04, v.sa & 0xFFFF);
    wreg(b + 0x08, v.lsa);
    wreg(b + 0x0C, v.lea);
    wreg(b + 0x10, (v.d2r << 11) | (v.d1r << 6) | v.ar);
    wreg(b + 0x14, (v.lpslnk << 14) | (v.krs << 10) | (v.dl << 5) | v.rr);
    // The octave is a signed 4-bit field, so it is masked before the shift. Octave -2 becomes 14,
    // and with fns 0x123 the register gets 0x7123.
    wreg(b + 0x18, ((static_cast<u32>(v.oct) & 15) << 11) | v.fns);
    wreg(b + 0x1C, v.lfo);
    wreg(b + 0x20, (v.imxl << 4) | v.isel);
    wreg(b + 0x24, (v.disdl << 8) | v.dipan);
    wreg(b + 0x28, (v.tl << 8) | (v.voff << 6) | (v.lpoff << 5) | v.q);
    for (u32 i = 0; i < 5; i++) wreg(b + 0x2C + 4 * i, v.flv[i]);
    wreg(b + 0x40, (v.far << 8) | v.fd1r);
    wreg(b + 0x44, (v.fd2r << 8) | v.frr);
    u32 r0 = 0x4000 | (v.loop << 9) | (v.pcms << 7) | ((v.sa >> 16) & 0x7F);
    wreg(b, r0 | (key_exec ? 0x8000 : 0));
}

// The address is a byte offset into sound RAM, so sample i of a 16-bit voice lies at sa + 2 * i.
// It is not wrapped or checked; the caller keeps it inside the RAM.
void put16(u32 a, s16 v)
{
    memcpy(aica_ram + a, &v, 2);
}

// Renders n stereo frames and keeps the even entries, which are the left side. Each call moves the
// chip on by n samples, so consecutive calls continue the same sound, and timers, envelopes and
// the sound CPU advance with it.
std::vector<s16> render_left(int n)
{
    std::vector<s16> out(2 * static_cast<size_t>(n));
    aica_render(out.data(), n);
    std::vector<s16> l(static_cast<size_t>(n));
    for (int i = 0; i < n; i++) l[static_cast<size_t>(i)] = out[2 * static_cast<size_t>(i)];
    return l;
}

// ---- registers and views -------------------------------------------------------------------

TEST_F(SoundChip, KeyOnAndOff)
{
    Voice v;
    voice_set(3, v, false); // KYONB set, not executed yet
    EXPECT_EQ(g_chip.ch_on[3], 0);
    voice_set(5, v); // 0xC000-style write: keys on 3 and 5
    EXPECT_EQ(g_chip.ch_on[3], 1);
    EXPECT_EQ(g_chip.ch_on[5], 1);
    EXPECT_EQ(rreg(5 * 0x80) & 0xC000, 0x4000u);
    // An arbitrary level serves as a marker. Keying channel 3 on afresh would set its level to 0,
    // as the end of this test shows, so an unchanged marker proves that the second execute left it
    // alone.
    g_chip.ch[3].level = 0x123456;
    voice_set(5, v); // already sounding, not in release: left alone
    EXPECT_EQ(g_chip.ch[3].level, 0x123456);
    wreg(3 * 0x80, rreg(3 * 0x80) & ~0x4000u); // KYONB clear, no execute
    EXPECT_EQ(g_chip.ch[3].env_state, 0);
    // Channel 9 has KYONB clear, so the execute leaves it silent, while channel 3, whose KYONB was
    // cleared earlier, goes to release. Channel 5 still has KYONB set and plays on.
    wreg(9 * 0x80, 0x8000); // any channel's KYONEX executes for all
    EXPECT_EQ(g_chip.ch[3].env_state, 3);
    EXPECT_EQ(g_chip.ch[3].filter_env_state, 3);
    EXPECT_NE(g_chip.ch[5].env_state, 3);
    EXPECT_EQ(g_chip.ch_on[9], 0);
    // A channel in release is keyed on again.
    wreg(3 * 0x80, rreg(3 * 0x80) | 0xC000);
    EXPECT_EQ(g_chip.ch[3].env_state, 0);
    EXPECT_EQ(g_chip.ch[3].level, 0); // AR 31 with KRS 15: rate 62 starts at full level
}

TEST_F(SoundChip, InterruptLine)
{
    // 0x289C enables sources and 0x28A8, 0x28AC and 0x28B0 hold bits 0, 1 and 2 of each source's
    // level. Source bit 0x20 is set only in the first of them, so 0x2D00 reads 1; later bit 0x40
    // is set only in the third and reads 4. With a level of 0 an enabled, pending source does not
    // raise the line.
    wreg(0x289C, 0x20);
    wreg(0x28A8, 0x20);
    wreg(0x28A0, 0x20);
    EXPECT_EQ(rreg(0x2D00), 1u);
    EXPECT_EQ(arm7_fiq_line(), 1);
    wreg(0x28A4, 0x20);
    EXPECT_EQ(rreg(0x2D00), 0u);
    EXPECT_EQ(arm7_fiq_line(), 0);
    wreg(0x28A0, 0x40); // only the software interrupt can be raised by a write
    EXPECT_EQ(rreg(0x28A0), 0u);
    wreg(0x289C, 0x40);
    wreg(0x28A8, 0);
    wreg(0x28AC, 0);
    wreg(0x28B0, 0);
    // A count of 0xFF with prescale 0 is one step from overflow, so a single sample is enough. The
    // overflow shows in both pending registers, 0x28A0 and 0x28B8, and writing the bit to 0x28BC
    // clears it in the second.
    wreg(0x2890, 0xFF);
    render_left(1); // timer A overflows
    EXPECT_TRUE(rreg(0x28A0) & 0x40);
    EXPECT_TRUE(rreg(0x28B8) & 0x40);
    EXPECT_EQ(rreg(0x2D00), 0u);
    EXPECT_EQ(arm7_fiq_line(), 0);
    wreg(0x28B0, 0x40); // level 4
    EXPECT_EQ(rreg(0x2D00), 4u);
    wreg(0x28BC, 0x40);
    EXPECT_FALSE(rreg(0x28B8) & 0x40);
    EXPECT_EQ(rreg(0x2808), 0x0900u);
}

TEST_F(SoundChip, ArmViewAndGameView)
{
    aica_arm_write32(0x800000, 0x1234);
    EXPECT_EQ(aica_arm_read16(0x800002), 0u);
    EXPECT_EQ(aica_arm_read16(0x800000), 0x1234u);
    // A byte write replaces one half of the 16-bit register: 0x1234 with 0xAB as its high byte is
    // 0xAB34. That has bit 15 set but KYONB clear, so the execute starts no channel.
    aica_arm_write8(0x800001, 0xAB);
    EXPECT_EQ(rreg(0), 0x2B34u); // bit 15 of register 0x00 reads 0
    EXPECT_EQ(aica_arm_read8(0x800001), 0x2Bu);
    aica_arm_write16(0x800006, 0x5555); // upper half of a slot: ignored
    EXPECT_EQ(rreg(4), 0u);
    EXPECT_EQ(aica_arm_read32(0x808000), 0u);
    aica_sh4_write32(0xA0800000 + 0x100, 0xCAFEF00D);
    EXPECT_EQ(get32(0x100), 0xCAFEF00Du);
    EXPECT_EQ(aica_sh4_read32(0x00800000 + 0x100), 0xCAFEF00Du);
    EXPECT_EQ(aica_sh4_ptr(0xA0800100), aica_ram + 0x100);
    // The setters return the value in force afterwards. Chunk sizes 0 and 257 are out of range and
    // give 16, 256 is the largest accepted here, and a negative CPU rate gives 64.
    EXPECT_EQ(aica_set_chunk(0), 16);
    EXPECT_EQ(aica_set_chunk(257), 16);
    EXPECT_EQ(aica_set_chunk(256), 256);
    EXPECT_EQ(aica_set_cpu_rate(-5), 64);
    aica_set_chunk(16);
    EXPECT_EQ(aica_ram_size(), 0x800000u);
    // The argument of aica_init picks the RAM size, 8 MB for 1 and 2 MB for 0. In the smaller one,
    // offset 0x200104 masked with 0x1FFFFF is 0x104.
    ASSERT_EQ(aica_init(0), 1);
    EXPECT_EQ(aica_ram_size(), 0x200000u);
    aica_sh4_write32(0xA0800000 + 0x200104, 7); // wraps in the home build's RAM
    EXPECT_EQ(get32(0x104), 7u);
}

TEST_F(SoundChip, CpuResetBit)
{
    EXPECT_EQ(aica_cpu_running(), 0);
    EXPECT_EQ(aica_run_cpu(100), 1);
    // arm7_code_gen goes up by one at each restart of the sound CPU, so it tells a real restart
    // from a repeated write of 0. Only a change of the reset bit from 1 to 0 restarts the CPU, and
    // it then begins at address 0.
    u32 gen = arm7_code_gen();
    wreg(0x2C00, 0);
    EXPECT_EQ(aica_cpu_running(), 1);
    EXPECT_EQ(arm7_code_gen(), gen + 1);
    wreg(0x2C00, 0); // already running: no second restart
    EXPECT_EQ(arm7_code_gen(), gen + 1);
    // The word is an ARM branch to itself, which takes 3 cycles. Asked for 10 cycles, the CPU
    // finishes the instruction that crosses the limit and reports 12, four branches.
    put32(0, 0xEAFFFFFE);
    EXPECT_EQ(aica_run_cpu(10), 12);
    wreg(0x2C00, 1);
    wreg(0x2C00, 0);
    EXPECT_EQ(arm7_code_gen(), gen + 2);
    EXPECT_EQ(arm7_pc(), 0u);
}

TEST_F(SoundChip, SnapshotTraceAndMonitor)
{
    Voice v;
    v.lea = 100;
    put16(v.sa, 1000);
    voice_set(2, v);
    // 0x280C selects, from bit 8 up, the channel that 0x2810 reports on. Bit 15 of 0x2810 says
    // that the channel reached its end; reading clears it, which is why two identical reads give
    // different results.
    wreg(0x280C, 2 << 8);
    render_left(150); // the sample ends after 100 indices
    EXPECT_EQ(g_chip.ch_on[2], 0);
    EXPECT_TRUE(rreg(0x2810) & 0x8000);
    EXPECT_FALSE(rreg(0x2810) & 0x8000);
    AicaState* st = aica_state_new();
    ASSERT_NE(st, nullptr);
    // The voice is keyed on before the save, so the snapshot holds a sounding channel. Rendering
    // 40 samples, loading and rendering 40 again must then give equal output. The load also raises
    // aica_watch_gen by one, and the caller frees the state with free.
    voice_set(2, v);
    aica_state_save(st);
    std::vector<s16> a = render_left(40);
    u32 gen = aica_watch_gen;
    aica_state_load(st);
    EXPECT_EQ(aica_watch_gen, gen + 1);
    EXPECT_EQ(render_left(40), a);
    free(st);
    TempDir dir;
    ASSERT_NE(aica_trace(dir.file("t.bin").c_str()), nullptr);
    EXPECT_EQ(aica_tracing(), 1);
    // A byte written at an odd address is traced in its place within the register: mask 0xFF00 in
    // the upper half of the second word, register offset 0 in the lower half, and data 0x1200 in
    // the third. The trace is stopped before the file is read.
    aica_arm_write8(0x800001, 0x12);
    aica_trace(nullptr);
    EXPECT_EQ(aica_tracing(), 0);
    std::string t = read_file(dir.file("t.bin"));
    ASSERT_EQ(t.size(), 12u);
    u32 rec[3];
    memcpy(rec, t.data(), 12);
    EXPECT_EQ(rec[1], (0xFF00u << 16) | 0);
    EXPECT_EQ(rec[2], 0x1200u);
}

// ---- timers and the sound CPU ------------------------------------------------------------

TEST_F(SoundChip, TimersOverflowAtTheirSample)
{
    // Both timer implementations must overflow at the same samples. A count of 0xF0 needs 16 steps
    // to pass 0xFF. Prescale 7 makes a step 128 samples long, so timer B needs one such step: 15 +
    // 1 + 111 samples stay short of it and the next one completes it.
    for (int fast : {1, 0}) {
        aica_set_timer_fast(fast);
        aica_init(1);
        wreg(0x2890, 0xF0);  // timer A, prescale 0: 16 samples
        wreg(0x2894, 0x7FF); // timer B, prescale 7, count 0xFF: 128 samples
        render_left(15);
        EXPECT_FALSE(rreg(0x28A0) & 0x40);
        render_left(1);
        EXPECT_TRUE(rreg(0x28A0) & 0x40);
        EXPECT_TRUE(rreg(0x28B8) & 0x40);
        render_left(111);
        EXPECT_FALSE(rreg(0x28A0) & 0x80);
        render_left(1);
        EXPECT_TRUE(rreg(0x28A0) & 0x80);
        EXPECT_EQ(rreg(0x2894) & 0xFF, 0u);
        EXPECT_EQ(g_chip.cpu_debt, 0); // held in reset
    }
    u32 gen = aica_watch_gen;
    render_left(735);
    EXPECT_EQ(aica_watch_gen, gen + 46); // 45 chunks of 16 and one of 15
}

TEST_F(SoundChip, TimerInterruptsReachTheCpu)
{
    std::vector<u8> prog = arm_program("fiqcount");
    ASSERT_FALSE(prog.empty());
    struct Case {
        int chunk, timer_fast, dec8;
    };
    // The chunk sizes lie at, far above and below the timer's period of 16 samples, and 7 does not
    // divide it. The number of interrupts must not depend on how rendering is cut up.
    for (const Case& c : {Case{16, 1, 0}, Case{256, 0, 1}, Case{7, 1, 0}}) {
        aica_set_chunk(c.chunk);
        aica_set_timer_fast(c.timer_fast);
        arm7_dec8(c.dec8);
        aica_init(1);
        wreg(0x2800, 15);
        memcpy(aica_ram, prog.data(), prog.size());
        // The program was copied straight into RAM, past the chip's write functions, so the CPU
        // core is told that code changed there. Reset is released only after that.
        arm7_code_written(0, static_cast<u32>(prog.size()));
        u64 before = arm7_cycles();
        wreg(0x2C00, 0);
        for (int f = 0; f < 4; f++) render_left(735);
        // Four frames of 735 samples are 2940 samples. One interrupt per 16 samples gives 183,
        // with 12 samples left over.
        EXPECT_EQ(get32(0x10000), 2940u / 16) << "chunk " << c.chunk;
        EXPECT_GT(get32(0x10004), 1000u);
        // The slices cover 64 cycles a sample; an interrupt serviced at a timer overflow
        // (24 cycles with its entry) runs outside them.
        u64 ran = arm7_cycles() - before;
        EXPECT_GE(ran, 64u * 2940);
        // 64 cycles for 2940 samples is 188160. Up to 183 interrupts of 24 cycles may add 4392,
        // and 100 more allow for instructions that run past the end of a slice.
        EXPECT_LT(ran, 64u * 2940 + 183 * 24 + 100);
    }
}

// ---- channels ------------------------------------------------------------------------------

TEST_F(SoundChip, Pcm16AtUnityPitchIsTheSample)
{
    Voice v;
    for (u32 i = 0; i < 0x100; i++) put16(v.sa + 2 * i, static_cast<s16>(i * 97 - 9000));
    voice_set(0, v);
    std::vector<s16> l = render_left(200);
    for (int i = 0; i < 200; i++) EXPECT_EQ(l[i], static_cast<s16>(i * 97 - 9000)) << i;
}

TEST_F(SoundChip, PitchAndInterpolation)
{
    struct Case {
        int oct;
        u32 fns;
        u32 step;
    };
    // The step is a 16.16 position increment: (1024 + fns) << 6, shifted by the octave. For octave
    // -8 and fns 0x3FF that is 131008 >> 8 = 511, rounded down; for octave 2 and fns 0x100 it is
    // 1280 << 8, five indices per output sample.
    for (const Case& c : {Case{-1, 0, 0x8000}, Case{0, 0x200, 0x18000}, Case{-8, 0x3FF, 511},
                          Case{2, 0x100, (1024 + 0x100) << 8}}) {
        aica_init(1);
        wreg(0x2800, 15);
        Voice v;
        v.oct = c.oct;
        v.fns = c.fns;
        v.lea = 0x3000;
        for (u32 i = 0; i < 0x3000; i++)
            put16(v.sa + 2 * i, static_cast<s16>(std::lround(12000 * std::sin(i * 0.05))));
        voice_set(0, v);
        std::vector<s16> l = render_left(300);
        EXPECT_EQ(g_chip.par[0].step, c.step);
        // Float reference: linear interpolation at position k * step.
        for (int k = 0; k < 300; k++) {
            // With step 0x8000, output sample 3 is at position 1.5, so the reference lies halfway
            // between samples 1 and 2. The tolerance of 1.5 leaves room for the chip's integer
            // rounding.
            double pos = k * (c.step / 65536.0);
            int i0 = static_cast<int>(pos);
            double fr = pos - i0;
            auto smp = [&](int i) { return std::lround(12000 * std::sin(i * 0.05)); };
            double want = smp(i0) + (smp(i0 + 1) - smp(i0)) * fr;
            EXPECT_NEAR(l[k], want, 1.5) << "oct " << c.oct << " sample " << k;
        }
    }
}

// The 4-bit ADPCM format written out from its description, independently of the chip.
std::vector<int> adpcm_reference(const std::vector<u8>& data, int count)
{
    // Step factors in 1/256, chosen by the magnitude bits: small magnitudes shrink the step to
    // about 0.9, large ones grow it up to about 2.4 times. The low nibble of a byte comes first.
    // From value 0 and step 127, nibble 7 adds 127 * 15 / 8 = 238 and the step becomes 304; a
    // following nibble 0 adds 38 and gives 276.
    static const int scale[8] = {230, 230, 230, 230, 307, 409, 512, 614};
    std::vector<int> out;
    int value = 0, step = 127;
    for (int n = 0; n < count; n++) {
        int nib = (data[n / 2] >> ((n & 1) * 4)) & 15;
        int mag = nib & 7;
        int delta = std::min((step * (2 * mag + 1)) / 8, 0x7FFF);
        value = std::clamp(nib & 8 ? value - delta : value + delta, -32768, 32767);
        step = std::clamp(step * scale[mag] / 256, 127, 0x6000);
        out.push_back(value);
    }
    return out;
}

TEST_F(SoundChip, SampleFormats)
{
    std::vector<u8> bytes(0x200);
    u32 seed = 5;
    // A fixed seed makes the data the same in each run. The top byte is taken because the low bits
    // of such a generator repeat after short periods.
    for (u8& b : bytes) b = static_cast<u8>((seed = seed * 1103515245u + 12345u) >> 24);
    bytes[0] = 0x07; // first nibble 7: delta 238, step 304
    memcpy(aica_ram + 0x30000, bytes.data(), bytes.size());
    Voice v;
    v.sa = 0x30000;
    v.lea = 0x300;
    v.pcms = 1;
    voice_set(0, v);
    std::vector<s16> l = render_left(200);
    for (int i = 0; i < 200; i++) EXPECT_EQ(l[i], static_cast<s8>(bytes[i]) * 256) << i;
    aica_init(1);
    wreg(0x2800, 15);
    memcpy(aica_ram + 0x30000, bytes.data(), bytes.size());
    v.pcms = 2;
    voice_set(0, v);
    l = render_left(600);
    std::vector<int> ref = adpcm_reference(bytes, 600);
    EXPECT_EQ(ref[0], 238);
    // Each ADPCM value builds on the one before it, so one wrong value spoils those that follow.
    // The assertion therefore stops at the first mismatch.
    for (int i = 0; i < 600; i++) ASSERT_EQ(l[i], ref[i]) << i;
}

TEST_F(SoundChip, LoopsAndEnds)
{
    std::vector<u8> bytes(0x100);
    u32 seed = 9;
    for (u8& b : bytes) b = static_cast<u8>((seed = seed * 1103515245u + 12345u) >> 24);
    for (u32 pcms : {0u, 1u, 2u, 3u}) {
        aica_init(1);
        wreg(0x2800, 15);
        memcpy(aica_ram + 0x30000, bytes.data(), bytes.size());
        Voice v;
        v.sa = 0x30000;
        v.pcms = pcms;
        v.loop = 1;
        v.lsa = 20;
        v.lea = 60;
        voice_set(0, v);
        wreg(0x280C, 0);
        // The channel plays indices 0 to 59 and then 20 to 59 again and again. Output 60 + k is
        // thus index 20 + k in its second pass and output 100 + k the same index in its third.
        std::vector<s16> l = render_left(60 + 40 * 3);
        EXPECT_TRUE(rreg(0x2810) & 0x8000);
        // Index sequence 0..59, 20..59, ...: each pass after the first repeats the first
        // loop pass, except for the long ADPCM stream, whose decoder runs on.
        for (int k = 0; k < 40; k++) {
            if (pcms == 3) continue;
            EXPECT_EQ(l[60 + k], l[20 + k]) << pcms << " " << k;
            EXPECT_EQ(l[100 + k], l[20 + k]) << pcms << " " << k;
        }
        if (pcms == 3) {
            std::vector<int> ref = adpcm_reference(bytes, 60);
            // In the long stream format the decoder keeps its value and step across the loop
            // point, so the same nibbles give other samples on the second pass. Only the part
            // before the first wrap can be held against the reference.
            EXPECT_NE(std::vector<int>(l.begin() + 60, l.begin() + 100),
                      std::vector<int>(l.begin() + 20, l.begin() + 60));
            EXPECT_EQ(l[59], ref[59]);
        }
    }
    aica_init(1);
    wreg(0x2800, 15);
    Voice v;
    v.lea = 100;
    for (u32 i = 0; i < 100; i++) put16(v.sa + 2 * i, 5000);
    voice_set(0, v);
    std::vector<s16> l = render_left(110);
    EXPECT_EQ(l[98], 5000);
    EXPECT_EQ(l[99], 5000); // the last index interpolates towards 0 at phase 0
    EXPECT_EQ(l[100], 0);
    EXPECT_EQ(g_chip.ch_on[0], 0);
    // At the end of a sample without loop the chip itself clears KYONB, so a later execute from
    // another channel does not start this one again.
    EXPECT_EQ(rreg(0) & 0x4000, 0u);
}

// ---- envelopes, LFO, filter, levels -----------------------------------------------------------

TEST_F(SoundChip, EnvelopePhases)
{
    Voice v;
    v.lea = 0x8000;
    v.ar = 20; // rate 40: 12 ms
    v.d1r = 24;
    v.dl = 4;
    v.d2r = 10;
    v.rr = 31;
    voice_set(0, v);
    int to_full = 0;
    while (g_chip.ch[0].env_state == 0 && to_full < 2000) {
        render_left(1);
        to_full++;
    }
    // The attack covers 1023 of 1024 steps in this test's reckoning: 12 ms is 529.2 samples, which
    // leaves about 528.7. The loop's limit of 2000 keeps a stuck envelope from hanging the test.
    double want = 12 * 44.1 * 1023 / 1024;
    EXPECT_NEAR(to_full, want, 1.0);
    int to_dl = 0;
    while (g_chip.ch[0].env_state == 1 && to_dl < 100000) {
        render_left(1);
        to_dl++;
    }
    // DL counts in units of 32 envelope steps, so DL 4 is 128 of 1024 steps, an eighth of the
    // range. At 43 ms for the whole range that is about 237 samples. The level is an attenuation,
    // so decay makes it grow.
    double want_d1 = 43 * 44.1 * (4.0 * 32 / 1024); // rate 48: 43 ms for the whole range
    EXPECT_NEAR(to_dl, want_d1, 1.5);
    EXPECT_EQ(g_chip.ch[0].env_state, 2);
    render_left(100);
    EXPECT_GT(g_chip.ch[0].level, 4 * 32 << 16); // decay 2 goes on past DL
    // Key off: release at rate 62 from this level.
    g_chip.ch[0].level = 0;
    wreg(0, (rreg(0) & ~0x4000u) | 0x8000);
    int n = 0;
    while (g_chip.ch_on[0] && n < 1000) {
        render_left(1);
        n++;
    }
    EXPECT_EQ(n, 159);
}

TEST_F(SoundChip, AttackRateZeroNeverSounds)
{
    Voice v;
    v.ar = 0;
    v.lea = 0x8000;
    for (u32 i = 0; i < 0x100; i++) put16(v.sa + 2 * i, 20000);
    voice_set(0, v);
    std::vector<s16> l = render_left(100);
    for (s16 s : l) EXPECT_EQ(s, 0);
    // A channel that never left silence still counts as on until it is keyed off; its release then
    // ends within one sample.
    wreg(0, (rreg(0) & ~0x4000u) | 0x8000);
    render_left(1);
    EXPECT_EQ(g_chip.ch_on[0], 0);
}

TEST_F(SoundChip, LevelsAndPan)
{
    for (u32 i = 0; i < 0x100; i++) put16(0x20000 + 2 * i, 16000);
    struct Case {
        u32 disdl, dipan, tl;
        int left, right;
    };
    // Two steps of DISDL halve the sound, so 13 gives 8000 from 16000. Bit 4 of DIPAN picks the
    // side that is turned down and the low four bits say by how much: 8 leaves a sixteenth, 1000,
    // and 15 mutes. One unit of TL is 4 envelope steps, so 16 units halve the sound, and 0xFF
    // brings 16000 down to 0.
    const Case cases[] = {
        {15, 0x00, 0, 16000, 16000},
        {15, 0x1F, 0, 16000, 0},
        {15, 0x0F, 0, 0, 16000},
        {15, 0x08, 0, (16000 * 2048) >> 15, 16000},
        {13, 0x00, 0, (16000 * 16384) >> 15, (16000 * 16384) >> 15},
        {15, 0x00, 16, (16000 * 16384) >> 15, (16000 * 16384) >> 15}, // 64 steps: half
        {15, 0x00, 0xFF, (16000 * 1) >> 15, (16000 * 1) >> 15},
        {0, 0x00, 0, 0, 0},
    };
    for (const Case& c : cases) {
        aica_init(1);
        wreg(0x2800, 15);
        for (u32 i = 0; i < 0x100; i++) put16(0x20000 + 2 * i, 16000);
        Voice v;
        v.disdl = c.disdl;
        v.dipan = c.dipan;
        v.tl = c.tl;
        voice_set(0, v);
        s16 out[2 * 8];
        aica_render(out, 8);
        EXPECT_EQ(out[6], c.left) << c.disdl << " " << c.dipan << " " << c.tl;
        EXPECT_EQ(out[7], c.right) << c.disdl << " " << c.dipan << " " << c.tl;
    }
    // Master volume 0 silences; three full-scale channels clamp.
    aica_init(1);
    for (u32 i = 0; i < 0x100; i++) put16(0x20000 + 2 * i, 32767);
    for (int n = 0; n < 3; n++) voice_set(n, Voice{});
    s16 out[8];
    aica_render(out, 4);
    EXPECT_EQ(out[4], 0);
    wreg(0x2800, 15);
    aica_render(out, 4);
    EXPECT_EQ(out[4], 32767);
    EXPECT_EQ(out[5], 32767);
}

TEST_F(SoundChip, AmplitudeLfoSquare)
{
    Voice v;
    v.lea = 0x8000;
    for (u32 i = 0; i < 0x1000; i++) put16(v.sa + 2 * i, 16000);
    v.lfo = (31 << 10) | (1 << 3) | 7; // fastest rate, square wave, 24 dB
    voice_set(0, v);
    std::vector<s16> l = render_left(512);
    // While the wave is high the attenuation grows by 256 steps (1/16).
    EXPECT_EQ(l[10], 16000 / 16);
    // 64 envelope steps halve the sound, so 256 steps halve it four times, from 16000 to 1000.
    // Samples 10, 200 and 300 fall in a high, a low and the next high half of the wave.
    EXPECT_EQ(l[200], 16000);
    EXPECT_EQ(l[300], 16000 / 16);
}

TEST_F(SoundChip, ResonantFilterAgainstAFloatModel)
{
    for (u32 q : {0u, 12u}) {
        aica_init(1);
        wreg(0x2800, 15);
        Voice v;
        v.lea = 0x8000;
        v.lpoff = 0;
        v.q = q;
        // The input is a square wave that changes sign every 64 samples, so the test sees the
        // filter's response to steps. The five equal filter levels below keep the coefficient
        // constant, as the model needs.
        for (u32 i = 0; i < 0x800; i++) put16(v.sa + 2 * i, (i / 64) & 1 ? 12000 : -12000);
        for (u32& f : v.flv) f = 0x0800; // filter level 0x800 << 16: f = 1024
        voice_set(0, v);
        std::vector<s16> l = render_left(512);
        double y1 = 0, y2 = 0;
        for (int k = 0; k < 512; k++) {
            double x = (k / 64) & 1 ? 12000 : -12000;
            double f = 1024, qq = q * 28;
            // With q 0 a quarter of the input and three quarters of the last output are added:
            // from silence, -12000 gives -3000 and then -5250. The q terms cancel for a steady
            // signal, so the output settles at the input level whatever q is.
            double y = ((4096 + qq - f) * y1 - qq * y2 + f * x) / 4096;
            y2 = y1;
            y1 = y;
            EXPECT_NEAR(l[k], y, 12) << "q " << q << " sample " << k;
        }
    }
}

TEST_F(SoundChip, FilterEnvelopeMovesToItsTargets)
{
    Voice v;
    v.lea = 0x8000;
    v.lpoff = 0;
    // The first three targets after the start differ, so the final level shows which stage the
    // envelope stopped in. Stage 0 heads for FLV1 and stage 1 for FLV2.
    v.flv[0] = 0;
    v.flv[1] = 0x1000;
    v.flv[2] = 0x0800;
    v.flv[3] = 0x0400;
    v.flv[4] = 0;
    v.far = 31;
    v.fd1r = 31;
    voice_set(0, v);
    render_left(16 * 40);
    EXPECT_EQ(g_chip.ch[0].filter_env_state, 2);
    EXPECT_EQ(g_chip.ch[0].filter_level, 0x0800 << 16); // decay 2 rate 0 holds at FLV2
}

// ---- DSP and reverb
// ------------------------------------------------------------------------------

TEST_F(SoundChip, DspFloatFormat)
{
    // The 16-bit form has its sign in bit 15, an exponent in bits 11 to 14 and an 11-bit mantissa.
    // Exponent 0 stands for the largest values, so the word 0 decodes to 4194304, and zero itself
    // is written as 0x6000, with exponent 12.
    EXPECT_EQ(dsp_float_decode(0), 4194304);
    EXPECT_EQ(dsp_float_decode(0x8000), -8388608);
    EXPECT_EQ(dsp_float_decode(0x6000), 0);
    EXPECT_EQ(dsp_float_encode(0), 0x6000u);
    EXPECT_EQ(dsp_float_encode(0x7FFFFF), 0x07FFu);
    EXPECT_EQ(dsp_float_encode(-1), 0xE7FFu);
    for (s32 v : {1000, -1000, 123456, -4000000, 0x400000})
        EXPECT_NEAR(dsp_float_decode(dsp_float_encode(v)), v, std::abs(v) / 1024.0 + 2048);
}

// A DSP step's registers.
void dsp_step(u32 s, u32 w0, u32 w1, u32 w2, u32 w3)
{
    // A step is four 16-bit registers in 32-bit slots, 16 bytes in all, so step 5 starts at
    // 0x3450.
    u32 b = 0x3400 + 16 * s;
    wreg(b, w0);
    wreg(b + 4, w1);
    wreg(b + 8, w2);
    wreg(b + 12, w3);
}

TEST_F(SoundChip, DspProgramScalesItsInput)
{
    for (u32 i = 0; i < 0x100; i++) put16(0x20000 + 2 * i, static_cast<s16>(i * 50 - 4000));
    Voice v;
    // With the direct level at 0 and the send at full, what is heard has gone through the DSP
    // alone.
    v.disdl = 0;
    v.imxl = 15;
    v.isel = 0;
    // step 0: ACC = MIXS0 x coef 0.5; step 1: EFREG0 += the previous ACC; step 2 the same,
    // so two writes to one result add up.
    wreg(0x3000, 2048 << 3);
    wreg(0x3004, 2048 << 3);
    dsp_step(0, 0, 0xB000, 0x0002, 0);
    dsp_step(1, 0, 0xB000, 0x1002, 0);
    dsp_step(2, 0, 0, 0x1002, 0);
    wreg(0x2000, 15 << 8);
    voice_set(0, v);
    std::vector<s16> l = render_left(64);
    EXPECT_EQ(g_chip.dsp_last, 3);
    for (int i = 0; i < 64; i++) {
        int s = i * 50 - 4000;
        // The first input, -4000, is halved to -2000 and written to the result twice, which gives
        // -4000 again.
        EXPECT_EQ(l[i], 2 * ((s * 128) >> 8)) << i;
    }
    AicaStats st;
    aica_stats(&st);
    EXPECT_EQ(st.dsp_steps, 3);
    EXPECT_EQ(st.last_active, 1);
    dsp_step(5, 0, 0, 0, 1);
    render_left(1);
    // dsp_last is one past the last step that has a register set, so it is 6 even though steps 3
    // and 4 are empty. It is brought up to date by rendering, not by the register write.
    EXPECT_EQ(g_chip.dsp_last, 6);
}

TEST_F(SoundChip, ReverbDecaysToSilence)
{
    aica_set_dsp(0);
    aica_set_reverb(1);
    EXPECT_EQ(g_chip.rv_fb[0], 3645);
    EXPECT_EQ(g_chip.rv_fb[3], 3482);
    dsp_step(0, 0, 0, 0x0002, 0); // a program in use switches the reverb in
    Voice v;
    v.disdl = 0;
    v.imxl = 15;
    v.lea = 200;
    for (u32 i = 0; i < 200; i++) put16(v.sa + 2 * i, (i & 8) ? 20000 : -20000);
    voice_set(0, v);
    std::vector<s16> out(2 * 44100);
    aica_render(out.data(), 44100);
    double early = 0, late = 0;
    for (int i = 0; i < 4410; i++) early += std::abs(out[2 * i]) + std::abs(out[2 * i + 1]);
    for (int i = 30000; i < 34410; i++) late += std::abs(out[2 * i]);
    EXPECT_GT(early, 0);
    EXPECT_LT(late, early);
    // The voice ends after 200 samples. Five more seconds let the tail die away, and the last of
    // them must be exactly 0, not just quiet.
    for (int k = 0; k < 5; k++) aica_render(out.data(), 44100);
    for (int i = 0; i < 2 * 44100; i++) ASSERT_EQ(out[i], 0) << i;
    aica_set_reverb(0);
    aica_set_dsp(1);
}

} // namespace

namespace {

// ---- the fast channel path ---------------------------------------------------------------------

struct QuickCase {
    const char* what;
    Voice v;
    int dsp, reverb, mix_fast, simd, chunk;
    // The sample after which the channel is keyed off. It must not exceed 3000, the length of the
    // whole rendering.
    int key_off_at;
};

// Renders 3000 frames of one case, with quick_off set to force the per-sample path, and hands back
// the sound and the channel's final state. Both runs of a case must start from the same chip
// state, or the comparison would show differences that do not come from the path.
std::vector<s16> render_case(const QuickCase& qc, int quick_off, AicaChannel* end_state)
{
    g_aica_quick_off = quick_off;
    aica_set_dsp(qc.dsp);
    aica_set_reverb(qc.reverb);
    aica_set_mix_fast(qc.mix_fast);
    aica_set_mix_simd(qc.simd);
    aica_set_chunk(qc.chunk);
    aica_init(1);
    // The reverb keeps its state across initialisations; start both runs from silence.
    memset(g_chip.rv_ring, 0, sizeof g_chip.rv_ring);
    g_chip.rv_pos = g_chip.rv_odd = 0;
    g_chip.rv_in[0] = g_chip.rv_in[1] = 0;
    g_chip.rv_l[0] = g_chip.rv_l[1] = g_chip.rv_r[0] = g_chip.rv_r[1] = 0;
    memset(g_chip.rv_damp, 0, sizeof g_chip.rv_damp);
    g_chip.rv_idle = 176400;
    wreg(0x2800, 15);
    u32 seed = 77;
    for (u32 i = 0; i < 0x4000; i++)
        aica_ram[0x20000 + i] = static_cast<u8>((seed = seed * 1103515245u + 12345u) >> 24);
    if (qc.dsp || qc.reverb) {
        dsp_step(0, 0, 0xB000, 0x0002, 0);
        dsp_step(1, 0, 0, 0x1002, 0);
        wreg(0x3000, 0x2000);
        wreg(0x2000, 15 << 8);
    }
    voice_set(0, qc.v);
    std::vector<s16> out(2 * 3000);
    // Rendering is split at the key off so that it takes effect at an exact sample. For 2000 the
    // second call writes 1000 frames from entry 4000 on.
    aica_render(out.data(), qc.key_off_at);
    wreg(0, (rreg(0) & ~0x4000u) | 0x8000);
    aica_render(out.data() + 2 * qc.key_off_at, 3000 - qc.key_off_at);
    *end_state = g_chip.ch[0];
    g_aica_quick_off = 0;
    return out;
}

TEST_F(SoundChip, FastPathEqualsThePerSamplePath)
{
    auto voice = [](u32 pcms, u32 loop, int oct, u32 fns) {
        Voice v;
        v.pcms = pcms;
        v.loop = loop;
        v.oct = oct;
        v.fns = fns;
        v.lsa = 300;
        // These lengths come to 0x3800 bytes in each format, as ADPCM packs two samples in a byte
        // and 16-bit data needs two bytes for one. They stay inside the 0x4000 bytes that
        // render_case fills.
        v.lea = pcms >= 2 ? 0x7000 : pcms == 1 ? 0x3800 : 0x1C00;
        if (!loop) v.lea = 2500;
        return v;
    };
    std::vector<QuickCase> cases;
    for (u32 pcms = 0; pcms < 4; pcms++) {
        for (u32 loop = 0; loop < 2; loop++) {
            // The four pitches advance by 1, about 0.67, just under 4 and 4.5 indices per output
            // sample, so the fast path has to repeat, step through and skip samples.
            for (auto [oct, fns] : {std::pair{0, 0u}, {-1, 0x155u}, {1, 0x3FFu}, {2, 0x80u}}) {
                Voice v = voice(pcms, loop, oct, fns);
                if (loop) {
                    v.lea = 700; // loops many times
                }
                cases.push_back({"plain", v, 1, 0, 1, 0, 16, 2000});
                cases.push_back({"no mix fast", v, 1, 0, 0, 0, 16, 2000});
                // Chunks of 37 do not divide the 2000 samples before the key off, so the rendering
                // also ends on a partial chunk.
                cases.push_back({"exact kernels", v, 1, 0, 1, 2, 37, 2000});
            }
        }
    }
    Voice env = voice(0, 1, 0, 0x40);
    env.ar = 14;
    env.d1r = 20;
    env.dl = 3;
    env.d2r = 18;
    env.rr = 12;
    env.krs = 3;
    env.lea = 900;
    cases.push_back({"envelope", env, 1, 0, 1, 0, 16, 1500});
    // Each case holds a copy of the voice, so changes made from here on do not alter cases already
    // listed. They do add up: the send cases below keep these levels and this pan.
    env.tl = 40;
    env.dipan = 0x13;
    env.disdl = 12;
    cases.push_back({"levels", env, 1, 0, 1, 2, 256, 700});
    env.voff = 1;
    cases.push_back({"volume bypass", env, 1, 0, 1, 0, 16, 700});
    env.voff = 0;
    env.imxl = 13;
    env.isel = 0;
    cases.push_back({"sends into the dsp", env, 1, 0, 1, 0, 16, 1200});
    cases.push_back({"sends into the reverb", env, 0, 1, 1, 0, 16, 1200});
    cases.push_back({"sends, no fast mixing", env, 0, 0, 0, 0, 16, 1200});
    Voice lp = voice(2, 1, 0, 0);
    lp.lpslnk = 1;
    lp.ar = 16;
    cases.push_back({"attack to the loop start", lp, 1, 0, 1, 0, 16, 2800});
    for (const QuickCase& qc : cases) {
        AicaChannel a, b;
        std::vector<s16> slow = render_case(qc, 1, &a);
        std::vector<s16> fast = render_case(qc, 0, &b);
        ASSERT_EQ(slow, fast) << qc.what << " pcms " << qc.v.pcms << " loop " << qc.v.loop
                              << " oct " << qc.v.oct;
        // The final channel state is compared as well, since a wrong position or envelope might
        // not yet have reached the sound.
        EXPECT_EQ(memcmp(&a, &b, sizeof a), 0) << qc.what;
    }
    aica_set_dsp(1);
    aica_set_reverb(0);
}

TEST_F(SoundChip, SimdMixingRoundsDown)
{
    for (u32 i = 0; i < 0x100; i++) put16(0x20000 + 2 * i, static_cast<s16>(1 + i * 100));
    for (int simd : {1, 2}) {
        aica_set_mix_simd(simd);
        aica_init(1);
        wreg(0x2800, 15);
        for (u32 i = 0; i < 0x100; i++) put16(0x20000 + 2 * i, static_cast<s16>(1 + i * 100));
        voice_set(0, Voice{});
        std::vector<s16> l = render_left(64);
        for (int i = 16; i < 64; i++) // from the second chunk on the envelope is constant
            EXPECT_EQ(l[i], simd == 1 ? (0x7FFF * (1 + i * 100)) >> 15 : 1 + i * 100) << i;
    }
    aica_set_mix_simd(0);
}

} // namespace

namespace {

TEST_F(SoundChip, HalfRateRendersPairs)
{
    aica_set_half(1);
    for (u32 i = 0; i < 0x800; i++) put16(0x20000 + 2 * i, static_cast<s16>(i * 13));
    Voice v;
    v.lea = 0x800;
    v.imxl = 15; // sends keep the decode-then-resample mode out
    voice_set(0, v);
    // Two chunks of 16 are rendered at half rate and the remaining 15 samples form an odd chunk.
    // In the second chunk outputs 16 and 17 are both 208 and outputs 18 and 19 both 234. Output 32
    // is 416, so the position keeps pace with the full rate.
    std::vector<s16> l = render_left(16 + 16 + 15);
    for (int k = 8; k < 16; k++) EXPECT_EQ(l[2 * k], l[2 * k + 1]) << k;
    EXPECT_EQ(l[16], 16 * 13);
    EXPECT_EQ(l[18], 18 * 13);
    for (int i = 32; i < 47; i++) EXPECT_EQ(l[i], i * 13) << i; // odd chunk: full rate
    aica_set_half(0);
}

} // namespace

namespace {

TEST_F(SoundChip, TimerWriteFromTheCpuTakesEffectAtItsSample)
{
    // The CPU's write stops its slice, so the count is loaded at the sample the CPU had
    // reached (sample 0 here): timer A then overflows at sample 16.
    const u32 code[] = {
        0xE3A08502, // mov r8, #0x800000
        0xE2888B0A, // add r8, r8, #0x2800
        0xE3A090F0, // mov r9, #0xF0
        0xE5889090, // str r9, [r8, #0x90]
        0xEAFFFFFE, // b .
    };
    memcpy(aica_ram, code, sizeof code);
    arm7_code_written(0, sizeof code);
    u64 before = arm7_cycles();
    wreg(0x2C00, 0);
    render_left(15);
    EXPECT_EQ(rreg(0x2890) & 0xFF, 0xF0u + 15);
    EXPECT_FALSE(rreg(0x28A0) & 0x40);
    render_left(1);
    EXPECT_TRUE(rreg(0x28A0) & 0x40);
    // Cutting the slice short at the timer write must not cost the CPU time: over 16 samples it
    // still gets at least 1024 cycles.
    EXPECT_GE(arm7_cycles() - before, 64u * 16);
}

} // namespace

namespace {

// aica_dump passes its callback only the format and its arguments, so the lines are collected in a
// global. A test clears it before each dump.
std::vector<std::string> g_dump;

void capture(const char* fmt, ...)
{
    // Lines longer than 511 characters are cut, not written past the buffer.
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_dump.push_back(buf);
}

TEST_F(SoundChip, DumpListsTheChipAndItsChannels)
{
    Voice v;
    v.fns = 0x123;
    v.oct = -2;
    voice_set(7, v);
    dsp_step(0, 1, 2, 3, 4);
    render_left(16);
    g_dump.clear();
    // The variable adds lines to the dump, so one set outside the test would change the count
    // expected below.
    unsetenv("ZELT_DSPDUMP");
    aica_dump(capture);
    ASSERT_EQ(g_dump.size(), 3u);
    EXPECT_EQ(g_dump[0], "aica: mvol 15, dsp 1 steps, rbp 0 rbl 0, scieb 0 scipd 400 timers 0 0 0, "
                         "pc 00000000");
    EXPECT_EQ(g_dump[1].rfind("  ring at 0: ", 0), 0u);
    // rfind with position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the line free. The octave is shown as -2 again, read back from the 4-bit field value
    // 14.
    EXPECT_EQ(g_dump[2].rfind("  ch07 pcms 0 sa 020000 lsa 0000 lea 0100 lp 0 oct -2 fns 123", 0),
              0u)
        << g_dump[2];
    setenv("ZELT_DSPDUMP", "1", 1);
    g_dump.clear();
    aica_dump(capture);
    unsetenv("ZELT_DSPDUMP");
    // With the variable set, 13 lines are added to the 3 from before. The one program step takes
    // the first of them, ahead of the channel's line.
    ASSERT_EQ(g_dump.size(), 3u + 1 + 8 + 4);
    EXPECT_EQ(g_dump[2], "  step   0: 0001 0002 0003 0004");
}

} // namespace
