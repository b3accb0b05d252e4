// The cabinet's memory cards over the eight-drive stand-in: the checks with the card mode off,
// the sockets each mode reads, the points split by the card's shop level against the cabinet's
// point level, the write-back and its failure, a removed card, cards whose block is wrong or
// whose values are out of range, the date and flags of the saves, and the select's reading of an
// entering side's card.
#include "game/book.h"
#include "game/entry.h"
#include "game/sel_card.h"
#include "game/select.h"
#include "game/system.h"
#include "game/vms.h"
#include "game/vms_card.h"
#include "game/vms_data.h"
#include "tests/fixtures/card_fake.h"
#include "vazir/nl_am.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace arcade;

namespace {
// A home card's data block: every item of the table, two of them opened, a shop
// level, progress and counters, its sum right.
std::vector<u8> card_block(u8 level, u8 progress = 0, u16 cnt_a = 0, u16 link = 0)
{
    VmsExecData b{};
    for (int i = 0; i < VMS_ITEMS; ++i) b.item[i] = vms_unlock_tbl[i] & 0x3F;
    b.item[0] |= ITEM_FLAG_A; // 0x17: bit 23 of word 0
    b.item[7] |= ITEM_FLAG_B; // 0x39 with its second-word bit: bit 25 of word 3
    b.level = level;
    b.progress = progress;
    vms_digits_put(b.cnt_a, cnt_a);
    vms_digits_put(b.link_cnt, link);
    std::vector<u8> out(VMS_BLOCK);
    memcpy(out.data(), &b, VMS_BLOCK);
    u8 sum = 0;
    for (size_t i = 0; i < offsetof(VmsExecData, sum); ++i) sum = static_cast<u8>(sum + out[i]);
    out[offsetof(VmsExecData, sum)] = sum;
    return out;
}

const VmsExecData& block_of(const std::vector<u8>& b)
{
    return *reinterpret_cast<const VmsExecData*>(b.data());
}

u8 sum_of(const std::vector<u8>& b)
{
    u8 sum = 0;
    for (size_t i = 0; i < offsetof(VmsExecData, sum); ++i) sum = static_cast<u8>(sum + b[i]);
    return sum;
}

struct CabinetCard : ::testing::Test {
    void SetUp() override
    {
        testing::internal::CaptureStderr();
        Sys = &sys_work;
        sys_work = SysWork{};
        book = BookRecord{};
        vms_card_w = VmsCardWork{};
        card_fake_use();
    }
    void TearDown() override
    {
        vms_exit();
        vms_lib = &vms_lib_console;
        testing::internal::GetCapturedStderr();
    }
    // A home card with its system file and executable in drive d.
    static void card(s32 d, const std::vector<u8>& block)
    {
        g_fake.drive[d].card = true;
        g_fake.drive[d].sys_file = true;
        g_fake.drive[d].own_exec = true;
        g_fake.exec[d] = block;
    }
    // The cabinet in a card mode, its cards mounted once each.
    static void start(u8 mode, u8 players = 3, u8 write = 0, u16 point_lv = 10)
    {
        Sys->vms_mode = mode;
        Sys->vm_write = write;
        Sys->players = players;
        vms_init();
        vms_point.point_lv = point_lv;
        card_flag_clr();
        for (int i = 0; i < 20; ++i) frame();
    }
    // The library's completions, then the game's frame.
    static void frame()
    {
        fake::frame();
        vms_check();
    }
    // card_ck once a frame until it answers; the answer and the frames it took.
    static s32 read(s32 side, int* frames = nullptr, int max = 200)
    {
        for (int f = 1; f <= max; ++f) {
            frame();
            const s32 r = card_ck(side);
            if (r != CARD_BUSY) {
                if (frames) *frames = f;
                return r;
            }
        }
        return -99;
    }
};
} // namespace

