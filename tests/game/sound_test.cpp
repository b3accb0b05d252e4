// The game's sound requests as the sound library queues them for the stand-in driver: codes,
// ports and pans, the heavy variants and thuds, voice replacement, silent attract, the stream
// fade on the ADX player, and the vibration requests' priorities.
#include "game/ef_com.h"
#include "game/flow.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "game/work.h"
#include "graphics/nl_sys.h"
#include "sound/aica.h"
#include "tests/game/sound_requests.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace home {
namespace {
// Builds the word that sets a port's pan: port in the top byte, then the pan moved from -64..63 to
// 0..127, then the command 0x2ABF. So pan(1, 63) is 0x017F2ABF and pan(1, 0) is 0x01402ABF.
u32 pan(u32 port, s32 p)
{
    return port << 24 | (static_cast<u32>(p + 64) & 0x7F) << 16 | 0x2ABF;
}

// Builds the word that starts a sound: number in the top half, then the bank, then 0xA9 for side 0
// or 0xAA for side 1. So code(5, 0x3C, 1) is 0x00053CAA.
u32 code(u32 n, u32 bank, u32 side = 0)
{
    return n << 16 | bank << 8 | (0xA9 + side);
}

// Starts each test with a freshly loaded driver, cleared game state and a ring position to read
// from. Tests compare whole word lists, so order matters as much as content.
struct SoundReq : ::testing::Test {
    void SetUp() override
    {
        snd_reset();
        aica_reset();
        setenv("ZELT_SOUND", "1", 1);
        drv = read_file(std::string(DRIVER_DIR) + "/driver.bin");
        // A fatal failure here makes gtest skip the test body, so no request is made without a
        // driver.
        ASSERT_FALSE(drv.empty());
        ASSERT_EQ(nlsndInit(drv.data(), 0), 0);
        // Taken before the rest of the set-up, and the first case of a test may compare everything
        // queued since, so nothing below may leave a word in the ring.
        at = snd_ring_pos();
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        // At 96 requests go out whatever demo_sound says; at 64, the attract, demo_sound 0 would
        // drop them.
        Sys->phase = 96;
        Sys->demo_sound = 1;
        nlInitLibrary();
        nlInitMatrix(nullptr, 16);
        scr_work_init(); // the default camera: screen x = x + 320
        memset(pl_work, 0, sizeof pl_work);
        sound_init();
        // Slot 3 maps to pack 1, so a test can tell the pack from the slot: voices go to port 2 +
        // pack, which is port 3 for slot 3 and port 2 for slot 0.
        const u8 map[6] = {0, 1, 2, 1, 4, 5};
        pack_set(map);
        adxt = -1;
    }
    void TearDown() override
    {
        // The stream test points this at a player of its own; later tests must not find that
        // handle.
        adxt = -1;
        snd_reset();
        aica_reset();
        // The environment belongs to the whole process, so the switch would otherwise stay on for
        // unrelated tests.
        unsetenv("ZELT_SOUND");
    }
    // The words queued since the last look.
    std::vector<u32> take() { return snd_ring_take(at); }
    // A side-1 object of character 0x05 owned by player slot 3 (pack 1, port 3), at screen
    // x 640.
    static Work obj()
    {
        Work w{};
        w.side = 1;
        w.kind = 0x05;
        w.pl_slot = 3;
        w.pos[0] = 320.0f;
        w.pos[1] = 95.0f;
        return w;
    }
    // Holds the image handed to nlsndInit for as long as the test runs.
    std::string drv;
    // Ring address up to which the words have been read; take() moves it on to the head.
    u32 at = 0;
};

TEST_F(SoundReq, CodesAndPortsByRequest)
{
    Work w = obj();
    Work owner{};
    owner.pl_slot = 0; // pack 0: port 2
    // Rows run in order and share w, which the lambdas change by reference. Where a port is used
    // its pan comes before the code. The cg_se_req rows mark the edges of its byte: up to 0x3F is
    // a voice, 0x40 is nothing, 0x85 is effect 5 with the top bit removed, 0xD0 is effect 0x50,
    // the last one sent, and 0xD1 is nothing.
    struct Case {
        const char* what;
        std::function<void()> call;
        std::vector<u32> want;
    } cases[] = {
        {"pl_se_req", [&] { pl_se_req(&w, 5); }, {pan(1, 63), code(5, 0x3C, 1)}},
        {"com_se_req", [] { com_se_req(7); }, {pan(1, 0), code(7, 0x3C)}},
        {"voice_req", [&] { voice_req(&w, 9); }, {pan(3, 63), code(9, 0x05, 1)}},
        {"pl_voice_req 63", [&] { pl_voice_req(&w, 63); }, {pan(3, 63), code(63, 0x05, 1)}},
        {"pl_voice_req 64", [&] { pl_voice_req(&w, 64); }, {}},
        {"pl04_voice_req", [&] { pl04_voice_req(&w, &owner, 12); }, {pan(2, 63), code(12, 4, 1)}},
        {"pl19_voice_req", [&] { pl19_voice_req(&w, 15); }, {pan(3, 63), code(15, 0x19, 1)}},
        {"pl18_se_req", [] { pl18_se_req(3); }, {code(3, 0x18)}},
        {"ex_se_req", [] { ex_se_req(4); }, {pan(7, 0), code(4, 0x3E)}},
        {"staff_se_req", [] { staff_se_req(6); }, {pan(7, 0), code(6, 0x3F)}},
        {"na_req", [] { na_req(2); }, {code(2, 0x3D)}},
        {"na_first_req", [] { na_first_req(); }, {code(0, 0x3D)}},
        {"na_first_req first", [] { Sys->first_na = 1, na_first_req(); }, {0xA8}},
        {"song_req", [] { song_req(0x21); }, {0x002100A8, 0x007F04A0}},
        {"song_req no song", [] { Sys->no_song = 1, song_req(0x21); }, {}},
        {"cg_se_req effect",
         [&] { w.se_byte = 0x85, cg_se_req(&w); },
         {pan(1, 63), code(5, 0x3C, 1)}},
        {"cg_se_req voice", [&] { w.se_byte = 0x3F, cg_se_req(&w); }, {pan(3, 63), code(63, 5, 1)}},
        {"cg_se_req 0x40", [&] { w.se_byte = 0x40, cg_se_req(&w); }, {}},
        {"cg_se_req 0xD0",
         [&] { w.se_byte = 0xD0, cg_se_req(&w); },
         {pan(1, 63), code(0x50, 0x3C, 1)}},
        {"cg_se_req 0xD1", [&] { w.se_byte = 0xD1, cg_se_req(&w); }, {}},
        {"stereo_set", [] { stereo_set(); }, {0x000800A0}},
        {"mono_set", [] { mono_set(); }, {0x000900A0}},
        {"sound_all_off", [] { sound_all_off(); }, {0x000100A0}},
        {"se_all_off", [] { se_all_off(); }, {0x000300A0}},
        {"fade_out_set", [] { fade_out_set(2, 9); }, {0x02090AA0}},
        {"se_vol_down", [] { se_vol_down(1, 2); }, {0x014010A0}}, // 127 - 63
        {"total_vol_set",
         [] { total_vol_set(95); },
         {0x015F27BF, 0x025F27BF, 0x035F27BF, 0x045F27BF, 0x055F27BF, 0x065F27BF, 0x075F27BF}},
        {"total_vol_init quiet attract",
         [] { Sys->demo_sound = 2, total_vol_init(); },
         {0x015F27BF, 0x025F27BF, 0x035F27BF, 0x045F27BF, 0x055F27BF, 0x065F27BF, 0x075F27BF}},
        {"total_vol_init",
         [] { total_vol_init(); },
         {0x017F27BF, 0x027F27BF, 0x037F27BF, 0x047F27BF, 0x057F27BF, 0x067F27BF, 0x077F27BF}},
    };
    for (const Case& c : cases) {
        // Some rows set these flags inside their call, so they are put back before each row; a
        // no_song left at 1, for one, would silence a later song_req.
        Sys->first_na = 0;
        Sys->no_song = 0;
        Sys->demo_sound = 1;
        c.call();
        // take() also empties the ring, so each row sees only its own words.
        EXPECT_EQ(take(), c.want) << c.what;
    }
}

// The round clock's voice (announcer call 24) as the shown seconds become 20 and 10, never
// with the clock stopped.
TEST_F(SoundReq, TheClockCallsAt20And10)
{
    // 0 is a running clock and 3 the stopped one, for which no call at all is expected.
    for (const u8 setting : {0, 3}) {
        SCOPED_TRACE(int(setting));
        memset(&vs_sys_work, 0, sizeof vs_sys_work);
        Sys->round_time = setting;
        vs_sys_work.time_sec = 30;
        take();
        std::vector<int> called;
        for (int sec = 30; sec > 0; sec--) {
            // With one frame left, a single call is enough to end the shown second, so thirty
            // calls cover the whole countdown without stepping every frame.
            vs_sys_work.time_frame = 1;
            ASSERT_EQ(round_time_ck(&vs_sys_work), 1);
            const std::vector<u32> got = take();
            if (!got.empty()) {
                EXPECT_EQ(got, std::vector<u32>{code(24, 0x3D)}) << sec;
                // Records the clock's own seconds after the call, not the loop's count, since the
                // voice belongs to the number just shown.
                called.push_back(vs_sys_work.time_sec);
            }
        }
        EXPECT_EQ(called, setting == 3 ? std::vector<int>{} : std::vector<int>({20, 10}));
    }
}

// The rows fit (x - 320) / 5 cut toward zero and held to -64..63: 166 gives -30.8 and so -30, 318
// and 322 both give 0, and 640 gives 64, held to 63.
TEST_F(SoundReq, PanFollowsTheScreenX)
{
    struct Case {
        f32 screen_x;
        s32 pan;
    } cases[] = {{640, 63}, {0, -64}, {322, 0}, {318, 0}, {2000, 63}, {-900, -64}, {166, -30}};
    for (const Case& c : cases) {
        Work w = obj();
        // The position whose projection lands on the screen x or just left of it.
        w.pos[0] = c.screen_x - 320.0f;
        f32 s[2];
        // Projection may round to a hair right of the target, which matters at an edge: by the
        // rule above 0 gives -64, but 0.001 gives -63.9998, cut to -63. Stepping one float at a
        // time to the left ends on the target or just below it.
        for (int i = 0; i < 64; i++) {
            get_2d_pos(w.pos, s);
            if (s[0] <= c.screen_x) break;
            w.pos[0] = std::nextafter(w.pos[0], -1e9f);
        }
        // Proves the search ended within 0.01 of the target; without this a wrong camera would
        // show up as a wrong pan.
        ASSERT_LE(s[0], c.screen_x);
        ASSERT_GT(s[0], c.screen_x - 0.01f);
        pl_se_req(&w, 1);
        EXPECT_EQ(take(), (std::vector<u32>{pan(1, c.pan), code(1, 0x3C, 1)})) << c.screen_x;
    }
}

// With the replacement on, numbers from 64 up have no row and must not be sent, whichever of the
// three voice requests is used.
TEST_F(SoundReq, VoiceReplacementRefusesNumbersPastItsRows)
{
    Work w = obj();
    Work owner{};
    Sys->voice_alt = 1;
    voice_req(&w, 9); // the replacement rows keep every voice
    EXPECT_EQ(take(), (std::vector<u32>{pan(3, 63), code(9, 5, 1)}));
    for (s32 n : {64, 70, 255}) {
        voice_req(&w, n);
        pl04_voice_req(&w, &owner, n);
        pl19_voice_req(&w, n);
        // Only the low half is compared, so a pan for any port passes and a sound code, ending in
        // 0xA9 or 0xAA, fails.
        for (u32 word : take()) EXPECT_EQ(word & 0xFFFF, 0x2ABFu) << "only pans for " << n;
    }
    Sys->voice_alt = 0;
    voice_req(&w, 70); // without the replacement the number goes out as it stands
    EXPECT_EQ(take(), (std::vector<u32>{pan(3, 63), code(70, 5, 1)}));
}

// A heavy character and armour each make one look-up, the second starting from the first's result:
// 1 becomes 18 for character 0x10, and armour then turns 18 into 61. A result of 0 means there is
// no heavier sound.
TEST_F(SoundReq, HeavyVariantsByCharacterAndArmour)
{
    struct Case {
        u8 kind;
        u8 armor;
        s32 n, heavy;
    } cases[] = {
        {0x10, 0x80, 1, 61}, // 18, then 61
        {0x10, 0x00, 1, 18}, // a heavy character
        {0x2E, 0x00, 0, 17}, // the second character mask
        {0x2E, 0x80, 0, 60}, //
        {0x05, 0x80, 1, 18}, // armour alone
        {0x05, 0x00, 1, 1},  // neither
        {0x14, 0x80, 1, 0},  // never for 0x14
        {0x10, 0x80, 5, 0},  // never for 4-6 and 14-16
        {0x10, 0x00, 15, 0}, //
        {0x10, 0x00, 20, 124},
        {0x10, 0x80, 20, 124}, // 124 has no entry of its own: no heavier sound
        {0x10, 0x80, 21, 0},   // past the table
        {0x10, 0x80, -1, 0},
    };
    for (const Case& c : cases) {
        PlayerWork& p = pl_work[0];
        p.kind = c.kind;
        // The character masks are two 32-bit words, so 0x2E (46) is bit 14 of the second. The
        // conditions also keep the shift below 32, beyond which it is undefined.
        p.char_bit = c.kind < 32 ? 1u << c.kind : 0;
        p.char_bit2 = c.kind >= 32 ? 1u << (c.kind - 32) : 0;
        p.armor = c.armor;
        EXPECT_EQ(heavy_se(&p, c.n), c.heavy) << int(c.kind) << " " << c.n;
        // A negative number is only looked up, never sent.
        if (c.n < 0) continue;
        hit_se_req(&p, c.n);
        const std::vector<u32> got = take();
        ASSERT_EQ(got.size(), 2u);
        // got[0] is the pan and got[1] the code. Where there is no heavier variant the number
        // asked for is what goes out, as 5 does for character 0x10.
        EXPECT_EQ(got[1] >> 16, static_cast<u32>(c.heavy ? c.heavy : c.n) & 0xFF) << c.n;
    }
}

// Byte 13 of the attack record picks a hit sound, which then goes through the heavy look-up. For
// this heavy character byte 1 gives sound 0 and so 17, while byte 14 gives 5, which has no heavier
// form. 0, and values past the table's last entry, 28, are silent.
TEST_F(SoundReq, DamageSoundFromTheAttackRecord)
{
    static u8 rec[28];
    PlayerWork& p = pl_work[1];
    p.side = 0;
    p.kind = 0x10;
    p.pl_slot = 0;
    p.char_bit = 1u << 0x10;
    p.pos[1] = 95.0f; // screen x 320
    p.atck_rec = rec;
    struct Case {
        u8 byte13;
        s32 se; // -1 none
    } cases[] = {{1, 17}, {2, 18}, {14, 5}, {0, -1}, {28, 16}, {29, -1}, {200, -1}};
    for (const Case& c : cases) {
        rec[13] = c.byte13;
        dm_se_req(&p);
        const std::vector<u32> got = take();
        if (c.se < 0) {
            EXPECT_TRUE(got.empty()) << int(c.byte13);
            continue;
        }
        // After the hit sound come two voices, 42 and 43, from the character's own bank on port 2,
        // each with its own pan.
        EXPECT_EQ(got, (std::vector<u32>{pan(1, 0), code(c.se, 0x3C), pan(2, 0), code(42, 0x10),
                                         pan(2, 0), code(43, 0x10)}))
            << int(c.byte13);
    }
    // Without an attack record nothing may be queued; this also stops the global player work from
    // pointing at rec after the test.
    p.atck_rec = nullptr;
    dm_se_req(&p);
    EXPECT_TRUE(take().empty());
}

TEST_F(SoundReq, EveryEntryOfTheSoundTables)
{
    // The heavier variant of each sound number a first look-up can reach (4-6 and 14-16 have
    // none), for a heavy character and for armour alone.
    const s32 heavy_tbl[21] = {17, 18, 19, 19, 17, 18, 19, 19, 19, 19, 19,
                               19, 19, 19, 17, 18, 19, 60, 61, 62, 124};
    PlayerWork& p = pl_work[0];
    for (s32 n = 0; n < 21; n++) {
        // The entries skipped here hold numbers in the table above, but heavy_se answers 0 for
        // them, as the test of the variants shows.
        if ((n >= 4 && n <= 6) || (n >= 14 && n <= 16)) continue;
        // Heavy without armour, then armour without a heavy character: each makes a single
        // look-up, so both must give the same entry. Having both would make two.
        p.kind = 0x10;
        p.char_bit = 1u << 0x10;
        p.armor = 0;
        EXPECT_EQ(heavy_se(&p, n), heavy_tbl[n]) << n;
        p.kind = 0x05;
        p.char_bit = 1u << 0x05;
        p.armor = 0x80;
        EXPECT_EQ(heavy_se(&p, n), heavy_tbl[n]) << n;
    }
    // Starts the next part with an empty ring, since its first row, byte 0, must queue nothing.
    take();

    // The hit sound of each attack record's byte 13 (255 none), on a fighter with no heavier
    // variants.
    const s32 hit_tbl[29] = {255, 0, 1, 2, 3,  0, 1, 2, 3,  0,  1,  2,  3,  4, 5,
                             6,   6, 8, 8, 13, 0, 7, 9, 10, 11, 12, 14, 15, 16};
    static u8 rec[28];
    p.kind = 0x05;
    p.char_bit = 1u << 0x05;
    p.armor = 0;
    p.atck_rec = rec;
    for (int b = 0; b < 29; b++) {
        rec[13] = static_cast<u8>(b);
        dm_se_req(&p);
        const std::vector<u32> got = take();
        if (hit_tbl[b] == 255) {
            EXPECT_TRUE(got.empty()) << b;
            continue;
        }
        // The voices that follow are not this table's concern, so only the first pan and code are
        // required.
        ASSERT_GE(got.size(), 2u) << b;
        EXPECT_EQ(got[1], code(static_cast<u32>(hit_tbl[b]), 0x3C)) << b;
    }
    p.atck_rec = nullptr;

    // The super move's sound by level.
    const s32 super_tbl[3] = {60, 61, 62};
    for (s32 level = 0; level < 3; level++) {
        hyper_se_req(&p, level);
        const std::vector<u32> got = take();
        ASSERT_GE(got.size(), 2u) << level;
        EXPECT_EQ(got[1], code(static_cast<u32>(super_tbl[level]), 0x3C)) << level;
    }
}

// Armour or a weight of 5 or more picks the heavier thud, one number above the light one: 49 for
// 48, 45 for 44, 53 for 52. The fall also depends on the character, and some have voices in place
// of the thud, or nothing.
TEST_F(SoundReq, ThudsByWeightAndArmour)
{
    struct Case {
        u8 kind, armor, weight;
        std::vector<u32> down, land, fall; // sound numbers; voices of the bank are + 0x100
    } cases[] = {
        {0x05, 0x00, 4, {48}, {44}, {52, 0x100 + 43}},
        {0x05, 0x00, 5, {49}, {45}, {53, 0x100 + 43}},
        {0x05, 0x80, 0, {49}, {45}, {53, 0x100 + 43}},
        {0x2A, 0x00, 0, {48}, {44}, {}},
        {0x10, 0x00, 0, {48}, {44}, {0x100 + 32, 0x100 + 43}},
        {0x34, 0x00, 0, {48}, {44}, {0x100 + 31}},
    };
    // The sound numbers of the codes, the voices' marked by their bank not being 0x3C.
    auto numbers = [&] {
        // Drops the pans and adds 0x100 to numbers from any bank but 0x3C, so that voice 43 reads
        // as 299 and cannot be taken for effect 43. Each call empties the ring.
        std::vector<u32> n;
        for (u32 w : take())
            if ((w & 0xFFFF) != 0x2ABF)
                n.push_back((w >> 16) + (((w >> 8) & 0xFF) != 0x3C) * 0x100);
        return n;
    };
    PlayerWork& p = pl_work[0];
    for (const Case& c : cases) {
        p.kind = c.kind;
        p.armor = c.armor;
        p.weight = c.weight;
        down_se_req(&p);
        EXPECT_EQ(numbers(), c.down) << int(c.kind);
        land_se_req(&p);
        EXPECT_EQ(numbers(), c.land) << int(c.kind);
        fall_se_req(&p);
        EXPECT_EQ(numbers(), c.fall) << int(c.kind);
    }
    PlayerWork& v = pl_work[1];
    v.kind = 0x07;
    v.weight = 6;
    p.kind = 0x05;
    p.catch_partner = nullptr;
    catch_se_req(&p);
    EXPECT_TRUE(take().empty()) << "no partner";
    // The thrower still has weight 0 from the last row, which would give 48; 49 can only come from
    // the partner's weight of 6.
    p.catch_partner = &v;
    catch_se_req(&p);
    EXPECT_EQ(numbers(), (std::vector<u32>{49})) << "the partner's weight";
    nage_se_req(&p);
    EXPECT_EQ(numbers(), (std::vector<u32>{35, 0x100 + 42, 0x100 + 43, 58, 59}));
    sjump_se_req(&p);
    EXPECT_EQ(numbers(), (std::vector<u32>{50, 0x100 + 43}));
    v.vital = 0;
    dm_voice_req(&v);
    EXPECT_TRUE(take().empty()) << "no pain voice without vitality";
}

TEST_F(SoundReq, SilentAttractDropsRequests)
{
    Work w = obj();
    // One call of each checked request, 13 words when all go out: two each for pl_se_req,
    // com_se_req, voice_req, song_req and ex_se_req, one each for the other three.
    auto requests = [&] {
        pl_se_req(&w, 1);
        com_se_req(1);
        voice_req(&w, 1);
        pl18_se_req(1);
        na_req(1);
        song_req(1);
        ex_se_req(1);
        sound_req(0x80);
    };
    Sys->phase = 64;
    Sys->demo_sound = 0;
    requests();
    EXPECT_TRUE(take().empty());
    na_first_req(); // sent without the check, as the controls are
    sound_req_direct(0x80);
    se_all_off();
    EXPECT_EQ(take(), (std::vector<u32>{code(0, 0x3D), 0x80, 0x000300A0}));
    // 2 is the quiet attract: it lowers the volume but drops no request, so the full 13 words are
    // expected.
    Sys->demo_sound = 2;
    requests();
    EXPECT_EQ(take().size(), 13u);
    Sys->phase = 96;
    Sys->demo_sound = 0;
    requests();
    EXPECT_EQ(take().size(), 13u) << "only the attract is silent";
}

// A larger number makes a slower fade: 60 takes 16 off each frame and 255 adds 3. The level stops
// at 0 and 127, so 15 goes to 0 and not to -1.
TEST_F(SoundReq, StreamFadeStepsTheAdxLevel)
{
    ADXT_Init();
    static u8 work[64];
    // The game keeps the player as a 32-bit value; adx_handle() has to turn it back into a usable
    // pointer.
    adxt = static_cast<s32>(Cptr<AdxPlayer>::narrow(ADXT_Create(2, work, sizeof work)));
    ASSERT_NE(adx_handle(), nullptr);
    struct Case {
        void (*set)(s32);
        s32 n;
        f32 from;
        std::vector<s32> vols; // the stream volume after each frame
    } cases[] = {
        {s3l_fade_out_set, 60, 127, {111, 95, 79, 63, 47, 31, 15, 0, 0}},
        {s3l_fade_out_set, 1, 127, {0}},
        {s3l_fade_in_set, 255, 0, {3, 6, 9}},
        {s3l_fade_in_set, 4, 0, {127, 127}},
        {s3l_fade_in_set, 0, 50, {50}}, // no step
    };
    for (const Case& c : cases) {
        // Full total volume, so that the player's level below depends on the stream volume alone.
        total_vol_set(127);
        snd_w.stream_vol = c.from;
        c.set(c.n);
        for (size_t f = 0; f < c.vols.size(); f++) {
            sound_vsync();
            EXPECT_EQ(snd_w.stream_vol, static_cast<f32>(c.vols[f])) << c.n << " frame " << f;
            // The player counts in tenths of a decibel: 127 gives -70, 111 gives -16 * 7 - 70 =
            // -182, and 0 gives -959.
            EXPECT_EQ(ADXT_GetOutVol(adx_handle()), (c.vols[f] - 127) * 7 - 70);
        }
    }
    // A stage stream plays 2 dB lower; starting it uses up the queued number.
    total_vol_set(127);
    // The last row left the stream volume at 50; this brings it to 127 in one frame, so the -90
    // below is the full level of -70 less 20 for a stage stream.
    s3l_fade_in_set(1);
    stream_req(0);
    EXPECT_EQ(snd_w.stream_no, 124);
    sound_vsync();
    EXPECT_EQ(ADXT_GetOutVol(adx_handle()), -90);
    // Cleared first, so that the 1 checked below must come from stream_start().
    stream_start_flag = 0;
    stream_start();
    EXPECT_EQ(stream_start_flag, 1);
    EXPECT_EQ(ADXT_GetOutVol(adx_handle()), -90);
    EXPECT_EQ(snd_w.stream_no, -1);
    stream_req(29);
    EXPECT_EQ(snd_w.stream_no, 710);
    Sys->no_song = 1;
    stream_start();
    EXPECT_EQ(snd_w.stream_no, 710) << "refused with no songs";
}

// Needs no sound driver: the requests are judged by the record kept for each side. Both sides'
// option bits are on and side 0 is the local one unless a test changes them.
struct Vibration : ::testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(pl_work, 0, sizeof pl_work);
        pause_work = PauseWork{};
        option_w.vibration = 3;
        net_side = 0;
        vib_init();
    }
};

