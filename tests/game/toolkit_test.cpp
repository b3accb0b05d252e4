// The test toolkit's builders checked against what reads their files for real: the graphics
// library (models, textures, sprite sets, the byte LZ), the sound library with the stand-in
// driver (packs, ADX streams), the game's word-LZ decoder (pictures) and the host's disc
// check; and the frame driver on the fake disc.
#include "dc/dc_board.h"
#include "dc/dc_gd.h"
#include "game/pl_char.h"
#include "graphics/nl_obj.h"
#include "graphics/nl_sprite.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_xmtr.h"
#include "graphics/nlproj.h"
#include "graphics/rd.h"
#include "platform/frame.h"
#include "platform/ram.h"
#include "sound/aica.h"
#include "sound/dc_adx.h"
#include "sound/snd.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/fixtures/move_data.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace home {
namespace {
// Puts synthetic disc files through the code that consumes them, mostly comparing results with
// what the toolkit's own generator functions say should be there. The graphics and sound tests
// copy built bytes into mapped main RAM, where a 32-bit address doubles as a host pointer, and
// their fixtures reset the libraries' shared state around each test. The character and face tests
// work on byte vectors alone. The disc and frame tests write a whole disc to a temporary
// directory, then check or run it from there.
u32 ram_addr(const u8* p)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(p));
}
// The address is used as a host pointer unchanged, so test_map_ram must have run first. ram_addr
// is the way back and fits 32 bits only for pointers inside that mapping.
u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}
// Copying through memcpy puts no alignment demand on addr. The word is read in host byte order,
// which matches the files' little-endian words only on a little-endian host.
u32 ram32(u32 addr)
{
    u32 v;
    memcpy(&v, at(addr), 4);
    return v;
}
void set32(u32 addr, u32 v)
{
    memcpy(at(addr), &v, 4);
}
// The index counts 16-bit texels, not bytes, so this suits only entries with two bytes a texel.
// The sprite set test reads its one-byte texels directly.
u16 tex16(int entry, u32 i)
{
    u16 v;
    memcpy(&v, static_cast<const u8*>(nl_tex[entry].texels) + 2 * i, 2);
    return v;
}

// Static storage keeps the matrix stack alive after SetUp returns, since the drawing calls come
// later.
alignas(32) NlMatrix s_stack[16];

// The order matters: RAM is mapped and old state dropped before the library is initialised, and
// the projection and unit matrix are set last so that a test can draw at once.
struct Toolkit : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        nl_sys_reset();
        rd_reset();
        nlInitMatrix(s_stack, 8);
        nlInitLibrary();
        nlPerspective(0x4000, 4.0f / 3, 1.0f, 1000.0f);
        nlUnitMatrix();
    }
    // Runs even when a failed ASSERT leaves a test before its own nl_tex_free_all, so loaded
    // textures do not reach the next test.
    void TearDown() override { nl_sys_reset(); }
};

