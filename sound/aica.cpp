// The sound chip: sound RAM, the register file with its side effects (key on and off,
// timers, interrupts, the sound CPU's reset), both address views, the snapshot, the trace
// and the chunked frame render loop that runs the sound CPU and the timers.
#include "sound/aica.h"

#include "platform/file.h"
#include "platform/keep.h"
#include "platform/log.h"
#include "sound/aica_int.h"
#include "sound/arm7.h"
#include "sound/snd_drv.h"

#include <cstdlib>

// Models the sound chip around one shared record, g_chip. Register accesses from both CPUs' views
// meet in read_reg16 and write_reg16, which keep live state such as timer counts and pending
// interrupts apart from the stored registers. aica_render cuts its output into chunks; for each,
// render_chunk runs the sound CPU and timers first, then mixes the channels that are on, then adds
// the DSP or reverb and applies the master volume. aica_init has to succeed before RAM is read or
// anything is rendered.
u8* aica_ram;
u32 aica_ram_mask;
// A change counter, raised by a snapshot load, by each chunk, by writes to register 0x280C and by
// writes to offsets 0x00 and 0x08 of a channel.
u32 aica_watch_gen;
// When set, sees each register write before it takes effect, with the value not yet masked;
// aica_reset clears it.
void (*aica_write_log)(u32 offset, u32 value, u32 mask);

Chip g_chip;

