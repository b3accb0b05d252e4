// The sound CPU against a reference ARM CPU (qemu-arm in user mode, as an ARMv4T core):
// programs built with the cross compiler and seeded random instruction streams run on
// both, and their registers, flags and memory must agree.
//
// Left out of the comparison, because this core sets its own rule there (tested by the
// tables in arm7_test.cpp): word loads from unaligned addresses, halfword accesses at odd
// addresses, stores of r15 (address + 12 here), BX and anything with r15 as an operand,
// and MSR of the control byte. Encodings the architecture leaves unpredictable are never
// generated: condition 15, MUL with Rd = Rm, long multiplies with overlapping registers,
// write-back into the transferred register, block transfers of their own base.
#include "cpu_util.h"
#include "ref_util.h"

#include <gtest/gtest.h>

#include <random>

namespace {

std::string bin_path(const std::string& name, const char* ext)
{
    return std::string(ARM_BIN_DIR) + "/" + name + ext;
}

std::string word_bytes(u32 v)
{
    return std::string(reinterpret_cast<const char*>(&v), 4);
}

const CpuConfig k_ref_configs[] = {{0, 0, 0, 1}, {1, 1, 1, 1}, {0, 2, 1, 1}};

class SoundCpuRef : public ::testing::Test {
  protected:
    void SetUp() override
    {
        qemu = qemu_arm_path();
        if (qemu.empty()) GTEST_SKIP() << "qemu-arm is not installed";
    }
    void TearDown() override { cpu_apply({0, 0, 0, 1}); }

    // The program's output on our CPU in each configuration, checked against qemu's.
    void compare(const std::string& name, const std::string& in, size_t min_out)
    {
        RefRun ref = ref_run_qemu(qemu, bin_path(name, ".elf"), in);
        ASSERT_EQ(ref.status, 0) << name << " under qemu-arm";
        ASSERT_GE(ref.out.size(), min_out);
        std::vector<u8> image = ref_read_file(bin_path(name, ".bin"));
        for (const CpuConfig& c : k_ref_configs) {
            cpu_apply(c);
            ASSERT_TRUE(ref_load(image));
            RefRun got = ref_run_core(in, 400000000);
            EXPECT_EQ(got.status, 0) << name;
            ASSERT_EQ(got.out.size(), ref.out.size()) << name;
            for (size_t i = 0; i < ref.out.size(); i += 4) {
                u32 a = 0, b = 0;
                memcpy(&a, got.out.data() + i, std::min<size_t>(4, ref.out.size() - i));
                memcpy(&b, ref.out.data() + i, std::min<size_t>(4, ref.out.size() - i));
                ASSERT_EQ(a, b) << name << ": output word " << i / 4 << " (dec8 " << c.dec8
                                << ", small " << c.small << ", fast " << c.fast << ")";
            }
        }
    }

    std::string qemu;
};

TEST_F(SoundCpuRef, InstructionTourMatches)
{
    // 10 dumps of 13 words and the data area
    compare("ref_tour", "", 10 * 13 * 4 + 256);
}

TEST_F(SoundCpuRef, CompiledWorkloadMatches)
{
    compare("ref_work", word_bytes(1), 48 * 4);
}

// ---- random streams --------------------------------------------------------------------

constexpr int CODE_WORDS = 128;
constexpr int REC_BYTES = 64 + 256 + CODE_WORDS * 4;
constexpr int OUT_BYTES = 60 + 256;
constexpr u32 RETURN_INSN = 0xE51DF004; // ldr pc, [r13, #-4]

class StreamGen {
  public:
    explicit StreamGen(u32 seed) : m_rng(seed) {}