// The file's pointers are absolute for its build address. The test moves them to another address
// by hand, then draws each model and checks both the loaded texels and the recorded triangles.
TEST_F(Toolkit, ModelFileBuiltForOneAddressDrawsFromAnother)
{
    PolOpts opts;
    opts.build_adrs = 0x0C300000;
    opts.tex_adrs = 0x0C380000;
    opts.models = 3;
    opts.textures.assign(2, TexOpts{16, 8, 0x0101});
    opts.seed = 5;
    PolFile f = build_pol(opts);
    const u32 A = opts.build_adrs;
    // Word 0 points at the model pointer list straight after the 16-byte header, word 1 is the
    // model count and word 2 points at the texture table.
    EXPECT_EQ(get_le32(f.pol, 0), A + 16);
    EXPECT_EQ(get_le32(f.pol, 4), 3u);
    EXPECT_EQ(get_le32(f.pol, 8), A + f.tex_tbl_off);
    EXPECT_EQ(f.tex_off[0], 0u);
    // Two textures take 16 bytes each and the end entry 16 more, 48 in all. The end entry
    // therefore starts at table offset 32, where the next check expects zero.
    EXPECT_EQ(f.pol.size(), f.tex_tbl_off + 16 * 3u)
        << "the table and its end entry close the file";
    EXPECT_EQ(get_le32(f.pol, f.tex_tbl_off + 32), 0u);

    // Loaded at B with its textures at T, relocated as the game does.
    const u32 B = 0x0C500000, T = 0x0C540000;
    memcpy(at(B), f.pol.data(), f.pol.size());
    memcpy(at(T), f.tex.data(), f.tex.size());
    // Word 0 less 16 gives back the build address from the file itself, so d is 0x0C500000 -
    // 0x0C300000 = 0x00200000. It has to be taken before the next line overwrites word 0.
    const u32 d = B - (ram32(B) - 16);
    set32(B, B + 16);
    set32(B + 8, ram32(B + 8) + d);
    for (u32 k = 0; k < 3; ++k) set32(B + 16 + 4 * k, ram32(B + 16 + 4 * k) + d);
    // The first texture lies at offset 0, as checked above, so the first entry's address is also
    // the base all the textures were built for. It is saved here because the loop changes that
    // entry in its first pass.
    const u32 tbl = ram32(B + 8), first = ram32(tbl + 8);
    for (u32 e = tbl; *reinterpret_cast<u16*>(at(e)) != 0; e += 16)
        set32(e + 8, ram32(e + 8) + (T - first));
    EXPECT_EQ(ram32(B + 16 + 4), B + f.model_off[1]);

    // Texture t of the table now lands in nl_tex[100 + t], which is where the checks below look.
    nlSetCommonTextureOffset(100);
    for (u32 k = 0; k < 3; ++k) {
        void* model = at(ram32(B + 16 + 4 * k));
        nlObjPutLoadTexture(model, reinterpret_cast<const NlTexDesc*>(at(tbl)));
        nlObjPut(model);
    }
    for (u32 t = 0; t < 2; ++t) {
        // A fatal check, so that texels are not read from an entry that was never loaded.
        ASSERT_EQ(nl_tex[100 + t].loaded, 1) << t;
        for (u32 y = 0; y < 8; ++y)
            for (u32 x = 0; x < 16; ++x)
                ASSERT_EQ(tex16(100 + static_cast<int>(t), y * 16 + x), tex_file_texel(5, t, x, y));
    }
    const RdList& l = rd_frame->lists[0];
    // Three models draw two triangles each. The pairs name textures 101, 102 and 101 while the
    // loaded entries are 100 and 101, so a state's texture number is one above its entry's.
    ASSERT_EQ(l.count, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rd_frame->states[l.tris[i].state].texture, 101u + (i / 2) % 2) << i;
    nl_tex_free_all();
}

// Each 16-byte record holds a file offset at byte 8, which must become a RAM address before the
// library can load the set.
TEST_F(Toolkit, SpriteSetFileLoadsAsItsTextures)
{
    SpriteSetOpts opts;
    opts.seed = 3;
    SpriteSetFile f = build_sprite_set(opts);
    u8* file = at(0x0C600000);
    memcpy(file, f.bytes.data(), f.bytes.size());
    u32 n = 0;
    // The increment runs only after a full pass, so n counts the records before the end mark, an
    // offset of zero or less. The offset is read and range-checked before the address replaces it.
    for (u8* r = file;; r += 16, ++n) {
        s32 off;
        memcpy(&off, r + 8, 4);
        if (off <= 0) break;
        ASSERT_LT(static_cast<u32>(off), f.bytes.size());
        set32(ram_addr(r) + 8, ram_addr(file) + static_cast<u32>(off));
    }
    ASSERT_EQ(n, 4u);
    nlSetCommonTextureOffset(200);
    EXPECT_EQ(nlSpriteLoadTexture(reinterpret_cast<const NlTexDesc*>(file), nullptr), 0);
    for (u32 t = 0; t < 4; ++t) {
        const NlTexEntry& e = nl_tex[200 + t];
        ASSERT_EQ(e.format, 5);
        // These texels take one byte each and keep only the low four bits of the generator's
        // value. Index 33, for example, is x 1, y 1.
        for (u32 i = 0; i < 32 * 32; ++i)
            ASSERT_EQ(static_cast<const u8*>(e.texels)[i],
                      tex_file_texel(3, t, i % 32, i / 32) & 15);
    }
    nl_tex_free_all();
}

