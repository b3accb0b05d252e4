/* Character 0x3A's plane: flown across the screen with a sway, steered up and down by the
   owner's lever; a human owner lets it go early with the start button. It blinks out with a
   burst, or falls and fades when struck or when it sinks below the floor. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g32/pl3a.h"
#include "game/effect.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "game/system.h"
#include "game/vs_sys.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl3a {
/* By kind: the start's offset from the owner (x behind the facing side) and the x speed. */
static const f32 shl3a_02_x_tbl[4] = {-93.333336f, 66.666664f, -66.666664f, -66.666664f};
static const f32 shl3a_02_spd_tbl[4] = {-10.0f, -10.0f, -2.5f, -5.0f};

struct PlaneWords { /* 8 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ u8 kind, shake, falling, pad;
};
static_assert(sizeof(PlaneWords) == 8);

Work* shl3a_02_set(PlayerWork* p, s32 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 0, shl3a_02_main, OBJ_PIECE, 0);
    if (!wk) return nullptr;
    chr_lw<PlaneWords>(wk)->kind = static_cast<u8>(kind & 3);
    return wk;
}

/* The sway: one turn in 32 shakes, amplitude in design units. */
static void shl3a_02_shake(Work* wk, s16 amp)
{
    PlaneWords* w = chr_lw<PlaneWords>(wk);
    const s16 a = static_cast<s16>((40 - w->shake) * 2048);
    wk->pos[1] += nlSin(a) * amp * 256.0f * 1000.0f / 125000.0f / 256.0f * YU;
}
static void plane_fall(Work* wk)
{
    wk->routine_no[0] = 2;
    wk->spd[1] = 4.285714f;
    wk->acc[1] = -0.8035714f;
    wk->trnsl = 1.0f;
}
static void shl3a_02_move(Work* wk)
{
    PlaneWords* w = chr_lw<PlaneWords>(wk);
    const PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY);
    if (!o) return;
    if (wk->timer2 > 0)
        wk->timer2--;
    else if (!scr_in_x_ck(wk))
        return chr_obj_end(wk);
    if (wk->hit_flag) return chr_obj_end(wk);
    pl_char_move(wk);
    chr_motion(wk);
    if (sys_work.frame_cnt & 4) {
        shl3a_02_shake(wk, 50);
        w->shake++;
    }
    if (vs_sys_work.state != 4) return;
    if (!o->cpu && (o->sw_now & 0x8000) && wk->timer > 0) {
        wk->timer = -1;
        wk->disp_on = (sys_work.frame_cnt & 4) ? 1 : 0;
        wk->spd[0] *= 0.5f;
    } else if (--wk->timer < 0) {
        wk->disp_on = (sys_work.frame_cnt & 4) ? 1 : 0;
        wk->spd[0] *= 0.5f;
        if (wk->timer < -40) {
            /* Gone in a burst: freed on the next frame. */
            wk->disp_on = 0;
            wk->pos[1] += 17.142857f;
            burst_set(wk, wk->pos, 1, 8);
            pl_char_set(wk, PL3A_SET_SHOT, wk->anim_no + 1u);
            chr_obj_end(wk);
            return;
        }
    }
    if (o->sw_now & 0x2000) wk->pos[1] += 1.6071428f;
    if (o->sw_now & 0x1000) wk->pos[1] -= 1.6071428f;
    if (wk->struck || wk->pos[1] < o->floor_y - 17.142857f) {
        w->falling = 1;
        plane_fall(wk);
        return;
    }
    hit_work_set(wk);
}
static void shl3a_02_init(Work* wk)
{
    PlaneWords* w = chr_lw<PlaneWords>(wk);
    const Work* o = wk->owner;
    chr_obj_init(wk);
    wk->prio_bucket = 8;
    wk->hit_class[0] = wk->hit_class[1] = 0x44;
    const f32 dx = shl3a_02_x_tbl[w->kind];
    wk->pos[0] = o->pos[0] + (wk->facing ? -dx : dx);
    wk->pos[1] = o->pos[1];
    wk->timer = 80;
    wk->timer2 = 30;
    if (w->kind >= 2) wk->scale[0] = wk->scale[1] = 0.5f;
    chr_speeds_clr(wk);
    const f32 v = shl3a_02_spd_tbl[w->kind];
    wk->spd[0] = wk->facing ? -v : v;
    w->shake = 0;
    wk->box_top = wk->box_bottom = wk->box_front = wk->box_back = 32;
    chr_arm(wk, PL3A_ATCK_PLANE);
    pl_char_set(wk, PL3A_SET_SHOT, PL3A_SH_PLANE);
    shl3a_02_move(wk);
}
/* The fall: down and fading. */
static void shl3a_02_end(Work* wk)
{
    chr_motion_y(wk);
    wk->trnsl -= 0.05f;
    if (wk->trnsl < 0.0f) chr_obj_end(wk);
}
static WorkFn* const shl3a_02_jmp[] = {shl3a_02_init, shl3a_02_move, shl3a_02_end};

void shl3a_02_main(Work* wk)
{
    CHR_PICK(shl3a_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl3a */
} /* namespace GAME_NS */
