// Fake discs with one bad file each, run by the frame driver: a file the game cannot read or
// that does not fit its area ends the game with status 1 and a line naming it, with nothing
// written past the area; a record table, model file, face set or character data file that
// does not hold together is named in the log and never trusted.
#include "game/am_load.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "graphics/nl_sys.h"
#include "platform/env.h"
#include "tests/fixtures/fixture_disc.h"
#include "tests/fixtures/frame_driver.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace home {
namespace {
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
u32 addr_of(const void* p)
{
    return static_cast<u32>(reinterpret_cast<uintptr_t>(p));
}
size_t count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

constexpr int GUARD = 64;

// A program whose entry runs a test's body on the game's stack, then waits for frames.
std::function<void()> s_body;
void body_entry()
{
    Sys = &sys_work;
    s_body();
    for (;;) nlWaitVSync();
}
u8 s_span[16];
const u32 s_reloc[2] = {0, 0};
const GameProgram s_body_program = {addr_of(reinterpret_cast<const void*>(&body_entry)),
                                    addr_of(s_reloc),
                                    addr_of(s_span),
                                    addr_of(s_span + sizeof s_span),
                                    addr_of(s_span + sizeof s_span),
                                    addr_of(s_span + sizeof s_span)};

struct BadDisc : ::testing::Test {
    TempDir disc;
    std::string log;
    u32 quits = 0;
    bool started = false;

    void TearDown() override
    {
        if (started) fd_restart();
        started = false;
        host_set_exit_code(0);
    }
    DiscOptions written; // the disc's options, once written
    bool disc_written = false;
    // Writes the disc with the faults and starts the build on it (its first frame not run).
    // The disc is built once a test: a case after the first writes only the files its faults
    // or the last case's name.
    void start(std::vector<DiscFileFault> faults, const GameProgram* program = &dc_program)
    {
        DiscOptions o;
        o.faults = std::move(faults);
        std::string err;
        ASSERT_TRUE(disc_written ? refault_fixture_disc(disc.path(), written, o, &err)
                                 : make_fixture_disc(disc.path(), o, &err))
            << err;
        written = o;
        disc_written = true;
        quits = g_test_quit_requests;
        started = true;
        ASSERT_EQ(fd_start(disc.path(), program), 1);
    }
    static void guard(u32 adrs) { memset(at(adrs), 0xA5, GUARD); }
    static bool guard_ok(u32 adrs)
    {
        for (int i = 0; i < GUARD; i++)
            if (at(adrs)[i] != 0xA5) return false;
        return true;
    }
    // Frames with the log captured into log.
    void frames(int n, const std::function<void()>& before = {})
    {
        testing::internal::CaptureStderr();
        if (before) before();
        fd_frames(n);
        log += testing::internal::GetCapturedStderr();
    }
    bool ended() const
    {
        return host_exit_code() == 1 && g_test_quit_requests > quits &&
               log.find("the game stopped on an error") != std::string::npos;
    }
    static std::vector<u8> disc_bytes(const TempDir& d, const std::string& name)
    {
        const std::string s = read_file(d.file(name));
        return std::vector<u8>(s.begin(), s.end());
    }
};

TEST_F(BadDisc, StartUpFileMissingOrTooBigEndsTheGame)
{
    struct Case {
        DiscFileFault fault;
        const char* line;
        u32 guard; // the first byte past the file's area
    } cases[] = {
        {{"VS4.BIN", DiscFault::omit}, "gdFsOpen: no VS4.BIN on the disc", 0x0CE1E000},
        {{"AICADRV.BIN", DiscFault::omit}, "gdFsOpen: no AICADRV.BIN on the disc", 0x0CC00000},
        {{"FONT.BIN", DiscFault::size, 0, 0x13001},
         "load: FONT.BIN (77825 bytes) does not fit the 77824 bytes of its area at 0CE0A000",
         0x0CE1D000},
        {{"ERR_MES.BIN", DiscFault::size, 0, 0x1601},
         "load: ERR_MES.BIN (5633 bytes) does not fit the 5632 bytes of its area at 0CE2EA00",
         0x0CE30000},
        {{"DM04POL.BIN", DiscFault::size, 0, 0x2001},
         "load: DM04POL.BIN (8193 bytes) does not fit the 8192 bytes of its area at 0CE08000",
         0x0CE0A000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault.name);
        start({c.fault});
        guard(c.guard);
        frames(5);
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_TRUE(ended()) << log;
        EXPECT_TRUE(guard_ok(c.guard));
        TearDown();
        log.clear();
    }
}

TEST_F(BadDisc, ProgramEndsWithStatusOneNamingTheFile)
{
    DiscOptions o;
    o.faults.push_back({"VS4.BIN", DiscFault::omit});
    std::string err;
    ASSERT_TRUE(make_fixture_disc(disc.path(), o, &err)) << err;
    TempDir run;
    ProgramRun r = run_program(run.path(), "ZELT_FRAMES=10", ZELT_DC_BIN, "'" + disc.path() + "'");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("no VS4.BIN on the disc"), std::string::npos) << r.err;
}