TEST(ToolkitData, CharacterDataFollowsItsLayout)
{
    // 0x30 on the formula's data alone, as a disc without the characters' own moves builds it.
    DiscOptions formula;
    formula.own_moves = false;
    for (u8 c : {0x00, 0x30, 0x34, 0x3A}) {
        SCOPED_TRACE(static_cast<int>(c));
        const PlDatOpts opts = disc_pl_dat_opts(c, c == 0x30 ? formula : DiscOptions{});
        const PlDat d = build_pl_dat(opts);
        const std::vector<u8>& b = d.bytes;
        ASSERT_LE(b.size(), PLDAT_MAX);
        // Exact sizes are pinned for 0x00 and 0x3A, while 0x30 and 0x34 are held only to the
        // PLDAT_MAX limit.
        EXPECT_EQ(b.size(), c == 0 ? 557408u : c == 0x3A ? 464448u : b.size());
        // The file stores no section lengths here, so a section's end is taken as the nearest
        // higher offset, or the file's end if there is none. With offsets 0x100, 0x300 and 0x200,
        // the section at 0x100 ends at 0x200, whatever the order in the header.
        u32 end[PLDAT_COUNT];
        for (int i = 0; i < PLDAT_COUNT; ++i) {
            ASSERT_EQ(get_le32(b, 4 * i), d.off[i]);
            end[i] = static_cast<u32>(b.size());
            for (int j = 0; j < PLDAT_COUNT; ++j)
                if (d.off[j] > d.off[i] && d.off[j] < end[i]) end[i] = d.off[j];
        }
        // The offset table itself sits at 0, so an offset of 0 cannot point at section data.
        EXPECT_EQ(d.off[PLDAT_SHIELD], 0u);
        EXPECT_GE(end[PLDAT_BOX] - d.off[PLDAT_BOX], PLDAT_BOX_MIN * PLDAT_BOX_SIZE);
        EXPECT_EQ(end[PLDAT_ATCK] - d.off[PLDAT_ATCK], PLDAT_ATCK_COUNT * PLDAT_ATCK_SIZE);
        EXPECT_EQ(end[PLDAT_THROW] - d.off[PLDAT_THROW], PLDAT_THROW_COUNT * PLDAT_THROW_SIZE);
        EXPECT_EQ(b[d.off[PLDAT_PAL] + 3 * PLDAT_PAL_COLOUR + 33], 0xF3) << "colour 3, row 1";

        // Every animation: its frames (the formula's, or those of the character's move data
        // with the end mark on the last), then a continuation back to the list's start.
        const u32 anim = d.off[PLDAT_ANIM], sets = anim + pldat_set_table(c);
        for (u32 s = 0; s < opts.anim_sets; ++s)
            for (u32 a = 0; a < opts.anims; ++a) {
                // Two lookups, both relative to the animation section: the set table gives the
                // set's pointer list, and entry a of that list gives the first frame.
                u32 list = get_le32(b, anim + get_le32(b, sets + 4 * s) + 4 * a);
                const PlDatAnim* given = nullptr;
                // given stays null for an animation only the formula defines. If two entries had
                // the same set and number, the later one would win.
                for (const PlDatAnim& g : opts.anim_list)
                    if (g.set == s && g.no == a) given = &g;
                const u32 n = given ? static_cast<u32>(given->frames.size()) : opts.frames;
                for (u32 k = 0; k < n; ++k) {
                    std::array<u8, 20> want =
                        given ? given->frames[k] : pldat_anim_frame(opts, s, a, k);
                    // The end mark is bit 7 of byte 3, so a byte of 0x05 is expected as 0x85.
                    // Formula frames are compared just as pldat_anim_frame returns them.
                    if (given && k + 1 == n) want[3] |= 0x80;
                    ASSERT_EQ(memcmp(&b[anim + list + 20 * k], want.data(), 20), 0) << s << a << k;
                }
                // The word after n frames of 20 bytes repeats the list's own offset, relative to
                // the section like the pointer that led here.
                ASSERT_EQ(get_le32(b, anim + list + 20 * n), list);
            }
        EXPECT_EQ(opts.anim_list.empty(), c == 0x30) << "0x30 on the formula's data";

        // Every tile a frame names unpacks to its pixels: the formula's, and past them those
        // of the sets of the character's move data.
        const u32 frames = d.off[PLDAT_FRAME], tiles = d.off[PLDAT_TILE];
        // Character 0x00 has 4 + 0 = 4 formula tiles and 0x34, which is 52, has 4 + 1 = 5. Tile
        // numbers from there on belong to the move data.
        const u32 formula_tiles = 4 + c % 3;
        for (u32 f = 0; f < opts.sprite_frames; ++f) {
            u32 r = frames + get_le32(b, frames + 4 * f);
            const u32 cells = opts.frame_list.empty() ? opts.cells : opts.frame_list[f].size();
            ASSERT_EQ(b[r], cells);
            for (u32 j = 0; j < cells; ++j) {
                // A frame starts with its cell count, and its 8-byte cells follow from byte 8. The
                // first two bytes of a cell are the tile number, low byte first.
                u16 tile = static_cast<u16>(b[r + 8 + 8 * j] | b[r + 9 + 8 * j] << 8);
                ASSERT_LT(tile, opts.tiles);
                u32 td = tiles + get_le32(b, tiles + 4 * tile);
                std::vector<u8> want = tile < formula_tiles ? pldat_tile_pixels(c, tile)
                                                            : pldat_tile_pixels(opts, tile),
                                got(want.size());
                // Bytes 2 and 3 of the tile's header multiply to its size in units of 32 bytes, so
                // 2 by 2 means 128 bytes. The packed data starts after these four header bytes.
                ASSERT_EQ(got.size(), 32u * b[td + 2] * b[td + 3]);
                u32 used = 0;
                // The source limit is the rest of the tile section, an upper bound and not this
                // tile's own packed length.
                ASSERT_EQ(nl_lz_decode(&b[td + 4], end[PLDAT_TILE] - (td + 4), got.data(),
                                       static_cast<u32>(got.size()), &used),
                          1);
                ASSERT_EQ(got, want);
            }
        }
    }
}

