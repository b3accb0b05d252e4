// The sound CPU: ARM state of an ARMv4 core with its banked modes, this system's cycle
// table, the memory map with write tracking over the program area, a decode cache in two
// layouts and the budgeted run loop.
#include "sound/arm7.h"

#include "sound/aica.h"
#include "sound/arm7_int.h"

#include <cstring>
#include <utility>

Arm7State g_arm;

namespace {

constexpr u8 BANK_OF_MODE[32] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0x00..0x0F
    0, 1, 2, 3, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 0, // 0x10..0x1F
};

} // namespace

int arm7_bank(u32 cpsr)
{
    return BANK_OF_MODE[cpsr & 0x1F];
}

void set_cpsr(u32 value)
{
    Arm7State& s = g_arm;
    int ob = BANK_OF_MODE[s.cpsr & 0x1F];
    int nb = BANK_OF_MODE[value & 0x1F];
    if (ob != nb) {
        s.bank_r13[ob] = s.r[13];
        s.bank_r14[ob] = s.r[14];
        s.bank_spsr[ob] = s.spsr;
        if ((ob == 1) != (nb == 1)) {
            memcpy(s.bank_r8[ob == 1], &s.r[8], 5 * 4);
            memcpy(&s.r[8], s.bank_r8[nb == 1], 5 * 4);
        }
        s.r[13] = s.bank_r13[nb];
        s.r[14] = s.bank_r14[nb];
        s.spsr = s.bank_spsr[nb];
    }
    if (s.fiq_run && (value & 0x1F) != 0x11) {
        s.run_left = 0;
        s.event = 1;
    }
    if (s.fiq_line && !(value & F_BIT)) s.event = 1;
    s.cpsr = value;
}

void code_invalidate_word(u32 word)
{
    Arm7State& s = g_arm;
    s.dec_live[word >> 5] &= ~(1u << (word & 31));
    s.code_gen++;
    s.dec[word].handler = 0;
    s.dec8[word].handler = 0;
}

// ---- memory ----------------------------------------------------------------------------

u32 rd32(u32 a)
{
    if (a < 0x800000) {
        u32 v;
        memcpy(&v, aica_ram + (a & aica_ram_mask & ~3u), 4);
        return v;
    }
    return aica_arm_read32(a & ~3u);
}

u32 rd16(u32 a)
{
    if (a < 0x800000) {
        u16 v;
        memcpy(&v, aica_ram + (a & aica_ram_mask & ~1u), 2);
        return v;
    }
    return aica_arm_read16(a & ~1u) & 0xFFFF;
}

u32 rd8(u32 a)
{
    if (a < 0x800000) return aica_ram[a & aica_ram_mask];
    return aica_arm_read8(a) & 0xFF;
}

void wr32(u32 a, u32 v)
{
    if (a < 0x800000) {
        u32 o = a & aica_ram_mask & ~3u;
        memcpy(aica_ram + o, &v, 4);
        code_track_write(o);
        return;
    }
    aica_arm_write32(a & ~3u, v);
}

void wr16(u32 a, u32 v)
{
    if (a < 0x800000) {
        u32 o = a & aica_ram_mask & ~1u;
        u16 h = static_cast<u16>(v);
        memcpy(aica_ram + o, &h, 2);
        code_track_write(o);
        return;
    }
    aica_arm_write16(a & ~1u, v & 0xFFFF);
}

void wr8(u32 a, u32 v)
{
    if (a < 0x800000) {
        u32 o = a & aica_ram_mask;
        aica_ram[o] = static_cast<u8>(v);
        code_track_write(o);
        return;
    }
    aica_arm_write8(a, v & 0xFF);
}

// ---- exceptions and status transfers -----------------------------------------------------

void exception(u32 mode, u32 vector, u32 ret)
{
    Arm7State& s = g_arm;
    u32 old = s.cpsr;
    set_cpsr((old & ~0x1Fu) | mode | I_BIT);
    s.spsr = old;
    s.r[14] = ret;
    s.r[15] = vector;
}

