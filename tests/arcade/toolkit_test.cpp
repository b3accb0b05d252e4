// The toolkit's synthetic ROM set read back through the board: every row's content where the
// file table puts it (packed rows through the packed-read decoder), the characters' animation
// blocks through the game's word-LZ unpacker, the load table's frame counts, and the header's
// identity, which the arcade build computes alike.
#include "arcade_rig.h"
#include "game/cart.h"
#include "game/pl_char.h"
#include "platform/ram.h"
#include "tests/fixtures/fixture_disc.h"
#include "vazir/vazir_cart.h"
#include "vazir/vazir_m1.h"
#include "vazir/vazir_rom.h"

#include <cstring>
#include <vector>

namespace {
struct RomsetToolkit : ArcadeSuite {};

u32 rd32(const std::vector<u8>& b, size_t at)
{
    u32 v;
    memcpy(&v, b.data() + at, 4);
    return v;
}
} // namespace

TEST_F(RomsetToolkit, EveryRowReadsBackAsItsContent)
{
    ASSERT_EQ(vazir_rom_open(s_set->path().c_str()), 1);
    int rows = 0, packed = 0;
    for (int n = 0; n < arcade::STREAM_ROWS; ++n) {
        const arcade::StreamRow& r = arcade::stream_tbl[n];
        EXPECT_EQ(r.rom, romset_row_rom(n)) << n;
        EXPECT_EQ(r.size, romset_row_size(n)) << n;
        if (!r.size) continue;
        std::vector<u8> want;
        std::string err;
        ASSERT_TRUE(romset_row(n, {}, &want, &err)) << err;
        const bool is_packed = r.rom & CART_FILE_PACKED;
        // A packed read writes (size & ~31) + 32 bytes: the content, then zeros.
        const u32 len = is_packed ? (r.size & ~31u) + 32 : r.size;
        std::vector<u8> got(len, 0xAA);
        if (is_packed)
            ASSERT_EQ(vazir_m1_read(r.rom & ~CART_FILE_PACKED, got.data(), len), 0) << n;
        else
            ASSERT_EQ(vazir_rom_read(r.rom, got.data(), len), 1) << n;
        want.resize(len, 0);
        EXPECT_TRUE(got == want) << "row " << n;
        ++rows;
        packed += is_packed;
    }
    EXPECT_EQ(packed, 6);
    EXPECT_EQ(rows, 303); // every row of a run of the table
    vazir_rom_close();
}

TEST_F(RomsetToolkit, TheHeaderTheFrameCountsAndTheAnimationBlocks)
{
    boot(); // the load table's copy
    EXPECT_EQ(vazir_cart_file_id(), arcade::stream_tbl_id);
    EXPECT_EQ(romset_identity(), arcade::stream_tbl_id);
    std::vector<u8> resident(arcade::RESIDENT_SIZE);
    ASSERT_EQ(vazir_rom_read(arcade::RESIDENT_ROM, resident.data(), arcade::RESIDENT_SIZE), 1);
    static std::vector<u8> out(0x40000); // 0x01's two forms take more than 128 KiB
    for (u8 c = 0; c < 0x3B; ++c) {
        SCOPED_TRACE(int(c));
        PlDatOpts d = romset_pl_dat_opts(c);
        s16 count;
        memcpy(&count, reinterpret_cast<const void*>(uintptr_t{FRAME_COUNT_ADRS} + 2 * c), 2);
        EXPECT_EQ(count, static_cast<s16>(d.sprite_frames));
        // Each character's block unpacks to its animation data: nine offsets, blocks 5-13.
        const u32 at = rd32(resident, 4 * c);
        ASSERT_LT(at, arcade::RESIDENT_SIZE);
        const std::vector<u8> want = romset_pl_anim(c);
        ASSERT_LE(want.size(), out.size());
        const u32 n = arcade::lz_unpack16(resident.data() + at, out.data(),
                                          static_cast<u32>(out.size()), arcade::RESIDENT_SIZE - at);
        ASSERT_GE(n, want.size());
        EXPECT_EQ(memcmp(out.data(), want.data(), want.size()), 0);
        EXPECT_NE(rd32(want, 0), 0u); // the animation block is there
        // The data block's five offsets lie inside it.
        const std::vector<u8> data = romset_pl_data(c);
        for (int k = 0; k < 5; ++k) EXPECT_LT(rd32(data, 4 * k), data.size()) << k;
    }
}
