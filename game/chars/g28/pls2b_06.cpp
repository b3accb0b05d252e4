/* Character 0x2B's companion figure: at a knock-out win it runs in and stops (kind 0) or comes
   to the owner's side and signals the owner's pose to go on (kind 1, bit 7 of the owner's
   param2); at the entrance it walks past and out of the screen (kind 2). The win figures stay
   until the round flow clears the objects. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2b.h"
#include "game/obj_sub.h"
#include "game/scr.h"
#include "game/shadow.h"

namespace GAME_NS {
namespace pl2b {
Work* pls2b_06_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls2b_06_main, OBJ_FIGURE, kind);
    if (wk) wk->be_flag = 1;
    return wk;
}

static bool owner_plus(const Work* wk)
{
    const PlayerWork* o = chr_fighter(wk->owner);
    return o ? o->face != 0 : wk->owner->facing != 0;
}
static f32 owner_floor(const Work* wk)
{
    const PlayerWork* o = chr_fighter(wk->owner);
    return o ? o->floor_y : wk->owner->pos[1];
}

/* Kind 0: in fast from far off, braking to a stop, then its pose. */
static void win_run_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 12;
    wk->pos[1] = owner_floor(wk);
    wk->timer = 32;
    const bool plus = owner_plus(wk);
    wk->pos[0] = plus ? scr_work.left - 533.3333f : scr_work.right + 480.0f;
    wk->spd[0] = plus ? 16.666666f : -16.666666f;
    wk->acc[0] = 0.0f;
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_WIN_RUN);
}
static void win_run_move(Work* wk)
{
    switch (wk->routine_no[1]) {
    case 0:
        pl_char_move(wk);
        chr_motion_x(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = 1;
        wk->acc[0] = -0.25f * wk->spd[0];
        pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_WIN_STOP);
        return;
    case 1:
        chr_motion_x(wk);
        if (!chr_braked(wk->acc[0], wk->spd[0])) return;
        wk->routine_no[1] = 2;
        wk->spd[0] = wk->acc[0] = 0.0f;
        return;
    case 2:
        if (pl_char_move(wk) & 0x80) wk->routine_no[1] = 3;
        return;
    default:
        return;
    }
}

/* Kind 1: to the owner's side, where it waits for the owner's pose and gives its signal. */
static void win_side_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 11;
    wk->pos[1] = owner_floor(wk);
    const bool plus = owner_plus(wk);
    wk->pos[0] = plus ? scr_work.left - 106.666664f : scr_work.right + 106.666664f;
    wk->spd[0] = plus ? 10.0f : -10.0f;
    wk->acc[0] = 0.0f;
    pl_shadow_set(wk);
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_WIN_SIDE);
}
static void win_side_move(Work* wk)
{
    Work* o = wk->owner;
    switch (wk->routine_no[1]) {
    case 0: {
        chr_motion_x(wk);
        pl_char_move(wk);
        const f32 d = wk->pos[0] - o->pos[0];
        if (!(d < 106.666664f && d > -106.666664f)) return;
        wk->routine_no[1] = 1;
        wk->pos[0] = o->pos[0] + (owner_plus(wk) ? -106.666664f : 106.666664f);
        chr_speeds_clr(wk);
        pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_WIN_SIDE_POSE);
        return;
    }
    case 1:
        if (o->frame.flag) return;
        pl_char_move(wk);
        if (!chr_sig(wk)) return;
        wk->routine_no[1] = 2;
        o->param2 |= 0x80;
        return;
    default:
        pl_char_move(wk);
        return;
    }
}

/* Kind 2: past the owner at the entrance, out of the screen. */
static void appear_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = 12;
    wk->box_front = wk->box_back = 48;
    const bool plus = owner_plus(wk);
    wk->spd[0] = plus ? -10.0f : 10.0f;
    wk->pos[0] = wk->owner->pos[0] + (plus ? 60.0f : -60.0f);
    wk->acc[0] = 0.0f;
    wk->pos[1] = owner_floor(wk);
    pl_shadow_set(wk);
    pl_char_set(wk, PL2B_SET_EFFECT, PL2B_EF_APPEAR);
}
static void appear_move(Work* wk)
{
    if (wk->routine_no[1] == 0) {
        pl_char_move(wk);
        if (!chr_sig(wk)) return;
        wk->routine_no[1] = 1;
    }
    if (wk->routine_no[1] == 1) {
        if (!wk->owner->frame.flag) return;
        wk->routine_no[1] = 2;
    }
    pl_char_move(wk);
    if (!wk->frame.flag) return;
    chr_motion_x(wk);
    if (scr_in_x_ck(wk)) return;
    wk->routine_no[1] = 0;
    chr_obj_end(wk);
}

static WorkFn* const pls2b_06_win_run_jmp[] = {win_run_init, win_run_move};
static WorkFn* const pls2b_06_win_side_jmp[] = {win_side_init, win_side_move};
static WorkFn* const pls2b_06_appear_jmp[] = {appear_init, appear_move};

void pls2b_06_main(Work* wk)
{
    const u8 r = wk->routine_no[0];
    switch (wk->param) {
    case 0:
        CHR_PICK(pls2b_06_win_run_jmp, r, chr_obj_end)(wk);
        return;
    case 1:
        CHR_PICK(pls2b_06_win_side_jmp, r, chr_obj_end)(wk);
        return;
    case 2:
        CHR_PICK(pls2b_06_appear_jmp, r, chr_obj_end)(wk);
        return;
    default:
        chr_index_fault("pls2b_06_jmp", wk->param, 3, true);
        chr_obj_end(wk);
        return;
    }
}
} /* namespace pl2b */
} /* namespace GAME_NS */
