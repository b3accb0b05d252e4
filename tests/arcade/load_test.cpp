// The arcade build's fight load on the synthetic ROM set, run on the game's stack: the two
// queues a fight load fills, the frame driver's budget, the binding of the loaded data to the
// players, the screen loads and the music's rows; sets whose character data or music rows do
// not hold together are named in the log, nothing is written past its place, and bad
// character data stops on the cartridge error screen.
#include "arcade_rig.h"
#include "game/am_load.h"
#include "game/cart.h"
#include "game/data_block.h"
#include "game/entry.h"
#include "game/pad.h"
#include "game/pl_char.h"
#include "game/pl_dat.h"
#include "game/sound.h"
#include "game/stream.h"
#include "game/tex_load.h"
#include "graphics/nl_sys.h"
#include "graphics/nl_tex.h"
#include "sound/s3l.h"
#include "sound/snd.h"
#include "tests/fixtures/data_faults.h"
#include "tests/fixtures/game_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

using namespace arcade;

namespace {
u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}
u32 addr_of(const void* p)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(p));
}

// The arcade build with a test's body in place of its main loop: the start-up, the resident
// data and the system record, then the body, then frames that run the loads.
std::function<void()> s_body;
bool s_body_done;
void body_entry()
{
    Sys = &sys_work;
    system_init();
    sys_data_load();
    System_Init();
    s_body();
    s_body_done = true;
    for (;;) {
        nlWaitVSync();
        load_main();
    }
}
GameProgram body_program()
{
    GameProgram p = arc_program;
    p.entry = addr_of(reinterpret_cast<const void*>(&body_entry));
    return p;
}
GameProgram s_program;

// The characters of the six slots: two equal (0x05 in slots 0 and 3) and 0x34, whose set
// table lies elsewhere.
constexpr u8 CHARS[PL_MAX] = {0x05, 0x11, 0x34, 0x05, 0x00, 0x21};
const u8* s_chars = CHARS;

void players_set()
{
    for (int i = 0; i < PL_MAX; ++i) {
        pl_work[i].char_sel = s_chars[i];
        pl_work[i].kind = s_chars[i];
        pl_work[i].col_no = static_cast<u8>(i % PLDAT_COLOURS);
    }
}

// Runs frames of the fight load until it ends (on the game's stack); each frame's read.
struct Frame {
    u32 size, total;
    u8 rd;
};
std::vector<Frame> s_frames;
void fight_load()
{
    players_set();
    fight_load_start(0);
    for (int f = 0; f < 400 && load_ck(); ++f) {
        nlWaitVSync();
        load_main();
        s_frames.push_back({load_size, load_total, ld_ctrl.dma_rd});
        load_size = 0;
    }
}

u32 rd32(const std::vector<u8>& b, size_t at)
{
    u32 v;
    memcpy(&v, b.data() + at, 4);
    return v;
}

size_t count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

constexpr int GUARD = 64;
void guard(u32 adrs)
{
    memset(at(adrs), 0xA5, GUARD);
}
bool guard_ok(u32 adrs)
{
    for (int i = 0; i < GUARD; i++)
        if (at(adrs)[i] != 0xA5) return false;
    return true;
}

struct ArcadeLoad : ArcadeSuite {
    std::string log;
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        s_frames.clear();
        s_body_done = false;
        s_chars = CHARS;
    }
    // Starts the build with body on set (the suite's own when null) and runs frames.
    void run(const std::function<void()>& body, int frames, const TempDir* set = nullptr)
    {
        s_body = body;
        s_program = body_program();
        testing::internal::CaptureStderr();
        ASSERT_EQ(fd_start_cart((set ? set : s_set)->path(), &s_program), 1);
        fd_frames(frames);
        log += testing::internal::GetCapturedStderr();
    }
    // The row of the file table a ROM offset starts.
    static int row_of(u32 rom)
    {
        for (int n = 0; n < STREAM_ROWS; ++n)
            if (stream_tbl[n].size && (stream_tbl[n].rom & ~STREAM_PACKED) == rom) return n;
        return -1;
    }
};
} // namespace

TEST_F(ArcadeLoad, AFightLoadQueuesEachPackOnceEverySlotAndTheStageThenEndsUnderItsBudget)
{
    run(fight_load, 400);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_TRUE(no_data_fault(log));
    EXPECT_EQ(log.find("arcade: file"), std::string::npos) << log;
    // The read queue in its order: the five characters' packs (0x05 once), the six data
    // blocks, the stage's models and data.
    std::vector<int> rows;
    for (int i = 0; i < LOAD_QUEUE && dma_req_buf[i].rom0; ++i)
        rows.push_back(row_of(dma_req_buf[i].rom0));
    const std::vector<int> want = {FILE_PACK + 0x05,
                                   FILE_PACK + 0x11,
                                   FILE_PACK + 0x34,
                                   FILE_PACK + 0x00,
                                   FILE_PACK + 0x21,
                                   FILE_PL_DATA + 0x05,
                                   FILE_PL_DATA + 0x11,
                                   FILE_PL_DATA + 0x34,
                                   FILE_PL_DATA + 0x05,
                                   FILE_PL_DATA + 0x00,
                                   FILE_PL_DATA + 0x21,
                                   789,
                                   790};
    EXPECT_EQ(rows, want);
    // The sound queue frees the six banks, then opens the five packs.
    int frees = 0, opens = 0;
    for (const SndLoadReq& e : snd_req_buf)
        frees += e.phase && e.type == 0, opens += e.phase && e.type == 1;
    EXPECT_EQ(frees, 6);
    EXPECT_EQ(opens, 5);
    // No frame reads more than 58 x 2048 bytes; every byte of every entry is read; an entry
    // ends on the frame that reads its last bytes.
    u64 queued = 0;
    for (size_t i = 0; i < rows.size(); ++i) queued += stream_tbl[rows[i]].size;
    ASSERT_FALSE(s_frames.empty());
    for (const Frame& f : s_frames) EXPECT_LE(f.size, 118784u);
    EXPECT_EQ(s_frames.back().total, queued);
    EXPECT_EQ(ld_ctrl.active, 0);
    EXPECT_EQ(ld_ctrl.dma_rd, ld_ctrl.dma_wr);
    // Each data block lies in its slot as the set holds it.
    for (int i = 0; i < PL_MAX; ++i) {
        const std::vector<u8> d = romset_pl_data(CHARS[i]);
        EXPECT_EQ(memcmp(at(pl_data_adrs_tbl[i]), d.data(), d.size()), 0) << i;
        EXPECT_EQ(load_size_get(pl_data_adrs_tbl[i]), stream_tbl[FILE_PL_DATA + CHARS[i]].size);
    }
}

