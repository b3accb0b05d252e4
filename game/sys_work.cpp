/* What the start-up of both builds shares: the system record and the loop's counters, the
   options record, the timer interrupt's handler and the wait for it, the screen adjustment
   and the debug flags. */
#include "game/system.h"

#include "game/fade.h"
#include "game/sprite.h"
#include "graphics/nl_sys.h"
#include "platform/log.h"

#include <cstdlib>
#include <cstring>

namespace GAME_NS {

GAME_VAR SysWork sys_work;
GAME_VAR Cptr<SysWork> Sys;
GAME_VAR OptionWork option_w;
GAME_VAR s32 exit_req, reset_lock, task_wait, vsync_flag, vsync_count;
GAME_VAR s32 adxt;
GAME_VAR u8 net_play_flag, net_side;
GAME_VAR u8 dbg_flag[60];
GAME_VAR u8 stage_no, dbg_mode;

static constexpr u32 VSYNC_TIMEOUT = 167001; /* microseconds */

AdxPlayer* adx_handle()
{
    return adxt == -1 ? nullptr : CADDR(AdxPlayer, (u32)adxt);
}

/* Waits for the frame's timer interrupt. The host's timer stops counting within a frame, so
   the wait also ends when the count no longer moves (the time-out would never pass). */
void vsync_wait()
{
    const u32 start = syTmrGetCount();
    u32 last = start;
    while (!vsync_flag) {
        const u32 now = syTmrGetCount();
        if (syTmrCountToMicro(syTmrDiffCount(start, now)) >= VSYNC_TIMEOUT) break;
        if (now == last) break;
        last = now;
    }
}

void vblank_func()
{
    vsync_flag = 1;
    nlLoadCorePaletteData();
    fog_disp();
    tex_req_send();
}

/* A picture offset as the window takes it: the card's file may hold any float there, so it
   is held to -10..10 pixels and a NaN is 0. */
static f32 adjust_hold(f32 v)
{
    if (v != v) return 0.0f;
    return v < -10.0f ? -10.0f : v > 10.0f ? 10.0f : v;
}

void disp_adjust_set()
{
    for (int i = 0; i < 2; i++) {
        nlSetWindowSize(0, 0, 640, 480);
        nlSetBackColorZ(0, 0, 0, 0.001f);
        nlWaitVSync();
    }
    nlSetWindowSize(adjust_hold(option_w.scr_ofs_x), adjust_hold(option_w.scr_ofs_y), 640, 480);
}

void disp_adjust_clear()
{
    for (int i = 0; i < 2; i++) {
        nlSetWindowSize(0, 0, 640, 480);
        nlSetBackColorZ(0, 0, 0, 0.001f);
        nlWaitVSync();
    }
    nlSetWindowSize(0, 0, 640, 480);
}

void dbg_flag_init()
{
    memset(dbg_flag, 0, sizeof dbg_flag);
}

/* Nothing sets the development switch, so every flag it guards stays off. */
s32 dbg_flag_ck(s32 item, s32 page)
{
    if (!Sys->dbg_sw) return 0;
    const s32 i = page * 4 + item;
    return i >= 0 && i < (s32)sizeof dbg_flag ? dbg_flag[i] : 0;
}

#ifndef NDEBUG
void game_assert_fail(const char* what, const char* file, int line)
{
    host_log("game: %s:%d: %s does not hold", file, line, what);
    abort();
}
#endif
} /* namespace GAME_NS */
