/* The secret shop's menu (home mode 6): its five entries, the buying screen's steps, and
   the way out, which banks the pending points and, with a card in use, saves to it before
   the home menu comes back. The shop's step is the sub-step byte of the system record, the
   menu cursor the first further step byte, an entry's step the second and the way out's the
   third; the cursor word counts the way out's waits. */
#include "game/secret.h"

#include "game/attract.h"
#include "game/dm_vm.h"
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vms.h"

#include <cstring>

namespace GAME_NS {
enum { MENU_LIST = 11, SHOP_TEX = 18, MENU_TEX = 16, SHOP_WALL = 4, BUY_WALL = 6 };
enum { SHOP_HEADLINE = 9, BUY_HEADLINE = 12 };
enum : u32 { FADE_BLACK = 0xFF000000u };
enum { MSG_ASK = 3 };

static void (*const secret_factor_jmp[SHOP_MENU_LEAVE])(u16) = {
    secret_factor_0, /* buy */
    secret_factor_1, /* collection */
    secret_factor_2, /* second page (secret_2) */
    secret_factor_3, /* card game save */
};

static u8& menu_cursor()
{
    return Sys->sub_step2;
}

static void secret_leave();

/* The shop menu again, from an entry that has faded out. */
static void secret_return()
{
    Sys->sub_step = 1;
}

void secret_factor()
{
    switch (Sys->sub_step) {
    case 0:
        Palette_Init();
        Texture_Init();
        TexLoad(SHOP_TEX);
        menu_cursor() = 0;
        [[fallthrough]];
    case 1:
        Sys->sub_step = 2;
        Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
        work_init();
        dm0c_wall_paper(SHOP_WALL);
        headline_set(SHOP_HEADLINE);
        dm0f_menu_set();
        dm0f_part1_set();
        dm0f_part2_set();
        dm0f_part3_set();
        dm0f_part4_set();
        dm0f_point_set();
        fade_set(FADE_BLACK, 10, 0);
        break;
    case 2:
        if (!fade_cnt()) Sys->sub_step = 3;
        break;
    case 3:
        if (decide_ck()) {
            Sys->sub_step = menu_cursor() >= SHOP_MENU_LEAVE ? 4 : 5;
        } else if (cancel_ck()) {
            Sys->sub_step = 4;
        } else {
            menu_cursor() = (u8)ud_select_loop(menu_sw_get(3), menu_cursor(), SHOP_MENU_LEAVE);
            return;
        }
        fade_set(FADE_BLACK, 10, 1);
        break;
    case 4:
        if (fade_cnt()) return;
        Sys->sub_step = 7;
        Sys->sub_step4 = 0;
        break;
    case 5:
        if (!fade_cnt()) Sys->sub_step = 6;
        break;
    case 6:
        if (menu_cursor() < SHOP_MENU_LEAVE) secret_factor_jmp[menu_cursor()](menu_sw_get(3));
        break;
    default:
        secret_leave();
        break;
    }
}

/* ---- the way out ---- */

/* The home menu's own textures come back before its card messages can show. */
static void leave_screen_init()
{
    bright_init();
    fog_init(0);
    Palette_Init();
    Texture_Init();
    TexLoad(MENU_TEX);
    work_init();
}

static void secret_leave()
{
    switch (option_exit_card(leave_screen_init)) {
    case 1:
        /* the menu starts over from its set-up, which loads its textures again */
        Sys->mode = 0;
        Sys->step = Sys->sub_step = 0;
        Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
        break;
    case 2:
        home_menu_return();
        break;
    default:
        break;
    }
}

/* ---- the buying screen ---- */

static void buy_leave()
{
    Sys->sub_step3 = 4;
    fade_set(FADE_BLACK, 10, 1);
}

static void buy_msg(ShopWork* s, s32 msg)
{
    if (Work* m = s->msg_wk.get()) m->kind = (u8)msg;
}

void secret_factor_0(u16 sw)
{
    ShopWork* s = &vs_shop_w;
    switch (Sys->sub_step3) {
    case 0:
        work_list_kill(MENU_LIST);
        dm0f_30_shop_init();
        dm0c_wall_paper(BUY_WALL);
        headline_set(BUY_HEADLINE);
        memset(s, 0, sizeof *s);
        shop_goods_select(s);
        dm0f_30_set();
        dm0f_30_shop1_set(s->color, s->goods[0], s->price[0].pts);
        for (s32 i = 1; i < SHOP_SLOTS; i++) dm0f_30_shop2_set(i - 1, s->goods[i], s->price[i].pts);
        s->msg_wk = dm0f_30_msg_set();
        s->cursor_wk = dm0f_30_cursor_set();
        s->win_wk = dm0f_30_subwin_set();
        shop_cursor_first(s);
        buy_msg(s, shop_msg_mv(s));
        vs_shop_cursor(s);
        fade_set(FADE_BLACK, 10, 0);
        Sys->sub_step3 = 1;
        break;
    case 1:
        if (!fade_cnt()) Sys->sub_step3 = 2;
        break;
    case 2:
        switch (shop_input(s, sw)) {
        case SHOP_IN_LEAVE:
            buy_leave();
            break;
        case SHOP_IN_ASK:
            dm0f_30_subwin_open(s->win_wk.get());
            buy_msg(s, MSG_ASK);
            Sys->sub_step3 = 3;
            break;
        default:
            buy_msg(s, shop_msg_mv(s));
            break;
        }
        vs_shop_cursor(s);
        break;
    case 3: {
        const Work* win = s->win_wk.get();
        if (dm0f_30_subwin_open_ck(win)) return;
        const s32 slot = s->cursor;
        const s32 bought = slot >= 0 && slot < SHOP_SLOTS ? (s32)s->goods[slot] : (s32)SHOP_EMPTY;
        buy_msg(s, shop_answer(s, dm0f_30_subwin_yes(win), dm0f_30_subwin_by_decide(win)));
        if (bought != SHOP_EMPTY && s->goods[slot] == SHOP_EMPTY) {
            dm0f_30_pts_set();
            dm0f_30_goods_off(slot);
        }
        vs_shop_cursor(s);
        Sys->sub_step3 = 2;
        break;
    }
    default:
        if (fade_cnt()) return;
        secret_return();
        break;
    }
}

} // namespace GAME_NS
