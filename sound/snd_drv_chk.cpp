// The native driver's protections: the code-identity guard (the native driver runs only
// while the replaced parts of the loaded driver are the ones it mirrors) and the check modes,
// which run a timer interrupt or a main-loop pass twice from the same state, interpreted
// and native, compare what both leave behind and keep the interpreter's outcome.
#include "platform/log.h"
#include "sound/arm7.h"
#include "sound/arm7_int.h"
#include "sound/snd_drv.h"
#include "sound/snd_drv_int.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace drv {

namespace {

constexpr u32 STACK_LO = 0xB000, STACK_HI = 0xB1FF; // the driver's stack: not compared
constexpr int LOG_MAX = 256, REPORTS = 20;

struct Write {
    u32 reg, value, mask;
};

struct FreeDelete {
    void operator()(void* p) const { free(p); }
};

struct Check {
    int known;
    bool ok;
    u32 changes_at, gen_at;
    std::unique_ptr<u8, FreeDelete> ram0, ram_i;
    u32 ram_size;
    std::unique_ptr<AicaState, FreeDelete> chip0, chip_i;
    Write log_i[LOG_MAX], log_c[LOG_MAX];
    Write* log_now;
    u32 log_n, n_i, n_c;
    u32 checked, wrong, passes, compared, handed, pass_wrong;
};
Check s_chk;

// The replaced ranges of the driver's code, end exclusive.
constexpr u16 REPLACED[4][2] = {
    {0x1C, 0x20},     // the interrupt vector
    {0xC40, 0xD64},   // the handler
    {0x1128, 0x1138}, // its literal words
    {0x6810, 0x68B8}, // the track clocks' step
};

void logged(u32 reg, u32 value, u32 mask)
{
    Check& c = s_chk;
    if (c.log_n < LOG_MAX) c.log_now[c.log_n] = {reg, value & mask, mask};
    c.log_n++;
}

void log_into(Write* to)
{
    s_chk.log_now = to;
    s_chk.log_n = 0;
    aica_write_log = logged;
}

u32 log_end()
{
    aica_write_log = nullptr;
    return s_chk.log_n;
}

// Puts a saved copy of sound RAM back; decoded instructions of words that change are
// dropped, as after any write into the program area.
void ram_put(const u8* from)
{
    const u32 size = s_chk.ram_size;
    const u32 code = size < 0x8000 ? size : 0x8000;
    for (u32 o = 0; o < code; o += 4) {
        if (memcmp(aica_ram + o, from + o, 4) == 0) continue;
        memcpy(aica_ram + o, from + o, 4);
        code_track_write(o);
    }
    memcpy(aica_ram + code, from + code, size - code);
}

struct Saved {
    Arm7Regs regs;
};

void save(Saved& s, AicaState* chip, u8* ram)
{
    arm7_get_regs(&s.regs);
    aica_state_save(chip);
    memcpy(ram, aica_ram, s_chk.ram_size);
}

void load(const Saved& s, const AicaState* chip, const u8* ram)
{
    arm7_set_regs(&s.regs);
    aica_state_load(chip);
    ram_put(ram);
}

// The first RAM byte the two runs left differently, outside the stack; -1 when none.
s64 ram_difference(const u8* interp)
{
    const u32 size = s_chk.ram_size;
    for (u32 o = 0; o < size;) {
        u32 n = size - o < 4096 ? size - o : 4096;
        if (memcmp(interp + o, aica_ram + o, n) != 0) {
            for (u32 i = o; i < o + n; i++)
                if (interp[i] != aica_ram[i] && (i < STACK_LO || i > STACK_HI)) return i;
        }
        o += n;
    }
    return -1;
}

void fiq_report(const char* what, u32 at, u32 interp, u32 native)
{
    Check& c = s_chk;
    c.wrong++;
    if (c.wrong <= REPORTS)
        host_log("sound driver check: FIQ %lu wrong: %s %lx, interpreter %lx, C %lx",
                 static_cast<unsigned long>(c.checked), what, static_cast<unsigned long>(at),
                 static_cast<unsigned long>(interp), static_cast<unsigned long>(native));
}

bool fiq_compare(const Arm7Regs& ri, const Arm7Regs& rc, int ci, int cn)
{
    Check& c = s_chk;
    if ((ri.cpsr & 0x1F) == 0x11) {
        fiq_report("the interpreter still in the handler, cpsr", 0, ri.cpsr, rc.cpsr);
        return false;
    }
    if (ci != cn) {
        fiq_report("cycles", 0, static_cast<u32>(ci), static_cast<u32>(cn));
        return false;
    }
    u32 wi[47], wc[47];
    memcpy(wi, &ri, sizeof wi);
    memcpy(wc, &rc, sizeof wc);
    for (u32 i = 0; i < 47; i++) {
        if (wi[i] != wc[i]) {
            fiq_report("CPU state word", i, wi[i], wc[i]);
            return false;
        }
    }
    if (c.n_i != c.n_c) {
        fiq_report("register writes, count", 0, c.n_i, c.n_c);
        return false;
    }
    u32 n = c.n_i < LOG_MAX ? c.n_i : LOG_MAX;
    for (u32 i = 0; i < n; i++) {
        const Write &a = c.log_i[i], &b = c.log_c[i];
        if (a.reg != b.reg || a.value != b.value || a.mask != b.mask) {
            fiq_report("register write at", a.reg, a.value, b.value);
            return false;
        }
    }
    s64 at = ram_difference(c.ram_i.get());
    if (at >= 0) {
        u32 o = static_cast<u32>(at);
        fiq_report("RAM byte at", o, c.ram_i.get()[o], aica_ram[o]);
        return false;
    }
    return true;
}

void pass_report_line()
{
    Check& c = s_chk;
    char line[512];
    int n =
        snprintf(line, sizeof line,
                 "sound driver check: %lu passes, %lu whole in C, %lu handed off, %lu "
                 "wrong; to do:",
                 static_cast<unsigned long>(c.passes), static_cast<unsigned long>(c.compared),
                 static_cast<unsigned long>(c.handed), static_cast<unsigned long>(c.pass_wrong));
    const u32* counts;
    const u32* at = missing_table(&counts);
    for (int i = 0; i < 64 && counts[i]; i++) {
        char item[40];
        int k = snprintf(item, sizeof item, " %04lx %lu", static_cast<unsigned long>(at[i]),
                         static_cast<unsigned long>(counts[i]));
        if (n + k > 487) break;
        memcpy(line + n, item, static_cast<size_t>(k) + 1);
        n += k;
    }
    host_log("%s", line);
}

bool pass_compare()
{
    Check& c = s_chk;
    int i = -1;
    if (c.n_i != c.n_c) {
        i = static_cast<int>(c.n_i < c.n_c ? c.n_i : c.n_c);
    } else {
        u32 n = c.n_i < LOG_MAX ? c.n_i : LOG_MAX;
        for (u32 k = 0; k < n && i < 0; k++) {
            const Write &a = c.log_i[k], &b = c.log_c[k];
            if (a.reg != b.reg || a.value != b.value || a.mask != b.mask) i = static_cast<int>(k);
        }
    }
    if (i >= 0) {
        c.pass_wrong++;
        if (c.pass_wrong <= REPORTS) {
            u32 k = static_cast<u32>(i);
            if (k < LOG_MAX && k < c.n_i && k < c.n_c)
                host_log("sound driver check: pass %lu wrong: register write %d, %04lx=%04lx "
                         "against %04lx=%04lx",
                         static_cast<unsigned long>(c.passes), i,
                         static_cast<unsigned long>(c.log_i[k].reg),
                         static_cast<unsigned long>(c.log_i[k].value),
                         static_cast<unsigned long>(c.log_c[k].reg),
                         static_cast<unsigned long>(c.log_c[k].value));
            else
                host_log("sound driver check: pass %lu wrong: %d register writes against %d",
                         static_cast<unsigned long>(c.passes), static_cast<int>(c.n_i),
                         static_cast<int>(c.n_c));
        }
        return false;
    }
    s64 at = ram_difference(c.ram_i.get());
    if (at >= 0) {
        c.pass_wrong++;
        u32 o = static_cast<u32>(at);
        if (c.pass_wrong <= REPORTS)
            host_log("sound driver check: pass %lu wrong: RAM byte %04lx, %02x against %02x",
                     static_cast<unsigned long>(c.passes), static_cast<unsigned long>(o),
                     c.ram_i.get()[o], aica_ram[o]);
        return false;
    }
    return true;
}

// Interprets from where the CPU is until it is at the idle point (at least one instruction
// when it starts there).
s64 interpret_to_idle(bool from_idle)
{
    s64 ran = 0;
    if (from_idle) ran += arm7_run(1);
    while (arm7_pc() != IDLE && ran <= 0xFFFFF) ran += arm7_run(1);
    return ran;
}

} // namespace