TEST_F(CabinetCard, WithTheCardModeOffEveryCheckAnswersMinusOneAndNoCardIsMounted)
{
    card(2, card_block(10));
    start(0);
    EXPECT_EQ(vms_work.mounted, VMS_NO_DRIVE); // the service's own start, not a cleared record
    for (s32 (*check)() : {vms_check_unit, vms_check_datafile, vms_check_execfile,
                           vms_check_other_execfile, vms_check_free_data, vms_check_free_exec,
                           vms_ports_card_now_ck, vms_ports_ck6, vms_ports_save_ck})
        EXPECT_EQ(check(), -1);
    EXPECT_EQ(card_side_get(), CARD_MODE_OFF);
    EXPECT_EQ(vms_work.drive_mask, 0xFFFFFFFFu);
    EXPECT_EQ(g_fake.log, "");
    // With the mode on the same card is mounted and seen.
    vms_exit();
    card_fake_use();
    card(2, card_block(10));
    start(1);
    EXPECT_EQ(vms_check_unit(), 0x04);
    EXPECT_EQ(card_side_get(), 1);
}

TEST_F(CabinetCard, EachModeReadsOnlyItsSocketsOfTheSidesThatEntered)
{
    // mode, players, the drives with a card -> card_side_get; side 0's and side 1's answers
    struct Case {
        u8 mode, players;
        std::vector<s32> drives;
        s32 sides, answer0, answer1;
    };
    const Case cases[] = {
        {1, 3, {2}, 1, CARD_DONE, CARD_BUSY},
        {1, 3, {3}, 1, CARD_HANDLED, CARD_BUSY}, // the second socket: not read in mode 1
        {2, 3, {3}, 1, CARD_DONE, CARD_BUSY},
        {1, 3, {4}, 2, CARD_BUSY, CARD_DONE},
        {1, 1, {4}, 0, CARD_BUSY, CARD_BUSY}, // player 2 did not enter
        {2, 3, {2, 5}, 3, CARD_DONE, CARD_DONE},
        {1, 3, {0, 1, 6, 7}, 0, CARD_BUSY, CARD_BUSY}, // not the cabinet's sockets
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(c.mode) << " first drive " << c.drives[0]);
        vms_exit();
        card_fake_use();
        vms_card_w = VmsCardWork{};
        for (s32 d : c.drives) card(d, card_block(10));
        start(c.mode, c.players);
        EXPECT_EQ(card_side_get(), c.sides);
        g_fake.log.clear();
        EXPECT_EQ(read(0, nullptr, c.answer0 == CARD_BUSY ? 5 : 200),
                  c.answer0 == CARD_BUSY ? -99 : c.answer0);
        EXPECT_EQ(read(1, nullptr, c.answer1 == CARD_BUSY ? 5 : 200),
                  c.answer1 == CARD_BUSY ? -99 : c.answer1);
        if (c.answer0 != CARD_DONE && c.answer1 != CARD_DONE) {
            EXPECT_EQ(g_fake.log.find("load"), std::string::npos) << g_fake.log;
        }
    }
}

TEST_F(CabinetCard, TheCardsLevelAgainstTheCabinetsSplitsThePoints)
{
    // card level (and progress, link counter) against point level 10 -> points for the
    // card, for the cabinet
    struct Case {
        u8 level;
        s32 card, cab;
        u8 progress = 95;
        u16 link = 41;
    };
    const Case cases[] = {
        {10, 10, 10},
        {7, 30, 10},
        {13, 10, 30},
        {0, 100, 10},
        {10, 10, 10, 90},       // the progress reaches 100 and carries into the
                                // level
        {10, 10, 10, 95, 9998}, // the link counter reaches 9999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        vms_exit();
        card_fake_use();
        vms_card_w = VmsCardWork{};
        vms_work.unlock[0] = vms_work.unlock[3] = 0;
        card(2, card_block(c.level, c.progress, 100, c.link));
        start(1, 1, 1);
        card_side_get();
        ASSERT_EQ(read(0), CARD_DONE) << g_fake.log;
        EXPECT_EQ(vms_card_w.card_point[0], c.card);
        EXPECT_EQ(vms_card_w.cab_point[0], c.cab);
        EXPECT_EQ(vms_work.unlock[0], 1u << 23);
        EXPECT_EQ(vms_work.unlock[3], 1u << 25);
        // Written back: the counter and level grown by the card's points, the link counter
        // by one, the block's sum right for the home game.
        const std::vector<u8>& w = g_fake.exec[2];
        EXPECT_NE(g_fake.log.find("rewrite 2"), std::string::npos) << g_fake.log;
        EXPECT_EQ(vms_digits_get(block_of(w).cnt_a), 100 + c.card);
        EXPECT_EQ(vms_digits_get(block_of(w).link_cnt), c.link + 1);
        const s32 total = c.level * 100 + c.progress + c.card;
        EXPECT_EQ(block_of(w).level, total / 100);
        EXPECT_EQ(block_of(w).progress, total % 100);
        EXPECT_EQ(block_of(w).sum, sum_of(w));
        // Read once a game: again only after the flags are cleared.
        EXPECT_EQ(card_ck(0), CARD_HANDLED);
    }
}

