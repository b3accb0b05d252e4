// The native sound driver's modes and its two entry points from the chip's render loop: the
// timer interrupt (the driver's handler carried out natively, its cycles charged as the
// interpreter would charge them) and the main loop (segments of native passes in place of
// interpreting the driver's idle spinning).
#include "sound/snd_drv.h"

#include "platform/log.h"
#include "sound/arm7.h"
#include "sound/snd_drv_int.h"

#include <cstdlib>

namespace drv {

// Runs the sound driver's interrupt and main loop natively on the driver's own variables in sound
// memory, falling back to the interpreter where it must. snd_drv_fiq and snd_drv_main are the
// entries, and both first need a suitable mode and driver_ok. Interrupts count ticks in V_TICKS,
// and main-loop passes use them up one at a time. Mode 0 is off; modes 2 and 4 take the checked
// interrupt path, and the main loop is native from mode 3, with mode 4 checking it. Configuration
// sits in s_state, while g_pass holds the state of the current pass.
Pass g_pass;
// Running totals indexed by the M3_ constants, used by segment's periodic log line.
u32 g_m3[8];
// Set by snd_drv_fault to make one result deliberately differ; the place that acts on it clears
// it, so it works once.
int g_fault;

namespace {

// The identity values of the game's driver code, given to the build (ZELT_HANDLER_IDENTITY,
// ZELT_DRIVER_IDENTITY) by whoever has computed them from the game's driver file. Without a
// value no driver passes its guard and the interpreter runs everything.
#ifdef ZELT_HANDLER_IDENTITY
constexpr bool HAS_HANDLER = true;
constexpr u32 HANDLER = static_cast<u32>(ZELT_HANDLER_IDENTITY);
#else
constexpr bool HAS_HANDLER = false;
// Never taken as an identity: with the flag false the accessor returns null.
constexpr u32 HANDLER = 0;
#endif
#ifdef ZELT_DRIVER_IDENTITY
constexpr bool HAS_DRIVER = true;
constexpr u32 DRIVER = static_cast<u32>(ZELT_DRIVER_IDENTITY);
#else
constexpr bool HAS_DRIVER = false;
constexpr u32 DRIVER = 0;
#endif

struct State {
    int mode;
    int watch_max = 72, watch_fast = 1, watch_memo = 1;
    int cyc; // cycles charged by the native handler in this interrupt
    int capped_logged;
    // Separate flags, so that 0 can still be a real identity value.
    bool has_handler = HAS_HANDLER, has_driver = HAS_DRIVER;
    u32 handler = HANDLER, driver = DRIVER;
};
State s_state;

// The track clocks' step of one tick (the handler's clock update), with its charges.
void track_time()
{
    int& cyc = s_state.cyc;
    // Each path adds its own charge, so a changed branch needs its cycles changed too. With no
    // track active the total is 81 + 16 x 7 + 9 = 202.
    cyc += 81;
    for (u32 t = 0; t < 16; t++) {
        // Track records are 48 bytes apart and begin with the status byte. Bit 7 clear skips the
        // track, and either bit of 0x21 leaves its clock standing.
        u32 r = TRACKS + 48 * t, st = m8(r);
        if (!(st & 0x80)) {
            cyc += 7;
        } else if (st & 0x21) {
            cyc += 10;
        } else {
            wr32(r + 20, m32(r + 20) - m32(r + 4));
            cyc += 21;
            if (st & 2) {
                // The sum is taken as signed so that a downward step past zero is caught and held
                // at 0; the upper limit is 0x7F0000.
                s32 f = static_cast<s32>(m32(r + 28) + m32(r + 32));
                if (f < 0) f = 0;
                if (f > 0x7F0000) f = 0x7F0000;
                wr32(r + 28, static_cast<u32>(f));
                cyc += 10;
            }
        }
    }
    cyc += 9;
}

// The handler's body: tick work, load meter and the end of the interrupt.
void fiq(int depth)
{
    int& cyc = s_state.cyc;
    if (m8(V_FIQ_RAN) == 1) {
        cyc += 39;
    } else {
        wr8(V_FIQ_RAN, 1);
        cyc += 43;
    }
    u32 level = chip_rd8(0x2D00);
    if (level == 2) {
        chip_wr32(0x28A4, 8);
        cyc += 16;
    } else if (level == 1) {
        chip_wr32(0x2894, 212);
        wr32(V_TICKS, m32(V_TICKS) + 1);
        // Fault 1 counts this interrupt twice.
        wr32(V_INTERRUPTS, m32(V_INTERRUPTS) + (g_fault == 1 ? 2 : 1));
        if (g_fault == 1) g_fault = 0;
        cyc += 24;
        // A nested interrupt finds V_BUSY set. It still counts its tick above but leaves the tick
        // work to the outer one.
        if (m8(V_BUSY) == 1) {
            cyc += 3;
        } else {
            wr8(V_BUSY, 1);
            cyc += 7;
            // Interrupts are enabled for the tick work: a raised line nests here.
            while (arm7_fiq_line() && depth < 4) {
                fiq(depth + 1);
                cyc += 3;
            }
            wr32(V_TICK_COUNT, m32(V_TICK_COUNT) + 1);
            cyc += 20;
            // Stretches or squeezes the track clocks. A value of 2 makes the next two ticks skip
            // the step, -2 makes the next two take it twice, and 0 gives one step a tick.
            s32 n = static_cast<s32>(m32(V_TICK_SUB));
            if (n > 0) {
                wr32(V_TICK_SUB, static_cast<u32>(n - 1));
                cyc += 10;
            } else {
                track_time();
                if (n < 0) {
                    wr32(V_TICK_SUB, static_cast<u32>(n + 1));
                    track_time();
                }
            }
            // Ticks since the last load_meter call, so it grows when main-loop passes take long.
            wr32(V_LOAD_RUNNING, m32(V_LOAD_RUNNING) + 1);
            cyc += 27;
            if (m32(M_PEAK_QUEUE) < m32(V_QUEUE_FILL)) {
                wr32(M_PEAK_QUEUE, m32(V_QUEUE_FILL));
                cyc += 1;
            }
            u32 b = m8(V_LOAD_COUNT);
            wr8(V_LOAD_COUNT, b - 1);
            // The old value is tested, so the reload falls on the step from 1 to 0. Every 50 ticks
            // the peaks restart from the current readings instead of from zero.
            if (b == 1) {
                wr8(V_LOAD_COUNT, 50);
                wr32(M_PEAK_LOAD, m32(V_LOAD_LATCHED));
                wr32(M_PEAK_QUEUE, m32(V_QUEUE_FILL));
                cyc += 19;
            } else {
                cyc += 8;
            }
            wr8(V_BUSY, 0);
            cyc += 6;
        }
        chip_wr32(0x28A4, 128);
        cyc += 6;
    } else {
        cyc += 3;
    }
    for (int i = 0; i < 4; i++) chip_wr8(0x2D04, 1);
    cyc += 23;
}

} // namespace

int mode()
{
    return s_state.mode;
}

void mode_off()
{
    // Only the mode changes; the watch settings and identities stay. checked_segment tests the
    // mode after each step, so it stops there as well.
    s_state.mode = 0;
}

int watch_max()
{
    return s_state.watch_max;
}

int watch_fast()
{
    return s_state.watch_fast;
}

int watch_memo()
{
    return s_state.watch_memo;
}

const u32* handler_identity()
{
    // Points into s_state, so the value behind it changes with snd_drv_expect and snd_drv_reset.
    return s_state.has_handler ? &s_state.handler : nullptr;
}

const u32* driver_identity()
{
    return s_state.has_driver ? &s_state.driver : nullptr;
}

int fiq_run(bool direct)
{
    s_state.cyc = 0;
    // Must be read before fiq, which sets the flag.
    const bool first = m8(V_FIQ_RAN) != 1;
    fiq(0);
    if (direct) {
        // Fault 4 hands back one register value 4 too high.
        const u32 chip = g_fault == 4 ? CHIP + 4 : CHIP;
        if (g_fault == 4) g_fault = 0;
        arm7_fiq_return(MAILBOX, chip, WORK, first, WORK);
        return s_state.cyc + 3;
    }
    // The indirect way passes the charged cycles on for arm7_fiq_finish to complete the return
    // from FIQ_EXIT.
    return arm7_fiq_finish(FIQ_EXIT, s_state.cyc, 1024, MAILBOX, CHIP, WORK, first, WORK);
}

void load_meter()
{
    // Latches the ticks that arrived since the previous call and starts a new count; the peak only
    // rises here and is brought down in fiq.
    u32 v = m32(V_LOAD_RUNNING);
    wr32(V_LOAD_LATCHED, v);
    wr32(V_LOAD_RUNNING, 0);
    if (m32(M_PEAK_LOAD) < v) wr32(M_PEAK_LOAD, v);
}

int work_waiting()
{
    // Must cover the conditions c_pass acts on, because segment treats a 0 as idle time and skips
    // the passes. It changes nothing itself.
    if (m32(V_TICKS) || m32(V_QUEUE_FILL)) return 1;
    // The mask keeps the read offset on a word within 256 bytes, so the ring has 64 entries; a
    // nonzero word is a waiting request.
    if (m32(RING + (m32(M_RING_RD) & 0xFC))) return 1;
    u32 hs = m8(V_HANDSHAKE);
    if ((hs == 1 && !m32(M_PACK_IN_PLACE)) || (hs == 2 && m32(M_PACK_IN_PLACE))) return 1;
    u32 s2 = m8(V_STATE2);
    if (s2 == 1 || s2 == 2 || m8(V_ARM_PASS)) return 1;
    if (chip_rd32(0x28A0) & 0x200) return 1;
    return track_due() ? 1 : 0;
}

// One main-loop pass; 0 when it handed off or an ARM call left the native driver off.
int c_pass()
{
    Arm7Regs r;
    arm7_get_regs(&r);
    // A fresh Pass clears stopped, which segment reads after the call.
    g_pass = Pass{};
    g_pass.sp = r.r[13];
    wr32(M_PASSES, m32(M_PASSES) + (g_fault == 2 ? 2 : 1));
    if (g_fault == 2) g_fault = 0;
    requests();
    if (g_pass.stopped) return 0;
    u32 hs = m8(V_HANDSHAKE), b0 = m32(M_PACK_IN_PLACE);
    // Each hand-off ends the pass at once, before the tick work and load_meter, so the tick count
    // is left for a later pass.
    if ((hs == 1 && !b0) || (hs == 2 && b0)) {
        hand_off(0x610);
        return 0;
    }
    u32 s2 = m8(V_STATE2);
    if (s2 == 1 || s2 == 2) {
        hand_off(0x61C);
        return 0;
    }
    if (m8(V_ARM_PASS)) {
        hand_off(0x628);
        return 0;
    }
    channels_watch();
    if (chip_rd32(0x28A0) & 0x200) {
        hand_off(0x640);
        return 0;
    }
    if (m32(V_TICKS)) {
        // One tick a pass: three waiting ticks take three passes, and work_waiting keeps segment
        // going until they are used up.
        wr32(V_TICKS, m32(V_TICKS) - 1);
        slot_slides();
        if (m8(M_HEARTBEAT) == 1) {
            u32 h = m8(V_HEARTBEAT);
            wr8(V_HEARTBEAT, h - 1);
            if (h == 1) {
                // One reply every 250 ticks, while M_HEARTBEAT is 1.
                wr8(V_HEARTBEAT, 250);
                reply(0xFE000000);
            }
        }
        u32 a = m8(V_VOICE_COUNT1);
        wr8(V_VOICE_COUNT1, a - 1);
        bool reported = false;
        // Two nested counters, 25 x 10, publish the voice peak every 250 ticks.
        if (a == 1) {
            wr8(V_VOICE_COUNT1, 25);
            u32 b = m8(V_VOICE_COUNT2);
            wr8(V_VOICE_COUNT2, b - 1);
            if (b == 1) {
                wr8(V_VOICE_COUNT2, 10);
                wr32(M_PEAK_VOICES, m8(V_PEAK_VOICES));
                wr8(V_PEAK_VOICES, 0);
                reported = true;
            }
        }
        // Skipped on the reporting tick, so the peak just cleared stays 0 until the next one.
        if (!reported && m8(V_USED) > m8(V_PEAK_VOICES)) wr8(V_PEAK_VOICES, m8(V_USED));
    }
    load_meter();
    tracks();
    return 1;
}

} // namespace drv