namespace {

// The full 8 MiB are asked for whichever size is in use, so that host_keep_block sees the same
// size and gives the same block back.
constexpr size_t RAM_BLOCK = 0x800000;

void update_irq()
{
    Chip& c = g_chip;
    // Only causes both pending and enabled count. The lowest one decides the level, and bits 8 to
    // 10 share the level of bit 7. Its three bits come from one bit position in three registers:
    // for pending bit 6, bit 6 set in 0x28A8 and 0x28B0 but not in 0x28AC gives level 5. Level 0
    // leaves the FIQ line off.
    u32 p = reg16(0x289C) & static_cast<u32>(c.scipd) & 0x7FF;
    if (!p) {
        c.intreq = 0;
        arm7_set_fiq(0);
        return;
    }
    u32 i = static_cast<u32>(__builtin_ctz(p));
    if (i > 7) i = 7;
    u32 level = ((reg16(0x28A8) >> i) & 1) | (((reg16(0x28AC) >> i) & 1) << 1) |
                (((reg16(0x28B0) >> i) & 1) << 2);
    c.intreq = static_cast<s32>(level);
    arm7_set_fiq(level ? 1 : 0);
}

u32 read_reg16(u32 address)
{
    Chip& c = g_chip;
    u32 r = address & 0x7FFE;
    if (r <= 0x1FFF) {
        u32 v = reg16(r);
        // Bit 15 is the key execute trigger and reads as 0.
        return (r & 0x7E) == 0 ? v & 0x7FFF : v;
    }
    switch (r) {
    case 0x2808:
        return 0x0900;
    // Bits 8 to 13 of 0x280C pick the channel. The level fills bits 0 to 12, the envelope state
    // bits 13 and 14, the loop flag bit 15: level 0x3FF in state 3 with the flag set reads 0xFFF8.
    // Bit 14 of 0x280C puts the filter level in place of the level.
    case 0x2810: {
        u32 sel = reg16(0x280C);
        AicaChannel& ch = c.ch[(sel >> 8) & 0x3F];
        u32 v = ((static_cast<u32>(ch.level >> 16) * 8) | ((ch.env_state * 8192u) & 0x6000) |
                 (ch.loop_flag * 32768u)) &
                0xFFFF;
        if (sel & 0x4000) v = (v & 0xE000) | (static_cast<u32>(ch.filter_level >> 16) & 0x1FFF);
        // Reading uses the flag up: a second read gives bit 15 clear until the channel sets it
        // again.
        ch.loop_flag = 0;
        return v;
    }
    case 0x2814:
        return static_cast<u32>(c.ch[(reg16(0x280C) >> 8) & 0x3F].index) & 0xFFFF;
    case 0x2890:
    case 0x2894:
    case 0x2898:
        // The stored register supplies only the prescaler in bits 8 to 10; the running count is
        // kept in timer_count.
        return (reg16(r) & 0x0700) | static_cast<u32>(c.timer_count[(r - 0x2890) / 4]);
    case 0x28A0:
        return static_cast<u32>(c.scipd) & 0xFFFF;
    case 0x28B8:
        return static_cast<u32>(c.mcipd) & 0xFFFF;
    case 0x2D00:
        return static_cast<u32>(c.intreq);
    default:
        return reg16(r);
    }
}

void key_execute()
{
    Chip& c = g_chip;
    for (int n = 0; n < 64; n++) {
        // One trigger acts on all 64 channels by their key bits. A channel already sounding is not
        // restarted unless it is in state 3, the one key off puts it in; a channel that is off
        // with its bit clear is left alone.
        bool kyonb = reg16(static_cast<u32>(n) * 0x80) & 0x4000;
        if (kyonb) {
            if (!c.ch_on[n] || c.ch[n].env_state == 3) key_on(n);
        } else if (c.ch_on[n]) {
            c.ch[n].env_state = 3;
            c.ch[n].filter_env_state = 3;
        }
    }
}

void write_reg16(u32 address, u32 value, u32 mask)
{
    Chip& c = g_chip;
    u32 r = address & 0x7FFE;
    if (aica_write_log) aica_write_log(r, value, mask);
    if (c.trace) {
        // A record is three 32-bit words: the time in samples, the mask above the register offset,
        // and the masked value. Writing byte 0x12 to 0x2801 gives 0xFF002800 and 0x1200 after the
        // time.
        u32 rec[3] = {static_cast<u32>(c.trace_time), (mask << 16) + r, value & mask};
        (void)fwrite(rec, 4, 3, c.trace);
    }
    // Bits outside the mask keep their stored value, so a byte write leaves the other half of the
    // register as it was.
    u32 nv = ((value & mask) | (reg16(r) & ~mask)) & 0xFFFF;
    if (r <= 0x1FFF) {
        if ((address & 0x76) == 0) aica_watch_gen++;
        reg16_set(r, nv);
        // The channel's derived parameters are worked out again by params_update when the next
        // chunk renders it.
        c.par_ok[r >> 7] = 0;
        if ((r & 0x7E) == 0 && (nv & 0x8000)) {
            // The trigger bit is dropped before storing, and the store comes before key_execute,
            // which reads the key bits from the registers: 0xC000 is stored as 0x4000 and keys
            // that channel on.
            reg16_set(r, nv & 0x7FFF);
            key_execute();
        }
        return;
    }
    switch (r) {
    case 0x280C:
        reg16_set(r, nv);
        aica_watch_gen++;
        return;
    case 0x28A0:
        // Software can raise only bit 5; the other pending bits come from the timers and the
        // sample clock. Writing 1 bits to 0x28A4 clears them, so 0x40 there acknowledges timer 0.
        c.scipd |= static_cast<s32>(nv & mask & 0x20);
        update_irq();
        return;
    case 0x28A4:
        c.scipd &= ~static_cast<s32>(nv & mask);
        update_irq();
        return;
    case 0x28B8:
        // update_irq does not look at this second pending set, so the FIQ line needs no update
        // here.
        c.mcipd |= static_cast<s32>(nv & mask & 0x20);
        return;
    case 0x28BC:
        c.mcipd &= ~static_cast<s32>(nv & mask);
        return;
    default:
        break;
    }
    reg16_set(r, nv);
    if (r >= 0x3000 && r <= 0x3BFF) {
        // Decoding waits until the next chunk, so that a whole program upload costs one decode.
        c.dsp_dirty = 1;
    } else if (r == 0x289C || r == 0x28A8 || r == 0x28AC || r == 0x28B0 || r == 0x2D04) {
        update_irq();
    } else if (r == 0x2890 || r == 0x2894 || r == 0x2898) {
        // A write to the high byte alone changes the prescaler and leaves the count running.
        if (mask & 0xFF) {
            int i = static_cast<int>(r - 0x2890) / 4;
            // While the sound CPU runs, it is ahead of the timers. The new count is therefore
            // parked and the CPU stopped, so that cpu_and_timers can bring the timers up to that
            // moment before loading it. From outside, the count is set at once.
            if (c.in_cpu) {
                c.timer_load[i] = static_cast<s32>(nv & 0xFF);
                arm7_stop();
            } else {
                c.timer_count[i] = static_cast<s32>(nv & 0xFF);
            }
        }
    } else if (r == 0x2C00) {
        if (nv & 1) {
            // Setting bit 0 holds the sound CPU; clearing it starts the CPU afresh. Writing 0
            // while it already runs does nothing.
            c.cpu_reset = 1;
        } else if (c.cpu_reset) {
            c.cpu_reset = 0;
            c.cpu_debt = 0;
            arm7_reset();
        }
    }
}

bool in_window(u32 a)
{
    return (a & 0xFFFF8000) == 0x800000;
}

} // namespace

