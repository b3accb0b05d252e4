// Song data for the mirrored stand-in driver (sound/driver/mirror*), built here: patches on
// tones of the three kinds (split by zones, key map, one zone per key), samples in the
// three formats, velocity curves, songs and effects. It travels in a pack; system control
// 48 of the mirrored driver attaches it to a port. Also the identity values of an image
// and the scripted run that the native driver's checks and the benchmark play.
#pragma once
#include "platform/types.h"
#include <cstring>
#include <vector>

namespace drv_fixture {

// Offsets in the song data (the port's R0 is the song data's start).
constexpr u32 LAYERS = 0x80, PATCH_LIST = 0xC0, RANGES = 0x100, BANKS = 0x180, FIXED = 0x1A0,
              CURVES = 0x1C0, SAMPLES = 0x300, SOUNDS = 0x340, TONE_A = 0x600, TONE_B = 0x900,
              TONE_C = 0xC00, SAMPLE_DATA = 0x1800, SIZE = 0x2200;

class Bytes {
  public:
    explicit Bytes(u32 size) : m_b(size, 0) {}
    void b(u32 at, u32 v) { m_b.at(at) = static_cast<u8>(v); }
    void h(u32 at, u32 v)
    {
        b(at, v);
        b(at + 1, v >> 8);
    }
    void w(u32 at, u32 v)
    {
        h(at, v);
        h(at + 2, v >> 16);
    }
    void bytes(u32 at, std::initializer_list<int> v)
    {
        for (int x : v) b(at++, static_cast<u32>(x));
    }
    std::vector<u8>& data() { return m_b; }

