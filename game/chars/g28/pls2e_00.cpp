/* Character 0x2E's effects, eight kinds on list 3: the entrance's two companions (the flying
   one tells the owner it climbs away, which ends the ground one), the crouching heavy
   punch's muzzle flash, the flight's jets and ground glow, the air dash's trail (made by the
   engine's air dash), the missile barrage's exhaust column and the air bomb's flash. A hidden
   effect clears its drawing the next frame and goes back to the pool the frame after. */
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2e.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2e {
enum { R_INIT, R_MOVE, R_HIDE };
enum { A_WAIT, A_START, A_UP, A_UP_NEXT, A_FLY };

const Pls2eRow pls2e_00_row = {
    .kinds = EF_KINDS,
    .ground_order = 2,
    .flashes = 3,
    .flash = {{23, 89}, {37, 98}, {50, 57}},
};
/* The jets' animation by the owner's frame flag. */
static const u8 pls2e_00_no_tbl[8] = {15, 15, 16, 17, 18, 15, 15, 15};
/* The exhaust pieces' heights. */
static const s16 pls2e_00_y_tbl[10] = {0, 75, 139, 203, 267, 331, 395, 459, 523, 587};

/* The jets' and the trail's words after the kit's. */
struct EfWords { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ u8 last;    /* the jets' last flag taken */
    /*0x5*/ u8 waiting; /* the jets wait for the flight's set again */
    /*0x6*/ u8 set;     /* the trail's owner set */
    /*0x7*/ u8 pad;
};
static EfWords* ew(Work* wk)
{
    return chr_lw<EfWords>(wk);
}

Work* pls2e_00_make(PlayerWork* p, s32 kind, s32 variant)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 0, pls2e_00_main, OBJ_EFFECT, static_cast<u8>(kind));
    if (wk) wk->param2 = static_cast<u8>(variant);
    return wk;
}

static void hide(Work* wk)
{
    wk->routine_no[0] = R_HIDE;
}
static void at_owner(Work* wk)
{
    const Work* o = wk->owner.get();
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
}
static void start(Work* wk, s8 order, u32 set, u8 no)
{
    chr_obj_init(wk);
    wk->sort_key = order;
    at_owner(wk);
    chr_speeds_clr(wk);
    pl_char_set(wk, set, no);
}

/* The flying companion: a wait, two short climbs, then away upward. */
static void appear_fly(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) {
        start(wk, 1, PL2E_SET_APPEAR, PL2E_AP_FLY_WAIT);
        wk->timer = 60;
    }
    wk->prio_bucket = o->prio_bucket;
    const u8 moved = pl_char_move(wk);
    switch (wk->routine_no[1]) {
    case A_WAIT:
        if (--wk->timer > 0) return;
        wk->routine_no[1] = A_START;
        pl_char_set(wk, PL2E_SET_APPEAR, PL2E_AP_FLY_START);
        return;
    case A_START:
        if (!(moved & 0x80)) return;
        wk->routine_no[1] = A_UP;
        wk->timer = 16;
        wk->spd[1] = 2.142857f;
        pl_char_set(wk, PL2E_SET_APPEAR, PL2E_AP_FLY_UP);
        return;
    case A_UP:
        chr_motion_y(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = A_UP_NEXT;
        wk->pos[1] = o->floor_y;
        wk->timer = 16;
        pl_char_set(wk, PL2E_SET_APPEAR, PL2E_AP_FLY_UP2);
        return;
    case A_UP_NEXT:
        chr_motion_y(wk);
        if (--wk->timer > 0) return;
        wk->routine_no[1] = A_FLY;
        wk->pos[1] = o->floor_y;
        wk->timer = 30;
        wk->spd[1] = 4.285714f;
        wk->acc[1] = 0.5357143f;
        pl_char_set(wk, PL2E_SET_APPEAR, PL2E_AP_FLY_AWAY);
        local(o)->appear_done = 1;
        return;
    default:
        chr_motion_y(wk);
        if (--wk->timer <= 0) hide(wk);
        return;
    }
}
static void appear_ground(Work* wk, const Pls2eRow* r)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) {
        start(wk, r->ground_order, PL2E_SET_APPEAR, PL2E_AP_GROUND);
        wk->pos[0] -= chr_obj_fwd(o, 33.333332f);
    }
    wk->prio_bucket = o->prio_bucket;
    pl_char_move(wk);
    if (local(o)->appear_done) hide(wk);
}
static void flash(Work* wk, const Pls2eRow* r)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) start(wk, -1, PL2E_SET_OBJ, PL2E_OB_FLASH);
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    wk->prio_bucket = o->prio_bucket;
    pl_char_move(wk);
    const s16(&d)[2] = chr_row_n(r->flash, r->flashes, wk->param2, "pls2e_00_ofs_tbl");
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, d[0] * (5.0f / 3.0f));
    wk->pos[1] = o->pos[1] + d[1] * (15.0f / 7.0f);
    if (local(o)->beam_stop) hide(wk);
}
/* The jets: their animation by the flight's frame flags (a flag past the table keeps the one
   playing), facing the owner's way as its animation changes. */
