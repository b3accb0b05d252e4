// The screens' model and texture loading on the fake disc: a model file moved from the
// address it was built for, the files that are refused, the screens' registrations and
// pictures, the saved material colours and a fighter set up from its character data.
#include "dc/dc_gd.h"
#include "game/am_load.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nl_obj.h"
#include "platform/ram.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/menu_files.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace home {
namespace {
// Runs the loaders against a disc built by the fixtures and checks the result in mapped console
// memory, where a console address is used directly as a pointer. A test usually sets the players
// and Sys, runs fight load steps to bring files into RAM, calls TexLoad with a screen number, and
// then compares RAM and the nl_tex entries with bytes the fixtures generate again. Screens share
// load addresses and texture entries, so what one screen left must be checked before the next is
// loaded. TexLoader resets the loader, the players and the textures, and tests with several cases
// call its SetUp themselves.
u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}
u32 ram32(u32 addr)
{
    u32 v;
    memcpy(&v, at(addr), 4);
    return v;
}
void set32(std::vector<u8>& b, size_t off, u32 v)
{
    memcpy(b.data() + off, &v, 4);
}
u32 addr_of(const void* p)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(p));
}
// i counts texels, not bytes: each is 16 bits. In a texture 32 wide, the texel at x, y is y * 32 +
// x.
u16 tex16(int entry, u32 i)
{
    u16 v;
    memcpy(&v, static_cast<const u8*>(nl_tex[entry].texels) + 2 * i, 2);
    return v;
}
// Recording the size matters as much as the copy: obj_tex_load is given only an address, so the
// length it checks against has to come from this record.
void put(u32 addr, const std::vector<u8>& b)
{
    memcpy(at(addr), b.data(), b.size());
    load_size_set(addr, static_cast<u32>(b.size()));
}

constexpr u32 A = 0x0C300000;  // where the file was built for
constexpr u32 B = 0x0CED0000;  // where it is loaded
constexpr u32 T = 0x0C380000;  // where its textures were built for
constexpr u32 TB = 0x0CDA4000; // where its texture file is loaded

struct TexLoader : DiscSuite<> {

    void SetUp() override
    {
        test_map_ram();
        // Any load still running from an earlier test is stopped first, before the disc and the
        // work it would write to are reset.
        load_stop();
        gd_reset();
        gd_set_root(s_disc->path().c_str());
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        Sys->region = 1;
        adxt = -1;
        stream_start_flag = 0;
        load_side = load_side_req = 0;
        load_speed_set(0);
        memset(pl_data_size, 0, sizeof pl_data_size);
        // PlayerWork holds pointer-like class members, so the cast to void tells the compiler that
        // clearing it byte by byte is intended.
        for (PlayerWork& p : pl_work) memset(static_cast<void*>(&p), 0, sizeof p);
        pl_data_no_init(0);
        pl_data_no_init(1);
        // This has to follow the clearing above, which sets every slot number to 0.
        for (int i = 0; i < PL_MAX; i++) pl_work[i].slot = static_cast<u8>(i);
        obj_list_clear();
        // The tests read the loaded flags of nl_tex, also to prove that an entry is empty, so
        // textures from an earlier case must be gone.
        nlFreeCommonTextureAll();
        nlSetCommonTextureOffset(0);
    }
    void TearDown() override
    {
        load_stop();
        nlFreeCommonTextureAll();
    }
    static std::vector<u8> disc_bytes(const std::string& name)
    {
        const std::string s = read_file(s_disc->file(name));
        return std::vector<u8>(s.begin(), s.end());
    }
    // Queues the steps in order and then runs the loader frame by frame until it is idle, for at
    // most 5000 frames so that a stuck load fails instead of hanging. An empty list passes at once
    // when nothing is queued. The ASSERT leaves only this function; the calling test carries on
    // after a failure.
    static void steps(std::initializer_list<s32> list)
    {
        for (s32 s : list) fight_load_start(s);
        for (int f = 0; f < 5000 && !load_ck(); f++) load_main();
        ASSERT_EQ(load_ck(), 1);
    }
};

// Four models whose addresses are valid at A and whose textures are valid at T. The seed 7 decides
// the texels, so the check of the decoded textures has to use the same 7.
PolOpts moved_opts()
{
    PolOpts s;
    s.build_adrs = A;
    s.tex_adrs = T;
    s.models = 4;
    s.seed = 7;
    return s;
}