TEST_F(CabinetCard, WithoutCardWritingTheCardIsReadAndLeftAsItWas)
{
    const std::vector<u8> block = card_block(10, 0, 5, 5);
    card(2, block);
    start(1, 1, 0);
    card_side_get();
    EXPECT_EQ(read(0), CARD_DONE);
    EXPECT_EQ(vms_card_w.card_point[0], 10);
    EXPECT_EQ(g_fake.log.find("rewrite"), std::string::npos) << g_fake.log;
    EXPECT_EQ(g_fake.exec[2], block);
    EXPECT_EQ(card_ck(0), CARD_HANDLED);
    card_flag_clr();
    EXPECT_EQ(read(0), CARD_DONE);
}

TEST_F(CabinetCard, BadBlocksAreRefusedAndValuesOutOfRangeAreTakenAtTheirLimits)
{
    // A wrong sum: refused, nothing taken or written.
    std::vector<u8> bad = card_block(10);
    bad[offsetof(VmsExecData, sum)] ^= 1;
    card(2, bad);
    // An empty block: nothing to read.
    std::vector<u8> empty(VMS_BLOCK, 0);
    card(4, empty);
    start(1, 3, 1);
    card_side_get();
    EXPECT_EQ(read(0), CARD_NO_FILE);
    EXPECT_EQ(read(1, nullptr, 10), -99); // answers nothing, again and again
    EXPECT_EQ(vms_work.unlock[0], 0u);
    EXPECT_EQ(vms_card_w.card_point[0], 0);
    EXPECT_EQ(g_fake.log.find("rewrite"), std::string::npos) << g_fake.log;
    EXPECT_EQ(g_fake.exec[2], bad);

    // Shop level and progress 255, every counter digit 0xFF.
    vms_exit();
    card_fake_use();
    vms_card_w = VmsCardWork{};
    std::vector<u8> wild = card_block(0xFF, 0xFF);
    VmsExecData& b = *reinterpret_cast<VmsExecData*>(wild.data());
    b.cnt_a[0] = b.cnt_a[1] = b.link_cnt[0] = b.link_cnt[1] = 0xFF;
    wild[offsetof(VmsExecData, sum)] = sum_of(wild);
    card(2, wild);
    start(1, 1, 1, 90);
    card_side_get();
    ASSERT_EQ(read(0), CARD_DONE);
    EXPECT_EQ(vms_card_w.card_point[0], 10);
    EXPECT_EQ(vms_card_w.cab_point[0], 90); // (99 - 90) x 10
    const VmsExecData& w = block_of(g_fake.exec[2]);
    EXPECT_EQ(w.level, 99);
    EXPECT_EQ(w.progress, 99);
    EXPECT_EQ(w.cnt_a[0], 99);
    EXPECT_EQ(w.cnt_a[1], 99);
    EXPECT_EQ(w.link_cnt[0], 99);
    EXPECT_EQ(w.link_cnt[1], 99);
    EXPECT_EQ(w.sum, sum_of(g_fake.exec[2]));
}

