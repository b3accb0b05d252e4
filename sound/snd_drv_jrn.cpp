// The native driver's ways back to the interpreter: the journal (a routine that meets a
// case it does not implement gives up, its RAM writes are undone and its chip writes were
// never made), the hand-off at the pass's fixed points, the call of a driver routine on the
// interpreter, and the channel watch with its shortcut for long idle stretches.
#include "platform/log.h"
#include "sound/arm7.h"
#include "sound/arm7_int.h"
#include "sound/snd_drv_int.h"

#include <type_traits>

namespace drv {

namespace {

struct Old {
    u32 offset;
    u8 value;
};
struct Held {
    u32 reg;
    u32 value;
    u32 size;
};

struct Journal {
    int noting;
    int failed;
    int old_n;
    int held_n;
    Old old[2048];
    Held held[256];
};
Journal s_jrn;

// The watch's shortcut: the kept round of watch states that repeat.
constexpr int KEPT_MAX = 256;
struct WatchStep {
    u8 kind, slot, stream;
    u8 pre;  // the monitored channel before the step
    u8 made; // the step selected a channel
    u8 sel;  // the channel selected (or still monitored) after it
};
struct Watch {
    int in_watch;
    u32 ram;     // writes outside the watch to bytes it reads
    u32 own;     // monitor selects of the watch made outside the journal
    u32 changes; // watch steps that changed something
    int chosen;
    u32 chose;
    u32 selects; // selections made
    u32 round;
    u32 seen[1536];
    u16 seen_at[1536];
    WatchStep steps[KEPT_MAX + 1];
    int kept_n;
    WatchStep kept[KEPT_MAX];
    u32 kept_ram, kept_gen, kept_changes;
    u64 kept_cycles;
    u32 missing;
    u32 missing_at[64], missing_n[64];
    int arm_failed_logged;
};
Watch s_w;

// RAM writes the watch must hear of: its stream areas, threshold, state and slot bytes.
void count_watch_byte(u32 o)
{
    if (s_w.in_watch || o > 0xD7FF) return;
    if ((o >= 0x100 && o <= 0x3FF) || o == V_WATCH_LEVEL ||
        (o >= V_WATCH_KIND && o <= V_WATCH_STREAM)) {
        s_w.ram++;
        return;
    }
    if (o >= SLOTS && o < SLOTS + 64 * 64) {
        u32 k = (o - SLOTS) & 63;
        if (k == 0 || k == 19) s_w.ram++;
    }
}

void count_watch_word(u32 o)
{
    if (s_w.in_watch || o > 0xD7FF) return;
    u32 e = o + 3;
    auto touches = [&](u32 lo, u32 hi) { return o <= hi && e >= lo; };
    if (touches(0x100, 0x3FF) || touches(V_WATCH_LEVEL, V_WATCH_LEVEL) ||
        touches(V_WATCH_KIND, V_WATCH_STREAM) || (o < SLOTS && e >= SLOTS)) {
        s_w.ram++;
        return;
    }
    if (o >= SLOTS && o < SLOTS + 64 * 64) {
        u32 k = (o - SLOTS) & 63;
        if (k == 0 || (k >= 16 && k <= 19) || k >= 61) s_w.ram++;
    }
}

void store8(u32 o, u8 v)
{
    aica_ram[o] = v;
    code_track_write(o);
}

} // namespace

static_assert(std::is_trivially_destructible_v<Journal> && std::is_trivially_destructible_v<Watch>);

// ---- the journal -------------------------------------------------------------------------

bool noting()
{
    return s_jrn.noting != 0;
}

bool gave_up()
{
    return s_jrn.failed != 0;
}

void give_up()
{
    if (s_jrn.noting) s_jrn.failed = 1;
}

void wr8(u32 a, u32 v)
{
    if (s_jrn.failed) return;
    u32 o = a & aica_ram_mask;
    if (s_jrn.noting) {
        if (s_jrn.old_n >= 2048) {
            give_up();
            return;
        }
        s_jrn.old[s_jrn.old_n++] = {o, aica_ram[o]};
    }
    count_watch_byte(o);
    store8(o, static_cast<u8>(v));
}

void wr32(u32 a, u32 v)
{
    if (s_jrn.failed) return;
    u32 o = a & aica_ram_mask & ~3u;
    if (s_jrn.noting) {
        if (s_jrn.old_n + 4 > 2048) {
            give_up();
            return;
        }
        for (u32 i = 0; i < 4; i++) s_jrn.old[s_jrn.old_n++] = {o + i, aica_ram[o + i]};
    }
    count_watch_word(o);
    memcpy(aica_ram + o, &v, 4);
    code_track_write(o);
}

namespace {
void chip_put(u32 reg, u32 v, u32 size)
{
    if (s_jrn.failed) return;
    if (!s_jrn.noting) {
        if (size == 4)
            aica_arm_write32((0x800000 + reg) & ~3u, v);
        else
            aica_arm_write8(0x800000 + reg, v & 0xFF);
        return;
    }
    if (s_jrn.held_n >= 256) {
        give_up();
        return;
    }
    s_jrn.held[s_jrn.held_n++] = {size == 4 ? reg & ~3u : reg, size == 4 ? v : v & 0xFF, size};
}

// A chip value just read, as the chip would give it after the held writes: each held byte
// that lies in the read bytes replaces the read byte (only the low half of each 4-byte
// register slot exists); a channel's key-execute bit always reads 0.
u32 merged(u32 reg, u32 value, u32 width)
{
    for (int i = 0; i < s_jrn.held_n; i++) {
        const Held& h = s_jrn.held[i];
        for (u32 k = 0; k < h.size; k++) {
            u32 b = h.reg + k;
            if (b < reg || b >= reg + width || (b & 2)) continue;
            u32 sh = 8 * (b - reg);
            value = (value & ~(0xFFu << sh)) | (((h.value >> (8 * k)) & 0xFF) << sh);
        }
    }
    for (u32 b = reg; b < reg + width; b++)
        if (b < 0x2000 && (b & 0x7F) == 1) value &= ~(0x80u << (8 * (b - reg)));
    return value;
}
} // namespace

void chip_wr8(u32 reg, u32 v)
{
    chip_put(reg, v, 1);
}

void chip_wr32(u32 reg, u32 v)
{
    chip_put(reg, v, 4);
}

u32 chip_rd8(u32 reg)
{
    u32 v = aica_arm_read8(0x800000 + reg) & 0xFF;
    return s_jrn.held_n ? merged(reg, v, 1) : v;
}

u32 chip_rd32(u32 reg)
{
    reg &= ~3u;
    u32 v = aica_arm_read32(0x800000 + reg);
    return s_jrn.held_n ? merged(reg, v, 4) : v;
}

int journaled(int (*fn)(u32), u32 arg)
{
    Journal& j = s_jrn;
    j.noting = 1;
    j.failed = 0;
    j.old_n = 0;
    j.held_n = 0;
    int r = fn(arg);
    j.noting = 0;
    if (j.failed) {
        for (int i = j.old_n - 1; i >= 0; i--) store8(j.old[i].offset, j.old[i].value);
        j.old_n = 0;
        j.held_n = 0;
        j.failed = 0;
        return -1;
    }
    int n = j.held_n;
    j.held_n = 0;
    for (int i = 0; i < n; i++) {
        const Held& h = j.held[i];
        if (h.size == 4)
            aica_arm_write32(0x800000 + h.reg, h.value);
        else
            aica_arm_write8(0x800000 + h.reg, h.value);
    }
    j.old_n = 0;
    return r;
}

void journal_reset()
{
    s_jrn.noting = s_jrn.failed = s_jrn.old_n = s_jrn.held_n = 0;
    s_w = Watch{};
}

// ---- hand-off and ARM calls ----------------------------------------------------------------

void note_missing(u32 address)
{
    for (int i = 0; i < 64; i++) {
        if (s_w.missing_n[i] && s_w.missing_at[i] != address) continue;
        s_w.missing_at[i] = address;
        s_w.missing_n[i]++;
        return;
    }
}

const u32* missing_table(const u32** counts)
{
    *counts = s_w.missing_n;
    return s_w.missing_at;
}

void hand_off(u32 address)
{
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[12] = WORK;
    r.r[13] = g_pass.sp;
    r.r[15] = address;
    arm7_set_regs(&r);
    s_w.missing = address;
    note_missing(address);
    g_pass.arm = 2;
    g_pass.handed = 1;
}

bool arm_call(u32 address, u32 stop, u32 stack, u32 r0)
{
    Arm7Regs r;
    arm7_get_regs(&r);
    r.r[15] = address;
    r.r[12] = WORK;
    r.r[0] = r0;
    r.r[13] = stack - 4;
    arm7_set_regs(&r);
    u32 o = (stack - 4) & aica_ram_mask & ~3u;
    memcpy(aica_ram + o, &stop, 4);
    code_track_write(o);
    u64 ran = 0;
    while (arm7_pc() != stop && ran <= 0xFFFFF) ran += static_cast<u64>(arm7_run(1));
    g_m3[M3_ARM] += static_cast<u32>(ran);
    s_w.missing = address;
    note_missing(address);
    g_pass.arm = 1;
    if (arm7_pc() != stop) {
        // The routine is half done: the interpreter goes on from where it stopped, alone.
        if (!s_w.arm_failed_logged)
            host_log("sound driver: the driver routine at %X did not reach %X in %u cycles; "
                     "the native driver is off",
                     address, stop, 0xFFFFFu);
        s_w.arm_failed_logged = 1;
        mode_off();
        g_pass.stopped = 1;
        return false;
    }
    arm7_get_regs(&r);
    r.r[15] = IDLE;
    r.r[13] = g_pass.sp;
    arm7_set_regs(&r);
    return true;
}

// ---- the channel watch ---------------------------------------------------------------------

void watch_choose(u32 slot)
{
    s_w.chose = slot;
    s_w.chosen = 1;
    s_w.selects++;
    chip_wr8(0x280D, slot);
    if (!s_jrn.noting) s_w.own++;
}

namespace {

// Selects the channel of a found slot or stream and stores the kind.
void watch_select(u32 kind, u32 slot)
{
    watch_choose(slot);
    wr8(V_WATCH_KIND, kind);
}

// Step 3: on to the next playing stream and the next active slot.
void watch_next()
{
    u32 k = m8(V_WATCH_STREAM) & 7, next = 0;
    for (u32 n = k + 1; n < 8; n++) {
        u32 a = STREAM_AREAS + 96 * n;
        if (m8(a) & 0x80) {
            next = m8(a + 24);
            break;
        }
    }
    wr8(V_WATCH_STREAM, next);
    for (u32 s = m8(V_WATCH_SLOT); s < 64; s++) {
        if (m8(SLOTS + 64 * s) & 0x80) {
            wr8(V_WATCH_SLOT, s);
            watch_select(2, s);
            return;
        }
    }
    wr8(V_WATCH_SLOT, 0);
    wr8(V_WATCH_KIND, 0);
}

bool envelope_ends(u32 slot)
{
    u32 e = chip_rd32(0x2810);
    if ((e & 0x6000) && m8(V_WATCH_LEVEL) * 16u < (e & 0x1FFF)) {
        channel_end(slot);
        return true;
    }
    return false;
}

} // namespace

void channels_watch()
{
    s_w.in_watch = 1;
    bool changed = false;
    u32 kind = m8(V_WATCH_KIND);
    if (kind == 2) {
        u32 s = m8(V_WATCH_SLOT) & 63, r = SLOTS + 64 * s, c = s * 128;
        u32 w0 = chip_rd32(c);
        if (w0 & 0x200) {
            if ((m8(r) & 8) && m8(r + 19) != 1) {
                u32 pos = chip_rd32(0x2814);
                if (pos != 0) {
                    if (pos >= chip_rd32(c + 8)) {
                        chip_wr8(c + 1, (chip_rd8(c + 1) & 7) | 0x80);
                        wr8(r + 19, 1);
                        changed = true;
                    }
                } else {
                    changed = envelope_ends(s);
                }
            } else {
                changed = envelope_ends(s);
            }
        } else if ((chip_rd32(0x2814) & 0xFFFF) == 0 && (chip_rd32(0x2810) & 0x6000)) {
            channel_end(s);
            changed = true;
        }
        wr8(V_WATCH_SLOT, (s + 1) & 63);
        kind = 0;
    }
    if (kind == 1) {
        u32 a = STREAM_AREAS + 96 * (m8(V_WATCH_STREAM) & 7);
        u32 pos = chip_rd32(0x2814) & 0xFFFF;
        if (pos != m32(a + 20)) changed = true;
        wr32(a + 20, pos);
        watch_next();
    } else {
        u32 a = STREAM_AREAS + 96 * (m8(V_WATCH_STREAM) & 7);
        if (m8(a) & 0x80)
            watch_select(1, m8(a + 2));
        else
            watch_next();
    }
    if (changed) s_w.changes++;
    s_w.in_watch = 0;
}

namespace {

u32 watch_key(const WatchStep& st)
{
    return st.slot * 8u + st.kind * 512u + st.stream;
}

void watch_set(const WatchStep& st)
{
    s_w.in_watch = 1;
    wr8(V_WATCH_KIND, st.kind);
    wr8(V_WATCH_SLOT, st.slot);
    wr8(V_WATCH_STREAM, st.stream);
    s_w.in_watch = 0;
}

// Of the n steps of a round of count steps that end before step `at`, the latest that
// selected a channel, or -1.
int latest_before(const WatchStep* steps, int count, int at, int n)
{
    for (int k = 1; k <= n && k <= count; k++) {
        int i = ((at - k) % count + count) % count;
        if (steps[i].made) return i;
    }
    return -1;
}

bool stamps_hold()
{
    return s_w.kept_n > 0 && s_w.kept_ram == s_w.ram && s_w.kept_gen == aica_watch_gen - s_w.own &&
           s_w.kept_changes == s_w.changes && s_w.kept_cycles == arm7_cycles();
}

void keep_stamps()
{
    s_w.kept_ram = s_w.ram;
    s_w.kept_gen = aica_watch_gen - s_w.own;
    s_w.kept_changes = s_w.changes;
    s_w.kept_cycles = arm7_cycles();
}

WatchStep now_step()
{
    WatchStep st{};
    st.kind = static_cast<u8>(m8(V_WATCH_KIND));
    st.slot = static_cast<u8>(m8(V_WATCH_SLOT));
    st.stream = static_cast<u8>(m8(V_WATCH_STREAM));
    st.pre = static_cast<u8>(s_w.chose);
    return st;
}

bool same_state(const WatchStep& a, const WatchStep& b)
{
    return a.kind == b.kind && a.slot == b.slot && a.stream == b.stream && a.pre == b.pre;
}

// Moves the watch to where the rest of the steps would have left it: the state of step `to`
// of a round, and the latest selection among the skipped steps.
void skip_to(const WatchStep* round, int count, int to, int skipped)
{
    watch_set(round[to]);
    int sel = latest_before(round, count, to, skipped);
    if (sel >= 0) watch_choose(round[sel].sel);
}

} // namespace

void watch_steps(int n)
{
    g_m3[M3_WATCHED] += static_cast<u32>(n);
    if (n <= 0) return;
    if (!watch_fast() || n > 256 || aica_tracing()) {
        for (int i = 0; i < n; i++) channels_watch();
        return;
    }
    const WatchStep now = now_step();
    if (watch_memo() && stamps_hold()) {
        for (int i = 0; i < s_w.kept_n; i++) {
            if (!same_state(s_w.kept[i], now)) continue;
            skip_to(s_w.kept, s_w.kept_n, (i + n) % s_w.kept_n, n);
            keep_stamps();
            g_m3[M3_KEPT] += static_cast<u32>(n);
            return;
        }
    }
    // A step's outcome depends only on the watch state once one step has selected the
    // monitored channel, so a state seen again in a round without changes repeats.
    s_w.round++;
    u32 changes = s_w.changes;
    for (int i = 0; i < n; i++) {
        WatchStep st = now_step();
        if (i > 0 && st.kind <= 2 && st.slot < 64 && st.stream <= 7) {
            u32 key = watch_key(st);
            if (s_w.seen[key] == s_w.round) {
                int j = s_w.seen_at[key], len = i - j;
                g_m3[M3_REPEATS] += static_cast<u32>(n - i);
                skip_to(s_w.steps + j, len, (n - i) % len, n - i);
                if (watch_memo()) {
                    memcpy(s_w.kept, s_w.steps + j, sizeof(WatchStep) * static_cast<size_t>(len));
                    s_w.kept_n = len;
                    keep_stamps();
                }
                return;
            }
            s_w.seen[key] = s_w.round;
            s_w.seen_at[key] = static_cast<u16>(i);
        }
        u32 selects = s_w.selects;
        channels_watch();
        st.made = s_w.selects != selects;
        st.sel = static_cast<u8>(s_w.chose);
        s_w.steps[i] = st;
        if (s_w.changes != changes) {
            changes = s_w.changes;
            s_w.round++;
        }
    }
}

void watch_reset()
{
    s_w = Watch{};
}

} // namespace drv
