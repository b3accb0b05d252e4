/* The arcade build's entry: the board's start-up with the I/O board, the credits, the
   bookkeeping, the settings and the cartridge's resident data, the power-on screens, the
   game-side initialisation from the operator's settings, the frame loop and the
   vertical-blank handler. The loop never ends: a cabinet has no way out but power. */
#include "game/lib_stub.h"
#include "game/system.h"

#include "game/am_load.h"
#include "game/book.h"
#include "game/cart.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/jamma.h"
#include "game/pad.h"
#include "game/sound.h"
#include "game/sprite.h"
#include "game/sys_set.h"
#include "game/tex_load.h"
#include "game/vms.h"
#include "graphics/nl_sys.h"
#include "vazir/nl_am.h"
#include "vazir/vazir_cart.h"

#include <cstring>

namespace GAME_NS {
GAME_VAR Cptr<u32> sys_flag;

/* Work areas handed to the libraries at start-up. */
static GAME_VAR u8 sprite_work[0x400];
static GAME_VAR NlMatrix matrix_stack[64 + 1];
static GAME_VAR u8 peri_recv_buff[0x400], peri_send_buff[0x400];

static constexpr u32 SND_DRV_ADRS = 0x0CC00000;
static constexpr u32 COM_TEX_ADRS = 0x0CE00000, COM_POL_ADRS = 0x0CE08000;
static constexpr u32 FONT_ADRS = 0x0CE0A000, SPRITE_ADRS = 0x0CE1D000;
/* Unlock words: the characters open from the start. */
static constexpr u32 UNLOCK_START_A = 0xC0FCFAFF, UNLOCK_START_B = 0x01803300;

/* The deferred drawing's second list: the arcade build puts nothing in it. */
static void SysTransReset2() {}
static void SysTrans2() {}

void vazir_main()
{
    Sys = &sys_work;
    system_init();
    sys_data_load();
    warning_disp();
    jamma_err_init();
    System_Init();
    for (;;) {
        frame_start();
        SysTransReset2();
        credit_str_set();
        book_coin_ck();
        jamma_err_ck();
        frame_main();
        SysTrans2();
        vsync_wait();
        load_main();
    }
}

void VBlankInIrq()
{
    Sys->vbl_cnt++;
    vsync_count++;
    stream_start_flag = 0;
    if (task_wait != 0) task_wait--;
    nlaPutLED((s32)(Sys->vbl_cnt & 0xFF));
    if (!rom_dma_flag) pdExecPeripheralServer();
    jamma_read();
}

/* The graphics library, its textures, sprites, palettes and matrices. */
static void nl_init()
{
    nlInitLibrary();
    nlSysSetTextureSize(0x300000);
    syHwInit2();
    nlSysMetricsInit();
    nlSysUseLatency2V();
    nlSysSetDirectListTypeLatency2V(0);
    nlSysSetVertexBufferBaseAddress(0x0CF00000);
    nlSysCreatePunchBuffer(0x10000);
    nlCreateVertexBuffer(0, 0x4000, 0x24000, 0x4000);
    nlSysSetTimeOutCount(10, 0);
    nlInitPrint();
    nlPrnIndentOn();
    nlSetBackColor(0, 0, 0);
    nlSetBorderColor(0);
    nlInitCommonTexture();
    nlInitSprite(sprite_work, 3072, 4096);
    nlInitPalette();
    nlSpriteSetImaginaryScreenSize(640.0f, 480.0f);
    nlPaletteDirectMode(1);
    nlSetPaletteMode(2);
    nlInitMatrix(matrix_stack, 64);
    perspective_init();
    nlFogTableColor(0x101010);
    nlFogDensity(0xFF09);
}

void system_init()
{
    syHwInit_VAZIR();
    nlaGetBootFlag();
    sys_flag = nlaGetSystemFlag();
    nl_init();
    /* The loading text goes to the console's text printer: the first frame is empty. */
    nlSetFontSize(16, 16);
    nlLocate(12, 14);
    nlPrintf("LOADING GAME NOW...\n");
    nlWaitVSync();
    nlSetFontSize(8, 8);

    pdInitPeripheral(0, peri_recv_buff, peri_send_buff);
    nlaInitSystem();
    nlaJAMMAInit();
    nlaJAMMACreditInit();
    jamma_init();
    nlaROMTypeSet(1, 0);
    credit_conf = nlaGetCreditConf();
    nlaGetCreditData(&credit_info);
    backup_init();
    sys_set_load();
    sys_open_init();

    file_load(FILE_DRIVER, CADDR(void, SND_DRV_ADRS), 1);
    nlsndInit(CADDR(void, SND_DRV_ADRS), 512);
    com_sound_load(0);
    sound_init();

    nlObjPutInit();
    nlObjPutInitTexture();
    nlObjPutMvInit(128);
    nlObjPutMvSetMode(1);
    nlDispStripInit();

    rom_dma_flag = 1;
    nlaReadROMDMA(RESIDENT_ROM, CADDR(void, RESIDENT_ADRS), RESIDENT_SIZE);
    file_load(FILE_COM_TEX, CADDR(void, COM_TEX_ADRS), 0);
    file_load(FILE_COM_POL, CADDR(void, COM_POL_ADRS), 0);
    thd_file_load(FILE_FONT, CADDR(void, FONT_ADRS));
    thd_file_load(FILE_SPRITE, CADDR(void, SPRITE_ADRS));
    rom_dma_flag = 0;

    nlInitInterrupt();
    nlSetIntrFunction(1, VBlankInIrq);
    nlSetIntrFunction(0, vblank_func);
}

/* The system record from the operator's settings and the board's flags. */
static void sys_work_set()
{
    Sys->phase = 0x20;
    Sys->region = (u8)sys_flag[0];
    Sys->cbl_ok = sys_flag[3] == 1;
    Sys->stereo = conf_stereo;
    Sys->demo_sound = sys_flag[1] ? (conf_demo_sound_half ? 2 : 1) : 0;
    Sys->rule_a = conf_cont_enable;
    Sys->voice_alt = conf_voice_type;
    Sys->difficulty = conf_difficulty;
    Sys->rule_c = conf_time_speed;
    Sys->damage_level = conf_damage_level;
    Sys->vms_mode = conf_vms_mode;
    Sys->vm_write = conf_vm_write;
    Sys->speed_rule = conf_speed_fix;
    Sys->entry_flag = conf_event_flag;
    Sys->play_flag = conf_no_challenge_flag;
    Sys->open_lv = conf_open_lv;
    Sys->round_time = 2;
    Sys->dbg_sw = 0;
    Sys->demo_mark = 0;
    Sys->unlock[0] = UNLOCK_START_A;
    Sys->unlock[1] = UNLOCK_START_B;
    Sys->unlock[2] = Sys->unlock[3] = 0;
}

void System_Init()
{
    Sys = &sys_work;
    memset(&sys_work, 0, sizeof sys_work / 2);
    sys_work_set();
    vib_init();
    sys_init_com();
}

void Texture_Init()
{
    nlFreeCommonTextureAll();
    nlSetCommonTextureOffset(0);
    nlDispStripLoadTexture(0, CADDR(const NlTexDesc, FONT_ADRS));
    nlSpriteLoadTextureOnce(CADDR(const NlTexDesc, FONT_ADRS), nullptr, 1);
    nlSetCommonTextureOffset(2);
    nlSpriteLoadTexture(CADDR(const NlTexDesc, SPRITE_ADRS), nullptr);
    nlSetCommonTextureOffset(0);
    nlSetCommonTextureOffset(0);
    sprite_init();
    sprite_keep_flag = 0;
    obj_list_clear();
}
} /* namespace GAME_NS */
