// The disc file table and the load queues on the fake disc: the start-up reads, shared
// character data read once and copied, the copy budget, the stalled-drive retry, the full
// rings and the empty file.
#include "dc/dc_gd.h"
#include "game/am_load.h"
#include "game/sound.h"
#include "game/system.h"
#include "platform/ram.h"
#include "tests/fixtures/disc_suite.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <vector>

namespace home {
namespace {
u8* at(u32 addr)
{
    return reinterpret_cast<u8*>(static_cast<uintptr_t>(addr));
}

// One fake disc for the whole suite; the game's calls are made directly, outside the game's
// coroutine (nothing here ends the game).
struct Loader : DiscSuite<> {

    static void SetUpTestSuite()
    {
        DiscOptions o;
        o.faults.push_back({"DM08CAB.BIN", DiscFault::empty});
        make_disc(o);
    }
    void SetUp() override
    {
        test_map_ram();
        load_stop();
        gd_reset();
        gd_set_root(s_disc->path().c_str());
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        adxt = -1;
        stream_start_flag = 0;
        load_side = load_side_req = 0;
        load_speed_set(0);
        memset(pl_data_size, 0, sizeof pl_data_size);
        pl_data_no_init(0);
        pl_data_no_init(1);
    }
    void TearDown() override
    {
        gd_test_stall(0);
        load_stop();
    }
    static std::string disc_bytes(const std::string& name) { return read_file(s_disc->file(name)); }
    static std::string pl_dat_name(u8 kind)
    {
        char name[16];
        snprintf(name, sizeof name, "PL%02X_DAT.BIN", kind);
        return name;
    }
    // A character's data put into data slot i, as a read would.
    static void pl_dat_put(int i, u8 kind)
    {
        const std::string b = disc_bytes(pl_dat_name(kind));
        memcpy(at(pl_data_adrs_tbl[i]), b.data(), b.size());
        pl_data_size[i] = static_cast<u32>(b.size());
    }
    // Frames of load_main until the queues are empty (at most max).
    static int drain(int max = 2000)
    {
        int frames = 0;
        while (!load_ck() && frames < max) {
            load_main();
            frames++;
        }
        return frames;
    }
};

TEST_F(Loader, FileTableMatchesTheDisc)
{
    const std::vector<std::string>& names = disc_file_names();
    ASSERT_EQ(names.size(), size_t(FILE_MAX));
    for (int n = 0; n < FILE_MAX; n++) EXPECT_EQ(file_name_tbl[n], names[n]) << n;
}

TEST_F(Loader, StartUpReadsTheBaseFilesInOrder)
{
    TempDir run;
    ProgramRun r = run_program(run.path(), "ZELT_FRAMES=3 ZELT_TRACE_GD=1", ZELT_DC_BIN,
                               "'" + s_disc->path() + "'");
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<std::string> read;
    std::istringstream in(r.err);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("gd ", 0) == 0) read.push_back(line.substr(3, line.find(' ', 3) - 3));
    // The sound driver, the common sound pack, then the base files of the screens.
    const std::vector<std::string> want = {"AICADRV.BIN", "SE_COMN.BIN", "DM04TEX.BIN",
                                           "DM04POL.BIN", "FONT.BIN",    "DEBUG.BIN",
                                           "VS4.BIN",     "ERR_MES.BIN"};
    ASSERT_GE(read.size(), want.size()) << r.err;
    read.resize(want.size());
    EXPECT_EQ(read, want) << r.err;
}

TEST_F(Loader, SharedCharactersAreReadOnceAndCopied)
{
    struct Case {
        u8 kind[PL_MAX];
        u8 side_in_ram; // load_side before the step
        int reads;      // files read
        int frames;     // until the queues are empty
    } cases[] = {
        // Two frames a read; a copy request takes a frame, and the copy 24 more.
        {{1, 2, 3, 4, 5, 6}, 0, 6, 12},
        {{7, 8, 7, 8, 7, 8}, 0, 2, 2 * 2 + 3 + 4 * 24},
        {{7, 8, 7, 9, 7, 9}, 0, 3, 3 * 2 + 2 + 3 * 24},
        // Side 1 in RAM: side 0 reads what side 1 does not have, and copies the rest.
        {{7, 8, 8, 9, 10, 8}, 2, 2, 2 * 2 + 1 + 24},
        // Side 1 in RAM is looked through first: side 0 copies all three from it (the
        // frame of the last copy request, with the queues empty, copies too).
        {{7, 8, 8, 7, 10, 10}, 2, 0, 2 + 3 * 24},
        // Side 0 in RAM: side 1 copies from it.
        {{7, 7, 8, 8, 9, 11}, 1, 1, 2 + 2 + 2 * 24},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < PL_MAX; i++) {
            pl_work[i].kind = pl_work[i].char_sel = c.kind[i];
            pl_work[i].load_slot = 0;
            if (c.side_in_ram & (1 << (i & 1))) {
                pl_dat_put(i, c.kind[i]);
                pl_work[i].load_slot = static_cast<u8>(i);
            }
        }
        load_side = c.side_in_ram;
        const u32 fills = host_fills;
        fight_load_start(3);
        EXPECT_EQ(drain(), c.frames) << int(c.kind[0]) << int(c.side_in_ram);
        EXPECT_EQ(int(host_fills - fills), c.reads);
        for (int i = 0; i < PL_MAX; i++) {
            const std::string want = disc_bytes(pl_dat_name(c.kind[i]));
            ASSERT_EQ(pl_data_size[i], want.size()) << i;
            EXPECT_EQ(memcmp(at(pl_data_adrs_tbl[i]), want.data(), want.size()), 0) << i;
            // The fight's set-up reads each record's data from the slot it names.
            const u8 slot = pl_work[i].load_slot;
            ASSERT_LT(slot, PL_MAX);
            ASSERT_EQ(pl_data_size[slot], want.size()) << i;
            EXPECT_EQ(memcmp(at(pl_data_adrs_tbl[slot]), want.data(), want.size()), 0) << i;
        }
    }
}

