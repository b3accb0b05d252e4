// Packed reads: each 32-bit stream word comes from four ROM bytes, descrambled with a fixed
// key; the bits, most significant first, carry the dictionary and then one code per byte.
#include "vazir/vazir_m1.h"
#include "platform/log.h"
#include "vazir/vazir_rom.h"
#include <cstring>

namespace {
constexpr u32 WINDOW = 4096;

class BitStream {
  public:
    explicit BitStream(u32 at) : m_pos(at) {}
    // The next n bits (1 to 32).
    u32 bits(unsigned n)
    {
        if (m_avail < n) {
            m_pair = (m_pair << 32) | word();
            m_avail += 32;
        }
        m_avail -= n;
        return static_cast<u32>((m_pair >> m_avail) & ((1ull << n) - 1));
    }

  private:
    u32 word();

    u64 m_pos;
    u64 m_pair = 0; // previous word high, current word low
    unsigned m_avail = 0;
    u64 m_start = 0;
    u32 m_len = 0;
    u8 m_window[WINDOW];
};

u32 BitStream::word()
{
    const u64 size = vazir_rom_size();
    if (m_pos + 4 > size) return 0;
    if (m_pos < m_start || m_pos + 4 > m_start + m_len) {
        u64 n = (size - m_pos) & ~3ull;
        m_start = m_pos;
        m_len = static_cast<u32>(n < WINDOW ? n : WINDOW);
        if (!vazir_rom_read(static_cast<u32>(m_pos), m_window, m_len)) {
            m_len = 0;
            m_pos += 4;
            return 0;
        }
    }
    const u8* b = m_window + (m_pos - m_start);
    m_pos += 4;
    u32 w = (static_cast<u32>(b[1] ^ b[3]) << 24) | (static_cast<u32>(b[0] ^ b[2]) << 16) |
            (static_cast<u32>(b[1]) << 8) | b[0];
    return w ^ VAZIR_M1_KEY;
}
} // namespace

int vazir_m1_read(u32 rom_offset, void* dest, u32 length)
{
    u8* out = static_cast<u8*>(dest);
    if (rom_offset >= vazir_rom_size()) {
        host_log("packed read past the ROM's end: %08X", rom_offset);
        memset(out, 0, length);
        return -1;
    }
    BitStream in(rom_offset);
    u8 dict[VAZIR_M1_DICT];
    for (u8& d : dict) d = static_cast<u8>(in.bits(8));
    const bool delta = dict[0] & 0x40;
    for (u32 i = 0; i < length; ++i) {
        u8 v;
        if (in.bits(1) == 0) {
            if (in.bits(1) == 0) {
                u32 e = in.bits(2);
                v = e ? dict[e] : static_cast<u8>(in.bits(8));
            } else if (in.bits(1) == 0) {
                v = dict[4 + in.bits(2)];
            } else {
                v = dict[8 + in.bits(3)];
            }
        } else if (in.bits(1) == 0) {
            v = dict[16 + in.bits(5)];
        } else {
            u32 x = in.bits(6);
            if (x == 63) {
                memset(out + i, 0, length - i);
                return 0;
            }
            v = dict[48 + x];
        }
        out[i] = delta && i >= 2 ? static_cast<u8>(out[i - 2] - v) : v;
    }
    return 0;
}