// A timer of -1 is a request accepted but not yet started, and 0 means none. Training also needs
// the side's bit in pause_work.sides, and a network game takes only the side in net_side.
TEST_F(Vibration, LowerNumbersWin)
{
    struct Case {
        u8 mode;        // game mode
        u8 option;      // vibration option bits
        u8 pause_sides; // training: the sides whose pads vibrate
        s32 side, first, second;
        s32 num, timer; // side's record after both
    } cases[] = {
        {0, 3, 0, 0, 2, 6, 2, -1},                           // 6 after 2 is ignored
        {0, 3, 0, 0, 6, 2, 2, -1},                           // 2 after 6 replaces it
        {0, 3, 0, 1, 4, 4, 4, -1}, {0, 1, 0, 1, 4, 4, 0, 0}, // side 1's option off
        {2, 3, 2, 1, 4, 4, 4, -1},                           // training: side 1 on in the menu
        {2, 3, 1, 1, 4, 4, 0, 0},  {5, 3, 0, 1, 4, 4, 0, 0}, // network: not the local side
    };
    for (const Case& c : cases) {
        // Gives each row empty records; a request left by the row before would otherwise take part
        // in the contest.
        SetUp();
        Sys->game_mode = c.mode;
        option_w.vibration = c.option;
        pause_work.sides = c.pause_sides;
        vib_req(c.side, c.first);
        vib_req(c.side, c.second);
        EXPECT_EQ(vib_w[c.side].num, c.num) << c.first << " " << c.second;
        EXPECT_EQ(vib_w[c.side].timer, c.timer) << c.first << " " << c.second;
    }
}