TEST_F(Loader, CopySpreadsOverFramesUnderTheBudget)
{
    struct Case {
        s32 speed; // 0: the default of 1024
        bool queued;
        int frames;
    } cases[] = {{0, false, 24}, {0, true, 24}, {2048, false, 48}};
    for (const Case& c : cases) {
        SetUp();
        load_speed_set(c.speed);
        for (u32 i = 0; i < PLDAT_MAX; i += 4) memcpy(at(pl_data_adrs_tbl[0] + i), &i, 4);
        memset(at(pl_data_adrs_tbl[1]), 0, PLDAT_MAX);
        pl_data_size[0] = 1234;
        if (c.queued)
            dma_req(DMA_COPY, 0, 1);
        else
            copy_req(pl_data_adrs_tbl[0], pl_data_adrs_tbl[1], PLDAT_MAX);
        for (int f = 0; f < c.frames - 1; f++) {
            load_main();
            ASSERT_EQ(load_ck(), 0) << "still copying after frame " << f + 1;
        }
        stream_start_flag = 1; // a frame that starts a stream copies nothing
        load_main();
        EXPECT_EQ(load_ck(), 0);
        stream_start_flag = 0;
        load_main();
        EXPECT_EQ(load_ck(), 1) << c.frames;
        EXPECT_EQ(memcmp(at(pl_data_adrs_tbl[0]), at(pl_data_adrs_tbl[1]), PLDAT_MAX), 0);
        EXPECT_EQ(pl_data_size[1], 1234u) << "the size goes with the copy";
    }
}

TEST_F(Loader, StalledReadIsTriedAgainFromTheOpen)
{
    struct Case {
        int stall; // polls that answer 0
        int reads; // requests made
        int frames;
    } cases[] = {
        {0, 1, 2},
        {59, 1, 61},
        {61, 2, 64}, // 60 frames without progress: closed, error, then open and read again
    };
    const std::string want = disc_bytes("VS4.BIN");
    for (const Case& c : cases) {
        SetUp();
        memset(at(0x0CE1E000), 0, want.size());
        gd_test_stall(c.stall);
        const u32 fills = host_fills;
        testing::internal::CaptureStderr();
        dma_req(DMA_READ, 148, 0x0CE1E000);
        const int frames = drain();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(frames, c.frames) << c.stall;
        EXPECT_EQ(int(host_fills - fills), c.reads) << c.stall;
        EXPECT_EQ(memcmp(at(0x0CE1E000), want.data(), want.size()), 0);
        EXPECT_EQ(log.find("could not be read (try 1 of 5)") != std::string::npos, c.reads == 2)
            << log;
    }
}