TEST_F(ArcadeLoad, AnEntryOfExactlyTheBudgetEndsOnItsFrameAndAnEmptyLoadOnTheNext)
{
    // An entry of 118784 bytes and one of a byte more: one frame and two.
    struct Case {
        u32 size;
        size_t frames;
    };
    static const Case cases[] = {{118784, 1}, {118785, 2}, {0, 0}};
    static size_t reads[3];
    static int ended[3];
    run(
        [] {
            for (int c = 0; c < 3; ++c) {
                if (cases[c].size) {
                    load_init();
                    load_start();
                    dma_req(LOAD_PL_DATA, 0x400000, 0x0C420000, cases[c].size);
                } else {
                    fight_load_start(1); // nothing queued
                }
                size_t n = 0;
                int f = 0;
                while (f < 5 && load_ck()) {
                    nlWaitVSync();
                    load_main();
                    n += load_size != 0;
                    load_size = 0;
                    ++f;
                }
                reads[c] = n;
                ended[c] = f;
            }
        },
        20);
    ASSERT_TRUE(s_body_done) << log;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(cases[c].size);
        EXPECT_EQ(reads[c], cases[c].frames);
        // The load ends on the frame of its last read; an empty one on its first frame.
        EXPECT_EQ(ended[c], cases[c].frames ? static_cast<int>(cases[c].frames) : 1);
    }
}

TEST_F(ArcadeLoad, LoadInitAbandonsTheQueuesAndAFullQueueRefuses)
{
    static int taken, refused_at;
    static u32 total_after;
    taken = refused_at = 0;
    total_after = 0;
    run(
        [] {
            load_init();
            load_start();
            for (int i = 0; i < LOAD_QUEUE; ++i)
                if (dma_req(LOAD_PL_DATA, 0x400000, 0x0C420000, 0x100))
                    taken++;
                else if (!refused_at)
                    refused_at = i;
            load_init();
            nlWaitVSync();
            load_main();
            total_after = load_total;
        },
        5);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_EQ(taken, LOAD_QUEUE - 1); // one entry is kept free
    EXPECT_EQ(refused_at, LOAD_QUEUE - 1);
    EXPECT_NE(log.find("load: the read queue is full"), std::string::npos);
    EXPECT_EQ(load_ck(), 0);
    EXPECT_EQ(total_after, 0u);
}

// The cabinet's headers with their unnamed blocks in this program's order and in another (the
// data block's hit-box sets, boxes, attacks and throws, the animation block's animations,
// frames, tiles and shield records; the palettes third and the CPU banks last keep theirs):
// each player is bound to the blocks by what they hold, the log naming each header read in
// another order.
TEST_F(ArcadeLoad, TheLoadedDataIsBoundToEachPlayer)
{
    static s32 sets[PL_MAX];
    const std::array<u8, PLDAT_COUNT> moved = pldat_order({{PLDAT_HITSET, 4},
                                                           {PLDAT_BOX, 3},
                                                           {PLDAT_ATCK, 0},
                                                           {PLDAT_THROW, 1},
                                                           {PLDAT_ANIM, 7},
                                                           {PLDAT_FRAME, 5},
                                                           {PLDAT_TILE, 6}});
    for (const auto& entry : {PLDAT_OWN_ORDER, moved}) {
        const bool own = entry == PLDAT_OWN_ORDER;
        SCOPED_TRACE(own ? "this program's order" : "another order");
        RomsetOptions o;
        o.pl_dat = [entry](PlDatOpts& d) { d.entry = entry; };
        TempDir set;
        std::string err;
        ASSERT_TRUE(make_fixture_romset(set.path(), o, &err)) << err;
        fd_restart();
        log.clear();
        run(
            [] {
                fight_load();
                for (int i = 0; i < PL_MAX; ++i) pl_data_set(&pl_work[i], i);
                // Each slot's sprite set is made from its bound data.
                for (int i = 0; i < PL_MAX; ++i) sets[i] = sprite_set_load(&pl_work[i], i);
            },
            400, &set);
        ASSERT_TRUE(s_body_done) << log;
        if (own) EXPECT_TRUE(no_data_fault(log));
        EXPECT_EQ(count(log, "its data block: its blocks are in another order: entry 4 holds "
                             "the hit-box sets, entry 3 holds the boxes, entry 0 holds the "
                             "attacks, entry 1 holds the throw positions"),
                  own ? 0u : PL_MAX)
            << log;
        EXPECT_EQ(count(log, "its animation block: its blocks are in another order: entry 2 "
                             "holds the animations, entry 0 holds the sprite frames, entry 1 "
                             "holds the sprite tiles"),
                  own ? 0u : PL_MAX)
            << log;
        for (int i = 0; i < PL_MAX; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GT(sets[i], 0);
            const PlayerWork& p = pl_work[i];
            const u32 base = pl_data_adrs_tbl[i], anim = base + PL_ANIM_OFS;
            const std::vector<u8> d = romset_pl_data(CHARS[i], o), a = romset_pl_anim(CHARS[i], o);
            // The offset of block b in its header.
            auto dat = [&](int b) { return base + rd32(d, 4 * entry[b]); };
            auto ani = [&](int b) { return anim + rd32(a, 4 * (entry[b] - PLDAT_ANIM)); };
            EXPECT_EQ(p.data_base.addr(), base);
            EXPECT_EQ(p.hit_tbl.addr(), dat(PLDAT_HITSET));
            EXPECT_EQ(p.box_tbl.addr(), dat(PLDAT_BOX));
            EXPECT_EQ(p.pal_data.addr(), base + rd32(d, 8));
            EXPECT_EQ(p.atck_tbl.addr(), dat(PLDAT_ATCK));
            EXPECT_EQ(p.throw_tbl.addr(), dat(PLDAT_THROW));
            EXPECT_EQ(memcmp(at(anim), a.data(), a.size()), 0);
            EXPECT_EQ(pl_anim_size[i], a.size());
            EXPECT_EQ(p.anim_data.addr(), ani(PLDAT_ANIM));
            EXPECT_EQ(p.frame_tbl.addr(), ani(PLDAT_FRAME));
            EXPECT_EQ(p.tile_tbl.addr(), ani(PLDAT_TILE));
            for (u32 k = 0; k < PLDAT_CPU_BANKS; ++k)
                EXPECT_EQ(p.em_bank[k].addr(), anim + rd32(a, 16 + 4 * k)) << k;
            EXPECT_EQ(p.anim_base, CHARS[i] == 0x34 ? 0x200 : 0x100);
            EXPECT_EQ(p.pal_no, col_no_tbl[i]);
            EXPECT_EQ(p.spr_buff.addr(), addr_of(spr_set_buff_tbl[i]));
            // What the fight's checks take for a block of this data.
            const DataBlock b = data_block(base + rd32(d, 8) + 1);
            EXPECT_EQ(b.start, base + rd32(d, 8));
            EXPECT_EQ(b.slot, i);
        }
    }
}

