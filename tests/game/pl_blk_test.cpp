// The blocks of a character's data told by their shapes: the toolkit's files in this
// program's order and in others, whole files and the cabinet's two headers, those whose
// blocks cannot be told apart and damaged ones.
#include "game/pl_blk.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/fixture_romset.h"
#include "tests/fixtures/game_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
// Character 0x0B's shield frame records as its file gives them: offsets toward the front are
// negative.
std::vector<u8> shield_recs()
{
    // The loop below steps 16 bytes a record, so this size holds only while PLDAT_SHIELD_SIZE is
    // 16. The test of whole files counts on it too, where it expects 4 x 16 = 64 bytes.
    std::vector<u8> b(4 * PLDAT_SHIELD_SIZE, 0);
    const s16 xy[4][2] = {{0, 0}, {-12, 40}, {-20, 56}, {-8, 30}};
    for (int r = 0; r < 4; ++r) {
        // The pairs are copied as signed 16-bit values in the host's byte order: -12 lands as F4
        // FF on a little-endian machine.
        memcpy(&b[16 * r], &xy[r][0], 2);
        memcpy(&b[16 * r + 2], &xy[r][1], 2);
        // Byte 6 numbers the record, which keeps the four distinct. The bytes not set here stay
        // zero.
        b[16 * r + 6] = static_cast<u8>(r);
    }
    return b;
}

// Goes through memcpy because the offset need not be aligned for a u32. Nothing checks the range,
// so at + 4 must not pass the end of b.
u32 rd32(const std::vector<u8>& b, size_t at)
{
    u32 v;
    memcpy(&v, b.data() + at, 4);
    return v;
}

// One file to build and the answer expected for it. entry is indexed by block and gives the header
// entry that block is put in, not the other way round. tweak may be null; it runs once the order
// is set and can change any option.
struct Case {
    const char* what;
    u8 chr;
    std::array<u8, PLDAT_COUNT> entry;
    std::function<void(PlDatOpts&)> tweak;
    s32 fit;
    const char* why; // a part of the reason (empty: none)
};

// Shield records are there only when a tweak puts them in, since the test empties block8 first. A
// case whose own tweak replaces this one has to call it or fill block8 itself.
void shield(PlDatOpts& o)
{
    o.block8 = shield_recs();
}

