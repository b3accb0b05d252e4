/* The shop's buying screen: three goods drawn at random from what is still locked (a colour
   or an extra in slot 0, a character from each list in slots 1 and 2), their prices by the
   shop level, the cursor over the slots holding goods and the leave button, the screen's
   message, and the purchase into the unlock words and the extras counter. */
#include "game/secret.h"

#include "game/home_menu.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
GAME_VAR ShopWork vs_shop_w;

/* slot 1's list, then slot 2's */
const u8 shop_char_tbl[2][16] = {
    {0x07, 0x2D, 0x30, 0x2A, 0x1C, 0x1D, 0x38, 0x1B, 0x1F, 0x1E, 0x37, 0x03, 0x28, 0x2F, 0x29,
     0x2C},
    {0x32, 0x35, 0x2B, 0x31, 0x27, 0x21, 0x25, 0x26, 0x2E, 0x33, 0x36, 0x34, 0x23, 0x24, 0x20,
     0x3A},
};

/* level mod 10 -> level class */
const u8 shop_rank_tbl[10] = {2, 0, 1, 0, 1, 2, 0, 1, 0, 1};

/* price band -> lowest and highest price */
static const s16 shop_band_tbl[8][2] = {
    {500, 1000},  {1000, 2000}, {500, 1000},  {1000, 2000},
    {2000, 3000}, {2000, 3000}, {3000, 4000}, {3000, 4000},
};

enum { HIGH_LEVEL = 50, SE_BUY = 42, NA_CURSOR = 1, NA_DECIDE = 2, NA_CANCEL = 3, NA_SHORT = 5 };
enum { MSG_CHAR, MSG_COLOR, MSG_EXTRA, MSG_ASK, MSG_BOUGHT, MSG_SHORT, MSG_SOLD_OUT, MSG_LEAVE };

static s32 shop_level()
{
    return cs_secret_work.level;
}

/* characters 24-26 are never sold nor counted */
static bool shop_char_skip(s32 chr)
{
    return chr >= 24 && chr <= 26;
}

s32 shop_char_unlocked(s32 chr)
{
    if (chr < 0 || chr >= SHOP_CHARS) return 0;
    return (Sys->unlock[chr >> 5] >> (chr & 31)) & 1;
}

s32 shop_color_unlocked(s32 chr)
{
    if (chr < 0 || chr >= SHOP_CHARS) return 0;
    return (Sys->unlock[2 + (chr >> 5)] >> (chr & 31)) & 1;
}

static s32 shop_rand(s32 width)
{
    return nlRand() % width;
}

static void shop_price_range(ShopWork* s, s32 slot, s32 lo, s32 hi)
{
    s->price[slot].pts = (s16)(lo + shop_rand(hi - lo + 1));
    s->price[slot].zero[0] = s->price[slot].zero[1] = 0;
}

void shop_color_select(ShopWork* s, s32 slot)
{
    s->color = 1;
    s->goods[slot] = SHOP_EMPTY;
    s32 owned = 0;
    for (s32 c = 0; c < SHOP_CHARS; c++)
        if (!shop_char_skip(c) && shop_char_unlocked(c) && shop_color_unlocked(c)) owned++;
    s32 c = shop_rand(SHOP_CHARS);
    for (s32 i = 0; i < SHOP_CHARS; i++, c = c == SHOP_CHARS - 1 ? 0 : c + 1) {
        if (shop_char_skip(c) || !shop_char_unlocked(c) || shop_color_unlocked(c)) continue;
        s->goods[slot] = (s16)c;
        s->price[slot] = {(s16)(100 * (1 + owned)), {0, 0}};
        return;
    }
}

void shop_extra_select(ShopWork* s, s32 slot)
{
    s->color = 0;
    const s32 n = vms_work.extras;
    if (n >= SHOP_EXTRAS) {
        s->goods[slot] = SHOP_EMPTY;
        return;
    }
    s->goods[slot] = (s16)(n + 1);
    s->price[slot] = {(s16)(1000 + 500 * n), {0, 0}};
}