u32 driver_hash()
{
    u32 h = 2166136261u;
    for (const auto& r : REPLACED)
        for (u32 a = r[0]; a < r[1]; a += 4) h = (h ^ m32(a)) * 16777619u;
    return h;
}

bool driver_ok()
{
    Check& c = s_chk;
    u32 changes = arm7_code_changes(), gen = arm7_code_gen();
    if (c.known && changes == c.changes_at && gen == c.gen_at) return c.ok;
    c.known = 1;
    c.changes_at = changes;
    c.gen_at = gen;
    const u32* expected = driver_identity();
    c.ok = aica_ram && expected && driver_hash() == *expected;
    return c.ok;
}

void guard_reset()
{
    s_chk.known = 0;
}

bool check_ready()
{
    Check& c = s_chk;
    u32 size = aica_ram_size();
    if (!size) return false;
    if (c.ram_size != size) {
        c.ram0.reset(static_cast<u8*>(host_try_malloc(size)));
        c.ram_i.reset(static_cast<u8*>(host_try_malloc(size)));
        c.ram_size = c.ram0 && c.ram_i ? size : 0;
    }
    if (!c.chip0) c.chip0.reset(aica_state_new());
    if (!c.chip_i) c.chip_i.reset(aica_state_new());
    return c.ram_size && c.chip0 && c.chip_i;
}

