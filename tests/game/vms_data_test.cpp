// The files the game keeps on a memory card, byte by byte: the system file against one
// assembled here from the stored format's offsets, its card file image checked with Python's
// CRC, its sums, what a load refuses before its CRC, a round trip through the records, the
// creation date; the executable's data block and the download file's items; the network
// file's key list.
#include "game/attract.h"
#include "game/flow.h"
#include "game/ranking.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vms_data.h"
#include "tests/fixtures/vms_card.h"
#include "tests/support/test_util.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace home {
namespace {
struct SaveFiles : ::testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(&sys_work, 0, sizeof sys_work);
        memset(&vms_work, 0, sizeof vms_work);
        memset(&vms_sys_buf, 0, sizeof vms_sys_buf);
        memset(vms_buf_b, 0, sizeof vms_buf_b);
        vms_lib = &vms_lib_console;
        secret_work_init();
        memset(&play_cnt, 0, sizeof play_cnt);
        sys_set_init(0xFF);
        rank_data_init();
    }
};

// Every record a distinct byte in every field.
void records_fill()
{
    CsSecretWork& cs = cs_secret_work;
    cs = {0x21,   0x22, 0x2324, 0x2526, 0x2728, 0x292A, 0x2B2C, 0x2D2E,
          0x2F30, 0x31, 0x32,   0x33,   0x34,   0x35,   0x36};
    const u32 unlock[4] = {0x41424344, 0x45464748, 0x494A4B4C, 0x4D4E4F50};
    memcpy(Sys->unlock, unlock, sizeof unlock);
    vms_work.extras = 0x51;
    Sys->arcade_clear = 0x52;
    RankEntry* tables[3] = {rank_score, rank_win, rank_sa};
    for (int t = 0; t < 3; t++)
        for (int i = 0; i < RANK_ENTRY_MAX; i++) {
            u8* e = reinterpret_cast<u8*>(&tables[t][i]);
            for (int j = 0; j < 24; j++) e[j] = static_cast<u8>(t * 97 + i * 11 + j + 1);
        }
    u8* p = reinterpret_cast<u8*>(&play_cnt);
    for (size_t j = 0; j < sizeof play_cnt; j++) p[j] = static_cast<u8>(j * 7 + 5);
    u8* o = reinterpret_cast<u8*>(&option_w);
    for (size_t j = 0; j < sizeof option_w; j++) o[j] = static_cast<u8>(0x80 + j);
}

// The system file as the stored format places each field, from the records.
std::vector<u8> expected_body(const SyRtcDate& made)
{
    std::vector<u8> b(0x728, 0);
    memcpy(b.data(), &made, 10);
    const CsSecretWork& cs = cs_secret_work;
    b[0x00C] = cs.level;
    b[0x00D] = cs.progress;
    put16(&b, 0x00E, cs.play_point);
    put16(&b, 0x010, cs.cnt_a);
    put16(&b, 0x012, cs.vs_point);
    for (int i = 0; i < 4; i++) put32(&b, 0x014 + 4 * i, Sys->unlock[i]);
    b[0x024] = vms_work.extras;
    b[0x025] = cs.hour;
    b[0x026] = cs.minute;
    b[0x027] = cs.second;
    put16(&b, 0x028, cs.net_cnt1);
    put16(&b, 0x02A, cs.net_cnt2);
    b[0x02C] = cs.page;
    b[0x02D] = cs.net_play;
    put16(&b, 0x02E, cs.link_cnt);
    put16(&b, 0x030, cs.cnt_b);
    b[0x032] = Sys->arcade_clear;
    // a ranking entry: byte 0 place, 1 characters, 4 assists, 7 ending, 8 wins, 9 time,
    // 12 name, 16 score; saved name, characters, assists, wins, ending, score, time
    auto rank = [&](size_t at, const RankEntry& e) {
        const u8* s = reinterpret_cast<const u8*>(&e);
        memcpy(&b[at], s + 12, 4);
        memcpy(&b[at + 4], s + 1, 3);
        memcpy(&b[at + 7], s + 4, 3);
        b[at + 10] = s[8];
        b[at + 11] = s[7];
        memcpy(&b[at + 12], s + 16, 8);
        memcpy(&b[at + 20], s + 9, 3);
    };
    for (int i = 0; i < 20; i++) {
        rank(0x034 + 24 * i, rank_score[i]);
        const u8* w = reinterpret_cast<const u8*>(&rank_win[i]);
        memcpy(&b[0x214 + 8 * i], w + 12, 4);
        memcpy(&b[0x214 + 8 * i + 4], w + 1, 3);
        b[0x214 + 8 * i + 7] = w[8];
        rank(0x2B4 + 24 * i, rank_sa[i]);
    }
    for (int m = 0; m < 5; m++) put16(&b, 0x494 + 2 * m, play_cnt.mode[m]);
    const size_t tables[5] = {0x49E, 0x514, 0x58A, 0x600, 0x676};
    for (int m = 0; m < 5; m++)
        for (int c = 0; c < 59; c++) put16(&b, tables[m] + 2 * c, play_cnt.chr[m][c]);
    put16(&b, 0x6EC, cs.link_cnt);
    const u8* o = reinterpret_cast<const u8*>(&option_w);
    memcpy(&b[0x6F0], o, 4);
    memcpy(&b[0x6F5], o + 5, 5);
    memcpy(&b[0x6FA], o + 10, 2);
    memcpy(&b[0x6FC], o + 12, 4);
    memcpy(&b[0x700], o + 16, 8);
    memcpy(&b[0x708], o + 28, 4);
    memcpy(&b[0x70C], o + 32, 24);
    vms_sys_sums(&b);
    return b;
}