// ---- life cycle and options --------------------------------------------------------------

int aica_init(int eight_mb)
{
    Chip& c = g_chip;
    if (!c.tables) {
        aica_tables_init();
        c.tables = 1;
    }
    u8* block = static_cast<u8*>(host_keep_block(RAM_BLOCK));
    if (!block) return 0;
    aica_ram = block;
    u32 size = eight_mb ? 0x800000 : 0x200000;
    // Only the size in use is cleared; aica_ram_mask keeps accesses from reaching the rest.
    host_zero_pages(aica_ram, size);
    memset(c.reg, 0, sizeof c.reg);
    memset(c.ch, 0, sizeof c.ch);
    memset(c.ch_on, 0, sizeof c.ch_on);
    memset(c.par_ok, 0, sizeof c.par_ok);
    dsp_clear();
    // The DSP input buses keep no samples from before, whatever the send options were.
    memset(c.mixs, 0, sizeof c.mixs);
    c.sent = 0;
    c.dsp_dirty = 1;
    c.intreq = c.mcipd = c.scipd = 0;
    for (int i = 0; i < 3; i++) {
        c.timer_count[i] = 0;
        c.timer_sub[i] = 0;
        // -1 means no timer load is waiting, since 0 is a valid count.
        c.timer_load[i] = -1;
    }
    // Works as a mask because both sizes are powers of two.
    aica_ram_mask = size - 1;
    c.cpu_reset = 1;
    c.cpu_debt = 0;
    // Matches cpu_reset: the CPU stays held until a write to 0x2C00 clears bit 0, which leaves
    // time to load its program.
    reg16_set(0x2C00, 1);
    arm7_reset();
    return 1;
}

void aica_free()
{
    // Only the pointer is dropped; the memory belongs to host_keep_block and is there for the next
    // aica_init.
    aica_ram = nullptr;
    aica_ram_mask = 0;
}

void aica_reset()
{
    Chip& c = g_chip;
    if (c.trace) fclose(c.trace);
    c.trace = nullptr;
    aica_free();
    aica_write_log = nullptr;
    snd_drv_reset();
}

u32 aica_ram_size()
{
    return aica_ram ? aica_ram_mask + 1 : 0;
}

int aica_set_dsp(int on)
{
    return g_chip.dsp_on = on;
}

int aica_set_filter(int on)
{
    return g_chip.filter_on = on;
}

int aica_set_half(int on)
{
    return g_chip.half = on;
}

int aica_set_mix_fast(int on)
{
    return g_chip.mix_fast = on;
}

int aica_set_mix_simd(int mode)
{
    return g_chip.mix_simd = mode;
}

int aica_set_timer_fast(int on)
{
    return g_chip.timer_fast = on;
}

int aica_set_cpu_rate(int cycles)
{
    // Cycles per sample; cpu_and_timers divides by it, so 0 and below become 64.
    return g_chip.cpu_cycles = cycles <= 0 ? 64 : cycles;
}

int aica_set_chunk(int samples)
{
    // At least 1, or aica_render would make no progress; a value out of range becomes 16.
    return g_chip.chunk = samples >= 1 && samples <= CHUNK_MAX ? samples : 16;
}

int aica_set_reverb(int on)
{
    g_chip.rv_on = on;
    reverb_gains();
    return on;
}

FILE* aica_trace(const char* path)
{
    Chip& c = g_chip;
    // A trace already open is closed first, so a null path just ends tracing.
    if (c.trace) fclose(c.trace);
    const char* why = nullptr;
    c.trace = path ? host_fopen_write(path, &why) : nullptr;
    if (path && !c.trace) host_log("sound: no trace: %s", why);
    return c.trace;
}