// The file holds absolute addresses, and two separate distances apply: model and table pointers
// move by B - A = 0x00BD0000, texture pointers by TB - T = 0x00A24000. The second part registers
// the moved file and decodes its textures, which works only if both distances were applied.
TEST_F(TexLoader, ModelFileBuiltForAMovesToB)
{
    const PolOpts opts = moved_opts();
    const PolFile f = build_pol(opts);
    put(B, f.pol);
    put(TB, f.tex);
    ASSERT_EQ(obj_file_reloc(at(B), TB, static_cast<u32>(f.pol.size())), 1);
    for (int round = 0; round < 2; round++) { // moving it again changes nothing
        // The first word points at the model table, 16 bytes into the file, so it tells where the
        // file currently believes it lies. After the move it reads B + 16, the distance becomes 0,
        // and a second call leaves everything in place.
        EXPECT_EQ(ram32(B), B + 16);
        EXPECT_EQ(ram32(B + 4), 4u);
        EXPECT_EQ(ram32(B + 8), B + f.tex_tbl_off);
        for (u32 k = 0; k < 4; k++) {
            // Each pointer moved by B - (A's table - 16).
            const u32 built = A + f.model_off[k];
            EXPECT_EQ(ram32(B + 16 + 4 * k), built + (B - ((A + 16) - 16))) << k;
        }
        // The table's entries are 16 bytes long with the texture's address at offset 8. All eight
        // are moved, including those that no model here uses.
        for (u32 t = 0; t < 8; t++)
            EXPECT_EQ(ram32(B + f.tex_tbl_off + 16 * t + 8), (T + f.tex_off[t]) + (TB - T)) << t;
        EXPECT_EQ(obj_file_reloc(at(B), TB, static_cast<u32>(f.pol.size())), 1);
    }

    Cptr<ModelFile> list = nullptr;
    obj_tex_load(2064, &list, at(B));
    ASSERT_EQ(list.addr(), B);
    for (u32 k = 0; k < 4; k++) {
        const u8* m = static_cast<const u8*>(obj_model(list, static_cast<s32>(k)));
        ASSERT_EQ(addr_of(m), B + f.model_off[k]);
        u32 tcw;
        memcpy(&tcw, m + 24 + 12, 4);
        // Registration rewrites the texture number in the group from one local to the file into an
        // entry of nl_tex: model 1, for example, goes from 1 to 2065.
        EXPECT_EQ(tcw & 0x1FFFFF, 2064 + k % 8) << "group texture entry of model " << k;
    }
    // Four models use textures 0 to 3, so entries 2064 to 2067 are filled. The uneven steps sample
    // the picture across rows and columns without reading each texel.
    for (u32 t = 0; t < 4; t++) {
        ASSERT_TRUE(nl_tex[2064 + t].loaded) << t;
        for (u32 y = 0; y < 32; y += 7)
            for (u32 x = 0; x < 32; x += 5)
                ASSERT_EQ(tex16(static_cast<int>(2064 + t), y * 32 + x), tex_file_texel(7, t, x, y))
                    << "texture " << t << " decoded from its moved data";
    }
    // An index equal to the count, a negative index and a null list all give a null pointer, so
    // callers can test the result.
    EXPECT_EQ(obj_model(list, 4), nullptr);
    EXPECT_EQ(obj_model(list, -1), nullptr);
    EXPECT_EQ(obj_model(nullptr, 0), nullptr);
}

using Spoil = void (*)(const PolFile& f, u32 built, std::vector<u8>& pol, u32* size, u32* tex_size);

