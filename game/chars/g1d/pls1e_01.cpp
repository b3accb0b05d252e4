/* Character 0x1E's hyper beam glow: two layers on list 3 at the fighter's body (the front one
   in bucket 11, the back one in bucket 0), playing while the fighter's frames name the beam
   pose's overlay number and ending with it. The routine points pls1e_01_lw_p at the object's
   own words before each call. */
#include "game/chars/common/chr_obj.h"
#include "game/chars/g1d/pl1e.h"

namespace GAME_NS {
namespace pl1e {
/* The object's words: the kit's, then its offset from the fighter. */
struct GlowWords { /* 12 bytes */
    /*0x0*/ ChrObjWords kit;
    /*0x4*/ f32 ofs[2]; /* x (toward +x when it faces +x), y */
};
static_assert(sizeof(GlowWords) == 12 && offsetof(GlowWords, ofs) == 4);

GAME_VAR static Cptr<GlowWords> pls1e_01_lw_p;

static void pls1e_01_init(Work* wk);
static void pls1e_01_move(Work* wk);
static void (*const pls1e_01_jmp[])(Work*) = {
    pls1e_01_init, /* 0 */
    pls1e_01_move, /* 1 */
    chr_obj_end,   /* 2 */
    chr_obj_free,  /* 3 */
};

void pls1e_01_main(Work* wk)
{
    pls1e_01_lw_p = chr_lw<GlowWords>(wk);
    CHR_PICK(pls1e_01_jmp, wk->routine_no[0], chr_obj_end)(wk);
}

/* The layers by param2: 0 the front, 1 the back. */
Work* pls1e_01_set(PlayerWork* p)
{
    Work* last = nullptr;
    for (u8 k = 0; k < 2; k++)
        if (Work* wk = chr_obj_set(p, nullptr, 3, 0, pls1e_01_main, OBJ_GLOW, 0)) {
            wk->param2 = k;
            last = wk;
        }
    return last;
}

static void pls1e_01_follow(Work* wk)
{
    const Work* o = wk->owner;
    const GlowWords* w = pls1e_01_lw_p;
    wk->pos[0] = o->pos[0] + (wk->facing ? w->ofs[0] : -w->ofs[0]);
    wk->pos[1] = o->pos[1] + w->ofs[1];
}

static void pls1e_01_init(Work* wk)
{
    chr_obj_init(wk);
    wk->prio_bucket = wk->param2 ? 0 : 11;
    for (int i = 0; i < 3; i++) wk->pos[i] = wk->owner->pos[i];
    wk->timer = 0;
    pls1e_01_lw_p->ofs[0] = pls1e_01_lw_p->ofs[1] = 0.0f;
    pls1e_01_follow(wk);
    pl_char_set(wk, PL1E_SET_EFFECT, PL1E_EF_GLOW + 2 * (wk->param2 & 1));
}

static void pls1e_01_move(Work* wk)
{
    if (chr_owner_ck(wk, OWNER_CHAR)) return;
    pls1e_01_follow(wk);
    if (wk->owner->frame.hold[1] != PL1E_OV_BEAM) {
        chr_obj_end(wk);
        return;
    }
    pl_char_move(wk);
}
} /* namespace pl1e */
} /* namespace GAME_NS */
