/* Character 0x2F's fire pillar: a hidden head rises 15 a frame from the player, swinging 133.33
   either side of it, and leaves a trail piece a frame, scaled by the swing's angle and drawn
   behind the player on the far half of the swing; each piece hits while its animation runs,
   shrinks on its frame signals and follows the player's x. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/g28/pl2f.h"
#include "game/hit.h"
#include "game/obj_sub.h"
#include "game/pl_char.h"
#include "graphics/nlmath.h"

namespace GAME_NS {
namespace pl2f {
/* The trail's scale by the swing's step: 0.52 up by 0.06 to 1.48 at 16, then down. */
static constexpr f32 scale_at(int i)
{
    return i <= 16 ? 0.52f + 0.06f * static_cast<f32>(i) : 1.48f - 0.06f * static_cast<f32>(i - 16);
}
static constexpr f32 shl2f_05_scale_tbl[32] = {
    scale_at(0),  scale_at(1),  scale_at(2),  scale_at(3),  scale_at(4),  scale_at(5),
    scale_at(6),  scale_at(7),  scale_at(8),  scale_at(9),  scale_at(10), scale_at(11),
    scale_at(12), scale_at(13), scale_at(14), scale_at(15), scale_at(16), scale_at(17),
    scale_at(18), scale_at(19), scale_at(20), scale_at(21), scale_at(22), scale_at(23),
    scale_at(24), scale_at(25), scale_at(26), scale_at(27), scale_at(28), scale_at(29),
    scale_at(30), scale_at(31)};

/* The pillar's own words after the kit's: the x it swings about (the head), or its offset
   from the player (a trail piece). */
struct FireWords { /* 8 bytes */
    /*0x0*/ ChrObjWords k;
    /*0x4*/ f32 save_x;
};
static_assert(sizeof(FireWords) == 8);

Work* shl2f_05_set(PlayerWork* p)
{
    return chr_obj_set(p, nullptr, 1, 1, shl2f_05_main, OBJ_FIRE, 0);
}

static void trail_set(Work* head, PlayerWork* p)
{
    Work* wk = chr_obj_set(p, nullptr, 1, 1, shl2f_05_main, OBJ_TRAIL, 1);
    if (!wk) return;
    wk->pos[0] = head->pos[0];
    wk->pos[1] = head->pos[1];
    wk->dir = head->dir;
    wk->timer2 = head->timer2;
}

/* The head's x: the swing about save_x, mirrored by the facing. */
static void shl2f_05_xmove(Work* wk, s32 r)
{
    f32 c = nlCos(((40 - wk->dir) * 2048) & 0xFFFF);
    if (wk->facing == 1) c = -c;
    wk->pos[0] = chr_lw<FireWords>(wk)->save_x + c * static_cast<f32>(r) / 100.0f * (5.0f / 3.0f);
    wk->timer2 = ((wk->dir - 8) & 0xFF) <= 16 ? -1 : 1;
}

static void shl2f_05_init(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    FireWords* f = chr_lw<FireWords>(wk);
    if (wk->param == 0) {
        chr_obj_init(wk);
        wk->disp_on = 0;
        chr_speeds_clr(wk);
        wk->spd[1] = 15.0f;
        wk->pos[0] = wk->owner->pos[0];
        wk->pos[1] = wk->owner->pos[1];
        f->save_x = wk->owner->pos[0];
        wk->dir = 0;
        wk->timer = 0;
        return;
    }
    const f32 at[2] = {wk->pos[0], wk->pos[1]};
    const s16 order = wk->timer2;
    chr_obj_init(wk);
    wk->pos[0] = at[0];
    wk->pos[1] = at[1];
    f->save_x = at[0] - (p ? p->pos[0] : at[0]);
    wk->sort_key = static_cast<s8>(order);
    wk->scale[0] = wk->scale[1] = shl2f_05_scale_tbl[wk->dir & 31];
    wk->hit_class[0] = wk->hit_class[1] = 66;
    chr_arm(wk, PL2F_ATCK_FIRE);
    pl_char_set(wk, PL2F_SET_HYPER, PL2F_HY_FIRE);
}

static void head_move(Work* wk)
{
    PlayerWork* p = chr_owner(wk);
    if (!p) {
        chr_obj_end(wk);
        return;
    }
    wk->pos[1] += 15.0f;
    chr_lw<FireWords>(wk)->save_x = p->pos[0];
    wk->dir = static_cast<u8>((wk->dir + 3) & 31);
    shl2f_05_xmove(wk, 8000);
    trail_set(wk, p);
    if (!ground_ck(wk)) chr_obj_end(wk);
}
static void trail_move(Work* wk)
{
    const Work* p = wk->owner;
    wk->prio_bucket = p->prio_bucket;
    wk->pos[0] = p->pos[0] + chr_lw<FireWords>(wk)->save_x;
    if (pl_char_move(wk) & 0x80) {
        chr_obj_end(wk);
        return;
    }
    hit_work_set(wk);
    if (chr_cue(wk)) {
        wk->scale[0] *= 0.75f;
        wk->scale[1] *= 0.75f;
    }
}
static void shl2f_05_move(Work* wk)
{
    if (wk->param == 0)
        head_move(wk);
    else
        trail_move(wk);
}
typedef void ObjFn(Work* wk);
static ObjFn* const shl2f_05_jmp[] = {shl2f_05_init, shl2f_05_move, chr_obj_end, chr_obj_free};

void shl2f_05_main(Work* wk)
{
    if (wk->routine_no[0] && chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK(shl2f_05_jmp, wk->routine_no[0], chr_obj_end)(wk);
}
} /* namespace pl2f */
} /* namespace GAME_NS */