TEST_F(CabinetCard, ACardRemovedDuringItsReadIsReportedAfterSixtyFramesUnlessItComesBack)
{
    for (bool back : {false, true}) {
        SCOPED_TRACE(back);
        vms_exit();
        card_fake_use();
        vms_card_w = VmsCardWork{};
        const std::vector<u8> block = card_block(10);
        card(2, block);
        start(1, 1, 0);
        card_side_get();
        frame();
        ASSERT_EQ(card_ck(0), CARD_BUSY); // the read has started
        card_fake_remove(2);
        int f = 0;
        if (!back) {
            EXPECT_EQ(read(0, &f), CARD_REMOVED);
            EXPECT_GE(f, 60);
            EXPECT_LE(f, 62);
            EXPECT_EQ(vms_card_w.busy, 0);
            EXPECT_EQ(vms_work.op_step, 0); // the abandoned card operation
            continue;
        }
        for (int i = 0; i < 30; ++i) {
            frame();
            ASSERT_EQ(card_ck(0), CARD_BUSY);
        }
        card(2, block);
        fake::done(2, 18, 122);
        // The read starts over once the card is mounted again.
        EXPECT_EQ(read(0, &f, 100), CARD_DONE) << g_fake.log;
        EXPECT_EQ(vms_card_w.card_point[0], 10);
    }
}

TEST_F(CabinetCard, InModeTwoASocketWithoutTheGameGivesWayToTheSidesOther)
{
    g_fake.drive[2].card = true; // a blank card
    card(3, card_block(10));
    start(2, 1);
    EXPECT_EQ(card_side_get(), 1);
    EXPECT_EQ(read(0), CARD_DONE);
    EXPECT_EQ(vms_card_w.socket[0], 1);
    EXPECT_NE(g_fake.log.find("load 3"), std::string::npos) << g_fake.log;
}

TEST_F(CabinetCard, AFailedReadIsAReadErrorAndTheNextCallStartsAgain)
{
    card(2, card_block(10));
    g_fake.load_result[2] = BU_NOT_FOUND;
    start(1, 1);
    card_side_get();
    EXPECT_EQ(read(0), CARD_READ_ERR);
    EXPECT_EQ(vms_card_w.busy, 0);
    g_fake.load_result[2] = BU_OK;
    EXPECT_EQ(read(0), CARD_DONE);
}

TEST_F(CabinetCard, TheSaveChecksCountFreeBlocksByTheFilesTheCardHolds)
{
    // system file, free blocks -> in vms_ports_save_ck; in vms_ports_ck6
    struct Case {
        bool sys;
        s32 free;
        bool save, ck6;
    };
    const Case cases[] = {{true, 6, true, false},
                          {true, 5, false, false},
                          {false, 11, true, false},
                          {false, 10, false, false},
                          {false, 50, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sys << " " << c.free);
        vms_exit();
        card_fake_use();
        g_fake.drive[4].card = true;
        g_fake.drive[4].sys_file = c.sys;
        g_fake.drive[4].free = c.free;
        start(1);
        EXPECT_EQ(vms_ports_save_ck(), c.save ? 0x10 : 0);
        EXPECT_EQ(vms_ports_ck6(), c.ck6 ? 0x10 : 0);
    }
}

TEST_F(CabinetCard, AFailedWriteBackIsAWriteErrorAndTheNextCallStartsAgain)
{
    card(2, card_block(10));
    g_fake.rewrite_result = BU_NOT_FOUND;
    start(1, 1, 1);
    card_side_get();
    EXPECT_EQ(read(0), CARD_WRITE_ERR);
    EXPECT_NE(g_fake.log.find("rewrite 2"), std::string::npos) << g_fake.log;
    EXPECT_EQ(vms_card_w.busy, 0);
    EXPECT_EQ(vms_card_w.done, 0);
    g_fake.rewrite_result = BU_OK;
    EXPECT_EQ(read(0), CARD_DONE);
    EXPECT_EQ(vms_card_w.done, 1);
}

// A date as one number, to order them.
static long long stamp(u16 year, u8 month, u8 day, u8 hour, u8 minute, u8 second)
{
    return ((((year * 100ll + month) * 100 + day) * 100 + hour) * 100 + minute) * 100 + second;
}