TEST(ArcadeSet, EveryCharactersAnimationBlockUnpacksIntoItsSlot)
{
    // A block longer than the place behind a slot's data does not unpack, and the fight stops
    // on the error screen: the set's data of every character must fit.
    for (u32 c = 0; c <= CHAR_LAST; ++c) {
        SCOPED_TRACE(c);
        EXPECT_LE(romset_pl_anim(static_cast<u8>(c)).size(), PL_SLOT_SIZE - PL_ANIM_OFS);
    }
}

TEST_F(ArcadeLoad, AnimationBlocksPastTheFacePicturePlaceBindInTheWholeSlot)
{
    // The set's characters 0x03 and 0x06 unpack to more than the 0x18000 bytes before the face
    // pictures; a slot has 0x20000 behind its data.
    static const u8 big[PL_MAX] = {0x03, 0x06, 0x06, 0x03, 0x03, 0x06};
    static s32 bound;
    static bool face_left[PL_MAX];
    for (const u8 c : {0x03, 0x06}) {
        const size_t n = romset_pl_anim(c).size();
        ASSERT_TRUE(n > 0x18000u && n <= 0x20000u) << int(c) << " " << n;
    }
    s_chars = big;
    bound = 0;
    run(
        [] {
            fight_load();
            for (int i = 0; i < PL_MAX; ++i) load_size_set(pic_adrs_tbl[i], 0x100);
            for (int i = 0; i < PL_MAX; ++i, ++bound) pl_data_set(&pl_work[i], i);
            for (int i = 0; i < PL_MAX; ++i) face_left[i] = load_size_get(pic_adrs_tbl[i]) != 0;
        },
        400);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_EQ(bound, PL_MAX);
    EXPECT_TRUE(no_data_fault(log));
    EXPECT_EQ(log.find("arcade: file"), std::string::npos) << log;
    for (int i = 0; i < PL_MAX; ++i) {
        SCOPED_TRACE(i);
        const std::vector<u8> a = romset_pl_anim(big[i]);
        EXPECT_EQ(memcmp(at(pl_data_adrs_tbl[i] + PL_ANIM_OFS), a.data(), a.size()), 0);
        EXPECT_EQ(pl_anim_size[i], a.size());
        // The face set the block wrote over is no longer taken for one.
        EXPECT_FALSE(face_left[i]);
    }
}

namespace {
std::vector<u8> le32(u32 v)
{
    return {static_cast<u8>(v), static_cast<u8>(v >> 8), static_cast<u8>(v >> 16),
            static_cast<u8>(v >> 24)};
}
} // namespace