std::vector<u8> body_now()
{
    const u8* p = reinterpret_cast<const u8*>(&vms_sys_buf);
    return std::vector<u8>(p, p + sizeof vms_sys_buf);
}

TEST_F(SaveFiles, TheSystemFileHoldsEveryFieldAtItsOffset)
{
    const SyRtcDate made = {2001, 3, 4, 5, 6, 7, 0, 0, 0};
    for (bool defaults : {true, false}) {
        SCOPED_TRACE(defaults ? "the records at their defaults" : "every field its own byte");
        SetUp();
        if (!defaults) records_fill();
        vms_sys_buf.made = made; // the date of an earlier save
        vms_data_make(VMS_SYSTEM);
        const std::vector<u8> want = expected_body(made), got = body_now();
        for (size_t i = 0; i < want.size(); i++)
            EXPECT_EQ(got[i], want[i]) << "offset 0x" << std::hex << i;
    }
}

// The card file image of the system file: its header as the console's card screen reads it,
// the CRC as Python computes it (CRC-16/XMODEM), the body after one icon.
TEST_F(SaveFiles, TheSystemFilesImageHasItsHeaderAndCrc)
{
    records_fill();
    EXPECT_EQ(vms_file_make(VMS_SYSTEM), 5);
    const std::vector<u8> img(vms_buf_a, vms_buf_a + 5 * 512);
    EXPECT_EQ(std::string(img.begin(), img.begin() + 16), "ZVB.X2_SYSTEM   ");
    EXPECT_EQ(std::string(img.begin() + 16, img.begin() + 48), "ZORVAN VS.BRENIX 2_SYSTEM FILE  ");
    EXPECT_EQ(std::vector<u8>(img.begin() + 0x30, img.begin() + 0x40), std::vector<u8>(16, 0));
    EXPECT_EQ(img[0x40] | img[0x41] << 8, 1) << "one icon";
    EXPECT_EQ(img[0x42] | img[0x43] << 8, 5) << "its speed";
    EXPECT_EQ(img[0x44] | img[0x45] << 8, 0) << "no eyecatch";
    EXPECT_EQ(img[0x48] | img[0x49] << 8 | img[0x4A] << 16 | img[0x4B] << 24, 0x728);
    EXPECT_EQ(std::vector<u8>(img.begin() + 0x4C, img.begin() + 0x60), std::vector<u8>(20, 0));
    EXPECT_EQ(memcmp(&img[0x280], &vms_sys_buf, 0x728), 0);
    EXPECT_EQ(std::vector<u8>(img.begin() + 0x280 + 0x728, img.end()),
              std::vector<u8>(5 * 512 - 0x280 - 0x728, 0));
    TempDir dir;
    std::vector<u8> zeroed = img;
    zeroed[0x46] = zeroed[0x47] = 0;
    write_file(dir.file("img"), std::string(zeroed.begin(), zeroed.begin() + 0x280 + 0x728));
    EXPECT_EQ(python("import binascii; print(binascii.crc_hqx(open('" + dir.file("img") +
                     "', 'rb').read(), 0))"),
              std::to_string(img[0x46] | img[0x47] << 8) + "\n");
}

