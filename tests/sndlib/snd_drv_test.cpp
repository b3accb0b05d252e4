// The native sound driver against the mirrored stand-in driver (sound/driver/mirror*),
// which keeps the driver's work areas at the addresses the native driver knows: a scripted
// run of every command, voice kind, song track and stream through the sound library, in
// the check modes (interpreter and native from the same state, compared), in the native
// modes, and with the build's empty identity values.
#include "drv_fixture.h"
#include "sound/aica.h"
#include "sound/arm7.h"
#include "sound/snd.h"
#include "sound/snd_drv.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace drv_fixture;

namespace {

constexpr u32 IDLE = 0x5EC;

std::vector<u8> mirror_image()
{
    std::string data = read_file(std::string(DRIVER_DIR) + "/mirror.bin");
    return std::vector<u8>(data.begin(), data.end());
}

u64 fnv(u64 h, const void* p, size_t n)
{
    const u8* b = static_cast<const u8*>(p);
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

struct RunResult {
    u64 out = 0xCBF29CE484222325ull; // every frame's samples
    u64 ram = 0;                     // sound RAM at the end
    long energy = 0;
    SndDrvStats stats{};
    std::string log;
};

size_t count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) n++;
    return n;
}

class NativeDriver : public ::testing::Test {
  protected:
    void TearDown() override
    {
        snd_reset();
        aica_reset();
        unsetenv("ZELT_SOUND");
    }
    // The mirrored driver started with the song pack attached to port 0, then the scripted
    // run in the mode given. known: the identity values of the image are set.
    RunResult run(int mode, bool known = true, int fault = 0)
    {
        snd_reset();
        aica_reset();
        setenv("ZELT_SOUND", "1", 1);
        img = mirror_image();
        EXPECT_FALSE(img.empty());
        EXPECT_EQ(nlsndInit(img.data(), 0), 0);
        u32 hid = handler_identity(img), did = driver_identity(img);
        if (known) snd_drv_expect(&hid, &did);
        std::vector<u8> pack = song_pack(7);
        EXPECT_EQ(nlsndPackLoad(pack.data(), 0), 0);
        nlsndSeqRequest(code(0xA0, 48, 0));
        snd_set_word(0xB8, 1); // the heartbeat
        RunResult r;
        frame(r);
        frame(r);
        // The checked passes start at the idle point: every run goes there the same way.
        for (int i = 0; i < 100000 && arm7_pc() != IDLE; i++) arm7_run(1);
        snd_drv_set(mode);
        snd_drv_fault(fault);
        testing::internal::CaptureStderr();
        for (int f = 0; f < SCRIPT_FRAMES; f++) {
            for (u32 c : script(f)) nlsndSeqRequest(c);
            if (f == 4) streams();
            if (f == 16) nlsndStreamStop(0);
            frame(r);
        }
        r.log = testing::internal::GetCapturedStderr();
        // The driver's stack aside: the native handler does not push the registers it keeps.
        r.ram = fnv(0xCBF29CE484222325ull, aica_ram, 0xB000);
        r.ram = fnv(r.ram, aica_ram + 0xB200, aica_ram_size() - 0xB200);
        snd_drv_stats(&r.stats);
        return r;
    }
    void frame(RunResult& r)
    {
        const s16* out;
        int n = snd_frame(&out);
        r.out = fnv(r.out, out, static_cast<size_t>(n) * 4);
        for (int i = 0; i < 2 * n; i++) r.energy += std::abs(out[i]);
    }
    // A mono and a stereo stream started.
    static void streams()
    {
        EXPECT_EQ(nlsndStreamInit(1, 1, 0), 0);
        u8 h[64];
        nlsndStreamGenerateHdInfo(h);
        s32 mono = nlsndStreamOpen(1);
        nlsndStreamSetHdInfo(mono, h);
        nlsndStreamStart(mono);
        nlsndStreamSetHdChs(h, 2);
        nlsndStreamSetHdPan(h, 1, 0x1F);
        s32 stereo = nlsndStreamOpen(2);
        nlsndStreamSetHdInfo(stereo, h);
        nlsndStreamStart(stereo);
    }
    std::vector<u8> img;
};

} // namespace

TEST_F(NativeDriver, CheckModesFindNoDifference)
{
    for (int mode : {2, 4}) {
        RunResult r = run(mode);
        const SndDrvStats& s = r.stats;
        printf("mode %d: %u interrupts checked, %u wrong; %u passes checked, %u whole in C, %u "
               "handed off, %u wrong\n",
               mode, s.fiq_checked, s.fiq_wrong, s.passes, s.compared, s.handed, s.pass_wrong);
        EXPECT_EQ(s.fiq_wrong, 0u) << r.log;
        EXPECT_GT(s.fiq_checked, 500u);
        EXPECT_EQ(count(r.log, "wrong:"), 0u) << r.log;
        EXPECT_GT(r.energy, 0);
        if (mode == 4) {
            EXPECT_EQ(s.pass_wrong, 0u) << r.log;
            EXPECT_GT(s.passes, 1000u);
            EXPECT_GT(s.compared, 500u);
            EXPECT_GT(s.handed, 2u);
        }
    }
}

