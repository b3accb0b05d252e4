// The arcade build's records in the board's files: the settings read from the user EEPROM
// and the bookkeeping from the user backup, each file missing, short, foreign, out of range
// or damaged; the credit texts; the points and the characters they open.
#include "arcade_rig.h"
#include "game/book.h"
#include "game/cart.h"
#include "game/jamma.h"
#include "game/pad.h"
#include "game/sys_set.h"
#include "platform/env.h"
#include "sound/aica.h"
#include "sound/snd.h"
#include "vazir/nl_am.h"

#include <bit>
#include <cstring>
#include <vector>

using namespace arcade;

namespace {
// The board's system flags as the game reads them (static: the game keeps a 32-bit pointer).
u32 s_flags[4] = {1, 1, 0, 1};

struct ArcadeRecords : ArcadeSuite {
    static void SetUpTestSuite() {}
    void SetUp() override
    {
        ArcadeSuite::SetUp();
        Sys = &sys_work;
        s_flags[0] = 1;
        sys_flag = s_flags;
        credit_conf = nlaGetCreditConf();
    }
    static std::vector<u8> bytes(const SysSetRecord& r)
    {
        const u8* p = reinterpret_cast<const u8*>(&r);
        return {p, p + sizeof r};
    }
    static std::vector<u8> file(const char* name)
    {
        std::string s = read_file(name);
        return {s.begin(), s.end()};
    }
    // The settings read from an EEPROM file of these bytes (none: no file), what the log
    // said about it.
    std::string settings_from(const std::vector<u8>* eeprom)
    {
        if (eeprom) write_file("eeprom.bin", std::string(eeprom->begin(), eeprom->end()));
        testing::internal::CaptureStderr();
        sys_set_load();
        return testing::internal::GetCapturedStderr();
    }
};

SysSetRecord row(u32 region)
{
    return sys_set_tbl[region];
}

u8 conf_of(int offset)
{
    u8* const conf[] = {&conf_country,           &conf_stereo,     &conf_demo_sound_half,
                        &conf_cont_enable,       &conf_voice_type, &conf_difficulty,
                        &conf_damage_level,      &conf_time_speed, &conf_vms_mode,
                        &conf_vm_write,          &conf_speed_fix,  &conf_event_flag,
                        &conf_no_challenge_flag, &conf_open_lv};
    return *conf[offset - 4];
}

int bits(u32 w)
{
    return std::popcount(w);
}
} // namespace

TEST_F(ArcadeRecords, TheDefaultRowsFollowTheRegion)
{
    for (u32 r = 0; r < SYS_SET_ROWS; ++r) {
        const SysSetRecord& s = sys_set_tbl[r];
        EXPECT_EQ(s.magic, SYS_SET_MAGIC);
        EXPECT_EQ(s.country, r);
        EXPECT_EQ(s.difficulty, r == 3 ? 3 : 1) << r;
        const u8 tail[] = {1, 0, 1, 0}; // sound, demo half, continue, voice
        EXPECT_EQ(memcmp(&s.sound_mode, tail, 4), 0) << r;
        EXPECT_EQ(s.damage_level, 1);
        EXPECT_EQ(s.timer_speed, 1);
        EXPECT_EQ(s.vms_mode | s.vm_write | s.game_speed | s.event | s.join_in | s.open_lv, 0);
    }
}