static void fly_jets(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) {
        start(wk, 4, PL2E_SET_OBJ, PL2E_OB_JETS);
        ew(wk)->last = 0;
        ew(wk)->waiting = 0;
    }
    wk->prio_bucket = o->prio_bucket;
    at_owner(wk);
    pl_char_move(wk);
    if (!o->fly) {
        chr_obj_end(wk);
        return;
    }
    wk->disp_on = o->anim_no != 17 ? 1 : 0;
    EfWords* w = ew(wk);
    if (o->anim_set != PL2E_SET_FLY) {
        if (!w->waiting) {
            w->waiting = 1;
            w->last = 1;
            pl_char_set(wk, PL2E_SET_OBJ, PL2E_OB_JETS);
        }
        return;
    }
    w->waiting = 0;
    const u8 f = o->frame.flag;
    if (f && f != w->last) {
        w->last = f;
        if (const u8* no = CHR_ROW_OR_NONE(pls2e_00_no_tbl, f)) pl_char_set(wk, PL2E_SET_OBJ, *no);
    }
    if (!chr_obj_same_anim(wk)) {
        wk->facing = o->facing;
        w->kit.set = o->anim_set;
        w->kit.no = o->anim_no;
    }
}
static void air_dash(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) {
        const u8* no = CHR_ROW_OR_NONE(pls2e_00_no_tbl, o->frame.flag);
        start(wk, 1, PL2E_SET_OBJ, no ? *no : static_cast<u8>(PL2E_OB_JETS));
        ew(wk)->set = o->anim_set;
    }
    wk->prio_bucket = o->prio_bucket;
    at_owner(wk);
    wk->facing = o->facing;
    pl_char_move(wk);
    if (o->anim_set != ew(wk)->set) chr_obj_end(wk);
}
static void exhaust(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) {
        start(wk, 2, PL2E_SET_OBJ, wk->param2 ? PL2E_OB_EXHAUST + 1 : PL2E_OB_EXHAUST);
        wk->box_top = wk->box_bottom = 0x44;
        wk->pos[1] += CHR_ROW(pls2e_00_y_tbl, wk->param2) * (15.0f / 7.0f);
    }
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    pl_char_move(wk);
    wk->disp_on = static_cast<u8>(scr_in_y_ck(wk) ? 1 : 0);
    if (o->anim_set != PL2E_SET_HYPER) chr_obj_end(wk);
}
static void bomb_flash(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) start(wk, 1, PL2E_SET_OBJ, PL2E_OB_BOMB_FLASH);
    wk->prio_bucket = o->prio_bucket;
    pl_char_move(wk);
    const f32 dx = wk->param2 ? -61.666664f : 78.333328f;
    wk->pos[0] = o->pos[0] + chr_obj_fwd(o, dx);
    wk->pos[1] = o->pos[1];
    if (!chr_obj_same_anim(wk)) hide(wk);
}
static void fly_ground(Work* wk)
{
    PlayerWork* o = chr_owner(wk);
    if (wk->routine_no[0] == R_INIT) {
        start(wk, -1, PL2E_SET_APPEAR, PL2E_AP_GROUND);
        wk->pos[1] = o->floor_y;
    }
    wk->prio_bucket = o->prio_bucket;
    wk->pos[0] = o->pos[0];
    pl_char_move(wk);
    if (!o->fly) hide(wk);
}

typedef void EfFn(Work* wk, const Pls2eRow* r);
template <WorkFn* F> static void no_row(Work* wk, const Pls2eRow*)
{
    F(wk);
}
static void gone(Work* wk, const Pls2eRow*)
{
    chr_obj_end(wk);
}
static EfFn* const pls2e_00_jmp[EF_KINDS] = {
    no_row<appear_fly>, /* 0 */
    appear_ground,      /* 1 */
    flash,              /* 2 */
    no_row<fly_jets>,   /* 3 */
    no_row<air_dash>,   /* 4 */
    no_row<exhaust>,    /* 5 */
    no_row<bomb_flash>, /* 6 */
    no_row<fly_ground>, /* 7 */
};
/* The row's kinds; a kind past them ends the effect. */
void pls2e_00_body(Work* wk, const Pls2eRow* r)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    if (wk->routine_no[0] == R_HIDE) {
        wk->disp_on = 0;
        chr_obj_end(wk);
        return;
    }
    chr_pick_data(pls2e_00_jmp, r->kinds, wk->param, gone, "pls2e_00_jmp")(wk, r);
}
void pls2e_00_main(Work* wk)
{
    pls2e_00_body(wk, &pls2e_00_row);
}
} /* namespace pl2e */

void pls2e_00_set(PlayerWork* p, s32 kind, s32 arg)
{
    pl2e::pls2e_00_make(p, kind, arg);
}
} /* namespace GAME_NS */