TEST_F(ArcadeLoad, BadCharacterDataIsNamedAndStopsOnTheErrorScreenWithNothingWrittenPastIt)
{
    // Character 0x11 (slot 1) goes wrong; its packed animation block is moved to the
    // resident block's offset 0xE8000 where a case puts one.
    constexpr u32 MOVED = 0xE8000;
    const u32 res = RESIDENT_ROM + 4 * 0x11;
    // Two zero runs of 0xFFFF words each: more than the slot's 0x18000 bytes of room.
    const std::vector<u8> too_big = {0x00, 0xC0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0};
    struct Case {
        const char* what;
        RomsetOptions o;
        const char* logged;
    };
    std::vector<Case> cases(6);
    cases[0] = {"a resident offset outside its block",
                {},
                "its animation block lies outside the resident block"};
    cases[0].o.raw[res] = le32(RESIDENT_SIZE);
    cases[1] = {"a data offset outside its file", {}, "its data block: a block lies outside it"};
    cases[1].o.faults = {{FILE_PL_DATA + 0x11, RomFault::patch, 8, 0x00FFFFFF}};
    cases[2] = {"an animation block that does not unpack",
                {},
                "its animation block does not unpack into its place"};
    cases[2].o.raw[res] = le32(MOVED);
    cases[2].o.raw[RESIDENT_ROM + MOVED] = std::vector<u8>(256, 0xFF);
    cases[3] = {"an animation block past its room",
                {},
                "its animation block does not unpack into its place"};
    cases[3].o.raw[res] = le32(MOVED);
    cases[3].o.raw[RESIDENT_ROM + MOVED] = too_big;
    // As many boxes as attack records fill, each as small as an attack's values, beside attacks
    // that could as well be boxes: with the hit-box sets and the throws in each other's
    // entries, the boxes and the attacks cannot be told apart.
    cases[4] = {"boxes and attacks of one shape in another order",
                {},
                "its data block: it cannot be told which of its blocks hold the boxes and the "
                "attacks"};
    cases[4].o.pl_dat = [](PlDatOpts& d) {
        if (d.chr != 0x11) return;
        d.entry = pldat_order({{PLDAT_HITSET, 4}, {PLDAT_THROW, 0}});
        d.boxes = PLDAT_ATCK_COUNT * PLDAT_ATCK_SIZE / PLDAT_BOX_SIZE;
        d.box_list.clear();
        for (u32 b = 0; b < d.boxes; ++b) d.box_list.push_back({b, PlDatBox{1, 2, 1, 2}});
    };
    cases[5] = {"short tiles in another order",
                {},
                "its animation block: its animations are short, and no other order of its "
                "blocks fits"};
    cases[5].o.pl_dat = [](PlDatOpts& d) {
        if (d.chr != 0x11) return;
        d.entry = pldat_order({{PLDAT_ANIM, 7}, {PLDAT_TILE, 5}});
        d.tile_list = {PlDatTile(1, 1), PlDatTile(2, 2, 3, 1)};
    };
    static int bound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir set;
        std::string err;
        ASSERT_TRUE(make_fixture_romset(set.path(), c.o, &err)) << err;
        fd_restart();
        log.clear();
        bound = 0;
        const u32 end = pl_data_adrs_tbl[1] + 0x150000; // slot 1's end
        run(
            [end] {
                fight_load();
                guard(end);
                for (int i = 0; i < PL_MAX; ++i, ++bound) pl_data_set(&pl_work[i], i);
            },
            420, &set);
        EXPECT_FALSE(s_body_done);
        EXPECT_EQ(bound, 1); // slot 0 bound, slot 1 stopped
        EXPECT_NE(log.find("arcade: file 214 of the file table (character 11 in slot 1)"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_TRUE(guard_ok(end));
        // The error screen stays up: its text is printed every frame.
        EXPECT_EQ(sys_work.task, 0);
    }
}

TEST_F(ArcadeLoad, TheFightLoadOpensEachCharactersPackOnceAndTheSlotsShareIt)
{
    static s32 ids[PL_MAX], ids_after[PL_MAX];
    static u8 map[PL_MAX];
    run(
        [] {
            fight_load();
            for (int i = 0; i < PL_MAX; ++i) ids[i] = snd_pack_slot(port_tbl[i])->id;
            memcpy(map, snd_w.pack_map, sizeof map);
            // The blocking form over packs already there: each bank freed, then the same.
            pl_sound_load();
            for (int i = 0; i < PL_MAX; ++i) ids_after[i] = snd_pack_slot(port_tbl[i])->id;
        },
        400);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_EQ(log.find("sound: "), std::string::npos) << log;
    const u8 want_map[PL_MAX] = {0, 1, 2, 0, 4, 5};
    for (int i = 0; i < PL_MAX; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(map[i], want_map[i]);
        EXPECT_EQ(snd_w.pack_map[i], want_map[i]);
        EXPECT_EQ(ids[i] != -1, i != 3); // slot 3 plays slot 0's pack
        EXPECT_EQ(ids_after[i] != -1, i != 3);
    }
}

TEST_F(ArcadeLoad, MusicIsPreparedFromItsRowAndStartsOnlyWhereSoundIsOn)
{
    // phase, attract sound -> whether the music is prepared and started
    struct Case {
        u32 phase;
        u8 demo_sound;
        bool plays;
    };
    static const Case cases[] = {
        {0x20, 0, true}, {0x40, 0, false}, {0x40, 1, true}, {0x40, 2, true}};
    static S3lView before[4][MUSIC_MAX], set[4][MUSIC_MAX], started[4][MUSIC_MAX];
    run(
        [] {
            for (int c = 0; c < 4; ++c)
                for (int n = 0; n < MUSIC_MAX; ++n) {
                    Sys->phase = 0x20;
                    stream_req((n + 5) % MUSIC_MAX); // some other music prepared, then stopped
                    stream_stop();
                    before[c][n] = s3l_view(MUSIC_PORT);
                    Sys->phase = cases[c].phase;
                    Sys->demo_sound = cases[c].demo_sound;
                    stream_req(n);
                    set[c][n] = s3l_view(MUSIC_PORT);
                    stream_start();
                    started[c][n] = s3l_view(MUSIC_PORT);
                }
            Sys->phase = 0x20;
        },
        5);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_TRUE(no_data_fault(log));
    EXPECT_EQ(log.find("arcade: file"), std::string::npos) << log;
    for (int c = 0; c < 4; ++c)
        for (int n = 0; n < MUSIC_MAX; ++n) {
            SCOPED_TRACE(testing::Message() << "case " << c << " music " << n);
            // The stages' music 0-10, then 136, 137 and 135; the last three play once.
            const int row = n <= 10 ? FILE_MUSIC + n : n == 13 ? 135 : 125 + n;
            EXPECT_EQ(stream_no_tbl[n], row);
            EXPECT_EQ(stream_loop_tbl[n], n <= 10 ? 1 : 0);
            EXPECT_EQ(set[c][n].channels, 2);
            if (cases[c].plays) {
                EXPECT_EQ(set[c][n].rom_pos, stream_tbl[row].rom + 64);
                EXPECT_EQ(set[c][n].length, ROMSET_STREAM_BYTES); // 4-bit samples, two channels
                EXPECT_EQ(started[c][n].state, 0);
            } else {
                EXPECT_EQ(set[c][n].rom_pos, before[c][n].rom_pos);
                EXPECT_EQ(started[c][n].state, -1);
            }
        }
}

TEST_F(ArcadeLoad, AStreamWhoseHeaderPassesItsRowIsLeftOutAndTheNextPlaysOnThroughAllOff)
{
    RomsetOptions o;
    o.faults = {{FILE_MUSIC + 2, RomFault::patch, 12, 0x00FFFFFF}};
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), o, &err)) << err;
    static S3lView bad, good, all_off;
    run(
        [] {
            stream_req(2);
            stream_start();
            bad = s3l_view(MUSIC_PORT);
            stream_req(3);
            good = s3l_view(MUSIC_PORT);
            stream_start();
            sound_all_off(); // the sequenced sounds stop, the music plays on
            all_off = s3l_view(MUSIC_PORT);
        },
        5, &set);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_NE(log.find("arcade: file 126 of the file table holds no stream"), std::string::npos)
        << log;
    EXPECT_EQ(bad.state, -1);
    EXPECT_EQ(good.rom_pos, stream_tbl[FILE_MUSIC + 3].rom + 64);
    EXPECT_EQ(all_off.state, 0);
}