TEST_F(NativeDriver, CheckedInterruptsKeepTheInterpretersSound)
{
    // In mode 2 the main loop is interpreted and every interrupt keeps the interpreter's
    // outcome: the run is the interpreter's run, sample for sample. A native interrupt
    // made wrong on purpose is reported once and changes nothing.
    RunResult interp = run(0);
    RunResult checked = run(2);
    EXPECT_EQ(checked.out, interp.out);
    EXPECT_EQ(checked.ram, interp.ram);
    RunResult wrong = run(2, true, 1);
    EXPECT_EQ(wrong.stats.fiq_wrong, 1u);
    EXPECT_EQ(count(wrong.log, "sound driver check: FIQ"), 1u) << wrong.log;
    EXPECT_NE(wrong.log.find("wrong: RAM byte at b238"), std::string::npos) << wrong.log;
    EXPECT_EQ(wrong.out, interp.out);
    EXPECT_EQ(wrong.ram, interp.ram);
}

TEST_F(NativeDriver, AWrongPassIsReportedOnceAndTheInterpretersKept)
{
    RunResult r = run(4, true, 2);
    EXPECT_EQ(r.stats.pass_wrong, 1u);
    EXPECT_EQ(count(r.log, "sound driver check: pass"), 1u) << r.log;
    EXPECT_NE(r.log.find("wrong: RAM byte 0040"), std::string::npos) << r.log;
    // the interpreter's pass count stands: the next passes compare equal again
    EXPECT_GT(r.stats.passes, 1000u);
}

TEST_F(NativeDriver, CheckModesSeeFaultsAnywhereInAPassAndInTheDirectReturn)
{
    // Mode 4 checks what mode 3 runs: every chip write of a pass (the stream level of command
    // 0xA2, here made a constant, comes late in a long pass) and the handler's direct return
    // (here with its banked r11, CPU state word 26, one word off). Each fault is reported
    // once and the interpreter's outcome kept.
    struct Case {
        int fault;
        bool in_pass;
        const char* report;
    } cases[] = {
        {3, true, "sound driver check: pass "},
        {4, false,
         "sound driver check: FIQ 1 wrong: CPU state word 1a, interpreter 802800, C 802804"},
    };
    RunResult clean = run(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        RunResult r = run(4, true, c.fault);
        EXPECT_EQ(c.in_pass ? r.stats.pass_wrong : r.stats.fiq_wrong, 1u) << r.log;
        EXPECT_EQ(c.in_pass ? r.stats.fiq_wrong : r.stats.pass_wrong, 0u) << r.log;
        EXPECT_EQ(count(r.log, "sound driver check: "), 1u) << r.log;
        EXPECT_NE(r.log.find(c.report), std::string::npos) << r.log;
        if (c.in_pass) {
            // "register write K, REG=VALUE against REG=2000": the constant in the level byte,
            // far past the first 256 writes of the pass.
            size_t at = r.log.find("wrong: register write ");
            ASSERT_NE(at, std::string::npos) << r.log;
            EXPECT_GE(atol(r.log.c_str() + at + 22), 256) << r.log;
            EXPECT_NE(r.log.find("=2000\n", at), std::string::npos) << r.log;
        }
        EXPECT_EQ(r.out, clean.out);
        EXPECT_EQ(r.ram, clean.ram);
    }
}

TEST_F(NativeDriver, TheNativeHandlerSoundsAsTheInterpreter)
{
    // Mode 1: the handler natively, its exit interpreted; the main loop interpreted.
    RunResult interp = run(0);
    RunResult native = run(1);
    EXPECT_EQ(native.out, interp.out);
    EXPECT_EQ(native.ram, interp.ram);
}

TEST_F(NativeDriver, NativePassesPlayTheScript)
{
    RunResult interp = run(0);
    RunResult native = run(3);
    const SndDrvStats& s = native.stats;
    EXPECT_GT(s.m3_passes, 100u);
    EXPECT_GT(s.m3_idle, 10000u);
    EXPECT_GT(s.m3_calls, 1000u);
    EXPECT_GT(native.energy, interp.energy / 2);
    EXPECT_LT(native.energy, interp.energy * 2);
    EXPECT_EQ(count(native.log, "the native driver is off"), 0u) << native.log;
}

TEST_F(NativeDriver, WithoutIdentityValuesEverythingIsInterpreted)
{
    RunResult interp = run(0, false);
    for (int mode : {1, 2, 3, 4}) {
        RunResult r = run(mode, false);
        EXPECT_EQ(r.out, interp.out) << mode;
        EXPECT_EQ(r.ram, interp.ram) << mode;
        EXPECT_EQ(r.stats.fiq_checked + r.stats.passes + r.stats.m3_passes, 0u) << mode;
    }
}
