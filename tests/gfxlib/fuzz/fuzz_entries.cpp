// Fuzz entries: the input is laid at the very end of main RAM (a read past it leaves the
// mapping) and, for the plain decoders, in a heap block of its exact size.
#include "tests/gfxlib/fuzz/fuzz_entries.h"

#include "graphics/nl_lz.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlproj.h"
#include "graphics/rd.h"
#include "platform/ram.h"
#include <cstring>
#include <vector>

namespace {
// The function-local static maps RAM on the first call and keeps the result, so later inputs reuse
// the same mapping. When mapping failed, the entries return before they touch RAM.
bool ram()
{
    static bool mapped = vazir_map_ram() != 0;
    return mapped;
}

// The input placed so that it ends exactly at the end of main RAM.
u8* at_ram_end(const uint8_t* data, size_t size)
{
    // Needs size to be at most MAIN_RAM_SIZE, or p would start before the RAM.
    u8* p = main_ram() + MAIN_RAM_SIZE - size;
    memcpy(p, data, size);
    return p;
}

u32 addr(const void* p)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(p));
}
} // namespace

int fuzz_tex_decode(const uint8_t* data, size_t size)
{
    if (size < 5 || size > (1u << 20) || !ram()) return 0;
    int kind = data[0] % 15;
    int w = 1 + ((data[1] | data[2] << 8) % 1024);
    int h = 1 + ((data[3] | data[4] << 8) % 1024);
    // Caps the area at 65536 texels by lowering the height: w = 1000, h = 1000 becomes h = 65. As
    // w is at most 1024, the quotient is at least 64.
    if (static_cast<long>(w) * h > 65536) h = 1 + 65536 / w - 1 > 0 ? 65536 / w : 1;
    std::vector<u8> src(data + 5, data + size);
    std::vector<u8> dst(static_cast<size_t>(w) * h * 2 + 1);
    nl_tex_unpack_level(kind, w, h, src.data(), static_cast<u32>(src.size()), dst.data());
    u8* r = at_ram_end(data + 5, size - 5);
    // Byte 0 gives both halves of the word: 0x53 is 83, so kind 83 % 15 = 8 and format 5. Each
    // format can still meet each kind, as the low four bits run through all the remainders.
    NlTexDesc d{static_cast<u16>(w), static_cast<u16>(h),
                static_cast<u32>(kind) << 8 | (data[0] >> 4), addr(r), 0};
    nl_tex_load(1, &d);
    if (nl_tex[1].loaded) nlCommonTextureReloadA(1, addr(r));
    nl_tex_free_all();
    return 0;
}

int fuzz_lz(const uint8_t* data, size_t size)
{
    if (size < 2 || !ram()) return 0;
    // Gives 1 to 4096, so a size of zero is never asked: bytes FF 0F give 4096, and 00 10 wrap
    // round to 1.
    u32 want = 1 + ((data[0] | data[1] << 8) % 4096);
    std::vector<u8> src(data + 2, data + size);
    std::vector<u8> out(want);
    u32 used = 0;
    nl_lz_decode(src.data(), static_cast<u32>(src.size()), out.data(), want, &used);
    nl_lz_set_mode(1);
    u8* r = at_ram_end(data + 2, size - 2);
    nl_lz_unpack(r, want, out.data());
    // The same call again: when the first one succeeded, this takes the cache's hit path on
    // unchanged bytes.
    nl_lz_unpack(r, want, out.data());
    nl_lz_set_mode(-1);
    return 0;
}

int fuzz_model(const uint8_t* data, size_t size)
{
    if (size < 4 || !ram()) return 0;
    alignas(32) static NlMatrix stack[16];
    nlInitMatrix(stack, 8);
    nlInitLibrary();
    nlPerspective(7464, 4.0f / 3, 0.3f, 12000);
    nlUnitMatrix();
    rd_begin_frame();
    u8* m = at_ram_end(data, size);
    nlObjPut(m);
    nlObjPutTrnsl(m, 0.5f);
    nlObjPutUseViewMatrix(m);
    nlObjPutCheapEnvMap(m);
    // The sixteen zeroed descriptors start 1 MiB below the end of RAM, clear of the model only
    // while the input is shorter than the gap left above them.
    auto* desc = reinterpret_cast<NlTexDesc*>(main_ram() + MAIN_RAM_SIZE - 0x100000);
    memset(desc, 0, 16 * sizeof(NlTexDesc));
    nlObjPutLoadTexture(m, desc);
    nl_tex_free_all();
    return 0;
}