TEST_F(Vibration, RunsItsFramesThenTakesAnyRequest)
{
    Sys->task = 2;
    vib_req(0, 2); // guard: 8 frames
    // The first vib_move() only loads the 8 frames in place of -1. Seven more leave 1 and the next
    // leaves 0.
    vib_move();
    EXPECT_EQ(vib_w[0].timer, 8);
    EXPECT_EQ(vib_ok[0], 1);
    EXPECT_EQ(vib_unit[0] & vib_unit[3], 1) << "no unit draws any power here";
    EXPECT_EQ(vib_num, 0);
    for (int f = 0; f < 7; f++) vib_move();
    EXPECT_EQ(vib_w[0].timer, 1);
    // 6 ranks below the running 2 and is ignored even on the last frame; the same request is taken
    // as soon as the timer is 0.
    vib_req(0, 6);
    EXPECT_EQ(vib_w[0].timer, 1) << "still running";
    vib_move();
    EXPECT_EQ(vib_w[0].timer, 0);
    vib_req(0, 6);
    EXPECT_EQ(vib_w[0].timer, -1);
    // Stops a request that has not started yet as well: the timer goes from -1 to 0 and the number
    // is cleared.
    vib_stop();
    EXPECT_EQ(vib_w[0].timer, 0);
    EXPECT_EQ(vib_w[0].num, 0);
}