// Each case breaks one thing in a good file and expects three results: the reason in the log, the
// file's bytes untouched, and no texture registered. Refusing before the first write is the rule
// that matters, since a half-moved file could be neither used nor moved again.
TEST_F(TexLoader, ModelFilesThatAreNotWholeAreRefusedUnchanged)
{
    struct Case {
        const char* why;
        Spoil spoil;
        bool no_end = false;
        bool moved_only = false; // the check of the texture file is the move's
    } cases[] = {
        {"it is shorter than its head",
         [](const PolFile&, u32, std::vector<u8>&, u32* size, u32*) { *size = 12; }},
        {"its model count passes the file",
         [](const PolFile&, u32, std::vector<u8>& p, u32*, u32*) {
             // (size - 16) / 4 is the largest number of pointers that fits behind the 16-byte
             // head, so one more is the smallest count that must be refused.
             set32(p, 4, static_cast<u32>((p.size() - 16) / 4 + 1));
         }},
        {"its texture table has no end", nullptr, true},
        {"a model lies outside the file",
         [](const PolFile&, u32 built, std::vector<u8>& p, u32*, u32*) {
             set32(p, 16 + 4, built + static_cast<u32>(p.size()) + 64);
         }},
        {"its texture table lies outside the file",
         [](const PolFile&, u32 built, std::vector<u8>& p, u32*, u32*) {
             // The address is exactly the file's end, the first byte that is no longer inside, so
             // the limit has to be exclusive.
             set32(p, 8, built + static_cast<u32>(p.size()));
         }},
        {"a group names a texture past the table",
         [](const PolFile& f, u32, std::vector<u8>& p, u32*, u32*) {
             // The table has textures 0 to 7, which makes 8 the first number past it.
             set32(p, f.model_off[2] + 24 + 32, 8);
         }},
        {"the groups of a model pass the file",
         [](const PolFile& f, u32, std::vector<u8>& p, u32*, u32*) {
             set32(p, f.model_off[3] + 24 + 76, 0x100000);
         }},
        {"a texture lies outside its texture file",
         [](const PolFile&, u32, std::vector<u8>&, u32*, u32* tex_size) { *tex_size = 100; }, false,
         true},
    };
    for (const Case& c : cases) {
        for (u32 built : {A, B}) { // moved from A, or registered where it was built
            // A file that is already in place is registered without its texture file's size being
            // checked, so this case has nothing to refuse there.
            if (built == B && c.moved_only) continue;
            SetUp();
            PolOpts opts = moved_opts();
            opts.build_adrs = built;
            opts.tex_end = !c.no_end;
            const PolFile f = build_pol(opts);
            std::vector<u8> pol = f.pol;
            u32 size = static_cast<u32>(pol.size()), tex_size = static_cast<u32>(f.tex.size());
            // The case without a table end has no function to run: build_pol has already left the
            // end out.
            if (c.spoil) c.spoil(f, built, pol, &size, &tex_size);
            put(B, pol);
            // put recorded the true length; the case's own length replaces it, because the path
            // through obj_tex_load learns the size only from this record.
            load_size_set(B, size);
            put(TB, f.tex);
            load_size_set(TB, tex_size);
            // The 64 bytes behind the file are marked so that a write past its end shows, whatever
            // length the file claims.
            const u32 guard = B + static_cast<u32>(pol.size());
            memset(at(guard), 0xA5, 64);
            // The list starts out pointing at the file, so finding it null afterwards proves that
            // the refusal cleared it.
            Cptr<ModelFile> list = CADDR(ModelFile, B);
            testing::internal::CaptureStderr();
            if (built == A)
                EXPECT_EQ(obj_file_reloc(at(B), TB, size), 0) << c.why;
            else
                obj_tex_load(2064, &list, at(B));
            const std::string log = testing::internal::GetCapturedStderr();
            EXPECT_NE(log.find(std::string("load: the model file at 0CED0000: ") + c.why),
                      std::string::npos)
                << log;
            // The comparison is with the damaged copy, not with the file as built: the damage
            // itself must survive too.
            EXPECT_EQ(memcmp(at(B), pol.data(), pol.size()), 0) << c.why << ": left as it was";
            for (int i = 0; i < 64; i++) ASSERT_EQ(at(guard)[i], 0xA5) << c.why;
            if (built == B) {
                EXPECT_EQ(list, nullptr) << c.why;
            }
            EXPECT_FALSE(nl_tex[2064].loaded) << c.why;
        }
    }
}

TEST_F(TexLoader, EmptyScreensDoNothing)
{
    // A load step fills RAM with real files first, so that a stray write would have something to
    // change. The copy then covers 0x0CC00000 up to 0x0CF00000, 3 MB.
    steps({0});
    std::vector<u8> before(at(0x0CC00000), at(0x0CF00000));
    const u32 fills = host_fills;
    // Numbers of screens without files, together with 0, a negative number and one far too large.
    // None may read the disc, move the texture offset or leave a load waiting.
    for (s32 n : {3, 7, 22, 26, 0, -1, 100}) {
        TexLoad(n);
        EXPECT_EQ(host_fills, fills) << n;
        EXPECT_EQ(nl_tex_offset, 0) << n;
        EXPECT_EQ(load_ck(), 1) << n;
    }
    EXPECT_EQ(memcmp(before.data(), at(0x0CC00000), before.size()), 0);
    for (int e = 0; e < NL_TEX_ENTRIES; e++) ASSERT_FALSE(nl_tex[e].loaded) << e;
}

// Each case gives the load steps a screen needs beforehand, the list it fills, the address of its
// model file and its first texture entry. Many share address 0x0CE80000, and some the same entries
// too, so the lists and textures are cleared between cases; otherwise one screen's result could
// pass for another's.
TEST_F(TexLoader, ScreensRegisterTheirModels)
{
    struct Case {
        s32 n;
        std::initializer_list<s32> load_steps;
        Cptr<ModelFile>* list;
        u32 adrs;
        int offset; // the first of its four models' textures
    } cases[] = {
        {1, {9}, &obj_stg, 0x0CEA0000, 3088},   {2, {0, 2}, &obj_efky, B, 3152},
        {4, {0}, &obj_dm00, 0x0CE80000, 3216},  {8, {}, &obj_dm04, 0x0CE08000, 3344},
        {11, {}, &obj_dm07, 0x0CE80000, 2064},  {12, {7}, &obj_dm08, 0x0CE80000, 2064},
        {13, {6}, &obj_dm09, 0x0CE80000, 2064}, {14, {}, &obj_dm0a, 0x0CE80000, 3344},
        {15, {}, &obj_dm0b, B, 2128},           {16, {}, &obj_dm0c, 0x0CE80000, 2128},
        {17, {}, &obj_dm0d, 0x0CE80000, 2144},  {18, {}, &obj_dm0f, 0x0CE80000, 2128},
        {19, {}, &obj_dm10, 0x0CE80000, 2128},  {20, {}, &obj_dm11, 0x0CE80000, 2128},
        {21, {}, &obj_dm12, 0x0CE80000, 2128},  {23, {}, &obj_stg, 0x0CEA0000, 3088},
        {24, {4}, &obj_efky, B, 3152},          {25, {5}, &obj_dm07, 0x0CE80000, 2064},
    };
    for (const Case& c : cases) {
        SetUp();
        steps(c.load_steps);
        if (c.n == 8) { // the start-up's files
            file_load(665, at(0x0CE00000), 0);
            file_load(664, at(0x0CE08000), 0);
        }
        if (c.n == 17) file_load(146, at(0x0CE2EA00), 0); // the messages, read at start-up
        testing::internal::CaptureStderr();
        TexLoad(c.n);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.list->addr(), c.adrs) << "screen " << c.n << ": " << log;
        // Refusals are logged with the prefix load:, so a log without it means that every file was
        // accepted.
        EXPECT_EQ(log.find("load:"), std::string::npos) << c.n << ": " << log;
        // The fight HUD's file has a model on each of its 16 textures, the others on 4.
        const int used = c.n == 4 ? 16 : 4;
        for (int t = 0; t < used; t++)
            EXPECT_TRUE(nl_tex[c.offset + t].loaded) << "screen " << c.n << " texture " << t;
        // The entry just behind the last used one must be empty. Together with the loop this pins
        // down the count: screen 4 fills 3216 to 3231 and leaves 3232 free.
        EXPECT_FALSE(nl_tex[c.offset + used].loaded) << "no model uses it: " << c.n;
    }
}

