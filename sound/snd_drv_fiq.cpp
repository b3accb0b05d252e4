// The driver's fast-interrupt handler carried out natively inside the sound CPU's run loop:
// one step per instruction of the known handler, each with exactly the interpreter's
// effects, event checks and cycle cost, so that the interpreter can take over at any
// instruction boundary. It runs only while the handler's words are the known ones.
#include "sound/arm7.h"
#include "sound/arm7_int.h"
#include "sound/snd_drv_int.h"

namespace {

struct FiqState {
    int checked; // the identity check passed, at code generation gen
    u32 gen;
};
FiqState s_fiq;

bool covered(u32 a)
{
    return a == 0x1C || (a >= 0xC40 && a <= 0xD60) || (a >= 0x6810 && a <= 0x6868) ||
           (a >= 0x6888 && a <= 0x6898) || a == 0x68B4;
}

u32 word(u32 a)
{
    return drv::m32(a);
}

// Visits the covered words in their order.
template <typename F> void each_covered(F f)
{
    f(0x1Cu);
    for (u32 a = 0xC40; a <= 0xD60; a += 4) f(a);
    for (u32 a = 0x6810; a <= 0x6868; a += 4) f(a);
    for (u32 a = 0x6888; a <= 0x6898; a += 4) f(a);
    f(0x68B4u);
}

bool identity_ok(int track)
{
    Arm7State& s = g_arm;
    if (track && s_fiq.checked && s_fiq.gen == s.code_gen) return true;
    const u32* expected = drv::handler_identity();
    if (!expected || drv::handler_hash() != *expected) return false;
    const u32 gen = s.code_gen;
    // A later write into any covered word now counts as a code change.
    each_covered([&](u32 a) {
        u32 w = a >> 2;
        s.dec_live[w >> 5] |= 1u << (w & 31);
    });
    s_fiq.gen = gen;
    s_fiq.checked = 1;
    return true;
}

inline bool cond(u32 c)
{
    return (g_arm.cond_ok[c] >> (g_arm.cpsr >> 28)) & 1;
}

inline void flags_cmp(u32 a, u32 b)
{
    u32 r = a - b;
    u32 f = (r & 0x80000000) | (r ? 0 : Z_FLAG) | (a >= b ? 0x20000000u : 0) |
            ((((a ^ b) & (a ^ r)) >> 31) << 28);
    g_arm.cpsr = (g_arm.cpsr & 0x0FFFFFFF) | f;
}

inline void flags_nz(u32 v)
{
    g_arm.cpsr = (g_arm.cpsr & 0x3FFFFFFF) | (v & 0x80000000) | (v ? 0 : Z_FLAG);
}

inline u32 n_ld(u32 a)
{
    return ror32(rd32(a), (a & 3) * 8);
}

constexpr u32 EQ = 0, NE = 1, HI = 8, GT = 12;

} // namespace

namespace drv {

u32 handler_hash()
{
    u32 h = 0;
    bool first = true;
    each_covered([&](u32 a) {
        u32 w = word(a);
        if (first)
            h = w;
        else
            h = ((h << 5) | (h >> 27)) ^ w;
        first = false;
    });
    return h;
}

void fiq_reset()
{
    s_fiq = FiqState{};
}

} // namespace drv

int arm7_fiq_fast(int on)
{
    g_arm.fiq_fast = on;
    return on;
}

