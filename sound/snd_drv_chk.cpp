// The native driver's protections: the code-identity guard (the native driver runs only
// while the replaced parts of the loaded driver are the ones it mirrors) and the check modes,
// which run a timer interrupt or a main-loop pass twice from the same state, interpreted
// and native, compare what both leave behind (CPU registers, every chip write, the chip's
// state, sound RAM) and keep the interpreter's outcome. Mode 2 checks the handler as mode 1
// ends it (its exit code interpreted), mode 4 the handler and the passes as mode 3 runs them
// (the handler returning directly).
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
constexpr int LOG_MAX = 2048, REPORTS = 20;
constexpr u64 FNV_BASIS = 0xCBF29CE484222325ull, FNV_PRIME = 0x100000001B3ull;

struct Write {
    u32 reg, value, mask;
};

// The chip writes of one run: the first LOG_MAX as they were, to tell where two runs part,
// and a hash over all of them, so that a difference is seen however long the run.
struct WriteLog {
    Write w[LOG_MAX];
    u32 n;
    u64 hash;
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
    std::unique_ptr<AicaState, FreeDelete> chip0, chip_i, chip_c;
    WriteLog log_i, log_c;
    WriteLog* log_now;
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
    WriteLog& l = *s_chk.log_now;
    const Write w{reg, value & mask, mask};
    if (l.n < LOG_MAX) l.w[l.n] = w;
    l.n++;
    for (u32 x : {w.reg, w.value, w.mask}) l.hash = (l.hash ^ x) * FNV_PRIME;
}

void log_into(WriteLog* to)
{
    to->n = 0;
    to->hash = FNV_BASIS;
    s_chk.log_now = to;
    aica_write_log = logged;
}

void log_end()
{
    aica_write_log = nullptr;
}

bool same(const Write& a, const Write& b)
{
    return a.reg == b.reg && a.value == b.value && a.mask == b.mask;
}

// The first entry at which the two runs' writes differ, among those both kept; -1 when none.
int entry_difference()
{
    const WriteLog &a = s_chk.log_i, &b = s_chk.log_c;
    u32 n = a.n < b.n ? a.n : b.n;
    if (n > LOG_MAX) n = LOG_MAX;
    for (u32 k = 0; k < n; k++)
        if (!same(a.w[k], b.w[k])) return static_cast<int>(k);
    return -1;
}

// Where the chip's state after the native run first differs from the interpreter's (both
// reached through the same writes unless a read with an effect, such as the channel monitor's,
// was made differently): what, where and the two values; false when nowhere.
struct ChipDiff {
    const char* what;
    u32 at, interp, native;
};