TEST_F(TexLoader, LobbyFileHoldsEveryModelItsScreensName)
{
    // The lobby's screens name models up to 307 (the last line panel's): each of them is in
    // the loaded file.
    file_load(146, at(0x0CE2EA00), 0);
    TexLoad(17);
    ASSERT_EQ(obj_dm0d.addr(), 0x0CE80000u);
    const u32 size = static_cast<u32>(disc_bytes("DM0DPOL.BIN").size());
    ASSERT_EQ(static_cast<u32>(obj_dm0d->model_cnt), DM0D_MODELS);
    for (u32 k = 0; k < DM0D_MODELS; k++) {
        const u32 m = obj_dm0d->model[k];
        // A model can begin only behind the 16-byte head and the table of 4-byte pointers, and
        // must begin before the file's end. A pointer that had not been moved to this address
        // would fall outside these bounds.
        ASSERT_GE(m, 0x0CE80000u + 16 + 4 * DM0D_MODELS) << k;
        ASSERT_LT(m, 0x0CE80000u + size) << k;
    }
}

TEST_F(TexLoader, MovedEffectTexturesAreReadFromWhereTheyLie)
{
    // The effect models are built elsewhere; each of their two places takes its textures.
    for (auto [n, tex] : {std::pair{2, 0x0CDA4000u}, std::pair{24, 0x0CDA0000u}}) {
        SetUp();
        steps({0, n == 2 ? 2 : 4});
        TexLoad(n);
        ASSERT_EQ(obj_efky.addr(), B);
        // Follows two pointers: the word at B + 8 leads to the texture table, and offset 8 there
        // holds the first texture's address. It must be the place the chosen load step used, not
        // the one the file was built for.
        EXPECT_EQ(ram32(ram32(B + 8) + 8), tex) << n;
        // 37 is one row of 32 plus 5, so each sample moves down a row and sideways, and the whole
        // picture is covered with few reads.
        for (u32 i = 0; i < 32 * 32; i += 37)
            ASSERT_EQ(tex16(3152, i), tex_file_texel(622, 0, i % 32, i / 32)) << n;
    }
}