TEST_F(ArcadeRecords, SettingsOutOfRangeOrForeignAreReplacedByTheRegionsDefaults)
{
    struct Case {
        const char* what;
        int offset; // the byte changed from the region's defaults; -1: the file as given
        u8 value;
        bool kept;
        u32 region = 1;
    };
    const Case cases[] = {
        {"the defaults themselves", 4, 1, true},
        {"a setting the operator chose", 9, 7, true},
        {"damage 2 with timer speed 1 (2 | 1 = 3)", 10, 2, true},
        {"damage 3 with timer speed 1 (3 | 1 = 3)", 10, 3, true},
        {"damage 4", 10, 4, false},
        {"timer speed 4", 11, 4, false},
        {"difficulty 8", 9, 8, false},
        {"card mode 3", 12, 3, false},
        {"game speed 3", 14, 3, false},
        {"opening level 5", 17, 5, false},
        {"another region's record", 4, 2, false},
        {"a flag of 2: sound", 5, 2, false},
        {"a flag of 2: demo sound half", 6, 2, false},
        {"a flag of 2: continue", 7, 2, false},
        {"a flag of 2: voice", 8, 2, false},
        {"a flag of 2: card writing", 13, 2, false},
        {"a flag of 2: event", 15, 2, false},
        {"a flag of 2: no challenger", 16, 2, false},
        {"another game's magic", 0, 0x31, false},
        {"region 3's own defaults", 4, 3, true, 3},
        {"region 5's own row (a country past 4)", 4, 5, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s_flags[0] = c.region;
        std::vector<u8> e = bytes(row(c.region));
        e[static_cast<size_t>(c.offset)] = c.value;
        const std::string log = settings_from(&e);
        const std::vector<u8> want = c.kept ? e : bytes(row(c.region));
        for (int o = 4; o < 18; ++o) EXPECT_EQ(conf_of(o), want[static_cast<size_t>(o)]) << o;
        EXPECT_EQ(file("eeprom.bin"), want); // replaced records are written back at once
        EXPECT_EQ(log.empty(), c.kept) << log;
    }
}

TEST_F(ArcadeRecords, MissingShortAndRandomSettingsFilesAreReplacedOrMadeWhole)
{
    const std::vector<u8> dflt = bytes(row(1));
    std::vector<u8> chosen = dflt;
    chosen[9] = 5; // a difficulty the operator chose
    // The magic, the country and six settings: the rest reads as 0, which passes.
    std::vector<u8> shorter(chosen.begin(), chosen.begin() + 12);
    std::vector<u8> shorter_whole = shorter;
    shorter_whole.resize(20, 0);
    std::vector<u8> random(20);
    u32 x = 12345;
    for (u8& b : random) b = static_cast<u8>((x = x * 1103515245u + 12345u) >> 24);
    std::vector<u8> blank(20, 0);
    struct Case {
        const char* what;
        const std::vector<u8>* file;
        const std::vector<u8>* want; // the file afterwards
        u8 difficulty;
        const char* logged;
    };
    std::vector<u8> random_dflt = dflt; // the reserved bytes are kept as read
    random_dflt[18] = random[18], random_dflt[19] = random[19];
    const Case cases[] = {
        {"no file", nullptr, &dflt, 1, "missing or not this game's"},
        {"a blank file", &blank, &dflt, 1, "missing or not this game's"},
        {"a short one", &shorter, &shorter_whole, 5, "are short"},
        {"random bytes", &random, &random_dflt, 1, "missing or not this game's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink("eeprom.bin");
        nla_reset();
        const std::string log = settings_from(c.file);
        EXPECT_EQ(file("eeprom.bin"), *c.want);
        EXPECT_EQ(conf_difficulty, c.difficulty);
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

TEST_F(ArcadeRecords, TheBookkeepingIsCheckedAndKeptOnItsCounters)
{
    BookRecord good{};
    good.magic = BOOK_MAGIC;
    good.coin_total = 7, good.coin_count = 3, good.play_total = 5;
    good.points = 1234, good.unlock_a = 0x100, good.time_count = 99;
    good.reserved[1] = 0xAABBCCDD;
    struct Case {
        const char* what;
        std::vector<u8> file; // empty: no file
        BookRecord want;
        const char* logged; // nullptr: nothing
        bool rewritten = false;
    };
    auto raw = [](const BookRecord& b) {
        const u8* p = reinterpret_cast<const u8*>(&b);
        return std::vector<u8>(p, p + sizeof b);
    };
    BookRecord fresh{};
    fresh.magic = BOOK_MAGIC;
    BookRecord big = good, big_want = good;
    big.points = 0xFFFFFFFFu, big.time_count = 0xFFFFFFFFu;
    big_want.points = POINT_MAX, big_want.time_count = TIME_CNT_MAX;
    BookRecord boss = good, boss_want = good;
    boss.unlock_a = 0x07000100, boss.unlock2_a = 0x07000001;
    boss.unlock_b = 0xF8000001, boss.unlock2_b = 0x80000002;
    boss_want.unlock_a = 0x100, boss_want.unlock2_a = 1, boss_want.unlock_b = 1;
    boss_want.unlock2_b = 2;
    std::vector<u8> shorter = raw(good);
    shorter.resize(0x20); // up to the points: the points and what follows read as 0
    BookRecord short_want{};
    memcpy(&short_want, shorter.data(), shorter.size());
    BookRecord foreign = good;
    foreign.magic = 0x12345678;
    BookRecord foreign_want = fresh; // the reserved words are never the game's to change
    memcpy(foreign_want.reserved, foreign.reserved, sizeof foreign.reserved);
    const Case cases[] = {
        {"no file", {}, fresh, "holds no bookkeeping", true},
        {"a blank file", std::vector<u8>(64, 0), fresh, "holds no bookkeeping", true},
        {"another game's", raw(foreign), foreign_want, "holds no bookkeeping", true},
        {"a good one", raw(good), good, nullptr},
        {"a short one", shorter, short_want, "backup.bin is short"},
        {"points and time past their ends", raw(big), big_want, "points taken as 999999"},
        {"masks with the boss forms and characters past the last", raw(boss), boss_want,
         "holds characters points never open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink("backup.bin");
        if (!c.file.empty()) write_file("backup.bin", std::string(c.file.begin(), c.file.end()));
        nla_reset();
        testing::internal::CaptureStderr();
        backup_init();
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(memcmp(&book, &c.want, sizeof book), 0);
        if (c.logged)
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        else
            EXPECT_EQ(log, "");
        // A replaced record is written back at once; the others stay as they were until
        // the game has something to count.
        EXPECT_EQ(file("backup.bin"), c.rewritten ? raw(c.want) : c.file);
    }
}

TEST_F(ArcadeRecords, TheCreditTexts)
{
    struct Case {
        CreditCount c;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0, 1, 0}, "CREDIT(S) 0"},     {{0, 1, 2, 1}, "CREDIT(S) 1/2"},
        {{2, 1, 2, 2}, "CREDIT(S) 2 1/2"}, {{0, 0, 2, 0}, "CREDIT(S) 0/2"},
        {{3, 0, 1, 2}, "CREDIT(S) 3 "},    {{9, 0, 2, 2}, "CREDIT(S) 9 "},
    };
    for (const Case& k : cases) {
        char out[CREDIT_STR_LEN + 1];
        credit_str_make(out, k.c);
        EXPECT_STREQ(out, k.text);
    }
    // From the board: a coin gives a credit; in free play the text is not rebuilt.
    credit_str_set();
    EXPECT_STREQ(credit_str1, "CREDIT(S) 0");
    host_input()->coin = 1;
    nla_frame_input();
    host_input()->coin = 0;
    credit_str_set();
    EXPECT_STREQ(credit_str1, "CREDIT(S) 1 ");
    host_freeplay = 1;
    credit_conf = nlaGetCreditConf();
    strcpy(credit_str1, "untouched");
    credit_str_set();
    EXPECT_STREQ(credit_str1, "untouched");
    host_freeplay = 0;
}

TEST_F(ArcadeRecords, AStartTakesItsPriceFromTheSideThatStarts)
{
    s32 credits;
    for (int i = 0; i < 3; ++i) {
        host_input()->coin = 1;
        nla_frame_input();
    }
    host_input()->coin = 0;
    credits = nla_credits();
    EXPECT_EQ(credits, 3);
    EXPECT_EQ(credit_enough_ck(1, 0), 2); // player 2 may start, and pays
    EXPECT_EQ(nla_credits(), 2);
    EXPECT_EQ(credit_enough_ck(0, 1), 1); // a continue
    EXPECT_EQ(nla_credits(), 1);
    EXPECT_EQ(credit_enough_ck(0, 0), 1);
    EXPECT_EQ(credit_enough_ck(0, 0), 0); // nothing left to pay with
    EXPECT_EQ(nla_credits(), 0);
    // Free play counts the play instead.
    host_freeplay = 1;
    credit_conf = nlaGetCreditConf();
    const u32 plays = book.play_total;
    EXPECT_EQ(credit_enough_ck(1, 0), 2);
    EXPECT_EQ(book.play_total, plays + 1);
    EXPECT_EQ(book.play_count, plays + 1);
    host_freeplay = 0;
}

TEST_F(ArcadeRecords, PointsOpenTheHiddenCharactersLevelByLevel)
{
    auto fresh = [](u8 region) {
        memset(&book, 0, sizeof book);
        vms_point = {};
        Sys->region = region;
        Sys->unlock[0] = Sys->unlock[1] = Sys->unlock[2] = Sys->unlock[3] = 0;
    };
    auto group_open = [](int g) {
        int n = 0;
        for (u8 c : open_char_tbl[g]) n += (Sys->unlock[c >> 5] >> (c & 31)) & 1;
        return n;
    };
    // Region 0: 100 points open one character of group 0; 200 give one second unlock.
    fresh(0);
    point_add(100);
    EXPECT_EQ(group_open(0), 1);
    EXPECT_EQ(bits(Sys->unlock[0]) + bits(Sys->unlock[1]), 1);
    EXPECT_EQ(book.unlock_a, Sys->unlock[0]);
    EXPECT_EQ(book.unlock_b, Sys->unlock[1]);
    EXPECT_EQ(Sys->unlock[2] | Sys->unlock[3], 0u);
    point_add(100);
    EXPECT_EQ(bits(Sys->unlock[2]) + bits(Sys->unlock[3]), 1);
    EXPECT_EQ(vms_point.point_lv, 2);
    EXPECT_EQ(book.points, 200u);
    EXPECT_EQ(book_save, -1);

    // The opening level 4 grants its level's points at start-up: every hidden character and
    // every second unlock, in region 0 and elsewhere.
    for (u8 region : {0, 1}) {
        SCOPED_TRACE(int(region));
        fresh(region);
        conf_open_lv = 4;
        conf_country = region;
        sys_open_init();
        EXPECT_EQ(vms_point.point, region == 0 ? 66000 : 33600);
        EXPECT_EQ(bits(Sys->unlock[0]) + bits(Sys->unlock[1]), 28);
        EXPECT_EQ(bits(Sys->unlock[2]) + bits(Sys->unlock[3]), 56);
        EXPECT_EQ(Sys->unlock[0] & 0x07000000, 0u); // never the final boss's forms
        EXPECT_EQ(vms_point.point_lv, 84);
        conf_open_lv = 0;
    }

    // Points stop at 999999 and the level at 99.
    fresh(0);
    point_add(2000000);
    EXPECT_EQ(vms_point.point, POINT_MAX);
    EXPECT_EQ(vms_point.point_lv, POINT_LV_MAX);
    point_add(5);
    EXPECT_EQ(vms_point.point, POINT_MAX);
    vms_point.point = 0x7FFFFFFF; // a total past the end, however it came
    vms_point.point_lv = 200;
    point_lv_set();
    EXPECT_EQ(vms_point.point_lv, POINT_LV_MAX);
}

TEST_F(ArcadeRecords, CoinsAndServiceCreditsEarnAPointAFrameOutsideRegionZero)
{
    for (u8 region : {0, 1}) {
        SCOPED_TRACE(int(region));
        nla_reset();
        credit_conf = nlaGetCreditConf();
        unlink("backup.bin");
        backup_init();
        vms_point = {};
        Sys->region = region;
        // Two coins counted in one frame, then one more in the next.
        host_input()->coin = 1;
        nla_frame_input();
        nla_frame_input();
        book_coin_ck();
        nla_frame_input();
        book_coin_ck();
        host_input()->coin = 0;
        book_coin_ck();
        EXPECT_EQ(vms_point.point, region == 0 ? 0 : 2);
        EXPECT_EQ(book.coin_total, 3u);
        EXPECT_EQ(book.coin_count, 3u);
        BookRecord saved;
        const std::string f = read_file("backup.bin");
        ASSERT_EQ(f.size(), sizeof saved);
        memcpy(&saved, f.data(), sizeof saved);
        EXPECT_EQ(saved.coin_total, 3u);
        // Two service credits the board counted since the last frame: one point more
        // outside region 0, both on the service counters.
        service_old -= 2;
        book_coin_ck();
        EXPECT_EQ(vms_point.point, region == 0 ? 0 : 3);
        EXPECT_EQ(book.service_total, 2u);
        EXPECT_EQ(book.service_count, 2u);
        EXPECT_EQ(book.coin_total, 3u);
    }
}

// The coin sound rides on the bookkeeping's write: a coin or a service credit asks for it
// outside free play; a frame with nothing new, or with only the points changed, writes no
// sound request.
TEST_F(ArcadeRecords, ACoinAsksForTheCoinSoundOnlyOutsideFreePlay)
{
    snd_reset();
    aica_reset();
    setenv("ZELT_SOUND", "1", 1);
    const std::string drv = read_file(std::string(DRIVER_DIR) + "/driver.bin");
    ASSERT_FALSE(drv.empty());
    ASSERT_EQ(nlsndInit(drv.data(), 0), 0);
    const u32 coin_sound = 0x3DA9; // sound 0 of the menu bank
    struct Case {
        const char* what;
        bool free_play;
        bool first_na;
        int coins, services, points;
        std::vector<u32> want;
    } cases[] = {
        {"a coin", false, false, 1, 0, 0, {coin_sound}},
        {"a service credit", false, false, 0, 1, 0, {coin_sound}},
        {"a coin, the first since the boot", false, true, 1, 0, 0, {0xA8}},
        {"a coin in free play", true, false, 1, 0, 0, {}},
        {"the points alone", false, false, 0, 0, 1, {}},
        {"nothing new", false, false, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nla_reset();
        credit_conf = nlaGetCreditConf();
        unlink("backup.bin");
        backup_init();
        vms_point = {};
        Sys->region = 0;
        credit_conf[CONF_FREE_PLAY] = c.free_play ? 1 : 0;
        Sys->first_na = c.first_na ? 1 : 0;
        coin_old -= c.coins;
        service_old -= c.services;
        if (c.points) point_add(c.points);
        u32 at = snd_ring_pos();
        book_coin_ck();
        std::vector<u32> got;
        for (const u32 end = snd_ring_pos(); at != end; at = at == 0x4FC ? 0x400 : at + 4) {
            u32 w;
            memcpy(&w, aica_ram + at, 4);
            got.push_back(w);
            memset(aica_ram + at, 0, 4);
        }
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(Sys->first_na, 0);
    }
    snd_reset();
    aica_reset();
    unsetenv("ZELT_SOUND");
}

// The power-on chord: player 1's start and button 1, player 2's start and the board's service
// switch together clear every count, the points, the four unlock masks and the operating
// time; the magic and the reserved words stay.
TEST_F(ArcadeRecords, TheClearChordClearsTheCountsPointsAndUnlocksOnly)
{
    struct Case {
        u16 p1, p2;
        u16 board;
        bool cleared;
    };
    const Case cases[] = {
        {0x8200, 0x8000, 0x20, true},  {0xFFFF, 0xFFFF, 0xFF, true},  {0x8000, 0x8000, 0x20, false},
        {0x0200, 0x8000, 0x20, false}, {0x8200, 0x0200, 0x20, false}, {0x8200, 0x8000, 0x00, false},
        {0x8200, 0x8000, 0x10, false}, {0x8100, 0x8000, 0x20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.p1 << " " << c.p2 << " " << c.board);
        memset(&book, 0x5A, sizeof book);
        book.magic = BOOK_MAGIC;
        book_save = 0;
        sw_work[0].now = c.p1;
        sw_work[1].now = c.p2;
        board_sw.now = c.board;
        book_clear_ck();
        const u8* b = reinterpret_cast<const u8*>(&book);
        EXPECT_EQ(book.magic, BOOK_MAGIC);
        for (size_t i = 4; i < sizeof book; i++) {
            const u8 want = c.cleared && i < 0x34 ? 0 : 0x5A;
            ASSERT_EQ(b[i], want) << "byte " << i;
        }
        EXPECT_EQ(book_save, c.cleared ? 1 : 0);
    }
    sw_work[0] = sw_work[1] = {};
    board_sw = {};
}

// The second unlocks go to the characters open by points or from the start, never to the
// final boss's three forms even when their bits are set.
TEST_F(ArcadeRecords, SecondUnlocksSkipTheBossForms)
{
    Sys->unlock[0] = 0xFFFFFFFF;
    Sys->unlock[1] = 0x07FFFFFF; // every character up to 0x3A
    Sys->unlock[2] = Sys->unlock[3] = 0;
    for (int i = 0; i < 64; i++) char_open_all();
    EXPECT_EQ(Sys->unlock[2], 0xF8FFFFFFu);
    EXPECT_EQ(Sys->unlock[3], 0x07FFFFFFu);
    EXPECT_EQ(book.unlock2_a, 0xF8FFFFFFu);
    EXPECT_EQ(book.unlock2_b, 0x07FFFFFFu);
}
