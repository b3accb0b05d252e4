/* The shop's collection page: the unlocked characters in the gallery and the extras bought,
   left by cancel or by decide on its leave position; and its second page, left by cancel. */
#include "game/fade.h"
#include "game/home_menu.h"
#include "game/pad.h"
#include "game/secret.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
enum { MENU_LIST = 11, PAGE_WALL = 5, PAGE_HEADLINE = 11 };
enum : u32 { FADE_BLACK = 0xFF000000u };

void secret_factor_1(u16 sw)
{
    switch (Sys->sub_step3) {
    case 0:
        work_list_kill(MENU_LIST);
        dm0c_wall_paper(PAGE_WALL);
        headline_set(PAGE_HEADLINE);
        dm0f_page1_init();
        dm0f_page1_set(vms_work.extras);
        fade_set(FADE_BLACK, 10, 0);
        Sys->sub_step3 = 1;
        break;
    case 1:
        if (!fade_cnt()) Sys->sub_step3 = 2;
        break;
    case 2:
        if (sw & MSW_CANCEL) {
            na_req(3);
        } else if (dm0f_page1_cursor_mv(sw)) {
            na_req(2);
        } else {
            dm0f_page1_main(sw);
            break;
        }
        Sys->sub_step3 = 3;
        fade_set(FADE_BLACK, 10, 1);
        break;
    default:
        if (fade_cnt()) return;
        Sys->sub_step = 1; /* the shop menu */
        break;
    }
}
void secret_factor_2(u16 sw)
{
    switch (Sys->sub_step3) {
    case 0:
        work_list_kill(MENU_LIST);
        dm0f_page2_clear();
        for (s32 n = 0; n < 14; n++) dm0f_page2_set(n);
        fade_set(FADE_BLACK, 10, 0);
        Sys->sub_step3 = 1;
        break;
    case 1:
        if (!fade_cnt()) Sys->sub_step3 = 2;
        break;
    case 2:
        if (!(sw & MSW_CANCEL)) break;
        na_req(3);
        Sys->sub_step3 = 3;
        fade_set(FADE_BLACK, 10, 1);
        break;
    default:
        if (fade_cnt()) return;
        dm0f_page2_clear();
        Sys->sub_step = 1; /* the shop menu */
        break;
    }
}
} // namespace GAME_NS