TEST_F(TexLoader, PresentationAndGaugeTakeTheFacePictures)
{
    const u8 kinds[PL_MAX] = {0x01, 0x10, 0x02, 0x03, 0x19, 0x05};
    for (int i = 0; i < PL_MAX; i++) pl_work[i].kind = pl_work[i].char_sel = kinds[i];
    // Only player 2 gets entry state 1, so the gauge check below covers two different rows of the
    // face picture.
    pl_work[2].entry_st = 1;
    Sys->pic_base = PIC_BASE0; // the select pictures in the first slots: faces in the last
    steps({0, 13, 14});
    for (int i = 0; i < PL_MAX; i++) {
        char name[16];
        snprintf(name, sizeof name, "PL%02X_FAC.BIN", kinds[i] == 0x19 ? 0x18 : kinds[i]);
        const std::vector<u8> face = disc_bytes(name);
        EXPECT_EQ(memcmp(at(pic_adrs1_tbl[i]), face.data(), face.size()), 0) << i;
    }
    // Screen 6 is checked completely before screen 4 is loaded, because both put their model file
    // at 0x0CE80000 and the second overwrites the first.
    TexLoad(6);
    ASSERT_EQ(obj_dm02.addr(), 0x0CE80000u);
    // Players alternate between the sides, while the screen keeps each side together: players 0, 2
    // and 4 take places 0 to 2, players 1, 3 and 5 take places 3 to 5.
    static const u8 pos[PL_MAX] = {0, 3, 1, 4, 2, 5};
    for (int i = 0; i < PL_MAX; i++) {
        EXPECT_EQ(pl_work[i].pic_set.addr(), pic_adrs_tbl[i]);
        const u8 c = kinds[i] == 0x19 ? 0x18 : kinds[i]; // the boss's forms share one file
        const std::vector<u8> want = plfac_picture(c, 2, 0x2000);
        // The faces are textures 2 to 7 of this screen, so player 1 at place 3 is found in table
        // entry 5.
        const u32 data = ram32(ram32(0x0CE80000 + 8) + 16 * (2 + pos[i]) + 8);
        EXPECT_EQ(memcmp(at(data), want.data(), want.size()), 0) << "player " << i;
    }

    TexLoad(4);
    ASSERT_EQ(obj_dm00.addr(), 0x0CE80000u);
    static const u8 row_tbl[3] = {1, 0, 3};
    for (int i = 0; i < PL_MAX; i++) {
        const u8 c = kinds[i] == 0x19 ? 0x18 : kinds[i];
        const u32 pic = kinds[i] == 0x10 ? 3 : 0; // the export picture of some characters
        // The 0x1800 bytes are three blocks of 2048. The entry state picks the block for the face:
        // state 0 takes block 1, and state 1, player 2 here, takes block 0. The block at 0x1000 is
        // the second picture, the same for either state.
        const std::vector<u8> want = plfac_picture(c, pic, 0x1800);
        const u32 tbl = ram32(0x0CE80000 + 8);
        // Entries 0 to 5 hold the faces and 6 to 11 the second pictures, in the same order of
        // places.
        const u32 face = ram32(tbl + 16 * pos[i] + 8), second = ram32(tbl + 16 * (pos[i] + 6) + 8);
        EXPECT_EQ(memcmp(at(face), want.data() + 2048 * row_tbl[pl_work[i].entry_st], 2048), 0)
            << i;
        EXPECT_EQ(memcmp(at(second), want.data() + 0x1000, 2048), 0) << i;
    }
    EXPECT_TRUE(nl_tex[3216].loaded);
}

// The two screens choose opposite halves for the same side: with human_sides 1 the select uses
// PIC_BASE1 and screen 9 uses PIC_BASE0. The start of the chosen half must then hold the unpacked
// picture.
TEST_F(TexLoader, SelectStaffAndRankingUnpackTheirPictures)
{
    struct Case {
        s32 n;
        u8 human_sides, result_side;
        u32 pic_base;
        int picture; // the packed picture's file
    } cases[] = {
        {5, 1, 0, PIC_BASE1, 150},
        {5, 2, 0, PIC_BASE0, 150},
        {9, 1, 0, PIC_BASE0, 62},
        {9, 2, 0, PIC_BASE1, 62},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->human_sides = c.human_sides;
        Sys->result_side = c.result_side;
        if (c.n == 5) steps({12});
        testing::internal::CaptureStderr();
        TexLoad(c.n);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log.find("load:"), std::string::npos) << log;
        EXPECT_EQ(Sys->pic_base, c.pic_base) << c.n;
        const std::vector<u8> want = fixture_picture(static_cast<u32>(c.picture), 0x2000);
        EXPECT_EQ(memcmp(at(c.pic_base), want.data(), want.size()), 0) << c.n;
        EXPECT_EQ((c.n == 5 ? obj_dm01 : obj_dm05).addr(), 0x0CE80000u) << c.n;
    }

    // Ranking: the win pictures of the side's members go into the screen's textures.
    SetUp();
    // SetUp leaves result_side at 0, so the members are players 0, 2 and 4. The zeros in between
    // belong to the other side and must not be picked.
    const u8 kinds[PL_MAX] = {0x04, 0x00, 0x1B, 0x00, 0x19, 0x00};
    for (int i = 0; i < PL_MAX; i++) pl_work[i].kind = pl_work[i].char_sel = kinds[i];
    Sys->rank_kind = 0;
    TexLoad(10);
    ASSERT_EQ(obj_dm06.addr(), 0x0CE80000u);
    const u32 tbl = ram32(0x0CE80000 + 8);
    // Character 0x04 reads file 157. 0x1B is 27 and reads 153 + 27 - 3 = 177, as its number is
    // shifted down by three. The -1 is skipped below.
    const int files[3] = {153 + 0x04, 153 + 0x1B - 3, -1}; // the final boss has none
    for (int m = 0; m < 3; m++) {
        // The members' pictures go into textures 9, 10 and 11 of the screen.
        const u32 data = ram32(tbl + 16 * (9 + m) + 8);
        if (files[m] < 0) continue;
        const std::vector<u8> want = fixture_picture(static_cast<u32>(files[m]), 0x2000);
        EXPECT_EQ(memcmp(at(data), want.data(), want.size()), 0) << m;
    }
    EXPECT_EQ(memcmp(at(Sys->pic_base + 0x14000), at(tbl), 16 * 16), 0)
        << "the texture table is kept beside the pictures";
}