TEST_F(Vibration, EachRequestRunsItsOwnFrames)
{
    const s32 frames[VIB_REQS] = {0, 4, 8, 8, 8, 30, 80, 80, 30};
    Sys->task = 2;
    for (s32 n = 0; n < VIB_REQS; n++) {
        vib_init();
        vib_req(1, n);
        int ran = 0;
        // This move loads the frames and is not counted, so ran equals the loaded length, and
        // stays 0 for request 0. The limit of 1000 ends the loop if the timer never falls.
        vib_move();
        while (vib_w[1].timer > 0 && ran < 1000) {
            vib_move();
            ran++;
        }
        EXPECT_EQ(ran, frames[n]) << n;
    }
}

// The puffs over a character call the announcer once, as the first of the three appears:
// kind 0-5 say 29, 28, 27, 30, 26, 29; the second and third puffs are silent.
TEST_F(SoundReq, APuffsAnnouncerSpeaksOnceAsTheFirstPuffAppears)
{
    const s32 voice[6] = {29, 28, 27, 30, 26, 29};
    for (s32 kind = 0; kind < 6; kind++) {
        // Each kind starts from empty work lists, so puffs of the kind before cannot speak again.
        work_init();
        Work* owner = work_get(nullptr, 3, 1);
        ASSERT_NE(owner, nullptr);
        owner->be_flag = 1;
        owner->box_top = 40;
        testing::internal::CaptureStderr(); // no effect model file is loaded here
        ASSERT_NE(puff_set(owner, kind), nullptr);
        // Throws away anything queued while the puffs were made, so the voice has to come from the
        // frames run below.
        take();
        std::vector<u32> said;
        for (int f = 0; f < 80; f++) {
            work_list_move(7);
            for (u32 w : take()) said.push_back(w);
        }
        testing::internal::GetCapturedStderr();
        // Exactly one word in the 80 frames, the announcer's code with no pan; a second or third
        // puff that spoke would lengthen the list.
        EXPECT_EQ(said, std::vector<u32>{code(voice[kind], 0x3D)}) << "kind " << kind;
    }
}
} // namespace
} // namespace home