void psr_transfer(u32 insn)
{
    Arm7State& s = g_arm;
    if (!(insn & (1u << 21))) {
        u32 v = (insn & (1u << 22)) ? s.spsr : s.cpsr;
        u32 rd = (insn >> 12) & 15;
        s.r[rd] = rd == 15 ? v & ~3u : v;
        return;
    }
    u32 src;
    if (insn & (1u << 25)) {
        u32 rot = ((insn >> 8) & 15) * 2;
        src = ror32(insn & 0xFF, rot);
    } else {
        src = s.r[insn & 15];
    }
    u32 mask = 0;
    if (insn & (1u << 19)) mask |= 0xFF000000;
    if (insn & (1u << 16)) mask |= 0x000000FF;
    if (insn & (1u << 22)) {
        if (BANK_OF_MODE[s.cpsr & 0x1F] != 0) s.spsr = (s.spsr & ~mask) | (src & mask);
        return;
    }
    if ((s.cpsr & 0x1F) == 0x10) mask &= 0xFF000000;
    set_cpsr(((s.cpsr & ~mask) | (src & mask)) | 0x10);
}

// ---- the shifter and data processing ---------------------------------------------------

// The second operand of a register-form instruction; carry out in *c (0 or 1).
u32 shift_reg(u32 insn, u32* c)
{
    const Arm7State& s = g_arm;
    u32 cin = (s.cpsr >> 29) & 1;
    u32 type = (insn >> 5) & 3;
    if (!(insn & 0x10)) {
        u32 rm = s.r[insn & 15];
        u32 n = (insn >> 7) & 31;
        switch (type) {
        case 0:
            if (n == 0) {
                *c = cin;
                return rm;
            }
            *c = (rm >> (32 - n)) & 1;
            return rm << n;
        case 1:
            if (n == 0) {
                *c = rm >> 31;
                return 0;
            }
            *c = (rm >> (n - 1)) & 1;
            return rm >> n;
        case 2:
            if (n == 0) {
                *c = rm >> 31;
                return static_cast<u32>(static_cast<s32>(rm) >> 31);
            }
            *c = (rm >> (n - 1)) & 1;
            return static_cast<u32>(static_cast<s32>(rm) >> n);
        default:
            if (n == 0) {
                *c = rm & 1;
                return (cin << 31) | (rm >> 1);
            }
            *c = (rm >> (n - 1)) & 1;
            return ror32(rm, n);
        }
    }
    // Register-specified amount: r15 reads one word further on.
    u32 m = insn & 15;
    u32 rm = m == 15 ? s.r[15] + 4 : s.r[m];
    u32 n = s.r[(insn >> 8) & 15] & 0xFF;
    if (n == 0) {
        *c = cin;
        return rm;
    }
    switch (type) {
    case 0:
        if (n < 32) {
            *c = (rm >> (32 - n)) & 1;
            return rm << n;
        }
        *c = n == 32 ? rm & 1 : 0;
        return 0;
    case 1:
        if (n < 32) {
            *c = (rm >> (n - 1)) & 1;
            return rm >> n;
        }
        *c = n == 32 ? rm >> 31 : 0;
        return 0;
    case 2:
        if (n < 32) {
            *c = (rm >> (n - 1)) & 1;
            return static_cast<u32>(static_cast<s32>(rm) >> n);
        }
        *c = rm >> 31;
        return static_cast<u32>(static_cast<s32>(rm) >> 31);
    default:
        if ((n & 31) == 0) {
            *c = rm >> 31;
            return rm;
        }
        n &= 31;
        *c = (rm >> (n - 1)) & 1;
        return ror32(rm, n);
    }
}

u32 shifter(u32 insn, u32* c)
{
    if (insn & (1u << 25)) {
        u32 rot = ((insn >> 8) & 15) * 2;
        u32 v = ror32(insn & 0xFF, rot);
        *c = rot ? v >> 31 : (g_arm.cpsr >> 29) & 1;
        return v;
    }
    return shift_reg(insn, c);
}