TEST_F(SaveFiles, SumsWrapAround)
{
    memset(&vms_sys_buf, 0xFF, sizeof vms_sys_buf);
    EXPECT_EQ(vms_sum_a16(&vms_sys_buf), 0xFC6E);
    EXPECT_EQ(vms_sum_a8(&vms_sys_buf), 0x1CDC) << "0x71CDC kept to 16 bits";
}

// A load checks the body's size before anything else, then the header and the CRC; what it
// refuses is not copied anywhere.
TEST_F(SaveFiles, AnImageIsCheckedBeforeItsBodyIsTaken)
{
    const std::vector<u8> body = vms_sys_body(0);
    std::vector<u8> icons4 = vms_sys_image(body);
    icons4[0x40] = 4;
    const struct {
        const char* what;
        std::vector<u8> image;
        s32 want;
    } cases[] = {
        {"size 0x729", vms_sys_image(body, 0x729), VMS_ERR_LENGTH},
        {"size 0x729 and a bad CRC", vms_sys_image(body, 0x729, 1), VMS_ERR_LENGTH},
        {"a bad CRC", vms_sys_image(body, 0xFFFFFFFF, 0x8000), BU_BAD_CRC},
        {"four icons", icons4, BU_BAD_IMAGE},
        {"a good one", vms_sys_image(body), BU_OK},
    };
    for (const auto& c : cases) {
        memset(&vms_sys_buf, 0x5A, sizeof vms_sys_buf);
        memcpy(vms_buf_a, c.image.data(), c.image.size());
        EXPECT_EQ(vms_file_unpack(VMS_SYSTEM), c.want) << c.what;
        EXPECT_EQ(vms_sys_buf.level, 0x5A) << c.what << ": the system file is not touched yet";
        if (c.want == BU_OK) {
            EXPECT_EQ(vms_sys_sum_ck(), 1);
            vms_sys_take();
            EXPECT_EQ(memcmp(&vms_sys_buf, body.data(), body.size()), 0);
        }
    }
}

TEST_F(SaveFiles, ARoundTripGivesTheSameRecords)
{
    CsSecretWork& cs = cs_secret_work;
    cs = {40, 55, 1234, 9999, 321, 77, 12, 9000, 5, 42, 3, 98, 7, 59, 0};
    const u32 unlock[4] = {0x00FFFF77, 0x02000004, 0x00000100, 0x1};
    memcpy(Sys->unlock, unlock, sizeof unlock);
    vms_work.extras = 6;
    Sys->arcade_clear = 1;
    option_w.difficulty = 5;
    option_w.round_time = 3;
    option_w.scr_ofs_x = -4.5f;
    option_w.button[1][2] = 11;
    option_w.com_window[1] = 1;
    for (int i = 0; i < 20; i++) {
        rank_score[i].wins = static_cast<u8>(i);
        rank_sa[i].chr[1] = static_cast<u8>(0x20 + i);
        rank_win[i].name[2] = static_cast<u8>(i + 1);
    }
    play_cnt.mode[PLAY_TRAINING] = 17;
    play_cnt.chr[PLAY_NETWORK][0x3A] = 9999;
    const CsSecretWork cs_was = cs;
    const OptionWork opt_was = option_w;
    const PlayCounters cnt_was = play_cnt;
    std::vector<RankEntry> ranks_was(rank_score, rank_score + 21);
    ranks_was.insert(ranks_was.end(), rank_win, rank_win + 21);
    ranks_was.insert(ranks_was.end(), rank_sa, rank_sa + 21);
    vms_data_make(VMS_SYSTEM);
    ASSERT_EQ(vms_file_make(VMS_SYSTEM), 5);
    // everything else than the file
    secret_work_init();
    sys_set_init(0xFF);
    rank_data_init();
    memset(&play_cnt, 0, sizeof play_cnt);
    vms_work = {};
    memset(Sys->unlock, 0, sizeof Sys->unlock);
    Sys->arcade_clear = 0;
    ASSERT_EQ(vms_file_unpack(VMS_SYSTEM), BU_OK);
    ASSERT_EQ(vms_sys_sum_ck(), 1);
    vms_sys_take();
    EXPECT_EQ(memcmp(&cs, &cs_was, sizeof cs - 1), 0) << "all but the display byte";
    // the options but the sound mode and the picture size, which the file does not keep
    const u8* o = reinterpret_cast<const u8*>(&option_w);
    const u8* w = reinterpret_cast<const u8*>(&opt_was);
    for (size_t i = 0; i < sizeof option_w; i++)
        if (i != 4 && (i < 0x18 || i >= 0x1C)) {
            EXPECT_EQ(o[i], w[i]) << "option byte " << i;
        }
    EXPECT_EQ(memcmp(&play_cnt, &cnt_was, sizeof play_cnt), 0);
    for (int t = 0; t < 3; t++)
        for (int i = 0; i < 20; i++) {
            const RankEntry* tbl = t == 0 ? rank_score : t == 1 ? rank_win : rank_sa;
            const RankEntry& w = ranks_was[21 * t + i];
            EXPECT_EQ(memcmp(tbl[i].name, w.name, 4), 0) << t << " " << i;
            EXPECT_EQ(memcmp(tbl[i].chr, w.chr, 3), 0) << t << " " << i;
            EXPECT_EQ(tbl[i].wins, w.wins) << t << " " << i;
            if (t != 1) {
                EXPECT_EQ(memcmp(&tbl[i], &w, sizeof w), 0) << t << " " << i;
            }
        }
    EXPECT_EQ(memcmp(vms_work.unlock, unlock, sizeof unlock), 0) << "into the card state";
    EXPECT_EQ(vms_work.extras, 6);
    EXPECT_EQ(Sys->arcade_clear, 1);
    EXPECT_EQ(vms_work.sys_applied, 1);
    EXPECT_EQ(conf_difficulty, 5);
    EXPECT_EQ(conf_round_time, 3);
}

