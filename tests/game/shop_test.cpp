// The shop's buying screen without its pictures: the goods and prices drawn at the levels
// whose rules differ (over many seeds of the random numbers), the colour and extra prices, a
// shop with everything unlocked, the cursor over the slots holding goods, and a purchase at
// exactly the price and with too few points.
#include "game/secret.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/nlmath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>

namespace home {
namespace {

struct Shop : testing::Test {
    void SetUp() override
    {
        Sys = &sys_work;
        memset(sys_work.unlock, 0, sizeof sys_work.unlock);
        vms_work.extras = 0;
        cs_secret_work.level = 1;
        cs_secret_work.play_point = 0;
        s = {};
    }
    void TearDown() override { SetUp(); }
    // A fresh screen's goods and cursor, as entering it draws them.
    void draw(u32 seed)
    {
        s = {};
        nlRandomSeed(seed);
        shop_goods_select(&s);
        shop_cursor_first(&s);
    }
    static void unlock_char(s32 c) { sys_work.unlock[c >> 5] |= 1u << (c & 31); }
    static void unlock_color(s32 c) { sys_work.unlock[2 + (c >> 5)] |= 1u << (c & 31); }
    ShopWork s{};
};

struct Range {
    s16 lo, hi;
};
using Offer = std::map<s16, Range>; // character -> its price range

// A list's characters from first with the price range of each run of four.
Offer offer(const u8* list, int first, int n, const Range* bands)
{
    Offer o;
    for (int i = 0; i < n; i++) o[list[first + i]] = bands[i / 4];
    return o;
}

TEST_F(Shop, GoodsAndPricesFollowTheLevel)
{
    const u8* l1 = shop_char_tbl[0];
    const u8* l2 = shop_char_tbl[1];
    const Range lo{500, 1000}, mid{1000, 2000}, high{2000, 3000}, top{3000, 4000};
    const Range b01[] = {lo, mid}, b0123[] = {lo, mid, lo, mid}, bhigh[] = {high},
                b67[] = {top, top}, b4567[] = {high, high, top, top};
    unlock_char(0x00); // a colour to offer
    const struct {
        int level;
        bool colour, extra; // slot 0 may offer
        Offer slot1, slot2;
    } cases[] = {
        // even, class 2: slot 1's last half two bands up, slot 2's last half at the top
        {10, false, true, offer(l1, 8, 8, b01), offer(l2, 8, 8, b67)},
        // odd, class 0: slot 1's first half, slot 2's first four at 2000-3000
        {11, true, false, offer(l1, 0, 8, b01), offer(l2, 0, 4, bhigh)},
        // even, class 1: slot 2's entries 5-8
        {12, true, false, offer(l1, 8, 8, b01), offer(l2, 4, 4, bhigh)},
        // 50 and up: both whole lists, slot 2 four bands up whatever the class
        {50, true, true, offer(l1, 0, 16, b0123), offer(l2, 0, 16, b4567)},
        {51, true, true, offer(l1, 0, 16, b0123), offer(l2, 0, 16, b4567)},
        {99, true, true, offer(l1, 0, 16, b0123), offer(l2, 0, 16, b4567)},
    };
    for (const auto& c : cases) {
        cs_secret_work.level = (u8)c.level;
        std::set<s16> seen1, seen2;
        bool colours = false, extras = false;
        for (u32 seed = 1; seed <= 400; seed++) {
            draw(seed);
            SCOPED_TRACE(testing::Message() << "level " << c.level << " seed " << seed);
            ASSERT_NE(s.goods[0], SHOP_EMPTY);
            if (s.color) {
                colours = true;
                EXPECT_EQ(s.goods[0], 0x00);
                EXPECT_EQ(s.price[0].pts, 100);
            } else {
                extras = true;
                EXPECT_EQ(s.goods[0], 1);
                EXPECT_EQ(s.price[0].pts, 1000);
            }
            for (int slot = 1; slot <= 2; slot++) {
                const Offer& o = slot == 1 ? c.slot1 : c.slot2;
                const auto it = o.find(s.goods[slot]);
                ASSERT_NE(it, o.end()) << "slot " << slot << " offers " << s.goods[slot];
                EXPECT_GE(s.price[slot].pts, it->second.lo) << "slot " << slot;
                EXPECT_LE(s.price[slot].pts, it->second.hi) << "slot " << slot;
                EXPECT_EQ(s.price[slot].zero[0] | s.price[slot].zero[1], 0);
                (slot == 1 ? seen1 : seen2).insert(s.goods[slot]);
            }
            EXPECT_EQ(s.empty, 0);
            EXPECT_EQ(s.cursor, 0) << "slot 0 holds goods";
        }
        EXPECT_EQ(colours, c.colour) << "level " << c.level;
        EXPECT_EQ(extras, c.extra) << "level " << c.level;
        EXPECT_EQ(seen1.size(), c.slot1.size()) << "level " << c.level << ": every start drawn";
        EXPECT_EQ(seen2.size(), c.slot2.size()) << "level " << c.level;
    }
}

TEST_F(Shop, ColourAndExtraPrices)
{
    cs_secret_work.level = 11; // a colour in slot 0
    draw(7);
    EXPECT_EQ(s.goods[0], SHOP_EMPTY) << "no character unlocked: no colour";
    EXPECT_EQ(s.empty, 1);

    // characters 24-26 are neither offered nor counted
    for (int c : {3, 10, 24, 26, 40}) unlock_char(c), unlock_color(c);
    unlock_char(25); // its colour still locked, yet never sold
    unlock_char(58);
    for (u32 seed = 1; seed <= 50; seed++) {
        draw(seed);
        EXPECT_EQ(s.goods[0], 58) << "the only character without its colour";
        EXPECT_EQ(s.price[0].pts, 400) << "three colours owned";
    }
    unlock_char(12);
    unlock_color(12);
    draw(3);
    EXPECT_EQ(s.price[0].pts, 500) << "the fifth colour";

    cs_secret_work.level = 10; // an extra in slot 0
    const struct {
        u8 owned;
        s16 goods, price;
    } extras[] = {{0, 1, 1000}, {3, 4, 2500}, {6, 7, 4000}, {7, SHOP_EMPTY, 0}};
    for (const auto& e : extras) {
        vms_work.extras = e.owned;
        draw(1);
        EXPECT_EQ(s.goods[0], e.goods) << int(e.owned) << " extras owned";
        if (e.goods != SHOP_EMPTY) {
            EXPECT_EQ(s.price[0].pts, e.price);
        }
    }
}

TEST_F(Shop, EverythingUnlockedLeavesTheCursorOnTheLeaveButton)
{
    memset(sys_work.unlock, 0xFF, sizeof sys_work.unlock);
    vms_work.extras = 7;
    cs_secret_work.play_point = 9999;
    for (int level : {1, 10, 50, 51, 99}) {
        cs_secret_work.level = (u8)level;
        draw(5);
        EXPECT_EQ(s.goods[0], SHOP_EMPTY);
        EXPECT_EQ(s.goods[1], SHOP_EMPTY);
        EXPECT_EQ(s.goods[2], SHOP_EMPTY);
        EXPECT_EQ(s.empty, 3);
        EXPECT_EQ(s.cursor, SHOP_LEAVE) << "level " << level;
        EXPECT_EQ(shop_msg_mv(&s), 6);
        for (int kind : {SHOP_MV_RIGHT, SHOP_MV_LEFT, SHOP_MV_UP, SHOP_MV_DOWN}) {
            shop_cursor_mv(&s, kind);
            EXPECT_EQ(s.cursor, SHOP_LEAVE) << "move " << kind;
        }
        EXPECT_EQ(shop_buy(&s), -1) << "nothing to buy";
        EXPECT_EQ(cs_secret_work.play_point, 9999);
        EXPECT_EQ(vms_work.extras, 7);
    }
}

TEST_F(Shop, CursorVisitsOnlySlotsWithGoods)
{
    const struct {
        s16 g0, g1, g2;
        s16 first, right, left, up;
    } cases[] = {
        // goods   first right (of first) left  up from leave
        {5, 6, 7, 0, 1, 2, 1},  {-1, 6, 7, 2, 1, 1, 1},  {-1, 6, -1, 1, 1, 1, 1},
        {5, -1, 7, 0, 2, 2, 0}, {-1, -1, 7, 2, 2, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g0 << " " << c.g1 << " " << c.g2);
        s = {};
        s.goods[0] = c.g0, s.goods[1] = c.g1, s.goods[2] = c.g2;
        shop_cursor_first(&s);
        EXPECT_EQ(s.cursor, c.first);
        shop_cursor_mv(&s, SHOP_MV_RIGHT);
        EXPECT_EQ(s.cursor, c.right);
        s.cursor = c.first;
        shop_cursor_mv(&s, SHOP_MV_LEFT);
        EXPECT_EQ(s.cursor, c.left);
        shop_cursor_mv(&s, SHOP_MV_DOWN);
        EXPECT_EQ(s.cursor, SHOP_LEAVE);
        EXPECT_EQ(shop_msg_mv(&s), 7);
        shop_cursor_mv(&s, SHOP_MV_UP);
        EXPECT_EQ(s.cursor, c.up);
    }
}

TEST_F(Shop, BuyingAtThePriceAndWithTooFewPoints)
{
    s.goods[0] = 2, s.goods[1] = 0x2D, s.goods[2] = 0x3A;
    s.color = 0;
    s.price[0].pts = 1000, s.price[1].pts = 700, s.price[2].pts = 3500;
    vms_work.extras = 1;

    s.cursor = 2;
    cs_secret_work.play_point = 3499;
    EXPECT_EQ(shop_buy(&s), 5) << "one point short";
    EXPECT_EQ(cs_secret_work.play_point, 3499);
    EXPECT_EQ(s.goods[2], 0x3A);
    EXPECT_FALSE(shop_char_unlocked(0x3A));

    cs_secret_work.play_point = 3500;
    EXPECT_EQ(shop_buy(&s), 4);
    EXPECT_EQ(cs_secret_work.play_point, 0) << "exactly the price";
    EXPECT_EQ(sys_work.unlock[1], 1u << (0x3A - 32)) << "the second character word";
    EXPECT_EQ(s.goods[2], SHOP_EMPTY);
    EXPECT_EQ(s.empty, 1);
    EXPECT_EQ(s.cursor, 0) << "right to the next slot with goods, wrapping";

    cs_secret_work.play_point = 1700;
    EXPECT_EQ(shop_buy(&s), 4);
    EXPECT_EQ(vms_work.extras, 2) << "an extra raises the counter";
    EXPECT_EQ(sys_work.unlock[0] | sys_work.unlock[2] | sys_work.unlock[3], 0u);
    EXPECT_EQ(s.cursor, 1);
    EXPECT_EQ(shop_buy(&s), 4);
    EXPECT_EQ(cs_secret_work.play_point, 0);
    EXPECT_TRUE(shop_char_unlocked(0x2D));
    EXPECT_EQ(s.empty, 3);
    EXPECT_EQ(s.cursor, SHOP_LEAVE) << "the last purchase leaves the cursor on leave";
    EXPECT_EQ(shop_msg_mv(&s), 6);

    // a colour sets the colour word, not the character word
    s = {};
    s.goods[0] = 33, s.color = 1, s.price[0].pts = 100;
    cs_secret_work.play_point = 100;
    EXPECT_EQ(shop_buy(&s), 4);
    EXPECT_EQ(sys_work.unlock[3], 2u);
    EXPECT_FALSE(shop_char_unlocked(33));
}

TEST_F(Shop, InputMovesDecidesAndLeaves)
{
    constexpr u16 UP = 0x2000, DOWN = 0x1000, LEFT = 0x0800, RIGHT = 0x0400, DECIDE = 0x0040,
                  CANCEL = 0x0020;
    const struct {
        s16 g0, g1, g2, cursor;
        u16 sw;
        s16 after;
        s32 result;
    } cases[] = {
        {5, 6, 7, 0, RIGHT, 1, SHOP_IN_NONE},
        {5, -1, 7, 2, RIGHT, 0, SHOP_IN_NONE},
        {5, 6, 7, 1, DOWN, SHOP_LEAVE, SHOP_IN_NONE},
        {-1, -1, 7, SHOP_LEAVE, UP, 2, SHOP_IN_NONE},
        {5, 6, 7, 1, DECIDE, 1, SHOP_IN_ASK},
        {5, 6, 7, SHOP_LEAVE, DECIDE, SHOP_LEAVE, SHOP_IN_LEAVE},
        {5, 6, 7, 0, CANCEL, 0, SHOP_IN_LEAVE},
        {5, 6, 7, 0, DECIDE | CANCEL, 0, SHOP_IN_LEAVE},
        // sold out: the cursor stays on leave and decide there leaves
        {-1, -1, -1, SHOP_LEAVE, UP, SHOP_LEAVE, SHOP_IN_NONE},
        {-1, -1, -1, SHOP_LEAVE, LEFT | DECIDE, SHOP_LEAVE, SHOP_IN_LEAVE},
        // a cursor left on an emptied slot asks nothing
        {5, -1, 7, 1, DECIDE, 1, SHOP_IN_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g0 << " " << c.g1 << " " << c.g2 << " on " << c.cursor
                                        << " sw " << std::hex << c.sw);
        s = {};
        s.goods[0] = c.g0, s.goods[1] = c.g1, s.goods[2] = c.g2, s.cursor = c.cursor;
        EXPECT_EQ(shop_input(&s, c.sw), c.result);
        EXPECT_EQ(s.cursor, c.after);
    }

    // the window's answers: no keeps the goods and their message, yes buys
    s = {};
    s.goods[0] = s.goods[2] = SHOP_EMPTY, s.empty = 2;
    s.goods[1] = 0x07, s.price[1].pts = 900, s.cursor = 1;
    cs_secret_work.play_point = 900;
    EXPECT_EQ(shop_answer(&s, 0, 0), 0);
    EXPECT_EQ(s.goods[1], 0x07);
    EXPECT_EQ(cs_secret_work.play_point, 900);
    EXPECT_EQ(shop_answer(&s, 1, 1), 4);
    EXPECT_EQ(cs_secret_work.play_point, 0);
    EXPECT_EQ(s.cursor, SHOP_LEAVE);
    EXPECT_EQ(shop_msg_mv(&s), 6);
}

} // namespace
} // namespace home
