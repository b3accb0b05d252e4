/* The secret shop: its buying screen's state, the goods drawn from what is still locked and
   their prices by the shop level, the cursor over the three slots and the leave button, the
   screen's message, and the purchase. */
#pragma once
#include "game/work.h"

namespace GAME_NS {
enum { SHOP_SLOTS = 3, SHOP_LEAVE = 3, SHOP_EMPTY = -1, SHOP_EXTRAS = 7, SHOP_CHARS = 59 };

/* shop_cursor_mv kinds */
enum { SHOP_MV_RIGHT, SHOP_MV_LEFT, SHOP_MV_DOWN, SHOP_MV_UP };

struct ShopPrice { /* 6 bytes */
    /*0x00*/ s16 pts;
    /*0x02*/ s16 zero[2];
};
static_assert(sizeof(ShopPrice) == 6);

struct ShopWork {                   /* 48 bytes, cleared on entry */
    /*0x00*/ Cptr<Work> cursor_wk;  /* the cursor object */
    /*0x04*/ Cptr<Work> msg_wk;     /* the message object */
    /*0x08*/ Cptr<Work> win_wk;     /* the confirmation sub-window */
    /*0x0C*/ s16 color;             /* 1: slot 0 offers a colour, 0: an extra */
    /*0x0E*/ s16 cursor;            /* 0-2 the slots, 3 the leave button */
    /*0x10*/ s16 goods[SHOP_SLOTS]; /* character number, extra 1-7, or -1 */
    /*0x16*/ ShopPrice price[SHOP_SLOTS];
    /*0x28*/ s16 empty; /* slots without goods */
    /*0x2A*/ u8 pad[6];
};
static_assert(sizeof(ShopWork) == 48);
static_assert(offsetof(ShopWork, goods) == 0x10 && offsetof(ShopWork, price) == 0x16 &&
              offsetof(ShopWork, empty) == 0x28);

/* shop_input results */
enum { SHOP_IN_NONE, SHOP_IN_LEAVE, SHOP_IN_ASK };

extern ShopWork vs_shop_w;
extern const u8 shop_char_tbl[2][16];
extern const u8 shop_rank_tbl[10];

void shop_goods_select(ShopWork* s);
void shop_color_select(ShopWork* s, s32 slot);
void shop_extra_select(ShopWork* s, s32 slot);
void shop_pts_set(ShopWork* s, s32 slot, s32 index);
void shop_cursor_first(ShopWork* s);
void shop_cursor_mv(ShopWork* s, s32 kind);
s32 shop_msg_mv(const ShopWork* s);
s32 shop_buy(ShopWork* s);
s32 shop_input(ShopWork* s, u16 sw);
s32 shop_answer(ShopWork* s, s32 yes, s32 by_decide);
s32 shop_char_unlocked(s32 chr);
s32 shop_color_unlocked(s32 chr);

/* secret: the shop's menu, its leaving and the buying screen's steps (home mode 6) */
enum { SHOP_MENU_BUY, SHOP_MENU_COLLECTION, SHOP_MENU_PAGE2, SHOP_MENU_GAME_SAVE, SHOP_MENU_LEAVE };
void secret_factor_0(u16 sw);
void secret_factor_1(u16 sw);
void secret_factor_2(u16 sw);
void secret_factor_3(u16 sw);
/* The card game save (secret_3's screen, secret_vm's save): the screen's message; a yes/no
   question, opened on no, and its answer once its selector has closed (1 yes, 2 no or
   cancel, 0 meanwhile); the drive choice again (first: its cursor set afresh on the screen
   still up); the end, back to the first question; one frame of the save of the chosen
   card. */
void secret_3_msg(s32 n);
void secret_3_ask(s32 n);
s32 secret_3_answer(u16 sw);
void secret_3_port(s32 first);
void secret_3_end();
void secret_factor_3_save(u16 sw);

/* dm0f_shop: the objects of the shop's screens (list 11, models of obj_dm0f) */
enum { SHOP_DIGIT0 = 37, SHOP_NUM_MAX = 4 };
/* translate, scale, translucent, fade colour */
enum : u32 { SHOP_DISP_FLAGS = 0x431 };
/* An object of the shop's bank showing model at (x, y, z), run by move (null: a still one),
   drawn with flags; with a parent it follows the parent's matrix. The records sheet makes
   its pieces with it too. */
Work* dm0f_obj_set(Work* parent, s32 model, f32 x, f32 y, f32 z, WorkFn* move = nullptr,
                   u32 flags = SHOP_DISP_FLAGS);
void dm0f_menu_set();
void dm0f_part1_set();
void dm0f_part2_set();
void dm0f_part3_set();
void dm0f_part4_set();
void dm0f_point_set();
/* A number of up to digits digits from the most significant, the leading zeros left out
   (the last always shows), digit i at x + i * dx; a live kind (1-3: the play time's hour,
   minute, second) re-reads its byte every frame. The objects made, or 0 with no room. */
s32 dm0f_num_set(s32 value, s32 digits, const f32* pos, f32 dx, const f32* col, s32 kind);
void dm0f_30_shop_init();
void dm0f_30_set();
void dm0f_30_shop1_set(s32 color, s32 goods, s32 price);
void dm0f_30_shop2_set(s32 slot, s32 goods, s32 price);
/* The value written with "%d", its last digit at the field's fourth place. */
s32 dm0f_30_num_set(Work** objs, f32 x, s32 value, const f32* col, f32 y, f32 scale);
void dm0f_30_pts_set();
void dm0f_30_goods_off(s32 slot);
Work* dm0f_30_msg_set();
Work* dm0f_30_cursor_set();
void vs_shop_cursor(ShopWork* s);
/* The collection: its objects for the extras counter, the selection set on the first
   unlocked character, the character cursor and the column cursor (1: decide on leave). */
void dm0f_page1_set(s32 extras);
void dm0f_page1_init();
void dm0f_page1_main(u16 sw);
s32 dm0f_page1_cursor_mv(u16 sw);
/* The second page: object n (0-13) of its table; the page's objects forgotten. */
void dm0f_page2_set(s32 n);
void dm0f_page2_clear();
/* The confirmation window: opened on no; closed, its answer (1 yes) and whether decide
   closed it. */
Work* dm0f_30_subwin_set();
void dm0f_30_subwin_open(Work* win);
s32 dm0f_30_subwin_open_ck(const Work* win);
s32 dm0f_30_subwin_yes(const Work* win);
s32 dm0f_30_subwin_by_decide(const Work* win);
} // namespace GAME_NS