int aica_tracing()
{
    return g_chip.trace ? 1 : 0;
}

int aica_cpu_running()
{
    return g_chip.cpu_reset ? 0 : 1;
}

int aica_run_cpu(int cycles)
{
    if (g_chip.cpu_reset) return 1;
    return arm7_run_interpreted(cycles);
}

// ---- the two views -------------------------------------------------------------------------

u32 aica_sh4_read32(u32 address)
{
    if (address & 0x800000) {
        // Smaller RAM repeats through the 8 MiB window: with 2 MiB, 0xA00010 gives offset
        // 0x200010, masked to 0x10. The low two bits are dropped.
        u32 o = (((address & 0xFFFFFF) - 0x800000) & aica_ram_mask) & ~3u;
        u32 v;
        memcpy(&v, aica_ram + o, 4);
        return v;
    }
    if ((address & 0xFF8000) == 0x700000) return read_reg16(address & 0x7FFF);
    return 0;
}

void aica_sh4_write32(u32 address, u32 value)
{
    if (address & 0x800000) {
        u32 o = (((address & 0xFFFFFF) - 0x800000) & aica_ram_mask) & ~3u;
        memcpy(aica_ram + o, &value, 4);
        // Tells the ARM7 core which bytes changed, as they may be code it has already seen.
        arm7_code_written(o, 4);
        return;
    }
    if ((address & 0xFF8000) == 0x700000) write_reg16(address & 0x7FFF, value, 0xFFFF);
}

u8* aica_sh4_ptr(u32 address)
{
    // Writes made through this pointer bypass arm7_code_written, unlike those of aica_sh4_write32.
    return aica_ram + (address & aica_ram_mask & 0xFFFFFF);
}

u32 aica_arm_read32(u32 address)
{
    return in_window(address) ? read_reg16(address & 0x7FFF) : 0;
}

u32 aica_arm_read16(u32 address)
{
    if (!in_window(address)) return 0;
    u32 v = read_reg16(address & 0x7FFC);
    // Registers are 16 bits wide in 32-bit slots, so the upper half reads as 0; aica_arm_write16
    // ignores writes to it.
    return (address & 2) ? v >> 16 : v;
}

u32 aica_arm_read8(u32 address)
{
    if (!in_window(address)) return 0;
    return (read_reg16(address & 0x7FFE) >> (8 * (address & 1))) & 0xFF;
}

void aica_arm_write32(u32 address, u32 value)
{
    if (in_window(address)) write_reg16(address & 0x7FFF, value, 0xFFFF);
}

void aica_arm_write16(u32 address, u32 value)
{
    if (in_window(address) && !(address & 2)) write_reg16(address & 0x7FFF, value, 0xFFFF);
}

void aica_arm_write8(u32 address, u32 value)
{
    if (!in_window(address)) return;
    u32 sh = 8 * (address & 1);
    // The byte is moved to its half and the mask covers that half only: 0x03 to an odd address is
    // written as 0x0300 with mask 0xFF00.
    write_reg16(address & 0x7FFE, (value & 0xFF) << sh, 0xFFu << sh);
}

// ---- snapshot ------------------------------------------------------------------------------

AicaState* aica_state_new()
{
    // The contents are undefined until aica_state_save fills them; null when memory runs out.
    return static_cast<AicaState*>(malloc(sizeof(AicaState)));
}

void aica_state_save(AicaState* st)
{
    // Sound RAM, the ARM7's own registers and the option switches are not part of the copy.
    const Chip& c = g_chip;
    memcpy(st->reg, c.reg, sizeof st->reg);
    memcpy(st->ch, c.ch, sizeof st->ch);
    memcpy(st->ch_on, c.ch_on, sizeof st->ch_on);
    memcpy(st->par_ok, c.par_ok, sizeof st->par_ok);
    st->scipd = c.scipd;
    st->mcipd = c.mcipd;
    st->intreq = c.intreq;
    for (int i = 0; i < 3; i++) {
        st->timer_count[i] = c.timer_count[i];
        st->timer_sub[i] = c.timer_sub[i];
        st->timer_load[i] = c.timer_load[i];
    }
    st->dsp_dirty = c.dsp_dirty;
    st->cpu_reset = c.cpu_reset;
    st->cpu_debt = c.cpu_debt;
}