TEST_F(ArcadeLoad, FadeStepsTakeTheFramesModulo128AndNoneForZero)
{
    // frames -> the step of a fade from full volume (127)
    const std::pair<s32, f32> cases[] = {{1, 127}, {60, 2}, {0, 0}, {128, 0}, {129, 127}};
    for (const auto& [n, step] : cases) {
        SCOPED_TRACE(n);
        snd_w.total_vol = 127;
        s3l_fade_out_set(n);
        EXPECT_EQ(snd_w.fade_step, -step);
        s3l_fade_in_set(n);
        EXPECT_EQ(snd_w.fade_step, step);
    }
}

TEST_F(ArcadeLoad, TheInterludeEndsAtItsTimerOrAHeldButtonWhileTheLoadStillRuns)
{
    // entered sides, the buttons held on side 0 and side 1 -> frames of its last step
    struct Case {
        u8 sides;
        u16 pad0, pad1;
        int move_frames;
    };
    static const Case cases[] = {
        {1, 0, 0, 180},      {1, 0x0040, 0, 1},
        {1, 0x0200, 0, 1},   {1, 0x8000, 0, 180}, // start is no attack button
        {1, 0, 0x0100, 180},                      // side 1 has not entered
        {3, 0, 0x0100, 1},
    };
    static int move_frames[6], frames_to_move[6], loading_at_end[6];
    static u8 after[6];
    for (int c = 0; c < 6; ++c)
        move_frames[c] = frames_to_move[c] = loading_at_end[c] = after[c] = 0;
    run(
        [] {
            for (int c = 0; c < 6; ++c) {
                Sys->human_sides = cases[c].sides;
                Sys->interlude_disp = 0;
                sw_work[0].now = sw_work[1].now = 0;
                int f = 0;
                while (Sys->interlude_disp != 3 && f < 1000) {
                    if (Sys->interlude_disp == 2 && !move_frames[c]) {
                        // A long load queued at the last step: it runs on past the end.
                        frames_to_move[c] = f;
                        load_speed_set(15000);
                        load_start();
                        dma_req(LOAD_PL_DATA, 0x400000, 0x0C420000, 0x100000);
                        sw_work[0].now = cases[c].pad0;
                        sw_work[1].now = cases[c].pad1;
                    }
                    if (Sys->interlude_disp == 2) move_frames[c]++;
                    Sound_Heart();
                    nlWaitVSync();
                    load_main();
                    ++f;
                }
                loading_at_end[c] = load_ck();
                Sound_Heart();
                after[c] = Sys->interlude_disp;
                load_init();
                load_speed_set(0);
            }
        },
        6 * 320);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_TRUE(no_data_fault(log));
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(frames_to_move[c], 1 + 5 + 120); // its start, the wait, the timer to 180
        EXPECT_EQ(move_frames[c], cases[c].move_frames);
        EXPECT_EQ(loading_at_end[c], 1);
        EXPECT_EQ(after[c], 0); // its end
    }
}

