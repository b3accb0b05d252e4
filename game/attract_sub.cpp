/* What the attract's screens share in both builds: the step table, the clearing of a new
   screen (its pool, camera, brightness, fog and fade), the lights and the title's fog, the
   set-ups of the start, the logo, the title and the coin screen, the title's timetable, the
   title's and the rights notice's steps, the opening scene's step, the logo scene's fading
   model and the sound reset. */
#include "game/attract.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/obj_sub.h"
#include "game/ranking.h"
#include "game/scr.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

#include <cstring>

namespace GAME_NS {
// Runs the attract one frame at a time and builds its screens. attract_step picks a routine by the
// mode byte; inside a screen, step 0 is the set-up and any other value the running frames. The
// screen set-ups rely on attract_screen_reset having run first, because it empties the object pool
// and resets fog and fade. Objects, the title's fog and the opening fade therefore come after it.
// While the title runs, its counter drives both the timetable here and the objects that read it.
void attract_per_screen_clr()
{
    // Clears half the record's size from game_frame on, so that field must not lie past the
    // middle. coin_init sets its step before calling this, so the step byte must lie in front of
    // it.
    memset(&Sys->game_frame, 0, sizeof(SysWork) / 2);
    memset(&vs_sys_work, 0, sizeof vs_sys_work);
}

// The mode byte is left alone; with the steps at 0 the next mode begins with its set-up.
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

// Events match by equality, so the counter has to pass through each value once, rising by one a
// frame.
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
    // title_init starts the counter at -90 and the wait at 840, so the wait ends at counter 750.
    // This value comes up only if loading holds the title 90 frames longer.
    case 840:
        stream_stop();
        fade_set(0, 60, 1);
        break;
    default:
        break;
    }
    for (int i = 0; i < 6; i++)
        if (c == title_sparkle_tbl[i]) at03_ef3_set(i);
    // Runs for counters -89 to 319, 409 times, taking the density from 1780 to 3671.625;
    // attract_title's fog_set follows in the same frame.
    if (c < 320) fog_work.density += 4.625f;
}

void attract_opening()
{
    attract_opening_main();
}

static void ef0_main(Work*) {}

// logo_move calls this 245 frames into the scene, just after the logo pieces finish their 240
// frames.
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

static constexpr u32 WHITE = 0xFFFFFFFF;

void attract_start_set()
{
    Palette_Init();
    Texture_Init();
    attract_per_screen_clr();
    work_init();
    total_vol_init();
    rank_name_chk();
}

void logo_screen_set()
{
    Palette_Init();
    Texture_Init();
    TexLoad(13);
    attract_screen_reset();
    attract_light(0.3f);
    fade_set(WHITE, 60, 0);
    at01_ef_set_all();
}

void title_screen_set(s32 n)
{
    Palette_Init();
    Texture_Init();
    total_vol_init();
    TexLoad(n);
    attract_screen_reset();
    attract_light(1.0f);
    attract_fog_title();
    at03_ef4_set();
    at03_ef1_set();
    at03_ef5_set();
    fade_set(WHITE, 60, 0);
    attract_demo_load();
    // attract_title returns early on the set-up frame, so the drawing is queued here for that
    // frame.
    SysTransSet(disp_front_info);
}

// coin_init must already have loaded the textures and reset the screen. The title's events do not
// run here, so the parts are all made at once.
void coin_screen_set()
{
    attract_light(1.0f);
    attract_fog_title();
    at03_ef8_set();
    at03_ef1_set();
    at03_ef5_set();
    at03_ef7_set();
    for (int part = 0; part < 5; part++) at03_ef0_set(part);
    fade_set(0, 60, 0);
    stream_stop();
    ex_se_req(1);
}

void attract_sound_reset()
{
    stream_stop();
    sound_all_off();
    se_all_off();
    total_vol_set(127);
    se_vol_up(0, 1);
    se_vol_up(1, 1);
    s3l_fade_in_set(1);
}

static void (*const attract_title_jmp[])() = {title_init, title_move};

static void attract_title()
{
    // Read before the call, since title_init sets the step itself. While a load is pending
    // title_init leaves it at 0 and is tried again next frame.
    const s32 moving = Sys->step != 0;
    attract_title_jmp[Sys->step != 0]();
    if (!moving) return;
    // Runs after title_move, so the objects see the counter value this frame's events used.
    work_list_move(11);
    fog_set();
    SysTransSet(disp_front_info);
}

static void (*const attract_copyright_jmp[])() = {copyright_init, copyright_move};

static void attract_copyright()
{
    attract_copyright_jmp[Sys->step != 0]();
}

// The screens write these indices straight into the mode byte, so the order of the entries must
// not change.
static void (*const attract_jmp[])() = {
    attract_init,      /* 0 */
    attract_logo,      /* 1 */
    attract_opening,   /* 2 */
    attract_title,     /* 3 */
    attract_copyright, /* 4 */
    attract_demo,      /* 5 */
    RankDemoMain,      /* 6 */
    attract_coin,      /* 7 */
    attract_08,        /* 8 */
    attract_09,        /* 9 */
    attract_10,        /* 10 */
};

void attract_step()
{
    Sys->demo_flag = 0;
    const s32 mode = Sys->mode;
    constexpr s32 n = sizeof attract_jmp / sizeof attract_jmp[0];
    GAME_ASSERT(mode >= 0 && mode < n);
    // The range is tested again besides the assertion, so a bad mode skips the call, while the
    // random numbers below are still drawn.
    if (mode >= 0 && mode < n) attract_jmp[mode]();
    nlRand();
    Rnd();
}
} /* namespace GAME_NS */