TEST_F(BadDisc, BadRecordTablesAreCutAndTheGameGoesOn)
{
    // FONT.BIN's first descriptor is the strip texture; DEBUG.BIN's two go to entries 2, 3.
    struct Case {
        DiscFileFault fault;
        const char* line;
        bool debug_tex[2];
    } cases[] = {
        {{"FONT.BIN", DiscFault::no_table_end},
         "load: FONT.BIN: its table of records has no end",
         {true, true}},
        {{"DEBUG.BIN", DiscFault::offset_outside, 1},
         "load: DEBUG.BIN: record 1 points outside the file",
         {true, false}},
        {{"DEBUG.BIN", DiscFault::empty}, "load: DEBUG.BIN is empty", {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault.name);
        start({c.fault});
        guard(0x0CE2EA00 - GUARD); // the end of VS4.BIN's area, past what it holds
        frames(6);
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_EQ(host_exit_code(), 0) << log;
        EXPECT_EQ(g_test_quit_requests, quits);
        EXPECT_TRUE(nl_tex[0].loaded);
        EXPECT_EQ(bool(nl_tex[2].loaded), c.debug_tex[0]);
        EXPECT_EQ(bool(nl_tex[3].loaded), c.debug_tex[1]);
        EXPECT_FALSE(nl_tex[4].loaded);
        EXPECT_TRUE(guard_ok(0x0CE2EA00 - GUARD));
        if (c.fault.fault == DiscFault::no_table_end) {
            // The last whole record ends the table for the descriptor walk too.
            const u32 size = disc_id_size("FONT.BIN");
            EXPECT_EQ(ram32(0x0CE0A000 + (size / 16 - 1) * 16 + 4), 0xFFFFFFFFu);
        }
        TearDown();
        log.clear();
    }
}

TEST_F(BadDisc, QueuedReadThatCannotBeDoneEndsTheGame)
{
    struct Case {
        DiscFileFault fault;
        const char* line;
        size_t tries; // lines of the disc layer
        bool ends;
    } cases[] = {
        {{"PL05_DAT.BIN", DiscFault::omit},
         "load: PL05_DAT.BIN could not be read (try 5 of 5)",
         5,
         true},
        {{"PL05_DAT.BIN", DiscFault::size, 0, PLDAT_MAX + 1},
         "load: PL05_DAT.BIN (1376257 bytes) does not fit the 1376256 bytes of its area at "
         "0C420000",
         0,
         true},
        {{"PL05_DAT.BIN", DiscFault::empty}, "load: PL05_DAT.BIN is empty", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start({c.fault});
        frames(3);
        guard(pl_data_adrs_tbl[0] + PLDAT_MAX);
        frames(40, [] {
            pl_work[0].kind = pl_work[0].char_sel = 5;
            pl_work[0].data_no = 0;
            pl_data_req(&pl_work[0]);
        });
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_EQ(count(log, "gdFsOpen: no PL05_DAT.BIN on the disc"), c.tries);
        EXPECT_EQ(ended(), c.ends) << log;
        EXPECT_TRUE(guard_ok(pl_data_adrs_tbl[0] + PLDAT_MAX));
        if (!c.ends) {
            EXPECT_EQ(load_ck(), 1);
            EXPECT_EQ(pl_data_size[0], 0u);
        }
        TearDown();
        log.clear();
    }
}

TEST_F(BadDisc, BrokenModelFilesAreRefusedAndLeftAsRead)
{
    struct Case {
        DiscFileFault fault;
        const char* why;
    } faults[] = {
        {{"", DiscFault::model_count, 0, 0}, "its model count passes the file"},
        {{"", DiscFault::no_table_end}, "its texture table has no end"},
        {{"", DiscFault::offset_outside, 1}, "a model lies outside the file"},
        {{"", DiscFault::offset_outside, 0xFFFFFFFF}, "its texture table lies outside the file"},
    };
    // DM04POL.BIN is read at start-up and used in place; EFKYPOL.BIN is queued and moved.
    for (const char* file : {"DM04POL.BIN", "EFKYPOL.BIN"}) {
        const bool efky = file[0] == 'E';
        const u32 adrs = efky ? 0x0CED0000 : 0x0CE08000;
        for (const Case& c : faults) {
            SCOPED_TRACE(std::string(file) + ": " + c.why);
            DiscFileFault f = c.fault;
            f.name = file;
            start({f});
            frames(3);
            if (efky) {
                testing::internal::CaptureStderr();
                fight_load_start(0);
                fight_load_start(2);
                for (int i = 0; i < 100 && !load_ck(); i++) fd_frame();
                log += testing::internal::GetCapturedStderr();
                ASSERT_EQ(load_ck(), 1);
            }
            const std::vector<u8> bytes = disc_bytes(disc, file);
            guard(adrs + static_cast<u32>((bytes.size() + 2047) / 2048 * 2048));
            testing::internal::CaptureStderr();
            TexLoad(efky ? 2 : 8);
            log += testing::internal::GetCapturedStderr();
            char line[128];
            snprintf(line, sizeof line, "load: the model file %s (at %08X): %s", file, adrs, c.why);
            EXPECT_NE(log.find(line), std::string::npos) << log;
            EXPECT_EQ(efky ? obj_efky : obj_dm04, nullptr);
            EXPECT_EQ(memcmp(at(adrs), bytes.data(), bytes.size()), 0) << "not moved";
            EXPECT_TRUE(guard_ok(adrs + static_cast<u32>((bytes.size() + 2047) / 2048 * 2048)));
            EXPECT_FALSE(nl_tex[efky ? 3152 : 3344].loaded);
            frames(2);
            EXPECT_EQ(host_exit_code(), 0) << "the screen goes on without the models";
            TearDown();
            log.clear();
        }
    }
}

// An empty texture file, read at start-up, by the screen itself or by a queue, is named once
// and its screen registers none of the stale bytes where it was to lie.
TEST_F(BadDisc, EmptyTextureFilesRegisterNothing)
{
    struct Case {
        const char* file;
        int screen;
        Cptr<ModelFile>* list;
        int tex; // the first common texture of the screen
    } cases[] = {
        {"DM04TEX.BIN", 8, &obj_dm04, 3344},  // read at start-up
        {"DM07TEX.BIN", 11, &obj_dm07, 2064}, // read by the screen's set-up
        {"EFKYTEX.BIN", 2, &obj_efky, 3152},  // queued
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (bool empty : {false, true}) {
            start(empty ? std::vector<DiscFileFault>{{c.file, DiscFault::empty}}
                        : std::vector<DiscFileFault>{});
            frames(3);
            testing::internal::CaptureStderr();
            if (c.screen == 2) {
                fight_load_start(0);
                fight_load_start(2);
                for (int i = 0; i < 100 && !load_ck(); i++) fd_frame();
            }
            TexLoad(c.screen);
            log += testing::internal::GetCapturedStderr();
            EXPECT_EQ(*c.list == nullptr, empty) << log;
            EXPECT_EQ(bool(nl_tex[c.tex].loaded), !empty) << log;
            EXPECT_EQ(count(log, "load: "), empty ? 1u : 0u) << log;
            if (empty) {
                EXPECT_NE(log.find(std::string("load: ") + c.file + " is empty"), std::string::npos)
                    << log;
            }
            frames(2);
            EXPECT_EQ(host_exit_code(), 0) << "the game goes on";
            TearDown();
            log.clear();
        }
    }
}

// Sound data that is no pack, or a pack that claims more than its file holds, is named and
// never reaches the sound library; an ADX stream that is no stream, or claims more samples
// than its file holds, is named and not played. The game goes on.
TEST_F(BadDisc, BadSoundDataIsRefused)
{
    struct Case {
        DiscFileFault fault;
        const char* line;
    } cases[] = {
        {{"SE_COMN.BIN", DiscFault::patch, 0, 0x58585858},
         "sound: SE_COMN.BIN is not a sound pack"},
        {{"SE_COMN.BIN", DiscFault::patch, 8, 0x10000},
         "sound: SE_COMN.BIN claims 65536 bytes; the file has 16"},
        {{"SE_COMN.BIN", DiscFault::empty}, "load: SE_COMN.BIN is empty"},
        {{"PL00_VOI.BIN", DiscFault::patch, 0, 0}, "sound: PL00_VOI.BIN is not a sound pack"},
        {{"ADX_S000.BIN", DiscFault::patch, 0, 0x12345678},
         "adx: ADX_S000.BIN is not a 4-bit ADX file"},
        {{"ADX_S000.BIN", DiscFault::patch, 12, 0xFFFFFF7F},
         "adx: ADX_S000.BIN claims 2147483647 samples that its"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        start({c.fault});
        frames(3);
        testing::internal::CaptureStderr();
        // A voice pack through the read queue, into pack slot 2; the first stage's stream.
        dma_req(1, 63, pl_snd_adrs[0]);
        for (int i = 0; i < 100 && !load_ck(); i++) fd_frame();
        fd_frame();
        const auto phase = Sys->phase;
        Sys->phase = 0;
        stream_req(0);
        stream_start();
        Sys->phase = phase;
        log += testing::internal::GetCapturedStderr();
        const bool comn = c.fault.name == "SE_COMN.BIN", voice = c.fault.name == "PL00_VOI.BIN";
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
        EXPECT_EQ(count(log, "sound: ") + count(log, "adx: ") + count(log, "load: "), 1u) << log;
        EXPECT_EQ(snd_pack_slot(1)->id == -1, comn);
        EXPECT_EQ(snd_pack_slot(2)->id == -1, voice);
        EXPECT_EQ(ADXT_GetStat(adx_handle()), ADX_STOPPED);
        frames(2);
        EXPECT_EQ(host_exit_code(), 0) << "the game goes on";
        TearDown();
        log.clear();
    }
}

TEST_F(BadDisc, FacePictureOutsideItsSetIsSkipped)
{
    start({{"PL00_FAC.BIN", DiscFault::offset_outside, 2}});
    frames(3);
    Sys->pic_base = PIC_BASE0;
    testing::internal::CaptureStderr();
    fight_load_start(0);
    fight_load_start(13);
    fight_load_start(14);
    for (int i = 0; i < 100 && !load_ck(); i++) fd_frame();
    TexLoad(6);
    log += testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("load: face picture 2 of player 0 lies outside its set"), std::string::npos)
        << log;
    EXPECT_NE(obj_dm02, nullptr) << "the screen keeps its models";
}

TEST_F(BadDisc, CharacterDataThatDoesNotHoldTogetherEndsTheGame)
{
    struct Case {
        DiscFileFault fault;
        const char* why;
    };
    // A table at the offset of the next is empty, and ends the game as a short one does.
    const PlDat dat = build_pl_dat(disc_pl_dat_opts(0));
    auto move = [&](int block, u32 to) {
        return DiscFileFault{"PL00_DAT.BIN", DiscFault::patch, 4u * block, to};
    };
    const Case cases[] = {
        {{"PL00_DAT.BIN", DiscFault::offset_outside, 5}, "a block lies outside the file"},
        {{"PL00_DAT.BIN", DiscFault::size, 0, 0x4000}, "a block lies outside the file"},
        {{"PL00_DAT.BIN", DiscFault::size, 0, 40}, "it is shorter than its head"},
        {move(PLDAT_ATCK, dat.off[PLDAT_THROW]), "its attacks are short"},
        {move(PLDAT_ATCK, dat.off[PLDAT_THROW] - PLDAT_ATCK_SIZE), "its attacks are short"},
        {move(PLDAT_BOX, dat.off[PLDAT_PAL]), "it has too few boxes"},
        {move(PLDAT_THROW, dat.off[PLDAT_ANIM]), "its throws are short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        s_body = [] {
            pl_work[0].kind = pl_work[0].char_sel = 0;
            file_load(209, at(pl_data_adrs_tbl[0]), 0);
            pl_data_load(&pl_work[0], 0);
        };
        start({c.fault}, &s_body_program);
        frames(4);
        EXPECT_NE(log.find(std::string("load: PL00_DAT.BIN in data slot 0: ") + c.why),
                  std::string::npos)
            << log;
        EXPECT_EQ(count(log, "load: "), 1u) << log;
        EXPECT_TRUE(ended()) << log;
        TearDown();
        log.clear();
    }
}
} // namespace
} // namespace home