bool chip_difference(ChipDiff* d)
{
    const AicaState* a = s_chk.chip_i.get();
    AicaState* b = s_chk.chip_c.get();
    aica_state_save(b);
    for (u32 r = 0; r < sizeof a->reg; r += 2) {
        u16 x, y;
        memcpy(&x, a->reg + r, 2);
        memcpy(&y, b->reg + r, 2);
        if (x != y) {
            *d = {"chip register", r, x, y};
            return true;
        }
    }
    for (u32 i = 0; i < 64; i++) {
        if (memcmp(&a->ch[i], &b->ch[i], sizeof a->ch[i]) != 0 || a->ch_on[i] != b->ch_on[i] ||
            a->par_ok[i] != b->par_ok[i]) {
            *d = {"chip channel state", i, 0, 0};
            return true;
        }
    }
    const s32 ai[] = {a->scipd, a->mcipd, a->intreq, a->dsp_dirty, a->cpu_reset, a->cpu_debt};
    const s32 bi[] = {b->scipd, b->mcipd, b->intreq, b->dsp_dirty, b->cpu_reset, b->cpu_debt};
    for (u32 i = 0; i < 6; i++) {
        if (ai[i] != bi[i]) {
            *d = {"chip interrupt and run state", i, static_cast<u32>(ai[i]),
                  static_cast<u32>(bi[i])};
            return true;
        }
    }
    for (u32 i = 0; i < 3; i++) {
        if (a->timer_count[i] != b->timer_count[i] || a->timer_sub[i] != b->timer_sub[i] ||
            a->timer_load[i] != b->timer_load[i]) {
            *d = {"chip timer", i, static_cast<u32>(a->timer_count[i]),
                  static_cast<u32>(b->timer_count[i])};
            return true;
        }
    }
    return false;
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
    if (c.log_i.n != c.log_c.n) {
        fiq_report("register writes, count", 0, c.log_i.n, c.log_c.n);
        return false;
    }
    if (int k = entry_difference(); k >= 0) {
        const Write &a = c.log_i.w[k], &b = c.log_c.w[k];
        fiq_report("register write at", a.reg, a.value, b.value);
        return false;
    }
    if (c.log_i.hash != c.log_c.hash) {
        fiq_report("register writes past", LOG_MAX, c.log_i.n, c.log_c.n);
        return false;
    }
    ChipDiff d;
    if (chip_difference(&d)) {
        fiq_report(d.what, d.at, d.interp, d.native);
        return false;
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
    const u32 n_i = c.log_i.n, n_c = c.log_c.n;
    // The first write that differs; past the kept entries only the hash tells.
    int i = entry_difference();
    if (i < 0 && n_i != n_c) i = static_cast<int>(n_i < n_c ? n_i : n_c);
    if (i < 0 && c.log_i.hash != c.log_c.hash) i = LOG_MAX;
    if (i >= 0) {
        c.pass_wrong++;
        if (c.pass_wrong <= REPORTS) {
            u32 k = static_cast<u32>(i);
            if (k < LOG_MAX && k < n_i && k < n_c)
                host_log("sound driver check: pass %lu wrong: register write %d, %04lx=%04lx "
                         "against %04lx=%04lx",
                         static_cast<unsigned long>(c.passes), i,
                         static_cast<unsigned long>(c.log_i.w[k].reg),
                         static_cast<unsigned long>(c.log_i.w[k].value),
                         static_cast<unsigned long>(c.log_c.w[k].reg),
                         static_cast<unsigned long>(c.log_c.w[k].value));
            else if (n_i != n_c)
                host_log("sound driver check: pass %lu wrong: %d register writes against %d",
                         static_cast<unsigned long>(c.passes), static_cast<int>(n_i),
                         static_cast<int>(n_c));
            else
                host_log("sound driver check: pass %lu wrong: register writes past %d differ",
                         static_cast<unsigned long>(c.passes), LOG_MAX);
        }
        return false;
    }
    ChipDiff d;
    if (chip_difference(&d)) {
        c.pass_wrong++;
        if (c.pass_wrong <= REPORTS)
            host_log("sound driver check: pass %lu wrong: %s %04lx, %lx against %lx",
                     static_cast<unsigned long>(c.passes), d.what, static_cast<unsigned long>(d.at),
                     static_cast<unsigned long>(d.interp), static_cast<unsigned long>(d.native));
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
    if (!c.chip_c) c.chip_c.reset(aica_state_new());
    return c.ram_size && c.chip0 && c.chip_i && c.chip_c;
}

void check_free()
{
    Check& c = s_chk;
    c.ram0.reset();
    c.ram_i.reset();
    c.chip0.reset();
    c.chip_i.reset();
    c.chip_c.reset();
    c = Check{};
}

int fiq_checked()
{
    Check& c = s_chk;
    // The native run ends the interrupt as the mode checked would: mode 4 as mode 3 does.
    const bool direct = mode() == 4;
    if (!check_ready()) return fiq_run(direct);
    Saved s0, si;
    save(s0, c.chip0.get(), c.ram0.get());
    log_into(&c.log_i);
    int ci = arm7_run_fiq(1024);
    log_end();
    save(si, c.chip_i.get(), c.ram_i.get());
    load(s0, c.chip0.get(), c.ram0.get());
    log_into(&c.log_c);
    int cn = fiq_run(direct);
    log_end();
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
    log_into(&c.log_i);
    s64 sum = interpret_to_idle(true);
    log_end();
    save(si, c.chip_i.get(), c.ram_i.get());
    c.passes++;
    load(s0, c.chip0.get(), c.ram0.get());
    log_into(&c.log_c);
    c_pass();
    if (g_pass.handed) {
        c.handed++;
        interpret_to_idle(false);
    } else if (g_pass.arm == 0 && !g_pass.stopped) {
        c.compared++;
    }
    log_end();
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