TEST_F(SaveFiles, TheCreationDateIsTheFirstSaves)
{
    vms_data_make(VMS_SYSTEM);
    const SyRtcDate first = vms_sys_buf.made;
    EXPECT_GT(first.year, 2000);
    EXPECT_GE(first.month, 1);
    EXPECT_LE(first.month, 12);
    vms_sys_buf.made.minute = static_cast<u8>((first.minute + 1) % 60); // an earlier second
    const SyRtcDate earlier = vms_sys_buf.made;
    vms_data_make(VMS_SYSTEM);
    EXPECT_EQ(memcmp(&vms_sys_buf.made, &earlier, sizeof earlier), 0) << "a second save";
    // a loaded file's date stays
    std::vector<u8> body = vms_sys_body(0);
    put16(&body, 0, 1999);
    vms_sys_sums(&body);
    const std::vector<u8> img = vms_sys_image(body);
    memcpy(vms_buf_a, img.data(), img.size());
    ASSERT_EQ(vms_file_unpack(VMS_SYSTEM), BU_OK);
    vms_sys_take();
    vms_data_make(VMS_SYSTEM);
    EXPECT_EQ(vms_sys_buf.made.year, 1999);
}

const VmsExecData& block0()
{
    return *reinterpret_cast<const VmsExecData*>(vms_buf_b[0]);
}

// Bits 24-26 of unlock words 0 and 2 stand for no item; a set bit marks its item with the
// pair's flag. Counters go as base-100 digit pairs and come back; a pair past 99 comes back
// at most 9999.
TEST_F(SaveFiles, TheExecutableBlockMarksItsItemsAndCarriesTheCounters)
{
    Sys->unlock[0] = 0x07000000;
    Sys->unlock[2] = 0x07000000;
    const u8 sum = vms_exec_data_make(0);
    EXPECT_EQ(memcmp(block0().item, vms_unlock_tbl, VMS_ITEMS), 0) << "no item marked";
    EXPECT_EQ(sum, block0().sum);
    EXPECT_EQ(vms_sum_b(0), block0().sum);
    Sys->unlock[2] = 1u << 23; // item 0 is 0x97: bit 23 of the first word
    Sys->unlock[3] = 1u << 25; // item 7 is 0xB9: bit 25 of the second word
    cs_secret_work.play_point = 9999;
    cs_secret_work.link_cnt = 1234;
    vms_exec_data_make(0);
    EXPECT_EQ(block0().item[0], 0x97 | 0x40);
    EXPECT_EQ(block0().item[7], 0xB9 | 0x40);
    EXPECT_EQ(block0().play_point[0], 99);
    EXPECT_EQ(block0().play_point[1], 99);
    EXPECT_EQ(block0().link_cnt[0], 34);
    EXPECT_EQ(block0().link_cnt[1], 12);
    secret_work_init();
    vms_card_read(0);
    EXPECT_EQ(cs_secret_work.play_point, 9999);
    EXPECT_EQ(cs_secret_work.link_cnt, 1234);
    EXPECT_EQ(vms_work.unlock[2] & (1u << 23), 1u << 23);
    EXPECT_EQ(vms_work.unlock[3] & (1u << 25), 1u << 25);
    EXPECT_EQ(Sys->unlock[3], vms_work.unlock[3]);
    // a card's block with pairs of 255
    VmsExecData& b = *reinterpret_cast<VmsExecData*>(vms_buf_b[0]);
    memset(b.play_point, 255, 8);
    memset(b.net_cnt1, 255, 4);
    b.level = 200;
    b.extras = 9;
    vms_card_read(0);
    EXPECT_EQ(cs_secret_work.play_point, 9999) << "25755 is brought to 9999";
    EXPECT_EQ(cs_secret_work.vs_point, 9999);
    EXPECT_EQ(cs_secret_work.net_cnt1, 9999);
    EXPECT_EQ(cs_secret_work.level, 99);
    EXPECT_EQ(vms_work.extras, 7);
}