const std::vector<Case>& cases()
{
    using B = PlDatBlock;
    // Each pair given to pldat_order is a block and the entry it goes to: {PLDAT_HITSET, 1},
    // {PLDAT_BOX, 0} puts the hit-box sets at entry 1 and the boxes at entry 0. The expected
    // reasons name the moved blocks in block order, not entry order, so there entry 1 is spoken of
    // before entry 0. A new case must keep to that wording, as the text is matched literally.
    static const std::vector<Case> c = {
        {"this program's order", 0, PLDAT_OWN_ORDER, nullptr, PLBLK_OWN, ""},
        {"0x0B's file in this program's order", 0x0B, PLDAT_OWN_ORDER, shield, PLBLK_OWN, ""},
        {"the hit-box sets and the boxes swapped", 0,
         pldat_order({{B::PLDAT_HITSET, 1}, {B::PLDAT_BOX, 0}}), nullptr, PLBLK_MOVED,
         "entry 1 holds the hit-box sets, entry 0 holds the boxes"},
        {"the attacks and the throws swapped beside the shield records", 0x0B,
         pldat_order({{B::PLDAT_ATCK, 4}, {B::PLDAT_THROW, 3}}), shield, PLBLK_MOVED,
         "entry 4 holds the attacks, entry 3 holds the throw positions"},
        {"the sprite frames and tiles swapped", 0,
         pldat_order({{B::PLDAT_FRAME, 7}, {B::PLDAT_TILE, 6}}), nullptr, PLBLK_MOVED,
         "entry 7 holds the sprite frames, entry 6 holds the sprite tiles"},
        {"the hit-box sets and the shield records swapped", 0x0B,
         pldat_order({{B::PLDAT_HITSET, 8}, {B::PLDAT_SHIELD, 0}}), shield, PLBLK_MOVED,
         "entry 8 holds the hit-box sets, entry 0 holds the shield frame records"},
        {"the shield records absent where the hit-box sets were", 0,
         pldat_order({{B::PLDAT_HITSET, 8}, {B::PLDAT_SHIELD, 0}}), nullptr, PLBLK_MOVED,
         "entry 8 holds the hit-box sets"},
        {"every unnamed block one entry on", 0x0B,
         pldat_order({{B::PLDAT_HITSET, 1},
                      {B::PLDAT_BOX, 3},
                      {B::PLDAT_ATCK, 4},
                      {B::PLDAT_THROW, 6},
                      {B::PLDAT_FRAME, 7},
                      {B::PLDAT_TILE, 8},
                      {B::PLDAT_SHIELD, 0}}),
         shield, PLBLK_MOVED, "entry 0 holds the shield frame records"},
        {"boxes as long as the attacks, swapped with them", 0,
         pldat_order({{B::PLDAT_BOX, 3}, {B::PLDAT_ATCK, 1}}),
         [](PlDatOpts& o) { o.boxes = PLDAT_ATCK_COUNT * PLDAT_ATCK_SIZE / PLDAT_BOX_SIZE; },
         PLBLK_MOVED, "entry 3 holds the boxes, entry 1 holds the attacks"},
        // Shield records that could as well be hit-box sets, in a file whose attacks and throws
        // are not in this program's order.
        {"shield records shaped as hit-box sets", 0x0B,
         pldat_order({{B::PLDAT_ATCK, 4}, {B::PLDAT_THROW, 3}}),
         [](PlDatOpts& o) { o.block8.assign(4 * PLDAT_SHIELD_SIZE, 0); }, PLBLK_MANY,
         "it cannot be told which of its blocks hold the hit-box sets and the shield frame "
         "records"},
        {"short attacks in another order", 0,
         pldat_order({{B::PLDAT_FRAME, 7}, {B::PLDAT_TILE, 6}}),
         [](PlDatOpts& o) { o.atck_count = 100; }, PLBLK_NONE,
         "its attacks are short, and no other order of its blocks fits"},
        // Throw positions of zeros read as attacks in range: only the length tells.
        {"short attacks before zero throws", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             o.atck_count = PLDAT_ATCK_COUNT - 1;
             // Names every throw v and every 8-byte part n of it, giving no positions, so that
             // none of the builder's own values are left in the block.
             for (u32 v = 0; v < PLDAT_THROW_COUNT; ++v)
                 for (u32 n = 0; n < PLDAT_THROW_SIZE / 8; ++n) o.throw_list.push_back({v, n});
         },
         PLBLK_NONE, "its attacks are short"},
        {"a tile stored 0 x 0", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             // The first tile is a good one, so the refusal has to come from the second.
             o.tiles = 2;
             o.tile_list = {PlDatTile(1, 1), PlDatTile(0, 0)};
         },
         PLBLK_NONE, "its sprite tile table does not hold together"},
        {"an attack's blow angle out of range", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             // Starts from the record the builder gives for attack 5 and changes one byte, so
             // nothing but the angle can be the cause.
             PlDatAtck r = pldat_atck(o.chr, 5);
             r[8] = 32;
             o.atck_list.push_back({5, r});
         },
         PLBLK_NONE, "its attacks hold values out of range, and no other"},
        {"an attack's power out of range", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             PlDatAtck r = pldat_atck(o.chr, 127);
             // Byte 9 is the power, beside the angle in byte 8. The rest of record 127 stays as
             // built.
             r[9] = 16;
             o.atck_list.push_back({127, r});
         },
         PLBLK_NONE, "its attacks hold values out of range"},
        {"a box of negative half height", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             // Box 40 has a half width of 4 and a half height of -1: the last value alone is
             // wrong.
             o.box_list.push_back({40, PlDatBox{0, 4, 0, -1}});
         },
         PLBLK_NONE, "its boxes hold values out of range"},
        {"the palettes, which keep their entry, moved", 0,
         pldat_order({{B::PLDAT_PAL, 0}, {B::PLDAT_HITSET, 2}}), nullptr, PLBLK_NONE,
         "its palettes are short"},
        {"short throws", 0x0B, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             // A case has one tweak, so the shield records are added by hand here before the
             // throws are cut by one.
             shield(o);
             o.throw_count = PLDAT_THROW_COUNT - 1;
         },
         PLBLK_NONE, "its throws are short"},
        {"a hit-box set naming a box past the boxes", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             o.hitsets = 2;
             o.hitset_list = {pldat_hitset(o, 0), pldat_hitset(o, 1)};
             // Boxes are numbered from 0, so a file with PLDAT_BOX_MIN boxes ends at PLDAT_BOX_MIN
             // - 1 and this number is the first one past them. Set 0 stays good.
             o.hitset_list[1].body[3] = PLDAT_BOX_MIN;
         },
         PLBLK_NONE, "its hit-box sets name boxes it does not have"},
        {"a sprite frame naming a tile past the tiles", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             // The first frame names tile 1 and the second tile 0xFFFF, so a check that stopped
             // after one frame would miss it.
             o.frame_list = {{PlDatCell{0, 0, 0, 1}}, {PlDatCell{0, 0, 0, 0xFFFF}}};
         },
         PLBLK_NONE, "its sprite frames name tiles it does not have"},
        {"a tile wider to see than it is stored", 0, PLDAT_OWN_ORDER,
         [](PlDatOpts& o) {
             o.tiles = 2;
             // The second tile is stored 2 x 2 but shown 3 wide, one more than it has.
             o.tile_list = {PlDatTile(1, 1), PlDatTile(2, 2, 3, 1)};
         },
         PLBLK_NONE, "its sprite tile table does not hold together"},
    };
    return c;
}