void shop_pts_set(ShopWork* s, s32 slot, s32 index)
{
    const s32 lv = shop_level();
    const s32 cls = shop_rank_tbl[lv % 10];
    s32 band = index / 4;
    if (slot == 1) {
        if (lv < HIGH_LEVEL && !(lv & 1)) band += 2;
    } else {
        if (lv < HIGH_LEVEL && cls != 2) {
            shop_price_range(s, slot, 2000, 3000);
            return;
        }
        /* at level 50 and up every class takes the same bands, so that they stay in the
           table */
        band += lv < HIGH_LEVEL ? 6 : 4;
    }
    if (band > 7) band = 7;
    shop_price_range(s, slot, shop_band_tbl[band][0], shop_band_tbl[band][1]);
}

/* Walks a list from a random start to its first locked character. */
static void shop_char_select(ShopWork* s, s32 slot, const u8* list, s32 len)
{
    s->goods[slot] = SHOP_EMPTY;
    s32 i = shop_rand(len);
    for (s32 n = 0; n < len; n++, i = (i + 1) % len) {
        if (shop_char_unlocked(list[i])) continue;
        s->goods[slot] = list[i];
        shop_pts_set(s, slot, i);
        return;
    }
}

void shop_goods_select(ShopWork* s)
{
    const s32 lv = shop_level();
    if (lv >= HIGH_LEVEL) {
        if (nlRand() & 1) {
            shop_color_select(s, 0);
            if (s->goods[0] == SHOP_EMPTY) shop_extra_select(s, 0);
        } else {
            shop_extra_select(s, 0);
            if (s->goods[0] == SHOP_EMPTY) shop_color_select(s, 0);
        }
    } else if (lv % 5) {
        shop_color_select(s, 0);
    } else {
        shop_extra_select(s, 0);
    }

    const u8* l1 = shop_char_tbl[0];
    if (lv >= HIGH_LEVEL)
        shop_char_select(s, 1, l1, 16);
    else
        shop_char_select(s, 1, lv & 1 ? l1 : l1 + 8, 8);

    const u8* l2 = shop_char_tbl[1];
    if (lv >= HIGH_LEVEL) {
        shop_char_select(s, 2, l2, 16);
    } else {
        switch (shop_rank_tbl[lv % 10]) {
        case 0:
            shop_char_select(s, 2, l2, 4);
            break;
        case 1:
            shop_char_select(s, 2, l2 + 4, 4);
            break;
        default:
            shop_char_select(s, 2, l2 + 8, 8);
            break;
        }
    }

    s->empty = 0;
    for (s32 i = 0; i < SHOP_SLOTS; i++)
        if (s->goods[i] == SHOP_EMPTY) s->empty++;
}

static bool shop_has(const ShopWork* s, s32 slot)
{
    return slot >= 0 && slot < SHOP_SLOTS && s->goods[slot] != SHOP_EMPTY;
}

/* The next slot holding goods from the cursor in a direction, wrapping over the three;
   the leave button when none holds any. */
static s32 shop_next(const ShopWork* s, s32 from, s32 dir)
{
    s32 c = from < 0 || from >= SHOP_SLOTS ? 1 : from;
    for (s32 i = 0; i < SHOP_SLOTS; i++) {
        c = (c + dir + SHOP_SLOTS) % SHOP_SLOTS;
        if (shop_has(s, c)) return c;
    }
    return SHOP_LEAVE;
}

/* On slot 1 moved left once: slot 0, else 2, else 1; the leave button with nothing left. */
void shop_cursor_first(ShopWork* s)
{
    s->cursor = (s16)shop_next(s, 1, -1);
}