  private:
    std::vector<u8> m_b;
};

// A zone record: highest note (kind 0), sample, pan, level, envelope, velocity range and
// exclusive group.
inline void zone(Bytes& d, u32 z, u32 high, u32 sample, u32 pan, u32 level, u32 vlo, u32 vhi,
                 u32 excl = 0, u32 group = 0, u32 flags = 0)
{
    d.b(z + 0, high);
    d.b(z + 1, flags);
    d.h(z + 2, 256 + sample);
    d.h(z + 4, 0);
    d.b(z + 6, pan);
    d.b(z + 7, sample == 2 ? 0x8A : 0x0D); // direct level, or the patch's
    d.b(z + 8, level);
    d.b(z + 10, static_cast<u32>(-1) & 0xFF); // a semitone down
    d.b(z + 11, 8);
    d.h(z + 12, 0x001F); // fastest attack
    d.h(z + 14, 0x0410); // a quick release
    d.b(z + 30, 0);
    d.b(z + 31, 0x21);
    d.b(z + 32, vlo);
    d.b(z + 33, vhi);
    d.b(z + 34, excl);
    d.b(z + 35, group);
    d.b(z + 36, 128 + 3);
    d.h(z + 48, 0x0A45); // an LFO
}

// A split header: zone count, velocity range (split tones), curve, transposes, routes and
// bend ranges.
inline void split(Bytes& d, u32 w, u32 zones, u32 vlo, u32 vhi, u32 curve)
{
    d.b(w + 0, zones);
    d.b(w + 2, vlo);
    d.b(w + 3, vhi);
    d.b(w + 6, curve);
    d.b(w + 12, 0x7F); // -1 semitone (7-bit)
    d.b(w + 13, 0x05);
    d.bytes(w + 16, {15, 0x40, 3, 0x20, 15, 0xC0, 0, 0}); // pitch-LFO depth routes
    d.b(w + 33, 2);
    d.b(w + 34, 12);
}

inline std::vector<u8> song_data()
{
    Bytes d(SIZE);
    d.w(36, BANKS);
    d.w(40, CURVES);
    d.w(44, SOUNDS);
    d.w(48, FIXED);
    d.w(60, SAMPLES);
    d.w(64, LAYERS);
    d.w(68, PATCH_LIST);
    d.w(80, 0);
    // layers: channel 0 a patch and an effect layer, 1 key map, 2 one zone per key,
    // 3 a patch of the fixed tones, 15 the effects
    for (u32 i = 0; i < 64; i++) d.b(LAYERS + i, 255);
    d.bytes(LAYERS + 0, {0, 3, 255});
    d.bytes(LAYERS + 4, {1, 255});
    d.bytes(LAYERS + 8, {2, 255});
    d.bytes(LAYERS + 12, {4, 255});
    d.bytes(LAYERS + 60, {5, 255});
    const u32 patches[6][2] = {{0, 0x80}, {1, 0x80}, {2, 0x80}, {3, 0x81}, {4, 0x82}, {5, 0x80}};
    d.b(PATCH_LIST, 6);
    for (u32 i = 0; i < 6; i++) {
        u32 e = PATCH_LIST + 4 + 4 * i;
        d.b(e, patches[i][0]);
        d.b(e + 1, patches[i][1]);
        d.h(e + 2, RANGES + 16 * i);
        d.bytes(RANGES + 16 * i + 4, {0, 127, 1, 127});
        d.b(RANGES + 16 * i + 11, 0x0F); // default pan
    }
    // banks: bank 0 with programs 0 (split tone), 1 (key map), 2 (per key); fixed tones
    d.b(BANKS, 1);
    d.h(BANKS + 2, 0x10);
    d.b(BANKS + 0x10, 3);
    d.h(BANKS + 0x12, TONE_A - BANKS - 0x10);
    d.h(BANKS + 0x14, TONE_B - BANKS - 0x10);
    d.h(BANKS + 0x16, TONE_C - BANKS - 0x10);
    d.b(FIXED, 1);
    d.h(FIXED + 2, TONE_A - FIXED);
    // velocity curves: two
    d.w(CURVES, 1);
    for (u32 v = 0; v < 128; v++) {
        d.b(CURVES + 4 + v, v * 2);
        d.b(CURVES + 4 + 128 + v, 64 + v);
    }
    // samples: 256 16-bit looped, 257 8-bit one-shot, 258 4-bit looped
    const u32 data16 = SAMPLE_DATA, data8 = SAMPLE_DATA + 0x400, data4 = SAMPLE_DATA + 0x600;
    d.w(SAMPLES + 4, data16 | 0u << 23 | 1u << 25);
    d.h(SAMPLES + 8, 16);
    d.h(SAMPLES + 10, 500);
    d.w(SAMPLES + 16 + 4, data8 | 1u << 23);
    d.h(SAMPLES + 16 + 10, 500);
    d.w(SAMPLES + 32 + 4, data4 | 2u << 23 | 1u << 25);
    d.h(SAMPLES + 32 + 8, 32);
    d.h(SAMPLES + 32 + 10, 1000);
    for (u32 i = 0; i < 512; i++) {
        s16 v = static_cast<s16>((i % 64) < 32 ? 9000 : -9000);
        d.h(data16 + 2 * i, static_cast<u16>(v));
        d.b(data8 + i, (i % 40) < 20 ? 0x50 : 0xB0);
        if (i < 512) d.b(data4 + i, (i * 37) & 0xFF);
    }
    // tone A: split by zones, soft and loud splits of two zones each
    d.b(TONE_A, 0);
    d.h(TONE_A + 8, 0x40);
    d.h(TONE_A + 10, 0x100);
    split(d, TONE_A + 0x40, 1, 0, 63, 0);
    zone(d, TONE_A + 0x80, 59, 0, 0x0C, 200, 0, 127);
    zone(d, TONE_A + 0xC0, 127, 1, 0x80, 160, 0, 127);
    split(d, TONE_A + 0x100, 1, 64, 127, 1);
    zone(d, TONE_A + 0x140, 59, 2, 0x14, 220, 0, 127, 0, 0, 0x80);
    zone(d, TONE_A + 0x180, 127, 0, 0x80, 180, 0, 127);
    // tone B: a key map from 36 to 72; two exclusive zones of one group and a plain one
    d.b(TONE_B, 1);
    d.h(TONE_B + 8, 0x40);
    const u32 wb = TONE_B + 0x40;
    split(d, wb, 0, 0, 127, 0);
    d.b(wb + 64, 36);
    d.b(wb + 65, 72);
    for (u32 n = 36; n <= 72; n++)
        d.h(wb + 66 + 2 * (n - 36), n < 48 ? 0xC0 : n < 60 ? 0x100 : 0x140);
    zone(d, wb + 0xC0, 0, 0, 0x04, 200, 1, 127, 0x81, 5);
    zone(d, wb + 0x100, 0, 1, 0x18, 200, 1, 127, 0x81, 5);
    zone(d, wb + 0x140, 0, 2, 0x80, 200, 1, 127);
    // tone C: one zone per key up to 40; keys from 30 play
    d.b(TONE_C, 2);
    d.h(TONE_C + 8, 0x40);
    const u32 wc = TONE_C + 0x40;
    split(d, wc, 0, 0, 127, 1);
    d.h(wc, 40);
    for (u32 k = 30; k <= 40; k++)
        zone(d, wc + (k + 1) * 64, 0, k % 3, 0x80 | (k & 0x1F), 190, 1, 127);
    // sound tables: songs (status 0xA8, bank 0) and effects (0xA9, bank 0x3C)
    const u32 st = SOUNDS;
    d.b(st, 1);
    d.h(st + 4, 0x20);
    d.h(st + 6, 0xA800);
    d.h(st + 8, 0x30);
    d.h(st + 10, 0xA93C);
    d.b(st + 0x20, 2);
    d.w(st + 0x24, 0x40);  // song 0
    d.w(st + 0x28, 0x100); // song 1: played through a block list by the driver's own start
    d.w(st + 0x2C, 0);     // song 2: none
    d.b(st + 0x30, 1);
    d.w(st + 0x34, 0x180); // effect 0
    d.w(st + 0x38, 0x1A0); // effect 1
    // song 0: program changes, levels, notes of every channel, hold, bends, controls
    std::vector<int> song = {0xE0}; // routing: own, queued, replied
    auto ev = [&](std::initializer_list<int> e) { song.insert(song.end(), e); };
    ev({0xC0, 0x00, 0});
    ev({0xC1, 0x01, 0});
    ev({0xC2, 0x02, 0});
    ev({0xC3, 0x00, 0});
    ev({0xCF, 0x00, 0});
    ev({0xB0, 0x07, 0x64, 0});
    ev({0xB0, 0x0A, 0x20, 0});
    ev({0xB0, 0x01, 0x40, 0});
    ev({0x90, 0x3C, 0x64, 4});
    ev({0x90, 0x28, 0xD0}); // no delta: the next event at once
    ev({0x91, 0x28, 0x70, 2});
    ev({0x91, 0x34, 0x70, 2});
    ev({0xD2, 0x22, 0x70, 0x10, 1}); // a key of its own: note on with more key bits
    ev({0xD2, 0x26, 0x64, 0x90});    // no delta
    ev({0x92, 0x1F, 0x30, 3});
    ev({0xE0, 0x50, 2});
    ev({0xB0, 0x40, 0x7F, 1}); // hold
    ev({0x80, 0x3C, 1});
    ev({0xB0, 0x40, 0x00, 2});
    ev({0x81, 0x28, 0});
    ev({0x34, 0});             // running status
    ev({0xA0, 0x24, 0x05, 0}); // the song's marker
    ev({0xA0, 0x00, 0x0C, 0}); // routing to the queue
    ev({0xA0, 0x20, 0x01, 0}); // group control, no match
    ev({0xB1, 0x78, 0x00, 1});
    ev({0x90, 0x30, 0xF0});
    ev({0x83, 0x40, 0x80, 0x10}); // a two-byte delta of 16
    ev({0x80, 0x30, 0});
    ev({0xFF});
    for (size_t i = 0; i < song.size(); i++)
        d.b(st + 0x40 + static_cast<u32>(i), static_cast<u32>(song[i]));
    // song 1: a block list with an embedded request and a jump (its start and base words
    // come from the driver's own start); it fades in from its first embedded request
    d.b(st + 0x100, 0xD8);
    d.w(st + 0x104, 0x120);            // the block list's offset from the table
    d.b(st + 0x108, 0xFF);             // the first event: on to the list
    const u32 list = st + 0x120;       // block offsets from the table
    d.w(list + 0, 0x140);              // block 1
    d.w(list + 4, 0x80B00750);         // controller 7 of channel 0
    d.w(list + 8, 0x90000000 | 0x134); // on at list + 0x14
    d.w(list + 12, 0x00FFFFFF);        // skipped
    d.w(list + 16, 0xA0000000);        // skipped
    d.w(list + 20, 0x160);             // block 2
    d.w(list + 24, 0xFF000000);        // the end
    d.bytes(st + 0x140, {0xC0, 0x00, 0, 0x90, 0x45, 0x50, 6, 0x80, 0x45, 1, 0xFF});
    d.bytes(st + 0x160, {0x90, 0x47, 0x58, 1, 0x80, 0x47, 0, 0xFF});
    // effects on channel 16
    d.bytes(st + 0x180, {0xC0, 0xBF, 0x0A, 0x40, 0, 0x9F, 0x3C, 0x70, 8, 0x8F, 0x3C, 0, 0xFF});
    d.bytes(st + 0x1A0, {0xC0, 0x9F, 0x30, 0xE0, 0xAF, 0x30, 0x00, 2, 0x8F, 0x30, 0, 0xFF});
    return d.data();
}

// The song data in a pack: "DTPK", id, size, then the song data from offset 16.
inline std::vector<u8> song_pack(u32 id)
{
    std::vector<u8> data = song_data();
    u32 size = static_cast<u32>(data.size()) + 16;
    std::vector<u8> p(size, 0);
    memcpy(p.data(), "DTPK", 4);
    memcpy(&p[4], &id, 4);
    memcpy(&p[8], &size, 4);
    memcpy(&p[16], data.data(), data.size());
    return p;
}

inline u32 image_word(const std::vector<u8>& img, u32 a)
{
    u32 v = 0;
    if (a + 4 <= img.size()) memcpy(&v, img.data() + a, 4);
    return v;
}

// The identity of the interrupt handler's covered words.
inline u32 handler_identity(const std::vector<u8>& img)
{
    std::vector<u32> at = {0x1C};
    for (u32 a = 0xC40; a <= 0xD60; a += 4) at.push_back(a);
    for (u32 a = 0x6810; a <= 0x6868; a += 4) at.push_back(a);
    for (u32 a = 0x6888; a <= 0x6898; a += 4) at.push_back(a);
    at.push_back(0x68B4);
    u32 h = image_word(img, at[0]);
    for (size_t i = 1; i < at.size(); i++) h = ((h << 5) | (h >> 27)) ^ image_word(img, at[i]);
    return h;
}

// 32-bit FNV-1a over the driver's four replaced ranges, word by word.
inline u32 driver_identity(const std::vector<u8>& img)
{
    const u32 ranges[4][2] = {{0x1C, 0x20}, {0xC40, 0xD64}, {0x1128, 0x1138}, {0x6810, 0x68B8}};
    u32 h = 0x811C9DC5;
    for (const auto& r : ranges)
        for (u32 a = r[0]; a < r[1]; a += 4) h = (h ^ image_word(img, a)) * 0x01000193;
    return h;
}

// Sound codes as the game sends them: status, two data bytes, port.
constexpr u32 code(u32 status, u32 d1, u32 d2, u32 port = 0)
{
    return status | d1 << 8 | d2 << 16 | port << 24;
}

// The requests of frame f of the scripted run (empty when the run is over): every command
// of the command set, notes on every channel and voice kind, songs, effects, stream
// commands and system controls, including the ones the native driver leaves to the
// driver's own code.
inline std::vector<u32> script(int f)
{
    switch (f) {
    case 0:
        return {code(0xA0, 0, 15), code(0xC0, 0, 0),   code(0xC1, 0, 0),
                code(0xC2, 2, 0),  code(0xC3, 0, 0),   code(0xCF, 0, 0),
                code(0xC1, 1, 0),  code(0xB0, 7, 100), code(0xB1, 10, 40)};
    case 1:
        return {code(0x90, 60, 100), code(0x90, 40, 30),  code(0x91, 40, 90),  code(0x92, 33, 90),
                code(0x93, 50, 80),  code(0x9F, 70, 120), code(0xA9, 0x3C, 0), code(0xA8, 0, 0)};
    case 2:
        return {code(0x91, 52, 90), code(0x91, 64, 70), code(0xB0, 1, 90),   code(0xB1, 2, 50),
                code(0xE0, 0, 90),  code(0xE1, 0, 20),  code(0xB0, 10, 100), code(0xB0, 42, 10)};
    case 3:
        return {code(0xB0, 64, 127), code(0x80, 60, 0),  code(0x90, 60, 0),  code(0xB0, 39, 90),
                code(0xB0, 0, 0),    code(0xA0, 28, 90), code(0xA0, 4, 100), code(0xA0, 5, 70)};
    case 4:
        return {code(0xB0, 64, 0), code(0xA0, 16, 80), code(0xA0, 17, 60, 8), code(0xA0, 0, 8),
                code(0xA0, 0, 9),  code(0xA0, 0, 10),  code(0xA0, 0, 11),     code(0xA0, 0, 56)};
    case 5:
        return {code(0xA8, 0, 1),    code(0xA9, 0x3C, 1), code(0xA8, 0, 2),
                code(0xA9, 0x3D, 0), code(0xA0, 57, 40),  code(0xA0, 1, 110)};
    case 6: { // looped voices that stay: key map and per-key zones
        std::vector<u32> notes;
        for (u32 n = 60; n <= 72; n++) notes.push_back(code(0x91, n, 100));
        for (u32 n = 30; n <= 40; n++) notes.push_back(code(0x92, n, 100));
        return notes;
    }
    case 7: // and more, with effect layers: the slots run out and voices are stolen
    case 8: {
        std::vector<u32> notes;
        for (u32 n = 0; n < 24; n++) notes.push_back(code(0x90, 30 + n + (f == 8 ? 24 : 0), 100));
        if (f == 8) notes.push_back(code(0xA0, 57, 30));
        return notes;
    }
    case 10:
        return {code(0xB1, 120, 0), code(0xA0, 0, 3), code(0xA2, 0x00, 90), code(0xA2, 0x18, 70),
                code(0xA3, 1, 1),   code(0xF0, 1, 1), code(0xA1, 0x08, 0),  code(0xA0, 10, 3)};
    case 12:
        return {code(0xA0, 0, 19), code(0xA0, 0, 17), code(0xA0, 0, 18),
                code(0xA0, 0, 2),  code(0xA0, 3, 0),  code(0xA0, 41, 0)};
    case 13:
        return {code(0xA0, 40, 0)};
    case 14:
        return {code(0x90, 64, 100), code(0x91, 50, 100), code(0x92, 35, 100), code(0xA8, 0, 0),
                code(0xA0, 9, 20),   code(0xA0, 0, 16),   code(0xA0, 0, 4)};
    case 16:
        return {code(0xA0, 0, 32)};
    case 20:
        return {code(0xA0, 0, 1), code(0xA0, 0, 24), code(0xD0, 1, 0), code(0xAE, 0, 0)};
    case 22:
        return {code(0xA8, 0, 0), code(0x91, 45, 100), code(0x91, 61, 100)};
    case 30:
        return {code(0xA0, 0, 1)};
    default:
        return {};
    }
}

constexpr int SCRIPT_FRAMES = 40;

} // namespace drv_fixture