// Each set of a character's moves, and each of its effect animations, draws a sprite frame of
// its own past the formula's, whose one cell is unlike every other's: a shot, a burst, a beam
// and an after-image tell apart in a picture.
TEST(ToolkitData, EachMoveSetLooksItsOwn)
{
    for (u8 c :
         std::initializer_list<u8>{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x32,
                                   0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A}) {
        SCOPED_TRACE(static_cast<int>(c));
        ASSERT_TRUE(move_data_has(c));
        const MoveData m = move_data_of(c);
        const PlDatOpts opts = disc_pl_dat_opts(c);
        // The frame numbers found below index frame_list, so the list has to be as long as the
        // frame count that bounds them.
        ASSERT_EQ(opts.frame_list.size(), opts.sprite_frames);
        ASSERT_EQ(opts.sprite_frames, MOVE_SET_FRAME + MOVE_SETS_MAX) << "as long as any other";
        ASSERT_EQ(opts.tile_list.size(), opts.tiles);
        std::map<u32, s32> cell_of; // look key -> the cell its frames draw
        for (const MoveAnim& ma : m.anims) {
            const PlDatAnim* a = nullptr;
            for (const PlDatAnim& g : opts.anim_list)
                if (g.set == ma.set && g.no == ma.no) a = &g;
            ASSERT_NE(a, nullptr) << ma.set << " " << ma.no;
            for (const std::array<u8, 20>& f : a->frames) {
                s32 cell;
                memcpy(&cell, &f[4], 4);
                ASSERT_GE(cell, static_cast<s32>(MOVE_SET_FRAME)) << "past the formula's frames";
                ASSERT_LT(cell, static_cast<s32>(opts.sprite_frames));
                // emplace leaves an existing entry alone, so at->second is the first cell seen for
                // this look and any later frame with a different cell fails. The name at hides the
                // address helper inside this loop.
                auto [at, made] = cell_of.emplace(move_look_key(ma), cell);
                EXPECT_EQ(at->second, cell) << "set " << ma.set << " draws one frame";
            }
        }
        // With fewer than two looks, the checks that they differ would prove nothing.
        ASSERT_GE(cell_of.size(), 2u);
        std::set<s32> cells;
        std::set<std::pair<u16, std::vector<u8>>> looks; // palette row and pixels
        // The map is walked in ascending key order, so q is the key's rank, which is the number
        // move_set_tile is asked for. An unordered container would break that match.
        u32 q = 0;                                       // the look's rank
        for (const auto& [key, cell] : cell_of) {
            EXPECT_TRUE(cells.insert(cell).second) << std::hex << key << " shares a frame";
            const std::vector<PlDatCell>& f = opts.frame_list[static_cast<u32>(cell)];
            ASSERT_EQ(f.size(), 1u);
            const std::vector<u8> px = pldat_tile_pixels(opts, f[0].tile);
            EXPECT_EQ(px, move_set_tile(c, q++).pixels);
            std::set<u8> entries;
            // A byte holds two 4-bit pixels, so both halves go into the set of palette entries
            // used.
            for (u8 b : px) entries.insert(b & 15), entries.insert(b >> 4);
            EXPECT_EQ(entries.size(), 2u) << std::hex << key << ": a shape on a ground";
            // The palette row is part of the look, so equal pixels under different rows still
            // count as different.
            EXPECT_TRUE(looks.insert({static_cast<u16>(f[0].flags >> 4), px}).second)
                << std::hex << key << " looks like another";
        }
    }
}