// Data processing; returns the cycles, *wrote set when r15 was written.
static ARM7_INLINE int data_proc(u32 insn, int* wrote)
{
    Arm7State& s = g_arm;
    u32 c;
    u32 b = shifter(insn, &c);
    u32 opc = (insn >> 21) & 15;
    u32 nr = (insn >> 16) & 15;
    u32 a = s.r[nr];
    if (nr == 15 && (insn & 0x02000010) == 0x10) a += 4;
    u32 cin = (s.cpsr >> 29) & 1;
    u32 res = 0;
    u32 v = (s.cpsr >> 28) & 1;
    switch (opc) {
    case 0x0:
        res = a & b;

        break;
    case 0x1:
        res = a ^ b;

        break;
    case 0x2:
        res = a - b;
        c = a >= b;
        v = ((a ^ b) & (a ^ res)) >> 31;
        break;
    case 0x3:
        res = b - a;
        c = b >= a;
        v = ((b ^ a) & (b ^ res)) >> 31;
        break;
    case 0x4:
        res = a + b;
        c = res < a;
        v = (~(a ^ b) & (a ^ res)) >> 31;
        break;
    case 0x5: {
        u64 w = static_cast<u64>(a) + b + cin;
        res = static_cast<u32>(w);
        c = static_cast<u32>(w >> 32);
        v = (~(a ^ b) & (a ^ res)) >> 31;
        break;
    }
    case 0x6: {
        u64 w = static_cast<u64>(a) - b - (1 - cin);
        res = static_cast<u32>(w);
        c = static_cast<u64>(a) >= static_cast<u64>(b) + (1 - cin);
        v = ((a ^ b) & (a ^ res)) >> 31;
        break;
    }
    case 0x7: {
        u64 w = static_cast<u64>(b) - a - (1 - cin);
        res = static_cast<u32>(w);
        c = static_cast<u64>(b) >= static_cast<u64>(a) + (1 - cin);
        v = ((b ^ a) & (b ^ res)) >> 31;
        break;
    }
    case 0x8:
        res = a & b;

        break;
    case 0x9:
        res = a ^ b;

        break;
    case 0xA:
        res = a - b;
        c = a >= b;
        v = ((a ^ b) & (a ^ res)) >> 31;
        break;
    case 0xB:
        res = a + b;
        c = res < a;
        v = (~(a ^ b) & (a ^ res)) >> 31;
        break;
    case 0xC:
        res = a | b;

        break;
    case 0xD:
        res = b;

        break;
    case 0xE:
        res = a & ~b;

        break;
    default:
        res = ~b;

        break;
    }
    u32 rd = (insn >> 12) & 15;
    bool sbit = insn & (1u << 20);
    if (sbit) {
        u32 f = (res & 0x80000000) | (res == 0 ? Z_FLAG : 0) | (c << 29) | (v << 28);
        s.cpsr = (s.cpsr & 0x0FFFFFFF) | f;
    }
    if (opc >= 0x8 && opc <= 0xB) {
        if (sbit && rd == 15 && arm7_bank(s.cpsr) != 0) set_cpsr(s.spsr);
        return 1;
    }
    if (rd == 15) {
        if (sbit && arm7_bank(s.cpsr) != 0) set_cpsr(s.spsr);
        s.r[15] = res & ~3u;
        *wrote = 1;
        return 3;
    }
    s.r[rd] = res;
    return 1;
}

int multiply(u32 insn)
{
    Arm7State& s = g_arm;
    u32 rm = s.r[insn & 15];
    u32 rs = s.r[(insn >> 8) & 15];
    u32 rdlo = (insn >> 12) & 15;
    u32 rdhi = (insn >> 16) & 15;
    bool sbit = insn & (1u << 20);
    if (!(insn & (1u << 23))) {
        u32 res = rm * rs;
        if (insn & (1u << 21)) res += s.r[rdlo];
        s.r[rdhi] = rdhi == 15 ? res & ~3u : res;
        if (sbit) s.cpsr = (s.cpsr & 0x3FFFFFFF) | (res & 0x80000000) | (res ? 0 : Z_FLAG);
        return 3;
    }
    u64 res;
    if (insn & (1u << 22))
        res = static_cast<u64>(static_cast<s64>(static_cast<s32>(rm)) *
                               static_cast<s64>(static_cast<s32>(rs)));
    else
        res = static_cast<u64>(rm) * rs;
    if (insn & (1u << 21)) res += (static_cast<u64>(s.r[rdhi]) << 32) | s.r[rdlo];
    s.r[rdlo] = static_cast<u32>(res);
    s.r[rdhi] = static_cast<u32>(res >> 32);
    if (sbit)
        s.cpsr =
            (s.cpsr & 0x3FFFFFFF) | (static_cast<u32>(res >> 32) & 0x80000000) | (res ? 0 : Z_FLAG);
    return 4;
}