using namespace drv;

namespace {

// Interprets one instruction at a time until the sound CPU is at the idle point or the
// cycles are spent; the cycles run.
s64 to_idle(s64 limit)
{
    s64 ran = 0;
    while (arm7_pc() != IDLE && ran < limit) ran += arm7_run(1);
    return ran;
}

int segment(int budget, int cycles_per_sample)
{
    s64 sum = 0;
    int passes = 0;
    for (;;) {
        if (arm7_pc() != IDLE) {
            s64 ran = to_idle(budget - sum);
            g_m3[M3_ARM] += static_cast<u32>(ran);
            sum += ran;
            // The budget ran out inside interpreted code; the next segment carries on from there.
            if (arm7_pc() != IDLE) return static_cast<int>(sum);
        }
        if (!work_waiting()) break;
        c_pass();
        g_m3[M3_PASSES]++;
        // The pass handed over to ARM code, so the segment ends early with only the cycles
        // interpreted so far.
        if (g_pass.stopped) return static_cast<int>(sum);
        // Native passes add no cycles to sum, so the budget cannot end this loop; the limit of 64
        // does.
        if (++passes < 64) continue;
        if (work_waiting()) {
            g_m3[M3_CAPPED]++;
            if (!s_state.capped_logged)
                host_log("sound driver: a segment hit its %d passes with work waiting", 64);
            s_state.capped_logged = 1;
        }
        break;
    }
    if (sum < budget) {
        // The idle passes that would fit in the rest, each costing cycles_per_sample x 780 / 512
        // cycles. With 78000 cycles left and 512 a sample, k is 100.
        s64 k = ((budget - sum) * 512) / (static_cast<s64>(cycles_per_sample) * 780);
        if (k > 0) {
            wr32(M_PASSES, m32(M_PASSES) + static_cast<u32>(k));
            // All k passes are counted, but no more than watch_max of them run their watch step.
            watch_steps(static_cast<int>(k < watch_max() ? k : watch_max()));
            load_meter();
        }
        g_m3[M3_IDLE] += static_cast<u32>(k);
    }
    if (++g_m3[M3_CALLS] % 32768 == 0)
        host_log(
            "sound driver: %lu passes in C, %lu idle, %lu cycles interpreted, %lu segments "
            "capped, %lu of %lu watch steps repeats, %lu along a kept round",
            static_cast<unsigned long>(g_m3[M3_PASSES]), static_cast<unsigned long>(g_m3[M3_IDLE]),
            static_cast<unsigned long>(g_m3[M3_ARM]), static_cast<unsigned long>(g_m3[M3_CAPPED]),
            static_cast<unsigned long>(g_m3[M3_REPEATS]),
            static_cast<unsigned long>(g_m3[M3_WATCHED]),
            static_cast<unsigned long>(g_m3[M3_KEPT]));
    // Idling uses up the rest of the budget; an overrun is reported as it is so that the caller
    // can account for it.
    return sum < budget ? budget : static_cast<int>(sum);
}

int checked_segment(int budget)
{
    s64 sum = 0;
    while (sum < budget) {
        s64 ran;
        if (arm7_fiq_line()) {
            ran = arm7_run(1);
            // The interrupt is interpreted to its end under a large fixed limit, not the budget,
            // so that the next checked pass begins at the idle point.
            ran += to_idle(0xFFFFF - ran);
        } else {
            ran = pass_checked();
        }
        sum += ran;
        // A step without cycles would repeat forever, and mode 0 means the native driver was
        // switched off during the step.
        if (mode() == 0 || ran <= 0) break;
    }
    return static_cast<int>(sum);
}

} // namespace

