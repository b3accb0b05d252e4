/* What the attract's screens share in both builds: the clearing of a new screen (its pool,
   camera, brightness, fog and fade), the lights and the title's fog, the title's timetable,
   the opening scene's step and the logo scene's fading model. */
#include "game/attract.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
void attract_per_screen_clr()
{
    memset(&Sys->game_frame, 0, sizeof(SysWork) / 2);
    memset(&vs_sys_work, 0, sizeof vs_sys_work);
}

void attract_steps_clr()
{
    Sys->step = Sys->sub_step = 0;
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = Sys->sub_step5 = 0;
}

void attract_light(f32 amb)
{
    light_dir_set(light_dir);
    light_amb_set(amb);
}

void attract_fog_title()
{
    fog_init(0);
    fog_work.on = 1;
    fog_work.n = 91;
    fog_work.density = 1780.0f;
    fog_work.r = 19;
    fog_work.g = 24;
    fog_work.b = 91;
    fog_set();
}

void attract_screen_reset()
{
    work_init();
    scr_work_init();
    attract_scr_set();
    bright_init();
    fog_init(0);
    fade_init();
    back_color_set(0);
}

void attract_scr_set()
{
    scr_work.program = 1;
    scr_work.phase = 0;
    scr_work.path_no = 0;
}

/* The title's counter -> the flying letter that starts */
static const struct {
    s16 at;
    u8 letter;
} title_letter_tbl[] = {
    {188, 6}, {198, 7}, {208, 8}, {218, 9}, {228, 10}, {238, 11},
    {240, 0}, {250, 1}, {260, 2}, {270, 3}, {280, 4},  {290, 5},
};
static const s16 title_sparkle_tbl[] = {410, 420, 450, 460, 490, 500};

void attract_title_event(s16 c)
{
    for (const auto& t : title_letter_tbl)
        if (c == t.at) at03_ef2_set(t.letter);
    switch (c) {
    case 350:
        for (int part = 0; part < 3; part++) at03_ef0_set(part);
        ex_se_req(2);
        fade_set(0xFFFFFFFF, 20, 0);
        break;
    case 375:
        at03_ef7_set();
        break;
    case 380:
        at03_ef6_set();
        break;
    case 400:
        at03_ef0_set(3);
        at03_ef0_set(4);
        break;
    case 840:
        stream_stop();
        fade_set(0, 60, 1);
        break;
    default:
        break;
    }
    for (int i = 0; i < 6; i++)
        if (c == title_sparkle_tbl[i]) at03_ef3_set(i);
    if (c < 320) fog_work.density += 4.625f;
}

void attract_opening()
{
    attract_opening_main();
}

static void ef0_main(Work*) {}

Work* sys_mode_ef0_set()
{
    Work* wk = work_get(nullptr, 5, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->routine = ef0_main;
    wk->model = obj_model(obj_dm09, 8);
    wk->disp_flags = DF_SCR_FADE;
    return wk;
}
} /* namespace GAME_NS */