static int swap(u32 insn)
{
    Arm7State& s = g_arm;
    u32 a = s.r[(insn >> 16) & 15];
    u32 m = s.r[insn & 15];
    u32 v;
    if (insn & (1u << 22)) {
        v = rd8(a);
        wr8(a, m);
    } else {
        v = ror32(rd32(a), (a & 3) * 8);
        wr32(a, m);
    }
    s.r[(insn >> 12) & 15] = v;
    return 4;
}

int half_transfer(u32 insn, int* wrote)
{
    Arm7State& s = g_arm;
    u32 nr = (insn >> 16) & 15;
    u32 dr = (insn >> 12) & 15;
    u32 off = (insn & (1u << 22)) ? ((insn >> 4) & 0xF0) | (insn & 15) : s.r[insn & 15];
    u32 base = s.r[nr];
    bool up = insn & (1u << 23);
    u32 moved = up ? base + off : base - off;
    bool pre = insn & (1u << 24);
    u32 addr = pre ? moved : base;
    bool wb = !pre || (insn & (1u << 21));
    if (insn & (1u << 20)) {
        u32 sh = (insn >> 5) & 3;
        u32 v;
        if (sh == 1)
            v = rd16(addr);
        else if (sh == 2)
            v = static_cast<u32>(static_cast<s32>(static_cast<s8>(rd8(addr))));
        else
            v = static_cast<u32>(static_cast<s32>(static_cast<s16>(rd16(addr))));
        if (wb) s.r[nr] = moved;
        if (dr == 15) {
            s.r[15] = v & ~3u;
            *wrote = 1;
        } else {
            s.r[dr] = v;
        }
    } else {
        u32 v = dr == 15 ? s.r[15] + 4 : s.r[dr];
        wr16(addr, v);
        if (wb) {
            s.r[nr] = moved;
            if (nr == 15) *wrote = 1;
        }
    }
    return 3;
}

static int single_transfer(u32 insn, int* wrote)
{
    Arm7State& s = g_arm;
    if ((insn & 0x02000010) == 0x02000010) {
        u32 pc = s.r[15] - 8;
        exception(0x1B, 0x04, pc + 4);
        *wrote = 1;
        return 3;
    }
    u32 nr = (insn >> 16) & 15;
    u32 dr = (insn >> 12) & 15;
    u32 off;
    if (insn & (1u << 25)) {
        u32 c;
        off = shift_reg(insn & ~0x10u, &c);
    } else {
        off = insn & 0xFFF;
    }
    u32 base = s.r[nr];
    u32 moved = (insn & (1u << 23)) ? base + off : base - off;
    bool pre = insn & (1u << 24);
    u32 addr = pre ? moved : base;
    bool wb = !pre || (insn & (1u << 21));
    bool byte = insn & (1u << 22);
    if (insn & (1u << 20)) {
        u32 v = byte ? rd8(addr) : ror32(rd32(addr), (addr & 3) * 8);
        if (wb) s.r[nr] = moved;
        if (dr == 15) {
            s.r[15] = v & ~3u;
            *wrote = 1;
            return 5;
        }
        s.r[dr] = v;
        return 3;
    }
    u32 v = dr == 15 ? s.r[15] + 4 : s.r[dr];
    if (byte)
        wr8(addr, v);
    else
        wr32(addr, v);
    if (wb) {
        s.r[nr] = moved;
        if (nr == 15) {
            s.r[15] &= ~3u;
            *wrote = 1;
        }
    }
    return 2;
}