TEST(PlBlk, EachBlockOfAWholeFileIsFoundByItsShape)
{
    // Builds each case's file, has its blocks found and compares them with where the builder put
    // them. The ASSERT leaves the whole test, so the cases after a wrong answer are not run.
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        PlDatOpts o = disc_pl_dat_opts(c.chr);
        // The order of these steps matters: block8 is emptied and the entries set before the
        // tweak, which would otherwise have its shield records wiped.
        o.block8.clear();
        o.entry = c.entry;
        if (c.tweak) c.tweak(o);
        const PlDat d = build_pl_dat(o);
        // A whole file is one header that starts at block 0 and covers all PLDAT_COUNT blocks. The
        // last field is the name the reasons use for it.
        const PlBlkHead h = {
            d.bytes.data(),   static_cast<u32>(d.bytes.size()), 0,         PLDAT_COUNT,
            PLBLK_FILE_FIXED, pldat_set_table(c.chr),           "the file"};
        PlBlkFound f;
        ASSERT_EQ(pl_blk_find(h, &f), c.fit) << f.why;
        // An empty text is found in any string, so this says nothing for the cases in the
        // program's own order; the check of why[0] below covers those.
        EXPECT_NE(std::string(f.why).find(c.why), std::string::npos) << f.why;
        // With no single order settled on there are no places to compare.
        if (c.fit == PLBLK_NONE || c.fit == PLBLK_MANY) continue;
        // The reason is empty exactly when the blocks are in this program's order; a moved file
        // has to say what moved.
        EXPECT_EQ(f.why[0] == 0, c.fit == PLBLK_OWN) << f.why;
        for (u32 b = 0; b < PLDAT_COUNT; ++b) {
            EXPECT_EQ(f.ofs[b], d.off[b]) << b;
            // A block the file lacks has offset 0, which is checked above, but no entry worth
            // comparing.
            if (d.off[b]) EXPECT_EQ(f.ent[b], c.entry[b]) << b;
        }
        EXPECT_EQ(f.len[PLDAT_SHIELD], o.block8.empty() ? 0u : 64u);
    }
}

// The cabinet's data block (five entries, the palettes third) and animation block (nine, the
// CPU banks last) of character c in an order.
struct Cab {
    // The heads made below point into these vectors, so a Cab must outlive its heads and not be
    // resized meanwhile.
    std::vector<u8> data, anim;
};
Cab cab(u8 c, const std::array<u8, PLDAT_COUNT>& entry,
        const std::function<void(PlDatOpts&)>& tweak = nullptr)
{
    RomsetOptions o;
    // The lambda holds entry and tweak by reference, which is sound because o does not outlive
    // this call. Both blocks are built from the same options, so one order over all the blocks
    // serves both headers.
    o.pl_dat = [&](PlDatOpts& p) {
        p.entry = entry;
        if (tweak) tweak(p);
    };
    return {romset_pl_data(c, o), romset_pl_anim(c, o)};
}
PlBlkHead data_head(const Cab& k)
{
    // Found blocks keep their whole-file numbers, while entries count from the start of this
    // header.
    return {k.data.data(),
            static_cast<u32>(k.data.size()),
            PLDAT_HITSET,
            PLDAT_ANIM,
            1u << PLDAT_PAL,
            0x100,
            "it"};
}
PlBlkHead anim_head(const Cab& k, u8 chr)
{
    // Here the two counts differ: entry 0 of this header is entry PLDAT_ANIM, 5, of the whole
    // order. The mask goes by block number, so its five bits start at PLDAT_CPU0.
    return {k.anim.data(),
            static_cast<u32>(k.anim.size()),
            PLDAT_ANIM,
            PLDAT_COUNT - PLDAT_ANIM,
            0x1Fu << PLDAT_CPU0,
            pldat_set_table(chr),
            "it"};
}

