/* The home menu task. Until its screens exist it starts an arcade game at once for the
   sides that joined. */
#include "game/disp.h"
#include "game/system.h"
#include "game/vms.h"

namespace GAME_NS {
void home_menu()
{
    if (soft_reset_ck(1)) return;
    Sys->game_mode = 0;
    Sys->phase = 96;
    Sys->task = 2;
    Sys->mode = 0;
    Sys->step = 0;
    Sys->sub_step = 0;
}

void menu_obj_disp(Work* wk)
{
    if (wk->disp_on && wk->model) obj_disp(wk, 12);
}

void pause_obj_disp(Work* wk)
{
    if (wk->disp_on && wk->model) obj_disp(wk, 13);
}
} /* namespace GAME_NS */
