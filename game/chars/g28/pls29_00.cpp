/* Character 0x29's effects (list 3): the rush's aura, the flash the snapback and the forward
   heavy punch show frame by frame with their owner, the charging punch's impact and its
   second layer, and the shine of the taunt and the win pose. Each copies its owner's look at
   its first run and is drawn after the others of its bucket. Display only. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl29.h"
#include "game/pl_char.h"

namespace GAME_NS {
namespace pl29 {
Work* pls29_00_set(PlayerWork* p, u8 kind)
{
    Work* wk = chr_obj_set(p, nullptr, 3, 1, pls29_00_main, OBJ_ID, kind);
    if (!wk) return nullptr;
    for (int i = 0; i < 3; i++) wk->pos[i] = p->pos[i];
    return wk;
}

static void at_owner(Work* wk)
{
    const Work* o = wk->owner;
    for (int i = 0; i < 3; i++) wk->pos[i] = o->pos[i];
    wk->prio_bucket = o->prio_bucket;
}
/* The first run of every kind: the move phase, the owner's look, last in its bucket. */
static bool first_run(Work* wk)
{
    if (wk->routine_no[0] != 0) return false;
    chr_obj_init(wk);
    wk->sort_key = static_cast<s8>(0xFF);
    return true;
}

/* The aura: with its owner while the owner rushes. */
static void ef_aura(Work* wk)
{
    if (first_run(wk)) pl_char_set(wk, PL29_SET_EFFECT, PL29_EF_AURA);
    const Work* o = wk->owner;
    wk->prio_bucket = o->prio_bucket;
    if (o->anim_set != PL29_SET_HYPER || o->anim_no != PL29_HY_CRUSH) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    pl_char_move(wk);
}

/* The flash: the frame the owner's flag names (flag - 1), shown while the flag is set, for as
   long as the owner plays the animation it was made in. A flag past the animation's frames
   shows its first. */
static void ef_flash(Work* wk)
{
    if (first_run(wk)) wk->disp_on = 0;
    if (!chr_obj_same_anim(wk)) {
        chr_obj_end(wk);
        return;
    }
    const u8 f = wk->owner->frame.flag;
    if (!f) {
        wk->disp_on = 0;
        return;
    }
    chr_char_set2(wk, PL29_SET_EFFECT, PL29_EF_FLASH, static_cast<u32>(f - 1));
    at_owner(wk);
    wk->disp_on = 1;
}

/* The impact: the owner's negative flag names its frame (flag & 0x7F), a frame that makes the
   second layer behind it on its cue; flag 0x80 lets it play out to its end. A frame past the
   animation shows its first. */
static void ef_impact(Work* wk)
{
    if (first_run(wk)) wk->disp_on = 0;
    const Work* o = wk->owner;
    if (o->anim_set != PL29_SET_SPEC) {
        chr_obj_end(wk);
        return;
    }
    if (wk->routine_no[1]) {
        if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    const s8 n = static_cast<s8>(o->frame.flag);
    if (n >= 0) return;
    if (static_cast<u8>(n) == 0x80) {
        wk->routine_no[1] = 1;
        return;
    }
    const u8 no = static_cast<u8>(n & 0x7F);
    if (wk->frame.flag != no) {
        wk->disp_on = 1;
        chr_char_set2(wk, PL29_SET_EFFECT, PL29_EF_IMPACT, no);
    }
    if (!chr_cue(wk)) return;
    Work* owner = wk->owner;
    if (Work* l2 = chr_obj_set(owner, wk, 3, 2, pls29_00_main, OBJ_ID, EF_IMPACT2))
        for (int i = 0; i < 3; i++) l2->pos[i] = owner->pos[i];
}

/* The impact's second layer: its animation once, while the owner plays its specials. */
static void ef_impact2(Work* wk)
{
    if (first_run(wk)) pl_char_set(wk, PL29_SET_EFFECT, PL29_EF_IMPACT2);
    if (wk->owner->anim_set != PL29_SET_SPEC) {
        chr_obj_end(wk);
        return;
    }
    at_owner(wk);
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

/* The shine: its animation once, over the owner's shoulder. */
static void ef_shine(Work* wk)
{
    if (first_run(wk)) pl_char_set(wk, PL29_SET_EFFECT, PL29_EF_SHINE);
    at_owner(wk);
    wk->pos[0] -= chr_obj_fwd(wk->owner, 23.333332f);
    wk->pos[1] += 282.85715f;
    if (pl_char_move(wk) & 0x80) chr_obj_end(wk);
}

static void (*const pls29_00_jmp[EF_KINDS])(Work*) = {
    ef_aura,    /* 0 */
    ef_flash,   /* 1 */
    ef_impact,  /* 2 */
    ef_impact2, /* 3 */
    ef_aura,    /* 4 */
    ef_aura,    /* 5 */
    ef_aura,    /* 6 */
    ef_shine,   /* 7 */
    ef_aura,    /* 8 */
};

void pls29_00_main(Work* wk)
{
    if (wk->routine_no[0] > 1) {
        chr_obj_end(wk);
        return;
    }
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    CHR_PICK_DATA(pls29_00_jmp, wk->param, chr_obj_end)(wk);
}
} /* namespace pl29 */
} /* namespace GAME_NS */