TEST_F(ArcadeLoad, EveryScreenInstallsItsTexturesAtItsOffset)
{
    // screen -> the common-texture offset its textures go to (-1: none registered)
    struct Case {
        int screen, offset, second;
    };
    static const Case cases[] = {
        {1, 3088, -1},  {2, 3152, -1}, {4, 3216, -1},  {5, 2064, 2320}, {6, 2064, -1},
        {8, 3344, -1},  {9, 2064, -1}, {10, 2064, -1}, {11, 2064, -1},  {12, 2064, -1},
        {13, 2064, -1}, {14, -1, -1},  {15, 2128, -1},
    };
    constexpr int N = sizeof cases / sizeof cases[0];
    static int loaded[N][6]; // whether each offset's first entry is loaded
    static std::string logs[N];
    static u32 rank_base;
    static bool rank_files_whole;
    static int select_tex;
    static const int offsets[6] = {2064, 2128, 2320, 3088, 3152, 3216};
    run(
        [] {
            fight_load();
            for (int i = 0; i < PL_MAX; ++i) pl_data_set(&pl_work[i], i);
            TexLoad(6); // the players' face pictures, which the gauge takes
            for (int c = 0; c < N; ++c) {
                nlFreeCommonTextureAll();
                testing::internal::GetCapturedStderr();
                testing::internal::CaptureStderr();
                TexLoad(cases[c].screen);
                if (cases[c].screen == 10) {
                    rank_base = Sys->pic_base;
                    const s32 side = Sys->result_side & 1;
                    rank_files_whole = true;
                    for (int m = 0; m < 3; ++m) {
                        const u8 chr = CHARS[side + 2 * m];
                        const std::vector<u8> d = romset_pl_data(chr);
                        const u32 a = pl_data_adrs_tbl[m] + 0x130000;
                        rank_files_whole = rank_files_whole &&
                                           memcmp(at(a), d.data(), d.size()) == 0 &&
                                           load_size_get(a) == stream_tbl[FILE_PL_DATA + chr].size;
                    }
                }
                if (cases[c].screen == 5)
                    while (nl_tex[2064 + select_tex].loaded) select_tex++;
                logs[c] = testing::internal::GetCapturedStderr();
                testing::internal::CaptureStderr();
                for (int k = 0; k < 6; ++k) loaded[c][k] = nl_tex[offsets[k]].loaded != 0;
            }
        },
        400);
    ASSERT_TRUE(s_body_done) << log;
    for (int c = 0; c < N; ++c) {
        SCOPED_TRACE(cases[c].screen);
        EXPECT_TRUE(no_data_fault(logs[c]));
        EXPECT_EQ(logs[c].find("arcade:"), std::string::npos) << logs[c];
        for (int k = 0; k < 6; ++k) {
            // The select's 76 model textures from 2064 reach past 2128.
            const bool want = offsets[k] == cases[c].offset || offsets[k] == cases[c].second ||
                              (cases[c].screen == 5 && offsets[k] == 2128);
            EXPECT_EQ(loaded[c][k] > 0, want) << offsets[k];
        }
    }
    // The ranking's pictures unpacked to its side's picture place; the side's three
    // characters' whole data files read behind the first three slots, each running on into
    // the next slot, with no line.
    const std::vector<u8> rank_pic = romset_rank_picture();
    EXPECT_EQ(memcmp(at(rank_base), rank_pic.data(), rank_pic.size()), 0);
    EXPECT_EQ(logs[7].find("arcade:"), std::string::npos) << logs[7];
    EXPECT_TRUE(rank_files_whole);
    // The slots are one place only while the ranking reads: a file read across a slot's end
    // afterwards is refused again.
    EXPECT_EQ(load_area_end(pl_data_adrs_tbl[0] + 0x130000), pic_adrs_tbl[0]);
    EXPECT_EQ(select_tex, 76);
}

TEST_F(ArcadeLoad, APackThatDoesNotOpenIsLeftOutAndTheFightLoadGoesOn)
{
    RomsetOptions o;
    o.faults = {{FILE_PACK + 0x11, RomFault::patch, 8, 4}}; // a pack of 4 bytes
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), o, &err)) << err;
    static s32 ids[PL_MAX];
    run(
        [] {
            fight_load();
            for (int i = 0; i < PL_MAX; ++i) pl_data_set(&pl_work[i], i);
            for (int i = 0; i < PL_MAX; ++i) ids[i] = snd_pack_slot(port_tbl[i])->id;
        },
        400, &set);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_NE(log.find("sound: file 80 is not a sound pack"), std::string::npos) << log;
    for (int i = 0; i < PL_MAX; ++i) EXPECT_EQ(ids[i] != -1, i != 1 && i != 3) << i;
}

TEST_F(ArcadeLoad, TheStaffCreditsAndTheCoinScreenEachOpenTheirOwnPackInBankSeven)
{
    // The staff credits' pack is row 122, the extra pack of the coin screen and the opening
    // row 123; each takes bank 7 in place of the other. The set's packs carry 0x100 + their
    // row as their number.
    static s32 staff_id, extra_id, staff_again_id;
    run(
        [] {
            staff_sound_load();
            staff_id = snd_pack_slot(7)->id;
            ex_sound_load();
            extra_id = snd_pack_slot(7)->id;
            staff_sound_load();
            staff_again_id = snd_pack_slot(7)->id;
        },
        4);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_EQ(staff_id, 0x100 + 122);
    EXPECT_EQ(extra_id, 0x100 + 123);
    EXPECT_EQ(staff_again_id, 0x100 + 122);
    EXPECT_EQ(log.find("arcade: file"), std::string::npos) << log;
    EXPECT_EQ(log.find("sound: "), std::string::npos) << log;
}
TEST_F(ArcadeLoad, ADamagedPackedRowWritesNoMoreThanItsReadSizeAndTheGameGoesOn)
{
    // Row 2, the sprite textures, is read at start-up to 0x0CE1D000; its 0x2FE0 bytes read
    // as 0x3000, up to the end of its place. Nothing lies behind it up to 0x0CE60000. Any
    // packed stream decodes to bytes: a damaged one gives other bytes, no more of them.
    constexpr u32 END = 0x0CE20000;
    struct Case {
        const char* what;
        bool bad;
    };
    for (const Case c : {Case{"as built", false}, Case{"its stream damaged", true}}) {
        SCOPED_TRACE(c.what);
        RomsetOptions o;
        if (c.bad) o.raw[romset_row_rom(2) & ~STREAM_PACKED] = std::vector<u8>(64, 0xFF);
        TempDir set;
        std::string err;
        ASSERT_TRUE(make_fixture_romset(set.path(), o, &err)) << err;
        fd_restart();
        log.clear();
        memset(at(END), 0, GUARD);
        run([] {}, 3, &set);
        EXPECT_TRUE(s_body_done) << log;
        EXPECT_EQ(load_size_get(0x0CE1D000), 0x2FE0u);
        std::vector<u8> row;
        ASSERT_TRUE(romset_row(2, {}, &row, &err)) << err;
        // Its texels (the records before them are made addresses in place).
        const size_t tail = row.size() - 256;
        EXPECT_EQ(memcmp(at(0x0CE1D000 + tail), row.data() + tail, 256) != 0, c.bad);
        for (int i = 0; i < GUARD; ++i) EXPECT_EQ(at(END)[i], 0) << i;
    }
}