// Each picture is packed on its own and found through the header word with its number, so every
// one is unpacked separately and compared with the generator's picture.
TEST(ToolkitData, FacePicturesUnpackWithTheGamesDecoder)
{
    PlFacOpts opts;
    opts.chr = 0x12;
    PlFac f = build_pl_fac(opts);
    ASSERT_LE(f.bytes.size(), PLFAC_MAX);
    for (u32 n = 0; n < PLFAC_PICTURES; ++n) {
        ASSERT_EQ(get_le32(f.bytes, 4 * n), f.off[n]);
        std::vector<u8> got(0x4000);
        // The source limit runs to the end of the file, because the next picture's start is not
        // consulted. The returned size is checked before the buffer is cut to it.
        u32 size = lz_unpack16(&f.bytes[f.off[n]], got.data(), static_cast<u32>(got.size()),
                               static_cast<u32>(f.bytes.size() - f.off[n]));
        ASSERT_EQ(size, opts.pic_size[n]);
        got.resize(size);
        EXPECT_EQ(got, plfac_picture(0x12, n, size));
    }
}

// The environment variable is set before a test starts the sound library. It belongs to the whole
// process, so TearDown removes it again for the tests that follow.
struct ToolkitSound : ::testing::Test {
    void SetUp() override
    {
        test_map_ram();
        snd_reset();
        setenv("ZELT_SOUND", "1", 1);
    }
    // The test's TempDir object is already destroyed when this runs, so the disc state that was
    // given its path is reset here too.
    void TearDown() override
    {
        snd_reset();
        aica_reset();
        gd_reset();
        unsetenv("ZELT_SOUND");
    }
};

