// The sound CPU's run loop over the decode cache (full and compact entry layouts), the
// polling-loop fast path and the call shortcut.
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

// Handler table dispatch shared by both layouts: Full reads fields from the entry, the
// compact layout takes them from the instruction word.
template <bool Full> int run_loop(int budget)
{
    Arm7State& s = g_arm;
    u32* const r = s.r;
    s.run_left = 1;
    s.event = s.fiq_line && !(s.cpsr & F_BIT) ? 1 : 0;
    if (budget < 1) return 0;
    const int B = budget;
    int t = 0;
    for (;;) {
        if (s.event) {
            if (!s.run_left) goto done;
            s.event = 0;
            if (s.fiq_line && !(s.cpsr & F_BIT)) {
                take_fiq();
                t += 3;
            }
        }
        for (;;) {
            const u32 pc = r[15];
            if (pc >= 0x8000) {
                u32 insn = pc < 0x800000 ? ram_word(pc) : aica_arm_read32(pc & ~3u);
                u32 c = insn >> 28;
                if (c != 14 && !((s.cond_ok[c] >> (s.cpsr >> 28)) & 1)) {
                    r[15] = pc + 4;
                    t += 1;
                } else {
                    int wrote = 0;
                    t += exec_generic(insn, pc, &wrote);
                    if (!wrote) r[15] = pc + 4;
                }
                if (t >= B) goto done;
                break;
            }
            const u32 w = pc >> 2;
            u32 insn, h, op, rd, rn, rm, c;
            if constexpr (Full) {
                DecEntry* e = &s.dec[w];
                if (!s.code_track && e->handler && e->instruction != ram_word(pc)) e->handler = 0;
                if (!e->handler) {
                    insn = ram_word(pc);
                    u32 k = decode(insn);
                    s.dec_live[w >> 5] |= 1u << (w & 31);
                    e->instruction = insn;
                    e->handler = k + 1;
                    e->operand = kind_operand(k, insn);
                    e->rd = static_cast<u8>((insn >> 12) & 15);
                    e->rn = static_cast<u8>((insn >> 16) & 15);
                    e->rm = static_cast<u8>(insn & 15);
                    e->cond = static_cast<u8>(insn >> 28);
                    if (s.fast_on && (k == K_ADDI || k == K_LDRB)) {
                        int f = fast_find(pc);
                        if (f >= 0) {
                            s.fast[f].handler16 = e->handler;
                            e->handler = H_FASTLOOP;
                            e->rm = static_cast<u8>(f);
                        }
                    }
                }
                insn = e->instruction;
                h = e->handler;
                op = e->operand;
                rd = e->rd;
                rn = e->rn;
                rm = e->rm;
                c = e->cond;
            } else {
                DecEntry8* e = &s.dec8[w];
                if (!s.code_track && e->handler && e->instruction != ram_word(pc)) e->handler = 0;
                if (!e->handler) {
                    insn = ram_word(pc);
                    u32 k = decode(insn);
                    s.dec_live[w >> 5] |= 1u << (w & 31);
                    e->instruction = insn;
                    e->handler = k + 1;
                    if (s.fast_on && (k == K_ADDI || k == K_LDRB)) {
                        int f = fast_find(pc);
                        if (f >= 0) {
                            s.fast[f].handler8 = e->handler;
                            e->handler = H_FASTLOOP;
                        }
                    }
                }
                insn = e->instruction;
                h = e->handler;
                rd = (insn >> 12) & 15;
                rn = (insn >> 16) & 15;
                rm = insn & 15;
                c = insn >> 28;
                op = 0;
            }
            if (c != 14 && !((s.cond_ok[c] >> (s.cpsr >> 28)) & 1)) {
                r[15] = pc + 4;
                t += 1;
                if (t < B) continue;
                goto done;
            }
            if constexpr (!Full) {
                if (h != H_FASTLOOP) op = kind_operand(h - 1, insn);
            }
        dispatch:
            switch (h) {
            case K_GENERIC + 1: {
                int wrote = 0;
                t += exec_generic(insn, pc, &wrote);
                if (!wrote) r[15] = pc + 4;
                if (t >= B) goto done;
                goto head;
            }
            case K_BL + 1:
                r[14] = pc + 4;
                [[fallthrough]];
            case K_B + 1:
                r[15] = pc + 8 + op;
                t += 3;
                if (t < B) continue;
                goto done;
            case K_ADDI + 1:
                r[rd] = r[rn] + op;
                goto straight;
            case K_SUBI + 1:
                r[rd] = r[rn] - op;
                goto straight;
            case K_SUBSI + 1: {
                u32 a = r[rn];
                r[rd] = a - op;
                s.cpsr = (s.cpsr & 0x0FFFFFFF) | sub_flags(a, op);
                goto straight;
            }
            case K_CMPI + 1:
                s.cpsr = (s.cpsr & 0x0FFFFFFF) | sub_flags(r[rn], op);
                goto straight;
            case K_TSTI + 1:
                s.cpsr = (s.cpsr & 0x3FFFFFFF) | nz(r[rn] & op);
                goto straight;
            case K_TSTI_ROT + 1:
                s.cpsr = (s.cpsr & 0x1FFFFFFF) | nz(r[rn] & op);
                goto straight;
            case K_MOVI + 1:
                r[rd] = op;
                goto straight;
            case K_MOVR + 1:
                r[rd] = r[rm];
                goto straight;
            case K_MOVSR + 1: {
                u32 v = r[rm];
                r[rd] = v;
                s.cpsr = (s.cpsr & 0x3FFFFFFF) | nz(v);
                goto straight;
            }
            case K_LDRB + 1:
                r[rd] = rd8(r[rn] + op);
                t += 3;
                goto next_head;
            case K_LDR + 1: {
                u32 a = r[rn] + op;
                r[rd] = ror32(rd32(a), (a & 3) * 8);
                t += 3;
                goto next_head;
            }
            case K_LDR_PC + 1: {
                u32 a = pc + 8 + op;
                r[rd] = ror32(rd32(a), (a & 3) * 8);
                t += 3;
                goto next_head;
            }
            case K_STRB + 1:
                wr8(r[rn] + op, r[rd]);
                t += 2;
                goto next_head;
            case K_STR + 1:
                wr32(r[rn] + op, r[rd]);
                t += 2;
                goto next_head;
            case K_PUSH_PC + 1: {
                wr32(r[rn] - 4, pc + 12);
                r[rn] -= 4;
                if (s.fast_on && !s.event && t + 4 < B && ram_word(pc + 4) == 0xE1A00000) {
                    u32 b = ram_word(pc + 8);
                    if ((b >> 24) == 0xEA) {
                        t += 7;
                        r[15] = pc + 16 + branch_off(b);
                        if (t < B) continue;
                        goto done;
                    }
                }
                t += 3;
                goto next_head;
            }
            case K_POP_PC + 1: {
                u32 a = r[rn];
                r[rn] = a + 4;
                r[15] = rd32(a) & ~3u;
                t += 5;
                if (t >= B) goto done;
                goto head;
            }
            case K_ANDI + 1:
                r[rd] = r[rn] & op;
                goto straight;
            case K_ORRI + 1:
                r[rd] = r[rn] | op;
                goto straight;
            case K_BICI + 1:
                r[rd] = r[rn] & ~op;
                goto straight;
            case K_ADD_PC + 1:
                r[rd] = pc + 8 + op;
                goto straight;
            case K_ADDR + 1:
                r[rd] = r[rn] + r[rm];
                goto straight;
            case K_CMPR + 1:
                s.cpsr = (s.cpsr & 0x0FFFFFFF) | sub_flags(r[rn], r[rm]);
                goto straight;
            case K_PSR + 1: {
                int wrote = 0;
                t += exec_generic(insn, pc, &wrote);
                if (!wrote) r[15] = pc + 4;
                if (t >= B) goto done;
                goto head;
            }
            case H_FASTLOOP: {
                FastLoop* f = Full ? &s.fast[rm] : loop_of(pc);
                u32 replaced = Full ? f->handler16 : f->handler8;
                if (s.event || !fast_forward(*f, t, B)) {
                    h = replaced;
                    if constexpr (Full) {
                        rm = insn & 15;
                    } else {
                        op = kind_operand(h - 1, insn);
                    }
                    goto dispatch;
                }
                r[15] = pc;
                if (t >= B) goto done;
                goto head;
            }
            default:
                goto done;
            }
        straight:
            r[15] = pc + 4;
            t += 1;
            if (t < B) continue;
            goto done;
        next_head:
            r[15] = pc + 4;
            if (t >= B) goto done;
        head:
            break;
        }
    }
done:
    s.cycles_run += static_cast<u64>(t);
    return t;
}

} // namespace

int arm7_run16(int cycles)
{
    return run_loop<true>(cycles);
}

int arm7_run8(int cycles)
{
    return run_loop<false>(cycles);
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