void check_free()
{
    Check& c = s_chk;
    c.ram0.reset();
    c.ram_i.reset();
    c.chip0.reset();
    c.chip_i.reset();
    c = Check{};
}

int fiq_checked()
{
    Check& c = s_chk;
    if (!check_ready()) return fiq_run();
    Saved s0, si;
    save(s0, c.chip0.get(), c.ram0.get());
    log_into(c.log_i);
    int ci = arm7_run_fiq(1024);
    c.n_i = log_end();
    save(si, c.chip_i.get(), c.ram_i.get());
    load(s0, c.chip0.get(), c.ram0.get());
    log_into(c.log_c);
    int cn = fiq_run();
    c.n_c = log_end();
    Arm7Regs rc;
    arm7_get_regs(&rc);
    c.checked++;
    if (!fiq_compare(si.regs, rc, ci, cn)) {
        load(si, c.chip_i.get(), c.ram_i.get());
        return ci;
    }
    if (c.checked % 4096 == 0)
        host_log("sound driver check: %lu FIQs checked, %lu wrong",
                 static_cast<unsigned long>(c.checked), static_cast<unsigned long>(c.wrong));
    return cn;
}

int pass_checked()
{
    Check& c = s_chk;
    Saved s0, si;
    save(s0, c.chip0.get(), c.ram0.get());
    log_into(c.log_i);
    s64 sum = interpret_to_idle(true);
    c.n_i = log_end();
    save(si, c.chip_i.get(), c.ram_i.get());
    c.passes++;
    load(s0, c.chip0.get(), c.ram0.get());
    log_into(c.log_c);
    c_pass();
    if (g_pass.handed) {
        c.handed++;
        interpret_to_idle(false);
    } else if (g_pass.arm == 0 && !g_pass.stopped) {
        c.compared++;
    }
    c.n_c = log_end();
    pass_compare();
    if (c.passes % 4096 == 0) pass_report_line();
    load(si, c.chip_i.get(), c.ram_i.get());
    return static_cast<int>(sum);
}

} // namespace drv

void snd_drv_stats(SndDrvStats* st)
{
    using namespace drv;
    const Check& c = s_chk;
    st->mode = static_cast<u32>(mode());
    st->fiq_checked = c.checked;
    st->fiq_wrong = c.wrong;
    st->passes = c.passes;
    st->compared = c.compared;
    st->handed = c.handed;
    st->pass_wrong = c.pass_wrong;
    st->m3_passes = g_m3[M3_PASSES];
    st->m3_idle = g_m3[M3_IDLE];
    st->m3_arm = g_m3[M3_ARM];
    st->m3_capped = g_m3[M3_CAPPED];
    st->m3_repeats = g_m3[M3_REPEATS];
    st->m3_watched = g_m3[M3_WATCHED];
    st->m3_kept = g_m3[M3_KEPT];
    st->m3_calls = g_m3[M3_CALLS];
}