void snd_drv_set(int mode)
{
    s_state.mode = mode;
    // A variable that is not set leaves the current value; text that is not a number gives 0.
    if (const char* v = getenv("ZELT_SNDWATCH")) s_state.watch_max = atoi(v);
    if (const char* v = getenv("ZELT_WATCHFAST")) s_state.watch_fast = atoi(v);
    if (const char* v = getenv("ZELT_WATCHMEMO")) s_state.watch_memo = atoi(v);
}

void snd_drv_reset()
{
    check_free();
    journal_reset();
    watch_reset();
    fiq_reset();
    guard_reset();
    track_reset();
    // Also sets mode to 0 and the identities back to the build's, so snd_drv_set and
    // snd_drv_expect have to be called again.
    s_state = State{};
    g_pass = Pass{};
    for (u32& c : g_m3) c = 0;
    g_fault = 0;
}

void snd_drv_expect(const u32* handler, const u32* driver)
{
    // The values are copied, so the caller's need not outlive the call. Null means no identity,
    // which is different from a value of 0.
    s_state.has_handler = handler != nullptr;
    s_state.handler = handler ? *handler : 0;
    s_state.has_driver = driver != nullptr;
    s_state.driver = driver ? *driver : 0;
    fiq_reset();
    guard_reset();
}

void snd_drv_fault(int what)
{
    g_fault = what;
}

int snd_drv_fiq()
{
    // 0 tells the caller that nothing was done and the interpreter has to take the interrupt.
    if (s_state.mode == 0 || !arm7_fiq_due() || !driver_ok()) return 0;
    u32 level = chip_rd8(0x2D00);
    // Level 2 is handled natively only with bit 0x100 of 0x2808 set. This is tested before
    // anything is written, so the interpreter finds the state untouched.
    if (level == 2 && !(chip_rd32(0x2808) & 0x100)) return 0;
    if (s_state.mode == 2 || s_state.mode == 4)
        fiq_checked();
    else
        fiq_run(s_state.mode == 3);
    return 1;
}

int snd_drv_main(int budget, int cycles_per_sample)
{
    // -1 means not handled, unlike 0 or more, which is cycles run.
    if (s_state.mode < 3 || !driver_ok()) return -1;
    if (s_state.mode == 4) {
        // A checked segment can start only from the idle point.
        if (arm7_pc() != IDLE || !check_ready()) return -1;
        return checked_segment(budget);
    }
    return segment(budget, cycles_per_sample);
}