TEST_F(Loader, EmptyQueuedFileFinishesAtOnce)
{
    testing::internal::CaptureStderr();
    dma_req(DMA_READ, 683, 0x0C420000);
    EXPECT_EQ(drain(), 1);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("load: DM08CAB.BIN is empty"), std::string::npos) << log;
    EXPECT_EQ(pl_data_size[0], 0u);
}

TEST_F(Loader, StepOneAndUnknownStepsQueueNothing)
{
    const u32 fills = host_fills;
    for (s32 step : {1, 25, 99, -1}) {
        fight_load_start(step);
        EXPECT_EQ(load_ck(), 1) << step;
    }
    load_main();
    EXPECT_EQ(host_fills, fills);
}

// Each load step's files land at their places; the side masks are what the step leaves.
TEST_F(Loader, LoadStepsReadTheirFilesToTheirPlaces)
{
    // Side 0 is three of one character; side 1 three others, the first the final boss's
    // second form, whose face is its first form's.
    const u8 chars[PL_MAX] = {0x02, 0x19, 0x02, 0x0C, 0x02, 0x0E};
    enum { FACE0, FACE1, FACE2 };
    struct File {
        const char* name;
        u32 adrs;
    };
    struct Row {
        s32 step;
        u8 human_sides, entering, side_in_ram, side_req;
        u32 pic_base;
        u8 stage;
        std::vector<File> files;
        u8 in_ram; // players whose data is in their slots before the step
        u8 data;   // players whose data is in their slots after it
        u8 faces;  // players whose face picture is read
        int face_tbl;
        int reads;
        u8 side_req_after, side_after;
    } rows[] = {
        {0,
         0,
         0,
         0,
         0,
         0,
         0,
         {{"DM02TEX.BIN", 0x0CC00000},
          {"DM02POL.BIN", 0x0CC49000},
          {"DM00TEX.BIN", 0x0CD6F000},
          {"DM00POL.BIN", 0x0CD8D000},
          {"EFKYPOL.BIN", 0x0CED0000}},
         0,
         0,
         0,
         0,
         5,
         0,
         0},
        {2, 0, 0, 0, 0, 0, 0, {{"EFKYTEX.BIN", 0x0CDA4000}}, 0, 0, 0, 0, 1, 0, 0},
        {4,
         0,
         0,
         0,
         0,
         0,
         3,
         {{"STG03TEX.BIN", 0x0CC00000}, {"EFKYPOL.BIN", 0x0CED0000}, {"EFKYTEX.BIN", 0x0CDA0000}},
         0,
         0x15,
         0,
         0,
         6,
         0,
         0},
        {5,
         0,
         0,
         0,
         0,
         0,
         0,
         {{"DM07TEX.BIN", 0x0CC00000}, {"DM07POL.BIN", 0x0CD00000}},
         0,
         0x2A,
         0,
         0,
         5,
         0,
         0},
        {6,
         0,
         0,
         0,
         0,
         0,
         0,
         {{"DM09TEX.BIN", 0x0CC00000}, {"DM09POL.BIN", 0x0CC40000}},
         0,
         0,
         0,
         0,
         2,
         0,
         0},
        // DM08CAB.BIN is empty on this disc: it is opened but nothing is read.
        {7,
         0,
         0,
         0,
         0,
         0,
         0,
         {{"DM08TEX.BIN", 0x0CC00000},
          {"DM08POL.BIN", 0x0CCB7000},
          {"DM08CHR.BIN", 0x0C520000},
          {"SE_SYUK.BIN", 0x0CCDE000}},
         0,
         0,
         0,
         0,
         4,
         0,
         0},
        {8,
         0,
         0,
         0,
         0,
         0,
         0,
         {{"SELTEX.BIN", 0x0CC00000}, {"DM01POL.BIN", 0x0CD85000}},
         0,
         0,
         0,
         0,
         2,
         0,
         0},
        {9, 0, 0, 0, 0, 0, 0x23, {{"STG03POL.BIN", 0x0CEA0000}}, 0, 0, 0, 0, 1, 0, 0},
        // The joining side: side 1 when the humans are side 1, else side 0; nothing when
        // their sides are in RAM.
        {11, 2, 0, 0, 0, 0, 0, {}, 0, 0x2A, 0x2A, FACE2, 6, 0, 0},
        {11, 3, 0, 1, 0, 0, 0, {}, 0, 0x15, 0x15, FACE2, 6, 0, 1},
        {11, 2, 0, 2, 0, 0, 0, {}, 0, 0, 0, 0, 0, 0, 2},
        {11, 3, 0, 3, 0, 0, 0, {}, 0, 0, 0, 0, 0, 0, 3},
        {12,
         0,
         0,
         0,
         0,
         0,
         0,
         {{"SELTEX.BIN", 0x0CC00000}, {"DM01POL.BIN", 0x0CD85000}},
         0,
         0,
         0,
         0,
         2,
         0,
         0},
        {13, 0, 0, 0, 0, PIC_BASE0, 0, {}, 0, 0, 0x15, FACE1, 3, 0, 0},
        {14, 0, 0, 0, 0, PIC_BASE1, 0, {}, 0, 0, 0x2A, FACE0, 3, 0, 0},
        // Queue 2 brings the side's data, and the side picked by the picture base counts
        // as in RAM when it is done.
        {15, 0, 0, 0, 0, PIC_BASE0, 0, {}, 0, 0x15, 0, 0, 3, 2, 2},
        {16, 0, 0, 0, 0, PIC_BASE1, 0, {}, 0, 0x2A, 0, 0, 3, 1, 1},
        {17, 0, 1, 0, 2, 0, 0, {}, 0, 0, 0, 0, 0, 1, 0},
        {17, 0, 2, 0, 1, 0, 0, {}, 0, 0, 0, 0, 0, 2, 0},
        {18, 0, 0, 0, 1, 0, 0, {}, 0, 0x01, 0, 0, 1, 1, 1},
        {18, 0, 0, 0, 2, 0, 0, {}, 0, 0, 0, 0, 0, 2, 0},
        {19, 0, 0, 0, 2, 0, 0, {}, 0, 0x02, 0, 0, 1, 2, 2},
        {19, 0, 0, 0, 1, 0, 0, {}, 0, 0, 0, 0, 0, 1, 0},
        // The second and third members: copied from an earlier member of their character.
        {20, 0, 0, 0, 1, 0, 0, {}, 0x01, 0x05, 0, 0, 0, 1, 0},
        {20, 0, 0, 0, 2, 0, 0, {}, 0x01, 0x01, 0, 0, 0, 2, 0},
        {21, 0, 0, 0, 2, 0, 0, {}, 0, 0x08, 0, 0, 1, 2, 2},
        {22, 0, 0, 0, 1, 0, 0, {}, 0x01, 0x11, 0, 0, 0, 1, 1},
        {23, 0, 0, 0, 2, 0, 0, {}, 0, 0x20, 0, 0, 1, 2, 2},
        {23, 0, 0, 0, 1, 0, 0, {}, 0, 0, 0, 0, 0, 1, 0},
        {24, 0, 0, 0, 0, PIC_BASE0, 0, {}, 0, 0, 0, 0, 0, 2, 0},
        {24, 0, 0, 0, 0, PIC_BASE1, 0, {}, 0, 0, 0, 0, 0, 1, 0},
    };
    const u32 slot_adrs[PL_MAX] = {0x0C420000, 0x0C810000, 0x0C570000,
                                   0x0C960000, 0x0C6C0000, 0x0CAB0000};
    const u32* const face_tbls[3] = {pic_adrs0_tbl, pic_adrs1_tbl, pic_adrs2_tbl};
    for (const Row& r : rows) {
        SetUp();
        const std::string at_step = "step " + std::to_string(r.step);
        for (int i = 0; i < PL_MAX; i++) {
            pl_work[i].kind = pl_work[i].char_sel = chars[i];
            memset(at(slot_adrs[i]), 0xEE, 64);
            memset(at(face_tbls[r.face_tbl][i]), 0xEE, 64);
            if (r.in_ram & (1 << i)) pl_dat_put(i, chars[i]);
        }
        for (const File& f : r.files) memset(at(f.adrs), 0xEE, disc_bytes(f.name).size());
        Sys->human_sides = r.human_sides;
        Sys->entering = r.entering;
        Sys->pic_base = r.pic_base;
        stage_no = r.stage;
        load_side = r.side_in_ram;
        load_side_req = r.side_req;
        const u32 fills = host_fills;
        fight_load_start(r.step);
        EXPECT_EQ(load_side_req, r.side_req_after) << at_step;
        // The sides count as in RAM only once every queued read of them is in.
        const u8 side_queued = load_side;
        for (int f = 0; f < 2000 && !load_ck(); f++) {
            load_main();
            if (!load_ck()) ASSERT_EQ(load_side, side_queued) << at_step << " frame " << f;
        }
        ASSERT_EQ(load_ck(), 1) << at_step;
        EXPECT_EQ(int(host_fills - fills), r.reads) << at_step;
        EXPECT_EQ(load_side, r.side_after) << at_step;
        for (const File& f : r.files) {
            const std::string want = disc_bytes(f.name);
            EXPECT_EQ(memcmp(at(f.adrs), want.data(), want.size()), 0) << at_step << f.name;
        }
        for (int i = 0; i < PL_MAX; i++) {
            const std::string dat = disc_bytes(pl_dat_name(chars[i]));
            EXPECT_EQ(memcmp(at(slot_adrs[i]), dat.data(), dat.size()) == 0,
                      (r.data & (1 << i)) != 0)
                << at_step << " player " << i;
            char face[16];
            snprintf(face, sizeof face, "PL%02X_FAC.BIN", chars[i] == 0x19 ? 0x18 : chars[i]);
            const std::string pic = disc_bytes(face);
            EXPECT_EQ(memcmp(at(face_tbls[r.face_tbl][i]), pic.data(), pic.size()) == 0,
                      (r.faces & (1 << i)) != 0)
                << at_step << " face " << i;
        }
    }
}

