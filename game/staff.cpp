/* The staff credits after the final boss: a roll of credit lines in sprite letters over the
   title background, with pictures sliding in and out beside it; then a rights notice, two
   logos and a closing text, and the game over. */
#include "game/am_load.h"
#include "game/attract.h"
#include "game/disp.h"
#include "game/fade.h"
#include "game/flow.h"
#include "game/mes.h"
#include "game/pad.h"
#include "game/pl_main.h"
#include "game/ranking.h"
#include "game/scr.h"
#include "game/select.h"
#include "game/sound.h"
#include "game/system.h"
#include "game/tex_load.h"

#include <cstring>

namespace GAME_NS {

// Plays the credits as phases chosen by sub_step3, inside the three steps that staff_main chooses
// by sub_step2. The roll reads a byte text and a picture table through two offsets, and each
// letter or picture becomes an object that moves and frees itself. The flags staff_out and
// staff_stop are how the roll reaches objects already on screen. wait_cnt times the phases, while
// wait_cnt4 and wait_cnt3 pace the lines and the pictures. staff_main runs the step first and then
// moves the lists, so a flag takes effect in the same frame.
enum {
    STAFF_HEAD = 254, /* the next lines are headings */
    STAFF_LINE = 253, /* the next lines are ordinary */
    STAFF_BIG = 252,  /* big letters from now on */
    STAFF_END = 255,
    STAFF_CTRL = 240, /* codes from here on are control codes */
    ROLL_TIME = 6000,
    LINE_TIME = 32,
    GAME_STEP_OVER = 5,
    PIC_SPRITE = 2320,
    CHR_TEX = 2322,
    BLACK = 0,
    WHITE = 0xFFFFFFFFu,
};

// The picture table stores these numbers as its fourth byte, so their order must not change.
// PIC_MOTIONS is the bound that staff_pic_set checks against.
enum { PIC_STAY, PIC_SHAKE, PIC_LEFT, PIC_RIGHT, PIC_DOWN, PIC_UP, PIC_MOTIONS };

// The pointers are byte offsets into the text and the picture table. staff_head and staff_big
// apply to letters made from now on, while staff_out and staff_stop act on those already rolling.
// staff_init must reset them all before a new run.
GAME_VAR u32 staff_ptr, staff_pic_ptr;
GAME_VAR u8 staff_head, staff_big, staff_out, staff_stop;
static const f32 staff_light_dir[3] = {0.0f, -0.7071068f, -0.7071068f};

/* The byte at the text pointer; past the text it reads as the end. */
static u8 staff_byte()
{
    return staff_ptr < staff_data_size ? staff_data[staff_ptr] : (u8)STAFF_END;
}

static bool human_start()
{
    // Start counts only from a side a human is playing.
    for (s32 side = 0; side < 2; side++)
        if ((Sys->human_sides & (1u << side)) && (sw_work[side].now & SW_START)) return true;
    return false;
}

static void sound_off()
{
    sound_all_off();
    se_all_off();
    stream_stop();
}

/* ---- the letters ------------------------------------------------------------------------ */

static void spr_place(Work* wk)
{
    wk->spr.x = wk->pos[0];
    wk->spr.y = wk->pos[1];
}

// The letter sheet is a grid of 8 columns and 4 rows, so a cell is 0.125 wide and 0.25 high. K is
// letter 10, in column 2 of row 1, at u 0.25 and v 0.25. The signs take columns 2 to 7 of the last
// row, after Y and Z.
static void glyph_cell(s32 code, f32* u, f32* v)
{
    static const struct {
        char c;
        f32 u;
    } sign_tbl[] = {{'!', 0.625f}, {'&', 0.25f},  {'(', 0.75f},
                    {')', 0.875f}, {'-', 0.375f}, {'.', 0.5f}};
    if (code >= 'A' && code <= 'Z') {
        const s32 k = code - 'A';
        *u = (f32)(k % 8) * 0.125f;
        *v = (f32)(k / 8) * 0.25f;
        return;
    }
    *u = 0.0f;
    *v = 0.75f;
    for (const auto& s : sign_tbl)
        if (s.c == code) *u = s.u;
}

static void staff_chr_move(Work* wk)
{
    // The cell and size are worked out once, on the first move, because staff_chr_set fills in the
    // code and size only after spr_new has returned.
    if (wk->routine_no[0] == 0) {
        wk->routine_no[0] = 1;
        f32 u = 0, v = 0;
        glyph_cell(wk->param, &u, &v);
        wk->spr.ua = u;
        wk->spr.ub = u + 0.125f;
        wk->spr.va = v;
        wk->spr.vb = v + 0.25f;
        const f32 size = wk->param2 ? 2.0f : 1.0f;
        wk->spr.scale_x = 0.125f * size * wk->scale[0];
        wk->spr.scale_y = 0.25f * size * wk->scale[1];
    }
    // Stopping the scroll does not stop the fade below.
    if (!staff_stop) wk->pos[1] += wk->spd[1];
    if (staff_out) {
        // 32 steps of 1/32 take the letter from full to nothing, the same 32 frames staff_roll
        // allows before staff_roll_out.
        wk->spr.alpha -= 1.0f / 32.0f;
        if (++wk->timer >= 32) {
            work_free(wk);
            return;
        }
    }
    // The letter has passed the top of the screen. Every path that frees it returns at once, so a
    // freed work is not touched again.
    if (wk->pos[1] < -48.0f) {
        work_free(wk);
        return;
    }
    spr_place(wk);
}

static Work* spr_new(s32 texture, f32 x, f32 y, WorkFn* fn)
{
    Work* wk = work_get(nullptr, 6, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 0;
    wk->routine = fn;
    for (f32& s : wk->scale) s = 1.1f;
    wk->pos[0] = x + staff_ofs_x();
    wk->pos[1] = y + staff_ofs_y();
    // Cleared first, so that only the fields set below are other than zero.
    memset(&wk->spr, 0, sizeof wk->spr);
    wk->spr.texture = texture;
    wk->spr.scale_x = wk->spr.scale_y = 1.1f;
    wk->spr.ub = wk->spr.vb = 1.0f;
    wk->spr.alpha = 1.0f;
    wk->spr.mode = 1;
    spr_place(wk);
    return wk;
}

Work* staff_chr_set(s32 code, f32 x, f32 speed)
{
    // staff_head is 0 or 1 and picks texture 2322 for ordinary lines or 2323 for headings.
    Work* wk = spr_new(CHR_TEX + staff_head, x, 496.0f, staff_chr_move);
    if (!wk) return nullptr;
    wk->param = (u8)code;
    // The size is kept in the letter, so a later change of staff_big leaves lines already on
    // screen alone.
    wk->param2 = staff_big;
    wk->spd[1] = speed;
    return wk;
}

/* ---- the pictures ----------------------------------------------------------------------- */

/* Step words: lw[0] the step, lw[1] its frames left. */
enum { PS_INIT, PS_IN, PS_WAIT, PS_MOVE, PS_HOLD, PS_OUT };

static void pic_window(Work* wk, f32 u0, f32 u1)
{
    wk->spr.ua = u0;
    wk->spr.ub = u1;
    wk->spr.va = 0.0f;
    wk->spr.vb = 1.0f;
}

static void pic_next(Work* wk, s32 step, s32 frames)
{
    wk->lw[0] = step;
    wk->lw[1] = frames;
}

/* Fades by step a frame; true when the frames have run out. */
static bool pic_fade(Work* wk, f32 step)
{
    // The alpha is clamped to 0-1 because the steps are added up as floats and could pass the end.
    wk->spr.alpha += step;
    wk->spr.alpha = wk->spr.alpha < 0.0f ? 0.0f : wk->spr.alpha > 1.0f ? 1.0f : wk->spr.alpha;
    return --wk->lw[1] <= 0;
}

static void pic_in(Work* wk, f32 step, s32 next, s32 frames)
{
    if (pic_fade(wk, step)) pic_next(wk, next, frames);
}

/* pic_out: the fade out, then the picture goes. */
static bool pic_out(Work* wk, f32 step)
{
    // On true wk has been freed, and the caller must not use it further.
    if (!pic_fade(wk, -step)) return false;
    work_free(wk);
    return true;
}

static void pic_stay(Work* wk)
{
    switch (wk->lw[0]) {
    case PS_INIT:
        pic_window(wk, 0.0f, 0.9375f);
        wk->spr.alpha = 0.0f;
        pic_next(wk, PS_IN, 16);
        break;
    case PS_IN:
        // The hold is given no frame count because it ends on staff_out, not on time.
        pic_in(wk, 1.0f / 16.0f, PS_HOLD, 0);
        break;
    case PS_HOLD:
        if (staff_out) pic_next(wk, PS_OUT, 32);
        break;
    default:
        pic_out(wk, 1.0f / 32.0f);
        return;
    }
}

static void pic_shake(Work* wk)
{
    // Bit 1 of the timer flips every two frames, giving two frames at 0 and two at -2. The place
    // is set from the screen offset each time, so the shake cannot drift.
    wk->pos[1] = staff_ofs_y() + ((++wk->timer >> 1) & 1 ? -2.0f : 0.0f);
    switch (wk->lw[0]) {
    case PS_INIT:
        pic_window(wk, 0.0f, 0.9375f);
        wk->spr.alpha = 0.0f;
        pic_next(wk, PS_IN, 32);
        break;
    case PS_IN:
        // 32 frames in, 584 held and 16 out keep the picture up for 632 frames.
        pic_in(wk, 1.0f / 32.0f, PS_HOLD, 584);
        break;
    case PS_HOLD:
        if (--wk->lw[1] <= 0) pic_next(wk, PS_OUT, 16);
        break;
    default:
        pic_out(wk, 1.0f / 16.0f);
        return;
    }
}

/* left, right, down and up: fade in, a frame's pause (pic_wait), 120 frames of movement,
   240 of hold (pic_wait2), fade out. */
static void pic_slide(Work* wk, s32 motion)
{
    switch (wk->lw[0]) {
    case PS_INIT:
        /* up keeps the whole picture its set-up gave it */
        if (motion == PIC_LEFT)
            pic_window(wk, 1.0f / 16.0f, 1.0f);
        else if (motion != PIC_UP)
            pic_window(wk, 0.0f, 0.9375f);
        // Starts 32 higher, which 120 moves of 0.26666668 make up, so the picture ends at its
        // set-up place. Moving up instead starts there and ends 32 above.
        if (motion == PIC_DOWN) wk->pos[1] -= 32.0f;
        wk->spr.alpha = 0.0f;
        pic_next(wk, PS_IN, 16);
        break;
    case PS_IN:
        pic_in(wk, 1.0f / 16.0f, PS_WAIT, 1);
        break;
    case PS_WAIT:
        if (--wk->lw[1] <= 0) pic_next(wk, PS_MOVE, 120);
        break;
    case PS_MOVE: {
        // Over 120 frames this shifts the window by 120 / 1920 = 1/16, just the part left outside
        // it. Left goes from 0.0625-1 to 0-0.9375, and right does the reverse.
        const f32 du = motion == PIC_LEFT    ? -1.0f / 1920.0f
                       : motion == PIC_RIGHT ? 1.0f / 1920.0f
                                             : 0;
        wk->spr.ua += du;
        wk->spr.ub += du;
        if (motion == PIC_DOWN) wk->pos[1] += 0.26666668f;
        if (motion == PIC_UP) wk->pos[1] -= 0.26666668f;
        if (--wk->lw[1] <= 0) pic_next(wk, PS_HOLD, 240);
        break;
    }
    case PS_HOLD:
        if (--wk->lw[1] <= 0) pic_next(wk, PS_OUT, 16);
        break;
    default:
        pic_out(wk, 1.0f / 16.0f);
        return;
    }
}

static void staff_pic_move(Work* wk)
{
    const u8 motion = wk->param2;
    if (motion == PIC_STAY)
        pic_stay(wk);
    else if (motion == PIC_SHAKE)
        pic_shake(wk);
    else
        pic_slide(wk, motion);
    // The step above may have freed the picture, so be_flag is tested before it is placed.
    if (wk->be_flag) spr_place(wk);
}

Work* staff_pic_set(s32 sprite, s32 motion)
{
    GAME_ASSERT(motion >= 0 && motion < PIC_MOTIONS);
    if (motion < 0 || motion >= PIC_MOTIONS) return nullptr;
    Work* wk = spr_new(sprite, 32.0f, 0.0f, staff_pic_move);
    if (!wk) return nullptr;
    wk->param2 = (u8)motion;
    pic_next(wk, PS_INIT, 0);
    return wk;
}

/* ---- the logos -------------------------------------------------------------------------- */

static Work* logo_new(s32 model, f32 sx, f32 sy, WorkFn* fn)
{
    Work* wk = work_get(nullptr, 11, 1);
    if (!wk) return nullptr;
    wk->be_flag = 1;
    wk->disp_on = 1;
    wk->model = obj_model(obj_dm05, model);
    wk->disp_flags = 2065;
    wk->pos[2] = -0.5f;
    wk->scale[0] = sx;
    wk->scale[1] = sy;
    wk->scale[2] = 0.01f;
    wk->trnsl = 1.0f;
    for (f32& c : wk->fade_col) c = 1.0f;
    wk->routine = fn;
    return wk;
}

static void logo_move(Work* wk)
{
    // 100 steps of 0.0002 shrink the logo from 0.03 to 0.01, after which it stands for 480 frames
    // more.
    if (wk->timer < 100) {
        wk->scale[0] -= 0.0002f;
        wk->scale[1] -= 0.0002f;
    }
    if (++wk->timer >= 100 + 480) work_free(wk);
}

Work* logo_set()
{
    return logo_new(23, 0.03f, 0.03f, logo_move);
}

static void logo3_move(Work* wk)
{
    // The count does not start until the phase leaves 64, so the logo stays up as long as that
    // phase lasts.
    if (Sys->phase == 64) return;
    if (++wk->timer >= 120) work_free(wk);
}

Work* logo3_set()
{
    return logo_new(24, 0.1f, 0.1f, logo3_move);
}

static void logo_flash_move(Work* wk)
{
    wk->spr.alpha -= 1.0f / 60.0f;
    if (++wk->timer >= 60) work_free(wk);
}

Work* logo_flash_set()
{
    Work* wk = spr_new(2, 0.0f, 0.0f, logo_flash_move);
    if (!wk) return nullptr;
    // Replaces the 1.1 set by spr_new with 8 by 6.
    wk->spr.scale_x = 20.0f * 0.4f;
    wk->spr.scale_y = 15.0f * 0.4f;
    return wk;
}

/* ---- the phases ------------------------------------------------------------------------- */

static s16& line_timer()
{
    // Returned by reference, so that callers can both set it and count it down.
    return Sys->wait_cnt4;
}

static s16& pic_timer()
{
    return Sys->wait_cnt3;
}

static void staff_init()
{
    // The set-up takes two calls, with sub_step4 telling them apart: the first loads and resets
    // everything, the second starts the music and goes on to staff_move.
    if (Sys->sub_step4 == 0) {
        Sys->sub_step3 = 0;
        Sys->sub_step4 = 1;
        Sys->game_on = 1;
        Sys->wait_cnt = ROLL_TIME;
        Sys->wait_cnt2 = 0;
        // At 1 the first picture comes on the roll's very first frame.
        pic_timer() = 1;
        // The same 60 frames as the fade from white below.
        line_timer() = 60;
        staff_ptr = 0;
        staff_pic_ptr = 0;
        staff_head = 1;
        staff_big = staff_out = staff_stop = 0;
        staff_sound_load();
        work_init();
        light_init();
        light_dir_set(staff_light_dir);
        light_amb_set(1.0f);
        Palette_Init();
        Texture_Init();
        TexLoad(9);
        scr_work_init();
        back_color_set(0xFF000000u);
        bright_init();
        fade_set(WHITE, 60, 0);
        fog_work.on = 1;
        fog_work.n = 128;
        fog_work.density = 9000.0f;
        fog_work.r = 0;
        fog_work.g = 176;
        fog_work.b = 224;
        return;
    }
    Sys->sub_step2++;
    Sys->sub_step4 = 0;
    stream_req(staff_stream());
    s3l_fade_in_set(1);
    stream_start();
}

static void ctrl_apply(u8 c)
{
    if (c == STAFF_HEAD) staff_head = 1;
    if (c == STAFF_LINE) staff_head = 0;
    // No code switches back to small letters; only staff_init clears this.
    if (c == STAFF_BIG) staff_big = 1;
}

/* One line of the text. A control code is applied and consumed; the end code stays, so the
   text stops there. */
static void staff_line()
{
    u8 c = staff_byte();
    // A control code at the start of a line uses up that line's turn and leaves a gap of 32
    // frames. The end code does not get here, as staff_roll tests for it first.
    if (c >= STAFF_CTRL) {
        ctrl_apply(c);
        staff_ptr++;
        return;
    }
    f32 x = 304.0f;
    // A space makes no object but still moves x on. In small letters "A B" puts A at 304 and B at
    // 336.
    for (; (c = staff_byte()) < STAFF_CTRL; staff_ptr++) {
        if (c != ' ') staff_chr_set(c, x, -1.0f);
        x += staff_big ? 32.0f : 16.0f;
    }
    // The code that ends a line is applied after its letters are made, so it governs the next line
    // and not this one.
    ctrl_apply(c);
    if (c != STAFF_END) staff_ptr++;
}

static void staff_pic_next()
{
    if (--pic_timer() > 0) return;
    const u8* e = &staff_pic_tbl[staff_pic_ptr];
    // The offset stays on the end mark, so no more pictures come and the mark is only read again
    // every 255 frames.
    if (e[0] == 0xFF) {
        pic_timer() = 255;
        return;
    }
    // An entry is four bytes: seconds until the next one, texture request or 0 for none, sprite
    // and motion. 10 seconds give 600 frames, and the largest, 254, gives 15240, which fits an
    // s16.
    pic_timer() = (s16)(e[0] * 60);
    if (e[1]) tex_req_set(13 + e[1]);
    staff_pic_set(PIC_SPRITE + e[2], e[3]);
    staff_pic_ptr += 4;
}

static bool count_down()
{
    return --Sys->wait_cnt <= 0;
}

static bool line_down()
{
    return --line_timer() <= 0;
}

static void staff_fade_in()
{
    if (!line_down()) return;
    line_timer() = 16;
    Sys->sub_step3 = 1;
}

static void staff_back_set()
{
    // The background effects are set 16 frames after the opening fade, and then the next 480
    // frames pass under the fade started here.
    if (!line_down()) return;
    line_timer() = 480;
    at03_ef1_set();
    at03_ef5_set();
    fade_set(BLACK, 480, 0);
    staff_se_req(0);
    Sys->sub_step3 = 2;
}

static void staff_back_in()
{
    if (!line_down()) return;
    // The first line of text comes 24 frames into the roll.
    line_timer() = 24;
    Sys->sub_step3 = 3;
}

static void staff_roll()
{
    // Time ends the roll, not the text. Letters and pictures fade on staff_out over the same 32
    // frames as the screen.
    if (Sys->wait_cnt <= 0) {
        Sys->wait_cnt = 32;
        staff_out = 1;
        fade_set(BLACK, 32, 1);
        Sys->sub_step3 = 4;
        return;
    }
    // The music starts to fade 220 frames before the end of the roll.
    if (--Sys->wait_cnt == 220) {
        sound_all_off();
        se_all_off();
        s3l_fade_out_set(20);
    }
    fog_set();
    staff_pic_next();
    // Once the text has run out, the letters still on screen stop where they are, while the
    // pictures and the clock go on.
    if (staff_byte() == STAFF_END) {
        staff_stop = 1;
        return;
    }
    if (line_down()) {
        line_timer() = LINE_TIME;
        staff_line();
    }
}

static void staff_roll_out()
{
    if (!count_down()) return;
    Sys->wait_cnt = 240;
    work_init();
    fade_set(BLACK, 32, 0);
    Sys->sub_step3 = 5;
}

static void staff_move_7()
{
    if (!count_down()) return;
    Sys->wait_cnt = 240;
    logo_set();
    logo_flash_set();
    fade_set(BLACK, 2, 0);
    // The phases do not run in number order: 7 leads back to 6, which is the last.
    Sys->sub_step3 = 6;
}

static void staff_thanks()
{
    // The text is printed anew on each of the 240 frames.
    STrPrint(48, 36, 16, "THANK YOU FOR PLAYING");
    STrPrint(60, 46, 16, "PRESENTED BY");
    if (count_down()) {
        Sys->sub_step2++;
        Sys->sub_step3 = 0;
    }
    fog_set();
}

static void (*const staff_move_jmp[])() = {staff_fade_in, staff_back_set, staff_back_in,
                                           staff_roll,    staff_roll_out, staff_copyright,
                                           staff_thanks,  staff_move_7};

static void staff_move()
{
    const u8 phase = Sys->sub_step3;
    GAME_ASSERT(phase < 8);
    if (phase >= 8) return;
    // Start is heeded in phases 1, 2, 3 and 6. During the background and the roll it skips to
    // phase 5, and in phase 6 it ends the credits.
    if (phase != 0 && phase != 4 && phase != 5 && phase != 7 && human_start()) {
        if (phase == 6)
            staff_exit();
        else
            staff_skip();
        return;
    }
    staff_move_jmp[phase]();
}

void staff_skip()
{
    // Leaves the same state as staff_roll_out, phase 5 with 240 frames and a fade of 32. The
    // background and sound are cut here as well, since the roll has not reached its own fade-out.
    Sys->sub_step3 = 5;
    Sys->wait_cnt = 240;
    fade_set(BLACK, 32, 0);
    work_init();
    back_color_set(0xFF000000u);
    sound_off();
}

void staff_exit()
{
    Sys->step = GAME_STEP_OVER;
    Sys->sub_step = 0;
    // The counters are shared, so they are zeroed for the step that follows.
    Sys->sub_step2 = Sys->sub_step3 = Sys->sub_step4 = 0;
    Sys->wait_cnt = Sys->wait_cnt2 = Sys->wait_cnt3 = Sys->wait_cnt4 = 0;
    work_init();
    TexLoad(15);
    back_color_set(0xFF000000u);
    sound_off();
}

static void staff_exit_step()
{
    staff_exit();
}

static void (*const staff_jmp[])() = {staff_init, staff_move, staff_exit_step};

void staff_main()
{
    const u8 s = Sys->sub_step2;
    GAME_ASSERT(s < 3);
    if (s < 3) staff_jmp[s]();
    work_list_move(11);
    work_list_move(6);
    SysTransSet(disp_front_spr);
}
} /* namespace GAME_NS */