// The download file opens more, never less, and only when its items agree with its words
// and its sum is right; otherwise nothing changes.
TEST_F(SaveFiles, ADownloadFileIsTakenOnlyWhenItsItemsAgreeWithItsWords)
{
    auto make = [](u32 a0, u8 extras, bool bad_sum) {
        memset(&vms_dow_buf, 0, sizeof vms_dow_buf);
        vms_dow_buf.item[0] = 0x80 | 3;        // bit 3 of A0
        vms_dow_buf.item[1] = 0x40 | 0x20 | 1; // bit 1 of B1
        vms_dow_buf.word[0] = a0;
        vms_dow_buf.word[3] = 2;
        vms_dow_buf.extras = extras;
        vms_dow_buf.sum = static_cast<u8>(vms_sum_c() + (bad_sum ? 1 : 0));
    };
    const struct {
        const char* what;
        u32 a0;
        u8 extras;
        bool bad_sum;
        s32 want;
        u32 unlock0, unlock3;
        u8 extras_after;
    } cases[] = {
        {"agreeing", 8, 5, false, BU_OK, 0x10 | 8, 2, 5},
        {"an item without its word", 0, 5, false, VMS_ERR_DOWNLOAD, 0x10, 0, 3},
        {"a bad sum", 8, 5, true, VMS_ERR_DOWNLOAD, 0x10, 0, 3},
        {"fewer extras than held", 8, 1, false, BU_OK, 0x10 | 8, 2, 3},
    };
    for (const auto& c : cases) {
        memset(Sys->unlock, 0, sizeof Sys->unlock);
        Sys->unlock[0] = 0x10;
        vms_work.extras = 3;
        make(c.a0, c.extras, c.bad_sum);
        EXPECT_EQ(vms_dow_read(), c.want) << c.what;
        EXPECT_EQ(Sys->unlock[0], c.unlock0) << c.what;
        EXPECT_EQ(Sys->unlock[3], c.unlock3) << c.what;
        EXPECT_EQ(vms_work.extras, c.extras_after) << c.what;
        EXPECT_EQ(vms_work.dow_sum[1], vms_dow_buf.sum) << c.what;
    }
}

// The lobby keeps a key entry's 8-byte head first, the file its 18-byte tail; the file key
// goes to the card state and its copy.
TEST_F(SaveFiles, TheNetworkFileTurnsTheKeyListAndKeepsTheKey)
{
    for (int j = 0; j < 26; j++) net_key_list[3][j] = static_cast<u8>(j + 1);
    memcpy(net_file_key, "KEY12345", 8);
    net_entry_num = 0x01020304;
    vms_data_make(VMS_NETWORK);
    const u8* f = reinterpret_cast<const u8*>(&vms_net_buf);
    EXPECT_EQ(f[0x20C + 26 * 3], 9) << "the tail first";
    EXPECT_EQ(f[0x20C + 26 * 3 + 17], 26);
    EXPECT_EQ(f[0x20C + 26 * 3 + 18], 1) << "then the head";
    EXPECT_EQ(memcmp(f + 0x732, "KEY12345", 8), 0);
    EXPECT_EQ(f[0x208] | f[0x209] << 8 | f[0x20A] << 16 | f[0x20B] << 24, 0x01020304);
    EXPECT_EQ(memcmp(vms_work.net_key, "KEY12345", 8), 0);
    EXPECT_EQ(memcmp(vms_work.net_key_copy, "KEY12345", 8), 0);
    memset(net_key_list, 0, sizeof net_key_list);
    vms_net_data_get();
    for (int j = 0; j < 26; j++) EXPECT_EQ(net_key_list[3][j], j + 1) << j;
}
} // namespace
} // namespace home
