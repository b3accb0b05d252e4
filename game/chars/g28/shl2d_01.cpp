/* Character 0x2D's falling object, dropped by the falling-object hyper in front of its owner:
   it rises from the floor, falls and bounces on the owner's floor with a new attack each time
   the last one connected, until it leaves the screen or is struck. Its look changes while an
   opponent is near. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2d.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl2d {
/* Speeds x, y by kind (Rnd & 3), for a display facing of 0. */
static const f32 shl2d_01_spd[4][2] = {{-8.333333f, 25.714285f},
                                       {-11.666666f, 15.0f},
                                       {-15.0f, 21.428571f},
                                       {-18.333334f, 10.714285f}};

Work* shl2d_01_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 1, shl2d_01_main, OBJ_FALL, 0);
}

static f32 owner_floor(Work* wk)
{
    const PlayerWork* o = chr_owner(wk);
    return o ? o->floor_y : wk->pos[1];
}

static void shl2d_01_spd_set(Work* wk)
{
    const f32* s = CHR_ROW(shl2d_01_spd, wk->param);
    wk->spd[0] = wk->facing == 1 ? -s[0] : s[0];
    wk->spd[1] = s[1];
    wk->acc[0] = 0.0f;
    wk->acc[1] = -1.2053571f;
}

/* Near while an opposing fighter in play is within the reach of its body. */
static void shl2d_01_body_ck(Work* wk)
{
    for (u32 m = 0; m < 3; m++) {
        const PlayerWork* o = &pl_work[m * 2 + (wk->side ^ 1)];
        if (!o->be_flag || !o->disp_on || o->vital <= 0) continue;
        const f32 r = static_cast<f32>(o->box_top + o->box_bottom) * 2.142857f;
        const f32 dx = wk->pos[0] - o->pos[0];
        const f32 dy = wk->pos[1] - (o->pos[1] + static_cast<f32>(o->box_top) * 2.142857f);
        if (dx * dx + dy * dy < r * r) {
            if (wk->param2 == 1) continue;
            wk->param2 = 1;
            pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_FALL_NEAR);
            return;
        }
        if (wk->param2 == 1) {
            wk->param2 = 0;
            pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_FALL);
        }
    }
}

static void shl2d_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    wk->param = Rnd() & 3;
    wk->param2 = 0;
    wk->pos[0] = wk->owner->pos[0] + (wk->facing == 1 ? 80.0f : -80.0f);
    wk->pos[1] = owner_floor(wk);
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_FALL_START);
}

static void shl2d_01_start(Work* wk)
{
    if (!(pl_char_move(wk) & 0x80)) return;
    wk->routine_no[1] = 1;
    wk->box_front = wk->box_back = 32;
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_FALL);
    shl2d_01_spd_set(wk);
    shl2d_01_body_ck(wk);
    chr_arm(wk, static_cast<u8>(PL2D_ATCK_HSMASH + wk->param));
    hit_work_set(wk);
}

static void struck_set(Work* wk)
{
    wk->routine_no[1] = 3;
    pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_FALL_HIT);
}

static void shl2d_01_fall(Work* wk)
{
    pl_char_move(wk);
    chr_motion(wk);
    shl2d_01_body_ck(wk);
    if (!scr_in_ck(wk)) {
        chr_obj_end(wk);
        return;
    }
    if (wk->pos[1] < owner_floor(wk)) {
        wk->routine_no[1] = 2;
        wk->pos[1] = owner_floor(wk);
        hit_work_set(wk);
        pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_FALL_LAND);
        return;
    }
    if (wk->struck) {
        struck_set(wk);
        return;
    }
    if (!wk->hit_flag) hit_work_set(wk);
}

static void shl2d_01_land(Work* wk)
{
    if (pl_char_move(wk) & 0x80) {
        shl2d_01_spd_set(wk);
        if (wk->hit_flag) chr_arm(wk, static_cast<u8>(PL2D_ATCK_HSMASH + wk->param));
        wk->routine_no[1] = 1;
        pl_char_set(wk, PL2D_SET_OBJ, PL2D_OB_FALL);
        return;
    }
    if (wk->struck) {
        struck_set(wk);
        return;
    }
    hit_work_set(wk);
}

static void shl2d_01_hit(Work* wk)
{
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

typedef void ObjFn(Work* wk);
static ObjFn* const shl2d_01_move_jmp[] = {shl2d_01_start, shl2d_01_fall, shl2d_01_land,
                                           shl2d_01_hit};
static void shl2d_01_move(Work* wk)
{
    CHR_PICK(shl2d_01_move_jmp, wk->routine_no[1], chr_obj_end)(wk);
}
static ObjFn* const shl2d_01_jmp[] = {shl2d_01_init, shl2d_01_move, chr_obj_end, chr_obj_free};

void shl2d_01_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2d_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2d */
} /* namespace GAME_NS */