TEST(PlBlk, TheCabinetsTwoHeadersAreReadInAnyOrderOfTheirUnnamedBlocks)
{
    using B = PlDatBlock;
    // Serves as the measure for the moved build. Entries 0 to 4 of an order fall in the data block
    // and the rest in the animation block, so animations put at 7 below are at entry 7 - 5 = 2 of
    // their header.
    const Cab own = cab(0x34, PLDAT_OWN_ORDER);
    // The animations lie at the first entry of the animation block; the set table of 0x34
    // lies further in.
    const Cab moved = cab(0x34, pldat_order({{B::PLDAT_HITSET, 4},
                                             {B::PLDAT_THROW, 1},
                                             {B::PLDAT_BOX, 3},
                                             {B::PLDAT_ATCK, 0},
                                             {B::PLDAT_ANIM, 7},
                                             {B::PLDAT_FRAME, 5},
                                             {B::PLDAT_TILE, 6}}));
    PlBlkFound fo, fm;
    ASSERT_EQ(pl_blk_find(data_head(own), &fo), PLBLK_OWN) << fo.why;
    ASSERT_EQ(pl_blk_find(data_head(moved), &fm), PLBLK_MOVED) << fm.why;
    // Reordering changes where a block lies but not what it holds, so lengths and bytes must
    // agree, each read at its own build's offset.
    for (u32 b = PLDAT_HITSET; b < PLDAT_ANIM; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(fm.len[b], fo.len[b]);
        EXPECT_EQ(memcmp(moved.data.data() + fm.ofs[b], own.data.data() + fo.ofs[b], fo.len[b]), 0);
    }
    EXPECT_EQ(fm.ent[PLDAT_ATCK], 0);
    ASSERT_EQ(pl_blk_find(anim_head(own, 0x34), &fo), PLBLK_OWN) << fo.why;
    ASSERT_EQ(pl_blk_find(anim_head(moved, 0x34), &fm), PLBLK_MOVED) << fm.why;
    EXPECT_NE(std::string(fm.why).find("entry 2 holds the animations"), std::string::npos)
        << fm.why;
    for (u32 b = PLDAT_ANIM; b < PLDAT_COUNT; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(fm.len[b], fo.len[b]);
        EXPECT_EQ(memcmp(moved.anim.data() + fm.ofs[b], own.anim.data() + fo.ofs[b], fo.len[b]), 0);
    }
    // Header entries are 4-byte offsets from the start of the block: entry 2 is read at byte 8 and
    // must give the place found for the animations.
    EXPECT_EQ(rd32(moved.anim, 4 * fm.ent[PLDAT_ANIM]), fm.ofs[PLDAT_ANIM]);

    // A palette block moved is not looked for elsewhere.
    const Cab pal = cab(0x00, pldat_order({{B::PLDAT_PAL, 0}, {B::PLDAT_HITSET, 2}}));
    // Entry 2 is still read as the palettes though it now holds the hit-box sets, hence the reason
    // given.
    EXPECT_EQ(pl_blk_find(data_head(pal), &fm), PLBLK_NONE);
    EXPECT_NE(std::string(fm.why).find("its palettes are short"), std::string::npos) << fm.why;
    // A sprite-frame table named in two entries of the animation block leaves one block empty.
    Cab twice = own;
    // In the program's order entry 1 is the sprite frames and entry 2 the tiles, so the tiles'
    // offset is lost. own itself is not touched, as twice is a copy.
    memcpy(twice.anim.data() + 4 * 2, twice.anim.data() + 4 * 1, 4);
    EXPECT_EQ(pl_blk_find(anim_head(twice, 0x34), &fm), PLBLK_NONE);
}
} // namespace
} // namespace home
