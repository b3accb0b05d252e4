/* Character 0x2A's body overlay layer: one for the round, over the fighter, playing the effect
   that the frame's overlay number (16 and up) names. A number of 15 or less inside the same
   fighter animation lets the one playing run to its end (number 39 holds its last frame); the
   fighter's ovl_prev at -1 forces a restart. The layer holds while the fighter's hit pause
   runs on a frame without a marker. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/common/chr_phase.h"
#include "game/chars/common/chr_step.h"
#include "game/chars/g28/pl2a.h"

#include <cstring>

namespace GAME_NS {
namespace pl2a {
/* By overlay number - 16: the effect of set 27. */
const u8 pls2a_02_tbl[28] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                             15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 0,  0,  0};

struct BodyWords { /* 8 bytes over lw */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ s32 anim; /* the fighter's animation it plays for (set x 256 + number), -1 none */
};

static void pls2a_02_init(Work* wk);
static void pls2a_02_move(Work* wk);
static void (*const pls2a_02_jmp[])(Work*) = {
    pls2a_02_init, /* 0 */
    pls2a_02_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls2a_02_main(Work* wk)
{
    CHR_PICK(pls2a_02_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

static s32 anim_key(const Work* w)
{
    return w->anim_set << 8 | w->anim_no;
}

static s32 ovl_prev(Work* wk)
{
    s32 v = -1;
    if (const u8* b = chr_owner_local(wk, LOCAL_OVL_PREV)) std::memcpy(&v, b, sizeof v);
    return v;
}

/* Hidden, nothing remembered, and the fighter's number forgotten. */
static void reset(Work* wk)
{
    wk->disp_on = 0;
    chr_lw<BodyWords>(wk)->anim = -1;
    if (u8* b = chr_owner_local(wk, LOCAL_OVL_PREV)) {
        const s32 v = -1;
        std::memcpy(b, &v, sizeof v);
    }
}

static void pls2a_02_init(Work* wk)
{
    chr_obj_init(wk);
    chr_obj_follow(wk);
    reset(wk);
}

static void animate(Work* wk, u32 n)
{
    const Work* o = wk->owner;
    if (o->catch_cnt && static_cast<s8>(o->frame.jump) >= 0) return;
    if ((ef_char_move(wk) & 0x80) && n != PL2A_OVL_BODY_HOLD) reset(wk);
}

static void pls2a_02_move(Work* wk)
{
    const Work* o = wk->owner;
    if (!o->disp_on) return;
    chr_obj_follow(wk);
    wk->prio_bucket = o->prio_bucket;
    BodyWords* b = chr_lw<BodyWords>(wk);
    const u32 n = static_cast<u8>(o->frame.hold[1]);
    const bool same = anim_key(o) == b->anim;
    if (n < PL2A_OVL_BODY) {
        if (wk->disp_on && same)
            animate(wk, n);
        else
            reset(wk);
        return;
    }
    if (static_cast<s32>(n) == ovl_prev(wk) && same) {
        wk->disp_on = 1;
        animate(wk, n);
        return;
    }
    b->anim = anim_key(o);
    const u8* e = CHR_ROW_OR_NONE(pls2a_02_tbl, n - PL2A_OVL_BODY);
    if (!e) {
        reset(wk);
        return;
    }
    wk->disp_on = 1;
    ef_char_set(wk, PL2A_SET_EFFECT, *e);
}
} /* namespace pl2a */

/* A member set up again keeps the layer it has. */
Work* pls2a_02_set(PlayerWork* p)
{
    if (chr_obj_find(3, pl2a::pls2a_02_main, p)) return nullptr;
    return chr_obj_set(p, nullptr, 3, 0, pl2a::pls2a_02_main, pl2a::OBJ_BODY, 0);
}
} /* namespace GAME_NS */