TEST_F(CabinetCard, SavesTakeTheBoardsDateAndTheExecutableHasNoCopyByte)
{
    // what is saved -> the flags the library is given
    struct Case {
        const char* what;
        s32 (*save)();
        u32 flags;
    };
    const Case cases[] = {
        {"the executable", [] { return vms_exec_save(2); }, 0x80000000u},
        {"the system file", [] { return vms_data_save(VMS_SYSTEM, 2); }, 0x80000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vms_exit();
        card_fake_use();
        g_fake.drive[2].card = true;
        start(1);
        // The cabinet builds no body: the system file goes out as it stands.
        vms_sys_buf.level = 7;
        cs_secret_work.level = 20;
        NlaRtc a, b;
        nlaGetRTC(&a);
        s32 r = VMS_RUNNING;
        for (int f = 0; f < 100 && r == VMS_RUNNING; ++f) {
            frame();
            r = c.save();
        }
        nlaGetRTC(&b);
        EXPECT_EQ(r, BU_OK) << g_fake.log;
        EXPECT_EQ(g_fake.save_flags, c.flags);
        const BuTime& t = g_fake.save_time;
        const long long at = stamp(t.year, t.month, t.day, t.hour, t.minute, t.second);
        EXPECT_GE(at, stamp(a.year, a.month, a.day, a.hour, a.minute, a.second));
        EXPECT_LE(at, stamp(b.year, b.month, b.day, b.hour, b.minute, b.second));
        EXPECT_EQ(vms_sys_buf.level, 7);
    }
}

namespace {
// The select's card watch and its card step for both sides, one frame.
void select_frame()
{
    CabinetCard::frame();
    sel_pick_watch();
    for (int side = 0; side < 2; ++side) sel_card_move(&pl_work[side]);
}

void select_start(u8 entered, u8 playing)
{
    Sys->sel_sides = entered;
    Sys->human_sides = playing;
    sel_w = SelWork{};
    for (int side = 0; side < 2; ++side) {
        PlayerWork& p = pl_work[side];
        p.entry = EntryWork{};
        p.entry.side_bit = static_cast<u8>(1 + side);
        p.card_mes = p.card_mes_timer = 0;
        sel_mask_set(side);
    }
}
} // namespace

TEST_F(CabinetCard, TheSelectReadsAnEnteringSidesCardOnceAndOpensItsCharactersForBothSides)
{
    // character 0x08, hidden on a new cabinet, opened by the card
    std::vector<u8> block = card_block(10);
    block[offsetof(VmsExecData, item) + 1] = 0x08 | ITEM_FLAG_A;
    block[offsetof(VmsExecData, sum)] = sum_of(block);
    card(2, block);
    start(1, 1);
    select_start(1, 0);
    ASSERT_EQ(sel_w.avail[1][0] & 0x100, 0u);
    const s32 points = vms_point.point;
    int f = 0;
    while (pl_work[0].card_mes != CARD_MES_READ && f < 200) {
        select_frame();
        ++f;
    }
    ASSERT_EQ(pl_work[0].card_mes, CARD_MES_READ) << f;
    EXPECT_EQ(pl_work[0].card_mes_timer, 60);
    EXPECT_EQ(pl_work[0].entry.match[0] & 0x100, 0x100u);
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(sel_w.avail[side][0] & 0x100, 0x100u) << side;
        EXPECT_EQ(sel_w.free[side][0] & 0x100, 0x100u) << side;
    }
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(sel_w.extra[side][1] & (1u << 25), 1u << 25) << side << ": 0x39's two colours";
    EXPECT_GT(vms_point.point, points) << "the cabinet's share of the card's points";
    EXPECT_EQ(vms_card_w.cab_point[0], 0) << "granted once";
    // The read over, the side's own step runs again; while the card stays in, and after it
    // was taken out and put back, it is not read again (its unlock words).
    EXPECT_EQ(sel_w.card_req, 0);
    EXPECT_EQ(sel_card_move(&pl_work[0]), 0);
    for (int i = 0; i < 70; ++i) select_frame();
    EXPECT_EQ(sel_w.card_req, 0);
    EXPECT_EQ(pl_work[0].card_mes_timer, 60) << "the message's time runs on the screen";
    card_fake_remove(2);
    for (int i = 0; i < 5; ++i) select_frame();
    card_fake_insert(2, true);
    card(2, block);
    for (int i = 0; i < 20; ++i) select_frame();
    EXPECT_EQ(sel_w.card_req, 0);
}

