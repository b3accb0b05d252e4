// The sound CPU's run loop over the decode cache (full and compact entry layouts), the
// polling-loop fast path and the call shortcut. The loop is threaded: every handler ends
// with its own fetch and jump to the next handler, so the host's branch predictor sees
// each handler's successors apart.
#include "sound/aica.h"
#include "sound/arm7.h"
#include "sound/arm7_int.h"

#include <cstring>

namespace {

enum Kind : u32 {
    K_GENERIC,
    K_B,
    K_BL,
    K_ADDI,
    K_SUBI,
    K_SUBSI,
    K_CMPI,
    K_TSTI,
    K_TSTI_ROT,
    K_MOVI,
    K_MOVR,
    K_MOVSR,
    K_LDRB,
    K_LDR,
    K_LDR_PC,
    K_STRB,
    K_STR,
    K_PUSH_PC,
    K_POP_PC,
    K_ANDI,
    K_ORRI,
    K_BICI,
    K_ADD_PC,
    K_ADDR,
    K_CMPR,
    K_PSR,
};

ARM7_INLINE u32 rot_imm(u32 insn)
{
    return ror32(insn & 0xFF, ((insn >> 8) & 15) * 2);
}

ARM7_INLINE u32 off12(u32 insn)
{
    u32 o = insn & 0xFFF;
    return (insn & (1u << 23)) ? o : 0u - o;
}

ARM7_INLINE u32 branch_off(u32 insn)
{
    return static_cast<u32>(static_cast<s32>(insn << 8) >> 6);
}

// The operand a kind's handler uses.
ARM7_INLINE u32 kind_operand(u32 kind, u32 insn)
{
    switch (kind) {
    case K_B:
    case K_BL:
        return branch_off(insn);
    case K_LDRB:
    case K_LDR:
    case K_LDR_PC:
    case K_STRB:
    case K_STR:
        return off12(insn);
    default:
        return rot_imm(insn);
    }
}

u32 decode(u32 insn)
{
    u32 rd = (insn >> 12) & 15, rn = (insn >> 16) & 15, rm = insn & 15;
    u32 opc = (insn >> 21) & 15;
    bool s = insn & (1u << 20);
    if ((insn & 0x0E000000) == 0x0A000000) return (insn & (1u << 24)) ? K_BL : K_B;
    if ((insn & 0x0F900000) == 0x03000000) return K_PSR;
    if ((insn & 0x0F9000F0) == 0x01000000) return K_PSR;
    if ((insn & 0x0E000000) == 0x02000000) {
        if (rd == 15) return K_GENERIC;
        if (rn == 15) return opc == 0x4 && !s ? K_ADD_PC : K_GENERIC;
        switch (opc) {
        case 0x0:
            return s ? K_GENERIC : K_ANDI;
        case 0x2:
            return s ? K_SUBSI : K_SUBI;
        case 0x4:
            return s ? K_GENERIC : K_ADDI;
        case 0x8:
            if (!(insn & 0xF00)) return K_TSTI;
            return (rot_imm(insn) >> 31) ? K_GENERIC : K_TSTI_ROT;
        case 0xA:
            return K_CMPI;
        case 0xC:
            return s ? K_GENERIC : K_ORRI;
        case 0xD:
            return s ? K_GENERIC : K_MOVI;
        case 0xE:
            return s ? K_GENERIC : K_BICI;
        default:
            return K_GENERIC;
        }
    }
    if ((insn & 0x0E000FF0) == 0) {
        if (rd == 15 || rm == 15) return K_GENERIC;
        if (opc == 0xD) return rn ? K_GENERIC : s ? K_MOVSR : K_MOVR;
        if (rn == 15) return K_GENERIC;
        if (opc == 0x4 && !s) return K_ADDR;
        if (opc == 0xA && s) return K_CMPR;
        return K_GENERIC;
    }
    if ((insn & 0x0F200000) == 0x05000000) { // immediate offset, pre-indexed, no write-back
        if (rd == 15) return K_GENERIC;
        bool load = s, byte = insn & (1u << 22);
        if (rn == 15) return load && !byte ? K_LDR_PC : K_GENERIC;
        if (load) return byte ? K_LDRB : K_LDR;
        return byte ? K_STRB : K_STR;
    }
    // Only block transfers: other encoding classes sharing these bits must not match.
    if ((insn & 0x0FF0FFFF) == 0x09208000 && rn != 15) return K_PUSH_PC;
    if ((insn & 0x0FF0FFFF) == 0x08B08000 && rn != 15) return K_POP_PC;
    return K_GENERIC;
}

ARM7_INLINE u32 ram_word(u32 a)
{
    u32 v;
    memcpy(&v, aica_ram + (a & aica_ram_mask & ~3u), 4);
    return v;
}

ARM7_INLINE u32 nz(u32 v)
{
    return (v & 0x80000000) | (v ? 0 : Z_FLAG);
}

ARM7_INLINE u32 sub_flags(u32 a, u32 b)
{
    u32 r = a - b;
    return nz(r) | (a >= b ? 0x20000000u : 0) | ((((a ^ b) & (a ^ r)) >> 31) << 28);
}

FastLoop* loop_of(u32 pc)
{
    Arm7State& s = g_arm;
    for (int i = 0; i < s.fasts - 1; i++)
        if (s.fast[i].pc == pc) return &s.fast[i];
    return &s.fast[s.fasts - 1];
}

// Runs whole iterations of a recognised loop; the number run (0: interpret instead).
int fast_forward(FastLoop& f, int& t, int budget)
{
    Arm7State& s = g_arm;
    for (u32 i = 0; i < f.count; i++)
        if (ram_word(f.address[i]) != f.word[i]) return 0;
    const int cost = static_cast<int>(f.cost);
    if (t + cost - 3 >= budget) return 0;
    u32 rn = s.r[f.rn], rk = s.r[f.rk], rd = s.r[f.rd];
    const u8* ram = aica_ram;
    const u32 mask = aica_ram_mask;
    int n = 0;
    if (f.type == 2) {
        for (;;) {
            u32 nv = rn + f.step;
            if (nv == rk || nv + f.offset >= 0x800000) break;
            rd = ram[(nv + f.offset) & mask];
            if (rd & f.mask) break;
            rn = nv;
            t += cost;
            n++;
            if (t + cost - 3 >= budget) break;
        }
    } else {
        for (;;) {
            if (rn + f.offset >= 0x800000) break;
            rd = ram[(rn + f.offset) & mask];
            if (f.movs ? rd != 0 : (rd & f.mask) != 0) break;
            if (f.type == 0 ? rk == 1 : rk + 1 == f.limit) break;
            rk = f.type == 0 ? rk - 1 : rk + 1;
            rn += f.step;
            t += cost;
            n++;
            if (t + cost - 3 >= budget) break;
        }
    }
    if (!n) return 0;
    s.r[f.rn] = rn;
    s.r[f.rd] = rd;
    s.r[f.rk] = rk;
    u32 flags;
    if (f.type == 0)
        flags = sub_flags(rk + 1, 1);
    else if (f.type == 1)
        flags = sub_flags(rk, f.limit);
    else
        flags = (sub_flags(rn, rk) & 0x30000000) | nz(rd & f.mask);
    s.cpsr = (s.cpsr & 0x0FFFFFFF) | flags;
    return n;
}

// ---- specialised handlers for forms of the generic kind -----------------------------------
//
// Instructions of the generic kind whose form is common in compiled code get a handler of
// their own, chosen at decode time; it computes exactly what the full instruction switch
// would. Every other instruction keeps the generic handler.

// Second-operand forms of a data-processing instruction (register forms take Rm).
enum DpForm : u32 {
    DF_IMM,  // rotated immediate, shifter carry = C (rotate 0, or no flags)
    DF_IMMR, // rotated immediate with a non-zero rotate: shifter carry = bit 31
    DF_REG,  // Rm
    DF_LSL,  // Rm LSL #1..31
    DF_LSR,  // Rm LSR #1..31
    DF_ASR,  // Rm ASR #1..31
    DF_ROR,  // Rm ROR #1..31
    DF_COUNT
};

// Single transfers: mode 0 pre-indexed, 1 pre-indexed with write-back, 2 post-indexed;
// offset 0 immediate, 1 Rm LSL #n added, 2 Rm LSL #n subtracted.
constexpr u32 LS_COUNT = 2 * 2 * 3 * 3;

constexpr u32 H_DP = H_FASTLOOP + 1;
constexpr u32 H_LS = H_DP + DF_COUNT * 32;
// Multiplies, halfword and signed transfers, block transfers: the shared routines, called
// without the generic path's dispatch.
constexpr u32 H_MUL = H_LS + LS_COUNT;
constexpr u32 H_HALF = H_MUL + 1;
constexpr u32 H_BLOCK = H_HALF + 1;
constexpr u32 H_MOVPC = H_BLOCK + 1; // MOV pc, Rm: the return from a subroutine
// B with a condition other than AL: one handler per condition code, which tests it itself
// (so the host predicts each condition's branches apart).
constexpr u32 H_BC = H_MOVPC + 1;
constexpr u32 H_COUNT = H_BC + 16;

ARM7_INLINE u32 ls_index(u32 load, u32 byte, u32 mode, u32 off)
{
    return ((load * 2 + byte) * 3 + mode) * 3 + off;
}

// The specialised handler of an instruction of the generic kind, or the generic handler.
u32 special(u32 insn)
{
    u32 rd = (insn >> 12) & 15, rn = (insn >> 16) & 15, rm = insn & 15;
    u32 opc = (insn >> 21) & 15, s = (insn >> 20) & 1;
    if ((insn & 0x0F0000F0) == 0x00000090) { // MUL, MLA, UMULL, UMLAL, SMULL, SMLAL
        if (rd == 15 || rn == 15 || rm == 15 || ((insn >> 8) & 15) == 15) return K_GENERIC + 1;
        return H_MUL;
    }
    if ((insn & 0x0E000090) == 0x00000090 && (insn & 0x60)) return H_HALF;
    if ((insn & 0x0E000000) == 0x08000000) return H_BLOCK;
    if ((insn & 0x0FFFFFF0) == 0x01A0F000 && rm != 15) return H_MOVPC;
    if ((insn & 0x0C000000) == 0) { // data processing, multiplies, swaps, halfwords, status
        bool imm = insn & (1u << 25);
        if (!imm && (insn & 0x10)) return K_GENERIC + 1; // register shifts, multiplies, ...
        if (opc >= 8 && opc <= 11 && !s) return K_GENERIC + 1;
        if (rd == 15) return K_GENERIC + 1;
        bool uses_rn = opc != 0xD && opc != 0xF;
        if (uses_rn && rn == 15) return K_GENERIC + 1;
        u32 form;
        if (imm) {
            bool logical = opc < 2 || (opc >= 8 && opc <= 9) || opc >= 12;
            form = s && logical && (insn & 0xF00) ? DF_IMMR : DF_IMM;
        } else {
            if (rm == 15) return K_GENERIC + 1;
            u32 n = (insn >> 7) & 31, type = (insn >> 5) & 3;
            if (n == 0) {
                if (type != 0) return K_GENERIC + 1;
                form = DF_REG;
            } else {
                form = DF_LSL + type;
            }
        }
        return H_DP + form * 32 + opc * 2 + s;
    }
    if ((insn & 0x0C000000) == 0x04000000) { // single transfers
        bool reg = insn & (1u << 25);
        if (reg && ((insn & 0x10) || (insn & 0x60))) return K_GENERIC + 1; // LSL only
        if (rd == 15 || rn == 15 || (reg && rm == 15)) return K_GENERIC + 1;
        bool pre = insn & (1u << 24), wb = insn & (1u << 21);
        u32 mode = !pre ? 2 : wb ? 1 : 0;
        u32 off = !reg ? 0 : (insn & (1u << 23)) ? 1 : 2;
        return H_LS + ls_index(s, (insn >> 22) & 1, mode, off);
    }
    return K_GENERIC + 1;
}

// The loop's memory accesses. cpsr is the loop's copy of the status word: the chip's side
// of an access sees it stored, and whatever the chip does to it is taken back.
ARM7_INLINE u32 ld32(u32 a, u32& cpsr)
{
    if (__builtin_expect(a < 0x800000, 1)) return ram_word(a);
    g_arm.cpsr = cpsr;
    u32 v = aica_arm_read32(a & ~3u);
    cpsr = g_arm.cpsr;
    return v;
}

ARM7_INLINE u32 ld8(u32 a, u32& cpsr)
{
    if (__builtin_expect(a < 0x800000, 1)) return aica_ram[a & aica_ram_mask];
    g_arm.cpsr = cpsr;
    u32 v = aica_arm_read8(a) & 0xFF;
    cpsr = g_arm.cpsr;
    return v;
}

ARM7_INLINE void st32(u32 a, u32 v, u32& cpsr)
{
    if (__builtin_expect(a < 0x800000, 1)) {
        u32 o = a & aica_ram_mask & ~3u;
        memcpy(aica_ram + o, &v, 4);
        code_track_write(o);
        return;
    }
    g_arm.cpsr = cpsr;
    aica_arm_write32(a & ~3u, v);
    cpsr = g_arm.cpsr;
}

ARM7_INLINE void st8(u32 a, u32 v, u32& cpsr)
{
    if (__builtin_expect(a < 0x800000, 1)) {
        u32 o = a & aica_ram_mask;
        aica_ram[o] = static_cast<u8>(v);
        code_track_write(o);
        return;
    }
    g_arm.cpsr = cpsr;
    aica_arm_write8(a, v & 0xFF);
    cpsr = g_arm.cpsr;
}

// imm: the rotated immediate, or the shift amount of the register forms. With Cond, the
// instruction has a condition and pass says whether it holds: the result is computed
// either way and kept only when it does, without a branch (a data processing instruction
// costs 1 cycle whether its condition holds or not).
template <u32 F, u32 O, u32 S, bool Cond = false>
ARM7_INLINE void dp_exec(u32* r, u32& cpsr, u32 rd, u32 rn, u32 rm, u32 imm, u32 pass = 1)
{
    const u32 cin = (cpsr >> 29) & 1;
    u32 b, c = cin;
    if constexpr (F == DF_IMM) {
        b = imm;
    } else if constexpr (F == DF_IMMR) {
        b = imm;
        c = imm >> 31;
    } else if constexpr (F == DF_REG) {
        b = r[rm];
    } else {
        const u32 m = r[rm];
        const u32 n = imm;
        if constexpr (F == DF_LSL) {
            b = m << n;
            c = (m >> (32 - n)) & 1;
        } else if constexpr (F == DF_LSR) {
            b = m >> n;
            c = (m >> (n - 1)) & 1;
        } else if constexpr (F == DF_ASR) {
            b = static_cast<u32>(static_cast<s32>(m) >> n);
            c = (m >> (n - 1)) & 1;
        } else {
            b = (m >> n) | (m << (32 - n));
            c = (m >> (n - 1)) & 1;
        }
    }
    u32 a = 0;
    if constexpr (O != 0xD && O != 0xF) a = r[rn];
    u32 res, v = (cpsr >> 28) & 1;
    if constexpr (O == 0x0 || O == 0x8) {
        res = a & b;
    } else if constexpr (O == 0x1 || O == 0x9) {
        res = a ^ b;
    } else if constexpr (O == 0x2 || O == 0xA) {
        res = a - b;
        c = a >= b;
        v = ((a ^ b) & (a ^ res)) >> 31;
    } else if constexpr (O == 0x3) {
        res = b - a;
        c = b >= a;
        v = ((b ^ a) & (b ^ res)) >> 31;
    } else if constexpr (O == 0x4 || O == 0xB) {
        res = a + b;
        c = res < a;
        v = (~(a ^ b) & (a ^ res)) >> 31;
    } else if constexpr (O == 0x5) {
        u64 w = static_cast<u64>(a) + b + cin;
        res = static_cast<u32>(w);
        c = static_cast<u32>(w >> 32);
        v = (~(a ^ b) & (a ^ res)) >> 31;
    } else if constexpr (O == 0x6) {
        u64 w = static_cast<u64>(a) - b - (1 - cin);
        res = static_cast<u32>(w);
        c = static_cast<u64>(a) >= static_cast<u64>(b) + (1 - cin);
        v = ((a ^ b) & (a ^ res)) >> 31;
    } else if constexpr (O == 0x7) {
        u64 w = static_cast<u64>(b) - a - (1 - cin);
        res = static_cast<u32>(w);
        c = static_cast<u64>(b) >= static_cast<u64>(a) + (1 - cin);
        v = ((b ^ a) & (b ^ res)) >> 31;
    } else if constexpr (O == 0xC) {
        res = a | b;
    } else if constexpr (O == 0xD) {
        res = b;
    } else if constexpr (O == 0xE) {
        res = a & ~b;
    } else {
        res = ~b;
    }
    const u32 keep = 0u - pass; // all ones when the result is kept
    if constexpr (S != 0) {
        const u32 nc = (cpsr & 0x0FFFFFFF) | nz(res) | (c << 29) | (v << 28);
        cpsr = Cond ? (nc & keep) | (cpsr & ~keep) : nc;
    }
    if constexpr (O < 8 || O > 11) r[rd] = Cond ? (res & keep) | (r[rd] & ~keep) : res;
}

// A single transfer of a specialised form; imm: the offset, or the shift amount of Rm.
// Returns its cycles.
template <u32 Idx> ARM7_INLINE int ls_exec(u32* r, u32& cpsr, u32 rd, u32 rn, u32 rm, u32 imm)
{
    constexpr u32 off_kind = Idx % 3, mode = (Idx / 3) % 3, byte = (Idx / 9) & 1, load = Idx / 18;
    u32 off;
    if constexpr (off_kind == 0)
        off = imm;
    else if constexpr (off_kind == 1)
        off = r[rm] << imm;
    else
        off = 0u - (r[rm] << imm);
    const u32 base = r[rn];
    const u32 moved = base + off;
    const u32 addr = mode == 2 ? base : moved;
    if constexpr (load) {
        u32 v;
        if constexpr (byte)
            v = ld8(addr, cpsr);
        else
            v = ror32(ld32(addr, cpsr), (addr & 3) * 8);
        if constexpr (mode != 0) r[rn] = moved;
        r[rd] = v;
        return 3;
    } else {
        const u32 v = r[rd];
        if constexpr (byte)
            st8(addr, v, cpsr);
        else
            st32(addr, v, cpsr);
        if constexpr (mode != 0) r[rn] = moved;
        return 2;
    }
}

// The operand a full entry keeps for its handler.
ARM7_INLINE u32 entry_operand(u32 h, u32 insn)
{
    if (h >= H_MUL) return 0;
    if (h >= H_LS) return (h - H_LS) % 3 ? (insn >> 7) & 31 : off12(insn);
    if (h >= H_DP) return (h - H_DP) / 32 <= DF_IMMR ? rot_imm(insn) : (insn >> 7) & 31;
    if (h == H_FASTLOOP || h == 0) return rot_imm(insn);
    return kind_operand(h - 1, insn);
}

#define DP_S(X, F, O) X(F, O, 0) X(F, O, 1)
#define DP_O(X, F)                                                                                 \
    DP_S(X, F, 0)                                                                                  \
    DP_S(X, F, 1)                                                                                  \
    DP_S(X, F, 2)                                                                                  \
    DP_S(X, F, 3)                                                                                  \
    DP_S(X, F, 4)                                                                                  \
    DP_S(X, F, 5)                                                                                  \
    DP_S(X, F, 6)                                                                                  \
    DP_S(X, F, 7)                                                                                  \
    DP_S(X, F, 8)                                                                                  \
    DP_S(X, F, 9)                                                                                  \
    DP_S(X, F, 10)                                                                                 \
    DP_S(X, F, 11)                                                                                 \
    DP_S(X, F, 12)                                                                                 \
    DP_S(X, F, 13)                                                                                 \
    DP_S(X, F, 14)                                                                                 \
    DP_S(X, F, 15)
#define DP_ALL(X) DP_O(X, 0) DP_O(X, 1) DP_O(X, 2) DP_O(X, 3) DP_O(X, 4) DP_O(X, 5) DP_O(X, 6)
#define LS_3(X, A) X(A##0) X(A##1) X(A##2)
#define LS_ALL(X)                                                                                  \
    LS_3(X, 0)                                                                                     \
    LS_3(X, 1)                                                                                     \
    LS_3(X, 2)                                                                                     \
    LS_3(X, 3)                                                                                     \
    LS_3(X, 4) LS_3(X, 5) LS_3(X, 6) LS_3(X, 7) LS_3(X, 8) LS_3(X, 9) LS_3(X, 10) LS_3(X, 11)

// Handler table dispatch shared by both layouts: Full reads fields from the entry, the
// compact layout takes them from the instruction word. Each handler ends with its own
// fetch and dispatch of the next instruction; pc lives in a local between instructions
// and r15 is written back wherever the loop head, the generic path or a caller may look.
template <bool Full, bool Track> int run_loop(int budget)
{
    Arm7State& s = g_arm;
    u32* const r = s.r;
    s.run_left = 1;
    s.event = s.fiq_line && !(s.cpsr & F_BIT) ? 1 : 0;
    if (budget < 1) return 0;
    const int B = budget;
    int left = B; // B - t, t the cycles of this run so far
    u32 pc, insn, h;
    u32 cpsr = s.cpsr; // the status word while instructions run; g_arm.cpsr at the loop head
    DecEntry* E = s.dec;
    DecEntry8* E8 = s.dec8;

#define KIND_HANDLERS(X)                                                                           \
    X(DECODE)                                                                                      \
    X(GENERIC)                                                                                     \
    X(B)                                                                                           \
    X(BL)                                                                                          \
    X(ADDI)                                                                                        \
    X(SUBI)                                                                                        \
    X(SUBSI)                                                                                       \
    X(CMPI)                                                                                        \
    X(TSTI)                                                                                        \
    X(TSTI_ROT)                                                                                    \
    X(MOVI)                                                                                        \
    X(MOVR)                                                                                        \
    X(MOVSR)                                                                                       \
    X(LDRB)                                                                                        \
    X(LDR)                                                                                         \
    X(LDR_PC)                                                                                      \
    X(STRB)                                                                                        \
    X(STR)                                                                                         \
    X(PUSH_PC)                                                                                     \
    X(POP_PC)                                                                                      \
    X(ANDI)                                                                                        \
    X(ORRI)                                                                                        \
    X(BICI)                                                                                        \
    X(ADD_PC)                                                                                      \
    X(ADDR)                                                                                        \
    X(CMPR)                                                                                        \
    X(PSR)                                                                                         \
    X(FASTLOOP)
#define AL_ADDR(name) &&L_##name,
#define C_ADDR(name) &&L_##name##_C,
#define DP_AL(F, O, S) AL_ADDR(DP_##F##_##O##_##S)
#define DP_C(F, O, S) C_ADDR(DP_##F##_##O##_##S)
#define LS_AL(I) AL_ADDR(LS_##I)
#define LS_C(I) C_ADDR(LS_##I)
#define MORE_HANDLERS(X) X(MUL) X(HALF) X(BLOCK) X(MOVPC)
    // The formatter does not settle on one layout of this list.
    // clang-format off
#define BC_HANDLERS(X)                                                                             \
    X(BC_0) X(BC_1) X(BC_2) X(BC_3) X(BC_4) X(BC_5) X(BC_6) X(BC_7) X(BC_8) X(BC_9) X(BC_10)     \
    X(BC_11) X(BC_12) X(BC_13) X(BC_14) X(BC_15)
    // clang-format on
    // Handler h for an unconditional instruction, h + H_COUNT for one with a condition (a
    // conditional B instead has H_BC + its condition, a handler that tests it itself).
    static const void* const TABLE[2 * H_COUNT] = {
        KIND_HANDLERS(AL_ADDR) DP_ALL(DP_AL) LS_ALL(LS_AL) MORE_HANDLERS(AL_ADDR)
            BC_HANDLERS(AL_ADDR) KIND_HANDLERS(C_ADDR) DP_ALL(DP_C) LS_ALL(LS_C)
                MORE_HANDLERS(C_ADDR) BC_HANDLERS(AL_ADDR)};
#undef AL_ADDR
#undef C_ADDR
#undef DP_AL
#undef DP_C
#undef LS_AL
#undef LS_C
#undef KIND_HANDLERS
#undef MORE_HANDLERS
#undef BC_HANDLERS

#define RD (Full ? u32{E->rd} : ((insn >> 12) & 15))
#define RN (Full ? u32{E->rn} : ((insn >> 16) & 15))
#define RM (Full ? u32{E->rm} : (insn & 15))
#define OP_IMM (Full ? E->operand : rot_imm(insn))
#define OP_OFF (Full ? E->operand : off12(insn))
#define OP_BR (Full ? E->operand : branch_off(insn))
#define OP_SH (Full ? E->operand : (insn >> 7) & 31)
#define INSN (Full ? E->instruction : insn)
#define DISPATCH()                                                                                 \
    do {                                                                                           \
        if (__builtin_expect(pc >= 0x8000, 0)) goto uncached;                                      \
        if constexpr (Full) {                                                                      \
            E = s.dec + (pc >> 2);                                                                 \
            h = E->handler;                                                                        \
        } else {                                                                                   \
            E8 = s.dec8 + (pc >> 2);                                                               \
            insn = E8->instruction;                                                                \
            h = E8->handler;                                                                       \
        }                                                                                          \
        if (!Track) goto slow_fetch;                                                               \
        goto* TABLE[h];                                                                            \
    } while (0)
// The next word in sequence: its entry follows the current one.
#define DISPATCH_NEXT()                                                                            \
    do {                                                                                           \
        if (__builtin_expect(pc >= 0x8000, 0)) goto uncached;                                      \
        if constexpr (Full) {                                                                      \
            E++;                                                                                   \
            h = E->handler;                                                                        \
        } else {                                                                                   \
            E8++;                                                                                  \
            insn = E8->instruction;                                                                \
            h = E8->handler;                                                                       \
        }                                                                                          \
        if (!Track) goto slow_fetch;                                                               \
        goto* TABLE[h];                                                                            \
    } while (0)
// A handler's entry points: L_name_C tests the condition first (a failed one costs 1 and
// goes straight on), L_name runs the instruction.
#define HANDLER(name)                                                                              \
    L_##name##_C : if (!((s.cond_ok[Full ? u32{E->cond} : insn >> 28] >> (cpsr >> 28)) & 1))       \
    {                                                                                              \
        left -= 1;                                                                                 \
        pc += 4;                                                                                   \
        if (__builtin_expect(left <= 0, 0)) goto out;                                              \
        DISPATCH_NEXT();                                                                           \
    }                                                                                              \
    L_##name:
// Straight on: no event check (these handlers cannot raise one).
#define STRAIGHT(cost)                                                                             \
    do {                                                                                           \
        left -= (cost);                                                                            \
        pc += 4;                                                                                   \
        if (__builtin_expect(left <= 0, 0)) goto out;                                              \
        DISPATCH_NEXT();                                                                           \
    } while (0)
// Through the loop head: the event check only acts when an event is set.
#define VIA_HEAD(cost, next)                                                                       \
    do {                                                                                           \
        left -= (cost);                                                                            \
        pc = (next);                                                                               \
        if (__builtin_expect(left <= 0, 0)) goto out;                                              \
        if (__builtin_expect(s.event != 0, 0)) goto head_pc;                                       \
        DISPATCH();                                                                                \
    } while (0)
#define VIA_HEAD_NEXT(cost)                                                                        \
    do {                                                                                           \
        left -= (cost);                                                                            \
        pc += 4;                                                                                   \
        if (__builtin_expect(left <= 0, 0)) goto out;                                              \
        if (__builtin_expect(s.event != 0, 0)) goto head_pc;                                       \
        DISPATCH_NEXT();                                                                           \
    } while (0)

head:
    if (s.event) {
        if (!s.run_left) goto done;
        s.event = 0;
        if (s.fiq_line && !(s.cpsr & F_BIT)) {
            take_fiq();
            left -= 3;
            if (s.fiq_fast) {
                int t = B - left;
                const int how = fiq_native(&t, B, s.code_track);
                left = B - t;
                if (how == 2 || (how == 0 && left <= 0)) goto done;
                if (how == 0) goto head;
            }
        }
    }
    pc = r[15];
    cpsr = s.cpsr;
    DISPATCH();

head_pc:
    r[15] = pc;
    s.cpsr = cpsr;
    goto head;

slow_fetch : {
    const u32 w = pc >> 2;
    if constexpr (Full) insn = E->instruction;
    if (h && !Track && insn != ram_word(pc)) h = 0;
    if (!h) {
        insn = ram_word(pc);
        const u32 k = decode(insn);
        const u32 base = k == K_GENERIC ? special(insn) : k + 1;
        const u32 cond = insn >> 28;
        if (base == K_B + 1 && cond != 14)
            h = H_BC + cond;
        else
            h = cond == 14 ? base : base + H_COUNT;
        s.dec_live[w >> 5] |= 1u << (w & 31);
        if constexpr (Full) {
            E->instruction = insn;
            E->handler = h;
            E->operand = entry_operand(base, insn);
            E->rd = static_cast<u8>((insn >> 12) & 15);
            E->rn = static_cast<u8>((insn >> 16) & 15);
            E->rm = static_cast<u8>(insn & 15);
            E->cond = static_cast<u8>(insn >> 28);
        } else {
            E8->instruction = insn;
            E8->handler = h;
        }
        if (s.fast_on && (k == K_ADDI || k == K_LDRB)) {
            int f = fast_find(pc);
            if (f >= 0) {
                if constexpr (Full) {
                    s.fast[f].handler16 = h;
                    E->handler = H_FASTLOOP;
                    E->rm = static_cast<u8>(f);
                } else {
                    s.fast[f].handler8 = h;
                    E8->handler = H_FASTLOOP;
                }
                h = H_FASTLOOP;
            }
        }
    }
    goto* TABLE[h];
}

uncached : {
    r[15] = pc;
    s.cpsr = cpsr;
    insn = pc < 0x800000 ? ram_word(pc) : aica_arm_read32(pc & ~3u);
    const u32 c = insn >> 28;
    if (c != 14 && !((s.cond_ok[c] >> (s.cpsr >> 28)) & 1)) {
        left -= 1;
        pc += 4;
    } else {
        int wrote = 0;
        left -= exec_generic(insn, pc, &wrote);
        pc = wrote ? r[15] : pc + 4;
    }
    cpsr = s.cpsr;
    if (left <= 0) goto out;
    goto head_pc;
}

    HANDLER(DECODE)
    h = 0;
    goto slow_fetch;

    HANDLER(GENERIC)
    {
        int wrote = 0;
        s.cpsr = cpsr;
        left -= exec_generic(INSN, pc, &wrote);
        cpsr = s.cpsr;
        pc = wrote ? r[15] : pc + 4;
        if (left <= 0) goto out;
        goto head_pc;
    }
    HANDLER(PSR)
    goto L_GENERIC; // status transfers run on the generic path

    HANDLER(BL)
    r[14] = pc + 4;
    left -= 3;
    pc = pc + 8 + OP_BR;
    if (left <= 0) goto out;
    DISPATCH();

    HANDLER(B)
    left -= 3;
    pc = pc + 8 + OP_BR;
    if (left <= 0) goto out;
    DISPATCH();

    HANDLER(LDRB)
    r[RD] = ld8(r[RN] + OP_OFF, cpsr);
    VIA_HEAD_NEXT(3);
    HANDLER(LDR)
    {
        const u32 a = r[RN] + OP_OFF;
        r[RD] = ror32(ld32(a, cpsr), (a & 3) * 8);
        VIA_HEAD_NEXT(3);
    }
    HANDLER(LDR_PC)
    {
        const u32 a = pc + 8 + OP_OFF;
        r[RD] = ror32(ld32(a, cpsr), (a & 3) * 8);
        VIA_HEAD_NEXT(3);
    }
    HANDLER(STRB)
    st8(r[RN] + OP_OFF, r[RD], cpsr);
    VIA_HEAD_NEXT(2);
    HANDLER(STR)
    st32(r[RN] + OP_OFF, r[RD], cpsr);
    VIA_HEAD_NEXT(2);
    HANDLER(PUSH_PC)
    {
        const u32 n = RN;
        r[15] = pc;
        st32(r[n] - 4, pc + 12, cpsr);
        r[n] -= 4;
        if (s.fast_on && !s.event && left > 4 && ram_word(pc + 4) == 0xE1A00000) {
            const u32 b = ram_word(pc + 8);
            if ((b >> 24) == 0xEA) {
                left -= 7;
                pc = pc + 16 + branch_off(b);
                if (left <= 0) goto out;
                DISPATCH();
            }
        }
        VIA_HEAD_NEXT(3);
    }
    HANDLER(POP_PC)
    {
        const u32 n = RN;
        const u32 a = r[n];
        r[n] = a + 4;
        r[15] = pc;
        VIA_HEAD(5, ld32(a, cpsr) & ~3u);
    }

// The simple kinds: each body twice, for the plain entry and for the conditional one, which
// computes the result and keeps it (register or flags) only when the condition holds.
#define KEEP(nv, ov) (Cond ? ((nv) & (0u - pass)) | ((ov) & ~(0u - pass)) : (nv))
#define WR(x, v)                                                                                   \
    do {                                                                                           \
        const u32 x_ = (x), v_ = (v);                                                              \
        r[x_] = KEEP(v_, r[x_]);                                                                   \
    } while (0)
#define WF(v) cpsr = KEEP((v), cpsr)
#define SIMPLE(name, next, ...)                                                                    \
    L_##name##_C:                                                                                  \
    {                                                                                              \
        const u32 pass = (s.cond_ok[Full ? u32{E->cond} : insn >> 28] >> (cpsr >> 28)) & 1;        \
        constexpr bool Cond = true;                                                                \
        __VA_ARGS__;                                                                               \
    }                                                                                              \
    next;                                                                                          \
    L_##name:                                                                                      \
    {                                                                                              \
        constexpr u32 pass = 1;                                                                    \
        constexpr bool Cond = false;                                                               \
        (void)pass;                                                                                \
        __VA_ARGS__;                                                                               \
    }                                                                                              \
    next;

    SIMPLE(ADDI, STRAIGHT(1), WR(RD, r[RN] + OP_IMM))
    SIMPLE(SUBI, STRAIGHT(1), WR(RD, r[RN] - OP_IMM))
    SIMPLE(SUBSI, STRAIGHT(1), const u32 a = r[RN]; const u32 b = OP_IMM; WR(RD, a - b);
           WF((cpsr & 0x0FFFFFFF) | sub_flags(a, b)))
    SIMPLE(CMPI, STRAIGHT(1), WF((cpsr & 0x0FFFFFFF) | sub_flags(r[RN], OP_IMM)))
    SIMPLE(TSTI, STRAIGHT(1), WF((cpsr & 0x3FFFFFFF) | nz(r[RN] & OP_IMM)))
    SIMPLE(TSTI_ROT, STRAIGHT(1), WF((cpsr & 0x1FFFFFFF) | nz(r[RN] & OP_IMM)))
    SIMPLE(MOVI, STRAIGHT(1), WR(RD, OP_IMM))
    SIMPLE(MOVR, STRAIGHT(1), WR(RD, r[RM]))
    SIMPLE(MOVSR, STRAIGHT(1), const u32 v = r[RM]; WR(RD, v); WF((cpsr & 0x3FFFFFFF) | nz(v)))
    SIMPLE(ANDI, STRAIGHT(1), WR(RD, r[RN] & OP_IMM))
    SIMPLE(ORRI, STRAIGHT(1), WR(RD, r[RN] | OP_IMM))
    SIMPLE(BICI, STRAIGHT(1), WR(RD, r[RN] & ~OP_IMM))
    SIMPLE(ADD_PC, STRAIGHT(1), WR(RD, pc + 8 + OP_IMM))
    SIMPLE(ADDR, STRAIGHT(1), WR(RD, r[RN] + r[RM]))
    SIMPLE(CMPR, STRAIGHT(1), WF((cpsr & 0x0FFFFFFF) | sub_flags(r[RN], r[RM])))
#undef SIMPLE
#undef KEEP
#undef WR
#undef WF

    HANDLER(FASTLOOP)
    {
        FastLoop* f = Full ? &s.fast[E->rm] : loop_of(pc);
        r[15] = pc;
        s.cpsr = cpsr;
        int t = B - left;
        const int n = s.event ? 0 : fast_forward(*f, t, B);
        cpsr = s.cpsr;
        left = B - t;
        if (!n) {
            h = Full ? f->handler16 : f->handler8;
            goto* TABLE[h];
        }
        if (left <= 0) goto out;
        goto head_pc;
    }

#define DP_CASE(F, O, S)                                                                           \
    L_DP_##F##_##O##_##S##_C                                                                       \
        : dp_exec<F, O, S, true>(r, cpsr, RD, RN, RM, F <= DF_IMMR ? OP_IMM : OP_SH,               \
                                 (s.cond_ok[Full ? u32{E->cond} : insn >> 28] >> (cpsr >> 28)) &   \
                                     1);                                                           \
    STRAIGHT(1);                                                                                   \
    L_DP_##F##_##O##_##S : dp_exec<F, O, S>(r, cpsr, RD, RN, RM, F <= DF_IMMR ? OP_IMM : OP_SH);   \
    STRAIGHT(1);
    DP_ALL(DP_CASE)
#undef DP_CASE

#define LS_CASE(I)                                                                                 \
    HANDLER(LS_##I)                                                                                \
    {                                                                                              \
        const int n =                                                                              \
            ls_exec<(I / 10) * 3 + I % 10>(r, cpsr, RD, RN, RM, (I % 10) == 0 ? OP_OFF : OP_SH);   \
        VIA_HEAD_NEXT(n);                                                                          \
    }
    LS_ALL(LS_CASE)
#undef LS_CASE

    HANDLER(MUL)
    {
        s.cpsr = cpsr;
        const int n = multiply(INSN);
        cpsr = s.cpsr;
        STRAIGHT(n);
    }
// A transfer run by its general routine, which may load pc.
#define TRANSFER_VIA(fn)                                                                           \
    {                                                                                              \
        int wrote = 0;                                                                             \
        r[15] = pc + 8;                                                                            \
        s.cpsr = cpsr;                                                                             \
        const int n = fn(INSN, &wrote);                                                            \
        cpsr = s.cpsr;                                                                             \
        VIA_HEAD(n, wrote ? r[15] : pc + 4);                                                       \
    }
    HANDLER(HALF)
    TRANSFER_VIA(half_transfer)
    HANDLER(BLOCK)
    TRANSFER_VIA(block_transfer)
#undef TRANSFER_VIA

#define BC_CASE(k)                                                                                 \
    L_BC_##k : if ((s.cond_ok[k] >> (cpsr >> 28)) & 1)                                             \
    {                                                                                              \
        left -= 3;                                                                                 \
        pc = pc + 8 + OP_BR;                                                                       \
        if (left <= 0) goto out;                                                                   \
        DISPATCH();                                                                                \
    }                                                                                              \
    left -= 1;                                                                                     \
    pc += 4;                                                                                       \
    if (left <= 0) goto out;                                                                       \
    DISPATCH_NEXT();
    BC_CASE(0)
    BC_CASE(1)
    BC_CASE(2)
    BC_CASE(3)
    BC_CASE(4)
    BC_CASE(5)
    BC_CASE(6)
    BC_CASE(7)
    BC_CASE(8)
    BC_CASE(9)
    BC_CASE(10)
    BC_CASE(11)
    BC_CASE(12)
    BC_CASE(13)
    BC_CASE(14)
    BC_CASE(15)
#undef BC_CASE

    HANDLER(MOVPC)
    VIA_HEAD(3, r[RM] & ~3u);

out:
    r[15] = pc;
    s.cpsr = cpsr;
done:
    const int t = B - left;
    s.cycles_run += static_cast<u64>(t);
    return t;
#undef RD
#undef RN
#undef RM
#undef OP_IMM
#undef OP_OFF
#undef OP_BR
#undef OP_SH
#undef INSN
#undef DISPATCH
#undef DISPATCH_NEXT
#undef STRAIGHT
#undef VIA_HEAD
#undef VIA_HEAD_NEXT
#undef HANDLER
}

} // namespace

int arm7_run16(int cycles)
{
    return g_arm.code_track ? run_loop<true, true>(cycles) : run_loop<true, false>(cycles);
}

int arm7_run8(int cycles)
{
    return g_arm.code_track ? run_loop<false, true>(cycles) : run_loop<false, false>(cycles);
}

// ---- polling-loop recognition ------------------------------------------------------------

int fast_find(u32 pc)
{
    Arm7State& s = g_arm;
    int k = -1;
    for (int i = 0; i < s.fasts; i++)
        if (s.fast[i].pc == pc) k = i;
    bool fresh = k < 0;
    if (fresh) {
        if (s.fasts >= 16) return -1;
        k = s.fasts;
    }
    if (pc + 32 > 0x8000) return -1;
    FastLoop f{};
    f.pc = pc;
    auto word = [&](u32 a) { return ram_word(a); };
    u32 w0 = word(pc);
    auto add = [&](u32 a) {
        f.address[f.count] = a;
        f.word[f.count] = word(a);
        f.count++;
    };
    if ((w0 & 0xFFF00000) == 0xE5D00000) {
        u32 rd = (w0 >> 12) & 15, rn = (w0 >> 16) & 15;
        if (rd == rn || rd == 15 || rn == 15) return -1;
        u32 w1 = word(pc + 4);
        if (w1 == (0xE1B00000 | rd << 12 | rd))
            f.movs = 1;
        else if ((w1 & 0xFFFFFF00) == (0xE3100000 | rd << 16))
            f.mask = w1 & 0xFF;
        else
            return -1;
        u32 w2 = word(pc + 8);
        u32 q;
        int cost;
        if ((w2 >> 24) == 0x0A) {
            q = pc + 16 + branch_off(w2);
            cost = 7;
        } else if ((w2 >> 24) == 0x1A) {
            q = pc + 12;
            cost = 5;
        } else {
            return -1;
        }
        if ((q & 3) || q + 16 > 0x8000) return -1;
        u32 w3 = word(q);
        if ((w3 & 0xFFFFF000) != (0xE2800000 | rn << 16 | rn << 12)) return -1;
        f.step = rot_imm(w3);
        u32 w4 = word(q + 4);
        u32 rk = (w4 >> 12) & 15;
        if (rk == rd || rk == rn || rk == 15 || ((w4 >> 16) & 15) != rk) return -1;
        u32 back_at;
        if ((w4 & 0xFFF00FFF) == 0xE2500001) {
            f.type = 0;
            back_at = q + 8;
            cost += 5;
        } else if ((w4 & 0xFFF00FFF) == 0xE2800001) {
            u32 w5 = word(q + 8);
            if ((w5 & 0xFFFFF000) != (0xE3500000 | rk << 16)) return -1;
            f.type = 1;
            f.limit = rot_imm(w5);
            back_at = q + 12;
            cost += 6;
        } else {
            return -1;
        }
        u32 wb = word(back_at);
        if (wb != (0x1A000000 | (((pc - (back_at + 8)) >> 2) & 0xFFFFFF))) return -1;
        add(pc);
        add(pc + 4);
        add(pc + 8);
        add(q);
        add(q + 4);
        add(q + 8);
        if (f.type == 1) add(q + 12);
        f.rd = static_cast<u8>(rd);
        f.rn = static_cast<u8>(rn);
        f.rk = static_cast<u8>(rk);
        f.offset = w0 & 0xFFF;
        f.cost = static_cast<u32>(cost);
    } else if ((w0 & 0xFFF00000) == 0xE2800000) {
        u32 rn = (w0 >> 16) & 15;
        if (rn == 15 || ((w0 >> 12) & 15) != rn) return -1;
        f.step = rot_imm(w0);
        u32 w1 = word(pc + 4);
        if ((w1 & 0xFFFFFFF0) != (0xE1500000 | rn << 16)) return -1;
        u32 rk = w1 & 15;
        if (rk == rn || rk == 15) return -1;
        if ((word(pc + 8) >> 28) != 0) return -1;
        if ((word(pc + 12) >> 24) != 0x0A) return -1;
        u32 w4 = word(pc + 16);
        if ((w4 & 0xFFFF0000) != (0xE5D00000 | rn << 16)) return -1;
        u32 rd = (w4 >> 12) & 15;
        if (rd == rn || rd == rk || rd == 15) return -1;
        u32 w5 = word(pc + 20);
        if ((w5 & 0xFFFFFF00) != (0xE3100000 | rd << 16)) return -1;
        f.mask = w5 & 0xFF;
        if (word(pc + 24) != (0x0A000000 | (((pc - (pc + 32)) >> 2) & 0xFFFFFF))) return -1;
        for (u32 i = 0; i < 7; i++) add(pc + 4 * i);
        f.type = 2;
        f.rd = static_cast<u8>(rd);
        f.rn = static_cast<u8>(rn);
        f.rk = static_cast<u8>(rk);
        f.offset = w4 & 0xFFF;
        f.cost = 11;
    } else {
        return -1;
    }
    if (!fresh) {
        f.handler8 = s.fast[k].handler8;
        f.handler16 = s.fast[k].handler16;
    }
    s.fast[k] = f;
    if (fresh) s.fasts++;
    return k;
}