int fiq_native(int* cycles, int budget, int track)
{
    if (!identity_ok(track)) return 1;
    Arm7State& s = g_arm;
    u32* const r = s.r;
    int t = *cycles;
    u32 pc = 0x1C;
    for (;;) {
        u32 next = pc + 4;
        int cost = 1;
        bool ev = false;     // a step that passes the event check
        bool resume = false; // a return or a step run by step_one: always the resume point
        switch (pc) {
        case 0x1C:
            next = 0xC40;
            cost = 3;
            break;
        case 0xC40:
        case 0xC44:
        case 0xC48:
            r[10 + (pc - 0xC40) / 4] = n_ld(0x1128 + (pc - 0xC40));
            cost = 3;
            ev = true;
            break;
        case 0xC4C:
            r[8] = rd8(r[12] + 8);
            cost = 3;
            ev = true;
            break;
        case 0xC50:
            flags_cmp(r[8], 1);
            break;
        case 0xC54:
            if (cond(EQ)) next = 0xC64, cost = 3;
            break;
        case 0xC58:
            r[13] = n_ld(0x1134);
            cost = 3;
            ev = true;
            break;
        case 0xC5C:
            r[8] = 1;
            break;
        case 0xC60:
            wr8(r[12] + 8, r[8]);
            cost = 2;
            ev = true;
            break;
        case 0xC64:
            r[8] = s.spsr;
            ev = true;
            break;
        case 0xC68:
        case 0xC94: {
            int w = 0;
            cost = block_transfer(pc == 0xC68 ? 0xE92D41FFu : 0xE8BD41FFu, &w);
            ev = true;
            break;
        }
        case 0xC6C:
            r[0] = rd8(r[11] + 0x500);
            cost = 3;
            ev = true;
            break;
        case 0xC70:
            flags_cmp(r[0], 2);
            break;
        case 0xC74:
            if (cond(EQ)) next = 0xD64, cost = 3;
            break;
        case 0xC78:
            flags_cmp(r[0], 1);
            break;
        case 0xC7C:
            if (cond(EQ)) next = 0xCA4, cost = 3;
            break;
        case 0xC80:
        case 0xCD0:
            r[0] = 1;
            break;
        case 0xC84:
        case 0xC88:
        case 0xC8C:
        case 0xC90:
            wr8(r[11] + 0x504, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xC98:
        case 0xCE0:
        case 0xD04:
            psr_transfer(word(pc));
            ev = true;
            break;
        case 0xC9C:
            r[14] -= 4;
            break;
        case 0xCA0:
        case 0x685C: {
            int w = 0;
            r[15] = pc + 8;
            cost = step_one(word(pc), pc, &w);
            next = w ? r[15] : pc + 4;
            resume = true;
            break;
        }
        case 0xCA4:
            r[0] = 0xD4;
            break;
        case 0xCA8:
            wr32(r[11] + 0x94, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xCAC:
        case 0xCB8:
            r[0] = n_ld(r[12] + (pc == 0xCAC ? 0x20 : 0x38));
            cost = 3;
            ev = true;
            break;
        case 0xCB0:
        case 0xCBC:
        case 0xD20:
            r[0] += 1;
            break;
        case 0xCB4:
        case 0xCC0:
            wr32(r[12] + (pc == 0xCB4 ? 0x20 : 0x38), r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xCC4:
            r[0] = rd8(r[12] + 3);
            cost = 3;
            ev = true;
            break;
        case 0xCC8:
            flags_cmp(r[0], 1);
            break;
        case 0xCCC:
            if (cond(EQ)) next = 0xD10, cost = 3;
            break;
        case 0xCD4:
        case 0xD0C:
            wr8(r[12] + 3, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xCD8:
        case 0xCFC:
            r[0] = s.cpsr;
            ev = true;
            break;
        case 0xCDC:
            r[0] &= ~0xC0u;
            break;
        case 0xCE4:
        case 0xCF0:
            wr32(r[13] - 4, pc + 12);
            r[13] -= 4;
            cost = 3;
            ev = true;
            break;
        case 0xCE8:
        case 0xCF4:
            break;
        case 0xCEC:
            next = 0x6810;
            cost = 3;
            break;
        case 0xCF8:
            next = 0xD1C;
            cost = 3;
            break;
        case 0xD00:
            r[0] |= 0xC0;
            break;
        case 0xD08:
            r[0] = 0;
            break;
        case 0xD10:
            r[0] = 0x80;
            break;
        case 0xD14:
            wr32(r[11] + 0xA4, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xD18:
            next = 0xC80;
            cost = 3;
            break;
        case 0xD1C:
            r[0] = n_ld(r[12] + 0x2C);
            cost = 3;
            ev = true;
            break;
        case 0xD24:
            wr32(r[12] + 0x2C, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xD28:
        case 0xD58:
            r[0] = n_ld(r[12] + 0x180);
            cost = 3;
            ev = true;
            break;
        case 0xD2C:
            r[1] = n_ld(r[10] + 0xAC);
            cost = 3;
            ev = true;
            break;
        case 0xD30:
            flags_cmp(r[0], r[1]);
            break;
        case 0xD34:
            if (cond(HI)) {
                wr32(r[10] + 0xAC, r[0]);
                cost = 2;
                ev = true;
            }
            break;
        case 0xD38:
            r[0] = rd8(r[12] + 0x26);
            cost = 3;
            ev = true;
            break;
        case 0xD3C:
            flags_cmp(r[0], 1);
            r[0] -= 1;
            break;
        case 0xD40:
        case 0xD4C:
            wr8(r[12] + 0x26, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xD44:
            if (cond(NE)) next = 0xD60, cost = 3;
            break;
        case 0xD48:
            r[0] = 50;
            break;
        case 0xD50:
            r[0] = n_ld(r[12] + 0x28);
            cost = 3;
            ev = true;
            break;
        case 0xD54:
            wr32(r[10] + 0xA8, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xD5C:
            wr32(r[10] + 0xAC, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0xD60:
        case 0x68B4: {
            const u32 a = r[13];
            r[13] = a + 4;
            next = rd32(a) & ~3u;
            cost = 5;
            resume = true;
            break;
        }
        case 0x6810:
            r[5] = 0xE718;
            break;
        case 0x6814:
            r[5] += 0x38;
            break;
        case 0x6818:
            r[0] = n_ld(r[5] + 0xC);
            cost = 3;
            ev = true;
            break;
        case 0x681C:
            r[0] += 1;
            break;
        case 0x6820:
            wr32(r[5] + 0xC, r[0]);
            cost = 2;
            ev = true;
            break;
        case 0x6824:
            r[6] = n_ld(r[5] + 8);
            cost = 3;
            ev = true;
            break;
        case 0x6828:
            flags_cmp(r[6], 0);
            break;
        case 0x682C:
            if (cond(GT)) next = 0x68AC, cost = 3;
            break;
        case 0x6830:
            r[0] = 0xE438;
            break;
        case 0x6834:
            r[0] += 0x18;
            break;
        case 0x6838:
            r[3] = 16;
            break;
        case 0x683C:
            r[1] = rd8(r[0]);
            cost = 3;
            ev = true;
            break;
        case 0x6840:
            flags_nz(r[1] & 0x80);
            break;
        case 0x6844:
        case 0x6850:
            if (cond(pc == 0x6844 ? EQ : NE)) next = 0x6888, cost = 3;
            break;
        case 0x6848:
            flags_nz(r[1] & 1);
            break;
        case 0x684C:
            if (cond(EQ)) flags_nz(r[1] & 0x20);
            break;
        case 0x6854:
            r[4] = n_ld(r[0] + 4);
            cost = 3;
            ev = true;
            break;
        case 0x6858:
            r[2] = n_ld(r[0] + 0x14);
            cost = 3;
            ev = true;
            break;
        case 0x6860:
            wr32(r[0] + 0x14, r[2]);
            cost = 2;
            ev = true;
            break;
        case 0x6864:
            flags_nz(r[1] & 2);
            break;
        case 0x6868:
            if (cond(EQ)) next = 0x6888, cost = 3;
            break;
        case 0x6888:
            r[0] += 0x30;
            break;
        case 0x688C:
            flags_cmp(r[3], 1);
            r[3] -= 1;
            break;
        case 0x6890:
            if (cond(NE)) next = 0x683C, cost = 3;
            break;
        case 0x6894:
            flags_nz(r[6]);
            break;
        case 0x6898:
            if (cond(EQ)) next = 0x68B4, cost = 3;
            break;
        default:
            r[15] = pc;
            *cycles = t;
            return 1;
        }
        t += cost;
        if (t >= budget) {
            r[15] = next;
            *cycles = t;
            return 0;
        }
        if (resume || (ev && s.event)) {
            if (s.event) {
                if (!s.run_left) {
                    r[15] = next;
                    *cycles = t;
                    return 2;
                }
                s.event = 0;
                if (s.fiq_line && !(s.cpsr & F_BIT)) {
                    r[15] = next;
                    take_fiq();
                    t += 3;
                    next = 0x1C;
                }
            }
        }
        if (!covered(next)) {
            r[15] = next;
            *cycles = t;
            return 1;
        }
        pc = next;
    }
}
