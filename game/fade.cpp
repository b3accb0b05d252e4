/* Fades, flashes, brightness, the background colour, fog and light. Each has its setters,
   called from many places, and a step applied once a frame. */
#include "game/fade.h"

#include "game/disp.h"
#include "game/system.h"
#include "game/vs_sys.h"

#include <cstring>

namespace GAME_NS {
// Keeps the screen-wide visual state in globals. The fade, flash, brightness and background
// setters only store values, which the per-frame steps count down or draw; the light setters pass
// theirs on at once. back_color_disp is where several parts meet: it reads the flag flash_move
// last left, then the freeze and the brightness.
GAME_VAR FadeWork fade_work;
GAME_VAR FlashWork flash_work;
GAME_VAR BrightWork bright_work;
GAME_VAR BackWork back_work;
GAME_VAR FogWork fog_work;
GAME_VAR LightWork light_work;
GAME_VAR f32 scr_fade_col[3] = {1.0f, 1.0f, 1.0f};

const f32 light_dir[3] = {0.0f, 1.0f, 1.0f};

/* The background plane lies behind everything. */
static constexpr f32 BACK_Z = 10000000.0f;

void fade_init()
{
    memset(&fade_work, 0, sizeof fade_work);
    scr_fade_col[0] = scr_fade_col[1] = scr_fade_col[2] = 1.0f;
}

void fade_set(u32 color, s32 frames, s32 dir)
{
    fade_work.active = 1;
    fade_work.color = color;
    fade_work.left = fade_work.total = frames;
    fade_work.dir = dir;
}

/* One step of the fade; the strip is drawn after everything else of the frame. */
void fade_move()
{
    FadeWork& f = fade_work;
    if (!f.active) return;
    if (f.left > 0) f.left--;
    s32 alpha;
    if (f.left > 0) {
        // Widened to 64 bits so the product with 255 cannot overflow. With total 10, the first
        // step leaves 9: alpha is 25 for dir 1 and 229 for dir 0.
        const s64 part = f.dir == 1 ? (s64)f.total - f.left : f.left;
        alpha = f.total > 0 ? (s32)(part * 255 / f.total) : 0;
    } else if (f.dir == 0) {
        // The closing step draws no strip. A dir 1 fade of nonzero length instead stays active at
        // alpha 255 until fade_set or fade_init.
        f.active = 0;
        return;
    } else {
        alpha = f.total == 0 ? 0 : 255;
    }
    f.color = (u32)alpha << 24 | (f.color & 0xFFFFFF);
    SysTransSet(fade_disp);
}

s32 fade_cnt()
{
    return fade_work.left;
}

static void flash_start(s32 kind, s32 frames, u32 color)
{
    if (Sys->flash_off) return;
    flash_work.kind = kind;
    flash_work.time = frames;
    flash_work.color = color;
}

void flash_white_set()
{
    flash_start(1, 16, 0xFFFFFF);
}

void flash_ko_set()
{
    flash_start(6, 24, 0xFFFFFF);
}

void flash_dark_long_set()
{
    flash_start(0, 120, 0);
}

void flash_dark_set()
{
    flash_start(0, 30, 0);
}

void flash_finish_set()
{
    flash_start(8, 185, 0);
}

/* A running finish flash keeps the screen. */
void flash_ending_set()
{
    if (flash_work.kind == 8 && flash_work.time != 0) return;
    flash_start(9, 180, 0);
}

void flash_move()
{
    FlashWork& f = flash_work;
    // The flag is cleared one call after time reaches 0, so a 30-frame dark flash is shown for 30
    // calls.
    if (f.time == 0) {
        f.flag = 0;
        return;
    }
    f.time--;
    switch (f.kind) {
    case 0:
        f.flag = 1;
        break;
    case 8:
        f.flag = 2;
        break;
    case 9:
        f.flag = 3;
        break;
    case 1:
    case 6:
        // White starts at 16: times 15 and 14 show, 13 and 12 do not, and it ends hidden on 1 and
        // 0.
        f.flag = (f.time >> 1) & 1; /* two frames on, two off */
        break;
    }
}

s32 flash_flag_get()
{
    return flash_work.flag;
}

void bright_init()
{
    memset(&bright_work, 0, sizeof bright_work);
    // The cleared factors are 0, which would turn the fight's background black.
    bright_set(1.0f);
}

void bright_set(f32 f)
{
    bright_work.r = bright_work.g = bright_work.b = f;
}

void bright_stop_set()
{
    bright_set(vs_sys_work.freeze ? 0.5f : 1.0f);
}

void back_color_set(u32 c)
{
    back_work.mode = 0;
    back_work.c[0] = c & 0xFFFFFF;
}

void back_color_set2(u32 top, u32 bottom)
{
    back_work.mode = 2;
    back_work.c[0] = top & 0xFFFFFF;
    back_work.c[1] = bottom & 0xFFFFFF;
}

/* A channel times a brightness factor, truncated. */
static u32 bright_ch(u32 v, f32 f)
{
    const s32 x = (s32)((f32)v * f);
    // Clamped so a factor above 1 cannot spill into the neighbouring channel: 200 at 1.5 gives
    // 300, kept at 255.
    return x < 0 ? 0 : x > 255 ? 255 : (u32)x;
}

static u32 bright_col(u32 c)
{
    return bright_ch((c >> 16) & 0xFF, bright_work.r) << 16 |
           bright_ch((c >> 8) & 0xFF, bright_work.g) << 8 | bright_ch(c & 0xFF, bright_work.b);
}

/* In the fight the background follows the flash, the super-move freeze and the brightness;
   the stored colours stay as they were set. */
void back_color_disp()
{
    s32 mode = back_work.mode;
    u32 c0 = back_work.c[0] & 0xFFFFFF, c1 = back_work.c[1] & 0xFFFFFF;
    if (game_play_ck() || cpu_max_ck()) {
        // A shown flash wins over the freeze, and both force a single colour even over a gradient.
        // In a blink's off frames the freeze or the brightness shows through.
        if (flash_flag_get()) {
            mode = 0;
            c0 = flash_work.color & 0xFFFFFF;
        } else if (vs_sys_work.hyper_flag && vs_sys_work.freeze) {
            mode = 0;
            c0 = 0;
        } else {
            c0 = bright_col(c0);
            c1 = bright_col(c1);
        }
    }
    if (mode == 0)
        nlSetBackColorZ(c0, c0, c0, BACK_Z);
    else if (mode == 2)
        nlSetBackColorZ(c0, c0, c1, BACK_Z);
}

void fog_init(s32)
{
    memset(&fog_work, 0, sizeof fog_work);
}

void fog_set()
{
    FogWork& f = fog_work;
    // Falls from 1 to 0 over n entries: n = 4 gives 1, 0.75, 0.5, 0.25, then zeros. An n of 0
    // fills zeros without dividing.
    for (s32 j = 0; j < FOG_TBL; j++) f.tbl[j] = j < f.n ? 1.0f - (f32)j / (f32)f.n : 0.0f;
    nlFogDensityF(f.density);
    // Brightness enters here, so a later bright_set reaches the fog only through another fog_set.
    nlFogTableColor(bright_ch(f.r, bright_work.r) << 16 | bright_ch(f.g, bright_work.g) << 8 |
                    bright_ch(f.b, bright_work.b));
}

void fog_disp()
{
    if (fog_work.on)
        nlFogTableSet(fog_work.tbl);
    else
        nlFogTableOff();
}

void light_init()
{
    memset(&light_work, 0, sizeof light_work);
    light_dir_set(light_dir);
    light_amb_set(1.0f);
}

void light_dir_set(const f32* v)
{
    light_work.dir[0] = v[0];
    light_work.dir[1] = v[1];
    light_work.dir[2] = v[2];
    // Passes the stored copy, not the caller's array.
    nlObjPutSetLightDirectionV(light_work.dir);
}

void light_amb_set(f32 a)
{
    light_work.amb = a;
    nlObjPutSetGlobalAmbience(a);
}

void light_dummy() {}
} /* namespace GAME_NS */
