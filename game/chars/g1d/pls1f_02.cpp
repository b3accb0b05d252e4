/* Character 0x1F's flying companion on list 3: made at the round's start, it hovers behind its
   owner all round long, with a shadow. The owner's frame byte 15, halved, names its mode: it
   follows to its rest point behind the owner, approaches, holds a pose, calls out or flaps.
   Hidden while its owner is. Display only. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g1d/pl1f.h"
#include "game/obj_sub.h"
#include "game/pl_main.h"
#include "game/shadow.h"
#include "game/sound.h"

namespace GAME_NS {
namespace pl1f {
/* By mode: its animation. */
static const u8 pls1f_02_anm_tbl[FLYER_MODES] = {80, 97, 98, 88, 89, 90, 91, 92,
                                                 93, 94, 95, 85, 86, 87, 0,  0};

/* The object's own words after the kit's: the owner's combo count the approach saw. */
struct Words { /* 8 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s16 combo;
    /*0x6*/ s16 pad;
};
static_assert(sizeof(Words) == 8);

/* The fields: param the mode, param2 the owner's frame byte it last read; routine byte 1 the
   behaviour's step; timer the flight's frames. */
static void anim_set(Work* wk, u8 no)
{
    ef_char_set(wk, PL1F_SET_EFFECT, no);
    wk->frame.shadow = 224;
}
/* Each animation step draws the shadow the same way. */
static u8 anim_step(Work* wk)
{
    const u8 r = ef_char_move(wk);
    wk->frame.shadow = 224;
    return r;
}
static void rest(Work* wk)
{
    wk->routine_no[1] = 0;
    anim_set(wk, (Rnd() & 3) == 0 ? PL1F_EF_FLYER_REST2 : PL1F_EF_FLYER_REST);
}

/* To its rest point 64 units behind the owner: facing the owner first, then a flight of at
   most 352 frames that stops within 16 units of it. */
static void flyer_follow(Work* wk, const PlayerWork* o)
{
    const f32 rest_x = o->pos[0] - chr_obj_fwd(o, 106.666664f);
    const s16 want = wk->pos[0] < o->pos[0] ? 1 : 0;
    f32 dx = rest_x - wk->pos[0];
    switch (wk->routine_no[1]) {
    case 0:
        if (wk->facing != want) {
            wk->routine_no[1] = 1;
            wk->facing = want;
            anim_set(wk, PL1F_EF_FLYER_TURN);
        } else if (!wk->frame.flag) {
            anim_step(wk);
        } else if (dx >= 26.666666f || dx <= -26.666666f) {
            wk->routine_no[1] = 2;
            wk->timer = 352;
            const bool toward = (dx > 0.0f) == (wk->facing != 0);
            const f32 v = toward ? 6.6666665f : 5.0f;
            wk->spd[0] = dx > 0.0f ? v : -v;
            anim_set(wk, toward ? PL1F_EF_FLYER_FWD : PL1F_EF_FLYER_BACK);
        } else {
            rest(wk);
        }
        return;
    case 1:
        if (anim_step(wk) & 0x80) rest(wk);
        return;
    default:
        if (wk->facing != want) wk->facing = want;
        wk->pos[0] += wk->spd[0];
        dx = rest_x - wk->pos[0];
        if (--wk->timer >= 0 && (dx >= 26.666666f || dx <= -26.666666f))
            anim_step(wk);
        else
            rest(wk);
        return;
    }
}
/* Its mode's pose (a near pose when the owner is close), again each time the owner's combo
   count changes. */
static void flyer_approach(Work* wk, const PlayerWork* o)
{
    Words* w = chr_lw<Words>(wk);
    if (wk->routine_no[1] == 0 || w->combo != o->combo_cnt) {
        wk->routine_no[1] = 1;
        w->combo = o->combo_cnt;
        const f32 d = o->pos[0] - wk->pos[0];
        const bool near = d <= 213.33333f && d >= -213.33333f;
        anim_set(wk, near ? static_cast<u8>(PL1F_EF_FLYER_AWAY) : pls1f_02_anm_tbl[wk->param]);
    }
    anim_step(wk);
}
static void flyer_hold(Work* wk, const PlayerWork*)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        anim_set(wk, pls1f_02_anm_tbl[wk->param]);
    }
    anim_step(wk);
}
static void flyer_voice(Work* wk, const PlayerWork* o)
{
    flyer_hold(wk, o);
    if (!chr_sig(wk)) return;
    pl_voice_req(const_cast<PlayerWork*>(o), 34);
}
static void flyer_flap(Work* wk, const PlayerWork*)
{
    if (wk->routine_no[1] == 0) {
        wk->routine_no[1] = 1;
        anim_set(wk, PL1F_EF_FLYER_FLAP);
    }
    anim_step(wk);
}
static void flyer_stay(Work* wk, const PlayerWork*)
{
    anim_step(wk);
}
typedef void FlyerFn(Work* wk, const PlayerWork* o);
static FlyerFn* const pls1f_02_jmp[FLYER_MODES] = {
    flyer_follow,   /*  0 */
    flyer_approach, /*  1 */
    flyer_approach, /*  2 */
    flyer_hold,     /*  3 */
    flyer_hold,     /*  4 */
    flyer_hold,     /*  5 */
    flyer_hold,     /*  6 */
    flyer_hold,     /*  7 */
    flyer_voice,    /*  8 */
    flyer_hold,     /*  9 */
    flyer_flap,     /* 10 */
    flyer_hold,     /* 11 */
    flyer_hold,     /* 12 */
    flyer_hold,     /* 13 */
    flyer_stay,     /* 14 */
    flyer_stay,     /* 15 */
};

static void flyer_init(Work* wk)
{
    wk->be_flag = 1;
    chr_obj_init(wk);
    const Work* o = wk->owner;
    wk->pal_rows = o->pal_rows;
    wk->prio_bucket = 12;
    wk->pos[0] = o->pos[0];
    wk->pos[1] = o->pos[1];
    wk->facing = o->facing;
    wk->param = wk->param2 = 0;
    wk->routine_no[1] = 0;
    anim_set(wk, PL1F_EF_FLYER_REST);
    pl_shadow_set(wk);
}
/* A new byte from the owner's frame starts its mode afresh; a byte past the modes changes
   nothing. */
static void flyer_move(Work* wk)
{
    const PlayerWork* o = chr_obj_owner(wk, OWNER_CHAR, OBJ_OWNER_ONLY | OBJ_OWNER_KEEP);
    if (!o) return;
    if (o->be_flag && o->disp_on) {
        wk->be_flag = wk->disp_on = 1;
        const u8 b = o->frame.obj;
        if (b != wk->param2 && (b >> 1) < FLYER_MODES) {
            wk->param2 = b;
            wk->param = static_cast<u8>(b >> 1);
            wk->routine_no[1] = 0;
            wk->frame.flag = 255;
        }
    } else {
        wk->be_flag = wk->disp_on = 0;
    }
    CHR_PICK(pls1f_02_jmp, wk->param, flyer_stay)(wk, o);
}

void pls1f_02_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        wk->disp_on = 0;
        work_free(wk);
        return;
    }
    if (wk->routine_no[0] == 0) {
        flyer_init(wk);
        return;
    }
    flyer_move(wk);
}
} /* namespace pl1f */

/* At the round's start; a member set up again while its own lives makes none. */
Work* pls1f_02_set(PlayerWork* p)
{
    using namespace pl1f;
    if (chr_obj_find(3, pls1f_02_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pls1f_02_main, OBJ_PLS02, 0);
}
} /* namespace GAME_NS */