TEST_F(Loader, SecondStopSparesAJoiningSidesLoad)
{
    // With a human side in the game the joining side's queue and masks stay; queue 1 is
    // never the second stop's.
    struct Case {
        u8 human_sides;
        bool kept;
    } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SetUp();
        Sys->human_sides = c.human_sides;
        load_side = 1;
        load_side_req = 2;
        dma_req(DMA_READ, 148, 0x0CE1E000);
        dma_req2(DMA_READ, 149, 0x0CE3E000);
        load_stop2();
        EXPECT_EQ(load_side, c.kept ? 1 : 0) << int(c.human_sides);
        EXPECT_EQ(load_side_req, c.kept ? 2 : 0) << int(c.human_sides);
        const u32 fills = host_fills;
        drain();
        EXPECT_EQ(int(host_fills - fills), c.kept ? 2 : 1) << int(c.human_sides);
    }
}

TEST_F(Loader, VoicePacksOfSharedCharactersAreReadOnce)
{
    const u8 kinds[PL_MAX] = {3, 3, 4, 4, 5, 3};
    for (int i = 0; i < PL_MAX; i++) pl_work[i].kind = pl_work[i].char_sel = kinds[i];
    for (u32 a : pl_snd_adrs) memset(at(a), 0, 16);
    const u32 fills = host_fills;
    fight_load_start(10);
    EXPECT_LT(drain(), 2000);
    EXPECT_EQ(host_fills - fills, 3u);
    for (int i = 0; i < PL_MAX; i++)
        EXPECT_EQ(memcmp(at(pl_snd_adrs[i]), "DTPK", 4) == 0, i == 0 || i == 2 || i == 4) << i;
}

TEST_F(Loader, FullRingsRefuseAndLog)
{
    testing::internal::CaptureStderr();
    for (int i = 0; i < 129; i++) dma_req(DMA_READ, 148, 0x0CE1E000);
    for (int i = 0; i < 17; i++) snd_req(0, 0, 2);
    for (int i = 0; i < 9; i++) copy_req(pl_data_adrs_tbl[0], pl_data_adrs_tbl[1], 16);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("load: read queue 1 is full: file 148 dropped"), std::string::npos);
    EXPECT_NE(log.find("load: sound-pack queue is full"), std::string::npos);
    EXPECT_NE(log.find("load: copy queue is full"), std::string::npos);
    EXPECT_EQ(load_ck(), 0);
    load_stop();
    EXPECT_EQ(load_ck(), 1);
}
} // namespace
} // namespace home