void aica_state_load(const AicaState* st)
{
    Chip& c = g_chip;
    // The registers change here without passing through write_reg16, so the counter is raised by
    // hand.
    aica_watch_gen++;
    memcpy(c.reg, st->reg, sizeof st->reg);
    memcpy(c.ch, st->ch, sizeof st->ch);
    memcpy(c.ch_on, st->ch_on, sizeof st->ch_on);
    memcpy(c.par_ok, st->par_ok, sizeof st->par_ok);
    c.scipd = st->scipd;
    c.mcipd = st->mcipd;
    c.intreq = st->intreq;
    for (int i = 0; i < 3; i++) {
        c.timer_count[i] = st->timer_count[i];
        c.timer_sub[i] = st->timer_sub[i];
        c.timer_load[i] = st->timer_load[i];
    }
    c.dsp_dirty = st->dsp_dirty;
    c.cpu_reset = st->cpu_reset;
    c.cpu_debt = st->cpu_debt;
}

// ---- rendering -----------------------------------------------------------------------------

namespace {

// Runs the sound CPU and the timers sample-exactly up to the end of a chunk of count samples.
void cpu_and_timers(int count)
{
    Chip& c = g_chip;
    // h counts CPU cycles run since the chunk's start, beginning with those the last chunk ran too
    // far; m counts the samples finished.
    s64 h = c.cpu_debt;
    int m = 0;
    while (m < count) {
        int pre[3];
        s64 dist = count - m;
        for (int i = 0; i < 3; i++) {
            pre[i] = static_cast<int>((reg16(0x2890 + 4 * static_cast<u32>(i)) >> 8) & 7);
            // Samples until this timer overflows: count 254, prescaler 2 and 1 sample already
            // counted give (2 << 2) - 1 = 7. The step ends at the nearest overflow, so that its
            // interrupt comes on the right sample.
            s64 d = (static_cast<s64>(256 - c.timer_count[i]) << pre[i]) - c.timer_sub[i];
            if (d < dist) dist = d;
        }
        // Lowering a prescaler can leave timer_sub larger than a tick and the distance at 0 or
        // below; one sample keeps the loop moving.
        if (dist < 1) dist = 1;
        int t = m + static_cast<int>(dist);
        if (!c.cpu_reset) {
            s64 need = static_cast<s64>(c.cpu_cycles) * t;
            if (h < need) {
                c.in_cpu = 1;
                int v = snd_drv_main(static_cast<int>(need - h), c.cpu_cycles);
                // A negative result from snd_drv_main means it did not take the span, and the ARM7
                // core runs it instead.
                if (v < 0) v = arm7_run(static_cast<int>(need - h));
                c.in_cpu = 0;
                h += v;
                // The CPU may stop early, as on a timer write. At 64 cycles a sample, a step to
                // sample 10 stopped after 200 cycles covers 3 samples, so the timers advance by 3
                // only. If not one more sample is covered, no time passes and just the waiting
                // loads are applied.
                if (!c.cpu_reset) {
                    s64 covered = h / c.cpu_cycles;
                    if (covered < t) t = static_cast<int>(covered);
                }
            }
        }
        if (m < t) {
            int d = t - m;
            c.trace_time += d;
            bool over = false;
            for (int i = 0; i < 3; i++) {
                c.timer_sub[i] += d;
                int ovf = 0;
                // Both ways end with the same count, remainder and overflow flag; this one takes
                // all ticks at once.
                if (c.timer_fast) {
                    c.timer_count[i] += c.timer_sub[i] >> pre[i];
                    c.timer_sub[i] &= (1 << pre[i]) - 1;
                    if (c.timer_count[i] > 255) {
                        c.timer_count[i] &= 255;
                        ovf = 1;
                    }
                } else {
                    while (c.timer_sub[i] >= (1 << pre[i])) {
                        c.timer_sub[i] -= 1 << pre[i];
                        if (++c.timer_count[i] > 255) {
                            c.timer_count[i] = 0;
                            ovf = 1;
                        }
                    }
                }
                if (ovf) {
                    // Timers 0, 1 and 2 raise bits 6, 7 and 8 in both pending sets.
                    c.mcipd |= 0x40 << i;
                    c.scipd |= 0x40 << i;
                    over = true;
                }
            }
            c.scipd |= 0x400;
            if (over) {
                update_irq();
                // The handler runs right at the overflow, by snd_drv_fiq or else by the ARM7 core;
                // its cycles are not added to h.
                if (!c.cpu_reset && !snd_drv_fiq()) arm7_run_fiq(1024);
            } else if (reg16(0x289C) & 0x400) {
                update_irq();
            }
            m = t;
        }
        for (int i = 0; i < 3; i++) {
            // Loads are applied only now, after the samples before the write were counted with the
            // old value; timer_sub is kept.
            if (c.timer_load[i] >= 0) {
                c.timer_count[i] = c.timer_load[i];
                c.timer_load[i] = -1;
            }
        }
    }
    // Cycles beyond the chunk's end shorten the next run: 1030 run for 16 samples of 64 leave 6.
    c.cpu_debt = c.cpu_reset ? 0 : static_cast<s32>(h - static_cast<s64>(count) * c.cpu_cycles);
}

void render_chunk(s16* out, int count)
{
    Chip& c = g_chip;
    // Read before the CPU runs, so a volume it sets during this chunk is heard from the next one.
    u32 mvol = reg16(0x2800) & 15;
    aica_watch_gen++;
    cpu_and_timers(count);
    memset(c.mix_l, 0, sizeof(s32) * static_cast<size_t>(c.chunk));
    memset(c.mix_r, 0, sizeof(s32) * static_cast<size_t>(c.chunk));
    // sent and mixs_on still describe the previous chunk here, so this check has to come before
    // both are set anew.
    if (c.sent && c.mixs_on) memset(c.mixs, 0, sizeof(c.mixs[0]) * static_cast<size_t>(c.chunk));
    if (c.dsp_on) {
        c.mixs_on = 1;
        c.sends_on = 0;
    } else {
        // Without the DSP, the per-bus sends are needed only by the slower mix; the reverb takes a
        // single send buffer, and only when the last decoded DSP program has steps.
        c.mixs_on = c.mix_fast ? 0 : 1;
        c.sends_on = c.rv_on && c.dsp_last > 0 ? 1 : 0;
        if (c.sends_on) memset(c.sends, 0, sizeof(s32) * static_cast<size_t>(c.chunk));
    }
    c.sent = 0;
    int active = 0;
    for (int n = 0; n < 64; n++) {
        if (!c.ch_on[n]) continue;
        if (!c.par_ok[n]) params_update(n);
        active++;
        channel_render(n, count);
    }
    c.last_active = active;
    // Comes after the CPU's writes and before dsp_run, which then sees the new program and step
    // count.
    if (c.dsp_dirty) dsp_decode();
    if (c.sends_on) reverb_run(count);
    const s64 g = g_level_gain[mvol];
    if (c.dsp_on && c.dsp_last > 0) dsp_run(count);
    for (int j = 0; j < count; j++) {
        // The gain has 15 fraction bits: 16384 halves, so a sum of 40000 becomes 20000. Clamping
        // comes after the gain, so loud sums can still fit.
        out[2 * j] = static_cast<s16>(clamp16((c.mix_l[j] * g) >> 15));
        out[2 * j + 1] = static_cast<s16>(clamp16((c.mix_r[j] * g) >> 15));
    }
}

} // namespace