int block_transfer(u32 insn, int* wrote)
{
    Arm7State& s = g_arm;
    u32 list = insn & 0xFFFF;
    u32 nr = (insn >> 16) & 15;
    if (!list) return 2;
    u32 n = static_cast<u32>(__builtin_popcount(list));
    u32 base = s.r[nr];
    bool up = insn & (1u << 23);
    bool pre = insn & (1u << 24);
    bool wbit = insn & (1u << 21);
    bool sbit = insn & (1u << 22);
    bool load = insn & (1u << 20);
    u32 wbv = up ? base + 4 * n : base - 4 * n;
    u32 addr = up ? (pre ? base + 4 : base) : (pre ? base - 4 * n : base - 4 * n + 4);
    bool banked = arm7_bank(s.cpsr) != 0;
    if (load) {
        bool pc_in = list & 0x8000;
        bool user = sbit && !pc_in && banked;
        if (wbit) s.r[nr] = wbv;
        u32 old = s.cpsr;
        if (user) set_cpsr((old & ~0x1Fu) | 0x10);
        for (u32 i = 0; i < 16; i++) {
            if (!(list & (1u << i))) continue;
            u32 v = rd32(addr);
            addr += 4;
            s.r[i] = i == 15 ? v & ~3u : v;
        }
        if (user) set_cpsr(old);
        if (pc_in) {
            if (sbit && banked) set_cpsr(s.spsr);
            *wrote = 1;
            return static_cast<int>(n) + 4;
        }
        if (wbit && nr == 15) *wrote = 1;
        return static_cast<int>(n) + 2;
    }
    bool user = sbit && banked;
    u32 old = s.cpsr;
    if (user) set_cpsr((old & ~0x1Fu) | 0x10);
    u32 lowest = static_cast<u32>(__builtin_ctz(list));
    for (u32 i = 0; i < 16; i++) {
        if (!(list & (1u << i))) continue;
        u32 v = s.r[i];
        if (i == 15)
            v = s.r[15] + 4;
        else if (i == nr && wbit && i != lowest)
            v = wbv;
        wr32(addr, v);
        addr += 4;
    }
    if (user) set_cpsr(old);
    if (wbit) {
        s.r[nr] = wbv;
        if (nr == 15) {
            s.r[15] &= ~3u;
            *wrote = 1;
        }
    }
    return static_cast<int>(n) + 2;
}

// One instruction of encoding group op (bits 27..20); r15 holds its address + 8.
static ARM7_INLINE int exec_group(u32 op, u32 insn, int* wrote)
{
    Arm7State& s = g_arm;
    switch (op >> 5) {
    case 0: // 0x00..0x1F: data processing register form, multiplies, swaps, halfwords
        if ((insn & 0x90) == 0x90) {
            if ((insn & 0x60) == 0) {
                if (op < 0x10) return multiply(insn);
                if ((op & 0xFB) == 0x10) return swap(insn);
            }
            return half_transfer(insn, wrote);
        }
        if ((op & 0x19) == 0x10) {
            if ((insn & 0x0FFFFFF0) == 0x012FFF10) {
                s.r[15] = s.r[insn & 15] & ~3u;
                *wrote = 1;
                return 3;
            }
            psr_transfer(insn);
            if (!(insn & (1u << 21)) && ((insn >> 12) & 15) == 15) {
                *wrote = 1;
                return 3;
            }
            return 1;
        }
        return data_proc(insn, wrote);
    case 1: // 0x20..0x3F: data processing immediate form
        if ((op & 0x19) == 0x10) {
            psr_transfer(insn);
            return 1;
        }
        return data_proc(insn, wrote);
    case 2:
    case 3:
        return single_transfer(insn, wrote);
    case 4:
        return block_transfer(insn, wrote);
    case 5: {
        u32 pc = s.r[15] - 8;
        if (op & 0x10) s.r[14] = pc + 4;
        s.r[15] = pc + 8 + (static_cast<u32>(static_cast<s32>(insn << 8) >> 6));
        *wrote = 1;
        return 3;
    }
    case 6:
    case 7:
    default:
        if (op >= 0xF0) {
            u32 pc = s.r[15] - 8;
            exception(0x13, 0x08, pc + 4);
        } else {
            u32 pc = s.r[15] - 8;
            exception(0x1B, 0x04, pc + 4);
        }
        *wrote = 1;
        return 3;
    }
}

template <u32 Op> int exec_fixed(u32 insn, int* wrote)
{
    return exec_group(Op, insn, wrote);
}

template <size_t... I> constexpr auto make_group_table(std::index_sequence<I...>)
{
    return std::array<int (*)(u32, int*), sizeof...(I)>{&exec_fixed<static_cast<u32>(I)>...};
}

// The full instruction switch: one routine per encoding group with its constant bits folded.
const auto GROUP_TABLE = make_group_table(std::make_index_sequence<256>{});