    // One record of the harness's input: registers, flags, memory and code.
    std::string record(std::vector<u32>& code)
    {
        std::string rec;
        for (int i = 0; i < 14; i++) rec += word_bytes(value());
        rec += word_bytes(pick(16) << 28);
        rec += word_bytes(0);
        for (int i = 0; i < 64; i++) rec += word_bytes(value());
        code = stream();
        for (int i = 0; i < CODE_WORDS; i++)
            rec += word_bytes(i < static_cast<int>(code.size()) ? code[i] : 0);
        return rec;
    }

  private:
    u32 pick(u32 n) { return static_cast<u32>(m_rng() % n); }
    u32 value()
    {
        static const u32 special[] = {0, 1, 31, 32, 33, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        switch (pick(4)) {
        case 0:
            return pick(70);
        case 1:
            return special[pick(8)];
        default:
            return static_cast<u32>(m_rng());
        }
    }
    u32 cond() { return pick(2) ? 14u : pick(15); }
    // r0-r12, r14: everything a stream may write (r13 holds the memory's address)
    u32 dest()
    {
        u32 r = pick(14);
        return r == 13 ? 14 : r;
    }
    u32 src() { return pick(15); } // r0-r14
    u32 dest_not(u32 a, u32 b = 99, u32 c = 99)
    {
        for (;;) {
            u32 r = dest();
            if (r != a && r != b && r != c) return r;
        }
    }
    // add/sub rb, r13, #off (off within 0..255 fits an 8-bit immediate)
    static u32 base_at(u32 rb, int off)
    {
        u32 op = off < 0 ? 0x024D0000u : 0x028D0000u;
        return 0xE0000000u | op | rb << 12 | static_cast<u32>(off < 0 ? -off : off);
    }

    struct Group {
        std::vector<u32> words;
        int skip = -1; // a branch over this many following groups
    };

    Group make()
    {
        Group g;
        auto& w = g.words;
        u32 c = cond() << 28;
        switch (pick(15)) {
        case 0:
        case 1: { // data processing, immediate
            u32 op = pick(16), s = pick(2), rn = src(), rd = dest();
            if (op >= 8 && op <= 11) s = 1, rd = 0;
            if (op == 13 || op == 15) rn = 0;
            w.push_back(c | 1u << 25 | op << 21 | s << 20 | rn << 16 | rd << 12 | pick(16) << 8 |
                        pick(256));
            break;
        }
        case 2:
        case 3: { // data processing, shift by an immediate
            u32 op = pick(16), s = pick(2), rn = src(), rd = dest();
            if (op >= 8 && op <= 11) s = 1, rd = 0;
            if (op == 13 || op == 15) rn = 0;
            w.push_back(c | op << 21 | s << 20 | rn << 16 | rd << 12 | pick(32) << 7 |
                        pick(4) << 5 | src());
            break;
        }
        case 4: { // data processing, shift by a register
            u32 op = pick(16), s = pick(2), rn = src(), rd = dest(), rs = src();
            if (op >= 8 && op <= 11) s = 1, rd = 0;
            if (op == 13 || op == 15) rn = 0;
            if (pick(2))
                w.push_back(0xE2000000u | rs << 16 | dest_not(99) << 12 | 0x3F),
                    rs = w[0] >> 12 & 15;
            w.push_back(c | op << 21 | s << 20 | rn << 16 | rd << 12 | rs << 8 | pick(4) << 5 |
                        1u << 4 | src());
            break;
        }
        case 5: { // MUL, MLA
            u32 rm = src(), rd = dest_not(rm), a = pick(2);
            w.push_back(c | a << 21 | pick(2) << 20 | rd << 16 | (a ? src() : 0) << 12 |
                        src() << 8 | 0x90 | rm);
            break;
        }
        case 6: { // UMULL, UMLAL, SMULL, SMLAL
            u32 rm = src(), lo = dest_not(rm), hi = dest_not(rm, lo);
            w.push_back(c | 1u << 23 | pick(4) << 21 | pick(2) << 20 | hi << 16 | lo << 12 |
                        src() << 8 | 0x90 | rm);
            break;
        }
        case 7: { // LDR, STR, LDRB, STRB at [r13, #off]
            u32 b = pick(2), l = pick(2);
            u32 off = b ? pick(256) : pick(64) * 4;
            w.push_back(c | 0x05800000u | b << 22 | l << 20 | 13u << 16 |
                        (l ? dest() : src()) << 12 | off);
            break;
        }
        case 8: { // the same, written back through a base set up before
            u32 b = pick(2), l = pick(2), rb = dest(), rd = l ? dest_not(rb) : src();
            while (rd == rb) rd = src();
            // the address used and the base's start both inside the memory
            int unit = b ? 1 : 4, lim = b ? 256 : 64;
            int start, off, u;
            u32 p = pick(2);
            for (;;) {
                start = static_cast<int>(pick(static_cast<u32>(lim))) * unit;
                off = static_cast<int>(pick(static_cast<u32>(lim))) * unit;
                u = static_cast<int>(pick(2));
                int addr = p ? start + (u ? off : -off) : start;
                if (addr >= 0 && addr < 256) break;
            }
            w.push_back(base_at(rb, start));
            w.push_back(c | 0x04000000u | p << 24 | static_cast<u32>(u) << 23 | b << 22 | p << 21 |
                        l << 20 | rb << 16 | rd << 12 | static_cast<u32>(off));
            break;
        }
        case 9: { // register offsets, shifted by an immediate
            u32 b = pick(2), l = pick(2), rk = dest(), sh = b ? 0 : pick(3);
            u32 mask = b ? 0xFF : sh == 0 ? 0xFC : sh == 1 ? 0x7E : 0x3F;
            w.push_back(0xE2000000u | src() << 16 | rk << 12 | mask);
            w.push_back(c | 0x07800000u | b << 22 | l << 20 | 13u << 16 |
                        (l ? dest() : src()) << 12 | sh << 7 | rk);
            break;
        }
        case 10: {              // LDRH, STRH, LDRSB, LDRSH
            u32 kind = pick(4); // 0 STRH, 1 LDRH, 2 LDRSB, 3 LDRSH
            u32 l = kind != 0, sh = kind == 0 ? 1 : kind == 1 ? 1 : kind == 2 ? 2 : 3;
            u32 rd = l ? dest() : src();
            u32 bits = 0x80 | sh << 5 | 0x10;
            if (pick(2)) {
                u32 off = kind == 2 ? pick(256) : pick(128) * 2;
                w.push_back(c | 0x01C00000u | l << 20 | 13u << 16 | rd << 12 | (off >> 4) << 8 |
                            bits | (off & 15));
            } else {
                u32 rk = dest();
                w.push_back(0xE2000000u | src() << 16 | rk << 12 | (kind == 2 ? 0xFF : 0xFE));
                w.push_back(c | 0x01800000u | l << 20 | 13u << 16 | rd << 12 | bits | rk);
            }
            break;
        }
        case 11: { // LDM, STM around the middle of the memory
            u32 rb = dest(), l = pick(2), list = 0;
            while (!list) list = static_cast<u32>(m_rng()) & 0x5FFF & ~(1u << rb);
            w.push_back(base_at(rb, 128));
            w.push_back(c | 0x08000000u | pick(4) << 23 | pick(2) << 21 | l << 20 | rb << 16 |
                        list);
            break;
        }
        case 12: { // SWP, SWPB
            u32 b = pick(2), rb = dest(), rd = dest_not(rb), rm = src();
            while (rm == rb) rm = src();
            w.push_back(base_at(rb, static_cast<int>(b ? pick(256) : pick(64) * 4)));
            w.push_back(c | 0x01000090u | b << 22 | rb << 16 | rd << 12 | rm);
            break;
        }
        case 13: // MSR of the flags
            if (pick(2))
                w.push_back(c | 0x0328F000u | pick(16) << 8 | pick(256));
            else
                w.push_back(c | 0x0128F000u | src());
            break;
        default: // B, BL forward
            w.push_back(c | 0x0A000000u | pick(2) << 24);
            g.skip = static_cast<int>(pick(4));
            break;
        }
        return g;
    }

    std::vector<u32> stream()
    {
        std::vector<Group> groups;
        int words = 0;
        for (;;) {
            Group g = make();
            if (words + static_cast<int>(g.words.size()) > 60) break;
            words += static_cast<int>(g.words.size());
            groups.push_back(g);
        }
        std::vector<u32> code;
        std::vector<size_t> at;
        for (const Group& g : groups) {
            at.push_back(code.size());
            code.insert(code.end(), g.words.begin(), g.words.end());
        }
        at.push_back(code.size());
        for (size_t i = 0; i < groups.size(); i++) {
            if (groups[i].skip < 0) continue;
            size_t to = std::min(groups.size(), i + 1 + static_cast<size_t>(groups[i].skip));
            int off = static_cast<int>(at[to]) - static_cast<int>(at[i]) - 2;
            code[at[i]] |= static_cast<u32>(off) & 0xFFFFFF;
        }
        code.push_back(RETURN_INSN);
        return code;
    }

    std::mt19937 m_rng;
};

std::string hex_words(const std::vector<u32>& v)
{
    std::string s;
    char b[12];
    for (u32 w : v) snprintf(b, sizeof b, "%08X ", w), s += b;
    return s;
}

TEST_F(SoundCpuRef, RandomStreamsMatch)
{
    constexpr int STREAMS = 400;
    StreamGen gen(20261215);
    std::string in;
    std::vector<std::vector<u32>> codes(STREAMS);
    for (int i = 0; i < STREAMS; i++) in += gen.record(codes[i]);
    ASSERT_EQ(in.size(), static_cast<size_t>(STREAMS) * REC_BYTES);

    RefRun ref = ref_run_qemu(qemu, bin_path("ref_streams", ".elf"), in);
    size_t done = ref.out.size() / OUT_BYTES;
    ASSERT_EQ(ref.status, 0) << "qemu-arm failed in stream " << done << ": "
                             << (done < codes.size() ? hex_words(codes[done]) : "");
    ASSERT_EQ(ref.out.size(), static_cast<size_t>(STREAMS) * OUT_BYTES);
    std::vector<u8> image = ref_read_file(bin_path("ref_streams", ".bin"));
    for (const CpuConfig& c : {k_ref_configs[0], k_ref_configs[1]}) {
        cpu_apply(c);
        ASSERT_TRUE(ref_load(image));
        RefRun got = ref_run_core(in, 200000000, 512);
        ASSERT_EQ(got.status, 0);
        ASSERT_EQ(got.out.size(), ref.out.size());
        for (int i = 0; i < STREAMS; i++) {
            const char* g = got.out.data() + i * OUT_BYTES;
            const char* r = ref.out.data() + i * OUT_BYTES;
            if (memcmp(g, r, OUT_BYTES) == 0) continue;
            std::string what;
            for (int k = 0; k < OUT_BYTES / 4; k++) {
                u32 a, b;
                memcpy(&a, g + k * 4, 4);
                memcpy(&b, r + k * 4, 4);
                if (a == b) continue;
                char t[80];
                if (k < 13)
                    snprintf(t, sizeof t, "r%d %08X, reference %08X; ", k, a, b);
                else if (k == 13)
                    snprintf(t, sizeof t, "r14 %08X, reference %08X; ", a, b);
                else if (k == 14)
                    snprintf(t, sizeof t, "flags %08X, reference %08X; ", a, b);
                else
                    snprintf(t, sizeof t, "memory +%d %08X, reference %08X; ", (k - 15) * 4, a, b);
                what += t;
            }
            ADD_FAILURE() << "stream " << i << " (dec8 " << c.dec8 << "): " << what
                          << "\ncode: " << hex_words(codes[i]);
            return;
        }
    }
}

} // namespace