void shop_cursor_mv(ShopWork* s, s32 kind)
{
    switch (kind) {
    case SHOP_MV_RIGHT:
    case SHOP_MV_LEFT:
        if (s->cursor == SHOP_LEAVE) return;
        s->cursor = (s16)shop_next(s, s->cursor, kind == SHOP_MV_RIGHT ? 1 : -1);
        break;
    case SHOP_MV_DOWN:
        s->cursor = SHOP_LEAVE;
        break;
    default:
        if (s->cursor != SHOP_LEAVE) return;
        for (const s32 c : {1, 0, 2})
            if (shop_has(s, c)) {
                s->cursor = (s16)c;
                return;
            }
        break;
    }
}

s32 shop_msg_mv(const ShopWork* s)
{
    switch (s->cursor) {
    case 0:
        return s->color ? MSG_COLOR : MSG_EXTRA;
    case 1:
    case 2:
        return MSG_CHAR;
    default:
        return s->empty >= SHOP_SLOTS ? MSG_SOLD_OUT : MSG_LEAVE;
    }
}

/* The answer yes on the confirmation window: the goods under the cursor bought, or not
   enough points. Returns the message to show, or -1 when the cursor holds no goods. */
s32 shop_buy(ShopWork* s)
{
    const s32 slot = s->cursor;
    if (!shop_has(s, slot)) return -1;
    const s32 price = s->price[slot].pts;
    if (price > cs_secret_work.play_point) {
        na_req(NA_SHORT);
        return MSG_SHORT;
    }
    com_se_req(SE_BUY);
    cs_secret_work.play_point = (u16)(cs_secret_work.play_point - price);
    const s32 g = s->goods[slot];
    if (slot != 0) {
        if (g < SHOP_CHARS) Sys->unlock[g >> 5] |= 1u << (g & 31);
    } else if (s->color) {
        if (g < SHOP_CHARS) Sys->unlock[2 + (g >> 5)] |= 1u << (g & 31);
    } else if (vms_work.extras < SHOP_EXTRAS) {
        vms_work.extras++;
    }
    s->goods[slot] = SHOP_EMPTY;
    s->empty++;
    s->cursor = (s16)shop_next(s, slot, 1);
    return MSG_BOUGHT;
}

/* One frame of the buying screen's input: the cursor moves over the slots holding goods,
   cancel or decide on the leave button leaves, decide on goods asks for confirmation. */
s32 shop_input(ShopWork* s, u16 sw)
{
    const s16 was = s->cursor;
    if (s->cursor == SHOP_LEAVE) {
        if (sw & MSW_UP) shop_cursor_mv(s, SHOP_MV_UP);
    } else if (sw & MSW_DOWN) {
        shop_cursor_mv(s, SHOP_MV_DOWN);
    } else if (sw & MSW_RIGHT) {
        shop_cursor_mv(s, SHOP_MV_RIGHT);
    } else if (sw & MSW_LEFT) {
        shop_cursor_mv(s, SHOP_MV_LEFT);
    }
    if (s->cursor != was) na_req(NA_CURSOR);

    if (sw & MSW_CANCEL) {
        na_req(sw & MSW_DECIDE ? NA_DECIDE : NA_CANCEL);
        return SHOP_IN_LEAVE;
    }
    if (!(sw & MSW_DECIDE)) return SHOP_IN_NONE;
    if (s->cursor == SHOP_LEAVE) {
        na_req(NA_DECIDE);
        return SHOP_IN_LEAVE;
    }
    if (!shop_has(s, s->cursor)) return SHOP_IN_NONE;
    na_req(NA_DECIDE);
    return SHOP_IN_ASK;
}

/* The confirmation window closed: yes buys, no (or cancel) keeps the goods. Returns the
   message to show. */
s32 shop_answer(ShopWork* s, s32 yes, s32 by_decide)
{
    if (yes) {
        const s32 msg = shop_buy(s);
        if (msg >= 0) return msg;
    } else {
        na_req(by_decide ? NA_DECIDE : NA_CANCEL);
    }
    return shop_msg_mv(s);
}
} // namespace GAME_NS
