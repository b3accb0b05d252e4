/* Character 0x03's companion figure on list 3: its own part of the owner's animation data,
   with a drop shadow. At the entrance it falls in beside the owner and walks off while the
   owner's palette glows; in the taunt it drops behind the owner and leaves the screen; in
   win pose 5 it comes down and stays. */
#include "game/chars/common/chr_move.h"
#include "game/chars/common/chr_obj.h"
#include "game/chars/g00/pl03.h"
#include "game/obj_sub.h"
#include "game/shadow.h"

namespace GAME_NS {
namespace pl03 {
/* The owner's palette row 1 as the entrance figure leaves, by the colour number. */
static const u8 _pls03_03_col[6] = {66, 75, 84, 93, 102, 111};

static void fig_end(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->disp_on = 0;
}
static void box_set(Work* wk, u8 top, u8 bottom, u8 front, u8 back)
{
    wk->box_top = top;
    wk->box_bottom = bottom;
    wk->box_front = front;
    wk->box_back = back;
}

/* ---- the entrance (kind 0) ------------------------------------------------------------- */

static void appear_set(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->pos[0] = o->pos[0] + (o->side ? -106.666664f : 106.666664f);
    wk->pos[1] = o->pos[1] + 548.5714f;
    box_set(wk, 36, 36, 32, 32);
    wk->spd[1] = -12.857142f;
    wk->acc[1] = 0.13392857f;
    pl_char_set(wk, PL03_SET_APPEAR, PL03_APPEAR_FIG);
}
static void appear_fall(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    chr_motion_y(wk);
    if (wk->pos[1] > o->floor_y) {
        pl_char_move(wk);
        return;
    }
    wk->pos[1] = o->floor_y;
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL03_SET_APPEAR, PL03_APPEAR_FIG + 1);
}
static void appear_land(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 2;
    wk->timer = 32;
    wk->spd[0] = chr_owner(wk)->side ? 3.3333333f : -3.3333333f;
    wk->acc[0] = 0.0f;
}
/* It walks off once the owner's entrance is past its first phase; an owner already out of
   its entrance (its end came first) lets it go at once rather than hold it for good. */
static void appear_wait(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    if (o->routine_no[0] == 0 && o->routine_no[2] <= 1) return;
    wk->routine_no[1] = 3;
    pl_char_set(wk, PL03_SET_APPEAR, PL03_APPEAR_FIG + 2);
}
/* It moves and tints the owner only on the frames its byte 0 flags. */
static void appear_off(Work* wk)
{
    pl_char_move(wk);
    if (!chr_cue(wk)) return;
    PlayerWork* o = chr_owner(wk);
    pal_row_set(o, 1, CHR_ROW(_pls03_03_col, col_no(o)) + wk->frame.trigger);
    if (--wk->timer <= 0) {
        fig_end(wk);
        return;
    }
    chr_motion_x(wk);
}
static void (*const appear_jmp[])(Work*) = {appear_fall, appear_land, appear_wait, appear_off};

/* ---- the taunt (kind 1) ---------------------------------------------------------------- */

static void chouhatsu_set(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->pos[0] = o->pos[0] - (o->facing ? 93.33333f : -93.33333f);
    wk->pos[1] = o->floor_y;
    wk->spd[0] = wk->acc[0] = 0.0f;
    wk->spd[1] = 4.285714f;
    wk->acc[1] = -0.5357143f;
    box_set(wk, 48, 48, 0, 96);
    pl_char_set(wk, PL03_SET_CMD, PL03_CMD_TAUNT_FIG);
}
static void chouhatsu_fall(Work* wk)
{
    pl_char_move(wk);
    if (!wk->frame.jump) return;
    chr_motion_y(wk);
    const f32 floor = chr_owner(wk)->floor_y;
    if (wk->pos[1] >= floor) return;
    wk->pos[1] = floor;
    wk->routine_no[1] = 1;
    pl_char_set(wk, PL03_SET_CMD, PL03_CMD_TAUNT_FIG + 1);
}
static void chouhatsu_land(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 2;
    wk->acc[0] = 0.0f;
    wk->spd[1] = 8.571428f;
    wk->acc[1] = 0.0f;
    wk->spd[0] = wk->facing ? -13.333333f : 13.333333f;
    pl_char_set(wk, PL03_SET_CMD, PL03_CMD_TAUNT_FIG + 2);
}
static void chouhatsu_off(Work* wk)
{
    chr_motion(wk);
    pl_char_move(wk);
    if (!scr_in_ck(wk)) fig_end(wk);
}
static void (*const chouhatsu_jmp[])(Work*) = {chouhatsu_fall, chouhatsu_land, chouhatsu_off};

/* ---- win pose 5 (kind 2) --------------------------------------------------------------- */

static void win_set(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    wk->pos[0] = o->pos[0] + (wk->facing ? 106.666664f : -106.666664f);
    wk->pos[1] = o->pos[1] + 411.42856f;
    box_set(wk, 36, 36, 32, 32);
    pl_char_set(wk, PL03_SET_WIN, PL03_WIN_FIG);
}
static void win_rise(Work* wk)
{
    pl_char_move(wk);
    wk->pos[1] -= 10.714285f;
    if (!wk->frame.flag) wk->routine_no[1] = 1;
}
static void win_wait(Work* wk)
{
    pl_char_move(wk);
}
static void (*const win_jmp[])(Work*) = {win_rise, win_wait};

/* ---- the object ------------------------------------------------------------------------ */

static void pls03_03_init(Work* wk)
{
    chr_obj_init(wk);
    switch (wk->param) {
    case 0:
        appear_set(wk);
        break;
    case 1:
        chouhatsu_set(wk);
        break;
    default:
        win_set(wk);
        break;
    }
    pl_shadow_set(wk);
    wk->be_flag = 1;
}
static void pls03_03_move(Work* wk)
{
    switch (wk->param) {
    case 0:
        wk->sort_key = 4;
        CHR_PICK(appear_jmp, wk->routine_no[1], fig_end)(wk);
        return;
    case 1:
        wk->sort_key = -4;
        CHR_PICK(chouhatsu_jmp, wk->routine_no[1], fig_end)(wk);
        return;
    default:
        wk->sort_key = 4;
        CHR_PICK(win_jmp, wk->routine_no[1], fig_end)(wk);
        return;
    }
}
static void (*const pls03_03_jmp[])(Work*) = {
    pls03_03_init, /* 0 */
    pls03_03_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls03_03_main(Work* wk)
{
    wk->prio_bucket = wk->owner->prio_bucket;
    CHR_PICK(pls03_03_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

Work* pls03_03_set(PlayerWork* p, u8 kind)
{
    return chr_obj_set(p, nullptr, 3, 1, pls03_03_main, OBJ_FIGURE, kind > 2 ? 2 : kind);
}
} /* namespace pl03 */
} /* namespace GAME_NS */