TEST_F(ToolkitSound, PacksAndStreamsPlayThroughTheStandInDriver)
{
    std::vector<u8> drv;
    std::string err;
    ASSERT_TRUE(disc_file("AICADRV.BIN", {}, &drv, &err)) << err;
    ASSERT_EQ(drv.size(), disc_id_size("AICADRV.BIN"));
    memcpy(main_ram() + 0xC00000, drv.data(), drv.size());
    ASSERT_EQ(nlsndInit(main_ram() + 0xC00000, 0), 0);
    std::vector<u8> small = build_dtpk(0x123), voiced = build_dtpk(0x124, 2, 100);
    EXPECT_EQ(small.size(), 16u);
    EXPECT_EQ(nlsndPackLoad(small.data(), 1), 0);
    EXPECT_EQ(nlsndPackLoad(voiced.data(), 2), 0);
    EXPECT_EQ(snd_pack_slot(1)->id, 0x123);
    // Packs are placed one after another: the second starts right after the 16 bytes of the first.
    EXPECT_EQ(snd_pack_slot(2)->address, snd_pack_slot(1)->address + 16);

    TempDir d;
    AdxOpts mono;
    // Only the mono stream loops, which is the difference the final status check relies on.
    mono.channels = 1, mono.rate = 22050, mono.frames = 4, mono.loop = true;
    AdxOpts stereo;
    stereo.frames = 4;
    for (auto& [name, opts] : {std::pair{"M.BIN", mono}, std::pair{"S.BIN", stereo}}) {
        std::vector<u8> a = build_adx(opts);
        write_file(d.file(name), std::string(a.begin(), a.end()));
    }
    gd_set_root(d.path().c_str());
    ADXT_Init();
    AdxPlayer* p = ADXT_Create(2, nullptr, 0);
    std::vector<s16> out(2 * 2048);
    for (const char* name : {"M.BIN", "S.BIN"}) {
        // The mono stream is still in state 3 when the second name is started, so this also covers
        // starting a new file on a playing player without a stop between.
        ADXT_StartFname(p, name);
        ASSERT_EQ(ADXT_GetStat(p), 3) << name;
        // Four calls ask for 4096 samples in all. The looping stream stays in state 3 and the
        // other one moves on to 5; the mixed samples themselves are not compared.
        for (int i = 0; i < 4; ++i) adx_mix(out.data(), 1024); // past the 128 samples
        EXPECT_EQ(ADXT_GetStat(p), name[0] == 'M' ? 3 : 5) << name;
    }
    ADXT_Stop(p);
}