TEST_F(ArcadeLoad, VibrationRunsOnlyWithTheCabinetsConsolePadsAndAHigherRequestWaits)
{
    // card mode -> side 0 after a request for 2 (8 frames) and a frame; then after a request
    // for 4, which waits while 2 runs
    struct Case {
        u8 mode;
        VibWork moved, after4;
    };
    static const Case cases[] = {{0, {-1, 2}, {-1, 2}}, {1, {-1, 2}, {-1, 2}}, {2, {8, 2}, {8, 2}}};
    static VibWork moved[3], after4[3], after1[3];
    run(
        [] {
            for (int c = 0; c < 3; ++c) {
                vib_stop();
                Sys->vms_mode = cases[c].mode;
                vib_req(0, 2);
                vib_move();
                moved[c] = vib_w[0];
                vib_req(0, 4);
                after4[c] = vib_w[0];
                vib_req(0, 1); // a lower one replaces it
                after1[c] = vib_w[0];
            }
            Sys->vms_mode = 0;
        },
        3);
    ASSERT_TRUE(s_body_done) << log;
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(static_cast<int>(cases[c].mode));
        EXPECT_EQ(moved[c].timer, cases[c].moved.timer);
        EXPECT_EQ(moved[c].num, cases[c].moved.num);
        EXPECT_EQ(after4[c].timer, cases[c].after4.timer);
        EXPECT_EQ(after4[c].num, cases[c].after4.num);
        EXPECT_EQ(after1[c].timer, -1);
        EXPECT_EQ(after1[c].num, 1);
    }
}

TEST_F(ArcadeLoad, APlaceBeingReadHoldsNothingKnownUntilItsLastPart)
{
    // 0x30000 bytes over a place that held a whole file: two frames of up to 118784 bytes.
    static u32 sizes[4];
    run(
        [] {
            load_size_set(0x0C420000, 0x1000);
            load_init();
            load_start();
            dma_req(LOAD_PL_DATA, 0x400000, 0x0C420000, 0x30000);
            for (u32& s : sizes) {
                nlWaitVSync();
                load_main();
                s = load_size_get(0x0C420000);
            }
        },
        8);
    ASSERT_TRUE(s_body_done) << log;
    EXPECT_EQ(sizes[0], 0u); // the old file is gone with the first part
    EXPECT_EQ(sizes[1], 0x30000u);
    EXPECT_EQ(sizes[2], 0x30000u);
    EXPECT_EQ(sizes[3], 0x30000u);
}

// A packed row's read writes its size rounded down to 32 bytes and 32 more: rows planted on
// row 2's packed stream, each read to the unpacked-picture place over a guard.
TEST_F(ArcadeLoad, APackedRowsReadWritesItsSizeRoundedDownTo32And32More)
{
    struct Case {
        int row;
        u32 size, written;
    };
    static const Case cases[] = {
        {62, 0x1780, 0x17A0}, {138, 0x1781, 0x17A0}, {139, 0x179F, 0x17A0}, {140, 0x17A0, 0x17C0}};
    constexpr u32 PLACE = 0x0CE60000;
    RomsetOptions o;
    o.identity = false;
    o.table_at = 0x2000;
    for (const Case& c : cases) o.planted_rows[c.row] = {romset_row_rom(2), c.size};
    TempDir set;
    std::string err;
    ASSERT_TRUE(make_fixture_romset(set.path(), o, &err)) << err;
    static std::vector<u8> got[4];
    static s32 sizes[4];
    run(
        [] {
            for (int c = 0; c < 4; ++c) {
                memset(at(PLACE), 0xA5, 0x2000);
                sizes[c] = file_load(cases[c].row, at(PLACE), 0);
                got[c].assign(at(PLACE), at(PLACE) + 0x2000);
            }
        },
        3, &set);
    ASSERT_TRUE(s_body_done) << log;
    std::vector<u8> stream;
    ASSERT_TRUE(romset_row(2, {}, &stream, &err)) << err;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(cases[c].size);
        EXPECT_EQ(sizes[c], static_cast<s32>(cases[c].size));
        const u32 n = cases[c].written;
        // The stream's bytes, then the zeros its end gives up to the read's length.
        const u32 held = std::min<u32>(n, static_cast<u32>(stream.size()));
        EXPECT_EQ(memcmp(got[c].data(), stream.data(), held), 0);
        for (u32 i = held; i < n; ++i) EXPECT_EQ(got[c][i], 0) << i;
        for (u32 i = n; i < n + GUARD; ++i) EXPECT_EQ(got[c][i], 0xA5) << i;
    }
}