TEST_F(CabinetCard, AFailedSelectReadFreesTheSideAndACardPutInAfterItsMessageIsRead)
{
    std::vector<u8> bad = card_block(10);
    bad[offsetof(VmsExecData, sum)] ^= 1;
    card(2, bad);
    start(1, 1);
    select_start(1, 0);
    for (int i = 0; i < 200 && pl_work[0].card_mes != CARD_MES_ERROR; ++i) select_frame();
    ASSERT_EQ(pl_work[0].card_mes, CARD_MES_ERROR);
    EXPECT_EQ(sel_w.card_req, 0) << "the side's own step goes on";
    // Out, its message run out, and a good card in: read.
    card_fake_remove(2);
    pl_work[0].card_mes_timer = 0;
    for (int i = 0; i < 5; ++i) select_frame();
    EXPECT_EQ(pl_work[0].card_mes, CARD_MES_NONE);
    card_fake_insert(2, true);
    card(2, card_block(10));
    for (int i = 0; i < 200 && pl_work[0].card_mes != CARD_MES_READ; ++i) select_frame();
    EXPECT_EQ(pl_work[0].card_mes, CARD_MES_READ);
}

TEST_F(CabinetCard, TheSelectReadsNoCardOfASidePlayingOrWithTheCardsOff)
{
    // card mode, entered sides, playing sides -> a read asked for side 0
    struct Case {
        u8 mode, entered, playing;
        bool read;
    };
    const Case cases[] = {{1, 1, 0, true}, {1, 1, 1, false}, {1, 0, 0, false}, {0, 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << int(c.entered) << int(c.playing));
        TearDown();
        SetUp();
        card(2, card_block(10));
        start(c.mode, 1);
        select_start(c.entered, c.playing);
        // a message left from before, run out: dropped, the cards on or off
        pl_work[1].card_mes = CARD_MES_ERROR;
        select_frame();
        EXPECT_EQ((sel_w.card_req & 1) != 0, c.read);
        EXPECT_EQ(pl_work[1].card_mes, CARD_MES_NONE);
    }
}

TEST_F(CabinetCard, ACardTheModeDoesNotReadLeavesItsSideToPick)
{
    // card mode, side 0's drives holding the card -> the card read (else the side's own step
    // runs every frame, the card in)
    struct Case {
        u8 mode;
        std::vector<s32> drives;
        bool read;
    };
    const Case cases[] = {{1, {3}, false}, {1, {2, 3}, false}, {2, {3}, true}, {1, {2}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.drives.size() << c.drives[0]);
        TearDown();
        SetUp();
        for (s32 d : c.drives) card(d, card_block(10));
        start(c.mode, 1);
        select_start(1, 0);
        int own_steps = 0;
        for (int i = 0; i < 100; ++i) {
            CabinetCard::frame();
            sel_pick_watch();
            own_steps += sel_card_move(&pl_work[0]) == 0;
        }
        EXPECT_EQ(pl_work[0].card_mes == CARD_MES_READ, c.read);
        if (!c.read) {
            EXPECT_EQ(own_steps, 100);
            EXPECT_EQ(pl_work[0].card_mes, CARD_MES_NONE);
            EXPECT_EQ(pl_work[0].entry.match[0], 0u);
        }
    }
}