int step_one(u32 insn, u32 address, int* written)
{
    (void)address;
    return exec_group((insn >> 20) & 0xFF, insn, written);
}

int exec_generic(u32 insn, u32 pc, int* wrote)
{
    Arm7State& s = g_arm;
    s.r[15] = pc + 8;
    u32 op = (insn >> 20) & 0xFF;
    if (s.step_small == 0) return GROUP_TABLE[op](insn, wrote);
    if (s.step_small == 2) {
        switch (op) {
        case 0x00:
            return exec_fixed<0x00>(insn, wrote);
        case 0x03:
            return exec_fixed<0x03>(insn, wrote);
        case 0x04:
            return exec_fixed<0x04>(insn, wrote);
        case 0x1A:
            return exec_fixed<0x1A>(insn, wrote);
        case 0x48:
            return exec_fixed<0x48>(insn, wrote);
        case 0x79:
            return exec_fixed<0x79>(insn, wrote);
        case 0x8B:
            return exec_fixed<0x8B>(insn, wrote);
        case 0x92:
            return exec_fixed<0x92>(insn, wrote);
        default:
            break;
        }
    }
    return step_one(insn, pc, wrote);
}

// ---- reset and the small interface -----------------------------------------------------

void arm7_reset()
{
    Arm7State& s = g_arm;
    memset(s.dec, 0, sizeof s.dec);
    memset(s.dec8, 0, sizeof s.dec8);
    memset(s.dec_live, 0, sizeof s.dec_live);
    s.code_gen++;
    s.spsr = 0;
    s.cpsr = 0xD3;
    s.fiq_line = 0;
    memset(s.bank_r8, 0, sizeof s.bank_r8);
    memset(s.bank_r13, 0, sizeof s.bank_r13);
    memset(s.bank_r14, 0, sizeof s.bank_r14);
    memset(s.bank_spsr, 0, sizeof s.bank_spsr);
    memset(s.r, 0, sizeof s.r);
    for (u32 k = 0; k < 16; k++) {
        u16 m = 0;
        for (u32 n = 0; n < 16; n++) {
            bool N = n & 8, Z = n & 4, C = n & 2, V = n & 1;
            bool ok = false;
            switch (k) {
            case 0:
                ok = Z;
                break;
            case 1:
                ok = !Z;
                break;
            case 2:
                ok = C;
                break;
            case 3:
                ok = !C;
                break;
            case 4:
                ok = N;
                break;
            case 5:
                ok = !N;
                break;
            case 6:
                ok = V;
                break;
            case 7:
                ok = !V;
                break;
            case 8:
                ok = C && !Z;
                break;
            case 9:
                ok = !C || Z;
                break;
            case 10:
                ok = N == V;
                break;
            case 11:
                ok = N != V;
                break;
            case 12:
                ok = !Z && N == V;
                break;
            case 13:
                ok = Z || N != V;
                break;
            case 14:
                ok = true;
                break;
            default:
                ok = false;
                break;
            }
            if (ok) m |= static_cast<u16>(1u << n);
        }
        s.cond_ok[k] = m;
    }
}

void arm7_stop()
{
    g_arm.run_left = 0;
    g_arm.event = 1;
}

int arm7_set_fiq(int level)
{
    g_arm.fiq_line = level ? 1 : 0;
    if (level && !(g_arm.cpsr & F_BIT)) g_arm.event = 1;
    return level;
}

int arm7_fiq_line()
{
    return static_cast<int>(g_arm.fiq_line);
}

int arm7_fiq_due()
{
    const Arm7State& s = g_arm;
    return s.fiq_line && !(s.cpsr & F_BIT) && (s.cpsr & 0x1F) != 0x11 ? 1 : 0;
}

u32 arm7_pc()
{
    return g_arm.r[15];
}

u64 arm7_cycles()
{
    return g_arm.cycles_run;
}

u32 arm7_code_gen()
{
    return g_arm.code_gen;
}

void arm7_code_written(u32 offset, u32 length)
{
    if (offset > 0x7FFF) return;
    Arm7State& s = g_arm;
    s.code_changes++;
    u64 end = static_cast<u64>(offset) + length;
    if (end > 0x8000) end = 0x8000;
    u32 last = static_cast<u32>((end + 3) / 4);
    for (u32 w = offset / 4; w < last; w++)
        if (s.dec_live[w >> 5] & (1u << (w & 31))) code_invalidate_word(w);
}