TEST(ToolkitDisc, FixtureDiscProgramWritesADiscTheHostAccepts)
{
    TempDir d;
    std::string said;
    // The quotes let the paths contain spaces, though a single quote inside one would end the
    // quoting early.
    FILE* p = popen(("'" FIXTURE_DISC_BIN "' '" + d.path() + "'").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[512];
    while (fgets(buf, sizeof buf, p)) said += buf;
    // pclose waits for the program to exit, so the files are complete before they are looked at,
    // and zero means it also reported success.
    ASSERT_EQ(pclose(p), 0);
    // rfind with position 0 tests for a prefix. The figure between this part and the " MB)"
    // searched for next is left open.
    EXPECT_EQ(said.rfind("fixture_disc: wrote the synthetic disc's 713 files (1ST_READ.BIN and the "
                         "712 of its file table, ",
                         0),
              0u)
        << said;
    EXPECT_NE(said.find(" MB) into " + d.path() + "\nplay it with: zelt --dc '" + d.path() + "'"),
              std::string::npos)
        << said;
    EXPECT_EQ(dc_disc_missing(d.path().c_str()), nullptr);
    const std::vector<std::string>& names = disc_file_names();
    ASSERT_EQ(names.size(), 712u);
    // A sample of positions pins the order of the table: a name added or dropped between two pins
    // shifts every later one and fails at the next pin.
    const std::pair<int, const char*> known[] = {
        {0, "AICADRV.BIN"},    {3, "PL00_FAC.BIN"},   {61, "PL3A_FAC.BIN"},  {62, "ENDDCTEX.BIN"},
        {124, "ADX_S000.BIN"}, {135, "ADX_S0B0.BIN"}, {139, "ADX_SELC.BIN"}, {146, "ERR_MES.BIN"},
        {148, "VS4.BIN"},      {153, "PL00_WIN.BIN"}, {176, "PL17_WIN.BIN"}, {177, "PL1B_WIN.BIN"},
        {208, "PL3A_WIN.BIN"}, {209, "PL00_DAT.BIN"}, {268, "S_PL00A.BIN"},  {621, "S_PL3AF.BIN"},
        {624, "STG00POL.BIN"}, {657, "STG10TEX.BIN"}, {664, "DM04POL.BIN"},  {665, "DM04TEX.BIN"},
        {681, "DM0ETEX.BIN"},  {682, "SE_COMN.BIN"},  {685, "DM0CPOL.BIN"},  {700, "DM14TEX.BIN"},
        {705, "S18RM04.BIN"},  {711, "PALTEX.BIN"},
    };
    for (auto [n, name] : known) EXPECT_EQ(names[n], name) << n;
    for (const std::string& name : names) {
        struct stat st;
        ASSERT_EQ(stat(d.file(name).c_str(), &st), 0) << name;
        EXPECT_GT(st.st_size, 0) << name;
    }
    std::string prog = read_file(d.file("1ST_READ.BIN"));
    for (int c = 0; c < DISC_CHARS; ++c) {
        s16 frames;
        // The table's address is a run-time one, so taking off PROGRAM_LOAD gives its place in the
        // file. It holds two bytes a character, and the count there has to agree with the built
        // character data.
        memcpy(&frames, &prog[FRAME_COUNT_ADRS - PROGRAM_LOAD + 2 * c], 2);
        EXPECT_EQ(frames, static_cast<s16>(disc_pl_dat_opts(static_cast<u8>(c)).sprite_frames));
    }
}

TEST(ToolkitDisc, OneFaultAFile)
{
    // Builds one file with a single fault. It uses EXPECT because a fatal ASSERT cannot be used in
    // a function that returns a value.
    auto file = [](const DiscFileFault& f) {
        DiscOptions o;
        o.faults.push_back(f);
        std::vector<u8> b;
        std::string err;
        EXPECT_TRUE(disc_file(f.name, o, &b, &err)) << err;
        return b;
    };
    // Model files: the count, the table's end and a pointer.
    PolOpts pol;
    ASSERT_TRUE(disc_pol_opts("DM07POL.BIN", &pol));
    std::vector<u8> b = file({"DM07POL.BIN", DiscFault::model_count});
    // The count is large enough for the pointer list, 16 + 4 * count bytes, to run past the end of
    // the file.
    EXPECT_GT(16 + 4 * get_le32(b, 4), b.size());
    for (const char* name : {"DM07POL.BIN", "STG00POL.BIN"}) {
        disc_pol_opts(name, &pol);
        b = file({name, DiscFault::no_table_end});
        // The header's pointer less the build address is the table's offset in the file. From
        // there to the last byte no entry starts with the zero that would stop a walk.
        for (u32 e = get_le32(b, 8) - pol.build_adrs; e + 2 <= b.size(); e += 16)
            ASSERT_NE(b[e] | b[e + 1] << 8, 0) << name << " at " << e;
    }
    // The loop above left pol describing the stage file, so this file's build address has to be
    // fetched again.
    disc_pol_opts("DM07POL.BIN", &pol);
    b = file({"DM07POL.BIN", DiscFault::offset_outside, 1});
    // Model 1's pointer is at 16 + 4 * 1 = 20. The subtraction is unsigned, so a pointer below the
    // build address wraps to a large value and also counts as outside.
    EXPECT_GE(get_le32(b, 20) - pol.build_adrs, b.size());
    // Sprite sets, plain and packed: a record's offset, and the records without an end.
    b = file({"FONT.BIN", DiscFault::no_table_end});
    // Starts at the offset field of the first record. A value of zero or less would end the set,
    // as in the loading loop of the sprite set test.
    for (u32 r = 8; r + 4 <= b.size(); r += 16) ASSERT_GT(static_cast<s32>(get_le32(b, r)), 0);
    std::vector<u8> packed = file({"ERR_MES.BIN", DiscFault::offset_outside, 2});
    std::vector<u8> set(0x20000);
    u32 size = lz_unpack16(packed.data(), set.data(), static_cast<u32>(set.size()),
                           static_cast<u32>(packed.size()));
    ASSERT_GT(size, 0u);
    // Record 2 has its offset at 2 * 16 + 8 = 40, and it is measured against the unpacked size,
    // not the packed file's.
    EXPECT_GE(get_le32(set, 2 * 16 + 8), size);
    // Character data and faces: a header offset.
    b = file({"PL05_DAT.BIN", DiscFault::offset_outside, PLDAT_TILE});
    EXPECT_GE(get_le32(b, 4 * PLDAT_TILE), b.size());
    b = file({"PL05_FAC.BIN", DiscFault::offset_outside, 3});
    EXPECT_GE(get_le32(b, 12), b.size());
    // Any file: its size, its bytes, nothing at all.
    EXPECT_EQ(file({"PL01_DAT.BIN", DiscFault::size, 0, PLDAT_MAX + 1}).size(), PLDAT_MAX + 1);
    EXPECT_EQ(file({"ASK.BIN", DiscFault::empty}).size(), 0u);
    EXPECT_EQ(get_le32(file({"ASK.BIN", DiscFault::patch, 8, 0xDEADBEEF}), 8), 0xDEADBEEFu);
    // A fault that does not fit the file is refused with its reason.
    DiscOptions o;
    o.faults.push_back({"ADX_MENU.BIN", DiscFault::model_count});
    std::string err;
    EXPECT_FALSE(disc_file("ADX_MENU.BIN", o, &b, &err));
    EXPECT_NE(err.find("ADX_MENU.BIN"), std::string::npos);

    // On the disc: a missing file, and a file of the disc check of another size.
    TempDir d;
    // Assigning replaces the refused fault from above. o must keep describing the disc as written,
    // because refault_fixture_disc is later given it as the old state.
    o.faults = {{"VS4.BIN", DiscFault::omit}, {"FONT.BIN", DiscFault::size, 0, 100}};
    ASSERT_TRUE(make_fixture_disc(d.path(), o, &err)) << err;
    EXPECT_FALSE(std::filesystem::exists(d.file("VS4.BIN")));
    // VS4.BIN is gone as well, yet the check names the file with the wrong size.
    EXPECT_STREQ(dc_disc_missing(d.path().c_str()), "FONT.BIN");
    // The same disc given other faults: the files of the old faults and of the new are as a
    // disc of the new faults holds them.
    DiscOptions other;
    other.faults = {{"FONT.BIN", DiscFault::patch, 8, 0xDEADBEEF}, {"ASK.BIN", DiscFault::omit}};
    // Covers three changes at once: VS4.BIN comes back, FONT.BIN trades its wrong size for a
    // patch, and ASK.BIN goes away. The disc check then passes, so neither the patched word nor
    // the absent file troubles it.
    ASSERT_TRUE(refault_fixture_disc(d.path(), o, other, &err)) << err;
    EXPECT_EQ(dc_disc_missing(d.path().c_str()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(d.file("ASK.BIN")));
    for (const char* name : {"VS4.BIN", "FONT.BIN"}) {
        ASSERT_TRUE(disc_file(name, other, &b, &err)) << err;
        EXPECT_EQ(read_file(d.file(name)), std::string(b.begin(), b.end())) << name;
    }
}

// Three rounds in one process show that fd_restart leaves nothing behind that would upset the next
// start.
TEST(FrameDriver, RunsTheBuildFrameByFrameAndRestarts)
{
    TempDir d;
    std::string err;
    ASSERT_TRUE(make_fixture_disc(d.path(), {}, &err)) << err;
    for (int round = 0; round < 3; ++round) {
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start(d.path()), 1);
        int looked = 0;
        // This counter is not assumed to start at zero in each round, so the check below uses the
        // difference.
        const u32 presented = g_test_presented;
        // The callback sees each frame before its lists are emptied, and the frame it gets is the
        // shared rd_frame itself, not a copy.
        fd_frames(3, 0, 0, [&](const RdFrame& f) {
            looked++;
            EXPECT_EQ(&f, rd_frame);
        });
        EXPECT_EQ(looked, 3);
        EXPECT_EQ(host_frame(), 3u);
        EXPECT_EQ(g_test_presented - presented, 3u);
        EXPECT_EQ(rd_frame->lists[0].count + rd_frame->lists[1].count + rd_frame->lists[2].count, 0)
            << "emptied after the look";
        fd_restart();
        // Ends the capture after the restart so that its output is swallowed too. Only one capture
        // of a stream can be open, so it must close before the next round.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(host_frame(), 0u);
    }
}
} // namespace
} // namespace home
