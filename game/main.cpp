/* The home build's entry: the console start-up, the game-side initialisation, the frame
   loop, the vertical-blank handler, the disc-door check and the program's end. */
#include "game/lib_stub.h"
#include "game/system.h"

#include "game/am_load.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/net.h"
#include "game/obj_sub.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "graphics/nl_sys.h"
#include "platform/log.h"

#include <cstdlib>
#include <cstring>

namespace GAME_NS {

// The conf_ values are filled by sys_set_init beside option_w, and sys_set_load copies them into
// Sys, so they must be set before System_Init runs.
GAME_VAR u8 conf_difficulty, conf_round_time, conf_damage_level, conf_speed_fix, conf_stereo;
GAME_VAR u8 net_info_flag;
GAME_VAR u32 cfg_work;
// 0 means gd_door_ck has to issue a drive status request, 1 means one is under way and is being
// polled.
GAME_VAR s32 gd_drv_req;
GAME_VAR u32 gd_sys_hn;

/* Work areas handed to the libraries at start-up. */
static GAME_VAR u8 peri_work[2][0x400];
static GAME_VAR u8 sprite_work[0x400];
static GAME_VAR NlMatrix matrix_stack[64 + 1];
static GAME_VAR u8 gd_work[0x400], gd_dirbuf[0x400];
static GAME_VAR u8 adx_work[0x208C4];

static constexpr u32 SND_DRV_ADRS = 0x0CC00000;
static constexpr int GD_INIT_TRIES = 256;

// Sys is set before system_init because VBlankInIrq, registered there, writes through it.
void vazir_main()
{
    Sys = &sys_work;
    system_init();
    sys_data_load();
    nlWaitVSync();
    System_Init();
    for (;;) {
        frame_start();
        gd_door_ck();
        // A raised exit_req is held back while vms_work.running is 1, so frames go on until that
        // work has ended.
        if (exit_req == 1 && vms_work.running != 1) break;
        frame_main();
        vsync_wait();
        load_main();
    }
    vib_stop();
    nlWaitVSync();
    net_vsync_wait();
    system_exit();
}

void VBlankInIrq()
{
    Sys->vbl_cnt++;
    vsync_count++;
    if (task_wait != 0) task_wait--;
    if (lobby_time_flag) lobby_time++;
    stream_start_flag = 0;
    ADXT_ExecServer();
    pad_read();
}

void system_init()
{
    host_set_imask(14);
    nlSetIntrStack(nullptr);
    syHwInit();
    syMallocInit(CADDR(void, 0x8CE2A020u), 0x4800);
    const s32 cbl = syCblCheck();
    if (cbl >= 0 && cbl <= 2) nlInitLibraryDC();
    nlSysSetTextureSize(0x100000);
    host_set_imask(14);
    syHwInit2();
    pdInitPeripheral(0, peri_work[0], peri_work[1]);
    pdKbdInit();
    host_set_imask(0);
    nlSysMetricsInit();
    syStartGlobalConstructor();
    nlSysUseLatency2V();
    nlSysSetDirectListTypeLatency2V(0);
    nlSysSetVertexBufferBaseAddress(0x0CF00000);
    nlSysCreatePunchBuffer(0x10000);
    nlCreateVertexBuffer(0, 0x4000, 0x24000, 0x4000);
    nlInitPrint();
    nlPrnIndentOn();
    nlSetBorderColor(0);

    nlInitCommonTexture();
    nlInitSprite(sprite_work, 3072, 4096);
    nlInitPalette();
    nlSpriteSetImaginaryScreenSize(640, 480);
    nlPaletteDirectMode(1);
    nlSetPaletteMode(2);
    nlInitMatrix(matrix_stack, 64);
    nlMatrixMode(3);
    nlUnitMatrix();
    nlPerspective(7464, 1.3333334f, 0.3f, 12000.0f);
    nlMatrixMode(1);
    nlFogTableColor(0x101010);
    nlFogDensity(0xFF09);

    // -1 marks ADXT as not started. The exits in the loop below come before ADXT_Init, and
    // system_exit then skips ADXT_Finish.
    adxt = -1;
    // Codes -23 and -33 end the program normally at once. Other failures are retried, and the
    // 256th ends it with an error status.
    for (int i = 0;; i++) {
        const s32 r = gdFsInit(8, gd_work, 8, gd_dirbuf);
        if (r == 0) break;
        if (r == -23 || r == -33) system_exit();
        if (i + 1 >= GD_INIT_TRIES) system_exit_error();
    }
    gdFsEntryErrFuncAll(reinterpret_cast<void*>(gd_err_func), nullptr);
    cfg_work = 0x0CE26000;
    syCfgInit(CADDR(void, cfg_work));
    // This must follow syCfgInit, as the value 255 makes it read the sound mode, and come before
    // the stereo choice below, which tests conf_stereo.
    sys_set_init(255);

    file_load3(0, CADDR(void, SND_DRV_ADRS), 1);
    nlsndInit(CADDR(void, SND_DRV_ADRS), 0);
    com_sound_load(0);
    sound_init();
    adxt = 0;
    nlsndStreamInit(0, 2, 0);
    ADXT_Init();
    adxt = (s32)Cptr<AdxPlayer>::narrow(ADXT_Create(2, adx_work, sizeof adx_work));
    if (adxt) ADXT_SetAutoRcvr(adx_handle(), 1);
    if (conf_stereo)
        stereo_set();
    else
        mono_set();

    syRtcInit();
    nlObjPutInit();
    nlObjPutInitTexture();
    nlObjPutMvInit(0x80);
    nlObjPutMvSetMode(1);
    nlDispStripInit();

    file_load(665, CADDR(void, 0x0CE00000), 0);
    file_load(664, CADDR(void, 0x0CE08000), 0);
    thd_file_load(1, CADDR(void, 0x0CE0A000));
    thd_file_load(2, CADDR(void, 0x0CE1D000));
    const s32 exec_len = file_load(148, CADDR(void, 0x0CE1E000), 0);
    // A failed or empty read gives length 0. Without the test a result of -1 would become
    // 4294967295 as a u32.
    vms_exec_len = exec_len > 0 ? (u32)exec_len : 0;
    file_load(146, CADDR(void, 0x0CE2EA00), 0);

    nlInitInterruptDC();
    // Registered only after ADXT_Init, since the handler calls ADXT_ExecServer on each vertical
    // blank.
    nlSetIntrFunction(1, VBlankInIrq);
    nlSetIntrFunction(0, vblank_func);
    net_info_flag = ntInfIsNetworkInfo() != -3;
}

void System_Init()
{
    SortModeSet(1);
    Sys = &sys_work;
    // Only the first half of sys_work is cleared, so fields beyond the midpoint keep their values.
    // The assignments to Sys must come after this.
    memset(&sys_work, 0, sizeof sys_work / 2);
    Sys->phase = 32;
    spr_layer_b[0] = 6;
    spr_layer_b[1] = 0;
    spr_layer_b[2] = 0;
    Sys->region = 1;
    // The cable results 0, 1 and 2 become video 1, 0 and 2. Any other result leaves option_w.video
    // as it was.
    switch (syCblCheck()) {
    case 1:
        Sys->cbl_ok = 1;
        option_w.video = 0;
        break;
    case 2:
        option_w.video = 2;
        break;
    case 0:
        option_w.video = 1;
        break;
    }
    Sys->menu_no = 8;
    Sys->last_menu = 0xFF;
    sys_set_load();
    pause_init();
    vib_init();
    Sys->demo_mark = 0;
    Sys->dbg_sw = 0;
    Sys->unlock[0] = 0x00FFFF77;
    Sys->unlock[1] = 0x02000004;
    sys_init_com();
}

// Needs the two files system_init reads to 0x0CE0A000 and 0x0CE1D000 still in place. The offset
// sets the common texture number a list loads from: the first starts at 0, the second at 2, and it
// returns to 0 for later loads.
void Texture_Init()
{
    nlFreeCommonTextureAll();
    nlSetCommonTextureOffset(0);
    nlDispStripLoadTexture(0, CADDR(const NlTexDesc, 0x0CE0A000));
    nlSetCommonTextureOffset(2);
    nlSpriteLoadTexture(CADDR(const NlTexDesc, 0x0CE1D000), nullptr);
    nlSetCommonTextureOffset(0);
    sprite_init();
    sprite_keep_flag = 0;
    obj_list_clear();
}

// Only raises the request and passes the error on unchanged; the frame loop does the actual
// leaving.
s32 gd_err_func(void*, s32 error)
{
    if (error == -23 || error == -33) exit_req = 1;
    return error;
}

// Works across frames: one call issues the request and returns, later calls poll it. Once the file
// system's state is no longer 4, gd_drv_req drops to 0 and the next call asks again.
void gd_door_ck()
{
    if (gd_drv_req == 0) {
        const s32 r = gdFsReqDrvStat();
        if (r == 0)
            gd_drv_req = 1;
        else if (r == -23 || r == -33)
            exit_req = 1;
        return;
    }
    GDFS sys = gdFsGetSysHn();
    gd_sys_hn = Cptr<void>::narrow(sys);
    if (gdFsGetStat(sys) != 4) gd_drv_req = 0;
    const s32 drv = gdFsGetDrvStat();
    if (drv == 6 || drv == 7) exit_req = 1;
}

void net_vsync_wait()
{
    if (Sys->game_mode == 5) nlWaitVSync();
}

// Libraries are closed before the memory and hardware layers they stand on. It also serves
// failures early in system_init, when much has not been started.
void system_exit()
{
    mdmClose();
    mdmFinish();
    syStartGlobalDestructor();
    if (adxt != -1) ADXT_Finish();
    syCfgExit();
    gdFsFinish();
    pdExitPeripheral();
    pdKbdExit();
    nlExitSystem();
    syMallocFinish();
    syHwFinish();
    host_set_imask(15);
    syBtExit();
}

void system_exit_error()
{
    // The status has to be set first, because system_exit ends in syBtExit.
    syBtSetExitStatus(1);
    system_exit();
}

// Bits 1, 2 and 4 each reset one group of options. Only exactly 255 also sets sound and vibration:
// 7 resets all three groups but leaves those two alone.
void sys_set_init(u32 flags)
{
    if (flags & 1) {
        option_w.difficulty = conf_difficulty = 1;
        option_w.round_time = conf_round_time = 2;
        option_w.damage = conf_damage_level = 1;
        option_w.speed = conf_speed_fix = 0;
        option_w.rule_b = 0;
        option_w.clr_b[3] = 0;
    }
    if (flags & 2) {
        option_w.com_window[0] = option_w.com_window[1] = 0;
        option_w.clr_b[0] = 0;
        for (int pad = 0; pad < 2; pad++)
            for (int b = 0; b < 6; b++) option_w.button[pad][b] = (u16)b;
    }
    if (flags & 4) {
        option_w.scr_ofs_x = option_w.scr_ofs_y = 0.0f;
        option_w.clr_b[1] = option_w.clr_b[2] = 0;
        if (flags == 255) {
            s32 mode = 0;
            syCfgGetSoundMode(&mode);
            // The system's value is inverted: mode 0 gives 1, which selects stereo_set at
            // start-up, and mode 1 gives 0 for mono_set.
            option_w.sound = conf_stereo = (u8)(mode ^ 1);
            option_w.reset_done = 1;
            option_w.vibration = 0;
        }
    }
}

// Reads the conf_ copies and not option_w, so a change made to option_w alone does not reach Sys
// here.
void sys_set_load()
{
    Sys->stereo = conf_stereo;
    Sys->demo_sound = 1;
    Sys->rule_a = 1;
    Sys->voice_alt = 0;
    Sys->difficulty = conf_difficulty;
    Sys->rule_c = 1;
    Sys->damage_level = conf_damage_level;
    Sys->vms_mode = 0;
    Sys->vm_write = 0;
    Sys->speed_rule = conf_speed_fix;
    Sys->entry_flag = 0;
    Sys->play_flag = 0;
    Sys->open_lv = 0;
    Sys->round_time = conf_round_time;
    Sys->rule_g = Sys->rule_h = Sys->rule_i = Sys->rule_j = 0;
    Sys->rule_k = Sys->rule_l = Sys->rule_m = 0;
}

} /* namespace GAME_NS */