TEST_F(CabinetCard, ACardTakenOutDuringTheSelectsReadIsReportedRemovedAndTheSideGoesOn)
{
    // card mode, side 0's socket -> after the card is taken out two frames into its read
    struct Case {
        u8 mode;
        s32 drive;
    };
    for (const Case& c : {Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.drive);
        TearDown();
        SetUp();
        const std::vector<u8> block = card_block(10);
        card(c.drive, block);
        start(c.mode, 1);
        select_start(1, 0);
        select_frame();
        select_frame();
        ASSERT_EQ(pl_work[0].card_mes, CARD_MES_READING);
        card_fake_remove(c.drive);
        int f = 0;
        while (pl_work[0].card_mes == CARD_MES_READING && f < 200) {
            select_frame();
            ++f;
        }
        EXPECT_EQ(pl_work[0].card_mes, CARD_MES_REMOVED);
        EXPECT_GE(f, 60);
        EXPECT_LE(f, 62);
        EXPECT_EQ(sel_w.card_req, 0) << "the side's own step goes on";
        EXPECT_EQ(vms_card_w.busy, 0);
        // Its message run out and the card back in: read.
        pl_work[0].card_mes_timer = 0;
        select_frame();
        EXPECT_EQ(pl_work[0].card_mes, CARD_MES_NONE);
        card_fake_insert(c.drive, true);
        card(c.drive, block);
        for (int i = 0; i < 200 && pl_work[0].card_mes != CARD_MES_READ; ++i) select_frame();
        EXPECT_EQ(pl_work[0].card_mes, CARD_MES_READ);
    }
}

TEST_F(CabinetCard, TheSelectStartsASidesReadOnlyWhenNothingHoldsIt)
{
    // side, what holds it -> its read asked for, with its card in (the other side's only
    // where its read or task is under way) and both sides entered
    struct Case {
        int side;
        const char* what;
        bool read;
    };
    const Case cases[] = {
        {0, "nothing", true},
        {0, "its card read in this select", false},
        {0, "its card read in an earlier select", false},
        {0, "its card task", false},
        {0, "its message", false},
        {0, "its message's time", false},
        {0, "the other side's read asked for", false},
        {0, "the other side's task", true},
        {0, "its own task", false},
        {1, "nothing", true},
        {1, "the other side's read asked for", false},
        {1, "the other side's task", true},
        {1, "its own task", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.what);
        TearDown();
        SetUp();
        const std::string w = c.what;
        card(c.side ? 4 : 2, card_block(10));
        if (w.starts_with("the other side's")) card(c.side ? 2 : 4, card_block(10));
        start(1, 3);
        select_start(3, 0);
        const int o = c.side ^ 1;
        PlayerWork& p = pl_work[c.side];
        if (w == "its card read in this select") vms_card_w.done = static_cast<u8>(1 << c.side);
        if (w == "its card read in an earlier select") p.entry.match[0] = 0x100;
        if (w == "its card task") sel_w.card_busy[c.side] = 1;
        if (w == "its message") p.card_mes = CARD_MES_ERROR;
        if (w == "its message's time") p.card_mes_timer = 3;
        if (w == "the other side's read asked for") sel_w.card_req = static_cast<u8>(1 << o);
        if (w == "the other side's task") sel_w.card_req = static_cast<u8>(4 << o);
        if (w == "its own task") sel_w.card_req = static_cast<u8>(4 << c.side);
        CabinetCard::frame();
        sel_pick_watch();
        EXPECT_EQ((sel_w.card_req >> c.side) & 1, c.read ? 1 : 0);
    }
}

TEST_F(CabinetCard, WhileTheCardIsReadARemovedMessageStays)
{
    // the message before a frame of the read -> after it
    for (auto [before, after] :
         {std::pair{CARD_MES_NONE, CARD_MES_READING}, {CARD_MES_REMOVED, CARD_MES_REMOVED}}) {
        SCOPED_TRACE(int(before));
        TearDown();
        SetUp();
        card(2, card_block(10));
        start(1, 1);
        select_start(1, 0);
        sel_w.card_req = 1;
        pl_work[0].card_mes = before;
        CabinetCard::frame();
        card_side_get();
        EXPECT_EQ(sel_card_move(&pl_work[0]), 1);
        EXPECT_EQ(pl_work[0].card_mes, after);
        EXPECT_EQ(pl_work[0].card_mes_timer, before == CARD_MES_NONE ? 60 : 0);
    }
}