// The select, the staff credits and the ranking unpack their pictures into the first three
// data slots or the last three, by their side byte; the other half is left as it was.
TEST_F(ArcadeLoad, EachScreensPicturesGoToTheHalfItsSideByteNames)
{
    struct Case {
        int screen;
        u8 side; // the select's and the credits' human sides, the ranking's side
        u32 base;
    };
    static const Case cases[] = {
        {5, 1, 0x0C810000}, {5, 2, 0x0C420000},  {9, 1, 0x0C420000},
        {9, 2, 0x0C810000}, {10, 1, 0x0C420000}, {10, 0, 0x0C810000},
    };
    constexpr int N = sizeof cases / sizeof cases[0];
    static u32 bases[N];
    static bool filled[N], other_kept[N];
    run(
        [] {
            players_set();
            for (int c = 0; c < N; ++c) {
                const u32 other = cases[c].base == PIC_BASE0 ? PIC_BASE1 : PIC_BASE0;
                memset(at(PIC_BASE0), 0, 0x1000);
                memset(at(PIC_BASE1), 0, 0x1000);
                Sys->human_sides = cases[c].side;
                Sys->result_side = cases[c].side;
                Sys->pic_base = 0;
                TexLoad(cases[c].screen);
                bases[c] = Sys->pic_base;
                filled[c] = other_kept[c] = false;
                for (u32 i = 0; i < 0x1000; ++i) filled[c] |= at(cases[c].base)[i] != 0;
                other_kept[c] = true;
                for (u32 i = 0; i < 0x1000; ++i) other_kept[c] &= at(other)[i] == 0;
            }
        },
        5);
    ASSERT_TRUE(s_body_done) << log;
    for (int c = 0; c < N; ++c) {
        SCOPED_TRACE(testing::Message()
                     << "screen " << cases[c].screen << " side " << +cases[c].side);
        EXPECT_EQ(bases[c], cases[c].base);
        EXPECT_TRUE(filled[c]);
        EXPECT_TRUE(other_kept[c]);
    }
}

// Each player's palette: the eight rows of its colour (256 bytes a colour, from the data
// block's third block) installed at its slot's palette rows; screen 14's data told where its
// pictures are unpacked (the word at byte 0x20); the opening's name pictures copied from their
// block of the cartridge.
TEST_F(ArcadeLoad, EachPlayersColourGoesToItsPaletteRowsAndScreensFourteenAndTwelveTheirPlaces)
{
    static u16 rows[PL_MAX][8][16];
    static u32 word0e, names_size;
    static std::vector<u8> name;
    run(
        [] {
            fight_load();
            for (int i = 0; i < PL_MAX; ++i) {
                pl_data_set(&pl_work[i], i);
                for (int r = 0; r < 8; ++r)
                    memcpy(rows[i][r], col_work[col_no_tbl[i] + r].col, sizeof rows[i][r]);
            }
            TexLoad(14);
            memcpy(&word0e, at(0x0D720020), 4);
            TexLoad(12);
            names_size = load_size_get(0x0C520000);
            const u32 n = romset_row_size(FILE_NAME);
            const u8* from =
                at(0x0C520000 + ((romset_row_rom(FILE_NAME) & ~STREAM_PACKED) - 0x23AC520));
            name.assign(from, from + n);
        },
        400);
    ASSERT_TRUE(s_body_done) << log;
    const u8 pal_no[PL_MAX] = {0x10, 0x18, 0x20, 0x28, 0x30, 0x38};
    bool told_apart = false;
    for (int i = 0; i < PL_MAX; ++i) {
        SCOPED_TRACE(i);
        const std::vector<u8> d = romset_pl_data(CHARS[i]);
        const u8* pal = d.data() + rd32(d, 8);
        const u32 colour = static_cast<u32>(i % PLDAT_COLOURS);
        EXPECT_EQ(pl_work[i].pal_no, pal_no[i]);
        EXPECT_EQ(memcmp(rows[i], pal + 256 * colour, 256), 0);
        told_apart |= colour != 0 && memcmp(pal, pal + 256 * colour, 256) != 0;
    }
    EXPECT_TRUE(told_apart) << "the set's colours are all alike";
    EXPECT_EQ(word0e, 0x0CC00000u);
    EXPECT_EQ(names_size, 0x200000u);
    std::vector<u8> want;
    std::string err;
    ASSERT_TRUE(romset_row(FILE_NAME, {}, &want, &err)) << err;
    ASSERT_FALSE(want.empty());
    // The picture's bytes (its row spans more: the block's room for it).
    ASSERT_LE(want.size(), name.size());
    EXPECT_EQ(memcmp(name.data(), want.data(), want.size()), 0);
}

// The select's sprite file: row 139 in region 0, row 140 in every other (the two told apart
// by their last byte), read to the unpacked-picture place.
TEST_F(ArcadeLoad, TheSelectsSpriteFileFollowsTheRegion)
{
    std::vector<u8> r139, r140;
    std::string err;
    ASSERT_TRUE(romset_row(139, {}, &r139, &err)) << err;
    ASSERT_TRUE(romset_row(140, {}, &r140, &err)) << err;
    r140.back() = static_cast<u8>(r139.back() ^ 0xFF);
    RomsetOptions o;
    o.contents[140] = r140;
    TempDir set;
    ASSERT_TRUE(make_fixture_romset(set.path(), o, &err)) << err;
    struct Case {
        u8 region;
        int row;
    };
    static const Case cases[] = {{0, 139}, {1, 140}, {3, 140}, {5, 140}};
    static u32 sizes[4];
    static u8 last[4][2];
    static u32 ends[2];
    ends[0] = static_cast<u32>(r139.size()), ends[1] = static_cast<u32>(r140.size());
    run(
        [] {
            players_set();
            for (int c = 0; c < 4; ++c) {
                Sys->region = cases[c].region;
                TexLoad(5);
                sizes[c] = load_size_get(0x0CE60000);
                for (int k = 0; k < 2; ++k) last[c][k] = at(0x0CE60000 + ends[k] - 1)[0];
            }
        },
        5, &set);
    ASSERT_TRUE(s_body_done) << log;
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(+cases[c].region);
        const bool first = cases[c].row == 139;
        EXPECT_EQ(sizes[c], stream_tbl[cases[c].row].size);
        EXPECT_EQ(last[c][first ? 0 : 1], first ? r139.back() : r140.back());
    }
}