void aica_render(s16* out, int frames)
{
    while (frames > 0) {
        // 100 frames in chunks of 16 make six full chunks and one of 4; out moves two values a
        // frame, left and right.
        int count = frames < g_chip.chunk ? frames : g_chip.chunk;
        render_chunk(out, count);
        out += 2 * count;
        frames -= count;
    }
}

void aica_stats(AicaStats* st)
{
    st->cycles = arm7_cycles();
    st->last_active = g_chip.last_active;
    st->dsp_steps = g_chip.dsp_last;
}

void aica_dump(void (*print)(const char* fmt, ...))
{
    Chip& c = g_chip;
    // Uses the stored registers rather than read_reg16, so that dumping does not use up a
    // channel's loop flag.
    u32 rbp = reg16(0x2804) & 0xFFF, rbl = (reg16(0x2804) >> 13) & 3;
    print("aica: mvol %u, dsp %d steps, rbp %X rbl %u, scieb %X scipd %X timers %X %X %X, pc %08X",
          reg16(0x2800) & 15, c.dsp_last, rbp, rbl, reg16(0x289C), static_cast<u32>(c.scipd),
          reg16(0x2890), reg16(0x2894), reg16(0x2898), arm7_pc());
    u32 ring = (rbp * 2048) & 0x7FF800;
    // The ring holds 8192 to 65536 words: a base field of 0x10 puts it at 0x8000, and a length
    // field of 1 makes it 16384 words.
    u32 words = 8192u << rbl, nonzero = 0, loud = 0;
    if (aica_ram) {
        for (u32 i = 0; i < words; i++) {
            u16 w;
            memcpy(&w, aica_ram + ((ring + 2 * i) & aica_ram_mask), 2);
            if (w) nonzero++;
            if (((w >> 11) & 15) >= 11) loud++;
        }
    }
    print("  ring at %X: %u words not 0, %u with exponent >= 11; efreg %d %d %d %d", ring, nonzero,
          loud, c.efreg[0], c.efreg[1], c.efreg[2], c.efreg[3]);
    if (getenv("ZELT_DSPDUMP")) {
        for (int i = 0; i < c.dsp_last; i++) {
            // A step takes 16 bytes: four 16-bit registers, 4 bytes apart.
            u32 b = 0x3400 + 16 * static_cast<u32>(i);
            print("  step %3u: %04X %04X %04X %04X", static_cast<u32>(i), reg16(b), reg16(b + 4),
                  reg16(b + 8), reg16(b + 12));
        }
        for (u32 i = 0; i < 64; i += 8) {
            u32 b = 0x3000 + 4 * i;
            print("  coef %2u: %04X %04X %04X %04X %04X %04X %04X %04X", i, reg16(b), reg16(b + 4),
                  reg16(b + 8), reg16(b + 12), reg16(b + 16), reg16(b + 20), reg16(b + 24),
                  reg16(b + 28));
        }
        for (u32 i = 0; i < 32; i += 8) {
            u32 b = 0x3200 + 4 * i;
            print("  madrs %2u: %04X %04X %04X %04X %04X %04X %04X %04X", i, reg16(b), reg16(b + 4),
                  reg16(b + 8), reg16(b + 12), reg16(b + 16), reg16(b + 20), reg16(b + 24),
                  reg16(b + 28));
        }
    }
    for (int n = 0; n < 64; n++) {
        if (!c.ch_on[n]) continue;
        u32 b = static_cast<u32>(n) * 0x80;
        u32 r0 = reg16(b), r14 = reg16(b + 0x14), r10 = reg16(b + 0x10), r18 = reg16(b + 0x18);
        u32 r24 = reg16(b + 0x24), r20 = reg16(b + 0x20), r28 = reg16(b + 0x28);
        int oct = static_cast<int>((r18 >> 11) & 15);
        // The octave is a signed 4-bit number: 15 means -1 and 8 means -8.
        if (oct >= 8) oct -= 16;
        const AicaChannel& ch = c.ch[n];
        // The start address joins 7 bits of the first register to the 16 of the second: 0x12 and
        // 0x3456 print as 123456.
        print("  ch%02d pcms %u sa %06X lsa %04X lea %04X lp %u oct %d fns %03X tl %02X disdl %u "
              "pan %02X imxl %u isel %u eg %d/%03X ar %u d1 %u d2 %u rr %u dl %u pos %04X "
              "lpoff %u q %u flv %04X",
              n, (r0 >> 7) & 3, ((r0 & 0x7F) << 16) | reg16(b + 4), reg16(b + 8), reg16(b + 12),
              (r0 >> 9) & 1, oct, r18 & 0x3FF, r28 >> 8, (r24 >> 8) & 15, r24 & 0x1F,
              (r20 >> 4) & 15, r20 & 15, ch.env_state, static_cast<u32>(ch.level >> 16), r10 & 0x1F,
              (r10 >> 6) & 0x1F, (r10 >> 11) & 0x1F, r14 & 0x1F, (r14 >> 5) & 0x1F,
              static_cast<u32>(ch.index) & 0xFFFF, (r28 >> 5) & 1, r28 & 0x1F,
              static_cast<u32>(ch.filter_level >> 16));
    }
}