// Each case sets the fields a screen looks at and names the files that must or must not arrive. On
// the select with human_sides 0, sel_sides decides the half: 1 gives PIC_BASE0, while 2 and 0 give
// PIC_BASE1. With both sides human, sel_sides 2 gives PIC_BASE0. On the ranking, result_side 0
// gives PIC_BASE1 and 1 gives PIC_BASE0.
TEST_F(TexLoader, ScreensReadTheFilesTheirSettingsPick)
{
    struct File {
        const char* name;
        u32 adrs;
        size_t bytes = 0; // compared from the start, 0 the whole file
    };
    struct Case {
        s32 n;
        u8 human_sides, sel_sides, region, game_mode, rank_kind, result_side;
        u32 pic_base; // 0: not the screen's to choose
        std::vector<File> read, not_read;
    } cases[] = {
        // The select: the pictures go to the half of the side that is not playing.
        {5,
         0,
         1,
         1,
         0,
         0,
         0,
         PIC_BASE0,
         {{"SELVMU.BIN", 0x0CE60000}},
         {{"SELSTG.BIN", 0x0CCF8000}}},
        {5, 0, 2, 0, 0, 0, 0, PIC_BASE1, {{"SELVMJ.BIN", 0x0CE60000}}, {}},
        {5, 0, 0, 1, 0, 0, 0, PIC_BASE1, {{"SELVMU.BIN", 0x0CE60000}}, {}},
        {5, 1, 1, 1, 0, 0, 0, PIC_BASE1, {}, {}},
        {5,
         3,
         2,
         1,
         1,
         0,
         0,
         PIC_BASE0,
         {{"SELVMU.BIN", 0x0CE60000}, {"SELSTG.BIN", 0x0CCF8000}},
         {}},
        // The ranking: its table's files (the first texture compared: the screen writes
        // its pictures into others), and the pictures on the other side's half.
        {10, 0, 0, 1, 0, 0, 0, PIC_BASE1, {{"DM06TEX.BIN", 0x0CC00000, 128}}, {}},
        {10, 0, 0, 1, 0, 1, 1, PIC_BASE0, {{"DM13TEX.BIN", 0x0CC00000, 128}}, {}},
        {10, 0, 0, 1, 0, 2, 0, PIC_BASE1, {{"DM14TEX.BIN", 0x0CC00000, 128}}, {}},
        // The region's screen.
        {14, 0, 0, 1, 0, 0, 0, 0, {{"DM0ETEX.BIN", 0x0CD00000}}, {}},
        {14, 0, 0, 0, 0, 0, 0, 0, {{"DM0ATEX.BIN", 0x0CD00000}}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        Sys->human_sides = c.human_sides;
        Sys->sel_sides = c.sel_sides;
        Sys->region = c.region;
        Sys->game_mode = c.game_mode;
        Sys->rank_kind = c.rank_kind;
        Sys->result_side = c.result_side;
        if (c.n == 5) steps({12});
        // The targets are overwritten before the screen is loaded, since RAM outlives SetUp and an
        // earlier case may have left the very same file there. This comes after the load steps, so
        // what they read can't pass for the screen's work either.
        for (const auto* list : {&c.read, &c.not_read})
            for (const File& f : *list) memset(at(f.adrs), 0xEE, disc_bytes(f.name).size());
        TexLoad(c.n);
        const std::string at_screen = "screen " + std::to_string(c.n);
        if (c.pic_base) EXPECT_EQ(Sys->pic_base, c.pic_base) << at_screen;
        for (const File& f : c.read) {
            const std::vector<u8> want = disc_bytes(f.name);
            // Only the first bytes are compared for files the screen goes on to change; the size
            // check keeps the comparison inside the file.
            const size_t n = f.bytes ? f.bytes : want.size();
            ASSERT_GE(want.size(), n);
            EXPECT_EQ(memcmp(at(f.adrs), want.data(), n), 0) << at_screen << f.name;
        }
        for (const File& f : c.not_read) {
            const std::vector<u8> want = disc_bytes(f.name);
            EXPECT_NE(memcmp(at(f.adrs), want.data(), want.size()), 0) << at_screen << f.name;
        }
    }
}

TEST_F(TexLoader, PresentationTakesTheFacesFromTheSelectsOtherHalf)
{
    const u8 kinds[PL_MAX] = {0x01, 0x10, 0x02, 0x03, 0x07, 0x05};
    for (u32 base : {PIC_BASE0, PIC_BASE1}) {
        SetUp();
        for (int i = 0; i < PL_MAX; i++) pl_work[i].kind = pl_work[i].char_sel = kinds[i];
        // All three sets of places are marked, so faces left by the previous pass can't satisfy
        // the check.
        for (const u32* tbl : {pic_adrs_tbl, pic_adrs0_tbl, pic_adrs1_tbl})
            for (int i = 0; i < PL_MAX; i++) memset(at(tbl[i]), 0xEE, 64);
        // The base has to be set before the load steps, because they put the faces in the half
        // that the select's pictures don't occupy. Whichever half that was, after screen 6 the
        // faces lie at pic_adrs_tbl.
        Sys->pic_base = base;
        steps({0, 13, 14});
        TexLoad(6);
        for (int i = 0; i < PL_MAX; i++) {
            char name[16];
            snprintf(name, sizeof name, "PL%02X_FAC.BIN", kinds[i]);
            const std::vector<u8> face = disc_bytes(name);
            EXPECT_EQ(memcmp(at(pic_adrs_tbl[i]), face.data(), face.size()), 0)
                << std::hex << base << " player " << i;
        }
    }
}

TEST_F(TexLoader, HomeMenuResumesTheMusicAndQueuesTheSelectAfresh)
{
    Sys->adx_paused = 1;
    dma_req2(DMA_READ, 148, 0x0CE1E000); // dropped by the menu's stop
    // Marked while the request is still only queued. If the request survived the menu's stop, the
    // load frames below would replace this marker.
    memset(at(0x0CE1E000), 0xEE, 64);
    TexLoad(16);
    EXPECT_EQ(Sys->adx_paused, 0);
    // Entering the screen only queues its files, so the loader must still be busy here; the frames
    // that follow do the reading.
    EXPECT_EQ(load_ck(), 0);
    const u32 fills = host_fills;
    for (int f = 0; f < 100 && !load_ck(); f++) load_main();
    // Exactly two reads for the two files queued. A third would mean that the dropped request was
    // still carried out.
    EXPECT_EQ(host_fills - fills, 2u);
    for (auto [name, adrs] : {std::pair{"SELTEX.BIN", 0x0CC00000u}, {"DM01POL.BIN", 0x0CD85000u}}) {
        const std::vector<u8> want = disc_bytes(name);
        EXPECT_EQ(memcmp(at(adrs), want.data(), want.size()), 0) << name;
    }
    EXPECT_EQ(at(0x0CE1E000)[0], 0xEE);
    TexLoad(17); // the network screens pause the music only while they read
    EXPECT_EQ(Sys->adx_paused, 0);
}

TEST_F(TexLoader, GaugeFacesOfTheExportPicture)
{
    // With the region byte set, seven characters show picture 3 of their face set in the
    // gauge; everyone else, and everyone with the byte clear, picture 0.
    const u8 listed[7] = {0x10, 0x1C, 0x1E, 0x1F, 0x21, 0x26, 0x3A};
    // Seven listed characters don't fit in six places, so the last one gets a second run, beside
    // five that are not listed, some of them direct neighbours of listed numbers such as 0x1D and
    // 0x20.
    const u8 runs[2][PL_MAX] = {{0x10, 0x1C, 0x1E, 0x1F, 0x21, 0x26},
                                {0x3A, 0x1D, 0x11, 0x20, 0x25, 0x27}};
    static const u8 pos[PL_MAX] = {0, 3, 1, 4, 2, 5};
    for (u8 region : {1, 0}) {
        for (const auto& kinds : runs) {
            SetUp();
            Sys->region = region;
            for (int i = 0; i < PL_MAX; i++) pl_work[i].kind = pl_work[i].char_sel = kinds[i];
            Sys->pic_base = PIC_BASE0;
            steps({0, 13, 14});
            // Screen 6 comes first: after it the face files lie at pic_adrs_tbl, as the test above
            // checks.
            TexLoad(6);
            TexLoad(4);
            ASSERT_EQ(obj_dm00.addr(), 0x0CE80000u);
            const u32 tbl = ram32(0x0CE80000 + 8);
            for (int i = 0; i < PL_MAX; i++) {
                const bool alt = region && std::find(std::begin(listed), std::end(listed),
                                                     kinds[i]) != std::end(listed);
                const std::vector<u8> want = plfac_picture(kinds[i], alt ? 3 : 0, 0x1800);
                const u32 face = ram32(tbl + 16 * pos[i] + 8);
                // The entry state is 0 for each player here, so the face is the second block of
                // 2048 bytes in the picture.
                EXPECT_EQ(memcmp(at(face), want.data() + 2048 * 1, 2048), 0)
                    << std::hex << int(kinds[i]) << " region " << int(region);
            }
        }
    }
}

TEST_F(TexLoader, MaterialColoursAreKeptAndGivenBack)
{
    TexLoad(11);
    ASSERT_NE(obj_dm07, nullptr);
    obj_col_get(obj_dm07);
    // 670 & 15 is 14, so green is expected near 14 * 255 / 16 = 223.
    const double g = (670 & 15) * 255.0 / 16; // green from the file's seed (its number)
    // The colours are packed with alpha on top, then red, green and blue. Red tells the models
    // apart: model 3 has 4 * 255 / 16, about 64. The tolerance of 1 allows for either rounding to
    // a byte.
    for (u32 k = 0; k < 4; k++) {
        const u32 c = obj_col_buff[k];
        EXPECT_EQ(c >> 24, 255u) << k;
        EXPECT_NEAR(double((c >> 16) & 0xFF), (k + 1) * 255.0 / 16, 1.0) << k;
        EXPECT_NEAR(double((c >> 8) & 0xFF), g, 1.0) << k;
        EXPECT_NEAR(double(c & 0xFF), 127.5, 1.0) << k;
    }
    u8* m0 = static_cast<u8*>(obj_model(obj_dm07, 0));
    // Model 0 is given the colour kept for model 3, not its own, so red must become 4/16 where it
    // was 1/16. The floats in the model are in the order alpha, red, green, blue.
    obj_col_set(m0, 3);
    f32 col[4];
    memcpy(col, m0 + 24 + 44, sizeof col);
    EXPECT_NEAR(col[0], 1.0f, 0.01f);
    EXPECT_NEAR(col[1], 4 / 16.0f, 0.01f);
    EXPECT_NEAR(col[3], 0.5f, 0.01f);
}

// Loads two characters into slots 2 and 3 and checks that each pointer of the player's work is the
// slot's base address plus the section's offset. The expected offsets come from building the same
// character file again with the same options.
TEST_F(TexLoader, FighterIsSetUpFromItsCharacterData)
{
    const u8 kinds[PL_MAX] = {0x03, 0x34, 0x03, 0x34, 0x03, 0x34};
    for (int i = 0; i < PL_MAX; i++) pl_work[i].kind = pl_work[i].char_sel = kinds[i];
    steps({3}); // slots 2-5 are RAM copies
    for (int slot : {2, 3}) {
        PlayerWork* p = &pl_work[slot];
        p->col_no = 2;
        // The palette flag is cleared so that the 1 found below must have been set by this load.
        // Each slot owns eight rows, starting at 0x20 for slot 2 and at 0x28 for slot 3.
        col_work[0x10 + 8 * slot].flag = 0;
        pl_data_load(p, slot);
        const PlDat want = build_pl_dat(disc_pl_dat_opts(kinds[slot]));
        const u32 base = pl_data_adrs_tbl[slot];
        EXPECT_EQ(pl_data_size[slot], want.bytes.size());
        EXPECT_EQ(p->data_base.addr(), base);
        EXPECT_EQ(p->data_size, want.bytes.size());
        EXPECT_EQ(p->hit_tbl.addr(), base + want.off[PLDAT_HITSET]);
        EXPECT_EQ(p->box_tbl.addr(), base + want.off[PLDAT_BOX]);
        EXPECT_EQ(p->pal_data.addr(), base + want.off[PLDAT_PAL]);
        EXPECT_EQ(p->atck_tbl.addr(), base + want.off[PLDAT_ATCK]);
        EXPECT_EQ(p->throw_tbl.addr(), base + want.off[PLDAT_THROW]);
        EXPECT_EQ(p->anim_data.addr(), base + want.off[PLDAT_ANIM]);
        // The animation data and the sprite transfer table share one section, so both pointers
        // must be equal.
        EXPECT_EQ(p->spr_tr_tbl.addr(), base + want.off[PLDAT_ANIM]);
        EXPECT_EQ(p->frame_tbl.addr(), base + want.off[PLDAT_FRAME]);
        EXPECT_EQ(p->tile_tbl.addr(), base + want.off[PLDAT_TILE]);
        for (u32 k = 0; k < 5; k++)
            EXPECT_EQ(p->em_bank[k].addr(), base + want.off[PLDAT_CPU0 + k]);
        EXPECT_EQ(p->anim_base, kinds[slot] == 0x34 ? 0x200 : 0x100);
        EXPECT_EQ(p->pal_no, 0x10 + 8 * slot);
        EXPECT_EQ(p->pal_ofs, 1);
        EXPECT_NE(p->spr_buff, nullptr);
        for (int r = 0; r < 8; r++) {
            const ColWork& cw = col_work[0x10 + 8 * slot + r];
            EXPECT_EQ(cw.flag, 1);
            for (int i = 0; i < 16; i++)
                ASSERT_EQ(cw.col[i], 0xF000 | 2 << 8 | r << 4 | i) << slot << " row " << r;
        }
        // Its sprite set: file 268 + character + 59 x slot.
        char name[16];
        // The letter follows the slot: slot 2 with character 0x03 reads S_PL03C.BIN, number 268 +
        // 3 + 118 = 389.
        snprintf(name, sizeof name, "S_PL%02X%c.BIN", kinds[slot], 'A' + slot);
        const std::vector<u8> spr = disc_bytes(name);
        // Each slot has 0x8000 bytes for its sprite set, so slot 2 starts at 0x0CE40000 and slot 3
        // at 0x0CE48000.
        EXPECT_EQ(p->spr_set.addr(), 0x0CE30000u + 0x8000 * slot);
        EXPECT_EQ(memcmp(at(p->spr_set.addr()), spr.data(), spr.size()), 0);
        EXPECT_EQ(load_side, 3);
    }
}
} // namespace
} // namespace home