u32 arm7_code_changes()
{
    return g_arm.code_changes;
}

Arm7Regs* arm7_get_regs(Arm7Regs* regs)
{
    const Arm7State& s = g_arm;
    memcpy(regs->r, s.r, sizeof s.r);
    regs->cpsr = s.cpsr;
    regs->spsr = s.spsr;
    memcpy(regs->bank_r8, s.bank_r8, sizeof s.bank_r8);
    memcpy(regs->bank_r13, s.bank_r13, sizeof s.bank_r13);
    memcpy(regs->bank_r14, s.bank_r14, sizeof s.bank_r14);
    memcpy(regs->bank_spsr, s.bank_spsr, sizeof s.bank_spsr);
    regs->fiq_line = s.fiq_line;
    return regs;
}

void arm7_set_regs(const Arm7Regs* regs)
{
    Arm7State& s = g_arm;
    memcpy(s.r, regs->r, sizeof s.r);
    s.cpsr = regs->cpsr;
    s.spsr = regs->spsr;
    memcpy(s.bank_r8, regs->bank_r8, sizeof s.bank_r8);
    memcpy(s.bank_r13, regs->bank_r13, sizeof s.bank_r13);
    memcpy(s.bank_r14, regs->bank_r14, sizeof s.bank_r14);
    memcpy(s.bank_spsr, regs->bank_spsr, sizeof s.bank_spsr);
    s.fiq_line = regs->fiq_line;
}

void arm7_dec8(int on)
{
    g_arm.dec8_on = on;
}

void arm7_track(int on)
{
    g_arm.code_track = on;
}

void arm7_translate() {}

void arm7_translate2() {}

int arm7_small(int mode)
{
    g_arm.step_small = mode;
    return mode;
}

int arm7_fast(int on)
{
    g_arm.fast_on = on;
    return on;
}

int arm7_fast_count()
{
    return g_arm.fasts;
}

// ---- running -----------------------------------------------------------------------------

void take_fiq()
{
    Arm7State& s = g_arm;
    u32 old = s.cpsr;
    set_cpsr((old & ~0x1Fu) | 0x11 | I_BIT | F_BIT);
    s.spsr = old;
    s.r[14] = s.r[15] + 4;
    s.r[15] = 0x1C;
}

int arm7_run(int cycles)
{
    return g_arm.dec8_on ? arm7_run8(cycles) : arm7_run16(cycles);
}

int arm7_run_interpreted(int cycles)
{
    return arm7_run(cycles);
}

int arm7_run_fiq(int cycles)
{
    Arm7State& s = g_arm;
    if (!s.fiq_line || (s.cpsr & F_BIT)) return 0;
    s.fiq_run = 1;
    int n = arm7_run(cycles);
    s.fiq_run = 0;
    return n;
}

// Enters FIQ mode with the handler's banked registers as a native handler left them.
static void enter_fiq_as(u32 r10, u32 r11, u32 r12, int set_r13, u32 r13)
{
    Arm7State& s = g_arm;
    u32 ret = s.r[15];
    u32 old = s.cpsr;
    set_cpsr((old & ~0x1Fu) | 0x11 | I_BIT | F_BIT);
    s.spsr = old;
    s.r[8] = old;
    s.r[10] = r10;
    s.r[11] = r11;
    s.r[12] = r12;
    if (set_r13) s.r[13] = r13;
    s.r[14] = ret;
}

int arm7_fiq_finish(u32 pc, int done, int budget, u32 r10, u32 r11, u32 r12, int set_r13, u32 r13)
{
    Arm7State& s = g_arm;
    enter_fiq_as(r10, r11, r12, set_r13, r13);
    s.fiq_run = 1;
    s.r[15] = pc;
    int n = arm7_run(budget - done);
    s.fiq_run = 0;
    return done + n;
}

void arm7_fiq_return(u32 r10, u32 r11, u32 r12, int set_r13, u32 r13)
{
    Arm7State& s = g_arm;
    u32 ret = s.r[15];
    u32 old = s.cpsr;
    enter_fiq_as(r10, r11, r12, set_r13, r13);
    set_cpsr(old);
    s.r[15] = ret;
}
