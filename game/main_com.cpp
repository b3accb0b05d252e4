/* What both builds' start-up and main loop run alike: the palette rows the game's colour
   work starts from, the end of the system record's set-up and a frame's game work. */
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/lib_stub.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/system.h"
#include "game/vms.h"
#include "graphics/nl_sys.h"

namespace GAME_NS {
void Palette_Init()
{
    nlFreePaletteAll();
    for (int i = 0; i < COL_WORK_MAX; i++) {
        col_work[i].pal_no = i;
        col_work[i].count = 16;
        col_work[i].flag = 0;
    }
}

/* Once each build has filled its own fields of the system record: the frame wait, the
   screen and debug state, then the colours, textures, fades, fog, debug flags, rankings,
   the output mode and the card. */
void sys_init_com()
{
    task_wait = 3;
    stage_no = 0;
    dbg_mode = 0;
    tex_req_flag = 0;
    tex_req_no = 0;
    sprite_keep_flag = 0;
    Palette_Init();
    Texture_Init();
    fade_init();
    bright_init();
    fog_init(10);
    dbg_flag_init();
    rank_data_init();
    if (Sys->stereo)
        stereo_set();
    else
        mono_set();
    vms_init();
}

void frame_start()
{
    nlWaitVSync();
    nlSysMetricsCpuPowerStart();
    key_repeat(0);
    key_repeat(1);
}

void frame_main()
{
    sound_vsync();
    vsync_flag = 0;
    vsync_count = 0;
    System_Main();
    vms_check();
    SysTrans();
}
} /* namespace GAME_NS */
